// The interest-rate table and its editor: the chain of entries kept without gaps or overlaps
// (a save that breaks it undoes only itself), the numbered checks, the proposed start of a new
// entry, deleting only the last entry, and the rights on changing and deleting.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"
#include "testing/menuklawisze.h"

#include "ledger/settlements/tfrmodsetki.h"
#include "ledger/settlements/tfrmodsetkidane.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// Fixture for the rate table: the books of Ksiegi plus a main window for the list to open in. A
// test puts rows in with stawka, opens the list with lista, fills the editor's fields with ustaw
// and reads the stored result with tabela. The message boxes shown meanwhile are checked through
// the inherited `boxes`.
struct Tabela : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;

    // The main window is shown and made active before a test can call lista(), which looks for the
    // opened list among this window's children.
    Tabela()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // The body of a derived destructor runs before that of its base, so the windows are gone while
    // the books of Ksiegi still stand.
    ~Tabela()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Windows that delete themselves later wait for an event loop, and none runs here. Sending
        // the deferred deletions by hand finishes them before the main window is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Closes the child windows as the destructor does but leaves the main window alive, so a test
    // can open the list again under other rights or in another mode. The list pointer got before
    // this call is not to be used after it; fetch a new one with lista().
    static void zamknijWszystko(ui::MdiMainWindow *g)
    {
        for (ui::MdiChild *o : g->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Puts an entry straight into the table, past the editor and its checks, so the caller has to
    // give dates that form the chain the test wants. The rate comes as text such as "10.00" and
    // the database casts it to two decimal places.
    void stawka(const QString &od, const QString &doDnia, const QString &stawka)
    {
        sql(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES "
                           "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, CAST(? AS NUMERIC(15,2)), 'TEST', CURRENT_TIMESTAMP)"),
            {od, doDnia, stawka});
        // tabela() reads through another connection, which sees the row only once it is committed.
        // The retaining commit keeps the main transaction open for further work.
        dmMain->tsnGlowna->commitRetaining();
    }
    // Gives null when no list was opened or when the child found under that name is of another
    // class, so a test should assert the pointer before using it.
    TfrmOdsetki *lista()
    {
        dmFinanse->vOdsetkiMDI(qApp);
        return qobject_cast<TfrmOdsetki *>(glowne->findMdiChild(QStringLiteral("TfrmOdsetki")));
    }
    // Rows as "DATA_OD DATA_DO STAWKA" in date order, as another connection sees them.
    QStringList tabela()
    {
        // The casts to DATE drop the time of day, so a row reads "2010-01-01 2010-03-31 10.00" and
        // can be compared as plain text.
        return wiersze(QStringLiteral("SELECT CAST(DATA_OD AS DATE), CAST(DATA_DO AS DATE), STAWKA FROM JV_ODSETKI "
                                      "ORDER BY DATA_OD"));
    }
    // Writes the values into the editor's dataset instead of typing them into its controls. Call
    // it after the editor was opened for an entry. A null argument empties its field, which is how
    // the cases with a missing date or rate are made.
    static void ustaw(TfrmOdsetkiDane *e, const QVariant &od, const QVariant &doDnia, const QVariant &stawka)
    {
        fb::Query *q = e->queDane;
        // Turns "2010-07-01" into midnight of that day and leaves null as null, so that an empty
        // date reaches the field as empty and not as some default day.
        auto data = [](const QVariant &v) {
            return v.isNull() ? QVariant() : QVariant(QDateTime(QDate::fromString(v.toString(), Qt::ISODate), QTime(0, 0)));
        };
        q->fieldByName(QStringLiteral("DATA_OD")).setValue(data(od));
        q->fieldByName(QStringLiteral("DATA_DO")).setValue(data(doDnia));
        // The rate is handed over as text, so 11.50 does not pass through a binary floating-point
        // number here.
        q->fieldByName(QStringLiteral("STAWKA")).setValue(stawka.isNull() ? QVariant() : QVariant(stawka.toString()));
    }
};

