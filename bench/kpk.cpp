// The chart of accounts with the DOS edition's KPK.DBF both ways: a file of N accounts into a
// ledger that lacks them, and a ledger of N accounts into an empty file, at a small and a large
// N in paired rounds (each round measures both sizes side by side on the same database).
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/dos/cdoswin.h"
#include "corelib/session/sesja.h"
#include "ledger/core/cfinanse.h"

#include <dbf/table.h>
#include <fb/sql.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Runs one statement in the session's open transaction and leaves the commit to the caller, so
// runda follows its calls with commitRetaining before the next step.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, parametry);
}

// Synthetic accounts 300 and up, fifty analytic accounts under each.
QString syntetyczne(int i)
{
    return QString::number(300 + i);
}

// Both directions start from this layout: plikZKontami fills it with records, while runda saves it
// with none, so that the file lacks the whole ledger.
dbf::Table pustyPlik()
{
    return dbf::Table::create({{QStringLiteral("SYM_KONTA"), dbf::Type::Character, 24, 0},
                               {QStringLiteral("NAZW_KONTA"), dbf::Type::Character, 40, 0},
                               {QStringLiteral("DAT_ZAL"), dbf::Type::Date, 8, 0},
                               {QStringLiteral("KPK_INF"), dbf::Type::Character, 1, 0},
                               {QStringLiteral("WALUTA"), dbf::Type::Character, 1, 0},
                               {QStringLiteral("KPK_OP"), dbf::Type::Character, 1, 0},
                               {QStringLiteral("KPK_ROB"), dbf::Type::Character, 1, 0},
                               {QStringLiteral("PLAN_WN"), dbf::Type::Numeric, 14, 2},
                               {QStringLiteral("PLAN_MA"), dbf::Type::Numeric, 14, 2}});
}

void plikZKontami(const QString &sciezka, int n)
{
    dbf::Table t = pustyPlik();
    // A group of 50 is one synthetic account and its 49 analytic ones, so 2,500 accounts make 50
    // groups, 300 to 349. The division rounds down, so n has to be a multiple of 50 for the file
    // to hold n accounts.
    const int syn = n / 50;
    for (int s = 0; s < syn; ++s) {
        int r = t.append();
        t.setRaw(r, QStringLiteral("SYM_KONTA"), syntetyczne(s).toLatin1());
        t.setRaw(r, QStringLiteral("NAZW_KONTA"), QByteArray("Konto syntetyczne ") + syntetyczne(s).toLatin1());
        for (int a = 1; a < 50; ++a) {
            r = t.append();
            // The file joins both parts without a separator: group 300 and a = 7 give 30000007,
            // where kontaWKsiegach writes 300-00007.
            t.setRaw(r, QStringLiteral("SYM_KONTA"), (syntetyczne(s) + QStringLiteral("%1").arg(a, 5, 10, QLatin1Char('0'))).toLatin1());
            // The literal is split after \x88 because a and d are hex digits too, and the escape
            // would otherwise run on into them.
            t.setRaw(r, QStringLiteral("NAZW_KONTA"), QByteArray("Konto analityczne Zak\x88" "ad ") + QByteArray::number(a));
            // The remainder keeps the day between 1 and 28: a = 27 gives 28 January, a = 28 the
            // 1st again.
            t.setDate(r, QStringLiteral("DAT_ZAL"), QDate(2009, 1, 1 + a % 28));
        }
    }
    t.save(sciezka);
}

// Puts accounts of the same pattern straight into the ledger, reusing one statement with four
// parameters per row. DODAL = 'BENCH' marks the rows so that runda can delete them afterwards.
void kontaWKsiegach(int n)
{
    fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    s.setSql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, "
                            "DATA_ZALOZENIA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, ?, ?, ?, ?, 1, 1, "
                            "CURRENT_DATE, 'BENCH', CURRENT_TIMESTAMP)"));
    const int syn = n / 50;
    for (int i = 0; i < syn; ++i) {
        for (int a = 0; a < 50; ++a) {
            const QString numer = QStringLiteral("%1").arg(a, 5, 10, QLatin1Char('0'));
            // Account 0 of a group is the synthetic one, with 300 as both displayed name and
            // number; account 7 is displayed as 300-00007 and numbered 00007.
            const QString symbol = a == 0 ? syntetyczne(i) : syntetyczne(i) + QLatin1Char('-') + numer;
            s.params()[0].setAsInteger(a == 0 ? 1 : 0);
            s.params()[1].setAsString(QStringLiteral("Konto Zakład ") + symbol);
            s.params()[2].setAsString(symbol);
            s.params()[3].setAsString(a == 0 ? symbol : numer);
            s.execQuery();
        }
    }
    sesjaMain()->tsnGlowna->commitRetaining();
}

struct Pomiar {
    double dDoKsiag = 0, dDoPliku = 0;
};

