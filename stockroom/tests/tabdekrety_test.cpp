// The posting table's windows: a rule typed cell by cell, its numbered faults, the debit mask that
// may name the receiving warehouse only for a transfer out, deletion with its question and right.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmtabdekrety.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Regula = TfrmTabDekretyDane::Regula;

// Tests the rules of the posting table from the plain check up to the windows. sBledy is called
// directly with rules as values; the window tests start from the module's launcher, take the list
// from the shared frmTabDekrety and find the editor by its type among the main window's children.
// Results are read from the table XQ_TAB_DEKRETY and from the recorded message boxes, whose
// answers must be set before the action that asks. The list is disabled while its editor is open,
// so the editor has to be closed, and events run, before the list is used again.
TEST(TablicaDekretow, ARuleIsRefusedWithItsNumberedFaults)
{
    // Holds the code, warehouse, KM, examined account, debit mask, credit mask and sign. A
    // warehouse of -1 and a KM of 0 count as chosen, for this rule has no faults, while an empty
    // Regula is reported for both.
    const Regula pelna{1, -1, 0, QStringLiteral("4"), QStringLiteral("310-ZZ"), QString(), 1};
    struct Przypadek {
        const char *nazwa;
        Regula r;
        // Empty for a rule that is accepted. Faults are numbered as they are found, not by kind:
        // the missing examined account is number 4 when nothing is chosen and number 1 when only
        // the masks are blank.
        QString bledy;
    } przypadki[] = {
        {"a debit mask alone", pelna, {}},
        {"nothing chosen", Regula{}, QStringLiteral(" Błędy: \n1.Brak Kodu dokumentu !\n2.Brak magazynu !\n3.Brak KM !\n"
                                                    "4.Brak Konta badanego !\n5.Brak konta WN lub MA !\n")},
        {"blank masks", Regula{1, -1, 0, QStringLiteral("   "), QStringLiteral("  "), QString(), 1},
         QStringLiteral(" Błędy: \n1.Brak Konta badanego !\n2.Brak konta WN lub MA !\n")},
        {"X in the debit of a receipt", Regula{1, -1, 0, QStringLiteral("4"), QStringLiteral("310-XX"), QString(), 1},
         QStringLiteral(" Błędy: \n1.Znak X w koncie WN tylko dla dokumentu M- !\n")},
        {"X in the debit of a transfer out", Regula{101, -1, 0, QStringLiteral("A"), QStringLiteral("310-XX"), QStringLiteral("310-XX"), 1}, {}},
        {"X in the credit of a receipt", Regula{1, -1, 0, QStringLiteral("A"), QString(), QStringLiteral("310-XX"), -1}, {}},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(TfrmTabDekretyDane::sBledy(p.r), p.bledy) << p.nazwa;
}

TEST(TablicaDekretow, TheEditorStoresARuleTypedCellByCellAndTheListDeletesIt)
{
    ksiegi::Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (51, 'A1', 'Główny')"));
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    CMaterialowka::vTabDekretyMDI();
    ASSERT_TRUE(frmTabDekrety);
    TfrmTabDekrety *lista = frmTabDekrety;
    // Nothing to delete: no question.
    k.boxes.clear();
    // The table is still empty, so there is no rule to ask about.
    lista->findChild<QAction *>(QStringLiteral("actUsun"))->trigger();
    EXPECT_EQ(k.boxes.count(), 0);

    lista->findChild<QAction *>(QStringLiteral("actDodaj"))->trigger();
    auto *e = glowne->findChild<TfrmTabDekretyDane *>();
    ASSERT_TRUE(e);
    // The list stays locked until the editor is gone, so no second action can start from it.
    EXPECT_FALSE(lista->isEnabled());
    e->cmbKod->setCurrentIndex(e->cmbKod->findData(1));
    e->cmbMagazyn->setCurrentIndex(e->cmbMagazyn->findData(-1));
    // Takes the first entry if there is none for -1. Which one it was does not matter below, as
    // the stored row is read without its KM.
    e->cmbKM->setCurrentIndex(e->cmbKM->findData(-1) >= 0 ? e->cmbKM->findData(-1) : 0);
    // One character goes into each cell, starting at the first. Cells past the text keep what they
    // held, and the text must not be longer than the row of cells.
    const auto wpisz = [](const QList<QLineEdit *> &komorki, const QString &s) {
        for (int i = 0; i < s.size(); ++i)
            komorki[i]->setText(s.mid(i, 1));
    };
    wpisz(e->edtBadane, QStringLiteral("4"));
    wpisz(e->edtWn, QStringLiteral("310-XX"));
    e->edtWn[3]->clear(); // a gap: "310XX"
    k.boxes.clear();
    // The code is still 1, a receipt, so the X in the debit is refused; the editor stays open with
    // all that was typed.
    e->btnZapisz->click();
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Błędy: \n1.Znak X w koncie WN tylko dla dokumentu M- !\n"));
    ASSERT_TRUE(glowne->findChild<TfrmTabDekretyDane *>());
    // Only the code changes. The same masks are now allowed, since 101 is the transfer out.
    e->cmbKod->setCurrentIndex(e->cmbKod->findData(101));
    e->btnZapisz->click();
    // Lets the editor finish closing before it is looked for.
    QCoreApplication::processEvents();
    EXPECT_FALSE(glowne->findChild<TfrmTabDekretyDane *>());
    EXPECT_TRUE(lista->isEnabled());
    // The mask is stored without the emptied cell, as 310XX. The row ends in a blank because the
    // credit is empty, and the sign is 1 though the test never set it.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_KODU_DOK, ID_MAGAZYNU, KTO_BADANE, ZNAK, KTO_WN, COALESCE(KTO_MA, '') FROM XQ_TAB_DEKRETY")),
              QStringList{QStringLiteral("101 -1 4 1 310XX ")});

    // Changed and closed without saving: the question, No keeps the stored rule.
    lista->findChild<QAction *>(QStringLiteral("actModyfikuj"))->trigger();
    // The first editor is gone, so the old pointer must not be used and the new one is looked up.
    e = glowne->findChild<TfrmTabDekretyDane *>();
    ASSERT_TRUE(e);
    // The stored 310XX fills the cells from the first without a gap, so the fourth, emptied
    // before, now holds the first X.
    EXPECT_EQ(e->edtWn[3]->text(), QStringLiteral("X"));
    // A change is needed, as closing has to find something to ask about.
    e->edtMa[0]->setText(QStringLiteral("2"));
    // Set before close(), because the question comes up while the window is closing.
    k.boxes.setFallback(testenv::Button::No);
    e->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w Tablicy Dekretów ?"));
    // The 2 typed into the credit was dropped, so the stored rule still has none.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COALESCE(KTO_MA, '') FROM XQ_TAB_DEKRETY")).toString(), QString());

    // Deleting asks first.
    k.boxes.setFallback(testenv::Button::Yes);
    lista->findChild<QAction *>(QStringLiteral("actUsun"))->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Usunąć wybrane konto dekretacji?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_TAB_DEKRETY")).toInt(), 0);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

// The list's right-click menu adds, changes and deletes a rule, Del deleting in the list and
// Enter changing; the editor names how a transfer out's rule is written only while the code
// M- is chosen.
TEST(TablicaDekretow, TheListsMenuAndKeysAndTheTransferHint)
{
    ksiegi::Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN) "
                         "VALUES (7, 101, -1, -1, '4', 1, '310-XX')"));
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    CMaterialowka::vTabDekretyMDI();
    ASSERT_TRUE(frmTabDekrety);
    TfrmTabDekrety *lista = frmTabDekrety;
    // Only actions with a text are listed. A tab in the text becomes a bar and a real shortcut
    // goes in brackets, so the list expected below shows that Ins and F2 are merely written in the
    // text while Del is set as the action's shortcut.
    QStringList menu;
    for (const QAction *a : lista->grdTabDekrety->actions())
        if (!a->text().isEmpty())
            menu << a->text().remove(QLatin1Char('&')).replace(QLatin1Char('\t'), QLatin1Char('|')) +
                        (a->shortcut().isEmpty() ? QString() : QStringLiteral(" [") + a->shortcut().toString() + QLatin1Char(']'));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Dodaj konto|Ins"), QStringLiteral("Modyfikuj konto|F2"), QStringLiteral("Usuń konto [Del]")}));

    // Gives the list the focus; the key press that follows goes there.
    klawiatura::kliknijW(lista->grdTabDekrety);
    klawiatura::klawisz(Qt::Key_Return);
    auto *e = glowne->findChild<TfrmTabDekretyDane *>();
    ASSERT_TRUE(e) << "Enter changes the rule";
    // isHidden tells whether the panel itself was hidden, whatever the state of the windows around
    // it.
    EXPECT_FALSE(e->pnlMM->isHidden()) << "a transfer out's rule";
    EXPECT_FALSE(e->lblMPlus->isHidden());
    QStringList podpowiedz;
    for (const QLabel *l : e->pnlMM->findChildren<QLabel *>())
        podpowiedz << l->text();
    EXPECT_EQ(podpowiedz, (QStringList{QStringLiteral("Wpisujemy dekret"), QStringLiteral("w dokumencie M-"), QStringLiteral("WN i MA tylko  ")}));
    // Changing the code also changes the rule, so closing will ask whether to save. The No set
    // below keeps the stored rule at 101.
    e->cmbKod->setCurrentIndex(e->cmbKod->findData(1));
    EXPECT_TRUE(e->pnlMM->isHidden()) << "not for a receipt";
    EXPECT_TRUE(e->lblMMinus->isHidden());
    k.boxes.setFallback(testenv::Button::No);
    e->close();
    QCoreApplication::processEvents();
    // A disabled list would take neither the click nor the key, so there is no point in going on.
    ASSERT_TRUE(lista->isEnabled());

    // The editor had the focus in between, so the list needs the click again.
    klawiatura::kliknijW(lista->grdTabDekrety);
    k.boxes.clear();
    // The general answer is still No from closing the editor; without this Yes the rule would
    // stay.
    k.boxes.answer(testenv::Button::Yes);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Usunąć wybrane konto dekretacji?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_TAB_DEKRETY")).toInt(), 0) << "Del deletes the rule";
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace

#include "testing/pictures.h"

#include <ui/helpwindow.h>

namespace {

// The posting table's list and its editor on a rule of a transfer out, and the closing and
// posting windows beside it.
KELM_PICTURE(ObrazyZamkniecia, PostingTableClosingAndPosting)
{
    const QString folder = testenv::pictureFolder();
    ksiegi::Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (51, 'A1', 'Główny', ?)"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0))});
    // The number comes from the table's generator, so it cannot clash with one drawn from it
    // later. Both masks may carry the X, the code being a transfer out.
    k.sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                         "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), 101, -1, -1, 'A', 1, '310-XX', '310-XX')"));
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 860);
    glowne->show();
    // Handling one event may queue others, such as layout and painting, so several rounds are run
    // to let the windows settle before a picture.
    const auto pokaz = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    CMaterialowka::vTabDekretyMDI();
    ASSERT_TRUE(frmTabDekrety);
    frmTabDekrety->findChild<QAction *>(QStringLiteral("actModyfikuj"))->trigger();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/tablica-dekretow.png")));
    // F1 in the posting table's editor: the stock help page.
    QWidget *fokus = QApplication::focusWidget();
    // The key is sent to the focused widget, so there must be one.
    ASSERT_TRUE(fokus);
    QTest::keyClick(fokus, Qt::Key_F1);
    pokaz();
    // The help page is pictured only if its window exists, and is deleted before the next windows
    // open.
    if (ui::HelpWindow *pomoc = ui::HelpWindow::instance()) {
        EXPECT_TRUE(pomoc->grab().save(folder + QStringLiteral("/tablica-dekretow-pomoc.png")));
        delete pomoc;
    }
    // Closes the list and its editor, so the next picture shows the closing window without them.
    glowne->closeAllChildren();
    pokaz();
    CMaterialowka::vZamkniecieMCMDI();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zamkniecie.png")));
    glowne->closeAllChildren();
    pokaz();
    CMaterialowka::vDekretacjaMDI();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/dekretacja.png")));
    glowne->closeAllChildren();
    pokaz();
}

} // namespace
