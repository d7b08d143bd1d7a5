/*
 * Saves windows or the whole screen as numbered PNG files. Each save first lets events run for a
 * while, then grabs the picture, takes the next file name and prints it with the outcome. For a
 * modal window a timer is set before the opener is called, because the opener blocks until the
 * window closes; the timer's code does the saving and closing from within that wait.
 */
#include "windowpicture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace ui {

namespace {

bool realDisplay()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen")
           && QGuiApplication::platformName() != QLatin1String("minimal");
}

} // namespace

WindowPictures::WindowPictures(const QString &folder) : m_folder(folder)
{
    QDir().mkpath(folder);
}

void WindowPictures::settle(int ms)
{
    QElapsedTimer t;
    t.start();
    // One pass over the events is not enough, as answers from the window manager arrive later. The
    // short sleep keeps the loop from spinning.
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

QString WindowPictures::nextPath(const QString &name)
{
    // The number rises even when the save then fails, so the first file is 01 and a failure leaves
    // a gap.
    ++m_numer;
    // A window's caption may hold a slash ("Import/Export ..."): in a file name it would name a folder.
    QString plik = name;
    plik.replace(QLatin1Char('/'), QLatin1Char('-'));
    // The name is filled in last, so a percent sign in it is not taken for a place marker. A third
    // picture named "Import/Export" becomes "03-Import-Export.png".
    return QDir(m_folder).filePath(QStringLiteral("%1-%2.png").arg(m_numer, 2, 10, QLatin1Char('0')).arg(plik));
}

bool WindowPictures::save(QWidget *window, const QString &name)
{
    if (!window)
        return false;
    // A control inside a window leads to a picture of its whole top-level window.
    QWidget *okno = window->window();
    okno->raise();
    okno->activateWindow();
    settle();
    QPixmap obraz;
    if (realDisplay() && okno->screen()) {
        const QRect r = okno->frameGeometry();
        obraz = okno->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    } else {
        obraz = okno->grab();
    }
    const QString plik = nextPath(name);
    const bool ok = !obraz.isNull() && obraz.save(plik, "PNG");
    std::fprintf(stdout, "%s%s\n", plik.toLocal8Bit().constData(), ok ? "" : "  (nie zapisano)");
    std::fflush(stdout);
    return ok;
}

bool WindowPictures::saveScreen(const QString &name)
{
    settle();
    QScreen *ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return false;
    const QPixmap obraz = ekran->grabWindow(0);
    const QString plik = nextPath(name);
    const bool ok = !obraz.isNull() && obraz.save(plik, "PNG");
    std::fprintf(stdout, "%s%s\n", plik.toLocal8Bit().constData(), ok ? "" : "  (nie zapisano)");
    std::fflush(stdout);
    return ok;
}

void WindowPictures::saveModal(const QString &name, const std::function<void()> &open,
                               const std::function<void(QWidget *)> &inside)
{
    // Remembered so that a modal window already open is not mistaken for the new one and closed.
    QWidget *before = QApplication::activeModalWidget();
    // The name and `inside` are copied because this runs later, and this object must still exist
    // then.
    QTimer::singleShot(300, qApp, [this, name, inside, before] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == before) {
            std::fprintf(stderr, "Nie otwarto okna: %s\n", name.toLocal8Bit().constData());
            return;
        }
        save(window, name);
        if (inside)
            inside(window);
        if (auto *d = qobject_cast<QDialog *>(window))
            d->reject();
        else
            window->close();
    });
    open();
}

} // namespace ui
