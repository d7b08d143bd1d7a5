/*
 * Sets dmRep on construction and, on destruction, nulls it before the delete, so code run
 * meanwhile reads null.
 */
#include "crep.h"

#include "tdmrep.h"

CRep::CRep(ui::Gauge *cgPostep)
{
    dmRep = new TdmRep(nullptr, cgPostep);
}

CRep::CRep()
{
    dmRep = new TdmRep(nullptr);
}

CRep::~CRep()
{
    TdmRep *dm = dmRep;
    dmRep = nullptr;
    delete dm;
}
