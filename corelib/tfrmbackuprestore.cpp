/*
 * Dialog that backs up one Firebird database to an archive file, or restores it from one; the mode
 * is fixed at construction and every execute handler but the file chooser returns at once in the
 * wrong mode. A backup goes through the server's service or the gbak program, and counts as done
 * after the archive itself has been checked. A restore first builds a trial database beside the
 * real one, tests it, closes the session's own connections and then puts the new data in place.
 * Progress lines go to the memo as work proceeds, and a successful handler records its outcome in
 * members before calling done(), which shows the pending message and closes the window.
 */
#include "tfrmbackuprestore.h"

#include "cdane.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/services.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/process.h>
#include <ui/actions.h>
#include <ui/application.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kSysdba = QStringLiteral("SYSDBA");
const QString kTytulArchiwizacji = QStringLiteral("Archiwizacja danych.");

// Position of the last folder separator of a path as the server writes it ('/' or '\').
int ostatniSeparator(const QString &sciezka)
{
    // lastIndexOf gives -1 for a missing character, so the larger value is the later separator, or
    // -1 when the path has neither. For C:\dane/firma.fdb the two finds are 2 and 7, and the
    // result is 7.
    return std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
}

// A name beside the database that no file has yet, for the restore to write first.
QString sciezkaTymczasowa(const QString &baza)
{
    const int sep = ostatniSeparator(baza);
    // The separator stays at the end of the folder, so the parts can be joined without adding one.
    // A bare name gives an empty folder and a bare candidate.
    const QString folder = sep >= 0 ? baza.left(sep + 1) : QString();
    QString nazwa = sep >= 0 ? baza.mid(sep + 1) : baza;
    const int kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 begins the name rather than an extension, so such a name is kept whole.
    // /dane/firma.fdb gives candidates like /dane/firma.odtwarzanie-1a2b3c4d.fdb.
    if (kropka > 0)
        nazwa.truncate(kropka);
    for (;;) {
        // Staying in the database's own folder matters later: bOdtworz moves a local trial file
        // over the database with rename(), which works within one file system.
        const QString kandydat = folder + nazwa + QStringLiteral(".odtwarzanie-")
                                 + QString::number(QRandomGenerator::system()->generate(), 16) + QStringLiteral(".fdb");
        if (!QFileInfo::exists(kandydat))
            return kandydat;
    }
}

// Removes a database the restore left behind: a local file directly, a server's through a
// connection to it. Nothing is reported; the file was never the user's.
void usunBaze(const QString &host, const QString &sciezka, const QString &haslo)
{
    // An empty host means a local database throughout this code; otherwise the name is written as
    // host:path.
    if (host.isEmpty()) {
        QFile::remove(sciezka);
        return;
    }
    // Dropping needs an open attachment, so the database is opened first. Failure is swallowed
    // because bOdtworz calls this while cleaning up, when the restore may not have made a database
    // at all, and the error it is reporting must survive.
    try {
        fb::Database db;
        db.setDatabaseName(host + QLatin1Char(':') + sciezka);
        db.setParams({QStringLiteral("user_name=") + kSysdba, QStringLiteral("password=") + haslo});
        db.open();
        db.dropDatabase();
    } catch (const std::exception &) {
    }
}

// Whether a restore's progress lines show it finished: its closing step is there and no
// line reports an error.
bool bOdtworzenieKompletne(const QStringList &linie)
{
    bool koniec = false;
    for (const QString &l : linie) {
        // An error outweighs the closing step, even if that step was already seen. The match is
        // case-sensitive, so a lower-case "error" in a line does not count.
        if (l.contains(QLatin1String("ERROR"), Qt::CaseSensitive))
            return false;
        if (l.contains(QLatin1String("finishing, closing, and going home")))
            koniec = true;
    }
    // Stays false for an empty list, so a restore that reported nothing is treated as unfinished.
    return koniec;
}

