/*
 * Shows and edits the header of one stock document together with the list of its lines. The header
 * is not held here: it is the current record of DMM->queXQ, which the fields are linked to and the
 * helpers below read and write, while the lines come from DMM->queXQPoz. utworz must position or
 * append that record before the window is built. Printing, opening the ledger document and editing
 * a line go through bZapisz first when the header is being edited, since they need a stored id.
 * Child windows report back through callbacks or through Tag, after which the list and the panels
 * are refreshed.
 */
#include "tfrmdokumentyglowka.h"

#include "fifo.h"
#include "tdmm.h"
#include "tfrmdokumentypozycje.h"
#include "tfrmfzg.h"
#include "tfrmobrotyindeksu.h"
#include "tfrmwydrukdokumentu.h"
#include "tfrmstanindeksu.h"
#include "wspolne.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "counterparties/tdmkontr.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/masks.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>
#include <ui/failures.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the window built last. The constructor sets it unconditionally and the destructor
// clears it, so it is null once that window is gone.
TfrmDokumentyGlowka *frmDokumentyGlowka = nullptr;

namespace {

// Field of the current header record, for reading and writing. It returns a reference, so use it
// for fields the query is sure to have; for one that may be absent, iPole or findField is the
// right way.
fb::Field &pole(const char *nazwa)
{
    return DMM->queXQ->fieldByName(QLatin1String(nazwa));
}

// Integer of a header field, with 0 for a field that is null or not in the query. Callers rely on
// this and treat 0 as "not set", so a stored 0 and a null look the same here; the checks in sBledy
// that must tell them apart ask pole(...).isNull() instead.
int iPole(const char *nazwa)
{
    const fb::Field *f = DMM->queXQ->findField(QLatin1String(nazwa));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// A newly appended record counts as edited too, so a new document is in this state from utworz on,
// before the user has typed anything.
bool bEdytowany()
{
    return DMM->queXQ->state() == fb::DataSetState::Edit || DMM->queXQ->state() == fb::DataSetState::Insert;
}

// Call this before each write to the header made outside the linked fields. A record just appended
// stays in insert state and is not switched to edit.
void vDoEdycji()
{
    if (!bEdytowany())
        DMM->queXQ->edit();
}

} // namespace

// Creates the window, or returns nullptr when the record cannot be prepared; the caller must
// check. An id of 0 or less means a new document and appends a record, a positive one has to be
// found in the already open header query. Doing this before the constructor matters, because the
// constructor reads and fills the current record straight away.
TfrmDokumentyGlowka *TfrmDokumentyGlowka::utworz(QWidget *owner, int iWezel, int iIdDokumentu)
{
    // The constructor uses both modules without testing them, so their absence has to be caught
    // here.
    if (!DMM || !dmMain)
        return nullptr;
    if (iIdDokumentu <= 0) {
        try {
            DMM->queXQ->append();
        } catch (const std::exception &e) {
            ui::MessageBox::show(owner, QStringLiteral("Uwaga"), ui::failureText(e), ui::MessageBox::Icon::Error);
            return nullptr;
        }
    } else if (!DMM->queXQ->locate(QStringLiteral("ID"), iIdDokumentu)) {
        ui::MessageBox::show(owner, QStringLiteral("Brak danych!"), QStringLiteral("Nie można zmienic Dokumentu "));
        return nullptr;
    }
    return new TfrmDokumentyGlowka(owner, iWezel, iIdDokumentu);
}

// Builds the controls, then either fills in a new record's defaults or shows the existing record.
// The order counts: vBuduj has to come first because the code below sets the combo box and the
// counterparty fields, and vPokazPanele reads the combo box's choice.
TfrmDokumentyGlowka::TfrmDokumentyGlowka(QWidget *owner, int iWezel, int idDokumentu)
    : ui::MdiChild(QStringLiteral("TfrmDokumentyGlowka")), iIdDokumentu(idDokumentu), bNowy(idDokumentu <= 0),
      m_owner(owner), m_iWezel(iWezel)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmDokumentyGlowka = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    // Shared by the whole data module, so a value left by a document opened earlier is reset here.
    DMM->iIdKontaJVPozycji = -1;
    vBuduj();
    if (bNowy) {
        pole("ID_OKRESU").setValue(DMM->iOkres);
        pole("ID_MAGAZYNU").setValue(DMM->iIdMagazynu);
        pole("DODAL").setValue(dmMain->PobierzUzytkownik());
        // The document date is taken from the program's own date and the entry date below from the
        // computer's clock, so the two can differ. Both get a time of midnight.
        pole("DATA_DOKUMENTU").setValue(QDateTime(dmMain->PobierzProgramData().date(), QTime(0, 0)));
        pole("DATA_DODANIA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // A new document carries -1 here until vFaktury stores the id of a chosen invoice.
        pole("ID_FAKTURY").setValue(-1);
        // Holds the scope within which the number counts, by month or by year. For a document of
        // March 2024 this is 3 when iZakresNumeracji is not 0, and 2024 when it is. vUstawKod
        // makes the same choice when it asks for the next number, so the two must change together.
        pole("UNIKALNA_NUMERACJA").setValue(DMM->iZakresNumeracji != 0 ? DMM->iMcBiezacy : DMM->iRokBiezacy);
        setCaption(QStringLiteral("Dokument - Nowy ->Magazyn ") + DMM->sMagazynNumer);
        // A combo box selects its first item as soon as it is filled. Without this the window
        // would show a document type while ID_KODU_DOK is still null.
        cmbRodzaj->setCurrentIndex(-1);
        // A code chosen in the owner's tree is preset; the groups, the opening balance and the
        // codes the system makes itself are not.
        if (m_iWezel > 0 && m_iWezel < 90)
            vUstawKod(m_iWezel);
    } else {
        const int iKod = iPole("ID_KODU_DOK");
        iIdDokumentu = iPole("ID");
        setCaption(QStringLiteral("Dokument:  ") + (DMM->queXQ->findField(QStringLiteral("RODZAJ_opis")) ? pole("RODZAJ_opis").asString() : QString()) + QStringLiteral(" ->Magazyn ") + DMM->sMagazynNumer);
        // For a correction the date kept is that of the corrected document, not its own. A
        // correction dated 20 March to a document of 5 January keeps 5 January. The value is
        // handed to DMM->bZapiszDokument on saving.
        if (iPole("ZNAK") > 0)
            m_tPrzyjecie = iPole("KOREKTA") == 1 ? pole("KOREKTA_DO_DATY").asDateTime() : pole("DATA_DOKUMENTU").asDateTime();
        cmbRodzaj->setCurrentIndex(cmbRodzaj->findData(iKod));
        // Passing the id the record already holds just fills in the symbol and the name;
        // vUstawKontrahenta does not start an edit for an unchanged id, so opening a document does
        // not make it look modified.
        vUstawKontrahenta(iPole("ID_KONTRAHENTA"));
    }
    vPokazPanele();
    vOtworzPozycje();
    // A new document begins with its code, an existing one in its lines.
    (bNowy ? static_cast<QWidget *>(cmbRodzaj) : grdPozycje)->setFocus();
    // Until this point the symbol field's editingFinished handler does nothing, so focus moving
    // about during construction cannot start a lookup or open the counterparty picker.
    m_bGotowy = true;
    qz::vPodlaczAktywacje(this, [this] {
        // A counterparty picker closed: its choice is in this window's Tag.
        if (Tag > 0) {
            vUstawKontrahenta(Tag);
            // Cleared once used, otherwise the next activation of the window would apply the same
            // choice again, even over a counterparty picked since.
            Tag = 0;
        }
    });
    dmMain->vAddWindowTab(this);
}

// The global may by now point to a newer window, which must keep its pointer, hence the
// comparison.
TfrmDokumentyGlowka::~TfrmDokumentyGlowka()
{
    if (frmDokumentyGlowka == this)
        frmDokumentyGlowka = nullptr;
}

// Creates the controls, links them to the header record, and wires the actions, the pop-up menu
// and the buttons. It runs once, from the constructor, with the record already current: the other
// warehouse's combo box takes its selection from that record here. What depends on the document
// type is shown or hidden later by vPokazPanele.
void TfrmDokumentyGlowka::vBuduj()
{
    fb::DataSource *dsc = DMM->dscXQ;
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    // COALESCE is needed because joining text with a null gives null in SQL, and a type without a
    // description would lose its code as well. The id goes into the item's data, where findData
    // looks for it. If the query cannot be opened the list just stays empty.
    if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT ID, KOD || '  ' || COALESCE(OPIS, '') FROM XQ_KODY_DOK WHERE ID > 0 "
                                                   "ORDER BY ZNAK DESC, ID"),
                                    {}, false))
        for (; !q->eof(); q->next())
            cmbRodzaj->addItem(q->field(1).asString(), q->field(0).value());
    // The activated signal is sent for a choice by the user and not for setCurrentIndex, so
    // vUstawKod can set the index itself without being called again.
    connect(cmbRodzaj, &QComboBox::activated, this, [this] { vUstawKod(cmbRodzaj->currentData().toInt()); });
    pnlRodzaj = ui::named(new QLabel(this), QStringLiteral("pnlRodzaj"));
    edtNrDokumentu = ui::named(new QLineEdit(this), QStringLiteral("edtNrDokumentu"));
    new ui::FieldLink(edtNrDokumentu, dsc, QStringLiteral("NR_DOKUMENTU"));
    edtDataDokumentu = ui::named(new QLineEdit(this), QStringLiteral("edtDataDokumentu"));
    new ui::FieldLink(edtDataDokumentu, dsc, QStringLiteral("DATA_DOKUMENTU"));
    pnlKontrahent = ui::named(new QWidget(this), QStringLiteral("pnlKontrahent"));
    labKTO = ui::named(new QLabel(QStringLiteral("Dostawca:"), pnlKontrahent), QStringLiteral("labKTO"));
    edtSymbol = ui::named(new QLineEdit(pnlKontrahent), QStringLiteral("edtSymbol"));
    edtSymbol->setMaximumWidth(120);
    edtKontrahent = ui::named(new QLabel(pnlKontrahent), QStringLiteral("edtKontrahent"));
    btnSlownik = ui::named(new QPushButton(QStringLiteral("..."), pnlKontrahent), QStringLiteral("btnSlownik"));
    btnSlownik->setToolTip(QStringLiteral("Kartoteka kontrahentów  (Ctrl+K)"));
    auto *kontr = new QHBoxLayout(pnlKontrahent);
    kontr->setContentsMargins(0, 0, 0, 0);
    kontr->addWidget(labKTO);
    kontr->addWidget(edtSymbol);
    kontr->addWidget(btnSlownik);
    kontr->addWidget(edtKontrahent, 1);
    // Looks the typed symbol up and takes the counterparty at once when it is found; otherwise the
    // picker opens and its choice arrives through Tag on the next activation. Leaving the field
    // also ends editing when nothing was changed, which then finds the same id and changes
    // nothing.
    connect(edtSymbol, &QLineEdit::editingFinished, this, [this] {
        const QString s = edtSymbol->text().trimmed();
        if (s.isEmpty() || !m_bGotowy)
            return;
        auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT FIRST 1 ID FROM KL_KONTAKT WHERE KOD_JV = ?"), {s}, false);
        if (q && !q->eof()) {
            vUstawKontrahenta(q->field(0).asInteger());
        } else if (dmKontr) {
            setEnabled(false);
            dmKontr->KontrahentModalne(this, 0);
        }
    });
    auto *actKontrahent = ui::namedAction(this, QStringLiteral("actKontrahent"), QStringLiteral("Kontrahent"),
                                          QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(actKontrahent, &QAction::triggered, this, [this] {
        if (dmKontr) {
            setEnabled(false);
            dmKontr->KontrahentModalne(this, iPole("ID_KONTRAHENTA"));
        }
    });
    connect(btnSlownik, &QPushButton::clicked, actKontrahent, &QAction::trigger);
    pnlFaktura = ui::named(new QWidget(this), QStringLiteral("pnlFaktura"));
    edtNrFaktury = ui::named(new QLineEdit(pnlFaktura), QStringLiteral("edtNrFaktury"));
    new ui::FieldLink(edtNrFaktury, dsc, QStringLiteral("NR_FAKTURY"));
    btnFaktury = ui::named(new QPushButton(QStringLiteral("Wykaz faktur"), pnlFaktura), QStringLiteral("btnFaktury"));
    connect(btnFaktury, &QPushButton::clicked, this, [this] { vFaktury(); });
    DBEdit4 = ui::named(new QLineEdit(pnlFaktura), QStringLiteral("DBEdit4"));
    new ui::FieldLink(DBEdit4, dsc, QStringLiteral("WARTOSC_FAKTURY"));
    ui::setDecimalEdit(DBEdit4, 2, false, magazyn::kCyfryKwoty);
    auto *fakt = new QHBoxLayout(pnlFaktura);
    fakt->setContentsMargins(0, 0, 0, 0);
    fakt->addWidget(new QLabel(QStringLiteral("Nr faktury:"), pnlFaktura));
    fakt->addWidget(edtNrFaktury, 1);
    fakt->addWidget(btnFaktury);
    auto *lblWartoscFaktury = new QLabel(QStringLiteral("Wartość faktury:"), pnlFaktura);
    fakt->addWidget(lblWartoscFaktury);
    fakt->addWidget(DBEdit4);
    // Decided once, while the window is built; vPokazPanele does not touch these two, so a change
    // of the setting shows in the next window opened.
    lblWartoscFaktury->setVisible(DMM->iCzyWartoscFaktury == 1);
    DBEdit4->setVisible(DMM->iCzyWartoscFaktury == 1);
    chbKorekta = ui::named(new QCheckBox(QStringLiteral("Korekta"), this), QStringLiteral("chbKorekta"));
    ui::FieldLink *korekta = new ui::FieldLink(chbKorekta, dsc, QStringLiteral("KOREKTA"));
    // The stored values must stay 1 and 0, as vPokazPanele, sBledy and the choice of the kept date
    // all test KOREKTA for 1.
    korekta->setCheckValues(1, 0);
    pnlKorekta = ui::named(new QWidget(this), QStringLiteral("pnlKorekta"));
    DBEdit1 = ui::named(new QLineEdit(pnlKorekta), QStringLiteral("DBEdit1"));
    new ui::FieldLink(DBEdit1, dsc, QStringLiteral("KOREKTA_DO_NR"));
    DBEdit2 = ui::named(new QLineEdit(pnlKorekta), QStringLiteral("DBEdit2"));
    new ui::FieldLink(DBEdit2, dsc, QStringLiteral("KOREKTA_DO_DATY"));
    auto *kor = new QHBoxLayout(pnlKorekta);
    kor->setContentsMargins(0, 0, 0, 0);
    kor->addWidget(new QLabel(QStringLiteral("do dokumentu nr:"), pnlKorekta));
    kor->addWidget(DBEdit1);
    kor->addWidget(new QLabel(QStringLiteral("z dnia:"), pnlKorekta));
    kor->addWidget(DBEdit2);
    // Shows the panel as soon as the box is ticked, while vPokazPanele later sets it from the
    // stored value.
    connect(chbKorekta, &QCheckBox::toggled, pnlKorekta, &QWidget::setVisible);
    pnlDokumentMM = ui::named(new QWidget(this), QStringLiteral("pnlDokumentMM"));
    cmbMagMM = ui::named(new QComboBox(pnlDokumentMM), QStringLiteral("cmbMagMM"));
    if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    // A transfer goes to another warehouse: its own is not offered.
                                    QStringLiteral("SELECT ID, NR_MAGAZYNU || '  ' || COALESCE(NAZWA_MAGAZYNU, '') FROM KL_MAGAZYNY "
                                                   "WHERE ID > 0 AND ID <> ? ORDER BY NR_MAGAZYNU"),
                                    {DMM->iIdMagazynu}, false))
        for (; !q->eof(); q->next())
            cmbMagMM->addItem(q->field(1).asString(), q->field(0).value());
    // A null warehouse reads as 0, which is not in the list because the query takes ids above 0,
    // so findData gives -1 and nothing is selected.
    cmbMagMM->setCurrentIndex(cmbMagMM->findData(iPole("ID_MAGAZYNU_MM")));
    connect(cmbMagMM, &QComboBox::activated, this, [this] {
        vDoEdycji();
        pole("ID_MAGAZYNU_MM").setValue(cmbMagMM->currentData());
    });
    auto *mm = new QHBoxLayout(pnlDokumentMM);
    mm->setContentsMargins(0, 0, 0, 0);
    mm->addWidget(ui::named(new QLabel(QStringLiteral("Przeniesiono na M+"), pnlDokumentMM), QStringLiteral("lblMM")));
    mm->addWidget(cmbMagMM, 1);
    pnlMagMM = ui::named(new QLabel(pnlDokumentMM), QStringLiteral("pnlMagMM"));
    lblNazwaMag = ui::named(new QLabel(pnlDokumentMM), QStringLiteral("lblNazwaMag"));
    auto *labMM = ui::named(new QLabel(QStringLiteral("Dokument nr:"), pnlDokumentMM), QStringLiteral("labMM"));
    pnlMM = ui::named(new QLabel(pnlDokumentMM), QStringLiteral("pnlMM"));
    mm->addWidget(pnlMagMM);
    mm->addWidget(lblNazwaMag, 1);
    mm->addWidget(labMM);
    mm->addWidget(pnlMM);
    pnlJV = ui::named(new QWidget(this), QStringLiteral("pnlJV"));
    pnlNR_DOKUMENTU_JV = ui::named(new QLabel(pnlJV), QStringLiteral("pnlNR_DOKUMENTU_JV"));
    auto *jv = new QHBoxLayout(pnlJV);
    jv->setContentsMargins(0, 0, 0, 0);
    spbJV = ui::named(new QPushButton(QStringLiteral("Dokument JV"), pnlJV), QStringLiteral("spbJV"));
    spbJV->setToolTip(QStringLiteral("Dokument JV (Ctrl+F)"));
    jv->addWidget(spbJV);
    jv->addWidget(pnlNR_DOKUMENTU_JV, 1);
    auto *actJV = ui::namedAction(this, QStringLiteral("actJV"), QStringLiteral("Dokument JV"), QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(actJV, &QAction::triggered, this, [this] { vDokumentJV(); });
    connect(spbJV, &QPushButton::clicked, actJV, &QAction::trigger);
    // The ledger number itself opens its document too.
    pnlNR_DOKUMENTU_JV->installEventFilter(this);
    pnlNR_DOKUMENTU_JV->setCursor(Qt::PointingHandCursor);
    DBEdit3 = ui::named(new QLabel(this), QStringLiteral("DBEdit3"));
    DBEdit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grdPozycje = ui::named(new ui::DBGrid(this), QStringLiteral("grdPozycje"));
    grdPozycje->setDataSource(DMM->dscXQPoz);
    grdPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPozycje->setColumns({ui::GridColumn(QStringLiteral("KM_opis"), QStringLiteral("KM"), 35),
                            ui::GridColumn(QStringLiteral("INDEKS_opis"), QStringLiteral("Symbol"), 90),
                            ui::GridColumn(QStringLiteral("NAZWA_INDEKSU_opis"), QStringLiteral("Asortyment"), 200),
                            ui::GridColumn(QStringLiteral("JM_opis"), QStringLiteral("J,miary"), 50),
                            ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80),
                            ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 80),
                            ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 90),
                            ui::GridColumn(QStringLiteral("KONTO_wyswietlane"), QStringLiteral("Konto"), 80),
                            ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 100),
                            ui::GridColumn(QStringLiteral("SWW_opis"), QStringLiteral("SWW"), 60),
                            ui::GridColumn(QStringLiteral("DATA_PRZ"), QStringLiteral("Z przyjęcia"), 90),
                            ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50),
                            ui::GridColumn(QStringLiteral("ID_DOKUMENTU"), QStringLiteral("ID dokumentu"), 80),
                            ui::GridColumn(QStringLiteral("ID_INDEKSU"), QStringLiteral("ID indeksu"), 70),
                            ui::GridColumn(QStringLiteral("ID_MIARY"), QStringLiteral("ID miary"), 60),
                            ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                            ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80)});
    connect(grdPozycje, &QAbstractItemView::doubleClicked, this, [this] { vZmienPozycje(); });
    // Enter in the lines changes the line, as F2 does; in the fields it goes on to the next one.
    auto *actEnter = new QAction(grdPozycje);
    actEnter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actEnter->setShortcutContext(Qt::WidgetShortcut);
    grdPozycje->addAction(actEnter);
    connect(actEnter, &QAction::triggered, this, [this] { vZmienPozycje(); });
    // Del of the positions' pop-up menu works in the list (in a field it deletes a character);
    // Ctrl+L anywhere in the window.
    auto *actUsunWLiscie = ui::namedAction(this, QStringLiteral("actUsunPozycje"), QStringLiteral("Usuń pozycje"),
                                           QKeySequence(Qt::Key_Delete));
    actUsunWLiscie->setShortcutContext(Qt::WidgetShortcut);
    grdPozycje->addAction(actUsunWLiscie);
    connect(actUsunWLiscie, &QAction::triggered, this, [this] { vUsunPozycje(); });
    auto *actListaKolumn = ui::namedAction(this, QStringLiteral("actListaKolumn"), QStringLiteral("Lista kolumn"),
                                           QKeySequence(Qt::CTRL | Qt::Key_L));
    grdPozycje->addAction(actListaKolumn);
    connect(actListaKolumn, &QAction::triggered, this, [] {
        if (dmMain)
            dmMain->vColumnList(QStringLiteral("ID"), QStringLiteral("ID"));
    });

    // Makes a window action with its key and connects it. The name needs a three-letter prefix,
    // since the button row below replaces that prefix with "btn".
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &k, std::function<void()> f) {
        QAction *a = ui::namedAction(this, QLatin1String(nazwa), tekst, k);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    QList<QPair<QAction *, QString>> przyciski = {
        {akcja("actDodaj", QStringLiteral("Dopisz pozycje dokumentu"), QKeySequence(Qt::Key_Insert), [this] { vDodajPozycje(); }),
         QStringLiteral("Dodaj (Ins)")},
        {akcja("actModyfikuj", QStringLiteral("Zmien pozycję dokumentu"), QKeySequence(Qt::Key_F2), [this] { vZmienPozycje(); }),
         QStringLiteral("Zmień (F2)")},
        {akcja("actUsun", QStringLiteral("Usuń pozycję dokumentu"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { vUsunPozycje(); }),
         QStringLiteral("Usuń (Ctrl+Del)")},
        {akcja("actStan", QStringLiteral("Stan indeksu"), QKeySequence(Qt::Key_F3), [this] { vStanIndeksu(); }),
         QStringLiteral("Stan indeksu (F3)")},
        {akcja("actZapiszDok", QStringLiteral("Zapisz Dokument i zmknij okno"), QKeySequence(Qt::CTRL | Qt::Key_S),
               [this] {
                   // The window closes just when saving succeeded; after a refusal it stays open
                   // with the entered data.
                   if (bZapisz())
                       close();
               }),
         QStringLiteral("Zapisz (Ctrl+S)")},
        {akcja("actAnuluj", QStringLiteral("Anuluj zmianę główki dokumentu"), QKeySequence(Qt::Key_Escape), [this] { close(); }),
         QStringLiteral("Zamknij (Esc)")},
    };
    QAction *actWydruk = ui::namedAction(this, QStringLiteral("actWyduk"), QStringLiteral("Wydruk dokumentu"),
                                         QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actWydruk, &QAction::triggered, this, [this] { vWydruk(); });
    QAction *actAwaria = ui::namedAction(this, QStringLiteral("actAWARYJNE_WEJSCIE"), QStringLiteral("Wejście awaryjne"),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    connect(actAwaria, &QAction::triggered, this, [this] { vWejscieAwaryjne(); });
    // The check is kept as a function object that vWejscieAwaryjne calls, so it can be replaced
    // from outside the window.
    hasloAwaryjne = [this] { return dmMain && dmMain->bOknoAwaria(this); };
    QAction *actObroty = ui::namedAction(this, QStringLiteral("actObroty"), QStringLiteral("Obroty indeksu"), QKeySequence(Qt::Key_F4));
    connect(actObroty, &QAction::triggered, this, [this] { vObrotyIndeksu(); });
    // The positions depend on the list above. It holds six entries, with saving at 4 and closing
    // at 5; inserting here puts the turnover button right after the stock one and moves those two
    // to 5 and 6. The insertion at 6 then places printing between saving and closing. A button
    // added above shifts both positions.
    przyciski.insert(4, {actObroty, QStringLiteral("Obroty indeksu (F4)")});
    przyciski.insert(6, {actWydruk, QStringLiteral("Wydruk (Ctrl+P)")});
    popPozycje = ui::named(new QMenu(this), QStringLiteral("popPozycje"));
    ui::keepAccessLetters(popPozycje);
    auto pozycja = [this](const char *nazwa, const QString &tekst, QAction *a) {
        QAction *m = popPozycje->addAction(tekst);
        m->setObjectName(QLatin1String(nazwa));
        // The key is shown; the window's own action answers it.
        m->setShortcut(a->shortcut());
        m->setShortcutVisibleInContextMenu(true);
        connect(m, &QAction::triggered, a, &QAction::trigger);
    };
    // Finds actions by object name, so they must already exist at this point. The menu helper
    // reads the action's shortcut without testing the pointer, so a renamed action has to be
    // renamed in the calls below too.
    auto akcjaNazwana = [this](const char *nazwa) { return findChild<QAction *>(QLatin1String(nazwa)); };
    pozycja("pmiZapisz", QStringLiteral("Zapisz dokument"), akcjaNazwana("actZapiszDok"));
    popPozycje->addSeparator();
    pozycja("pmiDodaj", QStringLiteral("Dodaj pozycję"), akcjaNazwana("actDodaj"));
    pozycja("pmiModyfikuj", QStringLiteral("Modyfikuj pozycję"), akcjaNazwana("actModyfikuj"));
    pozycja("pmiUsun", QStringLiteral("Usuń pozycje"), actUsunWLiscie);
    popPozycje->addSeparator();
    pozycja("pmiStan", QStringLiteral("Pokaż stan indeksu w rozbiciu na Datę Przychodu"), akcjaNazwana("actStan"));
    pozycja("pmiObroty", QStringLiteral("Pokaż obroty m-czne indeksu"), actObroty);
    popPozycje->addSeparator();
    pozycja("pmiListaKolumn", QStringLiteral("Lista kolumn"), actListaKolumn);
    grdPozycje->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPozycje, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popPozycje->popup(grdPozycje->viewport()->mapToGlobal(p)); });

    auto *dol = new QHBoxLayout;
    // Each button triggers its action, and its name comes from the action's: actDodaj gives
    // btnDodaj. The enabled state is copied once, so disabling an action later would not grey its
    // button.
    for (const auto &[a, tekst] : przyciski) {
        auto *b = ui::named(new QPushButton(tekst, this), QStringLiteral("btn") + a->objectName().mid(3));
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        dol->addWidget(b);
    }

    pnlTop = ui::named(new QWidget(this), QStringLiteral("pnlTop"));
    auto *gora = new QGridLayout(pnlTop);
    gora->setContentsMargins(0, 0, 0, 0);
    gora->addWidget(new QLabel(QStringLiteral("Rodzaj:"), pnlTop), 0, 0);
    gora->addWidget(cmbRodzaj, 0, 1);
    // Shares the grid cell with the combo box on purpose. vPokazPanele shows one of them: the list
    // before the first save, the plain text after it.
    gora->addWidget(pnlRodzaj, 0, 1);
    gora->addWidget(new QLabel(QStringLiteral("Nr dokumentu:"), pnlTop), 0, 2);
    gora->addWidget(edtNrDokumentu, 0, 3);
    gora->addWidget(new QLabel(QStringLiteral("Data dokumentu:"), pnlTop), 0, 4);
    gora->addWidget(edtDataDokumentu, 0, 5);
    auto *f = new QGridLayout;
    f->addWidget(pnlTop, 0, 0, 1, 6);
    f->addWidget(pnlKontrahent, 1, 0, 1, 6);
    f->addWidget(pnlFaktura, 2, 0, 1, 6);
    f->addWidget(chbKorekta, 3, 0);
    f->addWidget(pnlKorekta, 3, 1, 1, 5);
    f->addWidget(pnlDokumentMM, 4, 0, 1, 6);
    f->addWidget(pnlJV, 5, 0, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Wartość dokumentu:"), this), 5, 4, Qt::AlignRight);
    f->addWidget(DBEdit3, 5, 5);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addWidget(grdPozycje, 1);
    uklad->addLayout(dol);
    // The pickers' buttons beside the fields are pressed, not walked through; Esc is the cancel
    // action's.
    ui::installWindowKeys(this, {.escapeCloses = false, .passedBy = {btnSlownik, btnFaktury, spbJV}});
    resize(890, 600);
}

// Reads a document type's sign as the result and its invoice and counterparty flags through the
// optional pointers. For an unknown type or a failed query it returns 0 and leaves the pointed
// values untouched, so callers must set them to 0 beforehand. Null flags come back as 0.
int TfrmDokumentyGlowka::iZnakKodu(int iKod, int *iFaktura, int *iKontrahent) const
{
    auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                QStringLiteral("SELECT ZNAK, CZY_FAKTURA, CZY_DOSTAWCA_ODBIORCA, KOD FROM XQ_KODY_DOK WHERE ID = ?"),
                                {iKod}, false);
    if (!q || q->eof())
        return 0;
    if (iFaktura)
        *iFaktura = q->field(1).isNull() ? 0 : q->field(1).asInteger();
    if (iKontrahent)
        *iKontrahent = q->field(2).isNull() ? 0 : q->field(2).asInteger();
    return q->field(0).asInteger();
}

