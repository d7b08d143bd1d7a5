// Every action of the stock windows that writes, with the right it needs (a window right, or the
// special right the window asks): a user one level below is refused with a message, no editor
// or dialog opens on the way, and nothing is written.

#include "oknodokumentow.h"

#include "testing/prawa.h"
#include "testing/ksiegi.h"
#include "testing/dbfixture.h"

#include "counterparties/tdmkontr.h"
#include "corelib/printing/tfrmpreview.h"
#include "stockroom/cmaterialowka.h"
#include "stockroom/slownik.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdekretacja.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokumentypozycje.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrminwentaryzacja.h"
#include "stockroom/tfrminwentaryzacjapozycje.h"
#include "stockroom/tfrmkontrolnaxq.h"
#include "stockroom/tfrmparametry.h"
#include "stockroom/tfrmtabdekrety.h"
#include "stockroom/tfrmwydrukarkuszyinwentaryzacji.h"
#include "stockroom/tfrmzamkniecie.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testenv::Button;

// Fixed IDs of the two warehouses and of the single item. The tests' documents and inventories all
// sit in kMag; kInny is the other side of the internal issue and the row that the warehouse
// dictionary's actions are tried on.
constexpr int kMag = 75, kInny = 76, kIndeks = 85;

// The fixture both sets up and tears down the stock module: on top of the books of Ksiegi it adds
// two warehouses, one item, the module object and a visible main window. The helpers insert rows
// straight into the tables, so no window right is involved in preparing the data, and stan() reads
// the tables back for comparison.
struct Magazyn : ksiegi::Ksiegi {
    Magazyn()
    {
        // Both warehouses are closed up to 31 December of the year before kRok, so the documents
        // of 10 January and the inventories of 20 January lie after the closing date.
        const QDateTime grudzien(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0));
        for (const auto &[id, nr] : {std::pair{kMag, "05"}, std::pair{kInny, "06"}})
            sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                               "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, ?, 'Magazyn', ?, 1, 0, 0, 0, 0)"),
                {id, QString::fromLatin1(nr), grudzien});
        // Row 1 may already be in the database, so it is updated or inserted; a plain INSERT would
        // then fail on the duplicate key. The item below refers to this row through ID_KM.
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        // The unit is the lowest one the database already holds, not one made here. It must be
        // read before the item is inserted, which uses it, and the positions use it later.
        jm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'CEM-1', 'Cement')"), {kIndeks, jm});
        // The module object exists before the main window and before a test calls a launcher. The
        // destructor lets the two go in the opposite order.
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
    }
    // Takes the windows down in steps while the database of the base fixture still exists:
    // children first, then their postponed deletions, then the main window and last the module.
    ~Magazyn()
    {
        // A window may ask a question as it closes. The answer No is set first, since a test may
        // have left the fallback at Yes.
        boxes.setFallback(Button::No);
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        // Widgets released with deleteLater are destroyed only when their DeferredDelete event is
        // delivered, which processEvents does not do outside a running event loop. Sending these
        // events by hand makes sure the child windows are gone before the main window is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
        modul.reset();
    }
    // A document of January in the warehouse; its ID.
    int dokument(int kod, int znak, const QVariant &jv = {}, int mag = kMag, const QVariant &magMM = {})
    {
        // The ID is drawn from the generator beforehand because it is needed three times: as the
        // key, as the document number, which keeps the numbers distinct, and as the result the
        // caller works with.
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        // The document starts neither approved nor blocked and with a value of 0. The year goes
        // into UNIKALNA_NUMERACJA; `jv` links the document to a ledger document and `magMM` names
        // the other warehouse, both left empty by default.
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                           "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU, ID_DOKUMENTU_JV, ID_MAGAZYNU_MM, WARTOSC) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, 0)"),
            {id, mag, ksiegi::kRok, kod, id, znak, QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0)), jv, magMM});
        return id;
    }
    // Adds a position of the one item to the document `dok`. The header's WARTOSC is not
    // recalculated, so it stays 0 however many positions are added.
    void pozycja(int dok, const char *ilosc, const char *cena)
    {
        // Quantity and price travel as text and are cast in SQL, so no binary floating point
        // rounds them. The factor is 1, hence the same quantity goes into ILOSC_WPROWADZ and
        // ILOSC; "3" at "10.00" gives a WARTOSC of 30.
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK, "
                           "ILOSC, CENA, WARTOSC, DATA_PRZ) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, CAST(? AS NUMERIC(15,4)), 1, "
                           "CAST(? AS NUMERIC(15,4)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,4)) * CAST(? AS NUMERIC(15,2)), ?)"),
            {dok, kIndeks, jm, jm, QString::fromLatin1(ilosc), QString::fromLatin1(ilosc), QString::fromLatin1(cena),
             QString::fromLatin1(ilosc), QString::fromLatin1(cena), QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0))});
    }
    // Gives the special right `numer` to the user who is current at the moment of the call, so the
    // user has to be switched first. The row goes to the administration database and therefore
    // does not show in stan().
    void prawoSpecjalne(int numer)
    {
        // INSERT from a SELECT translates the right's number into its ID. If no right has that
        // number, nothing is inserted and the statement still succeeds.
        testenv::runStatement(inst.adminDb,
                              QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                                             "SELECT GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, ?, 1 FROM AD_UPRAWNIENIA "
                                             "WHERE NUMER = ?"),
                              {dmMain->PobierzUzytkownikID(), numer});
    }
    // Takes a picture of the stored data as text, for a comparison before and after an action. A
    // table that is not named here may change without the tests noticing, so a new writing action
    // on another table needs that table added.
    QStringList stan()
    {
        QStringList s;
        // Each table becomes one string, its name, a colon and its rows, so a difference can be
        // traced to the table. The rows are sorted by the first column because without ORDER BY
        // the database promises no order, and two equal states could then look different.
        for (const char *t : {"XQ_DOKUMENTY", "XQ_DOK_POZ", "XQ_NUMERY_DOK", "XQ_PARAMETRY", "XQ_TAB_DEKRETY", "XQ_KONTA_JV", "XQ_KODY_DOK",
                              "XQ_INWENTARYZACJA", "XQ_INWENTARYZACJA_POZ", "KL_MAGAZYNY", "KL_INDEKSY", "KL_INDEKSY_MAGAZYNY",
                              "KL_JEDNOSTKI", "KL_JEDNOSTKI_NADRZ", "KL_KONTA_MATERIALOWE"})
            s << QString::fromLatin1(t) + QLatin1Char(':') +
                     wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(t))).join(QLatin1Char('|'));
        // Of the ledger only some columns are compared: a document or entry added or removed, a
        // changed number, amount or owning document is seen, a change in another column is not.
        s << wiersze(QStringLiteral("SELECT ID, NUMER_DOK FROM JV_DOKUMENTY ORDER BY ID"));
        s << wiersze(QStringLiteral("SELECT ID, ID_DOKUMENTU, KWOTA FROM JV_DEKRETY ORDER BY ID"));
        return s;
    }
    // The unit's ID, 0 until the constructor has read it; positions and counted positions must use
    // it as their ID_MIARY.
    int jm = 0;
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

