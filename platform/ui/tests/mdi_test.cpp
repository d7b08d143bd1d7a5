// The MDI main window and its working windows.
#include "testing/responder.h"
#include "qtprint.h"

#include "testing/windowchecks.h"

#include <ui/actions.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStatusBar>
#include <QTimer>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A working window that can be told to refuse closing, and counts how it closed.
class TestWindow : public ui::MdiChild {
public:
    explicit TestWindow(const QString &className) : ui::MdiChild(className) {}
    bool refuse = false;
    int asked = 0;
    int closingRuns = 0;

protected:
    bool canClose() override
    {
        ++asked;
        return !refuse;
    }
    void closing() override { ++closingRuns; }
};

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class Mdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = new ui::MdiMainWindow;
        main->resize(800, 600);
        main->show();
    }
    void TearDown() override
    {
        for (ui::MdiChild *c : main->mdiChildren())
            if (auto *t = dynamic_cast<TestWindow *>(c))
                t->refuse = false;
        main->closeAllChildren();
        runDeferredDeletes();
        delete main;
    }
    TestWindow *open(const QString &className, const QString &caption)
    {
        auto *w = new TestWindow(className);
        w->setCaption(caption);
        w->showAsMdiChild(main);
        return w;
    }
    ui::MdiMainWindow *main = nullptr;
    testenv::Responder boxes;
};

QStringList captions(const QList<ui::MdiChild *> &list)
{
    QStringList out;
    for (ui::MdiChild *c : list)
        out << c->caption();
    return out;
}

} // namespace

TEST_F(Mdi, ChildrenAreListedNewestActiveFirstAndInOpeningOrder)
{
    EXPECT_EQ(ui::MdiMainWindow::current(), main);
    TestWindow *a = open("TfrmPlanKont", "Plan kont");
    TestWindow *b = open("TfrmDokumenty", "Dokumenty");
    TestWindow *c = open("TfrmKontrahent", "Kontrahenci");

    EXPECT_EQ(main->mdiChildCount(), 3);
    EXPECT_EQ(main->activeMdiChild(), c);
    EXPECT_EQ(captions(main->mdiChildrenInOpeningOrder()), (QStringList{"Plan kont", "Dokumenty", "Kontrahenci"}));
    EXPECT_EQ(captions(main->mdiChildren()), (QStringList{"Kontrahenci", "Dokumenty", "Plan kont"}));

    a->bringToFront();
    EXPECT_EQ(main->activeMdiChild(), a);
    EXPECT_EQ(captions(main->mdiChildren()), (QStringList{"Plan kont", "Kontrahenci", "Dokumenty"}));
    EXPECT_EQ(main->findMdiChild("TfrmDokumenty"), b);
    EXPECT_EQ(main->findMdiChild("TfrmNieMa"), nullptr);

    // The frame carries the window's caption and follows it.
    EXPECT_EQ(a->subWindow()->windowTitle(), QStringLiteral("Plan kont"));
    a->setCaption("Plan kont[2]");
    EXPECT_EQ(a->subWindow()->windowTitle(), QStringLiteral("Plan kont[2]"));
}

TEST_F(Mdi, ClassNameAndUniqueComponentNames)
{
    TestWindow *first = open("TfrmPlanKont", "Plan kont");
    TestWindow *second = open("TfrmPlanKont", "Plan kont[2]");
    TestWindow *third = open("TfrmPlanKont", "Plan kont[3]");
    EXPECT_EQ(first->formClassName(), QStringLiteral("TfrmPlanKont"));
    EXPECT_EQ(second->formClassName(), QStringLiteral("TfrmPlanKont"));
    EXPECT_EQ(first->objectName(), QStringLiteral("frmPlanKont"));
    EXPECT_EQ(second->objectName(), QStringLiteral("frmPlanKont_1"));
    EXPECT_EQ(third->objectName(), QStringLiteral("frmPlanKont_2"));
    EXPECT_EQ(main->findMdiChildByName("frmPlanKont_1"), second);
    // Windows get unique names; their controls keep the component names in every copy, so
    // each window finds its own.
    QWidget *gridFirst = ui::named(new QWidget(first), QStringLiteral("grdDane"));
    QWidget *gridSecond = ui::named(new QWidget(second), QStringLiteral("grdDane"));
    EXPECT_EQ(first->findChild<QWidget *>(QStringLiteral("grdDane")), gridFirst);
    EXPECT_EQ(main->findMdiChildByName("frmPlanKont_1")->findChild<QWidget *>(QStringLiteral("grdDane")), gridSecond);

    // A freed name is taken again by the next window.
    second->close();
    runDeferredDeletes();
    TestWindow *fourth = open("TfrmPlanKont", "Plan kont[4]");
    EXPECT_EQ(fourth->objectName(), QStringLiteral("frmPlanKont_1"));
}

