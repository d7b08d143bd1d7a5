/*
 * Adds two choice groups to the common report window and overrides the step that fills the
 * printout.
 */
#pragma once

#include "tfrmzestawieniexq.h"

class TfrmZestawienieIndeksy : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieIndeksy(QWidget *owner, bool bZDokumentow);
    ~TfrmZestawienieIndeksy() override;
    zestawienia::Wybor *rgUklad = nullptr, *rgID = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

extern TfrmZestawienieIndeksy *frmZestawienieIndeksy;
