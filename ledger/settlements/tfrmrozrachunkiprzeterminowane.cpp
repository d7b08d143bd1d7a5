/*
 * Lists settlement accounts with the debit and credit totals that JV_ROZRACHUNKI_PRZETERMINOWANE
 * returns, split by up to five day bounds into at most six pairs of columns. iPrzod, iKontoRoz,
 * dDataPlat and lstPrzedzialy are the shared state: query parameters, captions, the description
 * line, the printout and the item window all draw on them. The constructor sets them before it
 * starts the list; bKryteria replaces them from the dialog, then renews captions and description
 * and rebuilds. The TdmFinanse function at the end checks the viewing right, loads the grid
 * settings and shows the window.
 */
#include "tfrmrozrachunkiprzeterminowane.h"

#include "podgladenterem.h"

#include "tfrmwyborrozprzeter.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>

namespace {

// The base class, the viewing-right check and the loading of the grid settings all take this same
// key, so they stay in step.
const QString kKlasa = QStringLiteral("TfrmRozrachunkiPrzeterminowane");

// The procedure behind this list takes only the mode, an account, a date and the bounds, so the
// period, posting, balance and similar choices are switched off here.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = false;
    o.bPodglad = true;
    o.bLiniaWarunku = true;
    return o;
}

} // namespace

TfrmRozrachunkiPrzeterminowane::TfrmRozrachunkiPrzeterminowane() : TfrmZestawienieJV(kKlasa, opcje())
{
    setCaption(QStringLiteral(" Rozrachunki przeterminowane na wybrany dzień "));
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY KONTO");
    sKomunikatPrzebudowy = QStringLiteral("frmRozrachunki->actSQL(...) \n\n");
    sKomunikatSortowania = sKomunikatPrzebudowy;
    sKomunikatOtwarcia = sKomunikatPrzebudowy;
    sPolaCheckbox.clear();
    // Without dmMain the system date at midnight stands in for the program date. It has to be set
    // before the description is built and the list started, as both use it.
    dDataPlat = dmMain ? dmMain->PobierzProgramData() : QDateTime(QDate::currentDate(), QTime(0, 0));
    actPodglad->setText(QStringLiteral("Podlgąd"));
    vPozycjeMenu({actPodglad, actOdswiez});
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actPrzedzial = ui::namedAction(this, QStringLiteral("actPrzedzial"), QStringLiteral("Przedziały"),
                                   QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("Ctrl+W - Kryteria przeterminowania"));
    // The shortcut does nothing while the window is hidden.
    connect(actPrzedzial, &QAction::triggered, this, [this] {
        if (isVisible())
            bKryteria();
    });
    const qz::PrzyciskKlawisza p = qz::przycisk(pnlBottom, actPrzedzial, QStringLiteral("btnPrzedzial"),
                                                QStringLiteral("lblPrzedzial"), QStringLiteral("Ctrl+W"), przyciski, 52);
    btnPrzedzial = p.przycisk;
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbPrzedzial"), {p})) {
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    QList<ui::GridColumn> kolumny{{QStringLiteral("ID"), QString(), 40, false},
                                  {QStringLiteral("KONTO"), QStringLiteral("Konto"), 150},
                                  {QStringLiteral("NUMER"), QStringLiteral("Numer"), 80, false},
                                  {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200}};
    // All twelve bracket columns are created hidden and untitled. vUstawKolumny only looks columns
    // up by field name and never adds one, so they must be in the grid before it is called.
    for (int k = 1; k <= 6; ++k)
        kolumny << ui::GridColumn(QStringLiteral("WN_%1").arg(k), QString(), 80, false)
                << ui::GridColumn(QStringLiteral("MA_%1").arg(k), QString(), 80, false);
    grdGrid->setColumns(kolumny);
    vUstawKolumny(grdGrid, iPrzod, lstPrzedzialy);
    vPokazInfo(true);
    {
        // This dialog is never executed: it is built only to word the criteria, and the block ends
        // its life before the list is started.
        TfrmWyborRozPrzeter opis(this, true);
        pnlInfo->setText(opis.sOpisKryteriow(iPrzod, iKontoRoz, dDataPlat, lstPrzedzialy));
    }
    vPodgladEnterem(this);
    // Kept last, so that the columns and the criteria read by vUstawParametry are in place when
    // the base class takes over.
    vUruchom();
}

