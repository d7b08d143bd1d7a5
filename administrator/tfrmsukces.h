#pragma once
// The database wizard's last page. After a new administration database it writes the
// configuration file and connects the console to the new database; after a company
// database it offers to register the database.

#include "tfrmwizardpage.h"

#include <QPointer>

class QPushButton;
class TfrmBaza;
class TfrmMain;

class TfrmSukces : public WizardPage {
    Q_OBJECT
public:
    // Company mode.
    explicit TfrmSukces(QWidget *owner);
    TfrmSukces(TfrmBaza *owner, bool bTrybAdmin);
    ~TfrmSukces() override;

    QString sHostWyniku;
    QString sFirebirdWyniku;
    QString sSciezkaWyniku;

    QPushButton *btnKoniec = nullptr;

public slots:
    void btnKoniecClick();

protected:
    // Closing by the title bar: the main window shows the status page when activated.
    void closeEvent(QCloseEvent *event) override;

private:
    void vZbuduj();
    TfrmMain *main() const;
};

extern QPointer<TfrmSukces> frmSukces;
