// The chart of accounts against the budget classification: the symbol parser, and the tab
// linking the analytic accounts to the dictionaries, adding missing entries, in one run that
// either lands whole or changes nothing.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/admin/tfrmkelmadmin.h"

#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

QString opis(const std::optional<QString> &s) { return s ? QStringLiteral("[") + *s + QLatin1Char(']') : QStringLiteral("-"); }

TEST(KlasyfikacjaKont, SymbolsAreCutIntoOwnNumberAndClassification)
{
    struct Przypadek {
        const char *symbol;
        const char *wynik; // own number | division | paragraph | cost | analytic
    };
    const Przypadek przypadki[] = {
        {"201-12-75023-4210-1-05", "12|[75023]|[4210]|[1]|[05]"},
        {"201-75023-421-1", "|[75023]|[421]|[1]|-"},
        {"2011234567", "1234567|-|-|-|-"},
        {"201-07", "07|-|-|-|-"},
        {"201", "|-|-|-|-"},
        {"201-75023-421-123", "|[75023]|[421]|[123]|-"},  // a division first: three characters make the cost position
        {"201-421-123-5", "|-|[421]|[5]|-"},                 // without a division three characters are no cost position
        {"201-4210-1-05-7", "|-|[4210]|[1]|[05-7]"},
        {"201--12", "12|-|-|-|-"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.symbol);
        CJVAdmin::RozbiorSymbolu r;
        CJVAdmin::vRozbierzSymbolKonta(QString::fromUtf8(p.symbol), r);
        EXPECT_EQ(QStringList({r.sNumer, opis(r.dzial), opis(r.paragraf), opis(r.koszt), opis(r.analityka)}).join(QLatin1Char('|')),
                  QString::fromUtf8(p.wynik));
    }
}

TEST(KlasyfikacjaKont, TheTabLinksTheAccountsBelowTheTickedSyntheticAccounts)
{
    Ksiegi k;
    const int s130 = k.idKonta(QStringLiteral("130"));
    const int a = k.konto(QStringLiteral("130-12-75023-4210-1-05"), s130);
    const int b = k.konto(QStringLiteral("130-07"), s130);
    const int gleboko = k.konto(QStringLiteral("130-12-75023-4210-1-05-9"), a);
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 1, PARAGRAF_ID = 101 WHERE ID = ?"), {b});
    const int c = k.konto(QStringLiteral("130-14-75023-9999"), s130);
    const QString p4210 = k.wiersze(QStringLiteral("SELECT MIN(ID) FROM JV_PARAGRAFY WHERE KOD_JV = '4210'")).value(0);
    ASSERT_NE(p4210, QStringLiteral("null")) << "the start data's paragraph 4210";

    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsPKParagraf);
    EXPECT_EQ(o.lblPKParagraf->text(), QStringLiteral("Wybierz konta na których są możliwe paragrafy"));
    const QList<QListWidgetItem *> pozycje = o.chlPKParagraf->findItems(QStringLiteral("130"), Qt::MatchExactly);
    ASSERT_EQ(pozycje.size(), 1);
    pozycje[0]->setCheckState(Qt::Checked);
    k.boxes.clear();
    k.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No); // run it, no backup
    o.actPKParagraf->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Koniec kontroli paragrafów planu kont."));

    const QString links = QStringLiteral(
        "SELECT P.NUMER, D.KOD_JV, G.ID, G.KOD_JV, C.KOD_JV, C.PARAGRAF_ID, N.KOD_JV, N.PARAGRAF_KOSZT_ID - C.ID FROM JV_PLANKONT P "
        "LEFT JOIN JV_DZIAL D ON D.ID = P.DZIAL_ID LEFT JOIN JV_PARAGRAFY G ON G.ID = P.PARAGRAF_ID "
        "LEFT JOIN JV_PARAGRAFY_KOSZT C ON C.ID = P.PARAGRAF_KOSZT_ID LEFT JOIN JV_PARAGRAFY_ANAL N ON N.ID = P.PARAGRAF_ANAL_ID "
        "WHERE P.ID = ?");
    // The paragraph found, the division, cost and analytic positions added under the account's name.
    const QString wynikA = QStringLiteral("12 75023 %1 4210 1 %1 05 0").arg(p4210);
    EXPECT_EQ(k.wiersze(links, {a}), QStringList{wynikA});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT P.NUMER, G.KOD_JV, G.NAZWA FROM JV_PLANKONT P JOIN JV_PARAGRAFY G ON G.ID = P.PARAGRAF_ID "
                                       "WHERE P.ID = ?"), {c}),
              QStringList{QStringLiteral("14 9999 Konto 130-14-75023-9999")});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA FROM JV_DZIAL WHERE KOD_JV = '75023'")),
              QStringList{QStringLiteral("Konto 130-12-75023-4210-1-05")});
    // Only its own number: every link goes.
    EXPECT_EQ(k.wiersze(links, {b}), QStringList{QStringLiteral("07 null null null null null null null")});
    // Two levels below: untouched.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NUMER, DZIAL_ID FROM JV_PLANKONT WHERE ID = ?"), {gleboko}),
              QStringList{QStringLiteral("12-75023-4210-1-05-9 null")});

    // A second run finds what the first added.
    const QString ile = QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_DZIAL) + (SELECT COUNT(*) FROM JV_PARAGRAFY) + "
                                       "(SELECT COUNT(*) FROM JV_PARAGRAFY_KOSZT) + "
                                       "(SELECT COUNT(*) FROM JV_PARAGRAFY_ANAL) FROM RDB$DATABASE");
    const QString przed = k.wiersze(ile).value(0);
    k.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No);
    o.actPKParagraf->trigger();
    EXPECT_EQ(k.wiersze(ile).value(0), przed);
    EXPECT_EQ(k.wiersze(links, {a}), QStringList{wynikA});
}

