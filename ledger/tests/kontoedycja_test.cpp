// The account editor on the chart window's row: its numbered checks, new analytic accounts
// proposed from the row they start on, a synthetic account's number and flags reaching its
// analytic accounts, the posting lock, and binding to a dictionary entry and the classification.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "counterparties/tdmkontr.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "testing/windowchecks.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "testing/dbfixture.h"

#include <memory>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// A plain struct that each test builds as a local, not a gtest fixture class: a test can then pass
// odmowy, or build a fresh one for each answer in a loop. Its constructor brings up the main
// window with the chart inside, and its destructor takes them down again.
struct EdycjaKonta : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    TfrmPlanKont *plan = nullptr;
    // IDs of the synthetic account 201 and of its analytic account 201-05. Both are 0 until the
    // constructor has looked up the one and made the other.
    int k201 = 0, k201_05 = 0;
    // One call of the picker hook: the kind of dictionary asked for, the parent it was asked under
    // and the text it should start on.
    struct Wywolanie {
        int rodzaj;
        int rodzic;
        QString wartosc;
    };
    // Filled by the constructor's hook, which opens no window. A test plays the picker's part
    // itself, with vUstawTag() for the chosen ID and then vZakonczWybor().
    QList<Wywolanie> wybieraki;

    // odmowy: the database refuses a commit when a test asks (testenv::refuseCommit).
    explicit EdycjaKonta(bool odmowy = false)
    {
        // Done before the accounts are prepared and the chart is opened; the lambda runs the
        // statements it is handed through sql().
        if (odmowy)
            testenv::makeCommitsRefusable(*dmMain->dbGlowna, [this](const QString &s) { sql(s); });
        k201 = idKonta(QStringLiteral("201"));
        k201_05 = konto(QStringLiteral("201-05"), k201);
        // The flags are set to 1 and the dictionary kind to 2, so the inheritance test can tell
        // copied values from empty ones. Kind 2 is also what the picker hook receives when a
        // counterparty is wanted, and ROZRACHUNKOWE = 1 is what makes an unbound account fail its
        // check.
        sql(QStringLiteral("UPDATE JV_PLANKONT SET NALEZ_ZOB = 1, WALUTOWE = 1, ROZRACHUNKOWE = 1, SLOWNIK_NALEZY = 2 WHERE ID = ?"), {k201_05});
        // With the prepared rows committed, a second connection can see and lock 201-05, and an
        // undone save cannot take the preparation with it.
        dmMain->tsnGlowna->commitRetaining();
        // A question a test does not answer gets No: nothing is stored by surprise.
        boxes.setFallback(Button::No);
        // The chart is looked up below as a child of this window, so the window has to exist
        // before vPlanKontMDI() runs. The fixture owns it and deletes it last.
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Keyboard focus needs an active window, and the editor looks codes up when the focus
        // leaves a field.
        QApplication::setActiveWindow(glowne);
        // The hook is shared by every editor and captures this fixture, so it must not outlive it:
        // the destructor clears it first.
        TfrmPKDane::wybierak() = [this](QWidget *, int rodzaj, int rodzic, const QString &w) {
            wybieraki.append({rodzaj, rodzic, w});
        };
        dmFinanse->vPlanKontMDI(nullptr);
        plan = qobject_cast<TfrmPlanKont *>(glowne->findMdiChild(QStringLiteral("TfrmPlanKont")));
        // A constructor cannot use gtest's ASSERT macros, so a chart that did not open ends the
        // test with an exception.
        if (!plan)
            throw std::runtime_error("no chart window");
    }
    // The order matters: the hook goes first because it points into this object, then the editor,
    // which works on the chart's dataset, then the chart and the other child windows, and the main
    // window at the end.
    ~EdycjaKonta()
    {
        TfrmPKDane::wybierak() = nullptr;
        if (frmPKDane) {
            // An editor a test left open with unsaved input may ask whether to store it; No lets
            // it close without writing.
            boxes.setFallback(Button::No);
            frmPKDane->close();
        }
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Deletions put off with deleteLater() wait for an event loop, and none is running here.
        // They are carried out now, while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Puts the chart on the account with this symbol and runs one of the chart's own actions
    // there, since the actions work on the current row. The result is the global frmPKDane, null
    // if no editor opened, so callers assert it before use.
    TfrmPKDane *na(const QString &symbol, void (TfrmPlanKont::*akcja)())
    {
        if (!plan->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), symbol))
            throw std::runtime_error("no such account in the chart");
        (plan->*akcja)();
        QCoreApplication::processEvents();
        return frmPKDane;
    }
    // Replaces the whole text of a field by keystrokes. The focus stays in the field afterwards,
    // so a lookup that runs on leaving it needs the caller to move the focus on.
    static void wpisz(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        // Clears the selection by a key of its own: with an empty text the loop below sends
        // nothing, and the old content would stay.
        QTest::keyClick(e, Qt::Key_Backspace);
        // Keys as a keyboard sends them, Polish letters included.
        for (const QChar c : t) {
            // Qt's key codes for ASCII letters and digits equal the upper-case character: 'a'
            // gives 0x41, which is Key_A, and '7' gives 0x37. Others, such as '-' or 'Ż' (code
            // 379), go as Key_unknown and are carried by the event's text alone.
            const int klawisz = c.unicode() < 128 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &wcisniety);
            QKeyEvent puszczony(QEvent::KeyRelease, klawisz, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &puszczony);
        }
    }
    // Clicks the option with exactly this caption, so the group reacts as to a user. A caption
    // that matches nothing clicks nothing, and the group keeps its value.
    static void zaznacz(QGroupBox *g, const QString &tekst)
    {
        for (QRadioButton *r : g->findChildren<QRadioButton *>())
            if (r->text() == tekst)
                r->click();
    }
    // Reads the symbol from the table by ID, whatever row the chart stands on; biezace() reads the
    // chart's current row instead.
    QString symbol(int id) { return wartosc(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?"), {id}).toString(); }
    // A column name cannot be a query parameter, so it is joined into the statement; the tests
    // pass literals only. The ID is bound as usual.
    QVariant pole(int id, const QString &kolumna)
    {
        return wartosc(QStringLiteral("SELECT ") + kolumna + QStringLiteral(" FROM JV_PLANKONT WHERE ID = ?"), {id});
    }
    // The value in the chart's own dataset, which the editor shares, so it would also show an edit
    // that was not undone.
    QString biezace(const char *p) { return plan->queData->fieldByName(QString::fromLatin1(p)).asString(); }
};

TEST(KontoEdycja, TheChecksListTheirLinesNumberedWithoutGaps)
{
    // What is typed and the lines expected back, in order and with their numbers. The texts are
    // UTF-8 and are converted as such, or the Polish letters would not arrive.
    struct Przypadek {
        bool analityczne;
        const char *numer;
        const char *nazwa;
        QStringList linie;
    };
    // The numbers count reported lines, not checks: "2-" fails on the dash and on its length and
    // gives 1 and 2, while "20" without a name gives length as 1 and name as 2. An empty number
    // gets only its own line, not the length line too. For "ŻÓ" only the first bad character is
    // named. "12" is a duplicate because it is joined to 401 as 401-12.
    const Przypadek przypadki[] = {
        {false, "20", "Środki", {"1.Konto syntetyczne musi mieć 3 znaki!"}},
        {false, "2-", "Środki", {"1.Konto syntetyczne nie może mieć znaku '-'!", "2.Konto syntetyczne musi mieć 3 znaki!"}},
        {false, "203", "", {"1.Pole nazwa konta nie może być puste!"}},
        {false, "", "Bez numeru", {"1.Pole symbol nie może być puste!"}},
        {false, "20", "", {"1.Konto syntetyczne musi mieć 3 znaki!", "2.Pole nazwa konta nie może być puste!"}},
        {false, "401", "Drugie 401", {"1.Symbol konta musi być unikalny!"}},
        {true, "-7", "Analityka", {"1.Symbol konta nie może rozpoczynać się znakiem -"}},
        {true, "7-", "Analityka", {"1.Symbol konta nie może kończyć się znakiem -"}},
        {true, "7_1", "Analityka", {"1.Symbol konta zawiera nieprawidłowy znak+[_].Dozwolne [0-9][-][A-Z]"}},
        {true, "ŻÓ", "Analityka", {"1.Symbol konta zawiera nieprawidłowy znak+[Ż].Dozwolne [0-9][-][A-Z]"}},
        {true, "7--1", "Analityka", {"1.Symbol konta nie może posiadać kolejnych znaków --"}},
        {true, "12", "Druga 401-12", {"1.Symbol konta musi być unikalny!"}},
    };
    // One chart serves all the cases, so a case must leave nothing behind: no stored account and
    // no open editor.
    EdycjaKonta e;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.numer);
        // Both actions start on 401: the synthetic one ignores it as a parent, the analytic one
        // builds the new symbol under it.
        TfrmPKDane *d = e.na(QStringLiteral("401"), c.analityczne ? &TfrmPlanKont::actDodajAnalExecute : &TfrmPlanKont::actDodajSyntExecute);
        ASSERT_TRUE(d);
        e.wpisz(d->edtNumer, QString::fromUtf8(c.numer));
        e.wpisz(d->edtNazwa, QString::fromUtf8(c.nazwa));
        e.boxes.clear();
        d->actZapisz->trigger();
        // However many checks fail, they come in a single message.
        ASSERT_EQ(e.boxes.count(), 1);
        QString tekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
        for (const QString &l : c.linie)
            tekst += l + QLatin1Char('\n');
        EXPECT_EQ(e.boxes.last().text, tekst);
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(frmPKDane, d) << "the editor stays open";
        EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA IN ('Środki', 'Analityka', 'Drugie 401', 'Druga 401-12')")).toInt(), 0);
        d->close(); // not stored: the question gets No
        QCoreApplication::processEvents();
        ASSERT_EQ(frmPKDane, nullptr);
    }
}

