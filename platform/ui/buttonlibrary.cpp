#include "buttonlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QMutex>
#include <map>
#include <memory>

namespace ui {

namespace {

constexpr const char *entryName = "kelm_button_image";

// QLibrary objects of one file name share one handle, and a single unload() frees it for all
// of them. The data module and a window being built may hold the library at the same time,
// so the users are counted here and the library is freed when the last one lets go.
struct Held {
    std::unique_ptr<QLibrary> library;
    int users = 0;
};

QMutex &heldMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<QString, Held> &heldLibraries()
{
    static std::map<QString, Held> held;
    return held;
}

QLibrary *acquire(const QString &path, QString *error)
{
    QMutexLocker lock(&heldMutex());
    auto &held = heldLibraries();
    if (auto it = held.find(path); it != held.end()) {
        ++it->second.users;
        return it->second.library.get();
    }
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        *error = library->errorString();
        return nullptr;
    }
    QLibrary *raw = library.get();
    held.emplace(path, Held{std::move(library), 1});
    return raw;
}

void release(const QString &path)
{
    QMutexLocker lock(&heldMutex());
    auto &held = heldLibraries();
    const auto it = held.find(path);
    if (it == held.end() || --it->second.users > 0)
        return;
    it->second.library->unload();
    held.erase(it);
}

} // namespace

ButtonLibrary::ButtonLibrary(const QString &libraryName)
{
    // Next to the program first, as an installation keeps it; then wherever the system finds it.
    if (QCoreApplication::instance() && tryLoad(QDir(QCoreApplication::applicationDirPath()).filePath(libraryName)))
        return;
    tryLoad(libraryName);
}

ButtonLibrary::ButtonLibrary(const QString &libraryName, const QString &folder)
{
    tryLoad(QDir(folder).absoluteFilePath(libraryName));
}

ButtonLibrary::~ButtonLibrary()
{
    if (m_image)
        release(m_path);
}

bool ButtonLibrary::tryLoad(const QString &path)
{
    QLibrary *library = acquire(path, &m_error);
    if (!library)
        return false;
    const auto entry = reinterpret_cast<ImageEntry>(library->resolve(entryName));
    if (!entry) {
        // Some other library of that name: not ours to keep.
        m_error = library->errorString();
        release(path);
        return false;
    }
    m_path = path;
    m_image = entry;
    m_error.clear();
    return true;
}

QImage ButtonLibrary::image(const char *name) const
{
    QImage out;
    if (!m_image || !name || !m_image(name, &out))
        return QImage();
    return out;
}

QPixmap ButtonLibrary::picture(const char *name) const
{
    // Pixmaps exist only in a GUI application; elsewhere there is nothing to put them on.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QPixmap();
    const QImage img = image(name);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

} // namespace ui
