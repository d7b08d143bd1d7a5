// The budget statement by scheme: the prefix lists split at their commas, the first side's
// classified accounts against the second side's accounts of the same classification, by
// turnover or balance of either side, keyed by each summing mode.

#include "testing/ksiegi.h"

#include "ledger/analyses/tfrmprezentacjabudzet.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

TEST(KlRozbijPoZnaku, TokensEndAtEachSeparatorAndTextAfterTheLastIsDropped)
{
    Ksiegi k;
    struct {
        const char *tekst;
        QStringList tokeny;
    } przypadki[] = {
        {"130,131,", {"130", "131"}},
        {"130,131", {"130"}},
        {"", {}},
        {",,", {"", ""}},
        {"201-05,201-050,", {"201-05", "201-050"}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT TOKEN FROM KL_ROZBIJ_PO_ZNAKU(?, ',')"), {QString::fromUtf8(p.tekst)}), p.tokeny)
            << p.tekst;
}

// Division 75312, paragraph 3110: 130-0-75312-3110 on the first side (debit turnover),
// 223-0-75312-3110 on the second (credit balance), 130-1-75312-3110 without a partner.
struct Budzet : Ksiegi {
    int schemat = 41;
    Budzet()
    {
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '75312', 'Dział', 'TEST', "
                           "CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '3110', "
                           "'Świadczenia społeczne', 'TEST', CURRENT_TIMESTAMP)"));
        konto(QStringLiteral("223"));
        for (const char *s : {"130-0-75312-3110", "130-1-75312-3110"})
            klasyfikowane(QString::fromUtf8(s), QStringLiteral("130"));
        klasyfikowane(QStringLiteral("223-0-75312-3110"), QStringLiteral("223"));
        const int styczen = dokument(1);
        dekret(styczen, 1, QStringLiteral("130-0-75312-3110"), QStringLiteral("490"), QStringLiteral("100.00"));
        dekret(styczen, 2, QStringLiteral("490"), QStringLiteral("223-0-75312-3110"), QStringLiteral("70.00"));
        dekret(styczen, 3, QStringLiteral("130-1-75312-3110"), QStringLiteral("490"), QStringLiteral("5.00"));
        const int luty = dokument(2);
        dekret(luty, 1, QStringLiteral("490"), QStringLiteral("130-0-75312-3110"), QStringLiteral("40.00"));
        sql(QStringLiteral("INSERT INTO JV_SCHEMAT_BUDZET (ID, NUMER, NAZWA, SALDO_1, WN_1, SCHEMAT_1, SALDO_2, WN_2, SCHEMAT_2, "
                           "DODAL, DATA_DODANIA) VALUES (41, '1', 'Plan i wykonanie', 'N', 1, '130,', 'S', 0, '223,', 'TEST', "
                           "CURRENT_TIMESTAMP)"));
    }
    void klasyfikowane(const QString &symbol, const QString &nad)
    {
        const int id = konto(symbol, idKonta(nad));
        sql(QStringLiteral("UPDATE JV_PLANKONT SET NUMER = ?, DZIAL_ID = 901, PARAGRAF_ID = 901 WHERE ID = ?"),
            {symbol.section(QLatin1Char('-'), 1, 1), id});
    }
    QStringList zestawienie(int okres, int tryb)
    {
        return wiersze(QStringLiteral("SELECT PARAGRAF_SUM, NAZWA, STRONA_1, STRONA_2, DELTA, PARAGRAF, COALESCE(KONTO_2, '-') "
                                      "FROM JV_PREZENTACJA_BUDZET(?, ?, ?)"),
                       {okres, schemat, tryb});
    }
};

