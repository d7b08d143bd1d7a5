// The account-transfer rules' list and editor: a new rule's defaults, patterns typed box by
// box, empty outputs stored as NULL, the numbered checks, the close question, deleting, the
// picker's hand-back, and a rule made in the editor producing its transfer posting.

#include "testing/ksiegi.h"

#include "ledger/core/tfrmprzeniesienie.h"
#include "ledger/core/tfrmprzeniesieniedane.h"
#include "testing/dbfixture.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/sql.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// A default-constructed QDateTime is null, and dekretyPo passes it for the two date arguments of
// iDodajDekret that these tests leave unset.
const QDateTime kBrak;

// The fixture's chart without its transfer rule, under an MDI main window.
struct Reguly : Ksiegi {
    // Owned by the fixture: the constructor makes it and the destructor deletes it after its
    // children. lista() and edytor() search its MDI children, so a window opened elsewhere would
    // not be found.
    ui::MdiMainWindow *glowne = nullptr;

    // Starts each test from an empty rule table, which the tests rely on when they count all rows
    // or take MAX(ID) as the new rule. The main window is shown and made active before any list
    // opens, because the keyboard tests type into its children.
    Reguly()
    {
        sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        dmMain->tsnGlowna->commitRetaining();
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // Closes the children before their parent goes. A closed window is deleted through a posted
    // DeferredDelete event, and no event loop runs here to deliver it, so it is sent by hand. A
    // child with an unsaved rule asks its question on closing, so a test should close such an
    // editor itself with an answer queued.
    ~Reguly()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // A rule written straight into the table; its ID.
    int regula(const QString &we, const QString &weWn, const QString &wy1, const QString &wy1Wn, int aktywny = 1)
    {
        // The ID is drawn from the generator first, so it is known for the insert and can be
        // returned without reading the row back. RDB$DATABASE holds exactly one row, so the
        // generator advances once per call. Rules made later therefore get higher IDs, which the
        // sorting tests depend on.
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1) FROM RDB$DATABASE")).toInt();
        // Outputs 2 to 4 are left out of the column list and stay NULL. A test that needs one of
        // them sets it afterwards with its own UPDATE.
        sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, DODAL, DATA_DODANIA, "
                           "AKTYWNY, WYLACZ_5_NA_4) VALUES (?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP, ?, 0)"),
            {id, we, weWn, wy1, wy1Wn, aktywny});
        dmMain->tsnGlowna->commitRetaining();
        return id;
    }
    // A user with these rights on the list's class becomes the session's user.
    void uzytkownik(int podglad, int edycja, int dopis, int usuwanie)
    {
        // Each flag is 1 to grant and 0 to refuse, in the order viewing, editing, adding,
        // deleting: (1, 0, 0, 0) opens the list but refuses everything that changes it.
        uzytkownikZPrawami(QStringLiteral("TfrmPrzeniesienie"), podglad, edycja, dopis, usuwanie);
    }
    // Opens the list by the program's own route and then looks it up by class name. The result is
    // nullptr when no window came up, as when the user may not view it; qobject_cast passes a null
    // pointer through, so callers must check.
    TfrmPrzeniesienie *lista()
    {
        dmFinanse->vPrzeniesienieMDI(qApp);
        return qobject_cast<TfrmPrzeniesienie *>(glowne->findMdiChild(QStringLiteral("TfrmPrzeniesienie")));
    }
    // Finds an editor that is already open and does not open one. After a save or a cancel the
    // closed editor goes away with its DeferredDelete event, so tests send that event before
    // expecting nullptr here.
    TfrmPrzeniesienieDane *edytor() const
    {
        return qobject_cast<TfrmPrzeniesienieDane *>(glowne->findMdiChild(QStringLiteral("TfrmPrzeniesienieDane")));
    }
    // The window is destroyed on return, so the caller's pointer must not be used again. If
    // closing will raise the question about changes, the answer has to be queued before this call.
    static void zamknij(ui::MdiChild *o)
    {
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types a pattern over the panel's boxes as a user does, clearing the boxes after it.
    static void wpisz(TfrmPrzeniesienieDane *e, int panel, const QString &wzor)
    {
        // Each key goes straight to its own box, so the result does not hang on the editor moving
        // the focus. All kZnakow boxes are visited: "401-aa" types into boxes 0 to 5 and sends
        // Delete to the rest, and an empty pattern clears the whole panel.
        for (int i = 0; i < TfrmPrzeniesienieDane::kZnakow; ++i) {
            QLineEdit *z = e->edtZnak(panel, i);
            if (i < wzor.size())
                QTest::keyClick(z, wzor[i].toLatin1());
            else
                QTest::keyClick(z, Qt::Key_Delete);
        }
    }
    QString wiersz(int id)
    {
        // The columns come back as one line joined by spaces. An output stored as an empty string
        // instead of NULL would show as a blank and not as "null", so the comparison tells the two
        // apart. An ID with no row gives an empty string.
        return wiersze(QStringLiteral("SELECT KONTO_WE, WE_WN, COALESCE(KONTO_WY_1, 'null'), COALESCE(WY_1_WN, 'null'), "
                                      "COALESCE(KONTO_WY_2, 'null'), COALESCE(WY_2_WN, 'null'), COALESCE(KONTO_WY_3, 'null'), "
                                      "COALESCE(WY_3_WN, 'null'), COALESCE(KONTO_WY_4, 'null'), COALESCE(WY_4_WN, 'null'), "
                                      "AKTYWNY, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE WHERE ID = ?"),
                       {id}).value(0);
    }
    // The postings of a new document with one posting added through the posting interface.
    QStringList dekretyPo(const QString &wn, const QString &ma)
    {
        // Each call makes a fresh document, so LP starts at 1 and postings from earlier calls do
        // not mix in. The checks are EXPECT because ASSERT returns without a value and cannot be
        // used in a function returning a list. A refused posting prints the message boxes, which
        // hold the reason.
        const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        EXPECT_GT(dok, 0);
        EXPECT_GT(dmFinanse->iDodajDekret(nullptr, dok, wn, ma, 250.0, QStringLiteral("Koszty"), kBrak, kBrak, QString(), 0,
                                          QString()),
                  0)
            << boxes.texts().join(QLatin1Char('|')).toStdString();
        // A side that is NULL or empty shows as "-", and ID_PRZENIESIENIA tells a typed posting
        // from one made by a rule. A transfer onto the WN side of 501-12 thus reads "2 501-12 -
        // 250.00 transfer".
        return wiersze(QStringLiteral("SELECT LP, COALESCE(NULLIF(NAZWA_WN, ''), '-'), COALESCE(NULLIF(NAZWA_MA, ''), '-'), KWOTA, "
                                      "IIF(ID_PRZENIESIENIA IS NULL, 'own', 'transfer') FROM JV_DEKRETY "
                                      "WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                       {dok});
    }
};

// Gives the text of the selected button, or an empty string when none is selected.
QString wybrane(TGrupaWartosci *g) { return g->sTekst(); }

TEST(PrzeniesieniaJV, ANewRuleStartsOnPlaceholdersWithEverySideWnActiveAndNotSwitchedOff)
{
    Reguly k;
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->caption(), QStringLiteral("Przeniesienia księgowe."));
    l->actDodaj->trigger();
    TfrmPrzeniesienieDane *e = k.edytor();
    ASSERT_NE(e, nullptr);
    // The list is disabled for as long as its editor is open, and the end of this test checks that
    // it comes back.
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(e->caption(), QStringLiteral("Treść dekretacji : Nowa treść dekretacji"));
    // Only the input pattern opens with placeholder letters; the four output patterns open empty.
    EXPECT_EQ(e->sWzorzec(0), QStringLiteral("ABCDEFGHIJKLMNOQPRSTVUWXYZ"));
    for (int p = 1; p < 5; ++p)
        EXPECT_EQ(e->sWzorzec(p), QString()) << p;
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(wybrane(e->rgStrona[p]), QStringLiteral("WN")) << p;
    EXPECT_EQ(wybrane(e->rgAktywny), QStringLiteral("Tak"));
    EXPECT_EQ(wybrane(e->rgWylacz5Na4), QStringLiteral("Nie"));
    EXPECT_EQ(e->rgWylacz5Na4->title(), QStringLiteral(" Wylacz przenoszenie 5 na 4  "));

    // A typed character is upper-cased and the next box takes the focus; the arrows move back.
    QTest::keyClick(e->edtZnak(1, 0), 'x');
    EXPECT_EQ(e->edtZnak(1, 0)->text(), QStringLiteral("X"));
    EXPECT_EQ(e->focusWidget(), e->edtZnak(1, 1));
    QTest::keyClick(e->edtZnak(1, 1), Qt::Key_Left);
    EXPECT_EQ(e->focusWidget(), e->edtZnak(1, 0));
    QTest::keyClick(e->edtZnak(1, 0), Qt::Key_Up);
    EXPECT_EQ(e->focusWidget(), e->edtZnak(1, 0)) << "nothing before the first box";

    // Esc on the new rule: No leaves nothing in the table and the list enabled.
    k.boxes.answer(Button::No);
    e->actAnuluj->trigger();
    // The closed editor still exists until this event is delivered, so looking for it sooner could
    // find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(k.edytor(), nullptr);
    EXPECT_TRUE(l->isEnabled());
    // A dropped new rule leaves 0 in the list's Tag, whereas a saved one leaves its ID there.
    EXPECT_EQ(l->Tag, 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PRZENIESIENIE")).toInt(), 0);
    // The count above reads the table; this reads the list's own dataset, which must not keep the
    // abandoned new row either.
    EXPECT_TRUE(l->queData->isEmpty());
}

TEST(PrzeniesieniaJV, ARuleMadeInTheEditorMovesAPostingOn401To501AndNotOnceInactive)
{
    Reguly k;
    // Before any rule a posting on 401-12 stays alone.
    EXPECT_EQ(k.dekretyPo(QStringLiteral("401-12"), QStringLiteral("490")), QStringList{QStringLiteral("1 401-12 490 250.00 own")});

    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actDodaj->trigger();
    TfrmPrzeniesienieDane *e = k.edytor();
    ASSERT_NE(e, nullptr);
    // Typed in lower case and stored as 401-AA. The letters stand for any characters in those
    // places and carry them across: a posting on 401-12 matches 401-AA, and 501-AA turns into
    // 501-12.
    Reguly::wpisz(e, 0, QStringLiteral("401-aa"));
    Reguly::wpisz(e, 1, QStringLiteral("501-aa"));
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(k.edytor(), nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // MAX(ID) is the new rule because the fixture emptied the table.
    const int id = k.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_PRZENIESIENIE")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.wiersz(id), QStringLiteral("401-AA WN 501-AA WN null null null null null null 1 0"));
    // Adding fills the author and the date but leaves ZMIENIL as NULL; the later save through
    // actZmien is what fills it.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT DODAL, IIF(CAST(DATA_DODANIA AS DATE) = CURRENT_DATE, 1, 0), ZMIENIL FROM JV_PRZENIESIENIE")),
              QStringList{dmMain->PobierzUzytkownik() + QStringLiteral(" 1 null")});
    // The list shows the saved rule, standing on it.
    EXPECT_EQ(l->Tag, id);
    // Called directly, so the step does not depend on the window system activating the list. The
    // saved ID waits in Tag, and the list must then stand on that row.
    l->FormActivate();
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);

    EXPECT_EQ(k.dekretyPo(QStringLiteral("401-12"), QStringLiteral("490")),
              (QStringList{QStringLiteral("1 401-12 490 250.00 own"), QStringLiteral("2 501-12 - 250.00 transfer")}));

    // Switched off in the editor, the rule makes nothing.
    l->actZmien->trigger();
    // The first editor was destroyed after its save, so the pointer has to be fetched again.
    e = k.edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("Treść dekretacji konta : 401-AA"));
    EXPECT_EQ(e->sWzorzec(1), QStringLiteral("501-AA"));
    // Button 1 of the group is the "Nie" choice: AKTYWNY goes from 1 to 0 in the row read below.
    e->rgAktywny->przycisk(1)->click();
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.wiersz(id), QStringLiteral("401-AA WN 501-AA WN null null null null null null 0 0"));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ZMIENIL FROM JV_PRZENIESIENIE")), QStringList{dmMain->PobierzUzytkownik()});
    // The same call as before, now with the rule present but inactive, gives the baseline's single
    // line again.
    EXPECT_EQ(k.dekretyPo(QStringLiteral("401-12"), QStringLiteral("490")), QStringList{QStringLiteral("1 401-12 490 250.00 own")});
}

