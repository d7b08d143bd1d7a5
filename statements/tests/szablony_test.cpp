// The print templates and their printouts: a template copied with its algorithm set, a
// printout generated, its values fetched from both years and printed in both layouts and read
// back, and the editors' checks; each write is one piece of work.

#include "statements/czestawienia.h"
#include "statements/szablony.h"
#include "statements/tdmz.h"
#include "statements/tfrmszablony.h"

#include "testing/dbfixture.h"
#include "testing/ksiegi.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"
#include "corelib/cdane.h"

#include <report/page.h>
#include <report/report.h>

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/gauge.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ksiegi::Ksiegi;
using Button = ui::MessageBox::Button;

// Fixture for the template and printout tests. It holds one template whose four rows cover an
// ordinary cell, a difference of two algorithms, a cell without an algorithm and cells pointing
// outside the set. The helpers add rows, count them, open the list and make the database refuse
// chosen inserts.
struct Szablony : Ksiegi {
    CZestawienia modul;
    ui::MdiMainWindow *glowne = nullptr;

    // Set 60 with A100 (closing debit balance of 130), A101 (this month's credit turnover of
    // 201) and A200 (their difference); template 70 on it with two rows, and a row pointing
    // at an algorithm of another set.
    Szablony()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'Rachunek próbny')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (61, 61, 'Inny')"));
        algorytm(6001, 60, QStringLiteral("A100"), QStringLiteral("Środki pieniężne"), 1, QStringLiteral("K001"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) VALUES (5001, 6001, 'K001', '130', 'KW')"));
        algorytm(6002, 60, QStringLiteral("A101"), QStringLiteral("Zobowiązania w miesiącu"), 2, QStringLiteral("K001"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) VALUES (5002, 6002, 'K001', '201', 'MM')"));
        // The formula subtracts component K002 from K001, and the components below name A100 and
        // A101 by symbol. Both have to be worked out before A200 can be.
        algorytm(6003, 60, QStringLiteral("A200"), QStringLiteral("Różnica"), 3, QStringLiteral("K001-K002"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) VALUES (5003, 6003, 'K001', 'A100')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) VALUES (5004, 6003, 'K002', 'A101')"));
        // This algorithm shares the symbol A100 with 6001 but belongs to set 61, which lets the
        // tests tell a match by symbol from a match by ID.
        algorytm(6101, 61, QStringLiteral("A100"), QStringLiteral("Obcy tej samej nazwy"), 1, QStringLiteral("K001"));
        algorytm(6102, 61, QStringLiteral("A900"), QStringLiteral("Obcy"), 1, QStringLiteral("K001"));
        // JAKABAZA gives the year a column reads: 1 is this year and -1 the previous one, so
        // column 1 and column 2 of the same row take their values from different databases.
        sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, NAZWAK2, "
                           "JAKABAZA1, JAKABAZA2) VALUES (70, 60, 'Rachunek wyników', 2, 0, 'Bieżący rok', 'Ubiegły rok', 1, -1)"));
        wiersz(7001, 1, QStringLiteral("A."), QStringLiteral("Środki pieniężne"), 6001, 6001, 1);
        wiersz(7002, 2, QStringLiteral("B."), QStringLiteral("Zobowiązania"), 6002, 6002, 0);
        // A 0 as the second algorithm means that the cell has none. On paper such a cell stays
        // blank, and it is the one the tests type a value into.
        wiersz(7003, 3, QStringLiteral("C."), QStringLiteral("Różnica"), 6003, 0, 0);
        // When the template is copied, 6101 becomes the new set's A100 because the symbol matches,
        // while 6102 becomes 0 because the set has no A900. When values are fetched both cells
        // give 0, since neither algorithm is in set 60.
        wiersz(7004, 4, QStringLiteral("D."), QStringLiteral("Obce"), 6102, 6101, 0);
    }
    // The windows go first, with their deferred deletions delivered while the main window still
    // exists. The previous year's connection is closed last, and only if a test opened it; its
    // transaction is ended before the database is closed.
    ~Szablony()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        if (dmMain->dbPop->connected()) {
            if (dmMain->tsnPop->inTransaction())
                dmMain->tsnPop->commit();
            dmMain->dbPop->close();
        }
    }
    // Adds one algorithm with its part and section fixed at 1, so that within a set numer alone
    // tells the algorithms' places apart.
    void algorytm(int id, int typ, const QString &symbol, const QString &nazwa, int numer, const QString &wzor)
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR) VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
            {id, typ, symbol, nazwa, numer, wzor});
    }
    // Adds a row to template 70. A 0 for alg1 or alg2 stands for a cell without an algorithm.
    void wiersz(int id, int nr, const QString &cz1, const QString &cz2, int alg1, int alg2, int gruby)
    {
        sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, "
                           "ID_ALG1, ID_ALG2, POGRUBIENIE) VALUES (?, 70, ?, ?, ?, ?, ?, ?)"),
            {id, nr, cz1, cz2, alg1, alg2, gruby});
    }
    // The argument is appended to the SELECT as it stands, so it may carry a condition too, as in
    // "ZE_SZABLONY WHERE ID = 70".
    int ile(const QString &tabela)
    {
        return wartosc(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }
    // Opens the list and makes template 70 current. It returns null when the window did not open,
    // which the test of rights relies on.
    TfrmSzablony *lista()
    {
        CZestawienia::vSzablonyWydrukiMDI(qApp);
        if (frmSzablony)
            DMZ->queSzablony->locate(QStringLiteral("ID"), 70);
        return frmSzablony;
    }
    // Stands in for typing: setText() alone does not emit textEdited, so the signal is sent by
    // hand for the code that listens for a user's change.
    static void wpisz(QLineEdit *e, const QString &tekst)
    {
        e->setFocus();
        e->setText(tekst);
        emit e->textEdited(tekst);
    }
    // Makes the database refuse inserts into one table when the condition holds, for instance
    // NEW.NR_POZ = 4 for the fourth row. The exception and trigger have fixed names, so it can be
    // used once per database. USAGE is granted to PUBLIC so that the exception can be raised for
    // other database users too.
    void wyjatek(const QString &tabela, const QString &warunek)
    {
        sql(QStringLiteral("CREATE EXCEPTION E_TEST_SZ 'odmowa'"));
        sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_SZ TO PUBLIC"));
        sql(QStringLiteral("CREATE TRIGGER T_TEST_SZ FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN EXCEPTION E_TEST_SZ; END")
                .arg(tabela, warunek));
    }
};

