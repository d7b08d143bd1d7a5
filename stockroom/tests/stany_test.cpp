// The stock of items over a date range and the positions of a range, against sums made here over
// a few hundred positions of three months in two warehouses.

#include "stany.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmindeksyzestanem.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/wydrukstanow.h"

#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <memory>

#include <fb/sql.h>

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace stanymag;

// Checks the stock figures twice over: the range queries against sums built from the same
// positions, and the windows that show them. Each test builds its own Stany; the first two fill it
// with rok(), while the others that need documents write them through a Zapis in an inner block,
// which is gone before anything is read. Most window tests first set DATA_ZAMKNIECIA, since the
// working month follows from it, then make the module, the main window and the choice of
// warehouse, in that order. Windows are closed and events run before the main window goes, and the
// module goes last.
TEST(StanyMagazynu, StockOfItemsMatchesTheSumsOfThePositions)
{
    Stany s;
    s.rok();
    // With too few positions the comparisons below would prove little, so the test stops here.
    ASSERT_GT(s.pozycje.size(), 300);
    struct Przypadek {
        const char *opis;
        // Both days belong to the range. In mag and km, -1 means no restriction; bez set to 1
        // turns on the filter that drops groups with neither quantity nor value.
        QDate od, doDnia;
        int mag, km, bez;
    } przypadki[] = {
        {"warehouse 100, one month", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 4, 30), Stany::kSto, -1, 0},
        {"all warehouses, three months, one account", QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), -1, 1, 1},
        {"days across a month's end, both ends included", QDate(ksiegi::kRok, 3, 15), QDate(ksiegi::kRok, 4, 10), Stany::kA1, 2, 1},
        {"one day", QDate(ksiegi::kRok, 5, 1), QDate(ksiegi::kRok, 5, 1), -1, -1, 0},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwaneStany(p.od, p.doDnia, p.mag, p.km, p.bez);
        // Two empty lists would compare equal, so each case must expect at least one row.
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.stany(p.od, p.doDnia, p.mag, p.km, p.bez), oczekiwane) << p.opis;
    }
}

// Every month carries its own opening balances as positions of code 0. Over several months only
// those of the first may count, or the same stock would be added again for each further month.
TEST(StanyMagazynu, PositionsOfARangeTakeOnlyTheFirstMonthsOpeningBalance)
{
    Stany s;
    s.rok();
    struct Przypadek {
        const char *opis;
        QDate od, doDnia;
        int mag, indeks, km;
    } przypadki[] = {
        {"one item, March to May", QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), Stany::kA1, 61, -1},
        {"everything of April", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 4, 30), -1, -1, -1},
        {"warehouse 100, one account, April to May", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 5, 31), Stany::kSto, -1, 2},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwaneObroty(p.od, p.doDnia, p.mag, p.indeks, p.km);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.obroty(p.od, p.doDnia, p.mag, p.indeks, p.km), oczekiwane) << p.opis;
    }
    // The series comes padded to its full width; the opening balances of April and May repeat
    // stock March's already counts.
    const QStringList marzecMaj = s.obroty(QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), -1, -1, -1);
    // Counted straight from the positions, without the expected-rows helper, so the rule is
    // checked a second way. No warehouse, item or account is filtered, matching the three -1
    // above.
    const int boMarca = int(std::count_if(s.pozycje.cbegin(), s.pozycje.cend(), [](const Pozycja &p) { return p.kod == 0 && p.data.month() == 3; }));
    // The leading blank keeps a field such as 10 from matching as 0. One balance of April or May
    // left in would make the count too high.
    EXPECT_EQ(marzecMaj.filter(QRegularExpression(QStringLiteral(" 0 1 \\d+$"))).size(), boMarca);
}

