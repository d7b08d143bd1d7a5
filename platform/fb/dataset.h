#pragma once
// A navigable set of rows with fields, an edit buffer and the dataset events.
// Rows are fetched on demand into a compact buffer; record numbers start at 1.

#include "field.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace fb {

class DataSource;
class RowBuffer;
struct StorageColumn;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet &)>;
    using Bookmark = std::uint64_t; // 0: none

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Integer left to the owner (the session keeps the last opening's duration in it).
    int Tag = 0;

    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }

    // Only forward moves, and only the current row is kept.
    bool unidirectional() const { return m_unidirectional; }
    void setUnidirectional(bool on) { m_unidirectional = on; }

    // Navigation.
    void first();
    void last();   // fetches every remaining row
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const;
    int recNo() const;          // 1-based; 0 when there is no current row
    void setRecNo(int n);       // fetches as far as needed
    int recordCount() const;    // rows fetched so far (all of them after last())
    void fetchAll();
    bool allFetched() const { return m_allFetched; }
    // Fetches up to `count` further rows without moving and without notifications; returns
    // how many arrived (a grid pages its rows in this way).
    int fetchRows(int count);

    // Rows as a grid shows them, 0-based: the fetched rows (for a unidirectional dataset the
    // current one), and while inserting the new row at insertPosition(), the rows after it
    // counting one further.
    int displayRowCount() const;
    // The display row of the current row (the new row while inserting), -1 without one.
    int displayRow() const;
    // Where the new row shows while inserting, -1 otherwise.
    int insertPosition() const { return m_state == DataSetState::Insert ? m_insertAt : -1; }
    // Value and display text of a field in any display row, without moving the dataset: the
    // row is made current only for the call, with no notifications and no scroll events, so
    // calculated and lookup fields and get-text handlers see it as the current row. The row
    // being edited or inserted shows its edit buffer. Null / empty for a row that is not there.
    QVariant valueAt(int row, const Field &f) const;
    QString displayTextAt(int row, const Field &f) const;
    // Runs `fn` with a display row current in the same way, for reading several fields of one
    // row at once; `fn` must not move or change the dataset. False (fn not run) without the row.
    bool visitRow(int row, const std::function<void()> &fn) const;

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b); // throws when the row is gone

    // Moves to the first row whose fields (names separated by ';') equal the values.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions opt = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions opt = {})
    { return locate(field, QVariantList{value}, opt); }
    // The result field of the first matching row, without moving; null when none.
    QVariant lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultField);

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int i) const { return m_fields[std::size_t(i)].get(); }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const; // throws fb::Error for an unknown name
    Field &operator[](const QString &name) const { return fieldByName(name); }
    QStringList fieldNames() const;
    // Adds a field kept across openings (run-time fields); for Data fields the dataset then
    // shows only its persistent fields, as a dataset with designed fields does.
    Field *addField(const QString &fieldName, FieldType type, FieldKind kind = FieldKind::Data, int size = 0);
    void removeField(Field *f);
    void clearFields(); // closes and destroys every field, first field first
    bool hasPersistentFields() const { return m_persistent; }

    // Editing (through the update statements of the concrete dataset).
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    void refresh();      // reopens and returns to the same record number
    // Reads the current row again as it is stored, dropping an edit; false (the row as it
    // was) when the row is no longer there or the dataset cannot read single rows.
    bool refreshRecord();
    // For a post whose commit the database then refused: the row goes back to the edit it was
    // posted from, with the values as typed (an inserted row leaves the buffer again, an edited
    // one gets its stored values back), so that a second post tries again. False, and nothing
    // done, when the dataset was moved, edited or read again since.
    bool resumeLastPost();
    // For a delete whose commit the database then refused: the row comes back where it stood and
    // is current again. False, and nothing done, when the dataset changed or was read again since.
    bool restoreLastDelete();
    bool canModify() const;

    // Data sources that show this dataset; disabled controls get no notifications.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Events, as a designer assigns them.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    Event beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event beforeScroll, afterScroll, onCalcFields;

    // Values of the current row for the field layer.
    QVariant fieldValue(const Field &f) const;
    QVariant fieldOldValue(const Field &f) const;
    void setFieldValue(Field &f, const QVariant &v);

    // Row buffer statistics (for measurements).
    std::size_t bufferBytes() const;

signals:
    void dataChanged(fb::Field *field); // null: the whole row (or rows) changed
    void stateChanged();
    void rowMoved();

protected:
    // What a concrete dataset provides.
    virtual void doOpenCursor() = 0;              // prepares and executes
    virtual bool doFetchRow(RowBuffer &rows) = 0; // appends one row; false at the end
    virtual std::vector<StorageColumn> doStorage() const = 0;
    virtual void doCloseCursor() = 0;
    // Column descriptions of the open cursor, to create default fields.
    struct ColumnInfo {
        QString name, origin; FieldType type; int size, precision, scale; bool nullable;
    };
    virtual std::vector<ColumnInfo> doColumns() const = 0;
    virtual void doPostRow(bool inserting, const std::vector<QVariant> &row,
                           const std::vector<QVariant> &old, std::vector<QVariant> &refreshed) = 0;
    virtual void doDeleteRow(const std::vector<QVariant> &row) = 0;
    // The stored row of `row`'s key into `stored`; false when there is none.
    virtual bool doRefreshRow(const std::vector<QVariant> &row, std::vector<QVariant> &stored)
    {
        (void)row;
        (void)stored;
        return false;
    }
    virtual bool doCanModify() const = 0;

    // Tells the data sources that rows arrived outside their own paging.
    void notifyRowsArrived() { notify(nullptr); }
    int columnCount() const { return int(m_columns.size()); }
    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;

private:
    friend class Field;
    friend class DataSource;
    void notify(Field *f);
    void notifyState();
    bool fetchOne();
    void fetchUntil(int index);
    void insertAt(int position);
    void setCurrent(int index, bool scroll = true);
    void loadCurrent();
    void computeCalculated();
    void checkActive() const;
    void checkBrowse(const char *op);
    void bindFields();
    void registerSource(DataSource *s);
    void unregisterSource(DataSource *s);

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<ColumnInfo> m_columns;
    std::unique_ptr<RowBuffer> m_rows;
    std::vector<QVariant> m_current;   // decoded current row (columns), or edit buffer
    std::vector<QVariant> m_old;       // values before editing
    std::vector<QVariant> m_calc;      // calculated and lookup values of the current row
    int m_index = -1;                  // 0-based current row, -1 none
    int m_insertAt = -1;
    struct LastPost {
        bool valid = false;
        bool inserted = false;
        int index = -1;       // where the posted row stands
        int indexBefore = -1; // the current row while it was inserted
        std::vector<QVariant> typed, old;
    } m_lastPost;
    struct LastDelete {
        bool valid = false;
        int index = -1;
        std::vector<QVariant> row;
    } m_lastDelete;
    DataSetState m_state = DataSetState::Inactive;
    bool m_bof = true, m_eof = true, m_allFetched = false;
    bool m_unidirectional = false;
    bool m_persistent = false;
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    int m_uniRecNo = 0;
    std::vector<DataSource *> m_sources;
};

} // namespace fb
