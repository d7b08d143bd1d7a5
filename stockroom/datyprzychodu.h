#pragma once
// The receipt date (and, where the warehouse keeps series, the series and expiry date) of one
// issue position corrected, the repair of a layer that went negative because the issue named
// another receipt date. Documents that are approved, posted or of a closed month are changed
// only with the emergency password, and such a change is logged.

#include <QDateTime>
#include <QString>
#include <functional>

namespace fb {
class Database;
} // namespace fb

namespace magazyn {

struct ZmianaDaty {
    QDateTime tDataPrz;
    bool bSeria = false;    // the series and expiry date change too
    QString sSeria;         // at most 15 characters kept
    QString sDataWaznosci;  // the expiry date as typed, at most 10 characters
};

// SERIA as the correction writes it: the series padded to 15 characters, then the expiry date.
QString sSeriaZData(const QString &sSeria, const QString &sDataWaznosci);

// Writes the correction in a transaction of its own. iPrawo is the user's level on the
// documents window (at least 1); hasloAwaryjne is asked only for a protected document and
// loguj told of every change made with it. Empty on success, else the Polish refusal; nothing is
// written then.
QString sZmienDatePrzychodu(fb::Database *db, int iIdPozycji, const ZmianaDaty &z, int iPrawo, int iRokBazy,
                            const QString &sUzytkownik, const std::function<bool()> &hasloAwaryjne,
                            const std::function<void(const QString &)> &loguj);

} // namespace magazyn
