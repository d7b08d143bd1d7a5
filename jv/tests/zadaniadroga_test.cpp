// The ledger's administrator at the keyboard, from a fresh installation: the analytic accounts
// of a budget unit typed into the chart with the classification written into their symbols,
// then the administrator's classification tab reached with Ctrl+Tab, the synthetic account
// ticked with the space bar and the check run with Ctrl+Shift+P, twice, the links and the
// dictionaries read back; the ledger tasks typed into their list, refused when repeated,
// changed with F2, one picked from the posting editor, the list printed through its preview and
// read back, and the task a posting carries kept when it is deleted; a user who may only look
// refused every change in both windows.

#include "droga.h"
#include "program.h"

#include "corelib/cdane.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/core/tfrmzadanie.h"
#include "ledger/core/tfrmzadaniedane.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"
#include "testing/zapispodgladu.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Its own name, as the unity build may batch it with roads that have helpers of these names.
namespace zadaniadroga {

using droga::bledy;
using droga::opisFokusu;
using droga::otwarte;
using droga::naZakladke;
using droga::zMenu;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

// An analytic account under the synthetic one, typed in the chart: the synthetic's row of the
// tree reached with the arrows, Ins, the number (the classification's segments in it) and the
// name, Ctrl+S.
void analityczne(program::Program &p, TfrmPlanKont *plan, const QString &synt, const QString &numer, const QString &nazwa)
{
    // An ASSERT that fails in this helper leaves the helper and not the test, so the caller's
    // later lines still run. The click gives the tree the keyboard before the arrows are sent.
    klawiatura::kliknijW(plan->treeKonto);
    // The space after the number keeps the match to the synthetic row itself: for 221 a row
    // beginning "221-02" does not fit, nor would a longer number such as 2210.
    ASSERT_TRUE(klawiatura::strzalkamiDo([plan, synt] {
        return plan->treeKonto->currentItem() && plan->treeKonto->currentItem()->text(0).startsWith(synt + QLatin1Char(' '));
    })) << synt.toStdString();
    klawisz(Qt::Key_Insert);
    TfrmPKDane *d = frmPKDane;
    // frmPKDane is a global that is null while no editor is open, so it is read after Ins and
    // checked before use.
    ASSERT_TRUE(d) << synt.toStdString() << ' ' << bledy(p).toStdString();
    ASSERT_EQ(fokus(), d->edtNumer) << opisFokusu().toStdString();
    pisz(numer);
    ASSERT_TRUE(tabDo(d->edtNazwa));
    pisz(nazwa);
    // The editor shows the full symbol while the number is being typed: 221 and 02 give "221-02".
    // A mismatch is reported, but the save is still tried.
    EXPECT_EQ(d->lblWysw->text(), synt + QLatin1Char('-') + numer);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    // The global back at null is the sign that the save was accepted; an editor kept open by an
    // error would still be set here.
    ASSERT_EQ(frmPKDane, nullptr) << numer.toStdString() << " saved and closed: " << bledy(p).toStdString();
}

// The analytic accounts of a synthetic one as "symbol: number | division | paragraph | cost |
// analytic", the four by their dictionaries' codes.
QStringList powiazania(program::Program &p, const QString &synt)
{
    // In SQL a null in a concatenation makes the whole text null, and LIST skips nulls, so without
    // COALESCE an account lacking one link would vanish from the result. The LEFT JOINs keep such
    // accounts for the same reason. An account 221-02 with no links comes out as "221-02: 02 |  |
    // |  | ". The inner ordering by symbol matters, as callers compare whole lists.
    return p.firmaWartosc(QStringLiteral(
                              "SELECT LIST(W, '~') FROM (SELECT a.NAZWA_WYSWIETLANA || ': ' || COALESCE(a.NUMER, '') || ' | ' || "
                              "COALESCE(d.KOD_JV, '') || ' | ' || COALESCE(g.KOD_JV, '') || ' | ' || COALESCE(k.KOD_JV, '') || ' | ' || "
                              "COALESCE(n.KOD_JV, '') AS W FROM JV_PLANKONT a JOIN JV_PLANKONT s ON s.ID = a.ID_NAD "
                              "LEFT JOIN JV_DZIAL d ON d.ID = a.DZIAL_ID LEFT JOIN JV_PARAGRAFY g ON g.ID = a.PARAGRAF_ID "
                              "LEFT JOIN JV_PARAGRAFY_KOSZT k ON k.ID = a.PARAGRAF_KOSZT_ID "
                              "LEFT JOIN JV_PARAGRAFY_ANAL n ON n.ID = a.PARAGRAF_ANAL_ID "
                              "WHERE s.SYNTETYCZNE = 1 AND s.NUMER = ? ORDER BY a.NAZWA_WYSWIETLANA)"),
                          {synt})
        .toString()
        .split(QLatin1Char('~'), Qt::SkipEmptyParts);
}

// The rows of the four classification dictionaries, as "table:code:name:parent's code".
QStringList slowniki(program::Program &p)
{
    // The letter in front names the table, and the ordering by the whole text groups the rows as
    // A, D, K, P. Divisions and paragraphs have three parts; cost and analytic positions carry a
    // fourth, the code of the row they hang under. Skipping empty parts makes an empty result an
    // empty list and not a list with one empty text.
    return p.firmaWartosc(QStringLiteral(
                              "SELECT LIST(W, '~') FROM ("
                              "SELECT 'D:' || KOD_JV || ':' || NAZWA AS W FROM JV_DZIAL "
                              "UNION ALL SELECT 'P:' || KOD_JV || ':' || NAZWA FROM JV_PARAGRAFY "
                              "UNION ALL SELECT 'K:' || k.KOD_JV || ':' || k.NAZWA || ':' || g.KOD_JV FROM JV_PARAGRAFY_KOSZT k "
                              "LEFT JOIN JV_PARAGRAFY g ON g.ID = k.PARAGRAF_ID "
                              "UNION ALL SELECT 'A:' || n.KOD_JV || ':' || n.NAZWA || ':' || k.KOD_JV FROM JV_PARAGRAFY_ANAL n "
                              "LEFT JOIN JV_PARAGRAFY_KOSZT k ON k.ID = n.PARAGRAF_KOSZT_ID ORDER BY 1)"))
        .toString()
        .split(QLatin1Char('~'), Qt::SkipEmptyParts);
}

QStringList pozycje(const QListWidget *l)
{
    // The texts are kept in the order the list shows them, so the caller can check the sorting
    // too.
    QStringList w;
    for (int i = 0; i < l->count(); ++i)
        w << l->item(i)->text();
    return w;
}

// The classification check run from the keyboard: Ctrl+Shift+P with the keyboard in the list,
// Yes to the question, No to the backup; the boxes it showed.
QStringList uruchomKlasyfikacje(program::Program &p, TfrmKelmAdmin *a)
{
    // The recorded boxes are cleared first, so the returned list belongs to this run alone and two
    // runs can be compared. The answers are queued in the order the questions come.
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No);
    // The focus is set again for each run, because the second one starts after the boxes of the
    // first have come and gone.
    a->chlPKParagraf->setFocus();
    klawisz(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    droga::pusc();
    QStringList w;
    // Caption and text are joined, so a box with the right text under a wrong title also fails the
    // comparison.
    for (const testenv::RecordedBox &b : p.boxes.boxes())
        w << b.caption + QStringLiteral(": ") + b.text;
    return w;
}

// Accounts are typed under two synthetic ones and only 221 is ticked, which leaves 130 as the
// control. The check runs twice in the same window before the database is read, so anything the
// second run added twice would show in the final comparisons.
TEST(AdminTasksRoad, ClassificationTabLinksTheTickedSyntheticsAccountsToTheDictionariesAndASecondRunAddsNothing)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();

    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledy(p).toStdString();
    // Both synthetic accounts must be in the chart before the analytic ones, since analityczne()
    // looks for the parent's row in the tree.
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("221"), QStringLiteral("Należności z tytułu dochodów budżetowych"));
    // Own number, division, paragraph, cost position and analytic position; the own number
    // alone; a division, a three-character paragraph and a cost position without own number.
    analityczne(p, plan, QStringLiteral("221"), QStringLiteral("01-75616-0750-1-02"), QStringLiteral("Podatek od nieruchomości"));
    // The same "02" is the analytic position in the account before and the own number here, so the
    // result depends on where a segment stands and not on its text alone.
    analityczne(p, plan, QStringLiteral("221"), QStringLiteral("02"), QStringLiteral("Pozostałe należności"));
    analityczne(p, plan, QStringLiteral("221"), QStringLiteral("75618-041-7"), QStringLiteral("Wpływy z opłaty skarbowej"));
    // Under a synthetic account left unticked.
    analityczne(p, plan, QStringLiteral("130"), QStringLiteral("01-75616-0750"), QStringLiteral("Rachunek dochodów"));
    plan->close();
    droga::pusc();
    // A snapshot taken before the check, so that rows the installation already holds can be taken
    // away from the later list.
    const QStringList przed = slowniki(p);

    QStringList etykieta, lista, pierwszy, drugi;
    QString fokusPoWejsciu;
    // It starts as false, so a handler that never runs or never finds the row cannot pass as a
    // ticked account.
    bool bZaznaczone = false;
    // The handler is armed before the menu opens the window and works inside it while it is shown.
    // It writes into the locals above by reference, which lets the checks be made after the window
    // has closed.
    auto admin = testenv::whenDialogShown(QStringLiteral("frmKelmAdmin"), [&](QDialog *okno) {
        auto *a = static_cast<TfrmKelmAdmin *>(okno);
        // Keys go to the widget with the focus in the active window, so the dialog is made active
        // before the keyboard is used.
        QApplication::setActiveWindow(a);
        naZakladke(a, a->tbsPKParagraf);
        // Read before the setFocus() further down, which would otherwise put the focus in the list
        // and hide where the tab change had left it.
        fokusPoWejsciu = opisFokusu();
        etykieta << a->lblPKParagraf->text();
        lista = pozycje(a->chlPKParagraf);
        EXPECT_EQ(testenv::cutTexts(a), QStringList{});
        EXPECT_EQ(testenv::cutListItems(a), QStringList{});
        EXPECT_EQ(testenv::keysFromFields(a), QStringList{});
        a->chlPKParagraf->setFocus();
        bZaznaczone = klawiatura::strzalkamiDo([a] { return a->chlPKParagraf->currentItem()
                                                        && a->chlPKParagraf->currentItem()->text() == QLatin1String("221"); });
        // Space is pressed only when the arrows did reach 221; otherwise it would tick some other
        // account. The state is then read back, so the flag means ticked and not merely found.
        if (bZaznaczone) {
            klawisz(Qt::Key_Space);
            bZaznaczone = a->chlPKParagraf->currentItem()->checkState() == Qt::Checked;
        }
        pierwszy = uruchomKlasyfikacje(p, a);
        drugi = uruchomKlasyfikacje(p, a);
        klawisz(Qt::Key_Escape);
        // If Esc does not close the window, reject() does, so the test can reach its checks.
        if (a->isVisible())
            a->reject();
    });
    p.boxes.clear();
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Administrator JV")));
    droga::pusc();
    // Checked before the collected values, which would be empty if the window had never been
    // shown, and the failures below would then mislead.
    ASSERT_TRUE(admin.fired()) << bledy(p).toStdString();

    EXPECT_EQ(fokusPoWejsciu, QStringLiteral("chlPKParagraf QListWidget")) << "the check list takes the keyboard";
    EXPECT_EQ(etykieta, QStringList{QStringLiteral("Wybierz konta na których są możliwe paragrafy")});
    EXPECT_TRUE(lista.contains(QStringLiteral("130")) && lista.contains(QStringLiteral("221"))) << lista.join(',').toStdString();
    // The list is compared with its own sorted copy, so the check holds whatever accounts the
    // installation brings along; 130 has to come before 221.
    QStringList posortowana = lista;
    posortowana.sort();
    EXPECT_EQ(lista, posortowana);
    ASSERT_TRUE(bZaznaczone);
    // The order counts as well as the wording: the question, the offer of a backup, the closing
    // notice. The second run is expected to show the same three although it has nothing left to
    // add.
    const QStringList oczekiwane{QStringLiteral("Potwierdzenie kontrola JV.: Chcesz wykonać kontrolę spójności planu kont z paragrafami?"),
                                 QStringLiteral("Kopia bazy danych.: Czy przed kontrolą wykonać kopię bazy danych?"),
                                 QStringLiteral("Koniec.: Koniec kontroli paragrafów planu kont.")};
    EXPECT_EQ(pierwszy, oczekiwane);
    EXPECT_EQ(drugi, oczekiwane);

    // The first account has all five parts. In the third, the first segment 75618 is taken as the
    // division, so the own number becomes empty, 041 is the paragraph and 7 the cost position.
    EXPECT_EQ(powiazania(p, QStringLiteral("221")),
              (QStringList{QStringLiteral("221-01-75616-0750-1-02: 01 | 75616 | 0750 | 1 | 02"),
                           QStringLiteral("221-02: 02 |  |  |  | "),
                           QStringLiteral("221-75618-041-7:  | 75618 | 041 | 7 | ")}));
    // The number is still the whole typed text, 01-75616-0750, which shows that the split is made
    // by the check and not by the account editor.
    EXPECT_EQ(powiazania(p, QStringLiteral("130")), QStringList{QStringLiteral("130-01-75616-0750: 01-75616-0750 |  |  |  | ")})
        << "an unticked synthetic's accounts are left alone";
    // The missing entries added once under the account's name, the lower levels under their parent.
    QStringList dodane = slowniki(p);
    // removeOne() takes away a single occurrence, so a second copy of a row that was there before
    // stays in the list and fails the comparison.
    for (const QString &s : przed)
        dodane.removeOne(s);
    // Account 221-01-75616-0750-1-02 yields D:75616, P:0750, K:1 under 0750 and A:02 under 1;
    // account 221-75618-041-7 yields D:75618, P:041 and K:7 under 041. Account 221-02 adds
    // nothing. The name "Rachunek dochodów" must not appear, though the account under 130 has the
    // same 75616 and 0750.
    EXPECT_EQ(dodane, (QStringList{QStringLiteral("A:02:Podatek od nieruchomości:1"), QStringLiteral("D:75616:Podatek od nieruchomości"),
                                   QStringLiteral("D:75618:Wpływy z opłaty skarbowej"), QStringLiteral("K:1:Podatek od nieruchomości:0750"),
                                   QStringLiteral("K:7:Wpływy z opłaty skarbowej:041"), QStringLiteral("P:041:Wpływy z opłaty skarbowej"),
                                   QStringLiteral("P:0750:Podatek od nieruchomości")}));
}

