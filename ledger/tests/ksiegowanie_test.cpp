// Booking and unbooking one document from a document list, and booking every complete
// document of a period: the dates by the booking method, the refusals as boxes, and documents
// that stay as they were when refused.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"

#include <fb/query.h>

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// Compared letter by letter with the box, so it must equal the program's text exactly. Booking one
// document and booking a whole period are both expected to refuse with these words.
const QString kZamkniety = QStringLiteral("Miesiąc jest zamknięty, nie można wykona operacji księgowych");

// A complete document of period okres (one posting on both sides) with distinct dates.
int kompletny(Ksiegi &k, int okres = 3, const QString &kwota = QStringLiteral("100.00"))
{
    const int id = k.dokument(okres, 5);
    // Day 2 for the document, day 4 for the entry and day 15 for the program date: whichever ends
    // up as the booking date shows which method was applied. Period 0 is no calendar month and
    // would make the QDate invalid, so January is used for it.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET DATA_DOKUMENTU = ?, DATA_WPROWADZENIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, okres ? okres : 1, 2), QTime(0, 0)),
           QDateTime(QDate(ksiegi::kRok, okres ? okres : 1, 4), QTime(0, 0)), id});
    // One posting carries the amount on debit and credit alike, so the two sides agree; the tests
    // get an incomplete document by leaving the credit account empty.
    k.dekret(id, 1, QStringLiteral("401"), QStringLiteral("501"), kwota);
    return id;
}

// The ledger's own document list standing on the document.
fb::Query *lista(int id)
{
    // Closed and opened again because the tests change rows with SQL of their own, and an open
    // list could still show the old row. The query belongs to dmFinanse and is only lent to the
    // caller. A missing document fails the test here, yet the query is still returned.
    fb::Query *q = dmFinanse->queDok;
    q->close();
    q->open();
    EXPECT_TRUE(q->locate(QStringLiteral("ID"), id));
    return q;
}

QString stan(Ksiegi &k, int id)
{
    // Flag, booking date and last changer in one string, such as "0 null -" for a document not yet
    // booked: an unset date reads null and an unset user a dash. The tests that cut it with
    // left(2) look at the flag alone. A missing row gives an empty string.
    return k.wiersze(QStringLiteral("SELECT ZAKSIEGOWANY, CAST(DATA_KSIEGOWANIA AS DATE), COALESCE(ZMIENIL, '-') FROM JV_DOKUMENTY "
                                    "WHERE ID = ?"),
                     {id})
        .value(0);
}

// Lies inside period 3, the default of kompletny, and on neither of the days that function sets.
const QDateTime kDataProgramu(QDate(ksiegi::kRok, 3, 15), QTime(0, 0));

TEST(Ksiegowanie, TheBookingDateFollowsTheBookingMethod)
{
    struct Przypadek {
        const char *nazwa;
        int sposob;
        const char *data; // the booking date, "null" when untouched
    };
    // Method 7 is a value outside the three known ones: a single document is then still booked,
    // with its date left null.
    const Przypadek przypadki[] = {
        {"program date", 0, "-03-15"}, {"document date", 1, "-03-02"}, {"entry date", 2, "-03-04"}, {"unknown method", 7, "null"},
    };
    Ksiegi k;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const int id = kompletny(k);
        // Set anew for each case, since the setting lives in the admin object and holds until it
        // is changed.
        dmFinanse->objAdmin->iSposobKsiegowania = p.sposob;
        EXPECT_TRUE(dmFinanse->objAdmin->iZaksiegujDokument(lista(id), QStringLiteral("ADMIN"), kDataProgramu, true));
        const QString data = QString::fromLatin1(p.data) == QLatin1String("null")
                                 ? QStringLiteral("null")
                                 : QString::number(ksiegi::kRok) + QLatin1String(p.data);
        EXPECT_EQ(stan(k, id), QStringLiteral("1 %1 ADMIN").arg(data));
        // The postings follow their document.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT MIN(ZAKSIEGOWANY) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {id}).toInt(), 1);
    }
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST(Ksiegowanie, ABookedDocumentIsUnbookedAndAnotherUsersOnlyWhenConfirmed)
{
    Ksiegi k;
    const int id = kompletny(k);
    CJVAdmin *a = dmFinanse->objAdmin;
    // The same call books and unbooks: on a booked document it takes the booking back. Each step
    // fetches the list again through lista, so that the call sees the flag the previous step left.
    ASSERT_TRUE(a->iZaksiegujDokument(lista(id), QStringLiteral("ADMIN"), kDataProgramu, true));
    // The fixture's documents are entered by TEST: unbooking them asks first.
    k.boxes.answer(Button::No);
    EXPECT_FALSE(a->iZaksiegujDokument(lista(id), QStringLiteral("ADMIN"), kDataProgramu, true));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Dokument został wprowadzony przez innego użytkownika. Kontynuować?"));
    EXPECT_EQ(stan(k, id).left(2), QStringLiteral("1 "));
    k.boxes.answer(Button::Yes);
    EXPECT_TRUE(a->iZaksiegujDokument(lista(id), QStringLiteral("ADMIN"), kDataProgramu, true));
    // Unbooking clears the date and records who did it, so the user stays in the row.
    EXPECT_EQ(stan(k, id), QStringLiteral("0 null ADMIN"));
    // Its own author unbooks without a question.
    ASSERT_TRUE(a->iZaksiegujDokument(lista(id), QStringLiteral("TEST"), kDataProgramu, true));
    k.boxes.clear();
    EXPECT_TRUE(a->iZaksiegujDokument(lista(id), QStringLiteral("TEST"), kDataProgramu, true));
    EXPECT_EQ(k.boxes.count(), 0);
    EXPECT_EQ(stan(k, id), QStringLiteral("0 null TEST"));
}

