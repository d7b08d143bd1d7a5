#pragma once
// Balances of every account of the chart up to a chosen period, narrowed to the accounts
// under a synthetic account chosen in the list at the left.

#include "ledger/core/tfrmzestawieniejv.h"

class QTabWidget;

class TfrmSaldaAnal : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmSaldaAnal();
    ~TfrmSaldaAnal() override;

    QTabWidget *pgFiltr = nullptr;

protected:
    QString sWywolanie() const override;
};

extern TfrmSaldaAnal *frmSaldaAnal;
