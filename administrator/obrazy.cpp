// administrator_obrazy: shows Administrator's windows one after the other, without touching
// any database, and saves a picture of each: the main window, the login window (with the
// database administrator's password of an upgrade), the first-run wizard's first page, the
// choice of the administration database, the database administrator's password, the wizard's
// pages of the DOS edition's counterparties and accounting data, and the opening balance's
// parameters.
//
//   administrator_obrazy FOLDER
//
// Meant for a display with a window manager (scripts/pictures.sh starts Xvfb and openbox).
#include "tdmsql.h"
#include "tfrmbilansotwarcia.h"
#include "tfrmkonwersja.h"
#include "tfrmloguj.h"
#include "tfrmmain.h"
#include "tfrmsysdba.h"
#include "tfrmwelcome.h"
#include "tfrmwyborbazy.h"

#include <fb/client.h>
#include <ui/application.h>
#include <ui/messagebox.h>
#include <ui/windowpicture.h>

#include <QApplication>
#include <QCheckBox>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Administrator"));
    ui::setApplicationCaption(QStringLiteral("Administrator systemu KELM SQL"));
    ui::setUpPolish();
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

    ui::MessageBox::setResponder({});
    delete glowne;
    return 0;
}
