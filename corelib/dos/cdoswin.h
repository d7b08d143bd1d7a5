#pragma once
// The exchange with the DOS edition and the outside DOS invoicing system: the administrator's
// switches and paths of the DOS files, each file's letter standard, the letter conversion both
// ways and the helpers every exchange shares. One short-lived object per exchange: made with
// the company database and the transaction of the exchange, one operation, deleted.

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <dbf/table.h>

#include <QObject>
#include <QString>

class QWidget;

class CDosWin {
public:
    CDosWin(QObject *owner, fb::Database *db, fb::Transaction *tr);

    // DOS file to text: the standard's Polish letters translated, apostrophes made blanks.
    static QString sKonwersja(const QByteArray &text, int iStandart);
    // Text to a DOS file's bytes: the 18 letters in the standard's codes (0: plain letters).
    static QByteArray sKonwersjaDos(const QString &text, int iStandart);
    // Copies one field of a DOS table's record into the target's column by kind: 'b' boolean,
    // 'd' date, 'f' and 'i' numbers (exact), 's' text through sKonwersja and cut to the
    // column, 'v' as stored. A field the table lacks, or one that cannot be read, leaves NULL;
    // a column the target lacks throws to the caller.
    static void vPodstawPole(fb::DataSet &target, const QString &sPoleDocelowe, const dbf::Table &zrodlo,
                             int iRekord, const QString &sPoleZrodlowe, char cRodzaj, int iStandart);
    // The generator's next value; 0 on any failure.
    int iPobierzGenerator(const QString &sGenerator, int iKrok = 1);
    // Digits only, a dash each time the text reaches 2, 7, 12, 17, 22 or 27 characters.
    static QString sMaskaBank(const QString &sKonto);
    // The stored path up to its file's own name (kept separator); empty when the name is not in it.
    static QString sKatalog(const QString &sSciezka, const QString &sPlik);

    // Runs one of the DOS edition's exchange programs (the installation's command line) with
    // the parameter text in the folder given, awaiting it at most the time given. False with
    // a Polish reason when it is not configured or did not end well; nothing is ever run from
    // a path the database holds.
    bool bUruchomProgram(const QString &sProgram, const QString &sParametr, const QString &sKatalog,
                         int iCzasMs, QString *sPowod) const;

    QObject *Owner = nullptr;
    fb::Database *dbBaza = nullptr;
    fb::Transaction *tsnTransakcja = nullptr;
    int iCzasOczekiwania = 1000;
    QString sSciezkaKontr, sKatalogKontr;
    QString sSciezkaJV, sKatalogJV;
    QString sSciezkaKNR, sKatalogKNR;
    bool bAktKontr = false;
    bool bAktJV = false;
    bool bAktKNR = false;
    bool bKontrPKRazem = false;
    int iStandartKontr = 0;
    int iStandartJV = 0;
    int iStandartFakt = 0;
    // The exchange programs' command lines: the installation's machine-wide settings
    // ProgramKontrahentowDOS and ProgramRozrachunkowDOS (for example an emulator with its
    // fixed arguments); the parameter text is appended as the last argument.
    QString sProgramKontr;
    QString sProgramKNR;
};

inline const QString kUstawienieProgramKontr = QStringLiteral("ProgramKontrahentowDOS");
inline const QString kUstawienieProgramKNR = QStringLiteral("ProgramRozrachunkowDOS");
