// The small dictionaries a posting draws on: the ledger tasks, the posting texts and the budget
// classification signatures; their lists, editors and pickers with the hand-back in the
// caller's Tag.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "ledger/core/tfrmdekrettresc.h"
#include "ledger/core/tfrmdekrettrescdane.h"
#include "ledger/core/tfrmdzialparpodp.h"
#include "ledger/core/tfrmzadanie.h"
#include "ledger/core/tfrmzadaniedane.h"

#include "testing/pictures.h"
#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// Drives the dictionary windows inside a real main window and compares what they show, store and
// hand back with the database and with the recorded message boxes. The base fixture here supplies
// the main window and a caller widget; the derived ones add rows for tasks, posting texts or
// classified accounts and commit them before a window opens. A test opens a window through
// dmFinanse, finds it by class name, then types or triggers its actions. Answers to message boxes
// have to be queued before the action that asks. Closed windows go away through deferred deletion,
// so the tests deliver those events before they check that a window is gone.
struct Slowniki : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    QWidget *wolajacy = nullptr;

    Slowniki()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Qt gives keyboard focus to widgets of the active window, so the hasFocus() and
        // focusWidget() checks depend on this.
        QApplication::setActiveWindow(glowne);
        wolajacy = new QWidget;
        // -5 is neither a row's id nor the 0 that stands for no choice, so a Tag still at -5 shows
        // that the picker handed nothing back.
        wolajacy->setProperty("Tag", -5);
    }
    // Runs before the destructor of Ksiegi, so the windows close while the base fixture is still
    // whole. The children go before the main window that holds them.
    ~Slowniki()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Deferred deletes wait for a return to the event loop, which does not happen inside a
        // test body, so they are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        delete wolajacy;
    }
    template <class T>
    T *okno(const QString &klasa) const
    {
        // The class name picks the window and qobject_cast checks its type, so T and klasa have to
        // name the same class. A child of another type gives null, as does having none, which the
        // tests use to see that a window has closed.
        return qobject_cast<T *>(glowne->findMdiChild(klasa));
    }
    // Three outcomes are told apart: -5 when the caller was left alone, 0 when there was nothing
    // to hand back, otherwise the id of the chosen row.
    int tag() const { return wolajacy->property("Tag").toInt(); }
    void zamknij(ui::MdiChild *o)
    {
        o->close();
        // The window may be deleted by the time this returns, so the pointer passed in must not be
        // used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The user JAN with the given flags on one window class, logged in in place of the administrator.
    void uzytkownik(const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
    {
        // The login outlasts the call. The tests that use it end with UstalUzytkownikID(0), so
        // that JAN's rights do not carry over to what follows.
        uzytkownikZPrawami(klasa, podglad, edycja, dopis, usuwanie);
    }
    // Gives the index among the data columns, the number that titleClicked is emitted with, so
    // tests can name a field and need not know the column order. The comparison is case-sensitive,
    // and -1 means that no column shows the field.
    static int kolumna(ui::DBGrid *g, const QString &pole)
    {
        for (int i = 0; i < g->dataColumnCount(); ++i)
            if (g->dataColumnAt(i).fieldName == pole)
                return i;
        return -1;
    }
    // Reads one field from first row to last in the order the query holds them, which is how the
    // tests see sorting and narrowing. It moves the query's own cursor, so the position is noted
    // first and put back at the end.
    static QStringList kolumnaWartosci(fb::Query *q, const QString &pole)
    {
        QStringList s;
        const int nr = q->recNo();
        for (q->first(); !q->eof(); q->next())
            s << q->fieldByName(pole).asString();
        // An empty query has no row to return to. Without this step the cursor would stay at the
        // end, and checks such as "sorting keeps the task" would look at the wrong row.
        if (nr > 0)
            q->setRecNo(nr);
        return s;
    }
    static QString biezace(fb::Query *q, const QString &pole) { return q->fieldByName(pole).asString(); }
};

// Typing as a user does, Polish letters included (QTest's key clicks take only ASCII).
void pisz(QWidget *pole, const QString &tekst)
{
    // The events go straight to the field, but the focus is moved as well, as a user's click would
    // do. With an empty text this is the sole effect, so the empty cases still visit the field.
    pole->setFocus();
    for (const QChar z : tekst) {
        // A line edit inserts the text an event carries, so the key code can stay unknown and
        // letters such as ą get through. The letter goes in at the cursor, which is why tests call
        // selectAll() first when they mean to replace a value.
        QKeyEvent nacisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(z));
        QApplication::sendEvent(pole, &nacisk);
        QKeyEvent puszczenie(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(z));
        QApplication::sendEvent(pole, &puszczenie);
    }
}

// Opens the validation message of both editors; the errors follow, one to a line. In the cases
// tested here their numbers start at 2, whichever field comes first.
const QString kNaglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");

// --- ledger tasks -----------------------------------------------------------------------------

struct Zadania : Slowniki {
    // Ids of the rows with codes A1, B2 and C3; they stay 0 until trzyZadania() has run.
    int a1 = 0, b2 = 0, c3 = 0;

    // Codes and names sort differently on purpose of the sorting test: by code A1, B2, C3, by name
    // Budowa (C3), Oświetlenie (A1), Remont (B2). A list sorted by the wrong column therefore
    // shows.
    void trzyZadania()
    {
        auto dodaj = [this](const char *kod, const char *nazwa) {
            // The id is drawn before the insert, so the row can be found again without a query on
            // its code.
            const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_ZADANIE_ID, 1) FROM RDB$DATABASE")).toInt();
            sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
                {id, QString::fromUtf8(kod), QString::fromUtf8(nazwa)});
            return id;
        };
        a1 = dodaj("A1", "Oświetlenie ulic");
        b2 = dodaj("B2", "Remont szkoły");
        c3 = dodaj("C3", "Budowa drogi");
        // Commits the rows before a window opens, so that a later rollback cannot take them away;
        // the retaining form leaves the transaction open for further work.
        dmMain->tsnGlowna->commitRetaining();
    }
    TfrmZadanie *lista() const { return okno<TfrmZadanie>(QStringLiteral("TfrmZadanie")); }
};

