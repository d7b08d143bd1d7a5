#pragma once
// The choices of the report of orders to pay ("Przelewy-Zestawienia"): all or only the marked
// orders, a due-date limit, one counterparty by its short name or from the counterparty list.
// A working window over the disabled order list. Its class is named apart from the VAT
// library's statements window, as the two libraries are loaded into one program.

#include "raportprzelewow.h"

#include <ui/mdi.h>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class RadioGroup;
}

class TfrmZestawieniaPrzelewow : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // With iOdblokuj 1 closing enables the owner again (the list disables itself for it).
    explicit TfrmZestawieniaPrzelewow(QWidget *owner, int iOdblokuj = 0);
    ~TfrmZestawieniaPrzelewow() override;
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
    // The counterparty list in choice mode; the chosen one becomes the report's.
    QPushButton *spbDajKontrahenta = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iIdKontrahenta = -1;
    // What the counterparty list hands back.
    int Tag = 0;

    // The counterparty whose short name is exactly the typed text, "Wybrany kontrahent" chosen;
    // none otherwise.
    void edtSkrotExit();
    // The choices as the report reads them; false after "Określ prawidłowo kontrahenta " when
    // "Wybrany kontrahent" is chosen but the short name names no counterparty.
    bool bWybor(raportprzelewow::Wybor *w);
    void btnDrukujClick();
    void spbDajKontrahentaClick();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;

private:
    // The counterparty of that ID chosen, "Wybrany kontrahent" with it; for an ID below 1 the
    // one the short name names.
    void vUstawKontrahenta(int iId);
    int m_iOdblokuj = 0;
};

extern TfrmZestawieniaPrzelewow *frmZestawieniaPrzelewow;
