#pragma once
// Moves the current invoice of the data module's invoice dataset into another VAT register of
// its side ("Zmiana  Rejestru VAT w fakturze :"). Only the register changes; the periods, VAT
// lines and ledger document stay. A closed VAT month refuses the change.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace fb {
class Query;
}

class TfrmRejestruZmiana : public QDialog {
    Q_OBJECT
public:
    // iRodzaj 1: purchase, otherwise sales; the invoice is the dataset's current row.
    TfrmRejestruZmiana(QWidget *owner, int iRodzaj, int iFaktura);

    QLineEdit *edtNrFaktury = nullptr;
    QComboBox *cmbRejestr = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr;

    // A register picked: the invoice is put into editing (the closed-month guard may refuse).
    void vWybierz(int iPozycja);
    // Writes the change and closes; a refusal keeps the window with the change pending.
    void vZapisz();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool bEdycja() const;
    fb::Query *m_faktury = nullptr;
    int m_iRejestr = 0; // the register the invoice had
};
