#pragma once
// A company database for one more fiscal year of an existing installation, made without windows
// as the wizard's company page makes it (the creation scripts with the start data, the year's
// periods) and registered as the console registers it: a row of the database register of its
// own, the year before's database naming it as its next year's and the new one naming that as
// its previous year's, and every user with access to the year before given access to it.
// Used by "Administrator --create-year-database".

#include <QString>
#include <QStringList>

struct WynikBazyRoku {
    QString sSciezka;   // the new database's file
    QString sNazwa;     // its name in the register
    QString sPoprzednia; // the registered database of the year before it links to; empty: none
};

// Embedded installations only (config.kcf in sFolder naming a local administration database).
// Whole or not at all: the database is built under a working name and put in place and
// registered only when complete; a year already registered, or a file standing at the new
// database's place, is refused. False with *sBlad in Polish on any failure.
bool utworzBazeRoku(const QString &sFolder, int iRok, bool bDaneStartowe, QString *sBlad, WynikBazyRoku *wynik = nullptr);

// "--create-year-database FOLDER --year YYYY [--no-start-data]"; returns the exit code.
int uruchomTworzenieBazyRoku(const QStringList &argumenty);
// True when the arguments ask for it.
bool czyTworzenieBazyRoku(const QStringList &argumenty);
