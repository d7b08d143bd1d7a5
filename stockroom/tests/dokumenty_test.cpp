// The stock documents through their windows: the warehouse chooser, the documents list, the
// header editor with numbering and a receipt's date, the position editor's receipt split and
// FIFO issue, the stock of an item by layers, deletion and a cancelled posting.

#include "oknodokumentow.h"

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"
#include "testing/dbfixture.h"
#include "testing/pictures.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokumentypozycje.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmfzg.h"
#include "stockroom/tfrminwentaryzacjadane.h"
#include "stockroom/tfrminwentaryzacjapozycje.h"
#include "stockroom/tfrmparametry.h"
#include "stockroom/tfrmstanindeksu.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/wspolne.h"
#include "stockroom/zamkniecie.h"
#include "ledger/core/tfrmdokumentydane.h"

#include <fb/field.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/masks.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include <cstdio>
#include <functional>

namespace {

using testenv::Button;

// Test world for the stock documents: adds to the ledger fixture a warehouse, an item counted in
// kilograms, a supplier, the stockroom module and a main window. The tests create it as a local
// variable instead of deriving from it, so each starts from its own rows and windows and tears
// them down on leaving the test body.
class Dokumenty : public ksiegi::Ksiegi {
public:
    // kMag and kIndeks are ids of rows the constructor inserts itself. kPZ and kLN are ids of
    // document codes: a receipt that brings stock in and an issue that takes it out. Rows added by
    // the tests use neighbouring ids such as 76 and 86, so changing these values can make inserts
    // collide.
    static constexpr int kMag = 75, kIndeks = 85, kPZ = 1, kLN = 10;

    // The rows go in before any window exists, and in the order they refer to each other: the
    // material account and the unit come before the item that names both.
    Dokumenty()
    {
        // The warehouse is closed up to 31 December of the year before kRok, which leaves January
        // of kRok as its working month; nowy() dates its documents there. CZY_JV is 0, so tests
        // that need the ledger fields switch it on themselves.
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '05', 'Surowce', ?, 1, 0, 0, 0, 0)"),
            {kMag, QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        // UPDATE OR INSERT matches on the id, so this works whether or not the database already
        // holds account 1. The item below refers to it through ID_KM.
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        // The kilogram is looked up, not assumed: it is the unit with multiplier 1 in the same
        // parent group as the unit whose symbol is 'tona'. Tests that need a unit convertible to
        // it, or one of another group, rely on that grouping.
        kg = wartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                                    "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                 .toInt();
        // The one item most tests work with. It has no PHWIU value, which the test of the item's
        // code beside the position relies on when it expects an empty panel.
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'CEM-1', 'Cement')"),
            {kIndeks, kg});
        dostawca = kontrahent(QStringLiteral("00042"), QStringLiteral("Hurtownia Budowlana"));
        // The module is created before the main window and released after it, so the windows have
        // the module for their whole life.
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    // Teardown order matters: the child windows close while the main window and the module still
    // exist, the pending events run, then the main window goes and the module last. A test that
    // leaves an unsaved edit open may get a question here, so such tests cancel the edit or set a
    // default answer.
    ~Dokumenty()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }

    // Declared before glowne on purpose of order: members are destroyed in reverse, so even
    // without the explicit resets the window would go before the module.
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    // Both ids are filled in by the constructor and are 0 until then: kg is the item's unit,
    // dostawca the counterparty that nowy() puts on a receipt.
    int kg = 0, dostawca = 0;

    // The documents window on the fixture's warehouse.
    TfrmDokXQ *okno()
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If opening fails the global window pointer is returned as it is, so
        // callers check it with ASSERT_TRUE.
        EXPECT_TRUE(magazyn::otworzDokumenty(kMag));
        return frmDokXQ;
    }
    // A new document of the code, dated in the working month, saved.
    TfrmDokumentyGlowka *nowy(TfrmDokXQ *o, int kod)
    {
        // The document is started but not stored here: the header comes back with its row in
        // DMM->queXQ still being edited. Callers go on with bZapisz(), change more fields first,
        // or cancel the dataset.
        o->vDodaj();
        TfrmDokumentyGlowka *g = o->frmGlowka;
        // vDodaj() can refuse, for instance when the user has no right to add, and then there is
        // no header window. Null is passed on so that the caller's ASSERT_TRUE stops the test.
        if (!g)
            return nullptr;
        g->vUstawKod(kod);
        // The date goes straight into the dataset that the list and the header share. The 15th is
        // the day that later shows up as the last number in the rows returned by pozycje().
        DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0)));
        // Just the receipt gets the supplier; the other codes used in these tests are started
        // without a counterparty.
        if (kod == kPZ)
            g->vUstawKontrahenta(dostawca);
        return g;
    }
    TfrmDokumentyPozycje *pozycja(TfrmDokumentyGlowka *g)
    {
        // Expects a header that is already stored, as its callers do. The editor is reached
        // through the global pointer, and when none opened null is returned and no item is chosen.
        g->vDodajPozycje();
        TfrmDokumentyPozycje *p = frmDokumentyPozycje;
        if (p)
            p->vUstawIndeks(kIndeks);
        return p;
    }
    QStringList pozycje(int dok)
    {
        // Each row comes back as one text: quantity, price, value and day of receipt, separated by
        // blanks, such as "2.0000 3.33 6.6600 15". Sorting by day and then price makes the
        // expected lists independent of the order in which the positions were inserted.
        return wiersze(QStringLiteral("SELECT ILOSC, CENA, WARTOSC, EXTRACT(DAY FROM DATA_PRZ) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ? "
                                      "ORDER BY DATA_PRZ, CENA, ID"),
                       {dok});
    }
    static void zamknij(ui::MdiChild *w)
    {
        // Closing alone is not enough: what the window posts while closing runs in the event round
        // that follows, and the next step of a test counts on its effects.
        w->close();
        QCoreApplication::processEvents();
    }
};

using klawiatura::kliknijTytul;

// A click on a node of the picker's period tree: the root (0) or the period of that number.
void kliknijOkres(TfrmFZG *fz, int iOkres)
{
    // The tree has one top item, the year. A failed assertion in this helper leaves the helper
    // alone; the calling test goes on and shows its own failures afterwards.
    QTreeWidgetItem *korzen = fz->treeOkresy->topLevelItem(0);
    ASSERT_TRUE(korzen) << "the year's periods";
    QTreeWidgetItem *w = korzen;
    // Each period's number sits in the item's user role. With 0, or with a number that no period
    // carries, the target remains the root.
    for (int i = 0; i < korzen->childCount(); ++i)
        if (iOkres != 0 && korzen->child(i)->data(0, Qt::UserRole).toInt() == iOkres)
            w = korzen->child(i);
    // The item has to be scrolled into view first, since visualItemRect() gives an empty rectangle
    // for an item that cannot be seen and the click would miss it.
    fz->treeOkresy->scrollToItem(w);
    QTest::mouseClick(fz->treeOkresy->viewport(), Qt::LeftButton, Qt::NoModifier, fz->treeOkresy->visualItemRect(w).center());
    QCoreApplication::processEvents();
    // Proves that the click reached the intended node; otherwise a wrong list of invoices would be
    // blamed on the period filter.
    ASSERT_EQ(fz->treeOkresy->currentItem(), w);
}

// A right click into the invoices: the menu's texts, and a click on the item of `sWybierz`.
QStringList menuSiatkiFaktur(ui::DBGrid *grid, const QString &sWybierz)
{
    // Filled by the timer's function through a reference. If no menu appears the list stays empty,
    // and the caller's comparison fails.
    QStringList teksty;
    // Scheduled before the right click because the menu may run its own event loop inside that
    // click; the timer then fires within that loop. The captured locals stay alive, since this
    // function does not return before its last round of events.
    QTimer::singleShot(0, grid, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        QAction *cel = nullptr;
        for (QAction *a : m->actions()) {
            // As the menu shows them, without their access letters' markers.
            teksty << QString(a->text()).remove(QLatin1Char('&'));
            // Compared after the access marker is removed, so callers pass the text as the user
            // reads it.
            if (teksty.last() == sWybierz)
                cel = a;
        }
        // The item is clicked at its place in the menu, as a user would do it. Without a match the
        // menu is closed, so that it does not stay open over the windows of the test.
        if (cel)
            QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(cel).center());
        else
            m->close();
    });
    // Aims at the third column of the first row, so the grid needs at least one row. The callers
    // arrange that the row they mean is the one at the top.
    const QPoint punkt = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, punkt);
    // QTest::mouseClick() delivers just the mouse events, and the request for a context menu that
    // a real platform adds has to be sent separately. It carries the position twice, within the
    // viewport and on the screen.
    QContextMenuEvent prosba(QContextMenuEvent::Mouse, punkt, grid->viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(grid->viewport(), &prosba);
    QCoreApplication::processEvents();
    return teksty;
}

// A receipt numbered from the counter, priced by its value: 3 for 10.00 is split into two
// prices on the user's word, and the header's value follows its positions.
TEST(DokumentyMagazynu, AReceiptIsNumberedSplitIntoTwoPricesAndValued)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // The title line of the window joins the warehouse's number and name with a dash between
    // double blanks.
    EXPECT_EQ(o->lblMagazyn->text(), QStringLiteral("05  -  Surowce"));
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    // The number is proposed as soon as the document is started, before it is saved: 1, as the
    // warehouse has no earlier receipt.
    EXPECT_EQ(DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asInteger(), 1);
    ASSERT_TRUE(g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    const int dok = g->iIdDokumentu;
    // After the save the counter row of this warehouse and code records 1 as the last number given
    // out, so the next proposal would be 2.
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = 1"),
                        {Dokumenty::kMag})
                  .toInt(),
              1);

    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    // With the toggle pressed the price is reckoned from the value typed; released, the value is
    // reckoned from quantity and price.
    p->spbLicz->setChecked(true);
    p->edtIlosc->setText(QStringLiteral("3"));
    p->edtWartosc->setText(QStringLiteral("10,00"));
    // setText() does not emit editingFinished, so the signal is sent by hand to make the editor
    // work out the price: 10.00 / 3 rounds to 3.33.
    emit p->edtWartosc->editingFinished();
    // 3 × 3.33 gives 9.99, one hundredth short of the 10.00 typed. That remainder is what the
    // editor reports as a mismatch.
    EXPECT_TRUE(p->bNiezgodnosc()) << "3 × 3.33 is not 10.00";
    // The answer is queued ahead because the question comes up inside bZapisz(), which does not
    // return until it is answered. Yes accepts the split.
    d.boxes.answer(Button::Yes);
    ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    Dokumenty::zamknij(p);
    // The remainder of 0.01 is put on one unit: 2 × 3.33 = 6.66 and 1 × 3.34 = 3.34, together
    // exactly 10.00. Both lines carry the document's day.
    EXPECT_EQ(d.pozycje(dok), (QStringList{QStringLiteral("2.0000 3.33 6.6600 15"), QStringLiteral("1.0000 3.34 3.3400 15")}));
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT WARTOSC FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}), QStringList{QStringLiteral("10.0000")});
    // The open header shows the new total without being reopened. The database keeps four
    // decimals, while the field shows two and a comma.
    EXPECT_EQ(g->DBEdit3->text(), QStringLiteral("10,00"));

    // The positions show every designed column, the ledger account by its displayed name.
    const int konto = d.konto(QStringLiteral("311"));
    // The account is written by SQL past the window's dataset, so the positions have to be
    // refreshed before the new value can be seen.
    d.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ID_KONTA_JV = ? WHERE ID_DOKUMENTU = ?"), {konto, dok});
    DMM->queXQPoz->refresh();
    QStringList pola;
    for (const ui::GridColumn &k : g->grdPozycje->columns())
        pola << k.fieldName;
    // The whole list is compared, so a column that is missing, added or moved in the grid's design
    // fails here. The order is part of the expectation.
    EXPECT_EQ(pola, (QStringList{"KM_opis", "INDEKS_opis", "NAZWA_INDEKSU_opis", "JM_opis", "ILOSC", "CENA", "WARTOSC",
                                 "KONTO_wyswietlane", "SERIA", "SWW_opis", "DATA_PRZ", "ID", "ID_DOKUMENTU", "ID_INDEKSU",
                                 "ID_MIARY", "DODAL", "ZMIENIL"}));
    // The column shows the account's display name from the chart of accounts, not the id stored in
    // the position.
    EXPECT_EQ(DMM->queXQPoz->fieldByName(QStringLiteral("KONTO_wyswietlane")).asString(),
              d.wartosc(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?"), {konto}).toString());
}

// A new document's row in the list shows its code and counterparty as soon as it is saved.
TEST(DokumentyMagazynu, ANewDocumentsRowShowsItsCodeAndCounterpartyAtOnce)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    // The save is tested together with the pointer, so a header that failed to open ends the test
    // without being dereferenced.
    ASSERT_TRUE(g && g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    const QAbstractItemModel *m = o->grdDok->model();
    // The row is taken from the list's current index, which therefore has to stand on the new
    // document after the save.
    const QModelIndex biezacy = o->grdDok->currentIndex();
    ASSERT_TRUE(biezacy.isValid());
    QStringList naglowki, wiersz;
    // Titles and cell texts are gathered side by side through the model, so a column can be found
    // by its title wherever the layout puts it.
    for (int k = 0; k < m->columnCount(); ++k) {
        naglowki << m->headerData(k, Qt::Horizontal).toString();
        wiersz << m->index(biezacy.row(), k).data().toString();
    }
    const QString sKod = d.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 1")).value(0);
    // If the title is not found, indexOf() gives -1 and value(-1) an empty text, so a missing
    // column fails the comparison instead of reading out of range.
    EXPECT_EQ(wiersz.value(int(naglowki.indexOf(QStringLiteral("Rodzaj")))), sKod);
    EXPECT_EQ(wiersz.value(int(naglowki.indexOf(QStringLiteral("Kontrahent")))), QStringLiteral("Hurtownia Budowlana"));
}

// An item code typed into the position's item field and left with Tab chooses that item, at
// any typing speed, and the quantity typed next lands in the quantity field; a code no item
// has is said and leaves the item as it was.
TEST(DokumentyMagazynu, AnItemCodeTypedAndLeftWithTabChoosesTheItem)
{
    Dokumenty d;
    // One code is the beginning of the other, PIA-2 and PIA-20. Typing the shorter one has to
    // choose exactly that item and not another that begins the same way.
    d.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (86, 1, ?, 'PIA-2', 'Piasek')"), {d.kg});
    d.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (87, 1, ?, 'PIA-20', 'Piasek płukany')"),
          {d.kg});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->cmbIndeks->currentData().toInt(), Dokumenty::kIndeks);
    // Keyboard focus depends on the active window, so the main window and the editor are activated
    // before any key is sent.
    QApplication::setActiveWindow(d.glowne.get());
    p->activateWindow();
    QCoreApplication::processEvents();
    // Types a code key by key and leaves with Tab. Each key goes to whatever widget has the focus
    // at that moment, as from a real keyboard, so a focus that jumps away during typing shows up
    // in the result.
    const auto wpisz = [&](const QString &sKod, int iPrzerwaMs) {
        p->cmbIndeks->setFocus(Qt::TabFocusReason);
        p->cmbIndeks->lineEdit()->selectAll();
        for (const QChar c : sKod) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            if (iPrzerwaMs)
                QTest::qWait(iPrzerwaMs);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    // The first pass sends the keys with no pause. The second waits 450 ms after each key while
    // events keep running, so timers started by the typing have a chance to fire between letters.
    for (const int iPrzerwa : {0, 450}) {
        SCOPED_TRACE(iPrzerwa);
        // Each pass starts again from the fixture's item and an empty quantity; otherwise the
        // second pass would find item 86 already chosen and prove nothing.
        p->vUstawIndeks(Dokumenty::kIndeks);
        p->edtIlosc->clear();
        d.boxes.clear();
        // Typed in small letters while the stored code is in capitals, so the search must not
        // depend on letter case.
        wpisz(QStringLiteral("pia-2"), iPrzerwa);
        EXPECT_EQ(p->cmbIndeks->currentData().toInt(), 86) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p->pnlJM->text(), d.wiersze(QStringLiteral("SELECT SYMBOL FROM KL_JEDNOSTKI WHERE ID = ?"), {d.kg}).value(0));
        // Tab has to land in the quantity, so the next figure typed ends up there and not in the
        // item field.
        EXPECT_EQ(QApplication::focusWidget(), p->edtIlosc);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("5"));
        EXPECT_EQ(d.boxes.count(), 0) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    d.boxes.clear();
    wpisz(QStringLiteral("XYZ"), 0);
    // Item 86, chosen in the last pass, has to survive the unknown code.
    EXPECT_EQ(p->cmbIndeks->currentData().toInt(), 86);
    EXPECT_EQ(d.boxes.texts(), QStringList{QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu")});
    // The text typed is replaced by the chosen item's own text. The two blanks after the code tell
    // PIA-2 from PIA-20.
    EXPECT_TRUE(p->cmbIndeks->currentText().startsWith(QStringLiteral("PIA-2  "))) << p->cmbIndeks->currentText().toStdString();
    // No is prepared in case closing asks about unsaved input, and allowUnusedAnswers() keeps the
    // test from failing when no question comes.
    d.boxes.answer(Button::No).allowUnusedAnswers();
    Dokumenty::zamknij(p);
    Dokumenty::zamknij(g);
}

// Typed from the keyboard, a price holds what the column stores: a third decimal is refused,
// never shown while the value is reckoned from two; every number is written as the editor writes
// numbers, with a comma.
TEST(DokumentyMagazynu, APriceTypedHoldsExactlyWhatIsStored)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    // The window is shown and made active so that setFocus() takes effect and leaving a field runs
    // its formatting.
    p->show();
    QApplication::setActiveWindow(p->window());
    p->edtIlosc->setFocus();
    // Real key presses are needed here: they pass through the field's input rules, whereas
    // setText() would put in a text that typing could not produce.
    QTest::keyClicks(p->edtIlosc, QStringLiteral("10"));
    p->edtCena->setFocus();
    // On losing the focus the quantity is rewritten with three decimals, so 10 becomes 10,000,
    // which is ten and not ten thousand.
    EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("10,000"));
    // The decimal point typed appears as a comma, and the key 4, which would be a third decimal,
    // leaves no trace.
    QTest::keyClicks(p->edtCena, QStringLiteral("1.234"));
    EXPECT_EQ(p->edtCena->text(), QStringLiteral("1,23")) << "the third decimal is refused";
    p->edtIlosc->setFocus();
    emit p->edtCena->editingFinished();
    EXPECT_EQ(p->edtCena->text(), QStringLiteral("1,23"));
    // The value is reckoned from the price that is shown: 10 × 1.23 = 12.30. With 1.234 kept
    // behind the display it would be 12.34.
    EXPECT_EQ(p->edtWartosc->text(), QStringLiteral("12,30"));
    ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    Dokumenty::zamknij(p);
    // section() keeps the first three parts of the row, quantity, price and value, and leaves the
    // day out of the comparison.
    EXPECT_EQ(d.pozycje(g->iIdDokumentu).value(0).section(QLatin1Char(' '), 0, 2), QStringLiteral("10.0000 1.23 12.3000"));
}

