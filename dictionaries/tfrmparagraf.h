#pragma once
// The paragraphs of the budget classification (JV_PARAGRAFY): the list on the generic list
// base, its grid showing the hidden paragraph editor's rows; also the pickers of the account
// editor and of the budget report lines.

#include "bases/tfrmqzgrid.h"

class TfrmParagrafDane;

class TfrmParagraf : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmParagraf(QWidget *owner, bool choice);
    ~TfrmParagraf() override;

    void vUstawOkno() override;
    void vUsun() override;
    TfrmParagrafDane *dane() const;
};

extern TfrmParagraf *frmParagraf;
