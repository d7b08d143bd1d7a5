#include "tfrmbackuprestore.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/services.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/files.h>
#include <sys/process.h>
#include <ui/filedialog.h>
#include <ui/actions.h>
#include <ui/application.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>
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
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/formats.h>

namespace {

const QString kSysdba = QStringLiteral("SYSDBA");
const QString kTytulArchiwizacji = QStringLiteral("Archiwizacja danych.");

// Position of the last folder separator of a path as the server writes it ('/' or '\').
int ostatniSeparator(const QString &sciezka)
{
    return std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
}

// A file this process writes beside its final place under a name of its own
// ("<stem>-<random><extension>"), with a lock file ("<stem>-<random>.lock") locked while the
// process lives. A run killed part way leaves both; the lock, released by the system with the
// process, tells such leftovers from the files of a run still going on.
class PlikRoboczy {
public:
    // False when no lock file can be made in the folder.
    bool bUtworz(const QString &rdzen, const QString &rozszerzenie)
    {
        for (int proba = 0; proba < 100; ++proba) {
            const QString baza = rdzen + QLatin1Char('-') + QString::number(QRandomGenerator::system()->generate(), 16);
            const QString plik = baza + rozszerzenie;
            const QString blokada = baza + QStringLiteral(".lock");
            if (QFileInfo::exists(plik))
                continue;
            const QByteArray nazwa = QFile::encodeName(blokada);
            const int fd = ::open(nazwa.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            // A cleaner may have taken the new lock file for a leftover and removed it before
            // it was locked: only a lock on the file still under that name counts.
            struct stat wlasny {}, podNazwa {};
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &wlasny) != 0
                || ::stat(nazwa.constData(), &podNazwa) != 0 || wlasny.st_ino != podNazwa.st_ino
                || wlasny.st_dev != podNazwa.st_dev) {
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_plik = plik;
            m_blokada = blokada;
            return true;
        }
        return false;
    }
    ~PlikRoboczy()
    {
        if (m_fd < 0)
            return;
        usun(m_plik);
        QFile::remove(m_blokada);
        ::close(m_fd);
    }
    QString sciezka() const { return m_plik; }

    // Removes the leftovers of killed runs in `folder`: working files whose name up to the
    // random part matches `rdzen` (a pattern) and their lock files. Files of runs still going
    // on stay. Returns how many working files were removed.
    static int iUsunPorzucone(const QString &folder, const QString &rdzen)
    {
        const QDir katalog(folder);
        const QRegularExpression wzor(QStringLiteral("^(") + rdzen + QStringLiteral("-[0-9a-f]+)(.*)$"));
        QMap<QString, QStringList> grupy; // lock file -> the working files beside it
        for (const QString &n : katalog.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QRegularExpressionMatch m = wzor.match(n);
            if (!m.hasMatch())
                continue;
            const QString blokada = m.captured(1) + QStringLiteral(".lock");
            QStringList &grupa = grupy[blokada];
            if (n != blokada)
                grupa << n;
        }
        int usuniete = 0;
        for (auto it = grupy.cbegin(); it != grupy.cend(); ++it) {
            const QByteArray blokada = QFile::encodeName(katalog.filePath(it.key()));
            const int fd = ::open(blokada.constData(), O_RDWR | O_CLOEXEC);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd); // its run is still going on
                continue;
            }
            for (const QString &n : it.value())
                if (usun(katalog.filePath(n)))
                    ++usuniete;
            if (fd >= 0) {
                // Removed only while locked, so a run that just made it sees the name gone.
                ::unlink(blokada.constData());
                ::close(fd);
            }
        }
        return usuniete;
    }

    PlikRoboczy() = default;
    PlikRoboczy(const PlikRoboczy &) = delete;
    // A working file, or a working folder with what it holds.
    static bool usun(const QString &sciezka)
    {
        const QFileInfo info(sciezka);
        return info.isDir() && !info.isSymLink() ? QDir(sciezka).removeRecursively() : QFile::remove(sciezka);
    }
    PlikRoboczy &operator=(const PlikRoboczy &) = delete;

private:
    int m_fd = -1;
    QString m_plik;
    QString m_blokada;
};

// The folder and the name stem of trial copies of a database ("<folder>/<name>.odtwarzanie").
QString rdzenKopiiProbnej(const QString &baza)
{
    const int sep = ostatniSeparator(baza);
    const QString folder = sep >= 0 ? baza.left(sep + 1) : QString();
    QString nazwa = sep >= 0 ? baza.mid(sep + 1) : baza;
    const int kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    if (kropka > 0)
        nazwa.truncate(kropka);
    return folder + nazwa + QStringLiteral(".odtwarzanie");
}

