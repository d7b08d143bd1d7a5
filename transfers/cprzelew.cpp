#include "cprzelew.h"

#include "tdmp.h"

#include "corelib/cdane.h"

#include <ui/mdi.h>
#include <ui/messagebox.h>

CPrzelew::CPrzelew()
{
    DMP = new TDMP(nullptr);
}

CPrzelew::CPrzelew(int)
    : CPrzelew()
{
}

CPrzelew::~CPrzelew()
{
    delete DMP;
    DMP = nullptr;
}

void CPrzelew::vPrzelewyMDI(QWidget *)
{
}

void CPrzelew::vParametryPrzelewyMDI(QWidget *)
{
}
