#pragma once
// The VAT-7 returns: the list (TfrmVAT7, "Deklaracje VAT-7") with new, change, delete, lock and
// unlock, and the editor of one return in its year's layout (TfrmVAT7Dane): the taxpayer's
// header, the period and purpose, the boxes typed or computed from the parameters, the closing
// sections, the form's checks and the save. A locked return is shown read-only, header too.

#include "edytordeklaracji.h"
#include "listadeklaracji.h"
#include "wyborstronydeklaracji.h"

#include <QList>
#include <QRect>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TfrmVAT7 : public vat::ListaDeklaracji {
    Q_OBJECT
public:
    explicit TfrmVAT7(QWidget *owner);
    ~TfrmVAT7() override;

    QPushButton *btnDodajVAT7 = nullptr, *btnModyfikujVAT7 = nullptr, *btnUsunVAT7 = nullptr, *btnZablokuj = nullptr,
                *btnOdblokuj = nullptr;

    void btnDodajVAT7Click();
    void btnModyfikujVAT7Click();
    void btnUsunVAT7Click();
    void ZablokujClick();
    void Odblokuj1Click();

protected:
    ui::MdiChild *edytor() const override;
    void closing() override;

private:
    void vBlokada(bool bZablokuj);
};

class TfrmVAT7Dane : public vat::EdytorDeklaracji {
    Q_OBJECT
public:
    // iUklad 2009, 2010 or 2011: the form's layout; iTryb 0 a new return, 1 the current one.
    TfrmVAT7Dane(ui::MdiChild *lista, int iUklad, int iTryb);
    ~TfrmVAT7Dane() override;

    int iUklad = 2010;
    QTabWidget *pgcStrony = nullptr;
    QComboBox *cmbOkres = nullptr;
    QRadioButton *rbZlozenie = nullptr, *rbKorekta = nullptr, *rbWniosek1Tak = nullptr, *rbWniosek1Nie = nullptr,
                 *rbWniosek2Tak = nullptr, *rbWniosek2Nie = nullptr;
    QRadioButton *rbFizycznyNie = nullptr, *rbFizycznyTak = nullptr;
    QWidget *pnlFizyczny = nullptr;
    QLineEdit *edtDataWypelnienia = nullptr, *edtDataUrodzenia = nullptr, *edtTelefonH = nullptr;
    QMap<QString, QLineEdit *> pola;     // text columns of the header and section H by column name
    QMap<int, QLineEdit *> pozycje;      // boxes by number
    QMap<QString, QCheckBox *> flagi;    // P1 ... P5
    QMap<int, QLabel *> sumy;            // the totals' boxes
    QLabel *lblBlokada = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnPobierz = nullptr, *btnDrukuj = nullptr,
                *btnParametry = nullptr;

    // Shows the editor in the main window at the size of its form.
    void vPokaz(ui::MdiMainWindow *glowne);
    // The editor's place and size: the form's rows and both amount columns in view at once.
    QRect geometria() const;
    // The return's period as chosen (0: none).
    int iOkres() const;
    void vUstawOkres(int iIdOkresu);
    void vPobierzDaneFirmy();
    // "Pobierz tylko dane firmowe z parametrów firmy": the header filled again (refused for a
    // locked return).
    void vOdswiezNaglowek();
    void btnPobierzClick();
    QString sBledy() override;
    // The parameters window, the editor disabled while it is open.
    void CosumowacClick();
    void vPrzeliczSumy();

protected:
    // The 2009 form saves only returns of 2009.
    bool bMoznaZapisac() override;
    void vZapiszDoWiersza() override;
    void vWyborStrony() override;
    void closing() override;

private:
    void vWczytaj();
    void vPokazOkres();
    QList<QLineEdit *> m_rok, m_mc;
};

// The choice of the page of the printed return ("Deklaracja").
class TfrmWydrukVAT7 : public vat::WyborStronyDeklaracji {
    Q_OBJECT
public:
    TfrmWydrukVAT7(QWidget *owner, int iRok);
    QRadioButton *rbStrona[3] = {nullptr, nullptr, nullptr};
    // Previews the chosen page; a page the year's form lacks is refused with its reason.
    void btnDrukujClick() override;

private:
    int m_iRok;
};

extern TfrmVAT7 *frmVAT7;
extern TfrmVAT7Dane *frmVAT7Dane;
