// The company database's ledger rules, whoever writes: document sums and completeness,
// settlement items, line numbers, transfer postings and the guards of closed periods and of
// booked, locked and opening-balance documents.

#include "testing/ksiegi.h"

#include <fb/error.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ksiegi::Ksiegi;

// Debit and credit sums, the same two for off-balance accounts, and the complete flag, joined into
// one text. For a document that does not exist the result is empty.
QString sumy(Ksiegi &k, int dok)
{
    return k.wiersze(QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, KOMPLETNY FROM JV_DOKUMENTY WHERE ID = ?"),
                     {dok}).value(0);
}

TEST(RegulyKsiegi, TransferRuleAddsItsPostingAtTheNextLineAndNoneWhenTheTargetIsMissing)
{
    Ksiegi k;
    const int dok = k.dokument();
    // A debit on 401-12 matches the transfer rule present in these books, which calls for a debit
    // on 501-12.
    k.dekret(dok, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("250.00"));
    // COALESCE with NULLIF shows a missing account name as a dash, whether it is null or empty.
    // ID_PRZENIESIENIA is filled only in postings made by a rule, which tells the two lines apart.
    // The generated one has a debit side only and 0 for the credit account.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT LP, NAZWA_WN, COALESCE(NULLIF(NAZWA_MA, ''), '-'), ID_KONTO_MA, KWOTA, "
                                       "IIF(ID_PRZENIESIENIA IS NULL, 'own', 'generated') FROM JV_DEKRETY "
                                       "WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("1 401-12 490 %1 250.00 own").arg(k.idKonta(QStringLiteral("490"))),
                           QStringLiteral("2 501-12 - 0 250.00 generated")}));
    // 401-13 matches the mask, but 501-13 is not in the chart.
    const int dok2 = k.dokument();
    k.dekret(dok2, 1, QStringLiteral("401-13"), QStringLiteral("490"), QStringLiteral("10.00"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok2}).toInt(), 1);
    // The rule's side: a credit on 401-12 calls for nothing.
    const int dok3 = k.dokument();
    k.dekret(dok3, 1, QStringLiteral("490"), QStringLiteral("401-12"), QStringLiteral("10.00"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok3}).toInt(), 1);
    // A changed amount reaches the generated posting; deleting the origin takes it along.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET KWOTA = 300 WHERE ID_DOKUMENTU = ? AND LP = 1"), {dok});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("300.00"), QStringLiteral("300.00")}));
    k.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = 1"), {dok});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 0);
    // With no postings left all sums are zero, and since equal sums count as complete, the flag is
    // 1.
    EXPECT_EQ(sumy(k, dok), QStringLiteral("0.00 0.00 0.00 0.00 1"));
}

// Letters in a mask stand for single characters and are carried into the target by name. With
// 401-xy, the symbol 401-12 gives x = 1 and y = 2, so 501-yx becomes 501-21. A target without
// letters, 490, is taken as it is.
TEST(RegulyKsiegi, TheProcedureTurnsAMaskIntoTheTargetSymbol)
{
    Ksiegi k;
    // The sides are written in small letters on purpose of the comparison: the rule must still
    // match 'MA', and the results come back as MA and WN.
    k.sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, KONTO_WY_2, WY_2_WN, DODAL, "
                         "DATA_DODANIA, AKTYWNY, WYLACZ_5_NA_4) VALUES (GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1), '401-xy', 'ma', "
                         "'501-yx', 'MA', '490', 'wn', 'TEST', CURRENT_TIMESTAMP, 1, 0)"));
    // A target has to be in the chart of accounts to be returned, so the account is added first.
    k.konto(QStringLiteral("501-21"), k.idKonta(QStringLiteral("501")));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO, STRONA FROM JV_KONTO_PRZENIESIENIE('401-12', 'MA')")),
              (QStringList{QStringLiteral("501-21 MA"), QStringLiteral("490 WN")}));
    // One character more than the mask has places for, so the symbol does not match.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO FROM JV_KONTO_PRZENIESIENIE('401-123', 'MA')")), QStringList());
    k.sql(QStringLiteral("UPDATE JV_PRZENIESIENIE SET AKTYWNY = 0"));
    // Asks for the debit side, which a rule already in the books serves for 401-12, so the empty
    // answer shows that an inactive rule is passed over.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO FROM JV_KONTO_PRZENIESIENIE('401-12', 'WN')")), QStringList());
}

