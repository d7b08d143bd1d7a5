// Pairing settlement items: the pairing engine's splits and keys, a pair that fails halfway
// leaving nothing behind, and the administration's settling, balance pairing, reset and
// rebuild, each one piece of work.

#include "rozrachunki_fixture.h"

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/settlements/crozrachunekoper.h"

#include <fb/query.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>

#include <memory>

namespace {

using ksiegi::Ksiegi;
using rozrachunki::Konta;

// The text must be a valid decimal, as the parsed result is dereferenced without a check.
sys::Decimal kwota(const char *t) { return *sys::Decimal::parse(QLatin1String(t)); }

// The reference item's row as the pairing window lists it, in the ledger's transaction.
std::unique_ptr<fb::Query> pozycja(int id)
{
    // The query belongs to the caller, who keeps it alive beside the pairing object that was
    // handed its raw pointer. The joined document number and line are what the reference's
    // description is made of, as in KP/3[1].
    auto q = std::make_unique<fb::Query>(dmMain->dbGlowna, dmFinanse->tsnDek);
    q->setSql(QStringLiteral("SELECT a.*, c.NUMER_DOK, b.NR_RACH, b.LP, b.TRESC FROM JV_ROZRACHUNKI a "
                             "JOIN JV_DEKRETY b ON b.ID = a.ID_DEKRET JOIN JV_DOKUMENTY c ON c.ID = b.ID_DOKUMENTU "
                             "WHERE a.ID = ?"));
    q->params()[0].setValue(id);
    q->open();
    return q;
}

// The candidates of the reference, positioned on one of them.
std::unique_ptr<fb::Query> kandydat(int ref, bool wn, int id)
{
    auto q = std::make_unique<fb::Query>(dmMain->dbGlowna, dmFinanse->tsnDek);
    q->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PODPOWIEDZ(?, ?, -1)"));
    q->params()[0].setValue(ref);
    q->params()[1].setValue(wn ? 1 : 0);
    q->open();
    // If the item is not among the candidates the loop stops at the end of the result, so a caller
    // has to look at eof before using the row.
    while (!q->eof() && q->fieldByName(QStringLiteral("ID_ROZ")).asInteger() != id)
        q->next();
    return q;
}

// Items of the postings as "posting amount key" with keys renamed k1, k2 ... in order of value.
QStringList pary(Ksiegi &k, const QList<int> &dekrety)
{
    // Keys differ from run to run, so only their order is compared: 17 and 23 become k1 and k2.
    // The list must not be empty, since it is pasted into the IN clause.
    QStringList ids;
    for (int d : dekrety)
        ids << QString::number(d);
    QStringList out;
    QMap<int, int> nazwy;
    // Sorting by key puts a posting's open items, whose key is not positive, before its paired
    // ones; expected lists follow that order. OPIS comes last because it may hold spaces, which
    // would shift the fields cut out below.
    const QStringList w = k.wiersze(QStringLiteral("SELECT ID_DEKRET, IIF(STRONA_MA = 1, KWOTA_MA, KWOTA_WN), KLUCZ, OPIS FROM JV_ROZRACHUNKI "
                                                   "WHERE ID_DEKRET IN (%1) ORDER BY ID_DEKRET, KLUCZ, ID").arg(ids.join(QLatin1Char(','))));
    for (const QString &r : w) {
        const int klucz = r.section(QLatin1Char(' '), 2, 2).toInt();
        if (klucz > 0 && !nazwy.contains(klucz))
            nazwy.insert(klucz, 0);
    }
    // Numbered in a second pass because QMap iterates in ascending key order, while the rows
    // arrive sorted by posting.
    int n = 0;
    for (auto it = nazwy.begin(); it != nazwy.end(); ++it)
        it.value() = ++n;
    for (const QString &r : w) {
        const int dek = r.section(QLatin1Char(' '), 0, 0).toInt();
        const int klucz = r.section(QLatin1Char(' '), 2, 2).toInt();
        out << QStringLiteral("d%1 %2 %3").arg(dekrety.indexOf(dek) + 1).arg(r.section(QLatin1Char(' '), 1, 1),
                                                                               klucz > 0 ? QStringLiteral("k%1").arg(nazwy[klucz]) : QStringLiteral("open"));
    }
    return out;
}

// Every key's items balance and every posting's items still add up to the posting.
void niezmienniki(const QString &baza)
{
    // Both statements select the offenders, so an empty list means the rule holds. The database is
    // given by path so that the books of a killed process can be examined too.
    QStringList w;
    testenv::runStatement(baza, QStringLiteral("SELECT KLUCZ FROM JV_ROZRACHUNKI WHERE KLUCZ > 0 GROUP BY KLUCZ "
                                               "HAVING SUM(KWOTA_WN) <> SUM(KWOTA_MA)"), {}, &w);
    EXPECT_EQ(w, QStringList());
    w.clear();
    // Grouped by account as well, because a posting between two settlement accounts has items on
    // both, and each account's items add up to the full amount on their own.
    testenv::runStatement(baza, QStringLiteral("SELECT R.ID_DEKRET FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
                                               "GROUP BY R.ID_DEKRET, R.ID_KONTO, D.KWOTA HAVING SUM(IIF(R.STRONA_MA = 1, R.KWOTA_MA, R.KWOTA_WN)) <> D.KWOTA"),
                          {}, &w);
    EXPECT_EQ(w, QStringList());
}

void niezmienniki(Ksiegi &k)
{
    niezmienniki(k.inst.companyDb);
}

// Each case starts new books, posts a reference and its candidates, prepares the given amounts and
// writes the pairs. What a pair does not cover must stay as an open item of the same posting.
TEST(SilnikParowania, SplitsWhatTheAmountDoesNotCoverAndKeysEachPair)
{
    struct Przypadek {
        const char *nazwa;
        const char *ref;                 // the debit reference's amount
        QList<const char *> kandydaci;  // "W" or "M" side followed by the amount
        QList<const char *> kwoty;       // amount prepared of each
        QStringList wynik;              // d1 = the reference's posting, d2... the candidates'
    };
    // The first case pairs 400.00 of the debit under one key and the remaining 600.00 under
    // another. In the second the credit of 1000.00 leaves 600.00 open. A reversal stands on the
    // reference's own side with a minus, so its key balances as 400.00 and -400.00 on the debit
    // against nothing on the credit.
    const Przypadek przypadki[] = {
        {"two credits settle a debit", "1000.00", {"M400.00", "M600.00"}, {"400.00", "600.00"},
         {"d1 400.00 k1", "d1 600.00 k2", "d2 400.00 k1", "d3 600.00 k2"}},
        {"a larger credit is split", "400.00", {"M1000.00"}, {"400.00"}, {"d1 400.00 k1", "d2 600.00 open", "d2 400.00 k1"}},
        {"a reversal settles part of a debit", "1000.00", {"W-400.00"}, {"-400.00"},
         {"d1 600.00 open", "d1 400.00 k1", "d2 -400.00 k1"}},
        {"a larger reversal is split", "400.00", {"W-1000.00"}, {"-400.00"},
         {"d1 400.00 k1", "d2 -600.00 open", "d2 -400.00 k1"}},
    };
    for (const Przypadek &p : przypadki) {
        Ksiegi k;
        Konta t(k);
        QList<int> dekrety{t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QLatin1String(p.ref), QStringLiteral("FV/1"))};
        for (const char *c : p.kandydaci) {
            // The first character picks the side and the rest, minus included, is the amount:
            // W-400.00 is a debit of -400.00.
            const QString s = QLatin1String(c + 1);
            dekrety << (c[0] == 'W' ? t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), s, QString())
                                    : t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), s, QString()));
        }
        const int ref = t.pozycja(dekrety[0], t.a);
        auto q = pozycja(ref);
        CRozrachunekOper oper(q.get(), dmFinanse->updRozPar, QStringLiteral("KSIEGOWA"));
        EXPECT_TRUE(oper.bStronaWn) << p.nazwa;
        EXPECT_EQ(oper.dKwota, kwota(p.ref)) << p.nazwa;
        for (int i = 0; i < p.kandydaci.size(); ++i) {
            // The reference's posting is at index 0, so candidate i is found at i + 1.
            auto c = kandydat(ref, true, t.pozycja(dekrety[i + 1], t.a));
            ASSERT_FALSE(c->eof()) << p.nazwa;
            // The candidate query ends with this pass of the loop, before anything is written, so
            // the pairing object has to take what it needs during the call.
            oper.vDodajPozycje(c.get(), kwota(p.kwoty[i]));
        }
        // The result counts pairs, not rows: two candidates give 2 although four items come out of
        // them.
        EXPECT_EQ(oper.iZapiszParowanie(), p.kandydaci.size()) << p.nazwa << oper.sBlad.toStdString();
        dmFinanse->tsnDek->commitRetaining();
        EXPECT_EQ(pary(k, dekrety), p.wynik) << p.nazwa;
        niezmienniki(k);
    }
}