// Adds a task through the editor, reads the row back by SQL, then changes it with the same editor.
// The stored values are compared as one text, with the columns joined by blanks.
TEST(Zadania, TheEditorStoresTheCodeInCapitalsWithTheAuthorAndTodaysDate)
{
    Zadania z;
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Zadania finansowo-księgowe"));
    EXPECT_FALSE(o->btnWybierz->isVisible()) << "choosing only in a picker";

    o->actDodaj->trigger();
    TfrmZadanieDane *e = o->dane();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Nowe zadanie finansowo-księgowe."));
    EXPECT_FALSE(e->btnNowy->isVisible()) << "no save-and-new in this editor";
    EXPECT_TRUE(e->edtKod->hasFocus());
    // Small letters with a Polish one among them: the stored code has to be ZD-1Ą, so turning only
    // ASCII letters into capitals would fail.
    pisz(e->edtKod, QStringLiteral("zd-1ą"));
    pisz(e->edtNazwa, QStringLiteral("Utrzymanie zieleni"));
    e->actZapisz->trigger();
    EXPECT_EQ(z.boxes.count(), 0) << z.boxes.texts().join(" | ").toStdString();
    EXPECT_FALSE(e->isVisible());

    // The day of adding without a time of day.
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT KOD, NAZWA, DODAL, IIF(DATA_DODANIA = CAST(CURRENT_DATE AS TIMESTAMP), 1, 0), "
                                       "COALESCE(ZMIENIL, '-') FROM JV_ZADANIE")),
              QStringList{QStringLiteral("ZD-1Ą Utrzymanie zieleni ") + dmMain->PobierzUzytkownik() + QStringLiteral(" 1 -")});
    EXPECT_EQ(z.biezace(e->queDane, QStringLiteral("KOD")), QStringLiteral("ZD-1Ą")) << "the list shows the new row";

    // A change stamps the changer and keeps the author.
    o->actZmien->trigger();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja zadania finansowo-księgowego : ZD-1Ą."));
    // Selecting the old name makes the first typed letter replace it; otherwise the new text would
    // be added to the old.
    e->edtNazwa->selectAll();
    pisz(e->edtNazwa, QStringLiteral("Zieleń miejska"));
    e->actZapisz->trigger();
    // The row reads "Zieleń miejska 1 1": the changer equals the author, since one user did both,
    // and the date of change is today's with no time of day.
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT NAZWA, IIF(DODAL = ZMIENIL, 1, 0), "
                                       "IIF(DATA_ZMIANY = CAST(CURRENT_DATE AS TIMESTAMP), 1, 0) FROM JV_ZADANIE")),
              QStringList{QStringLiteral("Zieleń miejska 1 1")});
}

// Opens the editor on task B2, changes that row by SQL behind the editor's back and then saves.
// The save must be refused with a message, and both the field and the database must hold the other
// user's name for the task.
TEST(Zadania, ATaskAnotherUserRenamedMeanwhileIsNotOverwritten)
{
    Zadania z;
    z.trzyZadania();
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    TfrmZadanieDane *e = o->dane();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), z.b2));
    o->actZmien->trigger();
    ASSERT_TRUE(e->isVisible());
    // The order matters: this runs after the editor has loaded the row. Run earlier, the editor
    // would start from the new name and the save would meet no conflict.
    z.sql(QStringLiteral("UPDATE JV_ZADANIE SET NAZWA = 'Remont przedszkola' WHERE ID = ?"), {z.b2});
    e->edtNazwa->selectAll();
    pisz(e->edtNazwa, QStringLiteral("Remont szkoły i boiska"));
    e->actZapisz->trigger();
    ASSERT_EQ(z.boxes.count(), 1);
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały "
                                                  "zapisane; pokazano zapisane dane."));
    EXPECT_TRUE(e->isVisible()) << "the editor stays";
    // The text typed in the editor is given up in favour of the stored one, so a user has to enter
    // the change again on top of what is now saved.
    EXPECT_EQ(e->edtNazwa->text(), QStringLiteral("Remont przedszkola"));
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ZADANIE WHERE ID = ?"), {z.b2}).toString(),
              QStringLiteral("Remont przedszkola"));
    // Queued before the cancel, so that a question raised on leaving the editor finds its answer.
    z.boxes.answer(testenv::Button::No);
    e->actAnuluj->trigger();
}

