/*
 * Runs a dataset as a cursor over a buffer of rows that is filled one row at a time, as far as a
 * move or search needs. The current row is copied into m_current; edits change that copy, and post
 * hands it to doPostRow before the buffer takes it. The methods that move the cursor first post a
 * pending edit through checkBrowse, then load the row and its calculated fields. Listeners hear of
 * changes through notify and notifyState, which disableControls holds back. m_lastPost and
 * m_lastDelete keep what is needed to take the last change back in the buffer.
 */
#include "dataset.h"
#include "datasource.h"
#include "error.h"
#include "private/rowbuffer.h"
#include "private/variant.h"

#include <sys/decimal.h>

#include <QDateTime>
#include <algorithm>

namespace fb {

namespace {

// A text of digits is not a number here; matches deals with a text sought in a numeric field
// itself.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return detail::isDecimal(v);
    }
}

sys::Decimal toDecimal(const QVariant &v)
{
    if (detail::isDecimal(v))
        return v.value<sys::Decimal>();
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return sys::Decimal::fromDouble(v.toDouble(), 10);
    if (v.metaType().id() == QMetaType::QString) {
        if (auto d = sys::Decimal::parse(v.toString()))
            return *d;
        // An unreadable text gives the default value and no error, so a caller that must tell the
        // two apart parses first, as matches does.
        return sys::Decimal();
    }
    return sys::Decimal::fromInt(v.toLongLong());
}

