#pragma once
// The editor of a paragraph's cost position (JV_PARAGRAFY_KOSZT): code and name in the header,
// the position's analytic positions in the grid under it, edited through a hidden editor.

#include "tfrmqzdanegrid.h"

class QLineEdit;

class TfrmParagrafKosztDane : public TfrmQZDaneGrid {
    Q_OBJECT
public:
    TfrmParagrafKosztDane(QWidget *owner, const QString &generator);
    ~TfrmParagrafKosztDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;

    void vUstawOkno() override;
    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vPrzedEdycjaPozycji() override;
};
