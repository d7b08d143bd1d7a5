#pragma once
// Test support for printouts: a logged-in session with the printout module, a sample report
// form over numbered rows, and the texts of laid-out pages (a PDF's through testing/tools.h).

#include "testing/sesja.h"
#include "testing/tools.h"

#include "printouts/crep.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>


namespace wydruki {

// n rows: ID 1..n, NAZWA "Pozycja n", KWOTA n,01 (every fifth row 0), TAK (1 on even rows) and
// a NULL date.
inline QString wiersze(int n)
{
    return QStringLiteral(
               "WITH RECURSIVE R(N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < %1) "
               "SELECT N AS ID, 'Pozycja ' || N AS NAZWA, "
               "CAST(IIF(MOD(N, 5) = 0, 0, N + 0.01) AS NUMERIC(15,2)) AS KWOTA, MOD(N + 1, 2) AS TAK, "
               "CAST(NULL AS DATE) AS DATA_OP FROM R WHERE N > 0 AND N <= %1")
        .arg(n);
}

// A report form as the ledger's printouts are written: the caller's rows copied, a title with
// the fiscal year, columns, a summed amount and a yes/no column.
class TfrmProba : public TfrmWydruk {
public:
    TfrmProba(QWidget *owner, fb::Query *query, bool bPomijajZerowe = false) : TfrmWydruk(owner)
    {
        kolumna(QStringLiteral("Lp."), 4, 56);
        pole(QStringLiteral("ID"), 4, 56);
        kolumna(QStringLiteral("Nazwa"), 70, 250);
        pole(QStringLiteral("NAZWA"), 70, 250);
        kolumna(QStringLiteral("Kwota"), 400, 120, Qt::AlignRight);
        pole(QStringLiteral("KWOTA"), 400, 120, QStringLiteral("### ### ##0.00"), Qt::AlignRight);
        kolumna(QStringLiteral("Tak/nie"), 540, 60);
        poleTakNie(QStringLiteral("TAK"), 540, 60);
        kolumna(QStringLiteral("Data"), 610, 100);
        pole(QStringLiteral("DATA_OP"), 610, 100);
        vDodajSume(QStringLiteral("KWOTA"), 400, 120);
        if (bPomijajZerowe)
            vPomijajZerowe({QStringLiteral("KWOTA")});
        vPrzygotujDane(query);
        rep()->title = QStringLiteral("ZESTAWIENIE PRÓBNE ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }
};

inline QStringList teksty(const report::Page &p)
{
    QStringList out;
    for (const report::Item &it : p.items)
        if (it.kind == report::Item::Kind::Text)
            out << it.text;
    return out;
}

} // namespace wydruki