// Runs the refused and accepted codes through one open list, counting the rows before and after
// each case. A refusal leaves the count and the open editor as they were; an accepted code adds
// one row. At the end A1 is saved under its own code.
TEST(Zadania, AnEmptyOrRepeatedCodeIsRefusedAndTheOwnCodeIsAccepted)
{
    Zadania z;
    z.trzyZadania();
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    TfrmZadanieDane *e = o->dane();
    struct Przypadek {
        const char *kod;
        const char *blad; // "" when the row is stored
    };
    // Only the code is typed in these cases, so the accepted row is stored with its name left
    // blank: the name is not among the required fields.
    const Przypadek przypadki[] = {
        {"", "2.Pole KOD nie może być puste!\n"},
        {"   ", "2.Pole KOD nie może być puste!\n"},
        {"a1", "2.Pole KOD musi być unikalne!\n"},  // compared in capitals
        {"B2", "2.Pole KOD musi być unikalne!\n"},
        {"A1'", ""},                                 // an apostrophe goes as a value
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.kod);
        z.boxes.clear();
        // Counted anew in each round. The refused cases keep it at the 3 rows of trzyZadania();
        // the last one takes it from 3 to 4.
        const int przed = z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")).toInt();
        o->actDodaj->trigger();
        ASSERT_TRUE(e->isVisible());
        pisz(e->edtKod, QString::fromUtf8(c.kod));
        e->actZapisz->trigger();
        if (*c.blad) {
            // ASSERT rather than EXPECT, because the lines below read the last box and there has
            // to be one.
            ASSERT_EQ(z.boxes.count(), 1);
            EXPECT_EQ(z.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
            EXPECT_EQ(z.boxes.last().text, kNaglowek + QString::fromUtf8(c.blad));
            EXPECT_EQ(z.boxes.last().icon, testenv::Icon::Warning);
            EXPECT_TRUE(e->isVisible()) << "the editor stays open";
            EXPECT_TRUE(e->edtKod->hasFocus());
            EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")).toInt(), przed);
            // The refused editor is still open and has to be closed before the next round can add
            // a row from a clean start.
            z.boxes.answer(testenv::Button::No);
            e->actAnuluj->trigger();
            EXPECT_FALSE(e->isVisible());
        } else {
            EXPECT_EQ(z.boxes.count(), 0) << z.boxes.texts().join(" | ").toStdString();
            EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")).toInt(), przed + 1);
        }
    }

    // The task A1 saved unchanged: its own row is left out of the count.
    z.boxes.clear();
    // After the last case the list stands on the row just added, A1', so the cursor has to go back
    // to A1 before the edit.
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), z.a1, {}));
    o->actZmien->trigger();
    e->actZapisz->trigger();
    EXPECT_EQ(z.boxes.count(), 0) << z.boxes.texts().join(" | ").toStdString();
    EXPECT_FALSE(e->isVisible());
}

// Opens the picker once per case, notes the code of the row it stands on, closes it by Esc, F10 or
// Enter and compares the caller's Tag with that row's id. Esc hands back the current row just as
// choosing does, so in this picker it does not mean "no choice".
TEST(Zadania, PickersHandBackTheCurrentTaskHoweverTheyClose)
{
    Zadania z;
    z.trzyZadania();
    struct Przypadek {
        const char *pole;      // "" for the plain picker
        const char *wartosc;
        const char *biezacy;   // KOD of the row the picker stands on
        // The way of closing is part of the case, so that the three ways share the same checks.
        std::function<void(TfrmZadanie *)> zamknij;
    };
    auto esc = [](TfrmZadanie *o) { o->actAnuluj->trigger(); };
    auto f10 = [](TfrmZadanie *o) { o->actWybierz->trigger(); };
    auto enter = [](TfrmZadanie *o) { QTest::keyClick(o->grdGrid, Qt::Key_Return); };
    const Przypadek przypadki[] = {
        {"", "", "A1", esc},
        {"KOD", "b2", "B2", esc},            // without regard to case
        {"KOD", "C3", "C3", f10},
        {"KOD", "Z9", "A1", enter},          // no task with that code: the first row
        {"KOD", "B", "A1", esc},             // an exact match only
        {"NAZWA", "budowa drogi", "C3", enter},
        {"KOD", "", "A1", f10},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(std::string(c.pole) + "=" + c.wartosc);
        // Set back in each round; the id left by the round before could otherwise pass for this
        // round's answer.
        z.wolajacy->setProperty("Tag", -5);
        if (*c.pole)
            dmFinanse->vZadanieModalneTekst(z.wolajacy, QString::fromUtf8(c.pole), QString::fromUtf8(c.wartosc));
        else
            dmFinanse->vZadanieModalne(z.wolajacy);
        TfrmZadanie *o = z.lista();
        ASSERT_TRUE(o);
        EXPECT_FALSE(z.wolajacy->isEnabled()) << "the caller waits for the picker";
        EXPECT_TRUE(o->btnWybierz->isVisible());
        // Read while the picker is open, because its query goes away with the window. For "b2"
        // this gives B2, and after closing the Tag has to equal the id of B2.
        const QString kod = z.biezace(o->dane()->queDane, QStringLiteral("KOD"));
        EXPECT_EQ(kod, QString::fromUtf8(c.biezacy));
        c.zamknij(o);
        // The window has to be really gone before lista() is asked again, or the next round could
        // find the old picker in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(z.lista());
        EXPECT_TRUE(z.wolajacy->isEnabled());
        EXPECT_EQ(z.tag(), z.wartosc(QStringLiteral("SELECT ID FROM JV_ZADANIE WHERE KOD = ?"), {kod}).toInt());
    }
    EXPECT_EQ(z.boxes.count(), 0) << z.boxes.texts().join(" | ").toStdString();
}

// With no task in the table there is no current row. The Tag must go from -5 to 0, so the caller
// can tell an empty answer from a picker that has not answered, and the caller has to be enabled
// again.
TEST(Zadania, AnEmptyPickerHandsBackZero)
{
    Zadania z;
    dmFinanse->vZadanieModalneTekst(z.wolajacy, QStringLiteral("KOD"), QStringLiteral("A1"));
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    o->actAnuluj->trigger();
    EXPECT_EQ(z.tag(), 0);
    EXPECT_TRUE(z.wolajacy->isEnabled());
}

// The list opens in ascending order of code, so the first click on that title turns it round,
// while a click on another title starts ascending. After both clicks the cursor must still be on
// B2, though its place in the list changes.
TEST(Zadania, TheFirstClickOnTheCodeSortsDescendingAndKeepsTheTask)
{
    Zadania z;
    z.trzyZadania();
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    fb::Query *q = o->dane()->queDane;
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), z.b2, {}));
    emit o->grdGrid->titleClicked(z.kolumna(o->grdGrid, QStringLiteral("KOD")));
    // Reading the column moves the cursor and puts it back by row number, so the check of the
    // current row below still sees what the sorting left.
    EXPECT_EQ(z.kolumnaWartosci(q, QStringLiteral("KOD")), (QStringList{"C3", "B2", "A1"}));
    EXPECT_EQ(z.biezace(q, QStringLiteral("KOD")), QStringLiteral("B2"));
    emit o->grdGrid->titleClicked(z.kolumna(o->grdGrid, QStringLiteral("NAZWA")));
    EXPECT_EQ(z.kolumnaWartosci(q, QStringLiteral("KOD")), (QStringList{"C3", "A1", "B2"})) << "Polish order: Budowa, Oświetlenie, Remont";
    EXPECT_EQ(z.biezace(q, QStringLiteral("KOD")), QStringLiteral("B2"));
}

