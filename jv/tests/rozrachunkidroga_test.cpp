// A bookkeeper's road through the settlements on a new installation, from the keyboard: an
// invoice paired by hand with a payment in the pairing window, a receivable offset against a
// liability by a compensation posted into its ledger document, the interest on what stays
// open and the overdue list, both printed and read back from the PDF.

#include "program.h"
#include "rozrachunki.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmzestawieniejv.h"
#include "ledger/settlements/tfrmkompensata.h"
#include "ledger/settlements/tfrmkompensatadane.h"
#include "ledger/settlements/tfrmkompensatarozl.h"
#include "ledger/settlements/tfrmkompensatasymul.h"
#include "ledger/settlements/tfrmodsetki.h"
#include "ledger/settlements/tfrmodsetkidane.h"
#include "ledger/settlements/tfrmodsetkiwykaz.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/settlements/tfrmrozrachunkidane.h"
#include "ledger/settlements/tfrmrozrachunkiparagraf.h"
#include "ledger/settlements/tfrmrozrachunkipar.h"
#include "ledger/settlements/tfrmrozrachunkiprzeterminowane.h"
#include "printouts/tests/wydruki.h"
#include "printouts/tfrmselect.h"
#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/zapispodgladu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <ui/tabcontrol.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;
using namespace rozrachunkidroga;

