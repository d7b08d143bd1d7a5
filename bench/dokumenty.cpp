// The document register over a long year: opening the register window on the session's
// period (its first screen painted) with 1,000 documents in the period and again with 100,000,
// and how many rows the opening fetched. The documents are made in EXECUTE BLOCK batches.
// Usage: bench_dokumenty [small] [large] [--folder F]   (defaults: 1000 100000)
#include "administrator/instalacja.h"
#include "corelib/cdane.h"
#include "sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumenty.h"
#include "schemaupdate/cupdate.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Documents od+1 .. doN of period 3, complete and unbooked, numbered "PK/n".
void dokumenty(int od, int doN)
{
    constexpr int kPaczka = 5000;
    for (int start = od; start < doN; start += kPaczka) {
        const int koniec = std::min(doN, start + kPaczka);
        fb::executeImmediate(
            *dmMain->dbGlowna, *dmMain->tsnGlowna,
            QStringLiteral(
                "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?) AS "
                "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE DOK INTEGER; "
                "BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                "  DOK = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
                "  INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                "    DATA_DOKUMENTU, DATA_WPROWADZENIA, ZAKSIEGOWANY, KOMPLETNY, SUMA_WINIEN, SUMA_MA, OPIS, DODAL, "
                "    DATA_DODANIA) "
                "  VALUES (:DOK, 3, 5, 'PK/' || LPAD(:I + 1, 6, '0'), :DOK, '0', :I + 1, DATE '2010-03-10', "
                "    DATE '2010-03-10', 0, 1, 100.00, 100.00, 'Dokument ' || (:I + 1), 'BENCH', DATE '2010-03-10'); "
                "  I = I + 1; END END"),
            {start, koniec});
        dmMain->tsnGlowna->commitRetaining();
    }
}

struct Pomiar {
    double ms = 0;
    int wiersze = 0;
};

// Opens the register from its launcher and paints its first screen; the median of the runs.
Pomiar otworz(ui::MdiMainWindow &glowne, int iPowtorzenia)
{
    std::vector<double> czasy;
    int wiersze = 0;
    for (int i = 0; i < iPowtorzenia; ++i) {
        QElapsedTimer t;
        t.start();
        dmFinanse->vDokumentyMDI(nullptr);
        auto *okno = qobject_cast<TfrmDokumenty *>(glowne.findMdiChild(QStringLiteral("TfrmDokumenty")));
        if (!okno)
            return {};
        for (int j = 0; j < 100 && okno->queData->recordCount() < 20; ++j)
            QCoreApplication::processEvents();
        (void)okno->grab();
        czasy.push_back(double(t.nsecsElapsed()) / 1e6);
        wiersze = okno->queData->recordCount();
        okno->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(czasy.begin(), czasy.end());
    return {czasy[czasy.size() / 2], wiersze};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int iMalo = 1000, iDuzo = 100000;
    QString folder;
    const std::vector<int> liczby = bench::argumenty(argc, argv, &folder);
    if (liczby.size() > 0)
        iMalo = liczby[0];
    if (liczby.size() > 1)
        iDuzo = std::max(iMalo, liczby[1]);
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;

    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    constexpr int kPowtorzenia = 7;

    dokumenty(0, iMalo);
    const Pomiar malo = otworz(glowne, kPowtorzenia);
    QElapsedTimer t;
    t.start();
    dokumenty(iMalo, iDuzo);
    const double dWstaw = t.elapsed() / 1000.0;
    const Pomiar duzo = otworz(glowne, kPowtorzenia);

    std::printf("register opening on its first screen (median of %d), the session's period holding:\n", kPowtorzenia);
    std::printf("  %d documents: %.1f ms, %d rows fetched\n", iMalo, malo.ms, malo.wiersze);
    std::printf("  %d documents: %.1f ms, %d rows fetched (%d made in %.1f s)\n", iDuzo, duzo.ms, duzo.wiersze,
                iDuzo - iMalo, dWstaw);
    std::printf("factor %.2f (goal within 2)\n", malo.ms > 0 ? duzo.ms / malo.ms : 0.0);
    return duzo.ms <= 2 * malo.ms ? 0 : 2;
}
