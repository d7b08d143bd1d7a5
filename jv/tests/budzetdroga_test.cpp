// A budget unit's accountant keeps the revenue side in JV on an installation as Administrator
// makes it, all from the keyboard: the paragraphs' accounts and the postings' tasks shown in the
// ledger settings and the program started again, the chapters and revenue paragraphs typed into
// their dictionaries, the receivable and plan accounts bound to them in the chart, the month's
// documents posted on them. On that: the RB-27 report made from the reports list, its accounts
// ticked in the parameters, its lines checked, its working list and official form printed; the
// budget statement by a scheme typed into its dictionary; the receivables summed by an
// aggregation scheme typed into its own; the postings given tasks and presented by task. Every
// printout is read back from its PDF and every figure is summed here from what was posted.

#include "droga.h"
#include "rbdroga.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmkartotekadane.h"
#include "dictionaries/tfrmkartotekalista.h"
#include "dictionaries/tfrmparagraf.h"
#include "dictionaries/tfrmparagrafdane.h"
#include "dictionaries/tchecklista.h"
#include "dictionaries/tdbgrupaopcji.h"
#include "dictionaries/tfrmschematagr.h"
#include "dictionaries/tfrmschematagrdane.h"
#include "dictionaries/tfrmschematbudzet.h"
#include "dictionaries/tfrmschematbudzetdane.h"
#include "ledger/admin/tfrmustawieniajv.h"
#include "ledger/core/tfrmzadanie.h"
#include "ledger/core/tfrmzadaniedane.h"
#include "printouts/ledger/tfrmwyborparagraf.h"
#include "ledger/analyses/tfrmprezentacjaagrfast.h"
#include "ledger/analyses/tfrmprezentacjabudzet.h"
#include "ledger/analyses/tfrmprezentacjazadanie.h"
#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/analyses/tfrmsprawrbdane.h"
#include "ledger/analyses/tfrmsprawrbparam.h"

#include <ui/accesskeys.h>
#include <ui/mdi.h>

#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using droga::bledy;
using droga::opisFokusu;
using droga::otwarte;
using droga::zMenu;
using rbdroga::Wybor;
using rbdroga::parametry;

constexpr int kRok = testenv::kInstallationYear;

// The focused field's text replaced by what is typed, and left with Tab.
void zastap(const QString &tekst)
{
    QWidget *w = fokus();
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    pisz(tekst);
    klawisz(Qt::Key_Tab);
}

// The budget classification of one receivable account and its plan account.
struct Klasa {
    const char *dzial, *paragraf;
    const char *naleznosc, *plan; // the two analytic numbers under 221 and 980
    QString tekst() const { return QLatin1String(dzial) + QLatin1Char('-') + QLatin1String(paragraf); }
    // The account's symbol as the chart shows it: the classification after the number.
    QString symbol(const char *synt, const char *numer) const
    {
        return QLatin1String(synt) + QLatin1Char('-') + QLatin1String(numer) + QLatin1Char('-') + tekst();
    }
};

// An analytic account under the synthetic one, made in the chart from the keyboard: the
// synthetic's row reached with the arrows, Ins, the number and name typed, the chapter and the
// paragraph typed as codes, Ctrl+S.
void analityczne(TfrmPlanKont *plan, const QString &synt, const QString &numer, const QString &nazwa, const char *dzial,
                 const char *paragraf, QStringList &uwagi)
{
    klawiatura::kliknijW(plan->grdGrid);
    ASSERT_TRUE(klawiatura::strzalkamiDo(
        [&] { return plan->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString() == synt; }, 200))
        << synt.toStdString();
    klawisz(Qt::Key_Insert);
    TfrmPKDane *d = frmPKDane;
    ASSERT_TRUE(d) << synt.toStdString();
    if (fokus() != d->edtNumer) {
        uwagi << QStringLiteral("a new analytic account of %1 opens in %2").arg(synt, opisFokusu());
        d->edtNumer->setFocus();
    }
    pisz(numer);
    ASSERT_TRUE(klawiatura::tabDo(d->edtNazwa));
    pisz(nazwa);
    ASSERT_FALSE(d->gbxParagraf->isHidden()) << "the classification of " << numer.toStdString();
    ASSERT_TRUE(klawiatura::tabDo(d->edtDzial));
    pisz(QLatin1String(dzial));
    klawisz(Qt::Key_Tab);
    ASSERT_TRUE(klawiatura::tabDo(d->edtParagraf));
    pisz(QLatin1String(paragraf));
    klawisz(Qt::Key_Tab);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(frmPKDane, nullptr) << synt.toStdString() << '-' << numer.toStdString() << " saved and closed";
}

// A revenue line as summed here: plan, charged receivables, deductions, income executed and
// received, the balance left to pay.
struct Linia {
    qint64 plan = 0, naleznosci = 0, potracenia = 0, dochody = 0;
    qint64 saldo() const { return std::max<qint64>(0, naleznosci - dochody); }
    QStringList kwoty() const
    {
        return {droga::zl(plan), droga::zl(naleznosci), droga::zl(potracenia), droga::zl(dochody), droga::zl(dochody), droga::zl(saldo())};
    }
};

const Klasa klasy[] = {{"75615", "0310", "01", "01"}, {"75615", "0320", "02", "02"}, {"75616", "0310", "03", "03"}};

// The month's documents: the plan, the taxes charged, the bank statement, each account typed
// by its symbol, which carries the classification once the paragraphs' accounts are shown.
const QList<droga::Wpis> planDochodow{{"980-01-75615-0310", "990", "5000,00", 500000},
                                       {"980-02-75615-0320", "990", "1500,00", 150000},
                                       {"980-03-75616-0310", "990", "8000,00", 800000}};
