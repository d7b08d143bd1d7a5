/*
 * Hands the shared shell start code this program's own lock name, warning text and main window.
 */
#include "start.h"

#include "tmainform.h"

#include "shell/start.h"

namespace xq {

const QString kNazwaBlokady = QStringLiteral("KelmXQ");

QString sKomunikatKopii()
{
    return QStringLiteral("Program Kelm XQ jest już uruchomiony na tym komputerze!!");
}

bool bJedynaKopia(sys::InstanceLock &blokada)
{
    return shell::bJedynaKopia(blokada, sKomunikatKopii());
}

int iUruchomProgram()
{
    // The window is created only if the shell calls the lambda.
    return shell::iUruchomProgram(kNazwaBlokady, sKomunikatKopii(), [] { return new TMainForm; });
}

} // namespace xq
