#pragma once
// "Zamkniecie m-ca ": closes the next open month of one warehouse or of all of them, and undoes
// the last closing of one warehouse in an emergency. December's opening balance goes into the
// next year's company database, chosen in TfrmInnaBaza.

#include <ui/mdi.h>

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace fb {
class Database;
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmZamkniecieMC : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZamkniecieMC(QWidget *owner = nullptr);
    ~TfrmZamkniecieMC() override;

    fb::Query *queMagazyny = nullptr;
    fb::DataSource *dscMagazyny = nullptr;
    ui::DBGrid *grdMagazyny = nullptr;
    QLabel *lblRok = nullptr, *pnlInfo = nullptr, *lblMagazyn = nullptr;
    QProgressBar *pbMagazyny = nullptr;
    QPushButton *btnZamknijMagazyn = nullptr, *btnZamknijWszystkie = nullptr, *btnWycofajZamkniecie = nullptr,
                *btnAnuluj = nullptr;

    void btnZamknijMagazynClick();
    void btnZamknijWszystkieClick();
    void btnWycofajZamkniecieClick();
    // Reloads the warehouses (every activation does).
    void vWczytajMagazyny();
    // Each activation: refused while documents or warehouses are open elsewhere, else the
    // warehouses read again.
    void vAktywacja();

    // Opens the next year's database (chosen in the dialog) for December; false when refused.
    bool bPolaczInnyRok(int iRok, int iTryb);
    fb::Database *dbBazaInnyRok() const { return m_dbInnyRok.get(); }

protected:
    void closing() override;

private:
    // A closing refused when the month is not of this database's year.
    bool bWlasciwyRok(int iRok) const;
    bool bZamknij(int iIdMagazynu, QString &sUwagaRZ);
    int iBiezacyMagazyn() const;
    QDateTime tBiezacaData() const;

    std::unique_ptr<fb::Database> m_dbInnyRok;
};

extern TfrmZamkniecieMC *frmZamkniecieMC;
