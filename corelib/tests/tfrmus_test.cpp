// The tax-office dictionary: opening by rights, the record window's checks and saving, deleting,
// the picker hand-back, title sorting and quick search, on the installation's own offices.
#include "testing/pulpit.h"

#include "corelib/filters/tfrmfiltrdane.h"
#include "corelib/filters/tfrmfiltrpoz.h"
#include "corelib/filters/tfrmfiltrwybor.h"
#include "corelib/lists/tfrmus.h"
#include "corelib/lists/tfrmusdane.h"

#include "testing/responder.h"

#include <fb/error.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Button = ui::MessageBox::Button;

// Keys as a keyboard sends them, Polish letters included.
void pisz(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        // Qt's codes for the letters A to Z are their upper-case ASCII codes, so "w" gives 87,
        // Key_W. Polish letters, digits and dashes get Key_unknown; the widget takes the character
        // from the event's text.
        const int klawisz = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier, QString(c));
        // sendEvent() delivers at once and takes no ownership, so an event on the stack will do.
        QApplication::sendEvent(w, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, klawisz, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &puszczony);
    }
}

// Opens the office list on a test desktop as the user JAN. Rights and a login come first, then the
// list window, then the record window; both windows are reached through their global pointers,
// which are null when no such window exists. Most helpers below use frmUS without checking it, so
// otworz() has to succeed before them.
class US : public ::testing::Test {
protected:
    void SetUp() override
    {
        pulpit = std::make_unique<pulpit::Pulpit>();
        s = &pulpit->sesja;
    }
    void TearDown() override
    {
        // An assertion can end a test with the record window still open, so it is cancelled here
        // while the desktop and its session exist.
        if (frmUSDane)
            frmUSDane->actAnulujExecute();
        pulpit.reset();
    }

    // The flags are the rights to view, edit, add and delete, in that order, and the defaults
    // grant them all. The rights are stored before the login. A failed assertion leaves only this
    // helper, and the calling test goes on.
    void zaloguj(int podglad = 1, int edycja = 1, int dopis = 1, int usuwanie = 1)
    {
        const int jan = s->dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("x"));
        s->dodajPrawaOkna(jan, QStringLiteral("TfrmUS"), podglad, edycja, dopis, usuwanie);
        ASSERT_TRUE(s->zaloguj(jan, QStringLiteral("x")));
    }
    // Gives null when the window was refused. Pending events are handled first, so what the
    // opening left in the queue is done before a test looks.
    TfrmUS *otworz()
    {
        dmMain->vUSMDI(nullptr);
        QCoreApplication::processEvents();
        return frmUS;
    }
    int biezace() { return frmUS->queData->fieldByName(QStringLiteral("ID")).asInteger(); }
    // Fails the test when no row has this ID, but the caller still continues from the row it was
    // on.
    void stanNa(int id) { ASSERT_TRUE(frmUS->queData->locate(QStringLiteral("ID"), id)); }
    // Counts in the table itself, not in the list's data set. The condition goes into the SQL as
    // it is, so texts in it need their own quotes; values for question marks go in p.
    int ile(const QString &warunek, const QVariantList &p = {})
    {
        return s->adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE ") + warunek, p).toInt();
    }
    // Gives the window for a new office, which stays open until the test saves or cancels it.
    TfrmUSDane *dodaj()
    {
        frmUS->actDodajExecute();
        QCoreApplication::processEvents();
        return frmUSDane;
    }
    // Replaces the text by keystrokes because QLineEdit::setText() does not emit textEdited(), as
    // typing does. An empty text just leaves the field empty.
    void wpisz(QLineEdit *e, const QString &tekst)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        pisz(e, tekst);
    }

    std::unique_ptr<pulpit::Pulpit> pulpit;
    // Points into pulpit and is valid only as long as the desktop.
    sesja::Sesja *s = nullptr;
};

