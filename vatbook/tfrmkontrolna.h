#pragma once
// The completeness check of one bookkeeping period's purchase or sales invoices
// ("Kontrola kompletności"): the findings of the database's check in a read-only list.

#include <ui/mdi.h>

class QTableWidget;

class TfrmKontrolna : public ui::MdiChild {
    Q_OBJECT
public:
    // iRodzaj non-zero: purchase; 0: sales. The period is the list's current invoice's.
    TfrmKontrolna(QWidget *owner, int iRodzaj, int iOkres);
    ~TfrmKontrolna() override;

    QTableWidget *grdKontrola = nullptr;
    const bool bZakup;
    const int iOkres;

    // Reads the findings; false (after saying so, or after an error) when there are none to show.
    bool bWczytaj();

protected:
    void closing() override;

private:
    QWidget *m_wlasciciel = nullptr;
};

extern TfrmKontrolna *frmKontrolna;
