#pragma once
// The choices of the report of orders to pay ("Przelewy-Zestawienia"): all or only the marked
// orders, a due-date limit, one counterparty by its short name. Its class is named apart from
// the VAT library's statements window, as the two libraries are loaded into one program.

#include "raportprzelewow.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmZestawieniaPrzelewow : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZestawieniaPrzelewow(QWidget *owner);
    QRadioButton *rbWszystkie = nullptr, *rbZaznaczone = nullptr;
    QCheckBox *chbTermin = nullptr;
    QDateEdit *DateTimePickerTermin = nullptr;
    QLineEdit *edtSkrot = nullptr;
    QLabel *lbNazwaKontrahenta = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iIdKontrahenta = -1;

    // The counterparty whose short name is exactly the typed text; none otherwise.
    void edtSkrotExit();
    // The choices as the report reads them; false after "Określ prawidłowo kontrahenta " when
    // a short name is typed but names no counterparty.
    bool bWybor(raportprzelewow::Wybor *w);
    void btnDrukujClick();
};
