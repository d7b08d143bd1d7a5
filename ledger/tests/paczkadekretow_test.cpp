// The batch form of the posting interface: it refuses what the single form refuses, even with
// what it keeps warm from earlier postings of the batch, and a batch cut by a failure leaves
// nothing once its caller rolls back, what it kept forgotten with it.

#include "testing/ksiegi.h"

#include "ledger/core/cibwyjatek.h"
#include "ledger/core/paczkadekretow.h"

#include "testing/dbfixture.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// A default-constructed QDateTime is invalid, so postings given kBrak for both of their date
// arguments carry no date of their own.
const QDateTime kBrak;
// Heads of month 4 get this March date too, so the refusal expected of them rests on the month
// passed, not on the date.
const QDateTime kData(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));

// The batch may throw its own refusal or some other exception, and the table compares only texts.
// The cast on a pointer gives null instead of throwing when the type differs, and the text then
// comes from the general translator.
QString tekstBledu(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const BladDekretu *>(&e))
        return b->tekst();
    return dmFinanse->objWyjatek->sTekstWyjatku(e);
}

// Runs in the transaction it is given, so it sees the batch's uncommitted rows, which the
// fixture's own queries are not used for. It reads the first row without looking for the end, so
// the statement must return one; COUNT does so even over an empty table.
int liczba(fb::Database *db, fb::Transaction *tr, const QString &sql, const QVariantList &parametry = {})
{
    auto s = fb::executeQuery(db, tr, sql, parametry);
    return s->field(0).asInteger();
}

