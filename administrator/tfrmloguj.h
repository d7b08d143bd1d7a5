#pragma once
// The administrator's login window: the built-in administrator's password and, when the
// administration database is to be upgraded, the server administrator's password too.
// It checks nothing itself; the caller reads the result and the two entries.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLoguj : public QDialog {
    Q_OBJECT
public:
    TfrmLoguj(QWidget *owner, bool bAktualizacja);
    ~TfrmLoguj() override;

    bool aktualizacja() const { return m_bAktualizacja; }

    QLineEdit *edtUser = nullptr;
    QLineEdit *edtHaslo = nullptr;
    QLabel *lblTemp = nullptr;
    QLabel *lblSysdba = nullptr;
    QLineEdit *edtSysdba = nullptr;
    QPushButton *btnLoguj = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    void btnLogujClick();
    void btnAnulujClick();

protected:
    // Enter in any control confirms, as the login button does.
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_bAktualizacja;
};

extern QPointer<TfrmLoguj> frmLoguj;
