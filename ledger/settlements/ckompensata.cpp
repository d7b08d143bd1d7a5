/*
 * Builds a set-off of receivables against liabilities, checks it and turns it into ledger
 * postings, all through SQL on a transaction the caller passes in. The plain functions do the work
 * and leave the commit to others; those ending in Zatwierdz, and ksieguj, wrap it in a savepoint
 * and commit retaining. Posting runs from ksieguj to iZaksieguj, which writes the postings, links
 * the header through vZapiszNaglowek and then settles the bills through iRozliczRachunki. Refusals
 * travel as BladDekretu exceptions, which skip the savepoint's release on their way out.
 */
#include "ckompensata.h"

#include "ledger/core/tdmfinanse.h"
#include "corelib/session/teksty.h"

#include <fb/field.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace kompensata {

namespace {

// Binds p by position, p[0] to the first question mark, and runs the statement before returning
// it. The caller owns the result; in a chain such as zapytanie(...)->field(0).asInteger() the
// temporary lives to the end of the full expression, so the value is read before the statement is
// destroyed.
std::unique_ptr<fb::Sql> zapytanie(fb::Database *db, fb::Transaction *tr, const QString &sql, const QVariantList &p = {})
{
    auto s = std::make_unique<fb::Sql>(db, tr);
    s->setSql(sql);
    for (int i = 0; i < p.size(); ++i)
        s->params()[i].setValue(p[i]);
    s->execQuery();
    return s;
}

QVariant kwota(const sys::Decimal &d) { return QVariant::fromValue(d); }

} // namespace

