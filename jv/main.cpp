// JV, the accounting program.
#include "start.h"

#include <fb/client.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JV"));
    // The engine root next to the programs lets JV, XQ and Administrator share embedded files.
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    return jv::iUruchomProgram();
}
