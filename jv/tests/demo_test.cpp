// The demo installation as scripts/demo.sh makes it (the fixture of testing/demo.h): Administrator
// makes the installation and the next year's database, scripts/demo-dane.sh fills the year's
// database, the first login brings it up to the program's version over the filled tables, and
// then the stock posting run and an invoice's posting find every account they name.

#include "program.h"

#include "ledger/admin/tfrmkelmadmin.h"
#include "statements/procedurki.h"
#include "statements/tdmz.h"
#include "stockroom/dekretacja.h"
#include "stockroom/tfrmtabdekrety.h"
#include "transfers/tdmp.h"
#include "transfers/wystawianie.h"
#include "vatbook/dekretacja.h"
#include "vatbook/tdm.h"

#include "testing/dbfixture.h"
#include "testing/demo.h"
#include "testing/tools.h"

#include <corelib/cdane.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <sys/decimal.h>

#include <QListWidget>
#include <QTabWidget>


#include <gtest/gtest.h>

#include <QMap>

#include <iterator>
#include <ostream>
#include <tuple>
#include <utility>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The postings of a ledger document as "debit credit amount", account symbols, "-" for none.
QStringList dekrety(const QString &baza, int dok)
{
    QStringList w;
    testenv::runStatement(baza,
                          QStringLiteral("SELECT COALESCE(w.NAZWA_WYSWIETLANA, '-'), COALESCE(m.NAZWA_WYSWIETLANA, '-'), "
                                         "CAST(d.KWOTA AS NUMERIC(15,2)) FROM JV_DEKRETY d "
                                         "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN AND d.ID_KONTO_WN > 0 "
                                         "LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA AND d.ID_KONTO_MA > 0 "
                                         "WHERE d.ID_DOKUMENTU = ? ORDER BY 1, 2, 3"),
                          {dok}, &w);
    return w;
}

