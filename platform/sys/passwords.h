#pragma once
// User passwords are stored only as salted password hashes (Argon2id strings). A stored value
// that is no hash comes from an older database and is compared as clear text, exactly, so the
// login can accept it once and rewrite it as a hash.

#include <QString>
#include <functional>

namespace sys {

// The hash of a password; empty when hashing failed.
QString hashPassword(const QString &password);
// Whether `typed` matches the stored value (a hash, or an older clear-text password).
// A null stored value matches nothing, not even an empty password.
bool passwordMatches(const QString &stored, const QString &typed);
bool isPasswordHash(const QString &stored);
// The one proof of a user's password, for every login and password change: whether `typed`
// matches the stored value. An accepted clear-text value is handed to `rewrite` as its hash, to
// be stored in its place; when hashing fails nothing is rewritten and the clear text stays for
// the next login.
bool provePassword(const QString &stored, const QString &typed,
                   const std::function<void(const QString &hash)> &rewrite = {});

} // namespace sys
