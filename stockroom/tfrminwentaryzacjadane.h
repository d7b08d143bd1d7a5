#pragma once
// One position of an inventory counted or added by hand.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmInwentaryzacjaPozycje;

class TfrmInwentaryzacjaDane : public OknoInwentaryzacji {
    Q_OBJECT
public:
    // iIdPozycji 0: a position added by hand.
    TfrmInwentaryzacjaDane(TfrmInwentaryzacjaPozycje *owner, int iIdPozycji);
    QComboBox *cmbIndeks = nullptr, *cmbJm = nullptr;
    QLineEdit *edtNrPozycji = nullptr, *edtIlosc = nullptr, *edtCena = nullptr, *edtWartosc = nullptr, *edtSeria = nullptr;
    QPushButton *btnKorekta = nullptr;
    QWidget *pnlSeria = nullptr;
    std::function<void(int)> poZapisie;
    int iIdPozycji = 0;

    void vUstawIndeks(int iIdIndeksu);
    void vUstawJm(int iIdMiary);
    // Value := quantity × price while the value is locked; the corrected value within 0.05 of
    // the book value.
    void vLiczWartosc();
    void vKorekta();
    void vKoniecKorekty();
    QString sBledy();
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
    QString m_sWartoscKsiegowa = QStringLiteral("0");
    bool m_bZmiany = false;
    bool m_bZapisane = false;
};
