// The settlement and budget printouts as the ledger's windows print them: chosen in the
// selection, previewed, saved as PDF and read back by an independent reader.
#include "rozliczenia.h"

#include "printouts/tfrmrozrachunkidatakonto.h"
#include "printouts/tfrmselect.h"
#include "testing/pictures.h"
#include "testing/responder.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/settlements/tfrmkompensata.h"
#include "ledger/settlements/tfrmkompensatadane.h"
#include "ledger/settlements/tfrmrozrachunkidane.h"
#include "ledger/settlements/tfrmrozrachunkinadzien.h"
#include "ledger/settlements/tfrmodsetkiwykaz.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/settlements/tfrmrozrachunkiparagraf.h"
#include "ledger/settlements/tfrmrozrachunkiprzeterminowane.h"
#include "ledger/settlements/tfrmrozrachunkiprzeterminowanepoz.h"

#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include "corelib/printing/tfrmpreview.h"
#include "printouts/tfrmrozrachunkisalda.h"

#include <QTimer>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <ui/radiogroup.h>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Drives the ledger's real windows through printing and checks the PDF that comes out. Each test
// seeds the database, opens a window through dmFinanse, arms handlers for the dialogs that will
// appear and calls drukuj, which picks a printout by number, saves the preview as PDF and returns
// its text with whitespace collapsed. Handlers have to be armed before printing starts, because
// the dialogs come up inside that call. Texts are compared only when the external PDF reader is
// available. The main window belongs to the fixture and has to outlive its child windows.
struct Okna : Baza {
    // Created after the base part of the fixture and deleted in the destructor, so its life lies
    // within that of the database set up by the base.
    ui::MdiMainWindow *glowne = new ui::MdiMainWindow;
    Okna()
    {
        glowne->resize(1280, 900);
        glowne->show();
        // Made the active window before any child window is opened in it.
        QApplication::setActiveWindow(glowne);
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
    }
    // Runs before the base destructor, so the windows and their queries are gone while the base's
    // database objects still exist.
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Closed windows may be waiting for deferred deletion, and no event loop runs here to
        // carry it out. Delivering those events now removes the windows before their parent is
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Prints `numer` from the window through the selection and the preview; the PDF's text.
    template <class Okno> QString drukuj(Okno *okno, int numer, int &strony)
    {
        // The name is fixed by the printout's number, for instance w113.pdf; the test of carried
        // sums opens the file again under that name. Printing the same number twice in one test
        // writes to the same path.
        const QString plik = folder.file(QStringLiteral("w%1.pdf").arg(numer));
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            // The row is found by the printout's number and not by a fixed position, so adding or
            // reordering printouts in the selection does not disturb the tests.
            s->lstWydruk->setCurrentRow(int(s->numery().indexOf(QString::number(numer))));
            s->actPrint->trigger();
        });
        // Has to be in place before vDrukuj, since it deals with the preview that opens during
        // that call.
        testenv::ZapisPodgladu zapis(plik);
        okno->vDrukuj();
        // Shows that the window went through the selection dialog and did not print by some
        // shorter way.
        EXPECT_TRUE(wybor.fired()) << numer;
        strony = testenv::pdfPages(plik);
        // Runs of blanks, line ends and page breaks become one space. Expected texts are therefore
        // written with single spaces and may span cells and lines.
        return testenv::pdfText(plik).simplified();
    }
};

// An amount as the printouts print their sums.
QString kwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d); }
// A value that does not convert to a decimal becomes -1, so a failed query cannot pass for a
// plausible sum or for zero.
QString kwota(const QVariant &v) { return kwota(v.canConvert<sys::Decimal>() ? v.value<sys::Decimal>() : sys::Decimal(-1, 0)); }

// Missing texts are reported one by one with the whole text of the printout, and the test goes on,
// so one run shows every difference.
void oczekuj(const QString &tekst, const QStringList &napisy)
{
    for (const QString &n : napisy)
        EXPECT_TRUE(tekst.contains(n)) << n.toStdString() << "\n" << tekst.toStdString();
}

// A demand for one open item, taken from the window through both dialogs to the finished letter.
TEST(WydrukiPdf, ADemandFromTheBalancesWindow)
{
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    // The call creates the window and sets its global pointer, which is checked once pending
    // events have been handled.
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    // The demand asks for its date and fee while printing, so the answer is prepared before drukuj
    // is called.
    auto dlg = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
        s->dtpData->setDate(QDate(kRok, 6, 30));
        // The fee is added to the debt: 1000.00 + 15.00 gives the 1 015,00 to be paid.
        s->edtKwota->setText(QStringLiteral("15"));
        s->actOk->trigger();
    });
    int strony = 0;
    const QString t = o.drukuj(frmRozrachunki, 106, strony);
    // Without the external reader there is no text to compare, so the test ends after the printing
    // itself.
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA"),
                QStringLiteral("Kwota upomnienia 15,00"), QStringLiteral("KWOTA DO UREGULOWANIA : 1 015,00 PLN"),
                QStringLiteral("W(106) - Drukowano dnia")});
}

// One receivable and one liability of 1000.00 make equal sides, so the letter names the full
// amount to book.
TEST(WydrukiPdf, ACompensationFromItsRegister)
{
    Okna o;
    const int n = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    const int z = o.t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("1000.00"), QStringLiteral("Z/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 12));
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                         "VALUES (1, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
          {o.t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
    // Each line refers to the settlement item of its posting, a receivable with its amount on the
    // debit side and, in the next statement, a liability on the credit side.
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                         "KWOTA_MA) VALUES (1, 1, ?, 1, 0, 1000, 0)"),
          {o.t.pozycja(n, o.t.a)});
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                         "KWOTA_MA) VALUES (2, 1, ?, 0, 1, 0, 1000)"),
          {o.t.pozycja(z, o.t.c)});
    // Commits the rows inserted by hand before the window opens and reads the register.
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmKompensata, nullptr);
    int strony = 0;
    const QString t = o.drukuj(frmKompensata, 125, strony);
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Kompensata rozrachunków"), QStringLiteral("RAZEM NALEŻNOŚCI 1 000,00 0,00"),
                QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 1 000,00"),
                QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 1 000,00"), QStringLiteral("W(125) - Drukowano dnia")});
}

