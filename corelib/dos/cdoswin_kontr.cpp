// Counterparties with the DOS edition's register and the outside invoicing system's file.

#include "corelib/dos/cdoswin.h"
#include "corelib/dos/dospola_p.h"

#include <sys/formats.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <limits>

using namespace dospola;

namespace {

// Beginning of the name given to counterparties created without real data. It is how the import
// recognises a row it may rename.
const QString kZastepczy = QStringLiteral("DODANE PODCZAS TRAN __ BEZ KONTRAHENTA");

// What a pass remembers about a code already in the register: the row to update and whether it is
// still a placeholder.
struct Znany {
    int id = 0;
    bool bZastepczy = false;
};

// Every counterparty by its code, read once per pass.
QHash<QString, Znany> znaniKontrahenci(fb::Database *db, fb::Transaction *tr)
{
    QHash<QString, Znany> wynik;
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT ID, KOD_JV, NAZWA_JV, PELNA FROM KL_KONTAKT WHERE KOD_JV IS NOT NULL"));
    while (!q->eof()) {
        Znany z;
        z.id = q->field(0).asInteger();
        // Either name is enough to mark a placeholder.
        z.bZastepczy = q->field(2).asString().startsWith(kZastepczy) || q->field(3).asString().startsWith(kZastepczy);
        // For a code held by several rows the one read last stays in the map.
        wynik.insert(q->field(1).asString(), z);
        q->next();
    }
    return wynik;
}

QString nazwaRekordu(const dbf::Table &t, int r, int iStandart)
{
    return tekst(t, r, QStringLiteral("DO_NAZW"), iStandart) + QLatin1Char(' ') + tekst(t, r, QStringLiteral("DO_NAZW2"), iStandart);
}

// The ledger name of a record, or its full name when DO_NAZWAJV is blank or absent from the file.
QString nazwaJVRekordu(const dbf::Table &t, int r, int iStandart)
{
    const QString s = tekst(t, r, QStringLiteral("DO_NAZWAJV"), iStandart);
    return s.trimmed().isEmpty() ? nazwaRekordu(t, r, iStandart) : s;
}

// Every value the import reads, so that a file that does not add up is refused before
// anything is written (the message names the record and the field).
// A sentence when the file's header names another Polish code page than the standard the
// settings give its letters; empty when it names the same one or none.
QString sUwagaStronyKodowej(const dbf::Table &t, int iStandart)
{
    // Uses the same numbering as the settings (0 none, 1 Mazovia, 2 Latin 2), so the two can be
    // compared directly below.
    int iNaglowek = -1;
    switch (t.codePageByte()) {
    case 0x1F: case 0x22: case 0x23: case 0x64: case 0x87: iNaglowek = 2; break; // 852
    case 0x69: iNaglowek = 1; break; // Mazovia
    case 0xC8: iNaglowek = 0; break; // Windows-1250: the letters stay as they are
    default: return {};
    }
    // Only informs: the letters were already read by the setting, and the header never changes
    // which standard is used.
    if (iNaglowek == iStandart)
        return {};
    const auto nazwa = [](int i) {
        return i == 1 ? QStringLiteral("Mazovia") : i == 2 ? QStringLiteral("Latin (852)") : QStringLiteral("BRAK (Windows-1250)");
    };
    return QStringLiteral("Nagłówek pliku %1 wskazuje polskie litery w standardzie %2, a w ustawieniach wybrano standard %3: "
                          "litery odczytano według ustawień.")
        .arg(t.fileName(), nazwa(iNaglowek), nazwa(iStandart));
}

// Reads the fields and throws the values away; the read is there for its failure, which passes to
// the caller before the first row is written. Deleted records and fields the file lacks are passed
// over.
void sprawdzLiczby(const dbf::Table &t, const QStringList &pola)
{
    for (int r = 0; r < t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        for (const QString &p : pola)
            if (t.hasField(p))
                (void)t.number(r, p);
    }
}

// A counterparty code fit to stand in an exchange file's name.
bool bKodPliku(const QString &sKod)
{
    // The code becomes part of a file name and a program argument, so separators, dots, blanks and
    // letters outside A-Z must not get through. An empty code fails too.
    static const QRegularExpression wzor(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    return wzor.match(sKod).hasMatch();
}

void blad(QWidget *okno, const QString &tekst)
{
    ui::error(okno, QStringLiteral("Błąd"), tekst);
}

// Copies the current row into a map. Names are upper-cased because the export looks columns up in
// capitals and the map's keys are case-sensitive.
QVariantMap wiersz(const fb::DataSet &d)
{
    QVariantMap m;
    for (int i = 0; i < d.fieldCount(); ++i)
        m.insert(d.field(i)->fieldName().toUpper(), d.field(i)->value());
    return m;
}

} // namespace

// Renames the counterparty and its ledger accounts together. The savepoint is released only after
// both updates, so a failure in the second also takes back the first. The result 1 means that both
// statements ran, not that a row matched; committing is left to the caller.
int CDosWin::iAktualizujDodanePodczasTran(int iId, const QString &sNazwa, const QString &sNazwaJV)
{
    try {
        fb::Savepoint sp(*tsnTransakcja);
        // Each name is cut to the length used for its column: 60, 100 and 40 characters.
        fb::executeImmediate(*dbBaza, *tsnTransakcja,
                             QStringLiteral("UPDATE KL_KONTAKT SET SKROT = ?, PELNA = ?, NAZWA_JV = ?, ZMIENIL = 'NAPRAWA', "
                                            "DATA_ZMIANY = CURRENT_TIMESTAMP WHERE ID = ?"),
                             {sNazwa.left(60), sNazwa.left(100), sNazwaJV.left(40), iId});
        fb::executeImmediate(*dbBaza, *tsnTransakcja,
                             QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = ?, ZMIENIL = 'NARPRAWA', DATA_ZMIANY = CURRENT_TIMESTAMP "
                                            "WHERE SLOWNIK_NALEZY = 2 AND SLOWNIK_ID = ?"),
                             {sNazwaJV.left(60), iId});
        sp.release();
        return 1;
    } catch (const std::exception &) {
        return 0;
    }
}

