// The statements data module: saving algorithms and sets with their refusals, the side codes'
// captions, the position text, and the previous year's computation kept apart.

#include "statements/czestawienia.h"
#include "statements/procedurki.h"
#include "statements/tdmz.h"

#include "testing/ksiegi.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

// Drives the statements data module against a test ledger: rows are entered through the module's
// datasets, saved with its own methods, and read back with the ledger's SQL. Each test creates the
// ledger before the module object, so the module is destroyed first. A dataset is pointed at a set
// by rewriting one line of its SQL between close and open. The last test computes the same set for
// this year and for the previous one and checks that the two result tables stay apart.
void otworzZestaw(fb::Query *q, int idTyp)
{
    q->close();
    // Index 1 is the second line of the query's text, and the whole line is replaced, so the query
    // must already have at least two lines.
    q->sql()[1] = QStringLiteral("where ID_TYP =%1").arg(idTyp);
    q->open();
}

void nowyAlgorytm(int id, int idTyp, const QString &symbol)
{
    // The row is appended and filled but not posted; whether it is stored is left to
    // bZapiszAlgorytm. The formula is the same each time, so the cases differ only in id, set and
    // symbol.
    fb::Query *q = DMZ->queAlg;
    q->append();
    q->fieldByName(QStringLiteral("ID")).setValue(id);
    q->fieldByName(QStringLiteral("ID_TYP")).setValue(idTyp);
    q->fieldByName(QStringLiteral("SYMBOL")).setValue(symbol);
    q->fieldByName(QStringLiteral("WZOR")).setValue(QStringLiteral("K001"));
}

TEST(DaneZestawien, AlgorithmsAreSavedOnceAndRefusedWithTheirMessage)
{
    ksiegi::Ksiegi k;
    CZestawienia modul;
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'TEST')"));
    otworzZestaw(DMZ->queAlg, 60);

    nowyAlgorytm(6001, 60, QStringLiteral("A001"));
    EXPECT_TRUE(DMZ->bZapiszAlgorytm());
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 1)
        << "committed: another connection sees it";
    // No part, section or number was given to the row, and the calculated text shows each missing
    // piece as 0.
    EXPECT_EQ(DMZ->queAlg->fieldByName(QStringLiteral("CZESC_DZIAL_NUMER_cal")).asString(), QStringLiteral("0.0.0"));

    struct Przypadek {
        const char *symbol;
        const char *komunikat;
    };
    // A001 is taken by the row saved above. "A01 " also has four characters, but the last is a
    // space where a third digit belongs. The trailing spaces of both messages are part of the
    // comparison.
    for (const Przypadek &p : {Przypadek{"A001", "Symbol algorytmu juz istnieje ! "}, Przypadek{"A01 ", "Zły symbol "}}) {
        k.boxes.clear();
        nowyAlgorytm(6002, 60, QString::fromLatin1(p.symbol));
        EXPECT_FALSE(DMZ->bZapiszAlgorytm()) << p.symbol;
        ASSERT_EQ(k.boxes.count(), 1) << p.symbol;
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd !"));
        EXPECT_EQ(k.boxes.last().text, QString::fromUtf8(p.komunikat));
        EXPECT_TRUE(DMZ->queAlg->isEditing()) << "the row waits for its correction";
        // Drops the refused row so that the next case starts from a new one; neither was stored,
        // so both can use id 6002.
        DMZ->queAlg->cancel();
    }
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 1);

    // The same symbol in another set is another algorithm.
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (61, 61, 'TEST')"));
    // The list is still open on set 60, so the check for a duplicate has to go by the row's own
    // ID_TYP and not by the rows on display.
    nowyAlgorytm(6101, 61, QStringLiteral("A001"));
    EXPECT_TRUE(DMZ->bZapiszAlgorytm());

    DMZ->queTyp->open();
    DMZ->queTyp->append();
    DMZ->queTyp->fieldByName(QStringLiteral("ID")).setValue(62);
    // Type 61 belongs to the set inserted above while id 62 is free, so the refusal is about the
    // type number and not the key.
    DMZ->queTyp->fieldByName(QStringLiteral("TYP")).setValue(61);
    k.boxes.clear();
    EXPECT_FALSE(DMZ->bZapiszTyp());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Już istnieje taki typ "));
    // The refused row is still being edited, so correcting this one field and saving again is
    // enough.
    DMZ->queTyp->fieldByName(QStringLiteral("TYP")).setValue(62);
    EXPECT_TRUE(DMZ->bZapiszTyp());
}

