// The default period window and the version window.

#include "testing/sesja.h"

#include "corelib/session/tfrmoprogramie.h"
#include "corelib/session/tfrmzmianaokresu.h"

#include "testing/responder.h"
#include "testing/windowchecks.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/tabcontrol.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Delivers the pending deferred deletions of every object at once. The tests run no event loop of
// their own between steps, so a closed window that is deleted later could still exist when the
// checks after its close() run.
void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the name from the session's own database, so the expectations follow the data instead of
// repeating month names.
QString nazwaOkresu(sesja::Sesja &s, int id)
{
    return s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {id}).toString();
}

// Covers two different refusals: an open child window gives false with one warning, while a period
// window already shown gives false silently. The box count therefore stays at 1 through the second
// half.
TEST(ZmianaOkresu, RefusedWhileAWindowIsOpenOrTheWindowIsAlreadyShown)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    auto *lista = new ui::MdiChild(QStringLiteral("TfrmKontrahent"));
    lista->showAsMdiChild(&glowne);

    testenv::Responder boxes;
    // Armed as a guard. Should the dialog appear after all, it is rejected instead of waiting for
    // a user, and fired() reveals it at the end.
    auto okno = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [](QDialog *d) { d->reject(); });
    EXPECT_FALSE(dmMain->bZmianaOkresuDomyslnego());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!."));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    EXPECT_EQ(frmZmianaOkresu, nullptr);

    lista->close();
    // The list has to be gone before the second half, otherwise the open window could cause the
    // refusal and the already shown case would go untested.
    usunZamkniete();
    {
        TfrmZmianaOkresu juzOtwarte(&glowne);
        frmZmianaOkresu = &juzOtwarte;
        EXPECT_FALSE(dmMain->bZmianaOkresuDomyslnego());
    }
    // The test never resets the pointer itself. It must be null once the block ends, because the
    // window it referred to was a local object that no longer exists.
    EXPECT_EQ(frmZmianaOkresu, nullptr);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(okno.fired());
    okno.cancel();
}

// The dialog is driven from the handler while bZmianaOkresuDomyslnego() is still running. What the
// handler sees is stored in locals and compared after the call returns.
TEST(ZmianaOkresu, SavingSetsTheChosenPeriodAndDate)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    // Fixes the starting point: period 5 with the date 12 May 2010. Choosing period 3 and 15 March
    // below changes both values, so neither check can pass by accident.
    ASSERT_EQ(dmMain->PobierzOkresJV(), 5);

    QStringList pozycje;
    QString wybrana;
    QDate pokazana;
    const QString marzec = nazwaOkresu(s, 3);
    auto okno = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        auto *cmb = d->findChild<QComboBox *>(QStringLiteral("cmbOkres"));
        auto *data = d->findChild<QDateEdit *>(QStringLiteral("dtpData"));
        // A failed ASSERT inside the lambda returns from the lambda only; the test body still
        // continues after the dialog.
        ASSERT_TRUE(cmb && data);
        for (int i = 0; i < cmb->count(); ++i)
            pozycje << cmb->itemText(i);
        wybrana = cmb->currentText();
        pokazana = data->date();
        // Chosen by text because the row is not the period's ID: the list starts with period 1, so
        // period 3 sits at index 2.
        cmb->setCurrentIndex(cmb->findText(marzec));
        data->setDate(QDate(2010, 3, 15));
        auto *w = qobject_cast<TfrmZmianaOkresu *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->actZapisz->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        w->actZapisz->trigger();
    });
    testenv::Responder boxes;
    EXPECT_TRUE(dmMain->bZmianaOkresuDomyslnego());
    EXPECT_TRUE(okno.fired());
    EXPECT_EQ(frmZmianaOkresu, nullptr);

    // The months in order, without the opening balance; the current period chosen.
    ASSERT_EQ(pozycje.size(), 12);
    EXPECT_EQ(pozycje.first(), nazwaOkresu(s, 1));
    EXPECT_EQ(pozycje.last(), nazwaOkresu(s, 12));
    EXPECT_EQ(wybrana, nazwaOkresu(s, 5));
    EXPECT_EQ(pokazana, QDate(2010, 5, 12));

    EXPECT_EQ(dmMain->PobierzOkresJV(), 3);
    EXPECT_EQ(dmMain->PobierzNazweOkresuJV(), marzec);
    // The program date is a date with time, and the day picked in the dialog is stored at
    // midnight.
    EXPECT_EQ(dmMain->PobierzProgramData(), QDateTime(QDate(2010, 3, 15), QTime(0, 0)));
    EXPECT_EQ(boxes.count(), 0);
}

