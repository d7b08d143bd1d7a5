// Pictures of the statements' windows as a bookkeeper sees them, made by the statements
// library's picture program (scripts/pictures.sh): the algorithms with their components, the
// balance sheet being computed, the templates with their printouts and one printout's values.

#include "statements/czestawienia.h"
#include "statements/szablony.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmszablony.h"

#include "testing/ksiegi.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

void pokaz()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// A small balance-sheet set with components, bindings and a month of postings.
void dane(ksiegi::Ksiegi &k)
{
    struct A {
        int id;
        const char *symbol, *nazwa, *wzor;
        int czesc, dzial, numer;
    };
    const A alg[] = {{5601, "A601", "Środki pieniężne w kasie i na rachunkach", "K001+K002", 2, 3, 1},
                     {5602, "A602", "Należności z tytułu dostaw i usług", "K001", 2, 2, 1},
                     {5603, "A603", "Aktywa obrotowe razem", "K001+K002", 2, 1, 1},
                     {5604, "A604", "Zobowiązania wobec dostawców", "K001", 3, 1, 1},
                     {5605, "A605", "Wynik finansowy roku", "K001-K002", 3, 2, 1}};
    for (const A &a : alg)
        k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR) VALUES (?, 5, ?, ?, ?, ?, ?, ?)"),
              {a.id, QString::fromLatin1(a.symbol), QString::fromUtf8(a.nazwa), a.czesc, a.dzial, a.numer, QString::fromLatin1(a.wzor)});
    struct S {
        int alg;
        const char *nr, *konto, *strona, *pod;
    };
    const S skl[] = {{5601, "K001", "100", "KW", ""},  {5601, "K002", "130", "KW", ""}, {5602, "K001", "201", "KW", ""},
                     {5603, "K001", "", "", "A601"},   {5603, "K002", "", "", "A602"},  {5604, "K001", "201", "KM", ""},
                     {5605, "K001", "7", "NM", ""},    {5605, "K002", "4", "NW", ""}};
    for (const S &s : skl)
        k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, ALGORYTM_SKLADOWY, STRONA) "
                             "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?, ?)"),
              {s.alg, QString::fromLatin1(s.nr), *s.konto ? QVariant(QString::fromLatin1(s.konto)) : QVariant(),
               *s.pod ? QVariant(QString::fromLatin1(s.pod)) : QVariant(), *s.strona ? QVariant(QString::fromLatin1(s.strona)) : QVariant()});
    const int poz[][2] = {{29, 5603}, {61, 5601}, {62, 5601}, {36, 5602}, {133, 5604}, {114, 5605}};
    int id = 9001;
    for (const auto &p : poz)
        k.sql(QStringLiteral("INSERT INTO ZE_BILANS_PAR (ID, ID_ALGORYTMU, POZYCJA) VALUES (?, ?, ?)"), {id++, p[1], p[0]});
    const int d = k.dokument(3);
    k.dekret(d, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("12500.00"));
    k.dekret(d, 2, QStringLiteral("201"), QStringLiteral("130"), QStringLiteral("4321.09"));
    k.dekret(d, 3, QStringLiteral("501"), QStringLiteral("130"), QStringLiteral("860.40"));
}

KELM_PICTURE(ObrazyZestawien, TheAlgorithmsTheBalanceSheetAndTheTemplates)
{
    const QString folder = testenv::pictureFolder();
    ksiegi::Ksiegi k;
    CZestawienia modul;
    dane(k);
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();

    CZestawienia::vAlgorytmyMDI(qApp);
    ASSERT_NE(frmAlgorytm, nullptr);
    DMZ->queAlg->locate(QStringLiteral("ID"), 5603);
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/algorytmy.png")));
    frmAlgorytm->actModyfikujOpis->trigger();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/algorytm-skladnik.png")));
    if (frmAlgorytmDane2)
        frmAlgorytmDane2->actAnuluj->trigger();
    pokaz();
    frmAlgorytm->close();
    pokaz();

    CZestawienia::vBilansMDI(qApp);
    ASSERT_NE(frmBilans, nullptr);
    frmBilans->actDodaj->trigger();
    ASSERT_NE(frmBilansDane, nullptr);
    frmBilansDane->DBLookupComboBox1->setCurrentIndex(2);
    frmBilansDane->DBLookupComboBox1Click();
    frmBilansDane->actPobierz->trigger();
    frmBilansDane->PageControl1->setCurrentIndex(1);
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/bilans.png")));
    frmBilansDane->actAnuluj->trigger();
    pokaz();
    frmBilans->close();
    pokaz();

    k.sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, ID_ALG1, ID_ALG2, "
                         "POGRUBIENIE) SELECT GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), 4, NUMER + 10 * CZESC, 'B.' || DZIAL, NAZWA, ID, ID, "
                         "IIF(NUMER = 1 AND DZIAL = 1, 1, 0) FROM ZE_ALGORYTM WHERE ID_TYP = 5"));
    CZestawienia::vSzablonyWydrukiMDI(qApp);
    ASSERT_NE(frmSzablony, nullptr);
    DMZ->queSzablony->locate(QStringLiteral("ID"), 4);
    frmSzablony->btnDodajWydruk->trigger();
    ASSERT_NE(frmWydrukiWiersze, nullptr);
    DMZ->queWydruki->edit();
    DMZ->queWydruki->fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(ksiegi::kRok, 3, 31), QTime()));
    dmMain->dbPop->setDatabaseName(dmMain->dbGlowna->databaseName());
    dmMain->dbPop->open();
    dmMain->tsnPop->start();
    frmWydrukiWiersze->btnPobierz->trigger();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/wydruk-z-szablonu.png")));
    frmWydrukiWiersze->close();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/szablony.png")));
    frmSzablony->close();
    pokaz();
    dmMain->tsnPop->commit();
    dmMain->dbPop->close();
}

} // namespace
