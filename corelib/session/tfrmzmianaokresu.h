#pragma once
// The default period window: the session's working date and fiscal period, changed without
// logging in again. Shown modally by TdmMain::bZmianaOkresuDomyslnego.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QDateEdit;
class QToolButton;

class TfrmZmianaOkresu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZmianaOkresu(QWidget *owner);
    ~TfrmZmianaOkresu() override;

    QDateEdit *dtpData = nullptr;
    QComboBox *cmbOkres = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void actZapiszExecute();
    void vWypelnijOkresy();

    // What the session held when the window opened, put back when saving fails.
    QDateTime m_data;
    int m_okres = 0;
    QString m_nazwaOkresu;
};

extern TfrmZmianaOkresu *frmZmianaOkresu;
