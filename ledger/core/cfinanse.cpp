/*
 * Creates the ledger's data module and later deletes it through dmFinanse, as the constructors
 * keep no pointer.
 */
#include "cfinanse.h"
#include "tdmfinanse.h"

CFinanse::CFinanse()
{
    new TdmFinanse(nullptr);
}

CFinanse::CFinanse(ui::Gauge *gauge)
{
    new TdmFinanse(nullptr, gauge);
}

CFinanse::~CFinanse()
{
    delete dmFinanse;
}
