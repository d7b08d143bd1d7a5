#pragma once
// The algorithms of the statements: the list window (TfrmAlgorytm) with the set chooser, the
// algorithms of the set and the components of the current algorithm, also used as the
// algorithm picker of the balance sheet and the templates; the editor of an algorithm's header
// (TfrmAlgorytmDane) and of one component (TfrmAlgorytmDane2).

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QList>
#include <QPoint>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace ui {
class DBGrid;
}

// The algorithms' sort column (sSortuj, the part, section and number at first) and direction
// (bRosnaco, false at first) are the window's list state.
class TfrmAlgorytm : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // A picker is made with its caller, true, the algorithm to stand on (0 none) and the set
    // offered; the working window with null, false, 0, 0.
    TfrmAlgorytm(QWidget *owner, bool bWybor, int iIdAlgorytmu, int iIdTypu);
    ~TfrmAlgorytm() override;

    QComboBox *cmbTypy = nullptr;
    QToolButton *spbTypy = nullptr, *spbImportAlgorytmow = nullptr, *btnOblicz = nullptr, *spbDrukujAlgorytm = nullptr,
                *btnHelp = nullptr;
    QWidget *pnlAlgorytm = nullptr, *pnlTabela = nullptr, *pnlAlg = nullptr, *pnlOpis = nullptr;
    ui::DBGrid *grdAlg = nullptr, *grdAlgSklad = nullptr;
    QAction *actDodaj = nullptr, *actModyfikuj = nullptr, *actUsun = nullptr;
    QAction *actDodajOpis = nullptr, *actModyfikujOpis = nullptr, *actUsunOpis = nullptr;
    QAction *actHelp = nullptr;
    // The algorithm grid's pop-up menu; its entry for deleting the whole set is worded apart
    // from the action's caption.
    QMenu *popAlg = nullptr;
    QAction *UsunCalyZestaw = nullptr, *ListaKolumn = nullptr, *actTypy = nullptr, *actImport = nullptr,
            *actOblicz = nullptr, *actDrukuj = nullptr, *actAnuluj = nullptr;

    int Tag = 0;
    bool bWybor = false;
    bool bWybrano = false;
    int iIdAlgorytmu = 0;
    int iIdTypu = 0;
    // Which child is open: 1 the set dictionary, 2 the statement, 3 an editor, 4 the import.
    int iPowrot = 0;
    QList<int> idTypow;

    QWidget *owner() const { return m_owner; }
    QString sNazwaZestawu() const;
    // Where an editor's frame goes: over the panel's lower part.
    QPoint pozycjaEdytora(QWidget *panel) const;

    void vWczytajZestawy();
    void vWczytajAlgorytmy();
    // The components of the current algorithm (the grid follows the algorithm grid).
    void vPokazSkladniki();
    void cmbTypyChange();
    void vKliknietoTytul(const QString &sPole);

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void UsunCalyZestawExecute();
    void btnDodajOpisClick();
    void btnModyfikujOpisClick();
    void btnUsunOpisClick();
    void spbTypyClick();
    void spbImportAlgorytmowClick();
    void btnObliczClick();
    void spbDrukujAlgorytmClick();
    void FormActivate();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    bool bPusta() const;
    QPointer<QWidget> m_owner;
    QPointer<TfrmAlgorytm> m_poprzedni;
    bool m_aktywacja = false;
};

class TfrmAlgorytmDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0 adds, 1 changes the list's current algorithm.
    TfrmAlgorytmDane(TfrmAlgorytm *lista, int iTryb);

    QLineEdit *edtSymbol = nullptr, *edtNazwa = nullptr, *edtCzesc = nullptr, *edtDzial = nullptr, *edtNumer = nullptr,
              *edtWzor = nullptr;
    QWidget *pnlDol = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;
    int iTryb = 0;

    bool bSprawdzDane();
    // The check, a new ID when adding, the post and its commit; false keeps the row edited.
    bool vZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    QPointer<TfrmAlgorytm> m_lista;
    bool m_bZamykanie = false;
};

class TfrmAlgorytmDane2 : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmAlgorytmDane2(TfrmAlgorytm *lista, int iTryb);

    QLineEdit *edtSkladnik = nullptr, *edtKonto = nullptr, *edtAlgSkladowy = nullptr;
    QComboBox *cmbStrona = nullptr;
    QLabel *lblNazwaKonta = nullptr;
    QToolButton *btnPlanKont = nullptr;
    QWidget *pnlDol = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actPlanKont = nullptr;
    int iTryb = 0;
    int Tag = 0;
    bool bPlanKont = false;

    // The side chooser's entries in their order.
    static QStringList strony();

    bool bSprawdzDane();
    bool vZapisz();
    void edtAlgSkladowyChange();
    void btnPlanKontClick();
    void FormActivate();

protected:
    bool canClose() override;
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    void vNazwaKonta();
    QPointer<TfrmAlgorytm> m_lista;
    bool m_aktywacja = false;
};

extern TfrmAlgorytm *frmAlgorytm;
extern TfrmAlgorytmDane *frmAlgorytmDane;
extern TfrmAlgorytmDane2 *frmAlgorytmDane2;
