/*
 * Brings a Firebird database's schema up to the program's version by running version scripts in
 * order, committing statement by statement with a progress row so that a cut-off run can resume.
 * The constructor connects, counts the steps due and disconnects; iAktualizuj then takes a lock
 * row over a second connection, counts again under it, runs the steps and puts forced writes back.
 * iLiczbaAktualizacji and m_stan carry the outcome of the count: positive means steps due, zero
 * none, -1 that it could not be made. The table KL_AKTUALIZACJA_POSTEP carries state between runs:
 * the last statement done in a step and the mark that forced writes were switched off.
 */
#include "cupdate.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <sys/files.h>
#include <sys/settings.h>
#include <sys/version.h>
#include <ui/messagebox.h>
#include <ui/termination.h>
#include <ui/failures.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// Compares as 400501 once iWersjaNumer drops the dots, so a database without KL_PARAMETRY is due
// for the history steps with a higher number. The same text keys the start's own row in the
// progress table.
const QString kStartoweBezTabeli = QStringLiteral("4.0.05.01");

// Keyed by WERSJA. A step's row holds the number of its last committed statement and that
// statement's hash; the forced-writes mark below is a row of the same table under a key that is no
// version.
const QString kTabelaPostepu = QStringLiteral("KL_AKTUALIZACJA_POSTEP");
// The progress row by which a run says it switched the forced writes off.
const QString kZnacznikZapisu = QStringLiteral("ZAPIS_WYMUSZONY");

// Pages the engine wrote without forced writes reach the disk (a local file; a server's
// file is the server's).
void vUtrwalPlik(const QString &sBaza)
{
    // An empty host part is what tells a local file from a server's.
    QString host, path;
    fb::Database::splitName(sBaza, &host, &path);
    if (!host.isEmpty())
        return;
    // fsync works on the file, not on what this descriptor wrote, so opening it read-only is
    // enough. A file that cannot be opened is passed over without a report.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        ::fsync(f.handle());
}

// The row whose lock marks an upgrade in progress. The row itself is never committed: it
// exists only in the holder's transaction, so a holder that dies leaves nothing behind.
const QString kTabelaBlokady = QStringLiteral("KL_AKTUALIZACJA_BLOKADA");

// Each try at the lock waits this long (seconds) for a holder to let go before the program's
// events get their turn.
const QString kCzasProby = QStringLiteral("lock_timeout=1");

// With wait and a time-out, a held row blocks the statement for up to a second and then fails with
// a code bZajeta knows. That second is the pause between two tries: the loop in bCzekajNaBlokade
// has no sleep of its own.
QStringList parametryProby()
{
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("wait"), kCzasProby};
}

// What a try that meets another transaction's lock reports (a row locked or inserted by it).
bool bZajeta(const fb::Error &e)
{
    // The duplicate-key codes belong here because the holder's row is an uncommitted insert:
    // another session's SELECT does not see it, goes on to its own INSERT and collides on the
    // primary key.
    for (std::intptr_t kod : {fb::codes::lock_conflict, fb::codes::deadlock, fb::codes::update_conflict,
                              std::intptr_t(335544510) /* lock time-out on wait transaction */,
                              std::intptr_t(335544451) /* update conflicts with concurrent update */,
                              fb::codes::unique_key_violation, fb::codes::no_dup})
        if (e.hasCode(kod))
            return true;
    return false;
}

// BrakTabeli counts as free in bCzekajNaBlokade: without the table nobody can be holding the row.
enum class Proba { Wzieta, Zajeta, BrakTabeli };

// One try at the lock row in `tr` (started); on Wzieta the lock stays with `tr`.
Proba sprobujBlokady(fb::Database &db, fb::Transaction &tr)
{
    if (!fb::Catalogue(db, tr).tableExists(kTabelaBlokady))
        return Proba::BrakTabeli;
    try {
        fb::Sql s(&db, &tr);
        // WITH LOCK holds the row if a committed one is found. Otherwise the select comes back
        // empty and the uncommitted INSERT takes its place as the lock. Either way the lock lasts
        // only as long as `tr`, so the caller must keep that transaction open.
        s.setSql(QStringLiteral("SELECT ID FROM KL_AKTUALIZACJA_BLOKADA WHERE ID = 0 WITH LOCK"));
        s.execQuery();
        const bool bJest = !s.eof();
        s.close();
        if (!bJest) {
            fb::Sql w(&db, &tr);
            w.setSql(QStringLiteral("INSERT INTO KL_AKTUALIZACJA_BLOKADA (ID) VALUES (0)"));
            w.execQuery();
            w.close();
        }
        return Proba::Wzieta;
    } catch (const fb::Error &e) {
        // A busy row is an expected answer; anything else, such as a missing right, goes to the
        // caller. In both cases `tr` is left open and the caller has to roll it back.
        if (bZajeta(e))
            return Proba::Zajeta;
        throw;
    }
}

// The lock's table, made once by whichever workstation comes first; one made meanwhile by
// another is no error.
void vUtworzTabeleBlokady(fb::Database &db, fb::Transaction &tr)
{
    tr.start();
    const bool bJest = fb::Catalogue(db, tr).tableExists(kTabelaBlokady);
    tr.commit();
    if (bJest)
        return;
    try {
        // The table and its grant go in separate transactions, because the GRANT needs a table
        // whose definition is already committed.
        tr.start();
        schemaupdate::wykonajInstrukcje(db, tr, QStringLiteral("CREATE TABLE KL_AKTUALIZACJA_BLOKADA (ID INTEGER NOT NULL, "
                                                               "CONSTRAINT PK_KL_AKTUALIZACJA_BLOKADA PRIMARY KEY (ID))"));
        tr.commit();
        tr.start();
        schemaupdate::wykonajInstrukcje(db, tr, QStringLiteral("GRANT SELECT, INSERT, UPDATE ON KL_AKTUALIZACJA_BLOKADA TO KELM"));
        tr.commit();
    } catch (const fb::Error &) {
        // The failed transaction has to end before the catalogue is asked again. The table's
        // presence then decides: if it is there the error is dropped, if not the bare throw passes
        // the original error on.
        if (tr.inTransaction())
            tr.rollback();
        tr.start();
        const bool bJestTeraz = fb::Catalogue(db, tr).tableExists(kTabelaBlokady);
        tr.commit();
        if (!bJestTeraz)
            throw;
    }
}

// The start's statements keep their progress under the version a database without the
// version table counts as.
const CUpdateNode &wezelStartu()
{
    // Lets the start go through bWykonajKolejno like a script step. That loop reads only sWersja
    // from the node and hands the node itself to the checkpoint callback.
    static const CUpdateNode w(0, kStartoweBezTabeli, QString());
    return w;
}