// Equality as a user means it: numbers by value, dates by day, texts optionally without case.
bool matches(const QVariant &field, const QVariant &wanted, const LocateOptions &opt)
{
    // A null matches only another null, so a search for 0 or for an empty text passes over null
    // fields.
    const bool fnull = field.isNull() || !field.isValid();
    const bool wnull = wanted.isNull() || !wanted.isValid();
    if (fnull || wnull)
        return fnull && wnull;
    if (isNumber(field) && (isNumber(wanted) || wanted.metaType().id() == QMetaType::QString)) {
        // Refused before toDecimal, which would turn "abc" into the default value and find the
        // rows that hold it.
        if (wanted.metaType().id() == QMetaType::QString && !sys::Decimal::parse(wanted.toString()))
            return false;
        return toDecimal(field) == toDecimal(wanted);
    }
    const int ft = field.metaType().id(), wt = wanted.metaType().id();
    if ((ft == QMetaType::QDate || ft == QMetaType::QDateTime) && (wt == QMetaType::QDate || wt == QMetaType::QDateTime)) {
        // Two values with a time must agree in both parts. If either side is a plain date only the
        // day counts, so a field of 14:30 on some day is found by that day.
        if (ft == QMetaType::QDateTime && wt == QMetaType::QDateTime)
            return field.toDateTime().date() == wanted.toDateTime().date() && field.toDateTime().time() == wanted.toDateTime().time();
        return field.toDate() == wanted.toDate();
    }
    const QString a = field.toString(), b = wanted.toString();
    const Qt::CaseSensitivity cs = opt.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // With partialKey "Kow" finds "Kowalski", and an empty text finds any field that is compared
    // as text. Numbers and dates were settled above, so the options do not touch them.
    return opt.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

QStringList splitFieldList(const QString &fields)
{
    QStringList out;
    for (const QString &f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent), m_rows(std::make_unique<RowBuffer>()) {}

DataSet::~DataSet()
{
    // The sources are not owned and may live longer, so their pointer to this dataset is cleared.
    for (DataSource *s : m_sources)
        s->m_dataSet = nullptr;
}

std::size_t DataSet::bufferBytes() const
{
    return m_rows->bytes();
}

void DataSet::checkActive() const
{
    if (!active())
        throw Error(QStringLiteral("Operacja niemożliwa na zamkniętym zbiorze danych."));
}

// A pending edit is posted, not dropped. If post throws, the caller's move does not happen and the
// row stays in edit.
void DataSet::checkBrowse(const char *)
{
    checkActive();
    if (isEditing())
        post();
}

int DataSet::columnIndex(const QString &name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void DataSet::bindFields()
{
    // Without persistent fields the data fields are made anew from the cursor's columns at each
    // open, so a pointer to one must not be kept across a close.
    if (!m_persistent) {
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [](const std::unique_ptr<Field> &f) { return f->kind() == FieldKind::Data; }),
                       m_fields.end());
        std::vector<std::unique_ptr<Field>> defaults;
        for (const ColumnInfo &c : m_columns) {
            auto f = std::make_unique<Field>(this, c.name, c.type);
            f->size = c.size;
            f->precision = c.precision;
            f->scale = c.scale;
            f->origin = c.origin;
            f->name = objectName() + c.name;
            defaults.push_back(std::move(f));
        }
        // Default fields first, then the calculated and lookup fields added at run time.
        for (auto &f : m_fields)
            defaults.push_back(std::move(f));
        m_fields = std::move(defaults);
    }
    // Data fields point to a column of the row, the others to a slot in m_calc. With ID, NAZWA and
    // a calculated SUMA the columns are 0 and 1, and SUMA gets slot 0.
    int slot = 0;
    for (auto &f : m_fields) {
        if (f->kind() == FieldKind::Data) {
            f->m_column = columnIndex(f->fieldName());
            if (f->m_column < 0)
                throw Error(QStringLiteral("Pole %1 nie zostało znalezione w zbiorze danych %2.")
                                .arg(f->fieldName(), objectName()));
            const ColumnInfo &c = m_columns[std::size_t(f->m_column)];
            if (m_persistent) {
                // A size, precision or scale set on a persistent field wins; 0 means it is taken
                // from the column.
                if (!f->size) f->size = c.size;
                if (!f->precision) f->precision = c.precision;
                if (!f->scale) f->scale = c.scale;
                f->origin = c.origin;
            }
            f->m_calcSlot = -1;
        } else {
            f->m_column = -1;
            f->m_calcSlot = slot++;
        }
    }
    m_calc.assign(std::size_t(slot), QVariant());
}

void DataSet::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    // What was kept for taking back a change refers to rows of the previous opening.
    m_lastPost.valid = false;
    m_lastDelete.valid = false;
    doOpenCursor();
    // The state is still inactive here, so after a failure, such as a persistent field with no
    // column, closing the cursor is enough to undo the opening.
    try {
        m_columns = doColumns();
        m_rows->setLayout(doStorage());
        bindFields();
    } catch (...) {
        doCloseCursor();
        throw;
    }
    m_allFetched = false;
    m_uniRecNo = 0;
    m_state = DataSetState::Browse;
    m_index = -1;
    // Only the first row is fetched; later ones come when a move, a search or fetchRows asks for
    // them.
    if (fetchOne()) {
        m_index = 0;
        m_uniRecNo = 1;
    }
    // Both ends are true at once only for an empty result.
    m_bof = true;
    m_eof = m_index < 0;
    loadCurrent();
    notifyState();
    notify(nullptr);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// An edit in progress is dropped here without the cancel hooks; a caller that wants it kept posts
// it first.
void DataSet::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    m_lastPost.valid = false;
    m_lastDelete.valid = false;
    doCloseCursor();
    m_rows->clear();
    m_current.clear();
    m_old.clear();
    m_state = DataSetState::Inactive;
    m_index = -1;
    m_bof = m_eof = true;
    // Default data fields go with the cursor. Calculated and lookup fields stay, to be bound again
    // at the next open.
    if (!m_persistent)
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [](const std::unique_ptr<Field> &f) { return f->kind() == FieldKind::Data; }),
                       m_fields.end());
    notifyState();
    notify(nullptr);
    if (afterClose)
        afterClose(*this);
}

// The one place where rows enter the buffer from the cursor. Once the end is seen, m_allFetched
// keeps doFetchRow from being called again.
bool DataSet::fetchOne()
{
    if (m_allFetched)
        return false;
    // A one-way dataset keeps a single row, so its index stays 0 and m_uniRecNo does the counting.
    // The buffer is emptied even if no row follows; m_current still has its copy of the last one.
    if (m_unidirectional)
        m_rows->clear();
    if (!doFetchRow(*m_rows)) {
        m_allFetched = true;
        return false;
    }
    return true;
}

// Stops quietly at the end of the result, so the caller has to look at the size afterwards.
void DataSet::fetchUntil(int index)
{
    while (m_rows->size() <= index && fetchOne()) {
    }
}

