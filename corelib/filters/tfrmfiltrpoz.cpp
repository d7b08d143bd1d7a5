/*
 * Edits one row of the shared queFiltrPoz query, either the current one or a newly added one. The
 * constructor notes the starting row, builds the controls, lets vInicjacja prepare the record and
 * then connects the change signals. vZapis checks the entries, posts the row and updates other
 * rows that depend on it. Saving and cancelling both end in close(), where canClose decides and
 * closing() reports the result through zakonczony. A main condition has CZY_POLE 1 and its own ID
 * in ID_NAD; a subordinate one has CZY_POLE 0 and the main condition's ID there.
 */
#include "tfrmfiltrpoz.h"

#include "corelib/cdane.h"
#include "tfrmfiltrdane.h"

#include <sys/codepage.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmFiltrPoz *frmFiltrPoz = nullptr;

namespace {

const QColor kTlo(226, 226, 226);

fb::Query *poz() { return dmMain->queFiltrPoz; }
fb::Field &pole(const char *nazwa) { return poz()->fieldByName(QString::fromLatin1(nazwa)); }
// ID, ID_FILTR and TYP are read only for the controls; the program sets them.
void ustaw(const char *nazwa, const QVariant &wartosc)
{
    // The read-only mark is lifted for this one assignment and put back on both paths. Without the
    // catch, a rejected value would leave the field writable from then on.
    fb::Field &f = pole(nazwa);
    const bool bTylkoOdczyt = f.readOnly;
    f.readOnly = false;
    try {
        f.setValue(wartosc);
    } catch (...) {
        f.readOnly = bTylkoOdczyt;
        throw;
    }
    f.readOnly = bTylkoOdczyt;
}
int liczba(const char *nazwa)
{
    fb::Field &f = pole(nazwa);
    return f.isNull() ? 0 : f.asInteger();
}

void vZablokuj(QComboBox *c)
{
    // The colours go into the Disabled group because a disabled combo box takes its look from
    // there. The column stays legible, black on pale yellow, instead of being greyed out.
    c->setEnabled(false);
    QPalette p = c->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 225)); // clInfoBk
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(255, 255, 225));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    c->setPalette(p);
}

} // namespace

