// The multiple-choice list: which records start ticked, and what Ctrl+S and Esc return.

#include "testing/sesja.h"

#include "corelib/cdane.h"
#include "corelib/lists/tfrmlistawybor.h"

#include "testing/responder.h"

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Four records with identifiers that contain one another's digits.
const QString kZapytanie = QStringLiteral(
    "SELECT 1 AS ID, 'A1' AS KOD, 'Jeden' AS OPIS FROM RDB$DATABASE UNION ALL "
    "SELECT 2, 'B2', 'Dwa' FROM RDB$DATABASE UNION ALL "
    "SELECT 10, 'C10', 'Dziesięć' FROM RDB$DATABASE UNION ALL "
    "SELECT 20, 'D20', 'Dwadzieścia' FROM RDB$DATABASE");

// Reads the ticks from the widget itself, so the result holds the displayed texts in list order,
// whatever the order of ticking.
QStringList zaznaczone(QListWidget *lista)
{
    QStringList wynik;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            wynik << lista->item(i)->text();
    return wynik;
}

class ListaWybor : public ::testing::Test {
protected:
    // A failed assertion in SetUp makes the framework skip the test body, so no test goes on
    // without a logged-in session.
    void SetUp() override { ASSERT_TRUE(s.zalogujAdmina()); }
    sesja::Sesja s;
};

TEST_F(ListaWybor, PreselectedIdentifiersMatchOnlyBetweenCommas)
{
    QStringList teksty, poczatkowo;
    // The handler has to be registered before the modal call: that call returns only once the
    // window is closed, so the clicks and reads happen inside it.
    auto okno = testenv::whenDialogShown(QStringLiteral("frmListaWybor"), [&](QDialog *d) {
        auto *lista = d->findChild<QListWidget *>(QStringLiteral("chlLista"));
        for (int i = 0; i < lista->count(); ++i)
            teksty << lista->item(i)->text();
        poczatkowo = zaznaczone(lista);
        // A double click toggles one more record; Ctrl+S applies the ticks in list order.
        const QPoint srodek = lista->visualItemRect(lista->item(0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, srodek);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, srodek);
        // Saving also ends the modal call below; without it the test would not get past that call.
        d->findChild<QAction *>(QStringLiteral("actZapisz"))->trigger();
    });
    // Identifier 1 also occurs as a digit inside "2,10", so a plain substring search would tick
    // it. Compared as whole items, only 2 and 10 match.
    const QString wynik = dmMain->sListaWyborModal(nullptr, QStringLiteral("Wybór kodów dokumentów do sprawozdania"),
                                                   kZapytanie, QStringLiteral("2,10"), QStringLiteral("ID"),
                                                   QStringLiteral("KOD"), QStringLiteral("OPIS"));
    // Had the window never appeared, the collected lists would be empty and the comparisons below
    // would say nothing about the choice.
    ASSERT_TRUE(okno.fired());
    EXPECT_EQ(teksty, (QStringList{QStringLiteral("A1 - Jeden"), QStringLiteral("B2 - Dwa"),
                                   QStringLiteral("C10 - Dziesięć"), QStringLiteral("D20 - Dwadzieścia")}));
    EXPECT_EQ(poczatkowo, (QStringList{QStringLiteral("B2 - Dwa"), QStringLiteral("C10 - Dziesięć")}));
    // Record 1 was ticked last but comes first, because the result follows the list and not the
    // order of the clicks.
    EXPECT_EQ(wynik, QStringLiteral("1,2,10"));
    // The global window pointer must be cleared by the time the modal call returns.
    EXPECT_EQ(frmListaWybor, nullptr);
}

TEST_F(ListaWybor, EscReturnsThePreselectionUnchangedAndNothingTickedReturnsEmpty)
{
    auto esc = testenv::whenDialogShown(QStringLiteral("frmListaWybor"), [](QDialog *d) {
        auto *lista = d->findChild<QListWidget *>(QStringLiteral("chlLista"));
        // Ticking everything makes the window differ from the preselection: if Esc saved the
        // ticks, the result would be "1,2,10,20" and not "2,10".
        d->findChild<QAction *>(QStringLiteral("actZaznaczWszystko"))->trigger();
        EXPECT_EQ(zaznaczone(lista).size(), 4);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    EXPECT_EQ(dmMain->sListaWyborModal(nullptr, QStringLiteral("Wybór"), kZapytanie, QStringLiteral("2,10"),
                                       QStringLiteral("ID"), QStringLiteral("KOD"), QStringLiteral("OPIS")),
              QStringLiteral("2,10"));
    ASSERT_TRUE(esc.fired());

    auto nic = testenv::whenDialogShown(QStringLiteral("frmListaWybor"), [](QDialog *d) {
        d->findChild<QAction *>(QStringLiteral("actWyczysc"))->trigger();
        d->findChild<QAction *>(QStringLiteral("actZapisz"))->trigger();
    });
    // The same preselection as above, but cleared and saved: an empty choice is a valid result and
    // must not fall back to "2,10".
    EXPECT_EQ(dmMain->sListaWyborModal(nullptr, QStringLiteral("Wybór"), kZapytanie, QStringLiteral("2,10"),
                                       QStringLiteral("ID"), QStringLiteral("KOD"), QStringLiteral("OPIS")),
              QString());
    ASSERT_TRUE(nic.fired());
}

TEST_F(ListaWybor, ItemsShowTheFieldsTheQueryHas)
{
    // BRAK is not a column of kZapytanie, so each case takes away one of the two text fields.
    struct Przypadek {
        const char *nazwa;
        QString pole1, pole2;
        QString pierwszy;
        int zaznaczonych;
    } przypadki[] = {
        {"without the first text field: only the second, no dash", QStringLiteral("BRAK"), QStringLiteral("OPIS"),
         QStringLiteral("Jeden"), 2},
        {"without the second text field: only the first, nothing ticked", QStringLiteral("KOD"), QStringLiteral("BRAK"),
         QStringLiteral("A1"), 0},
    };
    for (const auto &p : przypadki) {
        TfrmListaWybor okno(nullptr, QStringLiteral("Wybór"), kZapytanie, QStringLiteral("2,10"), QStringLiteral("ID"),
                            p.pole1, p.pole2);
        // The count is asserted first because item(0) of an empty list is null and the next line
        // dereferences it.
        ASSERT_EQ(okno.chlLista->count(), 4) << p.nazwa;
        EXPECT_EQ(okno.chlLista->item(0)->text(), p.pierwszy) << p.nazwa;
        // The preselection is "2,10" in both cases, yet ticks appear only when the second text
        // field exists.
        EXPECT_EQ(zaznaczone(okno.chlLista).size(), p.zaznaczonych) << p.nazwa;
    }
}

TEST_F(ListaWybor, AQueryThatFailsStillOpensTheWindow)
{
    TfrmListaWybor okno(nullptr, QStringLiteral("Wybór"), QStringLiteral("SELECT ID FROM NIE_MA_TAKIEJ_TABELI"),
                        QString(), QStringLiteral("ID"), QStringLiteral("KOD"), QStringLiteral("OPIS"));
    // The table does not exist, so the constructor has to survive the failed query and leave the
    // list empty.
    EXPECT_EQ(okno.chlLista->count(), 0);
    okno.actZapiszExecute();
    EXPECT_EQ(okno.sWynik(), QString());
}

} // namespace