// Prints two revenue forms of one February report and makes sure that neither turns out to be an
// expenditure form.
TEST(WydrukiPdf, TheRevenueFormFromTheReportsWindow)
{
    Okna o;
    // The report belongs to period 2, from which the forms derive the closing day 28 February.
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (7, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    // PLAN is a reserved word in Firebird, hence the quotes around the column. The section 75601
    // also yields the chapter 756 that the forms print in front of it.
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", DOCHODY_WYK) "
                         "VALUES (1, 7, '75601 0350', '75601', '0350', 100, 40)"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vSprawozdanieRBMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmSprawRB, nullptr);
    // Item 0 selects the revenue reports and item 1 the expenditure reports. The refresh after it
    // loads the list that the printout works from.
    frmSprawRB->rgSpraw->setItemIndex(0);
    frmSprawRB->vOdswiez();
    QCoreApplication::processEvents();
    struct Przypadek { int numer; QStringList napisy; };
    const Przypadek przypadki[] = {
        {303, {QStringLiteral("MINISTERTSTWO FINANSÓW"), QStringLiteral("Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH"),
               QStringLiteral("za okres od początku roku do dnia 28 lutego"), QStringLiteral("756 75601 0350 100,00"),
               QStringLiteral("Główny Księgowy / Skarbnik"), QStringLiteral("W(303) - Drukowano dnia")}},
        // The 2010 RB-27 form, never the RB-28 one.
        {307, {QStringLiteral("sprawozdanie z wykonania planu dochodów budżetowych"), QStringLiteral("Dochody wykonane"),
               QStringLiteral("756 75601 0350 100,00"), QStringLiteral("Kierownik jednostki"), QStringLiteral("W(307) - Drukowano dnia")}},
    };
    for (const Przypadek &p : przypadki) {
        // The addressee question is closed with result 2, and the handler is armed afresh for each
        // form.
        auto adresat = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *d) { d->done(2); });
        int strony = 0;
        const QString t = o.drukuj(frmSprawRB, p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        EXPECT_EQ(strony, 1) << p.numer;
        oczekuj(t, p.napisy);
        // The word for expenditure appears in the titles of the other family of forms, so its
        // absence in any letter case shows that the revenue form was chosen.
        EXPECT_FALSE(t.contains(QStringLiteral("WYDATKÓW"), Qt::CaseInsensitive)) << p.numer;
        EXPECT_FALSE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
    }
}

// The balances window's other printouts, each to PDF with its own marks.
TEST(WydrukiPdf, TheBalancesWindowsPrintouts)
{
    // Both postings carry the number F/1, a debit of 100.00 and a credit of 40.00, so each
    // printout has to arrive at a balance of 60.00.
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 2), QDate(kRok, 3, 6));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    frmRozrachunki->queData->first();
    struct Przypadek { int numer; QStringList napisy; };
    // The lists show both sides and the balance, 100,00 40,00 60,00 0,00, while the letters show
    // just the 60,00.
    const Przypadek przypadki[] = {
        {102, {QStringLiteral("SALDA KONT ROZRACHUNKOWYCH"), QStringLiteral("201-00001 Konto 201-00001 60,00 0,00"),
               QStringLiteral("PERSALDO 60,00 0,00")}},
        {104, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA"), QStringLiteral("Ogółem 100,00 40,00 60,00 0,00")}},
        {105, {QStringLiteral("ZESTAWIENIE ROZRACHUNKÓW DO ROZLICZENIA"), QStringLiteral("Ogółem 201-00001 100,00 40,00 60,00 0,00")}},
        {108, {QStringLiteral("WEZWANIE DO ZAPŁATY"), QStringLiteral("KWOTA DO UREGULOWANIA : 60,00 PLN")}},
        {111, {QStringLiteral("Odcinek A"), QStringLiteral("Odcinek B"), QStringLiteral("SALDO 60,00 0,00")}},
    };
    for (const Przypadek &p : przypadki) {
        // Both possible questions are armed in each round, although a given printout need not ask
        // either of them.
        auto salda = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [](QDialog *d) {
            static_cast<TfrmRozrachunkiSalda *>(d)->actOk->trigger();
        });
        // The fee field is left alone here, which is why the demand asks for the bare 60,00 with
        // nothing added.
        auto wezwanie = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 6, 30));
            s->actOk->trigger();
        });
        int strony = 0;
        const QString t = o.drukuj(frmRozrachunki, p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        oczekuj(t, p.napisy + QStringList{QStringLiteral("W(%1) - Drukowano dnia").arg(p.numer)});
        // A handler that did not fire would still be waiting in the next round beside the new one
        // for the same dialog, so both are withdrawn.
        salda.cancel();
        wezwanie.cancel();
    }
}

// The paragraphs window hands its paragraph as a value: one with an apostrophe prints its items.
TEST(WydrukiPdf, OneParagraphFromTheParagraphsWindow)
{
    // One item for each of two paragraphs, on different accounts, so a printout that ignores the
    // chosen paragraph shows up at once.
    Okna o;
    const int d = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("A/1"));
    const int e = o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("B/1"));
    // The doubled apostrophe is SQL's way of writing a single one inside a literal; the stored
    // paragraph is O'Neil.
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = 'O''Neil' WHERE ID = ?"), {d});
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {e});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunkiParagraf, nullptr);
    // Printout 151 takes the paragraph of the current row, so the window is placed on that row
    // first. The assertion also shows that the row is in the list.
    ASSERT_TRUE(frmRozrachunkiParagraf->queData->locate(QStringLiteral("PARAGRAF"), QStringLiteral("O'Neil")));
    int strony = 0;
    const QString t = o.drukuj(frmRozrachunkiParagraf, 151, strony);
    if (!testenv::requirePdftotext())
        return;
    oczekuj(t, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW"), QStringLiteral("A/1"),
                QStringLiteral("PODSUMOWANIE O'Neil : 30,00 0,00 30,00 0,00"), QStringLiteral("W(151) - Drukowano dnia")});
    // B/1 belongs to paragraph 4210 and would appear if the choice were lost on the way to the
    // report.
    EXPECT_FALSE(t.contains(QStringLiteral("B/1")));
    // 150 and 152 cover every paragraph, so they are printed from the same window without moving
    // the current row.
    const QString wszystkie = o.drukuj(frmRozrachunkiParagraf, 150, strony);
    oczekuj(wszystkie, {QStringLiteral("4210"), QStringLiteral("O'Neil"), QStringLiteral("W(150) - Drukowano dnia")});
    // Every paragraph item by item, each with its own summary.
    const QString analitycznie = o.drukuj(frmRozrachunkiParagraf, 152, strony);
    EXPECT_EQ(strony, 1);
    oczekuj(analitycznie, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW"), QStringLiteral("A/1"), QStringLiteral("B/1"),
                           QStringLiteral("PODSUMOWANIE O'Neil : 30,00 0,00 30,00 0,00"),
                           QStringLiteral("PODSUMOWANIE 4210 : 50,00 0,00 50,00 0,00"), QStringLiteral("W(152) - Drukowano dnia")});
    // A paragraph's summary has to follow its items.
    EXPECT_LT(analitycznie.indexOf(QStringLiteral("B/1")), analitycznie.indexOf(QStringLiteral("PODSUMOWANIE 4210")));
}