const QList<droga::Wpis> przypisy{{"221-01-75615-0310", "720", "1200,00", 120000},
                                   {"221-02-75615-0320", "720", "340,50", 34050},
                                   {"221-03-75616-0310", "720", "2100,00", 210000}};
const QList<droga::Wpis> wplaty{{"130", "221-01-75615-0310", "700,00", 70000},
                                 {"130", "221-02-75615-0320", "340,50", 34050},
                                 {"130", "221-03-75616-0310", "99,99", 9999}};

// The budget unit's installation as its accountant sets it up from the keyboard: the ledger
// setting, the program started again, the dictionaries, the chart and the month's documents;
// gives the revenue lines as summed here, by classification.
std::map<QString, Linia> przygotuj(program::Program &p, QStringList &uwagi)
{
    std::map<QString, Linia> linie;
    [&] {
        auto haslo = program::podajHasloSysdba();
        p.uruchom();
        p.zalogujAdmina();
        ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();

        // System → Ustawienia JV: the paragraphs' accounts and the postings' tasks shown; the
        // program started again as it asks.
        ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Ustawienia JV")));
        {
            auto *u = otwarte<TfrmUstawieniaJV>(p);
            ASSERT_TRUE(u) << bledy(p).toStdString();
            for (const char *ustawienie : {"Pokazuj konta paragrafow", "Pokazuj panel WYDZIAŁU JV"}) {
                QGroupBox *g = nullptr;
                for (QGroupBox *b : u->findChildren<QGroupBox *>())
                    if (b->title().trimmed() == QString::fromUtf8(ustawienie))
                        g = b;
                ASSERT_TRUE(g) << ustawienie;
                droga::wybierz(g, QStringLiteral("TAK"));
            }
            p.boxes.clear();
            klawisz(Qt::Key_S, Qt::ControlModifier);
            droga::pusc();
            EXPECT_EQ(bledy(p), QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
            EXPECT_FALSE(otwarte<TfrmUstawieniaJV>(p));
        }
        p.zamknij();
        p.uruchom();
        p.zalogujAdmina();
        ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
        ASSERT_TRUE(dmFinanse->bPokazParagraf);
        ASSERT_TRUE(dmFinanse->bPokazZadanie);

        // The chapters and the revenue paragraphs typed into their dictionaries.
        ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Dzialy")));
        {
            auto *l = otwarte<TfrmKartotekaLista>(p);
            ASSERT_TRUE(l) << bledy(p).toStdString();
            for (const auto &[kod, nazwa] : {std::pair{"75615", "Wpływy z podatku od nieruchomości od osób prawnych"},
                                             std::pair{"75616", "Wpływy z podatku od nieruchomości od osób fizycznych"}}) {
                klawiatura::kliknijW(l->grdGrid);
                klawisz(Qt::Key_Insert);
                ASSERT_TRUE(otwarte<TfrmKartotekaDane>(p));
                zastap(QString::fromUtf8(kod));
                zastap(QString::fromUtf8(nazwa));
                klawisz(Qt::Key_S, Qt::ControlModifier);
                droga::pusc();
                EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL WHERE KOD_JV = ?"), {QString::fromUtf8(kod)}).toInt(), 1)
                    << kod << ' ' << bledy(p).toStdString();
            }
            klawiatura::kliknijW(l->grdGrid);
            klawisz(Qt::Key_Escape);
            droga::pusc();
        }
        ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Paragrafy")));
        {
            auto *l = otwarte<TfrmParagraf>(p);
            ASSERT_TRUE(l) << bledy(p).toStdString();
            for (const auto &[kod, nazwa] : {std::pair{"0310", "Wpływy z podatku od nieruchomości"}, std::pair{"0320", "Wpływy z podatku rolnego"}}) {
                klawiatura::kliknijW(l->grdGrid);
                klawisz(Qt::Key_Insert);
                TfrmParagrafDane *e = l->dane();
                ASSERT_TRUE(e->isVisible());
                EXPECT_EQ(fokus(), e->edtKod);
                zastap(QString::fromUtf8(kod));
                zastap(QString::fromUtf8(nazwa));
                klawisz(Qt::Key_S, Qt::ControlModifier);
                droga::pusc();
                EXPECT_FALSE(e->isVisible()) << bledy(p).toStdString();
                EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY WHERE KOD_JV = ?"), {QString::fromUtf8(kod)}).toInt(), 1)
                    << kod << ' ' << bledy(p).toStdString();
            }
            klawiatura::kliknijW(l->grdGrid);
            klawisz(Qt::Key_Escape);
            droga::pusc();
        }

        // The chart: the bank, receivables, revenue, plan and its counter account; under 221 and 980
        // one analytic account a classification.
        auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
        ASSERT_TRUE(plan) << bledy(p).toStdString();
        droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
        droga::konto(plan, QStringLiteral("221"), QStringLiteral("Należności z tytułu dochodów budżetowych"));
        droga::konto(plan, QStringLiteral("720"), QStringLiteral("Przychody z tytułu dochodów budżetowych"));
        droga::konto(plan, QStringLiteral("980"), QStringLiteral("Plan finansowy dochodów budżetowych"));
        droga::konto(plan, QStringLiteral("990"), QStringLiteral("Plan finansowy - przeciwstawne"));
        for (const Klasa &k : klasy) {
            analityczne(plan, QStringLiteral("221"), QLatin1String(k.naleznosc), QStringLiteral("Należności ") + k.tekst(), k.dzial,
                        k.paragraf, uwagi);
            analityczne(plan, QStringLiteral("980"), QLatin1String(k.plan), QStringLiteral("Plan ") + k.tekst(), k.dzial, k.paragraf,
                        uwagi);
        }
        plan->close();
        droga::pusc();
        for (const Klasa &k : klasy)
            for (const QString &konto : {k.symbol("221", k.naleznosc), k.symbol("980", k.plan)})
                EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT D.KOD_JV || '-' || P.KOD_JV FROM JV_PLANKONT K JOIN JV_DZIAL D ON D.ID = K.DZIAL_ID "
                                                        "JOIN JV_PARAGRAFY P ON P.ID = K.PARAGRAF_ID WHERE K.NAZWA_WYSWIETLANA = ?"),
                                         {konto})
                              .toString(),
                          k.tekst())
                    << konto.toStdString();

        auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
        ASSERT_TRUE(r) << bledy(p).toStdString();
        ASSERT_GT(droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Plan dochodów"), planDochodow), 0) << bledy(p).toStdString();
        ASSERT_GT(droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Przypis podatków"), przypisy), 0) << bledy(p).toStdString();
        ASSERT_GT(droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Wyciąg bankowy nr 5"), wplaty), 0) << bledy(p).toStdString();
        r->close();
        droga::pusc();

        // The lines as summed here, by classification.
        auto klasaKonta = [](const QString &konto) { return konto.section(QLatin1Char('-'), 2); };
        for (const droga::Wpis &w : planDochodow)
            linie[klasaKonta(w.wn)].plan += w.grosze;
        for (const droga::Wpis &w : przypisy)
            linie[klasaKonta(w.wn)].naleznosci += w.grosze;
        for (const droga::Wpis &w : wplaty)
            linie[klasaKonta(w.ma)].dochody += w.grosze;
    }();
    return linie;
}

} // namespace

