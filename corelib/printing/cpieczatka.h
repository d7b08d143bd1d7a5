#pragma once
// Dresses a finished report before the preview: the company's letterhead stamp and the title in
// the page header, the caller's sort and filter lines in the title band, the footer line in the
// bottom margin of every page, and lines beside a band's fields on request.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
class Transaction;
}
namespace report {
class Band;
class Report;
}

class CPieczatka {
public:
    // The stamp rows are read through `db`/`tr` (the administration database). `sWersja` is the
    // program's version caption ("… ver. 4.1 kompilacja 17.05"), kept up to "ver. 4.1";
    // `sStopka` the installation's footer address text (may be empty).
    CPieczatka(fb::Database *db, fb::Transaction *tr, const QString &sWersja, const QString &sFormatDaty,
               const QString &sStopka = {});

    void vWstawPieczatke(report::Report *rep, int iLewy, int iMinWysokosc, int iFirma);
    void vWstawStopke(report::Report *rep, int iNumer, const QDateTime &tData);
    // The same footer with the printout's code text (" ( M5.2 ) ") before " - Drukowano dnia ".
    void vWstawStopke(report::Report *rep, const QString &sKod, const QDateTime &tData);
    // Empty dates print as empty texts: the report layer's data fields already print a null
    // value as nothing, so only a field's own print rule remains to be kept, which it is.
    void vUstawPusteDaty(report::Report *rep);
    void vWstawParametryWydruku(report::Report *rep, const QStringList *parametry);
    void vPrzesunNumerStrony(report::Band *band, int iGora);
    void vWstawLinie(report::Band *band, bool bPionowe, bool bPoziome);

    QString sWersja() const { return m_wersja; }
    // The installation's footer address text (empty when the installation sets none).
    static QString sStopkaInstalacji();
    // The title split in two at the first blank found from its middle towards its start.
    static QStringList podzielTytul(const QString &tytul);

private:
    void vStopka(report::Report *rep, const QString &sPrzedData, const QDateTime &tData);

    QString m_wersja, m_formatDaty, m_stopka;
    fb::Database *m_db;
    fb::Transaction *m_tr; // the session's; the rows are read in a short transaction of their own
};