TfrmFiltrPoz::TfrmFiltrPoz(TfrmFiltrDane *owner, const QList<CField> &katalog, bool bGlowny, bool bZmiana)
    : ui::MdiChild(QStringLiteral("TfrmFiltrPoz")), m_katalog(katalog), m_glowny(bGlowny), m_zmiana(bZmiana)
{
    setOwnerForm(owner);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kTlo);
    setPalette(paleta);
    setCaption(QStringLiteral("Pozycja filtru"));

    // Read before vInicjacja, since append() or insert() there moves the query off this row. A new
    // subordinate condition takes its group, column, type and domain from these copies, and
    // closing() uses m_idStartowy to return here. On an empty list they stay 0 or empty.
    if (poz()->active() && !poz()->isEmpty()) {
        m_idStartowy = liczba("ID");
        m_nad = liczba("ID_NAD");
        m_kolumna = pole("KOLUMNA").asString();
        m_typ = liczba("TYP");
        m_domena = pole("DOMENA").asString();
    }

    cmbKolumna = ui::named(new QComboBox, QStringLiteral("cmbKolumna"));
    cmbKolumna->setMinimumWidth(260);
    edtNazwa = ui::named(new QLineEdit, QStringLiteral("edtNazwa"));
    cmbOperator = ui::named(new QComboBox, QStringLiteral("cmbOperator"));
    edtWartosc = ui::named(new QLineEdit, QStringLiteral("edtWartosc"));
    gbxFragment = ui::named(new QGroupBox(QStringLiteral(" Fragment tekstu ")), QStringLiteral("gbxFragment"));
    edtOd = ui::named(new QLineEdit, QStringLiteral("edtOd"));
    edtDo = ui::named(new QLineEdit, QStringLiteral("edtDo"));
    for (QLineEdit *e : {edtOd, edtDo}) {
        e->setFixedWidth(50);
        TdmMain::vPodlaczKlawisze(e, 'n');
    }
    auto *fragment = new QHBoxLayout(gbxFragment);
    fragment->addWidget(new QLabel(QStringLiteral("Wybierz od znaku ")));
    fragment->addWidget(edtOd);
    fragment->addWidget(new QLabel(QStringLiteral("do znaku ")));
    fragment->addWidget(edtDo);
    fragment->addStretch();

    auto zapisz = ui::saveButton(this, dmMain->PobierzPrzyciski());
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    auto anuluj = ui::cancelButton(this, dmMain->PobierzPrzyciski());
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    auto pomoc = ui::helpButton(this, dmMain->PobierzFiltry(), QStringLiteral("HTML/Wydruki.html"));
    actHelp = pomoc.action;
    btnHelp = pomoc.button;
    connect(actZapisz, &QAction::triggered, this, [this] { vZapis(); });
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);

    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Kolumna : "), cmbKolumna);
    formularz->addRow(QStringLiteral("Nazwa : "), edtNazwa);
    formularz->addRow(QStringLiteral("Operator"), cmbOperator);
    formularz->addRow(QStringLiteral("Wartość : "), edtWartosc);
    auto *gora = new QHBoxLayout;
    gora->addLayout(formularz, 1);
    gora->addWidget(btnHelp, 0, Qt::AlignTop | Qt::AlignRight);
    tlbToolbar = ui::named(new QWidget, QStringLiteral("tlbToolbar"));
    tlbToolbar->setFocusPolicy(Qt::StrongFocus);
    auto *pasek = new QHBoxLayout(tlbToolbar);
    pasek->setContentsMargins(0, 0, 0, 0);
    pasek->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(gbxFragment);
    uklad->addStretch();
    uklad->addWidget(tlbToolbar);

    // Has to come after the controls exist and before the signals are connected, so that filling
    // the lists and selecting entries cannot write into the record or put it into edit mode.
    vInicjacja();

    new ui::FieldLink(edtNazwa, dmMain->dscFiltrPoz, QStringLiteral("NAZWA"));
    new ui::FieldLink(edtWartosc, dmMain->dscFiltrPoz, QStringLiteral("WARTOSC_POLA"));
    new ui::FieldLink(edtOd, dmMain->dscFiltrPoz, QStringLiteral("ZNAK_OD"));
    new ui::FieldLink(edtDo, dmMain->dscFiltrPoz, QStringLiteral("ZNAK_DO"));
    connect(cmbKolumna, &QComboBox::currentTextChanged, this, [this] {
        if (!m_ladowanie)
            cmbKolumnaChange();
    });
    // The item data is the relation's ID, stored there by vInicjacja, and it is what goes into
    // ID_RELACJI. Index -1 means no selection and is ignored, so the stored relation stays as it
    // was.
    connect(cmbOperator, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_ladowanie || i < 0 || !poz()->active())
            return;
        if (!poz()->isEditing())
            poz()->edit();
        pole("ID_RELACJI").setAsInteger(cmbOperator->itemData(i).toInt());
    });
    m_ladowanie = false;
    resize(520, 250);
    ui::centreOn(this, owner);
    dmMain->vAddWindowTab(this);
}

TfrmFiltrPoz::~TfrmFiltrPoz()
{
    if (frmFiltrPoz == this)
        frmFiltrPoz = nullptr;
}

void TfrmFiltrPoz::vPokazRelacje()
{
    const int iRelacja = poz()->active() ? liczba("ID_RELACJI") : 0;
    const int i = cmbOperator->findData(iRelacja);
    cmbOperator->setCurrentIndex(i);
}

