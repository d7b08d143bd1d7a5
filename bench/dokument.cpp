// Opening a document in the document editor: a document of 500 postings against one of 10, on a
// company database at the current schema; the editor shown with its head and the grid's first
// screen painted, then closed without saving.
#include "start.h"
#include "administrator/instalacja.h"
#include "corelib/cdane.h"
#include "sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumentydane.h"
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

// Runs one statement in the session's main transaction and leaves it uncommitted; the callers end
// their group of statements with commitRetaining.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, sql, parametry);
}

// The ID is given by the caller rather than drawn from a generator, because dokument() writes 5001
// and 5002 straight into its postings. The symbol fills both NAZWA_WYSWIETLANA and NUMER, so
// konto(5001, "130") is named "Konto 130" and shown as "130".
void konto(int id, const QString &symbol)
{
    wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                           "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (?, 0, 1, ?, ?, ?, 1, 1, 'BENCH', CURRENT_TIMESTAMP)"),
            {id, QStringLiteral("Konto ") + symbol, symbol, symbol});
}

// Makes the head through the ledger's interface and the postings by plain inserts, then returns
// the document's ID. Accounts 5001 and 5002 have to be in the chart first, since each posting
// names them.
int dokument(int iDekretow)
{
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
    // LP counts from 1 and the amounts climb by one, so ten postings carry 10 to 19 and add up to
    // 145.
    for (int p = 0; p < iDekretow; ++p)
        wykonaj(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                               "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_RACH, ZAKSIEGOWANY, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 3, ?, 'Dekret', 5001, '130', 5002, '490', ?, ?, ?, "
                               "0, 'ADMIN', CURRENT_DATE)"),
                {dok, p + 1, 10.0 + p, data, QStringLiteral("FV/%1").arg(p)});
    // Has to follow the inserts, so that the procedure finds all the postings of the document; the
    // S_WN it returns is not used.
    wykonaj(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    // The commit makes the rows visible to the read-committed transaction main opens for the
    // list's query, while tsnGlowna stays usable for the next document.
    dmMain->tsnGlowna->commitRetaining();
    return dok;
}

// Milliseconds of each opening: the editor made, shown and painted once.
std::vector<double> otwarcia(ui::MdiChild *lista, fb::Query *zapytanie, int dok, int ile)
{
    std::vector<double> ms;
    for (int i = 0; i < ile; ++i) {
        QElapsedTimer t;
        t.start();
        // A negative result or a missing editor gives an empty vector, discarding the times taken
        // so far; main reads that as failure.
        if (dmFinanse->iDokumentKsiegowyTekst(lista, zapytanie, dok, true, QString(), QString()) < 0 || !frmDokumentyDane)
            return {};
        // repaint() draws at once, where update() would only queue the drawing, so the painting
        // falls inside the measured time.
        frmDokumentyDane->Grid->viewport()->repaint();
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        // Closing comes after the time is taken and is not part of the figure.
        frmDokumentyDane->close();
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions waiting when no event loop encloses it, so
        // they are sent explicitly; a window closed with deleteLater is then gone before the next
        // opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sorted because main takes the median by position.
    std::sort(ms.begin(), ms.end());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Opening a document of many postings in the document editor against one of 10.",
                                    {{"postings", "postings of the long document", 500}, {"openings", "openings measured", 20}}});
    const int iDlugi = start.number(0), iOtwarc = start.number(1);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    TdmMain *m = dmMain;
    konto(5001, QStringLiteral("130"));
    konto(5002, QStringLiteral("490"));
    m->tsnGlowna->commitRetaining();
    // Has to stand before the first dokument(), which works through dmFinanse.
    CFinanse finanse;
    const int iKrotki = dokument(10);
    const int iDlugiDok = dokument(iDlugi);

    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    // Stands in for the list window from which the editor is opened; it is handed to each opening
    // as the caller.
    auto *lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
    lista->showAsMdiChild(&glowne);
    fb::Transaction tr(m->dbGlowna);
    // Each read sees the latest committed rows, and a lock conflict raises an error at once
    // instead of stalling a measurement.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    fb::Query zapytanie(m->dbGlowna, &tr);
    zapytanie.setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY"));

    otwarcia(lista, &zapytanie, iKrotki, 2); // warm-up: statements prepared, pages cached
    const auto krotki = otwarcia(lista, &zapytanie, iKrotki, iOtwarc);
    const auto dlugi = otwarcia(lista, &zapytanie, iDlugiDok, iOtwarc);
    // Also keeps mediana from indexing an empty vector, as it would with zero openings asked for.
    if (krotki.empty() || dlugi.empty()) {
        std::fprintf(stderr, "the editor did not open\n");
        return 1;
    }
    // Expects a sorted, non-empty vector. With 20 openings it takes v[10], the upper of the two
    // middle values.
    auto mediana = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    std::printf("opening a document in the editor (median of %d openings, shown and painted):\n", iOtwarc);
    std::printf("  10 postings: %.1f ms;  %d postings: %.1f ms;  ratio %.2f\n", mediana(krotki), iDlugi, mediana(dlugi),
                mediana(dlugi) / mediana(krotki));
    // Deleted while glowne, its main window, still exists; glowne goes only when main returns.
    delete lista;
    return 0;
}
