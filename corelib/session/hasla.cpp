// The password dialogs of the session: the server administrator's and the emergency
// password, and the user's own password change.

#include "corelib/cdane.h"

#include "tfrmhaslosysdba.h"
#include "tfrmzmianahasla.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/passwords.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QApplication>

namespace {

// The window the dialogs are centred on and owned by: the main window, else the active one.
QWidget *oknoGlowne()
{
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current())
        return glowne;
    return QApplication::activeWindow();
}

// Writes a user's password hash in the transaction; false when the transaction does not see
// the row (it is newer than the transaction's snapshot).
bool zapiszHaslo(fb::Database *baza, fb::Transaction *transakcja, int iUzytkownik, const QString &skrot)
{
    fb::Sql sql(baza, transakcja);
    sql.setSql(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = :HASLO WHERE ID = :ID"));
    sql.paramByName(QStringLiteral("HASLO")).setValue(skrot);
    sql.paramByName(QStringLiteral("ID")).setValue(iUzytkownik);
    sql.execQuery();
    const bool zapisane = sql.rowsAffected() > 0;
    sql.close();
    return zapisane;
}

} // namespace

QString TdmMain::sOknoSysdba(QWidget *wlasciciel)
{
    try {
        TfrmHasloSysdba okno(wlasciciel ? wlasciciel : oknoGlowne(), TfrmHasloSysdba::Sysdba);
        if (okno.exec() == QDialog::Accepted)
            return okno.sHaslo();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->sOknoSysdba(...) \n\n") + ui::failureText(e));
    }
    return {};
}

bool TdmMain::bOknoAwaria(QObject *)
{
    try {
        TfrmHasloSysdba okno(oknoGlowne(), TfrmHasloSysdba::Awaria);
        return okno.exec() == QDialog::Accepted;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->bOknoAwaria(...) \n\n") + ui::failureText(e));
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
        ui::showMessage(QStringLiteral(" dmMain->bZmianaHasla(...) \n\n") + ui::failureText(e));
    }
    return false;
}

// An older database keeps the password as clear text; after it has been accepted once it is
// stored as a hash. It goes through the session's administration transaction, so a later
// password change in the same session does not collide with a commit made beside it; a row
// that transaction cannot see or change is written in a transaction of its own. A failure (an
// administration database whose column is still too short for a hash) leaves the clear text
// for the next login to try again.
void TdmMain::vZapiszSkrotHasla(int iUzytkownik, const QString &sSkrot)
{
    bool zapisane = false;
    try {
        try {
            zapisane = zapiszHaslo(dbRodzic, tsnRodzic, iUzytkownik, sSkrot);
            tsnRodzic->commitRetaining();
        } catch (const fb::Error &) {
            zapisane = false;
            tsnRodzic->rollbackRetaining();
        }
        if (!zapisane) {
            fb::Transaction wlasna(dbRodzic);
            wlasna.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            wlasna.setDefaultAction(fb::Transaction::Action::Rollback);
            wlasna.start();
            zapisane = zapiszHaslo(dbRodzic, &wlasna, iUzytkownik, sSkrot);
            wlasna.commit();
        }
    } catch (const std::exception &) {
        zapisane = false;
    }
    if (!zapisane)
        vZapisLog(QString(), QStringLiteral("Nie udało się zapisać skrótu hasła użytkownika ") + QString::number(iUzytkownik));
}

bool TdmMain::bSprawdzHasloUzytkownika(const QString &sHaslo)
{
    const int id = m_uzytkownikId;
    QString zapisane;
    try {
        // Read as it is now: the administration transaction's snapshot may predate a change.
        fb::Transaction odczyt(dbRodzic);
        odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                          QStringLiteral("read")});
        odczyt.setDefaultAction(fb::Transaction::Action::Rollback);
        fb::Sql sql(dbRodzic, &odczyt);
        sql.setSql(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = :ID"));
        sql.paramByName(QStringLiteral("ID")).setValue(id);
        sql.execQuery();
        if (sql.eof() || sql.field(0).isNull()) {
            sql.close();
            return false;
        }
        zapisane = sql.field(0).asString();
        sql.close();
    } catch (const std::exception &) {
        return false;
    }
    QString skrot;
    if (!sys::provePassword(zapisane, sHaslo, [&skrot](const QString &s) { skrot = s; }))
        return false;
    if (!skrot.isEmpty())
        vZapiszSkrotHasla(id, skrot);
    return true;
}

bool TdmMain::bZapiszHasloUzytkownika(const QString &sHaslo, QString *sBlad)
{
    const QString skrot = sys::hashPassword(sHaslo);
    if (skrot.isEmpty()) {
        *sBlad = QStringLiteral("Nie udało się zabezpieczyć nowego hasła.");
        return false;
    }
    try {
        if (!zapiszHaslo(dbRodzic, tsnRodzic, m_uzytkownikId, skrot)) {
            tsnRodzic->rollbackRetaining();
            *sBlad = QStringLiteral("Nie znaleziono użytkownika w bazie administracyjnej.");
            return false;
        }
        tsnRodzic->commitRetaining();
        return true;
    } catch (const std::exception &e) {
        *sBlad = TdmMain::sOpisBledu(e);
        try {
            tsnRodzic->rollbackRetaining();
        } catch (const std::exception &) {
        }
        return false;
    }
}