// Opens a restored database and reads from it; throws when it cannot.
void sprawdzBaze(const QString &host, const QString &sciezka, const QString &haslo)
{
    fb::Database db;
    db.setDatabaseName(host.isEmpty() ? sciezka : host + QLatin1Char(':') + sciezka);
    QStringList parametry{QStringLiteral("user_name=") + kSysdba};
    // The password parameter is left out altogether when there is none, instead of being sent
    // empty.
    if (!haslo.isEmpty())
        parametry << QStringLiteral("password=") + haslo;
    db.setParams(parametry);
    db.open();
    fb::Transaction tr(&db);
    fb::Sql sql(&db, &tr);
    // RDB$RELATIONS is the system table that lists tables, present in every Firebird database, so
    // the query does not depend on the company's schema. The count is ignored; being able to read
    // it is the test.
    sql.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    sql.execQuery();
    sql.close();
    tr.rollback();
    // The attachment must be gone before the caller renames or drops this database.
    db.close();
}

// Other attachments to a local database besides the one asking; 0 when it cannot be opened
// (a missing or damaged file has no users).
int iInnePolaczenia(const QString &sciezka)
{
    if (!QFileInfo::exists(sciezka))
        return 0;
    try {
        fb::Database db;
        db.setDatabaseName(sciezka);
        db.setParams({QStringLiteral("user_name=") + kSysdba});
        db.open();
        fb::Transaction tr(&db);
        fb::Sql sql(&db, &tr);
        // CURRENT_CONNECTION leaves out the connection asking, and the system flag leaves out the
        // server's own background attachments. With two other programs connected the answer is 2.
        sql.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                  "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        sql.execQuery();
        const int ile = sql.field(0).asInteger();
        sql.close();
        tr.rollback();
        db.close();
        return ile;
    } catch (const std::exception &) {
        return 0;
    }
}

// While it lives, the session's connections to one database are closed; they open again
// (with their default transactions) when it goes.
class ZamknietePolaczenia {
public:
    // Picks out the connections whose host and path both match, and closes them; the main ones,
    // and those of other databases, are left alone if they do not match.
    ZamknietePolaczenia(const QString &host, const QString &sciezka)
    {
        if (!dmMain)
            return;
        for (fb::Database *db : {dmMain->dbGlowna, dmMain->dbPop, dmMain->dbNast}) {
            // A connection that was already closed is not recorded, so the destructor will not
            // open something the session had shut.
            if (!db || !db->connected())
                continue;
            QString h, p;
            fb::Database::splitName(db->databaseName(), &h, &p);
            // Host names do not depend on letter case, but the path must match exactly.
            if (h.compare(host, Qt::CaseInsensitive) != 0 || p != sciezka)
                continue;
            m_bazy.push_back(db);
            db->close();
        }
    }
    ~ZamknietePolaczenia()
    {
        for (fb::Database *db : m_bazy) {
            // An exception leaving a destructor would end the program. Catching inside the loop
            // also lets the remaining connections open after one has failed.
            try {
                db->open();
                // Starting a transaction that is already running is avoided by asking first.
                if (db->defaultTransaction() && !db->defaultTransaction()->active())
                    db->defaultTransaction()->start();
            } catch (const std::exception &e) {
                ui::showMessage(QStringLiteral(" ERROR OPENING DATABASE : ") + db->databaseName()
                                + QStringLiteral("\n\n") + fb::errorText(e));
            }
        }
    }
    // Two copies would each reopen the same connections when destroyed.
    ZamknietePolaczenia(const ZamknietePolaczenia &) = delete;
    ZamknietePolaczenia &operator=(const ZamknietePolaczenia &) = delete;

private:
    // Borrowed pointers to the connections closed here; this class does not delete them.
    std::vector<fb::Database *> m_bazy;
};

} // namespace

