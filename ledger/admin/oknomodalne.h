#pragma once
// The ledger administration's modal windows open one at a time and only while no other window
// of the program is open: they change what those windows show.

#include "corelib/session/uprawnienia.h"
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QPointer>
#include <QString>
#include <QWidget>

template <class Okno>
void vOtworzModalnie(QPointer<Okno> &okno, QWidget *owner, const QString &sKlasa, const QString &sOstrzezenie)
{
    if (!uprawnieniaMain()->bPrawoPodgladu(sKlasa, owner))
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::warning(glowne, QStringLiteral("Ostrzeżenie"), sOstrzezenie);
        return;
    }
    if (okno)
        return;
    auto *nowe = new Okno(owner ? owner : glowne);
    nowe->setAttribute(Qt::WA_DeleteOnClose);
    okno = nowe;
    nowe->exec();
}
