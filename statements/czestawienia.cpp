#include "czestawienia.h"
#include "tdmz.h"

CZestawienia::CZestawienia()
{
    new TDMZ(nullptr);
}

CZestawienia::~CZestawienia()
{
    delete DMZ;
    DMZ = nullptr;
}