// The right end of the frame lines on the first page the preview lays out, measured from the
// left margin; the preview is closed once read.
qreal prawaKrawedz(QAction *drukuj)
{
    // The starting -1 stays if the page has no lines. The result is then negative and matches none
    // of the expected widths.
    qreal x = -1;
    QTimer czekaj;
    // The edge is read from a timer because trigger() has to return with x already set: the
    // handler runs while the preview is open, reads the page and closes the preview, which lets
    // trigger() finish. Hence the timer is started before the action.
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        // Until the preview is visible and done laying out its pages, the tick does nothing and
        // the next one tries again 10 ms later.
        if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
            return;
        czekaj.stop();
        if (auto strona = frmPreview->strony().page(0))
            for (const report::Item &i : strona->items)
                if (i.kind == report::Item::Kind::Line)
                    x = std::max({x, i.rect.left(), i.rect.right()});
        frmPreview->close();
    });
    czekaj.start(10);
    drukuj->trigger();
    // Item positions count from the edge of the paper, so the 10 mm margin is taken off to give a
    // width comparable with the printable one.
    return x - report::mmToPixels(10);
}

TEST(Szablony, ACopyTakesTheSetAndMapsTheRowsBySymbol)
{
    Szablony s;
    const int iTypow = s.ile(QStringLiteral("ZE_ALGORYTMY_TYPY"));
    const zestawienia::Wynik w = zestawienia::powielSzablon(70);
    ASSERT_TRUE(w.ok()) << w.sBlad.toStdString();
    // The copy's result carries the new template's ID, while the new set's ID is asked for
    // separately. Both are needed to find the copied rows.
    const int g = zestawienia::iOstatniZestawKopii();
    EXPECT_EQ(s.ile(QStringLiteral("ZE_ALGORYTMY_TYPY")), iTypow + 1);
    // The copied set takes its own ID both as TYP and as NAZWA, so for an ID of 62 the row reads
    // "62 62".
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT TYP, NAZWA FROM ZE_ALGORYTMY_TYPY WHERE ID = ?"), {g}),
              QStringList{QStringLiteral("%1 %1").arg(g)});
    // The left join lists an algorithm even if its components were not copied, with a "-" in their
    // place. A200 appears twice because it has two components. These still name A100 and A101 by
    // symbol, so they point inside the new set without being rewritten.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT A.SYMBOL, A.NAZWA, A.WZOR, COALESCE(S.SKLADNIK, '-'), COALESCE(S.NAZWA_WYSWIETLANA, "
                                       "S.ALGORYTM_SKLADOWY, '-') FROM ZE_ALGORYTM A LEFT JOIN ZE_ALGORYTM_SKLAD S ON "
                                       "S.ID_ALGORYTMU = A.ID WHERE A.ID_TYP = ? ORDER BY 1, 4"),
                        {g}),
              (QStringList{QStringLiteral("A100 Środki pieniężne K001 K001 130"),
                           QStringLiteral("A101 Zobowiązania w miesiącu K001 K001 201"),
                           QStringLiteral("A200 Różnica K001-K002 K001 A100"), QStringLiteral("A200 Różnica K001-K002 K002 A101")}));
    // The condition takes both the new template's ID and the new set's, so a template copied but
    // left on set 60 would give no row at all.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT NAZWA_SZABLONU, LICZBA_KOLUMN, NAZWAK1, JAKABAZA2 FROM ZE_SZABLONY WHERE ID = ? AND ID_TYPU = ?"),
                        {w.iId, g}),
              QStringList{QStringLiteral("Rachunek wyników 2 Bieżący rok -1")});
    // Each cell points at the new set's algorithm of its symbol; another set's A900 has none.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT R.NR_POZ, R.NAZWA_POZYCJI_CZ2, COALESCE(A1.SYMBOL, R.ID_ALG1), "
                                       "COALESCE(A2.SYMBOL, R.ID_ALG2), COALESCE(A1.ID_TYP, 0) FROM ZE_SZABLONY_WIERSZE R "
                                       "LEFT JOIN ZE_ALGORYTM A1 ON A1.ID = R.ID_ALG1 LEFT JOIN ZE_ALGORYTM A2 ON A2.ID = R.ID_ALG2 "
                                       "WHERE R.ID_SZABLONU = ? ORDER BY R.NR_POZ"),
                        {w.iId}),
              (QStringList{QStringLiteral("1 Środki pieniężne A100 A100 %1").arg(g),
                           QStringLiteral("2 Zobowiązania A101 A101 %1").arg(g), QStringLiteral("3 Różnica A200 0 %1").arg(g),
                           QStringLiteral("4 Obce 0 A100 0")}));
}

// A copy refused at its last row leaves no set, algorithm, component or template behind.
TEST(Szablony, ACopyFailingMidwayLeavesNothing)
{
    Szablony s;
    const QStringList tabele = {QStringLiteral("ZE_ALGORYTMY_TYPY"), QStringLiteral("ZE_ALGORYTM"), QStringLiteral("ZE_ALGORYTM_SKLAD"),
                                QStringLiteral("ZE_SZABLONY"), QStringLiteral("ZE_SZABLONY_WIERSZE")};
    QList<int> przed;
    for (const QString &t : tabele)
        przed << s.ile(t);
    // A trigger's exception undoes only the refused insert itself. The set, algorithms,
    // components, template and first three rows can disappear only if the whole copy is rolled
    // back together.
    s.wyjatek(QStringLiteral("ZE_SZABLONY_WIERSZE"), QStringLiteral("NEW.NR_POZ = 4"));
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    s.boxes.clear();
    // The copy is started from the menu this time, so the box the user sees on failure is checked
    // as well as the tables.
    l->PowielSZABLON_ALGORYTM1->trigger();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_TRUE(s.boxes.last().text.startsWith(QStringLiteral("Nie powielono szablonu.\n"))) << s.boxes.last().text.toStdString();
    for (int i = 0; i < tabele.size(); ++i)
        EXPECT_EQ(s.ile(tabele[i]), przed[i]) << tabele[i].toStdString();
}

