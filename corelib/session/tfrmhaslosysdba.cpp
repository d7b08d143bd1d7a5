/*
 * Asks for one of two passwords and closes as accepted once the typed one passes its check. The
 * mode fixed at construction chooses the visible page, the field that takes the focus and the
 * check that actOkExecute runs. The administrator's password goes through the stored setting and
 * then a trial connection, while the emergency one is compared with a stored hash alone. The
 * checks are static and touch no widget, so they can be called without the window.
 */
#include "tfrmhaslosysdba.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <sys/installation.h>
#include <sys/passwords.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


// Empty when there is no main module or no main database; bSprawdzSysdba refuses an empty name
// before anything else.
QString nazwaBazyGlownej()
{
    return dmMain && sesjaMain()->dbGlowna ? sesjaMain()->dbGlowna->databaseName() : QString();
}

} // namespace

// A mode other than Awaria falls back to Sysdba, so the rest of the class needs to tell only two
// values apart.
TfrmHasloSysdba::TfrmHasloSysdba(QWidget *owner, int iTryb)
    : QDialog(owner), m_tryb(iTryb == Awaria ? Awaria : Sysdba)
{
    setObjectName(QStringLiteral("frmHasloSysdba"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    actOk = ui::namedAction(this, QStringLiteral("actOk"), QStringLiteral("Ok"), QKeySequence(Qt::CTRL | Qt::Key_S));
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actAnuluj = anuluj.action;
    connect(actOk, &QAction::triggered, this, &TfrmHasloSysdba::actOkExecute);
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);

    tlbToolbar = ui::named(new QToolBar, QStringLiteral("tlbToolbar"));
    tlbToolbar->setFocusPolicy(Qt::StrongFocus);
    btnZapisz = ui::pictureButton(QStringLiteral("btnZapisz"), actOk, przyciski, ui::pictures::kLoguj);
    btnAnuluj = anuluj.button;
    tlbToolbar->addWidget(btnZapisz);
    tlbToolbar->addWidget(btnAnuluj);
    ui::fitPictures(tlbToolbar, przyciski);

    pgHaslo = ui::named(new QTabWidget, QStringLiteral("pgHaslo"));
    tbsFirebird = ui::named(new QWidget, QStringLiteral("tbsFirebird"));
    tbsAwaria = ui::named(new QWidget, QStringLiteral("tbsAwaria"));

    edtHaslo = ui::passwordEdit(QStringLiteral("edtHaslo"));
    // Enter and Delete typed in the field are handled in eventFilter.
    edtHaslo->installEventFilter(this);
    lblSprawdzenie = ui::named(new QLabel, QStringLiteral("lblSprawdzenie"));
    lblSprawdzenie->setWordWrap(true);
    auto *firebird = new QVBoxLayout(tbsFirebird);
    firebird->addWidget(new QLabel(QStringLiteral("Hasło administratora bazy danych")));
    firebird->addWidget(edtHaslo);
    firebird->addWidget(lblSprawdzenie);
    firebird->addStretch(1);

    edtAwaria = ui::passwordEdit(QStringLiteral("edtAwaria"));
    edtAwaria->installEventFilter(this);
    auto *awaria = new QVBoxLayout(tbsAwaria);
    awaria->addWidget(new QLabel(QStringLiteral("Hasło awaryjne programu ")));
    awaria->addWidget(edtAwaria);
    awaria->addStretch(1);

    pgHaslo->addTab(tbsFirebird, QStringLiteral("Firebird"));
    pgHaslo->addTab(tbsAwaria, QStringLiteral("Awaria"));
    pgHaslo->tabBar()->hide();
    // Both pages are built in either mode, so the field pointers are valid whichever is shown.
    // Only the page of the mode is visible and enabled, and the hidden tab bar leaves no way to
    // switch.
    const int strona = m_tryb == Sysdba ? 0 : 1;
    for (int i = 0; i < pgHaslo->count(); ++i) {
        pgHaslo->setTabVisible(i, i == strona);
        pgHaslo->widget(i)->setEnabled(i == strona);
    }
    pgHaslo->setCurrentIndex(strona);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(tlbToolbar);
    uklad->addWidget(pgHaslo, 1);

    if (m_tryb == Sysdba) {
        setWindowTitle(QStringLiteral("Hasło użytkownika SYSDBA serwera Firebird/Interbase"));
        // The note depends on two facts: with no server and no stored password it says that
        // nothing can be checked, with no server but a stored one it says what the check compares,
        // and with a server it is hidden.
        const bool bBezSerweraBazy = bBezSerwera(nazwaBazyGlownej());
        if (!bHasloUstawione() && bBezSerweraBazy) {
            lblSprawdzenie->setText(sBrakHasla());
        } else if (bBezSerweraBazy) {
            // Without a server nothing but the installation's setting checks the password.
            lblSprawdzenie->setText(QStringLiteral("Baza danych jest otwierana bez serwera: hasło jest porównywane z hasłem "
                                                   "administratora zapisanym w ustawieniach instalacji, a nie sprawdzane przez serwer."));
        } else {
            lblSprawdzenie->hide();
        }
    } else {
        setWindowTitle(QStringLiteral("Hasło awaryjne programu"));
        lblSprawdzenie->hide();
    }
    setResult(QDialog::Rejected);
    // Wide enough for the whole title and the note below the field.
    resize(470, 210);
}

TfrmHasloSysdba::~TfrmHasloSysdba() = default;

QString TfrmHasloSysdba::sHaslo() const
{
    return edtHaslo->text();
}

QLineEdit *TfrmHasloSysdba::edycja() const
{
    return m_tryb == Sysdba ? edtHaslo : edtAwaria;
}

// Only the host part of the name counts: a name that splits into no host is one opened without a
// server.
bool TfrmHasloSysdba::bBezSerwera(const QString &sNazwaBazy)
{
    QString host;
    fb::Database::splitName(sNazwaBazy, &host, nullptr);
    return host.isEmpty();
}

bool TfrmHasloSysdba::bHasloUstawione()
{
    return !sys::sysdbaPassword().isEmpty();
}

QString TfrmHasloSysdba::sBrakHasla()
{
    return QStringLiteral("Instalacja nie ma zapisanego hasła administratora bazy danych, więc nie można go sprawdzić. "
                          "Administrator musi je najpierw ustawić w ustawieniach instalacji (HasloSysdba "
                          "lub zmienna KELM_SYSDBA_PASSWORD).");
}

bool TfrmHasloSysdba::bSprawdzSysdba(const QString &sNazwaBazy, const QString &sHaslo)
{
    if (sNazwaBazy.isEmpty())
        return false;
    // A server checks the password itself, as an attachment as SYSDBA; an installation's setting,
    // where there is one, must agree. Without a server the setting alone decides, for an
    // attachment without a server takes any password.
    const QString zapisane = sys::sysdbaPassword();
    // Three cases meet here. With nothing stored and no server the password is refused, as nothing
    // could prove it. With nothing stored but a server the attachment below decides. With a stored
    // password the typed one must match it first, with or without a server.
    if (zapisane.isEmpty() ? bBezSerwera(sNazwaBazy) : !sys::passwordMatches(zapisane, sHaslo))
        return false;
    // A separate connection object, so the attempt leaves the program's own main connection alone.
    // It has to open even when the stored password has matched.
    fb::Database proba;
    proba.setDatabaseName(sNazwaBazy);
    proba.setParams({QStringLiteral("user_name=sysdba"), QStringLiteral("password=") + sHaslo});
    // Whatever exception the opening throws ends as false, so the caller cannot tell a wrong
    // password from a database that could not be reached.
    try {
        proba.open();
        const bool otwarta = proba.connected();
        proba.close();
        return otwarta;
    } catch (const std::exception &) {
        proba.forceClose();
        return false;
    }
}

bool TfrmHasloSysdba::bSprawdzAwaria(const QString &sHaslo)
{
    const QString skrot = sys::emergencyPasswordHash();
    // The stored value must itself be a hash before it is compared. Without that test a setting
    // kept as clear text could be matched too, since passwordMatches also serves the
    // administrator's setting, which may be clear.
    return !skrot.isEmpty() && sys::isPasswordHash(skrot) && sys::passwordMatches(skrot, sHaslo);
}

void TfrmHasloSysdba::actOkExecute()
{
    // Takes the focus off the password field before the checks; each refusal below gives it back
    // to the field of the current mode.
    tlbToolbar->setFocus();
    // The same condition as in the constructor. bSprawdzSysdba would refuse here as well, but
    // testing it first tells the user that the setting is missing instead of calling the password
    // wrong.
    if (m_tryb == Sysdba && !bHasloUstawione() && bBezSerwera(nazwaBazyGlownej())) {
        ui::error(this, QStringLiteral("Brak hasła."), sBrakHasla());
        edycja()->setFocus();
        return;
    }
    const bool przyjete = m_tryb == Sysdba ? bSprawdzSysdba(nazwaBazyGlownej(), edtHaslo->text())
                                           : bSprawdzAwaria(edtAwaria->text());
    // A refusal leaves the window open with the typed text still in the field, ready for another
    // try.
    if (!przyjete) {
        ui::error(this, QStringLiteral("Błąd hasła."), QStringLiteral("Podane hasło jest nie poprawne!"));
        edycja()->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

bool TfrmHasloSysdba::eventFilter(QObject *obj, QEvent *event)
{
    // Returning true ends the handling of the key here, so Enter confirms once and does not go on
    // to the dialog's own treatment of it. Delete empties the whole administrator's field wherever
    // the cursor stands; in the emergency field it keeps its usual effect.
    if ((obj == edtHaslo || obj == edtAwaria) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actOkExecute();
            return true;
        }
        if (obj == edtHaslo && key == Qt::Key_Delete) {
            edtHaslo->clear();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void TfrmHasloSysdba::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event; the flag keeps the centring and the
    // initial focus to the first one.
    if (!m_pierwszaAktywacja)
        return;
    m_pierwszaAktywacja = false;
    if (QWidget *w = parentWidget())
        ui::centreOn(this, w);
    edycja()->setFocus();
}
