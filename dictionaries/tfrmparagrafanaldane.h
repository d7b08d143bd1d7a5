#pragma once
// The editor of an analytic position of a paragraph's cost position (JV_PARAGRAFY_ANAL): code
// and name, the code unique without regard to case among the positions of one cost position.

#include "bases/tfrmqzdane.h"

class QLineEdit;

class TfrmParagrafAnalDane : public TfrmQZDane {
    Q_OBJECT
public:
    TfrmParagrafAnalDane(QWidget *owner, const QString &generator);
    ~TfrmParagrafAnalDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
};
