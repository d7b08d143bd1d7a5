#include "wyborstronydeklaracji.h"

#include <ui/mdi.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
    for (int i = 0; i < iStron; ++i) {
        m_strony << new QRadioButton(QStringLiteral("  %1 - strona").arg(i + 1), grupa);
        h->addWidget(m_strony.back());
    }
    m_strony.front()->setChecked(true);
    uklad->addWidget(grupa);
    auto *dol = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    dol->addStretch();
    dol->addWidget(btnDrukuj);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { btnDrukujClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

int WyborStronyDeklaracji::iStrona() const
{
    for (int i = 0; i < m_strony.size(); ++i)
        if (m_strony[i]->isChecked())
            return i + 1;
    return 1;
}

} // namespace vat
