// A bookkeeper's month end from the keyboard, on an installation as a new user makes it: two
// documents of two codes typed in the document register, one booked and one not; the register's
// printouts of the document list and of one document, and the editor's accounting document and
// booking simulation, each chosen with Ctrl+P and read back from its PDF; then the other
// document booked, the month closed, and the journals of the month by period and by document
// code printed and read back, every figure reckoned here from the postings.

#include "droga.h"
#include "program.h"

#include "corelib/cdane.h"
#include "ledger/analyses/tfrmdzienniki.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumentykontrola.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"
#include "testing/zapispodgladu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;


QString bledyDziennikow(program::Program &p) { return p.boxes.texts().join(QLatin1Char('|')); }

// What of `szukane` the text `t` lacks, with the text; empty when it has all.
std::string brakujaceWDzienniku(const QString &t, const QStringList &szukane)
{
    // An entry starting with "^" is a pattern that one whole line matches (a date stands for \\S+).
    const QStringList linie = t.split(QLatin1Char('\n'));
    QStringList brak;
    for (const QString &s : szukane) {
        if (!s.startsWith(QLatin1Char('^'))) {
            if (!t.contains(s))
                brak << s;
            continue;
        }
        const QRegularExpression wzor(s + QLatin1Char('$'));
        if (std::none_of(linie.begin(), linie.end(), [&wzor](const QString &l) { return wzor.match(l).hasMatch(); }))
            brak << s;
    }
    return brak.isEmpty() ? std::string() : (brak.join(QLatin1String(" || ")) + QLatin1String("\n---\n") + t).toStdString();
}

