// Backups of the company database: the reminder, the backup window (service and gbak), the
// AD_BACKUP record of a backup that succeeded, and restoring without losing the live database.

#include "testing/sesja.h"

#include "corelib/session/tfrmbackuprestore.h"
#include "corelib/session/tfrmhaslosysdba.h"

#include "testing/fbserver.h"
#include "testing/responder.h"
#include "testing/smallfs.h"
#include "testing/tools.h"

#include <fb/error.h>
#include <fb/services.h>
#include <fb/sql.h>
#include <sys/files.h>

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QTextBlock>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fb/client.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testenv::Button;

// A table of the company database with one row, readable by the application account.
void przygotujTabele(sesja::Sesja &s)
{
    // The grant below gives the application account rights on the new table, and the row text
    // 'przed kopią' is what later tests look for to tell restored data from data changed after the
    // backup.
    s.firma(QStringLiteral("CREATE TABLE T_KOPIA (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40))"));
    s.firma(QStringLiteral("GRANT ALL ON T_KOPIA TO KELM"));
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (1, 'przed kopią')"));
}

// Folds the whole table into one string, so a single comparison covers the number, order and text
// of the rows: two rows read as "1=przed kopią;2=po kopii". The inner SELECT sorts by ID so that
// LIST receives the rows in that order.
QString wiersze(sesja::Sesja &s)
{
    return s.firmaWartosc(QStringLiteral("SELECT LIST(ID || '=' || OPIS, ';') FROM (SELECT * FROM T_KOPIA ORDER BY ID)"))
        .toString();
}

// Counts the backup records of the session's own database and no other, so a test can compare the
// number before and after an action.
int kopie(sesja::Sesja &s)
{
    return s.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP WHERE ID_BAZY = ?"), {s.bazaId()}).toInt();
}

// Writes a backup record without making a file. The default path points nowhere and serves tests
// that need just the date, which is stored at midnight, as the record of a real backup is expected
// to be.
void dodajKopie(sesja::Sesja &s, const QDate &data, const QString &plik = QStringLiteral("/brak/stara.gbk"))
{
    s.admin(QStringLiteral("INSERT INTO AD_BACKUP (ID, ID_BAZY, SCIEZKA, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_AD_BACKUP_ID, 1), ?, ?, 'ADMIN', ?)"),
            {s.bazaId(), plik, QDateTime(data, QTime(0, 0))});
}

// Files the restore may have left beside a database.
// The file's permission bits as the system keeps them.
unsigned tryb(const QString &plik)
{
    // A file that can't be examined yields 0xFFFF, which no masked mode can equal. A missing file
    // therefore fails a comparison with 0600, and also a test of the form "mode & 077 is 0", since
    // 0xFFFF & 077 is 077.
    struct stat st {};
    return ::stat(QFile::encodeName(plik).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0xFFFFu;
}

// Files, folders and hidden entries are all listed, so whatever a restore left under its working
// name is found. While a restore runs, both the trial copy and its lock match the pattern; after
// one that has ended, tests expect an empty list.
QStringList pozostalosci(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.odtwarzanie-*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The ASSERT leaves this helper alone, not the calling test. The file is closed before it is made
// executable, because Linux refuses to run a program that is still open for writing.
void zapisz(const QString &plik, const QByteArray &tresc, bool wykonywalny = false)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc);
    f.close();
    if (wykonywalny)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Neither a controlling terminal nor an input that could be waited on.
bool bezTerminala()
{
    // Opening /dev/tty succeeds when the process has a controlling terminal. O_NOCTTY keeps the
    // probe from acquiring one itself, which would change the very thing being tested.
    const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY);
    if (tty >= 0) {
        ::close(tty);
        return false;
    }
    // A closed standard input can't be waited on, so it counts as no terminal. An open one is
    // accepted unless it is a terminal, pipe or socket, where a read could block; a regular file
    // or /dev/null gives an end of input at once.
    struct stat st {};
    if (::fstat(0, &st) != 0)
        return true;
    return !::isatty(0) && !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode);
}

// A file that can't be opened reads as empty, the same as an empty one, so callers compare the
// content or check its size to notice a missing file.
QByteArray czytaj(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- a second process ------------------------------------------------------------------------
// The test binary starts itself again with the flag below; the hook notices it before main and
// plays the other process instead of running the tests.
//
//   hold <database> <engine root>: opens the database with an engine of its own that does not
//     share files (as a program outside the installation does), says "ready", waits for a line
//     on its input, then commits a row and says "committed".
//   restore|backup <database> <backup file> <text>: runs the window's restore or backup; when
//     a progress line holds <text> it says "stopped" and waits there to be killed.

const char kFlagaDziecka[] = "--kelm-kopia-second-process";

// The hook below runs in a static constructor, before main has received argc and argv, so the
// arguments are taken from the proc file system. There each one ends with a zero byte: "a\0b\0"
// splits into "a", "b" and an empty last element, which is dropped.
QStringList wlasneArgumenty()
{
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray &a : f.readAll().split('\0'))
        args << QString::fromLocal8Bit(a);
    if (!args.isEmpty() && args.back().isEmpty())
        args.removeLast(); // the list ends with a separator
    return args;
}

// Standard output is a pipe here, hence fully buffered. Without the flush the word would stay in
// the buffer while this process blocks, and the parent would wait for it until its time ran out.
void powiedz(const char *tekst)
{
    std::printf("%s\n", tekst);
    std::fflush(stdout);
}

// Returns 0 once the row is committed, 2 when the engine folder, its configuration or the input
// line is not to be had, and 3 when the database throws. The engine root is chosen and its
// firebird.conf written before the first connection, because the engine reads its settings when it
// is loaded.
int trzymaj(const QString &baza, const QString &korzen)
{
    if (!fb::Client::useSharedEmbeddedRoot(korzen))
        return 2;
    QFile conf(korzen + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || conf.write("ServerMode = Super\nProviders = Remote, Engine12, Loopback\n") < 0)
        return 2;
    conf.close();
    try {
        fb::Database db;
        db.setDatabaseName(baza);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        // Said after the open has succeeded, so the parent knows that the file is held from this
        // point on and can begin its restore.
        powiedz("ready");
        char linia[16];
        // Blocks with the database open until the parent sends a line. If the parent goes away
        // instead, the input ends, fgets returns null and the process leaves with 2 without
        // writing.
        if (!std::fgets(linia, sizeof linia, stdin))
            return 2;
        fb::Transaction tr(&db);
        // ID 3 is free: the fixture inserts 1 and the waiting test inserts 2. The row shows
        // afterwards that the commit went into the live file.
        fb::executeImmediate(db, tr, QStringLiteral("INSERT INTO T_KOPIA VALUES (3, 'drugi proces')"));
        tr.commit();
        db.close();
        powiedz("committed");
        return 0;
    } catch (const std::exception &e) {
        std::printf("error=%s\n", fb::errorText(e).toUtf8().constData());
        return 3;
    }
}

// Expects four arguments in this order: the mode, the database, the backup file and the progress
// text to stop at. A mode other than "backup" is taken as a restore. QApplication keeps referring
// to argc and argv, so they are locals that outlive it here.
int pracujDoZatrzymania(const QStringList &args)
{
    int argc = 1;
    char nazwa[] = "kopia";
    char *argv[] = {nazwa, nullptr};
    QApplication app(argc, argv);
    const bool archiwizacja = args[0] == QLatin1String("backup");
    const QString wzorzec = args[3];
    // No one can answer a box in this process, so every question gets Yes. Otherwise the restore
    // would hang at its confirmation before any progress line came.
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &) { return ui::MessageBox::Button::Yes; });
    TfrmBackupRestore w(nullptr, false, QString(), archiwizacja, args[1], QString());
    w.edtArchiwum->setText(args[2]);
    // The slot runs inside the window's own update of its progress text, so pausing here freezes
    // the backup or restore exactly at that line. Just the last line is examined, which makes the
    // stop happen when the text first arrives. The loop is needed because pause returns after a
    // handled signal.
    QObject::connect(w.memArchiwum, &QPlainTextEdit::textChanged, [&] {
        if (!w.memArchiwum->document()->lastBlock().text().contains(wzorzec))
            return;
        powiedz("stopped");
        for (;;)
            ::pause();
    });
    if (archiwizacja)
        w.actArchiwizujExecute();
    else
        w.actPrzywrocExecute();
    // Reached when the progress text never turned up. The parent is waiting for "stopped", so it
    // sees the process end instead, and its assertion prints the collected output.
    powiedz("finished");
    return 0;
}

