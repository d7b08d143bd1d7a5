// What a new company database brings for the VAT registers: the register groups by type, the
// purchase and sales registers with their description lines and posting templates, and the
// first invoice of a new database posted through them without any set-up.

#include "faktury.h"

#include "vatbook/dekretacja.h"

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

TEST(DaneStartowe, GroupsRegistersLinesAndTemplates)
{
    Faktury f;
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_TYPU_REJESTRU, COUNT(*) FROM RE_GRUPY_REJESTRU GROUP BY 1 ORDER BY 1")),
              (QStringList{QStringLiteral("1 7"), QStringLiteral("2 4"), QStringLiteral("3 1"), QStringLiteral("4 5"),
                           QStringLiteral("5 2")}));
    // The VAT-7 parameters name these groups by ID.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT DISTINCT p.ID_GRUPA FROM RE_VAT7_PAR p LEFT JOIN RE_GRUPY_REJESTRU g "
                                       "ON g.ID = p.ID_GRUPA WHERE p.ID_GRUPA > 0 AND g.ID IS NULL")),
              QStringList());
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT RODZAJ, LIST(PODRODZAJ, ',') FROM (SELECT RODZAJ, PODRODZAJ FROM RE_REJESTRY "
                                       "ORDER BY RODZAJ, NUMER) GROUP BY RODZAJ")),
              (QStringList{QStringLiteral("1 R1,R2,R3,R4,R5,R6"), QStringLiteral("2 S1,S2,S3,S4,S5,S6")}));
    // Every register: its type of its side, a ledger code that exists, description lines whose
    // groups are of the register's type and whose rates exist, and one total template on the
    // invoice's own account.
    EXPECT_EQ(f.wiersze(QStringLiteral(
                  "SELECT r.PODRODZAJ FROM RE_REJESTRY r JOIN RE_TYPY_REJESTRU t ON t.ID = r.ID_TYPU_REJESTRU "
                  "WHERE t.RODZAJ <> r.RODZAJ OR NOT EXISTS (SELECT 1 FROM JV_KODY_DOK k WHERE k.ID = r.ID_KODU_DOK_JV) "
                  "OR NOT EXISTS (SELECT 1 FROM RE_REJ_OPISY o WHERE o.ID_REJESTRU = r.ID) "
                  "OR EXISTS (SELECT 1 FROM RE_REJ_OPISY o JOIN RE_GRUPY_REJESTRU g ON g.ID = o.ID_GRUPA "
                  "  WHERE o.ID_REJESTRU = r.ID AND g.ID_TYPU_REJESTRU NOT IN (0, r.ID_TYPU_REJESTRU)) "
                  "OR EXISTS (SELECT 1 FROM RE_REJ_OPISY o LEFT JOIN RE_STAWKI_VAT s ON s.ID = o.ID_STAWKA_VAT "
                  "  WHERE o.ID_REJESTRU = r.ID AND (s.ID IS NULL OR s.ID <= 0)) "
                  "OR (SELECT COUNT(*) FROM RE_TAB_DEKRETY d WHERE d.ID_REJESTRU = r.ID AND d.ID_CECHA1 = -1 "
                  "  AND (d.WZOR_WN STARTING WITH 'F' OR d.WZOR_MA STARTING WITH 'F')) <> 1")),
              QStringList());
    // Each rate of a register's lines has its net template, and each taxed one its VAT template.
    EXPECT_EQ(f.wiersze(QStringLiteral(
                  "SELECT r.PODRODZAJ, s.SYMBOL FROM RE_REJESTRY r JOIN RE_REJ_OPISY o ON o.ID_REJESTRU = r.ID "
                  "JOIN RE_STAWKI_VAT s ON s.ID = o.ID_STAWKA_VAT WHERE NOT EXISTS (SELECT 1 FROM RE_TAB_DEKRETY d "
                  "WHERE d.ID_REJESTRU = r.ID AND d.ID_STAWKA_VAT = s.ID AND d.TYP_SUMOWANIA = 'NETTO') "
                  "OR (s.NADANY_KOD = '1' AND NOT EXISTS (SELECT 1 FROM RE_TAB_DEKRETY d "
                  "WHERE d.ID_REJESTRU = r.ID AND d.ID_STAWKA_VAT = s.ID AND d.TYP_SUMOWANIA = 'VAT'))")),
              QStringList());
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT DISTINCT TYP_SUMOWANIA FROM RE_TAB_DEKRETY ORDER BY 1")),
              (QStringList{QStringLiteral("BRUTTO"), QStringLiteral("NETTO"), QStringLiteral("VAT")}));
    // Deduction kinds only on the purchase side.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT r.RODZAJ, COUNT(o.ODLICZANIE) FROM RE_REJESTRY r JOIN RE_REJ_OPISY o "
                                       "ON o.ID_REJESTRU = r.ID GROUP BY r.RODZAJ ORDER BY 1"))
                  .last(),
              QStringLiteral("2 0"));
}

