// The default printout of the statement windows: what reaches the PDF file is what the grid
// shows, figure for figure, in the program's formats and under the column titles.

#include "testing/ksiegi.h"

#include "ledger/core/tfrmdokumenty.h"
#include "ledger/analyses/tfrmobrotyanal.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "ledger/analyses/tfrmprezentacjakonto.h"
#include "ledger/analyses/tfrmsaldaanal.h"
#include "ledger/analyses/tfrmsaldasynt.h"
#include "ledger/analyses/tfrmsaldomiesiac.h"
#include "ledger/analyses/tfrmtransakcjekonta.h"
#include "ledger/analyses/tfrmwykazdekretow.h"

#include "corelib/printing/tfrmdynamicpole.h"
#include "corelib/printing/tfrmpreview.h"
#include "printouts/crep.h"
#include "printouts/tfrmselect.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ksiegi::Ksiegi;

// One booked document of 1 234,56 from account 100-01 to 201-01 in the session's period.
struct Wydruki : Ksiegi {
    // Owned by this fixture and deleted in its destructor, after the child windows are closed.
    ui::MdiMainWindow *glowne = nullptr;
    // Has no parent, so nothing else deletes it; it is the caller handed to the two windows opened
    // for one account.
    QWidget *wolajacy = nullptr;
    // Id of account 100-01, for the windows that show a single account.
    int k100 = 0;
    std::unique_ptr<CRep> modul;

    // The synthetic accounts come first because the analytic ones need their ids as parent. The
    // document is marked as booked only after its posting is in. Period 3 is the same one the
    // month balance and the account presentation are opened with below.
    Wydruki() : Ksiegi(false)
    {
        konto(QStringLiteral("100"));
        konto(QStringLiteral("201"));
        k100 = konto(QStringLiteral("100-01"), idKonta(QStringLiteral("100")));
        konto(QStringLiteral("201-01"), idKonta(QStringLiteral("201")));
        const int d = dokument(3);
        dekret(d, 1, QStringLiteral("100-01"), QStringLiteral("201-01"), QStringLiteral("1234.56"));
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {d});
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_DOKUMENTU = ?"), {d});
        // Commits the rows while the transaction goes on, so that a statement run in another
        // transaction can read them too.
        dmMain->tsnGlowna->commitRetaining();
        modul = std::make_unique<CRep>(nullptr);
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        wolajacy = new QWidget;
    }
    ~Wydruki()
    {
        // This body runs before the destructor of Ksiegi, so the windows go while the books they
        // read are still there.
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // A window that deletes itself on close does so through a posted event. Sending those
        // events here finishes the deletion before the main window is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        delete wolajacy;
        modul.reset();
    }

    // Ctrl+P in the window, the default printout chosen, every column kept, the preview saved
    // as PDF; the text pdftotext reads from it (null without poppler-utils).
    QString drukujDomyslny(QAction *actDrukuj, const QString &nazwa)
    {
        const QString plik = folder.file(nazwa + QStringLiteral(".pdf"));
        // Both dialog handlers must be set before the action is triggered, since the dialogs come
        // up while it runs. The cast relies on the dialog's name to tell its type, and row 0 is
        // the default printout.
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            s->lstWydruk->setCurrentRow(0);
            s->actPrint->trigger();
        });
        auto kolumny = testenv::whenDialogShown(QStringLiteral("frmDynamicPole"),
                                                [](QDialog *d) { static_cast<TfrmDynamicPole *>(d)->actOkExecute(); });
        // Lives until the function returns, so it is in place for the whole of the trigger below.
        testenv::ZapisPodgladu zapis(plik);
        actDrukuj->trigger();
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. The PDF is therefore read even when a dialog did not show.
        EXPECT_TRUE(wybor.fired());
        EXPECT_TRUE(kolumny.fired());
        return tekstPdf(plik);
    }

    static QString tekstPdf(const QString &plik, bool uklad = true)
    {
        return testenv::pdfText(plik, uklad ? testenv::PdfLayout::Kept : testenv::PdfLayout::Raw);
    }
};

