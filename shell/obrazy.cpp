#include "obrazy.h"

#include "oknoglowne.h"
#include "start.h"
#include "taboutbox.h"
#include "tfrmwelcome.h"

#include "corelib/session/sesja.h"
#include <corelib/session/tfrmhaslosysdba.h>
#include <sys/installation.h>
#include <ui/failures.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace shell {

namespace {

// While a window is opened on purpose, the upgrade password's handler leaves it alone.
bool bNaZadanie = false;

// A caption as a part of a file name: "&Zestawienia JV" -> "zestawienia-jv".
QString nazwa(const QString &tekst)
{
    QString n = tekst;
    n.remove(QLatin1Char('&'));
    return n.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// The administrator's password dialog of a due upgrade is photographed and given the password.
void vObsluzHasloSysdba(ui::WindowPictures &zapis)
{
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [&zapis] {
        if (bNaZadanie)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<TfrmHasloSysdba *>(w);
            if (d && d->isVisible() && !d->property("obsluzony").toBool()) {
                d->setProperty("obsluzony", true);
                zapis.save(d, QStringLiteral("haslo-administratora-bazy"));
                d->edtHaslo->setText(sys::sysdbaPassword());
                d->actOkExecute();
            }
        }
    });
    t->start(100);
}

// The preview of a working window's printout, as its print key opens it; a window without a
// print key is passed by.
void vPodgladKlawisza(ui::WindowPictures &zapis, QWidget *okno, const QString &plik)
{
    const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
    for (QAction *a : okno->findChildren<QAction *>())
        if (a->isEnabled() && a->shortcuts().contains(ctrlP)) {
            vPodgladWydruku(zapis, [a] { a->trigger(); }, plik);
            return;
        }
}

// Every enabled item of a working menu and its submenus that opens a window: the working window
// it opens is photographed in the main window and closed again; a dialog it opens instead is
// photographed and cancelled. Checkable items are switches and are passed by.
void vOknaMenu(ui::WindowPictures &zapis, OknoGlowne &okno, QMenu *menu, const QString &sciezka)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled())
            continue;
        const QString tu = sciezka + QLatin1Char('-') + nazwa(a->text());
        if (QMenu *pod = a->menu()) {
            vOknaMenu(zapis, okno, pod, tu);
            continue;
        }
        if (a->isCheckable())
            continue;
        const QString plik = QStringLiteral("okno-") + tu;
        const int przed = okno.mdiChildCount();
        bool dialog = false;
        QTimer::singleShot(700, qApp, [&zapis, plik, &dialog] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                dialog = true;
                zapis.save(m, plik);
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        a->trigger();
        ui::WindowPictures::settle(1000);
        if (!dialog && okno.mdiChildCount() > przed) {
            zapis.saveScreen(plik);
            if (ui::MdiChild *c = okno.activeMdiChild())
                vPodgladKlawisza(zapis, c, plik + QStringLiteral("-wydruk"));
        }
        for (ui::MdiChild *c : okno.mdiChildren())
            c->close();
        ui::WindowPictures::settle(300);
    }
}

} // namespace

void vPodgladWydruku(ui::WindowPictures &zapis, const std::function<void()> &drukuj, const QString &plik)
{
    bool bPokazany = false;
    int iOpcje = 0;
    QList<QWidget *> przyjete;
    QTimer t;
    t.setInterval(100);
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPreview") && w->isVisible()) {
                t.stop();
                bPokazany = true;
                ui::WindowPictures::settle(600);
                zapis.save(w, plik);
                w->close();
                return;
            }
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (przyjete.contains(d)) { // refused to close on its defaults
            d->reject();
            return;
        }
        przyjete << d;
        // A choice of printouts opens with none chosen: the window's first printout of its own,
        // after the grid's default one.
        for (QListWidget *l : d->findChildren<QListWidget *>())
            if (l->count() > 0 && !l->currentItem())
                l->setCurrentRow(std::min(1, l->count() - 1));
        zapis.save(d, plik + QStringLiteral("-opcje-") + QString::number(++iOpcje));
        // The dialog's own print key builds the printout; a dialog without one is accepted.
        const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
        for (QAction *a : d->findChildren<QAction *>())
            if (a->isEnabled() && a->shortcuts().contains(ctrlP)) {
                // Queued: the dialogs the printout opens next come up while this timer goes on.
                QTimer::singleShot(0, a, &QAction::trigger);
                return;
            }
        d->accept();
    });
    t.start();
    drukuj();
    for (int i = 0; i < 40 && !bPokazany; ++i)
        ui::WindowPictures::settle(100);
    t.stop();
}

void vModalny(ui::WindowPictures &zapis, const QString &nazwa, const std::function<void()> &otworz,
              const std::function<void(QWidget *)> &wewnatrz)
{
    const bool bPrzed = bNaZadanie;
    bNaZadanie = true;
    zapis.saveModal(nazwa, otworz, wewnatrz);
    bNaZadanie = bPrzed;
}

int iObrazy(int argc, char **argv, const ObrazyProgramu &program)
{
    // Set up as the program is, so that what the pictures show is what the program shows.
    vPrzedAplikacja();
    ui::Application app(argc, argv);
    vUstawAplikacje(program.sProgram);
    if (argc < 3) {
        std::fprintf(stderr, "Użycie: %s_obrazy FOLDER LOGIN  (hasło na standardowym wejściu)\n",
                     program.sProgram.toLower().toLocal8Bit().constData());
        return 2;
    }
    ui::WindowPictures zapis(QString::fromLocal8Bit(argv[1]));
    const QString login = QString::fromLocal8Bit(argv[2]);
    QTextStream wejscie(stdin);
    const QString haslo = wejscie.readLine();

    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        std::fprintf(stderr, "[%s] %s\n", box.caption.toLocal8Bit().constData(), box.text.toLocal8Bit().constData());
        return ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No) ? ui::MessageBox::Button::No
                                                                               : box.defaultButton;
    });
    vObsluzHasloSysdba(zapis);

    OknoGlowne *okno = program.utworz();
    if (okno->bZakonczony() || !frmWelcome) {
        std::fputs("Nie można otworzyć okna logowania.\n", stderr);
        return 1;
    }
    okno->showMaximized();
    ui::WindowPictures::settle(800);
    TfrmWelcome *logowanie = frmWelcome;
    zapis.save(logowanie, QStringLiteral("logowanie"));
    zapis.saveScreen(QStringLiteral("logowanie-ekran"));

    TAboutBox::vPokaz(program.sProgram);
    zapis.save(AboutBox, QStringLiteral("o-programie"));
    AboutBox->hide();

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
        if (a->menu() && !program.pomijaneMenu.contains(QString(a->text()).remove(QLatin1Char('&'))))
            vOknaMenu(zapis, *okno, a->menu(), nazwa(a->text()));
    }
    if (program.poMenu)
        program.poMenu(*okno, zapis);

    okno->bWyloguj();
    ui::WindowPictures::settle(300);
    zapis.save(okno, QStringLiteral("po-wylogowaniu"));
    if (frmWelcome)
        frmWelcome->btnAnulujClick();

    ui::MessageBox::setResponder({});
    okno->bBrakPolaczenia = true; // no closing question
    okno->close();
    delete okno;
    return 0;
}

} // namespace shell
