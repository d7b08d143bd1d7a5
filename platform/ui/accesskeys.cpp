#include "accesskeys.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <algorithm>

namespace ui {

QChar accessLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return QChar();
}

namespace {

QString withoutMarker(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            if (caption.at(i + 1) == QLatin1Char('&'))
                out += QLatin1String("&&");
            ++i;
            if (caption.at(i) != QLatin1Char('&'))
                out += caption.at(i);
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

// The caption (without a marker, "&&" for a plain ampersand) marked at its first free letter.
QString marked(const QString &plain, QSet<QChar> &taken)
{
    // Plain Latin letters first: a key every keyboard has without a modifier.
    auto positionOf = [&](bool wordStartsOnly, bool asciiOnly) -> qsizetype {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (!c.isLetterOrNumber() || (asciiOnly && c.unicode() >= 128))
                continue;
            const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
            if (wordStartsOnly && !wordStart)
                continue;
            if (!taken.contains(c.toLower()))
                return i;
        }
        return -1;
    };
    qsizetype at = positionOf(true, true);
    if (at < 0)
        at = positionOf(false, true);
    if (at < 0)
        at = positionOf(false, false);
    if (at < 0)
        return plain;
    taken.insert(plain.at(at).toLower());
    return plain.left(at) + QLatin1Char('&') + plain.mid(at);
}

} // namespace

QStringList withAccessLetters(const QStringList &captions)
{
    QStringList out = captions;
    QSet<QChar> taken;
    QList<int> pending;
    for (int i = 0; i < captions.size(); ++i) {
        const QChar l = accessLetter(captions.at(i));
        if (!l.isNull() && !taken.contains(l))
            taken.insert(l);
        else if (!captions.at(i).trimmed().isEmpty())
            pending << i;
    }
    for (int i : pending)
        out[i] = marked(withoutMarker(captions.at(i)), taken);
    return out;
}

namespace {

void assignLevel(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    QStringList captions;
    for (QAction *a : actions) {
        // A line of dashes is a divider drawn as text, no item to choose.
        const QString text = a->text();
        if (a->isSeparator() || !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        items << a;
        captions << a->text();
    }
    const QStringList given = withAccessLetters(captions);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->text() != given.at(i))
            items.at(i)->setText(given.at(i));
        if (QMenu *sub = items.at(i)->menu())
            assignAccessLetters(sub);
    }
}

} // namespace

void assignAccessLetters(QMenuBar *bar)
{
    if (bar)
        assignLevel(bar->actions());
}

void assignAccessLetters(QMenu *menu)
{
    if (menu)
        assignLevel(menu->actions());
}

void keepAccessLetters(QMenu *menu)
{
    if (menu)
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { assignAccessLetters(menu); });
}

void keepMenuLetters(QWidget *control)
{
    if (control)
        for (QMenu *menu : control->findChildren<QMenu *>())
            keepAccessLetters(menu);
}

void assignActionLetters(QWidget *control)
{
    if (control && control->contextMenuPolicy() == Qt::ActionsContextMenu)
        assignLevel(control->actions());
}

namespace {

class ActionLetters : public QObject {
public:
    explicit ActionLetters(QWidget *control) : QObject(control) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::Show:
        case QEvent::ContextMenu:
            // Renaming an action is itself a change: the texts it gives are the ones it keeps.
            if (!m_busy) {
                m_busy = true;
                assignActionLetters(static_cast<QWidget *>(watched));
                m_busy = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_busy = false;
};

} // namespace

void keepActionLetters(QWidget *control)
{
    if (control)
        control->installEventFilter(new ActionLetters(control));
}

} // namespace ui
