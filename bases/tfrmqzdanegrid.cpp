/*
 * Edits a master record together with its detail rows, which the grid reads from the dataset of a
 * second editor, frmPozycja. The detail actions do nothing until that editor has been handed over
 * through vPodlaczPozycje. Adding, changing and cloning follow one path: save the master if it is
 * being edited, call the derived window's hook, put the detail dataset into the wanted state, then
 * disable this window and show the second editor. After vPokazRekord has set bWybor the same
 * window is a picker that writes the current detail ID to its owner.
 */
#include "tfrmqzdanegrid.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QPointer>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The classic tooltip background that marks a control as read-only in a picker.
const QColor kTloInfo(0xFF, 0xFF, 0xE1);
// The colour of the F10 label outside choice mode; vOznaczWybor switches it to black once bWybor
// is set.
const QColor kBladaEtykieta = ui::toQColor(6998503);

} // namespace

// Relies on the base constructor having built pnlDane, pnlButton, the tool bar and its three
// buttons, which vBuduj rearranges. vBuduj has to come first here, because the lines after it use
// the grid, the search box and the F10 button it creates. vUstawOkno is not called: from a base
// constructor a virtual call would reach the empty version of this class and not the derived one.
TfrmQZDaneGrid::TfrmQZDaneGrid(QWidget *owner, const QString &klasa, const QString &generator)
    : TfrmQZDane(owner, klasa, generator)
{
    lstWydruk = new QStringList;
    vBuduj();
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    frmPozycja = nullptr;
    grdGrid->setVisible(true);
    vZerujListe();
    edtTekst->clear();
    // Any value below -99 makes the first FormActivate put the focus on the grid.
    iAktywacjaSiatki = -1000;
    vOznaczWybor();
}

// The window owns the detail editor and deletes it here. frmPozycja is a QPointer, so it reads
// null when the editor has already been destroyed elsewhere, and the delete then does nothing.
TfrmQZDaneGrid::~TfrmQZDaneGrid()
{
    delete frmPozycja.data();
    delete lstWydruk;
}

