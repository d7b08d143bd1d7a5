#pragma once
// The general program settings: row 0 of KL_PARAMETRY, the counterparty numbering's start
// and the user's way of proposing the working date at login.

#include "polaustawien.h"

#include <QDialog>

class QAction;
class QCloseEvent;
class QLineEdit;
class QRadioButton;

class TfrmUstawienia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUstawienia(QWidget *owner);

    CPolaUstawien pola;
    QLineEdit *edtKontrahentStart = nullptr; // "Numeracja kontrahentów od numeru"
    QRadioButton *rbBiezacaData = nullptr, *rbOstatniaData = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;
    qint64 iKontrahentStart = 0; // the generator's value when the window opened
    bool bZapisano = false;

    // Checks, writes the row, the generator and the login mode, commits; false when refused.
    bool bZapisz();
    // Leaving the start number: refused unless it is an integer.
    bool bSprawdzKontrahentStart();

protected:
    void closeEvent(QCloseEvent *event) override;
};
