#pragma once
// Binds an edit control to a field of a data source's dataset, as data-aware edits do:
// the control shows the field of the current row and follows every change of it; typing
// puts the dataset into edit state (a key the dataset cannot take is dropped); the text goes
// back to the field when the control loses the focus or on updateRecord().
//
// Controls: QLineEdit, QPlainTextEdit, QCheckBox, QComboBox (its text) and ui::RadioGroup (the
// chosen item's value). Line and plain-text edits and editable combo boxes write on leaving;
// check boxes, drop-down lists and radio groups write at once.

#include <fb/datasource.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QComboBox;
class QKeyEvent;

namespace fb {
class DataSet;
class Field;
} // namespace fb

namespace ui {

// The text of the label that names a control in its window (a form's label, a label whose buddy
// it is, or the label in the grid cell before it), without its access key and colon; empty
// when none does.
QString labelOf(const QWidget *control);

class FieldLink : public QObject {
    Q_OBJECT
public:
    // The link belongs to the control and goes with it.
    FieldLink(QWidget *control, fb::DataSource *source, const QString &fieldName);
    ~FieldLink() override;

    // The link of a control, or null.
    static FieldLink *of(const QWidget *control);
    // The control's link, made now or moved to this source and field.
    static FieldLink *attach(QWidget *control, fb::DataSource *source, const QString &fieldName);
    // Writes the pending text of every link on that dataset; throws what Field::setText throws.
    // Posting does this by itself (DataSource::updateRecord).
    static void updateAll(fb::DataSet *dataSet);

    QWidget *control() const { return m_control; }
    fb::DataSource *dataSource() const { return m_source; }
    void setDataSource(fb::DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    // The bound field of the open dataset, or null (closed, no dataset, unknown name).
    fb::Field *field() const;

    // The link's own read-only switch; the control is also read-only while the field is.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    bool isReadOnly() const;

    // Values a check box writes for checked and unchecked; by default true/false for boolean
    // fields, 1/0 for the others. A field value equal to `checked` shows as checked.
    void setCheckValues(const QVariant &checked, const QVariant &unchecked);

    // The user changed the control since it last showed the field.
    bool modified() const { return m_modified; }
    // Writes a pending change into the field (Field::setText, or the check value); throws
    // fb::Error (or another std::exception) when the field refuses it, the change then stays pending.
    void updateRecord();
    // Shows the field again, dropping a pending change.
    void reset();

private:
    enum class Kind { Line, Plain, Check, Combo, Radio };
    bool eventFilter(QObject *obj, QEvent *event) override;
    void connectSource();
    void dataChanged(fb::Field *f);
    void showField();
    void nameFieldAfterLabel(fb::Field *f) const;
    void applyReadOnly();
    void setControlText(const QString &text);
    QString controlText() const;
    bool ensureEditing();
    bool isEditKey(QKeyEvent *ke) const;
    void userEdited();
    void writeNow();
    void focusLeft();
    bool hasFocus() const;
    // False once the control's own destruction has begun (its focus is cleared then, and a
    // dataset closing shows its field): its class is no longer the link's kind.
    bool controlWhole() const;

    QWidget *m_control;
    Kind m_kind;
    QPointer<fb::DataSource> m_source;
    QMetaObject::Connection m_dataConn, m_stateConn, m_updateConn;
    QString m_fieldName;
    QVariant m_checked, m_unchecked;
    bool m_readOnly = false;
    bool m_modified = false;
    int m_updating = 0; // >0 while the link itself changes the control
};

} // namespace ui