// A name for the trial copy on a server, beside the database there. The server's folder
// cannot be listed from here, so these have no lock file.
QString sciezkaNaSerwerze(const QString &baza)
{
    return rdzenKopiiProbnej(baza) + QLatin1Char('-') + QString::number(QRandomGenerator::system()->generate(), 16)
           + QStringLiteral(".fdb");
}

// A backup is written under "<chosen name>.niepelny-<random>" and takes its name once complete,
// so a killed run never leaves half a backup under the name the user chose. Leftovers of
// killed backups into the same folder go first.
bool bPrzygotujArchiwum(PlikRoboczy &roboczy, const QString &plik)
{
    const QFileInfo info(plik);
    PlikRoboczy::iUsunPorzucone(info.absolutePath(), QStringLiteral(".+\\.niepelny"));
    return roboczy.bUtworz(plik + QStringLiteral(".niepelny"), QString());
}

// The n-th name a backup may take: the chosen one, then "_2", "_3"... before its extension.
QString sNazwaKolejna(const QString &plik, int n)
{
    if (n <= 1)
        return plik;
    const int kropka = plik.lastIndexOf(QLatin1Char('.'));
    const bool bRozszerzenie = kropka > plik.lastIndexOf(QLatin1Char('/'));
    const QString dopisek = QLatin1Char('_') + QString::number(n);
    return bRozszerzenie ? plik.left(kropka) + dopisek + plik.mid(kropka) : plik + dopisek;
}

