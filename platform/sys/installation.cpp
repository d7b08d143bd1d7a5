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

QString adminPasswordHash()
{
    const QString env = qEnvironmentVariable("KELM_ADMIN_PASSWORD");
    if (!env.isEmpty())
        return hashPassword(env);
    const QString stored = machineSetting(QStringLiteral("HasloAdministratora"));
    if (stored.isEmpty())
        return {};
    return isPasswordHash(stored) ? stored : hashPassword(stored);
}

} // namespace sys
