// jv_obrazy: the accounting program's pictures (shell/obrazy.h), with JV's own after the menu
// walk: the default period, the password change, the database administrator's password, the
// backup window with its file dialog, the version window and the printout of the algorithm set.
//
//   jv_obrazy FOLDER LOGIN        (the password on standard input, one line)
#include "tmainform.h"

#include "shell/obrazy.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <sys/installation.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAbstractButton>
#include <QToolButton>

int main(int argc, char **argv)
{
    shell::ObrazyProgramu jv;
    jv.sProgram = QStringLiteral("JV");
    jv.utworz = [] { return new jv::TMainForm; };
    jv.pomijaneMenu = {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")};
    jv.poMenu = [](shell::OknoGlowne &okno, ui::WindowPictures &zapis) {
        shell::vModalny(zapis, QStringLiteral("zmiana-okresu"), [] { dmMain->bZmianaOkresuDomyslnego(0, 0); });
        shell::vModalny(zapis, QStringLiteral("zmiana-hasla"), [] { dmMain->bZmianaHasla(0, 0); });
        shell::vModalny(zapis, QStringLiteral("haslo-administratora-bazy-na-zadanie"),
                        [&okno] { dmMain->sOknoSysdba(&okno); });
        shell::vModalny(
            zapis, QStringLiteral("archiwizacja"),
            [&okno] {
                TfrmBackupRestore kopia(&okno, false, sys::sysdbaPassword(), true, dmMain->sPlikBazy, dmMain->sHostKopii());
                kopia.exec();
            },
            [&zapis](QWidget *kopia) {
                // The file dialog the "..." button opens, as the toolkit draws it in Polish.
                if (auto *b = kopia->findChild<QToolButton *>(QStringLiteral("btnArchiwum")))
                    shell::vModalny(zapis, QStringLiteral("archiwizacja-wybor-pliku"), [b] { b->click(); });
            });

        // The algorithm set's printout, which its window prints from a button of its own.
        okno.akcja(QStringLiteral("actSprawozAlgorytmy"))->trigger();
        ui::WindowPictures::settle(800);
        if (ui::MdiChild *alg = okno.activeMdiChild()) {
            if (auto *b = alg->findChild<QAbstractButton *>(QStringLiteral("spbDrukujAlgorytm")))
                shell::vPodgladWydruku(zapis, [b] { b->click(); }, QStringLiteral("algorytmy-wydruk"));
            alg->close();
            ui::WindowPictures::settle(300);
        }

        dmMain->vOProgramieModalne(&okno);
        ui::WindowPictures::settle(300);
        zapis.save(&okno, QStringLiteral("wersja-bazy"));
    };
    return shell::iObrazy(argc, argv, jv);
}
