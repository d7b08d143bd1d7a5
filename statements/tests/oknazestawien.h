#pragma once
// The statements' windows on the ledger books: the module created as the programs create it
// and a shown main window for its working windows, closed with them at the end.

#include "statements/czestawienia.h"

#include "testing/ksiegi.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace zestawienia {

struct Pulpit : ksiegi::Ksiegi {
    CZestawienia modul;
    ui::MdiMainWindow *glowne = nullptr;

    Pulpit()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    ~Pulpit()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    Pulpit(const Pulpit &) = delete;
    Pulpit &operator=(const Pulpit &) = delete;
};

} // namespace zestawienia
