// The chart of accounts window and picker: positioned and narrowed openings, the tree beside
// the grid, the picker's hand-back, deleting, and the synthetic-account multi-choice.

#include "testing/ksiegi.h"

#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmpkmultiwybierz.h"
#include "ledger/core/tfrmplankont.h"

#include "testing/pictures.h"
#include "testing/windowchecks.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// The fixture's chart with 201's analytic accounts and a 202 beside it, under an MDI main window.
struct Plan : Ksiegi {
    // Both windows are plain owned pointers, deleted in the destructor. wolajacy has no parent, so
    // deleting glowne doesn't take it along.
    ui::MdiMainWindow *glowne = nullptr;
    QWidget *wolajacy = nullptr;
    // These stay 0 when the fixture is built without its chart, so a test that uses them needs the
    // default constructor argument.
    int k201 = 0, k201_1 = 0, k201_2 = 0, k202 = 0;

    // With wykres false no account is added here, which gives a test the empty chart. The analytic
    // accounts are linked to their parent by the ID found for 201 and returned for 202, so each
    // parent has to exist before its children.
    explicit Plan(bool wykres = true) : Ksiegi(wykres)
    {
        if (wykres) {
            k201 = idKonta(QStringLiteral("201"));
            k201_1 = konto(QStringLiteral("201-00001"), k201);
            k201_2 = konto(QStringLiteral("201-00002"), k201);
            k202 = konto(QStringLiteral("202"));
            konto(QStringLiteral("202-00001"), k202);
            // The added rows are committed while the transaction stays usable, so a window that
            // reads through another transaction sees them too.
            dmMain->tsnGlowna->commitRetaining();
        }
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        wolajacy = new QWidget;
        // -5 is neither an account's ID nor the 0 that stands for no choice. A test that later
        // reads 0 therefore knows the window wrote it.
        wolajacy->setProperty("Tag", -5);
    }
    ~Plan()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // A test body doesn't return to an event loop, so deferred deletions have to be run by
        // hand. They run here while the main window and the base fixture still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        delete wolajacy;
    }
    // Finds the chart window by its class name among the main window's children. The result is
    // null when none is open, so the tests assert it before use.
    TfrmPlanKont *okno() const
    {
        return qobject_cast<TfrmPlanKont *>(glowne->findMdiChild(QStringLiteral("TfrmPlanKont")));
    }
    // Reads the window's own query from first to last row, so the list shows the narrowing and the
    // sort order in force, not only the rows visible in the grid.
    QStringList symbole(TfrmPlanKont *o) const
    {
        QStringList s;
        fb::Query *q = o->queData;
        // The row number is taken before first() moves the cursor. With the cursor on row 5 of 13,
        // the walk ends past row 13 and setRecNo(5) brings it back, so a later biezace() still
        // gives the same account. A number of 0 means there is no row to return to.
        const int nr = q->recNo();
        for (q->first(); !q->eof(); q->next())
            s << q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
        if (nr > 0)
            q->setRecNo(nr);
        return s;
    }
    static int biezace(TfrmPlanKont *o) { return o->queData->fieldByName(QStringLiteral("ID")).asInteger(); }
    static QString wybranyWezel(TfrmPlanKont *o)
    {
        // Gives an empty string when no node is selected, so a comparison fails plainly instead of
        // reading through a null item.
        return o->treeKonto->currentItem() ? o->treeKonto->currentItem()->text(0) : QString();
    }
    void zamknij(TfrmPlanKont *o)
    {
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST(PlanKont, OpensWithTheTreeOfSyntheticAccountsBesideTheWholeChart)
{
    Plan p;
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Plan kont"));
    // The whole chart is 13 accounts in symbol order: those of the base fixture plus the four
    // added by Plan. Later checks for a size of 13 refer to this list.
    EXPECT_EQ(p.symbole(o), (QStringList{"130", "201", "201-00001", "201-00002", "202", "202-00001", "401", "401-12",
                                         "401-13", "490", "501", "501-12", "990"}));
    QTreeWidgetItem *korzen = o->treeKonto->topLevelItem(0);
    ASSERT_TRUE(korzen);
    EXPECT_EQ(korzen->text(0), QStringLiteral(" Wszystkie"));
    // Seven of the 13 symbols have no dash: 130, 201, 202, 401, 490, 501 and 990. They become the
    // root's children in that order, so child(1) is 201.
    ASSERT_EQ(korzen->childCount(), 7);
    EXPECT_EQ(korzen->child(1)->text(0), QStringLiteral("201   Konto 201"));
    // The node carries the account's ID in Qt::UserRole, apart from the caption that combines
    // number and name.
    EXPECT_EQ(korzen->child(1)->data(0, Qt::UserRole).toInt(), p.k201);
    EXPECT_FALSE(o->btnWybierz->isVisible()) << "choosing only in choice mode";
    EXPECT_TRUE(o->chbPodpowiedz->isHidden());

    // A synthetic node narrows the list to the account and its analytic accounts.
    o->treeKonto->setCurrentItem(korzen->child(1));
    // The handler is called directly, so the check doesn't depend on mouse or keyboard events
    // reaching the tree.
    o->treeKontoWybor();
    EXPECT_EQ(p.symbole(o), (QStringList{"201", "201-00001", "201-00002"}));
    EXPECT_EQ(p.biezace(o), p.k201);
    o->treeKonto->setCurrentItem(korzen);
    o->treeKontoWybor();
    EXPECT_EQ(p.symbole(o).size(), 13);
}

// The tree's pane shows every synthetic account's number and name whole as the window opens,
// the longest ones of a chart as a bookkeeper names them included.
TEST(PlanKont, TheTreeShowsTheLongerAccountNamesWhole)
{
    Plan p;
    p.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'Rozrachunki z tytułu podatku VAT' WHERE ID = ?"), {p.k201});
    p.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'Przychody ze sprzedaży towarów i usług' WHERE ID = ?"), {p.k202});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    // Pending layout and resize events have to run first, or the widths measured below would be
    // those from before the window was laid out.
    QApplication::processEvents();
    // The helper returns the captions that don't fit. An empty list is success, and a failure
    // prints the cut captions one to a line.
    const QStringList drzewo = testenv::cutTreeItems(o);
    EXPECT_TRUE(drzewo.isEmpty()) << qPrintable(drzewo.join(QLatin1Char('\n')));
    EXPECT_LE(o->treeKonto->width(), o->width() / 2) << "the grid keeps the larger part";
    // So does the strip under the grid, of the current account.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), p.k202));
    // Moving the query to another row updates the strip, and the events are run again before its
    // texts are measured.
    QApplication::processEvents();
    EXPECT_EQ(o->edtNazwaKonta->text(), QStringLiteral("Przychody ze sprzedaży towarów i usług"));
    const QStringList pasek = testenv::cutTexts(o->pnlData);
    EXPECT_TRUE(pasek.isEmpty()) << qPrintable(pasek.join(QLatin1Char('\n')));
}

TEST(PlanKont, PositionedOpeningsListNarrowAndHandBack)
{
    struct Przypadek {
        const char *pole;
        const char *wartosc;
        QStringList lista;
        const char *biezacy;  // symbol of the current row
        const char *wezel;    // selected tree node
        const char *pole_zaw; // the narrowing check box's caption, "" when hidden
        // When false, Esc leaves 0 in the caller's Tag even though a row is current.
        bool zwrot;           // Esc hands back the current account
    };
    // A full symbol that exists lists its synthetic account's whole group and selects that node. A
    // beginning such as 20 lists all five accounts of 201 and 202 under the check box. A symbol
    // found nowhere, 999-00001, falls back to the whole chart with no check box. Only the first
    // case hands the current account back on Esc.
    const Przypadek przypadki[] = {
        {"NAZWA_WYSWIETLANA", "201-00001", {"201", "201-00001", "201-00002"}, "201-00001", "201   Konto 201", "", true},
        {"NAZWA_WYSWIETLANA", "20", {"201", "201-00001", "201-00002", "202", "202-00001"}, "201", " Wszystkie",
         "Zawężenie do : (20)", false},
        {"NAZWA_WYSWIETLANA", "999-00001", {"130", "201", "201-00001", "201-00002", "202", "202-00001", "401", "401-12",
                                            "401-13", "490", "501", "501-12", "990"},
         "130", " Wszystkie", "", false},
        {"NAZWA", "401-1", {"401-12", "401-13"}, "401-12", " Wszystkie", "Zawężenie do : (401-1)", false},
        // A value with a quote is a value, never statement text.
        {"NAZWA_WYSWIETLANA", "2'", {}, "", " Wszystkie", "Zawężenie do : (2')", false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wartosc);
        // A new fixture for each case keeps the narrowing, the selected node, the Tag and the
        // recorded boxes of one case out of the next.
        Plan p;
        p.wolajacy->setProperty("Tag", -5);
        dmFinanse->vPlanKontTekst(p.wolajacy, QString::fromLatin1(c.pole), QString::fromUtf8(c.wartosc));
        // The global pointer is set while a positioned window is open. It is checked to be null
        // again once the window has gone.
        TfrmPlanKont *o = frmPlanKont;
        ASSERT_TRUE(o);
        EXPECT_FALSE(p.wolajacy->isEnabled()) << "the caller waits for the choice";
        EXPECT_EQ(p.symbole(o), c.lista);
        // An empty list, as the value with a quote gives, has no current row to compare.
        if (!c.lista.isEmpty()) {
            EXPECT_EQ(o->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), QString::fromLatin1(c.biezacy));
        }
        EXPECT_EQ(p.wybranyWezel(o), QString::fromUtf8(c.wezel));
        // isHidden() asks about the check box's own state, while isVisible() would also depend on
        // its parents being shown. An empty text stands for hidden, to match the table.
        EXPECT_EQ(o->chbPodpowiedz->isHidden() ? QString() : o->chbPodpowiedz->text(), QString::fromUtf8(c.pole_zaw));
        // The ID is read before the cancel, because the window and its query are gone after the
        // deferred deletion and o must not be used then.
        const int id = c.lista.isEmpty() ? 0 : p.biezace(o);
        o->actAnuluj->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.wolajacy->isEnabled());
        // For 201-00001 the Tag becomes that account's ID. For 20 it becomes 0, although 201 was
        // the current row.
        EXPECT_EQ(p.wolajacy->property("Tag").toInt(), c.zwrot ? id : 0);
        EXPECT_EQ(frmPlanKont, nullptr);
        EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join(" | ").toStdString();
    }
}

