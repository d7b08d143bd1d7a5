#pragma once
// The parameters window of the output and input VAT statements (R4, "Zestawienia-Podatek"):
// the range of VAT periods and the kind; the print action lays the statement out in the preview.

#include "oknozestawienia.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class CPodatekVat;

namespace report {
class Report;
}

class TfrmZestawieniaPodatek : public TfrmOknoZestawienia {
    Q_OBJECT
public:
    explicit TfrmZestawieniaPodatek(QWidget *owner = nullptr, int iTryb = 0);
    ~TfrmZestawieniaPodatek() override;

    QComboBox *cmbOd = nullptr, *cmbDo = nullptr;
    QRadioButton *rbNalezny = nullptr, *rbNaliczony = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iOd = 0, iDo = 0;

    report::Report *raport(const CPodatekVat &dane) const;
    void vDrukuj();

private:
    std::vector<int> m_okresy;
};

extern TfrmZestawieniaPodatek *frmZestawieniaPodatek;