// Gives the working file the name only where no file stands, in one step: 0, or errno.
int iNazwijBezZastepowania(const QByteArray &zrodlo, const QByteArray &cel)
{
    if (::renameat2(AT_FDCWD, zrodlo.constData(), AT_FDCWD, cel.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without that kind of rename: a second link fails just the same where the
    // name is taken.
    if (::link(zrodlo.constData(), cel.constData()) != 0)
        return errno;
    ::unlink(zrodlo.constData());
    return 0;
}

// The complete backup takes its chosen name, or the next free one when a file already stands
// there (another backup of the same second): a backup never replaces another. Returns the name
// taken, or empty.
QString sNadajNazweArchiwum(const QString &roboczy, const QString &plik)
{
    const QByteArray zrodlo = QFile::encodeName(roboczy);
    for (int n = 1; n <= 100; ++n) {
        const QString nazwa = sNazwaKolejna(plik, n);
        const int blad = iNazwijBezZastepowania(zrodlo, QFile::encodeName(nazwa));
        if (blad == 0)
            return nazwa;
        if (blad != EEXIST)
            return {};
    }
    return {};
}

// Takes a backup's name on a server before the backup is written: the server creates a
// database there only where no file stands, so two workstations never write one file, even
// within one second (the later one goes on to the next name). The backup written over that
// file keeps the mode the engine gave it (owner and group) instead of the server's umask.
// Returns the name taken, or empty with *sBlad.
QString sZajmijNazweNaSerwerze(const QString &host, const QString &plik, const QString &haslo, QString *sBlad)
{
    for (int n = 1; n <= 100; ++n) {
        const QString nazwa = sNazwaKolejna(plik, n);
        fb::Database db;
        db.setDatabaseName(host + QLatin1Char(':') + nazwa);
        db.setParams({QStringLiteral("user_name=") + kSysdba, QStringLiteral("password=") + haslo});
        try {
            db.createDatabase();
            db.close();
            return nazwa;
        } catch (const fb::Error &e) {
            db.forceClose();
            if (!e.message().contains(QLatin1String("File exists"))) {
                *sBlad = ui::failureText(e);
                return {};
            }
        }
    }
    *sBlad = QStringLiteral("Wszystkie nazwy pliku archiwum od %1 są już zajęte.").arg(plik);
    return {};
}

// Removes a database the restore left behind: a local file directly, a server's through a
// connection to it. Nothing is reported; the file was never the user's.
void usunBaze(const QString &host, const QString &sciezka, const QString &haslo)
{
    if (host.isEmpty()) {
        QFile::remove(sciezka);
        return;
    }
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
        if (l.contains(QLatin1String("ERROR"), Qt::CaseSensitive))
            return false;
        if (l.contains(QLatin1String("finishing, closing, and going home")))
            koniec = true;
    }
    return koniec;
}

// Opens a restored database and reads from it; throws when it cannot.
void sprawdzBaze(const QString &host, const QString &sciezka, const QString &haslo)
{
    fb::Database db;
    db.setDatabaseName(host.isEmpty() ? sciezka : host + QLatin1Char(':') + sciezka);
    QStringList parametry{QStringLiteral("user_name=") + kSysdba};
    if (!haslo.isEmpty())
        parametry << QStringLiteral("password=") + haslo;
    db.setParams(parametry);
    db.open();
    fb::Transaction tr(&db);
    fb::Sql sql(&db, &tr);
    sql.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    sql.execQuery();
    sql.close();
    tr.rollback();
    db.close();
}

// A local database attached for the check of its other users and held until it has been
// replaced: while this attachment lives, an engine that cannot share the file cannot take it.
class SprawdzenieUzytkownikow {
public:
    // The number of other attachments; -1 when the file exists but cannot be opened, for then
    // nothing can tell who else has it (another engine may hold it and go on committing).
    int iInne(const QString &sciezka, QString *powod)
    {
        if (!QFileInfo::exists(sciezka))
            return 0;
        try {
            m_db.setDatabaseName(sciezka);
            m_db.setParams({QStringLiteral("user_name=") + kSysdba});
            m_db.open();
            fb::Transaction tr(&m_db);
            fb::Sql sql(&m_db, &tr);
            sql.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                      "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
            sql.execQuery();
            const int ile = sql.field(0).asInteger();
            sql.close();
            tr.rollback();
            return ile;
        } catch (const std::exception &e) {
            *powod = ui::failureText(e);
            return -1;
        }
    }
    ~SprawdzenieUzytkownikow()
    {
        try {
            if (m_db.connected())
                m_db.close();
        } catch (const std::exception &) {
        }
    }

private:
    fb::Database m_db;
};

// While it lives, the session's connections to one database are closed; they open again
// (with their default transactions) when it goes.
class ZamknietePolaczenia {
public:
    ZamknietePolaczenia(const QString &host, const QString &sciezka)
    {
        if (!dmMain)
            return;
        for (fb::Database *db : {sesjaMain()->dbGlowna, sesjaMain()->dbPop, sesjaMain()->dbNast}) {
            if (!db || !db->connected())
                continue;
            QString h, p;
            fb::Database::splitName(db->databaseName(), &h, &p);
            if (h.compare(host, Qt::CaseInsensitive) != 0 || p != sciezka)
                continue;
            m_bazy.push_back(db);
            db->close();
        }
    }
    ~ZamknietePolaczenia()
    {
        for (fb::Database *db : m_bazy) {
            try {
                db->open();
                if (db->defaultTransaction() && !db->defaultTransaction()->active())
                    db->defaultTransaction()->start();
            } catch (const std::exception &e) {
                ui::showMessage(QStringLiteral(" ERROR OPENING DATABASE : ") + db->databaseName()
                                + QStringLiteral("\n\n") + ui::failureText(e));
            }
        }
    }
    ZamknietePolaczenia(const ZamknietePolaczenia &) = delete;
    ZamknietePolaczenia &operator=(const ZamknietePolaczenia &) = delete;

private:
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
    actArchiwizuj->setEnabled(m_archiwizacja);
    actPrzywroc->setEnabled(!m_archiwizacja);

    btnArchiwum = ui::named(new QToolButton, QStringLiteral("btnArchiwum"));
    // The caption is the "..." itself, which a tool button drops from an action's text; the
    // button runs the action instead of showing it.
    btnArchiwum->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnArchiwum->setText(actOpen->text());
    btnArchiwum->setMinimumWidth(btnArchiwum->fontMetrics().horizontalAdvance(actOpen->text()) + 16);
    connect(btnArchiwum, &QToolButton::clicked, actOpen, &QAction::trigger);
    chbLokalny = ui::named(new QCheckBox(QStringLiteral("Archiwizuj na serwer lokalny")), QStringLiteral("chbLokalny"));
    chbLokalny->setChecked(false);
    chbLokalny->setVisible(m_archiwizacja);
    memArchiwum = ui::named(new QPlainTextEdit, QStringLiteral("memArchiwum"));
    memArchiwum->setReadOnly(true);

    QAction *wykonaj = m_archiwizacja ? actArchiwizuj : actPrzywroc;
    btnWykonaj = ui::named(new QPushButton(wykonaj->text()), QStringLiteral("btnWykonaj"));
    btnWykonaj->setToolTip(wykonaj->toolTip());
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

    sKatalogNarzedzi = sZnajdzKatalogNarzedzi(dmMain ? sesjaMain()->sKatalogFirebird : QString());

    memArchiwum->clear();
    edtHost->setText(m_host);
    edtBaza->setText(m_baza);
    edtArchiwum->clear();
    setWindowTitle(m_archiwizacja ? QStringLiteral("Archiwizacja bazy danych.") : QStringLiteral("Odtworzenie bazy danych."));
    setResult(QDialog::Rejected);
    if (m_archiwizacja)
        edtArchiwum->setText(sProponowanaNazwa(m_baza, QDateTime::currentDateTime()));
    // The archive file is the one field to type; the host and the database only show.
    edtArchiwum->setFocus();
}

TfrmBackupRestore::~TfrmBackupRestore() = default;

QString TfrmBackupRestore::sProponowanaNazwa(const QString &sBaza, const QDateTime &chwila)
{
    // Both extensions the company databases carry; the first one found ends the stem.
    int koniec = -1;
    for (const QLatin1String rozszerzenie : {QLatin1String(".gdb"), QLatin1String(".fdb")}) {
        const int i = sBaza.indexOf(rozszerzenie, 0, Qt::CaseInsensitive);
        if (i >= 0 && (koniec < 0 || i < koniec))
            koniec = i;
    }
    const QString rdzen = koniec >= 0 ? sBaza.left(koniec) : sBaza;
    return rdzen + QLatin1Char('_') + chwila.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
           + chwila.toString(QStringLiteral("HHmmss")) + QStringLiteral(".gbk");
}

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
    return QStringLiteral("/usr/bin");
}

