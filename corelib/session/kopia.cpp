// Backups of the company database: the reminder, the backup window and the record of each
// backup that succeeded in AD_BACKUP.

#include "corelib/cdane.h"

#include "tfrmbackuprestore.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <memory>

namespace {

QWidget *oknoGlowne()
{
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current())
        return glowne;
    return QApplication::activeWindow();
}

} // namespace

bool TdmMain::bPrzypomnienieKopii(const QDate &ostatnia, int iCoDni, const QDate &dzis)
{
    if (!ostatnia.isValid())
        return true;
    return ostatnia.addDays(iCoDni) < dzis;
}

QString TdmMain::sHostKopii() const
{
    QString host;
    fb::Database::splitName(m_sciezka, &host, nullptr);
    return host;
}

int TdmMain::iPrzywrocBazeDanych(bool, const QString &)
{
    ui::showMessage(QStringLiteral("PRZEROBKA -> WYWOLANIE w TMainForm"));
    return 0;
}

int TdmMain::iUtworzKopieBazyDanych(bool bOdRazu, const QString &sHaslo)
{
    // Every login comes here (for the reminder or the backup before an upgrade): trial copies
    // that a killed restore left beside the database, up to its size each, go now.
    if (!sPlikBazy.isEmpty() && sHostKopii().isEmpty())
        TfrmBackupRestore::iUsunKopieProbne(sPlikBazy);
    try {
        if (!bOdRazu) {
            QDate ostatnia;
            try {
                // A transaction of its own, read committed, so backups recorded meanwhile from
                // other workstations count too.
                fb::Transaction odczyt(dbRodzic);
                odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                  QStringLiteral("nowait"), QStringLiteral("read")});
                fb::Sql sql(dbRodzic, &odczyt);
                sql.setSql(QStringLiteral("SELECT MAX(DATA_DODANIA) FROM AD_BACKUP WHERE ID_BAZY = :ID_BAZY"));
                sql.paramByName(QStringLiteral("ID_BAZY")).setValue(m_bazaId);
                sql.execQuery();
                if (!sql.eof() && !sql.field(0).isNull())
                    ostatnia = sql.field(0).asDate();
                sql.close();
                odczyt.commit();
            } catch (const fb::Error &) {
                // Without knowing the last backup nothing is asked.
                return 0;
            }
            if (!bPrzypomnienieKopii(ostatnia, m_archCoDni, QDate::currentDate()))
                return 0;
            if (!ui::confirm(oknoGlowne(), QStringLiteral("Archiwum bazy danych"),
                             QStringLiteral("Nie wykonano jeszcze kopii bazy danych! Czy chcesz utworzyć archiwum teraz?")))
                return 0;
        }

        // From the menu without a password the window waits for the user; otherwise it
        // starts the backup as soon as it shows.
        const bool bAutoStart = !(bOdRazu && sHaslo.isEmpty());
        QString haslo = sHaslo;
        if (haslo.isEmpty()) {
            haslo = sOknoSysdba(oknoGlowne());
            if (haslo.isEmpty())
                return 0;
        }

        TfrmBackupRestore okno(oknoGlowne(), bAutoStart, haslo, true, sPlikBazy, sHostKopii());
        okno.exec();
        // Only a backup that was made is recorded: the reminder must not be silenced by a
        // run that wrote nothing.
        if (!okno.bArchiwumUtworzone())
            return 0;

        if (dbGlowna->connected() && !tsnGlowna->active())
            tsnGlowna->start();
        if (!tsnRodzic->active())
            tsnRodzic->start();
        std::unique_ptr<fb::Sql> generator(
            objUtworzTIBSQL(false, QStringLiteral("SELECT GEN_ID(GEN_AD_BACKUP_ID, 1) AS ILE FROM RDB$DATABASE")));
        if (!generator)
            return 0;
        const int id = generator->fieldByName(QStringLiteral("ILE")).asInteger();
        generator.reset();
        try {
            if (!queBackup->active())
                queBackup->open();
            queBackup->append();
            queBackup->fieldByName(QStringLiteral("ID")).setValue(id);
            queBackup->fieldByName(QStringLiteral("ID_BAZY")).setValue(m_bazaId);
            queBackup->fieldByName(QStringLiteral("SCIEZKA")).setValue(okno.sUtworzonyPlik());
            queBackup->fieldByName(QStringLiteral("DODAL")).setValue(m_login.left(10));
            queBackup->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            queBackup->post();
            tsnRodzic->commitRetaining();
            queBackup->close();
            return 1;
        } catch (const std::exception &e) {
            if (queBackup->isEditing())
                queBackup->cancel();
            queBackup->close();
            try {
                tsnRodzic->rollbackRetaining();
            } catch (const std::exception &) {
            }
            // The file is there; only its record is missing, so the reminder will ask again.
            ui::showMessage(QStringLiteral(" dmMain->iUtworzKopieBazyDanych(...) \n\n") + TdmMain::sOpisBledu(e));
        }
    } catch (const std::exception &e) {
        vZapisLog(QStringLiteral("ARCHIWUM"), QStringLiteral("Archiwizacja przerwana: ") + TdmMain::sOpisBledu(e));
    }
    return 0;
}
