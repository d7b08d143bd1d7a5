// The ledger data module's settlement launchers.
#include "ledger/core/tdmfinanse.h"

#include "tfrmrozrachunki.h"
#include "tfrmrozrachunkidane.h"
#include "tfrmrozrachunkinadzien.h"
#include "tfrmrozrachunkiparagraf.h"
#include "tfrmrozrachunkipar.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace {

// Shows the window and then disables its owner, which makes it act as modal inside the MDI area.
// The owner comes last, so it stays usable if showing throws. Nothing here enables it again; that
// is left to the opened window when it closes.
void vPokazNad(ui::MdiChild *okno, QWidget *wlasciciel)
{
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (dmMain)
        oknaMain()->vAddWindowTab(okno);
    if (wlasciciel)
        wlasciciel->setEnabled(false);
}

// Centred on the owner's frame, but never larger than the working area nor reaching past it.
void vWpasujNadWlascicielem(ui::MdiChild *okno, QWidget *wlasciciel)
{
    QMdiSubWindow *ramka = okno->subWindow();
    QMdiArea *obszar = ramka ? ramka->mdiArea() : nullptr;
    if (!obszar)
        return;
    // Works in the viewport's coordinates, the ones the MDI frames are placed in.
    const QRect pole = obszar->viewport()->rect();
    // Shrinking comes before the geometry is read, so the centring and the limits below use the
    // final size.
    ramka->resize(ramka->size().boundedTo(pole.size()));
    QRect r = ramka->geometry();
    auto *wlasny = wlasciciel ? qobject_cast<ui::MdiChild *>(wlasciciel) : nullptr;
    if (wlasny && wlasny->subWindow())
        r.moveCenter(wlasny->subWindow()->geometry().center());
    // QRect::right() is left + width - 1, hence the + 1. In an area 1000 wide (0 to 999) a frame
    // 400 wide that wants to start at 700 is moved to 999 - 400 + 1 = 600. The lower limit is
    // applied last, so a frame still too large keeps its left edge in view.
    r.moveLeft(std::max(pole.left(), std::min(r.left(), pole.right() - r.width() + 1)));
    r.moveTop(std::max(pole.top(), std::min(r.top(), pole.bottom() - r.height() + 1)));
    ramka->move(r.topLeft());
}

} // namespace

// Passes -1 as the posting and the computer's current time, not the program's date.
void TdmFinanse::vRozrachunkParujModalne(QWidget *wlasciciel, int iKontoId)
{
    vRozrachunkParujModalne(wlasciciel, -1, iKontoId, QDateTime::currentDateTime());
}

// Opens the pairing window over its owner if the user may view it; without the right it returns
// and the owner is not disabled.
void TdmFinanse::vRozrachunkParujModalne(QWidget *wlasciciel, int iDekretId, int iKontoId, const QDateTime &tData)
{
    if (!dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmRozrachunkiPar"), wlasciciel))
        return;
    try {
        auto *okno = new TfrmRozrachunkiPar(wlasciciel, iKontoId, iDekretId, tData);
        vPokazNad(okno, wlasciciel);
        // The frame exists only once the window has been shown as an MDI child, so the move has to
        // follow vPokazNad.
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkParujModalne"), e);
    }
}

// Opens one account's items over the owner. The grid's layout is loaded before the window is
// shown, and the fitting comes after, because it needs the MDI frame.
void TdmFinanse::vRozrachunkiDaneModalne(QWidget *wlasciciel, int iKontoId, int iRozliczony, int iTypDaty,
                                         const QDateTime &tData, int iOkres)
{
    if (!dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmRozrachunkiDane"), wlasciciel))
        return;
    try {
        auto *okno = new TfrmRozrachunkiDane(wlasciciel, QString::number(iKontoId), iRozliczony, iTypDaty, tData, iOkres);
        oknaMain()->vWczytajGrid(okno->grdGrid, QStringLiteral("TfrmRozrachunkiDane"), true);
        vPokazNad(okno, wlasciciel);
        vWpasujNadWlascicielem(okno, wlasciciel);
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiDaneModalne"), e);
    }
}

// Opens the settlement register as an independent window: no owner is passed to the rights check
// and none is disabled.
void TdmFinanse::vRozrachunkiMDI(QObject *)
{
    if (!dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmRozrachunki")))
        return;
    try {
        auto *okno = new TfrmRozrachunki;
        oknaMain()->vWczytajGrid(okno->grdGrid, QStringLiteral("TfrmRozrachunki"), true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiMDI"), e);
    }
}

namespace {

// Common path of the list launchers below: check the right, make the window, load its grid layout,
// show it and put the focus in the grid. The window is made through a function so that a refusal
// creates nothing. T has to be named by the caller, since it cannot be deduced from a lambda.
// Exceptions pass through to the launcher, which reports them under its own name.
template <class T>
void vOtworzListe(const QString &sKlasa, const std::function<T *()> &utworz)
{
    if (!dmMain || !uprawnieniaMain()->bPrawoPodgladu(sKlasa))
        return;
    T *okno = utworz();
    oknaMain()->vWczytajGrid(okno->grdGrid, sKlasa, true);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(0, 0);
    okno->grdGrid->setFocus();
}

// The session's program date is the default day of the lists, and it may differ from the
// computer's.
QDate dzienProgramu() { return dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate(); }

} // namespace

void TdmFinanse::vRozrachunkiNaDzienMDI(QObject *)
{
    try {
        vOtworzListe<TfrmRozrachunkiNaDzien>(QStringLiteral("TfrmRozrachunkiNaDzien"),
                                             [] { return new TfrmRozrachunkiNaDzien(dzienProgramu()); });
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiNaDzienMDI"), e);
    }
}

// The owner and the account are ignored: the list opens as an ordinary MDI window for the given
// day and disables nothing.
void TdmFinanse::vRozrachunkiNaDzienModalne(QWidget *, int, const QDateTime &tDzien)
{
    try {
        vOtworzListe<TfrmRozrachunkiNaDzien>(QStringLiteral("TfrmRozrachunkiNaDzien"), [&] {
            auto *okno = new TfrmRozrachunkiNaDzien(tDzien.date());
            // The day's text is set after the constructor has run, so the list is rebuilt here,
            // still before the grid layout is loaded and the window shown.
            okno->sDzien = tDzien.date().toString(QStringLiteral("yyyy-MM-dd"));
            okno->vPrzebuduj();
            return okno;
        });
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiNaDzienModalne"), e);
    }
}

void TdmFinanse::vRozrachunkiParagrafMDI(QObject *)
{
    try {
        vOtworzListe<TfrmRozrachunkiParagraf>(QStringLiteral("TfrmRozrachunkiParagraf"),
                                              [] { return new TfrmRozrachunkiParagraf(dzienProgramu()); });
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiParagrafMDI"), e);
    }
}

// Differs from the MDI launcher only in taking the caller's day instead of the program's.
void TdmFinanse::vRozrachunkiParagrafModalne(QWidget *, int, const QDateTime &tDzien)
{
    try {
        vOtworzListe<TfrmRozrachunkiParagraf>(QStringLiteral("TfrmRozrachunkiParagraf"),
                                              [&] { return new TfrmRozrachunkiParagraf(tDzien.date()); });
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vRozrachunkiParagrafModalne"), e);
    }
}
