// xq_obrazy: the materials program's pictures (shell/obrazy.h), with XQ's own after the menu
// walk: the main window with a few stock windows open side by side.
//
//   xq_obrazy FOLDER LOGIN        (the password on standard input, one line)
#include "tmainform.h"

#include "shell/obrazy.h"

#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QMdiSubWindow>

int main(int argc, char **argv)
{
    shell::ObrazyProgramu xq;
    xq.sProgram = QStringLiteral("XQ");
    xq.utworz = [] { return new xq::TMainForm; };
    // The view menu holds the bars' switches only.
    xq.pomijaneMenu = {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc"), QStringLiteral("Widok")};
    xq.poMenu = [](shell::OknoGlowne &okno, ui::WindowPictures &zapis) {
        // A working day: the items, the warehouses and the units open one over the other, each
        // a little further in, as the storekeeper opened them.
        int iPrzesuniecie = 0;
        for (const char *akcja : {"actXQIndeksy", "actXQMagazyny", "actXQJednostkiMiary"}) {
            okno.akcja(QString::fromLatin1(akcja))->trigger();
            ui::WindowPictures::settle(600);
            if (ui::MdiChild *c = okno.activeMdiChild(); c && c->subWindow())
                c->subWindow()->move(iPrzesuniecie, iPrzesuniecie);
            iPrzesuniecie += 60;
        }
        ui::WindowPictures::settle(600);
        zapis.save(&okno, QStringLiteral("okno-glowne-z-oknami"));
        for (ui::MdiChild *c : okno.mdiChildren())
            c->close();
        ui::WindowPictures::settle(300);
    };
    return shell::iObrazy(argc, argv, xq);
}