TEST_F(Mdi, ClosingFromCodeOrFrameAsksTheWindowAndFreesIt)
{
    TestWindow *a = open("TfrmA", "A");
    TestWindow *b = open("TfrmB", "B");
    QPointer<TestWindow> pa = a, pb = b;
    QPointer<QMdiSubWindow> frameA = a->subWindow(), frameB = b->subWindow();
    QSignalSpy closedA(a, &ui::MdiChild::closed);

    EXPECT_TRUE(a->close());
    EXPECT_EQ(a->asked, 1);
    EXPECT_EQ(a->closingRuns, 1);
    EXPECT_EQ(closedA.count(), 1);
    EXPECT_TRUE(a->isClosed());
    EXPECT_EQ(main->mdiChildren(), QList<ui::MdiChild *>{b}); // gone from the list at once
    runDeferredDeletes();
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(frameA.isNull());

    // Through the frame (the title bar's close button).
    EXPECT_TRUE(frameB->close());
    EXPECT_EQ(b->asked, 1);
    EXPECT_EQ(b->closingRuns, 1);
    runDeferredDeletes();
    EXPECT_TRUE(pb.isNull());
    EXPECT_TRUE(frameB.isNull());
    EXPECT_EQ(main->mdiChildCount(), 0);
    EXPECT_EQ(main->activeMdiChild(), nullptr);
}

TEST_F(Mdi, RefusingWindowStaysOpenWithItsFrame)
{
    TestWindow *a = open("TfrmA", "A");
    a->refuse = true;
    QSignalSpy closed(a, &ui::MdiChild::closed);
    EXPECT_FALSE(a->close());
    EXPECT_FALSE(a->subWindow()->close());
    runDeferredDeletes();
    EXPECT_EQ(a->asked, 2);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(a->isClosed());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->subWindow()->isVisible());
    EXPECT_EQ(main->mdiChildren(), QList<ui::MdiChild *>{a});
}

TEST_F(Mdi, CloseAllChildrenAsksEachOnceAndReportsRefusals)
{
    TestWindow *a = open("TfrmA", "A");
    TestWindow *b = open("TfrmB", "B");
    TestWindow *c = open("TfrmC", "C");
    QPointer<TestWindow> pa = a, pc = c;
    b->refuse = true;

    EXPECT_FALSE(main->closeAllChildren());
    EXPECT_EQ(b->asked, 1);
    runDeferredDeletes();
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(pc.isNull()); // the windows after the refusing one were closed too
    EXPECT_EQ(main->mdiChildren(), QList<ui::MdiChild *>{b});

    b->refuse = false;
    EXPECT_TRUE(main->closeAllChildren());
    EXPECT_TRUE(main->closeAllChildren()); // nothing open: trivially true
    runDeferredDeletes();
    EXPECT_EQ(main->mdiChildCount(), 0);
}

