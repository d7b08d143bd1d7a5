#pragma once
// The base of the library's report forms (Tfrm001 ... Tfrm307): the report form base with the
// master query on the printouts' year connection, its data copied from the caller's query
// (TdmRep::PrepareMainDataSet), and the vertical-lines question.

#include "corelib/printing/tfrmwydrukbaza.h"

class TfrmWydruk : public TfrmWydrukBaza {
    Q_OBJECT
public:
    explicit TfrmWydruk(QWidget *owner, bool bPoziomo = false);

protected:
    using TfrmWydrukBaza::vPrzygotujDane;
    // The master data as a copy of the caller's query.
    void vPrzygotujDane(fb::Query *callerQuery);
    // Asks "Wydruk z liniami pionowymi?" and draws the lines on the detail band on yes.
    bool bLiniePionowe();
};
