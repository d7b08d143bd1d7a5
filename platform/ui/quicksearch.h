#pragma once
// Quick search of list grids, for every program: keystrokes collected into the typed text by
// the type of the search column, and the list's ordered dataset moved to the first row that
// matches, by halving its range of record numbers under an order of characters the program
// gives. Nothing here queries the database; the dataset is read as it stands.

#include <QString>
#include <array>

namespace fb {
class DataSet;
} // namespace fb

namespace ui {

class DBGrid;

// An order of characters: a character ranks by its 1-based place in the string, every other
// one (after upper-casing) ranks 0, below the first.
class SearchOrder {
public:
    explicit SearchOrder(const QString &characters);
    // -1, 0 or 1; a pair with an empty side is -1, so an empty value is below every typed text.
    int compare(const QString &a, const QString &b) const;
    int rank(QChar c) const
    {
        const ushort u = c.unicode();
        return u < m_ranks.size() ? m_ranks[u] : 0;
    }

private:
    std::array<quint8, 0x180> m_ranks{};
};

// How often SearchOrder::compare ran in this process (for measuring a search's cost).
long long searchComparisons();

// A key that text columns take: a printable code from 32 to 126 or one of the Polish letters.
bool isSearchCharacter(QChar key);

// One keystroke into the typed text, by the type of the grid's visible column named `column`
// (a table alias before "." is dropped; a text column when none matches). `condition` becomes
// an upper-cased starts-with condition on the column. True when the list is to be searched.
bool quickSearchKey(QString &typed, QString &condition, const QString &column, QChar key, const DBGrid *grid);

// How a numeric column is searched: stopping on an equal value and going to the edge of its run,
// ending between two rows on the nearer value; or stopping on a row whose text begins with the
// typed digits, ending on the row the direction names.
enum class NumberSearch { NearestValue, TypedPrefix };

struct SearchRules {
    const SearchOrder *order = nullptr;
    NumberSearch numbers = NumberSearch::NearestValue;
};

// The searches over record numbers from..to (1-based, inclusive) of a dataset ordered by the
// field; each leaves the dataset on the record it ends on and returns its number, or -1.
int locateText(fb::DataSet *set, const QString &field, const QString &text, int from, int to, bool ascending,
               const SearchOrder &order);
int locateNumber(fb::DataSet *set, const QString &field, const QString &text, int from, int to, bool ascending,
                 NumberSearch how);
// From a record whose value equals the typed number, the record number of the edge of the run
// of equal values in the list's direction.
int numberRunEdge(fb::DataSet *set, const QString &field, const QString &text, bool ascending);
// The first record (in the list's direction) whose date-time text starts with the typed text,
// or the current one.
int locateDateTime(fb::DataSet *set, const QString &field, const QString &text, bool ascending);

// Moves the grid's dataset to the first row matching the typed text in the column `field`
// (without alias), with the grid's controls held still meanwhile; an empty text, a closed,
// editing or one-way dataset do nothing. Errors reach the caller.
void gridLocate(DBGrid *grid, const QString &field, const QString &text, bool ascending, const SearchRules &rules);

} // namespace ui
