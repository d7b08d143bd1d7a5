// The printout selection: the lines offered to a caller, the refusals, the parameter list as
// the actions rewrite it, and the road from a chosen line through the decoration and the
// preview to a PDF file.
#include "wydruki.h"

#include "okna.h"

#include "testing/responder.h"
#include "testing/tools.h"

#include "corelib/printing/tfrmdynamicpole.h"
#include "corelib/printing/tfrmpreview.h"
#include "printouts/tfrmselect.h"

#include <report/report.h>
#include <sys/formats.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testenv;
using namespace wydruki;

namespace {

// Most tests go through dmRep->ShowSelectWindow, which shows the selection window and then the
// preview. Whatever works those windows must therefore be in place before the call: a dialog
// handler for the selection, a timer for the preview.
class TfrmSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.zalogujAdmina());
        modul = std::make_unique<CRep>(nullptr);
    }
    // Registered forms outlive a test, and their factories here capture the fixture. Left in
    // place, they would be called with a fixture that no longer exists.
    void TearDown() override
    {
        for (const QString &k : zarejestrowane)
            vUsunFormularz(k);
    }
    // Registers the sample form under a layout's class name; `ostatnie` keeps what it got.
    void zarejestruj(const QString &klasa)
    {
        zarejestrowane << klasa;
        vRejestrujFormularz(klasa, [this](const ArgumentyWydruku &a) {
            ostatnie = a;
            // The lines are copied, since the argument holds just a pointer to a list that belongs
            // to someone else; a null pointer is recorded as an empty list.
            ostatnieParametry = a.params ? *a.params : QStringList();
            return new TfrmProba(a.owner, a.query);
        });
    }
    // Picks the list line and prints it in the selection window when it opens.
    DialogHandler wybierz(int wiersz)
    {
        return whenDialogShown(QStringLiteral("frmSelect"), [wiersz](QDialog *d) {
            auto *okno = static_cast<TfrmSelect *>(d);
            okno->lstWydruk->setCurrentRow(wiersz);
            okno->actPrint->trigger();
        });
    }
    // Once the preview has laid its report out: `krok` with it, then it is closed.
    void przyPodgladzie(std::function<void(TfrmPreview *)> krok)
    {
        // Only this preview's step: an earlier one's captures are gone.
        QObject::disconnect(&czekaj, nullptr, nullptr, nullptr);
        QObject::connect(&czekaj, &QTimer::timeout, [this, krok] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            // Stopped before the step runs, so that the step cannot be started again if it lets
            // events through.
            czekaj.stop();
            krok(frmPreview);
            frmPreview->close();
        });
        czekaj.start(10);
    }
    sesja::Sesja s;
    Responder responder;
    std::unique_ptr<CRep> modul;
    QStringList zarejestrowane;
    ArgumentyWydruku ostatnie;
    QStringList ostatnieParametry;
    QTimer czekaj;
};

