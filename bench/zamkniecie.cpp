// The close of a month at two sizes of year: January holds the same postings in a year of that
// many postings and in a year ten times larger (the rest spread over February to December).
// In paired rounds, alternating which year goes first, January is closed through the
// administration engine as the ledger administrator's window runs it (journal numbers, the
// period, the account states) and reopened again untimed. Prints each round and the medians.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/core/cjvadmin.h"

#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// One generated year with its own company database; main keeps one for the small year and one for
// the large, and both stay attached through all the rounds.
struct Rok {
    QString sBaza;
    int iDekrety = 0;
    // Null until the company's database has been installed and updated. CJVAdmin works on this
    // object's connection and transaction, so it must outlive each administrator built over it.
    std::unique_ptr<rok::Baza> baza;
};

// Returns the seconds of the close alone and hands its result back through numery. The close names
// no month, it takes the next one, so the opening balance must already be closed and January still
// open.
double zamknijStyczen(Rok &r, int *numery)
{
    CJVAdmin admin(nullptr, &r.baza->db, &r.baza->tr);
    const QDateTime data(QDate(2010, 2, 1), QTime(0, 0));
    QElapsedTimer t;
    t.start();
    *numery = admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), data);
    const double s = t.nsecsElapsed() / 1e9;
    // Puts the year back as it was found. With January left closed, the next round would time
    // another month.
    if (admin.iOtworzMiesiac(nullptr, QStringLiteral("BENCH")) != 1)
        throw std::runtime_error("January was not reopened");
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The close of January in a year and in one ten times larger, in paired rounds.",
                                    {{"postings", "postings of January", 100000}}, false, 5});
    const int rundy = start.rounds();
    const int iStyczen = start.number(0);
    const QString folder = start.folder();
    bench::przygotuj(folder);
    // The opening balance's numbering is declined; errors go to stderr.
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        // Tested before the icon, so a box offering No is answered No whatever its kind, and the
        // error branch below sees just the boxes without that button.
        if (ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No))
            return ui::MessageBox::Button::No;
        if (box.icon == ui::MessageBox::Icon::Error)
            std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        // Gives the remaining boxes their default answer, so that no dialog waits for a user in
        // the middle of a timed close.
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });

    // Declared after start and so destroyed before it, which closes the databases first.
    Rok lata[2];
    try {
        for (int k = 0; k < 2; ++k) {
            // Whole documents only: the posting count asked for has to be a multiple of
            // kNaDokument, or the check of the close's result against iStyczen fails.
            const int iDokStyczen = iStyczen / rok::kNaDokument;
            const int iDokumenty = iDokStyczen * (k == 0 ? 1 : 10);
            const QString miejsce = QDir(folder).filePath(QStringLiteral("rok%1").arg(k));
            WynikInstalacji inst;
            // The update needs the paths that the installation writes into inst, so it runs second
            // and is skipped when the installation fails.
            if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
                return 1;
            Rok &r = lata[k];
            r.sBaza = inst.sBazaFirmy;
            r.iDekrety = iDokumenty * rok::kNaDokument;
            r.baza = std::make_unique<rok::Baza>(r.sBaza);
            rok::planKont(*r.baza);
            QElapsedTimer t;
            t.start();
            // January's document count is passed alike for both years; the total alone differs, by
            // a factor of ten.
            rok::dokumenty(*r.baza, 0, iDokumenty, iDokStyczen);
            std::printf("year of %d postings, %d in January: generated in %.1f s, %s\n", r.iDekrety, iDokStyczen * rok::kNaDokument,
                        t.nsecsElapsed() / 1e9, bench::opisZapisu(bench::zapisWymuszony(r.sBaza)));
            std::fflush(stdout);
            CJVAdmin admin(nullptr, &r.baza->db, &r.baza->tr);
            // The first close of a fresh year takes the opening balance, which leaves January as
            // the next month for zamknijStyczen.
            if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), QDateTime(QDate(2010, 1, 1), QTime(0, 0))) != 1)
                throw std::runtime_error("the opening balance was not closed");
        }
        std::vector<double> maly, duzy, ilorazy;
        for (int runda = 0; runda < rundy; ++runda) {
            // Indexed by year, not by running order: round 0 runs years 0 and 1, round 1 runs 1
            // and 0, and czas[1] is the large year in both.
            double czas[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                const int k = runda % 2 == 0 ? i : 1 - i;
                int numery = 0;
                czas[k] = zamknijStyczen(lata[k], &numery);
                // A close that covered fewer postings would look faster than it is, so its time is
                // thrown away with the whole run.
                if (numery != iStyczen)
                    throw std::runtime_error("January was not closed whole");
            }
            std::printf("round %d: %.3f s in the year of %d, %.3f s in the year of %d (%.2f)\n", runda + 1, czas[0],
                        lata[0].iDekrety, czas[1], lata[1].iDekrety, czas[1] / czas[0]);
            std::fflush(stdout);
            maly.push_back(czas[0]);
            duzy.push_back(czas[1]);
            // The ratio is taken within a round, so a slow spell of the machine weighs on both
            // sides. Its median need not equal the ratio of the medians: 1, 2, 3 s against 10, 30,
            // 24 s give ratios of 10, 15 and 8, median 10, while 24 / 2 is 12.
            ilorazy.push_back(czas[1] / czas[0]);
        }
        std::printf("\nclose of January (%d postings), medians of %d paired rounds (lowest–highest):\n", iStyczen, rundy);
        std::printf("  year of %d: %s s\n  year of %d: %s s\n  ratio: %s\n", lata[0].iDekrety,
                    bench::tekst(bench::rozrzut(maly)).c_str(), lata[1].iDekrety, bench::tekst(bench::rozrzut(duzy)).c_str(),
                    bench::tekst(bench::rozrzut(ilorazy)).c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