TEST_F(Mdi, ActiveChildSignalFollowsActivation)
{
    QSignalSpy spy(main, &ui::MdiMainWindow::activeChildChanged);
    TestWindow *a = open("TfrmA", "A");
    TestWindow *b = open("TfrmB", "B");
    ASSERT_GE(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).value<ui::MdiChild *>(), b);
    a->bringToFront();
    EXPECT_EQ(spy.last().at(0).value<ui::MdiChild *>(), a);
    // Showing an already shown window again only brings it forward.
    b->showAsMdiChild(main);
    EXPECT_EQ(main->activeMdiChild(), b);
    EXPECT_EQ(main->mdiChildCount(), 2);
}

TEST_F(Mdi, DeletingAWindowTakesItsFrameAlong)
{
    TestWindow *a = open("TfrmA", "A");
    QPointer<QMdiSubWindow> frame = a->subWindow();
    delete a;
    runDeferredDeletes();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST(MdiChildAlone, WindowOutsideTheAreaFreesItselfOnClose)
{
    QPointer<ui::MdiChild> w = new ui::MdiChild(QStringLiteral("TfrmCzekaj"));
    EXPECT_EQ(w->objectName(), QStringLiteral("frmCzekaj"));
    w->show();
    EXPECT_TRUE(w->close());
    runDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST(MdiMainWindowAlone, GoesWithItsOpenWindows)
{
    auto *main = new ui::MdiMainWindow;
    main->show();
    QPointer<ui::MdiChild> a = new ui::MdiChild(QStringLiteral("TfrmA"));
    a->showAsMdiChild(main);
    QPointer<ui::MdiChild> b = new ui::MdiChild(QStringLiteral("TfrmB"));
    b->showAsMdiChild(main);
    delete main;
    runDeferredDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(ui::MdiMainWindow::current(), nullptr);
}


// ---- the keyboard and the order of windows, as a person meets them ---------------------------

namespace {

// A working window with a text field, a combo and a few keyed actions counting their runs.
class Keyed : public ui::MdiChild {
public:
    explicit Keyed(const QString &className) : ui::MdiChild(className)
    {
        edit = ui::named(new QLineEdit(this), QStringLiteral("edtNumer"));
        combo = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
        combo->addItems({QStringLiteral("Przychód"), QStringLiteral("Rozchód"), QStringLiteral("Zwrot")});
        date = ui::named(new QDateEdit(this), QStringLiteral("dtpData"));
        auto *l = new QVBoxLayout(this);
        l->addWidget(edit);
        l->addWidget(combo);
        l->addWidget(date);
        for (const auto &[name, key] : {std::pair{"actZapisz", "Ctrl+S"}, {"actDodaj", "Ins"}, {"actDokument", "Ctrl+K"},
                                        {"actUsun", "Ctrl+Del"}, {"actZamknij", "Esc"}, {"actWykaz", "F11"}}) {
            QAction *a = ui::namedAction(this, QLatin1String(name), QLatin1String(name), QKeySequence(QLatin1String(key)));
            connect(a, &QAction::triggered, this, [this, n = QLatin1String(name)] {
                ran << n;
                if (n == QLatin1String("actZamknij"))
                    close();
            });
        }
    }
    QLineEdit *edit;
    QComboBox *combo;
    QDateEdit *date;
    QStringList ran;
};

} // namespace

// Every key of a window's actions works with the cursor in any of its fields: a text field
// keeps no key that is not text editing for itself.
TEST_F(Mdi, EveryShortcutWorksFromEveryField)
{
    auto *w = new Keyed(QStringLiteral("TfrmGlowka"));
    w->showAsMdiChild(main);
    struct Case { const char *key, *action; };
    const Case cases[] = {{"Ctrl+S", "actZapisz"}, {"Ins", "actDodaj"}, {"Ctrl+K", "actDokument"},
                          {"Ctrl+Del", "actUsun"}, {"F11", "actWykaz"}};
    for (QWidget *field : {static_cast<QWidget *>(w->edit), static_cast<QWidget *>(w->combo), static_cast<QWidget *>(w->date)}) {
        for (const Case &c : cases) {
            field->setFocus();
            QCoreApplication::processEvents();
            w->ran.clear();
            QWidget *target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            QTest::keySequence(target, QKeySequence(QLatin1String(c.key)));
            EXPECT_EQ(w->ran, QStringList{QLatin1String(c.action)}) << c.key << " in " << qPrintable(field->objectName());
        }
    }
}

// Esc on an open list of a combo closes the list, not the window.
TEST_F(Mdi, EscOnAnOpenComboListClosesOnlyTheList)
{
    QPointer<Keyed> w = new Keyed(QStringLiteral("TfrmDokumenty"));
    w->showAsMdiChild(main);
    w->combo->setFocus();
    w->combo->showPopup();
    QCoreApplication::processEvents();
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    runDeferredDeletes();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->ran.isEmpty()) << qPrintable(w->ran.join(QLatin1Char(',')));
    EXPECT_FALSE(w->combo->view()->isVisible());
    EXPECT_FALSE(w->isClosed());
}

// Windows open together with one key each run their own, whichever is active; a key never
// reaches a window the person is not in, and two others having it makes it no ambiguity.
TEST_F(Mdi, NoKeyOfAWindowIsShadowedByAnotherOpenWindow)
{
    testenv::QtMessages messages;
    auto *kompensata = new Keyed(QStringLiteral("TfrmKompensataDane"));
    kompensata->showAsMdiChild(main);
    // Two windows with an action made the plain way, its key active in the whole top-level window.
    int plainRuns = 0;
    for (const char *name : {"TfrmDokumenty", "TfrmRejestr"}) {
        auto *w = new ui::MdiChild(QLatin1String(name));
        auto *plain = new QAction(QStringLiteral("Zaksięguj"), w);
        plain->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
        w->addAction(plain);
        QObject::connect(plain, &QAction::triggered, [&] { ++plainRuns; });
        w->showAsMdiChild(main);
    }
    auto *inne = new Keyed(QStringLiteral("TfrmInne"));
    inne->findChild<QAction *>(QStringLiteral("actDokument"))->setShortcut(QKeySequence());
    inne->showAsMdiChild(main);

    kompensata->bringToFront();
    kompensata->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(kompensata->ran, QStringList{QStringLiteral("actDokument")});
    EXPECT_EQ(plainRuns, 0);

    inne->bringToFront();
    inne->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(plainRuns, 0) << "a key of a window the person is not in";
    EXPECT_EQ(kompensata->ran, QStringList{QStringLiteral("actDokument")});
    EXPECT_TRUE(messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty())
        << qPrintable(messages.all().join(QLatin1Char('\n')));
}

// When a window closes, the window that opened it comes back to the front with the focus where
// it was, whatever window was active before; Esc closes the window the person is in.
TEST_F(Mdi, AClosedWindowHandsTheKeyboardBackToItsOpener)
{
    auto *dokumenty = new Keyed(QStringLiteral("TfrmDokumenty"));
    dokumenty->showAsMdiChild(main);
    auto *inwentaryzacja = new Keyed(QStringLiteral("TfrmInwentaryzacja"));
    inwentaryzacja->showAsMdiChild(main);
    inwentaryzacja->date->setFocus();
    dokumenty->bringToFront();
    inwentaryzacja->bringToFront();
    QCoreApplication::processEvents();
    // A picker opened from the inventory, closed with Esc.
    QPointer<Keyed> wybor = new Keyed(QStringLiteral("TfrmWybor"));
    wybor->showAsMdiChild(main);
    wybor->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_TRUE(wybor.isNull());
    EXPECT_EQ(main->activeMdiChild(), inwentaryzacja);
    EXPECT_EQ(QApplication::focusWidget(), inwentaryzacja->date);

    // An editor of the documents list, which disables itself until the editor closes; the editor
    // opens while another window is active.
    dokumenty->bringToFront();
    dokumenty->combo->setFocus();
    QCoreApplication::processEvents();
    dokumenty->setEnabled(false);
    inwentaryzacja->bringToFront();
    auto *edytor = new Keyed(QStringLiteral("TfrmEdytor"));
    edytor->setOwnerForm(dokumenty);
    QObject::connect(edytor, &ui::MdiChild::closed, dokumenty, [dokumenty] { dokumenty->setEnabled(true); });
    edytor->showAsMdiChild(main);
    edytor->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(edytor->edit, Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_EQ(main->activeMdiChild(), dokumenty);
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), dokumenty->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), dokumenty->combo)
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName() + QLatin1Char('/') + QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())) : "none");
    // Its keys work again at once.
    dokumenty->ran.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_EQ(dokumenty->ran, QStringList{QStringLiteral("actDodaj")});
}