// Every amount, price and quantity field of the stock windows holds what its column holds: a
// sixteen-digit number typed stops at the column's digits before the comma with a message naming
// the limit, and leaving the field brings no unexpected error.
TEST(DokumentyMagazynu, EveryAmountPriceAndQuantityFieldHoldsWhatItsColumnHolds)
{
    Dokumenty d;
    // The id is drawn from the table's own generator, so records added later through the windows
    // cannot be given the same one. RDB$DATABASE is Firebird's one-row system table, used to
    // select a single value.
    const int inw = d.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    d.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ) VALUES (?, ?, ?, 'Roczna')"),
          {inw, Dokumenty::kMag, QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0))});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // Set before the header is opened, so that the header is built with the invoice value field in
    // use.
    DMM->iCzyWartoscFaktury = 1; // the parameters' switch that shows the invoice's value
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Opens the position editor when a case first asks for it and hands back the open one
    // afterwards, so the cases for quantity, price and value share one window.
    const auto pozycja = [&] {
        if (!frmDokumentyPozycje)
            d.pozycja(g);
        return frmDokumentyPozycje;
    };
    // A guarded pointer: it turns null when the stocktaking window is destroyed, and the next use
    // would then open a new one.
    QPointer<TfrmInwentaryzacjaPozycje> spis;
    // Opens the stocktaking list for the record inserted above and starts a new row, once. The
    // row's editor is then found as a child of the main window, so null comes back if it did not
    // open.
    const auto spisu = [&]() -> TfrmInwentaryzacjaDane * {
        if (!spis) {
            spis = new TfrmInwentaryzacjaPozycje(nullptr, inw);
            spis->showAsMdiChild(d.glowne.get());
            spis->vDodaj();
        }
        return d.glowne->findChild<TfrmInwentaryzacjaDane *>();
    };
    // Reaches an edit field of a dictionary: opens the list through its static opener, starts a
    // new record unless one is being edited, and asks the record window for the control of the
    // given column. The list pointer is taken by reference to the global one, because the opener
    // is what fills it.
    const auto slownika = [&](QPointer<TfrmSlownikXQ> &lista, void (*otworz)(QWidget *), const char *pole) -> QLineEdit * {
        if (!lista)
            otworz(nullptr);
        if (!lista)
            return nullptr;
        if (!lista->frmDane)
            lista->vDodaj();
        // The cast gives null when the column is shown by another kind of control, and the case
        // then stops at its ASSERT_TRUE.
        return lista->frmDane ? qobject_cast<QLineEdit *>(lista->frmDane->kontrolka(QLatin1String(pole))) : nullptr;
    };
    // One field under test. iCyfry is the number of digits its column allows before the comma and
    // iSkala the number after it; edycja is called when the case's turn comes, so a window opens
    // no earlier than needed.
    struct Przypadek {
        const char *pole;
        std::function<QLineEdit *()> edycja;
        int iCyfry, iSkala;
    };
    const Przypadek przypadki[] = {
        // First: the header is disabled while a line editor is open.
        {"Dokument: Wartość faktury", [&] {
             // After the save the dataset is only browsing, and a data-bound field takes typing
             // once its dataset is being edited.
             if (DMM->queXQ->state() == fb::DataSetState::Browse)
                 DMM->queXQ->edit();
             return g->DBEdit4;
         },
         11, 2},
        {"Pozycja: Ilość", [&] { return pozycja() ? pozycja()->edtIlosc : nullptr; }, 11, 3},
        {"Pozycja: Cena", [&] { return pozycja() ? pozycja()->edtCena : nullptr; }, 13, 2},
        {"Pozycja: Wartość", [&]() -> QLineEdit * {
             if (!pozycja())
                 return nullptr;
             // The value can be typed when the price is reckoned from it, so the toggle is pressed
             // before the field is handed over.
             pozycja()->spbLicz->setChecked(true);
             return pozycja()->edtWartosc;
         },
         11, 2},
        {"Inwentaryzacja: Ilość", [&] { return spisu() ? spisu()->edtIlosc : nullptr; }, 11, 3},
        {"Inwentaryzacja: Cena", [&] { return spisu() ? spisu()->edtCena : nullptr; }, 13, 2},
        {"Jednostki miary: Przelicznik", [&] { return slownika(frmJednostkiMiary, &CMaterialowka::vJednostkiMiaryMDI, "PRZELICZNIK"); },
         11, 4},
        {"Kartoteka: Stan minimalny", [&] { return slownika(frmIndeksy, &CMaterialowka::vIndeksyMDI, "MINIMUM"); }, 11, 3},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.pole);
        QLineEdit *e = p.edycja();
        ASSERT_TRUE(e);
        // Each field lives in a different window, so its own window is shown and activated before
        // the focus is set.
        e->window()->show();
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        e->clear();
        d.boxes.clear();
        QTest::keyClicks(e, QStringLiteral("1234567890123456"));
        // With 11 digits allowed the field keeps 12345678901, with 13 it keeps 1234567890123. The
        // surplus keys change nothing.
        EXPECT_EQ(e->text(), QStringLiteral("1234567890123456").left(p.iCyfry));
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Each refused key brings one message: 16 - 11 = 5 of them for an 11-digit field and 16 -
        // 13 = 3 for a 13-digit one. An exact match also means that leaving the field with Tab
        // added no further box.
        EXPECT_EQ(d.boxes.texts(), QStringList(16 - p.iCyfry, ui::numberLimitText(p.iCyfry, p.iSkala)));
    }
}

// A transfer out goes to another warehouse: its list of receiving warehouses leaves its own out.
TEST(DokumentyMagazynu, ATransferOffersEveryWarehouseButItsOwn)
{
    Dokumenty d;
    // A second warehouse for the transfer to go to. Apart from the fixture's own, it is the one
    // that has to appear in the list.
    d.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                         "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (76, '06', 'Hala', ?, 1, 0, 0, 0, 0)"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // 101 is the code of a transfer out. nowy() sets no counterparty for it, and the receiving
    // warehouse is left unchosen, since the list alone is looked at.
    TfrmDokumentyGlowka *g = d.nowy(o, 101);
    ASSERT_TRUE(g);
    QStringList lista;
    for (int i = 0; i < g->cmbMagMM->count(); ++i)
        lista << g->cmbMagMM->itemText(i);
    // Comparing the complete list checks both sides at once: warehouse 06 is offered and the
    // document's own 05 is not.
    EXPECT_EQ(lista, QStringList{QStringLiteral("06  Hala")});
}

// The largest quantity at the largest price is worth more than a value keeps: the line is refused
// saying so, with no unexpected error on the way.
TEST(DokumentyMagazynu, ALineWorthMoreThanAValueKeepsIsRefusedSayingSo)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    p->show();
    QApplication::setActiveWindow(p->window());
    p->edtIlosc->setFocus();
    // Eleven nines for the quantity and thirteen for the price, the most digits each field
    // accepts. Their product is about 10 to the 24th, far above the limit of 99 999 999 999,99
    // named in the message.
    QTest::keyClicks(p->edtIlosc, QStringLiteral("99999999999"));
    QTest::keyClick(p->edtIlosc, Qt::Key_Tab);
    p->edtCena->setFocus();
    QTest::keyClicks(p->edtCena, QStringLiteral("9999999999999"));
    QTest::keyClick(p->edtCena, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Cleared just before the save, so the single box expected below must come from the save
    // itself.
    d.boxes.clear();
    EXPECT_FALSE(p->bZapisz());
    ASSERT_EQ(d.boxes.texts().size(), 1) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The leading dot belongs to the numbering of the form's errors, as in "1.Pole ...", and
    // contains() leaves the number itself open.
    EXPECT_TRUE(d.boxes.texts().front().contains(QStringLiteral(".Wartość pozycji (ilość x cena) przekracza 99 999 999 999,99 !")))
        << d.boxes.texts().front().toStdString();
    // The refusal must leave no position behind, not even one with a shortened value.
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {g->iIdDokumentu}).toInt(), 0);
}

// An issue by "Automat" takes the oldest layers at their prices; a manual issue cannot take more
// than its layer holds.
TEST(DokumentyMagazynu, IssuesTakeLayersAndNeverMoreThanTheStock)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    // Two layers of the same item on the same day, 4 at 1.00 and 8 at 4.00. With equal dates it is
    // the price that tells them apart.
    for (const auto &[ilosc, cena] : {std::pair{"4", "1,00"}, std::pair{"8", "4,00"}}) {
        TfrmDokumentyPozycje *p = d.pozycja(pz);
        ASSERT_TRUE(p);
        p->edtIlosc->setText(QString::fromLatin1(ilosc));
        p->edtCena->setText(QString::fromLatin1(cena));
        ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        Dokumenty::zamknij(p);
    }
    Dokumenty::zamknij(pz);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    const int dok = ln->iIdDokumentu;

    TfrmDokumentyPozycje *p = d.pozycja(ln);
    ASSERT_TRUE(p);
    p->edtIlosc->setText(QStringLiteral("6"));
    // Issues the quantity typed without a layer being chosen: the stock layers are used up one
    // after another.
    ASSERT_TRUE(p->bAutomat());
    Dokumenty::zamknij(p);
    // 6 is made of the whole first layer, 4 × 1.00, and 2 out of the second, 2 × 4.00 = 8.00. The
    // issue gets one position per layer, because each keeps the price of its layer.
    EXPECT_EQ(d.pozycje(dok), (QStringList{QStringLiteral("4.0000 1.00 4.0000 15"), QStringLiteral("2.0000 4.00 8.0000 15")}));

    // By hand from the layer at 4.00, which holds 6 now: 7 is refused, 6 goes.
    p = d.pozycja(ln);
    ASSERT_TRUE(p);
    // The window that shows the item's layers, opened here as a chooser for the position editor.
    // It works on the period held in DMM->iOkres.
    auto *stan = new TfrmStanIndeksu(p, true, Dokumenty::kIndeks, Dokumenty::kMag, DMM->iOkres);
    // After 2 of the 8 were issued, 6 remain in the layer at 4.00, worth 24.00; the layer at 1.00
    // is used up.
    EXPECT_EQ(stan->pnlRazem->text(), QStringLiteral("6,000"));
    EXPECT_EQ(stan->pnlWartosc->text(), QStringLiteral("24,00"));
    ASSERT_TRUE(stan->queStan->locate(QStringLiteral("CENA"), QStringLiteral("4.00")));
    // Called when the chooser closes, with true if a layer was chosen. The choice travels through
    // the fields of the data module, unit, price as text and day of receipt, and is put together
    // here as a Partia for the editor.
    stan->poZamknieciu = [p](bool bWybrany) {
        TfrmDokumentyPozycje::Partia w;
        w.iIdMiary = DMM->iIdMiaryPartii;
        // parse() gives an optional result that is dereferenced unchecked, so the price text in
        // the data module has to be a valid number at this point.
        w.cena = *sys::Decimal::parse(DMM->sCenaPartii);
        w.tData = DMM->tDataPrzyjeciaPartii;
        if (bWybrany)
            p->vUstawPartie(w);
    };
    // Choosing closes the window; the round of events after it lets the callback hand the layer to
    // the editor before the quantity is typed.
    stan->vWybierz();
    QCoreApplication::processEvents();
    // One more than the 6 left in the chosen layer. The save has to fail with the negative-stock
    // message and keep the editor usable for the corrected quantity.
    p->edtIlosc->setText(QStringLiteral("7"));
    d.boxes.clear();
    EXPECT_FALSE(p->bZapisz());
    EXPECT_EQ(d.boxes.last().text, TDMM::sStanUjemny());
    p->edtIlosc->setText(QStringLiteral("6"));
    EXPECT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    Dokumenty::zamknij(p);
    // The stock is read from the database procedure, not from a window: 12 received, 6 issued by
    // "Automat" and 6 by hand leave nothing.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT SUM(ILOSC) FROM XQ_STAN_INDEKSU(?, ?, ?)"), {DMM->iOkres, Dokumenty::kMag, Dokumenty::kIndeks}),
              QStringList{QStringLiteral("0.0000")});
    // The issue's value is the sum of its three positions: 4.00 + 8.00 + 24.00 = 36.00.
    EXPECT_EQ(ln->DBEdit3->text(), QStringLiteral("36,00"));
}

