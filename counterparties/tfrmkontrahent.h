#pragma once
// The register of counterparties ("Kontrahenci"): the list with the tree of counterparty
// groups beside it, opened from the programs' menus and, in choice mode, as the picker of
// other libraries that hands the chosen counterparty's ID to its caller's "Tag" property.

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
}

// The list state (sort, quick search, user filter) is the window's own.
class TfrmKontrahent : public ui::MdiChild, public CFiltrowanaLista {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // With bWybor the window is a picker for `owner`.
    TfrmKontrahent(QWidget *owner, bool bWybor);
    ~TfrmKontrahent() override;

    static constexpr int kLiniaWarunku = 5;
    static constexpr int kLiniaSortowania = 7;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *updOwnPlanKont = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QTreeWidget *tvGrupy = nullptr;
    QMenu *PopUp = nullptr;
    QMenu *PopUpDrzewo = nullptr;
    QWidget *pnlTop = nullptr;
    QLineEdit *edtTekst = nullptr;
    QCheckBox *chbPodpowiedz = nullptr;
    QToolButton *btnWybierz = nullptr;
    QLabel *lblWybierz = nullptr;
    QLabel *lblInfo = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actDrukuj = nullptr,
            *actWybierz = nullptr, *actAnuluj = nullptr, *actOdswiez = nullptr, *actCzysc = nullptr,
            *actKolumny = nullptr, *actExcel = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr,
            *actShowFilter = nullptr, *actHelp = nullptr, *actFokus = nullptr;
    QAction *actDodajGrupe = nullptr, *actDodajPodgrupe = nullptr, *actZmienGrupe = nullptr,
            *actUsunGrupe = nullptr, *actOdswiezDrzewko = nullptr;
    QAction *actDrukujBank = nullptr, *actDodajDoPlanu = nullptr;
    QAction *actAktDos = nullptr, *actAktFakt = nullptr, *actAktSpKontr = nullptr, *actAktBezNazw = nullptr;

    // Picker state.
    bool bWybor = false;
    int iIDStartowe = 0;
    int iWynik = 0; // 2: a row was chosen
    QPointer<QWidget> wolajacy;

    // List state.
    QString sWarunekGrupy = QStringLiteral(" ID_GRUPA >= 0 AND ID>0");
    int iStan = 0; // 11 analytic accounts pending, 100 filter choice pending
    QStringList lstWydruk;
    QStringList lstKonta;

    // Narrows a picker to rows whose column contains the text (the text as a parameter).
    void vZawez(const QString &sKolumna, const QString &sTekst);
    // Builds the group tree from the data module's groups.
    void vZbudujDrzewo();
    // The counterparties of the selected group and its subgroups.
    void vZmianaGrupy();
    void actSQLExecute();

    void actDodajExecute();
    void actZmienExecute();
    void actUsunExecute();
    void actWybierzExecute();
    void actDrukujExecute();
    void actDodajGrupeExecute(bool bPodrzedna);
    void actZmienGrupeExecute();
    void actUsunGrupeExecute();
    void actDrukujBankExecute();
    void actDodajDoPlanuExecute();
    // The exchanges with the DOS edition's register and the invoicing system's file.
    enum class Wymiana { ZDos, ZFakt, DoDos, Powiazanie };
    void vWymianaDos(Wymiana w);
    void grdGridTitleClick(int iDataCol);

    // The group ID of the selected node (0 without a selection).
    int iWybranaGrupa() const;

    // CFiltrowanaLista
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    void vFiltrWybrany(int iIdFiltra) override;

    // Makes the analytic accounts of every listed counterparty from the entries.
    void vUtworzKontaWszystkim();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closing() override;

private:
    void vZbuduj();
    void vAktywacja();
    void vOtworzKarte(bool bZmiana);
    void vPokazInfo();
    int m_szukanie = 0;
    KlawiszeSiatki m_klawisze;
    int m_drzewoZmiana = 0; // pending tree update: 1 add, 2 rename
    QVariant m_zapamietaneId;
};