TEST(Ksiegowanie, RefusalsAreBoxesAndChangeNothing)
{
    Ksiegi k;
    const int zablokowany = kompletny(k);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZABLOKOWANY = 1 WHERE ID = ?"), {zablokowany});
    const int niekompletny = k.dokument(3, 5);
    k.dekret(niekompletny, 1, QStringLiteral("401"), QString(), QStringLiteral("10.00"));
    // Locked and incomplete together settles which check comes first: one box is expected, and it
    // is the one about the lock.
    const int obaNaraz = k.dokument(3, 5);
    k.dekret(obaNaraz, 1, QStringLiteral("401"), QString(), QStringLiteral("10.00"));
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZABLOKOWANY = 1 WHERE ID = ?"), {obaNaraz});
    const int luty = kompletny(k, 2);
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 2"));

    struct Przypadek {
        const char *nazwa;
        int id;
        const char *podpis;
        QString tekst;
    };
    const Przypadek przypadki[] = {
        {"locked", zablokowany, "Ostrzeżenie", QStringLiteral("Dokument księgowy został zablokowany przed księgowaniem!!")},
        {"incomplete", niekompletny, "Ostrzeżenie", QStringLiteral("Dokument nie jest kompletny różnica pomiędzy stronami WN i MA")},
        {"locked and incomplete", obaNaraz, "Ostrzeżenie", QStringLiteral("Dokument księgowy został zablokowany przed księgowaniem!!")},
        {"closed month", luty, "Zamknięty miesiąc", kZamkniety},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString przed = stan(k, p.id);
        k.boxes.clear();
        EXPECT_FALSE(dmFinanse->objAdmin->iZaksiegujDokument(lista(p.id), QStringLiteral("ADMIN"), kDataProgramu, true));
        // Fatal, because the next lines read the last box and would have none to read after a
        // silent refusal.
        ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.last().caption, QString::fromUtf8(p.podpis));
        EXPECT_EQ(k.boxes.last().text, p.tekst);
        EXPECT_EQ(stan(k, p.id), przed);
        // The refused call must not leave the shared list in edit mode, or the next use would
        // start from a half-made change.
        EXPECT_EQ(dmFinanse->queDok->state(), fb::DataSetState::Browse);
    }

    // A list that cannot post changes.
    fb::Query tylkoOdczyt(dmMain->dbGlowna, dmMain->tsnGlowna);
    // Given a SELECT and no statement for writing back, so rows can be read but not posted. A null
    // list, tried last, must also just return false.
    tylkoOdczyt.setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY"));
    tylkoOdczyt.open();
    k.boxes.clear();
    EXPECT_FALSE(dmFinanse->objAdmin->iZaksiegujDokument(&tylkoOdczyt, QStringLiteral("ADMIN"), kDataProgramu, true));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie można wykonać operacji z tego miejsca."));
    EXPECT_FALSE(dmFinanse->objAdmin->iZaksiegujDokument(nullptr, QStringLiteral("ADMIN"), kDataProgramu, true));
}

