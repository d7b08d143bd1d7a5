// The statement chooser and the statements' windows: the tree's choices in both modes, the
// criteria refused, and the printouts read back from PDF by an independent reader, their totals
// against sums made here.

#include "oknodokumentow.h"
#include "stany.h"

#include "counterparties/tdmkontr.h"
#include "counterparties/tfrmkontrahent.h"
#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm2.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/tfrmzestawieniedok.h"
#include "stockroom/tfrmzestawienieindeksy.h"
#include "stockroom/tfrmzestawieniekosztow.h"
#include "stockroom/tfrmzestawienieobrotow.h"
#include "stockroom/tfrmzestawienieslownikow.h"
#include "stockroom/tfrmzestawieniestanumagazynu.h"
#include "stockroom/tfrmzestawieniestanumagazynubzk.h"
#include "stockroom/wydrukzestawienia.h"

#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/windowchecks.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <sys/formats.h>
#include <sys/settings.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace stanymag;

// Grosze as the printouts show them: thousands grouped by blanks, a decimal comma.
QString kwota(qint64 grosze)
{
    // The sign is set aside first, so that the division and the remainder below work on a number
    // of zero or more. For 172964 the whole part is 1729 and the remainder 64, which gives "1
    // 729,64".
    const qint64 a = grosze < 0 ? -grosze : grosze;
    QString calosc = QString::number(a / 100);
    // The blanks go in from the right, starting three digits before the end. An insertion shifts
    // just the digits to its right, so the next position, three lower, still counts correctly:
    // 1234567 becomes "1234 567" and then "1 234 567". The condition i > 0 keeps a blank from
    // leading a number of exactly three digits.
    for (int i = calosc.size() - 3; i > 0; i -= 3)
        calosc.insert(i, QLatin1Char(' '));
    // The sign is taken from grosze because a has lost it, and a whole part of 0 could not carry
    // one: -5 gives "-0,05". The remainder is padded to two digits, so 5 grosze read "05" and not
    // "5".
    return (grosze < 0 ? QStringLiteral("-") : QString()) + calosc + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Each test makes one as a local variable and gets from its base the database rows, the recorded
// message boxes and a folder for files, and from here the module, the main window and the helpers
// that turn a window into printed text. The windows themselves are mostly reached through their
// global pointers, which the tests also read to see whether a window is open.
class Okna : public Stany {
public:
    // The base is built before this body runs, so its data already stands when the module is
    // created. The main window comes last and is shown at once, because the windows under test
    // open inside it and the tests send them keys and clicks.
    Okna()
    {
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    // This body runs before the base's destructor, so the windows close while the base's data is
    // still there. The children go first and their pending events are run, then the main window,
    // and the module they were opened through goes last.
    ~Okna()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;

    // The printout of a window laid out and read back; empty without pdftotext.
    QString wydruk(TfrmZestawienieXQ *okno, const QString &nazwa)
    {
        // bPrzygotuj checks the window's criteria and fills w, or returns false. The refusal comes
        // back as a text of its own, so that a test can tell it from the empty text that a machine
        // without pdftotext gives. The message that went with a refusal is left in boxes for the
        // test to read.
        zestawienia::Wydruk w;
        if (!okno->bPrzygotuj(w))
            return QStringLiteral("<odmowa>");
        // The name given by the test becomes the file's name, so several printouts of one test
        // need different names to stand side by side in the folder.
        const QString plik = folder.file(nazwa + QStringLiteral(".pdf"));
        QString blad;
        // A failed export is reported with its own message but does not stop the test, so the text
        // checks after it will fail as well. The first failure listed is then the one to look at.
        EXPECT_TRUE(zestawienia::bEksportuj(w, plik, &blad)) << blad.toStdString();
        return testenv::pdfText(plik);
    }
    // Unlike the other helper this one takes no window: it prints whichever dictionary window the
    // global pointer names, so a test has to open one first. With none open the answer is the same
    // "<odmowa>" as for refused criteria.
    QString wydrukSlownika(const QString &nazwa)
    {
        zestawienia::Wydruk w;
        if (!frmZestawienieSlownikow || !frmZestawienieSlownikow->bPrzygotuj(w))
            return QStringLiteral("<odmowa>");
        const QString plik = folder.file(nazwa + QStringLiteral(".pdf"));
        EXPECT_TRUE(zestawienia::bEksportuj(w, plik, nullptr));
        return testenv::pdfText(plik);
    }
    // The pointer comes back in its own type, so a window can be made, shown and kept in one line.
    // Being a child of the main window, it is also closed by the destructor's closeAllChildren
    // when a test leaves it open.
    template <class T> T *pokaz(T *okno)
    {
        okno->showAsMdiChild(glowne.get());
        return okno;
    }
    // Both ends are set whatever the statement is. A stock statement prints the second date as its
    // day, as in "na dzień: 30-03", while a turnover statement prints both as its period.
    static void dzien(TfrmZestawienieXQ *o, const QDate &od, const QDate &doDnia)
    {
        o->DateTimePickerOd->setDate(od);
        o->DateTimePickerDo->setDate(doDnia);
    }
};

// Besides dating documents, these days serve as the last date of a position, the one that tells
// its layer. An issue of 20 March that names k3 there takes from the layer received on 3 March.
const QDate k3(ksiegi::kRok, 3, 3), k20(ksiegi::kRok, 3, 20), k31(ksiegi::kRok, 3, 31);

// The tree's choices: Enter, a double click and the button do the same, the root nothing; a
// window of the same class only closes, another class closes and opens; M1 only from the
// documents window.
TEST(WyborZestawien, TheTreeOpensOneStatementWindowAtATime)
{
    Okna s;
    CMaterialowka::vWyborZestawienMDI();
    ASSERT_TRUE(frmWyborZestawienXQ);
    TfrmWyborZestawienXQ *w = frmWyborZestawienXQ;
    // Mode 0 is the chooser opened from the menu, mode 1 the one opened from the documents window.
    // The mode decides whether M1 can be printed and whether the chooser is disabled while a
    // statement is open.
    EXPECT_EQ(w->iTryb, 0);
    EXPECT_EQ(w->treeRep->topLevelItem(0)->childCount(), 13);

    // Right after opening, the root is the current node, so the button has no statement to open.
    // The pointers of four window classes are looked at together to show that nothing came up.
    w->btnPrintClick();
    EXPECT_FALSE(frmZestawienieStanuMagazynu || frmZestawienieKosztow || frmZestawienieDok || frmZestawienieIndeksy) << "the root";

    ASSERT_TRUE(w->bWybierz(1));
    w->btnPrintClick();
    // The text is compared whole, with the blank at its end. The refusal must also leave the
    // chooser enabled, as no window was opened that could enable it again.
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Wydruk dokumentu możliwy tylko z poziomu magazynu "));
    EXPECT_TRUE(w->isEnabled());

    // The number is the statement's and not the variant its window gets: 5 opens the stock window
    // with iWariant 1, 6 the same class with 2, and 8 the costs window with 2.
    ASSERT_TRUE(w->bWybierz(5));
    w->treeRep->setFocus();
    QTest::keyClick(w->treeRep, Qt::Key_Return);
    // Pending events are run before the pointer is read, here and after the other keys and clicks,
    // so that an opening or closing left to the event queue has taken place.
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmZestawienieStanuMagazynu) << "Enter";
    EXPECT_EQ(frmZestawienieStanuMagazynu->iWariant, 1);
    EXPECT_TRUE(w->isEnabled()) << "from the menu the chooser stays usable";

    // M6 shares its window class with M5, which is still open, so this click closes M5's window
    // and opens nothing.
    w->bWybierz(6);
    w->btnPrintClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmZestawienieStanuMagazynu) << "the same window class only closes";
    // Now no window of the class is open and the same click on the same node opens one. Variant 2
    // and its title show that it is M6 and not the M5 window come back.
    w->btnPrintClick();
    ASSERT_TRUE(frmZestawienieStanuMagazynu);
    EXPECT_EQ(frmZestawienieStanuMagazynu->iWariant, 2);
    EXPECT_EQ(frmZestawienieStanuMagazynu->windowTitle(), QStringLiteral("Zestawienie Stanu Magazynu w/g rodzajów dokumentów"));

    w->bWybierz(8);
    // A double click opens the node as Enter does.
    const QPoint punkt = w->treeRep->visualRect(w->treeRep->currentIndex()).center();
    // The rectangle of a node is given in the coordinates of the tree's viewport, so the mouse
    // events go to the viewport and not to the tree. A plain click comes before the double click,
    // as it does with a real mouse.
    QTest::mouseClick(w->treeRep->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(w->treeRep->viewport(), Qt::LeftButton, {}, punkt);
    QCoreApplication::processEvents();
    // The contrast with the earlier step: M8 has another window class than the open M6, so one
    // activation both closes the old window and opens the new one.
    EXPECT_FALSE(frmZestawienieStanuMagazynu) << "another statement closes the open one";
    ASSERT_TRUE(frmZestawienieKosztow) << "activated";
    EXPECT_EQ(frmZestawienieKosztow->iWariant, 2);

    // The statement window has opened since the tree last had the keyboard, so the chooser is made
    // active again before Esc is sent. Closing clears the global pointer, and w must not be used
    // after that.
    w->activateWindow();
    w->treeRep->setFocus();
    QTest::keyClick(w->treeRep, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmWyborZestawienXQ);
}

// Enter opens the selected statement wherever the keyboard stands in the chooser, on its
// buttons too.
TEST(WyborZestawien, EnterOnAButtonOpensTheSelectedStatement)
{
    Okna s;
    CMaterialowka::vWyborZestawienMDI();
    ASSERT_TRUE(frmWyborZestawienXQ);
    TfrmWyborZestawienXQ *w = frmWyborZestawienXQ;
    // The statement is selected before the keyboard leaves the tree. Enter then has to take the
    // tree's current node, 7, whose window opens as the costs statement in variant 1.
    ASSERT_TRUE(w->bWybierz(7));
    auto *btnCancel = w->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    ASSERT_TRUE(btnCancel);
    klawiatura::kliknijW(btnCancel);
    // This makes sure that the key really lands on the button. Without it the test could pass with
    // the keyboard still in the tree, which the test before has covered.
    ASSERT_EQ(klawiatura::fokus(), btnCancel);
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmZestawienieKosztow);
    EXPECT_EQ(frmZestawienieKosztow->iWariant, 1);
    // The chooser is still open, so Enter on this button opened the statement and did not act as a
    // press of Cancel.
    EXPECT_TRUE(frmWyborZestawienXQ);
}

