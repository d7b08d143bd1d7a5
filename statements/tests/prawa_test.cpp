// Every action of the statements' windows that writes, refused to a user one level below the
// right it needs (adding and changing 1, deleting 3) with the rights box and nothing written:
// the algorithms and their sets, the algorithm types, the balance sheets, the templates with
// their rows, and the printouts made from them. A user who may only look opens a balance sheet
// and prints it.

#include "statements/czestawienia.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmszablony.h"
#include "statements/tfrmtypyalgorytmow.h"

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for the rights tests. An opener such as algorytmy() or szablony() opens a window through
// the module and puts it on the seeded rows. stan() is then compared before and after an action,
// and zamknijOkna() clears the desktop for the next case. The openers return null when the window
// did not open, so callers check the pointer first.
struct Prawa : ksiegi::Ksiegi {
    CZestawienia modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;

    // Set 60 with two algorithms, one of them with a component; a balance sheet; template 70
    // on the set with one row and a printout made from it.
    Prawa()
    {
        // The main window has to be there, shown and active before a statements window is opened,
        // because the openers look their windows up among its MDI children.
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
        // Rows go in from parent to child (set, algorithm, component; template, row, printout,
        // printout row), so that each ID named by a later insert already exists. The IDs are fixed
        // because the openers locate 60, 6001 and 70 by number.
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'Próbny')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (6001, 60, 'A100', 'Kasa', 'K001')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (6002, 60, 'A101', 'Inne', 'K001')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                           "VALUES (5001, 6001, 'K001', '130', 'KW')"));
        // BLOKADA starts at 0, so a lock that got through would change the value stan() reads.
        sql(QStringLiteral("INSERT INTO ZE_BILANS (ID, DATA, ID_OKRESU, KOREKTA, WERSJA, BLOKADA) VALUES (1400, '2010-01-31', 1, 1, 1, 0)"));
        sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, JAKABAZA1) "
                           "VALUES (70, 60, 'Rachunek', 1, 0, 'Bieżący rok', 1)"));
        sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, ID_ALG1) "
                           "VALUES (7001, 70, 1, 'A.', 'Kasa', 6001)"));
        sql(QStringLiteral("INSERT INTO ZE_WYDRUKI (ID, ID_SZABLONU, TYTUL, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, JAKABAZA1, DATA) "
                           "VALUES (80, 70, 'Rachunek', 1, 0, 'Bieżący rok', 1, '2010-03-31')"));
        // The stored value 5 is there to be overwritten: a fetch that got through would leave the
        // row count alone and show only in this number.
        sql(QStringLiteral("INSERT INTO ZE_WYDRUKI_WIERSZE (ID, ID_WYDRUKU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, ID_ALG1, "
                           "WARTOSC1) VALUES (8001, 80, 1, 'A.', 'Kasa', 6001, 5)"));
    }
    ~Prawa()
    {
        // The children are closed and deleted while the main window still stands. The window
        // itself goes before modul, which as a member outlives the destructor's body.
        zamknijOkna();
        glowne.reset();
    }
    // Closes the child windows in rounds, since one may still be waiting for its deferred
    // deletion, or leave another behind, after the first pass. DeferredDelete events are sent
    // explicitly because processEvents() does not deliver them. The limit of four rounds keeps a
    // window that refuses to close from hanging the test.
    void zamknijOkna()
    {
        for (int i = 0; i < 4 && !glowne->mdiChildren().isEmpty(); ++i) {
            glowne->closeAllChildren();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Opens the algorithms window with set 60 chosen and algorithm 6001 current, so that the
    // change, delete and component actions have a row to work on.
    TfrmAlgorytm *algorytmy()
    {
        CZestawienia::vAlgorytmyMDI(qApp);
        auto *l = qobject_cast<TfrmAlgorytm *>(glowne->findMdiChild(QStringLiteral("TfrmAlgorytm")));
        if (l) {
            // idTypow runs parallel to the entries of cmbTypy, so the position of ID 60 in it is
            // also the combo index to select.
            const int i = int(l->idTypow.indexOf(60));
            EXPECT_GE(i, 0);
            l->cmbTypy->setCurrentIndex(i);
            // The change handler is called directly, so the set is loaded however the combo's own
            // signals are wired. It has to come before the locate below, which looks for 6001
            // among that set's algorithms.
            l->cmbTypyChange();
            EXPECT_TRUE(DMZ->queAlg->locate(QStringLiteral("ID"), 6001));
            // Runs after the locate so that 6001 is the current algorithm; it is the one with a
            // component, 5001.
            l->vPokazSkladniki();
        }
        return l;
    }
    TfrmBilans *bilans()
    {
        CZestawienia::vBilansMDI(qApp);
        return frmBilans;
    }
    TfrmSzablony *szablony()
    {
        CZestawienia::vSzablonyWydrukiMDI(qApp);
        if (frmSzablony) {
            // The template is made current before its printouts are shown, so that printout 80 is
            // there for the printout actions.
            DMZ->queSzablony->locate(QStringLiteral("ID"), 70);
            frmSzablony->vPokazWydruki();
        }
        return frmSzablony;
    }
    // What the statements' tables hold.
    QStringList stan()
    {
        // One entry per table with its name and row count, such as "ZE_BILANS 1". The counts
        // reveal a row added or deleted.
        QStringList s;
        for (const char *t : {"ZE_ALGORYTMY_TYPY", "ZE_ALGORYTM", "ZE_ALGORYTM_SKLAD", "ZE_BILANS", "ZE_SZABLONY", "ZE_SZABLONY_WIERSZE",
                              "ZE_WYDRUKI", "ZE_WYDRUKI_WIERSZE"})
            s << QLatin1String(t) + QLatin1Char(' ') + wartosc(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toString();
        // Locking a sheet and fetching values change rows in place and leave the counts as they
        // are, so these two columns are read out in full.
        s << wiersze(QStringLiteral("SELECT BLOKADA FROM ZE_BILANS"))
          << wiersze(QStringLiteral("SELECT CAST(WARTOSC1 AS VARCHAR(20)) FROM ZE_WYDRUKI_WIERSZE"));
        return s;
    }
};

} // namespace

// Runs each row of the table as a user whose level is one below the right that action needs. It
// expects one box, the refusal, and an unchanged stan().
TEST(PrawaZestawien, EveryWritingActionIsRefusedToAUserJustBelowItsRight)
{
    Prawa p;
    // Other boxes are answered Yes, so an action that asked for confirmation before checking the
    // right would go on to write. Together with the box count of 1 below, this means the refusal
    // has to come before any question.
    p.boxes.setFallback(ui::MessageBox::Button::Yes);
    // The window's action triggered; the window must have opened.
    auto wyzwol = [&p](auto *okno, auto czlon) {
        // The window comes as a pointer and the action as a pointer to member, so one lambda
        // serves windows of different classes. An ASSERT here returns from the lambda only, not
        // from the test; the loop then still makes its own checks.
        ASSERT_TRUE(okno) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        QAction *a = okno->*czlon;
        ASSERT_TRUE(a);
        a->trigger();
    };
    const struct {
        // klasa is the window name the rights are granted under, and poziom is the level the
        // action needs. The functions capture p and wyzwol by reference, so they must run while
        // this test's locals live.
        const char *nazwa, *klasa;
        int poziom;
        std::function<void()> akcja;
    } akcje[] = {
        {"add an algorithm", "TfrmAlgorytm", 1, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actDodaj); }},
        {"change an algorithm", "TfrmAlgorytm", 1, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actModyfikuj); }},
        {"delete an algorithm", "TfrmAlgorytm", 3, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actUsun); }},
        {"delete a whole set", "TfrmAlgorytm", 3, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::UsunCalyZestaw); }},
        {"add a component", "TfrmAlgorytm", 1, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actDodajOpis); }},
        {"change a component", "TfrmAlgorytm", 1, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actModyfikujOpis); }},
        {"delete a component", "TfrmAlgorytm", 3, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actUsunOpis); }},
        {"import algorithms", "TfrmAlgorytm", 1, [&] { wyzwol(p.algorytmy(), &TfrmAlgorytm::actImport); }},
        {"add an algorithm type", "TfrmAlgorytm", 1,
         [&] {
             // The types window is reached from the algorithms window, and its actions are checked
             // against the rights of TfrmAlgorytm. Opening it must raise no box, or the count of 1
             // would be exceeded.
             wyzwol(p.algorytmy(), &TfrmAlgorytm::actTypy);
             auto *t = qobject_cast<TfrmTypyAlgorytmow *>(p.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")));
             ASSERT_TRUE(t);
             wyzwol(t, &TfrmTypyAlgorytmow::actDodaj);
         }},
        {"change an algorithm type", "TfrmAlgorytm", 1,
         [&] {
             wyzwol(p.algorytmy(), &TfrmAlgorytm::actTypy);
             auto *t = qobject_cast<TfrmTypyAlgorytmow *>(p.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")));
             ASSERT_TRUE(t);
             wyzwol(t, &TfrmTypyAlgorytmow::actModyfikuj);
         }},
        {"delete an algorithm type", "TfrmAlgorytm", 3,
         [&] {
             wyzwol(p.algorytmy(), &TfrmAlgorytm::actTypy);
             auto *t = qobject_cast<TfrmTypyAlgorytmow *>(p.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")));
             ASSERT_TRUE(t);
             wyzwol(t, &TfrmTypyAlgorytmow::actUsun);
         }},
        {"add a balance sheet", "TfrmBilans", 1, [&] { wyzwol(p.bilans(), &TfrmBilans::actDodaj); }},
        // The balance sheet opens for a user who may only look; its writes are refused there.
        {"compute a balance sheet", "TfrmBilans", 1,
         [&] {
             // actModyfikuj has to open the sheet without a box even at level 0. The single
             // refusal counted in the loop then belongs to the action inside the sheet.
             wyzwol(p.bilans(), &TfrmBilans::actModyfikuj);
             ASSERT_TRUE(frmBilansDane);
             wyzwol(frmBilansDane, &TfrmBilansDane::actPobierz);
         }},
        {"save a balance sheet", "TfrmBilans", 1,
         [&] {
             wyzwol(p.bilans(), &TfrmBilans::actModyfikuj);
             ASSERT_TRUE(frmBilansDane);
             wyzwol(frmBilansDane, &TfrmBilansDane::actZapisz);
         }},
        {"delete a balance sheet", "TfrmBilans", 3, [&] { wyzwol(p.bilans(), &TfrmBilans::actUsun); }},
        {"lock a balance sheet", "TfrmBilans", 1, [&] { wyzwol(p.bilans(), &TfrmBilans::Zablokuj); }},
        {"add a template", "TfrmSzablony", 1, [&] { wyzwol(p.szablony(), &TfrmSzablony::btnNowySzablon); }},
        {"change a template's columns", "TfrmSzablony", 1, [&] { wyzwol(p.szablony(), &TfrmSzablony::btnKolumny); }},
        {"delete a template", "TfrmSzablony", 3, [&] { wyzwol(p.szablony(), &TfrmSzablony::btnKasujSzablon); }},
        {"copy a template with its set", "TfrmSzablony", 1, [&] { wyzwol(p.szablony(), &TfrmSzablony::PowielSZABLON_ALGORYTM1); }},
        {"make a printout", "TfrmSzablony", 1, [&] { wyzwol(p.szablony(), &TfrmSzablony::btnDodajWydruk); }},
        {"delete a printout", "TfrmSzablony", 3, [&] { wyzwol(p.szablony(), &TfrmSzablony::btnUsunWydruk); }},
        {"fetch a printout's values", "TfrmSzablony", 1,
         [&] {
             // Opening the printout is allowed at level 0 as well; only the fetch within it is to
             // be refused.
             wyzwol(p.szablony(), &TfrmSzablony::btnWybierzWydruk);
             ASSERT_TRUE(frmWydrukiWiersze);
             wyzwol(frmWydrukiWiersze, &TfrmWydrukiWiersze::btnPobierz);
         }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // The flags are view, then levels 1, 2 and 3. An action needing 3 runs at level 2 with
        // flags 1, 1, 1, 0, and one needing 1 runs at level 0 with only the view flag set.
        const int ponizej = c.poziom - 1;
        p.uzytkownikZPrawami(QString::fromLatin1(c.klasa), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        // Confirms that the flags really gave the intended level. With a lower level the refusal
        // would prove nothing about the border.
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromLatin1(c.klasa)), ponizej);
        // The state is taken after the user is set up and the boxes are cleared last, so that
        // nothing from the preparation counts as the action's doing.
        const QStringList przed = p.stan();
        p.boxes.clear();
        c.akcja();
        // Lets whatever the action posted run before the boxes are counted and the tables read.
        QApplication::processEvents();
        ASSERT_EQ(p.boxes.count(), 1) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p.stan(), przed);
        // The windows are closed between cases so that the next one opens its windows under its
        // own user's rights.
        p.zamknijOkna();
    }
}

