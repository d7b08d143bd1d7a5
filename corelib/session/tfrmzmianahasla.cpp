/*
 * Lets the logged-in user replace the password after proving the present one. Saving runs a chain
 * of checks that stops at the first failure, shows its message and puts the focus in the field to
 * correct, with the window left open. Both the comparison with the stored password and the writing
 * of the new one are left to dmMain, so this window holds no database code of its own. The dialog
 * ends as accepted only after the write has succeeded.
 */
#include "tfrmzmianahasla.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/passwords.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmZmianaHasla *frmZmianaHasla = nullptr;

namespace {

const QString kBlad = QStringLiteral("Błąd.");

} // namespace

TfrmZmianaHasla::TfrmZmianaHasla(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmZmianaHasla"));
    setWindowTitle(QStringLiteral("Zmiana hasŁa użytkownika"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    const ui::ActionButton pomoc = ui::helpButton(this, filtry, QStringLiteral("HTML/wstep.html"));
    actZapisz = zapisz.action;
    actAnuluj = anuluj.action;
    actHelp = pomoc.action;
    btnZapisz = zapisz.button;
    btnAnuluj = anuluj.button;
    btnHelp = pomoc.button;
    connect(actZapisz, &QAction::triggered, this, &TfrmZmianaHasla::actZapiszExecute);
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);
    auto *pasek = new QHBoxLayout;
    pasek->setContentsMargins(0, 0, 8, 0);
    pasek->addWidget(btnZapisz);
    pasek->addWidget(btnAnuluj);
    pasek->addStretch(1);
    pasek->addWidget(btnHelp);

    edtObecne = ui::passwordEdit(QStringLiteral("edtObecne"));
    edtNowe = ui::passwordEdit(QStringLiteral("edtNowe"));
    edtPotwierdz = ui::passwordEdit(QStringLiteral("edtPotwierdz"));
    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Dotychczasowe hasło"), edtObecne);
    pola->addRow(QStringLiteral("Nowe hasło"), edtNowe);
    pola->addRow(QStringLiteral("Potwierdź nowe hasło"), edtPotwierdz);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addLayout(pola);
    setResult(QDialog::Rejected);

    // Centred on the main window when there is one; otherwise the placement is left to the system.
    if (QWidget *glowne = ui::MdiMainWindow::current())
        ui::centreOn(this, glowne);
    // The first field takes the typing as soon as the window opens.
    edtObecne->setFocus();
}

TfrmZmianaHasla::~TfrmZmianaHasla()
{
    // The global is cleared only if it still points to this window, so destroying another instance
    // does not lose it.
    if (frmZmianaHasla == this)
        frmZmianaHasla = nullptr;
}

// Callers must return right after this: it reports the refusal and moves the focus, but stops
// nothing by itself.
bool TfrmZmianaHasla::bOdmowa(const QString &tekst, QLineEdit *pole)
{
    ui::error(this, kBlad, tekst);
    pole->setFocus();
    return false;
}

// The stored value is read when it is needed and only compared, by the session's one check;
// a null or unreadable one matches nothing.
bool TfrmZmianaHasla::bObecneZgodne(const QString &wpisane) const
{
    // An empty entry is refused before the stored value is consulted, so an account whose stored
    // password is empty does not pass here either.
    return !wpisane.isEmpty() && dmMain && dmMain->bSprawdzHasloUzytkownika(wpisane);
}

// `blad` must not be null, as it is written without a test when there is no main module. Otherwise
// dmMain receives it along with the password.
bool TfrmZmianaHasla::bZapiszHaslo(const QString &haslo, QString *blad)
{
    if (!dmMain) {
        *blad = QStringLiteral("Brak połączenia z bazą administracyjną.");
        return false;
    }
    return dmMain->bZapiszHasloUzytkownika(haslo, blad);
}

void TfrmZmianaHasla::actZapiszExecute()
{
    const QString obecne = edtObecne->text();
    const QString nowe = edtNowe->text();
    const QString potwierdzone = edtPotwierdz->text();
    // The present password is checked first, so nothing about the new one is reported until the
    // user has proved the old one.
    if (!bObecneZgodne(obecne)) {
        bOdmowa(QStringLiteral("Błąd we wprowadzonym obecnym haśle lub jego brak."), edtObecne);
        return;
    }
    if (nowe.isEmpty()) {
        bOdmowa(QStringLiteral("Należy wprowadzić nowe hasło"), edtNowe);
        return;
    }
    if (potwierdzone.isEmpty()) {
        bOdmowa(QStringLiteral("Należy potwierdzić nowe hasło"), edtPotwierdz);
        return;
    }
    // The comparison is exact, letter case and spaces included: "Kot1" and "kot1" do not agree.
    if (nowe != potwierdzone) {
        bOdmowa(QStringLiteral("Wprowadzone hasła nie zgadzają się."), edtPotwierdz);
        return;
    }
    // Both entries are equal by now, so one length test covers them. QString counts UTF-16 units,
    // so a character outside the basic plane, such as an emoji, takes two of the allowed places.
    if (nowe.size() > kMaksDlugosc) {
        bOdmowa(QStringLiteral("Hasło może mieć najwyżej %1 znaków.").arg(kMaksDlugosc), edtNowe);
        return;
    }
    QString blad;
    // On failure the text left in `blad` is added to the message, and the user may correct the
    // entry and save again.
    if (!bZapiszHaslo(potwierdzone, &blad)) {
        bOdmowa(QStringLiteral("Nie udało się zmienić hasła.\n\n") + blad, edtNowe);
        return;
    }
    ui::information(this, QStringLiteral("Sukces."),
                    QStringLiteral("Hasło zostało zmienione.\nPrzy następnym uruchomieniu programu wprowadź nowe hasło."));
    done(QDialog::Accepted);
}