// Adds one record within its own savepoint, so a refused record costs only itself and the pass
// goes on. Most refusals leave a sentence in slUwagi for the end of the import. Nothing is
// committed here.
int CDosWin::iKontrahentImportDos(const dbf::Table &t, int r)
{
    const int s = iStandartKontr;
    const auto pole = [&](const char *nazwa) { return tekst(t, r, QLatin1String(nazwa), s); };
    const QString sKod = pole("DO_SYM").trimmed();
    // This code is not imported, and no remark is made about it.
    if (sKod == QLatin1String("00000"))
        return -1;
    try {
        fb::Savepoint sp(*tsnTransakcja); // the counterparty with its bank account, or nothing
        // Generators work outside transactions, so a record refused later leaves a gap in the IDs.
        const int id = iPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID"));
        if (id <= 0)
            return -1;
        const QString sPelna = nazwaZDwochPol(t, r, QStringLiteral("DO_NAZW"), QStringLiteral("DO_NAZW2"), s);
        // A blank short name is replaced by the full name, which the insert then cuts to 60
        // characters.
        QString sSkrot = pole("DO_INFO");
        if (sSkrot.trimmed().isEmpty())
            sSkrot = sPelna;
        QString sOpis;
        for (const char *p : {"DO_BANK", "DO_ADRBANK", "DO_OPIS"})
            sOpis += pole(p);
        const QString sBlokada = pole("DO_BLOKADA").trimmed();
        // A file without this field gives no term, stored as NULL and not as 0 days.
        const auto termin = t.hasField(QStringLiteral("DO_TERM")) ? t.number(r, QStringLiteral("DO_TERM")) : std::nullopt;
        // The column takes whole days in 32 bits. A term of 14.5 differs from its value rescaled
        // to no decimals and is refused; 3000000000 is whole but above 2147483647 and is refused
        // too. Refusing keeps a rounded or wrapped term out of the register.
        if (termin && (termin->rescaled(0) != *termin || termin->rescaled(0).mantissa() > std::numeric_limits<qint32>::max()
                       || termin->rescaled(0).mantissa() < std::numeric_limits<qint32>::min())) {
            slUwagi << QStringLiteral("Rekord %1 (kod %2) nie został zaimportowany: termin płatności %3 nie jest liczbą całkowitą "
                                      "dni, jaką mieści kartoteka.")
                           .arg(r + 1)
                           .arg(sKod, sys::formatDecimal(*termin));
            return -1;
        }
        const QString sNip = pole("DO_UWAGI");
        // The cut itself happens in the insert; this only tells the user that digits were lost.
        if (sNip.trimmed().size() > 30)
            slUwagi << QStringLiteral("Rekord %1 (kod %2): numer NIP „%3” przycięto do 30 znaków.").arg(r + 1).arg(sKod, sNip.trimmed());
        // The field may be text or logical. As text, anything not blank means a VAT payer. In a
        // logical field even "no" is a non-blank character, so that type is read by its value
        // instead, and an unset one counts as no.
        bool bVat = !pole("DO_VAT").trimmed().isEmpty();
        if (t.hasField(QStringLiteral("DO_VAT")) && t.fields()[t.fieldIndex(QStringLiteral("DO_VAT"))].type == dbf::Type::Logical)
            bVat = t.logical(r, QStringLiteral("DO_VAT")).value_or(false);
        // The values must follow the order of the question marks. DO_MSC is passed twice because
        // the town fills both POCZTA and MIEJSCOWOSC.
        fb::executeImmediate(
            *dbBaza, *tsnTransakcja,
            QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, KOD_POCZT, POCZTA, MIEJSCOWOSC, "
                           "ULICA, NIP, DODAL, DATA_DODANIA, TELEFON, KOD_JV, PLATNIK_VAT, ROLNIK, OPIS, BLOKADA, WIDOCZNY, "
                           "TERMIN, RABAT, NAZWA_JV) VALUES (?, 0, 1, 1, ?, ?, ?, ?, ?, ?, ?, 'KELM', CURRENT_TIMESTAMP, ?, ?, ?, "
                           "0, ?, ?, 1, ?, 0, ?)"),
            {id, nullGdyPusty(sSkrot, 60), nullGdyPusty(sPelna, 100), nullGdyPusty(pole("DO_KOD"), 6),
             nullGdyPusty(pole("DO_MSC"), 30), nullGdyPusty(pole("DO_MSC"), 30), nullGdyPusty(pole("DO_ADR"), 40),
             nullGdyPusty(pole("DO_UWAGI"), 30), nullGdyPusty(pole("DO_TEL"), 60), nullGdyPusty(sKod, 20), bVat ? 1 : 0,
             sOpis.isEmpty() ? QVariant() : QVariant(sOpis),
             sBlokada == QLatin1String("T") || sBlokada == QLatin1String("t") || sBlokada == QLatin1String("1") ? 1 : 0,
             termin ? QVariant(qint64(termin->toInt64())) : QVariant(), nullGdyPusty(pole("DO_NAZWAJV"), 40)});
        const QString sKonto = sMaskaBank(pole("DO_KTO"));
        // A field without digits adds no account row.
        if (!sKonto.isEmpty()) {
            fb::executeImmediate(*dbBaza, *tsnTransakcja,
                                 QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, DODAL, DATA_DODANIA) "
                                                "VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1), ?, 0, ?, 'KELM', CURRENT_TIMESTAMP)"),
                                 {id, sKonto.left(60)});
        }
        sp.release();
        return id;
    } catch (const std::exception &e) {
        // The savepoint has gone out of scope unreleased by now, so the record left no rows; the
        // remark is what remains of it.
        slUwagi << QStringLiteral("Rekord %1 (kod %2) nie został zaimportowany: %3").arg(r + 1).arg(sKod, ui::failureText(e));
        return -1;
    }
}

