#pragma once
// The account-transfer rules of JV_PRZENIESIENIE as a list: quick search, sorting by a title
// click, user filters, printing, and the rule editor for adding and changing. In choice mode
// it hands the chosen rule's ID to its caller's Tag when it closes.

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// The list state is the window's own; its sort column sSortuj is the sorted column (sSortowana).
class TfrmPrzeniesienie : public ui::MdiChild, public CFiltrowanaLista {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // `wywolujacy` is the caller of a picker (disabled by the launcher); null from the menus.
    TfrmPrzeniesienie(QWidget *wywolujacy, bool bWybor);
    ~TfrmPrzeniesienie() override;

    // Lines of the list statement replaced by position.
    static constexpr int kLiniaWarunku = 1;
    static constexpr int kLiniaSortowania = 2;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *updOwnPrzeniesienie = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QWidget *pnlTop = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnFiltrOn = nullptr, *btnWybierz = nullptr;
    QLabel *lblWybierz = nullptr;
    QMenu *PopUp = nullptr;
    QAction *pmiWybierz = nullptr;
    QAction *actDodaj = nullptr, *actUsun = nullptr, *actZmien = nullptr, *actDrukuj = nullptr, *actWybierz = nullptr,
            *actAnuluj = nullptr, *actOdswiez = nullptr, *actSQL = nullptr, *actKolumny = nullptr, *actCzysc = nullptr,
            *actFiltr = nullptr, *actFiltrOn = nullptr, *actShowFilter = nullptr, *actHelp = nullptr, *actExcel = nullptr;

    bool bPowrot = false;
    bool bWybor = false;
    int iIDPowrotu = 0;
    int iAktywacja = 0;
    int iWynik = 0;
    int Tag = 0;
    QStringList *lstWydruk = nullptr;

    // Opens the rule editor on a new rule or on the current one (window right above 0).
    void vPokazDane(bool bNowy);
    // Deletes the current rule after a question (window right 3); true when it went.
    bool bUsun();
    void vWybierz();
    // Re-reads the list with the filter line, back on iIDPowrotu when bPowrot is set.
    void actSQLExecute();
    void vKliknietoTytul(const QString &sPole);
    void vDrukuj();
    void vCzysc();
    void FormActivate();

    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void showEvent(QShowEvent *event) override;
    void closing() override;

private:
    void vZbuduj();
    void vFiltr();
    void vPrzelaczFiltr();
    int iBiezaceId() const;

    QPointer<QWidget> m_wywolujacy;
    // The grid keys shared with the list bases (quick search, Enter, Delete, Shift+arrows).
    CObslugaListy m_obsluga{this, m_lista};
    bool m_aktywacjaPodlaczona = false;
};

extern TfrmPrzeniesienie *frmPrzeniesienie;
