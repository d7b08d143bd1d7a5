#pragma once
// The stock statements' criteria windows. One base holds the criteria every statement shares
// (days, warehouse, material account, marked items, layout and printout choices); each window
// shows the ones its statement reads, checks them, reads its rows with bound parameters and
// makes the printout's lines with exact totals.
//   TfrmZestawienieStanuMagazynu  M5 (1) stock by items, M6 (2) by document codes, M55 (3) the
//                                 whole company, as at a day;
//   TfrmZestawienieKosztow        M7 (1) documents by cost account, M8 (2) the cost distribution;
//   TfrmZestawienieDok            M2 (2) documents of a period, M2.2 (22) with their cost accounts,
//                                 M2.3 (23) receipts whose value differs from their invoice's,
//                                 M3 (3) withdrawals and purchases by counterparty;
//   TfrmZestawienieObrotow        M4 (4) and M44 (44) turnover over a period;
//   TfrmZestawienieIndeksy        M9 the item list.

#include "wydrukzestawienia.h"

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QDate>
#include <QGroupBox>
#include <QPointer>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zestawienia {

// Places a window's frame in the program's working area at the window's own position and size
// once it is shown there (the area would cascade it at its own size otherwise).
void vUlozWObszarze(ui::MdiChild *okno, const QPoint &pozycja, const QSize &rozmiar);

// A titled group of exclusive choices, read and set by index.
class Wybor : public QGroupBox {
    Q_OBJECT
public:
    Wybor(QWidget *parent, const QString &sNazwa, const QString &sTytul, const QStringList &pozycje, int iDomyslna = 0);
    int indeks() const;
    void ustaw(int i);
signals:
    void zmieniony(int i);

private:
    QButtonGroup *m_grupa;
};

} // namespace zestawienia

