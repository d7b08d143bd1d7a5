/*
 * Gives a test its own running installation: a private copy of the administration and company
 * databases, a main window on top of it, and helpers that log in, add users and run SQL on either
 * database. The constructor prepares the databases before any window exists; after that uruchom()
 * creates the window, zaloguj() fills in its login form, and zamknij() tears it down, at the
 * latest from the destructor. The SQL helpers need only the copied databases, so they also work
 * before uruchom() and after zamknij().
 */
#include "program.h"

#include "testing/aktualna.h"

#include "administrator/aktualizacjaadmin.h"

#include <fb/sql.h>
#include <sys/passwords.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <stdexcept>

namespace program {

namespace {

// The template administration database at the console's version, as Administrator leaves it
// after its first login, once per process.
QString aktualnaBazaAdmin()
{
    // Both statics live until the process ends, so the upgrade is paid for once and later calls
    // just return the path.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/jva-XXXXXX"));
    static QString plik;
    if (plik.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("admin.fdb"));
        testenv::copyDatabaseTo(testenv::installationTemplate(true).adminDb, cel);
        testenv::Connection c(cel);
        c.tr.start();
        const QString od = sWersjaBazyAdmin(c.db, c.tr);
        c.tr.commit();
        if (aktualizujBazeAdmin(c.db, c.tr, od).bPrzerwana)
            throw std::runtime_error("the template administration database could not be upgraded");
        // Set only after a successful upgrade: if it throws, the path stays empty and the next
        // call starts again from the template.
        plik = cel;
    }
    return plik;
}

} // namespace

Program::Program(bool aktualna)
    : inst(testenv::copyInstallation(folder))
{
    // This must come before the path update below, which would otherwise be overwritten along with
    // the file.
    testenv::copyDatabaseTo(aktualnaBazaAdmin(), inst.adminDb);
    // The copied database still lists the template's company path; pointing that row at this
    // test's copy keeps tests from writing to the shared template.
    testenv::runStatement(inst.adminDb, QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = ? WHERE SCIEZKA = ?"),
                          {inst.companyDb, testenv::installationTemplate(true).companyDb});
    if (aktualna)
        testenv::podstawBazeAktualna(inst.companyDb);
    // The backup reminder and the year-turn offer are declined unless a test answers them.
    boxes.setFallback(testenv::Button::No);
    boxes.allowUnusedAnswers();
    // The single-instance lock and the log stay inside the test's folder.
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
}

Program::~Program()
{
    zamknij();
}

void Program::uruchom()
{
    okno = std::make_unique<jv::TMainForm>();
    if (!okno->bZakonczony())
        okno->show();
}

// Gives up quietly after 100 passes, so a caller may return with iStanLogowania still at 1000, the
// value it waits to see change.
void Program::czekajNaLogowanie()
{
    // The result is taken from a queued call; nested dialogs run their own loops inside it.
    for (int i = 0; i < 100 && okno && okno->iStanLogowania == 1000; ++i)
        QApplication::processEvents();
}

void Program::zaloguj(const QString &login, const QString &haslo, const QDate &data)
{
    if (!shell::frmWelcome)
        throw std::runtime_error("no login window");
    shell::TfrmWelcome *w = shell::frmWelcome;
    // An unknown login makes findText return -1, which leaves the combo box with no selection.
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(login));
    w->edtHaslo->setText(haslo);
    w->dtpData->setDate(data);
    w->btnLogujClick();
    czekajNaLogowanie();
}

void Program::zamknij()
{
    // Makes a second call harmless, as when a test closes the program itself and the destructor
    // follows.
    if (!okno)
        return;
    okno->bBrakPolaczenia = true;
    okno->close();
    okno.reset();
    QApplication::processEvents();
}

int Program::bazaId()
{
    // With no databases listed, MIN gives NULL and the result is 0.
    return adminWartosc(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY")).toInt();
}

int Program::dodajUzytkownika(const QString &login, const QString &haslo, bool dostep)
{
    const int id = adminWartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE")).toInt();
    admin(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                         "VALUES (?, ?, ?, 1, ?, ?, 'ADMIN', CURRENT_TIMESTAMP)"),
          {id, login, sys::hashPassword(haslo), QStringLiteral("Jan"), QStringLiteral("Kowalski")});
    // Access is a separate row tying the user to the database with the lowest ID; without dostep
    // the account exists but has no such row.
    if (dostep)
        admin(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                             "VALUES (GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, ?)"),
              {bazaId(), id});
    return id;
}

void Program::admin(const QString &sql, const QVariantList &params) { testenv::runStatement(inst.adminDb, sql, params); }
QVariant Program::adminWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.adminDb, sql, params); }
QVariant Program::firmaWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.companyDb, sql, params); }

QString Program::wersjaFirmy()
{
    return firmaWartosc(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString().trimmed();
}

} // namespace program
