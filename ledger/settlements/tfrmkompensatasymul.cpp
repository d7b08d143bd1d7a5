/*
 * Lets the user mark one counterparty's open items and turns them into a compensation. Marks live
 * in znaki, keyed by ID_ROZ and apart from the query, and the calculated columns KWOTA and UWAGI
 * show them in the grid. vZaznacz, vZmien and vWyczysc change the marks, refresh the query and
 * then call vPrzeliczSumy. Both the totals and the final creation take their lines from pozycje(),
 * so what is checked is what is sent. iRozlicz checks rights, sums and number, asks for
 * confirmation, creates the compensation and opens it in TfrmKompensataDane.
 */
#include "tfrmkompensatasymul.h"
#include "ckompensata.h"

#include "tfrmkompensatadane.h"
#include "tfrmkompensatazmiana.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// bPodglad is off here: Enter and double click mark a row instead of opening it.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = o.bPodglad = false;
    o.bLiniaWarunku = true;
    return o;
}

QString sKwotaTekst(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), d); }

// Makes a display field. Without a focus policy it is skipped by Tab, which leaves the number,
// name and date as the header's stops.
QLineEdit *poleInfo(QWidget *rodzic, const char *nazwa)
{
    auto *e = ui::named(new QLineEdit(rodzic), QString::fromLatin1(nazwa));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// zrodlo is read only during construction: its parameters are copied to m_parametry and its
// current row gives the counterparty, so later moves in the source list do not affect this window.
TfrmKompensataSymul::TfrmKompensataSymul(QWidget *wlascicielOkna, const QDateTime &tDataStanu, fb::Query *zrodlo,
                                         bool bOdblokuj)
    : TfrmZestawienieJV(QStringLiteral("TfrmKompensataSymul"), opcje()), dDataStanu(tDataStanu),
      bOdblokujWlasciciela(bOdblokuj), wlasciciel(wlascicielOkna)
{
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY NUMER_DOK");
    sPoleSortowania = QStringLiteral("NUMER_DOK");
    sSzukana = sPoleSortowania;
    sPolaCheckbox = QStringLiteral("NAL,ZOB");
    setMinimumSize(800, 600);
    QString sSymbol, sNazwa, sPelna;
    if (zrodlo) {
        // The parameters are copied even when the source has no current row; only the counterparty
        // and its names need one.
        for (const char *p : {"ID_NAL", "ID_ZOB", "TYP", "DATA"})
            m_parametry[QString::fromLatin1(p)] = zrodlo->paramByName(QString::fromLatin1(p)).value();
        if (zrodlo->active() && !zrodlo->isEmpty()) {
            iKontrahent = zrodlo->fieldByName(QStringLiteral("ID")).asInteger();
            sSymbol = zrodlo->fieldByName(QStringLiteral("SYMBOL")).asString();
            sNazwa = zrodlo->fieldByName(QStringLiteral("NAZWA")).asString();
            sPelna = zrodlo->fieldByName(QStringLiteral("PELNA")).asString();
        }
    }
    setCaption(QStringLiteral("Tworzenie kompensat kontrahenta ") + sPelna + QStringLiteral(" [") + sSymbol + QStringLiteral("]"));

    // Header, totals and the compensation's own fields above the grid.
    auto *naglowek = ui::named(new QWidget(this), QStringLiteral("pnlNaglowek"));
    auto *n = new QGridLayout(naglowek);
    edtSymbol = poleInfo(naglowek, "edtSymbol");
    edtNazwaJV = poleInfo(naglowek, "edtNazwaJV");
    edtPelna = poleInfo(naglowek, "edtPelna");
    edtSymbol->setText(sSymbol);
    edtNazwaJV->setText(sNazwa);
    edtPelna->setText(sPelna);
    edtNal = poleInfo(naglowek, "edtNal");
    edtZob = poleInfo(naglowek, "edtZob");
    edtRoz = poleInfo(naglowek, "edtRoz");
    for (QLineEdit *e : {edtNal, edtZob, edtRoz}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setText(QStringLiteral("0.00"));
    }
    edtKompNumer = ui::named(new QLineEdit(naglowek), QStringLiteral("edtKompNumer"));
    edtKompNumer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtKompNumer->setMaxLength(40);
    edtKompNazwa = ui::named(new QLineEdit(naglowek), QStringLiteral("edtKompNazwa"));
    edtKompNazwa->setMaxLength(60);
    dtpKompData = ui::named(new ui::DateEdit(dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate(), naglowek),
                            QStringLiteral("dtpKompData"));
    const std::pair<const char *, QWidget *> pola[] = {
        {"Symbol", edtSymbol}, {"Nazwa JV", edtNazwaJV}, {"Nazwa pełna", edtPelna},
        {"Należności", edtNal}, {"Zobowiązania", edtZob}, {"Różnica", edtRoz},
        {"Numer kompensaty", edtKompNumer}, {"Nazwa kompensaty", edtKompNazwa}, {"Data kompensaty", dtpKompData}};
    int i = 0;
    // Three fields to a row, each label directly above its field. Field 4 (Zobowiązania) gets its
    // label in row (4 / 3) * 2 = 2, column 1, and its edit in row 3 of the same column.
    for (const auto &[opis, w] : pola) {
        n->addWidget(new QLabel(QString::fromUtf8(opis), naglowek), (i / 3) * 2, i % 3);
        n->addWidget(w, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, naglowek);

    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    actZaznacz = ui::namedAction(this, QStringLiteral("actZaznacz"), QStringLiteral("Zaznacz / odznacz"),
                                 QKeySequence(Qt::Key_Insert));
    actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień kwotę/uwagi"), QKeySequence(Qt::Key_F2));
    actWyczysc = ui::namedAction(this, QStringLiteral("actWyczysc"), QStringLiteral("Wyczysc"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actRozlicz = ui::namedAction(this, QStringLiteral("actRozlicz"), QStringLiteral("Wylicz kompenstay"),
                                 QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Ctrl+R - przelicz kompensatę"));
    // F10 reads the items again; the marks stay with their items.
    actSQL->setShortcut(QKeySequence(Qt::Key_F10));
    connect(actZaznacz, &QAction::triggered, this, [this] { vZaznacz(); });
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actWyczysc, &QAction::triggered, this, [this] { vWyczysc(); });
    connect(actRozlicz, &QAction::triggered, this, [this] { iRozlicz(); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { vZaznacz(); });
    const QList<qz::PrzyciskKlawisza> dodatkowe{
        qz::przycisk(pnlBottom, actZmien, QStringLiteral("btnZmien"), QStringLiteral("lblZmien"), QStringLiteral("F2"), przyciski, 47),
        qz::przycisk(pnlBottom, actZaznacz, QStringLiteral("btnZaznacz"), QStringLiteral("lblZaznacz"), QStringLiteral("Ins"),
                     przyciski, 46),
        qz::przycisk(pnlBottom, actWyczysc, QStringLiteral("btnWyczysc"), QStringLiteral("lblWyczysc"), QStringLiteral("Ctrl+Del"),
                     przyciski, 7),
        qz::przycisk(pnlBottom, actRozlicz, QStringLiteral("btnPrzelicz"), QStringLiteral("lblPrzelicz"), QStringLiteral("Ctrl+R"),
                     przyciski, 34)};
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbKompensata"), dodatkowe)) {
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    vPozycjeMenu({actRozlicz, actOdswiez, actWyczysc, actZaznacz});

    // The marked amount and remark of each row, kept by item so they survive sorting.
    fb::Field *kwota = queData->addField(QStringLiteral("KWOTA"), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    kwota->displayLabel = QStringLiteral("Wykorzystano");
    queData->addField(QStringLiteral("UWAGI"), fb::FieldType::String, fb::FieldKind::Calculated, 60);
    // Fills the two calculated columns from znaki for the row being worked out; an item without a
    // mark shows zero and an empty remark. The data depends on znaki rather than on the database,
    // which is why the methods that change a mark refresh the query afterwards.
    queData->onCalcFields = [this](fb::DataSet &z) {
        fb::Field *idRoz = z.findField(QStringLiteral("ID_ROZ"));
        const auto it = idRoz ? znaki.constFind(idRoz->asInteger()) : znaki.constEnd();
        if (fb::Field *f = z.findField(QStringLiteral("KWOTA")))
            f->setValue(QVariant::fromValue(it != znaki.constEnd() ? it->kwota : sys::Decimal(0, 2)));
        if (fb::Field *f = z.findField(QStringLiteral("UWAGI")))
            f->setValue(it != znaki.constEnd() ? it->sUwagi : QString());
    };
    grdGrid->setColumns({{QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok."), 156},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("NUMER_RACH"), QStringLiteral("Numer rach."), 150},
                         {QStringLiteral("NAL"), QStringLiteral("Nal."), 39},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 80},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 80},
                         {QStringLiteral("ZOB"), QStringLiteral("Zob."), 39},
                         {QStringLiteral("KWOTA"), QStringLiteral("Wykorzystano"), 90},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płat."), 70},
                         {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data oper."), 70},
                         {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 150}});
    vUruchom();
    // Records which items were there when the window opened. vZaznacz and vZmien ignore rows
    // outside this set, so an item that first appears after a later reading cannot be marked. All
    // rows are fetched before the walk, and the cursor goes back to the first one.
    if (queData->active()) {
        queData->fetchAll();
        for (queData->first(); !queData->eof(); queData->next())
            pozycjeOtwarcia.insert(queData->fieldByName(QStringLiteral("ID_ROZ")).asInteger());
        queData->first();
    }
    // Only a proposal: the user can overwrite it, and iRozlicz checks for duplicates again at
    // creation, since the number may have been used by then.
    edtKompNumer->setText(kompensata::sNastepnyNumer(queData->database(), queData->transaction()));
}

TfrmKompensataSymul::~TfrmKompensataSymul() = default;

// Enables the list that vPodglad disabled, if it still exists.
void TfrmKompensataSymul::closing()
{
    TfrmZestawienieJV::closing();
    if (bOdblokujWlasciciela && wlasciciel)
        wlasciciel->setEnabled(true);
}

QString TfrmKompensataSymul::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_KOMPENSATA_WYKAZ(:ID_NAL,:ID_ZOB,:TYP,:DATA,:KONTR)");
}

// The map holds the four values copied from the source list, so the items are chosen by the same
// accounts, date kind and date as the list. KONTR is not in the map because the list sends -1
// there; here it narrows the result to one counterparty.
void TfrmKompensataSymul::vUstawParametry()
{
    for (auto it = m_parametry.cbegin(); it != m_parametry.cend(); ++it)
        queData->paramByName(it.key()).setValue(it.value());
    queData->paramByName(QStringLiteral("KONTR")).setAsInteger(iKontrahent);
}

// edtNal is null until the constructor has built the header, so an opening before that point must
// skip the totals.
void TfrmKompensataSymul::vPoOtwarciu()
{
    if (edtNal)
        vPrzeliczSumy();
}

// Toggles the mark of the current item. Unmarking also discards an amount or remark entered with
// F2; marking again starts from the item's full amount. With KWOTA_WN 100.00 and KWOTA_MA 0 the
// mark is 100.00.
void TfrmKompensataSymul::vZaznacz()
{
    if (!isVisible() || !queData->active() || queData->isEmpty())
        return;
    const int iRoz = queData->fieldByName(QStringLiteral("ID_ROZ")).asInteger();
    if (!pozycjeOtwarcia.contains(iRoz))
        return;
    if (znaki.contains(iRoz)) {
        znaki.remove(iRoz);
    } else {
        const sys::Decimal wn = queData->fieldByName(QStringLiteral("KWOTA_WN")).asDecimal();
        const sys::Decimal ma = queData->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal();
        // An item with both amounts is offset by its credit amount.
        const sys::Decimal k = !ma.isZero() ? ma : wn;
        if (k.isZero())
            return;
        // operator[] inserts a new entry, so this must follow the zero check; otherwise an item
        // with no amount would count as marked.
        Znak &z = znaki[iRoz];
        z.kwota = k;
        vOpiszZnak(z);
    }
    queData->refresh();
    vPrzeliczSumy();
    grdGrid->viewport()->update();
}

// Edits the amount and remark of the current item, and marks it if it was not marked before.
void TfrmKompensataSymul::vZmien()
{
    if (!isVisible() || !queData->active() || queData->isEmpty())
        return;
    const int iRoz = queData->fieldByName(QStringLiteral("ID_ROZ")).asInteger();
    if (!pozycjeOtwarcia.contains(iRoz))
        return;
    // value() returns a copy and inserts nothing, so cancelling the dialog leaves znaki as it was,
    // also for an unmarked item.
    const Znak z = znaki.value(iRoz);
    TfrmKompensataZmiana dialog(this, z.sUwagi, z.kwota);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // 0 unmarks; any other amount marks, also one above the item's own (the check at posting
    // time stops that one).
    if (dialog.kwota.isZero()) {
        // The whole entry goes, so a remark entered together with amount 0 is not kept.
        znaki.remove(iRoz);
    } else {
        Znak &nowy = znaki[iRoz];
        nowy.kwota = dialog.kwota;
        nowy.sUwagi = dialog.edtUwagi->text();
        vOpiszZnak(nowy);
    }
    queData->refresh();
    vPrzeliczSumy();
    grdGrid->viewport()->update();
}

// Drops every mark, including those of items that the current query result does not show.
void TfrmKompensataSymul::vWyczysc()
{
    if (!isVisible())
        return;
    znaki.clear();
    queData->refresh();
    vPrzeliczSumy();
    grdGrid->viewport()->update();
}

// Copies the item's flags and sides from the current row, so queData must stand on that item when
// this is called, before any refresh. With them stored in the mark, pozycje() can build a line
// even when the item's row is out of the result.
void TfrmKompensataSymul::vOpiszZnak(Znak &z)
{
    z.iNal = queData->fieldByName(QStringLiteral("NAL")).asInteger();
    z.iZob = queData->fieldByName(QStringLiteral("ZOB")).asInteger();
    z.bWn = !queData->fieldByName(QStringLiteral("KWOTA_WN")).asDecimal().isZero();
    z.bMa = !queData->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal().isZero();
}

// Builds one line for each mark: first the items in the query result, in its present order, then
// the remaining ones in the order of znaki. With items 11, 12 and 13 marked and 12 filtered out,
// the result is 11, 13, 12.
QList<PozycjaKompensaty> TfrmKompensataSymul::pozycje()
{
    auto linia = [](int iRoz, const Znak &z) {
        PozycjaKompensaty p;
        p.iRozrachunek = iRoz;
        p.iNaleznosc = z.iNal;
        p.iZobowiazanie = z.iZob;
        // The marked amount goes to the side on which the item had one. A mark of 80.00 on an item
        // with only KWOTA_MA sets kwotaMa to 80.00 and leaves kwotaWn at its default.
        if (z.bWn)
            p.kwotaWn = z.kwota;
        if (z.bMa)
            p.kwotaMa = z.kwota;
        p.sUwagi = z.sUwagi;
        return p;
    };
    QList<PozycjaKompensaty> out;
    QSet<int> widoczne;
    if (queData->active()) {
        // The walk ends past the last row, so the position is saved and restored: the user's
        // current row must survive each recalculation. The controls are off meanwhile so that the
        // grid does not follow the cursor, and come on again only after the position is back.
        const int iWiersz = queData->recNo();
        queData->disableControls();
        for (queData->first(); !queData->eof(); queData->next()) {
            const int iRoz = queData->fieldByName(QStringLiteral("ID_ROZ")).asInteger();
            const auto it = znaki.constFind(iRoz);
            if (it == znaki.constEnd())
                continue;
            widoczne.insert(iRoz);
            out << linia(iRoz, *it);
        }
        queData->setRecNo(iWiersz);
        queData->enableControls();
    }
    // Marks whose rows are not in the result still count. Without this pass, filtering the list
    // would silently lower the totals and leave items out of the compensation.
    for (auto it = znaki.cbegin(); it != znaki.cend(); ++it)
        if (!widoczne.contains(it.key()))
            out << linia(it.key(), *it);
    return out;
}

// Enter and Space toggle the mark, with the keypad's Enter included by masking KeypadModifier. The
// event is consumed, so the grid does not act on the key too. Other keys and combinations go to
// the base class.
bool TfrmKompensataSymul::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdGrid && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)) {
            vZaznacz();
            return true;
        }
    }
    return TfrmZestawienieJV::eventFilter(obiekt, zdarzenie);
}

// The difference is receivables minus liabilities, so 100.00 against 120.00 gives -20.00: a
// negative figure means more liabilities are marked.
void TfrmKompensataSymul::vPrzeliczSumy()
{
    const QList<PozycjaKompensaty> p = pozycje();
    dSumaNal = kompensata::sumaNaleznosci(p);
    dSumaZob = kompensata::sumaZobowiazan(p);
    edtNal->setText(sKwotaTekst(dSumaNal));
    edtZob->setText(sKwotaTekst(dSumaZob));
    edtRoz->setText(sKwotaTekst(dSumaNal - dSumaZob));
}

// Returns the new compensation's ID, or 0 when a check refuses, the user declines or creation
// fails. Marks are untouched in those cases, so the user can correct the data and try again.
int TfrmKompensataSymul::iRozlicz()
{
    if (!isVisible() || !dmMain)
        return 0;
    // Returns 0 so that a caller can show the message and leave in one statement.
    auto blad = [this](const QString &s) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), s, ui::MessageBox::Icon::Error);
        return 0;
    };
    // Making a compensation adds records: the right to add on the creation list.
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKompensataRozl"), qz::Prawo::DopisEdycja))
        return 0;
    vPrzeliczSumy();
    // Both totals must be non-zero and equal. 100.00 against 100.00 passes; 100.00 against 80.00
    // or against 0 reports a mismatch; 0 against 0 reports that nothing is marked.
    if (dSumaNal.isZero() || dSumaZob.isZero() || dSumaNal != dSumaZob)
        return blad(!dSumaNal.isZero() || !dSumaZob.isZero()
                        ? QStringLiteral("Kwoty zobowiązań i należności nie zgadzają się!.Możesz zmienić kwotę przy pomocy F2.")
                        : QStringLiteral("Nie zaznaczono pozycji do stworzenia kompensaty!"));
    fb::Database *db = queData->database();
    fb::Transaction *tr = queData->transaction();
    // The trimmed text is used for the duplicate check and for creation alike, so spaces around a
    // number cannot make it look different.
    const QString sNumer = edtKompNumer->text().trimmed();
    QString sBlad;
    if (sNumer.isEmpty()) {
        sBlad = QStringLiteral("Numer kompensaty nie może być pusty!");
    } else {
        auto s = CSesja::sqlOtworz(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_KOMPENSATA WHERE NUMER = ?"), {sNumer}, false);
        if (s && s->field(0).asInteger() > 0)
            sBlad = QStringLiteral("Numer kompensaty musi być unikalny!");
    }
    // The focus moves to the number after the message, since that is the field to correct.
    if (!sBlad.isEmpty()) {
        blad(sBlad);
        edtKompNumer->setFocus();
        return 0;
    }
    if (ui::MessageBox::show(nullptr, QStringLiteral("Potwierdzenie"),
                             QStringLiteral("Czy potwierdzasz utworzenie kompensaty wg zaznaczonych warunków?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return 0;
    int iId = 0;
    try {
        // The lines are built again from the marks that gave the totals checked above. The
        // compensation's date is stored without a time of day.
        iId = kompensata::iUtworzZatwierdz(db, tr, iKontrahent, sNumer, edtKompNazwa->text(),
                                           QDateTime(dtpKompData->date(), QTime(0, 0)), sesjaMain()->PobierzUzytkownik(), pozycje());
    } catch (const BladDekretu &e) {
        return blad(e.tekst());
    } catch (const std::exception &e) {
        return blad(QStringLiteral("Kompensata nie została utworzona.\n\n") + CTeksty::sOpisBledu(e));
    }
    ui::MessageBox::show(this, QStringLiteral("Sukces"), QStringLiteral("Tworzenie kompensaty zakończone sukcesem."),
                         ui::MessageBox::Icon::Warning);
    // The new window receives the ID just created, the date this window was opened for and queData
    // as its source. This window is disabled only after the other has been constructed.
    auto *dane = new TfrmKompensataDane(this, true, dDataStanu, iKontrahent, iId, queData);
    setEnabled(false);
    dane->showAsMdiChild(mainWindow());
    if (QMdiSubWindow *ramka = dane->subWindow())
        ramka->move(0, 0);
    return iId;
}
