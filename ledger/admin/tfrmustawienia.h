#pragma once
// The general program settings: row 0 of KL_PARAMETRY, the counterparty numbering's start
// and the user's way of proposing the working date at login. A working window with its tab.

#include "tfrmustawieniabaza.h"

class QAction;
class QLineEdit;
class QRadioButton;
class QShowEvent;

class TfrmUstawienia : public TfrmUstawieniaBaza {
    Q_OBJECT
public:
    explicit TfrmUstawienia(QWidget *owner);

    QLineEdit *edtKontrahentStart = nullptr; // "Numeracja kontrahentów od numeru"
    QRadioButton *rbBiezacaData = nullptr, *rbOstatniaData = nullptr;
    qint64 iKontrahentStart = 0; // the generator's value when the window opened
    // The files of the operators, the counterparties and the outside invoicing system's
    // counterparties chosen in a dialog; the help page.
    QAction *actSciezkaKoper = nullptr, *actSciezkaKontr = nullptr, *actSciezkaFakt = nullptr, *actPomoc = nullptr;

    // Checks, writes the row, the generator and the login mode, commits; false when refused.
    bool bZapisz() override;
    // Leaving the start number: refused unless it is an integer.
    bool bSprawdzKontrahentStart();

protected:
    void showEvent(QShowEvent *event) override;
    void closing() override;

private:
    bool m_bZakladka = false;
};
