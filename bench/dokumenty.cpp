// The document register over a long year: opening the register window on the session's
// period (its first screen painted) with 1,000 documents in the period and again with 100,000,
// and how many rows the opening fetched. The documents are made in EXECUTE BLOCK batches.
#include "start.h"
#include "administrator/instalacja.h"
#include "corelib/session/sesja.h"
#include "dokumentyjv.h"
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

// The median time of a series of openings with the row count of its last one; zeros when the
// window did not open.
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
        // The launcher's outcome is judged by looking the window up among the main window's
        // children by name, which also yields the dataset to watch.
        dmFinanse->vDokumentyMDI(nullptr);
        auto *okno = qobject_cast<TfrmDokumenty *>(glowne.findMdiChild(QStringLiteral("TfrmDokumenty")));
        if (!okno)
            return {};
        // Turns the event loop until 20 rows are in, but at most 100 times, so a period holding
        // fewer than 20 documents ends the wait too.
        for (int j = 0; j < 100 && okno->queData->recordCount() < 20; ++j)
            QCoreApplication::processEvents();
        (void)okno->grab();
        // Taken after grab() has rendered the window and before the close, so tearing down is not
        // counted.
        czasy.push_back(double(t.nsecsElapsed()) / 1e6);
        // Read before the close, while the dataset is still there. A count near the size of the
        // period would show that the opening fetched everything rather than a screenful.
        wiersze = okno->queData->recordCount();
        okno->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(czasy.begin(), czasy.end());
    // With 7 runs this is index 3, the fourth smallest, so a slow first opening does not move the
    // result.
    return {czasy[czasy.size() / 2], wiersze};
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Opening the document register on its first screen with few and with many documents in the period.",
                                    {{"small", "documents of the small period", 1000}, {"large", "documents of the large period", 100000}}});
    // The large period is never below the small one: with 5000 and 1000 asked for, both become
    // 5000, the second filling adds nothing and the printed difference is 0, not negative.
    const int iMalo = start.number(0), iDuzo = std::max(iMalo, start.number(1));
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;

    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    constexpr int kPowtorzenia = 7;

    bench::dokumenty(0, iMalo);
    // The small case must be measured before the second filling, because both share one database
    // and its period only grows.
    const Pomiar malo = otworz(glowne, kPowtorzenia);
    QElapsedTimer t;
    t.start();
    // Continues where the first call stopped; by default it adds documents 1,001 to 100,000.
    bench::dokumenty(iMalo, iDuzo);
    const double dWstaw = t.elapsed() / 1000.0;
    const Pomiar duzo = otworz(glowne, kPowtorzenia);

    std::printf("register opening on its first screen (median of %d), the session's period holding:\n", kPowtorzenia);
    std::printf("  %d documents: %.1f ms, %d rows fetched\n", iMalo, malo.ms, malo.wiersze);
    std::printf("  %d documents: %.1f ms, %d rows fetched (%d made in %.1f s)\n", iDuzo, duzo.ms, duzo.wiersze,
                iDuzo - iMalo, dWstaw);
    std::printf("factor %.2f (goal within 2)\n", malo.ms > 0 ? duzo.ms / malo.ms : 0.0);
    // Exit code 2 means the goal was missed, 1 a failed login. With 40 ms for the small period, 75
    // ms passes (factor 1.88) and 85 ms gives 2.
    return duzo.ms <= 2 * malo.ms ? 0 : 2;
}
