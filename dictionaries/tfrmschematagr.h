#pragma once
// The aggregation schemes ("Schematy agregacji"): which characters of an account's symbol
// form the group key of the aggregated account-state statement, which synthetic accounts
// take part and up to five exclusions. List window on the generic list base with its hidden
// record editor.

#include "bases/tfrmqzgrid.h"

class TfrmSchematAgrDane;

class TfrmSchematAgr : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmSchematAgr(QWidget *owner, bool choice);
    ~TfrmSchematAgr() override;

    void vUstawOkno() override;
    // The editor shows over the middle of the list.
    TfrmSchematAgrDane *dane() const;
};

extern TfrmSchematAgr *frmSchematAgr;
