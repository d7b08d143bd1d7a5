#pragma once
// The exchange rates: one rate of a currency for a day, with the number of the table it comes
// from. The editor finds the currency by its typed symbol or through the currency picker.

#include "bases/tfrmqzdane.h"
#include "bases/tfrmqzgrid.h"

class QLineEdit;
class QToolButton;

class TfrmWalutaKursDane : public TfrmQZDane {
    Q_OBJECT
public:
    TfrmWalutaKursDane(QWidget *owner, const QString &generator);
    ~TfrmWalutaKursDane() override;

    QLineEdit *edtSymbol = nullptr;
    QLineEdit *edtOpis = nullptr;
    QToolButton *btnWaluta = nullptr;
    QLineEdit *edtNumer = nullptr;
    QLineEdit *edtDzien = nullptr;
    QToolButton *btnKalendarz = nullptr;
    QLineEdit *edtKurs = nullptr;
    bool bWybieranieWaluty = false;   // the currency picker is open for this editor

    void vZerujZapisano() override;
    bool bSprawdzDane() override;

    // Fills the currency of the row from KL_WALUTY: by ID when it is above 0, else by the exact
    // symbol. False only when the look-up ran and found nothing.
    bool bZnajdzWalute(int iId, const QString &sSymbol);
    // Ctrl+W: the currency picker, positioned on the typed symbol.
    void vWybierzWalute();
    // Ctrl+D: the calendar on the day.
    void vWybierzDzien();

protected:
    void FormActivate() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vSymbolWyjscie();
};

class TfrmWalutaKurs : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmWalutaKurs(QWidget *owner, bool choice);
    ~TfrmWalutaKurs() override;

    void vUstawOkno() override;
    std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna) override;
    void vOdswiez() override;
    TfrmWalutaKursDane *dane() const;
};

extern TfrmWalutaKurs *frmWalutaKurs;
extern TfrmWalutaKursDane *frmWalutaKursDane;
