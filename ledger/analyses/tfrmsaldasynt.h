#pragma once
// Balances of the synthetic accounts up to a chosen period, with the list's totals.

#include "ledger/core/tfrmzestawieniejv.h"

class QLineEdit;

class TfrmSaldaSynt : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmSaldaSynt();
    ~TfrmSaldaSynt() override;

    QLineEdit *edtWN = nullptr, *edtMA = nullptr, *edtPerWN = nullptr, *edtPerMA = nullptr;

protected:
    QString sWywolanie() const override;
    void vPoOtwarciu() override;
    void vOpisyWydruku(QStringList &linie) const override;
};

extern TfrmSaldaSynt *frmSaldaSynt;
