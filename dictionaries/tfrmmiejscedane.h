#pragma once
// The cost-centre editor: short code (upper case, unique), ledger code (unique as typed, as
// long as the configured cost-centre code length allows), name and description.

#include "tfrmkartotekadane.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmMiejsceDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmMiejsceDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmMiejsceDane() override;

    QLineEdit *edtSymbol = nullptr;
    QLineEdit *edtFK = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QPlainTextEdit *edtOpis = nullptr;

protected:
    void vSprawdz() override;

private:
    bool bSprawdzJV(const QString &sKod);
};

extern TfrmMiejsceDane *frmMiejsceDane;