// "Automat" asked for more than there is issues what there is, layer by layer at their prices,
// says how much went and closes; with nothing left it writes nothing and says 0.00.
TEST(DokumentyMagazynu, AnAutomaticIssueShortOfStockIssuesWhatThereIsAndSaysHowMuch)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    // Seven units in stock altogether, 4 at 1.00 and 3 at 2.50. Both requests below ask for more
    // than is there at their time.
    for (const auto &[ilosc, cena] : {std::pair{"4", "1,00"}, std::pair{"3", "2,50"}}) {
        TfrmDokumentyPozycje *p = d.pozycja(pz);
        ASSERT_TRUE(p);
        p->edtIlosc->setText(QString::fromLatin1(ilosc));
        p->edtCena->setText(QString::fromLatin1(cena));
        ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        Dokumenty::zamknij(p);
    }
    Dokumenty::zamknij(pz);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    const int dok = ln->iIdDokumentu;
    // One request and its outcome. pozycje is what the whole issue holds after the step, not what
    // the step added, so the second case repeats the rows of the first.
    const struct {
        const char *ilosc;
        QStringList pozycje;
        QString tekst;
    } wydania[] = {
        {"10", {QStringLiteral("4.0000 1.00 4.0000 15"), QStringLiteral("3.0000 2.50 7.5000 15")},
         QStringLiteral("Brak żądanej ilości na stanie !\nWydano tylko : 7,00  ")},
        {"5", {QStringLiteral("4.0000 1.00 4.0000 15"), QStringLiteral("3.0000 2.50 7.5000 15")},
         QStringLiteral("Brak żądanej ilości na stanie !\nWydano tylko : 0,00  ")},
    };
    for (const auto &w : wydania) {
        SCOPED_TRACE(w.ilosc);
        // The editor is expected to close itself, so it is held by a guarded pointer that turns
        // null when the window is destroyed and is never left dangling.
        QPointer<TfrmDokumentyPozycje> p = d.pozycja(ln);
        ASSERT_TRUE(p);
        p->activateWindow();
        p->edtIlosc->setFocus();
        QCoreApplication::processEvents();
        // The text is selected so that the new figure replaces whatever the field already shows.
        p->edtIlosc->selectAll();
        QTest::keyClicks(p->edtIlosc, QString::fromLatin1(w.ilosc));
        d.boxes.clear();
        // Ctrl+A pressed in the quantity field starts the automatic issue; the test depends on the
        // editor taking the key before the field uses it to select its text.
        QTest::keyClick(p->edtIlosc, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(d.boxes.count(), 1) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.boxes.last().caption, QStringLiteral(" Uwaga !! "));
        EXPECT_EQ(d.boxes.last().text, w.tekst);
        EXPECT_EQ(d.boxes.last().icon, testenv::Icon::Warning);
        EXPECT_FALSE(p) << "the window closes";
        // In the first case 7 of the 10 are issued. In the second nothing is left, so the rows
        // must be the same as before, without an empty position added.
        EXPECT_EQ(d.pozycje(dok), w.pozycje);
    }
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT SUM(ILOSC) FROM XQ_STAN_INDEKSU(?, ?, ?)"), {DMM->iOkres, Dokumenty::kMag, Dokumenty::kIndeks}),
              QStringList{QStringLiteral("0.0000")});
    // 4 × 1.00 + 3 × 2.50 = 11.50, unchanged by the second request.
    EXPECT_EQ(ln->DBEdit3->text(), QStringLiteral("11,50"));
}

// The header: a receipt issued from keeps its date; a document in another month than the
// working one is refused with the second line; an approved one cannot be deleted.
TEST(DokumentyMagazynu, HeaderRefusalsAndDeletion)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    const int dokPZ = pz->iIdDokumentu;
    // The position is inserted by SQL to keep the setup short: 5 units at 2.00, dated like the
    // receipt itself.
    d.sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                         "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 5, 2.00, 10.00, ?)"),
          {dokPZ, Dokumenty::kIndeks, d.kg, QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0))});
    Dokumenty::zamknij(pz);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    // Takes 2 of the 5 from the receipt's layer without a window. The function returns an error
    // text, so an empty one means the issue was made.
    ASSERT_EQ(DMM->sWydajFifo(ln->iIdDokumentu, Dokumenty::kIndeks, QStringLiteral("2"), d.kg, QVariant()), QString());
    Dokumenty::zamknij(ln);

    // The list is read again because the rows were changed past it, and then placed on the
    // receipt, since vZmien() opens the current document.
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokPZ));
    o->vZmien();
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    DMM->queXQ->edit();
    // The 20th is in the same working month, so the date would be acceptable in itself. What
    // stands in the way is that units of this receipt have been issued already.
    DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0)));
    d.boxes.clear();
    EXPECT_FALSE(g->bZapisz());
    EXPECT_TRUE(d.boxes.last().text.contains(QStringLiteral("wydano już"))) << d.boxes.last().text.toStdString();
    // Read from the database, not from the dataset, which still holds the refused date.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_DOKUMENTU) FROM XQ_DOKUMENTY WHERE ID = ?"), {dokPZ}),
              QStringList{QStringLiteral("15")});
    // The next month, tried within the same edit. sBledy() gives the form's list of errors without
    // attempting a save, so the text can be compared in full.
    DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 2, 1), QTime(0, 0)));
    EXPECT_EQ(g->sBledy(), QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                          "1.Pole DATA DOKUMENTU niezgdna  z okresem wprowadzania !\n"));
    // The edit is cancelled before closing, so the header has no changes left to ask about.
    DMM->queXQ->cancel();
    Dokumenty::zamknij(g);

    // The receipt cannot go while its layer is issued from; the issue alone can.
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokPZ));
    d.boxes.clear();
    // Yes agrees to the deletion, so the refusal that follows comes from the layers being in use
    // and not from the user.
    d.boxes.answer(Button::Yes);
    o->vUsun();
    EXPECT_TRUE(d.boxes.last().text.startsWith(QStringLiteral("Z przyjęć tego dokumentu wydano już"))) << d.boxes.last().text.toStdString();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {dokPZ}).toInt(), 1);
    // The failed deletion must not leave the row missing from the list: it is found again without
    // a refresh by the test.
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokPZ)) << "the list shows the receipt again";
    // Approved directly in the database, then read again, so the next deletion meets an approved
    // document. No answer is queued for it, and the last box is the refusal itself.
    d.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ZATWIERDZONY = 1 WHERE ID = ?"), {dokPZ});
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokPZ));
    d.boxes.clear();
    o->vUsun();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Dokument zatwierdzony nie można kasować "));
    // The switch that lifts the locks on documents has to be off in normal work; the emergency
    // entry test covers the one case that turns it on.
    EXPECT_FALSE(DMM->bBezBlokad);
    // A second documents window is refused while this one is open.
    CMaterialowka::vDokumentyMDI();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Otwarte okna korzystajace z dokumetów XQ"));
}

// A trigger's refusal of a deletion or an approval reaches the box in its own Polish words:
// the exception's number and name and the place the engine names ("At trigger …") stay out.
TEST(DokumentyMagazynu, ATriggersRefusalOfADeletionOrAnApprovalIsToldInItsOwnWords)
{
    Dokumenty d;
    // An exception with a Polish text of its own, raised by the two triggers below. Its name and
    // theirs are what must not show up in the message.
    d.sql(QStringLiteral("CREATE EXCEPTION E_TEST_ODMOWA 'Magazyn jest w trakcie inwentaryzacji.'"));
    d.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_ODMOWA TO PUBLIC"));
    d.sql(QStringLiteral("CREATE TRIGGER T_TEST_ODMOWA_BD FOR XQ_DOKUMENTY BEFORE DELETE AS BEGIN EXCEPTION E_TEST_ODMOWA; END"));
    // Raised just when the approval flag changes, so other updates of the document still go
    // through. IS DISTINCT FROM also compares correctly when one of the values is null.
    d.sql(QStringLiteral("CREATE TRIGGER T_TEST_ODMOWA_BU FOR XQ_DOKUMENTY BEFORE UPDATE AS BEGIN "
                         "IF (NEW.ZATWIERDZONY IS DISTINCT FROM OLD.ZATWIERDZONY) THEN EXCEPTION E_TEST_ODMOWA; END"));
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    const int dok = pz->iIdDokumentu;
    Dokumenty::zamknij(pz);
    // Both steps run on the same document. The deletion comes first and is refused, so the
    // document is still there for the approval.
    const struct {
        const char *nazwa;
        bool bPyta; // asks first
        std::function<void()> krok;
    } przypadki[] = {
        {"deletion", true, [o] { o->vUsun(); }},
        {"approval", false, [o] { o->vZatwierdz(true); }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        o->vOdswiez();
        ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok));
        d.boxes.clear();
        // An answer is queued for the deletion alone, because the approval is expected to run
        // without a question.
        if (p.bPyta)
            d.boxes.answer(Button::Yes);
        p.krok();
        ASSERT_GE(d.boxes.count(), 1);
        // The last box is examined, since the deletion shows its question before the refusal.
        const QString tekst = d.boxes.last().text;
        EXPECT_TRUE(tekst.contains(QStringLiteral("Magazyn jest w trakcie inwentaryzacji."))) << tekst.toStdString();
        // Fragments that Firebird adds around a trigger's message. The comparison ignores letter
        // case, and the name without its ending matches both triggers.
        for (const char *slowo : {"exception", "E_TEST_ODMOWA", "At trigger", "T_TEST_ODMOWA", "line:"})
            EXPECT_FALSE(tekst.contains(QLatin1String(slowo), Qt::CaseInsensitive)) << tekst.toStdString();
        // Neither the failed deletion nor the failed approval may change the stored row: it still
        // exists and is not approved.
        EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ZATWIERDZONY FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}), QStringList{QStringLiteral("0")});
    }
}

// Deleting an M- deletes the M+ made from it in the same piece of work.
TEST(DokumentyMagazynu, DeletingAnMMinusDeletesItsMPlusWithIt)
{
    Dokumenty d;
    // Both transfer codes are written with known texts, because the question checked below names
    // them as M- and M+.
    d.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (101, 'M-', 'test', -1) MATCHING (ID)"));
    d.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (102, 'M+', 'test', 1) MATCHING (ID)"));
    // Inserts a transfer document directly. Its id also serves as its number, which keeps the
    // numbers distinct, and para is the id of the paired document, or null for none.
    auto dokument = [&d](int kod, const QVariant &para) {
        const int id = d.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                             "ZNAK, KOREKTA, ZATWIERDZONY, ID_DOKUMENTU_MM, DATA_DOKUMENTU) VALUES (?, 1, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
              {id, Dokumenty::kMag, ksiegi::kRok, kod, id, kod == 101 ? -1 : 1, para, QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0))});
        return id;
    };
    // The M+ goes in first, since the M- has to carry its id as the pair.
    const int plus = dokument(102, QVariant());
    const int minus = dokument(101, plus);
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), minus));
    d.boxes.clear();
    d.boxes.answer(Button::Yes);
    o->vUsun();
    // The question itself must warn that two documents go, as the list shows the user just the
    // selected one.
    EXPECT_EQ(d.boxes.texts().value(0), QStringLiteral("Usunąć cały wybrany dokument M-  i  dokument M+"))
        << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Counting both ids together would show 1 if either document stayed behind without its pair.
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID IN (?, ?)"), {minus, plus}).toInt(), 0)
        << d.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Two workstations change one receipt line. This one saves 11 through the editor: the header
// holds the lines' value as soon as the line is stored. The editor opened again reads 11; the
// other workstation then saves 12 (its own connection); 13 typed here is refused whole with
// the changed-row message, and the other's line and header stay as it saved them, also after
// this editor and its header window close.
TEST(DokumentyMagazynu, ASecondSaveOfALineChangedMeanwhileIsRefusedWhole)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    const int dok = g->iIdDokumentu;
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    p->edtIlosc->setText(QStringLiteral("10"));
    p->edtCena->setText(QStringLiteral("9,50"));
    ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    Dokumenty::zamknij(p);
    // Quantity and value of the line and the value of the header in one text, read together so a
    // line stored without its header's total is noticed.
    const auto stan = [&] {
        return d.wiersze(QStringLiteral("SELECT P.ILOSC, P.WARTOSC, D.WARTOSC FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                        "ON D.ID = P.ID_DOKUMENTU WHERE D.ID = ?"),
                         {dok});
    };
    // 10 × 9.50 = 95.00, which is also the header's value as this is its only line.
    ASSERT_EQ(stan(), QStringList{QStringLiteral("10.0000 95.0000 95.0000")});

    // Replaces a field's content by real keys and leaves with Tab, so that the editor recalculates
    // as it does for a user.
    const auto wpisz = [](QLineEdit *e, const QString &s) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, s);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    g->vZmienPozycje();
    p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    wpisz(p->edtIlosc, QStringLiteral("11"));
    QTest::mouseClick(p->btnZapisz, Qt::LeftButton);
    // 11 × 9.50 = 104.50 in the line and in the header alike, checked before any window is closed.
    EXPECT_EQ(stan(), QStringList{QStringLiteral("11.0000 104.5000 104.5000")}) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyPozycje) << "the editor closes after its save";

    // This editor now holds the line as it was at 11. That reading is what the later save is
    // measured against.
    g->vZmienPozycje();
    p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("11,000"));
    const int poz = d.wartosc(QStringLiteral("SELECT ID FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {dok}).toInt();
    // The other workstation is played by statements run on a connection of their own. They change
    // the quantity, the value 12 × 9.50 = 114.00 and the header's total, past everything this
    // program holds in memory.
    testenv::runStatement(d.inst.companyDb,
                          QStringLiteral("UPDATE XQ_DOK_POZ SET ILOSC_WPROWADZ = 12, ILOSC = 12, WARTOSC = 114.00 WHERE ID = ?"), {poz});
    testenv::runStatement(d.inst.companyDb, QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = 114.00 WHERE ID = ?"), {dok});
    wpisz(p->edtIlosc, QStringLiteral("13"));
    d.boxes.clear();
    QTest::mouseClick(p->btnZapisz, Qt::LeftButton);
    EXPECT_EQ(d.boxes.texts(), QStringList{QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały zapisane.")});
    // With 13 the value would have been 123.50. Neither the line nor the header may show any part
    // of it.
    EXPECT_EQ(stan(), QStringList{QStringLiteral("12.0000 114.0000 114.0000")});
    ASSERT_TRUE(frmDokumentyPozycje) << "the refused editor stays open";
    d.boxes.setFallback(Button::No); // its changes are not saved on closing
    // The editor closes with 13 still typed in it; checking the rows again afterwards proves that
    // closing does not write what the save refused.
    Dokumenty::zamknij(p);
    EXPECT_EQ(stan(), QStringList{QStringLiteral("12.0000 114.0000 114.0000")});

    // While the other workstation's save of the line is under way, this one is told so.
    g->vZmienPozycje();
    p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    {
        // The second connection updates the line and leaves its transaction open, so the row stays
        // locked while the editor tries to save 14. This gives another message than a change that
        // is already committed.
        testenv::Connection inny(d.inst.companyDb);
        fb::executeQuery(&inny.db, &inny.tr, QStringLiteral("UPDATE XQ_DOK_POZ SET ILOSC = 15 WHERE ID = ?"), {poz});
        wpisz(p->edtIlosc, QStringLiteral("14"));
        d.boxes.clear();
        QTest::mouseClick(p->btnZapisz, Qt::LeftButton);
        EXPECT_EQ(d.boxes.texts(), QStringList{QStringLiteral("Ta pozycja jest właśnie zapisywana na innym stanowisku.\n"
                                                              "Zmiany nie zostały zapisane - spróbuj ponownie.")});
        // The rollback drops the 15 and frees the row, so the rows checked next still hold the 12
        // saved before.
        inny.tr.rollback();
    }
    EXPECT_EQ(stan(), QStringList{QStringLiteral("12.0000 114.0000 114.0000")});
    // The editor and then the header close with 14 still typed. The fallback No set earlier
    // answers any question, and the stored rows must not move.
    Dokumenty::zamknij(p);
    Dokumenty::zamknij(g);
    EXPECT_EQ(stan(), QStringList{QStringLiteral("12.0000 114.0000 114.0000")});
}

// Cancelling a posting from the list unlinks every stock document of that ledger document, and
// the ledger document is gone.
TEST(DokumentyMagazynu, CancellingAPostingFromTheList)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    const int dok = ln->iIdDokumentu;
    Dokumenty::zamknij(ln);
    // A ledger document made by the base fixture. The stock document is then linked to it by SQL,
    // as if it had been posted.
    const int jv = d.dokument();
    d.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {jv, dok});
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok));
    // Two answers are queued, because cancelling a posting is confirmed twice. With just one, the
    // second question would have no prepared answer.
    d.boxes.answer(Button::Yes).answer(Button::Yes);
    o->vAnulujDekretacje();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Proces anulowania dekretacji ukończony pomyślnie"));
    // COALESCE turns null into 0, so the test accepts either way of storing "no ledger document".
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {jv}).toInt(), 0);
}