void TfrmFiltrPoz::vInicjacja()
{
    try {
        fb::Query *rel = dmMain->queFiltrRelacja;
        if (!rel->active())
            rel->open();
        cmbOperator->clear();
        for (rel->first(); !rel->eof(); rel->next())
            cmbOperator->addItem(rel->fieldByName(QStringLiteral("OPIS")).asString(),
                                 rel->fieldByName(QStringLiteral("ID")).asInteger());
    } catch (const std::exception &blad) {
        ui::showMessage(this, TdmMain::sOpisBledu(blad));
    }

    // Columns of real tables go by their bare name, the others (aliases, procedures) qualified.
    cmbKolumna->clear();
    for (const CField &p : std::as_const(m_katalog)) {
        // The part before the first dot names the table or alias; a name without a dot is taken
        // whole. For ZAMOWIENIA.DATA the query asks about ZAMOWIENIA: a count of 1 lists sTekst, a
        // count of 0 lists the full sNazwa.
        const QString sTabela = p.sNazwa.section(QLatin1Char('.'), 0, 0);
        if (!dmMain->dbGlowna || !dmMain->dbGlowna->connected()) {
            cmbKolumna->addItem(p.sNazwa);
            continue;
        }
        auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                                      {sTabela}, false);
        if (!sql)
            continue;
        cmbKolumna->addItem(sql->field(0).asInteger() > 0 ? p.sTekst : p.sNazwa);
    }

    try {
        if (m_zmiana) {
            vSprawdzOgraniczenia();
            setCaption(QStringLiteral("Filtry systemowe  : ") + pole("NAZWA").asString());
            m_idWynik = m_idStartowy;
            m_kolumnaStartowa = pole("KOLUMNA").asString();
            // A subordinate condition works on its main condition's column, so the choice is
            // locked here. Its column changes when vZapis passes on a new one from the main
            // condition.
            if (liczba("CZY_POLE") == 0)
                vZablokuj(cmbKolumna);
            cmbKolumna->setCurrentIndex(cmbKolumna->findText(m_kolumnaStartowa));
            if (cmbKolumna->currentIndex() < 0 && !m_kolumnaStartowa.isEmpty()) {
                // A stored column the catalogue does not list stays visible as it is.
                cmbKolumna->addItem(m_kolumnaStartowa);
                cmbKolumna->setCurrentIndex(cmbKolumna->count() - 1);
            }
        } else {
            setCaption(QStringLiteral("Filtry systemowe  : Nowy filtr"));
            m_idWynik = -1;
            vUstawSie();
            // Worked out before the row is added, because append() and insert() change the
            // position. With row 2 of 5 current, a subordinate condition goes in through insert();
            // with row 5 of 5 current, or in an empty list, it is appended. A main condition is
            // appended in either case.
            const bool bOstatni = poz()->isEmpty() || poz()->recNo() == poz()->recordCount();
            if (m_glowny || bOstatni)
                poz()->append();
            else
                poz()->insert();
            if (m_glowny) {
                pole("ID_NAD").clear();
                pole("CZY_POLE").setAsInteger(1);
            } else {
                pole("ID_NAD").setAsInteger(m_nad);
                pole("CZY_POLE").setAsInteger(0);
            }
            ustaw("ID_FILTR", dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger());
            pole("ID_RELACJI").setAsInteger(1);
            pole("AKTYWNY").setAsInteger(1);
            if (!m_glowny) {
                vZablokuj(cmbKolumna);
                pole("KOLUMNA").setAsString(m_kolumna);
                ustaw("TYP", m_typ);
                pole("DOMENA").setAsString(m_domena);
                cmbKolumna->setCurrentIndex(cmbKolumna->findText(m_kolumna));
                if (cmbKolumna->currentIndex() < 0) {
                    cmbKolumna->addItem(m_kolumna);
                    cmbKolumna->setCurrentIndex(cmbKolumna->count() - 1);
                }
            } else {
                // Filling a combo box selects its first entry. That selection is undone here, as
                // it would show a column that was not written to KOLUMNA; bSprawdzDane then
                // insists on a real choice.
                cmbKolumna->setCurrentIndex(-1);
            }
        }
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrPoz->vInicjacja(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    vPokazRelacje();
}

void TfrmFiltrPoz::vSprawdzOgraniczenia()
{
    try {
        auto sql = TdmMain::sqlOtworz(poz()->database(), poz()->transaction(),
                                      QStringLiteral("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_NAD = ?"), {liczba("ID_NAD")}, false);
        // A main condition counts itself, because its ID_NAD is its own ID. Main condition 40 with
        // one subordinate condition 41 gives 2 and sets m_grupa; 40 alone gives 1 and does not.
        // vZapis reads the flag when the column has changed.
        m_grupa = sql && sql->field(0).asInteger() > 1;
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" frmFiltrPoz->vSprawdzOgraniczenia(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

// Finds the condition the new one will follow, by the highest ID: among the filter's main
// conditions, or among the subordinate conditions of group m_nad. vZapis later writes the joining
// operator into that row.
void TfrmFiltrPoz::vUstawSie()
{
    try {
        const int iFiltr = dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger();
        auto sql = m_glowny ? TdmMain::sqlOtworz(poz()->database(), poz()->transaction(),
                                                 QStringLiteral("SELECT MAX(ID) FROM AD_FILTR_POZ WHERE ID_FILTR = ? AND CZY_POLE = 1"),
                                                 {iFiltr}, false)
                            : TdmMain::sqlOtworz(poz()->database(), poz()->transaction(),
                                                 QStringLiteral("SELECT MAX(ID) FROM AD_FILTR_POZ WHERE CZY_POLE = 0 AND ID_NAD = ?"),
                                                 {m_nad}, false);
        // MAX over no rows still returns a row, holding null. In that case the new condition is
        // the first of its kind and there is no operator to set.
        if (sql && !sql->eof() && !sql->field(0).isNull()) {
            m_poprzedni = true;
            m_idPoprzedni = sql->field(0).asInteger();
        }
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" frmFiltrPoz->vUstawSie(...) \n\n ") + TdmMain::sOpisBledu(blad));
    }
}

void TfrmFiltrPoz::cmbKolumnaChange()
{
    if (!isVisible() || !poz()->active())
        return;
    const QString sKolumna = cmbKolumna->currentText();
    if (!poz()->isEditing())
        poz()->edit();
    pole("KOLUMNA").setAsString(sKolumna);
    pole("NAZWA").setAsString(sKolumna.toUpper());
    const CField *wpis = nullptr;
    // Both spellings are compared because vInicjacja lists some columns by sTekst and others by
    // sNazwa. The first match wins. The pointer leads into m_katalog, so that list must not be
    // altered while wpis is in use.
    for (const CField &p : std::as_const(m_katalog))
        if (p.sTekst == sKolumna || p.sNazwa == sKolumna) {
            wpis = &p;
            break;
        }
    if (!wpis)
        return;
    ustaw("TYP", wpis->iNumer);
    pole("DOMENA").setAsString(QString(QLatin1Char(wpis->cRodzaj)));
    if (QString(QLatin1Char(wpis->cRodzaj)).toUpper() == QLatin1String("S")) {
        gbxFragment->show();
    } else {
        // The fragment applies to text columns. A range left from an earlier text column is
        // erased, or it would be saved with the new column while its fields are hidden.
        pole("ZNAK_OD").clear();
        pole("ZNAK_DO").clear();
        gbxFragment->hide();
    }
}

bool TfrmFiltrPoz::bSprawdzDane()
{
    // Saving with Ctrl+S does not move the focus, so the last field may hold text that has not
    // reached the record yet. Moving the focus and updating the links that still report a change
    // brings the record up to date before it is checked and posted.
    tlbToolbar->setFocus();
    for (QLineEdit *e : {edtNazwa, edtWartosc, edtOd, edtDo})
        if (ui::FieldLink *l = ui::FieldLink::of(e); l && l->modified())
            l->updateRecord();
    QStringList bledy;
    if (edtNazwa->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole nazwa filtru nie może być pusta! \n");
    if (cmbKolumna->currentText().isEmpty())
        bledy << QStringLiteral(". Pole kolumna nie może być puste! \n");
    // The databases keep Polish letters in code page 1250: a letter outside it can be neither
    // stored in the filter nor searched for.
    if (const QString znak = sys::firstCharacterOutside(edtWartosc->text(), sys::CodePage::Windows1250); !znak.isEmpty())
        bledy << QStringLiteral(". Pole wartość zawiera znak „%1”, którego baza danych nie może zapisać ani wyszukać "
                                "(spoza polskiej strony kodowej Windows-1250)! \n")
                     .arg(znak);
    // Once a start is given the end is required too, because an empty text does not convert to a
    // number. From 3 to 3 passes, from 5 to 3 is refused.
    if (!edtOd->text().trimmed().isEmpty()) {
        bool bOd = false, bDo = false;
        const int iOd = edtOd->text().trimmed().toInt(&bOd);
        const int iDo = edtDo->text().trimmed().toInt(&bDo);
        if (!bOd || !bDo) {
            ui::MessageBox::show(this, QStringLiteral("Błąd"),
                                 QStringLiteral("Pozycje fragmentu tekstu muszą być liczbami całkowitymi."),
                                 ui::MessageBox::Icon::Error);
            edtOd->setFocus();
            return false;
        }
        if (iDo < iOd) {
            bledy << QStringLiteral(". Wybierz od znaku nie może być większe niż wybierz do znaku! \n");
            edtOd->setFocus();
        }
    }
    if (bledy.isEmpty())
        return true;
    QString sTekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < bledy.size(); ++i)
        sTekst += QString::number(i + 1) + bledy.at(i);
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sTekst, ui::MessageBox::Icon::Error);
    return false;
}

