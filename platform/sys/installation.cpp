#include "installation.h"

#include "passwords.h"
#include "settings.h"

namespace sys {

QString machineSetting(const QString &name)
{
    try {
        Registry reg(Root::LocalMachine);
        if (reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")) && reg.valueExists(name))
            return reg.readString(name);
    } catch (...) {
    }
    return {};
}

static QString environmentOr(const char *variable, const QString &setting)
{
    const QString env = qEnvironmentVariable(variable);
    return env.isEmpty() ? machineSetting(setting) : env;
}

QString applicationPassword()
{
    return environmentOr("KELM_APP_PASSWORD", QStringLiteral("HasloAplikacji"));
}

QString sysdbaPassword()
{
    return environmentOr("KELM_SYSDBA_PASSWORD", QStringLiteral("HasloSysdba"));
}

// A secret kept as a hash: the environment's clear text is hashed, a stored hash is taken as
// it is, and an older clear-text setting is hashed on reading.
static QString hashedSecret(const char *variable, const QString &setting)
{
    const QString env = qEnvironmentVariable(variable);
    if (!env.isEmpty())
        return hashPassword(env);
    const QString stored = machineSetting(setting);
    if (stored.isEmpty())
        return {};
    return isPasswordHash(stored) ? stored : hashPassword(stored);
}

QString adminPasswordHash()
{
    return hashedSecret("KELM_ADMIN_PASSWORD", QStringLiteral("HasloAdministratora"));
}

QString emergencyPasswordHash()
{
    return hashedSecret("KELM_EMERGENCY_PASSWORD", QStringLiteral("Awaria"));
}

} // namespace sys
