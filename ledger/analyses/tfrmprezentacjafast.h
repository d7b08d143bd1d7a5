#pragma once
// States and turnovers of every account for one period, taken from the closed months' stored
// states and the open months' postings; narrowed by the balance flag, the booking state, one
// synthetic account and the user filter.

#include "bases/tfrmqzzest.h"

#include <QList>

class QListWidget;

class TfrmPrezentacjaFast : public TfrmQZZest {
    Q_OBJECT
public:
    explicit TfrmPrezentacjaFast(QWidget *owner, bool bWybor = false);
    ~TfrmPrezentacjaFast() override;

    QListWidget *lstSynt = nullptr;
    // The chosen synthetic account (-1 none) and the accounts of the list by item.
    int iSyntetyka = -1;
    QList<int> aSyntetyczne;
    // Set when the last refresh failed (its message shown).
    bool m_bBlad = false;

    void vOdswiez() override;
    std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna) override;
    void vDrukuj() override;
    void vTemp1() override;
    void vTemp2() override;
    void vBudujParametryWydruku();
    void vWybierzSyntetyke(int iPozycja);

private:
    bool bWierszKonta();
    void vWypelnijSyntetyki();
};

extern TfrmPrezentacjaFast *frmPrezentacjaFast;