TEST(BudgetRoad, ARevenueReportComputedFromTypedClassificationsAndPostingsAndPrinted)
{
    program::Program p(false);
    QStringList uwagi;
    const std::map<QString, Linia> linie = przygotuj(p, uwagi);
    ASSERT_FALSE(linie.empty());

    // Sprawozdania → Sprawozdania RB; RB 27 chosen from the keyboard; Ins makes a new report.
    ASSERT_TRUE(zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Sprawozdania RB")));
    TfrmSprawRB *lista = frmSprawRB;
    ASSERT_TRUE(lista) << bledy(p).toStdString();
    droga::wybierz(lista->rgSpraw, QStringLiteral("RB 27"));
    EXPECT_EQ(lista->rgSpraw->itemIndex(), 0);
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmSprawRBDane *e = frmSprawRBDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    EXPECT_EQ(e->caption(), QStringLiteral("Nowe sprawozdanie RB 27"));
    if (fokus() != e->edtNazwa)
        uwagi << QStringLiteral("the new report opens in ") + opisFokusu();
    klawiatura::kliknijW(e->edtNazwa);
    pisz(QStringLiteral("RB-27 za maj"));

    // Ctrl+R: the plan from the plan accounts' debit turnover (the tab's preset), the receivables
    // from the receivable accounts' debit turnover, the income from their credit turnover.
    QList<Wybor> wybory;
    QString k[4];
    for (const Klasa &kl : klasy) {
        const QString n = QStringLiteral("221-") + QLatin1String(kl.naleznosc);
        const QString pl = QStringLiteral("980-") + QLatin1String(kl.plan);
        wybory << Wybor{0, pl, "WN", "NARAST.", {0, 0}};
        k[0] += pl + QStringLiteral("NW,");
        k[1] += n + QStringLiteral("NW,");
        k[3] += n + QStringLiteral("NM,");
    }
    for (const Klasa &kl : klasy)
        wybory << Wybor{1, QStringLiteral("221-") + QLatin1String(kl.naleznosc), "WN", "NARAST.", {1, 1}};
    for (const Klasa &kl : klasy)
        wybory << Wybor{3, QStringLiteral("221-") + QLatin1String(kl.naleznosc), "MA", "NARAST.", {0, 1}};
    QString tytulParametrow;
    auto okno = testenv::whenDialogShown(QStringLiteral("frmSprawRBParam"), [&](QDialog *d) {
        auto *o = static_cast<TfrmSprawRBParam *>(d);
        tytulParametrow = o->windowTitle();
        QStringList zakladki;
        for (int i = 0; i < o->pgcZakladki->count(); ++i)
            if (o->pgcZakladki->isTabVisible(i))
                zakladki << o->pgcZakladki->tabText(i);
        if (zakladki != QStringList{"PLAN", "NALEŻNOŚCI.", "POTRĄCENIA", "DOCHODY"})
            uwagi << QStringLiteral("the tabs read ") + zakladki.join(QLatin1Char(','));
        parametry(o, wybory, uwagi);
    });
    p.boxes.clear();
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    droga::pusc();
    ASSERT_TRUE(okno.fired());
    EXPECT_EQ(tytulParametrow.trimmed(), QStringLiteral("Wprowadź parametry sprawozdanie RB 27"));
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : %1").arg(linie.size())});
    ASSERT_GT(e->iSprawozdanie, 0);
    const int id = e->iSprawozdanie;
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB27 WHERE ID = ?"), {id}).toString(),
              k[0] + ';' + k[1] + ';' + k[2] + ';' + k[3] + ';');

    // The editor's lines: the classification and its six amounts.
    QStringList pokazane, oczekiwane;
    for (int w = 0; w < e->tblPozycje->rowCount(); ++w) {
        QStringList komorki;
        for (int c = 0; c < e->tblPozycje->columnCount(); ++c)
            komorki << e->tblPozycje->item(w, c)->text();
        pokazane << komorki.join(QLatin1Char(' '));
    }
    for (const auto &[klasa, l] : linie)
        oczekiwane << (QStringList{klasa} + l.kwoty()).join(QLatin1Char(' '));
    EXPECT_EQ(pokazane, oczekiwane);

    // Ctrl+S saves and closes; the list shows the report under May.
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmSprawRBDane) << bledy(p).toStdString();
    klawiatura::kliknijW(lista->grdGrid);
    droga::pusc();
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), id));
    EXPECT_EQ(lista->queData->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("RB-27 za maj"));

    // Ctrl+P in the list: the working list, each line and its chapter's sums.
    const QString testowe = droga::wydruk(p, lista->grdGrid, 302, p.folder.file(QStringLiteral("rb27.pdf")), false);
    if (testenv::requirePdftotext()) {
        const QString t = QString(testowe).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("do dnia 31 maja %1").arg(kRok))) << t.toStdString();
        std::map<QString, Linia> rozdzialy;
        for (const auto &[klasa, l] : linie) {
            const QString wiersz = (QStringList{klasa} + l.kwoty()).join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
            Linia &s = rozdzialy[klasa.left(5)];
            s.plan += l.plan;
            s.naleznosci += l.naleznosci;
            s.dochody += l.dochody;
        }
        // A chapter's balance is the sum of its lines' balances.
        for (auto &[rozdzial, s] : rozdzialy) {
            qint64 saldo = 0;
            for (const auto &[klasa, l] : linie)
                if (klasa.startsWith(rozdzial))
                    saldo += l.saldo();
            const QString suma = QStringList{droga::zl(s.plan), droga::zl(s.naleznosci), droga::zl(0), droga::zl(s.dochody),
                                             droga::zl(s.dochody), droga::zl(saldo)}
                                     .join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(suma)) << rozdzial.toStdString() << ": " << suma.toStdString() << "\n" << t.toStdString();
        }
        EXPECT_TRUE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
    }

    // The official form, its addressee left empty: the chapter's division and code on its
    // first line only, then the chapter's sums under its code.
    auto adresat = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *) { klawisz(Qt::Key_Escape); });
    const QString pelne = droga::wydruk(p, lista->grdGrid, 303, p.folder.file(QStringLiteral("rb27-pelne.pdf")), false);
    EXPECT_TRUE(adresat.fired()) << "the form asks for its addressee";
    if (testenv::requirePdftotext()) {
        const QString t = QString(pelne).simplified();
        for (const QString &s : {QStringLiteral("Rb - 27 MIESIĘCZNE/ROCZNE SPRAWOZDANIE"), QStringLiteral("Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH"),
                                 QStringLiteral("za okres od początku roku do dnia 31 maja %1").arg(kRok)})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        QString poprzedni;
        for (const auto &[klasa, l] : linie) {
            const QString rozdzial = klasa.left(5);
            const QStringList poczatek = rozdzial == poprzedni ? QStringList{klasa.mid(6)}
                                                                : QStringList{klasa.left(3), rozdzial, klasa.mid(6)};
            const QString wiersz = (poczatek + l.kwoty()).join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
            poprzedni = rozdzial;
        }
    }
    // The 2010 form: each line's six amounts under its chapter and rozdział.
    auto adresat2010 = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *) { klawisz(Qt::Key_Escape); });
    const QString formularz2010 = droga::wydruk(p, lista->grdGrid, 307, p.folder.file(QStringLiteral("rb27-2010.pdf")), false);
    if (testenv::requirePdftotext()) {
        const QString t = QString(formularz2010).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("sprawozdanie z wykonania planu dochodów budżetowych"))) << t.toStdString();
        for (const auto &[klasa, l] : linie) {
            const QString wiersz = l.kwoty().join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(wiersz)) << klasa.toStdString() << ": " << wiersz.toStdString() << "\n" << t.toStdString();
        }
    }

    // Ctrl+K books the report after its question; Ctrl+Del then asks and refuses, the report stays.
    klawiatura::kliknijW(lista->grdGrid);
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), id));
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Zaksięgować wybrane sprawozdanie RB-27 za maj")});
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_SPRAW_RB27 WHERE ID = ?"), {id}).toInt(), 1);
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), (QStringList{QStringLiteral("Usunąć wybrane sprawozdanie ?"),
                                            QStringLiteral("Sprawozdanie jest już zaksięgowane. Nie można usunąć.")}));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = ?"), {id}).toInt(), int(linie.size()));

    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmSprawRB);
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The items of the check list ticked from the keyboard: the arrows to each, Space.
void zaznacz(TCheckLista *l, const QStringList &pozycje, QStringList &uwagi)
{
    klawiatura::kliknijW(l);
    for (const QString &s : pozycje) {
        if (!klawiatura::strzalkamiDo([&] { return l->currentItem() && l->currentItem()->text() == s; })) {
            uwagi << QStringLiteral("%1 not reached in %2").arg(s, l->objectName());
            continue;
        }
        klawisz(Qt::Key_Space);
        if (!l->bZaznaczony(l->currentRow()))
            uwagi << QStringLiteral("Space does not tick %1 in %2").arg(s, l->objectName());
    }
}

