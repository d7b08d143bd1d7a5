/*
 * Edits one tax office row directly in the query that the list window shows, so there is no
 * separate copy of the record. The constructor puts that shared query into edit or append state
 * and ties the input boxes to its fields; bZapisz checks the input, settles the ID and writes the
 * row. Closing without a save cancels the pending row and returns the list to where it stood.
 * Either way the outcome reaches the list through its "Tag" property: the office's ID after a
 * save, 0 otherwise.
 */
#include "tfrmusdane.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared in closing and in the destructor, each time only if it still
// points to the window going away, so a newer window's pointer survives.
TfrmUSDane *frmUSDane = nullptr;

namespace {

const QColor kTlo(226, 226, 226);
const QString kKlasa = QStringLiteral("TfrmUSDane");

// The label has no parent here; the layout gives it one once installed in the window. Underlining
// marks the two fields that sSprawdz checks, NIP and name.
QLabel *etykieta(const QString &tekst, QWidget *dla, bool bPodkreslona = false)
{
    auto *l = new QLabel(tekst);
    l->setBuddy(dla);
    if (bPodkreslona) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

const QStringList &TfrmUSDane::wojewodztwa()
{
    static const QStringList lista = {
        QStringLiteral("dolnośląskie"), QStringLiteral("kujawsko-pomorskie"), QStringLiteral("lubelskie"),
        QStringLiteral("lubuskie"), QStringLiteral("łódzkie"), QStringLiteral("małopolskie"),
        QStringLiteral("mazowieckie"), QStringLiteral("opolskie"), QStringLiteral("podkarpackie"),
        QStringLiteral("podlaskie"), QStringLiteral("pomorskie"), QStringLiteral("śląskie"),
        QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"), QStringLiteral("wielkopolskie"),
        QStringLiteral("zachodniopomorskie")};
    return lista;
}

// The query must already belong to the list, since its current row decides what is edited. The row
// is switched to edit or append only after the text boxes are linked.
TfrmUSDane::TfrmUSDane(ui::MdiChild *owner, bool bEdycja, fb::Query *queLista, fb::DataSource *dscLista)
    : ui::MdiChild(kKlasa), m_lista(owner), m_query(queLista), m_source(dscLista), m_edycja(bEdycja)
{
    ui::helpAction(this, QStringLiteral("HTML/Kartoteki/US.html"));
    frmUSDane = this;
    setOwnerForm(owner);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);

    // Builds a text box whose length limit is in characters and links it to a column of the shared
    // row. The link isn't kept here; vOdlacz finds it again through the widget.
    auto edycja = [this](const char *nazwa, const char *pole, int dlugosc) {
        auto *e = ui::named(new QLineEdit(this), QString::fromLatin1(nazwa));
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, m_source, QString::fromLatin1(pole));
        return e;
    };
    edtNIP = edycja("edtNIP", "NIP", 13);
    edtNazwa = edycja("edtNazwa", "NAZWA", 128);
    cmbWojewodztwo = ui::named(new QComboBox(this), QStringLiteral("cmbWojewodztwo"));
    cmbWojewodztwo->addItems(wojewodztwa());
    // Equal to the number of voivodeships, so the open list needs no scrolling.
    cmbWojewodztwo->setMaxVisibleItems(16);
    edtMiejscowosc = edycja("edtMiejscowosc", "MIEJSCOWOSC", 60);
    edtKod = edycja("edtKod", "KOD_POCZT", 6);
    edtPoczta = edycja("edtPoczta", "POCZTA", 60);
    edtUlica = edycja("edtUlica", "ULICA", 60);
    edtBudynek = edycja("edtBudynek", "BUDYNEK", 8);
    edtLokal = edycja("edtLokal", "LOKAL", 8);
    edtTelefon = edycja("edtTelefon", "TELEFON", 40);

