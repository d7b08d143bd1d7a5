// A step cut off part way completes when it runs again: whether it stopped at a failure
// after any of its statements or its process was killed, the database ends as one that ran
// the step without a stop, in its catalogue, its generators and its rows.

#include "obraz.h"

#include "schemaupdate/cupdate.h"
#include "testing/testenv.h"

#include <fb/sql.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <stdexcept>

#include <signal.h>

namespace {

using namespace testy;

const QString kPoczatek = QStringLiteral("4.1.12.02");

struct Przerwanie : std::runtime_error {
    Przerwanie() : std::runtime_error("przerwane w teście") {}
};

QList<QStringList> instrukcjeKroku(const QString &wersja)
{
    QString zasob = wersja;
    zasob.remove(QLatin1Char('.'));
    QStringList linie;
    if (!schemaupdate::wczytajSkrypt(QString(), QStringLiteral("UPD_") + zasob, &linie))
        throw std::runtime_error(("no script for " + wersja).toStdString());
    return schemaupdate::rozbierzSkrypt(linie).instrukcje;
}

// Everything the proof compares; the upgrade's own log and its counter differ by design.
QStringList obrazPelny(const QString &sciezka)
{
    QStringList l = obrazSchematu(sciezka, obiektyKrokow()) + obrazGeneratorow(sciezka) + obrazDanych(sciezka);
    l.removeIf([](const QString &s) { return s.startsWith(QLatin1String("generator GEN_KL_AKTUALIZACJA_ID = ")); });
    return l;
}

// A new database with data for the steps to convert, and copies of it after each step due,
// made by runs that never stop, with what each holds.
struct Lancuch {
    testenv::TempFolder folder;
    QStringList wersje;
    std::vector<QString> bazy;
    std::vector<QStringList> obrazy;