TfrmBackupRestore::TfrmBackupRestore(QWidget *owner, bool bAutoStart, const QString &sHaslo, bool bArchiwizacja,
                                     const QString &sBaza, const QString &sHost)
    : QDialog(owner), m_autoStart(bAutoStart), m_haslo(sHaslo), m_archiwizacja(bArchiwizacja), m_baza(sBaza),
      m_host(sHost)
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    edtHost = ui::named(new QLineEdit, QStringLiteral("edtHost"));
    edtHost->setReadOnly(true);
    edtBaza = ui::named(new QLineEdit, QStringLiteral("edtBaza"));
    edtBaza->setReadOnly(true);
    edtArchiwum = ui::named(new QLineEdit, QStringLiteral("edtArchiwum"));

    actOpen = ui::namedAction(this, QStringLiteral("actOpen"), QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    actArchiwizuj = ui::namedAction(this, QStringLiteral("actArchiwizuj"), QStringLiteral("&Archiwizuj bazę danych"),
                          QKeySequence(Qt::CTRL | Qt::Key_B), QStringLiteral("Archiwizuj bieżącą baze danych"));
    actPrzywroc = ui::namedAction(this, QStringLiteral("actPrzywroc"), QStringLiteral("&Przywróć bazę danych"),
                        QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Odtwórz bazę danych z pliku archiwum"));
    connect(actOpen, &QAction::triggered, this, &TfrmBackupRestore::actOpenExecute);
    connect(actArchiwizuj, &QAction::triggered, this, &TfrmBackupRestore::actArchiwizujExecute);
    connect(actPrzywroc, &QAction::triggered, this, &TfrmBackupRestore::actPrzywrocExecute);
    // One of the two actions is enabled, according to the mode. A disabled action ignores its
    // shortcut as well, so Ctrl+R does nothing in a backup window.
    actArchiwizuj->setEnabled(m_archiwizacja);
    actPrzywroc->setEnabled(!m_archiwizacja);

    btnArchiwum = ui::named(new QToolButton, QStringLiteral("btnArchiwum"));
    btnArchiwum->setDefaultAction(actOpen);
    chbLokalny = ui::named(new QCheckBox(QStringLiteral("Archiwizuj na serwer lokalny")), QStringLiteral("chbLokalny"));
    chbLokalny->setChecked(false);
    chbLokalny->setVisible(m_archiwizacja);
    memArchiwum = ui::named(new QPlainTextEdit, QStringLiteral("memArchiwum"));
    memArchiwum->setReadOnly(true);

    // The button triggers the action of the current mode instead of calling a handler itself, so
    // button and shortcut share one path.
    QAction *wykonaj = m_archiwizacja ? actArchiwizuj : actPrzywroc;
    btnWykonaj = ui::named(new QPushButton(wykonaj->text()), QStringLiteral("btnWykonaj"));
    btnWykonaj->setToolTip(wykonaj->toolTip());
    // Without this, Enter in the archive field would press the button, since push buttons in a
    // dialog are auto-default.
    btnWykonaj->setAutoDefault(false);
    connect(btnWykonaj, &QPushButton::clicked, wykonaj, &QAction::trigger);

    auto *pola = new QGridLayout;
    pola->addWidget(new QLabel(QStringLiteral("Nazwa hosta")), 0, 0);
    pola->addWidget(edtHost, 0, 1, 1, 2);
    pola->addWidget(new QLabel(QStringLiteral("Nazwa bazy danych")), 1, 0);
    pola->addWidget(edtBaza, 1, 1, 1, 2);
    pola->addWidget(new QLabel(QStringLiteral("Plik archiwum")), 2, 0);
    pola->addWidget(edtArchiwum, 2, 1);
    pola->addWidget(btnArchiwum, 2, 2);
    pola->addWidget(chbLokalny, 3, 1, 1, 2);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWykonaj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(memArchiwum, 1);
    uklad->addLayout(dol);
    setFixedSize(600, 450);

    // The main data module may not exist; the search then starts from an empty folder and goes on
    // to the PATH.
    sKatalogNarzedzi = sZnajdzKatalogNarzedzi(dmMain ? dmMain->sKatalogFirebird : QString());

    memArchiwum->clear();
    edtHost->setText(m_host);
    edtBaza->setText(m_baza);
    edtArchiwum->clear();
    setWindowTitle(m_archiwizacja ? QStringLiteral("Archiwizacja bazy danych.") : QStringLiteral("Odtworzenie bazy danych."));
    setResult(QDialog::Rejected);
    // A restore begins with an empty field, and actPrzywrocExecute does nothing until a file is
    // named.
    if (m_archiwizacja)
        edtArchiwum->setText(sProponowanaNazwa(m_baza, QDateTime::currentDateTime()));
}

TfrmBackupRestore::~TfrmBackupRestore() = default;

// Builds the archive name from the database's path, so the proposal lies in the same folder.
// /dane/firma.fdb at 14:07:09 becomes /dane/firma_, then the day, then _140709.gbk.
QString TfrmBackupRestore::sProponowanaNazwa(const QString &sBaza, const QDateTime &chwila)
{
    // Both extensions the company databases carry; the first one found ends the stem.
    int koniec = -1;
    for (const QLatin1String rozszerzenie : {QLatin1String(".gdb"), QLatin1String(".fdb")}) {
        const int i = sBaza.indexOf(rozszerzenie, 0, Qt::CaseInsensitive);
        // Keeps the earlier of the two finds whatever the loop order: firma.gdb.fdb is cut at 5,
        // leaving firma.
        if (i >= 0 && (koniec < 0 || i < koniec))
            koniec = i;
    }
    const QString rdzen = koniec >= 0 ? sBaza.left(koniec) : sBaza;
    return rdzen + QLatin1Char('_') + chwila.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
           + chwila.toString(QStringLiteral("HHmmss")) + QStringLiteral(".gbk");
}

// Looks for gbak in the configured folder's bin, then in that folder itself, then on the PATH. The
// first hit wins, so a configured installation takes precedence over the system's.
QString TfrmBackupRestore::sZnajdzKatalogNarzedzi(const QString &sKatalogFirebird)
{
    auto maGbak = [](const QString &folder) {
        const QFileInfo f(QDir(folder).filePath(QStringLiteral("gbak")));
        return f.isFile() && f.isExecutable();
    };
    if (!sKatalogFirebird.isEmpty()) {
        for (const QString &folder : {QDir(sKatalogFirebird).filePath(QStringLiteral("bin")), sKatalogFirebird})
            if (maGbak(folder))
                return QDir::cleanPath(folder);
    }
    const QString znaleziony = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (!znaleziony.isEmpty())
        return QFileInfo(znaleziony).absolutePath();
    // Last resort, returned without looking for gbak there. bArchiwizujGbak checks that the folder
    // exists, and a program that cannot run is reported as a failed backup.
    return QStringLiteral("/usr/bin");
}

void TfrmBackupRestore::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event comes again whenever the window is shown again; centring and the automatic
    // start belong to the first one.
    if (!m_pierwszaAktywacja)
        return;
    m_pierwszaAktywacja = false;
    if (QWidget *w = parentWidget())
        ui::centreOn(this, w);
    if (m_autoStart) {
        // Once the window is up and its loop runs, so the user sees the progress lines.
        QTimer::singleShot(0, this, [this] {
            // By the time the timer fires the window may have been closed, or a backup started by
            // hand, which clears m_autoStart.
            if (isVisible() && m_autoStart) {
                // Paints at once, because the backup then holds this thread and pending paint
                // events would wait until it ended.
                repaint();
                actArchiwizujExecute();
            }
        });
    }
}

