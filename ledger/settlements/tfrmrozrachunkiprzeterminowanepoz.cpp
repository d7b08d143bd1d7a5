/*
 * Lists the single settlement items of one account, with their debit and credit amounts in the
 * same day brackets as the account list, and shows under the grid the current item's amounts and
 * the totals of all items. The constructor takes the criteria and the account, builds the heading,
 * the panel and the grid, and only then starts the list. vUstawKolumny captions grid and panel
 * together from lstPrzedzialy, so it needs both to exist. After the query opens, vPoOtwarciu fills
 * in the totals. bKryteria changes the criteria and rebuilds, while the account stays the same;
 * the TdmFinanse function at the end opens the window for the account list.
 */
#include "tfrmrozrachunkiprzeterminowanepoz.h"

#include "tfrmrozrachunkiprzeterminowane.h"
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
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

// A key of its own, so the viewing right and grid settings of this window are separate from those
// of the account list.
const QString kKlasa = QStringLiteral("TfrmRozrachunkiPrzeterminowanePoz");

// Differs from the account list in that bPodglad is off as well: the rows here are already single
// items.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = o.bPodglad = false;
    o.bLiniaWarunku = true;
    return o;
}

// Makes a display-only field that neither Tab nor a click can focus. The object name matters:
// vUstawKolumny finds the edtWN_ and edtMA_ fields by it.
QLineEdit *poleInfo(QWidget *rodzic, const QString &nazwa)
{
    auto *e = ui::named(new QLineEdit(rodzic), nazwa);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// The criteria are taken as the window's own values, so changing them here does not alter the
// account list it was opened from.
TfrmRozrachunkiPrzeterminowanePoz::TfrmRozrachunkiPrzeterminowanePoz(int iPrzodKryt, const QStringList &przedzialy,
                                                                     const QDateTime &data, int iKonto)
    : TfrmZestawienieJV(kKlasa, opcje()), iPrzod(iPrzodKryt), iIDKonta(iKonto), dDataPlat(data), lstPrzedzialy(przedzialy)
{
    setCaption(QStringLiteral(" Rozrachunki przeterminowane na wybrany dzień "));
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ID");
    sPoleSortowania = QStringLiteral("RACH_PAR");
    sSzukana = sPoleSortowania;
    sKomunikatPrzebudowy = QStringLiteral("frmRozrachunki->actSQL(...) \n\n");
    sKomunikatSortowania = sKomunikatPrzebudowy;
    sKomunikatOtwarcia = sKomunikatPrzebudowy;
    sPolaCheckbox.clear();

    auto *konto = ui::named(new QWidget(this), QStringLiteral("pnlKontrah"));
    auto *k = new QHBoxLayout(konto);
    edtSymbol = poleInfo(konto, QStringLiteral("edtSymbol"));
    edtNazwa = poleInfo(konto, QStringLiteral("edtNazwa"));
    k->addWidget(new QLabel(QStringLiteral("Symbol konta : "), konto));
    k->addWidget(edtSymbol);
    k->addWidget(new QLabel(QStringLiteral("Nazwa : "), konto));
    k->addWidget(edtNazwa, 1);
    // Position 0 puts the account heading above everything the base class has laid out.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, konto);
    // The heading is read once, as the account does not change while the window lives. If no
    // account has this ID, both fields stay empty.
    if (dmMain) {
        auto s = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE ID = ?"), {iIDKonta},
                                    false);
        if (s && !s->eof()) {
            edtSymbol->setText(s->field(0).asString());
            edtNazwa->setText(s->field(1).asString());
        }
    }

    // Under the grid: per bracket the current item's amounts and the totals of all items.
    auto *pomoc = ui::named(new QWidget(this), QStringLiteral("pnlPomoc"));
    auto *g = new QGridLayout(pomoc);
    // Bracket b takes grid columns 2b and 2b + 1: the caption spans both in row 0, the current
    // item's amounts are in row 1 and the totals in row 3. For b = 2 these are columns 4 and 5,
    // with the fields WN_3 and MA_3.
    for (int b = 0; b < 6; ++b) {
        lblP[b] = ui::named(new QLabel(pomoc), QStringLiteral("lblP%1").arg(b + 1));
        lblP[b]->setAlignment(Qt::AlignCenter);
        g->addWidget(lblP[b], 0, b * 2, 1, 2);
        auto *wn = poleInfo(pomoc, QStringLiteral("edtWN_%1").arg(b + 1));
        auto *ma = poleInfo(pomoc, QStringLiteral("edtMA_%1").arg(b + 1));
        // The item's amounts are tied to dscData and follow the current row. The totals below have
        // no link, because they belong to no row; vPoOtwarciu writes them as text.
        new ui::FieldLink(wn, dscData, QStringLiteral("WN_%1").arg(b + 1));
        new ui::FieldLink(ma, dscData, QStringLiteral("MA_%1").arg(b + 1));
        g->addWidget(wn, 1, b * 2);
        g->addWidget(ma, 1, b * 2 + 1);
        edtS_WN[b] = poleInfo(pomoc, QStringLiteral("edtS_WN_%1").arg(b + 1));
        edtS_MA[b] = poleInfo(pomoc, QStringLiteral("edtS_MA_%1").arg(b + 1));
        g->addWidget(edtS_WN[b], 3, b * 2);
        g->addWidget(edtS_MA[b], 3, b * 2 + 1);
        for (QLineEdit *e : {wn, ma, edtS_WN[b], edtS_MA[b]}) {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMaximumWidth(75);
        }
    }
    edtTresc = poleInfo(pomoc, QStringLiteral("edtTresc"));
    new ui::FieldLink(edtTresc, dscData, QStringLiteral("TRESC"));
    // The item's figures only show the current row: nothing is typed into them, and Tab
    // passes them by as it passes the totals.
    for (ui::FieldLink *l : pomoc->findChildren<ui::FieldLink *>())
        l->setReadOnly(true);
    // Row 2 was left free in the loop for the item's text, which runs across all twelve columns.
    g->addWidget(edtTresc, 2, 0, 1, 12);
    // Inserting at the index of pnlBottom places the panel directly above the bottom bar, whatever
    // else the layout holds.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(uklad->indexOf(pnlBottom), pomoc);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    vPozycjeMenu({actOdswiez});
    // Here the filter comes before the export.
    PopUp->insertAction(actExcel, actFiltr);
    actPrzedzial = ui::namedAction(this, QStringLiteral("actPrzedzial"), QStringLiteral("Przedziały"),
                                   QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("Ctrl+W - Kryteria przeterminowania"));
    // As in the account list, the shortcut is ignored while the window is hidden.
    connect(actPrzedzial, &QAction::triggered, this, [this] {
        if (isVisible())
            bKryteria();
    });
    const qz::PrzyciskKlawisza p = qz::przycisk(pnlBottom, actPrzedzial, QStringLiteral("btnPrzedzial"),
                                                QStringLiteral("lblPrzedzial"), QStringLiteral("Ctrl+W"), przyciski, 52);
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbPrzedzial"), {p})) {
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }

    QList<ui::GridColumn> kolumny{{QStringLiteral("ID"), QString(), 40, false},
                                  {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data pł."), 80},
                                  {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data op."), 80},
                                  {QStringLiteral("RACH_PAR"), QStringLiteral("Nr rach."), 120},
                                  {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dokumentu"), 120},
                                  {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 80},
                                  {QStringLiteral("LP"), QStringLiteral("LP"), 30},
                                  {QStringLiteral("ID_OKRESU"), QString(), 40, false},
                                  {QStringLiteral("OKRES"), QStringLiteral("Okres"), 80},
                                  {QStringLiteral("ILOSC_DNI"), QStringLiteral("Przeter."), 60}};
    // The field names are the same twelve as in the account list, which lets its static
    // vUstawKolumny work on this grid too.
    for (int b = 1; b <= 6; ++b)
        kolumny << ui::GridColumn(QStringLiteral("WN_%1").arg(b), QString(), 80, false)
                << ui::GridColumn(QStringLiteral("MA_%1").arg(b), QString(), 80, false);
    kolumny << ui::GridColumn(QStringLiteral("TRESC"), QStringLiteral("Treść"), 250);
    grdGrid->setColumns(kolumny);
    // Can be called only from here on: it uses the captions and total fields of the panel as well
    // as the grid's columns.
    vUstawKolumny();
    vPokazInfo(true);
    {
        // Built only for its wording and never executed. The account is passed as 0, since the
        // heading already shows it and it is not among the criteria that can be changed here.
        TfrmWyborRozPrzeter opis(this, false);
        pnlInfo->setText(opis.sOpisKryteriow(iPrzod, 0, dDataPlat, lstPrzedzialy));
    }
    vUruchom();
}

TfrmRozrachunkiPrzeterminowanePoz::~TfrmRozrachunkiPrzeterminowanePoz() = default;

// The grid's columns are left to the account list's method; the rest captions the panel by the
// same rule. With 30, 60, 90 the captions are "WN do 30 dni MA ", the same for 60 and 90, then "WN
// ponad 90 dni MA ", and brackets five and six are hidden. WN and MA in one caption stand over the
// two fields of the pair.
void TfrmRozrachunkiPrzeterminowanePoz::vUstawKolumny()
{
    TfrmRozrachunkiPrzeterminowane::vUstawKolumny(grdGrid, iPrzod, lstPrzedzialy);
    // Must be counted as in the shared method, including the cap of five, or panel and grid would
    // show different brackets.
    const int n = std::min<int>(5, int(lstPrzedzialy.size()));
    for (int b = 0; b < 6; ++b) {
        QString tytul;
        // Without bounds only the first bracket is used, and its caption depends on iPrzod alone.
        if (n == 0 && b == 0)
            tytul = iPrzod == 0 ? QStringLiteral("WN PRZETERMINOWANE MA ") : QStringLiteral("WN DO OPŁACENIA MA ");
        else if (b < n)
            tytul = QStringLiteral("WN do ") + lstPrzedzialy[b] + QStringLiteral(" dni MA ");
        else if (n > 0 && b == n)
            tytul = QStringLiteral("WN ponad ") + lstPrzedzialy[n - 1] + QStringLiteral(" dni MA ");
        lblP[b]->setText(tytul);
        // An empty caption marks an unused bracket. Visibility is set both ways, so a bracket
        // hidden earlier comes back when the list of bounds grows.
        const bool bWidoczny = !tytul.isEmpty();
        // The current item's fields are not kept in members, so they are looked up by object name;
        // one that is not found is skipped.
        for (QWidget *w : {static_cast<QWidget *>(lblP[b]), static_cast<QWidget *>(edtS_WN[b]),
                           static_cast<QWidget *>(edtS_MA[b]),
                           static_cast<QWidget *>(findChild<QLineEdit *>(QStringLiteral("edtWN_%1").arg(b + 1))),
                           static_cast<QWidget *>(findChild<QLineEdit *>(QStringLiteral("edtMA_%1").arg(b + 1)))})
            if (w)
                w->setVisible(bWidoczny);
    }
}

// Unlike the account list's procedure, this one takes the ID of one account, ID_KONTO, in place of
// KONTO_ROZ.
QString TfrmRozrachunkiPrzeterminowanePoz::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETER_POZ(:I_PRZOD,:ID_KONTO,:DATA_PLAT,:P1,:P2,:P3,:P4,:P5)");
}

void TfrmRozrachunkiPrzeterminowanePoz::vUstawParametry()
{
    queData->paramByName(QStringLiteral("I_PRZOD")).setAsInteger(iPrzod);
    queData->paramByName(QStringLiteral("ID_KONTO")).setAsInteger(iIDKonta);
    queData->paramByName(QStringLiteral("DATA_PLAT")).setValue(dDataPlat);
    // The bounds go through the account list's own conversion, so both procedures get the same
    // values and the same NULLs for missing bounds.
    for (int k = 1; k <= 5; ++k)
        queData->paramByName(QStringLiteral("P%1").arg(k)).setValue(TfrmRozrachunkiPrzeterminowane::przedzial(lstPrzedzialy, k));
}

// Writes the totals under the grid from the query just opened. It does nothing while the total
// fields are not yet built or the query is closed.
void TfrmRozrachunkiPrzeterminowanePoz::vPoOtwarciu()
{
    if (!edtS_WN[0] || !queData->active())
        return;
    QStringList pola;
    // The order WN_1, MA_1, WN_2, MA_2 and so on is what the loop below relies on: bracket b finds
    // its sums at 2b and 2b + 1, so b = 2 reads entries 4 and 5.
    for (int b = 1; b <= 6; ++b)
        pola << QStringLiteral("WN_%1").arg(b) << QStringLiteral("MA_%1").arg(b);
    // Exact sums over every listed item (a user filter narrows them).
    const QList<sys::Decimal> sumy = TdmFinanse::sumyKolumn(queData, pola);
    // The second condition stops the loop if fewer sums come back than were asked for. Hidden
    // brackets are filled too, which does no harm as their fields are not shown.
    for (int b = 0; b < 6 && 2 * b + 1 < sumy.size(); ++b) {
        edtS_WN[b]->setText(TdmFinanse::sKwotaSumy(sumy[2 * b]));
        edtS_MA[b]->setText(TdmFinanse::sKwotaSumy(sumy[2 * b + 1]));
    }
}

// Works like its namesake in the account list, but affects this window only; a refusal leaves all
// as it was.
bool TfrmRozrachunkiPrzeterminowanePoz::bKryteria()
{
    TfrmWyborRozPrzeter dialog(this, false);
    // Here too the dialog starts from the program date rather than from the date on show.
    dialog.vUstawKryteria(iPrzod, 0, dmMain ? dmMain->PobierzProgramData() : dDataPlat, lstPrzedzialy);
    if (dialog.exec() != TfrmQZWybor::mrYes)
        return false;
    // Only receives the account that the dialog hands back and is then dropped: the list stays
    // with iIDKonta.
    int iKonto = 0;
    dialog.vPobierzKryteria(iPrzod, iKonto, dDataPlat, lstPrzedzialy);
    // Captions, description and query are renewed after the criteria are taken over, because each
    // of them reads the new values.
    vUstawKolumny();
    pnlInfo->setText(dialog.sOpisKryteriow(iPrzod, 0, dDataPlat, lstPrzedzialy));
    vPrzebuduj();
    return true;
}

// Same order of entries as in the account list's printout, but the account is always iIDKonta and
// not taken from the current row, whose ID is that of an item.
void TfrmRozrachunkiPrzeterminowanePoz::vDrukuj()
{
    if (!lstParametryWydruku || !dmMain)
        return;
    const QString sData = sys::formatDate(dmMain->PobierzFormatDaty(), dDataPlat.date());
    // Clears what the previous printout left, since the list is reused.
    lstParametryWydruku->clear();
    *lstParametryWydruku << QString::number(iPrzod) << QString::number(iIDKonta)
                         << TfrmWyborRozPrzeter::sPrzecinkowo(lstPrzedzialy) << sData << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    *lstParametryWydruku << QStringLiteral("Data płatności :") + sData;
    // The filter's description is added only when a user filter is chosen and a text for it is
    // returned; the entries are copied, and the returned list is freed at the end of the
    // statement.
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

// Opens the item window as an MDI child for the given account and criteria. The account list
// passes 0 when it has no current row; the window is opened all the same.
void TdmFinanse::vRozrachunkiPrzeterminowanePozModal(QWidget *, int iKonto, const QDateTime &tData,
                                                      const QStringList &przedzialy, int iPrzod)
{
    if (!dmMain || !dmMain->bPrawoPodgladu(kKlasa))
        return;
    try {
        auto *okno = new TfrmRozrachunkiPrzeterminowanePoz(iPrzod, przedzialy, tData, iKonto);
        dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
        // Has to follow the loading of the grid settings, so that the brackets shown match the
        // bounds passed in.
        okno->vUstawKolumny();
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmFinanse->vRozrachunkiPrzeterminowanePozModal(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
