#pragma once
// Window rights for tests: the rights of a user on one window class in an installation's
// administration database, as the administration console grants them.

#include <QString>
#include <QStringList>

namespace testenv {

// Rights of `uzytkownik` on the window class `klasa` (view, change, add, delete levels). A class
// the installation does not know yet gets its AD_FORM row first.
void dodajPrawaOkna(const QString &adminDb, int uzytkownik, const QString &klasa, int podglad, int edycja,
                    int dopis, int usuwanie);

// A new active user "JAN<id>" with these rights on `klasa`; returns the user's id.
int uzytkownikZPrawami(const QString &adminDb, const QString &klasa, int podglad, int edycja, int dopis,
                       int usuwanie);

// What a refused action wrote: `przed` and `po` hold one "<name>: <state>" line a table (or
// row), read before and after; each line that differs gives "<name> written".
QStringList zapisane(const QStringList &przed, const QStringList &po);

} // namespace testenv
