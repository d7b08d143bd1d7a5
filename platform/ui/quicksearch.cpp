/*
 * Collects keystrokes into a search text and finds the row it points to by halving the record
 * numbers of a sorted dataset. quickSearchKey edits the typed text by column type; locateText,
 * locateNumber and gridLocate then read rows through Rows and set the record number at the end.
 * Text goes through textSearch and then settleOnPrefix, numbers through nearestNumber or
 * prefixNumber, and date-times are read row by row. Halving relies on the list being sorted by the
 * searched field in the direction passed as ascending.
 */
#include "quicksearch.h"

#include "dbgrid.h"

#include <fb/dataset.h>
#include <fb/field.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <optional>

namespace ui {

namespace {

std::atomic<long long> g_comparisons{0};

QString withoutAlias(const QString &column)
{
    const int dot = int(column.indexOf(QLatin1Char('.')));
    return dot >= 0 ? column.mid(dot + 1) : column;
}

// Record numbers are 1-based; rows are read without moving the dataset.
struct Rows {
    fb::DataSet *set;
    fb::Field *field;

    QString text(int nr) const
    {
        const QVariant v = set->valueAt(nr - 1, *field);
        return v.isNull() ? QString() : v.toString();
    }
    std::optional<double> number(int nr) const
    {
        std::optional<double> result;
        set->visitRow(nr - 1, [&] {
            if (!field->isNull())
                result = field->asFloat();
        });
        return result;
    }
};

bool startsWithTyped(const QString &value, const QString &typedUpper)
{
    return value.toUpper().startsWith(typedUpper);
}

// The list comes in the engine's collation, which the halving order may not follow (a letter
// missing from the order, blanks, punctuation). The row halving lands on is checked: one that
// begins with the typed text is moved to the edge of the rows around it that do too (the first
// ascending, the last descending); when it does not, the rows are read in the list's order for
// the first (last) that does. -1: none does.
int settleOnPrefix(const Rows &w, const QString &text, int landed, int from, int to, bool ascending)
{
    const QString typed = text.toUpper();
    // A landed of -1, or one outside from..to, fails this check and falls to the reading below.
    // With rows 5 to 9 matching and landed at 7, the walk ends at 5 ascending and at 9 descending.
    if (landed >= from && landed <= to && startsWithTyped(w.text(landed), typed)) {
        if (ascending)
            while (landed > from && startsWithTyped(w.text(landed - 1), typed))
                --landed;
        else
            while (landed < to && startsWithTyped(w.text(landed + 1), typed))
                ++landed;
        return landed;
    }
    if (ascending) {
        for (int nr = from; nr <= to; ++nr)
            if (startsWithTyped(w.text(nr), typed))
                return nr;
    } else {
        for (int nr = to; nr >= from; --nr)
            if (startsWithTyped(w.text(nr), typed))
                return nr;
    }
    return -1;
}

// The edge of a run: the last record from `from` walking by `step` (-1 or +1) while `inRun`
// holds, stopping at `limit`. Gallops, then halves, so a long run costs a logarithm.
int runEdge(int from, int step, int limit, const std::function<bool(int)> &inRun)
{
    // good stays inside the run and bad outside it; from is taken as inside without a test. Going
    // down from 20 in a run that starts at 9 tests 19, 17, 13 and 5, then halves over 9, 7 and 8
    // and returns 9.
    int good = from;
    int jump = 1;
    int bad = -1;
    for (;;) {
        int probe = good + step * jump;
        if ((step < 0 && probe < limit) || (step > 0 && probe > limit)) {
            probe = limit;
            if (probe == good)
                return good;
            if (inRun(probe))
                return probe;
            bad = probe;
            break;
        }
        if (!inRun(probe)) {
            bad = probe;
            break;
        }
        good = probe;
        jump *= 2;
    }
    while (std::abs(bad - good) > 1) {
        const int middle = good + (bad - good) / 2;
        if (inRun(middle))
            good = middle;
        else
            bad = middle;
    }
    return good;
}

// Halves from..to until a row begins with the typed text or at most two rows are left. current
// names the row last looked at even when the result is -1; locateText moves there when nothing
// matches.
int textSearch(const Rows &w, const QString &text, int from, int to, bool ascending, const SearchOrder &order,
               int &current)
{
    const QString typed = text.toUpper();
    const int n = int(text.size());
    const int last = w.set->recordCount();
    for (;;) {
        if (to - from < 2) {
            current = from;
            if (startsWithTyped(w.text(from), typed))
                return from;
            current = to;
            if (startsWithTyped(w.text(to), typed))
                return to;
            return -1;
        }
        const int middle = from + (to - from) / 2;
        current = middle;
        const QString value = w.text(middle);
        if (startsWithTyped(value, typed)) {
            // The run of records sharing the prefix: its first record ascending, its last descending.
            auto inRun = [&](int nr) { return order.compare(w.text(nr).left(n), text) >= 0; };
            // Either walk goes toward smaller values, so the >= 0 test in inRun fails once the
            // rows drop below the typed text. The limits are those of the whole list, so the
            // result may lie outside from..to.
            current = ascending ? runEdge(middle, -1, 1, inRun) : runEdge(middle, 1, last, inRun);
            return current;
        }
        const int c = order.compare(value, text);
        // Equal ranks without a common prefix: characters missing from the order rank 0 alike, so
        // if "-" and "+" are missing, "A-" and "A+" compare as 0. Neither half is the right one
        // then, and settleOnPrefix reads the rows instead.
        if (c == 0)
            return -1;
        // In an ascending list a value above the text means the match lies before middle, in a
        // descending one after it. middle stays in the range, which still shrinks because at least
        // three rows were left.
        if ((c > 0) == ascending)
            to = middle;
        else
            from = middle;
    }
}

int numberEdge(const Rows &w, int start, double x, bool ascending)
{
    auto inRun = [&](int nr) {
        const std::optional<double> v = w.number(nr);
        return v && *v == x;
    };
    return ascending ? runEdge(start, -1, 1, inRun) : runEdge(start, 1, w.set->recordCount(), inRun);
}

int nearestNumber(const Rows &w, double x, int from, int to, bool ascending, int &current)
{
    for (;;) {
        if (to - from < 2) {
            const std::optional<double> a = w.number(from), b = w.number(to);
            // A null has no distance; the other record wins, low when both are null.
            const bool low = !b || (a && std::fabs(*a - x) <= std::fabs(*b - x));
            // Typed 14 between 10 and 20 takes the row with 10, as 4 is less than 6; at 15 the
            // distances tie and the lower record number wins.
            current = low ? from : to;
            return current;
        }
        const int middle = from + (to - from) / 2;
        current = middle;
        const std::optional<double> v = w.number(middle);
        if (v && *v == x) {
            current = numberEdge(w, middle, x, ascending);
            return current;
        }
        // A null counts as smaller than the typed number. Ascending moves on past smaller values,
        // descending past greater ones, and comparing the two flags covers both.
        const bool smaller = !v || *v < x;
        if (ascending == smaller)
            from = middle;
        else
            to = middle;
    }
}

// Bisects without looking for an equal value first: a row whose text begins with the typed
// digits ends it; between two rows, one that begins with them wins over the one the direction
// names, so typing a number that is there always finds it.
int prefixNumber(const Rows &w, const QString &text, double x, int from, int to, bool ascending, int &current)
{
    const QString typed = text.toUpper();
    auto matches = [&](int nr) { return startsWithTyped(w.text(nr), typed); };
    while (to - from > 1) {
        const int middle = from + (to - from) / 2;
        // Rows that begin with the same digits need not be neighbours in number order, as with 12,
        // 13 and 120 for a typed 12, so there is no run whose edge could be sought.
        if (matches(middle)) {
            current = middle;
            return middle;
        }
        const std::optional<double> v = w.number(middle);
        // Typed 007 equals 7 as a number, but the text 7 does not begin with 007; with the value
        // itself reached, the search gives up.
        if (v && *v == x)
            return -1;
        const bool greater = v && *v > x;
        if (ascending == (greater || !v))
            to = middle;
        else
            from = middle;
    }
    int nr = ascending ? from : to;
    const int other = ascending ? to : from;
    // Typed 12, ascending, ending between 11 and 120: 11 does not begin with 12 but 120 does, so
    // 120 wins. With no match on either side the row named by the direction is still returned.
    if (!matches(nr) && matches(other))
        nr = other;
    current = nr;
    return nr;
}

std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = s.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool isText(fb::FieldType t)
{
    return t == fb::FieldType::String || t == fb::FieldType::Memo;
}

// Keeps a dataset's controls from following each step, and lets them catch up at the end.
struct HeldStill {
    fb::DataSet *set;
    explicit HeldStill(fb::DataSet *s) : set(s) { set->disableControls(); }
    ~HeldStill() { set->enableControls(); }
};

} // namespace

SearchOrder::SearchOrder(const QString &characters)
{
    // For "ABC", A ranks 1, B 2 and C 3. compare upper-cases before it ranks, so the order should
    // list capitals, and no more than 255 characters, the highest rank a quint8 holds. Codes from
    // 0x180 up are skipped and stay at 0.
    for (int i = 0; i < characters.size(); ++i) {
        const ushort u = characters[i].unicode();
        if (u < m_ranks.size())
            m_ranks[u] = quint8(i + 1);
    }
}

int SearchOrder::compare(const QString &a, const QString &b) const
{
    ++g_comparisons;
    const QString A = a.toUpper(), B = b.toUpper();
    const int n = int(std::min(A.size(), B.size()));
    // Covers an empty text on either side, so the result is not symmetric: swapping the arguments
    // gives -1 again.
    if (n == 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        const int ra = rank(A[i]), rb = rank(B[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    // Equal as far as the shorter one goes, so the longer ranks higher: KOT against KO gives 1. A
    // value that begins with the typed text therefore never compares below it.
    if (A.size() == B.size())
        return 0;
    return A.size() > B.size() ? 1 : -1;
}

long long searchComparisons()
{
    return g_comparisons.load();
}

bool isSearchCharacter(QChar key)
{
    const ushort u = key.unicode();
    return (u >= 32 && u <= 126) || QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż").contains(key);
}

bool quickSearchKey(QString &typed, QString &condition, const QString &column, QChar key, const DBGrid *grid)
{
    const QString name = withoutAlias(column);
    const ushort k = key.unicode();
    if (k == 13)
        return false;
    bool result = false, removed = false;
    if (k == 8) {
        if (typed.isEmpty()) {
            typed.clear();
            condition.clear();
            return false;
        }
        typed.chop(1);
        result = true;
        removed = true;
    }
    // Stays String without a grid, a dataset, a field or a visible column of exactly this name;
    // the keys are then taken as text.
    fb::FieldType type = fb::FieldType::String;
    if (grid && grid->dataSet()) {
        for (int i = 0; i < grid->dataColumnCount(); ++i) {
            const GridColumn c = grid->dataColumnAt(i);
            if (c.visible && c.fieldName == name) {
                if (fb::Field *f = grid->dataSet()->findField(c.fieldName))
                    type = f->type();
                break;
            }
        }
    }
    auto rebuild = [&] {
        QString s = typed.toUpper();
        // Quotes are doubled so that the typed text stays one SQL literal: d'a on NAME gives
        // UPPER(NAME) STARTING 'D''A', with a blank in front.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        condition = QStringLiteral(" UPPER(") + name + QStringLiteral(") STARTING '") + s + QLatin1Char('\'');
    };
    auto minus = [&] {
        // The sign goes to the front wherever it is typed, so 12 and then a minus gives -12, and a
        // second minus changes nothing.
        if (!typed.startsWith(QLatin1Char('-')))
            typed.prepend(QLatin1Char('-'));
    };
    const bool digit = k >= '0' && k <= '9';
    switch (type) {
    case fb::FieldType::String:
    case fb::FieldType::Memo:
        if (isSearchCharacter(key) || removed) {
            if (!removed)
                typed += key;
            rebuild();
            return true;
        }
        return result;
    case fb::FieldType::SmallInt:
    case fb::FieldType::Integer:
        if (digit || k == '-' || removed) {
            if (digit)
                typed += key;
            else if (k == '-')
                minus();
            rebuild();
            return true;
        }
        return result;
    case fb::FieldType::Float:
    case fb::FieldType::Double:
    case fb::FieldType::Decimal:
        if (digit || k == '-' || k == ',' || k == '.' || removed) {
            if (digit)
                typed += key;
            else if (k == '-')
                minus();
            else if ((k == ',' || k == '.') && !typed.contains(QLatin1Char(',')))
                typed += QLatin1Char(',');
            if (!typed.isEmpty()) {
                rebuild();
                return true;
            }
        }
        return result;
    case fb::FieldType::Timestamp:
        if (digit || k == '-' || removed) {
            // The text stops growing at 11 characters; further keys are dropped but still ask for
            // a search. condition is not touched for this type.
            if ((digit || k == '-') && typed.size() < 11)
                typed += key;
            return true;
        }
        return result;
    default:
        if (isSearchCharacter(key)) {
            typed += key;
            rebuild();
            return true;
        }
        return result;
    }
}

int locateText(fb::DataSet *set, const QString &field, const QString &text, int from, int to, bool ascending,
               const SearchOrder &order)
{
    fb::Field *f = set ? set->findField(field) : nullptr;
    if (!f || from < 1 || to < from)
        return -1;
    int current = from;
    int result = textSearch(Rows{set, f}, text, from, to, ascending, order, current);
    // A result of -1 from textSearch still gets a reading of from..to here, so a match that
    // halving missed is found.
    result = settleOnPrefix(Rows{set, f}, text, result, from, to, ascending);
    if (result > 0)
        current = result;
    // Without a match the dataset still moves, to the row where halving stopped, and -1 is
    // returned.
    set->setRecNo(current);
    return result;
}

int locateNumber(fb::DataSet *set, const QString &field, const QString &text, int from, int to, bool ascending,
                 NumberSearch how)
{
    fb::Field *f = set ? set->findField(field) : nullptr;
    const std::optional<double> x = typedNumber(text);
    if (!f || !x || from < 1 || to < from)
        return -1; // nothing a number (a lone minus sign): the list stays
    int current = from;
    const Rows w{set, f};
    const int result = how == NumberSearch::TypedPrefix ? prefixNumber(w, text, *x, from, to, ascending, current)
                                                        : nearestNumber(w, *x, from, to, ascending, current);
    if (result >= 0 || how == NumberSearch::NearestValue)
        set->setRecNo(current);
    return result;
}

int numberRunEdge(fb::DataSet *set, const QString &field, const QString &text, bool ascending)
{
    fb::Field *f = set ? set->findField(field) : nullptr;
    const std::optional<double> x = typedNumber(text);
    if (!f || !x || set->recNo() < 1)
        return set ? set->recNo() : 0;
    return numberEdge(Rows{set, f}, set->recNo(), *x, ascending);
}

int locateDateTime(fb::DataSet *set, const QString &field, const QString &text, bool ascending)
{
    fb::Field *f = set ? set->findField(field) : nullptr;
    const int start = set ? set->recNo() : 0;
    if (!f)
        return start;
    // All rows are fetched before counting, since a descending search starts from the last one: of
    // 5 rows it reads 5, 4, 3 and so on. A hit is returned by number, and moving there is left to
    // the caller.
    set->fetchAll();
    const int n = set->recordCount();
    for (int i = 0; i < n; ++i) {
        const int nr = ascending ? i + 1 : n - i;
        bool hit = false;
        set->visitRow(nr - 1, [&] { hit = !f->isNull() && f->asString().startsWith(text); });
        if (hit)
            return nr;
    }
    return start;
}

void gridLocate(DBGrid *grid, const QString &column, const QString &text, bool ascending, const SearchRules &rules)
{
    if (text.isEmpty() || !grid || !rules.order)
        return;
    fb::DataSet *set = grid->dataSet();
    if (!set || !set->active() || set->isEditing() || set->unidirectional())
        return;
    const QString name = withoutAlias(column);
    // Lives until the function returns, so the controls are switched on again after the final
    // setRecNo, and also when a read throws.
    HeldStill still(set);
    const int start = set->recNo();
    set->fetchAll();
    const int last = set->recordCount();
    fb::Field *f = set->findField(name);
    if (!f || start < 1 || last < 1)
        return;
    const Rows w{set, f};
    int current = start;
    if (isText(f->type())) {
        auto search = [&](int from, int to) {
            if (textSearch(w, text, from, to, ascending, *rules.order, current) < 0)
                current = start;
        };
        const auto compared = [&] { return rules.order->compare(w.text(current), text); };
        if (ascending) {
            // Ascending, a row above the typed text may have the match before it, so the whole
            // list is searched; a row below it leaves just the rows from here on. Descending
            // mirrors this. A hit in the first search compares as 0 or 1, so the second does not
            // run.
            if (compared() > 0)
                search(1, last);
            if (compared() < 0)
                search(current, last);
        } else {
            if (compared() > 0)
                search(start, set->recordCount());
            if (compared() < 0)
                search(1, last);
        }
        // Halving can miss or stop short of the edge, so the range here is the whole list; with no
        // match at all the dataset stays on its starting row.
        const int found = settleOnPrefix(w, text, current, 1, last, ascending);
        current = found > 0 ? found : start;
    } else if (f->type() == fb::FieldType::Timestamp) {
        current = locateDateTime(set, name, text, ascending);
    } else {
        const std::optional<double> x = typedNumber(text);
        if (!x)
            return; // nothing a number: the list stays where it was
        if (rules.numbers == NumberSearch::TypedPrefix) {
            if (prefixNumber(w, text, *x, 1, last, ascending, current) < 0)
                current = start;
        } else {
            auto smaller = [&] { const auto v = w.number(current); return !v || *v < *x; };
            auto greater = [&] { const auto v = w.number(current); return v && *v > *x; };
            if (ascending) {
                // With 10, 20, 30 and the list on 30, typed 14 searches all three rows and lands
                // on 10, nearer than 20. That is below 14, so the second search runs from there to
                // the end and stops on 10 again.
                if (greater())
                    nearestNumber(w, *x, 1, last, true, current);
                if (smaller())
                    nearestNumber(w, *x, current, last, true, current);
            } else {
                if (greater())
                    nearestNumber(w, *x, start, set->recordCount(), false, current);
                if (smaller())
                    nearestNumber(w, *x, 1, last, false, current);
            }
        }
    }
    set->setRecNo(current);
}

} // namespace ui
