// The ledger administrator's control tab: the chosen checks and repairs run in list order, each
// framed by its title, and their lines go into a report file of the install folder's
// "kontrola" folder and into the text report window.

#include "tfrmkelmadmin.h"

#include "ledger/core/cjvadmin.h"
#include "bases/qzbazy.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <sys/codepage.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QProgressBar>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// One entry of the check list. The two texts are raw pointers to UTF-8 bytes, so they have to be
// decoded with fromUtf8 and must outlive the static list below, as string literals do.
struct Operacja {
    const char *pozycja;
    const char *tytul;
    // All entries share one signature, so the run loop can call any of them alike; an entry whose
    // check takes no progress bar just leaves that argument unnamed.
    std::function<void(CJVAdmin &, QListWidget *, QProgressBar *)> wykonaj;
};

// The position in this list is the key that joins the tab to the work: row i of chbOper stands for
// element i here. The numbers inside the titles are typed by hand, so inserting or moving an entry
// means renumbering the titles after it.
const QList<Operacja> &operacje()
{
    // Built once, on the first call, and then shared, which keeps the returned reference valid for
    // the rest of the program. The lambdas capture nothing and receive the CJVAdmin only when run,
    // so the tab can be built before that object exists.
    static const QList<Operacja> lista{
        {"Kontrola Kody dokumnetów ( wartości generatorów ).", "1. Kontrola Genaratorów oraz numeracji kodów dokumnetów",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawGeneratory(l, p, true); }},
        {"Kontrola planu kont rozrachunkowych planu kont ", "2. Kontrola kont rozrachunkowych planu kont",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaRozrachunkowe(l, p, true); }},
        {"Kontrola powiązań planu kont z dekretami  ", "3. Kontrola powiązań planu kont z dekretami",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaDekretow(l, p, true); }},
        {"Kontrola kompletności dokumentów", "4. Kontrola kompletności dokumentów",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaDokumentow(l, p, true); }},
        {"Kontrola kompletności rozrachunków z dekretami.", "5. Kontrola kompletności rozrachunków z dekretami",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaRozrachunkow(l, p, true); }},
        {"Wykaz dokumentów z podwójnymi dekretami na kontach rozrachunkowych.",
         "6. Wykaz dokumentów z podwójnymi dekretami na kontach rozrachunkowych.",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaPodwojnychRozrachunkow(l); }},
        {"Naprawa kont rozrachunkowych planu kont zwierających \"DODANE PODCZAS TRAN\"",
         "7. Wykaz kont które posiadały 'DODANE PODCZAS TRAN ' i zostały zmienione.",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaDodane(l, p, true); }},
        {"Kontrola stanu kont zamkniętych okresów.", "8. Kontrola stanu kont zamkniętych okresów",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaStanuKont(l, p, true); }},
        {"Kontrola numeracji dzienników.", "9. Kontrola numeracji dzienników",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaDziennikow(l); }},
        {"Kontrola kluczy rozliczeń rozrachunków.", "10. Kontrola kluczy rozliczeń rozrachunków",
         [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaKluczy(l); }},
    };
    return lista;
}

} // namespace

