#pragma once
// The posting templates dictionary ("Słownik Dekrety"): the registers of one side with their
// invoice templates, and the side's goods-receipt templates by warehouse; rows added, changed
// and deleted within the window's rights. What is summed is NETTO, VAT or BRUTTO only, and an
// account missing from the chart is pointed out before it is saved.

#include <ui/mdi.h>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmSlownikDekretyDane : public QDialog {
    Q_OBJECT
public:
    // bPZ: a goods-receipt template of side iRodzaj ("1"/"2"); else an invoice template of
    // register iRejestr. iId 0: a new row.
    TfrmSlownikDekretyDane(QWidget *owner, bool bPZ, int iRejestr, int iRodzaj, int iId);

    QComboBox *cmbCecha = nullptr, *cmbTyp = nullptr, *cmbStawka = nullptr, *cmbMagazyn = nullptr;
    QLineEdit *edtWn = nullptr, *edtMa = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr;

    // Writes the row and closes; a missing account is asked about first, a refusal keeps it open.
    void vZapisz();

private:
    bool m_bPZ = false;
    int m_iRejestr = 0, m_iRodzaj = 1, m_iId = 0;
};

class TfrmSlownikDekrety : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmSlownikDekrety(QWidget *owner = nullptr, int = 0);
    ~TfrmSlownikDekrety() override;

    QComboBox *cmbRodzaj = nullptr;
    QTableWidget *grdRejestry = nullptr, *grdDekrety = nullptr, *grdDekretyPZ = nullptr;
    QPushButton *btnDodaj = nullptr, *btnZmien = nullptr, *btnUsun = nullptr;
    QPushButton *btnDodajPZ = nullptr, *btnZmienPZ = nullptr, *btnUsunPZ = nullptr;

    int iRodzaj() const { return m_iRodzaj; }
    int iRejestr() const;
    void vOdswiez();
    void vDekrety();
    void vEdytuj(bool bPZ, bool bNowy);
    void vUsun(bool bPZ);

protected:
    void closing() override;

private:
    int m_iRodzaj = 1;
};

extern TfrmSlownikDekrety *frmSlownikDekrety;
