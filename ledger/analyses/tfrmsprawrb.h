#pragma once
// The RB-27 and RB-28 reports: created, changed, deleted and booked here, their lines exported
// and the report forms printed.

#include "bases/tfrmqzzest.h"

class TfrmSprawRB : public TfrmQZZest {
    Q_OBJECT
public:
    TfrmSprawRB();
    ~TfrmSprawRB() override;

    fb::Query *queData = nullptr;
    TQZGrupaWyboru *rgSpraw = nullptr;
    QAction *actNowa = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actZaksieguj = nullptr, *actBestia = nullptr;
    QToolButton *btnUsun = nullptr;
    bool bOdswiez = false;

    int iRodzaj() const;
    void vOdswiez() override;
    void vDrukuj() override;
    void vTemp1() override;
    void vTemp2() override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    void vBudujParametryWydruku();
    void vNowa();
    void vZmien();
    void vUsun();
    void vZaksieguj();
    // The notice about the import for the budget reporting system.
    void vBestia();
    void vEksport();
    void FormActivate() override;

private:
    bool bPrawo(int iPoziom);
    fb::Query *m_pozycje = nullptr;
};

extern TfrmSprawRB *frmSprawRB;
