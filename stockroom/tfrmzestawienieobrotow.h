#pragma once

#include "tfrmzestawieniexq.h"

// M4 (4) and M44 (44): each item's opening balance, receipts, issues and closing balance over a
// period, price group by price group, with the documents that moved the stock.
class TfrmZestawienieObrotow : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieObrotow(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieObrotow() override;
    zestawienia::Wybor *rgCzySumar = nullptr, *rgUklad = nullptr, *rgStrona = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

extern TfrmZestawienieObrotow *frmZestawienieObrotow;
