#pragma once
// The chart of accounts: a tree of the synthetic accounts beside a grid of every account and
// a strip with the flags of the current one. It is also the whole system's account picker:
// in choice mode it hands the chosen account's ID to its owner's "Tag" when it closes, and it
// can open positioned on an account symbol or narrowed to a typed beginning.

#include "corelib/lists/cstanlisty.h"
#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
}

// The list state is the window's own: sSortuj the sorted column, sSzukana the searched one.
class TfrmPlanKont : public ui::MdiChild, public CFiltrowanaLista {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // bWybor: choice mode for `owner`. With a field and a value the window opens positioned.
    TfrmPlanKont(QWidget *owner, bool bWybor, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmPlanKont() override;

    // Lines of the list statement replaced by position.
    static constexpr int kLiniaWarunku = 5;
    static constexpr int kLiniaSortowania = 7;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *updOwnPlanKont = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QTreeWidget *treeKonto = nullptr;
    QWidget *pnlTop = nullptr, *pnlData = nullptr;
    QLineEdit *edtTekst = nullptr;
    QCheckBox *chbPodpowiedz = nullptr;
    QLabel *lblCzekaj = nullptr;
    QComboBox *cbxRozrachunkowe = nullptr, *cbxBilansowe = nullptr, *cbxNalezZob = nullptr;
    QLineEdit *edtNazwaKonta = nullptr, *edtSymbolKonta = nullptr;
    QMenu *PopUp = nullptr;
    QToolButton *btnWybierz = nullptr, *btnFiltrOn = nullptr;
    QLabel *lblWybierz = nullptr;
    QAction *actDodajSynt = nullptr, *actDodajAnal = nullptr, *actZmien = nullptr, *actZmianaKsieg = nullptr,
            *actUsun = nullptr, *actWybierz = nullptr, *actOdswiez = nullptr, *actDrukuj = nullptr,
            *actTransakcjeKonta = nullptr, *actTransakcjeMies = nullptr, *actAktDos = nullptr, *actKolumny = nullptr,
            *actExcel = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr, *actShowFilter = nullptr,
            *actDrzewko = nullptr, *actHelp = nullptr, *actAnuluj = nullptr, *actPoprawNazwa = nullptr,
            *actSQL = nullptr, *actCzysc = nullptr;
    QAction *pmiSelect = nullptr;

    // Window state.
    bool bWybor = false;
    bool bWybrano = false;
    int iIdZwrotu = 0;         // the account found by a positioned opening
    bool bOdczytany = true;    // the chart was read; a window that could not read it is not shown
    int iAkcjaAktywacji = 0;   // 1 after the account editor, 100 after the filter chooser
    QString sOgraniczenieDrzewa;
    int iPozycjonujId = 0;
    bool bPozycjonuj = false;
    QStringList *lstWydruk = nullptr;

    void actDodajSyntExecute();
    void actDodajAnalExecute();
    void actZmienExecute();
    void actZmianaKsiegExecute();
    void actUsunExecute();
    void actWybierzExecute();
    void actOdswiezExecute();
    void actDrukujExecute();
    void actSQLExecute();
    void actCzyscExecute();
    void actDrzewkoExecute();
    void actPoprawNazwaExecute();
    void actFiltrExecute();
    void actFiltrOnExecute();
    void actShowFilterExecute();
    void grdGridTitleClick(int iDataCol);
    void chbPodpowiedzClick();
    // The tree's selected node narrows the list (a click, a key or a mouse-down on the tree).
    void treeKontoWybor();
    // Rebuilds the tree of synthetic accounts with the account s selected.
    void vZbudujDrzewko(int s);
    // Widens the tree's pane to its longest node; `bPokazane` once the window is shown.
    void vDopasujDrzewko(bool bPokazane = false);
    QTreeWidgetItem *wezelKonta(int iId) const;
    // Runs whatever activation left pending (the editor's or the filter chooser's result).
    void vAktywacja();

    // CFiltrowanaLista
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closing() override;

private:
    void vZbuduj();
    void vPozycjonuj(const QString &sPole, const QString &sWartosc);
    void vOtworzEdytor(bool bDodaj, bool bAnalityczne, bool bKsiegowane);
    void vPokazDane();
    void vSzukaj(const QString &sTekstSzukany);
    void vPokazFiltrOn();
    QPointer<QWidget> m_wlasciciel;
    int m_szukanie = 0;
    KlawiszeSiatki m_klawisze;
};

extern TfrmPlanKont *frmPlanKont;