TEST(SilnikParowania, PreparedAmountsAndTheirDescriptions)
{
    Ksiegi k;
    Konta t(k);
    // The settlement account is on the credit side here, so the reference is a credit and its
    // candidates are looked for among the debits.
    const int dRef = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("500.00"), QStringLiteral("KP/3"));
    const int dKand = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("500.00"), QString());
    // The number has to be set before the reference is read, as its description is built from it.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/3' WHERE ID = ?"), {t.dok});
    const int ref = t.pozycja(dRef, t.a);
    const int kand = t.pozycja(dKand, t.a);
    auto q = pozycja(ref);
    CRozrachunekOper oper(q.get(), dmFinanse->updRozPar, QStringLiteral("KSIEGOWA"));
    EXPECT_FALSE(oper.bStronaWn);
    EXPECT_EQ(oper.sOpis, QStringLiteral("KP/3[1]"));
    auto c = kandydat(ref, false, kand);
    oper.vDodajPozycje(c.get(), kwota("100.00"));
    // A second amount for the same candidate is added to its entry: 100.00 and 50.00 make one
    // entry of 150.00 and leave 350.00 of the 500.00.
    oper.vDodajPozycje(c.get(), kwota("50.00"));
    ASSERT_EQ(oper.lstPozycje.size(), 1);
    EXPECT_EQ(oper.dSumaPozycji(kand), kwota("150.00"));
    EXPECT_EQ(oper.dPozostalo, kwota("350.00"));
    // Entries are numbered from 1. With one entry, both 0 and 2 lie outside the list, give -1 and
    // remove nothing.
    EXPECT_EQ(oper.iUsunPozycje(0), -1);
    EXPECT_EQ(oper.iUsunPozycje(2), -1);
    EXPECT_EQ(oper.lstPozycje.size(), 1);
    // Brings the entry to 500.00, the whole of both items, so neither is split and each keeps its
    // row and id for the query below.
    oper.vDodajPozycje(c.get(), kwota("350.00"));
    EXPECT_EQ(oper.iZapiszParowanie(), 1);
    dmFinanse->tsnDek->commitRetaining();
    // Each item describes itself first and its counterpart after the slash. Both get the same
    // RACH_PAR, though the candidate was posted without a bill.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT OPIS, RACH_PAR, ZMIENIL FROM JV_ROZRACHUNKI WHERE ID IN (?, ?) ORDER BY ID"), {ref, kand}),
              (QStringList{QStringLiteral("KP/3[1] / KP/3 pozycja :2 KP/3 KSIEGOWA"),
                           QStringLiteral("KP/3 pozycja :2 / KP/3[1] KP/3 KSIEGOWA")}));
    // Writing does not empty the list. Removing the entry returns the candidate's item id and
    // frees its full 500.00.
    EXPECT_EQ(oper.iUsunPozycje(1), kand);
    EXPECT_EQ(oper.dPozostalo, kwota("500.00"));
}

