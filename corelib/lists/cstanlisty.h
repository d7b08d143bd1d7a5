#pragma once
// What a list window of the libraries knows about what it shows: the list core (sort, quick
// search, the title click's routine, ui::ListCore) with the applied user filter and the
// period or tree node narrowing the list. The window's wiring (CObslugaListy) reads and
// changes it; the window puts its lines into its statement.

#include "corelib/filters/cfiltrowanalista.h"

#include <ui/listcore.h>

#include <QString>

class CStanListy : public ui::ListCore {
public:
    // A failed re-read is described as the libraries describe database errors.
    CStanListy();

    // The applied user filter.
    CStanFiltra m_filtr;
    // Narrowing by a period or a tree node: its identifier and the condition it gives.
    int iOkres = 0;
    QString sWarunekOkresu;

    // The statement's condition line: the list's own condition (may be empty) with the applied
    // user filter: "WHERE own AND (filter) ", "WHERE own ", "WHERE filter" or nothing.
    QString sLiniaWarunku(const QString &sWlasny) const;
};
