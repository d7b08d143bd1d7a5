#pragma once
// The choices of the report of orders to pay ("Przelewy-Zestawienia"): all or only the marked
// orders, a due-date limit, one counterparty by its short name. Its class is named apart from
// the VAT library's statements window, as the two libraries are loaded into one program.

#include "raportprzelewow.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class RadioGroup;
}

class TfrmZestawieniaPrzelewow : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZestawieniaPrzelewow(QWidget *owner);
    // "Jakie:": all orders or the marked ones (rbWszystkie, rbZaznaczone).
    ui::RadioGroup *rgCzyWszystkie = nullptr;
    QRadioButton *rbWszystkie = nullptr, *rbZaznaczone = nullptr;
    // "Termin płatności": without a limit, or due by the date (shown with the second item).
    ui::RadioGroup *rgCzyTermin = nullptr;
    QDateEdit *DateTimePickerTermin = nullptr;
    // "Wybór kontarhenta...": everyone, or the one whose short name is typed.
    ui::RadioGroup *rgCzyWybranyKontrahent = nullptr;
    QLineEdit *edtSkrot = nullptr;
    QLabel *lbNazwaKontrahenta = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iIdKontrahenta = -1;

    // The counterparty whose short name is exactly the typed text, "Wybrany kontrahent" chosen;
    // none otherwise.
    void edtSkrotExit();
    // The choices as the report reads them; false after "Określ prawidłowo kontrahenta " when
    // "Wybrany kontrahent" is chosen but the short name names no counterparty.
    bool bWybor(raportprzelewow::Wybor *w);
    void btnDrukujClick();
};
