#pragma once
// The invoice lists: purchase (TfrmFZ, "Faktury Zakupu") and sales (TfrmFS, "Faktury
// Sprzedaży"), one design over the data module's invoice dataset. A period tree narrows the
// list to a period and its descendants; the user deletes invoices and posts them to the
// ledger (or opens their ledger document); the sales list also posts the invoices taken over
// from the invoicing system in one batch.

#include <ui/mdi.h>

#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class CDekretacja;

namespace ui {
class DBGrid;
}

class TfrmFaktury : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmFaktury(QWidget *owner, bool bSprzedaz);
    ~TfrmFaktury() override;

    const bool bSprzedaz;
    ui::DBGrid *grdFaktury = nullptr; // named grdFZ / grdFS
    QTreeWidget *tvOkresy = nullptr;
    QLabel *lblZamknietyVat = nullptr;
    QPushButton *btnDekretacja = nullptr;
    QPushButton *btnDekretAutomat = nullptr; // sales only
    QPushButton *btnUsun = nullptr;
    QPushButton *btnAnulujDekretacje = nullptr; // sales only
    QPushButton *btnDodaj = nullptr;
    QPushButton *btnZmien = nullptr;
    QPushButton *btnNota = nullptr; // purchase only
    QString sFiltrOkresu;
    // The session's period when the list was opened: new invoices take it, and adding is
    // refused while it is closed for VAT.
    int iBiezacyOkres = 0;

    // A new invoice, or the current one, in the editor; the list waits disabled meanwhile.
    void vDodaj();
    void vZmien();
    // The editor has closed: the list read again, standing on the invoice it showed.
    void vPoEdytorze(int iIdFaktury);
    // Purchase: the correction note of the current invoice.
    void vNota();
    // Purchase: the current invoice paid by transfer gets its transfer order, or its open order
    // follows the invoice; false (after a message) when the order could not be written.
    bool bPrzelewFaktury();

    // The list read again under the period filter, the current invoice kept.
    void vFiltruj();
    // Selects the period (its node), as a click on the tree does.
    void vWybierzOkres(int iOkres);
    // Deletes the current invoice after the checks (rights, postings in its ledger document).
    void vUsun();
    // Posts the current invoice, or opens its ledger document when it has one.
    void vDekretacja();
    // Sales: posts every listed invoice taken over from the invoicing system.
    void vDekretacjaAutomatyczna();
    // Sales: deletes the ledger documents of every listed invoice taken over from it.
    void vAnulujDekretacje();

protected:
    void closing() override;

private:
    QString sKlasa() const;
    void vZbudujDrzewo();
    void vOkresZmieniony(QTreeWidgetItem *wezel);
    CDekretacja *m_dekretacja = nullptr;
};

class TfrmFZ : public TfrmFaktury {
    Q_OBJECT
public:
    explicit TfrmFZ(QWidget *owner, int = 0) : TfrmFaktury(owner, false) {}
    ~TfrmFZ() override;
};

class TfrmFS : public TfrmFaktury {
    Q_OBJECT
public:
    explicit TfrmFS(QWidget *owner, int = 0) : TfrmFaktury(owner, true) {}
    ~TfrmFS() override;
};

extern TfrmFZ *frmFZ;
extern TfrmFS *frmFS;