// The stages share one company database and depend on their order: the typed postings give
// 200-00001 a balance of 900,00, pairing splits FV/1 into 600,00 open and 400,00 settled, the
// compensation uses up FV/2 against FZ/1, and what is left, the 600,00 of FV/1, feeds the interest
// and overdue printouts. The reset at the end undoes the compensation's pairings but not the hand
// pairing. Changing an amount or a due date early on therefore shifts expectations down to the
// last line.
TEST(SettlementRoad, PairingCompensationInterestAndOverdueFromTheKeyboard)
{
    // The program starts on the installation, and the administrator logs in further down. The
    // watcher for the password dialog has to be created before zalogujAdmina, because the dialog
    // comes up inside that call; fired() afterwards proves that it was really shown.
    program::Program p(false);
    p.uruchom();
    auto haslo = program::podajHasloSysdba();
    p.zalogujAdmina();
    ASSERT_TRUE(haslo.fired());
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    // In this test the postings are typed from the keyboard further down, while the two later
    // tests go straight to FV/1 and FV/2 after building Ksiegi with one argument. Here k serves to
    // read the items of an account back through pozycje.
    Ksiegi k(p, false);
    const QDate dzis = dmMain->PobierzProgramData().date();
    // The days of interest and the overdue bracket below are counted from dzis, so the program's
    // date has to be the fixed working date and not the clock of the machine.
    ASSERT_EQ(dzis, program::dataPracy());

    // The browser from its menu keys: the counterparty's receivable account with its balance.
    p.boxes.clear();
    // The person clicks into the window the upgrade's report left in front, then uses its keys.
    QApplication::setActiveWindow(p.okno.get());
    // Qt gives the keyboard focus to a widget when its window is the active one, so the main
    // window is activated before keys are sent to it. The same step returns after windows have
    // been closed.
    p.okno->activateWindow();
    QTest::mouseClick(p.okno->mdiArea()->viewport(), Qt::LeftButton);
    // The invoices, the payment and the purchase invoice typed into one document of 1 March:
    // the register from its menu keys, Ins, the head, and each posting in the posting editor
    // with its accounts, bill number, due date and amount.
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    auto *rejestr = okno<TfrmDokumenty>(p, "TfrmDokumenty");
    ASSERT_NE(rejestr, nullptr) << p.boxes.texts().join('|').toStdString();
    // Keys go to the widget that has the focus, so Ins reaches the register's insert action here
    // because the cursor already stands in the grid; the test does not place it there itself.
    ASSERT_EQ(fokus(), rejestr->grdGrid);
    klawisz(Qt::Key_Insert);
    // The editor publishes itself through the global frmDokumentyDane, which is read right after
    // the key. A null pointer here means that Ins opened nothing, and the message boxes seen so
    // far are added to the failure text.
    TfrmDokumentyDane *dokument = frmDokumentyDane;
    ASSERT_NE(dokument, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), dokument->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(dokument->edtDokumentu));
    pisz(QStringLiteral("01/03/%1").arg(kRok));
    // The document's period: March, chosen with the arrows.
    ASSERT_TRUE(tabDo(dokument->cmbOkres));
    // The period is a list and not a text field, so arrows are pressed until the entry starts with
    // the month's name; only the beginning is compared, since the entry may carry more than the
    // month.
    ASSERT_TRUE(klawiatura::strzalkamiDo([dokument] { return dokument->cmbOkres->currentText().startsWith(QStringLiteral("Marzec")); }))
        << dokument->cmbOkres->currentText().toStdString();
    ASSERT_TRUE(tabDo(dokument->edtTresc));
    pisz(QStringLiteral("Faktury i wpłaty"));
    // The four rows decide the balances used later. Account 200-00001 gets 1000,00 and 300,00 on
    // WN and 400,00 on MA, which leaves 900,00; account 210-00001 gets 300,00 on MA. The day and
    // month of platnosc are completed with kRok while typing.
    const struct {
        const char *wn, *ma, *kwota, *rach, *platnosc;
    } dekrety[] = {
        {"200-00001", "700", "1000,00", "FV/1", "31/03"},
        {"130", "200-00001", "400,00", "W/1", "20/03"},
        {"200-00001", "700", "300,00", "FV/2", "30/04"},
        {"400", "210-00001", "300,00", "FZ/1", "30/04"},
    };
    // One pass is one posting: Ins opens the editor from the document, Tab walks through the
    // fields in the order the window gives them, and Ctrl+S saves and closes. SCOPED_TRACE names
    // the bill in a failure, as the assertions are the same for the four rows.
    for (const auto &d : dekrety) {
        SCOPED_TRACE(d.rach);
        klawisz(Qt::Key_Insert);
        TfrmDekretDane *e = frmDekretDane;
        ASSERT_NE(e, nullptr) << p.boxes.texts().join('|').toStdString();
        ASSERT_TRUE(tabDo(e->edtWN));
        pisz(QString::fromLatin1(d.wn));
        ASSERT_TRUE(tabDo(e->edtMA));
        pisz(QString::fromLatin1(d.ma));
        ASSERT_TRUE(tabDo(e->edtNumer));
        pisz(QString::fromLatin1(d.rach));
        ASSERT_TRUE(tabDo(e->edtPlatnosc));
        pisz(QStringLiteral("%1/%2").arg(QString::fromLatin1(d.platnosc)).arg(kRok));
        ASSERT_TRUE(tabDo(e->edtKwota));
        pisz(QString::fromLatin1(d.kwota));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The next Ins must go to the document and not to a posting editor that refused to save.
        // The pointer can still be set while a closed editor waits for its deletion, so being
        // hidden counts as closed too.
        ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << p.boxes.texts().join('|').toStdString();
    }
    // With the posting editor gone the focus is back in the document, so the same Ctrl+S now saves
    // the document itself.
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // A closed window is removed with deleteLater, and processEvents alone may leave that event
    // waiting. Delivering the deferred deletions by hand makes sure the editor is gone before the
    // next step looks for windows or focus.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The rows are put in ID order in the inner select, because LIST has no order of its own. The
    // check also covers values not typed in the posting editor: the operation date of each row is
    // the document's 1 March. An amount typed as 1000,00 is stored as 1000.00.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(NAZWA_WN || ' ' || NAZWA_MA || ' ' || KWOTA || ' ' || NR_RACH || ' ' || "
                                            "CAST(DATA_PLATNOSCI AS DATE) || ' ' || CAST(DATA_OP_GOSP AS DATE), '|') "
                                            "FROM (SELECT * FROM JV_DEKRETY ORDER BY ID)"))
                  .toString(),
              QStringLiteral("200-00001 700 1000.00 FV/1 %1-03-31 %1-03-01|130 200-00001 400.00 W/1 %1-03-20 %1-03-01|"
                             "200-00001 700 300.00 FV/2 %1-04-30 %1-03-01|400 210-00001 300.00 FZ/1 %1-04-30 %1-03-01")
                  .arg(kRok))
        << p.boxes.texts().join('|').toStdString();
    // The register is closed and deleted, and the main window made active again, so that the next
    // menu key is not taken by a window left from the typing.
    rejestr->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setActiveWindow(p.okno.get());
    p.okno->activateWindow();

    QTest::keyClick(p.okno.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    auto *przegladarka = okno<TfrmRozrachunki>(p, "TfrmRozrachunki");
    ASSERT_NE(przegladarka, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), przegladarka->grdGrid);
    // naWierszu moves the window's dataset to the row with the given value, and the grid's keys
    // then act on that row. The balance is 1000,00 + 300,00 on WN less 400,00 on MA, so 900,00,
    // before anything has been paired.
    ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));
    EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN_SALDO")).asDecimal()), QStringLiteral("900,00"));

    // F3: the account's pairing window; the invoice chosen, the payment prepared and written.
    klawisz(Qt::Key_F3);
    auto *parowanie = okno<TfrmRozrachunkiPar>(p, "TfrmRozrachunkiPar");
    ASSERT_NE(parowanie, nullptr) << p.boxes.texts().join('|').toStdString();
    // Ctrl+W picks the current item, so the dataset is put on FV/1 first and the grid gets the
    // focus after it. With another row current a different bill would be paired.
    ASSERT_TRUE(naWierszu(parowanie->queDane, "RACH_PAR", QStringLiteral("FV/1")));
    parowanie->grdGrid->setFocus();
    klawisz(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(parowanie->bTrybParowania());
    // There is one candidate although FV/2 is open as well: FV/2 stands on the same side as FV/1,
    // so the payment W/1 is what can be set against it.
    ASSERT_EQ(parowanie->grsPodp->rowCount(), 1);
    EXPECT_EQ(parowanie->grsPodp->item(0, 1)->text(), QStringLiteral("W/1"));
    // The payment stands on the other side: a ticked box under "Przec.".
    EXPECT_EQ(parowanie->grsPodp->item(0, 6)->text(), QString());
    EXPECT_EQ(parowanie->grsPodp->item(0, 6)->checkState(), Qt::Checked);
    // The full amount of the invoice is shown while nothing has been prepared. The 600,00 expected
    // after Ctrl+R is what remains of it: 1 000,00 less the 400,00 of W/1.
    EXPECT_EQ(parowanie->edtKwota->text().trimmed(), QStringLiteral("1 000,00"));
    // Ctrl+R works on the current row of the candidates' grid, so both the focus and the current
    // cell are set before it.
    parowanie->grsPodp->setFocus();
    parowanie->grsPodp->setCurrentCell(0, 0);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(parowanie->edtKwotaPoz->text().trimmed(), QStringLiteral("600,00"));
    // Up to here the pairing is prepared in the window; Ctrl+G writes it and ends the pairing
    // mode.
    klawisz(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(parowanie->bTrybParowania());
    // A partial payment splits the invoice. The first item of FV/1 falls from 1000,00 to 600,00
    // and stays open, and the paid 400,00 appears as a further item at the end of the list,
    // settled together with W/1. The sides still add up: 600,00 + 400,00 = 1000,00.
    EXPECT_EQ(k.pozycje(QStringLiteral("200-00001")),
              (QStringList{QStringLiteral("FV/1 600,00 0,00 otwarty"), QStringLiteral("W/1 0,00 400,00 rozliczony"),
                           QStringLiteral("FV/2 300,00 0,00 otwarty"), QStringLiteral("FV/1 400,00 0,00 rozliczony")}));
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The browser has to show the pairing made in the other window. The 900,00 not settled on WN
    // is 600,00 of FV/1 plus 300,00 of FV/2, and the 400,00 settled is the split-off part of FV/1.
    ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));
    EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN_NIEROZ")).asDecimal()), QStringLiteral("900,00"));
    EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN_ROZ")).asDecimal()), QStringLiteral("400,00"));

    // The cut-off by keys: "Data płatości" in the date choice, 31 March reached in the
    // calendar by the arrows and taken by Enter. As at that day FV/1's 1000.00 and the 400.00
    // paid against it count, FV/2 (due in April) does not; then "Brak" again.
    {
        TQZGrupaWyboru *wybor = przegladarka->rgData;
        QCalendarWidget *kalendarz = przegladarka->calData;
        // The date choice and the calendar are built of inner widgets, and the focus lands in one
        // of those rather than on the outer widget, so the test is for an ancestor. isAncestorOf
        // is false for the widget itself. The limit of 40 ends the walk when Tab goes round
        // without reaching the target.
        const auto tabDoSrodka = [](QWidget *cel) {
            for (int i = 0; i < 40 && fokus() && !cel->isAncestorOf(fokus()); ++i)
                QTest::keyClick(fokus(), Qt::Key_Tab);
            return fokus() && cel->isAncestorOf(fokus());
        };
        przegladarka->grdGrid->setFocus();
        ASSERT_TRUE(tabDoSrodka(wybor));
        // Index 2 is the choice of the payment date and index 0 no date. The bound of four presses
        // keeps the loop from running on if the arrow does not move the choice; the assertion
        // after it then reports the position reached.
        for (int i = 0; i < 4 && wybor->itemIndex() != 2; ++i)
            klawisz(Qt::Key_Right);
        ASSERT_EQ(wybor->itemIndex(), 2);
        ASSERT_TRUE(tabDoSrodka(kalendarz));
        // PageUp goes back a month, Right goes forward a day. The loops step in one direction
        // each, so they rely on the calendar standing in March or later of the same year. From 15
        // May, two PageUps lead to 15 March and sixteen presses of Right to 31 March.
        while (kalendarz->selectedDate().month() > 3)
            klawisz(Qt::Key_PageUp);
        while (kalendarz->selectedDate().day() < 31)
            klawisz(Qt::Key_Right);
        klawisz(Qt::Key_Return);
        ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));
        EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN")).asDecimal()), QStringLiteral("1 000,00"));
        EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("MA")).asDecimal()), QStringLiteral("400,00"));
        // The balance follows from the two sums above it, 1 000,00 less 400,00. It differs from
        // the 900,00 without a cut-off by exactly the 300,00 of FV/2.
        EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN_SALDO")).asDecimal()), QStringLiteral("600,00"));
        // The cut-off is taken off again, since the account window opened next and the printouts
        // expect the full 900,00. The check of the balance proves that the filter is gone and not
        // just that the button moved.
        ASSERT_TRUE(tabDoSrodka(wybor));
        for (int i = 0; i < 4 && wybor->itemIndex() != 0; ++i)
            klawisz(Qt::Key_Left);
        ASSERT_EQ(wybor->itemIndex(), 0);
        ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));
        EXPECT_EQ(zlotych(przegladarka->queData->fieldByName(QStringLiteral("WN_SALDO")).asDecimal()), QStringLiteral("900,00"));
        przegladarka->grdGrid->setFocus();
    }

    // Enter: the account's own window on its open items, with its balance; the statement of
    // the account printed and read back.
    przegladarka->grdGrid->setFocus();
    // Enter opens the window of the account on the current row, which is still 200-00001 from the
    // last positioning.
    klawisz(Qt::Key_Return);
    auto *konto = okno<TfrmRozrachunkiDane>(p, "TfrmRozrachunkiDane");
    ASSERT_NE(konto, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(konto->lblSaldo->text(), QStringLiteral("Saldo WN "));
    EXPECT_EQ(konto->edtSaldo->text().trimmed(), QStringLiteral("900,00"));
    // wydruk runs the chosen printout from the window's grid into the given file and hands back
    // its text, so the checks below compare words and amounts, not the layout. The files get
    // different names within the test's folder.
    const QString zestawienie = wydruk(konto->grdGrid, 103, p.folder.file(QStringLiteral("konto.pdf")));
    {
        // There is one document in the ledger so far, so MIN gives its number. In the expected
        // lines the figure before the amount is the place of the posting in that document: FV/1
        // was typed first and FV/2 third.
        const QString numer = p.firmaWartosc(QStringLiteral("SELECT MIN(NUMER_DOK) FROM JV_DOKUMENTY")).toString().trimmed();
        // The open items under their bills: FV/1's 600.00 left after the payment, and FV/2.
        for (const QString &tekst :
             {QStringLiteral("FV/1 31/03/%1 %2 Marzec %1 1 600,00 0,00").arg(kRok).arg(numer),
              QStringLiteral("FV/2 30/04/%1 %2 Marzec %1 3 300,00 0,00").arg(kRok).arg(numer),
              QStringLiteral("Ogółem 900,00 0,00 900,00 0,00"), QStringLiteral("Razem 900,00 0,00")})
            EXPECT_TRUE(zestawienie.contains(tekst)) << tekst.toStdString() << "\n" << zestawienie.toStdString();
        // W/1 has been settled in full by the pairing, so a list of open items must not carry it.
        EXPECT_FALSE(zestawienie.contains(QStringLiteral("W/1"))) << zestawienie.toStdString();
    }
    // The payment demand of the account: its parameters accepted as they come (the working
    // day, no reminder fee), the open items and the amount to pay read back.
    {
        // The dialog is modal and comes up while wydruk is running, so its handler has to be in
        // place before the call. It accepts the parameters as they stand; the fired() check after
        // printing makes sure the demand did not skip the dialog.
        auto parametry = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Parametry wystawienia wezwania do zapłaty"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        const QString wezwanie = wydruk(konto->grdGrid, 107, p.folder.file(QStringLiteral("wezwanie.pdf")));
        EXPECT_TRUE(parametry.fired());
        const QString dnia = dzis.toString(QStringLiteral("dd/MM/yyyy"));
        // The lines carry the due date and then the document's date. The amounts are the open
        // parts, not the original invoices, so FV/1 appears with 600,00, and 600,00 + 300,00 gives
        // the 900,00 to pay.
        for (const QString &tekst :
             {QStringLiteral("Alfa Spółka z o.o. WEZWANIE DO ZAPŁATY Z DNIA %1").arg(dnia),
              QStringLiteral("należności nieopłaconych do dnia %1").arg(dnia),
              QStringLiteral("FV/1 31/03/%1 01/03/%1 600,00 0,00 600,00").arg(kRok),
              QStringLiteral("FV/2 30/04/%1 01/03/%1 300,00 0,00 300,00").arg(kRok), QStringLiteral("RAZEM 900,00 0,00 900,00"),
              QStringLiteral("KWOTA DO UREGULOWANIA : 900,00 PLN")})
            EXPECT_TRUE(wezwanie.contains(tekst)) << tekst.toStdString() << "\n" << wezwanie.toStdString();
    }
    // The account's window is closed before the compensation is started, so that the windows
    // opened from here on are the ones found and focused.
    konto->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The compensation: the counterparty listed with both balances, FV/2 against FZ/1.
    p.okno->akcja(QStringLiteral("actRozrachunkiKompensataTworz"))->trigger();
    // The candidates are counterparties and not accounts: one row brings together the 900,00 owed
    // on 200-00001 and the 300,00 due on 210-00001. Having both sides is what makes an offset
    // possible.
    auto *kandydaci = okno<TfrmKompensataRozl>(p, "TfrmKompensataRozl");
    ASSERT_NE(kandydaci, nullptr) << p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(naWierszu(kandydaci->queData, "SYMBOL", QStringLiteral("00001")));
    EXPECT_EQ(zlotych(kandydaci->queData->fieldByName(QStringLiteral("SALDO_NAL")).asDecimal()), QStringLiteral("900,00"));
    EXPECT_EQ(zlotych(kandydaci->queData->fieldByName(QStringLiteral("SALDO_ZOB")).asDecimal()), QStringLiteral("300,00"));
    kandydaci->grdGrid->setFocus();
    klawisz(Qt::Key_Return);
    auto *tworzenie = okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul");
    ASSERT_NE(tworzenie, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(tworzenie->edtKompNumer->text(), QStringLiteral("00001"));
    tworzenie->grdGrid->setFocus();
    // Space marks the current row, so the dataset is moved to each bill before the key. FV/1 stays
    // unmarked on purpose of the later steps: its 600,00 must remain open for the interest and the
    // overdue list.
    for (const char *rach : {"FV/2", "FZ/1"}) {
        ASSERT_TRUE(naWierszu(tworzenie->queData, "NUMER_RACH", QString::fromLatin1(rach)));
        klawisz(Qt::Key_Space);
    }
    // The three boxes are the marked receivables, the marked liabilities and their difference:
    // 300,00 less 300,00 leaves 0,00, so the compensation uses both bills up completely.
    EXPECT_EQ(tworzenie->edtNal->text().trimmed(), QStringLiteral("300,00"));
    EXPECT_EQ(tworzenie->edtZob->text().trimmed(), QStringLiteral("300,00"));
    EXPECT_EQ(tworzenie->edtRoz->text().trimmed(), QStringLiteral("0,00"));
    // The answer is queued before the key, because the question appears and waits inside the
    // handling of Ctrl+R.
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Tworzenie kompensaty zakończone sukcesem.")))
        << p.boxes.texts().join('|').toStdString();
    // No key opens this window: after a successful creation it is already there with the new
    // compensation, and the ledger document is made from it.
    auto *dane = okno<TfrmKompensataDane>(p, "TfrmKompensataDane");
    ASSERT_NE(dane, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(dane->edtNal->text().trimmed(), QStringLiteral("300,00"));

    // Ctrl+K: the document's head typed and saved; the postings follow, the items settle.
    dane->grdGrid->setFocus();
    // Ctrl+K opens the same document editor as in the register, again found through the global
    // pointer. Only the code and the description are typed; the two postings are not entered by
    // hand but come from the compensation when the head is saved.
    klawisz(Qt::Key_K, Qt::ControlModifier);
    TfrmDokumentyDane *glowka = frmDokumentyDane;
    ASSERT_NE(glowka, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), glowka->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(glowka->edtTresc));
    pisz(QStringLiteral("Kompensata 00001"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    // The save goes on after the key: the editor closes, is deleted, and events that follow are
    // handled in a second round. The ID of the document is read after these have been delivered.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // iDokument links the compensation to its ledger document. A value above zero is needed here,
    // since the queries below select by it.
    ASSERT_GT(dane->iDokument, 0) << p.boxes.texts().join('|').toStdString();
    // The postings are one-sided, so one of the two account names is NULL. COALESCE is needed
    // because joining text with NULL gives NULL in SQL, and LIST would then leave the row out.
    // FV/2 is closed by 300.00 on MA of 200-00001, and FZ/1 by 300.00 on WN of 210-00001.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(COALESCE(NAZWA_WN, '-') || ' ' || COALESCE(NAZWA_MA, '-') || ' ' || KWOTA "
                                            "|| ' ' || NR_RACH, '|') FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP)"),
                             {dane->iDokument})
                  .toString(),
              QStringLiteral("- 200-00001 300.00 FV/2|210-00001 - 300.00 FZ/1"));
    // A settled bill shows as two items with the same number, the original and the compensation's
    // posting on the other side: 300,00 on MA against 300,00 on WN for FZ/1.
    EXPECT_EQ(k.pozycje(QStringLiteral("210-00001")),
              (QStringList{QStringLiteral("FZ/1 0,00 300,00 rozliczony"), QStringLiteral("FZ/1 300,00 0,00 rozliczony")}));
    // The account also holds the items of FV/1 and W/1, which the compensation must not touch, so
    // the list is narrowed to FV/2 before comparing.
    EXPECT_EQ(k.pozycje(QStringLiteral("200-00001")).filter(QStringLiteral("FV/2")),
              (QStringList{QStringLiteral("FV/2 300,00 0,00 rozliczony"), QStringLiteral("FV/2 0,00 300,00 rozliczony")}));
    // Ctrl+P in the compensation's window: the letter to the counterparty, read back.
    {
        // By now the ledger holds two documents, so the number is read by the ID of this one; MIN,
        // as used for the account's statement, would give the first document's number.
        const QString numer = p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dane->iDokument})
                                  .toString()
                                  .trimmed();
        ASSERT_FALSE(numer.isEmpty());
        const QString dnia = dzis.toString(QStringLiteral("dd/MM/yyyy"));
        const QString list = wydruk(dane->grdGrid, 127, p.folder.file(QStringLiteral("kompensata.pdf")));
        // The texts cover both sides of the letter: the receivable totals stand in the first
        // column and the liability totals in the second. The balance after the set-off is 900,00
        // less 300,00, the same 600,00 on which interest is counted later.
        for (const QString &tekst :
             {QStringLiteral("Kompensata rozrachunków %1 z dnia %2").arg(numer, dnia), QStringLiteral("Alfa Spółka z o.o."),
              QStringLiteral("NASZE NALEZNOSCI"), QStringLiteral("FV/2"), QStringLiteral("RAZEM NALEŻNOŚCI 300,00 0,00"),
              QStringLiteral("NASZE ZOBOWIĄZANIA"), QStringLiteral("FZ/1"), QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 300,00"),
              QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 300,00"),
              // What stays after the set-off: FV/1's open 600.00.
              QStringLiteral("Po kompensacie nasze saldo rozrachunków na dzień %1 wynosi 600,00").arg(dnia),
              QStringLiteral("Na Nasze dobro 600,00")})
            EXPECT_TRUE(list.contains(tekst)) << tekst.toStdString() << "\n" << list.toStdString();
    }
    // The windows are closed from the last opened to the first. findMdiChild is asked for each
    // one, so a window that has already gone is passed over.
    for (const char *klasa : {"TfrmKompensataDane", "TfrmKompensataSymul", "TfrmKompensataRozl"})
        if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
            o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The interest list: the new installation's rate table is empty, and the window says so
    // until the year's rate is entered.
    p.okno->akcja(QStringLiteral("actRozrachunkiOdsetki"))->trigger();
    // This window stays open while the rate is being entered in another one. It is used again
    // below to check that the missing-rate label disappears without the list being opened anew.
    auto *odsetki = okno<TfrmOdsetkiWykaz>(p, "TfrmOdsetkiWykaz");
    ASSERT_NE(odsetki, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(odsetki->lblBrakStawek->isVisible());
    // The rate table from its menu item: Ins, the year's range and rate typed, Ctrl+S.
    p.okno->akcja(QStringLiteral("actRozrachunkiTabOdsetek"))->trigger();
    auto *tabela = okno<TfrmOdsetki>(p, "TfrmOdsetki");
    ASSERT_NE(tabela, nullptr) << p.boxes.texts().join('|').toStdString();
    // The table has just been opened from the menu, and setFocus has an effect on the keyboard
    // only in the active window, so the main window is activated before the grid is given the
    // cursor.
    QApplication::setActiveWindow(p.okno.get());
    tabela->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    TfrmOdsetkiDane *stawka = okno<TfrmOdsetkiDane>(p, "TfrmOdsetkiDane");
    ASSERT_NE(stawka, nullptr) << p.boxes.texts().join('|').toStdString();
    // The cursor has to start in the first date, as the typing begins at once without a Tab before
    // it.
    ASSERT_EQ(fokus(), stawka->edtDataOd);
    pisz(QStringLiteral("01/01/%1").arg(kRok));
    ASSERT_TRUE(tabDo(stawka->edtDataDo));
    pisz(QStringLiteral("31/12/%1").arg(kRok));
    ASSERT_TRUE(tabDo(stawka->edtStawka));
    // Ctrl+A selects what the rate field already holds, so that 36,60 replaces it. Without it the
    // digits would be added to the value shown there.
    klawisz(Qt::Key_A, Qt::ControlModifier);
    pisz(QStringLiteral("36,60"));
    ASSERT_TRUE(tabDo(stawka->edtOpis));
    pisz(QStringLiteral("Odsetki ustawowe"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The table was empty, so LIST gives one row and no separator shows up. A second row, for
    // instance from a doubled save, would change the text and fail the comparison.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(CAST(DATA_OD AS DATE) || ' ' || CAST(DATA_DO AS DATE) || ' ' || STAWKA) "
                                            "FROM JV_ODSETKI"))
                  .toString(),
              QStringLiteral("%1-01-01 %1-12-31 36.60").arg(kRok))
        << p.boxes.texts().join('|').toStdString();
    // The editor saved and closed leaves no tab behind; nor does the table closed after it.
    const auto zakladki = [] { return dmMain->PobierzTabOkno()->tabs().filter(QStringLiteral("Tabela odsetek")); };
    // The filter takes tabs whose title contains the words, and the comparison is with the whole
    // list, so a leftover tab with these words in its title would show up as a second entry.
    EXPECT_EQ(zakladki(), QStringList{QStringLiteral("Tabela odsetek.")});
    tabela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zakladki().isEmpty()) << zakladki().join(QLatin1Char('|')).toStdString();
    QApplication::setActiveWindow(p.okno.get());
    // Planned interest as at the working day on the open 600.00 of FV/1, due 31 March: from the
    // day after the due date to the as-at day, at 36.60% over a 366-day year.
    // The tab "Planowane" by its letter, with the cursor on the tab control.
    odsetki->bringToFront();
    // The focus is put on the tab bar itself, so that Alt+P is tried from the place where a user
    // moves between tabs. Index 1 is the tab of planned interest.
    odsetki->pgZakres->tabBar()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(fokus(), odsetki->pgZakres->tabBar());
    klawisz(Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(odsetki->pgZakres->currentIndex(), 1) << "Alt+P did not open the tab \"Planowane\"";
    // The rate saved in the other window has reached this one: the label that was visible on
    // opening is now hidden. If it stayed, the amounts below would be checked against a list that
    // still had no rate.
    EXPECT_FALSE(odsetki->lblBrakStawek->isVisible());
    // daysTo leaves out the due date and counts the last day, so 31 March to 1 April is one day of
    // interest. The same number is printed as the days overdue in the last printout.
    const qint64 dni = QDate(kRok, 3, 31).daysTo(dzis);
    const sys::Decimal naleznosc = dziesietna("600.00");
    // In grosze: 60000 × 3660 (the rate in hundredths of a per cent) × days ÷ (36 600 × 100),
    // rounded half up.
    const qint64 licznik = 60000LL * 3660 * dni, mianownik = 36600LL * 100;
    // Adding half the denominator before an integer division rounds half up; both parts are
    // doubled so that the half stays whole. This form holds for numerators that are not negative,
    // so the working day must not lie before the due date. The second argument places two
    // decimals: 1800 becomes 18.00.
    const sys::Decimal oczekiwane((2 * licznik + mianownik) / (2 * mianownik), 2);
    ASSERT_TRUE(naWierszu(odsetki->queData, "KONTO", QStringLiteral("200-00001")));
    // The amount counted here independently is compared with the window first and with the
    // printout afterwards, so a failure tells whether the calculation or the printing differs.
    EXPECT_EQ(zlotych(odsetki->queData->fieldByName(QStringLiteral("ODSETKI_WN")).asDecimal()), zlotych(oczekiwane));
    const QString pdfOdsetki = wydruk(odsetki->grdGrid, 122, p.folder.file(QStringLiteral("odsetki.pdf")));
    if (!pdfOdsetki.isEmpty()) {
        // The printed line has the open amount and then the interest, each as a pair of WN and MA.
        // Account 200-00001 has nothing on MA, so the second of each pair is 0,00. At 30 days the
        // line ends with 600,00 0,00 18,00 0,00.
        const QString wiersz = QStringLiteral("200-00001 Konto 200-00001 %1 0,00 %2 0,00").arg(zlotych(naleznosc), zlotych(oczekiwane));
        EXPECT_TRUE(pdfOdsetki.contains(wiersz)) << pdfOdsetki.toStdString();
        EXPECT_TRUE(pdfOdsetki.contains(QStringLiteral("Razem %1 0,00 %2 0,00").arg(zlotych(naleznosc), zlotych(oczekiwane))))
            << pdfOdsetki.toStdString();
    }
    // The interest note of the account: its number, the reminder fee and a bank typed into
    // its parameters, the interest and the total to pay read back.
    {
        // The handler runs while the dialog waits inside wydruk. If Tab does not reach a field,
        // the dialog is rejected, so the test goes on to fail on its checks instead of waiting for
        // ever on an open dialog.
        auto parametry = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            auto *kwotaUpomnienia = d->findChild<QLineEdit *>(QStringLiteral("edtKwota"));
            auto *numerNoty = d->findChild<QLineEdit *>(QStringLiteral("edtParam1"));
            if (!tabDo(kwotaUpomnienia))
                return d->reject();
            // The fee field may already hold an amount, so its content is selected and replaced.
            // The note's number is typed without this step.
            klawisz(Qt::Key_A, Qt::ControlModifier);
            pisz(QStringLiteral("15,00"));
            if (!tabDo(numerNoty))
                return d->reject();
            pisz(QStringLiteral("N/1/%1").arg(kRok));
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        // The note is made for the account on the current row, so the row is chosen again after
        // the previous printout.
        ASSERT_TRUE(naWierszu(odsetki->queData, "KONTO", QStringLiteral("200-00001")));
        const QString nota = wydruk(odsetki->grdGrid, 119, p.folder.file(QStringLiteral("nota.pdf")));
        EXPECT_TRUE(parametry.fired());
        // The fee is not part of the interest: the note shows it on a line of its own and adds it
        // to the total to pay. With 30 days that is 18,00 + 15,00 = 33,00.
        const sys::Decimal upomnienie = dziesietna("15.00");
        for (const QString &tekst :
             {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("NOTA NR : N/1/%1").arg(kRok),
              QStringLiteral("Z DNIA : %1").arg(dzis.toString(QStringLiteral("dd/MM/yyyy"))), QStringLiteral("FV/1"),
              QStringLiteral("Kwota upomnienia 15,00"),
              // Under the amounts' columns the interest of each side, then the interest with the fee.
              QStringLiteral("RAZEM %1 0,00 %2").arg(zlotych(oczekiwane), zlotych(oczekiwane + upomnienie)),
              QStringLiteral("KWOTA DO UREGULOWANIA : %1").arg(zlotych(oczekiwane + upomnienie))})
            EXPECT_TRUE(nota.contains(tekst)) << tekst.toStdString() << "\n" << nota.toStdString();
    }
    odsetki->close();

    // The overdue list as at the working day: the 600.00 under its bracket of days overdue
    // (30, 60 and 90 days), in the item's line and in the account's sums.
    p.okno->akcja(QStringLiteral("actRozrachunkiPrzeterminowane"))->trigger();
    auto *przeterminowane = okno<TfrmRozrachunkiPrzeterminowane>(p, "TfrmRozrachunkiPrzeterminowane");
    ASSERT_NE(przeterminowane, nullptr) << p.boxes.texts().join('|').toStdString();
    // FV/1 is the one overdue bill left on this account: FV/2 is settled by the compensation and
    // W/1 by the pairing. This is why the sums of the account and of the whole list are expected
    // to be the same.
    ASSERT_TRUE(naWierszu(przeterminowane->queData, "KONTO", QStringLiteral("200-00001")));
    const QString pdfPrzeterminowane = wydruk(przeterminowane->grdGrid, 113, p.folder.file(QStringLiteral("przeterminowane.pdf")));
    if (!pdfPrzeterminowane.isEmpty()) {
        // The upper limits belong to the lower bracket: 30 days is still in the first, 31 in the
        // second, and from 91 on the fourth. At 45 days the index is 1.
        const int przedzial = dni <= 30 ? 0 : dni <= 60 ? 1 : dni <= 90 ? 2 : 3;
        QStringList sumy;
        // The printed sums are six pairs of WN and MA, twelve amounts in a row. The pair of the
        // bracket gets 600,00 on WN, the others are zero. For 45 days the text starts 0,00 0,00
        // 600,00 0,00; the last two pairs stay at zero, as the index is at most 3.
        for (int i = 0; i < 6; ++i)
            sumy << (i == przedzial ? zlotych(naleznosc) : QStringLiteral("0,00")) << QStringLiteral("0,00");
        EXPECT_TRUE(pdfPrzeterminowane.contains(QStringLiteral("FV/1 31/03/%1").arg(kRok))) << pdfPrzeterminowane.toStdString();
        // The item's line gives the number of days first and then the amount, for example 45
        // 600,00 0,00. It is checked apart from the bill and due date, which stand earlier in the
        // line.
        EXPECT_TRUE(pdfPrzeterminowane.contains(QStringLiteral("%1 %2 0,00").arg(dni).arg(zlotych(naleznosc))))
            << pdfPrzeterminowane.toStdString();
        EXPECT_TRUE(pdfPrzeterminowane.contains(QStringLiteral("RAZEM KONTO 200-00001 ") + sumy.join(QLatin1Char(' '))))
            << pdfPrzeterminowane.toStdString();
        EXPECT_TRUE(pdfPrzeterminowane.contains(QStringLiteral("Razem ") + sumy.join(QLatin1Char(' ')))) << pdfPrzeterminowane.toStdString();
    }
    przeterminowane->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Back in the browser, Ctrl+Del: the pairings of the listed accounts reopened from the
    // first of April on, chosen in the date dialog by its keys. The hand pairing of 20 March
    // stays; the compensation's groups, settled on the working day, open again.
    QApplication::setActiveWindow(p.okno.get());
    // The browser has been open behind the other windows since the pairing. It has to be in front
    // and hold the focus, or Ctrl+Del would go to another window.
    przegladarka->bringToFront();
    przegladarka->grdGrid->setFocus();
    // The texts of the boxes are compared as a whole after the reset, so the earlier ones are
    // cleared first; then the consent to the reset is queued.
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    // The date is handed out of the handler through this variable. It is declared before the
    // watcher that refers to it, so it is still alive while the handler can run.
    QDate wybrany;
    auto dataResetu = testenv::whenDialogShown(QStringLiteral("frmWyborRozrachunekData"), [&wybrany](QDialog *d) {
        auto *zData = d->findChild<QRadioButton *>(QStringLiteral("rbnData"));
        auto *kalendarz = d->findChild<QCalendarWidget *>(QStringLiteral("calRozrachunek"));
        // "Bez daty" first; the arrow chooses "Późniejsze niż", which shows the calendar.
        EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rbnBrak"))->isChecked());
        // Down moves the choice within the group of radio buttons and checks the next one at once.
        // The calendar becomes visible with that choice, so it can be reached by Tab only after
        // this key.
        klawisz(Qt::Key_Down);
        EXPECT_TRUE(zData->isChecked()) << klawiatura::fokus()->objectName().toStdString();
        EXPECT_TRUE(kalendarz->isVisible());
        // Tab to the calendar's days (its inner table takes the focus).
        for (int i = 0; i < 20 && fokus() && !kalendarz->isAncestorOf(fokus()); ++i)
            QTest::keyClick(fokus(), Qt::Key_Tab);
        // The loops below have no limit of their own: they press keys until the calendar's date
        // changes. With the focus elsewhere the date would not move and they would not end, so the
        // dialog is rejected here in that case.
        if (!zData->isChecked() || !kalendarz->isVisible() || !fokus() || !kalendarz->isAncestorOf(fokus())) {
            ADD_FAILURE() << "the calendar is not reached: " << klawiatura::fokus()->objectName().toStdString();
            return d->reject();
        }
        // From the browser's day to April by months, then to the first of the month by days.
        while (kalendarz->selectedDate().month() > 4)
            klawisz(Qt::Key_PageUp);
        // Months are handled in both directions, so a start before April works as well. For
        // example from 15 May one PageUp leads to 15 April and fourteen presses of Left to 1
        // April.
        while (kalendarz->selectedDate().month() < 4)
            klawisz(Qt::Key_PageDown);
        while (kalendarz->selectedDate().day() > 1)
            klawisz(Qt::Key_Left);
        // The date is noted while the dialog is still open, before Ctrl+S accepts and closes it.
        wybrany = kalendarz->selectedDate();
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dataResetu.fired());
    EXPECT_EQ(wybrany, QDate(kRok, 4, 1));
    // Four items are reopened: the two of FV/2 and the two of FZ/1, that is the bills and the
    // compensation's postings against them. The pair of FV/1 and W/1 would have made it six.
    EXPECT_EQ(p.boxes.texts().join(QLatin1Char('|')).toStdString(),
              "Wyzerować parowania rozrachunków dla wszystkich kont ?|WYGENEROWANO NA NOWO 4 ROZRACHUNKOW");
    // The reset takes back the settled state but not the postings: the compensation's 300,00 on MA
    // stays as an open item. FV/1 keeps its split into 600,00 and 400,00, since that pairing lies
    // before the chosen date.
    EXPECT_EQ(k.pozycje(QStringLiteral("200-00001")).join(QLatin1Char('|')).toStdString(),
              "FV/1 600,00 0,00 otwarty|W/1 0,00 400,00 rozliczony|FV/2 300,00 0,00 otwarty|FV/1 400,00 0,00 rozliczony|"
              "FV/2 0,00 300,00 otwarty");
    EXPECT_EQ(k.pozycje(QStringLiteral("210-00001")).join(QLatin1Char('|')).toStdString(),
              "FZ/1 0,00 300,00 otwarty|FZ/1 300,00 0,00 otwarty");
}

} // namespace