// Occurrences of a cell's text standing on its own (not inside a longer number or word).
int ile(const QString &tekst, const QString &komorka)
{
    // The text is escaped, so a dot or a bracket in a cell stands for itself. With these guards "1
    // 234,56" is not counted inside "-1 234,56" or "11 234,56". The guards take no characters, so
    // two equal cells with one space between them count as two.
    const QRegularExpression r(QStringLiteral("(?<![\\p{L}\\p{N},-])") + QRegularExpression::escape(komorka)
                               + QStringLiteral("(?![\\p{L}\\p{N},])"));
    int n = 0;
    for (auto it = r.globalMatch(tekst); it.hasNext(); it.next())
        ++n;
    return n;
}

bool kwota(const QString &s)
{
    // Up to three digits, then groups of three after a space, a comma and two decimals: "1 234,56"
    // and "-0,50" match, while "1234,56" does not, because a fourth digit needs a space before it.
    static const QRegularExpression r(QStringLiteral("^-?\\d{1,3}( \\d{3})*,\\d{2}$"));
    return r.match(s).hasMatch();
}

// A list window as the printout sees it: its grid, its print action, its check-box columns.
struct Lista {
    QWidget *okno = nullptr;
    ui::DBGrid *siatka = nullptr;
    QAction *drukuj = nullptr;
    // Field names, compared exactly with the field name of each grid column.
    QStringList checkboxy;
};
// Works for each window class that has these three members. A window that did not open gives an
// empty Lista, which the test catches by its null okno.
template <class T> Lista lista(T *okno)
{
    if (!okno)
        return {};
    return {okno, okno->grdGrid, okno->actDrukuj, okno->sPolaCheckbox.split(QLatin1Char(','), Qt::SkipEmptyParts)};
}

// What the grid shows: the texts of its visible columns, and the ticked boxes of its
// check-box columns.
struct Pokazane {
    // The trimmed text of a cell and the number of visible cells that show it.
    QMap<QString, int> teksty;
    int zaznaczone = 0;
};
Pokazane pokazane(const Lista &l)
{
    Pokazane p;
    QAbstractItemModel *m = l.siatka->model();
    // The row count covers just the rows loaded so far, so the rest is fetched first; otherwise
    // the grid's counts would fall short of the printout's.
    while (m->canFetchMore({}))
        m->fetchMore({});
    fb::DataSet *zbior = l.siatka->dataSet();
    for (int k = 0; k < m->columnCount(); ++k) {
        if (l.siatka->isColumnHidden(k))
            continue;
        // Check-box cells are counted apart and never enter teksty, as the printout gives them as
        // a word and not as the value in the grid.
        const bool checkbox = l.checkboxy.contains(l.siatka->columnFieldName(k));
        fb::Field *pole = l.siatka->columnField(k);
        for (int w = 0; w < m->rowCount(); ++w) {
            if (checkbox) {
                // Adds 1 for a value above zero, otherwise 0; a column without a field adds
                // nothing.
                p.zaznaczone += pole && zbior->valueAt(w, *pole).toInt() > 0;
                continue;
            }
            const QString t = m->index(w, k).data(Qt::DisplayRole).toString().trimmed();
            if (!t.isEmpty())
                ++p.teksty[t];
        }
    }
    return p;
}

// One case of the test: nazwa names the trace and the PDF file, and otworz opens the window and
// describes it.
struct Okno {
    const char *nazwa;
    std::function<Lista(Wydruki &)> otworz;
};

