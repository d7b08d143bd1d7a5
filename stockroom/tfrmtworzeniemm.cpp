/*
 * Confirms and creates the receipt side of a warehouse transfer. The window names the target
 * warehouse; its button and F10 run one action into btnWybierzClick, which has
 * magazyn::utworzMPlus write the document, reports the outcome and closes the window. closing()
 * then enables the owner again and hands it iIdMPlus, so an owner that wants the result has to set
 * poZamknieciu before the window closes.
 */
#include "tfrmtworzeniemm.h"

#include "mplus.h"
#include "tdmm.h"
#include "wspolne.h"

#include "corelib/session/sesja.h"

#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTworzenieMM::TfrmTworzenieMM(QWidget *owner, int iIdMMinus, int iMagazynCel)
    : ui::MdiChild(QStringLiteral("TfrmTworzenieMM")), m_owner(owner), m_iIdMMinus(iIdMMinus)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Tworzenie M+"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    pnlMag = ui::named(new QLabel(sNumerMagazynu(iMagazynCel), this), QStringLiteral("pnlMag"));
    QFont f = pnlMag->font();
    f.setBold(true);
    pnlMag->setFont(f);
    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Utwórz M+"), QKeySequence(Qt::Key_F10));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, [this] { btnWybierzClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    btnWybierz = ui::named(new QPushButton(QStringLiteral("Utwórz M+ (F10)"), this), QStringLiteral("btnWybierz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("M+ zostanie utworzony w magazynie :"), this));
    gora->addWidget(pnlMag, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    resize(360, 145);
}

TfrmTworzenieMM::~TfrmTworzenieMM() = default;

// One try per window: iIdMPlus leaves 0 with the first result, the -1 of a failure included, so a
// second F10 cannot make another M+ for the same M-.
void TfrmTworzenieMM::btnWybierzClick()
{
    if (!dmMain || !DMM || iIdMPlus != 0)
        return;
    magazyn::Blokady b = magazyn::blokady(*DMM);
    b.bKasowanieMM = true;
    // The last argument depends on iZakresNumeracji: when that is 0, a 0 goes in place of the
    // month, otherwise iMcBiezacy does.
    const magazyn::WynikMPlus w =
        magazyn::utworzMPlus(sesjaMain()->dbGlowna, b, sesjaMain()->PobierzUzytkownik(), m_iIdMMinus, DMM->iNumeryAuto == 1,
                             DMM->iRokBiezacy, DMM->iZakresNumeracji != 0 ? DMM->iMcBiezacy : 0);
    iIdMPlus = w.iIdMPlus;
    if (w.iIdMPlus < 0)
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Nie utworzono dokumentu M+ !\n\n") + w.sBlad,
                             ui::MessageBox::Icon::Error);
    else
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Utworzono dokument M+ ") + QString::number(w.iNumer) + QStringLiteral("\n w magazynie : ") +
                                 w.sMagazynNumer);
    close();
}

// Runs on cancelling too: poZamknieciu then gets 0, and -1 after a failure, so the receiver may
// take only a positive value for a document's ID.
void TfrmTworzenieMM::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (poZamknieciu)
        poZamknieciu(iIdMPlus);
}