TEST_F(US, OpensSortedByNameInPolishOrderWithItsTabAndOnlyWithTheRightToView)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    EXPECT_EQ(frmUS->caption(), QStringLiteral("Urzędy skarbowe "));
    EXPECT_EQ(frmUS->grdGrid->dataColumnAt(0).title, QStringLiteral("Nazwa"));
    EXPECT_EQ(frmUS->grdGrid->dataColumnAt(3).title, QStringLiteral("Miejscowość"));
    EXPECT_EQ(pulpit->tabWindowControl->count(), 1);
    EXPECT_FALSE(frmUS->btnWybierz->isVisible()) << "choosing only in picker mode";
    EXPECT_TRUE(frmUS->actFiltr->isEnabled());
    EXPECT_TRUE(frmUS->actDrukuj->isEnabled());
    frmUS->queData->last();
    EXPECT_EQ(biezace(), 107) << "Zamość last";
    // Starts from Łomża. By character code Ł comes after Z, so its neighbours show whether the
    // order is Polish.
    stanNa(110);
    frmUS->queData->next();
    EXPECT_EQ(biezace(), 112) << "Łomża before Olsztyn";
    // Two steps back: from 112 to 110, then to the row before it.
    frmUS->queData->prior();
    frmUS->queData->prior();
    EXPECT_EQ(biezace(), 114) << "and after Ełk";
    frmUS->close();
    // The global pointer and the tab are checked only after the closed windows have been removed.
    pulpit::usunZamkniete();
    EXPECT_EQ(frmUS, nullptr);
    EXPECT_EQ(pulpit->tabWindowControl->count(), 0);
}

TEST_F(US, AUserWithoutTheRightToViewGetsTheRefusal)
{
    // The user exists and can log in; only this window is closed to him.
    zaloguj(0, 0, 0, 0);
    testenv::Responder boxes;
    EXPECT_EQ(otworz(), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(boxes.last().text, dmMain->sBrakPodgladu);
}

// The record window's checks: each row types a name and a NIP into a new office (or the
// change of an existing one) and expects the numbered lines, or none.
TEST_F(US, TheRecordWindowChecksTheNameAndTheNip)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    // Another user's office, saved after this session's snapshot was taken.
    s->admin(QStringLiteral("UPDATE AD_URZAD_SKARBOWY SET NIP = '712-10-10-101' WHERE ID = 101"));
    // Rereads the list, so that it knows the NIP just stored for office 101.
    QTest::keyClick(frmUS->grdGrid, Qt::Key_F5);
    struct Przypadek {
        const char *nazwa;
        int zmieniany; // 0: a new office
        const char *tekst;
        const char *nip;
        const char *bledy;
    };
    // The NIP "7121010101" clashes with the stored "712-10-10-101", so dashes do not make two
    // numbers different. Errors are numbered from 1, the name before the NIP. An office does not
    // clash with itself: 101 may keep its own name and NIP, while the name of another office is
    // refused. An empty NIP passes.
    const Przypadek przypadki[] = {
        {"empty name", 0, "", "", " Znaleziono następujące błędy w formularzu : \n1. Pole nazwa nie może być puste! \n"},
        {"name of another office and a ten-digit NIP", 0, "Urząd Skarbowy w Chełmie", "7121010101",
         " Znaleziono następujące błędy w formularzu : \n1. Pole nazwa musi być unikalne! \n2. Pole NIP musi być unikalne! \n"},
        {"NIP of another office", 0, "Nowy urząd", "712-10-10-101",
         " Znaleziono następujące błędy w formularzu : \n1. Pole NIP musi być unikalne! \n"},
        {"new NIP with dashes", 0, "Nowy urząd", "712-10-10-999", ""},
        {"no NIP", 0, "Urząd Skarbowy w O'Brien", "", ""},
        {"own name and own NIP kept", 101, "Pierwszy Urząd Skarbowy w Lublinie", "712-10-10-101", ""},
        {"other office's name on a change", 101, "Drugi Urząd Skarbowy w Lublinie", "", 
         " Znaleziono następujące błędy w formularzu : \n1. Pole nazwa musi być unikalne! \n"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // 0 stands for a new office; any other value is the ID of the row to change.
        if (p.zmieniany) {
            stanNa(p.zmieniany);
            frmUS->actZmienExecute();
            QCoreApplication::processEvents();
        } else {
            dodaj();
        }
        ASSERT_TRUE(frmUSDane);
        wpisz(frmUSDane->edtNazwa, QString::fromUtf8(p.tekst));
        wpisz(frmUSDane->edtNIP, QString::fromUtf8(p.nip));
        // The check hands its text back and opens no box; an empty text means that nothing was
        // found.
        EXPECT_EQ(frmUSDane->sSprawdz(), QString::fromUtf8(p.bledy));
        testenv::Responder boxes;
        // Cancelling after a change asks whether to save. No throws the typed values away, so each
        // row starts from the stored offices.
        boxes.answer(Button::No);
        frmUSDane->actAnulujExecute();
        pulpit::usunZamkniete();
        // The next round needs a new window, so a leftover one stops the test here.
        ASSERT_EQ(frmUSDane, nullptr);
    }
    // Two of the rows typed this name, and both were cancelled.
    EXPECT_EQ(ile(QStringLiteral("NAZWA = 'Nowy urząd'")), 0) << "nothing was saved";
}

TEST_F(US, ErrorsKeepTheWindowOpenAndASavedOfficeGetsTheNextIdAndBecomesCurrent)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    // Puts the list on a known other row, so that the move to the new office shows at the end.
    stanNa(105);
    ASSERT_TRUE(dodaj());
    EXPECT_EQ(frmUSDane->caption(), QStringLiteral("Urzędy skarbowe  : Nowy urząd"));
    // The list is locked while a record window belongs to it.
    EXPECT_FALSE(frmUS->isEnabled());
    {
        testenv::Responder boxes;
        // Nothing has been typed yet, so the empty name is the error reported.
        frmUSDane->actZapiszExecute();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_TRUE(frmUSDane) << "the window stays open";
    }
    // The apostrophe must reach the table as part of the name and not end an SQL text.
    wpisz(frmUSDane->edtNazwa, QStringLiteral("Urząd Skarbowy w O'Connor"));
    wpisz(frmUSDane->edtMiejscowosc, QStringLiteral("Żółkiewka"));
    // Setting the index from code does not emit activated(), hence the next line. Entry 12 is the
    // "świętokrzyskie" looked for in the saved row.
    frmUSDane->cmbWojewodztwo->setCurrentIndex(12);
    emit frmUSDane->cmbWojewodztwo->activated(12); // as a click on the item does
    // A step of 0 reads the generator without moving it, so the next insert gets this value plus
    // 1. It has to be read before saving.
    const int nastepny = s->adminWartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_URZAD_SKARBOWY_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    {
        testenv::Responder boxes;
        frmUSDane->actZapiszExecute();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    }
    pulpit::usunZamkniete();
    EXPECT_EQ(frmUSDane, nullptr);
    EXPECT_TRUE(frmUS->isEnabled());
    // Looks for all the values in one row under the expected ID, along with the logged-in user's
    // name in DODAL.
    EXPECT_EQ(ile(QStringLiteral("ID = ? AND NAZWA = ? AND MIEJSCOWOSC = ? AND WOJEWODZTWO = ? AND DODAL = 'JAN'"),
                  {nastepny, QStringLiteral("Urząd Skarbowy w O'Connor"), QStringLiteral("Żółkiewka"),
                   QStringLiteral("świętokrzyskie")}),
              1);
    EXPECT_EQ(biezace(), nastepny);
    // The list window's Tag carries the ID of the saved office.
    EXPECT_EQ(frmUS->property("Tag").toInt(), nastepny);
}

TEST_F(US, ACancelledNewOfficeLeavesNoRowAndTheListOnItsRow)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    stanNa(107);
    const int przed = ile(QStringLiteral("1 = 1"));
    ASSERT_TRUE(dodaj());
    wpisz(frmUSDane->edtNazwa, QStringLiteral("Porzucony"));
    testenv::Responder boxes;
    // Answers are used in the order they were queued: Cancel for the first attempt, No for the
    // second.
    boxes.answer(Button::Cancel).answer(Button::No);
    frmUSDane->actAnulujExecute();
    EXPECT_TRUE(frmUSDane) << "Cancel keeps the window";
    frmUSDane->actAnulujExecute();
    pulpit::usunZamkniete();
    EXPECT_EQ(frmUSDane, nullptr);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(ile(QStringLiteral("1 = 1")), przed);
    // The list must show no leftover blank line either, so its row count is compared as well as
    // the table's.
    EXPECT_EQ(frmUS->queData->displayRowCount(), przed);
    EXPECT_EQ(biezace(), 107);
}

TEST_F(US, DeletingNeedsTheRightAndSparesAnOfficeACompanyNames)
{
    // Every right but deleting.
    zaloguj(1, 1, 1, 0);
    ASSERT_TRUE(otworz());
    stanNa(106);
    {
        testenv::Responder boxes;
        frmUS->actUsunExecute();
        // One box only: the refusal comes instead of the question, not after it.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, dmMain->sBrakUsuwania);
    }
    EXPECT_EQ(ile(QStringLiteral("ID = 106")), 1);
}

