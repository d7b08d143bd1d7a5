// The VAT-7 windows: the list with its refusals, lock and unlock asked and guarded by the
// window right, a new return filled, computed, checked and saved, the editor's pages laid out
// as the form's sections with each layout's box numbers, and a locked return kept read-only,
// its header too.

#include "faktury.h"
#include "testing/windowchecks.h"
#include "corelib/cdane.h"

#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmvat7par.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <sys/formats.h>
#include <utility>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Gives each test a database with invoices and a main window for the list and the editor to open
// in. The windows are reached through the globals frmVAT7 and frmVAT7Dane, so a test that stops
// halfway leaves them set, and TearDown has to close them before the next one starts.
class OknaVAT7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
    }
    // The order matters: an open editor is cancelled first, then the remaining children are
    // closed, and the events this queued are handled while the main window still exists. The
    // database fixture is a member and outlives all of it.
    void TearDown() override
    {
        if (frmVAT7Dane)
            frmVAT7Dane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    // Opens the list through CRejestr and returns the global pointer, which the test does not own.
    // It may be called again within a test, as the one on button faces does.
    TfrmVAT7 *lista()
    {
        CRejestr::vVAT7MDI(nullptr);
        return frmVAT7;
    }
    // A saved return of period 3 with the given boxes.
    int deklaracja(int rok, int blokada, const QString &c29 = QStringLiteral("0"))
    {
        // The ID is drawn before the insert so that it can be returned. A test that writes a
        // return after opening the list has to close and reopen DM->queVAT7 before the list shows
        // it.
        const int id = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_RE_VAT7_ID, 1) FROM RDB$DATABASE")).toInt();
        // The year is independent of period 3, so a return can be given a year the database's
        // period does not have. The name and the filling date are filled in so that the editor's
        // checks on them stay quiet.
        f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                             "DATA_WYPELNIENIA, NIP_FIRMY, C29) VALUES (?, 3, ?, 3, 1, 10, ?, '2', '2', 'Jan', 'Nowak', CURRENT_DATE, "
                             "'521-000-11-22', ?)"),
              {id, rok, blokada, c29});
        return id;
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

TEST_F(OknaVAT7, AnEmptyListRefusesChangeAndDelete)
{
    TfrmVAT7 *l = lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->caption(), QStringLiteral("Deklaracje VAT-7"));
    // With no row to work on, both buttons answer with a message, and the change must not open an
    // editor either, which the last check covers.
    l->btnModyfikujVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Dopisz deklarację"));
    l->btnUsunVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak deklaracji"));
    EXPECT_EQ(frmVAT7Dane, nullptr);
}

