/*
 * Lets the user pick a standard posting text and keep the dictionary of such texts. The list
 * window fills its grid through listyvat::tresci and opens TfrmTrescDane to add or change one
 * text; that editor writes through slownikidane and hands back the record's ID by iTresc(). After
 * a saved add or change, and after a confirmed deletion, the list is read again from the database
 * instead of being patched in place. When the dialog ends, done() copies the current row's text to
 * DM->sWybranaTresc, and bWybrano() tells a deliberate choice from a plain close.
 */
#include "tfrmtresc.h"
#include "listyvat.h"
#include "slownikidane.h"
#include "tdm.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <sys/codepage.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of the constructor and cleared by the destructor, so it is null whenever no such
// window exists.
TfrmTresc *frmTresc = nullptr;

namespace {

// The key under which bPrawo() looks up the user's rights: right 1 is asked for adding and
// changing, right 3 for deleting.
const QString kKlasa = QStringLiteral("TfrmTresc");

} // namespace

TfrmTrescDane::TfrmTrescDane(QWidget *owner, bool bEdycja, int iTresc)
    : slownikvat::Edytor(owner, QStringLiteral("Zapisać wprowadzone zmiany w treści ?")), m_bEdycja(bEdycja), m_iTresc(iTresc)
{
    setObjectName(QStringLiteral("frmTrescDane"));
    setWindowTitle(bEdycja ? QStringLiteral("Zmiana treści") : QStringLiteral("Dopis treści"));
    setMinimumWidth(520);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtTresc = ui::named(new QLineEdit(this), QStringLiteral("edtTresc"));
    // The limit holds for typed text and for setText() alike.
    edtTresc->setMaxLength(100);
    pola->addRow(QStringLiteral("Treść:"), edtTresc);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski());
    vSledz(edtTresc);
    // The buttons come first in the dialog's order: the cursor starts in the text.
    edtTresc->setFocus();
    // Only a change reads the stored text. A failed read is shown as a message here and the dialog
    // is still built, with the field left empty.
    if (bEdycja) {
        try {
            edtTresc->setText(slownikidane::wiersz(slownikidane::kTresci, iTresc).value(QStringLiteral("TRESC")).toString());
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        }
    }
}

// Passes ID 0 to iZapisz() for a new text and the record's own ID for a change. The returned ID is
// kept in m_iTresc, where vDodaj() finds it after exec() to select the new row.
bool TfrmTrescDane::bZapisz()
{
    try {
        m_iTresc = slownikidane::iZapisz(slownikidane::kTresci, m_bEdycja ? m_iTresc : 0, {{QStringLiteral("TRESC"), edtTresc->text()}});
        return true;
    } catch (const std::exception &e) {
        // A new text that was not written must not leave an ID behind. A change keeps its ID, so
        // that the next attempt writes to the same record.
        if (!m_bEdycja)
            m_iTresc = 0;
        ui::error(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd podczas zapisu\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

TfrmTresc::TfrmTresc(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTresc"));
    setWindowTitle(QStringLiteral("Wybierz  treść  do dekretacji dokumentu:"));
    resize(550, 400);
    auto *uklad = new QVBoxLayout(this);
    // The four buttons sit in a panel of their own so that vDodaj() and vZmien() can hide them
    // together while the editor is open.
    pnlPrzyciski = ui::named(new QWidget(this), QStringLiteral("pnlPrzyciski"));
    {
        auto *l = new QHBoxLayout(pnlPrzyciski);
        l->setContentsMargins(0, 0, 0, 0);
        btnDodaj = ui::named(new QPushButton(QStringLiteral("&Dodaj"), pnlPrzyciski), QStringLiteral("btnDodaj"));
        btnZmien = ui::named(new QPushButton(QStringLiteral("&Zmień"), pnlPrzyciski), QStringLiteral("btnZmien"));
        btnUsun = ui::named(new QPushButton(QStringLiteral("&Usuń"), pnlPrzyciski), QStringLiteral("btnUsun"));
        btnWybierz = ui::named(new QPushButton(QStringLiteral("&Wybierz"), pnlPrzyciski), QStringLiteral("btnWybierz"));
        for (QPushButton *b : {btnDodaj, btnZmien, btnUsun, btnWybierz}) {
            // In a QDialog push buttons are auto-default, so without this Enter in the search box
            // would press one of them.
            b->setAutoDefault(false);
            l->addWidget(b);
        }
        l->addStretch();
    }
    uklad->addWidget(pnlPrzyciski);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Wyszukaj ciąg znaków :"), this));
    edtSzukaj = ui::named(new QLineEdit(this), QStringLiteral("edtSzukaj"));
    szukaj->addWidget(edtSzukaj, 1);
    btnCzysc = ui::named(new QToolButton(this), QStringLiteral("btnCzysc"));
    btnCzysc->setText(QStringLiteral("X"));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    szukaj->addWidget(btnCzysc);
    uklad->addLayout(szukaj);
    // Column 0 must stay the text itself, because sBiezaca() reads it from there for the posting.
    grdTresc = slownikvat::lista(this, QStringLiteral("grdTresc"), {QStringLiteral("Treść"), QStringLiteral("ID"), QStringLiteral("Rodzaj")}, 1);
    // The spare width goes to the text in column 0 and not to the last column.
    grdTresc->horizontalHeader()->setStretchLastSection(false);
    grdTresc->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    uklad->addWidget(grdTresc, 1);
    // Each change of the search text reads the list again and ends the mode set by vWszystkie(),
    // so typing narrows the list once more.
    connect(edtSzukaj, &QLineEdit::textChanged, this, [this] {
        m_bWszystkie = false;
        vOdswiez();
    });
    connect(btnCzysc, &QToolButton::clicked, this, &TfrmTresc::vWszystkie);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmTresc::vDodaj);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmTresc::vZmien);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmTresc::vUsun);
    // Shared by the button and the double click. The flag is set before accept(), so it already
    // holds when done() runs and when exec() returns.
    auto wybierz = [this] {
        m_bWybrano = true;
        accept();
    };
    connect(btnWybierz, &QPushButton::clicked, this, wybierz);
    connect(grdTresc, &QTableWidget::cellDoubleClicked, this, wybierz);
    // The keys of the toolbar's buttons, as in the library's other dictionaries.
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this, &TfrmTresc::vDodaj);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &TfrmTresc::vZmien);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this, &TfrmTresc::vUsun);
    vOdswiez();
    frmTresc = this;
}

