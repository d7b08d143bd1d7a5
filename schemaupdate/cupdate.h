#pragma once
// The schema upgrade of a company database. JV and XQ build one CUpdate at every login: it
// writes the missing settings defaults, reads the database's version and counts the steps of
// the version history still due (iLiczbaAktualizacji). When steps are due the program asks
// for the server administrator's password, makes a backup and calls iAktualizuj, which
// reconnects as SYSDBA and applies the steps in order, each from its script UPD_<digits>.
//
// A step whose statement fails (or whose script is missing) is reported as failed; the
// version record stays at the last step that succeeded and the run stops there, so the step
// is tried again at the next login. Failures go to the error log, "update.txt" in the
// installation's log folder.
//
// A step cut off part way (a failure, a lost connection, a killed process) completes when it
// runs again: each statement commits together with the step's progress in the table
// KL_AKTUALIZACJA_POSTEP, and the next run resumes after the last statement recorded there.
// A statement that committed without its progress (a definition's commit cannot be made one
// unit with a row) is recognised from the catalogue and passed over. The progress table
// exists only while a run is unfinished.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace fb {
class Database;
class Transaction;
}

// One step of the version history: the version it produces and the name of its script.
class CUpdateNode {
public:
    CUpdateNode(int iNumer, const QString &sWersja, const QString &sZasob);

    int iNumer;      // ordinal in the history, from 1
    QString sWersja; // "4.1.17.04"
    QString sZasob;  // "UPD_411704"
};

class CUpdate {
public:
    // What the login does not need to choose; the tools and the tests do.
    struct Opcje {
        // The account the check connects with; "kelm" is the application's account.
        QString sUzytkownik = QStringLiteral("kelm");
        // Where the scripts are read from: empty for the program's resources (":/upd"),
        // another resource prefix (":/moje"), or a folder holding UPD_<digits>.sql files.
        QString sSkrypty;
        // The error log; empty for update.txt in the installation's log folder.
        QString sPlikBledow;
        bool bRejestr = true; // write the settings defaults
        // The run attaches in the database's own character set, so the texts it rewrites are
        // not transliterated twice, and runs with forced writes off (it follows a backup);
        // the forced writes are put back before the last step is recorded, whatever happens,
        // and a run cut off leaves a mark by which the next run puts them back. Off: the
        // attachment of the rest of the programs (UTF8, the database's write mode as it is).
        bool bTrybSzybki = true;

        // Where a statement's work stands when the hook is called.
        enum class Moment {
            PrzedZatwierdzeniem, // executed with its progress, not yet committed
            PoZatwierdzeniu,     // committed
        };
        // Called for every statement run (its ordinal in the script, from 1); what it throws
        // fails the statement as an engine error would. For tests that cut runs off.
        std::function<void(const CUpdateNode &krok, int iInstrukcja, Moment moment)> punktKontrolny;
        // Called while another workstation's upgrade holds the database, once a try to take
        // it has failed (sKomunikat: the text the user is shown); false stops waiting. Unset:
        // a notice window over the owner while the program's events go on, until a
        // termination signal arrives.
        std::function<bool(const QString &sKomunikat)> czekanie;
    };

    // What the check found; iLiczbaAktualizacji says the same in the form the programs read.
    enum class Stan {
        Aktualna,       // nothing due (0)
        DoAktualizacji, // steps due (1 or more)
        Nowsza,         // the database is newer than the program (0, after a warning)
        BrakPolaczenia, // the database could not be reached (-1, after a message)
        BrakWersji,     // its version could not be read (-1, after a message)
    };

    // The resource prefix that kelm_upgrade_scripts compiles the scripts under.
    static QString sPrefiksZasobow() { return QStringLiteral(":/upd"); }

    // owner: the program's main window (parent of the engine's boxes); sHaslo: the password
    // of the application's account; sBaza: the company database's connection name (a path,
    // or host:path); sWersja: the program's version ("4.1.17.05"). Never throws.
    CUpdate(QObject *oWlasciciel, const QString &sHaslo, const QString &sBaza, const QString &sWersja);
    CUpdate(QObject *oWlasciciel, const QString &sHaslo, const QString &sBaza, const QString &sWersja,
            const Opcje &opcje);
    ~CUpdate();
    CUpdate(const CUpdate &) = delete;
    CUpdate &operator=(const CUpdate &) = delete;

    // "4.1.16.21" -> 411621. Throws std::invalid_argument for a text that is no number once
    // its points are left out (also an empty one).
    static int iWersjaNumer(const QString &sWersja);

