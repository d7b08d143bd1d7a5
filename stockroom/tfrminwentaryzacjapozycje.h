#pragma once
// The positions of one inventory: the counts, the book stock fetched, and the sheets and the
// result statement started from there.

#include "oknainwentaryzacji.h"

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmInwentaryzacjaPozycje : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmInwentaryzacjaPozycje(QWidget *owner, int iIdInwentaryzacji);
    ~TfrmInwentaryzacjaPozycje() override;

    fb::Query *queInwentPoz = nullptr;
    fb::DataSource *dscInwentPoz = nullptr;
    ui::DBGrid *grdInwentPoz = nullptr;
    QLabel *lblMagazyn = nullptr, *lblData = nullptr, *pnlBrakASN = nullptr, *pnlPobieranie = nullptr;
    // The quick search over the sorted column: typing moves to the first row beginning with it.
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    std::function<void()> poZamknieciu;
    int iIdInwentaryzacji = 0;
    int iIdMagazynu = 0;
    void vCzyscSzukanie();

    void vPokazPozycje(int iNaId = 0);
    int iBiezacyId() const;
    void vKliknietoTytul(const QString &sPole);
    // The SQL order of the rows shown, which the printouts keep.
    QString sPorzadek() const;
    void vDodaj();
    void vZmien();
    void vUsun();
    void vWspomaganie();
    void vPobierzStanKsiegowy();
    void vArkusze();
    void vZestawienie();

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool bZamknieta();
    // Sorted and searched by the position's number at first.
    CStanListy m_lista;
    KlawiszeSiatki m_klawisze;
    int m_iWyciszenie = 0;
};
