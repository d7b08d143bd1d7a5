/*
 * Lists the counterparties that can be compensated and starts a compensation for the chosen one.
 * The left panel supplies the query's parameters: vUstawKonto turns typed text or a picked ID into
 * iKontoNal or iKontoZob, and vUstawParametry sends both with the date kind and the day. A date
 * choice, the button or F10 calls vPrzebuduj to read the rows again. Opening a row hands queData
 * to TfrmKompensataSymul and disables this window until that one closes. The launchers at the end
 * open the window on its own or bound to an owner that stays locked meanwhile.
 */
#include "tfrmkompensatarozl.h"

#include "tfrmkompensatasymul.h"

#include "ledger/core/otworzokno.h"
#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TfrmKompensataRozl *frmKompensataRozl = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmKompensataRozl");

// bPodglad stays on because opening a row, by double click, Enter or Ctrl+R, goes through
// actPodglad.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = false;
    o.bPodglad = true;
    o.bLiniaWarunku = true;
    return o;
}

} // namespace

TfrmKompensataRozl::TfrmKompensataRozl(bool bOdblokuj) : TfrmZestawienieJV(kKlasa, opcje()), bOdblokujWlasciciela(bOdblokuj)
{
    // The global points at the window made last; the destructor clears it only if no later window
    // has taken it over.
    frmKompensataRozl = this;
    setCaption(QStringLiteral("Tworzenie kompensat."));
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY SYMBOL");
    sPoleSortowania = QStringLiteral("SYMBOL");
    sSzukana = sPoleSortowania;
    sPolaCheckbox.clear();
    actPodglad->setText(QStringLiteral("Rozliczanie kompensaty"));
    actPodglad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    actPodglad->setToolTip(QStringLiteral("F2 - Edytuj"));
    vPozycjeMenu({actPodglad, actOdswiez});
    if (btnPodglad)
        btnPodglad->setObjectName(QStringLiteral("btnPrzelicz"));
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("lblPodglad")))
        l->setText(QStringLiteral("Ctrl+R"));

    vPokazLewyPanel(true);
    auto *lewy = new QGridLayout(pnlLeft);
    rgData = ui::named(new ui::RadioGroup(QStringLiteral(" Wybór daty "),
                                          {QStringLiteral("Data operacji"), QStringLiteral("Data płatości")}, 1, pnlLeft),
                       QStringLiteral("rgData"));
    // Index 0, the operation date, is the starting choice; vUstawParametry sends the index itself
    // as TYP, so the order of the two captions matters.
    rgData->showIndex(0);
    lewy->addWidget(rgData, 0, 0, 1, 3);
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actNal = ui::namedAction(this, QStringLiteral("actNal"), QString(), QKeySequence(Qt::CTRL | Qt::Key_N));
    actZob = ui::namedAction(this, QStringLiteral("actZob"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actZastosuj = ui::namedAction(this, QStringLiteral("actZastosuj"), QStringLiteral("Zastosuj"), QKeySequence(Qt::Key_F10));
    edtNal = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtNal"));
    edtZob = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtZob"));
    btnNal = ui::pictureButton(QStringLiteral("btnNal"), actNal, srednie, 0);
    btnZob = ui::pictureButton(QStringLiteral("btnZob"), actZob, srednie, 0);
    btnZastosuj = ui::pictureButton(QStringLiteral("btnZastosuj"), actZastosuj, przyciski, 14);
    lewy->addWidget(new QLabel(QStringLiteral("Konto należności"), pnlLeft), 1, 0, 1, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Ctrl+N"), pnlLeft), 1, 2);
    lewy->addWidget(edtNal, 2, 0, 1, 2);
    lewy->addWidget(btnNal, 2, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Konto zobowiązań"), pnlLeft), 3, 0, 1, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Ctrl+Z"), pnlLeft), 3, 2);
    lewy->addWidget(edtZob, 4, 0, 1, 2);
    lewy->addWidget(btnZob, 4, 2);
    calData = ui::named(new QCalendarWidget(pnlLeft), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setSelectedDate(dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate());
    lewy->addWidget(calData, 5, 0, 1, 3);
    lewy->addWidget(new QLabel(QStringLiteral("F10"), pnlLeft), 6, 1);
    lewy->addWidget(btnZastosuj, 6, 2);
    lewy->setRowStretch(7, 1);
    // Wide enough for the calendar to name every day whole and for the OK button beside F10.
    pnlLeft->setMinimumWidth(325);
    splLeft->setSizes({335, 800});
    m_lewy = edtNal;

    // Without dmFinanse both IDs stay 0. vUstawKonto then searches by ID 0 and rejects any result
    // that is not above 0, so the edits start empty.
    if (dmFinanse) {
        iKontoNal = dmFinanse->iIdKontoNal;
        iKontoZob = dmFinanse->iIdKontoZob;
    }
    vUstawKonto(edtNal, iKontoNal);
    vUstawKonto(edtZob, iKontoZob);
    connect(actZastosuj, &QAction::triggered, this, [this] { vPrzebuduj(); });
    connect(rgData, &ui::RadioGroup::itemClicked, this, [this] { vPrzebuduj(); });
    connect(calData, &QCalendarWidget::clicked, this, [this] { vPrzebuduj(); });
    // Enter on a day the arrows reached takes it as a click does.
    connect(calData, &QCalendarWidget::activated, this, [this] { vPrzebuduj(); });
    // iKodPowrotu remembers which edit asked for the chart of accounts. The choice comes back
    // later as Tag, and FormActivate uses the code to route it: 1 to edtNal, 2 to edtZob.
    connect(actNal, &QAction::triggered, this, [this] {
        if (!isVisible() || !dmFinanse)
            return;
        iKodPowrotu = 1;
        dmFinanse->vPlanKontTekst(this, QStringLiteral("NAZWA_WYSWIETLANA"), edtNal->text());
    });
    connect(actZob, &QAction::triggered, this, [this] {
        if (!isVisible() || !dmFinanse)
            return;
        iKodPowrotu = 2;
        dmFinanse->vPlanKontTekst(this, QStringLiteral("NAZWA_WYSWIETLANA"), edtZob->text());
    });
    // textEdited fires for typing but not for setText, so the text vUstawKonto writes does not
    // start another lookup. Typing changes the account ID once the text matches an account; the
    // list itself waits for F10 or a date choice.
    connect(edtNal, &QLineEdit::textEdited, this, [this] { vUstawKonto(edtNal, -1); });
    connect(edtZob, &QLineEdit::textEdited, this, [this] { vUstawKonto(edtZob, -1); });

    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 80},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("PELNA"), QStringLiteral("Nazwa pełna"), 250},
                         {QStringLiteral("SALDO_ZOB"), QStringLiteral("Saldo zob."), 90},
                         {QStringLiteral("SALDO_NAL"), QStringLiteral("Saldo nal."), 90},
                         {QStringLiteral("PERSALDO"), QStringLiteral("Persaldo"), 90}});
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (actPodglad->isEnabled())
            actPodglad->trigger();
    });
    // This comes last because vUstawParametry reads rgData, calData and the account IDs, which
    // must be in place before the query first opens.
    vUruchom();
}