// The parameters: read-only without the right to change; a changed item-code mask is asked
// about and kept on No while the rest is saved, and the data module reads the row again. With
// numbering per month the counter and the document's scope are the month; a counter corrected
// by hand gives the next proposal.
TEST(DokumentyMagazynu, ParametersAndCountersSteerTheNumbering)
{
    Dokumenty d;
    // The four figures are the rights to view, change, add and delete. Here the window may be
    // opened but not changed.
    d.uzytkownikZPrawami(QStringLiteral("TfrmParametry"), 1, 0, 0, 0);
    CMaterialowka::vParametryMDI();
    ASSERT_TRUE(frmParametry);
    frmParametry->vZmien();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Brak uprawnień do edycji,dopisu "));
    // The refusal has to leave the fields disabled, not just show a message.
    EXPECT_FALSE(frmParametry->edtMaska->isEnabled());
    Dokumenty::zamknij(frmParametry);

    d.uzytkownikZPrawami(QStringLiteral("TfrmParametry"), 1, 1, 0, 0);
    CMaterialowka::vParametryMDI();
    ASSERT_TRUE(frmParametry);
    frmParametry->vZmien();
    ASSERT_TRUE(frmParametry->edtMaska->isEnabled());
    // The mask in force is remembered to be compared after the save, since the edit below puts
    // another into the dataset.
    const QString maska = DMM->sMaskaIndeksu;
    DMM->queParametry->fieldByName(QStringLiteral("INDEKS_MASKA")).setValue(QStringLiteral("99999"));
    // The second choice of the group, index 1, is numbering per month; the data module must show
    // the same 1 after the save.
    frmParametry->rgNumeracja->setItemIndex(1);
    // No answers the question about the changed mask. The save still returns true: the mask goes
    // back to the old one and the numbering scope is stored.
    d.boxes.answer(Button::No);
    ASSERT_TRUE(frmParametry->bZapisz());
    EXPECT_EQ(DMM->sMaskaIndeksu, maska);
    EXPECT_EQ(DMM->iZakresNumeracji, 1);
    Dokumenty::zamknij(frmParametry);

    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(g && g->bZapisz());
    // The first 1 is the scope of the numbering, now the month of January; the documents that
    // other tests insert with yearly numbering carry the year in that column. The second 1 is the
    // document's number.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT UNIKALNA_NUMERACJA, NR_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = ?"), {g->iIdDokumentu}),
              QStringList{QStringLiteral("1 1")});
    Dokumenty::zamknij(g);
    o->vNumery();
    auto *numery = qobject_cast<TfrmNumery *>(d.glowne->findMdiChild(QStringLiteral("TfrmNumery")));
    ASSERT_TRUE(numery);
    ASSERT_TRUE(numery->queNumery->locate(QStringLiteral("ID_KODU_DOK"), Dokumenty::kLN));
    numery->vZmien();
    // The counter keeps the last number given out, so 7 means that the next document gets 8.
    numery->queNumery->fieldByName(QStringLiteral("NR_WYSTAWIONY")).setValue(7);
    ASSERT_TRUE(numery->bZapisz());
    Dokumenty::zamknij(numery);
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT MC, NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = ?"),
                        {Dokumenty::kMag, Dokumenty::kLN}),
              QStringList{QStringLiteral("1 7")});
    g = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(g);
    // 7 + 1, although just one document with number 1 exists: the proposal follows the counter and
    // not the documents.
    EXPECT_EQ(DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asInteger(), 8);
    // The document was started just to see its number, so it is cancelled and teardown has nothing
    // to ask about.
    DMM->queXQ->cancel();
}

// A receipt linked to a purchase invoice: the picker offers the incomplete invoices on "FZ",
// the link takes the invoice's number and counterparty, and the invoice then lists the receipt.
// A document of another code keeps the invoice number but no link.
TEST(DokumentyMagazynu, AReceiptIsLinkedToItsPurchaseInvoice)
{
    Dokumenty d;
    // Two invoices of the same supplier that differ in KOMPLET_PZ: 501 still lacks receipts, 502
    // is complete.
    for (const auto &[id, nr, komplet] : {std::tuple{501, "FV 7/2010", 0}, std::tuple{502, "FV 8/2010", 1}})
        d.sql(QStringLiteral("INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, KOMPLET_PZ, "
                             "NETTO_REJ, DODAL, DATA_DODANIA) VALUES (?, 1, 1, 1, ?, ?, ?, 100, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QString::fromLatin1(nr), d.dostawca, komplet});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    // The counterparty set by nowy() is removed, so finding it in the stored row later proves that
    // it came from the invoice.
    DMM->queXQ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).clear();
    g->vFaktury();
    auto *fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    // The root lists the invoices of every period, so the count does not depend on which period
    // the picker opens with.
    kliknijOkres(fz, 0);
    EXPECT_EQ(fz->queFZ->recordCount(), 2);
    // Switches to the incomplete invoices, which leaves 501 as the only row and therefore the
    // current one.
    fz->vPrzelaczNiekompletne();
    EXPECT_EQ(fz->queFZ->recordCount(), 1);
    EXPECT_EQ(fz->lblNiekomplet->text(), QStringLiteral("Faktury niekompletne"));
    d.boxes.answer(Button::Yes);
    fz->vWybierz();
    QCoreApplication::processEvents();
    // The question names the receipt by its proposed number, 1, although the receipt is not stored
    // yet.
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Czy PZ o numerze : 1 \n przypisać do tej faktury ?"));
    ASSERT_TRUE(g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Choosing fills the header's dataset; the link, the number and the counterparty reach the
    // database with this save.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ID_FAKTURY, NR_FAKTURY, ID_KONTRAHENTA FROM XQ_DOKUMENTY WHERE ID = ?"), {g->iIdDokumentu}),
              QStringList{QStringLiteral("501 FV 7/2010 %1").arg(d.dostawca)});
    // The picker is opened a second time to look from the invoice's side: the receipt just linked
    // must be listed there.
    g->vFaktury();
    fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    kliknijOkres(fz, 0);
    ASSERT_TRUE(fz->queFZ->locate(QStringLiteral("ID"), 501));
    fz->vPokazPZ();
    auto *pz = qobject_cast<TfrmXQPZ *>(d.glowne->findMdiChild(QStringLiteral("TfrmXQPZ")));
    ASSERT_TRUE(pz);
    EXPECT_EQ(pz->quePZ->recordCount(), 1);
    Dokumenty::zamknij(pz);
    Dokumenty::zamknij(fz);
    Dokumenty::zamknij(g);

    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln);
    // The link is put into an issue by hand, as the picker would do it for a receipt.
    DMM->queXQ->fieldByName(QStringLiteral("ID_FAKTURY")).setValue(501);
    DMM->queXQ->fieldByName(QStringLiteral("NR_FAKTURY")).setValue(QStringLiteral("FV 7/2010"));
    ASSERT_TRUE(ln->bZapisz());
    // The save stores 0 in place of 501 for a document that is not a receipt, while the invoice
    // number stays as plain text.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ID_FAKTURY, NR_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {ln->iIdDokumentu}),
              QStringList{QStringLiteral("0 FV 7/2010")});
}