// Times both directions for one size. The timed call is the same in each half; what differs is
// which side holds the accounts, so file and ledger must be prepared before it and the added
// accounts deleted after it.
Pomiar runda(const QString &folder, int n)
{
    Pomiar p;
    const QString plik = QDir(folder).filePath(QStringLiteral("KPK.DBF"));
    // The timed call takes no path, so the parameters row names the file and is committed first.
    wykonaj(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ?, STANDART_ZNAK_JV = 2 WHERE ID = 0"), {plik});
    sesjaMain()->tsnGlowna->commitRetaining();

    // The file to the ledger.
    plikZKontami(plik, n);
    QElapsedTimer t;
    t.start();
    int iDodane = 0;
    {
        // The block destroys dos before the clock is read, so the time covers its construction,
        // the update and its destruction.
        CDosWin dos(nullptr, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        iDodane = dos.iPlanKontAktualizacja(nullptr, nullptr, false);
    }
    p.dDoKsiag = t.nsecsElapsed() / 1e6;
    if (iDodane < n)
        std::fprintf(stderr, "file to ledger: %d of %d accounts\n", iDodane, n);
    // The imported accounts must go before the second half, or kontaWKsiegach would add the same
    // symbols beside them.
    wykonaj(QStringLiteral("DELETE FROM JV_PLANKONT WHERE DODAL = 'IMPORT'"));
    sesjaMain()->tsnGlowna->commitRetaining();

    // The ledger to an empty file.
    kontaWKsiegach(n);
    pustyPlik().save(plik);
    // The clock restarts here so that filling the ledger and emptying the file stay out of the
    // second figure.
    t.restart();
    {
        CDosWin dos(nullptr, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        iDodane = dos.iPlanKontAktualizacja(nullptr, nullptr, false);
    }
    p.dDoPliku = t.nsecsElapsed() / 1e6;
    if (iDodane < n)
        std::fprintf(stderr, "ledger to file: %d of %d accounts\n", iDodane, n);
    wykonaj(QStringLiteral("DELETE FROM JV_PLANKONT WHERE DODAL = 'BENCH'"));
    sesjaMain()->tsnGlowna->commitRetaining();
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The chart of accounts with the DOS edition's KPK.DBF both ways, at a small and a large chart.",
                                    {{"small", "accounts of the small chart", 2500}, {"large", "accounts of the large chart", 25000},
                                     {"rounds", "paired rounds", 5}}});
    const int iMaly = start.number(0), iDuzy = start.number(1), iRundy = start.number(2);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    std::vector<double> maleDoKsiag, duzeDoKsiag, maleDoPliku, duzeDoPliku, ilorazDoKsiag, ilorazDoPliku;
    for (int r = 0; r < iRundy; ++r) {
        // Both sizes run back to back and the factor is taken within the round, so a slow spell of
        // the machine tends to hit both: 400 ms and 3,600 ms give 9.
        const Pomiar m = runda(folder, iMaly);
        const Pomiar d = runda(folder, iDuzy);
        maleDoKsiag.push_back(m.dDoKsiag);
        duzeDoKsiag.push_back(d.dDoKsiag);
        maleDoPliku.push_back(m.dDoPliku);
        duzeDoPliku.push_back(d.dDoPliku);
        ilorazDoKsiag.push_back(d.dDoKsiag / m.dDoKsiag);
        ilorazDoPliku.push_back(d.dDoPliku / m.dDoPliku);
        std::fprintf(stderr, "round %d: file to ledger %.0f / %.0f ms, ledger to file %.0f / %.0f ms\n", r + 1, m.dDoKsiag,
                     d.dDoKsiag, m.dDoPliku, d.dDoPliku);
    }
    const int iWymuszone = bench::zapisWymuszony(sesja.sBazaFirmy);
    std::printf("forced writes %s; median of %d paired rounds (lowest–highest)\n", iWymuszone ? "on" : "off", iRundy);
    // The goal is just printed beside the result; the exit code is 0 even when the factor exceeds
    // it.
    std::printf("| figure | %d accounts | %d accounts | factor | goal |\n|---|---|---|---|---|\n", iMaly, iDuzy);
    std::printf("| KPK.DBF into the ledger | %s ms | %s ms | %s | 10 × at most |\n",
                bench::tekst(bench::rozrzut(maleDoKsiag), "%.0f").c_str(), bench::tekst(bench::rozrzut(duzeDoKsiag), "%.0f").c_str(),
                bench::tekst(bench::rozrzut(ilorazDoKsiag), "%.2f").c_str());
    std::printf("| the ledger into KPK.DBF | %s ms | %s ms | %s | 10 × at most |\n",
                bench::tekst(bench::rozrzut(maleDoPliku), "%.0f").c_str(), bench::tekst(bench::rozrzut(duzeDoPliku), "%.0f").c_str(),
                bench::tekst(bench::rozrzut(ilorazDoPliku), "%.2f").c_str());
    return 0;
}