QString sSkrot(const QStringList &instrukcja)
{
    // Any change to the statement's text, blanks and line breaks included, gives another hash;
    // iWznowienie relies on this to notice an edited script.
    return QString::fromLatin1(
        QCryptographicHash::hash(instrukcja.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString sPierwszaLinia(const QStringList &instrukcja)
{
    // The label of a statement in the lists of changes and errors. The check keeps first() from
    // being called on an empty list.
    return instrukcja.isEmpty() ? QString() : instrukcja.first().trimmed();
}

// A description list as stored: every entry a line ending CR LF; null when empty.
QVariant opis(const QStringList &lista)
{
    if (lista.isEmpty())
        return QVariant();
    // The callers add an empty entry after each label, so {"A", ""} is stored as "A", CR LF, CR
    // LF: a blank line separates the entries.
    QString t;
    for (const QString &l : lista)
        t += l + QStringLiteral("\r\n");
    return t;
}

QString sFolderInstalacji()
{
    // The user's key is tried before the machine's and the first non-empty path wins. A root that
    // throws is skipped, so an empty result means neither gave a path and sPlikBledow falls back
    // to the program's folder.
    for (sys::Root root : {sys::Root::CurrentUser, sys::Root::LocalMachine}) {
        try {
            sys::Registry reg(root);
            if (reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm"))) {
                const QString s = reg.readString(QStringLiteral("InstallPath"));
                if (!s.isEmpty())
                    return s;
            }
        } catch (...) {
        }
    }
    return {};
}

} // namespace

CUpdateNode::CUpdateNode(int iNumer_, const QString &sWersja_, const QString &sZasob_)
    : iNumer(iNumer_), sWersja(sWersja_), sZasob(sZasob_)
{
}

CUpdate::CUpdate(QObject *owner, const QString &sHaslo, const QString &sBaza, const QString &sWersja)
    : CUpdate(owner, sHaslo, sBaza, sWersja, Opcje())
{
}

// Counts the steps due straight away; the caller reads the result from iLiczbaAktualizacji and
// m_stan. A failed connection is not thrown: it ends as Stan::BrakPolaczenia with the message
// shown and kept in m_sKomunikat.
CUpdate::CUpdate(QObject *owner, const QString &sHaslo, const QString &sBaza, const QString &sWersja,
                 const Opcje &opcje)
    : oWlasciciel(owner), dbAktualizacja(new fb::Database), tsnAktualizacja(new fb::Transaction),
      m_sBaza(sBaza), m_opcje(opcje), m_dbBlokada(new fb::Database), m_tsnBlokada(new fb::Transaction)
{
    // The lock needs a connection and a transaction of its own. The run commits tsnAktualizacja
    // after each statement and closes and reopens dbAktualizacja, and either would let the row go.
    m_tsnBlokada->setParams(parametryProby());
    m_tsnBlokada->setDefaultDatabase(m_dbBlokada);
    m_tsnBlokada->setDefaultAction(fb::Transaction::Action::Rollback);
    m_sWersjaProgramu = sWersja;
    sWynikiAktualizacji = QStringLiteral("WYNIKI AKTUALIZACJI :\n\n");
    iLiczbaAktualizacji = 0;
    // Assumed until vOdczytajWersje finds otherwise. That method only ever clears the flag, so it
    // is set again before each new reading.
    m_bTabelaWersji = true;
    // Read and write committed work only; a row another session holds is waited for a while
    // rather than failing at once.
    tsnAktualizacja->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("wait"), QStringLiteral("lock_timeout=30")});
    dbAktualizacja->setDefaultTransaction(tsnAktualizacja);
    tsnAktualizacja->setDefaultDatabase(dbAktualizacja);
    tsnAktualizacja->setDefaultAction(fb::Transaction::Action::Rollback);

    bool bPolaczona = false;
    // A failure is only remembered here; it is shown further down, once the registry and the
    // history have been dealt with.
    try {
        vPolacz(m_opcje.sUzytkownik, sHaslo);
        bPolaczona = true;
    } catch (const std::exception &e) {
        m_sKomunikat = QStringLiteral("Nie można ustanowić połączenia z bazą danych : ") + m_sBaza
                       + QStringLiteral("\n\n") + ui::failureText(e);
    } catch (...) {
        m_sKomunikat = QStringLiteral("Nie można ustanowić połączenia z bazą danych : ") + m_sBaza;
    }

    if (m_opcje.bRejestr)
        vAktualizujRejestr();

    if (bPolaczona) {
        vZbudujHistorieAktualizacji();
        // Steps another workstation is running now are waited for rather than asked for again.
        if (m_stan == Stan::DoAktualizacji) {
            // A second transaction on the same connection tries the lock and is rolled back as
            // soon as the answer is known, so this check does not keep the row from a real run.
            fb::Transaction proba;
            proba.setParams(parametryProby());
            proba.setDefaultDatabase(dbAktualizacja);
            proba.setDefaultAction(fb::Transaction::Action::Rollback);
            try {
                // Ends the transaction of the version check first, so that it does not stay open
                // through a wait that may be long.
                vZakonczTransakcje(true);
                bool bCzekal = false;
                const bool bWolna = bCzekajNaBlokade(*dbAktualizacja, proba, &bCzekal);
                if (proba.inTransaction())
                    proba.rollback();
                if (!bWolna) {
                    // An interrupted wait is reported in the same state as a failed connection,
                    // but its message is only stored in m_sKomunikat, not shown.
                    iLiczbaAktualizacji = -1;
                    m_stan = Stan::BrakPolaczenia;
                    m_sKomunikat = QStringLiteral("Oczekiwanie na aktualizację bazy danych zostało przerwane.");
                } else if (bCzekal) {
                    // Only after a real wait can the other run have raised the version, so only
                    // then is the count taken again. When the lock was free at the first try, the
                    // first count stands.
                    tsnAktualizacja->start();
                    m_bTabelaWersji = true;
                    vOdczytajWersje();
                }
            } catch (const std::exception &) {
                // What this account cannot see of the lock, the run itself meets.
                if (proba.inTransaction())
                    proba.rollback();
            }
        }
    } else {
        // The history is still there for a caller to list; nothing is counted.
        vDopiszKroki();
        iLiczbaAktualizacji = -1;
        m_stan = Stan::BrakPolaczenia;
        vPokaz(m_sKomunikat);
    }
    // Nothing more is read until the run, which connects anew as SYSDBA: the connection
    // does not stay open while the program asks for the password and makes its backup.
    try {
        vZakonczTransakcje(true);
        dbAktualizacja->close();
    } catch (...) {
        dbAktualizacja->forceClose();
    }
}

CUpdate::~CUpdate()
{
    // vZwolnijBlokade still uses the lock's connection and transaction, so it has to run before
    // they are deleted. Each transaction is deleted before the database it points to.
    vZamknijUtf8();
    vZwolnijBlokade();
    delete m_tsnBlokada;
    delete m_dbBlokada;
    // The nodes belong to this object; krokiDoWykonania and m_pOstatniKrok only borrow them.
    while (!lstHistoria.isEmpty())
        delete lstHistoria.takeFirst();
    try {
        dbAktualizacja->close();
    } catch (...) {
        dbAktualizacja->forceClose();
    }
    delete tsnAktualizacja;
    delete dbAktualizacja;
}

void CUpdate::vPolacz(const QString &sUzytkownik, const QString &sHaslo)
{
    // Starts from a closed connection, so the database name, user and password given now are the
    // ones used. On return tsnAktualizacja is already started; a failure is thrown for the caller
    // to report.
    if (dbAktualizacja->connected())
        dbAktualizacja->close();
    dbAktualizacja->setDatabaseName(m_sBaza);
    dbAktualizacja->setParams({QStringLiteral("user_name=") + sUzytkownik, QStringLiteral("password=") + sHaslo,
                               QStringLiteral("lc_ctype=UTF8")});
    dbAktualizacja->open();
    tsnAktualizacja->start();
}