TEST(Demo, TheDemoDataFillANewInstallationAndThePostingsFindTheirAccounts)
{
    if (testenv::requireProgram({QStringLiteral("isql-fb"), QStringLiteral("isql")}, QStringLiteral("firebird3.0-utils")).isEmpty())
        return;
    program::Program p(program::zDemo);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_FIRMA WHERE ID = 0")).toString(),
              QStringLiteral("Gminny Zakład Usług Komunalnych w Przykładowie"));
    // Names are stored as written, not padded to the longest of their list with blanks.
    for (const auto &[tabela, pole] : {std::pair{"JV_PLANKONT", "NAZWA"}, std::pair{"JV_PLANKONT", "NUMER"},
                                       std::pair{"JV_PLANKONT", "NAZWA_WYSWIETLANA"}, std::pair{"KL_INDEKSY", "NAZWA"},
                                       std::pair{"KL_INDEKSY", "INDEKS"}, std::pair{"KL_KONTAKT", "SKROT"}}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CHAR_LENGTH(%2) <> CHAR_LENGTH(TRIM(%2))")
                                .arg(QLatin1String(tabela), QLatin1String(pole));
        EXPECT_EQ(p.firmaWartosc(sql).toInt(), 0) << tabela << "." << pole << " with trailing blanks";
    }
    EXPECT_GT(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA = 'Kasa'")).toInt(), 0);
    // The printouts' letterhead stamp names the company.
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT FIRST 1 WARTOSC FROM AD_PIECZATKA WHERE ID_FIRMA = 0 ORDER BY ID")).toString(),
              QStringLiteral("Gminny Zakład Usług Komunalnych"));

    // The databases stand at the program's version: the first login by keys asks for no database
    // administrator's password and upgrades nothing.
    const QString wersja = p.wersjaFirmy();
    EXPECT_EQ(testenv::runStatement(p.inst.nextYearDb, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString().trimmed(),
              wersja);
    p.uruchom();
    auto haslo = program::podajHasloSysdba();
    demo::zaloguj(p, demo::dataPracy(), true);
    EXPECT_FALSE(haslo.fired());
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.wersjaFirmy(), wersja);
    const QString baza = p.inst.companyDb;
    const auto wartosc = [&](const QString &sql, const QVariantList &par = {}) { return testenv::runStatement(baza, sql, par); };

    // A document of every kind the stock posts in May, each line on the cost account the warehouse
    // offers for its kind, posted by the run with the code the stock parameters name; the ledger's
    // materials account then holds the stock's value.
    const int mag = wartosc(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '01'")).toInt();
    const int toner = wartosc(QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE NAZWA = 'Toner do drukarki'")).toInt();
    const int jm = wartosc(QStringLiteral("SELECT ID_MIARY FROM KL_INDEKSY WHERE ID = ?"), {toner}).toInt();
    ASSERT_GT(mag, 0);
    ASSERT_GT(toner, 0);
    struct Rodzaj {
        const char *kod;
        qint64 grosze;
        const char *wn, *ma;
    };
    const Rodzaj rodzaje[] = {{"PZ", 20000, "310", "300"}, {"PW", 3000, "310", "490"}, {"RW", 5000, "401", "310"},
                              {"WZ", 2000, "761", "310"},  {"LN", 1000, "401", "310"}, {"P+", 500, "310", "401"},
                              {"P-", 700, "401", "310"},   {"ZW", 300, "310", "401"},  {"RZa", 1, "310", "401"}};
    const QDateTime maj(QDate(demo::kRok, 5, 6), QTime(0, 0));
    QMap<QString, std::pair<qint64, qint64>> strony; // account: debit, credit
    qint64 stan = 0;
    for (const Rodzaj &r : rodzaje) {
        const QString kod = QString::fromLatin1(r.kod);
        const int idKodu = wartosc(QStringLiteral("SELECT ID FROM XQ_KODY_DOK WHERE KOD = ?"), {kod}).toInt();
        const int znak = wartosc(QStringLiteral("SELECT ZNAK FROM XQ_KODY_DOK WHERE ID = ?"), {idKodu}).toInt();
        const int kosztowe =
            wartosc(QStringLiteral("SELECT ID_KONTA_JV FROM XQ_KONTA_JV WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = ?"), {mag, idKodu}).toInt();
        ASSERT_GT(kosztowe, 0) << r.kod << ": the line's cost account";
        const int dok = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        wartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                               "ZNAK, KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (?, 5, ?, 0, ?, 1, ?, 0, 0, 0, ?)"),
                {dok, mag, idKodu, znak, maj});
        const QString kwota = sys::Decimal(r.grosze, 2).toString();
        wartosc(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, "
                               "ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 1, ?, ?, ?, ?)"),
                {dok, toner, jm, kwota, kwota, maj, kosztowe});
        strony[QString::fromLatin1(r.wn)].first += r.grosze;
        strony[QString::fromLatin1(r.ma)].second += r.grosze;
        stan += znak * r.grosze;
    }
    magazyn::ParametryDekretacji par;
    par.iOkres = 5;
    par.iKodDokumentuJV = wartosc(QStringLiteral("SELECT ID_KODU_DOK_XQ FROM XQ_PARAMETRY WHERE ID = 1")).toInt();
    par.tData = QDateTime(QDate(demo::kRok, 5, 31), QTime(0, 0));
    par.sUzytkownik = QStringLiteral("ADMIN");
    ASSERT_GT(par.iKodDokumentuJV, 0);
    const magazyn::WynikMagazynu w = magazyn::dekretujMagazyn(
        dmMain->dbGlowna, magazyn::wczytajReguly(dmMain->dbGlowna, dmMain->tsnGlowna), mag, QStringLiteral("01"), par);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(w.iZadekretowane, int(std::size(rodzaje)));
    QStringList oczekiwane;
    for (auto it = strony.cbegin(); it != strony.cend(); ++it) {
        if (it->first)
            oczekiwane << it.key() + QStringLiteral(" - ") + sys::Decimal(it->first, 2).toString();
        if (it->second)
            oczekiwane << QStringLiteral("- ") + it.key() + QLatin1Char(' ') + sys::Decimal(it->second, 2).toString();
    }
    oczekiwane.sort();
    EXPECT_EQ(dekrety(baza, w.iIdDokumentuJV), oczekiwane);
    EXPECT_EQ(strony.value(QStringLiteral("310")).first - strony.value(QStringLiteral("310")).second, stan) << "310 against the stock";

    // A purchase invoice of the demo supplier in R1, lines as R1's description lines give them,
    // on the supplier's settlement account as the invoice editor names it.
    ASSERT_TRUE(DM);
    DM->vWczytajParametry();
    DM->iCzyRejestrKasowy = 0;
    const int r1 = wartosc(QStringLiteral("SELECT ID FROM RE_REJESTRY WHERE PODRODZAJ = 'R1'")).toInt();
    const int dostawca = wartosc(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = '00001'")).toInt();
    const QString konto = wartosc(QStringLiteral("SELECT KONTO_BRUTTO FROM RE_REJESTRY WHERE ID = ?"), {r1}).toString().trimmed() +
                          QStringLiteral("-00001");
    const int fz = wartosc(QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_ID, 1) FROM RDB$DATABASE")).toInt();
    wartosc(QStringLiteral("INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, DATA_WYSTAWIENIA, "
                           "DATA_WPLYNIECIA, TERMIN_ZAPLATY, SPOSOB_ZAPLATY, KONTO_GOT, TRESC, AUTO_DEKRETACJA, NETTO, VAT, BRUTTO, "
                           "DODAL, DATA_DODANIA) VALUES (?, 5, 5, ?, 'FV/5/1', ?, ?, ?, ?, 'P', ?, 'Usługi', 0, 0, 0, 0, 'TEST', "
                           "CURRENT_TIMESTAMP)"),
            {fz, r1, dostawca, maj, maj, maj.addDays(14), konto});
    wartosc(QStringLiteral("INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ID_CECHA1, ODLICZANIE, NETTO, VAT, BRUTTO) "
                           "SELECT GEN_ID(GEN_RE_FZ_ID, 1), ?, o.ID_GRUPA, o.ID_STAWKA_VAT, o.ID_CECHA1, o.ODLICZANIE, "
                           "IIF(s.STAWKA > 0, 1000.00, 250.00), IIF(s.STAWKA > 0, 220.00, 0), IIF(s.STAWKA > 0, 1220.00, 250.00) "
                           "FROM RE_REJ_OPISY o JOIN RE_STAWKI_VAT s ON s.ID = o.ID_STAWKA_VAT "
                           "WHERE o.ID_REJESTRU = ? AND s.SYMBOL IN ('22 %', 'ZW')"),
            {fz, r1});
    const int dok = CDekretacja().iDekretuj(false, fz);
    ASSERT_GT(dok, 0) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(dekrety(baza, dok), (QStringList{QStringLiteral("- ") + konto + QStringLiteral(" 1470.00"),
                                               QStringLiteral("221-1 - 220.00"), QStringLiteral("402 - 250.00"),
                                               QStringLiteral("402 - 1000.00")}));
    p.zamknij();
}