// Each entry opens its window through dmFinanse and then reads the window's global pointer, so the
// pointer must be set by the time the call returns. A new list window is covered by adding an
// entry here.
const Okno kOkna[] = {
    {"obroty-syntetyczne", [](Wydruki &) { dmFinanse->vObrotyKontSyntetycznychMDI(qApp); return lista(frmObrotySynt); }},
    {"obroty-analityczne", [](Wydruki &) { dmFinanse->vObrotyKontAnalitycznychMDI(qApp); return lista(frmObrotyAnal); }},
    {"salda-syntetyczne", [](Wydruki &) { dmFinanse->vSaldaKontSyntetycznychMDI(qApp); return lista(frmSaldaSynt); }},
    {"salda-analityczne", [](Wydruki &) { dmFinanse->vSaldaKontAnalitycznychMDI(qApp); return lista(frmSaldaAnal); }},
    {"saldo-miesiac", [](Wydruki &) { dmFinanse->vSaldoMiesiacMDI(qApp, {}, {}, 3); return lista(frmSaldoMiesiac); }},
    {"wykaz-dekretow", [](Wydruki &) { dmFinanse->vWykazDekretowMDI(qApp); return lista(frmWykazDekretow); }},
    {"transakcje-konta", [](Wydruki &w) {
         dmFinanse->vTransakcjeKontaModalne(w.wolajacy, -1, w.k100, QStringLiteral("100-01"), QStringLiteral("Konto 100-01"), {});
         return lista(frmTransakcjeKonta);
     }},
    {"prezentacja-konta", [](Wydruki &w) {
         dmFinanse->vPrezentacjaKontoModalne(w.wolajacy, w.k100, 3, QStringLiteral("100-01"), QStringLiteral("Konto 100-01"), {});
         return lista(frmPrezentacjaKonto);
     }},
    {"rejestr-dokumentow", [](Wydruki &) { dmFinanse->vDokumentyMDI(qApp); return lista(frmDokumenty); }},
};

// The figures were printed as 0,00 when the printout reran the window's statement without
// its parameters; dates as 2026-12-15 and amounts as 1234,56 where the grid shows 15/12/2026
// and 1 234,56; check-box columns as bare 0 and 1.
TEST(WydrukiZestawien, DefaultPrintoutOfEveryListShowsWhatItsGridShows)
{
    Wydruki w;
    const QString dzis = sys::formatDate(dmMain->PobierzFormatDaty(), QDate::currentDate());
    for (const Okno &o : kOkna) {
        SCOPED_TRACE(o.nazwa);
        const Lista l = o.otworz(w);
        // Lets the events posted while the window opened run before its grid is read.
        QCoreApplication::processEvents();
        ASSERT_NE(l.okno, nullptr);
        const Pokazane siatka = pokazane(l);
        // Guards against an empty pass: with no rows in the grid the comparisons below would have
        // nothing to check.
        EXPECT_GT(siatka.teksty.value(QStringLiteral("1 234,56")), 0) << "the grid shows the document";
        const QString pdf = w.drukujDomyslny(l.drukuj, QString::fromLatin1(o.nazwa));
        // Without pdftotext there is no text to compare, so the test ends here after the first
        // window; the fixture's destructor closes it.
        if (!testenv::requirePdftotext())
            return;
        for (auto it = siatka.teksty.cbegin(); it != siatka.teksty.cend(); ++it) {
            // An amount must be printed exactly as often as the grid shows it, so a lost, repeated
            // or extra figure fails. Other texts may occur more often, for example an account
            // number that also stands in a heading.
            if (kwota(it.key()))
                EXPECT_EQ(ile(pdf, it.key()), it.value()) << it.key().toStdString();
            else
                EXPECT_GE(ile(pdf, it.key()), it.value()) << it.key().toStdString();
        }
        // Every ticked box is printed as "Tak". With none ticked the word must not appear at all.
        EXPECT_EQ(ile(pdf, QStringLiteral("Tak")), siatka.zaznaczone);
        // Checked both ways: today's date is in the printout exactly when some grid cell shows it,
        // so a date added by the printout alone fails too.
        EXPECT_EQ(siatka.teksty.contains(dzis), ile(pdf, dzis) > 0) << dzis.toStdString();
        EXPECT_FALSE(pdf.contains(QDate::currentDate().toString(Qt::ISODate)));
        EXPECT_FALSE(pdf.contains(QStringLiteral("1234,56")));
        l.okno->close();
        // Finishes the deletion of the closed window before the next one is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace
