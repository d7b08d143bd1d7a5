#pragma once
// The small dialog changing the amount and remark of one marked item of a compensation being
// made ("Zmiana warunków tworzeonej kompensaty"): accepted only with an amount that reads as
// a number.

#include <sys/decimal.h>

#include <QDialog>

class QLineEdit;

class TfrmKompensataZmiana : public QDialog {
    Q_OBJECT
public:
    TfrmKompensataZmiana(QWidget *owner, const QString &sUwagi, const sys::Decimal &kwota);

    QLineEdit *edtKwota = nullptr;
    QLineEdit *edtUwagi = nullptr;
    // The amount as accepted (valid after the dialog was accepted).
    sys::Decimal kwota{0, 2};

    // Ctrl+S: the amount read (digit groups' blanks skipped) or the refusal box.
    void vZapisz();
};
