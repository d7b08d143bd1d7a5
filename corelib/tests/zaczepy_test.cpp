// Behaviour every window gets from the session: the wheel stepping through grids and trees,
// the focused entry field in its highlight colour, a focused grid marking its row, and the
// main window's caption following the active window.

#include "testing/pulpit.h"

#include "testing/dbfixture.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// An entry field of a class of its own: never highlighted.
class WlasnaEdycja : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

const QColor kNiebieski(196, 234, 238);

QColor tlo(const QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); }

// Turns the wheel over a widget by one notch: positive away from the user.
bool krec(QWidget *nad, int iDelta)
{
    const QPointF punkt(5, 5);
    QWheelEvent ev(punkt, nad->mapToGlobal(punkt), QPoint(), QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(nad, &ev);
    return ev.isAccepted();
}

// Counts the wheel events that reach a widget.
class LicznikKola : public QObject {
public:
    int iZdarzen = 0;
    int iOstatniaDelta = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Wheel) {
            ++iZdarzen;
            iOstatniaDelta = static_cast<QWheelEvent *>(e)->angleDelta().y();
        }
        return false;
    }
};

// Users of the administration database, listed by a query of the test's own.
struct Uzytkownicy {
    sesja::Sesja sesja;
    testenv::Connection polaczenie{sesja.inst.adminDb};
    fb::Query q{&polaczenie.db, &polaczenie.tr};
    fb::DataSource ds;

    Uzytkownicy()
    {
        for (const char *login : {"anna", "bogdan", "cezary"})
            sesja.dodajUzytkownika(QString::fromLatin1(login), QStringLiteral("Haslo-1a"));
        q.setSql(QStringLiteral("SELECT ID, LOGIN FROM AD_UZYTKOWNICY ORDER BY ID"));
        q.open();
        q.fetchAll();
        ds.setDataSet(&q);
    }
};

TEST(Zaczepy, WheelOverAFocusedGridMovesItsDatasetOneRow)
{
    Uzytkownicy u;
    ASSERT_GE(u.q.recordCount(), 4);
    QWidget form;
    auto *grid = ui::named(new ui::DBGrid(&form), QStringLiteral("grdDane"));
    grid->setDataSource(&u.ds);
    auto *edit = new QLineEdit(&form);
    auto *uklad = new QHBoxLayout(&form);
    uklad->addWidget(grid);
    uklad->addWidget(edit);
    form.show();
    QApplication::setActiveWindow(&form);
    dmMain->vZainstalujAppMessage();

    u.q.setRecNo(2);
    grid->setFocus();
    // One notch is one row, never the grid's own step on top of the key.
    krec(grid->viewport(), 120);
    EXPECT_EQ(u.q.recNo(), 1);
    krec(grid->viewport(), -120);
    krec(grid->viewport(), -120);
    EXPECT_EQ(u.q.recNo(), 3);
    // The focused grid follows the wheel wherever the mouse is.
    krec(edit, -120);
    EXPECT_EQ(u.q.recNo(), 4);

    // With an entry field focused the wheel reaches it untouched.
    LicznikKola licznik;
    edit->installEventFilter(&licznik);
    edit->setFocus();
    krec(edit, 120);
    EXPECT_EQ(licznik.iZdarzen, 1);
    EXPECT_EQ(licznik.iOstatniaDelta, 120);
    EXPECT_EQ(u.q.recNo(), 4);
}

TEST(Zaczepy, WheelOverAFocusedTreeMovesItsCurrentItem)
{
    sesja::Sesja s;
    QTreeWidget drzewo;
    for (const char *tekst : {"Aktywa", "Pasywa", "Koszty"})
        new QTreeWidgetItem(&drzewo, QStringList(QString::fromLatin1(tekst)));
    drzewo.show();
    QApplication::setActiveWindow(&drzewo);
    drzewo.setCurrentItem(drzewo.topLevelItem(1));
    drzewo.setFocus();

    // Until the program installs the hook the tree scrolls as usual.
    krec(drzewo.viewport(), 120);
    EXPECT_EQ(drzewo.currentItem(), drzewo.topLevelItem(1));

    dmMain->vZainstalujAppMessage();
    krec(drzewo.viewport(), 120);
    EXPECT_EQ(drzewo.currentItem(), drzewo.topLevelItem(0));
    krec(drzewo.viewport(), -120);
    krec(drzewo.viewport(), -120);
    EXPECT_EQ(drzewo.currentItem(), drzewo.topLevelItem(2));
}

