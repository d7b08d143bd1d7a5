// The upgrade of populated company databases: for each size a new database (4.1.12.02) is
// filled with the rows the steps rewrite — invoice and contract lines, assortment, standard
// posting texts, the chart of accounts with its counterparties, budget report rows, and
// postings in their documents — and brought up through every step due with the scripts the
// program carries, in paired rounds on copies of the filled database: as the login runs it
// (the database's own character set, forced writes off meanwhile) and with the attachment of
// the other programs (UTF8, the database's write mode as installed). Prints each round, the
// medians with their spread, and the longest steps.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "schemaupdate/cupdate.h"

#include <fb/catalogue.h>
#include <fb/client.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

// How many rows of each kind one size holds; `linie` invoice lines set the scale.
struct Rozmiar {
    // With 10000 lines this gives 1000 invoices, contracts, items, posting texts, report rows and
    // documents, 1000 accounts and 750 counterparties. Nearly all of these counts later serve as
    // divisors in MOD or in a plain division inside the fill blocks, so none may fall to 0: the
    // floor of 1 holds for sizes below 10, and the floor of 4 accounts still leaves 3
    // counterparties. The ceiling of 99999 matters from 1000000 lines up, because LPAD to five
    // characters would cut 100000 down to 10000 and repeat a code.
    explicit Rozmiar(int linie)
        : iLinieFaktur(linie), iLinieUmow(linie), iFaktury(std::max(1, linie / 10)), iUmowy(std::max(1, linie / 10)),
          iAsortyment(std::max(1, linie / 10)), iTresci(std::max(1, linie / 10)),
          // Counterparty codes have five digits: the chart stays within them.
          iKonta(std::clamp(linie / 10, 4, 99999)), iKontrahenci(iKonta * 3 / 4),
          iWierszeSprawozdan(std::max(1, linie / 10)), iDekrety(linie), iDokumenty(std::max(1, linie / 10)) {}
    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. iKontrahenci is computed from iKonta, so iKonta has to stay ahead of it.
    int iLinieFaktur, iLinieUmow, iFaktury, iUmowy, iAsortyment, iTresci, iKonta, iKontrahenci;
    int iWierszeSprawozdan, iDekrety, iDokumenty;
};

using Parametry = std::vector<std::pair<const char *, int>>;

// Runs one statement with its integer parameters bound by name and commits it at once. The fill
// passes whole EXECUTE BLOCKs, so the row loop runs inside the server instead of costing a round
// trip per row. A bound value enters through the block's header, as in (N INTEGER = :N); the
// colons in the body refer to the block's own variables.
void wykonaj(fb::Database &db, fb::Transaction &tr, const QString &sql, const Parametry &parametry)
{
    fb::Sql s(&db, &tr);
    s.setSql(sql);
    for (const auto &[nazwa, wartosc] : parametry)
        s.paramByName(QLatin1String(nazwa)).setValue(wartosc);
    s.execQuery();
    // Every block becomes a finished unit here, so the next one starts from committed rows when it
    // looks up MIN(ID) or MAX(ID).
    tr.commit();
}

// Triggers of the filled tables are off meanwhile (they keep sums and numbering the bench
// does not need) and are put back as they were.
QStringList wylaczWyzwalacze(fb::Database &db, fb::Transaction &tr)
{
    // These are prefixes compared with the trigger's own name, not with the table it belongs to.
    // FAK_ therefore takes in the triggers named after invoices, contracts and assortment alike,
    // and JV_DEKRETY also those named after JV_DEKRETY_TRESC. A newly filled table needs its
    // prefix added here if its triggers are to stay quiet.
    const QStringList tabele = {QStringLiteral("JV_DEKRETY"), QStringLiteral("JV_DOKUMENTY"),
                                QStringLiteral("JV_PLANKONT"), QStringLiteral("KL_KONTAKT"),
                                QStringLiteral("FAK_"), QStringLiteral("JV_SPRAW_")};
    // Holds just the triggers found active, so one that was already inactive in the installed
    // database is not switched on by the restore at the end of wypelnij.
    QStringList aktywne;
    {
        // The inner block ends the life of the catalogue reader before the first ALTER TRIGGER is
        // issued.
        fb::Catalogue cat(db, tr);
        for (const QString &t : cat.triggers())
            for (const QString &p : tabele)
                if (t.startsWith(p) && cat.triggerActive(t)) {
                    aktywne << t;
                    break;
                }
    }
    for (const QString &t : aktywne)
        fb::executeImmediate(db, tr, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(fb::quoteIdentifier(t)));
    // Firebird carries out DDL at commit, so the triggers are not off for the inserts until this
    // has run.
    tr.commit();
    return aktywne;
}