// Accepting, rejecting and closing the window all pass through here, so a pending message is shown
// whichever way the dialog ends.
void TfrmBackupRestore::done(int wynik)
{
    if (!m_wynik.isEmpty())
        ui::warning(this, kTytulArchiwizacji, m_wynik);
    // Cleared so that a later call does not show the same message twice.
    m_wynik.clear();
    QDialog::done(wynik);
}

void TfrmBackupRestore::vDopisz(const QString &linia)
{
    memArchiwum->appendPlainText(linia);
    // The event loop does not turn while a backup or restore runs; a direct repaint makes the line
    // visible now.
    memArchiwum->repaint();
}

void TfrmBackupRestore::vBladArchiwizacji(const QString &szczegoly)
{
    // Details go to the memo, the general message to a box. Callers pass an empty string when
    // there is nothing to add.
    if (!szczegoly.isEmpty())
        vDopisz(szczegoly);
    ui::warning(this, kTytulArchiwizacji, QStringLiteral("Próba archiwizacji nie powiodła się."));
}

bool TfrmBackupRestore::bPlikArchiwumGotowy(const QString &plik, const QStringList &linie) const
{
    const QFileInfo info(plik);
    // When the path can be seen from here, the file decides: it must be a regular file with
    // content. The lines are consulted when it cannot be seen.
    if (info.exists())
        return info.isFile() && info.size() > 0;
    // A server writes the file where only it can see it; its closing line counts the bytes.
    if (m_host.isEmpty())
        return false;
    static const QRegularExpression zapisane(QStringLiteral("(\\d+) bytes written"));
    for (const QString &linia : linie) {
        const QRegularExpressionMatch m = zapisane.match(linia);
        // "12288 bytes written" is accepted and "0 bytes written" is not. A number too large for
        // the conversion yields 0 and is not accepted either.
        if (m.hasMatch() && m.captured(1).toLongLong() > 0)
            return true;
    }
    return false;
}

