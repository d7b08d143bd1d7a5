#pragma once
// The executed transfers ("Przelewy-zrealizowane"): every issued order's transfer with its
// batch and ledger document; a batch's posting, and its bank file written again.

#include <ui/mdi.h>

#include <QPointer>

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
    QToolButton *spbJV = nullptr, *spbBank = nullptr;

    void vOdswiez();
    // "Dokument JV": opens the current batch's document, or posts the batch after asking.
    void btnDokJVClick();
    // Writes the current row's batch file again.
    void spbBankClick();

protected:
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
};

extern TfrmZrealizowane *frmZrealizowane;