// Does nothing when no transaction is open, so it can be called at any point. An error in the
// commit reaches the caller, while one in the rollback is swallowed, which lets catch blocks call
// this with false without raising a second exception.
void CUpdate::vZakonczTransakcje(bool bZatwierdz)
{
    if (!tsnAktualizacja->inTransaction())
        return;
    if (bZatwierdz) {
        tsnAktualizacja->commit();
    } else {
        try {
            tsnAktualizacja->rollback();
        } catch (...) {
            // A transaction the engine no longer knows is gone anyway.
        }
    }
}

void CUpdate::vPokaz(const QString &sTekst)
{
    // The cast gives null when there is no owner or the owner is not a widget, as in a run from
    // aktualizujBaze; the box then has no parent.
    ui::MessageBox::show(qobject_cast<QWidget *>(oWlasciciel), QStringLiteral("Ostrzeżenie"), sTekst,
                         ui::MessageBox::Icon::Error, ui::MessageBox::Buttons::Ok);
}

int CUpdate::iWersjaNumer(const QString &sWersja)
{
    QString cyfry = sWersja;
    cyfry.remove(QLatin1Char('.'));
    bool ok = false;
    const int n = cyfry.toInt(&ok, 10);
    // toInt takes blanks around the digits; a version holds none.
    if (!ok || cyfry.trimmed() != cyfry)
        throw std::invalid_argument(("'" + sWersja + "' nie jest poprawną wersją").toStdString());
    return n;
}