// A new window opens inside the area, whatever the area's placement would give it.
TEST_F(Mdi, NewWindowsOpenWithinTheArea)
{
    main->resize(900, 650);
    QCoreApplication::processEvents();
    const QRect area = main->mdiArea()->viewport()->rect();
    for (int i = 0; i < 12; ++i) {
        auto *w = new Keyed(QStringLiteral("TfrmEdytor"));
        w->resize(600, 420);
        w->showAsMdiChild(main);
        QCoreApplication::processEvents();
        const QRect g = w->subWindow()->geometry();
        EXPECT_TRUE(area.contains(g)) << i << ": " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    }
    // One that places itself once shown, over a list at the area's right edge.
    auto *edytor = new Keyed(QStringLiteral("TfrmEdytorListy"));
    edytor->resize(500, 300);
    edytor->showAsMdiChild(main);
    edytor->subWindow()->move(area.width() - 200, area.height() - 100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(edytor->subWindow()->geometry()));
    // One sized to the screen, larger than the area with its frame, is made as large as the area.
    auto *duze = new Keyed(QStringLiteral("TfrmDuze"));
    duze->showAsMdiChild(main);
    duze->subWindow()->setGeometry(300, 200, 2000, 1400);
    QCoreApplication::processEvents();
    EXPECT_EQ(duze->subWindow()->geometry(), area);
    // One whose fields need more than the area keeps what they need, at the top left corner.
    auto *szerokie = new Keyed(QStringLiteral("TfrmSzerokie"));
    szerokie->edit->setMinimumWidth(area.width() + 300);
    szerokie->showAsMdiChild(main);
    szerokie->subWindow()->setGeometry(300, 200, area.width() + 400, 1400);
    QCoreApplication::processEvents();
    EXPECT_EQ(szerokie->subWindow()->pos(), area.topLeft());
    EXPECT_GE(szerokie->edit->width(), area.width() + 300) << "a field cut to fit the area";
    EXPECT_LE(szerokie->subWindow()->width(), area.width() + 400);
    EXPECT_EQ(szerokie->subWindow()->height(), area.height());
}



