// JV, the accounting program.
#include "start.h"

#include <fb/client.h>

#include <ui/application.h>
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JV"));
    // The engine root next to the programs lets JV, XQ and Administrator share embedded files.
    // Polish whatever the machine's locale, with the program's icon on every window.
    ui::setUpPolish();
    ui::setProgramIcon(QStringLiteral("JV"));
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    return jv::iUruchomProgram();
}
