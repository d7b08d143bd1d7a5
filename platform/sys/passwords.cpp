#include "passwords.h"

#include <QByteArray>
#include <atomic>
#include <sodium.h>

namespace sys {

namespace {

std::atomic<bool> g_leastCost{false};

} // namespace

void useLeastPasswordHashCost(bool least)
{
    g_leastCost = least;
}

QString hashPassword(const QString &password)
{
    if (sodium_init() < 0)
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool least = g_leastCost;
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool passwordMatches(const QString &stored, const QString &typed)
{
    if (!isPasswordHash(stored))
        return !stored.isNull() && stored == typed;
    if (sodium_init() < 0)
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool provePassword(const QString &stored, const QString &typed, const std::function<void(const QString &hash)> &rewrite)
{
    if (!passwordMatches(stored, typed))
        return false;
    if (rewrite && !isPasswordHash(stored)) {
        const QString hash = hashPassword(typed);
        if (!hash.isEmpty())
            rewrite(hash);
    }
    return true;
}

} // namespace sys
