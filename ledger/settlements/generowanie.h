#pragma once
// Settlement items made again from the postings, as the settlement windows ask for it.

#include <QDate>
#include <QWidget>

#include <functional>

namespace fb {
class Query;
}

// Makes the items of one account (iKonto) or of every listed one (-1) again from the day on
// (every pairing without a day), saves the work in the dataset's transaction and says how many
// were made; przebuduj refreshes the window once something was made. A refusal says why and
// changes nothing.
void vGenerujRozrachunki(QWidget *okno, fb::Query *dane, int iKonto, const QDate &dzien,
                         const std::function<void()> &przebuduj);