// Brings the panels, labels and value in line with the current record and document type. It writes
// nothing to the record, so it can be called after each change, and it has to be called after a
// save, when the id and the paired document may have changed.
void TfrmDokumentyGlowka::vPokazPanele()
{
    // For a new document the code comes from the combo box, where no selection gives 0; once
    // saved, it comes from the record.
    const int iKod = bNowy ? cmbRodzaj->currentData().toInt() : iPole("ID_KODU_DOK");
    int iFaktura = 0, iKontrahent = 0;
    const int iZnak = iKod > 0 || !bNowy ? iZnakKodu(iKod, &iFaktura, &iKontrahent) : 0;
    const bool bZapisany = iIdDokumentu > 0;
    cmbRodzaj->setVisible(!bZapisany);
    pnlRodzaj->setVisible(bZapisany);
    // The text is copied from the combo box even while that is hidden, which is why the
    // constructor selects the type for an existing document as well.
    pnlRodzaj->setText(cmbRodzaj->currentText());
    // A sign of 0, which is also what an unchosen or unknown type gives, is labelled as a
    // recipient; a positive sign is a supplier.
    labKTO->setText(iZnak <= 0 ? QStringLiteral("Odbiorca:") : QStringLiteral("Dostawca:"));
    pnlKontrahent->setVisible(iKontrahent != 0);
    pnlFaktura->setVisible(iFaktura == 1);
    pnlKorekta->setVisible(iPole("KOREKTA") == 1);
    // These two codes are the transfers: 101 sends goods to the other warehouse and 102 takes them
    // from it, as the label below says. sBledy requires the other warehouse for the same two
    // codes.
    pnlDokumentMM->setVisible(iKod == 101 || iKod == 102);
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblMM")))
        l->setText(iKod == 101 ? QStringLiteral("Przeniesiono na M+") : QStringLiteral("Przeniesiono z M-"));
    // With its pair made the other warehouse stays as it is: its number and name and the paired
    // document's number stand in place of the list.
    const int iPara = iPole("ID_DOKUMENTU_MM");
    cmbMagMM->setVisible(iPara == 0);
    for (QLabel *l : {pnlMagMM, lblNazwaMag, pnlMM, findChild<QLabel *>(QStringLiteral("labMM"))})
        if (l)
            l->setVisible(iPara != 0);
    if (iPara != 0) {
        const int iMag = iPole("ID_MAGAZYNU_MM");
        pnlMagMM->setText(::sNumerMagazynu(iMag));
        lblNazwaMag->setText(::sNazwaMagazynu(iMag));
        pnlMM->setText(::sNumerDokumentuXQ(iPara));
    }
    pnlJV->setVisible(bZapisany && iKod != 0 && DMM->iCzyJV == 1);
    const fb::Field *jv = DMM->queXQ->findField(QStringLiteral("NUMER_DOK_JV_look"));
    pnlNR_DOKUMENTU_JV->setText(jv ? jv->asString() : QString());
    // A document without a value yet is shown as zero.
    DBEdit3->setText(sLiczba(pole("WARTOSC").isNull() ? sys::Decimal() : pole("WARTOSC").asDecimal(), 2));
}

