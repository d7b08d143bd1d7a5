// The financial statements as a bookkeeper keeps them in JV from the keyboard, on a new
// installation: the chart and a month's documents typed, one of them booked; a set of
// algorithms made in the set dictionary and its algorithms typed in the algorithms window
// (balances, a turnover, a sum of lines, a condition), a formula with a typo refused with the
// place where it fails; the set computed for the month over the booked postings and printed;
// a template made for the set, its rows built from the algorithms, a printout of it fetched
// for the month, printed and read back; the profit and loss account the company starts with
// printed in its first year; then the DOS edition's algorithm files imported into another set
// and computed. Every figure is reckoned here from the postings themselves.

#include "droga.h"
#include "program.h"

#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmimportalgorytmow.h"
#include "statements/tfrmszablony.h"
#include "statements/tfrmtypyalgorytmow.h"
#include "statements/tfrmzestawienie.h"
#include "testing/dbfpython.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace sprawozdaniadroga {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;
using droga::bledy;
using droga::brak;

// A toolbar button of the window reached with Tab and pressed with the space bar.
void nacisnij(QWidget *przycisk)
{
    ASSERT_TRUE(przycisk);
    ASSERT_TRUE(tabDo(przycisk)) << qPrintable(przycisk->objectName());
    klawisz(Qt::Key_Space);
    droga::pusc();
}

QToolButton *przycisk(QWidget *okno, const char *nazwa)
{
    return okno->findChild<QToolButton *>(QLatin1String(nazwa));
}

struct Skladnik {
    QString nr, konto, strona, algorytm; // strona: the code the side list's entry starts with
};

struct Algorytm {
    QString symbol, nazwa, czesc, dzial, wzor;
    QList<Skladnik> skladniki;
};

// An algorithm as the editor takes it: Ins in the list, the fields in Tab order, Ctrl+S; then
// each component: Ins in the component grid, its fields, the side chosen with the arrows, Ctrl+S.
void dopiszAlgorytm(program::Program &p, TfrmAlgorytm *lista, const Algorytm &a)
{
    klawiatura::kliknijW(lista->grdAlg);
    klawisz(Qt::Key_Insert);
    TfrmAlgorytmDane *d = frmAlgorytmDane;
    ASSERT_TRUE(d) << bledy(p).toStdString();
    ASSERT_EQ(fokus(), d->edtSymbol) << "a new algorithm starts at its symbol";
    EXPECT_EQ(lista->grdAlgSklad->model()->rowCount(), 0) << "the components shown are the new algorithm's, none yet";
    pisz(a.symbol);
    ASSERT_TRUE(tabDo(d->edtNazwa));
    pisz(a.nazwa);
    ASSERT_TRUE(tabDo(d->edtCzesc));
    pisz(a.czesc);
    ASSERT_TRUE(tabDo(d->edtDzial));
    pisz(a.dzial);
    ASSERT_TRUE(tabDo(d->edtWzor));
    pisz(a.wzor);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmAlgorytmDane) << bledy(p).toStdString();
    ASSERT_EQ(DMZ->queAlg->fieldByName(QStringLiteral("SYMBOL")).asString(), a.symbol) << "the new algorithm is the current one";
    droga::pusc();
    EXPECT_EQ(fokus(), lista->grdAlg) << "the keyboard is back in the algorithms";
    for (const Skladnik &s : a.skladniki) {
        klawiatura::kliknijW(lista->grdAlgSklad);
        klawisz(Qt::Key_Insert);
        TfrmAlgorytmDane2 *e = frmAlgorytmDane2;
        ASSERT_TRUE(e) << bledy(p).toStdString();
        ASSERT_EQ(fokus(), e->edtSkladnik);
        pisz(s.nr);
        EXPECT_EQ(e->btnPlanKont->text(), QStringLiteral("...")) << "the chart's button shows its dots";
        if (s.konto == QLatin1String("130")) {
            // The account picked from the chart: "..." pressed, the account reached with the
            // arrows and taken with Enter; its name shows under the fields.
            nacisnij(e->btnPlanKont);
            auto *wybor = qobject_cast<TfrmPlanKont *>(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")));
            ASSERT_TRUE(wybor && wybor->bWybor) << bledy(p).toStdString();
            ASSERT_TRUE(klawiatura::strzalkamiDo([wybor, &s] {
                return wybor->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString() == s.konto;
            })) << qPrintable(fokus() ? fokus()->objectName() : QString());
            klawisz(Qt::Key_Return);
            droga::pusc();
            ASSERT_FALSE(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")));
            ASSERT_EQ(e->edtKonto->text(), s.konto);
            EXPECT_EQ(e->lblNazwaKonta->text(), QStringLiteral("Rachunek bieżący"));
        } else if (s.algorytm.isEmpty()) {
            ASSERT_TRUE(tabDo(e->edtKonto));
            pisz(s.konto);
        }
        if (s.algorytm.isEmpty()) {
            ASSERT_TRUE(tabDo(e->cmbStrona));
            ASSERT_TRUE(klawiatura::strzalkamiDo([e, &s] { return e->cmbStrona->currentText().startsWith(s.strona); }));
        } else {
            ASSERT_TRUE(tabDo(e->edtAlgSkladowy));
            pisz(s.algorytm);
            klawisz(Qt::Key_Tab);
            EXPECT_FALSE(e->cmbStrona->isEnabled()) << "a sub-algorithm needs no side";
        }
        p.boxes.clear();
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        ASSERT_FALSE(frmAlgorytmDane2) << a.symbol.toStdString() << ' ' << s.nr.toStdString() << ' ' << bledy(p).toStdString();
        droga::pusc();
        EXPECT_EQ(fokus(), lista->grdAlgSklad) << "the keyboard is back in the components";
    }
}

// The statement of the current set previewed from its window for the period chosen there and
// read back from the PDF.
QString zestawienie(program::Program &p, TfrmZestawienie *z, const QString &plik)
{
    p.boxes.clear();
    {
        testenv::ZapisPodgladu zapis(plik);
        nacisnij(z->btnPodglad);
        EXPECT_EQ(zapis.strony(), 1) << bledy(p).toStdString();
    }
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << bledy(p).toStdString();
    return testenv::pdfLinesText(plik);
}

} // namespace sprawozdaniadroga

