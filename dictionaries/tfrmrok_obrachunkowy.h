/*
 * Declares a list window for the fiscal periods and the record editor that goes with it. The list
 * overrides utworzEdytor to supply its editor through the common base type, and the editor
 * overrides vSprawdz.
 */
#pragma once
// The fiscal periods of the company database (0 the opening balance, 1 to 12 the months):
// the user renames and describes them here; they are closed elsewhere.

#include "tfrmkartotekadane.h"
#include "tfrmkartotekalista.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class TfrmRok_ObrachunkowyDane : public TfrmKartotekaDane {
    Q_OBJECT
public:
    TfrmRok_ObrachunkowyDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source);
    ~TfrmRok_ObrachunkowyDane() override;

    QLineEdit *edtNazwa = nullptr;
    QComboBox *cmbMiesiac = nullptr;
    QLineEdit *edtRok = nullptr;
    QRadioButton *rbZaksiegowanyTak = nullptr, *rbZaksiegowanyNie = nullptr;
    QRadioButton *rbVatTak = nullptr, *rbVatNie = nullptr;
    QLineEdit *edtDataZamkniecia = nullptr;
    QLineEdit *edtDataZamknieciaVat = nullptr;
    QPlainTextEdit *memOpis = nullptr;

    // Static and returned by reference, so it can be read without an editor, and the list behind
    // it has to outlive the call.
    static const QStringList &miesiace();

protected:
    void vSprawdz() override;
};

class TfrmRok_Obrachunkowy : public TfrmKartotekaLista {
    Q_OBJECT
public:
    TfrmRok_Obrachunkowy(QWidget *owner, bool choice);
    ~TfrmRok_Obrachunkowy() override;

protected:
    TfrmKartotekaDane *utworzEdytor(bool bEdycja) override;
};

// Both pointers are only declared here; exactly one source file has to define them.
extern TfrmRok_Obrachunkowy *frmRok_Obrachunkowy;
extern TfrmRok_ObrachunkowyDane *frmRok_ObrachunkowyDane;
