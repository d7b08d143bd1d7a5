// administrator_obrazy: shows Administrator's windows one after the other, without touching
// any database, and saves a picture of each: the main window, the login window (with the
// database administrator's password of an upgrade), the first-run wizard's first page, the
// choice of the administration database, the database administrator's password, the wizard's
// pages of the DOS edition's counterparties and accounting data, and the opening balance's
// parameters. Then, when KELM_ADMIN_PASSWORD is set and the current folder (or the registered
// installation path) holds an installation, the console as its administrator sees it after
// logging in: each page, the editors of a user (with the window rights' pages), a setting, a
// database and a window, the company stamp and the tax offices.
//
//   administrator_obrazy FOLDER     (KELM_DEMO_USER: the user whose editor and rights are shown)
//
// Meant for a display with a window manager (scripts/pictures.sh starts Xvfb and openbox).
#include "tdmsql.h"
#include "tfrmbilansotwarcia.h"
#include "tfrmkonwersja.h"
#include "tfrmloguj.h"
#include "tfrmmain.h"
#include "tfrmsysdba.h"
#include "tfrmuzytkownik.h"
#include "tfrmwelcome.h"
#include "tfrmwyborbazy.h"

#include <fb/client.h>
#include <ui/application.h>
#include <ui/windowkeys.h>
#include <ui/messagebox.h>
#include <ui/windowpicture.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Saves a picture of each page of every tab row in `okno`, then comes back to the first page.
void vStrony(ui::WindowPictures &zapis, QWidget *okno, const QString &nazwa)
{
    for (QTabWidget *strony : okno->findChildren<QTabWidget *>()) {
        if (!strony->isVisible())
            continue;
        const int przed = strony->currentIndex();
        for (int i = 0; i < strony->count(); ++i) {
            if (!strony->isTabVisible(i) || i == przed)
                continue;
            strony->setCurrentIndex(i);
            QString tytul = strony->tabText(i).remove(QLatin1Char('&')).toLower();
            tytul.replace(QLatin1Char(' '), QLatin1Char('-'));
            zapis.save(okno, nazwa + QStringLiteral("-") + tytul);
        }
        strony->setCurrentIndex(przed);
    }
}

// Runs `otworz`, which opens a modal window; pictures that window with each of its pages (and
// what `wewnatrz` opens from it) and closes it.
void vModalny(ui::WindowPictures &zapis, const QString &nazwa, const std::function<void()> &otworz,
              const std::function<void(QWidget *)> &wewnatrz = {})
{
    zapis.saveModal(nazwa, otworz, [&zapis, nazwa, wewnatrz](QWidget *okno) {
        vStrony(zapis, okno, nazwa);
        if (wewnatrz)
            wewnatrz(okno);
    });
}

