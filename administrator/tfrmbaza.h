#pragma once
// The database wizard's location page: where the new database is created, on which host,
// with which server administrator password; then it creates it.

#include "tfrmwizardpage.h"

#include <QPointer>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmMain;

class TfrmBaza : public WizardPage {
    Q_OBJECT
public:
    TfrmBaza(TfrmMain *owner, bool bTrybAdmin);
    explicit TfrmBaza(TfrmMain *owner);
    ~TfrmBaza() override;

    QRadioButton *rdbLokalna = nullptr;
    QRadioButton *rdbSieciowa = nullptr;
    QLineEdit *edtHost = nullptr;
    QCheckBox *chbPrzegraj = nullptr;
    QLineEdit *edtBaza = nullptr;
    QPushButton *btnSciezka = nullptr;
    QLineEdit *edtFirebird = nullptr;
    QPushButton *btnFirebird = nullptr;
    QLineEdit *edtHaslo = nullptr;
    // Administration mode: the built-in administrator's (ADMIN) first password, typed twice.
    QLineEdit *edtHasloAdmina = nullptr;
    QLineEdit *edtHasloAdminaPowtorz = nullptr;
    QLabel *lblHasloAdmina = nullptr;
    QLabel *lblHasloAdminaPowtorz = nullptr;
    QPushButton *btnDalej = nullptr;
    QPushButton *btnAnuluj = nullptr;
    QFileDialog *dlgBaza = nullptr;

    // The engine's folder offered at first.
    static QString sDomyslnyFolderFirebird();

public slots:
    void btnDalejClick();
    void btnAnulujClick();
    void rdbLokalnaClick();
    void edtHasloChange();
    void btnSciezkaClick();
    void btnFirebirdClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void vZbuduj();
    void vUstawHost(bool bLokalna);
    // The whole installation: the administration database, a company database for the
    // year beside it, the settings and the configuration file. False leaves the page open.
    bool bUtworzInstalacje(bool bLokalna, const QString &sHost, const QString &sSciezka);
    // Asks before what stands in the way is replaced; false when the user says no.
    bool bZgodaNaZastapienie(bool bLokalna, const QString &sSciezkaAdmin, const QString &sSciezkaFirmy);
    void vUtworzAdministracyjna(bool bLokalna, const QString &sHost, const QString &sSciezka);
    bool bUtworzFirmowa(bool bLokalna, const QString &sHost, const QString &sSciezka);

    QPointer<TfrmMain> m_main;
};

extern QPointer<TfrmBaza> frmBaza;
