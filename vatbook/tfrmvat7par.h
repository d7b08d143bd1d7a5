#pragma once
// The VAT-7 parameters ("VAT-7 Parametry"): which register lines (group, rate, net, VAT or
// gross) or which ledger accounts' turnovers and balances add to or subtract from each box of
// the return.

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

class TfrmVAT7Par : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmVAT7Par(QWidget *owner);
    ~TfrmVAT7Par() override;

    fb::Query *queVAT7Par = nullptr;
    fb::DataSource *dscVAT7Par = nullptr;
    ui::DBGrid *DBGrid1 = nullptr;
    QWidget *pnlDane = nullptr, *pnlVat = nullptr, *pnlKonta = nullptr;
    QLineEdit *edtPozycja = nullptr, *edtZnak = nullptr, *edtKonto = nullptr;
    QComboBox *cmbJaki = nullptr, *cmbGrupaRejestru = nullptr, *cmbStawkaVat = nullptr, *cmbTyp = nullptr, *cmbStrona = nullptr;
    QLabel *lblNazwaKonta = nullptr;
    QPushButton *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr,
                *btnPlanKont = nullptr, *btnDrukuj = nullptr;

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    // The numbered faults of the row being entered, empty when none.
    QString sBledy();
    bool bZapisz();
    void btnAnulujClick();
    // The chart of accounts as a picker; the chosen account becomes the row's.
    void btnPlanKontClick();
    // "Drukuj parametry": the listing of the rows in the print preview, stamped.
    void DrukujParametryClick();

protected:
    bool canClose() override;
    void closing() override;
    // Esc closes (asking while a row is edited); Enter moves to the next field.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void vEdycja(bool bNowy);
    void vPokazPanele(bool bEdycja);
    int iKonto() const;
    int m_iId = 0;
    bool m_bEdycja = false;
};

extern TfrmVAT7Par *frmVAT7Par;