TEST(DaneZestawien, SidesShowTheirCaptionsAndStoreTheirCodes)
{
    ksiegi::Ksiegi k;
    CZestawienia modul;
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'TEST')"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL) VALUES (6001, 60, 'A001')"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                         "VALUES (1, 6001, 'K001', '130', 'KW')"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                         "VALUES (2, 6001, 'K002', '201', 'QQ')"));
    fb::Query *q = DMZ->queAlgSklad;
    q->close();
    q->sql()[1] = QStringLiteral("where ID_ALGORYTMU = 6001");
    q->open();
    EXPECT_EQ(q->fieldByName(QStringLiteral("STRONA")).displayText(), QStringLiteral("KW -Saldo Końc.WN"));
    q->next();
    EXPECT_EQ(q->fieldByName(QStringLiteral("STRONA")).displayText(), QStringLiteral("QQ")) << "unknown: as stored";
    q->edit();
    // The text goes in as the caption, and the field turns it back into its two-letter code: "RW
    // -Mies.(WN-MA)" is stored as RW.
    q->fieldByName(QStringLiteral("STRONA")).setText(QStringLiteral("RW -Mies.(WN-MA)"));
    q->post();
    // A posted row stays inside the main transaction; committing it lets the reading connection
    // below see the new code, and the retaining form keeps the transaction in use.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT STRONA FROM ZE_ALGORYTM_SKLAD WHERE ID = 2")).toString(), QStringLiteral("RW"));
}

// The previous year's balances come through its own connection into a table of their own.
TEST(DaneZestawien, ThePreviousYearFillsItsOwnTable)
{
    ksiegi::Ksiegi k;
    CZestawienia modul;
    // Account 130 is debited with 100.00 in period 1 and with 20.50 in period 3, so its KW balance
    // is 100.00 up to period 1 and 120.50 up to period 3.
    const int d1 = k.dokument(1);
    k.dekret(d1, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("100.00"));
    const int d3 = k.dokument(3);
    k.dekret(d3, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("20.50"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'TEST')"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, WZOR) VALUES (6001, 60, 'A001', 'K001')"));
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                         "VALUES (1, 6001, 'K001', '130', 'KW')"));
    otworzZestaw(DMZ->queAlgorytm, 60);

    // The first argument chooses the year: 1 fills WartosciAlgorytmow and -1 fills
    // WartosciAlgorytmowPop. The result is 1 on success and 0 on failure.
    ASSERT_EQ(zestawienia::iWyliczAlgorytmy(1, 3, 2), 1);
    EXPECT_EQ(DMZ->WartosciAlgorytmow.value(1), *sys::Decimal::parse(QStringLiteral("120.50")));

    // No previous year: said so, nothing computed, this year's values stay.
    ASSERT_FALSE(dmMain->dbPop->connected());
    EXPECT_EQ(zestawienia::iWyliczAlgorytmy(-1, 12, 2), 0);
    EXPECT_EQ(DMZ->bledyObliczen, QStringList{QStringLiteral("Brak połączenia z bazą poprzedniego roku obrachunkowego.")});
    EXPECT_TRUE(DMZ->WartosciAlgorytmowPop.isEmpty());

    // The previous year's connection is pointed at this year's database, so only the period tells
    // the results apart: 100.00 up to period 1, beside the 120.50 computed earlier.
    dmMain->dbPop->setDatabaseName(dmMain->dbGlowna->databaseName());
    dmMain->dbPop->open();
    // This connection has its own transaction, which is started before the computation and ended
    // before the database is closed.
    dmMain->tsnPop->start();
    ASSERT_EQ(zestawienia::iWyliczAlgorytmy(-1, 1, 2), 1);
    EXPECT_EQ(DMZ->WartosciAlgorytmowPop.value(1), *sys::Decimal::parse(QStringLiteral("100.00")));
    EXPECT_EQ(DMZ->WartosciAlgorytmow.value(1), *sys::Decimal::parse(QStringLiteral("120.50")));
    dmMain->tsnPop->commit();
    dmMain->dbPop->close();
}

} // namespace
