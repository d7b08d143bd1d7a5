#pragma once
// The department editor: code (at most 5 characters, unique as typed) and name (at most 30).

#include "tfrmkartotekadane.h"

class QLineEdit;

class TfrmDzialDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmDzialDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmDzialDane() override;

    QLineEdit *edtFK = nullptr;
    QLineEdit *edtNazwa = nullptr;

protected:
    void vSprawdz() override;
};

extern TfrmDzialDane *frmDzialDane;