// The demo after its first login, as the road tests take it: the user logs in by keys with no
// upgrade due, and the session opens the next year's database Administrator made and registered.
TEST(Demo, TheDemoOpensByKeysForItsUserWithTheNextYearsDatabase)
{
    program::Program p(program::zDemo);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BAZY")).toInt(), 2);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT ROK FROM AD_BAZY WHERE SCIEZKA = ?"), {p.inst.nextYearDb}).toInt(), demo::kRok + 1);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT SCIEZKA_NAST FROM AD_BAZY WHERE SCIEZKA = ?"), {p.inst.companyDb}).toString(),
              p.inst.nextYearDb);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT SCIEZKA_POP FROM AD_BAZY WHERE SCIEZKA = ?"), {p.inst.nextYearDb}).toString(),
              p.inst.companyDb);
    // The next year's database has its own year's periods, made as the wizard makes them.
    EXPECT_EQ(testenv::runStatement(p.inst.nextYearDb, QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ROK = ?"),
                                    {demo::kRok + 1})
                  .toInt(),
              13);
    p.uruchom();
    demo::zaloguj(p);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(dmMain->PobierzUzytkownik(), demo::uzytkownik());
    EXPECT_TRUE(dmMain->dbNast->connected());
    EXPECT_EQ(dmMain->dbNast->databaseName(), p.inst.nextYearDb);
    p.zamknij();
}

