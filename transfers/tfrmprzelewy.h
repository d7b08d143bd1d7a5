#pragma once
// The transfer orders still to be paid (TfrmPrzelewy, "Przelewy "): adding, changing and
// deleting orders, marking the ones to pay, the split of an amount, the issue of the marked
// orders as a batch, the executed transfers and the import of a payroll system's file. Works
// on the data module's shared order dataset.

#include <sys/decimal.h>

#include <ui/mdi.h>

#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DBGrid;
}

// The list state is the window's own: sSortuj is the expression the list is ordered by.
class TfrmPrzelewy : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    TfrmPrzelewy(QWidget *owner, bool bWybor);
    ~TfrmPrzelewy() override;

    int Tag = 0;
    ui::DBGrid *grdPrzelewy = nullptr;
    QLabel *pnlIlosc = nullptr, *pnlRazem = nullptr;
    QLabel *lblNrFaktury = nullptr, *lblKontrahent = nullptr, *lblKonto = nullptr, *lblTermin = nullptr, *lblKwota = nullptr,
           *lblTresc = nullptr, *lblParagraf = nullptr;
    QWidget *pnlRecord = nullptr, *pnlBottom = nullptr, *pnlParagraf = nullptr;
    QPushButton *btnDodaj = nullptr, *btnModyfikuj = nullptr, *btnUsun = nullptr, *btnZaznacz = nullptr,
                *btnWystaw = nullptr;
    QToolButton *spbWszystkie = nullptr, *spbZrealizowane = nullptr, *spbKontrahenci = nullptr, *spbBanki = nullptr,
                *spbImport = nullptr, *spbWydruk = nullptr, *btnHelp = nullptr;

    // The marked orders of the database: their number and the sum of their next transfers.
    int iIloscZaznaczonych = 0;
    sys::Decimal sumaZaznaczonych;
    bool bWszystkie = false;
    // The quick search: typing in the grid or in edtTekst moves to the first match.
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;

    void vPrzeliczZaznaczone();
    void actSQLExecute();
    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void Zaznaczprzelew1Click();
    void Zaznaczwszystkie1Click();
    void Odznaczwszystkie1Click();
    void Czeciowaopata1Click();
    void btnWystawClick();
    void spbWszystkieClick();
    void spbZrealizowaneClick();
    // The counterparties and the company's banks, opened over the list.
    void spbKontrahenciClick();
    void spbBankiClick();
    void spbImportClick();
    void spbWydrukClick();
    // Sorts by a column (its title clicked): another column ascending, the same one reversed;
    // the column becomes the search column and the search is emptied.
    void vKliknietoTytul(const QString &sPole);
    void actCzyscExecute();
    // The column list over the grid, the sort column kept.
    void ListaKolumn1Click();
    // The import window over the disabled list for a chosen file (the file dialog's answer).
    void vImportuj(const QString &sPlik);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    bool canClose() override;
    void closing() override;

private:
    void vPokazRekord();
    bool bPrawo(int iPoziom);
    bool m_bWybor = false;
    CObslugaListy m_obsluga{this, m_lista};
    int m_iWyciszenie = 0;
};

extern TfrmPrzelewy *frmPrzelewy;