// Stores the chosen type in a document not yet saved and, with automatic numbering, proposes its
// number. After the first save the type is fixed and the call does nothing.
void TfrmDokumentyGlowka::vUstawKod(int iKod)
{
    if (!bNowy)
        return;
    cmbRodzaj->setCurrentIndex(cmbRodzaj->findData(iKod));
    vDoEdycji();
    pole("ID_KODU_DOK").setValue(iKod);
    // Automatic numbering proposes the counter's next number for the code.
    if (DMM->iNumeryAuto == 1) {
        // The month is passed as 0 when numbers run through the year: for March 2024 the call gets
        // 2024 and 3 with monthly numbering, 2024 and 0 with yearly. Each choice of type replaces
        // the number already in the field, since the counter depends on the type; a result of 0 or
        // less leaves the field as it was.
        const int iNr = DMM->iNastepnyNumer(DMM->iIdMagazynu, DMM->iRokBiezacy, DMM->iZakresNumeracji != 0 ? DMM->iMcBiezacy : 0, iKod);
        if (iNr > 0)
            pole("NR_DOKUMENTU").setValue(iNr);
    }
    vPokazPanele();
}

// Shows a counterparty's symbol and name and stores the id if it differs. The texts are cleared
// first, so an id that is not positive or not found leaves them empty. In those cases the record
// is not touched; a caller that wants the id removed must do so itself, as vFaktury does.
void TfrmDokumentyGlowka::vUstawKontrahenta(int iId)
{
    edtSymbol->clear();
    edtKontrahent->clear();
    if (iId <= 0)
        return;
    auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                QStringLiteral("SELECT KOD_JV, PELNA FROM KL_KONTAKT WHERE ID = ?"), {iId}, false);
    if (!q || q->eof())
        return;
    // Without this test merely showing a document would put its header into edit state, and
    // closing it would ask about saving changes.
    if (iPole("ID_KONTRAHENTA") != iId) {
        vDoEdycji();
        pole("ID_KONTRAHENTA").setValue(iId);
    }
    edtSymbol->setText(q->field(0).asString());
    edtKontrahent->setText(q->field(1).asString());
}