bool TfrmBackupRestore::bArchiwizujUsluga(const QString &plik)
{
    // A tool button drops a trailing "..." from its action's text; the caption is only that.
    actOpen->setIconText(actOpen->text());
    try {
        const fb::ServiceLogin login{m_host, kSysdba, m_haslo};
        fb::BackupOptions opcje;
        opcje.verbose = true;
        QStringList linie;
        // Lines are both shown as they arrive and collected, since bPlikArchiwumGotowy may need
        // them afterwards.
        fb::backupDatabase(login, m_baza, plik, opcje, [&](const QString &linia) {
            linie << linia;
            vDopisz(linia);
        });
        // The service returning without an exception is not enough; the archive must also be
        // there.
        if (!bPlikArchiwumGotowy(plik, linie)) {
            vBladArchiwizacji(QStringLiteral("Plik archiwum nie powstał lub jest pusty: ") + plik);
            return false;
        }
    } catch (const std::exception &e) {
        vBladArchiwizacji(fb::errorText(e));
        return false;
    }
    // Left for done() to show when the caller closes the dialog.
    m_wynik = QStringLiteral("Pomyślnie utworzono plik archiwum ") + plik;
    return true;
}

bool TfrmBackupRestore::bArchiwizujGbak(const QString &plik)
{
    const QDir katalog(sKatalogNarzedzi);
    if (sKatalogNarzedzi.isEmpty() || !katalog.exists()) {
        ui::warning(this, QStringLiteral("Błąd"),
                    sKatalogNarzedzi
                        + QStringLiteral(" Wskazany katalog nie istnieje !\nSystem Windows nie mógł odnaleźć określonego polecenia!"));
        vBladArchiwizacji(QString());
        return false;
    }
    const QString polaczenie = m_host.isEmpty() ? m_baza : m_host + QLatin1Char(':') + m_baza;
    // The password reaches the tool through its environment, never its arguments.
    QMap<QString, QString> srodowisko;
    if (!m_haslo.isEmpty())
        srodowisko.insert(QStringLiteral("ISC_PASSWORD"), m_haslo);
    // gbak takes the source first and the target second, and without a restore switch it makes a
    // backup.
    const QStringList argumenty{QStringLiteral("-v"), QStringLiteral("-user"), kSysdba, polaczenie, plik};

    // A backup holds the company's data: a file made here is kept from other users, and a
    // file that was there before must have been written by this run.
    const QFileInfo przed(plik);
    // State before the run, compared with the state after it to tell a fresh archive from an old
    // one.
    const bool byl = przed.exists();
    const QDateTime zmianaPrzed = byl ? przed.lastModified() : QDateTime();
    const qint64 rozmiarPrzed = byl ? przed.size() : -1;
    bool utworzony = false;
    if (!byl) {
        QFile f(plik);
        // NewOnly fails if a file has appeared since the check above. utworzony then stays false,
        // and the failure path will not delete a file that this run did not make.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            utworzony = true;
            // Set while the file is still empty, so the restriction is in force before gbak writes
            // data into it.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
            f.close();
        }
    }

    const sys::ProcessResult wynik =
        sys::runProcess(katalog.filePath(QStringLiteral("gbak")), argumenty, srodowisko, sKatalogNarzedzi);
    // The output is shown after the program has ended, all of standard output before standard
    // error, so the order between the two streams is lost.
    for (const QByteArray &strumien : {wynik.stdOut, wynik.stdErr}) {
        const QString tekst = QString::fromLocal8Bit(strumien);
        for (const QString &linia : tekst.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            vDopisz(linia.trimmed());
    }

    const QFileInfo po(plik);
    // An archive that was there before must differ in time or size. If it had 5000 bytes and keeps
    // both its size and its time, the run counts as failed even though the file has content.
    const bool zapisany = po.isFile() && po.size() > 0
                          && (!byl || po.lastModified() != zmianaPrzed || po.size() != rozmiarPrzed);
    if (!wynik.succeeded() || !zapisany) {
        // Removes the file created above, perhaps empty or half written; an archive that existed
        // before the run is left in place.
        if (utworzony)
            QFile::remove(plik);
        // The most specific reason wins: the launcher's own error, then a non-zero exit code, then
        // the missing or empty file.
        QString powod = wynik.errorText;
        if (powod.isEmpty())
            powod = wynik.started && wynik.exitCode != 0
                        ? QStringLiteral("Program gbak zakończył się kodem ") + QString::number(wynik.exitCode)
                        : QStringLiteral("Plik archiwum nie powstał lub jest pusty: ") + plik;
        vBladArchiwizacji(powod);
        return false;
    }
    // This route shows its success at once and leaves m_wynik empty, so done() adds no second
    // message.
    ui::warning(this, QStringLiteral("Sukces"),
                QStringLiteral("Tworzenie pliku zakończone.Sprawdź czy fizycznie plik istnieje.\n\n") + plik);
    return true;
}

