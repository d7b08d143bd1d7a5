// The ledger's list windows and statement windows over a short and a long year: each opened
// through its launcher, as the JV menu opens it, up to its first screen painted, on a year of
// the smaller and of the larger number of postings (the turnover bench's generated year, 2,060
// accounts, ten postings a document spread over the twelve months, the opening balance and
// January to November closed), medians of paired rounds, and the long year's time against the
// short one's. A window whose first screen grows with the year reads it through a statement
// that walks the year's postings.
#include "pomiar.h"
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/analyses/tfrmwykazdekretow.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/query.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct Okno {
    const char *nazwa;
    std::function<void()> otworz;
    // What the window is then asked for before its first screen (the synthetic choice).
    std::function<void(ui::MdiChild *)> potem;
};

std::vector<Okno> okna()
{
    TdmFinanse *f = dmFinanse;
    return {
        {"Dokumenty JV", [f] { f->vDokumentyMDI(nullptr); }, {}},
        {"Wykaz dekretów na kontach, analityczne", [f] { f->vWykazDekretowMDI(nullptr); }, {}},
        {"Wykaz dekretów na kontach, syntetyczne", [f] { f->vWykazDekretowMDI(nullptr); },
         [](ui::MdiChild *o) {
             if (auto *w = qobject_cast<TfrmWykazDekretow *>(o)) {
                 w->rgTypKonta->setItemIndex(1);
                 w->vNarrow();
             }
         }},
        {"Obroty kont syntetycznych", [f] { f->vObrotyKontSyntetycznychMDI(nullptr); }, {}},
        {"Obroty kont analitycznych", [f] { f->vObrotyKontAnalitycznychMDI(nullptr); }, {}},
        {"Salda kont syntetycznych", [f] { f->vSaldaKontSyntetycznychMDI(nullptr); }, {}},
        {"Salda kont analitycznych", [f] { f->vSaldaKontAnalitycznychMDI(nullptr); }, {}},
        {"Prezentacja stanów kont", [f] { f->vPrezentacjaStanowMDI(nullptr); }, {}},
        {"Prezentacja stanów kont (szybka)", [f] { f->vPrezentacjaFastMDI(nullptr); }, {}},
        {"Prezentacja zagregowana", [f] { f->vPrezentacjaAgrFastMDI(nullptr); }, {}},
        {"Prezentacja stanów roku", [f] { f->vPrezentacjaStanowRokMDI(nullptr); }, {}},
        {"Prezentacja zadań", [f] { f->vPrezentacjaZadanieMDI(nullptr); }, {}},
        {"Prezentacja budżetu", [f] { f->vPrezentacjaBudzetMDI(nullptr); }, {}},
        {"Dzienniki", [f] { f->vDziennikiMDI(nullptr); }, {}},
        {"Sprawozdania RB", [f] { f->vSprawozdanieRBMDI(nullptr); }, {}},
        {"Rozrachunki", [f] { f->vRozrachunkiMDI(nullptr); }, {}},
        {"Rozrachunki na dzień", [f] { f->vRozrachunkiNaDzienMDI(nullptr); }, {}},
        {"Rozrachunki według paragrafów", [f] { f->vRozrachunkiParagrafMDI(nullptr); }, {}},
        {"Rozrachunki przeterminowane", [f] { f->vRozrachunkiPrzeterminowaneMDI(nullptr); }, {}},
        {"Kompensaty", [f] { f->vKompensataMDI(nullptr); }, {}},
        {"Rozliczenia kompensat", [f] { f->vKompensataRozlMDI(nullptr); }, {}},
        {"Odsetki", [f] { f->vOdsetkiMDI(nullptr); }, {}},
        {"Wykaz odsetek", [f] { f->vOdsetkiWykazMDI(nullptr); }, {}},
        {"Plan kont", [f] { f->vPlanKontMDI(nullptr); }, {}},
        {"Zadania", [f] { f->vZadanieMDI(nullptr); }, {}},
        {"Treści dekretów", [f] { f->vDekretyTrescMDI(nullptr); }, {}},
        {"Przeniesienia", [f] { f->vPrzeniesienieMDI(nullptr); }, {}},
        {"Algorytmy rozliczeń", [f] { f->vAlgRozlMDI(nullptr); }, {}},
    };
}

// One opening: the launcher, the events until the window's datasets hold a screen of rows or
// have none more, then its painting; milliseconds, or -1 when no window opened.
double otworz(ui::MdiMainWindow &glowne, const Okno &o)
{
    const QList<ui::MdiChild *> przed = glowne.mdiChildren();
    QElapsedTimer t;
    t.start();
    o.otworz();
    ui::MdiChild *okno = nullptr;
    for (ui::MdiChild *c : glowne.mdiChildren())
        if (!przed.contains(c))
            okno = c;
    if (!okno)
        return -1;
    if (o.potem)
        o.potem(okno);
    for (int j = 0; j < 100; ++j) {
        bool bGotowe = true;
        for (fb::Query *q : okno->findChildren<fb::Query *>())
            if (q->active() && q->recordCount() < 20 && !q->eof())
                bGotowe = false;
        if (bGotowe)
            break;
        QCoreApplication::processEvents();
    }
    (void)okno->grab();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    okno->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return ms;
}

