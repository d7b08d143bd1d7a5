// The multiple-choice list the libraries open with one call.

#include "corelib/cdane.h"

#include "tfrmlistawybor.h"

#include <ui/mdi.h>

#include <QApplication>

// Blocks until the dialog closes. Any ending other than acceptance returns sZaznaczone unchanged,
// so the caller can store the result without asking how it ended. Without an owner the dialog is
// centred over the active window, if there is one.
QString TdmMain::sListaWyborModal(QWidget *wlasciciel, const QString &sTytul, const QString &sZapytanie,
                                  const QString &sZaznaczone, const QString &sPoleId, const QString &sPole1,
                                  const QString &sPole2)
{
    QWidget *rodzic = wlasciciel ? wlasciciel : QApplication::activeWindow();
    TfrmListaWybor okno(rodzic, sTytul, sZapytanie, sZaznaczone, sPoleId, sPole1, sPole2);
    frmListaWybor = &okno;
    if (rodzic)
        okno.move(rodzic->frameGeometry().center() - okno.rect().center());
    const bool wybrano = okno.exec() == QDialog::Accepted;
    return wybrano ? okno.sWynik() : sZaznaczone;
}
