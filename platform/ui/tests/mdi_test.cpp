// The MDI main window and its working windows.
#include "testing/responder.h"
#include "qtprint.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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

