#pragma once
// The VAT-7 parameters ("VAT-7 Parametry"): which register lines (group, rate, net, VAT or
// gross) or which ledger accounts' turnovers and balances add to or subtract from each box of
// the return.

#include "parametrydeklaracji.h"

class TfrmVAT7Par : public vat::ParametryDeklaracji {
    Q_OBJECT
public:
    explicit TfrmVAT7Par(QWidget *owner);
    ~TfrmVAT7Par() override;

    fb::Query *queVAT7Par = nullptr;
    fb::DataSource *dscVAT7Par = nullptr;
    QWidget *pnlVat = nullptr, *pnlKonta = nullptr;
    QComboBox *cmbJaki = nullptr, *cmbGrupaRejestru = nullptr, *cmbStawkaVat = nullptr, *cmbTyp = nullptr;

    // "Drukuj parametry": the listing of the rows in the print preview, stamped.
    void DrukujParametryClick();

protected:
    void vWypelnij(bool bNowy) override;
    QStringList bledy() override;
    QVariantMap wartosci() const override;
    void closing() override;
};

extern TfrmVAT7Par *frmVAT7Par;
