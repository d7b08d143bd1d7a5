#include "help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sys {

QString helpFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kelm/help"));
}

QString helpPage(const QString &folder, const QString &topic)
{
    QString temat = topic.trimmed();
    temat.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (temat.isEmpty())
        temat = QStringLiteral("index.html");
    if (temat.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(temat))
        return {};
    const QStringList czesci = temat.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (czesci.isEmpty())
        return {};
    QDir katalog(folder);
    if (!katalog.exists())
        return {};
    for (int i = 0; i < czesci.size(); ++i) {
        const QString &czesc = czesci[i];
        if (czesc == QLatin1String("..") || czesc == QLatin1String("."))
            return {};
        const bool ostatnia = i == czesci.size() - 1;
        const QStringList wpisy = katalog.entryList(ostatnia ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
        QString znaleziony;
        for (const QString &w : wpisy) {
            if (w == czesc) {
                znaleziony = w;
                break;
            }
            if (znaleziony.isEmpty() && w.compare(czesc, Qt::CaseInsensitive) == 0)
                znaleziony = w;
        }
        if (znaleziony.isEmpty())
            return {};
        if (ostatnia)
            return QFileInfo(katalog.filePath(znaleziony)).absoluteFilePath();
        katalog.cd(znaleziony);
    }
    return {};
}

} // namespace sys