// Returns false when the entries are refused or no ID could be drawn, and the form stays open.
// Otherwise the form closes, also after a failed post, and closing() tells from m_zapisany whether
// to report the row or 0.
bool TfrmFiltrPoz::vZapis()
{
    if (!bSprawdzDane())
        return false;
    if (m_zmiana) {
        // An edited row enters the edit state with its first change. If nothing was changed there
        // is nothing to post, and the form closes with the result 0.
        m_zapisany = poz()->state() == fb::DataSetState::Edit;
    } else {
        try {
            m_idWynik = int(fb::generatorNext(*dmMain->dbRodzic, *dmMain->tsnFiltr, QStringLiteral("GEN_AD_FILTR_POZ_ID"), 1));
            ustaw("ID", m_idWynik);
            if (m_glowny)
                pole("ID_NAD").setAsInteger(m_idWynik);
            m_zapisany = true;
        } catch (const std::exception &blad) {
            ui::showMessage(this, QStringLiteral("ERROR GETTING GENERATOR frmFiltrPoz->vZapis(...) \n\n ") + TdmMain::sOpisBledu(blad));
            return false;
        }
    }
    if (m_zapisany && dmMain->tsnFiltr->inTransaction()) {
        try {
            poz()->post();
        } catch (const std::exception &blad) {
            ui::showMessage(this, QStringLiteral("ERROR IN POST TfrmFiltrPoz->vZapis(...) \n\n") + TdmMain::sOpisBledu(blad));
            poz()->cancel();
            m_zapisany = false;
            m_idWynik = 0;
        }
        // OPERATOR joins a condition to the one after it, so adding a condition changes the row
        // before it. Adding main condition 45 after main condition 40 writes AND into 40; a second
        // subordinate condition writes OR into the first. An error here is shown, but the posted
        // row stays.
        if (m_zapisany && !m_zmiana && m_poprzedni) {
            try {
                fb::executeImmediate(*dmMain->dbRodzic, *dmMain->tsnFiltr,
                                     QStringLiteral("UPDATE AD_FILTR_POZ SET OPERATOR = ? WHERE ID = ?"),
                                     {m_glowny ? QStringLiteral("AND") : QStringLiteral("OR"), m_idPoprzedni});
            } catch (const std::exception &blad) {
                ui::showMessage(this, QStringLiteral("Error in post insert operator AND \n frmFiltrDane->vZapis(...) \n\n")
                                          + TdmMain::sOpisBledu(blad));
            }
        }
        // Subordinate conditions hold their own copy of the column, so a change in the main one
        // has to be written to them as well. When editing, m_idWynik is the main condition's ID,
        // which the whole group shares in ID_NAD.
        if (m_zapisany && m_zmiana && m_grupa && m_glowny && cmbKolumna->currentText() != m_kolumnaStartowa) {
            try {
                fb::executeImmediate(*dmMain->dbRodzic, *dmMain->tsnFiltr,
                                     QStringLiteral("UPDATE AD_FILTR_POZ SET KOLUMNA = ? WHERE ID_NAD = ?"),
                                     {cmbKolumna->currentText(), m_idWynik});
            } catch (const std::exception &blad) {
                ui::showMessage(this, QStringLiteral("Error in post updating kolumna \n frmFiltrDane->vZapis(...) \n\n")
                                          + TdmMain::sOpisBledu(blad));
            }
        }
    }
    m_zamykanieZapisem = true;
    close();
    m_zamykanieZapisem = false;
    return true;
}