TEST(KontoEdycja, ANewSyntheticAccountIsStoredWithItsTreeNode)
{
    EdycjaKonta e;
    TfrmPKDane *d = e.na(QStringLiteral("401"), &TfrmPlanKont::actDodajSyntExecute);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption(), QStringLiteral("Nowe konto syntetyczne"));
    // The field itself stops at three characters, so the length check is left with numbers that
    // are too short.
    EXPECT_EQ(d->edtNumer->maxLength(), 3);
    e.wpisz(d->edtNumer, QStringLiteral("402"));
    // The displayed symbol follows the typing, before anything is saved.
    EXPECT_EQ(d->lblWysw->text(), QStringLiteral("402"));
    e.wpisz(d->edtNazwa, QStringLiteral("Zużycie materiałów"));
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    // A null frmPKDane is the sign of a successful save. If the editor is still open, the texts of
    // its messages are printed to show why.
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    const int id = e.idKonta(QStringLiteral("402"));
    ASSERT_GT(id, 0);
    // The row comes back as its columns joined by spaces: synthetic 1, parent 0, balance-sheet 1,
    // posting allowed 0, then 1, the number and the user who added it.
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT SYNTETYCZNE, ID_NAD, BILANSOWE, DOZ_KSIEG, BO_NARASTAJACO, NUMER, DODAL FROM JV_PLANKONT WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("1 0 1 0 1 402 ADMIN")});
    // The chart's Tag receives the ID of the saved account; after an abandoned edit it is 0, as
    // the Esc test checks.
    EXPECT_EQ(e.plan->property("Tag").toInt(), id);
    QTreeWidgetItem *w = e.plan->wezelKonta(id);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text(0), QStringLiteral("402   Zużycie materiałów"));
    // The new node has to stand directly after 401, not merely somewhere in the tree.
    EXPECT_EQ(w->parent()->indexOfChild(w), w->parent()->indexOfChild(e.plan->wezelKonta(e.idKonta(QStringLiteral("401")))) + 1);
}