// The actions are created first because the bars and the context menu are built from them. The
// m_obsluga hooks come near the end, since they take the grid, the search box and the filter
// button.
void TfrmQZDaneGrid::vBuduj()
{
    setMinimumSize(640, 480);
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Shift+Ins - Dodaj dekret"));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    QStringLiteral("Shift+Del - Usuń dekret"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmien"), QKeySequence(Qt::Key_F2), QStringLiteral("Shift+F2 - Edytuj dekret"));
    actKlonuj = akcja("actKlonuj", QStringLiteral("Klonuj"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                      QStringLiteral("Ctrl+Ins - Klonuj"));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ctrl+G - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Filtr włącz / wyłącz"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actOdswiez = akcja("actOdswiez", QStringLiteral("&Odswiez"), QKeySequence(Qt::Key_F5));
    actDrukuj = akcja("actDrukuj", QStringLiteral("&Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actKolumny = akcja("actKolumny", QStringLiteral("&Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actWybierz = akcja("actWybierz", QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("F10 - Wybierz"));

    // The lambdas call virtual methods when the action fires, long after construction, so a
    // derived window's override is reached although the connection is made in this constructor.
    connect(actDodaj, &QAction::triggered, this, [this] { vDodajPozycje(); });
    connect(actUsun, &QAction::triggered, this, [this] { vUsunPozycje(); });
    connect(actZmien, &QAction::triggered, this, [this] { vZmienPozycje(); });
    connect(actKlonuj, &QAction::triggered, this, [this] { vKlonujPozycje(); });
    connect(actFiltr, &QAction::triggered, this, [this] {
        if (!frmPozycja || !dmMain)
            return;
        // Marks the filter chooser as open. vFiltrWybrany or the next FormActivate puts the value
        // back to 0.
        iAktywacjaSiatki = 100;
        dmMain->vUserFilterRun(this);
    });
    connect(actFiltrOn, &QAction::triggered, this, [this] { m_obsluga.vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { m_obsluga.vPokazFiltr(); });
    connect(actOdswiez, &QAction::triggered, this, [this] {
        if (isVisible() && frmPozycja && dmMain)
            dmMain->vOdswiezDane(frmPozycja->queDane, frmPozycja->dscDane);
    });
    connect(actDrukuj, &QAction::triggered, this, [this] {
        if (isVisible())
            vDrukuj();
    });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vColumnList(sSzukana, sSzukana);
    });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (isVisible())
            vHelp();
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *popup = dmMain ? dmMain->PobierzPopUp() : nullptr;

    // The bottom bar: choose, new, print, save, cancel.
    const qz::PrzyciskKlawisza wybierz = qz::przycisk(this, actWybierz, QStringLiteral("btnWybierz"),
                                                      QStringLiteral("lblWybierz"), QStringLiteral("F10"), przyciski, 49);
    const qz::PrzyciskKlawisza drukuj = qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"),
                                                     QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11);
    btnWybierz = wybierz.przycisk;
    lblWybierz = wybierz.etykieta;
    btnDrukuj = drukuj.przycisk;
    lblDrukuj = drukuj.etykieta;
    // The base's bar is replaced by one that adds choose and print between the inherited buttons.
    // The old bar may be deleted only after those buttons and labels have moved into the new one,
    // because deleting a widget destroys the children it still has.
    QWidget *stary = tlbToolbar;
    tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"),
                                     {wybierz, {btnNowy, lblNowy}, drukuj, {btnZapisz, lblZapisz}, {btnAnuluj, lblAnuluj}});
    pnlButton->layout()->replaceWidget(stary, tlbToolbar);
    delete stary;

    // The master row's panel, the quick search, the detail grid and its own tool bar.
    pnlGlowka = ui::named(new QWidget(pnlDane), QStringLiteral("pnlGlowka"));
    pnlGlowka->setFixedHeight(128);
    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    lblSzukaj = pasek.lblSzukaj;
    edtTekst = pasek.edtTekst;
    btnCzysc = pasek.btnCzysc;
    btnFiltr = pasek.btnFiltr;
    btnFiltrOn = pasek.btnFiltrOn;
    btnShowFilter = pasek.btnShowFilter;
    btnHelp = pasek.btnHelp;
    grdGrid = ui::named(new ui::DBGrid(pnlDane), QStringLiteral("grdGrid"));
    grdGrid->fixedColor = ui::WinColor(14869218);
    // Hidden while the window is being put together; the constructor shows it again after vBuduj
    // returns.
    grdGrid->setVisible(false);

    const qz::PrzyciskKlawisza klonuj = qz::przycisk(this, actKlonuj, QStringLiteral("btnKlonuj"), QStringLiteral("lblKlonuj"),
                                                     QStringLiteral("Ctrl+Ins"), przyciski, 29);
    const qz::PrzyciskKlawisza dodaj = qz::przycisk(this, actDodaj, QStringLiteral("btnDodaj"), QStringLiteral("lblDodaj"),
                                                    QStringLiteral("Ins"), przyciski, 2);
    const qz::PrzyciskKlawisza usun = qz::przycisk(this, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"),
                                                   QStringLiteral("Ctrl+Del"), przyciski, 1);
    const qz::PrzyciskKlawisza zmien = qz::przycisk(this, actZmien, QStringLiteral("btnZmien"), QStringLiteral("lblZmien"),
                                                    QStringLiteral("F2"), przyciski, 3);
    btnKlonuj = klonuj.przycisk;
    btnDodaj = dodaj.przycisk;
    btnUsun = usun.przycisk;
    btnZmien = zmien.przycisk;
    tlbGrid = qz::pasekPrzyciskow(QStringLiteral("tlbGrid"), {klonuj, dodaj, usun, zmien});
    pnlGridButtons = ui::named(new QWidget(pnlDane), QStringLiteral("pnlGridButtons"));
    auto *przyciskiSiatki = new QVBoxLayout(pnlGridButtons);
    przyciskiSiatki->setContentsMargins(0, 0, 0, 0);
    przyciskiSiatki->addWidget(tlbGrid);

    // Only the grid has a stretch factor, so extra window height goes to the rows while the header
    // panel keeps its fixed 128 pixels.
    auto *uklad = new QVBoxLayout(pnlDane);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlGlowka);
    uklad->addWidget(pnlTop);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(pnlGridButtons);

    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    auto pozycja = [&](QAction *a, int iObraz) {
        // A missing image list or an empty image leaves the action's icon as it was; the menu
        // entry is added either way.
        if (popup && !popup->icon(iObraz).isNull())
            a->setIcon(popup->icon(iObraz));
        PopUp->addAction(a);
    };
    pozycja(actDodaj, 0);
    pozycja(actUsun, 1);
    pozycja(actZmien, 2);
    pozycja(actDrukuj, 3);
    PopUp->addSeparator();
    pozycja(actOdswiez, 7);
    pozycja(actKolumny, 5);
    pozycja(actFiltr, 6);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to translate it. Going through the grid itself would shift the menu by the size of the
    // headers.
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k); });
    // bWybor is read when the key is pressed and not when the handler is set, which matters
    // because vPokazRekord turns choice mode on after construction. The double click below follows
    // the same rule.
    m_obsluga.klawisze.enter = [this] { bWybor ? vWybierz() : vZmienPozycje(); };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) { vKliknietoTytul(k); };
    // The first callback goes through the action, so opening the chooser passes the same
    // frmPozycja and dmMain tests as the menu entry. The second rebuilds the condition line before
    // it re-reads the rows.
    m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { actFiltr->trigger(); }, [this] { vOdswiezPozycje(); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? vWybierz() : vZmienPozycje(); });
    // Text that changes while the window is hidden moves no row; the constructor's clear() is such
    // a case. The frmPozycja test is needed because the next step uses its dataset directly.
    connect(edtTekst, &QLineEdit::textChanged, this, [this](const QString &s) {
        if (!isVisible() || sUserTekst.isEmpty() || !frmPozycja)
            return;
        frmPozycja->queDane->locate(sSzukana, sUserTekst, fb::LocateOptions{true, false});
        TdmMain::GridLocate(grdGrid, sSzukana, s, bRosnaco);
    });
}