// Ties B2 to a posting and tries to delete it, then deletes C3, which is tied to nothing. Both the
// table and the list are checked, since a refused delete must not make the row vanish from the
// screen either.
TEST(Zadania, ATaskThatAPostingCarriesIsNotDeleted)
{
    Zadania z;
    z.trzyZadania();
    const int dok = z.dokument();
    const int dek = z.dekret(dok, 1, QStringLiteral("401-12"), QStringLiteral("501-12"), QStringLiteral("10.00"));
    // The reference from the posting is the only difference between B2 and the other two tasks, so
    // it alone accounts for the refusal.
    z.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = ? WHERE ID = ?"), {z.b2, dek});
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    fb::Query *q = o->dane()->queDane;

    ASSERT_TRUE(q->locate(QStringLiteral("ID"), z.b2, {}));
    z.boxes.clear();
    // The answer agrees to the deletion, so what stops it is the posting and not the user.
    z.boxes.answer(testenv::Button::Yes);
    o->actUsun->trigger();
    // Two boxes are due: the question first, then the refusal. A single one would mean that the
    // delete went through or was not tried.
    ASSERT_EQ(z.boxes.count(), 2);
    EXPECT_EQ(z.boxes.texts().first(), QStringLiteral("Usunąć?"));
    EXPECT_EQ(z.boxes.last().caption, QStringLiteral("Usuwanie"));
    EXPECT_TRUE(z.boxes.last().text.startsWith(QStringLiteral("Nie można usunąć rekordu."))) << z.boxes.last().text.toStdString();
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE WHERE ID = ?"), {z.b2}).toInt(), 1);
    EXPECT_EQ(z.kolumnaWartosci(q, QStringLiteral("KOD")), (QStringList{"A1", "B2", "C3"}));

    // A task no posting carries goes; "No" keeps it.
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), z.c3, {}));
    // The same row is tried with both answers: after No there are still 3 tasks, after Yes A1 and
    // B2 remain.
    z.boxes.answer(testenv::Button::No);
    o->actUsun->trigger();
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")).toInt(), 3);
    z.boxes.answer(testenv::Button::Yes);
    o->actUsun->trigger();
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT KOD FROM JV_ZADANIE ORDER BY KOD")), (QStringList{"A1", "B2"}));
    EXPECT_EQ(z.kolumnaWartosci(q, QStringLiteral("KOD")), (QStringList{"A1", "B2"}));
}

// --- posting texts ----------------------------------------------------------------------------

struct Tresci : Slowniki {
    // Ids of the texts whose NUMER is 10, 12 and 20; they are 0 until trzyTresci() has run.
    int t10 = 0, t12 = 0, t20 = 0;

    // Inserts one text by SQL with DOMYSLNE set to 1, unlike a text added through the editor with
    // the box left alone, which is stored with 0. The returned value is the row's ID, not its
    // NUMER.
    int tresc(int numer, const QString &tekst, const QString &wn, const QString &ma)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DEKRETY_TRESC_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC, KONTO_WN, KONTO_MA) "
                           "VALUES (?, ?, 1, ?, ?, ?)"),
            {id, numer, tekst, wn, ma});
        return id;
    }
    // The numbers leave gaps, so a test can add 13, 15 or 30 as new ones and use 12 as a repeated
    // one.
    void trzyTresci()
    {
        t10 = tresc(10, QStringLiteral("Zapłata za fakturę"), QStringLiteral("201-00001"), QStringLiteral("130"));
        t12 = tresc(12, QStringLiteral("Przelew wynagrodzeń"), QStringLiteral("231"), QStringLiteral("130"));
        t20 = tresc(20, QStringLiteral("Opłata bankowa"), QStringLiteral("401-12"), QStringLiteral("130"));
        dmMain->tsnGlowna->commitRetaining();
    }
    TfrmDekretTresc *lista() const { return okno<TfrmDekretTresc>(QStringLiteral("TfrmDekretTresc")); }
};

// Takes one text through its whole life in the list: added as number 15, changed, and then another
// one, number 12, deleted. The account symbols are stored as typed.
TEST(DekretyTresc, TextsAreAddedChangedAndDeletedWithTheirAccountSymbols)
{
    Tresci t;
    t.trzyTresci();
    dmFinanse->vDekretyTrescMDI(nullptr);
    TfrmDekretTresc *o = t.lista();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Treści dekretacji."));
    EXPECT_EQ(o->sPolaCheckbox, QStringLiteral("DOMYSLNE,"));
    // The column is looked up by its field, so the title check holds wherever the column stands in
    // the grid.
    const ui::GridColumn wn = o->grdGrid->dataColumnAt(t.kolumna(o->grdGrid, QStringLiteral("KONTO_WN")));
    EXPECT_EQ(wn.title, QStringLiteral("Konto WN"));

    o->actDodaj->trigger();
    TfrmDekretTrescDane *e = o->dane();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Nowa treść dekretacji."));
    pisz(e->edtNumer, QStringLiteral("15"));
    pisz(e->edtKontoWN, QStringLiteral("402-01"));
    pisz(e->edtKontoMA, QStringLiteral("201-00002"));
    pisz(e->edtTresc, QStringLiteral("Zakup paliwa"));
    e->actZapisz->trigger();
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(" | ").toStdString();
    EXPECT_FALSE(e->isVisible());
    // The 0 after 15 is DOMYSLNE, which was not touched in the editor: it has to be stored as 0
    // and not left null.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT NUMER, DOMYSLNE, TRESC, KONTO_WN, KONTO_MA FROM JV_DEKRETY_TRESC "
                                       "WHERE NUMER = 15")),
              QStringList{QStringLiteral("15 0 Zakup paliwa 402-01 201-00002")});
    EXPECT_EQ(t.biezace(e->queDane, QStringLiteral("DOMYSLNE")), QStringLiteral("0")) << "shown unticked";

    // Changing keeps its own number; the caption names it.
    o->actZmien->trigger();
    // No row was picked in between: after the save the list stands on the new text, so the change
    // opens number 15.
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja treści dekretacji nr 15."));
    e->edtKontoWN->selectAll();
    pisz(e->edtKontoWN, QStringLiteral("403"));
    e->actZapisz->trigger();
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT KONTO_WN FROM JV_DEKRETY_TRESC WHERE NUMER = 15")).toString(),
              QStringLiteral("403"));

    // Moves off number 15 to number 12, so that the delete hits one of the prepared rows. Of 10,
    // 12, 15 and 20 the numbers 10, 15 and 20 have to remain.
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), t.t12, {}));
    t.boxes.answer(testenv::Button::Yes);
    o->actUsun->trigger();
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Usunąć?"));
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT NUMER FROM JV_DEKRETY_TRESC ORDER BY NUMER")),
              (QStringList{"10", "15", "20"}));
}

