// jv_obrazy: walks through the accounting program's windows as a person would and saves a
// picture of each: the login window, the About box, the main window after a login with each
// menu open, the default period, the password change, the database administrator's password,
// the backup window with its file dialog, the version window, every working window the menus
// open, and the main window after logout.
//
//   jv_obrazy FOLDER LOGIN        (the password on standard input, one line)
//
// Runs on the installation the settings name. Meant for a display with a window manager
// (scripts/pictures.sh starts Xvfb and openbox); on the offscreen platform the windows draw
// themselves without frames. Every message box is answered with No (or OK), so no backup
// reminder or year-turn question waits.
#include "start.h"
#include "shell/taboutbox.h"
#include "shell/tfrmwelcome.h"
#include "tmainform.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <fb/client.h>
#include <sys/installation.h>
#include <ui/application.h>
#include <ui/failures.h>
#include <ui/messagebox.h>
#include <ui/windowpicture.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

ui::WindowPictures *obrazy = nullptr;
// While a dialog is opened on purpose, the upgrade's password handler leaves it alone.
bool bNaZadanie = false;

// Runs `otworz`, which opens a modal window; once it is up its picture is taken, `wewnatrz`
// may go further (a nested dialog), and the window is closed, so `otworz` returns.
void vModalny(const QString &nazwa, const std::function<void()> &otworz,
              const std::function<void(QWidget *)> &wewnatrz = {})
{
    QTimer::singleShot(300, qApp, [nazwa, wewnatrz] {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno) {
            std::fprintf(stderr, "Nie otwarto okna: %s\n", nazwa.toLocal8Bit().constData());
            return;
        }
        obrazy->save(okno, nazwa);
        if (wewnatrz)
            wewnatrz(okno);
        if (auto *d = qobject_cast<QDialog *>(okno))
            d->reject();
        else
            okno->close();
    });
    otworz();
}

// The administrator's password dialog of a due upgrade is photographed and given the password.
void vObsluzHasloSysdba()
{
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [] {
        if (bNaZadanie)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<TfrmHasloSysdba *>(w);
            if (d && d->isVisible() && !d->property("obsluzony").toBool()) {
                d->setProperty("obsluzony", true);
                obrazy->save(d, QStringLiteral("haslo-administratora-bazy"));
                d->edtHaslo->setText(sys::sysdbaPassword());
                d->actOkExecute();
            }
        }
    });
    t->start(100);
}