    auto *siatka = new QGridLayout;
    siatka->setContentsMargins(12, 12, 12, 6);
    siatka->setHorizontalSpacing(8);
    siatka->setVerticalSpacing(6);
    siatka->addWidget(etykieta(QStringLiteral("NIP"), edtNIP, true), 0, 0);
    siatka->addWidget(edtNIP, 0, 1);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : "), edtNazwa, true), 1, 0);
    siatka->addWidget(edtNazwa, 1, 1, 1, 3);
    siatka->addWidget(etykieta(QStringLiteral("Województwo : "), cmbWojewodztwo), 2, 0);
    siatka->addWidget(cmbWojewodztwo, 2, 1);
    siatka->addWidget(etykieta(QStringLiteral("Miejscowość : "), edtMiejscowosc), 3, 0);
    siatka->addWidget(edtMiejscowosc, 3, 1, 1, 3);
    siatka->addWidget(etykieta(QStringLiteral("Kod poczt. : "), edtKod), 4, 0);
    siatka->addWidget(edtKod, 4, 1);
    siatka->addWidget(etykieta(QStringLiteral("Poczta : "), edtPoczta), 4, 2);
    siatka->addWidget(edtPoczta, 4, 3);
    siatka->addWidget(etykieta(QStringLiteral("Ulica : "), edtUlica), 5, 0);
    siatka->addWidget(edtUlica, 5, 1, 1, 3);
    siatka->addWidget(etykieta(QStringLiteral("Budynek : "), edtBudynek), 6, 0);
    siatka->addWidget(edtBudynek, 6, 1);
    siatka->addWidget(etykieta(QStringLiteral("Lokal : "), edtLokal), 6, 2);
    siatka->addWidget(edtLokal, 6, 3);
    siatka->addWidget(etykieta(QStringLiteral("Telefon : "), edtTelefon), 7, 0);
    siatka->addWidget(edtTelefon, 7, 1, 1, 3);
    siatka->setColumnStretch(1, 1);
    siatka->setColumnStretch(3, 2);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    connect(actZapisz, &QAction::triggered, this, &TfrmUSDane::actZapiszExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmUSDane::actAnulujExecute);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addLayout(siatka);
    uklad->addStretch(1);
    uklad->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));

    if (m_query && !m_query->active())
        m_query->open();
    // The starting ID must be read before append moves the query to a new row. With an empty list
    // it stays invalid, and closing then skips the return to the old position.
    fb::Field *id = m_query ? m_query->findField(QStringLiteral("ID")) : nullptr;
    m_idStartowe = id && !id->isNull() ? id->value() : QVariant();
    if (m_edycja) {
        m_id = m_idStartowe.toInt();
        setCaption(QStringLiteral("Urzędy skarbowe : ") + m_query->fieldByName(QStringLiteral("NAZWA")).asString());
        m_query->edit();
    } else {
        m_query->append();
        m_query->fieldByName(QStringLiteral("DODAL")).setValue(dmMain ? dmMain->PobierzUzytkownik() : QString());
        // Only the day is recorded: the time part is set to midnight.
        m_query->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        setCaption(QStringLiteral("Urzędy skarbowe  : Nowy urząd"));
        // -1 means that no identifier has been drawn yet; bZapisz tests for a negative value
        // before asking the generator.
        m_id = -1;
    }
    // The list of voivodeships is fixed: the combo box writes its choice at once.
    new ui::FieldLink(cmbWojewodztwo, m_source, QStringLiteral("WOJEWODZTWO"));
}

TfrmUSDane::~TfrmUSDane()
{
    if (frmUSDane == this)
        frmUSDane = nullptr;
}

void TfrmUSDane::vPokaz()
{
    ui::MdiMainWindow *glowne = m_lista ? m_lista->mainWindow() : ui::MdiMainWindow::current();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Frame size minus content size is the room taken by the borders and title, so the content
        // ends up 580 by 289. For example, a 600x330 frame around 590x300 content has 10x30 of
        // border and becomes 590x319.
        ramka->resize(ramka->size() - size() + QSize(580, 289));
        if (m_lista && m_lista->subWindow()) {
            const QRect r = m_lista->subWindow()->geometry();
            // Centred on the list, but never left of or above the origin: a list centre at x = 200
            // and a frame 590 wide would give -95, which becomes 0.
            ramka->move(std::max(0, r.center().x() - ramka->width() / 2), std::max(0, r.center().y() - ramka->height() / 2));
        }
        ramka->show();
    }
    if (dmMain)
        dmMain->vAddWindowTab(this);
    edtNazwa->setFocus();
}

// Counts the rows other than this one that hold the value. Leaving out m_id lets an existing
// office keep its own name and NIP; for a new one m_id is still -1.
int TfrmUSDane::iIleInnych(const QString &sPole, const QString &sWartosc)
{
    if (!dmMain)
        return 0;
    // The column name is one of two fixed names, never typed by the user. Read committed, so
    // offices other users saved since the session's snapshot count too.
    fb::Transaction odczyt(dmMain->dbRodzic);
    // With rec_version and nowait the count reads the last committed version of a row instead of
    // waiting for another user's open change.
    odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto sql = TdmMain::sqlOtworz(dmMain->dbRodzic, &odczyt,
                                  QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE ") + sPole
                                      + QStringLiteral(" = :WARTOSC AND ID <> :ID"),
                                  {sWartosc, m_id}, true);
    // A failed query must not pass for "no duplicates". The exception is caught in bZapisz, which
    // shows it and stores nothing.
    if (!sql)
        throw std::runtime_error("Nie udało się sprawdzić, czy wartość jest unikalna.");
    const int n = sql->eof() ? 0 : sql->field(0).asInteger();
    // The query is released while the transaction it runs in still exists.
    sql.reset();
    return n;
}