// A pair whose second row cannot be written leaves its first row as it was; the next pair
// is still written.
TEST(SilnikParowania, APairFailingHalfwayLeavesNothingBehind)
{
    Ksiegi k;
    Konta t(k);
    const int dRef = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("FV/1"));
    const int d1 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("400.00"), QString());
    const int d2 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("600.00"), QString());
    const int ref = t.pozycja(dRef, t.a);
    auto q = pozycja(ref);
    CRozrachunekOper oper(q.get(), dmFinanse->updRozPar, QStringLiteral("KSIEGOWA"));
    // The query is a temporary that is gone at the end of the statement; the prepared entry must
    // not depend on it.
    oper.vDodajPozycje(kandydat(ref, true, t.pozycja(d1, t.a)).get(), kwota("400.00"));
    oper.vDodajPozycje(kandydat(ref, true, t.pozycja(d2, t.a)).get(), kwota("600.00"));
    // The reference's split piece of the first pair is refused by the database.
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'odmowa'"));
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // A split shrinks the existing row and inserts the paired piece, so this fires when 400 of the
    // reference is split off for the first pair. The second pair inserts a piece of 600 and
    // passes.
    k.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BI FOR JV_ROZRACHUNKI BEFORE INSERT AS BEGIN "
                         "IF (NEW.ID_DEKRET = %1 AND NEW.KWOTA_WN = 400) THEN EXCEPTION TEST_ODMOWA; END").arg(dRef));
    // One pair of two was written, and the error of the failed one is still there after the later
    // success.
    EXPECT_EQ(oper.iZapiszParowanie(), 1) << oper.sBlad.toStdString();
    EXPECT_FALSE(oper.sBlad.isEmpty());
    dmFinanse->tsnDek->commitRetaining();
    // The reference's 1000.00 stands as 400.00 open and 600.00 paired. A first pair undone only in
    // part would show here as a missing 400.00 or as a key on the second posting.
    EXPECT_EQ(pary(k, {dRef, d1, d2}), (QStringList{"d1 400.00 open", "d1 600.00 k1", "d2 400.00 open", "d3 600.00 k1"}));
    k.sql(QStringLiteral("DROP TRIGGER TEST_ODMOWA_BI"));
    niezmienniki(k);
}