TfrmKompensataRozl::~TfrmKompensataRozl()
{
    if (frmKompensataRozl == this)
        frmKompensataRozl = nullptr;
}

// Undoes the lock set by vOtworzRozl. The QPointer is null if the owner has been destroyed in the
// meantime, so nothing is touched then.
void TfrmKompensataRozl::closing()
{
    TfrmZestawienieJV::closing();
    if (bOdblokujWlasciciela && wlasciciel)
        wlasciciel->setEnabled(true);
}

// TfrmKompensataSymul copies ID_NAL, ID_ZOB, TYP and DATA from this query by name and reads ID,
// SYMBOL, NAZWA and PELNA from its current row. Renaming any of them here breaks that window.
QString TfrmKompensataRozl::sWywolanie() const
{
    return QStringLiteral("SELECT ID, SYMBOL, NAZWA, PELNA, SALDO_ZOB, SALDO_NAL, PERSALDO "
                          "FROM JV_KOMPENSATA_WYKAZ(:ID_NAL,:ID_ZOB,:TYP,:DATA,:KONTR)");
}

// With nothing chosen in rgData the index is -1 and is sent as 0, the operation date. DATA is the
// chosen day at midnight. KONTR is -1 for the whole list, where the creation window passes one
// counterparty's ID to the same procedure.
void TfrmKompensataRozl::vUstawParametry()
{
    queData->paramByName(QStringLiteral("ID_NAL")).setAsInteger(iKontoNal);
    queData->paramByName(QStringLiteral("ID_ZOB")).setAsInteger(iKontoZob);
    queData->paramByName(QStringLiteral("TYP")).setAsInteger(std::max(0, rgData->itemIndex()));
    queData->paramByName(QStringLiteral("DATA")).setValue(QDateTime(calData->selectedDate(), QTime(0, 0)));
    queData->paramByName(QStringLiteral("KONTR")).setAsInteger(-1);
}

