#pragma once
// The posting texts (JV_DEKRETY_TRESC: numbered event texts with the debit and credit account
// symbols they belong to) as a list window over its hidden editor; as a picker it hands the
// current text's ID back in the caller's Tag.

#include "bases/tfrmqzgrid.h"

class TfrmDekretTrescDane;

class TfrmDekretTresc : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmDekretTresc(QWidget *owner, bool choice);
    ~TfrmDekretTresc() override;

    void vUstawOkno() override;
    TfrmDekretTrescDane *dane() const;
};
