#pragma once
// "Parametry bilansu otwarcia": the folder of the DOS edition's opening balance, the opening
// document's number, date and description and the DOS code page, asked before the console
// loads an opening balance into a registered company database whose opening month is open.

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TfrmBilansOtwarcia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBilansOtwarcia(QWidget *owner);

    QLineEdit *edtNumer = nullptr;
    QDateEdit *dtpDataDok = nullptr;
    QLineEdit *edtOpis = nullptr;
    QLineEdit *edtSciezka = nullptr;
    QComboBox *cmbKodowanie = nullptr;
    QPushButton *btnWykonaj = nullptr;
    QAction *actAnuluj = nullptr;

public slots:
    void btnWykonajClick();
    void actAnulujExecute();
};