// Receipt days do not split a group; the zero filter drops only rows whose quantity and value are
// both 0; every result row is handed out, also the ones summing to nothing.
TEST(StanyMagazynu, GroupsJoinReceiptDaysAndTheZeroFilterKeepsALeftOverValue)
{
    Stany s;
    {
        // The writer lives in this block only, so it is destroyed before the first query below.
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3), d5(ksiegi::kRok, 3, 5);
        // A position names no document, so it goes with the document opened before it; the order
        // of these calls matters. The last argument is the sign: 1 brings stock in, -1 takes it
        // out.
        z.dokument(Stany::kSto, d3, 1, 1);
        // Quantities are in ten-thousandths, prices and values in hundredths: 10 pieces at 2.50
        // worth 25.00. With the 2 pieces worth 5.00 received on the 5th, the group comes to
        // 12.0000 and 30.00.
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        // Three pieces at 3.33 make 9.99, but the value entered is 10.00. The issue below takes
        // all three for 9.99, which leaves quantity 0 and value 0.01.
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, QStringLiteral("Z"), d3);
        z.dokument(Stany::kSto, d5, 1, 1);
        z.pozycja(61, s.jm1, 20000, 250, 500, {}, d5);
        z.dokument(Stany::kSto, d5, 15, -1);
        // The document is of the 5th, but the position carries the 3rd, the day its goods were
        // received.
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, QStringLiteral("Z"), d3);
    }
    const QDate od(ksiegi::kRok, 3, 1), doDnia(ksiegi::kRok, 3, 31);
    // Item 63 came in and went out with the same quantity and value, so the filter drops it; item
    // 62 stays for its 0.01.
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, -1, 1),
              (QStringList{QStringLiteral("100 01 S-61 %1 null 2.50 12.0000 30.00 %1").arg(s.jm1),
                           QStringLiteral("100 01 S-62 %1 null 3.33 0.0000 0.01 %1").arg(s.jm1)}));
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, -1, 0).size(), 3) << "without the filter the empty group is listed too";
    // Item 61 was received on two days, so it gives two rows here although the grouped stock above
    // shows one.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT COUNT(*) FROM XQ_STAN_INDEKSU(3, ?, 61)"), {Stany::kSto}),
              QStringList{QStringLiteral("2")})
        << "the layers keep their receipt days apart";
    EXPECT_EQ(s.stany(od, doDnia, Stany::kA1, -1, 0), QStringList()) << "another warehouse";
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, 2, 0).size(), 1) << "only the account's items";
}

