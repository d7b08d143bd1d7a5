#pragma once
// The document codes: each code gives its documents a short symbol, says whether they carry
// VAT and numbers them from its own generator KD_<ID>. The list refuses to delete a code
// that documents use; the editor creates a new code's generator with the typed start value
// and never lets the start value fall below the highest number already issued.

#include "tfrmkartotekadane.h"
#include "tfrmkartotekalista.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TfrmKody_DokDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmKody_DokDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmKody_DokDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtOpis = nullptr;
    QCheckBox *chbVat = nullptr;
    QLabel *lblLiczba = nullptr;
    QLineEdit *edtLiczba = nullptr;
    QLineEdit *edtStart = nullptr;

    int iStartOtwarcia = 0;     // the generator's value when the editor opened
    int iStart = 1;             // the value to give it
    int iLiczbaDokumentow = 0;

    // The generator's name of a code: built from its ID only.
    static QString sGenerator(int iId);

protected:
    void vSprawdz() override;
    void vUstawDomyslne() override;
    void vPrzedZapisem() override;

private:
    void vStartWyjscie();
};

class TfrmKody_Dok : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmKody_Dok(QWidget *owner, bool choice);
    ~TfrmKody_Dok() override;

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
    bool bMoznaUsunac() override;
};

extern TfrmKody_Dok *frmKody_Dok;
extern TfrmKody_DokDane *frmKody_DokDane;