int TfrmBackupRestore::iUsunKopieProbne(const QString &sBaza)
{
    QString host;
    fb::Database::splitName(sBaza, &host, nullptr);
    if (!host.isEmpty() || sBaza.isEmpty())
        return 0;
    const QString rdzen = rdzenKopiiProbnej(sBaza);
    return PlikRoboczy::iUsunPorzucone(QFileInfo(rdzen).absolutePath(), QRegularExpression::escape(QFileInfo(rdzen).fileName()));
}

void TfrmBackupRestore::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_pierwszaAktywacja)
        return;
    m_pierwszaAktywacja = false;
    if (QWidget *w = parentWidget())
        ui::centreOn(this, w);
    if (m_autoStart) {
        // Once the window is up and its loop runs, so the user sees the progress lines.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_autoStart) {
                repaint();
                actArchiwizujExecute();
            }
        });
    }
}

void TfrmBackupRestore::done(int wynik)
{
    // Only a success is kept for the end: it is told as the good news it is, not as a warning.
    if (!m_wynik.isEmpty())
        ui::information(this, kTytulArchiwizacji, m_wynik);
    m_wynik.clear();
    QDialog::done(wynik);
}

namespace {

// A count with its thousands apart ("1 048 576"), as the program shows amounts.
QString sLiczba(const QString &cyfry)
{
    QString wynik;
    for (int i = 0; i < cyfry.size(); ++i) {
        if (i > 0 && (cyfry.size() - i) % 3 == 0)
            wynik += QChar(0x00a0);
        wynik += cyfry[i];
    }
    return wynik;
}

} // namespace

QString TfrmBackupRestore::sPostepPoPolsku(const QString &linia, int &iTabela, int &iTabel)
{
    QString l = linia.trimmed();
    if (l.startsWith(QLatin1String("gbak:")))
        l = l.mid(5).trimmed();
    static const QRegularExpression tabela(QStringLiteral("^writing table (\\S+)"));
    static const QRegularExpression daneZapis(QStringLiteral("^writing data for table (\\S+)"));
    static const QRegularExpression daneOdczyt(QStringLiteral("^restoring data for table (\\S+)"));
    static const QRegularExpression odtwarzanaTabela(QStringLiteral("^restoring table (\\S+)"));
    static const QRegularExpression wiersze(QStringLiteral("^(\\d+) records (written|restored)"));
    static const QRegularExpression bajty(QStringLiteral("(\\d+) bytes written"));
    QRegularExpressionMatch m;
    const auto ktora = [&](const QString &nazwa) {
        ++iTabela;
        return iTabel >= iTabela ? QStringLiteral("Tabela %1 z %2: %3").arg(iTabela).arg(iTabel).arg(nazwa)
                                 : QStringLiteral("Tabela %1: %2").arg(iTabela).arg(nazwa);
    };
    if ((m = tabela.match(l)).hasMatch()) {
        ++iTabel;
        return {};
    }
    if ((m = daneZapis.match(l)).hasMatch())
        return QStringLiteral("Kopiowanie danych. ") + ktora(m.captured(1));
    if ((m = odtwarzanaTabela.match(l)).hasMatch())
        return {};
    if ((m = daneOdczyt.match(l)).hasMatch())
        return QStringLiteral("Odtwarzanie danych. ") + ktora(m.captured(1));
    if ((m = wiersze.match(l)).hasMatch())
        return QStringLiteral("    wierszy: %1").arg(sLiczba(m.captured(1)));
    if (l.startsWith(QLatin1String("closing file"))) {
        if ((m = bajty.match(l)).hasMatch())
            return QStringLiteral("Zakończono zapis pliku archiwum (%1 %2).")
                .arg(sLiczba(m.captured(1)),
                     sys::pluralForm(m.captured(1).toLongLong(), QStringLiteral("bajt"), QStringLiteral("bajty"), QStringLiteral("bajtów")));
        return QStringLiteral("Zakończono zapis pliku archiwum.");
    }
    if (l.startsWith(QLatin1String("finishing, closing, and going home")))
        return QStringLiteral("Zakończono odtwarzanie bazy danych.");
    // The steps of a run, each once; the single objects of a step tell the user nothing.
    static const std::pair<const char *, const char *> kroki[] = {
        {"readied database", "Przygotowanie bazy danych do archiwizacji."},
        {"opened file", "Otwarto plik archiwum."},
        {"created database", "Utworzono bazę danych."},
        {"writing domains", "Zapisywanie definicji domen."},
        {"writing tables", "Zapisywanie definicji tabel."},
        {"writing indexes", "Zapisywanie indeksów."},
        {"writing functions", "Zapisywanie funkcji."},
        {"writing stored procedures", "Zapisywanie procedur."},
        {"writing exceptions", "Zapisywanie wyjątków."},
        {"writing triggers", "Zapisywanie wyzwalaczy."},
        {"writing generators", "Zapisywanie generatorów."},
        {"writing referential constraints", "Zapisywanie więzów."},
        {"writing check constraints", "Zapisywanie więzów."},
        {"writing SQL roles", "Zapisywanie uprawnień."},
        {"creating indexes", "Tworzenie indeksów."},
        {"restoring stored procedures", "Odtwarzanie procedur."},
        {"committing metadata", "Zapisywanie definicji bazy danych."},
    };
    for (const auto &[tekst, polski] : kroki)
        if (l.startsWith(QLatin1String(tekst)))
            return QString::fromUtf8(polski);
    return {};
}

