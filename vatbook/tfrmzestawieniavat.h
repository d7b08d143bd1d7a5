#pragma once
// The parameters window of the VAT register printout (R3, "Zestawienia VAT"): the side, the
// VAT period, one register or all, one group or all, by invoice or summary only; the print
// action lays out the register in the preview.

#include "oknozestawienia.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class CRejestrVat;

namespace report {
class Report;
}

class TfrmZestawieniaVat : public TfrmOknoZestawienia {
    Q_OBJECT
public:
    // iTryb 0: an MDI child of the application; 1: over `owner`, which the caller disabled and
    // which is enabled again when this window closes.
    explicit TfrmZestawieniaVat(QWidget *owner = nullptr, int iTryb = 0);
    ~TfrmZestawieniaVat() override;

    QComboBox *cmbRodzaj = nullptr;
    QComboBox *cmbOkres = nullptr;
    QRadioButton *rbWszystkieRejestry = nullptr, *rbWybranyRejestr = nullptr;
    QComboBox *cmbRejestr = nullptr;
    QRadioButton *rbWszystkieGrupy = nullptr, *rbWybranaGrupa = nullptr;
    QComboBox *cmbGrupa = nullptr;
    QRadioButton *rbFakturami = nullptr, *rbSumarycznie = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    // The help button at the right of the buttons' row: the register's help page, as F1.
    QPushButton *btnPomoc = nullptr;

    int iRodzaj = 1, iOkres = 0, iRejestr = 0, iGrupa = 0;

    // The printout of the current choices, laid out from the figures (the caller owns it).
    report::Report *raport(const CRejestrVat &dane) const;
    void vDrukuj();

private:
    void vWczytajListy();
    std::vector<int> m_okresy, m_rejestry, m_grupy;
};

extern TfrmZestawieniaVat *frmZestawieniaVat;