// The invoice picker from the keyboard: typing into the list or the search field (shown in
// capitals) moves to the first invoice number beginning with it, Delete and the clear button
// empty the search, a click on a title orders by that column on the same invoice (a
// counterparty by its name in Polish order), Shift with an arrow sorts by the neighbouring
// column, Ctrl+L lists the columns, and Enter chooses; the details follow the current invoice.
TEST(DokumentyMagazynu, TheInvoicePickerFromTheKeyboard)
{
    Dokumenty d;
    const int zielony = d.kontrahent(QStringLiteral("00043"), QStringLiteral("Zielony"));
    const int laka = d.kontrahent(QStringLiteral("00044"), QStringLiteral("Łąka"));
    const int apteka = d.kontrahent(QStringLiteral("00045"), QStringLiteral("Apteka"));
    // The full name is filled from the ledger name for all counterparties, as the picker's name
    // column is expected to show the names given above.
    d.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = NAZWA_JV"));
    // The numbers are chosen for their text order: "FV 10/2010" comes before "FV 7/2010", because
    // 1 sorts before 7. Each invoice has its own counterparty, so sorting by name gives another
    // order.
    for (const auto &[id, nr, kontrahent] : {std::tuple{601, "FV 7/2010", zielony}, std::tuple{602, "FA 12", laka},
                                             std::tuple{603, "FV 10/2010", apteka}})
        d.sql(QStringLiteral("INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, KOMPLET_PZ, "
                             "NETTO_REJ, DODAL, DATA_DODANIA) VALUES (?, 1, 1, 1, ?, ?, 0, 100, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QString::fromLatin1(nr), kontrahent});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    g->vFaktury();
    auto *fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    kliknijOkres(fz, 0);
    fb::Query *q = fz->queFZ;
    const auto biezaca = [q] { return q->fieldByName(QStringLiteral("ID")).asInteger(); };
    // Collects the ids in the order of the list. All rows are fetched first, as recordCount()
    // would otherwise cover just those loaded so far, and visitRow() reads each one so that the
    // current invoice remains in place.
    const auto kolejnosc = [q] {
        QList<int> l;
        q->fetchAll();
        const fb::Field &id = q->fieldByName(QStringLiteral("ID"));
        for (int i = 0; i < q->recordCount(); ++i)
            q->visitRow(i, [&] { l << id.asInteger(); });
        return l;
    };
    // Clicks the title of a column named by its field. The column's index in the data is first
    // turned into its place on the screen, because columns can be hidden or moved; the data index
    // is returned for later comparison.
    const auto tytul = [fz](const char *pole) {
        int iKolumna = -1;
        for (int i = 0; i < fz->grdFZ->dataColumnCount(); ++i)
            if (fz->grdFZ->dataColumnAt(i).fieldName == QLatin1String(pole))
                iKolumna = i;
        QHeaderView *naglowek = fz->grdFZ->horizontalHeader();
        const int w = fz->grdFZ->visibleColumn(iKolumna);
        QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(naglowek->sectionViewportPosition(w) + naglowek->sectionSize(w) / 2, naglowek->height() / 2));
        QCoreApplication::processEvents();
        return iKolumna;
    };
    EXPECT_EQ(fz->btnCzysc->toolTip(), QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    // Ascending by invoice number as text: FA 12, FV 10/2010, FV 7/2010.
    EXPECT_EQ(kolejnosc(), (QList<int>{602, 603, 601}));
    // The details follow the current invoice and hide on their button.
    EXPECT_EQ(fz->sSzczegol(QStringLiteral("NR_FAKTURY")), QStringLiteral("FA 12"));
    EXPECT_EQ(fz->sSzczegol(QStringLiteral("KONTRAHENT_NAZWA")), QStringLiteral("Łąka"));
    EXPECT_EQ(fz->sSzczegol(QStringLiteral("NETTO_REJ")), QStringLiteral("100,00"));
    fz->btnSzczegoly->click();
    EXPECT_FALSE(fz->pnlRecord->isVisible());
    fz->btnSzczegoly->click();
    EXPECT_TRUE(fz->pnlRecord->isVisible());

    klawiatura::kliknijW(fz->grdFZ);
    // Typed in small letters with the focus in the list: the text goes to the search field in
    // capitals and the list moves to 601, the one number that begins with "FV 7".
    klawiatura::pisz(QStringLiteral("fv 7"));
    EXPECT_EQ(fz->edtTekst->text(), QStringLiteral("FV 7"));
    EXPECT_EQ(biezaca(), 601);
    EXPECT_EQ(fz->sSzczegol(QStringLiteral("NR_FAKTURY")), QStringLiteral("FV 7/2010"));
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(fz->edtTekst->text(), QString());
    EXPECT_EQ(biezaca(), 601) << "the list read again on the same invoice";
    // The same search, this time started from the field itself, must behave as it does from the
    // list.
    klawiatura::kliknijW(fz->edtTekst);
    klawiatura::pisz(QStringLiteral("fa"));
    EXPECT_EQ(fz->edtTekst->text(), QStringLiteral("FA"));
    EXPECT_EQ(biezaca(), 602);
    QTest::mouseClick(fz->btnCzysc, Qt::LeftButton);
    EXPECT_EQ(fz->edtTekst->text(), QString());
    // Clearing the text removes the search but does not move the list back to its start.
    EXPECT_EQ(biezaca(), 602);

    const int iKontrahent = tytul("KONTRAHENT_NAZWA");
    // In Polish order Ł follows L, so Łąka stands between Apteka and Zielony. Sorting by character
    // codes would put it last.
    EXPECT_EQ(kolejnosc(), (QList<int>{603, 602, 601})) << "Apteka, Łąka, Zielony";
    EXPECT_EQ(biezaca(), 602);
    // The click on a title changes the sort column, the search column and the grid's selected
    // column together.
    EXPECT_EQ(fz->sPoleSzukane(), QStringLiteral("KONTRAHENT_NAZWA"));
    EXPECT_EQ(fz->grdFZ->selectedIndex(), iKontrahent);
    klawiatura::kliknijW(fz->grdFZ);
    // The search now runs on the names, so one letter finds Zielony, which is the counterparty of
    // invoice 601.
    klawiatura::pisz(QStringLiteral("z"));
    EXPECT_EQ(biezaca(), 601);
    // Shift with the left arrow sorts by the column to the left of the counterparty. It also
    // empties the search text, since that belonged to the former column, and keeps the current
    // invoice.
    QTest::keyClick(fz->grdFZ, Qt::Key_Left, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(fz->sPoleSortu(), fz->grdFZ->dataColumnAt(iKontrahent - 1).fieldName);
    EXPECT_EQ(fz->sPoleSzukane(), fz->sPoleSortu());
    EXPECT_TRUE(fz->bRosnaco());
    EXPECT_EQ(fz->edtTekst->text(), QString());
    EXPECT_EQ(biezaca(), 601);

    {
        // The watcher has to exist before the key is pressed, because a modal dialog does not
        // return until it is closed; the watcher rejects it as soon as it appears.
        auto kolumny = testenv::whenDialogShown(QStringLiteral("frmColumns"), [](QDialog *dlg) { dlg->reject(); });
        klawiatura::kliknijW(fz->grdFZ);
        klawiatura::klawisz(Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(kolumny.fired()) << "Ctrl+L opens the column list";
    }

    tytul("AUTO_DEKRETACJA");
    EXPECT_FALSE(fz->edtTekst->isVisible()) << "nothing is typed to find a check box";
    tytul("NR_FAKTURY");
    EXPECT_TRUE(fz->edtTekst->isVisible());
    // A second click on the title that is already sorted by turns the order round, so the list
    // becomes 601, 603, 602.
    tytul("NR_FAKTURY");
    EXPECT_FALSE(fz->bRosnaco());
    EXPECT_EQ(kolejnosc(), (QList<int>{601, 603, 602}));
    EXPECT_EQ(biezaca(), 601);
    // No declines the link. The picker closes nevertheless, as the check after the deferred
    // deletion shows.
    d.boxes.answer(Button::No);
    klawiatura::kliknijW(fz->grdFZ);
    klawiatura::klawisz(Qt::Key_Return);
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Czy PZ o numerze : 1 \n przypisać do tej faktury ?")) << "Enter chooses";
    // processEvents() does not carry out deferred deletions in a test that runs outside an event
    // loop, so they are sent explicitly before looking for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    Dokumenty::zamknij(g);
}

// The invoice picker's own columns, periods and receipts: the "PZ" column pictures an incomplete
// invoice, a correction is marked in red, a transfer's payment shows its transfer as a box and
// any other the transfer's number; the period tree narrows the list to a period, its root lists
// every period; the list's menu opens the receipts linked to the invoice in their own window
// over the disabled picker, and Esc closes it.
TEST(DokumentyMagazynu, TheInvoicePickersMarksPeriodsAndReceiptsWindow)
{
    Dokumenty d;
    // One invoice with the columns that the picker draws in its own way. przelew is a variant so
    // that "no transfer" can be stored as null.
    struct Faktura {
        int id, okres;
        const char *nr;
        int komplet, korekta;
        const char *sposob;
        QVariant przelew;
    };
    // The three rows cover the cases of the payment column: 701 paid by transfer with a transfer
    // made, 703 by transfer without one, 702 by another way of payment that still has a transfer
    // number. 702 is also the complete one and the correction.
    const Faktura faktury[] = {{701, 1, "FV 1/2010", 0, 0, "P", 7}, {702, 2, "KOR 2/2010", 1, 1, "G", 8},
                               {703, 3, "FV 3/2010", 0, 0, "P", QVariant()}};
    for (const Faktura &f : faktury)
        d.sql(QStringLiteral("INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, KOMPLET_PZ, "
                             "KOREKTA, SPOSOB_ZAPLATY, ID_PRZELEWU, NETTO_REJ, DODAL, DATA_DODANIA) "
                             "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 100, 'TEST', CURRENT_TIMESTAMP)"),
              {f.id, f.okres, f.okres, QString::fromLatin1(f.nr), d.dostawca, f.komplet, f.korekta, QString::fromLatin1(f.sposob),
               f.przelew});
    // The main window is made large enough for the picker's own size of 750 × 600, which is
    // checked next together with its place in the corner.
    d.glowne->resize(1400, 900);
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    g->vFaktury();
    QPointer<TfrmFZG> fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    QCoreApplication::processEvents();
    EXPECT_EQ(fz->subWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(fz->size(), QSize(750, 600));
    fb::Query *q = fz->queFZ;
    // The ids in the order shown, read after fetching all rows and without moving the current one.
    const auto lista = [q] {
        QList<int> l;
        q->fetchAll();
        const fb::Field &id = q->fieldByName(QStringLiteral("ID"));
        for (int i = 0; i < q->recordCount(); ++i)
            q->visitRow(i, [&] { l << id.asInteger(); });
        return l;
    };

    // The tree: the year at its root, its periods below.
    QTreeWidgetItem *korzen = fz->treeOkresy->topLevelItem(0);
    ASSERT_TRUE(korzen);
    EXPECT_EQ(fz->treeOkresy->topLevelItemCount(), 1);
    // At least the twelve months; the check leaves room for further periods in the year.
    EXPECT_GE(korzen->childCount(), 12);
    kliknijOkres(fz, 2);
    EXPECT_EQ(lista(), QList<int>{702});
    kliknijOkres(fz, 0);
    // Sorted by number as text, so "KOR 2/2010" comes after both FV invoices although its period
    // lies between theirs.
    EXPECT_EQ(lista(), (QList<int>{701, 703, 702})) << "the root: every period";

    // One cell as the grid paints it, unmarked.
    const auto komorka = [&](const char *pole, int iId) {
        // The column is found by its field name and the row by the invoice's id, so the check does
        // not depend on the layout or the sort order.
        int iKolumna = -1;
        for (int i = 0; i < fz->grdFZ->dataColumnCount(); ++i)
            if (fz->grdFZ->dataColumnAt(i).fieldName == QLatin1String(pole))
                iKolumna = i;
        EXPECT_GE(iKolumna, 0) << pole;
        int iWiersz = -1;
        const fb::Field &id = q->fieldByName(QStringLiteral("ID"));
        for (int i = 0; i < q->recordCount(); ++i)
            q->visitRow(i, [&] {
                if (id.asInteger() == iId)
                    iWiersz = i;
            });
        // The cell is painted on a small white image and not taken from the screen, so grid lines,
        // the selection and the focus frame cannot add pixels of their own.
        QImage obraz(40, 18, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        // If the column or the row is not found the blank image is returned. Checks that expect
        // colour then fail, and a missing column is reported by its own assertion.
        if (iKolumna < 0 || iWiersz < 0)
            return obraz;
        QPainter p(&obraz);
        ui::GridColumn *k = fz->grdFZ->column(iKolumna);
        // The picker's drawing handler is called directly with the row's number and both state
        // flags off, which gives the plain look of the cell.
        fz->grdFZ->onDrawColumnCell(p, obraz.rect(), iKolumna, k, ui::GridDrawState{iWiersz, false, false});
        return obraz;
    };
    const auto ile = [](const QImage &o, const std::function<bool(QColor)> &warunek) {
        int n = 0;
        for (int y = 0; y < o.height(); ++y)
            for (int x = 0; x < o.width(); ++x)
                n += warunek(o.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // Red and dark are ranges and not exact colours, because smoothed edges of text and pictures
    // mix them with the white background.
    const auto czerwone = [&](const QImage &o) { return ile(o, [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }); };
    const auto ciemne = [&](const QImage &o) { return ile(o, [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }); };
    // A box: the grey line of its top edge.
    const auto pole = [](const QImage &o) {
        for (int y = 0; y < o.height(); ++y) {
            int iCiag = 0;
            for (int x = 0; x < o.width(); ++x) {
                iCiag = o.pixelColor(x, y) == QColor(128, 128, 128) ? iCiag + 1 : 0;
                if (iCiag >= 10)
                    return true;
            }
        }
        return false;
    };
    EXPECT_GT(czerwone(komorka("KOMPLET_PZ", 701)), 10) << "an incomplete invoice's picture";
    EXPECT_GT(czerwone(komorka("KOMPLET_PZ", 703)), 10);
    EXPECT_EQ(czerwone(komorka("KOMPLET_PZ", 702)), 0);
    EXPECT_EQ(ciemne(komorka("KOMPLET_PZ", 702)), 0) << "a complete invoice's cell is blank";
    EXPECT_GT(czerwone(komorka("KOREKTA_cal", 702)), 3) << "a correction in red";
    EXPECT_EQ(czerwone(komorka("KOREKTA_cal", 701)) + ciemne(komorka("KOREKTA_cal", 701)), 0);
    EXPECT_TRUE(pole(komorka("ID_PRZELEWU", 701))) << "a transfer's payment as a box";
    EXPECT_TRUE(pole(komorka("ID_PRZELEWU", 703)));
    // Both cells have the same box, so the extra dark pixels in 701 are its tick.
    EXPECT_GT(ciemne(komorka("ID_PRZELEWU", 701)), ciemne(komorka("ID_PRZELEWU", 703))) << "ticked with its transfer";
    EXPECT_FALSE(pole(komorka("ID_PRZELEWU", 702))) << "another payment shows the number";
    EXPECT_GT(ciemne(komorka("ID_PRZELEWU", 702)), 0);

    // "FZ": only the incomplete ones, each with its picture.
    fz->spbNiekomplet->click();
    EXPECT_EQ(lista(), (QList<int>{701, 703}));
    // The second click lifts the filter again, so that the steps below work on the full list.
    fz->spbNiekomplet->click();

    // The receipt linked to 701, then its window from the list's menu.
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), 701));
    d.boxes.answer(Button::Yes);
    klawiatura::kliknijW(fz->grdFZ);
    klawiatura::klawisz(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    g->vFaktury();
    // The first picker was destroyed after the choice, so the guarded pointer is set to the newly
    // opened window.
    fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    // Period 1 holds invoice 701 alone. That puts it in the first row, where menuSiatkiFaktur()
    // clicks.
    kliknijOkres(fz, 1);
    ASSERT_EQ(fz->queFZ->recordCount(), 1);
    klawiatura::kliknijW(fz->grdFZ);
    const QStringList menu = menuSiatkiFaktur(fz->grdFZ, QStringLiteral("PZ-tki przypisane do faktury"));
    EXPECT_EQ(menu.value(0), QStringLiteral("PZ-tki przypisane do faktury"));
    EXPECT_EQ(menu.value(1), QStringLiteral("Lista kolumn"));
    QPointer<TfrmXQPZ> pz = qobject_cast<TfrmXQPZ *>(d.glowne->findMdiChild(QStringLiteral("TfrmXQPZ")));
    ASSERT_TRUE(pz) << "the menu opens the receipts' window";
    EXPECT_EQ(pz->caption(), QStringLiteral("PZ-tki do faktury : FV 1/2010"));
    // The picker stays disabled while the receipts are shown over it, which keeps its current
    // invoice from changing underneath them.
    EXPECT_FALSE(fz->isEnabled());
    ASSERT_EQ(pz->quePZ->recordCount(), 1);
    EXPECT_EQ(pz->quePZ->fieldByName(QStringLiteral("MAGAZYN_opis")).asString(), QStringLiteral("05"));
    // The number is compared with the stored receipt, so the window must list the very document
    // linked above.
    EXPECT_EQ(pz->quePZ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asInteger(),
              d.wartosc(QStringLiteral("SELECT NR_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = ?"), {g->iIdDokumentu}).toInt());
    klawiatura::kliknijW(pz->grdPZ);
    klawiatura::klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pz) << "Esc closes it";
    ASSERT_TRUE(fz);
    EXPECT_TRUE(fz->isEnabled()) << "the picker back";
    Dokumenty::zamknij(fz);
    Dokumenty::zamknij(g);
}

// Rights of the documents window: changing from 1, a new document from 2, deleting from 3, and
// approval only with the special right 1500; each refusal is a message, nothing changes.
TEST(DokumentyMagazynu, RightsOfTheDocumentsWindow)
{
    Dokumenty d;
    // The document is inserted by SQL because the user of this test will not have the right to add
    // one.
    d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                         "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (95, 1, ?, 2010, 10, 1, -1, 0, 0, 0, ?)"),
          {Dokumenty::kMag, QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0))});
    // View and change are granted, add and delete are not, so each of the three refusals below has
    // its own missing right.
    d.uzytkownikZPrawami(QStringLiteral("TfrmDokXQ"), 1, 1, 0, 0);
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), 95));
    d.boxes.clear();
    o->vDodaj();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Brak uprawnień do edycji,dopisu "));
    o->vUsun();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Brak uprawnień do kasowania "));
    // The refused addition must not leave a header window behind; this is the case in which nowy()
    // would return null.
    EXPECT_FALSE(o->frmGlowka);
    o->vZatwierdz(true);
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 1500."));
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ZATWIERDZONY FROM XQ_DOKUMENTY WHERE ID = 95")), QStringList{QStringLiteral("0")});
    // Exactly one box for each refused command: adding, deleting and approving.
    EXPECT_EQ(d.boxes.count(), 3);
    o->vZmien();
    EXPECT_TRUE(o->frmGlowka) << "changing needs 1";
}

// Approval whose commit the database refuses: the list used to show the document approved
// while the database held it not, and refused the next delete as of an approved document.
TEST(DokumentyMagazynu, AnApprovalTheDatabaseRefusesToCommitLeavesTheDocumentAsStored)
{
    Dokumenty d;
    // Prepares the database so that a commit can be made to fail on request; the function passed
    // in runs the statements it needs.
    testenv::makeCommitsRefusable(*dmMain->dbGlowna, [&d](const QString &sql) { d.sql(sql); });
    d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                         "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (95, 1, ?, 2010, 10, 1, -1, 0, 0, 0, ?)"),
          {Dokumenty::kMag, QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0))});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), 95));
    // From here the commit on the program's main transaction is refused. The approval's own update
    // still works, so the failure comes at the last step, after the dataset has changed.
    testenv::refuseCommit(*dmMain->dbGlowna, *sesjaMain()->tsnGlowna);
    d.boxes.clear();
    o->vZatwierdz(true);
    ASSERT_EQ(d.boxes.count(), 1) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.boxes.last().text.contains(testenv::kCommitRefused)) << d.boxes.last().text.toStdString();
    // The list must stay on the same document and show it as not approved, so the change is taken
    // back on the screen as well.
    EXPECT_EQ(DMM->queXQ->fieldByName(QStringLiteral("ID")).asInteger(), 95);
    EXPECT_EQ(DMM->queXQ->fieldByName(QStringLiteral("ZATWIERDZONY")).asInteger(), 0) << "the list shows what is stored";
    // A commit on the same transaction goes through now. Reading after it proves that the approval
    // was not left waiting to be stored by a later commit.
    sesjaMain()->tsnGlowna->commitRetaining();
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ZATWIERDZONY FROM XQ_DOKUMENTY WHERE ID = 95")), QStringList{QStringLiteral("0")});
    d.boxes.clear();
    d.boxes.setFallback(Button::Yes);
    // The deletion would be refused if the program still took the document for an approved one, so
    // its success confirms that no trace of the approval is left.
    o->vUsun();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = 95")).toInt(), 0)
        << d.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// "Kartoteka asortymentów" at the foot of the documents window: the items window opens as a
// picker over the list, which stays disabled until Esc closes the items; a user without the
// items window's view right is told so and nothing opens.
TEST(DokumentyMagazynu, TheItemsButtonOpensThePickerOverTheDisabledList)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    auto *przycisk = o->findChild<QPushButton *>(QStringLiteral("btnIndeksy"));
    ASSERT_TRUE(przycisk);
    EXPECT_EQ(przycisk->text(), QStringLiteral("Kartoteka asortymentów"));
    przycisk->setFocus();
    // Space presses the button that has the focus, so the button is tested by keyboard and not by
    // a direct call.
    QTest::keyClick(przycisk, Qt::Key_Space);
    QCoreApplication::processEvents();
    auto *indeksy = qobject_cast<TfrmIndeksy *>(d.glowne->findMdiChild(QStringLiteral("TfrmIndeksy")));
    ASSERT_TRUE(indeksy);
    // The flag that tells a picker from the ordinary items window.
    EXPECT_TRUE(indeksy->bWybor);
    EXPECT_FALSE(o->isEnabled());
    // Esc goes to the widget with the focus, as from a real keyboard; if nothing has the focus it
    // is sent to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : indeksy, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.glowne->findMdiChild(QStringLiteral("TfrmIndeksy")));
    EXPECT_TRUE(o->isEnabled());

    // Without the view right the command must stop before the list is disabled, otherwise the user
    // would be left with a window that takes no input.
    d.uzytkownikZPrawami(QStringLiteral("TfrmIndeksy"), 0, 0, 0, 0);
    d.boxes.clear();
    o->vIndeksy();
    EXPECT_FALSE(d.glowne->findMdiChild(QStringLiteral("TfrmIndeksy")));
    EXPECT_TRUE(o->isEnabled());
    EXPECT_EQ(d.boxes.count(), 1);
}

// The program closing its windows one by one while a new document is being entered: asked
// about the header, answered No, everything closes and nothing is written.
TEST(DokumentyMagazynu, ClosingEveryWindowMidEntryLeavesNothingBehind)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // Started without nowy(), so the header has just its code and has not been saved when the
    // closing begins.
    o->vDodaj();
    ASSERT_TRUE(o->frmGlowka);
    o->frmGlowka->vUstawKod(Dokumenty::kLN);
    // A fallback answers any number of questions, as the order in which the windows ask while
    // closing is not fixed by the test.
    d.boxes.setFallback(Button::No);
    // True means that no window refused to close. A refusal would keep the program from exiting.
    EXPECT_TRUE(d.glowne->closeAllChildren());
    QCoreApplication::processEvents();
    // The global pointers must be cleared with their windows, because the rest of the program uses
    // them to tell whether a window is open.
    EXPECT_EQ(frmDokXQ, nullptr);
    EXPECT_EQ(frmDokumentyGlowka, nullptr);
    EXPECT_TRUE(d.boxes.texts().contains(QStringLiteral("Czy Zapisać zmiany w główce dokumentu ?")));
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"), {Dokumenty::kMag}).toInt(), 0);
    // The shared dataset is closed along with the documents window.
    EXPECT_FALSE(DMM->queXQ->active());
}

// The program's windows all closed (logout, exit) while a position is being typed over a saved
// header: nothing of the position is written, the header stays, and nothing breaks.
TEST(DokumentyMagazynu, ClosingEveryWindowWithAPositionBeingTypedKeepsTheSavedHeader)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    const int dok = g->iIdDokumentu;
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    // Just the quantity is typed. The position is unfinished and unsaved while its header is
    // already in the database.
    p->edtIlosc->setText(QStringLiteral("4"));
    d.boxes.setFallback(Button::No);
    // Three windows lie over one another here, position, header and list, and all have to go in
    // one call.
    EXPECT_TRUE(d.glowne->closeAllChildren());
    QCoreApplication::processEvents();
    EXPECT_EQ(frmDokumentyPozycje, nullptr);
    EXPECT_EQ(frmDokumentyGlowka, nullptr);
    EXPECT_EQ(frmDokXQ, nullptr);
    // The header was stored before the position was begun, so answering No applies to the position
    // alone.
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);
    EXPECT_EQ(d.pozycje(dok), QStringList());
}