TEST(KontoEdycja, ANewAnalyticAccountInheritsFromTheRowItStartsOn)
{
    EdycjaKonta e;
    // Started on an analytic account: its number proposed, its flags and dictionary kind taken.
    TfrmPKDane *d = e.na(QStringLiteral("201-05"), &TfrmPlanKont::actDodajAnalExecute);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption(), QStringLiteral("Nowe konto analityczne w ramach syntetyki 201"));
    // The editor works on the chart's own dataset, so the new, still unsaved record can be read
    // here. The pointer stays good from one editor to the next.
    fb::Query *q = e.plan->queData;
    // The parent is 201 and not 201-05: an account started on an analytic one becomes its sibling.
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_NAD")).asInteger(), e.k201);
    EXPECT_EQ(q->fieldByName(QStringLiteral("SLOWNIK_NALEZY")).asInteger(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NALEZ_ZOB")).asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("WALUTOWE")).asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ROZRACHUNKOWE")).asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("DOZ_KSIEG")).asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), QString()) << "a dictionary account leaves the number empty";
    // isHidden() asks whether the field itself was hidden, regardless of the state of its parent
    // windows.
    EXPECT_FALSE(d->edtKodJV->isHidden());
    d->close();

    // Without a dictionary kind the template's number is proposed.
    e.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 0 WHERE ID = ?"), {e.k201_05});
    // The update above went past the chart's dataset, so without a refresh the template row would
    // still carry dictionary kind 2 and no number would be proposed.
    e.plan->actOdswiezExecute();
    d = e.na(QStringLiteral("201-05"), &TfrmPlanKont::actDodajAnalExecute);
    ASSERT_TRUE(d);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), QStringLiteral("05"));
    EXPECT_EQ(d->edtNumer->text(), QStringLiteral("05"));
    // An analytic number may have 40 characters, against 3 for a synthetic one.
    EXPECT_EQ(d->edtNumer->maxLength(), 40);
    EXPECT_TRUE(d->rgbSynt->isHidden());
    d->close();

    // Started on the synthetic account: no number, the synthetic's dictionary kind.
    d = e.na(QStringLiteral("201"), &TfrmPlanKont::actDodajAnalExecute);
    ASSERT_TRUE(d);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), QString());
    // 201-05 has kind 0 by now, so a 2 here can only come from the row of 201 itself.
    EXPECT_EQ(q->fieldByName(QStringLiteral("SLOWNIK_NALEZY")).asInteger(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_NAD")).asInteger(), e.k201);
}

TEST(KontoEdycja, RenamingASyntheticAccountRenamesItsAnalyticAccountsOnYesOnly)
{
    // Yes changes the symbols in the chart, so each answer gets a fixture of its own.
    for (const Button odpowiedz : {Button::Yes, Button::No}) {
        SCOPED_TRACE(odpowiedz == Button::Yes ? "Yes" : "No");
        EdycjaKonta e;
        TfrmPKDane *d = e.na(QStringLiteral("201"), &TfrmPlanKont::actZmienExecute);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->caption(), QStringLiteral("Plan kont edycja 201"));
        e.wpisz(d->edtNumer, QStringLiteral("203"));
        e.boxes.clear();
        // Queued before the save because the question is asked and answered inside trigger();
        // without it the fallback No would apply.
        e.boxes.answer(odpowiedz);
        d->actZapisz->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(e.boxes.count(), 1);
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral(" Potwierdzenie "));
        // No also closes the editor. It turns down the whole change of number, not just the part
        // for the analytic accounts, so 201 keeps its symbol too.
        EXPECT_EQ(frmPKDane, nullptr);
        const bool tak = odpowiedz == Button::Yes;
        EXPECT_EQ(e.symbol(e.k201), tak ? QStringLiteral("203") : QStringLiteral("201"));
        EXPECT_EQ(e.pole(e.k201, QStringLiteral("NUMER")).toString(), tak ? QStringLiteral("203") : QStringLiteral("201"));
        EXPECT_EQ(e.symbol(e.k201_05), tak ? QStringLiteral("203-05") : QStringLiteral("201-05"));
        // A node's label is the number, three spaces and the name. Only the number was edited, so
        // 203 still carries the name "Konto 201".
        EXPECT_EQ(e.plan->wezelKonta(e.k201)->text(0), tak ? QStringLiteral("203   Konto 201") : QStringLiteral("201   Konto 201"));
        EXPECT_EQ(e.biezace("NAZWA_WYSWIETLANA"), tak ? QStringLiteral("203") : QStringLiteral("201"));
    }
}