// The static object at the end of this definition makes the constructor run before main. Without
// the flag it returns and the tests start as usual. With the flag, the number of arguments after
// it picks the role: three beginning with "hold", or four for a window run. Anything else ends
// with code 2.
struct HakDrugiegoProcesu {
    HakDrugiegoProcesu()
    {
        const QStringList args = wlasneArgumenty();
        const qsizetype at = args.indexOf(QString::fromLatin1(kFlagaDziecka));
        if (at < 0)
            return;
        const QStringList reszta = args.mid(at + 1);
        int rc = 2;
        if (reszta.size() == 3 && reszta[0] == QLatin1String("hold")) {
            rc = trzymaj(reszta[1], reszta[2]);
        } else if (reszta.size() == 4) {
            testenv::prepareProcess();
            rc = pracujDoZatrzymania(reszta);
        }
        std::fflush(stdout);
        // Ends the process without reaching main, so the child never runs the tests, and without
        // static destructors. _Exit need not write out buffered output, hence the flush before it.
        std::_Exit(rc);
    }
} hakDrugiegoProcesu;

// The second process, started; its output is read as it comes.
class DrugiProces {
public:
    // Starts the running test binary again with the flag put before the given arguments. The
    // child's error output goes straight to that of the tests, which leaves its standard output
    // free for the words that czekajNa reads.
    explicit DrugiProces(const QStringList &args)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kFlagaDziecka)} + args);
    }
    // A test left early by a failed ASSERT would otherwise leave behind a child that is paused for
    // good or still holds the database file.
    ~DrugiProces()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
    // Waits until the process says `slowo` on a line of its own; false when it ends first.
    bool czekajNa(const QString &slowo)
    {
        // Complete lines are consumed first, and more output is awaited when none is left. The
        // limit of 120 seconds starts afresh with each arrival of output, so it bounds silence and
        // not the whole run. Running out of time gives false, as the end of the process does. The
        // lines read are kept for failure messages.
        for (;;) {
            while (m_p.canReadLine()) {
                const QString linia = QString::fromUtf8(m_p.readLine()).trimmed();
                m_wyjscie << linia;
                if (linia == slowo)
                    return true;
            }
            if (!m_p.waitForReadyRead(120000)) {
                m_wyjscie << QString::fromUtf8(m_p.readAll());
                return false;
            }
        }
    }
    // The wait pushes the bytes out at once. No event loop need be running in the test at this
    // moment, and QProcess would otherwise hold them in its buffer.
    void napisz(const QByteArray &tekst) { m_p.write(tekst); m_p.waitForBytesWritten(); }
    // Sends SIGKILL and waits for the end.
    void zabij()
    {
        // Waiting for the end matters: until the process is gone it may still hold its lock and
        // its files, and a cleaning tried straight afterwards would take its trial copy for one in
        // use.
        m_p.kill();
        m_p.waitForFinished();
    }
    // Gives the child's own code after a normal end, such as 0, 2 or 3 from trzymaj. The value -1
    // means that it crashed or was killed, and -2 that waiting for its end did not succeed, so
    // neither can be mistaken for a code of the child.
    int kodWyjscia()
    {
        if (!m_p.waitForFinished(120000))
            return -2;
        return m_p.exitStatus() == QProcess::NormalExit ? m_p.exitCode() : -1;
    }
    std::string wyjscie() const { return m_wyjscie.join(QLatin1Char('\n')).toStdString(); }

private:
    QProcess m_p;
    QStringList m_wyjscie;
};

class Kopia : public ::testing::Test {
protected:
    // A failed login or table set-up shows here; a fatal failure in SetUp keeps the test body from
    // running. The folder member is the one holding the live database, where restores put their
    // trial copies, while s.folder is where tests put the backup files they name themselves.
    void SetUp() override
    {
        ASSERT_TRUE(s.zalogujAdmina());
        przygotujTabele(s);
        folder = QFileInfo(s.inst.companyDb).absolutePath();
    }

    // Backs the company database up through the window, as the menu does once the
    // password is known; returns the file.
    QString zrobKopie()
    {
        // The window is built in backup mode with a password, but the backup starts with the
        // explicit call below. The check is an EXPECT because ASSERT can't be used in a function
        // that returns a value. Call this once per test: a second backup under a taken name goes
        // to another file, while this returns the name asked for.
        TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, dmMain->sHostKopii());
        const QString plik = s.folder.file(QStringLiteral("reczna.gbk"));
        w.edtArchiwum->setText(plik);
        testenv::Responder boxes;
        w.actArchiwizujExecute();
        EXPECT_TRUE(w.bArchiwumUtworzone()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        return plik;
    }

    sesja::Sesja s;
    QString folder;
};

// ---- proposed names and the reminder --------------------------------------------------------

