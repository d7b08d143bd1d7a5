// A bookkeeper's day in the ledger on a demo installation, from the keyboard: analytic accounts
// made in the chart, an account under 202 bound to its counterparty chosen in the counterparty
// picker; two posting texts and an account-transfer rule; a purchase document
// whose first posting takes its text from the dictionary and whose second is a clone of the
// first with another text picked by Ctrl+T; the document cloned in the register and the clone
// deleted; the document control finding the document in order; the document booked; the
// accounting order, the documents list and the postings on accounts printed and read back.

#include "droga.h"
#include "program.h"
#include "testing/demo.h"

#include "corelib/session/sesja.h"
#include "counterparties/tfrmkontrahent.h"
#include "ledger/analyses/tfrmwykazdekretow.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdekrettresc.h"
#include "ledger/core/tfrmdekrettrescdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmdokumentykontrola.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/core/tfrmprzeniesienie.h"
#include "ledger/core/tfrmprzeniesieniedane.h"
#include "ledger/core/tfrmrozrachuneklista.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;
using droga::bledy;
using droga::brak;

// The synthetic account's node of the chart's tree made current with the arrows, Ins pressed
// there: the account editor of a new analytic account under it.
TfrmPKDane *noweAnalityczne(TfrmPlanKont *plan, const QString &synt)
{
    klawiatura::kliknijW(plan->treeKonto);
    const bool trafione = klawiatura::strzalkamiDo([plan, synt] {
        return plan->treeKonto->currentItem() && plan->treeKonto->currentItem()->text(0).startsWith(synt + QLatin1Char(' '));
    });
    EXPECT_TRUE(trafione) << synt.toStdString();
    if (!trafione)
        return nullptr;
    klawisz(Qt::Key_Insert);
    return frmPKDane;
}

// The posting texts' rows as "number text wn ma", by number.
QString tresci(program::Program &p)
{
    return p.firmaWartosc(QStringLiteral("SELECT LIST(NUMER || ' ' || TRESC || ' ' || COALESCE(KONTO_WN, '') || ' ' || "
                                         "COALESCE(KONTO_MA, ''), '|') FROM (SELECT * FROM JV_DEKRETY_TRESC ORDER BY NUMER)"))
        .toString();
}