// The check of keys from fields passes a window whose keys all work from its fields, and names
// a key a field keeps from its window; it runs none of the actions.
TEST_F(Mdi, TheKeysFromFieldsCheckNamesAKeyAFieldKeepsFromItsWindow)
{
    auto *dobre = new Keyed(QStringLiteral("TfrmDobre"));
    dobre->showAsMdiChild(main);
    EXPECT_EQ(testenv::keysFromFields(dobre), QStringList{});
    EXPECT_TRUE(dobre->ran.isEmpty()) << qPrintable(dobre->ran.join(QLatin1Char(',')));

    auto *zle = new Keyed(QStringLiteral("TfrmZle"));
    zle->showAsMdiChild(main);
    // The number field takes Ins for itself, as a key handler that swallows keys would.
    struct Polyka : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Insert) {
                e->accept();
                return true;
            }
            return false;
        }
    } polyka;
    zle->edit->installEventFilter(&polyka);
    EXPECT_EQ(testenv::keysFromFields(zle), QStringList{QStringLiteral("Ins in QLineEdit edtNumer: does nothing (actDodaj)")});
    EXPECT_TRUE(zle->ran.isEmpty()) << qPrintable(zle->ran.join(QLatin1Char(',')));
    zle->edit->removeEventFilter(&polyka);
}