TEST(KopiaNazwa, ProposedArchiveNameFollowsTheDatabasePath)
{
    // The moment is passed in and not read from the clock, so the expected names are fixed: 3
    // March 2011, 14:05:09 becomes "_20110303_140509". Single digits are padded with a zero.
    const QDateTime chwila(QDate(2011, 3, 3), QTime(14, 5, 9));
    struct Przypadek {
        const char *nazwa;
        QString baza;
        QString oczekiwana;
    };
    // The stem ends at the first .gdb or .fdb in the whole path, whatever its letter case, and the
    // moment and ".gbk" follow. With "/srv/a.GdB/firma.fdb" the match lies in the folder name, so
    // the stem is "/srv/a" and the rest is dropped. Without an extension the full path is the
    // stem.
    const Przypadek przypadki[] = {
        {"older extension", QStringLiteral("c:\\dane\\firma.gdb"), QStringLiteral("c:\\dane\\firma_20110303_140509.gbk")},
        {"Firebird 3 extension", QStringLiteral("/srv/dane/firma.fdb"), QStringLiteral("/srv/dane/firma_20110303_140509.gbk")},
        {"letter case ignored", QStringLiteral("/srv/dane/Firma.FDB"), QStringLiteral("/srv/dane/Firma_20110303_140509.gbk")},
        {"first extension ends the stem", QStringLiteral("/srv/a.GdB/firma.fdb"), QStringLiteral("/srv/a_20110303_140509.gbk")},
        // The file stays beside the database instead of landing in whatever folder is current.
        {"no extension keeps the folder", QStringLiteral("/srv/dane/firma"), QStringLiteral("/srv/dane/firma_20110303_140509.gbk")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(TfrmBackupRestore::sProponowanaNazwa(p.baza, chwila), p.oczekiwana);
    }
}

TEST(KopiaPrzypomnienie, DueWhenTheLastBackupPlusTheIntervalLiesBeforeToday)
{
    struct Przypadek {
        const char *nazwa;
        QDate ostatnia;
        int dni;
        QDate dzis;
        bool pytanie;
    };
    // The reminder is due when the last date plus the interval is strictly before today. From 1
    // March with 5 days the limit is 6 March: on the 6th it is quiet, on the 7th it asks. 30
    // December plus 5 is 4 January, so the 5th asks. 10000 days from 1 January 2000 reach into May
    // 2027, past the date tested. An empty date is due whatever the interval.
    const Przypadek przypadki[] = {
        {"interval 5, day 6 after", QDate(2011, 3, 1), 5, QDate(2011, 3, 7), true},
        {"interval 5, day 5 after", QDate(2011, 3, 1), 5, QDate(2011, 3, 6), false},
        {"backup made today", QDate(2011, 3, 7), 1, QDate(2011, 3, 7), false},
        {"interval 1, yesterday", QDate(2011, 3, 6), 1, QDate(2011, 3, 7), false},
        {"interval 1, two days ago", QDate(2011, 3, 5), 1, QDate(2011, 3, 7), true},
        {"across a year end", QDate(2010, 12, 30), 5, QDate(2011, 1, 5), true},
        {"no reminder setting (10000 days)", QDate(2000, 1, 1), 10000, QDate(2026, 12, 15), false},
        {"no backup yet", QDate(), 5, QDate(2011, 3, 7), true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(TdmMain::bPrzypomnienieKopii(p.ostatnia, p.dni, p.dzis), p.pytanie);
    }
}

// Runs the reminder against real records. The cases show an interval of 5 days in force: a backup
// 6 days old brings the question, one 5 days old does not, and with backups 40 days and 1 day old
// the newer one decides.
TEST_F(Kopia, ReminderAsksByTheLastBackupOfThisDatabaseAndNoWritesNothing)
{
    const QDate dzis = QDate::currentDate();
    const QString pytanie = QStringLiteral("Nie wykonano jeszcze kopii bazy danych! Czy chcesz utworzyć archiwum teraz?");
    struct Przypadek {
        const char *nazwa;
        QList<int> dniTemu; // backups made so many days ago
        bool pytanie;
    };
    const Przypadek przypadki[] = {
        {"no backup yet", {}, true},
        {"last backup 6 days ago", {6}, true},
        {"last backup 5 days ago", {5}, false},
        {"an old and a recent backup", {40, 1}, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Removing all records first makes the cases independent of one another. The count is then
        // taken after the case's own rows are in, so a later difference could come from the
        // reminder alone.
        s.admin(QStringLiteral("DELETE FROM AD_BACKUP"));
        for (int dni : p.dniTemu)
            dodajKopie(s, dzis.addDays(-dni));
        const int przed = kopie(s);
        testenv::Responder boxes;
        // Should the password or backup window open after all, it is rejected at once, so the test
        // fails on fired() below and does not hang in a modal window.
        auto okno = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
        if (p.pytanie)
            boxes.answer(Button::No);
        // The result is 0 both when the question is answered No and when no question is asked, so
        // the number of boxes is what tells the two apart.
        EXPECT_EQ(dmMain->iUtworzKopieBazyDanych(false, QString()), 0);
        if (p.pytanie) {
            ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(boxes.last().caption, QStringLiteral("Archiwum bazy danych"));
            EXPECT_EQ(boxes.last().text, pytanie);
            EXPECT_EQ(boxes.last().buttons, testenv::Buttons::YesNo);
        } else {
            EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_FALSE(okno.fired()) << "neither the password nor the backup window opens";
        EXPECT_EQ(kopie(s), przed);
    }
}

// ---- backup ---------------------------------------------------------------------------------

TEST_F(Kopia, BackupWithAPasswordRunsAtOnceAndIsRecorded)
{
    // The responder is in place before the call because the whole run, success box included,
    // happens inside it.
    testenv::Responder boxes;
    // Before a schema upgrade: the password is known, the window backs up as it opens.
    EXPECT_EQ(dmMain->iUtworzKopieBazyDanych(true, QStringLiteral("haslo")), 1);

    // The name holds the moment of the backup, which the test can't know, so the file is found by
    // pattern. Exactly one match is required before its name is used.
    const QStringList pliki = QDir(folder).entryList({QStringLiteral("firma_*.gbk")}, QDir::Files);
    ASSERT_EQ(pliki.size(), 1) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    const QString plik = QDir(folder).filePath(pliki.first());
    EXPECT_GT(QFileInfo(plik).size(), 0);
    QString rdzen = s.inst.companyDb;
    // Cutting the four characters of the extension leaves the stem that the proposed name is built
    // on. It is escaped in the pattern because a folder path may hold characters with a meaning in
    // regular expressions. Eight digits of date and six of time must follow.
    rdzen.chop(4); // ".fdb"
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(rdzen)
                                   + QStringLiteral("_\\d{8}_\\d{6}\\.gbk$"))
                    .match(plik)
                    .hasMatch())
        << plik.toStdString();
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Archiwizacja danych."));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Pomyślnie utworzono plik archiwum ") + plik);
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Information) << "a success is no warning";

    // A backup holds the books: only its owner may read it (it was 0660).
    EXPECT_EQ(tryb(plik), 0600);

    ASSERT_EQ(kopie(s), 1);
    EXPECT_EQ(s.adminWartosc(QStringLiteral("SELECT SCIEZKA FROM AD_BACKUP")).toString(), plik);
    EXPECT_EQ(s.adminWartosc(QStringLiteral("SELECT DODAL FROM AD_BACKUP")).toString(), QStringLiteral("ADMIN"));
    // The record holds the day with the time set to midnight, not the moment of the backup, which
    // fits a reminder that counts in whole days.
    EXPECT_EQ(s.adminWartosc(QStringLiteral("SELECT DATA_DODANIA FROM AD_BACKUP")).toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_GE(s.adminWartosc(QStringLiteral("SELECT ID FROM AD_BACKUP")).toInt(), 500) << "drawn from GEN_AD_BACKUP_ID";

    // The row dates today, so the reminder is quiet now.
    boxes.clear();
    dmMain->iUtworzKopieBazyDanych(false, QString());
    EXPECT_EQ(boxes.count(), 0);

    // The backup holds the data: restored elsewhere it gives the same rows.
    const QString kopia = s.folder.file(QStringLiteral("sprawdzenie.fdb"));
    // Restored into a separate file with an empty host and password, that is through the local
    // engine. Reading from this copy proves that the data are in the archive; the live database
    // would give the same row with a useless backup.
    fb::restoreDatabase({QString(), QStringLiteral("SYSDBA"), QString()}, plik, kopia);
    testenv::Connection c(kopia);
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(QStringLiteral("SELECT OPIS FROM T_KOPIA WHERE ID = 1"));
    sql.execQuery();
    EXPECT_EQ(sql.field(0).asString(), QStringLiteral("przed kopią"));
}

// The window tells in Polish what is being copied and how far it is; the tool's own report
// goes to the daily log as the tool wrote it.
TEST_F(Kopia, TheWindowShowsPolishProgressAndTheLogKeepsTheToolsReport)
{
    const QString plik = s.folder.file(QStringLiteral("postep.gbk"));
    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, QString());
    // Unchecked, the box sends the backup through the engine's services; checked, it starts the
    // gbak program. The run here takes the first way.
    w.chbLokalny->setChecked(false);
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    w.actArchiwizujExecute();
    ASSERT_TRUE(w.bArchiwumUtworzone()) << w.memArchiwum->toPlainText().toStdString();
    const QString okno = w.memArchiwum->toPlainText();
    // The number of tables is left open, since it depends on the database's schema. What matters
    // is that the total is already known when the first table is announced.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Kopiowanie danych\\. Tabela 1 z \\d+: ")).match(okno).hasMatch())
        << okno.toStdString();
    EXPECT_TRUE(okno.contains(QStringLiteral("T_KOPIA"))) << okno.toStdString();
    // The tool's raw lines begin with "gbak:" and use words such as "writing". Their absence shows
    // that lines without a Polish counterpart are dropped from the window and not passed on as
    // they are.
    EXPECT_FALSE(okno.contains(QStringLiteral("gbak"))) << okno.toStdString();
    EXPECT_FALSE(okno.contains(QStringLiteral("writing"))) << okno.toStdString();
    // The daily log is named after the day, for example 20110303.txt, and lies in the log folder
    // of the installation.
    QFile log(dmMain->sSciezkaInstalacji + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
              + QStringLiteral(".txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[ARCHIWUM]")) << "the tool's lines are in the daily log";
}

TEST(KopiaPostep, ToolLinesBecomePolishProgressOrNothing)
{
    struct Przypadek {
        const char *linia;
        const char *polski;
    };
    // A run of the tool's report in its order: tables listed first, then their data.
    const Przypadek przebieg[] = {
        {"gbak:readied database /x/firma.fdb for backup", "Przygotowanie bazy danych do archiwizacji."},
        {"gbak:writing domains", "Zapisywanie definicji domen."},
        {"gbak:writing domain RDB$1", ""},
        {"gbak:writing table JV_DEKRETY", ""},
        {"gbak:writing column ID", ""},
        {"gbak:writing table JV_DOKUMENTY", ""},
        {"gbak:writing data for table JV_DEKRETY", "Kopiowanie danych. Tabela 1 z 2: JV_DEKRETY"},
        {"gbak:   12345 records written", "    wierszy: 12 345"},
        {"gbak:writing constraint INTEG_12", ""},
        {"gbak:writing data for table JV_DOKUMENTY", "Kopiowanie danych. Tabela 2 z 2: JV_DOKUMENTY"},
        {"gbak:closing file, committing, and finishing. 1048576 bytes written", "Zakończono zapis pliku archiwum (1 048 576 bajtów)."},
    };
    // The two counters travel by reference from call to call, so the lines must be fed in the
    // tool's order and both must begin at 0. Two "writing table" lines build the total; each
    // "writing data" line then moves to the next table, giving "1 z 2" and "2 z 2". Non-breaking
    // spaces, which group the digits of numbers, are replaced so that the expected text can use
    // plain ones.
    int iTabela = 0, iTabel = 0;
    for (const Przypadek &p : przebieg)
        EXPECT_EQ(TfrmBackupRestore::sPostepPoPolsku(QString::fromUtf8(p.linia), iTabela, iTabel).replace(QChar(0x00a0), QLatin1Char(' ')),
                  QString::fromUtf8(p.polski))
            << p.linia;
    // With both counters at 0 and no list of tables before the data line, the total is unknown.
    // The text then says "Tabela 1" and leaves out the "z" part.
    iTabela = iTabel = 0;
    EXPECT_EQ(TfrmBackupRestore::sPostepPoPolsku(QStringLiteral("gbak:restoring data for table JV_DEKRETY"), iTabela, iTabel),
              QStringLiteral("Odtwarzanie danych. Tabela 1: JV_DEKRETY"));
}