// A click on the middle of the grid's column title.
void kliknijTytul(ui::DBGrid *g, const QString &tytul)
{
    // The column is found by the title the user sees, so the helper does not depend on the order
    // of the columns. If no title fits, k stays at -1 and the test fails before the click.
    QHeaderView *h = g->horizontalHeader();
    int k = -1;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString() == tytul)
            k = c;
    ASSERT_GE(k, 0) << tytul.toStdString();
    // A hidden section has no width, so a click at its place would land on a neighbouring title.
    ASSERT_FALSE(h->isSectionHidden(k));
    // The click goes to the header's viewport, which is what receives the mouse, and its point is
    // counted there: a section starting at 100 and 80 wide is clicked at 140. The middle keeps
    // clear of the edges, where a drag would resize the column.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
    droga::pusc();
}

// A task typed into the editor: Ins in the list, the code and name typed where the keyboard
// goes, Ctrl+S.
void noweZadanie(program::Program &p, TfrmZadanie *l, const QString &kod, const QString &nazwa)
{
    // Whether the editor closed is deliberately left to the caller, as the helper also serves the
    // repeated code, where the editor has to stay open.
    klawiatura::kliknijW(l->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmZadanieDane *d = l->dane();
    // The list hands out its own editor, which exists while hidden too, so a pointer is not enough
    // here and visibility tells whether Ins opened it.
    ASSERT_TRUE(d && d->isVisible()) << bledy(p).toStdString();
    EXPECT_EQ(d->caption(), QStringLiteral("Nowe zadanie finansowo-księgowe."));
    ASSERT_EQ(fokus(), d->edtKod) << opisFokusu().toStdString();
    pisz(kod);
    ASSERT_TRUE(tabDo(d->edtNazwa));
    pisz(nazwa);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
}

// One session in which each step uses what the earlier ones left: the two tasks typed first are
// changed, sorted, printed, picked and at last deleted. The name given with F2 is the one expected
// in the printout and in the posting.
TEST(AdminTasksRoad, TasksTypedRefusedWhenRepeatedChangedPickedPrintedAndKeptWhileAPostingCarriesOne)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    // Set in the database before the program starts, and confirmed through bPokazZadanie after the
    // login; the posting steps later need the task's fields.
    testenv::runStatement(p.inst.companyDb, QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_JV_ZADANIE = 1"));
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
    ASSERT_TRUE(dmFinanse->bPokazZadanie);
    const QString dzis = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Zadania finansowo-księgowe")));
    auto *l = otwarte<TfrmZadanie>(p);
    ASSERT_TRUE(l) << bledy(p).toStdString();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Zadania finansowo-księgowe"));
    EXPECT_EQ(testenv::cutTexts(l), QStringList{});
    EXPECT_EQ(testenv::keysFromFields(l), QStringList{});
    // Lower case typed, capitals stored.
    noweZadanie(p, l, QStringLiteral("pod"), QStringLiteral("Podatki od nieruchomości"));
    noweZadanie(p, l, QStringLiteral("ROL"), QStringLiteral("Podatek rolny"));
    // DODAL and DATA_DODANIA were not typed, so they show what the save fills in by itself: the
    // user and today's date with a zero time. A null in one of them would drop the whole row from
    // the LIST.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(W, '|') FROM (SELECT KOD || ' ' || NAZWA || ' ' || DODAL || ' ' || "
                                            "CAST(DATA_DODANIA AS VARCHAR(30)) AS W FROM JV_ZADANIE ORDER BY KOD)"))
                  .toString(),
              QStringLiteral("POD Podatki od nieruchomości ADMIN %1 00:00:00.0000|ROL Podatek rolny ADMIN %1 00:00:00.0000").arg(dzis))
        << bledy(p).toStdString();

    // The same code again: the error box, the editor kept open; Esc and No leave nothing.
    p.boxes.clear();
    noweZadanie(p, l, QStringLiteral("rol"), QStringLiteral("Drugi rolny"));
    ASSERT_GE(p.boxes.count(), 1);
    // The caption is compared exactly, including its closing space, while the text need only
    // contain the message about the code, as the box may list more than one error.
    EXPECT_EQ(p.boxes.boxes().front().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_TRUE(p.boxes.boxes().front().text.contains(QStringLiteral("2.Pole KOD musi być unikalne!"))) << bledy(p).toStdString();
    // The pointer serves the F2 steps too: closing hides this editor and does not destroy it, so
    // isVisible() can be asked afterwards.
    TfrmZadanieDane *d = l->dane();
    ASSERT_TRUE(d->isVisible());
    // After the refusal the keyboard is back in the field at fault, ready for another code.
    EXPECT_EQ(fokus(), d->edtKod);
    EXPECT_EQ(testenv::cutTexts(d), QStringList{});
    EXPECT_EQ(testenv::keysFromFields(d), QStringList{});
    EXPECT_EQ(testenv::unreachableByTab(d), QStringList{});
    // The focus is put back in the editor so that Esc reaches it whatever the window checks did
    // before.
    d->edtKod->setFocus();
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Zapisać wprowadzone zmiany ?")});
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")).toInt(), 2);

    // F2 on ROL: its caption names it, the name typed over, Ctrl+S.
    klawiatura::kliknijW(l->grdGrid);
    // The editor's query follows the row chosen in the list even while the editor is hidden, so it
    // tells which task the arrows have reached.
    ASSERT_TRUE(klawiatura::strzalkamiDo([d] { return d->queDane->fieldByName(QStringLiteral("KOD")).asString() == QLatin1String("ROL"); }));
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->caption(), QStringLiteral("Edycja zadania finansowo-księgowego : ROL."));
    ASSERT_TRUE(tabDo(d->edtNazwa));
    // Selects the old name so that the typing replaces it; without this the new text would be
    // added to "Podatek rolny".
    QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
    pisz(QStringLiteral("Podatek rolny i leśny"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_FALSE(d->isVisible()) << bledy(p).toStdString();
    // The user and date of the change have to be filled by now, since a null in either would make
    // the whole text null.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT NAZWA || ' ' || ZMIENIL || ' ' || CAST(DATA_ZMIANY AS VARCHAR(30)) FROM JV_ZADANIE "
                                            "WHERE KOD = 'ROL'"))
                  .toString(),
              QStringLiteral("Podatek rolny i leśny ADMIN %1 00:00:00.0000").arg(dzis));
    const QStringList ekran = droga::naEkranie(l->grdGrid, {QStringLiteral("Kod"), QStringLiteral("Nazwa"), QStringLiteral("Dodał")});
    EXPECT_EQ(ekran, (QStringList{QStringLiteral("POD | Podatki od nieruchomości | ADMIN"),
                                  QStringLiteral("ROL | Podatek rolny i leśny | ADMIN")}));
    // The list starts ordered by the code, so a click on its title turns the order round.
    kliknijTytul(l->grdGrid, QStringLiteral("Kod"));
    EXPECT_EQ(droga::naEkranie(l->grdGrid, {QStringLiteral("Kod")}), (QStringList{QStringLiteral("ROL"), QStringLiteral("POD")}));

    // Ctrl+P: the columns' choice taken as it stands with its own Ctrl+P, the preview used from
    // the keyboard, its PDF holding the tasks under their titles.
    const QString pdf = p.folder.file(QStringLiteral("zadania.pdf"));
    {
        // Both watchers, for the choice of columns and for the preview, are in place before Ctrl+P
        // is pressed, because the windows appear in answer to that key.
        auto kolumny = testenv::whenDialogShown(QStringLiteral("frmDynamicPole"), [](QDialog *d) {
            QApplication::setActiveWindow(d);
            klawisz(Qt::Key_P, Qt::ControlModifier);
            if (d->isVisible())
                d->reject();
        });
        testenv::UzyciePodgladu podglad(pdf);
        klawiatura::kliknijW(l->grdGrid);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        // The preview may come after the key press has returned, so the events are kept running
        // for up to 300 waits of 10 ms, about three seconds, and the loop ends as soon as the
        // preview has been seen.
        for (int i = 0; i < 300 && !podglad.seen(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(kolumny.fired());
        EXPECT_TRUE(podglad.seen()) << bledy(p).toStdString();
        EXPECT_EQ(podglad.uwagi(), QStringList{});
    }
    droga::pusc();
    const QString wydruk = testenv::pdfLines(pdf).join(QLatin1Char('\n'));
    // The session shows dates as its date format gives them.
    const QString dzisPL = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(droga::brak(wydruk, {QStringLiteral("Zadania finansowo-księgowe"), QStringLiteral("Kod Nazwa"),
                                   QStringLiteral("POD Podatki od nieruchomości ADMIN ") + dzisPL,
                                   QStringLiteral("ROL Podatek rolny i leśny ADMIN ") + dzisPL}),
              std::string());
    // indexOf() gives -1 for a missing text, which would count as coming first, so this comparison
    // means something only together with the check above that both rows are there.
    EXPECT_LT(wydruk.indexOf(QStringLiteral("ROL Podatek")), wydruk.indexOf(QStringLiteral("POD Podatki")))
        << "the printout keeps the list's order: " << wydruk.toStdString();
    // The search minds the case: the title "Nazwa" is allowed, while "NAZWA" would be the name of
    // the database column showing through.
    EXPECT_FALSE(wydruk.contains(QStringLiteral("DATA_DODANIA")) || wydruk.contains(QStringLiteral("NAZWA"))) << wydruk.toStdString();
    klawiatura::kliknijW(l->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    // The list must be gone by now, as the picker is looked for later with the same call and an
    // old window would be taken for it.
    EXPECT_FALSE(otwarte<TfrmZadanie>(p));

    // A posting given its task through the picker: "rol" and Enter in the task's code opens the
    // list on ROL, Enter takes it.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledy(p).toStdString();
    // The two sides of the posting have to exist in the chart before they can be typed into it.
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("720"), QStringLiteral("Przychody z tytułu dochodów budżetowych"));
    plan->close();
    droga::pusc();
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledy(p).toStdString();
    QString wybrany;
    // The steps sit in a function called on the spot, so a failed ASSERT leaves only this block
    // and the documents' window is still closed below.
    [&] {
        klawiatura::kliknijW(r->grdGrid);
        klawisz(Qt::Key_Insert);
        TfrmDokumentyDane *dok = frmDokumentyDane;
        ASSERT_TRUE(dok);
        pisz(QStringLiteral("PK"));
        ASSERT_TRUE(tabDo(dok->edtTresc));
        pisz(QStringLiteral("Podatek rolny za maj"));
        // With the keyboard in the document's editor, Ins now opens the editor of a posting and
        // not another document.
        klawisz(Qt::Key_Insert);
        TfrmDekretDane *e = frmDekretDane;
        ASSERT_TRUE(e);
        ASSERT_TRUE(tabDo(e->edtWN));
        pisz(QStringLiteral("130"));
        ASSERT_TRUE(tabDo(e->edtMA));
        pisz(QStringLiteral("720"));
        ASSERT_TRUE(tabDo(e->edtKwota));
        pisz(QStringLiteral("320,00"));
        ASSERT_TRUE(tabDo(e->edtKodZadanie)) << "Tab reaches the task's code";
        pisz(QStringLiteral("rol"));
        klawisz(Qt::Key_Return);
        droga::pusc();
        auto *wybor = otwarte<TfrmZadanie>(p);
        ASSERT_TRUE(wybor) << "Enter in the task's code opens the task list " << bledy(p).toStdString();
        // Opening the picker may leave no window active, and keys would then have nowhere to go; a
        // click in its grid puts that right.
        if (!QApplication::activeWindow())
            klawiatura::kliknijW(wybor->grdGrid);
        ASSERT_TRUE(fokus() && wybor->isAncestorOf(fokus())) << opisFokusu().toStdString();
        // The tasks are ordered by code to begin with, so POD would be the first row; being on ROL
        // shows that the typed "rol" led the list there.
        EXPECT_EQ(wybor->dane()->queDane->fieldByName(QStringLiteral("KOD")).asString(), QStringLiteral("ROL"));
        klawisz(Qt::Key_Return);
        droga::pusc();
        EXPECT_FALSE(otwarte<TfrmZadanie>(p));
        wybrany = e->edtKodZadanie->text() + QLatin1Char(' ') + e->edtNazwaZadanie->text();
        // Once the picker has closed, the keyboard is brought back to the posting so that Ctrl+S
        // saves it and not something in another window.
        e->activateWindow();
        e->edtKwota->setFocus();
        klawisz(Qt::Key_S, Qt::ControlModifier);
        // Destroyed or merely hidden, either counts as a closed editor.
        ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
        // Lets the closing of the posting's editor finish before Tab is sent to the document,
        // which is then saved with a Ctrl+S of its own.
        QCoreApplication::processEvents();
        ASSERT_TRUE(tabDo(dok->edtTresc));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
    }();
    r->close();
    droga::pusc();
    // If the block above ended early, the text is still empty and the failure shows here as well.
    EXPECT_EQ(wybrany, QStringLiteral("ROL Podatek rolny i leśny"));
    // The join leaves out postings without a task, so the single entry proves the link was stored.
    // The amount typed as "320,00" comes back from the database as 320.00.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(Z.KOD || ' ' || D.KWOTA) FROM JV_DEKRETY D JOIN JV_ZADANIE Z ON Z.ID = D.ID_ZADANIE"))
                  .toString(),
              QStringLiteral("ROL 320.00"))
        << bledy(p).toStdString();

    // Ctrl+Del: ROL, which the posting carries, stays with the database's refusal shown; POD goes.
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Zadania finansowo-księgowe")));
    // The earlier window was closed, so the pointer has to be fetched anew before it is used.
    l = otwarte<TfrmZadanie>(p);
    ASSERT_TRUE(l);
    // ROL comes first on purpose of the check: deleting POD afterwards shows that a refused
    // deletion does not stand in the way of the next one.
    for (const char *kod : {"ROL", "POD"}) {
        klawiatura::kliknijW(l->grdGrid);
        ASSERT_TRUE(klawiatura::strzalkamiDo(
            [l, kod] { return l->dane()->queDane->fieldByName(QStringLiteral("KOD")).asString() == QLatin1String(kod); }))
            << kod;
        p.boxes.clear();
        p.boxes.answer(testenv::Button::Yes);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        droga::pusc();
        ASSERT_GE(p.boxes.count(), 1) << kod;
        EXPECT_EQ(p.boxes.boxes().front().text, QStringLiteral("Usunąć?")) << kod;
        // Both deletions ask "Usunąć?" first. For ROL a second box with the refusal must follow;
        // for POD the question has to be the only one.
        if (QLatin1String(kod) == QLatin1String("ROL")) {
            ASSERT_EQ(p.boxes.count(), 2) << "the refusal reaches the user: " << bledy(p).toStdString();
            EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Nie można usunąć rekordu."))) << bledy(p).toStdString();
        } else
            EXPECT_EQ(p.boxes.count(), 1) << bledy(p).toStdString();
        // After the boxes the keyboard must be in the list again, whether the row went or stayed.
        EXPECT_TRUE(fokus() && l->isAncestorOf(fokus())) << kod << ' ' << opisFokusu().toStdString();
    }
    // The table and the screen are both read, so a row deleted in one and left in the other would
    // be noticed.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(KOD) FROM JV_ZADANIE")).toString(), QStringLiteral("ROL"));
    EXPECT_EQ(droga::naEkranie(l->grdGrid, {QStringLiteral("Kod")}), QStringList{QStringLiteral("ROL")});
}

