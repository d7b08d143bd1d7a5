/*
 * Shows and edits the single row of transfer settings held by DMP->queParametry. The constructor
 * builds the controls, loads them with vWczytaj and locks the panel until the change button
 * unlocks it for a user with the right to edit. User changes only set m_bZmieniono; bZapisz writes
 * the controls back to the row. Closing goes through canClose, which asks about unsaved changes
 * unless one of the buttons has already settled the matter by setting m_bZamknij.
 */
#include "tfrmparametryprzelewow.h"

#include "importprzelewow.h"
#include "tdmp.h"

#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/filedialog.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmParametryPrzelewow *frmParametryPrzelewow = nullptr;

namespace {

// A field of the settings row. The query must be open, so this is of use only between vWczytaj and
// closing().
fb::Field &pole(const char *n)
{
    return DMP->queParametry->fieldByName(QString::fromLatin1(n));
}

} // namespace

// The controls are connected before they are loaded, so the loading must not count as a user's
// change; vWczytaj takes care of that. The panel is disabled last.
TfrmParametryPrzelewow::TfrmParametryPrzelewow(QWidget *owner, bool)
    : ui::MdiChild(QStringLiteral("TfrmParametryPrzelewow"), owner)
{
    setObjectName(QStringLiteral("frmParametryPrzelewow"));
    setCaption(QStringLiteral("Parametry_Przelewów"));
    resize(540, 450);
    frmParametryPrzelewow = this;
    auto *uklad = new QHBoxLayout(this);
    auto *lewy = new QLabel(QStringLiteral("U s t a w i e n i a :"), this);
    lewy->setAlignment(Qt::AlignTop);
    uklad->addWidget(lewy);
    auto *prawy = new QVBoxLayout;
    pnlParametry = ui::named(new QWidget(this), QStringLiteral("pnlParametry"));
    pnlParametry->setAutoFillBackground(true);
    auto *s = new QGridLayout(pnlParametry);
    chbCzyPrzelewy = ui::named(new QCheckBox(QStringLiteral("Faktury zakupu  do modułu   ---> PRZELEW"), pnlParametry),
                               QStringLiteral("chbCzyPrzelewy"));
    chbKsiegPrzelewy = ui::named(new QCheckBox(QStringLiteral("Czy księgowć  automatycznie   PRZELEWY  "), pnlParametry),
                                 QStringLiteral("chbKsiegPrzelewy"));
    cmbKod = ui::named(new QComboBox(pnlParametry), QStringLiteral("cmbKod"));
    edtSyntetykaPrzelewow = ui::named(new QLineEdit(pnlParametry), QStringLiteral("edtSyntetykaPrzelewow"));
    edtSyntetykaPrzelewow->setMaxLength(30);
    edtTresc = ui::named(new QLineEdit(pnlParametry), QStringLiteral("edtTresc"));
    edtTresc->setMaxLength(15);
    edtTresc->setToolTip(QStringLiteral("Opis jaki pojawi się w Treści przelewu przed NR FAKTURY"));
    edtTrescGr = ui::named(new QLineEdit(pnlParametry), QStringLiteral("edtTrescGr"));
    edtTrescGr->setMaxLength(15);
    edtTrescGr->setToolTip(QStringLiteral("Opis jaki pojawi się w Treści przelewów grupowanych  "));
    edtSciezkaImportu = ui::named(new QLineEdit(pnlParametry), QStringLiteral("edtSciezkaImportu"));
    edtSciezkaImportu->setMaxLength(60);
    edtSciezkaImportu->setToolTip(QStringLiteral("Folder, w którym system płacowy ") + importprzelewow::sSystemPlacowy()
                                  + QStringLiteral(" zapisuje przelewy do zaimportowania"));
    btnKAT = ui::named(new QPushButton(QStringLiteral("..."), pnlParametry), QStringLiteral("btnKAT"));
    btnKAT->setToolTip(QStringLiteral("Wybór folderu"));
    // The width follows the font: the three dots plus 16 pixels, which keeps the button narrow.
    btnKAT->setFixedWidth(btnKAT->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // Label and control share a row because r moves on only with the last widget placed in it.
    // After the final one r is the first free row, which takes the stretch and keeps the settings
    // at the top.
    int r = 0;
    s->addWidget(chbCzyPrzelewy, r++, 0, 1, 3);
    s->addWidget(chbKsiegPrzelewy, r++, 0, 1, 3);
    s->addWidget(new QLabel(QStringLiteral("Kod dokumentu w J_V  dla PRZELEWÓW"), pnlParametry), r, 0);
    s->addWidget(cmbKod, r++, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Konto syntetyczne dla PRZELEWÓW "), pnlParametry), r, 0);
    s->addWidget(edtSyntetykaPrzelewow, r++, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Opis przelewu :"), pnlParametry), r, 0);
    s->addWidget(edtTresc, r++, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Opis przelewów grupowanych  :"), pnlParametry), r, 0);
    s->addWidget(edtTrescGr, r++, 1, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Ścieżka importu przelewów"), pnlParametry), r, 0);
    s->addWidget(edtSciezkaImportu, r, 1);
    s->addWidget(btnKAT, r++, 2);
    s->setRowStretch(r, 1);
    prawy->addWidget(pnlParametry, 1);
    auto *przyciski = new QHBoxLayout;
    btnModyfikuj = ui::named(new QPushButton(QStringLiteral("Zmiana ustawień"), this), QStringLiteral("btnModyfikuj"));
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnZapisz, "D_ZAPISZ"}, {btnModyfikuj, "D_ZMIEN"}});
    przyciski->addWidget(btnModyfikuj);
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    // The help button stands at the right edge and opens the page F1 opens.
    btnHelp = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html"))
                  .button;
    btnHelp->setParent(this);
    przyciski->addWidget(btnHelp);
    prawy->addLayout(przyciski);
    uklad->addLayout(prawy, 1);
    // Tab and Enter go from "Zmiana ustawień" into the settings and from the last one on to
    // "Zapisz"; Enter passes the folder's button by. Esc is the cancel button's key, below.
    QWidget *kolejnosc[] = {btnModyfikuj, chbCzyPrzelewy, chbKsiegPrzelewy, cmbKod, edtSyntetykaPrzelewow, edtTresc,
                            edtTrescGr,   edtSciezkaImportu, btnKAT,        btnZapisz, btnAnuluj, btnHelp};
    // setTabOrder links two neighbours at a time, so the pairs must run in sequence: the 12
    // widgets make 11 links.
    for (std::size_t i = 1; i < std::size(kolejnosc); ++i)
        QWidget::setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
    ui::WindowKeys klawiszeOkna;
    // Esc must go through btnAnuluj, which drops the changes; a plain close would ask whether to
    // save them.
    klawiszeOkna.escapeCloses = false;
    klawiszeOkna.passedBy = {btnKAT};
    ui::installWindowKeys(this, klawiszeOkna);

    // F2, Ctrl+S and Esc are the window's own keys, so they act wherever its cursor is, ahead of
    // the main window's keys.
    const struct {
        const char *nazwa;
        QKeySequence klawisz;
        QPushButton *przycisk;
    } klawisze[] = {{"actModyfikuj", QKeySequence(Qt::Key_F2), btnModyfikuj},
                    {"actZapisz", QKeySequence(Qt::CTRL | Qt::Key_S), btnZapisz},
                    {"actAnuluj", QKeySequence(Qt::Key_Escape), btnAnuluj}};
    for (const auto &k : klawisze) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(k.nazwa));
        a->setShortcut(k.klawisz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        QPushButton *b = k.przycisk;
        // The key clicks the button instead of calling the handler, so both take the same path and
        // a disabled button ignores its key too.
        connect(a, &QAction::triggered, b, [b] { b->click(); });
        b->setToolTip(k.klawisz.toString(QKeySequence::NativeText));
    }
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmParametryPrzelewow::btnModyfikujClick);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmParametryPrzelewow::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmParametryPrzelewow::btnAnulujClick);
    connect(btnKAT, &QPushButton::clicked, this, [this] {
        const QString k = ui::chooseFolder(this, QStringLiteral("Ścieżka importu przelewów"), edtSciezkaImportu->text());
        // An empty result means no folder was chosen, and the old path stays.
        if (!k.isEmpty()) {
            edtSciezkaImportu->setText(k);
            // Set by hand, because setText does not emit textEdited.
            m_bZmieniono = true;
        }
    });
    // toggled also fires when the program sets the box, which is why vWczytaj blocks the signals
    // of these two.
    for (QCheckBox *c : {chbCzyPrzelewy, chbKsiegPrzelewy})
        connect(c, &QCheckBox::toggled, this, [this] { m_bZmieniono = true; });
    // textEdited and, for the list below, activated come only from the user, so loading the values
    // needs no blocking here.
    for (QLineEdit *e : {edtSyntetykaPrzelewow, edtTresc, edtTrescGr, edtSciezkaImportu})
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
    connect(cmbKod, &QComboBox::activated, this, [this] { m_bZmieniono = true; });
    vWczytaj();
    pnlParametry->setEnabled(false);
    // The selector names the panel, so the colour does not spread to the controls on it. Pale
    // yellow goes with the locked state, grey with editing.
    pnlParametry->setStyleSheet(QStringLiteral("QWidget#pnlParametry { background: #ffffe1; }"));
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmParametryPrzelewow::~TfrmParametryPrzelewow()
{
    if (frmParametryPrzelewow == this)
        frmParametryPrzelewow = nullptr;
}