QString obciazenie()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).trimmed() : QStringLiteral("unknown");
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The ledger's list and statement windows opened to their first screen in a short and a long year, in paired rounds.",
                                    {{"short", "postings of the short year", 5000}, {"long", "postings of the long year", 1000000}},
                                    false, 3});
    const int rundy = start.rounds();
    const int iRozmiary[2] = {start.number(0), start.number(1)};
    const QString folder = start.folder();
    try {
        bench::przygotuj(folder);
        bench::Sesja sesje[2];
        for (int k = 0; k < 2; ++k) {
            const QString miejsce = QDir(folder).filePath(QStringLiteral("rok%1").arg(k));
            WynikInstalacji inst;
            if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst, false))
                return 1;
            sesje[k].sFolder = folder;
            sesje[k].sBazaFirmy = inst.sBazaFirmy;
            sesje[k].sBazaAdmin = inst.sBazaAdmin;
            {
                rok::Baza b(inst.sBazaFirmy);
                rok::planKont(b);
                QElapsedTimer t;
                t.start();
                rok::dokumenty(b, 0, std::max(12, iRozmiary[k] / rok::kNaDokument), 0, true);
                ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
                    if (ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No))
                        return ui::MessageBox::Button::No;
                    return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
                });
                CJVAdmin admin(nullptr, &b.db, &b.tr);
                for (int m = 0; m <= 11; ++m)
                    if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), QDateTime(QDate(2010, 12, 31), QTime(0, 0))) < (m > 0 ? 1 : 0))
                        throw std::runtime_error("a month was not closed");
                b.zatwierdz();
                std::printf("year of %d postings generated, January to November closed, in %.1f s\n", iRozmiary[k],
                            t.nsecsElapsed() / 1e9);
            }
            // Generated writing asynchronously; measured with forced writes on, as installed.
            fb::Database db;
            db.setDatabaseName(inst.sBazaFirmy);
            db.setParams({QStringLiteral("user_name=SYSDBA")});
            db.setForcedWritesAtOpen(1);
            db.open();
            db.close();
            std::fflush(stdout);
        }
        bench::przygotuj(folder);
        ui::MdiMainWindow glowne;
        glowne.resize(1280, 900);
        glowne.show();
        // A dialog a launcher asks first is closed unanswered: the window opens on its defaults
        // or not at all, and the bench never waits for a hand.
        QTimer straz;
        QObject::connect(&straz, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        straz.start(500);
        std::vector<std::vector<double>> czasy[2];
        std::unique_ptr<CFinanse> finanse;
        std::size_t iOkna = 0;
        for (int runda = 0; runda < rundy; ++runda)
            for (int i = 0; i < 2; ++i) {
                const int k = runda % 2 == 0 ? i : 1 - i;
                finanse.reset();
                sesje[0].dane.reset();
                sesje[1].dane.reset();
                if (!bench::zalogujPonownie(&sesje[k]))
                    return 1;
                finanse = std::make_unique<CFinanse>();
                dmMain->UstalProgramData(QDateTime(QDate(2010, 12, 15), QTime(0, 0)));
                dmMain->vUstalOkresJV(2010, 12);
                dmMain->tsnGlowna->commitRetaining();
                const std::vector<Okno> lista = okna();
                iOkna = lista.size();
                czasy[k].resize(lista.size());
                for (std::size_t w = 0; w < lista.size(); ++w)
                    czasy[k][w].push_back(otworz(glowne, lista[w]));
            }
        std::printf("\nfirst screen of each window, ms, medians of %d paired rounds (lowest–highest); load %s\n", rundy,
                    qPrintable(obciazenie()));
        std::printf("| window | %d postings | %d postings | ratio |\n|---|---|---|---|\n", iRozmiary[0], iRozmiary[1]);
        const std::vector<Okno> lista = okna();
        for (std::size_t w = 0; w < iOkna; ++w) {
            const bench::Rozrzut a = bench::rozrzut(czasy[0][w]), b = bench::rozrzut(czasy[1][w]);
            if (a.mediana < 0 || b.mediana < 0) {
                std::printf("| %s | no window | no window | |\n", lista[w].nazwa);
                continue;
            }
            std::printf("| %s | %s | %s | %.2f |\n", lista[w].nazwa, bench::tekst(a, "%.1f").c_str(), bench::tekst(b, "%.1f").c_str(),
                        b.mediana / a.mediana);
        }
        finanse.reset();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