// A window that disables itself while a dialog of its own is open (the inventory over the
// documents window) stays in front when the dialog closes: Qt gave the cursor to the window
// behind, which the area then brought forward.
TEST_F(Mdi, AWindowThatWaitsForItsDialogStaysInFrontOfTheWindowsBehind)
{
    auto *dokumenty = new Keyed(QStringLiteral("TfrmDokumenty"));
    dokumenty->showAsMdiChild(main);
    dokumenty->edit->setFocus();
    auto *inwentaryzacja = new Keyed(QStringLiteral("TfrmInwentaryzacja"));
    inwentaryzacja->showAsMdiChild(main);
    inwentaryzacja->combo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(main->activeMdiChild(), inwentaryzacja);

    inwentaryzacja->setEnabled(false);
    EXPECT_EQ(main->activeMdiChild(), inwentaryzacja) << "disabling the window gave the front to the one behind";
    QDialog dialog(inwentaryzacja);
    auto *pole = new QLineEdit(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
        pole->setFocus();
        dialog.reject();
    });
    dialog.exec();
    inwentaryzacja->setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->activeMdiChild(), inwentaryzacja);
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), inwentaryzacja->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), inwentaryzacja->combo);
}

// Esc closes the window in front also while the cursor is outside every working window (in a
// field of the main window's bars): a window's keys answered only from within it.
TEST_F(Mdi, EscClosesTheWindowInFrontWithTheCursorOutsideEveryWindow)
{
    auto *pasek = ui::named(new QLineEdit, QStringLiteral("edtPasek"));
    main->statusBar()->addWidget(pasek);
    main->statusBar()->show();
    pasek->show();
    QPointer<Keyed> tyl = new Keyed(QStringLiteral("TfrmDokumenty"));
    tyl->showAsMdiChild(main);
    QPointer<Keyed> przod = new Keyed(QStringLiteral("TfrmInwentaryzacja"));
    przod->showAsMdiChild(main);
    QCoreApplication::processEvents();
    ASSERT_EQ(main->activeMdiChild(), przod);
    runDeferredDeletes();
    pasek->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pasek);
    QTest::keyClick(pasek, Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_TRUE(przod.isNull());
    ASSERT_FALSE(tyl.isNull());
    EXPECT_EQ(tyl->ran, QStringList());
}

// A key of the main window's own menus stays the menu's while the cursor is outside every
// working window, also when the window in front has an action on the same key.
TEST_F(Mdi, TheMainWindowsOwnKeysStayItsOwnOutsideTheWorkingWindows)
{
    int menu = 0;
    QAction *a = ui::namedAction(main, QStringLiteral("actWykazGlowny"), QStringLiteral("Wykaz"), QKeySequence(Qt::Key_F11));
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, main, [&menu] { ++menu; });
    auto *pasek = ui::named(new QLineEdit, QStringLiteral("edtPasek"));
    main->statusBar()->addWidget(pasek);
    main->statusBar()->show();
    pasek->show();
    auto *okno = new Keyed(QStringLiteral("TfrmInwentaryzacja"));
    okno->showAsMdiChild(main);
    runDeferredDeletes();
    pasek->setFocus();
    QTest::keyClick(pasek, Qt::Key_F11);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(okno->ran, QStringList());
}

