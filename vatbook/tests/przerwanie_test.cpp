// A posting whose process is killed half way leaves nothing: no ledger document, no posting,
// the invoice unposted, as the posting is one transaction.

#include "faktury.h"

#include "vatbook/dekretacja.h"

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>


namespace {

using faktury::Faktury;

const char *const kZadanie = "KELM_TEST_DEKRETACJA_PRZERWIJ";

// The child: posts an invoice of two postings and stops after the first, says where its
// database is and waits there; the parent kills it.
TEST(PrzerwanaDekretacja, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *f = new Faktury; // never freed: the process is killed with it
    f->konto(QStringLiteral("731"));
    const int rej = f->rejestr(1, QStringLiteral("Zakupy"));
    f->sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                          "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', '130', NULL)"),
           {rej});
    f->sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                          "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, 0, 'NETTO', NULL, '731-1')"),
           {rej});
    const int fz = f->faktura(false, rej, QStringLiteral("PRZ/1"), 3);
    f->sql(QStringLiteral("UPDATE DOK_FZ SET DATA_WPLYNIECIA = DATA_WYSTAWIENIA WHERE ID = ?"), {fz});
    f->linia(false, fz, QStringLiteral("100.00"), QStringLiteral("23.00"));
    const int dokumentow = f->wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    DM->vWczytajParametry();
    CDekretacja d;
    d.poDekrecie = [&](int) {
        std::printf("STOP|%s|%d|%d\n", qPrintable(f->inst.companyDb), fz, dokumentow);
        std::fflush(stdout);
        std::getchar(); // the parent kills the process here
    };
    d.iDekretuj(false, fz);
    FAIL() << "the posting went past its stop";
}

TEST(PrzerwanaDekretacja, AKilledPostingLeavesNothing)
{
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwanaDekretacja.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    ASSERT_EQ(pola.size(), 4);
    const QString baza = QString::fromLocal8Bit(pola[1]);
    const int fz = pola[2].toInt();
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), pola[3].toInt());
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE NR_RACH = 'PRZ/1'")).toInt(), 0);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) + AUTO_DEKRETACJA FROM DOK_FZ WHERE ID = ?"),
                                    {fz})
                  .toInt(),
              0);
    testenv::removeKilledChildFolder(baza);
}

} // namespace
