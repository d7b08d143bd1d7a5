/*
 * Shows one compensation with its head, its lines and their totals, and posts it to a ledger
 * document. The constructor builds the head boxes, starts the frame's list and then fills the
 * head; the totals are recalculated whenever the list has been opened. Posting takes two steps:
 * vDokument opens the window for a new document's head and leaves code 2 in iKodPowrotu, and
 * FormActivate then posts the lines if Tag holds the new document's ID. iDokument links these
 * steps: above zero it is the existing document, otherwise there is none yet. An iKompensata of
 * zero or less marks a trial compensation, which can be neither saved nor posted here.
 */
#include "tfrmkompensatadane.h"

#include "ckompensata.h"

#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumenty.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "printouts/tdmrep.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Refers to the window constructed last; an older window being destroyed leaves it alone.
TfrmKompensataDane *frmKompensataDane = nullptr;

namespace {

// Unlike the register, this list has no preview either, since its lines open nothing further.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = o.bPodglad = false;
    o.bLiniaWarunku = true;
    return o;
}

// Makes a named box for the head. Read-only boxes also refuse the focus, so Tab passes over them
// to what can be edited.
QLineEdit *pole(QWidget *rodzic, const char *nazwa, bool bTylkoOdczyt = true)
{
    auto *e = ui::named(new QLineEdit(rodzic), QString::fromLatin1(nazwa));
    e->setReadOnly(bTylkoOdczyt);
    if (bTylkoOdczyt)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// The constructor ignores the query in its last parameter; the window reads through its own
// queData. tData is the day shown until the head supplies a stored one.
TfrmKompensataDane::TfrmKompensataDane(QWidget *wlascicielOkna, bool bPokaz, const QDateTime &tData, int iKontr,
                                       int iKomp, fb::Query *)
    : TfrmZestawienieJV(QStringLiteral("TfrmKompensataDane"), opcje()), iKompensata(iKomp), iKontrahent(iKontr),
      dDataOtwarcia(tData), bPokazOkno(bPokaz), wlasciciel(wlascicielOkna)
{
    frmKompensataDane = this;
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    // Keeps the lines of one document together, in the order of their postings; ID_DOK is there
    // only because the query in sWywolanie selects it.
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ID_DOK, LP");
    sPoleSortowania = QStringLiteral("NUMER_DOK");
    sSzukana = sPoleSortowania;
    sPolaCheckbox = QStringLiteral("NALEZNOSC,ZOBOWIAZANIE");
    setMinimumSize(800, 600);
    setCaption(QStringLiteral("Kompensata dane"));
    vPozycjeMenu({}, {actOdswiez});
    actAnuluj->setToolTip(QStringLiteral("Esc - Anuluj"));

    auto *naglowek = ui::named(new QWidget(this), QStringLiteral("pnlNaglowek"));
    auto *n = new QGridLayout(naglowek);
    edtSymbol = pole(naglowek, "edtSymbol");
    edtNazwaJV = pole(naglowek, "edtNazwaJV");
    edtPelna = pole(naglowek, "edtPelna");
    edtNumer = pole(naglowek, "edtNumer");
    // The name is the one box of the head open to editing, and bZapiszZmiany takes its text from
    // here.
    edtNazwa = pole(naglowek, "edtNazwa", false);
    edtNazwa->setMaxLength(60);
    edtNal = pole(naglowek, "edtNal");
    edtZob = pole(naglowek, "edtZob");
    for (QLineEdit *e : {edtNal, edtZob})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpData = ui::named(new ui::DateEdit(tData.date(), naglowek), QStringLiteral("dtpData"));
    // The date cannot be changed by hand, yet it matters: vDokument proposes it as the new
    // document's day.
    dtpData->setReadOnly(true);
    const std::pair<const char *, QWidget *> pola[] = {
        {"Symbol", edtSymbol}, {"Nazwa JV", edtNazwaJV}, {"Nazwa pełna", edtPelna}, {"Numer", edtNumer},
        {"Nazwa", edtNazwa},   {"Data powstania", dtpData}, {"Należności", edtNal}, {"Zobowiązania", edtZob}};
    int i = 0;
    for (const auto &[opis, w] : pola) {
        // Four pairs to a row, each label above its box, so a row of pairs takes two grid rows.
        // For i = 5, the date, the label lands in row (5 / 4) * 2 = 2, column 1, and the box in
        // row 3 below it. The labels are plain literals with Polish letters, hence fromUtf8.
        n->addWidget(new QLabel(QString::fromUtf8(opis), naglowek), (i / 4) * 2, i % 4);
        n->addWidget(w, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    // Index 0 puts the head above everything the frame has already laid out.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, naglowek);

    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    actDokument = ui::namedAction(this, QStringLiteral("actDokument"), QStringLiteral("Dokument księgowy"),
                                  QKeySequence(Qt::CTRL | Qt::Key_K), QStringLiteral("Ctrl+K - Dokument księgowy"));
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz zmiany"));
    // Ctrl+K is the ledger document's here; the frame's document-code choice has no use in this window.
    actKodDok->setShortcut(QKeySequence());
    connect(actDokument, &QAction::triggered, this, [this] { vDokument(); });
    connect(actZapisz, &QAction::triggered, this, [this] { bZapiszZmiany(); });
    const QList<qz::PrzyciskKlawisza> dodatkowe{
        qz::przycisk(pnlBottom, actDokument, QStringLiteral("btnDokument"), QStringLiteral("lblDokument"),
                     QStringLiteral("Ctrl+K"), przyciski, 41),
        qz::przycisk(pnlBottom, actZapisz, QStringLiteral("btnZapisz"), QStringLiteral("lblZapisz"), QStringLiteral("Ctrl+S"),
                     przyciski, 5)};
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbKompensata"), dodatkowe)) {
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                         {QStringLiteral("ID_KOMPENSATA"), QStringLiteral("Id kompensaty"), 40, false},
                         {QStringLiteral("ID_ROZRACHUNEK"), QStringLiteral("Id rozrachunku"), 40, false},
                         {QStringLiteral("NALEZNOSC"), QStringLiteral("Należność"), 70},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 90},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 90},
                         {QStringLiteral("ZOBOWIAZANIE"), QStringLiteral("Zobowiązanie"), 80},
                         {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 150},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Nr rachunku"), 120},
                         {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data operacji"), 80},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płatności"), 80},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok."), 120}});
    vUruchom();
    // Comes last because it fills the boxes made above and replaces the working caption with the
    // compensation's own.
    vPokazNaglowek();
}

