/*
 * Lets the user close the next open month of the VAT registers or take back the last closing. The
 * CZamkniecieVat object owned by the window does the work: vPokazMiesiac asks it for the current
 * state and derives the texts and the visible buttons from the answer, and both button handlers
 * act through it and then call vPokazMiesiac again. The constructor ends with that same call, so
 * the object and the widgets it touches have to exist by then.
 */
#include "tfrmzamkniecierejestru.h"
#include "zamkniecievat.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <ui/windowkeys.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <ui/dialogparts.h>

TfrmZamkniecieRejestru *frmZamkniecieRejestru = nullptr;

TfrmZamkniecieRejestru::TfrmZamkniecieRejestru(QWidget *owner, int)
    : ui::MdiChild(QStringLiteral("TfrmZamkniecieRejestru"), owner)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setCaption(QStringLiteral("Zamknięcie Rejestru VAT"));
    setMinimumSize(430, 200);
    ui::installWindowKeys(this, {});
    zamkniecie = new CZamkniecieVat(this);
    auto *uklad = new QVBoxLayout(this);
    auto *opis = new QLabel(QStringLiteral("Miesiąc do zamknięcia w Rejestrach VAT:"), this);
    pnlMiesiac = ui::named(new QLabel(this), QStringLiteral("pnlMiesiac"));
    pnlMiesiac->setAlignment(Qt::AlignCenter);
    pnlMiesiac->setFrameShape(QFrame::Panel);
    pnlMiesiac->setFrameShadow(QFrame::Sunken);
    pnlMiesiac->setMinimumHeight(40);
    QFont f = pnlMiesiac->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    pnlMiesiac->setFont(f);
    btnZamknijRejestr = ui::named(new QPushButton(QStringLiteral("&Zamknij Rejestr VAT"), this), QStringLiteral("btnZamknijRejestr"));
    btnWycofajZamkniecie =
        ui::named(new QPushButton(QStringLiteral("&Wycofaj zamknięcie"), this), QStringLiteral("btnWycofajZamkniecie"));
    btnWycofajZamkniecie->setToolTip(QStringLiteral("Otwiera ostatni zamknięty miesiąc (hasło awaryjne)"));
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(btnZamknijRejestr);
    przyciski->addWidget(btnWycofajZamkniecie);
    uklad->addWidget(opis);
    uklad->addWidget(pnlMiesiac);
    lblOstatni = ui::named(new QLabel(this), QStringLiteral("lblOstatni"));
    uklad->addWidget(lblOstatni);
    uklad->addStretch();
    uklad->addLayout(przyciski);
    connect(btnZamknijRejestr, &QPushButton::clicked, this, &TfrmZamkniecieRejestru::btnZamknijRejestrClick);
    connect(btnWycofajZamkniecie, &QPushButton::clicked, this, &TfrmZamkniecieRejestru::btnWycofajZamkniecieClick);
    vPokazMiesiac();
}

TfrmZamkniecieRejestru::~TfrmZamkniecieRejestru()
{
    // The header only forward-declares the class, so the deletion has to stand here, where
    // zamkniecievat.h is included.
    delete zamkniecie;
    // The global may already point to a newer window, which must not be forgotten when an older
    // one goes.
    if (frmZamkniecieRejestru == this)
        frmZamkniecieRejestru = nullptr;
}

void TfrmZamkniecieRejestru::vPokazMiesiac()
{
    const CZamkniecieVat::Stan s = zamkniecie->stan();
    iMiesiac = s.iDoZamkniecia;
    pnlMiesiac->setText(s.sDoZamkniecia);
    // With every month closed iMiesiac is 13, so 13 <= 12 hides the button; December, 12, can
    // still be closed.
    btnZamknijRejestr->setVisible(iMiesiac <= 12);
    btnWycofajZamkniecie->setVisible(s.iOstatniZamkniety > 0);
    lblOstatni->setText(s.iOstatniZamkniety > 0 ? QStringLiteral("Ostatni zamknięty miesiąc: ") + s.sOstatniZamkniety
                                                : QStringLiteral("Żaden miesiąc nie jest zamknięty."));
}

void TfrmZamkniecieRejestru::btnZamknijRejestrClick()
{
    // The outcome is not examined: vPokazMiesiac reads the state again, so the window is right
    // whether the month was closed or not.
    zamkniecie->bZamknij();
    vPokazMiesiac();
}

void TfrmZamkniecieRejestru::btnWycofajZamkniecieClick()
{
    zamkniecie->bWycofaj();
    vPokazMiesiac();
}

void TfrmZamkniecieRejestru::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
