// The ledger's two long printouts over generated postings: the journal of the chosen registers
// (W25) of a month laid out and written to PDF, at 1,000, 10,000 and 100,000 postings (pages a
// second, peak memory); and the analytic states and turnovers (W8) over 2,000 analytic accounts,
// each with its postings of the period, at 10,000 and at 100,000 postings in the year.
// The journal's sizes are measured best of three; peak memory is the process's high-water mark.
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include "printouts/crep.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

using namespace rok;

// Reads the process's peak resident memory from the VmHWM line. The label is cut off, the first
// word of the rest is the number in kB, and 1024 turns it into MB: 204800 kB gives 200. Returns -1
// when the file or the line is not there, as on systems without /proc.
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Processor seconds used by the process so far. Only the difference of two readings means
// anything, and time spent waiting is not in it, which makes it steadier than the elapsed time on
// a busy machine.
double cpu()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Times are in seconds and pamiec is in MB. procesor spans building and layout together, without
// the PDF, while budowa, uklad and pdf are elapsed times of the separate steps.
struct Wynik {
    int strony = 0;
    double budowa = 0, uklad = 0, pdf = 0, pamiec = 0, procesor = 0;
};

// One printout as the selection builds it, laid out and written to PDF as the preview does.
Wynik drukuj(const char *klasa, const QString &sql, const QVariantList &wartosci, QStringList params, const QVariant &argument,
             const QString &plik)
{
    // okno and query are declared before the report and so are destroyed after it. The form is
    // given pointers to both, so neither may go out of scope while the report is being laid out.
    Wynik w;
    QWidget okno;
    fb::Query query(dmMain->dbGlowna, dmMain->tsnGlowna);
    query.setSql(sql);
    for (int i = 0; i < wartosci.size(); ++i)
        query.params()[i] = wartosci[i];
    // The query is opened before the clock starts, so budowa does not include opening the
    // statement. Rows fetched later, during building or layout, do count.
    query.open();
    QElapsedTimer t;
    t.start();
    const double c0 = cpu();
    ArgumentyWydruku a;
    a.owner = &okno;
    a.query = &query;
    a.argument = argument;
    TfrmWydruk *f = utworzFormularz(QString::fromLatin1(klasa), a);
    f->vPodstawParametry(&params);
    // Ownership of the report passes from the form to this pointer, after the parameters have been
    // filled in.
    std::unique_ptr<report::Report> rep(f->takeReport());
    w.budowa = t.nsecsElapsed() / 1e9;
    t.restart();
    report::PageStore strony;
    report::Engine(*rep, strony).run();
    w.uklad = t.nsecsElapsed() / 1e9;
    // Read before the export, so that the processor time covers the form and the layout only.
    w.procesor = cpu() - c0;
    w.strony = strony.count();
    t.restart();
    QString blad;
    if (!report::exportPages(strony, report::ExportFormat::Pdf, plik, &blad))
        std::fprintf(stderr, "%s\n", qPrintable(blad));
    w.pdf = t.nsecsElapsed() / 1e9;
    w.pamiec = peakMb();
    return w;
}

// Moves the documents od..do-1 of the generator (by their running number) to the period.
void doOkresu(Baza &b, int od, int doN, int okres)
{
    // The list is taken before anything is switched off and serves again at the end, so a trigger
    // that was already inactive stays inactive.
    const QStringList wyzwalacze = aktywneWyzwalacze(b);
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(w));
    // Committed on its own, because Firebird applies a change of a trigger's state at commit, and
    // the updates below need it in force.
    b.zatwierdz();
    b.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ID_OKRESU = ? WHERE INDEKS_RDOK > ? AND INDEKS_RDOK <= ? AND DODAL = 'BENCH'"),
          {okres, od, doN});
    // Postings follow their documents to the period. Copying the ID into NR_DZIENNIKA gives each a
    // distinct journal number, without which sqlDziennika would leave it out.
    b.sql(QStringLiteral("UPDATE JV_DEKRETY D SET ID_OKRESU = ?, NR_DZIENNIKA = D.ID WHERE D.ID_DOKUMENTU IN (SELECT K.ID FROM "
                         "JV_DOKUMENTY K WHERE K.INDEKS_RDOK > ? AND K.INDEKS_RDOK <= ? AND K.DODAL = 'BENCH')"),
          {okres, od, doN});
    // Called after both updates, so it works on the rows in their new period, and before the
    // triggers come back.
    bench::obrotyZaksiegowane(b.db, b.tr);
    b.zatwierdz();
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(w));
    b.zatwierdz();
}

