#include "crejestr.h"
#include "tdm.h"

CRejestr::CRejestr()
{
    new TDM(nullptr);
    vRejestrInicjacja();
}

CRejestr::CRejestr(int)
    : CRejestr()
{
}

CRejestr::~CRejestr()
{
    delete DM;
    DM = nullptr;
}
