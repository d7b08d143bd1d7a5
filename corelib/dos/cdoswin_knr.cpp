// Open settlement items for the DOS edition's settlements program (winknr.dbf).

#include "corelib/dos/cdoswin.h"
#include "corelib/dos/dospola_p.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDir>
#include <QFile>

using namespace dospola;

// Exports in three stages: the open items are read into memory, written as records into a fresh
// copy of the template, and the file is handed to the DOS program. A failure in the first two
// stages returns 0 and the program is not started. An empty result is no reason to stop: the file
// is still saved and the program run.
int CDosWin::iEksportKNR(QWidget *okno, ui::Gauge *cgPostep, fb::DataSet *zbior)
{
    Q_UNUSED(zbior);
    if (!bAktKNR || sKatalogKNR.isEmpty())
        return 0;
    // The settlements have no letter standard of their own; the file is written in that of the
    // chart of accounts.
    const int s = iStandartJV;
    const QString sFolder = QDir::cleanPath(sKatalogKNR);
    const QString sWzor = dbf::findFile(sFolder, QStringLiteral("knr.dbf"));
    if (sWzor.isEmpty()) {
        ui::error(okno, QStringLiteral("Błąd"), QStringLiteral("Nie znaleziono pliku struktury wymiany [") + sKatalogKNR + QStringLiteral("knr.dbf]!"));
        return 0;
    }
    const QString sStary = dbf::findFile(sFolder, QStringLiteral("winknr.dbf"));
    // An older winknr.dbf is overwritten under the name it already has, so a case-sensitive folder
    // does not end up with two files differing only in case.
    const QString sPlik = sStary.isEmpty() ? QDir(sFolder).filePath(QStringLiteral("winknr.dbf")) : sStary;
    int iIlosc = 0;
    try {
        dbf::Table t = dbf::Table::fromTemplate(sWzor);
        // The records below are filled by column position, w[0] to w[14], so the order of the
        // select list must not change without them. The LEFT JOIN keeps items whose document has
        // no matching kind; their F_TRDOK is then empty.
        auto q = fb::executeQuery(
            dbBaza, tsnTransakcja,
            QStringLiteral("SELECT d.ID_OKRESU, d.DATA_DOKUMENTU, e.DODAL, k.KOD, d.NUMER_DOK, e.LP, e.TRESC, p.NAZWA_WYSWIETLANA, "
                           "r.ID_KONTO, e.ID_KONTO_WN, e.ID_KONTO_MA, r.KWOTA_WN, r.KWOTA_MA, e.NR_RACH, e.DATA_PLATNOSCI "
                           "FROM JV_ROZRACHUNKI r JOIN JV_DEKRETY e ON e.ID = r.ID_DEKRET "
                           "JOIN JV_DOKUMENTY d ON d.ID = e.ID_DOKUMENTU LEFT JOIN JV_KODY_DOK k ON k.ID = d.RODZAJ_ID "
                           "JOIN JV_PLANKONT p ON p.ID = r.ID_KONTO WHERE r.KLUCZ = -1 "
                           "ORDER BY d.ID_OKRESU, e.DATA_PLATNOSCI, r.ID"));
        QVector<QVariantList> wiersze;
        while (!q->eof()) {
            QVariantList w;
            for (int c = 0; c < q->fieldCount(); ++c)
                w << q->field(c).value();
            wiersze << w;
            q->next();
        }
        // Closes the query before the file is built. With all rows in memory their number is
        // known, which the gauge needs.
        q.reset();
        postepMaks(cgPostep, int(wiersze.size()));
        for (int i = 0; i < wiersze.size(); ++i) {
            postep(cgPostep, i + 1);
            const QVariantList &w = wiersze[i];
            const int iKonto = w[8].toInt();
            // Tells on which side of the entry the item's account stands; this decides the F_WN
            // and F_MA fields and which amount is written.
            const bool bWn = w[9].toInt() == iKonto, bMa = w[10].toInt() == iKonto;
            const QString sSymbol = w[7].toString();
            const QString sKontoDos = sSymbolDos(sSymbol);
            // Drops the number's text up to the first slash: "FV/12/2024" becomes "12/2024". A
            // number without a slash is kept whole.
            QString sNumer = w[4].toString();
            const int iUkosnik = sNumer.indexOf(QLatin1Char('/'));
            if (iUkosnik >= 0)
                sNumer = sNumer.mid(iUkosnik + 1);
            const int r = t.append();
            try {
                ustaw(t, r, QStringLiteral("F_TMCX"), QString::number(w[0].toInt()), s);
                ustaw(t, r, QStringLiteral("F_TDATA"), w[1], s);
                ustaw(t, r, QStringLiteral("F_TOPER"), w[2].toString().left(2), s);
                ustaw(t, r, QStringLiteral("F_TRDOK"), w[3].toString().left(2), s);
                ustaw(t, r, QStringLiteral("F_TNRD"), sNumer, s);
                // Padded to three digits, so item 7 is written as "007".
                ustaw(t, r, QStringLiteral("F_POZ"), QStringLiteral("%1").arg(w[5].toInt(), 3, 10, QLatin1Char('0')), s);
                ustaw(t, r, QStringLiteral("F_TTRESC"), w[6].toString(), s);
                ustaw(t, r, QStringLiteral("F_KONTO"), sKontoDos, s);
                ustaw(t, r, QStringLiteral("F_WN"), bWn ? sKontoDos : QString(), s);
                ustaw(t, r, QStringLiteral("F_MA"), bMa ? sKontoDos : QString(), s);
                // Takes the credit amount when the account is on the credit side, otherwise the
                // debit amount, and zero when it is on neither. If the entry has the account on
                // both sides, credit wins.
                ustaw(t, r, QStringLiteral("F_KW"), bMa ? w[12] : bWn ? w[11] : QVariant(QVariant::fromValue(sys::Decimal::fromInt(0))), s);
                ustaw(t, r, QStringLiteral("F_RA"), w[13].toString(), s);
                ustaw(t, r, QStringLiteral("F_DATAPL"), w[14], s);
                // Reached only when every field was accepted, so the count excludes records marked
                // deleted below.
                ++iIlosc;
            } catch (const std::exception &) {
                // An item the file cannot hold is left out and not counted.
                t.setDeleted(r, true);
            }
        }
        t.save(sPlik);
    } catch (const std::exception &e) {
        ui::showMessage(okno, QStringLiteral("CDosWin::iEksportKNR ") + ui::failureText(e));
        return 0;
    }
    QString sPowod;
    if (!bUruchomProgram(sProgramKNR, QStringLiteral("WINKNR"), sKatalogKNR, iLimitProgramu, &sPowod)) {
        ui::error(okno, QStringLiteral("Błąd"),
                  QStringLiteral("Pozycje rozrachunków nie zostały przekazane do systemu DOS: ") + sPowod +
                      QStringLiteral("\nPlik wymiany pozostał w folderze: ") + sPlik);
        // The saved file is kept, so its items still count as written.
        return iIlosc;
    }
    // The run alone is not proof of success: a file still in the folder afterwards is reported as
    // not taken.
    if (QFile::exists(sPlik)) {
        ui::error(okno, QStringLiteral("Błąd"), sPlik + QStringLiteral("\nOperacja nie powiodła się!"));
    }
    return iIlosc;
}
