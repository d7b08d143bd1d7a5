// A budgetary unit's year closed on the demo installation as its bookkeeper closes it, from the
// keyboard: the year's documents typed in the register (the funds, a purchase left partly
// unpaid, an income not yet received) and the year's result booked to 860 by a document of its
// own, every document booked with Ctrl+K; in the ledger administrator every month closed and the
// year-close wizard walked into the demo's next year's database with the balance accounts
// ticked by their class digits and the dictionaries converted; then the next year's opening
// balance, which carries the booked balances and the open items and balances, read back from
// its database and from its printout in the next year, against the closing balances reckoned
// here from the postings typed.

#include "droga.h"
#include "program.h"

#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/core/tfrmdokumenty.h"
#include "testing/demo.h"
#include "testing/klawiatura.h"

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using droga::Wpis;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

// What the opening balance carries for each synthetic account, debit and credit: a settlement
// account's open items each on its own side (nothing here is paired), any other account's
// balance on its side.
QMap<QString, std::pair<qint64, qint64>> bilansOtwarcia(const QList<QList<Wpis>> &dokumenty)
{
    const auto rozrachunkowe = [](const QString &k) { return k.startsWith(QLatin1String("201-")) || k.startsWith(QLatin1String("202-")); };
    QMap<QString, std::pair<qint64, qint64>> b;
    for (const QList<Wpis> &d : dokumenty)
        for (const Wpis &w : d) {
            if (rozrachunkowe(w.wn))
                b[w.wn.left(3)].first += w.grosze;
            if (rozrachunkowe(w.ma))
                b[w.ma.left(3)].second += w.grosze;
        }
    const QMap<QString, qint64> s = droga::salda(dokumenty);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        if (!rozrachunkowe(it.key()))
            (it.value() > 0 ? b[it.key().left(3)].first : b[it.key().left(3)].second) += it.value() > 0 ? it.value() : -it.value();
    return b;
}

