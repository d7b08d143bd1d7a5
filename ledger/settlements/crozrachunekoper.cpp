/*
 * Settles one reference item against candidates in two stages, first in memory and then in the
 * database. The constructor loads the reference row, vDodajPozycje collects pairings in a list the
 * object owns, and each change of the list recomputes the used and remaining amounts.
 * iZapiszParowanie then writes the pairings one by one, each closing a piece of the candidate and
 * an equal piece of the reference under a shared new key. Writing leaves the list and the sums as
 * they were, so they describe what was prepared, not what the database holds.
 */
#include "crozrachunekoper.h"

#include <fb/dataset.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDateTime>
#include <stdexcept>
#include <ui/failures.h>

namespace {

sys::Decimal grosze(const sys::Decimal &d) { return d.rescaled(2); }
sys::Decimal modul(const sys::Decimal &d) { return d.isNegative() ? -d : d; }

// A column missing from the dataset reads the same as a NULL one, here as an empty string, so
// datasets with fewer columns can be used. liczba and dzien follow the same rule with 0 and an
// invalid date.
QString tekst(fb::DataSet *z, const char *pole)
{
    fb::Field *f = z->findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asString() : QString();
}

int liczba(fb::DataSet *z, const char *pole)
{
    fb::Field *f = z->findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QDate dzien(fb::DataSet *z, const char *pole)
{
    fb::Field *f = z->findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// An invalid date becomes a null variant, so the database gets NULL.
QVariant wartoscDaty(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

} // namespace

void CRozrachunekPoz::vUstawPozycje(int iIdRoz, int iIdDekret, const QDate &dataOperacji, const QDate &dataPlatnosci,
                                    const QString &rachunek, const QString &opis, bool stronaWn)
{
    iIDRoz = iIdRoz;
    iIDDekret = iIdDekret;
    dtDataOperacji = dataOperacji;
    dtDataPlatnosci = dataPlatnosci;
    sRachunek = rachunek;
    sOpis = opis;
    bStronaWn = stronaWn;
}

// Copies the reference's data into the pairing, so that iZapiszPozycje finds both halves of the
// pair in one object.
void CRozrachunekPoz::vUstawRozrachunek(int iIdRoz, int iIdDekret, const QDate &dataOperacji, const QDate &dataPlatnosci,
                                        const QString &rachPar, const QString &opis)
{
    iIDRozPar = iIdRoz;
    iIDDekretPar = iIdDekret;
    dtDataOperacjiPar = dataOperacji;
    dtDataPlatnosciPar = dataPlatnosci;
    sRachPar = rachPar;
    sOpisPar = opis;
}

// The user name is cut to 10 characters once, here, for all later writes. Without a query the
// database pointers stay null and iZapiszPozycje returns 0.
CRozrachunekOper::CRozrachunekOper(fb::Query *rozrachunek, fb::UpdateSql *, const QString &uzytkownik)
    : sUzytkownik(uzytkownik.left(10))
{
    if (rozrachunek) {
        dbBaza = rozrachunek->database();
        tsnBaza = rozrachunek->transaction();
        vWczytajRozrachunek(rozrachunek);
    }
}

CRozrachunekOper::~CRozrachunekOper() { vCzyscPozycje(); }

void CRozrachunekOper::vWczytajRozrachunek(fb::DataSet *z)
{
    // With no usable row the members keep their defaults, so iID stays 0.
    if (!z->active() || z->isEmpty() || liczba(z, "ID") <= 0)
        return;
    iID = liczba(z, "ID");
    iIDDekret = liczba(z, "ID_DEKRET");
    iIDKonto = liczba(z, "ID_KONTO");
    sRachPar = tekst(z, "RACH_PAR");
    // The credit side wins for an item on both sides.
    bStronaWn = liczba(z, "STRONA_MA") != 1 && liczba(z, "STRONA_WN") == 1;
    fb::Field *kwota = z->findField(bStronaWn ? QStringLiteral("KWOTA_WN") : QStringLiteral("KWOTA_MA"));
    dKwota = kwota && !kwota->isNull() ? grosze(kwota->asDecimal()) : sys::Decimal(0, 2);
    dtDataOperacji = dzien(z, "DATA_OPERACJI");
    dtDataPlatnosci = dzien(z, "DATA_PLATNOSCI");
    sOpis = tekst(z, "NUMER_DOK") + QLatin1Char('[') + tekst(z, "LP") + QLatin1Char(']');
    vPrzeliczSumy();
}

// Works on absolute values, so a reference of -100.00 with a piece of -60.00 shows 60.00 used and
// 40.00 left. The remainder may go below zero: pieces of 70.00 and 50.00 on 100.00 leave -20.00.
// Nothing is refused here; vParujWiersz checks the amounts when writing.
void CRozrachunekOper::vPrzeliczSumy()
{
    dWykorzystano = sys::Decimal(0, 2);
    for (const CRozrachunekPoz *p : lstPozycje)
        dWykorzystano += modul(p->dKwota);
    dPozostalo = grosze(modul(dKwota) - dWykorzystano);
}

void CRozrachunekOper::vDodajPozycje(fb::DataSet *kandydaci, const sys::Decimal &kwota)
{
    if (!kandydaci || !kandydaci->active() || kandydaci->isEmpty())
        return;
    const int iIdRoz = liczba(kandydaci, "ID_ROZ");
    for (CRozrachunekPoz *p : lstPozycje)
        if (p->iIDRoz == iIdRoz) {
            // One candidate keeps one entry, so 60.00 and a later 15.00 are written as a single
            // piece of 75.00 under one key.
            p->dKwota = grosze(p->dKwota + kwota);
            vPrzeliczSumy();
            return;
        }
    auto *p = new CRozrachunekPoz(grosze(kwota));
    p->vUstawPozycje(iIdRoz, liczba(kandydaci, "ID_DEKRET"), dzien(kandydaci, "DATA_OPERACJI"),
                     dzien(kandydaci, "DATA_PLATNOSCI"), tekst(kandydaci, "RACHUNEK"),
                     tekst(kandydaci, "NUMER_DOK") + QStringLiteral(" pozycja :") + tekst(kandydaci, "LP"),
                     liczba(kandydaci, "STRONA_MA") != 1 && liczba(kandydaci, "STRONA_WN") == 1);
    p->vUstawRozrachunek(iID, iIDDekret, dtDataOperacji, dtDataPlatnosci, sRachPar, sOpis);
    lstPozycje.append(p);
    vPrzeliczSumy();
}

int CRozrachunekOper::iUsunPozycje(int iPozycja)
{
    if (iPozycja < 1 || iPozycja > lstPozycje.size())
        return -1;
    CRozrachunekPoz *p = lstPozycje.takeAt(iPozycja - 1);
    // The ID is copied before the pairing is deleted, since the caller still needs it.
    const int id = p->iIDRoz;
    delete p;
    vPrzeliczSumy();
    return id;
}

void CRozrachunekOper::vCzyscPozycje()
{
    qDeleteAll(lstPozycje);
    lstPozycje.clear();
    vPrzeliczSumy();
}

sys::Decimal CRozrachunekOper::dSumaPozycji(int iIdRoz) const
{
    sys::Decimal suma(0, 2);
    for (const CRozrachunekPoz *p : lstPozycje)
        if (p->iIDRoz == iIdRoz)
            suma += p->dKwota;
    return suma;
}

// A failed pairing does not stop the rest, and the list order matters. With pieces of 70.00 and
// 50.00 on a reference of 100.00, the first leaves 30.00 open, the second is refused as too large,
// and the result is 1 with the reason in sBlad.
int CRozrachunekOper::iZapiszParowanie()
{
    int iIle = 0;
    for (CRozrachunekPoz *p : lstPozycje)
        if (iZapiszPozycje(p) == 1)
            ++iIle;
    return iIle;
}

int CRozrachunekOper::iZapiszPozycje(CRozrachunekPoz *poz)
{
    // An empty or unconnected pairing returns 0 without touching sBlad, so an earlier error text
    // may still stand there.
    if (!poz || !dbBaza || !tsnBaza || poz->dKwota.isZero())
        return 0;
    try {
        // The up to four row changes of one pair land together or not at all.
        fb::Savepoint punkt(*tsnBaza);
        // Firebird generators stand outside transactions, so a pair that fails later leaves a gap
        // in the keys.
        const qint64 iKlucz = fb::generatorNext(*dbBaza, *tsnBaza, QStringLiteral("KOD_JV_KLUCZ_ROZ"));
        if (iKlucz <= 0)
            throw std::runtime_error("Nie można pobrać klucza parowania.");
        // The reference's bill number goes first, the candidate's only when that is blank.
        // vParujWiersz gives it just to rows that have none of their own.
        const QString sRach = !poz->sRachPar.trimmed().isEmpty() ? poz->sRachPar : poz->sRachunek;
        // The pair counts as settled on the later of the two operation dates. An invalid QDate
        // sorts below valid ones, so a single missing date loses.
        const QDate dzien = qMax(poz->dtDataOperacji, poz->dtDataOperacjiPar);
        const sys::Decimal x = poz->dKwota;
        vParujWiersz(poz->iIDRoz, x, iKlucz, sRach, dzien, poz->sOpis + QStringLiteral(" / ") + poz->sOpisPar);
        // Items on opposite sides take pieces of the same sign: 40.00 debit closes 40.00 credit.
        // On the same side one must cancel the other, so a candidate of -40.00 takes 40.00 from
        // the reference.
        vParujWiersz(poz->iIDRozPar, poz->bStronaWn != bStronaWn ? x : -x, iKlucz, sRach, dzien,
                     poz->sOpisPar + QStringLiteral(" / ") + poz->sOpis);
        punkt.release();
        return 1;
    } catch (const std::exception &e) {
        sBlad = ui::failureText(e);
        return 0;
    }
}

// Reads the row again instead of relying on the prepared data, because an earlier pairing or
// another user may have changed it. The throws are caught in iZapiszPozycje, whose savepoint then
// undoes the other row as well.
void CRozrachunekOper::vParujWiersz(int iIdRoz, const sys::Decimal &kawalek, qint64 iKlucz, const QString &sRach,
                                    const QDate &dzien, const QString &sOpisPary)
{
    auto w = fb::executeQuery(dbBaza, tsnBaza,
                              QStringLiteral("SELECT STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ FROM JV_ROZRACHUNKI "
                                             "WHERE ID = ?"),
                              {iIdRoz});
    if (!w || w->eof())
        throw std::runtime_error("Rozrachunek nie istnieje.");
    const bool bWn = !w->field(0).isNull() && w->field(0).asInteger() == 1;
    const bool bMa = !w->field(1).isNull() && w->field(1).asInteger() == 1;
    const sys::Decimal kWn = w->field(2).isNull() ? sys::Decimal(0, 2) : grosze(w->field(2).asDecimal());
    const sys::Decimal kMa = w->field(3).isNull() ? sys::Decimal(0, 2) : grosze(w->field(3).asDecimal());
    if (w->field(4).isNull() || w->field(4).asInteger() != -1)
        throw std::runtime_error("Rozrachunek jest już sparowany.");
    w.reset();
    const sys::Decimal a = bMa ? kMa : kWn;
    // A piece larger than the item, or of the other sign, would leave a remainder of the wrong sign.
    if (a.isNegative() != kawalek.isNegative() || modul(kawalek) > modul(a))
        throw std::runtime_error("Kwota parowania przekracza kwotę rozrachunku.");
    const QString sOpis = sOpisPary.left(255);
    const QVariant dataRozl = wartoscDaty(dzien);
    const QVariant dzis(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A piece that covers the item closes the row itself, with no split.
    if (modul(a) == modul(kawalek)) {
        fb::executeImmediate(*dbBaza, *tsnBaza,
                             QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, "
                                            "RACH_PAR = IIF(COALESCE(RACH_PAR, '') = '', ?, RACH_PAR), DATA_ROZLICZENIA = ?, "
                                            "OPIS = ?, ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID = ?"),
                             {iKlucz, sRach, dataRozl, sOpis, sUzytkownik, dzis, iIdRoz});
        return;
    }
    // Split: for an item of 100.00 and a piece of 40.00 this row stays open with 60.00 and its key
    // of -1, and the insert below adds a paired row of 40.00.
    const sys::Decimal zero(0, 2);
    const QVariant kw = QVariant::fromValue(bWn ? kawalek : zero);
    const QVariant km = QVariant::fromValue(bMa ? kawalek : zero);
    fb::executeImmediate(*dbBaza, *tsnBaza,
                         QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_WN = KWOTA_WN - ?, KWOTA_MA = KWOTA_MA - ?, "
                                        "ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID = ?"),
                         {kw, km, sUzytkownik, dzis, iIdRoz});
    const qint64 iNowy = fb::generatorNext(*dbBaza, *tsnBaza, QStringLiteral("GEN_JV_ROZRACHUNKI_ID"));
    // Copies the account, posting, sides and dates from the original row but takes the amounts
    // from the parameters, so the reduction made just before does not affect them. The piece is
    // bound twice because each IIF keeps it only for its own side and writes 0 otherwise.
    fb::executeImmediate(
        *dbBaza, *tsnBaza,
        QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, "
                       "KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, "
                       "DATA_DODANIA, ZMIENIL, DATA_ZMIANY) "
                       "SELECT ?, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, IIF(STRONA_WN = 1, ?, 0), "
                       "IIF(STRONA_MA = 1, ?, 0), ?, IIF(COALESCE(RACH_PAR, '') = '', ?, RACH_PAR), 1, ?, DATA_PLATNOSCI, "
                       "DATA_OPERACJI, ?, ?, ?, NULL, NULL FROM JV_ROZRACHUNKI WHERE ID = ?"),
        {iNowy, QVariant::fromValue(kawalek), QVariant::fromValue(kawalek), iKlucz, sRach, sOpis, dataRozl, sUzytkownik,
         QVariant(QDateTime::currentDateTime()), iIdRoz});
}
