#pragma once
// Small services of the dictionaries whose entries accounts carry: counting rows for the
// editors' uniqueness checks, and the box a refused delete shows.

#include <QString>
#include <QVariantList>
#include <exception>

class QPlainTextEdit;
class QWidget;

namespace fb {
class Query;
}

namespace kartoteka {

// The first column of the statement's first row, run with its values bound in order on the
// session's company database and main transaction. Database errors reach the caller.
int iPolicz(const QString &sZapytanie, const QVariantList &parametry);
// The same on the connection and transaction of the query `zbior`.
int iPolicz(const fb::Query *zbior, const QString &sZapytanie, const QVariantList &parametry);

// "Nie można wykonać operacji usuwania." with the engine's text (a trigger's stored message),
// in a warning box captioned "Ostrzeżenie".
void vBladUsuwania(QWidget *okno, const std::exception &blad);

// A memo that takes no more than `iDlugosc` characters, as a line edit's maximum length.
void vOgraniczDlugosc(QPlainTextEdit *pole, int iDlugosc);

} // namespace kartoteka