TEST_F(OknaVAT7, ANewReturnIsFilledComputedCheckedAndSaved)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"));
    const int fs = f.faktura(true, rej, QStringLiteral("FS/1"), 3);
    // This fixture keeps the seeded parameters, under which the line's net goes to box 29 and its
    // tax to box 30.
    f.linia(true, fs, QStringLiteral("1000.40"), QStringLiteral("220.09"));
    TfrmVAT7 *l = lista();
    l->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    EXPECT_EQ(ed->iUklad, 2010);
    EXPECT_TRUE(ed->rbZlozenie->isChecked());
    EXPECT_TRUE(ed->rbWniosek1Nie->isChecked());
    EXPECT_EQ(ed->pola[QStringLiteral("KRAJ")]->text(), QStringLiteral("POLSKA"));
    EXPECT_EQ(ed->pola[QStringLiteral("NAZWA_PELNA")]->text().isEmpty(), false) << "the company header";
    // The signatory's names are filled in while the period is still missing, so the first save has
    // to fail on the period.
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Kowalska"));

    f.boxes.clear();
    EXPECT_FALSE(ed->vZapisz());
    // The faults are numbered from 1 and the missing period comes first. The comparison covers the
    // beginning of the text alone, so further faults may follow it.
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Brak Daty deklaracji!\n")))
        << f.boxes.last().text.toStdString();

    // The period is set before the computation because it decides which invoices are summed. It
    // also removes the fault reported above.
    ed->vUstawOkres(3);
    ed->btnPobierzClick();
    EXPECT_EQ(ed->pozycje[29]->text(), QStringLiteral("1000"));
    EXPECT_EQ(ed->pozycje[30]->text(), QStringLiteral("220"));
    // The total in box 46 comes from the 220 in box 30. Nothing is deductible here, so the same
    // 220 is payable in box 58.
    EXPECT_EQ(ed->sumy[46]->text(), QStringLiteral("220")) << "the tax total";
    EXPECT_EQ(ed->sumy[58]->text(), QStringLiteral("220")) << "payable";
    // A decimal comma is accepted as typed. The half is rounded up on saving, which gives 11.
    ed->pozycje[21]->setText(QStringLiteral("10,50"));
    ed->btnZapiszClick();
    // The editor closes after a successful save, and the global pointer is checked once the
    // pending events have run. If the save was refused, the messages collected so far are printed.
    QApplication::processEvents();
    EXPECT_EQ(frmVAT7Dane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The 2 read from WNIOSEK1 is the stored form of the No button checked above, and the 1 before
    // the lock is the KOREKTA of a new return.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ROK, MC, KOREKTA, BLOKADA, WERSJA, WNIOSEK1, C21, C29, C30, IMIE, KRAJ FROM RE_VAT7")),
              QStringList{QStringLiteral("%1 3 1 0 10 2 11.0000 1000.0000 220.0000 Anna POLSKA").arg(ksiegi::kRok)})
        << "a typed 10,50 is 11 whole złoty";
}

