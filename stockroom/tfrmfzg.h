#pragma once
// The purchase invoices a receipt (code PZ) can be linked to: a picker over the invoice table,
// narrowed to a period of the year's tree and, at will, to invoices whose receipts are not
// complete; its menu opens the receipts already linked to the invoice under the cursor in a
// window of their own. Corrections are marked in red, an incomplete invoice with a picture in
// its "PZ" column, and a transfer's invoice with a box. Typing in the list or the search
// field moves to the first invoice whose search column begins with the text; a click on a
// column title sorts by that column (again: the other way), Shift with an arrow sorts by the
// neighbouring one.

#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <functional>

class QLabel;
class QTreeWidget;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

class QPainter;
class QRect;

namespace ui {
class DBGrid;
struct GridColumn;
struct GridDrawState;
} // namespace ui

class TfrmFZG : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmFZG(QWidget *glowka);
    ~TfrmFZG() override;

    fb::Query *queFZ = nullptr;
    fb::DataSource *dscFZ = nullptr;
    ui::DBGrid *grdFZ = nullptr;
    // The year's periods: the first the root, every other its child; the root of number 0
    // stands for every period.
    QTreeWidget *treeOkresy = nullptr;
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
    // The chosen period and those below it narrow the list.
    void vWybierzOkres();
    void vPrzelaczNiekompletne();
    // The receipts linked to the current invoice, in their window over the disabled picker.
    void vPokazPZ();
    // Chooses the current invoice: asks whether to link the edited receipt to it, then closes.
    void vWybierz();
    // A title click on the column of sPole: the list ordered by it, on the same invoice.
    void vKliknietoTytul(const QString &sPole);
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
    void showEvent(QShowEvent *e) override;

private:
    void vOdswiezSzczegoly();
    void vRysuj(QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan);
    // Reads the list in the current order on the same invoice; false after an error, shown
    // after sBlad.
    bool bWczytaj(const QString &sBlad);

    // Sorted and searched by the invoice number at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
    QMap<QString, QLabel *> m_szczegoly;
    QString m_sFiltrOkresu = QStringLiteral(" AND a.ID_OKRESU > 0");
    QPixmap m_niekompletna;
    bool m_bUlozone = false;

    QPointer<QWidget> m_glowka;
};

// The receipts (code PZ) of every warehouse linked to one invoice, each with its warehouse;
// the picker under it waits disabled until it closes.
class TfrmXQPZ : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmXQPZ(TfrmFZG *picker, int iIdFaktury, const QString &sNrFaktury);
    ~TfrmXQPZ() override;

    fb::Query *quePZ = nullptr;
    fb::DataSource *dscPZ = nullptr;
    ui::DBGrid *grdPZ = nullptr;

protected:
    void closing() override;

private:
    QPointer<TfrmFZG> m_picker;
};
