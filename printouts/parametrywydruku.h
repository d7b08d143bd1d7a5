#pragma once
// Reading a printout's parameter lines by position. A line that is missing or not a number
// stops the printout with a message naming the printout and the line (the selection window
// shows it and offers the list again), so a short list never prints from made-up values.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace parametry {

inline QString sLinia(const QStringList &linie, int i, int iWydruk)
{
    if (i < 0 || i >= linie.size())
        throw std::runtime_error(QStringLiteral("Wydruk W%1: lista parametrów nie ma wiersza %2.")
                                     .arg(iWydruk)
                                     .arg(i)
                                     .toStdString());
    return linie.at(i);
}

inline int iLinia(const QStringList &linie, int i, int iWydruk)
{
    const QString s = sLinia(linie, i, iWydruk).trimmed();
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Wydruk W%1: wiersz %2 listy parametrów (\"%3\") nie jest liczbą.")
                                     .arg(iWydruk)
                                     .arg(i)
                                     .arg(s)
                                     .toStdString());
    return n;
}

} // namespace parametry