TfrmKompensataDane::~TfrmKompensataDane()
{
    if (frmKompensataDane == this)
        frmKompensataDane = nullptr;
}

// Enables the owner without any condition but its existence, so whoever opens this window is
// expected to have disabled it, as TfrmKompensata::vPodglad does.
void TfrmKompensataDane::closing()
{
    TfrmZestawienieJV::closing();
    if (wlasciciel)
        wlasciciel->setEnabled(true);
}

// The joins and the condition must stay the same as in the totals of vPoOtwarciu, or the boxes
// would no longer match the lines. The outer select lets the frame's conditions and ordering use
// aliases such as ID_DOK.
QString TfrmKompensataDane::sWywolanie() const
{
    // Lines whose item, posting or document is gone are neither shown nor counted.
    return QStringLiteral("SELECT * FROM (SELECT K.*, D.NR_RACH, D.DATA_OP_GOSP, D.DATA_PLATNOSCI, D.LP, DD.NUMER_DOK, "
                          "DD.ID AS ID_DOK FROM JV_KOMPENSATA_POZ K JOIN JV_ROZRACHUNKI R ON R.ID = K.ID_ROZRACHUNEK "
                          "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU "
                          "WHERE K.ID_KOMPENSATA = :KOMP) X");
}

// Binds the :KOMP parameter of sWywolanie; the list has no other.
void TfrmKompensataDane::vUstawParametry()
{
    queData->paramByName(QStringLiteral("KOMP")).setAsInteger(iKompensata);
}