TEST(PlanKont, TheNarrowingCheckBoxShowsTheWholeChartAgain)
{
    Plan p;
    dmFinanse->vPlanKontTekst(p.wolajacy, QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("20"));
    TfrmPlanKont *o = frmPlanKont;
    ASSERT_TRUE(o);
    ASSERT_FALSE(o->chbPodpowiedz->isHidden());
    EXPECT_TRUE(o->chbPodpowiedz->isChecked());
    // click() acts as the user does: it unticks the box and emits clicked, which setChecked()
    // would not.
    o->chbPodpowiedz->click();
    EXPECT_EQ(p.symbole(o).size(), 13);
    EXPECT_TRUE(o->chbPodpowiedz->isHidden());
    EXPECT_EQ(p.wybranyWezel(o), QStringLiteral(" Wszystkie"));
    // Choosing hands back the chosen row, wherever the list was positioned.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("401-13")));
    const int id = p.biezace(o);
    o->actWybierz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.wolajacy->property("Tag").toInt(), id);
}

TEST(PlanKont, APositionedOpeningIsRefusedWhileAnAccountIsEdited)
{
    Plan p;
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    // Opens the account editor and leaves it open, which is the state that must block the second
    // opening.
    o->actZmienExecute();
    ASSERT_TRUE(frmPKDane);
    // Clearing here makes the count of 1 below belong to the refusal alone.
    p.boxes.clear();
    dmFinanse->vPlanKontTekst(p.wolajacy, QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("201"));
    EXPECT_EQ(frmPlanKont, nullptr);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral(" PLAN KONT "))) << p.boxes.last().text.toStdString();
    // No window opened, so nothing would enable the caller again later. A refusal has to leave it
    // enabled.
    EXPECT_TRUE(p.wolajacy->isEnabled());
    // The editor is cancelled before the fixture closes the windows and deletes the main one.
    frmPKDane->actAnulujExecute();
}