TEST(PrzeniesieniaJV, AClearedOutputIsStoredAsNullWhateverItsSideShows)
{
    Reguly k;
    // Both sides are MA because a new rule starts on WN, so an editor that showed its defaults
    // instead of the stored row would fail here.
    const int id = k.regula(QStringLiteral("401-AB"), QStringLiteral("MA"), QStringLiteral("501-AB"), QStringLiteral("MA"));
    // Output 3 is filled while output 2 stays NULL, so the editor has both a set side and an unset
    // one to show.
    k.sql(QStringLiteral("UPDATE JV_PRZENIESIENIE SET KONTO_WY_3 = '490', WY_3_WN = 'MA' WHERE ID = ?"), {id});
    dmMain->tsnGlowna->commitRetaining();
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actZmien->trigger();
    TfrmPrzeniesienieDane *e = k.edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(wybrane(e->rgStrona[0]), QStringLiteral("MA"));
    EXPECT_EQ(wybrane(e->rgStrona[3]), QStringLiteral("MA"));
    EXPECT_EQ(wybrane(e->rgStrona[2]), QString()) << "a NULL side selects nothing";
    // Typing puts the rule into edit; every box of output 3 cleared.
    Reguly::wpisz(e, 3, QString());
    EXPECT_TRUE(l->queData->isEditing());
    // Clearing the pattern leaves the side button alone. It is the save that must drop the side:
    // the group still shows MA here, yet WY_3_WN is stored as NULL.
    EXPECT_EQ(wybrane(e->rgStrona[3]), QStringLiteral("MA"));
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.wiersz(id), QStringLiteral("401-AB MA 501-AB MA null null null null null null 1 0"));
}

