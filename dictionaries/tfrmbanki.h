#pragma once
// Banks (KL_BANKI): the unit's accounts at its banks, their codes in the chart of accounts
// and the settings of the bank transfer files. The stand-alone list, also the picker of the
// account editor narrowed by a field and a value; the placeholder bank (ID 0) never shows.

#include "tfrmkartotekalista.h"

class TfrmBanki : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmBanki(QWidget *owner, bool choice, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmBanki() override;

    static Opis opisListy();

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    void vBladUsuwania(const std::exception &blad) override;
};

extern TfrmBanki *frmBanki;