// Picks the file, checks its letters, then follows one of three branches; bPowiaz is tested first
// and so wins over bDoDos. The branches treat the transaction differently: linking commits after
// the last question, sending writes nothing to the register here, and importing runs under a
// savepoint covering the whole pass.
int CDosWin::iKontrahentAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, bool bDoDos, bool bPowiaz,
                                     QWidget *okno)
{
    Q_UNUSED(zbior);
    int iDlugosc = 5;
    // May itself commit the transaction when it stores the path, so it has to stay ahead of any
    // change made here.
    const QString sSciezka = sWybierzSciezke(Plik::Kontrahenci, bZapytaj, okno, &iDlugosc);
    if (sSciezka.isEmpty())
        return 0;
    int iIlosc = 0;
    slUwagi.clear();
    try {
        const dbf::Table t = dbf::Table::open(sSciezka);
        // The instance serves this one operation: the standard that reads the file is its own.
        if (!bLiteryCzytelne(t, sSciezka, iStandartKontr, okno))
            return 0;
        // Taken only after the letter check, which may have replaced iStandartKontr.
        const int s = iStandartKontr;
        postepMaks(cgPostep, t.recordCount());
        // The DOS records by their codes as the file has them.
        QHash<QString, int> dosowe;
        // Goes backwards so that the first record wins for a repeated code: with records 3 and 8
        // alike, 8 is inserted first and 3 then replaces it.
        for (int r = t.recordCount() - 1; r >= 0; --r)
            if (!t.isDeleted(r))
                dosowe.insert(tekst(t, r, QStringLiteral("DO_SYM"), s).trimmed(), r);

        if (bPowiaz) {
            auto q = fb::executeQuery(dbBaza, tsnTransakcja,
                                      QStringLiteral("SELECT ID, KOD_JV, NAZWA_JV FROM KL_KONTAKT WHERE SKROT CONTAINING ? "
                                                     "AND NAZWA_JV CONTAINING ? AND PELNA CONTAINING ? ORDER BY ID"),
                                      {QStringLiteral("__ BEZ KONTRAHENTA"), QStringLiteral("__ BEZ KONTRAHENTA"),
                                       QStringLiteral("__ BEZ KONTRAHENTA")});
            QVector<QPair<int, QString>> zastepcze;
            while (!q->eof()) {
                zastepcze.append({q->field(0).asInteger(), q->field(1).asString().trimmed()});
                q->next();
            }
            // All candidates are in memory and the query is closed before the user is asked
            // anything, so no cursor stays open while a question waits.
            q.reset();
            postepMaks(cgPostep, int(zastepcze.size()));
            for (int i = 0; i < zastepcze.size(); ++i) {
                postep(cgPostep, i + 1);
                const QString &sKod = zastepcze[i].second;
                // Offers only codes the DOS edition could hold, no longer than the configured
                // length, and present in its file.
                if (sKod.isEmpty() || sKod.size() > iDlugosc || !dosowe.contains(sKod))
                    continue;
                const int r = dosowe.value(sKod);
                if (ui::question(okno, QStringLiteral("Powiązanie."),
                                 QStringLiteral("Czy chcesz powiązać numer ") + sKod + QStringLiteral(" z kontrahentem o nazwie ") +
                                     nazwaRekordu(t, r, s) + QStringLiteral("?")) != ui::MessageBox::Button::Yes)
                    continue;
                // Adds 1 or 0, so a failed rename is simply not counted and the next one is
                // offered.
                iIlosc += iAktualizujDodanePodczasTran(zastepcze[i].first, nazwaRekordu(t, r, s), nazwaJVRekordu(t, r, s));
            }
            tsnTransakcja->commitRetaining();
            return iIlosc;
        }

        if (bDoDos) {
            // Counterparties the DOS register lacks, sent one by one by the exchange program.
            QStringList kody;
            auto q = fb::executeQuery(dbBaza, tsnTransakcja, QStringLiteral("SELECT KOD_JV FROM KL_KONTAKT WHERE ID > 0 ORDER BY ID"));
            while (!q->eof()) {
                const QString sKod = q->field(0).asString().trimmed();
                // Longer codes are left out, as they do not fit the configured DOS code length.
                if (!sKod.isEmpty() && sKod.size() <= iDlugosc && !dosowe.contains(sKod))
                    kody << sKod;
                q->next();
            }
            q.reset();
            const QString sFolder = QFileInfo(sSciezka).absolutePath() + QLatin1Char('/');
            // Checked once for the whole pass; otherwise iEksportRekordu would show its
            // missing-template error for each code.
            if (kody.isEmpty() || dbf::findFile(sFolder, QStringLiteral("STRU_KON.DBF")).isEmpty())
                return 0;
            // iEksportRekordu takes its switch and folder from the members. They are set for this
            // loop to the folder of the chosen file, which may differ from the stored one or be
            // used with the switch off, and put back afterwards.
            const bool bByl = bAktKontr;
            const QString sByl = sKatalogKontr;
            bAktKontr = true;
            sKatalogKontr = sFolder;
            postepMaks(cgPostep, int(kody.size()));
            for (int i = 0; i < kody.size(); ++i) {
                postep(cgPostep, i + 1);
                try {
                    auto k = fb::executeQuery(dbBaza, tsnTransakcja, QStringLiteral("SELECT * FROM KL_KONTAKT WHERE KOD_JV = ?"), {kody[i]});
                    // The row may be gone since the codes were listed.
                    if (k->eof())
                        continue;
                    QVariantMap m;
                    for (int c = 0; c < k->fieldCount(); ++c)
                        m.insert(k->fieldName(c).toUpper(), k->field(c).value());
                    // The row is already copied into the map, so the query is closed before the
                    // outside program is awaited.
                    k.reset();
                    if (iEksportRekordu(okno, QStringLiteral("SP_KONTR"), false, kody[i], m) == 1)
                        ++iIlosc;
                } catch (const std::exception &e) {
                    // Caught within the loop, so one failure neither stops the other
                    // counterparties nor skips the restoring of the members below.
                    ui::showMessage(okno, QStringLiteral("Błąd przy przenoszeniu : ") + kody[i] + QStringLiteral("\n\n") + ui::failureText(e));
                }
            }
            bAktKontr = bByl;
            sKatalogKontr = sByl;
            return iIlosc;
        }

        // Import: the whole file is checked first, then one transaction for the pass.
        sprawdzLiczby(t, {QStringLiteral("DO_TERM")});
        // Kept up to date during the pass, so a code repeated in the file is recognised without
        // another query.
        QHash<QString, Znany> znani = znaniKontrahenci(dbBaza, tsnTransakcja);
        // Covers the whole pass; the savepoints of single records nest within it. An exception
        // that leaves the loop undoes every record of the pass.
        fb::Savepoint przebieg(*tsnTransakcja);
        // Runs from the last record to the first. With a repeated new code the later record is
        // therefore imported, and the earlier one then finds the code known and is skipped.
        for (int r = t.recordCount() - 1; r >= 0; --r) {
            postep(cgPostep, t.recordCount() - r);
            if (t.isDeleted(r))
                continue;
            const QString sKod = tekst(t, r, QStringLiteral("DO_SYM"), s).trimmed();
            if (sKod.isEmpty())
                continue;
            const auto z = znani.constFind(sKod);
            if (z != znani.constEnd()) {
                // A counterparty already in the register is changed only while it is a
                // placeholder; others keep their data whatever the file says.
                if (z->bZastepczy) {
                    const int n = iAktualizujDodanePodczasTran(z->id, nazwaRekordu(t, r, s), nazwaJVRekordu(t, r, s));
                    iIlosc += n;
                    // Cleared so that another record with the same code does not rename the row
                    // again. After a failed update the flag stays, and such a record gets its
                    // chance.
                    if (n == 1)
                        znani[sKod].bZastepczy = false;
                }
                continue;
            }
            const int id = iKontrahentImportDos(t, r);
            // A refused record is not entered in the map, so another record with the same code is
            // still tried.
            if (id > 0) {
                ++iIlosc;
                znani.insert(sKod, Znany{id, false});
            }
        }
        // The savepoint must be released before the commit; only from here on do the new rows
        // last.
        przebieg.release();
        tsnTransakcja->commitRetaining();
        // Placed first, since it concerns the letters of the whole file and not a single record.
        if (const QString sUwaga = sUwagaStronyKodowej(t, s); !sUwaga.isEmpty())
            slUwagi.prepend(sUwaga);
        // Shown after the commit, so a waiting message box does not hold the import's changes
        // uncommitted.
        if (!slUwagi.isEmpty())
            ui::warning(okno, QStringLiteral("Import kontrahentów"),
                        QStringLiteral("Zaimportowano kontrahentów: %1. Uwagi:\n").arg(iIlosc) + slUwagi.join(QLatin1Char('\n')));
    } catch (const dbf::Error &e) {
        // File errors have their own handler because their message is shown as it stands, without
        // the method's name in front.
        ui::error(okno, QStringLiteral("Błąd"), e.message());
        return 0;
    } catch (const std::exception &e) {
        ui::showMessage(okno, QStringLiteral("CDosWin::iAktualizacjaKontrahent.\n\n") + ui::failureText(e));
        return 0;
    }
    return iIlosc;
}