// The stock chooser's right is its own: a right on the VAT statement chooser alone is refused
// here, one on this chooser opens it.
TEST(WyborZestawien, ARightOnTheVatChooserDoesNotOpenTheStockOne)
{
    Okna s;
    // Each row names the one window class the user is given rights to and says whether the chooser
    // must then open. The two names differ just in their ending, so a check that compared a
    // shortened name would let the first row through.
    const struct {
        const char *klasa;
        bool otwiera;
    } przypadki[] = {{"TfrmWyborZestawien", false}, {"TfrmWyborZestawienXQ", true}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        s.uzytkownikZPrawami(QString::fromLatin1(p.klasa), 1, 1, 1, 1);
        // The boxes of the round before are dropped, so that the second round can demand that no
        // box at all was shown.
        s.boxes.clear();
        CMaterialowka::vWyborZestawienMDI();
        EXPECT_EQ(frmWyborZestawienXQ != nullptr, p.otwiera);
        if (p.otwiera)
            EXPECT_TRUE(s.boxes.texts().isEmpty()) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        s.glowne->closeAllChildren();
        // A plain processEvents does not carry out a pending deleteLater, so the deferred
        // deletions are sent by their event type. The next round then does not meet the window of
        // this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// From the documents window: the chooser in its mode, each window of the chain disabled while
// the next is open and enabled again when it closes; the statement takes the documents' month
// and warehouse.
TEST(WyborZestawien, FromTheDocumentsWindowTheChainDisablesItsOwners)
{
    Okna s;
    // With the warehouse closed on 28 February and its document dated 3 March, the documents
    // window stands in March. That is why the costs statement further down must open with 1 to 31
    // March.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    int iDokument = 0;
    {
        // The rows are written in a block of their own, so the writer is gone before the windows
        // that read them are opened. The document's id is kept outside the block for the check on
        // the printed document.
        Stany::Zapis z(s);
        iDokument = z.dokument(Stany::kSto, k3, 1, 1);
        // Quantities are counted in ten-thousandths and prices and values in grosze: 10000 at 100
        // is one piece at 1,00. The value is passed as it is to be stored, so a test can also give
        // one that is not quantity times price.
        z.pozycja(61, s.jm1, 10000, 100, 100, {}, k3);
    }
    magazyn::otworzDokumenty(Stany::kSto);
    ASSERT_TRUE(frmDokXQ);
    TfrmDokXQ *dok = frmDokXQ;
    QAction *drukuj = dok->findChild<QAction *>(QStringLiteral("actDrukuj"));
    // The action is checked to be enabled before it is triggered. Otherwise a chooser that did not
    // open would leave it unclear whether the action or the chooser was the cause.
    ASSERT_TRUE(drukuj && drukuj->isEnabled());
    drukuj->trigger();
    ASSERT_TRUE(frmWyborZestawienXQ);
    EXPECT_EQ(frmWyborZestawienXQ->iTryb, 1);
    // The first link of the chain: the documents window is disabled by the chooser, the chooser in
    // turn by the statement. They come back in reverse order, each when the window opened from it
    // closes.
    EXPECT_FALSE(dok->isEnabled());

    frmWyborZestawienXQ->bWybierz(7);
    frmWyborZestawienXQ->btnPrintClick();
    ASSERT_TRUE(frmZestawienieKosztow);
    EXPECT_FALSE(frmWyborZestawienXQ->isEnabled());
    EXPECT_EQ(frmZestawienieKosztow->DateTimePickerOd->date(), QDate(ksiegi::kRok, 3, 1)) << "the documents' month";
    EXPECT_EQ(frmZestawienieKosztow->DateTimePickerDo->date(), k31);
    EXPECT_EQ(frmZestawienieKosztow->cmbMagazyny->currentText(), QStringLiteral("100 Setny"));
    // The warehouse is checked twice, as the text the user sees and as the id the statement reads
    // by, because the list could show one and hold another.
    EXPECT_EQ(frmZestawienieKosztow->iMagazyn(), Stany::kSto);
    frmZestawienieKosztow->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmWyborZestawienXQ->isEnabled());

    // The document printout of the documents window's current document.
    frmWyborZestawienXQ->bWybierz(1);
    // The same choice was refused in the chooser opened from the menu. Here there is a current
    // document, and the window must take its id, the one returned when the document was written.
    frmWyborZestawienXQ->btnPrintClick();
    ASSERT_TRUE(frmWydrukDokumentu);
    EXPECT_EQ(frmWydrukDokumentu->iIdDokumentu(), iDokument);
    EXPECT_FALSE(frmWyborZestawienXQ->isEnabled());
    frmWydrukDokumentu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmWyborZestawienXQ->isEnabled());
    frmWyborZestawienXQ->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dok->isEnabled());
}

// Stock as at a day by items: a single layer on its item's line, three layers with their footer
// in the item's own unit, a fully issued layer only with "Tak", a left-over value with both;
// the warehouse and statement totals exact.
TEST(ZestawieniaStanow, StockByItemsPrintsLayersUnderTheirItems)
{
    Okna s;
    // Item 70 is kept in kilograms, yet one of its layers is written in tonnes. The item's footer
    // can add them up only after turning 1.5 t into 1500 kg.
    const int kg = 2, tona = 11;
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (70, 1, ?, 'CEM-1', 'Cement żółty')"), {kg});
    {
        Stany::Zapis z(s);
        // Document code 0 is the opening balance, here on the first day of the month. Its
        // positions carry the day of their layer, 3 March, separately from the day of the
        // document.
        z.dokument(Stany::kA1, QDate(ksiegi::kRok, 3, 1), 0, 1);
        z.pozycja(70, kg, 1234567, 250, 30864, {}, k3);
        z.pozycja(70, tona, 15000, 90000, 135000, {}, k3);
        z.pozycja(70, kg, 100000, 310, 3100, {}, k3);
        z.pozycja(61, s.jm1, 20000, 1250, 2500, {}, k3);
        // Three pieces at 3,33 are stored with a value of 10,00 and not 9,99. The issue below
        // takes all three pieces but just 9,99, so the layer ends with no quantity and a value of
        // 0,01.
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, k3);
        z.dokument(Stany::kA1, k20, 15, -1);
        // The issue repeats the unit, price and layer day of the 10 kg received at 3,10 and takes
        // them whole, value included. This is the layer that is nothing but zeros afterwards.
        z.pozycja(70, kg, 100000, 310, 3100, {}, k3);
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, k3);
        z.dokument(Stany::kSto, k20, 1, 1);
        z.pozycja(63, s.jm1, 10000, 4599, 4599, {}, k20);
        // After the day: not in the statement.
        z.dokument(Stany::kA1, k31, 1, 1);
        // The amount is chosen to be recognisable: 1 000,00 occurs in no other row, so finding it
        // in the text would mean that the 31st was counted in a statement as at the 30th.
        z.pozycja(61, s.jm1, 10000, 100000, 100000, {}, k31);
    }
    auto *o = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    s.dzien(o, k3, QDate(ksiegi::kRok, 3, 30));
    // The choice about zero lines is left as the window opens, which is "Tak". The next printout
    // switches it to "Nie" with the same data.
    const QString tak = s.wydruk(o, QStringLiteral("m5tak"));
    // The printout has been prepared and exported by now, so a machine without the tool still runs
    // that much of the test and skips just the reading of the text.
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(tak.contains(QStringLiteral("Cement żółty"))) << tak.toStdString();
    EXPECT_TRUE(tak.contains(QStringLiteral("na dzień: 30-03-%1").arg(ksiegi::kRok))) << tak.toStdString();
    // 123.4567 kg + 1.5 t + 0 kg = 1 623,457 kg (the quantity kept to its last decimal place
    // before printing), 308.64 + 1 350.00 + 0.00.
    EXPECT_TRUE(tak.contains(QRegularExpression(QStringLiteral("Razem:\\s+1 623,457\\s+kg\\s+1 658,64")))) << tak.toStdString();
    EXPECT_TRUE(tak.contains(QStringLiteral("123,457"))) << "the first layer on the item's line";
    // A1: 308.64 + 1 350 + 0 + 25 + 0.01; 100: 45.99; together 1 729,64.
    EXPECT_TRUE(tak.contains(kwota(168365))) << tak.toStdString();
    // Warehouse 100 holds a single position, so 45,99 is at once its line and its total. It is
    // also the amount whose absence shows later that one warehouse was chosen.
    EXPECT_TRUE(tak.contains(kwota(4599)));
    EXPECT_TRUE(tak.contains(kwota(172964))) << tak.toStdString();
    EXPECT_TRUE(tak.contains(QStringLiteral("KONIEC WYDRUKU")));
    EXPECT_TRUE(tak.contains(QRegularExpression(QStringLiteral("\\( M5 \\) +- Drukowano dnia")))) << tak.toStdString();
    EXPECT_FALSE(tak.contains(kwota(100000))) << "a document after the day";
    // 3,10 is the price of the fully issued layer. Its occurrences are counted here as the measure
    // for the printout with "Nie".
    const int linieTak = int(tak.count(QStringLiteral("3,10")));

    o->rgZerowe->ustaw(1);
    const QString nie = s.wydruk(o, QStringLiteral("m5nie"));
    EXPECT_LT(int(nie.count(QStringLiteral("3,10"))), linieTak) << "the issued layer goes with \"Nie\"";
    // A layer is dropped as a zero line when both quantity and value are zero. The nails' layer
    // has no pieces left but still 0,01, so hiding it would make the lines differ from the total.
    EXPECT_TRUE(nie.contains(QStringLiteral("0,01"))) << "a left-over value stays";

    // One warehouse: no closing band; summary: no item lines.
    o->rgCzyWybranyMagazyn->ustaw(1);
    // The warehouse is found by the text the list shows, its number and name, so the test does not
    // depend on the order in which warehouses are listed.
    o->cmbMagazyny->setCurrentIndex(o->cmbMagazyny->findText(QStringLiteral("A1 Główny")));
    const QString jeden = s.wydruk(o, QStringLiteral("m5a1"));
    EXPECT_FALSE(jeden.contains(QStringLiteral("KONIEC WYDRUKU")));
    EXPECT_FALSE(jeden.contains(kwota(4599)));
    // The summary hides the item lines but must not change the sum: the warehouse still comes to 1
    // 683,65, the amount of the detailed printout.
    o->rgCzySumar->ustaw(1);
    const QString suma = s.wydruk(o, QStringLiteral("m5sum"));
    EXPECT_FALSE(suma.contains(QStringLiteral("Cement"))) << suma.toStdString();
    EXPECT_TRUE(suma.contains(kwota(168365)));
}

// The criteria refused before anything is read, in their order.
TEST(ZestawieniaStanow, CriteriaAreRefusedWithTheirMessages)
{
    Okna s;
    auto *o = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    // The numbers are the buttons set in the four choices. The first row breaks two rules at once,
    // a summary with chosen items and no item marked, and so shows that the summary rule is looked
    // at first. The last row breaks none and is refused because there is nothing to print.
    struct Przypadek {
        int sumar, indeksy, km, mag;
        const char *tekst;
    } przypadki[] = {
        {1, 1, 0, 0, "Jeśli sumarycznie to muszą być zaznaczone Wszystkie asortymenty"},
        {0, 1, 0, 0, "Nie zaznaczono Indeksów"},
        {0, 0, 1, 0, "Nie wybrano Konta materialowego"},
        {0, 0, 0, 1, "Nie wybrano magazynu"},
        {0, 0, 0, 0, "Błędna data lub brak danych !"},
    };
    for (const Przypadek &p : przypadki) {
        o->rgCzySumar->ustaw(p.sumar);
        o->rgCzyWybraneIndeksy->ustaw(p.indeksy);
        o->rgCzyWybranyKM->ustaw(p.km);
        // Both lists are emptied in every round, although an empty list matters just where its
        // choice is set to 1. The last row gets past both checks with nothing selected in either.
        o->cmbKM->setCurrentIndex(-1);
        o->rgCzyWybranyMagazyn->ustaw(p.mag);
        o->cmbMagazyny->setCurrentIndex(-1);
        zestawienia::Wydruk w;
        EXPECT_FALSE(o->bPrzygotuj(w)) << p.tekst;
        EXPECT_EQ(s.boxes.last().text, QString::fromUtf8(p.tekst));
    }
}

