#pragma once
// The chooser of the VAT statements ("Z e s t a w i e n i a  VAT"): a tree of R1 to R4 that
// opens the chosen statement's parameters window, closing any other statement window first.

#include <ui/mdi.h>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmWyborZestawien : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0: an MDI child of the application; 1: over `owner` (disabled by the caller, enabled
    // again when the chooser closes).
    explicit TfrmWyborZestawien(QWidget *owner = nullptr, int iTryb = 0);
    ~TfrmWyborZestawien() override;

    QTreeWidget *tvZestawienia = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr, *btnPomoc = nullptr;
    // Opens the statement of the selected entry (nothing for the root).
    void vOtworz();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;

private:
    int m_iTryb = 0;
    QWidget *m_wlasciciel = nullptr;
};

extern TfrmWyborZestawien *frmWyborZestawien;
