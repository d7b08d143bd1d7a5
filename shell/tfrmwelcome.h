#pragma once
// The login window of the programs: the active users, the company databases the chosen user
// may open (by name, in the order the program's profile asks), the password and the working date. It is shown non-modally; the main window takes its result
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

namespace shell {

class OknoGlowne;

class TfrmWelcome : public QDialog {
    Q_OBJECT
public:
    TfrmWelcome(OknoGlowne *owner, const QString &sOstatniUzytkownik, const QString &sOstatniaBaza,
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
    QString sPorzadekBaz() const;
    OknoGlowne *m_glowne;
    bool m_zamkniete = false;
    bool m_pierwszePokazanie = true;
};

// The one login window, null while none exists.
extern TfrmWelcome *frmWelcome;

} // namespace shell