// What a budgetary unit's roads find in the demo: the receivable and payable settlement accounts
// of the counterparties, the accounts the budget classification binds (each cost position of
// its own account's paragraph) under the accounts the budget reports take, the funds, the
// result and the off-balance plan and commitments, an interest rate for the year, the company's
// bank with a valid account number and its account in the chart that the transfers post to, and
// the transfer parameters; a new item's material account on the demo's items; the balance
// sheet's set of algorithms and its template.
TEST(Demo, TheDemoIsABudgetaryUnitWithWhatItsRoadsFind)
{
    program::Program p(program::zDemo);
    const auto w = [&p](const QString &sql, const QVariantList &par = {}) { return p.firmaWartosc(sql, par); };
    // The counterparties' accounts: receivable on 201, payable on 202, each bound to its counterparty.
    for (const auto &[konto, nz] :
         {std::pair{"201-00003", 1}, std::pair{"202-00001", 2}, std::pair{"202-00002", 2}, std::pair{"202-00003", 2}}) {
        EXPECT_EQ(w(QStringLiteral("SELECT NALEZ_ZOB FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {QString::fromLatin1(konto)}).toInt(), nz)
            << konto;
        EXPECT_EQ(w(QStringLiteral("SELECT k.KOD_JV FROM JV_PLANKONT p JOIN KL_KONTAKT k ON k.ID = p.SLOWNIK_ID "
                                   "WHERE p.SLOWNIK_NALEZY = 2 AND p.NAZWA_WYSWIETLANA = ?"),
                    {QString::fromLatin1(konto)})
                      .toString(),
                  QString::fromLatin1(konto).mid(4))
            << konto;
    }
    EXPECT_EQ(w(QStringLiteral("SELECT p.NAZWA_WYSWIETLANA || ' ' || z.NAZWA_WYSWIETLANA FROM JV_PARAMETRY r "
                               "JOIN JV_PLANKONT p ON p.ID = r.ID_KONTO_NAL JOIN JV_PLANKONT z ON z.ID = r.ID_KONTO_ZOB WHERE r.ID = 0"))
                  .toString(),
              QStringLiteral("201 202"));
    // The classification: every bound account's cost position is one of its paragraph's, and each
    // account the budget reports take from has bound analytic accounts to offer.
    EXPECT_EQ(w(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT p JOIN JV_PARAGRAFY_KOSZT k ON k.ID = p.PARAGRAF_KOSZT_ID "
                               "WHERE k.PARAGRAF_ID IS DISTINCT FROM p.PARAGRAF_ID"))
                  .toInt(),
              0);
    for (const char *synt : {"130", "401", "402", "404", "720", "980", "990", "998"})
        EXPECT_GT(w(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT a JOIN JV_PLANKONT b ON b.ID_NAD = a.ID "
                                   "WHERE a.NUMER = ? AND a.SYNTETYCZNE = 1 AND (b.DZIAL_ID IS NOT NULL OR b.PARAGRAF_ID IS NOT NULL)"),
                    {QString::fromLatin1(synt)})
                      .toInt(),
                  0)
            << synt;
    EXPECT_EQ(w(QStringLiteral("SELECT POKAZ_PARAGRAF FROM JV_PARAMETRY WHERE ID = 0")).toInt(), 1);
    // The year close's accounts: the fund and the result on the balance, the plan and the
    // commitments off it.
    for (const auto &[konto, bilansowe] : {std::pair{"800", 1}, std::pair{"860", 1}, std::pair{"980", 0}, std::pair{"990", 0}, std::pair{"998", 0},
                                            std::pair{"999", 0}})
        EXPECT_EQ(w(QStringLiteral("SELECT BILANSOWE FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND NUMER = ?"), {QString::fromLatin1(konto)}).toInt(),
                  bilansowe)
            << konto;
    // Interest: one rate of 12,25 % over the whole year.
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(CAST(STAWKA AS NUMERIC(15,2)), ' ') FROM JV_ODSETKI WHERE DATA_OD <= ? AND DATA_DO >= ?"),
                {QDateTime(QDate(demo::kRok, 12, 31), QTime()), QDateTime(QDate(demo::kRok, 1, 1), QTime())})
                  .toString(),
              QStringLiteral("12.25"));
    // The bank: a Polish account number whose check digits hold (ISO 7064 over PL).
    const QString nrb = w(QStringLiteral("SELECT KONTO FROM KL_BANKI")).toString();
    ASSERT_EQ(nrb.size(), 26) << qPrintable(nrb);
    int reszta = 0;
    for (const QChar c : nrb.mid(2) + QStringLiteral("2521") + nrb.left(2))
        reszta = (reszta * 10 + c.digitValue()) % 97;
    EXPECT_EQ(reszta, 1) << qPrintable(nrb);
    // The items carry the material account a new item gets under the demo's stock parameters.
    EXPECT_EQ(w(QStringLiteral("SELECT COALESCE(CZY_KM, 0) FROM XQ_PARAMETRY WHERE ID = 1")).toInt(), 0);
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(DISTINCT ID_KM) FROM KL_INDEKSY WHERE ID > 0")).toString(), QStringLiteral("0"));
    // Every kind the warehouse's documents come in but the opening balance has a cost account,
    // and every kind but the opening balance and the transfer in (posted with its transfer out)
    // a posting rule.
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(k.KOD, ' ') FROM XQ_KODY_DOK k WHERE k.ID >= 0 AND k.KOD <> 'BO' AND NOT EXISTS "
                               "(SELECT 1 FROM XQ_KONTA_JV j JOIN KL_MAGAZYNY m ON m.ID = j.ID_MAGAZYNU "
                               "WHERE m.NR_MAGAZYNU = '01' AND j.ID_KODU_DOK = k.ID)"))
                  .toString(),
              QString());
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(k.KOD, ' ') FROM XQ_KODY_DOK k WHERE k.ID >= 0 AND k.KOD NOT IN ('BO', 'M+') AND NOT EXISTS "
                               "(SELECT 1 FROM XQ_TAB_DEKRETY t WHERE t.ID_KODU_DOK = k.ID)"))
                  .toString(),
              QString());

    // The balance sheet's set: each formula well formed, each component an account of the chart
    // on a side the computation knows or a line computed before it, and the template's rows
    // taking the set's algorithms, the opening column from the opening balance.
    const QString zestaw = QStringLiteral("(SELECT ID FROM ZE_ALGORYTMY_TYPY WHERE NAZWA = 'BILANS JEDNOSTKI BUDŻETOWEJ')");
    const QStringList wzory = w(QStringLiteral("SELECT LIST(WZOR, '|') FROM ZE_ALGORYTM WHERE ID_TYP = ") + zestaw).toString().split('|');
    EXPECT_EQ(wzory.size(), 64);
    for (const QString &wzor : wzory)
        EXPECT_EQ(zestawienia::iSprawdzWzor(wzor), 1) << qPrintable(wzor);
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(a.SYMBOL || ':' || s.SKLADNIK, ' ') FROM ZE_ALGORYTM_SKLAD s JOIN ZE_ALGORYTM a ON a.ID = s.ID_ALGORYTMU "
                               "WHERE a.ID_TYP = ") + zestaw +
                QStringLiteral(" AND NOT (s.NAZWA_WYSWIETLANA IS NOT NULL AND s.ALGORYTM_SKLADOWY IS NULL AND s.STRONA IN ('KW', 'KM', 'BW', 'BM') "
                               "AND EXISTS (SELECT 1 FROM JV_PLANKONT k WHERE k.NAZWA_WYSWIETLANA STARTING WITH s.NAZWA_WYSWIETLANA) "
                               "OR s.NAZWA_WYSWIETLANA IS NULL AND EXISTS (SELECT 1 FROM ZE_ALGORYTM b WHERE b.ID_TYP = a.ID_TYP "
                               "AND b.SYMBOL = s.ALGORYTM_SKLADOWY AND b.SYMBOL < a.SYMBOL))"))
                  .toString()
                  .toStdString(),
              std::string());
    EXPECT_EQ(w(QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE r JOIN ZE_SZABLONY z ON z.ID = r.ID_SZABLONU "
                               "JOIN ZE_ALGORYTM b ON b.ID = r.ID_ALG1 JOIN ZE_ALGORYTM e ON e.ID = r.ID_ALG2 "
                               "WHERE z.NAZWA_SZABLONU = 'Bilans jednostki budżetowej' AND z.LICZBA_KOLUMN = 2 AND z.ID_TYPU = ") +
                zestaw + QStringLiteral(" AND b.ID_TYP = z.ID_TYPU AND e.ID_TYP = z.ID_TYPU AND CAST(SUBSTRING(b.SYMBOL FROM 2) AS INTEGER) = "
                                        "CAST(SUBSTRING(e.SYMBOL FROM 2) AS INTEGER) + 500"))
                  .toInt(),
              32);

    // The transfers' own look-ups after a login: the company bank's account in the chart and the
    // ledger code of the transfers' documents.
    p.uruchom();
    demo::zaloguj(p);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany() && DMP) << qPrintable(p.boxes.texts().join('|'));
    DMP->vWczytajParametry();
    const int bank = w(QStringLiteral("SELECT ID FROM KL_BANKI")).toInt();
    EXPECT_EQ(wystawianie::sPobierzKontoFirmy(bank), QStringLiteral("130-01"));
    EXPECT_EQ(wystawianie::sPrzeszkodaKsiegowania(bank), QString());
    EXPECT_EQ(DMP->iKsiegowacPrzelewy, 1);
    EXPECT_EQ(w(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {DMP->iIdKoduDokPrzelewu}).toString(), QStringLiteral("PB"));
    p.zamknij();
}

