#pragma once
// The tax-office dictionary (AD_URZAD_SKARBOWY of the administration database): a list window
// for browsing and editing, also opened as a picker that hands the chosen office's ID to its
// caller's "Tag" property.

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

namespace fb {
class Transaction;
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
}

// The list state (sort, quick search, user filter) is the window's own.
class TfrmUS : public ui::MdiChild, public CFiltrowanaLista {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    explicit TfrmUS(QWidget *owner);
    // With bWybor the list is a picker for `owner`.
    TfrmUS(QWidget *owner, bool bWybor);
    ~TfrmUS() override;

    // The statement's lines: selection, condition, order.
    static constexpr int kLiniaWarunku = 1;
    static constexpr int kLiniaSortowania = 2;

    fb::Query *queData = nullptr;
    // The list's own read-committed transaction: a refresh shows what other users stored
    // meanwhile, which the session's snapshot of the administration database would hide.
    fb::Transaction *tsnData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *updOwnUS = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QMenu *PopUp = nullptr;
    QWidget *pnlGora = nullptr;
    QLabel *lblSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDrukuj = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr,
                *btnModyfikuj = nullptr;
    QLabel *lblWybierz = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actDrukuj = nullptr,
            *actWybierz = nullptr, *actAnuluj = nullptr, *actOdswiez = nullptr, *actSQL = nullptr,
            *actCzysc = nullptr, *actKolumny = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr,
            *actShowFilter = nullptr, *actHelp = nullptr, *actExcel = nullptr;
    QAction *pmiAdd = nullptr, *pmiEdit = nullptr, *pmiDel = nullptr, *pmiSelect = nullptr, *pmiPrint = nullptr,
            *pmiColumns = nullptr, *pmiExcel = nullptr, *pmiFilter = nullptr;

    // Window state besides the list state: the click being sorted, printout header, picker.
    bool bSortKlik = false;
    QVariant vZapamietaneId;
    QStringList *lstWydruk = nullptr;
    bool bWybor = false;
    bool bWybrano = false;
    QPointer<QWidget> wolajacy;

    void actDodajExecute();
    void actZmienExecute();
    void actUsunExecute();
    void actDrukujExecute();
    void actWybierzExecute();
    void actAnulujExecute();
    void actOdswiezExecute();
    void actSQLExecute();
    void actCzyscExecute();
    void actKolumnyExecute();
    void actFiltrExecute();
    void actFiltrOnExecute();
    void actShowFilterExecute();
    void actHelpExecute();
    void actExcelExecute();
    void grdGridTitleClick(int iDataCol);
    void grdGridDblClick();
    void edtTekstChange(const QString &sNowy);
    void dscDataDataChange();

    // CFiltrowanaLista
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closing() override;

private:
    void vZbuduj();
    void vOtworzEdycje(bool bZmiana);
    void vSzukaj(const QString &sTekstSzukany);
    void vUstawKolumneSzukania(int iDataCol);
    void vPokazFiltrOn();
    int m_szukanie = 0; // >0 while the grid's own typing fills the edit
    KlawiszeSiatki m_klawisze;
};

extern TfrmUS *frmUS;