TEST_F(OknaVAT7, TheFormsRulesOnTheClosingBoxes)
{
    deklaracja(2010, 0, QStringLiteral("1000"));
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    // Tax of 300 less 100 deductible leaves 200, the most box 56 may hold. The two cases stand on
    // either side of that limit.
    ed->pozycje[30]->setText(QStringLiteral("300"));
    ed->pozycje[52]->setText(QStringLiteral("100"));
    struct Przypadek {
        const char *nazwa;
        const char *c56, *c61, *c62, *c65;
        const char *blad; // empty: passes
    } przypadki[] = {
        {"56 equal to tax less deductible", "200", "0", "0", "0", ""},
        {"56 one złoty more", "201", "0", "0", "0", "Pozycja 56 nie może byc większa"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ed->pozycje[56]->setText(QString::fromLatin1(c.c56));
        ed->pozycje[61]->setText(QString::fromLatin1(c.c61));
        ed->pozycje[62]->setText(QString::fromLatin1(c.c62));
        ed->pozycje[65]->setText(QString::fromLatin1(c.c65));
        // sBledy runs the checks and returns their text without saving, so it can be called
        // repeatedly on the same editor. An empty text means the form passes.
        const QString b = ed->sBledy();
        if (*c.blad == 0)
            EXPECT_TRUE(b.isEmpty()) << b.toStdString();
        else
            EXPECT_TRUE(b.contains(QString::fromUtf8(c.blad))) << b.toStdString();
    }
    // An excess of 100 must be refunded or carried over in full.
    ed->pozycje[30]->setText(QStringLiteral("0"));
    // Tax is now 0 against 100 deductible, so box 60 shows an excess of 100. A refund of 60 in box
    // 61 and 40 carried over in box 65 use it up, and box 62 accounts for the whole refund.
    ed->pozycje[56]->setText(QStringLiteral("0"));
    ed->pozycje[61]->setText(QStringLiteral("60"));
    ed->pozycje[62]->setText(QStringLiteral("60"));
    ed->pozycje[65]->setText(QStringLiteral("40"));
    EXPECT_TRUE(ed->sBledy().isEmpty()) << ed->sBledy().toStdString();
    // 60 refunded and 30 carried over make 90, which leaves 10 of the excess unaccounted for.
    ed->pozycje[65]->setText(QStringLiteral("30"));
    EXPECT_TRUE(ed->sBledy().contains(QStringLiteral("Nadwyzka podatku Pozycja 60")));
    // Box 65 goes back to 40 so that the next fault comes from the refund's parts: 50 in box 62
    // with nothing in 63 and 64 does not make the 60 of box 61.
    ed->pozycje[65]->setText(QStringLiteral("40"));
    ed->pozycje[62]->setText(QStringLiteral("50"));
    EXPECT_TRUE(ed->sBledy().contains(QStringLiteral("Zwrot podatku Pozycja 61 nie jest zgodne z pozycjami  62+63+64")));
}

TEST_F(OknaVAT7, LockingAsksNeedsTheRightAndKeepsTheReturnReadOnly)
{
    const int id = deklaracja(2011, 0);
    TfrmVAT7 *l = lista();
    f.boxes.clear();
    // The lock is tried twice on the same return. The first answer is No and must leave the flag
    // at 0, so the 1 found later can come from the second attempt alone.
    f.boxes.setFallback(Button::No);
    l->ZablokujClick();
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Zablokować zmiany w deklaracji za 03/2011?")));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 0) << "answered No";
    f.boxes.setFallback(Button::Yes);
    l->ZablokujClick();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 1);

    // A locked return is refused for deletion but can still be opened, so the change button leads
    // to a read-only editor.
    l->btnUsunVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    EXPECT_EQ(frmVAT7Dane->iUklad, 2011);
    EXPECT_TRUE(frmVAT7Dane->lblBlokada->isVisibleTo(frmVAT7Dane));
    // The pages are disabled one by one. Page 0 holds the company data, so starting the loop there
    // covers the header.
    for (int i = 0; i < frmVAT7Dane->pgcStrony->count(); ++i)
        EXPECT_FALSE(frmVAT7Dane->pgcStrony->widget(i)->isEnabled()) << "page " << i << ", the header too";
    f.boxes.clear();
    // Disabled pages do not stop the computation or the save from being called, so each has to
    // refuse a locked return itself.
    frmVAT7Dane->btnPobierzClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    EXPECT_FALSE(frmVAT7Dane->vZapisz());
    frmVAT7Dane->btnAnulujClick();
    QApplication::processEvents();

    // A user who may only view the returns can neither unlock nor delete.
    f.uzytkownikZPrawami(QStringLiteral("TfrmVAT7"), 1, 0, 0, 0);
    f.boxes.clear();
    l->Odblokuj1Click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // The flag is read back from the table, because the message alone would not show that the
    // return stayed locked.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 1);
}

TEST_F(OknaVAT7, TheFormOfTheYearOpensAndThe2009FormSaysWhyItKeepsOtherYears)
{
    // The return says 2009 while period 3 of the database belongs to another year. That is enough
    // to open the 2009 form but not to save it.
    deklaracja(2009, 0);
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    EXPECT_EQ(frmVAT7Dane->iUklad, 2009);
    EXPECT_EQ(frmVAT7Dane->caption(), QStringLiteral("VAT-7(10)- 2009 Zmiana"));
    EXPECT_EQ(frmVAT7Dane->pozycje.contains(22), true) << "box 22 is the 0 % sales in this layout";
    f.boxes.clear();
    EXPECT_FALSE(frmVAT7Dane->vZapisz()) << "period 3 of this database is not 2009";
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("tylko deklaracje za rok 2009")));
}