void DataSet::fetchAll()
{
    checkActive();
    if (m_unidirectional)
        throw Error(QStringLiteral("Zbiór jednokierunkowy nie pozwala pobrać wszystkich wierszy."));
    while (fetchOne()) {
    }
}

// Fetches ahead without moving the cursor or telling anyone. A result below `count` means the end
// was reached.
int DataSet::fetchRows(int count)
{
    if (!active() || m_unidirectional)
        return 0;
    int arrived = 0;
    while (arrived < count && fetchOne())
        ++arrived;
    return arrived;
}

int DataSet::displayRowCount() const
{
    if (!active())
        return 0;
    int n = m_unidirectional ? (m_uniRecNo > 0 ? 1 : 0) : m_rows->size();
    // The row being inserted is not in the buffer yet but takes a line on the screen.
    if (m_state == DataSetState::Insert)
        ++n;
    return n;
}

int DataSet::displayRow() const
{
    if (!active())
        return -1;
    if (m_state == DataSetState::Insert)
        return m_insertAt;
    if (m_index < 0)
        return -1;
    return m_unidirectional ? 0 : m_index;
}

bool DataSet::visitRow(int row, const std::function<void()> &fn) const
{
    if (row < 0 || row >= displayRowCount())
        return false;
    if (row == displayRow()) {
        fn(); // the current row, or the edit buffer, as it stands
        return true;
    }
    // Rows below the one being inserted are shifted by one. With an insert at 2 over 5 buffered
    // rows there are 6 to show: row 2 is the edit buffer and row 4 is buffer row 3.
    const int bufferRow = m_state == DataSetState::Insert && row > m_insertAt ? row - 1 : row;
    if (bufferRow >= m_rows->size())
        return false;

    // Reading a row is not a change of the dataset: the switch is undone exactly, whatever
    // happens inside, and nobody hears of it.
    auto *self = const_cast<DataSet *>(this);
    // The work is undone in a destructor so that it also happens when fn or onCalcFields throws.
    struct Restore {
        DataSet *ds;
        std::vector<QVariant> current, calc;
        int index;
        DataSetState state;
        int disableCount;
        bool pendingNotify;
        ~Restore()
        {
            ds->m_current.swap(current);
            ds->m_calc.swap(calc);
            ds->m_index = index;
            ds->m_state = state;
            ds->m_disableCount = disableCount;
            ds->m_pendingNotify = pendingNotify;
        }
    } restore{self, {}, std::vector<QVariant>(m_calc.size()), m_index, m_state, m_disableCount, m_pendingNotify};
    // The live row and calculated values now wait in `restore`, and the visited row gets vectors
    // of its own.
    self->m_current.swap(restore.current);
    self->m_calc.swap(restore.calc);
    // Keeps anything a handler triggers from reaching the controls; the saved pending flag then
    // prevents a late notification.
    ++self->m_disableCount;
    self->m_index = bufferRow;
    // The visited row is an ordinary one, even while another is being edited or inserted.
    self->m_state = DataSetState::Browse;
    m_rows->read(bufferRow, self->m_current);
    self->computeCalculated();
    fn();
    return true;
}

// A row out of range or a field of another dataset gives an invalid value, not an error.
QVariant DataSet::valueAt(int row, const Field &f) const
{
    QVariant v;
    if (f.dataSet() == this)
        visitRow(row, [&] { v = f.value(); });
    return v;
}

QString DataSet::displayTextAt(int row, const Field &f) const
{
    QString text;
    if (f.dataSet() == this)
        visitRow(row, [&] { text = f.displayText(); });
    return text;
}

void DataSet::loadCurrent()
{
    if (m_index >= 0 && m_index < m_rows->size())
        m_rows->read(m_index, m_current);
    else
        m_current.assign(m_columns.size(), QVariant());
    computeCalculated();
}

void DataSet::computeCalculated()
{
    // Cleared first, so a handler that sets only some fields does not leave the previous row's
    // values in the others.
    std::fill(m_calc.begin(), m_calc.end(), QVariant());
    // A row being inserted is computed as well, also into a dataset without rows.
    if (m_calc.empty() || !onCalcFields || (m_index < 0 && m_state != DataSetState::Insert))
        return;
    // CalcFields is the state in which setFieldValue accepts calculated fields outside an edit.
    // The former state comes back on an exception too, or the dataset would be stuck in it.
    const DataSetState saved = m_state;
    m_state = DataSetState::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        throw;
    }
    m_state = saved;
}

// beforeScroll still sees the old row and afterScroll the new one. The bof and eof marks are not
// touched here; callers set them.
void DataSet::setCurrent(int index, bool scroll)
{
    if (scroll && beforeScroll)
        beforeScroll(*this);
    m_index = index;
    loadCurrent();
    notify(nullptr);
    emit rowMoved();
    if (scroll && afterScroll)
        afterScroll(*this);
}

bool DataSet::isEmpty() const
{
    return !active() || (m_rows->size() == 0 && m_state != DataSetState::Insert);
}

void DataSet::first()
{
    checkBrowse("first");
    if (m_unidirectional && m_uniRecNo > 1)
        throw Error(QStringLiteral("Zbiór jednokierunkowy nie pozwala wrócić do początku."));
    setCurrent(m_rows->size() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = m_rows->size() == 0;
}

void DataSet::last()
{
    checkBrowse("last");
    if (m_unidirectional) {
        while (fetchOne())
            ++m_uniRecNo;
        m_eof = true;
        return;
    }
    // The last row is known only once the whole result is in the buffer, which can be costly for a
    // large one.
    fetchAll();
    setCurrent(m_rows->size() - 1);
    m_eof = true;
    m_bof = m_rows->size() == 0;
}

// eof is set by the step past the last row, not by reaching it. From the first of 3 rows the third
// call stays on row 3 and sets it, so a loop until eof handles every row.
void DataSet::next()
{
    checkBrowse("next");
    if (m_eof)
        return;
    if (m_unidirectional) {
        if (fetchOne()) {
            ++m_uniRecNo;
            setCurrent(0);
            m_bof = false;
        } else {
            m_eof = true;
        }
        return;
    }
    // A fetch is tried only when the buffer has no further row.
    if (m_index + 1 < m_rows->size() || fetchOne()) {
        setCurrent(m_index + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

// The mirror of next: bof is set by a step that finds no earlier row.
void DataSet::prior()
{
    checkBrowse("prior");
    if (m_unidirectional)
        throw Error(QStringLiteral("Zbiór jednokierunkowy nie pozwala cofać się."));
    if (m_index > 0) {
        setCurrent(m_index - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Counts the steps that changed the row, negative when going back. On row 2 of 3, moveBy(5)
// returns 1: one step reaches row 3, the next only sets eof.
int DataSet::moveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof()) {
        const int before = recNo();
        next();
        if (recNo() != before) { ++moved; } 
        --distance;
    }
    while (distance < 0 && !bof()) {
        const int before = recNo();
        prior();
        if (recNo() != before) { --moved; }
        ++distance;
    }
    return moved;
}

// Counted from 1; 0 means there is no current row or the current one is still being inserted.
int DataSet::recNo() const
{
    if (!active() || m_index < 0 || m_state == DataSetState::Insert)
        return 0;
    return m_unidirectional ? m_uniRecNo : m_index + 1;
}

void DataSet::setRecNo(int n)
{
    checkBrowse("recno");
    if (m_unidirectional)
        throw Error(QStringLiteral("Zbiór jednokierunkowy nie pozwala skakać po wierszach."));
    if (n < 1)
        n = 1;
    fetchUntil(n - 1);
    if (m_rows->size() == 0)
        return;
    // A number past the end lands on the last row: 500 in a result of 120 goes to 120. Nothing
    // scrolls if that row is already current.
    n = std::min(n, m_rows->size());
    if (n - 1 != m_index)
        setCurrent(n - 1);
    m_bof = n == 1;
    m_eof = false;
}

// The rows fetched so far, not the size of the result; call fetchAll first where the full number
// matters.
int DataSet::recordCount() const
{
    if (!active())
        return 0;
    return m_unidirectional ? m_uniRecNo : m_rows->size();
}

// Gives out the row's id instead of its position, and the position is looked up again on return. 0
// stands for no row.
DataSet::Bookmark DataSet::bookmark() const
{
    if (!active() || m_index < 0 || m_index >= m_rows->size() || m_state == DataSetState::Insert)
        return 0;
    return m_rows->id(m_index);
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    return b != 0 && active() && m_rows->indexOfId(std::uint32_t(b)) >= 0;
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkBrowse("bookmark");
    // Only rows in the buffer can be found, so a bookmark from before a close or refresh must not
    // be relied on.
    const int i = b ? m_rows->indexOfId(std::uint32_t(b)) : -1;
    if (i < 0)
        throw Error(QStringLiteral("Wskazany wiersz nie istnieje już w zbiorze danych."));
    setCurrent(i);
    m_bof = m_eof = false;
}

// Searches from the first row, not from the current one, and fetches more as long as nothing
// matches. If nothing is found the cursor stays where it was, though the rows fetched stay in the
// buffer.
bool DataSet::locate(const QString &fields, const QVariantList &values, LocateOptions opt)
{
    checkBrowse("locate");
    const QStringList names = splitFieldList(fields);
    if (names.size() != values.size())
        throw Error(QStringLiteral("Liczba pól nie zgadza się z liczbą szukanych wartości."));
    std::vector<Field *> fs;
    for (const QString &n : names)
        fs.push_back(&fieldByName(n));
    std::vector<QVariant> row;
    for (int i = 0;; ++i) {
        if (i >= m_rows->size() && !fetchOne())
            return false;
        m_rows->read(i, row);
        bool all = true;
        for (std::size_t k = 0; k < fs.size() && all; ++k) {
            if (fs[k]->m_column < 0) {
                // Calculated and lookup fields need the row made current.
                const int saved = m_index;
                // Field::value reads the current row, so the row under test is made current
                // without hooks or notifications.
                m_index = i;
                m_current = row;
                computeCalculated();
                all = matches(fs[k]->value(), values[int(k)], opt);
                // The real current row is put back before the search goes on; only a full match
                // moves the cursor, through setCurrent.
                m_index = saved;
                loadCurrent();
            } else {
                all = matches(row[std::size_t(fs[k]->m_column)], values[int(k)], opt);
            }
        }
        if (all) {
            setCurrent(i);
            m_bof = m_eof = false;
            return true;
        }
    }
}

// Finds a value without moving this dataset's cursor or posting an edit, so lookup fields of other
// datasets can call it at any time. It scans from the first row on each call. The row is never
// made current, so keys must be data fields.
QVariant DataSet::lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultField)
{
    checkActive();
    const QStringList names = splitFieldList(keyFields);
    std::vector<int> cols;
    for (const QString &n : names) {
        const Field &f = fieldByName(n);
        if (f.m_column < 0)
            throw Error(QStringLiteral("Pole wyszukiwania musi być polem danych: ") + n);
        cols.push_back(f.m_column);
    }
    const Field &result = fieldByName(resultField);
    std::vector<QVariant> row;
    for (int i = 0;; ++i) {
        if (i >= m_rows->size() && !fetchOne())
            return QVariant();
        m_rows->read(i, row);
        // If the number of values differs from the number of keys, no row matches.
        bool all = cols.size() == std::size_t(keyValues.size());
        for (std::size_t k = 0; k < cols.size() && all; ++k)
            all = matches(row[std::size_t(cols[k])], keyValues[int(k)], {});
        // A result field that is calculated or itself a lookup has no column and gives an invalid
        // value.
        if (all)
            return result.m_column >= 0 ? row[std::size_t(result.m_column)] : QVariant();
    }
}

Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("Pole '%1' nie zostało znalezione w zbiorze %2.").arg(name, objectName()));
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out << f->fieldName();
    return out;
}

// Allowed only while closed, because open ties the fields to columns and slots. The dataset owns
// the new field; the pointer is good until the field is removed.
Field *DataSet::addField(const QString &fieldName, FieldType type, FieldKind kind, int size)
{
    if (active())
        throw Error(QStringLiteral("Pola można dodawać tylko do zamkniętego zbioru danych."));
    if (kind == FieldKind::Data && !m_persistent) {
        // The first persistent data field replaces the default ones.
        m_persistent = true;
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [](const std::unique_ptr<Field> &f) { return f->kind() == FieldKind::Data; }),
                       m_fields.end());
    }
    auto f = std::make_unique<Field>(this, fieldName, type, kind);
    f->size = size;
    f->name = objectName() + fieldName;
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

void DataSet::removeField(Field *f)
{
    if (active())
        throw Error(QStringLiteral("Pola można usuwać tylko z zamkniętego zbioru danych."));
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                  [f](const std::unique_ptr<Field> &p) { return p.get() == f; }),
                   m_fields.end());
    // When the last persistent data field is gone, the next open makes default fields from the
    // columns again.
    m_persistent = std::any_of(m_fields.begin(), m_fields.end(),
                               [](const std::unique_ptr<Field> &p) { return p->kind() == FieldKind::Data; });
}