// Sets the count, the state and the database's version from what the database holds. Exceptions
// derived from std::exception end here as Stan::BrakWersji with a message, so callers look at the
// members rather than catch.
void CUpdate::vOdczytajWersje()
{
    try {
        fb::Catalogue katalog(*dbAktualizacja, *tsnAktualizacja);
        bool bStartPrzerwany = false;
        if (katalog.tableExists(kTabelaPostepu)) {
            // The version table's creation was cut off: it is finished as for a database
            // without one.
            fb::Sql postep(dbAktualizacja, tsnAktualizacja);
            postep.setSql(QStringLiteral("SELECT 1 FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
            postep.paramByName(QStringLiteral("WERSJA")).setValue(kStartoweBezTabeli);
            postep.execQuery();
            bStartPrzerwany = !postep.eof();
            postep.close();
        }
        // KL_PARAMETRY may already exist after a cut-off start and still lack its key or its row.
        // The progress row left under the start's version is therefore asked first, and sends such
        // a database back through the start instead of failing on the missing row.
        if (bStartPrzerwany || !katalog.tableExists(QStringLiteral("KL_PARAMETRY"))) {
            m_bTabelaWersji = false;
            // The start counts as one step on top of the whole history: 12 nodes give 13.
            iLiczbaAktualizacji = int(lstHistoria.size()) + 1;
            m_sWersjaBazy = kStartoweBezTabeli;
            m_stan = Stan::DoAktualizacji;
            return;
        }
        fb::Sql sql(dbAktualizacja, tsnAktualizacja);
        sql.setSql(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0"));
        sql.execQuery();
        // Holds the first reason found; the checks after it are passed over once it is set, so the
        // message names the first thing wrong.
        QString sPowod;
        if (sql.eof())
            sPowod = QStringLiteral("Brak wiersza parametrów (ID = 0) w tabeli KL_PARAMETRY.");
        else if (sql.fieldByName(QStringLiteral("WERSJA")).asString().trimmed().isEmpty())
            sPowod = QStringLiteral("Wersja w tabeli KL_PARAMETRY jest pusta.");
        else
            m_sWersjaBazy = sql.fieldByName(QStringLiteral("WERSJA")).asString().trimmed();
        sql.close();
        int iBaza = 0, iProgram = 0;
        if (sPowod.isEmpty()) {
            try {
                iBaza = iWersjaNumer(m_sWersjaBazy);
            } catch (const std::invalid_argument &) {
                sPowod = QStringLiteral("Niepoprawna wersja w tabeli KL_PARAMETRY : ") + m_sWersjaBazy;
            }
        }
        if (sPowod.isEmpty()) {
            try {
                iProgram = iWersjaNumer(m_sWersjaProgramu);
            } catch (const std::invalid_argument &) {
                sPowod = QStringLiteral("Niepoprawna wersja programu : ") + m_sWersjaProgramu;
            }
        }
        if (!sPowod.isEmpty()) {
            iLiczbaAktualizacji = -1;
            m_stan = Stan::BrakWersji;
            m_sKomunikat = QStringLiteral("Nie można odczytać wersji bazy danych : ") + m_sBaza
                           + QStringLiteral("\n\n") + sPowod;
            vPokaz(m_sKomunikat);
            return;
        }
        int n = 0;
        for (const CUpdateNode *k : lstHistoria) {
            // A step is due when its version is above the database's and not above the program's.
            // With the database at 400520 and the program at 400610, steps 400530 and 400610 count
            // and 400520 does not. krokiDoWykonania applies the same condition, and the two have
            // to stay alike.
            const int v = iWersjaNumer(k->sWersja);
            if (iBaza < v && iProgram >= v)
                ++n;
        }
        iLiczbaAktualizacji = n;
        m_stan = n > 0 ? Stan::DoAktualizacji : Stan::Aktualna;
        // Here no step can satisfy both halves of the condition, so the count is already 0 and
        // only the state and the warning change.
        if (iProgram < iBaza) {
            m_stan = Stan::Nowsza;
            ui::MessageBox::show(qobject_cast<QWidget *>(oWlasciciel), QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Wersja bazy danych[") + m_sWersjaBazy
                                     + QStringLiteral("]\njest wyższa niż wersja programu[") + m_sWersjaProgramu
                                     + QStringLiteral("].\n\n\nProgram może działać niepoprawnie"),
                                 ui::MessageBox::Icon::Error, ui::MessageBox::Buttons::Ok);
        }
    } catch (const std::exception &e) {
        iLiczbaAktualizacji = -1;
        m_stan = Stan::BrakWersji;
        m_sKomunikat = QStringLiteral("Nie można odczytać wersji bazy danych : ") + m_sBaza + QStringLiteral("\n\n")
                       + ui::failureText(e);
        vPokaz(m_sKomunikat);
    }
}

// Gives the due steps in the order of lstHistoria, which is the order they run in. The start of a
// database without a version table is not among them, so the list can be shorter than
// iLiczbaAktualizacji. A version that cannot be read ends the collecting.
QList<CUpdateNode *> CUpdate::krokiDoWykonania() const
{
    QList<CUpdateNode *> kroki;
    if (iLiczbaAktualizacji <= 0)
        return kroki;
    try {
        const int iBaza = iWersjaNumer(m_sWersjaBazy);
        const int iProgram = iWersjaNumer(m_sWersjaProgramu);
        for (CUpdateNode *k : lstHistoria) {
            const int v = iWersjaNumer(k->sWersja);
            if (iBaza < v && iProgram >= v)
                kroki.append(k);
        }
    } catch (const std::invalid_argument &) {
    }
    return kroki;
}

QString CUpdate::sZrodloSkryptow() const
{
    return m_opcje.sSkrypty.isEmpty() ? sPrefiksZasobow() : m_opcje.sSkrypty;
}

QString CUpdate::sPlikBledow() const
{
    // A path from the options wins. Otherwise the log goes under the install folder from the
    // registry or, without one, beside the executable.
    if (!m_opcje.sPlikBledow.isEmpty())
        return m_opcje.sPlikBledow;
    QString folder = sFolderInstalacji();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("log/update.txt"));
}

QString CUpdate::sKomunikatOczekiwania()
{
    return QStringLiteral("Trwa aktualizacja bazy danych na innym stanowisku…");
}

// Called between two tries at the lock; false ends the wait. A czekanie callback from the options
// replaces everything below it, the termination check and the window included.
bool CUpdate::bCzekaj(bool bPierwszy)
{
    if (m_opcje.czekanie)
        return m_opcje.czekanie(sKomunikatOczekiwania());
    if (ui::terminationRequested())
        return false;
    // Widgets may be used only in the application's own thread and only with a QApplication.
    // Elsewhere the wait goes on without a window, paced by the lock time-out.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return true;
    if (bPierwszy && !m_powiadomienie) {
        m_powiadomienie = new QWidget(qobject_cast<QWidget *>(oWlasciciel), Qt::Dialog | Qt::WindowTitleHint);
        m_powiadomienie->setObjectName(QStringLiteral("frmOczekiwanieNaAktualizacje"));
        // The window is deleted by bCzekajNaBlokade or vZwolnijBlokade, so closing it must not
        // delete it as well.
        m_powiadomienie->setAttribute(Qt::WA_DeleteOnClose, false);
        m_powiadomienie->setWindowTitle(QStringLiteral("Aktualizacja bazy danych"));
        auto *uklad = new QVBoxLayout(m_powiadomienie);
        auto *tekst = new QLabel(sKomunikatOczekiwania(), m_powiadomienie);
        tekst->setObjectName(QStringLiteral("lblKomunikat"));
        uklad->addWidget(tekst);
        m_powiadomienie->show();
        m_powiadomienie->raise();
    }
    // The window stays alive (repaints, a termination signal) while the user can do nothing else.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Asked again because the request may have come in while the events were processed.
    return !ui::terminationRequested();
}

// On true `tr` is left open and holds the lock row, or holds nothing if the table does not exist.
// On false `tr` has been rolled back. The notice window is gone in both cases.
bool CUpdate::bCzekajNaBlokade(fb::Database &db, fb::Transaction &tr, bool *bCzekal)
{
    for (bool bPierwszy = true;; bPierwszy = false) {
        tr.start();
        if (sprobujBlokady(db, tr) != Proba::Zajeta) {
            delete m_powiadomienie;
            m_powiadomienie = nullptr;
            return true;
        }
        // The failed try's transaction is ended before the pause, so each pass starts a new one.
        tr.rollback();
        m_bCzekala = true;
        if (bCzekal)
            *bCzekal = true;
        if (!bCzekaj(bPierwszy)) {
            delete m_powiadomienie;
            m_powiadomienie = nullptr;
            return false;
        }
    }
}

// On true m_tsnBlokada holds the lock row, the count is fresh and dbAktualizacja is closed again,
// so the caller has to connect anew. On false the lock is not held.
bool CUpdate::bZablokuj(const QString &sHasloSysdba)
{
    if (m_bBlokada)
        return true;
    try {
        // A connection left from an earlier attempt is closed first, since the password may be
        // another one now.
        if (m_dbBlokada->connected())
            m_dbBlokada->close();
        m_dbBlokada->setDatabaseName(m_sBaza);
        m_dbBlokada->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + sHasloSysdba,
                                QStringLiteral("lc_ctype=UTF8")});
        m_dbBlokada->open();
    } catch (const std::exception &e) {
        m_dbBlokada->forceClose();
        vPokaz(QStringLiteral("Nie można połączyć się z bazą danych jako administrator serwera : ") + m_sBaza
               + QStringLiteral("\n\n") + ui::failureText(e));
        return false;
    }
    try {
        // The table has to exist before the wait: bCzekajNaBlokade takes a missing table as free
        // and would return true with nothing locked.
        vUtworzTabeleBlokady(*m_dbBlokada, *m_tsnBlokada);
        if (!bCzekajNaBlokade(*m_dbBlokada, *m_tsnBlokada, nullptr)) {
            vZwolnijBlokade();
            return false;
        }
        m_bBlokada = true;
        // What another workstation did before letting the lock go counts: the steps due are
        // read again under the lock.
        vPolacz(QStringLiteral("SYSDBA"), sHasloSysdba);
        m_bTabelaWersji = true;
        vOdczytajWersje();
        vZakonczTransakcje(true);
        dbAktualizacja->close();
        return true;
    } catch (const std::exception &e) {
        // The run's connection and the lock are let go before the message box opens, so other
        // workstations do not wait for the user to close it.
        vZakonczTransakcje(false);
        dbAktualizacja->forceClose();
        vZwolnijBlokade();
        vError(QStringLiteral("Nie można zablokować bazy danych do aktualizacji : ") + fb::errorText(e), {});
        vPokaz(QStringLiteral("Nie można zablokować bazy danych do aktualizacji : ") + m_sBaza + QStringLiteral("\n\n")
               + ui::failureText(e));
        return false;
    }
}

// Ending the transaction takes the uncommitted row with it, and a waiting workstation gets through
// at its next try. It can be called with nothing held, as the destructor does.
void CUpdate::vZwolnijBlokade()
{
    delete m_powiadomienie;
    m_powiadomienie = nullptr;
    m_bBlokada = false;
    try {
        if (m_tsnBlokada->inTransaction())
            m_tsnBlokada->rollback();
        m_dbBlokada->close();
    } catch (...) {
        m_dbBlokada->forceClose();
    }
}

// Returns the number of steps found due, not the number done, and -1 when the lock or the
// connection could not be had. A run stopped by a failing step still returns the count, so success
// has to be read from bPrzerwana and iWykonane.
int CUpdate::iAktualizuj(const QString &sHasloSysdba)
{
    m_iWykonane = 0;
    m_bPrzerwana = false;
    if (iLiczbaAktualizacji <= 0)
        return iLiczbaAktualizacji;
    if (!bZablokuj(sHasloSysdba))
        return -1;
    // The lock goes with the run, however it ends.
    struct Zwolnienie {
        CUpdate *u;
        ~Zwolnienie() { u->vZwolnijBlokade(); }
    } zwolnienie{this};
    // bZablokuj has counted again by now: 0 means another workstation finished the work in the
    // meantime, -1 that the version could not be read this time.
    if (iLiczbaAktualizacji <= 0)
        return iLiczbaAktualizacji;
    try {
        vPolacz(QStringLiteral("SYSDBA"), sHasloSysdba);
    } catch (const std::exception &e) {
        vPokaz(QStringLiteral("Nie można połączyć się z bazą danych jako administrator serwera : ") + m_sBaza
               + QStringLiteral("\n\n") + ui::failureText(e));
        return -1;
    }
    // Kept for vWykonajWUtf8, which opens its own connection only when a statement calls for it.
    m_sHasloSysdba = sHasloSysdba;
    const QList<CUpdateNode *> kroki = krokiDoWykonania();
    try {
        // Comes before vTrybSzybki, which writes its mark into this table.
        vPrzygotujPostep();
    } catch (const std::exception &e) {
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można utworzyć tabeli postępu aktualizacji : ") + fb::errorText(e), {});
        sWynikiAktualizacji += QStringLiteral("Nie można utworzyć tabeli postępu aktualizacji KL_AKTUALIZACJA_POSTEP.\n");
        m_bPrzerwana = true;
        return iLiczbaAktualizacji;
    }
    try {
        vTrybSzybki();
    } catch (const std::exception &e) {
        // The run goes on as the other programs attach; a mark already written is kept.
        vError(QStringLiteral("Nie można przełączyć bazy danych w tryb aktualizacji : ") + fb::errorText(e), {});
        // Back to UTF8 and to leaving the forced writes alone, then a plain reconnect.
        // m_bPrzywrocZapis keeps what vTrybSzybki put in it, so bPrzywrocZapis still acts on a
        // mark already written.
        try {
            dbAktualizacja->setCharset(fb::Database::Charset::Utf8);
            dbAktualizacja->setForcedWritesAtOpen(-1);
            vPolacz(QStringLiteral("SYSDBA"), sHasloSysdba);
        } catch (const std::exception &e2) {
            vPokaz(QStringLiteral("Nie można połączyć się z bazą danych jako administrator serwera : ") + m_sBaza
                   + QStringLiteral("\n\n") + ui::failureText(e2));
            return -1;
        }
    }
    // Tells iAktualizujPoz at which step to put the forced writes back before recording it. It is
    // null when only the start is due, and then the call after the loop does it.
    m_pOstatniKrok = kroki.isEmpty() ? nullptr : kroki.last();
    try {
        if (!m_bTabelaWersji) {
            vAktualizujStart();
            if (!m_bTabelaWersji) {
                sWynikiAktualizacji += QStringLiteral("Nie można utworzyć tabeli wersji KL_PARAMETRY.\n");
                m_bPrzerwana = true;
            }
        }
        // The first step that fails sets m_bPrzerwana and ends the loop, so the recorded version
        // does not move past a step that was not done.
        for (int i = 0; i < kroki.size() && !m_bPrzerwana; ++i) {
            CUpdateNode *krok = kroki[i];
            const int wynik = iAktualizujPoz(krok);
            if (m_bBrakSkryptu)
                sWynikiAktualizacji += QStringLiteral("Aktualizacja do wersji ") + krok->sWersja
                                       + QStringLiteral(" nie wykonana: brak skryptu ") + krok->sZasob
                                       + QStringLiteral(".\n");
            else
                sWynikiAktualizacji += QStringLiteral("Aktualizacja do wersji ") + krok->sWersja
                                       + (wynik > 0 ? QStringLiteral(" wykonana poprawnie.\n")
                                                    : QStringLiteral(" wykonana z błędami.\n"));
            if (wynik > 0) {
                ++m_iWykonane;
            } else {
                m_bPrzerwana = true;
                if (i + 1 < kroki.size())
                    sWynikiAktualizacji += QStringLiteral(
                        "Pozostałe aktualizacje nie zostały wykonane; zostaną ponowione przy następnym logowaniu.\n");
            }
        }
    } catch (const std::exception &e) {
        vError(fb::errorText(e), {});
        m_bPrzerwana = true;
    }
    // Drops whatever an exception left open; finished statements have been committed already.
    vZakonczTransakcje(false);
    // A run stopped before its last step puts the forced writes back here.
    if (!bPrzywrocZapis())
        sWynikiAktualizacji += QStringLiteral("Nie można przywrócić wymuszonego zapisu bazy danych; zostanie "
                                              "przywrócony przy następnej aktualizacji.\n");
    m_pOstatniKrok = nullptr;
    vZamknijUtf8();
    m_sHasloSysdba.clear();
    if (!m_bPrzerwana)
        vUsunPostep();
    return iLiczbaAktualizacji;
}

// Runs one statement over a separate connection while the run's own is in Win1250; bWykonajKolejno
// sends here the statements instrukcjaWyjatku picks out. The connection is opened at the first
// such statement and reused until vZamknijUtf8.
void CUpdate::vWykonajWUtf8(const QString &tekst)
{
    if (!dbUtf8) {
        dbUtf8 = new fb::Database;
        tsnUtf8 = new fb::Transaction;
        tsnUtf8->setDefaultDatabase(dbUtf8);
        tsnUtf8->setDefaultAction(fb::Transaction::Action::Rollback);
        dbUtf8->setDefaultTransaction(tsnUtf8);
    }
    if (!dbUtf8->connected()) {
        dbUtf8->setDatabaseName(m_sBaza);
        dbUtf8->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + m_sHasloSysdba});
        dbUtf8->open();
    }
    // The definition commits on its own; the progress row follows on the run's attachment,
    // and a statement committed without it is recognised from the catalogue.
    try {
        tsnUtf8->start();
        schemaupdate::wykonajInstrukcje(*dbUtf8, *tsnUtf8, tekst);
        tsnUtf8->commit();
    } catch (...) {
        // An error in the rollback is swallowed so that the throw below passes on the statement's
        // own error, the one worth logging.
        try {
            if (tsnUtf8->inTransaction())
                tsnUtf8->rollback();
        } catch (...) {
        }
        throw;
    }
}