TEST(PlanKont, PickerChoosesWithF10AndEscHandsBackNothing)
{
    Plan p;
    dmFinanse->vPlanKontModalne(p.wolajacy);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->btnWybierz->isHidden());
    EXPECT_FALSE(p.wolajacy->isEnabled());
    ASSERT_TRUE(o->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("501-12")));
    o->actWybierz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.wolajacy->property("Tag").toInt(), p.idKonta(QStringLiteral("501-12")));
    EXPECT_TRUE(p.wolajacy->isEnabled());

    // The Tag still holds the ID of 501-12 from the first choice, so the 0 expected below proves
    // that the cancel wrote it.
    dmFinanse->vPlanKontModalne(p.wolajacy);
    // The first window has been deleted, so the pointer has to be fetched again.
    o = p.okno();
    ASSERT_TRUE(o);
    o->actAnuluj->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.wolajacy->property("Tag").toInt(), 0);
}

TEST(PlanKont, TitleClicksSortBothWaysKeepingTheAccount)
{
    Plan p;
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("401-12")));
    const int id = p.biezace(o);
    int kolumna = -1;
    // The column is looked up by its field name, so the test holds when columns are reordered.
    // kolumna stays -1 if the field isn't shown, and the assertion then stops the test.
    for (int i = 0; i < o->grdGrid->dataColumnCount(); ++i)
        if (o->grdGrid->dataColumnAt(i).fieldName == QLatin1String("NAZWA_WYSWIETLANA"))
            kolumna = i;
    ASSERT_GE(kolumna, 0);
    // The chart opens sorted ascending by this column, so the first click reverses it and 130
    // moves from first to last. The second click brings it back. The ID, not the row number, shows
    // that the same account stayed current.
    o->grdGridTitleClick(kolumna);
    EXPECT_EQ(p.symbole(o).last(), QStringLiteral("130")) << "the sort column again: descending";
    EXPECT_EQ(p.biezace(o), id);
    o->grdGridTitleClick(kolumna);
    EXPECT_EQ(p.symbole(o).first(), QStringLiteral("130"));
    EXPECT_EQ(p.biezace(o), id);
}

