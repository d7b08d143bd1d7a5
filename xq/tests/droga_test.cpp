// The stockroom clerk's month in XQ, on an installation as Administrator makes it, from the
// first login with its upgrade: two receipts, an issue across both layers, a transfer to the
// second warehouse with its receipt there, a return, an inventory with a surplus and a
// shortage, the month closed, the month posted to the ledger; the issue's printout, the
// inventory sheets and the posting report read back from their PDF files. The figures are
// worked out here from the quantities and prices typed, not read from the program.

#include "magazynier.h"

#include "xq/tmainform.h"

#include "stockroom/tdmm.h"
#include "stockroom/tfrmdekretacja.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokumentypozycje.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrminwentaryzacja.h"
#include "stockroom/tfrminwentaryzacjadane.h"
#include "stockroom/tfrminwentaryzacjaopis.h"
#include "stockroom/tfrminwentaryzacjapozycje.h"
#include "stockroom/tfrmwydrukarkuszyinwentaryzacji.h"
#include "stockroom/tfrmzamknijinwentaryzacje.h"
#include "stockroom/tfrmtworzeniemm.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmzamkniecie.h"

#include "administrator/instalacja.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/klawiatura.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <corelib/cdane.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <sys/formats.h>
#include <sys/decimal.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace magazynier;

// Quantities and line values are compared as text with four decimals, the form the database
// columns give back: d("10") becomes 10.0000. A text with fewer digits would fail a comparison
// even where the number is right.
QString p4(const Decimal &k) { return k.rescaled(4).toString(); }
// Prices and ledger amounts are compared with two decimals, so a price typed as "2,00" is expected
// back as 2.00. Mixing this form up with p4 breaks the string comparisons although the amounts
// agree.
QString p2(const Decimal &k) { return k.rounded(2).toString(); }