QString sNastepnyNumer(const QStringList &numery)
{
    QList<qint64> liczby;
    for (const QString &n : numery) {
        bool ok = false;
        // Blanks and leading zeros drop out here: " 00007" becomes 7, while "12/A" fails to parse
        // and takes no part in the search.
        const qint64 v = n.trimmed().toLongLong(&ok);
        if (ok)
            liczby << v;
    }
    if (liczby.isEmpty())
        return QStringLiteral("00001");
    // The search starts from the first number, so a gap below it is not filled. With 3, 4, 6 the
    // candidate goes from 4 to 5 and stops at 6, giving "00005". The list is walked as given and
    // not sorted here.
    qint64 n = liczby.first() + 1;
    for (int i = 1; i < liczby.size(); ++i) {
        if (liczby[i] != n)
            break;
        n = liczby[i] + 1;
    }
    // 42 is padded to "00042"; from 10000 up the number has its five digits already.
    return n > 9999 ? QString::number(n) : QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

QString sNastepnyNumer(fb::Database *db, fb::Transaction *tr)
{
    try {
        QStringList numery;
        for (auto s = zapytanie(db, tr, QStringLiteral("SELECT NUMER FROM JV_KOMPENSATA ORDER BY NUMER")); !s->eof();
             s->next())
            numery << s->field(0).asString();
        return sNastepnyNumer(numery);
    } catch (const std::exception &) {
        // An empty string marks a failed read, distinct from the "00001" that an empty table
        // gives.
        return QString();
    }
}

// Credits on a receivable line lower the total: 120.00 debit and 20.00 credit count as 100.00. An
// empty list gives 0.00.
sys::Decimal sumaNaleznosci(const QList<PozycjaKompensaty> &pozycje)
{
    sys::Decimal s(0, 2);
    for (const PozycjaKompensaty &p : pozycje)
        if (p.iNaleznosc == 1)
            s += p.kwotaWn - p.kwotaMa;
    return s;
}

// Subtracts the other way round from sumaNaleznosci, so that iUtworz can compare the two totals
// directly, without turning a sign.
sys::Decimal sumaZobowiazan(const QList<PozycjaKompensaty> &pozycje)
{
    sys::Decimal s(0, 2);
    for (const PozycjaKompensaty &p : pozycje)
        if (p.iZobowiazanie == 1)
            s += p.kwotaMa - p.kwotaWn;
    return s;
}

int iUtworz(fb::Database *db, fb::Transaction *tr, int iKontrahent, const QString &sNumer, const QString &sNazwa,
            const QDateTime &tData, const QString &sUzytkownik, const QList<PozycjaKompensaty> &pozycje)
{
    // The totals are checked before the first query. A zero on either side is refused as well as a
    // difference, so an empty list creates no header: 100.00 against 100.00 passes, 100.00 against
    // 99.99 does not.
    const sys::Decimal nal = sumaNaleznosci(pozycje), zob = sumaZobowiazan(pozycje);
    if (nal.isZero() || zob.isZero() || nal.rounded(2) != zob.rounded(2))
        throw BladDekretu(QStringLiteral("Kwoty zobowiązań i należności nie zgadzają się!"));
    if (sNumer.trimmed().isEmpty())
        throw BladDekretu(QStringLiteral("Numer kompensaty nie może być pusty!"));
    if (zapytanie(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_KOMPENSATA WHERE NUMER = ?"), {sNumer})->field(0).asInteger() > 0)
        throw BladDekretu(QStringLiteral("Numer kompensaty musi być unikalny!"));
    // The ID is drawn ahead of the insert because every line below stores it and the caller gets
    // it back.
    const int iId = zapytanie(db, tr, QStringLiteral("SELECT GEN_ID(GEN_JV_KOMPENSATA_ID, 1) FROM RDB$DATABASE"))
                        ->field(0)
                        .asInteger();
    // The insert names no columns, so its values must follow the table's column order; a column
    // added to JV_KOMPENSATA needs a change here.
    zapytanie(db, tr,
              QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (?, NULL, ?, ?, ?, 0, ?, ?, CURRENT_DATE, NULL, NULL)"),
              {iId, iKontrahent, sNazwa, sNumer, tData, sUzytkownik});
    for (const PozycjaKompensaty &p : pozycje) {
        // An item paired or removed since the window read it cannot be offset any more.
        if (zapytanie(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID = ? AND PAROWANY = 0"),
                      {p.iRozrachunek})
                ->field(0)
                .asInteger()
            == 0)
            throw BladDekretu(QStringLiteral("Jeden z zaznaczonych rozrachunków został w międzyczasie rozliczony lub "
                                             "usunięty. Odśwież listę (F5) i zaznacz pozycje ponownie."));
        // Bound by table order too: the receivable flag stands before the two amounts, the
        // liability flag after them. Remarks are cut to 60 characters.
        zapytanie(db, tr,
                  QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (GEN_ID(GEN_JV_KOMPENSATA_POZ_ID, 1), ?, ?, ?, ?, ?, ?, ?)"),
                  {iId, p.iRozrachunek, p.iNaleznosc, kwota(p.kwotaWn.rounded(2)), kwota(p.kwotaMa.rounded(2)),
                   p.iZobowiazanie, p.sUwagi.left(60)});
    }
    return iId;
}

// The link and the posted flag both derive from iDokument, so they change together: 0 writes NULL
// and 0, 57 writes 57 and 1. The name is overwritten on each call, so a caller that only wants to
// link must pass the current one.
void vZapiszNaglowek(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QString &sNazwa,
                     const QString &sUzytkownik)
{
    zapytanie(db, tr,
              QStringLiteral("UPDATE JV_KOMPENSATA SET ID_DOKUMENT = ?, ZAKSIEGOWANY = ?, NAZWA = ?, ZMIENIL = ?, "
                             "DATA_ZMIANY = CURRENT_DATE WHERE ID = ?"),
              {iDokument > 0 ? QVariant(iDokument) : QVariant(), iDokument > 0 ? 1 : 0, sNazwa, sUzytkownik, iKompensata});
}

// Compares each stored line with the present amounts of its item, side by side: 50.00 against
// 80.00 passes, 90.00 fails. A zero side is not compared, a compensation without lines gives true,
// and a database error gives false just like a failed check.
bool bKwotyPozycji(fb::Database *db, fb::Transaction *tr, int iKompensata)
{
    try {
        auto s = zapytanie(db, tr,
                           QStringLiteral("SELECT K.KWOTA_WN, K.KWOTA_MA, R.ID, R.KWOTA_WN, R.KWOTA_MA FROM JV_KOMPENSATA_POZ K "
                                          "LEFT JOIN JV_ROZRACHUNKI R ON R.ID = K.ID_ROZRACHUNEK WHERE K.ID_KOMPENSATA = ?"),
                           {iKompensata});
        auto abs = [](const sys::Decimal &d) { return d.isNegative() ? -d : d; };
        for (; !s->eof(); s->next()) {
            if (s->field(2).isNull())
                return false;
            const sys::Decimal wn = s->field(0).asDecimal(), ma = s->field(1).asDecimal();
            if (!wn.isZero() && abs(wn) > abs(s->field(3).asDecimal()))
                return false;
            if (!ma.isZero() && abs(ma) > abs(s->field(4).asDecimal()))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

int iZaksieguj(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QDateTime &tData,
               const QString &sUzytkownik)
{
    if (!dmFinanse)
        throw std::runtime_error("ledger module missing");
    // Holds one line as read before the first posting, so that reading the items is finished when
    // the postings start adding new ones.
    struct Linia {
        sys::Decimal wn, ma;
        QString sKonto, sRach;
        QDateTime tPlatnosc;
        bool bJest = false;
    };
    QList<Linia> linie;
    QString sNazwa;
    {
        auto n = zapytanie(db, tr, QStringLiteral("SELECT NAZWA FROM JV_KOMPENSATA WHERE ID = ?"), {iKompensata});
        if (n->eof())
            throw BladDekretu(QStringLiteral("Kompensata nie istnieje."));
        // Read only to be handed back to vZapiszNaglowek below, which would otherwise replace the
        // name.
        sNazwa = n->field(0).asString();
        auto s = zapytanie(db, tr,
                           QStringLiteral("SELECT K.KWOTA_WN, K.KWOTA_MA, P.NAZWA_WYSWIETLANA, R.RACH_PAR, R.DATA_PLATNOSCI, R.ID "
                                          "FROM JV_KOMPENSATA_POZ K LEFT JOIN JV_ROZRACHUNKI R ON R.ID = K.ID_ROZRACHUNEK "
                                          "LEFT JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO WHERE K.ID_KOMPENSATA = ? ORDER BY K.ID"),
                           {iKompensata});
        // bJest needs both the item and its account's display name, since either left join may
        // find nothing.
        for (; !s->eof(); s->next())
            linie << Linia{s->field(0).asDecimal(), s->field(1).asDecimal(), s->field(2).asString(), s->field(3).asString(),
                           s->field(4).isNull() ? QDateTime() : s->field(4).asDateTime(),
                           !s->field(5).isNull() && !s->field(2).isNull()};
    }
    if (linie.isEmpty())
        throw BladDekretu(QStringLiteral("Kompensata nie ma pozycji."));
    int n = 0;
    for (const Linia &l : linie) {
        // A line whose item is gone would post a compensation only in part.
        if (!l.bJest)
            throw BladDekretu(QStringLiteral("Nie można utworzyć dokumentu ponieważ niektóre pozycje z rozrachunków nie mogę "
                                             "być utworzone."));
        // The filled side gives the amount and the account goes to the opposite side. With wn
        // 100.00 and ma zero, the first account argument is empty and the second holds the
        // account: a credit posting of 100.00. A line with both at zero is skipped and not
        // counted.
        const sys::Decimal &kw = !l.ma.isZero() ? l.ma : l.wn;
        if (kw.isZero())
            continue;
        dmFinanse->iWstawDekret(db, tr, iDokument, l.ma.isZero() ? QString() : l.sKonto,
                                l.wn.isZero() ? QString() : l.sKonto, kw, QStringLiteral("Kompensata rozrachunków."), tData,
                                l.tPlatnosc, l.sRach, 0, QString());
        ++n;
    }
    vZapiszNaglowek(db, tr, iKompensata, iDokument, sNazwa, sUzytkownik);
    // Must follow the postings, because their new items are the other half of the sums compared
    // there. A bill that does not balance stays open without failing the posting.
    iRozliczRachunki(db, tr, iKompensata, sUzytkownik);
    return n;
}

int iRozliczRachunki(fb::Database *db, fb::Transaction *tr, int iKompensata, const QString &sUzytkownik)
{
    // Each posting made an item on the opposite side of its offset item, with the same bill
    // number: the bill's open items of that account are settled together when they balance.
    QList<std::pair<int, QString>> rachunki;
    // Bill numbers are upper-cased before DISTINCT, so fv/7 and FV/7 on one account make one
    // entry. Items without a bill number are left out, as there is nothing to match them by.
    for (auto s = zapytanie(db, tr,
                            QStringLiteral("SELECT DISTINCT R.ID_KONTO, UPPER(R.RACH_PAR) FROM JV_KOMPENSATA_POZ K "
                                           "JOIN JV_ROZRACHUNKI R ON R.ID = K.ID_ROZRACHUNEK "
                                           "WHERE K.ID_KOMPENSATA = ? AND TRIM(COALESCE(R.RACH_PAR, '')) <> ''"),
                            {iKompensata});
         !s->eof(); s->next())
        rachunki << std::pair{s->field(0).asInteger(), s->field(1).asString()};
    int iRozliczone = 0;
    for (const auto &[iKonto, sRach] : rachunki) {
        auto g = zapytanie(db, tr,
                           QStringLiteral("SELECT SUM(KWOTA_WN), SUM(KWOTA_MA), MAX(DATA_OPERACJI) FROM JV_ROZRACHUNKI "
                                          "WHERE ID_KONTO = ? AND KLUCZ = -1 AND UPPER(RACH_PAR) = ?"),
                           {iKonto, sRach});
        // KLUCZ = -1 marks an open item. A debit of 100.00 with a posted credit of 100.00
        // balances; after a set-off of 60.00 the sums are 100.00 and 60.00 and the bill stays
        // open. With no open items the sums are NULL and the bill is skipped.
        if (g->eof() || g->field(0).isNull() || g->field(1).isNull() || g->field(0).asDecimal() != g->field(1).asDecimal())
            continue;
        const QDateTime tRozl = g->field(2).asDateTime();
        g.reset();
        const int iKlucz = zapytanie(db, tr, QStringLiteral("SELECT GEN_ID(KOD_JV_KLUCZ_ROZ, 1) FROM RDB$DATABASE"))
                               ->field(0)
                               .asInteger();
        // The filter repeats that of the sum query, so that the key goes to the items that were
        // summed. Their settlement date is the latest operation date among them.
        zapytanie(db, tr,
                  QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, DATA_ROZLICZENIA = ?, ZMIENIL = ?, "
                                 "DATA_ZMIANY = CURRENT_TIMESTAMP WHERE ID_KONTO = ? AND KLUCZ = -1 AND UPPER(RACH_PAR) = ?"),
                  {iKlucz, tRozl, sUzytkownik.left(10), iKonto, sRach});
        ++iRozliczone;
    }
    return iRozliczone;
}

void vZapiszNaglowekZatwierdz(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QString &sNazwa,
                              const QString &sUzytkownik)
{
    fb::Savepoint sp(*tr);
    vZapiszNaglowek(db, tr, iKompensata, iDokument, sNazwa, sUzytkownik);
    sp.release();
    tr->commitRetaining();
}

int iUtworzZatwierdz(fb::Database *db, fb::Transaction *tr, int iKontrahent, const QString &sNumer, const QString &sNazwa,
                     const QDateTime &tData, const QString &sUzytkownik, const QList<PozycjaKompensaty> &pozycje)
{
    fb::Savepoint sp(*tr);
    const int iId = iUtworz(db, tr, iKontrahent, sNumer, sNazwa, tData, sUzytkownik, pozycje);
    sp.release();
    tr->commitRetaining();
    return iId;
}

// Deleting nothing is no error: for a posted or missing compensation the call returns normally. A
// NULL posted flag counts as unposted.
void vUsunZatwierdz(fb::Database *db, fb::Transaction *tr, int iKompensata)
{
    fb::Savepoint sp(*tr);
    // Only an unposted one: a document linked meanwhile keeps its compensation.
    fb::executeQuery(db, tr, QStringLiteral("DELETE FROM JV_KOMPENSATA WHERE ID = ? AND COALESCE(ZAKSIEGOWANY, 0) = 0"), {iKompensata});
    sp.release();
    tr->commitRetaining();
}

WynikKsiegowania ksieguj(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QDateTime &tDzien,
                         const QString &sUzytkownik)
{
    WynikKsiegowania w;
    try {
        // The postings take the document's own date: the working date may be later than the
        // document, which a posting may not be, and would put the set-off after its day.
        QDateTime tData = tDzien;
        auto d = fb::executeQuery(db, tr, QStringLiteral("SELECT DATA_DOKUMENTU, NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {iDokument});
        if (d->open() && !d->eof()) {
            if (!d->field(0).isNull())
                tData = d->field(0).asDateTime();
            w.sNumerDok = d->field(1).asString().trimmed();
        }
        d.reset();
        // Every posting and the link, or none of them.
        fb::Savepoint sp(*tr);
        iZaksieguj(db, tr, iKompensata, iDokument, tData, sUzytkownik);
        sp.release();
        tr->commitRetaining();
        w.bOk = true;
    } catch (const std::exception &e) {
        // A BladDekretu carries its own message; other exceptions get their text from CTeksty.
        w.sBlad = dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : CTeksty::sOpisBledu(e);
        // The editor committed the head before the postings: it goes too, so the whole posting
        // leaves nothing behind.
        try {
            // The first savepoint was already undone when the exception left the try block, so the
            // document is examined here without the failed postings.
            fb::Savepoint sp(*tr);
            // dmFinanse is tested again because its absence is one of the failures that lead here.
            w.bDokumentUsuniety = dmFinanse && dmFinanse->bUsunPustyDokumentJV(db, tr, iDokument);
            sp.release();
            tr->commitRetaining();
        } catch (const std::exception &) {
            w.bDokumentUsuniety = false;
        }
    }
    return w;
}

} // namespace kompensata
