#pragma once
// The VAT rates dictionary ("Słownik-Stawki VAT") and its editor: rates listed in their order,
// added (inactive, of the taxed class), changed and deleted within the window's rights; the
// placeholder rate and rates used by VAT lines are not deleted.

#include "slownikvat.h"

#include <ui/mdi.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmStawkiVatDane : public slownikvat::Edytor {
    Q_OBJECT
public:
    // iStawka 0 with bEdycja false: a new rate; otherwise the rate to change.
    TfrmStawkiVatDane(QWidget *owner, int iStawka, bool bEdycja);

    QLineEdit *edtSymbol = nullptr, *edtStawka = nullptr, *edtOpis = nullptr, *edtKolejny = nullptr, *edtKodFiskalny = nullptr;
    QCheckBox *chbAktywny = nullptr;

    // The checks in their order; false after the first refusal's message.
    bool bSprawdzDane();
protected:
    // Checks, draws a new rate's ID and writes; false (shown) after a refusal.
    bool bZapisz() override;

private:
    int m_iStawka = 0;
    bool m_bEdycja = false;
};

class TfrmStawkiVat : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmStawkiVat(QWidget *owner = nullptr, int = 0);
    ~TfrmStawkiVat() override;

    QTableWidget *grdStawki = nullptr;
    QPushButton *btnDodaj = nullptr, *btnZmien = nullptr, *btnUsun = nullptr;

    void vOdswiez(int iStawka = -1);
    int iBiezaca() const; // the current row's rate ID, -1 when none
    void vDodaj();
    void vZmien();
    void vUsun();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;
};

extern TfrmStawkiVat *frmStawkiVat;
