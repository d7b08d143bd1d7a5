// Analytic accounts made by the account helper, and the full symbol of an account.

#include "testing/ksiegi.h"

#include "ledger/core/cjv.h"

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// Runs each case twice: the first call must create the account with the expected columns, the
// second must return the same id. The checks after the loop confirm that a repeated call left a
// single row.
TEST(KontoAnalityczne, MadeUnderItsSyntheticAccountWithItsProperties)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("00123"), QStringLiteral("Hurtownia Zbyszko"));
    const int k201 = k.idKonta(QStringLiteral("201"));
    // The parent account is given either by id in syntetyka or, when that is -1, by its number. In
    // the cases with slownik -100 the last part of analityka is looked up as a counterparty's
    // code: 01-00123 gives the number 01 and the counterparty 00123.
    struct Przypadek {
        const char *nazwa;
        int syntetyka;
        const char *numer, *analityka;
        int slownik;
        const char *wiersz; // symbol, NUMER, SLOWNIK_NALEZY, SLOWNIK_ID, NAZWA
        int bledy;          // error boxes
    };
    const QString kontrahent = QString::number(kontr);
    // In the expected rows # stands for the counterparty's id, known only at run time, and a lone
    // - for an empty number. With the unknown code 00999 the account is still made, but with that
    // code as its number, no bound entry, a marked name and one error box.
    const Przypadek przypadki[] = {
        {"bound to the counterparty", -1, "201", "00123", -100, "201-00123 - 2 # Hurtownia Zbyszko", 0},
        {"with an analytic number", -1, "201", "01-00123", -100, "201-01-00123 01 2 # Hurtownia Zbyszko", 0},
        {"no such counterparty", -1, "201", "00999", -100, "201-00999 00999 2 0 Nowe __ BEZ KONTRAHENTA !! ", 1},
        {"not a settlement account", -1, "401", "05", 0, "401-05 05 0 0 Nowe", 0},
        {"synthetic by ID", k201, "", "77777", 0, "201-77777 77777 2 0 Nowe", 0},
    };
    CJV cjv(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("KSIEGOWA"));
    for (const Przypadek &p : przypadki) {
        k.boxes.clear();
        const int id = cjv.iDodajKontoAnalityczne(p.syntetyka, QLatin1String(p.numer), QLatin1String(p.analityka),
                                                  QStringLiteral("Nowe"), p.slownik);
        ASSERT_GT(id, 0) << p.nazwa;
        EXPECT_EQ(k.boxes.count(), p.bledy) << p.nazwa;
        // value(0) yields an empty text when no row is found, so a missing account fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA, COALESCE(NULLIF(NUMER, ''), '-'), SLOWNIK_NALEZY, "
                                           "SLOWNIK_ID, NAZWA FROM JV_PLANKONT WHERE ID = ?"), {id}).value(0),
                  QString(QLatin1String(p.wiersz)).replace(QLatin1Char('#'), kontrahent)) << p.nazwa;
        // A second call finds the account and writes nothing.
        EXPECT_EQ(cjv.iDodajKontoAnalityczne(p.syntetyka, QLatin1String(p.numer), QLatin1String(p.analityka),
                                             QStringLiteral("Nowe"), p.slownik), id) << p.nazwa;
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ROZRACHUNKOWE, DOZ_KSIEG, DODAL FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00123'")),
              QStringList{QStringLiteral("1 1 KSIEGOWA")});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00123'")).toInt(), 1);
    // No synthetic account 777 exists, so there is nothing to put the new one under and 0 comes
    // back.
    EXPECT_EQ(cjv.iDodajKontoAnalityczne(-1, QStringLiteral("777"), QStringLiteral("1"), QStringLiteral("x"), 0), 0);
}

// Joins six parts, the last being the code of the bound entry. czesci puts hyphens between the
// parts and slownika one before the code. With both off, 01, 750, 4210 and 00123 run together as
// 01750421000123 after the first hyphen. Empty parts add no hyphen.
TEST(KontoAnalityczne, SymbolFromItsParts)
{
    const QStringList czesci = {QStringLiteral("01"), QStringLiteral("750"), QStringLiteral("4210"), QString(), QString(),
                                QStringLiteral("00123")};
    struct Przypadek {
        bool czesci, slownika;
        int slownik;
        const char *wynik;
    };
    const Przypadek przypadki[] = {
        {true, true, 5, "201-01-750-4210-00123"},
        {false, false, 5, "201-01750421000123"},
        {true, false, 5, "201-01-750-421000123"},
        {true, true, 0, "201-01-750-4210"}, // no bound entry: no code
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(CJV::sZlozSymbol(QStringLiteral("201"), czesci, p.slownik, p.czesci, p.slownika), QLatin1String(p.wynik));
    EXPECT_EQ(CJV::sZlozSymbol(QStringLiteral("201"), {QString(), QString(), QString(), QString(), QString(), QStringLiteral("00123")},
                               5, true, true),
              QStringLiteral("201-00123"));
    // With no parts at all the number stands alone, without a trailing hyphen.
    EXPECT_EQ(CJV::sZlozSymbol(QStringLiteral("130"), {}, 0, true, true), QStringLiteral("130"));
}

TEST(KontoAnalityczne, SymbolReadFromTheAccount)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("00123"), QStringLiteral("Hurtownia"));
    const int id = k.konto(QStringLiteral("201-01-00123"), k.idKonta(QStringLiteral("201")), 1);
    // The number and the bound counterparty are stored as columns, from which the symbol can be
    // put together: 201, then 01, then the code 00123.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET NUMER = '01', SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontr, id});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_SEPARATOR = 1, SEPARATOR_PRZED_KONTR = 1 WHERE ID = 0"));
    CJV cjv(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("ADMIN"));
    EXPECT_EQ(cjv.sUtworzSymbolKonta(id, nullptr, QString(), 0), QStringLiteral("201-01-00123"));
    EXPECT_EQ(cjv.sUtworzSymbolKonta(k.idKonta(QStringLiteral("201")), nullptr, QString(), 0), QStringLiteral("201"));
    // The finance module fetches the parameters again, as they were changed by a direct update,
    // and must then give the same symbol as CJV.
    dmFinanse->vPobierzParametryJV();
    EXPECT_EQ(dmFinanse->sUtworzNazwaWyswietlana(nullptr, id), QStringLiteral("201-01-00123"));
}

} // namespace