// From the keyboard: Insert in the list shows the editor with the cursor in the number, Ctrl+S
// stores the text and the cursor is back in the list's grid; F2 and Esc bring it back there too.
TEST(DekretyTresc, TheEditorGivesTheCursorBackToTheListsGrid)
{
    Tresci t;
    t.trzyTresci();
    dmFinanse->vDekretyTrescMDI(qApp);
    TfrmDekretTresc *l = t.lista();
    ASSERT_TRUE(l);
    // The keys that follow go to whatever holds the focus, so the test first puts it in the grid
    // as a user would.
    klawiatura::kliknijW(l->grdGrid);
    klawiatura::klawisz(Qt::Key_Insert);
    TfrmDekretTrescDane *e = l->dane();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(klawiatura::fokus(), e->edtNumer) << "the editor opens in its first field";
    klawiatura::pisz(QStringLiteral("30"));
    // Walks to the text field with Tab and fails if it is not reached, which ties the test to the
    // fields' tab order rather than to a direct setFocus().
    ASSERT_TRUE(klawiatura::tabDo(e->edtTresc));
    klawiatura::pisz(QStringLiteral("Odsetki"));
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(e->isVisible()) << t.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT TRESC FROM JV_DEKRETY_TRESC WHERE NUMER = 30")).toString(), QStringLiteral("Odsetki"));
    EXPECT_EQ(klawiatura::fokus(), l->grdGrid) << "the cursor is back in the list";

    // Opens the editor on the current row and leaves it unchanged; no answer is queued, as Esc on
    // an untouched row should close it at once.
    klawiatura::klawisz(Qt::Key_F2);
    EXPECT_TRUE(e->isVisible());
    klawiatura::klawisz(Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(klawiatura::fokus(), l->grdGrid);
}

// Tries the editor with missing and repeated values and compares the whole message, so the order
// and numbering of the errors count too. In each case the editor must stay open with the focus in
// the first wrong field, and at the end no row may have been added.
TEST(DekretyTresc, TheEditorNumbersEachMissingOrRepeatedField)
{
    Tresci t;
    t.trzyTresci();
    dmFinanse->vDekretyTrescMDI(nullptr);
    TfrmDekretTresc *o = t.lista();
    ASSERT_TRUE(o);
    TfrmDekretTrescDane *e = o->dane();
    struct Przypadek {
        const char *numer;
        const char *tresc;
        const char *bledy;
        const char *fokus;
    };
    // Numbers go to the errors found and not to the fields: the text's error is 3 when the number
    // is wrong as well, but 2 when it stands alone, as with 13 and a blank text.
    const Przypadek przypadki[] = {
        {"", "", "2.Pole numer nie może być puste!\n3.Pole treść nie może być puste!\n", "edtNumer"},
        {"12", "", "2.Pole NUMER musi być unikalne!\n3.Pole treść nie może być puste!\n", "edtNumer"},
        {"12", "Inna", "2.Pole NUMER musi być unikalne!\n", "edtNumer"},
        {"13", " ", "2.Pole treść nie może być puste!\n", "edtTresc"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(std::string(c.numer) + "/" + c.tresc);
        t.boxes.clear();
        o->actDodaj->trigger();
        ASSERT_TRUE(e->isVisible());
        pisz(e->edtNumer, QString::fromUtf8(c.numer));
        pisz(e->edtTresc, QString::fromUtf8(c.tresc));
        e->actZapisz->trigger();
        ASSERT_EQ(t.boxes.count(), 1);
        EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(t.boxes.last().text, kNaglowek + QString::fromUtf8(c.bledy));
        EXPECT_TRUE(e->isVisible());
        // The widget is compared by object name, and the test for null keeps a lost focus from
        // crashing the run: it becomes an empty name and a plain failure.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromUtf8(c.fokus));
        t.boxes.answer(testenv::Button::No);
        e->actAnuluj->trigger();
    }
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY_TRESC")).toInt(), 3);
}

// Opens the picker with a field and a value and checks which row it stands on, then closes it and
// compares the Tag with that row's id. Where nothing matches it stands on the first text, number
// 10, and hands that one back.
TEST(DekretyTresc, PickersStandOnTheGivenTextOrNumberAndHandItsIdBack)
{
    Tresci t;
    t.trzyTresci();
    struct Przypadek {
        const char *pole;
        const char *wartosc;
        int numer;      // NUMER of the row the picker stands on
        bool f10;
    };
    const Przypadek przypadki[] = {
        {"TRESC", "ZAPŁATA ZA FAKTURĘ", 10, false},  // other letter case
        {"TRESC", "opłata bankowa", 20, true},
        {"TRESC", "", 10, false},                     // empty value: the first row
        {"", "Opłata bankowa", 10, false},            // no field: no positioning
        {"NUMER", "12", 12, true},
        {"NUMER", "12a", 10, false},                  // not a number: no match
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(std::string(c.pole) + "=" + c.wartosc);
        dmFinanse->vDekretyTrescTekst(t.wolajacy, QString::fromUtf8(c.pole), QString::fromUtf8(c.wartosc));
        TfrmDekretTresc *o = t.lista();
        ASSERT_TRUE(o);
        EXPECT_FALSE(t.wolajacy->isEnabled());
        EXPECT_EQ(t.biezace(o->dane()->queDane, QStringLiteral("NUMER")).toInt(), c.numer);
        // Esc and F10 take turns between the cases because both must hand back the current row.
        c.f10 ? o->actWybierz->trigger() : o->actAnuluj->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(t.wolajacy->isEnabled());
        EXPECT_EQ(t.tag(), t.wartosc(QStringLiteral("SELECT ID FROM JV_DEKRETY_TRESC WHERE NUMER = ?"), {c.numer}).toInt());
    }
    // The plain picker, chosen with Enter on the second row.
    dmFinanse->vDekretyTrescModalne(t.wolajacy, 7, 9);
    TfrmDekretTresc *o = t.lista();
    ASSERT_TRUE(o);
    // The texts come in order of number, so one step from 10 leads to 12, and Enter must hand back
    // t12.
    o->dane()->queDane->next();
    QTest::keyClick(o->grdGrid, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(t.tag(), t.t12);
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(" | ").toStdString();
}

// --- rights -----------------------------------------------------------------------------------

TEST(SlownikiDekretu, AUserWithoutTheViewRightOpensNoneOfThem)
{
    // Pairs a window class with one way of opening it, since the right is set per class while each
    // entry point has to check it for itself.
    struct Przypadek {
        const char *klasa;
        std::function<void(QWidget *)> otworz;
    };
    const Przypadek przypadki[] = {
        {"TfrmZadanie", [](QWidget *) { dmFinanse->vZadanieMDI(nullptr); }},
        {"TfrmZadanie", [](QWidget *w) { dmFinanse->vZadanieModalne(w); }},
        {"TfrmZadanie", [](QWidget *w) { dmFinanse->vZadanieModalneTekst(w, QStringLiteral("KOD"), QStringLiteral("A")); }},
        {"TfrmDekretTresc", [](QWidget *) { dmFinanse->vDekretyTrescMDI(nullptr); }},
        {"TfrmDekretTresc", [](QWidget *w) { dmFinanse->vDekretyTrescModalne(w, 0, 0); }},
        {"TfrmDekretTresc", [](QWidget *w) { dmFinanse->vDekretyTrescTekst(w, QStringLiteral("TRESC"), QStringLiteral("A")); }},
        {"TfrmDzialParPodp", [](QWidget *w) { dmFinanse->vDzialParPodpModalne(w); }},
        {"TfrmDzialParPodp",
         [](QWidget *w) { dmFinanse->vDzialParPodpModalneTekst(w, QStringLiteral("NAZWA_PAR"), QStringLiteral("7")); }},
    };
    Slowniki s;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.klasa);
        // All four rights are 0 for this class, viewing included.
        s.uzytkownik(QString::fromUtf8(c.klasa), 0, 0, 0, 0);
        s.boxes.clear();
        // Needed for the last check of the round: the Tag has to be still -5, so a refused picker
        // must not write even a 0 to the caller.
        s.wolajacy->setProperty("Tag", -5);
        c.otworz(s.wolajacy);
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(s.boxes.last().text, dmMain->sBrakPodgladu);
        EXPECT_EQ(s.boxes.last().icon, testenv::Icon::Error);
        // The refusal comes before a window is made: no child may be left in the main window, and
        // the caller must not stay disabled waiting for one.
        EXPECT_EQ(s.glowne->mdiChildCount(), 0);
        EXPECT_TRUE(s.wolajacy->isEnabled());
        EXPECT_EQ(s.tag(), -5);
        // Ends JAN's login, so each round sets its rights up from the same starting point.
        dmMain->UstalUzytkownikID(0);
    }
}

// Viewing is the one right given here, so the list opens but adding is refused.
TEST(SlownikiDekretu, ViewingWithoutTheAddRightRefusesTheEditor)
{
    Zadania z;
    z.uzytkownik(QStringLiteral("TfrmZadanie"), 1, 0, 0, 0);
    dmFinanse->vZadanieMDI(nullptr);
    TfrmZadanie *o = z.lista();
    ASSERT_TRUE(o);
    z.boxes.clear();
    o->actDodaj->trigger();
    ASSERT_EQ(z.boxes.count(), 1);
    EXPECT_EQ(z.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_FALSE(o->dane()->isVisible());
    // The refusal has to come before the query enters insert mode. Hiding the editor would not be
    // enough, as a begun row would stay pending in the list.
    EXPECT_NE(o->dane()->queDane->state(), fb::DataSetState::Insert);
    dmMain->UstalUzytkownikID(0);
}

// --- classification signatures ----------------------------------------------------------------

// 401-12 carries department 750, paragraph 4210, cost position 01 and analytic position AB;
// 401-13 the department only; 501-12 paragraph 4300 only; the other accounts nothing.
struct Podpisy : Slowniki {
    // Ids of the accounts 401-12, 401-13 and 501-12, filled in by the constructor.
    int k401_12 = 0, k401_13 = 0, k501_12 = 0;

    // Builds the classification from the top down, since the cost position points to its paragraph
    // and the analytic position to its cost position, and then hangs it on three accounts. A test
    // may therefore open the picker straight after construction.
    Podpisy()
    {
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (9001, '750', 'Administracja publiczna', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (9001, '4210', 'Zakup materiałów', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (9002, '4300', 'Zakup usług', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (9001, 9001, '01', 'Paliwo', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_ANAL (ID, PARAGRAF_KOSZT_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (9001, 9001, 'AB', 'Samochody', 'TEST', CURRENT_TIMESTAMP)"));
        k401_12 = idKonta(QStringLiteral("401-12"));
        k401_13 = idKonta(QStringLiteral("401-13"));
        k501_12 = idKonta(QStringLiteral("501-12"));
        // The signature is the codes run together: 750, 4210, 01 and AB give 750421001AB. With the
        // department alone 401-13 reads 750, and 501-12 reads 4300.
        sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 9001, PARAGRAF_ID = 9001, PARAGRAF_KOSZT_ID = 9001, "
                           "PARAGRAF_ANAL_ID = 9001 WHERE ID = ?"),
            {k401_12});
        sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 9001 WHERE ID = ?"), {k401_13});
        sql(QStringLiteral("UPDATE JV_PLANKONT SET PARAGRAF_ID = 9002 WHERE ID = ?"), {k501_12});
        // Committed before the picker opens, so that the classified accounts do not depend on work
        // still pending.
        dmMain->tsnGlowna->commitRetaining();
    }
    TfrmDzialParPodp *picker() const { return okno<TfrmDzialParPodp>(QStringLiteral("TfrmDzialParPodp")); }
    // Asks the database procedure for the signature of one account, apart from the picker's own
    // list. An account the procedure does not list gives an empty text.
    QString podpis(int idKonta)
    {
        return wartosc(QStringLiteral("SELECT NAZWA_PAR FROM JV_DZIAL_PAR_PODP(0) WHERE KONTO_ID = ?"), {idKonta})
            .toString();
    }
};

// Opens the picker without a value, checks its look and its rows, and closes it twice: with F10 on
// a row, and with Esc. Unlike the task picker, this one does not hand back the current row on Esc.
TEST(DzialParPodp, ListsTheAccountsThatCarryAClassificationWithTheirSignatures)
{
    Podpisy p;
    dmFinanse->vDzialParPodpModalne(p.wolajacy);
    TfrmDzialParPodp *o = p.picker();
    ASSERT_TRUE(o);
    EXPECT_EQ(o, frmDzialParPodp);
    EXPECT_EQ(o->caption(), QStringLiteral("Wybór treści paragrafu"));
    EXPECT_EQ(o->subWindow()->pos(), QPoint(0, 0));
    EXPECT_GE(o->width(), 750);
    EXPECT_GE(o->height(), 500);
    EXPECT_FALSE(p.wolajacy->isEnabled());
    // The box tells what the list is narrowed to, and here there is no such value.
    EXPECT_TRUE(o->chbPodpowiedz->isHidden());
    // The buttons must not exist at all, which is stronger than being hidden: this window only
    // chooses and does not edit.
    for (const char *brak : {"btnDodaj", "btnUsun", "btnZmien", "btnDrukuj"})
        EXPECT_FALSE(o->findChild<QToolButton *>(QLatin1String(brak))) << brak;
    // The signatures are sorted as text, not as numbers: 4300 comes before 750 because 4 is less
    // than 7, and 750 comes before the longer signature that starts with it.
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("NAZWA_PAR")),
              (QStringList{"4300", "750", "750421001AB"}));
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("KONTO")), (QStringList{"501-12", "401-13", "401-12"}));
    EXPECT_EQ(p.biezace(o->queData, QStringLiteral("DZIAL_NAZWA")), QString()) << "501-12 has no department";

    // Chosen with F10 on the second row: its account comes back and reads as its signature.
    o->queData->next();
    o->actWybierz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The global pointer has to be cleared when the window goes, or later code would take the
    // closed picker for an open one.
    EXPECT_FALSE(frmDzialParPodp);
    EXPECT_TRUE(p.wolajacy->isEnabled());
    EXPECT_EQ(p.tag(), p.k401_13);
    EXPECT_EQ(p.podpis(p.tag()), QStringLiteral("750"));

    // Esc without a value hands back 0, whatever row stands.
    dmFinanse->vDzialParPodpModalne(p.wolajacy);
    ASSERT_TRUE(p.picker());
    // Standing on the last row makes the 0 below telling: had Esc handed back the current row, the
    // Tag would hold the id of 401-12.
    p.picker()->queData->last();
    p.picker()->actAnuluj->trigger();
    EXPECT_EQ(p.tag(), 0);
    EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join(" | ").toStdString();
}

// Opens the picker narrowed to a value and checks the rows, the caption of the box and the account
// handed back. Enter gives the current row; Esc gives the account whose signature equals the
// opening value, or 0 when none does.
TEST(DzialParPodp, ANarrowedPickerListsTheMatchingSignaturesAndHandsBackAnEqualOne)
{
    Podpisy p;
    struct Przypadek {
        const char *wartosc;
        QStringList lista;
        std::function<void(TfrmDzialParPodp *)> zamknij;
        const char *zwrot; // account handed back, "" for 0
    };
    auto esc = [](TfrmDzialParPodp *o) { o->actAnuluj->trigger(); };
    auto enter = [](TfrmDzialParPodp *o) { QTest::keyClick(o->grdGrid, Qt::Key_Return); };
    // The value may stand anywhere in the signature: 42 is found in the middle of 750421001AB. The
    // two cases with 42 differ only in the way of closing, Esc giving 0 and Enter 401-12.
    const Przypadek przypadki[] = {
        {"750", {"750", "750421001AB"}, esc, "401-13"},    // equal to one of them
        {"42", {"750421001AB"}, esc, ""},                  // part of it only
        {"750421001ab", {"750421001AB"}, esc, "401-12"},   // equal without regard to case
        {"42", {"750421001AB"}, enter, "401-12"},          // chosen
        {"X'1", {}, esc, ""},                              // an apostrophe is a value
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wartosc);
        dmFinanse->vDzialParPodpModalneTekst(p.wolajacy, QStringLiteral("NAZWA_PAR"), QString::fromUtf8(c.wartosc));
        TfrmDzialParPodp *o = p.picker();
        ASSERT_TRUE(o);
        // For a value that matches nothing the list is empty, and the picker still opens and
        // closes without a message.
        EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("NAZWA_PAR")), c.lista);
        EXPECT_TRUE(o->chbPodpowiedz->isVisibleTo(o));
        EXPECT_TRUE(o->chbPodpowiedz->isChecked());
        EXPECT_EQ(o->chbPodpowiedz->text(), QStringLiteral("Zawężenie do [") + QString::fromUtf8(c.wartosc) + "]");
        c.zamknij(o);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The expected account is named by its symbol and looked up here, because the ids are not
        // fixed in the test.
        EXPECT_EQ(p.tag(), *c.zwrot ? p.idKonta(QString::fromUtf8(c.zwrot)) : 0);
    }
    EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join(" | ").toStdString();
}

