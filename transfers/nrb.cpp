/*
 * Reduces an account to its digits, then tests their number and the check digits. bPoprawny only
 * asks whether sBlad found a reason, so the two cannot disagree.
 */
#include <sys/formats.h>
#include "nrb.h"

namespace nrb {

QString sCyfry(const QString &konto)
{
    QString t = konto.trimmed();
    if (t.startsWith(QLatin1String("PL"), Qt::CaseInsensitive))
        t = t.mid(2);
    QString cyfry;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128)
            cyfry += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return {};
    }
    return cyfry;
}

QString sBlad(const QString &konto)
{
    const QString c = sCyfry(konto);
    // A blank account passes this test and is reported as having 0 digits instead.
    if (c.isEmpty() && !konto.trimmed().isEmpty())
        return QStringLiteral("zawiera znaki inne niż cyfry, spacje i myślniki");
    if (c.size() != 26)
        return QStringLiteral("ma ") + sys::countOf(c.size(), QStringLiteral("cyfrę"), QStringLiteral("cyfry"), QStringLiteral("cyfr")) + QStringLiteral(" zamiast 26");
    // The check digits move behind the country code (P = 25, L = 21); the whole must leave 1.
    const QString liczba = c.mid(2) + QStringLiteral("2521") + c.left(2);
    // The 30-digit number fits no built-in integer, so the remainder is carried digit by digit; it
    // stays below 97, and no step exceeds 969.
    int reszta = 0;
    for (const QChar z : liczba)
        reszta = (reszta * 10 + z.digitValue()) % 97;
    return reszta == 1 ? QString() : QStringLiteral("ma błędne cyfry kontrolne");
}

bool bPoprawny(const QString &konto)
{
    return sBlad(konto).isEmpty();
}

} // namespace nrb