TEST(RozliczanieRozrachunkow, SettlingAndBalancePairingLandTogether)
{
    Ksiegi k;
    Konta t(k);
    // The two FV/1 postings share a bill and can settle by it. A and B, like C and D, have
    // different bills and can only go as a balanced account.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("250.00"), QStringLiteral("FV/1"), QDate(ksiegi::kRok, 3, 1));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("250.00"), QStringLiteral("FV/1"), QDate(ksiegi::kRok, 3, 2));
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"), QDate(ksiegi::kRok, 3, 3));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("B"), QDate(ksiegi::kRok, 3, 7));
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("5.00"), QStringLiteral("C"), QDate(ksiegi::kRok, 3, 20));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("5.00"), QStringLiteral("D"), QDate(ksiegi::kRok, 3, 21));
    CJVAdmin *admin = dmFinanse->objAdmin;
    fb::Query q(dmMain->dbGlowna, dmFinanse->tsnDek);
    q.setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI"));
    // By the 10th: FV/1 by its bill, A and B as a balanced account; C and D come later.
    EXPECT_EQ(admin->iRozliczRozrachunki(&q, t.a, false, true, QStringLiteral("KSIEGOWA"),
                                         QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(12, 0))), 3);
    dmFinanse->tsnDek->commitRetaining();
    // Both items of a settlement carry the date of the later one: 2 March for FV/1, 7 March for A
    // and B. Items not yet due keep key -1 and flag 0.
    EXPECT_EQ(t.stany(t.a), (QStringList{
                                QStringLiteral("FV/1 250.00 0.00 k 1 %1").arg(QDate(ksiegi::kRok, 3, 2).toString(Qt::ISODate)),
                                QStringLiteral("FV/1 0.00 250.00 k 1 %1").arg(QDate(ksiegi::kRok, 3, 2).toString(Qt::ISODate)),
                                QStringLiteral("A 100.00 0.00 k 1 %1").arg(QDate(ksiegi::kRok, 3, 7).toString(Qt::ISODate)),
                                QStringLiteral("B 0.00 100.00 k 1 %1").arg(QDate(ksiegi::kRok, 3, 7).toString(Qt::ISODate)),
                                QStringLiteral("C 5.00 0.00 -1 0 open"), QStringLiteral("D 0.00 5.00 -1 0 open")}));
    // One key for the bill and one for the balanced pair.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt(), 2);

    // A failure undoes the settling already done in the same call and is reported.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("9.00"), QStringLiteral("E"));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("9.00"), QStringLiteral("E"));
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'odmowa'"));
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // Fires only when D is given a key, so settling E by its bill goes through and the failure
    // comes in the balance pairing.
    k.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BU FOR JV_ROZRACHUNKI BEFORE UPDATE AS BEGIN "
                         "IF (NEW.RACH_PAR = 'D' AND NEW.KLUCZ > 0) THEN EXCEPTION TEST_ODMOWA; END"));
    EXPECT_EQ(admin->iRozliczRozrachunki(&q, t.a, false, true, QStringLiteral("KSIEGOWA"),
                                         QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0))), -1);
    EXPECT_FALSE(admin->sBladRozrachunkow.isEmpty());
    dmFinanse->tsnDek->commitRetaining();
    // The open ones are C, D and both items of E. FV/1, A and B were committed earlier and stay
    // settled.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ = -1")).toInt(), 4);
}

