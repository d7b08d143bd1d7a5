#pragma once
// The VAT library's parameters ("Parametry"): how postings get their text, where goods
// receipts come from, the cash register, second invoice numbers, the register printout's
// undeducted VAT, the CIT-2 rate, the settled share of input VAT and the deviations' code,
// accounts and goods feature. Shown read-only until "Zmiana ustawień", saved within the
// window's right, and read again by the library when saved.

#include <ui/mdi.h>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmREParametry : public ui::MdiChild {
    Q_OBJECT
public:
    // bWlasciciel: the owner waits disabled and is enabled again when the window closes.
    explicit TfrmREParametry(QWidget *owner = nullptr, bool bWlasciciel = false);
    ~TfrmREParametry() override;

    QComboBox *cmbJakaTresc = nullptr, *cmbKodKasowy = nullptr, *cmbKodOdchylen = nullptr, *cmbCechaTowarow = nullptr;
    QCheckBox *chbCzyPzZXq = nullptr, *chbCzyOdswiezac = nullptr, *chbCzyRejestrKasowy = nullptr, *chbCzyNrWlasnyFZ = nullptr,
              *chbCzyNrWlasnyFS = nullptr, *chbCzyDrukVatZw = nullptr;
    QLineEdit *edtStawkaPodatku = nullptr, *edtProcentRozliczany = nullptr, *edtKontoOdchylenPZ = nullptr, *edtKontoOdchylenFakt = nullptr;
    QPushButton *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnPomoc = nullptr;

    bool bZmieniony() const { return m_bZmieniony; }
    // "Zmiana ustawień": the controls open for changes (the window's right first).
    void vModyfikuj();
    // Checks and writes the changes, the library reads them again; false after a refusal.
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWczytaj();
    QList<QWidget *> kontrolki() const;
    QWidget *m_wlasciciel = nullptr;
    int m_iId = 1;
    bool m_bZmieniony = false;
    bool m_bZamknij = false; // closing after a save or a cancel: nothing left to ask
};

extern TfrmREParametry *frmREParametry;