TEST_F(Kopia, FromTheMenuThePasswordIsAskedAndTheWindowWaits)
{
    testenv::Responder boxes;
    // Cancelling the password ends the call: no backup window, no row.
    {
        // The password is typed before cancelling to show that the typed text has no effect once
        // the window is cancelled.
        auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
            auto *w = static_cast<TfrmHasloSysdba *>(d);
            w->edtHaslo->setText(QStringLiteral("tajne"));
            w->actAnuluj->trigger();
        });
        auto okno = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [](QDialog *d) { d->reject(); });
        EXPECT_EQ(dmMain->iUtworzKopieBazyDanych(true, QString()), 0);
        EXPECT_TRUE(haslo.fired());
        EXPECT_FALSE(okno.fired());
        EXPECT_EQ(kopie(s), 0);
    }

    // A backup that fails (a file below a file) is reported, the window stays open, and
    // closing it records nothing.
    const QString blokada = s.folder.file(QStringLiteral("plik"));
    // A path that runs through a regular file can't be created by any account, root included. That
    // makes the failure certain, which a folder without write permission would not.
    zapisz(blokada, "x");
    bool otwarteDalej = false, czekalo = false;
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        auto *w = static_cast<TfrmHasloSysdba *>(d);
        const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "tajne");
        w->edtHaslo->setText(QStringLiteral("tajne"));
        w->actOk->trigger();
    });
    // These steps run while the call under test is still inside the modal window, so the results
    // are put in variables and checked after it returns. The first is read before the click, when
    // empty progress text and no archive show that nothing has started by itself.
    auto okno = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *w = static_cast<TfrmBackupRestore *>(d);
        czekalo = w->memArchiwum->toPlainText().isEmpty() && !w->bArchiwumUtworzone();
        w->edtArchiwum->setText(blokada + QStringLiteral("/kopia.gbk"));
        w->btnWykonaj->click();
        otwarteDalej = w->isVisible() && !w->bArchiwumUtworzone();
        // A failed backup leaves the window open, so it has to be closed here or the call would
        // never return.
        w->reject();
    });
    EXPECT_EQ(dmMain->iUtworzKopieBazyDanych(true, QString()), 0);
    ASSERT_TRUE(okno.fired());
    EXPECT_TRUE(czekalo) << "without a password given the window waits for the user";
    EXPECT_TRUE(otwarteDalej);
    EXPECT_EQ(kopie(s), 0) << "a failed backup leaves no record, so the reminder keeps asking";
    EXPECT_TRUE(boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Próba archiwizacji nie powiodła się.")))
        << boxes.texts().join(QLatin1Char('\n')).toStdString();
    // No box may claim success next to the failure message, whichever order they came in.
    for (const testenv::RecordedBox &b : boxes.boxes())
        EXPECT_FALSE(b.text.startsWith(QStringLiteral("Pomyślnie"))) << b.text.toStdString();

    // The same run into a writable place is recorded with the file chosen.
    boxes.clear();
    const QString plik = s.folder.file(QStringLiteral("wybrana.gbk"));
    auto haslo2 = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        auto *w = static_cast<TfrmHasloSysdba *>(d);
        const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "tajne");
        w->edtHaslo->setText(QStringLiteral("tajne"));
        w->actOk->trigger();
    });
    // No closing step is needed this time: after a successful backup the window ends by itself and
    // the call returns.
    auto okno2 = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *w = static_cast<TfrmBackupRestore *>(d);
        w->edtArchiwum->setText(plik);
        w->btnWykonaj->click();
    });
    dmMain->iUtworzKopieBazyDanych(true, QString());
    EXPECT_EQ(kopie(s), 1);
    EXPECT_EQ(s.adminWartosc(QStringLiteral("SELECT SCIEZKA FROM AD_BACKUP")).toString(), plik);
    EXPECT_GT(QFileInfo(plik).size(), 0);
}

TEST_F(Kopia, GbakGetsItsArgumentsAsAListAndThePasswordThroughItsEnvironment)
{
    // A stand-in for the tool that records what it was given.
    const QString narzedzia = s.folder.file(QStringLiteral("narzedzia"));
    ASSERT_TRUE(QDir().mkpath(narzedzia));
    // Builds a shell script in the place of gbak with a chosen exit code, with or without an
    // output file. It stores its arguments one per line and the password variable beside itself,
    // finding the folder from $0. The empty loop leaves the last argument, the archive name, in
    // $last.
    auto narzedzie = [&](int kod, bool piszePlik) {
        zapisz(QDir(narzedzia).filePath(QStringLiteral("gbak")),
               QByteArray("#!/bin/sh\n"
                          "d=$(dirname \"$0\")\n"
                          "printf '%s\\n' \"$@\" > \"$d/args.txt\"\n"
                          "printf '%s' \"$ISC_PASSWORD\" > \"$d/env.txt\"\n"
                          "for last; do :; done\n")
                   + (piszePlik ? QByteArray("printf 'kopia' > \"$last\"\n") : QByteArray())
                   + "echo 'gbak:closing file, committing, and finishing.'\n"
                   + "exit " + QByteArray::number(kod) + "\n",
               true);
    };
    // A space, a semicolon and a command substitution would be split or executed if the password
    // ever went through a shell. It must reach the tool's environment character for character.
    const QString haslo = QStringLiteral("ta jne;$(x)");
    // The window is handed back through a pointer because a dialog can be neither copied nor moved
    // out of the function. The tools folder is set after construction, so it replaces the one the
    // window found.
    auto okno = [&](const QString &plik) {
        auto w = std::make_unique<TfrmBackupRestore>(nullptr, false, haslo, true, dmMain->sPlikBazy, QString());
        w->sKatalogNarzedzi = narzedzia;
        w->chbLokalny->setChecked(true);
        w->edtArchiwum->setText(plik);
        return w;
    };

    {
        narzedzie(0, true);
        const QString plik = s.folder.file(QStringLiteral("gbak ok.gbk"));
        auto w = okno(plik);
        testenv::Responder boxes;
        w->actArchiwizujExecute();
        EXPECT_TRUE(w->bArchiwumUtworzone());
        // The tool writes under a working name beside the chosen one, which the complete
        // file then takes.
        const QStringList argumenty = QString::fromUtf8(czytaj(QDir(narzedzia).filePath(QStringLiteral("args.txt"))))
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The count matters as much as the content: four fixed arguments and the file name leave
        // no room for the password. The archive name holds a space and still arrives as one
        // argument, or there would be six lines.
        ASSERT_EQ(argumenty.size(), 5);
        EXPECT_EQ(argumenty.mid(0, 4), (QStringList{QStringLiteral("-v"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                    s.inst.companyDb}));
        EXPECT_TRUE(argumenty[4].startsWith(plik + QStringLiteral(".niepelny-"))) << argumenty[4].toStdString();
        EXPECT_EQ(czytaj(plik), QByteArray("kopia"));
        // The working file was renamed and not copied, or removed after copying, so none is left
        // beside the finished archive.
        EXPECT_EQ(QDir(s.folder.path()).entryList({QStringLiteral("*.niepelny-*")}, QDir::Files), QStringList());
        EXPECT_EQ(QString::fromUtf8(czytaj(QDir(narzedzia).filePath(QStringLiteral("env.txt")))), haslo);
        EXPECT_TRUE(w->memArchiwum->toPlainText().contains(QStringLiteral("Zakończono zapis pliku archiwum")));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Sukces"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Tworzenie pliku zakończone.Sprawdź czy fizycznie plik istnieje.\n\n") + plik);
    }
    // A tool that fails, or one that ends well but writes nothing, is a failed backup.
    for (const auto &[kod, piszePlik] : {std::pair{1, true}, std::pair{0, false}}) {
        // With code 1 the script writes a file and then fails, so the file must be removed and the
        // message gives the code. With code 0 it writes nothing, so a clean exit is not enough and
        // the message names the missing file instead.
        SCOPED_TRACE(kod);
        narzedzie(kod, piszePlik);
        const QString plik = s.folder.file(QStringLiteral("gbak zle %1.gbk").arg(kod));
        auto w = okno(plik);
        testenv::Responder boxes;
        w->actArchiwizujExecute();
        EXPECT_FALSE(w->bArchiwumUtworzone());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, kod ? QStringLiteral("Próba archiwizacji nie powiodła się.\n\nProgram archiwizujący nie "
                                                          "utworzył pliku archiwum (zakończył się kodem 1); jego komunikaty "
                                                          "zapisano w dzienniku programu.")
                                         : QStringLiteral("Próba archiwizacji nie powiodła się.\n\nPlik archiwum nie powstał "
                                                          "lub jest pusty: ") + plik);
        EXPECT_FALSE(QFileInfo::exists(plik)) << "no half-made backup is left behind";
    }
    // A tools folder that does not exist is named in the message.
    {
        auto w = okno(s.folder.file(QStringLiteral("brak.gbk")));
        w->sKatalogNarzedzi = s.folder.file(QStringLiteral("brak-folderu"));
        testenv::Responder boxes;
        w->actArchiwizujExecute();
        EXPECT_FALSE(w->bArchiwumUtworzone());
        // The first box names the missing folder. The second is the general failure text without a
        // reason added, unlike the failures above, where the reason follows in the same box.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Błąd"));
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(w->sKatalogNarzedzi + QStringLiteral(" Wskazany katalog nie istnieje !")));
        EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Próba archiwizacji nie powiodła się."));
    }
}

