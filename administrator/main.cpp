// Administrator's entry.
//
//   1. Non-interactive creation of an installation ("--create-installation ...").
//   2. Interactive start: the data module, then the main window, which connects and logs in.

#include "instalacja.h"
#include "tdmsql.h"
#include "tfrmmain.h"

#include <fb/client.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QStringList>

#include <exception>

int main(int argc, char **argv)
{
    // --- 1. non-interactive path --------------------------------------------------------------
    {
        QStringList argumenty;
        for (int i = 1; i < argc; ++i)
            argumenty << QString::fromLocal8Bit(argv[i]);
        if (czyTworzenieInstalacji(argumenty))
            return uruchomTworzenieInstalacji(argumenty);
    }

    // --- 2. interactive start -------------------------------------------------------------------
    QApplication app(argc, argv);
    // The engine root next to the programs lets JV, XQ and Administrator share embedded files.
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    QApplication::setApplicationName(QStringLiteral("Administrator"));
    QApplication::setApplicationDisplayName(QStringLiteral("Administrator systemu KELM SQL"));
    try {
        dmSql = new TdmSql(&app);
        auto *okno = new TfrmMain;
        okno->setAttribute(Qt::WA_DeleteOnClose);
        // A start refused before the event loop (no database, the user gave up) ends here.
        if (okno->koniecProgramu()) {
            delete okno;
            return 0;
        }
        return app.exec();
    } catch (const std::exception &e) {
        ui::showMessage(QString::fromUtf8(e.what()));
        return 0;
    }
}