// The overdue window's printouts over its default brackets 30, 60 and 90 days as at 15 March:
// Alfa owes 100.00 due on 1 February (42 days) and 300.00 due on 10 March (5 days) less a
// payment of 40.00; Beta owes 70.00 due on 1 December of the year before.
TEST(WydrukiPdf, TheOverdueWindowsPrintouts)
{
    Okna o;
    // From 1 February to 15 March are 27 + 15 = 42 days, which falls into the bracket of up to 60
    // days.
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("F/1"),
               QDate(kRok, 1, 10), QDate(kRok, 2, 1));
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("300.00"), QStringLiteral("F/2"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    // The payment has the same number and due date as the 300.00, so it lands in the same bracket
    // on the credit side and leaves 260.00 there.
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("F/2"),
               QDate(kRok, 3, 2), QDate(kRok, 3, 10));
    // Due on 2 January, 29 + 28 + 15 = 72 days before 15 March, hence the bracket of up to 90
    // days.
    o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("70.00"), QStringLiteral("F/3"),
               QDate(kRok, 1, 2), QDate(kRok, 1, 2));
    dmFinanse->vRozrachunkiPrzeterminowaneMDI(qApp);
    QCoreApplication::processEvents();
    // The window is found among the main window's children by class name, and the cast gives null
    // if it is missing or of another type.
    auto *okno = qobject_cast<TfrmRozrachunkiPrzeterminowane *>(o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowane")));
    ASSERT_NE(okno, nullptr);
    okno->queData->first();
    // One arg call fills both places of %1, so the day and the year at the end take the same
    // value.
    const QString naglowek = QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ 15/03/%1 PRZETERMINOWANE 30,60,90 ROK %1").arg(kRok);
    // The amounts run in debit and credit pairs by bracket: 300 and 40 up to 30 days, 100 and 0 up
    // to 60, 70 and 0 up to 90. The remaining pairs are zero.
    const QString razem = QStringLiteral("Razem 300,00 40,00 100,00 0,00 70,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00");
    // Alfa alone has the same first two pairs, but zero in the third, where the 70.00 is Beta's.
    const QString alfa = QStringLiteral("RAZEM KONTO 201-00001 300,00 40,00 100,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00");
    const QString pozycje = QStringLiteral("F/1 01/02/%1 10/01/%1").arg(kRok);
    // beta: Beta's account is named (the summary sums every account and names none).
    struct Przypadek { int numer; QStringList napisy; bool beta; };
    // The summary 114 adds the brackets: 300 + 100 + 70 = 470 debit, less 40 credit, leaves 430.
    // The account lists repeat the same pairs for each account and for the synthetic 201.
    const Przypadek przypadki[] = {
        {112, {QStringLiteral("Konto Nazwa DO 30 DNI DO 60 DNI DO 90 DNI PONAD 90 DNI"), QStringLiteral("Konto 201-00001"),
               QStringLiteral("RAZEM KONTO 201 300,00 40,00 100,00 0,00 70,00 0,00"), razem}, true},
        {113, {pozycje, alfa, QStringLiteral("RAZEM KONTO 201-00002 0,00 0,00 0,00 0,00 70,00 0,00"),
               QStringLiteral("RAZEM KONTO SYNTETYCZNE201 300,00 40,00 100,00 0,00 70,00 0,00"), razem}, true},
        {114, {QStringLiteral("Okres przeterminowania WN MA Saldo WN Saldo MA"), QStringLiteral("DO 30 DNI 300,00 40,00 260,00 0,00"),
               QStringLiteral("DO 60 DNI 100,00 0,00 100,00 0,00"), QStringLiteral("DO 90 DNI 70,00 0,00 70,00 0,00"),
               QStringLiteral("PONAD 90 DNI 0,00 0,00 0,00 0,00"), QStringLiteral("WSZYSTKIE 470,00 40,00 430,00 0,00")}, false},
        // The current account's items only.
        {117, {pozycje, alfa, QStringLiteral("Razem 300,00 40,00 100,00 0,00 0,00 0,00")}, false},
    };
    for (const Przypadek &p : przypadki) {
        int strony = 0;
        const QString t = o.drukuj(okno, p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        EXPECT_EQ(strony, 1) << p.numer;
        oczekuj(t, p.napisy + QStringList{naglowek, QStringLiteral("KONIEC WYDRUKU"),
                                          QStringLiteral("W(%1) - Drukowano dnia 15/03/%2").arg(p.numer).arg(kRok)});
        // An equality and not a plain search, so Beta's account has to appear where it belongs and
        // be absent from the other printouts.
        EXPECT_EQ(t.contains(QStringLiteral("201-00002")), p.beta) << p.numer;
    }
    // The items window of the current account prints the same account's list under its own number.
    okno->actPodglad->trigger();
    // The item window opened by the preview action is a separate child window with its own
    // printout number.
    auto *poz = qobject_cast<TfrmRozrachunkiPrzeterminowanePoz *>(
        o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowanePoz")));
    ASSERT_NE(poz, nullptr);
    int strony = 0;
    // Printed from the item window, 121 has to give the same heading, item and account line as 117
    // did from the list.
    const QString t = o.drukuj(poz, 121, strony);
    EXPECT_EQ(strony, 1);
    oczekuj(t, {naglowek, pozycje, alfa, QStringLiteral("W(121) - Drukowano dnia")});
    // The item window was opened for the current account, so Beta's account has no place in it.
    EXPECT_FALSE(t.contains(QStringLiteral("201-00002")));
}

// The RB window's other forms: the revenue working list, and the expenditure report's working list
// and forms, each with its sums and signatures.
TEST(WydrukiPdf, TheRbWindowsOtherForms)
{
    // Runs six printouts over two reports for February, one of each kind, held in separate tables.
    Okna o;
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (7, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", DOCHODY_WYK) "
                         "VALUES (1, 7, '75601 0350', '75601', '0350', 100, 40)"));
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (8, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    // The two lines share section 80101 and differ in paragraph. Each amount differs between them,
    // so a missing or doubled line changes the sums.
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", ZAANGAZOWANIE, "
                         "WYKONANIE, ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY) VALUES "
                         "(1, 8, '80101 4210', '80101', '4210', 200, 20, 150, 12, 2, 1, 140)"));
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", ZAANGAZOWANIE, "
                         "WYKONANIE, ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY) VALUES "
                         "(2, 8, '80101 4300', '80101', '4300', 300, 30, 250, 13, 3, 1, 240)"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vSprawozdanieRBMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmSprawRB, nullptr);
    // rodzaj is the index set in the window's choice of report kind, numer the printout picked in
    // the selection.
    struct Przypadek { int rodzaj; int numer; QStringList napisy; };
    // Chapter 801, section 80101: 4210 and 4300 with their section sum.
    const QStringList pozycje{QStringLiteral("801 80101 4210 200,00 20,00 150,00 12,00"), QStringLiteral("4300 300,00 30,00 250,00 13,00"),
                              QStringLiteral("80101 500,00 50,00 400,00 25,00")};
    // Heading, closing day and signatures shared by forms 301, 304 and 305; their own titles and
    // rows are added in the table.
    const QStringList formularz{QStringLiteral("MINISTERTSTWO FINANSÓW"), QStringLiteral("Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH"),
                                QStringLiteral("Numer identyfikacyjny REGON"), QStringLiteral("do dnia 28 lutego %1").arg(kRok),
                                QStringLiteral("Główny Księgowy / Skarbnik"), QStringLiteral("Kierownik jednostki / Przewodniczący Zarządu")};
    // The section sums are 200 + 300 = 500, 20 + 30 = 50, 150 + 250 = 400 and 12 + 13 = 25. The
    // working list 300 goes on with 2 + 3 = 5, 1 + 1 = 2 and costs of 140 + 240 = 380.
    const Przypadek przypadki[] = {
        {0, 302, {QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH W ROKU %1").arg(kRok),
                  QStringLiteral("do dnia 28 lutego %1").arg(kRok), QStringLiteral("Klasyfikacja budżetowa Plan po zmianach Należności"),
                  QStringLiteral("75601 0350 100,00 0,00 0,00 40,00 0,00 0,00 100,00 0,00 0,00 40,00 0,00 0,00"),
                  QStringLiteral("KONIEC WYDRUKU")}},
        {1, 300, {QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH W ROKU %1").arg(kRok),
                  QStringLiteral("80101 4210 200,00 20,00 150,00 12,00 2,00 1,00 140,00"),
                  QStringLiteral("80101 4300 300,00 30,00 250,00 13,00 3,00 1,00 240,00"),
                  QStringLiteral("500,00 50,00 400,00 25,00 5,00 0,00 2,00 380,00"), QStringLiteral("KONIEC WYDRUKU")}},
        {1, 301, formularz + pozycje + QStringList{QStringLiteral("Rb - 28 MIESIĘCZNE/ROCZNE SPRAWOZDANIE")}},
        {1, 304, formularz + QStringList{QStringLiteral("Rb - 28S MIESIĘCZNE/ROCZNE SPRAWOZDANIE"),
                                         QStringLiteral("801 80101 500,00 50,00 400,00 25,00")}},
        // With the costs column.
        {1, 305, formularz + QStringList{QStringLiteral("801 80101 4210 200,00 20,00 150,00 12,00 140,00"),
                                         QStringLiteral("4300 300,00 30,00 250,00 13,00 240,00"),
                                         QStringLiteral("80101 500,00 50,00 400,00 25,00 380,00")}},
        {1, 306, pozycje + QStringList{QStringLiteral("MINISTERTSTWO FINANSÓW"), QStringLiteral("Rb-28 miesięczne/roczne"),
                                       QStringLiteral("sprawozdanie z wykonania planu wydatków"), QStringLiteral("do dnia 28 lutego %1 roku").arg(kRok),
                                       QStringLiteral("Główny Księgowy rok m-c dzień Kierownik jednostki"),
                                       QStringLiteral("500,00 50,00 400,00 25,00 500,00 50,00 400,00 25,00")}},
    };
    for (const Przypadek &p : przypadki) {
        // The kind has to be set and the list refreshed before each printout, since the first case
        // works on the revenue report and the rest on the expenditure one.
        frmSprawRB->rgSpraw->setItemIndex(p.rodzaj);
        frmSprawRB->vOdswiez();
        QCoreApplication::processEvents();
        auto adresat = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *d) { d->done(2); });
        int strony = 0;
        const QString t = o.drukuj(frmSprawRB, p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        // Each form has to fit on a single page with this little data; a test further down covers
        // forms that run over several.
        EXPECT_EQ(strony, 1) << p.numer;
        oczekuj(t, p.napisy + QStringList{QStringLiteral("W(%1) - Drukowano dnia").arg(p.numer)});
        // The 304 form sums by section only.
        if (p.numer == 304) {
            // The row of section 80101 is there with its sums, but the paragraphs beneath it must
            // not be.
            EXPECT_FALSE(t.contains(QStringLiteral("4210")));
        }
        // Withdraws the addressee handler, which a printout that does not ask would leave waiting
        // for the next round.
        adresat.cancel();
    }
}