TEST(PrzeniesieniaJV, ARuleWithoutInputOrFirstOutputIsRefusedWithNumberedLines)
{
    Reguly k;
    // One refused form: a label for failure messages, the two patterns to type, and the full text
    // expected in the box.
    struct Przypadek {
        const char *nazwa, *we, *wy1;
        QString tekst;
    };
    const QString naglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // With both patterns empty the box names the input alone, so a missing first output is
    // reported only once there is an input. That is why each expected text holds a single line
    // numbered 1.
    const Przypadek przypadki[] = {
        {"no input", "", "501-AA", naglowek + QStringLiteral("1. Konto wejściowe przeniesienia nie może być puste !\n")},
        {"no input, no output", "", "", naglowek + QStringLiteral("1. Konto wejściowe przeniesienia nie może być puste !\n")},
        {"no first output", "401-AA", "", naglowek + QStringLiteral("1. Konto wyjściowe 1 przeniesienia nie może być puste !\n")},
    };
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actDodaj->trigger();
    TfrmPrzeniesienieDane *e = k.edytor();
    ASSERT_NE(e, nullptr);
    for (const Przypadek &p : przypadki) {
        // Emptied for each case, so the count of 1 below belongs to this save alone.
        k.boxes.clear();
        // A refused save cleared the sides of the empty patterns: the user picks them again.
        e->rgStrona[0]->przycisk(0)->click();
        e->rgStrona[1]->przycisk(0)->click();
        Reguly::wpisz(e, 0, QLatin1String(p.we));
        Reguly::wpisz(e, 1, QLatin1String(p.wy1));
        e->actZapisz->trigger();
        ASSERT_EQ(k.boxes.count(), 1) << p.nazwa;
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Znaleziono błędy !! ")) << p.nazwa;
        EXPECT_EQ(k.boxes.last().icon, testenv::Icon::Warning) << p.nazwa;
        EXPECT_EQ(k.boxes.last().text, p.tekst) << p.nazwa;
        // The same pointer is expected, so the refused editor itself stays open and the next case
        // types over its patterns.
        EXPECT_EQ(k.edytor(), e) << p.nazwa << ": the editor stays open";
    }
    // None of the three refused saves may leave a row behind.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PRZENIESIENIE")).toInt(), 0);
    // Cancel keeps the editor; the typed patterns stay.
    k.boxes.answer(Button::Cancel);
    e->actAnuluj->trigger();
    EXPECT_EQ(k.edytor(), e);
    // 401-AA is what the last case, the one without a first output, typed.
    EXPECT_EQ(e->sWzorzec(0), QStringLiteral("401-AA"));
    // The rule is still unsaved after Cancel, so closing the editor asks again and needs its own
    // answer.
    k.boxes.answer(Button::No);
    Reguly::zamknij(e);
}

