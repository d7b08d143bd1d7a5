// jv_screenshot: starts the accounting program's main window on the installation the settings
// name, logs in as a user without anybody at the keyboard, opens nothing, and saves the main
// window's picture.
//
//   jv_screenshot OUTPUT.png LOGIN
//
// The password is read from standard input (one line), never from the command line. Every
// box is answered with No (or OK), so no backup reminder or year-turn question waits; the
// administrator's password dialog of a due upgrade is given KELM_SYSDBA_PASSWORD.
#include "start.h"
#include "shell/tfrmwelcome.h"
#include "tmainform.h"

#include "corelib/session/sesja.h"
#include <corelib/session/tfrmhaslosysdba.h>
#include <fb/client.h>
#include <sys/installation.h>
#include <ui/application.h>
#include <ui/failures.h>
#include <ui/messagebox.h>
#include <ui/termination.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

void vObsluzDialogi()
{
    // Modal dialogs of the login (administrator's password, backup) are answered as they open.
    QTimer *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<TfrmHasloSysdba *>(w);
            if (!d || !d->isVisible())
                continue;
            // A password refused once would be asked for ever: the login is given up instead.
            if (d->property("obsluzony").toBool()) {
                d->reject();
                continue;
            }
            d->setProperty("obsluzony", true);
            d->edtHaslo->setText(sys::sysdbaPassword());
            d->actOkExecute();
        }
    });
    t->start(50);
}

} // namespace

int main(int argc, char **argv)
{
    // Set up as the program is, so that what the pictures show is what the program shows.
    jv::vPrzedAplikacja();
    ui::Application app(argc, argv);
    jv::vUstawAplikacje();
    // Ended by a signal as the program is, whatever window is open.
    jv::TMainForm::vKoniecNaSygnal();
    if (argc < 3) {
        std::fputs("Użycie: jv_screenshot PLIK.png LOGIN  (hasło na standardowym wejściu)\n", stderr);
        return 2;
    }
    const QString plik = QString::fromLocal8Bit(argv[1]);
    const QString login = QString::fromLocal8Bit(argv[2]);
    QTextStream wejscie(stdin);
    const QString haslo = wejscie.readLine();

    // The last box says why a login stopped.
    static QString ostatni;
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        ostatni = box.text;
        std::fprintf(stderr, "[%s] %s\n", box.caption.toLocal8Bit().constData(), box.text.toLocal8Bit().constData());
        return ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No) ? ui::MessageBox::Button::No
                                                                               : box.defaultButton;
    });
    vObsluzDialogi();

    auto *okno = new jv::TMainForm;
    if (okno->bZakonczony() || !shell::frmWelcome) {
        std::fputs("Nie można otworzyć okna logowania.\n", stderr);
        return 1;
    }
    okno->resize(1280, 800);
    okno->show();
    shell::TfrmWelcome *logowanie = shell::frmWelcome;
    logowanie->cmbLogin->setCurrentIndex(logowanie->cmbLogin->findText(login));
    logowanie->edtHaslo->setText(haslo);
    logowanie->btnLogujClick();
    for (int i = 0; i < 200 && okno->iStanLogowania != 0 && !ui::terminationRequested(); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    if (ui::terminationRequested()) {
        std::fputs("Przerwano sygnałem, obraz nie został zapisany.\n", stderr);
        okno->bBrakPolaczenia = true;
        delete okno;
        return 1;
    }
    // A login that was stopped leaves the window logged out: that is no picture of the program.
    if (!okno->dane || !dmMain || !sesjaMain()->PobierzZalogowany()) {
        const QString powod = QStringLiteral("Logowanie nie powiodło się, obraz nie został zapisany.")
                              + (ostatni.isEmpty() ? QString() : QStringLiteral("\nPowód: ") + ostatni);
        std::fprintf(stderr, "%s\n", powod.toLocal8Bit().constData());
        okno->bBrakPolaczenia = true;
        delete okno;
        return 1;
    }
    okno->resize(1280, 800);
    QApplication::processEvents();
    const bool ok = okno->grab().save(plik, "PNG");
    std::fprintf(stdout, "%s\n", plik.toLocal8Bit().constData());
    ui::MessageBox::setResponder({});
    okno->bBrakPolaczenia = true; // no closing question
    okno->close();
    delete okno;
    return ok ? 0 : 1;
}
