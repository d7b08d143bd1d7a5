// The VAT dictionaries' writing service on a real company database: each change lands whole
// in a unit of work of its own, a refused one leaves the table as it was, a column not the
// table's never reaches a statement, and the windows' reads cannot write.

#include "faktury.h"

#include "vatbook/odczytvat.h"
#include "vatbook/slownikidane.h"

#include "corelib/session/sesja.h"

#include <fb/error.h>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

TEST(SlownikiDane, AChangeLandsWholeAndARefusedOneLeavesTheTableAsItWas)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy krajowe"));
    const int iloscPrzed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJESTRY")).toInt();
    // A second register of the same name: the unique description refuses it, nothing added.
    EXPECT_THROW(slownikidane::iZapisz(slownikidane::kRejestry, 0,
                                       {{QStringLiteral("NUMER"), 7}, {QStringLiteral("OPIS"), QStringLiteral("Zakupy krajowe")},
                                        {QStringLiteral("ID_TYPU_REJESTRU"), 1}, {QStringLiteral("RODZAJ"), 1}}),
                 fb::Error);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJESTRY")).toInt(), iloscPrzed);
    // A change is seen at once by another connection: it was committed.
    EXPECT_EQ(slownikidane::iZapisz(slownikidane::kRejestry, rej, {{QStringLiteral("KONTO_BRUTTO"), QStringLiteral("202")}}), rej);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT KONTO_BRUTTO FROM RE_REJESTRY WHERE ID = ?"), {rej}).toString(), QStringLiteral("202"));
    EXPECT_EQ(slownikidane::wiersz(slownikidane::kRejestry, rej).value(QStringLiteral("OPIS")).toString().trimmed(),
              QStringLiteral("Zakupy krajowe"));
    EXPECT_TRUE(slownikidane::wiersz(slownikidane::kRejestry, 999999).isEmpty());

    // A rate named by an invoice's VAT line stays, and so does the line.
    const int stawka = slownikidane::iZapisz(slownikidane::kStawki, 0,
                                             {{QStringLiteral("SYMBOL"), QStringLiteral("6,5 %")},
                                              {QStringLiteral("STAWKA"), QVariant::fromValue(sys::Decimal(650, 2))},
                                              {QStringLiteral("OPIS"), QStringLiteral("Próbna")}});
    // Every rate added here is of the taxed class.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NADANY_KOD FROM RE_STAWKI_VAT WHERE ID = ?"), {stawka}).toString().trimmed(),
              QStringLiteral("1"));
    const int faktura = f.faktura(false, rej, QStringLiteral("FZ/1"), 3);
    f.linia(false, faktura, QStringLiteral("100.00"), QStringLiteral("6.50"), stawka);
    EXPECT_THROW(slownikidane::vUsun(slownikidane::kStawki, stawka), fb::Error);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT WHERE ID = ?"), {stawka}).toInt(), 1);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_FZ WHERE ID_FAKTURY = ?"), {faktura}).toInt(), 1);
}

TEST(SlownikiDane, AColumnNotTheTablesNeverReachesAStatement)
{
    Faktury f;
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC")).toInt();
    EXPECT_THROW(slownikidane::iZapisz(slownikidane::kTresci, 0,
                                       {{QStringLiteral("TRESC"), QStringLiteral("x")}, {QStringLiteral("ID = 0; --"), 1}}),
                 std::logic_error);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC")).toInt(), przed);
}

TEST(SlownikiDane, AFeatureInUseIsKeptAndAnUnusedOneDeleted)
{
    Faktury f;
    const int uzywana = slownikidane::iZapisz(slownikidane::kCechy, 0, {{QStringLiteral("OPIS"), QStringLiteral("Używana")}});
    const int wolna = slownikidane::iZapisz(slownikidane::kCechy, 0, {{QStringLiteral("OPIS"), QStringLiteral("Wolna")}});
    const int rej = f.rejestr(1, QStringLiteral("Rejestr cech"));
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_CECHA1, WZOR_WN, TYP_SUMOWANIA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, ?, '402', 'NETTO')"),
          {rej, uzywana});
    EXPECT_FALSE(slownikidane::bUsunCeche(uzywana));
    EXPECT_TRUE(slownikidane::bUsunCeche(wolna));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT OPIS FROM RE_CECHY WHERE ID IN (?, ?)"), {uzywana, wolna}),
              QStringList{QStringLiteral("Używana")});
}

TEST(SlownikiDane, TheWindowsReadsCannotWrite)
{
    Faktury f;
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC")).toInt();
    EXPECT_THROW(odczytvat::wartosc(sesjaMain()->dbGlowna, QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (-77, 'x') RETURNING ID")),
                 fb::Error);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC")).toInt(), przed);
    EXPECT_EQ(slownikidane::brakujaceKonta({QStringLiteral("401"), QStringLiteral("999-nie-ma")}), QStringList{QStringLiteral("999-nie-ma")});
}

} // namespace