TEST(KlasyfikacjaKont, AFailedRunChangesNothingAndSaysSo)
{
    Ksiegi k;
    const int s130 = k.idKonta(QStringLiteral("130"));
    const int a = k.konto(QStringLiteral("130-12-75023-4210-1"), s130);
    // A second synthetic account numbered 401 makes the selection of 401 fail after 130 was done.
    k.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, DODAL, DATA_DODANIA) "
                         "VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, 'Drugie 401', '401X', '401', 'T', CURRENT_TIMESTAMP)"));
    const QString stan = QStringLiteral("SELECT P.NUMER, P.DZIAL_ID, (SELECT COUNT(*) FROM JV_DZIAL) FROM JV_PLANKONT P WHERE P.ID = ?");
    const QStringList przed = k.wiersze(stan, {a});
    EXPECT_EQ(dmFinanse->objAdmin->iPowiazKlasyfikacje({QStringLiteral("130"), QStringLiteral("401")}, QStringLiteral("ADMIN"), nullptr), -1);
    EXPECT_FALSE(dmFinanse->objAdmin->sBladKlasyfikacji.isEmpty());
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(k.wiersze(stan, {a}), przed);
}

// An analytic position longer than its dictionary's code is kept cut to the code's length, and
// the next run finds that entry instead of adding it again.
TEST(KlasyfikacjaKont, AnAnalyticPositionLongerThanItsCodeIsFoundAgainOnTheNextRun)
{
    Ksiegi k;
    const int s130 = k.idKonta(QStringLiteral("130"));
    const int a = k.konto(QStringLiteral("130-12-75023-4210-1-05-06-07-08-09-10-11-12"), s130);
    const QString anal = QStringLiteral("SELECT N.KOD_JV, (SELECT COUNT(*) FROM JV_PARAGRAFY_ANAL) FROM JV_PLANKONT P "
                                        "JOIN JV_PARAGRAFY_ANAL N ON N.ID = P.PARAGRAF_ANAL_ID WHERE P.ID = ?");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(dmFinanse->objAdmin->iPowiazKlasyfikacje({QStringLiteral("130")}, QStringLiteral("ADMIN"), nullptr), 1)
            << dmFinanse->objAdmin->sBladKlasyfikacji.toStdString();
        EXPECT_EQ(k.wiersze(anal, {a}), QStringList{QStringLiteral("05-06-07-08-09-10-11 1")});
    }
}

} // namespace
