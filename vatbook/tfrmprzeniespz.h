#pragma once
// Posting a month's goods receipts that have no ledger document yet into one new bookkeeping
// order, from the receipt list.

#include <ui/mdi.h>

#include <vector>

class QComboBox;
class QPushButton;
class TfrmPZ;

class TfrmPrzeniesPZ : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmPrzeniesPZ(TfrmPZ *lista);
    ~TfrmPrzeniesPZ() override;

    QComboBox *cmbOkres = nullptr;
    QPushButton *btnPrzenies = nullptr, *btnAnuluj = nullptr;
    int iOkres = 0;

    // Posts the chosen month's receipts; the window stays open.
    bool bPrzenies();

protected:
    void closing() override;

private:
    TfrmPZ *m_lista = nullptr;
    std::vector<int> m_okresy;
};

extern TfrmPrzeniesPZ *frmPrzeniesPZ;
