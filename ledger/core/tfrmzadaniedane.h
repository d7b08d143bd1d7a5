#pragma once
// The ledger task editor: code and name of one JV_ZADANIE row, the code in capitals, not
// empty and unique among the tasks. The task list keeps it hidden and shows it for each add
// and change.

#include "bases/tfrmqzdane.h"

class QLineEdit;

class TfrmZadanieDane : public TfrmQZDane {
    Q_OBJECT
public:
    TfrmZadanieDane(QWidget *owner, const QString &generator);
    ~TfrmZadanieDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;

protected:
    void showEvent(QShowEvent *event) override;
};