// The balance sheet of the demo's set for a period, as its template's printout computes it: the
// algorithms' values by their numbers (A019 is 19).
QMap<int, sys::Decimal> bilans(program::Program &p, int okres)
{
    const int zestaw = p.firmaWartosc(QStringLiteral("SELECT ID FROM ZE_ALGORYTMY_TYPY WHERE NAZWA = 'BILANS JEDNOSTKI BUDŻETOWEJ'")).toInt();
    dmMain->tsnGlowna->commitRetaining();
    fb::Query *q = DMZ->queAlgorytm;
    q->close();
    q->sql()[1] = QStringLiteral(" where ID_TYP =%1").arg(zestaw);
    q->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
    q->open();
    if (zestawienia::iWyliczAlgorytmy(1, okres, 2) != 1 || !DMZ->bledyObliczen.isEmpty())
        ADD_FAILURE() << DMZ->bledyObliczen.join(QLatin1Char('|')).toStdString();
    return DMZ->WartosciAlgorytmow;
}

// Both sides of the balance sheet meet, in its opening column and at the period's end.
void bilansujeSie(program::Program &p, int okres, const char *kiedy)
{
    const QMap<int, sys::Decimal> b = bilans(p, okres);
    EXPECT_EQ(b.value(19).toString().toStdString(), b.value(32).toString().toStdString()) << kiedy << ": assets and liabilities at the period's end";
    EXPECT_EQ(b.value(519).toString().toStdString(), b.value(532).toString().toStdString()) << kiedy << ": assets and liabilities of the opening balance";
}

