#pragma once
// The edit window of an operation scheme: symbol (at most five capitals, unique), name and
// description, on the list's own row.

#include "tfrmkartotekadane.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmSchematy_OperacjiDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmSchematy_OperacjiDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmSchematy_OperacjiDane() override;

    QLineEdit *edtSymbol = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QPlainTextEdit *memOpis = nullptr;

protected:
    void vSprawdz() override;
};

extern TfrmSchematy_OperacjiDane *frmSchematy_OperacjiDane;
