// Saving one posting through the posting editor's own path (the add entry, both accounts
// looked up, the amount, the save with its commit and the list positioned on the new row) in
// a document holding 10 postings against one holding 1,000.
#include "start.h"
#include "administrator/instalacja.h"
#include "corelib/cdane.h"
#include "sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "schemaupdate/cupdate.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Adds a top-level account whose symbol serves as both its number and its displayed name. It does
// not commit; main does that once after all three accounts.
void konto(int id, const QString &symbol)
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                         QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                                        "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (?, 0, 1, ?, ?, ?, 1, 1, 'BENCH', "
                                        "CURRENT_TIMESTAMP)"),
                         {id, QStringLiteral("Konto ") + symbol, symbol, symbol});
}

// The mean time of one posting in a document of `iDekretow` postings, in milliseconds: the whole
// round (open, look-ups, save, close) and the save alone.
std::pair<double, double> pomiar(ui::MdiChild *wlasciciel, int iDekretow, int iZapisow)
{
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
    // Fills the document up to its starting size before any clock runs, through the data module
    // and not the editor.
    for (int p = 0; p < iDekretow; ++p)
        dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 10.0, QStringLiteral("Dekret"),
                                QDateTime(), QDateTime(), QString(), 0, QString());
    // The transaction opened next sees only committed rows, so without this commit the document
    // and its postings would be missing from both queries.
    dmMain->tsnGlowna->commitRetaining();

    fb::Transaction tr(dmMain->dbGlowna);
    // Read-committed lets the list, when it is read again, show rows committed by other
    // transactions since it was opened. With nowait a lock conflict fails at once and does not add
    // waiting time to the result.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    fb::Query naglowek(dmMain->dbGlowna, &tr);
    naglowek.setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY WHERE ID = ") + QString::number(dok));
    naglowek.open();
    fb::Query dekrety(dmMain->dbGlowna, &tr);
    dekrety.setUpdateObject(dmFinanse->updDek);
    // Alias b is the debit account and c the credit account. Both are inner joins, so a posting
    // shows up only when both its accounts are in the chart.
    dekrety.setSql(QStringList{
        QStringLiteral("select a.*,"), QStringLiteral("b.rozrachunkowe as r_wn,b.bilansowe as b_wn,b.nazwa as wn,"),
        QStringLiteral("c.rozrachunkowe as r_ma,c.bilansowe as b_ma,c.nazwa as ma"),
        QStringLiteral("from JV_DEKRETY a, jv_plankont b,jv_plankont c"),
        QStringLiteral("where a.id_konto_wn = b.id and a.id_konto_ma = c.id and a.id_dokumentu = ") + QString::number(dok),
        QStringLiteral("order by a.LP")});
    dekrety.open();
    fb::DataSource zrodlo;
    zrodlo.setDataSet(&dekrety);

    // t runs over the whole loop, while z is restarted for each save and its times are summed in
    // zapis.
    QElapsedTimer t, z;
    qint64 zapis = 0;
    t.start();
    // Every pass adds a posting, so the document grows while it is measured: with 50 saves the
    // small one goes from 10 to 60 and the large one from 1000 to 1050.
    for (int i = 0; i < iZapisow; ++i) {
        TfrmDekretDane *e = TfrmDekretDane::pDodajZmien(wlasciciel, dok, false, &naglowek, &dekrety, &zrodlo);
        e->edtWN->setText(QStringLiteral("131"));
        e->vSzukajKonta(e->edtWN, true);
        e->edtMA->setText(QStringLiteral("490"));
        e->vSzukajKonta(e->edtMA, false);
        e->edtKwota->setText(QStringLiteral("12,34"));
        // Setting text from code does not emit the line edit's editingFinished signal, so the
        // steps that follow typing, the account look-ups and this rounding, are called directly.
        e->vZaokraglijKwote();
        z.start();
        e->vZapis(false);
        zapis += z.nsecsElapsed();
        e->close();
        // No event loop runs here, so a deletion queued by closing the editor would stay pending.
        // Delivering it now lets the check below see whether the editor is gone; one still present
        // counts as a failed save, reported to main as negative times.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frmDekretDane) {
            std::fprintf(stderr, "the posting was not saved\n");
            return {-1, -1};
        }
    }
    // Nanoseconds to milliseconds per save: 2.5 s for 50 rounds gives 50 ms. It is taken before
    // the commit, which stays out of the time.
    const double ms = double(t.nsecsElapsed()) / 1e6 / iZapisow;
    tr.commit();
    return {ms, double(zapis) / 1e6 / iZapisow};
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Saving one posting through the posting editor in a document of 10 postings against one of 1,000.",
                                    {{"saves", "saves measured in each document", 50}}});
    const int iZapisow = start.number(0);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    TdmMain *m = dmMain;
    // The first two accounts serve the postings that fill the documents; the third, 131, is the
    // debit account typed into the editor.
    konto(5001, QStringLiteral("130"));
    konto(5002, QStringLiteral("490"));
    konto(5003, QStringLiteral("131"));
    m->tsnGlowna->commitRetaining();
    CFinanse finanse;

    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    auto *wlasciciel = new ui::MdiChild(QStringLiteral("TfrmDokumentyDane"));
    wlasciciel->showAsMdiChild(&glowne);

    // Each call creates its own document, so the large one does not contain the small one's
    // postings.
    const auto maly = pomiar(wlasciciel, 10, iZapisow);
    const auto duzy = pomiar(wlasciciel, 1000, iZapisow);
    if (maly.first < 0 || duzy.first < 0)
        return 1;
    std::printf("one posting through the posting editor, mean of %d:\n", iZapisow);
    // A ratio near 1 means the save does not slow down as the document grows; 20 ms against 30 ms
    // would print 1.50.
    std::printf("  the save (checks, post, settling, commit): 10 postings %.1f ms, 1,000 postings %.1f ms, ratio %.2f\n",
                maly.second, duzy.second, duzy.second / maly.second);
    std::printf("  the whole round (open, look-ups, save, close): 10 postings %.1f ms, 1,000 postings %.1f ms, ratio %.2f\n",
                maly.first, duzy.first, duzy.first / maly.first);
    return 0;
}