// The interest window's printouts over the planned interest as at 15 March, at 36.60% a year to
// the end of February and 73.20% from March: Alfa's bills FV/1 1000.00 due on 13 February and
// FV/3 300.00 due on 5 March; Beta's FV/9 is not yet due.
TEST(WydrukiPdf, TheInterestWindowsPrintouts)
{
    // The bills are written straight into the settlements table instead of being posted, and the
    // expected interest is worked out by hand for an exact comparison.
    Okna o;
    // Sets the flag on both accounts, so Beta's absence from the printouts can be put down to its
    // due date and not to its account.
    o.sql(QStringLiteral("UPDATE JV_PLANKONT SET NALEZ_ZOB = 1 WHERE ID IN (?, ?)"), {o.t.a, o.t.b});
    // Adds one rate period. The dates are bound as ISO texts and the rate is cast to two decimals
    // by the statement.
    const auto stopa = [&o](const QDate &od, const QDate &doDnia, const char *stawka) {
        o.sql(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES "
                             "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, CAST(? AS NUMERIC(15,2)), 'TEST', CURRENT_TIMESTAMP)"),
              {od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate), QString::fromLatin1(stawka)});
    };
    // The two periods meet at the end of February without a gap or an overlap, so a bill due
    // earlier gets one interest row in each.
    stopa(QDate(kRok, 1, 1), QDate(kRok, 2, 28), "36.60");
    stopa(QDate(kRok, 3, 1), QDate(kRok, 12, 31), "73.20");
    // Writes an unpaired debit item whose payment and operation dates are the same day.
    const auto pozycja = [&o](int konto, const char *wn, const char *rach, const QDate &plat) {
        o.sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
                             "PAROWANY, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
                             "?, 1, 0, CAST(? AS NUMERIC(15,2)), 0, -1, ?, 0, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {konto, QString::fromLatin1(wn), QString::fromLatin1(rach), plat.toString(Qt::ISODate), plat.toString(Qt::ISODate)});
    };
    // 13 to 28 February are 15 days and 1 to 15 March another 15, so this bill has two rows: 15.00
    // + 30.00 = 45.00.
    pozycja(o.t.a, "1000.00", "FV/1", QDate(kRok, 2, 13));
    // Due after the change of rate, so it has a single row: 10 days at the higher rate on 300.00
    // give 6.00.
    pozycja(o.t.a, "300.00", "FV/3", QDate(kRok, 3, 5));
    pozycja(o.t.b, "200.00", "FV/9", QDate(kRok, 3, 20));
    o.sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, DATA_DODANIA) VALUES (1, '11 1111', 'Bank B', CURRENT_TIMESTAMP)"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vOdsetkiWykazMDI(qApp);
    QCoreApplication::processEvents();
    auto *okno = qobject_cast<TfrmOdsetkiWykaz *>(o.glowne->findMdiChild(QStringLiteral("TfrmOdsetkiWykaz")));
    ASSERT_NE(okno, nullptr);
    // The second tab holds the calculation as at a day. The figures are recalculated after the
    // switch, because the printouts work from the window's query.
    okno->pgZakres->setCurrentIndex(1);
    okno->vPrzelicz();
    QCoreApplication::processEvents();
    // Printout 119 takes the current row's account, and the first row belongs to Alfa.
    okno->queData->first();
    // FV/1: 15 days at 36.60% and 15 at 73.20% on 1000.00 (15.00 and 30.00); FV/3: 10 days at 73.20% on 300.00.
    const QStringList nota{QStringLiteral("Alfa Spółka z o.o. 30-001 Kraków Długa 5 NOTA NR : 12/2010 Z DNIA : 16/03/%1").arg(kRok),
                           QStringLiteral("Na podstawie art. 481 Kodeksu Cywilnego"), QStringLiteral("Wasze konto : 201-00001"),
                           QStringLiteral("13/02/%1 28/02/%1 15 36,60 15,00").arg(kRok), QStringLiteral("01/03/%1 15/03/%1 15 73,20 30,00 45,00 0,00").arg(kRok),
                           QStringLiteral("05/03/%1 15/03/%1 10 73,20 6,00").arg(kRok),
                           QStringLiteral("Kwota upomnienia 15,00 RAZEM 51,00 0,00 66,00"), QStringLiteral("KWOTA DO UREGULOWANIA : 66,00"),
                           QStringLiteral("prosimy przekazać na nasz rachunek : Bank B 11 1111 w ciągu 7 dni")};
    // The detailed view adds its own note to this heading, so the text is shared by both lists.
    const QString tytul = QStringLiteral("WYKAZ PLANOWANYCH ODSETEK NA DZIEŃ 15/03/%1").arg(kRok);
    struct Przypadek { int numer; QStringList napisy; };
    // The interest is 45.00 + 6.00 = 51.00, and the fee of 15.00 makes 66.00 to pay. 118 and 119
    // expect the same letter, since Alfa is the one account with interest due.
    const Przypadek przypadki[] = {
        {118, nota},
        {119, nota},
        {122, {tytul, QStringLiteral("Konto Nazwa Kwota WN Kwota MA Odsetki WN Odsetki MA"),
               QStringLiteral("201-00001 Konto 201-00001 1 300,00 0,00 51,00 0,00"),
               QStringLiteral("Podsumowanie konta 201 1 300,00 0,00 51,00 0,00"), QStringLiteral("Razem 1 300,00 0,00 51,00 0,00"),
               QStringLiteral("KONIEC WYDRUKU")}},
        // FV/1 prints a row for each of its two rate periods, its 1 000,00 counted once.
        {123, {tytul + QStringLiteral(" ( WIDOK SZCZEGÓŁOWY )"), QStringLiteral("FV/3 10 05/03/%1 15/03/%1 73,20 05/03/%1 300,00 0,00 6,00 0,00").arg(kRok),
               QStringLiteral("FV/1 15 01/03/%1 15/03/%1 73,20 13/02/%1 1 000,00 0,00 30,00 0,00").arg(kRok),
               QStringLiteral("Razem 201-00001 1 300,00 0,00 51,00 0,00"), QStringLiteral("Razem 1 300,00 0,00 51,00 0,00"),
               QStringLiteral("KONIEC WYDRUKU")}},
    };
    for (const Przypadek &p : przypadki) {
        // The detailed list needs the window's other view and a new calculation. It stands last in
        // the table, so the printouts before it still see the plain view.
        if (p.numer == 123) {
            okno->rgWidok->setItemIndex(1);
            okno->vPrzelicz();
            QCoreApplication::processEvents();
        }
        auto dane = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 3, 16));
            s->edtParam1->setText(QStringLiteral("12/2010"));
            s->edtKwota->setText(QStringLiteral("15"));
            // Ticks every bank offered, which is how the single seeded bank gets into the letter.
            s->actCheckAll->trigger();
            s->actOk->trigger();
        });
        int strony = 0;
        const QString t = o.drukuj(okno, p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        EXPECT_EQ(strony, 1) << p.numer;
        oczekuj(t, p.napisy + QStringList{QStringLiteral("W(%1) - Drukowano dnia 15/03/%2").arg(p.numer).arg(kRok)});
        // Beta's bill is not due by the day: no note and no row of it.
        EXPECT_FALSE(t.contains(QStringLiteral("201-00002"))) << p.numer;
        // The two notes have to ask for number, date and fee, and the two lists must not.
        EXPECT_EQ(dane.fired(), p.numer == 118 || p.numer == 119) << p.numer;
        // The lists leave this handler unused, so it is withdrawn before the next round arms
        // another.
        dane.cancel();
    }
}

