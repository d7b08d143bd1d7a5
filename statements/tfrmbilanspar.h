#pragma once
// The balance-sheet parameters: which algorithm of the balance-sheet set gives the amount of
// each position. The list of every binding (TfrmBilansPar) and the editor of one
// (TfrmBilansParDane), which takes a typed symbol or one picked in the algorithms window.

#include <ui/mdi.h>

#include <QPointer>

class QAction;
class QLineEdit;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmBilansPar : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmBilansPar(QWidget *owner, int iIdZestawu);

    ui::DBGrid *DBGrid1 = nullptr;
    QToolButton *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr;
    QAction *actDodaj = nullptr, *actModyfikuj = nullptr, *actUsun = nullptr, *actZamknij = nullptr;
    int iIdZestawu = 0;
    bool bPowrot = false;

    void vWczytajDane();
    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void FormActivate();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_aktywacja = false;
};

class TfrmBilansParDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmBilansParDane(TfrmBilansPar *owner, int iTryb, int iIdZestawu);

    QLineEdit *edtPozycja = nullptr, *edtAlg = nullptr, *edtNazwa = nullptr;
    QToolButton *btnAlgorytm = nullptr;
    QWidget *pnlDol = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actAlgorytm = nullptr;
    int iTryb = 0;
    int iIdZestawu = 0;
    int Tag = 0;
    bool bWybor = false;

    // A typed symbol binds the balance-sheet set's algorithm of exactly that symbol.
    void edtAlgExit();
    void btnAlgorytmClick();
    void FormActivate();
    bool bSprawdzDane();
    // The check, a new ID for a new binding, the post and its commit. False after a refused
    // check or a write that failed (the row stays edited for another try).
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    void vPokazAlgorytm(int iId);
    QPointer<TfrmBilansPar> m_owner;
    bool m_aktywacja = false;
    QString m_sSprawdzony;
};
