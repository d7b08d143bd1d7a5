// The statement window base and the choice dialog base.

#include "testing/pulpit.h"

#include "bases/tfrmqzwybor.h"
#include "bases/tfrmqzzest.h"

#include "testing/responder.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>

#include <corelib/cdane.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A statement window on a query given by the test. It counts how often a re-read is asked for and
// how often the first spare action runs, so tests can compare the counters before and after a
// step.
class TfrmTestZestawienie : public TfrmQZZest {
public:
    explicit TfrmTestZestawienie(const QString &sql)
        : TfrmQZZest(nullptr, false, QStringLiteral("TfrmTestZestawienie"))
    {
        // The query text must be stored before vUstawOkno() runs, which opens queDane with it. The
        // call stands here because a virtual call made from the base constructor would not reach
        // this override.
        m_sql = sql;
        vUstawOkno();
    }
    void vUstawOkno() override
    {
        setCaption(QStringLiteral("Zestawienie testowe"));
        vPokazLewyPanel(false);
        vPokazPodglad(false);
        queDane->setSql(m_sql);
        queDane->open();
        sSzukana = QStringLiteral("NAZWA");
    }
    void vOdswiez() override
    {
        // Counted before the base decides what to do, so the number stands for requests, including
        // one that ends without the data being read again.
        ++odczyty;
        TfrmQZZest::vOdswiez();
    }
    void vTemp1() override { ++temp1; }
    int odczyty = 0;
    int temp1 = 0;

private:
    QString m_sql;
};

