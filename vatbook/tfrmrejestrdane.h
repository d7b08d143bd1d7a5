#pragma once
// The VAT line editor: one VAT line of the current invoice (purchase: RE_FZ, sales: RE_FS) in
// the data module's line dataset. A ready description of the register fills the rate, group,
// feature and deduction; the VAT and gross are computed from the net amount at the rate's
// exact percentage and offered where the typed ones differ; a sales line may be typed as
// its gross amount.

#include <sys/decimal.h>

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {
class Query;
}
namespace ui {
class RadioGroup;
}

class TfrmRejestrDane : public QDialog {
    Q_OBJECT
public:
    // iRodzaj 1: a purchase line; bKwoty: description, rate and amounts may change;
    // iZmiana non-zero: change the current line, 0: add one.
    TfrmRejestrDane(QWidget *owner, int iRodzaj, int iIdPozycji, int iIdFaktury, int iIdRejestru, bool bKwoty, int iZmiana);
    ~TfrmRejestrDane() override;

    QComboBox *cmbWyborOpisu = nullptr;
    QComboBox *cmbGrupaRejestru = nullptr;
    QComboBox *cmbStawkaVat = nullptr;
    QComboBox *cmbCecha1 = nullptr;
    ui::RadioGroup *DBRadioGroup1 = nullptr;
    QLineEdit *dbeNetto = nullptr, *dbeVat = nullptr, *dbeBrutto = nullptr;
    QWidget *pnlVAT = nullptr, *pnlBRUTTO = nullptr;
    QPushButton *labVAT = nullptr, *labBRUTTO = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnHelp = nullptr;

    bool bZapisane = false;
    sys::Decimal dVatWyliczony, dBruttoWyliczone;

    void vLiczVat();
    // A sales line typed as its gross amount with net and VAT empty: both from the gross.
    void vLiczZBrutto();
    void vZapisz();
    bool bSprawdzDane();
    void btnAnulujClick();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void vWypelnij(QComboBox *c, const std::function<QList<QStringList>()> &odczyt, const char *pole);
    void vPole(const char *pole, const QVariant &v);
    sys::Decimal kwota(const char *pole) const;
    bool bEdycja() const;

    const int m_iRodzaj;
    const int m_iZmiana;
    const int m_iIdFaktury;
    const int m_iIdRejestru;
    fb::Query *m_linie = nullptr;
};

extern TfrmRejestrDane *frmRejestrDane;