TfrmRozrachunkiPrzeterminowane::~TfrmRozrachunkiPrzeterminowane() = default;

// A position past the end of the list yields an empty string, which fails the conversion and so
// gives NULL, as does any text that is not a whole number. With 30, 60, 90, k = 2 gives 60 and k =
// 4 gives NULL.
QVariant TfrmRozrachunkiPrzeterminowane::przedzial(const QStringList &przedzialy, int k)
{
    bool ok = false;
    const int v = przedzialy.value(k - 1).toInt(&ok);
    return ok ? QVariant(v) : QVariant();
}

// With the bounds 30, 60, 90 the first three pairs read "Do 30", "Do 60" and "Do 90", the fourth
// reads "Ponad 90", and pairs five and six stay hidden. The grid is passed in because the item
// window uses the same field names and calls this too.
void TfrmRozrachunkiPrzeterminowane::vUstawKolumny(ui::DBGrid *grid, int iPrzod, const QStringList &przedzialy)
{
    // An empty title hides the column. The width goes back to 80 on each call, so a width loaded
    // earlier for a bracket column does not survive; a field the grid lacks is passed over.
    auto ustaw = [grid](const QString &pole, const QString &tytul) {
        for (int i = 0; i < grid->dataColumnCount(); ++i)
            if (ui::GridColumn *c = grid->column(i); c && c->fieldName == pole) {
                c->title = tytul;
                c->visible = !tytul.isEmpty();
                c->width = 80;
                c->titleAlignment = Qt::AlignCenter;
            }
    };
    // Everything is hidden first, otherwise going from five bounds to two would leave the old
    // pairs four to six on show.
    for (int k = 1; k <= 6; ++k) {
        ustaw(QStringLiteral("WN_%1").arg(k), QString());
        ustaw(QStringLiteral("MA_%1").arg(k), QString());
    }
    // The cap matches the five bound parameters and keeps the closing "Ponad" pair, n + 1, within
    // the six that exist. Entries after the fifth are ignored.
    const int n = std::min<int>(5, int(przedzialy.size()));
    // Without bounds there is nothing to split by, so one pair remains, and its caption tells
    // overdue (iPrzod 0) from still to be paid.
    if (n == 0) {
        ustaw(QStringLiteral("WN_1"), iPrzod == 0 ? QStringLiteral("Przeterminowane WN") : QStringLiteral("Do opłacenia WN"));
        ustaw(QStringLiteral("MA_1"), iPrzod == 0 ? QStringLiteral("Przeterminowane MA") : QStringLiteral("Do opłacenia MA"));
    } else {
        for (int k = 1; k <= n; ++k) {
            ustaw(QStringLiteral("WN_%1").arg(k), QStringLiteral("WN Do ") + przedzialy[k - 1]);
            ustaw(QStringLiteral("MA_%1").arg(k), QStringLiteral("MA Do ") + przedzialy[k - 1]);
        }
        ustaw(QStringLiteral("WN_%1").arg(n + 1), QStringLiteral("WN Ponad ") + przedzialy[n - 1]);
        ustaw(QStringLiteral("MA_%1").arg(n + 1), QStringLiteral("MA Ponad ") + przedzialy[n - 1]);
    }
    // The columns were changed through pointers, so the grid is told once, after the last change.
    grid->columnsChanged();
}

// The parameter names here must match those bound in vUstawParametry.
QString TfrmRozrachunkiPrzeterminowane::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETERMINOWANE(:I_PRZOD,:KONTO_ROZ,:DATA_PLAT,:P1,:P2,:P3,:P4,:P5)");
}