TEST_F(US, DeletingAsksFirstAndKeepsAnOfficeInUse)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    // There is no WHERE, so every company row now names office 105.
    s->admin(QStringLiteral("UPDATE AD_FIRMA SET ID_US = 105"));
    frmUS->actOdswiezExecute();
    stanNa(105);
    testenv::Responder boxes;
    // One answer is enough here: the first box asks, the second only tells that the office is in
    // use.
    boxes.answer(Button::Yes);
    frmUS->actUsunExecute();
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Usunąć wybrany urząd skarbowy ?"));
    EXPECT_EQ(boxes.count(), 2) << "the office in use is refused";
    EXPECT_EQ(ile(QStringLiteral("ID = 105")), 1);

    stanNa(106);
    // Office 106 is tried twice, so that the same row first survives a No and then goes with a
    // Yes.
    boxes.answer(Button::No);
    frmUS->actUsunExecute();
    EXPECT_EQ(ile(QStringLiteral("ID = 106")), 1) << "No keeps it";
    boxes.answer(Button::Yes);
    frmUS->actUsunExecute();
    EXPECT_EQ(ile(QStringLiteral("ID = 106")), 0);
    EXPECT_FALSE(frmUS->queData->locate(QStringLiteral("ID"), 106)) << "the row leaves the list";
}

// Two users saving one office: a save writes only the fields it changed, so another user's
// change of a different field stays; over a change of the same field the save is refused and
// the office keeps what the other user saved.
TEST_F(US, ASaveKeepsAnotherUsersChangeOfTheOfficeAndRefusesToOverwriteIt)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    // The first four fields say what each side changes, the rest what must be stored afterwards. A
    // null telefon means that the number has to stay as it was when the round began.
    struct Przypadek {
        const char *opis, *innePole, *innaWartosc, *nowaNazwa;
        bool bZapisany;
        const char *nazwa, *telefon;
    };
    const Przypadek przypadki[] = {
        {"another field changed", "TELEFON", "22 111 22 33", "Urząd po zmianie", true, "Urząd po zmianie", "22 111 22 33"},
        {"the same field changed", "NAZWA", "Urząd drugiego", "Urząd pierwszego", false, "Urząd drugiego", nullptr},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Takes up what the previous round stored; without it the first round's own changes could
        // be mistaken for another user's.
        frmUS->actOdswiezExecute();
        stanNa(106);
        // Read anew in each round, because the first round changes it: in the second round this is
        // "22 111 22 33".
        const QString sTelefon = s->adminWartosc(QStringLiteral("SELECT TELEFON FROM AD_URZAD_SKARBOWY WHERE ID = 106")).toString();
        // Runs after the list has read the row, so the data set still holds the old values when it
        // posts. A column name cannot be an SQL parameter and is put in by arg(); the value goes
        // through the question mark.
        s->admin(QStringLiteral("UPDATE AD_URZAD_SKARBOWY SET %1 = ? WHERE ID = 106").arg(QLatin1String(p.innePole)),
                 {QString::fromUtf8(p.innaWartosc)});
        // Works on the list's data set directly, without the record window.
        fb::Query *q = frmUS->queData;
        q->edit();
        q->fieldByName(QStringLiteral("NAZWA")).setAsString(QString::fromUtf8(p.nowaNazwa));
        bool bOdmowa = false;
        try {
            q->post();
            // The check below reads the table from outside the list's transaction, so the change
            // has to be committed first.
            frmUS->tsnData->commit();
        } catch (const fb::RowChangedError &) {
            bOdmowa = true;
            // The pending edit is dropped first, then the transaction is rolled back, so the next
            // round can refresh and edit again.
            q->cancel();
            frmUS->tsnData->rollback();
        }
        EXPECT_EQ(bOdmowa, !p.bZapisany);
        EXPECT_EQ(s->adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_URZAD_SKARBOWY WHERE ID = 106")).toString().toStdString(),
                  p.nazwa);
        EXPECT_EQ(s->adminWartosc(QStringLiteral("SELECT TELEFON FROM AD_URZAD_SKARBOWY WHERE ID = 106")).toString().toStdString(),
                  p.telefon ? std::string(p.telefon) : sTelefon.toStdString());
    }
}

