#pragma once
// The parameters window of the invoice statement (R1, "Zestawienia faktur"): the side, the
// range of booking periods, the filters and the order; the print action lays the statement out.

#include "oknozestawienia.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QGroupBox;
class CZestawienieFaktur;

namespace report {
class Report;
}

class TfrmZestawieniaFaktury : public TfrmOknoZestawienia {
    Q_OBJECT
public:
    explicit TfrmZestawieniaFaktury(QWidget *owner = nullptr, int iTryb = 0);
    ~TfrmZestawieniaFaktury() override;

    QComboBox *cmbRodzaj = nullptr, *cmbOd = nullptr, *cmbDo = nullptr;
    QRadioButton *rbKorektyWszystkie = nullptr, *rbKorygujace = nullptr, *rbBezKorekt = nullptr;
    QRadioButton *rbOkresVatWszystkie = nullptr, *rbInnyOkresVat = nullptr;
    QGroupBox *grpKompletnosc = nullptr;
    QRadioButton *rbKompletnoscWszystkie = nullptr, *rbNiekompletne = nullptr;
    QRadioButton *rbDataWystawienia = nullptr, *rbNumerJV = nullptr;
    QRadioButton *rbWszyscy = nullptr, *rbWybrany = nullptr;
    QLineEdit *edtSkrot = nullptr;
    QLabel *lblNazwa = nullptr;
    // The counterparty picker beside the shortcut.
    QToolButton *btnKontrahent = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iOd = 0, iDo = 0, iKontrahent = -1;

    // The counterparty whose shortcut is typed exactly; none otherwise.
    void vSzukajKontrahenta();
    // The counterparty chosen in the picker (ID above 0) with its shortcut and name; below 1
    // (closed without a choice) the choice shown stays.
    void vUstawKontrahenta(int iId);
    // The choices as the statement's settings.
    void vUstaw(CZestawienieFaktur &z) const;
    report::Report *raport(const CZestawienieFaktur &dane) const;
    void vDrukuj();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    std::vector<int> m_okresy;
};

extern TfrmZestawieniaFaktury *frmZestawieniaFaktury;