// Brings the F10 button, its label and its action into line with bWybor. It has to be called again
// after each change of bWybor, as vPokazRekord does, because nothing watches the flag. Outside
// choice mode it uses image 49, the one vBuduj gave the button; in choice mode image 4.
void TfrmQZDaneGrid::vOznaczWybor()
{
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const int iObraz = bWybor ? 4 : 49;
    if (przyciski && !przyciski->icon(iObraz).isNull())
        btnWybierz->setIcon(przyciski->icon(iObraz));
    QPalette pal = lblWybierz->palette();
    pal.setColor(QPalette::WindowText, bWybor ? QColor(Qt::black) : kBladaEtykieta);
    lblWybierz->setPalette(pal);
    actWybierz->setEnabled(bWybor);
}

// Does nothing here. A derived window creates its detail editor in its override; without one
// frmPozycja stays null and the detail methods return early.
void TfrmQZDaneGrid::vUstawOkno() {}

// Takes over the editor, which the destructor later deletes, and lets the grid show its dataset.
// Passing null only clears the pointer. When the query cannot be opened the message is shown but
// the editor stays connected, so a later refresh can try again.
void TfrmQZDaneGrid::vPodlaczPozycje(TfrmQZDane *pozycja)
{
    frmPozycja = pozycja;
    if (!pozycja)
        return;
    pozycja->hide();
    pozycja->grdLista = grdGrid;
    grdGrid->setDataSource(pozycja->dscDane);
    try {
        // A dataset the derived editor has already opened is left alone.
        if (!pozycja->queDane->active())
            pozycja->queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

fb::Query *TfrmQZDaneGrid::queFiltrowana()
{
    return frmPozycja ? frmPozycja->queDane : nullptr;
}

// Returns true when the detail editor may go ahead. vZapisz reports nothing back, so the outcome
// is read from the state it leaves: iZapisano must be 1 and the dataset must have left editing.
// The second test is needed because iZapisano is not reset here and could still be 1 from an
// earlier save. On false the callers drop the detail action.
bool TfrmQZDaneGrid::bZapiszGlowke()
{
    if (!queDane->isEditing())
        return true;
    // The check takes the cursor to write the edit in progress; it goes back where it stood, so
    // that the detail editor gives it back there.
    const QPointer<QWidget> f = focusWidget();
    vZapisz(false);
    const bool bZapisana = iZapisano == 1 && !queDane->isEditing();
    // After a refused save the focus stays where the save left it. The QPointer and the two tests
    // cover a control that was destroyed, hidden or disabled in the meantime.
    if (bZapisana && f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
    return bZapisana;
}

// The hook runs before append, so what the derived window hands over is already in the detail
// editor when the new row is created. An exception ends the method before this window is disabled,
// so there is nothing to undo.
void TfrmQZDaneGrid::vDodajPozycje()
{
    if (!frmPozycja || !bZapiszGlowke())
        return;
    vPrzedEdycjaPozycji();
    try {
        frmPozycja->queDane->append();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    vPokazPozycje();
}

// Opens the current detail row for change, provided its ID is at least 1. That test stands before
// bZapiszGlowke, so pressing F2 on an empty list does not save the master as a side effect.
void TfrmQZDaneGrid::vZmienPozycje()
{
    if (!frmPozycja || qz::iIDBiezacy(frmPozycja->queDane, 0) < 1 || !bZapiszGlowke())
        return;
    vPrzedEdycjaPozycji();
    try {
        frmPozycja->vUstawEdycje();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    vPokazPozycje();
}

// Deletes the current detail row after a question. Unlike the other row actions it neither saves
// the master nor opens the detail editor.
void TfrmQZDaneGrid::vUsunPozycje()
{
    if (!frmPozycja)
        return;
    fb::Query *q = frmPozycja->queDane;
    if (!q->active() || q->isEmpty())
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Usunąć?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes) {
        try {
            qz::vUsunWiersz(q);
        } catch (const std::exception &e) {
            ui::MessageBox::show(this, QStringLiteral("Usuwanie"),
                                 QStringLiteral("Nie można usunąć rekordu.\n\n") + TdmMain::sOpisBledu(e),
                                 ui::MessageBox::Icon::Error);
            // After a failed delete the rows are read again, so that the grid shows what the table
            // really holds.
            frmPozycja->vOdswiez();
        }
    }
    // The message boxes take the activation away, so it is brought back here whatever the answer
    // was.
    activateWindow();
    grdGrid->setFocus();
}

// Opens the detail editor on a copy of the current row. When there is no row with an ID of at
// least 1 to copy, it falls back to a plain new row, so Ctrl+Ins on an empty list acts like Ins.
void TfrmQZDaneGrid::vKlonujPozycje()
{
    if (!frmPozycja || !bZapiszGlowke())
        return;
    vPrzedEdycjaPozycji();
    fb::Query *q = frmPozycja->queDane;
    if (qz::iIDBiezacy(q, 0) < 1) {
        try {
            q->append();
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
            return;
        }
        vPokazPozycje();
        return;
    }
    // The copy of the current row (every field but ID) is what the detail editor opens on.
    q->disableControls();
    // While the controls are switched off the grid does not follow every field being copied. Both
    // ways out have to switch them on again, or the grid would stop following its dataset.
    try {
        qz::vPowielRekord(q);
    } catch (const std::exception &e) {
        q->enableControls();
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    q->enableControls();
    vPokazPozycje();
}

void TfrmQZDaneGrid::vDrukuj()
{
    m_obsluga.vDrukuj(frmPozycja ? frmPozycja->queDane : nullptr, lstWydruk);
}

// Shared last step of add, change and clone; the dataset must already be in its edit or insert
// state. The window is disabled while the detail editor is shown, so the row cannot be moved
// underneath it.
void TfrmQZDaneGrid::vPokazPozycje()
{
    if (!frmPozycja)
        return;
    iAktywacjaSiatki = 1;
    // Has to be read before setEnabled(false), because disabling the window takes the focus from
    // its controls. isAncestorOf leaves out the window itself, so only a real control inside it is
    // remembered.
    if (QWidget *f = focusWidget(); f && isAncestorOf(f))
        frmPozycja->fokusWlasciciela = f;
    setEnabled(false);
    frmPozycja->vZerujZapisano();
    try {
        frmPozycja->vPokazOkno(mainWindow());
        if (dmMain)
            dmMain->vAddWindowTab(frmPozycja);
    } catch (const std::exception &e) {
        // A failed showing must not leave the window disabled, as the user could then neither edit
        // nor close it.
        setEnabled(true);
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

void TfrmQZDaneGrid::vZapiszGrid()
{
    if (dmMain)
        dmMain->vZapiszGrid(grdGrid, formClassName());
}

void TfrmQZDaneGrid::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

void TfrmQZDaneGrid::vUstawSzukanie(ui::GridColumn *kolumna)
{
    if (kolumna)
        m_obsluga.vUstawSzukanie(*kolumna, pnlTop);
}

std::optional<QString> TfrmQZDaneGrid::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    return qz::sLiniaKolumny(*this, grdGrid->dataSet(), kolumna);
}

void TfrmQZDaneGrid::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna || !frmPozycja)
        return;
    const ui::GridColumn k = *kolumna; // the collection may be rebuilt by the re-read
    // A detail statement of three lines (select, condition, order) takes the order itself.
    if (qz::bKliknietoTytul(*this, this, frmPozycja->queDane, 2, k, [&] { return sLiniaSortowania(k); },
                            [this] { frmPozycja->vOdswiez(); }))
        vUstawSzukanie(const_cast<ui::GridColumn *>(&k));
}

void TfrmQZDaneGrid::vPrzedEdycjaPozycji() {}

// Opens the window as a picker: the master is moved to the row with the given ID, then the detail
// dataset to the row where `pole` equals `wartosc`. With an empty `pole` the second search is
// skipped, so a call with 15 and two empty strings looks for master 15 and leaves the detail
// cursor alone.
void TfrmQZDaneGrid::vPokazRekord(int id, const QString &pole, const QString &wartosc)
{
    if (QWidget *o = owner())
        o->setEnabled(false);
    bWybor = true;
    vOznaczWybor();
    vZablokujKontrolki(pnlGlowka);
    const fb::LocateOptions bezWielkosci{true, false};
    queDane->locate(QStringLiteral("ID"), id, bezWielkosci);
    vZerujZapisano();
    if (frmPozycja && !pole.isEmpty())
        frmPozycja->queDane->locate(pole, wartosc, bezWielkosci);
    try {
        // The window may not belong to a main window yet when it has never been shown, so the
        // current one is the fallback.
        vPokazOkno(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // In this mode Enter on the grid chooses the row, so the cursor starts there.
    grdGrid->setFocus();
}

// findChildren searches all levels, so controls inside nested panels are disabled too. Line edits
// and combo boxes also get the tooltip background; both Base and Button are set because the two
// kinds need not paint their background with the same palette role.
void TfrmQZDaneGrid::vZablokujKontrolki(QWidget *kontener)
{
    if (!kontener)
        return;
    for (QWidget *w : kontener->findChildren<QWidget *>()) {
        w->setEnabled(false);
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, kTloInfo);
            pal.setColor(QPalette::Button, kTloInfo);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
    kontener->setEnabled(false);
}

// Hands the choice over before closing. With the cursor on detail row 27 both iIDWybrany and the
// owner's Tag receive 27; without a detail editor they receive 0.
void TfrmQZDaneGrid::vWybierz()
{
    if (!bWybor)
        return;
    iIDWybrany = frmPozycja ? qz::iIDBiezacy(frmPozycja->queDane, 0) : 0;
    qz::vUstawTag(owner(), iIDWybrany);
    close();
}

void TfrmQZDaneGrid::vCzysc()
{
    m_obsluga.vCzysc();
}

void TfrmQZDaneGrid::vUstawWarunekPozycji(const QString &sWarunek)
{
    m_sWarunekPozycji = sWarunek;
    if (!frmPozycja)
        return;
    QStringList &linie = frmPozycja->queDane->sql();
    while (linie.size() < 3)
        linie.append(QString());
    linie[1] = sLiniaWarunku(m_sWarunekPozycji);
}

void TfrmQZDaneGrid::vOdswiezPozycje()
{
    if (!frmPozycja)
        return;
    vUstawWarunekPozycji(m_sWarunekPozycji);
    frmPozycja->vOdswiez();
}

void TfrmQZDaneGrid::vFiltrWybrany(int iIdFiltra)
{
    iAktywacjaSiatki = 0;
    m_obsluga.vFiltr(iIdFiltra);
}

// Only the starting value -1000 is below -99, so the grid takes the focus at the first activation.
// Coming back from the detail editor (1) or the filter chooser (100) leaves the focus where it is.
// The fields are looked up at each activation, which also covers those a derived window added
// after vBuduj.
void TfrmQZDaneGrid::FormActivate()
{
    // Ctrl+Ins clones the position also with the cursor in a text field of the head.
    const QList<QLineEdit *> pola = findChildren<QLineEdit *>();
    ui::keysOverText(QList<QWidget *>(pola.cbegin(), pola.cend()), {QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)});
    if (iAktywacjaSiatki < -99)
        grdGrid->setFocus();
    iAktywacjaSiatki = 0;
    TfrmQZDane::FormActivate();
}

// When m_obsluga reports the event as handled, true stops it here; otherwise the base class
// decides.
bool TfrmQZDaneGrid::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (m_obsluga.bObsluz(obiekt, zdarzenie))
        return true;
    return TfrmQZDane::eventFilter(obiekt, zdarzenie);
}
