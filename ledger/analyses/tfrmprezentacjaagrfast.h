#pragma once
// States and turnovers of the period by aggregation: every account with turnover, or the
// accounts summed by a stretch of their symbol (among the analytic accounts of chosen synthetic
// accounts, leaving out the accounts a scheme's conditions name), with the opening balance,
// the month, the cumulation with and without it and the balances.

#include "bases/tfrmqzzest.h"

class TfrmPrezentacjaAgrFast : public TfrmQZZest {
    Q_OBJECT
public:
    explicit TfrmPrezentacjaAgrFast(QWidget *owner, bool bWybor = false);
    ~TfrmPrezentacjaAgrFast() override;

    int iSchemat = -1;
    QString sZnakStart = QStringLiteral("0");
    QString sZnakEnd = QStringLiteral("0");
    QString sKontaSynt;
    // Set when the last refresh failed (its message shown).
    bool m_bBlad = false;

    void vOdswiez() override;
    void vDrukuj() override;
    void vTemp1() override;
    void vTemp2() override;
    // The conditions the dialog gives: the scheme is dropped.
    void vUstawWarunki(const QString &sStart, const QString &sEnd, const QString &sKonta);
    // The printout's parameter lines.
    void vBudujParametryWydruku();
    // The picker's and the filter chooser's return, by the activation code.
    void FormActivate() override;
};

extern TfrmPrezentacjaAgrFast *frmPrezentacjaAgrFast;
