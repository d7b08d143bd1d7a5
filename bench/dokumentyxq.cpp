// The stock documents window over a large company: its first screen painted with 100 documents
// in the warehouse and month shown, and again with 10,000 there, among 50,000 counterparties and
// 100,000 ledger documents every stock document names (the look-ups come joined).
#include "start.h"
#include "dokumentyjv.h"
#include "sesja.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The warehouse has a fixed ID so that the chooser's answer can find it; the two counts bound the
// MOD expressions that spread the stock documents over counterparties and ledger documents.
constexpr int kMagazyn = 2001, kKontrahenci = 50000, kDokumentyJV = 100000;

// Works in the session's main transaction without committing; callers commit once their rows are
// in.
void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, tekst, p);
}

// Stock documents od+1 .. doN in the shown warehouse and January, each with a counterparty and
// a ledger document of its own.
void dokumenty(int od, int doN, int iPierwszyJV)
{
    // For I = 10 the row gets number 11, counterparty 71, ledger document JV0 + 130 and 11
    // January. The factors 7 and 13 share no divisor with 50,000 and 100,000, so no counterparty
    // repeats within 50,000 documents in a row and no ledger document within 100,000. MOD 28 keeps
    // the dates within January.
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, MAG INTEGER = ?, KONTR INTEGER = ?, JV0 INTEGER = ?, "
                       "NJV INTEGER = ?) AS DECLARE VARIABLE I INTEGER; BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                       "INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                       "KOREKTA, ZATWIERDZONY, BLOKADA, WARTOSC, ID_KONTRAHENTA, ID_DOKUMENTU_JV, DATA_DOKUMENTU, DODAL, DATA_DODANIA) "
                       "VALUES (GEN_ID(GEN_XQ_DOKUMENTY_ID, 1), 1, :MAG, 2010, 1, :I + 1, 1, 0, 0, 0, 100, "
                       "1 + MOD(:I * 7, :KONTR), :JV0 + MOD(:I * 13, :NJV), DATEADD(MOD(:I, 28) DAY TO DATE '2010-01-01'), "
                       "'BENCH', CURRENT_DATE); I = I + 1; END END"),
        {od, doN, kMagazyn, kKontrahenci, iPierwszyJV, kDokumentyJV});
    dmMain->tsnGlowna->commitRetaining();
}

// Median time of the runs and the rows held after the last one; zeros stand for a window that did
// not open.
struct Pomiar {
    double ms = 0;
    int wiersze = 0;
};

