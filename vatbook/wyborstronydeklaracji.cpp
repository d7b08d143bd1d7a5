/*
 * Builds the page chooser shared by the printed returns. The constructor lays out the page buttons
 * and routes both the print button and Ctrl+P to btnDrukujClick, which each concrete return
 * implements and where iStrona tells it the page. Printing does not close the dialog here.
 */
#include "wyborstronydeklaracji.h"

#include "corelib/session/sesja.h"

#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/windowkeys.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vat {

WyborStronyDeklaracji::WyborStronyDeklaracji(QWidget *owner, const QString &sNazwa, const QString &sFormularz, int iStron,
                                             int iSzerokosc)
    : QDialog(owner)
{
    setObjectName(sNazwa);
    setWindowTitle(QStringLiteral("Deklaracja"));
    resize(iSzerokosc, 180);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(sFormularz, this));
    auto *grupa = ui::named(new QGroupBox(QStringLiteral("Wybierz :"), this), QStringLiteral("RadioGroupStrony"));
    auto *h = new QHBoxLayout(grupa);
    // The buttons share the group box as parent, which makes Qt keep them mutually exclusive.
    for (int i = 0; i < iStron; ++i) {
        // The last page's item ends in a blank, as the form's own list writes it.
        m_strony << new QRadioButton(QStringLiteral("  %1 - strona").arg(i + 1) + (i == 2 ? QStringLiteral(" ") : QString()), grupa);
        h->addWidget(m_strony.back());
    }
    // front() needs an item, so iStron must be at least 1.
    m_strony.front()->setChecked(true);
    uklad->addWidget(grupa);
    auto *dol = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    // Without dmMain the buttons simply stay without icons.
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    // Enter moves on to the next control, and prints only on "Drukuj" itself (as does Ctrl+P);
    // Esc closes.
    ui::installWindowKeys(this, {});
    // Push buttons in a QDialog are auto-default, which would let Enter press one of them while
    // another control has the focus.
    btnDrukuj->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    dol->addStretch();
    dol->addWidget(btnDrukuj);
    dol->addWidget(ui::named(new QLabel(QStringLiteral("Ctr-P"), this), QStringLiteral("lblDrukuj")));
    dol->addSpacing(12);
    dol->addWidget(btnAnuluj);
    dol->addWidget(ui::named(new QLabel(QStringLiteral("Esc"), this), QStringLiteral("lblAnuluj")));
    uklad->addLayout(dol);
    // The lambda calls the pure virtual on a click, by which time the derived object is fully
    // built.
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { btnDrukujClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this, [this] { btnDrukujClick(); });
    m_strony.front()->setFocus();
}

int WyborStronyDeklaracji::iStrona() const
{
    for (int i = 0; i < m_strony.size(); ++i)
        if (m_strony[i]->isChecked())
            return i + 1;
    // Reached when no button is checked; page 1 is then the answer.
    return 1;
}

} // namespace vat
