/*
 * Asks for a cash document's number and leaves the outcome in DM->iNrKasowy. vPodajNrKasowy runs
 * the dialog modally; btnZapiszClick tidies the number, looks it up through CDekretacja and
 * accepts with the ID found or, if the user agrees, with 0. The value starts as -1 and is set to
 * it again when the dialog ends without acceptance.
 */
#include "tfrmpodajnrkasowego.h"
#include "dekretacja.h"
#include "tdm.h"

#include <ui/messagebox.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

TfrmPodajNrKasowego *frmPodajNrKasowego = nullptr;

TfrmPodajNrKasowego::TfrmPodajNrKasowego(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPodajNrKasowego"));
    setWindowTitle(QStringLiteral("Podaj Nr Rejestru Kasowego"));
    resize(330, 160);
    auto *uklad = new QGridLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Podaj nr Rejestru kasowego :"), this), 0, 0, 1, 2);
    pnlSymbol = new QLabel((DM ? DM->sSymbolKasowego : QString()) + QLatin1Char('/'), this);
    pnlSymbol->setObjectName(QStringLiteral("pnlSymbol"));
    edtNumer = new QLineEdit(this);
    edtNumer->setObjectName(QStringLiteral("edtNumer"));
    edtNumer->setMaxLength(6);
    uklad->addWidget(pnlSymbol, 1, 0);
    uklad->addWidget(edtNumer, 1, 1);
    auto *przyciski = new QHBoxLayout;
    btnZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    // With neither button taking Enter, that key in the number field ends the edit without saving.
    btnZapisz->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski, 2, 0, 1, 2);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmPodajNrKasowego::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &TfrmPodajNrKasowego::btnZapiszClick);
    // This also fires when the focus leaves the field, so an empty field is passed over: otherwise
    // going to Anuluj would bring up the error.
    connect(edtNumer, &QLineEdit::editingFinished, this, [this] {
        if (!edtNumer->text().trimmed().isEmpty())
            bNormalizuj();
    });
    edtNumer->setFocus();
    if (DM)
        DM->iNrKasowy = -1;
    frmPodajNrKasowego = this;
}

TfrmPodajNrKasowego::~TfrmPodajNrKasowego()
{
    if (frmPodajNrKasowego == this)
        frmPodajNrKasowego = nullptr;
}

// Surrounding spaces are ignored, 0 is accepted, and letters, an empty text or a negative number
// are refused. The field is rewritten only on success.
bool TfrmPodajNrKasowego::bNormalizuj()
{
    bool ok = false;
    const int n = edtNumer->text().trimmed().toInt(&ok);
    if (!ok || n < 0) {
        ui::error(this, QString(), QStringLiteral("Wstaw poprawny numer"));
        return false;
    }
    edtNumer->setText(TDM::sUzupelnijZerami(n));
    return true;
}

// Every path that returns without accept() leaves the dialog open for another try.
void TfrmPodajNrKasowego::btnZapiszClick()
{
    if (!DM)
        return;
    if (edtNumer->text().trimmed().isEmpty()) {
        ui::error(this, QString(), QStringLiteral("Wstaw numer"));
        return;
    }
    if (!bNormalizuj())
        return;
    const int n = edtNumer->text().toInt();
    const int id = CDekretacja(this).iDokumentKasowy(n);
    if (id > 0) {
        DM->iNrKasowy = id;
        accept();
        return;
    }
    // The field has been normalised by now, so the question shows the number in its padded form.
    const QString sSzukany = DM->sSymbolKasowego + QLatin1Char('/') + edtNumer->text();
    if (ui::MessageBox::show(this, QString(),
                             QStringLiteral("Brak rejestru kasowego   ") + sSzukany +
                                 QStringLiteral("\nCzy założyć kolejny numer rejestru kasowego ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) == ui::MessageBox::Button::Yes) {
        DM->iNrKasowy = 0;
        accept();
        return;
    }
    // The user declined a new document, so the answer goes back to cancelled while the dialog
    // stays open.
    DM->iNrKasowy = -1;
}

void vPodajNrKasowy(QWidget *owner)
{
    if (!DM)
        return;
    DM->iNrKasowy = -1;
    if (owner)
        owner->setEnabled(false);
    {
        // The dialog has a block of its own so that it is destroyed before the owner is enabled
        // again.
        TfrmPodajNrKasowego okno(owner);
        okno.exec();
        // Closed in any way but by a found or a new number: cancelled.
        if (okno.result() != QDialog::Accepted)
            DM->iNrKasowy = -1;
    }
    if (owner)
        owner->setEnabled(true);
}