// Fills the code list first, since the stored code can be selected only once its item exists.
// Items are added without clearing the list, so this is meant to run once per window.
void TfrmParametryPrzelewow::vWczytaj()
{
    fb::Query *k = DMP->queKodyDokJV;
    k->close();
    k->open();
    // Each item shows code and description but carries the ID, which is what the settings row
    // stores.
    for (k->first(); !k->eof(); k->next())
        cmbKod->addItem(k->fieldByName(QStringLiteral("KOD")).asString() + QStringLiteral("  ")
                            + k->fieldByName(QStringLiteral("OPIS")).asString(),
                        k->fieldByName(QStringLiteral("ID")).asInteger());
    fb::Query *q = DMP->queParametry;
    q->close();
    q->open();
    // Without a settings row the controls keep their empty state, and bZapisz later has nothing to
    // write.
    if (q->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak parametrów"), ui::MessageBox::Icon::Warning);
        return;
    }
    // Holds back toggled until the end of the method; otherwise a box loaded as checked would mark
    // the settings as changed.
    const QSignalBlocker b1(chbCzyPrzelewy), b2(chbKsiegPrzelewy);
    chbCzyPrzelewy->setChecked(pole("CZY_PRZELEW").asInteger() == 1);
    chbKsiegPrzelewy->setChecked(pole("KSIEGOWAC_PRZELEWY").asInteger() == 1);
    // An ID not in the list gives index -1, which leaves no item selected.
    cmbKod->setCurrentIndex(cmbKod->findData(pole("ID_KODU_DOK_PRZELEWU").asInteger()));
    edtSyntetykaPrzelewow->setText(pole("SYNTETYKA_PRZELEWOW").asString());
    edtTresc->setText(pole("TRESC_PRZELEWOW").asString());
    edtTrescGr->setText(pole("TRESC_PRZELEWOW_GRUPOWANYCH").asString());
    edtSciezkaImportu->setText(pole("SCIEZKA_IMPORTU_PRZELEWOW").asString());
}