TEST(Szablony, APrintoutTakesBothYearsAndPrintsInBothLayouts)
{
    Szablony s;
    // The previous year's connection on the same books: its period 12 holds December's
    // posting too, which this year's March leaves out.
    s.dekret(s.dokument(3), 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1234.56"));
    // The amounts differ so that each period shows in the sums. March and February make 1334.56
    // together, March alone 1234.56, and the whole year with December 2112.33. A column that took
    // the wrong periods would therefore give another number.
    s.dekret(s.dokument(2), 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("100.00"));
    s.dekret(s.dokument(12), 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("777.77"));
    const QString sPop = s.inst.companyDb;
    // The previous year's connection is pointed at the same database, so that a difference between
    // the two columns comes from the periods alone. The transaction is started here by hand, and
    // the fixture's destructor ends it.
    dmMain->dbPop->setDatabaseName(sPop);
    dmMain->dbPop->open();
    dmMain->tsnPop->start();

    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    // One action both writes the printout and opens it. The list stays disabled while the printout
    // is open.
    l->btnDodajWydruk->trigger();
    TfrmWydrukiWiersze *w = frmWydrukiWiersze;
    ASSERT_NE(w, nullptr) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(w->caption(), QStringLiteral("Rachunek wyników"));
    // The printout starts with the template's name as its title and with its column settings, but
    // without a date, shown here as "-".
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT TYTUL, COALESCE(DATA, '-'), LICZBA_KOLUMN, JAKABAZA2 FROM ZE_WYDRUKI WHERE ID_SZABLONU = 70")),
              QStringList{QStringLiteral("Rachunek wyników - 2 -1")});
    // Generation writes the four rows with zeros; the values come only with the fetch.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT COUNT(*), SUM(WARTOSC1 + WARTOSC2) FROM ZE_WYDRUKI_WIERSZE")),
              QStringList{QStringLiteral("4 0.0000")});

    // No date: nothing fetched.
    s.boxes.clear();
    w->btnPobierz->trigger();
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Brak wstawionego okresu")});

    // The date is set in the dataset's current row, which must be put into edit mode first. It is
    // not posted here, so the fetch has to work from the row as edited.
    fb::Query *n = DMZ->queWydruki;
    n->edit();
    n->fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(ksiegi::kRok, 3, 31), QTime()));
    s.boxes.clear();
    w->btnPobierz->trigger();
    EXPECT_TRUE(s.boxes.texts().isEmpty()) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Works out the expected amounts straight from the postings, without the algorithms under
    // test. The sum travels as text and is parsed into a Decimal, so no binary rounding creeps in,
    // and COALESCE gives 0 when there are no postings.
    auto suma = [&s](const QString &baza, const QString &sql) {
        const QString t = testenv::runStatement(baza, QStringLiteral("SELECT CAST(COALESCE(") + sql + QStringLiteral(", 0) AS VARCHAR(30)) FROM JV_DEKRETY"), {}).toString();
        return *sys::Decimal::parse(t);
    };
    const QString biez = s.inst.companyDb;
    // The closing balance on 130 takes debits less credits from the start of the year through
    // period 3, opening period included if it is numbered below that.
    const sys::Decimal kasa = suma(biez, QStringLiteral("SUM(IIF(NAZWA_WN = '130' AND ID_OKRESU <= 3, KWOTA, 0)) - SUM(IIF(NAZWA_MA = '130' AND ID_OKRESU <= 3, KWOTA, 0))"));
    // The monthly turnover takes period 3 alone, so February's 100.00 belongs to the balance above
    // but not to this sum.
    const sys::Decimal zob = suma(biez, QStringLiteral("SUM(IIF(NAZWA_MA = '201' AND ID_OKRESU = 3, KWOTA, 0))"));
    // The previous year is read at its last period, so there is no limit on the period here, and
    // the turnover below takes period 12 in place of 3.
    const sys::Decimal kasaPop = suma(sPop, QStringLiteral("SUM(IIF(NAZWA_WN = '130', KWOTA, 0)) - SUM(IIF(NAZWA_MA = '130', KWOTA, 0))"));
    // If the two balances were equal, a fetch that took both columns from the same year would go
    // unnoticed.
    ASSERT_NE(kasaPop, kasa);
    const sys::Decimal zobPop = suma(sPop, QStringLiteral("SUM(IIF(NAZWA_MA = '201' AND ID_OKRESU = 12, KWOTA, 0))"));
    auto t4 = [](const sys::Decimal &d) { return d.rescaled(4).toString(); };
    // Row 3 is A200, that is A100 less A101, so it must equal kasa - zob. Its second cell has no
    // algorithm and stays 0.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT NR_POZ, WARTOSC1, WARTOSC2 FROM ZE_WYDRUKI_WIERSZE ORDER BY NR_POZ")),
              (QStringList{QStringLiteral("1 %1 %2").arg(t4(kasa), t4(kasaPop)), QStringLiteral("2 %1 %2").arg(t4(zob), t4(zobPop)),
                           QStringLiteral("3 %1 0.0000").arg(t4(kasa - zob)), QStringLiteral("4 0.0000 0.0000")}))
        << "a cell of another set's algorithm takes 0";

    // Layout 1: portrait, two columns; the previous year's column stays.
    auto kwota = [](const sys::Decimal &k) {
        // Writes an amount as the printout does, with a comma and a space between groups of three.
        // In "1234,56" the comma is at 4, so a space goes in at 1 and gives "1 234,56". In
        // "-234,56" the comma is also at 4, but the limit for a negative number is 1, so no space
        // lands right after the minus sign.
        QString t = k.rounded(2).toString(QLatin1Char(','));
        for (int i = int(t.indexOf(QLatin1Char(','))) - 3; i > (t.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3)
            t.insert(i, QLatin1Char(' '));
        return t;
    };
    const QString plik1 = s.folder.path() + QStringLiteral("/wydruk1.pdf");
    {
        testenv::ZapisPodgladu zapis(plik1);
        w->btnWydruk->trigger();
        EXPECT_EQ(zapis.strony(), 1);
    }
    const QString t1 = testenv::pdfLinesText(plik1);
    // Reading the PDF back needs the pdftotext tool. Where it is absent the test ends here, with
    // the stored values already checked above.
    if (!testenv::requirePdftotext())
        return;
    // Row D prints "0,00" because its cell has an algorithm, though one of another set. Row C's
    // second cell has none and is checked below to be blank, although both hold 0 in the table.
    for (const QString &x : {QStringLiteral("Rachunek wyników"), QStringLiteral("sporządzony na dzień : 31-03-%1").arg(ksiegi::kRok),
                             QStringLiteral("Bieżący rok Ubiegły rok"),
                             QStringLiteral("A. Środki pieniężne ") + kwota(kasa) + QLatin1Char(' ') + kwota(kasaPop),
                             QStringLiteral("B. Zobowiązania ") + kwota(zob) + QLatin1Char(' ') + kwota(zobPop),
                             QStringLiteral("C. Różnica ") + kwota(kasa - zob), QStringLiteral("D. Obce 0,00")})
        EXPECT_TRUE(t1.contains(x)) << x.toStdString() << "\n" << t1.toStdString();
    EXPECT_FALSE(t1.contains(QStringLiteral("C. Różnica ") + kwota(kasa - zob) + QStringLiteral(" 0,00")))
        << "an empty cell with 0 prints nothing";

    // Layout 2: landscape; three columns of the printout, two of the template.
    n->edit();
    // Orientation 1 is landscape. These fields belong to the printout and not to the template, so
    // the two can differ in their number of columns.
    n->fieldByName(QStringLiteral("ORIENTACJA")).setValue(1);
    n->fieldByName(QStringLiteral("LICZBA_KOLUMN")).setValue(3);
    const QString plik2 = s.folder.path() + QStringLiteral("/wydruk2.pdf");
    {
        testenv::ZapisPodgladu zapis(plik2);
        w->btnWydruk->trigger();
        EXPECT_EQ(zapis.strony(), 1);
    }
    const QString t2 = testenv::pdfLinesText(plik2);
    EXPECT_TRUE(t2.contains(QStringLiteral("A. Środki pieniężne ") + kwota(kasa) + QLatin1Char(' ') + kwota(kasaPop))) << t2.toStdString();
}