TEST(RegulyKsiegi, ASettlementPostingMakesItsItemAndAChangedBillUnpairsThePartners)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("00123"), QStringLiteral("Hurtownia"));
    const int k201 = k.konto(QStringLiteral("201-00123"), k.idKonta(QStringLiteral("201")), 1);
    // Ties the account to the contractor through dictionary kind 2; the item made from the posting
    // takes its ID_KONTR from there.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontr, k201});
    const int dok = k.dokument();
    const int d1 = k.dekret(dok, 1, QStringLiteral("201-00123"), QStringLiteral("401-13"), QStringLiteral("99.99"),
                            QStringLiteral("FV/1"));
    // A new item carries the amount on its own side only and is unpaired, with KLUCZ -1 and
    // PAROWANY 0. The single row shows that the credit side, 401-13, made no item.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_KONTR, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
                                       "PAROWANY FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {d1}),
              QStringList{QStringLiteral("%1 %2 1 0 99.99 0.00 -1 FV/1 0").arg(kontr).arg(k201)});
    const int d2 = k.dekret(dok, 2, QStringLiteral("401-13"), QStringLiteral("201-00123"), QStringLiteral("99.99"),
                            QStringLiteral("FV/1"));
    // Pairs the two items by hand: a common KLUCZ, the paired flag and a settlement date. No
    // condition is needed, as the table holds only these two.
    k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = 7, PAROWANY = 1, DATA_ROZLICZENIA = CURRENT_TIMESTAMP"));
    // Only the text changes: the items keep their pairing.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET TRESC = 'Nowa' WHERE ID = ?"), {d1});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ = 7")).toInt(), 2);
    // The pair was built on a common bill number. Changing it on one posting must free both items,
    // and the partner keeps its own FV/1.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_RACH = 'FV/2' WHERE ID = ?"), {d1});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_DEKRET, KLUCZ, RACH_PAR, PAROWANY, COALESCE(DATA_ROZLICZENIA, 'none') "
                                       "FROM JV_ROZRACHUNKI ORDER BY ID_DEKRET")),
              (QStringList{QStringLiteral("%1 -1 FV/2 0 none").arg(d1), QStringLiteral("%1 -1 FV/1 0 none").arg(d2)}));
    // A new amount remakes the item; a deleted posting takes its item along.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET KWOTA = 50 WHERE ID = ?"), {d1});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KWOTA_WN FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {d1}),
              QStringList{QStringLiteral("50.00")});
    k.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = ?"), {d1});
    // The item that remains belongs to the second posting; deleting the first must not reach it.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI")).toInt(), 1);
}

// The posting's dates reach its settlement item on every change, to and from an empty value.
TEST(RegulyKsiegi, DatesOfAPostingReachItsItemFromAndToNull)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("00124"), QStringLiteral("Hurtownia"));
    const int k201 = k.konto(QStringLiteral("201-00124"), k.idKonta(QStringLiteral("201")), 1);
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontr, k201});
    const int dok = k.dokument();
    const int d = k.dekret(dok, 1, QStringLiteral("201-00124"), QStringLiteral("401-13"), QStringLiteral("10.00"),
                           QStringLiteral("FV/9"));
    struct Zmiana {
        const char *nazwa;
        const char *ustaw;
        const char *oczekiwane; // DATA_PLATNOSCI and DATA_OPERACJI of the item
    };
    // The cases run on one posting and build on each other: a date not named in a case keeps the
    // value from the case before. Moving the operation date, for example, leaves the payment date
    // at 2026-04-30. The two cases that touch TRESC show that a text going to or from NULL does
    // not disturb the dates.
    const Zmiana zmiany[] = {
        {"payment date emptied", "DATA_PLATNOSCI = NULL, DATA_OP_GOSP = DATE '2026-03-01'", "none 2026-03-01"},
        {"payment date added", "DATA_PLATNOSCI = DATE '2026-04-30'", "2026-04-30 2026-03-01"},
        {"operation date moved", "DATA_OP_GOSP = DATE '2026-03-02'", "2026-04-30 2026-03-02"},
        {"payment date emptied again", "DATA_PLATNOSCI = NULL", "none 2026-03-02"},
        {"text emptied", "TRESC = NULL", "none 2026-03-02"},
        {"payment date with the text from empty", "DATA_PLATNOSCI = DATE '2026-05-31', TRESC = 'Zaliczka'",
         "2026-05-31 2026-03-02"},
    };
    for (const Zmiana &z : zmiany) {
        k.sql(QStringLiteral("UPDATE JV_DEKRETY SET %1 WHERE ID = ?").arg(QLatin1String(z.ustaw)), {d});
        // The inner cast drops the time of day and the outer one makes text, so that an empty date
        // can be shown as "none" in the same column.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COALESCE(CAST(CAST(DATA_PLATNOSCI AS DATE) AS VARCHAR(10)), 'none'), "
                                           "COALESCE(CAST(CAST(DATA_OPERACJI AS DATE) AS VARCHAR(10)), 'none') "
                                           "FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"),
                            {d}),
                  QStringList{QLatin1String(z.oczekiwane)})
            << z.nazwa;
    }
}

