#pragma once
// Every account of the chart with its debit and credit turnovers cumulated from the opening
// balance up to the chosen period; from a row the account's presentation or its postings.

#include "ledger/core/tfrmzestawieniejv.h"

class TfrmPrezentacjaRok : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmPrezentacjaRok();
    ~TfrmPrezentacjaRok() override;

    QAction *actPodgladTrans = nullptr;
    QToolButton *btnTransakcje = nullptr;

    // Ctrl+F2: the current account's postings.
    void vPodgladTransakcji();

protected:
    QString sWywolanie() const override;
    void vPozycjeWydruku(QStringList &linie) const override;
    // F2: the current account's presentation by periods.
    void vPodglad() override;
};

extern TfrmPrezentacjaRok *frmPrezentacjaRok;
