#pragma once
// Settlement tests' fixture: a few settlement accounts of counterparties and postings on them
// with their dates, and pairings written straight into the items.

#include "testing/ksiegi.h"

#include <QDate>
#include <QList>

namespace rozrachunki {

using ksiegi::Ksiegi;

// Two settlement accounts of counterparties under 201, one under 202, and 130 beside them.
struct Konta {
    explicit Konta(Ksiegi &k) : k(k)
    {
        const int s201 = k.idKonta(QStringLiteral("201"));
        const int s202 = k.konto(QStringLiteral("202"), 0, 1, 1, 2);
        kontrA = k.kontrahent(QStringLiteral("00001"), QStringLiteral("Alfa"));
        kontrB = k.kontrahent(QStringLiteral("00002"), QStringLiteral("Beta"));
        a = k.konto(QStringLiteral("201-00001"), s201, 1);
        b = k.konto(QStringLiteral("201-00002"), s201, 1);
        c = k.konto(QStringLiteral("202-00001"), s202, 1);
        k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID IN (?, ?)"), {kontrA, a, c});
        k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontrB, b});
        dok = k.dokument(3);
    }
    // A posting with its dates set (operation, payment; empty payment: none).
    int dekret(const QString &wn, const QString &ma, const QString &kwota, const QString &rach,
               const QDate &operacja = QDate(ksiegi::kRok, 3, 1), const QDate &platnosc = QDate(), int dokument = 0)
    {
        const int id = k.dekret(dokument ? dokument : dok, ++lp, wn, ma, kwota, rach);
        k.sql(QStringLiteral("UPDATE JV_DEKRETY SET DATA_OP_GOSP = ?, DATA_PLATNOSCI = ? WHERE ID = ?"),
              {QDateTime(operacja, QTime(0, 0)), platnosc.isValid() ? QVariant(QDateTime(platnosc, QTime(0, 0))) : QVariant(), id});
        return id;
    }
    int pozycja(int dekret, int konto)
    {
        return k.wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ? AND ID_KONTO = ?"), {dekret, konto}).toInt();
    }
    // Pairs the items under one new key settled on the day.
    int paruj(const QList<int> &pozycje, const QDate &dzien)
    {
        const int klucz = k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_JV_KLUCZ_ROZ, 1) FROM RDB$DATABASE")).toInt();
        for (int p : pozycje)
            k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, DATA_ROZLICZENIA = ? WHERE ID = ?"),
                  {klucz, QDateTime(dzien, QTime(0, 0)), p});
        return klucz;
    }
    QStringList stany(int konto)
    {
        return k.wiersze(QStringLiteral("SELECT RACH_PAR, KWOTA_WN, KWOTA_MA, IIF(KLUCZ > 0, 'k', '-1'), PAROWANY, "
                                        "COALESCE(CAST(DATA_ROZLICZENIA AS DATE), 'open') FROM JV_ROZRACHUNKI "
                                        "WHERE ID_KONTO = ? ORDER BY ID"), {konto});
    }

    Ksiegi &k;
    int kontrA = 0, kontrB = 0, a = 0, b = 0, c = 0, dok = 0, lp = 0;
};

} // namespace rozrachunki
