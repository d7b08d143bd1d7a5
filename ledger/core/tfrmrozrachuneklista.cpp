/*
 * Lists the unpaired items of one account and lets the user pick one with F10. The constructor
 * turns the general list window into a picker and calls vInicjuj, which hides the unneeded panes,
 * ties the query to the postings' transaction and loads the rows through vOdswiez. pokazModalnie
 * then shows the window and waits until it closes. The outcome stays in iWynik and in the current
 * row of queDane, so the window has to outlive its closing.
 */
#include "tfrmrozrachuneklista.h"

#include "tdmfinanse.h"
#include "tfrmdekretdane.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>

namespace {

// Without dmFinanse the transfer counts as off. The constructor uses this for the grid columns and
// vOdswiez for the statement.
bool bPrzenies() { return dmFinanse && dmFinanse->bPrzenies4Na130; }

} // namespace

TfrmRozrachunekLista::TfrmRozrachunekLista(TfrmDekretDane *owner, fb::Query *dekrety, int iKontoId, bool bWybor)
    : TfrmQZZest(owner, bWybor, QStringLiteral("TfrmRozrachunekLista")), iKonto(iKontoId), dsDekrety(dekrety)
{
    // The caller reads the choice after the window closed and frees it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCaption(QStringLiteral("Wybór rozrachunków"));
    lblDrukuj->hide();
    btnDrukuj->hide();
    lblTemp1->setText(QStringLiteral("F10"));
    actTemp1->setText(QStringLiteral("Wybierz"));
    actTemp1->setShortcut(QKeySequence(Qt::Key_F10));
    actTemp1->setToolTip(QStringLiteral("F10 - wybierz rozrachunek"));
    // The count is tested because icon 4 is needed; with a shorter list or none the button keeps
    // its text alone.
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr; obrazy && obrazy->count() > 4) {
        actTemp1->setIcon(obrazy->icon(4));
        btnTemp1->setIcon(obrazy->icon(4));
    }
    // The picture is small in this list; the caption beside it says what the key does.
    btnTemp1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnTemp1->show();
    lblTemp1->show();
    if (pmiTemp1)
        pmiTemp1->setVisible(true);
    grdGrid->setColumns({{QStringLiteral("RACH_PAR"), QStringLiteral("Rachunek"), 120},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 80},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 80},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płatności"), 80},
                         {QStringLiteral("PRZEC_WN"), QStringLiteral("Konto przec. WN"), 120, bPrzenies()},
                         {QStringLiteral("PRZEC_MA"), QStringLiteral("Konto przec. MA"), 120, bPrzenies()},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść"), 250}});
    // This already opens the query, so iKonto and dsDekrety must be set before it, as the
    // initialiser list does.
    vInicjuj();
    iWynik = 2;
}

TfrmRozrachunekLista::~TfrmRozrachunekLista() = default;

