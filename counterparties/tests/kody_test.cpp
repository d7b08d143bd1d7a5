// Counterparty codes: padding to the configured length, the proposal of the next free code
// by the counter and the gaps of the existing codes, and uniqueness here and in the next
// year's database.

#include "kontrahenci.h"

#include "testing/dbfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;

TEST(KodKontrahenta, PaddedOrCutToTheConfiguredLength)
{
    // The fixture is not named again in this test, but dmMain and dmKontr work on the session and
    // module it sets up, so it has to live until the last check.
    Kontrahenci k;
    EXPECT_EQ(dmMain->PobierzJV_KontrKodDlugosc(), 5);
    EXPECT_EQ(dmKontr->sUtworzKOD_JV(QStringLiteral("12")), QStringLiteral("00012"));
    // A code that is too long keeps its end: of the seven characters "1234567" the last five,
    // "34567", remain.
    EXPECT_EQ(dmKontr->sUtworzKOD_JV(QStringLiteral("1234567")), QStringLiteral("34567"));
    EXPECT_EQ(dmKontr->sUtworzKOD_JV(QStringLiteral("54321")), QStringLiteral("54321"));
}

TEST(KodKontrahenta, ProposalFillsTheFirstGapAboveTheCounter)
{
    Kontrahenci k;
    // Without counterparties the counter itself is proposed.
    k.licznik(4);
    // With no codes to compare against, counter 4 gives 4 itself, while with codes 1, 2 and 5 in
    // the table the same counter gives 6.
    EXPECT_EQ(dmKontr->iZnajdzNumerDok(-1), 4);

    for (const char *kod : {"00001", "00002", "00005"})
        k.dodaj(QLatin1String(kod), QStringLiteral("K") + QLatin1String(kod));
    // The codes taken are 1, 2 and 5. While the counter is not above the greatest code, the search
    // starts one past it: counter 1 skips 2 and gives 3, counter 3 gives 4 although 3 is free,
    // counter 4 skips 5 and gives 6. Counter 7 is above the greatest code and is proposed as it
    // stands.
    const struct {
        int licznik;
        int propozycja;
    } przypadki[] = {{1, 3}, {3, 4}, {4, 6}, {7, 7}};
    for (const auto &p : przypadki) {
        k.licznik(p.licznik);
        EXPECT_EQ(dmKontr->iZnajdzNumerDok(-1), p.propozycja) << "counter " << p.licznik;
    }
    // The loop left the counter at 7. Back at 1 it proposes 3, which the padding turns into the
    // stored form "00003".
    k.licznik(1);
    EXPECT_EQ(dmKontr->sUtworzKOD_JV(QString::number(dmKontr->iZnajdzNumerDok(-1))), QStringLiteral("00003"));

    // A greatest code that is no number gives the fallback.
    k.dodaj(QStringLiteral("ABC"), QStringLiteral("LITERY"));
    // The counter is still 1 and 3 is still free, so one code of letters is enough to switch off
    // the search for a gap.
    EXPECT_EQ(dmKontr->iZnajdzNumerDok(-1), 99999);
}

TEST(KodKontrahenta, TakenCodeIsNamedAlsoInTheNextYearsDatabase)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00010"), QStringLiteral("ALFA"));
    fb::Query q(dmMain->dbGlowna, dmMain->tsnGlowna);
    EXPECT_EQ(dmKontr->sSprawdzKontrahentKod(&q, QStringLiteral("00010"), -1),
              QStringLiteral("Pole kod kontrahenta musi być unikalne. Symbol 00010 jest juz w użyciu."));
    // The counterparty itself keeps its code.
    EXPECT_EQ(dmKontr->sSprawdzKontrahentKod(&q, QStringLiteral("00010"), id), QString());

    // The next year's database knows a code this year does not.
    const QString nast = k.folder.path() + QStringLiteral("/nastepny.fdb");
    ASSERT_TRUE(QFile::copy(k.inst.companyDb, nast));
    // QFile::copy passes on the permissions of the source, so a read-only source would give a copy
    // that refuses the INSERT below.
    QFile::setPermissions(nast, QFile::ReadOwner | QFile::WriteOwner);
    {
        testenv::Connection c(nast);
        auto s = fb::executeQuery(&c.db, &c.tr,
                                  QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, "
                                                 "DODAL, DATA_DODANIA) VALUES (900, 0, 0, 0, 'NOWY', '00020', 'T', "
                                                 "CURRENT_TIMESTAMP)"),
                                  {});
        // Without the commit the row would be invisible to dbNast, which reads through a
        // connection and transaction of its own.
        c.tr.commit();
    }
    // The row already exists in the copy, so the empty answer shows that the second database is
    // left out while it is not connected.
    EXPECT_EQ(dmKontr->sSprawdzKontrahentKod(&q, QStringLiteral("00020"), -1), QString()) << "next year not connected";
    dmMain->dbNast->setDatabaseName(nast);
    dmMain->dbNast->open();
    EXPECT_EQ(dmKontr->sSprawdzKontrahentKod(&q, QStringLiteral("00020"), -1),
              QStringLiteral("Pole kod kontrahenta musi być unikalne. Symbol 00020 jest juz w użyciu w bazie przyszłego "
                             "roku."));
    // A code free in both databases still passes, so the message above comes from the row and not
    // from the open connection.
    EXPECT_EQ(dmKontr->sSprawdzKontrahentKod(&q, QStringLiteral("00021"), -1), QString());
    dmMain->tsnNast->setActive(false);
    dmMain->dbNast->close();
}

TEST(NipKontrahenta, OnlyThirteenCharacterNumbersAreCompared)
{
    Kontrahenci k;
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET NIP = ? WHERE ID = ?"),
          {QStringLiteral("123-456-78-90"), k.dodaj(QStringLiteral("00001"), QStringLiteral("A"))});
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET NIP = ? WHERE ID = ?"),
          {QStringLiteral("123-456-7890"), k.dodaj(QStringLiteral("00002"), QStringLiteral("B"))});
    EXPECT_FALSE(dmKontr->bUnikalnyNIP(QStringLiteral("123-456-78-90"), -1));
    // Counterparty B holds this very number, but it has 12 characters, so it is not compared and
    // counts as unique.
    EXPECT_TRUE(dmKontr->bUnikalnyNIP(QStringLiteral("123-456-7890"), -1));
    EXPECT_TRUE(dmKontr->bUnikalnyNIP(QStringLiteral("123-456-78-91"), -1));
}

TEST(KontrahentPoPolu, FindsOnlyAnExactValueAtThePartialLocate)
{
    Kontrahenci k;
    const int abc = k.dodaj(QStringLiteral("00001"), QStringLiteral("ABC"));
    const int abd = k.dodaj(QStringLiteral("00002"), QStringLiteral("ABD"));
    EXPECT_EQ(dmKontr->iKontrahentPoPolu(nullptr, QStringLiteral("SKROT"), QStringLiteral("ABC")), abc);
    // "AB" begins both names, so a partial locate can stop on a row. The whole value still has to
    // match, hence -1.
    EXPECT_EQ(dmKontr->iKontrahentPoPolu(nullptr, QStringLiteral("SKROT"), QStringLiteral("AB")), -1);
    EXPECT_EQ(dmKontr->iKontrahentPoPolu(nullptr, QStringLiteral("KOD_JV"), QStringLiteral("00002")), abd);
}

} // namespace
