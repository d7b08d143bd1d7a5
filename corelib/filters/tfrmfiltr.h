#pragma once
// The filter list "Filtry systemowe": the windows that have filters in a tree, the filters of
// the chosen one in a grid, and adding, changing and deleting them through the filter editor.
// It also holds what the filter windows share about the data module's filter list.

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmFiltrDane;
namespace ui {
class DBGrid;
}

class TfrmFiltr : public ui::MdiChild {
    Q_OBJECT
public:
    // In choice mode the current filter's identifier goes to poWyborze when the list closes.
    TfrmFiltr(bool bWybor = false, std::function<void(int)> poWyborze = {});
    ~TfrmFiltr() override;

    QTreeWidget *treeForm = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QToolButton *btnHelp = nullptr, *btnWybierz = nullptr, *btnDrukuj = nullptr, *btnDodaj = nullptr,
                *btnUsun = nullptr, *btnModyfikuj = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actWybierz = nullptr,
            *actDrukuj = nullptr, *actAnuluj = nullptr, *actOdswiez = nullptr, *actHelp = nullptr,
            *actDrzewko = nullptr;

    void vBuildTree();
    void actSQLExecute();
    void actDodajExecute() { vOtworzEdytor(false); }
    void actZmienExecute() { vOtworzEdytor(true); }
    void actUsunExecute();
    void actDrzewkoExecute();
    // A click on a column's title.
    void vKliknietoTytul(int iKolumna);
    // The class of the chosen tree node, "" for the root.
    QString sWybranaKlasa() const { return m_klasa; }
    const QStringList &klasy() const { return m_klasy; }
    QString sSortuj() const { return m_lista.sSortuj; }
    bool bRosnaco() const { return m_lista.bRosnaco; }

    // What every filter window shares: the statement of the filter list (with the window's
    // name as OKNO; restricted to the class parameter :FORM when bKlasa), the field OKNO
    // added to the data module's filter list once, the deletion of the current filter
    // (refused with a message while it has conditions) and the data-change handlers.
    static QString sZapytanieFiltrow(bool bKlasa);
    static void vPrzygotujQueFiltr();
    static bool vUsunFiltr(QWidget *okno);
    static void vPodlaczZmianyDanych();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closing() override;
    void showEvent(QShowEvent *event) override;

private:
    void vOtworzEdytor(bool bZmiana);
    void vPoEdytorze(int iIdFiltra);
    void vWybierzWezel(QTreeWidgetItem *wezel);

    bool m_wybor;
    std::function<void(int)> m_poWyborze;
    QStringList m_klasy;
    QString m_klasa;
    // The sort column (NAZWA at first), its direction and the statement's ORDER BY line.
    CStanListy m_lista;
    int m_zapamietany = 0;
    QPointer<TfrmFiltrDane> m_edytor;
    QSplitter *m_dzielnik = nullptr;
    bool m_zmierzonoDrzewo = false;
};

extern TfrmFiltr *frmFiltr;
