#pragma once
// The posting-text editor: one JV_DEKRETY_TRESC row, its event number (unique among the
// texts), the text and the debit and credit account symbols it belongs to. The posting-text
// list keeps it hidden and shows it for each add and change.

#include "bases/tfrmqzdane.h"

class QLineEdit;

class TfrmDekretTrescDane : public TfrmQZDane {
    Q_OBJECT
public:
    TfrmDekretTrescDane(QWidget *owner, const QString &generator);
    ~TfrmDekretTrescDane() override;

    QLineEdit *edtNumer = nullptr;
    QLineEdit *edtKontoWN = nullptr;
    QLineEdit *edtKontoMA = nullptr;
    QLineEdit *edtTresc = nullptr;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;

protected:
    void showEvent(QShowEvent *event) override;
};
