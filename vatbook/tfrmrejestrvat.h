#pragma once
// The VAT register windows: purchase (TfrmRejestrVatZak, "VAT_ Zakup") and sales
// (TfrmRejestrVatSprz, "VAT_Sprzedaż"), one design over the data module's invoice and VAT
// line datasets. They list the invoices of the VAT periods chosen in the tree (never by the
// bookkeeping period), of every register or one, with the VAT lines and register totals of
// the current invoice; an invoice is moved into another register of its side, and a line's
// group and classification are changed (the sales totals are then recomputed). The window
// does not close while an invoice moved in it has lines whose group does not fit its new
// register's type.

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fb {
class Query;
}
namespace ui {
class DBGrid;
class RadioGroup;
}

// The invoices' sort column (ID at first) and direction are the window's list state.
class TfrmRejestrVat : public ui::MdiChild {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // iRodzaj 1: purchase, 2: sales.
    TfrmRejestrVat(QWidget *owner, int iRodzaj);
    ~TfrmRejestrVat() override;

    const int iRodzaj;
    QTreeWidget *treeOkresy = nullptr;
    ui::RadioGroup *rgCzyWybranyRejestr = nullptr;
    QComboBox *cmbRejestru = nullptr;
    ui::DBGrid *grdFaktury = nullptr;
    ui::DBGrid *grdRejestr = nullptr;
    QLineEdit *edtNetto = nullptr, *edtVat = nullptr, *edtBrutto = nullptr;
    QLabel *lblClose = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *btnModyfikuj = nullptr, *btnModyfikujRejestr = nullptr;
    QAction *ZmienfakturzeRejestrVAT1 = nullptr, *Zmiepozycj1 = nullptr;

    QString sFiltrOkresu;          // the VAT periods' condition
    int iWybranyRejestr = 0;       // 0: every register
    QList<int> lstIdRejestrow;     // the register of each combo item
    QList<int> lstZmienione;       // the invoices moved to another register in this window
    bool bSzczegoly = true;        // moving through the invoices reloads their lines

    fb::Query *faktury() const;
    fb::Query *linie() const;
    // The current invoice's ID, 0 without one.
    int iFaktura() const;
    void vBudujDrzewoOkresow();
    // Selects the period's node, as a click does.
    void vWybierzOkres(int iOkres);
    // "Wszystkie rejestry" (-1) or the combo's item.
    void vWybierzRejestr(int iPozycja);
    // The invoices read again under the period and register conditions, the current kept.
    void vOdswiezFaktury();
    // A title click: sorted by the column, or the other way round when sorted by it already.
    void vKliknietoTytul(const QString &sPole);
    // The current invoice into another register of the side (the window's right first).
    void vZmienRejestr();
    // The current VAT line's group and classification in the line editor.
    void vZmienPozycje();
    // Sales: the invoice's register totals from its lines, rounded to the grosz at each step.
    void vPrzeliczWartosci();
    // True when every line of the invoice has a group of its register's type; otherwise
    // says which invoice and false.
    bool bSprawdzTypRejestru(int iIdFaktury);

protected:
    bool canClose() override;
    void closing() override;

private:
    void vOkresZmieniony(QTreeWidgetItem *w);
    void vLinie();
    void vWartosci();
    QString sWyrazenie(const QString &sPole) const;
    QString m_sPierwszaLinia; // the invoice statement's select line, put back when closing
};

class TfrmRejestrVatZak : public TfrmRejestrVat {
    Q_OBJECT
public:
    explicit TfrmRejestrVatZak(QWidget *owner = nullptr, bool = false) : TfrmRejestrVat(owner, 1) {}
    ~TfrmRejestrVatZak() override;
};

class TfrmRejestrVatSprz : public TfrmRejestrVat {
    Q_OBJECT
public:
    explicit TfrmRejestrVatSprz(QWidget *owner = nullptr, bool = false) : TfrmRejestrVat(owner, 2) {}
    ~TfrmRejestrVatSprz() override;
};

extern TfrmRejestrVatZak *frmRejestrVatZak;
extern TfrmRejestrVatSprz *frmRejestrVatSprz;
