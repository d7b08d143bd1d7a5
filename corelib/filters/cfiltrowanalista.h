#pragma once
// What a list window offers the user-filter windows, and the filter state it keeps.
//
// A list window derives from CFiltrowanaLista besides ui::MdiChild:
//
//   class TfrmUS : public ui::MdiChild, public CFiltrowanaLista {
//       ui::MdiChild *oknoFiltrowane() override { return this; }
//       fb::Query *queFiltrowana() override { return queData; }
//       void vFiltrWybrany(int iIdFiltra) override
//       {
//           m_filtr.vUstaw(iIdFiltra, dmMain->PobierzUserDefFilter());
//           btnFiltrOn->setIcon(...m_filtr.bWlaczony()...);
//           actSQLExecute();          // the statement carries m_filtr.sLiniaWarunku()
//       }
//       CStanFiltra m_filtr;
//   };
//
//   actFiltr:       dmMain->vUserFilterRun(this);
//   actFiltrOn:     if (m_filtr.bPrzelacz()) dmMain->vUserFilterRun(this); else reload;
//   actShowFilter:  m_filtr.vPokaz();
//   actDrukuj:      m_filtr.vDodajDoNaglowka(&naglowek) after the sort lines.
//
// The choice window disables the list window while it is open, re-enables it when it closes
// and then calls vFiltrWybrany once: with the applied filter's identifier (its condition text
// is then dmMain->PobierzUserDefFilter()), or 0 when the user closed it without a condition.
// The condition's columns come from the field catalogue of the list query's statement
// (TdmMain::GetQueryFields), so a stored condition naming any other column is refused.

#include <QString>
#include <QStringList>

namespace fb {
class Query;
}
namespace ui {
class MdiChild;
}

class CFiltrowanaLista {
public:
    virtual ~CFiltrowanaLista() = default;

    // The list window: its class name picks the filters, its caption titles the choice
    // window, and it is disabled while the choice window is open.
    virtual ui::MdiChild *oknoFiltrowane() = 0;
    // The list's query, whose statement the filter editor and the catalogue read; null when
    // the window has none (the statement registered for the class in AD_FORM is used then).
    virtual fb::Query *queFiltrowana() = 0;
    // The choice window closed: the applied filter's identifier, or 0 for none.
    virtual void vFiltrWybrany(int iIdFiltra) = 0;
};

// The filter a list window has applied: its identifier (0 none; negative: chosen but switched
// off) and the condition text it was applied with.
class CStanFiltra {
public:
    int iId = 0;
    QString sWarunek;

    // After the choice window: a positive identifier with its condition, or 0 (cleared).
    void vUstaw(int iIdFiltra, const QString &sWarunekFiltra);
    // Whether the list is narrowed now.
    bool bWlaczony() const { return iId > 0 && !sWarunek.isEmpty(); }
    // The line for the list's statement: "" or "WHERE " and the condition; with bPoWhere
    // (the statement has a WHERE of its own) " AND (" condition ")".
    QString sLiniaWarunku(bool bPoWhere = false) const;
    // Ctrl+Shift+F: the identifier changes sign. True when the choice window must be opened
    // (switched on with no condition known); otherwise the caller reloads its list.
    bool bPrzelacz();
    // The applied filter's description in a box captioned "FILTR", or "NIE ZASTOSOWANO FILTRA".
    void vPokaz() const;
    // The description's lines appended to a printout's header list (nothing without a filter).
    void vDodajDoNaglowka(QStringList *linie) const;
};