// The sign of iId picks the search. FormActivate passing 57 looks up ID 57, writes that account's
// name into the edit and stores 57; typing passes -1, so the edit's own text is searched and left
// as the user typed it. Any edit other than edtNal sets iKontoZob.
void TfrmKompensataRozl::vUstawKonto(QLineEdit *edit, int iId)
{
    if (!dmMain || !edit)
        return;
    auto s = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                iId >= 0 ? QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?")
                                         : QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                {iId >= 0 ? QVariant(iId) : QVariant(edit->text())}, false);
    if (!s || s->eof() || s->field(0).asInteger() <= 0)
        return;
    if (iId >= 0)
        edit->setText(s->field(1).asString());
    (edit == edtNal ? iKontoNal : iKontoZob) = s->field(0).asInteger();
}

// The new window reads the parameters and the current row of queData in its constructor, so the
// query must be open and on a row. The final true makes that window enable this one again in its
// closing().
void TfrmKompensataRozl::vPodglad()
{
    if (!isVisible() || !queData->active() || queData->isEmpty())
        return;
    auto *okno = new TfrmKompensataSymul(this, QDateTime(calData->selectedDate(), QTime(0, 0)), queData, true);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow());
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(0, 0);
    // With the focus in the grid, Enter and Space mark items straight away.
    okno->grdGrid->setFocus();
}

// Takes over the account chosen in the picker. A Tag of 0 or less means nothing was picked and the
// old account stays. The code is reset either way, so a later activation does not apply the same
// Tag again.
void TfrmKompensataRozl::FormActivate()
{
    if ((iKodPowrotu == 1 || iKodPowrotu == 2) && Tag > 0)
        vUstawKonto(iKodPowrotu == 1 ? edtNal : edtZob, Tag);
    iKodPowrotu = 0;
    TfrmZestawienieJV::FormActivate();
}

void TfrmKompensataRozl::vDrukuj()
{
    if (!lstParametryWydruku)
        return;
    // The list is emptied first so that nothing from an earlier printout remains. The end marker
    // goes in before the descriptive lines: sorting, date kind and, when a user filter is set, its
    // conditions.
    lstParametryWydruku->clear();
    *lstParametryWydruku << QStringLiteral("PARAMS_END");
    if (dmMain) {
        dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
        *lstParametryWydruku << (rgData->itemIndex() == 1 ? QStringLiteral("Wybrana data : Data płatności.")
                                                          : QStringLiteral("Wybrana data : Data operacji gospodarczej."));
        if (m_filtr.iId > 0)
            if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
                *lstParametryWydruku << *filtr;
    }
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

void TfrmKompensataRozl::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

// Switches the focus between the grid and the receivables account edit.
void TfrmKompensataRozl::vDrzewko()
{
    if (grdGrid->hasFocus())
        edtNal->setFocus();
    else
        grdGrid->setFocus();
}

// --- launchers ---------------------------------------------------------------------------

namespace {

// The owner is disabled inside the factory, together with creating the window that will enable it
// again. If no new window is made, the owner is not left locked by this call. A null owner gives a
// window that unlocks nothing on closing.
void vOtworzRozl(QWidget *wlasciciel, const char *sLauncher)
{
    TfrmKompensataRozl *okno = nullptr;
    vOtworzOkno<TfrmKompensataRozl>(kKlasa, QString::fromLatin1(sLauncher), okno,
                    [wlasciciel] {
                        auto *o = new TfrmKompensataRozl(wlasciciel != nullptr);
                        if (wlasciciel) {
                            o->wlasciciel = wlasciciel;
                            wlasciciel->setEnabled(false);
                        }
                        return o;
                    },
                    wlasciciel);
}

} // namespace

// The plain launcher has no owner to lock, so its argument is ignored.
void TdmFinanse::vKompensataRozlMDI(QObject *) { vOtworzRozl(nullptr, "vKompensataRozlMDI"); }
void TdmFinanse::vKompensataRozlModal(QWidget *wlasciciel) { vOtworzRozl(wlasciciel, "vKompensataRozlModal"); }

// Enter on the numeric keypad carries KeypadModifier, which is masked out so that both Enter keys
// work. Combinations such as Ctrl+Enter go on to the base class. Returning true keeps the grid
// from handling the key as well.
bool TfrmKompensataRozl::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdGrid && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            actPodglad->trigger();
            return true;
        }
    }
    return TfrmZestawienieJV::eventFilter(obiekt, zdarzenie);
}
