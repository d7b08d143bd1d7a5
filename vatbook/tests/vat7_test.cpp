// The VAT-7 computation: boxes from the parameter rows over the period's VAT lines and ledger
// accounts, rounded to whole złoty after each row, with faulty parameters refused before the run;
// and the seeded parameters in the numbering of the current returns.

#include "faktury.h"

#include "vatbook/vat7.h"

#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Adds to the invoice fixture what a VAT-7 run needs: one purchase and one sales register,
// parameter rows and invoice lines in period 3. A test writes its parameters and lines in whatever
// order suits it and then calls licz, which commits them and computes.
struct Vat7 : Faktury {
    int rejZ = 0, rejS = 0;
    Vat7()
    {
        // The seeded parameters go first, so a box gets an amount just from the rows a test adds
        // itself.
        sql(QStringLiteral("DELETE FROM RE_VAT7_PAR"));
        rejZ = rejestr(1, QStringLiteral("Zakupy"));
        rejS = rejestr(4, QStringLiteral("Sprzedaż"));
    }
    // Writes a row that sums register lines: the account is 0 and the side NULL. A rate of 0 takes
    // every rate of the group, and the sign says whether the amount is added or subtracted.
    void parametr(int poz, int grupa, int stawka, const char *typ, const char *znak = "+")
    {
        sql(QStringLiteral("INSERT INTO RE_VAT7_PAR (ID, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, ID_KONTA, STRONA) "
                           "VALUES (GEN_ID(GEN_RE_VAT7_PAR_ID, 1), ?, ?, ?, ?, ?, 0, NULL)"),
            {grupa, stawka, QString::fromLatin1(typ), QString::fromLatin1(znak), poz});
    }
    // Writes a row that reads a ledger account: group and rate are 0, dashes stand where the
    // amount kind would be, and the account's ID and the side code say what is read.
    void parametrKonta(int poz, const QString &konto, const char *strona, const char *znak = "+")
    {
        sql(QStringLiteral("INSERT INTO RE_VAT7_PAR (ID, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, ID_KONTA, STRONA) "
                           "VALUES (GEN_ID(GEN_RE_VAT7_PAR_ID, 1), 0, 0, '------', ?, ?, ?, ?)"),
            {QString::fromLatin1(znak), poz, idKonta(konto), QString::fromLatin1(strona)});
    }
    // A sales (group 13) or purchase (group 1) line of period 3.
    void linia(bool sprzedaz, const char *netto, const char *vat, int stawka = 1, const char *odliczanie = "2")
    {
        const int f = faktura(sprzedaz, sprzedaz ? rejS : rejZ, QStringLiteral("F/%1").arg(++n), 3);
        // The base name is spelled out because this method hides Faktury::linia, and an
        // unqualified call would not find the base version.
        const int l = Faktury::linia(sprzedaz, f, QString::fromLatin1(netto), QString::fromLatin1(vat), stawka);
        // The deduction code exists for purchases alone here, so the odliczanie argument has no
        // effect on a sales line.
        if (!sprzedaz)
            sql(QStringLiteral("UPDATE RE_FZ SET ODLICZANIE = ? WHERE ID = ?"), {QString::fromLatin1(odliczanie), l});
    }
    // commitRetaining commits the rows written so far and keeps the transaction usable, so a test
    // can add more rows and compute again. The year selects the layout of the return, while the
    // period stays 3.
    vat::WynikVAT7 licz(int rok = 2010)
    {
        dmMain->tsnGlowna->commitRetaining();
        return vat::obliczVAT7(dmMain->dbGlowna, dmMain->tsnGlowna, 3, rok);
    }
    // One counter serves sales and purchases alike, so invoice numbers do not repeat within a
    // test.
    int n = 0;
};

// A box missing from the result reads "brak", which keeps it apart from a box computed as 0.
QString pole(const vat::WynikVAT7 &w, int nr)
{
    return w.pola.count(nr) ? w.pola.at(nr).toString() : QStringLiteral("brak");
}

} // namespace