QString nazwaMenu(const QString &tytul)
{
    QString n = tytul;
    n.remove(QLatin1Char('&'));
    return QStringLiteral("menu-") + n.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// Every enabled item of the working menus that opens a window: the working window it opens is
// photographed in the main window and closed again; a dialog it opens instead is photographed
// and cancelled.
void vOknaMenu(jv::TMainForm *okno, QMenu *menu, const QString &sciezka)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled())
            continue;
        QString tekst = a->text();
        tekst.remove(QLatin1Char('&'));
        const QString nazwa = sciezka + QLatin1Char('-') + tekst.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        if (QMenu *pod = a->menu()) {
            vOknaMenu(okno, pod, nazwa);
            continue;
        }
        if (a->isCheckable())
            continue;
        const int przed = okno->mdiChildCount();
        bool dialog = false;
        QTimer::singleShot(600, qApp, [nazwa, &dialog] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                dialog = true;
                obrazy->save(m, QStringLiteral("okno") + nazwa);
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        a->trigger();
        ui::WindowPictures::settle(900);
        if (!dialog && okno->mdiChildCount() > przed)
            obrazy->saveScreen(QStringLiteral("okno") + nazwa);
        for (ui::MdiChild *c : okno->mdiChildren())
            c->close();
        ui::WindowPictures::settle(300);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Set up as the program is, so that what the pictures show is what the program shows.
    jv::vPrzedAplikacja();
    ui::Application app(argc, argv);
    jv::vUstawAplikacje();
    if (argc < 3) {
        std::fputs("Użycie: jv_obrazy FOLDER LOGIN  (hasło na standardowym wejściu)\n", stderr);
        return 2;
    }
    ui::WindowPictures zapis(QString::fromLocal8Bit(argv[1]));
    obrazy = &zapis;
    const QString login = QString::fromLocal8Bit(argv[2]);
    QTextStream wejscie(stdin);
    const QString haslo = wejscie.readLine();

    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        std::fprintf(stderr, "[%s] %s\n", box.caption.toLocal8Bit().constData(), box.text.toLocal8Bit().constData());
        return ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No) ? ui::MessageBox::Button::No
                                                                               : box.defaultButton;
    });
    vObsluzHasloSysdba();

    auto *okno = new jv::TMainForm;
    if (okno->bZakonczony() || !shell::frmWelcome) {
        std::fputs("Nie można otworzyć okna logowania.\n", stderr);
        return 1;
    }
    okno->showMaximized();
    ui::WindowPictures::settle(800);
    shell::TfrmWelcome *logowanie = shell::frmWelcome;
    zapis.save(logowanie, QStringLiteral("logowanie"));
    zapis.saveScreen(QStringLiteral("logowanie-ekran"));

    shell::TAboutBox::vPokaz(QStringLiteral("JV"));
    zapis.save(shell::AboutBox, QStringLiteral("o-programie"));
    shell::AboutBox->hide();

    logowanie->cmbLogin->setCurrentIndex(logowanie->cmbLogin->findText(login));
    logowanie->edtHaslo->setText(haslo);
    logowanie->btnLogujClick();
    for (int i = 0; i < 400 && okno->iStanLogowania != 0; ++i)
        ui::WindowPictures::settle(20);
    ui::WindowPictures::settle(500);
    if (!okno->dane || !dmMain) {
        std::fputs("Logowanie nie powiodło się.\n", stderr);
        return 1;
    }
    zapis.save(okno, QStringLiteral("okno-glowne"));

    for (QAction *a : okno->menuBar()->actions()) {
        QMenu *m = a->menu();
        if (!m)
            continue;
        okno->menuBar()->setActiveAction(a);
        ui::WindowPictures::settle(300);
        zapis.saveScreen(nazwaMenu(a->text()));
        m->hide();
        okno->menuBar()->setActiveAction(nullptr);
    }

    for (QAction *a : okno->menuBar()->actions()) {
        QString tytul = a->text();
        tytul.remove(QLatin1Char('&'));
        // The system menu logs out and ends the program; the window menu arranges windows.
        if (a->menu() && tytul != QStringLiteral("System") && tytul != QStringLiteral("Okno")
            && tytul != QStringLiteral("Pomoc"))
            vOknaMenu(okno, a->menu(), QStringLiteral("-") + tytul.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    vModalny(QStringLiteral("zmiana-okresu"), [] { dmMain->bZmianaOkresuDomyslnego(0, 0); });
    vModalny(QStringLiteral("zmiana-hasla"), [] { dmMain->bZmianaHasla(0, 0); });
    bNaZadanie = true;
    vModalny(QStringLiteral("haslo-administratora-bazy-na-zadanie"), [okno] { dmMain->sOknoSysdba(okno); });
    bNaZadanie = false;
    vModalny(
        QStringLiteral("archiwizacja"),
        [okno] {
            TfrmBackupRestore kopia(okno, false, sys::sysdbaPassword(), true, dmMain->sPlikBazy, dmMain->sHostKopii());
            kopia.exec();
        },
        [](QWidget *kopia) {
            // The file dialog the "..." button opens, as the toolkit draws it in Polish.
            if (auto *b = kopia->findChild<QToolButton *>(QStringLiteral("btnArchiwum"))) {
                vModalny(QStringLiteral("archiwizacja-wybor-pliku"), [b] { b->click(); });
            }
        });

    dmMain->vOProgramieModalne(okno);
    ui::WindowPictures::settle(300);
    zapis.save(okno, QStringLiteral("wersja-bazy"));

    okno->bWyloguj();
    ui::WindowPictures::settle(300);
    zapis.save(okno, QStringLiteral("po-wylogowaniu"));
    if (shell::frmWelcome)
        shell::frmWelcome->btnAnulujClick();

    ui::MessageBox::setResponder({});
    okno->bBrakPolaczenia = true; // no closing question
    okno->close();
    delete okno;
    return 0;
}