// A picker (the chart, the counterparties) is a working window its caller waits for, disabled;
// its frame is given other buttons once shown, and the caller may disable itself before or after
// the picker is made. Chosen or left with Esc, the caller is in front again with the cursor where
// it was, not the list behind it.
TEST_F(Mdi, APickerGivesTheFrontBackToTheWindowWaitingForIt)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    struct Przypadek {
        const char *nazwa;
        bool bWylaczPrzed; // the caller disables itself before making the picker
        bool bRamka;       // the picker's frame gets other buttons once shown
    };
    for (const Przypadek &p : {Przypadek{"disabled after, plain frame", false, false},
                               Przypadek{"disabled after, frame changed", false, true},
                               Przypadek{"disabled before, plain frame", true, false},
                               Przypadek{"disabled before, frame changed", true, true}}) {
        SCOPED_TRACE(p.nazwa);
        QPointer<Keyed> lista = new Keyed(QStringLiteral("TfrmDokumenty"));
        lista->showAsMdiChild(main);
        lista->edit->setFocus();
        QPointer<Keyed> glowka = new Keyed(QStringLiteral("TfrmDokumentyGlowka"));
        glowka->showAsMdiChild(main);
        glowka->combo->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(main->activeMdiChild(), glowka);

        if (p.bWylaczPrzed)
            glowka->setEnabled(false);
        QPointer<Keyed> wybor = new Keyed(QStringLiteral("TfrmKontrahent"));
        QObject::connect(wybor, &ui::MdiChild::closed, glowka, [glowka] { glowka->setEnabled(true); });
        if (!p.bWylaczPrzed)
            glowka->setEnabled(false);
        wybor->showAsMdiChild(main);
        if (p.bRamka) {
            wybor->subWindow()->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                               | Qt::WindowCloseButtonHint);
            wybor->subWindow()->move(0, 0);
            wybor->subWindow()->show();
        }
        wybor->edit->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(main->activeMdiChild(), wybor);
        QTest::keyClick(wybor->edit, Qt::Key_Escape);
        runDeferredDeletes();
        EXPECT_TRUE(wybor.isNull());
        EXPECT_EQ(main->activeMdiChild(), glowka);
        EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), glowka->subWindow());
        EXPECT_EQ(QApplication::focusWidget(), glowka->combo)
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName() + QLatin1Char('/')
                                                         + QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()))
                                            : "none");
        delete glowka;
        delete lista;
        runDeferredDeletes();
    }

    // A caller that puts the cursor in a field of its own choice once the picker is done keeps it.
    auto *glowka = new Keyed(QStringLiteral("TfrmDokumentyGlowka"));
    glowka->showAsMdiChild(main);
    glowka->combo->setFocus();
    QCoreApplication::processEvents();
    QObject::connect(main, &ui::MdiMainWindow::activeChildChanged, glowka, [glowka](ui::MdiChild *c) {
        if (c == glowka && glowka->isEnabled())
            glowka->date->setFocus();
    });
    QPointer<Keyed> wybor = new Keyed(QStringLiteral("TfrmPlanKont"));
    QObject::connect(wybor, &ui::MdiChild::closed, glowka, [glowka] { glowka->setEnabled(true); });
    glowka->setEnabled(false);
    wybor->showAsMdiChild(main);
    wybor->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(wybor->edit, Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_EQ(main->activeMdiChild(), glowka);
    EXPECT_EQ(QApplication::focusWidget(), glowka->date);
}

// A picker opened from a posting editor over a document's editor over the documents list: once
// it closes, the windows stand as they stood, the list behind the document and the posting editor
// in front, whichever window the area would have activated on its own.
TEST_F(Mdi, APickerClosedLeavesTheWindowsItWasOpenedOverInTheirOrder)
{
    auto *lista = new Keyed(QStringLiteral("TfrmDokumenty"));
    lista->showAsMdiChild(main);
    lista->edit->setFocus();
    QCoreApplication::processEvents();
    auto *glowka = new Keyed(QStringLiteral("TfrmDokumentyDane"));
    glowka->showAsMdiChild(main);
    glowka->edit->setFocus();
    QCoreApplication::processEvents();
    auto *dekret = new Keyed(QStringLiteral("TfrmDekretDane"));
    glowka->setEnabled(false);
    dekret->showAsMdiChild(main);
    dekret->edit->setFocus();
    QCoreApplication::processEvents();
    QPointer<Keyed> wybor = new Keyed(QStringLiteral("TfrmPlanKont"));
    QObject::connect(wybor, &ui::MdiChild::closed, dekret, [dekret] { dekret->setEnabled(true); });
    dekret->setEnabled(false);
    wybor->showAsMdiChild(main);
    wybor->edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(wybor->edit, Qt::Key_Escape);
    runDeferredDeletes();
    ASSERT_FALSE(wybor);
    QStringList stos;
    for (QMdiSubWindow *s : main->mdiArea()->subWindowList(QMdiArea::StackingOrder))
        if (auto *c = qobject_cast<ui::MdiChild *>(s->widget()))
            stos << c->objectName();
    EXPECT_EQ(stos, (QStringList{QStringLiteral("frmDokumenty"), QStringLiteral("frmDokumentyDane"), QStringLiteral("frmDekretDane")}));
    EXPECT_EQ(main->activeMdiChild(), dekret);
    EXPECT_EQ(QApplication::focusWidget(), dekret->edit);
}

