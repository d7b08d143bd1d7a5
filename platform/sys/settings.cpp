#include "settings.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

struct detail::RegistryValue {
    QString name;
    ValueType type = ValueType::None;
    QString text;
    qint32 integer = 0;
    QByteArray binary;
};

namespace {

using Value = detail::RegistryValue;

QString folded(const QStringList &path)
{
    return path.join(QLatin1Char('\\')).toCaseFolded();
}

QString displayPath(const QStringList &path)
{
    return QLatin1Char('\\') + path.join(QLatin1Char('\\'));
}

// Names and key paths are looked up through hashes of their case-folded forms, so reading a
// file costs time in proportion to its size however many values it holds.
struct Section {
    QStringList path;
    QList<Value> values;
    QHash<QString, qsizetype> index; // case-folded name -> position in values

    Value *find(const QString &name)
    {
        const auto it = index.constFind(name.toCaseFolded());
        return it == index.constEnd() ? nullptr : &values[*it];
    }

    void add(const Value &v)
    {
        index.insert(v.name.toCaseFolded(), values.size());
        values.append(v);
    }

    bool remove(const QString &name)
    {
        const auto it = index.constFind(name.toCaseFolded());
        if (it == index.constEnd())
            return false;
        values.removeAt(*it);
        reindex();
        return true;
    }

    void reindex()
    {
        index.clear();
        for (qsizetype i = 0; i < values.size(); ++i)
            index.insert(values[i].name.toCaseFolded(), i);
    }
};

struct Store {
    QList<Section> sections;
    QHash<QString, qsizetype> index; // folded key path -> position in sections

    Section *find(const QStringList &path)
    {
        const auto it = index.constFind(folded(path));
        return it == index.constEnd() ? nullptr : &sections[*it];
    }

    // The key and every parent it lacks.
    Section &ensure(const QStringList &path)
    {
        QString key;
        qsizetype at = -1;
        for (qsizetype n = path.isEmpty() ? 0 : 1; n <= path.size(); ++n) {
            if (n > 1)
                key += QLatin1Char('\\');
            if (n > 0)
                key += path[n - 1].toCaseFolded();
            const auto it = index.constFind(key);
            if (it != index.constEnd()) {
                at = *it;
                continue;
            }
            at = sections.size();
            index.insert(key, at);
            sections.append(Section{path.mid(0, n), {}, {}});
        }
        return sections[at];
    }

