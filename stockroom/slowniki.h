#pragma once
// The stock dictionaries: warehouses, units of measure with their groups, material accounts,
// document codes of one sign, cost accounts per warehouse and code, and items. Each is the
// shared list-and-editor pattern with its own texts and rules; the items add the assignment
// of items to warehouses.

#include "slownik.h"

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class Gauge;
}

namespace magazyn {

OpisSlownika opisMagazynow();
OpisSlownika opisGrupJednostek();
OpisSlownika opisJednostek();
OpisSlownika opisKontMaterialowych();
OpisSlownika opisKodow(int iZnak);
OpisSlownika opisKodowDlaKont();
OpisSlownika opisKontJV();
OpisSlownika opisIndeksow();

} // namespace magazyn

// The items window, the dictionary and the picker of the stock documents. A click on a column
// title sorts by it (again: the other way), the unit's column excepted; typing in the grid or
// the search field moves to the first item whose sorted column begins with the text; the
// user's filters narrow the list. In a picker F3 and F4 show the current item's layers and
// turnover of the document's warehouse, and a layer chosen there chooses the item. Ctrl+P
// prints the item list; the list's right-click menu holds its commands. A picker closing on an
// item with dedicated items assigns it to the working warehouse.
class TfrmIndeksy : public TfrmSlownikXQ, public CFiltrowanaLista {
    Q_OBJECT
public:
    TfrmIndeksy(QWidget *owner, bool bWybor);
    QToolButton *btnPrzypisz = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr;
    QToolButton *btnStan = nullptr, *btnObroty = nullptr;
    QLabel *lblF3 = nullptr, *lblF4 = nullptr;
    QAction *actStan = nullptr, *actObroty = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr, *actShowFilter = nullptr;
    QAction *actDrukuj = nullptr;
    QToolButton *btnDrukuj = nullptr;
    // The waiting panel of the assignment to warehouses, with a warehouse's step each.
    QWidget *pnlCzekaj = nullptr;
    ui::Gauge *pgbPostep = nullptr;
    // "Przypisz do magazynów": every item to each warehouse whose documents hold it, warehouse
    // by warehouse under a gauge, then a beep.
    void vPrzypiszDoMagazynow();
    // A title click on the column of sPole: the list ordered by it, on the same item.
    void vKliknietoTytul(const QString &sPole);
    // Empties the quick search and reads the list again on the same item.
    void vCzyscSzukanie();
    // F3: the item's layers; F4: its monthly turnover (in a picker only).
    void vStanIndeksu();
    void vObrotyIndeksu();
    // Ctrl+F: the filter chooser.
    void vWybierzFiltr();
    // Ctrl+P: the item list statement's window, the list disabled until it closes.
    void vDrukuj();
    // The item assigned to the warehouse once (nothing when it already is); a failure is
    // rolled back without a word.
    static void vPrzypiszDoMagazynu(int iIdIndeksu, int iIdMagazynu);
    QString sPoleSortu() const { return m_lista.sSortuj; }
    QString sPoleSzukane() const { return m_lista.sSzukana; }
    bool bRosnaco() const { return m_lista.bRosnaco; }
    const CStanFiltra &filtr() const { return m_lista.m_filtr; }

    // CFiltrowanaLista
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queDane; }
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;
    void showEvent(QShowEvent *e) override;
    QString sWarunekListy() const override;
    QString sPorzadekListy() const override;

private:
    // Reads the list again on the current item; false after a failure shown with sBlad.
    bool bWczytaj(const QString &sBlad);
    // The window became the active one: the list enabled, with the cursor in it.
    void vAktywacja();
    // Before a window of its own opens: the cursor into the list, where it comes back.
    void vDoListy();

    // Sorted and searched by the name at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
    bool m_bUlozone = false;
};

// The open windows, one of each (null while closed).
extern QPointer<TfrmSlownikXQ> frmMagazyny, frmJednostkiMiary, frmKontaMaterialowe, frmKodyDokumentow, frmKontaJV,
    frmIndeksy;