    Lancuch()
    {
        const testenv::Installation inst = testenv::copyInstallation(folder);
        wstawDane(inst.companyDb);
        bazy.push_back(inst.companyDb);
        obrazy.push_back({});
        for (const QString &w : CUpdate::wersjeHistorii())
            if (CUpdate::iWersjaNumer(w) > CUpdate::iWersjaNumer(kPoczatek)
                && CUpdate::iWersjaNumer(w) <= CUpdate::iWersjaNumer(kProgram))
                wersje << w;
        for (const QString &w : wersje) {
            const QString baza = testenv::copyDatabase(bazy.back(), folder, QStringLiteral("po_%1.fdb").arg(w));
            const QString log = folder.file(QStringLiteral("update.txt"));
            const schemaupdate::WynikAktualizacji r = schemaupdate::aktualizujBaze(baza, QString(), QString(), w, log);
            if (r.bBledy || r.iWykonane != 1)
                throw std::runtime_error(("step " + w + " failed: " + plikTekstowy(log)).toStdString());
            bazy.push_back(baza);
            obrazy.push_back(obrazPelny(baza));
        }
    }
};

const Lancuch &lancuch()
{
    static const Lancuch l;
    return l;
}

// The progress as the engine keeps it: the statements done and the digest of the last one.
void cofnijPostep(const QString &baza, const QString &wersja, const QList<QStringList> &instrukcje, int zrobione)
{
    testenv::Connection c(baza);
    if (zrobione == 0) {
        fb::executeImmediate(c.db, c.tr, QStringLiteral("DELETE FROM KL_AKTUALIZACJA_POSTEP WHERE WERSJA = ?"), {wersja});
    } else {
        const QByteArray skrot = QCryptographicHash::hash(instrukcje[zrobione - 1].join(QLatin1Char('\n')).toUtf8(),
                                                          QCryptographicHash::Sha1)
                                     .toHex();
        fb::executeImmediate(c.db, c.tr,
                             QStringLiteral("UPDATE KL_AKTUALIZACJA_POSTEP SET INSTRUKCJA = ?, SKROT = ? WHERE WERSJA = ?"),
                             {zrobione, QString::fromLatin1(skrot), wersja});
    }
    c.tr.commit();
}

void porownaj(const QString &baza, const QStringList &wzor)
{
    const QStringList po = obrazPelny(baza);
    EXPECT_EQ(tekst(roznica(po, wzor)), "") << "only after the cut-off run";
    EXPECT_EQ(tekst(roznica(wzor, po)), "") << "only after the run without a stop";
}

// Every step a new database runs, cut off after its first, a middle and its last statement.
// A definition's commit may land without its progress row, so after a definition the
// progress is set back by one, as if that had happened: the statement runs again and must
// see its own work. A data statement commits as one unit with its progress.
TEST(PrzerwanaAktualizacja, EveryStepCompletesWhenRunAgain)
{
    const Lancuch &l = lancuch();
    ASSERT_EQ(l.wersje.size(), liczbaKrokow(kPoczatek));
    testenv::TempFolder folder;
    const QString log = folder.file(QStringLiteral("update.txt"));
    for (int i = 0; i < l.wersje.size(); ++i) {
        const QString &wersja = l.wersje[i];
        const QList<QStringList> instrukcje = instrukcjeKroku(wersja);
        const int n = int(instrukcje.size());
        for (const int k : std::set<int>{1, (n + 1) / 2, n}) {
            SCOPED_TRACE(QStringLiteral("step %1, cut after statement %2 of %3").arg(wersja).arg(k).arg(n).toStdString());
            const QString baza =
                testenv::copyDatabase(l.bazy[std::size_t(i)], folder, QStringLiteral("%1_%2.fdb").arg(wersja).arg(k));
            {
                CUpdate::Opcje o;
                o.sUzytkownik = QStringLiteral("SYSDBA");
                o.bRejestr = false;
                o.sPlikBledow = log;
                o.punktKontrolny = [&](const CUpdateNode &krok, int nr, CUpdate::Opcje::Moment m) {
                    if (krok.sWersja == wersja && nr == k && m == CUpdate::Opcje::Moment::PoZatwierdzeniu)
                        throw Przerwanie();
                };
                CUpdate u(nullptr, QString(), baza, wersja, o);
                ASSERT_EQ(u.iLiczbaAktualizacji, 1);
                u.iAktualizuj(QString());
                ASSERT_TRUE(u.bPrzerwana());
                ASSERT_EQ(u.iWykonane(), 0);
            }
            const QString tekstK = instrukcje[k - 1].join(QLatin1Char('\n'));
            if (!schemaupdate::instrukcjaDanych(tekstK))
                cofnijPostep(baza, wersja, instrukcje, k - 1);
            const schemaupdate::WynikAktualizacji r = schemaupdate::aktualizujBaze(baza, QString(), QString(), wersja, log);
            ASSERT_FALSE(r.bBledy) << plikTekstowy(log).toStdString();
            EXPECT_EQ(r.iWykonane, 1);
            porownaj(baza, l.obrazy[std::size_t(i) + 1]);
            QFile::remove(baza);
        }
    }
}

// A child process runs one step and stops at the chosen statement, says so on its output and
// waits there; the test kills it.
const char *const kZadanie = "KELM_TEST_PRZERWIJ";

TEST(PrzerwanaAktualizacja, DISABLED_Dziecko)
{
    const QStringList z = qEnvironmentVariable(kZadanie).split(QLatin1Char('|'));
    ASSERT_EQ(z.size(), 4);
    const QString baza = z[0], wersja = z[1];
    const int nr = z[2].toInt();
    const auto moment =
        z[3] == QLatin1String("po") ? CUpdate::Opcje::Moment::PoZatwierdzeniu : CUpdate::Opcje::Moment::PrzedZatwierdzeniem;
    CUpdate::Opcje o;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.bRejestr = false;
    o.punktKontrolny = [&](const CUpdateNode &krok, int i, CUpdate::Opcje::Moment m) {
        if (krok.sWersja == wersja && i == nr && m == moment) {
            std::fputs("STOP\n", stdout);
            std::fflush(stdout);
            std::getchar(); // the parent kills the process here
        }
    };
    CUpdate u(nullptr, QString(), baza, wersja, o);
    u.iAktualizuj(QString());
    FAIL() << "the run went past its stop";
}

// The first statement of the step that writes rows, or 0.
int pierwszaDanych(const QList<QStringList> &instrukcje)
{
    for (int i = 0; i < instrukcje.size(); ++i)
        if (schemaupdate::instrukcjaDanych(instrukcje[i].join(QLatin1Char('\n'))))
            return i + 1;
    return 0;
}

TEST(PrzerwanaAktualizacja, AKilledRunCompletesAtTheNextRun)
{
    const Lancuch &l = lancuch();
    struct Przypadek {
        const char *wersja;
        int nr; // 0: the step's first data statement; -1: its last statement
        const char *moment;
    };
    const Przypadek przypadki[] = {
        {"4.1.16.01", 5, "przed"},  // a definition executed, not committed
        {"4.1.13.30", 0, "przed"},  // the counterparties' accounts half linked
        {"4.1.16.21", 0, "po"},     // rows committed with their progress
        {"4.1.12.20", -1, "po"},    // the last statement committed, the step not yet recorded
    };
    testenv::TempFolder folder;
    for (const Przypadek &p : przypadki) {
        const QString wersja = QLatin1String(p.wersja);
        const int i = int(l.wersje.indexOf(wersja));
        ASSERT_GE(i, 0) << p.wersja;
        const QList<QStringList> instrukcje = instrukcjeKroku(wersja);
        const int nr = p.nr == 0 ? pierwszaDanych(instrukcje) : p.nr < 0 ? int(instrukcje.size()) : p.nr;
        ASSERT_GT(nr, 0) << p.wersja;
        SCOPED_TRACE(QStringLiteral("step %1, killed at statement %2 (%3)").arg(wersja).arg(nr).arg(p.moment).toStdString());
        const QString baza = testenv::copyDatabase(l.bazy[std::size_t(i)], folder, QStringLiteral("%1.fdb").arg(wersja));

        QProcess dziecko;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kZadanie), QStringList{baza, wersja, QString::number(nr), QLatin1String(p.moment)}.join(QLatin1Char('|')));
        dziecko.setProcessEnvironment(env);
        dziecko.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=PrzerwanaAktualizacja.DISABLED_Dziecko")});
        ASSERT_TRUE(dziecko.waitForStarted());
        QByteArray wyjscie;
        while (!wyjscie.contains("STOP\n") && dziecko.state() == QProcess::Running)
            if (dziecko.waitForReadyRead(120000))
                wyjscie += dziecko.readAllStandardOutput();
        ASSERT_TRUE(wyjscie.contains("STOP\n")) << wyjscie.toStdString() << dziecko.readAllStandardError().toStdString();
        // A child already gone has no process id, and kill(0) would end the whole process group.
        ASSERT_GT(dziecko.processId(), 0) << dziecko.readAllStandardError().toStdString();
        ::kill(pid_t(dziecko.processId()), SIGKILL);
        ASSERT_TRUE(dziecko.waitForFinished(60000));
        EXPECT_EQ(dziecko.exitStatus(), QProcess::CrashExit);
        // The run killed had its forced writes off; the next one puts them back.
        EXPECT_EQ(zapisWymuszony(baza), 0);

