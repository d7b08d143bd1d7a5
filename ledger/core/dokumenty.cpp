// Document heads: creation in an open period, numbering, copying and deletion.
#include "tdmfinanse.h"

#include "cibwyjatek.h"
#include "numeracja.h"
#include "paczkadekretow.h"
#include "poleceniatransakcji.h"
#include "cjvadmin.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString sMiesiac(int iOkres)
{
    return QStringLiteral("%1").arg(iOkres, 2, 10, QLatin1Char('0'));
}

} // namespace

QString sNumerWgMaski(const QString &sMaska, const QString &sKod, int iNumer, int iOkres, int iRok)
{
    QString wynik;
    if (sMaska.isEmpty()) {
        wynik = sKod + QLatin1Char('/') + QStringLiteral("%1").arg(iNumer, 5, 10, QLatin1Char('0'));
    } else {
        // Tokens end with ';'; what follows the last one is not part of the mask.
        QStringList tokeny = sMaska.split(QLatin1Char(';'));
        tokeny.removeLast();
        for (const QString &t : tokeny) {
            const QChar c = t.isEmpty() ? QChar() : t.at(0);
            if (c == QLatin1Char('C'))
                wynik += QStringLiteral("%1").arg(iNumer, int(t.size()), 10, QLatin1Char('0'));
            else if (c == QLatin1Char('N'))
                wynik += QString::number(iNumer);
            else if (c == QLatin1Char('K'))
                wynik += sKod;
            else if (c == QLatin1Char('M'))
                wynik += sMiesiac(iOkres);
            else if (c == QLatin1Char('R'))
                wynik += t.size() == 2 ? QStringLiteral("%1").arg(iRok % 100, 2, 10, QLatin1Char('0'))
                                       : QString::number(iRok);
            else
                wynik += t;
        }
    }
    // NUMER_DOK holds 40 characters; a longer number would fail the whole insert.
    return wynik.left(40);
}

int iWolnyNumer(const QList<int> &numery, int iStart)
{
    const int n = int(numery.size());
    if (n == 0)
        return 1;
    if (iStart >= n)
        return numery.last() + 1;
    for (int p = std::max(iStart, 1); p < n; ++p)
        if (numery.at(p) - numery.at(p - 1) > 1)
            return numery.at(p - 1) + 1;
    return numery.last() + 1;
}