// A bare file name with "Archiwizuj na serwer lokalny": the tool runs in its own folder and
// wrote the backup there (readable by all, never removed) while the user read that none was
// made. The backup goes where the name points from the program's folder, for the owner alone;
// a failed one leaves no file in either folder.
TEST_F(Kopia, ABareNameBacksUpWhereItPointsOrLeavesNothing)
{
    const QString narzedzia = s.folder.file(QStringLiteral("narzedzia"));
    const QString roboczy = s.folder.file(QStringLiteral("roboczy"));
    ASSERT_TRUE(QDir().mkpath(narzedzia) && QDir().mkpath(roboczy));
    // Puts the working folder back when the test ends, also when an ASSERT leaves it early, since
    // other tests in the process share that folder. It must be created before setCurrent so that
    // it remembers the old one.
    const struct Powrot {
        QString sFolder = QDir::currentPath();
        ~Powrot() { QDir::setCurrent(sFolder); }
    } powrot;
    ASSERT_TRUE(QDir::setCurrent(roboczy));
    for (const int kod : {0, 1}) {
        SCOPED_TRACE(kod);
        // The stand-in writes its last argument as the tool does: from its own folder.
        zapisz(QDir(narzedzia).filePath(QStringLiteral("gbak")),
               QByteArray("#!/bin/sh\nfor last; do :; done\nprintf 'kopia' > \"$last\"\n"
                          "echo 'gbak:closing file, committing, and finishing.'\nexit ")
                   + QByteArray::number(kod) + "\n",
               true);
        TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, QString());
        w.sKatalogNarzedzi = narzedzia;
        w.chbLokalny->setChecked(true);
        const QString nazwa = QStringLiteral("kopia%1.gbk").arg(kod);
        w.edtArchiwum->setText(nazwa);
        testenv::Responder boxes;
        w.actArchiwizujExecute();
        // The expected place is worked out from the current folder set above, not from the tools
        // folder in which the script lives.
        const QString plik = QDir(roboczy).filePath(nazwa);
        EXPECT_EQ(w.bArchiwumUtworzone(), kod == 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
        // The pattern has no extension, so it would catch a working file such as "kopia1.gbk" with
        // a suffix as well as a finished archive.
        EXPECT_EQ(QDir(narzedzia).entryList({QStringLiteral("kopia*")}, QDir::Files), QStringList());
        if (kod == 0) {
            // The window reports the full path although a bare name was typed, so whoever uses it
            // later does not depend on the current folder.
            EXPECT_EQ(w.sUtworzonyPlik(), plik);
            EXPECT_EQ(czytaj(plik), QByteArray("kopia"));
            EXPECT_EQ(tryb(plik), 0600u);
        }
        // The first run's backup, and nothing of the failed one.
        EXPECT_EQ(QDir(roboczy).entryList({QStringLiteral("kopia*")}, QDir::Files), QStringList{QStringLiteral("kopia0.gbk")});
    }
}

TEST_F(Kopia, RealGbakBacksUpTheOpenEmbeddedDatabase)
{
    const QString plik = s.folder.file(QStringLiteral("gbak.gbk"));
    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, QString());
    // The real program is needed here. Without it the test ends at this point, and the helper is
    // given the name of the package that provides it.
    if (!testenv::requireExecutable(QDir(w.sKatalogNarzedzi).filePath(QStringLiteral("gbak")), QStringLiteral("firebird3.0-utils")))
        return;
    w.chbLokalny->setChecked(true);
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    w.actArchiwizujExecute();
    ASSERT_TRUE(w.bArchiwumUtworzone()) << w.memArchiwum->toPlainText().toStdString();
    EXPECT_EQ(tryb(plik), 0600);
    // The archive is judged by restoring it into a new file and counting its rows, not by its
    // size.
    const QString kopia = s.folder.file(QStringLiteral("z-gbak.fdb"));
    fb::restoreDatabase({QString(), QStringLiteral("SYSDBA"), QString()}, plik, kopia);
    testenv::Connection c(kopia);
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(QStringLiteral("SELECT COUNT(*) FROM T_KOPIA"));
    sql.execQuery();
    EXPECT_EQ(sql.field(0).asInteger(), 1);
}

// A backup on a full disk, by either route: the box names the cause in Polish (the tool's and
// the engine's English lines stay in the log), and no archive is left behind.
TEST_F(Kopia, ABackupOnAFullDiskNamesTheCauseInPolish)
{
    // Each route gets a fresh small disk, so what the first run left can't influence the second.
    // The disk is filled before the window is created, and the expected message is the same for
    // both routes.
    for (const bool gbak : {false, true}) {
        SCOPED_TRACE(gbak ? "gbak" : "services");
        testenv::SmallFileSystem dysk(256 * 1024);
        if (!dysk.mounted()) {
            testenv::reportMissingTool(QStringLiteral("a file system of the test's own (") + dysk.reason() + QLatin1Char(')'));
            return;
        }
        dysk.fill();
        TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, QString());
        if (gbak && !testenv::requireExecutable(QDir(w.sKatalogNarzedzi).filePath(QStringLiteral("gbak")),
                                                QStringLiteral("firebird3.0-utils")))
            return;
        // The flag picks the route: checked for the gbak program, unchecked for the engine's
        // services.
        w.chbLokalny->setChecked(gbak);
        w.edtArchiwum->setText(dysk.file(QStringLiteral("kopia.gbk")));
        testenv::Responder boxes;
        w.actArchiwizujExecute();
        EXPECT_FALSE(w.bArchiwumUtworzone());
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("Próba archiwizacji nie powiodła się.\n\nBrak miejsca na dysku: plik archiwum nie zmieścił "
                                 "się w folderze %1. Zwolnij miejsce na dysku albo wybierz inny folder i powtórz "
                                 "archiwizację.")
                      .arg(QDir::toNativeSeparators(dysk.path())))
            << w.memArchiwum->toPlainText().toStdString();
        // The raw report would show itself by the program's name or by the word "error" in any
        // letter case. All boxes are searched, not just the last.
        for (const QString &t : boxes.texts())
            EXPECT_FALSE(t.contains(QLatin1String("gbak")) || t.contains(QLatin1String("error"), Qt::CaseInsensitive))
                << t.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dysk.file(QStringLiteral("kopia.gbk"))));
    }
}