// The pointer is cleared only if it still names this window, as a later one may have taken it
// over.
TfrmTresc::~TfrmTresc()
{
    if (frmTresc == this)
        frmTresc = nullptr;
}

void TfrmTresc::vOdswiez()
{
    // Spaces around the search text do not count. With "ż" in the box the search runs; with the
    // Cyrillic "д" it stops below, unless vWszystkie() asked for the full list, which needs no
    // search text.
    const QString sSzukaj = edtSzukaj->text().trimmed();
    // The texts are kept in code page 1250: a letter outside it cannot be searched for. The list
    // stays as it is, and the box comes once while the search box holds such a letter.
    if (const QString znak = sys::firstCharacterOutside(sSzukaj, sys::CodePage::Windows1250);
        !m_bWszystkie && !znak.isEmpty()) {
        if (!m_bZnakOdrzucony)
            ui::showMessage(this, QStringLiteral("Tekst „%1” w polu „Wyszukaj ciąg znaków” zawiera znak „%2”, którego baza "
                                                 "danych nie może wyszukać (spoza polskiej strony kodowej Windows-1250). "
                                                 "Lista pozostaje bez zmian.")
                                      .arg(sSzukaj, znak));
        m_bZnakOdrzucony = true;
        return;
    }
    // Reached once the search text can be used or is not needed, so the next unsuitable letter is
    // told again.
    m_bZnakOdrzucony = false;
    try {
        slownikvat::wypelnij(grdTresc, listyvat::tresci(m_bWszystkie, sSzukaj));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// The mode lasts until the search text changes, so the refreshes after adding, changing or
// deleting keep showing the full list.
void TfrmTresc::vWszystkie()
{
    // Every text, whatever the search box still shows.
    m_bWszystkie = true;
    vOdswiez();
}

QString TfrmTresc::sBiezaca() const
{
    const int w = grdTresc->currentRow();
    return w >= 0 && grdTresc->item(w, 0) ? grdTresc->item(w, 0)->text() : QString();
}

void TfrmTresc::vDodaj()
{
    if (!slownikvat::bPrawo(this, kKlasa, 1))
        return;
    pnlPrzyciski->hide();
    TfrmTrescDane edytor(this, false);
    const bool bZapisane = edytor.exec() == QDialog::Accepted;
    pnlPrzyciski->show();
    if (bZapisane) {
        // The list must be read first: the new row has to be in the grid before it can be selected
        // by its ID.
        vOdswiez();
        slownikvat::wybierz(grdTresc, edytor.iTresc());
    }
}

void TfrmTresc::vZmien()
{
    // The row is tested before the right, so with an empty list nothing happens and no refusal is
    // shown.
    if (grdTresc->currentRow() < 0 || !slownikvat::bPrawo(this, kKlasa, 1))
        return;
    pnlPrzyciski->hide();
    TfrmTrescDane edytor(this, true, slownikvat::idWiersza(grdTresc));
    const bool bZapisane = edytor.exec() == QDialog::Accepted;
    pnlPrzyciski->show();
    if (bZapisane)
        vOdswiez();
}

void TfrmTresc::vUsun()
{
    if (grdTresc->currentRow() < 0 || !slownikvat::bPrawo(this, kKlasa, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną treść?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(slownikidane::kTresci, slownikvat::idWiersza(grdTresc));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Runs after a failed deletion too, so the grid shows what the database really holds.
    vOdswiez();
}

// QDialog sends accept(), reject() and the window's close through done(), so this one place covers
// them all. The text is stored before the base call, which hides the window and ends exec().
void TfrmTresc::done(int r)
{
    // However the window closes, its current text is the one handed to the posting.
    if (DM)
        DM->sWybranaTresc = sBiezaca();
    QDialog::done(r);
}