// The renamed synthetic account used to be committed before its analytic accounts were renamed,
// so an analytic account another session held left the chart half renamed.
TEST(KontoEdycja, ARenameAnAnalyticAccountRefusesLeavesTheWholeChartAsItWas)
{
    EdycjaKonta e;
    TfrmPKDane *d = e.na(QStringLiteral("201"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    e.wpisz(d->edtNumer, QStringLiteral("203"));
    {
        testenv::Connection inna(e.inst.companyDb);
        // The other session's update is left uncommitted, which holds the row of 201-05. Renaming
        // 201 would succeed by itself; renaming its analytic account cannot.
        fb::executeQuery(&inna.db, &inna.tr, QStringLiteral("UPDATE JV_PLANKONT SET OPIS = 'cudzy' WHERE ID = ?"), {e.k201_05});
        e.boxes.clear();
        e.boxes.answer(Button::Yes);
        d->actZapisz->trigger();
        QCoreApplication::processEvents();
        // Only now is the row released, after the save has already failed, and the other session's
        // text is not stored either.
        inna.tr.rollback();
    }
    // The first message is the question about the analytic accounts, the second the failed save.
    ASSERT_EQ(e.boxes.count(), 2) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Błąd zapisu"));
    // Commits whatever the session still has pending. Had the failed save left the renamed 201 in
    // the transaction, this would store it and the checks below would see 203.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(e.symbol(e.k201), QStringLiteral("201"));
    EXPECT_EQ(e.symbol(e.k201_05), QStringLiteral("201-05"));
}

// A rename whose commit the database refuses: the editor stays on what was typed and the next
// save renames the whole tree; the session's commit in between stores nothing of it.
TEST(KontoEdycja, ARenameWhoseCommitIsRefusedStaysTypedAndSavesOnTheNextTry)
{
    EdycjaKonta e(true);
    TfrmPKDane *d = e.na(QStringLiteral("201"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    e.wpisz(d->edtNumer, QStringLiteral("203"));
    fb::Transaction *tr = e.plan->queData->transaction();
    // The refusal is set up inside the dataset's transaction, so that has to be running first.
    if (!tr->inTransaction())
        tr->start();
    testenv::refuseCommit(*dmMain->dbGlowna, *tr);
    e.boxes.clear();
    e.boxes.answer(Button::Yes);
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(e.boxes.count(), 2) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(e.boxes.last().text.contains(testenv::kCommitRefused)) << e.boxes.last().text.toStdString();
    ASSERT_EQ(frmPKDane, d) << "the editor stays open";
    EXPECT_EQ(d->edtNumer->text(), QStringLiteral("203"));
    // The dataset must still be in edit mode, or the second save would have nothing to write.
    EXPECT_TRUE(e.plan->queData->isEditing());
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(e.symbol(e.k201), QStringLiteral("201"));
    EXPECT_EQ(e.symbol(e.k201_05), QStringLiteral("201-05"));
    // The second save asks again about the analytic accounts, and the first answer is used up.
    // With the fallback No the number would go back to 201.
    e.boxes.answer(Button::Yes);
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(e.symbol(e.k201), QStringLiteral("203"));
    EXPECT_EQ(e.symbol(e.k201_05), QStringLiteral("203-05"));
}

TEST(KontoEdycja, ASyntheticAccountsNewFlagReachesAllItsAnalyticAccountsAndNothingElse)
{
    EdycjaKonta e;
    const int k401 = e.idKonta(QStringLiteral("401"));
    TfrmPKDane *d = e.na(QStringLiteral("401"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    // Makes 401-13 differ from 401 in a flag the editor does not change. If saving copied all the
    // flags down instead of the changed one, this 1 would be lost.
    e.sql(QStringLiteral("UPDATE JV_PLANKONT SET WALUTOWE = 1 WHERE ID = ?"), {e.idKonta(QStringLiteral("401-13"))});
    e.zaznacz(d->rgpBilansowe, QStringLiteral("Nie"));
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    // Columns are symbol, BILANSOWE and WALUTOWE. The 401 accounts all drop to 0 in the first,
    // 401-13 keeps its 1 in the second, and the 501 accounts show that other synthetic accounts
    // are left alone.
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA, BILANSOWE, WALUTOWE FROM JV_PLANKONT "
                                       "WHERE NAZWA_WYSWIETLANA STARTING WITH '401' OR NAZWA_WYSWIETLANA STARTING WITH '501' "
                                       "ORDER BY NAZWA_WYSWIETLANA")),
              (QStringList{"401 0 0", "401-12 0 0", "401-13 0 1", "501 1 0", "501-12 1 0"}));
    EXPECT_EQ(e.pole(k401, QStringLiteral("ZMIENIL")).toString(), QStringLiteral("ADMIN"));
}

TEST(KontoEdycja, AnAccountChangedByAnotherUserMeanwhileKeepsTheirChangeOrRefusesMine)
{
    EdycjaKonta e;
    const int k401 = e.idKonta(QStringLiteral("401"));
    // Another field: both changes stay.
    TfrmPKDane *d = e.na(QStringLiteral("401"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    // Written while the editor is open, so the editor's copy of the row still holds the old
    // description. Saving may write only the columns the user changed, or it would put the old
    // text back.
    e.sql(QStringLiteral("UPDATE JV_PLANKONT SET OPIS = 'cudzy opis' WHERE ID = ?"), {k401});
    e.zaznacz(d->rgpBlokada, QStringLiteral("Tak"));
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(e.pole(k401, QStringLiteral("OPIS")).toString(), QStringLiteral("cudzy opis"));
    EXPECT_EQ(e.pole(k401, QStringLiteral("BLOKADA")).toInt(), 1);

    // The same field: nothing is written, the stored name shows.
    d = e.na(QStringLiteral("401"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    // Now the column changed behind the editor's back is the one the user edits. Neither value can
    // be kept without losing the other, so the save gives way to the stored one.
    e.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'Cudza nazwa' WHERE ID = ?"), {k401});
    e.wpisz(d->edtNazwa, QStringLiteral("Moja nazwa"));
    e.boxes.clear();
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    // The editor stays open on the stored data, so the user can see the other name and decide
    // again.
    ASSERT_EQ(frmPKDane, d);
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały "
                                                  "zapisane; pokazano zapisane dane."));
    EXPECT_EQ(e.pole(k401, QStringLiteral("NAZWA")).toString(), QStringLiteral("Cudza nazwa"));
    EXPECT_EQ(d->edtNazwa->text(), QStringLiteral("Cudza nazwa"));
}

TEST(KontoEdycja, AnAccountWithPostingsOpensLockedUnlessChangingBookedOnes)
{
    EdycjaKonta e;
    const int k401_12 = e.idKonta(QStringLiteral("401-12"));
    // One posting of 5.00 between 401-12 and 490 is enough to lock the account.
    e.dekret(e.dokument(), 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("5.00"));
    e.boxes.clear();
    TfrmPKDane *d = e.na(QStringLiteral("401-12"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Na koncie występują księgowania. Zmiany nie sią możliwe!"));
    EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Ostrzeżenie!"));
    EXPECT_FALSE(d->bEdytowalne());
    // A sample of the different kinds of control: text fields, option groups and the dictionary
    // code.
    for (QWidget *w : std::initializer_list<QWidget *>{d->edtNumer, d->edtNazwa, d->rgpBlokada, d->rgNalezZob, d->edtKodJV})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->close();
    QCoreApplication::processEvents();

    // Changing booked accounts: editable, and the new number is kept.
    ASSERT_TRUE(e.plan->queData->locate(QStringLiteral("ID"), k401_12));
    e.boxes.clear();
    d = new TfrmPKDane(e.plan, true, e.plan->treeKonto, true, true, e.plan->queData, e.plan->dscData);
    // The chart's own action is bypassed, so the test disables the chart itself while the editor
    // is up.
    e.plan->setEnabled(false);
    d->vPokaz();
    EXPECT_EQ(e.boxes.count(), 0);
    EXPECT_TRUE(d->edtNumer->isEnabled());
    e.wpisz(d->edtNumer, QStringLiteral("14"));
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(e.symbol(k401_12), QStringLiteral("401-14"));
}

TEST(KontoEdycja, PostingsMadeMeanwhileRevertTheNumberOnSaving)
{
    EdycjaKonta e;
    const int k401_12 = e.idKonta(QStringLiteral("401-12"));
    TfrmPKDane *d = e.na(QStringLiteral("401-12"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    // No posting exists yet, so the editor opens unlocked. That is the precondition of the case.
    ASSERT_TRUE(d->bEdytowalne());
    e.wpisz(d->edtNumer, QStringLiteral("15"));
    e.wpisz(d->edtNazwa, QStringLiteral("Nowa nazwa"));
    // The posting arrives after the check made on opening, so only a second check on saving can
    // notice it.
    e.dekret(e.dokument(), 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("5.00"));
    e.boxes.clear();
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_GE(e.boxes.count(), 1);
    // The first message is the one that matters here; others may follow it, hence front() and the
    // loose count above.
    EXPECT_EQ(e.boxes.boxes().front().text, QStringLiteral("Na koncie występują księgowania zostanie przywrócona poprzednia wartość"));
    // The save is not broken off: the number goes back to 12 and the editor closes.
    EXPECT_EQ(frmPKDane, nullptr);
    EXPECT_EQ(e.symbol(k401_12), QStringLiteral("401-12"));
    EXPECT_EQ(e.pole(k401_12, QStringLiteral("NUMER")).toString(), QStringLiteral("12"));
}

TEST(KontoEdycja, EscAfterTypingAsksAndNoLeavesTheChartAsItWas)
{
    EdycjaKonta e;
    TfrmPKDane *d = e.na(QStringLiteral("490"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    e.wpisz(d->edtNazwa, QStringLiteral("Inna"));
    e.boxes.clear();
    // The same question is asked twice. Cancel returns to the editor with the text still typed,
    // then No drops it.
    e.boxes.answer(Button::Cancel);
    d->actAnuluj->trigger();
    ASSERT_EQ(frmPKDane, d) << "Cancel stays";
    e.boxes.answer(Button::No);
    d->actAnuluj->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(e.boxes.count(), 2);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(frmPKDane, nullptr);
    EXPECT_EQ(e.biezace("NAZWA_WYSWIETLANA"), QStringLiteral("490"));
    EXPECT_EQ(e.biezace("NAZWA"), QStringLiteral("Konto 490"));
    // 0 tells the chart that no account was saved.
    EXPECT_EQ(e.plan->property("Tag").toInt(), 0);
    EXPECT_TRUE(e.plan->isEnabled());
}

// --- binding to a dictionary entry and the classification ------------------------------------

TEST(KontoEdycja, ATypedCounterpartyCodeBindsAndAnEmptiedOneUnbinds)
{
    EdycjaKonta e;
    const int kontr = e.kontrahent(QStringLiteral("00042"), QStringLiteral("Hurtownia Łódź"));
    TfrmPKDane *d = e.na(QStringLiteral("201"), &TfrmPlanKont::actDodajAnalExecute);
    ASSERT_TRUE(d);
    ASSERT_FALSE(d->edtKodJV->isHidden());
    e.wpisz(d->edtKodJV, QStringLiteral("00042"));
    d->edtNazwa->setFocus(); // leaving the code looks it up
    fb::Query *q = e.plan->queData;
    EXPECT_EQ(q->fieldByName(QStringLiteral("SLOWNIK_ID")).asInteger(), kontr);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Hurtownia Łódź"));
    EXPECT_EQ(d->edtKartNazwa->text(), QStringLiteral("Hurtownia Łódź"));
    // The code serves as the analytic number: 201 and 00042 give 201-00042.
    EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), QStringLiteral("201-00042"));
    // A code that is found binds at once, without opening a picker.
    EXPECT_TRUE(e.wybieraki.isEmpty());

    // A code no counterparty has opens the counterparty picker on it.
    e.wpisz(d->edtKodJV, QStringLiteral("00077"));
    d->edtNazwa->setFocus();
    ASSERT_EQ(e.wybieraki.size(), 1);
    EXPECT_EQ(e.wybieraki[0].rodzaj, 2);
    EXPECT_EQ(e.wybieraki[0].wartosc, QStringLiteral("00077"));
    EXPECT_EQ(d->iWybierak(), 100);
    // The picker hands back the counterparty: it binds.
    d->vUstawTag(kontr);
    d->vZakonczWybor();
    EXPECT_EQ(q->fieldByName(QStringLiteral("SLOWNIK_ID")).asInteger(), kontr);
    EXPECT_EQ(d->edtKodJV->text(), QStringLiteral("00042"));

    // Emptied and left: unbound, the name emptied.
    e.wpisz(d->edtKodJV, QString());
    d->edtNazwa->setFocus();
    EXPECT_TRUE(q->fieldByName(QStringLiteral("SLOWNIK_ID")).isNull());
    EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA")).asString(), QString());
    // With the code gone, only the synthetic part of the symbol is left.
    EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), QStringLiteral("201"));

    // Bound again and stored.
    e.wpisz(d->edtKodJV, QStringLiteral("00042"));
    d->edtNazwa->setFocus();
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT NAZWA, SLOWNIK_NALEZY, SLOWNIK_ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00042'")),
              QStringList{QStringLiteral("Hurtownia Łódź 2 ") + QString::number(kontr)});
}

TEST(KontoEdycja, APickerHandingBackNoEntryUnbindsAndAnUnboundAccountIsRefused)
{
    EdycjaKonta e;
    const int kontr = e.kontrahent(QStringLiteral("00042"), QStringLiteral("Hurtownia"));
    // Binds the account directly in the table; the refresh below brings the binding into the
    // chart's dataset before the editor opens on it.
    e.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ?, NAZWA = 'Hurtownia' WHERE ID = ?"), {kontr, e.k201_05});
    e.plan->actOdswiezExecute();
    TfrmPKDane *d = e.na(QStringLiteral("201-05"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->edtKodJV->text(), QStringLiteral("00042"));
    EXPECT_EQ(d->edtKartNazwa->text(), QStringLiteral("Hurtownia"));
    d->actWybierz->trigger();
    ASSERT_EQ(e.wybieraki.size(), 1);
    // Opened from the button, the picker starts on the code already bound.
    EXPECT_EQ(e.wybieraki[0].wartosc, QStringLiteral("00042"));
    // An ID of 0 means that no entry was chosen. For the counterparty this unbinds the account,
    // whereas a classification picker closed the same way leaves its column alone.
    d->vUstawTag(0);
    d->vZakonczWybor();
    EXPECT_TRUE(e.plan->queData->fieldByName(QStringLiteral("SLOWNIK_ID")).isNull());
    EXPECT_EQ(d->edtKodJV->text(), QString());
    // A name is typed so that the check for an empty name cannot add a line of its own to the
    // message.
    e.wpisz(d->edtNazwa, QStringLiteral("Bez kontrahenta"));
    e.boxes.clear();
    d->actZapisz->trigger();
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                  "1.Brak podpiętej kartoteki kontrahenta dla konta rozrachunkowego!\n"));
}

TEST(KontoEdycja, TheClassificationIsChosenInItsOrder)
{
    EdycjaKonta e;
    e.sql(QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_PARAGRAF = 1 WHERE ID = 0"));
    // The editor goes by the setting held in dmFinanse, not by the table, so the changed parameter
    // has to be loaded before the editor opens.
    dmFinanse->vPobierzParametryJV();
    ASSERT_TRUE(dmFinanse->bPokazParagraf);
    const int par = e.wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_PARAGRAFY")).toInt();
    ASSERT_GT(par, 0) << "the installation brings paragraphs";
    const QString kod = e.wartosc(QStringLiteral("SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = ?"), {par}).toString();
    // A cost position belongs to a paragraph, here the one read above. Its fixed ID is checked
    // again below.
    e.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (900001, ?, 'K1', 'Koszt', 'TEST', CURRENT_TIMESTAMP)"), {par});

    TfrmPKDane *d = e.na(QStringLiteral("401-12"), &TfrmPlanKont::actDodajAnalExecute);
    ASSERT_TRUE(d);
    ASSERT_FALSE(d->gbxParagraf->isHidden());
    e.boxes.clear();
    // No paragraph is chosen yet, so there is nothing to offer cost positions for.
    d->actParagrafKoszt->trigger();
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Najpierw należy wybrać paragraf."));
    EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Komunikat"));
    EXPECT_TRUE(e.wybieraki.isEmpty()) << "no picker opens";

    fb::Query *q = e.plan->queData;
    e.wpisz(d->edtParagraf, kod);
    d->edtNazwa->setFocus();
    EXPECT_EQ(q->fieldByName(QStringLiteral("PARAGRAF_ID")).asInteger(), par);
    e.wpisz(d->edtParagrafKoszt, QStringLiteral("K1"));
    d->edtNazwa->setFocus();
    EXPECT_EQ(q->fieldByName(QStringLiteral("PARAGRAF_KOSZT_ID")).asInteger(), 900001);
    EXPECT_EQ(d->edtParagrafKoszt->text(), QStringLiteral("K1"));
    // A paragraph chosen again empties the cost position.
    d->actParagraf->trigger();
    // The first picker call in this test: the codes typed above were found without one.
    ASSERT_EQ(e.wybieraki.size(), 1);
    EXPECT_EQ(e.wybieraki[0].rodzaj, 12);
    // The same paragraph is chosen again, and the cost position is emptied all the same. It is the
    // choosing that clears it, not a different ID.
    d->vUstawTag(par);
    d->vZakonczWybor();
    EXPECT_EQ(q->fieldByName(QStringLiteral("PARAGRAF_ID")).asInteger(), par);
    EXPECT_TRUE(q->fieldByName(QStringLiteral("PARAGRAF_KOSZT_ID")).isNull());
    EXPECT_EQ(d->edtParagrafKoszt->text(), QString());
    // A classification picker closed without a choice leaves the column.
    d->actParagraf->trigger();
    d->vUstawTag(0);
    d->vZakonczWybor();
    EXPECT_EQ(q->fieldByName(QStringLiteral("PARAGRAF_ID")).asInteger(), par);
}

TEST(KontoEdycja, OnASyntheticAccountNoClassificationCanBeDefined)
{
    EdycjaKonta e;
    TfrmPKDane *d = e.na(QStringLiteral("401"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    e.boxes.clear();
    // Each of the four actions must refuse with one message of its own, in this order, and open no
    // picker.
    for (QAction *a : {d->actDzial, d->actParagraf, d->actParagrafKoszt, d->actParagrafAnal})
        a->trigger();
    EXPECT_EQ(e.boxes.texts(), (QStringList{"Nie można definiować działów, brak konfiguracji lub konto syntetyczne",
                                            "Nie można definiować paragrafów, brak konfiguracji lub konto syntetyczne",
                                            "Nie można definiować paragrafów, brak konfiguracji lub konto syntetyczne",
                                            "Nie można definiować paragrafów, brak konfiguracji lub konto syntetyczne"}));
    EXPECT_TRUE(e.wybieraki.isEmpty());
}

} // namespace

// From the keyboard: Tab reaches every option group of the editor (a new synthetic account
// shows them all), and once the account is saved the keyboard is back in the chart's grid,
// where Ctrl+Ins adds the next synthetic account.
// Enter on a code no counterparty has opens one counterparty picker on it, not a second one as
// the picker takes the cursor from the code; the chosen counterparty binds and the cursor is
// back in the code.
TEST(KontoEdycja, EnterOnAnUnknownCodeOpensOnePickerAndTheCursorComesBack)
{
    EdycjaKonta e;
    // The hook below reaches this module through dmKontr. Declared after the fixture, it is
    // destroyed before it, which is why the test closes the counterparty windows itself at the
    // end.
    auto kontrahenci = std::make_unique<TdmKontr>(nullptr);
    e.kontrahent(QStringLiteral("00042"), QStringLiteral("Hurtownia"));
    const int k43 = e.kontrahent(QStringLiteral("00043"), QStringLiteral("Hurtownia Dwa"));
    // Replaces the recording hook, so real picker windows open and e.wybieraki stays empty. The
    // fixture's destructor clears this hook as well.
    TfrmPKDane::wybierak() = [](QWidget *okno, int rodzaj, int, const QString &w) {
        if (rodzaj == 2)
            dmKontr->KontrahentModalneTekst(okno, QStringLiteral("KOD_JV"), w);
    };
    // Counts the open counterparty windows; each comparison adds 1 or 0.
    const auto wybieraki = [&e] {
        int n = 0;
        for (ui::MdiChild *o : e.glowne->mdiChildren())
            n += o->formClassName() == QStringLiteral("TfrmKontrahent");
        return n;
    };
    TfrmPKDane *d = e.na(QStringLiteral("201-05"), &TfrmPlanKont::actZmienExecute);
    ASSERT_TRUE(d);
    klawiatura::kliknijW(d->edtKodJV);
    // No counterparty has the code 0004 itself, but 00042 and 00043 both begin with it.
    klawiatura::pisz(QStringLiteral("0004"));
    klawiatura::klawisz(Qt::Key_Return);
    EXPECT_EQ(wybieraki(), 1) << "one picker";
    // The editor is disabled while its picker is up, so it cannot be changed or saved in the
    // middle of a choice.
    EXPECT_FALSE(d->isEnabled());
    auto *lista = qobject_cast<ui::MdiChild *>(e.glowne->findMdiChild(QStringLiteral("TfrmKontrahent")));
    ASSERT_TRUE(lista);
    // The offscreen platform leaves no window active once the picker is up: a click into it.
    klawiatura::kliknijW(lista->findChild<ui::DBGrid *>(QStringLiteral("grdGrid")));
    // Moves on to the second counterparty. Binding 00043 then shows that the row under the cursor
    // was taken, not simply the first one.
    klawiatura::klawisz(Qt::Key_Down);
    klawiatura::klawisz(Qt::Key_Return);
    // The picker is deleted later, not at once, so it would still be counted below without this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wybieraki(), 0);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(e.plan->queData->fieldByName(QStringLiteral("SLOWNIK_ID")).asInteger(), k43);
    EXPECT_EQ(d->edtKodJV->text(), QStringLiteral("00043"));
    EXPECT_EQ(klawiatura::fokus(), d->edtKodJV) << "the cursor is back in the code";
    for (ui::MdiChild *o : e.glowne->mdiChildren())
        if (o->formClassName() == QStringLiteral("TfrmKontrahent"))
            o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(KontoEdycja, TheKeyboardReachesEveryOptionAndComesBackToTheChartsGrid)
{
    EdycjaKonta e;
    // Gives the grid the focus before the editor opens, so there is a place for the keyboard to
    // come back to.
    e.plan->grdGrid->setFocus();
    TfrmPKDane *d = e.na(QStringLiteral("401"), &TfrmPlanKont::actDodajSyntExecute);
    ASSERT_TRUE(d);
    // Lists the controls Tab does not get to. A new synthetic account is used because it shows
    // every option group.
    EXPECT_EQ(testenv::unreachableByTab(d), QStringList{});
    e.wpisz(d->edtNumer, QStringLiteral("402"));
    e.wpisz(d->edtNazwa, QStringLiteral("Zużycie materiałów"));
    // Sent to whichever widget has the focus, here the name field, so the shortcut has to work
    // from inside a text field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(frmPKDane, nullptr) << e.boxes.texts().join(" | ").toStdString();
    // A further round for events queued while the editor was closing, before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), e.plan->grdGrid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The new editor is left open; the fixture's destructor closes it.
    EXPECT_TRUE(frmPKDane) << "Ctrl+Ins in the grid adds a synthetic account";
}
