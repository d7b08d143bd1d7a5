#pragma once
// The settings store: a tree of keys with typed values under two roots, the per-user one and
// the machine-wide one. Each root is one INI file (a section per key); its place comes from
// KELM_SETTINGS_USER / KELM_SETTINGS_MACHINE, else $XDG_CONFIG_HOME (or ~/.config) +
// "/kelm/user.ini" and "/kelm/machine.ini".
//
// Every read looks at the file as it is now, so what another Registry object or another
// process wrote is seen at once. Every write takes the root's lock file, reloads the file,
// changes the one value or key and replaces the file whole, so writers never lose each
// other's values. Key and value names are compared ignoring letter case; their case as first
// written is kept. Comments in a hand-edited file do not survive a write.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace sys {

namespace detail {
struct RegistryValue;
}

enum class Root { CurrentUser, LocalMachine };

enum class ValueType { None, Text, Integer, Binary };

// A value read with the wrong type or missing, or a write that could not be done.
// what() is the Polish message in UTF-8.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

class Registry {
public:
    explicit Registry(Root root = Root::CurrentUser);
    ~Registry();

    Root root() const { return m_root; }
    // Switching the root closes the open key.
    void setRoot(Root root);
    // The INI file that holds the root now.
    static QString rootFile(Root root);

    // Keys are written "\Software\Kelm\JV": with a leading backslash from the root, without
    // one below the open key (from the root when none is open). Opening a missing key fails
    // unless canCreate, which creates it with its parents at once.
    bool openKey(const QString &key, bool canCreate);
    // Opens an existing key for reading; writes through it then throw.
    bool openKeyReadOnly(const QString &key);
    bool createKey(const QString &key);
    bool keyExists(const QString &key) const;
    // Deletes the key with everything below it; false when it does not exist or cannot be written.
    bool deleteKey(const QString &key);
    void closeKey();
    bool hasOpenKey() const { return m_open; }
    // The open key as "\Software\Kelm", empty when none is open (values then live in the root).
    QString currentPath() const;

    bool valueExists(const QString &name) const;
    ValueType valueType(const QString &name) const;
    QStringList getValueNames() const;
    QStringList getKeyNames() const;
    bool hasSubKeys() const;

    // Reads throw RegistryError for a value of another type; readString and readBinaryData
    // give empty for a missing value, the others throw.
    QString readString(const QString &name) const;
    int readInteger(const QString &name) const;
    bool readBool(const QString &name) const; // an integer value, non-zero is true
    QByteArray readBinaryData(const QString &name) const;
    // A date-time kept as an 8-byte binary value: the day count from 30 December 1899
    // as a double, the time of day as its fraction.
    QDateTime readDateTime(const QString &name) const;

    // Writes replace the value (and its type) and throw RegistryError when the file cannot
    // be written, the key was opened read-only or was deleted meanwhile.
    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    void writeBinaryData(const QString &name, const QByteArray &value);
    void writeDateTime(const QString &name, const QDateTime &value);
    bool deleteValue(const QString &name);

    static QByteArray dateTimeToBinary(const QDateTime &value);
    static QDateTime binaryToDateTime(const QByteArray &data, bool *ok = nullptr);

private:
    void writeValue(const detail::RegistryValue &v);
    QStringList resolve(const QString &key) const;

    Root m_root;
    QStringList m_path;
    bool m_open = false;
    bool m_readOnly = false;
};

} // namespace sys
