#pragma once
// The CIT-2 parameters ("CIT-2 Parametry"): which ledger accounts' turnovers or balances add to
// or subtract from each computed box of the return.

#include <ui/mdi.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

class TfrmCIT2Par : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmCIT2Par(QWidget *owner);
    ~TfrmCIT2Par() override;

    fb::Query *queCIT2Par = nullptr;
    fb::DataSource *dscCIT2Par = nullptr;
    ui::DBGrid *DBGrid1 = nullptr;
    QWidget *pnlDane = nullptr;
    QLineEdit *edtPozycja = nullptr, *edtZnak = nullptr, *edtKonto = nullptr;
    QComboBox *cmbStrona = nullptr;
    QLabel *lblNazwaKonta = nullptr;
    QPushButton *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr,
                *btnPlanKont = nullptr;

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    // The numbered faults of the row being entered, empty when none.
    QString sBledy();
    bool bZapisz();
    void btnAnulujClick();
    // The chart of accounts as a picker; the chosen account becomes the row's.
    void btnPlanKontClick();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vEdycja(bool bNowy);
    void vPokazPanele(bool bEdycja);
    int iKonto() const;
    int m_iId = 0;
    bool m_bEdycja = false;
};

extern TfrmCIT2Par *frmCIT2Par;
