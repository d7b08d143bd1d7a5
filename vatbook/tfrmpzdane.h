#pragma once
// The editor of one of the library's own goods receipts (RE_PZ), over the receipt list: its
// date, number, warehouse and net value. Saved whole in one transaction; a refused save keeps
// the window open with what was typed.

#include "dekretacjapz.h"

#include <ui/mdi.h>

#include <QDateTime>

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmPZ;

class TfrmPZDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0 adds a receipt of the invoice iFaktura (-1 none); 1 changes the list's current one.
    TfrmPZDane(TfrmPZ *lista, int iKod, int iFaktura, int iTryb);
    ~TfrmPZDane() override;

    QLineEdit *edtData = nullptr, *edtNrDok = nullptr, *edtWartosc = nullptr;
    QComboBox *cmbMagazyn = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr;

    // The checks, the warning of a date before the invoice's and the save; true when saved.
    bool bZapisz();
    // Anything typed since the window opened or was saved.
    bool bZmieniony() const;

protected:
    bool canClose() override;
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;

private:
    QString stan() const;

    TfrmPZ *m_lista = nullptr;
    int m_iKod = 1, m_iFaktura = -1, m_iTryb = 0, m_iId = 0;
    QString m_sZapisany;
    bool m_bZapisany = false, m_bAnulowany = false;
};

extern TfrmPZDane *frmPZDane;