// Recalculates both totals with a query of its own instead of walking the grid, so the user's
// place in the list is not disturbed.
void TfrmKompensataDane::vPoOtwarciu()
{
    if (!edtNal || !queData->active())
        return;
    // The compensation's totals over all its lines, whatever a user filter shows of them.
    sys::Decimal nal(0, 2), zob(0, 2);
    try {
        // Each side is netted in its own direction: a receivable with 500.00 WN and 120.00 MA adds
        // 380.00 to the first total, a liability with 300.00 MA and 0.00 WN adds 300.00 to the
        // second. A line with neither flag adds nothing, and COALESCE turns the NULL of an empty
        // compensation into 0.
        auto s = CSesja::sqlOtworz(
            queData->database(), queData->transaction(),
            QStringLiteral("SELECT COALESCE(SUM(IIF(K.NALEZNOSC = 1, K.KWOTA_WN - K.KWOTA_MA, 0)), 0), "
                           "COALESCE(SUM(IIF(K.ZOBOWIAZANIE = 1, K.KWOTA_MA - K.KWOTA_WN, 0)), 0) "
                           "FROM JV_KOMPENSATA_POZ K JOIN JV_ROZRACHUNKI R ON R.ID = K.ID_ROZRACHUNEK "
                           "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU "
                           "WHERE K.ID_KOMPENSATA = ?"),
            {iKompensata}, false);
        if (s && !s->eof()) {
            nal = s->field(0).asDecimal();
            zob = s->field(1).asDecimal();
        }
    } catch (const std::exception &) {
        // The boxes show 0.00; the list itself opened.
    }
    edtNal->setText(sys::formatNumber(QStringLiteral("### ### ### ##0.00"), nal));
    edtZob->setText(sys::formatNumber(QStringLiteral("### ### ### ##0.00"), zob));
}