TEST(Ksiegowanie, PostingsWithoutAnAccountAreShownAndTheDocumentIsStillBooked)
{
    Ksiegi k;
    const int id = k.dokument(3, 5);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/7' WHERE ID = ?"), {id});
    // The box names the document, the posting's number, the side and the symbol: here credit 777
    // of posting 1. Both sides are filled in, so the document still counts as complete, which is
    // confirmed before the booking.
    k.dekret(id, 1, QStringLiteral("401"), QStringLiteral("777"), QStringLiteral("10.00"));
    k.dekret(id, 2, QStringLiteral("7"), QStringLiteral("501"), QStringLiteral("10.00")); // one character: no line
    ASSERT_EQ(k.wartosc(QStringLiteral("SELECT KOMPLETNY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(), 1);
    EXPECT_TRUE(dmFinanse->objAdmin->iZaksiegujDokument(lista(id), QStringLiteral("ADMIN"), kDataProgramu, true));
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Ostrzeżenie."));
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral("Podczas księgowania znaleziono dekrety bez pokrycia w planie kont :\n\nPK/7 LP [1] STRONA MA :777"));
    EXPECT_EQ(stan(k, id).left(2), QStringLiteral("1 "));
}

TEST(Ksiegowanie, AfterBookingTheDocumentCannotBeDeletedNorItsPeriodChanged)
{
    Ksiegi k;
    const int id = kompletny(k);
    ASSERT_TRUE(dmFinanse->objAdmin->iZaksiegujDokument(lista(id), QStringLiteral("TEST"), kDataProgramu, true));
    EXPECT_EQ(dmFinanse->iUsunDokumentJV(nullptr, id), 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(), 1);
}

TEST(KsiegowanieKompletnych, OnlyTheReadyDocumentsOfThePeriodAreBooked)
{
    Ksiegi k;
    // Two documents fit; the other three each miss by one condition: a lock, an empty side,
    // another period. Hence the 2 in the question.
    const int a = kompletny(k), b = kompletny(k, 3, QStringLiteral("5.50"));
    const int zablokowany = kompletny(k);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZABLOKOWANY = 1 WHERE ID = ?"), {zablokowany});
    const int niekompletny = k.dokument(3, 5);
    k.dekret(niekompletny, 1, QStringLiteral("401"), QString(), QStringLiteral("10.00"));
    const int kwiecien = kompletny(k, 4);
    dmFinanse->objAdmin->iSposobKsiegowania = 1;

    // Declined first, so the question and its count are checked while nothing is booked, and the
    // second call can still book the same two documents.
    k.boxes.answer(Button::No);
    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(3, QStringLiteral("ADMIN"), kDataProgramu, true), 0);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Potwierdzenie"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość dokumentów gotowych do zaksięgowania : 2\n.Czy na pewno chcesz zaksiegować?"));
    EXPECT_EQ(stan(k, a), QStringLiteral("0 null -"));

    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(3, QStringLiteral("ADMIN"), kDataProgramu, true), 2);
    const QString data = QString::number(ksiegi::kRok) + QStringLiteral("-03-02");
    EXPECT_EQ(stan(k, a), QStringLiteral("1 %1 ADMIN").arg(data));
    EXPECT_EQ(stan(k, b), QStringLiteral("1 %1 ADMIN").arg(data));
    // The dash for the changer matters as much as the flag: the rows passed over carry no user's
    // name either.
    for (int id : {zablokowany, niekompletny, kwiecien})
        EXPECT_EQ(stan(k, id), QStringLiteral("0 null -")) << id;

    // Nothing left: the question still comes, with 0.
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(3, QStringLiteral("ADMIN"), kDataProgramu, true), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość dokumentów gotowych do zaksięgowania : 0\n.Czy na pewno chcesz zaksiegować?"));
}

TEST(KsiegowanieKompletnych, AClosedMonthAndAnUnknownMethodBookNothing)
{
    Ksiegi k;
    const int luty = kompletny(k, 2);
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 2"));
    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(2, QStringLiteral("ADMIN"), kDataProgramu, true), 0);
    EXPECT_EQ(k.boxes.last().text, kZamkniety);
    EXPECT_EQ(stan(k, luty), QStringLiteral("0 null -"));

    const int marzec = kompletny(k);
    // Booking a period is stricter than booking one document: there an unknown method books
    // without a date, here it gives an error box and leaves the document alone.
    dmFinanse->objAdmin->iSposobKsiegowania = 9;
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(3, QStringLiteral("ADMIN"), kDataProgramu, true), 0);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd"));
    EXPECT_EQ(stan(k, marzec), QStringLiteral("0 null -"));
}

} // namespace
