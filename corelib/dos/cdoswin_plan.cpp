// The chart of accounts both ways with the DOS edition's KPK.DBF.

#include "corelib/dos/cdoswin.h"
#include "corelib/dos/dospola_p.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace dospola;

namespace {

// The cached part of one JV_PLANKONT row. The zero defaults matter: looking up a symbol missing
// from the map gives a Konto of zeros, so an analytic account without a parent is written with
// ID_NAD 0 and no dictionary.
struct Konto {
    int id = 0;
    int iSlownikRodzaj = 0;
    int iRozrachunkowe = 0;
};

} // namespace

// Puts a hyphen after the third character once the symbol is longer than three, so "2010001"
// becomes "201-0001" while "201" stays as it is.
QString CDosWin::sSymbolJV(const QString &sSymbolDos)
{
    return sSymbolDos.size() > 3 ? sSymbolDos.left(3) + QLatin1Char('-') + sSymbolDos.mid(3) : sSymbolDos;
}

// The reverse of sSymbolJV. It drops the fourth character by position without looking at it, so
// the ledger symbol must carry its separator there: "201-0001" gives "2010001", and "201" comes
// back unchanged.
QString CDosWin::sSymbolDos(const QString &sSymbolJV)
{
    return (sSymbolJV.left(3) + sSymbolJV.mid(4)).trimmed();
}

// Judges by the first three characters only, so an analytic account gets the same flag as its
// synthetic one. A second character of 9 gives 0 except for the four listed groups: "201-0001"
// gives 1, "091" gives 0, "490-01" gives 1. A symbol shorter than two characters gives 1.
int CDosWin::iBilansowe(const QString &sSymbolJV)
{
    const QString grupa = sSymbolJV.left(3);
    if (grupa.size() >= 2 && grupa[1] == QLatin1Char('9'))
        return grupa == QLatin1String("490") || grupa == QLatin1String("290") || grupa == QLatin1String("790") ||
                       grupa == QLatin1String("791")
                   ? 1
                   : 0;
    return 1;
}

