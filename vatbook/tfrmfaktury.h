#pragma once
// The invoice lists: purchase (TfrmFZ, "Faktury Zakupu") and sales (TfrmFS, "Faktury
// Sprzedaży"), one design over the data module's invoice dataset. A period tree narrows the
// list to a period and its descendants; the user deletes invoices and posts them to the
// ledger (or opens their ledger document); the sales list also posts the invoices taken over
// from the invoicing system in one batch. The list is sorted by a click on a column title and
// searched by typing (the cursor moves to the first match; typed text never becomes statement
// text), narrowed to one register and, in the purchase list, to the invoices still expecting
// goods receipts; a details panel repeats the current invoice.

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CDekretacja;

namespace fb {
class Query;
}

namespace ui {
class DBGrid;
class RadioGroup;
}

// The list state (sort column and direction, quick search, check-box columns) is the
// window's own: sSortuj (ID at first), bRosnaco, sSzukana, sTekst, sUserTekst, sPolaCheckbox.
class TfrmFaktury : public ui::MdiChild {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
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
    QPushButton *btnOdchylenia = nullptr; // purchase only: deviations between invoices and receipts
    QPushButton *btnKontrola = nullptr;   // the completeness check of the current invoice's period
    QPushButton *btnDrukuj = nullptr;     // the statement chooser over the list
    QPushButton *btnPZ = nullptr;         // purchase only: the goods receipts without an invoice
    QPushButton *btnZamknij = nullptr;
    QAction *actOdswiez = nullptr;        // F5
    QAction *actKolumny = nullptr;        // Ctrl+L
    QAction *actDrukuj = nullptr;         // Ctrl+P
    QAction *actDrzewko = nullptr;        // Ctrl+D, purchase only: the focus between the tree and the grid
    QAction *actUsun = nullptr;           // Ctrl+Del
    QAction *actZamknij = nullptr;        // Esc
    QAction *actDokumentJV = nullptr;     // Ctrl+F, sales only: opens the ledger document, never posts
    QString sFiltrOkresu;
    // The session's period when the list was opened: new invoices take it, and adding is
    // refused while it is closed for VAT.
    int iBiezacyOkres = 0;

    // Quick search, sorting, the register and incomplete-invoice filters, the details panel.
    QWidget *pnlSzukaj = nullptr;
    QLabel *lblFind = nullptr;         // the search column's title
    QLineEdit *edtSzukaj = nullptr;    // the typed text, upper case
    QToolButton *btnCzysc = nullptr;
    ui::RadioGroup *rgRejestry = nullptr;
    QComboBox *cmbRejestry = nullptr;  // shown on "Wybrany rejestr" only
    QToolButton *btnSzczegoly = nullptr;
    QToolButton *btnDokumentJV = nullptr; // purchase: the posting command; sales: the document alone
    QToolButton *btnPomoc = nullptr;
    QToolButton *btnNiekompletne = nullptr; // purchase only
    QLabel *lblNiekompletne = nullptr;      // purchase only
    QFrame *pnlSzczegoly = nullptr;
    QString sFiltrNiekompletne;        // " a.KOMPLET_PZ = 0 " while only incomplete invoices show
    int iFiltrRejestru = 0;
    QList<int> lstIdRejestrow;         // the register of each combo item

    // A click on the title of the column showing sPole: sorted by it, ascending, or the other
    // way round when it is the sort column already; the quick search starts afresh on it.
    void vKliknietoTytul(const QString &sPole);
    // One typed character (Backspace shortens) into the quick search; true when it searched.
    bool bSzukaj(QChar cZnak);
    // Empties the quick search and reads the list again.
    void vWyczyscSzukanie();
    // -1: every register; otherwise the combo's item.
    void vWybierzRejestr(int iPozycja);
    // Purchase: only the invoices still expecting goods receipts, of every period, or back.
    void vNiekompletne();
    void vPokazSzczegoly(bool bPokaz);
    // The details panel's value shown under its caption (for a window's reader and tests).
    QString sSzczegol(const QString &sNazwa) const;
    // The statement's expression for a list column, or empty for one that cannot order or
    // search the list (a calculated column, a name that is no column of the list).
    QString sWyrazenie(const QString &sPole) const;
    // The mark a list column paints for the row in place of its field's value ("K" for a
    // correction, "Tak"/"Nie" for the completeness with receipts, "<>" for another VAT period,
    // "Nota" for a correction note), or nothing for a column that shows its value.
    std::optional<QString> sZnakKolumny(const QString &sPole, int iWiersz) const;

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
    // F5: the list read again, the current invoice kept.
    void vOdswiez();
    // Ctrl+P: the statement chooser over the list, which waits disabled until it closes.
    void vDrukuj();
    // The completeness check of the current invoice's period; an empty list says so.
    void vKontrola();
    // The goods receipts without an invoice (the library's own receipts only).
    void vPZ();
    // Selects the period (its node), as a click on the tree does.
    void vWybierzOkres(int iOkres);
    // Deletes the current invoice after the checks (rights, postings in its ledger document).
    void vUsun();
    // Posts the current invoice, or opens its ledger document when it has one.
    void vDekretacja();
    // Sales: the current invoice's ledger document, or a message when it has none.
    void vDokumentJV();
    // Sales: posts every listed invoice taken over from the invoicing system.
    void vDekretacjaAutomatyczna();
    // Sales: deletes the ledger documents of every listed invoice taken over from it.
    void vAnulujDekretacje();

protected:
    void closing() override;

    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QString sKlasa() const;
    void vZbudujDrzewo();
    void vOkresZmieniony(QTreeWidgetItem *wezel);
    void vZbudujSzukanie();
    void vZbudujSzczegoly();
    void vWczytajRejestry();
    void vOdswiezSzczegoly();
    // Moves to the first invoice matching the typed text in the search column.
    void vZnajdz();
    // Filter, plan and order lines of the invoice statement for the current state.
    void vUstawZapytanie(fb::Query *q, bool bZSzukaniem);
    void vPrzeczytaj(bool bZSzukaniem);
    void vPokazEdytor(ui::MdiChild *okno);
    CDekretacja *m_dekretacja = nullptr;
    KlawiszeSiatki m_klawisze;
    int m_iWyciszenie = 0;
    bool m_bJedenOkres = false;        // the period filter names one period
    QMap<int, QString> m_rejestry;     // register ID -> its description
    QMap<int, QString> m_okresy;       // period ID -> its name
    QMap<QString, QLabel *> m_szczegoly;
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
