#pragma once
// The bank files read back by the independent reader (sprawdz_zbior.py): its records as JSON.

#include <QJsonArray>
#include <QString>

namespace przelewy {

// The records of the file; the test fails when the reader finds the file faulty.
QJsonArray rekordyZbioru(const QString &plik, int procedura);

} // namespace przelewy