// The header's keys work with the cursor in its text fields: Ctrl+S in the invoice number saves
// the typed number and closes the header; Ins, back in the header after a position was saved,
// opens the next position.
TEST(DokumentyMagazynu, HeaderKeysWorkFromItsTextFields)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // The main window is active again once the warehouse chooser has closed.
    QApplication::setActiveWindow(d.glowne.get());
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    QCoreApplication::processEvents();
    g->edtNrFaktury->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), g->edtNrFaktury);
    QTest::keyClicks(g->edtNrFaktury, QStringLiteral("FV/12"));
    // Ctrl+S closes the window and may destroy it, so the header is watched through a guarded
    // pointer and the plain one is not used again before it is set anew.
    QPointer<TfrmDokumentyGlowka> naglowek = g;
    QTest::keySequence(g->edtNrFaktury, QKeySequence(QStringLiteral("Ctrl+S")));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: the window is already destroyed, or it still exists but is
    // marked as closed.
    EXPECT_TRUE(naglowek.isNull() || naglowek->isClosed()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT NR_FAKTURY FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"), {Dokumenty::kMag}),
              QStringList{QStringLiteral("FV/12")});

    g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    const int dok = g->iIdDokumentu;
    g->edtNrFaktury->setFocus();
    QCoreApplication::processEvents();
    // Sent to the widget with the focus, a text field, which must let Ins through to the header
    // and not keep it for itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    TfrmDokumentyPozycje *p = frmDokumentyPozycje;
    ASSERT_TRUE(p) << "Ins in the header opened no position";
    p->vUstawIndeks(Dokumenty::kIndeks);
    p->edtIlosc->setText(QStringLiteral("2"));
    p->edtCena->setText(QStringLiteral("5,00"));
    ASSERT_TRUE(p->bZapisz()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    Dokumenty::zamknij(p);
    // The position editor must be really gone before focus is judged: its deferred deletion is
    // carried out and a short wait lets the header become active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
    ASSERT_EQ(frmDokumentyPozycje, nullptr);
    EXPECT_EQ(d.glowne->activeMdiChild(), g);
    // The cursor returns to the field it was in before the position was opened, so the next Ins is
    // again pressed inside a text field.
    EXPECT_EQ(QApplication::focusWidget(), g->edtNrFaktury);
    QWidget *pole = QApplication::focusWidget();
    ASSERT_TRUE(pole);
    QTest::keyClick(pole, Qt::Key_Insert);
    EXPECT_TRUE(frmDokumentyPozycje) << "Ins back in the header opened no position";
    if (frmDokumentyPozycje)
        Dokumenty::zamknij(frmDokumentyPozycje);
    // The second editor was opened and closed without input, so the document still has the one
    // position saved before.
    EXPECT_EQ(d.pozycje(dok).size(), 1);
}

// Pictures of the documents window, the header and position editors and the warehouse
// dictionary with its editor, on a warehouse with a few receipts and an issue.
KELM_PICTURE(ObrazyMagazynu, DocumentsHeaderPositionsAndWarehouses)
{
    const QString folder = testenv::pictureFolder();
    Dokumenty d;
    d.glowne->resize(1280, 860);
    // Painting and layout can post further events, so several rounds are run before a picture is
    // taken.
    const auto pokaz = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // Two receipts, each a document of its own, so the list in the picture has several rows and
    // the stock two layers.
    for (const auto &[ilosc, cena] : {std::pair{"40", "12,50"}, std::pair{"25,5", "13,10"}}) {
        TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
        ASSERT_TRUE(g);
        DMM->queXQ->fieldByName(QStringLiteral("NR_FAKTURY")).setValue(QStringLiteral("FV/2010/01/0042"));
        ASSERT_TRUE(g->bZapisz());
        TfrmDokumentyPozycje *p = d.pozycja(g);
        ASSERT_TRUE(p);
        p->edtIlosc->setText(QString::fromLatin1(ilosc));
        p->edtCena->setText(QString::fromLatin1(cena));
        ASSERT_TRUE(p->bZapisz());
        Dokumenty::zamknij(p);
        Dokumenty::zamknij(g);
    }
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    TfrmDokumentyPozycje *rw = d.pozycja(ln);
    ASSERT_TRUE(rw);
    // 50 takes the whole first layer of 40 at 12.50 and 10 of the 25.5 at 13.10, so the issue
    // shows two positions.
    rw->edtIlosc->setText(QStringLiteral("50"));
    ASSERT_TRUE(rw->bAutomat());
    Dokumenty::zamknij(rw);
    Dokumenty::zamknij(ln);
    o->vOdswiez();
    o->subWindow()->showMaximized();
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/dokumenty.png")));

    o->subWindow()->showNormal();
    // The issue is found by its code, as it is the one document with it here.
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID_KODU_DOK"), Dokumenty::kLN));
    o->vZmien();
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/naglowek.png")));
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    p->edtIlosc->setText(QStringLiteral("2,5"));
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/pozycja-rozchodu.png")));
    Dokumenty::zamknij(p);
    Dokumenty::zamknij(g);
    Dokumenty::zamknij(o);

    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/magazyny.png")));
    frmMagazyny->queDane->locate(QStringLiteral("ID"), Dokumenty::kMag);
    frmMagazyny->vZmien();
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/magazyn-zmiana.png")));
    Dokumenty::zamknij(frmMagazyny);

    // The parameters with a deviations account: its symbol in the list, its name beside.
    d.sql(QStringLiteral("UPDATE XQ_PARAMETRY SET ID_KONTA_JV_ODCHYLEN = (SELECT MAX(ID) FROM JV_PLANKONT) WHERE ID = 1"));
    CMaterialowka::vParametryMDI();
    ASSERT_TRUE(frmParametry);
    pokaz();
    EXPECT_TRUE(d.glowne->grab().save(folder + QStringLiteral("/parametry.png")));
}


// The environment variable that marks a process as the child of the interrupted-save test. The
// parent hands the name to killChildAtStop(), and the child refuses to run without it.
const char *const kZadanieNaglowka = "KELM_TEST_NAGLOWEK_PRZERWIJ";
// The child reports itself after the first save, so the remaining 39 are the span in which the
// kill can fall.
constexpr int kZapisowNaglowka = 40;

// The child: a receipt with three positions moved from day to day of January through its header
// editor, each save noted in a file once made; after the first it says where its database and
// the file are and goes on, so the parent's kill lands somewhere in the saves that follow.
TEST(PrzerwanyNaglowek, DISABLED_Dziecko)
{
    // The test is disabled in normal runs and needs this variable as well, so it cannot be started
    // by chance and end up waiting for a key.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanieNaglowka));
    auto *d = new Dokumenty; // never freed: the process is killed with it
    TfrmDokXQ *o = d->okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d->nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    const int dok = pz->iIdDokumentu;
    const QVariant data = d->wartosc(QStringLiteral("SELECT DATA_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = ?"), {dok});
    // Three positions of 5 units at prices 2, 3 and 4, worth 10, 15 and 20. The different prices
    // give three layers, and all take the receipt's stored date.
    for (int i = 0; i < 3; ++i)
        d->sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                              "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 5, ?, ?, ?)"),
               {dok, Dokumenty::kIndeks, d->kg, 2 + i, 10 + 5 * i, data});
    Dokumenty::zamknij(pz);
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok));
    o->vZmien();
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    const QString notatki = d->folder.file(QStringLiteral("naglowki.txt"));
    QFile plik(notatki);
    // Unbuffered, so each noted day leaves the process at once. With buffering, the kill could
    // lose notes of saves that were made, and the parent would expect too early a day.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < kZapisowNaglowka; ++i) {
        // The days run from 2 to 28 and then start again at 2, so two saves in a row never ask for
        // the same day and every save moves the date.
        const int dzien = 2 + i % 27;
        DMM->queXQ->edit();
        DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, dzien), QTime(0, 0)));
        ASSERT_TRUE(g->bZapisz()) << d->boxes.texts().join(QLatin1Char('|')).toStdString();
        // Noted after the save has succeeded. A kill between the two leaves the database one day
        // ahead of the notes, which is why the parent accepts the following day too.
        plik.write(QByteArray::number(dzien) + '\n');
        if (i == 0) {
            // Four parts divided by bars: the mark, the database, the notes file and the
            // document's id. The flush is needed because output into a pipe is buffered and the
            // parent waits for this line.
            std::printf("STOP|%s|%s|%d\n", qPrintable(d->inst.companyDb), qPrintable(notatki), dok);
            std::fflush(stdout);
        }
    }
    // Holds the process when all saves are done before the kill comes, so that it does not end on
    // its own and run its normal clean-up.
    std::getchar(); // every save made: the parent kills the process here
}

// Killed anywhere in a run of header saves that move a receipt's date: the header and every one
// of its positions stand on one day, the last noted or the one after it, never half moved.
TEST(PrzerwanyNaglowek, AKilledRunOfHeaderSavesNeverLeavesTheReceiptHalfMoved)
{
    QString dlaczego;
    // Starts the child, waits for its line and kills it. The parts of the line come back as a
    // list; on failure the list has another length and dlaczego tells the reason.
    const QList<QByteArray> pola =
        testenv::killChildAtStop(QStringLiteral("PrzerwanyNaglowek.DISABLED_Dziecko"), kZadanieNaglowka, &dlaczego);
    ASSERT_EQ(pola.size(), 4) << dlaczego.toStdString();
    const QString baza = QString::fromLocal8Bit(pola[1]);
    // The last part may still carry the end of the line, which trimmed() removes before the
    // conversion.
    const int dok = pola[3].trimmed().toInt();
    QFile plik(QString::fromLocal8Bit(pola[2]));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    QList<int> dni;
    for (const QByteArray &d : plik.readAll().split('\n'))
        if (!d.isEmpty())
            dni << d.toInt();
    ASSERT_FALSE(dni.isEmpty());
    QStringList wiersze;
    // The database is opened anew after the kill, so what is read is what survived it. Each row
    // pairs the header's day with the day of one position.
    testenv::runStatement(baza,
                          QStringLiteral("SELECT EXTRACT(DAY FROM D.DATA_DOKUMENTU), EXTRACT(DAY FROM P.DATA_PRZ) FROM "
                                         "XQ_DOKUMENTY D JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID WHERE D.ID = ? ORDER BY P.ID"),
                          {dok}, &wiersze);
    ASSERT_EQ(wiersze.size(), 3);
    // The number of notes equals the index of the save that would come next, so the child's
    // formula gives its day. After 5 notes, days 2 to 6, it is 2 + 5 % 27 = 7; after 27 notes, the
    // last being 28, it is 2 again.
    const int ostatni = dni.last(), nastepny = 2 + dni.size() % 27;
    const QString naOstatni = QStringLiteral("%1 %1").arg(ostatni), naNastepny = QStringLiteral("%1 %1").arg(nastepny);
    // All three rows must be the same pair with equal days. A header moved without its positions,
    // or one position left behind, matches neither list.
    const bool bOstatni = wiersze == QStringList(3, naOstatni), bNastepny = wiersze == QStringList(3, naNastepny);
    EXPECT_TRUE(bOstatni || bNastepny) << wiersze.join(QLatin1Char('|')).toStdString() << " after day " << ostatni;
    // The layers are what the positions add up to.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_WARSTWY W WHERE W.ID_MAGAZYNU = ? AND "
                                                         "NOT EXISTS (SELECT 1 FROM XQ_DOK_POZ P WHERE P.ID_DOKUMENTU = ? AND "
                                                         "P.DATA_PRZ = W.DATA_PRZ AND P.CENA = W.CENA)"),
                                    {Dokumenty::kMag, dok})
                  .toInt(),
              0);
    // Closed before the folder is removed, since some systems do not delete a file that is still
    // open.
    plik.close();
    testenv::removeKilledChildFolder(baza);
}

} // namespace

namespace {

// The header editor on another workstation while the warehouse's month is being closed: a
// receipt moved to another day (its positions' dates with it) and a header change alone are
// both refused, nothing written, the edit kept for a later try.
TEST(DokumentyMagazynu, HeaderEditsAreRefusedWhileTheirWarehouseIsBeingClosed)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *pz = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(pz && pz->bZapisz());
    const int dokPZ = pz->iIdDokumentu;
    d.sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                         "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 5, 2.00, 10.00, ?)"),
          {dokPZ, Dokumenty::kIndeks, d.kg, QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0))});
    Dokumenty::zamknij(pz);
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokPZ));
    o->vZmien();
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    // The stored day and number of the header with the day of its position, read from the
    // database, so the edit waiting in the dataset does not show in it.
    const auto zapisany = [&] {
        return d.wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM D.DATA_DOKUMENTU), D.NR_DOKUMENTU, EXTRACT(DAY FROM P.DATA_PRZ) "
                                        "FROM XQ_DOKUMENTY D JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID WHERE D.ID = ?"),
                         {dokPZ});
    };
    const QStringList przed = zapisany();
    ASSERT_EQ(przed.size(), 1);

    magazyn::ParametryZamkniecia p;
    p.iIdMagazynu = Dokumenty::kMag;
    p.iRokBazy = ksiegi::kRok;
    p.sUzytkownik = QStringLiteral("ADMIN");
    QStringList odmowy;
    bool bZapisano = false;
    // The function passed in is called by the closing while it is under way, and plays the other
    // workstation: both header edits are tried inside it, and their messages are collected for
    // checking afterwards.
    const magazyn::WynikZamkniecia w = magazyn::zamknijMiesiac(dmMain->dbGlowna, nullptr, p, [&](const char *) {
        DMM->queXQ->edit();
        DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0)));
        d.boxes.clear();
        // The save stands on the left of the || so that it runs in any case. Written the other way
        // round, one success would make the next save be skipped.
        bZapisano = g->bZapisz() || bZapisano;
        odmowy << d.boxes.texts().join(QLatin1Char('|'));
        // The date back as it was, only the number changed: the header alone.
        DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0)));
        DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).setValue(777);
        d.boxes.clear();
        bZapisano = g->bZapisz() || bZapisano;
        odmowy << d.boxes.texts().join(QLatin1Char('|'));
    });
    // The closing itself must succeed: the refused saves may not disturb it.
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_FALSE(bZapisano);
    const QString sOdmowa = QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                                           "Nie zapisano dokumentu - spróbuj ponownie.");
    // Exactly two entries also show that the function was called once during the closing.
    EXPECT_EQ(odmowy, (QStringList{sOdmowa, sOdmowa}));
    EXPECT_TRUE(DMM->queXQ->isEditing()) << "the edit stays for another try";
    EXPECT_EQ(zapisany(), przed);
    // The month is closed now: the same change meets the closed month.
    d.boxes.clear();
    // The number 777 is still waiting in the dataset. The closing is over, but January now belongs
    // to a closed month, so the save fails again, without its message being compared here.
    EXPECT_FALSE(g->bZapisz());
    EXPECT_EQ(zapisany(), przed);
    // The edit survived three refusals and is dropped here, so that closing the header has nothing
    // to ask.
    DMM->queXQ->cancel();
    Dokumenty::zamknij(g);
}