// Adding entries to a table of two (2010-01-01..03-31 and 04-01..06-30): what is kept.
TEST(TabelaOdsetek, ANewEntryIsKeptOnlyWhenTheChainStaysWhole)
{
    // `zachowany` tells whether the save is to be kept. The table covers 2010-01-01 to 2010-06-30,
    // so a start on 07-01 continues it, 07-02 leaves 07-01 uncovered and 06-30 is covered twice.
    // In front, an end on 2009-12-31 touches the first entry, while 2009-12-30 leaves one day
    // open.
    struct Przypadek {
        const char *nazwa;
        const char *od, *doDnia;
        bool zachowany;
    } przypadki[] = {
        {"continues the day after the last end", "2010-07-01", "2010-12-31", true},
        {"leaves a gap of one day", "2010-07-02", "2010-12-31", false},
        {"overlaps the last entry", "2010-06-30", "2010-12-31", false},
        {"comes before the first entry, touching it", "2009-10-01", "2009-12-31", true},
        {"comes before the first entry with a gap", "2009-10-01", "2009-12-30", false},
    };
    for (const Przypadek &p : przypadki) {
        // Each case gets its own books, so an entry kept by one case does not lengthen the chain
        // the next one starts from.
        Tabela t;
        t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
        t.stawka(QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), QStringLiteral("13.00"));
        // Taken before the editor opens, to show after a refusal that the old rows are unchanged
        // in dates and rates, not just in number.
        const QStringList przed = t.tabela();
        TfrmOdsetki *l = t.lista();
        ASSERT_NE(l, nullptr);
        l->actDodaj->trigger();
        TfrmOdsetkiDane *e = l->dane();
        ASSERT_TRUE(e->isVisible()) << p.nazwa;
        // The new entry is proposed to start the day after the last one ends, with no rate.
        EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("DATA_OD")).asDateTime().date(), QDate(2010, 7, 1)) << p.nazwa;
        EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("STAWKA")).asDecimal().toString(), QStringLiteral("0.00"));
        // Overwrites the proposed start as well, so the save is judged by the dates of the case
        // and not by the proposal.
        Tabela::ustaw(e, QString::fromLatin1(p.od), QString::fromLatin1(p.doDnia), QStringLiteral("11.50"));
        t.boxes.clear();
        e->actZapisz->trigger();
        // The editor closes on a broken chain too, unlike after the numbered checks, which leave
        // it open for correction.
        EXPECT_FALSE(e->isVisible()) << p.nazwa;
        QStringList po = t.tabela();
        if (p.zachowany) {
            EXPECT_EQ(t.boxes.count(), 0) << p.nazwa << t.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(po.size(), 3) << p.nazwa;
            EXPECT_TRUE(po.contains(QStringLiteral("%1 %2 11.50").arg(QString::fromLatin1(p.od), QString::fromLatin1(p.doDnia))))
                << p.nazwa;
        } else {
            ASSERT_EQ(t.boxes.count(), 1) << p.nazwa;
            EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Błąd zakresu dat.")) << p.nazwa;
            EXPECT_EQ(po, przed) << p.nazwa;
            // The list and the editor work on the same dataset. Two records in it mean that the
            // refused entry was taken out of the view as well as out of the table.
            EXPECT_EQ(l->dane()->queDane->recordCount(), 2) << p.nazwa << ": the list shows the table as it is";
        }
    }
}

// Another window's pending work in the main transaction is not undone by a refused save.
TEST(TabelaOdsetek, ARefusedSaveUndoesOnlyItself)
{
    Tabela t;
    t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
    // This statement runs in the same main transaction the editor saves in, and its change is left
    // uncommitted. It stands for work that another window has not finished.
    fb::Sql inny(dmMain->dbGlowna, dmMain->tsnGlowna);
    inny.setSql(QStringLiteral("UPDATE JV_ODSETKI SET OPIS = 'cudza praca'"));
    inny.execQuery();
    inny.close();
    TfrmOdsetki *l = t.lista();
    l->actDodaj->trigger();
    // The last entry ends on 03-31, so a start on 04-05 leaves the first four days of April
    // uncovered and the save is refused.
    Tabela::ustaw(l->dane(), QStringLiteral("2010-04-05"), QStringLiteral("2010-06-30"), QStringLiteral("12.00"));
    l->dane()->actZapisz->trigger();
    ASSERT_EQ(t.boxes.count(), 1);
    // Commits whatever outlived the refusal, so that the other connection can see it. Had the
    // refusal rolled back the whole transaction, the description written above would be missing
    // here.
    dmMain->tsnGlowna->commitRetaining();
    // Comparing with a list of one element also proves that the refused entry was not committed
    // along with the other change.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT OPIS FROM JV_ODSETKI")), QStringList{QStringLiteral("cudza praca")});
}

