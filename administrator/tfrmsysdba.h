#pragma once
// Asks for the database server administrator's (SYSDBA) password; the caller checks it.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmSYSDBA : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSYSDBA(QWidget *owner);

    QLineEdit *edtHaslo = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    void btnOkClick();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