// Balance pairing looks only at open items up to the given day and pairs them all or none,
// depending on whether they sum to zero.
TEST(RozliczanieRozrachunkow, BalancePairingOnlyForAnAccountAtZero)
{
    struct Przypadek {
        const char *nazwa;
        QList<const char *> dekrety; // side, amount, day of March
        int wynik;
    };
    // With 10 March as the limit, 100.00 against 100.00 pairs two items. The extra 10.00 of 4
    // March leaves a balance of 10.00 and nothing is paired. The 30.00 items of 20 and 21 March
    // lie past the limit and neither spoil the balance nor get paired.
    const Przypadek przypadki[] = {
        {"balanced", {"W100.00/3", "M100.00/5"}, 2},
        {"balance not zero", {"W100.00/3", "M100.00/5", "W10.00/4"}, 0},
        {"the later item waits", {"W100.00/3", "M100.00/5", "W30.00/20", "M30.00/21"}, 2},
        {"nothing open", {}, 0},
    };
    for (const Przypadek &p : przypadki) {
        Ksiegi k;
        Konta t(k);
        for (const char *d : p.dekrety) {
            // After the side letter, the part before the slash is the amount and the part after it
            // the day: W100.00/3 is a debit of 100.00 on 3 March.
            const QString s = QLatin1String(d + 1);
            const QDate dzien(ksiegi::kRok, 3, s.section(QLatin1Char('/'), 1).toInt());
            if (d[0] == 'W')
                t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), s.section(QLatin1Char('/'), 0, 0), QString(), dzien);
            else
                t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), s.section(QLatin1Char('/'), 0, 0), QString(), dzien);
        }
        fb::Query q(dmMain->dbGlowna, dmFinanse->tsnDek);
        EXPECT_EQ(dmFinanse->objAdmin->iParujRozrachunkiKonta(&q, t.a, QStringLiteral("KSIEGOWA"),
                                                             QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0))),
                  p.wynik) << p.nazwa;
        // Nothing is committed by the pairing itself.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt(), 0) << p.nazwa;
        // The fixture reads outside this transaction, so the keys show up only once it is
        // committed; the same count before and after tells the two states apart.
        dmFinanse->tsnDek->commitRetaining();
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt(), p.wynik) << p.nazwa;
        niezmienniki(k);
    }
}

