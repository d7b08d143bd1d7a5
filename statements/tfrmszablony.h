#pragma once
// The print templates and the printouts made from them: the list of templates with the
// printouts of the current one (TfrmSzablony), the template's header and columns
// (TfrmSzablonyDane), its rows (TfrmSzablonyWiersze) with the editor of one row
// (TfrmSzablonyWierszeDane) and the copy of a column (TfrmSzablonyWierszeWstaw), and one
// printout's values, fetched and printed (TfrmWydrukiWiersze).

#include <sys/decimal.h>

#include <ui/mdi.h>

#include <QList>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class DBGrid;
class Gauge;
class RadioGroup;
} // namespace ui

class TfrmSzablony : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmSzablony(QObject *aplikacja);
    ~TfrmSzablony() override;

    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel *pnlCzekaj = nullptr;
    ui::Gauge *cgGenerowanie = nullptr; // the template rows copied into a new printout
    QAction *btnNowySzablon = nullptr, *btnKolumny = nullptr, *btnWiersze = nullptr, *btnKasujSzablon = nullptr,
            *PowielSZABLON_ALGORYTM1 = nullptr, *btnDodajWydruk = nullptr, *btnUsunWydruk = nullptr,
            *btnWybierzWydruk = nullptr, *actZamknij = nullptr;

    void vOtworzDane();
    // The printouts of the current template.
    void vPokazWydruki();
    int iBiezacySzablon() const;
    void btnNowySzablonClick();
    void btnKolumnyClick();
    void btnWierszeClick();
    void btnKasujSzablonClick();
    void PowielSZABLON_ALGORYTM1Click();
    void btnDodajWydrukClick();
    void btnUsunWydrukClick();
    void btnWybierzWydrukClick();
    // The current template again, after a child window closed.
    void vOdswiez(int iIdSzablonu = 0, int iIdWydruku = 0);

protected:
    void closing() override;
};

class TfrmSzablonyDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0 a new template, 1 the current one.
    TfrmSzablonyDane(TfrmSzablony *owner, int iTryb);

    QComboBox *cmbTyp = nullptr;
    QLineEdit *edtNazwa = nullptr, *edtLiczbaKolumn = nullptr;
    ui::RadioGroup *rgOrientacja = nullptr;
    QList<QWidget *> pnl;
    QList<QLineEdit *> edtNazwaK;
    QList<ui::RadioGroup *> rgRok;
    QWidget *pnlDol = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;
    int iTryb = 0;
    QList<int> idTypow;

    void vPokazKolumny();
    bool bSprawdzDane();
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    QPointer<TfrmSzablony> m_owner;
};

class TfrmSzablonyWiersze : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmSzablonyWiersze(TfrmSzablony *owner);

    ui::DBGrid *grdPozycje = nullptr;
    QLabel *lblZestaw = nullptr;
    QAction *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr, *WstawAlgorytmZKolumny1 = nullptr,
            *actZamknij = nullptr;
    // The wait panel and gauge while the rows are made from the algorithms.
    QLabel *pnlCzekaj = nullptr;
    ui::Gauge *cgGenerowanie = nullptr;
    int iIdSzablonu = 0, iIdTypu = 0, iIdWiersza = 0;

    void FormActivate();
    // One row per algorithm of the set, in part, section and number order.
    void vUtworzWiersze();
    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void WstawAlgorytmZKolumny1Click();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<TfrmSzablony> m_owner;
    bool m_aktywacja = false;
};

class TfrmSzablonyWierszeDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmSzablonyWierszeDane(TfrmSzablonyWiersze *owner, int iTryb);

    QLineEdit *edtPozycja = nullptr, *edtSymbol = nullptr, *edtOpis = nullptr;
    ui::RadioGroup *rgCzcionka = nullptr;
    QList<QLineEdit *> edtAlg;
    QWidget *pnlDol = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;
    int iTryb = 0, Tag = 0, iKolumna = 0;

    // The typed symbol of column n (1..9) taken, or the cell cleared with "Brak takiego algorytmu ".
    void edtAlgExit(int n);
    void edtAlgClick(int n);
    void FormActivate();
    bool bSprawdzDane();
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QPointer<TfrmSzablonyWiersze> m_owner;
    bool m_aktywacja = false;
};

class TfrmSzablonyWierszeWstaw : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmSzablonyWierszeWstaw(TfrmSzablonyWiersze *owner);

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;

    void btnZapiszClick();

protected:
    void closing() override;

private:
    QPointer<TfrmSzablonyWiersze> m_owner;
};

class TfrmWydrukiWiersze : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmWydrukiWiersze(TfrmSzablony *owner);

    QLineEdit *edtData = nullptr, *edtTytul = nullptr;
    ui::RadioGroup *rgOrientacja = nullptr;
    ui::DBGrid *grdPozycje = nullptr;
    QWidget *pnlCzekaj = nullptr;
    QLabel *lblCzekaj = nullptr;
    ui::Gauge *cgNaliczanie = nullptr;
    QAction *btnPobierz = nullptr, *btnWydruk = nullptr, *actZamknij = nullptr;
    // A value typed over in the grid: opened on a value cell by Enter, F2 or a typed digit,
    // taken by Enter, dropped by Esc.
    QLineEdit *edtWartosc = nullptr;
    int iIdSzablonu = 0, iIdTypu = 0, iIdWydruku = 0;

    void vOtworzWiersze();
    // The editor over the current cell when it is one of the values 1..9, starting with
    // sPoczatek (the whole value when empty); false on any other cell.
    bool bEdytujWartosc(const QString &sPoczatek = {});
    // The typed value into its row, written and committed as one piece. A text that is not an
    // amount of at most 4 decimals, or a database error, is told and keeps the editor open
    // with the stored value unchanged.
    bool bZapiszWiersze();
    void vPorzucWartosc();
    // The current year's columns at the month of the printout's date, the previous year's at
    // its period 12: each year's presentation read once, the values written as one piece.
    void btnPobierzClick();
    void btnWydrukClick();

protected:
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool bZapiszNaglowek();
    QPointer<TfrmSzablony> m_owner;
    int m_iKolumna = 0;   // the value column (1..9) being typed over
    int m_iIdWiersza = 0; // and its row
};

extern TfrmSzablony *frmSzablony;
extern TfrmWydrukiWiersze *frmWydrukiWiersze;