// On Yes, vZapis calls close() itself and comes back here with m_zamykanieZapisem set; if it
// refuses the entries, the form simply stays open. On No the method returns true and closing()
// discards the record.
bool TfrmFiltrPoz::canClose()
{
    if (m_zamykanieZapisem || m_zapisany)
        return true;
    if (poz()->isEditing()) {
        const auto odp = ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel)
            return false;
        if (odp == ui::MessageBox::Button::Yes) {
            vZapis();
            return false; // the save closes the window itself
        }
    }
    return true;
}

void TfrmFiltrPoz::closing()
{
    int iWynik = 0;
    try {
        if (!m_zapisany) {
            if (poz()->isEditing())
                poz()->cancel();
            // m_idStartowy is 0 when the form was opened on an empty list, and then there is no
            // row to return to.
            if (m_idStartowy > 0)
                poz()->locate(QStringLiteral("ID"), m_idStartowy);
        } else {
            iWynik = m_idWynik;
            poz()->locate(QStringLiteral("ID"), iWynik);
        }
    } catch (const std::exception &) {
        // The editor reloads its list anyway.
    }
    dmMain->vRemoveWindowTab(this);
    if (frmFiltrPoz == this)
        frmFiltrPoz = nullptr;
    if (ownerForm())
        ownerForm()->setEnabled(true);
    // Sent last, when the owner is enabled and the global pointer is cleared, so that a connected
    // slot finds both settled.
    emit zakonczony(iWynik);
}