// Creates the widgets that vResetKontroli and actKontrolaJVExecute later reach through members, so
// it has to run before either of them. The page comes back without a parent; the caller has to put
// it into the tab widget.
QWidget *TfrmKelmAdmin::zakladkaKontrola()
{
    auto *w = new QWidget;
    lblOperacja = ui::named(new QLabel(QStringLiteral(" OPERACJA "), w), QStringLiteral("lblOperacja"));
    pgbOperacja = ui::named(new QProgressBar(w), QStringLiteral("pgbOperacja"));
    pgbP1 = ui::named(new QProgressBar(w), QStringLiteral("pgbP1"));
    lstKontrola = ui::named(new QListWidget(w), QStringLiteral("lstKontrola"));
    chbOper = ui::named(new QListWidget(w), QStringLiteral("chbOper"));
    // Rows are added in the order of operacje() and must stay so: the run uses the row number as
    // the index into that list, and sorting or filtering chbOper would start the wrong operation.
    for (const Operacja &o : operacje()) {
        auto *p = new QListWidgetItem(QString::fromUtf8(o.pozycja), chbOper);
        p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
        p->setCheckState(Qt::Unchecked);
    }
    // Every operation reads whole: the list is at least as wide as its longest item.
    chbOper->setMinimumWidth(chbOper->sizeHintForColumn(0) + 2 * chbOper->frameWidth()
                             + chbOper->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, chbOper) + 4);
    auto uruchom = qz::przycisk(w, actKontrolaJV, QStringLiteral("btnKontrolaJV"), QStringLiteral("lblKontrolaJV"),
                                QStringLiteral("Ctrl+Shift+K"), dmMain ? dmMain->PobierzPrzyciski() : nullptr, 42);
    // Without an icon the button would show nothing, so it falls back on the action's text.
    if (uruchom.przycisk->icon().isNull())
        uruchom.przycisk->setText(actKontrolaJV->text());

    auto *gora = new QHBoxLayout;
    auto *paski = new QVBoxLayout;
    paski->addWidget(lblOperacja);
    paski->addWidget(new QLabel(QStringLiteral("Status operacji"), w));
    paski->addWidget(pgbOperacja);
    // Two levels of progress: pgbOperacja counts the chosen operations, while pgbP1 is handed to
    // the running operation for its own steps.
    paski->addWidget(pgbP1);
    gora->addLayout(paski, 1);
    auto *przycisk = new QVBoxLayout;
    przycisk->addWidget(uruchom.etykieta);
    przycisk->addWidget(uruchom.przycisk);
    gora->addLayout(przycisk);
    auto *dol = new QHBoxLayout;
    dol->addWidget(lstKontrola, 1);
    dol->addWidget(chbOper, 1);
    auto *l = new QVBoxLayout(w);
    l->addLayout(gora);
    l->addLayout(dol, 1);
    return w;
}

// Puts the tab back to its state after building, ticks included. A run clears only the result list
// and keeps the ticks, so the same selection can be started again.
void TfrmKelmAdmin::vResetKontroli()
{
    lblOperacja->setText(QStringLiteral(" OPERACJA "));
    pgbOperacja->setValue(0);
    pgbP1->setValue(0);
    lstKontrola->clear();
    for (int i = 0; i < chbOper->count(); ++i)
        chbOper->item(i)->setCheckState(Qt::Unchecked);
}

// Returns the path of the written file, or an empty string when the folder cannot be made, the
// file cannot be opened or the commit fails. The caller tells success from failure by that alone.
QString TfrmKelmAdmin::sZapiszRaportKontroli(const QString &sKatalog, const QStringList &linie, const QDateTime &tChwila)
{
    // mkpath also creates missing parent folders. It fails when a plain file already has this
    // name, and then no report is written.
    if (!QFileInfo(sKatalog).isDir() && !QDir().mkpath(sKatalog))
        return QString();
    // Two runs in one second get two files: an earlier report is never replaced.
    const QString sPodstawa = sKatalog + QStringLiteral("/KontrolaJV_") + tChwila.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString sPlik = sPodstawa + QStringLiteral(".txt");
    // The first report of a second has no suffix, the next one gets _2, then _3, until a free name
    // is found.
    for (int i = 2; QFileInfo::exists(sPlik); ++i)
        sPlik = sPodstawa + QStringLiteral("_%1.txt").arg(i);
    // QSaveFile writes to a temporary file and gives it the final name only in commit, so a failed
    // write leaves no half-finished report under that name.
    QSaveFile plik(sPlik);
    if (!plik.open(QIODevice::WriteOnly))
        return QString();
    QString sTekst;
    for (const QString &s : linie)
        sTekst += s + QLatin1Char('\n');
    // Done on the joined text rather than per line, so line breaks inside a single list item
    // become CRLF too. The file is opened without the Text flag, so Qt adds no conversion of its
    // own.
    sTekst.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    plik.write(sys::toCp1250(sTekst));
    // The result of write needs no check of its own: commit returns false when an earlier write
    // failed.
    return plik.commit() ? sPlik : QString();
}

