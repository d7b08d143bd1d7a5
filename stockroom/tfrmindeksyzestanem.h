#pragma once
// "Asortymenty z wyliczonym stanem": the items the current warehouse holds in the working month,
// one row per item, unit, series and price with a quantity or value left, for the position
// editor to pick an item from. A click on a column title sorts by it (again: the other way);
// typing in the grid or the search field moves to the first row of the sorted column that
// begins with the text, without narrowing the list.

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class QLineEdit;
class QToolButton;

class TfrmIndeksyZeStanem : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmIndeksyZeStanem(QWidget *owner, int iIdIndeksu, bool bWybor);
    ~TfrmIndeksyZeStanem() override;

    fb::Query *queStany = nullptr;
    fb::DataSource *dscStany = nullptr;
    ui::DBGrid *grdIndeksy = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    // Runs when the window closes with the chosen item's ID, 0 when none was chosen.
    std::function<void(int)> poZamknieciu;

    void vWybierz();
    void vKliknietoTytul(const QString &sPole);
    // Empties the search text, the typed keys and the search field.
    void vCzyscSzukanie();
    QSize sizeHint() const override { return QSize(600, 600); }
    QString sPoleSortu() const { return m_lista.sSortuj; }
    QString sPoleSzukane() const { return m_lista.sSzukana; }
    bool bRosnaco() const { return m_lista.bRosnaco; }

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vWczytajStany();

    QPointer<QWidget> m_owner;
    bool m_bWybor = true;
    bool m_bWybrany = false;
    // Sorted and searched by the name at first.
    CStanListy m_lista;
    int m_iWyciszenie = 0;
    KlawiszeSiatki m_klawisze;
};