// The blocks depend on their order: accounts come before posting texts and postings,
// counterparties before invoices and contracts, headers before their lines, items before contract
// lines. Each block numbers its rows upwards from the table's highest ID without gaps, and most
// mark them with DODAL = 'BENCH'. A later block can then take the lowest marked ID and add MOD(I,
// count) to reach an existing row, which would break if a block left holes or dropped the mark.
void wypelnij(const QString &path, const Rozmiar &r)
{
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    // Kept until the last block is done, since this list is the only record of which triggers have
    // to be switched on again.
    const QStringList aktywne = wylaczWyzwalacze(db, tr);

    // Counterparties with five-digit codes; the chart below has a quarter more settlement
    // accounts than there are counterparties, so the binding finds some and misses others.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS\n"
        "DECLARE I INTEGER = 1; DECLARE BAZA INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM KL_KONTAKT INTO :BAZA;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, MIEJSCOWOSC, KOD_JV, DODAL,\n"
        "      DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, 0, 0, 1, 'Kontrahent ' || :I, 'Przedsiębiorstwo nr ' || :I || ' sp. z o.o.',\n"
        "      'Łódź', LPAD(:I, 5, '0'), 'BENCH', CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iKontrahenci}});
    // Inserts the synthetic account 201 first and hangs the N settlement accounts below it, with
    // IDs straight after the parent's. Account numbers are padded the same way as the counterparty
    // codes in KOD_JV, so the two can be compared: with 1000 accounts and 750 counterparties,
    // 00001 to 00750 have a partner and 00751 to 01000 have none. SLOWNIK_ID starts at -1, and the
    // count after the upgrade looks for values above 0.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS\n"
        "DECLARE I INTEGER = 1; DECLARE BAZA INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) + 1 FROM JV_PLANKONT INTO :BAZA;\n"
        "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ,\n"
        "    ROZRACHUNKOWE, DODAL, DATA_DODANIA)\n"
        "  VALUES (:BAZA, 0, 1, 'Rozrachunki z odbiorcami', '201', '201', 2, 1, 'BENCH', CURRENT_TIMESTAMP);\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_NALEZY,\n"
        "      SLOWNIK_ID, ROZRACHUNKOWE, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, :BAZA, 0, 'Odbiorca ' || :I, '201-' || LPAD(:I, 5, '0'), LPAD(:I, 5, '0'), 2, -1, 1,\n"
        "      'BENCH', CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iKonta}});
    // Standard posting texts naming two accounts of the chart each.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, M INTEGER = :M) AS\n"
        "DECLARE I INTEGER = 0; DECLARE BAZA INTEGER; DECLARE KONTA INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM JV_DEKRETY_TRESC INTO :BAZA;\n"
        "  SELECT MIN(ID) FROM JV_PLANKONT WHERE DODAL = 'BENCH' AND SYNTETYCZNE = 0 INTO :KONTA;\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC, ID_KONTO_WN, ID_KONTO_MA)\n"
        "    VALUES (:BAZA + :I + 1, :I + 1, 0, 'Zapłata za fakturę nr ' || :I, :KONTA + MOD(:I, :M),\n"
        "      :KONTA + MOD(:I + 1, :M));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iTresci}, {"M", r.iKonta}});
    // Assortment; every other name has a continuation, every item a description.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS\n"
        "DECLARE I INTEGER = 1; DECLARE BAZA INTEGER; DECLARE J INTEGER; DECLARE S INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM FAK_ASORTYMENT INTO :BAZA;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM KL_JEDNOSTKI INTO :J;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM RE_STAWKI_VAT INTO :S;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO FAK_ASORTYMENT (ID, GR_ASORTYMENT, NAZWA, NAZWA_CD, JEDNOSTKA, STAWKA_VAT, PKWIU, CENA, OPIS,\n"
        "      DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, 0, 'Towar nr ' || :I, IIF(MOD(:I, 2) = 0, 'wersja rozszerzona', NULL), :J, :S,\n"
        "      '22.21.30', MOD(:I, 1000) + 0.99, 'Opis towaru nr ' || :I || ': wymiary, materiał, gwarancja.',\n"
        "      'BENCH', CURRENT_DATE);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iAsortyment}});
    // Invoices and their lines.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, K INTEGER = :K) AS\n"
        "DECLARE I INTEGER = 1; DECLARE BAZA INTEGER; DECLARE KONTR INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM FAK_FAKTURY INTO :BAZA;\n"
        "  SELECT MIN(ID) FROM KL_KONTAKT WHERE DODAL = 'BENCH' INTO :KONTR;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO FAK_FAKTURY (ID, KOREKTA, NUMER_FAKTURY, NUMER_FAKTURY_FORMAT, TRESC, KONTRAHENT,\n"
        "      DATA_SPRZEDAZY, DATA_WYSTAWIENIA, DATA_ZAPLATY, SPOSOB_ZAPLATY, OPIS, NETTO, VAT, BRUTTO, DODAL,\n"
        "      DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, 0, :I, 'FV/' || :I || '/2010', 'Sprzedaż towarów', :KONTR + MOD(:I, :K),\n"
        "      DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'),\n"
        "      DATEADD(MOD(:I, 365) + 14 DAY TO DATE '2010-01-01'), 2, 'Faktura nr ' || :I || ' za dostawę.',\n"
        "      100, 22, 122, 'BENCH', CURRENT_DATE);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iFaktury}, {"K", r.iKontrahenci}});
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, M INTEGER = :M) AS\n"
        "DECLARE I INTEGER = 0; DECLARE BAZA INTEGER; DECLARE F INTEGER; DECLARE J INTEGER; DECLARE S INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM FAK_FAKTURY_POZYCJE INTO :BAZA;\n"
        "  SELECT MIN(ID) FROM FAK_FAKTURY WHERE DODAL = 'BENCH' INTO :F;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM KL_JEDNOSTKI INTO :J;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM RE_STAWKI_VAT INTO :S;\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO FAK_FAKTURY_POZYCJE (ID, ID_FAKTURY, KOREKTA, GR_ASORTYMENT, NAZWA, NAZWA_CD, JEDNOSTKA,\n"
        "      STAWKA_VAT, PKWIU, CENA, ILOSC, WARTOSC, NETTO, VAT, BRUTTO, OPIS, CENA_PO_RABACIE, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I + 1, :F + MOD(:I, :M), 0, 0, 'Towar nr ' || :I,\n"
        "      IIF(MOD(:I, 2) = 0, 'wersja rozszerzona', NULL), :J, :S, '22.21.30', 10.5, 2, 21, 21, 4.62, 25.62,\n"
        "      'Pozycja ' || :I || ' faktury.', 10.5, 'BENCH', CURRENT_DATE);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iLinieFaktur}, {"M", r.iFaktury}});
    // Contracts and their lines, each line an item of the assortment.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, K INTEGER = :K) AS\n"
        "DECLARE I INTEGER = 1; DECLARE BAZA INTEGER; DECLARE KONTR INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM FAK_UMOWY INTO :BAZA;\n"
        "  SELECT MIN(ID) FROM KL_KONTAKT WHERE DODAL = 'BENCH' INTO :KONTR;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO FAK_UMOWY (ID, NUMER_UMOWY, NUMER_UMOWY_FORMAT, TRESC, KONTRAHENT, WAZNOSC_OD, WAZNOSC_DO,\n"
        "      CZAS_NIEOKRESLONY, SPOSOB_ZAPLATY, OPIS, NETTO, VAT, BRUTTO, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, :I, 'UM/' || :I || '/2010', 'Dzierżawa', :KONTR + MOD(:I, :K), DATE '2010-01-01',\n"
        "      DATE '2010-12-31', 0, 2, 'Umowa nr ' || :I || ' na czas określony.', 100, 22, 122, 'BENCH',\n"
        "      CURRENT_DATE);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iUmowy}, {"K", r.iKontrahenci}});
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, M INTEGER = :M, K INTEGER = :K) AS\n"
        "DECLARE I INTEGER = 0; DECLARE BAZA INTEGER; DECLARE U INTEGER; DECLARE A INTEGER; DECLARE J INTEGER;\n"
        "DECLARE S INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM FAK_UMOWY_POZYCJE INTO :BAZA;\n"
        "  SELECT MIN(ID) FROM FAK_UMOWY WHERE DODAL = 'BENCH' INTO :U;\n"
        "  SELECT MIN(ID) FROM FAK_ASORTYMENT WHERE DODAL = 'BENCH' INTO :A;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM KL_JEDNOSTKI INTO :J;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM RE_STAWKI_VAT INTO :S;\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO FAK_UMOWY_POZYCJE (ID, ID_UMOWY, ID_ASORT, ASORT_Z_KARTOTEKI, NIE_UWZGL_PRZY_FAK,\n"
        "      GR_ASORTYMENT, NAZWA, NAZWA_CD, JEDNOSTKA, STAWKA_VAT, CENA, ILOSC, WARTOSC, NETTO, VAT, BRUTTO, OPIS,\n"
        "      CENA_PO_RABACIE, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I + 1, :U + MOD(:I, :M), :A + MOD(:I, :K), 1, 0, 0, 'Usługa nr ' || :I,\n"
        "      IIF(MOD(:I, 2) = 0, 'miesięcznie', NULL), :J, :S, 50, 1, 50, 50, 11, 61, 'Pozycja ' || :I || ' umowy.',\n"
        "      50, 'BENCH', CURRENT_DATE);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iLinieUmow}, {"M", r.iUmowy}, {"K", r.iAsortyment}});
    // Budget report rows, half under each of two reports.
    for (const QString &rb : {QStringLiteral("27"), QStringLiteral("28")}) {
        // The report number is part of the table names, which cannot be bound as parameters, so
        // arg() puts it into the text at every %1. N is halved as an integer: 1000 rows give 500
        // per report, 101 give 50 each, and a single row gives two reports with no rows under
        // them. PLAN is quoted because it is a reserved word in Firebird.
        wykonaj(db, tr, QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = :N) AS\n"
            "DECLARE I INTEGER = 0; DECLARE BAZA INTEGER; DECLARE SPR INTEGER; DECLARE OKRES INTEGER;\n"
            "BEGIN\n"
            "  SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY INTO :OKRES;\n"
            "  SELECT COALESCE(MAX(ID), 0) + 1 FROM JV_SPRAW_RB%1 INTO :SPR;\n"
            "  INSERT INTO JV_SPRAW_RB%1 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY)\n"
            "    VALUES (:SPR, :OKRES, 'Sprawozdanie Rb-%1 za 2010', CURRENT_TIMESTAMP, 0);\n"
            "  SELECT COALESCE(MAX(ID), 0) FROM JV_SPRAW_RB%1_POZ INTO :BAZA;\n"
            "  WHILE (I < N) DO BEGIN\n"
            "    INSERT INTO JV_SPRAW_RB%1_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, \"PLAN\")\n"
            "    VALUES (:BAZA + :I + 1, :SPR, '750-75023-' || MOD(:I, 1000), '750', '75023', MOD(:I, 1000),\n"
            "      (MOD(:I, 100000) + 1) * 1.2525);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END").arg(rb), {{"N", r.iWierszeSprawozdan / 2}});
    }
    // Documents and their postings.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS\n"
        "DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE OKRES INTEGER; DECLARE BAZA INTEGER;\n"
        "BEGIN\n"
        "  SELECT MIN(ID) FROM JV_KODY_DOK INTO :K;\n"
        "  IF (K IS NULL) THEN BEGIN\n"
        "    K = 1;\n"
        "    INSERT INTO JV_KODY_DOK (ID, KOD, OPIS, DOKUMENT_VAT, NUMER, SYSTEMOWY, DODAL, DATA_DODANIA)\n"
        "      VALUES (1, 'BN', 'Dokument testowy', 0, 0, 0, 'BENCH', CURRENT_TIMESTAMP);\n"
        "  END\n"
        "  SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY INTO :OKRES;\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM JV_DOKUMENTY INTO :BAZA;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, OPIS,\n"
        "      DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY,\n"
        "      KOMPLETNY, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, :OKRES, :K, 'BN/' || :I, :I, 'BN ' || :I, :I, 'Dokument nr ' || :I,\n"
        "      DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), CURRENT_TIMESTAMP, 0, 0, 1, 0, 0, 1, 'BENCH',\n"
        "      CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iDokumenty}});
    // Postings fill the documents one after another, unlike invoice lines. With 10000 postings in
    // 1000 documents NA_DOK is 10, so rows 0 to 9 are positions 1 to 10 of the first document and
    // row 10 opens the second. When the division leaves a remainder, MINVALUE keeps the surplus in
    // the last document: 25 postings in 2 documents give 12 each, and row 24 would otherwise point
    // at a third. Debit and credit accounts are neighbours in the chart and differ, because there
    // are at least 4 accounts.
    wykonaj(db, tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, M INTEGER = :M, K INTEGER = :K) AS\n"
        "DECLARE I INTEGER = 0; DECLARE D INTEGER; DECLARE OKRES INTEGER; DECLARE BAZA INTEGER;\n"
        "DECLARE KONTA INTEGER; DECLARE NA_DOK INTEGER;\n"
        "BEGIN\n"
        "  NA_DOK = N / M;\n"
        "  IF (NA_DOK < 1) THEN NA_DOK = 1;\n"
        "  SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY INTO :OKRES;\n"
        "  SELECT MIN(ID) FROM JV_PLANKONT WHERE DODAL = 'BENCH' AND SYNTETYCZNE = 0 INTO :KONTA;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM JV_DOKUMENTY WHERE DODAL = 'BENCH' INTO :D;\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM JV_DEKRETY INTO :BAZA;\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, ID_KONTO_MA, KWOTA,\n"
        "      DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I + 1, :D + MINVALUE(:I / :NA_DOK, :M - 1), :OKRES, MOD(:I, :NA_DOK) + 1, 'Dekret nr ' || :I,\n"
        "      :KONTA + MOD(:I, :K), :KONTA + MOD(:I + 1, :K), (MOD(:I, 100000) + 1) * 1.25,\n"
        "      DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), 1, 'BENCH', CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"), {{"N", r.iDekrety}, {"M", r.iDokumenty}, {"K", r.iKonta}});

    // This has to follow the last insert, as an earlier restore would let the triggers fire on the
    // remaining rows.
    for (const QString &t : aktywne)
        fb::executeImmediate(db, tr, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(fb::quoteIdentifier(t)));
    tr.commit();
    // The attachment is closed before returning because main goes on to copy the database as a
    // plain file.
    db.close();
}