TEST(BudgetYearRoad, TheDemosYearClosedIntoItsNextYearsDatabaseWithABalancedOpeningBalance)
{
    program::Program p(program::zDemo);
    const int rok = demo::kRok;
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << droga::bledy(p).toStdString();
    // The questions on the way (booking, closing the months and the year) answered Yes.
    p.boxes.setFallback(testenv::Button::Yes);
    ASSERT_TRUE(dmMain->dbNast->connected()) << "the demo's next year's database is opened at login";

    // The year's documents, and the result: the costs and the income moved to 860.
    const QString koszty = QStringLiteral("401-01-90017-4210-01"), dochody = QStringLiteral("720-01-90017-0830-01");
    const QList<QList<Wpis>> dokumenty = {
        {{QStringLiteral("130-01"), QStringLiteral("800"), QStringLiteral("5000,00"), 500000}},
        {{koszty, QStringLiteral("202-00001"), QStringLiteral("1230,45"), 123045}},
        {{QStringLiteral("201-00003"), dochody, QStringLiteral("800,00"), 80000}},
        {{QStringLiteral("202-00001"), QStringLiteral("130-01"), QStringLiteral("500,00"), 50000}},
        {{QStringLiteral("860"), koszty, QStringLiteral("1230,45"), 123045}, {dochody, QStringLiteral("860"), QStringLiteral("800,00"), 80000}}};
    const QStringList opisy = {QStringLiteral("Środki na wydatki"), QStringLiteral("Zakup materiałów biurowych FV/1"),
                               QStringLiteral("Usługi komunalne - Szkoła"), QStringLiteral("Zapłata części FV/1"),
                               QStringLiteral("Przeniesienie kosztów i dochodów na wynik finansowy")};
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << droga::bledy(p).toStdString();
    const QList<int> id = droga::zaksiegujDokumenty(p, r, opisy, dokumenty);
    ASSERT_EQ(id.size(), dokumenty.size());
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ZAKSIEGOWANY = 1 AND DODAL <> 'DEMO'")).toInt(),
              int(id.size()))
        << droga::bledy(p).toStdString();
    r->close();
    droga::pusc();

    // The closing balances, from the demo's opening balance and what was typed: the result
    // account holds the year's loss.
    const QList<QList<Wpis>> zRokiem = QList<QList<Wpis>>{droga::ksiegiDemo(p, true)} + dokumenty;
    const QMap<QString, qint64> s = droga::salda(zRokiem);
    EXPECT_EQ(s.value(koszty), 0);
    EXPECT_EQ(s.value(dochody), 0);
    EXPECT_EQ(s.value(QStringLiteral("860")), 123045 - 80000);

    QString bilansWn, bilansMa;
    QStringList pytania;
    const bool bAdmin = droga::wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        QApplication::setActiveWindow(a);
        // Every month of the year closed in turn, until none is left.
        droga::naZakladke(a, a->tbsZamkMies);
        for (int m = 0; m <= 13 && !a->edtMiesiacRob->text().isEmpty(); ++m) {
            p.boxes.clear();
            droga::nacisnij(a, "btnZamknijMiesiac");
            pytania << p.boxes.texts();
        }
        EXPECT_TRUE(a->edtMiesiacRob->text().isEmpty()) << pytania.join('|').toStdString();

        // The wizard: the balance accounts of classes 0 to 3 and 8 ticked, nothing off the balance.
        droga::nacisnij(a, "btnZamknijRok");
        ASSERT_TRUE(a->bKreator) << droga::bledy(p).toStdString();
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("WYBÓR KONT BILANSOWYCH"));
        for (int cyfra : {0, 1, 2, 3, 8}) {
            QCheckBox *c = a->strKonta[0].klasy.value(cyfra);
            ASSERT_TRUE(c && tabDo(c)) << cyfra;
            klawisz(Qt::Key_Space);
        }
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("WYBÓR KONT POZABILANSOWYCH"));
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("PARAMETRY NOWEGO BILANSU OTWARCIA"));
        EXPECT_EQ(a->dtpDokumentu->date(), QDate(rok + 1, 1, 1));
        // The next year's dictionaries converted for the ledger's group, then the opening balance.
        EXPECT_TRUE(droga::bilansZKonwersja(p, a, pytania));
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("BILANS OTWARCIA NOWEGO ROKU")) << pytania.join('|').toStdString();
        bilansWn = a->edtBOWn->text();
        bilansMa = a->edtBOMa->text();
    });
    ASSERT_TRUE(bAdmin);
    EXPECT_TRUE(pytania.contains(QStringLiteral("Utworzono bilans otwarcia nowego roku."))) << pytania.join('|').toStdString();

    // The opening balance balances and carries each closing balance on its side, the open items
    // of the settlement accounts each on its own.
    const QMap<QString, std::pair<qint64, qint64>> b = bilansOtwarcia(zRokiem);
    qint64 wn = 0, ma = 0;
    for (const auto &[w, m] : b) {
        wn += w;
        ma += m;
    }
    ASSERT_EQ(wn, ma);
    EXPECT_EQ(bilansWn, droga::zl(wn));
    EXPECT_EQ(bilansMa, droga::zl(ma));
    QStringList bo;
    testenv::runStatement(p.inst.nextYearDb,
                          QStringLiteral("SELECT k.NAZWA_WYSWIETLANA, CAST(SUM(IIF(k.ID = d.ID_KONTO_WN, d.KWOTA, -d.KWOTA)) AS NUMERIC(15,2)) "
                                         "FROM JV_DEKRETY d JOIN JV_PLANKONT k ON k.ID IN (d.ID_KONTO_WN, d.ID_KONTO_MA) "
                                         "GROUP BY 1 HAVING SUM(IIF(k.ID = d.ID_KONTO_WN, d.KWOTA, -d.KWOTA)) <> 0 ORDER BY 1"),
                          {}, &bo);
    QStringList oczekiwane;
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        if (it.value() != 0)
            oczekiwane << it.key() + QLatin1Char(' ') + sys::Decimal(it.value(), 2).toString();
    oczekiwane.sort();
    EXPECT_EQ(bo, oczekiwane);

    // In the next year, logged in by keys: the opening balance's printout of the synthetic
    // accounts read back, each with its balance on its side.
    p.zamknij();
    p.boxes.clear();
    p.uruchom();
    p.boxes.setFallback(testenv::Button::No);
    demo::zaloguj(p, QDate(rok + 1, 1, 12), true, demo::bazaNastepna());
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << droga::bledy(p).toStdString();
    ASSERT_EQ(dmMain->PobierzRokBazy(), rok + 1);
    r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << droga::bledy(p).toStdString();
    const QString t = droga::wydruk(p, r->grdGrid, 4, p.folder.file(QStringLiteral("bo.pdf")), false);
    ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing";
    EXPECT_TRUE(t.contains(QStringLiteral("BILANS OTWARCIA KONT SYNTETYCZNYCH NA DZIEŃ %1.01.01").arg(rok + 1))) << t.toStdString();
    const QStringList linie = t.split(QLatin1Char('\n'));
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (it->first == 0 && it->second == 0)
            continue;
        const QString nazwa = p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND NUMER = ?"), {it.key()}).toString();
        const QString w = droga::zl(it->first), m = droga::zl(it->second);
        const QString wiersz = QStringList{it.key(), nazwa, w, m, w, m}.join(QLatin1Char(' '));
        EXPECT_TRUE(linie.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
    }
    EXPECT_TRUE(linie.contains(QStringLiteral("Razem %1 %1 %1 %1").arg(droga::zl(wn)))) << t.toStdString();
    r->close();
    droga::pusc();
}

} // namespace
