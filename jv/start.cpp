#include "start.h"

#include "tmainform.h"

#include <sys/instancelock.h>
#include <ui/messagebox.h>

#include <QApplication>

namespace jv {

const QString kNazwaBlokady = QStringLiteral("MyApp");

bool bJedynaKopia(sys::InstanceLock &blokada)
{
    if (blokada.acquire())
        return true;
    // A lock that cannot even be made is no other copy: the program goes on without it.
    if (!blokada.heldElsewhere())
        return true;
    ui::error(nullptr, QStringLiteral("Ostrzeżenie!"), QStringLiteral("Program Kelm JV jest już uruchomiony na tym komputerze!!"));
    return false;
}

int iUruchomProgram()
{
    // Held as long as the process lives.
    static sys::InstanceLock blokada(kNazwaBlokady);
    if (!bJedynaKopia(blokada))
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    auto *okno = new TMainForm;
    if (okno->bZakonczony()) {
        delete okno;
        return 0;
    }
    QObject::connect(okno, &TMainForm::zakonczony, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    okno->showMaximized();
    QApplication::exec();
    delete okno;
    return 0;
}

} // namespace jv
