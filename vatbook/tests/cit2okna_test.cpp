// The CIT-2 windows: a new return computed from the ledger, checked and saved with its totals;
// a locked return kept read-only and refused for deletion; the year of the database guarded;
// the form's pages with the taxpayer, the attachments and the filling date kept.

#include "faktury.h"
#include "testing/windowchecks.h"
#include "corelib/cdane.h"
#include "vatbook/tfrmcit2par.h"

#include "vatbook/tfrmcit2.h"

#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QRadioButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <sys/formats.h>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Gives each test its own ledger data and a shown MDI main window. The tests drive the list and
// the editor through the globals frmCIT2 and frmCIT2Dane, as a user would by clicking. f is
// declared before glowne, so it is made first and destroyed last, and the windows never outlive
// it.
class OknaCIT2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT, or simply ends with the editor open, leaves it
        // here. It is cancelled before the main window closes its children.
        if (frmCIT2Dane)
            frmCIT2Dane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

// Follows one amount from the ledger to the stored row. 10000.00 credited to 401-12 in period 3
// reaches box 19 through the parameter on 401, which covers its analytic accounts too. The
// parameters are emptied first so that this row alone decides the boxes.
TEST_F(OknaCIT2, ANewReturnIsComputedCheckedAndSavedWithItsTotals)
{
    f.sql(QStringLiteral("DELETE FROM RE_CIT2_PAR"));
    f.sql(QStringLiteral("INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, 'NM', '+', 19)"),
          {f.idKonta(QStringLiteral("401"))});
    const int dok = f.dokument(3);
    f.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401-12"), QStringLiteral("10000.00"));
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    ed->edtData_do->setDate(QDate(ksiegi::kRok, 3, 31));
    // The rate is typed in before the fetch: 19 percent of the base of 10000.00 gives the 1900,00
    // expected in box 38.
    ed->pozycje[37]->setText(QStringLiteral("19"));
    ed->btnPobierzClick();
    EXPECT_EQ(ed->pozycje[19]->text(), QStringLiteral("10000,00"));
    EXPECT_EQ(ed->sumy[35]->text(), QStringLiteral("10000,00")) << "the tax base";
    EXPECT_EQ(ed->sumy[38]->text(), QStringLiteral("1900,00"));
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Kowalska"));

    // A start in December of the year before breaks two rules at once: it differs from the year of
    // the end date and from the year of the database. Both must appear, numbered, in one message,
    // so the check may not stop at the first error.
    ed->edtData_od->setDate(QDate(ksiegi::kRok - 1, 12, 1));
    f.boxes.clear();
    EXPECT_FALSE(ed->vZapisz());
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("1.Rok od ..  niezgodny z rokiem do.. !\n2.Rok nie jest zgodny z rokiem BAZY !")))
        << f.boxes.last().text.toStdString();
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    f.boxes.clear();
    ed->btnZapiszClick();
    QApplication::processEvents();
    EXPECT_EQ(frmCIT2Dane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The end date of 31 March is stored as period 3, and the new return starts as KOREKTA 1 and
    // unlocked. P35, P38 and P40 are totals, so their values show that the calculated boxes were
    // written and not just displayed.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU_DO, KOREKTA, BLOKADA, P19, P35, P38, P40, IMIE FROM RE_CIT2")),
              QStringList{QStringLiteral("3 1 0 10000.0000 10000.0000 1900.0000 1900.0000 Anna")})
        << "the totals are stored with the boxes";
}