// Two postings between the accounts in opposite directions give each account one debit and one
// credit item, four in all, which are then paired account by account.
TEST(RozliczanieRozrachunkow, ResetOfListedAccountsIsOnePieceOfWork)
{
    Ksiegi k;
    Konta t(k);
    const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("201-00002"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d2 = t.dekret(QStringLiteral("201-00002"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"));
    t.paruj({t.pozycja(d1, t.a), t.pozycja(d2, t.a)}, QDate(ksiegi::kRok, 3, 5));
    t.paruj({t.pozycja(d1, t.b), t.pozycja(d2, t.b)}, QDate(ksiegi::kRok, 3, 5));
    fb::Query lista(dmMain->dbGlowna, dmFinanse->tsnDek);
    // The order matters: the account to be refused later comes second, when the first has already
    // been worked on.
    lista.setSql(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE ID IN (?, ?) ORDER BY ID"));
    lista.params()[0].setValue(t.a);
    lista.params()[1].setValue(t.b);
    lista.open();
    CJVAdmin *admin = dmFinanse->objAdmin;
    // Four items are reset, two on each account. The rollback after it brings the pairings back
    // for the part below, and the same list goes on into the later calls.
    EXPECT_EQ(admin->iGenerujRozrachunki(&lista, -1, QDateTime(QDate(ksiegi::kRok, 3, 1), QTime(0, 0))), 4);
    dmFinanse->tsnDek->rollbackRetaining();

    // A compensation still to be posted stands on an item of the second account: the
    // rebuild of both is refused and the first account keeps its items as they were.
    k.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, NUMER, ZAKSIEGOWANY, DODAL, DATA_DODANIA) "
                         "VALUES (1, ?, 'Beta', 'K/1', 0, 'TEST', CURRENT_TIMESTAMP)"), {t.kontrB});
    k.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, KWOTA_WN, KWOTA_MA) VALUES (1, 1, ?, 100, 0)"),
          {t.pozycja(d2, t.b)});
    // The error has to name the account that stopped the work, as the caller gave a whole list.
    EXPECT_EQ(admin->iGenerujRozrachunki(&lista, -1, QDateTime()), -1);
    EXPECT_TRUE(admin->sBladRozrachunkow.contains(QStringLiteral("201-00002"))) << admin->sBladRozrachunkow.toStdString();
    dmFinanse->tsnDek->commitRetaining();
    // All four still paired: committing after the refusal brings in nothing of the first account's
    // rebuild.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(), 4);
    // Once the compensation is booked it no longer holds the item, and the same call goes through.
    k.sql(QStringLiteral("UPDATE JV_KOMPENSATA SET ZAKSIEGOWANY = 1"));
    EXPECT_EQ(admin->iGenerujRozrachunki(&lista, -1, QDateTime()), 4);
    dmFinanse->tsnDek->commitRetaining();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 0 AND KLUCZ = -1")).toInt(), 4);
}

// The variable handed to the helper that starts the child. The child refuses to run without it, so
// running disabled tests by hand does not start a process that waits to be killed.
const char *const kZadanie = "KELM_TEST_PAROWANIE_PRZERWIJ";
// Also the upper bound for the keys the parent may find.
constexpr int kPar = 30;