// Four faulty entries are tried one after another in the same list over an empty table, then a
// valid one is saved. The numbers count the faults found, not the checks: a bad rate is number 2
// after a missing start, but number 1 when it is the only fault.
TEST(TabelaOdsetek, TheChecksAreNumberedAndStopTheSave)
{
    struct Przypadek {
        const char *nazwa;
        QVariant od, doDnia, stawka;
        QStringList linie;
    };
    const Przypadek przypadki[] = {
        {"no start and no rate", QVariant(), QStringLiteral("2010-03-31"), QVariant(),
         {QStringLiteral("1. Data początku nie może być pusta!"), QStringLiteral("2. STAWKA odsetek nie może być pusta!")}},
        {"a rate of 0.00", QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("0.00"),
         {QStringLiteral("1. STAWKA odsetek nie może być mniejsza od zera!")}},
        {"end equal to start", QStringLiteral("2010-01-01"), QStringLiteral("2010-01-01"), QStringLiteral("5.00"),
         {QStringLiteral("1. Data końca okresu musi być większa od daty początku !")}},
        {"no end", QStringLiteral("2010-01-01"), QVariant(), QStringLiteral("5.00"),
         {QStringLiteral("1. Data końca nie może być pusta!")}},
    };
    Tabela t;
    TfrmOdsetki *l = t.lista();
    for (const Przypadek &p : przypadki) {
        l->actDodaj->trigger();
        TfrmOdsetkiDane *e = l->dane();
        Tabela::ustaw(e, p.od, p.doDnia, p.stawka);
        t.boxes.clear();
        e->actZapisz->trigger();
        ASSERT_EQ(t.boxes.count(), 1) << p.nazwa;
        EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Znaleziono błędy !! ")) << p.nazwa;
        // The first line of the box is a heading, so the numbered faults start at the second.
        // Blank lines are dropped beforehand, as they would shift that count.
        const QStringList tekst = t.boxes.last().text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(tekst.mid(1), p.linie) << p.nazwa;
        EXPECT_TRUE(e->isVisible()) << p.nazwa;
        // The answer has to be ready before close(), should it ask about the entry still being
        // edited. With No nothing is stored, as the empty table shows.
        t.boxes.answer(Button::No);
        e->close();
        EXPECT_TRUE(t.tabela().isEmpty()) << p.nazwa;
    }
    // An empty table proposes no start; any valid pair is kept.
    l->actDodaj->trigger();
    EXPECT_TRUE(l->dane()->queDane->fieldByName(QStringLiteral("DATA_OD")).isNull());
    Tabela::ustaw(l->dane(), QStringLiteral("2011-01-01"), QStringLiteral("2011-06-30"), QStringLiteral("8.00"));
    l->dane()->actZapisz->trigger();
    // Exactly one row: none of the four refused entries came in together with the valid one.
    EXPECT_EQ(t.tabela(), QStringList{QStringLiteral("2011-01-01 2011-06-30 8.00")});
}

// Taking away the first of two entries would leave no gap, yet it is refused: what counts is being
// the last in the chain. The second try, on the last entry, gets a question and deletes after Yes.
TEST(TabelaOdsetek, OnlyTheLastEntryCanBeDeleted)
{
    Tabela t;
    t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
    t.stawka(QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), QStringLiteral("13.00"));
    TfrmOdsetki *l = t.lista();
    // The current record of this dataset is the one actUsun works on, so locate() chooses the
    // entry to delete.
    fb::Query *q = l->dane()->queDane;
    ASSERT_TRUE(q->locate(QStringLiteral("STAWKA"), QStringLiteral("10.00")));
    l->actUsun->trigger();
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(t.tabela().size(), 2);
    ASSERT_TRUE(q->locate(QStringLiteral("STAWKA"), QStringLiteral("13.00")));
    t.boxes.clear();
    // Answers are queued before the action, because the box appears and is answered while
    // trigger() is still running.
    t.boxes.answer(Button::Yes);
    l->actUsun->trigger();
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Usunąć wybraną stawkę odsetkową ?"));
    EXPECT_EQ(t.tabela(), QStringList{QStringLiteral("2010-01-01 2010-03-31 10.00")});
}

