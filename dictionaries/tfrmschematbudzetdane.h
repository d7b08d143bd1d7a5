#pragma once
// The record editor of a budget scheme. A side's accounts are stored as text, every entry
// (synthetic number, "-", account number) followed by a comma, the last one too: "130-0,133-1,".

#include "bases/tfrmqzdane.h"

#include <QStringList>

class QLineEdit;
class TCheckLista;
class TDBGrupaOpcji;

namespace schematbudzet {

// The entries of a stored side, each one whole: only text closed by its comma is an entry.
QStringList lstWpisy(const QString &sSchemat);
// The stored text of a side's entries.
QString sTekst(const QStringList &wpisy);

} // namespace schematbudzet

class TfrmSchematBudzetDane : public TfrmQZDane {
    Q_OBJECT
public:
    explicit TfrmSchematBudzetDane(QWidget *owner);
    ~TfrmSchematBudzetDane() override;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    // Both lists get the accounts that carry a department and a paragraph; an existing
    // scheme's stored entries are ticked.
    void vWypelnijKonta();
    void chlKontoClick();

    QLineEdit *edtNumer = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtKolumna1 = nullptr;
    QLineEdit *edtKolumna2 = nullptr;
    TDBGrupaOpcji *rgSaldo1 = nullptr;
    TDBGrupaOpcji *rgSaldo2 = nullptr;
    TDBGrupaOpcji *rgWn1 = nullptr;
    TDBGrupaOpcji *rgWn2 = nullptr;
    TCheckLista *chlKonto1 = nullptr;
    TCheckLista *chlKonto2 = nullptr;
};

extern TfrmSchematBudzetDane *frmSchematBudzetDane;