TEST(PrzeniesieniaJV, AChangeLeftWithNoIsDroppedAndTheListStaysOnTheRule)
{
    Reguly k;
    // The rule made first has the lower ID and the lower input pattern, so a comes first in
    // ascending order by either column and b first in descending order.
    const int a = k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    const int b = k.regula(QStringLiteral("402-AA"), QStringLiteral("WN"), QStringLiteral("502-AA"), QStringLiteral("WN"));
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    // Typing in the grid right after opening searches the input patterns.
    QTest::keyClicks(l->grdGrid, QStringLiteral("402"));
    EXPECT_EQ(l->edtTekst->text(), QStringLiteral("402"));
    // The search moved the list from the first rule to b, so the change below opens b.
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    l->actZmien->trigger();
    TfrmPrzeniesienieDane *e = k.edytor();
    ASSERT_NE(e, nullptr);
    Reguly::wpisz(e, 0, QStringLiteral("403-AA"));
    k.boxes.answer(Button::No);
    e->actAnuluj->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.edytor(), nullptr);
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("KONTO_WE")).asString(), QStringLiteral("402-AA"));
    // The line starts with KONTO_WE, and six characters cover "402-AA". Checking the table as well
    // as the dataset shows that 403-AA reached neither.
    EXPECT_EQ(k.wiersz(b).left(6), QStringLiteral("402-AA"));

    // Sorting by the input pattern: the first click descends and keeps the same rule.
    l->vKliknietoTytul(QStringLiteral("KONTO_WE"));
    EXPECT_FALSE(l->m_lista.bRosnaco);
    // Sorting rewrites one fixed line of the query. A text column is ordered by its upper-case
    // form under the Polish collation PXW_PLK, while ID is ordered plainly.
    EXPECT_EQ(l->queData->sql()[TfrmPrzeniesienie::kLiniaSortowania],
              QStringLiteral("ORDER BY UPPER(KONTO_WE) COLLATE PXW_PLK DESC"));
    // Checked before first() is called, because b also heads the descending list and moving there
    // would hide a lost position.
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    l->queData->first();
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    // Changing to another column starts ascending again, although the previous sort was
    // descending.
    l->vKliknietoTytul(QStringLiteral("ID"));
    EXPECT_EQ(l->queData->sql()[TfrmPrzeniesienie::kLiniaSortowania], QStringLiteral("ORDER BY ID ASC"));
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    l->queData->first();
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), a);
}

