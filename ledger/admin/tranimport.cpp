#include "tranimport.h"

#include "ledger/core/tdmfinanse.h"

#include <dbf/table.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/transaction.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace tran {

namespace {

QString trimmedRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

QString sSymbol(const QString &sSymKonta)
{
    return sSymKonta.size() > 3 ? sSymKonta.left(3) + QLatin1Char('-') + sSymKonta.mid(3) : sSymKonta;
}

std::optional<QDate> tData(const QString &sTekst, bool *bPusta)
{
    const QString t = sTekst.trimmed();
    if (bPusta)
        *bPusta = t.isEmpty();
    if (t.isEmpty())
        return QDate();
    static const QRegularExpression szesc(QStringLiteral("^\\d{6}$"));
    if (!szesc.match(t).hasMatch())
        return std::nullopt;
    const QDate d(2000 + t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QVector<Dokument> wczytaj(const QString &sSciezka)
{
    dbf::Table t;
    try {
        t = dbf::Table::open(sSciezka);
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    }
    const QString plik = QFileInfo(sSciezka).fileName();
    // Texts as the file's language byte says: 852 for a DOS table marked so, else Windows-1250.
    const sys::CodePage cp = t.codePageByte() == 0x64 ? sys::CodePage::Latin2 : sys::CodePage::Windows1250;
    const int iKropka = sSciezka.indexOf(QStringLiteral(".dbf"), 0, Qt::CaseInsensitive);
    const QString sZnak = iKropka < 0 ? QString() : sSciezka.mid(qMax(0, iKropka - 2), qMin(2, iKropka)).toUpper();
    const bool bParagraf = t.hasField(QStringLiteral("PARAG"));

    const auto blad = [&](int r, const QString &pole) {
        throw Blad(QStringLiteral("Plik %1: rekord %2, pole %3 ma niepoprawną wartość").arg(plik).arg(r + 1).arg(pole));
    };
    const auto tekst = [&](int r, const char *pole) {
        try {
            return trimmedRight(t.text(r, QString::fromLatin1(pole), cp));
        } catch (const dbf::Error &e) {
            throw Blad(e.message());
        }
    };
    const auto data = [&](int r, const char *pole) {
        bool bPusta = false;
        const auto d = tData(tekst(r, pole), &bPusta);
        if (!d)
            blad(r, QString::fromLatin1(pole));
        return *d;
    };

    QVector<Dokument> wynik;
    QString sPoprzedni;
    bool bPierwszy = true;
    for (int r = 0; r < t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        const QString sKod = tekst(r, "SYM_DOK").trimmed();
        const QString sNr = tekst(r, "NR_DOK").trimmed();
        const QString sKlucz = sKod + QLatin1Char('/') + sNr;
        if (bPierwszy || sKlucz != sPoprzedni) {
            bool ok = false;
            Dokument d;
            d.iRekord = r + 1;
            d.sKod = sKod;
            d.iNumer = sNr.toInt(&ok);
            if (!ok)
                blad(r, QStringLiteral("NR_DOK"));
            d.tData = data(r, "DATA");
            d.sOpis = QStringLiteral(" Dokument TRAN ") + sZnak + QLatin1Char(' ') + sKlucz;
            wynik.append(d);
            sPoprzedni = sKlucz;
            bPierwszy = false;
        }
        Dekret k;
        k.iRekord = r + 1;
        const QString sKonto = sSymbol(tekst(r, "SYM_KONTA").trimmed());
        std::optional<qint64> strona;
        std::optional<sys::Decimal> kwota;
        try {
            strona = t.integer(r, QStringLiteral("STRONA"));
            kwota = t.number(r, QStringLiteral("KWOTA"));
        } catch (const dbf::Error &e) {
            throw Blad(e.message());
        }
        if (strona == 1)
            k.sWn = sKonto;
        else if (strona == 2)
            k.sMa = sKonto;
        k.kwota = kwota.value_or(sys::Decimal(0, 2));
        if (tekst(r, "ZNAK").trimmed() == QLatin1String("-"))
            k.kwota = -k.kwota;
        k.sTresc = tekst(r, "TRESC");
        k.tDataOperacji = data(r, "DATA");
        k.tDataPlatnosci = data(r, "DATA_REAL");
        k.sNrRach = tekst(r, "NR_RACH").trimmed();
        if (bParagraf)
            k.sParagraf = tekst(r, "PARAG").trimmed();
        wynik.last().dekrety.append(k);
    }
    return wynik;
}

int iZapisz(fb::Database *db, int iOkres, const QVector<Dokument> &dokumenty, const QVector<int> &iKody,
            const std::function<void(int)> &postep)
{
    fb::Transaction tr(db);
    tr.start();
    int iRekord = 0;
    try {
        const QDateTime teraz = QDateTime(QDate::currentDate(), QTime(0, 0));
        const auto dt = [](const QDate &d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); };
        for (int i = 0; i < dokumenty.size(); ++i) {
            const Dokument &d = dokumenty[i];
            iRekord = d.iRekord;
            const int id = dmFinanse->iWstawDokumentJV(db, &tr, iOkres, d.iNumer, iKody.value(i), QString(), dt(d.tData),
                                                       teraz, d.sOpis, d.sOpis);
            if (postep)
                postep(int(qint64(i) * 100 / dokumenty.size()));
            for (const Dekret &k : d.dekrety) {
                iRekord = k.iRekord;
                dmFinanse->iWstawDekret(db, &tr, id, k.sWn, k.sMa, k.kwota, k.sTresc, dt(k.tDataOperacji),
                                        dt(k.tDataPlatnosci), k.sNrRach, 0, k.sParagraf);
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        QString sTekst;
        if (const auto *b = dynamic_cast<const BladDekretu *>(&e))
            sTekst = b->tekst();
        else
            sTekst = fb::errorText(e);
        try {
            tr.rollback();
        } catch (const std::exception &) {
        }
        throw Blad(QStringLiteral("Import przerwany na rekordzie %1, nic nie zostało zapisane:\n%2").arg(iRekord).arg(sTekst));
    }
    return int(dokumenty.size());
}

} // namespace tran