class TfrmZestawienieXQ : public ui::MdiChild {
    Q_OBJECT
public:
    // bZDokumentow: opened from the documents window (its month and warehouse); the owner is
    // enabled again when this window closes.
    TfrmZestawienieXQ(const QString &sKlasa, QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieXQ() override;

    int iWariant = 0;
    bool bZDokumentow = false;

    QDateEdit *DateTimePickerOd = nullptr, *DateTimePickerDo = nullptr;
    zestawienia::Wybor *rgCzyWybranyMagazyn = nullptr, *rgCzyWybranyKM = nullptr, *rgCzyWybraneIndeksy = nullptr;
    QComboBox *cmbMagazyny = nullptr, *cmbKM = nullptr;
    QTableWidget *grdIndeksy = nullptr;
    QLabel *lblZaznacz = nullptr;
    // The item picker's quick search: typing moves to the first item of the sorted column that
    // begins with the text, without narrowing the list.
    QWidget *pnlSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QPushButton *btnCzysc = nullptr;
    // A title click sorts the items by the column in the Polish order, a second click reverses it.
    void vSortujIndeksy(int iKolumna);
    void vSzukajIndeksu(const QString &sTekst);

    // The chosen warehouse and account: -1 all; 0 when "Wybrany" has no selected item.
    int iMagazyn() const;
    int iKM() const;
    // Marks or unmarks the item (99 at most) in the statements' shared list.
    void vZaznacz(int iIdIndeksu);
    bool bZaznaczony(int iIdIndeksu) const;

    // Checks the criteria and makes the printout; false after a message when there is nothing to
    // print.
    virtual bool bPrzygotuj(zestawienia::Wydruk &w) = 0;
    void vDrukuj();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;
    // Letters typed into the item picker's list search as those typed into its search field,
    // which shows them.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    // Builds the shared controls into the window's layout with the window's own under the
    // account; iDaty 0 no day, 1 the day alone, 2 a period.
    void vZbuduj(const QList<QWidget *> &wlasne, int iDaty);
    // Refusals shared by every statement; false after the message.
    bool bSprawdzWybory();
    QString sFiltrMagazynu() const;
    QString sFiltrKM() const;
    QString sOkres() const;

    std::vector<int> m_magazyny, m_km;

    // Where the window stands in the working area, and its size there.
    QPoint m_pozycja{300, 0};
    QSize m_rozmiar{680, 600};

private:
    void vOdswiezIndeksy();
    QPointer<QWidget> m_owner;
    bool m_bUlozone = false;
    // The items' sort column (NAZWA, column 1, at first, or INDEKS, column 2) and direction.
    CStanListy m_indeksy;
    int iKolumnaIndeksow() const;
};

class TfrmZestawienieStanuMagazynu : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieStanuMagazynu(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieStanuMagazynu() override;
    zestawienia::Wybor *rgUklad = nullptr, *rgCzySumar = nullptr, *rgStrona = nullptr, *rgZerowe = nullptr, *rgDrukKM = nullptr;
    // The warehouses whose last closed month lies before the month preceding the chosen day's
    // (years and months compared); empty when all warehouses are not chosen.
    QString sOstrzezenie() const;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

// M5 of one given warehouse without zero lines: only the day and the order are chosen; the
// printout has no material-account groups and a footer of its own (the installation's text,
// the print date). Opened through CMaterialowka::vZestawienieStanuMagazynuBZK.
class TfrmZestawienieStanuMagazynuBZK : public ui::MdiChild {
    Q_OBJECT
public:
    // bWlaczWlasciciela: the owner is enabled again when this window closes; iZapas is kept.
    TfrmZestawienieStanuMagazynuBZK(QWidget *owner, bool bWlaczWlasciciela, int iMagazyn, int iZapas);
    ~TfrmZestawienieStanuMagazynuBZK() override;

    int iMagazyn = 0;
    int iZapas = 0;
    QDateEdit *DateTimePickerDo = nullptr;
    zestawienia::Wybor *rgUklad = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;

    // The statement's lines; false after "Błędna data lub brak danych !" when nothing lies there.
    bool bPrzygotuj(zestawienia::Wydruk &w);
    void vDrukuj();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_bWlaczWlasciciela = false;
    bool m_bUlozone = false;
};

extern TfrmZestawienieStanuMagazynuBZK *frmZestawienieStanuMagazynuBZK;

class TfrmZestawienieKosztow : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieKosztow(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieKosztow() override;
    zestawienia::Wybor *rgCzyWybranyDok = nullptr, *rgCzyWybraneKP = nullptr, *rgCzySumar = nullptr, *rgStrona = nullptr;
    QComboBox *cmbRodzaj = nullptr, *cmbKP = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;

private:
    std::vector<int> m_kody, m_kp;
};

class TfrmZestawienieDok : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieDok(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieDok() override;
    zestawienia::Wybor *rgCzyWybranyDok = nullptr, *rgCzyWybranyKontrahent = nullptr, *rgCzySumar = nullptr, *rgUklad = nullptr,
                       *rgStrona = nullptr;
    QComboBox *cmbRodzaj = nullptr, *cmbKontrahent = nullptr;
    QSpinBox *spOd = nullptr, *spDo = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;

private:
    // M2, M2.2 and M2.3 by warehouse, document by document.
    bool bDokumenty(zestawienia::Wydruk &w, int iKod, int iKontr);
    // M3 by item and counterparty.
    bool bPobrania(zestawienia::Wydruk &w, int iKod, int iKontr);
    std::vector<int> m_kody, m_kontrahenci;
};

class TfrmZestawienieIndeksy : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieIndeksy(QWidget *owner, bool bZDokumentow);
    ~TfrmZestawienieIndeksy() override;
    zestawienia::Wybor *rgUklad = nullptr, *rgID = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

extern TfrmZestawienieStanuMagazynu *frmZestawienieStanuMagazynu;
extern TfrmZestawienieKosztow *frmZestawienieKosztow;
extern TfrmZestawienieDok *frmZestawienieDok;
extern TfrmZestawienieIndeksy *frmZestawienieIndeksy;

// M4 (4) and M44 (44): each item's opening balance, receipts, issues and closing balance over a
// period, price group by price group, with the documents that moved the stock.
class TfrmZestawienieObrotow : public TfrmZestawienieXQ {
    Q_OBJECT
public:
    TfrmZestawienieObrotow(QWidget *owner, bool bZDokumentow, int iWariant);
    ~TfrmZestawienieObrotow() override;
    zestawienia::Wybor *rgCzySumar = nullptr, *rgUklad = nullptr, *rgStrona = nullptr;
    bool bPrzygotuj(zestawienia::Wydruk &w) override;
};

extern TfrmZestawienieObrotow *frmZestawienieObrotow;

// The dictionary printouts: 1 the cost accounts by document code, 2 the posting table, 3 the
// warehouses; opened by the print command of each dictionary's window.
class TfrmZestawienieSlownikow : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmZestawienieSlownikow(QWidget *owner, int iRodzaj, bool bWlaczWlasciciela);
    ~TfrmZestawienieSlownikow() override;
    int iRodzaj = 0;
    bool bPrzygotuj(zestawienia::Wydruk &w);
    void vDrukuj();
    // The window over `owner`, which stays disabled until it closes.
    static void vOtworz(QWidget *owner, int iRodzaj);

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_bUlozone = false;
};

extern TfrmZestawienieSlownikow *frmZestawienieSlownikow;
