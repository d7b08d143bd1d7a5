#pragma once
// The parameters window of the goods receipt statement (R2, "Zestawienia PZ"): the range of
// months, every warehouse or one, receipt lines or sums only, and the order; the print action
// lays the statement out.

#include "oknozestawienia.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class CZestawieniePZ;

namespace report {
class Report;
}

class TfrmZestawienia : public TfrmOknoZestawienia {
    Q_OBJECT
public:
    // iTryb 1: `owner` (disabled by the caller) is enabled again when the window closes.
    explicit TfrmZestawienia(QWidget *owner = nullptr, int iTryb = 0);
    ~TfrmZestawienia() override;

    QComboBox *cmbOd = nullptr, *cmbDo = nullptr, *cmbMagazyn = nullptr;
    QRadioButton *rbWszystkieMagazyny = nullptr, *rbWybranyMagazyn = nullptr;
    QRadioButton *rbPozycjami = nullptr, *rbSumarycznie = nullptr;
    QRadioButton *rbNumer = nullptr, *rbData = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iOd = 0, iDo = 0, iMagazyn = -1;

    // The choices as the statement's settings.
    void vUstaw(CZestawieniePZ &z) const;
    report::Report *raport(const CZestawieniePZ &dane) const;
    void vDrukuj();

private:
    std::vector<int> m_okresy, m_magazyny;
};

extern TfrmZestawienia *frmZestawienia;
