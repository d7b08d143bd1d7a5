#pragma once
// The interest-rate table JV_ODSETKI ("Tabela odsetek."): yearly rates by date range, kept a
// gap-free chain by its editor. A working list from the menu, or a picker that hands the
// current entry's ID back in the caller's Tag. Only the last entry can be deleted, so the
// chain never opens a gap.

#include "bases/tfrmqzgrid.h"

class TfrmOdsetkiDane;

class TfrmOdsetki : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmOdsetki(QWidget *owner, bool bWybor);
    ~TfrmOdsetki() override;

    void vUstawOkno() override;
    void vUsun() override;
    void vDrukuj() override;
    void vHelp() override;
    TfrmOdsetkiDane *dane() const;
};

extern TfrmOdsetki *frmOdsetki;