using namespace sprawozdaniadroga;

TEST(StatementsRoad, ASetTypedByKeysIsComputedFromBookedPostingsPrintedAndPrintedFromItsTemplate)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
    const int iOkres = dmMain->PobierzOkresJV();
    ASSERT_GT(iOkres, 0);
    const QString miesiac =
        p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString();

    // The chart and the month's documents: the first booked with Ctrl+K, the second left unbooked.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledy(p).toStdString();
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("201"), QStringLiteral("Rozrachunki z dostawcami"));
    droga::konto(plan, QStringLiteral("401"), QStringLiteral("Zużycie materiałów"));
    droga::konto(plan, QStringLiteral("800"), QStringLiteral("Fundusz jednostki"));
    plan->close();
    droga::pusc();
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledy(p).toStdString();
    const QList<droga::Wpis> ksiegowane = {{QStringLiteral("130"), QStringLiteral("800"), QStringLiteral("10000,00"), 1000000},
                                           {QStringLiteral("401"), QStringLiteral("201"), QStringLiteral("2460,00"), 246000},
                                           {QStringLiteral("201"), QStringLiteral("130"), QStringLiteral("1230,45"), 123045}};
    const QList<droga::Wpis> nieksiegowane = {{QStringLiteral("401"), QStringLiteral("201"), QStringLiteral("500,00"), 50000}};
    const int dokA = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Fundusz i dostawa"), ksiegowane);
    const int dokB = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Druga dostawa"), nieksiegowane);
    ASSERT_GT(dokA, 0);
    ASSERT_GT(dokB, 0);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), dokA));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(ZAKSIEGOWANY, ' ') FROM (SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY ORDER BY ID)"))
                  .toString(),
              QStringLiteral("1 0"))
        << bledy(p).toStdString();
    r->close();
    droga::pusc();

    // What the booked postings give: debit minus credit of an account, its month's debit turnover.
    auto saldo = [&](const QString &konto) {
        qint64 s = 0;
        for (const droga::Wpis &w : ksiegowane)
            s += (w.wn == konto ? w.grosze : 0) - (w.ma == konto ? w.grosze : 0);
        return s;
    };
    auto obrotWn = [&](const QString &konto, const QList<droga::Wpis> &wpisy) {
        qint64 s = 0;
        for (const droga::Wpis &w : wpisy)
            s += w.wn == konto ? w.grosze : 0;
        return s;
    };
    const qint64 srodki = saldo(QStringLiteral("130")), koszty = obrotWn(QStringLiteral("401"), ksiegowane),
                 zobowiazania = -saldo(QStringLiteral("201"));
    const qint64 razem = srodki + koszty + zobowiazania, nadwyzka = srodki > zobowiazania ? srodki - zobowiazania : 0;
    // A printout from a template reads every posting, the unbooked delivery too.
    const qint64 kosztyWszystkie = koszty + obrotWn(QStringLiteral("401"), nieksiegowane),
                 zobowiazaniaWszystkie = zobowiazania + obrotWn(QStringLiteral("401"), nieksiegowane);
    ASSERT_EQ(srodki, 876955);

    // Sprawozdania → Algorytmy; "Sł.z": a set of the month's statement added with Ins, Ctrl+S,
    // the dictionary closed with Esc and the new set chosen in the list with the arrows.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Algorytmy")));
    TfrmAlgorytm *lista = frmAlgorytm;
    ASSERT_TRUE(lista) << bledy(p).toStdString();
    klawiatura::kliknijW(lista->cmbTypy);
    nacisnij(lista->spbTypy);
    auto *typy = p.okno->findChild<TfrmTypyAlgorytmow *>();
    ASSERT_TRUE(typy) << bledy(p).toStdString();
    EXPECT_FALSE(lista->isEnabled());
    klawiatura::kliknijW(typy->DBGrid1);
    klawisz(Qt::Key_Insert);
    ASSERT_EQ(fokus(), typy->edtTyp);
    pisz(QStringLiteral("70"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), typy->edtNazwa) << "Enter goes on to the name";
    pisz(QStringLiteral("Sprawozdanie miesięczne"));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << bledy(p).toStdString();
    const int idZestawu =
        p.firmaWartosc(QStringLiteral("SELECT ID FROM ZE_ALGORYTMY_TYPY WHERE TYP = 70 AND NAZWA = 'Sprawozdanie miesięczne'")).toInt();
    ASSERT_GT(idZestawu, 0);
    klawiatura::kliknijW(typy->DBGrid1);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_FALSE(p.okno->findChild<TfrmTypyAlgorytmow *>());
    ASSERT_TRUE(lista->isEnabled());
    EXPECT_EQ(fokus(), lista->spbTypy) << "the keyboard is back on the button that opened the dictionary";
    ASSERT_TRUE(tabDo(lista->cmbTypy));
    ASSERT_TRUE(klawiatura::strzalkamiDo([lista] { return lista->cmbTypy->currentText() == QStringLiteral("Sprawozdanie miesięczne"); }));
    droga::pusc();
    ASSERT_EQ(lista->iIdTypu, idZestawu);

    // The algorithms: the closing debit balance of the bank, the month's debit turnover of the
    // costs, the closing credit balance of the suppliers, the sum of those three lines and the
    // surplus of the bank over the suppliers when there is one.
    dopiszAlgorytm(p, lista, {QStringLiteral("A001"), QStringLiteral("Środki pieniężne"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("K001"), {{QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"), {}}}});
    dopiszAlgorytm(p, lista, {QStringLiteral("A002"), QStringLiteral("Koszty miesiąca"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("K001"), {{QStringLiteral("K001"), QStringLiteral("4*"), QStringLiteral("MW"), {}}}});
    dopiszAlgorytm(p, lista, {QStringLiteral("A003"), QStringLiteral("Zobowiązania wobec dostawców"), QStringLiteral("2"),
                              QStringLiteral("1"), QStringLiteral("K001"),
                              {{QStringLiteral("K001"), QStringLiteral("201"), QStringLiteral("KM"), {}}}});
    dopiszAlgorytm(p, lista, {QStringLiteral("A004"), QStringLiteral("Razem"), QStringLiteral("2"), QStringLiteral("2"),
                              QStringLiteral("S(1,3)"),
                              {{QStringLiteral("K001"), {}, {}, QStringLiteral("A001")},
                               {QStringLiteral("K002"), {}, {}, QStringLiteral("A002")},
                               {QStringLiteral("K003"), {}, {}, QStringLiteral("A003")}}});
    if (HasFatalFailure())
        return;

    // The surplus typed with a parenthesis missing: Ctrl+S refuses it, saying where it fails;
    // the parenthesis added at the end of the field, Ctrl+S saves.
    klawiatura::kliknijW(lista->grdAlg);
    klawisz(Qt::Key_Insert);
    TfrmAlgorytmDane *d = frmAlgorytmDane;
    ASSERT_TRUE(d);
    pisz(QStringLiteral("A005"));
    ASSERT_TRUE(tabDo(d->edtNazwa));
    pisz(QStringLiteral("Nadwyżka środków"));
    ASSERT_TRUE(tabDo(d->edtCzesc));
    pisz(QStringLiteral("3"));
    ASSERT_TRUE(tabDo(d->edtWzor));
    pisz(QStringLiteral("IF(K001>K002,K001-K002,0"));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_TRUE(frmAlgorytmDane) << "the formula is refused";
    ASSERT_EQ(p.boxes.texts().size(), 1) << bledy(p).toStdString();
    {
        const QString t = p.boxes.texts().constFirst();
        EXPECT_TRUE(t.contains(QStringLiteral("1.Niepoprawna składnia wzoru !"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("znak 25"))) << "the place where the formula breaks off: " << t.toStdString();
    }
    klawiatura::kliknijW(d->edtWzor);
    klawisz(Qt::Key_End);
    pisz(QStringLiteral(")"));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmAlgorytmDane) << bledy(p).toStdString();
    for (const char *nr : {"K001", "K002"}) {
        klawiatura::kliknijW(lista->grdAlgSklad);
        klawisz(Qt::Key_Insert);
        TfrmAlgorytmDane2 *e = frmAlgorytmDane2;
        ASSERT_TRUE(e);
        pisz(QLatin1String(nr));
        ASSERT_TRUE(tabDo(e->edtAlgSkladowy));
        pisz(qstrcmp(nr, "K001") == 0 ? QStringLiteral("A001") : QStringLiteral("A003"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        ASSERT_FALSE(frmAlgorytmDane2) << bledy(p).toStdString();
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(SYMBOL || ' ' || WZOR, '; ') FROM (SELECT SYMBOL, WZOR FROM ZE_ALGORYTM "
                                            "WHERE ID_TYP = ? ORDER BY SYMBOL)"),
                             {idZestawu})
                  .toString(),
              QStringLiteral("A001 K001; A002 K001; A003 K001; A004 S(1,3); A005 IF(K001>K002,K001-K002,0)"));

    // "Oblicz": the month and the booked postings offered; the statement previewed, read back.
    nacisnij(lista->btnOblicz);
    TfrmZestawienie *z = frmZestawienie;
    ASSERT_TRUE(z) << bledy(p).toStdString();
    EXPECT_EQ(fokus(), z->cmbOkres) << "the statement starts at its period";
    EXPECT_EQ(z->cmbOkres->currentText(), miesiac);
    EXPECT_EQ(z->rgZaksiegowane->itemIndex(), 1);
    testenv::TempFolder folder;
    {
        const QString t = zestawienie(p, z, folder.file(QStringLiteral("zestawienie.pdf")));
        // The set's name beside the stamp's title, not printed over it.
        EXPECT_EQ(brak(t, {QStringLiteral("Zestawienie w/g ALGORYTMU Sprawozdanie miesięczne"), QStringLiteral("za okres: ") + miesiac,
                           QStringLiteral("( zaksięgowane )"), QStringLiteral("1.1.0 Środki pieniężne ") + droga::zl(srodki),
                           QStringLiteral("1.2.0 Koszty miesiąca ") + droga::zl(koszty),
                           QStringLiteral("2.1.0 Zobowiązania wobec dostawców ") + droga::zl(zobowiazania),
                           QStringLiteral("2.2.0 Razem ") + droga::zl(razem),
                           QStringLiteral("3.0.0 Nadwyżka środków ") + droga::zl(nadwyzka)}),
                  std::string());
    }
    // Every posting: the unbooked delivery counts in the costs too.
    klawiatura::kliknijW(z->rgZaksiegowane->button(2));
    klawisz(Qt::Key_Space);
    {
        const QString t = zestawienie(p, z, folder.file(QStringLiteral("wszystkie.pdf")));
        EXPECT_EQ(brak(t, {QStringLiteral("( wszystkie )"),
                           QStringLiteral("1.2.0 Koszty miesiąca ") +
                               droga::zl(koszty + obrotWn(QStringLiteral("401"), nieksiegowane))}),
                  std::string());
    }
    klawiatura::kliknijW(z->cmbOkres);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_FALSE(frmZestawienie) << "Esc closes the statement";
    droga::pusc();
    EXPECT_EQ(fokus(), lista->btnOblicz) << "the keyboard is back on the button that opened the statement";
    ASSERT_TRUE(lista->isEnabled());

    // "Drukuj": the set's algorithms with their components, read back.
    {
        const QString plik = folder.file(QStringLiteral("algorytmy.pdf"));
        p.boxes.clear();
        {
            testenv::ZapisPodgladu zapis(plik);
            nacisnij(lista->spbDrukujAlgorytm);
            EXPECT_EQ(zapis.strony(), 1) << bledy(p).toStdString();
        }
        const QString t = testenv::pdfLinesText(plik);
        EXPECT_EQ(brak(t, {QStringLiteral("A l g o r y t m y - Sprawozdanie miesięczne"),
                           QStringLiteral("A001 1.1.0 Środki pieniężne K001\nK001 130 KW -Saldo Końc.WN Rachunek bieżący"),
                           QStringLiteral("A002 1.2.0 Koszty miesiąca K001\nK001 4* MW -Obr.mies.WN"),
                           QStringLiteral("A004 2.2.0 Razem S(1,3)\nK001 A001\nK002 A002\nK003 A003"),
                           QStringLiteral("A005 3.0.0 Nadwyżka środków IF(K001>K002,K001-K002,0)\nK001 A001\nK002 A003\nKoniec")}),
                  std::string());
    }
    klawiatura::kliknijW(lista->grdAlg);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_FALSE(frmAlgorytm) << "Esc closes the algorithms";

    // Sprawozdania → Wydruki wg szablonów; "Nowy szablon": the set chosen with the arrows, the
    // name, one column and its heading typed, Ctrl+S.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Wydruki wg szablonów")));
    TfrmSzablony *sz = frmSzablony;
    ASSERT_TRUE(sz) << bledy(p).toStdString();
    klawiatura::kliknijW(sz->DBGrid1);
    nacisnij(przycisk(sz, "btnNowySzablon"));
    auto *naglowek = p.okno->findChild<TfrmSzablonyDane *>();
    ASSERT_TRUE(naglowek) << bledy(p).toStdString();
    EXPECT_EQ(fokus(), naglowek->cmbTyp) << "a new template starts at its set";
    ASSERT_TRUE(klawiatura::wybierz(naglowek->cmbTyp, QStringLiteral("Sprawozdanie miesięczne")))
        << naglowek->cmbTyp->count() << " sets offered";
    ASSERT_TRUE(tabDo(naglowek->edtNazwa));
    pisz(QStringLiteral("Miesięczne środki"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), naglowek->edtLiczbaKolumn) << "Enter goes on to the next field";
    pisz(QStringLiteral("1"));
    ASSERT_TRUE(tabDo(naglowek->edtNazwaK.value(0)));
    pisz(QStringLiteral("Na koniec miesiąca"));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(p.okno->findChild<TfrmSzablonyDane *>()) << bledy(p).toStdString();
    droga::pusc();
    EXPECT_EQ(fokus(), przycisk(sz, "btnNowySzablon")) << "the keyboard is back on the button that opened the template";
    const int idSzablonu =
        p.firmaWartosc(QStringLiteral("SELECT ID FROM ZE_SZABLONY WHERE NAZWA_SZABLONU = 'Miesięczne środki' AND ID_TYPU = ? "
                                      "AND LICZBA_KOLUMN = 1 AND NAZWAK1 = 'Na koniec miesiąca' AND JAKABAZA1 = 1"),
                       {idZestawu})
            .toInt();
    ASSERT_GT(idSzablonu, 0) << bledy(p).toStdString();

    // "WIERSZE": the rows built from the set's algorithms in their order, Esc back.
    klawiatura::kliknijW(sz->DBGrid1);
    ASSERT_TRUE(klawiatura::strzalkamiDo([idSzablonu] { return DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger() == idSzablonu; }));
    nacisnij(przycisk(sz, "btnWiersze"));
    auto *wiersze = p.okno->findChild<TfrmSzablonyWiersze *>();
    ASSERT_TRUE(wiersze) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(NR_POZ || ' ' || NAZWA_POZYCJI_CZ2, '; ') FROM (SELECT NR_POZ, "
                                            "NAZWA_POZYCJI_CZ2 FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = ? ORDER BY NR_POZ)"),
                             {idSzablonu})
                  .toString(),
              QStringLiteral("1 Środki pieniężne; 2 Koszty miesiąca; 3 Zobowiązania wobec dostawców; 4 Razem; 5 Nadwyżka środków"));
    // F2 on the first row: its outline mark typed; Ins: a row of the costs over every posting,
    // its algorithm's symbol typed in the first column.
    klawiatura::kliknijW(wiersze->grdPozycje);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return DMZ->queSzabWiersze->fieldByName(QStringLiteral("NR_POZ")).asInteger() == 1; }));
    klawisz(Qt::Key_F2);
    auto *wiersz = p.okno->findChild<TfrmSzablonyWierszeDane *>();
    ASSERT_TRUE(wiersz) << bledy(p).toStdString();
    ASSERT_TRUE(tabDo(wiersz->edtSymbol));
    pisz(QStringLiteral("A."));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(p.okno->findChild<TfrmSzablonyWierszeDane *>()) << bledy(p).toStdString();
    droga::pusc();
    EXPECT_EQ(fokus(), wiersze->grdPozycje) << "the keyboard is back in the rows";
    klawiatura::kliknijW(wiersze->grdPozycje);
    klawisz(Qt::Key_Insert);
    wiersz = p.okno->findChild<TfrmSzablonyWierszeDane *>();
    ASSERT_TRUE(wiersz) << bledy(p).toStdString();
    EXPECT_EQ(fokus(), wiersz->edtPozycja) << "a new row starts at its position";
    pisz(QStringLiteral("6"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), wiersz->edtSymbol) << "Enter goes on to the next field";
    ASSERT_TRUE(tabDo(wiersz->edtOpis));
    pisz(QStringLiteral("Koszty z dostawą w drodze"));
    ASSERT_TRUE(tabDo(wiersz->edtAlg.value(0)));
    pisz(QStringLiteral("A002"));
    klawisz(Qt::Key_Tab);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(p.okno->findChild<TfrmSzablonyWierszeDane *>()) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(COALESCE(NAZWA_POZYCJI_CZ1, '-') || ' ' || SYMBOL, '; ') FROM (SELECT "
                                            "W.NAZWA_POZYCJI_CZ1, A.SYMBOL FROM ZE_SZABLONY_WIERSZE W JOIN ZE_ALGORYTM A ON A.ID = W.ID_ALG1 "
                                            "WHERE W.ID_SZABLONU = ? ORDER BY W.NR_POZ) W"),
                             {idSzablonu})
                  .toString(),
              QStringLiteral("A. A001; - A002; - A003; - A004; - A005; - A002"));
    klawiatura::kliknijW(wiersze->grdPozycje);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_FALSE(p.okno->findChild<TfrmSzablonyWiersze *>());

    // Ins in the printouts: a printout of the template, the month's last day typed, "Pobierz",
    // Ctrl+P, the PDF read back.
    klawiatura::kliknijW(sz->DBGrid2);
    klawisz(Qt::Key_Insert);
    droga::pusc();
    TfrmWydrukiWiersze *w = frmWydrukiWiersze;
    ASSERT_TRUE(w) << bledy(p).toStdString();
    const int rok = program::dataPracy().year();
    const QDate koniec = QDate(rok, iOkres, 1).addMonths(1).addDays(-1);
    klawiatura::kliknijW(w->edtData);
    w->edtData->selectAll();
    pisz(koniec.toString(QStringLiteral("dd.MM.yyyy")));
    klawisz(Qt::Key_Tab);
    p.boxes.clear();
    nacisnij(przycisk(w, "btnPobierz"));
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << bledy(p).toStdString();
    {
        const QString plik = folder.file(QStringLiteral("szablon.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            klawiatura::kliknijW(w->grdPozycje);
            klawisz(Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(zapis.strony(), 1) << bledy(p).toStdString();
        }
        const QString t = testenv::pdfLinesText(plik);
        EXPECT_EQ(brak(t, {QStringLiteral("Miesięczne środki"), QStringLiteral("Na koniec miesiąca"),
                           QStringLiteral("sporządzony na dzień : ") + koniec.toString(QStringLiteral("dd-MM-yyyy")),
                           QStringLiteral("A. Środki pieniężne ") + droga::zl(srodki),
                           QStringLiteral("Koszty miesiąca ") + droga::zl(kosztyWszystkie),
                           QStringLiteral("Koszty z dostawą w drodze ") + droga::zl(kosztyWszystkie),
                           QStringLiteral("Zobowiązania wobec dostawców ") + droga::zl(zobowiazaniaWszystkie),
                           QStringLiteral("Razem ") + droga::zl(srodki + kosztyWszystkie + zobowiazaniaWszystkie),
                           QStringLiteral("Nadwyżka środków ") + droga::zl(srodki - zobowiazaniaWszystkie)}),
                  std::string());
    }
    klawiatura::kliknijW(w->grdPozycje);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmWydrukiWiersze);
    droga::pusc();
    EXPECT_EQ(fokus(), sz->DBGrid2) << "the keyboard is back in the printouts";
    // The profit and loss account the company starts with, in its first year: no previous year
    // to read, so its column is 0, said once, and the current year's costs are fetched. (The
    // keyboard goes back to the printouts first, as it has before a person clicks.)
    droga::pusc();
    droga::pusc();
    klawiatura::kliknijW(sz->DBGrid1);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger() == 2; }));
    klawiatura::kliknijW(sz->DBGrid2);
    klawisz(Qt::Key_Insert);
    droga::pusc();
    w = frmWydrukiWiersze;
    ASSERT_TRUE(w) << bledy(p).toStdString();
    klawiatura::kliknijW(w->edtData);
    w->edtData->selectAll();
    pisz(koniec.toString(QStringLiteral("dd.MM.yyyy")));
    klawisz(Qt::Key_Tab);
    p.boxes.clear();
    nacisnij(przycisk(w, "btnPobierz"));
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Brak połączenia z bazą poprzedniego roku obrachunkowego.\n"
                                                          "Kolumny za rok ubiegły otrzymają wartość 0.")});
    {
        const QString plik = folder.file(QStringLiteral("rachunek.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            klawiatura::kliknijW(w->grdPozycje);
            klawisz(Qt::Key_P, Qt::ControlModifier);
        }
        const QString t = testenv::pdfLinesText(plik);
        const QString zero = droga::zl(0);
        EXPECT_EQ(brak(t, {QStringLiteral("KW. ZA ROK BIEŻĄCY ROK UBIEGŁY 31.12"),
                           QStringLiteral("B.II Zużycie materiałów i energii ") + droga::zl(kosztyWszystkie) + QLatin1Char(' ') + zero,
                           QStringLiteral("N. Zysk (strata) netto (K-L-M) -") + droga::zl(kosztyWszystkie) + QLatin1Char(' ') + zero}),
                  std::string());
    }
    klawiatura::kliknijW(w->grdPozycje);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    klawiatura::kliknijW(sz->DBGrid1);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmSzablony);

    // The DOS edition's files of a cost statement: the costs of the 4 accounts and of the bank,
    // their difference in the formula line.
    const QString dos = folder.path() + QStringLiteral("/dos");
    QDir().mkpath(dos);
    dbfpython::zapiszDbf(dos + QStringLiteral("/KRAP_AL.DBF"),
                         QStringLiteral("ALG_NR C(4); ALG_NAZWA C(40); ALG_IF C(10); CZ C(2); DZ C(2); NR C(3); ALG_ROUND C(1)"),
                         QStringLiteral("cp852"),
                         {QStringLiteral("'A010', 'Koszty zużycia', '', '1', '1', '1', '0'"),
                          QStringLiteral("'A020', 'Bank po kosztach', '', '1', '2', '1', '0'")});
    dbfpython::zapiszDbf(dos + QStringLiteral("/KRAP_ALT.DBF"),
                         QStringLiteral("TALG_NR C(4); TALG_LP C(4); TALG_WZOR C(60); TALG_OBROT C(2); TALG_KONTO C(13)"),
                         QStringLiteral("cp852"),
                         {QStringLiteral("'A010', 'K001', '', 'NW', '4******'"), QStringLiteral("'A010', 'W', 'K001', '', ''"),
                          QStringLiteral("'A020', 'K001', '', 'KW', '130****'"), QStringLiteral("'A020', 'K002', '', '', 'A010'"),
                          QStringLiteral("'A020', 'W', 'K001-K002', '', ''")});

    // Algorytmy again: a second set, the import opened with its button, the folder typed,
    // "Importuj"; the imported set computed and read back.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Algorytmy")));
    lista = frmAlgorytm;
    ASSERT_TRUE(lista);
    nacisnij(lista->spbTypy);
    typy = p.okno->findChild<TfrmTypyAlgorytmow *>();
    ASSERT_TRUE(typy);
    klawiatura::kliknijW(typy->DBGrid1);
    klawisz(Qt::Key_Insert);
    pisz(QStringLiteral("71"));
    ASSERT_TRUE(tabDo(typy->edtNazwa));
    pisz(QStringLiteral("Koszty z DOS"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    klawiatura::kliknijW(typy->DBGrid1);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_TRUE(tabDo(lista->cmbTypy));
    ASSERT_TRUE(klawiatura::strzalkamiDo([lista] { return lista->cmbTypy->currentText() == QLatin1String("Koszty z DOS"); }));
    droga::pusc();
    nacisnij(lista->spbImportAlgorytmow);
    TfrmImportAlgorytmow *imp = frmImportAlgorytmow;
    ASSERT_TRUE(imp) << bledy(p).toStdString();
    EXPECT_EQ(imp->pnlZestaw->text(), QStringLiteral("Koszty z DOS"));
    EXPECT_EQ(fokus(), imp->edtFolderAlgorytmu) << "the import starts at its folder";
    EXPECT_EQ(imp->BBKatalogImportu->text(), QStringLiteral("..."));
    klawiatura::kliknijW(imp->edtFolderAlgorytmu);
    pisz(dos);
    p.boxes.clear();
    nacisnij(imp->btnWybierz);
    EXPECT_FALSE(frmImportAlgorytmow) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(SYMBOL || ' ' || WZOR || ' ' || SKLADNIK || ' ' || "
                                            "COALESCE(NAZWA_WYSWIETLANA, ALGORYTM_SKLADOWY) || ' ' || COALESCE(STRONA, '-'), '; ') "
                                            "FROM (SELECT A.SYMBOL, A.WZOR, S.SKLADNIK, S.NAZWA_WYSWIETLANA, S.ALGORYTM_SKLADOWY, S.STRONA "
                                            "FROM ZE_ALGORYTM A JOIN ZE_ALGORYTM_SKLAD S ON S.ID_ALGORYTMU = A.ID WHERE A.ID_TYP = "
                                            "(SELECT ID FROM ZE_ALGORYTMY_TYPY WHERE TYP = 71) ORDER BY A.SYMBOL, S.SKLADNIK) A"))
                  .toString(),
              QStringLiteral("A010 K001 K001 4 NW; A020 K001-K002 K001 130 KW; A020 K001-K002 K002 A010 -"));
    nacisnij(lista->btnOblicz);
    z = frmZestawienie;
    ASSERT_TRUE(z) << bledy(p).toStdString();
    {
        const QString t = zestawienie(p, z, folder.file(QStringLiteral("dos.pdf")));
        EXPECT_EQ(brak(t, {QStringLiteral("Koszty z DOS"), QStringLiteral("1.1.1 Koszty zużycia ") + droga::zl(koszty),
                           QStringLiteral("1.2.1 Bank po kosztach ") + droga::zl(srodki - koszty)}),
                  std::string());
    }
    klawiatura::kliknijW(z->cmbOkres);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    klawiatura::kliknijW(lista->grdAlg);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmAlgorytm);
}