// The emergency entry of a document's header: without the emergency password an approved
// document stays as it is; with it the header of this editor is saved, its panels red, and
// the locks are back as soon as the editor closes.
TEST(DokumentyMagazynu, TheEmergencyEntryLiftsTheLocksOfOneEditorBehindTheEmergencyPassword)
{
    Dokumenty d;
    // Set for this process alone and removed at the end of the test, because the environment is
    // shared by all tests that run in it.
    qputenv("KELM_EMERGENCY_PASSWORD", "Awaria#7");
    // An approved receipt, inserted directly with number 3, so any successful save can be read
    // from its number.
    d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                         "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU, ID_KONTRAHENTA, ID_FAKTURY) "
                         "VALUES (96, 1, ?, 2010, 1, 3, 1, 0, 1, 0, ?, ?, -1)"),
          {Dokumenty::kMag, QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0)), d.dostawca});
    const auto numer = [&d] { return d.wartosc(QStringLiteral("SELECT NR_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = 96")).toInt(); };
    // Prepares the answer to the password dialog: types the text, presses Enter and rejects the
    // dialog if it is still open, so a refused password cannot leave the test hanging. The
    // returned object has to be kept while the key is pressed.
    const auto haslo = [](const char *tekst) {
        return testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [tekst](QDialog *dlg) {
            auto *e = dlg->findChild<QLineEdit *>(QStringLiteral("edtAwaria"));
            ASSERT_NE(e, nullptr);
            e->setText(QString::fromLatin1(tekst));
            QTest::keyClick(e, Qt::Key_Return);
            if (dlg->isVisible())
                dlg->reject();
        });
    };
    // Counts how many of the four panels are red. The background must also be set to fill, since a
    // palette colour alone is not painted.
    const auto czerwone = [](TfrmDokumentyGlowka *g) {
        int n = 0;
        for (QWidget *p : {g->pnlFaktura, g->pnlKontrahent, g->pnlTop, g->pnlJV})
            n += p->autoFillBackground() && p->palette().color(QPalette::Window) == QColor(Qt::red);
        return n;
    };
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    // Reads the list again, finds the document and opens its header with the cursor in the number
    // field. Null means that the row or the window was not there.
    const auto otworz = [&]() -> TfrmDokumentyGlowka * {
        o->vOdswiez();
        if (!DMM->queXQ->locate(QStringLiteral("ID"), 96))
            return nullptr;
        o->vZmien();
        TfrmDokumentyGlowka *g = o->frmGlowka;
        if (g) {
            g->activateWindow();
            g->edtNrDokumentu->setFocus();
            QCoreApplication::processEvents();
        }
        return g;
    };
    // Typed as a person types it, then Ctrl+S.
    const auto zapisz = [](TfrmDokumentyGlowka *g, const char *nr) {
        g->activateWindow();
        g->edtNrDokumentu->setFocus();
        QCoreApplication::processEvents();
        g->edtNrDokumentu->selectAll();
        QTest::keyClicks(g->edtNrDokumentu, QString::fromLatin1(nr));
        QTest::keyClick(g->edtNrDokumentu, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };

    TfrmDokumentyGlowka *g = otworz();
    ASSERT_TRUE(g);
    d.boxes.clear();
    // Tried first without the emergency entry: the approval must stop the save and the number
    // stays 3.
    zapisz(g, "7");
    EXPECT_TRUE(d.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Dokument Zatwierdzony")))
        << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(numer(), 3);
    // The refused save may leave the editor open; it is closed so that the next part begins with a
    // fresh one.
    if (o->frmGlowka)
        Dokumenty::zamknij(o->frmGlowka);
    g = otworz();
    ASSERT_TRUE(g);
    {
        // Differs from the set password in the case of one letter, so the comparison has to be
        // exact.
        auto h = haslo("awaria#7");
        d.boxes.clear();
        QTest::keyClick(g->edtNrDokumentu, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(h.fired());
        ASSERT_GE(d.boxes.count(), 1) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.boxes.last().caption, QStringLiteral("Błąd.")) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.boxes.last().text, QStringLiteral("Nie dokonano wycofania z zamknięcia m-ca!"));
        EXPECT_EQ(d.boxes.last().icon, testenv::Icon::Error);
        EXPECT_FALSE(DMM->bBezBlokad);
        EXPECT_EQ(czerwone(g), 0);
    }
    {
        auto h = haslo("Awaria#7");
        d.boxes.clear();
        g->activateWindow();
        g->edtNrDokumentu->setFocus();
        QCoreApplication::processEvents();
        // Ctrl+Shift+F2 in the header asks for the password. The editor was activated again before
        // it, because the earlier dialog took the focus away.
        QTest::keyClick(g->edtNrDokumentu, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(h.fired());
        EXPECT_TRUE(d.boxes.texts().isEmpty()) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(DMM->bBezBlokad);
        // All four panels are red while the locks are lifted, so the user can see which editor
        // works without them.
        EXPECT_EQ(czerwone(g), 4);
    }
    zapisz(g, "7");
    EXPECT_EQ(numer(), 7) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(o->frmGlowka) << "saved and closed";
    // The switch lies in the data module, which all windows share, so it has to be reset when the
    // editor closes and not just be forgotten with it.
    EXPECT_FALSE(DMM->bBezBlokad);

    // The next editor of the same document is bound by the locks again.
    g = otworz();
    ASSERT_TRUE(g);
    EXPECT_EQ(czerwone(g), 0);
    d.boxes.clear();
    zapisz(g, "8");
    EXPECT_EQ(numer(), 7);
    EXPECT_TRUE(d.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Dokument Zatwierdzony")));
    if (o->frmGlowka)
        Dokumenty::zamknij(o->frmGlowka);
    qunsetenv("KELM_EMERGENCY_PASSWORD");
}

} // namespace

namespace {

// The class of the modal dialog a step opens, closed at once ("" when none opened).
QString modalneOkno(const std::function<void()> &krok)
{
    // Stays empty if no dialog opens, which makes the comparison in the caller fail.
    QString klasa;
    // Watches for any dialog, whatever its name. It has to be created before the step, since the
    // step does not return until the modal dialog is closed, and the rejection here is what closes
    // it.
    auto okno = testenv::whenDialogShown([&](QDialog *d) {
        klasa = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    krok();
    QCoreApplication::processEvents();
    return klasa;
}

// The items of a pop-up menu with the keys it shows beside them, separators left out.
QStringList pozycjeMenu(const QMenu *m)
{
    // Each entry is the item's text and its key with a bar between them. An item without a key
    // therefore ends in the bar, as in the expected lists.
    QStringList l;
    for (const QAction *a : m->actions())
        if (!a->isSeparator())
            l << QString(a->text()).remove(QLatin1Char('&')) + QLatin1Char('|') + a->shortcut().toString();
    return l;
}

// A window closed, and the keyboard handed back to the one it was opened over.
void zamknijOkno(QWidget *w)
{
    // Null is accepted, so a window that never opened is reported by the test's own check and not
    // by a crash here.
    if (w)
        w->close();
    klawiatura::pusc(3);
}

// The invoice picker's help button ("F1 - pomoc") opens the stockroom's page, as F1 there does.
TEST(DokumentyMagazynu, TheInvoicePickersHelpButtonOpensTheStockroomsPage)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g);
    g->vFaktury();
    // The picker is opened from the header of a receipt that is not yet saved; the help does not
    // depend on the document.
    auto *fz = qobject_cast<TfrmFZG *>(d.glowne->findMdiChild(QStringLiteral("TfrmFZG")));
    ASSERT_TRUE(fz);
    auto *btn = fz->findChild<QToolButton *>(QStringLiteral("btnHelp"));
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->toolTip(), QStringLiteral("F1 - pomoc"));
    EXPECT_TRUE(btn->isVisible());
    btn->click();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_TRUE(pomoc);
    // Compared by the topic's path, so the test holds whatever the page says.
    EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/Magazyn.html"));
    // The help is a single shared window outside the main window, so it is deleted here and not
    // left open for the tests that follow.
    delete pomoc;
    fz->close();
    QCoreApplication::processEvents();
}

// A transfer with its pair made shows the other warehouse's number and name and the paired
// document's number in place of the list of warehouses; one without a pair offers the list.
TEST(DokumentyMagazynu, ATransferWithItsPairNamesTheOtherWarehouseAndDocument)
{
    Dokumenty d;
    d.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (101, 'M-', 'test', -1) MATCHING (ID)"));
    d.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (102, 'M+', 'test', 1) MATCHING (ID)"));
    d.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                         "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (76, '06', 'Hala', ?, 1, 0, 0, 0, 0)"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
    // Inserts a transfer into the given warehouse. para is the id of the paired document, or null,
    // and magMM the warehouse on the other side; the sign follows from the code, -1 for 101 and 1
    // for the rest.
    auto dokument = [&d](int mag, int kod, int nr, const QVariant &para, int magMM) {
        const int id = d.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                             "ZNAK, KOREKTA, ZATWIERDZONY, ID_DOKUMENTU_MM, ID_MAGAZYNU_MM, DATA_DOKUMENTU) "
                             "VALUES (?, 1, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
              {id, mag, ksiegi::kRok, kod, nr, kod == 101 ? -1 : 1, para, magMM, QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0))});
        return id;
    };
    // The M+ stands in warehouse 76 with number 417 and names the fixture's warehouse as its other
    // side. The number is unlike the others, so it cannot be confused in the header's panel.
    const int plus = dokument(76, 102, 417, QVariant(), Dokumenty::kMag);
    const int minus = dokument(Dokumenty::kMag, 101, 3, plus, 76);
    // A transfer with its receiving warehouse chosen but without a pair, for which the list must
    // remain available.
    const int samotny = dokument(Dokumenty::kMag, 101, 4, QVariant(), 76);
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    o->vOdswiez();
    const auto otworz = [&](int id) -> TfrmDokumentyGlowka * {
        if (!DMM->queXQ->locate(QStringLiteral("ID"), id))
            return nullptr;
        o->vZmien();
        QCoreApplication::processEvents();
        return o->frmGlowka;
    };
    TfrmDokumentyGlowka *g = otworz(minus);
    ASSERT_TRUE(g);
    // isVisibleTo() asks whether the control would be seen within its window, so the answer does
    // not depend on the state of the main window.
    EXPECT_FALSE(g->cmbMagMM->isVisibleTo(g));
    EXPECT_TRUE(g->pnlMagMM->isVisibleTo(g));
    EXPECT_EQ(g->pnlMagMM->text(), QStringLiteral("06"));
    EXPECT_EQ(g->lblNazwaMag->text(), QStringLiteral("Hala"));
    EXPECT_EQ(g->pnlMM->text(), QStringLiteral("417"));
    g->close();
    QCoreApplication::processEvents();
    // The first editor is really deleted before the second is opened, so o->frmGlowka cannot refer
    // to the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g = otworz(samotny);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->cmbMagMM->isVisibleTo(g));
    // The list is not just shown but stands on the warehouse stored in the document.
    EXPECT_EQ(g->cmbMagMM->currentText(), QStringLiteral("06  Hala"));
    EXPECT_FALSE(g->pnlMM->isVisibleTo(g));
    EXPECT_FALSE(g->pnlMagMM->isVisibleTo(g));
}

// The position editor names the chosen item's PKWiU code and material account beside it.
TEST(DokumentyMagazynu, ThePositionNamesTheItemsPkwiuAndMaterialAccount)
{
    Dokumenty d;
    // A second material account and an item that uses it and has a code, so both panels must
    // change when the item changes.
    d.sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Paliwa') MATCHING (ID)"));
    d.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, PHWIU) VALUES (86, 2, ?, 'ON-1', 'Olej', '19.20.26')"),
          {d.kg});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    TfrmDokumentyPozycje *p = d.pozycja(g);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->cmbIndeks->currentData().toInt(), Dokumenty::kIndeks);
    // The fixture's item has no code, so the panel must be empty and not show a remainder or a
    // placeholder.
    EXPECT_TRUE(p->pnlPKWIU->text().isEmpty());
    EXPECT_EQ(p->pnlKM->text(), QStringLiteral("01"));
    p->vUstawIndeks(86);
    // Both panels follow vUstawIndeks() at once, with no save in between.
    EXPECT_EQ(p->pnlPKWIU->text(), QStringLiteral("19.20.26"));
    EXPECT_EQ(p->pnlKM->text(), QStringLiteral("02"));
    EXPECT_TRUE(p->pnlKM->isVisibleTo(p));
}

} // namespace

// The list's pop-up menu holds the document commands with their keys. With the cursor in the
// list Ctrl+P prints the current document and Del deletes it (asked first); anywhere else
// Ctrl+P opens the statements. Ctrl+D goes from the list to the tree and back, Ctrl+L opens
// the column list.
TEST(DokumentyMagazynu, TheDocumentsListsMenuAndKeys)
{
    using klawiatura::fokus;
    using klawiatura::klawisz;
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    const int dok = ln->iIdDokumentu;
    Dokumenty::zamknij(ln);
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok));

    ASSERT_TRUE(o->popDokumenty);
    // The full list with its keys is compared, in order. Entries that end in the bar have no key.
    EXPECT_EQ(pozycjeMenu(o->popDokumenty),
              (QStringList{QStringLiteral("Dodaj dokument|Ins"), QStringLiteral("Modyfikuj dokument|F2"),
                           QStringLiteral("Usuń dokument|Del"), QStringLiteral("Drukuj dokument|Ctrl+P"),
                           QStringLiteral("Twórz dokument M+ na podstwie M-|F6"),
                           QStringLiteral("Dekretacja jednego wybranego dokumentu XQ|"), QStringLiteral("Zatwierdź dokument|"),
                           QStringLiteral("Anuluj zatwierdzenie|"), QStringLiteral("Anuluj dekretację całego dokumentu JV|"),
                           QStringLiteral("Odśwież|F5"), QStringLiteral("Lista kolumn|Ctrl+L")}));
    klawiatura::kliknijW(o->grdDok);
    // There is one document in the list, so the helper's click on the first row meets the right
    // one.
    const QStringList menu = menuSiatkiFaktur(o->grdDok, QStringLiteral("Zatwierdź dokument"));
    EXPECT_TRUE(menu.contains(QStringLiteral("Modyfikuj dokument"))) << menu.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT ZATWIERDZONY FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1)
        << "the menu's item approves the document";
    // The approval is taken back, because an approved document could not be deleted at the end of
    // this test.
    o->vZatwierdz(false);

    klawiatura::kliknijW(o->grdDok);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(frmWydrukDokumentu) << "Ctrl+P in the list prints the document";
    // Both windows are checked after each key: one key means two things here, and the focus alone
    // decides which applies.
    EXPECT_FALSE(frmWyborZestawienXQ);
    zamknijOkno(frmWydrukDokumentu);
    // The list is disabled while the print window is open, so it must be enabled again before the
    // next key can reach it.
    ASSERT_TRUE(o->isEnabled());
    klawiatura::kliknijW(o->treeRodzaje);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(frmWyborZestawienXQ) << "Ctrl+P in the tree opens the statements";
    EXPECT_FALSE(frmWydrukDokumentu);
    zamknijOkno(frmWyborZestawienXQ);
    ASSERT_TRUE(o->isEnabled());

    klawiatura::kliknijW(o->grdDok);
    klawisz(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fokus(), o->treeRodzaje);
    klawisz(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fokus(), o->grdDok);
    EXPECT_EQ(modalneOkno([&] { klawisz(Qt::Key_L, Qt::ControlModifier); }), QStringLiteral("TfrmColumns"));

    klawiatura::kliknijW(o->grdDok);
    d.boxes.answer(Button::No);
    klawisz(Qt::Key_Delete);
    // The boxes were not cleared before this point, so a count of one also means that none of the
    // earlier steps showed a message.
    ASSERT_EQ(d.boxes.count(), 1);
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Usunąć cały wybrany dokument ?"));
    // No keeps the document, which the second Del with Yes then needs.
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);
    d.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 0) << "Del deletes it";
}

