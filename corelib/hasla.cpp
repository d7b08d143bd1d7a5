// The password dialogs of the session: the server administrator's and the emergency
// password, and the user's own password change.

#include "cdane.h"

#include "tfrmhaslosysdba.h"
#include "tfrmzmianahasla.h"

#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QApplication>

namespace {

// The window the dialogs are centred on and owned by: the main window, else the active one.
QWidget *oknoGlowne()
{
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current())
        return glowne;
    return QApplication::activeWindow();
}

} // namespace

QString TdmMain::sOknoSysdba(QWidget *wlasciciel)
{
    try {
        TfrmHasloSysdba okno(wlasciciel ? wlasciciel : oknoGlowne(), TfrmHasloSysdba::Sysdba);
        if (okno.exec() == QDialog::Accepted)
            return okno.sHaslo();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->sOknoSysdba(...) \n\n") + QString::fromUtf8(e.what()));
    }
    return {};
}

bool TdmMain::bOknoAwaria(QObject *)
{
    try {
        TfrmHasloSysdba okno(oknoGlowne(), TfrmHasloSysdba::Awaria);
        return okno.exec() == QDialog::Accepted;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->bOknoAwaria(...) \n\n") + QString::fromUtf8(e.what()));
    }
    return false;
}

bool TdmMain::bZmianaHasla(int, int)
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::warning(glowne, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!."));
        return false;
    }
    if (frmZmianaHasla)
        return false;
    try {
        auto *okno = new TfrmZmianaHasla(oknoGlowne());
        frmZmianaHasla = okno;
        const bool zmienione = okno->exec() == QDialog::Accepted;
        delete okno; // clears frmZmianaHasla
        return zmienione;
    } catch (const std::exception &e) {
        delete frmZmianaHasla;
        ui::showMessage(QStringLiteral(" dmMain->bZmianaHasla(...) \n\n") + QString::fromUtf8(e.what()));
    }
    return false;
}