// The report ends where its columns do: one portrait column at 650, c landscape columns at
// 400 + 80 c, and the full printable width otherwise.
TEST(Szablony, ThePrintoutNarrowsToItsColumns)
{
    Szablony s;
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    l->btnDodajWydruk->trigger();
    TfrmWydrukiWiersze *w = frmWydrukiWiersze;
    ASSERT_NE(w, nullptr);
    // These two reports are never printed; they only supply the full printable width for each
    // orientation.
    report::Report pion, poziom;
    poziom.orientation = QPageLayout::Landscape;
    struct Przypadek {
        int orientacja, kolumn;
        qreal szerokosc;
    };
    // The cases stand on both sides of each border. Landscape with 8 columns gives 400 + 80 * 8 =
    // 1040, while 9 would give 1120 and takes the full width instead. In portrait only a single
    // column is narrowed.
    for (const Przypadek &p : {Przypadek{0, 1, 650}, Przypadek{0, 2, pion.printableWidth()}, Przypadek{1, 1, 480},
                               Przypadek{1, 4, 720}, Przypadek{1, 8, 1040}, Przypadek{1, 9, poziom.printableWidth()}}) {
        fb::Query *n = DMZ->queWydruki;
        n->edit();
        n->fieldByName(QStringLiteral("ORIENTACJA")).setValue(p.orientacja);
        n->fieldByName(QStringLiteral("LICZBA_KOLUMN")).setValue(p.kolumn);
        // The layout follows the edited, unposted fields. A difference of one pixel is allowed for
        // rounding between millimetres and pixels.
        EXPECT_NEAR(prawaKrawedz(w->btnWydruk), p.szerokosc, 1) << p.orientacja << " " << p.kolumn;
    }
}

// The gauges follow the work: the generation over the template's rows, the fetch over the
// set's algorithms and then over the printout's rows.
TEST(Szablony, TheGaugesFollowGenerationAndFetch)
{
    Szablony s;
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    // Records each change as "value/maximum". The maximum is read at that moment because the same
    // gauge is given a new range when the work passes from algorithms to rows. Using the gauge as
    // the context ends the connection with it.
    auto sledz = [](ui::Gauge *g, QStringList *kroki) {
        QObject::connect(g, &QProgressBar::valueChanged, g,
                         [g, kroki](int v) { *kroki << QStringLiteral("%1/%2").arg(v).arg(g->maximum()); });
    };
    QStringList generowanie;
    sledz(l->cgGenerowanie, &generowanie);
    l->btnDodajWydruk->trigger();
    TfrmWydrukiWiersze *w = frmWydrukiWiersze;
    ASSERT_NE(w, nullptr);
    // value() gives an empty string if no step was recorded, so a gauge that did not move fails
    // the comparison instead of reading outside the list.
    EXPECT_EQ(generowanie.value(generowanie.size() - 1), QStringLiteral("4/4")) << generowanie.join(QLatin1Char(' ')).toStdString();
    // isVisibleTo() tells whether the gauge itself was hidden, regardless of whether the list
    // window is on screen at the time.
    EXPECT_FALSE(l->cgGenerowanie->isVisibleTo(l));

    // Both columns of this year: one computation of the three algorithms, then the four rows.
    fb::Query *n = DMZ->queWydruki;
    n->edit();
    n->fieldByName(QStringLiteral("JAKABAZA2")).setValue(1);
    n->fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(ksiegi::kRok, 3, 31), QTime()));
    QStringList pobieranie;
    sledz(w->cgNaliczanie, &pobieranie);
    s.boxes.clear();
    w->btnPobierz->trigger();
    EXPECT_TRUE(s.boxes.texts().isEmpty()) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString kroki = pobieranie.join(QLatin1Char(' '));
    // The range of 3 is the number of algorithms in set 60. Running through it once is enough when
    // both columns read the same year. The looser matches leave room for a reset of the gauge
    // between the two stages.
    EXPECT_TRUE(kroki.contains(QStringLiteral("1/3 2/3 3/3"))) << kroki.toStdString();
    EXPECT_TRUE(kroki.endsWith(QStringLiteral("1/4 2/4 3/4 4/4"))) << kroki.toStdString();
}