TEST(RegulyKsiegi, DeletingLineTwoOfFourLeavesOneTwoThree)
{
    Ksiegi k;
    const int dok = k.dokument();
    for (int lp = 1; lp <= 4; ++lp)
        k.dekret(dok, lp, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("%1.00").arg(lp));
    k.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = 2"), {dok});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT LP, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("1 1.00"), QStringLiteral("2 3.00"), QStringLiteral("3 4.00")}));
    // The document's sums follow the deletion too: 1 + 3 + 4 = 8 on both sides.
    EXPECT_EQ(sumy(k, dok), QStringLiteral("8.00 8.00 0.00 0.00 1"));
}

// An unbalanced document must never count as complete, however close its sums are.
TEST(RegulyKsiegi, CompleteExactlyWhenTheSumsAgree)
{
    // An empty debit or credit leaves that side without an account. The expected text has the
    // layout of sumy: four sums and the flag.
    struct Przypadek {
        const char *nazwa;
        QList<QStringList> dekrety; // debit, credit, amount
        const char *sumy;
    };
    // The sums 100.10 and 100.90 agree in their whole part, so a comparison that dropped the
    // decimals would call them equal. Account 990 goes into the off-balance sums, leaving the 5.00
    // on 130 unmatched. The last case adds 0.10 and 0.20, which must equal 0.30 exactly.
    const QList<Przypadek> przypadki = {
        {"balanced", {{"130", "490", "100.10"}}, "100.10 100.10 0.00 0.00 1"},
        {"100.10 against 100.90", {{"130", "", "100.10"}, {"", "490", "100.90"}}, "100.10 100.90 0.00 0.00 0"},
        {"one grosz apart", {{"130", "", "0.01"}}, "0.01 0.00 0.00 0.00 0"},
        {"off-balance side kept apart", {{"130", "990", "5.00"}}, "5.00 0.00 0.00 5.00 0"},
        {"two lines make one side", {{"130", "", "0.10"}, {"130", "", "0.20"}, {"", "490", "0.30"}}, "0.30 0.30 0.00 0.00 1"},
    };
    Ksiegi k;
    for (const Przypadek &p : przypadki) {
        const int dok = k.dokument();
        int lp = 1;
        for (const QStringList &d : p.dekrety)
            k.dekret(dok, lp++, d[0], d[1], d[2]);
        EXPECT_EQ(sumy(k, dok), QLatin1String(p.sumy)) << p.nazwa;
        // Spoils the stored sums and turns the flag round, so the recalculation has to restore
        // both and cannot pass by leaving them alone.
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 0, SUMA_MA = 0, SUMA_MA_P = 0, KOMPLETNY = 1 - KOMPLETNY WHERE ID = ?"), {dok});
        const QString oczekiwane = QLatin1String(p.sumy);
        // The procedure returns the sums without the flag, so the last two characters, the space
        // and the flag, are cut from the expected text.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT S_WN, S_MA, S_WN_P, S_MA_P FROM JV_DOKUMENT_PRZELICZ(?)"), {dok}).value(0),
                  oczekiwane.left(oczekiwane.size() - 2)) << p.nazwa;
        // Selecting from the procedure also writes its results to the document, which is read
        // again here.
        EXPECT_EQ(sumy(k, dok), QLatin1String(p.sumy)) << p.nazwa << " after the recalculation";
    }
    // A system document keeps its sums; the recalculation still sets them.
    const int dok = k.dokument();
    // Marked before the posting is added, so that the rule which keeps sums up to date already
    // treats the document as a system one.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SYSTEMOWY = 1 WHERE ID = ?"), {dok});
    k.dekret(dok, 1, QStringLiteral("130"), QString(), QStringLiteral("7.00"));
    EXPECT_EQ(sumy(k, dok), QStringLiteral("0.00 0.00 0.00 0.00 0"));
    // Called for its effect on the document alone; the value returned is not looked at.
    k.wartosc(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    EXPECT_EQ(sumy(k, dok), QStringLiteral("7.00 0.00 0.00 0.00 0"));
}

