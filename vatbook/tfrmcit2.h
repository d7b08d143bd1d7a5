#pragma once
// The CIT-2 advance returns: the list (TfrmCIT2, "Deklaracje CIT-2") with new, change, delete,
// lock and unlock, and the editor of one return (TfrmCIT2Dane) on the form's pages: the
// taxpayer (a natural person's data for one), the period with the boxes of C and D, the tax's
// boxes of E, F and G, the attachments and the person filling it in; the input boxes typed or
// computed from the ledger, the advances of earlier months, the totals, the checks and the save.
// A locked return is read-only.

#include "edytordeklaracji.h"
#include "listadeklaracji.h"
#include "wyborstronydeklaracji.h"

#include <QMap>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TfrmCIT2 : public vat::ListaDeklaracji {
    Q_OBJECT
public:
    explicit TfrmCIT2(QWidget *owner);
    ~TfrmCIT2() override;
    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void vBlokada(bool bZablokuj);
    // The statement of the returns by months, with the company stamp, in the preview.
    void btnWydrukClick();

protected:
    ui::MdiChild *edytor() const override;
    void closing() override;
};

class TfrmCIT2Dane : public vat::EdytorDeklaracji {
    Q_OBJECT
public:
    TfrmCIT2Dane(ui::MdiChild *lista, int iTryb);
    ~TfrmCIT2Dane() override;

    QTabWidget *pgcStrony = nullptr;
    QDateEdit *edtData_od = nullptr, *edtData_do = nullptr;
    QRadioButton *rbZlozenie = nullptr, *rbKorekta = nullptr;
    QRadioButton *rbFizycznyNie = nullptr, *rbFizycznyTak = nullptr;
    QWidget *pnlFizyczny = nullptr;
    QLineEdit *edtDataWypelnienia = nullptr, *edtDataUrodzenia = nullptr, *edtTelefonI = nullptr;
    QLabel *lblOkres = nullptr, *lblPodstawa = nullptr; // repeated over the tax's page
    QMap<QString, QLineEdit *> zalaczniki;         // ZAL1 ... ZAL3
    QMap<QString, QLineEdit *> pola;
    QMap<int, QLineEdit *> pozycje; // input boxes
    QMap<int, QLabel *> sumy;       // totals
    QPushButton *btnPobierz = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnParametry = nullptr;

    void btnPobierzClick();
    // The taxpayer's header from the company record (a new return starts with it).
    void vPobierzDaneFirmy();
    // "Pobierz tylko dane Firmowe z parametrów formy": the header filled again (refused for a
    // locked return and to a user who may only look).
    void vOdswiezNaglowek();
    void vPrzeliczSumy();
    void vPokazOkres();
    QString sBledy() override;
    // The parameters window over the disabled editor.
    void btnParametryClick();

protected:
    void vZapiszDoWiersza() override;
    // The saved return is now the one being changed: a second save must not add it again.
    void vZapisana() override;
    // A new return not saved has no row to print; the page choice prints the saved return.
    void vWyborStrony() override;
    void closing() override;
};

// The choice of the page of the printed return ("Deklaracja").
class TfrmWydrukCIT2 : public vat::WyborStronyDeklaracji {
    Q_OBJECT
public:
    explicit TfrmWydrukCIT2(QWidget *owner);
    QRadioButton *rbStrona[2] = {nullptr, nullptr};
    void btnDrukujClick() override;
};

extern TfrmCIT2 *frmCIT2;
extern TfrmCIT2Dane *frmCIT2Dane;
