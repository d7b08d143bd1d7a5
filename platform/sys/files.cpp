#include "files.h"

#include <QDir>
#include <QSaveFile>

namespace sys {

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error,
                         QFileDevice::Permissions permissions)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(shown, file.errorString()));
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Nie można ustawić uprawnień pliku %1: %2").arg(shown, reason));
    }
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Błąd zapisu pliku %1: %2").arg(shown, reason));
    }
    if (!file.commit())
        return fail(QStringLiteral("Nie można zapisać pliku %1: %2").arg(shown, file.errorString()));
    if (error)
        error->clear();
    return true;
}

} // namespace sys
