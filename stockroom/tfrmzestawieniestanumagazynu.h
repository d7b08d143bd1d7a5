#pragma once

#include "tfrmzestawieniexq.h"

class TfrmZestawienieStanuMagazynu : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieStanuMagazynu(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieStanuMagazynu() override;
    zestawienia::Wybor *rgUklad = nullptr, *rgCzySumar = nullptr, *rgStrona = nullptr, *rgZerowe = nullptr, *rgDrukKM = nullptr;
    // The warehouses whose last closed month lies before the month preceding the chosen day's
    // (years and months compared); empty when all warehouses are not chosen.
    QString sOstrzezenie() const;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

extern TfrmZestawienieStanuMagazynu *frmZestawienieStanuMagazynu;
