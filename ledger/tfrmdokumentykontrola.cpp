/*
 * Gives vDokumentyKontrolaMDI an empty body, so calling it has no effect.
 */
#include "tdmfinanse.h"

void TdmFinanse::vDokumentyKontrolaMDI(QWidget *, fb::Query *, bool) {}