namespace {

// The state of everything a settlement action may write, one "name: rows" line a table.
QStringList stanRozrachunkow(program::Program &p)
{
    // The result is a plain list of texts, so two states can be compared line by line and a
    // difference shows the name of the table it comes from. The callers take it before and after a
    // key sequence.
    QStringList w;
    // Items, compensations and rates are listed with their contents, so a changed flag or amount
    // shows. Compensation lines are compared by number, documents and postings by number and
    // highest ID. Columns that may be empty go through COALESCE, because one NULL would turn the
    // whole row's text into NULL and drop it from LIST.
    for (const auto &[nazwa, sql] :
         {std::pair{"items", "SELECT LIST(ID || ' ' || KLUCZ || ' ' || PAROWANY || ' ' || KWOTA_WN || ' ' || KWOTA_MA || ' ' || "
                             "COALESCE(RACH_PAR, '') || ' ' || COALESCE(OPIS, ''), '|') FROM (SELECT * FROM JV_ROZRACHUNKI ORDER BY ID)"},
          std::pair{"compensations", "SELECT LIST(ID || ' ' || COALESCE(ID_DOKUMENT, 0) || ' ' || COALESCE(ZAKSIEGOWANY, 0), '|') "
                                     "FROM (SELECT * FROM JV_KOMPENSATA ORDER BY ID)"},
          std::pair{"compensation lines", "SELECT COUNT(*) FROM JV_KOMPENSATA_POZ"},
          std::pair{"rates", "SELECT LIST(ID || ' ' || DATA_OD || ' ' || COALESCE(DATA_DO, '') || ' ' || STAWKA, '|') "
                             "FROM (SELECT * FROM JV_ODSETKI ORDER BY ID)"},
          std::pair{"documents", "SELECT COUNT(*) || ' ' || COALESCE(MAX(ID), 0) FROM JV_DOKUMENTY"},
          std::pair{"postings", "SELECT COUNT(*) || ' ' || COALESCE(MAX(ID), 0) FROM JV_DEKRETY"}})
        w << QString::fromLatin1(nazwa) + QStringLiteral(": ") + p.firmaWartosc(QString::fromLatin1(sql)).toString();
    return w;
}

} // namespace

