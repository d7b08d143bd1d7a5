#pragma once
// The base of every simple list window of the ledger and the dictionaries: a read-only grid
// over the dataset of a hidden record editor (TfrmQZDane) that the derived window creates,
// quick search, sorting by a click on a column title, user filters, printing, the column
// chooser, export, the window tab, rights on every change and, in choice mode, the hand-back
// of the chosen row's ID in the owner's Tag.
//
// The editor's statement keeps three lines: 0 the select with its joins, 1 the filter
// condition, 2 the ORDER BY. The base replaces lines 1 and 2 itself.

#include "qzbazy.h"

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <optional>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;
class TfrmQZDane;

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// The list state (sort, quick search, user filter) is the window's own: bRosnaco, sSzukana,
// sSortowanie, sTekst, sUserTekst, sPolaCheckbox and m_filtr are its members.
class TfrmQZGrid : public ui::MdiChild, public CFiltrowanaLista, public CStanListy {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // `klasa` is the derived window's class name (rights, layouts and filters go by it).
    TfrmQZGrid(QWidget *owner, bool choice, const QString &klasa);
    ~TfrmQZGrid() override;

    bool bWybor = false;
    QPointer<TfrmQZDane> frmDane;
    QStringList *lstWydruk = nullptr;
    int iAktywacja = -1000;
    int Tag = 0;

    QWidget *pnlBottom = nullptr;
    QWidget *pnlPrawy = nullptr;
    QLabel *lblWybierz = nullptr, *lblDrukuj = nullptr, *lblDodaj = nullptr, *lblUsun = nullptr, *lblZmien = nullptr;
    QWidget *tlbToolbar = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDrukuj = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr,
                *btnZmien = nullptr;
    QWidget *pnlTop = nullptr;
    QLabel *lblSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
    QWidget *pnlClient = nullptr;
    QWidget *pnlLeft = nullptr;
    QSplitter *splLeft = nullptr;
    QWidget *pnlPodglad = nullptr;
    QSplitter *splBottom = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actDodaj = nullptr, *actUsun = nullptr, *actZmien = nullptr, *actWybierz = nullptr,
            *actOdswiez = nullptr, *actDrukuj = nullptr, *actAnuluj = nullptr, *actSQL = nullptr,
            *actCzysc = nullptr, *actKolumny = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr,
            *actShowFilter = nullptr, *actHelp = nullptr, *actDrzewko = nullptr, *actExcel = nullptr;

    QWidget *owner() const { return m_owner; }

    virtual void vInicjuj();
    virtual void vUstawOkno();
    virtual void vDodaj();
    virtual void vZmien();
    virtual void vUsun();
    virtual void vWybierz();
    virtual void vDrukuj();
    virtual void vPodglad();
    virtual void vUstawSzukanie(ui::GridColumn *kolumna);
    // The order line of a title click on the column; nothing when it cannot order the list.
    virtual std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna);
    virtual void vKliknietoTytul(ui::GridColumn *kolumna);
    virtual void vPokazDane();
    virtual void vZapiszGrid();
    virtual void vHelp();
    // The window's help topic, its page of the help folder; F1 opens the contents without one.
    QString sTematPomocy;
    virtual void vDrzewko();
    virtual void vZamknij();
    virtual void vFiltr();
    virtual void vOdswiez();

    void vPokazLewyPanel(bool bPokaz);
    void vPokazPodglad(bool bPokaz);

    // What the derived window's vUstawOkno does with its editor: hides it, binds the grid to
    // its dataset, opens it, registers the tab and the statement for the filter editor.
    void vPodlaczDane(TfrmQZDane *dane);

    // The filter windows' view of this list.
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override;
    void vFiltrWybrany(int iIdFiltra) override;

    // The filter chooser and the on/off switch, as their actions run them.
    void vWybierzFiltr();
    void vPrzelaczFiltr();
    void vPokazFiltr();
    void vCzysc();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void showEvent(QShowEvent *event) override;
    void closing() override;
    virtual void FormActivate();

private:
    void vBuduj();
    ui::GridColumn *kolumnaPola(const QString &sPole);
    void vUstawLinie(int iLinia, const QString &sTekst);

    QPointer<QWidget> m_owner;
    bool m_aktywacjaPodlaczona = false;
    CObslugaListy m_obsluga{this, *this};
};

extern TfrmQZGrid *frmQZGrid;
