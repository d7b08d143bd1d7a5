#pragma once
// The stock documents of one warehouse and month, with the tree of document kinds: the hub of
// daily work. It opens the header editor for a new or the current document, deletes (an M-
// with its M+), approves and withdraws approval, and cancels a posting to the ledger. Before
// any document is shown the warehouse is chosen.

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QComboBox;
class QLabel;
class QTreeWidget;
class TfrmDokumentyGlowka;

namespace ui {
class DBGrid;
}

// The warehouse chooser: on confirmation the whole stock context goes into TDMM.
class TfrmWyborMagazynuModalny : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWyborMagazynuModalny(QWidget *owner);
    ~TfrmWyborMagazynuModalny() override;
    ui::DBGrid *grdMagazyny = nullptr;
    QLabel *lblRok = nullptr;
    // Chooses the current warehouse (false: refused, the dialog closes without a choice).
    void vWybierz();
};

class TfrmDokXQ : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmDokXQ(QWidget *owner);
    ~TfrmDokXQ() override;

    ui::DBGrid *grdDok = nullptr;
    QTreeWidget *treeRodzaje = nullptr;
    QComboBox *cmbOkres = nullptr;
    QLabel *lblMagazyn = nullptr, *lblDataPrzetwarzania = nullptr;
    QWidget *pnlBottom = nullptr;
    QPointer<TfrmDokumentyGlowka> frmGlowka;

    // The first showing asks for the warehouse; false when none was chosen (the window closes).
    bool bWybierzMagazyn();
    // The list of the period shown, with the kind filter of the tree, in the current order.
    void vOdswiez();
    void vUstawOkres(int iOkres);
    void vUstawWezel(int iWezel);
    void vSortuj(const QString &sPole);

    void vDodaj();
    void vZmien();
    void vUsun();
    void vZatwierdz(bool bZatwierdz);
    void vAnulujDekretacje();
    // The posting run of this warehouse's month (F7), or of one document of it.
    void vDekretacja(int iIdDokumentu = 0);
    // The completeness check of this warehouse's month.
    void vKontrola();
    // The transfer receipt of the current M-, made in the warehouse it names.
    void vTworzMPlus();
    // The current stock of the session's warehouse.
    void vStany();
    // The current document's printout window.
    void vWydrukDokumentu();
    // The statement chooser over this window's month and warehouse.
    void vZestawienia();
    // The counters of the chosen warehouse in the working scope.
    void vNumery();
    int iBiezacyId() const;
    int iWezel() const { return m_iWezel; }

protected:
    void showEvent(QShowEvent *e) override;
    // An open header editor closes first (it may keep unsaved changes and refuse).
    bool canClose() override;
    void closing() override;

private:
    void vBuduj();
    void vBudujDrzewo();
    void vOtworzGlowke(int iIdDokumentu);

    int m_iWezel = 99;
    QString m_sFiltr = QStringLiteral(" ");
    // By date; led by the warehouse and period the list is of, so the rows come in the order
    // of their index and the first screen is read without the whole month.
    QString m_sPorzadek = QStringLiteral("a.ID_MAGAZYNU ASC, a.ID_OKRESU ASC, a.DATA_DOKUMENTU ASC");
    // Sorted by the document's date at first.
    CStanListy m_lista;
    bool m_bPierwsze = true;
    QPixmap m_plus, m_minus;
};

extern TfrmDokXQ *frmDokXQ;