// Reloads the list of lines for iIdDokumentu. Not to be confused with the overload taking a bool,
// which opens the line editor. A failure is shown rather than thrown, so the constructor can
// finish with an empty list.
void TfrmDokumentyGlowka::vOtworzPozycje()
{
    fb::Query *q = DMM->queXQPoz;
    try {
        if (q->active())
            q->close();
        QStringList &linie = q->sql();
        // Replaces the eighth line of the query's text as a whole, so document 42 gives "and
        // a.ID_DOKUMENTU = 42". The query kept in the data module must hold this condition on
        // exactly that line; adding or removing a line above it would overwrite some other part.
        linie[7] = QStringLiteral("and a.ID_DOKUMENTU = %1").arg(iIdDokumentu);
        q->open();
        vMaskiMagazynu(q);
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
}

// Checks the header and returns a numbered list of messages, or an empty string when it can be
// saved. It collects all the faults instead of stopping at the first one.
QString TfrmDokumentyGlowka::sBledy()
{
    // The checks read the record and not the edit fields, so the links are updated before them. An
    // exception raised here is turned into a message by bZapisz.
    ui::FieldLink::updateAll(DMM->queXQ);
    QStringList l;
    const fb::Field &data = pole("DATA_DOKUMENTU");
    if (data.isNull() || !data.asDateTime().isValid())
        l << QStringLiteral(".Pole DATA DOKUMENTU nieprawidłowa !\n");
    // The date has to fall in the period being worked on: with March 2024 open, 1 April 2024 is
    // refused. A missing date fails this test and the one above, so it gives two messages.
    if (data.isNull() || data.asDateTime().date().month() != DMM->iMcBiezacy || data.asDateTime().date().year() != DMM->iRokBiezacy)
        l << QStringLiteral(".Pole DATA DOKUMENTU niezgdna  z okresem wprowadzania !\n");
    if (pole("NR_DOKUMENTU").isNull())
        l << QStringLiteral(".Pole Nr DOKUMENTU nie może być puste !\n");
    const int iKod = iPole("ID_KODU_DOK");
    int iKontrahent = 0;
    if (pole("ID_KODU_DOK").isNull())
        l << QStringLiteral(".Brak rodzaju dokumentu !\n");
    else
        iZnakKodu(iKod, nullptr, &iKontrahent);
    // Just the value 1 makes the counterparty compulsory, whereas vPokazPanele shows the panel for
    // any value but 0. Without a document type the flag stays 0 and this check is passed over.
    if (iKontrahent == 1 && pole("ID_KONTRAHENTA").isNull())
        l << QStringLiteral(".Pole Kontrahent nie może być puste !\n");
    if (iPole("KOREKTA") == 1 && (pole("KOREKTA_DO_NR").isNull() || pole("KOREKTA_DO_DATY").isNull()))
        l << QStringLiteral(".Korekta - Brak Nr.dok. lub daty !\n");
    if ((iKod == 101 || iKod == 102) && pole("ID_MAGAZYNU_MM").isNull())
        l << QStringLiteral(".Brak Magazynu M- lub M+ !\n");
    if (l.isEmpty())
        return {};
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // The messages begin with a full stop so that the number can be put in front. A record with no
    // date and no number gives "1." and "2." for the date and "3." for the number.
    for (int i = 0; i < l.size(); ++i)
        s += QString::number(i + 1) + l[i];
    return s;
}

// Saves the header if it is being edited. True means that nothing is left to save, also when there
// was nothing to begin with, so callers can go on; false means the user has been told or sent back
// to a field, and the caller must stop.
bool TfrmDokumentyGlowka::bZapisz()
{
    if (!bEdytowany())
        return true;
    if (!DMM->bPrawo(this, formClassName(), 1))
        return false;
    QString sBledy;
    try {
        sBledy = this->sBledy();
    } catch (const std::exception &e) {
        sBledy = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.") + ui::failureText(e) + QLatin1Char('\n');
    }
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy);
        return false;
    }
    try {
        QString sOdmowa;
        // A refusal with a text is shown to the user; one without a text just moves the focus to
        // the document number.
        if (!DMM->bZapiszDokument(this, m_tPrzyjecie, sOdmowa)) {
            if (!sOdmowa.isEmpty())
                ui::MessageBox::show(this, QStringLiteral("Uwaga"), sOdmowa, ui::MessageBox::Icon::Error);
            else
                edtNrDokumentu->setFocus();
            return false;
        }
        // The id must be taken over before the two refreshes below, because the list is filtered
        // by it and the panels use it to tell a saved document from a new one. Clearing bNowy
        // makes vPokazPanele read the type from the record and locks the type against change.
        iIdDokumentu = iPole("ID");
        bNowy = false;
        m_tPrzyjecie = iPole("KOREKTA") == 1 ? pole("KOREKTA_DO_DATY").asDateTime() : pole("DATA_DOKUMENTU").asDateTime();
        vOtworzPozycje();
        vPokazPanele();
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas zapisu na XQ  ") + ui::failureText(e));
        return false;
    }
}