struct Zestaw {
    pulpit::Pulpit p;
    TfrmTestZestawienie *z = nullptr;
    explicit Zestaw(const QString &sql = QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"))
    {
        // The login comes before the window is built, since the window's constructor already opens
        // a query.
        EXPECT_TRUE(p.sesja.zalogujAdmina());
        z = new TfrmTestZestawienie(sql);
        z->showAsMdiChild(p.glowne);
        QCoreApplication::processEvents();
    }
};

TEST(QZZest, OpensOnTheSessionsPeriodTabAndEveryTabChangeReReads)
{
    Zestaw s;
    const int okresy = s.p.sesja.firmaWartosc(
        QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID BETWEEN 0 AND 12")).toInt();
    // One tab for each period with an ID from 0 to 12, plus "Wszystko" in front. The extra tab
    // shifts the rest: the period with ID n sits on tab n + 1.
    ASSERT_EQ(s.z->tabTop->count(), okresy + 1);
    EXPECT_EQ(s.z->tabTop->tabText(0), "Wszystko");
    EXPECT_EQ(s.z->tabTop->tabText(1),
              s.p.sesja.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0")).toString());
    // With a period above 0 the expected tab is at least 2, so neither "Wszystko" nor the first
    // period's tab can pass for it, and the move to tab 0 below is a real change.
    ASSERT_GT(dmMain->PobierzOkresJV(), 0);
    EXPECT_EQ(s.z->iOkres, dmMain->PobierzOkresJV() + 1);
    EXPECT_EQ(s.z->tabTop->currentIndex(), s.z->iOkres);

    // Taken as a starting point because opening the window may already have counted some reads.
    const int przed = s.z->odczyty;
    s.z->tabTop->setCurrentIndex(0);
    EXPECT_EQ(s.z->iOkres, 0);
    EXPECT_EQ(s.z->odczyty, przed + 1);
    s.z->tabTop->setCurrentIndex(3);
    EXPECT_EQ(s.z->iOkres, 3);
    EXPECT_EQ(s.z->odczyty, przed + 2);
}

// What a button shows: its icon drawn at its own icon size.
QImage twarz(const QToolButton *b)
{
    // QImage compares formats as well as pixels, so both sides of a comparison are brought to
    // ARGB32.
    return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(QZZest, BarButtonsShowTheirOwnFacesAndThePopUpItsOwnPictures)
{
    Zestaw s;
    const ui::ImageList *przyciski = dmMain->PobierzPrzyciski();
    const ui::ImageList *popup = dmMain->PobierzPopUp();
    // The highest picture read below is number 11, so fewer than twelve pictures must end the test
    // here.
    ASSERT_GT(przyciski->count(), 11);
    ASSERT_GT(popup->count(), 3);
    // The close button is the "Anuluj" face, not the pop-up's edit pencil the same action carries there.
    EXPECT_EQ(twarz(s.z->btnAnuluj), przyciski->image(0).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(twarz(s.z->btnDrukuj), przyciski->image(11).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(s.z->actAnuluj->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              popup->image(2).convertToFormat(QImage::Format_ARGB32));
    // A later change of the action (its text, its state) leaves the face alone.
    s.z->actAnuluj->setEnabled(false);
    // A changed state makes the action emit its changed signal, on which a QToolButton takes over
    // the icon of its default action. The face must survive that.
    s.z->actAnuluj->setEnabled(true);
    EXPECT_EQ(twarz(s.z->btnAnuluj), przyciski->image(0).convertToFormat(QImage::Format_ARGB32));
}

TEST(QZZest, NarrowingGroupsFollowTheirKind)
{
    Zestaw s;
    // The kind names the title, the captions and the number of columns; the last argument is the
    // option selected at first, here the third of four.
    s.z->vUstawZawezenie(s.z->rgSelect1, QStringLiteral("sKontoParag"), 2);
    EXPECT_TRUE(s.z->rgSelect1->isVisible());
    EXPECT_EQ(s.z->rgSelect1->title(), " Sposób sumowania  ");
    EXPECT_EQ(s.z->rgSelect1->iKolumny(), 4);
    EXPECT_EQ(s.z->rgSelect1->pozycje(),
              (QStringList{"Kontami-całość", "Kontami-do paragrafu", "Paragrafami-całość", "Paragrafami-do paragrafu"}));
    EXPECT_EQ(s.z->rgSelect1->itemIndex(), 2);
    s.z->vUstawZawezenie(s.z->rgSelect2, QStringLiteral("sKsieg"), 0);
    EXPECT_EQ(s.z->rgSelect2->pozycje(), (QStringList{"Wszystkie", "Niezaksięgowane", "Zaksięgowane"}));
    EXPECT_EQ(s.z->rgSelect2->title(), " Kryterium księgowania");

    // A click on a shown group re-reads the statement.
    const int przed = s.z->odczyty;
    // The option buttons are named after their group and position, so this is the second option.
    // It differs from the selected one, 2, and the click is a real change.
    s.z->rgSelect1->findChild<QAbstractButton *>(QStringLiteral("rgSelect1_1"))->click();
    EXPECT_EQ(s.z->odczyty, przed + 1);
    EXPECT_EQ(s.z->rgSelect1->itemIndex(), 1);

    // An empty kind hides the group again.
    s.z->vUstawZawezenie(s.z->rgSelect1, QString(), 0);
    EXPECT_FALSE(s.z->rgSelect1->isVisible());
}

TEST(QZZest, EnterAndDoubleClickRunTheFirstSpareActionOnlyWhileItsButtonIsShown)
{
    Zestaw s;
    s.z->grdGrid->setFocus();
    QTest::keyClick(s.z->grdGrid, Qt::Key_Return);
    emit s.z->grdGrid->doubleClicked(s.z->grdGrid->model()->index(0, 0));
    EXPECT_EQ(s.z->temp1, 0);
    s.z->btnTemp1->show();
    QTest::keyClick(s.z->grdGrid, Qt::Key_Return);
    emit s.z->grdGrid->doubleClicked(s.z->grdGrid->model()->index(0, 0));
    // One run from Enter and one from the double click; the two tries made while the button was
    // hidden added nothing.
    EXPECT_EQ(s.z->temp1, 2);
}

TEST(QZZest, RefreshKeepsTheRowAndLeavesAStatementWithoutIdAlone)
{
    {
        Zestaw s;
        s.z->queDane->setRecNo(4);
        const QVariant id = s.z->queDane->fieldByName(QStringLiteral("ID")).value();
        // The row is compared by its ID, the value that identifies it across a re-read.
        s.z->actSQL->trigger();
        EXPECT_EQ(s.z->queDane->fieldByName(QStringLiteral("ID")).value(), id);
    }
    // ID orders the rows but is not among the selected columns, so there is no key by which to
    // find the row again.
    Zestaw s(QStringLiteral("SELECT NAZWA, ROK FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    s.z->queDane->setRecNo(4);
    s.z->actSQL->trigger();
    EXPECT_EQ(s.z->queDane->recNo(), 4) << "not re-read: a re-read would start at the first row";
}

// A fifteenth of the width each, but never narrower than the longest period's name, which
// stays whole in a narrow window.
TEST(QZZest, TabsTakeAFifteenthOfTheWidthAfterAResize)
{
    Zestaw s;
    s.z->subWindow()->resize(2600, 700);
    QCoreApplication::processEvents();
    const int szerokosc = s.z->tabTop->tabRect(1).width();
    EXPECT_NEAR(szerokosc, s.z->width() / 15, 8);
    s.z->subWindow()->resize(1500, 700);
    QCoreApplication::processEvents();
    EXPECT_LT(s.z->tabTop->tabRect(1).width(), szerokosc);
    // A fifteenth of 900 is 60 pixels at most, where the longest name sets the width instead.
    s.z->subWindow()->resize(900, 700);
    QCoreApplication::processEvents();
    const QFontMetrics fm(s.z->tabTop->font());
    for (int i = 0; i < s.z->tabTop->count(); ++i)
        EXPECT_GT(s.z->tabTop->tabRect(i).width(), fm.horizontalAdvance(s.z->tabTop->tabText(i)))
            << qPrintable(s.z->tabTop->tabText(i));
}

class TfrmTestWybor : public TfrmQZWybor {
public:
    TfrmTestWybor() : TfrmQZWybor(nullptr) { vUstawOkno(); }
    bool bSprawdzDane() override
    {
        ++sprawdzenia;
        return poprawne;
    }
    bool poprawne = true;
    int sprawdzenia = 0;
};

// The dialog shown modally, with the action of the key run once it is up.
int wynikPoKlawiszu(TfrmTestWybor &d, int klawisz, Qt::KeyboardModifiers mod)
{
    // exec() blocks in its own event loop, so the key's action has to be queued beforehand; the
    // zero timer fires once that loop runs.
    QTimer::singleShot(0, &d, [&d, klawisz, mod] {
        const QKeySequence klucz(QKeyCombination(mod, Qt::Key(klawisz)));
        for (QAction *a : d.actions())
            if (a->shortcut() == klucz) {
                a->trigger();
                return;
            }
        // Without an action on that shortcut the dialog would wait forever, so it is ended here
        // with -1.
        d.done(-1);
    });
    return d.exec();
}

TEST(QZWybor, CtrlSEndsWithYesAndEscWithCancel)
{
    pulpit::Pulpit p;
    TfrmTestWybor d;
    EXPECT_EQ(d.windowTitle(), "Wybór");
    EXPECT_EQ(wynikPoKlawiszu(d, Qt::Key_Escape, Qt::NoModifier), TfrmQZWybor::mrCancel);
    EXPECT_EQ(wynikPoKlawiszu(d, Qt::Key_S, Qt::ControlModifier), TfrmQZWybor::mrYes);
    d.poprawne = false;
    EXPECT_EQ(wynikPoKlawiszu(d, Qt::Key_S, Qt::ControlModifier), TfrmQZWybor::mrYes)
        << "a refused check does not stop Ctrl+S";
    // The two Ctrl+S runs asked for the check once each, and Esc did not ask for it.
    EXPECT_EQ(d.sprawdzenia, 2);
}

} // namespace