    // The versions of the whole history, in the order the steps run.
    static QStringList wersjeHistorii();
    // Appends the steps up to 4.1.16.21 (the first 152) to the history.
    void vAktualizacjaDo20110422();
    // Builds the whole history (156 steps), reads the database's version and counts the
    // steps due.
    void vZbudujHistorieAktualizacji();
    // Writes the settings defaults that are missing; existing values stay.
    void vAktualizujRejestr();

    // One workstation upgrades at a time: the upgrade holds a row lock (table
    // KL_AKTUALIZACJA_BLOKADA, made when missing) on a connection of its own as SYSDBA from
    // here until its run ends or the object goes. While another workstation holds it, this
    // waits (see Opcje::czekanie); once taken, the version is read again, so the steps still
    // due are counted anew (none when the other workstation did them all). False when the
    // lock cannot be taken (after a message box) or the wait was stopped. Taken already: true.
    bool bZablokuj(const QString &sHasloSysdba);
    bool bZablokowana() const { return m_bBlokada; }
    // True once this object has waited for another workstation's upgrade (at construction or
    // in bZablokuj): the schema may have changed under connections opened before.
    bool bCzekala() const { return m_bCzekala; }
    static QString sKomunikatOczekiwania();

    // Takes the lock (bZablokuj) unless held, reconnects as SYSDBA and applies the steps due,
    // then lets the lock go. Returns iLiczbaAktualizacji as counted once the lock is held (0
    // or below: nothing is done), or -1 when the SYSDBA connection or the lock fails (after a
    // message box).
    int iAktualizuj(const QString &sHasloSysdba);
    // Applies one step: 1 when every statement succeeded and its version was recorded,
    // -1 otherwise (the version record then stays where it was).
    int iAktualizujPoz(CUpdateNode *krok);
    // Creates the version table KL_PARAMETRY with its row at 4.0.05.20 (for a database
    // older than the first step). Never throws; bTabelaWersji() tells whether it exists.
    void vAktualizujStart();
    // Appends one entry to the error log; an unwritable log loses it silently.
    void vError(const QString &sKomunikat, const QStringList &instrukcja);

    // Read by the programs.
    QString sWynikiAktualizacji;
    int iLiczbaAktualizacji = 0;

    Stan stan() const { return m_stan; }
    // The text of the message shown for BrakPolaczenia and BrakWersji (empty otherwise).
    const QString &sKomunikat() const { return m_sKomunikat; }
    const QString &sWersjaProgramu() const { return m_sWersjaProgramu; }
    // The version read at construction ("4.0.05.01" without a version table).
    const QString &sWersjaBazy() const { return m_sWersjaBazy; }
    bool bTabelaWersji() const { return m_bTabelaWersji; }
    const QList<CUpdateNode *> &historia() const { return lstHistoria; }
    // The steps due at construction, in order.
    QList<CUpdateNode *> krokiDoWykonania() const;
    // The descriptions of the last step run: the first line of each statement that
    // succeeded (failed), each followed by an empty entry.
    const QStringList &opisZmian() const { return lstOpisZmian; }
    const QStringList &opisBledow() const { return lstOpisBledow; }
    // Steps applied by the last run, and whether it stopped at a failed step.
    int iWykonane() const { return m_iWykonane; }
    bool bPrzerwana() const { return m_bPrzerwana; }

    void vUstawZrodloSkryptow(const QString &sZrodlo) { m_opcje.sSkrypty = sZrodlo; }
    QString sZrodloSkryptow() const;
    void vUstawPlikBledow(const QString &sPlik) { m_opcje.sPlikBledow = sPlik; }
    // The error log in use: the chosen file, else update.txt in the log folder of the
    // installation (InstallPath of the settings), else in the program's own folder.
    QString sPlikBledow() const;

private:
    void vPolacz(const QString &sUzytkownik, const QString &sHaslo); // throws
    void vDopiszKroki();
    void vOdczytajWersje();
    void vZakonczTransakcje(bool bZatwierdz);
    void vPokaz(const QString &sTekst);
    bool bZapiszKrok(CUpdateNode *krok, bool bPoprawny);
    void vPrzygotujPostep(); // throws
    void vUsunPostep();
    int iWznowienie(const CUpdateNode &krok, const QList<QStringList> &instrukcje);
    void vTrybSzybki();
    bool bPrzywrocZapis();
    void vWykonajWUtf8(const QString &tekst);
    void vZamknijUtf8();
    bool bWykonajKolejno(const CUpdateNode &krok, const QList<QStringList> &instrukcje);
    bool bCzekajNaBlokade(fb::Database &db, fb::Transaction &tr, bool *bCzekal);
    bool bCzekaj(bool bPierwszy);
    void vZwolnijBlokade();

