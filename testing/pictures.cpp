#include "testing/pictures.h"

namespace testenv {

namespace {

QString &folder()
{
    static QString f;
    return f;
}

} // namespace

QString pictureFolder()
{
    return folder();
}

void setPictureFolder(const QString &f)
{
    folder() = f;
}

QStringList &pictureNames()
{
    static QStringList names;
    return names;
}

bool listPicture(const char *name)
{
    pictureNames() << QString::fromLatin1(name);
    return true;
}

} // namespace testenv