// A user who may only look at the settlement windows browses and prints them, and every way
// into a pairing, a settling, a reset, a compensation or a change of the rate table is refused
// once with the rights box, from the keyboard, with nothing written.
TEST(SettlementRoad, AViewOnlyUserIsRefusedEveryWriteAndNothingChanges)
{
    // The user is created and given her rights before the program starts and she logs in, so the
    // session begins with the view right alone in these windows.
    program::Program p;
    const int ola = p.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    // The four figures are the rights of a window: the first, looking, is granted and the others
    // are not. The class names must be those under which the windows ask for their rights.
    for (const char *klasa : {"TfrmRozrachunki", "TfrmRozrachunkiDane", "TfrmRozrachunkiPar", "TfrmKompensata",
                              "TfrmKompensataRozl", "TfrmKompensataDane", "TfrmKompensataSymul", "TfrmOdsetki",
                              "TfrmOdsetkiDane", "TfrmOdsetkiWykaz"})
        testenv::dodajPrawaOkna(p.inst.adminDb, ola, QString::fromLatin1(klasa), 1, 0, 0, 0);
    p.uruchom();
    p.zaloguj(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    // The value tells whether the window may be changed: 0 for a user who only looks, and 1 after
    // EDYCJA is set further down. The check makes sure that the refusals below come from the
    // rights as set here.
    ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmRozrachunkiPar")), 0);
    Ksiegi k(p);
    // A compensation written earlier by someone else, and the year's interest rate.
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, NUMER, ZAKSIEGOWANY, DATA_KOMPENSATA, DODAL, "
                                  "DATA_DODANIA) VALUES (GEN_ID(GEN_JV_KOMPENSATA_ID, 1), ?, 'Kompensata', '00001', 0, ?, 'ADMIN', "
                                  "CURRENT_TIMESTAMP)"),
                   {k.kontr, dzien(4, 1)});
    // The rate gives the routes through the rate table a row to change or delete, and the interest
    // list something to count with. The compensation inserted above does the same for the
    // register's routes.
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, OPIS, DODAL, DATA_DODANIA) VALUES "
                                  "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, 11.25, 'Ustawowe', 'ADMIN', CURRENT_TIMESTAMP)"),
                   {dzien(1, 1), dzien(12, 31)});

    // Each route begins from the main window as a user would, whatever window the previous route
    // left active. Keys sent by the helpers below would otherwise miss the menu.
    const auto doPrzodu = [&p] {
        QApplication::setActiveWindow(p.okno.get());
        p.okno->activateWindow();
    };
    // The browser from its menu keys, on the counterparty's receivable account.
    const auto przegladarka = [&]() -> TfrmRozrachunki * {
        // The openers return the window they reach and throw when they cannot. GoogleTest's ASSERT
        // macros return without a value and so cannot stand in a lambda that returns a pointer;
        // the loop over the routes catches the exception and reports it as a failure.
        doPrzodu();
        QTest::keyClick(p.okno.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        auto *o = okno<TfrmRozrachunki>(p, "TfrmRozrachunki");
        if (!o || !naWierszu(o->queData, "KONTO", QStringLiteral("200-00001")))
            throw std::runtime_error("the browser did not open on the account");
        o->grdGrid->setFocus();
        return o;
    };
    // Its F3: the account's pairing window on the open invoice FV/1.
    const auto parowanie = [&]() -> TfrmRozrachunkiPar * {
        // The browser's helper also places the row and the focus, so F3 opens the pairing window
        // for 200-00001. The returned window stands on FV/1 with the cursor in its grid, ready for
        // the key under test.
        przegladarka();
        klawisz(Qt::Key_F3);
        auto *o = okno<TfrmRozrachunkiPar>(p, "TfrmRozrachunkiPar");
        if (!o || !naWierszu(o->queDane, "RACH_PAR", QStringLiteral("FV/1")))
            throw std::runtime_error("the pairing window did not open on FV/1");
        o->grdGrid->setFocus();
        return o;
    };
    // The offset candidates from the menu, Enter: the counterparty's creation window, both bills marked.
    const auto tworzenie = [&]() -> TfrmKompensataSymul * {
        // The creation window may be opened by a user who only looks; it is the creating itself
        // that must be refused. The bills are marked first, so that Ctrl+R has something to offset
        // and stops at the right and not at an empty choice.
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiKompensataTworz"))->trigger();
        auto *kandydaci = okno<TfrmKompensataRozl>(p, "TfrmKompensataRozl");
        if (!kandydaci || !naWierszu(kandydaci->queData, "SYMBOL", QStringLiteral("00001")))
            throw std::runtime_error("the offset candidates did not list the counterparty");
        kandydaci->grdGrid->setFocus();
        klawisz(Qt::Key_Return);
        auto *o = okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul");
        if (!o)
            throw std::runtime_error("the creation window did not open");
        o->grdGrid->setFocus();
        for (const char *rach : {"FV/2", "FZ/1"})
            if (naWierszu(o->queData, "NUMER_RACH", QString::fromLatin1(rach)))
                klawisz(Qt::Key_Space);
        return o;
    };
    // The compensation register from the menu, on the compensation.
    const auto rejestr = [&]() -> TfrmKompensata * {
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiKompensata"))->trigger();
        auto *o = okno<TfrmKompensata>(p, "TfrmKompensata");
        if (!o)
            throw std::runtime_error("the compensation register did not open");
        o->grdGrid->setFocus();
        return o;
    };
    // The rate table is opened from its menu item with the cursor in the grid, where the single
    // rate inserted above is the row for F2, Enter and Ctrl+Del.
    const auto tabela = [&]() -> TfrmOdsetki * {
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiTabOdsetek"))->trigger();
        auto *o = okno<TfrmOdsetki>(p, "TfrmOdsetki");
        if (!o)
            throw std::runtime_error("the rate table did not open");
        o->grdGrid->setFocus();
        return o;
    };

    // A route is a title for the failure text and a function that opens its window and presses the
    // key under test. The functions run later, one by one in the loop below, and start from the
    // menu again, so a route can be added or moved without regard to its neighbours.
    const struct {
        const char *droga;
        std::function<void()> klawisze;
    } drogi[] = {
        {"browser › Enter (the account's items)", [&] { przegladarka(); klawisz(Qt::Key_Return); }},
        {"browser › F2 (the account's items)", [&] { przegladarka(); klawisz(Qt::Key_F2); }},
        {"browser › Ctrl+R (settle the listed accounts)", [&] { przegladarka(); klawisz(Qt::Key_R, Qt::ControlModifier); }},
        {"browser › Ctrl+Del (reset the pairings)", [&] { przegladarka(); klawisz(Qt::Key_Delete, Qt::ControlModifier); }},
        {"pairing › Ctrl+W (pick the item)", [&] { parowanie(); klawisz(Qt::Key_W, Qt::ControlModifier); }},
        {"pairing › Enter (pick the item)", [&] { parowanie(); klawisz(Qt::Key_Return); }},
        {"pairing › Ctrl+F3 (settle by bill number)", [&] { parowanie(); klawisz(Qt::Key_F3, Qt::ControlModifier); }},
        {"pairing › Ctrl+Del (reset the pairings)", [&] { parowanie(); klawisz(Qt::Key_Delete, Qt::ControlModifier); }},
        {"compensation creation › Ctrl+R (create)", [&] { tworzenie(); klawisz(Qt::Key_R, Qt::ControlModifier); }},
        {"compensation register › Ctrl+Del (delete)", [&] { rejestr(); klawisz(Qt::Key_Delete, Qt::ControlModifier); }},
        {"compensation register › Enter › Ctrl+K (its ledger document)",
         [&] {
             rejestr();
             klawisz(Qt::Key_Return);
             // Opening the compensation's data with Enter is allowed to this user. The refusal is
             // expected at Ctrl+K, so a data window that fails to open is an error of its own.
             auto *d = okno<TfrmKompensataDane>(p, "TfrmKompensataDane");
             if (!d)
                 throw std::runtime_error("the compensation's data window did not open");
             d->grdGrid->setFocus();
             klawisz(Qt::Key_K, Qt::ControlModifier);
         }},
        {"rate table › Ins (a new rate)", [&] { tabela(); klawisz(Qt::Key_Insert); }},
        {"rate table › F2 (change the rate)", [&] { tabela(); klawisz(Qt::Key_F2); }},
        {"rate table › Enter (change the rate)", [&] { tabela(); klawisz(Qt::Key_Return); }},
        {"rate table › Ctrl+Del (delete the rate)", [&] { tabela(); klawisz(Qt::Key_Delete, Qt::ControlModifier); }},
        {"interest list › Ctrl+K › F10 (the interest document)",
         [&] {
             doPrzodu();
             p.okno->akcja(QStringLiteral("actRozrachunkiOdsetki"))->trigger();
             auto *o = okno<TfrmOdsetkiWykaz>(p, "TfrmOdsetkiWykaz");
             if (!o)
                 throw std::runtime_error("the interest list did not open");
             o->grdGrid->setFocus();
             // Ctrl+K leads to the step of making the interest document and F10 confirms it; the
             // rights box is expected once over the two keys together.
             klawisz(Qt::Key_K, Qt::ControlModifier);
             klawisz(Qt::Key_F10);
         }},
    };
    // Questions asked while closing are answered with No, so that closing saves nothing. The
    // deletion of a closed window is deferred, and three rounds with the events delivered in
    // between also catch windows that remain after the first. The fallback stays at No until a
    // caller sets it again.
    const auto zamknijOkna = [&p] {
        p.boxes.setFallback(testenv::Button::No);
        for (int runda = 0; runda < 3; ++runda) {
            for (ui::MdiChild *o : p.okno->mdiChildren())
                o->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        // The state is taken anew for each route, so a write is reported under the route that made
        // it and not again under those that follow.
        const QStringList przed = stanRozrachunkow(p);
        p.boxes.clear();
        // Questions are answered with Yes, so that a route goes as far as the program lets it.
        // With No, a missing rights check could hide behind a declined confirmation.
        p.boxes.setFallback(testenv::Button::Yes);
        try {
            // A route that cannot reach its window is recorded as a failure, and the loop goes on,
            // so one run reports on the remaining routes as well.
            d.klawisze();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << ": " << p.boxes.texts().join('|').toStdString();
        }
        QCoreApplication::processEvents();
        // Other boxes, such as a confirmation, may come before the refusal, so the refusals are
        // counted by their caption. Two would mean that the user is told the same thing twice,
        // none that the action was let through.
        int odmowy = 0;
        for (int i = 0; i < p.boxes.count(); ++i)
            odmowy += p.boxes.boxes()[i].caption == QStringLiteral("Brak uprawnień");
        EXPECT_EQ(odmowy, 1) << p.boxes.texts().join('|').toStdString();
        // The refusal has to be the last box: a message after it would mean that the action went
        // on. The count is checked first, because last() needs a box to return.
        if (p.boxes.count() > 0) {
            EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << p.boxes.texts().join('|').toStdString();
        }
        // The windows are closed before the second state is taken, so that something written on
        // closing is caught too. An empty list of differences means that the tables are as they
        // were.
        zamknijOkna();
        EXPECT_EQ(testenv::zapisane(przed, stanRozrachunkow(p)), QStringList{});
    }

    // With the browser's change right the account's window opens; its own writes still need
    // their windows' rights.
    p.admin(QStringLiteral("UPDATE AD_FORM_WORK SET EDYCJA = 1 WHERE ID_UZYTKOWNIKA = ? AND ID_FORMY IN "
                           "(SELECT ID FROM AD_FORM WHERE FORM = 'TfrmRozrachunki')"),
            {ola});
    // The right is changed in the administration database while the user stays logged in, and the
    // new value is expected at once. The other windows keep their view-only rights.
    ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmRozrachunki")), 1);
    // Enter in the browser was among the refused routes above. It works now because of the
    // browser's changed right, which makes the account's window and its own actions reachable.
    const auto konto = [&]() -> TfrmRozrachunkiDane * {
        przegladarka();
        klawisz(Qt::Key_Return);
        auto *o = okno<TfrmRozrachunkiDane>(p, "TfrmRozrachunkiDane");
        if (!o)
            throw std::runtime_error("the account's window did not open");
        o->grdGrid->setFocus();
        return o;
    };
    // These routes start in the account's window, whose own change right is still missing. The
    // reset button is clicked with the mouse, the other two are reached by keys.
    const struct {
        const char *droga;
        std::function<void()> klawisze;
    } drogiKonta[] = {
        {"account › Ctrl+F3 (settle automatically)", [&] { konto(); klawisz(Qt::Key_F3, Qt::ControlModifier); }},
        {"account › its reset button", [&] { QTest::mouseClick(konto()->btnWyzeruj, Qt::LeftButton); }},
        {"account › F3 › Ctrl+W (pick the item)",
         [&] {
             konto();
             klawisz(Qt::Key_F3);
             // The pairing window is reached through the account this time, not straight from the
             // browser. It must refuse in the same way, since the right belongs to the pairing
             // window itself.
             auto *o = okno<TfrmRozrachunkiPar>(p, "TfrmRozrachunkiPar");
             if (!o || !naWierszu(o->queDane, "RACH_PAR", QStringLiteral("FV/1")))
                 throw std::runtime_error("the pairing window did not open on FV/1");
             o->grdGrid->setFocus();
             klawisz(Qt::Key_W, Qt::ControlModifier);
         }},
    };
    // This loop is stricter than the previous one: the refusal must be the sole box, so no
    // confirmation may come before it. The assertion of at least one box protects the call of
    // last().
    for (const auto &d : drogiKonta) {
        SCOPED_TRACE(d.droga);
        const QStringList przed = stanRozrachunkow(p);
        p.boxes.clear();
        p.boxes.setFallback(testenv::Button::Yes);
        try {
            d.klawisze();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << ": " << p.boxes.texts().join('|').toStdString();
        }
        QCoreApplication::processEvents();
        ASSERT_GE(p.boxes.count(), 1);
        EXPECT_EQ(p.boxes.count(), 1) << p.boxes.texts().join('|').toStdString();
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << p.boxes.texts().join('|').toStdString();
        zamknijOkna();
        EXPECT_EQ(testenv::zapisane(przed, stanRozrachunkow(p)), QStringList{});
    }

    // Every list the menu opens prints for the user: Ctrl+P offers its printouts, no refusal.
    for (const char *akcja : {"actRozrachunkiNaDzien", "actRozrachunkiPrzeterminowane", "actRozrachunkiParagraf",
                              "actRozrachunkiKompensata", "actRozrachunkiOdsetki", "actRozrachunkiTabOdsetek"}) {
        SCOPED_TRACE(akcja);
        p.boxes.clear();
        doPrzodu();
        p.okno->akcja(QString::fromLatin1(akcja))->trigger();
        QCoreApplication::processEvents();
        // The window is taken as whichever one the menu item brought to the front, so the loop
        // needs no class names for its six lists.
        ui::MdiChild *o = p.okno->activeMdiChild();
        ASSERT_NE(o, nullptr) << p.boxes.texts().join('|').toStdString();
        // Ctrl+P first shows the choice of printouts. The handler turns it down, so nothing is
        // printed here; that it was shown at all proves that printing is offered to this user. It
        // is set up before the key, because the dialog is modal.
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) { d->reject(); });
        // Not every list has to keep its rows in a grid of this name; where it does, the cursor is
        // put there, otherwise it stays where opening left it.
        if (auto *siatka = o->findChild<ui::DBGrid *>(QStringLiteral("grdGrid")))
            siatka->setFocus();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(wybor.fired());
        EXPECT_TRUE(p.boxes.texts().filter(QStringLiteral("uprawnień")).isEmpty()) << p.boxes.texts().join('|').toStdString();
        zamknijOkna();
    }

    // Looking and printing stay open to the user: the browser's balances printed and read back.
    p.boxes.clear();
    // The route loops above must have written nothing, and the printout confirms it from the
    // user's side: the balances are still those of the books, 900,00 on WN and 300,00 on MA. The
    // total line adds up the two accounts.
    TfrmRozrachunki *o = przegladarka();
    const QString pdf = wydruk(o->grdGrid, 102, p.folder.file(QStringLiteral("salda.pdf")));
    EXPECT_TRUE(p.boxes.texts().filter(QStringLiteral("uprawnień")).isEmpty()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("200-00001 Konto 200-00001 900,00 0,00"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("210-00001 Konto 210-00001 0,00 300,00"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Razem 900,00 300,00"))) << pdf.toStdString();
    zamknijOkna();
}

// The settlement windows that open from other windows, reached as a bookkeeper reaches them and
// checked as the every-window walk checks the menus' windows: Tab reaches every control, every
// key of the window's actions reaches them with the cursor in any of its fields, no text is cut,
// no column is titled by a field name and the pop-up menus have their access letters.
TEST(SettlementRoad, WindowsOpenedFromOtherWindowsAnswerTheKeyboard)
{
    // Findings are gathered in f across the whole walk and judged at the very end, so one run
    // lists the faults of the windows together. The windows are opened one after another and
    // closed before the next group, as a window left open could take the keys.
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    Ksiegi k(p);
    // The rate is needed by the editor opened with F2 near the end and by the interest list;
    // without a row F2 would have nothing to open.
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, OPIS, DODAL, DATA_DODANIA) VALUES "
                                  "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, 11.25, 'Ustawowe', 'ADMIN', CURRENT_TIMESTAMP)"),
                   {dzien(1, 1), dzien(12, 31)});
    program::Findings f;
    const auto sprawdz = [&](const char *sciezka, QWidget *w) {
        // This lambda returns nothing, so the assertion leaves the lambda and not the test: a
        // window that did not open is reported with its path, and the walk goes on with the next
        // one.
        ASSERT_NE(w, nullptr) << sciezka << ": " << p.boxes.texts().join('|').toStdString();
        QApplication::setActiveWindow(p.okno.get());
        program::checkWindow(QString::fromUtf8(sciezka), w, p.okno.get(), f);
    };
    const auto doPrzodu = [&p] { QApplication::setActiveWindow(p.okno.get()); };
    p.boxes.clear();
    // Questions asked while windows are checked and closed are declined, so that the walk leaves
    // the books alone. Before the dialogs at the end the fallback is changed to Yes.
    p.boxes.setFallback(testenv::Button::No);
    // Each key of a window with the caption of the one action it runs ("" for an action the
    // window names no caption for): "key: caption" of what differs.
    const auto klawiszeOkna = [](QWidget *w, const std::vector<std::pair<QKeySequence, QString>> &klawisze) {
        // An empty result means that the keys agree. A key without an action gives its name with
        // nothing after the colon, a key claimed twice gives both captions separated by a slash.
        // Keys that a window has beyond the list are not reported.
        QStringList rozne;
        for (const auto &[klawisz, opis] : klawisze) {
            QStringList akcje;
            // Disabled actions are left out, since their shortcuts do not fire; two actions may
            // share a key as long as one of them is switched off. The ampersand of the access
            // letter is removed so that captions compare as they are read.
            for (QAction *a : w->findChildren<QAction *>())
                if (a->isEnabled() && a->shortcuts().contains(klawisz))
                    akcje << a->text().remove(QLatin1Char('&'));
            if (akcje.size() != 1 || (!opis.isEmpty() && akcje.first() != opis))
                rozne << klawisz.toString() + QStringLiteral(": ") + akcje.join(QLatin1Char('/'));
        }
        return rozne.join(QLatin1Char('|')).toStdString();
    };
    // A plain key and a key with modifiers both convert to QKeyCombination, so the tables below
    // can write them in the same way.
    const auto ks = [](QKeyCombination c) { return QKeySequence(c); };
    // The day names a calendar of the window cuts: "calendar: day" of each.
    const auto dniUciete = [](QWidget *w) {
        // The calendar draws its days in an inner table whose first row holds the day names.
        // Calendars that are hidden are passed over, as are columns without a heading.
        QStringList uciete;
        for (QCalendarWidget *c : w->findChildren<QCalendarWidget *>()) {
            auto *dni = c->findChild<QTableView *>();
            if (!c->isVisibleTo(w) || !dni)
                continue;
            for (int k = 0; k < dni->model()->columnCount(); ++k) {
                const QString dzien = dni->model()->data(dni->model()->index(0, k)).toString();
                // Four pixels are added for the space around the text: a name 30 pixels wide needs
                // a column of at least 34.
                if (!dzien.isEmpty() && dni->fontMetrics().horizontalAdvance(dzien) + 4 > dni->columnWidth(k))
                    uciete << c->objectName() + QStringLiteral(": ") + dzien;
            }
        }
        return uciete.join(QLatin1Char('|')).toStdString();
    };

    // Enter, and a double click, in the lists with an F2 open what F2 opens.
    const auto otworz = [&](const char *akcja, const char *klasa) {
        // The window is found by its class name but returned as the common base of the lists,
        // which is enough for its dataset and grid. The caller casts when it needs a member of the
        // particular window.
        doPrzodu();
        p.okno->akcja(QString::fromLatin1(akcja))->trigger();
        return okno<TfrmZestawienieJV>(p, klasa);
    };
    const struct {
        const char *akcja, *klasa, *otwiera;
    } listy[] = {
        {"actRozrachunki", "TfrmRozrachunki", "TfrmRozrachunkiDane"},
        {"actRozrachunkiPrzeterminowane", "TfrmRozrachunkiPrzeterminowane", "TfrmRozrachunkiPrzeterminowanePoz"},
    };
    // Both lists are opened afresh for each way, first with Enter and then with a double click, so
    // the second way cannot pass on the window opened by the first.
    for (const auto &l : listy)
        for (const bool podwojnie : {false, true}) {
            SCOPED_TRACE(std::string(l.klasa) + (podwojnie ? " double click" : " Enter"));
            TfrmZestawienieJV *o = otworz(l.akcja, l.klasa);
            ASSERT_NE(o, nullptr);
            ASSERT_TRUE(naWierszu(o->queData, "KONTO", QStringLiteral("200-00001")));
            o->grdGrid->setFocus();
            if (podwojnie) {
                ui::DBGrid *g = o->grdGrid;
                // The click needs a cell that is drawn, so leading hidden columns are skipped. The
                // row is the current one, which naWierszu has just set to the account.
                int kolumna = 0;
                while (kolumna < g->model()->columnCount() && g->isColumnHidden(kolumna))
                    ++kolumna;
                const QPoint w = g->visualRect(g->model()->index(g->currentRow(), kolumna)).center();
                // visualRect may give a place outside the visible part when the row is scrolled
                // away. A click there would hit nothing and look like a double click that does not
                // work, so it is ruled out first.
                ASSERT_TRUE(g->viewport()->rect().contains(w)) << g->currentRow() << " " << kolumna;
                // A double click made by hand starts with a single click on the same cell; sending
                // both gives the grid the press it expects before the double click.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, w);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w);
            } else {
                klawisz(Qt::Key_Return);
            }
            ui::MdiChild *pozycje = p.okno->findMdiChild(QString::fromLatin1(l.otwiera));
            EXPECT_NE(pozycje, nullptr) << p.boxes.texts().join('|').toStdString();
            if (pozycje)
                pozycje->close();
            o->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    // The keys of the lists the menu opens, each running the one action of its caption.
    {
        // These keys are shared by list windows. An empty caption means that just the number of
        // actions is checked: exactly one enabled action for the key, whatever it is called.
        const std::vector<std::pair<QKeySequence, QString>> ramka{{ks(Qt::Key_F5), QString()},
                                                                  {ks(Qt::CTRL | Qt::Key_P), QString()},
                                                                  {ks(Qt::CTRL | Qt::Key_L), QStringLiteral("Lista kolumn")},
                                                                  {ks(Qt::CTRL | Qt::Key_E), QStringLiteral("Przeniesienie do Excela")},
                                                                  {ks(Qt::CTRL | Qt::Key_F), QString()},
                                                                  {ks(Qt::CTRL | Qt::SHIFT | Qt::Key_F), QString()},
                                                                  {ks(Qt::Key_F1), QString()},
                                                                  {ks(Qt::Key_Escape), QString()}};
        // The list comes in by value, so the shared keys are added to a copy and the window's own
        // keys stay first.
        const auto z = [&ramka](std::vector<std::pair<QKeySequence, QString>> wlasne) {
            wlasne.insert(wlasne.end(), ramka.begin(), ramka.end());
            return wlasne;
        };
        // The compensation candidates are the one entry without z: that window does not have the
        // shared set, so its keys are listed in full.
        const struct {
            const char *akcja, *klasa;
            std::vector<std::pair<QKeySequence, QString>> klawisze;
        } listyMenu[] = {
            {"actRozrachunkiPrzeterminowane", "TfrmRozrachunkiPrzeterminowane",
             z({{ks(Qt::Key_F2), QStringLiteral("Podlgąd")}, {ks(Qt::CTRL | Qt::Key_W), QString()}})},
            {"actRozrachunkiKompensataTworz", "TfrmKompensataRozl",
             {{ks(Qt::CTRL | Qt::Key_R), QStringLiteral("Rozliczanie kompensaty")},
              {ks(Qt::Key_F10), QString()},
              {ks(Qt::Key_F5), QStringLiteral("Odśwież")},
              {ks(Qt::CTRL | Qt::Key_N), QString()},
              {ks(Qt::CTRL | Qt::Key_Z), QString()},
              {ks(Qt::CTRL | Qt::Key_D), QString()}}},
            {"actRozrachunkiOdsetki", "TfrmOdsetkiWykaz",
             z({{ks(Qt::Key_F2), QStringLiteral("Podgląd odsetek")},
                {ks(Qt::CTRL | Qt::Key_G), QString()},
                {ks(Qt::CTRL | Qt::Key_D), QString()},
                {ks(Qt::CTRL | Qt::Key_K), QStringLiteral("Utwórz dokument księgowy")}})},
            {"actRozrachunkiParagraf", "TfrmRozrachunkiParagraf",
             z({{ks(Qt::Key_F2), QStringLiteral("Pokaż pozycje daty")},
                {ks(Qt::CTRL | Qt::Key_Delete), QString()},
                {ks(Qt::CTRL | Qt::Key_D), QStringLiteral("Panel")}})},
        };
        for (const auto &l : listyMenu) {
            SCOPED_TRACE(l.klasa);
            doPrzodu();
            p.okno->akcja(QString::fromLatin1(l.akcja))->trigger();
            ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(l.klasa));
            ASSERT_NE(o, nullptr);
            // The keys are checked on a freshly opened window, with its actions in their first
            // state; an action that is enabled only later would be missing here.
            EXPECT_EQ(klawiszeOkna(o, l.klawisze), "");
            EXPECT_EQ(dniUciete(o), "");
            o->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The paragraph list's Enter shows its items' grid, as F2 does.
    {
        // otworz returns the base class, so the cast is needed to reach grdGridPoz. It relies on
        // the class name passed in the same call.
        auto *o = static_cast<TfrmRozrachunkiParagraf *>(otworz("actRozrachunkiParagraf", "TfrmRozrachunkiParagraf"));
        ASSERT_NE(o, nullptr);
        o->grdGrid->setFocus();
        // Enter switches the lower grid rather than opening a window, so the check is that its
        // visibility has changed, whichever state the window starts in.
        const bool przed = o->grdGridPoz->isVisible();
        klawisz(Qt::Key_Return);
        EXPECT_NE(o->grdGridPoz->isVisible(), przed);
        o->close();
    }

    // The browser's account window, its pairing window in both modes.
    TfrmZestawienieJV *przegladarka = otworz("actRozrachunki", "TfrmRozrachunki");
    EXPECT_EQ(dniUciete(przegladarka), "");
    EXPECT_EQ(klawiszeOkna(przegladarka, {{ks(Qt::Key_F2), QStringLiteral("Podgląd rozrachunków")},
                                          {ks(Qt::Key_F3), QStringLiteral("Parowanie zapisów")},
                                          {ks(Qt::Key_F5), QStringLiteral("Odśwież")},
                                          {ks(Qt::CTRL | Qt::Key_R), QStringLiteral("Auto-generuj rozrachunki")},
                                          {ks(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Wyzerowanie zapisów")},
                                          {ks(Qt::CTRL | Qt::Key_K), QStringLiteral("Kompensaty")},
                                          {ks(Qt::CTRL | Qt::SHIFT | Qt::Key_D), QStringLiteral("Aktualizacja rozrachunków DOS")},
                                          {ks(Qt::CTRL | Qt::Key_D), QString()},
                                          {ks(Qt::CTRL | Qt::Key_P), QString()},
                                          {ks(Qt::CTRL | Qt::Key_L), QStringLiteral("Lista kolumn")},
                                          {ks(Qt::CTRL | Qt::Key_F), QString()},
                                          {ks(Qt::CTRL | Qt::SHIFT | Qt::Key_F), QString()},
                                          {ks(Qt::CTRL | Qt::Key_E), QStringLiteral("Przeniesienie do Excela")},
                                          {ks(Qt::Key_F1), QString()},
                                          {ks(Qt::Key_Escape), QString()}}),
              "");
    ASSERT_NE(przegladarka, nullptr);
    ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));
    przegladarka->grdGrid->setFocus();
    klawisz(Qt::Key_F2);
    // The account window is requested as the base class as well. Its own parts, such as the date
    // choice and the group of boxes, are looked up by object name below.
    auto *konto = okno<TfrmZestawienieJV>(p, "TfrmRozrachunkiDane");
    sprawdz("Rozrachunki w systemie › F2", konto);
    EXPECT_EQ(dniUciete(konto), "");
    EXPECT_EQ(klawiszeOkna(konto, {{ks(Qt::Key_F3), QStringLiteral("Rozlicz rozrachunki")},
                                   {ks(Qt::Key_F2), QStringLiteral("Zmień rozrachunek")},
                                   {ks(Qt::CTRL | Qt::Key_F3), QString()},
                                   {ks(Qt::CTRL | Qt::Key_P), QStringLiteral("Drukuj")},
                                   {ks(Qt::CTRL | Qt::Key_L), QStringLiteral("Lista kolumn")},
                                   {ks(Qt::CTRL | Qt::Key_F), QString()},
                                   {ks(Qt::CTRL | Qt::SHIFT | Qt::Key_F), QString()},
                                   {ks(Qt::CTRL | Qt::Key_D), QString()},
                                   {ks(Qt::CTRL | Qt::Key_E), QStringLiteral("Przeniesienie do Excela")},
                                   {ks(Qt::CTRL | Qt::Key_F10), QString()},
                                   {ks(Qt::Key_F1), QString()},
                                   {ks(Qt::Key_Escape), QString()}}),
              "");
    // Ctrl+D: from the grid to the date choice, and from there back to the grid.
    {
        QApplication::setActiveWindow(p.okno.get());
        konto->grdGrid->setFocus();
        klawisz(Qt::Key_D, Qt::ControlModifier);
        QWidget *wybor = konto->findChild<QWidget *>(QStringLiteral("rgData"));
        ASSERT_NE(wybor, nullptr);
        // The date choice may hold the focus itself or pass it to one of its buttons, so both
        // count as having arrived. The failure text names the widget that has the cursor instead.
        EXPECT_TRUE(fokus() && (fokus() == wybor || wybor->isAncestorOf(fokus()))) << (fokus() ? fokus()->objectName().toStdString() : "");
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(fokus(), konto->grdGrid) << (fokus() ? fokus()->objectName().toStdString() : "");
    }
    // The current item's posting shows whole in its boxes.
    ASSERT_TRUE(naWierszu(konto->queData, "RACH_PAR", QStringLiteral("FV/2")));
    // The boxes follow the current row, and the events are delivered so that they show FV/2 before
    // their texts are measured.
    QCoreApplication::processEvents();
    for (QLineEdit *e : konto->findChild<QGroupBox *>(QStringLiteral("gbxRozrach"))->findChildren<QLineEdit *>())
        if (!e->text().isEmpty()) {
            // The text must fit into the inside of the box with four pixels to spare. Empty boxes
            // are left out, since they would pass without saying anything.
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width() - 4)
                << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
        }
    doPrzodu();
    // The focus was left in the grid by Ctrl+D, but reading the boxes may have changed the active
    // window, so both are set again before F3.
    konto->grdGrid->setFocus();
    klawisz(Qt::Key_F3);
    auto *parowanie = okno<TfrmRozrachunkiPar>(p, "TfrmRozrachunkiPar");
    sprawdz("Rozrachunki w systemie › F2 › F3", parowanie);
    EXPECT_EQ(klawiszeOkna(parowanie, {{ks(Qt::Key_F5), QString()},
                                       {ks(Qt::CTRL | Qt::Key_F3), QStringLiteral("Przelicz rozrachunki")},
                                       {ks(Qt::CTRL | Qt::Key_W), QStringLiteral("Wybierz paruj")},
                                       {ks(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Wyzeruj rozrachunki")},
                                       {ks(Qt::CTRL | Qt::Key_R), QStringLiteral("Przygotuj rozrachunek")},
                                       {ks(Qt::CTRL | Qt::Key_L), QStringLiteral("Wyklucz rozrachunek")},
                                       {ks(Qt::CTRL | Qt::Key_U), QString()},
                                       {ks(Qt::CTRL | Qt::Key_G), QStringLiteral("Generuj rozrachunki")},
                                       {ks(Qt::SHIFT | Qt::CTRL | Qt::Key_G), QStringLiteral("Anuluj rozrachunki")},
                                       {ks(Qt::CTRL | Qt::Key_S), QStringLiteral("Zapisz")},
                                       {ks(Qt::Key_F1), QString()},
                                       {ks(Qt::Key_Escape), QString()}}),
              "");
    // Opened from an account, it saves nothing of its own: no save button, nor its key's label.
    const auto widoczneEtykiety = [parowanie] {
        // The labels are chosen by their text and not by name, so a label added later with a Ctrl
        // key is noticed too. They are sorted, because the order of child widgets is not the order
        // on the screen.
        QStringList w;
        for (QLabel *l : parowanie->findChildren<QLabel *>())
            if (l->isVisibleTo(parowanie) && l->text().startsWith(QStringLiteral("Ctrl+")))
                w << l->text();
        w.sort();
        return w;
    };
    EXPECT_FALSE(parowanie->btnZapisz->isVisibleTo(parowanie));
    // Three keys have a label before a pairing is started: reset, settle by bill number and pick.
    // A label for Ctrl+S would stand here as a fourth if the save button were offered.
    EXPECT_EQ(widoczneEtykiety(), (QStringList{QStringLiteral("Ctrl+Del"), QStringLiteral("Ctrl+F3"), QStringLiteral("Ctrl+W")}));
    ASSERT_TRUE(naWierszu(parowanie->queDane, "RACH_PAR", QStringLiteral("FV/1")));
    doPrzodu();
    parowanie->grdGrid->setFocus();
    klawisz(Qt::Key_W, Qt::ControlModifier);
    // From here on the window is in its second mode, with other buttons, labels and menus. The
    // pairing mode has to be on, or the checks below would look at the first mode again.
    ASSERT_TRUE(parowanie->bTrybParowania());
    // While the item is paired, picking another is not offered.
    EXPECT_FALSE(parowanie->btnParuj->isVisibleTo(parowanie));
    EXPECT_FALSE(widoczneEtykiety().contains(QStringLiteral("Ctrl+W")));
    // The menu key over the candidates and over the prepared pairings: each menu offers what
    // its grid does.
    const auto menu = [&](QWidget *siatka) {
        QStringList pozycje;
        // A pop-up menu runs its own event loop inside sendEvent, so the code after that call does
        // not run while the menu is open. The timer fires within that loop, reads the entries and
        // closes the menu, which lets sendEvent return.
        QTimer::singleShot(50, [&pozycje] {
            if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                // Separators and hidden entries are skipped. A disabled entry stays in the list
                // with " -" after it, so that the comparison covers what can be used and not just
                // what is there.
                for (QAction *a : m->actions())
                    if (!a->isSeparator() && a->isVisible())
                        pozycje << a->text().remove(QLatin1Char('&')) + (a->isEnabled() ? QString() : QStringLiteral(" -"));
                m->close();
            }
        });
        siatka->setFocus();
        // What the menu key sends the grid.
        auto *obszar = static_cast<QAbstractScrollArea *>(siatka);
        // The event goes to the viewport, where a scroll area receives its context menu, and is
        // marked as coming from the keyboard. It carries the same point twice, once within the
        // viewport and once on the screen.
        QContextMenuEvent zdarzenie(QContextMenuEvent::Keyboard, QPoint(5, 5), obszar->viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(obszar->viewport(), &zdarzenie);
        QCoreApplication::processEvents();
        return pozycje.join(QLatin1Char('|')).toStdString();
    };
    // Before anything is prepared, the payment can be prepared, but there is nothing to exclude or
    // edit, so these two entries are disabled.
    EXPECT_EQ(menu(parowanie->grsPodp),
              "Odśwież|Przygotuj rozrachunek|Wyklucz rozrachunek -|Generuj rozrachunki|Anuluj rozrachunki|Edycja rozrachunku -");
    // Ctrl+R moves the payment into the grid of prepared pairings. The menu over that grid is the
    // reverse of the first: excluding and editing are offered, preparing is not.
    klawisz(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(parowanie->grsWirt->rowCount(), 1);
    EXPECT_EQ(menu(parowanie->grsWirt),
              "Odśwież|Przygotuj rozrachunek -|Wyklucz rozrachunek|Generuj rozrachunki|Anuluj rozrachunki|Edycja rozrachunku");
    // The pairing window is checked a second time, because the pairing mode shows controls that
    // were hidden in the first check, so Tab and the keys have other targets.
    sprawdz("Rozrachunki w systemie › F2 › F3 › Ctrl+W", parowanie);
    // The pairing was prepared but Ctrl+G was not pressed, so the window is closed over an
    // unwritten pairing; a question on closing gets the fallback No.
    parowanie->close();
    konto->close();
    przegladarka->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The overdue items of one account.
    TfrmZestawienieJV *przeterminowane = otworz("actRozrachunkiPrzeterminowane", "TfrmRozrachunkiPrzeterminowane");
    // The list is opened again, as the earlier loop closed it after each way. F2 opens the items
    // of the account chosen here in a window of its own.
    ASSERT_NE(przeterminowane, nullptr);
    ASSERT_TRUE(naWierszu(przeterminowane->queData, "KONTO", QStringLiteral("200-00001")));
    przeterminowane->grdGrid->setFocus();
    klawisz(Qt::Key_F2);
    sprawdz("Rozrachunki przeterminowane › F2", okno<TfrmZestawienieJV>(p, "TfrmRozrachunkiPrzeterminowanePoz"));
    // The window of the items is closed before the list it was opened from.
    for (const char *klasa : {"TfrmRozrachunkiPrzeterminowanePoz", "TfrmRozrachunkiPrzeterminowane"})
        if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
            o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The compensation's creation window from the offset candidates.
    doPrzodu();
    p.okno->akcja(QStringLiteral("actRozrachunkiKompensataTworz"))->trigger();
    auto *kandydaci = okno<TfrmKompensataRozl>(p, "TfrmKompensataRozl");
    ASSERT_NE(kandydaci, nullptr);
    // The creation window belongs to one counterparty, so the row is chosen before Enter, as in
    // the first test.
    ASSERT_TRUE(naWierszu(kandydaci->queData, "SYMBOL", QStringLiteral("00001")));
    kandydaci->grdGrid->setFocus();
    klawisz(Qt::Key_Return);
    sprawdz("Kompensaty tworzenie › Enter", okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul"));
    // The window is asked for again, and the keys are checked if it is there; a missing window has
    // already been reported by the check before.
    if (QWidget *tworzenie = okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul")) {
        EXPECT_EQ(klawiszeOkna(tworzenie, {{ks(Qt::Key_Insert), QStringLiteral("Zaznacz / odznacz")},
                                           {ks(Qt::Key_F2), QStringLiteral("Zmień kwotę/uwagi")},
                                           {ks(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Wyczysc")},
                                           {ks(Qt::CTRL | Qt::Key_R), QStringLiteral("Wylicz kompenstay")},
                                           {ks(Qt::Key_F5), QString()},
                                           {ks(Qt::Key_F10), QString()},
                                           {ks(Qt::CTRL | Qt::Key_L), QStringLiteral("Lista kolumn")},
                                           {ks(Qt::CTRL | Qt::Key_E), QStringLiteral("Przeniesienie do Excela")},
                                           {ks(Qt::Key_F1), QString()},
                                           {ks(Qt::Key_Escape), QString()}}),
                  "");
    }
    for (const char *klasa : {"TfrmKompensataSymul", "TfrmKompensataRozl"})
        if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
            o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A compensation's data window from its register.
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, NUMER, ZAKSIEGOWANY, DATA_KOMPENSATA, DODAL, "
                                  "DATA_DODANIA) VALUES (GEN_ID(GEN_JV_KOMPENSATA_ID, 1), ?, 'Kompensata', '00001', 0, ?, 'ADMIN', "
                                  "CURRENT_TIMESTAMP)"),
                   {k.kontr, dzien(4, 1)});
    {
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiKompensata"))->trigger();
        auto *rejestr = okno<TfrmKompensata>(p, "TfrmKompensata");
        ASSERT_NE(rejestr, nullptr);
        // The register's one row is the compensation inserted just above, so Enter needs no
        // positioning before it.
        rejestr->grdGrid->setFocus();
        klawisz(Qt::Key_Return);
        sprawdz("Kompensaty wykaz › Enter", okno<TfrmKompensataDane>(p, "TfrmKompensataDane"));
        for (const char *klasa : {"TfrmKompensataDane", "TfrmKompensata"})
            if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
                o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rate table's editor for a new rate and for the year's.
    for (const auto klawiszEdytora : {Qt::Key_Insert, Qt::Key_F2}) {
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiTabOdsetek"))->trigger();
        auto *tabela = okno<TfrmOdsetki>(p, "TfrmOdsetki");
        ASSERT_NE(tabela, nullptr);
        tabela->grdGrid->setFocus();
        klawisz(klawiszEdytora);
        sprawdz(klawiszEdytora == Qt::Key_Insert ? "Tabela odsetek › Ins" : "Tabela odsetek › F2",
                okno<TfrmOdsetkiDane>(p, "TfrmOdsetkiDane"));
        for (const char *klasa : {"TfrmOdsetkiDane", "TfrmOdsetki"})
            if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
                o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialogs the settlement windows open, checked while they are up, then cancelled.
    const auto sprawdzDialog = [&](const char *sciezka, const char *nazwa, const std::function<void()> &otworz) {
        // The flag is set by the handler after the window check, so it tells that the dialog was
        // really examined and not only that its opening was asked for. This also catches an opener
        // that left early on one of its own assertions.
        bool sprawdzony = false;
        // The dialog is modal and blocks the opener, so the check has to be done from the handler
        // while the dialog is up. Rejecting it afterwards cancels the action, so that the reset,
        // the choice or the note is not carried out.
        auto dialog = testenv::whenDialogShown(QString::fromLatin1(nazwa), [&](QDialog *d) {
            program::checkWindow(QString::fromUtf8(sciezka), d, p.okno.get(), f);
            sprawdzony = true;
            d->reject();
        });
        otworz();
        QCoreApplication::processEvents();
        EXPECT_TRUE(sprawdzony) << sciezka << ": " << p.boxes.texts().join('|').toStdString();
        // The watcher is ended with its step, so that it does not wait on into the next one if the
        // dialog did not come up.
        dialog.cancel();
        for (ui::MdiChild *o : p.okno->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The reset asks for consent, as the first test shows with its queued Yes, so the fallback has
    // to agree for the date dialog to be reached. The writing is still prevented by rejecting the
    // dialogs.
    p.boxes.setFallback(testenv::Button::Yes);
    sprawdzDialog("Rozrachunki w systemie › Ctrl+Del", "frmWyborRozrachunekData", [&] {
        TfrmZestawienieJV *o = otworz("actRozrachunki", "TfrmRozrachunki");
        o->grdGrid->setFocus();
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
    });
    sprawdzDialog("Rozrachunki przeterminowane › Ctrl+W", "TfrmWyborRozPrzeter", [&] {
        TfrmZestawienieJV *o = otworz("actRozrachunkiPrzeterminowane", "TfrmRozrachunkiPrzeterminowane");
        o->grdGrid->setFocus();
        klawisz(Qt::Key_W, Qt::ControlModifier);
    });
    sprawdzDialog("Kompensaty tworzenie › Enter › F2", "TfrmKompensataZmiana", [&] {
        doPrzodu();
        p.okno->akcja(QStringLiteral("actRozrachunkiKompensataTworz"))->trigger();
        auto *kandydaci = okno<TfrmKompensataRozl>(p, "TfrmKompensataRozl");
        // An assertion here leaves the opener, not the test. The dialog then does not appear, and
        // the helper reports that it was not checked.
        ASSERT_TRUE(kandydaci && naWierszu(kandydaci->queData, "SYMBOL", QStringLiteral("00001")));
        kandydaci->grdGrid->setFocus();
        klawisz(Qt::Key_Return);
        auto *tworzenie = okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul");
        ASSERT_NE(tworzenie, nullptr);
        tworzenie->grdGrid->setFocus();
        ASSERT_TRUE(naWierszu(tworzenie->queData, "NUMER_RACH", QStringLiteral("FV/2")));
        // The bill is marked with Space before F2 asks for the change of its amount and notes.
        klawisz(Qt::Key_Space);
        klawisz(Qt::Key_F2);
    });
    sprawdzDialog("Odsetki › Ctrl+P › 119", "frmRozrachunkiDataKonto", [&] {
        TfrmZestawienieJV *o = otworz("actRozrachunkiOdsetki", "TfrmOdsetkiWykaz");
        ASSERT_NE(o, nullptr);
        testenv::ZapisPodgladu zapis(p.folder.file(QStringLiteral("nota.pdf")));
        // Two dialogs follow each other on this way: the choice of printouts, handled here, and
        // after it the parameters of the note, handled by the watcher in the helper. Both handlers
        // are in place before Ctrl+P, as neither dialog returns control in between.
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            // The row is found by the printout's number, so the order of the list does not matter.
            // indexOf gives -1 when the number is absent, and the dialog is then rejected instead
            // of being left open.
            const int wiersz = int(s->numery().indexOf(QStringLiteral("119")));
            if (wiersz < 0)
                return s->reject();
            s->lstWydruk->setCurrentRow(wiersz);
            klawisz(Qt::Key_Return);
        });
        o->grdGrid->setFocus();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
    });

    // Each kind of finding is judged separately, so a failure names the kind and lists the places
    // under it. The paths given to the checks above, such as the one ending in Ctrl+W, tell how to
    // reach the window again.
    program::expectNone(f.unreachable, "controls Tab does not reach");
    program::expectNone(f.ambiguous, "ambiguous shortcuts");
    program::expectNone(f.cut, "cut texts");
    program::expectNone(f.keys, "keys that do not reach their action from a field");
    program::expectNone(f.previews, "print previews that do not answer the keyboard");
    program::expectNone(f.noFieldFocus, "editors opened with the focus in no field");
    program::expectNone(f.fieldTitles, "columns titled by a field name");
    program::expectNone(f.menuLetters, "menu items without an access letter of their own");
}
