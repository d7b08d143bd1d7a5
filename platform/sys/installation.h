#pragma once
// Settings of an installation that hold secrets. Each is taken from its environment variable
// first, then from the machine-wide key "\Software\Kelm"; none is ever written into code,
// a command line or a log.

#include <QString>

namespace sys {

// The application account's (KELM) password: KELM_APP_PASSWORD, else HasloAplikacji.
// Empty when none is set (enough for embedded use).
QString applicationPassword();
// The server administrator's password: KELM_SYSDBA_PASSWORD, else HasloSysdba.
QString sysdbaPassword();
// The built-in administrator's first password as a hash: the hash of KELM_ADMIN_PASSWORD,
// else the value kept in HasloAdministratora (hashed when it is no hash yet). Empty when unset.
QString adminPasswordHash();
// The emergency password as a hash: the hash of KELM_EMERGENCY_PASSWORD, else the value kept in
// Awaria (hashed when it is no hash yet). Empty when none is configured, which accepts no entry.
QString emergencyPasswordHash();
// A text value of the machine-wide key "\Software\Kelm"; empty when absent or unreadable.
QString machineSetting(const QString &name);

// Names of the values of "\Software\Kelm" that hold secrets: never copied from the
// machine-wide settings to a user's.
bool isSecretSetting(const QString &name);
// The secrets kept only as hashes (Awaria, HasloAdministratora): a clear text found under
// either root is replaced by its hash where it stands. Returns how many were replaced;
// a settings file that cannot be written is left as it is.
int hashClearSecrets();

} // namespace sys