// Each box stands on the page of its section under the form's number of the layout; the period
// chosen shows again over the later pages; the natural person's data only for one.
TEST_F(OknaVAT7, TheEditorsPagesAreTheFormsSections)
{
    // The rows' captions are the form's words as the editor has always written them.
    const QString zwolniona = QStringLiteral("1.Sprzedaz krajowa zwolniiona z  podatku");
    const QString kropki = QStringLiteral(" . . . . . . . . . . . . . . ");
    // The box numbers differ between the layouts, so each case lists its own. A row's caption is
    // found through the first box of that row, which is part of the label's object name.
    struct Przypadek {
        int rok;
        std::vector<std::pair<int, int>> pola; // box, page (1 C., 2 D. E.)
        const char *flaga;                     // a section F mark with its number
        std::vector<std::pair<int, QString>> opisy; // a row's first box, its caption
    } przypadki[] = {
        {2011, {{20, 1}, {44, 1}, {47, 2}, {55, 2}, {65, 2}}, "66. art.119 ustwy",
         {{20, zwolniona + kropki}, {25, QStringLiteral("4.Sprzedaz krajowa opdatkowana stawką 3% albo 5%")},
          {43, QStringLiteral("13. Kwota podatu należnego od towarów i usług objętych spisem z natury:")},
          {54, QStringLiteral("Korekta podatku naliczonego od pozostałych nabyc")}}},
        {2010, {{22, 1}, {39, 1}, {49, 2}, {65, 2}}, "66. art 86 ust.8 pkt 1",
         {{20, zwolniona + kropki}, {29, QStringLiteral("6.Sprzedaz krajowa opdatkowana stawką 22%")}}},
        {2009, {{20, 1}, {41, 1}, {44, 2}, {62, 2}}, "63. art.119 ustwy",
         {{20, zwolniona}, {21, QStringLiteral("2. Sprzedaż poza terytorium kraju")},
          {24, QStringLiteral("4.Sprzedaz krajowa opdatkowana stawką 3%")}}},
    };
    TfrmVAT7 *l = lista();
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.rok);
        // The list stays open through the three cases, so the return is replaced in the table and
        // the query reopened for the list to see the new row.
        f.sql(QStringLiteral("DELETE FROM RE_VAT7"));
        deklaracja(c.rok, 0);
        DM->queVAT7->close();
        DM->queVAT7->open();
        l->btnModyfikujVAT7Click();
        ASSERT_NE(frmVAT7Dane, nullptr);
        TfrmVAT7Dane *ed = frmVAT7Dane;
        QStringList strony;
        for (int i = 0; i < ed->pgcStrony->count(); ++i)
            strony << ed->pgcStrony->tabText(i);
        EXPECT_EQ(strony, (QStringList{QStringLiteral("Dane Firmowe"), QStringLiteral("   C."), QStringLiteral("D.  E."),
                                       QStringLiteral("F.  G.  H.  I. ")}));
        for (const auto &[nr, strona] : c.pola) {
            // A box is either an entry in pozycje or a computed total in sumy, so both are
            // searched. value() gives null for an unknown number where operator[] would insert
            // one.
            QWidget *pole = ed->pozycje.value(nr) ? static_cast<QWidget *>(ed->pozycje.value(nr)) : ed->sumy.value(nr);
            ASSERT_NE(pole, nullptr) << nr;
            EXPECT_TRUE(ed->pgcStrony->widget(strona)->isAncestorOf(pole)) << "box " << nr;
        }
        // The mark compared is P5 in the 2010 layout and P1 in the other two.
        const QCheckBox *p1 = ed->flagi.value(c.rok == 2010 ? QStringLiteral("P5") : QStringLiteral("P1"));
        ASSERT_NE(p1, nullptr);
        EXPECT_EQ(p1->text(), QString::fromUtf8(c.flaga));
        for (const auto &[nr, opis] : c.opisy) {
            // The label is looked up by its object name, for example lblOpis20 for the row
            // beginning with box 20. This l hides the list window's pointer inside the loop.
            const QLabel *l = ed->findChild<QLabel *>(QStringLiteral("lblOpis%1").arg(nr));
            ASSERT_NE(l, nullptr) << nr;
            EXPECT_EQ(l->text(), opis) << nr;
        }
        EXPECT_EQ(ed->rbWniosek2Nie->text(), QStringLiteral("2.. nie"));
        EXPECT_EQ(ed->btnParametry->toolTip(), QStringLiteral("Parametry do wstawinia wartości do VAT7"));
        // The year and month over the pages after the period's.
        for (QLineEdit *e : ed->findChildren<QLineEdit *>(QStringLiteral("edtROK")))
            EXPECT_EQ(e->text(), QString::number(ksiegi::kRok));
        // The year checked just above is the database's year in all three cases, so these fields
        // follow the period and not the year stored in the return.
        for (QLineEdit *e : ed->findChildren<QLineEdit *>(QStringLiteral("edtMC"))) {
            EXPECT_EQ(e->text(), QStringLiteral("3"));
            EXPECT_FALSE(e->isEnabled());
        }
        // The loops above would also pass if no field were found, so the number of fields is
        // checked separately: one in the 2009 layout and two in the others.
        EXPECT_EQ(ed->findChildren<QLineEdit *>(QStringLiteral("edtMC")).size(), c.rok == 2009 ? 1 : 2);
        // Choosing another period must reach the repeated fields as well, not just the page where
        // the period is set.
        ed->vUstawOkres(5);
        EXPECT_EQ(ed->findChildren<QLineEdit *>(QStringLiteral("edtMC")).value(0)->text(), QStringLiteral("5"));
        // isHidden reports whether the panel itself was hidden. isVisible would also be false
        // merely because its page is not the current one.
        EXPECT_TRUE(ed->pnlFizyczny->isHidden());
        ed->rbFizycznyTak->click();
        EXPECT_FALSE(ed->pnlFizyczny->isHidden());
        // The editor is cancelled at the end of each turn, so the next case opens a new one in its
        // own layout.
        ed->btnAnulujClick();
        QApplication::processEvents();
    }
}