// One session carries the whole month, and each stage reads what the earlier ones left, so the
// stages cannot be reordered. The layers go from 10 at 2.00 and 5 at 3.00, through the issue, the
// transfer and the return, to 2 at 3.00 and 2 at 2.50 before the inventory, and to 3 at 3.00 and 1
// at 2.50 after it.
TEST(DrogaMagazyniera, AMonthOfReceiptsIssuesATransferAndAReturnClosedAndPostedToTheLedger)
{
    Magazynier m;
    // A failed ASSERT in a helper returns from that helper alone. The macro passes the failure on,
    // so the test ends here instead of going on with windows that were not opened.
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    // Messages shown during the login are dropped, so that the texts read later and joined into
    // failure output come from the steps below.
    m.boxes.clear();

    // Two receipts of cement at two prices make two layers.
    const Decimal q1 = d("10"), c1 = d("2.00"), q2 = d("5"), c2 = d("3.00");
    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->lblMagazyn->text(), QStringLiteral("01  -  Główny"));
    // The receipts' ids outlive their header windows: they serve the checks of the lines below
    // and, much later, the query that looks for documents left out of the ledger.
    int pz[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The second argument is the document's code, the value that ID_KODU_DOK holds in the
        // queries: 1 is a receipt, 7 an issue, 21 a return and 101 a transfer. The inventory adds
        // 14 for P+ and 15 for P-, and an opening balance has 0.
        TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
        ASSERT_TRUE(g);
        pz[i] = g->iIdDokumentu;
        // The amounts are typed with a decimal comma as a clerk writes them, while d() takes a
        // point. The texts here must stay equal to q1, c1, q2 and c2, because the expected values
        // are worked out from those constants.
        ASSERT_NO_FATAL_FAILURE(m.pozycja(g, QStringLiteral("CEM-1"), i ? QStringLiteral("5") : QStringLiteral("10"),
                                          i ? QStringLiteral("3,00") : QStringLiteral("2,00")));
        EXPECT_EQ(g->DBEdit3->text(), zl(i ? q2 * c2 : q1 * c1)) << "the header shows its lines' value";
        m.zamknijNaglowek(g);
    }
    // The first receipt should read "CEM-1 10.0000 2.00 20.0000": the item, the quantity, the
    // price and their product. The second gives 5.0000 at 3.00, which is 15.0000.
    EXPECT_EQ(m.pozycje(pz[0]), QStringList{QStringLiteral("CEM-1 %1 %2 %3").arg(p4(q1), p2(c1), p4(q1 * c1))});
    EXPECT_EQ(m.pozycje(pz[1]), QStringList{QStringLiteral("CEM-1 %1 %2 %3").arg(p4(q2), p2(c2), p4(q2 * c2))});

    // An issue of 12 takes the older layer whole and 2 of the newer one.
    const Decimal qRw = d("12");
    // The issue is larger than the first layer, so the split is that layer's full quantity and the
    // remainder: 10 and 12 - 10 = 2. With a qRw of 10 or less the second part would be zero or
    // negative and the figures below would no longer fit.
    const Decimal zPierwszej = q1, zDrugiej = qRw - q1;
    // Each part is valued at its own layer's price: 10 * 2.00 + 2 * 3.00 = 26.00. An average price
    // would give another total, which is what this check tells apart.
    const Decimal wartoscRw = zPierwszej * c1 + zDrugiej * c2;
    TfrmDokumentyGlowka *rw = m.naglowek(o, 7, m.dostawca);
    ASSERT_TRUE(rw);
    const int dokRw = rw->iIdDokumentu;
    // No price is passed, unlike for the receipts, since an issue takes its prices from the
    // layers. One typed position therefore comes back below as two lines, 10 at 2.00 and 2 at
    // 3.00.
    ASSERT_NO_FATAL_FAILURE(m.pozycja(rw, QStringLiteral("CEM-1"), QStringLiteral("12")));
    EXPECT_EQ(m.pozycje(dokRw), (QStringList{QStringLiteral("CEM-1 %1 %2 %3").arg(p4(zPierwszej), p2(c1), p4(zPierwszej * c1)),
                                             QStringLiteral("CEM-1 %1 %2 %3").arg(p4(zDrugiej), p2(c2), p4(zDrugiej * c2))}));
    EXPECT_EQ(rw->DBEdit3->text(), zl(wartoscRw));
    m.zamknijNaglowek(rw);

    // A transfer of 1 to the second warehouse from what is left of the newer layer, and its
    // receipt made there with F6.
    const Decimal qMM = d("1");
    // A transfer has no supplier, so 0 goes in that place, and the fourth argument names the
    // receiving warehouse. The sending one is the warehouse whose documents window is open.
    TfrmDokumentyGlowka *mm = m.naglowek(o, 101, 0, Magazynier::kDrugi);
    ASSERT_TRUE(mm);
    const int dokMM = mm->iIdDokumentu;
    ASSERT_NO_FATAL_FAILURE(m.pozycja(mm, QStringLiteral("CEM-1"), QStringLiteral("1")));
    m.zamknijNaglowek(mm);
    // After the issue the newer layer still holds 5 - 2 = 3, so the 1 transferred costs 3.00 and
    // leaves 2 for the inventory.
    EXPECT_EQ(m.pozycje(dokMM), QStringList{QStringLiteral("CEM-1 %1 %2 %3").arg(p4(qMM), p2(c2), p4(qMM * c2))});
    // The list is reread before the search so that the transfer just made is in it. The action
    // triggered next takes no argument and works on the row that locate has made current.
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokMM));
    m.akcja(o, "actDokumentMPlus")->trigger();
    auto *tworzenie = m.okno->findChild<TfrmTworzenieMM *>();
    ASSERT_TRUE(tworzenie);
    EXPECT_EQ(tworzenie->pnlMag->text(), QStringLiteral("02"));
    tworzenie->btnWybierzClick();
    QCoreApplication::processEvents();
    // The message is compared up to the point where the text of the new document begins, so the
    // check does not depend on how that document is numbered.
    EXPECT_TRUE(m.boxes.last().text.startsWith(QStringLiteral("Utworzono dokument M+ "))) << m.boxes.last().text.toStdString();
    // The receipt's id is read from the transfer's own row, where ID_DOKUMENTU_MM links the two. A
    // missing link turns into 0, and the comparisons of the lines and of the warehouse below would
    // then fail.
    const int dokMPlus = m.firmaWartosc(QStringLiteral("SELECT ID_DOKUMENTU_MM FROM XQ_DOKUMENTY WHERE ID = ?"), {dokMM}).toInt();
    EXPECT_EQ(m.pozycje(dokMPlus), m.pozycje(dokMM));
    EXPECT_EQ(m.firmaWartosc(QStringLiteral("SELECT ID_MAGAZYNU FROM XQ_DOKUMENTY WHERE ID = ?"), {dokMPlus}).toInt(),
              Magazynier::kDrugi);

    // A return of 2 at its own price.
    const Decimal qZw = d("2"), cZw = d("2.50");
    TfrmDokumentyGlowka *zw = m.naglowek(o, 21, m.dostawca);
    ASSERT_TRUE(zw);
    const int dokZw = zw->iIdDokumentu;
    ASSERT_NO_FATAL_FAILURE(m.pozycja(zw, QStringLiteral("CEM-1"), QStringLiteral("2"), QStringLiteral("2,50")));
    m.zamknijNaglowek(zw);
    EXPECT_EQ(m.pozycje(dokZw), QStringList{QStringLiteral("CEM-1 %1 %2 %3").arg(p4(qZw), p2(cZw), p4(qZw * cZw))});

    // The issue printed in its first version: its rows and total as the PDF reads.
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dokRw));
    m.akcja(o, "actWydrukDokumentu")->trigger();
    ASSERT_TRUE(frmWydrukDokumentu);
    const QString plik = m.folder.file(QStringLiteral("rw.pdf"));
    {
        // The recorder has to exist before the click that prints, and its page count is read while
        // it still lives. The block ends its life before the PDF is opened for reading.
        testenv::ZapisPodgladu zapis(plik);
        frmWydrukDokumentu->btnWersja1->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    frmWydrukDokumentu->close();
    QCoreApplication::processEvents();
    const QString t = testenv::pdfText(plik);
    // An empty text skips the checks of the contents, while the page count above is checked
    // regardless. The amounts looked for are 20.00 and 6.00 for the two lines and 26.00 for the
    // total.
    if (!t.isEmpty()) {
        EXPECT_TRUE(t.contains(QStringLiteral("Cement"))) << t.toStdString();
        EXPECT_TRUE(t.contains(zl(zPierwszej * c1))) << t.toStdString();
        EXPECT_TRUE(t.contains(zl(zDrugiej * c2))) << t.toStdString();
        EXPECT_TRUE(t.contains(zl(wartoscRw))) << t.toStdString();
    }
    o->close();
    QCoreApplication::processEvents();

    // The inventory: the sheets list the two layers left (2 at 3,00, 2 at 2,50); 3 are counted
    // at 3,00 and 1 at 2,50, closed, and its P+ and P- are made.
    const Decimal kNowsza = q2 - zDrugiej - qMM, spisNowsza = d("3"), spisZwrot = d("1");
    // Both differences are written so that they come out positive: (3 - 2) * 3.00 = 3.00 over and
    // (2 - 1) * 2.50 = 2.50 short. The direction is carried by the document's code and not by a
    // minus sign.
    const Decimal nadwyzka = (spisNowsza - kNowsza) * c2, niedobor = (qZw - spisZwrot) * cZw;
    m.okno->akcja(QStringLiteral("actXQInwentaryzacja"))->trigger();
    TfrmInwentaryzacja *inw = frmInwentaryzacja;
    ASSERT_TRUE(inw) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    inw->vDodaj();
    auto *opis = m.okno->findChild<TfrmInwentaryzacjaOpis *>();
    ASSERT_TRUE(opis);
    // Qt gives the keyboard focus to a widget only within the active window, so the main window
    // and the editor are activated before keys are sent.
    QApplication::setActiveWindow(m.okno.get());
    opis->activateWindow();
    opis->cmbMagazyn->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(klawiatura::strzalkamiDo([opis] { return opis->cmbMagazyn->currentText() == QStringLiteral("01  Główny"); }));
    opis->edtRodzaj->setFocus(Qt::MouseFocusReason);
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("Roczna")));
    EXPECT_EQ(opis->edtRodzaj->text(), QStringLiteral("Roczna"));
    ASSERT_TRUE(opis->bZapisz()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The id is taken after the save has succeeded and before the editor is closed. It is the key
    // by which the list is put on this inventory three times below.
    const int idInw = opis->iId;
    opis->close();
    QCoreApplication::processEvents();
    inw->vOdswiez(idInw);
    inw->vWybierz();
    auto *poz = m.okno->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    poz->vArkusze();
    auto *ark = m.okno->findChild<TfrmWydrukArkuszyInwentaryzacji *>();
    ASSERT_TRUE(ark);
    {
        testenv::ZapisPodgladu zapis(m.folder.file(QStringLiteral("m100.pdf")));
        // Printing the sheets is also what makes the inventory's positions from the book stock, so
        // it has to come before any quantity can be entered.
        ark->vDrukuj(true);
    }
    const QString arkusz = testenv::pdfText(m.folder.file(QStringLiteral("m100.pdf")));
    if (!arkusz.isEmpty()) {
        EXPECT_TRUE(arkusz.contains(QStringLiteral("Arkusz Spisu z natury"))) << arkusz.toStdString();
        EXPECT_TRUE(arkusz.contains(QStringLiteral("Cement"))) << arkusz.toStdString();
    }
    ark->close();
    QCoreApplication::processEvents();
    // Two positions and not three: the layer at 2.00 was used up by the issue, and a layer with
    // nothing left gets no position.
    ASSERT_EQ(poz->queInwentPoz->recordCount(), 2);
    // Both positions are cement, so the price is what tells them apart. The pairs give 3 counted
    // at 3.00 and 1 counted at 2.50, the same figures as spisNowsza and spisZwrot.
    for (const auto &[cena, ilosc] : {std::pair{p2(c2), QStringLiteral("3")}, std::pair{p2(cZw), QStringLiteral("1")}}) {
        ASSERT_TRUE(poz->queInwentPoz->locate(QStringLiteral("CENA"), cena)) << cena.toStdString();
        poz->vZmien();
        auto *dane = m.okno->findChild<TfrmInwentaryzacjaDane *>();
        ASSERT_TRUE(dane);
        dane->activateWindow();
        dane->edtIlosc->setFocus(Qt::TabFocusReason);
        dane->edtIlosc->selectAll();
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(ilosc));
        ASSERT_NO_FATAL_FAILURE(klawiatura::klawisz(Qt::Key_Tab));
        ASSERT_TRUE(dane->bZapisz()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
        // The editor is closed and its events run before the next turn, because findChild looks
        // the window up by type and could otherwise come upon the one from the turn before.
        dane->close();
        QCoreApplication::processEvents();
    }
    poz->close();
    QCoreApplication::processEvents();
    inw->vOdswiez(idInw);
    inw->vZamknij();
    auto *zamk = m.okno->findChild<TfrmZamknijInwentaryzacje *>();
    ASSERT_TRUE(zamk);
    zamk->edtDataRozliczenia->setText(sys::formatDate(dmMain->PobierzFormatDaty(), QDate(kRok, 1, 25)));
    zamk->vZamknij();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.boxes.last().text.startsWith(QStringLiteral("Zamknięto inwentaryzacje !"))) << m.boxes.last().text.toStdString();
    inw->vOdswiez(idInw);
    m.boxes.clear();
    // The answer is queued before the call, since the question is put and answered inside it. The
    // boxes were cleared first so that last() gives the result message.
    m.boxes.answer(Button::Yes);
    inw->vTworzDokumentyPR();
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("W miesiącu :  01-%1 utworzono dokumenty  (P+)     (P-)   ").arg(kRok))
        << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    QStringList pr;
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT D.ID_KODU_DOK, P.ILOSC, P.CENA, P.WARTOSC FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                         "ON D.ID = P.ID_DOKUMENTU WHERE D.ID_KODU_DOK IN (14, 15) ORDER BY D.ID_KODU_DOK"),
                          {}, &pr);
    // The surplus reads "14 1.0000 3.00 3.0000" and the shortage "15 1.0000 2.50 2.5000". The
    // query takes in the whole database without a warehouse filter, so a P+ or P- made by an
    // earlier step would show up here.
    EXPECT_EQ(pr, (QStringList{QStringLiteral("14 %1 %2 %3").arg(p4(spisNowsza - kNowsza), p2(c2), p4(nadwyzka)),
                               QStringLiteral("15 %1 %2 %3").arg(p4(qZw - spisZwrot), p2(cZw), p4(niedobor))}));
    inw->close();
    QCoreApplication::processEvents();

    // The stock left: what the layers held, the surplus in, the shortage out.
    const Decimal stan = q1 + q2 - qRw - qMM + qZw + (spisNowsza - kNowsza) - (qZw - spisZwrot);
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SUM(P.ILOSC * D.ZNAK) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                            "WHERE D.ID_MAGAZYNU = ? AND P.ID_INDEKSU = ?"),
                      {Magazynier::kGlowny, Magazynier::kCement}),
              p4(stan));

    // January closed for the main warehouse: February opens with the layers left.
    m.boxes.clear();
    m.okno->akcja(QStringLiteral("actXQZamkniecieMies"))->trigger();
    ASSERT_TRUE(frmZamkniecieMC) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(frmZamkniecieMC->queMagazyny->locate(QStringLiteral("ID"), Magazynier::kGlowny));
    m.boxes.answer(Button::Yes);
    frmZamkniecieMC->btnZamknijMagazyn->click();
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Zamknięcie miesiąca P O P R A W N E !")) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    frmZamkniecieMC->close();
    QCoreApplication::processEvents();
    // The opening balance is the document with code 0 in period 2. Its lines are summed by price,
    // so the check holds however many lines a layer is written in: 1.0000 at 2.50 and 3.0000 at
    // 3.00.
    QStringList bo;
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT SUM(P.ILOSC), P.CENA FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                         "WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = 2 AND D.ID_KODU_DOK = 0 GROUP BY P.CENA ORDER BY P.CENA"),
                          {Magazynier::kGlowny}, &bo);
    EXPECT_EQ(bo, (QStringList{QStringLiteral("%1 %2").arg(p4(spisZwrot), p2(cZw)),
                               QStringLiteral("%1 %2").arg(p4(spisNowsza), p2(c2))}));

    // The month posted to the ledger from the menu, for every warehouse.
    m.boxes.clear();
    m.okno->akcja(QStringLiteral("actXQPrzeniesienieJV"))->trigger();
    ASSERT_TRUE(frmDekretacja);
    // The global pointer is empty once the window has closed itself, and that is checked below.
    // The local one serves the steps in between.
    TfrmDekretacja *dek = frmDekretacja;
    QApplication::setActiveWindow(m.okno.get());
    dek->activateWindow();
    dek->cmbOkres->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(klawiatura::strzalkamiDo([dek] { return dek->cmbOkres->currentIndex() == 0; }));
    dek->edtData->setDate(QDate(kRok, 1, 31));
    QStringList wiersze;
    // The report's rows belong to the window, which is gone by the time they are checked. The
    // callback copies them out at closing, so it has to be set before the button is pressed.
    dek->poZamknieciu = [&] { wiersze = dek->wierszeRaportu; };
    const QString raport = m.folder.file(QStringLiteral("raport.pdf"));
    {
        testenv::ZapisPodgladu zapis(raport);
        dek->btnDekretuj->setFocus();
        QTest::keyClick(dek->btnDekretuj, Qt::Key_Space);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDekretacja);
    // The seven are two receipts, the issue, the transfer, the return, the P+ and the P-. The
    // second warehouse holds just the transfer's receipt, which is not posted, hence its message
    // that there is nothing to post.
    EXPECT_TRUE(wiersze.contains(QStringLiteral("Magazyn : 01\n Rozdekretorano dokumentów : 7"))) << wiersze.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(wiersze.contains(QStringLiteral("Magazyn : 02  \n Brak dokumentów  do rozdekretowania "))) << wiersze.join(QLatin1Char('|')).toStdString();

    // One ledger document of the main warehouse, one-sided postings summed per account and side:
    // the receipts to stock against the supplier, the issue to costs, the transfer from this
    // warehouse's stock account to the receiving one's (both made in the chart), the return.
    const int jv = m.firmaWartosc(QStringLiteral("SELECT MAX(ID_DOKUMENTU_JV) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"),
                                  {Magazynier::kGlowny})
                       .toInt();
    // A NULL from MAX converts to 0, so this stops the test when nothing was posted.
    // COUNT(DISTINCT) below ignores NULLs, so its 1 means that all posted documents share one
    // ledger document.
    ASSERT_GT(jv, 0);
    EXPECT_EQ(m.firmaWartosc(QStringLiteral("SELECT COUNT(DISTINCT ID_DOKUMENTU_JV) FROM XQ_DOKUMENTY")).toInt(), 1);
    EXPECT_EQ(m.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NULL AND (ID IN (?, ?, ?, ?, ?) "
                                            "OR ID_KODU_DOK IN (14, 15))"),
                             {pz[0], pz[1], dokRw, dokMM, dokZw})
                  .toInt(),
              0);
    EXPECT_EQ(m.firmaWartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM XQ_DOKUMENTY WHERE ID = ?"), {dokMPlus}).toInt(), 0);
    const Decimal przyjecia = q1 * c1 + q2 * c2;
    const Decimal zwrot = qZw * cZw;
    const Decimal przesuniecie = qMM * c2;
    std::map<QString, std::pair<Decimal, Decimal>> oczekiwane; // account: debit, credit
    // Stock is debited with 35.00 received, 5.00 returned and 3.00 surplus, together 43.00, and
    // credited with 26.00 issued and 2.50 short, together 28.50.
    oczekiwane[QStringLiteral("310")] = {przyjecia + zwrot + nadwyzka, wartoscRw + niedobor};
    oczekiwane[QStringLiteral("760")] = {Decimal(0, 2), nadwyzka};
    oczekiwane[QStringLiteral("761")] = {niedobor, Decimal(0, 2)};
    oczekiwane[QStringLiteral("202")] = {Decimal(0, 2), przyjecia};
    // The issue and the return meet on the cost account from opposite sides, 26.00 debit and 5.00
    // credit. They stay two postings and are not netted to 21.00.
    oczekiwane[QStringLiteral("401")] = {wartoscRw, zwrot};
    oczekiwane[QStringLiteral("310-02")] = {przesuniecie, Decimal(0, 2)};
    oczekiwane[QStringLiteral("310-01")] = {Decimal(0, 2), przesuniecie};
    QStringList spodziewane;
    // Each side that is not zero becomes a row of its own, shaped like the query's output: "310 -
    // 43.00" for the debit and "- 310 28.50" for the credit. A zero side gives no row, as no
    // posting is expected for it.
    for (const auto &[konto, strony] : oczekiwane) {
        if (!strony.first.isZero())
            spodziewane << QStringLiteral("%1 - %2").arg(konto, p2(strony.first));
        if (!strony.second.isZero())
            spodziewane << QStringLiteral("- %1 %2").arg(konto, p2(strony.second));
    }
    // The query has no ORDER BY, so both lists are sorted as text before they are compared.
    // Leaving out either sort would make the result depend on the order of the rows.
    spodziewane.sort();
    QStringList dekrety;
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT COALESCE(K1.NAZWA_WYSWIETLANA, '-'), COALESCE(K2.NAZWA_WYSWIETLANA, '-'), D.KWOTA FROM "
                                         "JV_DEKRETY D LEFT JOIN JV_PLANKONT K1 ON K1.ID = NULLIF(D.ID_KONTO_WN, 0) LEFT JOIN "
                                         "JV_PLANKONT K2 ON K2.ID = NULLIF(D.ID_KONTO_MA, 0) WHERE D.ID_DOKUMENTU = ?"),
                          {jv}, &dekrety);
    dekrety.sort();
    EXPECT_EQ(dekrety, spodziewane);
    // Debits and credits must both reach 35 + 5 + 26 + 3 + 3 + 2.50 = 74.50. The placeholder %1
    // stands twice in the expected text, so one argument fills both sides.
    const Decimal suma = przyjecia + zwrot + wartoscRw + przesuniecie + nadwyzka + niedobor;
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SUMA_WINIEN || ' ' || SUMA_MA FROM JV_DOKUMENTY WHERE ID = ?"), {jv}),
              QStringLiteral("%1 %1").arg(p2(suma)));
    const QString tr = testenv::pdfText(raport);
    if (!tr.isEmpty()) {
        EXPECT_TRUE(tr.contains(QStringLiteral("Rozdekretorano dokumentów : 7"))) << tr.toStdString();
        EXPECT_TRUE(tr.contains(QStringLiteral("Koniec wydruku"))) << tr.toStdString();
    }
}