// The marks: 99 at most, a second mark removes the item and keeps the others' order, and only
// the marked items print, with the quantity in the closing band for exactly one.
TEST(ZestawieniaStanow, MarkedItemsAloneArePrinted)
{
    Okna s;
    {
        // The three values are 22,22, 66,66 and 33,33. Each sum of them is different, so the total
        // alone tells which items were printed: 99,99 for the last two and 122,21 for all three.
        Stany::Zapis z(s);
        z.dokument(Stany::kA1, k3, 1, 1);
        z.pozycja(61, s.jm1, 20000, 1111, 2222, {}, k3);
        z.pozycja(62, s.jm1, 30000, 2222, 6666, {}, k3);
        z.pozycja(63, s.jm1, 10000, 3333, 3333, {}, k3);
    }
    auto *o = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    s.dzien(o, k3, k31);
    o->rgCzyWybraneIndeksy->ustaw(1);
    // The ids 1000 to 1098 belong to no item written here. Marking merely stores the id in the
    // list shared through DMM2, so the limit can be reached without as many rows in the database.
    for (int id = 1000; id < 1000 + TDMM2::kMaksZaznaczonych; ++id)
        o->vZaznacz(id);
    EXPECT_EQ(DMM2->iLiczbaZaznaczonych, 99);
    o->vZaznacz(61);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Kontrola danych."));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Nie możesz zaznczyć więcej niż 100 indeksow !!!"));
    // The refused mark must leave the list as it was, with the count still 99.
    EXPECT_EQ(DMM2->iLiczbaZaznaczonych, 99);
    {
        // The turnover statement's own words for the same limit.
        auto *ob = s.pokaz(new TfrmZestawienieObrotow(nullptr, false, 1));
        // It starts with no marks; the 99 of the shared list stand again.
        DMM2->iLiczbaZaznaczonych = 99;
        // Setting the counter back was enough because making the window had reset the count and
        // left the ids in the array. The refusal is therefore met with a full list, and the count
        // stays at 99 here too.
        ob->vZaznacz(61);
        EXPECT_EQ(s.boxes.last().text, QStringLiteral("Nie możesz zaznaczyć więcej niż 100 indeksow !!!"));
        EXPECT_EQ(DMM2->iLiczbaZaznaczonych, 99);
        ob->close();
        QCoreApplication::processEvents();
    }
    // 1000 stands first in the list, so removing it moves every other id one place down: 1001
    // comes to index 0, and 1098 goes from index 98 to 97.
    o->vZaznacz(1000);
    EXPECT_EQ(DMM2->iLiczbaZaznaczonych, 98);
    EXPECT_EQ(DMM2->iZaznaczoneIndeksy[0], 1001) << "the others move down in order";
    EXPECT_EQ(DMM2->iZaznaczoneIndeksy[97], 1098);

    // The counter alone empties the list. The old ids stay in the array behind it but no longer
    // count, so the next mark is the single one in force.
    DMM2->iLiczbaZaznaczonych = 0;
    o->vZaznacz(62);
    const QString jeden = s.wydruk(o, QStringLiteral("m5jeden"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(jeden.contains(QStringLiteral("Pozycja S-62")));
    EXPECT_FALSE(jeden.contains(QStringLiteral("Pozycja S-61")));
    EXPECT_TRUE(jeden.contains(QStringLiteral("-Wybrany asortyment-"))) << jeden.toStdString();
    // With exactly one item marked the closing band can give a quantity, as all its lines are in
    // one unit: 3 pieces worth 66,66. The pattern leaves open how the letters after "Ilo" come out
    // of the PDF.
    EXPECT_TRUE(jeden.contains(QRegularExpression(QStringLiteral("Ilo\\S+ mag\\. 1\\s+3\\s+szt\\.\\s+66,66")))) << jeden.toStdString();
    o->vZaznacz(63);
    const QString dwa = s.wydruk(o, QStringLiteral("m5dwa"));
    EXPECT_TRUE(dwa.contains(kwota(9999))) << dwa.toStdString();
    EXPECT_FALSE(dwa.contains(kwota(12221)));
}

// The whole company sums the warehouses' layers together; the stock by document codes gives
// each code's signed value, corrections apart; both totals against the positions' own sums.
TEST(ZestawieniaStanow, CompanyAndDocumentCodeStatementsMatchThePositions)
{
    Okna s;
    // This fills the whole year and records every position in s.pozycje. The expected totals are
    // summed from those records and not typed in, so they follow the data if it changes.
    s.rok();
    // The sums start on the first of the month, not at the start of the year. What was in stock
    // before has to come in through the month's opening balance, which is why M6 must show a line
    // "Bilans otwarcia".
    const QDate dzien(ksiegi::kRok, 4, 17), od(ksiegi::kRok, 4, 1);
    qint64 razem = 0, a1 = 0;
    for (const Pozycja &p : s.pozycje)
        if (p.data >= od && p.data <= dzien) {
            if (p.mag == Stany::kA1 || p.mag == Stany::kSto)
                razem += p.wartosc * p.znak;
            if (p.mag == Stany::kA1)
                a1 += p.wartosc * p.znak;
        }
    // Any question or warning is answered with Ok, as the warehouses not closed may raise one and
    // it is not the subject here. Without an answer the preparation could not go on unattended.
    s.boxes.setFallback(testenv::Button::Ok);
    auto *m6 = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 2));
    s.dzien(m6, od, dzien);
    const QString t6 = s.wydruk(m6, QStringLiteral("m6"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t6.contains(kwota(razem))) << t6.toStdString();
    EXPECT_TRUE(t6.contains(kwota(a1))) << t6.toStdString();
    EXPECT_TRUE(t6.contains(QStringLiteral("Bilans otwarcia"))) << t6.toStdString();
    EXPECT_TRUE(t6.contains(QRegularExpression(QStringLiteral("\\( M6 \\) +- Drukowano dnia"))));
    // M55 is a window of the same class as M6, so this one is closed before the next is made.
    m6->close();
    QCoreApplication::processEvents();

    auto *m55 = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 3));
    s.dzien(m55, od, dzien);
    // Leaving out the zero lines must not touch the total, which is compared below with the sum of
    // all signed values.
    m55->rgZerowe->ustaw(1);
    // M55 also counts the document outside the warehouses' "all" range (warehouse -1).
    qint64 zaklad = 0;
    for (const Pozycja &p : s.pozycje)
        if (p.data >= od && p.data <= dzien)
            zaklad += p.wartosc * p.znak;
    // No warehouse is tested in the sum above, unlike in the two sums for M6. The printout must
    // match that wider sum and name no single warehouse.
    const QString t55 = s.wydruk(m55, QStringLiteral("m55"));
    EXPECT_TRUE(t55.contains(kwota(zaklad))) << t55.toStdString();
    EXPECT_TRUE(t55.contains(QStringLiteral("Stan we wszystich magazynach"))) << t55.toStdString();
    EXPECT_FALSE(t55.contains(QStringLiteral("Magazyn : "))) << "no warehouse groups";
}

// The warning about warehouses not closed compares years and months: a day in March names a
// warehouse closed through January, not one closed through February; a day in January names one
// closed through November of the year before; a warehouse never closed is not named.
TEST(ZestawieniaStanow, TheWarningComparesYearAndMonth)
{
    Okna s;
    // B2 is added without a closing day. No expected text below contains it, so each round also
    // shows that a warehouse without such a day stays out of the warning.
    s.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (53, 'B2', 'Nowy')"));
    auto *o = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    // The third row guards the year: A1 was closed in March of the year before, and its month
    // number 3 is higher than February's 2, so comparing months alone would take it for closed. In
    // the fourth row both warehouses are closed through February or later and the list is empty.
    struct Przypadek {
        QDate zamkniecieA1, zamkniecieSto, dzien;
        QString oczekiwane;
    } przypadki[] = {
        {QDate(ksiegi::kRok, 1, 31), QDate(ksiegi::kRok, 2, 28), k31, QStringLiteral("Magazyn : A1\n")},
        {QDate(ksiegi::kRok - 1, 11, 30), QDate(ksiegi::kRok - 1, 12, 31), QDate(ksiegi::kRok, 1, 15), QStringLiteral("Magazyn : A1\n")},
        {QDate(ksiegi::kRok - 1, 3, 31), QDate(ksiegi::kRok, 2, 28), k31, QStringLiteral("Magazyn : A1\n")},
        {QDate(ksiegi::kRok, 2, 28), QDate(ksiegi::kRok, 3, 31), k31, QString()},
    };
    for (const Przypadek &p : przypadki) {
        s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"), {QDateTime(p.zamkniecieA1, QTime(0, 0)), Stany::kA1});
        s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"), {QDateTime(p.zamkniecieSto, QTime(0, 0)), Stany::kSto});
        // Just the end date is set, because the warning goes by the day of the statement and not
        // by the start of its period.
        o->DateTimePickerDo->setDate(p.dzien);
        const QString w = o->sOstrzezenie();
        // The text after the heading is compared, so that a warehouse too many fails as well as
        // one missing. Where there is no warning, the section is empty and equals the empty
        // expectation.
        EXPECT_EQ(w.section(QStringLiteral("ZAMKNIĘTE \n"), 1), p.oczekiwane) << p.dzien.toString().toStdString();
    }
    // Printing warns with the warehouses named and goes on.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"), {QDateTime(QDate(ksiegi::kRok, 1, 31), QTime(0, 0)), Stany::kA1});
    {
        // There has to be something to print, or the preparation would be refused for lack of data
        // and the check for true would fail. The warehouse used, 100, is the one closed through
        // March by the last round and so is not named.
        Stany::Zapis z(s);
        z.dokument(Stany::kSto, k3, 1, 1);
        z.pozycja(61, s.jm1, 10000, 100, 100, {}, k3);
    }
    o->DateTimePickerDo->setDate(k31);
    s.boxes.clear();
    zestawienia::Wydruk w;
    EXPECT_TRUE(o->bPrzygotuj(w));
    // Exactly one box means that the warning came and no refusal after it. Together with the true
    // result it shows that the user is warned and the printing goes on.
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(s.boxes.last().icon, ui::MessageBox::Icon::Warning);
    EXPECT_TRUE(s.boxes.last().text.endsWith(QStringLiteral("Magazyn : A1\n")));

    o->rgCzyWybranyMagazyn->ustaw(1);
    o->cmbMagazyny->setCurrentIndex(0);
    // A1 is now closed more than a year back, which would name it if all warehouses were chosen.
    // The empty text is therefore due to the choice of one warehouse and not to the dates.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"), {QDateTime(QDate(ksiegi::kRok - 1, 1, 31), QTime(0, 0)), Stany::kA1});
    EXPECT_TRUE(o->sOstrzezenie().isEmpty()) << "only with all warehouses";
}

// The cost statements: values by account and warehouse with the withdrawals and returns, usage
// equal to withdrawals plus returns at every level, the marked items alone in both.
TEST(ZestawieniaKosztow, TotalsMatchThePositionsAndTheMarksApply)
{
    Okna s;
    const int k401 = s.idKonta(QStringLiteral("401-12")), k501 = s.idKonta(QStringLiteral("501-12"));
    // The statement writes the row whether or not the code already exists. CZY_ZUZYCIE = 1 is the
    // part that matters for M8, which takes usage codes alone; the sign says whether the code
    // lowers the stock or raises it.
    s.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                         "VALUES (7, 'RW', 'Wydanie z magazynu', -1, 0, 1, 1) MATCHING (ID)"));
    s.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                         "VALUES (21, 'ZW', 'Zwrot', 1, 0, 1, 1) MATCHING (ID)"));
    {
        Stany::Zapis z(s);
        z.dokument(Stany::kA1, k3, 7, -1);
        z.pozycja(61, s.jm1, 10000, 10000, 10000, {}, k3, k401);
        // The second account gets an item of its own, 62. Marking that item later leaves exactly
        // this withdrawal of 20,50, with no return beside it.
        z.pozycja(62, s.jm1, 10000, 2050, 2050, {}, k3, k501);
        z.pozycja(63, s.jm1, 10000, 7777, 7777, {}, k3); // no cost account
        // A correction: its code alone on the line, as every other.
        z.dokument(Stany::kSto, k20, 7, -1, 0, 1);
        z.pozycja(61, s.jm1, 20000, 15000, 30000, {}, k20, k401);
        z.dokument(Stany::kA1, k20, 21, 1);
        // The return gives back half a piece at 100,00 against the same account as the first
        // withdrawal, so account 401 shows 400,00 withdrawn, 50,00 returned and 350,00 used.
        z.pozycja(61, s.jm1, 5000, 10000, 5000, {}, k20, k401);
        z.dokument(Stany::kA1, k20, 1, 1);
        // A receipt with a cost account is unusual on purpose: M7 with every code lists it, while
        // M8 must leave it out although it has an account.
        z.pozycja(62, s.jm1, 10000, 4444, 4444, {}, k20, k501);
    }
    auto *m7 = s.pokaz(new TfrmZestawienieKosztow(nullptr, false, 1));
    s.dzien(m7, QDate(ksiegi::kRok, 3, 1), k31);
    m7->rgCzyWybranyDok->ustaw(0);
    const QString t7 = s.wydruk(m7, QStringLiteral("m7"));
    if (!testenv::requirePdftotext())
        return;
    // Every code: 100 + 20.50 - 50 (a return, negated) + 44.44 (a receipt) + 300.
    EXPECT_TRUE(t7.contains(kwota(10000 + 2050 - 5000 + 4444 + 30000))) << t7.toStdString();
    // Withdrawals are summed on their own: 100,00 and 20,50 from A1 and 300,00 from the correction
    // in 100, together 420,50. The receipt's 44,44 is part of the grand total but of neither
    // subtotal.
    EXPECT_TRUE(t7.contains(QRegularExpression(QStringLiteral("w tym pobrania:\\s+%1").arg(kwota(42050))))) << t7.toStdString();
    EXPECT_TRUE(t7.contains(QRegularExpression(QStringLiteral("w tym zwroty:\\s+-50,00")))) << t7.toStdString();
    EXPECT_FALSE(t7.contains(QStringLiteral("77,77"))) << "no cost account, no line";
    EXPECT_TRUE(t7.contains(QStringLiteral("Zestawienie dokumentow wg kont kosztów")));
    EXPECT_FALSE(t7.contains(QStringLiteral("/K"))) << t7.toStdString();
    // Warehouses in the order of their identifiers: A1 (51) before 100 (52).
    EXPECT_LT(t7.indexOf(QStringLiteral("Magazyn : A1")), t7.indexOf(QStringLiteral("Magazyn : 100"))) << t7.toStdString();
    EXPECT_GE(t7.indexOf(QStringLiteral("Magazyn : A1")), 0);
    // The keys named on the bottom panel.
    for (const char *napis : {"Ctr-P", "Esc"}) {
        // The labels are searched by their text, since the panel's labels are not reached by name.
        // Each of the two keys has to be the whole text of some label.
        bool jest = false;
        for (const QLabel *l : m7->findChildren<QLabel *>())
            jest = jest || l->text() == QLatin1String(napis);
        EXPECT_TRUE(jest) << napis;
    }

    m7->close();
    QCoreApplication::processEvents();
    auto *m8 = s.pokaz(new TfrmZestawienieKosztow(nullptr, false, 2));
    s.dzien(m8, QDate(ksiegi::kRok, 3, 1), k31);
    // The detailed form is needed, as the line with the total of account 401 is looked for below.
    m8->rgCzySumar->ustaw(0);
    const QString t8 = s.wydruk(m8, QStringLiteral("m8"));
    // Usage codes only: withdrawals 420.50, returns -50.00, usage 370.50.
    EXPECT_TRUE(t8.contains(QRegularExpression(QStringLiteral("R ?A ?Z ?E ?M ?:\\s+%1\\s+-50,00\\s+%2").arg(kwota(42050), kwota(37050)))))
        << t8.toStdString();
    EXPECT_FALSE(t8.contains(QStringLiteral("44,44"))) << "a receipt is no usage";
    // The group is named by the account's part before the hyphen, so 401-12 is summed under 401.
    // Usage equals withdrawals plus the negative returns here too: 400,00 - 50,00 = 350,00.
    EXPECT_TRUE(t8.contains(QRegularExpression(QStringLiteral("Razem : 401\\s+%1\\s+-50,00\\s+%2").arg(kwota(40000), kwota(35000)))))
        << t8.toStdString();
    m8->rgCzyWybraneIndeksy->ustaw(1);
    m8->vZaznacz(62);
    const QString wybrane = s.wydruk(m8, QStringLiteral("m8wybrane"));
    // The letters of the word may come out of the PDF with or without blanks between them, so the
    // pattern allows both. One item is left, and with no return its usage equals its withdrawals.
    EXPECT_TRUE(wybrane.contains(QRegularExpression(QStringLiteral("R ?A ?Z ?E ?M ?:\\s+20,50\\s+0,00\\s+20,50")))) << wybrane.toStdString();
}

