/*
 * Reports a launcher's failure: the owner is enabled before the message box opens, and a null
 * owner skips only that step.
 */
#include "oknaslownikowe.h"

#include "corelib/session/teksty.h"

#include <ui/messagebox.h>

#include <QWidget>

namespace slowniki {

void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner)
{
    if (owner)
        owner->setEnabled(true);
    ui::showMessage(QStringLiteral("dmFinanse->") + QLatin1String(sLauncher) + QStringLiteral("(...) \n\n")
                    + CTeksty::sOpisBledu(e));
}

} // namespace slowniki
