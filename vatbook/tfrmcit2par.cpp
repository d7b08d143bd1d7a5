/*
 * Builds the window in which ledger accounts are assigned to the computed boxes of the return. The
 * base class ParametryDeklaracji gets its names and texts from opis() and owns the query and the
 * inputs; this class lays them out and supplies what differs here: filling the inputs from the
 * current row, checking them, and handing the column values over. The boxes accepted are those of
 * vat::poleObliczaneCIT2(), so the check follows the computation without a second list. The global
 * frmCIT2Par points at the open window.
 */
#include "tfrmcit2par.h"
#include "zapisdeklaracji.h"

#include "cit2.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TfrmCIT2Par *frmCIT2Par = nullptr;

namespace {

// A free function, because its result goes to the base constructor, before any member of
// TfrmCIT2Par exists.
vat::OpisParametrow opis()
{
    return {QStringLiteral("TfrmCIT2Par"), QStringLiteral("frmCIT2Par"), QStringLiteral("CIT-2 Parametry"), QStringLiteral("TfrmCIT2"),
            QStringLiteral("RE_CIT2_PAR"), QStringLiteral("GEN_RE_CIT2_PAR_ID"),
            zapisdeklaracji::sParametryCIT2(),
            QStringLiteral("CIT2Par \n\n")};
}

// Gives the user the accepted box numbers in the refusal message; boxes 8 and 9 would read "8, 9".
QString sPolaObliczane()
{
    QStringList l;
    for (int n : vat::poleObliczaneCIT2())
        l << QString::number(n);
    return l.join(QStringLiteral(", "));
}

} // namespace

TfrmCIT2Par::TfrmCIT2Par(QWidget *owner)
    : vat::ParametryDeklaracji(owner, opis())
{
    resize(565, 320);
    frmCIT2Par = this;
    // Second names for the base's query and source, not new objects: nothing here deletes them.
    queCIT2Par = queParametry;
    dscCIT2Par = dscParametry;
    DBGrid1->addColumn(QStringLiteral("POZYCJA"), QStringLiteral("Poz."), 40);
    DBGrid1->addColumn(QStringLiteral("NAZWA_W"), QStringLiteral("Konto"), 80);
    DBGrid1->addColumn(QStringLiteral("NAZWA_K"), QStringLiteral("Nazwa konta"), 200);
    DBGrid1->addColumn(QStringLiteral("STRONA"), QStringLiteral("Strona"), 45);
    DBGrid1->addColumn(QStringLiteral("ZNAK"), QStringLiteral("Znak"), 35);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->addColumn(QStringLiteral("ID_KONTA"), QStringLiteral("ID konta"), 50);

    auto *d = new QGridLayout(pnlDane);
    d->addWidget(new QLabel(QStringLiteral("Pozycja"), pnlDane), 0, 0);
    d->addWidget(edtPozycja, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Znak"), pnlDane), 0, 2);
    d->addWidget(edtZnak, 0, 3);
    d->addWidget(new QLabel(QStringLiteral("Konto"), pnlDane), 1, 0);
    auto *konto = new QHBoxLayout;
    konto->addWidget(edtKonto, 1);
    konto->addWidget(btnPlanKont);
    d->addLayout(konto, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Strona"), pnlDane), 1, 2);
    d->addWidget(cmbStrona, 1, 3);
    d->addWidget(lblNazwaKonta, 2, 1, 1, 3);
    vZakonczUklad();
}

TfrmCIT2Par::~TfrmCIT2Par()
{
    // The comparison keeps a newer window's pointer intact when an older one is destroyed later.
    if (frmCIT2Par == this)
        frmCIT2Par = nullptr;
}

void TfrmCIT2Par::vWypelnij(bool bNowy)
{
    // For a new row the texts come out empty without touching the query, which may have no current
    // row.
    auto t = [this, bNowy](const char *p) { return bNowy ? QString() : queParametry->fieldByName(QString::fromLatin1(p)).asString().trimmed(); };
    edtKonto->setText(t("NAZWA_W"));
    lblNazwaKonta->setText(t("NAZWA_K"));
    cmbStrona->setCurrentIndex(iStrona(t("STRONA")));
}

QStringList TfrmCIT2Par::bledy()
{
    QStringList b;
    bool ok = false;
    const QString sPoz = edtPozycja->text().trimmed();
    // A text that is no number leaves ok false, so "abc" skips the limit of 60 and gets the
    // message with the list of boxes, while "75" is reported as too large.
    const int poz = sPoz.toInt(&ok);
    const auto &pola = vat::poleObliczaneCIT2();
    if (sPoz.isEmpty())
        b << QStringLiteral(".Brak pozycji !\n");
    else if (ok && poz >= 60)
        b << QStringLiteral(".Za duza pozycja !\n");
    else if (!ok || std::find(pola.begin(), pola.end(), poz) == pola.end())
        // A row for a box the computation does not fill would be kept and never counted.
        b << QStringLiteral(".Pozycja %1 nie jest wyliczana w deklaracji (wyliczane: %2) !\n").arg(sPoz, sPolaObliczane());
    if (edtKonto->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak konta !\n");
    else if (iKonto() < 1)
        b << QStringLiteral(".Nie ma konta %1 w planie kont !\n").arg(edtKonto->text().trimmed());
    // The first entry of the combo counts as no choice, hence the test against 1 and not 0.
    if (cmbStrona->currentIndex() < 1)
        b << QStringLiteral(".Brak strony konta!\n");
    if (edtZnak->text().isEmpty())
        b << QStringLiteral(".Brak znaku!\n");
    else if (edtZnak->text() != QLatin1String("+") && edtZnak->text() != QLatin1String("-"))
        b << QStringLiteral(".Znak nie jest typu :( +   - )\n");
    return b;
}

QVariantMap TfrmCIT2Par::wartosci() const
{
    // Relies on bledy() having accepted the inputs: here a position that is not a number would
    // quietly become 0. STRONA keeps just the first two characters of the combo's text.
    return {{QStringLiteral("ID_KONTA"), iKonto()},
            {QStringLiteral("STRONA"), cmbStrona->currentText().left(2)},
            {QStringLiteral("ZNAK"), edtZnak->text()},
            {QStringLiteral("POZYCJA"), edtPozycja->text().trimmed().toInt()}};
}

void TfrmCIT2Par::closing()
{
    vat::ParametryDeklaracji::closing();
    if (frmCIT2Par == this)
        frmCIT2Par = nullptr;
}