// The document statements and the costs' criteria name the document choice and the item
// picker in their own words.
TEST(ZestawieniaPobran, TheCriteriaWindowsWordTheirChoicesAsTheyStand)
{
    Okna s;
    auto *dok = s.pokaz(new TfrmZestawienieDok(nullptr, false, 1));
    auto *koszty = s.pokaz(new TfrmZestawienieKosztow(nullptr, false, 1));
    // The two windows are of different classes, so the list names their common base as its type.
    // Both stay open during the loop.
    for (TfrmZestawienieXQ *o : std::initializer_list<TfrmZestawienieXQ *>{dok, koszty}) {
        QStringList wybory;
        for (const QRadioButton *r : o->findChildren<QRadioButton *>())
            wybory << r->text();
        EXPECT_TRUE(wybory.contains(QStringLiteral("Wszystkie rodzje dokumentów"))) << wybory.join(QLatin1Char('|')).toStdString();
    }
    // The two windows share the wording of the document choice but not that of the item picker, so
    // each label is compared on its own.
    EXPECT_EQ(dok->lblZaznacz->text(), QStringLiteral("Zaznacz indeksy ..."));
    EXPECT_EQ(koszty->lblZaznacz->text(), QStringLiteral("Zaznacz asortymenty..."));
}

// Withdrawals by counterparty: per counterparty and per item in the item's own unit, returns
// lessening them, documents without a counterparty left out.
TEST(ZestawieniaPobran, CounterpartyAndItemTotals)
{
    Okna s;
    const int kg = 2, tona = 11;
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (70, 1, ?, 'CEM-1', 'Cement')"), {kg});
    s.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                         "VALUES (7, 'RW', 'Wydanie z magazynu', -1, 0, 1, 1) MATCHING (ID)"));
    s.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                         "VALUES (21, 'ZW', 'Zwrot', 1, 0, 1, 1) MATCHING (ID)"));
    const int lodz = s.kontrahent(QStringLiteral("00200"), QStringLiteral("Budowa Łódź"));
    const int gdansk = s.kontrahent(QStringLiteral("00201"), QStringLiteral("Budowa Gdańsk"));
    {
        Stany::Zapis z(s);
        z.dokument(Stany::kA1, k3, 7, -1, lodz);
        // The first counterparty's three rows are 150 kg for 45,00, half a tonne for 150,00 and a
        // return of 20 kg for 6,00. In kilograms that is 150 + 500 - 20 = 630, which comes out
        // right only if the tonnes are converted before adding.
        z.pozycja(70, kg, 1500000, 30, 4500, {}, k3);
        z.pozycja(70, tona, 5000, 30000, 15000, {}, k3);
        z.dokument(Stany::kA1, k20, 21, 1, lodz);
        z.pozycja(70, kg, 200000, 30, 600, {}, k3);
        z.dokument(Stany::kSto, k20, 7, -1, gdansk);
        z.pozycja(70, kg, 10000, 30, 30, {}, k3);
        // This document gets no counterparty. Its 99 kg for 29,70 are large beside the other rows,
        // so including them would spoil the item's total as well as add a line.
        z.dokument(Stany::kSto, k20, 7, -1);
        z.pozycja(70, kg, 990000, 30, 2970, {}, k3);
    }
    auto *o = s.pokaz(new TfrmZestawienieDok(nullptr, false, 3));
    s.dzien(o, QDate(ksiegi::kRok, 3, 1), k31);
    // The detailed form is asked for, because the return is checked as a line of its own with
    // -6,00.
    o->rgCzySumar->ustaw(0);
    const QString t = s.wydruk(o, QStringLiteral("m3"));
    if (!testenv::requirePdftotext())
        return;
    // Łódź: 150 kg + 0.5 t - 20 kg = 630 kg, 45 + 150 - 6 = 189.00; Gdańsk 1 kg, 0.30.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Budowa Łódź\\s+630\\s+kg\\s+189,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Budowa Gdańsk\\s+1\\s+kg\\s+0,30")))) << t.toStdString();
    // The item's footer joins the counterparties: 630 + 1 kg and 189,00 + 0,30.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Razem indeks:\\s+631\\s+kg\\s+189,30")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("-6,00"))) << "the return negative";
    EXPECT_FALSE(t.contains(QStringLiteral("29,70"))) << "no counterparty, no line";
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\( M3 \\) +- Drukowano dnia"))));
}

// The item list: grouped by material account, ordered by the layout, the identifier on request.
TEST(ZestawieniaIndeksow, TheListOrdersAndShowsIdentifiersOnRequest)
{
    Okna s;
    auto *o = s.pokaz(new TfrmZestawienieIndeksy(nullptr, false));
    o->rgUklad->ustaw(0);
    o->rgID->ustaw(1);
    const QString t = s.wydruk(o, QStringLiteral("m9"));
    if (!testenv::requirePdftotext())
        return;
    // The positions of the codes in the text stand for the order of the lines. A code that is
    // missing gives -1 and breaks the chain of comparisons in the next check, so it cannot pass
    // for a right order.
    const int s61 = int(t.indexOf(QStringLiteral("S-61"))), s62 = int(t.indexOf(QStringLiteral("S-62"))),
              t63 = int(t.indexOf(QStringLiteral("T-63")));
    EXPECT_TRUE(s61 >= 0 && s61 < s62 && s62 < t63) << t.toStdString();
    // The identifier is the second 62 on the line, after the item's name; it is there because rgID
    // was set to 1.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Pozycja S-62\\s+62")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("X-5"))) << "identifiers below 1 are not items";
    EXPECT_TRUE(t.contains(QStringLiteral("Kartoteka asortymentów")));
    // The account choice is switched on with nothing selected, which must be refused. Selecting an
    // account in the same window afterwards shows that the refusal leaves the window usable.
    o->rgCzyWybranyKM->ustaw(1);
    o->cmbKM->setCurrentIndex(-1);
    zestawienia::Wydruk w;
    EXPECT_FALSE(o->bPrzygotuj(w));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Nie wybrano Konta materiałowego"));
    o->cmbKM->setCurrentIndex(o->cmbKM->findText(QStringLiteral("02-Towary")));
    const QString towary = s.wydruk(o, QStringLiteral("m9km"));
    EXPECT_FALSE(towary.contains(QStringLiteral("S-61")));
    EXPECT_TRUE(towary.contains(QStringLiteral("T-64")));
}

