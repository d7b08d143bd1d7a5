#pragma once
// The printed VAT-7 return: the pages of the official form of its year (two pages before 2010
// and in 2011, three in 2010), laid out from the current return of the data module, with the
// boxes' amounts, the header and the marks ("X") of the purpose, the kind of taxpayer, the
// activities and the requests.

#include <QString>

#include <memory>

namespace report {
class Report;
}
namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace vat {

// The page of the form of a return's year; null with *powod (Polish) when that year's form has
// no such page or no form of that year exists in the program.
std::unique_ptr<report::Report> raportVAT7(int iStrona, int iRok, QString *powod);
// Lays the page out and writes it as a PDF file (whole or not at all); false with *blad.
bool bEksportujVAT7(int iStrona, int iRok, const QString &sPlik, QString *blad);

// A parameter row's turnover or balance code with its caption ("KW -Saldo Końc.WN"); a code
// without one as stored.
QString sOpisStrony(const QString &sKod);
// The listing of the VAT-7 parameters ("Parametry do tworzenia deklaracji VAT-7"), a line per
// row in the order of the boxes, without the company stamp and footer the caller adds.
std::unique_ptr<report::Report> raportParametrowVAT7(fb::Database *db, fb::Transaction *tr);

} // namespace vat