TEST(PlanKont, DeletingASyntheticAccountRemovesItsNodeAndAUsedOneIsNamed)
{
    Plan p;
    const int k601 = p.konto(QStringLiteral("601"));
    // 601 gets an analytic account, so that deleting it has to remove both rows. The later query
    // on symbols starting with 601 must then count 0.
    p.konto(QStringLiteral("601-01"), k601);
    const int dok = p.dokument();
    // This posting makes 401-12 an account in use, which the second part of the test tries to
    // delete.
    p.dekret(dok, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("10.00"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->wezelKonta(k601));

    ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), k601));
    p.boxes.clear();
    // The answer is given beforehand, since the question is asked inside actUsunExecute(). Success
    // shows that one question and nothing more.
    p.boxes.answer(testenv::Button::Yes);
    o->actUsunExecute();
    EXPECT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA STARTING WITH '601'")).toInt(), 0);
    EXPECT_EQ(o->wezelKonta(k601), nullptr);

    // An account with postings stays, and so does its synthetic account.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("401-12")));
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    o->actUsunExecute();
    // Two boxes are expected: the question, then the message naming the account.
    ASSERT_EQ(p.boxes.count(), 2);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Nie można usunąć konta 401-12"));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie "));

    // No to the question also ends with the message, and nothing goes.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("990")));
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No);
    o->actUsunExecute();
    ASSERT_EQ(p.boxes.count(), 2);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Nie można usunąć konta 990"));
    EXPECT_EQ(p.idKonta(QStringLiteral("990")) > 0, true);
}

