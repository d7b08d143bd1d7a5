#pragma once
// The user editor: a new user or the user current in the main window's list, on the data
// module's dataset queUzytkownicy. The password is typed, stored only as its hash and never
// shown; from here the administrator opens the user's rights and may delete the user.

#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TfrmUzytkownik : public QDialog {
    Q_OBJECT
public:
    // bEdycja: change the current row of queUzytkownicy (whose ID is iId); otherwise a new user.
    TfrmUzytkownik(QWidget *owner, bool bEdycja, int iId);
    ~TfrmUzytkownik() override;

    // Opens the one editor modally over owner (disabled meanwhile); the dialog's result.
    static int iPokaz(QWidget *owner, bool bEdycja, int iId);
    // The delete rule of the users list: asks, deletes the current row of queUzytkownicy and
    // commits; the server's refusal (rights or layouts still naming the user) is shown and
    // nothing changes. True when the user was deleted.
    static bool bUsunUzytkownika(QWidget *parent);

    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtHaslo = nullptr;
    QCheckBox *chbAktywny = nullptr;
    QLineEdit *edtImie = nullptr;
    QLineEdit *edtNazwisko = nullptr;
    QPlainTextEdit *memOpis = nullptr;
    QToolButton *btnRights = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnZapisz = nullptr;

    QAction *actRights = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actUsun = nullptr;

    bool bEdycja() const { return m_bEdycja; }
    bool bZapisany() const { return m_bZapisany; }

public slots:
    void actZapiszExecute();
    void actAnulujExecute();
    void actUsunExecute();
    void actRightsExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void vZbuduj();
    // The checks of a save; an empty text when the form is sound.
    QString sBledy();
    // Checks, writes and commits; false when the editor is to stay open.
    bool bZapisz();

    bool m_bEdycja;
    int m_iId;
    bool m_bZapisany = false;
    bool m_bZamykanie = false;
};

extern QPointer<TfrmUzytkownik> frmUzytkownik;
