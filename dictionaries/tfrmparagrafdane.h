#pragma once
// The paragraph editor (JV_PARAGRAFY): code, name and description in the header, the
// paragraph's cost positions in the grid under it, edited through a hidden editor.

#include "tfrmqzdanegrid.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmParagrafDane : public TfrmQZDaneGrid {
    Q_OBJECT
public:
    TfrmParagrafDane(QWidget *owner, const QString &generator);
    ~TfrmParagrafDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QPlainTextEdit *edtOpis = nullptr;

    void vUstawOkno() override;
    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vPrzedEdycjaPozycji() override;
};