void TfrmParametryPrzelewow::btnModyfikujClick()
{
    // A level below 1 may look but not edit, so the panel stays locked. Without the main data
    // module there is no level to ask for and editing is open.
    if (dmMain && uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmParametryPrzelewow")) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), uprawnieniaMain()->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    pnlParametry->setEnabled(true);
    pnlParametry->setStyleSheet(QStringLiteral("QWidget#pnlParametry { background: rgb(222, 222, 222); }"));
    chbCzyPrzelewy->setFocus(Qt::TabFocusReason);
}

// Copies all controls into the row and stores it, and returns false only when that failed, which
// tells the callers to keep the window open. With no settings row there is nothing to save and it
// counts as success.
bool TfrmParametryPrzelewow::bZapisz()
{
    fb::Query *q = DMP->queParametry;
    if (q->isEmpty())
        return true;
    try {
        q->edit();
        pole("CZY_PRZELEW").setValue(chbCzyPrzelewy->isChecked() ? 1 : 0);
        pole("KSIEGOWAC_PRZELEWY").setValue(chbKsiegPrzelewy->isChecked() ? 1 : 0);
        // No selection is stored as null, not as 0, so it cannot be taken for a code's ID.
        pole("ID_KODU_DOK_PRZELEWU").setValue(cmbKod->currentIndex() >= 0 ? cmbKod->currentData() : QVariant());
        pole("SYNTETYKA_PRZELEWOW").setValue(edtSyntetykaPrzelewow->text());
        pole("TRESC_PRZELEWOW").setValue(edtTresc->text());
        pole("TRESC_PRZELEWOW_GRUPOWANYCH").setValue(edtTrescGr->text());
        pole("SCIEZKA_IMPORTU_PRZELEWOW").setValue(edtSciezkaImportu->text());
        DMP->vZapiszWiersz(q);
        // The data module reads the settings again at once, so the rest of the program does not go
        // on with the old ones.
        DMP->vWczytajParametry();
        m_bZmieniono = false;
        return true;
    } catch (const std::exception &e) {
        // Takes the row out of editing so that a second try can start with edit() again. The
        // controls keep what was typed and m_bZmieniono stays set.
        if (q->isEditing())
            q->cancel();
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
}

bool TfrmParametryPrzelewow::btnZapiszClick()
{
    // Unchanged settings skip the save. After a failed one the window stays open with the entered
    // values.
    if (m_bZmieniono && !bZapisz())
        return false;
    DMP->vWczytajParametry();
    // Tells canClose that the decision has been made, so close() goes through without a question.
    m_bZamknij = true;
    close();
    return true;
}

void TfrmParametryPrzelewow::btnAnulujClick()
{
    // Cleared before closing, so the changes are dropped without a question. The row itself is
    // untouched, as the controls are copied to it only in bZapisz.
    m_bZmieniono = false;
    m_bZamknij = true;
    close();
}

// Decides on a close that did not come from the two buttons. Yes closes only if the save succeeds;
// any other answer closes and leaves the stored settings as they were.
bool TfrmParametryPrzelewow::canClose()
{
    if (m_bZamknij || !m_bZmieniono)
        return true;
    if (ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać zmiany w parametrach ?")) == ui::MessageBox::Button::Yes)
        return bZapisz();
    return true;
}

void TfrmParametryPrzelewow::closing()
{
    // Closes the two queries vWczytaj opened; they belong to the shared data module and would
    // otherwise stay open after the window.
    DMP->queParametry->close();
    DMP->queKodyDokJV->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Cleared here as well as in the destructor, so the pointer is null from the close on, even if
    // the object lives a little longer.
    if (frmParametryPrzelewow == this)
        frmParametryPrzelewow = nullptr;
}