// The filling date is typed on the signatory's page: a new return proposes today, an empty or
// unreadable date is refused in its place among the numbered faults, a typed one is saved.
TEST_F(OknaVAT7, TheFillingDateIsCheckedAndSaved)
{
    TfrmVAT7 *l = lista();
    l->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    EXPECT_EQ(ed->edtDataWypelnienia->text(), sys::dateToStr(QDate::currentDate())) << "today, as the list writes dates";
    EXPECT_TRUE(ed->pgcStrony->widget(3)->isAncestorOf(ed->edtDataWypelnienia));
    // A date typed as a person writes it reads, once left, as the list writes dates; what is no
    // date stays as typed.
    ed->pgcStrony->setCurrentIndex(3);
    // The date is rewritten when the field loses focus, and focus moves between widgets just in an
    // active window, so the editor is activated first.
    ed->activateWindow();
    QApplication::setActiveWindow(ed);
    // The three inputs are a date with dots and a one-digit month, one of digits alone, and an
    // impossible day. An invalid QDate marks the input that has to stay as typed.
    for (const auto &[wpisane, dzien] : {std::pair{"20.4.2011", QDate(2011, 4, 20)}, std::pair{"20042011", QDate(2011, 4, 20)},
                                         std::pair{"31-02-2011", QDate()}}) {
        ed->edtDataWypelnienia->setFocus();
        // Selecting the whole text makes the typing replace it, otherwise the digits would be
        // added to the previous date.
        ed->edtDataWypelnienia->selectAll();
        QTest::keyClicks(ed->edtDataWypelnienia, QString::fromLatin1(wpisane));
        QTest::keyClick(ed->edtDataWypelnienia, Qt::Key_Tab);
        EXPECT_EQ(ed->edtDataWypelnienia->text(), dzien.isValid() ? sys::dateToStr(dzien) : QString::fromLatin1(wpisane)) << wpisane;
    }
    // The loop compares with dateToStr itself, so this line pins down the format that function
    // gives.
    EXPECT_EQ(sys::dateToStr(QDate(2011, 4, 20)), QStringLiteral("20/04/2011")) << "the session's format";
    ed->vUstawOkres(3);
    // The missing first name stays as a known fault in all three cases. It is number 2 behind a
    // date fault and number 1 once the date is good, which shows how the numbering closes up.
    ed->pola[QStringLiteral("IMIE")]->clear();
    const struct {
        const char *data, *bledy;
    } przypadki[] = {
        {"", " Znaleziono następujące błędy w formularzu : \n1.Brak daty wypełnienia !\n2.Brak danych osoby wypełniającej !\n"},
        {"31-02-2011", " Znaleziono następujące błędy w formularzu : \n1.Data wypełnienia nie jest datą (dd/mm/rrrr) !\n"
                       "2.Brak danych osoby wypełniającej !\n"},
        {"20-04-2011", " Znaleziono następujące błędy w formularzu : \n1.Brak danych osoby wypełniającej !\n"},
    };
    for (const auto &c : przypadki) {
        // The text is set without leaving the field, so no rewriting takes place and sBledy has to
        // read the date with dashes itself.
        ed->edtDataWypelnienia->setText(QString::fromLatin1(c.data));
        EXPECT_EQ(ed->sBledy(), QString::fromUtf8(c.bledy)) << c.data;
    }
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->edtTelefonH->setText(QStringLiteral("42 630 11 22"));
    EXPECT_EQ(ed->pola[QStringLiteral("TELEFON")]->text(), QStringLiteral("42 630 11 22")) << "one telephone on both pages";
    // The date saved is 20-04-2011, left in the field by the last case above, so the order of the
    // cases matters.
    ASSERT_TRUE(ed->vZapisz()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(DATA_WYPELNIENIA AS DATE), TELEFON FROM RE_VAT7")),
              QStringList{QStringLiteral("2011-04-20 42 630 11 22")});
    // vZapisz leaves the editor open after saving, so it is closed here.
    ed->btnAnulujClick();
}

