#pragma once
// The stock of one item in one warehouse and stock period, one row per layer (unit, price,
// series, receipt date), with the total quantity in the item's own unit and the total value.
// As a picker it hands the chosen layer back through TDMM's layer members.

#include <ui/mdi.h>

#include <QPointer>
#include <functional>

class QLabel;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmStanIndeksu : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmStanIndeksu(QWidget *owner, bool bWybor, int iIdIndeksu, int iIdMagazynu, int iOkres);
    ~TfrmStanIndeksu() override;

    fb::Query *queStan = nullptr;
    fb::DataSource *dscStan = nullptr;
    ui::DBGrid *DBGrid1 = nullptr;
    QLabel *lblIndeks = nullptr, *lblNazwaA = nullptr, *pnlRazem = nullptr, *pnlJM = nullptr, *pnlWartosc = nullptr;
    bool bWybor = false;
    bool bWybrany = false;
    bool bUjemnaPartia = false;
    // Runs when the window closes: true when a layer was chosen (TDMM holds it then).
    std::function<void(bool)> poZamknieciu;

    void vWybierz();

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vWczytajStan();

    QPointer<QWidget> m_owner;
    int m_iIndeks, m_iMagazyn, m_iOkres, m_iMiara = 0;
};

extern TfrmStanIndeksu *frmStanIndeksu;
