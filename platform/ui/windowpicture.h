#pragma once
// Pictures of windows as a person sees them, for the picture script: under a real display
// (Xvfb with a window manager) the screen is grabbed over the window's frame, so the title bar
// and border show; on the offscreen platform the widget draws itself.

#include <QString>

#include <functional>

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
    // Runs `open`, which opens a modal window and returns once it is closed; once the window is
    // up its picture is saved, `inside` may go further (a nested dialog), and the window is
    // closed, so that `open` returns. A window that did not come up (no modal window, or the one
    // that was already up) is named on standard error and nothing is closed.
    void saveModal(const QString &name, const std::function<void()> &open,
                   const std::function<void(QWidget *)> &inside = {});

    int count() const { return m_numer; }

private:
    QString nextPath(const QString &name);
    QString m_folder;
    int m_numer = 0;
};

} // namespace ui
