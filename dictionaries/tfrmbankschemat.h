#pragma once
// The bank-file schemes ("Schematy przelewów bankowych"): one row per format in which the
// transfer orders write their bank files; a bank points to one of them. List window on the
// generic list base with its hidden record editor.

#include "bases/tfrmqzgrid.h"

class TfrmBankSchematDane;

class TfrmBankSchemat : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmBankSchemat(QWidget *owner, bool choice);
    ~TfrmBankSchemat() override;

    void vUstawOkno() override;
    // The editor shows over the middle of the list.
    TfrmBankSchematDane *dane() const;
};

extern TfrmBankSchemat *frmBankSchemat;