// Two programs back up one database under the same proposed name (the same second): the second
// backup takes the next free name and the first file stays the first backup, by either route.
TEST_F(Kopia, TwoLocalBackupsUnderOneNameNeverReplaceEachOther)
{
    for (const bool gbak : {false, true}) {
        SCOPED_TRACE(gbak ? "gbak" : "services");
        // The two routes get different names, marked by the extra "g". With one name the second
        // route would find files of the first and its numbering would not start from a free name.
        const QString plik = s.folder.file(gbak ? QStringLiteral("firma_20260105_081500g.gbk")
                                                : QStringLiteral("firma_20260105_081500.gbk"));
        QStringList zapisane;
        for (int i = 0; i < 2; ++i) {
            TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), true, dmMain->sPlikBazy, QString());
            if (gbak && !testenv::requireExecutable(QDir(w.sKatalogNarzedzi).filePath(QStringLiteral("gbak")),
                                                    QStringLiteral("firebird3.0-utils")))
                return;
            w.chbLokalny->setChecked(gbak);
            w.edtArchiwum->setText(plik);
            testenv::Responder boxes;
            w.actArchiwizujExecute();
            ASSERT_TRUE(w.bArchiwumUtworzone()) << w.memArchiwum->toPlainText().toStdString();
            zapisane << w.sUtworzonyPlik();
            // The second backup must tell the user that the name was taken, in the progress text,
            // and must name the file really used in its box, because that is not the one typed.
            if (i == 1) {
                EXPECT_TRUE(w.memArchiwum->toPlainText().contains(QStringLiteral("jest już zajęty")))
                    << w.memArchiwum->toPlainText().toStdString();
                EXPECT_TRUE(boxes.texts().join(QLatin1Char('\n')).contains(zapisane.last()))
                    << boxes.texts().join(QLatin1Char('\n')).toStdString();
            }
            // A row added after each backup makes the archives differ by exactly one row. The IDs
            // are 10 and 11 for services and 20 and 21 for gbak, so the primary key is not
            // violated. The first pair holds 1 and 2 rows, the second 3 and 4.
            s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (%1, 'po kopii')").arg(gbak ? 20 + i : 10 + i));
        }
        QString drugi = plik;
        // Four characters from the end is just before ".gbk", so the expected second name is
        // "firma_20260105_081500_2.gbk" in the services run.
        drugi.insert(drugi.size() - 4, QStringLiteral("_2"));
        EXPECT_EQ(zapisane, (QStringList{plik, drugi}));
        // Each file holds its own backup: the first one fewer rows than the second.
        QList<int> wiersze;
        for (const QString &f : zapisane) {
            const QString kopia = f + QStringLiteral(".fdb");
            fb::restoreDatabase({QString(), QStringLiteral("SYSDBA"), QString()}, f, kopia);
            testenv::Connection c(kopia);
            fb::Sql sql(&c.db, &c.tr);
            sql.setSql(QStringLiteral("SELECT COUNT(*) FROM T_KOPIA"));
            sql.execQuery();
            wiersze << sql.field(0).asInteger();
        }
        ASSERT_EQ(wiersze.size(), 2);
        EXPECT_EQ(wiersze[1], wiersze[0] + 1);
    }
}

// ---- restore --------------------------------------------------------------------------------

TEST_F(Kopia, RestoreAsksNamingBothFilesAndReplacesTheDatabaseTheSessionUses)
{
    const QString plik = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    s.firma(QStringLiteral("UPDATE T_KOPIA SET OPIS = 'zmieniony' WHERE ID = 1"));
    ASSERT_EQ(wiersze(s), QStringLiteral("1=zmieniony;2=po kopii"));
    // Remembered before the restore, to show later that the new file was made with the page size
    // the database had.
    const int stronaPrzed = s.firmaWartosc(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt();

    // The fourth argument, false here, opens the window for restoring: the archive field starts
    // empty and the backup action is disabled.
    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, dmMain->sPlikBazy, QString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Odtworzenie bazy danych."));
    EXPECT_TRUE(w.edtArchiwum->text().isEmpty());
    EXPECT_FALSE(w.actArchiwizuj->isEnabled());

    // Nothing happens without a file, nor when the question is answered No.
    {
        // The first attempt has an empty file name and must end before any question is asked. The
        // second has one and gets as far as the question, whose default button is No, so a
        // careless Enter does not replace the database.
        testenv::Responder boxes;
        w.actPrzywrocExecute();
        EXPECT_EQ(boxes.count(), 0);
        w.edtArchiwum->setText(plik);
        boxes.answer(Button::No);
        w.actPrzywrocExecute();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Odtworzenie bazy danych."));
        EXPECT_TRUE(boxes.last().text.contains(s.inst.companyDb)) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(plik));
        EXPECT_EQ(boxes.last().defaultButton, Button::No);
        EXPECT_FALSE(w.bOdtworzono());
        EXPECT_EQ(wiersze(s), QStringLiteral("1=zmieniony;2=po kopii"));
    }

    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    ASSERT_TRUE(w.bOdtworzono()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Archiwizacja danych."));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Pomyślnie odtworzono plik archiwum : ") + plik);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.memArchiwum->toPlainText().isEmpty()) << "the restore's progress lines are shown";

    // Both later changes are gone: the updated text is back to the old one and the inserted row no
    // longer exists. The restore replaces the database and merges nothing.
    EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią"));
    EXPECT_EQ(tryb(s.inst.companyDb), 0600)
        << "the restored database is the owner's alone";
    EXPECT_EQ(s.firmaWartosc(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), stronaPrzed);
    EXPECT_EQ(pozostalosci(folder), QStringList());
    // The session works on the restored database again.
    ASSERT_TRUE(dmMain->dbGlowna->connected());
    // This query uses the session's own connection and transaction objects, which existed before
    // the restore. It would fail if they had not been connected to the new file.
    fb::Sql sql(dmMain->dbGlowna, dmMain->tsnGlowna);
    sql.setSql(QStringLiteral("SELECT COUNT(*) FROM T_KOPIA"));
    sql.execQuery();
    EXPECT_EQ(sql.field(0).asInteger(), 1);
}

TEST_F(Kopia, FailedRestoreLeavesTheLiveDatabaseAsItWas)
{
    const QString dobra = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    const QString zepsuta = s.folder.file(QStringLiteral("zepsuta.gbk"));
    QByteArray tresc = czytaj(dobra);
    ASSERT_GT(tresc.size(), 1000);
    // Half of a real archive still begins as a valid one, so the engine accepts it and runs out of
    // data in the middle. The size check above makes sure that there is something to cut.
    tresc.truncate(tresc.size() / 2); // a backup cut off half way

    struct Przypadek {
        const char *nazwa;
        QByteArray tresc;
    };
    const Przypadek przypadki[] = {
        {"not a backup at all", QByteArray("to nie jest plik archiwum\n").repeated(50)},
        {"a backup cut off half way", tresc},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // At the end of a cut-off file the engine asks on the terminal for the next volume;
        // only without one to wait on does it go on (and end without an error).
        if (p.tresc == tresc && !bezTerminala()) {
            std::cerr << "skipped: " << p.nazwa << " (the engine would wait on the terminal)\n";
            continue;
        }
        zapisz(zepsuta, p.tresc);
        TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, dmMain->sPlikBazy, QString());
        w.edtArchiwum->setText(zepsuta);
        testenv::Responder boxes;
        boxes.answer(Button::Yes);
        w.actPrzywrocExecute();
        EXPECT_FALSE(w.bOdtworzono()) << w.memArchiwum->toPlainText().right(1500).toStdString();
        // The first box is the confirmation and the second the failure. More than two would mean
        // that the user is told twice.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Archiwizacja danych."));
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Próba przywrocenia bazy dancyh nie powiodła się.\n\n")))
            << boxes.last().text.toStdString();
        // The fixed opening with its two line breaks takes 50 characters, so a text longer than 52
        // must carry something after it.
        EXPECT_GT(boxes.last().text.size(), 52) << "the engine's reason follows";
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią;2=po kopii"));
        EXPECT_EQ(pozostalosci(folder), QStringList());
        EXPECT_TRUE(dmMain->dbGlowna->connected());
    }
}