// Errors are numbered as they are found, so an empty name together with a bad NIP gives points 1
// and 2. The heading alone is never returned.
QString TfrmUSDane::sSprawdz()
{
    // Whatever is being typed goes to its field first.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(m_query);
    QString sBledy = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    int n = 0;
    const QString sNazwa = edtNazwa->text();
    if (sNazwa.isEmpty())
        sBledy += QString::number(++n) + QStringLiteral(". Pole nazwa nie może być puste! \n");
    else if (iIleInnych(QStringLiteral("NAZWA"), sNazwa) > 0)
        sBledy += QString::number(++n) + QStringLiteral(". Pole nazwa musi być unikalne! \n");
    const QString sNip = edtNIP->text();
    // An empty NIP is accepted. Otherwise it must fill all 13 characters, as 123-456-78-90 does;
    // the same ten digits without dashes are reported, and the database isn't asked.
    if (!sNip.isEmpty() && (sNip.size() < 13 || iIleInnych(QStringLiteral("NIP"), sNip) > 0))
        sBledy += QString::number(++n) + QStringLiteral(". Pole NIP musi być unikalne! \n");
    return n > 0 ? sBledy : QString();
}

// Returns true only once the row is written. On false the window stays open, because both
// actZapiszExecute and canClose depend on this result.
bool TfrmUSDane::bZapisz()
{
    if (!dmMain || !m_query)
        return false;
    try {
        const QString sBledy = sSprawdz();
        if (!sBledy.isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy, ui::MessageBox::Icon::Error);
            return false;
        }
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
    // A number drawn by an earlier attempt and still held in m_id is used again. Generators work
    // outside transactions, so a number drawn for a failed save leaves a gap.
    if (!m_edycja && m_id < 0) {
        // A new office gets its identifier first; without one nothing is stored.
        auto gen = TdmMain::sqlOtworz(dmMain->dbRodzic, dmMain->tsnRodzic,
                                      QStringLiteral("SELECT GEN_ID(GEN_AD_URZAD_SKARBOWY_ID, 1) FROM RDB$DATABASE"), {}, false);
        if (!gen || gen->eof()) {
            ui::showMessage(this, QStringLiteral("Error getting generator dmMain->vZapis(...) \n\n")
                                      + QStringLiteral("Nie udało się nadać numeru nowemu urzędowi; nic nie zapisano."));
            return false;
        }
        m_id = gen->field(0).asInteger();
    }
    if (!m_query->isEditing())
        return false;
    try {
        fb::Transaction *t = m_query->transaction();
        if (!t->inTransaction())
            t->start();
        m_query->fieldByName(QStringLiteral("ID")).setValue(m_id);
        TdmMain::vZapiszWiersz(m_query, t);
    } catch (const std::exception &e) {
        // Dropping the number makes the next attempt draw a fresh one.
        if (!m_edycja)
            m_id = -1;
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu"),
                             QStringLiteral("Nie udało się zapisać urzędu skarbowego.\n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        // The typed data stays in the window; a row the database refused goes back to editing.
        if (!m_query->isEditing()) {
            if (m_edycja)
                m_query->edit();
            else
                m_query->refresh();
        }
        return false;
    }
    // The links go before the window closes, so the later locate in closing no longer involves the
    // input boxes. m_zapisano then keeps canClose from asking about changes already stored.
    vOdlacz();
    m_zapisano = true;
    return true;
}

// Removes the links but leaves the boxes and their text. It runs once per window: here after a
// save, or from closing when nothing was saved.
void TfrmUSDane::vOdlacz()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtNIP, edtNazwa, cmbWojewodztwo, edtMiejscowosc, edtKod,
                                                        edtPoczta, edtUlica, edtBudynek, edtLokal, edtTelefon})
        delete ui::FieldLink::of(w);
}

void TfrmUSDane::actZapiszExecute()
{
    if (bZapisz())
        close();
}

void TfrmUSDane::actAnulujExecute()
{
    close();
}

// Asks only when the shared row is still being edited. Yes closes the window only if the save
// succeeds, No leaves the cancelling to closing, and any other answer keeps the window open.
bool TfrmUSDane::canClose()
{
    if (m_zapisano || !m_query || !m_query->isEditing())
        return true;
    switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return bZapisz();
    case ui::MessageBox::Button::No:
        return true;
    default:
        return false;
    }
}

// Hands the shared query back to the list. The list pointer is checked each time because the list
// window may already be gone.
void TfrmUSDane::closing()
{
    if (m_lista)
        m_lista->setEnabled(true);
    if (m_query) {
        if (!m_zapisano) {
            // Unlinked first, so that cancelling the row and moving the query don't act on the
            // input boxes.
            vOdlacz();
            if (m_query->isEditing())
                m_query->cancel();
            // Cancelling an append doesn't by itself promise the earlier row, so the list is set
            // back to the one noted at opening.
            if (dmMain && m_idStartowe.isValid())
                dmMain->vUstawNaDataSet(m_query, QStringLiteral("ID"), m_idStartowe.toString());
            if (m_lista)
                m_lista->setProperty("Tag", 0);
        } else {
            // The list reads the stored office's ID from here, and the query is then placed on
            // that row.
            if (m_lista)
                m_lista->setProperty("Tag", m_id);
            if (m_query->active())
                m_query->locate(QStringLiteral("ID"), m_id);
        }
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmUSDane == this)
        frmUSDane = nullptr;
    if (m_lista) {
        m_lista->bringToFront();
    }
}