TEST_F(TfrmSelectTest, ListsTheDefaultPrintoutThenTheCallersEntriesWithNothingSelected)
{
    struct Przypadek { const char *nazwa; std::function<QWidget *()> okno; QStringList parametry; QStringList numery; };
    TfrmSaldaSynt salda;
    TfrmPrzeniesienie przeniesienie;
    TfrmOdsetkiWykaz odsetki;
    // The first parameter line selects the variant of TfrmOdsetkiWykaz: 1 offers 119 and 123, 0
    // offers 118, 119 and 122. The default printout has number -1 and leads every list, even for a
    // caller without entries.
    const Przypadek przypadki[] = {
        {"salda", [&] { return &salda; }, {}, {"-1", "6"}},
        {"bez wpisów", [&] { return &przeniesienie; }, {}, {"-1"}},
        {"wariant 1", [&] { return &odsetki; }, {"1", "PARAMS_END"}, {"-1", "119", "123"}},
        {"wariant 0", [&] { return &odsetki; }, {"0", "PARAMS_END"}, {"-1", "118", "119", "122"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The window takes a pointer to a list it may change, so it gets a copy of the constant
        // table's row.
        QStringList parametry = p.parametry;
        TfrmSelect okno(p.okno(), p.okno(), nullptr, &parametry);
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Wybierz wydruk "));
        EXPECT_EQ(okno.numery(), p.numery);
        ASSERT_EQ(okno.lstWydruk->count(), p.numery.size());
        EXPECT_EQ(okno.lstWydruk->item(0)->text(), QStringLiteral("WYDRUK DOMYŚLNY-[GRID]"));
        EXPECT_TRUE(okno.lstWydruk->selectedItems().isEmpty());
    }
    // The parameter list may be null; the lines offered are then the same as for an empty one.
    TfrmSelect okno(&salda, &salda, nullptr, nullptr);
    EXPECT_EQ(okno.lstWydruk->item(1)->text(), QStringLiteral(" - Salda kont syntetycznych  (W6).\n"));
    EXPECT_NE(okno.findChild<QAction *>(QStringLiteral("actJV006")), nullptr);
    // The action for 104 exists although this caller is not offered that printout, so finding an
    // action does not mean that its line is in the list.
    EXPECT_NE(okno.findChild<QAction *>(QStringLiteral("actRozrachunki104")), nullptr);
}

TEST_F(TfrmSelectTest, NothingChosenOrAPrintoutWithoutItsFormKeepsTheWindowOpenWithAMessage)
{
    TfrmSaldaSynt salda(wiersze(3));
    TfrmSelect okno(&salda, &salda, salda.query, nullptr);
    okno.show();
    QTest::keyClick(okno.lstWydruk, Qt::Key_Return);
    ASSERT_EQ(responder.count(), 1);
    EXPECT_EQ(responder.last().caption, QStringLiteral("Błąd"));
    EXPECT_EQ(responder.last().text, QStringLiteral("Nie wybrano wydruku/ wydruk jest nieobsługiwany"));
    EXPECT_EQ(responder.last().icon, Icon::Error);
    EXPECT_TRUE(okno.isVisible());

    // "Salda kont syntetycznych" with its form taken out of the build.
    const FabrykaWydruku forma006 = fabrykaFormularza(QStringLiteral("Tfrm006"));
    vUsunFormularz(QStringLiteral("Tfrm006"));
    okno.lstWydruk->setCurrentRow(1);
    okno.actPrint->trigger();
    if (forma006)
        vRejestrujFormularz(QStringLiteral("Tfrm006"), forma006);
    // A line that is selected but has no form behind it ends in the same message as no selection
    // at all, and no report is left to take.
    EXPECT_EQ(responder.count(), 2);
    EXPECT_EQ(responder.last().text, QStringLiteral("Nie wybrano wydruku/ wydruk jest nieobsługiwany"));
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.takeReport(), nullptr);

    // Esc cancels.
    QTest::keyClick(okno.lstWydruk, Qt::Key_Escape);
    // The window closes with 2 on cancel, not with QDialog::Rejected, which is 0.
    EXPECT_EQ(okno.result(), 2);
}

// Enter on the line that looked chosen at opening said nothing was chosen until Down and Up
// were pressed: the list made its first line current, unselected, when it took the keyboard.
TEST_F(TfrmSelectTest, TheLineShownChosenIsTheOneEnterPrintsFromTheFirstKey)
{
    TfrmSaldaSynt salda(wiersze(3));
    TfrmSelect okno(&salda, &salda, salda.query, nullptr);
    okno.show();
    QApplication::setActiveWindow(&okno);
    // The window has to be really active, because the behaviour tested here starts when the list
    // receives the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(QApplication::focusWidget(), okno.lstWydruk);
    EXPECT_EQ(okno.lstWydruk->currentRow(), -1) << "no line looks chosen";
    EXPECT_TRUE(okno.lstWydruk->selectedItems().isEmpty());
    QTest::keyClick(okno.lstWydruk, Qt::Key_Return);
    ASSERT_EQ(responder.count(), 1);
    EXPECT_EQ(responder.last().text, QStringLiteral("Nie wybrano wydruku/ wydruk jest nieobsługiwany"));

    QTest::keyClick(okno.lstWydruk, Qt::Key_Down);
    EXPECT_EQ(okno.lstWydruk->currentRow(), 0);
    ASSERT_EQ(okno.lstWydruk->selectedItems().size(), 1);
    EXPECT_EQ(okno.lstWydruk->selectedItems().constFirst(), okno.lstWydruk->item(0));
    // Enter on the default line opens the column window, which blocks until it is closed, so its
    // handler is prepared before the key press.
    auto kolumny = whenDialogShown(QStringLiteral("frmDynamicPole"),
                                   [](QDialog *d) { static_cast<TfrmDynamicPole *>(d)->actOkExecute(); });
    QTest::keyClick(okno.lstWydruk, Qt::Key_Return);
    EXPECT_TRUE(kolumny.fired());
    // The count is still 1 from the first Enter: the second one printed without a message.
    EXPECT_EQ(responder.count(), 1);
    EXPECT_EQ(okno.result(), 6);
    // The caller owns the report it takes, hence the unique_ptr. The result 6 marks a printout
    // that was made, as opposed to the 2 of a cancel.
    std::unique_ptr<report::Report> r(okno.takeReport());
    EXPECT_NE(r, nullptr);
}

TEST_F(TfrmSelectTest, ChosenPrintoutReachesAPdfWithTheCompanyStampSortAndFilterLinesAndFooter)
{
    const QString plik = s.folder.file(QStringLiteral("wydruk.pdf"));
    // The row with ID 2 goes in before the one with ID 1, so that the order on paper can be told
    // from the order of insertion. The third row, for ID_FIRMA 0, must not appear, since the
    // company has rows of its own.
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, "
                           "CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC) "
                           "VALUES (2, ?, 'Arial', 10, 1, 1, 1, 0, 200, 'Gmina Zażółć')"),
            {s.bazaId()});
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, WYROWNANIE, "
                           "WARTOSC_DLUGOSC, WARTOSC) VALUES (1, ?, 'Arial', 8, 0, 200, 'ul. Gęślą 1')"),
            {s.bazaId()});
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (3, 0, 'Pieczątka domyślna')"));
    zarejestruj(QStringLiteral("Tfrm005"));

    TfrmPrezentacjaKonto okno(wiersze(200));
    // PARAMS_END closes the printout's own arguments and SORT_END the sort section; what follows
    // is the description of the filter. The sort label without its A_ appears in capitals in the
    // layout line, and the filter appears in square brackets.
    QStringList parametry{"17", "PARAMS_END", "A_Nazwa", "NAZWA", "SORT_END", "Zażółć gęślą jaźń"};
    auto h = wybierz(1);
    int stron = 0;
    przyPodgladzie([&](TfrmPreview *p) {
        // The page count is taken while the preview is still open and later compared with the PDF,
        // which must have as many pages.
        stron = p->strony().count();
        p->vZapiszWydruk(plik, 1);
    });
    dmRep->ShowSelectWindow(&okno, &okno, okno.query, &parametry);
    EXPECT_TRUE(h.fired());
    // Both windows' globals must be null again, otherwise the next request would be taken for one
    // made while a preview is open.
    EXPECT_EQ(frmPreview, nullptr);
    EXPECT_EQ(frmSelect, nullptr);
    EXPECT_EQ(ostatnie.owner, &okno);
    EXPECT_EQ(ostatnie.query, okno.query);
    EXPECT_EQ(okno.findChildren<TfrmWydruk *>().size(), 1); // the form stays with its owner

    const QString tekst = testenv::pdfText(plik);
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(testenv::pdfPages(plik), stron);
    EXPECT_GE(stron, 3);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Gmina Zażółć"))) << tekst.left(2000).toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("ul. Gęślą 1")));
    EXPECT_LT(tekst.indexOf(QStringLiteral("ul. Gęślą 1")), tekst.indexOf(QStringLiteral("Gmina Zażółć"))); // ID order
    EXPECT_FALSE(tekst.contains(QStringLiteral("Pieczątka domyślna")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("ZESTAWIENIE PRÓBNE 2010")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("UKŁAD WEGDŁUG NAZWA ROSNĄCO")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("[Zażółć gęślą jaźń]")));
    EXPECT_EQ(tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    // Rows 1..200 without every fifth, each with 0,01: the total on the last page.
    EXPECT_TRUE(tekst.contains(QStringLiteral("16 001,60"))) << tekst.right(600).toStdString();
    const QString data = sys::formatDate(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData().date());
    // The footer with the session's date has to be on each page, while the end mark above comes
    // once in the whole document.
    EXPECT_EQ(tekst.count(QStringLiteral("W(5) - Drukowano dnia ") + data), stron) << data.toStdString();
    // Row 200 is one of the fifths left out of the total, yet its line must still be printed.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Pozycja 200")));
}