// A value typed over in the grid is written with its row and kept: Enter takes it, a text that
// is not an amount of at most 4 decimals or a refused write leaves the stored value as it was,
// Esc drops the text without closing the window, and closing with a value still typed asks.
TEST(Szablony, AValueTypedInTheGridIsKept)
{
    Szablony s;
    // Typed values are written by UPDATE, so this trigger is made here and not with wyjatek(),
    // which watches inserts. It refuses the single value 99, a valid amount, and so reaches a
    // failure the editor's own check cannot catch.
    s.sql(QStringLiteral("CREATE EXCEPTION E_TEST_SZ 'odmowa'"));
    s.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_SZ TO PUBLIC"));
    s.sql(QStringLiteral("CREATE TRIGGER T_TEST_SZ FOR ZE_WYDRUKI_WIERSZE BEFORE UPDATE AS BEGIN IF (NEW.WARTOSC1 = 99) THEN "
                         "EXCEPTION E_TEST_SZ; END"));
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    l->btnDodajWydruk->trigger();
    // The window may be deleted when it closes, so it is held in a QPointer, which turns null then
    // and can still be tested.
    QPointer<TfrmWydrukiWiersze> w = frmWydrukiWiersze;
    ASSERT_NE(w, nullptr);
    // Puts the grid on one value cell. Four columns numbered 0 to 3 come before the values, so
    // value column 1 is index 4 and column 2 is index 5.
    auto komorka = [&](int nrPoz, int kolumna) {
        ASSERT_TRUE(DMZ->queWydrWiersze->locate(QStringLiteral("NR_POZ"), nrPoz));
        w->grdPozycje->setSelectedIndex(3 + kolumna); // position, mark, description, symbol, then the values
        w->grdPozycje->setFocus();
    };
    // Reads the values from the table and not from the grid, so a value that was only displayed
    // would not pass.
    auto wartosci = [&s] {
        return s.wiersze(QStringLiteral("SELECT NR_POZ, WARTOSC1, WARTOSC2 FROM ZE_WYDRUKI_WIERSZE ORDER BY NR_POZ")).join(QLatin1Char('|'));
    };

    // A digit opens the editor on a cell without an algorithm; Enter writes the exact value.
    komorka(3, 2);
    // The key that opens the editor is also the first character of the value: "1" followed by
    // "234,5678" is stored as 1234.5678.
    QTest::keyClick(w->grdPozycje, '1');
    ASSERT_TRUE(w->edtWartosc->isVisible());
    QTest::keyClicks(w->edtWartosc, QStringLiteral("234,5678"));
    QTest::keyClick(w->edtWartosc, Qt::Key_Return);
    EXPECT_FALSE(w->edtWartosc->isVisible());
    EXPECT_EQ(wartosci(), QStringLiteral("1 0.0000 0.0000|2 0.0000 0.0000|3 0.0000 1234.5678|4 0.0000 0.0000"));

    // F2 opens it with the stored value, typed over.
    komorka(1, 1);
    // The editor shows the stored 0.0000 with two decimals, and typing replaces that text. A minus
    // sign, a space between thousands and a decimal comma are accepted, so "-1 000,5" becomes
    // -1000.5000.
    QTest::keyClick(w->grdPozycje, Qt::Key_F2);
    EXPECT_EQ(w->edtWartosc->text(), QStringLiteral("0,00"));
    QTest::keyClicks(w->edtWartosc, QStringLiteral("-1 000,5"));
    QTest::keyClick(w->edtWartosc, Qt::Key_Return);
    const QString poWpisaniu = QStringLiteral("1 -1000.5000 0.0000|2 0.0000 0.0000|3 0.0000 1234.5678|4 0.0000 0.0000");
    EXPECT_EQ(wartosci(), poWpisaniu);

    // Refused: not an amount, too many decimals, a write the database turns down.
    for (const char *t : {"abc", "1,23456", "1.2.3", "99"}) {
        // Each refusal must show one box, keep the editor open with the text still there to
        // correct, and leave the table unchanged. Esc then closes just the editor, so the next
        // text starts from the stored value again.
        komorka(2, 1);
        QTest::keyClick(w->grdPozycje, Qt::Key_F2);
        w->edtWartosc->setText(QString::fromLatin1(t));
        s.boxes.clear();
        QTest::keyClick(w->edtWartosc, Qt::Key_Return);
        EXPECT_EQ(s.boxes.count(), 1) << t;
        EXPECT_TRUE(w->edtWartosc->isVisible()) << t;
        EXPECT_EQ(wartosci(), poWpisaniu) << t;
        QTest::keyClick(w->edtWartosc, Qt::Key_Escape);
        EXPECT_FALSE(w->edtWartosc->isVisible()) << t;
        ASSERT_FALSE(w.isNull()) << "Esc in the editor leaves the window open";
    }

    // Closing with a value typed: Cancel stays, Yes writes it and closes.
    komorka(2, 1);
    // The 7 is left in the editor without Enter, so closing the window has to notice a value that
    // has not been written yet.
    QTest::keyClick(w->grdPozycje, '7');
    s.boxes.clear();
    // Answers are queued before the close that asks for them. Cancel must keep the window open and
    // the table as it was.
    s.boxes.answer(Button::Cancel);
    w->close();
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Czy Zapisać zmiany w wydruku ?")});
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(wartosci(), poWpisaniu);
    s.boxes.answer(Button::Yes);
    w->close();
    // Delivers the deletion the closing may have posted. Whether the window was deleted or only
    // hidden, both count as closed below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(wartosci(), QStringLiteral("1 -1000.5000 0.0000|2 7.0000 0.0000|3 0.0000 1234.5678|4 0.0000 0.0000"));
}

TEST(Szablony, DeletingATemplateTakesItsPrintoutsAndTheRightsAreAsked)
{
    Szablony s;
    // Two printouts are made without opening a window, so the deletion has more than one to take
    // along, each with its four rows.
    ASSERT_TRUE(zestawienia::generujWydruk(70).ok());
    ASSERT_TRUE(zestawienia::generujWydruk(70).ok());
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    DMZ->queSzablony->locate(QStringLiteral("ID"), 70);
    l->vPokazWydruki();
    // The rows are all fetched first so that the count covers the whole result and not just the
    // part read so far.
    DMZ->queWydruki->fetchAll();
    EXPECT_EQ(DMZ->queWydruki->recordCount(), 2) << "the printouts of the current template";
    // Answering No must keep the template; the same action is then repeated with Yes.
    s.boxes.answer(Button::No);
    l->btnKasujSzablon->trigger();
    EXPECT_EQ(s.ile(QStringLiteral("ZE_SZABLONY WHERE ID = 70")), 1);
    s.boxes.answer(Button::Yes);
    l->btnKasujSzablon->trigger();
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Wybrany szablon zostanie usunięty wraz z wydrukami\ndo niego przypisanymi\n\n  Usunąć "
                                                  "wybrany szablon  ?"));
    EXPECT_EQ(s.ile(QStringLiteral("ZE_SZABLONY WHERE ID = 70")), 0);
    EXPECT_EQ(s.ile(QStringLiteral("ZE_WYDRUKI")), 0);
    EXPECT_EQ(s.ile(QStringLiteral("ZE_WYDRUKI_WIERSZE")), 0);
    EXPECT_EQ(s.ile(QStringLiteral("ZE_ALGORYTM WHERE ID_TYP = 60")), 3) << "the set stays";
    // The list is closed and its deletion delivered before the user changes, so that the next
    // lista() opens a new window under the new rights.
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Viewing only: no new printout, no copy; no view right: the list does not open.
    s.uzytkownikZPrawami(QStringLiteral("TfrmSzablony"), 1, 0, 0, 0);
    l = s.lista();
    ASSERT_NE(l, nullptr);
    s.boxes.clear();
    l->btnDodajWydruk->trigger();
    l->PowielSZABLON_ALGORYTM1->trigger();
    // One refusal for each of the two actions, with no question asked first.
    EXPECT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(s.ile(QStringLiteral("ZE_WYDRUKI")), 0);
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without even the right to view, lista() must give null. That works only because the previous
    // list window has been closed and deleted by now.
    s.uzytkownikZPrawami(QStringLiteral("TfrmSzablony"), 0, 0, 0, 0);
    s.boxes.clear();
    EXPECT_EQ(s.lista(), nullptr);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