void TfrmRozrachunekLista::vInicjuj()
{
    if (pnlLeft)
        pnlLeft->hide();
    if (pnlPodglad)
        pnlPodglad->hide();
    if (pnlInfo)
        pnlInfo->hide();
    if (pnlRadioGroup)
        pnlRadioGroup->hide();
    {
        // Signals are blocked while the tabs go, as each removal could otherwise report a change
        // of the current tab and start its handlers in a half-built window.
        const QSignalBlocker cisza(tabTop);
        while (tabTop->count() > 0)
            tabTop->removeTab(0);
    }
    tabTop->hide();
    if (dmMain && dsDekrety) {
        // The query gets the database and transaction of the postings query, so the list works in
        // the same transaction as the editor that opened it.
        sesjaMain()->vPrzydzielDane(queDane, dsDekrety->database(), dsDekrety->transaction(), false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }
    vOdswiez();
    bRosnaco = true;
    edtTekst->clear();
}

void TfrmRozrachunekLista::vDrukuj() {}

// Rebuilds the statement and reopens the query. An error is shown and not passed on, so the grid
// gets its source back and the wait cursor is removed after a failure too.
void TfrmRozrachunekLista::vOdswiez()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Detached while the query closes and reopens, so the grid does not follow the dataset through
    // its closed state.
    grdGrid->setDataSource(nullptr);
    try {
        queDane->close();
        QStringList linie{QStringLiteral("select  a.rach_par,a.kwota_wn,a.kwota_ma,a.data_platnosci,d.tresc,")};
        // Swaps the first three characters of the account name for 130: 201-15 gives "-15" from
        // position 4 and so looks up 130-15. With no such account the columns are null. The other
        // branch returns the posting's own accounts under the same column names, so readers of the
        // row need not know which one ran.
        if (bPrzenies())
            linie << QStringLiteral("(select d1.id from jv_plankont d1 where d1.NAZWA_WYSWIETLANA = '130' || substring ( d.NAZWA_WN from 4 for 60)) as PRZEC_ID_WN,")
                  << QStringLiteral("(select d1.NAZWA_WYSWIETLANA from jv_plankont d1 where d1.NAZWA_WYSWIETLANA = '130' || substring ( d.NAZWA_WN from 4 for 60)) as PRZEC_WN,")
                  << QStringLiteral("(select d1.id from jv_plankont d1 where d1.NAZWA_WYSWIETLANA = '130' || substring ( d.NAZWA_MA from 4 for 60)) as PRZEC_ID_MA,")
                  << QStringLiteral("(select d1.NAZWA_WYSWIETLANA from jv_plankont d1 where d1.NAZWA_WYSWIETLANA = '130' || substring ( d.NAZWA_MA from 4 for 60)) as PRZEC_MA");
        else
            linie << QStringLiteral("(select d1.ID from jv_plankont d1 where d1.id=d.id_konto_wn) as PRZEC_ID_WN,")
                  << QStringLiteral("(select d1.NAZWA_WYSWIETLANA from jv_plankont d1 where d1.id=d.id_konto_wn) as PRZEC_WN,")
                  << QStringLiteral("(select d1.ID from jv_plankont d1 where d1.id=d.id_konto_ma) as PRZEC_ID_ma,")
                  << QStringLiteral("(select d1.NAZWA_WYSWIETLANA from jv_plankont d1 where d1.id=d.id_konto_ma) as PRZEC_MA");
        // Only items with parowany 0 that have their posting are listed, the latest payment date
        // first.
        linie << QStringLiteral("from jv_rozrachunki a,jv_dekrety d")
              << QStringLiteral("where a.id_konto=:konto_id and a.parowany=0 and d.ID = a.ID_DEKRET")
              << QStringLiteral("order by a.DATA_PLATNOSCI DESC");
        queDane->setSql(linie);
        queDane->paramByName(QStringLiteral("KONTO_ID")).setValue(iKonto);
        queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    grdGrid->setDataSource(dscDane);
    grdGrid->setEnabled(true);
    grdGrid->viewport()->update();
    // The first load runs from the constructor, before the window is shown, and so leaves the
    // focus alone.
    if (isVisible())
        grdGrid->setFocus();
    QApplication::restoreOverrideCursor();
}

// The result is set before closing, because the waiting caller goes on once the window has closed.
// Any other way of closing leaves iWynik at 2.
void TfrmRozrachunekLista::vTemp1()
{
    iWynik = 6;
    close();
}

// Returns a reference to one shared function object, so assigning to the result changes how each
// later call shows the window.
TfrmRozrachunekLista::Pokaz &TfrmRozrachunekLista::pokazModalnie()
{
    static Pokaz p = [](TfrmRozrachunekLista *okno) {
        QWidget *rodzic = okno->owner() ? okno->owner()->window() : ui::mainWindow();
        // Changing the parent hides a widget, so this comes before show. The loop is connected to
        // closed before that as well, so the signal cannot be missed.
        okno->setParent(rodzic, Qt::Dialog);
        okno->setWindowModality(Qt::ApplicationModal);
        ui::centreOn(okno, okno->owner() ? okno->owner() : rodzic);
        QPointer<TfrmRozrachunekLista> straz(okno);
        QEventLoop petla;
        QObject::connect(okno, &ui::MdiChild::closed, &petla, &QEventLoop::quit);
        okno->show();
        petla.exec();
    };
    return p;
}
