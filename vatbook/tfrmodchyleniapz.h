#pragma once
// The deviations window ("Odchylenia-> Wartość faktury - Wartość PZ"): the month, the printout
// of its deviations between invoices and goods receipts, and their ledger document.

#include <QDialog>

class QComboBox;
class QPushButton;
class COdchylenia;

namespace report {
class Report;
}

class TfrmOdchylenia_PZ : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOdchylenia_PZ(QWidget *owner = nullptr);
    ~TfrmOdchylenia_PZ() override;

    QComboBox *cmbMiesiac = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnDokument = nullptr, *btnAnuluj = nullptr;
    int iRok = 0;

    // The chosen month (its place in the list plus one; 0 when none is chosen).
    int iMiesiac() const;
    void vDrukuj();
    void vUtworzDokument();

private:
    COdchylenia *m_odchylenia = nullptr;
};

extern TfrmOdchylenia_PZ *frmOdchylenia_PZ;
