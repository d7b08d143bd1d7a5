#pragma once
// The turnovers and balances of every account of the chart, synthetic and analytic, with
// the totals of the listed accounts and F2 to the current account's postings.

#include "ledger/core/tfrmzestawieniejv.h"

class TfrmObrotyAnal : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmObrotyAnal();
    ~TfrmObrotyAnal() override;

    static const QStringList &polaSum();

protected:
    QString sWywolanie() const override;
    void vPoOtwarciu() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vPodglad() override;
};

extern TfrmObrotyAnal *frmObrotyAnal;
