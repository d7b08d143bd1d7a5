#include "tfrmzestawienia.h"

#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <ui/dateedit.h>
#include <ui/messagebox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmZestawieniaPrzelewow::TfrmZestawieniaPrzelewow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmZestawienia"));
    setWindowTitle(QStringLiteral("Przelewy-Zestawienia"));
    auto *s = new QGridLayout(this);
    s->addWidget(new QLabel(QStringLiteral("Jakie:"), this), 0, 0);
    rbWszystkie = new QRadioButton(QStringLiteral("Wszystkie"), this);
    rbZaznaczone = new QRadioButton(QStringLiteral("Zaznaczone do wystawienia"), this);
    auto *g = new QButtonGroup(this);
    g->addButton(rbWszystkie);
    g->addButton(rbZaznaczone);
    rbWszystkie->setChecked(true);
    s->addWidget(rbWszystkie, 0, 1);
    s->addWidget(rbZaznaczone, 0, 2);
    chbTermin = new QCheckBox(QStringLiteral("Z terminem płatności do :"), this);
    DateTimePickerTermin = new ui::DateEdit(QDate::currentDate(), this);
    s->addWidget(new QLabel(QStringLiteral("Termin płatności"), this), 1, 0);
    s->addWidget(chbTermin, 1, 1);
    s->addWidget(DateTimePickerTermin, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Skrót :"), this), 2, 0);
    edtSkrot = new QLineEdit(this);
    s->addWidget(edtSkrot, 2, 1);
    lbNazwaKontrahenta = new QLabel(this);
    s->addWidget(lbNazwaKontrahenta, 2, 2);
    auto *dol = new QHBoxLayout;
    btnDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnDrukuj->setAutoDefault(false);
    dol->addStretch();
    dol->addWidget(btnDrukuj);
    dol->addWidget(btnAnuluj);
    s->addLayout(dol, 3, 0, 1, 3);
    connect(edtSkrot, &QLineEdit::editingFinished, this, &TfrmZestawieniaPrzelewow::edtSkrotExit);
    connect(DateTimePickerTermin, &QDateEdit::dateChanged, this, [this] { chbTermin->setChecked(true); });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaPrzelewow::btnDrukujClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmZestawieniaPrzelewow::edtSkrotExit()
{
    iIdKontrahenta = -1;
    lbNazwaKontrahenta->clear();
    const QString t = edtSkrot->text().trimmed();
    if (t.isEmpty())
        return;
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                              QStringLiteral("select first 1 ID, PELNA from KL_KONTAKT where SKROT = ? order by ID"), {t});
    if (!s->eof()) {
        iIdKontrahenta = s->field(0).asInteger();
        lbNazwaKontrahenta->setText(s->field(1).asString());
    }
    s->close();
}

bool TfrmZestawieniaPrzelewow::bWybor(raportprzelewow::Wybor *w)
{
    edtSkrotExit();
    if (!edtSkrot->text().trimmed().isEmpty() && iIdKontrahenta < 0) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Określ prawidłowo kontrahenta "), ui::MessageBox::Icon::Warning);
        return false;
    }
    w->bTylkoZaznaczone = rbZaznaczone->isChecked();
    w->termin = chbTermin->isChecked() ? DateTimePickerTermin->date() : QDate();
    w->iKontrahent = iIdKontrahenta;
    return true;
}

void TfrmZestawieniaPrzelewow::btnDrukujClick()
{
    raportprzelewow::Wybor w;
    if (!bWybor(&w))
        return;
    setEnabled(false);
    raportprzelewow::vPodglad(this, w);
    setEnabled(true);
}
