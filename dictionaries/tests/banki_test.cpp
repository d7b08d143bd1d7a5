// Banks: the list without the placeholder bank, the editor's checks of the account number and
// the ledger code, the scheme that opens the transfer settings, renaming a bank an account is
// bound to and the refused delete of such a bank.

#include "bazaaktualna.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmbanki.h"
#include "dictionaries/tfrmbankidane.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// A desk with the bank list open over one known bank, 301, which account 9601 is bound to.
struct Banki : aktualna::Stol {
    Banki()
    {
        sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                           "VALUES (301, '12 ABCD 0001', 'PKA', 'Bank Ąbecadło', 0, 0, 'TEST', CURRENT_TIMESTAMP)"));
        // SLOWNIK_ID 301 ties the account to the bank inserted above. The tests of renaming and of
        // the refused delete rely on this link.
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, SLOWNIK_NALEZY, SLOWNIK_ID) "
                           "VALUES (9601, 'Bank Ąbecadło', '9601', 'TEST', CURRENT_TIMESTAMP, 1, 301)"));
        // The list is opened after the rows are inserted, so its query finds them.
        dmKartoteka->BankMDI();
        l = p.okno<TfrmBanki>();
        // An ASSERT cannot be used in a constructor because it returns from the function, so the
        // tests assert the pointer again before they use it.
        EXPECT_TRUE(l);
    }
    TfrmBanki *l = nullptr;
};

// Goes through three new banks: one empty, one repeating the number and code of bank 301, and one
// that is accepted.
TEST(Banki, ListLeavesOutThePlaceholderAndTheEditorChecksNumberAndCode)
{
    Banki s;
    ASSERT_TRUE(s.l);
    EXPECT_EQ(s.l->caption(), "Banki");
    EXPECT_FALSE(s.l->queData->locate(QStringLiteral("ID"), 0));
    struct Przypadek {
        // The errors are expected in this order and numbering. "12 abcd 0001" collides with the
        // stored "12 ABCD 0001", so letter case does not count in the number. The third case is
        // accepted with "pka" beside the stored "PKA", so it does count in the code. An empty last
        // text means that the save must succeed.
        const char *konto, *kod, *nazwa, *bledy;
    } const przypadki[] = {
        {"", "", "", "1. Nazwa banku nie może być pusta! \n2. Konto bankowe nie może być puste! \n"
                     "3. Nazwa JV nie może być pusta! \n"},
        {"12 abcd 0001", "PKA", "Drugi", "1. Numer konta bankowego musi być unikalny ! \n2. Nazwa JV musi być unikalna ! \n"},
        {"12 abcd 0002", "pka", "Trzeci", ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Drops the boxes of the previous case, so that the counts below belong to this one alone.
        s.boxes.clear();
        s.l->vDodaj();
        auto *e = s.p.okno<TfrmBankiDane>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption(), "Banki : Nowy Bank");
        EXPECT_EQ(e->edtSchemat->text(), "BRAK");
        EXPECT_FALSE(e->chbGrupowanie->isEnabled()) << "no bank file, no transfer settings";
        EXPECT_FALSE(e->edtSciezka->isEnabled());
        klawiatura::wpiszWPole(e->edtKonto, QString::fromUtf8(p.konto));
        klawiatura::wpiszWPole(e->edtKod, QString::fromUtf8(p.kod));
        klawiatura::wpiszWPole(e->edtNazwa, QString::fromUtf8(p.nazwa));
        e->actZapisz->trigger();
        pulpit::usunZamkniete();
        if (*p.bledy) {
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().text,
                      QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + QString::fromUtf8(p.bledy));
            // The refused editor still holds typed values; No answers the question asked on
            // cancelling, and the next case starts with a new editor.
            s.boxes.answer(Button::No);
            e->actAnuluj->trigger();
            pulpit::usunZamkniete();
        } else {
            EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        }
    }
    // The bank saved without a scheme must have 0 in both columns. A NULL in either would make the
    // joined text NULL and fail the comparison.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT PROCEDURA || '/' || GRUPOWANIE FROM KL_BANKI WHERE NAZWA = 'Trzeci'")).toString(),
              "0/0");
}

