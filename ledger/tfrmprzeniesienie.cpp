/*
 * Gives two TdmFinanse methods empty bodies, so calls change nothing.
 */
#include "tdmfinanse.h"

void TdmFinanse::vPrzeniesienieMDI(QObject *) {}
void TdmFinanse::vPrzeniesienieModalne(QWidget *) {}
