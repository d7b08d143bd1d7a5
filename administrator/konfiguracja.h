#pragma once
// config.kcf: the one 416-byte record through which every program of the installation
// finds the administration database. Little-endian, no header; texts in code page 1250,
// zero-terminated, at most 99 bytes each.

#include <QByteArray>
#include <QString>

struct RekordKonfiguracji {
    static constexpr int iRozmiar = 416;
    static constexpr int iDlugoscTekstu = 100; // bytes of each text field, its zero included

    qint32 iStala1 = 10;
    qint32 iStala2 = 100;
    QString sHost;      // server host; empty for a local database
    QString sArchiwum;  // read by no program
    QString sFirebird;  // the engine's folder on this workstation
    QString sBazaAdmin; // the administration database's path as the server sees it
    quint8 bSieciowa = 0; // non-zero: reached as sHost + ":" + sBazaAdmin
    qint32 iStala3 = 123;

    // The connection string of the administration database.
    QString sPolaczenie() const;

    // The record's 416 bytes; false (and *sBlad) when a text does not fit its field or
    // holds a character code page 1250 lacks.
    bool bDoBajtow(QByteArray *wynik, QString *sBlad = nullptr) const;
    // Reads the fields from the first 416 bytes; false when fewer are given.
    static bool bZBajtow(const QByteArray &dane, RekordKonfiguracji *wynik);
};

// Writes the record whole (a temporary file in the same folder renamed over the target);
// on failure the old file stays as it was and *sBlad says why.
bool bZapiszKonfiguracje(const QString &sPlik, const RekordKonfiguracji &rekord, QString *sBlad = nullptr);
// Reads the record; false with *sBlad when the file is missing, unreadable or too short.
bool bWczytajKonfiguracje(const QString &sPlik, RekordKonfiguracji *rekord, QString *sBlad = nullptr);
