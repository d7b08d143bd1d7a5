// Every action of the VAT library's windows that writes, with the window right it needs: a user
// one level below is refused with the rights box, no editor or dialog opens, and nothing is
// written.

#include "faktury.h"

#include "counterparties/tdmkontr.h"

#include "testing/klawiatura.h"
#include "testing/prawa.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmcit2par.h"
#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmfznota.h"
#include "vatbook/tfrmgrupyrejestru.h"
#include "vatbook/tfrmmagazynyrejestru.h"
#include "vatbook/tfrmodchyleniapz.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmrejestrvat.h"
#include "vatbook/tfrmreparametry.h"
#include "vatbook/tfrmslownikdekrety.h"
#include "vatbook/tfrmslownikrejestrow.h"
#include "vatbook/tfrmstawkivat.h"
#include "vatbook/tfrmtresc.h"
#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmvat7par.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/slownikvat.h"
#include "vatbook/tdm2.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using faktury::Faktury;
using testenv::Button;

// The tables the library's windows write, row by row.
QStringList stan(Faktury &f)
{
    // A snapshot is a list of strings in a fixed order, one for each table of the first group with
    // its name in front, then the rows of the three ledger queries. Two snapshots taken around an
    // action can be compared item by item.
    QStringList s;
    // Every column of these tables is read, so a change to any stored field shows. Sorting by the
    // first column keeps the row order the same between two snapshots. A window that starts
    // writing another table needs that table added here, or its writes go unnoticed.
    for (const char *t : {"DOK_FZ", "DOK_FS", "RE_FZ", "RE_FS", "DOK_FZ_NOTA", "RE_PZ", "RE_REJESTRY", "RE_REJ_OPISY", "RE_CECHY",
                          "RE_GRUPY_REJESTRU", "RE_STAWKI_VAT", "RE_TRESC", "RE_TAB_DEKRETY", "RE_TAB_DEKRETY_PZ", "KL_MAGAZYNY",
                          "RE_PARAMETRY", "RE_VAT7", "RE_VAT7_PAR", "RE_CIT2", "RE_CIT2_PAR", "PR_PRZELEWY"})
        s << QString::fromLatin1(t) + QLatin1Char(':') + f.wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(t))).join(QLatin1Char('|'));
    // The ledger tables are compared by the columns named in these three queries: the year's VAT
    // closing, the documents with their period, and the entries with their amounts.
    s << f.wiersze(QStringLiteral("SELECT ID, ZAVATOWANY FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    s << f.wiersze(QStringLiteral("SELECT ID, NUMER_DOK, ID_OKRESU FROM JV_DOKUMENTY ORDER BY ID"));
    s << f.wiersze(QStringLiteral("SELECT ID, ID_DOKUMENTU, KWOTA FROM JV_DEKRETY ORDER BY ID"));
    return s;
}

// What the windows work on, written straight into the company database.
struct Dane {
    // Fills the database in the order the rows depend on one another: registers first, then their
    // description lines and templates, then invoices with lines, receipts and postings, and at the
    // end the returns. Only IDs are kept afterwards, for the tests to find the rows by; the
    // reference to f is not held.
    explicit Dane(Faktury &f)
    {
        // Everything below is booked in the session's own ledger period, so the windows that are
        // set to a period find the invoices there.
        okres = dmMain->PobierzOkresJV();
        rejZ = f.rejestr(1, QStringLiteral("Zakupy"));
        rejS = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
        // This register has a description line but no invoice. The dictionary's change and delete
        // actions are tried on it, apart from the registers the invoices use.
        rejWolny = f.rejestr(1, QStringLiteral("Zakupy wolne"));
        // There is no WHERE, so all the registers made above get the same gross and cash accounts.
        // A register added after this line would be left without them.
        f.sql(QStringLiteral("UPDATE RE_REJESTRY SET KONTO_BRUTTO = '202', KONTO_GOTOWKOWE = '101'"));
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = 0, CZY_REJESTR_KASOWY = 0"));
        f.sql(QStringLiteral("INSERT INTO RE_REJ_OPISY (ID, ID_REJESTRU, NR_POZ, OPIS, ID_STAWKA_VAT, ID_GRUPA, ODLICZANIE) "
                             "VALUES (GEN_ID(GEN_RE_REJ_OPISY_ID, 1), ?, 1, 'Towary', 1, 1, '2')"),
              {rejWolny});
        // The ID came from the generator inside the INSERT, so it is read back as the highest one.
        // That holds as long as the insert just made has the greatest ID; another insert between
        // the two statements would break it.
        opis = f.wartosc(QStringLiteral("SELECT MAX(ID) FROM RE_REJ_OPISY")).toInt();
        // The fixed ID 77 is repeated in both tests where they select the feature in the
        // dictionary's grid, so the three places change together.
        f.sql(QStringLiteral("INSERT INTO RE_CECHY (ID, OPIS) VALUES (77, 'Próbna')"));
        f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (1, 'Zakup materiałów')"));
        // The template belongs to rejZ, not to rejWolny: the template window has to stand on rejZ
        // before this row can be selected. Its ID is read back as the maximum, like that of the
        // description line.
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, -1, 'BRUTTO', '202')"),
              {rejZ});
        wzor = f.wartosc(QStringLiteral("SELECT MAX(ID) FROM RE_TAB_DEKRETY")).toInt();
        mag = f.magazyn(QStringLiteral("M05"), QStringLiteral("Magazyn"));
        // Receipt templates refer to the warehouse by its code, so 'M05' has to match the code
        // given to f.magazyn() just above.
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), 1, 'M05', '330', '202')"));
        // A purchase invoice with a VAT line, a receipt and a correction note; another posted on a
        // ledger document; a sales invoice with its line, taken over from the invoicing system.
        fz = f.faktura(false, rejZ, QStringLiteral("FZ/1"), okres);
        f.linia(false, fz, QStringLiteral("100.00"), QStringLiteral("23.00"));
        // The note takes the fixed ID 500 and has to exist before the invoice is pointed at it by
        // the next statement. With it in place the note's window has something to delete.
        f.sql(QStringLiteral("INSERT INTO DOK_FZ_NOTA (ID, NR_NOTY, MIESIAC, TRESC_KOR1, TRESC1) VALUES (500, 'N/1', 'marzec', 'a', 'b')"));
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_NOTY = 500 WHERE ID = ?"), {fz});
        f.przyjecie(false, mag, 61, QStringLiteral("100.00"), fz, okres);
        // The second purchase is the posted one. Its ledger entry carries the invoice's gross,
        // 50.00 + 11.50 = 61.50, and the update further down ties it to the document, so removing
        // postings has something to remove.
        fzJV = f.faktura(false, rejZ, QStringLiteral("FZ/2"), okres);
        f.linia(false, fzJV, QStringLiteral("50.00"), QStringLiteral("11.50"));
        dok = f.dokument(okres);
        f.dekret(dok, 1, QStringLiteral("202"), QStringLiteral("130"), QStringLiteral("61.50"));
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_DOKUMENTU_JV = ?, AUTO_DEKRETACJA = 1 WHERE ID = ?"), {dok, fzJV});
        // Sales follow the same pattern: fs stays unposted, for posting and editing, and fsJV is
        // tied to a ledger document of 10.00 + 2.30 = 12.30.
        fs = f.faktura(true, rejS, QStringLiteral("FS/1"), okres);
        f.linia(true, fs, QStringLiteral("200.00"), QStringLiteral("46.00"));
        fsJV = f.faktura(true, rejS, QStringLiteral("FS/2"), okres);
        f.linia(true, fsJV, QStringLiteral("10.00"), QStringLiteral("2.30"));
        dokS = f.dokument(okres);
        f.dekret(dokS, 1, QStringLiteral("201"), QStringLiteral("730"), QStringLiteral("12.30"));
        f.sql(QStringLiteral("UPDATE DOK_FS SET ID_DOKUMENTU_JV = ?, AUTO_DEKRETACJA = 1 WHERE ID = ?"), {dokS, fsJV});
        // The month before the session's closed for VAT, so that reopening has a month to reopen.
        f.zamknijVat(okres - 1);
        // A return of each kind and a parameter row of each.
        f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                             "DATA_WYPELNIENIA, NIP_FIRMY, C29) VALUES (GEN_ID(GEN_RE_VAT7_ID, 1), ?, ?, ?, 1, 10, 0, '2', '2', 'Jan', "
                             "'Nowak', CURRENT_DATE, '521-000-11-22', 0)"),
              {okres, ksiegi::kRok, okres});
        // The return spans periods 1 to 3, and its dates match: 1 January to 31 March of the test
        // year. BLOKADA is 0, so it starts unlocked, like the VAT-7 return above.
        f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, IMIE, NAZWISKO) "
                             "VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 0, 'Jan', 'Nowak')"),
              {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31)});
        // A parameter row points at an account by ID, so the number '130' is looked up first.
        f.sql(QStringLiteral("INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, 'NM', '+', 19)"),
              {f.idKonta(QStringLiteral("130"))});
        // The deviations window is one the rights catalogue knows, as in an installation.
        testenv::dodajPrawaOkna(f.inst.adminDb, 0, QStringLiteral("TfrmOdchylenia_PZ"), 1, 1, 1, 1);
    }
    // IDs of the rows written by the constructor. They start at zero and are set in its body, so a
    // row that was not made would be looked for under ID 0 and the helper would report it as
    // missing.
    int okres = 0, rejZ = 0, rejS = 0, rejWolny = 0, opis = 0, wzor = 0, mag = 0, fz = 0, fzJV = 0, dok = 0, fs = 0, fsJV = 0,
        dokS = 0;
};

} // namespace

