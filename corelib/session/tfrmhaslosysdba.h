#pragma once
// The password window: in mode 0 the database server administrator's password, proved against
// the installation's setting and a throw-away connection to the company database; in mode 1 the installation's emergency
// password, compared with the hash the installation keeps.

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

class TfrmHasloSysdba : public QDialog {
    Q_OBJECT
public:
    enum Tryb { Sysdba = 0, Awaria = 1 };

    explicit TfrmHasloSysdba(QWidget *owner, int iTryb = Sysdba);
    ~TfrmHasloSysdba() override;

    QTabWidget *pgHaslo = nullptr;
    QWidget *tbsFirebird = nullptr;
    QWidget *tbsAwaria = nullptr;
    QLineEdit *edtHaslo = nullptr;
    QLineEdit *edtAwaria = nullptr;
    // Mode 0 only: what the check can prove when the database opens without a server.
    QLabel *lblSprawdzenie = nullptr;
    QToolBar *tlbToolbar = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actOk = nullptr;
    QAction *actAnuluj = nullptr;

    int iTryb() const { return m_tryb; }
    // The typed administrator's password (mode 0).
    QString sHaslo() const;

    void actOkExecute();

    // Whether a password is the installation's database administrator's password: it must open
    // the database with the administrator's account, which a server checks, and match the one
    // the installation keeps (clear or as a hash) where it keeps one. Without a server nothing
    // but that setting checks it, so an installation without a server that keeps none accepts
    // no password until the administrator sets one.
    static bool bSprawdzSysdba(const QString &sNazwaBazy, const QString &sHaslo);
    static bool bHasloUstawione();
    static QString sBrakHasla();
    static bool bBezSerwera(const QString &sNazwaBazy);
    // The emergency password, exactly as configured; nothing passes when none is.
    static bool bSprawdzAwaria(const QString &sHaslo);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edycja() const;

    int m_tryb = Sysdba;
    bool m_pierwszaAktywacja = true;
};