void DataSet::clearFields()
{
    close();
    while (!m_fields.empty())
        m_fields.erase(m_fields.begin());
    m_persistent = false;
}

bool DataSet::canModify() const
{
    return active() && doCanModify();
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (!doCanModify())
        throw Error(QStringLiteral("Zbioru danych %1 nie można modyfikować.").arg(objectName()));
    // There is no row to edit in an empty dataset, so editing starts a new one.
    if (m_rows->size() == 0) {
        insert();
        return;
    }
    // A handler that throws here refuses the edit before anything has changed.
    if (beforeEdit)
        beforeEdit(*this);
    m_lastPost.valid = false;
    m_lastDelete.valid = false;
    // The row as it was before the edit, for doPostRow and for fieldOldValue.
    m_old = m_current;
    m_state = DataSetState::Edit;
    notifyState();
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::insert()
{
    checkBrowse("insert");
    // The new row goes before the current one, or to position 0 if there is none.
    insertAt(std::max(m_index, 0));
}

void DataSet::insertAt(int position)
{
    if (!doCanModify())
        throw Error(QStringLiteral("Zbioru danych %1 nie można modyfikować.").arg(objectName()));
    if (beforeInsert)
        beforeInsert(*this);
    m_lastPost.valid = false;
    m_lastDelete.valid = false;
    // m_index stays on the former row for the whole insert, which is how cancel finds its way
    // back. Until post the new row exists only in m_current.
    m_insertAt = position;
    m_current.assign(m_columns.size(), QVariant());
    m_old = m_current;
    std::fill(m_calc.begin(), m_calc.end(), QVariant());
    m_state = DataSetState::Insert;
    notifyState();
    // Called when the state is already Insert, so the handler can give fields their starting
    // values.
    if (onNewRecord)
        onNewRecord(*this);
    notify(nullptr);
    if (afterInsert)
        afterInsert(*this);
}

void DataSet::append()
{
    // The new row belongs after every row of the result, so the rest is fetched first.
    checkBrowse("append");
    // Throws on a one-way dataset, which therefore cannot append.
    fetchAll();
    // Placed before the state changes, so controls hear of the new row where it shows.
    insertAt(m_rows->size());
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    // Lets the sources bring in what has not reached the fields yet. A copy is walked in case a
    // source unregisters meanwhile.
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        s->datasetUpdateRecord();
    // Bringing in the values may itself have ended the edit.
    if (!isEditing())
        return;
    if (beforePost)
        beforePost(*this);
    // Checked after beforePost, so that handler can still fill a required field. Read-only fields
    // are let through, as setFieldValue would refuse a value for them.
    for (const auto &f : m_fields)
        if (f->kind() == FieldKind::Data && f->required && !f->readOnly && f->isNull())
            throw Error(QStringLiteral("Pole '%1' musi mieć wartość.").arg(f->label()));
    const bool inserting = m_state == DataSetState::Insert;
    std::vector<QVariant> refreshed;
    doPostRow(inserting, m_current, m_old, refreshed); // on failure the row stays in edit state
    // If doPostRow gives back a row, the buffer takes that one instead of the typed values.
    const std::vector<QVariant> &stored = refreshed.empty() ? m_current : refreshed;
    m_lastDelete.valid = false;
    m_lastPost.inserted = inserting;
    m_lastPost.indexBefore = m_index;
    // The values as typed, not as stored, so that resumeLastPost can return the user to them.
    m_lastPost.typed = m_current;
    m_lastPost.old = inserting ? std::vector<QVariant>(m_current.size()) : m_old;
    if (inserting) {
        const int at = std::min(m_insertAt, m_rows->size());
        m_rows->insert(at, stored);
        m_index = at;
    } else {
        m_rows->replace(m_index, stored);
    }
    m_lastPost.index = m_index;
    m_lastPost.valid = true;
    m_state = DataSetState::Browse;
    m_old.clear();
    loadCurrent();
    m_eof = m_bof = false;
    notifyState();
    notify(nullptr);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    // The edit lived only in m_current, so reading the row from the buffer again is enough to drop
    // it.
    m_state = DataSetState::Browse;
    m_old.clear();
    if (m_index >= m_rows->size())
        m_index = m_rows->size() - 1;
    loadCurrent();
    notifyState();
    notify(nullptr);
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A row still being inserted was never stored, so there is nothing to delete.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    // The edit is dropped first, so doDeleteRow gets the values as stored and not as typed.
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_index < 0 || m_rows->size() == 0)
        throw Error(QStringLiteral("Nie można usunąć wiersza z pustego zbioru danych."));
    if (!doCanModify())
        throw Error(QStringLiteral("Zbioru danych %1 nie można modyfikować.").arg(objectName()));
    if (beforeDelete)
        beforeDelete(*this);
    m_lastPost.valid = false;
    m_lastDelete.valid = false;
    // Comes before the buffer is touched: if it throws, the row stays on the screen and nothing is
    // kept to restore.
    doDeleteRow(m_current);
    m_lastDelete.row = m_current;
    m_lastDelete.index = m_index;
    m_lastDelete.valid = true;
    m_rows->remove(m_index);
    // The following row moves into the freed index. After deleting index 4 of 5 rows a fetched row
    // takes index 4; if none is left the cursor goes back to 3, and to -1 when the buffer is
    // empty.
    if (m_index >= m_rows->size() && !fetchOne())
        m_index = m_rows->size() - 1;
    m_eof = m_rows->size() == 0;
    m_bof = m_index <= 0;
    loadCurrent();
    notify(nullptr);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::refresh()
{
    checkBrowse("refresh");
    // The place is kept by row number, so another row may be current if the result has changed.
    const int n = recNo();
    // Closing and opening would each be shown; held back, they reach the controls as one
    // notification at the end.
    disableControls();
    try {
        close();
        open();
        if (n > 1 && !m_unidirectional)
            setRecNo(n);
    } catch (...) {
        // Needed on failure as well, or the controls would stay silent.
        enableControls();
        throw;
    }
    enableControls();
}

// Drops an edit in progress and reads just the current row again. False means that there is no row
// or that doRefreshRow did not supply one.
bool DataSet::refreshRecord()
{
    checkActive();
    cancel();
    if (m_index < 0 || m_index >= m_rows->size())
        return false;
    std::vector<QVariant> stored;
    if (!doRefreshRow(m_current, stored))
        return false;
    m_rows->replace(m_index, stored);
    loadCurrent();
    notify(nullptr);
    return true;
}

// Takes the last post back in the buffer and reopens the edit with the values as typed. Nothing is
// asked of the database here, so its side must be undone separately. Works once, and only while
// the posted row is still current.
bool DataSet::resumeLastPost()
{
    if (!m_lastPost.valid || m_state != DataSetState::Browse || m_index != m_lastPost.index
        || m_index >= m_rows->size())
        return false;
    m_lastPost.valid = false;
    if (m_lastPost.inserted) {
        m_rows->remove(m_index);
        m_insertAt = m_index;
        // The cursor returns to the row it had before the insert: after an append to 5 rows from
        // index 1 the new row leaves index 5 and m_index is 1 again, so cancel ends there.
        m_index = std::min(m_lastPost.indexBefore, m_rows->size() - 1);
        m_state = DataSetState::Insert;
    } else {
        // The buffer gets the former values, so a cancel shows them and not the typed ones.
        m_rows->replace(m_index, m_lastPost.old);
        m_state = DataSetState::Edit;
    }
    m_old = std::move(m_lastPost.old);
    m_current = std::move(m_lastPost.typed);
    m_eof = m_bof = m_rows->size() == 0;
    computeCalculated();
    notifyState();
    notify(nullptr);
    return true;
}

bool DataSet::restoreLastDelete()
{
    // An index equal to the size is allowed: it is the place of a row that was the last one when
    // deleted.
    if (!m_lastDelete.valid || m_state != DataSetState::Browse || m_lastDelete.index > m_rows->size())
        return false;
    m_lastDelete.valid = false;
    // Only the buffer gets the row back; as with resumeLastPost, the database is not asked.
    m_rows->insert(m_lastDelete.index, m_lastDelete.row);
    m_lastDelete.row.clear();
    m_bof = m_eof = false;
    setCurrent(m_lastDelete.index);
    return true;
}

void DataSet::disableControls()
{
    // Calls nest, so each needs its own enableControls.
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // However many changes were held back, the last call sends one state and one data
    // notification. A surplus call does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notifyState();
        notify(nullptr);
    }
}

