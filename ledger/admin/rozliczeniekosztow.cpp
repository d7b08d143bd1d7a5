/*
 * Allocates a period's costs by stored algorithms and books each result as a ledger document.
 * rozliczKoszty gives every algorithm its own transaction, so a failure undoes only that
 * algorithm's document, and later algorithms see what earlier ones committed. Inside it
 * rozliczAlgorytm reads the definition, works out the indicator from formulas, has
 * pozycjeAlgorytmu turn positions into postings, evens out rounding and writes the batch. Formulas
 * and positions draw their account figures from one shared Prezentacja. daneWydruku then joins the
 * returned postings with the stored definitions for the printout.
 */
#include "rozliczeniekosztow.h"

#include "wzoryrozliczenia.h"

#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/rozliczeniekosztow.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>

#include <QHash>
#include <optional>
#include <utility>
#include <ui/failures.h>

namespace rozliczenie {

namespace {

// An account with its figures for the period; sKonto is trimmed here, while the prefix comparison
// uses the untrimmed text kept beside it.
struct Wiersz {
    QString sKonto;
    WierszKonta w;
};

struct Pozycja {
    int iLp = 0;
    bool bAktywna = false;
    QString sKonto, sTypOper, sKontoWyjscie, sStrona, sKontoWskaznik;
    // Empty and zero differ: without an amount the factor is 1.0, whereas an amount of zero makes
    // the posting zero and drops it.
    std::optional<sys::Decimal> kwota;
    bool bLiczWskaznik = false;
};

// NULL counts as 0.00, so sums need no separate test.
sys::Decimal dec(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal();
}

// The presentation's booked rows of the period, read once per algorithm (an algorithm sees the
// documents of those before it) and cut by each pattern's prefix in memory. The procedure
// works every account's figures out whatever prefix it is given and only then keeps the
// prefix's accounts, so one whole read costs what one read of a prefix did.
class Prezentacja {
public:
    // Keeps plain pointers, so the connection and the transaction must outlive this object.
    // Nothing is read until the first call of wiersze.
    Prezentacja(fb::Database *db, fb::Transaction *tr, int iOkres) : m_db(db), m_tr(tr), m_iOkres(iOkres) {}