TEST(RegulyKsiegi, ClosedPeriodRefusesItsOwnDocumentsOnly)
{
    Ksiegi k;
    // Both documents and the posting are made while March is open, because after the closing below
    // the same calls are refused.
    const int w3 = k.dokument(3);
    const int w4 = k.dokument(4);
    k.dekret(w3, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 3"));
    struct Proba {
        const char *nazwa;
        std::function<void()> f;
    };
    // Each entry is a function, so the refused statement runs inside the try block further down
    // and not while the list is built.
    const QList<Proba> proby = {
        {"new document", [&] { k.dokument(3); }},
        {"changed document", [&] { k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'x' WHERE ID = ?"), {w3}); }},
        {"deleted document", [&] { k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {w3}); }},
        {"new posting", [&] { k.dekret(w3, 2, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00")); }},
    };
    for (const Proba &p : proby) {
        try {
            p.f();
            ADD_FAILURE() << p.nazwa << " was let through";
        } catch (const fb::Error &e) {
            // Guards of documents and of postings raise the same exception with the same text, so
            // one check serves all four attempts.
            EXPECT_EQ(e.exceptionName(), QStringLiteral("JV_MIESIAC_ZAMKNIETY")) << p.nazwa;
            EXPECT_EQ(e.exceptionMessage(), QStringLiteral("Miesiąc jest już zamknięty.")) << p.nazwa;
        }
    }
    // Still one posting: the refused second one left nothing behind, and the refused deletion of
    // the document did not take the first.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {w3}).toInt(), 1);
    // April stays open, so a change, a new posting and a deletion must all pass there; an
    // exception from one of them would fail the test.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'kwiecień' WHERE ID = ?"), {w4});
    k.dekret(w4, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {w4});
}

TEST(RegulyKsiegi, BookedLockedAndOpeningBalanceDocumentsStay)
{
    // Period 0 is the opening balance. The exception named is the one that deleting the document
    // must raise.
    struct Przypadek {
        const char *nazwa;
        int okres, zaksiegowany, zablokowany;
        bool dekret;
        const char *wyjatek; // empty: the document goes
    };
    // A document both booked and locked is reported as booked. In period 0 it is the postings that
    // hold a document back: an empty one can be deleted.
    const QList<Przypadek> przypadki = {
        {"booked", 3, 1, 0, true, "JV_DOKUMENT_ZAKSIEGOWANY"},
        {"booked and locked", 3, 1, 1, true, "JV_DOKUMENT_ZAKSIEGOWANY"},
        {"locked", 3, 0, 1, false, "JV_DOKUMENT_ZABLOKOWANY"},
        {"opening balance with postings", 0, 0, 0, true, "JV_DOKUMENT_MIES_ZEROWY"},
        {"opening balance without postings", 0, 0, 0, false, ""},
        {"open with postings", 3, 0, 0, true, ""},
    };
    Ksiegi k;
    for (const Przypadek &p : przypadki) {
        const int dok = k.dokument(p.okres);
        if (p.dekret)
            k.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
        // The flags are set after the posting is in, so the posting is made while the document is
        // still open.
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = ?, ZABLOKOWANY = ? WHERE ID = ?"),
              {p.zaksiegowany, p.zablokowany, dok});
        // Stays empty when the deletion goes through, which matches the empty name in the table.
        QString wyjatek;
        try {
            k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok});
        } catch (const fb::Error &e) {
            wyjatek = e.exceptionName();
        }
        EXPECT_EQ(wyjatek, QLatin1String(p.wyjatek)) << p.nazwa;
        // A named exception means that the document is still there, so one row is expected; an
        // empty name means none.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(),
                  *p.wyjatek ? 1 : 0) << p.nazwa;
    }
    // A document that may be deleted takes its postings along, so none is left pointing to a
    // missing document.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU NOT IN (SELECT ID FROM JV_DOKUMENTY)")).toInt(), 0);
    // Booking a document books its postings.
    const int dok = k.dokument();
    k.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    // The minimum is 1 only if no posting of the document has been left unbooked.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT MIN(ZAKSIEGOWANY) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 1);
}

// The procedure is given only the number of the period. Period 0 ends on the last day of the year
// before, so for it the year goes back by one; 1 to 12 are the months of the year itself.
TEST(RegulyKsiegi, LastDayOfAPeriod)
{
    Ksiegi k(false);
    const int rok = ksiegi::kRok;
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT CAST(OST_DZIEN AS DATE) FROM KL_OSTATNI_DZIEN_OKRES(0)")),
              QStringList{QStringLiteral("%1-12-31").arg(rok - 1)});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT CAST(OST_DZIEN AS DATE) FROM KL_OSTATNI_DZIEN_OKRES(2)")),
              QStringList{QStringLiteral("%1-02-28").arg(rok)});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT CAST(OST_DZIEN AS DATE) FROM KL_OSTATNI_DZIEN_OKRES(12)")),
              QStringList{QStringLiteral("%1-12-31").arg(rok)});
}