TEST(PlanKont, AnEmptyChartRefusesAnAnalyticAccountAndChangesNothing)
{
    Plan p(false);
    dmFinanse->vPlanKontMDI(nullptr);
    TfrmPlanKont *o = p.okno();
    ASSERT_TRUE(o);
    p.boxes.clear();
    // With no current account a change opens no editor. The two actions together must produce
    // exactly one box.
    o->actZmienExecute();
    EXPECT_EQ(frmPKDane, nullptr);
    o->actDodajAnalExecute();
    EXPECT_EQ(frmPKDane, nullptr);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Nie można wykonać opercji.?? Brak danych."));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
}

// --- the synthetic-account multi-choice -------------------------------------------------------

TEST(PKMultiWybierz, TicksKeysEndedBySeparatorsAndGivesThemBackInListOrder)
{
    Plan p;
    // 2010 begins with 201, so matching a key by its beginning instead of the whole number would
    // tick it as well.
    p.konto(QStringLiteral("2010"));
    dmMain->tsnGlowna->commitRetaining();
    // The dialogs receive this query by pointer, so it is declared before them and outlives each
    // one.
    fb::Query zrodlo(dmMain->dbGlowna, dmMain->tsnGlowna);
    struct Przypadek {
        const char *wejscie;
        const char *wynik;
    };
    // Both the semicolon and the line feed end a key. In the fifth input the pieces are 201, a
    // lone carriage return, 202 and another carriage return, and the lone ones match no account.
    // The result follows the list's order, not the input's, and ends each key with a semicolon.
    const Przypadek przypadki[] = {
        {"201;202;", "201;202;"},
        {"202;201;", "201;202;"},
        {"201;202", "201;"},          // characters after the last separator form no key
        {"201\r\n202\r\n", ""},       // the carriage return stays part of the key
        {"201;\r\n202;\r\n", "201;202;"}, // keys ended by ";" on separate lines
        {"201\n202\n", "201;202;"},
        {"201;201;", "201;"},
        {"999;201;", "201;"},         // keys of no account are dropped
        {"", ""},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wejscie);
        TfrmPKMultiWybierz d(nullptr, QString::fromLatin1(c.wejscie), nullptr, &zrodlo);
        // The seven synthetic accounts of the fixture's chart and the added 2010. Analytic
        // accounts are not offered.
        ASSERT_EQ(d.chlPK->count(), 8);
        EXPECT_EQ(d.chlPK->item(1)->text(), QStringLiteral("201   Konto 201"));
        d.actOk->trigger();
        EXPECT_TRUE(d.bZastosowano());
        EXPECT_EQ(d.sWynik(), QString::fromLatin1(c.wynik));
    }
    // Of two accounts sharing a key, the first is ticked; cancelling applies nothing.
    TfrmPKMultiWybierz d(nullptr, QStringLiteral("201;"), nullptr, &zrodlo);
    EXPECT_EQ(d.chlPK->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d.chlPK->item(2)->text().left(4), QStringLiteral("2010"));
    EXPECT_EQ(d.chlPK->item(2)->checkState(), Qt::Unchecked);
    // A tick is changed before the cancel, so the dialog has something that it must not report as
    // applied.
    d.chlPK->item(0)->setCheckState(Qt::Checked);
    d.actAnuluj->trigger();
    EXPECT_FALSE(d.bZastosowano());
}

// Pictures of the chart window and the account editor, on request.
KELM_PICTURE(PlanKont, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Plan p;
    dmFinanse->vPlanKontTekst(p.wolajacy, QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("201-00001"));
    TfrmPlanKont *o = frmPlanKont;
    ASSERT_TRUE(o);
    // Maximized, the chart fills the main window that is grabbed below. Events are run before each
    // picture so that layout and painting are done.
    o->subWindow()->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.glowne->grab().save(folder + QStringLiteral("/plan-kont.png")));
    o->actZmienExecute();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmPKDane);
    EXPECT_TRUE(p.glowne->grab().save(folder + QStringLiteral("/konto-edycja.png")));
    // Closes the editor without saving before the fixture takes its windows down.
    frmPKDane->actAnulujExecute();
}

} // namespace