// An editor opens over the list it was opened from (its owner, or a list that waits for it
// disabled), not in the free corner of the area; one opened beside the others does not move
// onto the window that happened to be active.
TEST_F(Mdi, AnEditorOpensOverTheListItWasOpenedFrom)
{
    main->resize(1000, 700);
    QCoreApplication::processEvents();
    const QRect area = main->mdiArea()->viewport()->rect();
    auto *lista = new Keyed(QStringLiteral("TfrmSprawRB"));
    lista->resize(560, 420);
    lista->showAsMdiChild(main);
    lista->subWindow()->move(0, 0);
    QCoreApplication::processEvents();
    const QPoint srodek = lista->subWindow()->geometry().center();

    for (const bool bWlasciciel : {true, false}) {
        SCOPED_TRACE(bWlasciciel ? "owner set" : "list disabled while it waits");
        auto *edytor = new Keyed(QStringLiteral("TfrmSprawRBDane"));
        edytor->resize(420, 300);
        if (bWlasciciel)
            edytor->setOwnerForm(lista);
        else
            lista->setEnabled(false);
        edytor->showAsMdiChild(main);
        QCoreApplication::processEvents();
        const QRect g = edytor->subWindow()->geometry();
        EXPECT_LE((g.center() - srodek).manhattanLength(), 2) << g.x() << "," << g.y();
        EXPECT_TRUE(area.contains(g));
        edytor->close();
        lista->setEnabled(true);
        runDeferredDeletes();
    }

    // A window opened from the menu while the list is active is placed by the area.
    auto *inne = new Keyed(QStringLiteral("TfrmPlanKont"));
    inne->resize(420, 300);
    inne->showAsMdiChild(main);
    QCoreApplication::processEvents();
    EXPECT_GT((inne->subWindow()->geometry().center() - srodek).manhattanLength(), 2);
}

// A button's access letter of a working window ("&Zamknij", Alt+Z) wins over the main window's
// menu of the same letter while the cursor is in that window; elsewhere the menu keeps it.
TEST_F(Mdi, AButtonsAccessLetterInAWorkingWindowWinsOverTheMenusLetter)
{
    QMenu *menu = main->menuBar()->addMenu(QStringLiteral("&Zestawienia"));
    menu->addAction(QStringLiteral("&Salda"));
    auto *w = open(QStringLiteral("TfrmZamkniecie"), QStringLiteral("Zamknięcie"));
    auto *pole = new QLineEdit(w);
    auto *zamknij = new QPushButton(QStringLiteral("&Zamknij miesiąc"), w);
    auto *ukryty = new QPushButton(QStringLiteral("&Wycofaj"), w);
    auto *uklad = new QVBoxLayout(w);
    uklad->addWidget(pole);
    uklad->addWidget(zamknij);
    uklad->addWidget(ukryty);
    ukryty->hide();
    int klikniecia = 0, wycofania = 0;
    QObject::connect(zamknij, &QPushButton::clicked, [&] { ++klikniecia; });
    QObject::connect(ukryty, &QPushButton::clicked, [&] { ++wycofania; });
    main->activateWindow();
    pole->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(klikniecia, 1);
    EXPECT_FALSE(menu->isVisible()) << "the menu stays shut";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A hidden button's letter presses nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(wycofania, 0);
}
