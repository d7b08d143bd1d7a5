#pragma once
// The issue of the marked orders as a batch ("Wystawianie przelewów"): the date, the company
// bank the batch is paid from, then the batch, its bank file and (when the parameters say so)
// its posting.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmWystawPrzelewy : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWystawPrzelewy(QWidget *owner);
    ~TfrmWystawPrzelewy() override;

    QDateEdit *dtPrzelewu = nullptr;
    QLabel *pnlKolejny = nullptr;
    ui::DBGrid *DBGrid1 = nullptr;
    QPushButton *btnWybierz = nullptr, *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;

    void btnWybierzClick();
};

extern TfrmWystawPrzelewy *frmWystawPrzelewy;
