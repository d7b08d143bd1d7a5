#pragma once
// A statement window's spare action shown on its bar button with the picture and key label
// the window gives it, and in the pop-up menu.

#include "corelib/session/sesja.h"

#include <ui/imagelist.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

inline void vPokazAkcjeQZ(QToolButton *przycisk, QLabel *etykieta, QAction *pozycja, QAction *akcja, const QString &sKlawisz,
                          int iObraz)
{
    etykieta->setText(sKlawisz);
    ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    const QIcon ikona = obrazy ? obrazy->icon(iObraz) : QIcon();
    if (!ikona.isNull()) {
        akcja->setIcon(ikona);
        przycisk->setIcon(ikona);
        przycisk->setIconSize(obrazy->pixmap(iObraz).size());
        przycisk->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    przycisk->setToolTip(akcja->toolTip());
    przycisk->show();
    etykieta->show();
    pozycja->setText(akcja->text());
    pozycja->setVisible(true);
}

// A bar button whose action shares its picture with another button of the window (the picture
// reads "Podgląd"): it reads its own action's text instead, as wide as that text needs.
inline void vTwarzZTekstu(QToolButton *przycisk)
{
    przycisk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    przycisk->setAutoRaise(false);
    przycisk->setFixedSize(std::max(przycisk->width(), przycisk->sizeHint().width()), przycisk->height());
}