// Runs one table of actions in a single database. For each entry the loop makes a user just short
// of the right, takes the state, runs the action, counts the refusals, closes what was opened and
// compares the state again. Because nothing may be written, the same rows serve every entry; a
// write that slips through also changes the ground for the entries after it.
TEST(PrawaZapisu, EveryWritingActionOfTheStockWindowsIsRefusedToAUserJustBelowItsRight)
{
    Magazyn m;
    // A receipt with a position, a posted receipt, an internal issue without its receipt and a
    // receipt whose ledger document is gone; an inventory with a counted position; a posting
    // rule and a cost account.
    const int przyjecie = m.dokument(1, 1);
    m.pozycja(przyjecie, "3", "10.00");
    // The fixture's own dokument() hides the one of Ksiegi, so the base is named to make a ledger
    // document. Its result becomes the link that marks this receipt as posted, which the
    // cancelling of a posting needs.
    const int zaksiegowany = m.dokument(1, 1, m.Ksiegi::dokument(1));
    const int mMinus = m.dokument(101, -1, {}, kMag, kInny);
    // No ledger document is made with the ID 999999, so this link points nowhere. The entry that
    // cancels links to missing ledger documents needs such a row to have something to write.
    m.dokument(1, 1, 999999);
    const int inw = m.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    m.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ, OPIS2, SKLAD1, ODPOW1) "
                         "VALUES (?, ?, ?, 'Roczna', 'Spis z natury', 'Anna Żak', 'Jan Łoś')"),
          {inw, kMag, QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0))});
    // The two quantities differ on purpose: 2 entered at a price of 10 is 20, while the other pair
    // holds 3 and 30. Actions that level or settle the difference thus have something to change.
    m.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, ID_INDEKSU, ID_MIARY, "
                         "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, ILOSC, WARTOSC, CENA) "
                         "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, 1, 1, ?, ?, ?, 2, 20, 3, 30, 10)"),
          {inw, kIndeks, m.jm, m.jm});
    // A second inventory, closed, with no positions: its sheets would create them.
    const int inwPusta = m.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    m.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ, OPIS2, SKLAD1, ODPOW1) "
                         "VALUES (?, ?, ?, 'Roczna', 'Pusta', 'Anna Żak', 'Jan Łoś')"),
          {inwPusta, kMag, QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0))});
    // The rule is made for document code 1 and material account 1, the same ones the receipts and
    // the item use.
    m.sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                         "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), 1, -1, 1, '310-XX', 1, '310-XX', '300')"));
    // One cost account row is inserted for each document code, so the cost account dictionary has
    // a row to stand on whichever code it shows.
    m.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) "
                         "SELECT GEN_ID(GEN_XQ_KONTA_JV_ID, 1), ?, ID, ? FROM XQ_KODY_DOK"),
          {kMag, m.idKonta(QStringLiteral("130"))});
    m.sql(QStringLiteral("UPDATE XQ_PARAMETRY SET INDEKSY_DEDYKOWANE = 1"));
    // A second material account for the dictionary's actions to work on, since account 1 is the
    // one the item refers to.
    m.sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Towary') MATCHING (ID)"));
    // The counter for document code 1 in kMag stands at 7, which gives the window of document
    // counters a row to change.
    m.sql(QStringLiteral("INSERT INTO XQ_NUMERY_DOK (ID, ROK, MC, ID_MAGAZYNU, ID_KODU_DOK, NR_WYSTAWIONY) "
                         "VALUES (GEN_ID(GEN_XQ_NUMERY_DOK_ID, 1), ?, 0, ?, 1, 7)"),
          {ksiegi::kRok, kMag});

    // The documents window opens once for the entries that work in it: its warehouse chooser is
    // the one dialog on the way.
    auto dokumenty = [&]() -> TfrmDokXQ * {
        // The window stays open from one entry to the next, so the chooser is gone through only
        // when it is not there.
        if (frmDokXQ)
            return frmDokXQ;
        magazyn::otworzDokumenty(kMag);
        // The helpers throw because they return a value, and the ASSERT macros can only be used in
        // a function returning void. The loop turns the exception into a failure.
        if (!frmDokXQ)
            throw std::runtime_error("the documents window did not open");
        return frmDokXQ;
    };
    // Puts the open documents window on one document. It does not open the window itself: that
    // would show the warehouse chooser while the loop is watching for dialogs, and the entry would
    // fail for the wrong reason.
    auto naDokumencie = [&](int id) {
        TfrmDokXQ *o = frmDokXQ;
        if (!o)
            throw std::runtime_error("the documents window is not open");
        // An editor opened by an earlier entry may have left the window disabled, and the list may
        // be out of date, so both are put right before the document is looked up.
        o->setEnabled(true);
        o->vOdswiez();
        if (!DMM->queXQ->locate(QStringLiteral("ID"), id))
            throw std::runtime_error("the document is not listed");
        return o;
    };
    // Opens the header editor the way a user does, by changing the receipt. The user under test
    // must therefore be let through by the documents window and be stopped only inside the editor.
    auto glowka = [&]() -> TfrmDokumentyGlowka * {
        naDokumencie(przyjecie)->vZmien();
        TfrmDokumentyGlowka *g = frmDokXQ->frmGlowka;
        if (!g)
            throw std::runtime_error("the header editor did not open");
        return g;
    };
    // Triggers an action of the header editor by its object name. A disabled action does nothing
    // when triggered, so it would give no message and the entry would fail on the count of
    // refusals.
    auto akcjaGlowki = [&](const char *nazwa) {
        TfrmDokumentyGlowka *g = glowka();
        auto *a = g->findChild<QAction *>(QString::fromLatin1(nazwa));
        if (!a)
            throw std::runtime_error("the header editor has no such action");
        a->trigger();
    };
    // A dictionary on an ordinary row (not the "every warehouse" one the system keeps).
    auto slownik = [&](void (*launcher)(QWidget *), QPointer<TfrmSlownikXQ> &okno, int iId = 0) -> TfrmSlownikXQ * {
        // The launcher fills the global pointer that `okno` refers to, so the pointer may be
        // tested only after the call. With `iId` 0 the dictionary stays on the row it opens on.
        launcher(nullptr);
        if (!okno)
            throw std::runtime_error("the dictionary did not open");
        if (iId && !okno->queDane->locate(QStringLiteral("ID"), iId))
            throw std::runtime_error("the dictionary has no such row");
        return okno.data();
    };
    // Opens the inventories and passes the ID to the refresh, so that the action called on the
    // result works on that inventory.
    auto inwentaryzacje = [&](int id) {
        CMaterialowka::vInwentaryzacjaMDI();
        if (!frmInwentaryzacja)
            throw std::runtime_error("the inventories did not open");
        frmInwentaryzacja->vOdswiez(id);
        return frmInwentaryzacja;
    };
    // The positions window is reached by choosing the inventory and is then looked up among the
    // main window's children by class name.
    auto pozycjeSpisu = [&](int id) {
        inwentaryzacje(id)->vWybierz();
        auto *p = qobject_cast<TfrmInwentaryzacjaPozycje *>(m.glowne->findMdiChild(QStringLiteral("TfrmInwentaryzacjaPozycje")));
        if (!p)
            throw std::runtime_error("the inventory's positions did not open");
        return p;
    };
    auto tablica = [&] {
        CMaterialowka::vTabDekretyMDI();
        if (!frmTabDekrety)
            throw std::runtime_error("the posting table did not open");
        return frmTabDekrety;
    };

    // One entry of the table. Where an action asks for a special right as well as a window right,
    // it has two entries: deleting an inventory is tried once with right 1510 but a window level
    // of 2 instead of 3, and once with every window right but without 1510.
    const struct {
        const char *nazwa;
        const char *klasa; // null: a special right the window asks
        int poziom;        // the window level needed, or the special right's number
        // The action captures the helpers and row IDs by reference, so the table must not outlive
        // this test's body.
        std::function<void()> akcja;
        // When true, the loop opens the documents window before it starts to watch for dialogs;
        // when false, the loop closes that window if it is still open.
        bool bDokumenty = false; // works in the documents window
        int iSpecjalne = 0;      // a special right the user has, so that the window right is reached
    } akcje[] = {
        // The documents window.
        {"add a document", "TfrmDokXQ", 2, [&] { naDokumencie(przyjecie)->vDodaj(); }, true},
        {"change a document", "TfrmDokXQ", 1, [&] { naDokumencie(przyjecie)->vZmien(); }, true},
        {"delete a document", "TfrmDokXQ", 3, [&] { naDokumencie(przyjecie)->vUsun(); }, true},
        {"cancel a document's posting", "TfrmDokXQ", 3, [&] { naDokumencie(zaksiegowany)->vAnulujDekretacje(); }, true},
        {"make the receipt of an internal issue", "TfrmDokXQ", 2, [&] { naDokumencie(mMinus)->vTworzMPlus(); }, true},
        {"approve a document", nullptr, 1500, [&] { naDokumencie(przyjecie)->vZatwierdz(true); }, true},
        {"withdraw a document's approval", nullptr, 1500, [&] { naDokumencie(przyjecie)->vZatwierdz(false); }, true},
        {"post one document", "TfrmDekretacja", 1, [&] { naDokumencie(przyjecie)->vDekretacja(przyjecie); }, true},
        {"post the warehouse's documents", "TfrmDekretacja", 1, [&] { naDokumencie(przyjecie)->vDekretacja(0); }, true},
        {"correct the document counters", "TfrmDokXQ", 1,
         [&] {
             naDokumencie(przyjecie)->vNumery();
             auto *n = qobject_cast<TfrmNumery *>(m.glowne->findMdiChild(QStringLiteral("TfrmNumery")));
             // An ASSERT inside an entry leaves only this lambda. The failure is recorded and the
             // loop goes on with the closing and the comparison.
             ASSERT_TRUE(n);
             n->vZmien();
             n->bZapisz();
         },
         true},
        {"cancel the links to missing ledger documents", "TfrmKontrolna_XQ", 1,
         [&] {
             naDokumencie(przyjecie)->vKontrola();
             ASSERT_TRUE(frmKontrolna_XQ);
             frmKontrolna_XQ->btnAnulujPrzypisaniaClick();
         },
         true},
        // The document's header editor and its positions.
        {"save a document's header", "TfrmDokumentyGlowka", 1,
         [&] {
             // A save with no change might have nothing to write, so the invoice number is altered
             // first. The row is edited in DMM->queXQ, which the documents list shares, and a
             // refused save must be followed by cancel, or the next entry would find it still in
             // edit mode.
             TfrmDokumentyGlowka *g = glowka();
             DMM->queXQ->edit();
             DMM->queXQ->fieldByName(QStringLiteral("NR_FAKTURY")).setValue(QStringLiteral("FV 1"));
             if (!g->bZapisz())
                 DMM->queXQ->cancel();
         },
         true},
        {"add a position", "TfrmDokumentyGlowka", 1, [&] { akcjaGlowki("actDodaj"); }, true},
        {"change a position", "TfrmDokumentyGlowka", 1, [&] { akcjaGlowki("actModyfikuj"); }, true},
        {"delete a position", "TfrmDokumentyGlowka", 3, [&] { akcjaGlowki("actUsun"); }, true},
        // The dictionaries.
        {"add a warehouse", "TfrmMagazyny", 1, [&] { slownik(&CMaterialowka::vMagazynyMDI, frmMagazyny, kInny)->vDodaj(); }},
        {"change a warehouse", "TfrmMagazyny", 1, [&] { slownik(&CMaterialowka::vMagazynyMDI, frmMagazyny, kInny)->vZmien(); }},
        {"delete a warehouse", "TfrmMagazyny", 3, [&] { slownik(&CMaterialowka::vMagazynyMDI, frmMagazyny, kInny)->vUsun(); }},
        {"add an item", "TfrmIndeksy", 1, [&] { slownik(&CMaterialowka::vIndeksyMDI, frmIndeksy)->vDodaj(); }},
        {"change an item", "TfrmIndeksy", 1, [&] { slownik(&CMaterialowka::vIndeksyMDI, frmIndeksy)->vZmien(); }},
        {"delete an item", "TfrmIndeksy", 3, [&] { slownik(&CMaterialowka::vIndeksyMDI, frmIndeksy)->vUsun(); }},
        {"assign the items to their warehouses", "TfrmIndeksy", 1,
         [&] { static_cast<TfrmIndeksy *>(slownik(&CMaterialowka::vIndeksyMDI, frmIndeksy))->btnPrzypisz->defaultAction()->trigger(); }},
        {"add a material account", "TfrmKontaMaterialowe", 1,
         [&] { slownik(&CMaterialowka::vKontaMaterialoweMDI, frmKontaMaterialowe, 2)->vDodaj(); }},
        {"change a material account", "TfrmKontaMaterialowe", 1,
         [&] { slownik(&CMaterialowka::vKontaMaterialoweMDI, frmKontaMaterialowe, 2)->vZmien(); }},
        {"delete a material account", "TfrmKontaMaterialowe", 3,
         [&] { slownik(&CMaterialowka::vKontaMaterialoweMDI, frmKontaMaterialowe, 2)->vUsun(); }},
        {"add a unit", "TfrmJednostkiMiary", 1, [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vDodaj(); }},
        {"change a unit", "TfrmJednostkiMiary", 1, [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vZmien(); }},
        {"delete a unit", "TfrmJednostkiMiary", 3, [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vUsun(); }},
        {"add a unit group", "TfrmJednostkiMiary", 1,
         [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vDodaj(true); }},
        {"change a unit group", "TfrmJednostkiMiary", 1,
         [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vZmien(true); }},
        {"delete a unit group", "TfrmJednostkiMiary", 3,
         [&] { slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary)->vUsun(true); }},
        {"add a document code", "TfrmKodyDokumentow", 1,
         [&] { slownik(&CMaterialowka::vKodyDokumentowPrzychodowychMDI, frmKodyDokumentow)->vDodaj(); }},
        {"change a document code", "TfrmKodyDokumentow", 1,
         [&] { slownik(&CMaterialowka::vKodyDokumentowPrzychodowychMDI, frmKodyDokumentow)->vZmien(); }},
        {"delete a document code", "TfrmKodyDokumentow", 3,
         [&] { slownik(&CMaterialowka::vKodyDokumentowPrzychodowychMDI, frmKodyDokumentow)->vUsun(); }},
        {"add a cost account", "TfrmKontaJV", 1, [&] { slownik(&CMaterialowka::vKontaJVMDI, frmKontaJV)->vDodaj(); }},
        {"change a cost account", "TfrmKontaJV", 1, [&] { slownik(&CMaterialowka::vKontaJVMDI, frmKontaJV)->vZmien(); }},
        {"delete a cost account", "TfrmKontaJV", 3, [&] { slownik(&CMaterialowka::vKontaJVMDI, frmKontaJV)->vUsun(); }},
        {"change the stock parameters", "TfrmParametry", 1,
         [&] {
             CMaterialowka::vParametryMDI();
             ASSERT_TRUE(frmParametry);
             frmParametry->vZmien();
         }},
        {"add a posting rule", "TfrmTabDekrety", 1, [&] { tablica()->vDodaj(); }},
        {"change a posting rule", "TfrmTabDekrety", 1, [&] { tablica()->vModyfikuj(); }},
        {"delete a posting rule", "TfrmTabDekrety", 3, [&] { tablica()->vUsun(); }},
        // Posting and closing a month, each behind its launcher.
        {"post the stock documents", "TfrmDekretacja", 1,
         [&] {
             // The launcher may already refuse this user and open no window. That is a valid
             // refusal, so the missing window is not a failure here; the count of messages
             // decides.
             CMaterialowka::vDekretacjaMDI();
             if (frmDekretacja)
                 frmDekretacja->btnDekretujClick();
         }},
        {"close a warehouse's month", "TfrmZamkniecieMC", 3,
         [&] {
             // The same holds for the three entries of the month's closing: a refusal may come
             // from the launcher or from the button, but it must come exactly once.
             CMaterialowka::vZamkniecieMCMDI();
             if (frmZamkniecieMC)
                 frmZamkniecieMC->btnZamknijMagazynClick();
         }},
        {"close every warehouse's month", "TfrmZamkniecieMC", 3,
         [&] {
             CMaterialowka::vZamkniecieMCMDI();
             if (frmZamkniecieMC)
                 frmZamkniecieMC->btnZamknijWszystkieClick();
         }},
        {"withdraw a month's closing", "TfrmZamkniecieMC", 3,
         [&] {
             CMaterialowka::vZamkniecieMCMDI();
             if (frmZamkniecieMC)
                 frmZamkniecieMC->btnWycofajZamkniecieClick();
         }},
        // The inventories and their positions.
        {"add an inventory", "TfrmInwentaryzacja", 1, [&] { inwentaryzacje(inw)->vDodaj(); }},
        {"change an inventory", "TfrmInwentaryzacja", 1, [&] { inwentaryzacje(inw)->vZmien(); }},
        {"delete an inventory", "TfrmInwentaryzacja", 3, [&] { inwentaryzacje(inw)->vUsun(); }, false, 1510},
        {"delete an inventory without the inventory right", nullptr, 1510, [&] { inwentaryzacje(inw)->vUsun(); }},
        {"close an inventory", "TfrmInwentaryzacja", 1, [&] { inwentaryzacje(inw)->vZamknij(); }},
        {"make the inventory's documents", nullptr, 1510, [&] { inwentaryzacje(inw)->vTworzDokumentyPR(); }},
        {"cancel an inventory's closing", "TfrmInwentaryzacja", 1, [&] { inwentaryzacje(inw)->vAnulujZamkniecie(); }, false, 1510},
        {"cancel an inventory's closing without the inventory right", nullptr, 1510,
         [&] { inwentaryzacje(inw)->vAnulujZamkniecie(); }},
        {"add an inventory position", "TfrmInwentaryzacja", 1, [&] { pozycjeSpisu(inw)->vDodaj(); }},
        {"change an inventory position", "TfrmInwentaryzacja", 1, [&] { pozycjeSpisu(inw)->vZmien(); }},
        {"delete an inventory position", "TfrmInwentaryzacja", 3, [&] { pozycjeSpisu(inw)->vUsun(); }},
        {"fill the counts from the book stock", nullptr, 1510, [&] { pozycjeSpisu(inw)->vWspomaganie(); }},
        {"fetch the book stock", "TfrmInwentaryzacja", 1, [&] { pozycjeSpisu(inw)->vPobierzStanKsiegowy(); }},
        {"create the inventory's sheets", "TfrmInwentaryzacja", 1,
         [&] {
             // The inventory without positions is used here, because creating the sheets has
             // something to write only there.
             pozycjeSpisu(inwPusta)->vArkusze();
             auto *a = qobject_cast<TfrmWydrukArkuszyInwentaryzacji *>(
                 m.glowne->findMdiChild(QStringLiteral("TfrmWydrukArkuszyInwentaryzacji")));
             if (a)
                 a->vDrukuj(true);
         }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        if (c.klasa) {
            // One level below: a level is the sum of the view, change, add and delete flags less one.
            const int ponizej = c.poziom - 1;
            // For a needed level of 3, `ponizej` is 2 and the flags are 1, 1, 1, 0, whose sum less
            // one is 2. For a level of 1 it is 0 and only viewing is left. The next line checks
            // this against the program's own reading, so a wrong set of flags stops the test
            // instead of letting it pass for the wrong reason.
            m.uzytkownikZPrawami(QString::fromLatin1(c.klasa), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
            ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromLatin1(c.klasa)), ponizej);
        } else {
            // Every window right, and no special right.
            m.uzytkownikZPrawami(QStringLiteral("TfrmDokXQ"), 1, 1, 1, 1);
            // The function gives the text of the refusal when the right is missing, so a text that
            // is not empty proves that the new user does not have it.
            ASSERT_FALSE(dmMain->sPobierzUprawnienieSpecjalne(c.poziom).isEmpty());
        }
        // Must follow the switch to the new user, since the right is granted to whoever is
        // current.
        if (c.iSpecjalne)
            m.prawoSpecjalne(c.iSpecjalne);
        // The texts that count as a refusal. The last one is empty for an entry about a window
        // right and is skipped when counting.
        const QStringList odmowy = {DMM->sBrakUprawnienEdycji, DMM->sBrakUprawnienKasowania, dmMain->sBrakDopisuEdycji,
                                    dmMain->sBrakUsuwania, c.klasa ? QString() : dmMain->sPobierzUprawnienieSpecjalne(c.poziom)};
        m.boxes.clear();
        // Questions are answered Yes, so a confirmation cannot stop an action that got past its
        // right; such an action goes on to write and is caught by the comparison.
        m.boxes.setFallback(Button::Yes);
        // Entries outside the documents window start without it, and the events are processed so
        // that its closing is finished before the action begins.
        if (!c.bDokumenty && frmDokXQ) {
            frmDokXQ->close();
            QCoreApplication::processEvents();
        }
        // Opened ahead of the watch for dialogs and of the first picture of the data, because the
        // chooser is a dialog and opening is not part of the action under test.
        if (c.bDokumenty) {
            ASSERT_NO_THROW(dokumenty());
        }
        // Drops the messages that opening the window may have brought, so that only those of the
        // action are counted.
        m.boxes.clear();
        const QStringList przed = m.stan();
        {
            // Any dialog on the way means the action went past its right.
            auto dialog = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
            // A print preview runs its own loop: closed at once, and noted.
            bool bPodglad = false;
            // The timer is declared after `bPodglad`, which its handler writes to, and so is
            // destroyed before it. It stops at the end of this block.
            QTimer podglad;
            QObject::connect(&podglad, &QTimer::timeout, [&] {
                // While the preview runs its own loop, the call of the action does not return. The
                // timer still fires inside that loop, every 10 ms, and closes the preview, without
                // which the test would hang.
                if (frmPreview && frmPreview->isVisible()) {
                    bPodglad = true;
                    frmPreview->close();
                }
            });
            podglad.start(10);
            // A helper's exception becomes a failure of this entry alone; the cleaning up below
            // still runs and the next entry starts from a known state.
            try {
                c.akcja();
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            // Lets windows and messages that the action has only queued appear while the watch is
            // still on.
            QApplication::processEvents();
            EXPECT_FALSE(dialog.fired()) << dialog.dialogName().toStdString();
            EXPECT_FALSE(bPodglad);
        }
        const QString skrzynki = m.boxes.texts().join(QLatin1Char('|'));
        // Counts message boxes, not matching texts: the break leaves the inner loop at the first
        // match, so a box whose text appears twice in `odmowy` still counts as one.
        int iOdmowy = 0;
        for (const auto &b : m.boxes.boxes())
            for (const QString &o : odmowy)
                if (!o.isEmpty() && b.text.trimmed() == o.trimmed()) {
                    ++iOdmowy;
                    break;
                }
        // Exactly one is required: 0 means the action was passed over or stopped without a word, 2
        // means the user was told twice.
        EXPECT_EQ(iOdmowy, 1) << skrzynki.toStdString();
        // From here on questions are answered No, so closing an editor that was left open does not
        // save its content.
        m.boxes.setFallback(Button::No);
        // Closing one window can bring back or release another that it was opened from, so the
        // round is repeated. The documents window is kept for the next entry and only enabled
        // again.
        for (int i = 0; i < 3; ++i) {
            for (ui::MdiChild *o : m.glowne->mdiChildren())
                if (o != frmDokXQ)
                    o->close();
            if (frmDokXQ)
                frmDokXQ->setEnabled(true);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // An edit left open in the shared dataset would carry over to the next entry, so it is
        // dropped.
        if (DMM->queXQ->active() && DMM->queXQ->isEditing())
            DMM->queXQ->cancel();
        // Taken after the windows are closed, so something written only on closing is caught as
        // well.
        const QStringList po = m.stan();
        const QStringList zmiany = testenv::zapisane(przed, po);
        EXPECT_TRUE(zmiany.isEmpty()) << zmiany.join(QLatin1Char(',')).toStdString();
    }
    // The user is put back to 0, so the last limited user does not stay current after the test.
    dmMain->UstalUzytkownikID(0);
}