// The open-items window as at 15 March: Alfa's F/1 1234.50 and Beta's F/2 40.00 credit due on
// 5 March, Alfa's G/1 25.00 credit due on 7 March.
TEST(WydrukiPdf, TheOpenItemsWindowsPrintouts)
{
    // The items are those of the report tests for open items, but here the day and the account
    // range come from the window itself.
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1234.50"), QStringLiteral("F/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("40.00"), QStringLiteral("F/2"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("25.00"), QStringLiteral("G/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 7));
    dmFinanse->vRozrachunkiNaDzienMDI(qApp);
    QCoreApplication::processEvents();
    auto *okno = qobject_cast<TfrmRozrachunkiNaDzien *>(o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiNaDzien")));
    ASSERT_NE(okno, nullptr);
    // 116 takes its date from the current row, and the first row is due on 5 March, the date with
    // two items.
    okno->queData->first();
    for (const int numer : {115, 116}) {
        int strony = 0;
        // The cast makes drukuj call vDrukuj through the base class of the query windows.
        const QString t = o.drukuj(static_cast<TfrmQZZest *>(okno), numer, strony);
        if (!testenv::requirePdftotext())
            return;
        EXPECT_EQ(strony, 1) << numer;
        // The day as the window gives it.
        oczekuj(t, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEN %1/03/15").arg(kRok),
                    QStringLiteral("[Zakres kont : WSZYSTKIE]"),
                    QStringLiteral("05/03/%1 F/1 201-00001 1 234,50 0,00").arg(kRok), QStringLiteral("05/03/%1 F/2 201-00002 0,00 40,00").arg(kRok),
                    QStringLiteral("Suma WN Suma MA Saldo WN Saldo MA PODSUMOWANIE Z DNIA 05/03/%1 : 1 234,50 40,00 1 194,50 0,00").arg(kRok),
                    QStringLiteral("KONIEC WYDRUKU"), QStringLiteral("W(%1) - Drukowano dnia 15/03/%2").arg(numer).arg(kRok)});
        // A date of one item has no summary; 116 prints the current row's date only.
        EXPECT_EQ(t.count(QStringLiteral("PODSUMOWANIE")), 1) << numer;
        // G/1 is due on 7 March, so the full list has it and the list for the current row's date
        // does not.
        EXPECT_EQ(t.contains(QStringLiteral("G/1 201-00001 0,00 25,00")), numer == 115) << numer;
    }
    // 101: one row a payment date with the day's sums and balance; the totals are the items' own.
    const QVariant wn = o.wartosc(QStringLiteral("SELECT SUM(KWOTA_WN) FROM JV_ROZRACHUNKI WHERE DATA_ROZLICZENIA IS NULL"));
    const QVariant ma = o.wartosc(QStringLiteral("SELECT SUM(KWOTA_MA) FROM JV_ROZRACHUNKI WHERE DATA_ROZLICZENIA IS NULL"));
    int strony = 0;
    const QString t = o.drukuj(static_cast<TfrmQZZest *>(okno), 101, strony);
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEŃ"), QStringLiteral("05/03/%1 1234,50 40,00 1 194,50 0,00").arg(kRok),
                QStringLiteral("07/03/%1 0,00 25,00 0,00 25,00").arg(kRok),
                QStringLiteral("Razem ") + kwota(wn) + QLatin1Char(' ') + kwota(ma), QStringLiteral("KONIEC WYDRUKU"),
                QStringLiteral("W(101) - Drukowano dnia")});
    // Pins the debit sum to the one posted debit, so that an empty or wrong result cannot agree
    // with an equally wrong printout.
    EXPECT_EQ(kwota(wn), QStringLiteral("1 234,50"));
}