// A statement reaches the preview from its window's print command, the window disabled while
// the preview is open.
// The stock of one warehouse from its launcher: the day and the order typed, Ctrl+P, the preview
// saved and read back. Zero lines and other warehouses stay out, an item of two layers has its
// footer, the warehouse's total is the sum of its layers made here, and the page's foot carries
// the installation's text and the print date instead of the statements' footer.
TEST(ZestawieniaStanow, OneWarehouseFromItsLauncherWithoutZeroLinesAndWithItsOwnFooter)
{
    Okna s;
    {
        // The text for the page's foot is put where the printout reads it, and before the
        // printing. The block ends the registry object before any window is opened.
        sys::Registry r(sys::Root::LocalMachine);
        ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
        r.writeString(QStringLiteral("StopkaWydruku"), QStringLiteral("Magazyn gminy, tel. 12 345 67 89"));
    }
    struct Warstwa {
        int mag, indeks;
        qint64 ilosc, cena; // 10^-4, 10^-2
        QDate dzien;
    };
    const QDate k25(ksiegi::kRok, 3, 25);
    // Item 61 has two layers and so gets a footer, item 62 has one on the day and another five
    // days too late, 63 is to be issued whole, and 64 lies in the other warehouse. Each reason for
    // leaving a row out is thus present once.
    const QList<Warstwa> przyjecia = {
        {Stany::kA1, 61, 40000, 100, k3}, {Stany::kA1, 61, 30000, 250, k3}, {Stany::kA1, 62, 20000, 1000, k3},
        {Stany::kA1, 63, 50000, 300, k3}, {Stany::kSto, 64, 10000, 9900, k3}, {Stany::kA1, 62, 10000, 1000, k25},
    };
    {
        Stany::Zapis z(s);
        for (const Warstwa &w : przyjecia) {
            z.dokument(w.mag, w.dzien, 1, 1);
            // Ten-thousandths times grosze give a number ten thousand times too large, hence the
            // division: 40000 * 100 / 10000 = 400, or 4,00. The rows are chosen so that it divides
            // without a remainder.
            z.pozycja(w.indeks, s.jm1, w.ilosc, w.cena, w.ilosc * w.cena / 10000, {}, w.dzien);
        }
        // T-63 issued whole: a zero line.
        z.dokument(Stany::kA1, k20, 10, -1);
        z.pozycja(63, s.jm1, 50000, 300, 1500, {}, k3);
    }
    const QDate dzien = k20;
    // Counted in are 4,00 and 7,50 for item 61 and 20,00 for item 62, so razem comes to 3150 and
    // razem61 to 1150. Item 63 is skipped by its number, as its issue is not in this list.
    qint64 razem = 0, razem61 = 0;
    for (const Warstwa &w : przyjecia)
        if (w.mag == Stany::kA1 && w.dzien <= dzien && w.indeks != 63) {
            razem += w.ilosc * w.cena / 10000;
            if (w.indeks == 61)
                razem61 += w.ilosc * w.cena / 10000;
        }

    // A bare widget stands in as the caller's window. It is disabled by hand, so that being
    // enabled at the end can be due to the statement window alone.
    QWidget wlasciciel;
    wlasciciel.setEnabled(false);
    CMaterialowka::vZestawienieStanuMagazynuBZK(&wlasciciel, Stany::kA1, 7);
    TfrmZestawienieStanuMagazynuBZK *o = frmZestawienieStanuMagazynuBZK;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Stan magazynu w/g asortymentów"));
    EXPECT_EQ(o->DateTimePickerDo->date().day(), o->DateTimePickerDo->date().daysInMonth()) << "the month's last day";
    // A second launch for another warehouse must bring back the open window unchanged: the same
    // pointer, and still the warehouse it was first opened for.
    CMaterialowka::vZestawienieStanuMagazynuBZK(&wlasciciel, Stany::kSto, 0);
    EXPECT_EQ(frmZestawienieStanuMagazynuBZK, o) << "one window";
    EXPECT_EQ(o->iMagazyn, Stany::kA1);
    QCoreApplication::processEvents();
    o->activateWindow();

    // A month without documents, typed as the field shows its days: nothing to print.
    klawiatura::kliknijW(o->DateTimePickerDo);
    klawiatura::pisz(QStringLiteral("10-02-%1").arg(ksiegi::kRok));
    // The date is read from the field before printing, so that the refusal that follows is known
    // to be for February, where no document exists, and not for a date that was mistyped.
    EXPECT_EQ(o->DateTimePickerDo->date(), QDate(ksiegi::kRok, 2, 10));
    s.boxes.clear();
    // The key goes to the date field, where the keyboard stands. The print shortcut has to work
    // from there although the field handles keys of its own.
    QTest::keyClick(o->DateTimePickerDo, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Błędna data lub brak danych !")});

    // The day before the statement's day typed, then the calendar dropped down by keys: Esc
    // leaves the date as it was, Enter takes the day the arrow reached.
    klawiatura::kliknijW(o->DateTimePickerDo);
    // The day before is typed on purpose: one step to the right in the calendar then reaches the
    // 20th. The same step is dismissed first and accepted afterwards, so the two ways out of the
    // calendar can be compared.
    klawiatura::pisz(dzien.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
    ASSERT_EQ(o->DateTimePickerDo->date(), dzien.addDays(-1));
    klawiatura::klawisz(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down drops the calendar down";
    klawiatura::klawisz(Qt::Key_Right);
    klawiatura::klawisz(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(o->DateTimePickerDo->date(), dzien.addDays(-1));
    // Esc also closes the whole window when pressed outside the calendar, as the end of the test
    // shows. The first Esc must therefore be used up by the calendar.
    EXPECT_TRUE(frmZestawienieStanuMagazynuBZK) << "Esc in the calendar does not close the window";
    klawiatura::kliknijW(o->DateTimePickerDo);
    klawiatura::klawisz(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget()) << "F4 drops the calendar down";
    klawiatura::klawisz(Qt::Key_Right);
    klawiatura::klawisz(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activePopupWidget());
    ASSERT_EQ(o->DateTimePickerDo->date(), dzien);
    EXPECT_EQ(o->DateTimePickerDo->text(), dzien.toString(QStringLiteral("dd-MM-yyyy")));
    klawiatura::kliknijW(o->DateTimePickerDo);
    const QString plik = s.folder.file(QStringLiteral("bzk.pdf"));
    {
        // The saver is made before the key is sent, because it has to be ready for the preview the
        // key opens. Its block ends before the file is read.
        testenv::ZapisPodgladu zapis(plik);
        QTest::keyClick(o->DateTimePickerDo, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(zapis.strony(), 1);
    }
    EXPECT_TRUE(o->isEnabled());
    const QString tekst = testenv::pdfText(plik);
    if (!testenv::requirePdftotext())
        return;
    // Blanks are collapsed, since the PDF reader fills columns with as many as it likes. The first
    // line with the given beginning is returned, and a missing line gives an empty text, which
    // cannot end in an amount and so fails the check.
    const auto wiersz = [&tekst](const QString &poczatek) {
        for (const QString &l : tekst.split(QLatin1Char('\n')))
            if (l.simplified().startsWith(poczatek))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(tekst.contains(QStringLiteral("Zestawienie stanów"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("na dzień: 20-03-%1").arg(ksiegi::kRok)));
    EXPECT_TRUE(tekst.contains(QStringLiteral("( M5 )")));
    // The item's own line carries just its first layer, 4 pieces at 1,00. The second layer, 7,50,
    // is seen in the footer's 11,50.
    EXPECT_TRUE(wiersz(QStringLiteral("1. S-61")).endsWith(kwota(400))) << tekst.toStdString();
    EXPECT_TRUE(wiersz(QStringLiteral("Razem:")).endsWith(kwota(razem61))) << tekst.toStdString();
    EXPECT_TRUE(wiersz(QStringLiteral("2. S-62")).endsWith(kwota(2000))) << "the later receipt is not there yet";
    EXPECT_FALSE(tekst.contains(QStringLiteral("T-63"))) << "no zero line";
    EXPECT_FALSE(tekst.contains(QStringLiteral("T-64"))) << "no other warehouse";
    EXPECT_FALSE(tekst.contains(QStringLiteral("Konto  Materiałowe"))) << "no account groups";
    // The whole line is compared and not searched for, so nothing may follow the sum, 31,50 here.
    // A total taken from the layer of the 25th or from the other warehouse would be higher.
    EXPECT_EQ(wiersz(QStringLiteral("R a z e m M a g a z y n : A1")), QStringLiteral("R a z e m M a g a z y n : A1 ") + kwota(razem));
    EXPECT_FALSE(tekst.contains(QStringLiteral("R a z e m wszystkie"))) << "no closing band";
    EXPECT_TRUE(tekst.contains(QStringLiteral("Magazyn gminy, tel. 12 345 67 89"))) << tekst.toStdString();
    // The print date is formatted by the program's own setting, or by the system's short form when
    // that setting is empty. The expected text is built by the same rule, so the test holds under
    // either.
    const QString format = dmMain->PobierzFormatDaty().isEmpty() ? sys::shortDateFormat() : dmMain->PobierzFormatDaty();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Drukowano dnia: ") + sys::formatDate(format, QDate::currentDate())))
        << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("( M5 ) - Drukowano"))) << "not the statements' footer";

    // Esc closes it and gives the caller its window back.
    o->activateWindow();
    o->DateTimePickerDo->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(o->DateTimePickerDo, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmZestawienieStanuMagazynuBZK);
    EXPECT_TRUE(wlasciciel.isEnabled());
}

// The sum on the line is 2 pieces at 11,11, that is 22,22. What is tested beyond it is the state
// of the window while the preview is up, which needs an observer running during the print command.
TEST(ZestawieniaStanow, PrintingGoesThroughThePreview)
{
    Okna s;
    {
        Stany::Zapis z(s);
        z.dokument(Stany::kA1, k3, 1, 1);
        z.pozycja(61, s.jm1, 20000, 1111, 2222, {}, k3);
    }
    auto *o = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    s.dzien(o, k3, k31);
    const QString plik = s.folder.file(QStringLiteral("podglad.pdf"));
    bool bWylaczone = false;
    QTimer t;
    // The window is enabled again by the time the print command returns, so its disabled state can
    // be seen only from inside. The timer looks every 5 ms, and the flag, once set, stays set.
    QObject::connect(&t, &QTimer::timeout, [&] { bWylaczone = bWylaczone || !o->isEnabled(); });
    t.start(5);
    testenv::ZapisPodgladu zapis(plik);
    o->findChild<QAction *>(QStringLiteral("actDrukuj"))->trigger();
    EXPECT_EQ(zapis.strony(), 1);
    EXPECT_TRUE(bWylaczone);
    EXPECT_TRUE(o->isEnabled());
    const QString tekst = testenv::pdfText(plik);
    // An empty text is what comes back without pdftotext. The checks on the page count and on the
    // window's state have been made by then, so only the reading is left out.
    if (!tekst.isEmpty()) {
        EXPECT_TRUE(tekst.contains(QStringLiteral("22,22"))) << tekst.toStdString();
    }
}

} // namespace

namespace {

// The turnover of a period that starts mid-month: the month's opening balance and the days
// before the start make the opening, the later months' opening balances are not read, each
// price its own group, an item of two prices with its footer in the item's unit.
TEST(ZestawieniaObrotow, OpeningBalanceFromTheStartMonthAndPriceGroups)
{
    Okna s;
    s.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                         "VALUES (7, 'RW', 'Wydanie z magazynu', -1, 0, 1, 1) MATCHING (ID)"));
    const QDate m1(ksiegi::kRok, 3, 1), m10(ksiegi::kRok, 3, 10), a1(ksiegi::kRok, 4, 1), a5(ksiegi::kRok, 4, 5);
    {
        Stany::Zapis z(s);
        // The period will start on 15 March, yet this balance is of the 1st. The opening has to be
        // built from it and from the movements of the 1st to the 14th, here the receipt of 5
        // pieces on the 10th.
        z.dokument(Stany::kA1, m1, 0, 1);
        z.pozycja(61, s.jm1, 100000, 200, 2000, {}, m1);
        z.pozycja(62, s.jm1, 30000, 100, 300, {}, m1);
        z.dokument(Stany::kA1, m10, 1, 1);
        z.pozycja(61, s.jm1, 50000, 300, 1500, {}, m10);
        z.dokument(Stany::kA1, k20, 7, -1);
        z.pozycja(61, s.jm1, 40000, 200, 800, {}, m1);
        // April's opening repeats what March left of item 61: 10 - 4 = 6 pieces at 2,00 and 5 at
        // 3,00. Were it read as well, these pieces would be counted twice, and the item would end
        // with 24 pieces and not 13.
        z.dokument(Stany::kA1, a1, 0, 1);
        z.pozycja(61, s.jm1, 60000, 200, 1200, {}, m1);
        z.pozycja(61, s.jm1, 50000, 300, 1500, {}, m10);
        z.dokument(Stany::kA1, a5, 1, 1);
        z.pozycja(61, s.jm1, 20000, 300, 600, {}, a5);
    }
    auto *o = s.pokaz(new TfrmZestawienieObrotow(nullptr, false, 44));
    // The period runs over two month starts after its own, so it spans April's opening balance,
    // which must be passed over.
    s.dzien(o, QDate(ksiegi::kRok, 3, 15), QDate(ksiegi::kRok, 5, 20));
    const QString t = s.wydruk(o, QStringLiteral("m44"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t.contains(QStringLiteral("za okres: 15-03-%1 - 20-05-%1").arg(ksiegi::kRok))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BO na dzień: 15-03-%1").arg(ksiegi::kRok))) << t.toStdString();
    // 2.00: 10 / 20.00, no receipt, 4 / 8.00 issued, 6 / 12.00 left; 3.00: 5 / 15.00 before the
    // start, 2 / 6.00 received, 7 / 21.00 left; the item 15 / 35.00, 2 / 6.00, 4 / 8.00, 13 / 33.00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("szt\\.\\s*2,00\\s+10\\s+20,00\\s+0\\s+0,00\\s+4\\s+8,00\\s+6\\s+12,00"))))
        << t.toStdString();
    // The second price group: the 5 pieces of 10 March are its opening, 2 came on 5 April, none
    // were issued, and 7 remain.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("szt\\.\\s*3,00\\s+5\\s+15,00\\s+2\\s+6,00\\s+0\\s+0,00\\s+7\\s+21,00"))));
    // The footer adds the two price groups: 10 + 5 pieces and 20,00 + 15,00 at the start, then 2
    // in, 4 out and 13 left for 33,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Razem indeks:.*15\\s+35,00\\s+2\\s+6,00\\s+4\\s+8,00\\s+13\\s+33,00"))));
    EXPECT_EQ(t.count(QStringLiteral("Razem indeks:")), 1) << "an item of one price has no item footer";
    // The statement: 38.00 opening, 6.00 in, 8.00 out, 36.00 left.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("BO na dzień: 15-03-\\d+\\s+38,00\\s+6,00\\s+8,00\\s+36,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("RW\\s+\\d+\\s+20-03-\\d+\\s+4\\s+szt\\.\\s*2,00\\s+8,00")))) << "a movement's line";
    // The receipt of the 10th lies before the start. It is in the opening's 15 pieces, so a line
    // for it would show the same goods twice.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("PZ\\s+\\d+\\s+10-03")))) << "an opening row prints no line";

    o->rgCzySumar->ustaw(2);
    const QString sumy = s.wydruk(o, QStringLiteral("m44sum"));
    EXPECT_FALSE(sumy.contains(QStringLiteral("Pozycja S-61"))) << "warehouses and accounts only";
    // The coarsest form drops the items but keeps the sums. 38,00 is 20,00 + 15,00 for item 61 and
    // 3,00 for item 62, which does not move in the period.
    EXPECT_TRUE(sumy.contains(QRegularExpression(QStringLiteral("Razem magazyn: A1\\s+38,00\\s+6,00\\s+8,00\\s+36,00")))) << sumy.toStdString();

    // M4 stacks the balances in four lines.
    o->close();
    QCoreApplication::processEvents();
    auto *m4 = s.pokaz(new TfrmZestawienieObrotow(nullptr, false, 4));
    s.dzien(m4, QDate(ksiegi::kRok, 3, 15), QDate(ksiegi::kRok, 5, 20));
    const QString t4 = s.wydruk(m4, QStringLiteral("m4"));
    EXPECT_TRUE(t4.contains(QRegularExpression(QStringLiteral("St\\.koń\\.:\\s+13\\s+szt\\.\\s+33,00")))) << t4.toStdString();
    EXPECT_TRUE(t4.contains(QRegularExpression(QStringLiteral("\\( M4 \\) +- Drukowano dnia"))));
}

} // namespace

namespace {

// It adds to the windows one fixed set of March documents, so that the document statements are
// tested on the same rows. The ids are kept as members because the printouts show them as the
// documents' numbers, and the tests look for "PZ" or "RW" followed by an id.
class Dokumenty : public Okna {
public:
    Dokumenty()
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                           "VALUES (7, 'RW', 'Wydanie z magazynu', -1, 0, 1, 1) MATCHING (ID)"));
        const int lodz = kontrahent(QStringLiteral("00300"), QStringLiteral("Hurtownia Łódź"));
        const int k401 = idKonta(QStringLiteral("401-12"));
        Stany::Zapis z(*this);
        const auto d = [](int dzien) { return QDate(ksiegi::kRok, 3, dzien); };
        bo = z.dokument(Stany::kA1, d(1), 0, 1);
        z.pozycja(61, jm1, 100000, 1000, 10000, {}, d(1));
        pz = z.dokument(Stany::kA1, d(5), 1, 1, lodz);
        // Two positions of one item, unit and price in one document: 1 piece and 2 pieces at
        // 10,00. The statement with cost accounts must make one line of them, 3 pieces for 30,00.
        z.pozycja(61, jm1, 10000, 1000, 1000, {}, d(5));
        z.pozycja(61, jm1, 20000, 1000, 2000, {}, d(5));
        rw = z.dokument(Stany::kA1, d(10), 7, -1);
        z.pozycja(62, jm1, 15000, 1000, 1500, {}, d(1), k401);
        pzRozna = z.dokument(Stany::kA1, d(12), 1, 1);
        z.pozycja(63, jm1, 10000, 4000, 4000, {}, d(12));
        pzZero = z.dokument(Stany::kA1, d(14), 1, 1);
        z.pozycja(64, jm1, 10000, 1200, 1200, {}, d(14));
        pzBez = z.dokument(Stany::kA1, d(15), 1, 1);
        z.pozycja(64, jm1, 10000, 800, 800, {}, d(15));
        // Warehouse 100 has its single document on 2 April. In a March statement it is a warehouse
        // without documents, whose name must not be printed.
        z.dokument(Stany::kSto, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(64, jm1, 10000, 9999, 9999, {}, QDate(ksiegi::kRok, 4, 2));
        z.c.tr.commit();
        z.c.tr.start();
        // Each document's value is set to the sum of its positions. This must come before the next
        // update, which copies the value of one receipt as its invoice's value to make the two
        // equal.
        z.wykonaj(QStringLiteral("UPDATE XQ_DOKUMENTY d SET WARTOSC = (SELECT SUM(p.WARTOSC) FROM XQ_DOK_POZ p WHERE p.ID_DOKUMENTU = d.ID)"), {});
        z.wykonaj(QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC_FAKTURY = WARTOSC WHERE ID = ?"), {pz});
        z.wykonaj(QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC_FAKTURY = 45.5 WHERE ID = ?"), {pzRozna});
        z.wykonaj(QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC_FAKTURY = 0 WHERE ID = ?"), {pzZero});
        // The four receipts now cover the cases of the invoice comparison: equal, 45,50 against
        // 40,00, an invoice of 0, and no invoice value at all. NULL and 0 are different cases and
        // must not be made the same.
        z.wykonaj(QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC_FAKTURY = NULL WHERE ID = ?"), {pzBez});
    }
    // These initial zeros are set before the constructor's body runs, although they stand below
    // it, so they do not overwrite the ids stored there.
    int bo = 0, pz = 0, rw = 0, pzRozna = 0, pzZero = 0, pzBez = 0;
    // The argument is the statement's kind, such as 2, 22 or 23. The period is set to the whole of
    // March, which every total expected in these tests relies on.
    TfrmZestawienieDok *okno(int rodzaj)
    {
        auto *o = pokaz(new TfrmZestawienieDok(nullptr, false, rodzaj));
        dzien(o, QDate(ksiegi::kRok, 3, 1), k31);
        return o;
    }
};

// The documents of a period by warehouse: receipts before issues or by date, the opening
// balance only when its code is chosen (then in the warehouse's receipts, not the statement's),
// a warehouse without documents left out, the totals exact.
TEST(ZestawieniaDokumentow, DocumentsOfAPeriodByWarehouse)
{
    Dokumenty s;
    auto *o = s.okno(2);
    const QString t = s.wydruk(o, QStringLiteral("m2"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t.contains(QStringLiteral("Hurtownia Łódź"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("100,00"))) << "the opening balance is not listed";
    EXPECT_FALSE(t.contains(QStringLiteral("Setny"))) << "a warehouse without documents";
    // The receipts are 30,00 + 40,00 + 12,00 + 8,00 = 90,00. With the opening balance of 100,00
    // counted in, it would be 190,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("przychodowe:\\s+90,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("rozchodowe:\\s+15,00"))));
    // The issue was written before this last receipt, so its number is lower. It can stand after
    // it only if the receipts are listed as a group first.
    EXPECT_GT(t.indexOf(QRegularExpression(QStringLiteral("RW\\s+%1").arg(s.rw))), t.indexOf(QRegularExpression(QStringLiteral("PZ\\s+%1").arg(s.pzBez))))
        << "by number: every receipt before the issues";
    o->rgUklad->ustaw(1);
    const QString daty = s.wydruk(o, QStringLiteral("m2daty"));
    // By date the issue of 10 March comes before the receipt of the 12th, the reverse of the order
    // above, where every receipt preceded it.
    EXPECT_LT(daty.indexOf(QRegularExpression(QStringLiteral("RW\\s+%1").arg(s.rw))),
              daty.indexOf(QRegularExpression(QStringLiteral("PZ\\s+%1").arg(s.pzRozna))))
        << "by date";
    o->rgCzySumar->ustaw(1);
    const QString suma = s.wydruk(o, QStringLiteral("m2suma"));
    EXPECT_FALSE(suma.contains(QStringLiteral("Pozycja S-61"))) << "no positions";
    // Without positions the document's line stays, with its counterparty and its value of 30,00,
    // the sum of the two positions that are no longer printed.
    EXPECT_TRUE(suma.contains(QRegularExpression(QStringLiteral("Łódź\\s+30,00")))) << suma.toStdString();

    // The opening balance's own code: the warehouse's receipts take it, the statement's do not.
    o->rgCzyWybranyDok->ustaw(1);
    o->cmbRodzaj->setCurrentIndex(o->cmbRodzaj->findText(QStringLiteral("BO")));
    const QString bo = s.wydruk(o, QStringLiteral("m2bo"));
    EXPECT_TRUE(bo.contains(QRegularExpression(QStringLiteral("magazyn :\\s*A1.*przychodowe:\\s+100,00")))) << bo.toStdString();
    EXPECT_TRUE(bo.contains(QRegularExpression(QStringLiteral("magazyny\\s*:.*przychodowe:\\s+0,00")))) << bo.toStdString();
    // The choice of one code is still switched on, so an empty list now means that no code was
    // given, and the statement must be refused.
    o->cmbRodzaj->setCurrentIndex(-1);
    zestawienia::Wydruk w;
    EXPECT_FALSE(o->bPrzygotuj(w));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Nie wybrano rodzaju dokumentu"));
}

// With the cost accounts: a document's positions of one item, unit, series, price and cost
// account make one line.
TEST(ZestawieniaDokumentow, WithCostAccountsPositionsAreMerged)
{
    Dokumenty s;
    auto *o = s.okno(22);
    const QString t = s.wydruk(o, QStringLiteral("m22"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("S-61\\s+3\\s+szt\\.\\s+10,00\\s+30,00\\s+Pozycja S-61")))) << t.toStdString();
    // A line of a single piece would mean that the two positions were printed apart.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("S-61\\s+1\\s+szt\\."))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("401-12\\s+01\\s+S-62\\s+1,5")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\( M2\\.2 \\) +- Drukowano dnia"))));
}

// Receipts whose value differs from their invoice's: an invoice of 0 is listed, an empty one
// and an equal one are not; the difference is the invoice's less the receipt's.
TEST(ZestawieniaDokumentow, ReceiptsAgainstTheirInvoices)
{
    Dokumenty s;
    auto *o = s.okno(23);
    const QString t = s.wydruk(o, QStringLiteral("m23"));
    if (!testenv::requirePdftotext())
        return;
    // The row shows the receipt's value, the invoice's value and the difference: 45,50 - 40,00 =
    // 5,50.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PZ\\s+%1.*40,00\\s+45,50\\s+5,50").arg(s.pzRozna)))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PZ\\s+%1.*12,00\\s+0,00\\s+-12,00").arg(s.pzZero))));
    // The blank demanded after the number keeps one document's number from matching the beginning
    // of a longer one, which would make this check fail without cause.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("PZ\\s+%1\\s").arg(s.pzBez)))) << "no invoice value";
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("PZ\\s+%1\\s").arg(s.pz)))) << "equal to its invoice";
    // The total covers the two listed receipts alone: 40,00 + 12,00 = 52,00, the invoices 45,50 +
    // 0,00, and the differences 5,50 - 12,00 = -6,50.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("magazyny\\s*:\\s+52,00\\s+45,50\\s+-6,50")))) << t.toStdString();
}

} // namespace

namespace {

// The chooser over the documents window, the stock statement's criteria and its preview, and a
// few statements as PDF files beside the pictures, as a storekeeper would see them.
KELM_PICTURE(ObrazyZestawien, ChooserCriteriaAndPreview)
{
    const QString folder = testenv::pictureFolder();
    Okna s;
    s.glowne->resize(1100, 760);
    // The statement will be as at 20 March, and warehouses closed through February are not named
    // in the warning for a day in March. No warning then stands in the way of the pictures.
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID > 0"), {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0))});
    s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = 61"), {QStringLiteral("Farba akrylowa biała")});
    s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = 62"), {QStringLiteral("Gwoździe stalowe 60 mm")});
    s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = 63"), {QStringLiteral("Łączniki ciesielskie")});
    s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = 64"), {QStringLiteral("Śruby ocynkowane M8")});
    s.rok();
    magazyn::otworzDokumenty(Stany::kA1);
    ASSERT_TRUE(frmDokXQ);
    frmDokXQ->findChild<QAction *>(QStringLiteral("actDrukuj"))->trigger();
    ASSERT_TRUE(frmWyborZestawienXQ);
    frmWyborZestawienXQ->bWybierz(5);
    // One round of events can leave further layout and painting in the queue, so several are run
    // before the window is grabbed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(s.glowne->grab().save(folder + QStringLiteral("/wybor-zestawien.png")));
    frmWyborZestawienXQ->btnPrintClick();
    ASSERT_TRUE(frmZestawienieStanuMagazynu);
    auto *o = frmZestawienieStanuMagazynu;
    o->DateTimePickerDo->setDate(QDate(ksiegi::kRok, 3, 20));
    o->rgCzyWybraneIndeksy->ustaw(1);
    o->vZaznacz(61);
    o->vZaznacz(63);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(s.glowne->grab().save(folder + QStringLiteral("/zestawienie-stanow.png")));
    // The two marks were for the picture of the picker. The preview and the PDF after it show all
    // items again.
    o->rgCzyWybraneIndeksy->ustaw(0);
    s.boxes.setFallback(testenv::Button::Ok);
    QTimer czekaj;
    // Control does not come back from the print command until the preview is closed, so the
    // picture has to be taken from a timer. The slot leaves early until the preview exists, is
    // visible and has finished its layout.
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
            return;
        // The timer is stopped before events are run, as otherwise the same slot could be entered
        // again from within that loop. Closing the preview at the end lets the print command below
        // return.
        czekaj.stop();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(frmPreview->grab().save(folder + QStringLiteral("/podglad-m5.png")));
        frmPreview->close();
    });
    czekaj.start(20);
    o->findChild<QAction *>(QStringLiteral("actDrukuj"))->trigger();
    zestawienia::Wydruk w;
    if (o->bPrzygotuj(w))
        zestawienia::bEksportuj(w, folder + QStringLiteral("/m5.pdf"), nullptr);
    // All windows are closed before the turnover statements are opened, so those start without the
    // stock window and the chooser around them.
    s.glowne->closeAllChildren();
    QCoreApplication::processEvents();
    struct Plik {
        int wariant;
        const char *nazwa;
    } pliki[] = {{44, "m44"}, {4, "m4"}};
    for (const Plik &p : pliki) {
        auto *t = s.pokaz(new TfrmZestawienieObrotow(nullptr, false, p.wariant));
        s.dzien(t, QDate(ksiegi::kRok, 3, 15), QDate(ksiegi::kRok, 4, 20));
        zestawienia::Wydruk wo;
        if (t->bPrzygotuj(wo))
            zestawienia::bEksportuj(wo, folder + QLatin1Char('/') + QLatin1String(p.nazwa) + QStringLiteral(".pdf"), nullptr);
        t->close();
        QCoreApplication::processEvents();
    }
}

// Each statement window of the chooser as it opens, one picture each.
KELM_PICTURE(ObrazyZestawien, EveryStatementWindow)
{
    const QString folder = testenv::pictureFolder();
    Okna s;
    s.glowne->resize(1100, 760);
    CMaterialowka::vWyborZestawienMDI();
    ASSERT_TRUE(frmWyborZestawienXQ);
    // M1 is left out of the numbers, because without a documents window behind the chooser it is
    // refused.
    for (int numer : {2, 22, 23, 3, 4, 44, 5, 55, 6, 7, 8, 9}) {
        frmWyborZestawienXQ->bWybierz(numer);
        // Closing the window at the end of each round matters for neighbours of one class. With 2
        // still open, this click for 22 would merely close it, and the picture would show no
        // statement.
        frmWyborZestawienXQ->btnPrintClick();
        testenv::letPaint();
        EXPECT_TRUE(s.glowne->grab().save(folder + QStringLiteral("/okno-m%1.png").arg(numer)));
        frmWyborZestawienXQ->btnPrintClick(); // the same window again: closed
        testenv::letPaint();
    }
}

} // namespace

namespace {

// The dictionary printouts from their windows: an empty posting table still prints its heads and
// its end, a rule and a cost account for all warehouses print "--" and "Wszystkie", the
// warehouses numbered from 1 in every printout.
TEST(WydrukiSlownikow, PrintedFromTheirWindows)
{
    Okna s;
    const int k401 = s.idKonta(QStringLiteral("401-12"));
    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    TfrmSlownikXQ *magazyny = frmMagazyny;
    QAction *drukuj = magazyny->findChild<QAction *>(QStringLiteral("actDrukuj"));
    ASSERT_TRUE(drukuj);
    drukuj->trigger();
    ASSERT_TRUE(frmZestawienieSlownikow);
    // The dictionary's window is disabled while its printout window is open and must be enabled
    // again once that closes, as with the statements.
    EXPECT_FALSE(magazyny->isEnabled());
    // The warehouses' window is captioned apart from the title it shows.
    EXPECT_EQ(frmZestawienieSlownikow->windowTitle(), QStringLiteral("Wydruk Słownika magzynów"));
    EXPECT_EQ(frmZestawienieSlownikow->findChild<QLabel *>(QStringLiteral("lblTytul"))->text(), QStringLiteral("Wydruk Słownika magazynów"));
    // The same window prepares the printout twice. A row counter carried over from the first would
    // number the second from 3, which the loop below would catch in t2.
    const QString t1 = s.wydrukSlownika(QStringLiteral("magazyny1")), t2 = s.wydrukSlownika(QStringLiteral("magazyny2"));
    if (!testenv::requirePdftotext())
        return;
    for (const QString &t : {t1, t2}) {
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("1\\.\\s+100\\s+Setny")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("2\\.\\s+A1\\s+Główny"))));
        EXPECT_TRUE(t.contains(QStringLiteral("Drukowano dnia: ")));
        EXPECT_TRUE(t.contains(QStringLiteral("Koniec wydruku")));
    }
    frmZestawienieSlownikow->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(magazyny->isEnabled());

    TfrmZestawienieSlownikow::vOtworz(nullptr, 2);
    ASSERT_TRUE(frmZestawienieSlownikow);
    EXPECT_EQ(frmZestawienieSlownikow->windowTitle(), QStringLiteral("Wydruk Tablicy Dekretacji"));
    const QString pusta = s.wydrukSlownika(QStringLiteral("dekrety0"));
    EXPECT_TRUE(pusta.contains(QStringLiteral("Tablica dekretacji")));
    EXPECT_TRUE(pusta.contains(QStringLiteral("Konto badane")));
    EXPECT_TRUE(pusta.contains(QStringLiteral("Koniec wydruku")));
    // The row is for all warehouses, id -1, which this printout shows as "--". Code 1 comes out as
    // PZ, material account 1 as 01 and the sign 1 as "+", so the expected line checks that the ids
    // are replaced by what they refer to.
    s.sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                         "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), 1, -1, 1, '310-XX', 1, '310-XX', '300')"));
    // The window stayed open while the row was added. The new line appears because each
    // preparation reads the table again.
    const QString jedna = s.wydrukSlownika(QStringLiteral("dekrety1"));
    EXPECT_TRUE(jedna.contains(QRegularExpression(QStringLiteral("--\\s+PZ\\s+01\\s+310-XX\\s+\\+\\s+310-XX\\s+300")))) << jedna.toStdString();
    frmZestawienieSlownikow->close();
    QCoreApplication::processEvents();

    s.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_KONTA_JV_ID, 1), -1, 15, ?)"),
          {k401});
    // The same account is entered a second time for A1 alone, so that "Wszystkie" and a single
    // warehouse's number are seen in one printout.
    s.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_KONTA_JV_ID, 1), ?, 15, ?)"),
          {Stany::kA1, k401});
    TfrmZestawienieSlownikow::vOtworz(nullptr, 1);
    const QString konta = s.wydrukSlownika(QStringLiteral("konta"));
    EXPECT_TRUE(konta.contains(QRegularExpression(QStringLiteral("Wszystkie\\s+401-12\\s+Konto 401-12")))) << konta.toStdString();
    EXPECT_TRUE(konta.contains(QRegularExpression(QStringLiteral("A1\\s+401-12"))));
    EXPECT_TRUE(konta.contains(QStringLiteral("Tablica kont kosztów")));
}

} // namespace

