#pragma once
// The ledger tasks (JV_ZADANIE: a short code and a name that a posting can carry) as a list
// window over its hidden editor; as a picker it hands the current task's ID back in the
// caller's Tag.

#include "bases/tfrmqzgrid.h"

class TfrmZadanieDane;

class TfrmZadanie : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmZadanie(QWidget *owner, bool choice);
    ~TfrmZadanie() override;

    void vUstawOkno() override;
    TfrmZadanieDane *dane() const;
};
