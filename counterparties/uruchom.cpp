// The data module's launchers: the list window, the pickers and the counterparty card.
#include "tdmkontr.h"

void TdmKontr::KontrahentMDI(QObject *)
{
}

QWidget *TdmKontr::KontrahentModalne(QWidget *, int)
{
    return nullptr;
}

QWidget *TdmKontr::KontrahentModalneTekst(QWidget *, const QString &, const QString &)
{
    return nullptr;
}

QWidget *TdmKontr::vKontrahentDane(QWidget *, int, bool)
{
    return nullptr;
}