// A restore onto a disk that fills up part way: the box names the cause in Polish, the
// database the session uses keeps its rows and no trial copy is left beside it.
TEST_F(Kopia, ARestoreOnAFullDiskNamesTheCauseInPolishAndKeepsTheDatabase)
{
    const QString plik = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    // The company database on a disk of its own with room for little more than itself.
    const qint64 rozmiar = QFileInfo(s.inst.companyDb).size();
    // Leaves half a mebibyte over the size of the database: enough to copy it here and log in, too
    // little for a second copy of it beside the first.
    testenv::SmallFileSystem dysk(rozmiar + 512 * 1024);
    if (!dysk.mounted()) {
        testenv::reportMissingTool(QStringLiteral("a file system of the test's own (") + dysk.reason() + QLatin1Char(')'));
        return;
    }
    const QString baza = dysk.file(QStringLiteral("firma.fdb"));
    // The session is closed before the copy, so the file is not in use while it is read. The path
    // in AD_BAZY is then changed, and the next login opens the database at its new place, which
    // the check of sPlikBazy confirms.
    s.usunDane();
    ASSERT_TRUE(QFile::copy(s.inst.companyDb, baza));
    QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
    s.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = ? WHERE ID = ?"), {baza, s.bazaId()});
    s.utworzDane();
    ASSERT_TRUE(s.zalogujAdmina());
    ASSERT_EQ(dmMain->sPlikBazy, baza);
    // Filling comes last, when the database is in place and the session is open on it, so that the
    // lack of room hits the restore and not the preparation.
    dysk.fill();
    // Reads through the session's own connection, which is now on the moved database, so the rows
    // come from the file the restore was aimed at.
    auto wierszeBazy = [] {
        fb::Sql sql(dmMain->dbGlowna, dmMain->tsnGlowna);
        sql.setSql(QStringLiteral("SELECT LIST(ID || '=' || OPIS, ';') FROM (SELECT * FROM T_KOPIA ORDER BY ID)"));
        sql.execQuery();
        return sql.field(0).asString();
    };
    ASSERT_EQ(wierszeBazy(), QStringLiteral("1=przed kopią;2=po kopii"));

    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, dmMain->sPlikBazy, QString());
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    EXPECT_FALSE(w.bOdtworzono()) << w.memArchiwum->toPlainText().right(1500).toStdString();
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Próba przywrocenia bazy dancyh nie powiodła się.\n\nBrak miejsca na dysku: odtwarzana baza nie "
                             "zmieściła się w folderze %1. Baza danych pozostała bez zmian. Zwolnij miejsce na dysku i "
                             "powtórz odtwarzanie.")
                  .arg(QDir::toNativeSeparators(dysk.path())));
    // The user's box has the Polish cause, while the window's text keeps the system's message for
    // ENOSPC. It is compared through a helper because its wording depends on the locale.
    EXPECT_TRUE(sys::namesSystemError(w.memArchiwum->toPlainText(), ENOSPC))
        << "the engine's words stay in the window's log, in the locale's language";
    for (const QString &t : boxes.texts())
        EXPECT_FALSE(t.contains(QLatin1String("gbak")) || t.contains(QLatin1String("error"), Qt::CaseInsensitive))
            << t.toStdString();
    EXPECT_EQ(pozostalosci(dysk.path()), QStringList());
    // If the session was left disconnected, it is opened again here; the comma makes the
    // expression true once open has returned. The rows can then be read either way.
    ASSERT_TRUE(dmMain->dbGlowna->connected() || (dmMain->dbGlowna->open(), true));
    EXPECT_EQ(wierszeBazy(), QStringLiteral("1=przed kopią;2=po kopii"));
    // The small disk is a local of this test and goes before the fixture's session does, so the
    // connection to the database on it has to be closed first.
    s.usunDane();
}

TEST_F(Kopia, RestoreIsRefusedWhileAnotherConnectionUsesTheDatabase)
{
    const QString plik = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    // A second connection to the same file, with a transaction started, stands for another user.
    // It lives until the end of the test, through the whole restore attempt.
    testenv::Connection inny(s.inst.companyDb);
    inny.tr.start();

    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, dmMain->sPlikBazy, QString());
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    EXPECT_FALSE(w.bOdtworzono());
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("inne połączenia"))) << boxes.last().text.toStdString();
    EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią;2=po kopii"));
    EXPECT_EQ(pozostalosci(folder), QStringList());
    // The session must be usable again after a refusal, not just after a successful restore.
    EXPECT_TRUE(dmMain->dbGlowna->connected());
}

TEST_F(Kopia, RestoreIsRefusedWhenTheDatabaseCannotBeOpenedForTheCheck)
{
    const QString plik = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    // As after the logout that a restore begins with: this process holds no connection.
    s.usunDane();

    // A program outside the installation holds the file with an engine that shares it with
    // no one, so the check cannot count its connection.
    DrugiProces inny({QStringLiteral("hold"), s.inst.companyDb, s.folder.file(QStringLiteral("obcy-silnik"))});
    // The restore must not begin before the other process really holds the file, or it could
    // succeed and the test would prove nothing.
    ASSERT_TRUE(inny.czekajNa(QStringLiteral("ready"))) << inny.wyjscie();

    // The path comes from the installation and not from dmMain, because the session's data were
    // dropped above.
    TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, s.inst.companyDb, QString());
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    EXPECT_FALSE(w.bOdtworzono());
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Nie można otworzyć bazy danych, aby sprawdzić")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(pozostalosci(folder), QStringList());

    // That program goes on committing into the file it holds; nothing it writes is lost.
    inny.napisz("\n");
    ASSERT_TRUE(inny.czekajNa(QStringLiteral("committed"))) << inny.wyjscie();
    // The other process has to be gone before the rows are read, since its engine shares the file
    // with no one. Row 3 in the result shows that it wrote into the live database and not into a
    // file that had been replaced.
    ASSERT_EQ(inny.kodWyjscia(), 0) << inny.wyjscie();
    EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią;2=po kopii;3=drugi proces"));
}