// Del in the list deletes the current rate after the question, as Ctrl+Del does; in the search
// field it deletes the character after the cursor.
TEST(TabelaOdsetek, DelInTheListDeletesTheRateAfterTheQuestion)
{
    Tabela t;
    t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
    t.stawka(QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), QStringLiteral("13.00"));
    TfrmOdsetki *l = t.lista();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->dane()->queDane->locate(QStringLiteral("STAWKA"), QStringLiteral("13.00")));
    // The click moves the keyboard focus into the grid, so that the following Delete key reaches
    // the list and not the search field.
    klawiatura::kliknijW(l->grdGrid);
    t.boxes.clear();
    // No comes first, to show that the key alone removes nothing; the same key with Yes then
    // deletes the same entry.
    t.boxes.answer(Button::No);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(t.boxes.texts(), QStringList{QStringLiteral("Usunąć wybraną stawkę odsetkową ?")});
    EXPECT_EQ(t.tabela().size(), 2);
    t.boxes.clear();
    t.boxes.answer(Button::Yes);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(t.boxes.texts(), QStringList{QStringLiteral("Usunąć wybraną stawkę odsetkową ?")});
    EXPECT_EQ(t.tabela(), QStringList{QStringLiteral("2010-01-01 2010-03-31 10.00")});

    klawiatura::kliknijW(l->edtTekst);
    klawiatura::pisz(QStringLiteral("20"));
    // Home puts the cursor before "20", so Delete takes the "2" and leaves "0". With no box shown
    // and one row still stored, the key did not reach the deleting action.
    klawiatura::klawisz(Qt::Key_Home);
    t.boxes.clear();
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(t.boxes.count(), 0);
    EXPECT_EQ(l->edtTekst->text(), QStringLiteral("0"));
    EXPECT_EQ(t.tabela().size(), 1);
}

TEST(TabelaOdsetek, ChangingNeedsTheAddRightAndDeletingTheDeleteRight)
{
    Tabela t;
    t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
    // Viewing, changing and adding allowed (level 2), deleting not.
    t.uzytkownikZPrawami(QStringLiteral("TfrmOdsetki"), 1, 1, 1, 0);
    // The list is opened after the rights are set, so that it works under those of this user.
    TfrmOdsetki *l = t.lista();
    ASSERT_NE(l, nullptr);
    // The only entry is also the last one, so nothing but the missing right can stop this
    // deletion.
    l->actUsun->trigger();
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(t.tabela().size(), 1);
    // Closes the list opened under the former rights, so that the next lista() opens one under the
    // new rights.
    Tabela::zamknijWszystko(t.glowne);
    // View only: the editor does not open.
    t.uzytkownikZPrawami(QStringLiteral("TfrmOdsetki"), 1, 0, 0, 0);
    l = t.lista();
    ASSERT_NE(l, nullptr);
    t.boxes.clear();
    l->actZmien->trigger();
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_FALSE(l->dane()->isVisible());
}

KELM_PICTURE(TabelaOdsetek, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Tabela t;
    t.stawka(QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"), QStringLiteral("10.00"));
    t.stawka(QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), QStringLiteral("13.00"));
    TfrmOdsetki *l = t.lista();
    ASSERT_NE(l, nullptr);
    // Lets the window lay itself out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/tabela-odsetek.png")));
    l->actDodaj->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/tabela-odsetek-nowa.png")));
    // Closing the editor with a new entry in it may ask a question; the answer is queued so that
    // the picture run does not wait for a person.
    t.boxes.answer(Button::No);
    l->dane()->close();
}

// The list's pop-up menu offers choosing only when the table is opened to choose a rate, and the
// export beside the column list.
TEST(TabelaOdsetek, TheMenuOffersChoosingOnlyInAPicker)
{
    Tabela t;
    TfrmOdsetki *l = t.lista();
    ASSERT_NE(l, nullptr);
    // The items before and after the place where the picker adds its own. An item reads
    // "text|shortcut" and "-" is a separator. The lists are compared whole, so order counts: the
    // picker's "Wybierz|F10" has to come right after "Zmień|F2".
    const QStringList przed{QStringLiteral("Dodaj|Ins"), QStringLiteral("Usuń|Ctrl+Del"), QStringLiteral("Zmień|F2")};
    const QStringList po{QStringLiteral("Drukuj|Ctrl+P"), QStringLiteral("-"), QStringLiteral("Odśwież|F5"),
                         QStringLiteral("Lista kolumn|Ctrl+L"), QStringLiteral("Przeniesienie do Excela|Ctrl+E"),
                         QStringLiteral("Filtr|Ctrl+F")};
    EXPECT_EQ(klawiatura::pozycjeWidoczne(l->PopUp), przed + po);
    Tabela::zamknijWszystko(t.glowne);

    // The owner is declared before the picker opens and has to live until the picker is closed at
    // the end of the test.
    QWidget wlasciciel;
    dmFinanse->vOdsetkiModalne(&wlasciciel);
    QCoreApplication::processEvents();
    // The call above returns with the picker still open, and the picker is reached through this
    // global pointer.
    ASSERT_NE(frmOdsetki, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(frmOdsetki->PopUp), przed + QStringList{QStringLiteral("Wybierz|F10")} + po);
    frmOdsetki->close();
    QCoreApplication::processEvents();
}

} // namespace
