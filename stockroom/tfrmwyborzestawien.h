#pragma once
// "Z e s t a w i e n i a  XQ": the one entry to the stock statements, a tree of their codes.
// Mode 0 from the program's menu; mode 1 from the documents window, whose month and warehouse
// the statements take and which stays disabled while the chooser is open, as the chooser does
// while one of its statement windows is open. Its rights are asked under `TfrmWyborZestawienXQ`,
// apart from the VAT statement chooser's.

#include <ui/mdi.h>

#include <QPointer>

class QKeyEvent;
class QTreeWidget;

class TfrmWyborZestawienXQ : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmWyborZestawienXQ(QWidget *owner, int iTryb);
    ~TfrmWyborZestawienXQ() override;

    int iTryb = 0;
    QTreeWidget *treeRep = nullptr;

    // Opens the statement of the selected node (its state index); the root does nothing.
    void btnPrintClick();
    // Selects the node of a statement number (5 for M5, 55 for M55).
    bool bWybierz(int iNumer);

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;
    // Enter anywhere in the chooser opens the selected statement, as in its tree.
    void keyPressEvent(QKeyEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_bUlozone = false;
};

extern TfrmWyborZestawienXQ *frmWyborZestawienXQ;
