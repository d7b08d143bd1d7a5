#include "start.h"

#include "oknoglowne.h"

#include <fb/client.h>
#include <sys/filenames.h>
#include <sys/instancelock.h>
#include <ui/application.h>
#include <ui/windowkeys.h>
#include <ui/failures.h>
#include <ui/messagebox.h>

#include <QApplication>

namespace shell {

bool bJedynaKopia(sys::InstanceLock &blokada, const QString &sKomunikat)
{
    if (blokada.acquire())
        return true;
    // A lock that cannot even be made is no other copy: the program goes on without it.
    if (!blokada.heldElsewhere())
        return true;
    ui::error(nullptr, QStringLiteral("Ostrzeżenie!"), sKomunikat);
    return false;
}

void vPrzedAplikacja()
{
    // Whatever escapes (an engine thread included) is named and logged, never a bare abort.
    ui::installTerminateHandler();
    ui::preparePolishTimeLocale();
}

void vUstawAplikacje(const QString &sProgram)
{
    QApplication::setApplicationName(sProgram);
    // Company and backup paths with Polish letters reach the engine as UTF-8 (the
    // application object has set the process's locale by now).
    sys::useUtf8FileNames();
    // Polish whatever the machine's locale, with the program's icon on every window.
    ui::setUpPolish();
    ui::installButtonKeys();
    ui::setProgramIcon(sProgram);
    // The engine root next to the programs lets JV, XQ and Administrator share embedded files.
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
}

int iUruchomProgram(const QString &sNazwaBlokady, const QString &sKomunikat,
                    const std::function<OknoGlowne *()> &utworz)
{
    // Held as long as the process lives.
    static sys::InstanceLock blokada(sNazwaBlokady);
    if (!bJedynaKopia(blokada, sKomunikat))
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    OknoGlowne *okno = utworz();
    if (okno->bZakonczony()) {
        delete okno;
        return 0;
    }
    QObject::connect(okno, &OknoGlowne::zakonczony, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    okno->showMaximized();
    QApplication::exec();
    delete okno;
    return 0;
}

int iGlowna(int argc, char **argv, const QString &sProgram, const std::function<int()> &uruchom)
{
    vPrzedAplikacja();
    // Its event loop shows and logs a failure no window handled.
    ui::Application app(argc, argv);
    vUstawAplikacje(sProgram);
    OknoGlowne::vKoniecNaSygnal();
    try {
        return uruchom();
    } catch (const std::exception &e) {
        ui::reportUnexpectedFailure(&e);
    } catch (...) {
        ui::reportUnexpectedFailure(nullptr);
    }
    return 0;
}

} // namespace shell
