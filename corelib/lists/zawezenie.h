#pragma once
// A picker opened narrowed to a typed text searches the database for it: the books keep their
// texts in code page 1250, and a letter outside it (Cyrillic, an emoji) cannot be searched for.

#include <QString>

class QWidget;

// Whether the narrowing text can be searched for; when not, one box names the field narrowed
// by (its title in the window's grid, else its name) and the letter, and says the list shows
// every row: the caller opens it without the narrowing.
bool bZawezenieWykonalne(QWidget *okno, const QString &sPole, const QString &sTekst);