namespace {

// Each statement window as a person at the keyboard meets it: every control reached by Tab, no
// shortcut ambiguous, every text whole at the opening size, every right-click item lettered.
TEST(WyborZestawien, EveryStatementWindowIsWholeAndReachable)
{
    Okna s;
    // The messages are collected from here on, so this has to be made before the first window
    // opens. The last check searches them for the warning Qt gives when a shortcut is met by two
    // receivers.
    testenv::QtMessages komunikaty;
    CMaterialowka::vWyborZestawienMDI();
    ASSERT_TRUE(frmWyborZestawienXQ);
    // The findings are gathered and compared with an empty list at the very end, so one run names
    // every fault in every window and not just the first.
    QStringList znalezione;
    // Each helper returns a list of findings, and all are joined with the window's name in front.
    // Shortcuts are judged together with the main window, as its keys are in force at the same
    // time as the child's.
    const auto sprawdz = [&](const QString &nazwa, QWidget *okno) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        for (const QString &f : testenv::cutTexts(okno) + testenv::cutTreeItems(okno) + testenv::unreachableByTab(okno) + testenv::ambiguousShortcuts(okno, s.glowne.get())
                                    + testenv::popupLetterFaults(okno) + testenv::keysFromFields(okno))
            znalezione << nazwa + QStringLiteral(": ") + f;
    };
    sprawdz(QStringLiteral("wybór"), frmWyborZestawienXQ);
    for (int numer : {2, 22, 23, 3, 4, 44, 5, 55, 6, 7, 8, 9}) {
        frmWyborZestawienXQ->bWybierz(numer);
        frmWyborZestawienXQ->btnPrintClick();
        QCoreApplication::processEvents();
        // The window is recognised by whichever global pointer is set. This works because each
        // round closes its window and runs the events before the next one opens; the item list,
        // last in the chain, is taken when no other is set, and the assertion catches the case of
        // none.
        QWidget *okno = frmZestawienieDok ? static_cast<QWidget *>(frmZestawienieDok)
                        : frmZestawienieObrotow    ? static_cast<QWidget *>(frmZestawienieObrotow)
                        : frmZestawienieStanuMagazynu ? static_cast<QWidget *>(frmZestawienieStanuMagazynu)
                        : frmZestawienieKosztow    ? static_cast<QWidget *>(frmZestawienieKosztow)
                                                   : static_cast<QWidget *>(frmZestawienieIndeksy);
        ASSERT_TRUE(okno) << numer;
        sprawdz(QStringLiteral("M%1").arg(numer), okno);
        okno->close();
        QCoreApplication::processEvents();
    }
    TfrmZestawienieSlownikow::vOtworz(nullptr, 3);
    ASSERT_TRUE(frmZestawienieSlownikow);
    sprawdz(QStringLiteral("słownik"), frmZestawienieSlownikow);
    // The launcher is given no owner here, so it must manage without a window to enable again.
    CMaterialowka::vZestawienieStanuMagazynuBZK(nullptr, Stany::kA1, 0);
    ASSERT_TRUE(frmZestawienieStanuMagazynuBZK);
    sprawdz(QStringLiteral("jeden magazyn"), frmZestawienieStanuMagazynuBZK);
    EXPECT_TRUE(znalezione.isEmpty()) << qPrintable(znalezione.join(QStringLiteral("\n")));
    EXPECT_TRUE(komunikaty.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty());
}

} // namespace


