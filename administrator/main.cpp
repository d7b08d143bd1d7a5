// Administrator's entry: the non-interactive creation of an installation
// ("--create-installation ...") or of a company database for one more year
// ("--create-year-database ..."), or the interactive start (the data module, then the main
// window, which connects and logs in).

#include "bazaroku.h"
#include "instalacja.h"
#include "tdmsql.h"
#include "tfrmmain.h"

#include <fb/client.h>
#include <sys/filenames.h>
#include <ui/application.h>
#include <ui/windowkeys.h>
#include <ui/failures.h>
#include <ui/messagebox.h>
#include <ui/termination.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// What both paths need before the first file name reaches the engine: the process's
// locale (set by the application object) with UTF-8 file names, Polish texts and the engine
// root next to the programs, which lets JV, XQ and Administrator share embedded files.
void vPrzygotujProces()
{
    sys::useUtf8FileNames();
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
}

// What the program takes on its command line, for --help.
void vWypiszUzycie()
{
    const QString tekst = QStringLiteral(
        "Użycie: Administrator                  konsola administratora (okno logowania)\n"
        "        Administrator --create-installation FOLDER [--year RRRR] [--no-start-data] [--replace]\n"
        "                      [--host HOST --admin-path ŚCIEŻKA --company-path ŚCIEŻKA] [--user LOGIN]\n"
        "                                       tworzy instalację: bazę administracyjną i bazę firmy\n"
        "        Administrator --create-year-database FOLDER --year RRRR [--no-start-data]\n"
        "                                       tworzy bazę firmy na kolejny rok w istniejącej instalacji\n"
        "        Administrator --help           wypisuje ten opis\n");
    std::fputs(tekst.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Asked what it takes, the program says so and opens no window.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--help" || QByteArray(argv[i]) == "-h") {
            vWypiszUzycie();
            return 0;
        }
    bool bTworzenie = false;
    for (int i = 1; i < argc && !bTworzenie; ++i)
        bTworzenie = QByteArray(argv[i]) == "--create-installation" || QByteArray(argv[i]) == "--create-year-database";

    // Whatever escapes (an engine thread included) is named and logged, never a bare abort.
    ui::installTerminateHandler();
    if (bTworzenie) {
        // No windows: a core application, so no display is needed.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Administrator"));
        vPrzygotujProces();
        try {
            const QStringList argumenty = QCoreApplication::arguments().mid(1);
            return czyTworzenieBazyRoku(argumenty) ? uruchomTworzenieBazyRoku(argumenty) : uruchomTworzenieInstalacji(argumenty);
        } catch (const std::exception &e) {
            ui::reportUnexpectedFailure(&e);
        } catch (...) {
            ui::reportUnexpectedFailure(nullptr);
        }
        return 1;
    }

    ui::preparePolishTimeLocale();
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Administrator"));
    // The windows name the program in their own titles; a display name would add it twice.
    // The toolkit's own dialogs and buttons speak Polish, and every window has the program's icon.
    ui::setApplicationCaption(QStringLiteral("Administrator systemu KELM SQL"));
    ui::setUpPolish();
    ui::installButtonKeys();
    ui::setProgramIcon(QStringLiteral("A"));
    vPrzygotujProces();
    // A termination signal ends the program as closing its window would: the window goes, then
    // the data module, which ends its transactions and closes its connections.
    ui::endOnTerminationSignals([] {
        delete frmMain;
        delete dmSql;
    });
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
        ui::reportUnexpectedFailure(&e);
        return 0;
    } catch (...) {
        ui::reportUnexpectedFailure(nullptr);
        return 0;
    }
}