// The statement's line that names the row's key, with its amounts; empty when none does.
QString wierszWydruku(const QString &tekst, const QString &klucz)
{
    for (const QString &w : tekst.split(QLatin1Char('\n')))
        if (w.simplified().startsWith(klucz + QLatin1Char(' ')))
            return w.simplified();
    return {};
}

} // namespace

// The budget statement: a scheme typed into its dictionary, the plan accounts' debit turnover
// against the credit turnover of the receivables of the same classification, chosen with F7
// in the statement, printed by account and summed by paragraph, and read back.
TEST(BudgetRoad, ABudgetStatementByATypedSchemeComparesPlanWithIncomeAndPrints)
{
    program::Program p(false);
    QStringList uwagi;
    const std::map<QString, Linia> linie = przygotuj(p, uwagi);
    ASSERT_FALSE(linie.empty());

    // JV → Schematy zestawień budżetowych: Ins, the number, name, each side's caption, reading
    // and accounts, Ctrl+S.
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Schematy zestawień budżetowych")));
    auto *sl = otwarte<TfrmSchematBudzet>(p);
    ASSERT_TRUE(sl) << bledy(p).toStdString();
    klawiatura::kliknijW(sl->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmSchematBudzetDane *d = sl->dane();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->caption(), QStringLiteral("Nowy schemat zestawienia budżetowego."));
    if (fokus() != d->edtNumer) {
        uwagi << QStringLiteral("the new scheme opens in ") + opisFokusu();
        d->edtNumer->setFocus();
    }
    pisz(QStringLiteral("1"));
    ASSERT_TRUE(klawiatura::tabDo(d->edtNazwa));
    pisz(QStringLiteral("Plan a wykonanie dochodów"));
    QStringList plany, naleznosci;
    for (const Klasa &k : klasy) {
        plany << QStringLiteral("980-") + QLatin1String(k.plan);
        naleznosci << QStringLiteral("221-") + QLatin1String(k.naleznosc);
    }
    ASSERT_TRUE(klawiatura::tabDo(d->edtKolumna1));
    pisz(QStringLiteral("Plan"));
    droga::wybierz(d->rgSaldo1, QStringLiteral("Obroty narast."));
    droga::wybierz(d->rgWn1, QStringLiteral("WN"));
    zaznacz(d->chlKonto1, plany, uwagi);
    ASSERT_TRUE(klawiatura::tabDo(d->edtKolumna2));
    pisz(QStringLiteral("Wykonanie"));
    droga::wybierz(d->rgSaldo2, QStringLiteral("Obroty narast."));
    droga::wybierz(d->rgWn2, QStringLiteral("MA"));
    zaznacz(d->chlKonto2, naleznosci, uwagi);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(d->isVisible()) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT NUMER || '|' || NAZWA || '|' || KOLUMNA_1 || '|' || SALDO_1 || WN_1 || '|' || SCHEMAT_1 "
                                            "|| '|' || KOLUMNA_2 || '|' || SALDO_2 || WN_2 || '|' || SCHEMAT_2 FROM JV_SCHEMAT_BUDZET"))
                  .toString(),
              QStringLiteral("1|Plan a wykonanie dochodów|Plan|N1|%1,|Wykonanie|N0|%2,").arg(plany.join(','), naleznosci.join(',')));
    klawiatura::kliknijW(sl->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();

    // Zestawienia JV → Zestawienia budżetowe: empty until F7 chooses the scheme with Enter.
    ASSERT_TRUE(zMenu(p, QStringLiteral("Zestawienia JV"), QStringLiteral("Zestawienia budżetowe")));
    auto *z = otwarte<TfrmPrezentacjaBudzet>(p);
    ASSERT_TRUE(z) << bledy(p).toStdString();
    EXPECT_TRUE(z->queDane->isEmpty() || !z->queDane->active());
    // Its F7 button says it chooses the scheme; the aggregation window's picture said otherwise.
    EXPECT_EQ(z->btnTemp1->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(z->btnTemp1->text(), QStringLiteral("Wybór schematu"));
    klawiatura::kliknijW(z->grdGrid);
    klawisz(Qt::Key_F7);
    droga::pusc();
    auto *wybor = otwarte<TfrmSchematBudzet>(p);
    ASSERT_TRUE(wybor) << "F7 opens the schemes to choose from; " << bledy(p).toStdString();
    if (fokus() != wybor->grdGrid) {
        uwagi << QStringLiteral("the schemes to choose from open with the keyboard in ") + opisFokusu();
        klawiatura::kliknijW(wybor->grdGrid);
    }
    klawisz(Qt::Key_Return);
    droga::pusc();
    EXPECT_FALSE(otwarte<TfrmSchematBudzet>(p)) << "Enter chooses and closes the list";
    EXPECT_EQ(z->pnlInfo->text(), QStringLiteral("Zestawienia budżetowe [Plan a wykonanie dochodów]"));
    EXPECT_EQ(fokus(), z->grdGrid) << opisFokusu().toStdString();

    // Each plan account against the receivable account of its classification.
    struct Wiersz {
        QString klucz, klasa;
        qint64 strona1, strona2;
    };
    QList<Wiersz> oczekiwane;
    for (const Klasa &k : klasy) {
        const Linia &l = linie.at(k.tekst());
        oczekiwane << Wiersz{k.symbol("980", k.plan), k.tekst(), l.plan, l.dochody};
    }
    auto kwota = [&](const char *pole) {
        return sys::formatNumber(QStringLiteral("### ### ##0.00"), z->queDane->fieldByName(QString::fromLatin1(pole)).asDecimal());
    };
    auto sprawdzSiatke = [&](const QList<Wiersz> &wiersze) {
        QStringList pokazane, spodziewane;
        for (z->queDane->first(); !z->queDane->eof(); z->queDane->next())
            pokazane << QStringList{z->queDane->fieldByName(QStringLiteral("PARAGRAF_SUM")).asString(), kwota("STRONA_1"), kwota("STRONA_2"),
                                    kwota("DELTA"), z->queDane->fieldByName(QStringLiteral("PARAGRAF")).asString()}
                            .join(QLatin1Char(' '));
        for (const Wiersz &w : wiersze)
            spodziewane << QStringList{w.klucz, droga::zl(w.strona1), droga::zl(w.strona2), droga::zl(w.strona1 - w.strona2), w.klasa}
                               .join(QLatin1Char(' '));
        EXPECT_EQ(pokazane, spodziewane);
    };
    sprawdzSiatke(oczekiwane);
    QStringList tytuly;
    for (const ui::GridColumn &c : z->grdGrid->columns())
        if (c.fieldName.startsWith(QLatin1String("STRONA_")))
            tytuly << c.title;
    EXPECT_EQ(tytuly, (QStringList{"Plan", "Wykonanie"}));

    // Ctrl+P: by account, each line with both sides and their difference.
    const QString wgKont = droga::wydruk(p, z->grdGrid, 40, p.folder.file(QStringLiteral("budzet.pdf")), false);
    if (testenv::requirePdftotext()) {
        EXPECT_TRUE(wgKont.contains(QStringLiteral("Plan a wykonanie dochodów"))) << wgKont.toStdString();
        for (const Wiersz &w : oczekiwane) {
            const QString wiersz = wierszWydruku(wgKont, w.klucz);
            for (const QString &s : {droga::zl(w.strona1), droga::zl(w.strona2), droga::zl(w.strona1 - w.strona2)})
                EXPECT_TRUE(wiersz.contains(s)) << w.klucz.toStdString() << ": " << s.toStdString() << "\n" << wgKont.toStdString();
        }
    }

    // Ctrl+Alt+P three times: summed by paragraph, the rows keyed by number and classification.
    klawiatura::kliknijW(z->grdGrid);
    for (int i = 0; i < 3; ++i)
        klawisz(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    EXPECT_EQ(z->rgSelect1->itemIndex(), 3) << "Ctrl+Alt+P switches the summing, not the chart";
    EXPECT_FALSE(otwarte<TfrmPlanKont>(p));
    QList<Wiersz> paragrafami;
    for (const Wiersz &w : oczekiwane)
        paragrafami << Wiersz{w.klucz.section(QLatin1Char('-'), 1, 1) + QLatin1Char('-') + w.klasa, w.klasa, w.strona1, w.strona2};
    std::sort(paragrafami.begin(), paragrafami.end(), [](const Wiersz &a, const Wiersz &b) { return a.klucz < b.klucz; });
    sprawdzSiatke(paragrafami);
    const QString wgParagrafow = droga::wydruk(p, z->grdGrid, 41, p.folder.file(QStringLiteral("budzet-paragrafy.pdf")), false);
    if (testenv::requirePdftotext())
        for (const Wiersz &w : paragrafami) {
            const QString wiersz = wierszWydruku(wgParagrafow, w.klucz);
            for (const QString &s : {droga::zl(w.strona1), droga::zl(w.strona2), droga::zl(w.strona1 - w.strona2)})
                EXPECT_TRUE(wiersz.contains(s)) << w.klucz.toStdString() << ": " << s.toStdString() << "\n" << wgParagrafow.toStdString();
        }
    klawiatura::kliknijW(z->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(otwarte<TfrmPrezentacjaBudzet>(p));
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
}

// The states summed by classification: an aggregation scheme typed into its dictionary (the
// receivables' synthetic account ticked, the key the classification's characters of the
// symbol), chosen with F7 in the full aggregation, and its general and detailed printouts
// read back with each classification's turnovers.
TEST(BudgetRoad, AnAggregationSchemeTypedByKeysSumsTheReceivablesByClassificationAndPrints)
{
    program::Program p(false);
    QStringList uwagi;
    const std::map<QString, Linia> linie = przygotuj(p, uwagi);
    ASSERT_FALSE(linie.empty());

    // JV → Schematy agregacji: Ins, the number, name, description, the key's characters, 221
    // ticked among the synthetic accounts, Ctrl+S.
    const QString klucz = klasy[0].symbol("221", klasy[0].naleznosc);
    const int iOd = int(klucz.indexOf(klasy[0].tekst())) + 1;
    const int iDo = iOd + int(klasy[0].tekst().size()) - 1;
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Schematy agregacji")));
    auto *sl = otwarte<TfrmSchematAgr>(p);
    ASSERT_TRUE(sl) << bledy(p).toStdString();
    klawiatura::kliknijW(sl->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmSchematAgrDane *d = sl->dane();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(d->caption(), QStringLiteral("Nowy schemat agregacji."));
    if (fokus() != d->edtNumer) {
        uwagi << QStringLiteral("the new aggregation scheme opens in ") + opisFokusu();
        d->edtNumer->setFocus();
    }
    pisz(QStringLiteral("A1"));
    ASSERT_TRUE(klawiatura::tabDo(d->edtNazwa));
    pisz(QStringLiteral("Należności wg klasyfikacji"));
    ASSERT_TRUE(klawiatura::tabDo(d->edtOpis));
    pisz(QStringLiteral("Dział i paragraf"));
    ASSERT_TRUE(klawiatura::tabDo(d->edtZnakOd));
    pisz(QString::number(iOd));
    ASSERT_TRUE(klawiatura::tabDo(d->edtZnakDo));
    pisz(QString::number(iDo));
    zaznacz(d->chlSynt, {QStringLiteral("221")}, uwagi);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(d->isVisible()) << bledy(p).toStdString();
    const QString id221 = p.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '221'")).toString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT NUMER || '|' || NAZWA || '|' || ZNAK_START || '-' || ZNAK_END || '|' || KONTO_SYNT "
                                            "FROM JV_SCHEMAT_AGR"))
                  .toString(),
              QStringLiteral("A1|Należności wg klasyfikacji|%1-%2|%3").arg(iOd).arg(iDo).arg(id221));
    klawiatura::kliknijW(sl->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();

    // Zestawienia JV → Pełna agregacja: F7, Enter on the scheme.
    ASSERT_TRUE(zMenu(p, QStringLiteral("Zestawienia JV"), QStringLiteral("Pełna agregacja ( stany i obroty)")));
    auto *ag = otwarte<TfrmPrezentacjaAgrFast>(p);
    ASSERT_TRUE(ag) << bledy(p).toStdString();
    klawiatura::kliknijW(ag->grdGrid);
    klawisz(Qt::Key_F7);
    droga::pusc();
    auto *wybor = otwarte<TfrmSchematAgr>(p);
    ASSERT_TRUE(wybor) << "F7 opens the schemes to choose from; " << bledy(p).toStdString();
    if (fokus() != wybor->grdGrid) {
        uwagi << QStringLiteral("the aggregation schemes to choose from open with the keyboard in ") + opisFokusu();
        klawiatura::kliknijW(wybor->grdGrid);
    }
    klawisz(Qt::Key_Return);
    droga::pusc();
    EXPECT_FALSE(otwarte<TfrmSchematAgr>(p)) << "Enter chooses and closes the list";
    EXPECT_EQ(fokus(), ag->grdGrid) << opisFokusu().toStdString();

    // One row a classification: the month's debit is what was charged, the credit what was paid.
    auto kwota = [&](const char *pole) {
        return sys::formatNumber(QStringLiteral("### ### ##0.00"), ag->queDane->fieldByName(QString::fromLatin1(pole)).asDecimal());
    };
    QStringList pokazane, oczekiwane;
    for (ag->queDane->first(); !ag->queDane->eof(); ag->queDane->next())
        pokazane << QStringList{ag->queDane->fieldByName(QStringLiteral("AGREGACJA")).asString().trimmed(), kwota("MIES_WN"), kwota("MIES_MA"),
                                kwota("SALDO_KON_WN"), kwota("SALDO_KON_MA")}
                        .join(QLatin1Char(' '));
    for (const auto &[klasa, l] : linie)
        oczekiwane << QStringList{klasa, droga::zl(l.naleznosci), droga::zl(l.dochody), droga::zl(l.naleznosci - l.dochody), droga::zl(0)}
                          .join(QLatin1Char(' '));
    EXPECT_EQ(pokazane, oczekiwane) << bledy(p).toStdString();

    // Ctrl+P: the general printout, one line a classification; the detailed one, each
    // classification's account and its total.
    p.boxes.setFallback(testenv::Button::Yes);
    const QString ogolny = droga::wydruk(p, ag->grdGrid, 33, p.folder.file(QStringLiteral("agregacja.pdf")), false);
    const QString szczegolowy = droga::wydruk(p, ag->grdGrid, 34, p.folder.file(QStringLiteral("agregacja-konta.pdf")), false);
    if (testenv::requirePdftotext())
        for (const auto &[klasa, l] : linie) {
            const QString wiersz = wierszWydruku(ogolny, klasa);
            for (const QString &s : {droga::zl(l.naleznosci), droga::zl(l.dochody)})
                EXPECT_TRUE(wiersz.contains(s)) << klasa.toStdString() << ": " << s.toStdString() << "\n" << ogolny.toStdString();
            EXPECT_TRUE(szczegolowy.contains(QStringLiteral("RAZEM ") + klasa)) << klasa.toStdString() << "\n" << szczegolowy.toStdString();
        }
    if (testenv::requirePdftotext())
        for (const Klasa &k : klasy) {
            const Linia &l = linie.at(k.tekst());
            const QString wiersz = wierszWydruku(szczegolowy, k.symbol("221", k.naleznosc));
            for (const QString &s : {droga::zl(l.naleznosci), droga::zl(l.dochody)})
                EXPECT_TRUE(wiersz.contains(s)) << k.tekst().toStdString() << ": " << s.toStdString() << "\n" << szczegolowy.toStdString();
        }
    klawiatura::kliknijW(ag->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(otwarte<TfrmPrezentacjaAgrFast>(p));
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
}

// The postings by task: two tasks typed into their dictionary, a document's postings given
// their task in the posting editor, the presentation's months chosen by keys, and both its
// printouts (by task, paragraph and month; and posting by posting) read back with each task's
// sum.
TEST(BudgetRoad, PostingsGivenTasksInTheEditorArePresentedAndPrintedByTask)
{
    program::Program p(false);
    QStringList uwagi;
    ASSERT_FALSE(przygotuj(p, uwagi).empty());

    // JV → Zadania finansowo-księgowe: Ins, the code and name, Ctrl+S; twice.
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Zadania finansowo-księgowe")));
    auto *zl = otwarte<TfrmZadanie>(p);
    ASSERT_TRUE(zl) << bledy(p).toStdString();
    for (const auto &[kod, nazwa] : {std::pair{"POD", "Podatki od nieruchomości"}, std::pair{"ROL", "Podatek rolny"}}) {
        klawiatura::kliknijW(zl->grdGrid);
        klawisz(Qt::Key_Insert);
        TfrmZadanieDane *d = zl->dane();
        ASSERT_TRUE(d && d->isVisible());
        if (fokus() != d->edtKod) {
            uwagi << QStringLiteral("the new task opens in ") + opisFokusu();
            d->edtKod->setFocus();
        }
        pisz(QString::fromUtf8(kod));
        ASSERT_TRUE(klawiatura::tabDo(d->edtNazwa));
        pisz(QString::fromUtf8(nazwa));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        EXPECT_FALSE(d->isVisible()) << bledy(p).toStdString();
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(KOD, ',') FROM (SELECT KOD FROM JV_ZADANIE ORDER BY KOD)")).toString(),
              QStringLiteral("POD,ROL"));
    klawiatura::kliknijW(zl->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();

    // A document whose postings carry their task, typed into the posting editor's task code.
    struct Zadaniowy {
        QString wn, ma, kwota, zadanie;
        qint64 grosze;
    };
    const QList<Zadaniowy> dekrety{{klasy[0].symbol("221", "01"), "720", "150,00", "POD", 15000},
                                   {klasy[2].symbol("221", "03"), "720", "80,00", "POD", 8000},
                                   {klasy[1].symbol("221", "02"), "720", "45,50", "ROL", 4550}};
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledy(p).toStdString();
    [&] {
        klawiatura::kliknijW(r->grdGrid);
        klawisz(Qt::Key_Insert);
        TfrmDokumentyDane *d = frmDokumentyDane;
        ASSERT_TRUE(d);
        pisz(QStringLiteral("PK"));
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        pisz(QStringLiteral("Przypis opłat wg zadań"));
        for (const Zadaniowy &z : dekrety) {
            klawisz(Qt::Key_Insert);
            TfrmDekretDane *e = frmDekretDane;
            ASSERT_TRUE(e);
            ASSERT_TRUE(klawiatura::tabDo(e->edtWN));
            pisz(z.wn);
            ASSERT_TRUE(klawiatura::tabDo(e->edtMA));
            pisz(z.ma);
            ASSERT_TRUE(klawiatura::tabDo(e->edtKwota));
            pisz(z.kwota);
            ASSERT_TRUE(klawiatura::tabDo(e->edtKodZadanie)) << "Tab reaches the task's code";
            pisz(z.zadanie);
            klawisz(Qt::Key_Tab);
            if (e->edtNazwaZadanie->text().isEmpty())
                uwagi << QStringLiteral("the task %1 typed shows no name").arg(z.zadanie);
            klawisz(Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
    }();
    r->close();
    droga::pusc();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(Z.KOD || ':' || D.KWOTA, ' ') FROM JV_DEKRETY D JOIN JV_ZADANIE Z ON Z.ID = D.ID_ZADANIE"))
                  .toString()
                  .split(' ')
                  .size(),
              dekrety.size())
        << bledy(p).toStdString();

    // Zestawienia JV → Prezentacja wg zadań: Enter opens the conditions, May to May, all postings.
    ASSERT_TRUE(zMenu(p, QStringLiteral("Zestawienia JV"), QStringLiteral("Prezentacja wg zadań")));
    auto *pz = otwarte<TfrmPrezentacjaZadanie>(p);
    ASSERT_TRUE(pz) << bledy(p).toStdString();
    const QString maj = p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 5")).toString();
    ASSERT_TRUE(droga::warunkiZadan(pz, maj)) << "Enter in the grid opens the conditions";
    QStringList pokazane, oczekiwane;
    for (pz->queDane->first(); !pz->queDane->eof(); pz->queDane->next())
        pokazane << QStringList{pz->queDane->fieldByName(QStringLiteral("KOD")).asString(), pz->queDane->fieldByName(QStringLiteral("KONTO_WN")).asString(),
                                sys::formatNumber(QStringLiteral("### ### ##0.00"), pz->queDane->fieldByName(QStringLiteral("KWOTA")).asDecimal())}
                        .join(QLatin1Char(' '));
    std::map<QString, qint64> sumy;
    for (const Zadaniowy &z : dekrety) {
        oczekiwane << QStringList{z.zadanie, z.wn, droga::zl(z.grosze)}.join(QLatin1Char(' '));
        sumy[z.zadanie] += z.grosze;
    }
    std::sort(pokazane.begin(), pokazane.end());
    std::sort(oczekiwane.begin(), oczekiwane.end());
    EXPECT_EQ(pokazane, oczekiwane) << bledy(p).toStdString();

    // Ctrl+P: the paragraph's characters asked first, the paragraph's code inside the posting's
    // classification (756150310); then each task's sum by paragraph and month, and posting by
    // posting, each posting's amount under its task.
    auto zakres = [] {
        return testenv::whenDialogShown(QStringLiteral("frmWyborParagraf"), [](QDialog *d) {
            auto *w = static_cast<TfrmWyborParagraf *>(d);
            if (fokus() != w->edtZnakOd)
                w->edtZnakOd->setFocus();
            zastap(QStringLiteral("6"));
            zastap(QStringLiteral("9"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
            if (w->isVisible())
                w->reject();
        });
    };
    QString syntetycznie, analitycznie;
    {
        auto z = zakres();
        syntetycznie = droga::wydruk(p, pz->grdGrid, 37, p.folder.file(QStringLiteral("zadania.pdf")), false).simplified();
        EXPECT_TRUE(z.fired());
    }
    {
        auto z = zakres();
        analitycznie = droga::wydruk(p, pz->grdGrid, 38, p.folder.file(QStringLiteral("zadania-dekrety.pdf")), false).simplified();
        EXPECT_TRUE(z.fired());
    }
    if (testenv::requirePdftotext()) {
        std::map<QString, qint64> wParagrafach;
        for (const Zadaniowy &z : dekrety)
            wParagrafach[z.zadanie + QLatin1Char(' ') + z.wn.right(4)] += z.grosze;
        for (const auto &[klucz, suma] : wParagrafach) {
            const QString paragraf = QStringLiteral("RAZEM PARAGRAF %1 %2").arg(klucz.section(QLatin1Char(' '), 1), droga::zl(suma));
            for (const QString *t : {&syntetycznie, &analitycznie})
                EXPECT_TRUE(t->contains(paragraf)) << paragraf.toStdString() << "\n" << t->toStdString();
        }
        for (const auto &[zadanie, suma] : sumy) {
            const QString razem = QStringLiteral("RAZEM ZADANIE %1 %2").arg(zadanie, droga::zl(suma));
            for (const QString *t : {&syntetycznie, &analitycznie})
                EXPECT_TRUE(t->contains(razem)) << razem.toStdString() << "\n" << t->toStdString();
        }
        for (const Zadaniowy &z : dekrety)
            EXPECT_TRUE(analitycznie.contains(z.wn + QLatin1Char(' ') + droga::zl(z.grosze) + QStringLiteral(" 720")))
                << z.wn.toStdString() << "\n" << analitycznie.toStdString();
    }
    klawiatura::kliknijW(pz->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(otwarte<TfrmPrezentacjaZadanie>(p));
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
}