// Every way a person takes to the stock windows' actions (each key in the grid and in the search
// field, each button, each right-click item, a double click and Enter): a user who may only view
// the window is refused with the program's message on every way that writes for a user with
// every right, and nothing is written; the user with every right is never refused.
TEST(PrawaZapisu, AViewOnlyUserIsRefusedOnEveryWayToAStockWindowsWritingAction)
{
    // Instead of a list of actions this test hands whole windows to testenv::sprawdzDrogi, which
    // finds the ways itself. Two users are made once and switched through `jako`. Each window is
    // described by a function that returns it ready for use, opened if needed, because a way may
    // close the window or leave it disabled.
    Magazyn m;
    const int przyjecie = m.dokument(1, 1);
    m.pozycja(przyjecie, "3", "10.00");
    const int inw = m.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    m.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ, OPIS2, SKLAD1, ODPOW1) "
                         "VALUES (?, ?, ?, 'Roczna', 'Spis z natury', 'Anna Żak', 'Jan Łoś')"),
          {inw, kMag, QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0))});
    m.sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, ID_INDEKSU, ID_MIARY, "
                         "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, ILOSC, WARTOSC, CENA) "
                         "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, 1, 1, ?, ?, ?, 2, 20, 3, 30, 10)"),
          {inw, kIndeks, m.jm, m.jm});
    m.sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                         "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), 1, -1, 1, '310-XX', 1, '310-XX', '300')"));
    m.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) "
                         "SELECT GEN_ID(GEN_XQ_KONTA_JV_ID, 1), ?, ID, ? FROM XQ_KODY_DOK"),
          {kMag, m.idKonta(QStringLiteral("130"))});
    m.sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Towary') MATCHING (ID)"));

    // The user who may only view every stock window, and the one with every right, the special
    // rights of approving and of the inventories included.
    const QStringList klasy = {"TfrmDokXQ", "TfrmDokumentyGlowka", "TfrmDekretacja", "TfrmKontrolna_XQ", "TfrmMagazyny",
                               "TfrmIndeksy", "TfrmKontaMaterialowe", "TfrmJednostkiMiary", "TfrmKodyDokumentow",
                               "TfrmKontaJV", "TfrmParametry", "TfrmTabDekrety", "TfrmInwentaryzacja", "TfrmZamkniecieMC"};
    // The current stock of the documents window, as the catalogue of an installation knows it.
    testenv::dodajPrawaOkna(m.inst.adminDb, 0, QStringLiteral("TfrmStanyWMagazynieBezKM"), 1, 1, 1, 1);
    // The view-only user is created with the first window's right; the loop below adds the same
    // right for each of the other windows.
    const int podglad = testenv::uzytkownikZPrawami(m.inst.adminDb, klasy.first(), 1, 0, 0, 0);
    for (const QString &k : klasy.mid(1))
        testenv::dodajPrawaOkna(m.inst.adminDb, podglad, k, 1, 0, 0, 0);
    const int pelny = testenv::uzytkownikZPrawami(m.inst.adminDb, klasy.first(), 1, 1, 1, 1);
    // The full user has to be current here, because the two special rights below go to the current
    // user.
    dmMain->UstalUzytkownikID(pelny);
    m.prawoSpecjalne(1500);
    m.prawoSpecjalne(1510);
    // Switches the current user between the two; the value is true for the user with every right.
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    // The refusals the view-only user meets, the special rights' texts included.
    jako(false);
    // Read while the view-only user is current: the two special rights' texts are asked for a user
    // who lacks them, whereas the full user has been given both.
    const QStringList odmowy = {DMM->sBrakUprawnienEdycji, DMM->sBrakUprawnienKasowania, dmMain->sBrakDopisuEdycji,
                                dmMain->sBrakUsuwania, dmMain->sPobierzUprawnienieSpecjalne(1500),
                                dmMain->sPobierzUprawnienieSpecjalne(1510)};

    // The document list and the header editor open on the receipt.
    auto dokumenty = [&]() -> QWidget * {
        if (!frmDokXQ) {
            // Lets an earlier closing of the window finish before it is opened again.
            QCoreApplication::processEvents();
            magazyn::otworzDokumenty(kMag);
        }
        if (!frmDokXQ)
            return nullptr;
        frmDokXQ->setEnabled(true);
        // The list is not reloaded while the header editor is open, because the editor works on
        // the same dataset and row.
        if (!frmDokXQ->frmGlowka)
            frmDokXQ->vOdswiez();
        if (!DMM->queXQ->locate(QStringLiteral("ID"), przyjecie))
            return nullptr;
        return frmDokXQ;
    };
    auto glowka = [&]() -> QWidget * {
        // An editor that is already open is used as it stands.
        if (frmDokXQ && frmDokXQ->frmGlowka)
            return frmDokXQ->frmGlowka;
        // Changing a document needs a right the view-only user lacks, so the editor is opened as
        // the full user and the previous user is put back. The view-only user then meets the
        // refusals inside the editor and not at its door.
        const int iUzytkownik = dmMain->PobierzUzytkownikID();
        jako(true);
        if (dokumenty())
            frmDokXQ->vZmien();
        dmMain->UstalUzytkownikID(iUzytkownik);
        return frmDokXQ ? frmDokXQ->frmGlowka.data() : nullptr;
    };
    auto slownik = [&](void (*launcher)(QWidget *), QPointer<TfrmSlownikXQ> &okno, int iId) {
        // Returns a function to be called later, many times if needed. The launcher and the ID are
        // therefore copied; only the window pointer is held by reference, as it changes when the
        // window is opened or closed.
        return [&okno, launcher, iId]() -> QWidget * {
            if (!okno)
                launcher(nullptr);
            if (!okno)
                return nullptr;
            okno->setEnabled(true);
            // An ID of 0 asks for no particular row. A row that cannot be found gives null, the
            // same result as a window that did not open.
            if (iId && !okno->queDane->locate(QStringLiteral("ID"), iId))
                return nullptr;
            return okno.data();
        };
    };
    auto inwentaryzacje = [&]() -> QWidget * {
        if (!frmInwentaryzacja)
            CMaterialowka::vInwentaryzacjaMDI();
        if (!frmInwentaryzacja)
            return nullptr;
        frmInwentaryzacja->setEnabled(true);
        frmInwentaryzacja->vOdswiez(inw);
        return frmInwentaryzacja;
    };
    auto pozycjeSpisu = [&]() -> QWidget * {
        // If the positions are still open they are returned at once, without refreshing the
        // inventories behind them.
        if (auto *p = m.glowne->findMdiChild(QStringLiteral("TfrmInwentaryzacjaPozycje")))
            return p;
        if (!inwentaryzacje())
            return nullptr;
        frmInwentaryzacja->vWybierz();
        return m.glowne->findMdiChild(QStringLiteral("TfrmInwentaryzacjaPozycje"));
    };
    auto tablica = [&]() -> QWidget * {
        if (!frmTabDekrety)
            CMaterialowka::vTabDekretyMDI();
        return frmTabDekrety;
    };
    auto parametry = [&]() -> QWidget * {
        if (!frmParametry)
            CMaterialowka::vParametryMDI();
        return frmParametry;
    };
    // The windows that show or print, and the emergency password of a header.
    const QStringList wydruki = {"frmPreview", "TfrmWyborZestawienXQ", "TfrmWydrukDokumentu", "TfrmZestawienieSlownikow",
                                 "TfrmZestawienieIndeksy", "TfrmZestawienieInwentaryzacji", "TfrmWydrukArkuszyInwentaryzacji",
                                 "TfrmIndeksy", "TfrmNumery", "TfrmKontrolna_XQ", "TfrmStanIndeksu", "TfrmObrotyIndeksu",
                                 "TfrmFZG", "TfrmFiltrWybor", "TfrmStanyWMagazynieBezKM", "TfrmInwentaryzacjaPozycje",
                                 "frmHasloSysdba", "frmColumns"};
    // The object names of the actions and buttons that close a window; they are handed over with
    // every row of the table.
    const QStringList zamkniecie = {"actZamknij", "btnZamknij", "actAnuluj", "btnAnuluj"};
    // Each row holds a name for the messages, the function giving the window, the object name of
    // its search or edit field, the windows that may open, the closing actions and a list of keys.
    // In this table the key list is filled only where a field is named, as keys such as Del have a
    // meaning of their own in a text field.
    const testenv::DrogiOkna okna[] = {
        {"documents", dokumenty, "edtTekst", wydruki, zamkniecie, {"Del"}},
        // The header's fields keep Enter for moving on to the next field.
        {"document header", glowka, "edtNrFaktury", wydruki, zamkniecie, {"Del", "Return", "Enter"}},
        {"warehouses", slownik(&CMaterialowka::vMagazynyMDI, frmMagazyny, kInny), {}, wydruki, zamkniecie, {}},
        {"items", slownik(&CMaterialowka::vIndeksyMDI, frmIndeksy, kIndeks), "edtTekst", wydruki, zamkniecie, {"Del"}},
        {"material accounts", slownik(&CMaterialowka::vKontaMaterialoweMDI, frmKontaMaterialowe, 2), {}, wydruki, zamkniecie, {}},
        {"units", slownik(&CMaterialowka::vJednostkiMiaryMDI, frmJednostkiMiary, 0), {}, wydruki, zamkniecie, {}},
        {"document codes", slownik(&CMaterialowka::vKodyDokumentowPrzychodowychMDI, frmKodyDokumentow, 0), {}, wydruki, zamkniecie, {}},
        {"cost accounts", slownik(&CMaterialowka::vKontaJVMDI, frmKontaJV, 0), {}, wydruki, zamkniecie, {}},
        {"posting table", tablica, {}, wydruki, zamkniecie, {}},
        {"parameters", parametry, {}, wydruki, zamkniecie, {}},
        {"inventories", inwentaryzacje, {}, wydruki, zamkniecie, {}},
        {"inventory positions", pozycjeSpisu, "edtTekst", wydruki, zamkniecie, {"Del"}},
    };
    QStringList bledy, zapisujace;
    for (const testenv::DrogiOkna &o : okna) {
        const testenv::WynikDrog w = testenv::sprawdzDrogi(o, jako, [&] { return m.stan(); }, odmowy, m.boxes, m.glowne.get());
        bledy << w.bledy;
        // Guards against an empty success: if no way writes even for the full user, the refusals
        // of the view-only user have proved nothing, so this is reported as an error.
        if (w.zapisujace.isEmpty())
            bledy << o.nazwa + QStringLiteral(": no way writes");
        for (const QString &z : w.zapisujace)
            zapisujace << o.nazwa + QStringLiteral(": ") + z;
        // All windows are closed after each row, the documents window too, so the next row opens
        // its own. No is the answer to questions, and the rounds are repeated for windows opened
        // from other windows.
        m.boxes.setFallback(Button::No);
        for (int i = 0; i < 3; ++i) {
            m.glowne->closeAllChildren();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The errors of all windows are gathered and reported together. The list of writing ways
    // appears only with a failure, to show what was taken as writing.
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                 << qPrintable(zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}

// The windows the stock windows open to choose from: the header's "..." beside the counterparty,
// the position's items, units and cost accounts, the documents window's items. Each writes in its
// own right, which the window that opened it does not hand on: a user who may change the
// document but only view the chosen dictionary is refused every way of it that writes.
TEST(PrawaZapisu, TheWindowsAStockDocumentOpensToChooseFromRefuseAViewOnlyUserEveryWrite)
{
    // The windows here are reached through other windows: documents, header, positions, then the
    // chooser. Each helper opens the one before it if it is missing, so a chooser can be asked for
    // at any moment, whatever the previous way has closed.
    Magazyn m;
    // The counterparties' module object has to exist while their window is used; the fixture
    // creates only the stock module.
    CKontrahent kontrahenci;
    const int przyjecie = m.dokument(1, 1);
    m.pozycja(przyjecie, "3", "10.00");
    m.sql(QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) VALUES (GEN_ID(GEN_KL_INDEKSY_MAGAZYNY_ID, 1), ?, ?)"),
          {kIndeks, kMag});
    // Gives the counterparties' window a row to change or delete.
    m.kontrahent(QStringLiteral("00012"), QStringLiteral("ALFA"));
    // The counterparties are not among the tables of the fixture's picture, so they and their
    // groups are added here; otherwise a write in that window would go unnoticed.
    const auto stan = [&] {
        return m.stan() + m.wiersze(QStringLiteral("SELECT ID, KOD_JV, SKROT, PELNA, ID_GRUPA FROM KL_KONTAKT ORDER BY ID"))
               + m.wiersze(QStringLiteral("SELECT ID, NAZWA FROM KL_KONTAKT_GRUPA ORDER BY ID"));
    };

    // The documents, their header and positions in every right; the dictionaries to view only.
    const QStringList dokumentowe = {"TfrmDokXQ", "TfrmDokumentyGlowka", "TfrmDokumentyPozycje", "TfrmStanyWMagazynieBezKM"};
    const QStringList wybierane = {"TfrmIndeksy", "TfrmJednostkiMiary", "TfrmKontaJV", "TfrmKontrahent"};
    // Both users have every right to the document windows and differ only in the four
    // dictionaries. A refusal can therefore come only from the chosen window's own right.
    const auto [podglad, pelny] = testenv::podgladIPelny(m.inst.adminDb, wybierane, dokumentowe);
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    jako(false);
    // No special rights are given or needed in this test, so their texts are left out.
    const QStringList odmowy = {DMM->sBrakUprawnienEdycji, DMM->sBrakUprawnienKasowania, dmMain->sBrakDopisuEdycji,
                                dmMain->sBrakUsuwania};

    auto dokumenty = [&]() -> TfrmDokXQ * {
        if (!frmDokXQ)
            magazyn::otworzDokumenty(kMag);
        if (!frmDokXQ)
            return nullptr;
        frmDokXQ->setEnabled(true);
        if (!DMM->queXQ->locate(QStringLiteral("ID"), przyjecie))
            return nullptr;
        return frmDokXQ;
    };
    auto glowka = [&]() -> TfrmDokumentyGlowka * {
        // Unlike in the previous test there is no change of user here, since both users may change
        // the document and can open the editor themselves.
        if (frmDokXQ && frmDokXQ->frmGlowka)
            return frmDokXQ->frmGlowka;
        if (TfrmDokXQ *d = dokumenty())
            d->vZmien();
        return frmDokXQ ? frmDokXQ->frmGlowka.data() : nullptr;
    };
    auto pozycje = [&]() -> TfrmDokumentyPozycje * {
        // The positions editor is opened on an existing position, which is why the receipt was
        // given one. The events are processed after the call, before the global pointer is read.
        if (frmDokumentyPozycje)
            return frmDokumentyPozycje;
        if (TfrmDokumentyGlowka *g = glowka())
            g->vZmienPozycje();
        QCoreApplication::processEvents();
        return frmDokumentyPozycje;
    };
    // The chooser found open, or opened by its window's way; the window behind it enabled again
    // when a way closed the chooser.
    auto wybor = [&](const char *klasa, std::function<void()> otworz) {
        // `klasa` and `otworz` are copied because the returned function is used after this call
        // has ended. `klasa` is only a pointer, which is enough for the string literals passed
        // below.
        return [&m, klasa, otworz]() -> QWidget * {
            if (QWidget *o = m.glowne->findMdiChild(QString::fromLatin1(klasa)))
                return o;
            otworz();
            QCoreApplication::processEvents();
            return m.glowne->findMdiChild(QString::fromLatin1(klasa));
        };
    };
    auto zPozycji = [&](TfrmDokumentyPozycje::Slownik rodzaj) {
        // `rodzaj` is copied, since the parameter is gone by the time the function runs; the
        // helpers are held by reference and live to the end of the test.
        return [&, rodzaj] {
            if (TfrmDokumentyPozycje *p = pozycje()) {
                // The window may still be disabled from the previous chooser, so it is enabled
                // before it is asked for the next one.
                p->setEnabled(true);
                p->vSlownik(rodzaj);
            }
        };
    };
    const QStringList wydruki = {"frmPreview", "TfrmZestawienieSlownikow", "TfrmZestawienieIndeksy", "TfrmFiltrWybor",
                                 "frmColumns", "frmDynamicPole", "TfrmStanIndeksu", "TfrmObrotyIndeksu"};
    // Choosing a row also closes a chooser, so the actions and buttons for choosing are listed
    // with the closing ones here.
    const QStringList zamkniecie = {"actZamknij", "btnZamknij", "actAnuluj", "btnAnuluj", "actWybierz", "btnWybierz"};
    const testenv::DrogiOkna okna[] = {
        {"the counterparties beside the header's counterparty", wybor("TfrmKontrahent",
                                                                      [&] {
                                                                          if (TfrmDokumentyGlowka *g = glowka()) {
                                                                              // A click on a button in a disabled window does
                                                                              // nothing, so the editor is enabled first.
                                                                              g->setEnabled(true);
                                                                              g->btnSlownik->click();
                                                                          }
                                                                      }),
         "edtTekst", wydruki, zamkniecie, {"Del", "Shift+Del", "Shift+Ins", "Return", "Enter"}},
        {"the items beside the position's item", wybor("TfrmIndeksy", zPozycji(TfrmDokumentyPozycje::Slownik::Indeksy)), "edtTekst",
         wydruki, zamkniecie, {"Del", "Return", "Enter"}},
        {"the units beside the position's unit", wybor("TfrmJednostkiMiary", zPozycji(TfrmDokumentyPozycje::Slownik::Jednostki)), {},
         wydruki, zamkniecie, {"Return", "Enter"}},
        {"the cost accounts beside the position's account", wybor("TfrmKontaJV", zPozycji(TfrmDokumentyPozycje::Slownik::Konta)), {},
         wydruki, zamkniecie, {"Return", "Enter"}},
        {"the items of the documents window", wybor("TfrmIndeksy",
                                                     [&] {
                                                         // The same item dictionary as above, reached by
                                                         // another path: opened from the documents window and
                                                         // not from a position.
                                                         if (TfrmDokXQ *d = dokumenty())
                                                             d->vIndeksy();
                                                     }),
         "edtTekst", wydruki, zamkniecie, {"Del", "Return", "Enter"}},
    };
    // All the rows go in together, and one result comes back for the lot. The local `stan` is
    // passed, not the fixture's, so that the counterparties are compared too.
    const testenv::WynikDrog w = testenv::sprawdzOkna({std::begin(okna), std::end(okna)}, jako, stan, odmowy, m.boxes, m.glowne.get());
    EXPECT_TRUE(w.bledy.isEmpty()) << qPrintable(w.bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                   << qPrintable(w.zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}
