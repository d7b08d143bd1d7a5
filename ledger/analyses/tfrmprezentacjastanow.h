#pragma once
// States and turnovers of every account with postings up to a period, narrowed by document
// codes, or summed by a stretch of the symbol's characters.

#include "ledger/core/tfrmzestawieniejv.h"

class QSpinBox;

class TfrmPrezentacjaStanow : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmPrezentacjaStanow();
    ~TfrmPrezentacjaStanow() override;

    QSpinBox *edtStartPoz = nullptr, *edtDlugosc = nullptr;
    QAction *actAgrOK = nullptr, *actAgrCancel = nullptr, *actTransakcje = nullptr, *actPodgladMies = nullptr;

    void vTransakcje();
    void vPodgladMiesiecy();

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vOpisyWydruku(QStringList &linie) const override;

private:
    bool bWierszKonta();
};

extern TfrmPrezentacjaStanow *frmPrezentacjaStanow;