// The demo opens its year balanced: its opening balance and the year's plan booked, and its
// balance sheet meeting on both sides whatever balance any of its balance-sheet accounts holds,
// debit or credit, as every account stands on a line of each side.
TEST(Demo, TheDemosBalanceSheetBalancesWhateverSideItsAccountsStandOn)
{
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany() && DMZ) << qPrintable(p.boxes.texts().join('|'));
    const auto w = [&p](const QString &sql, const QVariantList &par = {}) { return p.firmaWartosc(sql, par); };

    // The opening balance and the plan are booked documents; the materials open at the value of
    // the second warehouse's opening stock.
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(NUMER_DOK || ':' || ID_OKRESU || ':' || ZAKSIEGOWANY || ':' || KOMPLETNY, ' ') FROM "
                               "(SELECT NUMER_DOK, ID_OKRESU, ZAKSIEGOWANY, KOMPLETNY FROM JV_DOKUMENTY ORDER BY ID)"))
                  .toString(),
              QStringLiteral("BO/00001:0:1:1 PK/00001:1:1:1"));
    EXPECT_EQ(w(QStringLiteral("SELECT CAST(SUM(d.KWOTA) AS NUMERIC(15,2)) FROM JV_DEKRETY d JOIN JV_PLANKONT k ON k.ID = d.ID_KONTO_WN "
                               "WHERE d.ID_OKRESU = 0 AND k.NAZWA_WYSWIETLANA = '310'"))
                  .toString(),
              w(QStringLiteral("SELECT CAST(SUM(p.WARTOSC) AS NUMERIC(15,2)) FROM XQ_DOK_POZ p JOIN XQ_DOKUMENTY d ON d.ID = p.ID_DOKUMENTU "
                               "WHERE d.ID_KODU_DOK = 0"))
                  .toString());
    EXPECT_EQ(w(QStringLiteral("SELECT LIST(m.NR_MAGAZYNU, ' ') FROM XQ_DOKUMENTY d JOIN KL_MAGAZYNY m ON m.ID = d.ID_MAGAZYNU "
                               "WHERE d.ID_KODU_DOK = 0 AND d.ID_OKRESU = 1"))
                  .toString(),
              QStringLiteral("02"));
    {
        SCOPED_TRACE("as the demo stands");
        bilansujeSie(p, 1, "the demo");
        EXPECT_NE(bilans(p, 1).value(519).toString(), sys::Decimal(0, 4).toString()) << "the opening balance is on the balance sheet";
    }

    // Every balance-sheet account that takes postings: first each with a debit balance, then each
    // with a credit balance, the fund taking the other side.
    QStringList konta;
    testenv::runStatement(p.inst.companyDb,
                          QStringLiteral("SELECT k.NAZWA_WYSWIETLANA FROM JV_PLANKONT k WHERE k.ID > 0 AND k.BILANSOWE = 1 "
                                         "AND k.NAZWA_WYSWIETLANA <> '800' AND NOT EXISTS (SELECT 1 FROM JV_PLANKONT c WHERE c.ID_NAD = k.ID) "
                                         "ORDER BY k.NAZWA_WYSWIETLANA"),
                          {}, &konta);
    ASSERT_GT(konta.size(), 40);
    ASSERT_TRUE(konta.contains(QStringLiteral("223")));
    const auto saldo = [&](const QString &konto) {
        return sys::Decimal::parse(w(QStringLiteral("SELECT CAST(CAST(COALESCE(SUM(IIF(w.ID IS NOT NULL, d.KWOTA, 0) - IIF(m.ID IS NOT NULL, "
                                                    "d.KWOTA, 0)), 0) AS NUMERIC(15,2)) AS VARCHAR(24)) FROM JV_DEKRETY d "
                                                    "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN AND w.NAZWA_WYSWIETLANA = ? "
                                                    "LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA AND m.NAZWA_WYSWIETLANA = ?"),
                                     {konto, konto})
                                       .toString())
            .value_or(sys::Decimal());
    };
    for (const bool wn : {true, false}) {
        SCOPED_TRACE(wn ? "debit balances" : "credit balances");
        const int dok = w(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        w(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
                         "DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, 1, 5, 'T', ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
          {dok, dok, QString::number(dok), dok, QDateTime(QDate(demo::kRok, 1, 20), QTime()), QDateTime(QDate(demo::kRok, 1, 20), QTime())});
        int lp = 0;
        for (const QString &konto : konta) {
            // A balance of 100,00 and more on the side, different for each account, over what the
            // account held on the other side.
            const sys::Decimal przed = saldo(konto);
            sys::Decimal kwota(10000 + 700 * lp, 2);
            if (wn ? przed < sys::Decimal() : przed > sys::Decimal())
                kwota += wn ? -przed : przed;
            ++lp;
            w(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, "
                             "KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 1, ?, 'Test', w.ID, "
                             "w.NAZWA_WYSWIETLANA, m.ID, m.NAZWA_WYSWIETLANA, CAST(? AS NUMERIC(15,2)), CURRENT_TIMESTAMP, 'TEST', "
                             "CURRENT_TIMESTAMP FROM JV_PLANKONT w, JV_PLANKONT m WHERE w.NAZWA_WYSWIETLANA = ? AND m.NAZWA_WYSWIETLANA = ?"),
              {dok, lp, kwota.toString(), wn ? konto : QStringLiteral("800"), wn ? QStringLiteral("800") : konto});
        }
        for (const QString &konto : konta)
            ASSERT_EQ(saldo(konto) > sys::Decimal(), wn) << qPrintable(konto);
        bilansujeSie(p, 1, wn ? "debit balances" : "credit balances");
    }
    p.zamknij();
}