    const QList<Wiersz> &wiersze(const QString &sWzor)
    {
        // The account's leading fixed characters narrow the rows; a wildcard or a letter ends them.
        QString sPrzedrostek;
        // At most three characters count: "501-01" gives "501", "40*" gives "40", "5X1" gives "5".
        // A pattern that starts with a star gives an empty prefix, which every account matches.
        for (const QChar c : sWzor.left(3)) {
            if (!c.isDigit() && c != QLatin1Char('-'))
                break;
            sPrzedrostek += c;
        }
        auto it = m_wiersze.find(sPrzedrostek);
        if (it != m_wiersze.end())
            return *it;
        // A flag of its own, because an empty list can also mean a period without rows, which
        // should not be queried again.
        if (!m_bWczytane) {
            auto q = fb::executeQuery(m_db, m_tr,
                                      QStringLiteral("SELECT KONTO, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA, "
                                                     "SALDO_KON_WN, SALDO_KON_MA FROM JV_PREZENTACJA_AGR(?, 1, NULL, 0, 0, NULL)"),
                                      {m_iOkres});
            for (; !q->eof(); q->next()) {
                Wiersz r;
                const QString sKonto = q->field(0).asString();
                r.sKonto = sKonto.trimmed();
                // Filled by position: the column order of the SELECT and the member order of
                // WierszKonta have to change together.
                r.w = {dec(q->field(1)), dec(q->field(2)), dec(q->field(3)), dec(q->field(4)),
                       dec(q->field(5)), dec(q->field(6)), dec(q->field(7)), dec(q->field(8))};
                m_wszystkie.append({sKonto, r});
            }
            m_bWczytane = true;
        }
        QList<Wiersz> lista;
        for (const auto &[sKonto, r] : std::as_const(m_wszystkie))
            if (sKonto.startsWith(sPrzedrostek))
                lista.append(r);
        // The reference points into the hash, and a later insert may move its entries, so callers
        // finish with it before asking for another pattern.
        return *m_wiersze.insert(sPrzedrostek, lista);
    }

private:
    fb::Database *m_db;
    fb::Transaction *m_tr;
    int m_iOkres;
    bool m_bWczytane = false;
    QList<std::pair<QString, Wiersz>> m_wszystkie; // the account as the procedure gave it, for the prefix
    QHash<QString, QList<Wiersz>> m_wiersze;
};

void log(const QString &sKategoria, const QString &sTekst)
{
    if (dmMain)
        tekstyMain()->vZapisLog(sKategoria, sTekst);
}

QString bladTekst(const std::exception &e)
{
    // A posting refusal carries its own text; other exceptions go through the general failure
    // text.
    if (const auto *b = dynamic_cast<const BladDekretu *>(&e))
        return b->tekst();
    return ui::failureText(e);
}

bool pasujeWejscie(const QString &sKonto, const QString &sWzor)
{
    log(QStringLiteral("bARKSprawdzKONTO"), QStringLiteral("Porównuję ") + sKonto + QStringLiteral(" oraz ") + sWzor);
    return bARKSprawdzKONTO(sKonto, sWzor);
}

// The positions' items for one algorithm; a position that cannot be read is left out.
QList<CRozlKosztPoz> pozycjeAlgorytmu(int iId, const QList<Pozycja> &pozycje, Prezentacja &prez, double dWskaznik)
{
    QList<CRozlKosztPoz> wynik;
    for (const Pozycja &p : pozycje) {
        if (!p.bAktywna)
            continue;
        try {
            const QList<Wiersz> &wiersze = prez.wiersze(p.sKonto);
            const int iGwiazdka = int(p.sKonto.indexOf(QLatin1Char('*')));
            // A three-character pattern or one with a star from the fourth character on, such as
            // "501" or "501*", gives one posting for the sum of its rows. Others, such as "501-01"
            // or "5*", give one posting for each matching account.
            const bool bSumowanie = p.sKonto.size() == 3 || iGwiazdka >= 3;
            // The indicator takes precedence over the position's own amount, which serves as a
            // factor here and not as a sum of money.
            const double dMnoznik = p.bLiczWskaznik ? dWskaznik : (p.kwota ? p.kwota->toDouble() : 1.0);
            // Builds one posting from a source account and its base amount; both output accounts
            // are derived from that source through the position's patterns.
            auto pozycja = [&](const QString &sZrodlo, const sys::Decimal &podstawa) {
                CRozlKosztPoz r;
                r.IdAlgorytmu = iId;
                r.Lp = p.iLp;
                r.KontoWejscie = sKontoWyjsciowe(sZrodlo, p.sKonto);
                r.TypOper = p.sTypOper;
                r.KwotaPodstawy = podstawa;
                r.KontoWyjscie = sKontoWyjsciowe(sZrodlo, p.sKontoWyjscie);
                r.Strona = p.sStrona.trimmed().toUpper();
                r.Mnoznik = dMnoznik;
                // Each posting is rounded to two places by itself: a base of 100.00 with a factor
                // of one third gives 33.33. The sum of a side can therefore miss the amount to
                // allocate, which rozliczAlgorytm evens out.
                r.Kwota = sys::Decimal::fromDouble(podstawa.toDouble() * dMnoznik, 2);
                // Only nonzero amounts on WN or MA pass. rozliczAlgorytm relies on this, as it
                // treats every posting that is not WN as MA.
                if (!r.Kwota.isZero() && (r.Strona == QLatin1String("WN") || r.Strona == QLatin1String("MA")))
                    wynik.append(r);
            };
            if (bSumowanie) {
                sys::Decimal suma(0, 2);
                for (const Wiersz &w : wiersze)
                    suma += dWartoscKolumny(w.w, p.sTypOper);
                // The first row's account stands for the whole sum. With no rows the account is
                // empty, but the sum is zero and the posting is dropped anyway.
                pozycja(wiersze.isEmpty() ? QString() : wiersze.first().sKonto, suma);
            } else {
                for (const Wiersz &w : wiersze) {
                    const sys::Decimal v = dWartoscKolumny(w.w, p.sTypOper);
                    // Zero is tested first, which spares the comparison and its log line for
                    // accounts that would give nothing.
                    if (!v.isZero() && pasujeWejscie(w.sKonto, p.sKonto))
                        pozycja(w.sKonto, v);
                }
            }
        } catch (const std::exception &e) {
            // A position that fails is logged and skipped, so the algorithm can still produce a
            // document from the others.
            log(QStringLiteral("vRozliczPozycje"), QStringLiteral("LP %1: %2").arg(p.iLp).arg(bladTekst(e)));
        }
    }
    return wynik;
}

// One algorithm in the run's transaction; throws on a refusal, the caller rolls back.
void rozliczAlgorytm(fb::Database *db, fb::Transaction &tr, int iId, int iOkres, int iRok, const QDateTime &tWprowadzenia,
                     WynikAlgorytmu &wynik, QList<CRozlKosztPoz> &run)
{
    auto a = fb::executeQuery(db, &tr,
                              QStringLiteral("SELECT NAZWA, AKTYWNY, ID_KOD_DOK, LICZNIK, LICZNIK_OPER, LICZNIK_WART, MIANOWNIK, "
                                             "MIANOWNIK_OPER, MIANOWNIK_WART, KSIEGOWAC, KSIEGOWAC_OPER, KSIEGOWAC_WART, MNOZNIK "
                                             "FROM JV_ALG_ROZL WHERE ID = ?"),
                              {iId});
    if (a->eof() || a->field(1).asInteger() != 1)
        return;
    wynik.sNazwa = a->field(0).asString();
    const int iKod = a->field(2).isNull() ? 0 : a->field(2).asInteger();

    QList<Pozycja> pozycje;
    // The order by ID matters when two positions share a number: the formula variable below takes
    // the first one it meets.
    auto qp = fb::executeQuery(db, &tr,
                               QStringLiteral("SELECT AKTYWNY, LP, KONTO, TYP_OPER, KWOTA, KONTO_WYJSCIE, STRONA_WYJSCIE, "
                                              "KONTO_WSKAZNIK, LICZ_WSKAZNIK FROM JV_ALG_ROZL_POZ WHERE ID_ALG_ROZL = ? ORDER BY ID"),
                               {iId});
    for (; !qp->eof(); qp->next()) {
        Pozycja p;
        // Inactive positions are kept in the list because formulas may still refer to them by
        // number; only pozycjeAlgorytmu leaves them out.
        p.bAktywna = qp->field(0).asInteger() == 1;
        p.iLp = qp->field(1).isNull() ? -1 : qp->field(1).asInteger();
        p.sKonto = qp->field(2).asString().trimmed();
        p.sTypOper = qp->field(3).asString().trimmed();
        if (!qp->field(4).isNull())
            p.kwota = qp->field(4).asDecimal();
        p.sKontoWyjscie = qp->field(5).asString().trimmed();
        p.sStrona = qp->field(6).asString();
        p.sKontoWskaznik = qp->field(7).asString().trimmed();
        p.bLiczWskaznik = qp->field(8).asInteger() == 1;
        pozycje.append(p);
    }

    // All its figures are used before the batch below writes anything, so the algorithm's own
    // postings never enter its calculation.
    Prezentacja prez(db, &tr, iOkres);
    // K<n>: the indicator accounts' values of the first position numbered n.
    const auto zmienna = [&](int n) -> sys::Decimal {
        sys::Decimal suma(0, 2);
        try {
            for (const Pozycja &p : pozycje) {
                if (p.iLp != n)
                    continue;
                // The first position with the number decides: without an indicator account the
                // variable is zero, and later positions with the same number are not tried.
                if (p.sKontoWskaznik.isEmpty())
                    return suma;
                for (const Wiersz &w : prez.wiersze(p.sKontoWskaznik)) {
                    if (bKontoWskaznikaPasuje(w.sKonto, p.sKontoWskaznik))
                        suma += dWartoscKolumny(w.w, p.sTypOper);
                    log(QStringLiteral("dARKOBliczSumeLP ") + w.sKonto, sKwota(suma));
                }
                return suma;
            }
        } catch (const std::exception &e) {
            log(QStringLiteral("dARKOBliczSumeLP"), bladTekst(e));
            // A failed read gives zero rather than the part summed so far.
            return sys::Decimal(0, 2);
        }
        return suma;
    };
    const auto operand = [&](int i) { return a->field(i).isNull() ? 1.0 : a->field(i).asFloat(); };
    const double dN = dObliczWzor(a->field(3).asString(), a->field(4).asString(), operand(5), zmienna);
    const double dD = dObliczWzor(a->field(6).asString(), a->field(7).asString(), operand(8), zmienna);
    double dA = dObliczWzor(a->field(9).asString(), a->field(10).asString(), operand(11), zmienna);
    // 250 over 1000 gives 0.25, so a base of 400.00 becomes 100.00. A zero denominator gives an
    // indicator of 0, and the positions that use it then drop out as zero amounts.
    const double dWskaznik = dD != 0 ? dN / dD : 0;
    // A multiplier that is NULL or zero leaves the amount as it is.
    if (!a->field(12).isNull() && a->field(12).asFloat() != 0)
        dA *= a->field(12).asFloat();
    const sys::Decimal kwotaA = sys::Decimal::fromDouble(dA, 2);

    QList<CRozlKosztPoz> elementy = pozycjeAlgorytmu(iId, pozycje, prez, dWskaznik);
    // The same four figures go onto every posting, so each one returned carries the calculation it
    // came from.
    for (CRozlKosztPoz &r : elementy) {
        r.Licznik = dN;
        r.Mianownik = dD;
        r.Wskaznik = dWskaznik;
        r.KwotaRozliczenia = kwotaA;
    }

    // Amounts as written: when both sides came to the same total but not to the amount to
    // allocate, the last posting of each side takes the difference, so the document stays
    // balanced and both sides show that amount.
    QList<sys::Decimal> doZapisu;
    sys::Decimal wn(0, 2), ma(0, 2);
    int iOstWn = -1, iOstMa = -1;
    for (int i = 0; i < elementy.size(); ++i) {
        // The amounts to book are a separate list, so the correction below does not touch Kwota,
        // which goes back to the caller as calculated.
        doZapisu.append(elementy[i].Kwota);
        if (elementy[i].Strona == QLatin1String("WN")) {
            wn += elementy[i].Kwota;
            iOstWn = i;
        } else {
            ma += elementy[i].Kwota;
            iOstMa = i;
        }
    }
    log(QStringLiteral("vARKZaokraglij"), sKwota(wn) + QStringLiteral(" i ") + sKwota(ma) + QStringLiteral("i") + sKwota(kwotaA));
    // Without an amount to allocate there is nothing to bring the sides to.
    if (iOstWn >= 0 && iOstMa >= 0 && wn == ma && wn != kwotaA && !kwotaA.isZero()) {
        // Three WN postings of 33.33 make 99.99; with MA also at 99.99 and 100.00 to allocate, the
        // last WN posting is booked as 33.34 and the last MA one gains 0.01 too. Sides that differ
        // from each other are booked as calculated.
        doZapisu[iOstWn] += kwotaA - wn;
        doZapisu[iOstMa] += kwotaA - ma;
    }

    const QDate dData = dDataDokumentu(iRok, iOkres);
    const QDateTime tData(dData, QTime(0, 0));
    // The allocation's document and postings as one batch of the ledger's posting interface.
    PaczkaDekretow paczka(dmFinanse, db, &tr);
    // The document comes first because every posting needs its id.
    const int iDok = paczka.iDokument(iOkres, -1, iKod, QString(), tData, tWprowadzenia, wynik.sNazwa,
                                      QStringLiteral("ARK [%1]").arg(iOkres));
    for (int i = 0; i < elementy.size(); ++i) {
        CRozlKosztPoz &r = elementy[i];
        const bool bWn = r.Strona == QLatin1String("WN");
        // The account goes into the first place for WN and into the second for MA, the other
        // staying empty. The new id is stored in the posting before it is handed back.
        r.IdDekretu = paczka.iDekret(iDok, bWn ? r.KontoWyjscie : QString(), bWn ? QString() : r.KontoWyjscie, doZapisu[i],
                                     wynik.sNazwa, tData, QDateTime(), QString(), 0, QString());
    }
    if (elementy.isEmpty()) {
        // The document row has already been requested by now. Returning before iDokument is set
        // leaves the caller without a positive id, and it rolls the transaction back.
        wynik.sBlad = QStringLiteral("Algorytm nie dał żadnego dekretu: dokument nie został utworzony.");
        return;
    }
    // Number and totals are read back from the table, so the progress line reports what the
    // database holds and not the sums worked out above.
    auto d = fb::executeQuery(db, &tr, QStringLiteral("SELECT NUMER_DOK, SUMA_WINIEN, SUMA_MA FROM JV_DOKUMENTY WHERE ID = ?"),
                              {iDok});
    wynik.iDokument = iDok;
    if (!d->eof()) {
        wynik.sNumerDok = d->field(0).asString();
        wynik.sumaWn = dec(d->field(1));
        wynik.sumaMa = dec(d->field(2));
    }
    run.append(elementy);
}

} // namespace

QString sKwota(const sys::Decimal &kwota)
{
    return sys::formatDecimal(kwota, 2);
}

// Periods map to dates within the year: 0 and below give 1 January, 12 and above give 31 December,
// the rest the last day of their month.
QDate dDataDokumentu(int iRok, int iOkres)
{
    if (iOkres <= 0)
        return QDate(iRok, 1, 1);
    if (iOkres >= 12)
        return QDate(iRok, 12, 31);
    // Going back a day from the next month's first copes with month lengths: period 2 gives 28 or
    // 29 February.
    return QDate(iRok, iOkres + 1, 1).addDays(-1);
}

WynikRozliczenia rozliczKoszty(fb::Database *db, const QList<int> &algorytmy, int iOkres, int iRok,
                               const QDateTime &tDataWprowadzenia, const std::function<void(const QString &)> &postep)
{
    WynikRozliczenia wynik;
    const auto linia = [&](const QString &s) {
        if (postep)
            postep(s);
    };
    for (const int iId : algorytmy) {
        WynikAlgorytmu w;
        w.iIdAlgorytmu = iId;
        QList<CRozlKosztPoz> elementy;
        // Declared outside the try block so that the catch below can still roll it back.
        fb::Transaction tr(db);
        try {
            tr.start();
            // The mark lives and dies with this transaction: nothing to restore after a failure.
            fb::executeQuery(db, &tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'KELM_ROZLICZENIE_KOSZTOW', '1') "
                                                     "FROM RDB$DATABASE"));
            auto n = fb::executeQuery(db, &tr, QStringLiteral("SELECT NAZWA, AKTYWNY FROM JV_ALG_ROZL WHERE ID = ?"), {iId});
            // A missing or inactive algorithm is passed over without a progress line or an entry
            // in the result.
            if (n->eof() || n->field(1).asInteger() != 1) {
                tr.rollback();
                continue;
            }
            linia(QStringLiteral("Przeliczanie : ") + n->field(0).asString());
            // Releases the name query before the algorithm's work and the end of the transaction
            // it belongs to.
            n.reset();
            rozliczAlgorytm(db, tr, iId, iOkres, iRok, tDataWprowadzenia, w, elementy);
            if (w.iDokument > 0)
                tr.commit();
            else
                tr.rollback();
        } catch (const std::exception &e) {
            w.sBlad = QStringLiteral("Dokument nie został utworzony.\n") + bladTekst(e);
            // The id may already be set when the commit itself throws. Id and postings are
            // therefore cleared, or the result would list a document that was undone.
            w.iDokument = -1;
            elementy.clear();
            // An error during the rollback is swallowed so that the next algorithms still get
            // their turn.
            try {
                if (tr.active())
                    tr.rollback();
            } catch (const std::exception &) {
            }
        }
        wynik.pozycje.append(elementy);
        if (w.iDokument > 0)
            linia(QStringLiteral("Dodano dokument ") + w.sNumerDok + QStringLiteral(" WN = ") + sKwota(w.sumaWn)
                  + QStringLiteral(" MA = ") + sKwota(w.sumaMa));
        else
            linia(w.sBlad);
        wynik.algorytmy.append(w);
    }
    linia(QString());
    linia(QStringLiteral("Zakończono rozliczenie kosztów."));
    return wynik;
}

} // namespace rozliczenie

