/*
 * Appends a plain-text dump of a widget tree to a fixed file, so successive calls collect under
 * their own header lines. It walks the children of w by kind: actions, menus with their entries,
 * then group boxes, labels and buttons. w must not be null, since its metaobject is read at once.
 */
#pragma once
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QGroupBox>
#include <QAbstractButton>
#include <QFile>
#include <QTextStream>
#include <QTabWidget>
inline void zzRzut(const QString &sciezka, QWidget *w) {
    QFile f(QStringLiteral("/tmp/s78/rzut2.txt"));
    f.open(QIODevice::Append);
    QTextStream o(&f);
    o << "==== " << sciezka << " | " << w->metaObject()->className() << " | " << w->windowTitle() << "\n";
    for (QAction *a : w->findChildren<QAction *>()) {
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        o << " A " << a->objectName() << " [" << a->text() << "] key=" << a->shortcut().toString() << " tip=[" << a->toolTip() << "]"
          << (a->isVisible() ? "" : " HIDDEN") << (a->isEnabled() ? "" : " DISABLED") << "\n";
    }
    for (QMenu *m : w->findChildren<QMenu *>()) {
        if (m->objectName().isEmpty()) continue;
        o << " M " << m->objectName() << ":";
        /* Hidden entries stay in the menu's line, marked "(h)", and separators print as "---". */
        for (QAction *a : m->actions()) o << " | " << (a->isSeparator() ? QStringLiteral("---") : a->objectName() + "=" + a->text() + (a->isVisible() ? "" : "(h)"));
        o << "\n";
    }
    /* isVisibleTo(w) tests visibility relative to w, so children are listed even while w itself
       has not been shown. */
    for (QGroupBox *g : w->findChildren<QGroupBox *>()) if (g->isVisibleTo(w)) o << " G " << g->objectName() << " [" << g->title() << "]\n";
    for (QLabel *l : w->findChildren<QLabel *>()) if (!l->text().isEmpty() && l->isVisibleTo(w)) o << " L " << l->objectName() << " [" << l->text() << "]\n";
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) if (b->isVisibleTo(w) && !b->objectName().startsWith("Scroll") && !b->objectName().startsWith("qt_")) o << " B " << b->objectName() << " [" << b->text() << "] tip=[" << b->toolTip() << "]\n";
}
