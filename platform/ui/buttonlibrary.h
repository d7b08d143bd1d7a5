#pragma once
// The button-image library, loaded by file name while a window or data module is being
// built: take the pictures by name, keep copies, and let the library go again.
// Without the library every picture is null and windows keep their captions.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace ui {

class ButtonLibrary {
public:
    // The file name the programs use; QLibrary adds the platform's prefix and suffix.
    static constexpr const char *fileName = "buttons";

    // Loads `libraryName` from the program's own folder first, then from the system's
    // library search path.
    explicit ButtonLibrary(const QString &libraryName = QString::fromLatin1(fileName));
    // Loads `libraryName` from `folder` only.
    ButtonLibrary(const QString &libraryName, const QString &folder);
    // Frees the library; pictures taken from it stay valid.
    ~ButtonLibrary();
    ButtonLibrary(const ButtonLibrary &) = delete;
    ButtonLibrary &operator=(const ButtonLibrary &) = delete;

    bool loaded() const { return m_image != nullptr; }
    // Why loading failed; empty when it did not.
    QString errorString() const { return m_error; }

    // The picture called `name` (e.g. "D_ANULUJ"); null when the library is not loaded or
    // holds no such picture.
    QImage image(const char *name) const;
    // The same as a pixmap, for buttons and image lists; needs a GUI application.
    QPixmap picture(const char *name) const;

private:
    // The library's entry point (buttons/przyciski.h, kelm_button_image).
    using ImageEntry = bool (*)(const char *name, QImage *out);

    bool tryLoad(const QString &path);

    QString m_path;      // the held library's key in the process-wide count
    ImageEntry m_image = nullptr;
    QString m_error;
};

} // namespace ui