// The row is inserted already locked, before the list opens and reads it. Deleting is refused
// outright, while the editor still opens so the return can be looked at, with its pages disabled
// and fetching refused.
TEST_F(OknaCIT2, ALockedReturnIsReadOnlyAndKept)
{
    f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, IMIE, NAZWISKO) "
                         "VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 1, 'Jan', 'Nowak')"),
          {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31)});
    CRejestr::vCIT2MDI(nullptr);
    frmCIT2->btnUsunClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    frmCIT2->btnModyfikujClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    // Checking the pages is enough, since in Qt a disabled parent disables the controls inside it.
    for (int i = 0; i < frmCIT2Dane->pgcStrony->count(); ++i)
        EXPECT_FALSE(frmCIT2Dane->pgcStrony->widget(i)->isEnabled());
    // The refusal of the deletion had the same text, so without this clearing the next check could
    // pass on the old message.
    f.boxes.clear();
    frmCIT2Dane->btnPobierzClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    frmCIT2Dane->btnAnulujClick();
    QApplication::processEvents();
    f.uzytkownikZPrawami(QStringLiteral("TfrmCIT2"), 1, 0, 0, 0);
    f.boxes.clear();
    // Unlocking is tried by a user without the right to it. The message alone would not prove the
    // refusal, so the stored BLOKADA is read as well.
    frmCIT2->vBlokada(false);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_CIT2")).toInt(), 1);
}

// The editor's pages are the form's: the taxpayer, C and D, E to G, H and I. The natural
// person's data, the attachments and the filling date are saved with the return and read back
// when it is opened again; a missing or wrong filling date is refused.
TEST_F(OknaCIT2, TheFormsPagesKeepTheTaxpayerTheAttachmentsAndTheFillingDate)
{
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ASSERT_NE(ed, nullptr);
    QStringList strony;
    for (int i = 0; i < ed->pgcStrony->count(); ++i)
        strony << ed->pgcStrony->tabText(i);
    EXPECT_EQ(strony, (QStringList{QStringLiteral("Dane firmy:"), QStringLiteral("   C. D."), QStringLiteral("E. F. G."), QStringLiteral("H. I.")}));
    EXPECT_EQ(ed->pgcStrony->currentIndex(), 1);
    // indexOf finds only the page widget itself and gives -1 for anything deeper, so the field's
    // third parent has to be the page. Another container around the boxes would break this check
    // and the next one without any fault in the form.
    EXPECT_EQ(ed->pgcStrony->indexOf(ed->pozycje[19]->parentWidget()->parentWidget()->parentWidget()), 1);
    EXPECT_EQ(ed->pgcStrony->indexOf(ed->pozycje[37]->parentWidget()->parentWidget()->parentWidget()), 2);
    EXPECT_EQ(ed->pola[QStringLiteral("KRAJ")]->text(), QStringLiteral("POLSKA"));
    EXPECT_EQ(ed->edtDataWypelnienia->text(), sys::dateToStr(QDate::currentDate())) << "today, as the list writes dates";
    EXPECT_TRUE(ed->pnlFizyczny->isHidden()) << "on a page not in front: its own flag";
    // click() acts like the user and emits clicked as well as toggled, so the test holds whichever
    // signal shows the panel.
    ed->rbFizycznyTak->click();
    EXPECT_FALSE(ed->pnlFizyczny->isHidden());
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    ed->edtData_do->setDate(QDate(ksiegi::kRok, 3, 31));
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Kowalska"));
    ed->pola[QStringLiteral("PESEL_W")]->setText(QStringLiteral("80010112345"));
    ed->pola[QStringLiteral("TELEFON")]->setText(QStringLiteral("42 630 11 22"));
    EXPECT_EQ(ed->edtTelefonI->text(), QStringLiteral("42 630 11 22")) << "the telephone shown under I too";
    ed->edtDataUrodzenia->setText(QStringLiteral("01-01-1980"));
    ed->zalaczniki[QStringLiteral("ZAL2")]->setText(QStringLiteral("2"));
    // An empty text and a well-formed one that names no day, 31 February, must each get their own
    // message.
    const struct {
        const char *data, *blad;
    } daty[] = {{"", ".Brak daty wypełnienia !"}, {"31-02-2010", ".Data wypełnienia nie jest datą (dd/mm/rrrr) !"}};
    for (const auto &d : daty) {
        SCOPED_TRACE(d.data);
        ed->edtDataWypelnienia->setText(QString::fromLatin1(d.data));
        f.boxes.clear();
        // A refused save has to leave the editor open, because the next round and the good date
        // below use the same ed.
        EXPECT_FALSE(ed->vZapisz());
        EXPECT_TRUE(f.boxes.last().text.contains(QString::fromUtf8(d.blad))) << f.boxes.last().text.toStdString();
    }
    ed->edtDataWypelnienia->setText(QStringLiteral("15-04-%1").arg(ksiegi::kRok));
    ed->btnZapiszClick();
    QApplication::processEvents();
    ASSERT_EQ(frmCIT2Dane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The casts drop any time of day, so the dates compare as plain days. ZAL1 and ZAL3 were never
    // filled in and must be stored as 0, not null. The telephone comes last because its own spaces
    // look like the ones between the columns.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT OSOBA_FIZYCZNA, PESEL_W, CAST(DATA_URODZENIA_W AS DATE), CAST(DATA_WYPELNIENIA AS DATE), "
                                       "ZAL1, ZAL2, ZAL3, KRAJ, TELEFON FROM RE_CIT2")),
              QStringList{QStringLiteral("1 80010112345 1980-01-01 %1-04-15 0 2 0 POLSKA 42 630 11 22").arg(ksiegi::kRok)});
    frmCIT2->btnModyfikujClick();
    // The saved editor is gone and ed still points to it, so the pointer is taken again from the
    // global.
    ed = frmCIT2Dane;
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->rbFizycznyTak->isChecked());
    EXPECT_FALSE(ed->pnlFizyczny->isHidden());
    EXPECT_EQ(ed->edtDataUrodzenia->text(), sys::dateToStr(QDate(1980, 1, 1)));
    EXPECT_EQ(ed->edtDataWypelnienia->text(), sys::dateToStr(QDate(ksiegi::kRok, 4, 15)));
    // The checks above compare with the output of the same function and would hold for any format.
    // This literal fixes it: dates typed with dashes come back with slashes.
    EXPECT_EQ(sys::dateToStr(QDate(1980, 1, 1)), QStringLiteral("01/01/1980")) << "the session's format";
    EXPECT_EQ(ed->zalaczniki[QStringLiteral("ZAL2")]->text(), QStringLiteral("2"));
    EXPECT_EQ(ed->edtTelefonI->text(), QStringLiteral("42 630 11 22"));
}

