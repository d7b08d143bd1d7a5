#pragma once
// The administration database's own upgrade: the scripts T_<digits> compiled into Administrator,
// run in version order from the database's version on. Used at the console's first login and
// by the non-interactive installation.
//
// Every statement of the scripts is safe to run again (objects are created only when the
// catalogue lacks them, rows are written by key, a key that is replaced is dropped and added in
// one statement), and the version record follows each completed script: a run stopped at any
// point, a killed process included, is finished by the next run.

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// The versions the upgrade scripts bring the database to, in order.
const QStringList &wersjeAktualizacjiAdmin();
// The version the upgrade brings the database to: the last of the list.
QString sWersjaDocelowaAdmin();
// "4.1.12.10" -> "T_411210".
QString sNazwaSkryptuAktualizacjiAdmin(const QString &sWersja);

struct OpcjeAktualizacjiAdmin {
    // Hears each version reached.
    std::function<void(const QString &sWersja)> poKroku;
    // Hears each statement of a script, by its ordinal from 0: once executed (bZatwierdzona
    // false) and once committed (true). For tests that stop the process at a chosen point.
    std::function<void(const QString &sWersja, int iInstrukcja, bool bZatwierdzona)> poInstrukcji;
    // Where the scripts are read from; empty for the program's resources.
    QString sFolderSkryptow;
};

struct WynikAktualizacjiAdmin {
    QStringList wykonane;   // versions reached by this run, in order
    bool bPrzerwana = false; // a script could not be read or a statement failed
    QString sWersjaBledu;    // the version whose script stopped
    QString sInstrukcja;     // the failing statement's text (empty for a missing script)
    QString sBlad;           // the engine's error text, or why the script could not be read
    // "Aktualizacja bazy administracyjnej do wersji ... została przerwana." with the statement
    // and the error; empty when the run was not stopped.
    QString sKomunikat() const;
};

// Runs every script above sOdWersji on a connection of the server administrator; each statement
// commits on its own and the version record follows each completed script. Stops at the first
// failing statement or missing script and says where and why. Never throws.
WynikAktualizacjiAdmin aktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                                           const OpcjeAktualizacjiAdmin &opcje = {});
// The same run for callers that only look at the version afterwards. Returns 1.
int iAktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                         const std::function<void(const QString &)> &poKroku = {});
// The version the database records (AD_PARAMETRY row 0, WARTOSC); "4.0.10.01", the oldest, when
// it records none: no row, a NULL or an empty value. Throws when it cannot be read.
QString sWersjaBazyAdmin(fb::Database &db, fb::Transaction &tr);
