// The synthetic turnover and balance statement over a generated year (the turnover bench's
// generator: 2,060 accounts, ten postings a document, spread evenly over the twelve months), the
// opening balance and January to November closed by the month close, the session in December:
// the statement's window opened through its launcher up to its first screen painted, its
// statement alone and the least statements giving its figures (medians of five paired rounds),
// the records one opening reads beside those of its statement alone, the same window with the
// states set aside (every month from the sums kept for its booked postings) and with December
// unbooked (its postings read by the booking flag's index), December unbooked and booked
// again in one statement each with those sums kept and with their rule switched off, and
// in the same run the balance report of the two plain-text accounting programs on the same
// journal exported from the database (each account a synthetic:analytic name, each posting a
// debit and a credit line).
// Usage: bench_zestawienie [postings] [--folder F]   (default 1000000; needs ledger and hledger:
//        apt-get install ledger hledger)
#include "pomiar.h"
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// One opening of the statement's window from its launcher to its first screen painted, in
// milliseconds: the launcher (the window built, the statement run and its rows fetched), then
// the events until its rows are shown, then the painting.
struct Otwarcie {
    double dRazem = 0, dUruchomienie = 0, dZdarzenia = 0, dMalowanie = 0;
    int iWiersze = 0;
};

Otwarcie otworz(ui::MdiMainWindow &glowne)
{
    Otwarcie o;
    QElapsedTimer t;
    t.start();
    dmFinanse->vObrotyKontSyntetycznychMDI(nullptr);
    o.dUruchomienie = double(t.nsecsElapsed()) / 1e6;
    auto *okno = qobject_cast<TfrmObrotySynt *>(glowne.findMdiChild(QStringLiteral("TfrmObrotySynt")));
    if (!okno)
        throw std::runtime_error("the statement's window did not open");
    for (int j = 0; j < 100 && okno->queData->recordCount() < 20; ++j)
        QCoreApplication::processEvents();
    o.dZdarzenia = double(t.nsecsElapsed()) / 1e6 - o.dUruchomienie;
    (void)okno->grab();
    o.dRazem = double(t.nsecsElapsed()) / 1e6;
    o.dMalowanie = o.dRazem - o.dUruchomienie - o.dZdarzenia;
    o.iWiersze = okno->queData->recordCount();
    okno->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return o;
}

// A statement in the session's transaction with every row fetched; milliseconds.
double zapytanie(const QString &sSql, int *piWiersze = nullptr)
{
    QElapsedTimer t;
    t.start();
    fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
    s.setSql(sSql);
    s.execQuery();
    int n = 0;
    while (s.open() && !s.eof()) {
        ++n;
        s.next();
    }
    s.close();
    if (piWiersze)
        *piWiersze = n;
    return double(t.nsecsElapsed()) / 1e6;
}

// The machine's load averages as the kernel gives them.
QString obciazenie()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()) : QStringLiteral("unknown\n");
}

