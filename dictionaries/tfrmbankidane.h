#pragma once
// The bank editor: account number (unique whatever the letter case), code in the chart of
// accounts (unique as typed, as long as the configured bank-code length), name, address,
// description, and the bank-file settings: the scheme (Ctrl+P picks it; "BRAK" turns the
// transfer settings off), grouping of a day's orders and the folder of the files (Ctrl+O).

#include "tfrmkartotekadane.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TfrmBankiDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmBankiDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmBankiDane() override;

    QLineEdit *edtKonto = nullptr;
    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtAdres = nullptr;
    QPlainTextEdit *edtOpis = nullptr;
    QLineEdit *edtProcedura = nullptr;
    QLineEdit *edtSchemat = nullptr;
    QToolButton *btnSchemat = nullptr;
    QWidget *pnlPrzelewy = nullptr;
    QCheckBox *chbGrupowanie = nullptr;
    QLabel *lblSciezka = nullptr;
    QLineEdit *edtSciezka = nullptr;
    QToolButton *btnSciezka = nullptr;
    QLabel *lblCtrlO = nullptr;
    QAction *actSchemat = nullptr;
    QAction *actSciezka = nullptr;
    bool bWybieranieSchematu = false;

    // Shows the scheme `iID` (a negative one counts as 0); with bZapisz it also becomes the
    // bank's PROCEDURA. The transfer settings are open only for a scheme other than 0.
    void vPokazSchemat(int iID, bool bZapisz);
    void vWybierzSchemat();
    void vWybierzSciezke();

protected:
    void vSprawdz() override;
    void vUstawDomyslne() override;
    void showEvent(QShowEvent *event) override;

private:
    bool bSprawdzJV(const QString &sKod);
    bool m_aktywacja = false;
};

extern TfrmBankiDane *frmBankiDane;