// An installation made by Administrator with its clerk (the command line's --user): the clerk,
// not the built-in administrator, logs in first (the upgrade with it), approves a receipt and
// makes the P+ of a closed inventory, both of which ask for special rights.
TEST(DrogaMagazyniera, TheInstallationsOwnClerkApprovesDocumentsAndMakesTheInventorysDocuments)
{
    Magazynier m;
    OpcjeInstalacji opcje;
    opcje.iRok = kRok;
    opcje.sHasloAdministratora = testenv::installationAdminPassword();
    opcje.sLoginUzytkownika = QStringLiteral("MAGAZYN");
    opcje.sHasloUzytkownika = QStringLiteral("Haslo-1");
    opcje.bZapiszSciezkeInstalacji = true;
    QString blad;
    WynikInstalacji wynik;
    // The function reports failure by its result and puts the reason into blad. The paths of the
    // two new databases come back in wynik.
    ASSERT_TRUE(utworzInstalacje(m.folder.file(QStringLiteral("n")), opcje, &blad, &wynik)) << blad.toStdString();
    // The helper is pointed at the new databases before the program is started and before the
    // first query, because the statements below go to the company's database of this installation.
    m.inst.companyDb = wynik.sBazaFirmy;
    m.inst.adminDb = wynik.sBazaAdmin;
    m.uruchom();
    auto haslo = program::podajHasloSysdba();
    m.zaloguj(QStringLiteral("MAGAZYN"), QStringLiteral("Haslo-1"), QDate(kRok, 1, 20));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dmMain->PobierzUzytkownik(), QStringLiteral("MAGAZYN"));
    m.slowniki();
    const auto f = [&](const QString &sql, const QVariantList &p = {}) { return m.firmaWartosc(sql, p); };
    const QVariant dzien = QDateTime(QDate(kRok, 1, 20), QTime(0, 0));
    // The id is drawn from the generator first because both the header and its line need it. The
    // later inventory is set up in the same way.
    const int pz = f(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
    f(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                     "KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_KONTRAHENTA) VALUES (?, 1, ?, 0, 1, 1, 1, 0, ?, 4, ?)"),
      {pz, Magazynier::kGlowny, dzien, m.dostawca});
    // The line's 2 * 2.00 = 4.00 has to agree with the 4 written as the header's value above.
    // These 2 are also the book quantity that the inventory below starts from.
    f(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, ID_MIARY_WPROWADZ, "
                     "ILOSC_WPROWADZ, PRZELICZNIK) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 2, 2.00, 4.00, ?, ?, 2, 1)"),
      {pz, Magazynier::kCement, m.kg, dzien, m.kg});

    // The receipt approved from the documents window.
    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), pz));
    m.boxes.clear();
    m.akcja(o, "actZatwierdz")->trigger();
    EXPECT_EQ(f(QStringLiteral("SELECT ZATWIERDZONY FROM XQ_DOKUMENTY WHERE ID = ?"), {pz}).toInt(), 1)
        << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    o->close();
    QCoreApplication::processEvents();

    // A closed inventory counting 3 where the book holds 2: its P+ is made.
    const int inw = f(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    // The inventory counts as closed because its settlement date, the 25th, is filled in. The
    // documents made from it are dated by that settlement and so fall into January.
    f(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, DATA_ROZALICZENIA, RODZAJ) "
                     "VALUES (?, ?, ?, ?, 'Roczna')"),
      {inw, Magazynier::kGlowny, dzien, QDateTime(QDate(kRok, 1, 25), QTime(0, 0))});
    // The entered quantity is 3, worth 6.00, against a book quantity of 2, worth 4.00. With the
    // price of 2.00 this leaves a surplus of 1, the 1.0000 expected on the P+.
    f(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, ID_INDEKSU, ID_MIARY, "
                     "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, ILOSC, WARTOSC, CENA) "
                     "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, 0, 1, ?, ?, ?, 3, 6.00, 2, 4.00, 2.00)"),
      {inw, Magazynier::kCement, m.kg, m.kg});
    m.okno->akcja(QStringLiteral("actXQInwentaryzacja"))->trigger();
    TfrmInwentaryzacja *lista = frmInwentaryzacja;
    ASSERT_TRUE(lista) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    lista->vOdswiez(inw);
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    lista->vTworzDokumentyPR();
    // With no shortage the message names (P+) alone. The spaces in the expected text are part of
    // the program's message and have to match exactly.
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("W miesiącu :  01-%1 utworzono dokumenty  (P+)   ").arg(kRok))
        << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SUM(P.ILOSC) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                     "WHERE D.ID_KODU_DOK = 14")),
              QStringLiteral("1.0000"));
    lista->close();
    QCoreApplication::processEvents();
}

} // namespace
