/*
 * Runs the Python reader from the resources on a bank file and parses its JSON, giving an empty
 * array when the script cannot be opened.
 */
#include "czytnik.h"

#include "testing/testenv.h"

#include <QFile>
#include <QJsonDocument>

namespace przelewy {

QJsonArray rekordyZbioru(const QString &plik, int procedura)
{
    QFile skrypt(QStringLiteral(":/przelewy/sprawdz_zbior.py"));
    if (!skrypt.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wynik =
        testenv::runPython(QString::fromUtf8(skrypt.readAll()), {plik, QString::number(procedura)});
    return QJsonDocument::fromJson(wynik).array();
}

} // namespace przelewy
