// Two users posting at once on a database server: a write that meets the other user's
// uncommitted change of the same document is refused with a Polish message and nothing is
// lost; postings on one account in different documents do not get in each other's way.

#include "testing/ksiegi.h"

#include "ledger/core/cibwyjatek.h"

#include "testing/dbfixture.h"
#include "testing/fbserver.h"

#include <fb/query.h>
#include <fb/sql.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// Checks on a server copy of the company database how two connections with transactions of their
// own behave when their postings overlap. The helpers run their SQL on the transaction of the
// connection they are given and leave the commit to the test, so the place of a commit decides how
// long B's change stays in A's way. A posts through dmFinanse, B by plain INSERT. A third
// connection reads the outcome at the end and so sees committed rows alone.
QVariant wartosc(testenv::Connection &c, const QString &sql, const QVariantList &parametry = {})
{
    const auto s = fb::executeQuery(&c.db, &c.tr, sql, parametry);
    // A statement that returns no row, such as a plain INSERT, gives an invalid QVariant, which
    // toInt() turns into 0.
    return s->open() && !s->eof() ? s->field(0).value() : QVariant();
}

// The accounts are looked up by name inside the INSERT ... SELECT, so a name missing from
// JV_PLANKONT inserts nothing while the id still comes back. The posting stays uncommitted until
// the caller commits.
int dekret(testenv::Connection &c, int dok, const QString &wn, const QString &ma, int kwota)
{
    // Generators work outside transactions, so the two connections draw different ids even while
    // neither sees the other's rows.
    const int id = wartosc(c, QStringLiteral("SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1) FROM RDB$DATABASE")).toInt();
    wartosc(c, QStringLiteral(
        "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
        "DATA_OP_GOSP, DODAL, DATA_DODANIA) SELECT ?, ?, 3, 1, w.ID, w.NAZWA_WYSWIETLANA, m.ID, m.NAZWA_WYSWIETLANA, ?, "
        "CURRENT_TIMESTAMP, 'B', CURRENT_TIMESTAMP FROM JV_PLANKONT w, JV_PLANKONT m "
        "WHERE w.NAZWA_WYSWIETLANA = ? AND m.NAZWA_WYSWIETLANA = ?"),
            {id, dok, kwota, wn, ma});
    return id;
}

TEST(DwochUzytkownikow, PostingIntoOneDocumentAndOneAccountAtOnce)
{
    testenv::FirebirdServer *serwer = testenv::loopbackServer();
    // With no server the test ends here and is reported as passed, not as skipped.
    if (!serwer)
        return;
    Ksiegi k;
    const QString plik = serwer->localPath(QStringLiteral("ksiegi-dwoch.fdb"));
    // QFile::copy does not overwrite, so a file left by an earlier run would make it return false.
    QFile::remove(plik);
    ASSERT_TRUE(QFile::copy(k.inst.companyDb, plik));
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    const QString nazwa = serwer->databaseName(QStringLiteral("ksiegi-dwoch.fdb"));
    testenv::Connection a(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
    testenv::Connection b(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
    const int dok1 = wartosc(a, QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toInt() + 1;
    for (int dok : {dok1, dok1 + 1})
        wartosc(a, QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                  "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, 3, 5, ?, ?, ?, "
                                  "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'A', CURRENT_TIMESTAMP)"),
                {dok, dok, QString::number(dok), dok});
    // Until this commit the two new documents exist for A alone, and B could not post into them.
    a.tr.commitRetaining();

    // User A posts through the ledger's interface on its own connection.
    fb::Query qa(&a.db, &a.tr);
    const QDateTime brak;

    // B has posted into the document and not committed yet.
    dekret(b, dok1, QStringLiteral("130"), QStringLiteral("490"), 70);
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->iDodajDekret(&qa, dok1, QStringLiteral("130"), QStringLiteral("490"), 30, QString(), brak, brak,
                                      QString(), 0, QString()), -1);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Error updating dmFinanse->iDodajDekret(...) \n\n") + CIBWyjatek::sKonfliktBlokady());
    b.tr.commitRetaining();
    // Once B has committed, A's posting goes in.
    EXPECT_GT(dmFinanse->iDodajDekret(&qa, dok1, QStringLiteral("130"), QStringLiteral("490"), 30, QString(), brak, brak,
                                      QString(), 0, QString()), 0);

    // One account, two documents: neither waits for the other.
    dekret(b, dok1 + 1, QStringLiteral("130"), QStringLiteral("490"), 5);
    // B's posting of 5 in the other document is still uncommitted here, though both use accounts
    // 130 and 490.
    EXPECT_GT(dmFinanse->iDodajDekret(&qa, dok1, QStringLiteral("130"), QStringLiteral("490"), 1, QString(), brak, brak,
                                      QString(), 0, QString()), 0);
    b.tr.commitRetaining();

    // The test does not commit A's postings itself, so finding them from a new connection also
    // shows that iDodajDekret committed them.
    testenv::Connection c(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT d.ID, d.SUMA_WINIEN, d.SUMA_MA, d.KOMPLETNY, (SELECT COUNT(*) FROM JV_DEKRETY p WHERE "
                            "p.ID_DOKUMENTU = d.ID) FROM JV_DOKUMENTY d WHERE d.ID IN (?, ?) ORDER BY d.ID"));
    s.params()[0].setValue(dok1);
    s.params()[1].setValue(dok1 + 1);
    s.execQuery();
    QStringList wynik;
    while (s.open() && !s.eof()) {
        wynik << QStringLiteral("%1 %2 %3 %4").arg(s.field(1).asString(), s.field(2).asString(), s.field(3).asString(),
                                                   s.field(4).asString());
        s.next();
    }
    // 70 + 30 + 1 = 101 in three postings; the refused 30 left no trace. The 5.00 follows from a
    // bare INSERT into JV_DEKRETY, so the database itself keeps the document totals.
    EXPECT_EQ(wynik, (QStringList{QStringLiteral("101.00 101.00 1 3"), QStringLiteral("5.00 5.00 1 1")}));
    EXPECT_EQ(wartosc(c, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE NAZWA_WN = '130'")).toInt(), 4);
}

} // namespace