namespace {

// The item picker sorts by a title click in the Polish order (a second click reverses it, the
// mark column orders nothing) and the search moves to the first item of the sorted column that
// begins with the typed text, keeping every item listed.
TEST(ZestawieniaStanow, ThePickerSortsInPolishOrderAndSearches)
{
    Okna s;
    // The names are picked for the letter Ł, which belongs between L and M in Polish. By character
    // codes it would come after Z and put "Łączniki" last.
    for (const auto &[id, nazwa] : {std::pair{61, "Lina"}, {62, "Łączniki"}, {63, "Młotek"}, {64, "Zawiasy"}})
        s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = ?"), {QString::fromUtf8(nazwa), id});
    auto *o = s.pokaz(new TfrmZestawienieKosztow(nullptr, false, 1));
    o->rgCzyWybraneIndeksy->ustaw(1);
    EXPECT_TRUE(o->pnlSzukaj->isVisible());
    // The column is read from the rows as they stand on the screen, so comparing the list compares
    // the order.
    const auto kolumna = [o](int k) {
        QStringList w;
        for (int r = 0; r < o->grdIndeksy->rowCount(); ++r)
            w << o->grdIndeksy->item(r, k)->text();
        return w;
    };
    EXPECT_EQ(kolumna(1), (QStringList{QStringLiteral("Lina"), QStringLiteral("Łączniki"), QStringLiteral("Młotek"), QStringLiteral("Zawiasy")}));
    // The list already stands in the order of column 1, so this counts as the second click on that
    // title and reverses it.
    o->vSortujIndeksy(1);
    EXPECT_EQ(kolumna(1).first(), QStringLiteral("Zawiasy")) << "a second click reverses";
    o->vSortujIndeksy(0);
    EXPECT_EQ(kolumna(1).first(), QStringLiteral("Zawiasy")) << "the mark column orders nothing";
    o->vSortujIndeksy(1);
    EXPECT_EQ(kolumna(1).at(1), QStringLiteral("Łączniki")) << "Ł between L and M";
    // Typed letters beyond ASCII, as the field receives them.
    o->edtTekst->setText(QStringLiteral("łą"));
    // Setting the text from the program does not emit textEdited, which Qt keeps for changes made
    // by the user. The signal is therefore sent by hand, and the search runs as if the letters had
    // been typed.
    emit o->edtTekst->textEdited(o->edtTekst->text());
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("ŁĄ"));
    EXPECT_EQ(o->grdIndeksy->item(o->grdIndeksy->currentRow(), 1)->text(), QStringLiteral("Łączniki"));
    // The search moves the current row and filters nothing, so all four items are still there.
    EXPECT_EQ(o->grdIndeksy->rowCount(), 4) << "nothing narrowed";
    o->vSortujIndeksy(2);
    EXPECT_TRUE(o->edtTekst->text().isEmpty()) << "a new order empties the search";
    EXPECT_EQ(kolumna(2), (QStringList{QStringLiteral("S-61"), QStringLiteral("S-62"), QStringLiteral("T-63"), QStringLiteral("T-64")}));
    // Both T-63 and T-64 begin with the typed text. The first in the current order is taken, and
    // the small letter finds the capital one.
    QTest::keyClicks(o->edtTekst, QStringLiteral("t-6"));
    EXPECT_EQ(o->grdIndeksy->item(o->grdIndeksy->currentRow(), 2)->text(), QStringLiteral("T-63"));
    // A mark follows its item through a new order.
    o->vZaznacz(o->grdIndeksy->item(o->grdIndeksy->currentRow(), 0)->data(Qt::UserRole).toInt());
    o->vSortujIndeksy(1);
    // Each row must agree on both questions, whether it is marked and whether it is "Młotek". This
    // finds a mark left behind at the old row as well as one that was lost.
    for (int r = 0; r < o->grdIndeksy->rowCount(); ++r)
        EXPECT_EQ(o->grdIndeksy->item(r, 0)->text() == QStringLiteral("X"), o->grdIndeksy->item(r, 1)->text() == QStringLiteral("Młotek"));
    o->btnCzysc->click();
    EXPECT_TRUE(o->edtTekst->text().isEmpty());
}

} // namespace

