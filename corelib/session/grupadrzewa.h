#pragma once
// One record of a tree's descendants for an SQL IN list (vGrupyDrzewa / sElementySQL).

#include <QString>

struct GrupaDrzewa {
    int iId = 0;       // the node's identifier (its state index)
    QString sTekst;    // the node's text, at most 27 characters
};