// Makes the code the register uses: "12" becomes "00012". Five characters pass unchanged, as no
// zeros are added; a blank or longer symbol gives an empty text and the record is skipped.
QString CDosWin::sKodFakt(const QString &sSymbol)
{
    const QString s = sSymbol.trimmed();
    if (s.isEmpty() || s.size() > 5)
        return {};
    return QString(5 - s.size(), QLatin1Char('0')) + s;
}

// Adds one record of the invoicing file, with its bank account, within its own savepoint. The code
// comes from the caller already padded, so the stored value matches the one kept in the caller's
// map. It returns 0 without a new ID and -1 after an exception; the caller accepts only positive
// results, and no remark is recorded.
int CDosWin::iKontrahentFaktImportDos(const dbf::Table &t, int r, const QString &sKod)
{
    const int s = iStandartFakt;
    const auto pole = [&](const char *nazwa) { return tekst(t, r, QLatin1String(nazwa), s); };
    try {
        fb::Savepoint sp(*tsnTransakcja);
        const int id = iPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID"));
        if (id <= 0)
            return 0;
        const QString sPelna = nazwaZDwochPol(t, r, QStringLiteral("NAZ_KONTR"), QStringLiteral("NAZ_KONT1"), s);
        // The full name joins both name fields, while the short and ledger names use only the
        // first. NAZ_KONTR and MIEJSC therefore appear twice among the values, whose order must
        // follow the question marks.
        fb::executeImmediate(
            *dbBaza, *tsnTransakcja,
            QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, PELNA, SKROT, KOD_POCZT, POCZTA, MIEJSCOWOSC, "
                           "ULICA, NIP, DODAL, DATA_DODANIA, TELEFON, FAX, KOD_JV, PLATNIK_VAT, ROLNIK, OPIS, NAZWA_JV, BLOKADA, "
                           "WIDOCZNY) VALUES (?, 0, 1, 1, ?, ?, ?, ?, ?, ?, ?, 'IMPORT', CURRENT_DATE, ?, ?, ?, 1, 0, ?, ?, 0, 1)"),
            {id, nullGdyPusty(sPelna, 100), nullGdyPusty(pole("NAZ_KONTR"), 60), nullGdyPusty(pole("KOD_POCZT"), 6),
             nullGdyPusty(pole("MIEJSC"), 30), nullGdyPusty(pole("MIEJSC"), 30), nullGdyPusty(pole("K_ULICA"), 40),
             nullGdyPusty(pole("K_REGON"), 30), nullGdyPusty(pole("K_TEL"), 60), nullGdyPusty(pole("K_TLX"), 20), sKod,
             pole("BANK").trimmed().isEmpty() ? QVariant() : QVariant(pole("BANK")), nullGdyPusty(pole("NAZ_KONTR"), 40)});
        // The bank account number goes where the register keeps bank accounts.
        const QString sKonto = sMaskaBank(pole("NR_KONTA"));
        if (!sKonto.isEmpty())
            fb::executeImmediate(*dbBaza, *tsnTransakcja,
                                 QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, DODAL, DATA_DODANIA) "
                                                "VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1), ?, 0, ?, 'IMPORT', CURRENT_TIMESTAMP)"),
                                 {id, sKonto.left(60)});
        sp.release();
        return id;
    } catch (const std::exception &) {
        return -1;
    }
}