// Joins jv_plankont twice, as c and d, for the two accounts of a posting. These are inner joins,
// so a posting lacking either account does not appear, nor does one without a journal number.
QString sqlDziennika(int okres)
{
    return QStringLiteral(
               "select a.id, a.numer_dok, e.kod, a.data_dokumentu, a.data_wprowadzenia, a.data_ksiegowania, b.id_konto_wn, "
               "b.id_konto_ma, b.lp, b.nazwa_wn, c.bilansowe as b_wn, b.kwota, b.nazwa_ma, d.bilansowe as b_ma, b.tresc, "
               "b.nr_rach, b.nr_dziennika, b.data_op_gosp from jv_dokumenty a, jv_dekrety b, jv_plankont c, jv_plankont d, "
               "jv_kody_dok e where a.id = b.id_dokumentu and c.id = b.id_konto_wn and d.id = b.id_konto_ma and "
               "e.id = a.rodzaj_id and a.id_okresu = %1 and b.nr_dziennika is not null "
               "order by a.numer_dok collate pxw_plk, b.lp")
        .arg(okres);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The journal and the analytic states printouts laid out and written to PDF over generated postings.",
                                    {{"postings", "postings of the journal's largest month", 100000}}});
    const int iDuzy = start.number(0);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    try {
        CRep modul(nullptr);
        {
            Baza b(sesja.sBazaFirmy);
            planKont(b);
        }
        // The journal: months of 1,000, of a tenth and of the whole size (postings with journal
        // numbers, one register).
        const int rozmiary[] = {1000, iDuzy / 10, iDuzy};
        {
            Baza b(sesja.sBazaFirmy);
            int od = 0;
            // The three sizes go to periods 4, 5 and 6, and od carries the running number on, so
            // each month gets documents of its own. Sizes are whole documents: the division by
            // kNaDokument drops a remainder.
            for (int i = 0; i < 3; ++i) {
                const int dokumentow = rozmiary[i] / kNaDokument;
                dokumenty(b, od, od + dokumentow, od + dokumentow);
                doOkresu(b, od, od + dokumentow, 4 + i);
                od += dokumentow;
            }
            // The journal is printed for closed months.
            b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 6, 1, 0)"));
        }
        dmMain->tsnGlowna->commitRetaining();
        std::printf("W25, the journal of a month, laid out and written to PDF:\n");
        std::printf("| postings | pages | form built | laid out | PDF | pages a second (layout + PDF) | peak memory |\n");
        double stronNaSek[3] = {};
        double pamiec[3] = {};
        for (int i = 0; i < 3; ++i) {
            const int okres = 4 + i;
            // The best of three runs: the machine is shared.
            Wynik w;
            for (int runda = 0; runda < 3; ++runda) {
                const Wynik r = drukuj("Tfrm025", sqlDziennika(okres), {},
                                       {QString::number(okres), QStringLiteral("WSZYSTKO"), QStringLiteral("PARAMS_END")}, okres,
                                       QDir(folder).filePath(QStringLiteral("w25_%1.pdf").arg(i)));
                // Runs are compared by layout plus PDF, and the winner is kept whole, so its
                // figures all belong to one run. The first is taken unconditionally, because the
                // zeros in a fresh Wynik could not be beaten.
                if (runda == 0 || r.uklad + r.pdf < w.uklad + w.pdf)
                    w = r;
            }
            // Building the form is left out: 500 pages with 4 s of layout and 1 s of PDF give 100
            // pages a second.
            stronNaSek[i] = w.strony / (w.uklad + w.pdf);
            pamiec[i] = w.pamiec;
            std::printf("| %d | %d | %.2f s | %.2f s | %.2f s | %.0f | %.0f MB |\n", rozmiary[i], w.strony, w.budowa, w.uklad,
                        w.pdf, stronNaSek[i], w.pamiec);
        }
        // The peak does not fall between runs, so the sizes have to go upwards for this difference
        // to show what the largest month added.
        std::printf("pages a second at %d against %d: %.2f (goal at least 0.8); peak memory at %d over 1,000: +%.0f MB\n\n",
                    rozmiary[2], rozmiary[1], stronNaSek[2] / stronNaSek[1], rozmiary[2], pamiec[2] - pamiec[0]);
        // The analytic states over 2,000 accounts, in a year of their own: 10,000 postings, then 100,000,
        // spread evenly over the months; each account's postings of December listed.
        std::printf("W8, analytic states and turnovers of December with each account's postings:\n");
        std::printf("| postings in the year | pages | form built | laid out | processor time (built + laid out) |\n");
        double czas[2] = {};
        int dokumentyRoku = 0;
        {
            Baza b(sesja.sBazaFirmy);
            const QStringList wyzwalacze = aktywneWyzwalacze(b);
            for (const QString &w : wyzwalacze)
                b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(w));
            b.zatwierdz();
            // Postings go before the documents they refer to through ID_DOKUMENTU. The journal's
            // months must be gone before the next measurement, or they would add to the posting
            // counts printed for the year.
            b.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE DODAL = 'BENCH'"));
            b.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE DODAL = 'BENCH'"));
            bench::obrotyZaksiegowane(b.db, b.tr);
            b.zatwierdz();
            for (const QString &w : wyzwalacze)
                b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(w));
            b.zatwierdz();
        }
        for (int i = 0; i < 2; ++i) {
            // cel is the total of documents wanted, not the number to add. The second pass
            // generates only from dokumentyRoku up to cel, so the year ends with 100,000 postings
            // and not 110,000.
            const int cel = (i == 0 ? 10000 : 100000) / kNaDokument;
            {
                Baza b(sesja.sBazaFirmy);
                dokumenty(b, dokumentyRoku, cel, 0, true);
                dokumentyRoku = cel;
            }
            dmMain->tsnGlowna->commitRetaining();
            // The three values are bound by position to :OKRES, :KSIEG and :TYP_DOK; the empty
            // QVariant leaves the last one null.
            const Wynik w = drukuj("Tfrm008", QStringLiteral("SELECT * FROM JV_OBROTY_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)"),
                                   {12, -1, QVariant()},
                                   {QStringLiteral("12"), QStringLiteral("-1"), QStringLiteral("PARAMS_END")}, QVariant(),
                                   QDir(folder).filePath(QStringLiteral("w8_%1.pdf").arg(i)));
            czas[i] = w.procesor;
            std::printf("| %d | %d | %.2f s | %.2f s | %.2f s |\n", cel * kNaDokument, w.strony, w.budowa, w.uklad, czas[i]);
        }
        // Ten times the postings at ten times the cost is linear growth: 2 s and then 15 s would
        // print x 7.5, within the goal.
        std::printf("cost 10,000 -> 100,000 postings (processor time): x %.1f (goal at most x 10)\n\n", czas[1] / czas[0]);

    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
