#include "params.h"
#include "error.h"

namespace fb {

namespace {

bool nameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool namePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

} // namespace

namespace {

// The words the statement begins with, comments and blanks skipped, upper-cased.
QStringList leadingWords(const QString &sql, int count)
{
    QStringList words;
    const int n = int(sql.size());
    int i = 0;
    while (i < n && words.size() < count) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            continue;
        }
        if (!c.isLetter())
            break;
        int j = i;
        while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
        words << sql.mid(i, j - i).toUpper();
        i = j;
    }
    return words;
}

} // namespace

ParsedSql parseNamedParams(const QString &sql)
{
    ParsedSql out;
    // Bodies of procedures, triggers and blocks use :NAME for their own variables.
    const QStringList lead = leadingWords(sql, 4);
    const QString first = lead.value(0);
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER") || first == QLatin1String("RECREATE")) {
        for (const QString &w : lead.mid(1))
            if (w == QLatin1String("PROCEDURE") || w == QLatin1String("TRIGGER") || w == QLatin1String("FUNCTION")
                || w == QLatin1String("PACKAGE")) {
                out.text = sql;
                return out;
            }
    }
    // In EXECUTE BLOCK only the header before AS takes parameters.
    const bool block = first == QLatin1String("EXECUTE") && lead.value(1) == QLatin1String("BLOCK");
    int depth = 0;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (block) {
            if (c == QLatin1Char('(')) ++depth;
            else if (c == QLatin1Char(')')) --depth;
            else if (depth == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < n
                     && (sql[i + 1] == QLatin1Char('S') || sql[i + 1] == QLatin1Char('s'))
                     && (i == 0 || !sql[i - 1].isLetterOrNumber()) && (i + 2 >= n || !sql[i + 2].isLetterOrNumber())) {
                out.text += sql.mid(i);
                return out;
            }
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Literal or quoted identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('?')) {
            // A positional marker is a parameter of its own, named by its place.
            out.names << QLatin1Char('?') + QString::number(out.names.size() + 1);
            out.text += c;
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && (nameStart(sql[i + 1]) || sql[i + 1] == QLatin1Char('"'))) {
            int j = i + 1;
            QString name;
            if (sql[j] == QLatin1Char('"')) {
                const int end = sql.indexOf(QLatin1Char('"'), j + 1);
                if (end < 0) { out.text += c; ++i; continue; }
                name = sql.mid(j + 1, end - j - 1);
                j = end + 1;
            } else {
                while (j < n && namePart(sql[j])) ++j;
                name = sql.mid(i + 1, j - i - 1).toUpper();
            }
            out.names << name;
            out.text += QLatin1Char('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

Param *Params::find(const QString &name)
{
    const QString key = name.toUpper();
    for (Param &p : m_items)
        if (p.name().compare(key, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(QStringLiteral("Nieznany parametr zapytania: ") + name);
}

void Params::rebuild(const QStringList &names)
{
    std::vector<Param> next;
    for (const QString &n : names) {
        bool seen = false;
        for (const Param &p : next)
            if (p.name().compare(n, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (seen)
            continue;
        Param p(n);
        if (const Param *old = find(n))
            p.setValue(old->value());
        next.push_back(p);
    }
    m_items = std::move(next);
}

void Params::clearValues()
{
    for (Param &p : m_items)
        p.clear();
}

} // namespace fb
