#pragma once
// The budget-control schemes ("Schematy kontroli budżetowej"): each defines one comparison of
// the budget statement, two sides of accounts read as turnover or balance. List window on
// the generic list base with its hidden record editor.

#include "bases/tfrmqzgrid.h"

class TfrmSchematBudzetDane;

class TfrmSchematBudzet : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmSchematBudzet(QWidget *owner, bool choice);
    ~TfrmSchematBudzet() override;

    void vUstawOkno() override;
    // The editor shows over the middle of the list.
    TfrmSchematBudzetDane *dane() const;
};

extern TfrmSchematBudzet *frmSchematBudzet;