TEST(DeklaracjaVAT7, BoxesFromRegisterLinesRoundedAfterEachRow)
{
    Vat7 v;
    v.parametr(29, 13, 1, "NETTO ");
    v.parametr(30, 13, 1, "VAT   ");
    v.parametr(31, 13, 0, "BRUTTO");        // every rate of the group
    v.parametr(32, 13, 0, "NETTO ");
    v.parametr(32, 13, 0, "NETTO ");        // the same box twice
    v.parametr(33, 13, 1, "VAT   ", "-");   // subtracts
    v.parametr(51, 1, 0, "NETTO ");
    v.parametr(52, 1, 0, "VAT   ");
    v.linia(true, "10.20", "2.24");
    v.linia(true, "0.20", "0.05", 5);       // another rate: only the every-rate rows take it
    // Four equal purchases that differ in their deduction code. Two of them count, hence 2 x
    // 100.00 in box 51 and 2 x 23.00 in box 52.
    for (const char *kod : {"1", "2", "3", "4"})
        v.linia(false, "100.00", "23.00", 1, kod);
    const vat::WynikVAT7 w = v.licz();
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    // Just the line of rate 1 counts here: 10.20 gives 10 and its tax of 2.24 gives 2.
    EXPECT_EQ(pole(w, 29), QStringLiteral("10"));
    EXPECT_EQ(pole(w, 30), QStringLiteral("2"));
    EXPECT_EQ(pole(w, 31), QStringLiteral("13")) << "12.44 + 0.25 of both rates";
    // After the first row the box holds 10.40 rounded to 10. The second makes it 20.40, rounded to
    // 20. Rounding once at the end would turn 20.80 into 21.
    EXPECT_EQ(pole(w, 32), QStringLiteral("20")) << "10.40 rounded, then 10.40 more: 20, not 21";
    EXPECT_EQ(pole(w, 33), QStringLiteral("-2"));
    EXPECT_EQ(pole(w, 51), QStringLiteral("200")) << "only the deducted lines (codes 2 and 3)";
    EXPECT_EQ(pole(w, 52), QStringLiteral("46"));
    EXPECT_EQ(pole(w, 20), QStringLiteral("0")) << "a box no row names";
    EXPECT_EQ(pole(w, 54), QStringLiteral("0"));
    EXPECT_EQ(pole(w, 55), QStringLiteral("brak")) << "left to the user";
    // The same rows are computed for another year. Box 51 held 200 above and is absent now,
    // although a parameter row still names it.
    const vat::WynikVAT7 w2009 = v.licz(2009);
    EXPECT_EQ(pole(w2009, 50), QStringLiteral("0"));
    EXPECT_EQ(pole(w2009, 51), QStringLiteral("brak")) << "the 2009 layout computes up to box 50";
}

TEST(DeklaracjaVAT7, AccountRowsTakeTheAccountAndItsAnalyticsOnly)
{
    Vat7 v;
    const int k201 = v.idKonta(QStringLiteral("201"));
    v.konto(QStringLiteral("201-01"), k201);
    // Account 2010 begins with the same digits as 201 but is not under it, so comparing prefixes
    // alone would wrongly take it in.
    v.konto(QStringLiteral("2010"));
    const int dok = v.dokument(3);
    // The amounts are chosen to expose a wrong account: 100.40 + 10.00 rounds to 110, while taking
    // in 2010 as well would give 1110.
    v.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401"), QStringLiteral("100.40"));
    v.dekret(dok, 2, QStringLiteral("201-01"), QStringLiteral("401"), QStringLiteral("10.00"));
    v.dekret(dok, 3, QStringLiteral("2010"), QStringLiteral("401"), QStringLiteral("1000.00"));
    v.parametrKonta(43, QStringLiteral("201"), "MW");
    v.parametrKonta(44, QStringLiteral("201"), "RW");
    // The credit of 401 is 100.40 + 10.00 + 1000.00 = 1110.40, and the minus sign turns it into
    // -1110.
    v.parametrKonta(48, QStringLiteral("401"), "MM", "-");
    const vat::WynikVAT7 w = v.licz();
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(pole(w, 43), QStringLiteral("110")) << "201 and 201-01, not 2010";
    EXPECT_EQ(pole(w, 44), QStringLiteral("110")) << "RW reads the month's debit like MW";
    EXPECT_EQ(pole(w, 48), QStringLiteral("-1110"));

    // An account belongs if it equals the symbol or continues it after a dash. A symbol ending in
    // a dash takes what follows it, "201-0" does not take 201-01, and an empty symbol takes
    // nothing.
    struct Przypadek {
        const char *symbol, *konto;
        bool nalezy;
    } przypadki[] = {{"201", "201", true},   {"201", "201-01", true}, {"201", "2010", false},
                     {"201-", "201-07", true}, {"201-0", "201-01", false}, {"", "201", false}};
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(vat::bKontoNalezy(QString::fromLatin1(p.symbol), QString::fromLatin1(p.konto)), p.nalezy)
            << p.symbol << " / " << p.konto;
}