TEST(RegulyKsiegi, ANewDatabaseHoldsItsPeriodsCodesAndDictionaryKinds)
{
    Ksiegi k(false);
    const QStringList okresy = k.wiersze(QStringLiteral("SELECT ID, ROK, ZAKSIEGOWANY, ZAVATOWANY FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    // Period 0 and twelve months. The assertion stops the test here on a wrong count, since the
    // loop below reads thirteen entries by index.
    ASSERT_EQ(okresy.size(), 13);
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(okresy[i], QStringLiteral("%1 %2 0 0").arg(i).arg(ksiegi::kRok));
    // Only codes below 100 are compared. The numbers have a gap, there being no code 6, so the
    // list is written out rather than counted through.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID, KOD, OPIS, DOKUMENT_VAT, NUMER, SYSTEMOWY FROM JV_KODY_DOK WHERE ID < 100 ORDER BY ID")),
              (QStringList{QStringLiteral("0 IN Inny 1 0 1"), QStringLiteral("1 FZ Faktura zakupu 1 23 1"),
                           QStringLiteral("2 FS Faktura sprzedaży 1 7 1"), QStringLiteral("3 WB Wyciąg bankowy 1 0 1"),
                           QStringLiteral("4 BO Bilans otwarcia 1 0 1"), QStringLiteral("5 PK Polecenie księgowania 1 0 1"),
                           QStringLiteral("7 PB Przelew Bankowy 1 0 0")}));
    // GEN_ID with a step of 0 reads a generator without moving it. Each code has one of its own,
    // named by its number, and it must exist and stand at 0.
    for (int kod : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(KD_%1, 0) FROM RDB$DATABASE").arg(kod)).toInt(), 0) << kod;
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID, COALESCE(NAZWA, 'null'), AKTYWNY, COALESCE(TABELA, 'null') FROM KL_SLOWNIKI ORDER BY ID")),
              (QStringList{QStringLiteral("0 null 0 null"), QStringLiteral("1 Banki 1 KL_BANKI"),
                           QStringLiteral("2 Kontrahenci 1 KL_KONTAKT"), QStringLiteral("3 Pracownicy 1 null"),
                           QStringLiteral("4 Miejsca kosztów 1 JV_MIEJSCAKOSZTOW"), QStringLiteral("5 Paragrafy 1 JV_PARAGRAFY"),
                           QStringLiteral("6 Jednostki 1 KL_JEDNOSTKI")}));
    // Row 0 is the root of the chart: it is its own parent, and top-level accounts are made with 0
    // as theirs.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_NAD, SYNTETYCZNE, COALESCE(NAZWA_WYSWIETLANA, 'null'), NUMER, BLOKADA, BILANSOWE, DODAL "
                                       "FROM JV_PLANKONT WHERE ID = 0")),
              QStringList{QStringLiteral("0 0 null 0 1 1 SYSTEM")});
    EXPECT_GE(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY")).toInt(), 1);
    EXPECT_GE(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANK_SCHEMAT")).toInt(), 1);
    // Inactive triggers are filtered out, so one that exists but is switched off fails the test
    // like a missing one. TRIM removes the padding of system names.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND "
                                       "RDB$TRIGGER_NAME IN ('JV_DEKRETY_AIUD_TOTAL', 'JV_DOKUMENTY_BIUD0', 'JV_DOKUMENTY_BD0', "
                                       "'JV_DOKUMENTY_AIU0_KONTROLA') ORDER BY 1")),
              (QStringList{QStringLiteral("JV_DEKRETY_AIUD_TOTAL"), QStringLiteral("JV_DOKUMENTY_AIU0_KONTROLA"),
                           QStringLiteral("JV_DOKUMENTY_BD0"), QStringLiteral("JV_DOKUMENTY_BIUD0")}));
}

} // namespace