// The chart's check against the budget classification, run by its tab on every synthetic account
// whose analytic accounts carry the classification, reads each account's links back from its
// symbol: none is cleared, none changed, no account renumbered.
TEST(Demo, TheChartsCheckAgainstTheClassificationKeepsEveryLinkOfTheDemo)
{
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    const QString konta = QStringLiteral(
        "SELECT a.NAZWA_WYSWIETLANA, a.NUMER, COALESCE(d.KOD_JV, '-'), COALESCE(g.KOD_JV, '-'), COALESCE(c.KOD_JV, '-'), "
        "COALESCE(n.KOD_JV, '-') FROM JV_PLANKONT a JOIN JV_PLANKONT s ON s.ID = a.ID_NAD AND s.SYNTETYCZNE = 1 AND s.ID > 0 "
        "LEFT JOIN JV_DZIAL d ON d.ID = a.DZIAL_ID LEFT JOIN JV_PARAGRAFY g ON g.ID = a.PARAGRAF_ID "
        "LEFT JOIN JV_PARAGRAFY_KOSZT c ON c.ID = a.PARAGRAF_KOSZT_ID LEFT JOIN JV_PARAGRAFY_ANAL n ON n.ID = a.PARAGRAF_ANAL_ID "
        "WHERE EXISTS (SELECT 1 FROM JV_PLANKONT b WHERE b.ID_NAD = s.ID AND (b.DZIAL_ID IS NOT NULL OR b.PARAGRAF_ID IS NOT NULL)) "
        "ORDER BY a.NAZWA_WYSWIETLANA");
    QStringList przed, syntetyczne;
    testenv::runStatement(p.inst.companyDb, konta, {}, &przed);
    testenv::runStatement(p.inst.companyDb,
                          QStringLiteral("SELECT s.NUMER FROM JV_PLANKONT s WHERE s.SYNTETYCZNE = 1 AND s.ID > 0 AND EXISTS (SELECT 1 "
                                         "FROM JV_PLANKONT b WHERE b.ID_NAD = s.ID AND (b.DZIAL_ID IS NOT NULL OR b.PARAGRAF_ID IS NOT NULL)) "
                                         "ORDER BY s.NUMER"),
                          {}, &syntetyczne);
    ASSERT_EQ(syntetyczne.join(QLatin1Char(' ')), QStringLiteral("130 401 402 404 720 980 990 998"));
    ASSERT_TRUE(przed.contains(QStringLiteral("401-02-90017-4210-02 02 90017 4210 02 -"))) << qPrintable(przed.join('\n'));
    const auto slownikow = [&p] {
        return p.firmaWartosc(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_DZIAL) + (SELECT COUNT(*) FROM JV_PARAGRAFY) + "
                                             "(SELECT COUNT(*) FROM JV_PARAGRAFY_KOSZT) + (SELECT COUNT(*) FROM JV_PARAGRAFY_ANAL) "
                                             "FROM RDB$DATABASE"))
            .toInt();
    };
    const int slowniki = slownikow();

    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsPKParagraf);
    for (const QString &numer : syntetyczne) {
        const QList<QListWidgetItem *> pozycje = o.chlPKParagraf->findItems(numer, Qt::MatchExactly);
        ASSERT_EQ(pozycje.size(), 1) << qPrintable(numer);
        pozycje[0]->setCheckState(Qt::Checked);
    }
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No); // run it, no backup
    o.actPKParagraf->trigger();
    EXPECT_EQ(p.boxes.texts().join(QLatin1Char('|')).toStdString(),
              "Chcesz wykonać kontrolę spójności planu kont z paragrafami?|Czy przed kontrolą wykonać kopię bazy danych?|"
              "Koniec kontroli paragrafów planu kont.");

    QStringList po;
    testenv::runStatement(p.inst.companyDb, konta, {}, &po);
    EXPECT_EQ(po.join(QLatin1Char('\n')).toStdString(), przed.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(slownikow(), slowniki) << "no classification entry added";
    p.zamknij();
}

