// Two workstations log in first at once on a database server: one upgrades, the other waits
// for it on a connection of its own and then finds nothing left to do, so every step runs
// once and the history holds one row for each.

#include "obraz.h"

#include "schemaupdate/cupdate.h"
#include "testing/fbserver.h"
#include "testing/testenv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace testy;

// The company database of a new installation, copied to the server's folder.
QString bazaNaSerwerze(testenv::FirebirdServer &serwer, const NowaBaza &b, const QString &plik)
{
    const QString sciezka = serwer.localPath(plik);
    QFile::remove(sciezka);
    if (!QFile::copy(b.inst.companyDb, sciezka))
        throw std::runtime_error("cannot copy the company database to the server's folder");
    QFile::setPermissions(sciezka, QFile::ReadOwner | QFile::WriteOwner);
    return serwer.databaseName(plik);
}

// What the second workstation saw: the texts of its waits, and its run's outcome.
struct Druga {
    std::promise<void> czeka;
    bool bZgloszona = false;
    QStringList komunikaty;
    std::unique_ptr<CUpdate> u;
    int iWynik = -2;
    int iKrokiPrzed = -2;

    CUpdate::Opcje opcje(const QString &log)
    {
        CUpdate::Opcje o;
        o.bRejestr = false;
        o.sPlikBledow = log;
        o.czekanie = [this](const QString &tekst) {
            komunikaty << tekst;
            if (!bZgloszona) {
                bZgloszona = true;
                czeka.set_value();
            }
            return true;
        };
        return o;
    }
};

TEST(DwaStanowiska, OnlyOneUpgradesAndTheOtherWaitsForIt)
{
    testenv::FirebirdServer *serwer = testenv::loopbackServer();
    if (!serwer)
        return;
    struct Przypadek {
        const char *nazwa;
        // The second workstation counted its steps before the first one started (both ask for
        // the password at once), or it logs in while the first one runs.
        bool bPoliczylaWczesniej;
    };
    for (const Przypadek &p : {Przypadek{"both counted the steps before either ran", true},
                               Przypadek{"the second logs in while the first upgrades", false}}) {
        SCOPED_TRACE(p.nazwa);
        NowaBaza b;
        const QString nazwa = bazaNaSerwerze(*serwer, b, QStringLiteral("dwa-stanowiska.fdb"));
        const int due = liczbaKrokow(QStringLiteral("4.1.12.02"));
        const QString log = b.folder.file(QStringLiteral("update.txt"));

        Druga druga;
        auto utworzDruga = [&] {
            druga.u = std::make_unique<CUpdate>(nullptr, serwer->appPassword(), nazwa, kProgram, druga.opcje(log));
            druga.iKrokiPrzed = druga.u->iLiczbaAktualizacji;
        };
        if (p.bPoliczylaWczesniej) {
            utworzDruga();
            ASSERT_EQ(druga.iKrokiPrzed, due);
        }

        std::optional<std::thread> watek;
        std::future<void> czeka = druga.czeka.get_future();
        CUpdate::Opcje o;
        o.bRejestr = false;
        o.sPlikBledow = log;
        // In the first step's first statement the second workstation comes, and the first one
        // goes on only once the second has met its lock.
        o.punktKontrolny = [&](const CUpdateNode &, int, CUpdate::Opcje::Moment) {
            if (watek)
                return;
            watek.emplace([&] {
                if (!druga.u)
                    utworzDruga();
                druga.iWynik = druga.u->iAktualizuj(serwer->sysdbaPassword());
            });
            if (czeka.wait_for(std::chrono::seconds(120)) != std::future_status::ready)
                throw std::runtime_error("the second workstation did not wait for the lock");
        };
        CUpdate pierwsza(nullptr, serwer->appPassword(), nazwa, kProgram, o);
        ASSERT_EQ(pierwsza.iLiczbaAktualizacji, due);
        EXPECT_EQ(pierwsza.iAktualizuj(serwer->sysdbaPassword()), due);
        ASSERT_TRUE(watek.has_value());
        watek->join();
        EXPECT_FALSE(pierwsza.bPrzerwana()) << plikTekstowy(log).toStdString();
        EXPECT_EQ(pierwsza.iWykonane(), due);
        EXPECT_FALSE(pierwsza.bCzekala());

        ASSERT_TRUE(druga.u);
        EXPECT_EQ(druga.komunikaty.value(0), QStringLiteral("Trwa aktualizacja bazy danych na innym stanowisku…"));
        EXPECT_TRUE(druga.u->bCzekala());
        EXPECT_EQ(druga.u->iLiczbaAktualizacji, 0) << "the steps are counted again once the lock is free";
        EXPECT_EQ(druga.iWynik, 0);
        EXPECT_EQ(druga.u->iWykonane(), 0);
        EXPECT_FALSE(druga.u->bPrzerwana());
        if (!p.bPoliczylaWczesniej) {
            EXPECT_EQ(druga.iKrokiPrzed, 0) << "the login that came during the upgrade asks for nothing";
        }
        druga.u.reset();

        EXPECT_FALSE(QFile::exists(log)) << plikTekstowy(log).toStdString();
        testenv::Connection c(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
        EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
                  QStringList{QStringLiteral("4.1.17.05")});
        EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT WERSJA) FROM KL_AKTUALIZACJA")),
                  QStringList{QStringLiteral("%1 %1").arg(due)});
        // Neither left the lock taken.
        EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT COUNT(*) FROM KL_AKTUALIZACJA_BLOKADA")),
                  QStringList{QStringLiteral("0")});
    }
}

} // namespace