namespace rozliczenie {

QList<wydruk401::Algorytm> daneWydruku(fb::Database *db, fb::Transaction *tr, const QList<CRozlKosztPoz> &pozycje)
{
    QList<wydruk401::Algorytm> wynik;
    // Fifteen significant digits in the short form, without trailing zeros: 0.25 prints as "0.25".
    const auto liczba = [](const fb::SqlField &f) { return QString::number(f.asFloat(), 'g', 15); };
    // The grouping below needs the rows of an algorithm next to each other; ordering by id after
    // the name keeps two algorithms of the same name apart. The inner join leaves out algorithms
    // without positions.
    auto q = fb::executeQuery(
        db, tr,
        QStringLiteral("SELECT P.ID_ALG_ROZL, A.NAZWA, P.LP, P.KONTO, P.KONTO_WSKAZNIK, P.TYP_OPER, P.KWOTA, P.KONTO_WYJSCIE, "
                       "A.LICZNIK, A.LICZNIK_OPER, A.LICZNIK_WART, A.MIANOWNIK, A.MIANOWNIK_OPER, A.MIANOWNIK_WART, "
                       "A.KSIEGOWAC, A.KSIEGOWAC_OPER, A.KSIEGOWAC_WART, A.MNOZNIK "
                       "FROM JV_ALG_ROZL_POZ P JOIN JV_ALG_ROZL A ON A.ID = P.ID_ALG_ROZL "
                       "WHERE P.ID > 0 AND A.AKTYWNY = 1 ORDER BY A.NAZWA, P.ID_ALG_ROZL, P.LP"));
    int iBiezacy = -1;
    for (; !q->eof(); q->next()) {
        const int iAlg = q->field(0).asInteger();
        // A change of id opens a new group. The algorithm's own columns repeat on every row, so
        // they are read only here.
        if (iAlg != iBiezacy) {
            iBiezacy = iAlg;
            wydruk401::Algorytm a;
            a.sNazwa = q->field(1).asString();
            const char *etykiety[] = {"Licznik : ", "Mianownik : ", "Księgować : "};
            for (int i = 0; i < 3; ++i) {
                // Formula, operator and value lie in threes from column 8: the denominator, with i
                // = 1, uses columns 11, 12 and 13.
                QString s = QString::fromUtf8(etykiety[i]) + q->field(8 + 3 * i).asString().trimmed();
                const QString sOper = q->field(9 + 3 * i).asString().trimmed();
                // An operator that is empty or "brak" means the formula stands alone, so its
                // operand is not printed either.
                if (!sOper.isEmpty() && sOper != QLatin1String("brak")) {
                    s += QLatin1Char(' ') + sOper + QLatin1Char(' ');
                    if (!q->field(10 + 3 * i).isNull())
                        s += liczba(q->field(10 + 3 * i));
                }
                a.wzory << s;
            }
            a.wzory << QStringLiteral("Mnożnik : ") + (q->field(17).isNull() ? QString() : liczba(q->field(17)));
            // Done once per group, so a posting is not repeated for every position row of its
            // algorithm.
            for (const CRozlKosztPoz &r : pozycje)
                if (r.IdAlgorytmu == iAlg)
                    a.dekrety.append({r.KontoWejscie, r.TypOper, r.KwotaPodstawy, r.Mnoznik, r.KontoWyjscie, r.Strona, r.Kwota});
            wynik.append(a);
        }
        wynik.last().pozycje.append({q->field(2).asString(), q->field(3).asString(), q->field(4).asString(),
                                     q->field(5).asString(), q->field(6).isNull() ? QString() : sKwota(q->field(6).asDecimal()),
                                     q->field(7).asString()});
    }
    return wynik;
}

} // namespace rozliczenie