TEST(JournalRoad, TheMonthsDocumentsAndJournalsArePrintedFromTheKeyboard)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledyDziennikow(p).toStdString();
    const int iOkres = dmMain->PobierzOkresJV();

    // The chart: three balance accounts.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledyDziennikow(p).toStdString();
    droga::konto(plan, QStringLiteral("100"), QStringLiteral("Kasa"));
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"));
    plan->close();
    droga::pusc();

    // Two documents typed in the register: a bank statement with two postings, a cash report
    // with one; the statement booked with Ctrl+K, the cash report left unbooked.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledyDziennikow(p).toStdString();
    const QList<droga::Wpis> dekretyPK{{QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1234,50"), 123450},
                                  {QStringLiteral("100"), QStringLiteral("130"), QStringLiteral("200,00"), 20000}};
    const QList<droga::Wpis> dekretyRK{{QStringLiteral("490"), QStringLiteral("100"), QStringLiteral("75,25"), 7525}};
    const int idPK = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Wyciąg bankowy nr 1"), dekretyPK);
    ASSERT_GT(idPK, 0) << bledyDziennikow(p).toStdString();
    const int idRK = droga::dokument(r, QStringLiteral("RK"), QStringLiteral("Raport kasowy nr 1"), dekretyRK);
    ASSERT_GT(idRK, 0) << bledyDziennikow(p).toStdString();
    const qint64 sumaPK = 123450 + 20000, sumaRK = 7525;
    const auto kwoty = [](std::initializer_list<qint64> grosze) {
        QStringList l;
        for (qint64 g : grosze)
            l << droga::zl(g);
        return l.join(QLatin1Char(' '));
    };
    const auto numer = [&p](int id) {
        return p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toString().trimmed();
    };
    const QString numerPK = numer(idPK), numerRK = numer(idRK);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idPK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {idPK}).toInt(), 1)
        << bledyDziennikow(p).toStdString();
    const QString dataKsieg =
        p.firmaWartosc(QStringLiteral("SELECT DATA_KSIEGOWANIA FROM JV_DOKUMENTY WHERE ID = ?"), {idPK}).toDate().toString(
            QStringLiteral("yyyy-MM-dd"));

    // The register's printouts, each on the document the cursor stands on.
    testenv::TempFolder pdf;
    struct Wydruk {
        int numer;
        int id; // the document the cursor stands on
        QStringList szukane;
        QStringList nieszukane;
    };
    const QList<Wydruk> rejestr{
        // One line a document with its stored sums and their difference; the unbooked one without
        // a booking date; the totals of both.
        {10, idPK,
         {QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH"), QStringLiteral("Różnica WN-MA"),
          QStringLiteral(" PK ") + numerPK + QLatin1Char(' '), QStringLiteral(" RK ") + numerRK + QLatin1Char(' '),
          droga::zl(sumaPK) + QLatin1Char(' ') + droga::zl(sumaPK) + QLatin1Char(' ') + droga::zl(0),
          QStringLiteral("Razem ") + droga::zl(sumaPK + sumaRK) + QLatin1Char(' ') + droga::zl(sumaPK + sumaRK) + QLatin1Char(' ') + droga::zl(0),
          QStringLiteral("KONIEC WYDRUKU")},
         {}},
        // Each document with its postings under it; the page sums of the postings.
        {9, idPK,
         {QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH"), QStringLiteral("1 130 ") + droga::zl(123450) + QStringLiteral(" 490"),
          QStringLiteral("2 100 ") + droga::zl(20000) + QStringLiteral(" 130"), QStringLiteral("1 490 ") + droga::zl(7525) + QStringLiteral(" 100"),
          QStringLiteral("Razem ") + droga::zl(sumaPK + sumaRK) + QLatin1Char(' ') + droga::zl(sumaPK + sumaRK), QStringLiteral("KONIEC WYDRUKU")},
         {}},
        // The postings of the document the cursor stands on, closed by its sums.
        {11, idPK,
         {QStringLiteral("ZESTAWIENIE DEKRETÓW DOKUMENTU KSIĘGOWEGO ") + numerPK, QStringLiteral("Kod PK"),
          QStringLiteral("Data księgowania : "), QStringLiteral("Opis Wyciąg bankowy nr 1"),
          QStringLiteral("Razem ") + droga::zl(sumaPK) + QLatin1Char(' ') + droga::zl(sumaPK), QStringLiteral("KONIEC WYDRUKU")},
         {numerRK}},
        // The accounting order of the booked document: its booking date, no signature lines.
        {17, idPK,
         {QStringLiteral("Numer : ") + numerPK, QStringLiteral("Data księgowania : "), QStringLiteral("Sporządził"),
          QStringLiteral("130 Rachunek bieżący ") + droga::zl(123450) + QLatin1Char(' ') + droga::zl(0)},
         {QStringLiteral("Zaksięgować pod datą"), QStringLiteral("Zaksięgowano dnia")}},
        // The unbooked document's order: room for the booking date and its signature.
        {17, idRK,
         {QStringLiteral("Numer : ") + numerRK, QStringLiteral("Zaksięgować pod datą _______________"),
          QStringLiteral("Zaksięgowano dnia _______________"), QStringLiteral("Podpis _______________"),
          QStringLiteral("490 Rozliczenie kosztów ") + droga::zl(7525) + QLatin1Char(' ') + droga::zl(0)},
         {QStringLiteral("Data księgowania :")}},
    };
    for (const Wydruk &w : rejestr) {
        SCOPED_TRACE(w.numer);
        ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), w.id));
        const QString t = droga::wydruk(p, r->grdGrid, w.numer, pdf.file(QStringLiteral("rejestr%1.pdf").arg(w.numer)), false);
        EXPECT_EQ(brakujaceWDzienniku(t, w.szukane), "");
        for (const QString &s : w.nieszukane)
            EXPECT_FALSE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }

    // The document check from the register (Ctrl+F11): two of the proposed circles filled in
    // (130 and 100 on the debit side), Ctrl+R, and its result printed with its closing line of
    // the circles' totals.
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idPK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_F11, Qt::ControlModifier);
    droga::pusc();
    TfrmDokumentyKontrola *kontrola = frmDokumentyKontrola;
    ASSERT_TRUE(kontrola) << bledyDziennikow(p).toStdString();
    // The proposed circles: the synthetic 4 and 5 accounts on the debit side (none in this chart,
    // so both empty) and 490 on the credit side; the keyboard in the first.
    ASSERT_EQ(kontrola->kregi().size(), 3);
    EXPECT_EQ(kontrola->kregi()[2].edt->toPlainText(), QStringLiteral("490;"));
    EXPECT_TRUE(kontrola->kregi()[2].rbMA->isChecked());
    ASSERT_EQ(fokus(), kontrola->kregi()[0].edt);
    klawiatura::pisz(QStringLiteral("130;"));
    klawiatura::kliknijW(kontrola->kregi()[1].edt);
    klawiatura::pisz(QStringLiteral("100;"));
    klawisz(Qt::Key_R, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(kontrola->pgcStrony->currentWidget(), kontrola->tsWynik) << bledyDziennikow(p).toStdString();
    {
        const QString t = droga::wydruk(p, kontrola->grdWynik, 31, pdf.file(QStringLiteral("kontrola.pdf")), false);
        EXPECT_EQ(brakujaceWDzienniku(t, {QStringLiteral("WYNIK KONTROLI KRęGU DOKUMENTÓW KSIĘGOWYCH"),
                                          QStringLiteral("^.*") + QRegularExpression::escape(numerPK)
                                              + QStringLiteral(" .* 1 234,50 200,00 1 234,50"),
                                          QStringLiteral("PODSUMOWANIE ") + kwoty({123450, 20000, 123450}),
                                          QStringLiteral("KONIEC WYDRUKU")}),
                  "");
    }
    kontrola->grdWynik->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmDokumentyKontrola, nullptr);

    // The unbooked document opened with F2: the accounting document and the booking simulation
    // printed from the editor, the cursor in its grid of postings.
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idRK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_F2);
    droga::pusc();
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << bledyDziennikow(p).toStdString();
    const QList<Wydruk> edytor{
        {12, idRK,
         {QStringLiteral("ZESTAWIENIE DEKRETÓW DOKUMENTU KSIĘGOWEGO ") + numerRK, QStringLiteral("Kod RK"),
          QStringLiteral("1 490 Rozliczenie kosztów ") + droga::zl(7525) + QStringLiteral(" 100 Kasa"),
          QStringLiteral("Razem ") + droga::zl(sumaRK) + QLatin1Char(' ') + droga::zl(sumaRK)},
         {QStringLiteral("Data księgowania")}},
        {18, idRK, {QStringLiteral("Numer : ") + numerRK, QStringLiteral("Zaksięgować pod datą _______________")}, {}},
        // Account 130's turnovers after booking: the booked statement's plus nothing of this
        // document; 100 and 490 carry this document's amount beside the statement's.
        {30, idRK,
         {QStringLiteral("SYMULACJA KSIEGOWANIA DOKUMENTU KSIĘGOWEGO ") + numerRK,
          QStringLiteral("100 ") + droga::zl(0) + QLatin1Char(' ') + droga::zl(7525) + QLatin1Char(' ') + droga::zl(20000) + QLatin1Char(' ') + droga::zl(7525)
              + QLatin1Char(' ') + droga::zl(20000 - 7525) + QLatin1Char(' ') + droga::zl(0),
          QStringLiteral("490 ") + droga::zl(7525) + QLatin1Char(' ') + droga::zl(0) + QLatin1Char(' ') + droga::zl(7525) + QLatin1Char(' ') + droga::zl(123450)
              + QLatin1Char(' ') + droga::zl(0) + QLatin1Char(' ') + droga::zl(123450 - 7525),
          QStringLiteral("RAZEM ") + droga::zl(7525) + QLatin1Char(' ') + droga::zl(7525), QStringLiteral("KONIEC WYDRUKU")},
         {}},
    };
    for (const Wydruk &w : edytor) {
        SCOPED_TRACE(w.numer);
        const QString t = droga::wydruk(p, d->Grid, w.numer, pdf.file(QStringLiteral("edytor%1.pdf").arg(w.numer)), false);
        EXPECT_EQ(brakujaceWDzienniku(t, w.szukane), "");
        for (const QString &s : w.nieszukane)
            EXPECT_FALSE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
    d->Grid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    ASSERT_TRUE(r->isEnabled()) << bledyDziennikow(p).toStdString();

    // The cash report booked too, the register closed, the months up to the documents' closed.
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idRK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {idRK}).toInt(), 1)
        << bledyDziennikow(p).toStdString();
    r->close();
    droga::pusc();
    ASSERT_TRUE(droga::zamknijMiesiaceDo(p, iOkres));
    ASSERT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(iOkres)) << bledyDziennikow(p).toStdString();

    // The journal numbers the close gave, read from the postings.
    QMap<int, int> nrPK, nrRK; // LP -> journal number
    {
        auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT ID_DOKUMENTU, LP, NR_DZIENNIKA FROM JV_DEKRETY ORDER BY ID"), {}, false);
        for (; q && !q->eof(); q->next())
            (q->field(0).asInteger() == idPK ? nrPK : nrRK)[q->field(1).asInteger()] = q->field(2).asInteger();
    }
    ASSERT_EQ(nrPK.size(), 2);
    ASSERT_EQ(nrRK.size(), 1);
    ASSERT_TRUE(nrPK[1] > 0 && nrPK[2] > 0 && nrRK[1] > 0);
    const QString nazwaOkresu =
        p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString().trimmed();

    // The journals window: the closed month on its tab, every posting of it.
    p.okno->akcja(QStringLiteral("actAnalizyDzienniki"))->trigger();
    droga::pusc();
    TfrmDzienniki *j = frmDzienniki;
    ASSERT_TRUE(j) << bledyDziennikow(p).toStdString();
    EXPECT_EQ(j->iOkres, iOkres);
    EXPECT_EQ(j->tabTop->tabText(j->tabTop->currentIndex()), nazwaOkresu);
    // The rows of the journals window open at the time: `j` is the second window later on.
    const auto wiersze = [&j] {
        int n = 0;
        for (j->queData->first(); !j->queData->eof(); j->queData->next())
            ++n;
        j->queData->first();
        return n;
    };
    EXPECT_EQ(wiersze(), 3);
    // Every code and its description stands whole in the code list.
    for (int i = 0; i < j->lstKod->count(); ++i) {
        const QListWidgetItem *k = j->lstKod->item(i);
        EXPECT_LE(j->lstKod->visualItemRect(k).left() + 24 + j->lstKod->fontMetrics().horizontalAdvance(k->text()),
                  j->lstKod->viewport()->width())
            << k->text().toStdString();
    }

    const QString naglowek = QStringLiteral("DZIENNIKI ZA MIESIĄC [") + nazwaOkresu + QStringLiteral("]");
    // A posting's line of the journal: on the document's first posting its number, code and
    // three dates, then the posting's number, accounts, amount, operation date and journal number.
    const auto pozycja = [](int nr, const QString &numer, const QString &kod, int lp, const droga::Wpis &k) {
        const QString dok = lp == 1 ? QRegularExpression::escape(numer + QLatin1Char(' ') + kod) + QStringLiteral(" \\S+ \\S+ \\S+ ")
                                    : QString();
        return QLatin1Char('^') + dok
               + QRegularExpression::escape(QStringLiteral("%1 %2 %3 %4").arg(lp).arg(k.wn, droga::zl(k.grosze), k.ma))
               + QStringLiteral(" \\S+ %1").arg(nr);
    };
    const auto opis = [&p](const QString &kod) {
        return p.firmaWartosc(QStringLiteral("SELECT OPIS FROM JV_KODY_DOK WHERE KOD = ?"), {kod}).toString().trimmed();
    };
    const qint64 suma = sumaPK + sumaRK;
    struct Dziennik {
        int numer;
        QStringList szukane;
    };
    const QList<Dziennik> wszystkie{
        // Per code: the journal number range and the month's turnovers, cumulated alike; no
        // off-balance turnovers.
        {24,
         {QStringLiteral("SYNTETYCZNE ZESTAWIENIE DZIENNIKÓW ROK"), QStringLiteral("W OKRESIE[") + nazwaOkresu + QLatin1Char(']'),
          QStringLiteral("PK %1 %2 %3 ")
                  .arg(opis(QStringLiteral("PK")))
                  .arg(std::min(nrPK[1], nrPK[2]))
                  .arg(std::max(nrPK[1], nrPK[2]))
              + kwoty({sumaPK, sumaPK, sumaPK, sumaPK, 0, 0, 0, 0}),
          QStringLiteral("RK %1 %2 %2 ").arg(opis(QStringLiteral("RK"))).arg(nrRK[1]) + kwoty({sumaRK, sumaRK, sumaRK, sumaRK, 0, 0, 0, 0}),
          QStringLiteral("Z przeniesienia ") + kwoty({0, 0, 0, 0, 0, 0, 0, 0}),
          QStringLiteral("Razem ") + kwoty({suma, suma, suma, suma, 0, 0, 0, 0}), QStringLiteral("KONIEC WYDRUKU")}},
        // Every posting with its journal number, the document's data on its first posting only;
        // the month's and the cumulated turnovers below, nothing from earlier months.
        {25,
         {naglowek, QStringLiteral("WSZYSTKIE REJESTRY"), pozycja(nrPK[1], numerPK, QStringLiteral("PK"), 1, dekretyPK[0]),
          pozycja(nrPK[2], numerPK, QStringLiteral("PK"), 2, dekretyPK[1]), pozycja(nrRK[1], numerRK, QStringLiteral("RK"), 1, dekretyRK[0]),
          QStringLiteral("Z przeniesienia lub poprzenie okresy ") + kwoty({0, 0, 0, 0, 0, 0, 0, 0}),
          QStringLiteral("Razem ") + kwoty({suma, suma, suma, suma, 0, 0, 0, 0}), QStringLiteral("KONIEC WYDRUKU")}},
        // One line a document under its running number within its code, the month's turnovers
        // in the closing summary.
        {26,
         {naglowek, QStringLiteral("^00001 PK \\S+ \\S+ \\S+ ") + QRegularExpression::escape(kwoty({sumaPK, sumaPK, 0, 0})),
          QStringLiteral("^00001 RK \\S+ \\S+ \\S+ ") + QRegularExpression::escape(kwoty({sumaRK, sumaRK, 0, 0})),
          QStringLiteral("Razem ") + kwoty({suma, suma, 0, 0}), QStringLiteral("Obroty miesiący poprzednich ") + kwoty({0, 0, 0, 0}),
          QStringLiteral("Obroty aktualnego miesiąca ") + kwoty({suma, suma, 0, 0}),
          QStringLiteral("Narastająco za aktualny miesiąc ") + kwoty({suma, suma, 0, 0}),
          QStringLiteral("Bilans otwarcia ") + kwoty({0, 0, 0, 0}), QStringLiteral("Łącznie ") + kwoty({suma, suma, 0, 0}),
          QStringLiteral("KONIEC WYDRUKU")}},
    };
    for (const Dziennik &w : wszystkie) {
        SCOPED_TRACE(w.numer);
        const QString t = droga::wydruk(p, j->grdGrid, w.numer, pdf.file(QStringLiteral("dziennik%1.pdf").arg(w.numer)));
        EXPECT_EQ(brakujaceWDzienniku(t, w.szukane), "");
    }

    // The cash reports' code unticked from the keyboard: the list keeps the statement's postings,
    // and the journal of the chosen registers, printed with the cursor in the quick search, names
    // every register still ticked and sums the statement alone.
    j->lstKod->setFocus();
    ASSERT_TRUE(klawiatura::strzalkamiDo([j] {
        return j->lstKod->currentItem() && j->lstKod->currentItem()->text().startsWith(QLatin1String("RK - "));
    }));
    klawisz(Qt::Key_Space);
    droga::pusc();
    EXPECT_EQ(j->lstKod->currentItem()->checkState(), Qt::Unchecked);
    EXPECT_EQ(wiersze(), 2);
    {
        const QString t = droga::wydruk(p, j->edtTekst, 25, pdf.file(QStringLiteral("bezRK.pdf")));
        EXPECT_EQ(brakujaceWDzienniku(t, {QStringLiteral("^WYBRANE DZIENNIKI REJESTRU \\[.*,PK,.*\\]"),
                                          pozycja(nrPK[1], numerPK, QStringLiteral("PK"), 1, dekretyPK[0]),
                                          QStringLiteral("Razem ") + kwoty({sumaPK, sumaPK, sumaPK, sumaPK, 0, 0, 0, 0})}),
                  "");
        EXPECT_FALSE(t.contains(numerRK)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral(",RK,"))) << t.toStdString();
    }
    // "Nic" unticks every code: an empty list; Space on the cash reports' code ticks it alone, and
    // its journal names that one register.
    j->btnNone->click();
    droga::pusc();
    EXPECT_EQ(wiersze(), 0);
    j->lstKod->setFocus();
    klawisz(Qt::Key_Space);
    droga::pusc();
    EXPECT_EQ(wiersze(), 1);
    {
        const QString t = droga::wydruk(p, j->grdGrid, 25, pdf.file(QStringLiteral("RK.pdf")));
        EXPECT_EQ(brakujaceWDzienniku(t, {QStringLiteral("WYBRANE DZIENNIKI REJESTRU [RK]"),
                                          pozycja(nrRK[1], numerRK, QStringLiteral("RK"), 1, dekretyRK[0]),
                                          QStringLiteral("Razem ") + kwoty({sumaRK, sumaRK, sumaRK, sumaRK, 0, 0, 0, 0})}),
                  "");
        EXPECT_FALSE(t.contains(numerPK)) << t.toStdString();
    }
    // Ctrl+A ticks every code again: the whole month, all the registers.
    j->lstKod->setFocus();
    klawisz(Qt::Key_A, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(j->bWszystkieKody);
    EXPECT_EQ(wiersze(), 3);
    // Esc with the cursor in the quick search closes the window.
    j->edtTekst->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmDzienniki, nullptr);

    // A user without the view right is refused the window; one who may only view the journals
    // opens them from the menu and prints the month.
    dmMain->UstalUzytkownikID(testenv::uzytkownikZPrawami(p.inst.adminDb, QStringLiteral("TfrmDzienniki"), 0, 0, 0, 0));
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actAnalizyDzienniki"))->trigger();
    droga::pusc();
    EXPECT_EQ(frmDzienniki, nullptr);
    EXPECT_GT(p.boxes.count(), 0);
    dmMain->UstalUzytkownikID(testenv::uzytkownikZPrawami(p.inst.adminDb, QStringLiteral("TfrmDzienniki"), 1, 0, 0, 0));
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actAnalizyDzienniki"))->trigger();
    droga::pusc();
    j = frmDzienniki;
    ASSERT_TRUE(j) << bledyDziennikow(p).toStdString();
    EXPECT_EQ(wiersze(), 3);
    {
        const QString t = droga::wydruk(p, j->grdGrid, 25, pdf.file(QStringLiteral("podglad.pdf")));
        EXPECT_EQ(brakujaceWDzienniku(t, {QStringLiteral("WSZYSTKIE REJESTRY"), pozycja(nrRK[1], numerRK, QStringLiteral("RK"), 1, dekretyRK[0]),
                                          QStringLiteral("Razem ") + kwoty({suma, suma, suma, suma, 0, 0, 0, 0})}),
                  "");
    }
    // The registers' summary once more, its preview used from the keyboard: Ctrl+F saves it as a
    // PDF, Esc closes it, and the keyboard is back in the journal.
    {
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *okno) {
            auto *w = static_cast<TfrmSelect *>(okno);
            const int wiersz = int(w->numery().indexOf(QStringLiteral("24")));
            w->lstWydruk->setFocus();
            EXPECT_TRUE(klawiatura::strzalkamiDo([w, wiersz] { return w->lstWydruk->currentRow() == wiersz; }));
            klawisz(Qt::Key_Return);
        });
        p.boxes.clear();
        p.boxes.answer(testenv::Button::No);
        const QString plik = pdf.file(QStringLiteral("klawisze.pdf"));
        testenv::UzyciePodgladu podglad(plik);
        QApplication::setActiveWindow(p.okno.get());
        j->grdGrid->setFocus();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        droga::pusc();
        EXPECT_TRUE(wybor.fired());
        EXPECT_TRUE(podglad.seen()) << bledyDziennikow(p).toStdString();
        EXPECT_EQ(podglad.uwagi(), QStringList());
        EXPECT_EQ(brakujaceWDzienniku(testenv::pdfLines(plik).join(QLatin1Char('\n')),
                                      {QStringLiteral("Razem ") + kwoty({suma, suma, suma, suma, 0, 0, 0, 0})}),
                  "");
        EXPECT_TRUE(fokus() && j->isAncestorOf(fokus()));
    }
    j->close();
    droga::pusc();
}

} // namespace