// Adds only codes the register lacks; a placeholder counts as known here and is not renamed. The
// pass has one savepoint and one commit, so an exception that leaves the loop takes back
// everything added.
int CDosWin::iKontrahentFaktAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, QWidget *okno)
{
    Q_UNUSED(zbior);
    const QString sSciezka = sWybierzSciezke(Plik::Fakt, bZapytaj, okno);
    if (sSciezka.isEmpty())
        return 0;
    int iIlosc = 0;
    try {
        const dbf::Table t = dbf::Table::open(sSciezka);
        // Can change iStandartFakt, which is why the loop and the record import read the member
        // instead of a copy made earlier.
        if (!bLiteryCzytelne(t, sSciezka, iStandartFakt, okno))
            return 0;
        postepMaks(cgPostep, t.recordCount());
        QHash<QString, Znany> znani = znaniKontrahenci(dbBaza, tsnTransakcja);
        fb::Savepoint przebieg(*tsnTransakcja);
        for (int r = t.recordCount() - 1; r >= 0; --r) {
            postep(cgPostep, t.recordCount() - r);
            if (t.isDeleted(r))
                continue;
            const QString sKod = sKodFakt(tekst(t, r, QStringLiteral("SYM_KONTR"), iStandartFakt));
            // Covers both the codes of the register and those added earlier in this pass.
            if (sKod.isEmpty() || znani.contains(sKod))
                continue;
            const int id = iKontrahentFaktImportDos(t, r, sKod);
            if (id > 0) {
                ++iIlosc;
                znani.insert(sKod, Znany{id, false});
            }
        }
        przebieg.release();
        tsnTransakcja->commitRetaining();
    } catch (const dbf::Error &e) {
        ui::error(okno, QStringLiteral("Błąd"), e.message());
        return 0;
    } catch (const std::exception &) {
        return 0;
    }
    return iIlosc;
}

