// The demo installation as scripts/demo.sh makes it (the fixture of testing/demo.h): Administrator
// makes the installation and the next year's database, scripts/demo-dane.sh fills the year's
// database, the first login brings it up to the program's version over the filled tables, and
// then the stock posting run and an invoice's posting find every account they name.

#include "program.h"

#include "stockroom/dekretacja.h"
#include "vatbook/dekretacja.h"
#include "vatbook/tdm.h"

#include "testing/dbfixture.h"
#include "testing/demo.h"
#include "testing/tools.h"

#include <corelib/cdane.h>


#include <gtest/gtest.h>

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
    program::Program p(program::ZDemo{false});
    const QString przed = p.wersjaFirmy();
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

    // The first login by keys: the database administrator's password, the backup, the upgrade.
    p.uruchom();
    auto haslo = program::podajHasloSysdba();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(haslo.fired());
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_NE(p.wersjaFirmy(), przed);
    const QString baza = p.inst.companyDb;
    const auto wartosc = [&](const QString &sql, const QVariantList &par = {}) { return testenv::runStatement(baza, sql, par); };

    // A receipt and an issue of the demo warehouse in May, posted by the run with the code the
    // stock parameters name: materials against the purchase settlement, usage against materials.
    const int mag = wartosc(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '01'")).toInt();
    const int toner = wartosc(QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE NAZWA = 'Toner do drukarki'")).toInt();
    const int jm = wartosc(QStringLiteral("SELECT ID_MIARY FROM KL_INDEKSY WHERE ID = ?"), {toner}).toInt();
    const int kosztowe = wartosc(QStringLiteral("SELECT ID_KONTA_JV FROM XQ_KONTA_JV WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = 7"), {mag}).toInt();
    ASSERT_GT(mag, 0);
    ASSERT_GT(toner, 0);
    ASSERT_GT(kosztowe, 0) << "an issue's cost account";
    const QDateTime maj(QDate(demo::kRok, 5, 6), QTime(0, 0));
    for (const auto &[kod, znak, ilosc, wart, konto] :
         {std::tuple{1, 1, "4", "200.00", 0}, std::tuple{7, -1, "1", "50.00", kosztowe}}) {
        const int dok = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        wartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                               "ZNAK, KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (?, 5, ?, 0, ?, 1, ?, 0, 0, 0, ?)"),
                {dok, mag, kod, znak, maj});
        wartosc(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, "
                               "ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, 50.00, ?, ?, ?)"),
                {dok, toner, jm, QString::fromLatin1(ilosc), QString::fromLatin1(wart), maj, konto > 0 ? QVariant(konto) : QVariant()});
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
    EXPECT_EQ(w.iZadekretowane, 2);
    EXPECT_EQ(dekrety(baza, w.iIdDokumentuJV), (QStringList{QStringLiteral("- 300 200.00"), QStringLiteral("- 310 50.00"),
                                                            QStringLiteral("310 - 200.00"), QStringLiteral("401 - 50.00")}));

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

} // namespace
