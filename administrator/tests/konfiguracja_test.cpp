// config.kcf: the bytes at their offsets, the read-back, and records that cannot be written.

#include "administrator/konfiguracja.h"

#include "testing/testenv.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(Konfiguracja, RecordBytesStandAtTheirOffsets)
{
    testenv::TempFolder folder;
    RekordKonfiguracji r;
    r.sHost = QStringLiteral("serwer");
    r.sArchiwum = QStringLiteral("Archiwum niewymagane");
    r.sFirebird = QStringLiteral("/usr/lib/firebird");
    r.sBazaAdmin = QStringLiteral("/srv/kelm/administracja żółw.fdb");
    r.bSieciowa = 1;
    const QString file = folder.file(QStringLiteral("config.kcf"));
    QString error;
    ASSERT_TRUE(bZapiszKonfiguracje(file, r, &error)) << error.toStdString();

    const QByteArray b = readAll(file);
    ASSERT_EQ(b.size(), 416);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 0), 10);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 4), 100);
    EXPECT_EQ(QByteArray(b.constData() + 8), QByteArray("serwer"));
    EXPECT_EQ(QByteArray(b.constData() + 108), QByteArray("Archiwum niewymagane"));
    EXPECT_EQ(QByteArray(b.constData() + 208), QByteArray("/usr/lib/firebird"));
    // Code page 1250: ż = 0xBF, ó = 0xF3, ł = 0xB3.
    EXPECT_EQ(QByteArray(b.constData() + 308), QByteArray("/srv/kelm/administracja \xBF\xF3\xB3w.fdb"));
    EXPECT_EQ(quint8(b[408]), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 412), 123);
    // Each text field is zero after its text up to the next field.
    for (int i = 8 + 6; i < 108; ++i)
        ASSERT_EQ(b[i], '\0') << i;

    RekordKonfiguracji back;
    ASSERT_TRUE(bWczytajKonfiguracje(file, &back, &error)) << error.toStdString();
    EXPECT_EQ(back.sHost, r.sHost);
    EXPECT_EQ(back.sArchiwum, r.sArchiwum);
    EXPECT_EQ(back.sFirebird, r.sFirebird);
    EXPECT_EQ(back.sBazaAdmin, r.sBazaAdmin);
    EXPECT_EQ(back.bSieciowa, 1);
    EXPECT_EQ(back.sPolaczenie(), QStringLiteral("serwer:/srv/kelm/administracja żółw.fdb"));
}

TEST(Konfiguracja, ConnectionStringFollowsTheNetworkFlagNotTheHost)
{
    RekordKonfiguracji r;
    r.sHost = QStringLiteral("serwer");
    r.sBazaAdmin = QStringLiteral("/srv/a.fdb");
    r.bSieciowa = 0;
    EXPECT_EQ(r.sPolaczenie(), QStringLiteral("/srv/a.fdb"));
    r.bSieciowa = 7; // any non-zero value is a network database
    EXPECT_EQ(r.sPolaczenie(), QStringLiteral("serwer:/srv/a.fdb"));
}

TEST(Konfiguracja, RecordsThatCannotBeWrittenAreReportedAndLeaveTheOldFile)
{
    testenv::TempFolder folder;
    const QString file = folder.file(QStringLiteral("config.kcf"));
    RekordKonfiguracji good;
    good.sBazaAdmin = QStringLiteral("/a.fdb");
    ASSERT_TRUE(bZapiszKonfiguracje(file, good));
    const QByteArray before = readAll(file);

    struct Case { const char *what; RekordKonfiguracji r; };
    RekordKonfiguracji tooLong;
    tooLong.sBazaAdmin = QString(100, QLatin1Char('x'));
    RekordKonfiguracji foreign;
    foreign.sHost = QStringLiteral("сервер"); // no Cyrillic in code page 1250
    for (const Case &c : {Case{"100 characters", tooLong}, Case{"outside code page 1250", foreign}}) {
        QString error;
        EXPECT_FALSE(bZapiszKonfiguracje(file, c.r, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(readAll(file), before) << c.what;
    }
    RekordKonfiguracji longest;
    longest.sBazaAdmin = QString(99, QLatin1Char('x'));
    EXPECT_TRUE(bZapiszKonfiguracje(file, longest));

    QString error;
    EXPECT_FALSE(bZapiszKonfiguracje(folder.file(QStringLiteral("no/such/folder/config.kcf")), good, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Konfiguracja, MissingOrShortFilesAreNotRead)
{
    testenv::TempFolder folder;
    RekordKonfiguracji r;
    QString error;
    EXPECT_FALSE(bWczytajKonfiguracje(folder.file(QStringLiteral("none.kcf")), &r, &error));
    EXPECT_FALSE(error.isEmpty());
    const QString shortFile = folder.file(QStringLiteral("short.kcf"));
    QFile f(shortFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(415, '\0'));
    f.close();
    EXPECT_FALSE(bWczytajKonfiguracje(shortFile, &r, &error));
    EXPECT_TRUE(error.contains(QLatin1String("415")));
}

} // namespace