void TfrmBackupRestore::vDopiszNarzedzie(const QString &linia)
{
    if (linia.trimmed().isEmpty())
        return;
    if (dmMain)
        tekstyMain()->vZapisLog(QStringLiteral("ARCHIWUM"), linia.trimmed());
    const QString polski = sPostepPoPolsku(linia, m_iTabela, m_iTabel);
    if (!polski.isEmpty())
        vDopisz(polski);
}

void TfrmBackupRestore::vDopisz(const QString &linia)
{
    memArchiwum->appendPlainText(linia);
    memArchiwum->repaint();
}

void TfrmBackupRestore::vBladArchiwizacji(const QString &szczegoly)
{
    // The cause is told in the box too: the pane may scroll it away among the tool's lines.
    if (!szczegoly.isEmpty())
        vDopisz(szczegoly);
    ui::warning(this, kTytulArchiwizacji,
                szczegoly.isEmpty() ? QStringLiteral("Próba archiwizacji nie powiodła się.")
                                    : QStringLiteral("Próba archiwizacji nie powiodła się.\n\n") + szczegoly);
}

QString TfrmBackupRestore::sPowodArchiwizacji(const QString &sTekstNarzedzia, const QString &plik, bool bLokalny)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
    // gbak at a full disk asks on its input for another volume ("Done with volume #0 ...") and
    // gives up; the service reports only that it could not write. A local folder left with
    // next to no room tells it.
    const QStorageInfo miejsce(QFileInfo(plik).absolutePath());
    const bool bPelny = bLokalny && miejsce.isValid() && miejsce.bytesAvailable() >= 0 && miejsce.bytesAvailable() < 64 * 1024;
    if (bPelny || sys::namesSystemError(sTekstNarzedzia, ENOSPC) || sys::namesSystemError(sTekstNarzedzia, EDQUOT)
        || sTekstNarzedzia.contains(QLatin1String("Done with volume"), Qt::CaseInsensitive))
        return QStringLiteral("Brak miejsca na dysku: plik archiwum nie zmieścił się w folderze %1. Zwolnij miejsce na dysku "
                              "albo wybierz inny folder i powtórz archiwizację.")
            .arg(folder);
    if (sys::namesSystemError(sTekstNarzedzia, EACCES))
        return QStringLiteral("Brak uprawnień do zapisu pliku archiwum w folderze %1. Wybierz folder, w którym możesz "
                              "zapisywać pliki.")
            .arg(folder);
    if (sTekstNarzedzia.contains(QLatin1String("user name and password are not defined"), Qt::CaseInsensitive))
        return QStringLiteral("Serwer bazy danych odrzucił hasło administratora bazy (SYSDBA).");
    return {};
}

QString TfrmBackupRestore::sPowodOdtworzenia(const QString &sTekstSilnika, const QString &baza)
{
    if (sys::namesSystemError(sTekstSilnika, ENOSPC) || sys::namesSystemError(sTekstSilnika, EDQUOT))
        return QStringLiteral("Brak miejsca na dysku: odtwarzana baza nie zmieściła się w folderze %1. Baza danych "
                              "pozostała bez zmian. Zwolnij miejsce na dysku i powtórz odtwarzanie.")
            .arg(QDir::toNativeSeparators(QFileInfo(baza).absolutePath()));
    return {};
}