// A user who may only view opens a printout and prints it, but neither fetches its values,
// nor types one over, nor edits its heading.
TEST(Szablony, AViewOnlyUserChangesNothingInAPrintout)
{
    Szablony s;
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    // The printout is made while the user still has full rights, as a user who may only view could
    // not make one. Both windows are then closed, so they are opened again under the reduced
    // rights.
    l->btnDodajWydruk->trigger();
    ASSERT_NE(frmWydrukiWiersze, nullptr);
    frmWydrukiWiersze->close();
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Covers the heading as well as the values, since either could be changed from the printout's
    // window.
    auto stan = [&s] {
        return s.wiersze(QStringLiteral("SELECT TYTUL, DATA, ORIENTACJA FROM ZE_WYDRUKI"))
               + s.wiersze(QStringLiteral("SELECT NR_POZ, WARTOSC1, WARTOSC2 FROM ZE_WYDRUKI_WIERSZE ORDER BY NR_POZ"));
    };
    const QStringList przed = stan();

    s.uzytkownikZPrawami(QStringLiteral("TfrmSzablony"), 1, 0, 0, 0);
    l = s.lista();
    ASSERT_NE(l, nullptr);
    l->btnWybierzWydruk->trigger();
    QPointer<TfrmWydrukiWiersze> w = frmWydrukiWiersze;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->edtTytul->isReadOnly());
    EXPECT_TRUE(w->edtData->isReadOnly());
    EXPECT_FALSE(w->rgOrientacja->isEnabled());
    ASSERT_TRUE(DMZ->queWydrWiersze->locate(QStringLiteral("NR_POZ"), 3));
    // Index 5 is the second value column. In row 3 it is the cell without an algorithm, where a
    // user with full rights can type a value.
    w->grdPozycje->setSelectedIndex(5);
    w->grdPozycje->setFocus();
    // A digit and F2 are the two ways of opening the editor. Each must be refused with a box of
    // its own and leave the editor hidden.
    for (const Qt::Key k : {Qt::Key_1, Qt::Key_F2}) {
        s.boxes.clear();
        QTest::keyClick(w->grdPozycje, k);
        ASSERT_EQ(s.boxes.count(), 1) << k;
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_FALSE(w->edtWartosc->isVisible()) << k;
    }
    s.boxes.clear();
    w->btnPobierz->trigger();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stan(), przed);
}

TEST(Szablony, AGenerationFailingMidwayOrWithoutRowsWritesNothing)
{
    Szablony s;
    // Template 71 has a heading but no rows, so the generation has nothing to copy and must say so
    // without writing a printout.
    s.sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA) VALUES (71, 60, 'Pusty', 1, 0)"));
    zestawienia::Wynik w = zestawienia::generujWydruk(71);
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.sBlad, QStringLiteral("Brak wierszy w wybranym szablonie !\nZałóż wiersze a potem twórz wydruk"));
    // The third row is refused, so the heading and two rows may already have been inserted by
    // then. Both tables must still be empty afterwards.
    s.wyjatek(QStringLiteral("ZE_WYDRUKI_WIERSZE"), QStringLiteral("NEW.NR_POZ = 3"));
    w = zestawienia::generujWydruk(70);
    EXPECT_FALSE(w.ok());
    EXPECT_FALSE(w.sBlad.isEmpty());
    EXPECT_EQ(s.ile(QStringLiteral("ZE_WYDRUKI")), 0);
    EXPECT_EQ(s.ile(QStringLiteral("ZE_WYDRUKI_WIERSZE")), 0);
}

TEST(Szablony, AColumnCopyWritesEveryRowOrNone)
{
    Szablony s;
    // Columns are passed as text and numbered from 1, so "1" to "7" copies ID_ALG1 into ID_ALG7.
    // The IDs are taken over as they are, including 6102 from the other set.
    EXPECT_TRUE(zestawienia::kopiujKolumne(70, QStringLiteral("1"), QStringLiteral("7")).ok());
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT ID_ALG7 FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = 70 ORDER BY NR_POZ")),
              (QStringList{QStringLiteral("6001"), QStringLiteral("6002"), QStringLiteral("6003"), QStringLiteral("6102")}));
    // The source is in turn above the range of 1 to 9, below it and not a number, while the target
    // 3 is valid. The count below shows that no row of column 3 was filled.
    for (const char *k : {"10", "0", "x"}) {
        const zestawienia::Wynik w = zestawienia::kopiujKolumne(70, QString::fromLatin1(k), QStringLiteral("3"));
        EXPECT_FALSE(w.ok()) << k;
        EXPECT_TRUE(w.sBlad.startsWith(QStringLiteral("Nieprawidłowe kolumny\n"))) << k;
    }
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = 70 AND ID_ALG3 IS NOT NULL")).toInt(), 0);
}

