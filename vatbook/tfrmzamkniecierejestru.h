#pragma once
// The month closing window of the VAT registers ("Zamknięcie Rejestru VAT"): shows the month
// offered for closing, closes it and reopens the last closed one.

#include <ui/mdi.h>

class QLabel;
class QPushButton;
class CZamkniecieVat;

class TfrmZamkniecieRejestru : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZamkniecieRejestru(QWidget *owner = nullptr, int = 0);
    ~TfrmZamkniecieRejestru() override;

    QLabel *pnlMiesiac = nullptr;
    QLabel *lblOstatni = nullptr; // the month a reopening would reopen
    QPushButton *btnZamknijRejestr = nullptr;
    QPushButton *btnWycofajZamkniecie = nullptr;
    CZamkniecieVat *zamkniecie = nullptr;
    int iMiesiac = 13; // the month offered for closing; 13 when all are closed

    // Finds and shows the month to close and which actions are offered.
    void vPokazMiesiac();
    void btnZamknijRejestrClick();
    void btnWycofajZamkniecieClick();

protected:
    void closing() override;
};

extern TfrmZamkniecieRejestru *frmZamkniecieRejestru;