// One account's items window: every item marked settled or not, with the sums of each.
TEST(WydrukiPdf, TheAccountsItemsWindowsList)
{
    // The account gets a settled pair of 100.00 each way and two open items, 300.00 debit and
    // 450.00 credit.
    Okna o;
    const int s1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("S/1"));
    const int s2 = o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("S/1"));
    // Pairing needs the item of each posting on Alfa's account, and it marks both as settled on 2
    // March.
    o.t.paruj({o.t.pozycja(s1, o.t.a), o.t.pozycja(s2, o.t.a)}, QDate(kRok, 3, 2));
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("300.00"), QStringLiteral("P/1"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("450.00"), QStringLiteral("P/2"));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    // With -1 as the third argument the window lists settled and open items together, as the
    // heading in brackets confirms.
    dmFinanse->vRozrachunkiDaneModalne(frmRozrachunki, o.t.a, -1, 0, QDateTime(QDate(kRok, 12, 31), QTime()), -1);
    QCoreApplication::processEvents();
    auto *okno = qobject_cast<TfrmRozrachunkiDane *>(o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiDane")));
    ASSERT_NE(okno, nullptr);
    int strony = 0;
    const QString t = o.drukuj(static_cast<TfrmQZZest *>(okno), 124, strony);
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(strony, 1);
    // Settled items balance at 100 and 100, the open ones leave 450 - 300 = 150 on the credit
    // side, and together they make 400 against 550.
    oczekuj(t, {QStringLiteral("WYKAZ WYBRANYCH ROZRACHUNKÓW NA KONCIE 201-00001"), QStringLiteral("[Wszystkie rozrachunki.]"),
                QStringLiteral("P/1 300,00 0,00 NIE"), QStringLiteral("P/2 0,00 450,00 NIE"),
                QStringLiteral("Suma WN Suma MA Saldo WN Saldo MA Rozliczone 100,00 100,00 0,00 0,00"),
                QStringLiteral("Nierozliczone 300,00 450,00 0,00 150,00 Wszystko 400,00 550,00 0,00 150,00"),
                QStringLiteral("KONIEC WYDRUKU"), QStringLiteral("W(124) - Drukowano dnia")});
    // One mark for each item of the settled pair. The blanks around the word keep it from matching
    // inside another.
    EXPECT_EQ(t.count(QStringLiteral(" TAK ")), 2) << t.toStdString();
}

// One account's items window: its open items (103), its demand (107) and its balance confirmation
// (110), each with the account's balance as its items give it.
TEST(WydrukiPdf, TheAccountsItemsWindowsStatementDemandAndConfirmation)
{
    // The settled pair is there to be left out: only the open 1234.50 and 200.00 may count, a
    // balance of 1034.50.
    Okna o;
    const int s1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("S/1"));
    const int s2 = o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("S/1"));
    o.t.paruj({o.t.pozycja(s1, o.t.a), o.t.pozycja(s2, o.t.a)}, QDate(kRok, 3, 2));
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1234.50"), QStringLiteral("P/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 15));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("200.00"), QStringLiteral("P/2"),
               QDate(kRok, 3, 4), QDate(kRok, 3, 4));
    // Another account's item stays out of every letter.
    o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("77.00"), QStringLiteral("X/9"));
    // Sums one column of the account's open items. The column name is put into the statement as
    // text, so it has to be a fixed name from the code; the account is bound as a parameter.
    const auto suma = [&o](const char *kolumna) {
        return o.wartosc(QStringLiteral("SELECT SUM(%1) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND DATA_ROZLICZENIA IS NULL")
                             .arg(QLatin1String(kolumna)),
                         {o.t.a})
            .value<sys::Decimal>();
    };
    const sys::Decimal wn = suma("KWOTA_WN"), ma = suma("KWOTA_MA");
    const QString saldo = kwota(wn - ma);
    // Fixes the expected balance before printing, since the texts below are built from the same
    // queried sums and would follow them if they were wrong.
    ASSERT_EQ(saldo, QStringLiteral("1 034,50"));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    // A zero as the third argument limits the window to open items, as against -1 in the test
    // before.
    dmFinanse->vRozrachunkiDaneModalne(frmRozrachunki, o.t.a, 0, 0, QDateTime(QDate(kRok, 12, 31), QTime()), -1);
    QCoreApplication::processEvents();
    auto *okno = qobject_cast<TfrmRozrachunkiDane *>(o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiDane")));
    ASSERT_NE(okno, nullptr);
    // The page count is part of the case here, because the confirmation takes two pages and the
    // others one.
    struct Przypadek { int numer; int strony; QStringList napisy; };
    // The demand adds the fee to the balance, 1034.50 + 15.00 = 1049.50; the decimal 1500 with two
    // places is that 15.00.
    const Przypadek przypadki[] = {
        {103, 1, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA"), QStringLiteral("Strona 1 201-00001"),
               QStringLiteral("[Rozrachunki nierozliczone.]"),
               QStringLiteral("P/1 15/03/%1").arg(kRok), QStringLiteral("P/2 04/03/%1").arg(kRok),
               QStringLiteral("Ogółem ") + kwota(wn) + QLatin1Char(' ') + kwota(ma) + QLatin1Char(' ') + saldo + QStringLiteral(" 0,00"),
               QStringLiteral("Razem ") + kwota(wn) + QLatin1Char(' ') + kwota(ma), QStringLiteral("KONIEC WYDRUKU")}},
        {107, 1, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001 Kraków"), QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA"),
               QStringLiteral("Kwota upomnienia 15,00"),
               QStringLiteral("KWOTA DO UREGULOWANIA : ") + kwota(wn - ma + sys::Decimal(1500, 2)) + QStringLiteral(" PLN")}},
        {110, 2, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("Potwierdzamy zgodność"), QStringLiteral("Odcinek A"),
               QStringLiteral("Odcinek B"), QStringLiteral("SALDO ") + saldo + QStringLiteral(" 0,00")}},
    };
    // The three printouts differ in what they ask: nothing for the statement, payment details for
    // the demand, balance details for the confirmation.
    for (const Przypadek &p : przypadki) {
        auto salda = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [](QDialog *d) {
            static_cast<TfrmRozrachunkiSalda *>(d)->actOk->trigger();
        });
        auto wezwanie = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 6, 30));
            s->edtKwota->setText(QStringLiteral("15"));
            s->actOk->trigger();
        });
        int strony = 0;
        const QString t = o.drukuj(static_cast<TfrmQZZest *>(okno), p.numer, strony);
        if (!testenv::requirePdftotext())
            return;
        // The confirmation is two parts, A and B, a page each.
        EXPECT_EQ(strony, p.strony) << p.numer;
        oczekuj(t, p.napisy + QStringList{QStringLiteral("W(%1) - Drukowano dnia").arg(p.numer)});
        // Settled items and the other account's are in none of them.
        EXPECT_FALSE(t.contains(QStringLiteral("S/1"))) << p.numer;
        // X/9 and its 77.00 are posted on Beta's account, so either of them in the text would mean
        // the wrong account was read.
        EXPECT_FALSE(t.contains(QStringLiteral("X/9"))) << p.numer;
        EXPECT_FALSE(t.contains(QStringLiteral("77,00"))) << p.numer;
        // Each question has to come up for its own printout and for no other in the table.
        EXPECT_EQ(salda.fired(), p.numer == 110) << p.numer;
        EXPECT_EQ(wezwanie.fired(), p.numer == 107) << p.numer;
        // In each round at least one of the handlers stays unused and has to be withdrawn.
        salda.cancel();
        wezwanie.cancel();
    }
}