    // Drops every key the predicate names.
    bool removeKeys(const std::function<bool(const Section &)> &drop)
    {
        const qsizetype removed = sections.removeIf(drop);
        if (removed == 0)
            return false;
        index.clear();
        for (qsizetype i = 0; i < sections.size(); ++i)
            index.insert(folded(sections[i].path), i);
        return true;
    }
};

// ---- file format ----
// Names, key names and texts keep '%', control characters and characters that would read
// as INI syntax as %XX, so any text survives the trip through the file.

QString encodeText(const QString &s, const char *special, bool specialFirstOnly = false)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        bool escape = u == '%' || u < 0x20 || u == 0x7F;
        if (!escape && u == ' ' && (i == 0 || i == s.size() - 1))
            escape = true; // lines are trimmed when read
        if (!escape && u < 0x80 && std::strchr(special, static_cast<char>(u)) && (!specialFirstOnly || i == 0))
            escape = true;
        if (escape)
            out += QStringLiteral("%%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

QString decodeText(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('%') && i + 2 < s.size()) {
            const int hi = hexDigit(s[i + 1]);
            const int lo = hexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += QChar(static_cast<char16_t>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

QString encodeName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("@"); // the key's unnamed value
    if (name == QLatin1String("@"))
        return QStringLiteral("%40");
    QString out = encodeText(name, "=");
    if (out.startsWith(QLatin1Char('[')) || out.startsWith(QLatin1Char(';')) || out.startsWith(QLatin1Char('#')))
        out = QStringLiteral("%%1").arg(static_cast<int>(out[0].unicode()), 2, 16, QLatin1Char('0')).toUpper() + out.mid(1);
    return out;
}

QString encodeValue(const Value &v)
{
    switch (v.type) {
    case ValueType::Integer:
        return QStringLiteral("int:") + QString::number(v.integer);
    case ValueType::Binary:
        return QStringLiteral("bin:") + QString::fromLatin1(v.binary.toHex());
    case ValueType::Text:
    case ValueType::None:
        break;
    }
    return QStringLiteral("text:") + encodeText(v.text, "");
}

// A hand-written value without a type is a text.
Value decodeValue(const QString &name, const QString &raw)
{
    Value v;
    v.name = name;
    if (raw.startsWith(QLatin1String("int:"))) {
        bool ok = false;
        const int n = raw.mid(4).trimmed().toInt(&ok);
        if (ok) {
            v.type = ValueType::Integer;
            v.integer = n;
            return v;
        }
    } else if (raw.startsWith(QLatin1String("bin:"))) {
        const QByteArray hex = raw.mid(4).trimmed().toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (bytes.toHex() == hex.toLower()) {
            v.type = ValueType::Binary;
            v.binary = bytes;
            return v;
        }
    } else if (raw.startsWith(QLatin1String("text:"))) {
        v.type = ValueType::Text;
        v.text = decodeText(raw.mid(5));
        return v;
    }
    v.type = ValueType::Text;
    v.text = decodeText(raw);
    return v;
}

QStringList splitKey(const QString &inner)
{
    QStringList path;
    for (const QString &part : inner.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QString name = decodeText(part.trimmed());
        if (!name.isEmpty())
            path << name;
    }
    return path;
}

Store parse(const QByteArray &data)
{
    Store store;
    Section *current = nullptr;
    const QString text = QString::fromUtf8(data);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &store.ensure(splitKey(line.mid(1, line.size() - 2)));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString rawName = line.left(eq).trimmed();
        const QString name = rawName == QLatin1String("@") ? QString() : decodeText(rawName);
        if (!current)
            current = &store.ensure({});
        const Value v = decodeValue(name, line.mid(eq + 1).trimmed());
        if (Value *old = current->find(name))
            *old = v;
        else
            current->add(v);
    }
    return store;
}

QByteArray serialize(const Store &store)
{
    QString out = QStringLiteral("; Kelm settings: one section per key; values text:, int: or bin:\n");
    for (const Section &s : store.sections) {
        if (s.path.isEmpty() && s.values.isEmpty())
            continue;
        QStringList parts;
        for (const QString &p : s.path)
            parts << encodeText(p, "[]");
        out += QStringLiteral("\n[") + parts.join(QLatin1Char('\\')) + QStringLiteral("]\n");
        for (const Value &v : s.values)
            out += encodeName(v.name) + QLatin1Char('=') + encodeValue(v) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

// What the file holds now; a missing file is an empty store. An unreadable file is empty for
// reading but an error for writing, so a write never replaces a file it could not read.
Store load(const QString &path, bool forWriting)
{
    QFile f(path);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        if (forWriting)
            throw RegistryError(QStringLiteral("Nie można odczytać pliku ustawień %1: %2").arg(path, f.errorString()));
        return {};
    }
    return parse(f.readAll());
}

// The value as the settings file holds it now, or nothing.
std::optional<Value> storedValue(Root root, const QStringList &path, const QString &name)
{
    Store store = load(Registry::rootFile(root), false);
    Section *s = store.find(path);
    const Value *v = s ? s->find(name) : nullptr;
    return v ? std::optional<Value>(*v) : std::nullopt;
}


// Holds the root's lock file (flock) for one read-change-write.
class FileLock {
public:
    explicit FileLock(const QString &settingsPath)
    {
        const QByteArray lockPath = (settingsPath + QStringLiteral(".lock")).toLocal8Bit();
        m_fd = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            throw RegistryError(QStringLiteral("Nie można utworzyć pliku blokady ustawień %1")
                                    .arg(QString::fromLocal8Bit(lockPath)));
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                throw RegistryError(QStringLiteral("Nie można zablokować pliku ustawień %1").arg(settingsPath));
            }
        }
    }
    ~FileLock()
    {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    int m_fd = -1;
};

// Runs one change under the lock on the file as it is now; writes the file only when the
// change says it changed something. Returns what the change returned.
bool mutate(Root root, const std::function<bool(Store &)> &change)
{
    const QString path = Registry::rootFile(root);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw RegistryError(QStringLiteral("Nie można utworzyć katalogu ustawień %1").arg(folder));
    FileLock lock(path);
    Store store = load(path, true);
    if (!change(store))
        return false;
    QString error;
    // Settings hold hashes of passwords and the database administrator's password.
    if (!writeFileAtomically(path, serialize(store), &error, kOwnerOnly))
        throw RegistryError(error);
    return true;
}

QString envPath(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QString typeError(const QString &name)
{
    return QStringLiteral("Nieprawidłowy typ danych wartości '%1'").arg(name);
}

QString missingError(const QString &name)
{
    return QStringLiteral("Nie można odczytać wartości '%1'").arg(name);
}

const QDate kDayZero(1899, 12, 30);

} // namespace

RegistryError::RegistryError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

Registry::Registry(Root root)
    : m_root(root)
{
}

Registry::~Registry() = default;

void Registry::setRoot(Root root)
{
    closeKey();
    m_root = root;
}

QString Registry::rootFile(Root root)
{
    const char *var = root == Root::CurrentUser ? "KELM_SETTINGS_USER" : "KELM_SETTINGS_MACHINE";
    const QString overridden = envPath(var);
    if (!overridden.isEmpty())
        return overridden;
    QString config = envPath("XDG_CONFIG_HOME");
    if (config.isEmpty()) {
        QString home = envPath("HOME");
        if (home.isEmpty())
            home = QDir::homePath();
        config = home + QStringLiteral("/.config");
    }
    return config + (root == Root::CurrentUser ? QStringLiteral("/kelm/user.ini") : QStringLiteral("/kelm/machine.ini"));
}

QStringList Registry::resolve(const QString &key) const
{
    QStringList path;
    if (!key.startsWith(QLatin1Char('\\')) && m_open)
        path = m_path;
    path += key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return path;
}

bool Registry::openKey(const QString &key, bool canCreate)
{
    const QStringList path = resolve(key);
    Store store = load(rootFile(m_root), false);
    if (Section *s = store.find(path)) {
        m_path = s->path;
    } else if (path.isEmpty()) {
        m_path.clear();
    } else if (canCreate) {
        try {
            mutate(m_root, [&](Store &st) {
                if (st.find(path))
                    return false;
                st.ensure(path);
                return true;
            });
        } catch (const RegistryError &) {
            return false;
        }
        m_path = path;
    } else {
        return false;
    }
    m_open = true;
    m_readOnly = false;
    return true;
}

bool Registry::openKeyReadOnly(const QString &key)
{
    if (!openKey(key, false))
        return false;
    m_readOnly = true;
    return true;
}

bool Registry::createKey(const QString &key)
{
    const QStringList path = resolve(key);
    if (path.isEmpty())
        return true;
    try {
        mutate(m_root, [&](Store &st) {
            if (st.find(path))
                return false;
            st.ensure(path);
            return true;
        });
    } catch (const RegistryError &) {
        return false;
    }
    return true;
}

bool Registry::keyExists(const QString &key) const
{
    const QStringList path = resolve(key);
    if (path.isEmpty())
        return true;
    Store store = load(rootFile(m_root), false);
    return store.find(path) != nullptr;
}

bool Registry::deleteKey(const QString &key)
{
    const QStringList path = resolve(key);
    if (path.isEmpty())
        return false; // the root itself stays
    const QString target = folded(path);
    try {
        return mutate(m_root, [&](Store &st) {
            return st.removeKeys([&](const Section &s) {
                const QString p = folded(s.path);
                return p == target || p.startsWith(target + QLatin1Char('\\'));
            });
        });
    } catch (const RegistryError &) {
        return false;
    }
}

void Registry::closeKey()
{
    m_open = false;
    m_readOnly = false;
    m_path.clear();
}

QString Registry::currentPath() const
{
    return m_open ? displayPath(m_path) : QString();
}

bool Registry::valueExists(const QString &name) const
{
    return valueType(name) != ValueType::None;
}

ValueType Registry::valueType(const QString &name) const
{
    const std::optional<Value> v = storedValue(m_root, m_path, name);
    return v ? v->type : ValueType::None;
}

QStringList Registry::getValueNames() const
{
    Store store = load(rootFile(m_root), false);
    QStringList names;
    if (Section *s = store.find(m_path))
        for (const Value &v : s->values)
            names << v.name;
    return names;
}

QStringList Registry::getKeyNames() const
{
    Store store = load(rootFile(m_root), false);
    const QString parent = folded(m_path);
    QStringList names;
    for (const Section &s : store.sections)
        if (s.path.size() == m_path.size() + 1 && folded(s.path.mid(0, m_path.size())) == parent)
            names << s.path.last();
    return names;
}

bool Registry::hasSubKeys() const
{
    return !getKeyNames().isEmpty();
}

QString Registry::readString(const QString &name) const
{
    const std::optional<Value> v = storedValue(m_root, m_path, name);
    if (!v)
        return {};
    if (v->type != ValueType::Text)
        throw RegistryError(typeError(name));
    return v->text;
}

int Registry::readInteger(const QString &name) const
{
    const std::optional<Value> v = storedValue(m_root, m_path, name);
    if (!v)
        throw RegistryError(missingError(name));
    if (v->type != ValueType::Integer)
        throw RegistryError(typeError(name));
    return v->integer;
}

bool Registry::readBool(const QString &name) const
{
    return readInteger(name) != 0;
}

QByteArray Registry::readBinaryData(const QString &name) const
{
    const std::optional<Value> v = storedValue(m_root, m_path, name);
    if (!v)
        return {};
    if (v->type != ValueType::Binary)
        throw RegistryError(typeError(name));
    return v->binary;
}

QDateTime Registry::readDateTime(const QString &name) const
{
    const std::optional<Value> v = storedValue(m_root, m_path, name);
    if (!v)
        throw RegistryError(missingError(name));
    bool ok = false;
    const QDateTime dt = v->type == ValueType::Binary ? binaryToDateTime(v->binary, &ok) : QDateTime();
    if (!ok)
        throw RegistryError(typeError(name));
    return dt;
}

void Registry::writeValue(const Value &v)
{
    if (m_readOnly)
        throw RegistryError(QStringLiteral("Klucz %1 jest otwarty tylko do odczytu: nie można zapisać wartości '%2'")
                                .arg(currentPath(), v.name));
    const QStringList path = m_path;
    const bool atRoot = !m_open || path.isEmpty();
    mutate(m_root, [&](Store &st) {
        Section *s = st.find(path);
        if (!s) {
            if (!atRoot)
                throw RegistryError(QStringLiteral("Nie można zapisać wartości '%1': klucz %2 nie istnieje")
                                        .arg(v.name, displayPath(path)));
            s = &st.ensure({});
        }
        if (Value *old = s->find(v.name)) {
            const QString keptName = old->name;
            *old = v;
            old->name = keptName;
        } else {
            s->add(v);
        }
        return true;
    });
}

void Registry::writeString(const QString &name, const QString &value)
{
    Value v;
    v.name = name;
    v.type = ValueType::Text;
    v.text = value;
    writeValue(v);
}

void Registry::writeInteger(const QString &name, int value)
{
    Value v;
    v.name = name;
    v.type = ValueType::Integer;
    v.integer = value;
    writeValue(v);
}

void Registry::writeBool(const QString &name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void Registry::writeBinaryData(const QString &name, const QByteArray &value)
{
    Value v;
    v.name = name;
    v.type = ValueType::Binary;
    v.binary = value;
    writeValue(v);
}

void Registry::writeDateTime(const QString &name, const QDateTime &value)
{
    writeBinaryData(name, dateTimeToBinary(value));
}

bool Registry::deleteValue(const QString &name)
{
    if (m_readOnly)
        return false;
    const QStringList path = m_path;
    try {
        return mutate(m_root, [&](Store &st) {
            Section *s = st.find(path);
            if (!s)
                return false;
            return s->remove(name);
        });
    } catch (const RegistryError &) {
        return false;
    }
}

QByteArray Registry::dateTimeToBinary(const QDateTime &value)
{
    double days = 0;
    if (value.isValid()) {
        const qint64 whole = kDayZero.daysTo(value.date());
        const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
        // Before the day zero the fraction still counts forward from the day's start.
        days = whole >= 0 ? static_cast<double>(whole) + fraction : static_cast<double>(whole) - fraction;
    }
    QByteArray out(8, '\0');
    qToLittleEndian(days, out.data());
    return out;
}

QDateTime Registry::binaryToDateTime(const QByteArray &data, bool *ok)
{
    if (ok)
        *ok = false;
    if (data.size() != 8)
        return {};
    const double days = qFromLittleEndian<double>(data.constData());
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    if (ms >= 86400000) {
        ms = 0;
        whole += days >= 0 ? 1 : -1;
    }
    if (ok)
        *ok = true;
    return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace sys
