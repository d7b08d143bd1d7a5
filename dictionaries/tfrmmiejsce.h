#pragma once
// Cost centres (JV_MIEJSCAKOSZTOW), a dictionary analytic accounts can be bound to: the
// stand-alone list, also the account editor's picker narrowed by a field and a value.

#include "tfrmkartotekalista.h"

class TfrmMiejsce : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmMiejsce(QWidget *owner, bool choice, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmMiejsce() override;

    static Opis opisListy();

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    void vBladUsuwania(const std::exception &blad) override;
};

extern TfrmMiejsce *frmMiejsce;
