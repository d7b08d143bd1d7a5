// JV, the accounting program.
#include "start.h"
#include "tmainform.h"

#include <fb/client.h>
#include <sys/filenames.h>
#include <ui/application.h>

#include <QApplication>

int main(int argc, char **argv)
{
    ui::preparePolishTimeLocale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JV"));
    // Company and backup paths with Polish letters reach the engine as UTF-8 (the
    // application object has set the process's locale by now).
    sys::useUtf8FileNames();
    // Polish whatever the machine's locale, with the program's icon on every window.
    ui::setUpPolish();
    ui::setProgramIcon(QStringLiteral("JV"));
    // The engine root next to the programs lets JV, XQ and Administrator share embedded files.
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    // A termination signal ends the program as a logout and a close would.
    jv::TMainForm::vKoniecNaSygnal();
    return jv::iUruchomProgram();
}