TEST(Zaczepy, FocusedEntryFieldIsHighlightedAndGetsItsColourBack)
{
    sesja::Sesja s;
    QWidget form;
    auto *edtA = new QLineEdit(&form);
    auto *edtB = new QLineEdit(&form);
    QPalette zolta = edtB->palette();
    zolta.setColor(QPalette::Base, QColor(255, 255, 0));
    edtB->setPalette(zolta);
    auto *edtTylkoOdczyt = new QLineEdit(&form);
    edtTylkoOdczyt->setReadOnly(true);
    auto *edtWlasna = new WlasnaEdycja(&form);
    auto *lstPozycje = new QListWidget(&form);
    auto *btnZapisz = new QPushButton(QStringLiteral("Zapisz"), &form);
    auto *uklad = new QHBoxLayout(&form);
    for (QWidget *w : std::initializer_list<QWidget *>{edtA, edtB, edtTylkoOdczyt, edtWlasna, lstPozycje, btnZapisz})
        uklad->addWidget(w);
    const QColor zwykly = tlo(edtA);
    ASSERT_NE(zwykly, kNiebieski);
    form.show();
    QApplication::setActiveWindow(&form);

    edtA->setFocus();
    EXPECT_EQ(tlo(edtA), kNiebieski);
    edtB->setFocus();
    EXPECT_EQ(tlo(edtA), zwykly);
    EXPECT_EQ(tlo(edtB), kNiebieski);
    edtTylkoOdczyt->setFocus();
    EXPECT_EQ(tlo(edtB), QColor(255, 255, 0));
    EXPECT_EQ(tlo(edtTylkoOdczyt), zwykly);
    edtWlasna->setFocus();
    EXPECT_EQ(tlo(edtWlasna), zwykly);
    lstPozycje->setFocus();
    EXPECT_EQ(tlo(lstPozycje), kNiebieski);
    btnZapisz->setFocus();
    EXPECT_EQ(tlo(lstPozycje), zwykly);

    // The application losing the focus and getting it back leaves the colours right.
    edtA->setFocus();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(QApplication::focusWidget(), edtA);
    EXPECT_EQ(tlo(edtA), kNiebieski);
    edtB->setFocus();
    EXPECT_EQ(tlo(edtA), zwykly);
}

TEST(Zaczepy, DataAwareEditIsHighlightedUnlessItIsReadOnly)
{
    Uzytkownicy u;
    QWidget form;
    auto *edtLogin = new QLineEdit(&form);
    new ui::FieldLink(edtLogin, &u.ds, QStringLiteral("LOGIN"));
    auto *edtId = new QLineEdit(&form);
    (new ui::FieldLink(edtId, &u.ds, QStringLiteral("ID")))->setReadOnly(true);
    auto *uklad = new QHBoxLayout(&form);
    uklad->addWidget(edtLogin);
    uklad->addWidget(edtId);
    const QColor zwykly = tlo(edtLogin);
    form.show();
    QApplication::setActiveWindow(&form);

    edtLogin->setFocus();
    EXPECT_EQ(tlo(edtLogin), kNiebieski);
    edtId->setFocus();
    EXPECT_EQ(tlo(edtLogin), zwykly);
    EXPECT_EQ(tlo(edtId), zwykly);
}

TEST(Zaczepy, FocusedGridMarksItsCurrentRow)
{
    Uzytkownicy u;
    QWidget form;
    auto *grid = new ui::DBGrid(&form);
    grid->setDataSource(&u.ds);
    auto *edit = new QLineEdit(&form);
    auto *uklad = new QHBoxLayout(&form);
    uklad->addWidget(grid);
    uklad->addWidget(edit);
    form.show();
    QApplication::setActiveWindow(&form);

    edit->setFocus();
    u.q.setRecNo(3);
    grid->clearSelection();
    ASSERT_FALSE(grid->selectionModel()->isRowSelected(2, {}));
    grid->setFocus();
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
}

TEST(Zaczepy, MainCaptionFollowsTheActiveWindow)
{
    pulpit::Pulpit p;
    const QString wersja = dmMain->PobierzVersion();
    ASSERT_EQ(wersja, "Norvik - JV ver. 4.1 kompilacja 17.05");
    dmMain->FormChange(p.glowne);
    EXPECT_EQ(p.glowne->windowTitle(), wersja);

    ui::MdiChild *a = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    EXPECT_EQ(p.glowne->windowTitle(), wersja + " [ Plan kont ] ");
    EXPECT_EQ(p.pnlOkno->text(), "   Plan kont");
    ui::MdiChild *b = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    EXPECT_EQ(p.glowne->windowTitle(), wersja + " [ Kontrahenci ] ");
    EXPECT_EQ(p.tabWindowControl->tabIndex(), 1);

    a->bringToFront();
    EXPECT_EQ(p.glowne->windowTitle(), wersja + " [ Plan kont ] ");
    EXPECT_EQ(p.pnlOkno->text(), "   Plan kont");
    EXPECT_EQ(p.tabWindowControl->tabIndex(), 0);

    p.zamknij(a);
    EXPECT_EQ(p.glowne->windowTitle(), wersja + " [ Kontrahenci ] ");
    p.zamknij(b);
    EXPECT_EQ(p.glowne->windowTitle(), wersja);
    EXPECT_EQ(p.pnlOkno->text(), "");
}