// The child: pairs each of kPar invoices with part of its payment, one pairing after another,
// each committed and then noted in a file; after the first it says where its database and the
// file are and goes on, so the parent's kill lands somewhere in the pairings that follow.
TEST(PrzerwaneParowanie, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *k = new Ksiegi; // never freed: the process is killed with it
    auto *t = new Konta(*k);
    QList<int> faktury, wplaty;
    // Each payment of 150.00 is larger than its invoice of 100.00, so every pairing has to split
    // it as well as give keys. That takes several statements, and a kill can fall between them.
    for (int i = 0; i < kPar; ++i) {
        faktury << t->pozycja(t->dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"),
                                        QStringLiteral("FV/%1").arg(i + 1)),
                              t->a);
        wplaty << t->pozycja(t->dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("150.00"), QString()), t->a);
    }
    const QString notatki = k->folder.file(QStringLiteral("zapisane.txt"));
    QFile plik(notatki);
    // Unbuffered, so that a note leaves the process as soon as it is written and survives the
    // kill.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < kPar; ++i) {
        auto q = pozycja(faktury[i]);
        CRozrachunekOper oper(q.get(), dmFinanse->updRozPar, QStringLiteral("KSIEGOWA"));
        auto c = kandydat(faktury[i], true, wplaty[i]);
        ASSERT_FALSE(c->eof());
        oper.vDodajPozycje(c.get(), kwota("100.00"));
        ASSERT_EQ(oper.iZapiszParowanie(), 1) << oper.sBlad.toStdString();
        // The commit has to come before the note: a line in the file then means a pair that is in
        // the database. The other way round, a kill in between would leave a note for a pair that
        // was never committed.
        dmFinanse->tsnDek->commitRetaining();
        plik.write(QStringLiteral("%1 %2\n").arg(faktury[i]).arg(wplaty[i]).toLatin1());
        if (i == 0) {
            // Printed after the first note, so the parent finds at least one. The flush is needed
            // because output to a pipe is buffered and the parent would otherwise go on waiting
            // for the line.
            std::printf("STOP|%s|%s\n", qPrintable(k->inst.companyDb), qPrintable(notatki));
            std::fflush(stdout);
        }
    }
    std::getchar(); // every pairing written: the parent kills the process here
}

// Killed anywhere in a run of pairings: each pairing noted as committed is whole in the
// database, none is half-made (every key balances, every posting's items add up to it) and
// the invoices not reached stay open.
TEST(PrzerwaneParowanie, AKilledRunOfPairingsLosesNoCommittedPairAndLeavesNoneHalfMade)
{
    QString dlaczego;
    // Runs the disabled test above as a separate process and kills it once its stop line is seen.
    // An empty list means that this failed, with the reason in the string.
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwaneParowanie.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    // The word STOP, the database and the notes file, as the child joined them with bars.
    ASSERT_EQ(pola.size(), 3);
    const QString baza = QString::fromLocal8Bit(pola[1]);
    QFile plik(QString::fromLocal8Bit(pola[2]));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // The newline after the last note would otherwise give an empty entry at the end.
    const QStringList zapisane = QString::fromLatin1(plik.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(zapisane.size(), 1);
    for (const QString &para : zapisane) {
        SCOPED_TRACE(para.toStdString());
        // The invoice is covered in full and not split, so its key is on the row whose id was
        // noted.
        const QVariant klucz = testenv::runStatement(baza, QStringLiteral("SELECT KLUCZ FROM JV_ROZRACHUNKI WHERE ID = ?"),
                                                     {para.section(QLatin1Char(' '), 0, 0).toInt()});
        EXPECT_GT(klucz.toInt(), 0);
        // The payment is looked up by key and amount, not by the noted id: the paired 100 is a
        // piece split from the 150, in a row of its own.
        EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ = ? AND KWOTA_MA = 100"),
                                        {klucz}).toInt(),
                  1);
    }
    // Pairs past the notes may have been committed just before the kill, but never in part.
    const int klucze = testenv::runStatement(baza, QStringLiteral("SELECT COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt();
    // There may be more keys than notes, since the kill can fall between a commit and its note,
    // but never fewer.
    EXPECT_GE(klucze, int(zapisane.size()));
    EXPECT_LE(klucze, kPar);
    // Every key has exactly its two rows. If 12 pairings were committed, 24 rows have a key and
    // the next check finds 18 invoices open.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt(), 2 * klucze);
    // Filtering on the debit amount counts only invoices; the open payments and their remainders
    // of 50.00 are credits.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ <= 0 AND KWOTA_WN = 100")).toInt(),
              kPar - klucze);
    niezmienniki(baza);
    // Closed before the folder is removed, because an open file can keep its folder from being
    // deleted on some platforms.
    plik.close();
    // The killed process ran no destructors, so its folder is still there and the parent has to
    // remove it.
    testenv::removeKilledChildFolder(baza);
}

} // namespace
