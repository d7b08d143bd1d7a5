#pragma once
// The executed transfers ("Przelewy-zrealizowane"): every issued order's transfer with its
// batch and ledger document; a batch's posting, its printout and its bank file written again;
// one executed transfer shown read-only (TfrmZrealizowanePokaz).

#include <ui/mdi.h>

#include <QMap>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmZrealizowane : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZrealizowane(ui::MdiChild *lista);
    ~TfrmZrealizowane() override;

    ui::DBGrid *grdZrealizowane = nullptr;
    QToolButton *spbJV = nullptr, *spbBank = nullptr, *spbWydruk = nullptr;

    void vOdswiez();
    // "Dokument JV": opens the current batch's document, or posts the batch after asking.
    void btnDokJVClick();
    // Writes the current row's batch file again.
    void spbBankClick();
    // Prints the current row's batch.
    void spbWydrukClick();
    // Shows the current executed transfer read-only over the disabled list.
    void grdZrealizowaneDblClick();

protected:
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
};

class TfrmZrealizowanePokaz : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZrealizowanePokaz(ui::MdiChild *lista);
    ~TfrmZrealizowanePokaz() override;
    // The shown values by column name, each read-only.
    QMap<QString, QLineEdit *> pola;
    QWidget *pnlParagraf = nullptr;
    QPushButton *btnAnuluj = nullptr;

protected:
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
};

extern TfrmZrealizowane *frmZrealizowane;
extern TfrmZrealizowanePokaz *frmZrealizowanePokaz;
