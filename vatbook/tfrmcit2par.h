#pragma once
// The CIT-2 parameters ("CIT-2 Parametry"): which ledger accounts' turnovers or balances add to
// or subtract from each computed box of the return.

#include "parametrydeklaracji.h"

class TfrmCIT2Par : public vat::ParametryDeklaracji {
    Q_OBJECT
public:
    explicit TfrmCIT2Par(QWidget *owner);
    ~TfrmCIT2Par() override;

    fb::Query *queCIT2Par = nullptr;
    fb::DataSource *dscCIT2Par = nullptr;

protected:
    void vWypelnij(bool bNowy) override;
    QStringList bledy() override;
    QVariantMap wartosci() const override;
    void closing() override;
};

extern TfrmCIT2Par *frmCIT2Par;