// The fixture's year is 2010: the rates of that year are offered, those from 2011 wait.
TEST(DaneStartowe, TheYearsRatesAreTheActiveOnes)
{
    Faktury f;
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT SYMBOL, AKTYWNY FROM RE_STAWKI_VAT WHERE NADANY_KOD = '1' ORDER BY KOLEJNY, ID")),
              (QStringList{QStringLiteral("23 % 0"), QStringLiteral("8 % 0"), QStringLiteral("5 % 0"),
                           QStringLiteral("22 % 1"), QStringLiteral("7 % 1"), QStringLiteral("3 % 1")}));
    EXPECT_EQ(DM->stawkaProcent(4).toString(), QStringLiteral("23.00"));
}

// A purchase invoice in R1 posts with nothing set up in the VAT library: the gross on the
// supplier's account, the net on costs and the input VAT, on the standard chart's accounts.
TEST(DaneStartowe, ANewDatabasePostsThroughR1)
{
    Faktury f;
    DM->vWczytajParametry();
    DM->iCzyRejestrKasowy = 0;
    const int r1 = f.wartosc(QStringLiteral("SELECT ID FROM RE_REJESTRY WHERE PODRODZAJ = 'R1'")).toInt();
    const int fz = f.faktura(false, r1, QStringLiteral("FV/100"), 3);
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KONTO_GOT = '202-000001', DATA_WYSTAWIENIA = '%1-03-10', "
                         "DATA_WPLYNIECIA = '%1-03-11', TERMIN_ZAPLATY = '%1-03-24', TRESC = 'Usługi', AUTO_DEKRETACJA = 0 "
                         "WHERE ID = ?")
              .arg(ksiegi::kRok),
          {fz});
    // Lines as R1's description lines give them: 22 % and exempt.
    f.sql(QStringLiteral("INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ID_CECHA1, ODLICZANIE, NETTO, VAT, BRUTTO) "
                         "SELECT GEN_ID(GEN_RE_FZ_ID, 1), ?, o.ID_GRUPA, o.ID_STAWKA_VAT, o.ID_CECHA1, o.ODLICZANIE, "
                         "IIF(s.STAWKA > 0, 1000.00, 250.00), IIF(s.STAWKA > 0, 220.00, 0), IIF(s.STAWKA > 0, 1220.00, 250.00) "
                         "FROM RE_REJ_OPISY o JOIN RE_STAWKI_VAT s ON s.ID = o.ID_STAWKA_VAT "
                         "WHERE o.ID_REJESTRU = ? AND s.SYMBOL IN ('22 %', 'ZW')"),
          {fz, r1});
    for (const char *s : {"202", "221", "402"}) // the synthetic accounts of the standard chart
        f.konto(QString::fromLatin1(s));
    const int dok = CDekretacja().iDekretuj(false, fz);
    ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(w.NAZWA_WYSWIETLANA, '-'), COALESCE(m.NAZWA_WYSWIETLANA, '-'), "
                                       "CAST(d.KWOTA AS NUMERIC(15,2)) FROM JV_DEKRETY d "
                                       "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA "
                                       "WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                        {dok}),
              (QStringList{QStringLiteral("- 202-000001 1470.00"), QStringLiteral("402 - 1000.00"),
                           QStringLiteral("402 - 250.00"), QStringLiteral("221-1 - 220.00")}));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT k.KOD FROM JV_DOKUMENTY d JOIN JV_KODY_DOK k ON k.ID = d.RODZAJ_ID WHERE d.ID = ?"),
                        {dok}),
              QStringList{QStringLiteral("Z1")});
}

} // namespace