// What the steps made of the rows, so a size whose rows no step touched shows at once.
void wypiszPrzeksztalcone(const QString &path)
{
    // Opens its own attachment, because the caller has only the path of an upgraded copy.
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    // The text goes through Latin-1, so the queries must stay plain ASCII. That is why the
    // contract pattern below stops at 'miesi' and does not spell out the Polish letter that
    // follows.
    auto licz = [&](const char *sql) {
        fb::Sql s(&db, &tr);
        s.setSql(QLatin1String(sql));
        s.execQuery();
        return s.field(0).asInteger();
    };
    // The patterns look for values that wypelnij did not write itself: it stored the name and its
    // continuation in separate columns, and accounts in posting texts by ID, leaving KONTO_WN
    // unset. C++ does not fix the order in which these arguments are evaluated, which is harmless
    // as long as each call just counts.
    std::printf("  converted: %d invoice and %d contract names joined, %d items with a 100-character description,\n"
                "  %d posting texts naming accounts by symbol, %d settlement accounts bound to a counterparty\n",
                licz("SELECT COUNT(*) FROM FAK_FAKTURY_POZYCJE WHERE NAZWA LIKE '% wersja rozszerzona'"),
                licz("SELECT COUNT(*) FROM FAK_UMOWY_POZYCJE WHERE NAZWA LIKE '% miesi%'"),
                licz("SELECT COUNT(*) FROM FAK_ASORTYMENT WHERE OPIS LIKE 'Opis towaru%'"),
                licz("SELECT COUNT(*) FROM JV_DEKRETY_TRESC WHERE KONTO_WN LIKE '201-%'"),
                licz("SELECT COUNT(*) FROM JV_PLANKONT WHERE DODAL = 'BENCH' AND SLOWNIK_ID > 0"));
    tr.commit();
    db.close();
}