// Runs the exchange in two halves: accounts missing from the ledger are inserted and committed,
// then accounts missing from the file are appended to it. Accounts present on both sides are left
// untouched. The result adds the inserted accounts to the appended records, the latter only when
// the file was saved; it is 0 when no path is chosen or the file fails the opening checks.
int CDosWin::iPlanKontAktualizacja(ui::Gauge *cgPostep, fb::DataSet *zbior, bool bZapytaj, QWidget *okno)
{
    Q_UNUSED(zbior);
    const QString sSciezka = sWybierzSciezke(Plik::PlanKont, bZapytaj, okno);
    if (sSciezka.isEmpty())
        return 0;
    int iDodane = 0;
    dbf::Table t;
    try {
        t = dbf::Table::open(sSciezka);
        // Every date the import reads is checked before anything is written.
        if (t.hasField(QStringLiteral("DAT_ZAL")))
            for (int r = 0; r < t.recordCount(); ++r)
                if (!t.isDeleted(r))
                    (void)t.date(r, QStringLiteral("DAT_ZAL"));
    } catch (const dbf::Error &e) {
        ui::error(okno, QStringLiteral("Błąd"), e.message());
        return 0;
    }
    if (!bLiteryCzytelne(t, sSciezka, iStandartJV, okno))
        return 0;
    // One letter standard serves the whole pass, for texts read from the file as well as for those
    // written back to it.
    const int s = iStandartJV;
    // The remarks outlive a call, so without this the closing warning would repeat those of an
    // earlier run.
    slUwagi.clear();

    // These fields may be absent from the file. Without them an account is imported as not in
    // foreign currency, open to posting and dated today.
    const bool bWaluta = t.hasField(QStringLiteral("WALUTA")), bInf = t.hasField(QStringLiteral("KPK_INF")),
               bDataZal = t.hasField(QStringLiteral("DAT_ZAL"));
    try {
        // The ledger's accounts and the counterparties' codes, read once for the pass.
        QHash<QString, Konto> konta;
        {
            // Keyed by the ledger form of the symbol, with the hyphen. The map serves both as the
            // test for existing accounts and as the source of parents, so accounts inserted below
            // have to be added to it.
            auto q = fb::executeQuery(dbBaza, tsnTransakcja,
                                      QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, SLOWNIK_RODZAJ, ROZRACHUNKOWE FROM JV_PLANKONT "
                                                     "WHERE NAZWA_WYSWIETLANA IS NOT NULL"));
            while (!q->eof()) {
                konta.insert(q->field(1).asString(), Konto{q->field(0).asInteger(), q->field(2).asInteger(), q->field(3).asInteger()});
                q->next();
            }
        }
        QHash<QString, int> kontrahenci;
        {
            auto q = fb::executeQuery(dbBaza, tsnTransakcja, QStringLiteral("SELECT ID, KOD_JV FROM KL_KONTAKT WHERE KOD_JV IS NOT NULL"));
            while (!q->eof()) {
                kontrahenci.insert(q->field(1).asString(), q->field(0).asInteger());
                q->next();
            }
        }

        // Prepared once and filled anew for each record. SLOWNIK_RODZAJ is a literal 0 here, and
        // the Konto cached after the insert repeats that 0; change the two together.
        fb::Sql wstaw(dbBaza, tsnTransakcja);
        wstaw.setSql(QStringLiteral(
            "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, SLOWNIK_NALEZY, "
            "SLOWNIK_ID, ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, DOZ_KSIEG, BO_NARASTAJACO, DATA_ZALOZENIA, DODAL, "
            "DATA_DODANIA, SALDO_DWUSTRONNE, PARAGRAF_ANAL_ID) VALUES (:ID, :ID_NAD, :SYNTETYCZNE, :NAZWA, :SYMBOL, :NUMER, 0, "
            ":SLOWNIK_NALEZY, :SLOWNIK_ID, :ROZRACHUNKOWE, 0, :BILANSOWE, :WALUTOWE, :DOZ_KSIEG, 1, :DATA_ZALOZENIA, 'IMPORT', "
            "CURRENT_DATE, 0, NULL)"));
        // Firebird generators stand outside transaction control, so a number drawn for an account
        // that is then refused is not given back and leaves a gap in the IDs.
        fb::Sql generator(dbBaza, tsnTransakcja);
        generator.setSql(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE"));
        fb::Sql kontrahent(dbBaza, tsnTransakcja);
        kontrahent.setSql(QStringLiteral(
            "INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, ROLNIK, BLOKADA, PLATNIK_VAT, "
            "WIDOCZNY, DODAL, DATA_DODANIA, KOD_JV) VALUES (:ID, 0, 0, 0, :SKROT, :PELNA, :NAZWA_JV, 0, 0, 1, 1, 'IMPORT', "
            "CURRENT_TIMESTAMP, :KOD_JV)"));

        // The DOS file to the ledger, in one transaction, from the last record back.
        fb::Savepoint przebieg(*tsnTransakcja);
        postepMaks(cgPostep, t.recordCount());
        // Holds the symbols as raw bytes of the file, since the export half compares them with
        // keys already converted to the DOS letters.
        QSet<QByteArray> kluczeDos;
        // Synthetic accounts first, so that an analytic account finds its parent wherever the
        // file holds it; each kind from the last record back.
        QVector<int> kolejnosc, analityczne;
        for (int r = t.recordCount() - 1; r >= 0; --r) {
            // A deleted record is neither imported nor counted as present, so a ledger account
            // whose only record in the file is deleted gets a new one appended.
            if (t.isDeleted(r))
                continue;
            kluczeDos.insert(t.raw(r, QStringLiteral("SYM_KONTA")).trimmed());
            (tekst(t, r, QStringLiteral("SYM_KONTA"), s).trimmed().size() > 3 ? analityczne : kolejnosc).append(r);
        }
        // With records 0 to 3 holding "2010001", "201", "2020005" and "202", the order becomes 3,
        // 1, 2, 0.
        kolejnosc += analityczne;
        int iKrok = 0;
        for (const int r : kolejnosc) {
            postep(cgPostep, ++iKrok);
            const QString sDos = tekst(t, r, QStringLiteral("SYM_KONTA"), s).trimmed();
            if (sDos.isEmpty())
                continue;
            const QString sSymbol = sSymbolJV(sDos);
            // Existing accounts are skipped, not updated. As inserted symbols join the map, a
            // symbol repeated in the file is taken from its last record, unless the ledger refused
            // that one.
            if (konta.contains(sSymbol))
                continue;
            QString sNazwaDos = tekst(t, r, QStringLiteral("NAZW_KONTA"), s);
            // The account with the counterparty made for it, or neither.
            fb::Savepoint rekord(*tsnTransakcja);
            // Remembers that the counterparty was made for this record. Its code enters the map
            // only once the account is in, otherwise later records could bind to a counterparty
            // undone together with its account.
            bool bNowyKontrahent = false;
            // Records are counted from 0 in the table, hence the added 1 in the message.
            const auto odrzucony = [&] {
                slUwagi << QStringLiteral("Plik %1, rekord %2 (konto %3): konto nie zostało zaimportowane, baza danych je odrzuciła.")
                               .arg(QFileInfo(sSciezka).fileName())
                               .arg(r + 1)
                               .arg(sSymbol);
            };
            // A synthetic account keeps these zeros; an analytic one takes its parent, dictionary
            // and settlement flag from the synthetic account below.
            int iNad = 0, iSlownik = 0, iSlownikId = 0, iRozr = 0;
            QString sNumer = sDos;
            if (sDos.size() > 3) {
                // For "2010001" the number is "0001" and the parent is looked up under "201".
                sNumer = sDos.mid(3);
                const Konto syn = konta.value(sDos.left(3));
                iNad = syn.id;
                iSlownik = syn.iSlownikRodzaj;
                iRozr = syn.iRozrachunkowe;
                // Only synthetics that were in the ledger before the pass can have kind 2, because
                // those imported here are cached with kind 0.
                if (iSlownik == 2) {
                    // Analytic accounts of a counterparty-bound synthetic are counterparties.
                    iSlownikId = kontrahenci.value(sNumer, 0);
                    if (iSlownikId == 0) {
                        const QString sNazwa = sNazwaDos.trimmed().isEmpty() ? QStringLiteral("KONTR ") + sNumer : sNazwaDos;
                        const int id = iPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID"));
                        try {
                            // An inner savepoint, so that a refused counterparty can be undone
                            // alone while the account itself still goes in.
                            fb::Savepoint sp(*tsnTransakcja);
                            kontrahent.paramByName(QStringLiteral("ID")).setAsInteger(id);
                            kontrahent.paramByName(QStringLiteral("SKROT")).setAsString(sNazwa.left(60));
                            kontrahent.paramByName(QStringLiteral("PELNA")).setAsString(sNazwa.left(100));
                            kontrahent.paramByName(QStringLiteral("NAZWA_JV")).setAsString(sNazwa.left(40));
                            kontrahent.paramByName(QStringLiteral("KOD_JV")).setAsString(sNumer.left(20));
                            // Without a usable ID nothing is inserted, and the account goes in
                            // with SLOWNIK_ID 0.
                            if (id > 0) {
                                kontrahent.execQuery();
                                sp.release();
                                iSlownikId = id;
                                bNowyKontrahent = true;
                            }
                        } catch (const std::exception &) {
                            // The account is added unbound.
                        }
                    }
                }
            }
            int id = 0;
            try {
                generator.execQuery();
                id = generator.field(0).asInteger();
                // The cursor is closed so that the statement can be executed again for the next
                // record.
                generator.close();
            } catch (const std::exception &) {
                id = 0;
            }
            if (id <= 0) {
                odrzucony();
                continue;
            }
            try {
                // One statement: refused, it leaves nothing of itself.
                const auto p = [&](const char *n) -> fb::Param & { return wstaw.paramByName(QLatin1String(n)); };
                p("ID").setAsInteger(id);
                p("ID_NAD").setAsInteger(iNad);
                p("SYNTETYCZNE").setAsInteger(sDos.size() > 3 ? 0 : 1);
                p("NAZWA").setAsString(sNazwaDos.trimmed().isEmpty() ? QStringLiteral("***") : sNazwaDos.left(60));
                p("SYMBOL").setAsString(sSymbol.left(60));
                p("NUMER").setAsString(sNumer.left(40));
                // The parent's dictionary kind goes to SLOWNIK_NALEZY, the dictionary the account
                // belongs to, not to its own SLOWNIK_RODZAJ.
                p("SLOWNIK_NALEZY").setAsInteger(iSlownik);
                p("SLOWNIK_ID").setAsInteger(iSlownikId);
                p("ROZRACHUNKOWE").setAsInteger(iRozr);
                p("BILANSOWE").setAsInteger(iBilansowe(sSymbol));
                p("WALUTOWE").setAsInteger(bWaluta && tekst(t, r, QStringLiteral("WALUTA"), s).trimmed() == QLatin1String("T") ? 1 : 0);
                // The flag is inverted: "T" in KPK_INF gives DOZ_KSIEG 0, and anything else gives
                // 1.
                p("DOZ_KSIEG").setAsInteger(bInf && tekst(t, r, QStringLiteral("KPK_INF"), s).trimmed() == QLatin1String("T") ? 0 : 1);
                // A file without the field gives today's date, while a field present but blank
                // gives NULL.
                const auto zal = bDataZal ? t.date(r, QStringLiteral("DAT_ZAL")) : std::optional<QDate>(QDate::currentDate());
                p("DATA_ZALOZENIA").setValue(zal ? QVariant(QDateTime(*zal, QTime(0, 0))) : QVariant());
                wstaw.execQuery();
                // Released only after the insert succeeded, which keeps the account and its new
                // counterparty together.
                rekord.release();
                ++iDodane;
                konta.insert(sSymbol, Konto{id, 0, iRozr});
                if (bNowyKontrahent)
                    kontrahenci.insert(sNumer, iSlownikId);
            } catch (const std::exception &) {
                // A record the ledger refuses is left out and named at the end; the pass goes on.
                odrzucony();
            }
        }
        przebieg.release();
        // The import is made permanent before the export starts, so a file that cannot be saved
        // does not take the imported accounts back. The retained transaction goes on to serve the
        // query below.
        tsnTransakcja->commitRetaining();
        if (!slUwagi.isEmpty())
            ui::warning(okno, QStringLiteral("Import planu kont"),
                        QStringLiteral("Zaimportowano konta: %1. Uwagi:\n").arg(iDodane) + slUwagi.join(QLatin1Char('\n')));

        // The ledger to the DOS file: every account the file lacks, the file written whole.
        auto q = fb::executeQuery(dbBaza, tsnTransakcja,
                                  QStringLiteral("SELECT ID, NAZWA, NAZWA_WYSWIETLANA, DATA_ZALOZENIA FROM JV_PLANKONT WHERE ID > 0 "
                                                 "ORDER BY NAZWA_WYSWIETLANA"));
        int iDopisane = 0, iWiersz = 0;
        postepMaks(cgPostep, int(konta.size()));
        while (!q->eof()) {
            postep(cgPostep, ++iWiersz);
            // Cut to 24 characters before the comparison, so that the key tested is the same text
            // that is written to SYM_KONTA.
            const QString sKlucz = sSymbolDos(q->field(2).asString()).left(24);
            const QByteArray bKlucz = sKonwersjaDos(sKlucz, s);
            if (!sKlucz.isEmpty() && !kluczeDos.contains(bKlucz)) {
                try {
                    const int r = t.append();
                    ustaw(t, r, QStringLiteral("SYM_KONTA"), sKlucz, s);
                    ustaw(t, r, QStringLiteral("NAZW_KONTA"), q->field(1).asString().left(40), s);
                    const QDateTime zal = q->field(3).asDateTime();
                    if (zal.isValid())
                        ustaw(t, r, QStringLiteral("DAT_ZAL"), zal, s);
                    // Fields the file lacks are passed over by ustaw, so no check is needed here.
                    for (const char *pole : {"KPK_OP", "KPK_ROB", "KPK_INF", "WALUTA"})
                        ustaw(t, r, QLatin1String(pole), QString(), s);
                    ustaw(t, r, QStringLiteral("PLAN_WN"), 0, s);
                    ustaw(t, r, QStringLiteral("PLAN_MA"), 0, s);
                    // Two ledger symbols that shorten to the same key would otherwise both be
                    // appended.
                    kluczeDos.insert(bKlucz);
                    ++iDopisane;
                } catch (const std::exception &) {
                    // An account the file cannot hold is left out.
                }
            }
            q->next();
        }
        q.reset();
        // The file is rewritten only when a record was added, and the appended records enter the
        // result only after the save went through.
        if (iDopisane > 0) {
            try {
                t.save(sSciezka);
                iDodane += iDopisane;
            } catch (const dbf::Error &e) {
                ui::error(okno, QStringLiteral("Błąd"), e.message());
            }
        }
    } catch (const std::exception &e) {
        ui::showMessage(okno, QStringLiteral("CDosWin::iPlanKontAktualizacja.\n\n") + ui::failureText(e));
    }
    return iDodane;
}
