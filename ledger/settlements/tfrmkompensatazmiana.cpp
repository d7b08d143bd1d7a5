/*
 * Offers the amount and remark of one item for change and gives the amount back only once it reads
 * as a decimal. The constructor fills both fields and ties the save action to vZapisz and the
 * cancel action to the dialog's reject. vZapisz puts the parsed amount into kwota before it
 * accepts, while the remark is not copied and stays in edtUwagi.
 */
#include "tfrmkompensatazmiana.h"

#include "corelib/session/sesja.h"

#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmKompensataZmiana::TfrmKompensataZmiana(QWidget *owner, const QString &sUwagi, const sys::Decimal &kwotaPoczatkowa)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TfrmKompensataZmiana"));
    setWindowTitle(QStringLiteral("Zmiana warunków tworzeonej kompensaty"));
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtKwota = ui::named(new QLineEdit(this), QStringLiteral("edtKwota"));
    edtKwota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The mask groups the digits with blanks, so this text can carry blanks inside the number when
    // vZapisz reads it back.
    edtKwota->setText(sys::formatNumber(QStringLiteral("### ### ### ##0.00"), kwotaPoczatkowa));
    edtUwagi = ui::named(new QLineEdit(this), QStringLiteral("edtUwagi"));
    edtUwagi->setMaxLength(60);
    edtUwagi->setText(sUwagi);
    pola->addRow(QStringLiteral("Kwota"), edtKwota);
    pola->addRow(QStringLiteral("Uwagi"), edtUwagi);
    uklad->addLayout(pola);
    // Without dmMain there is no session to ask, and the buttons are then made with a null image
    // list.
    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    QAction *zapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"),
                                      QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                      QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    connect(zapisz, &QAction::triggered, this, [this] { vZapisz(); });
    connect(anuluj, &QAction::triggered, this, &QDialog::reject);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(new QLabel(QStringLiteral("Ctrl+S"), this));
    dol->addWidget(ui::pictureButton(QStringLiteral("btnZapisz"), zapisz, przyciski, 5));
    dol->addWidget(new QLabel(QStringLiteral("Esc"), this));
    dol->addWidget(ui::pictureButton(QStringLiteral("btnAnuluj"), anuluj, przyciski, 0));
    // F1 and the help button 8 pixels from the right edge.
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/J_V/PlanKontDane.html"));
    dol->addSpacing(16);
    dol->addWidget(pomoc.button);
    // Only the right margin is replaced, which brings the help button, the last in its row, to the
    // 8 pixels; the other three keep the style's values.
    const QMargins m = uklad->contentsMargins();
    uklad->setContentsMargins(m.left(), m.top(), 8, m.bottom());
    uklad->addLayout(dol);
    edtKwota->setFocus();
}

void TfrmKompensataZmiana::vZapisz()
{
    // trimmed() takes off the outer blanks only; those between digit groups are left to parse.
    const std::optional<sys::Decimal> k = sys::Decimal::parse(edtKwota->text().trimmed());
    // A refusal leaves the dialog open and kwota as it was, so the typed text can be mended.
    if (!k) {
        ui::MessageBox::show(this, QStringLiteral("Błąd kwoty."), QStringLiteral("Niepoprawnie wprowadzona kwota!"),
                             ui::MessageBox::Icon::Warning);
        edtKwota->setFocus();
        return;
    }
    // kwota must be set before accept(), which ends the dialog and lets the caller read it.
    kwota = k->rounded(2);
    accept();
}