int TdmFinanse::iSprawdzOkres(int iOkres)
{
    std::unique_ptr<fb::Sql> s(dmMain->ibStworzIBSQL(
        true, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ") + QString::number(iOkres), false));
    return -1;
}

QString TdmFinanse::sDokumentNumer(int iNumer, int iKodId, int iOkres)
{
    int iRok = QDate::currentDate().year();
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        if (s->open() && !s->eof() && !s->field(0).isNull())
            iRok = s->field(0).asInteger();
    } catch (const std::exception &) {
    }
    QString sKod;
    std::unique_ptr<fb::Sql> k(dmMain->objUtworzTIBSQL(
        true, QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ") + QString::number(iKodId)));
    if (k && k->open() && !k->eof()) {
        sKod = k->field(0).asString();
        if (iNumer < 0)
            iNumer = iZnajdzNumerDokumentu(queDok, -1, iKodId, iOkres);
    }
    return sNumerWgMaski(sMaskaDok, sKod, iNumer, iOkres, iRok);
}

namespace {

// A run written down sooner than this many numbers behind would cost a write in most searches.
constexpr int kKrokZapisu = 16;

// The next free number by the rule without reading the scope's numbers: the lowest number and
// the value at the start position along the index, then the first gap above it, walked from the
// end of the scope's run of numbers known to have no gap (JV_NUMERY_CIAGLE) once the numbers
// that left the scope since (JV_NUMERY_ZWOLNIONE) are looked at. The run is written back when it
// changed; a search of another session writing it meanwhile wins, and this one still answers.
// Empty when the database cannot say (an older one): the caller then reads every number.
// The index that holds a scope's numbers in order, with the scope's columns before the number.
QString sIndeksZakresu(int iKlRodzaj, int iKlOkres)
{
    if (iKlRodzaj >= 0 && iKlOkres >= 0)
        return QStringLiteral("JV_DOKUMENTY_RODZAJ_OKRES_RDOK");
    if (iKlRodzaj >= 0)
        return QStringLiteral("JV_DOKUMENTY_RODZAJ_RDOK");
    if (iKlOkres >= 0)
        return QStringLiteral("JV_DOKUMENTY_OKRES_RDOK");
    return QStringLiteral("JV_DOKUMENTY_INDEKS_RDOK");
}

// With trWywolujacego the search reads in the caller's transaction, so it sees the caller's own
// uncommitted documents, and writes the run back in that transaction, so that the caller's
// rollback takes it back with the numbers it counts. Its statements then come prepared from
// `polecenia`, so a writer drawing many numbers in one transaction prepares them once.
std::optional<int> iNumerPoIndeksie(fb::Database *db, int iKlRodzaj, int iKlOkres, const QString &sWarunek,
                                    const QVariantList &zakres, int iStart, fb::Transaction *trWywolujacego = nullptr,
                                    PoleceniaTransakcji *polecenia = nullptr)
{
    // Searches only read: a read-only transaction costs no commit on the disk and holds back
    // nothing. The rare write-back of the run has a short transaction of its own.
    fb::Transaction trWlasna(db);
    trWlasna.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                        QStringLiteral("nowait")});
    // The caller's transaction is neither started nor ended here.
    const bool bWlasna = trWywolujacego == nullptr;
    fb::Transaction *tr = bWlasna ? &trWlasna : trWywolujacego;
    const auto zakoncz = [&] {
        if (bWlasna)
            trWlasna.commit();
    };
    const QString sZ = QStringLiteral(" FROM JV_DOKUMENTY WHERE ") + sWarunek;
    // Left to itself the optimizer adds the code's or the period's own index as a filter to the
    // walk, which reads every entry of the code or period: each statement names the scope's index.
    const QString sIndeks = sIndeksZakresu(iKlRodzaj, iKlOkres);
    const QString sPoKolei = QStringLiteral(" PLAN (JV_DOKUMENTY ORDER %1) ORDER BY INDEKS_RDOK").arg(sIndeks);
    const QString sWprost = QStringLiteral(" PLAN (JV_DOKUMENTY INDEX (%1))").arg(sIndeks);
    const QVariantList klucz = {iKlRodzaj, iKlOkres};
    try {
        if (bWlasna)
            tr->start();
        // A document without a number counts as number 0, as in the reading of every number.
        auto wartosc = [&](int iPozycja) -> std::optional<int> {
            QVariantList p = zakres;
            p << iPozycja + 1 << iPozycja + 1;
            auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT COALESCE(INDEKS_RDOK, 0)") + sZ + sPoKolei
                                                   + QStringLiteral(" ROWS ? TO ?"), p);
            if (!q->open() || q->eof())
                return std::nullopt;
            return q->field(0).asInteger();
        };
        auto jest = [&](int n) {
            // Number 0 also stands for a document without a number: two look-ups, each along the index.
            const QStringList warunki = n == 0 ? QStringList{QStringLiteral(" AND INDEKS_RDOK = 0"),
                                                             QStringLiteral(" AND INDEKS_RDOK IS NULL")}
                                               : QStringList{QStringLiteral(" AND INDEKS_RDOK = ?")};
            for (const QString &sWar : warunki) {
                QVariantList p = zakres;
                if (n != 0)
                    p << n;
                auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT FIRST 1 1") + sZ + sWar + sWprost, p);
                if (q->open() && !q->eof())
                    return true;
            }
            return false;
        };
        const std::optional<int> najnizszy = wartosc(0);
        if (!najnizszy) {
            zakoncz();
            return 1;
        }

        // The run from the lowest number, and the one above the lowest gap a deletion opened.
        struct Ciagi {
            int od = 0, do_ = -1;
            std::optional<std::pair<int, int>> dalej;
            bool operator==(const Ciagi &) const = default;
        };
        std::optional<Ciagi> zapisany;
        {
            auto q = wykonaj(db, tr, polecenia, QStringLiteral(
                "SELECT NUMER_OD, NUMER_DO, DALEJ_OD, DALEJ_DO FROM JV_NUMERY_CIAGLE WHERE RODZAJ_ID = ? AND ID_OKRESU = ?"),
                klucz);
            if (q->open() && !q->eof()) {
                zapisany = Ciagi{q->field(0).asInteger(), q->field(1).asInteger(), std::nullopt};
                if (!q->field(2).isNull() && !q->field(3).isNull())
                    zapisany->dalej = std::pair{q->field(2).asInteger(), q->field(3).asInteger()};
            }
        }
        // Read before the walk, so that the walk already sees what each of them did.
        std::vector<qint64> zwolnione;
        std::vector<int> numery;
        {
            auto q = wykonaj(db, tr, polecenia, QStringLiteral(
                "SELECT ID, NUMER FROM JV_NUMERY_ZWOLNIONE WHERE RODZAJ_ID = ? AND ID_OKRESU = ? ORDER BY NUMER"), klucz);
            while (q->open() && !q->eof()) {
                zwolnione.push_back(q->field(0).asInt64());
                numery.push_back(q->field(1).asInteger());
                q->next();
            }
        }
        std::optional<Ciagi> ciag = zapisany;
        if (ciag) {
            // A gap filled again joins the two runs; otherwise a second deletion, cutting the
            // run after the gap, would forget all the numbers above it.
            if (ciag->dalej && ciag->dalej->first <= ciag->do_ + 1) {
                ciag->do_ = std::max(ciag->do_, ciag->dalej->second);
                ciag->dalej.reset();
            }
            // In ascending order: a number gone from the first run ends it, the rest of that run
            // above it is the run after the gap; one gone from that run ends it in turn.
            for (int n : numery) {
                const bool bWPierwszym = ciag->od <= n && n <= ciag->do_;
                const bool bWDalszym = ciag->dalej && ciag->dalej->first <= n && n <= ciag->dalej->second;
                if ((!bWPierwszym && !bWDalszym) || jest(n))
                    continue;
                if (bWPierwszym) {
                    if (n < ciag->do_)
                        ciag->dalej = std::pair{n + 1, ciag->do_};
                    else
                        ciag->dalej.reset();
                    ciag->do_ = n - 1;
                } else {
                    ciag->dalej->second = n - 1;
                    if (ciag->dalej->second < ciag->dalej->first)
                        ciag->dalej.reset();
                }
            }
            if (ciag->do_ < ciag->od)
                ciag.reset();
        }

        const int iPozycja = std::max(iStart, 1) - 1;
        int a = *najnizszy;
        // The code's counter at or above the scope's highest number: the number after the highest.
        std::optional<int> iPoNajwyzszym;
        if (iPozycja > 0) {
            const bool bOdNajnizszego = ciag && *najnizszy == ciag->od;
            std::optional<int> iNajwyzszy;
            if (!bOdNajnizszego || iPozycja > ciag->do_ - ciag->od) {
                // The counter holds the highest number issued, mostly past the run written down:
                // the highest is read above the numbers the runs know, along the index (all of
                // the scope's numbers only while no run from the lowest is known).
                const int iZnany = !bOdNajnizszego ? *najnizszy
                                   : ciag->dalej   ? std::max(ciag->do_, ciag->dalej->second)
                                                   : ciag->do_;
                QVariantList p = zakres;
                p << iZnany;
                auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT MAX(INDEKS_RDOK)") + sZ
                                                       + QStringLiteral(" AND INDEKS_RDOK > ?") + sWprost, p);
                iNajwyzszy = q->open() && !q->eof() && !q->field(0).isNull() ? std::max(iZnany, q->field(0).asInteger()) : iZnany;
            }
            if (bOdNajnizszego && iPozycja <= ciag->do_ - ciag->od) {
                a = ciag->do_; // every number up to the run's end is there once at least
            } else if (iNajwyzszy && iStart >= *iNajwyzszy) {
                // The run is still walked on from its end (from the lowest number when there is
                // none), so that it follows the numbers.
                a = bOdNajnizszego ? ciag->do_ : *najnizszy;
                iPoNajwyzszym = *iNajwyzszy + 1;
            } else if (const std::optional<int> w = wartosc(iPozycja)) {
                a = *w;
            } else {
                // Fewer numbers than the start position: past the highest.
                auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT MAX(INDEKS_RDOK)") + sZ + sWprost, zakres);
                const int iNajwyzszy = q->open() && !q->eof() ? q->field(0).asInteger() : 0;
                q.reset();
                zakoncz();
                return iNajwyzszy + 1;
            }
        }
        const bool bWCiagu = ciag && ciag->od <= a && a <= ciag->do_;
        Ciagi nowy = bWCiagu ? *ciag : Ciagi{a, a, std::nullopt};
        int x = nowy.do_;
        for (;;) {
            if (nowy.dalej && x + 1 >= nowy.dalej->first) {
                x = std::max(x, nowy.dalej->second);
                nowy.dalej.reset();
            }
            QVariantList p = zakres;
            p << x;
            auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT INDEKS_RDOK") + sZ
                                                   + QStringLiteral(" AND INDEKS_RDOK > ?") + sPoKolei, p);
            // A number held twice stands twice along the index.
            while (q->open() && !q->eof() && q->field(0).asInteger() <= x + 1) {
                x = std::max(x, q->field(0).asInteger());
                if (nowy.dalej && x + 1 >= nowy.dalej->first)
                    break;
                q->next();
            }
            // Reaching the run after the gap goes on from its end.
            if (nowy.dalej && x + 1 >= nowy.dalej->first) {
                x = std::max(x, nowy.dalej->second);
                nowy.dalej.reset();
                continue;
            }
            break;
        }
        nowy.do_ = x;

        const bool bMozna = bWlasna || !tr->readOnly();
        const bool bZmieniony = !zapisany || !zwolnione.empty() || zapisany->od != nowy.od || zapisany->dalej != nowy.dalej
                                || nowy.do_ < zapisany->do_ || nowy.do_ - zapisany->do_ >= kKrokZapisu;
        zakoncz();
        if (bMozna && bZmieniony) {
            // A caller's transaction writes the run itself: its rollback takes the run back with
            // the numbers it counts, and its next search walks on from there instead of from the
            // last committed run, which would make each of a bulk writer's numbers cost more.
            fb::Transaction zapis(db);
            zapis.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            fb::Transaction *trZapisu = bWlasna ? &zapis : trWywolujacego;
            PoleceniaTransakcji *pz = bWlasna ? nullptr : polecenia;
            try {
                if (bWlasna)
                    zapis.start();
                const QVariant vDalejOd = nowy.dalej ? QVariant(nowy.dalej->first) : QVariant();
                const QVariant vDalejDo = nowy.dalej ? QVariant(nowy.dalej->second) : QVariant();
                if (zapisany) {
                    // Only over the run as this search read it: another one's is not overwritten.
                    auto u = wykonaj(db, trZapisu, pz, QStringLiteral(
                        "UPDATE JV_NUMERY_CIAGLE SET NUMER_OD = ?, NUMER_DO = ?, DALEJ_OD = ?, DALEJ_DO = ? "
                        "WHERE RODZAJ_ID = ? AND ID_OKRESU = ? AND NUMER_OD = ? AND NUMER_DO = ? "
                        "AND DALEJ_OD IS NOT DISTINCT FROM ? AND DALEJ_DO IS NOT DISTINCT FROM ?"),
                        {nowy.od, nowy.do_, vDalejOd, vDalejDo, iKlRodzaj, iKlOkres, zapisany->od, zapisany->do_,
                         zapisany->dalej ? QVariant(zapisany->dalej->first) : QVariant(),
                         zapisany->dalej ? QVariant(zapisany->dalej->second) : QVariant()});
                    if (u->rowsAffected() != 1)
                        throw fb::Error(QStringLiteral("changed meanwhile"));
                } else {
                    wykonaj(db, trZapisu, pz, QStringLiteral(
                        "INSERT INTO JV_NUMERY_CIAGLE (RODZAJ_ID, ID_OKRESU, NUMER_OD, NUMER_DO, DALEJ_OD, DALEJ_DO) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
                        {iKlRodzaj, iKlOkres, nowy.od, nowy.do_, vDalejOd, vDalejDo});
                }
                for (qint64 id : zwolnione)
                    wykonaj(db, trZapisu, pz, QStringLiteral("DELETE FROM JV_NUMERY_ZWOLNIONE WHERE ID = ?"), {id});
                if (bWlasna)
                    zapis.commit();
            } catch (const std::exception &) {
                // Another search wrote the run or took these numbers first; the answer stands. A
                // refused statement leaves the caller's transaction as it was.
                if (zapis.inTransaction())
                    zapis.rollback();
            }
        }
        // A gap below the counter's position stays a gap.
        if (iPoNajwyzszym && iPozycja > nowy.do_ - nowy.od)
            return std::max(x + 1, *iPoNajwyzszym);
        return x + 1;
    } catch (const std::exception &) {
        if (bWlasna && trWlasna.inTransaction())
            trWlasna.rollback();
        return std::nullopt;
    }
}

} // namespace