// Fills the exchange record from a map keyed by upper-case column names; a column missing from the
// map reads as empty text. Only a negative result means failure: a map without ID gives 0, which
// iEksportRekordu accepts.
int CDosWin::iKontrahentEksportDos(dbf::Table &t, int r, const QVariantMap &k)
{
    const int s = iStandartKontr;
    const auto v = [&](const char *kol) { return k.value(QLatin1String(kol)).toString(); };
    try {
        const QString sKod = v("KOD_JV").trimmed();
        if (!sKod.isEmpty())
            ustaw(t, r, QStringLiteral("DO_SYM"), sKod.left(5), s);
        // The full name is cut at its last blank within the first part's 40 characters.
        const QString sPelna = v("PELNA");
        // With a 50-character name whose last blank in the first 40 is at index 34, the cut is 35:
        // the first part takes 35 characters with the blank, the second the remaining 15. Without
        // a blank there the name is split at 40, in the middle of a word.
        int iCiecie = 40;
        if (sPelna.size() > 40) {
            const int b = sPelna.lastIndexOf(QLatin1Char(' '), 39);
            if (b >= 0)
                iCiecie = b + 1;
        }
        ustaw(t, r, QStringLiteral("DO_NAZW"), sPelna.left(iCiecie), s);
        // Takes at most 64 characters more; the rest of a longer name is dropped. For a name of up
        // to 40 characters this is empty.
        ustaw(t, r, QStringLiteral("DO_NAZW2"), sPelna.mid(iCiecie, 64), s);
        ustaw(t, r, QStringLiteral("DO_NAZWAJV"), v("NAZWA_JV"), s);
        ustaw(t, r, QStringLiteral("DO_KOD"), v("KOD_POCZT"), s);
        ustaw(t, r, QStringLiteral("DO_MSC"), v("MIEJSCOWOSC"), s);
        ustaw(t, r, QStringLiteral("DO_ADR"), (v("ULICA") + QLatin1Char(' ') + v("BUDYNEK") + QLatin1Char(' ') + v("LOKAL")).left(40), s);
        // An unset term is passed on as empty, so it is not mistaken for payment in 0 days.
        ustaw(t, r, QStringLiteral("DO_TERM"), k.value(QStringLiteral("TERMIN")).isNull() ? QVariant() : QVariant(k.value(QStringLiteral("TERMIN")).toInt()), s);
        // An empty number is not written at all, so the field stays as the appended record has it.
        // The telephone below is treated alike.
        if (!v("NIP").isEmpty())
            ustaw(t, r, QStringLiteral("DO_UWAGI"), v("NIP"), s);
        if (k.value(QStringLiteral("PLATNIK_VAT")).toInt() == 1)
            ustaw(t, r, QStringLiteral("DO_VAT"), QStringLiteral("1"), s);
        if (!v("TELEFON").isEmpty())
            ustaw(t, r, QStringLiteral("DO_TEL"), v("TELEFON"), s);
        ustaw(t, r, QStringLiteral("DO_INFO"), v("SKROT").left(15), s);
        ustaw(t, r, QStringLiteral("DO_BLOKADA"), QString(), s);
        ustaw(t, r, QStringLiteral("DO_RABAT"), 0, s);
        ustaw(t, r, QStringLiteral("DO_OPIS"), QString(), s);
        return k.value(QStringLiteral("ID")).toInt();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("CDosWin::iKontrahentEksportDos.\n\n") + ui::failureText(e));
        return -1;
    }
}

