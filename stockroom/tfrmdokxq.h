#pragma once
// The stock documents of one warehouse and month, with the tree of document kinds: the hub of
// daily work. It opens the header editor for a new or the current document, deletes (an M-
// with its M+), approves and withdraws approval, and cancels a posting to the ledger. Before
// any document is shown the warehouse is chosen.

#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TfrmDokumentyGlowka;

namespace ui {
class DBGrid;
}

// The warehouse chooser: on confirmation the whole stock context goes into TDMM. Typing in
// its search field or its list moves to the first warehouse whose search column begins with
// the text; a click on a column title sorts by that column (again: the other way).
class TfrmWyborMagazynuModalny : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWyborMagazynuModalny(QWidget *owner);
    ~TfrmWyborMagazynuModalny() override;
    ui::DBGrid *grdMagazyny = nullptr;
    QLabel *lblRok = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    QPushButton *btnWybierz = nullptr;
    // Chooses the current warehouse (false: refused, the dialog closes without a choice).
    void vWybierz();
    // A title click on the column of sPole: the list ordered by it, on the same warehouse.
    void vKliknietoTytul(const QString &sPole);
    // Empties the quick search and its field; the list stays on its warehouse.
    void vCzyscSzukanie();
    QString sPoleSortu() const { return m_lista.sSortuj; }
    QString sPoleSzukane() const { return m_lista.sSzukana; }
    bool bRosnaco() const { return m_lista.bRosnaco; }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // Sorted and searched by the warehouse's number at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
};

extern TfrmWyborMagazynuModalny *frmWyborMagazynuModalny;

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
    // The quick search over the search column, and its clear button.
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    // The list's pop-up menu.
    QMenu *popDokumenty = nullptr;
    QPointer<TfrmDokumentyGlowka> frmGlowka;

    // The first showing asks for the warehouse; false when none was chosen (the window closes).
    bool bWybierzMagazyn();
    // The list of the period shown, with the kind filter of the tree, in the current order.
    void vOdswiez();
    void vUstawOkres(int iOkres);
    void vUstawWezel(int iWezel);
    // The list in the order of the column sPole through the list core; false when it stays in
    // the order it had.
    bool bUlozWedlug(const QString &sPole);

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
    // "Kartoteka asortymentów": the items window as a picker, this window disabled until it closes.
    void vIndeksy();
    // The current document's printout window.
    void vWydrukDokumentu();
    // The statement chooser over this window's month and warehouse.
    void vZestawienia();
    // The counters of the chosen warehouse in the working scope.
    void vNumery();
    // The column chooser of the list, with its sort column.
    void vListaKolumn();
    // Ctrl+D: from the tree to the list and back.
    void vDrzewko();
    // Empties the quick search and its field and reads the list again.
    void vCzyscSzukanie();
    QString sPoleSzukane() const { return m_lista.sSzukana; }
    int iBiezacyId() const;
    int iWezel() const { return m_iWezel; }

protected:
    void showEvent(QShowEvent *e) override;
    // An open header editor closes first (it may keep unsaved changes and refuse).
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vBuduj();
    // The clicked column orders the list and becomes the searched one.
    void vKliknietoTytul(int iKolumna);
    void vBudujDrzewo();
    void vOtworzGlowke(int iIdDokumentu);
    // Shows a window this one waits for, disabled meanwhile.
    void vPokazPodrzedne(ui::MdiChild *okno);

    int m_iWezel = 99;
    QString m_sFiltr = QStringLiteral(" ");
    // Sorted by the document's date at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
    bool m_bPierwsze = true;
    QPixmap m_plus, m_minus;
};

extern TfrmDokXQ *frmDokXQ;
