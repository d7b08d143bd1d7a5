#pragma once
// The tax groups of the VAT registers ("Grupy Rejestru"): the groups of the register type
// chosen in the tree (the groups of type 0 under every type). A new group needs the window's
// adding right and the emergency password; a group is changed within the window's rights and
// never deleted (VAT lines name it).

#include "slownikvat.h"

#include <ui/mdi.h>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TfrmGrupyRejestruDane : public slownikvat::Edytor {
    Q_OBJECT
public:
    // iGrupa with bEdycja: the group to change; otherwise a new group of type iTyp.
    TfrmGrupyRejestruDane(QWidget *owner, int iTyp, int iGrupa, bool bEdycja);

    QLabel *lblTyp = nullptr;
    QLineEdit *edtOpis = nullptr;
    QCheckBox *chbAktywny = nullptr;
    int iGrupa() const { return m_iGrupa; }

protected:
    bool bZapisz() override;

private:
    int m_iTyp = 0, m_iGrupa = 0;
    bool m_bEdycja = false;
};

class TfrmGrupyRejestru : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmGrupyRejestru(QWidget *owner = nullptr, int = 0);
    ~TfrmGrupyRejestru() override;

    QTreeWidget *tvTypy = nullptr;
    QTableWidget *grdGrupy = nullptr;
    QPushButton *btnDodaj = nullptr, *btnZmien = nullptr;
    // Asks for the emergency password before a group is added (a test answers it).
    std::function<bool()> hasloAwaryjne;

    void vBudujDrzewoTypow();
    // The type of the tree's current node (0: "<Wszystkie>").
    int iTyp() const;
    void vOdswiez();
    void vDodaj();
    void vZmien();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;
};

extern TfrmGrupyRejestru *frmGrupyRejestru;