// A faulty parameter must not give a return that looks computed.
TEST(DeklaracjaVAT7, AFaultyParameterIsRefusedBeforeTheRun)
{
    // A side code makes the case an account row, without one it is a register row. A null message
    // marks the case that must pass.
    struct Przypadek {
        const char *nazwa, *typ, *znak, *strona, *komunikat;
    } przypadki[] = {
        {"turnover code", "------", "+", "XX", "Bledna nazwa pola !!"},
        {"amount kind", "NET", "+", nullptr, nullptr},
        {"sign", "NETTO ", "*", nullptr, "znak „*”"},
        {"amount kind", "ILOSC ", "+", nullptr, "nieznany rodzaj kwoty „ILOSC ”"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // A new fixture for each case empties the parameters again, so one faulty row cannot
        // affect the next case.
        Vat7 v;
        // The row is written out because parametrKonta fixes the amount kind, which here comes
        // from the case. ID 500 is free since the fixture emptied the table.
        if (c.strona)
            v.sql(QStringLiteral("INSERT INTO RE_VAT7_PAR (ID, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, ID_KONTA, STRONA) "
                                 "VALUES (500, 0, 0, ?, ?, 40, ?, ?)"),
                  {QString::fromLatin1(c.typ), QString::fromLatin1(c.znak), v.idKonta(QStringLiteral("201")), QString::fromLatin1(c.strona)});
        else
            v.parametr(40, 13, 0, c.typ, c.znak);
        const vat::WynikVAT7 w = v.licz();
        if (!c.komunikat) {
            EXPECT_TRUE(w.bOk) << "the first letter names the amount";
            continue;
        }
        EXPECT_FALSE(w.bOk);
        EXPECT_TRUE(w.sBlad.contains(QString::fromUtf8(c.komunikat))) << w.sBlad.toStdString();
        // A refusal leaves no boxes behind, so a partly computed return cannot be taken for a
        // result.
        EXPECT_TRUE(w.pola.empty());
    }
}

TEST(DeklaracjaVAT7, TheSeededParametersNumberTheCurrentReturnsBoxes)
{
    // The plain fixture is used here because Vat7 deletes the very rows this test reads.
    Faktury f;
    // TRIM drops the padding of the amount kind. Boxes 25 to 30 are each fed by two rates, so the
    // rate is part of the ordering to keep the list stable.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_STAWKA_VAT, TRIM(TYP_SUMOWANIA), POZYCJA FROM RE_VAT7_PAR WHERE ID_GRUPA = 13 "
                                       "ORDER BY POZYCJA, ID_STAWKA_VAT")),
              (QStringList{QStringLiteral("8 NETTO 20"), QStringLiteral("3 NETTO 25"), QStringLiteral("6 NETTO 25"),
                           QStringLiteral("3 VAT 26"), QStringLiteral("6 VAT 26"), QStringLiteral("2 NETTO 27"),
                           QStringLiteral("5 NETTO 27"), QStringLiteral("2 VAT 28"), QStringLiteral("5 VAT 28"),
                           QStringLiteral("1 NETTO 29"), QStringLiteral("4 NETTO 29"), QStringLiteral("1 VAT 30"),
                           QStringLiteral("4 VAT 30")}))
        << "22 % and 23 % net in box 29 of the 2010 and 2011 returns";
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7_PAR WHERE ID_KONTA <> 0")).toInt(), 0);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT POZYCJA FROM RE_VAT7_PAR WHERE ID_GRUPA IN (1, 2) ORDER BY POZYCJA")),
              (QStringList{QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52")}));
}

// The computation takes eighty parameters, the seeded ones included; an eighty-first stops it
// before anything is summed.
TEST(DeklaracjaVAT7, EightyParametersAreTakenAnEightyFirstIsRefused)
{
    Vat7 v;
    // The fixture has emptied the table, so the count starts at 0 and the loop writes the eighty
    // rows itself.
    const int iJest = v.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7_PAR p JOIN JV_PLANKONT k ON k.ID = p.ID_KONTA")).toInt();
    ASSERT_LT(iJest, 80);
    // The rows name the same box, which shows that the limit counts parameter rows and not boxes.
    for (int i = iJest; i < 80; ++i)
        v.parametr(40, 13, 0, "NETTO");
    const vat::WynikVAT7 w = v.licz();
    EXPECT_TRUE(w.bOk) << w.sBlad.toStdString();
    v.parametr(40, 13, 0, "NETTO");
    const vat::WynikVAT7 z = v.licz();
    EXPECT_FALSE(z.bOk);
    EXPECT_EQ(z.sBlad, QStringLiteral("za mala tablica na parametry"));
    EXPECT_TRUE(z.pola.empty());
}