// The register's current compensation alone: Alfa's, never Beta's beside it.
TEST(WydrukiPdf, OneCompensationFromItsRegister)
{
    // Two compensations of different counterparties stand in the register, so a printout that
    // ignores the current row would show both.
    Okna o;
    const int n = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    const int z = o.t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("1000.00"), QStringLiteral("Z/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 12));
    const int b = o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("500.00"), QStringLiteral("B/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                         "VALUES (1, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
          {o.t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                         "VALUES (2, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
          {o.t.kontrB, QDateTime(QDate(kRok, 3, 30), QTime())});
    // Adds one line. The liability flag is one minus the receivable flag, so a line is exactly one
    // of the two when 0 or 1 is passed.
    const auto poz = [&o](int id, int kompensata, int rozrachunek, int nal, const char *wn, const char *ma) {
        o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                             "KWOTA_MA) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
              {id, kompensata, rozrachunek, nal, 1 - nal, QString::fromLatin1(wn), QString::fromLatin1(ma)});
    };
    poz(1, 1, o.t.pozycja(n, o.t.a), 1, "1000", "0");
    poz(2, 1, o.t.pozycja(z, o.t.c), 0, "0", "1000");
    // Beta's receivable of 500.00 has no other side; its amount and number are the marks looked
    // for at the end.
    poz(3, 2, o.t.pozycja(b, o.t.b), 1, "500", "0");
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmKompensata, nullptr);
    // Placed by id, so the test does not depend on how the register is sorted.
    ASSERT_TRUE(frmKompensata->queData->locate(QStringLiteral("ID"), 1));
    int strony = 0;
    const QString t = o.drukuj(frmKompensata, 126, strony);
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("Kompensata rozrachunków"),
                QStringLiteral("RAZEM NALEŻNOŚCI 1 000,00 0,00"), QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 1 000,00"),
                QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 1 000,00"), QStringLiteral("W(126) - Drukowano dnia")});
    // Neither Beta's amount nor its bill may show up in Alfa's letter.
    EXPECT_FALSE(t.contains(QStringLiteral("500,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("B/1")));
}

// The compensation's own window prints its letter: unequal sides leave nothing to book, the sums
// are those of its lines.
TEST(WydrukiPdf, TheCompensationFromItsOwnWindow)
{
    // The letter is printed from the window of a single compensation, reached through the
    // register.
    Okna o;
    const int n = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    // The odd amount makes the receivables 1000.00 + 250.50 = 1250.50 against 800.00, so the sides
    // differ and a dropped line would change the sum.
    const int n2 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("250.50"), QStringLiteral("F/2"),
                              QDate(kRok, 3, 2), QDate(kRok, 3, 11));
    const int z = o.t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("800.00"), QStringLiteral("Z/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 12));
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                         "VALUES (1, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
          {o.t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
    const auto poz = [&o](int id, int rozrachunek, int nal, const char *wn, const char *ma) {
        o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                             "KWOTA_MA) VALUES (?, 1, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
              {id, rozrachunek, nal, 1 - nal, QString::fromLatin1(wn), QString::fromLatin1(ma)});
    };
    poz(1, o.t.pozycja(n, o.t.a), 1, "1000", "0");
    poz(2, o.t.pozycja(n2, o.t.a), 1, "250.50", "0");
    poz(3, o.t.pozycja(z, o.t.c), 0, "0", "800");
    dmMain->tsnGlowna->commitRetaining();
    // The expected sums are read from the stored lines by kind; the last check of the test fixes
    // the receivables at 1 250,50.
    const QString naleznosci = kwota(o.wartosc(QStringLiteral("SELECT SUM(KWOTA_WN) FROM JV_KOMPENSATA_POZ WHERE ID_KOMPENSATA = 1 AND NALEZNOSC = 1")));
    const QString zobowiazania = kwota(o.wartosc(QStringLiteral("SELECT SUM(KWOTA_MA) FROM JV_KOMPENSATA_POZ WHERE ID_KOMPENSATA = 1 AND ZOBOWIAZANIE = 1")));
    dmFinanse->vKompensataMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmKompensata, nullptr);
    // The preview action opens the current compensation, so the row has to be chosen before it.
    ASSERT_TRUE(frmKompensata->queData->locate(QStringLiteral("ID"), 1));
    frmKompensata->actPodglad->trigger();
    QCoreApplication::processEvents();
    // The second window has a global pointer of its own, which must be set before it can be
    // printed from.
    ASSERT_NE(frmKompensataDane, nullptr);
    int strony = 0;
    const QString t = o.drukuj(static_cast<TfrmQZZest *>(frmKompensataDane), 127, strony);
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("Kompensata rozrachunków"), QStringLiteral("F/1"), QStringLiteral("F/2"),
                QStringLiteral("Z/1"), QStringLiteral("RAZEM NALEŻNOŚCI ") + naleznosci + QStringLiteral(" 0,00"),
                QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 ") + zobowiazania,
                QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 0.00"),
                QStringLiteral("W(127) - Drukowano dnia")});
    // Keeps the comparison honest: the sums above were taken from the same rows the letter prints.
    EXPECT_EQ(naleznosci, QStringLiteral("1 250,50"));
}

// Over several pages each expenditure form signs where its specimen does: 301 once after the
// last row, 305 on every page, 306 once.
TEST(WydrukiPdf, TheExpenditureFormsSignOverSeveralPages)
{
    // Sixty rows are enough to push each of the three forms over one page, which the check on the
    // page count confirms.
    Okna o;
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (8, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    // Each row gets a section of its own, 81000 to 81059, so the forms also print a section sum
    // for every row.
    for (int i = 0; i < 60; ++i)
        o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", ZAANGAZOWANIE, "
                             "WYKONANIE, ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY) VALUES "
                             "(?, 8, ?, ?, '4210', 10, 1, 5, 2, 0, 0, 4)"),
              {100 + i, QStringLiteral("8%1 4210").arg(1000 + i), QStringLiteral("8%1").arg(1000 + i)});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vSprawozdanieRBMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmSprawRB, nullptr);
    // Item 1 is the expenditure reports, and the refresh loads the report seeded above.
    frmSprawRB->rgSpraw->setItemIndex(1);
    frmSprawRB->vOdswiez();
    QCoreApplication::processEvents();
    const QString podpis = QStringLiteral("Kierownik jednostki");
    for (const int numer : {301, 305, 306}) {
        auto adresat = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *d) { d->done(2); });
        int strony = 0;
        const QString t = o.drukuj(frmSprawRB, numer, strony);
        if (!testenv::requirePdftotext())
            return;
        ASSERT_GE(strony, 2) << numer;
        // Counting the signature against the page count tells a signature on each page from a
        // single one at the end.
        EXPECT_EQ(t.count(podpis), numer == 305 ? strony : 1) << numer;
        // The footer with the printout's number has to stand on every page, whatever the form does
        // with its signature.
        EXPECT_EQ(t.count(QStringLiteral("W(%1) - Drukowano dnia").arg(numer)), strony) << numer;
        // The last section's row comes before the one signature.
        if (numer != 305) {
            // 81059 is the section of the last seeded row. Its last appearance before the
            // signature shows that no row is printed after the signing.
            EXPECT_LT(t.lastIndexOf(QStringLiteral("81059")), t.indexOf(podpis)) << numer;
        }
        adresat.cancel();
    }
}