// Both controls are changed before Escape, to row 0 and 2 January, so a value written before
// saving would show up against period 5 and 12 May.
TEST(ZmianaOkresu, CancellingChangesNothing)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    auto okno = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        d->findChild<QComboBox *>(QStringLiteral("cmbOkres"))->setCurrentIndex(0);
        d->findChild<QDateEdit *>(QStringLiteral("dtpData"))->setDate(QDate(2010, 1, 2));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(dmMain->bZmianaOkresuDomyslnego());
    EXPECT_TRUE(okno.fired());
    EXPECT_EQ(dmMain->PobierzOkresJV(), 5);
    EXPECT_EQ(dmMain->PobierzProgramData(), QDateTime(QDate(2010, 5, 12), QTime(0, 0)));
}

// Period 0 has no row in the list, so nothing is selected (index -1). Saving in that state must
// leave the period's number and name alone and take over only the date.
TEST(ZmianaOkresu, ChangingOnlyTheDateKeepsTheUndeterminedPeriod)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    dmMain->UstalOkresJV(0);
    dmMain->UstalNazweOkresuJV(QStringLiteral("Wszystkie - nieokreślony"));
    ui::MdiMainWindow glowne;
    // Neither -1 nor a valid row of the list, so the check below cannot pass unless the handler
    // really ran.
    int wybrany = 99;
    auto okno = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        wybrany = d->findChild<QComboBox *>(QStringLiteral("cmbOkres"))->currentIndex();
        d->findChild<QDateEdit *>(QStringLiteral("dtpData"))->setDate(QDate(2010, 7, 1));
        d->findChild<QToolButton *>(QStringLiteral("btnZapisz"))->click();
    });
    EXPECT_TRUE(dmMain->bZmianaOkresuDomyslnego());
    EXPECT_EQ(wybrany, -1);
    EXPECT_EQ(dmMain->PobierzOkresJV(), 0);
    EXPECT_EQ(dmMain->PobierzNazweOkresuJV(), QStringLiteral("Wszystkie - nieokreślony"));
    EXPECT_EQ(dmMain->PobierzProgramData(), QDateTime(QDate(2010, 7, 1), QTime(0, 0)));
}

