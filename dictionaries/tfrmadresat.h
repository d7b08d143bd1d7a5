#pragma once
// The addressees of the company's correspondence: names in up to three lines and the postal
// address, chosen by the printouts' address block.

#include "tfrmkartotekadane.h"
#include "tfrmkartotekalista.h"

class QLineEdit;

class TfrmAdresatDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmAdresatDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmAdresatDane() override;

    QLineEdit *edtNazwa = nullptr, *edtNazwa2 = nullptr, *edtNazwa3 = nullptr, *edtKodPoczt = nullptr,
              *edtPoczta = nullptr, *edtMiejscowosc = nullptr, *edtUlica = nullptr, *edtBudynek = nullptr,
              *edtLokal = nullptr, *edtTelefon = nullptr;

protected:
    void vSprawdz() override;
};

class TfrmAdresat : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmAdresat(QWidget *owner, bool choice, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmAdresat() override;

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    void vBladUsuwania(const std::exception &blad) override;
};

extern TfrmAdresat *frmAdresat;
extern TfrmAdresatDane *frmAdresatDane;
