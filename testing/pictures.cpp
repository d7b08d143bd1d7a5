/*
 * Keeps the picture folder and the picture names in function-local statics, so that pictures can
 * register during static initialization, in whatever order, before main reads the list.
 */
#include "testing/pictures.h"

#include <QCoreApplication>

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

void letPaint()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

} // namespace testenv