void CUpdate::vZamknijUtf8()
{
    if (!dbUtf8)
        return;
    try {
        dbUtf8->close();
    } catch (...) {
        dbUtf8->forceClose();
    }
    delete tsnUtf8;
    delete dbUtf8;
    // With both pointers null a second call does nothing, and a later vWykonajWUtf8 builds the
    // pair anew.
    tsnUtf8 = nullptr;
    dbUtf8 = nullptr;
}

// Reopens the run's connection in the database's own character set and, if they were on, with
// forced writes off. Needs the progress table to exist, and returns with a new transaction
// started. A failure is thrown, and iAktualizuj then goes on in the ordinary mode.
void CUpdate::vTrybSzybki()
{
    if (!m_opcje.bTrybSzybki)
        return;
    vZakonczTransakcje(true);
    QString sZestaw;
    bool bWymuszony = false;
    {
        fb::Sql s(dbAktualizacja, tsnAktualizacja);
        // Both tables hold a single row, so the join gives one. The names in the system tables are
        // padded with blanks, which would spoil the comparison with WIN1250 below; hence the TRIM.
        s.setSql(QStringLiteral("SELECT TRIM(d.RDB$CHARACTER_SET_NAME), m.MON$FORCED_WRITES "
                                "FROM RDB$DATABASE d CROSS JOIN MON$DATABASE m"));
        s.execQuery();
        sZestaw = s.field(0).asString();
        bWymuszony = s.field(1).asInteger() != 0;
        s.close();
    }
    bool bZnacznik = false;
    {
        fb::Sql s(dbAktualizacja, tsnAktualizacja);
        s.setSql(QStringLiteral("SELECT 1 FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
        s.paramByName(QStringLiteral("WERSJA")).setValue(kZnacznikZapisu);
        s.execQuery();
        bZnacznik = !s.eof();
        s.close();
    }
    // The mark is committed before the writes go off, so a run cut off at any point leaves
    // the next one knowing they were on.
    if (bWymuszony && !bZnacznik) {
        fb::Sql s(dbAktualizacja, tsnAktualizacja);
        // Only the row's presence is read later; the other two columns are NOT NULL and need some
        // value.
        s.setSql(QStringLiteral("INSERT INTO KL_AKTUALIZACJA_POSTEP (WERSJA, INSTRUKCJA, SKROT) VALUES (:WERSJA, 0, '')"));
        s.paramByName(QStringLiteral("WERSJA")).setValue(kZnacznikZapisu);
        s.execQuery();
        s.close();
    }
    vZakonczTransakcje(true);
    // After a cut-off run MON$DATABASE already shows the writes off, and only the mark tells that
    // they were on. Either sign is therefore enough to have them restored at the end.
    m_bPrzywrocZapis = bWymuszony || bZnacznik;
    dbAktualizacja->close();
    // Only the single-byte code page the data layer knows is taken; anything else stays UTF8.
    dbAktualizacja->setCharset(sZestaw == QLatin1String("WIN1250") ? fb::Database::Charset::Win1250
                                                                   : fb::Database::Charset::Utf8);
    // 0 switches forced writes off as the database opens, 1 switches them on and -1 leaves them as
    // they are. The value goes back to -1 after the open, failed or not, so that a later reconnect
    // does not repeat the change.
    dbAktualizacja->setForcedWritesAtOpen(m_bPrzywrocZapis ? 0 : -1);
    try {
        dbAktualizacja->open();
    } catch (...) {
        dbAktualizacja->setForcedWritesAtOpen(-1);
        throw;
    }
    dbAktualizacja->setForcedWritesAtOpen(-1);
    tsnAktualizacja->start();
}

// True when there is nothing to put back or it has been put back. On a failure m_bPrzywrocZapis
// stays set, so a later call in the same run tries again, and the mark is there for the next run.
bool CUpdate::bPrzywrocZapis()
{
    if (!m_bPrzywrocZapis)
        return true;
    try {
        vZakonczTransakcje(true);
        // The setting is applied while opening, so the connection has to be closed and opened
        // again.
        dbAktualizacja->close();
        dbAktualizacja->setForcedWritesAtOpen(1);
        dbAktualizacja->open();
        dbAktualizacja->setForcedWritesAtOpen(-1);
        // The file is flushed before the mark is deleted: with the mark gone, no later run would
        // know that pages written without forced writes still had to reach the disk.
        vUtrwalPlik(m_sBaza);
        tsnAktualizacja->start();
        fb::Sql s(dbAktualizacja, tsnAktualizacja);
        s.setSql(QStringLiteral("DELETE FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
        s.paramByName(QStringLiteral("WERSJA")).setValue(kZnacznikZapisu);
        s.execQuery();
        s.close();
        tsnAktualizacja->commit();
        m_bPrzywrocZapis = false;
        return true;
    } catch (const std::exception &e) {
        dbAktualizacja->setForcedWritesAtOpen(-1);
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można przywrócić wymuszonego zapisu bazy danych : ") + fb::errorText(e), {});
        return false;
    }
}

// Returns 1 when the statements were done and the version recorded, otherwise -1. A missing script
// is told apart by m_bBrakSkryptu and returns before anything is written to the database, so it
// leaves no row in KL_AKTUALIZACJA.
int CUpdate::iAktualizujPoz(CUpdateNode *krok)
{
    m_bBrakSkryptu = false;
    // bWykonajKolejno fills these lists and bZapiszKrok stores them, so they have to start empty
    // for each step.
    lstOpisZmian.clear();
    lstOpisBledow.clear();
    QStringList linie;
    if (!schemaupdate::wczytajSkrypt(m_opcje.sSkrypty, krok->sZasob, &linie)) {
        m_bBrakSkryptu = true;
        vError(QStringLiteral("Brak skryptu ") + krok->sZasob + QStringLiteral(" aktualizacji do wersji ")
                   + krok->sWersja + QLatin1Char('.'),
               {});
        return -1;
    }
    const schemaupdate::Skrypt skrypt = schemaupdate::rozbierzSkrypt(linie);
    try {
        // The step starts in a transaction of its own: nothing of an earlier step or of the
        // version check is carried into it.
        vZakonczTransakcje(true);
    } catch (const std::exception &) {
        vZakonczTransakcje(false);
    }
    int wynik = bWykonajKolejno(*krok, skrypt.instrukcje) ? 1 : -1;
    // The forced writes are back before the last record of the run: a run cut off after
    // it has nothing left to put back. Without them the step stays due, its work kept.
    if ((wynik < 0 || krok == m_pOstatniKrok) && !bPrzywrocZapis())
        wynik = -1;
    // Called for a failed step too, to leave its log row. If only the forced writes failed, the
    // progress row still names the last statement, so the next run passes over them all and comes
    // straight back to the recording.
    if (!bZapiszKrok(krok, wynik > 0))
        wynik = -1;
    return wynik;
}

// Gives the number of leading statements to pass over, 0 to begin at the first. The caller ends
// the transaction this reads in.
int CUpdate::iWznowienie(const CUpdateNode &krok, const QList<QStringList> &instrukcje)
{
    fb::Sql s(dbAktualizacja, tsnAktualizacja);
    s.setSql(QStringLiteral("SELECT INSTRUKCJA, SKROT FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
    s.paramByName(QStringLiteral("WERSJA")).setValue(krok.sWersja);
    s.execQuery();
    if (s.eof())
        return 0;
    // Counted from 1: a stored 3 means that indexes 0 to 2 are committed, the hash is compared
    // with that of index 2, and the run goes on at index 3. The range check below comes first, so
    // n - 1 is a valid index when the hash is taken.
    const int n = s.field(0).asInteger();
    const QString skrot = s.field(1).asString().trimmed();
    s.close();
    // A script changed since the cut-off run: its statements are run again from the first,
    // each passed over when the catalogue shows it done.
    if (n <= 0 || n > instrukcje.size() || sSkrot(instrukcje[n - 1]) != skrot)
        return 0;
    return n;
}

// Runs the statements in order and stops at the first failure with false, leaving the progress at
// the last one committed. Script steps and the start both go through here; recording the step's
// version is left to the caller.
bool CUpdate::bWykonajKolejno(const CUpdateNode &krok, const QList<QStringList> &instrukcje)
{
    int iPoczatek = 0;
    try {
        vPrzygotujPostep();
        iPoczatek = iWznowienie(krok, instrukcje);
        // Ends the transaction the progress was read in, so the first statement does not share it.
        vZakonczTransakcje(true);
    } catch (const std::exception &e) {
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można odczytać postępu aktualizacji do wersji ") + krok.sWersja
                   + QStringLiteral(" : ") + fb::errorText(e),
               {});
        lstOpisBledow << QStringLiteral("Nie można odczytać postępu aktualizacji") << QString();
        return false;
    }
    for (int i = 0; i < instrukcje.size(); ++i) {
        const QStringList &instrukcja = instrukcje[i];
        if (i < iPoczatek) {
            // Committed by the run that was cut off.
            lstOpisZmian << sPierwszaLinia(instrukcja) << QString();
            continue;
        }
        const QString tekst = instrukcja.join(QLatin1Char('\n'));
        try {
            // A statement can be done without its progress row saying so, after a cut between the
            // two commits of the UTF8 route or when a changed script is run from the top. It is
            // then not run again, and only the progress is written.
            if (!schemaupdate::instrukcjaWykonana(*dbAktualizacja, *tsnAktualizacja, tekst)) {
                if (dbAktualizacja->charset() != fb::Database::Charset::Utf8 && schemaupdate::instrukcjaWyjatku(tekst))
                    vWykonajWUtf8(tekst);
                else
                    schemaupdate::wykonajInstrukcje(*dbAktualizacja, *tsnAktualizacja, tekst);
            }
            fb::Sql postep(dbAktualizacja, tsnAktualizacja);
            // MATCHING (WERSJA) keeps a single row for each version and overwrites it: after the
            // fifth statement of nine it holds 5 and the fifth one's hash.
            postep.setSql(QStringLiteral("UPDATE OR INSERT INTO KL_AKTUALIZACJA_POSTEP (WERSJA, INSTRUKCJA, SKROT) "
                                         "VALUES (:WERSJA, :INSTRUKCJA, :SKROT) MATCHING (WERSJA)"));
            postep.paramByName(QStringLiteral("WERSJA")).setValue(krok.sWersja);
            postep.paramByName(QStringLiteral("INSTRUKCJA")).setValue(i + 1);
            postep.paramByName(QStringLiteral("SKROT")).setValue(sSkrot(instrukcja));
            postep.execQuery();
            postep.close();
            // A std::exception thrown by the callback is treated like a failing statement. Here it
            // rolls back this connection's work together with the progress row; from the second
            // call, after the commit, both stay.
            if (m_opcje.punktKontrolny)
                m_opcje.punktKontrolny(krok, i + 1, Opcje::Moment::PrzedZatwierdzeniem);
            // Each statement is committed on its own, with its progress: what later
            // statements use of the schema exists only once the definition is committed.
            tsnAktualizacja->commit();
            lstOpisZmian << sPierwszaLinia(instrukcja) << QString();
            if (m_opcje.punktKontrolny)
                m_opcje.punktKontrolny(krok, i + 1, Opcje::Moment::PoZatwierdzeniu);
        } catch (const std::exception &e) {
            // Undo the failed statement completely; the statements after it are written
            // against what it should have done, so the step ends here.
            vZakonczTransakcje(false);
            vError(fb::errorText(e), instrukcja);
            lstOpisBledow << sPierwszaLinia(instrukcja) << QString();
            return false;
        }
    }
    return true;
}

// Creates the progress table if it is missing. It commits whatever is open on the run's
// transaction first, so callers must not have half-done work pending.
void CUpdate::vPrzygotujPostep()
{
    vZakonczTransakcje(true);
    fb::Catalogue katalog(*dbAktualizacja, *tsnAktualizacja);
    if (katalog.tableExists(kTabelaPostepu))
        return;
    // The widths fit what is stored: the key ZAPIS_WYMUSZONY takes all 15 characters of WERSJA,
    // and a SHA-1 in hex is 40 characters long.
    schemaupdate::wykonajInstrukcje(*dbAktualizacja, *tsnAktualizacja,
                                    QStringLiteral("CREATE TABLE KL_AKTUALIZACJA_POSTEP (\n"
                                                   "    WERSJA      VARCHAR(15) NOT NULL PRIMARY KEY,\n"
                                                   "    INSTRUKCJA  INTEGER NOT NULL,\n"
                                                   "    SKROT       CHAR(40) NOT NULL\n"
                                                   ")"));
    tsnAktualizacja->commit();
    // The login's check reads whether the start of a database without a version table was cut off.
    schemaupdate::wykonajInstrukcje(*dbAktualizacja, *tsnAktualizacja,
                                    QStringLiteral("GRANT SELECT ON KL_AKTUALIZACJA_POSTEP TO KELM"));
    tsnAktualizacja->commit();
}

// Called only after a run that was not interrupted, since the rows of an interrupted one are what
// the next run resumes from. A failure here is logged and does not change the run's result.
void CUpdate::vUsunPostep()
{
    try {
        vZakonczTransakcje(true);
        fb::Catalogue katalog(*dbAktualizacja, *tsnAktualizacja);
        if (katalog.tableExists(kTabelaPostepu)) {
            schemaupdate::wykonajInstrukcje(*dbAktualizacja, *tsnAktualizacja,
                                            QStringLiteral("DROP TABLE KL_AKTUALIZACJA_POSTEP"));
            tsnAktualizacja->commit();
        }
    } catch (const std::exception &e) {
        // An empty progress table left behind holds nothing back; the next run reuses it.
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można usunąć tabeli postępu aktualizacji : ") + fb::errorText(e), {});
    }
}

// True means that the record was written, not that the step succeeded. For a good step a failed
// first attempt is followed by a second one without the log row.
bool CUpdate::bZapiszKrok(CUpdateNode *krok, bool bPoprawny)
{
    auto zapiszWersje = [&] {
        fb::Sql wersja(dbAktualizacja, tsnAktualizacja);
        wersja.setSql(QStringLiteral("UPDATE KL_PARAMETRY SET WERSJA = :WERSJA WHERE ID = 0"));
        wersja.paramByName(QStringLiteral("WERSJA")).setValue(krok->sWersja);
        wersja.execQuery();
        // An UPDATE that matches no row is no error to the engine. Without this check the step
        // would be reported as done while the database kept no version, and it would come due
        // again.
        if (wersja.rowsAffected() != 1)
            throw std::runtime_error("Brak wiersza parametrów (ID = 0) w tabeli KL_PARAMETRY.");
    };
    // The step done leaves no progress behind, in the commit that records it.
    auto usunPostep = [&] {
        fb::Sql postep(dbAktualizacja, tsnAktualizacja);
        postep.setSql(QStringLiteral("DELETE FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
        postep.paramByName(QStringLiteral("WERSJA")).setValue(krok->sWersja);
        postep.execQuery();
        postep.close();
    };
    // The new version and the log row commit together; a failed step leaves its row (with
    // what failed) and the version where it was.
    try {
        if (bPoprawny)
            zapiszWersje();
        fb::Sql log(dbAktualizacja, tsnAktualizacja);
        log.setSql(QStringLiteral(
            "INSERT INTO KL_AKTUALIZACJA (ID, WERSJA, DATA_AKT, OPIS_ZMIAN, OPIS_BLAD) "
            "VALUES (GEN_ID(GEN_KL_AKTUALIZACJA_ID, 1), :WERSJA, :DATA_AKT, :OPIS_ZMIAN, :OPIS_BLAD)"));
        log.paramByName(QStringLiteral("WERSJA")).setValue(krok->sWersja);
        // Only the day is recorded; the time is set to midnight.
        log.paramByName(QStringLiteral("DATA_AKT")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        log.paramByName(QStringLiteral("OPIS_ZMIAN")).setValue(opis(lstOpisZmian));
        log.paramByName(QStringLiteral("OPIS_BLAD")).setValue(opis(lstOpisBledow));
        log.execQuery();
        log.close();
        // A failed step keeps its progress row, so that iWznowienie can go on from it in the next
        // run.
        if (bPoprawny)
            usunPostep();
        tsnAktualizacja->commit();
        return true;
    } catch (const std::exception &e) {
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można zapisać aktualizacji do wersji ") + krok->sWersja + QStringLiteral(" : ")
                   + fb::errorText(e),
               {});
    }
    if (!bPoprawny)
        return false;
    // The log row is only the record of the history; the version alone still marks the
    // step as done, so a log that cannot take rows does not hold every later step back.
    try {
        // The rollback above undid the version change along with the log row, so the version and
        // the progress are both written again.
        zapiszWersje();
        usunPostep();
        tsnAktualizacja->commit();
        return true;
    } catch (const std::exception &e) {
        vZakonczTransakcje(false);
        vError(QStringLiteral("Nie można zapisać wersji ") + krok->sWersja + QStringLiteral(" : ") + fb::errorText(e), {});
        return false;
    }
}

// Creates KL_PARAMETRY with its row 0 through the same resumable loop the scripts use. Errors are
// not passed on: the caller learns of success only from m_bTabelaWersji.
void CUpdate::vAktualizujStart()
{
    // The column types are domains that must already be in the database, as this list does not
    // create them; "BOOLEAN" is quoted because it names a domain, not the built-in type. The row
    // is inserted last, once the table, key and generator are committed. Editing a text changes
    // its hash, so a start cut off at that statement is gone through again from the first.
    const QStringList instrukcje = {
        QStringLiteral("CREATE TABLE KL_PARAMETRY (\n"
                       "    ID                 INTEGER NOT NULL,\n"
                       "    WERSJA             STR_SIZE_15,\n"
                       "    MIES_ROB_JV        MY_INT,\n"
                       "    ARCH_DNI           MY_INT,\n"
                       "    SCIEZKA_KOPER      STR_SIZE_128,\n"
                       "    AKT_DOS_KONTR      \"BOOLEAN\",\n"
                       "    SCIEZKA_DOS_KONTR  STR_SIZE_128,\n"
                       "    AKT_DOS_FAKT       \"BOOLEAN\",\n"
                       "    SCIEZKA_DOS_FAKT   STR_SIZE_128,\n"
                       "    AKT_DOS_JV         \"BOOLEAN\",\n"
                       "    SCIEZKA_DOS_JV     STR_SIZE_128,\n"
                       "    DODAL              STR_SIZE_10,\n"
                       "    DATA_DODANIA       MY_TIME,\n"
                       "    ZMIENIL            STR_SIZE_10,\n"
                       "    DATA_ZMIANY        MY_TIME\n"
                       ")"),
        QStringLiteral("ALTER TABLE KL_PARAMETRY ADD CONSTRAINT PK_KL_PARAMETRY PRIMARY KEY (ID)"),
        QStringLiteral("GRANT ALL ON KL_PARAMETRY TO KELM"),
        QStringLiteral("CREATE GENERATOR GEN_KL_PARAMETRY_ID"),
        QStringLiteral("SET GENERATOR GEN_KL_PARAMETRY_ID TO 0"),
        QStringLiteral("INSERT INTO KL_PARAMETRY (ID, WERSJA, MIES_ROB_JV, ARCH_DNI, SCIEZKA_KOPER, AKT_DOS_KONTR, "
                       "SCIEZKA_DOS_KONTR, AKT_DOS_FAKT, SCIEZKA_DOS_FAKT, AKT_DOS_JV, SCIEZKA_DOS_JV, DODAL, "
                       "DATA_DODANIA, ZMIENIL, DATA_ZMIANY) VALUES (0, '4.0.05.20', 1, 5, NULL, 0, NULL, 0, NULL, 0, "
                       "NULL, 'ADMIN', TIMESTAMP '2009-05-20 00:00:00', NULL, NULL)"),
    };
    try {
        if (!dbAktualizacja->connected())
            throw fb::Error(QStringLiteral("Brak połączenia z bazą danych."));
        vZakonczTransakcje(true);
        QList<QStringList> lista;
        // Split into lines because bWykonajKolejno joins them again with a line feed and takes the
        // first one as the statement's label.
        for (const QString &i : instrukcje)
            lista << i.split(QLatin1Char('\n'));
        if (!bWykonajKolejno(wezelStartu(), lista))
            throw fb::Error(QStringLiteral("Nie można utworzyć tabeli wersji KL_PARAMETRY."));
        // The start's progress row goes last. While it exists vOdczytajWersje treats the version
        // table as unfinished, so a cut before this commit leads back here, where the committed
        // statements are passed over.
        fb::Sql postep(dbAktualizacja, tsnAktualizacja);
        postep.setSql(QStringLiteral("DELETE FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = :WERSJA"));
        postep.paramByName(QStringLiteral("WERSJA")).setValue(kStartoweBezTabeli);
        postep.execQuery();
        postep.close();
        tsnAktualizacja->commit();
        m_bTabelaWersji = true;
    } catch (...) {
        vZakonczTransakcje(false);
    }
    // The start writes no row to KL_AKTUALIZACJA, so what the loop collected is dropped.
    lstOpisZmian.clear();
    lstOpisBledow.clear();
}

// Appends one entry to the log: the time, the message and, if given, the statement's lines. A log
// that cannot be opened is ignored, so reporting an error does not stop the run.
void CUpdate::vError(const QString &sKomunikat, const QStringList &instrukcja)
{
    const QString sPlik = sPlikBledow();
    const QString sFolder = QFileInfo(sPlik).absolutePath();
    if (!QFileInfo(sFolder).isDir())
        QDir().mkdir(sFolder); // the log folder only: a missing installation is not made
    QFile f(sPlik);
    // A new log is its owner's only, as the programs' other logs: it holds statements and
    // the engine's messages about the company database.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, sys::kOwnerOnly))
        return;
    // Day before month, as the log has always been written.
    QString wpis = QStringLiteral("\nErrorHandled : ")
                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-dd-MM HH:mm:ss"))
                   + QLatin1Char('\n') + sKomunikat + QStringLiteral("\n\n");
    for (const QString &l : instrukcja)
        wpis += l + QLatin1Char('\n');
    // The entry is put together with bare line feeds and converted once at the end, which also
    // covers line feeds inside the engine's message and the statement.
    wpis.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // One write, so an entry never interleaves with another process's.
    f.write(sys::toCp1250(wpis));
    f.close();
}

namespace schemaupdate {

// The whole upgrade in one call, for a caller without a window: SYSDBA makes both the check and
// the run, and the registry is left alone. An empty wersjaProgramu stands for the running
// program's own version.
WynikAktualizacji aktualizujBaze(const QString &baza, const QString &hasloSysdba, const QString &skrypty,
                                 const QString &wersjaProgramu, const QString &plikBledow)
{
    CUpdate::Opcje o;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.sSkrypty = skrypty;
    o.sPlikBledow = plikBledow;
    o.bRejestr = false;
    CUpdate u(nullptr, hasloSysdba, baza, wersjaProgramu.isEmpty() ? sys::programVersion() : wersjaProgramu, o);
    WynikAktualizacji w;
    // Read before the run, because bZablokuj counts again under the lock and may change both
    // values.
    w.iDoWykonania = u.iLiczbaAktualizacji;
    w.sWersjaPrzed = u.sWersjaBazy();
    const int r = u.iAktualizuj(hasloSysdba);
    w.iWykonane = u.iWykonane();
    // iAktualizuj returns the count even when a step stopped the run, so bPrzerwana has to be
    // asked as well. A negative result with steps due means that the lock or the connection
    // failed. A check that failed in the constructor shows as iDoWykonania of -1 instead.
    w.bBledy = u.bPrzerwana() || (w.iDoWykonania > 0 && r < 0);
    w.sRaport = u.sWynikiAktualizacji;
    return w;
}

} // namespace schemaupdate
