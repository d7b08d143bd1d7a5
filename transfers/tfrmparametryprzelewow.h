#pragma once
// The transfer parameters ("Parametry_Przelewów"), kept in the VAT library's parameter row:
// read-only until "Zmiana ustawień", then saved and reloaded into the data module.

#include <ui/mdi.h>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QAbstractButton;
class QPushButton;

class TfrmParametryPrzelewow : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmParametryPrzelewow(QWidget *owner, bool bWybor);
    ~TfrmParametryPrzelewow() override;

    QCheckBox *chbCzyPrzelewy = nullptr, *chbKsiegPrzelewy = nullptr;
    QComboBox *cmbKod = nullptr;
    QLineEdit *edtSyntetykaPrzelewow = nullptr, *edtTresc = nullptr, *edtTrescGr = nullptr, *edtSciezkaImportu = nullptr;
    QPushButton *btnKAT = nullptr, *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAbstractButton *btnHelp = nullptr;
    QWidget *pnlParametry = nullptr;

    void btnModyfikujClick();
    bool btnZapiszClick();
    void btnAnulujClick();
    bool bZmieniono() const { return m_bZmieniono; }

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWczytaj();
    bool bZapisz();
    bool m_bZmieniono = false;
    bool m_bZamknij = false;
};

extern TfrmParametryPrzelewow *frmParametryPrzelewow;
