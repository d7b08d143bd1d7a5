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
#include "zestawieniawybor.h"

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QDate>
#include <QPointer>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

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
    // The bottom panel names the keys of its two buttons unless bNapisyKlawiszy is false.
    void vZbuduj(const QList<QWidget *> &wlasne, int iDaty, const QString &sPodpowiedzDruku = QString(),
                 bool bNapisyKlawiszy = true);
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

