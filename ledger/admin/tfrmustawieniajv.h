#pragma once
// The ledger settings: row 0 of JV_PARAMETRY, edited in place; most of it is read when the
// program starts, so a save ends with the request to restart. A working window without a tab.

#include "tfrmustawieniabaza.h"

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TfrmUstawieniaJV : public TfrmUstawieniaBaza {
    Q_OBJECT
public:
    explicit TfrmUstawieniaJV(QWidget *owner);

    QComboBox *cmbMiesiac = nullptr;      // "Aktualny miesiac"
    QRadioButton *rbMaskaDomyslna = nullptr, *rbMaskaWlasna = nullptr;
    QLineEdit *edtMaska = nullptr;
    QAction *actSciezkaJV = nullptr, *actSciezkaKNR = nullptr;

    // The month chosen by name, the restart message, then the row written and committed.
    bool bZapisz() override;
    // Switches enable their path controls.
    void vPrzelaczniki();

private:
    QList<QPair<int, QString>> m_okresy;
};
