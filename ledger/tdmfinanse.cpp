// Creation of the ledger's data module, its parameters and the small window services.
#include "tdmfinanse.h"

TdmFinanse *dmFinanse = nullptr;

TdmFinanse::TdmFinanse(QObject *owner) : TdmFinanse(owner, nullptr) {}

TdmFinanse::TdmFinanse(QObject *owner, ui::Gauge *gauge) : QObject(owner), gauStart(gauge)
{
    dmFinanse = this;
}

TdmFinanse::~TdmFinanse()
{
    if (dmFinanse == this)
        dmFinanse = nullptr;
}
