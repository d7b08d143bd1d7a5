#pragma once
// The logged-in user's own password change. The stored password is a hash: it is only ever
// checked against what the user types, never shown or read back into the window.

#include <QDialog>
#include <QString>

class QAction;
class QLineEdit;
class QToolButton;

class TfrmZmianaHasla : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZmianaHasla(QWidget *owner);
    ~TfrmZmianaHasla() override;

    // The longest password a user may choose.
    static constexpr int kMaksDlugosc = 8;

    QLineEdit *edtObecne = nullptr;
    QLineEdit *edtNowe = nullptr;
    QLineEdit *edtPotwierdz = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;

    void actZapiszExecute();

private:
    // Refuses with the message and focuses the edit; false.
    bool bOdmowa(const QString &tekst, QLineEdit *pole);
    bool bObecneZgodne(const QString &wpisane) const;
    bool bZapiszHaslo(const QString &haslo, QString *blad);
};

extern TfrmZmianaHasla *frmZmianaHasla;