// Fills the head in two steps, first the counterparty and then the compensation. A trial has only
// the first, so it returns early with the counterparty in the caption.
void TfrmKompensataDane::vPokazNaglowek()
{
    if (!dmMain)
        return;
    try {
        auto k = CSesja::sqlOtworz(queData->database(), queData->transaction(),
                                    QStringLiteral("SELECT KOD_JV, NAZWA_JV, PELNA FROM KL_KONTAKT WHERE ID = ?"), {iKontrahent},
                                    false);
        if (k && !k->eof()) {
            edtSymbol->setText(k->field(0).asString());
            edtNazwaJV->setText(k->field(1).asString());
            edtPelna->setText(k->field(2).asString());
        }
        if (iKompensata <= 0) {
            // Both -1 here and the 0 that COALESCE gives below for a compensation without a
            // document mean "no document" to vDokument, which tests for values above zero.
            iDokument = -1;
            setCaption(QStringLiteral("PRÓBNA KOMPENSATA KONTRAHENTA ") + edtNazwaJV->text() + QStringLiteral(" [")
                       + edtSymbol->text() + QStringLiteral("]"));
            return;
        }
        auto h = CSesja::sqlOtworz(queData->database(), queData->transaction(),
                                    QStringLiteral("SELECT COALESCE(ID_DOKUMENT, 0), NUMER, NAZWA, DATA_KOMPENSATA FROM JV_KOMPENSATA "
                                                   "WHERE ID = ?"),
                                    {iKompensata}, false);
        if (h && !h->eof()) {
            iDokument = h->field(0).asInteger();
            edtNumer->setText(h->field(1).asString());
            edtNazwa->setText(h->field(2).asString());
            // A missing date leaves the day passed to the constructor in the box.
            if (!h->field(3).isNull())
                dtpData->setDate(h->field(3).asDateTime().date());
            setCaption(QStringLiteral("KOMPENSATA ") + edtNumer->text() + QStringLiteral(" [") + edtNazwa->text()
                       + QStringLiteral("]"));
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// Saves the edited name through the compensation module. A trial, a missing right or an error
// gives false; only the error is reported by this method itself.
bool TfrmKompensataDane::bZapiszZmiany()
{
    if (!dmMain || iKompensata <= 0)
        return false;
    // The right is that of the register, TfrmKompensata, not of this window's own class, so one
    // setting governs both.
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKompensata"), qz::Prawo::DopisEdycja))
        return false;
    fb::Transaction *tr = queData->transaction();
    try {
        kompensata::vZapiszNaglowekZatwierdz(queData->database(), tr, iKompensata, iDokument, edtNazwa->text(),
                                             sesjaMain()->PobierzUzytkownik());
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd."), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
    return true;
}

// Opens the compensation's document or, when there is none, starts a new one. The lines are not
// posted here: that waits until FormActivate runs with the new document's ID.
void TfrmKompensataDane::vDokument()
{
    if (!isVisible() || !dmFinanse || iKompensata <= 0)
        return;
    // An existing document is opened before the edit right is asked for, so looking at it does not
    // need that right.
    if (iDokument > 0) {
        dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDokument, true, QString(), QString());
        return;
    }
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKompensata"), qz::Prawo::DopisEdycja))
        return;
    // The amounts are checked before the document's head is offered, so a compensation that cannot
    // be posted does not leave an empty document behind.
    if (!kompensata::bKwotyPozycji(queData->database(), queData->transaction(), iKompensata)) {
        ui::MessageBox::show(this, QStringLiteral("Błąd."),
                             QStringLiteral("Nie można utworzyć dokumentu ponieważ niektóre pozycje z rozrachunków nie mogę "
                                            "być utworzone."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Has to be set before the call below, because it is what FormActivate recognises the return
    // from the document window by.
    iKodPowrotu = 2;
    // The document is proposed on the compensation's day; its postings take the day the head keeps.
    dmFinanse->iDokumentKsiegowyGlowka(this, nullptr, -1, dtpData->date());
}

// Posts the lines into a document that already exists and reports the outcome. On failure
// iDokument keeps its old value, so the window still counts as having no document and Ctrl+K can
// start again.
bool TfrmKompensataDane::bKsiegujPozycje(int iDokumentNowy)
{
    if (!dmMain || iDokumentNowy <= 0)
        return false;
    const kompensata::WynikKsiegowania w = kompensata::ksieguj(queData->database(), queData->transaction(), iKompensata,
                                                                iDokumentNowy, sesjaMain()->PobierzProgramData(),
                                                                sesjaMain()->PobierzUzytkownik());
    const QString sNumerDok = w.sNumerDok;
    if (!w.bOk) {
        // The message depends on whether the new document was removed after the failure, because
        // one that stayed is empty and the user has to know about it.
        ui::MessageBox::show(this, QStringLiteral("Błąd."),
                             (w.bDokumentUsuniety ? QStringLiteral("Kompensata nie została zaksięgowana; dokument nie został utworzony.\n\n")
                                                  : QStringLiteral("Kompensata nie została zaksięgowana; utworzony dokument pozostał pusty.\n\n"))
                                 + w.sBlad,
                             ui::MessageBox::Icon::Error);
        return false;
    }
    // From here on Ctrl+K opens this document instead of proposing another.
    iDokument = iDokumentNowy;
    vPrzebuduj();
    // An open document register shows the new document with its postings at once.
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current())
        for (ui::MdiChild *o : glowne->mdiChildren())
            if (auto *rejestr = qobject_cast<TfrmDokumenty *>(o))
                rejestr->vOdswiezListe();
    ui::information(this, QStringLiteral("Kompensata."),
                    QStringLiteral("Kompensata %1 została zaksięgowana w dokumencie %2.").arg(edtNumer->text().trimmed(), sNumerDok));
    return true;
}

// Completes the posting begun in vDokument when the window becomes active again.
void TfrmKompensataDane::FormActivate()
{
    const int iKod = iKodPowrotu;
    // The code is cleared before posting, because the message boxes there can activate this window
    // again when they close, and a code still at 2 would post the same lines twice.
    iKodPowrotu = 0;
    // A Tag of zero or less means that no document came back, so nothing is posted and the
    // compensation stays as it was.
    if (iKod == 2 && Tag > 0)
        bKsiegujPozycje(Tag);
    TfrmZestawienieJV::FormActivate();
}

// Passes the window's own query to the print selection, with no parameters before the end marker;
// without the parameter list or the report module nothing happens.
void TfrmKompensataDane::vDrukuj()
{
    if (!lstParametryWydruku)
        return;
    lstParametryWydruku->clear();
    *lstParametryWydruku << QStringLiteral("PARAMS_END");
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}
