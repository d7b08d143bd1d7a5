// The text report window the libraries open with one call.

#include "corelib/cdane.h"

#include "tfrmraport.h"

#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPointer>

namespace {

// A second report is refused: the one already open is brought forward.
bool bRaportOtwarty()
{
    if (!frmRaport)
        return false;
    ui::warning(frmRaport, QStringLiteral("Komunikat"), QStringLiteral("Okno raportu jest już otwarte!"));
    if (frmRaport->isMdiChild())
        frmRaport->bringToFront();
    else {
        frmRaport->raise();
        frmRaport->activateWindow();
    }
    return true;
}

} // namespace

void TdmMain::vRaportModalne(QWidget *wlasciciel, const QString &sOpis, const QString &sTytul, const QStringList *linie)
{
    if (bRaportOtwarty())
        return;
    QWidget *rodzic = wlasciciel ? wlasciciel->window() : ui::mainWindow();
    QPointer<TfrmRaport> okno = new TfrmRaport(rodzic, sOpis, sTytul, linie, true);
    frmRaport = okno;
    okno->setParent(rodzic, Qt::Dialog);
    okno->setWindowModality(Qt::ApplicationModal);
    ui::centreOn(okno, rodzic);
    // Centring shrinks the window to its hint; the findings' lines read whole, up to the
    // screen's width, around the same centre.
    int iSzerokosc = 640;
    if (linie)
        for (const QString &s : *linie)
            iSzerokosc = qMax(iSzerokosc, okno->rtRaport->fontMetrics().horizontalAdvance(s) + 40);
    if (QScreen *ekran = (rodzic ? rodzic->screen() : QGuiApplication::primaryScreen()))
        iSzerokosc = qMin(iSzerokosc, ekran->availableGeometry().width() * 9 / 10);
    const QPoint srodek = okno->geometry().center();
    okno->resize(iSzerokosc, 480);
    okno->move(okno->pos() + srodek - okno->geometry().center());
    QEventLoop petla;
    QObject::connect(okno, &ui::MdiChild::closed, &petla, &QEventLoop::quit);
    QObject::connect(okno, &QObject::destroyed, &petla, &QEventLoop::quit);
    okno->show();
    petla.exec();
}

void TdmMain::vRaportMDI(QObject *, const QString &sOpis, const QString &sTytul, const QStringList *linie)
{
    if (bRaportOtwarty())
        return;
    auto *okno = new TfrmRaport(nullptr, sOpis, sTytul, linie, false);
    frmRaport = okno;
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current()) {
        okno->showAsMdiChild(glowne);
        vAddWindowTab(okno);
    } else {
        okno->show();
    }
}
