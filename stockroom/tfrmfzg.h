#pragma once
// The purchase invoices a receipt (code PZ) can be linked to: a picker over the invoice table,
// narrowed to a period and, at will, to invoices whose receipts are not complete; beside it the
// receipts already linked to the invoice under the cursor.

#include <ui/mdi.h>

#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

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
    bool bNiekompletne = false;
    // Runs when an invoice was chosen and the link confirmed.
    std::function<void(int iIdFaktury, int iIdKontrahenta, const QString &sNrFaktury)> poWyborze;

    void vOdswiez();
    void vPrzelaczNiekompletne();
    // Chooses the current invoice: asks whether to link the edited receipt to it, then closes.
    void vWybierz();

protected:
    void closing() override;

private:
    void vPokazPZ();

    QPointer<QWidget> m_glowka;
};
