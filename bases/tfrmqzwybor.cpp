/*
 * Builds a dialog with an empty panel for a derived dialog's controls above a bar holding the
 * accept and cancel buttons. The constructor makes the actions first, because the buttons are
 * built from them, and calls vInicjuj last. Both ways out end in QDialog::done, so a caller learns
 * the choice from the dialog's result. Accepting goes through vZapisz, which asks bSprawdzDane;
 * the hooks here do nothing or agree, and a derived dialog overrides the ones it needs.
 */
#include "tfrmqzwybor.h"

#include "corelib/session/sesja.h"

#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmQZWybor *frmQZWybor = nullptr;

TfrmQZWybor::TfrmQZWybor(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmQZWybor"));
    setWindowTitle(QStringLiteral("Wybór"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                   & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"),
                                QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    actHelp = ui::namedAction(this, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    connect(actZapisz, &QAction::triggered, this, [this] {
        vZapisz(true);
        // Ctrl+S always ends a modal dialog with mrYes; a refused input is reported by the check.
        done(mrYes);
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(actHelp, &QAction::triggered, this, [this] { vHelp(); });

    // Without dmMain there is no image list, and the buttons are created with a null one.
    ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza zapisz = qz::przycisk(this, actZapisz, QStringLiteral("btnZapisz"),
                                                     QStringLiteral("lblZapisz"), QStringLiteral("Ctrl+S"), obrazy, 14);
    const qz::PrzyciskKlawisza anuluj = qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"),
                                                     QStringLiteral("lblAnuluj"), QStringLiteral("Esc"), obrazy, 0);
    btnZapisz = zapisz.przycisk;
    btnAnuluj = anuluj.przycisk;
    tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {zapisz, anuluj});
    pnlWybor = ui::named(new QWidget(this), QStringLiteral("pnlWybor"));
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(50);
    auto *dol = new QVBoxLayout(pnlBottom);
    dol->setContentsMargins(0, 0, 0, 0);
    dol->addWidget(tlbToolbar);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlWybor, 1);
    uklad->addWidget(pnlBottom);
    // A virtual call made during construction reaches this class's vInicjuj, not a derived
    // override, so a derived dialog has to set up its own controls in its own constructor.
    vInicjuj();
}

TfrmQZWybor::~TfrmQZWybor()
{
    // The global pointer is cleared only if it still names this dialog, so destroying one instance
    // leaves a pointer to another intact.
    if (frmQZWybor == this)
        frmQZWybor = nullptr;
}

void TfrmQZWybor::vInicjuj() {}

// The check runs even when zamknij is false; the dialog is then left open whatever the answer.
// QDialog emits accepted() only for its own Accepted code, so mrYes is seen through the result or
// finished().
void TfrmQZWybor::vZapisz(bool zamknij)
{
    if (bSprawdzDane() && zamknij)
        done(mrYes);
}

void TfrmQZWybor::vHelp() {}

bool TfrmQZWybor::bSprawdzDane()
{
    return true;
}

void TfrmQZWybor::vUstawOkno() {}

void TfrmQZWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::centreOn(this, parentWidget());
}