// Runs a table of actions, each under a user whose level on the named window is one too low. For
// each row it sets the rights, takes a snapshot, performs the action, then expects one refusal
// box, no dialog but the one the row names, and an unchanged snapshot. Helpers that only lead to a
// window throw when they can't, so a broken path is not mistaken for a refusal.
TEST(PrawaZapisu, EveryWritingActionOfTheVatLibraryIsRefusedToAUserJustBelowItsRight)
{
    // The order of these objects matters: the main window is declared after f and so is destroyed
    // first, while the database its child windows work on is still there.
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    // The rows that press keys need an active window, since Qt delivers key presses to the widget
    // with the focus.
    QApplication::setActiveWindow(&glowne);
    const Dane dane(f);
    const int okres = dane.okres, rejZ = dane.rejZ, rejWolny = dane.rejWolny, opis = dane.opis,
              wzor = dane.wzor, fz = dane.fz, fzJV = dane.fzJV, fs = dane.fs, fsJV = dane.fsJV;
    auto zamknijOkna = [&] {
        // A question asked while a window closes is answered No here, whereas during the action
        // itself it is answered Yes.
        f.boxes.setFallback(Button::No);
        // Several rounds are made because closing one window may post further events. Deferred
        // deletions are sent explicitly: processEvents() called outside an event loop does not
        // carry them out, and the closed windows would linger into the next action.
        for (int i = 0; i < 3; ++i) {
            for (ui::MdiChild *o : glowne.mdiChildren())
                o->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Opens the list for sales or purchases and stands on the given invoice, because the buttons
    // work on the current record. The period is set before the search, as the invoice must be
    // among the listed ones. Both failures throw, and the loop at the end turns that into a test
    // failure.
    auto lista = [&](bool sprzedaz, int id) -> TfrmFaktury * {
        sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *l = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        if (!l)
            throw std::runtime_error("the invoice list did not open");
        l->vWybierzOkres(0);
        if (!(sprzedaz ? DM->queFS : DM->queFZ)->locate(QStringLiteral("ID"), id))
            throw std::runtime_error("the invoice is not listed");
        return l;
    };
    // The invoice's editor, opened from its list as a user does; none when the list refused.
    auto edytor = [&](bool sprzedaz, int id) -> TfrmFakturaDane * {
        // The queue is emptied before the window pointer is read, so an editor that opens with a
        // delay is seen too. With level 0 the list itself refuses and null comes back; with level
        // 2 the editor opens and the refusal has to come from the action inside it.
        lista(sprzedaz, id)->btnZmien->click();
        QApplication::processEvents();
        return sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
    };
    // Works like lista(), but on the VAT register windows, which are set to the period the
    // invoices were booked in rather than to 0.
    auto rejestrVat = [&](bool sprzedaz, int id) -> TfrmRejestrVat * {
        sprzedaz ? CRejestr::vRejestrVatSprzMDI(nullptr) : CRejestr::vRejestrVatZakMDI(nullptr);
        TfrmRejestrVat *o = sprzedaz ? static_cast<TfrmRejestrVat *>(frmRejestrVatSprz) : static_cast<TfrmRejestrVat *>(frmRejestrVatZak);
        if (!o)
            throw std::runtime_error("the register window did not open");
        o->vWybierzOkres(okres);
        if (!o->faktury()->locate(QStringLiteral("ID"), id))
            throw std::runtime_error("the invoice is not in the register");
        // Read again on the invoice, its lines with it.
        o->vOdswiezFaktury();
        return o;
    };
    // The register is selected first and must be found, since the description lines belong to the
    // selected register. Without a current row the change and delete actions would have nothing to
    // act on.
    auto slownikRejestrow = [&] {
        CRejestr::vSlownikRejestrowMDI(nullptr);
        if (!frmSlownikRejestrow || !slownikvat::wybierz(frmSlownikRejestrow->grdRejestry, rejWolny))
            throw std::runtime_error("the register dictionary did not open on its register");
        slownikvat::wybierz(frmSlownikRejestrow->grdOpisy, opis);
        slownikvat::wybierz(frmSlownikRejestrow->grdCechy, 77);
        return frmSlownikRejestrow;
    };
    // Features are handled from the pop-up menu by position: 0 adds, 1 changes and 2 deletes.
    // Reordering that menu would make the table below try the wrong action for its right.
    auto cecha = [&](int i) { slownikRejestrow()->mnuCechy->actions().at(i)->trigger(); };
    // The group is picked by position, because this test writes no group of its own: the first row
    // will do, if there is one.
    auto grupy = [&] {
        CRejestr::vGrupyRejestruMDI(nullptr);
        if (!frmGrupyRejestru)
            throw std::runtime_error("the tax groups did not open");
        if (frmGrupyRejestru->grdGrupy->rowCount() > 0)
            frmGrupyRejestru->grdGrupy->setCurrentCell(0, 0);
        return frmGrupyRejestru;
    };
    // Rate 1 is the one the register's description line refers to. It is selected here for
    // changing and deleting; adding does not need it.
    auto stawki = [&] {
        CRejestr::vStawkiVatMDI(nullptr);
        if (!frmStawkiVat || !slownikvat::wybierz(frmStawkiVat->grdStawki, 1))
            throw std::runtime_error("the VAT rates did not open");
        return frmStawkiVat;
    };
    // The order counts: the register is selected, vDekrety() then reads its templates, and only
    // after that can the template be found in the grid. The receipt templates have a grid of their
    // own, where the first row is taken.
    auto wzory = [&] {
        CRejestr::vSlownikDekretyMDI(nullptr);
        if (!frmSlownikDekrety || !slownikvat::wybierz(frmSlownikDekrety->grdRejestry, rejZ))
            throw std::runtime_error("the posting templates did not open");
        frmSlownikDekrety->vDekrety();
        slownikvat::wybierz(frmSlownikDekrety->grdDekrety, wzor);
        if (frmSlownikDekrety->grdDekretyPZ->rowCount() > 0)
            frmSlownikDekrety->grdDekretyPZ->setCurrentCell(0, 0);
        return frmSlownikDekrety;
    };
    auto magazyny = [&] {
        CRejestr::vMagazynyMDI(nullptr);
        if (!frmMagazynyRejestru)
            throw std::runtime_error("the warehouses did not open");
        return frmMagazynyRejestru;
    };
    // The receipts are opened for the unposted purchase invoice, which has a receipt in warehouse
    // M05. The window comes back from otworz() itself, without a global pointer to look at.
    auto przyjecia = [&] {
        TfrmPZ *o = TfrmPZ::otworz(nullptr, 1, fz);
        if (!o)
            throw std::runtime_error("the goods receipts did not open");
        return o;
    };
    auto vat7 = [&] {
        CRejestr::vVAT7MDI(nullptr);
        if (!frmVAT7)
            throw std::runtime_error("the VAT-7 returns did not open");
        return frmVAT7;
    };
    auto cit2 = [&] {
        CRejestr::vCIT2MDI(nullptr);
        if (!frmCIT2)
            throw std::runtime_error("the CIT-2 returns did not open");
        return frmCIT2;
    };
    // The returns' editors are opened for a change with the view right: a user looks at a
    // return there.
    auto edytorVat7 = [&] {
        // A view-only user gets this far, unlike with the invoices, whose list refuses to open the
        // editor at level 0. The refusal of a VAT-7 write is therefore expected from the editor's
        // own button or menu item.
        vat7()->btnModyfikujVAT7->click();
        if (!frmVAT7Dane)
            throw std::runtime_error("the VAT-7 editor did not open");
        return frmVAT7Dane;
    };
    // The same path for CIT-2, except that the list's handler is called directly instead of
    // clicking a button.
    auto edytorCit2 = [&] {
        cit2()->btnModyfikujClick();
        if (!frmCIT2Dane)
            throw std::runtime_error("the CIT-2 editor did not open");
        return frmCIT2Dane;
    };
    // A key pressed with the cursor in a list's grid, and an item of its or an editor's pop-up
    // menu chosen by its text.
    auto klawiszWSiatce = [&](vat::ListaDeklaracji *l, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The click puts the focus in the grid; without it the key would go to whatever widget had
        // the focus before.
        klawiatura::kliknijW(l->DBGrid1);
        klawiatura::klawisz(k, m);
    };
    // The pop-up menus are made of actions attached to the widget itself, so they can be triggered
    // without opening the menu. The & that marks a shortcut letter is removed before comparing,
    // and the rest of the text must match exactly. A renamed item throws instead of passing
    // silently.
    auto pozycjaMenu = [&](QWidget *w, const QString &tekst) {
        for (QAction *a : w->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == tekst)
                return a->trigger();
        throw std::runtime_error("no such item in the pop-up menu");
    };
    // The parameters are reached through the return's editor, which a user with the view right can
    // open. Their rights are checked under the class of the returns' window, as the rows of the
    // table show.
    auto parametryVat7 = [&] {
        edytorVat7()->btnParametry->click();
        if (!frmVAT7Par)
            throw std::runtime_error("the VAT-7 parameters did not open");
        return frmVAT7Par;
    };
    auto parametryCit2 = [&] {
        edytorCit2()->btnParametry->click();
        if (!frmCIT2Par)
            throw std::runtime_error("the CIT-2 parameters did not open");
        return frmCIT2Par;
    };

    // One row is one action. The fields up to akcja are given in every row; the last two are left
    // out unless a dialog lies on the way, and then any dialog that appears is a failure.
    const struct {
        const char *nazwa;
        // The class whose right is lowered for this row. It need not be the window on which the
        // button sits: the editors' actions are checked under the class of their list.
        const char *klasa;
        // The lowest level at which the action is allowed. In this table it is 1 for adding,
        // changing, posting and locking, and 3 for deleting and taking back.
        int poziom;
        // Opens everything it needs by itself, since the windows are closed after each row.
        std::function<void()> akcja;
        // A dialog the way to the action leads through, and what the user does in it.
        const char *sDialog = nullptr;
        // Called with the expected dialog while it is shown. The dialog is rejected afterwards if
        // it is still visible.
        std::function<void(QDialog *)> wDialogu = {};
    } akcje[] = {
        // The purchase invoices, their editor and correction note.
        {"add a purchase invoice", "TfrmFZ", 1, [&] { lista(false, fz)->btnDodaj->click(); }},
        {"change a purchase invoice", "TfrmFZ", 1, [&] { lista(false, fz)->btnZmien->click(); }},
        {"delete a purchase invoice", "TfrmFZ", 3, [&] { lista(false, fz)->btnUsun->click(); }},
        {"post a purchase invoice", "TfrmFZ", 1, [&] { lista(false, fz)->btnDekretacja->click(); }},
        {"write a correction note", "TfrmFZ", 1, [&] { lista(false, fz)->btnNota->click(); }},
        {"delete a correction note", "TfrmFZ", 3,
         [&] {
             // The user has level 2 here, enough to open the note but not to delete it. Should the
             // note not open, the row still fails, because no refusal box is counted.
             lista(false, fz)->btnNota->click();
             if (frmFZNota)
                 frmFZNota->btnUsun->click();
         }},
        {"save a purchase invoice", "TfrmFZ", 1,
         [&] {
             // At level 0 the list refuses to open the editor, so the body is skipped and the one
             // box comes from the list. Should the editor open after all, the changed number FZ/9
             // would reach DOK_FZ on saving and show in the snapshot.
             if (TfrmFakturaDane *e = edytor(false, fz)) {
                 e->edtNrFaktury->setText(QStringLiteral("FZ/9"));
                 e->actZapisz->trigger();
             }
         }},
        {"add a VAT line to a purchase invoice", "TfrmFZ", 1,
         [&] {
             if (TfrmFakturaDane *e = edytor(false, fz))
                 e->actDodaj->trigger();
         }},
        {"delete a VAT line of a purchase invoice", "TfrmFZ", 3,
         [&] {
             // Deleting needs level 3, so the user has level 2 and the editor does open. This row
             // reaches the action inside it, unlike the adding and posting rows around it.
             if (TfrmFakturaDane *e = edytor(false, fz))
                 e->actUsun->trigger();
         }},
        {"post from the purchase invoice editor", "TfrmFZ", 1,
         [&] {
             if (TfrmFakturaDane *e = edytor(false, fz))
                 e->actDekretacja->trigger();
         }},
        {"remove a purchase invoice's postings", "TfrmFZ", 3,
         [&] {
             // Uses the posted invoice fzJV, since only that purchase has a ledger document to
             // detach.
             if (TfrmFakturaDane *e = edytor(false, fzJV))
                 e->actUsunDekrety->trigger();
         }},
        {"remove a purchase invoice's postings without the ledger's right", "TfrmDokumentyDane", 3,
         [&] {
             // The same click as above, with the right lowered on the ledger document's window
             // instead of the invoice's. Removing postings deletes on the ledger's side as well,
             // so either right missing has to stop it.
             if (TfrmFakturaDane *e = edytor(false, fzJV))
                 e->actUsunDekrety->trigger();
         }},
        {"the deviation document of a month", "TfrmFZ", 1, [&] { lista(false, fz)->btnOdchylenia->click(); }, "TfrmOdchylenia_PZ",
         [](QDialog *d) { static_cast<TfrmOdchylenia_PZ *>(d)->btnDokument->click(); }},
        // The sales invoices and their editor.
        {"add a sales invoice", "TfrmFS", 1, [&] { lista(true, fs)->btnDodaj->click(); }},
        {"change a sales invoice", "TfrmFS", 1, [&] { lista(true, fs)->btnZmien->click(); }},
        {"delete a sales invoice", "TfrmFS", 3, [&] { lista(true, fs)->btnUsun->click(); }},
        {"post a sales invoice", "TfrmFS", 1, [&] { lista(true, fs)->btnDekretacja->click(); }},
        {"post the invoices taken over", "TfrmFS", 1, [&] { lista(true, fs)->btnDekretAutomat->click(); }},
        {"post the invoices taken over by Ctrl+F7", "TfrmFS", 1,
         [&] {
             // The shortcut is a way of its own to the action behind btnDekretAutomat, so it is
             // tried separately, with the focus in the invoice grid.
             TfrmFaktury *l = lista(true, fs);
             klawiatura::kliknijW(l->grdFaktury);
             klawiatura::klawisz(Qt::Key_F7, Qt::ControlModifier);
         }},
        {"cancel the postings of the invoices taken over", "TfrmFS", 3, [&] { lista(true, fs)->btnAnulujDekretacje->click(); }},
        {"delete a VAT line of a sales invoice", "TfrmFS", 3,
         [&] {
             if (TfrmFakturaDane *e = edytor(true, fs))
                 e->actUsun->trigger();
         }},
        {"remove a sales invoice's postings", "TfrmFS", 3,
         [&] {
             if (TfrmFakturaDane *e = edytor(true, fsJV))
                 e->actUsunDekrety->trigger();
         }},
        // The VAT registers.
        {"move a purchase invoice to another register", "TfrmRejestrVatZak", 1,
         [&] { rejestrVat(false, fz)->btnModyfikujRejestr->click(); }},
        {"change a purchase VAT line's group", "TfrmRejestrVatZak", 1, [&] { rejestrVat(false, fz)->btnModyfikuj->click(); }},
        {"move a sales invoice to another register", "TfrmRejestrVatSprz", 1,
         [&] { rejestrVat(true, fs)->btnModyfikujRejestr->click(); }},
        {"change a sales VAT line's group", "TfrmRejestrVatSprz", 1, [&] { rejestrVat(true, fs)->btnModyfikuj->click(); }},
        // The VAT month.
        {"close a VAT month", "TfrmZamkniecieRejestru", 1,
         [&] {
             // An ASSERT in here leaves the lambda only, not the test: the failure is recorded and
             // the loop goes on with its checks and the next row.
             CRejestr::vZamkniecieRejestruMDI(nullptr);
             ASSERT_TRUE(frmZamkniecieRejestru);
             frmZamkniecieRejestru->btnZamknijRejestr->click();
         }},
        {"reopen a VAT month", "TfrmZamkniecieRejestru", 3,
         [&] {
             // Needs a closed month to work on; the one before the session's period was closed
             // when the data was written.
             CRejestr::vZamkniecieRejestruMDI(nullptr);
             ASSERT_TRUE(frmZamkniecieRejestru);
             frmZamkniecieRejestru->btnWycofajZamkniecie->click();
         }},
        // The register dictionary, the tax groups, the rates, the texts and the templates.
        {"add a register", "TfrmSlownikRejestrow", 1, [&] { slownikRejestrow()->btnDodajRejestr->click(); }},
        {"change a register", "TfrmSlownikRejestrow", 1, [&] { slownikRejestrow()->btnZmienRejestr->click(); }},
        {"delete a register", "TfrmSlownikRejestrow", 3, [&] { slownikRejestrow()->btnUsunRejestr->click(); }},
        {"add a register's description line", "TfrmSlownikRejestrow", 1, [&] { slownikRejestrow()->btnDodajOpis->click(); }},
        {"change a register's description line", "TfrmSlownikRejestrow", 1, [&] { slownikRejestrow()->btnZmienOpis->click(); }},
        {"delete a register's description line", "TfrmSlownikRejestrow", 3, [&] { slownikRejestrow()->btnUsunOpis->click(); }},
        {"add a feature", "TfrmSlownikRejestrow", 1, [&] { cecha(0); }},
        {"change a feature", "TfrmSlownikRejestrow", 1, [&] { cecha(1); }},
        {"delete a feature", "TfrmSlownikRejestrow", 3, [&] { cecha(2); }},
        {"add a tax group", "TfrmGrupyRejestru", 1, [&] { grupy()->btnDodaj->click(); }},
        {"change a tax group", "TfrmGrupyRejestru", 1, [&] { grupy()->btnZmien->click(); }},
        {"add a VAT rate", "TfrmStawkiVat", 1, [&] { stawki()->btnDodaj->click(); }},
        {"change a VAT rate", "TfrmStawkiVat", 1, [&] { stawki()->btnZmien->click(); }},
        {"delete a VAT rate", "TfrmStawkiVat", 3, [&] { stawki()->btnUsun->click(); }},
        {"add a standard text", "TfrmTresc", 1,
         [&] {
             // This window is made on the stack instead of through a launcher and is gone when the
             // lambda ends, so zamknijOkna() has nothing to do for it.
             TfrmTresc o(nullptr);
             o.btnDodaj->click();
         }},
        {"change a standard text", "TfrmTresc", 1,
         [&] {
             TfrmTresc o(nullptr);
             // Changing works on the selected row, so a missing text has to fail here and not look
             // like an action that did nothing.
             ASSERT_TRUE(slownikvat::wybierz(o.grdTresc, 1));
             o.btnZmien->click();
         }},
        {"delete a standard text", "TfrmTresc", 3,
         [&] {
             TfrmTresc o(nullptr);
             ASSERT_TRUE(slownikvat::wybierz(o.grdTresc, 1));
             o.btnUsun->click();
         }},
        {"add a posting template", "TfrmSlownikDekrety", 1, [&] { wzory()->btnDodaj->click(); }},
        {"change a posting template", "TfrmSlownikDekrety", 1, [&] { wzory()->btnZmien->click(); }},
        {"delete a posting template", "TfrmSlownikDekrety", 3, [&] { wzory()->btnUsun->click(); }},
        {"add a receipt posting template", "TfrmSlownikDekrety", 1, [&] { wzory()->btnDodajPZ->click(); }},
        {"change a receipt posting template", "TfrmSlownikDekrety", 1, [&] { wzory()->btnZmienPZ->click(); }},
        {"delete a receipt posting template", "TfrmSlownikDekrety", 3, [&] { wzory()->btnUsunPZ->click(); }},
        {"add a warehouse", "TfrmMagazyny", 1, [&] { magazyny()->btnDodaj->click(); }},
        {"change a warehouse", "TfrmMagazyny", 1, [&] { magazyny()->btnModyfikuj->click(); }},
        {"delete a warehouse", "TfrmMagazyny", 3, [&] { magazyny()->btnUsun->click(); }},
        {"change the VAT parameters", "TfrmREParametry", 1,
         [&] {
             // There is a single button to try: the parameters are changed, not added or deleted.
             CRejestr::vParametryMDI(nullptr);
             ASSERT_TRUE(frmREParametry);
             frmREParametry->btnModyfikuj->click();
         }},
        // The goods receipts of an invoice.
        {"add a goods receipt", "TfrmPZ", 1, [&] { przyjecia()->btnDodaj->click(); }},
        {"change a goods receipt", "TfrmPZ", 1, [&] { przyjecia()->btnZmien->click(); }},
        {"delete a goods receipt", "TfrmPZ", 3, [&] { przyjecia()->btnUsun->click(); }},
        {"assign a goods receipt", "TfrmPZ", 1, [&] { przyjecia()->btnPobierz->click(); }},
        {"post a goods receipt to its invoice", "TfrmPZ", 1, [&] { przyjecia()->actDekretujDoFaktury->trigger(); }},
        {"post the month's goods receipts", "TfrmPZ", 1, [&] { przyjecia()->btnDekretacja->click(); }},
        // The returns and their parameters.
        {"add a VAT-7 return", "TfrmVAT7", 1, [&] { vat7()->btnDodajVAT7->click(); }},
        {"save a changed VAT-7 return", "TfrmVAT7", 1, [&] { edytorVat7()->btnZapisz->click(); }},
        {"delete a VAT-7 return", "TfrmVAT7", 3, [&] { vat7()->btnUsunVAT7->click(); }},
        {"add a VAT-7 return by Insert", "TfrmVAT7", 1, [&] { klawiszWSiatce(vat7(), Qt::Key_Insert); }},
        {"add a VAT-7 return from the pop-up menu", "TfrmVAT7", 1, [&] { pozycjaMenu(vat7()->DBGrid1, QStringLiteral("Nowa Deklracja")); }},
        {"delete a VAT-7 return by Ctrl+Del", "TfrmVAT7", 3, [&] { klawiszWSiatce(vat7(), Qt::Key_Delete, Qt::ControlModifier); }},
        {"lock a VAT-7 return from the pop-up menu", "TfrmVAT7", 1,
         [&] { pozycjaMenu(vat7()->DBGrid1, QStringLiteral("Zablokuj zmiany w wybranej deklracji")); }},
        {"compute a VAT-7 return", "TfrmVAT7", 1, [&] { edytorVat7()->btnPobierz->click(); }},
        {"compute a VAT-7 return from the pop-up menu", "TfrmVAT7", 1, [&] { pozycjaMenu(edytorVat7(), QStringLiteral("Pobierz Dane")); }},
        {"refill a VAT-7 return's header", "TfrmVAT7", 1,
         [&] { pozycjaMenu(edytorVat7(), QStringLiteral("Pobierz tylko dane firmowe z parametrów firmy")); }},
        {"save a VAT-7 return by Ctrl+S", "TfrmVAT7", 1, [&] {
             // The click puts the cursor in one of the editor's fields, so Ctrl+S is pressed from
             // where a user would be typing.
             TfrmVAT7Dane *ed = edytorVat7();
             klawiatura::kliknijW(ed->pozycje.value(21));
             klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
         }},
        {"lock a VAT-7 return", "TfrmVAT7", 1, [&] { vat7()->btnZablokuj->click(); }},
        {"unlock a VAT-7 return", "TfrmVAT7", 1, [&] { vat7()->btnOdblokuj->click(); }},
        {"add a VAT-7 parameter", "TfrmVAT7", 1, [&] { parametryVat7()->btnDodaj->click(); }},
        {"change a VAT-7 parameter", "TfrmVAT7", 1, [&] { parametryVat7()->btnModyfikuj->click(); }},
        {"delete a VAT-7 parameter", "TfrmVAT7", 3, [&] { parametryVat7()->btnUsun->click(); }},
        {"add a VAT-7 parameter by Insert", "TfrmVAT7", 1, [&] {
             // The Insert key goes to the parameters' grid, not to the grid of the returns, which
             // is still open behind it.
             klawiatura::kliknijW(parametryVat7()->DBGrid1);
             klawiatura::klawisz(Qt::Key_Insert);
         }},
        {"add a CIT-2 return", "TfrmCIT2", 1, [&] { cit2()->btnDodajClick(); }},
        {"save a changed CIT-2 return", "TfrmCIT2", 1, [&] { edytorCit2()->btnZapisz->click(); }},
        {"delete a CIT-2 return", "TfrmCIT2", 3, [&] { cit2()->btnUsunClick(); }},
        {"add a CIT-2 return by Insert", "TfrmCIT2", 1, [&] { klawiszWSiatce(cit2(), Qt::Key_Insert); }},
        {"delete a CIT-2 return by Ctrl+Del", "TfrmCIT2", 3, [&] { klawiszWSiatce(cit2(), Qt::Key_Delete, Qt::ControlModifier); }},
        {"unlock a CIT-2 return from the pop-up menu", "TfrmCIT2", 1, [&] { pozycjaMenu(cit2()->DBGrid1, QStringLiteral("Odblokuj")); }},
        {"compute a CIT-2 return", "TfrmCIT2", 1, [&] { edytorCit2()->btnPobierz->click(); }},
        {"compute a CIT-2 return from the pop-up menu", "TfrmCIT2", 1, [&] { pozycjaMenu(edytorCit2(), QStringLiteral("Pobierz Dane")); }},
        {"refill a CIT-2 return's header", "TfrmCIT2", 1,
         [&] { pozycjaMenu(edytorCit2(), QStringLiteral("Pobierz tylko dane Firmowe z parametrów formy")); }},
        {"lock a CIT-2 return", "TfrmCIT2", 1, [&] { cit2()->vBlokada(true); }},
        {"unlock a CIT-2 return", "TfrmCIT2", 1, [&] { cit2()->vBlokada(false); }},
        {"add a CIT-2 parameter", "TfrmCIT2", 1, [&] { parametryCit2()->btnDodaj->click(); }},
        {"change a CIT-2 parameter", "TfrmCIT2", 1, [&] { parametryCit2()->btnModyfikuj->click(); }},
        {"delete a CIT-2 parameter", "TfrmCIT2", 3, [&] { parametryCit2()->btnUsun->click(); }},
        {"delete a CIT-2 parameter by Ctrl+Del", "TfrmCIT2", 3, [&] {
             klawiatura::kliknijW(parametryCit2()->DBGrid1);
             klawiatura::klawisz(Qt::Key_Delete, Qt::ControlModifier);
         }},
    };
    // The steps keep one order for every row: rights, snapshot, action, count of refusals,
    // closing, second snapshot. The rows do not depend on one another, as each gets its own rights
    // and freshly opened windows.
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // One level below: a level is the sum of the view, change, add and delete flags less one.
        const int ponizej = c.poziom - 1;
        // The flags are view, change, add and delete. For an action of level 1 the user gets
        // 1,0,0,0, which is level 0; for level 3 it is 1,1,1,0, which is level 2.
        f.uzytkownikZPrawami(QString::fromLatin1(c.klasa), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        // Stops the whole test if the level is not the one just set, because the refusals counted
        // below would then prove nothing.
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromLatin1(c.klasa)), ponizej);
        // Taken after the rights are set, so whatever that writes is not blamed on the action.
        const QStringList przed = stan(f);
        f.boxes.clear();
        // Questions are answered Yes, so an action that gets past its right goes on to write and
        // is caught by the snapshot instead of stopping at "are you sure".
        f.boxes.setFallback(Button::Yes);
        {
            // An editor or a question dialog opening means the action went past its right.
            bool bPrzejscie = false;
            // The watch lives as long as this block. The expected dialog is recognised by object
            // name or by class name, has its step carried out and is then rejected like any other.
            // Rejecting is what lets a modal dialog return; without it the test would hang.
            auto dialog = testenv::whenDialogShown([&](QDialog *d) {
                if (c.sDialog && (d->objectName() == QLatin1String(c.sDialog) ||
                                  QLatin1String(d->metaObject()->className()) == QLatin1String(c.sDialog))) {
                    bPrzejscie = true;
                    c.wDialogu(d);
                }
                // The step in the dialog may already have closed it, hence the check.
                if (d->isVisible())
                    d->reject();
            });
            // A helper's exception becomes a failure of this row, named by the trace above, and
            // the remaining rows still run.
            try {
                c.akcja();
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            // Runs while the watch is still alive, so a dialog opened from a queued event is
            // counted with this action.
            QApplication::processEvents();
            EXPECT_EQ(dialog.fired(), c.sDialog != nullptr) << dialog.dialogName().toStdString();
            // fired() tells that some dialog was shown; this flag tells that it was the one the
            // row names.
            EXPECT_EQ(bPrzejscie, c.sDialog != nullptr);
        }
        const QString skrzynki = f.boxes.texts().join(QLatin1Char('|'));
        int iOdmowy = 0;
        // Refusals are recognised by the caption of the box, and each must have some text. Exactly
        // one is expected: none would mean the action was let through or never reached, two that
        // the user was told twice.
        for (const auto &b : f.boxes.boxes())
            if (b.caption == QStringLiteral("Brak uprawnień")) {
                ++iOdmowy;
                EXPECT_FALSE(b.text.trimmed().isEmpty());
            }
        EXPECT_EQ(iOdmowy, 1) << skrzynki.toStdString();
        // The windows are closed before the second snapshot, so anything written on closing is
        // compared as well.
        zamknijOkna();
        const QStringList po = stan(f);
        const QStringList zmiany = testenv::zapisane(przed, po);
        EXPECT_TRUE(zmiany.isEmpty()) << zmiany.join(QLatin1Char(',')).toStdString();
    }
    // Puts the session back on user 0, since the last row leaves it on a user with reduced rights.
    dmMain->UstalUzytkownikID(0);
}

// Every way a person takes to the VAT windows' actions (each key in the grid and in the search
// field, each button, each right-click item, a double click and Enter): a user who may only view
// the window is refused with the rights box on every way that writes for a user with every
// right, and nothing is written; the user with every right is never refused.
TEST(PrawaZapisu, AViewOnlyUserIsRefusedOnEveryWayToAVatWindowsWritingAction)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    const Dane d(f);

    // The classes on which the first of the two users may only view. The deviations and the ledger
    // documents are among them because the invoice windows lead there. A class left out would have
    // no view-only entry for this user.
    const QStringList klasy = {"TfrmFZ", "TfrmFS", "TfrmRejestrVatZak", "TfrmRejestrVatSprz", "TfrmZamkniecieRejestru",
                               "TfrmSlownikRejestrow", "TfrmGrupyRejestru", "TfrmStawkiVat", "TfrmTresc", "TfrmSlownikDekrety",
                               "TfrmMagazyny", "TfrmREParametry", "TfrmPZ", "TfrmOdchylenia_PZ",
                               "TfrmDokumentyDane"};
    // The user is created with the right to the first class, and the loop adds the remaining ones
    // to the same ID, hence klasy.mid(1).
    const int podglad = testenv::uzytkownikZPrawami(f.inst.adminDb, klasy.first(), 1, 0, 0, 0);
    for (const QString &k : klasy.mid(1))
        testenv::dodajPrawaOkna(f.inst.adminDb, podglad, k, 1, 0, 0, 0);
    const int pelny = testenv::uzytkownikZPrawami(f.inst.adminDb, klasy.first(), 1, 1, 1, 1);
    // Switches the session between the two users. sprawdzDrogi() is given it, so the same way can
    // be tried as either of them.
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    // The two texts that count as a refusal: one for adding and changing, one for deleting.
    const QStringList odmowy = {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania};

    // Returns a function that supplies the window on demand, so it can be called again between the
    // ways tried. An open list is reused and only put back on its invoice. Failure is a null
    // pointer here, not an exception. The arguments are captured by value because they are gone by
    // the time the function runs.
    auto lista = [&](bool sprzedaz, int id) {
        return [&f, sprzedaz, id]() -> QWidget * {
            TfrmFaktury *l = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
            if (!l) {
                sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
                l = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
                if (!l)
                    return nullptr;
                l->vWybierzOkres(0);
            }
            // A reused window may have been left disabled by the way tried before, and a disabled
            // widget takes no clicks or keys.
            l->setEnabled(true);
            if (!(sprzedaz ? DM->queFS : DM->queFZ)->locate(QStringLiteral("ID"), id))
                return nullptr;
            return l;
        };
    };
    // The invoice's editor, opened from its list by the user with every right.
    auto edytor = [&](bool sprzedaz, int id) {
        // An editor already open is handed back as it is. Otherwise the session is lent to the
        // user with every right, because the list would refuse the view-only one, and then
        // returned to whoever it was. That way the editor's own checks are met by the view-only
        // user.
        return [&, sprzedaz, id]() -> QWidget * {
            TfrmFakturaDane *e = sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
            if (e)
                return e;
            const int iUzytkownik = dmMain->PobierzUzytkownikID();
            jako(true);
            if (auto *l = static_cast<TfrmFaktury *>(lista(sprzedaz, id)()))
                l->btnZmien->click();
            // Comes before the user is restored, so that an opening still in the queue is finished
            // under the full rights.
            QApplication::processEvents();
            dmMain->UstalUzytkownikID(iUzytkownik);
            return sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
        };
    };
    // Same pattern for the registers. The period is chosen only when the window is opened, but the
    // invoice is found and its lines are read again on every call.
    auto rejestrVat = [&](bool sprzedaz, int id) {
        return [&, sprzedaz, id]() -> QWidget * {
            TfrmRejestrVat *o = sprzedaz ? static_cast<TfrmRejestrVat *>(frmRejestrVatSprz) : static_cast<TfrmRejestrVat *>(frmRejestrVatZak);
            if (!o) {
                sprzedaz ? CRejestr::vRejestrVatSprzMDI(nullptr) : CRejestr::vRejestrVatZakMDI(nullptr);
                o = sprzedaz ? static_cast<TfrmRejestrVat *>(frmRejestrVatSprz) : static_cast<TfrmRejestrVat *>(frmRejestrVatZak);
                if (!o)
                    return nullptr;
                o->vWybierzOkres(d.okres);
            }
            o->setEnabled(true);
            if (!o->faktury()->locate(QStringLiteral("ID"), id))
                return nullptr;
            o->vOdswiezFaktury();
            return o;
        };
    };
    // Builds such a function for windows that have a launcher and a global pointer. The pointer's
    // address is passed, not its value, because the window is opened and closed between calls.
    // naWierszu, when given, puts the grids back on the wanted rows each time.
    auto mdi = [](void (*launcher)(QObject *), auto wskaznik, std::function<void()> naWierszu = {}) {
        return [launcher, wskaznik, naWierszu]() -> QWidget * {
            if (!*wskaznik)
                launcher(nullptr);
            QWidget *o = *wskaznik;
            if (!o)
                return nullptr;
            o->setEnabled(true);
            if (naWierszu)
                naWierszu();
            return o;
        };
    };
    // The standard texts have no launcher here, so the test owns the window. It is created on the
    // first request and only shown again later; the loop closes it without deleting it.
    std::unique_ptr<TfrmTresc> tresc;
    auto tresci = [&]() -> QWidget * {
        if (!tresc)
            tresc = std::make_unique<TfrmTresc>(nullptr);
        tresc->show();
        slownikvat::wybierz(tresc->grdTresc, 1);
        return tresc.get();
    };
    // There is no global pointer to the receipts, so an open window is looked for among the main
    // window's children by its class name.
    auto przyjecia = [&]() -> QWidget * {
        if (auto *o = glowne.findMdiChild(QStringLiteral("TfrmPZ")))
            return o;
        return TfrmPZ::otworz(nullptr, 1, d.fz);
    };
    // The windows that show, print or choose: the ledger document of a posted invoice, the
    // goods receipts, the deviations and the column list, each with rights of its own.
    const QStringList doOdczytu = {"frmPreview", "frmColumns", "frmOdchylenia_PZ", "TfrmPZ", "TfrmDokumentyDane"};
    // Names of the actions and buttons that close or cancel. They are told apart from the ways
    // that may write.
    const QStringList zamkniecie = {"actZamknij", "btnZamknij", "actAnuluj", "btnAnuluj"};
    // Enter changes in a grid; in a field it searches or goes on to the next field.
    const QStringList enter = {"Return", "Enter"};
    // Each row gives a name for the messages, the function that supplies the window, the search or
    // entry field if one is tried, then the read-only windows, the closing controls and the keys
    // the field keeps for itself.
    const testenv::DrogiOkna okna[] = {
        {"purchase invoices", lista(false, d.fz), "edtSzukaj", doOdczytu, zamkniecie, enter},
        {"sales invoices", lista(true, d.fs), "edtSzukaj", doOdczytu, zamkniecie, enter},
        {"purchase invoice", edytor(false, d.fz), "edtNrFaktury", doOdczytu, zamkniecie, enter},
        {"sales invoice", edytor(true, d.fs), "edtNrFaktury", doOdczytu, zamkniecie, enter},
        {"purchase register", rejestrVat(false, d.fz), {}, doOdczytu, zamkniecie, {}},
        {"sales register", rejestrVat(true, d.fs), {}, doOdczytu, zamkniecie, {}},
        {"VAT month", mdi(&CRejestr::vZamkniecieRejestruMDI, &frmZamkniecieRejestru), {}, doOdczytu, zamkniecie, {}},
        {"registers", mdi(&CRejestr::vSlownikRejestrowMDI, &frmSlownikRejestrow,
                          [&] {
                              // The register comes first, as its description lines are found only
                              // once it is selected.
                              slownikvat::wybierz(frmSlownikRejestrow->grdRejestry, d.rejWolny);
                              slownikvat::wybierz(frmSlownikRejestrow->grdOpisy, d.opis);
                              slownikvat::wybierz(frmSlownikRejestrow->grdCechy, 77);
                          }),
         {}, doOdczytu, zamkniecie, {}},
        {"tax groups", mdi(&CRejestr::vGrupyRejestruMDI, &frmGrupyRejestru,
                           [] {
                               if (frmGrupyRejestru->grdGrupy->rowCount() > 0)
                                   frmGrupyRejestru->grdGrupy->setCurrentCell(0, 0);
                           }),
         {}, doOdczytu, zamkniecie, {}},
        {"VAT rates", mdi(&CRejestr::vStawkiVatMDI, &frmStawkiVat, [] { slownikvat::wybierz(frmStawkiVat->grdStawki, 1); }), {},
         doOdczytu, zamkniecie, {}},
        {"standard texts", tresci, {}, doOdczytu, zamkniecie, {}},
        {"posting templates", mdi(&CRejestr::vSlownikDekretyMDI, &frmSlownikDekrety,
                                  [&] {
                                      // Same order as in the first test: register, its templates,
                                      // then the template.
                                      slownikvat::wybierz(frmSlownikDekrety->grdRejestry, d.rejZ);
                                      frmSlownikDekrety->vDekrety();
                                      slownikvat::wybierz(frmSlownikDekrety->grdDekrety, d.wzor);
                                  }),
         {}, doOdczytu, zamkniecie, {}},
        {"warehouses", mdi(&CRejestr::vMagazynyMDI, &frmMagazynyRejestru), {}, doOdczytu, zamkniecie, {}},
        {"VAT parameters", mdi(&CRejestr::vParametryMDI, &frmREParametry), {}, doOdczytu, zamkniecie, {}},
        {"goods receipts", przyjecia, "edtSzukaj", doOdczytu, zamkniecie, {}},
    };
    // Errors and writing ways are gathered over all the windows and reported together, so one run
    // shows every window that fails.
    QStringList bledy, zapisujace;
    for (const testenv::DrogiOkna &o : okna) {
        // Gets the snapshot as a function because the database has to be read around each way and
        // not just once.
        const testenv::WynikDrog w = testenv::sprawdzDrogi(o, jako, [&] { return stan(f); }, odmowy, f.boxes, &glowne);
        bledy << w.bledy;
        // A window where no way writes, even for the user with every right, would prove nothing
        // about refusals, so it counts as an error.
        if (w.zapisujace.isEmpty())
            bledy << o.nazwa + QStringLiteral(": no way writes");
        for (const QString &z : w.zapisujace)
            zapisujace << o.nazwa + QStringLiteral(": ") + z;
        // As in the first test, questions raised by closing are answered No before the next window
        // is tried.
        f.boxes.setFallback(Button::No);
        // This window is the test's own and is closed separately from the main window's children.
        if (tresc)
            tresc->close();
        for (int i = 0; i < 3; ++i) {
            glowne.closeAllChildren();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The list of writing ways is printed with the errors, to show which of them were recognised
    // at all.
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                 << qPrintable(zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}

// The counterparties an invoice opens to choose from, by its "..." and by a short name typed
// that matches none: the invoice's right does not reach the list's own writes, which a user who
// may change the invoice but only view the counterparties is refused.
TEST(PrawaZapisu, TheCounterpartiesAnInvoiceOpensToChooseFromRefuseAViewOnlyUserEveryWrite)
{
    Faktury f;
    CKontrahent kontrahenci;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    const int fz = f.faktura(false, rej, QStringLiteral("FZ/1"), dmMain->PobierzOkresJV());

    // The classes on which the view-only user keeps the right to change. Without them the refusal
    // would come from the invoice and the list of counterparties would not be reached.
    const QStringList fakturowe = {"TfrmFZ", "TfrmFakturaDane"};
    const auto [podglad, pelny] = testenv::podgladIPelny(f.inst.adminDb, {QStringLiteral("TfrmKontrahent")}, fakturowe);
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    // A snapshot for this test alone, hiding the function of the same name above. It covers the
    // counterparties, their groups, the ledger accounts and the counterparty stored on each
    // invoice, so a write that reaches any of these shows.
    const auto stan = [&] {
        return f.wiersze(QStringLiteral("SELECT ID, KOD_JV, SKROT, PELNA, ID_GRUPA FROM KL_KONTAKT ORDER BY ID"))
               + f.wiersze(QStringLiteral("SELECT ID, NAZWA FROM KL_KONTAKT_GRUPA ORDER BY ID"))
               + f.wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT ORDER BY ID"))
               + f.wiersze(QStringLiteral("SELECT ID, ID_KONTRAHENTA, NR_FAKTURY FROM DOK_FZ ORDER BY ID"));
    };
    const QStringList odmowy = {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania};

    // The invoice's editor, opened from its list; the list of counterparties found open or opened
    // by the invoice's way.
    auto edytor = [&]() -> TfrmFakturaDane * {
        // Supplies the invoice's editor, opening the list first if need be. No switch of user is
        // needed, unlike in the test above: both users may change invoices here, and only their
        // rights to the counterparties differ.
        if (frmFZDane)
            return frmFZDane;
        if (!frmFZ) {
            CRejestr::vFZMDI(nullptr);
            if (!frmFZ)
                return nullptr;
            frmFZ->vWybierzOkres(0);
        }
        frmFZ->setEnabled(true);
        if (!DM->queFZ->locate(QStringLiteral("ID"), fz))
            return nullptr;
        frmFZ->btnZmien->click();
        QApplication::processEvents();
        return frmFZDane;
    };
    // Takes a way of opening the list of counterparties and returns the function that supplies
    // that list. A list still open is reused; otherwise the way is performed on the invoice's
    // editor and the list is looked up among the main window's children. If the way opened
    // nothing, the result is null.
    auto wybor = [&](std::function<void(TfrmFakturaDane *)> droga) {
        return [&glowne, edytor, droga]() -> QWidget * {
            if (QWidget *o = glowne.findMdiChild(QStringLiteral("TfrmKontrahent")))
                return o;
            TfrmFakturaDane *e = edytor();
            if (!e)
                return nullptr;
            // The editor may be disabled from an earlier opening of the list, and the way has to
            // act on it again.
            e->setEnabled(true);
            droga(e);
            QApplication::processEvents();
            return glowne.findMdiChild(QStringLiteral("TfrmKontrahent"));
        };
    };
    const QStringList doOdczytu = {"frmPreview", "frmColumns", "frmDynamicPole", "TfrmFiltrWybor"};
    // Choosing stands with the closing controls here: it ends the list and hands the counterparty
    // to the invoice.
    const QStringList zamkniecie = {"actZamknij", "btnZamknij", "actAnuluj", "btnAnuluj", "actWybierz", "btnWybierz"};
    // The search field keeps Enter for choosing and its cut and paste keys.
    const QStringList pole = {"Del", "Shift+Del", "Shift+Ins", "Return", "Enter"};
    const testenv::DrogiOkna okna[] = {
        {"the counterparties by the invoice's \"...\"",
         wybor([](TfrmFakturaDane *e) {
             // The button is found by its object name. If it is missing nothing is clicked, no
             // list opens and the null result tells of it.
             if (auto *b = e->findChild<QToolButton *>(QStringLiteral("btnKontrahent")))
                 b->click();
         }),
         "edtTekst", doOdczytu, zamkniecie, pole},
        {"the counterparties narrowed by a typed short name",
         wybor([](TfrmFakturaDane *e) {
             // Selecting all first makes the typed name replace what the invoice already holds
             // instead of being added to it.
             e->edtSkrot->setFocus();
             e->edtSkrot->selectAll();
             QTest::keyClicks(e->edtSkrot, QStringLiteral("NIKT"));
             // The signal normally comes with Enter or when the field loses the focus. Typed keys
             // alone do not raise it, so it is emitted by hand.
             emit e->edtSkrot->editingFinished();
         }),
         "edtTekst", doOdczytu, zamkniecie, pole},
    };
    // Both ways are checked in one call, and their errors and writing ways come back in a single
    // result.
    const testenv::WynikDrog w = testenv::sprawdzOkna({std::begin(okna), std::end(okna)}, jako, stan, odmowy, f.boxes, &glowne);
    EXPECT_TRUE(w.bledy.isEmpty()) << qPrintable(w.bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                   << qPrintable(w.zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}