TEST_F(Kopia, ARestoreKilledPartWayKeepsTheDatabaseAndItsTrialCopyGoesLater)
{
    const QString plik = zrobKopie();
    s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    // A backup recorded today keeps the reminder quiet at login.
    dodajKopie(s, QDate::currentDate());

    struct Przypadek {
        const char *nazwa;
        QString linia;   // the progress line the restore is killed at
        bool przezLogowanie; // cleaned at login, else by the next restore
    };
    // The first text appears while rows are being written, so the trial copy is unfinished. The
    // second comes at the end of the engine's work, when the copy is complete but the live
    // database has not been replaced. Each case also tries a different way of clearing the
    // remains.
    const Przypadek przypadki[] = {
        {"killed while the data is written, cleaned at login", QStringLiteral("Odtwarzanie danych"), true},
        {"killed at the closing step, cleaned by the next restore", QStringLiteral("Zakończono odtwarzanie"), false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        DrugiProces odtwarzanie({QStringLiteral("restore"), s.inst.companyDb, plik, p.linia});
        ASSERT_TRUE(odtwarzanie.czekajNa(QStringLiteral("stopped"))) << odtwarzanie.wyjscie();
        // Taken while the child stands still inside the restore, so the list can't change. The
        // same list is compared again after the cleaning attempt and after the kill.
        const QStringList trwajace = pozostalosci(folder);
        ASSERT_EQ(trwajace.size(), 2) << trwajace.join(QLatin1Char(' ')).toStdString() << ": the trial copy and its lock";
        // The copy of the books being made is no one else's from its first byte (the engine made
        // it 0660): what the restore has made so far is reachable by its owner alone.
        for (const QString &n : trwajace)
            EXPECT_EQ(tryb(QDir(folder).filePath(n)) & 077u, 0u) << n.toStdString() << " " << std::oct << tryb(QDir(folder).filePath(n));
        // The result is the number of trial copies removed. It is 0 here because the process that
        // made the copy is alive, even though it makes no progress.
        EXPECT_EQ(TfrmBackupRestore::iUsunKopieProbne(s.inst.companyDb), 0) << "a restore still running keeps its copy";
        EXPECT_EQ(pozostalosci(folder), trwajace);

        odtwarzanie.zabij();
        // A killed process can't tidy up, so both files must still be there. This makes sure that
        // the cleaning below has something to remove.
        EXPECT_EQ(pozostalosci(folder), trwajace);
        EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią;2=po kopii")) << "the live database is untouched";

        if (p.przezLogowanie) {
            testenv::Responder boxes;
            // The call made at login clears abandoned trial copies even when it has nothing to
            // ask. The backup recorded today keeps it silent, so no box may appear.
            dmMain->iUtworzKopieBazyDanych(false, QString());
            EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        } else {
            TfrmBackupRestore w(nullptr, false, QStringLiteral("haslo"), false, dmMain->sPlikBazy, QString());
            w.edtArchiwum->setText(plik);
            testenv::Responder boxes;
            boxes.answer(Button::Yes);
            w.actPrzywrocExecute();
            EXPECT_TRUE(w.bOdtworzono()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            // This restore goes through and really replaces the database, which loses row 2. The
            // row is inserted again to bring the table back to the state that each case starts
            // from.
            EXPECT_EQ(wiersze(s), QStringLiteral("1=przed kopią"));
            s.firma(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
        }
        EXPECT_EQ(pozostalosci(folder), QStringList());
    }
}

TEST_F(Kopia, ABackupKilledPartWayLeavesNothingUnderTheChosenName)
{
    const QString przerwana = s.folder.file(QStringLiteral("przerwana.gbk"));
    // Four arguments lead the hook to the window run, and "backup" selects the backup. It stops at
    // the first table's data, when the archive has been begun but not finished.
    DrugiProces archiwizacja({QStringLiteral("backup"), s.inst.companyDb, przerwana, QStringLiteral("Kopiowanie danych")});
    ASSERT_TRUE(archiwizacja.czekajNa(QStringLiteral("stopped"))) << archiwizacja.wyjscie();
    archiwizacja.zabij();
    EXPECT_FALSE(QFileInfo::exists(przerwana));
    // The chosen name stays free because the data go to a working file first. What remains is that
    // file and its lock, recognisable by their suffix.
    const QStringList niepelne = QDir(s.folder.path()).entryList({QStringLiteral("*.niepelny-*")}, QDir::Files);
    EXPECT_EQ(niepelne.size(), 2) << niepelne.join(QLatin1Char(' ')).toStdString() << ": the partial file and its lock";

    // The next backup into the folder clears what the killed one left.
    const QString plik = zrobKopie();
    // The new backup has another name, "reczna.gbk", yet it clears the remains of the interrupted
    // one: the cleaning goes by folder and not by the name being written.
    EXPECT_GT(QFileInfo(plik).size(), 0);
    EXPECT_EQ(QDir(s.folder.path()).entryList({QStringLiteral("*.niepelny-*")}, QDir::Files), QStringList());
}

// ---- through a server -----------------------------------------------------------------------

class KopiaSerwer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testenv::loopbackServer();
        if (!server)
            return;
        // The folder is created inside the server's database folder, because with the services
        // route the server process itself reads and writes the database and the archives there.
        dir = std::make_unique<QTemporaryDir>(server->databaseFolder() + QStringLiteral("/kopia-XXXXXX"));
        ASSERT_TRUE(dir->isValid());
        sciezka = dir->filePath(QStringLiteral("firma.fdb"));
        fb::Database db;
        db.setDatabaseName(nazwa());
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        // The page size of 8192 is given explicitly so that the restore test can compare it with
        // that of the restored database.
        db.createDatabase(8192, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        testenv::runScript(db, QStringLiteral("CREATE TABLE T_KOPIA (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40));\n"
                                              "INSERT INTO T_KOPIA VALUES (1, 'przed kopią');\n"));
        // No connection may stay open after the set-up, since a restore is refused while another
        // one uses the database.
        db.close();
    }

    QString nazwa() const { return server->host() + QLatin1Char(':') + sciezka; }

    // Opens a connection of its own for this one query and lets it go on return, so it can't stand
    // in the way of a later restore. The value is taken out before the statement is closed.
    QVariant wartosc(const QString &tekst)
    {
        testenv::Connection c(nazwa(), QStringLiteral("SYSDBA"), server->sysdbaPassword());
        fb::Sql sql(&c.db, &c.tr);
        sql.setSql(tekst);
        sql.execQuery();
        const QVariant v = sql.field(0).value();
        sql.close();
        c.tr.commit();
        return v;
    }
    // Like wartosc, it holds its connection just for the call. The explicit commit makes the
    // change visible to the connections opened afterwards.
    void wykonaj(const QString &tekst)
    {
        testenv::Connection c(nazwa(), QStringLiteral("SYSDBA"), server->sysdbaPassword());
        fb::executeImmediate(c.db, c.tr, tekst);
        c.tr.commit();
    }

    // Runs one backup of the server's database and returns whether an archive was made. Path and
    // host go to the window separately, not joined as in nazwa. When it fails, the general failure
    // text must have been shown, so callers testing a wrong password need to check just the result
    // and the absence of a file.
    bool archiwizuj(const QString &haslo, const QString &plik, bool gbak)
    {
        TfrmBackupRestore w(nullptr, false, haslo, true, sciezka, server->host());
        w.edtArchiwum->setText(plik);
        w.chbLokalny->setChecked(gbak);
        testenv::Responder boxes;
        w.actArchiwizujExecute();
        if (!w.bArchiwumUtworzone()) {
            EXPECT_TRUE(boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Próba archiwizacji nie powiodła się.")));
        }
        return w.bArchiwumUtworzone();
    }

    // Archives written by the gbak route go to this folder, as that program runs on the client's
    // side. Those written by the server's services go to dir.
    testenv::TempFolder folder;
    testenv::FirebirdServer *server = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    QString sciezka;
};

TEST_F(KopiaSerwer, BackupAndRestoreThroughTheServersServices)
{
    const QString plik = dir->filePath(QStringLiteral("firma.gbk"));
    // The wrong password comes first, while no archive exists yet, and must leave no file. It also
    // shows that the server checks the password, so the success below means something.
    EXPECT_FALSE(archiwizuj(QStringLiteral("zle-haslo"), dir->filePath(QStringLiteral("zla.gbk")), false));
    EXPECT_FALSE(QFileInfo::exists(dir->filePath(QStringLiteral("zla.gbk"))));
    ASSERT_TRUE(archiwizuj(server->sysdbaPassword(), plik, false));
    EXPECT_GT(QFileInfo(plik).size(), 0);

    wykonaj(QStringLiteral("INSERT INTO T_KOPIA VALUES (2, 'po kopii')"));
    TfrmBackupRestore w(nullptr, false, server->sysdbaPassword(), false, sciezka, server->host());
    w.edtArchiwum->setText(plik);
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    ASSERT_TRUE(w.bOdtworzono()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    // The first box is the question. With a server it has to name the host too, because the same
    // path may exist on several machines.
    EXPECT_TRUE(boxes.boxes()[0].text.contains(server->host()));
    EXPECT_EQ(wartosc(QStringLiteral("SELECT COUNT(*) FROM T_KOPIA")).toInt(), 1);
    EXPECT_EQ(wartosc(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192) << "the backup's page size";
    EXPECT_EQ(pozostalosci(dir->path()), QStringList());
}

// Two workstations back up under the same proposed name (the same second): the second backup
// takes the next free name on the server instead of writing over the first, and neither file
// is readable by other accounts of the server's machine.
TEST_F(KopiaSerwer, TwoBackupsUnderOneNameGoToTwoFilesKeptFromOthers)
{
    // The name is fixed instead of proposed, which stands for two workstations that start in the
    // same second. Both runs use the services, so the server finds the name taken.
    const QString plik = dir->filePath(QStringLiteral("firma_20260105_081500.gbk"));
    QStringList zapisane;
    for (int i = 0; i < 2; ++i) {
        TfrmBackupRestore w(nullptr, false, server->sysdbaPassword(), true, sciezka, server->host());
        w.edtArchiwum->setText(plik);
        testenv::Responder boxes;
        w.actArchiwizujExecute();
        ASSERT_TRUE(w.bArchiwumUtworzone()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        zapisane << w.sUtworzonyPlik();
    }
    EXPECT_EQ(zapisane, (QStringList{plik, dir->filePath(QStringLiteral("firma_20260105_081500_2.gbk"))}));
    for (const QString &f : zapisane) {
        EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
        // Just the rights of other accounts are tested, not those of the group. The file belongs
        // to the server's account, so an exact mode such as 0600 is not demanded.
        EXPECT_FALSE(QFileInfo(f).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther)) << f.toStdString();
    }
    // The second file is a whole backup of the database.
    TfrmBackupRestore w(nullptr, false, server->sysdbaPassword(), false, sciezka, server->host());
    // Restoring the second file shows that it is complete and was not cut short or mixed with the
    // first.
    w.edtArchiwum->setText(zapisane.last());
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    EXPECT_TRUE(w.bOdtworzono()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KopiaSerwer, FailedRestoreThroughTheServerLeavesTheDatabase)
{
    const QString zepsuta = dir->filePath(QStringLiteral("zepsuta.gbk"));
    zapisz(zepsuta, QByteArray("to nie jest plik archiwum\n").repeated(50));
    TfrmBackupRestore w(nullptr, false, server->sysdbaPassword(), false, sciezka, server->host());
    w.edtArchiwum->setText(zepsuta);
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    w.actPrzywrocExecute();
    EXPECT_FALSE(w.bOdtworzono());
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Próba przywrocenia bazy dancyh nie powiodła się.")));
    // The database must still answer with its old row, read over a new connection, and the
    // server's folder must hold no trial copy.
    EXPECT_EQ(wartosc(QStringLiteral("SELECT OPIS FROM T_KOPIA")).toString(), QStringLiteral("przed kopią"));
    EXPECT_EQ(pozostalosci(dir->path()), QStringList());
}

TEST_F(KopiaSerwer, GbakReachesTheServerWithThePasswordFromItsEnvironment)
{
    const QString narzedzia = TfrmBackupRestore::sZnajdzKatalogNarzedzi(QString());
    // The program is looked for before the first backup. Without this, the failure expected for
    // the wrong password would also come from a missing program and would prove nothing.
    if (!testenv::requireExecutable(QDir(narzedzia).filePath(QStringLiteral("gbak")), QStringLiteral("firebird3.0-utils")))
        return;
    // The server checks the password, so only one that reached the tool lets it in.
    EXPECT_FALSE(archiwizuj(QStringLiteral("zle-haslo"), folder.file(QStringLiteral("zla.gbk")), true));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("zla.gbk"))));
    const QString plik = folder.file(QStringLiteral("gbak.gbk"));
    ASSERT_TRUE(archiwizuj(server->sysdbaPassword(), plik, true));
    EXPECT_GT(QFileInfo(plik).size(), 0);
}

} // namespace
