#pragma once
// What the RB-27 and RB-28 budget reports write: a report's head and line amounts, its lines
// computed by the database's procedure, a line added or deleted, a report deleted or booked.
// Each is one piece of work in the transaction it is given, committed retaining there; a
// failure undoes that piece alone and is thrown.

#include <sys/decimal.h>

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
class Transaction;
} // namespace fb

class ZapisSprawozdaniaRB {
public:
    // iRodzaj: 0 RB-27, 1 RB-28.
    ZapisSprawozdaniaRB(fb::Database *db, fb::Transaction *tr, int iRodzaj);

    // The report's table (its lines' table is this name with _POZ).
    static QString sTabela(int iRodzaj);

    // One line's amounts by its ID, in the order of `kolumny`.
    using Kwoty = QList<QPair<int, QList<sys::Decimal>>>;
    // Writes the head (iId <= 0: a new report, numbered here) and every line's amounts. The
    // report's ID.
    int iZapisz(int iId, int iOkres, const QString &sNazwa, const QDate &tPowstania, const QStringList &kolumny,
                const Kwoty &pozycje);
    // Computes the report's lines by the database's procedure from the parameter texts and keeps
    // the parameters (sParametry) with the report. The number of lines the procedure gave.
    int iWylicz(int iId, int iOkres, const QStringList &teksty, const QString &sParametry);
    // A new line of the classification; its ID.
    int iDodajPozycje(int iId, const QString &sKlasyfikacja, const QString &sDzial, const QString &sParagraf);
    void vUsunPozycje(int iId, int iPozycja);
    // The report with its lines; booking it.
    void vUsun(int iId);
    void vZaksieguj(int iId);

private:
    fb::Database *m_db;
    fb::Transaction *m_tr;
    int m_iRodzaj;
};