int TdmFinanse::iZnajdzNumerDokumentu(fb::Query *, int, int iKodId, int iOkres)
{
    return iNumerDokumentu(queDok->database() ? queDok->database() : dmMain->dbGlowna, nullptr, iKodId, iOkres);
}

int TdmFinanse::iZnajdzNumerDokumentu(fb::Database *db, fb::Transaction *tr, int iKodId, int iOkres)
{
    return iNumerDokumentu(db, tr, iKodId, iOkres);
}

int TdmFinanse::iNumerDokumentu(fb::Database *db, fb::Transaction *trWywolujacego, int iKodId, int iOkres)
{
    fb::Transaction *tr = trWywolujacego ? trWywolujacego : tsnDek;
    try {
        QString sWarunek = QStringLiteral("1 = 1");
        QVariantList parametry;
        if (bNumerRdok) {
            sWarunek += QStringLiteral(" AND RODZAJ_ID = ?");
            parametry << iKodId;
        }
        if (bNumerOkres) {
            sWarunek += QStringLiteral(" AND ID_OKRESU = ?");
            parametry << iOkres;
        }
        // A writer's own transaction keeps the search's statements prepared for its next number.
        PoleceniaTransakcji *polecenia = trWywolujacego ? &PoleceniaTransakcji::dla(db, trWywolujacego) : nullptr;
        int iStart = 1;
        if (bNumerRdok) {
            // The code's start position: its generator's value, read without changing it.
            const QString sGenerator = QStringLiteral("KD_") + QString::number(iKodId);
            iStart = polecenia ? int(wykonaj(db, tr, polecenia, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(sGenerator),
                                             {})->field(0).asInt64())
                               : int(fb::generatorNext(*db, *tr, sGenerator, 0));
        }
        if (const std::optional<int> n = iNumerPoIndeksie(db, bNumerRdok ? iKodId : -1, bNumerOkres ? iOkres : -1,
                                                          sWarunek, parametry, iStart, trWywolujacego, polecenia))
            return *n;
        auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ") + sWarunek
                                                  + QStringLiteral(" ORDER BY INDEKS_RDOK"), parametry);
        QList<int> numery;
        while (s->open() && !s->eof()) {
            numery << s->field(0).asInteger();
            s->next();
        }
        return iWolnyNumer(numery, iStart);
    } catch (const std::exception &e) {
        ui::showMessage(objWyjatek ? objWyjatek->sTekstWyjatku(e) : ui::failureText(e));
        return -1;
    }
}