void TfrmBackupRestore::actArchiwizujExecute()
{
    // The automatic start calls this method directly, bypassing the disabled action, so the mode
    // is checked here too.
    if (!m_archiwizacja)
        return;
    // Results of an earlier attempt are reset first, as the dialog stays open after a failure and
    // the user may try again.
    m_autoStart = false;
    m_utworzone = false;
    m_wynik.clear();
    const QString plik = edtArchiwum->text().trimmed();
    if (plik.isEmpty()) {
        vBladArchiwizacji(QString());
        return;
    }
    const bool ok = chbLokalny->isChecked() ? bArchiwizujGbak(plik) : bArchiwizujUsluga(plik);
    if (!ok)
        return;
    // Set before done(), so that the outcome is in place when the dialog closes.
    m_utworzone = true;
    m_utworzonyPlik = plik;
    done(QDialog::Accepted);
}

bool TfrmBackupRestore::bOdtworz(const QString &plik, QString *blad)
{
    const fb::ServiceLogin login{m_host, kSysdba, m_haslo};
    auto linia = [this](const QString &l) { vDopisz(l); };
    fb::RestoreOptions opcje;
    opcje.verbose = true;
    // The trial restore must create a new database and refuse to overwrite one.
    opcje.replace = false;
    opcje.createNew = true;
    opcje.useAllSpace = true;
    opcje.pageSize = 0; // the backup's own page size

    // The backup is first restored beside the database; only a restore that succeeded
    // replaces it, so a damaged file leaves the database as it was.
    const QString tymczasowa = sciezkaTymczasowa(m_baza);
    QStringList linie;
    try {
        fb::restoreDatabase(login, plik, tymczasowa, opcje, [&](const QString &l) {
            linie << l;
            linia(l);
        });
        // A backup cut off early can end the service without an error, the database half
        // made; only a run that reached its closing step and opens counts.
        if (!bOdtworzenieKompletne(linie))
            throw fb::Error(QStringLiteral("Plik archiwum jest niekompletny lub uszkodzony: odtwarzanie nie zostało dokończone."));
        // Throws into the handler below, so a database that cannot be opened or read is dropped
        // just like an unfinished one.
        sprawdzBaze(m_host, tymczasowa, m_haslo);
    } catch (const std::exception &e) {
        usunBaze(m_host, tymczasowa, m_haslo);
        *blad = fb::errorText(e);
        return false;
    }

    // Placed after the trial restore, so the session keeps its connections during that long step.
    // From here each return path runs the destructor, which reopens them, after a failure as well
    // as after success.
    ZamknietePolaczenia sesja(m_host, m_baza);
    if (m_host.isEmpty()) {
        // Must follow the closing above, or the session's own connections would be counted as
        // other users and block the restore.
        if (const int inne = iInnePolaczenia(m_baza); inne > 0) {
            usunBaze(m_host, tymczasowa, m_haslo);
            *blad = QStringLiteral("Z bazy danych korzystają jeszcze inne połączenia (%1). "
                                   "Zamknij programy pracujące na tej bazie i spróbuj ponownie.")
                        .arg(inne);
            return false;
        }
        const QFileInfo stara(m_baza);
        const QFileDevice::Permissions prawa =
            stara.exists() ? QFile::permissions(m_baza)
                           : QFileDevice::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        // The renamed file brings its own permissions along, so those of the old database are
        // copied to it first. If there was no old file, owner and group get read and write.
        QFile::setPermissions(tymczasowa, prawa);
        // rename() replaces the file in one step: the database is either the old or the new one.
        if (std::rename(QFile::encodeName(tymczasowa).constData(), QFile::encodeName(m_baza).constData()) != 0) {
            usunBaze(m_host, tymczasowa, m_haslo);
            *blad = QStringLiteral("Nie można zastąpić pliku bazy danych ") + m_baza;
            return false;
        }
        return true;
    }

    // A server's files cannot be renamed from here: the backup, now known to restore, is
    // restored once more over the database, and the trial copy is dropped.
    usunBaze(m_host, tymczasowa, m_haslo);
    // The same options serve again, with overwriting now allowed because the target is the real
    // database.
    opcje.replace = true;
    try {
        fb::restoreDatabase(login, plik, m_baza, opcje, linia);
    } catch (const std::exception &e) {
        *blad = fb::errorText(e);
        return false;
    }
    return true;
}

