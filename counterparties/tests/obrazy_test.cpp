// Pictures of the counterparty register, the card's pages, and the chart of accounts with its
// editor, as a bookkeeper sees them, made by the counterparties' picture program
// (scripts/pictures.sh).

#include "kontrahenci.h"

#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmbankkontodane.h"
#include "counterparties/tfrmkontrahent.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "corelib/dos/cdoswin.h"

#include "testing/pictures.h"

#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using kontr::ostatnie;

// The grids fetch the rows of their first screen from their delayed layouts.
void pokaz()
{
    // One pass may post events that need another, such as a layout that then asks for rows, so the
    // queue is worked through a fixed 20 times.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

KELM_PICTURE(ObrazyKontrahentow, RegisterCardAndChartOfAccounts)
{
    const QString folder = testenv::pictureFolder();
    Kontrahenci k;
    const int dostawcy = k.grupa(QStringLiteral("Dostawcy"), 0);
    k.grupa(QStringLiteral("Odbiorcy hurtowi"), 0);
    const int alfa = k.dodaj(QStringLiteral("00001"), QStringLiteral("PRZEDSIĘBIORSTWO ŁĄCZNOŚCI"), dostawcy);
    k.dodaj(QStringLiteral("00002"), QStringLiteral("ZAKŁAD GOSPODARKI KOMUNALNEJ"), dostawcy);
    k.dodaj(QStringLiteral("00003"), QStringLiteral("HURTOWNIA ŻYWNOŚCI"));
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET NIP = '521-000-11-22', MIEJSCOWOSC = 'Wrocław', ULICA = 'Świdnicka', "
                         "BUDYNEK = '12', KOD_POCZT = '50-066', TELEFON = '71 123 45 67' WHERE ID = ?"),
          {alfa});
    k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, MIEJSCOWOSC) VALUES "
                         "(GEN_ID(GEN_KL_BANK_KONTO_ID, 1), ?, 1, '11 1020 5242 0000 2102 0000 0001', 'Bank Śląski', 'Wrocław')"),
          {alfa});
    const int k201 = k.idKonta(QStringLiteral("201"));
    const int konto = k.konto(QStringLiteral("201-00001"), k201, 1);
    // SLOWNIK_NALEZY 2 with the counterparty's ID in SLOWNIK_ID ties the account to that
    // counterparty, the same pair of columns the deletion test uses for a bound account.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'PRZEDSIĘBIORSTWO ŁĄCZNOŚCI', SLOWNIK_NALEZY = 2, SLOWNIK_ID = ?, "
                         "NUMER = '' WHERE ID = ?"),
          {alfa, konto});
    // Commits the rows inserted so far but keeps the transaction usable for what follows.
    dmMain->tsnGlowna->commitRetaining();
    k.glowne->resize(1280, 800);

    dmKontr->KontrahentMDI();
    auto *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    // The frame in the MDI area is what gets maximized, since the list is only the widget inside
    // it.
    lista->subWindow()->showMaximized();
    pokaz();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/kontrahenci.png")));

    // Stands in for the window that asks for the card. It is never shown, but it must outlive the
    // card opened for it.
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    // These are tab indexes and also the numbers in the file names, karta-0.png to karta-5.png.
    // Page 5, the bank accounts, comes last and so is the current page when the account editor is
    // opened below.
    for (int strona : {0, 1, 2, 5}) {
        karta->pgcStrony->setCurrentIndex(strona);
        pokaz();
        EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/karta-%1.png").arg(strona)));
    }
    // The bank account of the page in its editor, as F2 opens it.
    karta->vDodajSzczegol(5, true);
    pokaz();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/konto-bankowe.png")));
    // The windows are closed from the inside out, editor, card, list, with the events handled
    // after each, so that none closes over one still open on top of it.
    if (auto *bank = ostatnie<TfrmBankKontoDane>())
        bank->close();
    QCoreApplication::processEvents();
    karta->close();
    QCoreApplication::processEvents();
    lista->close();
    QCoreApplication::processEvents();

    dmFinanse->vPlanKontMDI(nullptr);
    auto *plan = ostatnie<TfrmPlanKont>();
    ASSERT_NE(plan, nullptr);
    plan->subWindow()->showMaximized();
    pokaz();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/plan-kont.png")));
    // The editor opens on the current row, so the account tied to the counterparty has to be found
    // first.
    ASSERT_TRUE(plan->queData->locate(QStringLiteral("ID"), konto));
    plan->actZmienExecute();
    QCoreApplication::processEvents();
    // The editor is reached through its global pointer, so a null here means that it did not open
    // and stops the test before the pointer is used.
    ASSERT_TRUE(frmPKDane);
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/konto-edycja.png")));
    // Cancelling closes the editor without saving, and the chart can then be closed without an
    // editor above it.
    frmPKDane->actAnulujExecute();
    QCoreApplication::processEvents();
    plan->close();
    QCoreApplication::processEvents();
}

// The list's exchanges with the DOS edition in its pop-up menu, the gauge an exchange lays over
// the grid, and the card's notice while it sends a counterparty to the DOS register.
KELM_PICTURE(ObrazyKontrahentow, ExchangesWithTheDosEdition)
{
    const QString folder = testenv::pictureFolder();
    Kontrahenci k;
    k.dodaj(QStringLiteral("00001"), QStringLiteral("PRZEDSIĘBIORSTWO ŁĄCZNOŚCI"));
    k.dodaj(QStringLiteral("00002"), QStringLiteral("ZAKŁAD GOSPODARKI KOMUNALNEJ"));
    k.glowne->resize(1280, 800);
    dmKontr->KontrahentMDI();
    auto *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    lista->subWindow()->showMaximized();
    pokaz();
    // No exchange runs here: the gauge is laid over the grid by hand and set to a fixed 40 for the
    // picture.
    auto cgPostep = CDosWin::cgPostepNaSiatce(lista->grdGrid);
    cgPostep->setProgress(40);
    pokaz();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/kontrahenci-postep.png")));
    // Dropping the gauge gives the grid back before the menu is opened over it.
    cgPostep.reset();

    // popup() returns at once, whereas exec() would wait for a choice and the picture could not be
    // taken.
    lista->PopUp->popup(lista->grdGrid->mapToGlobal(QPoint(200, 100)));
    pokaz();
    EXPECT_TRUE(lista->PopUp->grab().save(folder + QStringLiteral("/kontrahenci-menu.png")));
    QMenu *pozostale = lista->findChild<QMenu *>(QStringLiteral("pmiPozostale"));
    ASSERT_NE(pozostale, nullptr);
    // Opened by hand at the parent menu's top right corner, since no mouse hovers over the entry
    // to unfold it.
    pozostale->popup(lista->PopUp->geometry().topRight());
    pokaz();
    EXPECT_TRUE(pozostale->grab().save(folder + QStringLiteral("/kontrahenci-menu-pozostale.png")));
    // The submenu is hidden before its parent menu, and both before the list that owns them
    // closes.
    pozostale->hide();
    lista->PopUp->hide();
    lista->close();
    QCoreApplication::processEvents();
}

} // namespace