TEST(Szablony, TheEditorsCheckTheirFields)
{
    Szablony s;
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    // The header: columns 1 to 9, the landscape advice over two columns.
    l->btnNowySzablon->trigger();
    auto *h = qobject_cast<TfrmSzablonyDane *>(s.glowne->findMdiChild(QStringLiteral("TfrmSzablonyDane")));
    ASSERT_NE(h, nullptr);
    struct Przypadek {
        const char *kolumn;
        QStringList teksty;
    };
    // 0 and 10 lie just outside the allowed 1 to 9. The check collects what is wrong into one box
    // with numbered lines, so the missing type and description appear along with the column count.
    for (const Przypadek &p : {Przypadek{"0", {QStringLiteral(" Błędy: \n1.Brak typu Algorytmu !\n2.Brak opisu szablonu !\n3.Nieprawidłowa liczba kolumn   ( 1-9) !\n")}},
                               Przypadek{"10", {QStringLiteral(" Błędy: \n1.Brak typu Algorytmu !\n2.Brak opisu szablonu !\n3.Nieprawidłowa liczba kolumn   ( 1-9) !\n")}}}) {
        Szablony::wpisz(h->edtLiczbaKolumn, QString::fromLatin1(p.kolumn));
        s.boxes.clear();
        EXPECT_FALSE(h->bZapisz());
        EXPECT_EQ(s.boxes.texts(), p.teksty) << p.kolumn;
    }
    // activated is emitted only when a user picks an entry, not by setCurrentIndex(), so it is
    // sent by hand.
    h->cmbTyp->setCurrentIndex(int(h->idTypow.indexOf(60)));
    emit h->cmbTyp->activated(h->cmbTyp->currentIndex());
    Szablony::wpisz(h->edtNazwa, QStringLiteral("Trzy kolumny"));
    Szablony::wpisz(h->edtLiczbaKolumn, QStringLiteral("3"));
    h->vPokazKolumny();
    // The panels are numbered from 0, so with three columns pnl[2] is the last one shown and
    // pnl[3] the first one hidden.
    EXPECT_TRUE(h->pnl[2]->isVisibleTo(h));
    EXPECT_FALSE(h->pnl[3]->isVisibleTo(h));
    s.boxes.clear();
    h->actZapisz->trigger();
    // The box only advises. The template is still saved in portrait, as the ORIENTACJA of 0 below
    // shows.
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Liczba kolumn > 2 zalecana Orientacja ->Pejzaż")});
    // The year setting is filled with 1 even for column 9, which a template of three columns does
    // not use.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT ID_TYPU, LICZBA_KOLUMN, ORIENTACJA, JAKABAZA1, JAKABAZA9 FROM ZE_SZABLONY WHERE NAZWA_SZABLONU = 'Trzy kolumny'")),
              QStringList{QStringLiteral("60 3 0 1 1")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The rows of a template without any are made from its set's algorithms.
    ASSERT_TRUE(DMZ->queSzablony->locate(QStringLiteral("NAZWA_SZABLONU"), QStringLiteral("Trzy kolumny")));
    // The new template has no rows yet, so opening the rows window makes them: one for each of the
    // three algorithms of set 60, in their order, named after them and with the algorithm in
    // column 1.
    l->btnWiersze->trigger();
    auto *r = qobject_cast<TfrmSzablonyWiersze *>(s.glowne->findMdiChild(QStringLiteral("TfrmSzablonyWiersze")));
    ASSERT_NE(r, nullptr);
    const int idNowego = DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT R.NR_POZ, R.NAZWA_POZYCJI_CZ2, A.SYMBOL FROM ZE_SZABLONY_WIERSZE R JOIN ZE_ALGORYTM A "
                                       "ON A.ID = R.ID_ALG1 WHERE R.ID_SZABLONU = ? ORDER BY R.NR_POZ"),
                        {idNowego}),
              (QStringList{QStringLiteral("1 Środki pieniężne A100"), QStringLiteral("2 Zobowiązania w miesiącu A101"),
                           QStringLiteral("3 Różnica A200")}));

    // A typed symbol must be one of the set's: A1 is not A100; column 2 clears to nothing, others to 0.
    r->btnModyfikuj->trigger();
    auto *e = qobject_cast<TfrmSzablonyWierszeDane *>(s.glowne->findMdiChild(QStringLiteral("TfrmSzablonyWierszeDane")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->edtAlg[0]->text(), QStringLiteral("A100"));
    // "A1" is the beginning of both A100 and A101, so a search by prefix would find something; an
    // exact one finds nothing. Fields are numbered from 0 but edtAlgExit() takes the column from
    // 1, hence k - 1. The handler is called directly in place of leaving the field.
    for (int k : {1, 2}) {
        e->edtAlg[k - 1]->setText(QStringLiteral("A1"));
        s.boxes.clear();
        e->edtAlgExit(k);
        EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Brak takiego algorytmu ")}) << k;
    }
    e->edtAlg[2]->setText(QStringLiteral("A200"));
    e->edtAlgExit(3);
    s.boxes.clear();
    e->actZapisz->trigger();
    EXPECT_TRUE(s.boxes.texts().isEmpty()) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    // COALESCE turns a null into -1 so that it can be told from 0. Column 1 was cleared to 0,
    // column 2 to null, and column 3 took A200 as 6003.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT COALESCE(ID_ALG1, -1), COALESCE(ID_ALG2, -1), ID_ALG3 FROM ZE_SZABLONY_WIERSZE WHERE "
                                       "ID_SZABLONU = ? AND NR_POZ = 1"),
                        {idNowego}),
              QStringList{QStringLiteral("0 -1 6003")});
}

} // namespace

namespace {

// The templates' menu names the column and row editors by what they describe; a template's
// rows made from its set's algorithms show the wait text and a gauge over the algorithms,
// both gone once the rows stand.
TEST(Szablony, RowsMadeFromTheAlgorithmsShowTheWaitTextAndAGauge)
{
    Szablony s;
    s.sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, JAKABAZA1) "
                         "VALUES (71, 60, 'Bez wierszy', 1, 0, 'Bieżący rok', 1)"));
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    // The ampersands mark the keyboard mnemonics and are removed so that only the wording is
    // compared. The order counts too, since the third entry is triggered by its position below.
    QStringList menu;
    for (const QAction *a : l->DBGrid1->actions())
        menu << QString(a->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Nowy szablon"), QStringLiteral("KOLUMNY-opis"), QStringLiteral("WIERSZE-opis"),
                                 QStringLiteral("Kasuj szablon"), QStringLiteral("Powiel SZABLON-ALGORYTM")}));
    ASSERT_TRUE(DMZ->queSzablony->locate(QStringLiteral("ID"), 71));
    l->DBGrid1->actions().value(2)->trigger();
    auto *r = qobject_cast<TfrmSzablonyWiersze *>(s.glowne->findMdiChild(QStringLiteral("TfrmSzablonyWiersze")));
    ASSERT_NE(r, nullptr) << "WIERSZE-opis opens the rows";
    // Set 60 has three algorithms, so opening the empty template must have made three rows.
    ASSERT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = 71")).toInt(), 3);

    // The last row deleted: they are made again, the person told meanwhile.
    s.sql(QStringLiteral("DELETE FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = 71"));
    QStringList kroki;
    // On the first opening the rows were made before a test could reach the gauge, so they are
    // deleted and made again with the gauge watched. The panel's text is read within each step,
    // because by the end of the work it is hidden again.
    QObject::connect(r->cgGenerowanie, &QProgressBar::valueChanged, r, [&](int v) {
        kroki << QStringLiteral("%1/%2 %3").arg(v).arg(r->cgGenerowanie->maximum())
                     .arg(r->pnlCzekaj->isVisibleTo(r) ? r->pnlCzekaj->text() : QStringLiteral("-"));
    });
    r->vUtworzWiersze();
    EXPECT_EQ(kroki.value(kroki.size() - 1), QStringLiteral("3/3 Tworzenie wierszy na podstawie algorytmów")) << kroki.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r->pnlCzekaj->isVisibleTo(r));
    EXPECT_FALSE(r->cgGenerowanie->isVisibleTo(r));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = 71")).toInt(), 3);
}

