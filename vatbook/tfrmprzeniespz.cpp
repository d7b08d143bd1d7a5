/*
 * Lets the user choose a period and posts that period's goods receipts through dekretacjapz. The
 * combo box and m_okresy run in parallel: the chosen index picks the period ID kept in iOkres,
 * which bPrzenies passes on. The receipt list is disabled while this window is open, and closing()
 * brings it back.
 */
#include "tfrmprzeniespz.h"
#include "dekretacjapz.h"
#include "oknozestawienia.h"
#include "tfrmpz.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrzeniesPZ *frmPrzeniesPZ = nullptr;

TfrmPrzeniesPZ::TfrmPrzeniesPZ(TfrmPZ *lista)
    : ui::MdiChild(QStringLiteral("TfrmPrzeniesPZ"), nullptr), m_lista(lista)
{
    frmPrzeniesPZ = this;
    setCaption(QStringLiteral("Dekretacja PZ"));
    // Esc closes the window; Enter presses the button the cursor stands on and walks no fields.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Przenieś  PZ tki wystawione w miesiącu :"), this));
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    cmbOkres->setToolTip(QStringLiteral("Wybierz okres za który chcesz przenieść PZ do JV"));
    uklad->addWidget(cmbOkres);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    btnPrzenies = ui::named(new QPushButton(QStringLiteral("Przenieś"), this), QStringLiteral("btnPrzenies"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    przyciski->addWidget(btnPrzenies);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);

    iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;
    // Done before the handler below is connected, so filling the combo box does not itself
    // overwrite iOkres through it.
    bWczytajOkresy(this, m_okresy, {cmbOkres}, iOkres);
    connect(cmbOkres, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i < int(m_okresy.size()))
            iOkres = m_okresy[std::size_t(i)];
    });
    connect(btnPrzenies, &QPushButton::clicked, this, [this] { bPrzenies(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmPrzeniesPZ::~TfrmPrzeniesPZ()
{
    if (frmPrzeniesPZ == this)
        frmPrzeniesPZ = nullptr;
}

bool TfrmPrzeniesPZ::bPrzenies()
{
    // Without a known period nothing is posted and no message is shown.
    if (iOkres <= 0)
        return false;
    return dekretacjapz::bDekretujPZMiesiaca(this, iOkres);
}

void TfrmPrzeniesPZ::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // vPowrot enables the list, which disabled itself when it showed this window, and rereads it
    // so that the postings appear. A list already closed is left alone.
    if (m_lista && !m_lista->isClosed())
        m_lista->vPowrot();
}
