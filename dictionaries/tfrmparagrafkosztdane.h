#pragma once
// The editor of a paragraph's cost position (JV_PARAGRAFY_KOSZT): code and name in the header,
// the position's analytic positions in the grid under it, edited through a hidden editor.

#include "tfrmklasyfikacjadane.h"

class TfrmParagrafKosztDane : public TfrmKlasyfikacjaDane {
    Q_OBJECT
public:
    TfrmParagrafKosztDane(QWidget *owner, const QString &generator);
    ~TfrmParagrafKosztDane() override;

    void vUstawOkno() override;
    void vZerujZapisano() override;
};
