#pragma once
// Departments (JV_DZIAL), the first level of the budget classification that analytic accounts
// carry: the stand-alone list, also the picker of the account editor, narrowed by a field
// and a value.

#include "tfrmkartotekalista.h"

class TfrmDzial : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmDzial(QWidget *owner, bool choice, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmDzial() override;

    static Opis opisListy();

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    void vBladUsuwania(const std::exception &blad) override;
};

extern TfrmDzial *frmDzial;