// A user who may only look at the administrator and the tasks: each change refused with the
// rights' box, nothing written.
TEST(AdminTasksRoad, AUserWhoMayOnlyLookIsRefusedTheClassificationRunAndEveryChangeOfTheTasks)
{
    program::Program p(false);
    testenv::runStatement(p.inst.companyDb, QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_JV_ZADANIE = 1"));
    const int jan = p.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("haslo-jana"));
    // The rights are written per window for this user: looking is 1, while editing, adding and
    // deleting are 0. The forms are found by name, so a name absent from AD_FORM would insert no
    // row.
    for (const char *okno : {"TfrmKelmAdmin", "TfrmZadanie"})
        p.admin(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                               "SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), ID, ?, 1, 0, 0, 0 FROM AD_FORM WHERE FORM = ?"),
                {jan, QString::fromLatin1(okno)});
    // The task is put straight into the table, because this user could not type one, and F2, Enter
    // and Ctrl+Del need a row to act on.
    testenv::runStatement(p.inst.companyDb, QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA) VALUES (GEN_ID(GEN_JV_ZADANIE_ID, 1), 'POD', 'Podatki')"));
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zaloguj(QStringLiteral("JAN"), QStringLiteral("haslo-jana"));
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
    // Confirms the right in force for the task list before the keys are tried, so that a later
    // refusal can be put down to it.
    ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmZadanie")), 0);

    QStringList odmowy;
    auto admin = testenv::whenDialogShown(QStringLiteral("frmKelmAdmin"), [&](QDialog *okno) {
        auto *a = static_cast<TfrmKelmAdmin *>(okno);
        QApplication::setActiveWindow(a);
        naZakladke(a, a->tbsPKParagraf);
        for (int i = 0; i < a->chlPKParagraf->count(); ++i)
            a->chlPKParagraf->item(i)->setCheckState(Qt::Checked);
        p.boxes.clear();
        a->chlPKParagraf->setFocus();
        klawisz(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        droga::pusc();
        for (const testenv::RecordedBox &b : p.boxes.boxes())
            odmowy << b.caption;
        klawisz(Qt::Key_Escape);
        if (a->isVisible())
            a->reject();
    });
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Administrator JV")));
    droga::pusc();
    ASSERT_TRUE(admin.fired()) << bledy(p).toStdString();
    // A single box is expected: the refusal comes in place of the question about the check, not
    // after it.
    EXPECT_EQ(odmowy, QStringList{QStringLiteral("Brak uprawnień")});

    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Zadania finansowo-księgowe")));
    auto *l = otwarte<TfrmZadanie>(p);
    ASSERT_TRUE(l) << bledy(p).toStdString();
    struct Klawisz {
        const char *nazwa;
        Qt::Key k;
        Qt::KeyboardModifiers m;
    } const klawisze[] = {{"Ins", Qt::Key_Insert, Qt::NoModifier},
                          {"F2", Qt::Key_F2, Qt::NoModifier},
                          {"Enter", Qt::Key_Return, Qt::NoModifier},
                          {"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier}};
    // The click and the clearing are repeated for each key, so the box examined belongs to that
    // key and the grid has the keyboard when it is pressed.
    for (const Klawisz &k : klawisze) {
        klawiatura::kliknijW(l->grdGrid);
        p.boxes.clear();
        // A question that did come up would be answered Yes, so a change that was not refused
        // would really be made and show in the table at the end.
        p.boxes.setFallback(testenv::Button::Yes);
        klawisz(k.k, k.m);
        droga::pusc();
        EXPECT_FALSE(l->dane()->isVisible()) << k.nazwa;
        ASSERT_GE(p.boxes.count(), 1) << k.nazwa;
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << k.nazwa << ' ' << bledy(p).toStdString();
    }
    // The count and the content are checked together: a task added, renamed or deleted would each
    // give a different text.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(KOD || ' ' || NAZWA) FROM JV_ZADANIE")).toString(), QStringLiteral("POD Podatki"));
}

} // namespace zadaniadroga
} // namespace
