#pragma once
// The installation created without windows, over the same code as the wizard: the
// configuration file, the administration database and one company database for a year,
// registered in the administration database. Used by "Administrator --create-installation"
// and by the tests' template databases.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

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
    // The server administrator's password kept as the installation's setting HasloSysdba.
    bool bZapiszHasloSysdba = false;
    // The Firebird folder written into the configuration file; empty: the engine's own.
    QString sFolderFirebird;
    // Each progress line as it happens (the status lines of both creations and the steps after them).
    std::function<void(const QString &)> postep;
    // For tests: asked after each step that changes the folder at the end ("bazy na miejscu",
    // "ustawienia", "znacznik usunięty"); true ends the run right there, as a kill would.
    std::function<bool(const QString &)> zatrzymaj;
    // For tests: the free bytes of a folder's disk in place of the system's figure.
    std::function<qint64(const QString &)> wolneMiejsce;
};

// What a folder holds: nothing of an installation, a creation that did not finish (killed or
// failed part way), or a finished installation.
enum class StanInstalacji { Brak, Niedokonczona, Gotowa };
// The state of the installation in sFolder; *sOpis says what was found when it is not Brak.
StanInstalacji stanInstalacji(const QString &sFolder, QString *sOpis = nullptr);
// The file that marks a creation in progress; it goes only once the installation is complete.
QString sPlikZnacznikaTworzenia(const QString &sFolder);
// The name a database is built under before it is put in place.
QString sNazwaRobocza(const QString &sSciezka);
// The free name a replaced database is moved to: "<stem>.zastapiona-<date>-<time>[-n].fdb" beside it.
QString sNazwaOdlozona(const QString &sSciezka, const QDateTime &chwila);
// The longest path of a registered database (the column of the database register).
constexpr int kMaksDlugoscSciezkiBazy = 60;

struct WynikInstalacji {
    QString sPlikKonfiguracji;
    QString sBazaAdmin;   // connection names as the client opens them
    QString sBazaFirmy;
    QString sPlikLogu;    // the run's import log (exists only when something was logged)
    QStringList slStatus; // the status lines of both creations
    // Databases that stood where the new ones go, each moved aside: "old path -> new path" texts.
    QStringList slOdlozone;
    qint64 iMsAdmin = 0;  // time taken by the administration database
    qint64 iMsFirmy = 0;  // time taken by the company database, periods included
};

// Whole or not at all: the databases are built under working names and put in place at the
// end, a marker file stands in the folder until they are, and the configuration file (which
// makes the installation usable) is written only after the marker is gone. A database already
// standing where a new one goes is never deleted: it is moved aside under a dated name. A finished or unfinished installation in the folder is replaced only
// with bZastap. Paths that cannot be stored are refused before anything is created.
// False with *sBlad (naming the import log when statements failed) on any failure; what a
// failed run made is removed again.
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

// What the runs from the command line share. A line on the output, flushed at once: a long run
// shows where it is, and its errors stand between its steps.
void wypiszLinie(FILE *f, const QString &sTekst);
// The value of --year: a year from 1995 to 2100, or 0 with the refusal on the error output.
int iRokOpcji(const QString &sWartosc);