// dSekundy covers the whole call, while krokiMs holds just the stretches that ended in a commit.
// Work after the last commit is in the first and not in the second, so the steps may add up to
// less than the total.
struct Przebieg {
    double dSekundy = 0;
    std::map<QString, double> krokiMs;
    bool bBlad = false;
};

// One upgrade of `baza` as the login runs it, with the time between committed statements
// summed by step. `bSzybki`: in the database's own character set with forced writes off;
// otherwise the attachment of the other programs with the database's write mode as it is.
Przebieg uruchom(const QString &baza, const QString &plikBledow, bool bSzybki)
{
    Przebieg p;
    CUpdate::Opcje o;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.sPlikBledow = plikBledow;
    o.bRejestr = false;
    o.bTrybSzybki = bSzybki;
    QElapsedTimer t;
    qint64 ostatni = 0;
    // The time since the previous commit is charged to the step whose commit has just happened.
    // Commits at 100, 250 and 400 ms by steps A, A and B give A 250 ms and B 150 ms. The first
    // step reported also carries whatever ran between the start of the clock and its first commit.
    // The callback refers to p, t and ostatni by reference, so they must outlive the CUpdate
    // object; being declared before it, they do.
    o.punktKontrolny = [&](const CUpdateNode &krok, int, CUpdate::Opcje::Moment m) {
        // Reports of other moments are ignored and do not move `ostatni`, so their time stays in
        // the stretch that the next commit closes.
        if (m != CUpdate::Opcje::Moment::PoZatwierdzeniu)
            return;
        const qint64 teraz = t.nsecsElapsed();
        p.krokiMs[krok.sWersja] += double(teraz - ostatni) / 1e6;
        ostatni = teraz;
    };
    CUpdate u(nullptr, QString(), baza, sys::programVersion(), o);
    // Started after the object is built, so its construction is not part of the measured time.
    t.start();
    u.iAktualizuj(QString());
    p.dSekundy = t.nsecsElapsed() / 1e9;
    // Failure is read from the object and not from the call's result. The messages are printed
    // here because the object holding them ends with this function; the caller just sees bBlad.
    if (u.bPrzerwana()) {
        std::printf("%s", u.sWynikiAktualizacji.toUtf8().constData());
        p.bBlad = true;
    }
    return p;
}