// The parent passes this name to the helper that starts the child, and the child checks for it so
// that it does not run on its own.
const char *const kZadanieWydrukow = "KELM_TEST_WYDRUKI_ZAPIS";
// The parent is told to act after the first printout, so up to 39 more remain for the kill to fall
// into.
constexpr int kWydrukow = 40;

// The child: generates printouts of template 70 one after another and puts the values into
// each, noting each in a file once both are written; after the first it says where its
// database and the file are and goes on, so the parent's kill lands somewhere in the writes
// that follow.
TEST(PrzerwaneWydruki, DISABLED_Dziecko)
{
    // The DISABLED_ prefix keeps the child out of ordinary runs, and the variable must be set even
    // when disabled tests are asked for.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanieWydrukow));
    auto *s = new Szablony; // never freed: the process is killed with it
    const QString notatki = s->folder.file(QStringLiteral("wydruki.txt"));
    QFile plik(notatki);
    // Unbuffered, so that each note reaches the system as it is written and is not lost in the
    // process's memory when it is killed.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < kWydrukow; ++i) {
        const zestawienia::Wynik w = zestawienia::generujWydruk(70);
        ASSERT_TRUE(w.ok()) << w.sBlad.toStdString();
        const zestawienia::Wynik v = zestawienia::wstawWartosci(w.iId, 60);
        ASSERT_TRUE(v.ok()) << v.sBlad.toStdString();
        // The ID is noted only after both the rows and the values are written. A printout may
        // therefore exist without a note, but a note must not exist without its printout.
        plik.write(QByteArray::number(w.iId) + '\n');
        if (i == 0) {
            // Three fields divided by "|", as the parent expects: the mark, the database and the
            // notes file. Standard output to a pipe is buffered, so without the flush the parent
            // might wait for a line still held here.
            std::printf("STOP|%s|%s\n", qPrintable(s->inst.companyDb), qPrintable(notatki));
            std::fflush(stdout);
        }
    }
    std::getchar(); // every printout written: the parent kills the process here
}

// Killed anywhere in a run of generated printouts: every printout noted is there, and every
// printout in the database, noted or not, has all four rows of its template, none missing or
// doubled.
TEST(PrzerwaneWydruki, AKilledRunKeepsEveryPrintoutWithAllItsRows)
{
    QString dlaczego;
    // Starts the child, waits for its STOP line and kills it. If that did not work out, the list
    // does not have three fields and dlaczego tells the reason.
    const QList<QByteArray> pola =
        testenv::killChildAtStop(QStringLiteral("PrzerwaneWydruki.DISABLED_Dziecko"), kZadanieWydrukow, &dlaczego);
    ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
    const QString baza = QString::fromLocal8Bit(pola[1]);
    const int ile = testenv::expectNotedIdsStored(baza, QString::fromLocal8Bit(pola[2]), QStringLiteral("ZE_WYDRUKI"));
    // The first printout is noted before the STOP line is printed, so at least one must be found.
    EXPECT_GE(ile, 1);
    QStringList wiersze;
    // Gives a line for each printout with its ID, number of rows and their positions in order. A
    // complete one ends in " 4 1,2,3,4"; a missing or doubled row changes both the number and the
    // list.
    testenv::runStatement(baza,
                          QStringLiteral("SELECT W.ID, (SELECT COUNT(*) FROM ZE_WYDRUKI_WIERSZE R WHERE R.ID_WYDRUKU = W.ID), "
                                         "(SELECT LIST(R.NR_POZ, ',') FROM (SELECT NR_POZ FROM ZE_WYDRUKI_WIERSZE "
                                         "WHERE ID_WYDRUKU = W.ID ORDER BY NR_POZ) R) FROM ZE_WYDRUKI W"),
                          {}, &wiersze);
    EXPECT_GE(wiersze.size(), ile);
    // The child works on one printout at a time and notes it before starting the next, so the kill
    // can leave at most one without a note.
    EXPECT_LE(wiersze.size(), ile + 1) << "one written and not yet noted at most";
    for (const QString &w : wiersze)
        EXPECT_TRUE(w.endsWith(QStringLiteral(" 4 1,2,3,4"))) << w.toStdString();
    // The opposite direction: no printout row may be left whose printout is not there.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM ZE_WYDRUKI_WIERSZE R WHERE NOT EXISTS "
                                                         "(SELECT 1 FROM ZE_WYDRUKI W WHERE W.ID = R.ID_WYDRUKU)"))
                  .toInt(),
              0);
    // The killed child ran no destructors, so its folder is removed here, once the checks that
    // read its database are done.
    testenv::removeKilledChildFolder(baza);
}

} // namespace

namespace {

// The template editor's and the printout window's buttons wear the button library's faces.
TEST(Szablony, TheEditorAndThePrintoutWearTheLibrarysFaces)
{
    Szablony s;
    TfrmSzablony *l = s.lista();
    ASSERT_NE(l, nullptr);
    l->btnNowySzablon->trigger();
    auto *h = qobject_cast<TfrmSzablonyDane *>(s.glowne->findMdiChild(QStringLiteral("TfrmSzablonyDane")));
    ASSERT_NE(h, nullptr);
    // The helper returns the buttons whose face differs from the one named for them in the
    // library, so an empty list means that both match.
    EXPECT_EQ(testenv::wrongFaces(h, TdmMain::sPlikPrzyciskow, {{"actZapisz", "D_ZAPISZ"}, {"actAnuluj", "D_ANULUJ"}}),
              QStringList());
    // The No is for the question about saving, should closing the unfinished template ask it, so
    // that nothing is written. The editor's deletion is then delivered before the printout is
    // opened from the same list.
    s.boxes.answer(Button::No);
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    l->btnDodajWydruk->trigger();
    ASSERT_NE(frmWydrukiWiersze, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmWydrukiWiersze, TdmMain::sPlikPrzyciskow,
                                  {{"btnPobierz", "D_PRZELICZ"}, {"btnWydruk", "D_WYDRUK"}}),
              QStringList());
    frmWydrukiWiersze->close();
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
