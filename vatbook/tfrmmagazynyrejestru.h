#pragma once
// The VAT library's own editor of the warehouses (window class "TfrmMagazyny", caption
// "Magazyny"): the warehouse numbers the goods-receipt templates and receipts refer to, added,
// changed and deleted within the window's rights. The stockroom has a dictionary of the same
// window class for the accounting program's menu; this one serves the VAT library's callers.

#include <ui/mdi.h>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TfrmMagazynyRejestru : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmMagazynyRejestru(QWidget *owner = nullptr);
    ~TfrmMagazynyRejestru() override;

    QTableWidget *DBGrid1 = nullptr;
    QWidget *pnlDane = nullptr;
    QLineEdit *edtPozycja = nullptr, *DBEdit1 = nullptr;
    QPushButton *btnDodaj = nullptr, *btnUsun = nullptr, *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr;

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    // False when the checks or the database refused; the row stays in editing.
    bool btnZapiszClick();
    void btnAnulujClick();
    bool bEdycja() const { return m_iEdycja >= 0; }

protected:
    bool canClose() override;
    void closing() override;

private:
    void vOdswiez(int iId = -1);
    void vPokazEdycje(bool bWidoczna);
    int m_iEdycja = -1; // -1 not editing, 0 a new row, else the row's ID
};

extern TfrmMagazynyRejestru *frmMagazynyRejestru;