// The editor's pop-up menu: the computation, the parameters and the header filled again; the
// header of a locked return is not filled again.
TEST_F(OknaVAT7, ThePopUpMenuComputesOpensTheParametersAndRefillsTheHeader)
{
    deklaracja(2011, 1);
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    QStringList menu;
    // Actions without a text are left out, and the ampersands that mark the keyboard letters are
    // removed before comparing.
    for (QAction *a : ed->actions())
        if (!a->text().isEmpty())
            menu << QString(a->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Pobierz Dane"), QStringLiteral("Co sumowac / Parametry"),
                                 QStringLiteral("Pobierz tylko dane firmowe z parametrów firmy")}));
    // Under this policy Qt builds the pop-up menu from the widget's own actions, so the list
    // compared above is what the menu offers.
    EXPECT_EQ(ed->contextMenuPolicy(), Qt::ActionsContextMenu);
    // setText works on a disabled field too. The name serves as a marker that a refilled header
    // would overwrite.
    ed->pola[QStringLiteral("NAZWA_PELNA")]->setText(QStringLiteral("Inna"));
    f.boxes.clear();
    // The index counts the unfiltered actions, so the order of the menu matters here: the header
    // is at 2 and the parameters at 1.
    ed->actions().at(2)->trigger();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    EXPECT_EQ(ed->pola[QStringLiteral("NAZWA_PELNA")]->text(), QStringLiteral("Inna"));
    ed->btnAnulujClick();
    QApplication::processEvents();

    // The lock is lifted and the marker stored directly in the table, so the query is reopened
    // before the editor reads the return again.
    f.sql(QStringLiteral("UPDATE RE_VAT7 SET BLOKADA = 0, NAZWA_PELNA = 'Inna'"));
    DM->queVAT7->close();
    DM->queVAT7->open();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    ed = frmVAT7Dane;
    EXPECT_EQ(ed->pola[QStringLiteral("NAZWA_PELNA")]->text(), QStringLiteral("Inna"));
    // The same action now replaces the marker, which shows that the lock was what held it back
    // before.
    ed->actions().at(2)->trigger();
    EXPECT_NE(ed->pola[QStringLiteral("NAZWA_PELNA")]->text(), QStringLiteral("Inna")) << "the company's name again";
    EXPECT_EQ(ed->pola[QStringLiteral("KRAJ")]->text(), QStringLiteral("POLSKA"));
    // The editor is disabled while the parameters window is open and enabled again once that has
    // closed and the pending events have run.
    ed->actions().at(1)->trigger();
    EXPECT_NE(frmVAT7Par, nullptr);
    EXPECT_FALSE(ed->isEnabled());
    frmVAT7Par->close();
    QApplication::processEvents();
    EXPECT_TRUE(ed->isEnabled());
    ed->btnAnulujClick();
}

