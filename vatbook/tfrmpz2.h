#pragma once
// The picker of goods receipts not assigned to any invoice, over the receipt list of one
// invoice: the chosen receipt is assigned to that invoice.

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

class QLabel;
class QLineEdit;
class QPushButton;
class TfrmPZ;

namespace ui {
class DBGrid;
}

// The list state is the window's own; the sort column (NR_FAKTURY at first) is also the
// search column.
class TfrmPZ2 : public ui::MdiChild {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_stan;
    TfrmPZ2(TfrmPZ *lista, int iKod, int iFaktura);
    ~TfrmPZ2() override;

    QLabel *lblTytul = nullptr;
    ui::DBGrid *grdPZ = nullptr;
    QLineEdit *edtSzukaj = nullptr;
    QPushButton *btnPrzypisz = nullptr, *btnAnuluj = nullptr;

    // Assigns the current receipt to the invoice and closes; false when nothing was assigned.
    bool bPrzypisz();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;

private:
    void vKliknietoTytul(const QString &sPole);

    TfrmPZ *m_lista = nullptr;
    int m_iKod = 1, m_iFaktura = -1, m_iPrzypisany = 0;
    KlawiszeSiatki m_klawisze;
    int m_iWyciszenie = 0;
};

extern TfrmPZ2 *frmPZ2;
