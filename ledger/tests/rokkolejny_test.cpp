// The year turn between two company databases brought to the current schema by creation and
// every upgrade step: the generators the database's own procedure covers move to the start
// value, the ledger's sequences stay.

#include "testing/ksiegi.h"

#include "corelib/session/konwersja.h"
#include "testing/dbfixture.h"

#include <fb/sql.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the year turn and the KL_GENERATOR procedure against two company databases and reads the
// outcome back from outside. The fixture gives the source and the copied target different
// generator values, so a number found afterwards tells which database it came from. The helpers
// open a connection of their own for a single query, so table data they return has been committed
// by whoever wrote it. A query without a row yields an invalid QVariant, which toLongLong and
// toInt turn into 0.
QVariant wartoscZBazy(const QString &baza, const QString &sql)
{
    testenv::Connection c(baza);
    fb::Sql q(&c.db, &c.tr);
    q.setSql(sql);
    q.execQuery();
    QVariant v;
    if (q.open() && !q.eof())
        v = q.field(0).value();
    q.close();
    c.tr.commit();
    return v;
}

qint64 generator(const QString &baza, const char *nazwa)
{
    // GEN_ID with step 0 reads the sequence without moving it. The name is put into the text
    // because SQL takes no parameter in place of an identifier.
    return wartoscZBazy(baza, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(nazwa))).toLongLong();
}

// Rows of KL_GENERATOR(nowa) as "NAME=value".
QStringList generatory(const QString &baza, int nowa)
{
    testenv::Connection c(baza);
    fb::Sql q(&c.db, &c.tr);
    q.setSql(QStringLiteral("SELECT GEN_NAME, WARTOSC FROM KL_GENERATOR(?)"));
    q.params()[0].setValue(nowa);
    QStringList out;
    // The rows must be read to the end: with a positive input a generator is set as its row is
    // fetched, so stopping early would leave the rest unset.
    for (q.execQuery(); !q.eof(); q.next())
        out << q.field(0).asString().trimmed() + QLatin1Char('=') + q.field(1).asString();
    q.close();
    c.tr.commit();
    return out;
}

class RokKolejny : public ::testing::Test {
protected:
    ksiegi::Ksiegi k{false};
    // Members are initialised in declaration order, so k has to stand before the path taken from
    // it.
    QString zrodlo = k.inst.companyDb;
    QString nast;

    void SetUp() override
    {
        nast = k.folder.path() + QStringLiteral("/nastepny.fdb");
        ASSERT_TRUE(QFile::copy(ksiegi::bazaAktualna(), nast));
        // QFile::copy carries the permissions over, so a read-only template would give a target
        // the updates below cannot write to.
        QFile::setPermissions(nast, QFile::ReadOwner | QFile::WriteOwner);
        k.sql(QStringLiteral("SET GENERATOR GEN_KL_WALUTY_ID TO 45210"));
        k.sql(QStringLiteral("SET GENERATOR GEN_JV_DOKUMENTY_ID TO 99000"));
        testenv::Connection n(nast);
        fb::Sql s(&n.db, &n.tr);
        for (const char *t : {"SET GENERATOR GEN_JV_DOKUMENTY_ID TO 17", "SET GENERATOR GEN_KL_KONTAKT_ID TO 3",
                              "UPDATE KL_PARAMETRY SET GENERATOR_START = NULL"}) {
            s.setSql(QString::fromLatin1(t));
            s.execQuery();
        }
        n.tr.commit();
    }
};

TEST_F(RokKolejny, ProcedureListsTheCoveredGeneratorsAndSetsThemOnlyWhenAsked)
{
    const QStringList przed = generatory(zrodlo, 0);
    ASSERT_FALSE(przed.isEmpty()) << "the upgraded database's procedure returns no generator";
    EXPECT_TRUE(przed.contains(QStringLiteral("GEN_KL_WALUTY_ID=45210"))) << przed.join(QLatin1Char(' ')).toStdString();
    for (const QString &w : przed) {
        EXPECT_TRUE(w.startsWith(QStringLiteral("GEN"))) << w.toStdString();
        for (const char *wlasny : {"GEN_JV_DEKRETY_ID=", "GEN_JV_DOKUMENTY_ID=", "GEN_JV_ROZRACHUNKI_ID=", "GEN_JV_STANKONT_ID="})
            EXPECT_FALSE(w.startsWith(QLatin1String(wlasny))) << w.toStdString();
    }
    QStringList posortowane = przed;
    std::sort(posortowane.begin(), posortowane.end());
    EXPECT_EQ(przed, posortowane) << "rows come in name order";
    // Input 0 reads only.
    EXPECT_EQ(generatory(zrodlo, 0), przed);

    // A positive input sets every covered generator while its row is read; the rows show the
    // values before.
    EXPECT_EQ(generatory(nast, 5000).size(), przed.size());
    for (const QString &w : generatory(nast, 0))
        EXPECT_TRUE(w.endsWith(QStringLiteral("=5000"))) << w.toStdString();
    EXPECT_EQ(generator(nast, "GEN_JV_DOKUMENTY_ID"), 17);
}

TEST_F(RokKolejny, YearTurnMovesTheTargetsGeneratorsToTheStartValue)
{
    TdmMain *m = dmMain;
    ASSERT_NE(m, nullptr);
    testenv::Connection z(zrodlo), n(nast);
    k.boxes.setFallback(testenv::Button::No);
    k.boxes.clear();
    YearTurn run(z.db, n.db);
    run.bWszystkie = true;
    EXPECT_EQ(run.vKonwertujBazy(), YearTurn::Result::Done) << k.boxes.texts().join(QStringLiteral("\n--\n")).toStdString();

    // One matching box is enough; others may come before or after it.
    bool pokazano = false;
    for (const testenv::RecordedBox &b : k.boxes.boxes())
        pokazano |= b.caption == QStringLiteral("Generator start.")
                    && b.text == QStringLiteral("Uaktualniono pozycję startową generatora do wartości 47000!");
    EXPECT_TRUE(pokazano) << k.boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_EQ(wartoscZBazy(nast, QStringLiteral("SELECT GENERATOR_START FROM KL_PARAMETRY WHERE ID = 0")).toInt(), 47000);
    EXPECT_EQ(generator(nast, "GEN_KL_WALUTY_ID"), 47000);
    EXPECT_EQ(generator(nast, "GEN_KL_KONTAKT_ID"), 47000);
    // The target keeps its own 17 and the source its 99000: had the turn copied the ledger's
    // sequence across, the target would show 99000.
    EXPECT_EQ(generator(nast, "GEN_JV_DOKUMENTY_ID"), 17);
    EXPECT_EQ(generator(zrodlo, "GEN_JV_DOKUMENTY_ID"), 99000);
}

} // namespace