// A user who may only look opens a balance sheet from the list by F2 and prints it by Ctrl+P,
// read back; its pages and month take no typing, and nothing is written.
TEST(PrawaZestawien, AViewOnlyUserOpensAndPrintsABalanceSheet)
{
    Prawa p;
    // A non-zero amount is needed to recognise in the printed text: 1234.5 must come out as "1
    // 234,50".
    p.sql(QStringLiteral("UPDATE ZE_BILANS SET A1 = 1234.5, P1 = 1234.5 WHERE ID = 1400"));
    p.uzytkownikZPrawami(QStringLiteral("TfrmBilans"), 1, 0, 0, 0);
    const QStringList przed = p.stan();
    TfrmBilans *l = p.bilans();
    ASSERT_TRUE(l);
    // The click gives the grid the keyboard focus, without which F2 would not reach the list.
    klawiatura::kliknijW(l->DBGrid1);
    klawiatura::klawisz(Qt::Key_F2);
    TfrmBilansDane *e = frmBilansDane;
    ASSERT_TRUE(e) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < e->PageControl1->count(); ++i)
        EXPECT_FALSE(e->PageControl1->widget(i)->isEnabled()) << i;
    EXPECT_FALSE(e->DBLookupComboBox1->isEnabled());
    EXPECT_FALSE(e->btnPobierz->isVisible());
    EXPECT_FALSE(e->Image1->isVisible()) << "not locked, only shown";
    const QString plik = p.folder.file(QStringLiteral("bilans.pdf"));
    p.boxes.clear();
    p.boxes.answer(ui::MessageBox::Button::No);
    {
        // The helper must exist before Ctrl+P opens the preview, and its block ends before the
        // file is read back.
        testenv::ZapisPodgladu zapis(plik);
        klawiatura::kliknijW(e->PageControl1);
        klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(zapis.strony(), 1) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    const QString t = testenv::pdfLinesText(plik);
    EXPECT_TRUE(t.contains(QStringLiteral("Sporządzony na dzień : 31/01/2010"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1 234,50"))) << t.toStdString();
    // The shortcut is tried as well as the buttons: Ctrl+S must end in the refusal, and the state
    // read afterwards must equal the one taken before the list was opened.
    p.boxes.clear();
    klawiatura::kliknijW(e->PageControl1);
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(p.stan(), przed);
    dmMain->UstalUzytkownikID(0);
}
