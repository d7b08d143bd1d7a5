#pragma once
// The stock dictionaries: warehouses, units of measure with their groups, material accounts,
// document codes of one sign, cost accounts per warehouse and code, and items. Each is the
// shared list-and-editor pattern with its own texts and rules; the items add the assignment
// of items to warehouses.

#include "slownik.h"

#include <QPointer>

class QToolButton;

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

class TfrmIndeksy : public TfrmSlownikXQ {
    Q_OBJECT
public:
    TfrmIndeksy(QWidget *owner, bool bWybor);
    QToolButton *btnPrzypisz = nullptr;
    // "Przypisz do magazynów": every item to each warehouse whose documents hold it.
    void vPrzypiszDoMagazynow();
};

// The open windows, one of each (null while closed).
extern QPointer<TfrmSlownikXQ> frmMagazyny, frmJednostkiMiary, frmKontaMaterialowe, frmKodyDokumentow, frmKontaJV,
    frmIndeksy;
