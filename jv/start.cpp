/*
 * Passes the accounting program's own lock name, second-copy message, application name and main
 * window to the shared shell start-up, which does the work.
 */
#include "start.h"

#include "tmainform.h"

#include "shell/start.h"

namespace jv {

namespace {

QString sKomunikatKopii()
{
    return QStringLiteral("Program Kelm JV jest już uruchomiony na tym komputerze!!");
}

} // namespace

const QString kNazwaBlokady = QStringLiteral("MyApp");

bool bJedynaKopia(sys::InstanceLock &blokada)
{
    return shell::bJedynaKopia(blokada, sKomunikatKopii());
}

void vPrzedAplikacja()
{
    shell::vPrzedAplikacja();
}

void vUstawAplikacje()
{
    shell::vUstawAplikacje(QStringLiteral("JV"));
}

int iUruchomProgram()
{
    // The window comes as a callback, so nothing is constructed until the shell calls it.
    return shell::iUruchomProgram(kNazwaBlokady, sKomunikatKopii(), [] { return new TMainForm; });
}

} // namespace jv