// Runs the ticked operations one after another on the calling thread, collects their output in
// lstKontrola and turns that list into the report. The list is the only carrier of results, so
// whatever should reach the report has to be added to it.
void TfrmKelmAdmin::actKontrolaJVExecute()
{
    // Checked before the list is cleared, so a user without the right keeps seeing the earlier
    // results.
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    lstKontrola->clear();
    // From here on dmMain and objAdmin are used without further tests; this condition is what
    // allows it.
    if (pgAdmin->currentWidget() != tbsKontrola || !dmMain || !dmFinanse || !dmFinanse->objAdmin)
        return;
    // Collected from the top row down, so the indexes ascend and the operations run in list order
    // whatever order they were ticked in.
    QList<int> wybrane;
    for (int i = 0; i < chbOper->count(); ++i)
        if (chbOper->item(i)->checkState() == Qt::Checked)
            wybrane << i;
    if (wybrane.isEmpty()) {
        ui::warning(this, QStringLiteral("Kontrola JV."), QStringLiteral("Wybierz przynajmniej jedną z opcji."));
        chbOper->setFocus();
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie kontrola JV."), QStringLiteral("Chcesz wykonać kontrolę spójności modułu JV?")))
        return;
    // The repairs change the books: a copy first, when the user wants one.
    if (ui::confirm(this, QStringLiteral("Kopia bazy danych."), QStringLiteral("Czy przed kontrolą wykonać kopię bazy danych?")))
        dmMain->iUtworzKopieBazyDanych(true, QString());
    pgbOperacja->setRange(0, int(wybrane.size()));
    pgbOperacja->setValue(0);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (int i : wybrane) {
            const Operacja &o = operacje().at(i);
            lblOperacja->setText(QString::fromUtf8(o.tytul));
            // Raised before the work starts: with three operations chosen the bar stands at 1 of 3
            // during the first and is already full while the third still runs.
            pgbOperacja->setValue(pgbOperacja->value() + 1);
            // The event loop does not run during the operations, so the new title and bar value
            // are painted at once here; an ordinary update would wait until control returns to the
            // loop.
            tbsKontrola->repaint();
            lstKontrola->addItem(QString::fromUtf8(o.tytul));
            // The catch sits inside the loop so that one failing operation leaves its message
            // among the results and the remaining ones still run.
            try {
                o.wykonaj(*dmFinanse->objAdmin, lstKontrola, pgbP1);
            } catch (const std::exception &e) {
                lstKontrola->addItem(ui::failureText(e));
            }
            lstKontrola->addItem(QString());
        }
        // Override cursors are stacked, so this has to match the one set before the loop, or the
        // wait cursor would remain.
        QApplication::restoreOverrideCursor();
    }
    // Taken once from the finished list, so the file and the report window show the same lines,
    // titles, failure messages and blank separators included.
    QStringList linie;
    for (int i = 0; i < lstKontrola->count(); ++i)
        linie << lstKontrola->item(i)->text();
    // Without a known install folder the report is not written anywhere else (the root above all).
    const QString sKatalog = dmMain->sSciezkaInstalacji.isEmpty() ? QString()
                                                                   : dmMain->sSciezkaInstalacji + QStringLiteral("/kontrola");
    sPlikRaportu = sKatalog.isEmpty() ? QString() : sZapiszRaportKontroli(sKatalog, linie, QDateTime::currentDateTime());
    // Reached both when the install folder is unknown and when writing failed. The report window
    // is skipped, but the list keeps the results.
    if (sPlikRaportu.isEmpty()) {
        ui::error(this, QStringLiteral("Kontrola JV."),
                  QStringLiteral("Nie udało się zapisać raportu kontroli w folderze ") + QDir::toNativeSeparators(sKatalog)
                      + QStringLiteral(".\nWyniki kontroli są widoczne na liście."));
        return;
    }
    const QString sPlik = QDir::toNativeSeparators(sPlikRaportu);
    dmMain->vRaportModalne(this, QStringLiteral("Wydruk kontroli ") + sPlik, QStringLiteral("Wydruk kontroli"), &linie);
    ui::warning(this, QStringLiteral("Kontrola JV."), QStringLiteral("Kontrola modułu JV zakończona.\nSzczegóły w pliku : ") + sPlik);
}