void TfrmRozrachunkiPrzeterminowane::vUstawParametry()
{
    queData->paramByName(QStringLiteral("I_PRZOD")).setAsInteger(iPrzod);
    queData->paramByName(QStringLiteral("KONTO_ROZ")).setAsInteger(iKontoRoz);
    queData->paramByName(QStringLiteral("DATA_PLAT")).setValue(dDataPlat);
    // All five bounds are bound each time, the missing ones as NULL, so a shortened list leaves no
    // bound behind from the previous run.
    for (int k = 1; k <= 5; ++k)
        queData->paramByName(QStringLiteral("P%1").arg(k)).setValue(przedzial(lstPrzedzialy, k));
}

// Anything but "yes" in the dialog leaves the window as it was, since the criteria are written
// only after acceptance.
bool TfrmRozrachunkiPrzeterminowane::bKryteria()
{
    TfrmWyborRozPrzeter dialog(this, true);
    // The dialog is offered the program date, not the date the list currently shows; dDataPlat is
    // used only when there is no dmMain.
    dialog.vUstawKryteria(iPrzod, iKontoRoz, dmMain ? dmMain->PobierzProgramData() : dDataPlat, lstPrzedzialy);
    if (dialog.exec() != TfrmQZWybor::mrYes)
        return false;
    // The criteria must be taken over first: the captions, the description and the rebuilt query
    // below all read them.
    dialog.vPobierzKryteria(iPrzod, iKontoRoz, dDataPlat, lstPrzedzialy);
    vUstawKolumny(grdGrid, iPrzod, lstPrzedzialy);
    pnlInfo->setText(dialog.sOpisKryteriow(iPrzod, iKontoRoz, dDataPlat, lstPrzedzialy));
    vPrzebuduj();
    return true;
}

// Opens the items of the current row's account under the criteria shown here. With a closed or
// empty list the account passed is 0.
void TfrmRozrachunkiPrzeterminowane::vPodglad()
{
    if (!isVisible() || !dmFinanse)
        return;
    const int iKonto = queData->active() && !queData->isEmpty() ? queData->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    dmFinanse->vRozrachunkiPrzeterminowanePozModal(this, iKonto, dDataPlat, lstPrzedzialy, iPrzod);
}

// Fills the print list in a fixed order: mode, current account ID (empty without a row), bounds,
// date, then the PARAMS_END marker. Sorting and the readable lines about account, date and filter
// follow the marker.
void TfrmRozrachunkiPrzeterminowane::vDrukuj()
{
    if (!lstParametryWydruku || !dmMain)
        return;
    const QString sData = sys::formatDate(dmMain->PobierzFormatDaty(), dDataPlat.date());
    // The same list serves every printout, so the entries of the previous one have to go first.
    lstParametryWydruku->clear();
    *lstParametryWydruku << QString::number(iPrzod)
                         << (queData->active() && !queData->isEmpty() ? queData->fieldByName(QStringLiteral("ID")).asString()
                                                                      : QString())
                         << TfrmWyborRozPrzeter::sPrzecinkowo(lstPrzedzialy) << sData << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    // The line is added only when the criteria name an account and that account is found.
    if (iKontoRoz > 0) {
        auto k = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT NUMER FROM JV_PLANKONT WHERE ID = ?"),
                                    {iKontoRoz}, false);
        if (k && !k->eof())
            *lstParametryWydruku << QStringLiteral("Konto w ramach :") + k->field(0).asString();
    }
    *lstParametryWydruku << QStringLiteral("Data płatności :") + sData;
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

// Returns without a message when dmMain is absent or the user has no viewing right; exceptions
// raised while opening are shown to the user.
void TdmFinanse::vRozrachunkiPrzeterminowaneMDI(QObject *)
{
    if (!dmMain || !dmMain->bPrawoPodgladu(kKlasa))
        return;
    try {
        auto *okno = new TfrmRozrachunkiPrzeterminowane;
        dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
        // Repeated after the grid settings are loaded, so that titles and visibility of the
        // brackets follow the criteria and not what was loaded.
        TfrmRozrachunkiPrzeterminowane::vUstawKolumny(okno->grdGrid, okno->iPrzod, okno->lstPrzedzialy);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmFinanse->vRozrachunkiPrzeterminowaneMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