TEST_F(TfrmSelectTest, ExemptPrintoutsCarryTheFooterButNeitherStampNorParameterLines)
{
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (1, 0, 'Pieczątka domyślna')"));
    zarejestruj(QStringLiteral("Tfrm106"));
    zarejestruj(QStringLiteral("Tfrm105"));
    TfrmRozrachunki okno(wiersze(5));
    struct Przypadek { int wiersz; int numer; bool pieczatka; };
    // The lines of TfrmRozrachunki: 102, 104, 105, 106, ...
    for (const Przypadek &p : {Przypadek{4, 106, false}, Przypadek{3, 105, true}}) {
        SCOPED_TRACE(p.numer);
        QStringList parametry{"0", "12-05-2010", "2010-05-12", "0", "PARAMS_END", "A_Konto", "KONTO", "SORT_END",
                              "Konto w ramach :"};
        // Counting the default line as 0, row 3 is printout 105 and row 4 is 106.
        auto h = wybierz(p.wiersz);
        QStringList strona;
        // The texts are copied out while the preview is open, because its pages are not available
        // after it closes.
        przyPodgladzie([&](TfrmPreview *podglad) { strona = teksty(*podglad->strony().page(0)); });
        dmRep->ShowSelectWindow(&okno, &okno, okno.query, &parametry);
        EXPECT_EQ(strona.contains(QStringLiteral("Pieczątka domyślna")), p.pieczatka) << strona.join('|').toStdString();
        // The filter line goes together with the stamp: 105 shows both, 106 neither. The footer is
        // checked for both printouts.
        EXPECT_EQ(strona.contains(QStringLiteral(" [Konto w ramach :] ")), p.pieczatka);
        EXPECT_EQ(strona.filter(QStringLiteral("W(%1) - Drukowano dnia ").arg(p.numer)).size(), 1);
    }
}

TEST_F(TfrmSelectTest, DefaultPrintoutOfTheGridIsStampedAndNumberedZero)
{
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (1, 0, 'Pieczątka domyślna')"));
    TfrmPrzeniesienie okno(wiersze(4), {ui::GridColumn(QStringLiteral("ID"), QStringLiteral("Lp."), 60),
                                        ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200)});
    // Two windows come up one after the other here, the selection and then the choice of columns,
    // so both handlers are in place before the call.
    auto kolumny = whenDialogShown(QStringLiteral("frmDynamicPole"),
                                   [](QDialog *d) { static_cast<TfrmDynamicPole *>(d)->actOkExecute(); });
    auto h = wybierz(0);
    QStringList strona;
    przyPodgladzie([&](TfrmPreview *podglad) { strona = teksty(*podglad->strony().page(0)); });
    QStringList parametry{"PARAMS_END", "SORT_END"};
    dmRep->ShowSelectWindow(&okno, &okno, okno.query, &parametry);
    EXPECT_TRUE(kolumny.fired());
    EXPECT_TRUE(strona.contains(QStringLiteral("Pieczątka domyślna")));
    EXPECT_TRUE(strona.contains(QStringLiteral("Pozycja 4")));
    // The footer shows 0 for the default printout, although its number in the selection list is
    // -1.
    EXPECT_EQ(strona.filter(QStringLiteral("W(0) - Drukowano dnia ")).size(), 1);

    // Without a query the default printout cancels the window.
    TfrmSelect bezZapytania(&okno, &okno, nullptr, nullptr);
    bezZapytania.lstWydruk->setCurrentRow(0);
    bezZapytania.actPrint->trigger();
    EXPECT_EQ(bezZapytania.result(), 2);
}

TEST_F(TfrmSelectTest, SecondRequestWhileAPreviewIsOpenIsRefusedAndThePreviewComesForward)
{
    TfrmSaldaSynt okno(wiersze(2));
    frmPreview = new TfrmPreview(nullptr);
    frmPreview->show();
    // If the selection window opened by mistake, this handler would close it and the test would
    // fail instead of hanging. It is expected not to fire and is cancelled afterwards.
    auto h = whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) { d->reject(); });
    dmRep->ShowSelectWindow(&okno, &okno, okno.query, nullptr);
    EXPECT_FALSE(h.fired());
    ASSERT_EQ(responder.count(), 1);
    EXPECT_EQ(responder.last().caption, QStringLiteral("Wydruk już jest otwarty."));
    EXPECT_EQ(responder.last().text, QStringLiteral("Okno podglądu wydruku jest już otwarte."));
    EXPECT_EQ(responder.last().icon, Icon::Error);
    h.cancel();
    delete frmPreview;
    // Deleting the preview clears the global, so a later request is not refused because of a
    // window that is gone.
    EXPECT_EQ(frmPreview, nullptr);
}

// The selection rewrote the caller's own list: 111 inserted a line at every print, so the
// second print of the same window read the wrong lines.
TEST_F(TfrmSelectTest, SettlementPrintoutsReadTheListRewrittenAsTheyNeedItAndTheCallersListStays)
{
    TfrmRozrachunki rozrachunki(wiersze(9));
    TfrmRozrachunkiPrzeterminowane przeterminowane(wiersze(9));
    // What each built form was given: the list in its constructor, or the lines it read.
    QList<QStringList> odczytane;
    // A form can get its lines in two ways, as a list given to its factory or through
    // vPodstawParametry. Both are recorded in one place, so the comparison below also shows that
    // each print delivered them exactly once.
    struct Czytajacy : TfrmProba {
        Czytajacy(QWidget *owner, fb::Query *q, QList<QStringList> *o) : TfrmProba(owner, q), m_o(o) {}
        void vPodstawParametry(QStringList *p) override { *m_o << *p; }
        QList<QStringList> *m_o;
    };
    // These are class names, not printout numbers: together the four classes serve printouts 104,
    // 108, 111 and 113.
    for (const char *klasa : {"Tfrm103", "Tfrm107", "Tfrm110", "Tfrm113"}) {
        zarejestrowane << QString::fromLatin1(klasa);
        vRejestrujFormularz(QString::fromLatin1(klasa), [this, &odczytane](const ArgumentyWydruku &a) {
            ostatnie = a;
            if (a.params)
                odczytane << *a.params;
            return new Czytajacy(a.owner, a.query, &odczytane);
        });
    }
    // The line nadmiarowy is one more than 104 and 108 use. It shows which printouts pick out
    // their lines and which pass the whole list on.
    const QStringList wejscie{"0", "12-05-2010", "2010-05-12", "3", "nadmiarowy", "PARAMS_END", "A_Konto",
                              "KONTO", "SORT_END", "Konto w ramach : 201"};
    const QStringList stale{"PARAMS_END", "A_Numer rachunku", "RACH_PAR", "SORT_END"};
    struct Przypadek { int numer; OknoListy *okno; QStringList oczekiwane; int argument; bool pieczatka; };
    // The leading 7 comes from the record the query stands on. 104 keeps four lines after it and
    // 108 three, both with the fixed sort section and no filter; 111 puts 7 in front of the whole
    // list. 113 adds nothing and just empties the second line.
    const Przypadek przypadki[] = {
        {104, &rozrachunki, QStringList{"7", "0", "12-05-2010", "2010-05-12", "3"} + stale, 7, true},
        {108, &rozrachunki, QStringList{"7", "0", "12-05-2010", "2010-05-12"} + stale, 0, false},
        {111, &rozrachunki, QStringList{"7"} + wejscie, 7, false},
        {113, &przeterminowane, {"0", "", "2010-05-12", "3", "nadmiarowy", "PARAMS_END", "A_Konto", "KONTO",
                                 "SORT_END", "Konto w ramach : 201"}, 0, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.numer);
        OknoListy &okno = *p.okno;
        // The record is set before printing, because 104, 108 and 111 take their first line from
        // it.
        okno.query->setRecNo(7);
        QStringList parametry = wejscie;
        // The second round uses the same list object as the first. Had the first print changed it,
        // the lines read now would differ from the expected ones.
        for (int wydruk = 0; wydruk < 2; ++wydruk) {
            SCOPED_TRACE(wydruk);
            odczytane.clear();
            auto h = whenDialogShown(QStringLiteral("frmSelect"), [&p](QDialog *d) {
                auto *okno = static_cast<TfrmSelect *>(d);
                // The row is looked up by number, because the two windows offer different lists.
                const int wiersz = int(okno->numery().indexOf(QString::number(p.numer)));
                if (wiersz < 0) {
                    ADD_FAILURE() << "not offered";
                    d->reject();
                    return;
                }
                okno->lstWydruk->setCurrentRow(wiersz);
                okno->actPrint->trigger();
                // A window left open would block ShowSelectWindow for good.
                if (d->isVisible()) // the print failed: the test goes on
                    d->reject();
            });
            QStringList strona;
            przyPodgladzie([&](TfrmPreview *podglad) { strona = teksty(*podglad->strony().page(0)); });
            dmRep->ShowSelectWindow(&okno, &okno, okno.query, &parametry);
            EXPECT_TRUE(h.fired());
            EXPECT_EQ(parametry, wejscie);
            EXPECT_EQ(odczytane, QList<QStringList>{p.oczekiwane});
            EXPECT_EQ(ostatnie.argument.toInt(), p.argument);
            // The stamp prints the lines the printout was built with.
            EXPECT_EQ(strona.contains(QStringLiteral("UKŁAD WEGDŁUG NUMER RACHUNKU ROSNĄCO ")), p.numer == 104)
                << strona.join('|').toStdString();
            // Only 113 prints the filter: 104 is stamped, but its rewritten list ends at SORT_END,
            // and 108 and 111 have no stamp.
            EXPECT_EQ(strona.contains(QStringLiteral(" [Konto w ramach : 201] ")), p.pieczatka && p.numer != 104);
            EXPECT_EQ(strona.filter(QStringLiteral("W(%1) - Drukowano dnia ").arg(p.numer)).size(), 1);
        }
    }
}

} // namespace
