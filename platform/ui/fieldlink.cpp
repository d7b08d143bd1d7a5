#include "fieldlink.h"

#include "dateedit.h"
#include "failures.h"
#include "masks.h"

#include "messagebox.h"
#include "radiogroup.h"

#include <sys/formats.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <sys/decimal.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTextDocument>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTimer>
#include <exception>

namespace ui {

namespace {

QList<QPointer<FieldLink>> &allLinks()
{
    static QList<QPointer<FieldLink>> links;
    return links;
}

// A failure while putting the dataset into edit state or writing a value reaches the user
// as the application shows any unhandled error: one box with the error's text.
void showFailure(QWidget *control, const std::exception &e)
{
    MessageBox::show(control ? control->window() : nullptr, applicationCaption(), failureText(e), MessageBox::Icon::Error);
}

// A number typed into a NUMERIC field is taken only when the column holds it exactly: the
// field would round away digits after its scale without a word.
void checkFits(const fb::Field &f, const QString &text)
{
    if (f.type() != fb::FieldType::Decimal || f.onSetText)
        return;
    const auto d = sys::Decimal::parse(text);
    if (!d)
        return; // the field itself refuses what is no number
    QString digits = d->toString();
    if (digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    const int point = int(digits.indexOf(QLatin1Char('.')));
    const QString whole = point < 0 ? digits : digits.left(point);
    int used = 0;
    for (QChar c : whole)
        if (c != QLatin1Char('0') || used > 0)
            ++used;
    bool exact = true;
    try {
        exact = d->rescaled(f.scale) == *d;
    } catch (const std::exception &) {
        exact = false;
    }
    const int before = f.precision > f.scale ? f.precision - f.scale : 0;
    const QString shown = sys::formatDecimal(*d);
    if (before > 0 && used > before)
        throw fb::Error(QStringLiteral("Wartość %1 nie mieści się w polu %2: liczba jest za duża.").arg(shown, f.label()));
    if (!exact)
        throw fb::Error(QStringLiteral("Wartość %1 nie mieści się w polu %2: najwyżej %3 po przecinku.")
                            .arg(shown, f.label(), sys::countOf(f.scale, QStringLiteral("cyfrę"), QStringLiteral("cyfry"), QStringLiteral("cyfr"))));
}

} // namespace

FieldLink::FieldLink(QWidget *control, fb::DataSource *source, const QString &fieldName)
    : QObject(control), m_control(control), m_fieldName(fieldName)
{
    Q_ASSERT(control);
    if (auto *le = qobject_cast<QLineEdit *>(control)) {
        m_kind = Kind::Line;
        connect(le, &QLineEdit::textEdited, this, [this] { userEdited(); });
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(control)) {
        m_kind = Kind::Plain;
        connect(pe, &QPlainTextEdit::textChanged, this, [this] { userEdited(); });
    } else if (auto *cb = qobject_cast<QCheckBox *>(control)) {
        m_kind = Kind::Check;
        connect(cb, &QCheckBox::clicked, this, [this] { userEdited(); });
    } else if (auto *rg = qobject_cast<RadioGroup *>(control)) {
        m_kind = Kind::Radio;
        connect(rg, &RadioGroup::itemClicked, this, [this] { userEdited(); });
    } else if (auto *co = qobject_cast<QComboBox *>(control)) {
        m_kind = Kind::Combo;
        if (co->lineEdit()) {
            co->lineEdit()->installEventFilter(this);
            connect(co->lineEdit(), &QLineEdit::textEdited, this, [this] { userEdited(); });
        } else {
            connect(co, &QComboBox::activated, this, [this] { userEdited(); });
        }
    } else {
        qWarning("ui::FieldLink: unsupported control %s", control->metaObject()->className());
        m_kind = Kind::Line;
    }
    control->installEventFilter(this);
    allLinks().append(this);
    setDataSource(source);
}

FieldLink::~FieldLink()
{
    allLinks().removeAll(this);
    allLinks().removeAll(nullptr);
}

FieldLink *FieldLink::of(const QWidget *control)
{
    return control ? control->findChild<FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FieldLink *FieldLink::attach(QWidget *control, fb::DataSource *source, const QString &fieldName)
{
    FieldLink *l = of(control);
    if (!l)
        return new FieldLink(control, source, fieldName);
    l->m_fieldName = fieldName;
    l->setDataSource(source);
    return l;
}

void FieldLink::updateAll(fb::DataSet *dataSet)
{
    const QList<QPointer<FieldLink>> links = allLinks();
    for (const QPointer<FieldLink> &l : links) {
        if (l && l->m_source && l->m_source->dataSet() == dataSet)
            l->updateRecord();
    }
}

void FieldLink::setDataSource(fb::DataSource *source)
{
    QObject::disconnect(m_dataConn);
    QObject::disconnect(m_stateConn);
    QObject::disconnect(m_updateConn);
    m_source = source;
    if (source) {
        m_updateConn = connect(source, &fb::DataSource::updateRecord, this, [this] { updateRecord(); });
        m_dataConn = connect(source, &fb::DataSource::dataChanged, this,
                             [this](fb::Field *f) { dataChanged(f); });
        m_stateConn = connect(source, &fb::DataSource::stateChanged, this, [this] {
            applyReadOnly();
            fb::DataSet *ds = m_source ? m_source->dataSet() : nullptr;
            // A post or cancel ends the edit: whatever was not written is gone.
            if (!m_modified || !ds || !ds->isEditing())
                showField();
        });
    }
    showField();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    showField();
}

fb::Field *FieldLink::field() const
{
    // Looked up each time: default fields are made anew whenever the dataset opens.
    if (!m_source)
        return nullptr;
    fb::DataSet *ds = m_source->dataSet();
    if (!ds || !ds->active())
        return nullptr;
    return ds->findField(m_fieldName);
}

void FieldLink::setReadOnly(bool on)
{
    m_readOnly = on;
    applyReadOnly();
}

bool FieldLink::isReadOnly() const
{
    if (m_readOnly)
        return true;
    fb::Field *f = field();
    return !f || f->readOnly || f->kind() == fb::FieldKind::Calculated;
}

void FieldLink::setCheckValues(const QVariant &checked, const QVariant &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    showField();
}

void FieldLink::applyReadOnly()
{
    if (!controlWhole())
        return;
    const bool ro = isReadOnly();
    switch (m_kind) {
    case Kind::Line: static_cast<QLineEdit *>(m_control)->setReadOnly(ro); break;
    case Kind::Plain: static_cast<QPlainTextEdit *>(m_control)->setReadOnly(ro); break;
    case Kind::Combo:
        if (auto *le = static_cast<QComboBox *>(m_control)->lineEdit())
            le->setReadOnly(ro);
        break;
    case Kind::Check:
    case Kind::Radio: break; // refused when clicked
    }
}

bool FieldLink::hasFocus() const
{
    return m_control->hasFocus();
}

void FieldLink::dataChanged(fb::Field *f)
{
    if (f == nullptr || f == field()) {
        applyReadOnly();
        showField();
    }
}

void FieldLink::setControlText(const QString &text)
{
    switch (m_kind) {
    case Kind::Line: {
        auto *le = static_cast<QLineEdit *>(m_control);
        if (le->text() != text)
            le->setText(text);
        break;
    }
    case Kind::Plain: {
        auto *pe = static_cast<QPlainTextEdit *>(m_control);
        if (pe->toPlainText() != text)
            pe->setPlainText(text);
        break;
    }
    case Kind::Combo: {
        auto *co = static_cast<QComboBox *>(m_control);
        if (co->isEditable()) {
            co->setEditText(text);
        } else {
            co->setCurrentIndex(co->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        }
        break;
    }
    case Kind::Check:
    case Kind::Radio: break;
    }
}

QString FieldLink::controlText() const
{
    switch (m_kind) {
    case Kind::Line: return static_cast<QLineEdit *>(m_control)->text();
    case Kind::Plain: return static_cast<QPlainTextEdit *>(m_control)->toPlainText();
    case Kind::Combo: return static_cast<QComboBox *>(m_control)->currentText();
    case Kind::Check:
    case Kind::Radio: break;
    }
    return {};
}

bool FieldLink::controlWhole() const
{
    switch (m_kind) {
    case Kind::Line:
        return qobject_cast<QLineEdit *>(m_control);
    case Kind::Plain:
        return qobject_cast<QPlainTextEdit *>(m_control);
    case Kind::Check:
        return qobject_cast<QCheckBox *>(m_control);
    case Kind::Combo:
        return qobject_cast<QComboBox *>(m_control);
    case Kind::Radio:
        return qobject_cast<RadioGroup *>(m_control);
    }
    return false;
}

void FieldLink::showField()
{
    if (!controlWhole())
        return;
    ++m_updating;
    fb::Field *f = field();
    if (m_kind == Kind::Check) {
        bool on = false;
        if (f && !f->isNull()) {
            try {
                if (m_checked.isValid())
                    on = f->value().toString() == m_checked.toString();
                else if (f->type() == fb::FieldType::Boolean)
                    on = f->asBoolean();
                else if (f->isNumeric())
                    on = f->asInteger() != 0;
                else
                    on = f->asString() == QLatin1String("1");
            } catch (const std::exception &) {
                on = false;
            }
        }
        static_cast<QCheckBox *>(m_control)->setChecked(on);
    } else if (m_kind == Kind::Radio) {
        auto *rg = static_cast<RadioGroup *>(m_control);
        int index = -1;
        if (f && !f->isNull()) {
            try {
                index = rg->indexOf(f->asString());
            } catch (const std::exception &) {
                index = -1;
            }
        }
        rg->showIndex(index);
    } else {
        QString text;
        if (f) {
            try {
                // Editing shows the edit form of the value, otherwise the display form.
                text = hasFocus() && !isReadOnly() ? f->text() : f->displayText();
            } catch (const std::exception &) {
                text.clear();
            }
            if (m_kind == Kind::Line) {
                auto *le = static_cast<QLineEdit *>(m_control);
                // The field's size caps the edit; a smaller limit the window set stays. Setting the
                // length re-sets the text (losing the selection), so only when it changes.
                if (f->type() == fb::FieldType::String && f->size > 0 && le->maxLength() > f->size)
                    le->setMaxLength(f->size);
                // A date is typed as a date, unless the window gave the edit a rule of its own.
                if ((f->type() == fb::FieldType::Date || f->type() == fb::FieldType::Timestamp) && !hasKeyRule(le))
                    setTypedDateEdit(le);
                const Qt::Alignment align = (f->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                if (le->alignment() != align)
                    le->setAlignment(align);
            } else if (m_kind == Kind::Combo) {
                // A combo typed into takes no more than its field holds either.
                QLineEdit *le = static_cast<QComboBox *>(m_control)->lineEdit();
                if (le && f->type() == fb::FieldType::String && f->size > 0 && le->maxLength() > f->size)
                    le->setMaxLength(f->size);
            }
        }
        setControlText(text);
    }
    m_modified = false;
    --m_updating;
}

namespace {

// The label a layout of `parent` gives `w`: a form's row label, a label whose buddy it is, or
// the label in the grid cell before it.
QString layoutLabel(QWidget *parent, QWidget *w)
{
    for (QFormLayout *form : parent->findChildren<QFormLayout *>())
        if (auto *l = qobject_cast<QLabel *>(form->labelForField(w)))
            return l->text();
    for (QLabel *l : parent->findChildren<QLabel *>())
        if (l->buddy() == w)
            return l->text();
    for (QGridLayout *grid : parent->findChildren<QGridLayout *>()) {
        const int i = grid->indexOf(w);
        if (i < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (column > 0)
            if (QLayoutItem *item = grid->itemAtPosition(row, column - 1))
                if (auto *l = qobject_cast<QLabel *>(item->widget()))
                    return l->text();
    }
    return {};
}

} // namespace

QString labelOf(const QWidget *control)
{
    QString text;
    // The control itself, or the row it stands in (a field with its buttons beside it).
    for (auto *w = const_cast<QWidget *>(control); w && !w->isWindow() && text.isEmpty(); w = w->parentWidget())
        for (QWidget *p = w->parentWidget(); p && text.isEmpty(); p = p->parentWidget()) {
            text = layoutLabel(p, w);
            if (p->isWindow())
                break;
        }
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return Qt::mightBeRichText(text) ? QString() : text.trimmed();
}

void FieldLink::nameFieldAfterLabel(fb::Field *f) const
{
    // Messages about the field ("Pole '%1' musi mieć wartość.") name it as the window's label
    // does, not by its column name.
    if (!f || !f->displayLabel.isEmpty())
        return;
    if (const QString text = labelOf(m_control); !text.isEmpty())
        f->displayLabel = text;
}

bool FieldLink::ensureEditing()
{
    if (!m_source)
        return false;
    fb::DataSet *ds = m_source->dataSet();
    if (!ds || !ds->active() || isReadOnly())
        return false;
    if (ds->isEditing())
        return true;
    try {
        return m_source->edit();
    } catch (const std::exception &e) {
        showFailure(m_control, e);
        return false;
    }
}

bool FieldLink::isEditKey(QKeyEvent *ke) const
{
    if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Cut)
        || ke->matches(QKeySequence::Undo) || ke->matches(QKeySequence::Redo)
        || ke->matches(QKeySequence::DeleteEndOfWord) || ke->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete)
        return true;
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (m_kind == Kind::Plain && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter))
        return true;
    const QString t = ke->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

void FieldLink::userEdited()
{
    if (m_updating)
        return;
    fb::DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (m_kind == Kind::Check || m_kind == Kind::Radio
        || (m_kind == Kind::Combo && !static_cast<QComboBox *>(m_control)->isEditable())) {
        // Starting the edit shows the row again; the user's choice is put back afterwards.
        auto *check = qobject_cast<QCheckBox *>(m_control);
        auto *combo = qobject_cast<QComboBox *>(m_control);
        auto *radio = qobject_cast<RadioGroup *>(m_control);
        const bool checked = check && check->isChecked();
        const int index = combo ? combo->currentIndex() : radio ? radio->itemIndex() : -1;
        if (!ensureEditing()) {
            showField(); // the change is undone
            return;
        }
        ++m_updating;
        if (check)
            check->setChecked(checked);
        if (combo)
            combo->setCurrentIndex(index);
        if (radio)
            radio->showIndex(index);
        --m_updating;
        m_modified = true;
        try {
            writeNow();
        } catch (const std::exception &e) {
            showField();
            showFailure(m_control, e);
        }
        return;
    }

    if (!ds || !ds->isEditing()) {
        // Changed without a key press the link saw (pasted from a menu, dropped, set by an
        // entry rule): the edit is started now, keeping what the user put in.
        const QString typed = controlText();
        int caret = -1;
        if (m_kind == Kind::Line)
            caret = static_cast<QLineEdit *>(m_control)->cursorPosition();
        if (!ensureEditing()) {
            showField();
            return;
        }
        if (controlText() != typed) {
            ++m_updating;
            setControlText(typed);
            if (caret >= 0)
                static_cast<QLineEdit *>(m_control)->setCursorPosition(caret);
            --m_updating;
        }
    }
    m_modified = true;
}

void FieldLink::writeNow()
{
    fb::Field *f = field();
    if (!f) {
        m_modified = false;
        return;
    }
    // A dataset opened again after the window showed has fields without the label's name.
    if (m_control->isVisible())
        nameFieldAfterLabel(f);
    if (m_kind == Kind::Check) {
        const bool on = static_cast<QCheckBox *>(m_control)->isChecked();
        QVariant v = on ? m_checked : m_unchecked;
        if (!v.isValid()) {
            if (f->type() == fb::FieldType::Boolean)
                v = on;
            else if (f->isNumeric())
                v = on ? 1 : 0;
            else
                v = on ? QStringLiteral("1") : QStringLiteral("0");
        }
        f->setValue(v);
    } else if (m_kind == Kind::Radio) {
        auto *rg = static_cast<RadioGroup *>(m_control);
        if (rg->itemIndex() >= 0)
            f->setValue(rg->value(rg->itemIndex()));
    } else {
        const QString text = controlText();
        if (!text.trimmed().isEmpty())
            checkFits(*f, text);
        try {
            f->setText(text);
        } catch (const fb::Error &) {
            // A date that does not exist is told as such, under the field's label.
            if (f->type() != fb::FieldType::Date && f->type() != fb::FieldType::Timestamp)
                throw;
            throw fb::Error(missingDateText(f->label(), text.trimmed()));
        }
    }
    // The field's change notification has shown the stored value; make sure of it.
    showField();
}

void FieldLink::updateRecord()
{
    if (!m_modified)
        return;
    writeNow();
}

void FieldLink::reset()
{
    showField();
}

void FieldLink::focusLeft()
{
    if (!m_modified) {
        showField(); // back to the display form
        return;
    }
    try {
        writeNow();
    } catch (const std::exception &e) {
        showFailure(m_control, e);
        // The control keeps the text and the focus, so the user can put it right.
        QPointer<QWidget> c = m_control;
        QTimer::singleShot(0, this, [c] {
            if (!c)
                return;
            c->setFocus();
            if (auto *le = qobject_cast<QLineEdit *>(c.data()))
                le->selectAll();
        });
    }
}

bool FieldLink::eventFilter(QObject *obj, QEvent *event)
{
    if (!controlWhole())
        return QObject::eventFilter(obj, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (m_kind == Kind::Check || m_kind == Kind::Radio)
            break;
        if (m_kind == Kind::Combo && !static_cast<QComboBox *>(m_control)->isEditable())
            break;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Escape && m_modified) {
            reset();
            return true;
        }
        if (!isEditKey(ke))
            break;
        if (isReadOnly())
            break; // the control itself ignores it
        if (!ensureEditing())
            return true; // the dataset cannot take the change: the key is dropped
        break;
    }
    case QEvent::Show:
        // Labels are in place once the window shows (and the window is whole, not being torn down).
        if (obj == m_control)
            nameFieldAfterLabel(field());
        break;
    case QEvent::FocusIn:
        if (obj == m_control && !m_modified)
            showField();
        break;
    case QEvent::FocusOut: {
        // Leaving for a popup (context menu, list) or another application is not leaving the control.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (obj == m_control && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            focusLeft();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(obj, event);
}

} // namespace ui
