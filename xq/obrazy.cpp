// xq_obrazy: walks through the materials program's windows as a storekeeper would and saves a
// picture of each: the login window, the About box, the main window after a login with each
// menu open, every working window the menus open (a dialog one opens instead is photographed
// and cancelled), the main window with a few stock windows open side by side, and the main
// window after logout.
//
//   xq_obrazy FOLDER LOGIN        (the password on standard input, one line)
//
// Runs on the installation the settings name. Meant for a display with a window manager
// (scripts/pictures.sh starts Xvfb and openbox). Every message box is answered with No (or
// OK), so no backup reminder or year-turn question waits.
#include "start.h"
#include "tmainform.h"

#include "shell/taboutbox.h"
#include "shell/tfrmwelcome.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <sys/installation.h>
#include <ui/application.h>
#include <ui/failures.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

ui::WindowPictures *obrazy = nullptr;

// The administrator's password dialog of a due upgrade is photographed and given the password.
void vObsluzHasloSysdba()
{
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [] {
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

QString nazwa(const QString &tekst)
{
    QString n = tekst;
    n.remove(QLatin1Char('&'));
    return n.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// Every enabled item of a working menu: the window it opens is photographed in the main
// window and closed again; a dialog it opens instead is photographed and cancelled.
void vOknaMenu(xq::TMainForm *okno, QMenu *menu, const QString &sciezka)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled() || a->isCheckable() || a->menu())
            continue;
        const QString plik = QStringLiteral("okno-") + sciezka + QLatin1Char('-') + nazwa(a->text());
        const int przed = okno->mdiChildCount();
        bool dialog = false;
        QTimer::singleShot(700, qApp, [plik, &dialog] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                dialog = true;
                obrazy->save(m, plik);
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        a->trigger();
        ui::WindowPictures::settle(1000);
        if (!dialog && okno->mdiChildCount() > przed)
            obrazy->saveScreen(plik);
        for (ui::MdiChild *c : okno->mdiChildren())
            c->close();
        ui::WindowPictures::settle(300);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Set up as the program is, so that what the pictures show is what the program shows.
    xq::vPrzedAplikacja();
    ui::Application app(argc, argv);
    xq::vUstawAplikacje();
    if (argc < 3) {
        std::fputs("Użycie: xq_obrazy FOLDER LOGIN  (hasło na standardowym wejściu)\n", stderr);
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

    auto *okno = new xq::TMainForm;
    if (okno->bZakonczony() || !shell::frmWelcome) {
        std::fputs("Nie można otworzyć okna logowania.\n", stderr);
        return 1;
    }
    okno->showMaximized();
    ui::WindowPictures::settle(800);
    shell::TfrmWelcome *logowanie = shell::frmWelcome;
    zapis.save(logowanie, QStringLiteral("logowanie"));
    zapis.saveScreen(QStringLiteral("logowanie-ekran"));

    shell::TAboutBox::vPokaz(QStringLiteral("XQ"));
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
        zapis.saveScreen(QStringLiteral("menu-") + nazwa(a->text()));
        m->hide();
        okno->menuBar()->setActiveAction(nullptr);
    }

    for (QAction *a : okno->menuBar()->actions()) {
        const QString tytul = nazwa(a->text());
        // The system menu logs out and ends the program; the window menu has no commands.
        if (a->menu() && tytul != QLatin1String("system") && tytul != QLatin1String("okno")
            && tytul != QLatin1String("pomoc") && tytul != QLatin1String("widok"))
            vOknaMenu(okno, a->menu(), tytul);
    }

    // A working day: the items, the warehouses and the units open one over the other, each a
    // little further in, as the storekeeper opened them.
    int iPrzesuniecie = 0;
    for (const char *akcja : {"actXQIndeksy", "actXQMagazyny", "actXQJednostkiMiary"}) {
        okno->akcja(QString::fromLatin1(akcja))->trigger();
        ui::WindowPictures::settle(600);
        if (ui::MdiChild *c = okno->activeMdiChild(); c && c->subWindow())
            c->subWindow()->move(iPrzesuniecie, iPrzesuniecie);
        iPrzesuniecie += 60;
    }
    ui::WindowPictures::settle(600);
    zapis.save(okno, QStringLiteral("okno-glowne-z-oknami"));
    for (ui::MdiChild *c : okno->mdiChildren())
        c->close();
    ui::WindowPictures::settle(300);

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
