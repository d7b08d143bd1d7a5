#pragma once
// "Asortymenty z wyliczonym stanem": the items the current warehouse holds in the working month,
// one row per item, unit, series and price with a quantity or value left, for the position
// editor to pick an item from. A click on a column title sorts by it (again: the other way).

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <functional>

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmIndeksyZeStanem : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmIndeksyZeStanem(QWidget *owner, int iIdIndeksu, bool bWybor);
    ~TfrmIndeksyZeStanem() override;

    fb::Query *queStany = nullptr;
    fb::DataSource *dscStany = nullptr;
    ui::DBGrid *grdIndeksy = nullptr;
    // Runs when the window closes with the chosen item's ID, 0 when none was chosen.
    std::function<void(int)> poZamknieciu;

    void vWybierz();
    void vSortuj(const QString &sPole);
    QString sPoleSortu() const { return m_sSort; }
    bool bRosnaco() const { return m_bRosnaco; }

protected:
    void closing() override;

private:
    void vWczytajStany();

    QPointer<QWidget> m_owner;
    bool m_bWybor = true;
    bool m_bWybrany = false;
    QString m_sSort = QStringLiteral("INDEKS_NAZWA");
    bool m_bRosnaco = true;
};
