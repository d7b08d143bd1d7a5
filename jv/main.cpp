// JV, the accounting program.
#include "start.h"
#include "tmainform.h"

#include <fb/client.h>
#include <sys/filenames.h>
#include <ui/application.h>
#include <ui/failures.h>

#include <QApplication>

int main(int argc, char **argv)
{
    // Whatever escapes (an engine thread included) is named and logged, never a bare abort.
    ui::installTerminateHandler();
    ui::preparePolishTimeLocale();
    // Its event loop shows and logs a failure no window handled.
    ui::Application app(argc, argv);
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
    try {
        return jv::iUruchomProgram();
    } catch (const std::exception &e) {
        ui::reportUnexpectedFailure(&e);
    } catch (...) {
        ui::reportUnexpectedFailure(nullptr);
    }
    return 0;
}