// A title the rules cannot be ordered by leaves the list open in its order, on its rule, with
// the database's reason told once.
TEST(PrzeniesieniaJV, AColumnTheRulesCannotBeReadByLeavesTheListOpenInItsOrder)
{
    Reguly k;
    const int a = k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    const int b = k.regula(QStringLiteral("402-AA"), QStringLiteral("WN"), QStringLiteral("502-AA"), QStringLiteral("WN"));
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->vKliknietoTytul(QStringLiteral("ID"));
    // Under ID ASC the first row is a. Standing on b makes a list that was reopened and left at
    // its top differ from one that kept its place.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), b));
    // The whole query is kept for comparison, so the failed sort must put back each line and not
    // just the ordering.
    const QStringList linie = l->queData->sql();
    k.boxes.clear();
    // BRAK is not a column of the rules, so the database refuses the query. The list must then
    // reopen with the old text, the old sort state and the old row.
    l->vKliknietoTytul(QStringLiteral("BRAK"));
    ASSERT_TRUE(l->queData->active());
    EXPECT_EQ(l->queData->sql(), linie);
    EXPECT_EQ(l->m_lista.sSortuj, QStringLiteral("ID"));
    EXPECT_TRUE(l->m_lista.bRosnaco);
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), b);
    // Moving to the first row shows that the data really is in the old order, not just that the
    // sort fields say so.
    l->queData->first();
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), a);
    EXPECT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST(PrzeniesieniaJV, DeletingAsksFirstAndAnEmptyListDeletesNothing)
{
    Reguly k;
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    // With no rule to delete the call returns false before asking, so no box appears.
    EXPECT_FALSE(l->bUsun());
    EXPECT_EQ(k.boxes.count(), 0);
    // The next rule is written straight into the table, so the list is closed and opened again to
    // read it.
    Reguly::zamknij(l);
    const int id = k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    l = k.lista();
    ASSERT_NE(l, nullptr);
    k.boxes.answer(Button::No);
    EXPECT_FALSE(l->bUsun());
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PRZENIESIENIE WHERE ID = ?"), {id}).toInt(), 1);
    k.boxes.answer(Button::Yes);
    // The Delete key in the grid takes the same path as bUsun, question included, and uses up the
    // Yes queued above.
    QTest::keyClick(l->grdGrid, Qt::Key_Delete);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PRZENIESIENIE WHERE ID = ?"), {id}).toInt(), 0);
}

