// Every action of the counterparty register that writes, with the window right it needs: a
// user one level below is refused with the rights box and nothing is written.

#include "kontrahenci.h"

#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tedytorkontr.h"
#include "counterparties/tfrmkontrahent.h"

#include <fb/query.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using testenv::Button;

// Takes the first open register it meets, which is unambiguous as long as each round closes its
// windows before the next. Windows already closed but not yet deleted are passed over.
TfrmKontrahent *rejestr()
{
    dmKontr->KontrahentMDI();
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<TfrmKontrahent *>(w); t && !t->isClosed())
            return t;
    return nullptr;
}

} // namespace

TEST(PrawaZapisu, EveryWritingActionOfTheCounterpartyRegisterIsRefusedToAUserJustBelowItsRight)
{
    Kontrahenci k;
    const int grupa = k.grupa(QStringLiteral("Dostawcy"), 0);
    const int alfa = k.dodaj(QStringLiteral("00012"), QStringLiteral("ALFA"), grupa);
    // A snapshot of the counterparties, groups and accounts, ordered by ID so that two snapshots
    // are equal when nothing was written in these columns.
    auto stan = [&] {
        return k.wiersze(QStringLiteral("SELECT ID, KOD_JV, SKROT, PELNA, ID_GRUPA FROM KL_KONTAKT ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NAZWA FROM KL_KONTAKT_GRUPA ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT ORDER BY ID"));
    };
    // Each entry holds the lowest level that may carry out the action: 3 for the two deletions and
    // 1 for the rest.
    const struct {
        const char *nazwa;
        int poziom;
        std::function<void(TfrmKontrahent *)> akcja;
    } akcje[] = {
        {"add a counterparty", 1, [](TfrmKontrahent *o) { o->actDodaj->trigger(); }},
        {"change a counterparty", 1, [](TfrmKontrahent *o) { o->actZmien->trigger(); }},
        {"delete a counterparty", 3, [](TfrmKontrahent *o) { o->actUsun->trigger(); }},
        {"add a group", 1, [](TfrmKontrahent *o) { o->actDodajGrupe->trigger(); }},
        {"add a subgroup", 1, [](TfrmKontrahent *o) { o->actDodajPodgrupe->trigger(); }},
        {"change a group", 1, [](TfrmKontrahent *o) { o->actZmienGrupe->trigger(); }},
        {"delete a group", 3, [](TfrmKontrahent *o) { o->actUsunGrupe->trigger(); }},
        {"add accounts to the chart", 1, [](TfrmKontrahent *o) { o->actDodajDoPlanu->trigger(); }},
        {"update from the DOS edition", 1, [](TfrmKontrahent *o) { o->actAktDos->trigger(); }},
        {"update from the invoicing system", 1, [](TfrmKontrahent *o) { o->actAktFakt->trigger(); }},
        {"update the DOS edition", 1, [](TfrmKontrahent *o) { o->actAktSpKontr->trigger(); }},
        {"link the accounts added by the import", 1, [](TfrmKontrahent *o) { o->actAktBezNazw->trigger(); }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // One level below: a level is the sum of the view, change, add and delete flags less one.
        const int ponizej = c.poziom - 1;
        // For a deletion, level 3, ponizej is 2: view, change and add are set and delete is not,
        // and 3 flags less one make 2. For level 1 it is 0, with the view flag alone.
        k.uzytkownikZPrawami(QStringLiteral("TfrmKontrahent"), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        // Makes sure the flags really give the level meant; otherwise a refusal could come from a
        // user set up too low.
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmKontrahent")), ponizej);
        // Opened anew in each round after the rights are set, so that the window works for this
        // round's user.
        TfrmKontrahent *o = rejestr();
        ASSERT_NE(o, nullptr);
        // The group and a counterparty in it current, so every action has something to act on.
        if (QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(grupa, o->tvGrupy))
            o->tvGrupy->setCurrentItem(w);
        // Called directly so that the list follows the chosen group even if the tree saw no change
        // of its current item.
        o->vZmianaGrupy();
        o->queData->locate(QStringLiteral("ID"), alfa);
        // Taken after the window is open and the row found, so that the comparison covers the
        // action and the closing that follows it.
        const QStringList przed = stan();
        k.boxes.clear();
        // Yes lets a deletion go on past its question to the check of rights; a No would end it
        // there without a refusal.
        k.boxes.setFallback(Button::Yes);
        c.akcja(o);
        QApplication::processEvents();
        // A delete's question may come first; the refusal is the last box and comes once.
        const QString skrzynki = k.boxes.texts().join(QLatin1Char('|'));
        // Adds one for each box with the refusal's caption, so both a missing refusal and a
        // repeated one fail.
        int odmowy = 0;
        for (const auto &b : k.boxes.boxes())
            odmowy += b.caption == QStringLiteral("Brak uprawnień");
        EXPECT_EQ(odmowy, 1) << skrzynki.toStdString();
        // The check above does not stop the test, so there may be no box at all, and then there is
        // no last one to ask for.
        if (k.boxes.count() > 0) {
            EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień")) << skrzynki.toStdString();
        }
        // From here on a question about saving is answered No, so that closing the windows writes
        // nothing by the test's own doing.
        k.boxes.setFallback(Button::No);
        for (ui::MdiChild *okno : k.glowne->mdiChildren())
            okno->close();
        QCoreApplication::processEvents();
        // Deferred deletions are not delivered by processEvents. Sending them here removes the
        // closed windows before the next round looks for a register.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Compared after the windows are closed, so a write made while closing is caught too.
        EXPECT_EQ(stan(), przed);
    }
}

// The card another window opens (the invoice's and the transfer's "..." beside the bank, in the
// bank-account choice): a user who may only view the card used to save it with Ctrl+S. Every
// way it writes, its detail pages' included, is refused with the rights box, opens no editor and
// writes nothing.
TEST(PrawaZapisu, TheCardAnotherWindowOpensRefusesAViewOnlyUserEveryWrite)
{
    Kontrahenci k;
    const int alfa = k.dodaj(QStringLiteral("00012"), QStringLiteral("ALFA"));
    // Gives the bank page a row, so that F2 and Ctrl+Del have something to act on and are not
    // stopped by an empty list.
    k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1), "
                         "?, 1, '12 1020 0000 0000 0000 0000 0001', 'Bank Wiślany')"),
          {alfa});
    // Covers the card and the tables of its detail pages. ZMIENIL is included so that a save
    // changing nothing but that column still shows.
    auto stan = [&] {
        return k.wiersze(QStringLiteral("SELECT ID, KOD_JV, SKROT, PELNA, ZMIENIL FROM KL_KONTAKT ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, KONTO, NAZWA FROM KL_BANK_KONTO ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, ID_KONTAKTU FROM KL_ADRES ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, ID_KONTAKTU FROM KL_NAMIARK ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, ID_KONTR FROM KL_ODBIORCA ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT ORDER BY ID"));
    };
    // The right is set for the card's own class and not for the register, because the card is
    // opened here without the register.
    k.uzytkownikZPrawami(QStringLiteral("TEdycjaKontrahenta"), 1, 0, 0, 0);
    // Typed as key presses because setText would count as a change by the program and not by the
    // user. The finished signal is sent by hand, as the focus stays in the field.
    auto wpiszNazwe = [](TEdycjaKontrahenta *c) {
        c->edtPelna->setFocus();
        c->edtPelna->selectAll();
        QTest::keyClicks(c->edtPelna, QStringLiteral("Zmieniona"));
        emit c->edtPelna->editingFinished();
    };
    // The steps capture k and wpiszNazwe by reference, so the table must stay in the scope where
    // both live.
    const struct {
        const char *droga;
        int strona; // the page the way starts from
        std::function<void(TEdycjaKontrahenta *)> krok;
        QString odmowa;
    } drogi[] = {
        {"Zapisz after typing", 0, [&](TEdycjaKontrahenta *c) { wpiszNazwe(c); c->actZapisz->trigger(); }, dmMain->sBrakDopisuEdycji},
        {"Ctrl+S after typing", 0, [&](TEdycjaKontrahenta *c) { wpiszNazwe(c); QTest::keyClick(c->edtPelna, Qt::Key_S, Qt::ControlModifier); },
         dmMain->sBrakDopisuEdycji},
        {"closing after typing, Yes to saving", 0,
         [&](TEdycjaKontrahenta *c) {
             wpiszNazwe(c);
             // Queues Yes for the question about saving; another question in the same round falls
             // back to No.
             k.boxes.answer(Button::Yes);
             c->close();
         },
         dmMain->sBrakDopisuEdycji},
        {"Ins on the bank accounts", 5, [](TEdycjaKontrahenta *c) { c->actDodaj->trigger(); }, dmMain->sBrakDopisuEdycji},
        {"F2 on the bank accounts", 5, [](TEdycjaKontrahenta *c) { c->actZmien->trigger(); }, dmMain->sBrakDopisuEdycji},
        {"Ctrl+Del on the bank accounts", 5, [](TEdycjaKontrahenta *c) { c->actUsun->trigger(); }, dmMain->sBrakUsuwania},
        {"Ins on the addresses", 1, [](TEdycjaKontrahenta *c) { c->actDodaj->trigger(); }, dmMain->sBrakDopisuEdycji},
        {"Ins on the recipients", 4, [](TEdycjaKontrahenta *c) { c->actDodaj->trigger(); }, dmMain->sBrakDopisuEdycji},
        {"Ins on the contacts", 6, [](TEdycjaKontrahenta *c) { c->actDodaj->trigger(); }, dmMain->sBrakDopisuEdycji},
    };
    QWidget wolajacy;
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, true));
        ASSERT_NE(karta, nullptr);
        // The same add, change and delete actions serve all the detail pages and act on the
        // current one, so the page has to be set before the step runs.
        karta->pgcStrony->setCurrentIndex(d.strona);
        const QStringList przed = stan();
        k.boxes.clear();
        k.boxes.setFallback(Button::No);
        d.krok(karta);
        QApplication::processEvents();
        const QString skrzynki = k.boxes.texts().join(QLatin1Char('|'));
        int odmowy = 0;
        // Compared by the box's text and not its caption, so a refusal to delete does not pass for
        // a refusal to edit, or the reverse.
        for (const auto &b : k.boxes.boxes())
            odmowy += b.text == d.odmowa;
        EXPECT_EQ(odmowy, 1) << skrzynki.toStdString();
        // The cast also accepts derived classes, so an open editor of any class built on
        // TEdytorKontr fails the check.
        EXPECT_EQ(kontr::ostatnie<TEdytorKontr>(), nullptr) << "no editor opens";
        for (ui::MdiChild *okno : k.glowne->mdiChildren())
            okno->close();
        // A card that is still open after the main window's children were closed is closed on its
        // own, so the next round starts without it.
        if (auto *c = kontr::ostatnie<TEdycjaKontrahenta>())
            c->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stan(), przed);
    }
}