namespace {

// The print buttons' hints and the item list's heading where the windows give them; the item
// picker orders by the column Left or Right moves to, ascending, while Up and Down keep the
// order a title click set.
TEST(ZestawieniaStanow, ThePrintHintsAndThePickersArrowKeys)
{
    Okna s;
    auto *stany = s.pokaz(new TfrmZestawienieStanuMagazynu(nullptr, false, 1));
    ASSERT_TRUE(stany->findChild<QPushButton *>(QStringLiteral("btnDrukuj")));
    EXPECT_EQ(stany->findChild<QPushButton *>(QStringLiteral("btnDrukuj"))->toolTip(), QStringLiteral("Wydruk asortymentami"));
    auto *indeksy = s.pokaz(new TfrmZestawienieIndeksy(nullptr, false));
    ASSERT_TRUE(indeksy->findChild<QPushButton *>(QStringLiteral("btnDrukuj")));
    EXPECT_EQ(indeksy->findChild<QPushButton *>(QStringLiteral("btnDrukuj"))->toolTip(), QStringLiteral("Wydruk rodzajami dokumentów"));
    EXPECT_EQ(indeksy->rgCzyWybranyKM->title(), QStringLiteral("Konta materiałowe"));
    indeksy->close();
    stany->close();
    QCoreApplication::processEvents();

    // The names run against the codes, "Zawiasy" on the lowest and "Lina" on the highest. An order
    // by name is then the exact reverse of the order by code, and neither can pass for the other.
    for (const auto &[id, nazwa] : {std::pair{61, "Zawiasy"}, {62, "Młotek"}, {63, "Łączniki"}, {64, "Lina"}})
        s.sql(QStringLiteral("UPDATE KL_INDEKSY SET NAZWA = ? WHERE ID = ?"), {QString::fromUtf8(nazwa), id});
    auto *o = s.pokaz(new TfrmZestawienieObrotow(nullptr, false, 4));
    o->rgCzyWybraneIndeksy->ustaw(1);
    o->activateWindow();
    o->grdIndeksy->setFocus();
    // The walk starts in the name column, by which the list is already sorted. The steps below
    // then go to columns 2, 2, 1, 0 and 1.
    o->grdIndeksy->setCurrentCell(0, 1);
    const auto kolumna = [o](int k) {
        QStringList w;
        for (int r = 0; r < o->grdIndeksy->rowCount(); ++r)
            w << o->grdIndeksy->item(r, k)->text();
        return w;
    };
    const QStringList nazwy{QStringLiteral("Lina"), QStringLiteral("Łączniki"), QStringLiteral("Młotek"), QStringLiteral("Zawiasy")};
    const QStringList symbole{QStringLiteral("S-61"), QStringLiteral("S-62"), QStringLiteral("T-63"), QStringLiteral("T-64")};
    ASSERT_EQ(kolumna(1), nazwy);
    struct Krok {
        Qt::Key klawisz;
        int kolumna;
        QStringList porzadek;
        const char *opis;
    };
    // The fourth step reaches the mark column, which must not sort. The fifth comes back to the
    // column the list is sorted by, where a repeated sort would have reversed it like a second
    // title click.
    const Krok kroki[] = {
        {Qt::Key_Right, 2, symbole, "Right orders by the code"},
        {Qt::Key_Down, 2, symbole, "Down keeps the order"},
        {Qt::Key_Left, 1, nazwy, "Left orders by the name again"},
        {Qt::Key_Left, 0, nazwy, "the mark column orders nothing"},
        {Qt::Key_Right, 1, nazwy, "back on the sorted column nothing changes"},
    };
    for (const Krok &k : kroki) {
        QTest::keyClick(o->grdIndeksy, k.klawisz);
        EXPECT_EQ(o->grdIndeksy->currentColumn(), k.kolumna) << k.opis;
        // The comparison yields 0 or 1, so column 2 is read where the codes are expected and
        // column 1 where the names are. The order is checked in the column it was made by.
        EXPECT_EQ(kolumna(1 + (k.porzadek == symbole)), k.porzadek) << k.opis;
    }
    // The search follows the column the keys chose.
    QTest::keyClick(o->grdIndeksy, Qt::Key_Right);
    // The letter is sent to the list and not to the search field, and still has to search, in the
    // code column that Right has just chosen.
    QTest::keyClicks(o->grdIndeksy, QStringLiteral("t"));
    EXPECT_EQ(o->grdIndeksy->item(o->grdIndeksy->currentRow(), 2)->text(), QStringLiteral("T-63"));
    // A descending order set by a title click outlives moving down the list.
    o->vSortujIndeksy(2);
    ASSERT_EQ(kolumna(2).first(), QStringLiteral("T-64"));
    // Down and back up passes two rows without leaving the column. The order would return to
    // ascending if every move sorted anew, and T-64 would no longer be first.
    QTest::keyClick(o->grdIndeksy, Qt::Key_Down);
    QTest::keyClick(o->grdIndeksy, Qt::Key_Up);
    EXPECT_EQ(kolumna(2).first(), QStringLiteral("T-64"));
    o->close();
    QCoreApplication::processEvents();

    // The costs statement: choosing the items puts the keyboard in their list, and Esc there
    // closes the window.
    auto *koszty = s.pokaz(new TfrmZestawienieKosztow(nullptr, false, 1));
    koszty->activateWindow();
    QRadioButton *wybrane = nullptr;
    // The button is found by its caption inside its group, and then clicked with the mouse.
    // Setting the group from the program would not show what a user's click does to the keyboard
    // focus.
    for (QRadioButton *r : koszty->rgCzyWybraneIndeksy->findChildren<QRadioButton *>())
        if (r->text() == QStringLiteral("Wybrane asortymenty"))
            wybrane = r;
    ASSERT_TRUE(wybrane);
    QTest::mouseClick(wybrane, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(koszty->grdIndeksy->hasFocus());
    QTest::keyClick(koszty->grdIndeksy, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The window may be waiting for its deferred deletion after closing, so that is carried out
    // before its pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawienieKosztow);
}

// The documents statements choose their counterparty in the counterparty list: its short name
// and full name shown, the printout narrowed to it and naming it; the list closed without a
// choice keeps the one chosen; all counterparties forget it; none chosen is refused.
TEST(ZestawieniaDokumentow, TheCounterpartyIsChosenInTheCounterpartyList)
{
    Okna s;
    // The list of counterparties belongs to another module, which has to exist while the list is
    // used. Declared after s, it is destroyed before the fixture.
    CKontrahent kontrahenci;
    const int lodz = s.kontrahent(QStringLiteral("00200"), QStringLiteral("Budowa Łódź"));
    const int gdansk = s.kontrahent(QStringLiteral("00201"), QStringLiteral("Budowa Gdańsk"));
    s.sql(QStringLiteral("UPDATE KL_KONTAKT SET SKROT = 'BUDLDZ', PELNA = 'Przedsiębiorstwo Budowlane Łódź' WHERE ID = ?"), {lodz});
    {
        Stany::Zapis z(s);
        z.dokument(Stany::kA1, k3, 1, 1, lodz);
        z.pozycja(61, s.jm1, 10000, 1234, 1234, {}, k3);
        z.dokument(Stany::kA1, k20, 1, 1, gdansk);
        z.pozycja(61, s.jm1, 10000, 4321, 4321, {}, k3);
    }
    auto *o = s.pokaz(new TfrmZestawienieDok(nullptr, false, 2));
    s.dzien(o, QDate(ksiegi::kRok, 3, 1), k31);
    o->rgCzySumar->ustaw(0);
    o->rgCzyWybranyKontrahent->ustaw(1);
    EXPECT_TRUE(o->pnlKontrahent->isVisible());
    EXPECT_TRUE(o->edtSkrot->isReadOnly());
    // The helper turns the refusal into its own text, so an unfilled counterparty is checked
    // without any PDF being made.
    EXPECT_EQ(s.wydruk(o, QStringLiteral("bez")), QStringLiteral("<odmowa>"));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Nie wybrano kontrahenta"));

    // An id above 0 is chosen in the list, and 0 closes the list without choosing. Either way the
    // statement has to be disabled while the list is open and enabled when it is gone.
    const auto wybierz = [&](int id) {
        o->spbDajKontrahenta->click();
        QCoreApplication::processEvents();
        auto *lista = qobject_cast<TfrmKontrahent *>(s.glowne->activeMdiChild());
        EXPECT_NE(lista, nullptr) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        if (!lista)
            return;
        EXPECT_FALSE(o->isEnabled()) << "the list works over the statement";
        if (id > 0) {
            // The list's data is moved to the wanted row first, because the choosing action takes
            // the current one.
            EXPECT_TRUE(lista->queData->locate(QStringLiteral("ID"), id));
            lista->actWybierz->trigger();
        } else {
            lista->close();
        }
        QCoreApplication::processEvents();
        // The closed list is deleted now, so that the next call finds the one it opens itself and
        // the statement's state is read after everything has ended.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(o->isEnabled());
    };
    wybierz(lodz);
    EXPECT_EQ(o->edtSkrot->text(), QStringLiteral("BUDLDZ"));
    EXPECT_EQ(o->lbNazwaKontrahenta->text(), QStringLiteral("Przedsiębiorstwo Budowlane Łódź"));
    wybierz(0);
    EXPECT_EQ(o->edtSkrot->text(), QStringLiteral("BUDLDZ")) << "closed without a choice";
    const QString t = s.wydruk(o, QStringLiteral("lodz"));
    // The checks are put inside the condition instead of leaving the test, as the ones after them
    // need no PDF and should run in any case.
    if (testenv::requirePdftotext()) {
        EXPECT_TRUE(t.contains(QStringLiteral("Kontrahent : Przedsiębiorstwo Budowlane Łódź"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("12,34"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("43,21"))) << "another counterparty's receipt";
    }
    o->rgCzyWybranyKontrahent->ustaw(0);
    EXPECT_TRUE(o->edtSkrot->text().isEmpty());
    EXPECT_TRUE(o->lbNazwaKontrahenta->text().isEmpty());
    // Switching back to one counterparty must find none. The refusal below shows that the chosen
    // id was dropped too, and not just the two texts on the screen.
    o->rgCzyWybranyKontrahent->ustaw(1);
    EXPECT_EQ(s.wydruk(o, QStringLiteral("znowu")), QStringLiteral("<odmowa>")) << "all counterparties forgot it";
}

// The chooser's tree holds the statements under their titles as they stand, and its help button
// ("F1 - pomoc") opens the stockroom's page, as F1 there does.
TEST(WyborZestawien, TheTreesTitlesAndTheHelpButton)
{
    Okna s;
    CMaterialowka::vWyborZestawienMDI();
    ASSERT_TRUE(frmWyborZestawienXQ);
    QTreeWidgetItem *korzen = frmWyborZestawienXQ->treeRep->topLevelItem(0);
    ASSERT_TRUE(korzen);
    EXPECT_EQ(korzen->text(0), QStringLiteral("Z e s t a w i e n i a   X Q"));
    // The titles are compared letter by letter, with their double blanks and the blanks at their
    // ends. As whole lists are compared, their order and their number are checked as well.
    const QStringList tytuly{
        QStringLiteral("( M1 ) ... Wydruk dokumentu "),
        QStringLiteral("( M2 ) ... Zestawienie dokumentów w wybranym okresie"),
        QStringLiteral("( M2.2 ) ... Zestawienie dokumentów (z Kontem Kosztow) w wybranym okresie"),
        QStringLiteral("( M2.3 ) ... Zestawienie dok. PZ (z wartością różną od wartosci faktury"),
        QStringLiteral("( M3 ) ... Analiza pobrań / zakupu w/g kontrahentów w wybranym okresie"),
        QStringLiteral("( M4 ) ... Zestawienie stanów i obrotów w wybranym okresie (wersja 1)"),
        QStringLiteral("( M44 ) ... Zestawienie stanów i obrotów w wybranym okresie (wersja 2)"),
        QStringLiteral("( M5 ) ... S t a n y - na wybrany dzień  w/g asortymentów"),
        QStringLiteral("( M55 ) ... S t a n y - na wybrany dzień zbiorczo w zakładzie"),
        QStringLiteral("( M6 ) ... S t a n y - na wybrany dzień  w/g rodzajów dokumentów"),
        QStringLiteral("( M7 ) ... K o s z t y  - Dokumenty w/g kont kosztów "),
        QStringLiteral("( M8 ) ... K o s z t y  - Rozdzielnik kosztów materiałowych "),
        QStringLiteral("( M9 ) ... Słownik - kartoteka asortymentów "),
    };
    QStringList w;
    for (int i = 0; i < korzen->childCount(); ++i)
        w << korzen->child(i)->text(0);
    EXPECT_EQ(w, tytuly);
    auto *btn = frmWyborZestawienXQ->findChild<QToolButton *>(QStringLiteral("btnHelp"));
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->toolTip(), QStringLiteral("F1 - pomoc"));
    btn->click();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_TRUE(pomoc);
    EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/Magazyn.html"));
    // The fixture closes the children of the main window and knows nothing of this one, so the
    // test deletes the help window itself.
    delete pomoc;
}

} // namespace