// Typing in the documents list or in its search field moves to the first document whose
// search column starts with the text; the search column is the one whose title was clicked, or
// the neighbour Shift with an arrow moves to; Delete in the field and the clear button drop the
// text. Enter in the list and the "Wybierz dokument" button open the current document.
TEST(DokumentyMagazynu, TheDocumentsListSearchesAsTypedAndOpensByEnter)
{
    using klawiatura::fokus;
    using klawiatura::klawisz;
    using klawiatura::pisz;
    Dokumenty d;
    // Documents 300, 301 and 302 get numbers 3, 17 and 25 and the days 20, 13 and 6, so sorting by
    // number and by date gives opposite orders. The last one is a receipt, the others are issues.
    const int numery[] = {3, 17, 25};
    for (int i = 0; i < 3; ++i)
        d.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                             "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU, ID_FAKTURY) VALUES (?, 1, ?, 2010, ?, ?, ?, 0, 0, 0, ?, ?)"),
              {300 + i, Dokumenty::kMag, i == 2 ? Dokumenty::kPZ : Dokumenty::kLN, numery[i], i == 2 ? 1 : -1,
               QDateTime(QDate(ksiegi::kRok, 1, 20 - 7 * i), QTime(0, 0)), i == 2 ? -1 : 0});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    auto biezacy = [] { return DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asInteger(); };

    QStringList tytuly;
    for (int i = 0; i < o->grdDok->dataColumnCount(); ++i)
        tytuly << o->grdDok->dataColumnAt(i).title;
    EXPECT_TRUE(tytuly.contains(QStringLiteral("Fakt."))) << tytuly.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(o->edtTekst && o->btnCzysc);
    EXPECT_EQ(o->btnCzysc->toolTip(), QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    // Before any title is clicked the search column is the column of the initial order, the date.
    EXPECT_EQ(o->sPoleSzukane(), QStringLiteral("DATA_DOKUMENTU")) << "searched by the column it is sorted by";

    kliknijTytul(o->grdDok, "NR_DOKUMENTU");
    EXPECT_EQ(o->sPoleSzukane(), QStringLiteral("NR_DOKUMENTU"));
    klawiatura::kliknijW(o->grdDok);
    // The keys are pressed in the list, yet the text has to appear in the search field, so the
    // user sees what is being searched for.
    pisz(QStringLiteral("17"));
    EXPECT_EQ(biezacy(), 17) << "typing in the list";
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("17"));

    klawiatura::kliknijW(o->edtTekst);
    klawisz(Qt::Key_Delete);
    EXPECT_EQ(o->edtTekst->text(), QString()) << "Delete in the search field";
    pisz(QStringLiteral("25"));
    EXPECT_EQ(biezacy(), 25) << "typing in the search field";
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("25"));
    QTest::mouseClick(o->btnCzysc, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(o->edtTekst->text(), QString());
    // Clearing the text does not take the list back to its first row.
    EXPECT_EQ(biezacy(), 25) << "the list stays on its document";

    klawiatura::kliknijW(o->grdDok);
    // The date stands to the right of the number in this layout, so one step with the arrow leads
    // to it.
    klawisz(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(o->sPoleSzukane(), QStringLiteral("DATA_DOKUMENTU")) << "Shift with an arrow moves the search column";
    QStringList kolejnosc;
    // Walks the dataset itself to get the order, which leaves it at its end. That is why the next
    // step has to find its document again.
    for (DMM->queXQ->first(); !DMM->queXQ->eof(); DMM->queXQ->next())
        kolejnosc << QString::number(biezacy());
    // By date ascending: the 6th, the 13th and the 20th, which are numbers 25, 17 and 3.
    EXPECT_EQ(kolejnosc, (QStringList{QStringLiteral("25"), QStringLiteral("17"), QStringLiteral("3")})) << "ordered by it, ascending";

    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), 301));
    klawiatura::kliknijW(o->grdDok);
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(o->frmGlowka) << "Enter in the list opens the document";
    EXPECT_EQ(o->frmGlowka->iIdDokumentu, 301);
    // Nothing was changed in the header, so Esc closes it without an answer being prepared.
    klawisz(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(o->frmGlowka) << "Esc closes the document";
    ASSERT_TRUE(o->isEnabled());
    // The tree stands in the same window, and the focus must not end up there, or the next Enter
    // would not open a document.
    EXPECT_EQ(fokus(), o->grdDok) << "the list takes the keyboard back, not the tree of kinds";

    auto *btnWybierz = o->findChild<QPushButton *>(QStringLiteral("btnWybierz"));
    ASSERT_TRUE(btnWybierz);
    EXPECT_EQ(btnWybierz->text(), QStringLiteral("Wybierz dokument"));
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), 300));
    QTest::mouseClick(btnWybierz, Qt::LeftButton);
    ASSERT_TRUE(o->frmGlowka);
    EXPECT_EQ(o->frmGlowka->iIdDokumentu, 300);
    Dokumenty::zamknij(o->frmGlowka);
    EXPECT_EQ(fokus(), o->grdDok) << "also after a document opened by a button";
}

// The header's positions have their pop-up menu; Del in them deletes the current position
// (asked) and Ctrl+L opens the column list. Ctrl+F, the "Dokument JV" button and a click on the
// ledger number open the ledger document the stock document is posted on.
TEST(DokumentyMagazynu, TheHeadersMenuAndItsLedgerDocument)
{
    using klawiatura::klawisz;
    Dokumenty d;
    // The warehouse is switched to work with the ledger before its documents are opened; the
    // fixture creates it without.
    d.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET CZY_JV = 1 WHERE ID = ?"), {Dokumenty::kMag});
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *ln = d.nowy(o, Dokumenty::kLN);
    ASSERT_TRUE(ln && ln->bZapisz());
    const int dok = ln->iIdDokumentu;
    Dokumenty::zamknij(ln);
    // The position goes in by SQL, so no stock is needed for the issue; the test is about the menu
    // and the links, not about layers.
    d.sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                         "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 5, 2.00, 10.00, ?)"),
          {dok, Dokumenty::kIndeks, d.kg, QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0))});
    const int jv = d.dokument();
    const QString sNumerJV = d.wartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {jv}).toString();
    // Linked directly, as if the document had been posted; the list is read again afterwards so
    // that the header opens with the link.
    d.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {jv, dok});
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok));
    o->vZmien();
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    QCoreApplication::processEvents();

    EXPECT_EQ(pozycjeMenu(g->popPozycje),
              (QStringList{QStringLiteral("Zapisz dokument|Ctrl+S"), QStringLiteral("Dodaj pozycję|Ins"),
                           QStringLiteral("Modyfikuj pozycję|F2"), QStringLiteral("Usuń pozycje|Del"),
                           QStringLiteral("Pokaż stan indeksu w rozbiciu na Datę Przychodu|F3"),
                           QStringLiteral("Pokaż obroty m-czne indeksu|F4"), QStringLiteral("Lista kolumn|Ctrl+L")}));
    klawiatura::kliknijW(g->grdPozycje);
    const QStringList menu = menuSiatkiFaktur(g->grdPozycje, QStringLiteral("Pokaż stan indeksu w rozbiciu na Datę Przychodu"));
    EXPECT_TRUE(menu.contains(QStringLiteral("Usuń pozycje"))) << menu.join(QLatin1Char('|')).toStdString();
    auto *stan = d.glowne->findMdiChild(QStringLiteral("TfrmStanIndeksu"));
    // The menu works on the current position, so the window opened must be the one with the layers
    // of its item.
    EXPECT_TRUE(stan) << "the menu's item shows the item's layers";
    zamknijOkno(stan);
    klawiatura::kliknijW(g->grdPozycje);
    EXPECT_EQ(modalneOkno([&] { klawisz(Qt::Key_L, Qt::ControlModifier); }), QStringLiteral("TfrmColumns"));

    // The ledger document, by each of its three ways, the first from a text field.
    ASSERT_TRUE(g->pnlJV->isVisible());
    EXPECT_EQ(g->pnlNR_DOKUMENTU_JV->text(), sNumerJV);
    klawiatura::kliknijW(g->edtNrDokumentu);
    // Named steps that lead to the same window. Each is a function, so the keys are pressed in the
    // loop and not while the list is being built.
    const std::vector<std::pair<const char *, std::function<void()>>> sposoby = {
        {"Ctrl+F", [&] { klawisz(Qt::Key_F, Qt::ControlModifier); }},
        {"Dokument JV", [&] { QTest::mouseClick(g->spbJV, Qt::LeftButton); }},
        {"the number", [&] { QTest::mouseClick(g->pnlNR_DOKUMENTU_JV, Qt::LeftButton); }},
    };
    for (const auto &[opis, krok] : sposoby) {
        SCOPED_TRACE(opis);
        krok();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frmDokumentyDane) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(frmDokumentyDane->iIdDokumentu, jv);
        zamknijOkno(frmDokumentyDane);
        EXPECT_TRUE(g->isEnabled());
        // The focus is set back into the header for the next step, since closing the ledger window
        // does not by itself fix where it is.
        klawiatura::kliknijW(g->grdPozycje);
    }

    // Del asks; the posted document's lock then refuses the deletion.
    klawiatura::kliknijW(g->grdPozycje);
    d.boxes.clear();
    // The first Del is answered No, so the question alone is checked; with Yes the second one gets
    // as far as the lock.
    d.boxes.answer(Button::No);
    klawisz(Qt::Key_Delete);
    EXPECT_EQ(d.boxes.texts(), QStringList{QStringLiteral("Czy chcesz usunąc wybraną pozycję ?")});
    d.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete);
    EXPECT_TRUE(d.boxes.last().text.startsWith(QStringLiteral("Dokument zaksięgowany"))) << d.boxes.last().text.toStdString();
    // The one position is still there after both attempts, the declined one and the refused one.
    EXPECT_EQ(d.pozycje(dok).size(), 1);
}

// The position editor's pickers by their keys from its text fields: Ctrl+I the items, Ctrl+M
// the units, Ctrl+K the cost accounts of the document's code; each choice stands in its field,
// a unit of another group than the item's is refused. The toggle names the price rule in force.
TEST(DokumentyMagazynu, ThePositionsPickersByTheirKeys)
{
    using klawiatura::klawisz;
    Dokumenty d;
    d.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET CZY_JV = 1 WHERE ID = ?"), {Dokumenty::kMag});
    const int konto = d.konto(QStringLiteral("401"));
    // The account is allowed for this warehouse and the receipt's code; the picker of accounts
    // offers what this table holds.
    d.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) "
                         "VALUES (GEN_ID(GEN_XQ_KONTA_JV_ID, 1), ?, ?, ?)"),
          {Dokumenty::kMag, Dokumenty::kPZ, konto});
    const int tona = d.wartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona'")).toInt();
    // Any unit whose parent group is not the one of 'tona'. The item is counted in that group, so
    // this unit cannot be converted to the item's.
    const int obca = d.wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI WHERE ID_JM_NADRZ <> "
                                              "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?) AND ID > 0"),
                               {tona})
                         .toInt();
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    g->vDodajPozycje();
    TfrmDokumentyPozycje *p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    QCoreApplication::processEvents();

    EXPECT_EQ(p->spbLicz->text(), QStringLiteral("Wartość liczona z Ceny"));
    // Clicked once to see the other text and once more to go back, because the later steps expect
    // the value to be reckoned from the price.
    p->spbLicz->click();
    EXPECT_EQ(p->spbLicz->text(), QStringLiteral("Cena liczona z Wartości"));
    p->spbLicz->click();

    // Each picker from the quantity field; the choice made in it as a person makes it.
    auto wybierz = [&](Qt::Key k, const QString &sKlasa, const std::function<void(TfrmSlownikXQ *)> &wybor) {
        klawiatura::kliknijW(p->edtIlosc);
        klawisz(k, Qt::ControlModifier);
        auto *s = qobject_cast<TfrmSlownikXQ *>(d.glowne->findMdiChild(sKlasa));
        EXPECT_TRUE(s) << sKlasa.toStdString();
        // EXPECT does not stop the function, so it returns here by itself when the window did not
        // open.
        if (!s)
            return;
        EXPECT_FALSE(p->isEnabled());
        wybor(s);
        s->vWybierz();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p->isEnabled());
    };
    wybierz(Qt::Key_I, QStringLiteral("TfrmIndeksy"),
            [](TfrmSlownikXQ *s) { ASSERT_TRUE(s->queDane->locate(QStringLiteral("ID"), Dokumenty::kIndeks)); });
    EXPECT_EQ(p->cmbIndeks->currentData().toInt(), Dokumenty::kIndeks);
    EXPECT_EQ(klawiatura::fokus(), p->edtCena) << "a price by quantity goes on with the price";
    // Builds the step that finds a unit. The parent group is located first, because the list of
    // units follows the current group and would not contain the unit otherwise.
    auto jednostka = [](int iId) {
        return [iId](TfrmSlownikXQ *s) {
            const int iGrupa = iJMNadrzedna(iId);
            ASSERT_TRUE(s->queNad && s->queNad->locate(QStringLiteral("ID"), iGrupa));
            ASSERT_TRUE(s->queDane->locate(QStringLiteral("ID"), iId));
        };
    };
    wybierz(Qt::Key_M, QStringLiteral("TfrmJednostkiMiary"), jednostka(tona));
    EXPECT_EQ(p->cmbMiaryWprowadz->currentData().toInt(), tona);
    d.boxes.clear();
    // The same key with a unit of the other group. The tonne chosen before must remain, and one
    // message says why.
    wybierz(Qt::Key_M, QStringLiteral("TfrmJednostkiMiary"), jednostka(obca));
    EXPECT_EQ(p->cmbMiaryWprowadz->currentData().toInt(), tona) << "a unit of another group is refused";
    EXPECT_EQ(d.boxes.texts(), QStringList{QStringLiteral("J.miary nie tego samego typu co jednostka asortymentu")});
    // The list of accounts is divided by document code, so the receipt's code is located before
    // the account.
    wybierz(Qt::Key_K, QStringLiteral("TfrmKontaJV"), [&](TfrmSlownikXQ *s) {
        ASSERT_TRUE(s->queNad && s->queNad->locate(QStringLiteral("ID"), Dokumenty::kPZ));
        ASSERT_TRUE(s->queDane->locate(QStringLiteral("ID_KONTA_JV"), konto));
    });
    EXPECT_EQ(p->cmbKP->currentData().toInt(), konto);
    // After the choice the focus stands in the field that was filled, ready to go on from there.
    EXPECT_EQ(klawiatura::fokus(), p->cmbKP);
}

// A position typed and closed by Esc or by the window's frame is saved on Yes and dropped on
// No; a save that fails keeps the window with what was typed. "Anuluj" drops it without a word,
// and a window nothing was typed into closes without the question.
TEST(DokumentyMagazynu, ClosingATypedPositionAsksWhetherToSaveIt)
{
    Dokumenty d;
    TfrmDokXQ *o = d.okno();
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = d.nowy(o, Dokumenty::kPZ);
    ASSERT_TRUE(g && g->bZapisz());
    const int dok = g->iIdDokumentu;
    const QString sPytanie = QStringLiteral("Czy Zapisać zmiany w pozycji dokumentu ?");
    enum class Zamkniecie { Esc, Ramka, Anuluj };
    // One way of closing. bWpisz and bCena say what is typed, odpowiedz is the queued answer,
    // bPytanie and bOtwarte whether a question comes and the window stays. iPozycji is the number
    // of positions in the document after the step, counted over all cases so far.
    const struct {
        const char *nazwa;
        bool bWpisz, bCena;
        Zamkniecie jak;
        Button odpowiedz;
        bool bPytanie, bOtwarte;
        int iPozycji;
    } przypadki[] = {
        {"Esc, Yes: saved", true, true, Zamkniecie::Esc, Button::Yes, true, false, 1},
        {"frame, No: dropped", true, true, Zamkniecie::Ramka, Button::No, true, false, 1},
        {"Esc, Yes without a price: stays", true, false, Zamkniecie::Esc, Button::Yes, true, true, 1},
        {"Anuluj: dropped unasked", true, true, Zamkniecie::Anuluj, Button::None, false, false, 1},
        {"nothing typed: closes unasked", false, false, Zamkniecie::Esc, Button::None, false, false, 1},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        g->vDodajPozycje();
        QPointer<TfrmDokumentyPozycje> p = frmDokumentyPozycje;
        ASSERT_TRUE(p);
        QCoreApplication::processEvents();
        if (c.bWpisz) {
            p->vUstawIndeks(Dokumenty::kIndeks);
            // Typed by keys, since the editor has to notice a change by the user to ask about it.
            klawiatura::zastap(p->edtIlosc, QStringLiteral("4"));
            if (c.bCena)
                klawiatura::zastap(p->edtCena, QStringLiteral("2,50"));
        }
        d.boxes.clear();
        // Where no question is expected no answer is queued, so a question that comes nevertheless
        // is not quietly satisfied.
        if (c.odpowiedz != Button::None)
            d.boxes.answer(c.odpowiedz);
        if (c.jak == Zamkniecie::Esc) {
            klawiatura::kliknijW(p->edtIlosc);
            klawiatura::klawisz(Qt::Key_Escape);
        } else if (c.jak == Zamkniecie::Ramka) {
            // close() is what the window's frame does when its close button is pressed.
            p->close();
        } else {
            p->btnAnuluj->click();
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(d.boxes.texts().contains(sPytanie), c.bPytanie) << d.boxes.texts().join(QLatin1Char('|')).toStdString();
        // The guarded pointer has turned null if the window was destroyed by the deferred deletion
        // sent above.
        EXPECT_EQ(bool(p), c.bOtwarte);
        EXPECT_EQ(d.pozycje(dok).size(), c.iPozycji);
        // Only the case whose save fails comes here: without a price the position cannot be
        // stored. The window keeps the quantity, shown with three decimals, and is then dropped
        // with "Anuluj" so the next case can start.
        if (p) {
            EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("4,000")) << "what was typed stays";
            p->btnAnuluj->click();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_FALSE(p);
    }
    // 4 × 2.50 = 10.00 from the first case, with nothing of the dropped positions mixed in.
    EXPECT_EQ(d.pozycje(dok), QStringList{QStringLiteral("4.0000 2.50 10.0000 15")});
}
