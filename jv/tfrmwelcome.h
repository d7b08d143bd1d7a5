#pragma once
// The login window: the active users, the company databases the chosen user may open, the
// password and the working date. It is shown non-modally; the main window takes its result
// once it has closed.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;

namespace fb {
class Query;
}

namespace jv {

class TMainForm;

class TfrmWelcome : public QDialog {
    Q_OBJECT
public:
    TfrmWelcome(TMainForm *owner, const QString &sOstatniUzytkownik, const QString &sOstatniaBaza,
                const QDateTime &dOstatniaData, bool bWejscieOstatniaData);
    ~TfrmWelcome() override;

    bool bZatwierdzono = false;
    bool bPierwszeWypelnienie = true;
    QString sOstatniaBaza;

    QComboBox *cmbLogin = nullptr;
    QLineEdit *edtHaslo = nullptr;
    QComboBox *cmbBaza = nullptr;
    QDateEdit *dtpData = nullptr;
    QLabel *lblOpis = nullptr;
    QPushButton *btnLoguj = nullptr;
    QPushButton *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;
    fb::Query *queUser = nullptr;
    fb::Query *queBaza = nullptr;

    void cmbLoginChange();
    void cmbBazaChange();
    void btnLogujClick();
    void btnAnulujClick();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void vZamknij();
    void vUstawLogowanie();
    void vOpisZBiezacego();
    TMainForm *m_glowne;
    bool m_zamkniete = false;
    bool m_pierwszePokazanie = true;
};

// The one login window, null while none exists.
extern TfrmWelcome *frmWelcome;

} // namespace jv