TEST(Zaczepy, SwitchingWindowsMovesTheHighlightToTheNewWindowsField)
{
    pulpit::Pulpit p;
    ui::MdiChild *a = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    auto *edtA = a->findChild<QLineEdit *>(QStringLiteral("edtNazwa"));
    const QColor zwykly = QApplication::palette(edtA).color(QPalette::Active, QPalette::Base);
    edtA->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edtA);
    ASSERT_EQ(tlo(edtA), kNiebieski);

    ui::MdiChild *b = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    auto *edtB = b->findChild<QLineEdit *>(QStringLiteral("edtNazwa"));
    edtB->setFocus();
    EXPECT_EQ(tlo(edtA), zwykly);
    EXPECT_EQ(tlo(edtB), kNiebieski);

    a->bringToFront();
    EXPECT_EQ(QApplication::focusWidget(), edtA);
    EXPECT_EQ(tlo(edtB), zwykly);
    EXPECT_EQ(tlo(edtA), kNiebieski);
}

// A combo box's drop-down list in a working window: the list is part of the combo box, which keeps
// its highlight while the list is open and after it closes, and gets its own colour back once the
// focus goes on. A combo box rebuilds its open list's palette whenever its own changes, which
// hands the focus to the list; the working window, taking the focus back for the combo box, made
// the hook recolour it again, without end, till the stack overflowed.
TEST(Zaczepy, AComboBoxsOpenListKeepsItsHighlightWithoutEndlessFocusChanges)
{
    pulpit::Pulpit p;
    ui::MdiChild *okno = p.otworz(QStringLiteral("TfrmFiltrPoz"), QStringLiteral("Pozycja filtru"));
    auto *edtNazwa = okno->findChild<QLineEdit *>(QStringLiteral("edtNazwa"));
    auto *cmbKolumna = new QComboBox(okno);
    cmbKolumna->addItems({QStringLiteral("a.NAZWA"), QStringLiteral("a.MIEJSCOWOSC")});
    okno->layout()->addWidget(cmbKolumna);
    cmbKolumna->show();
    const QColor zwykly = tlo(cmbKolumna);
    const QColor zwyklaEdycja = QApplication::palette(edtNazwa).color(QPalette::Active, QPalette::Base);
    ASSERT_NE(zwykly, kNiebieski);
    int iZmian = 0;
    const auto licz = QObject::connect(qApp, &QApplication::focusChanged, [&iZmian] { ++iZmian; });

    edtNazwa->setFocus();
    cmbKolumna->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), cmbKolumna);
    EXPECT_EQ(tlo(cmbKolumna), kNiebieski);

    iZmian = 0;
    QTest::keyClick(cmbKolumna, Qt::Key_F4);
    QWidget *lista = QApplication::activePopupWidget();
    ASSERT_TRUE(lista) << "F4 opened no list";
    EXPECT_TRUE(lista->isAncestorOf(QApplication::focusWidget()));
    EXPECT_LE(iZmian, 4);
    EXPECT_EQ(tlo(cmbKolumna), kNiebieski);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(cmbKolumna->currentText(), "a.MIEJSCOWOSC");
    EXPECT_EQ(QApplication::focusWidget(), cmbKolumna);
    EXPECT_EQ(tlo(cmbKolumna), kNiebieski);

    edtNazwa->setFocus(Qt::BacktabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), edtNazwa);
    EXPECT_EQ(tlo(cmbKolumna), zwykly);
    EXPECT_EQ(tlo(edtNazwa), kNiebieski);

    // The list open while no control of the window has the focus (the window is not the active
    // one), then the combo box taking the focus: this is where the focus went round for ever.
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    cmbKolumna->showPopup();
    ASSERT_TRUE(QApplication::activePopupWidget());
    iZmian = 0;
    cmbKolumna->setFocus(Qt::OtherFocusReason);
    EXPECT_LE(iZmian, 4);
    EXPECT_EQ(tlo(cmbKolumna), kNiebieski);
    EXPECT_EQ(tlo(edtNazwa), zwyklaEdycja);
    // A key goes to the open list, as the application sends keys while a list is open.
    QWidget *otwarta = QApplication::activePopupWidget();
    ASSERT_TRUE(otwarta);
    QTest::keyClick(otwarta->focusWidget() ? otwarta->focusWidget() : otwarta, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), cmbKolumna);
    EXPECT_EQ(tlo(cmbKolumna), kNiebieski);
    QObject::disconnect(licz);
}

} // namespace

#include "zaczepy_test.moc"