// Opens the window from its launcher, chooses the warehouse and paints the first screen.
Pomiar otworz(int iPowtorzenia)
{
    std::vector<double> czasy;
    int wiersze = 0;
    QTimer wybor;
    // The warehouse chooser is modal and holds the launcher's call until it is answered, so the
    // answer has to come from a timer firing inside the dialog's own event loop. Other modal
    // windows are left alone.
    QObject::connect(&wybor, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<TfrmWyborMagazynuModalny *>(QApplication::activeModalWidget())) {
            // The dataset is moved to the benchmark's warehouse first, because the choice
            // confirmed next is meant to be its current row.
            DMM->queMagazyny->locate(QStringLiteral("ID"), kMagazyn);
            d->vWybierz();
        }
    });
    // With interval 0 it fires whenever the event loop has nothing else waiting, so the chooser
    // adds little to the time. It keeps running through all the repetitions and stops when wybor
    // is destroyed on return.
    wybor.start(0);
    for (int i = 0; i < iPowtorzenia; ++i) {
        QElapsedTimer t;
        t.start();
        // Timed with the chooser included, since the call covers the choice as well.
        CMaterialowka::vDokumentyMDI();
        TfrmDokXQ *okno = frmDokXQ;
        if (!okno)
            return {};
        // Waits for an open query holding 20 rows, asking for the count only once the query is
        // active. The limit of 1000 turns ends the wait for a month with fewer rows.
        for (int j = 0; j < 1000 && (!DMM->queXQ->active() || DMM->queXQ->recordCount() < 20); ++j)
            QCoreApplication::processEvents();
        (void)okno->grdDok->grab();
        czasy.push_back(double(t.nsecsElapsed()) / 1e6);
        // Has to be read before the close; the printed figure shows how much of the month one
        // screen cost.
        wiersze = DMM->queXQ->recordCount();
        okno->close();
        // Sends the deferred deletions now, so that the next run does not meet the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(czasy.begin(), czasy.end());
    return {czasy[czasy.size() / 2], wiersze};
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The stock documents window's first screen with few and with many documents in the month shown.",
                                    {{"small", "stock documents of the small month", 100}, {"large", "stock documents of the large month", 10000}}});
    // Raises the large month to the small one if it was given lower, so the second filling never
    // runs backwards.
    const int iMalo = start.number(0), iDuzo = std::max(iMalo, start.number(1));
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    QElapsedTimer t;
    t.start();
    // The warehouse is closed up to 31 December 2009, the day before the first date the stock
    // documents carry.
    sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, CZY_SERIA, "
                       "BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '01', 'Główny', DATE '2009-12-31', 1, 0, 0, 0, 0)"),
        {kMagazyn});
    // Counterparties already in the database are kept and just the gaps filled, so afterwards
    // every ID from 1 to 50,000 exists, as 1 + MOD(...) in the stock documents requires.
    sql(QStringLiteral("EXECUTE BLOCK (ILE INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; DECLARE VARIABLE ID INTEGER; BEGIN "
                       "SELECT COALESCE(MAX(ID), 0) FROM KL_KONTAKT INTO :ID; WHILE (I < ILE) DO BEGIN I = I + 1; "
                       "IF (NOT EXISTS (SELECT 1 FROM KL_KONTAKT WHERE ID = :I)) THEN "
                       "INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, DODAL, DATA_DODANIA) "
                       "VALUES (:I, 0, 1, 1, 'K' || :I, 'Kontrahent ' || :I, 'Kontrahent numer ' || :I, LPAD(:I, 6, '0'), "
                       "'BENCH', CURRENT_TIMESTAMP); END END"),
        {kKontrahenci});
    dmMain->tsnGlowna->commitRetaining();
    // A step of 0 reads the generator without advancing it; at 12 this gives 13, the ID the next
    // ledger document will get. It must run before bench::dokumenty, whose IDs then form the run
    // from iPierwszyJV that the stock documents point into, provided nothing else draws from the
    // generator meanwhile.
    auto pierwszy = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                     QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 0) + 1 FROM RDB$DATABASE"), {});
    const int iPierwszyJV = pierwszy->field(0).asInteger();
    // Lets go of the cursor before the batches start committing in the same transaction.
    pierwszy.reset();
    bench::dokumenty(0, kDokumentyJV);
    std::printf("generated %d counterparties and %d ledger documents in %.1f s\n", kKontrahenci, kDokumentyJV, t.elapsed() / 1000.0);

    CMaterialowka modul;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    constexpr int kPowtorzenia = 7;
    dokumenty(0, iMalo, iPierwszyJV);
    // Measured before the month is filled up, as both cases use the same warehouse and month.
    const Pomiar malo = otworz(kPowtorzenia);
    // Adds just the difference, by default documents 101 to 10,000, numbered on from the first
    // call.
    dokumenty(iMalo, iDuzo, iPierwszyJV);
    const Pomiar duzo = otworz(kPowtorzenia);
    std::printf("documents window, first screen painted (median of %d), the warehouse's month holding:\n", kPowtorzenia);
    std::printf("  %d documents: %.1f ms, %d rows fetched\n", iMalo, malo.ms, malo.wiersze);
    std::printf("  %d documents: %.1f ms, %d rows fetched\n", iDuzo, duzo.ms, duzo.wiersze);
    std::printf("factor %.2f (goal within 2)\n", malo.ms > 0 ? duzo.ms / malo.ms : 0.0);
    // Ends with 2 when the large month takes more than twice the small one's time, apart from the
    // 1 of a failed login.
    return duzo.ms <= 2 * malo.ms ? 0 : 2;
}