namespace {

// The list, the editor and its parameters wear the button library's faces, the captions drawn in them.
TEST_F(OknaCIT2, TheListTheEditorAndItsParametersWearTheLibrarysFaces)
{
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    // wrongFaces returns what does not match, so an empty list is the pass and a failure prints
    // the buttons concerned.
    EXPECT_EQ(testenv::wrongFaces(frmCIT2, TdmMain::sPlikPrzyciskow,
                                  {{"btnUsun", "D_USUN"},
                                   {"btnDodaj", "D_DODAJ"},
                                   {"btnWydruk", "D_WYDRUK"},
                                   {"btnModyfikuj", "D_ZMIEN"},
                                   {"btnHelp", "I_HELP"}}),
              QStringList());
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmCIT2Dane, TdmMain::sPlikPrzyciskow, {{"btnAnuluj", "D_ANULUJ"}, {"btnZapisz", "D_ZAPISZ"}}),
              QStringList());
    EXPECT_EQ(testenv::wrongIcons(frmCIT2Dane, dmMain->PobierzPrzyciski(), {{"btnDrukuj", 11}}), QStringList());
    frmCIT2Dane->btnParametryClick();
    ASSERT_NE(frmCIT2Par, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmCIT2Par, TdmMain::sPlikPrzyciskow,
                                  faktury::kTwarzeParametrow),
              QStringList());
    // Closed here while its editor is still open, since TearDown has no step of its own for the
    // parameters window.
    frmCIT2Par->close();
    QApplication::processEvents();
}

} // namespace