// "Zamknij wszystkie" with an editor open over its list: the editor, opened last, is asked first,
// while the list's rows it edits are still there, and what was typed is saved on Yes.
TEST(Banki, ClosingEveryWindowAsksTheEditorBeforeItsListGoes)
{
    Banki s;
    ASSERT_TRUE(s.l);
    s.l->vZmien();
    auto *e = s.p.okno<TfrmBankiDane>();
    ASSERT_TRUE(e);
    klawiatura::wpiszWPole(e->edtNazwa, QStringLiteral(" zmieniony"));
    // The expected name is read back from the field, so the test does not depend on whether the
    // typing adds to the old name or replaces it.
    const QString nazwa = e->edtNazwa->text();
    // Without a real change there would be no question about saving and the rest of the test would
    // prove nothing.
    ASSERT_NE(nazwa, QStringLiteral("Bank Ąbecadło"));
    s.boxes.clear();
    s.boxes.answer(Button::Yes);
    // The guarded pointer becomes null when the editor is destroyed, which the handler below uses
    // to learn whether the editor is still there.
    QPointer<TfrmBankiDane> edytor = e;
    bool bEdytorPrzezylListe = false;
    // Runs while the list is being destroyed. An editor still alive at that moment sets the flag,
    // which means the windows went in the wrong order.
    QObject::connect(s.l, &QObject::destroyed, [&] { bEdytorPrzezylListe = !edytor.isNull(); });
    ui::MdiMainWindow::current()->closeAllChildren();
    pulpit::usunZamkniete();
    // Comparing the whole list of texts also proves that no second question or error box appeared.
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Zapisać wprowadzone zmiany ?")});
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM KL_BANKI WHERE ID = 301")).toString(), nazwa);
    EXPECT_TRUE(ui::MdiMainWindow::current()->mdiChildren().isEmpty());
    EXPECT_FALSE(bEdytorPrzezylListe) << "the editor goes before the list whose rows it edits";
}

// The editor opens with the cursor in its first field, so what is typed at once is the account
// number, not lost.
TEST(Banki, TheEditorOpensWithTheCursorInTheAccountNumber)
{
    // The desk is built anew for each pass, so the editor for a new bank leaves nothing behind for
    // the editor of an existing one.
    for (bool nowy : {true, false}) {
        SCOPED_TRACE(nowy ? "new" : "change");
        Banki s;
        ASSERT_TRUE(s.l);
        if (nowy)
            s.l->vDodaj();
        else
            s.l->vZmien();
        auto *e = s.p.okno<TfrmBankiDane>();
        ASSERT_TRUE(e);
        QApplication::processEvents();
        // The window's own focus widget is asked for, which works even when the test window is not
        // the active one on the desktop.
        QWidget *fokus = e->window()->focusWidget();
        ASSERT_EQ(fokus, e->edtKonto) << (fokus ? qPrintable(fokus->objectName()) : "nothing");
        QTest::keyClicks(fokus, QStringLiteral("99 PKO"));
        // Only the end is compared, because an existing bank may already have a number in front of
        // the typed text.
        EXPECT_TRUE(e->edtKonto->text().endsWith(QStringLiteral("99 PKO"))) << qPrintable(e->edtKonto->text());
        // It fits a 1400 x 900 screen with the main window's menu, tabs and status bar around it.
        QWidget *ramka = e->parentWidget() ? e->parentWidget() : e;
        // The frame around the editor is measured when there is one, as its title bar takes up
        // height too.
        EXPECT_LE(ramka->height(), 700) << "opens " << ramka->height() << " px tall";
        // The smallest height the layout allows is checked as well, since the window could not be
        // made lower than that.
        EXPECT_LE(e->minimumSizeHint().height(), 700);
    }
}