TEST(OProgramie, ShowsTheVersionsAndTheUpgradeHistoryNewestFirst)
{
    sesja::Sesja s;
    s.firma(QStringLiteral("INSERT INTO KL_AKTUALIZACJA (ID, WERSJA, DATA_AKT, OPIS_ZMIAN, OPIS_BLAD) "
                           "VALUES (1, '4.1.13.01', '2011-01-10 10:00:00', 'Dodano tabelę', NULL)"));
    s.firma(QStringLiteral("INSERT INTO KL_AKTUALIZACJA (ID, WERSJA, DATA_AKT, OPIS_ZMIAN, OPIS_BLAD) "
                           "VALUES (2, '4.1.14.01', '2011-02-20 12:00:00', 'Nowe kolumny', 'Błąd indeksu')"));
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    ui::TabControl zakladki;
    // Windows are registered only once a bar has been handed over; the checks of okna() and of the
    // tabs below depend on this.
    dmMain->UstalTabOkno(&zakladki);
    testenv::Responder boxes;

    dmMain->vOProgramieModalne(&glowne);
    TfrmOProgramie *okno = frmOProgramie;
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(glowne.findMdiChild(QStringLiteral("TfrmOProgramie")), okno);
    EXPECT_EQ(okno->caption(), QStringLiteral(" Ustawienia ogólne systemu KELM JV"));
    EXPECT_EQ(okno->lblWersjaBaza->text(),
              s.firmaWartosc(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString());
    // A fixed text, repeated in the last test; both have to change together with the program
    // version shown.
    EXPECT_EQ(okno->lblWersjaProg->text(), QStringLiteral("4.1.17.05"));
    ASSERT_EQ(dmMain->okna().size(), 1u);
    EXPECT_EQ(zakladki.tabs(), QStringList{okno->caption()});

    ui::DBGrid *grid = okno->findChild<ui::DBGrid *>(QStringLiteral("grdGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columns().size(), 3);
    EXPECT_EQ(testenv::fieldNameTitles(okno), QStringList()) << "every column has a Polish title";
    EXPECT_EQ(grid->columns()[1].title, QStringLiteral("Wersja bazy danych"));
    EXPECT_EQ(grid->columns()[1].width, 180);
    EXPECT_EQ(grid->columns()[2].title, QStringLiteral("Data aktualizacji"));
    EXPECT_EQ(grid->columns()[2].width, 191);
    // The model may load its rows in portions, and rowCount() covers only those already fetched,
    // so everything is fetched before counting.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("4.1.14.01"));

    // The memos follow the current row and cannot be typed into.
    auto *zmiany = okno->findChild<QPlainTextEdit *>(QStringLiteral("memOpisZmian"));
    auto *bledy = okno->findChild<QPlainTextEdit *>(QStringLiteral("memOpisBlad"));
    ASSERT_TRUE(zmiany && bledy);
    EXPECT_EQ(zmiany->toPlainText(), QStringLiteral("Nowe kolumny"));
    EXPECT_EQ(bledy->toPlainText(), QStringLiteral("Błąd indeksu"));
    EXPECT_TRUE(zmiany->isReadOnly());
    // Moves the window's query, not the grid, from the row with ID 2 to the one with ID 1. Its
    // OPIS_BLAD is NULL, so the second memo must be emptied rather than keep the previous row's
    // text.
    okno->queAkt->next();
    EXPECT_EQ(zmiany->toPlainText(), QStringLiteral("Dodano tabelę"));
    EXPECT_TRUE(bledy->toPlainText().isEmpty());

    // A second request brings the same window forward.
    dmMain->vOProgramieModalne(&glowne);
    EXPECT_EQ(frmOProgramie, okno);
    EXPECT_EQ(glowne.mdiChildCount(), 1);

    okno->close();
    // The pointer, the window list and the bar are checked only after the deferred deletion has
    // been carried out.
    usunZamkniete();
    EXPECT_EQ(frmOProgramie, nullptr);
    EXPECT_TRUE(dmMain->okna().empty());
    EXPECT_EQ(zakladki.count(), 0);
    EXPECT_EQ(glowne.mdiChildCount(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// The table is dropped before login, so the whole path from login to the open window runs without
// it. The window must still open without a message box and show both versions, with no rows and an
// empty memo.
TEST(OProgramie, DatabaseWithoutUpgradeHistoryOpensWithAnEmptyGrid)
{
    sesja::Sesja s;
    s.firma(QStringLiteral("DROP TABLE KL_AKTUALIZACJA"));
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    testenv::Responder boxes;
    dmMain->vOProgramieModalne(&glowne);
    ASSERT_NE(frmOProgramie, nullptr);
    // On failure the texts of the unexpected boxes are printed, which tells which query or step
    // complained.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(frmOProgramie->lblWersjaBaza->text().isEmpty());
    EXPECT_EQ(frmOProgramie->lblWersjaProg->text(), QStringLiteral("4.1.17.05"));
    EXPECT_EQ(frmOProgramie->grdGrid->model()->rowCount(), 0);
    EXPECT_TRUE(frmOProgramie->memOpisZmian->toPlainText().isEmpty());
}

} // namespace