// The picker of what the warehouse holds in the working month: an item of two prices on two
// rows, a group with a value left listed and an empty one not, another month's documents left
// out; choosing hands the item back, closing without a choice hands back 0.
TEST(StanyMagazynu, ThePickerListsWhatTheWarehouseHoldsInTheWorkingMonth)
{
    Stany s;
    // Closed at the end of February, the warehouse works in March; that decides which of the
    // documents below count.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3), d20(ksiegi::kRok, 3, 20);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, d20, 1, 1);
        // The same item at 3.00 instead of 2.50, which must get a row of its own and not be added
        // to the first.
        z.pozycja(61, s.jm1, 10000, 300, 300, {}, d20);
        z.dokument(Stany::kSto, d20, 15, -1);
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(64, s.jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    // The picker is given no warehouse when it is made, so the choice has to be in place before
    // that.
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    ASSERT_EQ(DMM->iMcBiezacy, 3);
    // Walks the query to its end and leaves it there, so whatever depends on the current row must
    // be checked before this runs or be located again after it.
    const auto wiersze = [](fb::Query *q) {
        QStringList w;
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString() + QLatin1Char(' ') +
                     q->fieldByName(QStringLiteral("CENA")).asDecimal().toString();
        return w;
    };
    // Neither outcome gives -1, so a callback that never ran can be told from a choice (61) and
    // from closing without one (0).
    int wybrany = -1;
    auto *okno = new TfrmIndeksyZeStanem(nullptr, 62, true);
    okno->poZamknieciu = [&](int id) { wybrany = id; };
    okno->showAsMdiChild(glowne.get());
    // Has to come before the rows are listed, since listing moves the query off this row.
    EXPECT_EQ(okno->queStany->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(), 62) << "the item given stands current";
    EXPECT_EQ(wiersze(okno->queStany), (QStringList{QStringLiteral("S-61 2.50"), QStringLiteral("S-61 3.00"), QStringLiteral("S-62 3.33")}));
    okno->vKliknietoTytul(QStringLiteral("CENA"));
    okno->vKliknietoTytul(QStringLiteral("CENA"));
    EXPECT_EQ(wiersze(okno->queStany), (QStringList{QStringLiteral("S-62 3.33"), QStringLiteral("S-61 3.00"), QStringLiteral("S-61 2.50")}))
        << "a second click on the column reverses it";
    // Picks the second price of S-61, the middle row, so the item handed back must come from the
    // current row and not from the first or last.
    okno->queStany->locate(QStringLiteral("CENA"), QStringLiteral("3.00"));
    okno->vWybierz();
    QCoreApplication::processEvents();
    EXPECT_EQ(wybrany, 61);

    // With 0 no item is asked for. wybrany still holds 61 from the first picker, so the 0 below
    // can only come from this one.
    auto *drugie = new TfrmIndeksyZeStanem(nullptr, 0, true);
    drugie->poZamknieciu = [&](int id) { wybrany = id; };
    drugie->showAsMdiChild(glowne.get());
    drugie->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(wybrany, 0);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    // The main window is released before the module, the reverse of how they were made.
    glowne.reset();
    modul.reset();
}

// The current stock of a warehouse: its working month from its closing, the empty groups only
// with "Ze stanami zerowymi", prices sorted as numbers, a row's turnover, and a warehouse closed
// in another year's database refused.
TEST(StanyMagazynu, TheCurrentStockWindow)
{
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    // Closed on 31 December, this warehouse has no month left in the database's year, which is
    // what the refusal at the end rests on.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 12, 31), QTime(0, 0)), Stany::kA1});
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 10000, 1200, 1200, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, d3, 15, -1);
        // Takes out all that was received of item 63, so its group is empty and shows only when
        // zero stocks are asked for.
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    auto *okno = new TfrmStanyWMagazynieBezKM(nullptr, true);
    okno->showAsMdiChild(glowne.get());
    EXPECT_EQ(okno->cmbMagazyn->currentText(), QStringLiteral("100 Setny")) << "the session's warehouse in context";
    EXPECT_EQ(okno->lblDataPrzetwarzania->text(), QStringLiteral("Marzec  %1").arg(ksiegi::kRok));
    // Leaves the query at its end, so a row has to be made current again before anything acts on
    // it.
    const auto symbole = [&] {
        QStringList w;
        for (okno->queStany->first(); !okno->queStany->eof(); okno->queStany->next())
            w << okno->queStany->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString();
        return w;
    };
    EXPECT_EQ(symbole(), (QStringList{QStringLiteral("S-61"), QStringLiteral("S-62")})) << "by name, without the empty group";
    okno->cmbZakres->setCurrentIndex(0);
    // The test reloads by its own call after setting the range; entry 0 includes the empty groups.
    okno->vWczytaj();
    EXPECT_EQ(symbole().size(), 3) << "Ze stanami zerowymi";
    // The first click sorts by price and the second reverses it. Sorted as texts, 12.00 would
    // stand below 2.50 and S-62 would come last.
    okno->vKliknietoTytul(QStringLiteral("CENA"));
    okno->vKliknietoTytul(QStringLiteral("CENA"));
    EXPECT_EQ(symbole(), (QStringList{QStringLiteral("S-62"), QStringLiteral("T-63"), QStringLiteral("S-61")}))
        << "12.00 above 5.00 above 2.50: numbers, not texts";
    // Listing left the query at its end; the first row after the sort is S-62, the item the
    // turnover window must name.
    okno->queStany->first();
    okno->vObroty();
    ASSERT_TRUE(frmObrotyIndeksu);
    // The stock window is locked while the turnover window is open, and free again once that has
    // closed and events have run.
    EXPECT_FALSE(okno->isEnabled());
    EXPECT_EQ(frmObrotyIndeksu->lblIndeks->text(), QStringLiteral("S-62"));
    frmObrotyIndeksu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(okno->isEnabled());

    // Printed as M5.2, read back by an independent reader: the rows, the exact total and the
    // footer with the code.
    if (testenv::requirePdftotext()) {
        const QString plik = s.folder.file(QStringLiteral("m52.pdf"));
        QString blad;
        // The export gets the window's own captions and rows, so the print holds what is loaded
        // now, the empty group of item 63 included.
        ASSERT_TRUE(wydrukstanow::bEksportuj(okno->cmbMagazyn->currentText(), okno->lblDataPrzetwarzania->text(), okno->wiersze(),
                                             plik, &blad))
            << blad.toStdString();
        const QString tekst = testenv::pdfText(plik);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stany w magazynie: 100 Setny"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Pozycja S-62"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("37,00"))) << "25.00 + 12.00 + 0.00" << tekst.toStdString();
        // Any number of blanks is accepted before the dash, as text read back from a PDF need not
        // keep their exact count.
        EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("\\( M5\\.2 \\) +- Drukowano dnia")))) << tekst.toStdString();
    }

    okno->cmbMagazyn->setCurrentIndex(okno->cmbMagazyn->findText(QStringLiteral("A1 Główny")));
    EXPECT_FALSE(okno->bZmienMagazyn());
    // The single argument fills both places, as Qt replaces every occurrence of the marker: the
    // database's year and the closing's year are the same here.
    EXPECT_TRUE(s.boxes.last().text.startsWith(QStringLiteral("Rok Bazy %1\nRok zamkniecia : %1").arg(ksiegi::kRok)));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// The current stock window with a search typed into its list.
