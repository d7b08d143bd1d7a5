#pragma once
// What the print templates and their printouts write, each as one piece of work in a
// transaction of its own: a template copied with its algorithm set, a printout generated from
// a template, one column's algorithms copied into another, and the computed values put into a
// printout's rows. A failure leaves nothing of the piece behind and gives the database's text.

#include "procedurki.h"

#include <QString>

namespace zestawienia {

struct Wynik {
    bool bOk = false;
    int iId = 0;      // the new row's identifier (the rows written for the values)
    QString sBlad;    // the failure's text
    bool ok() const { return bOk; }
};

// A new set numbered and named by the next set identifier, the template's algorithms and
// components copied into it, and the template with its rows copied onto the new set; a row's
// algorithm becomes the new set's algorithm of the same symbol, 0 when it has none.
// iId is the new template's.
Wynik powielSzablon(int iIdSzablonu);
// The nowy set's identifier made by the last successful copy (for the message).
int iOstatniZestawKopii();

// The template's rows made from its set's algorithms, one row each in their order (part,
// section, number) with the algorithm's name and in column 1 the algorithm. One piece: every
// row or none. iId is the number of rows made; `postep` is told after each row.
Wynik utworzWiersze(int iIdSzablonu, int iIdTypu, const Postep &postep = {});

// A printout of the template: its header, and its rows with zero values. No rows: nothing.
// `postep` is told the template's rows copied.
Wynik generujWydruk(int iIdSzablonu, const Postep &postep = {});

// Every row of the template takes into column iDo the algorithm of column iZ (an empty cell
// 0). Columns outside 1..9 are refused.
Wynik kopiujKolumne(int iIdSzablonu, const QString &sZ, const QString &sDo);

// The printout's rows take their values from the last computations: a column whose year is
// below 0 from the previous year's table, any other from the current year's; a cell without
// an algorithm of the set, 0. iId is the number of rows written.
// `postep` is told after each row.
Wynik wstawWartosci(int iIdWydruku, int iIdTypu, const Postep &postep = {});

// True when one of the printout's columns 1..LICZBA_KOLUMN comes from the previous year.
bool bCzyRokUbiegly(int iIdWydruku);

} // namespace zestawienia