// Each case goes through the single form first, which must answer -1 and raise one message box,
// then through a batch that already holds a good posting, which must throw and raise none. Both
// are held to the same refusal text, so a check that only one form makes fails here.
TEST(PaczkaDekretow, RefusesWhatTheSingleFormRefuses)
{
    Ksiegi k;
    // Wlasny is resolved separately for each form, because each posts to a head it has just made;
    // the other three give both forms the same id.
    enum class Dokument { Wlasny, Brak, Zaksiegowany, WZamknietymMiesiacu };
    struct Przypadek {
        const char *nazwa;
        Dokument dokument;
        const char *wn, *ma;
        qint64 grosze;
        // A fragment looked for inside the message, not the whole of it, so a case may quote only
        // the part that tells its refusal from the others.
        const char *odmowa;
    };
    // Amounts are whole grosze read with two decimal places: 100 is 1.00, and the large one,
    // 10^17, is 10^15 in full units. That still fits a qint64, so it reaches the posting intact
    // and is refused for the column's sake. An empty symbol means no account on that side, while
    // one of spaces is refused as such even beside a good debit.
    const Przypadek przypadki[] = {
        {"missing document", Dokument::Brak, "130", "490", 100, "Nie znaleziono dokumentu księgowego!!"},
        {"booked document", Dokument::Zaksiegowany, "130", "490", 100, "Dokument księgowy jest już zaksięgowany"},
        {"document of a closed month", Dokument::WZamknietymMiesiacu, "130", "490", 100, "Miesiąc jest już zamknięty."},
        {"amount beyond the column", Dokument::Wlasny, "130", "490", 100'000'000'000'000'000, "nie mieści się w kolumnie kwot"},
        {"no synthetic for the debit", Dokument::Wlasny, "202-7", "490", 100, "brak konta syntetycznego 202."},
        {"no synthetic for the credit beside a known debit", Dokument::Wlasny, "130", "221-5", 100,
         "Konta 221-5 (strona Ma) nie ma w planie kont i nie można go dodać: brak konta syntetycznego 221."},
        {"no analytic number", Dokument::Wlasny, "401-", "490", 100, "symbol nie ma numeru analitycznego"},
        {"spaces only", Dokument::Wlasny, "130", "   ", 100, "samych spacji"},
        {"no account on either side", Dokument::Wlasny, "", "", 100, "Dekret nie ma konta ani po stronie Wn, ani po stronie Ma."},
    };
    const int iZaksiegowany = k.dokument(3);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {iZaksiegowany});
    // The document is made before its month is closed: once the flag is set new heads there are
    // refused, as the end of this test checks.
    const int iZamkniety = k.dokument(4);
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 4"));
    const QString sDekrety = QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY");
    const QString sKonta = QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT");
    for (const Przypadek &p : przypadki) {
        const QString wn = QString::fromUtf8(p.wn), ma = QString::fromUtf8(p.ma);
        const sys::Decimal kwota(p.grosze, 2);
        const QString odmowa = QString::fromUtf8(p.odmowa);
        // Brak yields an id that no document in these small books has. The return after the switch
        // only satisfies the compiler, as every enumerator returns inside it.
        auto dokument = [&](int iWlasny) {
            switch (p.dokument) {
            case Dokument::Wlasny: return iWlasny;
            case Dokument::Brak: return 999999;
            case Dokument::Zaksiegowany: return iZaksiegowany;
            case Dokument::WZamknietymMiesiacu: return iZamkniety;
            }
            return 0;
        };
        // Both counts are taken before either form is tried, so the comparison at the end of the
        // case catches a posting or an account left behind by the single form as well as by the
        // batch.
        const int iKont = k.wartosc(sKonta).toInt();
        const int iDekretow = k.wartosc(sDekrety).toInt();

        // The single form: a box and -1.
        const int iPojedynczy = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, kData, kData, QString(), QString());
        ASSERT_GT(iPojedynczy, 0) << p.nazwa;
        // Counted after the head is made, so the one box expected next can only come from the
        // refused posting.
        const qsizetype iOkien = k.boxes.texts().size();
        EXPECT_EQ(dmFinanse->iDodajDekret(nullptr, dokument(iPojedynczy), wn, ma, kwota, QString(), kBrak, kBrak, QString(), 0,
                                          QString()),
                  -1)
            << p.nazwa;
        ASSERT_EQ(k.boxes.texts().size(), iOkien + 1) << p.nazwa;
        EXPECT_TRUE(k.boxes.last().text.contains(odmowa)) << p.nazwa << ": " << k.boxes.last().text.toStdString();

        // The batch, warm: its own head and both accounts of the good posting already known.
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        PaczkaDekretow paczka(dmFinanse, &c.db, &c.tr);
        const int iWlasny = paczka.iDokument(3, -1, 5, QString(), kData, kData, QString(), QString());
        const int iDobry = paczka.iDekret(iWlasny, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(100, 2), QString(),
                                          kBrak, kBrak, QString(), 0, QString());
        // Counted inside the batch's transaction, so the good posting is already in it and a
        // refused one that still wrote a line would show as one more.
        const int iPrzed = liczba(&c.db, &c.tr, sDekrety);
        try {
            paczka.iDekret(dokument(iWlasny), wn, ma, kwota, QString(), kBrak, kBrak, QString(), 0, QString());
            ADD_FAILURE() << p.nazwa << ": the batch did not refuse it";
        } catch (const std::exception &e) {
            EXPECT_TRUE(tekstBledu(e).contains(odmowa)) << p.nazwa << ": " << tekstBledu(e).toStdString();
        }
        // The one extra box is still that of the single form. The batch reports by exception
        // alone.
        EXPECT_EQ(k.boxes.texts().size(), iOkien + 1) << p.nazwa << ": the batch's caller reports";
        EXPECT_EQ(liczba(&c.db, &c.tr, sDekrety), iPrzed) << p.nazwa;
        // A refusal does not undo what the batch wrote before it: the good posting is still there,
        // and it is for the caller to roll back or go on.
        EXPECT_EQ(liczba(&c.db, &c.tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID = ?"), {iDobry}), 1) << p.nazwa;
        c.tr.rollback();
        EXPECT_EQ(k.wartosc(sDekrety).toInt(), iDekretow) << p.nazwa;
        EXPECT_EQ(k.wartosc(sKonta).toInt(), iKont) << p.nazwa;
    }

    // A head in a closed month, both forms.
    testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
    // Here the single form's counterpart is the call that works in a given transaction, so both
    // throw. Only BladDekretu is caught, so any other exception fails the test. The text differs
    // from the one for a posting into a closed month.
    PaczkaDekretow paczka(dmFinanse, &c.db, &c.tr);
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0)
                dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 4, -1, 5, QString(), kData, kData, QString(), QString());
            else
                paczka.iDokument(4, -1, 5, QString(), kData, kData, QString(), QString());
            ADD_FAILURE() << "a head in a closed month written, form " << i;
        } catch (const BladDekretu &e) {
            EXPECT_EQ(e.tekst(), QStringLiteral("Wybrany miesiąc jest już zamknięty"));
        }
    }
}

