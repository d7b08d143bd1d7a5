#pragma once
// Opening balance, the period's and the accumulated turnovers and the balances at the start
// and end of the period of every synthetic account; the current account's figures below.

#include "ledger/core/tfrmzestawieniejv.h"

class QLineEdit;

class TfrmObrotySynt : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmObrotySynt();
    ~TfrmObrotySynt() override;

    // NARAST_WN, NARAST_MA, SALDO_WN_P, SALDO_MA_P, SALDO_WN_K, SALDO_MA_K of the current row.
    QList<QLineEdit *> edtBiezace;

protected:
    QString sWywolanie() const override;
    void vPoOtwarciu() override;

private:
    void vPokazBiezacy();
};

extern TfrmObrotySynt *frmObrotySynt;