// Starts narrowed to 750 with the cursor on 401-12, then refreshes and sorts. The cursor must stay
// on that account throughout, while the value the picker was opened with keeps deciding what Esc
// hands back.
TEST(DzialParPodp, RefreshDropsTheNarrowingAndSortingKeepsTheAccount)
{
    Podpisy p;
    dmFinanse->vDzialParPodpModalneTekst(p.wolajacy, QStringLiteral("NAZWA_PAR"), QStringLiteral("750"));
    TfrmDzialParPodp *o = p.picker();
    ASSERT_TRUE(o);
    ASSERT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("NAZWA_PAR")).size(), 2);
    // Deliberately not the account equal to 750, so that the current row and the Esc answer can be
    // told apart at the end.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("KONTO_ID"), p.k401_12, {}));

    // The refresh brings back 4300, which does not contain 750, so the list grows from two rows to
    // three.
    o->actSQL->trigger();
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("NAZWA_PAR")), (QStringList{"4300", "750", "750421001AB"}));
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("KONTO_ID")).asInteger(), p.k401_12);
    EXPECT_TRUE(o->chbPodpowiedz->isVisibleTo(o)) << "the box stays until a title is clicked";

    // The list was sorted by signature, so the first click on KONTO sorts ascending and the next
    // one on the same title descending. Moving to NAZWA_PAR starts ascending again.
    emit o->grdGrid->titleClicked(p.kolumna(o->grdGrid, QStringLiteral("KONTO")));
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("KONTO")), (QStringList{"401-12", "401-13", "501-12"}));
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("KONTO_ID")).asInteger(), p.k401_12);
    EXPECT_FALSE(o->chbPodpowiedz->isVisibleTo(o));
    emit o->grdGrid->titleClicked(p.kolumna(o->grdGrid, QStringLiteral("KONTO")));
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("KONTO")), (QStringList{"501-12", "401-13", "401-12"}));
    emit o->grdGrid->titleClicked(p.kolumna(o->grdGrid, QStringLiteral("NAZWA_PAR")));
    EXPECT_EQ(p.kolumnaWartosci(o->queData, QStringLiteral("NAZWA_PAR")), (QStringList{"4300", "750", "750421001AB"}));
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("KONTO_ID")).asInteger(), p.k401_12);

    // Esc after the narrowing went still hands back the account equal to the opening value.
    o->actAnuluj->trigger();
    // The current row is 401-12, yet 401-13 comes back, because its signature 750 is the opening
    // value.
    EXPECT_EQ(p.tag(), p.k401_13);
}

