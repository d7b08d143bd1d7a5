#pragma once
// Pictures of windows as a person sees them, for the picture script: under a real display
// (Xvfb with a window manager) the screen is grabbed over the window's frame, so the title bar
// and border show; on the offscreen platform the widget draws itself.

#include <QString>

class QWidget;

namespace ui {

class WindowPictures {
public:
    // Pictures go into `folder` (created when missing), numbered in the order they are taken.
    explicit WindowPictures(const QString &folder);

    // Lets the window manager place and draw what was just shown, for at least `ms`.
    static void settle(int ms = 400);
    // Saves a picture of `window` (its whole frame) as "NN-name.png"; true when written.
    bool save(QWidget *window, const QString &name);
    // Saves the whole screen, for menus and boxes that sit above their windows.
    bool saveScreen(const QString &name);

    int count() const { return m_numer; }

private:
    QString nextPath(const QString &name);
    QString m_folder;
    int m_numer = 0;
};

} // namespace ui
