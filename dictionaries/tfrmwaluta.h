#pragma once
// The currencies (symbol and name) as a list window and its hidden record editor; the same
// list serves as the currency picker of other windows.

#include "bases/tfrmqzdane.h"
#include "bases/tfrmqzgrid.h"

class QLineEdit;

class TfrmWalutaDane : public TfrmQZDane {
    Q_OBJECT
public:
    TfrmWalutaDane(QWidget *owner, const QString &generator);
    ~TfrmWalutaDane() override;

    QLineEdit *edtSymbol = nullptr;
    QLineEdit *edtOpis = nullptr;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
};

class TfrmWaluta : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmWaluta(QWidget *owner, bool choice);
    ~TfrmWaluta() override;

    void vUstawOkno() override;
    TfrmWalutaDane *dane() const;
};

extern TfrmWaluta *frmWaluta;
extern TfrmWalutaDane *frmWalutaDane;