void wypiszKroki(const char *opis, const std::map<QString, double> &krokiMs)
{
    // The time stands first in the pair because pairs compare by their first member first; the
    // version decides only between equal times.
    std::vector<std::pair<double, QString>> najdluzsze;
    for (const auto &[wersja, ms] : krokiMs)
        najdluzsze.push_back({ms, wersja});
    // Sorting through reverse iterators puts the largest time at the front.
    std::sort(najdluzsze.rbegin(), najdluzsze.rend());
    std::printf("  longest steps, %s:", opis);
    // The bound covers upgrades with fewer than five steps, and an empty map, for which just the
    // heading is printed.
    for (std::size_t i = 0; i < std::min<std::size_t>(5, najdluzsze.size()); ++i)
        std::printf(" %s %.1f s;", qPrintable(najdluzsze[i].second), najdluzsze[i].first / 1000.0);
    std::printf("\n");
}

// One line of the closing table. `nowy` holds the runs with bSzybki set, `stary` the others, and
// `iloraz` the spread of the ratios taken round by round, which need not equal the ratio of the
// two medians.
struct Pomiar {
    int iLinie = 0;
    bench::Rozrzut nowy, stary, iloraz;
    int iZapis = -1;
};

} // namespace

// Each size is handled from start to end before the next: install, fill, time the rounds, delete.
// The process returns 1 when an installation or a file copy fails, 2 when an upgrade is
// interrupted, and 0 after the closing table. An early return skips that table and leaves the
// directory of the current size in place.
int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The upgrade of populated company databases through every step due, at each size, in paired rounds.",
                                    {{"lines", "rows of each kind in a database", 10000}, {"lines", "rows of each kind in a database", 100000}},
                                    true, 5});
    const int rundy = start.rounds();
    const std::vector<int> rozmiary = start.numbers();
    const QString folder = start.folder();
    bench::przygotuj(folder);

    std::vector<Pomiar> pomiary;
    for (int linie : rozmiary) {
        const Rozmiar r(linie);
        const QString miejsce = QDir(folder).filePath(QStringLiteral("inst-%1").arg(linie));
        WynikInstalacji inst;
        if (!bench::instaluj(miejsce, &inst))
            return 1;
        QElapsedTimer t;
        t.start();
        wypelnij(inst.sBazaFirmy, r);
        std::printf("size %d: %d invoice lines in %d invoices, %d contract lines in %d contracts, %d items,\n"
                    "  %d posting texts, %d accounts, %d counterparties, %d report rows, %d postings in %d documents"
                    " (filled in %.1f s)\n",
                    linie, r.iLinieFaktur, r.iFaktury, r.iLinieUmow, r.iUmowy, r.iAsortyment, r.iTresci, r.iKonta,
                    r.iKontrahenci, r.iWierszeSprawozdan, r.iDekrety, r.iDokumenty, t.elapsed() / 1000.0);
        Pomiar pomiar;
        pomiar.iLinie = linie;
        // Read from the filled database before any copy is made, as the mode the slower-labelled
        // runs keep; it is printed again beside the results because the ratio depends on it.
        pomiar.iZapis = bench::zapisWymuszony(inst.sBazaFirmy);
        std::printf("  the filled database: %s\n", bench::opisZapisu(pomiar.iZapis));
        // A size can run for a long time, and output sent to a file or pipe would otherwise sit in
        // the buffer.
        std::fflush(stdout);
        // Paired rounds on copies of the filled database: the upgrade as the login runs it
        // and the same with the attachment of before, in alternating order.
        std::vector<double> nowe, stare, ilorazy;
        const QString plikBledow = QDir(miejsce).filePath(QStringLiteral("update.txt"));
        for (int runda = 0; runda < rundy; ++runda) {
            // Indexed by the kind of run and not by the order of running: 0 is the upgrade as the
            // login runs it, 1 the other.
            double czas[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                // In round 0 the fast run goes first (k = 0 gives true), in round 1 it goes second
                // (k = 0 gives false, k = 1 true). Alternating keeps an advantage of going first
                // or second, such as a warm file cache, from always falling to the same side.
                const bool bSzybki = (k == 0) == (runda % 2 == 0);
                const QString kopia = QDir(miejsce).filePath(QStringLiteral("kopia.fdb"));
                // QFile::copy refuses to overwrite an existing file, so a leftover copy would stop
                // the run.
                QFile::remove(kopia);
                // Both runs need a fresh copy, since an upgraded database has no steps left to
                // time.
                if (!QFile::copy(inst.sBazaFirmy, kopia)) {
                    std::fprintf(stderr, "cannot copy the filled database\n");
                    return 1;
                }
                const Przebieg p = uruchom(kopia, plikBledow, bSzybki);
                if (p.bBlad)
                    return 2;
                czas[bSzybki ? 0 : 1] = p.dSekundy;
                if (runda == 0)
                    wypiszKroki(bSzybki ? "own code page, forced writes off" : "UTF8, forced writes as they are",
                                p.krokiMs);
                // The counting comes after the clock has been read, so it does not affect the
                // result, and before the copy is removed below. Once per size is enough, as every
                // round starts from the same rows.
                if (runda == 0 && bSzybki)
                    wypiszPrzeksztalcone(kopia);
                QFile::remove(kopia);
            }
            // A ratio below 1 means the login's way was faster: 30 s against 40 s prints 0.750.
            std::printf("  round %d: %.2f s, before %.2f s (%.3f)\n", runda + 1, czas[0], czas[1], czas[0] / czas[1]);
            std::fflush(stdout);
            nowe.push_back(czas[0]);
            stare.push_back(czas[1]);
            ilorazy.push_back(czas[0] / czas[1]);
        }
        pomiar.nowy = bench::rozrzut(nowe);
        pomiar.stary = bench::rozrzut(stare);
        pomiar.iloraz = bench::rozrzut(ilorazy);
        pomiary.push_back(pomiar);
        // Removes the installation together with the filled database, so disk space is needed for
        // one size at a time.
        QDir(miejsce).removeRecursively();
    }
    std::printf("\nmedians of %d paired rounds (lowest–highest)\n", rundy);
    std::printf("%10s  %-26s  %-26s  %-24s  %s\n", "lines", "upgrade s", "before s", "ratio", "database");
    for (const Pomiar &p : pomiary)
        std::printf("%10d  %-26s  %-26s  %-24s  %s\n", p.iLinie, bench::tekst(p.nowy, "%.2f").c_str(),
                    bench::tekst(p.stary, "%.2f").c_str(), bench::tekst(p.iloraz).c_str(), bench::opisZapisu(p.iZapis));
    return 0;
}