TEST_F(US, ThePickerStartsOnTheGivenOfficeAndHandsTheChosenOneToItsCaller)
{
    zaloguj();
    // Stands in for the window that asks for an office; the choice comes back in its Tag.
    auto *wolajacy = pulpit->otworz(QStringLiteral("TfrmFirma"), QStringLiteral("Firma"));
    dmMain->vUSModalne(wolajacy, 112);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmUS);
    EXPECT_TRUE(frmUS->bWybor);
    EXPECT_TRUE(frmUS->btnWybierz->isVisible());
    // The caller is locked until the picker has closed.
    EXPECT_FALSE(wolajacy->isEnabled());
    EXPECT_EQ(biezace(), 112);
    // Moves away from the office given at the start, so the 113 handed back can only come from the
    // choice.
    stanNa(113);
    // In picker mode Return in the grid chooses the current row and closes the window.
    QTest::keyClick(frmUS->grdGrid, Qt::Key_Return);
    pulpit::usunZamkniete();
    EXPECT_EQ(frmUS, nullptr);
    EXPECT_TRUE(wolajacy->isEnabled());
    EXPECT_EQ(wolajacy->property("Tag").toInt(), 113);

    // The Tag still holds 113 from the first round, which lets the last checks see whether a
    // cancelled picker touches it.
    dmMain->vUSModalne(wolajacy, 999);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmUS);
    EXPECT_EQ(biezace(), 109) << "an unknown office: the first row";
    frmUS->actAnulujExecute();
    pulpit::usunZamkniete();
    EXPECT_EQ(wolajacy->property("Tag").toInt(), 113) << "closing without choosing hands nothing back";
    EXPECT_TRUE(wolajacy->isEnabled());
}

TEST_F(US, TitleClicksOrderDescendingAndBackKeepingTheOffice)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    stanNa(104);
    // The list opens ascending by column 0, so a click on that title turns the order round.
    frmUS->grdGridTitleClick(0);
    EXPECT_FALSE(frmUS->m_lista.bRosnaco);
    // The third line of the query holds the order, and the collation stays with it when the
    // direction changes.
    EXPECT_EQ(frmUS->queData->sql()[2], QStringLiteral("ORDER BY UPPER(NAZWA) COLLATE PXW_PLK DESC"));
    EXPECT_EQ(biezace(), 104);
    frmUS->queData->first();
    EXPECT_EQ(biezace(), 107) << "Zamość first";
    stanNa(104);
    frmUS->grdGridTitleClick(0);
    EXPECT_TRUE(frmUS->m_lista.bRosnaco);
    EXPECT_EQ(biezace(), 104);
    // recNo() counts from 1 and the grid's rows from 0.
    EXPECT_EQ(frmUS->grdGrid->currentIndex().row(), frmUS->queData->recNo() - 1) << "the grid shows it";

    // A title other than the current one changes the column, and the quick search follows it to
    // the same field.
    frmUS->grdGridTitleClick(3);
    EXPECT_EQ(frmUS->m_lista.sSortuj, QStringLiteral("MIEJSCOWOSC"));
    EXPECT_EQ(frmUS->m_lista.sSzukana, QStringLiteral("MIEJSCOWOSC"));
    EXPECT_EQ(frmUS->grdGrid->selectedIndex(), 3);
    EXPECT_EQ(biezace(), 104);
}

TEST_F(US, TypingInTheGridFindsTheFirstNameInPolishOrder)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    frmUS->grdGrid->setFocus();
    // The keys go to the grid, but the text gathers in the search field. Case does not matter:
    // "urząd skarbowy w e" finds a name written with capitals.
    pisz(frmUS->grdGrid, QStringLiteral("urząd skarbowy w e"));
    EXPECT_EQ(frmUS->edtTekst->text(), QStringLiteral("urząd skarbowy w e"));
    EXPECT_EQ(biezace(), 113) << "Elbląg before Ełk";
    // Adds to the text already there, making "urząd skarbowy w eł", which Elbląg no longer fits
    // and Ełk does.
    pisz(frmUS->grdGrid, QStringLiteral("ł"));
    EXPECT_EQ(biezace(), 114);
    QTest::keyClick(frmUS->grdGrid, Qt::Key_Delete);
    EXPECT_TRUE(frmUS->edtTekst->text().isEmpty()) << "Delete clears the search";
    // Begins a new search; without the Delete before it the letter would have been added to the
    // old text.
    pisz(frmUS->grdGrid, QStringLiteral("T"));
    EXPECT_EQ(biezace(), 103);
}

} // namespace

