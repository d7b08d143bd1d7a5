#include "cmaterialowka.h"
#include "tdmm.h"
#include "tdmm2.h"

CMaterialowka::CMaterialowka()
{
    DMM = new TDMM(nullptr);
    DMM2 = new TDMM2(nullptr);
}

CMaterialowka::CMaterialowka(fb::Database *baza, fb::Transaction *transakcja)
{
    DMM2 = new TDMM2(nullptr, transakcja, baza);
}

CMaterialowka::~CMaterialowka()
{
    delete DMM;
    DMM = nullptr;
    delete DMM2;
    DMM2 = nullptr;
}
