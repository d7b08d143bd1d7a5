#pragma once
// The wizard's two pages between a new company database and its last page: what to take over
// from the DOS edition's counterparty files (TfrmKontr) and from its accounting files (TfrmJV).
// Each page runs its conversion in one transaction of the new database: a run that fails
// leaves the database as it was before the page, says why and keeps the final page back.

#include "tfrmwizardpage.h"

#include <QPointer>

class CKonwersja;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QToolButton;
class TfrmMain;

class TfrmKontr : public WizardPage {
    Q_OBJECT
public:
    explicit TfrmKontr(TfrmMain *owner);
    ~TfrmKontr() override;

    QLineEdit *edtFolderKontr = nullptr;
    QToolButton *btnKontrSciezka = nullptr;
    QCheckBox *chbGrupy = nullptr;
    QCheckBox *chbOdbiorcy = nullptr;
    QPushButton *btnDalej = nullptr;
    QPushButton *Button5 = nullptr;

public slots:
    void btnDalejClick();
    void Button5Click();
    void btnKontrSciezkaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<TfrmMain> m_main;
};

class TfrmJV : public WizardPage {
    Q_OBJECT
public:
    explicit TfrmJV(TfrmMain *owner);
    ~TfrmJV() override;

    QLineEdit *edtFolderJV = nullptr;
    QToolButton *btnJVSciezka = nullptr;
    QRadioButton *rdbNumerCiagla = nullptr;
    QRadioButton *rdbNumeracjaDok = nullptr;
    QCheckBox *chbPK = nullptr;
    QLabel *lblKonto = nullptr;
    QLineEdit *edtKonto = nullptr;
    QCheckBox *chbParagrafy = nullptr;
    QLabel *lblPar = nullptr;
    QLineEdit *edtPar = nullptr;
    QCheckBox *chbDok = nullptr;
    QCheckBox *chbSepKontr = nullptr;
    QCheckBox *chbZadanie = nullptr;
    QPushButton *btnDalej = nullptr;
    QPushButton *Button5 = nullptr;

public slots:
    void btnDalejClick();
    void Button5Click();
    void btnJVSciezkaClick();
    void chbPKClick();
    void chbParagrafyClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<TfrmMain> m_main;
};

// A conversion bound to the data module's new company database, reporting on the main
// window's status list, gauge and the run's import log.
void vPodlaczKonwersje(CKonwersja &k, TfrmMain *main);

extern QPointer<TfrmKontr> frmKontr;
extern QPointer<TfrmJV> frmJV;
