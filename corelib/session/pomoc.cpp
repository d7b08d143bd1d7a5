// Help topics: every window's help button, F1 and the program's help menu come here.

#include "corelib/cdane.h"

#include <sys/help.h>
#include <ui/helpwindow.h>

void TdmMain::ShowHelpWindow(QWidget *okno, const QString &sTemat)
{
    // A missing page is said in the help window itself, so nothing is reported here.
    ui::HelpWindow::showTopic(okno, sys::helpFolder(), sTemat);
}