TEST(PrezentacjaBudzetu, EachSummingModeKeysTheRowsItsOwnWay)
{
    Budzet b;
    struct {
        int tryb;
        QStringList wiersze;
    } przypadki[] = {
        {0, {"130-0-75312-3110 Konto 130-0-75312-3110 100.00 70.00 30.00 75312-3110 223-0-75312-3110",
             "130-1-75312-3110 Konto 130-1-75312-3110 5.00 0.00 5.00 75312-3110 -"}},
        {1, {"130-0-75312-3110 Świadczenia społeczne 100.00 70.00 30.00 75312-3110 223-0-75312-3110",
             "130-1-75312-3110 Świadczenia społeczne 5.00 0.00 5.00 75312-3110 -"}},
        {2, {"0-75312-3110 Konto 130-0-75312-3110 100.00 70.00 30.00 75312-3110 223-0-75312-3110",
             "1-75312-3110 Konto 130-1-75312-3110 5.00 0.00 5.00 75312-3110 -"}},
        {3, {"0-75312-3110 Świadczenia społeczne 100.00 70.00 30.00 75312-3110 223-0-75312-3110",
             "1-75312-3110 Świadczenia społeczne 5.00 0.00 5.00 75312-3110 -"}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(b.zestawienie(-1, p.tryb), p.wiersze) << "mode " << p.tryb;
}

TEST(PrezentacjaBudzetu, SidesAsTurnoverOrBalanceUpToThePeriod)
{
    Budzet b;
    // Up to January the credit of February is not there yet.
    b.sql(QStringLiteral("UPDATE JV_SCHEMAT_BUDZET SET SALDO_1 = 'S' WHERE ID = 41"));
    EXPECT_EQ(b.zestawienie(1, 0).value(0).section(' ', 3, 5), "100.00 70.00 30.00");
    EXPECT_EQ(b.zestawienie(2, 0).value(0).section(' ', 3, 5), "60.00 70.00 -10.00");
    // Credit turnover on the first side: 130-1 has none and gives no row.
    b.sql(QStringLiteral("UPDATE JV_SCHEMAT_BUDZET SET SALDO_1 = 'N', WN_1 = 0 WHERE ID = 41"));
    EXPECT_EQ(b.zestawienie(-1, 0), (QStringList{"130-0-75312-3110 Konto 130-0-75312-3110 40.00 70.00 -30.00 75312-3110 "
                                                 "223-0-75312-3110"}));
    // An account matching two prefixes of the first side is listed twice; a list without its
    // final comma loses its last prefix.
    b.sql(QStringLiteral("UPDATE JV_SCHEMAT_BUDZET SET WN_1 = 1, SCHEMAT_1 = '130,130-0,' WHERE ID = 41"));
    EXPECT_EQ(b.zestawienie(-1, 0).size(), 3);
    b.sql(QStringLiteral("UPDATE JV_SCHEMAT_BUDZET SET SCHEMAT_1 = '130', SCHEMAT_2 = '223' WHERE ID = 41"));
    EXPECT_TRUE(b.zestawienie(-1, 0).isEmpty());
}

// The window: empty until a scheme is chosen, the scheme's rows after the picker's return, its
// column titles, the summing switch round the four modes, the printout's lines.
TEST(PrezentacjaBudzetu, TheWindowShowsTheChosenSchemeInTheChosenMode)
{
    Budzet b;
    b.sql(QStringLiteral("UPDATE JV_SCHEMAT_BUDZET SET KOLUMNA_1 = 'Plan' WHERE ID = 41"));
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    dmFinanse->vPrezentacjaBudzetMDI(qApp);
    QCoreApplication::processEvents();
    TfrmPrezentacjaBudzet *o = frmPrezentacjaBudzet;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), "Zestawienia budżetowe");
    EXPECT_FALSE(o->queDane->active());
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstWydruk->value(0), "0");
    // Before a scheme is chosen there is nothing to print: the window says how to choose one.
    o->vDrukuj();
    ASSERT_EQ(b.boxes.count(), 1);
    EXPECT_EQ(b.boxes.last().text, "Nie wybrano schematu zestawienia: wybierz go klawiszem F7, potem drukuj.");
    b.boxes.clear();

    o->bWyborSchematu = true;
    o->Tag = 41;
    o->tabTop->setCurrentIndex(0);
    o->FormActivate();
    ASSERT_TRUE(o->queDane->active());
    auto wiersze = [o] {
        QStringList w;
        for (o->queDane->first(); !o->queDane->eof(); o->queDane->next())
            w << o->queDane->fieldByName(QStringLiteral("PARAGRAF_SUM")).asString() + ' ' +
                     o->queDane->fieldByName(QStringLiteral("DELTA")).asString();
        return w;
    };
    EXPECT_EQ(wiersze(), (QStringList{"130-0-75312-3110 30.00", "130-1-75312-3110 5.00"}));
    EXPECT_EQ(o->pnlInfo->text(), "Zestawienia budżetowe [Plan i wykonanie]");
    QStringList tytuly;
    for (const ui::GridColumn &k : o->grdGrid->columns())
        tytuly << k.title;
    EXPECT_TRUE(tytuly.contains("Plan"));
    EXPECT_TRUE(tytuly.contains("Strona 2"));
    // Mode 3 sums by number and classification; Ctrl+Alt+P from the last mode returns to the first.
    o->rgSelect1->setItemIndex(2);
    o->actPrzelaczSum->trigger();
    EXPECT_EQ(o->rgSelect1->itemIndex(), 3);
    EXPECT_EQ(wiersze(), (QStringList{"0-75312-3110 30.00", "1-75312-3110 5.00"}));
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstWydruk->mid(0, 4), (QStringList{"41", o->tabTop->tabText(0), "3", "PARAMS_END"}));
    EXPECT_EQ(o->lstWydruk->mid(7), (QStringList{"Konta strony 1 : 130,", "Konta strony 2 : 223,",
                                                 "Sumawanie : Paragrafami-do paragrafu"}));
    o->actPrzelaczSum->trigger();
    EXPECT_EQ(o->rgSelect1->itemIndex(), 0);
    EXPECT_EQ(b.boxes.count(), 0);
    o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// The postings of each task between two periods: the paragraph-only, booking and balance
