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

// The cost of the hashes this process makes from now on: libsodium's interactive limits (64 MB,
// two passes), or with `least` the library's least (8 KB, one pass). Only the test binaries
// lower it, for their own process (testing/testenv.cpp): a check costs what the stored hash's own
// parameters say, and at the full cost every login and every user a test made took most of a
// second of processor time. Hashes of either cost are checked alike.
void useLeastPasswordHashCost(bool least);

} // namespace sys
