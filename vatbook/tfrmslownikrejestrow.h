#pragma once
// The register dictionary ("Słownik Rejestrów"): the VAT registers of one side with their
// accounts, type and ledger document code, each register's description lines (the ready VAT
// lines offered in the line editor) and the features VAT lines and templates carry. Every
// change is made within the window's rights; a register that invoices name is not deleted,
// and deleting one takes its description lines and posting templates with it.

#include "slownikvat.h"

#include <ui/mdi.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;
class TfrmSlownikRejestrow;

class TfrmSlownikRejestrowDane : public slownikvat::Edytor {
    Q_OBJECT
public:
    // bEdycja: the dictionary's current register; otherwise a new one of its side.
    TfrmSlownikRejestrowDane(TfrmSlownikRejestrow *slownik, bool bEdycja);

    QLineEdit *edtNumer = nullptr, *edtOpis = nullptr, *edtKontoBrutto = nullptr, *edtKontoGotowkowe = nullptr;
    QComboBox *cmbTyp = nullptr, *cmbCzyPz = nullptr, *cmbDokJV = nullptr;
    QCheckBox *chbCzyDokumentJV = nullptr;
    int iRejestr() const { return m_iRejestr; }

    // The checks in their order; false after the first refusal's message.
    bool bSprawdzDane();

protected:
    bool bZapisz() override;

private:
    int m_iRodzaj = 1, m_iRejestr = 0;
    bool m_bEdycja = false;
};

class TfrmSlownikRejestrowDane2 : public slownikvat::Edytor {
    Q_OBJECT
public:
    // bEdycja: the dictionary's current description line; otherwise a new line of its
    // current register.
    TfrmSlownikRejestrowDane2(TfrmSlownikRejestrow *slownik, bool bEdycja);

    QLineEdit *edtNrPoz = nullptr, *edtOpis = nullptr;
    QComboBox *cmbStawka = nullptr, *cmbCecha = nullptr, *cmbOdliczanie = nullptr, *cmbGrupa = nullptr;
    QLabel *lblOdliczanie = nullptr;
    int iOpis() const { return m_iOpis; }

    bool bSprawdzDane();

protected:
    bool bZapisz() override;

private:
    int m_iRodzaj = 1, m_iRejestr = 0, m_iOpis = 0;
    bool m_bEdycja = false;
};

class TfrmSlownikRejestrow : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmSlownikRejestrow(QWidget *owner = nullptr, int = 0);
    ~TfrmSlownikRejestrow() override;

    QComboBox *cmbRodzaj = nullptr;
    QTableWidget *grdRejestry = nullptr, *grdOpisy = nullptr, *grdCechy = nullptr;
    QWidget *pnlRejestry = nullptr, *pnlOpisy = nullptr, *pnlCechy = nullptr;
    QPushButton *btnDodajRejestr = nullptr, *btnZmienRejestr = nullptr, *btnUsunRejestr = nullptr;
    QPushButton *btnDodajOpis = nullptr, *btnZmienOpis = nullptr, *btnUsunOpis = nullptr;
    QPushButton *btnCechy = nullptr;
    QMenu *mnuCechy = nullptr;
    QWidget *pnlCecha = nullptr; // the feature's edit, shown while one is added or changed
    QLabel *lblCecha = nullptr;
    QLineEdit *edtCecha = nullptr;

    // 1 purchase, 2 sales: the side the combo box shows.
    int iRodzaj() const { return m_iRodzaj; }
    int iRejestr() const;
    int iOpis() const;
    // The type of the current register (0 without one).
    int iTypRejestru() const;
    // Registers of the side, then the current register's description lines.
    void vOdswiez();
    void vOpisy();
    void vCechy();

    void vDodajRejestr();
    void vZmienRejestr();
    void vUsunRejestr();
    void vDodajOpis();
    void vZmienOpis();
    void vUsunOpis();
    void vDodajCeche();
    void vZmienCeche();
    void vUsunCeche();
    // The feature's edit is left: an empty description drops the feature, else it is written.
    void vZapiszCeche();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;

private:
    // Disables the window while an editor of it is open, then shows the changes.
    void vEdytor(slownikvat::Edytor &edytor);
    int m_iRodzaj = 1;
    int m_iCecha = 0;     // the feature being edited in the edit panel (0: none)
    bool m_bNowaCecha = false;
};

extern TfrmSlownikRejestrow *frmSlownikRejestrow;
