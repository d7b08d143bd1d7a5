#pragma once
// The printed CIT-2 return: its two pages laid out from the current return of the data module
// (the boxes, the totals, the marks of the purpose, the attachments and the signatory), and the
// statement of the year's returns by months, whose months are the differences of the returns'
// cumulative amounts.

#include <sys/decimal.h>

#include <QString>

#include <memory>
#include <vector>

namespace report {
class Report;
}

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace vat {

// Page 1 or 2 of the current return; null with *powod (Polish) for any other page.
std::unique_ptr<report::Report> raportCIT2(int iStrona, QString *powod);
// Lays the page out and writes it as a PDF file (whole or not at all); false with *blad.
bool bEksportujCIT2(int iStrona, const QString &sPlik, QString *blad);

// One line of the statement by months.
struct MiesiacCIT2 {
    QString sMiesiac;
    sys::Decimal przychod, inne, koszty, dochod, podatek;
};
struct ZestawienieCIT2 {
    int iRok = 0;
    std::vector<MiesiacCIT2> miesiace;
    MiesiacCIT2 razem;
};
// The returns in the order of their last day, a corrected month by its correction filed last;
// each month is its return's cumulative revenue,
// other revenue and costs less those of the return before it (the first is taken whole), the tax
// is the amount the return states to pay.
ZestawienieCIT2 zestawienieCIT2(fb::Database *db, fb::Transaction *tr);
// The statement's report, without the company stamp and footer the caller adds.
std::unique_ptr<report::Report> raportCIT2Miesiacami(const ZestawienieCIT2 &z);

} // namespace vat