void TfrmBackupRestore::actPrzywrocExecute()
{
    if (m_archiwizacja)
        return;
    const QString plik = edtArchiwum->text().trimmed();
    if (plik.isEmpty())
        return;
    const QString miejsce = m_host.isEmpty() ? m_baza : m_baza + QStringLiteral(" (serwer ") + m_host + QLatin1Char(')');
    // Both values go in through one arg() call, which substitutes them in a single pass; a path
    // that itself contains %2 is therefore left as it is.
    const QString pytanie = QStringLiteral("Baza danych\n%1\nzostanie zastąpiona danymi z pliku archiwum\n%2\n\n"
                                           "Obecna zawartość bazy danych zostanie utracona. "
                                           "Czy na pewno odtworzyć bazę danych?")
                                .arg(miejsce, plik);
    // No is the default button, so a hasty Enter keeps the database. Closing the question without
    // choosing Yes also stops here.
    if (ui::question(this, QStringLiteral("Odtworzenie bazy danych."), pytanie, ui::MessageBox::Buttons::YesNo,
                     ui::MessageBox::Button::No)
        != ui::MessageBox::Button::Yes)
        return;

    QString blad;
    // On failure the reason goes to the memo and the message box, and the dialog stays open for
    // another attempt.
    if (!bOdtworz(plik, &blad)) {
        vDopisz(blad);
        ui::warning(this, kTytulArchiwizacji,
                    QStringLiteral("Próba przywrocenia bazy dancyh nie powiodła się.\n\n") + blad);
        return;
    }
    m_odtworzono = true;
    m_wynik = QStringLiteral("Pomyślnie odtworzono plik archiwum : ") + plik;
    done(QDialog::Accepted);
}

void TfrmBackupRestore::actOpenExecute()
{
    if (!isVisible())
        return;
    const int sep = ostatniSeparator(m_baza);
    // The chooser opens in the database's folder, /dane for /dane/firma.fdb; a name without a
    // separator falls back to the installation folder.
    const QString folder = sep >= 0 ? m_baza.left(sep) : ui::installationFolder();
    const QString tytul = QStringLiteral("Wybierz ścieżkę pliku archiwum.");
    const QString filtr = QStringLiteral("Pliki archiwum FIREBIRD (*.gbk)");
    // A new backup needs a name that may not exist yet; a restore needs one that does.
    const QString wybrany = m_archiwizacja ? QFileDialog::getSaveFileName(this, tytul, folder, filtr)
                                           : QFileDialog::getOpenFileName(this, tytul, folder, filtr);
    // A cancelled chooser returns an empty string, and the name already in the field is kept.
    if (!wybrany.isEmpty())
        edtArchiwum->setText(wybrany);
}
