/*
 * Declares the material costs report window, whose variant number picks one of two printouts.
 */
#pragma once

#include "tfrmzestawieniexq.h"

class TfrmZestawienieKosztow : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieKosztow(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieKosztow() override;
    zestawienia::Wybor *rgCzyWybranyDok = nullptr, *rgCzyWybraneKP = nullptr, *rgCzySumar = nullptr, *rgStrona = nullptr;
    QComboBox *cmbRodzaj = nullptr, *cmbKP = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;

private:
    /* Ids behind the entries of cmbRodzaj and cmbKP, index for index. */
    std::vector<int> m_kody, m_kp;
};

extern TfrmZestawienieKosztow *frmZestawienieKosztow;