KELM_PICTURE(ObrazyWydrukow, CurrentStockSearched)
{
    const QString folder = testenv::pictureFolder();
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 10000, 1200, 1200, {}, d3);
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    // A fixed size, so that the picture does not depend on the default one.
    glowne->resize(1000, 720);
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    auto *okno = new TfrmStanyWMagazynieBezKM(nullptr, true);
    okno->showAsMdiChild(glowne.get());
    // The click brings the keyboard to the list; the text typed next goes to whatever has the
    // focus.
    klawiatura::kliknijW(okno->grdStany);
    klawiatura::pisz(QStringLiteral("pozycja s-62"));
    // The window must repaint after the typing, or the picture would show an earlier state.
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/stany-w-magazynie.png")));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

// The program's menu opens the current stock through its launcher: a second call shows the window
// already open, and a user without the view right is refused with no window made.
TEST(StanyMagazynu, TheLauncherOfTheCurrentStock)
{
    Stany s;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    // The launcher is handed no parent, so the main window has to exist already.
    CMaterialowka::vStanyWMagazynieMDI();
    TfrmStanyWMagazynieBezKM *okno = frmStanyWMagazynie;
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->cmbMagazyn->currentIndex(), 0) << "a warehouse to start from";
    CMaterialowka::vStanyWMagazynieMDI();
    // The same pointer and a single child show that the second call reused the window.
    EXPECT_EQ(frmStanyWMagazynie, okno);
    EXPECT_EQ(glowne->mdiChildCount(), 1);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    // The shared pointer is null again after closing, so the null expected below cannot be hidden
    // by a leftover window.
    EXPECT_EQ(frmStanyWMagazynie, nullptr);

    // Rights are given under the window's class name; all four are 0 here, the right to view among
    // them.
    s.uzytkownikZPrawami(QStringLiteral("TfrmStanyWMagazynieBezKM"), 0, 0, 0, 0);
    // Emptied so that the last box read below can only come from the refused call.
    s.boxes.clear();
    CMaterialowka::vStanyWMagazynieMDI();
    EXPECT_EQ(frmStanyWMagazynie, nullptr);
    EXPECT_EQ(s.boxes.last().text, dmMain->sBrakPodgladu);
    glowne.reset();
    modul.reset();
}

} // namespace