        const QString log = folder.file(QStringLiteral("update.txt"));
        const schemaupdate::WynikAktualizacji r = schemaupdate::aktualizujBaze(baza, QString(), QString(), wersja, log);
        ASSERT_FALSE(r.bBledy) << plikTekstowy(log).toStdString();
        EXPECT_EQ(r.iWykonane, 1);
        porownaj(baza, l.obrazy[std::size_t(i) + 1]);
        EXPECT_EQ(zapisWymuszony(baza), 1);
    }
}

// A database without the version table whose run was cut off while the table was being made
// is finished as one without it, not refused for a missing version row.
TEST(PrzerwanaAktualizacja, TheVersionTableIsFinishedWhenItsCreationWasCutOff)
{
    testenv::TempFolder folder;
    const QString stara = bazaStara(folder);
    const QString log = folder.file(QStringLiteral("update.txt"));
    {
        CUpdate::Opcje o;
        o.sUzytkownik = QStringLiteral("SYSDBA");
        o.bRejestr = false;
        o.sPlikBledow = log;
        o.punktKontrolny = [&](const CUpdateNode &krok, int nr, CUpdate::Opcje::Moment m) {
            if (krok.iNumer == 0 && nr == 1 && m == CUpdate::Opcje::Moment::PoZatwierdzeniu)
                throw Przerwanie();
        };
        CUpdate u(nullptr, QString(), stara, QStringLiteral("4.0.05.27"), o);
        ASSERT_FALSE(u.bTabelaWersji());
        u.iAktualizuj(QString());
        EXPECT_TRUE(u.bPrzerwana());
    }
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT COUNT(*) FROM KL_PARAMETRY")), QStringList{QStringLiteral("0")});
    const schemaupdate::WynikAktualizacji r =
        schemaupdate::aktualizujBaze(stara, QString(), QString(), QStringLiteral("4.0.05.27"), log);
    ASSERT_FALSE(r.bBledy) << plikTekstowy(log).toStdString();
    EXPECT_EQ(r.sWersjaPrzed, QStringLiteral("4.0.05.01"));
    EXPECT_EQ(r.iWykonane, liczbaKrokow(QString(), QStringLiteral("4.0.05.27")));
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("4.0.05.27")});
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                              "'KL_AKTUALIZACJA_POSTEP'")),
              QStringList{QStringLiteral("0")});
}

} // namespace