// The document's postings as "lp wn ma amount text bill", in position order.
QStringList dekrety(program::Program &p, int iDokument)
{
    return p.firmaWartosc(QStringLiteral("SELECT LIST(LP || ' ' || TRIM(COALESCE(NAZWA_WN, '')) || ' ' || TRIM(COALESCE(NAZWA_MA, '')) "
                                         "|| ' ' || KWOTA || ' ' || COALESCE(TRESC, '') || ' ' || COALESCE(NR_RACH, ''), '|') "
                                         "FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP)"),
                             {iDokument})
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

TEST(LedgerDayRoad, ABookkeepersDayFromTheChartToThePrintouts)
{
    if (testenv::requireProgram({QStringLiteral("isql-fb"), QStringLiteral("isql")}, QStringLiteral("firebird3.0-utils")).isEmpty())
        return;
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << bledy(p).toStdString();
    p.boxes.clear();

    // --- The chart: an analytic account under 401 and one under a new synthetic 500; the
    // wholesaler's receivable account under 201 bound to the counterparty chosen in the picker.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledy(p).toStdString();
    droga::konto(plan, QStringLiteral("500"), QStringLiteral("Koszty działalności podstawowej"));
    struct Analityczne {
        QString synt, numer, nazwa;
    } const analityczne[] = {{QStringLiteral("401"), QStringLiteral("01"), QStringLiteral("Materiały biurowe")},
                             {QStringLiteral("500"), QStringLiteral("01"), QStringLiteral("Koszty administracji")}};
    for (const Analityczne &a : analityczne) {
        TfrmPKDane *d = noweAnalityczne(plan, a.synt);
        ASSERT_TRUE(d) << a.synt.toStdString() << ' ' << bledy(p).toStdString();
        EXPECT_EQ(fokus(), d->edtNumer) << a.synt.toStdString();
        pisz(a.numer);
        ASSERT_TRUE(tabDo(d->edtNazwa));
        pisz(a.nazwa);
        EXPECT_EQ(d->lblWysw->text(), a.synt + QLatin1Char('-') + a.numer);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        ASSERT_EQ(frmPKDane, nullptr) << bledy(p).toStdString();
    }

    // Under 201, whose analytic accounts are the counterparties': the cursor waits in the code,
    // Ctrl+K opens the counterparty list, the arrows reach the wholesaler (the demo's school has
    // its receivable account already), Enter binds it.
    {
        TfrmPKDane *d = noweAnalityczne(plan, QStringLiteral("201"));
        ASSERT_TRUE(d) << bledy(p).toStdString();
        EXPECT_EQ(fokus(), d->edtKodJV);
        EXPECT_EQ(testenv::cutTexts(d), QStringList{});
        klawisz(Qt::Key_K, Qt::ControlModifier);
        auto *wybor = qobject_cast<TfrmKontrahent *>(p.okno->findMdiChild(QStringLiteral("TfrmKontrahent")));
        ASSERT_TRUE(wybor) << bledy(p).toStdString();
        EXPECT_FALSE(d->isEnabled());
        // The offscreen platform leaves no window active once the picker is up (a display with a
        // window manager keeps the main window active): a click into the picker's frame.
        if (!QApplication::activeWindow())
            klawiatura::kliknijW(wybor->grdGrid);
        ASSERT_TRUE(fokus() && wybor->isAncestorOf(fokus())) << "the keyboard is in the picker";
        ASSERT_TRUE(klawiatura::strzalkamiDo([wybor] {
            return wybor->queData->fieldByName(QStringLiteral("KOD_JV")).asString() == QLatin1String("00001");
        }));
        klawisz(Qt::Key_Return);
        droga::pusc();
        EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmKontrahent")), nullptr);
        ASSERT_TRUE(d->isEnabled());
        EXPECT_TRUE(fokus() && d->isAncestorOf(fokus())) << "the keyboard is back in the editor";
        EXPECT_EQ(d->edtKodJV->text(), QStringLiteral("00001"));
        EXPECT_EQ(d->edtKartNazwa->text(), QStringLiteral("Hurtownia Papiernicza Kartka"));
        EXPECT_EQ(d->edtNazwa->text(), QStringLiteral("Hurtownia Papiernicza Kartka"));
        EXPECT_EQ(d->lblWysw->text(), QStringLiteral("201-00001"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        ASSERT_EQ(frmPKDane, nullptr) << bledy(p).toStdString();
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(P.NAZWA_WYSWIETLANA || ' ' || P.NAZWA || ' ' || P.ROZRACHUNKOWE || ' ' || "
                                            "P.SLOWNIK_NALEZY || ' ' || IIF(K.KOD_JV IS NULL, '-', K.KOD_JV), '|') FROM "
                                            "(SELECT * FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA IN ('401-01', '500', '500-01', '202-00001', '201-00001') "
                                            "ORDER BY NAZWA_WYSWIETLANA) P LEFT JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID "
                                            "AND P.SLOWNIK_NALEZY = 2"))
                  .toString(),
              QStringLiteral("201-00001 Hurtownia Papiernicza Kartka 1 2 00001|202-00001 Hurtownia Papiernicza Kartka 1 2 00001|401-01 Materiały biurowe 0 0 -|"
                             "500 Koszty działalności podstawowej 0 0 -|500-01 Koszty administracji 0 0 -"));
    plan->close();
    droga::pusc();

    // --- Two posting texts, the first proposed for the debit of 401-01.
    ASSERT_TRUE(droga::zMenu(p, Qt::Key_J, QStringLiteral("Treści dekretacji")));
    auto *teksty = qobject_cast<TfrmDekretTresc *>(p.okno->findMdiChild(QStringLiteral("TfrmDekretTresc")));
    ASSERT_TRUE(teksty) << bledy(p).toStdString();
    struct Tekst {
        QString numer, tresc, wn;
    } const tekstyDekretow[] = {{QStringLiteral("1"), QStringLiteral("Zakup materiałów biurowych"), QStringLiteral("401-01")},
                                {QStringLiteral("2"), QStringLiteral("Zakup tonerów do drukarek"), QString()}};
    for (const Tekst &t : tekstyDekretow) {
        klawiatura::kliknijW(teksty->grdGrid);
        klawisz(Qt::Key_Insert);
        TfrmDekretTrescDane *d = teksty->dane();
        ASSERT_TRUE(d && d->isVisible()) << bledy(p).toStdString();
        EXPECT_EQ(fokus(), d->edtNumer) << "the editor opens in its first field";
        EXPECT_EQ(testenv::cutTexts(d), QStringList{});
        pisz(t.numer);
        ASSERT_TRUE(tabDo(d->edtKontoWN));
        pisz(t.wn);
        ASSERT_TRUE(tabDo(d->edtTresc));
        pisz(t.tresc);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        EXPECT_FALSE(d->isVisible()) << bledy(p).toStdString();
    }
    EXPECT_EQ(tresci(p), QStringLiteral("1 Zakup materiałów biurowych 401-01 |2 Zakup tonerów do drukarek  "));
    teksty->close();
    droga::pusc();

    // --- The transfer rule: a cost on 401 is carried to 500 and settled through 490.
    ASSERT_TRUE(droga::zMenu(p, Qt::Key_J, QStringLiteral("Tablica przeniesień księgowych")));
    auto *reguly = qobject_cast<TfrmPrzeniesienie *>(p.okno->findMdiChild(QStringLiteral("TfrmPrzeniesienie")));
    ASSERT_TRUE(reguly) << bledy(p).toStdString();
    klawiatura::kliknijW(reguly->grdGrid);
    klawisz(Qt::Key_Insert);
    {
        TfrmPrzeniesienieDane *r = frmPrzeniesienieDane;
        ASSERT_TRUE(r) << bledy(p).toStdString();
        EXPECT_EQ(fokus(), r->edtZnak(0, 0));
        EXPECT_EQ(testenv::cutTexts(r).join(QLatin1Char('\n')).toStdString(), "");
        // The input pattern written over the placeholders it starts with, the rest cleared.
        pisz(QStringLiteral("401-AB"));
        for (int i = 6; i < TfrmPrzeniesienieDane::kZnakow; ++i) {
            ASSERT_EQ(fokus(), r->edtZnak(0, i));
            klawisz(Qt::Key_Delete);
            if (i + 1 < TfrmPrzeniesienieDane::kZnakow)
                klawisz(Qt::Key_Right);
        }
        EXPECT_EQ(r->sWzorzec(0), QStringLiteral("401-AB"));
        ASSERT_TRUE(tabDo(r->edtZnak(1, 0)));
        pisz(QStringLiteral("500-AB"));
        ASSERT_TRUE(tabDo(r->edtZnak(2, 0)));
        pisz(QStringLiteral("490"));
        droga::wybierz(r->rgStrona[2], QStringLiteral("MA"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        droga::pusc();
        EXPECT_EQ(frmPrzeniesienieDane, nullptr) << bledy(p).toStdString();
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(KONTO_WE || ' ' || WE_WN || ' ' || KONTO_WY_1 || ' ' || WY_1_WN || ' ' || "
                                            "KONTO_WY_2 || ' ' || WY_2_WN || ' ' || AKTYWNY, '|') FROM JV_PRZENIESIENIE"))
                  .toString(),
              QStringLiteral("401-AB WN 500-AB WN 490 MA 1"));
    reguly->close();
    droga::pusc();

    // --- The purchase document: its head, then the cost posting typed.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledy(p).toStdString();
    ASSERT_EQ(fokus(), r->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << bledy(p).toStdString();
    ASSERT_EQ(fokus(), d->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    pisz(QStringLiteral("Faktura FV/12 Hurtownia Kartka"));

    klawisz(Qt::Key_Insert);
    TfrmDekretDane *e = frmDekretDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    const int id = d->iIdDokumentu;
    ASSERT_GT(id, 0);
    EXPECT_EQ(fokus(), e->edtWN) << "the posting editor opens in the debit account";
    pisz(QStringLiteral("401-01"));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(e->edtOpisWN->text(), QStringLiteral("Materiały biurowe"));
    EXPECT_EQ(e->edtTresc->toPlainText(), QStringLiteral("Zakup materiałów biurowych")) << "the text of the debit account";
    EXPECT_EQ(e->edtNumerZd->text(), QStringLiteral("1"));
    EXPECT_EQ(fokus(), e->edtKwota) << "after the debit account the amount";
    pisz(QStringLiteral("123,45"));
    ASSERT_TRUE(tabDo(e->edtMA));
    pisz(QStringLiteral("202-00001"));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(e->edtOpisMA->text(), QStringLiteral("Hurtownia Papiernicza Kartka"));
    EXPECT_TRUE(e->gbxRozrach->isVisible());
    EXPECT_EQ(fokus(), e->edtNumer) << "a settlement account: the bill number next";
    pisz(QStringLiteral("FV/12"));
    EXPECT_EQ(testenv::cutTexts(e), QStringList{});
    EXPECT_EQ(testenv::cutTexts(d), QStringList{});
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
    ASSERT_TRUE(fokus() && d->isAncestorOf(fokus()));
    // The rule carried the cost to 500-01 and settled it through 490.
    EXPECT_EQ(dekrety(p, id), (QStringList{QStringLiteral("1 401-01 202-00001 123.45 Zakup materiałów biurowych FV/12"),
                                           QStringLiteral("2 500-01  123.45 Zakup materiałów biurowych FV/12"),
                                           QStringLiteral("3  490 123.45 Zakup materiałów biurowych FV/12")}));
    // The editor's sums are theirs.
    EXPECT_EQ(d->edtSumaWn->text(), droga::zl(24690));
    EXPECT_EQ(d->edtSumaMa->text(), droga::zl(24690));

    // Ctrl+Ins on the first posting clones it; the amount, the text (Ctrl+T, the second text
    // with the arrows) and the bill number changed.
    klawiatura::kliknijW(d->Grid);
    ASSERT_TRUE(klawiatura::strzalkamiDo([d] { return d->queDataDek->fieldByName(QStringLiteral("LP")).asInteger() == 1; }));
    klawisz(Qt::Key_Insert, Qt::ControlModifier);
    e = frmDekretDane;
    ASSERT_TRUE(e && e->isVisible()) << bledy(p).toStdString();
    EXPECT_EQ(e->edtWN->text(), QStringLiteral("401-01"));
    EXPECT_EQ(e->edtMA->text(), QStringLiteral("202-00001"));
    klawiatura::zastap(e->edtKwota, QStringLiteral("76,55"));
    klawisz(Qt::Key_T, Qt::ControlModifier);
    auto *wyborTekstu = qobject_cast<TfrmDekretTresc *>(p.okno->findMdiChild(QStringLiteral("TfrmDekretTresc")));
    ASSERT_TRUE(wyborTekstu) << bledy(p).toStdString();
    EXPECT_FALSE(e->isEnabled());
    ASSERT_TRUE(fokus() && wyborTekstu->isAncestorOf(fokus()));
    ASSERT_TRUE(klawiatura::strzalkamiDo([wyborTekstu] {
        return wyborTekstu->grdGrid->dataSource()->dataSet()->fieldByName(QStringLiteral("NUMER")).asInteger() == 2;
    }));
    klawisz(Qt::Key_Return);
    droga::pusc();
    ASSERT_TRUE(e->isEnabled());
    EXPECT_EQ(e->edtTresc->toPlainText(), QStringLiteral("Zakup tonerów do drukarek"));
    EXPECT_EQ(e->edtNumerZd->text(), QStringLiteral("2"));
    klawiatura::zastap(e->edtNumer, QStringLiteral("FV/13"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
    const QStringList oczekiwane{QStringLiteral("1 401-01 202-00001 123.45 Zakup materiałów biurowych FV/12"),
                                 QStringLiteral("2 500-01  123.45 Zakup materiałów biurowych FV/12"),
                                 QStringLiteral("3  490 123.45 Zakup materiałów biurowych FV/12"),
                                 QStringLiteral("4 401-01 202-00001 76.55 Zakup tonerów do drukarek FV/13"),
                                 QStringLiteral("5 500-01  76.55 Zakup tonerów do drukarek FV/13"),
                                 QStringLiteral("6  490 76.55 Zakup tonerów do drukarek FV/13")};
    EXPECT_EQ(dekrety(p, id), oczekiwane);

    // A third clone saved by mistake and deleted with Ctrl+Del takes its transfer postings
    // along; a fourth left with Esc and "No" leaves nothing behind.
    klawiatura::kliknijW(d->Grid);
    ASSERT_TRUE(klawiatura::strzalkamiDo([d] { return d->queDataDek->fieldByName(QStringLiteral("LP")).asInteger() == 1; }));
    klawisz(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(frmDekretDane) << bledy(p).toStdString();
    klawiatura::zastap(frmDekretDane->edtKwota, QStringLiteral("10"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
    ASSERT_EQ(dekrety(p, id).size(), oczekiwane.size() + 3);
    EXPECT_EQ(d->edtSumaWn->text(), droga::zl(42000));
    klawiatura::kliknijW(d->Grid);
    ASSERT_TRUE(klawiatura::strzalkamiDo([d] { return d->queDataDek->fieldByName(QStringLiteral("LP")).asInteger() == 7; }));
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Usunąć wybrany dekret??")});
    EXPECT_EQ(dekrety(p, id), oczekiwane);
    EXPECT_EQ(d->edtSumaWn->text(), droga::zl(40000));
    EXPECT_EQ(d->edtSumaMa->text(), droga::zl(40000));
    klawiatura::kliknijW(d->Grid);
    klawisz(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(frmDekretDane) << bledy(p).toStdString();
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Zapisać wprowadzone zmiany ?")});
    EXPECT_FALSE(frmDekretDane && frmDekretDane->isVisible());
    EXPECT_EQ(dekrety(p, id), oczekiwane);
    EXPECT_TRUE(d->isEnabled());

    // The accounting order printed from the editor and read back.
    testenv::TempFolder pdf;
    {
        // One line for each side of every posting, with the account's name, then the sums.
        const QString t = droga::wydruk(p, d->Grid, 18, pdf.file(QStringLiteral("polecenie.pdf")), false);
        const QString numerDok = d->edtNumer->text();
        EXPECT_EQ(brak(t, {QStringLiteral("Polecenie księgowania Numer : ") + numerDok,
                           QStringLiteral("1 401-01 Materiały biurowe 123,45 0,00 FV/12"),
                           QStringLiteral("1 202-00001 Hurtownia Papiernicza Kartka 0,00 123,45 FV/12"),
                           QStringLiteral("2 500-01 Koszty administracji 123,45 0,00 FV/12"),
                           QStringLiteral("3 490 Rozliczenie kosztów 0,00 123,45 FV/12"),
                           QStringLiteral("4 401-01 Materiały biurowe 76,55 0,00 FV/13"),
                           QStringLiteral("4 202-00001 Hurtownia Papiernicza Kartka 0,00 76,55 FV/13"),
                           QStringLiteral("Zakup tonerów do drukarek"), QStringLiteral("Razem bilansowe 400,00 400,00")}),
                  std::string());
    }

    // Ctrl+S on the head: the document goes back to the register, complete.
    ASSERT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_TRUE(r->isEnabled()) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT KOMPLETNY || ' ' || SUMA_WINIEN || ' ' || SUMA_MA FROM JV_DOKUMENTY WHERE ID = ?"),
                             {id})
                  .toString(),
              QStringLiteral("1 400.00 400.00"));
    const QString numer = p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toString();
    // The printouts write the working date in the installation's date format.
    const QString dzien = demo::dataPracy().toString(QStringLiteral("dd/MM/yyyy"));

    // --- The register's "Klonuj dokument" from its menu by the keyboard, then the clone deleted
    // with Ctrl+Del.
    ASSERT_EQ(r->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    klawiatura::kliknijW(r->grdGrid);
    {
        p.boxes.clear();
        p.boxes.answer(testenv::Button::Yes);
        // What the menu key sends the grid; the item's access letter then goes to the menu.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(10, 10), r->grdGrid->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(r->grdGrid->viewport(), &menu);
        QCoreApplication::processEvents();
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(m) << "the register's menu opens";
        QStringList pozycje;
        for (QAction *a : m->actions())
            pozycje << a->text();
        EXPECT_TRUE(pozycje.contains(QStringLiteral("Klo&nuj dokument"))) << pozycje.join(QLatin1Char('|')).toStdString();
        QTest::keyClick(m, Qt::Key_N);
        droga::pusc();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Czy chcesz sklonować dokument do aktualnego okresu "))) << bledy(p).toStdString();
    const int klon = p.firmaWartosc(QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toInt();
    ASSERT_GT(klon, id) << bledy(p).toStdString();
    // The clone holds each posting once: the transfer postings are made again by the rules
    // from the copied origins, not copied beside them.
    EXPECT_EQ(dekrety(p, klon), oczekiwane);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), klon)) << "the clone is on the list";
    klawiatura::kliknijW(r->grdGrid);
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {klon}).toInt(), 0) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {klon}).toInt(), 0);
    EXPECT_EQ(dekrety(p, id), oczekiwane) << "the original keeps its postings";
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), id));

    // --- The document control of the register's list: both methods find it in order.
    klawiatura::kliknijW(r->grdGrid);
    klawisz(Qt::Key_F11, Qt::ControlModifier);
    TfrmDokumentyKontrola *k = qobject_cast<TfrmDokumentyKontrola *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")));
    ASSERT_TRUE(k) << bledy(p).toStdString();
    EXPECT_FALSE(r->isEnabled());
    ASSERT_EQ(k->kregi().size(), 3);
    EXPECT_EQ(testenv::cutTexts(k), QStringList{});
    EXPECT_EQ(k->kregi()[0].edt->toPlainText(), QStringLiteral("400;401;402;404;"));
    EXPECT_EQ(k->kregi()[1].edt->toPlainText(), QStringLiteral("500;"));
    p.boxes.clear();
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(k->sDokumentyId, QStringLiteral("0")) << "the circles agree";
    EXPECT_EQ(k->pgcStrony->currentWidget(), k->tsDane);
    droga::wybierz(k->rbPrzeniesienia->parentWidget(), QStringLiteral("Kontrola przeniesień"));
    ASSERT_EQ(k->chkPrzeniesienia.size(), 1);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(k->sDekretyId, QStringLiteral("0")) << "the transfer postings are there";
    EXPECT_EQ(bledy(p), QString());
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")), nullptr);
    ASSERT_TRUE(r->isEnabled());

    // --- Booked with Ctrl+K.
    klawiatura::kliknijW(r->grdGrid);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), id));
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(), 1) << bledy(p).toStdString();

    // --- The documents list printed from the register.
    {
        const QString t = droga::wydruk(p, r->grdGrid, 10, pdf.file(QStringLiteral("dokumenty.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH"),
                           QStringLiteral("5 PK %1 %2 %2 %2 400,00 400,00 0,00 0,00 0,00").arg(numer, dzien),
                           QStringLiteral("Razem 400,00 400,00 0,00 0,00 0,00")}),
                  std::string());
    }

    // --- F11: the postings on accounts, printed and read back.
    klawiatura::kliknijW(r->grdGrid);
    klawisz(Qt::Key_F11);
    auto *wykaz = qobject_cast<TfrmWykazDekretow *>(p.okno->findMdiChild(QStringLiteral("TfrmWykazDekretow")));
    ASSERT_TRUE(wykaz) << bledy(p).toStdString();
    {
        const QString t = droga::wydruk(p, wykaz->findChild<ui::DBGrid *>(QStringLiteral("grdGrid")), 13,
                                        pdf.file(QStringLiteral("wykaz.pdf")), false);
        // Each account with its postings, the opposite account and the text under each, and
        // the account's total.
        EXPECT_EQ(brak(t, {QStringLiteral("ZESTAWIENIE DEKRETÓW NA KONTACH"),
                           QStringLiteral("202-00001 Hurtownia Papiernicza Kartka 1 %1 %2 0,00 123,45").arg(dzien, numer),
                           QStringLiteral("401-01 Zakup materiałów biurowych"),
                           QStringLiteral("202-00001 4 %1 %2 0,00 76,55").arg(dzien, numer),
                           QStringLiteral("401-01 Zakup tonerów do drukarek"),
                           QStringLiteral("RAZEM W RAMACH [ 202-00001 ] 0,00 200,00"),
                           QStringLiteral("401-01 Materiały biurowe 1 %1 %2 123,45 0,00").arg(dzien, numer),
                           QStringLiteral("RAZEM W RAMACH [ 401-01 ] 200,00 0,00"),
                           QStringLiteral("490 Rozliczenie kosztów 3 %1 %2 0,00 123,45").arg(dzien, numer),
                           QStringLiteral("RAZEM W RAMACH [ 490 ] 0,00 200,00"),
                           QStringLiteral("500-01 Koszty administracji 2 %1 %2 123,45 0,00").arg(dzien, numer),
                           QStringLiteral("RAZEM W RAMACH [ 500-01 ] 200,00 0,00"), QStringLiteral("Razem 400,00 400,00")}),
                  std::string());
    }
    wykaz->close();
    droga::pusc();

    // --- A bank charge posted to 402 alone: the control from its editor (Ctrl+F11) lists the
    // posting that no other circle answers, and Enter on it goes back to the editor.
    klawiatura::kliknijW(r->grdGrid);
    klawisz(Qt::Key_Insert);
    d = frmDokumentyDane;
    ASSERT_TRUE(d) << bledy(p).toStdString();
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    pisz(QStringLiteral("Opłata bankowa"));
    klawisz(Qt::Key_Insert);
    e = frmDekretDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    const int oplata = d->iIdDokumentu;
    pisz(QStringLiteral("402"));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(fokus(), e->edtKwota);
    pisz(QStringLiteral("50"));
    ASSERT_TRUE(tabDo(e->edtMA));
    pisz(QStringLiteral("130"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
    EXPECT_EQ(dekrety(p, oplata), QStringList{QStringLiteral("1 402 130 50.00  ")});
    klawiatura::kliknijW(d->Grid);
    klawisz(Qt::Key_F11, Qt::ControlModifier);
    k = qobject_cast<TfrmDokumentyKontrola *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")));
    ASSERT_TRUE(k) << bledy(p).toStdString();
    EXPECT_EQ(k->windowTitle(), QStringLiteral("KONTOLA W RAMCH DOKUMENTU ") + d->edtNumer->text());
    EXPECT_FALSE(d->isEnabled());
    p.boxes.clear();
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(k->pgcStrony->currentWidget(), k->tsWynik) << bledy(p).toStdString();
    EXPECT_EQ(fokus(), k->grdWynik);
    ASSERT_TRUE(k->queKrag->active());
    EXPECT_EQ(k->queKrag->fieldByName(QStringLiteral("NAZWA_WN")).asString().trimmed() + QLatin1Char(' ')
                  + k->queKrag->fieldByName(QStringLiteral("KWOTA")).asDecimal().toString(),
              QStringLiteral("402 50.00"));
    EXPECT_EQ(testenv::cutTexts(k), QStringList{});
    klawisz(Qt::Key_Return);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")), nullptr);
    ASSERT_TRUE(d->isEnabled());
    EXPECT_TRUE(fokus() && d->isAncestorOf(fokus())) << "the keyboard is back in the editor";
    ASSERT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(r->isEnabled()) << bledy(p).toStdString();

    // Ctrl+Shift+K books the month's complete documents after the question naming how many
    // are ready: the bank charge alone, the purchase being booked already.
    ASSERT_EQ(r->queData->fieldByName(QStringLiteral("ID")).asInteger(), oplata);
    klawiatura::kliknijW(r->grdGrid);
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ilość dokumentów gotowych do zaksięgowania : 1\n.Czy na pewno chcesz zaksiegować?")});
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(ID || ':' || ZAKSIEGOWANY) FROM (SELECT * FROM JV_DOKUMENTY WHERE DODAL <> 'DEMO' ORDER BY ID)")).toString(),
              QStringLiteral("%1:1,%2:1").arg(id).arg(oplata));

    // The booked charge as an accounting order from the register: its booking date stands where
    // the unbooked order leaves a line to fill.
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), oplata));
    {
        const QString t = droga::wydruk(p, r->grdGrid, 17, pdf.file(QStringLiteral("polecenie-oplaty.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("Data księgowania : ") + dzien, QStringLiteral("1 402 Usługi obce 50,00 0,00"),
                           QStringLiteral("1 130 Rachunek bieżący 0,00 50,00"), QStringLiteral("Razem bilansowe 50,00 50,00")}),
                  std::string());
        EXPECT_FALSE(t.contains(QStringLiteral("Zaksięgować pod datą"))) << t.toStdString();
    }

    // --- The supplier paid for FV/12: on the debit of its account Ctrl+L lists the open bills,
    // the arrows reach FV/12 and F10 takes its number and amount into the posting.
    klawiatura::kliknijW(r->grdGrid);
    klawisz(Qt::Key_Insert);
    d = frmDokumentyDane;
    ASSERT_TRUE(d) << bledy(p).toStdString();
    pisz(QStringLiteral("WB"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    pisz(QStringLiteral("Zapłata FV/12"));
    klawisz(Qt::Key_Insert);
    e = frmDekretDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    const int zaplata = d->iIdDokumentu;
    pisz(QStringLiteral("202-00001"));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(fokus(), e->edtKwota);
    QStringList rachunki;
    bool wybrany = false;
    QString pokazanyFokus;
    // The list runs its own loop: the keys go to it once it is up.
    std::function<void(int)> wLiscie = [&](int iProba) {
        TfrmRozrachunekLista *lista = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TfrmRozrachunekLista *>(w); l && l->isVisible())
                lista = l;
        if (!lista) {
            if (iProba < 100)
                QTimer::singleShot(0, [&wLiscie, iProba] { wLiscie(iProba + 1); });
            return;
        }
        // The desktop gives the new window the keyboard; the list opens with it in its grid, so
        // that the arrows move over the bills, not along the search line.
        lista->activateWindow();
        QApplication::setActiveWindow(lista);
        if (QWidget *f = klawiatura::fokus())
            pokazanyFokus = f->metaObject()->className() + QStringLiteral(" ") + f->objectName();
        for (lista->queDane->first(); !lista->queDane->eof(); lista->queDane->next())
            rachunki << lista->queDane->fieldByName(QStringLiteral("RACH_PAR")).asString() + QLatin1Char(' ')
                            + lista->queDane->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal().toString();
        wybrany = klawiatura::strzalkamiDo(
            [lista] { return lista->queDane->fieldByName(QStringLiteral("RACH_PAR")).asString() == QLatin1String("FV/12"); });
        QTest::keyClick(lista->grdGrid, wybrany ? Qt::Key_F10 : Qt::Key_Escape);
        if (lista->isVisible())
            lista->close();
    };
    QTimer::singleShot(0, [&wLiscie] { wLiscie(0); });
    klawisz(Qt::Key_L, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(pokazanyFokus.toStdString(), "ui::DBGrid grdGrid") << "where the open items' list takes the keyboard";
    rachunki.sort();
    EXPECT_EQ(rachunki, (QStringList{QStringLiteral("FV/12 123.45"), QStringLiteral("FV/13 76.55")}));
    ASSERT_TRUE(wybrany);
    EXPECT_EQ(e->edtNumer->text(), QStringLiteral("FV/12"));
    EXPECT_EQ(e->edtKwota->text(), QStringLiteral("123,45"));
    // The desktop gives the main window the keyboard back when the modal list goes; the
    // offscreen platform leaves none active.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(p.okno.get());
    EXPECT_EQ(fokus(), e->edtNumer) << "the bill number taken, the cursor on it";
    ASSERT_TRUE(tabDo(e->edtMA));
    pisz(QStringLiteral("130"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
    EXPECT_EQ(dekrety(p, zaplata), QStringList{QStringLiteral("1 202-00001 130 123.45 Zakup materiałów biurowych FV/12")});
    // The bill and its payment are settled; FV/13 stays open.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(RACH_PAR || ' ' || KWOTA_WN || ' ' || KWOTA_MA || ' ' || PAROWANY, '|') FROM "
                                            "(SELECT R.* FROM JV_ROZRACHUNKI R JOIN JV_PLANKONT K ON K.ID = R.ID_KONTO "
                                            "WHERE K.NAZWA_WYSWIETLANA = '202-00001' ORDER BY R.RACH_PAR, R.KWOTA_WN)"))
                  .toString(),
              QStringLiteral("FV/12 0.00 123.45 1|FV/12 123.45 0.00 1|FV/13 0.00 76.55 0"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(r->isEnabled()) << bledy(p).toStdString();
    r->close();
    droga::pusc();
}

} // namespace
