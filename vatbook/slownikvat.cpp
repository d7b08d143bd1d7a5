/*
 * Holds the common parts of the dictionary windows: lists that know which column carries the row's
 * ID, combo boxes filled with ID and text, conversions from a field to a database value, the
 * permission check and the base dialog Edytor. A list made by lista stores its ID column as a
 * property, which idWiersza and wybierz use and through them wypelnij, to find the same row again
 * after a refill. Edytor keeps a changed flag that vSledz connects to the fields; saving goes
 * through the bZapisz of the concrete editor, from the button, Ctrl+S or the question asked on
 * closing.
 */
#include "slownikvat.h"

#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>

namespace slownikvat {

namespace {
const char *const kKolumnaId = "kolumnaId";

// A missing or negative property means the last column, so -1 passed to lista selects it.
int kolumnaId(const QTableWidget *t)
{
    const QVariant k = t->property(kKolumnaId);
    return k.isValid() && k.toInt() >= 0 ? k.toInt() : t->columnCount() - 1;
}
} // namespace

QTableWidget *lista(QWidget *rodzic, const QString &nazwa, const QStringList &kolumny, int iKolumnaId)
{
    auto *t = ui::named(new QTableWidget(rodzic), nazwa);
    t->setProperty(kKolumnaId, iKolumnaId);
    t->setColumnCount(int(kolumny.size()));
    t->setHorizontalHeaderLabels(kolumny);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->setTabKeyNavigation(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void wypelnij(QTableWidget *t, const QList<QStringList> &wiersze)
{
    // Both the ID and the position are taken before the rows are removed, as clearing the table
    // loses the current row.
    const int iPoprzedni = idWiersza(t);
    const int w0 = t->currentRow();
    t->setRowCount(0);
    for (const QStringList &r : wiersze) {
        const int w = t->rowCount();
        t->insertRow(w);
        for (int i = 0; i < t->columnCount(); ++i)
            t->setItem(w, i, new QTableWidgetItem(r.value(i).trimmed()));
    }
    // If the old row is gone, the cursor stays at its position: with the last of 6 rows deleted,
    // w0 is 5 and is clamped to 4. The test for rows comes first because clamp needs an upper
    // bound not below 0.
    if (t->rowCount() > 0 && !(iPoprzedni != 0 && wybierz(t, iPoprzedni)))
        t->setCurrentCell(std::clamp(w0, 0, t->rowCount() - 1), 0);
    t->resizeColumnsToContents();
}

// Returns 0 when no row is current or the ID cell holds no number, so 0 cannot serve as a real ID.
int idWiersza(const QTableWidget *t)
{
    const int w = t->currentRow();
    const QTableWidgetItem *k = w >= 0 ? t->item(w, kolumnaId(t)) : nullptr;
    return k ? k->text().toInt() : 0;
}

bool wybierz(QTableWidget *t, int iId)
{
    for (int w = 0; w < t->rowCount(); ++w)
        if (const QTableWidgetItem *k = t->item(w, kolumnaId(t)); k && k->text().toInt() == iId) {
            t->setCurrentCell(w, 0);
            return true;
        }
    return false;
}

void wypelnij(QComboBox *c, const QList<QStringList> &wiersze)
{
    c->clear();
    for (const QStringList &r : wiersze)
        c->addItem(r.value(1).trimmed(), r.value(0).toInt());
    // Adding to an empty combo box selects its first entry, so the selection is cleared and the
    // user has to choose.
    c->setCurrentIndex(-1);
}

bool bPrawo(QWidget *okno, const QString &sKlasa, int iPoziom)
{
    // Without dmMain the right is refused. Level 3 and above gets the message about deleting,
    // lower ones that about adding and editing.
    if (dmMain && uprawnieniaMain()->iPobierzUprawnienieOkna(sKlasa) >= iPoziom)
        return true;
    ui::error(okno, QStringLiteral("Brak uprawnień"),
              dmMain ? (iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji) : QStringLiteral("Brak uprawnień"));
    return false;
}

// Three results: 12 gives the number, an empty field a null QVariant, and 12a gives nullopt, which
// the caller must test for before using the value.
std::optional<QVariant> liczba(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(n);
}

QVariant tekst(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

Edytor::Edytor(QWidget *owner, const QString &sPytanie)
    : QDialog(owner), m_sPytanie(sPytanie)
{
    btnZapisz = ui::named(new QPushButton(QStringLiteral("&Zapisz"), this), QStringLiteral("btnZapisz"));
    btnZapisz->setToolTip(QStringLiteral("Ctrl+S"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setToolTip(QStringLiteral("Esc"));
    // Enter moves between the fields; only the buttons and Ctrl+S save.
    btnZapisz->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    connect(btnZapisz, &QPushButton::clicked, this, &Edytor::vZapisz);
    connect(btnAnuluj, &QPushButton::clicked, this, &Edytor::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this, &Edytor::vZapisz);
}

QWidget *Edytor::przyciski()
{
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch();
    l->addWidget(btnZapisz);
    l->addWidget(btnAnuluj);
    return w;
}

// textEdited comes from typing and not from setText, so loading a row into the fields does not
// mark it as changed. activated and clicked in the two overloads below work the same way.
void Edytor::vSledz(QLineEdit *e)
{
    connect(e, &QLineEdit::textEdited, this, &Edytor::vZmieniony);
}

void Edytor::vSledz(QComboBox *c)
{
    connect(c, &QComboBox::activated, this, &Edytor::vZmieniony);
}

void Edytor::vSledz(QCheckBox *c)
{
    connect(c, &QCheckBox::clicked, this, &Edytor::vZmieniony);
}

void Edytor::vZapisz()
{
    // A refused save keeps the dialog open with the changed flag still set.
    if (!bZapisz())
        return;
    m_bZmieniony = false;
    accept();
}

void Edytor::reject()
{
    // Esc and "Anuluj" drop what was typed.
    m_bZmieniony = false;
    QDialog::reject();
}

void Edytor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    QWidget *w = focusWidget();
    // A field that already has the focus keeps it; otherwise the focus chain is walked to the
    // first usable field that is not one of the two buttons. The chain is circular, so the walk
    // stops on returning to the dialog.
    if (w && w != btnZapisz && w != btnAnuluj)
        return;
    for (QWidget *n = nextInFocusChain(); n && n != this; n = n->nextInFocusChain())
        if (n != btnZapisz && n != btnAnuluj && n->isVisibleTo(this) && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)
            && isAncestorOf(n)) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
}

void Edytor::closeEvent(QCloseEvent *e)
{
    // The order of the conditions matters: the question appears only after a change, and bZapisz
    // runs only on Yes.
    if (m_bZmieniony
        && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), m_sPytanie, ui::MessageBox::Icon::Question,
                                ui::MessageBox::Buttons::YesNo)
               == ui::MessageBox::Button::Yes
        && bZapisz()) {
        // Saved: the window closes as after the save button. A refused check has shown its
        // message; the change is then dropped as the window closes.
        m_bZmieniony = false;
        e->accept();
        // Sets the Accepted result, so the caller sees the same outcome as after the save button.
        accept();
        return;
    }
    m_bZmieniony = false;
    QDialog::closeEvent(e);
}

} // namespace slownikvat
