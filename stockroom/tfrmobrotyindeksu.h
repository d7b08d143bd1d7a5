#pragma once
// The month's positions of one item in one warehouse, receipts and issues alike, with the
// month's balance of quantity (in the item's own unit) and value. From an issue row the receipt
// date of the position is corrected.

#include "wydrukobrotow.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QSize>
#include <functional>

class QLabel;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmObrotyIndeksu : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmObrotyIndeksu(QWidget *owner, int iIdIndeksu, int iIdMagazynu, int iMiesiac, int iRok);
    ~TfrmObrotyIndeksu() override;
    QSize sizeHint() const override { return QSize(670, 350); }

    fb::Query *queObroty = nullptr;
    fb::DataSource *dscObroty = nullptr;
    ui::DBGrid *grdObroty = nullptr;
    QLabel *lblIndeks = nullptr, *lblNazwaA = nullptr, *pnlRazem = nullptr, *pnlJM = nullptr, *pnlWartosc = nullptr;

    void vWczytajObroty();
    // Opens the receipt-date correction for the current row when it is an issue.
    void btnZmianaDatyPrzychoduClick();
    // The current row's document, read only, on the position of this item.
    void btnPodgladClick();
    // The list printed through the preview.
    void btnDrukujClick();
    // What the printout shows: the window's rows in its order and its totals.
    wydrukobrotow::Naglowek naglowekWydruku() const;
    std::vector<wydrukobrotow::Wiersz> wierszeWydruku() const;

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    int m_iIndeks, m_iMagazyn, m_iMiesiac, m_iRok, m_iMiara = 0;
};

extern TfrmObrotyIndeksu *frmObrotyIndeksu;