// Esc closes the editor through its question: Cancel keeps it with the typed box, No drops it.
TEST_F(OknaVAT7, EscAsksAboutUnsavedChanges)
{
    deklaracja(2011, 0, QStringLiteral("1000"));
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    QLineEdit *c29 = ed->pozycje.value(29);
    ASSERT_NE(c29, nullptr);
    // Real key strokes are sent so that the box counts as changed by the user. Without a change
    // there would be nothing for Esc to ask about.
    QTest::keyClicks(c29, QStringLiteral("5"));
    f.boxes.clear();
    // The answer is prepared first, since the question comes up while the key is being handled.
    // Esc goes to the box and has to reach the window from there.
    f.boxes.answer(Button::Cancel);
    QTest::keyClick(c29, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w deklarcaji VAT-7 ?"));
    EXPECT_EQ(frmVAT7Dane, ed) << "Cancel keeps the window";
    // The second Esc has to find the change still unsaved after the Cancel. No then closes the
    // editor, the list becomes usable again and the stored 1000 stays.
    f.boxes.answer(Button::No);
    QTest::keyClick(c29, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(frmVAT7Dane, nullptr);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT C29 FROM RE_VAT7")), QStringList{QStringLiteral("1000.0000")}) << "No drops the change";
}

// The list, the editor and its parameters wear the button library's faces, the captions drawn in them.
TEST_F(OknaVAT7, TheListTheEditorAndItsParametersWearTheLibrarysFaces)
{
    // The helper returns the buttons that do not match their expected face, so an empty list means
    // success and a failure names the culprits.
    EXPECT_EQ(testenv::wrongFaces(lista(), TdmMain::sPlikPrzyciskow,
                                  {{"btnDodajVAT7", "D_DODAJ"},
                                   {"btnUsunVAT7", "D_USUN"},
                                   {"btnModyfikujVAT7", "D_ZMIEN"},
                                   {"btnHelp", "I_HELP"}}),
              QStringList());
    lista()->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmVAT7Dane, TdmMain::sPlikPrzyciskow, {{"btnAnuluj", "D_ANULUJ"}, {"btnZapisz", "D_ZAPISZ"}}),
              QStringList());
    // The print button is checked against the shared image list by its index, not against a named
    // face like the two before it.
    EXPECT_EQ(testenv::wrongIcons(frmVAT7Dane, dmMain->PobierzPrzyciski(), {{"btnDrukuj", 11}}), QStringList());
    frmVAT7Dane->CosumowacClick();
    ASSERT_NE(frmVAT7Par, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmVAT7Par, TdmMain::sPlikPrzyciskow,
                                  faktury::kTwarzeParametrow),
              QStringList());
    // The parameters window is closed first so that the editor is enabled again. The editor itself
    // is left for TearDown to cancel.
    frmVAT7Par->close();
    QApplication::processEvents();
}
