// A batch's posting whose process is killed half way leaves no document, no posting and no
// executed row linked, as the posting is one unit of work.

#include "przelewy.h"

#include "transfers/wystawianie.h"

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>


namespace {

using namespace przelewy;

const char *const kZadanie = "KELM_TEST_PRZELEWY_PRZERWIJ";

// The child: issues a batch of two transfers, posts it and stops after the first posting, says
// where its database is and waits there; the parent kills it.
TEST(PrzerwaneKsiegowanie, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *p = new Przelewy; // never freed: the process is killed with it
    const QDate data(ksiegi::kRok, 3, 16);
    const int a = p->kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa"));
    const int bank = p->bank(kKontoFirmy, 1, 0, p->folder.path());
    p->konto(QStringLiteral("202"));
    const int k131 = p->konto(QStringLiteral("131"));
    p->sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 1, SLOWNIK_ID = ? WHERE ID = ?"),
           {bank, p->konto(QStringLiteral("131-1"), k131)});
    p->parametry(1, 5);
    Zamowienie z;
    z.kontrahent = a;
    z.konto = p->kontoBankowe(a, kKontoA);
    p->przelew(z);
    z.kwota = QStringLiteral("7.00");
    p->przelew(z);
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(data, bank, &paczka, &blad)) << blad.toStdString();
    const int dokumentow = p->wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    wystawianie::iKsieguj(data, paczka.cLitera, bank, &blad, [&](int) {
        std::printf("STOP|%s|%d\n", qPrintable(p->inst.companyDb), dokumentow);
        std::fflush(stdout);
        std::getchar(); // the parent kills the process here
    });
    FAIL() << "the posting went past its stop";
}

TEST(PrzerwaneKsiegowanie, AKilledPostingLeavesNoDocument)
{
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwaneKsiegowanie.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    ASSERT_EQ(pola.size(), 3);
    const QString baza = QString::fromLocal8Bit(pola[1]);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), pola[2].toInt());
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE NAZWA_MA = '131-1'")).toInt(), 0);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY_ZREALIZOWANE "
                                                         "WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(),
              0);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY_ZREALIZOWANE")).toInt(), 2)
        << "the batch itself was committed before its posting";
    testenv::removeKilledChildFolder(baza);
}

} // namespace