// criteria, a posting shown when either of its accounts has the balance flag.
TEST(PrezentacjaZadania, TasksPostingsByPeriodBookingBalanceAndParagraph)
{
    Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 'Z1', 'Zadanie 1', 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) VALUES (902, 'A0', 'Zadanie 0', 'TEST', CURRENT_TIMESTAMP)"));
    const int marzec = k.dokument(3), maj = k.dokument(5);
    const int a = k.dekret(marzec, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("10.00"));
    const int b = k.dekret(marzec, 2, QStringLiteral("990"), QString(), QStringLiteral("20.00"));
    const int c = k.dekret(maj, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("30.00"));
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 901, PARAGRAF = '4210' WHERE ID = ?"), {a});
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 901 WHERE ID = ?"), {b});
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 902 WHERE ID = ?"), {c});
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {maj});
    auto zestawienie = [&](int od, int doOkresu, int ksieg, int bil, int paragraf) {
        return k.wiersze(QStringLiteral("SELECT KOD, COALESCE(PARAGRAF, '-'), OKRES_ID, KONTO_WN, KWOTA, COALESCE(KONTO_MA, '-') "
                                        "FROM JV_PREZENTACJA_ZADANIE(?, ?, ?, ?, ?)"),
                         {od, doOkresu, ksieg, bil, paragraf});
    };
    EXPECT_EQ(zestawienie(0, 12, -1, -1, 0),
              (QStringList{"A0 - 5 130 30.00 490", "Z1 - 3 990 20.00 -", "Z1 4210 3 401-12 10.00 490"}));
    EXPECT_EQ(zestawienie(0, 4, -1, -1, 1), (QStringList{"Z1 4210 3 401-12 10.00 490"}));
    EXPECT_EQ(zestawienie(0, 12, 1, -1, 0), (QStringList{"A0 - 5 130 30.00 490"}));
    // 990 is off balance and the other side empty: left out of the balance accounts.
    EXPECT_EQ(zestawienie(0, 12, -1, 1, 0).size(), 2);
    EXPECT_EQ(zestawienie(0, 12, -1, 0, 0), (QStringList{"Z1 - 3 990 20.00 -"}));
}

} // namespace
