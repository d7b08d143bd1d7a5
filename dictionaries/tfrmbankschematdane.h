#pragma once
// The record editor of a bank-file scheme: its name in upper case (unique without regard to
// case), the active flag and a description.

#include "bases/tfrmqzdane.h"

class QLineEdit;
class QPlainTextEdit;
class TDBGrupaOpcji;

class TfrmBankSchematDane : public TfrmQZDane {
    Q_OBJECT
public:
    explicit TfrmBankSchematDane(QWidget *owner);
    ~TfrmBankSchematDane() override;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;

    QLineEdit *edtNazwa = nullptr;
    TDBGrupaOpcji *rgAktywny = nullptr;
    QPlainTextEdit *memOpis = nullptr;
};

extern TfrmBankSchematDane *frmBankSchematDane;