int TdmFinanse::iWstawDokumentJV(fb::Database *db, fb::Transaction *tr, int iOkres, int iNumer, int iKodId,
                                 const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                                 const QDateTime &tDataWprowadzenia, const QString &sOpis, const QString &sImportInfo)
{
    return iDokumentWTransakcji(db, tr, iOkres, iNumer, iKodId, sPodrodzaj, tDataDokumentu, tDataWprowadzenia, sOpis,
                                sImportInfo, nullptr);
}

int TdmFinanse::iDokumentWTransakcji(fb::Database *db, fb::Transaction *tr, int iOkres, int iNumer, int iKodId,
                                     const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                                     const QDateTime &tDataWprowadzenia, const QString &sOpis,
                                     const QString &sImportInfo, PaczkaDekretow *paczka)
{
    // Every statement of a head is prepared once for the writer's transaction: a bulk writer
    // making thousands of heads in it pays for each only its execution.
    PoleceniaTransakcji &p = PoleceniaTransakcji::dla(db, tr);
    // A batch reads a period once: the database refuses a document in a closed one anyway.
    PaczkaDekretow::Okres okres;
    if (paczka && paczka->m_okresy.contains(iOkres)) {
        okres = paczka->m_okresy.value(iOkres);
    } else {
        okres.iRok = QDate::currentDate().year();
        auto o = p.wykonaj(QStringLiteral("SELECT ZAKSIEGOWANY, ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        okres.bOtwarty = !o->eof() && !o->field(0).isNull() && o->field(0).asInteger() == 0;
        if (!o->eof() && !o->field(1).isNull())
            okres.iRok = o->field(1).asInteger();
        if (paczka)
            paczka->m_okresy.insert(iOkres, okres);
    }
    if (!objAdmin || !okres.bOtwarty)
        throw BladDekretu(QStringLiteral("Wybrany miesiąc jest już zamknięty"));
    if (iNumer < 0) {
        // The lock stays with the transaction to its end: a batch takes it once.
        const qint64 iZakres = bNumerRdok ? qint64(iKodId) : -(qint64(1) << 40);
        if (!paczka || !paczka->m_blokady.contains(iZakres)) {
            numeracja::vZablokuj(db, tr, iKodId, bNumerRdok, &p);
            if (paczka)
                paczka->m_blokady.insert(iZakres, true);
        }
    }
    const int id = int(p.wykonaj(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE"))->field(0).asInt64());
    // One search gives both the sequence number and the number text; it sees the documents this
    // transaction wrote before, so two of one unit of work never share a number.
    const int iIndeks = iNumer < 0 ? iZnajdzNumerDokumentu(db, tr, iKodId, iOkres) : iNumer;
    QString sNumer;
    if (iIndeks < 0) {
        sNumer = sDokumentNumer(iIndeks, iKodId, iOkres);
    } else {
        QString sKod;
        if (paczka && paczka->m_kody.contains(iKodId)) {
            sKod = paczka->m_kody.value(iKodId);
        } else {
            auto k = p.wykonaj(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {iKodId});
            sKod = k->eof() ? QString() : k->field(0).asString();
            if (paczka)
                paczka->m_kody.insert(iKodId, sKod);
        }
        sNumer = sNumerWgMaski(sMaskaDok, sKod, iIndeks, iOkres, okres.iRok);
    }
    const QVariant vData = tDataDokumentu.isValid() ? QVariant(tDataDokumentu) : QVariant();
    IndeksyDokumentu indeksy{id, iIndeks, QString::number(id)};
    for (;;) {
        try {
            p.wykonaj(QStringLiteral(
                          "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, PODRODZAJ, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                          "OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, "
                          "ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, DODAL, DATA_DODANIA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?)"),
                      {id, iOkres, iKodId, sPodrodzaj, sNumer, indeksy.iGlowny, indeksy.sRj, indeksy.iRdok, sOpis, vData,
                       tDataWprowadzenia, sImportInfo.isEmpty() ? QVariant() : QVariant(sImportInfo),
                       dmMain->PobierzUzytkownik(), QDateTime(QDate::currentDate(), QTime(0, 0))});
            break;
        } catch (const std::exception &e) {
            // A database declaring the head's numbers unique: the head takes the next free one.
            const int iPowtorzony = iPowtorzonyIndeksDokumentu(e);
            if (!iPowtorzony)
                throw;
            vNastepnyIndeksDokumentu(*db, *tr, iPowtorzony, iKodId, indeksy);
        }
    }
    numeracja::vDosunLiczniki(db, tr, id, iKodId, int(indeksy.iRdok), &p);
    // The batch knows its own head as written: open, not booked, with no postings yet.
    if (paczka) {
        paczka->m_glowki.insert(id, PaczkaDekretow::Glowka{iOkres, vData});
        paczka->m_lp.insert(id, 1);
    }
    return id;
}

int TdmFinanse::iDodajDokumentJV(fb::Query *query, int iOkres, int iNumer, int iKodId, const QString &sPodrodzaj, int,
                                 const QDateTime &tDataDokumentu, const QDateTime &tDataWprowadzenia,
                                 const QString &sOpis, const QString &sImportInfo)
{
    const QString sTytul = QStringLiteral("Błąd dopisu dokumentu JV");
    fb::Database *db = bazaDla(query);
    fb::Transaction *tr = transakcjaDla(query);
    try {
        const int id = iWstawDokumentJV(db, tr, iOkres, iNumer, iKodId, sPodrodzaj, tDataDokumentu, tDataWprowadzenia,
                                        sOpis, sImportInfo);
        tr->commitRetaining();
        return id;
    } catch (const BladDekretu &e) {
        ui::error(nullptr, sTytul, e.tekst());
        return -1;
    } catch (const std::exception &e) {
        ui::error(nullptr, sTytul, objWyjatek->sTekstWyjatku(e));
        return -1;
    }
}

int TdmFinanse::iKlonujDokument(int iDokumentId, int)
{
    fb::Database *db = dmMain->dbGlowna;
    try {
        auto zrodlo = fb::executeQuery(db, tsnDek, QStringLiteral("SELECT RODZAJ_ID, SYSTEMOWY FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
        if (!zrodlo->open() || zrodlo->eof()) {
            ui::error(nullptr, QStringLiteral("Błąd"), sBrakDokumentu);
            return -1;
        }
        const int iKod = zrodlo->field(0).asInteger();
        const bool bSystemowy = zrodlo->field(1).asInteger() == 1;
        zrodlo->close();
        const int iOkres = dmMain->PobierzOkresJV();
        const QDateTime tData = dmMain->PobierzProgramData();
        const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
        const QString sUzytkownik = dmMain->PobierzUzytkownik();
        numeracja::vZablokuj(db, tsnDek, iKod, bNumerRdok);
        const int id = int(fb::generatorNext(*db, *tsnDek, QStringLiteral("GEN_JV_DOKUMENTY_ID")));
        const int iIndeks = iZnajdzNumerDokumentu(db, tsnDek, iKod, iOkres);
        const QString sNumer = sDokumentNumer(iIndeks, iKod, iOkres);
        fb::executeQuery(db, tsnDek, QStringLiteral(
            "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, PODRODZAJ, NR_DZIENNIKA, ID_DOKUM_ZRODL, NUMER_DOK, "
            "INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, DATA_KSIEGOWANIA, SUMA_WINIEN, "
            "SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, DODAL, "
            "DATA_DODANIA, ZMIENIL, DATA_ZMIANY) "
            "SELECT ?, ?, RODZAJ_ID, PODRODZAJ, NR_DZIENNIKA, NULL, ?, ?, ?, ?, OPIS, ?, ?, NULL, SUMA_WINIEN, SUMA_MA, "
            "SUMA_WINIEN_P, SUMA_MA_P, 0, ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, ?, ?, NULL, NULL "
            "FROM JV_DOKUMENTY WHERE ID = ?"),
               {id, iOkres, sNumer, id, QString::number(id), iIndeks, tData, tData, sUzytkownik, tDzis, iDokumentId});
        numeracja::vDosunLiczniki(db, tsnDek, id, iKod, iIndeks);
        // Postings the transfer rules generated are made again by the rules from their
        // copied origins; copying them too would book every transfer twice.
        auto dekrety = fb::executeQuery(db, tsnDek, QStringLiteral(
            "SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND ID_PRZENIESIENIA IS NULL ORDER BY LP, ID"), {iDokumentId});
        QList<int> idDekretow;
        while (dekrety->open() && !dekrety->eof()) {
            idDekretow << dekrety->field(0).asInteger();
            dekrety->next();
        }
        dekrety->close();
        for (int iDekret : idDekretow) {
            const int iNowy = int(fb::generatorNext(*db, *tsnDek, QStringLiteral("GEN_JV_DEKRETY_ID")));
            fb::executeQuery(db, tsnDek, QStringLiteral(
                "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, "
                "WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY, ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, "
                "ZMIENIL, DATA_ZMIANY, ID_ZADANIE, DATA_FAKTURY) "
                "SELECT ?, ?, ?, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, ?, "
                "NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, 0, "
                "ID_PRZENIESIENIA, PARAGRAF, ?, ?, NULL, NULL, ID_ZADANIE, DATA_FAKTURY FROM JV_DEKRETY WHERE ID = ?"),
                   {iNowy, id, iOkres, tData, sUzytkownik, tDzis, iDekret});
        }
        // The head came with the source's sums; the copy's own postings decide them.
        if (!bSystemowy)
            fb::executeQuery(db, tsnDek, QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {id});
        tsnDek->commitRetaining();
        return id;
    } catch (const std::exception &e) {
        try {
            tsnDek->rollbackRetaining();
        } catch (const std::exception &) {
        }
        ui::error(nullptr, QStringLiteral("Błąd"), objWyjatek->sTekstWyjatku(e));
        return -1;
    }
}

int TdmFinanse::iUsunDokumentJV(fb::Query *query, int iDokumentId)
{
    if (!ui::confirm(nullptr, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz usunąć ten dokument księgowy?")))
        return 0;
    if (query) {
        try {
            fb::Field *pole = query->active() ? query->findField(QStringLiteral("ID")) : nullptr;
            if (!pole || query->isEmpty() || pole->isNull()) {
                ui::error(nullptr, QStringLiteral("Błąd"), QStringLiteral("Brak dokumentu!"));
                return 0;
            }
            if (query->updateObject() && !query->updateObject()->deleteSql.isEmpty()) {
                query->deleteRecord();
            } else {
                fb::executeQuery(query->database(), query->transaction(), QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"),
                       {pole->value()});
                query->refresh();
            }
            query->transaction()->commitRetaining();
            return 1;
        } catch (const std::exception &e) {
            ui::error(nullptr, QStringLiteral("Błąd usuwania"), objWyjatek->sTekstWyjatku(e));
            return 0;
        }
    }
    try {
        const bool bUsuniety = bUsunDokumentJV(dmMain->dbGlowna, dmMain->tsnGlowna, iDokumentId);
        dmMain->tsnGlowna->commitRetaining();
        return bUsuniety ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

bool TdmFinanse::bUsunDokumentJV(fb::Database *db, fb::Transaction *tr, int iDokumentId)
{
    auto dok = fb::executeQuery(db, tr, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
    if (!dok->open() || dok->eof())
        return false;
    if (!dok->field(0).isNull() && dok->field(0).asInteger() == 1)
        throw BladDekretu(sDokumentZaksiegowany);
    dok.reset();
    auto usun = fb::executeQuery(db, tr, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
    return usun->rowsAffected() > 0;
}

bool TdmFinanse::bUsunPustyDokumentJV(fb::Database *db, fb::Transaction *tr, int iDokumentId)
{
    if (iDokumentId <= 0)
        return true;
    auto dekrety = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {iDokumentId});
    if (dekrety->field(0).asInteger() > 0)
        return false;
    dekrety.reset();
    bUsunDokumentJV(db, tr, iDokumentId);
    return true;
}