// Switches the scheme on, off and on again in one editor, then saves and checks that the scheme's
// ID has become the bank's procedure.
TEST(Banki, ChosenSchemeOpensTheTransferSettingsAndBecomesTheProcedure)
{
    Banki s;
    ASSERT_TRUE(s.l);
    s.sql(QStringLiteral("INSERT INTO KL_BANK_SCHEMAT (ID, AKTYWNY, NAZWA) VALUES (77, 1, 'Plik wielobankowy')"));
    ASSERT_TRUE(s.l->queData->locate(QStringLiteral("ID"), 301));
    s.l->vZmien();
    auto *e = s.p.okno<TfrmBankiDane>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Banki : Bank Ąbecadło");
    // An existing scheme shows its name and unlocks the grouping box and the path.
    e->vPokazSchemat(77, true);
    EXPECT_EQ(e->edtSchemat->text(), "Plik wielobankowy");
    EXPECT_TRUE(e->chbGrupowanie->isEnabled());
    EXPECT_TRUE(e->edtSciezka->isEnabled());
    // No scheme has the ID -5, so the editor must fall back to "BRAK" and lock the path again.
    e->vPokazSchemat(-5, true);
    EXPECT_EQ(e->edtSchemat->text(), "BRAK");
    EXPECT_FALSE(e->edtSciezka->isEnabled());
    // Chosen once more so that the save below stores 77 and not the state left by the unknown ID.
    e->vPokazSchemat(77, true);
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT PROCEDURA FROM KL_BANKI WHERE ID = 301")).toInt(), 77);
}

// Follows the link between bank 301 and account 9601 in both directions: a new name travels to the
// account, and the account prevents the delete.
TEST(Banki, RenameReachesTheBoundAccountAndABoundBankIsNotDeleted)
{
    Banki s;
    ASSERT_TRUE(s.l);
    ASSERT_TRUE(s.l->queData->locate(QStringLiteral("ID"), 301));
    s.l->vZmien();
    auto *e = s.p.okno<TfrmBankiDane>();
    ASSERT_TRUE(e);
    // The name is written straight into the list's dataset while the editor is open, and the
    // editor's save then has to store it.
    s.l->queData->edit();
    s.l->queData->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Bank Zmieniony"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    // Nothing in the test touches the account, so its new name can only come from saving the bank.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE ID = 9601")).toString(), "Bank Zmieniony");
    EXPECT_EQ(s.l->Tag, 301);

    s.boxes.clear();
    // One answer is prepared for the question; the warning that follows only reports the failure.
    s.boxes.answer(Button::Yes);
    s.l->vUsun();
    // Two boxes are expected in this order: the question, then the warning with the reason for the
    // refusal.
    ASSERT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.boxes()[0].text, "Usunąć wybrany bank ?");
    EXPECT_EQ(s.boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(s.boxes.last().text,
              "Nie można wykonać operacji usuwania.\n\n Błąd : Kartoteka jest wykorzystywana w planie kont.");
    // The refused delete must leave the row both in the table and, as the next check shows, in the
    // open list.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE ID = 301")).toInt(), 1);
    EXPECT_TRUE(s.l->queData->locate(QStringLiteral("ID"), 301));
}

// Opens the picker with a code and closes it without choosing, so the ID handed back must be the
// one found at opening.
TEST(Banki, NarrowedPickerByCodeHandsBackTheBankFoundAtOpening)
{
    Banki s;
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmKontoDane"), QStringLiteral("Konto"));
    // The code is given in small letters while "PKA" is stored, so the match has to ignore letter
    // case.
    dmKartoteka->BankModalneTekst(w, QStringLiteral("KOD_JV"), QStringLiteral("pka"));
    TfrmBanki *p = nullptr;
    // The fixture's own list is a window of the same class, so the picker is found as the open one
    // that is not s.l.
    for (ui::MdiChild *c : s.p.glowne->mdiChildren())
        if (auto *x = qobject_cast<TfrmBanki *>(c); x && x != s.l && !x->isClosed())
            p = x;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->chbPodpowiedz->text(), "Zawężenie do [pka]");
    EXPECT_EQ(p->iIDZnaleziony, 301);
    p->close();
    pulpit::usunZamkniete();
    EXPECT_TRUE(w->isEnabled());
    // The caller receives 301, the bank that was matched when the picker opened.
    EXPECT_EQ(w->property("Tag").toInt(), 301);
}

} // namespace
