#pragma once
// The budget statement by scheme: the first side's classified accounts against the second
// side's accounts of the same classification, per account or summed per paragraph.

#include "bases/tfrmqzzest.h"

class TfrmPrezentacjaBudzet : public TfrmQZZest {
    Q_OBJECT
public:
    explicit TfrmPrezentacjaBudzet(QWidget *owner, bool bWybor = false);
    ~TfrmPrezentacjaBudzet() override;

    int iSchemat = 0;
    bool bWyborSchematu = false;
    QString sKontaStrony1, sKontaStrony2;
    QAction *actPrzelaczSum = nullptr;
    bool m_bBlad = false;

    void vOdswiez() override;
    void vDrukuj() override;
    void vTemp1() override;
    void vBudujParametryWydruku();
    // The picker's return, the filter chooser's, the first focus.
    void FormActivate() override;
};

extern TfrmPrezentacjaBudzet *frmPrezentacjaBudzet;