// Has the data module work out the document's value from its stored id, then refreshes the
// display, which happens after a failure too. A document not yet saved is skipped.
void TfrmDokumentyGlowka::vPrzeliczWartosc()
{
    if (iIdDokumentu <= 0)
        return;
    try {
        DMM->vPrzeliczWartosc(iIdDokumentu);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Nie przeliczono wartości dokumentu:\n ") + ui::failureText(e));
    }
    vPokazPanele();
}

// Opens the line editor, for a new line or for the current one. The header is saved first, because
// the editor is given the document's id and a new document has none until then.
void TfrmDokumentyGlowka::vOtworzPozycje(bool bNowa)
{
    if (!DMM->bPrawo(this, formClassName(), 1))
        return;
    if (bEdytowany() && !bZapisz())
        return;
    // Changing a line in an empty list gives 0 as well, so F2 or Enter there opens the editor for
    // a new line.
    const int iPoz = bNowa || DMM->queXQPoz->isEmpty() ? 0 : DMM->queXQPoz->fieldByName(QStringLiteral("ID")).asInteger();
    auto *okno = new TfrmDokumentyPozycje(this, iPoz, iIdDokumentu, iPoz > 0);
    // The editor may outlive this window (the program closing its windows one by one).
    okno->poZamknieciu = [ten = QPointer<TfrmDokumentyGlowka>(this), okno] {
        // The documents window closed first (every window closing at once) leaves no header to
        // show again; the positions' writes have set its value already.
        if (!ten || !DMM || !DMM->queXQ->active())
            return;
        // The line's id is read first, then the list is reloaded, which loses the current row, and
        // the saved line is found again by that id. The value is recalculated last, so the panels
        // show the result.
        const int iId = okno->iIdPozycji;
        ten->vOtworzPozycje();
        if (iId > 0)
            DMM->queXQPoz->locate(QStringLiteral("ID"), iId);
        ten->vPrzeliczWartosc();
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokumentyGlowka::vDodajPozycje()
{
    vOtworzPozycje(true);
}

void TfrmDokumentyGlowka::vZmienPozycje()
{
    vOtworzPozycje(false);
}

void TfrmDokumentyGlowka::vUsunPozycje()
{
    if (!DMM->queXQPoz->active() || DMM->queXQPoz->isEmpty())
        return;
    if (!DMM->bPrawo(this, formClassName(), 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Czy chcesz usunąc wybraną pozycję ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // With a null second argument the call removes the line. The result is empty on success and
    // otherwise holds the reason, and in that case the list and the value stay as they are.
    const QString s = DMM->sZapiszPozycje(DMM->queXQPoz->fieldByName(QStringLiteral("ID")).asInteger(), nullptr);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Usuwanie"), s, ui::MessageBox::Icon::Error);
        return;
    }
    vOtworzPozycje();
    vPrzeliczWartosc();
}

void TfrmDokumentyGlowka::vStanIndeksu()
{
    if (!DMM->queXQPoz->active() || DMM->queXQPoz->isEmpty())
        return;
    // Warehouse and period come from the document's header and not from the data module's current
    // choice, so the figures belong to this document.
    auto *okno = new TfrmStanIndeksu(this, false, DMM->queXQPoz->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(),
                                     iPole("ID_MAGAZYNU"), iPole("ID_OKRESU"));
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokumentyGlowka::vObrotyIndeksu()
{
    // One turnover window at a time: while it exists, the key does nothing.
    if (frmObrotyIndeksu || !DMM->queXQPoz->active() || DMM->queXQPoz->isEmpty())
        return;
    auto *okno = new TfrmObrotyIndeksu(this, DMM->queXQPoz->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(),
                                       iPole("ID_MAGAZYNU"), iPole("ID_OKRESU"), DMM->iRokBiezacy);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokumentyGlowka::vWydruk()
{
    // A document being entered is saved first; one that cannot be saved is not printed.
    if (frmWydrukDokumentu || !bZapisz())
        return;
    // Read after bZapisz, because a new document gets its id during the save.
    const int iId = iPole("ID");
    if (iId <= 0)
        return;
    auto *okno = new TfrmWydrukDokumentu(this, iId, 1);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokumentyGlowka::vDokumentJV()
{
    // A header being entered is saved first; one that cannot be saved stays here.
    if (bEdytowany() && !bZapisz())
        return;
    // 0 means that the document has no ledger document yet, and then nothing opens.
    const int iJV = iPole("ID_DOKUMENTU_JV");
    if (iJV <= 0 || !dmFinanse)
        return;
    dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iJV, true, QString(), QString());
}

// Makes the ledger number label work like a button. The event type is tested before the cast,
// which is valid for mouse events alone. Returning true ends the handling of that click; other
// events go to the base class.
bool TfrmDokumentyGlowka::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == pnlNR_DOKUMENTU_JV && zdarzenie->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(zdarzenie)->button() == Qt::LeftButton) {
        vDokumentJV();
        return true;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Opens the list of invoices and copies the chosen one into the header. The choice arrives in a
// callback, which holds a guarded pointer in case this window is destroyed before the list.
void TfrmDokumentyGlowka::vFaktury()
{
    auto *okno = new TfrmFZG(this);
    okno->poWyborze = [ten = QPointer<TfrmDokumentyGlowka>(this)](int iIdFaktury, int iIdKontrahenta, const QString &sNrFaktury) {
        if (!ten)
            return;
        vDoEdycji();
        pole("ID_FAKTURY").setValue(iIdFaktury);
        // An invoice without a counterparty clears the field to null, so sBledy can notice that it
        // is missing. The call to vUstawKontrahenta below then finds the id already stored and
        // just fills in the texts, or empties them.
        pole("ID_KONTRAHENTA").setValue(iIdKontrahenta > 0 ? QVariant(iIdKontrahenta) : QVariant());
        pole("NR_FAKTURY").setValue(sNrFaktury);
        ten->vUstawKontrahenta(iIdKontrahenta);
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// After the password check, lifts the data module's locks for as long as this window is open. The
// red panels keep the user aware of that state.
void TfrmDokumentyGlowka::vWejscieAwaryjne()
{
    if (!DMM)
        return;
    if (!hasloAwaryjne || !hasloAwaryjne()) {
        ui::MessageBox::show(this, QStringLiteral("Błąd."), QStringLiteral("Nie dokonano wycofania z zamknięcia m-ca!"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // The flag belongs to the shared data module and not to this window, so closing() has to set
    // it back, or the locks would stay lifted for other documents.
    DMM->bBezBlokad = true;
    m_bAwaria = true;
    for (QWidget *p : {pnlFaktura, pnlKontrahent, pnlTop, pnlJV}) {
        QPalette kolory = p->palette();
        kolory.setColor(QPalette::Window, Qt::red);
        p->setPalette(kolory);
        // Plain widgets do not paint their own background, so without this the red colour would
        // not appear.
        p->setAutoFillBackground(true);
    }
}

// Asks about unsaved header changes. Yes closes the window if the save succeeds, and a refused
// save keeps it open. No drops the changes, and for a new document the appended record with them.
// As a new document is in insert state from the start, the question comes even if nothing was
// typed.
bool TfrmDokumentyGlowka::canClose()
{
    if (!DMM || !bEdytowany())
        return true;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w główce dokumentu ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    DMM->queXQ->cancel();
    return true;
}

// Stores the grid's layout, closes the lines and ends the emergency mode before handing control
// back. The owner is enabled before poZamknieciu runs, so the callback finds it usable again; the
// owner may be gone by then, hence the test.
void TfrmDokumentyGlowka::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdPozycje, QStringLiteral("TfrmDokumentyGlowka"));
        dmMain->vRemoveWindowTab(this);
    }
    if (DMM) {
        if (DMM->queXQPoz->active())
            DMM->queXQPoz->close();
        DMM->bBezBlokad = false;
    }
    if (m_owner)
        m_owner->setEnabled(true);
    if (poZamknieciu)
        poZamknieciu();
}