TEST(PrzeniesieniaJV, ThePickerHandsBackTheChosenRuleOrZero)
{
    Reguly k;
    const int id = k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    QWidget wolajacy;
    // Both ways out are tried on one caller: choosing hands back the rule's ID, cancelling hands
    // back 0.
    for (const bool wybierz : {true, false}) {
        // The start value is neither 0 nor a rule's ID, so a picker that wrote nothing back could
        // not pass for a cancelled one.
        wolajacy.setProperty("Tag", -5);
        // The call returns while the picker is still open. The caller is disabled meanwhile, and
        // its Tag is read after the picker has closed.
        dmFinanse->vPrzeniesienieModalne(&wolajacy);
        auto *l = qobject_cast<TfrmPrzeniesienie *>(k.glowne->findMdiChild(QStringLiteral("TfrmPrzeniesienie")));
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(wolajacy.isEnabled());
        EXPECT_TRUE(l->actWybierz->isEnabled());
        (wybierz ? l->actWybierz : l->actAnuluj)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wolajacy.isEnabled());
        EXPECT_EQ(wolajacy.property("Tag").toInt(), wybierz ? id : 0);
    }
}

TEST(PrzeniesieniaJV, TheWindowRightsRefuseViewingAddingAndDeleting)
{
    Reguly k;
    const int id = k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    // The rule is written before the rights are taken away, so the refusals below have a row they
    // could have touched.
    k.uzytkownik(0, 0, 0, 0);
    k.boxes.clear();
    EXPECT_EQ(k.lista(), nullptr);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(k.boxes.last().text, dmMain->sBrakPodgladu);
    QWidget wolajacy;
    // The picker needs the viewing right too. When refused it must leave the caller enabled, since
    // no window would be there to enable it again.
    dmFinanse->vPrzeniesienieModalne(&wolajacy);
    EXPECT_TRUE(wolajacy.isEnabled());
    EXPECT_EQ(k.glowne->mdiChildCount(), 0);

    k.uzytkownik(1, 0, 0, 0);
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    // Adding and changing are refused with the same text, and the list must stay enabled because
    // no editor opened to release it.
    for (QAction *a : {l->actDodaj, l->actZmien}) {
        k.boxes.clear();
        a->trigger();
        ASSERT_EQ(k.boxes.count(), 1);
        EXPECT_EQ(k.boxes.last().text, dmMain->sBrakDopisuEdycji);
        EXPECT_EQ(k.edytor(), nullptr);
        EXPECT_TRUE(l->isEnabled());
    }
    k.boxes.clear();
    // The refusal is the last box shown, and the row count below confirms that the rule stayed.
    EXPECT_FALSE(l->bUsun());
    EXPECT_EQ(k.boxes.last().text, dmMain->sBrakUsuwania);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PRZENIESIENIE WHERE ID = ?"), {id}).toInt(), 1);
    // Puts the session's user back to 0, so the user without rights does not stay set in dmMain
    // after this test.
    dmMain->UstalUzytkownikID(0);
}

// Pictures of the rule list and the rule editor, on request.
KELM_PICTURE(PrzeniesieniaJV, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Reguly k;
    k.regula(QStringLiteral("401-AA"), QStringLiteral("WN"), QStringLiteral("501-AA"), QStringLiteral("WN"));
    // An inactive rule with MA sides next to an active one with WN sides, so the picture shows
    // both kinds of row.
    k.regula(QStringLiteral("402-AB"), QStringLiteral("MA"), QStringLiteral("502-BA"), QStringLiteral("MA"), 0);
    TfrmPrzeniesienie *l = k.lista();
    ASSERT_NE(l, nullptr);
    // The grid asks for rows past its first screen from a zero timer, as the event loop runs.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(l->grdGrid->model()->rowCount(), 2);
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/przeniesienia.png")));
    l->actDodaj->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/przeniesienie-nowe.png")));
    // The new rule is unsaved, so closing its editor asks the question, and No drops it.
    k.boxes.answer(Button::No);
    Reguly::zamknij(k.edytor());
}

} // namespace