// The records the session's connection has read so far, by its natural scans and by its
// indexes, from a snapshot of its own transaction.
std::pair<qint64, qint64> odczytane()
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.start();
    fb::Sql s(dmMain->dbGlowna, &tr);
    s.setSql(QStringLiteral("SELECT R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                            "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    s.execQuery();
    const std::pair<qint64, qint64> w{s.field(0).asInt64(), s.field(1).asInt64()};
    s.close();
    tr.commit();
    return w;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The window's statement as it opens it on December.
const QString kWywolanie = QStringLiteral("SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(12, -1, NULL) WHERE BILANSOWE=1 ORDER BY KONTO");
// The least the figures need: December's postings summed by account and side beside the
// November states, with no synthetic roll-up, no chart and no balances.
const QString kSumyGole = QStringLiteral(
    "SELECT K, SUM(W), SUM(M) FROM ("
    "SELECT D.ID_KONTO_WN, D.KWOTA, CAST(0 AS NUMERIC(15,2)) FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12 "
    "UNION ALL SELECT D.ID_KONTO_MA, CAST(0 AS NUMERIC(15,2)), D.KWOTA FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12 "
    "UNION ALL SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = 11) X (K, W, M) GROUP BY K");
// December's postings alone, summed by account and side.
const QString kGrudzien = QStringLiteral(
    "SELECT K, SUM(W), SUM(M) FROM ("
    "SELECT D.ID_KONTO_WN, D.KWOTA, CAST(0 AS NUMERIC(15,2)) FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12 "
    "UNION ALL SELECT D.ID_KONTO_MA, CAST(0 AS NUMERIC(15,2)), D.KWOTA FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12) X (K, W, M) GROUP BY K");
// December's postings read once, without grouping; summed by the debit account alone; each
// posting read once and summed by its pair of accounts.
const QString kOdczyt = QStringLiteral("SELECT COUNT(*), SUM(D.KWOTA) FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12");
const QString kJednaStrona = QStringLiteral("SELECT D.ID_KONTO_WN, SUM(D.KWOTA) FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12 GROUP BY 1");
const QString kPary = QStringLiteral(
    "SELECT D.ID_KONTO_WN, D.ID_KONTO_MA, SUM(D.KWOTA) FROM JV_DEKRETY D WHERE D.ID_OKRESU = 12 GROUP BY 1, 2");
// What the statement reads of December now: November's states, the sums kept for December's
// booked postings and its unbooked postings, summed by account and side with no roll-up.
const QString kZaksiegowaneGole = QStringLiteral(
    "SELECT K, SUM(W), SUM(M) FROM ("
    "SELECT D.ID_KONTO_WN, D.KWOTA, CAST(0 AS NUMERIC(15,2)) FROM JV_DEKRETY D WHERE D.ZAKSIEGOWANY = 0 AND D.ID_OKRESU + 0 = 12 "
    "UNION ALL SELECT D.ID_KONTO_MA, CAST(0 AS NUMERIC(15,2)), D.KWOTA FROM JV_DEKRETY D WHERE D.ZAKSIEGOWANY = 0 "
    "AND D.ID_OKRESU + 0 = 12 "
    "UNION ALL SELECT B.ID_KONTO, B.WN, B.MA FROM JV_OBROTY_ZAKSIEGOWANE B WHERE B.ID_OKRESU = 12 "
    "UNION ALL SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = 11) X (K, W, M) GROUP BY K");
// November's states alone.
const QString kStany = QStringLiteral("SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = 11");

// Paired rounds of the window and the statements behind it, the order turned every round.
struct Pomiary {
    std::vector<double> okno, uruchomienie, zdarzenia, malowanie, wywolanie, zaksiegowane, gole, grudzien, stany, odczyt, jednaStrona,
        pary;
    int iWiersze = 0;
};

Pomiary rundy(ui::MdiMainWindow &glowne, int iRundy, bool bSkladniki)
{
    Pomiary p;
    for (int r = 0; r < iRundy; ++r) {
        auto okno = [&] {
            const Otwarcie o = otworz(glowne);
            p.okno.push_back(o.dRazem);
            p.uruchomienie.push_back(o.dUruchomienie);
            p.zdarzenia.push_back(o.dZdarzenia);
            p.malowanie.push_back(o.dMalowanie);
            p.iWiersze = o.iWiersze;
        };
        auto statementy = [&] {
            p.wywolanie.push_back(zapytanie(kWywolanie));
            if (bSkladniki) {
                p.zaksiegowane.push_back(zapytanie(kZaksiegowaneGole));
                p.gole.push_back(zapytanie(kSumyGole));
                p.grudzien.push_back(zapytanie(kGrudzien));
                p.stany.push_back(zapytanie(kStany));
                p.odczyt.push_back(zapytanie(kOdczyt));
                p.jednaStrona.push_back(zapytanie(kJednaStrona));
                p.pary.push_back(zapytanie(kPary));
            }
        };
        if (r % 2 == 0) {
            okno();
            statementy();
        } else {
            statementy();
            okno();
        }
    }
    return p;
}

// The year as a plain-text journal: a transaction a document, a debit and a credit line a
// posting, amounts with a point.
int eksportuj(rok::Baza &b, const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("the journal cannot be written");
    fb::Sql s(&b.db, &b.tr);
    s.setSql(QStringLiteral("SELECT D.ID_DOKUMENTU, CAST(K.DATA_DOKUMENTU AS DATE), K.NUMER_DOK, D.NAZWA_WN, D.NAZWA_MA, D.KWOTA "
                            "FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU ORDER BY D.ID_DOKUMENTU, D.LP"));
    s.execQuery();
    int iDokument = -1, iDekrety = 0;
    QByteArray bufor;
    auto konto = [](const QString &symbol) {
        QString k = symbol;
        const int kreska = k.indexOf(QLatin1Char('-'));
        if (kreska > 0)
            k = k.left(kreska) + QLatin1Char(':') + k.mid(kreska + 1);
        return k.toUtf8();
    };
    while (s.open() && !s.eof()) {
        if (s.field(0).asInteger() != iDokument) {
            iDokument = s.field(0).asInteger();
            bufor += '\n' + s.field(1).value().toDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8() + ' '
                     + s.field(2).asString().toUtf8() + '\n';
        }
        const QByteArray kwota = s.field(5).asDecimal().toString().toUtf8();
        bufor += "    " + konto(s.field(3).asString()) + "  " + kwota + '\n';
        bufor += "    " + konto(s.field(4).asString()) + "  -" + kwota + '\n';
        ++iDekrety;
        if (bufor.size() > (1 << 20)) {
            f.write(bufor);
            bufor.clear();
        }
        s.next();
    }
    s.close();
    f.write(bufor);
    f.close();
    b.zatwierdz();
    return iDekrety;
}

// One run of a program's balance report on the journal; seconds, or -1 when it failed.
double program(const QString &nazwa, const QString &plik)
{
    const QString sciezka = QStandardPaths::findExecutable(nazwa);
    if (sciezka.isEmpty()) {
        std::fprintf(stderr, "%s is not installed (apt-get install ledger hledger)\n", qPrintable(nazwa));
        return -1;
    }
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(sciezka, {QStringLiteral("-f"), plik, QStringLiteral("bal")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(nazwa), p.readAllStandardError().constData());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The synthetic turnover statement's window over a year with January to November closed, beside the plain-text accounting programs' balance report on the same journal.",
                                    {{"postings", "postings of the year", 1000000}}});
    const int iDekrety = start.number(0);
    const QString folder = start.folder();
    try {
        // The year is made and closed before the session logs in: loading it switches the
        // ledger's triggers.
        bench::przygotuj(folder);
        const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
        WynikInstalacji inst;
        if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst, true))
            return 1;
        bench::Sesja sesja;
        sesja.sFolder = folder;
        sesja.sBazaFirmy = inst.sBazaFirmy;
        sesja.sBazaAdmin = inst.sBazaAdmin;
        // The year is written with forced writes off (a million postings with them on would
        // take hours here) and they are switched on again before anything is measured.
        auto zapis = [&](int iTryb) {
            fb::Database db;
            db.setDatabaseName(sesja.sBazaFirmy);
            db.setParams({QStringLiteral("user_name=SYSDBA")});
            db.setForcedWritesAtOpen(iTryb);
            db.open();
            db.close();
        };
        zapis(0);
        rok::Baza b(sesja.sBazaFirmy);
        rok::planKont(b);
        const int iDokumenty = std::max(12, iDekrety / rok::kNaDokument);
        QElapsedTimer t;
        t.start();
        rok::dokumenty(b, 0, iDokumenty, 0, true);
        std::printf("%d postings generated in %.1f s\n", iDokumenty * rok::kNaDokument, t.nsecsElapsed() / 1e9);
        {
            // The closes ask whether to number the opening balance: declined.
            ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
                if (ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No))
                    return ui::MessageBox::Button::No;
                return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
            });
            CJVAdmin admin(nullptr, &b.db, &b.tr);
            t.restart();
            for (int m = 0; m <= 11; ++m)
                if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), QDateTime(QDate(2010, 12, 31), QTime(0, 0))) < (m > 0 ? 1 : 0))
                    throw std::runtime_error("a month was not closed");
            b.zatwierdz();
            std::printf("the opening balance and January to November closed in %.1f s\n", t.nsecsElapsed() / 1e9);
        }
        zapis(1);
        std::printf("measured with %s\n", bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)));
        // December unbooked and booked again whole, one statement and its commit each (83,333
        // postings), with the sums of the booked postings kept and with their rule switched off
        // (an unbooking and a booking leave the sums as they were); paired rounds.
        auto ksieguj = [&](int iFlaga) {
            QElapsedTimer tk;
            tk.start();
            b.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = ? WHERE ID_OKRESU = 12"), {iFlaga});
            b.zatwierdz();
            return double(tk.nsecsElapsed()) / 1e6;
        };
        std::vector<double> odksiegowanie[2], ksiegowanie[2];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k) {
                const int iSumy = (r + k) % 2;
                if (!iSumy) {
                    b.sql(QStringLiteral("ALTER TRIGGER JV_DEKRETY_AIUD_OBROTY INACTIVE"));
                    b.zatwierdz();
                }
                odksiegowanie[iSumy].push_back(ksieguj(0));
                ksiegowanie[iSumy].push_back(ksieguj(1));
                if (!iSumy) {
                    b.sql(QStringLiteral("ALTER TRIGGER JV_DEKRETY_AIUD_OBROTY ACTIVE"));
                    b.zatwierdz();
                }
            }
        if (!bench::zalogujPonownie(&sesja))
            return 1;
        CFinanse finanse;
        // The session in December, the one open month.
        dmMain->UstalProgramData(QDateTime(QDate(2010, 12, 15), QTime(0, 0)));
        dmMain->vUstalOkresJV(2010, 12);
        dmMain->tsnGlowna->commitRetaining();

        ui::MdiMainWindow glowne;
        glowne.resize(1280, 900);
        glowne.show();
        constexpr int kRundy = 5;
        // One opening first, not counted: the session's first statement prepares what later
        // openings find ready.
        (void)otworz(glowne);
        // What the window reads beside its statement: the records read by one opening and by
        // the statement alone (each count taken twice with nothing between gives what a count
        // itself reads).
        const auto o0 = odczytane();
        const auto o1 = odczytane();
        (void)otworz(glowne);
        const auto o2 = odczytane();
        (void)zapytanie(kWywolanie);
        const auto o3 = odczytane();
        const qint64 iWlasne = (o1.first + o1.second) - (o0.first + o0.second);
        const qint64 iOkno = (o2.first + o2.second) - (o1.first + o1.second) - iWlasne;
        const qint64 iWywolanie = (o3.first + o3.second) - (o2.first + o2.second) - iWlasne;
        const Pomiary stany = rundy(glowne, kRundy, true);
        const double dStany = mediana(stany.okno);
        const int iWiersze = stany.iWiersze;
        // The same window with no month counted as closed: every month from its postings. The
        // window reads in a transaction of its own, so the change is committed and put back.
        int iZamkniety = -1;
        {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            s.setSql(QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0"));
            s.execQuery();
            iZamkniety = s.field(0).asInteger();
            s.close();
        }
        auto zamkniety = [&](int iMiesiac) {
            fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                                 QStringLiteral("UPDATE JV_PARAMETRY SET MIESIAC_ZAMK = ? WHERE ID = 0"), {iMiesiac});
            dmMain->tsnGlowna->commitRetaining();
        };
        zamkniety(-1);
        const Pomiary bez = rundy(glowne, kRundy, false);
        zamkniety(iZamkniety);
        const double dBezStanow = mediana(bez.okno);
        const int iWierszeBez = bez.iWiersze;
        // December unbooked whole, committed for those rounds and booked again.
        (void)ksieguj(0);
        const Pomiary nieksiegowany = rundy(glowne, kRundy, true);
        (void)ksieguj(1);
        std::printf("load before the programs: %s", qPrintable(obciazenie()));

        const QString plik = QDir(folder).filePath(QStringLiteral("rok.journal"));
        t.restart();
        const int iWyeksportowane = eksportuj(b, plik);
        std::printf("journal of %d postings exported in %.1f s (%.0f MB)\n", iWyeksportowane, t.nsecsElapsed() / 1e9,
                    double(QFileInfo(plik).size()) / 1e6);
        const double dLedger = program(QStringLiteral("ledger"), plik);
        const double dHledger = program(QStringLiteral("hledger"), plik);
        QFile::remove(plik);

        std::printf("synthetic turnover and balance statement, its window opened on December (medians of %d paired rounds):\n", kRundy);
        std::printf("  closed months from the account states: %.1f ms, %d rows\n", dStany, iWiersze);
        std::printf("    launcher (window built, statement run and fetched) %.1f ms, events %.1f ms, painting %.1f ms\n",
                    mediana(stany.uruchomienie), mediana(stany.zdarzenia), mediana(stany.malowanie));
        std::printf("    the window's statement alone, every row fetched: %.1f ms\n", mediana(stany.wywolanie));
        std::printf("    records read in the company's database by one opening: %lld; by the statement alone: %lld\n",
                    static_cast<long long>(iOkno), static_cast<long long>(iWywolanie));
        std::printf("    November's states, the sums of December's booked postings and its unbooked postings summed by "
                    "account and side (no roll-up): %.1f ms\n",
                    mediana(stany.zaksiegowane));
        std::printf("    December's postings summed by account and side beside November's states (no roll-up): %.1f ms\n",
                    mediana(stany.gole));
        std::printf("    December's postings summed by account and side: %.1f ms; November's states read: %.1f ms\n",
                    mediana(stany.grudzien), mediana(stany.stany));
        std::printf("    December's postings read without grouping: %.1f ms; summed by the debit account alone: %.1f ms; "
                    "read once and summed by their pairs of accounts: %.1f ms\n",
                    mediana(stany.odczyt), mediana(stany.jednaStrona), mediana(stany.pary));
        std::printf("  no month closed (every month from the sums of its booked postings): %.1f ms, %d rows (x %.1f); the "
                    "statement alone %.1f ms\n",
                    dBezStanow, iWierszeBez, dBezStanow / dStany, mediana(bez.wywolanie));
        std::printf("  December unbooked (its postings by the booking flag's index): %.1f ms, %d rows (x %.1f); the statement "
                    "alone %.1f ms\n",
                    mediana(nieksiegowany.okno), nieksiegowany.iWiersze, mediana(nieksiegowany.okno) / dStany,
                    mediana(nieksiegowany.wywolanie));
        std::printf("    what it reads summed by account and side (no roll-up): %.1f ms; December's postings summed by account "
                    "and side beside November's states: %.1f ms; read without grouping: %.1f ms\n",
                    mediana(nieksiegowany.zaksiegowane), mediana(nieksiegowany.gole), mediana(nieksiegowany.odczyt));
        std::printf("December unbooked in one statement: %.0f ms with the booked sums kept, %.0f ms without them; booked again: "
                    "%.0f ms with, %.0f ms without (medians of 3 paired rounds)\n",
                    mediana(odksiegowanie[1]), mediana(odksiegowanie[0]), mediana(ksiegowanie[1]), mediana(ksiegowanie[0]));
        std::printf("ledger bal: %.2f s (x %.1f of the window)\n", dLedger, dLedger * 1000 / dStany);
        std::printf("hledger bal: %.2f s (x %.1f of the window)\n", dHledger, dHledger * 1000 / dStany);
        std::printf("load at the end: %s", qPrintable(obciazenie()));
        return dLedger * 1000 >= 40 * dStany && dHledger * 1000 >= 200 * dStany ? 0 : 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
