#pragma once
// Balances of every account of the chart up to a chosen period, narrowed to the accounts
// under a synthetic account chosen in the list at the left.

#include "ledger/core/tfrmzestawieniejv.h"

class TfrmSaldaAnal : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmSaldaAnal();
    ~TfrmSaldaAnal() override;

protected:
    QString sWywolanie() const override;
};

extern TfrmSaldaAnal *frmSaldaAnal;
