#pragma once
// "Stany w magazynie": every item of one warehouse with its quantity, price and value in the
// warehouse's working month, with or without the rows that hold nothing; a row opens the item's
// turnover.

#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <vector>

namespace wydrukstanow {
struct Wiersz;
}

class QComboBox;
class QLineEdit;
class QToolButton;
class QLabel;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmStanyWMagazynieBezKM : public ui::MdiChild {
    Q_OBJECT
public:
    // In context (from the documents window) the session's warehouse is preselected.
    TfrmStanyWMagazynieBezKM(QWidget *owner, bool bKontekst);
    ~TfrmStanyWMagazynieBezKM() override;

    fb::Query *queStany = nullptr;
    fb::DataSource *dscStany = nullptr;
    ui::DBGrid *grdStany = nullptr;
    QComboBox *cmbMagazyn = nullptr, *cmbZakres = nullptr;
    QLabel *lblDataPrzetwarzania = nullptr;
    // The quick search over the sort column: typed into the field or the list, emptied by
    // Delete in the field or the clear button, the list staying as it was read.
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    int iMagazyn = 0, iMiesiac = 0, iRok = 0;

    // False when the warehouse's closing belongs to another year's database (the window closes).
    bool bZmienMagazyn();
    void vWczytaj();
    void vKliknietoTytul(const QString &sPole);
    void vObroty();
    // The rows shown, in their order, as the printout takes them.
    std::vector<wydrukstanow::Wiersz> wiersze();
    void vDrukuj();

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QPointer<QWidget> m_owner;
    std::vector<int> m_magazyny;
    // Sorted by the item's name at first.
    CStanListy m_lista;
    CObslugaListy m_obsluga{this, m_lista};
};

extern TfrmStanyWMagazynieBezKM *frmStanyWMagazynie;