// Each posting rule the demo seeds opens in the rule editor and saves as it stands, unchanged.
TEST(Demo, EachSeededStockPostingRuleSavesInItsEditor)
{
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    const QString regula = QStringLiteral("SELECT ID_KODU_DOK || ' ' || ID_MAGAZYNU || ' ' || ID_KM || ' ' || COALESCE(KTO_BADANE, '-') || ' ' || "
                                          "ZNAK || ' ' || KTO_WN || ' ' || KTO_MA FROM XQ_TAB_DEKRETY WHERE ID = ?");
    QStringList id;
    testenv::runStatement(p.inst.companyDb, QStringLiteral("SELECT ID FROM XQ_TAB_DEKRETY WHERE ID > 0 ORDER BY ID"), {}, &id);
    ASSERT_EQ(id.size(), 10);
    for (const QString &r : id) {
        const QString przed = p.firmaWartosc(regula, {r.toInt()}).toString();
        SCOPED_TRACE(przed.toStdString());
        p.boxes.clear();
        TfrmTabDekretyDane e(nullptr, r.toInt());
        EXPECT_EQ(TfrmTabDekretyDane::sBledy(e.regula()), QString());
        EXPECT_TRUE(e.bZapisz()) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_TRUE(p.boxes.texts().isEmpty()) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_EQ(p.firmaWartosc(regula, {r.toInt()}).toString(), przed);
    }
    p.zamknij();
}

} // namespace
