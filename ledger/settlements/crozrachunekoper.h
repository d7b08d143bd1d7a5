#pragma once
// The pairing engine: one settlement item (the reference) settled against chosen candidate
// items of its account. Pairings are prepared in a list with the amount to settle each, and
// written on request, each pair under a key of its own; an item that the amount does not cover
// whole is split into its open remainder and a paired piece. Amounts are exact to the grosz.
// The engine writes in the reference dataset's transaction and never commits.

#include <sys/decimal.h>

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace fb {
class DataSet;
class Query;
class Database;
class Transaction;
class UpdateSql;
} // namespace fb

// One prepared pairing: a candidate and the amount to settle with it.
class CRozrachunekPoz {
public:
    explicit CRozrachunekPoz(const sys::Decimal &kwota) : dKwota(kwota) {}
    void vUstawPozycje(int iIdRoz, int iIdDekret, const QDate &dataOperacji, const QDate &dataPlatnosci,
                       const QString &rachunek, const QString &opis, bool stronaWn);
    void vUstawRozrachunek(int iIdRoz, int iIdDekret, const QDate &dataOperacji, const QDate &dataPlatnosci,
                           const QString &rachPar, const QString &opis);

    sys::Decimal dKwota; // with the sign of the candidate's amount
    int iIDRoz = 0;
    int iIDDekret = 0;
    QDate dtDataOperacji, dtDataPlatnosci;
    QString sRachunek;
    QString sOpis; // "FV/15 pozycja :2"
    bool bStronaWn = false;
    int iIDRozPar = 0;
    int iIDDekretPar = 0;
    QDate dtDataOperacjiPar, dtDataPlatnosciPar;
    QString sRachPar;
    QString sOpisPar;
};

class CRozrachunekOper {
public:
    // The reference item is the dataset's current row (an item joined with its posting's LP
    // and its document's NUMER_DOK); the pattern is the ledger module's update object of items.
    CRozrachunekOper(fb::Query *rozrachunek, fb::UpdateSql *wzor, const QString &sUzytkownik);
    ~CRozrachunekOper();
    CRozrachunekOper(const CRozrachunekOper &) = delete;
    CRozrachunekOper &operator=(const CRozrachunekOper &) = delete;

    // Prepares the amount of the candidate on the current row of a dataset with the columns of
    // JV_ROZRACHUNKI_PODPOWIEDZ; a candidate already in the list takes the amount on top.
    void vDodajPozycje(fb::DataSet *kandydaci, const sys::Decimal &kwota);
    // Takes out the pairing at a position counted from 1; its candidate's ID, or -1.
    int iUsunPozycje(int iPozycja);
    void vCzyscPozycje();
    // What is prepared of one candidate.
    sys::Decimal dSumaPozycji(int iIdRoz) const;
    // Writes every prepared pairing, each whole or not at all; how many were written.
    int iZapiszParowanie();
    // One pairing under one savepoint; 1 when written, 0 when it failed and left nothing behind.
    int iZapiszPozycje(CRozrachunekPoz *poz);

    fb::Database *dbBaza = nullptr;
    fb::Transaction *tsnBaza = nullptr;
    QString sUzytkownik;
    QList<CRozrachunekPoz *> lstPozycje;
    int iID = 0;
    int iIDDekret = 0;
    int iIDKonto = 0;
    QString sRachPar;
    QDate dtDataOperacji, dtDataPlatnosci;
    QString sOpis; // "FV/12[3]"
    bool bStronaWn = false;
    sys::Decimal dKwota{0, 2};
    sys::Decimal dWykorzystano{0, 2};
    sys::Decimal dPozostalo{0, 2};
    // The last failed pairing's error text.
    QString sBlad;

private:
    void vWczytajRozrachunek(fb::DataSet *rozrachunek);
    void vPrzeliczSumy();
    // One of the pair's two rows: paired whole, or split into its open remainder and the piece.
    void vParujWiersz(int iIdRoz, const sys::Decimal &kawalek, qint64 iKlucz, const QString &sRach, const QDate &dzien,
                      const QString &sOpisPary);
};