// Pictures of the three windows and the two editors, on request.
KELM_PICTURE(SlownikiDekretu, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Podpisy p;
    // Saves a picture of the whole main window, so the child window is shown in its surroundings.
    // The name is relative to the picture folder.
    auto zdjecie = [&](const char *plik) {
        // The grids fetch their rows from the view's own timers.
        for (int i = 0; i < 10; ++i)
            QTest::qWait(1);
        EXPECT_TRUE(p.glowne->grab().save(folder + QLatin1Char('/') + QLatin1String(plik)));
    };
    // One task and two texts are enough for rows to show in the lists; the signatures come from
    // the Podpisy fixture.
    p.sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (GEN_ID(GEN_JV_ZADANIE_ID, 1), 'INW-01', 'Budowa sali gimnastycznej', 'ADMIN', "
                         "CURRENT_DATE)"));
    p.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC, KONTO_WN, KONTO_MA) "
                         "VALUES (GEN_ID(GEN_JV_DEKRETY_TRESC_ID, 1), 10, 1, 'Zapłata za fakturę', '201-00001', '130')"));
    p.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC, KONTO_WN, KONTO_MA) "
                         "VALUES (GEN_ID(GEN_JV_DEKRETY_TRESC_ID, 1), 20, 0, 'Opłata bankowa', '401-12', '130')"));
    dmMain->tsnGlowna->commitRetaining();

    dmFinanse->vZadanieMDI(nullptr);
    auto *z = p.okno<TfrmZadanie>(QStringLiteral("TfrmZadanie"));
    ASSERT_TRUE(z);
    zdjecie("zadania.png");
    z->actZmien->trigger();
    zdjecie("zadanie-edycja.png");
    // Leaves the editor before the list that owns it is closed, so no edit is pending at that
    // point.
    z->dane()->actAnuluj->trigger();
    p.zamknij(z);

    dmFinanse->vDekretyTrescMDI(nullptr);
    auto *t = p.okno<TfrmDekretTresc>(QStringLiteral("TfrmDekretTresc"));
    ASSERT_TRUE(t);
    zdjecie("tresci.png");
    t->actDodaj->trigger();
    zdjecie("tresc-nowa.png");
    t->dane()->actAnuluj->trigger();
    p.zamknij(t);

    dmFinanse->vDzialParPodpModalneTekst(p.wolajacy, QStringLiteral("NAZWA_PAR"), QStringLiteral("750"));
    ASSERT_TRUE(p.picker());
    // This last picker is left open; the destructor of Slowniki closes it.
    zdjecie("podpisy.png");
}

} // namespace
