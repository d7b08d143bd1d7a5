#pragma once
// The accounting-operation schemes ("Schematy operacji"): a short upper-case symbol with a
// name and a description per kind of operation. Stand-alone dictionary list.

#include "tfrmkartotekalista.h"

class TfrmSchematy_Operacji : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmSchematy_Operacji(QWidget *owner, bool choice);
    ~TfrmSchematy_Operacji() override;

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    QString sZapytanie() const override;
};

extern TfrmSchematy_Operacji *frmSchematy_Operacji;
