#pragma once

#include "tfrmzestawieniexq.h"

class QSpinBox;

class TfrmZestawienieDok : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieDok(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieDok() override;
    zestawienia::Wybor *rgCzyWybranyDok = nullptr, *rgCzyWybranyKontrahent = nullptr, *rgCzySumar = nullptr, *rgUklad = nullptr,
                       *rgStrona = nullptr;
    QComboBox *cmbRodzaj = nullptr, *cmbKontrahent = nullptr;
    QSpinBox *spOd = nullptr, *spDo = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;

private:
    // M2, M2.2 and M2.3 by warehouse, document by document.
    bool bDokumenty(zestawienia::Wydruk &w, int iKod, int iKontr);
    // M3 by item and counterparty.
    bool bPobrania(zestawienia::Wydruk &w, int iKod, int iKontr);
    std::vector<int> m_kody, m_kontrahenci;
};

extern TfrmZestawienieDok *frmZestawienieDok;
