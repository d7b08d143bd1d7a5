#include "buttons/przyciski.h"

#include <QImage>
#include <QString>

Przyciski::Przyciski() = default;
Przyciski::~Przyciski() = default;

namespace {

// Picture names are upper-case letters, digits and underscores; anything else (a path, an
// empty name) could reach another part of the process's resource tree, so it is refused.
bool isPictureName(const char *name)
{
    if (!name || !*name)
        return false;
    for (const char *p = name; *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
        if (p - name > 64)
            return false;
    }
    return true;
}

} // namespace

extern "C" bool kelm_button_image(const char *name, QImage *out)
{
    if (!out || !isPictureName(name))
        return false;
    QImage image;
    if (!image.load(QStringLiteral(":/kelm/buttons/") + QLatin1String(name), "PNG"))
        return false;
    *out = std::move(image);
    return true;
}
