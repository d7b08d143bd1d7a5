#pragma once
// The paragraph editor (JV_PARAGRAFY): code, name and description in the header, the
// paragraph's cost positions in the grid under it, edited through a hidden editor.

#include "tfrmklasyfikacjadane.h"

class QPlainTextEdit;

class TfrmParagrafDane : public TfrmKlasyfikacjaDane {
    Q_OBJECT
public:
    TfrmParagrafDane(QWidget *owner, const QString &generator);
    ~TfrmParagrafDane() override;

    QPlainTextEdit *edtOpis = nullptr;

    void vUstawOkno() override;
    void vZerujZapisano() override;
};