// A batch cut by a refusal after two documents, a new analytic account and several postings:
// the caller's rollback takes all of it, the numbers come free again, and the same batch object
// carries on in the next transaction with nothing stale (the account it made is made again,
// the numbering lock taken again).
TEST(PaczkaDekretow, ABatchCutByAFailureLeavesNothingWhenRolledBack)
{
    Ksiegi k;
    const QStringList tabele = {QStringLiteral("JV_DOKUMENTY"), QStringLiteral("JV_DEKRETY"), QStringLiteral("JV_PLANKONT"),
                                QStringLiteral("JV_ROZRACHUNKI")};
    // The row counts of the four tables and the sum of the debit totals as one list, so a single
    // comparison covers them all. COALESCE turns the null sum of an empty table into 0.
    auto stan = [&] {
        QStringList s;
        for (const QString &t : tabele)
            s << k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ") + t).toString();
        s << k.wiersze(QStringLiteral("SELECT COALESCE(SUM(SUMA_WINIEN), 0) FROM JV_DOKUMENTY")).join(QLatin1Char(' '));
        return s;
    };
    const QStringList przed = stan();
    // Asking for the next number does not reserve it: the batch's first head is expected to get
    // this very number.
    const int iNastepny = dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 5, 3);

    testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
    PaczkaDekretow paczka(dmFinanse, &c.db, &c.tr);
    QList<int> numery;
    // The first pass is cut and rolled back, the second is committed. The batch object is made
    // outside the loop, so whatever it remembers from the first pass meets the second.
    for (int proba = 0; proba < 2; ++proba) {
        c.tr.start();
        const int d1 = paczka.iDokument(3, -1, 5, QString(), kData, kData, QString(), QString());
        for (int i = 0; i < 3; ++i)
            paczka.iDekret(d1, QStringLiteral("130"), QStringLiteral("401-77"), sys::Decimal(100 + i, 2), QString(), kBrak,
                           kBrak, QString(), 0, QString());
        const int d2 = paczka.iDokument(3, -1, 5, QString(), kData, kData, QString(), QString());
        paczka.iDekret(d2, QStringLiteral("401-77"), QStringLiteral("490"), sys::Decimal(5, 0), QString(), kBrak, kBrak,
                       QString(), 0, QString());
        numery << liczba(&c.db, &c.tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {d1})
               << liczba(&c.db, &c.tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {d2});
        // The second pass stops before the refusal, so its two documents can be committed after
        // the loop.
        if (proba == 1)
            break;
        EXPECT_THROW(paczka.iDekret(d2, QStringLiteral("202-7"), QStringLiteral("490"), sys::Decimal(1, 0), QString(), kBrak,
                                    kBrak, QString(), 0, QString()),
                     BladDekretu);
        c.tr.rollback();
        EXPECT_EQ(stan(), przed) << "nothing of the cut batch stays";
    }
    EXPECT_EQ(numery, (QList<int>{iNastepny, iNastepny + 1, iNastepny, iNastepny + 1})) << "the numbers came free again";
    c.tr.commit();
    // SIGN shows that an account id was stored without tying the test to its value, so each line
    // ends in 1 1.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT d.INDEKS_RDOK, p.LP, p.NAZWA_WN, p.NAZWA_MA, SIGN(p.ID_KONTO_WN), "
                                       "SIGN(p.ID_KONTO_MA) FROM JV_DEKRETY p JOIN JV_DOKUMENTY d ON d.ID = p.ID_DOKUMENTU "
                                       "ORDER BY d.INDEKS_RDOK, p.LP")),
              (QStringList{QStringLiteral("%1 1 130 401-77 1 1").arg(iNastepny),
                           QStringLiteral("%1 2 130 401-77 1 1").arg(iNastepny),
                           QStringLiteral("%1 3 130 401-77 1 1").arg(iNastepny),
                           QStringLiteral("%1 1 401-77 490 1 1").arg(iNastepny + 1)}));
    // Joined by id, not by symbol: an id remembered from the rolled back pass would match no
    // account and the count would be 0. It is 3 because the second document has 401-77 on the
    // debit side.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT p JOIN JV_DEKRETY d ON d.ID_KONTO_MA = p.ID "
                                       "WHERE p.NAZWA_WYSWIETLANA = '401-77'")).toInt(),
              3)
        << "the postings stand on the account made in the second transaction";
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Postings of the batch to a document it did not write continue that document's lines, and the
// heads it writes are numbered as the single form numbers them.
TEST(PaczkaDekretow, LinesAndNumbersFollowWhatIsThere)
{
    Ksiegi k;
    const int iObcy = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, kData, kData, QString(), QString());
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(dmFinanse->iDodajDekret(nullptr, iObcy, QStringLiteral("130"), QStringLiteral("490"), 1.0, QString(), kBrak,
                                          kBrak, QString(), 0, QString()),
                  0);
    const int iNumerObcego = k.wartosc(QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {iObcy}).toInt();
    testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
    PaczkaDekretow paczka(dmFinanse, &c.db, &c.tr);
    const int iWlasny = paczka.iDokument(3, -1, 5, QString(), kData, kData, QString(), QString());
    // The two documents alternate, so a single running line number would mix them up: the foreign
    // document must get 3, 4, 5 and the batch's own 1, 2, 3.
    for (int i = 0; i < 3; ++i) {
        paczka.iDekret(iObcy, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(1, 0), QString(), kBrak, kBrak, QString(),
                       0, QString());
        paczka.iDekret(iWlasny, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(1, 0), QString(), kBrak, kBrak,
                       QString(), 0, QString());
    }
    c.tr.commit();
    QStringList linie;
    for (int i = 1; i <= 5; ++i)
        linie << QStringLiteral("%1 %2").arg(iObcy).arg(i);
    // The batch's document comes second because its head was written later and has the higher id,
    // which is what the query sorts by.
    for (int i = 1; i <= 3; ++i)
        linie << QStringLiteral("%1 %2").arg(iWlasny).arg(i);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_DOKUMENTU, LP FROM JV_DEKRETY ORDER BY ID_DOKUMENTU, LP")), linie);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {iWlasny}).toInt(), iNumerObcego + 1);
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
