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

namespace {

const QString kKey = QStringLiteral("\\Software\\Kelm");

// The secrets that are kept as hashes.
const QStringList &hashedSecretNames()
{
    static const QStringList names{QStringLiteral("Awaria"), QStringLiteral("HasloAdministratora")};
    return names;
}

// Replaces a clear text under one root by its hash; true when it did.
bool hashInPlace(Root root, const QString &name)
{
    try {
        Registry reg(root);
        if (!reg.openKey(kKey, false) || reg.valueType(name) != ValueType::Text)
            return false;
        const QString stored = reg.readString(name);
        if (stored.isEmpty() || isPasswordHash(stored))
            return false;
        const QString hash = hashPassword(stored);
        if (hash.isEmpty())
            return false;
        reg.writeString(name, hash);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool isSecretSetting(const QString &name)
{
    static const QStringList names{QStringLiteral("Awaria"), QStringLiteral("HasloAdministratora"),
                                   QStringLiteral("HasloSysdba"), QStringLiteral("HasloAplikacji")};
    return names.contains(name, Qt::CaseInsensitive);
}

int hashClearSecrets()
{
    int replaced = 0;
    for (Root root : {Root::LocalMachine, Root::CurrentUser})
        for (const QString &name : hashedSecretNames())
            replaced += hashInPlace(root, name) ? 1 : 0;
    return replaced;
}

// A secret kept as a hash: the environment's clear text is hashed, a stored hash is taken as
// it is, and an older clear-text setting is replaced by its hash where it stands.
static QString hashedSecret(const char *variable, const QString &setting)
{
    const QString env = qEnvironmentVariable(variable);
    if (!env.isEmpty())
        return hashPassword(env);
    const QString stored = machineSetting(setting);
    if (stored.isEmpty())
        return {};
    if (isPasswordHash(stored))
        return stored;
    if (hashInPlace(Root::LocalMachine, setting)) {
        const QString hash = machineSetting(setting);
        if (isPasswordHash(hash))
            return hash;
    }
    return hashPassword(stored);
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
