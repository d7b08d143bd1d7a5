#pragma once

#include "tfrmzestawieniexq.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmZestawienieDok : public TfrmZestawienieXQ {
    Q_OBJECT
    // The counterparty picker writes its choice here when it closes.
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmZestawienieDok(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieDok() override;
    zestawienia::Wybor *rgCzyWybranyDok = nullptr, *rgCzyWybranyKontrahent = nullptr, *rgCzySumar = nullptr, *rgUklad = nullptr,
                       *rgStrona = nullptr;
    QComboBox *cmbRodzaj = nullptr;
    QSpinBox *spOd = nullptr, *spDo = nullptr;
    // The chosen counterparty: its short name, the picker's button and its full name.
    QWidget *pnlKontrahent = nullptr;
    QLineEdit *edtSkrot = nullptr;
    QPushButton *spbDajKontrahenta = nullptr;
    QLabel *lbNazwaKontrahenta = nullptr;
    int Tag = 0;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
    void spbDajKontrahentaClick();

private:
    // M2, M2.2 and M2.3 by warehouse, document by document.
    bool bDokumenty(zestawienia::Wydruk &w, int iKod, int iKontr);
    // M3 by item and counterparty.
    bool bPobrania(zestawienia::Wydruk &w, int iKod, int iKontr);
    // The counterparty of the picker's choice, when it names one.
    void vUstawKontrahenta(int iId);
    QString sNazwaKontrahenta() const;
    std::vector<int> m_kody;
    int m_iKontrahent = -1;
};

extern TfrmZestawienieDok *frmZestawienieDok;