    QObject *oWlasciciel;
    fb::Database *dbAktualizacja;
    fb::Transaction *tsnAktualizacja;
    QString m_sBaza;
    QString m_sWersjaProgramu;
    QString m_sWersjaBazy;
    QList<CUpdateNode *> lstHistoria;
    QStringList lstOpisZmian;
    QStringList lstOpisBledow;
    bool m_bTabelaWersji = true;

    Opcje m_opcje;
    Stan m_stan = Stan::Aktualna;
    QString m_sKomunikat;
    int m_iWykonane = 0;
    bool m_bPrzerwana = false;
    bool m_bBrakSkryptu = false;
    // Forced writes to put back before the run's last record (switched off by this run or by
    // one cut off before it).
    bool m_bPrzywrocZapis = false;
    const CUpdateNode *m_pOstatniKrok = nullptr;
    // An exception's message is kept as the bytes it was defined in: such statements go
    // through a UTF8 attachment, as the programs read them.
    QString m_sHasloSysdba;
    fb::Database *dbUtf8 = nullptr;
    fb::Transaction *tsnUtf8 = nullptr;
    // The lock of the upgrade: its own connection, so the steps' commits never release it.
    fb::Database *m_dbBlokada;
    fb::Transaction *m_tsnBlokada;
    bool m_bBlokada = false;
    bool m_bCzekala = false;
    QWidget *m_powiadomienie = nullptr; // the notice shown while another workstation upgrades
};

namespace schemaupdate {

// One upgrade script cut into statements. A line that is blank, starts with "//" or is a
// lone "/" is skipped; a line that is "COMMIT;" (any case, blanks around it) ends the
// statement collected so far; any other line belongs to the statement exactly as it stands.
// Lines after the last "COMMIT;" are never executed: they are kept in `pominiete`.
struct Skrypt {
    QList<QStringList> instrukcje;
    QStringList pominiete;
};
Skrypt rozbierzSkrypt(const QStringList &linie);

// Sends one statement of a script as written (no parameter markers are looked for); a select
// is fetched to its end.
void wykonajInstrukcje(fb::Database &db, fb::Transaction &tr, const QString &tekst);
// Whether what the statement makes or removes is already so, from the catalogue: CREATE of
// a table, view, index, generator, domain, exception, procedure or trigger that exists; DROP
// of one that does not; ALTER TABLE whose every clause adds a column or named constraint that
// exists, drops one that does not, or renames a column already renamed. False for anything
// else (statements that give the same result when repeated, and data statements).
bool instrukcjaWykonana(fb::Database &db, fb::Transaction &tr, const QString &tekst);
// INSERT, UPDATE, DELETE, MERGE, SELECT, EXECUTE BLOCK / PROCEDURE: work that commits as one
// unit with the progress row written in its transaction.
bool instrukcjaDanych(const QString &tekst);
// CREATE, ALTER, RECREATE or CREATE OR ALTER of an exception.
bool instrukcjaWyjatku(const QString &tekst);
// A script's text as lines (UTF-8, or code page 1250 when it is no valid UTF-8; a leading
// byte-order mark is dropped; CR LF, LF and CR end lines).
QStringList linieSkryptu(const QByteArray &tekst);
// Reads the script `zasob` ("UPD_411704") from `zrodlo` (empty for ":/upd", a resource
// prefix, or a folder of UPD_*.sql files). False when there is none.
bool wczytajSkrypt(const QString &zrodlo, const QString &zasob, QStringList *linie);

// The upgrade of one database without a login: as SYSDBA (an embedded file needs no
// password), every step due up to `wersjaProgramu`, the settings left alone. For tools and
// tests; boxes go through the message-box service as everywhere.
struct WynikAktualizacji {
    int iDoWykonania = 0;   // steps due before the run (-1: version not determined)
    int iWykonane = 0;      // steps applied
    bool bBledy = false;    // a step failed (the run stopped there)
    QString sWersjaPrzed;   // the version read before the run
    QString sRaport;        // the report, as the programs show it
};
WynikAktualizacji aktualizujBaze(const QString &baza, const QString &hasloSysdba, const QString &skrypty = {},
                                 const QString &wersjaProgramu = {}, const QString &plikBledow = {});

} // namespace schemaupdate