// The console after its administrator's login on the installation the data module finds.
void vKonsola(ui::WindowPictures &zapis, const QString &sHaslo, const QString &sUzytkownik)
{
    // The login window, when it shows, gets the password and is confirmed; a second login
    // window means the password was refused, and the console is left.
    int iLogowan = 0;
    QTimer logowanie;
    logowanie.setInterval(100);
    QObject::connect(&logowanie, &QTimer::timeout, [&] {
        auto *okno = qobject_cast<TfrmLoguj *>(QApplication::activeModalWidget());
        if (!okno || !okno->isVisible())
            return;
        if (++iLogowan > 1) {
            std::fputs("Hasło administratora odrzucone: konsoli nie pokazano\n", stderr);
            okno->btnAnuluj->click();
            return;
        }
        okno->edtHaslo->setText(sHaslo);
        okno->btnLoguj->click();
    });
    logowanie.start();
    auto *konsola = new TfrmMain(nullptr, TfrmMain::Start::Connect);
    logowanie.stop();
    if (!dmSql->bZalogowany || konsola->koniecProgramu()) {
        delete konsola;
        return;
    }
    konsola->show();
    konsola->pgAdministrator->setCurrentIndex(0);
    zapis.save(konsola, QStringLiteral("konsola"));
    vStrony(zapis, konsola, QStringLiteral("konsola"));

    konsola->pgAdministrator->setCurrentWidget(konsola->tbsUzytkownicy);
    if (dmSql->queUzytkownicy->locate(QStringLiteral("LOGIN"), sUzytkownik))
        vModalny(zapis, QStringLiteral("konsola-uzytkownik"), [konsola] { konsola->actZmienExecute(); },
                 [&zapis](QWidget *edytor) {
                     if (auto *e = qobject_cast<TfrmUzytkownik *>(edytor))
                         vModalny(zapis, QStringLiteral("konsola-uprawnienia-okien"), [e] { e->actRights->trigger(); });
                 });
    vModalny(zapis, QStringLiteral("konsola-nowy-uzytkownik"), [konsola] { konsola->actDodajExecute(); });
    konsola->pgAdministrator->setCurrentWidget(konsola->tbsUstawienia);
    vModalny(zapis, QStringLiteral("konsola-ustawienie"), [konsola] { konsola->actZmienExecute(); });
    konsola->pgAdministrator->setCurrentWidget(konsola->tbsBazy);
    vModalny(zapis, QStringLiteral("konsola-baza-danych"), [konsola] { konsola->actZmienExecute(); });
    konsola->pgAdministrator->setCurrentWidget(konsola->tbsOkno);
    vModalny(zapis, QStringLiteral("konsola-okno"), [konsola] { konsola->actZmienExecute(); });
    konsola->pgAdministrator->setCurrentWidget(konsola->tbsFirma);
    vModalny(zapis, QStringLiteral("konsola-pieczatka"), [konsola] { konsola->actSystemPieczatkaExecute(); });
    // The tax offices are chosen while the company data are being changed.
    konsola->actSystemFirmaExecute();
    vModalny(zapis, QStringLiteral("konsola-urzedy-skarbowe"), [konsola] { konsola->actSystemUrzadExecute(); });
    konsola->actSystemFirmaAnulujExecute();
    delete konsola;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Administrator"));
    ui::setApplicationCaption(QStringLiteral("Administrator systemu KELM SQL"));
    ui::setUpPolish();
    ui::installButtonKeys();
    ui::setProgramIcon(QStringLiteral("A"));
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    if (argc < 2) {
        std::fputs("Użycie: administrator_obrazy FOLDER\n", stderr);
        return 2;
    }
    ui::WindowPictures zapis(QString::fromLocal8Bit(argv[1]));
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        std::fprintf(stderr, "[%s] %s\n", box.caption.toLocal8Bit().constData(), box.text.toLocal8Bit().constData());
        return ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No) ? ui::MessageBox::Button::No
                                                                               : box.defaultButton;
    });

    dmSql = new TdmSql(&app);
    auto *glowne = new TfrmMain(nullptr, TfrmMain::Start::WindowOnly);
    glowne->show();
    zapis.save(glowne, QStringLiteral("okno-glowne"));

    auto pokaz = [&](QWidget *okno, const QString &nazwa) {
        okno->show();
        zapis.save(okno, nazwa);
        okno->hide();
        delete okno;
    };
    pokaz(new TfrmLoguj(glowne, false), QStringLiteral("logowanie"));
    pokaz(new TfrmLoguj(glowne, true), QStringLiteral("logowanie-z-aktualizacja"));
    pokaz(new TfrmWelcome(glowne, false), QStringLiteral("kreator-pierwsza-strona"));
    pokaz(new TfrmWyborBazy(glowne), QStringLiteral("wybor-bazy-administracyjnej"));
    pokaz(new TfrmSYSDBA(glowne), QStringLiteral("haslo-sysdba"));
    pokaz(new TfrmKontr(glowne), QStringLiteral("kreator-import-kontrahentow"));
    {
        auto *jv = new TfrmJV(glowne);
        jv->chbPK->setChecked(true);
        jv->chbParagrafy->setChecked(true);
        pokaz(jv, QStringLiteral("kreator-import-jv"));
    }
    pokaz(new TfrmBilansOtwarcia(glowne), QStringLiteral("bilans-otwarcia"));

    delete glowne;
    const QString sHaslo = qEnvironmentVariable("KELM_ADMIN_PASSWORD");
    if (!sHaslo.isEmpty()) {
        QString sUzytkownik = qEnvironmentVariable("KELM_DEMO_USER");
        if (sUzytkownik.isEmpty())
            sUzytkownik = QStringLiteral("KSIEGOWA");
        dmSql->vUstawSciezkiInstalacji();
        vKonsola(zapis, sHaslo, sUzytkownik);
    }
    ui::MessageBox::setResponder({});
    return 0;
}
