// The synthetic turnover and balance statement over a generated year (the turnover bench's
// generator: 2,060 accounts, ten postings a document, spread evenly over the twelve months), the
// opening balance and January to November closed by the month close, the session in December:
// the statement's window opened through its launcher up to its first screen painted (median of
// five), the same window with the states set aside (every month read from its postings), and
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

// The statement's window from its launcher to its first screen painted; milliseconds, median.
double otworz(ui::MdiMainWindow &glowne, int iPowtorzenia, int *piWiersze)
{
    std::vector<double> czasy;
    for (int i = 0; i < iPowtorzenia; ++i) {
        QElapsedTimer t;
        t.start();
        dmFinanse->vObrotyKontSyntetycznychMDI(nullptr);
        auto *okno = qobject_cast<TfrmObrotySynt *>(glowne.findMdiChild(QStringLiteral("TfrmObrotySynt")));
        if (!okno)
            throw std::runtime_error("the statement's window did not open");
        for (int j = 0; j < 100 && okno->queData->recordCount() < 20; ++j)
            QCoreApplication::processEvents();
        (void)okno->grab();
        czasy.push_back(double(t.nsecsElapsed()) / 1e6);
        *piWiersze = okno->queData->recordCount();
        okno->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(czasy.begin(), czasy.end());
    return czasy[czasy.size() / 2];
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
        std::printf("%s\n", bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)));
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
        constexpr int kPowtorzenia = 5;
        int iWiersze = 0;
        const double dStany = otworz(glowne, kPowtorzenia, &iWiersze);
        // The same window with no month counted as closed: every month from its postings.
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                             QStringLiteral("UPDATE JV_PARAMETRY SET MIESIAC_ZAMK = -1 WHERE ID = 0"));
        int iWierszeBez = 0;
        const double dBezStanow = otworz(glowne, kPowtorzenia, &iWierszeBez);
        dmMain->tsnGlowna->rollbackRetaining();

        const QString plik = QDir(folder).filePath(QStringLiteral("rok.journal"));
        t.restart();
        const int iWyeksportowane = eksportuj(b, plik);
        std::printf("journal of %d postings exported in %.1f s (%.0f MB)\n", iWyeksportowane, t.nsecsElapsed() / 1e9,
                    double(QFileInfo(plik).size()) / 1e6);
        const double dLedger = program(QStringLiteral("ledger"), plik);
        const double dHledger = program(QStringLiteral("hledger"), plik);
        QFile::remove(plik);

        std::printf("synthetic turnover and balance statement, its window opened on December (median of %d):\n", kPowtorzenia);
        std::printf("  closed months from the account states: %.1f ms, %d rows\n", dStany, iWiersze);
        std::printf("  every month from its postings: %.1f ms, %d rows (x %.1f)\n", dBezStanow, iWierszeBez, dBezStanow / dStany);
        std::printf("ledger bal: %.2f s (x %.1f of the window)\n", dLedger, dLedger * 1000 / dStany);
        std::printf("hledger bal: %.2f s (x %.1f of the window)\n", dHledger, dHledger * 1000 / dStany);
        return dLedger * 1000 >= 40 * dStany && dHledger * 1000 >= 200 * dStany ? 0 : 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