// A null field means that the whole row or dataset may have changed.
void DataSet::notify(Field *f)
{
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    // A copy is walked, since a source may unregister while it is being told.
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        s->datasetNotify(f);
    emit dataChanged(f);
}

void DataSet::notifyState()
{
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        s->datasetState();
    emit stateChanged();
}

QVariant DataSet::fieldValue(const Field &f) const
{
    // During an edit this is the typed value. On a closed dataset m_current is empty, and the
    // result is an invalid value.
    if (f.m_column >= 0)
        return std::size_t(f.m_column) < m_current.size() ? m_current[std::size_t(f.m_column)] : QVariant();
    if (f.kind() == FieldKind::Lookup) {
        if (!f.lookupDataSet || !active() || m_index < 0)
            return QVariant();
        QVariantList keys;
        // The keys come from this dataset's current row and the search runs in the other one at
        // every read, so the result follows an edited key at once.
        for (const QString &k : splitFieldList(f.keyFields))
            keys << fieldByName(k).value();
        return f.lookupDataSet->lookup(f.lookupKeyFields, keys, f.lookupResultField);
    }
    if (f.m_calcSlot >= 0 && std::size_t(f.m_calcSlot) < m_calc.size())
        return m_calc[std::size_t(f.m_calcSlot)];
    return QVariant();
}