bool TfrmBackupRestore::bPlikArchiwumGotowy(const QString &plik, const QStringList &linie) const
{
    const QFileInfo info(plik);
    if (info.exists())
        return info.isFile() && info.size() > 0;
    // A server writes the file where only it can see it; its closing line counts the bytes.
    if (m_host.isEmpty())
        return false;
    static const QRegularExpression zapisane(QStringLiteral("(\\d+) bytes written"));
    for (const QString &linia : linie) {
        const QRegularExpressionMatch m = zapisane.match(linia);
        if (m.hasMatch() && m.captured(1).toLongLong() > 0)
            return true;
    }
    return false;
}

bool TfrmBackupRestore::bArchiwizujUsluga(const QString &wybrany, QString *zapisany)
{
    // A server writes the file where it stands, under a name taken there first; only a local
    // file is made under a working name.
    std::optional<PlikRoboczy> roboczy;
    QString plik = wybrany;
    if (!m_host.isEmpty()) {
        QString blad;
        plik = sZajmijNazweNaSerwerze(m_host, wybrany, m_haslo, &blad);
        if (plik.isEmpty()) {
            vBladArchiwizacji(QStringLiteral("Nie można utworzyć pliku archiwum ") + wybrany + QStringLiteral(" na serwerze ")
                              + m_host + QStringLiteral(":\n") + blad);
            return false;
        }
        if (plik != wybrany)
            vDopisz(QStringLiteral("Plik ") + wybrany + QStringLiteral(" jest już zajęty, archiwum zostanie zapisane jako ")
                    + plik);
    }
    QString cel = plik;
    if (m_host.isEmpty()) {
        roboczy.emplace();
        if (!bPrzygotujArchiwum(*roboczy, plik)) {
            vBladArchiwizacji(QStringLiteral("Nie można utworzyć pliku w folderze ") + QFileInfo(plik).absolutePath());
            return false;
        }
        cel = roboczy->sciezka();
    }
    try {
        const fb::ServiceLogin login{m_host, kSysdba, m_haslo};
        fb::BackupOptions opcje;
        opcje.verbose = true;
        QStringList linie;
        fb::backupDatabase(login, m_baza, cel, opcje, [&](const QString &linia) {
            linie << linia;
            vDopiszNarzedzie(linia);
        });
        if (!bPlikArchiwumGotowy(cel, linie)) {
            vBladArchiwizacji(QStringLiteral("Plik archiwum nie powstał lub jest pusty: ") + plik);
            return false;
        }
    } catch (const std::exception &e) {
        // The name's placeholder goes again when the service wrote nothing over it.
        if (!m_host.isEmpty())
            usunBaze(m_host, plik, m_haslo);
        // The engine's words go to the log; the user reads the cause in Polish.
        if (dmMain)
            tekstyMain()->vZapisLog(QStringLiteral("ARCHIWUM"), fb::errorText(e));
        QString powod = sPowodArchiwizacji(fb::errorText(e), plik, m_host.isEmpty());
        if (powod.isEmpty())
            powod = CTeksty::sOpisBledu(e);
        vBladArchiwizacji(powod);
        return false;
    }
    if (roboczy) {
        const QString nazwa = sNadajNazweArchiwum(cel, plik);
        if (nazwa.isEmpty()) {
            vBladArchiwizacji(QStringLiteral("Nie można zapisać pliku archiwum ") + plik);
            return false;
        }
        if (nazwa != plik)
            vDopisz(QStringLiteral("Plik ") + plik + QStringLiteral(" jest już zajęty, archiwum zapisano jako ") + nazwa);
        plik = nazwa;
    }
    m_wynik = QStringLiteral("Pomyślnie utworzono plik archiwum ") + plik;
    if (zapisany)
        *zapisany = plik;
    return true;
}

