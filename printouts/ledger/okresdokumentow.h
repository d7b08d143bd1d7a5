#pragma once
// The period words of the document lists' titles: the fiscal year for all periods, otherwise
// the period's name (empty when there is no such period, the year when it cannot be read).

#include <QString>

namespace fb {
class Query;
}

QString sOkresListyDokumentow(fb::Query *polaczenie, int iOkres);