QVariant DataSet::fieldOldValue(const Field &f) const
{
    // Calculated and lookup fields keep no former value, so they give the present one.
    if (f.m_column < 0)
        return fieldValue(f);
    const auto &src = isEditing() ? m_old : m_current;
    return std::size_t(f.m_column) < src.size() ? src[std::size_t(f.m_column)] : QVariant();
}

void DataSet::setFieldValue(Field &f, const QVariant &v)
{
    checkActive();
    if (f.kind() == FieldKind::Calculated) {
        if (m_state != DataSetState::CalcFields && !isEditing())
            throw Error(QStringLiteral("Pole wyliczane '%1' ustawia się tylko przy wyliczaniu pól.").arg(f.fieldName()));
        // Set by hand during an edit, the value lasts until the next change of a data field, which
        // clears and recomputes all slots.
        m_calc[std::size_t(f.m_calcSlot)] = f.coerce(v);
        return;
    }
    if (f.kind() == FieldKind::Lookup)
        throw Error(QStringLiteral("Pola '%1' nie można zmieniać.").arg(f.fieldName()));
    if (!isEditing())
        throw Error(QStringLiteral("Zbiór danych %1 nie jest w trybie edycji lub dopisu.").arg(objectName()));
    if (f.readOnly)
        throw Error(QStringLiteral("Pole '%1' jest tylko do odczytu.").arg(f.label()));
    m_current[std::size_t(f.m_column)] = f.coerce(v);
    // Calculated fields follow each typed value before the controls hear of the change.
    computeCalculated();
    notify(&f);
}

void DataSet::registerSource(DataSource *s)
{
    // A source registered twice would be told of each change twice.
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
        m_sources.push_back(s);
}

void DataSet::unregisterSource(DataSource *s)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), s), m_sources.end());
}

} // namespace fb