bool TfrmBackupRestore::bArchiwizujGbak(const QString &plik, QString *zapisany)
{
    const QDir katalog(sKatalogNarzedzi);
    if (sKatalogNarzedzi.isEmpty() || !katalog.exists()) {
        ui::warning(this, QStringLiteral("Błąd"),
                    sKatalogNarzedzi
                        + QStringLiteral(" Wskazany katalog nie istnieje !\nSystem Windows nie mógł odnaleźć określonego polecenia!"));
        vBladArchiwizacji(QString());
        return false;
    }
    // The tool writes on this computer, so the file is made under a working name first.
    PlikRoboczy roboczy;
    if (!bPrzygotujArchiwum(roboczy, plik)) {
        vBladArchiwizacji(QStringLiteral("Nie można utworzyć pliku w folderze ") + QFileInfo(plik).absolutePath());
        return false;
    }
    const QString cel = roboczy.sciezka();
    const QString polaczenie = m_host.isEmpty() ? m_baza : m_host + QLatin1Char(':') + m_baza;
    // The password reaches the tool through its environment, never its arguments.
    QMap<QString, QString> srodowisko;
    if (!m_haslo.isEmpty())
        srodowisko.insert(QStringLiteral("ISC_PASSWORD"), m_haslo);
    const QStringList argumenty{QStringLiteral("-v"), QStringLiteral("-user"), kSysdba, polaczenie, cel};

    // A backup holds the company's data: the file is kept from other users from the start.
    {
        QFile f(cel);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.close();
            sys::protectDataFile(cel);
        }
    }

    const sys::ProcessResult wynik =
        sys::runProcess(katalog.filePath(QStringLiteral("gbak")), argumenty, srodowisko, sKatalogNarzedzi);
    for (const QByteArray &strumien : {wynik.stdOut, wynik.stdErr}) {
        const QString tekst = QString::fromLocal8Bit(strumien);
        for (const QString &linia : tekst.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            vDopiszNarzedzie(linia);
    }

    const QFileInfo po(cel);
    const bool bZapisany = po.isFile() && po.size() > 0;
    if (!wynik.succeeded() || !bZapisany) {
        // The tool's own lines (in English) are in the log; the cause it names is told in Polish.
        QString powod = wynik.errorText;
        if (powod.isEmpty())
            powod = sPowodArchiwizacji(QString::fromLocal8Bit(wynik.stdOut + '\n' + wynik.stdErr), plik, true);
        if (powod.isEmpty())
            powod = wynik.started && wynik.exitCode != 0
                        ? QStringLiteral("Program archiwizujący nie utworzył pliku archiwum (zakończył się kodem %1); "
                                         "jego komunikaty zapisano w dzienniku programu.")
                              .arg(wynik.exitCode)
                        : QStringLiteral("Plik archiwum nie powstał lub jest pusty: ") + plik;
        vBladArchiwizacji(powod);
        return false;
    }
    const QString nazwa = sNadajNazweArchiwum(cel, plik);
    if (nazwa.isEmpty()) {
        vBladArchiwizacji(QStringLiteral("Nie można zapisać pliku archiwum ") + plik);
        return false;
    }
    if (nazwa != plik)
        vDopisz(QStringLiteral("Plik ") + plik + QStringLiteral(" jest już zajęty, archiwum zapisano jako ") + nazwa);
    ui::warning(this, QStringLiteral("Sukces"),
                QStringLiteral("Tworzenie pliku zakończone.Sprawdź czy fizycznie plik istnieje.\n\n") + nazwa);
    if (zapisany)
        *zapisany = nazwa;
    return true;
}

void TfrmBackupRestore::actArchiwizujExecute()
{
    if (!m_archiwizacja)
        return;
    m_autoStart = false;
    m_utworzone = false;
    m_wynik.clear();
    m_iTabela = m_iTabel = 0;
    QString plik = edtArchiwum->text().trimmed();
    if (plik.isEmpty()) {
        vBladArchiwizacji(QString());
        return;
    }
    // A file written on this computer goes where its name points from here: the tool runs in
    // its own folder and would put a bare name there.
    if (chbLokalny->isChecked() || m_host.isEmpty())
        plik = QFileInfo(plik).absoluteFilePath();
    QString zapisany = plik;
    const bool ok = chbLokalny->isChecked() ? bArchiwizujGbak(plik, &zapisany) : bArchiwizujUsluga(plik, &zapisany);
    if (!ok)
        return;
    m_utworzone = true;
    m_utworzonyPlik = zapisany;
    done(QDialog::Accepted);
}

