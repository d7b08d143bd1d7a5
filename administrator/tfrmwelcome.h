#pragma once
// The database wizard's first page: what is to be created, the working year and the code
// page of the DOS edition's files.

#include "tfrmwizardpage.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TfrmMain;

class TfrmWelcome : public WizardPage {
    Q_OBJECT
public:
    TfrmWelcome(TfrmMain *owner, bool bTrybAdmin);
    ~TfrmWelcome() override;

    QRadioButton *rdbNowa = nullptr;
    QRadioButton *rdbUtworz = nullptr;
    QLabel *lblRok = nullptr;
    QLineEdit *edtRok = nullptr;
    QSpinBox *downRok = nullptr;
    QComboBox *cmbKodowanie = nullptr;
    QPushButton *btnDalej = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    void btnDalejClick();
    void btnAnulujClick();
    void rdbNowaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<TfrmMain> m_main;
};

extern QPointer<TfrmWelcome> frmWelcome;
