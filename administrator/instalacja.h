#pragma once
// The installation created without windows, over the same code as the wizard: the
// configuration file, the administration database and one company database for a year,
// registered in the administration database. Used by "Administrator --create-installation"
// and by the tests' template databases.

#include <QString>
#include <QStringList>

struct OpcjeInstalacji {
    int iRok = 0;                    // fiscal year of the company database; 0: this year
    bool bDaneStartowe = true;       // run T_START_WZOR, T_START_PARAGRAF and T_START_FAK
    QString sHost;                   // database server; empty: embedded files in the folder
    QString sHasloSysdba;            // for a server; empty: the installation setting
    QString sSciezkaAdmin;           // empty: <folder>/admin.fdb (on a server: required)
    QString sSciezkaFirmy;           // empty: <folder>/firma<year>.fdb (on a server: required)
    QString sNazwaFirmy;             // name of the registered database; empty: "Firma <year>"
    QString sHasloAdministratora;    // ADMIN's first password; empty: the installation setting
    bool bZastap = false;            // replace database files that exist already
    bool bZapiszSciezkeInstalacji = false; // InstallPath of the current user := the folder
    QString sFolderSkryptow;         // scripts from <folder>/<name>.sql instead of the resources
    // Run the administration database's upgrade scripts after the creation, so the
    // installation is at the console's version.
    bool bAktualizujBazeAdmin = true;
    // An ordinary user added with access to the company database (empty login: none). The
    // first password comes from the caller, never from a command line.
    QString sLoginUzytkownika;
    QString sHasloUzytkownika;
};

struct WynikInstalacji {
    QString sPlikKonfiguracji;
    QString sBazaAdmin;   // connection names as the client opens them
    QString sBazaFirmy;
    QString sPlikLogu;    // the run's import log (exists only when something was logged)
    QStringList slStatus; // the status lines of both creations
    qint64 iMsAdmin = 0;  // time taken by the administration database
    qint64 iMsFirmy = 0;  // time taken by the company database, periods included
};

// False with *sBlad (naming the import log when statements failed) on any failure.
bool utworzInstalacje(const QString &sFolder, const OpcjeInstalacji &opcje, QString *sBlad,
                      WynikInstalacji *wynik = nullptr);

// "--create-installation FOLDER [--year YYYY] [--no-start-data] [--replace]
//  [--host HOST --admin-path PATH --company-path PATH] [--user LOGIN]": the arguments after the program
// name; returns the process's exit code. Progress goes to standard output, errors to
// standard error. --user adds an ordinary user LOGIN with access to the company database; its
// first password is taken from the environment variable KELM_USER_PASSWORD.
int uruchomTworzenieInstalacji(const QStringList &argumenty);
// True when the arguments ask for the non-interactive creation.
bool czyTworzenieInstalacji(const QStringList &argumenty);