int CDosWin::iEksportRekordu(QWidget *okno, const QString &sRodzaj, bool bZmiana, const QString &sKod, fb::DataSet *kontrahent)
{
    // No dataset is a failure (-1), unlike a switched-off exchange, which gives 0.
    if (!kontrahent)
        return -1;
    // The row is copied first, so the export does not depend on the dataset staying on it.
    return iEksportRekordu(okno, sRodzaj, bZmiana, sKod, wiersz(*kontrahent));
}

// One round trip: write K<code>.DBF from the template, run the program on it, then reopen the file
// and read the program's answer from DO_JAK. Code 00012 gives the file K00012.DBF and the argument
// K00012. The file is removed only after answer 11; otherwise it stays until the next export of
// the same code clears it.
int CDosWin::iEksportRekordu(QWidget *okno, const QString &sRodzaj, bool bZmiana, const QString &sKod, const QVariantMap &kontrahent)
{
    if (!bAktKontr || sKatalogKontr.isEmpty() || sRodzaj != QLatin1String("SP_KONTR"))
        return 0;
    const QString sKodPliku = sKod.trimmed();
    // Checked before any path is built from the code.
    if (!bKodPliku(sKodPliku)) {
        blad(okno, QStringLiteral("Kod kontrahenta [") + sKod + QStringLiteral("] nie może stanowić nazwy pliku wymiany!"));
        return 0;
    }
    const QString sFolder = QDir::cleanPath(sKatalogKontr);
    const QString sWzor = dbf::findFile(sFolder, QStringLiteral("STRU_KON.DBF"));
    if (sWzor.isEmpty()) {
        blad(okno, QStringLiteral("Nie znaleziono pliku struktury wymiany [") + sKatalogKontr + QStringLiteral("]!"));
        return 0;
    }
    const QString sNazwa = QStringLiteral("K") + sKodPliku + QStringLiteral(".DBF");
    // A file of this code left from before goes, whatever the case of its name.
    for (QString stary = dbf::findFile(sFolder, sNazwa); !stary.isEmpty(); stary = dbf::findFile(sFolder, sNazwa))
        if (!QFile::remove(stary))
            break;
    const QString sPlik = QDir(sFolder).filePath(sNazwa);
    try {
        dbf::Table t = dbf::Table::fromTemplate(sWzor);
        const int r = t.append();
        // Tells the program what to do: 2 changes an existing counterparty, 1 adds a new one.
        ustaw(t, r, QStringLiteral("DO_TYP"), bZmiana ? 2 : 1, 0);
        // The program's answer is expected in this field. Starting from 0 means that a program
        // which ran but wrote nothing is read as a failure.
        ustaw(t, r, QStringLiteral("DO_JAK"), 0, 0);
        // Leaves before the save, so a half-filled record never reaches the folder.
        if (iKontrahentEksportDos(t, r, kontrahent) < 0)
            return -1;
        t.save(sPlik);
    } catch (const std::exception &) {
        blad(okno, QStringLiteral("Nie można utworzyć pliku [") + sPlik + QStringLiteral("]!"));
        return 0;
    }
    QString sPowod;
    if (!bUruchomProgram(sProgramKontr, QStringLiteral("K") + sKodPliku, sKatalogKontr, iLimitProgramu, &sPowod)) {
        blad(okno, QStringLiteral("Kontrahent ") + sKodPliku + QStringLiteral(" nie został przekazany do systemu DOS: ") + sPowod +
                       QStringLiteral("\nPlik wymiany pozostał w folderze: ") + sPlik);
        return 0;
    }
    int iOdpowiedz = 0;
    try {
        // Opened anew from disk, because the table in memory does not have what the program wrote.
        const dbf::Table t = dbf::Table::open(sPlik);
        if (t.recordCount() > 0)
            iOdpowiedz = int(t.integer(0, QStringLiteral("DO_JAK")).value_or(0));
    } catch (const std::exception &) {
        // A file that is gone or unreadable counts as no answer and is reported like 0.
        iOdpowiedz = 0;
    }
    switch (iOdpowiedz) {
    case 11:
        QFile::remove(sPlik);
        return 1;
    case 0:
        blad(okno, QStringLiteral("Operacja nie powiodła się!"));
        return 0;
    case 12:
        // For a change, answer 12 leads to a second try that adds the counterparty instead. That
        // call has bZmiana false, so it cannot recurse again; there 12 means the code is already
        // taken.
        if (bZmiana)
            return iEksportRekordu(okno, sRodzaj, false, sKod, kontrahent);
        blad(okno, QStringLiteral("Pozycja o numerze [") + sKodPliku + QStringLiteral("] już istnieje w bazie danych!"));
        return 0;
    case 13:
        blad(okno, QStringLiteral("Nie można uzyskać dostępu do zbioru!"));
        return 0;
    // Any other answer counts as not taken, without a message.
    default:
        return 0;
    }
}
