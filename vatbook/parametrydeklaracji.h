#pragma once
// What the parameter windows of the returns share: the rows of one parameter table in a grid,
// one row entered at a time in the panel under it (the box, the sign, a ledger account with
// its side), added, changed and deleted under the returns' window right, from the buttons, the
// grid's pop-up menu or its keys (Insert, F2, Ctrl+Del). Each return gives
// its table and statements, lays its panel out and checks and writes its own columns.

#include <ui/mdi.h>

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

namespace vat {

struct OpisParametrow {
    QString sKlasa;      // the window's class, its layout's name
    QString sNazwa;      // the window's object name
    QString sTytul;      // the caption
    QString sKlasaPrawa; // the returns' window, whose right governs the parameters
    QString sTabela;
    QString sGenerator;
    QString sSelect;     // the grid's rows, ordered
    QString sBladZapisu; // what a failed save's message starts with
    bool bDrukuj = false; // a "Drukuj parametry" button (btnDrukuj) beside the others
};

class ParametryDeklaracji : public ui::MdiChild {
    Q_OBJECT
public:
    ParametryDeklaracji(QWidget *owner, const OpisParametrow &opis);

    fb::Query *queParametry = nullptr;
    fb::DataSource *dscParametry = nullptr;
    ui::DBGrid *DBGrid1 = nullptr;
    QWidget *pnlDane = nullptr;
    QLineEdit *edtPozycja = nullptr, *edtZnak = nullptr, *edtKonto = nullptr;
    QComboBox *cmbStrona = nullptr;
    QLabel *lblNazwaKonta = nullptr;
    QPushButton *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr,
                *btnPlanKont = nullptr, *btnDrukuj = nullptr;

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    // The numbered faults of the row being entered, empty when none.
    QString sBledy();
    bool bZapisz();
    void btnAnulujClick();
    // The chart of accounts as a picker; the chosen account becomes the row's.
    void btnPlanKontClick();

protected:
    // The grid's columns and the panel's layout given, the rows read.
    void vZakonczUklad();
    // The return's own fields of the panel for a new row (bNowy) or the current one.
    virtual void vWypelnij(bool bNowy) = 0;
    // The return's faults of the row, in its order of the panel's fields.
    virtual QStringList bledy() = 0;
    // The row's columns by name as the panel gives them (its ID apart).
    virtual QVariantMap wartosci() const = 0;
    // The side's index in cmbStrona for its two letters (0 for none).
    int iStrona(const QString &sKod) const;
    // The current account's ID in the chart by its symbol, 0 when none.
    int iKonto() const;
    bool bEdycja() const { return m_bEdycja; }

    bool canClose() override;
    void closing() override;

private:
    void vEdycja(bool bNowy);
    void vPokazPanele(bool bEdycja);
    bool bPrawo(int iPoziom);
    OpisParametrow m_opis;
    int m_iId = 0;
    bool m_bEdycja = false;
};

} // namespace vat