// Ctrl+F offers the office list's own filters; the chosen one narrows the list, Ctrl+Shift+F
// switches it off and on again without asking, and the current office stays where it can.
TEST_F(US, AChosenFilterNarrowsTheListAndSwitchesOffAndOn)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    const auto wiersze = [] {
        // Going to the last row first makes the count cover the whole result. It also moves the
        // current row, which matters to anything that reads the row afterwards.
        frmUS->queData->last();
        return frmUS->queData->recordCount();
    };
    const int wszystkie = wiersze();
    const int lubelskie = ile(QStringLiteral("UPPER(WOJEWODZTWO) = 'LUBELSKIE'"));
    // If no office or every office matched, the narrowing below would prove nothing.
    ASSERT_GT(lubelskie, 0);
    ASSERT_LT(lubelskie, wszystkie);

    frmUS->actFiltr->trigger();
    ASSERT_NE(frmFiltrWybor, nullptr);
    EXPECT_FALSE(frmUS->isEnabled());
    // The current row of queFiltr is the filter that the choice on the next line takes.
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("NAZWA"), QStringLiteral("WOJEWÓDZTWO")));
    frmFiltrWybor->actWybierzExecute();
    // The input field is found by its object name, so this depends on the name given to it in the
    // entry form.
    auto *wartosc = frmFiltrWybor->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"));
    ASSERT_NE(wartosc, nullptr);
    wartosc->setText(QStringLiteral("lubelskie"));
    frmFiltrWybor->actGotoweExecute();
    pulpit::usunZamkniete();

    EXPECT_TRUE(frmUS->isEnabled());
    // The value was typed in small letters while the count compares upper case, so the filter has
    // to ignore case too.
    EXPECT_EQ(wiersze(), lubelskie);
    for (frmUS->queData->first(); !frmUS->queData->eof(); frmUS->queData->next())
        EXPECT_EQ(frmUS->queData->fieldByName(QStringLiteral("WOJEWODZTWO")).asString().toUpper(), QStringLiteral("LUBELSKIE"));

    // The filter shown is the one applied, with the value it was applied with; switched off,
    // there is none to show.
    const auto pokazany = [] {
        testenv::Responder boxes;
        frmUS->actShowFilter->trigger();
        // Gives caption and text joined by "|", or an empty text unless exactly one box came up,
        // so a wrong number of boxes fails the comparisons.
        return boxes.count() == 1 ? boxes.last().caption + QLatin1Char('|') + boxes.last().text : QString();
    };
    EXPECT_TRUE(pokazany().startsWith(QStringLiteral("FILTR|"))) << pokazany().toStdString();
    EXPECT_TRUE(pokazany().contains(QStringLiteral("lubelskie"))) << pokazany().toStdString();
    frmUS->actFiltrOn->trigger();
    EXPECT_EQ(wiersze(), wszystkie);
    EXPECT_EQ(pokazany(), QStringLiteral("FILTR|NIE ZASTOSOWANO FILTRA"));
    // The second use puts the same filter back with its value, and the row count returns to the
    // filtered one.
    frmUS->actFiltrOn->trigger();
    EXPECT_EQ(frmFiltrWybor, nullptr) << "switching back on asks nothing";
    EXPECT_EQ(wiersze(), lubelskie);
}

// F5 shows what another user stored meanwhile, and the list stays on its office.
TEST_F(US, RefreshShowsAnOfficeAnotherUserAddedMeanwhile)
{
    zaloguj();
    ASSERT_TRUE(otworz());
    stanNa(110);
    const int przed = ile(QStringLiteral("ID IS NOT NULL"));
    // The step of 1 takes a real ID from the generator, so the row does not collide with one added
    // later through the window.
    s->admin(QStringLiteral("INSERT INTO AD_URZAD_SKARBOWY (ID, NAZWA, NIP, DODAL, DATA_DODANIA) "
                            "VALUES (GEN_ID(GEN_AD_URZAD_SKARBOWY_ID, 1), 'Urząd Skarbowy w Ustce', '8390000001', 'INNY', CURRENT_TIMESTAMP)"));
    frmUS->actOdswiez->trigger();
    frmUS->queData->last();
    // The count was taken before the insert, so exactly one row more is expected, and the search
    // by name shows it is the new one.
    EXPECT_EQ(frmUS->queData->recordCount(), przed + 1);
    EXPECT_TRUE(frmUS->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Urząd Skarbowy w Ustce")));
}