// An overdue list over several pages carries each page's sums to the next and ends in the total.
TEST(WydrukiPdf, TheOverdueItemsListCarriesItsSumsOverPages)
{
    // Seventy equal items on one account make 70 x 10.00 = 700.00 in a single bracket, so one
    // column is enough to follow the carried sums.
    Okna o;
    for (int i = 0; i < 70; ++i)
        o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("F/%1").arg(i + 1),
                   QDate(kRok, 1, 10), QDate(kRok, 2, 1));
    dmFinanse->vRozrachunkiPrzeterminowaneMDI(qApp);
    QCoreApplication::processEvents();
    auto *okno = qobject_cast<TfrmRozrachunkiPrzeterminowane *>(o.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowane")));
    ASSERT_NE(okno, nullptr);
    int strony = 0;
    const QString t = o.drukuj(okno, 113, strony);
    if (!testenv::requirePdftotext())
        return;
    ASSERT_GE(strony, 2);
    // drukuj returns text without page breaks, so the saved file is read once more and split at
    // the form feeds that pdftotext puts after each page. Empty parts are skipped because of the
    // one after the last page.
    const QStringList kartki = testenv::pdfText(o.folder.file(QStringLiteral("w113.pdf"))).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(kartki.size(), strony);
    // The 42 days overdue are in the second bracket: its debit is the third amount of a sums line
    // (the first "Razem" of a page is its running total, the account's lines being upper case).
    const auto kwota = [](const QString &kartka, const QString &wiersz) {
        // Whitespace is collapsed first, so that the amounts after the caption can be counted by
        // blanks. This works while the sums stay below a thousand, as a grouping blank would split
        // an amount.
        const QString k = kartka.simplified();
        const int i = k.indexOf(wiersz);
        // Index 2 is the third amount, counted from zero. A page without the caption gives an
        // empty text.
        return i < 0 ? QString() : k.mid(i + wiersz.size()).simplified().section(QLatin1Char(' '), 2, 2);
    };
    // Each page opens with the last page's total and closes with it plus its own sum.
    const auto liczba = [&kwota](const QString &kartka, const QString &wiersz) {
        // The printed decimal comma becomes a point for parsing. An empty or unreadable amount
        // becomes -1, which matches no expected sum here.
        return sys::Decimal::parse(kwota(kartka, wiersz).replace(QLatin1Char(','), QLatin1Char('.'))).value_or(sys::Decimal(-1, 0));
    };
    // Starts at zero, which is what the first page has to show as carried forward.
    sys::Decimal przeniesione;
    for (int i = 0; i < strony; ++i) {
        EXPECT_EQ(liczba(kartki[i], QStringLiteral("Z przeniesienia")), przeniesione) << i;
        const sys::Decimal razem = liczba(kartki[i], QStringLiteral("Razem"));
        // The printed running total has to equal the carried sum plus the page's own, so an item
        // lost or counted twice at a page break breaks the chain.
        EXPECT_EQ(razem, przeniesione + liczba(kartki[i], QStringLiteral("Suma strony"))) << i;
        przeniesione = razem;
    }
    // The last running total has to reach the full 700,00, which also rules out a chain that is
    // consistent but incomplete.
    EXPECT_EQ(kwota(kartki.back(), QStringLiteral("Razem")), QStringLiteral("700,00"));
    oczekuj(t, {QStringLiteral("RAZEM KONTO 201-00001 0,00 0,00 700,00 0,00"), QStringLiteral("Razem 0,00 0,00 700,00 0,00")});
    EXPECT_EQ(t.count(QStringLiteral("W(113) - Drukowano dnia")), strony);
}

// Pictures of a balance confirmation's two parts and of a payment demand in the preview.
KELM_PICTURE(WydrukiPdf, Pictures)
{
    // Takes pictures of the dialogs and the preview instead of reading a PDF, so it drives the
    // preview itself and does not use drukuj.
    ui::WindowPictures obrazy(testenv::pictureFolder());
    Okna o;
    o.sql(QStringLiteral("UPDATE KL_KONTAKT SET LOKAL = '3' WHERE ID = ?"), {o.t.kontrA});
    // The three postings leave 1230.00 - 230.00 + 410.50 = 1410.50 owed by Alfa.
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1230.00"), QStringLiteral("FV/12/2010"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 15));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("230.00"), QStringLiteral("FV/12/2010"),
               QDate(kRok, 3, 20), QDate(kRok, 3, 20));
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("410.50"), QStringLiteral("FV/31/2010"),
               QDate(kRok, 4, 2), QDate(kRok, 4, 16));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    // 109 is the balance confirmation and 106 the demand; each goes through selection, question
    // and preview in turn.
    for (const int numer : {109, 106}) {
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            s->lstWydruk->setCurrentRow(int(s->numery().indexOf(QString::number(numer))));
            s->actPrint->trigger();
        });
        auto salda = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [&obrazy](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiSalda *>(d);
            s->dtpPlatnosc->setDate(QDate(kRok, 6, 30));
            // Gives the dialog time to finish drawing after its fields were set, before it is
            // saved.
            ui::WindowPictures::settle(300);
            obrazy.save(s, QStringLiteral("potwierdzenie-salda-pytanie"));
            s->actOk->trigger();
        });
        // Armed in both rounds like the one above, although each printout asks just one of the two
        // questions.
        auto wezwanie = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [&obrazy](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 6, 30));
            s->edtKwota->setText(QStringLiteral("15"));
            ui::WindowPictures::settle(300);
            obrazy.save(s, QStringLiteral("wezwanie-pytanie"));
            s->actOk->trigger();
        });
        // vDrukuj returns only after the preview is closed, so the preview has to be worked from a
        // timer that runs meanwhile.
        QTimer czekaj;
        QObject::connect(&czekaj, &QTimer::timeout, [&] {
            // The preview may not exist yet, may still be hidden or may be laying out its pages;
            // until that is over, each tick does nothing.
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            // Stopped before the pictures are taken, so that a later tick cannot start the same
            // steps again while they run.
            czekaj.stop();
            frmPreview->actFit100->trigger();
            ui::WindowPictures::settle(600);
            obrazy.save(frmPreview, numer == 109 ? QStringLiteral("potwierdzenie-salda-a") : QStringLiteral("wezwanie"));
            // The confirmation's second part is on its last page, so it needs a further picture
            // after moving there.
            if (numer == 109) {
                frmPreview->actLast->trigger();
                ui::WindowPictures::settle(300);
                obrazy.save(frmPreview, QStringLiteral("potwierdzenie-salda-b"));
            }
            // Closing the preview is what lets vDrukuj return and the loop go on.
            frmPreview->close();
        });
        // Started before printing, and the lambda's references stay valid because vDrukuj returns
        // before this round's variables go out of scope.
        czekaj.start(50);
        frmRozrachunki->vDrukuj();
    }
    // Three pictures for the confirmation, its question and parts A and B, and two for the demand,
    // its question and the letter.
    EXPECT_EQ(obrazy.count(), 5);
}

} // namespace