bool TfrmBackupRestore::bOdtworz(const QString &plik, QString *blad)
{
    const fb::ServiceLogin login{m_host, kSysdba, m_haslo};
    m_iTabela = m_iTabel = 0;
    m_opisBledu.clear();
    auto linia = [this](const QString &l) { vDopiszNarzedzie(l); };
    fb::RestoreOptions opcje;
    opcje.verbose = true;
    opcje.replace = false;
    opcje.createNew = true;
    opcje.useAllSpace = true;
    opcje.pageSize = 0; // the backup's own page size

    // The backup is first restored beside the database; only a restore that succeeded
    // replaces it, so a damaged file leaves the database as it was. Trial copies of earlier
    // runs that were killed go first.
    std::optional<PlikRoboczy> probna;
    QString tymczasowa;
    if (m_host.isEmpty()) {
        const QString rdzen = rdzenKopiiProbnej(m_baza);
        iUsunKopieProbne(m_baza);
        probna.emplace();
        // The engine gives a database it creates to its group as well (0660): the copy of the
        // books is made inside a folder only this user may enter, so no one else can read it
        // from its first byte.
        if (!probna->bUtworz(rdzen, QString())
            || ::mkdir(QFile::encodeName(probna->sciezka()).constData(), S_IRWXU) != 0) {
            *blad = QStringLiteral("Nie można utworzyć pliku roboczego w folderze bazy danych ")
                    + QFileInfo(rdzen).absolutePath();
            return false;
        }
        tymczasowa = probna->sciezka() + QLatin1Char('/') + QFileInfo(m_baza).fileName();
    } else {
        tymczasowa = sciezkaNaSerwerze(m_baza);
    }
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
        sprawdzBaze(m_host, tymczasowa, m_haslo);
    } catch (const std::exception &e) {
        usunBaze(m_host, tymczasowa, m_haslo);
        *blad = fb::errorText(e);
        m_opisBledu = ui::failureText(e);
        return false;
    }

    ZamknietePolaczenia sesja(m_host, m_baza);
    if (m_host.isEmpty()) {
        QString powod;
        SprawdzenieUzytkownikow sprawdzenie;
        const int inne = sprawdzenie.iInne(m_baza, &powod);
        if (inne < 0) {
            *blad = QStringLiteral("Nie można otworzyć bazy danych, aby sprawdzić, czy nie korzystają z niej inne "
                                   "programy, więc nie została zastąpiona:\n%1\n\n"
                                   "Zamknij programy pracujące na tej bazie i spróbuj ponownie. Jeśli plik bazy "
                                   "jest uszkodzony, przenieś go w inne miejsce i odtwórz bazę jeszcze raz.")
                        .arg(powod);
            return false;
        }
        if (inne > 0) {
            *blad = QStringLiteral("Z bazy danych korzystają jeszcze inne połączenia (%1). "
                                   "Zamknij programy pracujące na tej bazie i spróbuj ponownie.")
                        .arg(inne);
            return false;
        }
        // The restored database is guarded as a new one: a copy of the books is no one else's.
        sys::protectDataFile(tymczasowa);
        // rename() replaces the file in one step: the database is either the old or the new one.
        if (std::rename(QFile::encodeName(tymczasowa).constData(), QFile::encodeName(m_baza).constData()) != 0) {
            *blad = QStringLiteral("Nie można zastąpić pliku bazy danych ") + m_baza;
            return false;
        }
        return true;
    }

    // A server's files cannot be renamed from here: the backup, now known to restore, is
    // restored once more over the database, and the trial copy is dropped.
    usunBaze(m_host, tymczasowa, m_haslo);
    opcje.replace = true;
    try {
        fb::restoreDatabase(login, plik, m_baza, opcje, linia);
    } catch (const std::exception &e) {
        *blad = fb::errorText(e);
        m_opisBledu = ui::failureText(e);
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
    const QString pytanie = QStringLiteral("Baza danych\n%1\nzostanie zastąpiona danymi z pliku archiwum\n%2\n\n"
                                           "Obecna zawartość bazy danych zostanie utracona. "
                                           "Czy na pewno odtworzyć bazę danych?")
                                .arg(miejsce, plik);
    if (ui::question(this, QStringLiteral("Odtworzenie bazy danych."), pytanie, ui::MessageBox::Buttons::YesNo,
                     ui::MessageBox::Button::No)
        != ui::MessageBox::Button::Yes)
        return;

    QString blad;
    if (!bOdtworz(plik, &blad)) {
        // The engine's words stay in the window's log; the box says the cause in Polish.
        vDopisz(blad);
        const QString powod = sPowodOdtworzenia(blad, m_baza);
        ui::warning(this, kTytulArchiwizacji,
                    QStringLiteral("Próba przywrocenia bazy dancyh nie powiodła się.\n\n") + (!powod.isEmpty() ? powod : !m_opisBledu.isEmpty() ? m_opisBledu : blad));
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
    const QString folder = sep >= 0 ? m_baza.left(sep) : ui::installationFolder();
    const QString tytul = QStringLiteral("Wybierz ścieżkę pliku archiwum.");
    const QString filtr = QStringLiteral("Pliki archiwum FIREBIRD (*.gbk)");
    // A new backup needs a name that may not exist yet; a restore needs one that does.
    const QString wybrany = m_archiwizacja ? ui::chooseFileToSave(this, tytul, folder, filtr)
                                           : ui::chooseFileToOpen(this, tytul, folder, filtr);
    if (!wybrany.isEmpty())
        edtArchiwum->setText(wybrany);
}
