#pragma once
// The purchase invoices a receipt (code PZ) can be linked to: a picker over the invoice table,
// narrowed to a period and, at will, to invoices whose receipts are not complete; beside it the
// receipts already linked to the invoice under the cursor. Typing in the list or the search
// field moves to the first invoice whose search column begins with the text; a click on a
// column title sorts by that column (again: the other way), Shift with an arrow sorts by the
// neighbouring one.

#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QMap>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmFZG : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmFZG(QWidget *glowka);
    ~TfrmFZG() override;

    fb::Query *queFZ = nullptr;
    fb::DataSource *dscFZ = nullptr;
    ui::DBGrid *grdFZ = nullptr;
    fb::Query *quePZ = nullptr;
    fb::DataSource *dscPZ = nullptr;
    ui::DBGrid *grdPZ = nullptr;
    QComboBox *cmbOkres = nullptr;
    QPushButton *spbNiekomplet = nullptr;
    QLabel *lblNiekomplet = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    // The current invoice's details, shown or hidden by btnSzczegoly.
    QWidget *pnlRecord = nullptr;
    QToolButton *btnSzczegoly = nullptr;
    bool bNiekompletne = false;
    // Runs when an invoice was chosen and the link confirmed.
    std::function<void(int iIdFaktury, int iIdKontrahenta, const QString &sNrFaktury)> poWyborze;

    void vOdswiez();
    void vPrzelaczNiekompletne();
    // Chooses the current invoice: asks whether to link the edited receipt to it, then closes.
    void vWybierz();
    // A title click on the column of sPole: the list ordered by it, on the same invoice.
    void vSortuj(const QString &sPole);
    // Empties the quick search and its field and reads the list again.
    void vCzyscSzukanie();
    void vPokazSzczegoly(bool bPokaz);
    // The text a detail of the current invoice shows ("NR_FAKTURY", "BRUTTO_REJ", ...).
    QString sSzczegol(const QString &sPole) const;
    QString sPoleSortu() const { return m_lista.sSortuj; }
    QString sPoleSzukane() const { return m_lista.sSzukana; }
    bool bRosnaco() const { return m_lista.bRosnaco; }

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vPokazPZ();
    void vOdswiezSzczegoly();
    // Reads the list in the current order on the same invoice; false after an error, shown
    // after sBlad.
    bool bWczytaj(const QString &sBlad);

    // Sorted and searched by the invoice number at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
    QMap<QString, QLabel *> m_szczegoly;

    QPointer<QWidget> m_glowka;
};
