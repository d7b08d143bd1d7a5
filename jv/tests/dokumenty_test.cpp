// A bookkeeper's road through JV from the keyboard, on an installation as a new user makes it
// (the first login upgrading the company database): three accounts made in the chart of
// accounts, the settlement account 201 keeping the counterparties' accounts; a counterparty
// made in its register with its account under 201; the document register from the menu, a new
// document with two postings, the second on the counterparty's account found by the start of
// its name; back in the register on it, booked and read-only after; the months up to the
// document's closed in the ledger administrator, the turnovers of the synthetic accounts and
// the month's journal on screen and printed, read back from the PDF, every figure reckoned
// here from the postings.

#include "droga.h"
#include "program.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmkartotekowe.h"
#include "counterparties/tfrmkontrahent.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/analyses/tfrmdzienniki.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "printouts/tfrmselect.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"
#include "testing/aktualna.h"
#include "testing/dbfixture.h"
#include "bases/tfrmqzzest.h"
#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QMap>
#include <QTest>
#include <QCheckBox>
#include <QAbstractButton>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

TEST(DocumentRoad, ABookkeeperEntersPostsAndBooksADocumentFromTheKeyboard)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(haslo.fired()) << "the first login upgrades the new company database";
    const int iOkres = dmMain->PobierzOkresJV();

    // The chart of accounts from the menu's keys: the bank, the cost settlement and the
    // settlements with counterparties, whose analytic accounts are the counterparties'.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << p.boxes.texts().join('|').toStdString();
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"));
    droga::konto(plan, QStringLiteral("201"), QStringLiteral("Rozrachunki z odbiorcami i dostawcami"), true);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(NAZWA_WYSWIETLANA || ':' || DOZ_KSIEG || BILANSOWE || ROZRACHUNKOWE "
                                            "|| SLOWNIK_RODZAJ, ' ') FROM (SELECT NAZWA_WYSWIETLANA, DOZ_KSIEG, BILANSOWE, "
                                            "ROZRACHUNKOWE, SLOWNIK_RODZAJ FROM JV_PLANKONT "
                                            "WHERE NAZWA_WYSWIETLANA IN ('130', '201', '490') ORDER BY 1)"))
                  .toString(),
              QStringLiteral("130:1100 201:1112 490:1100"));
    plan->close();
    droga::pusc();

    // The counterparty register from the menu: Ins, the names typed, "Utwórz konta w JV" with
    // 201 ticked and "Załóż konta", Ctrl+S on the card.
    p.okno->akcja(QStringLiteral("actKontrahenci"))->trigger();
    droga::pusc();
    auto *kontrahenci = qobject_cast<TfrmKontrahent *>(p.okno->findMdiChild(QStringLiteral("TfrmKontrahent")));
    ASSERT_TRUE(kontrahenci) << p.boxes.texts().join('|').toStdString();
    kontrahenci->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(p.okno->findMdiChild(QStringLiteral("TEdycjaKontrahenta")));
    ASSERT_TRUE(karta) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), karta->edtNip);
    const QString kod = karta->edtKodJV->text();
    ASSERT_FALSE(kod.isEmpty()) << "a new card proposes the next code";
    ASSERT_TRUE(tabDo(karta->edtSkrot));
    pisz(QStringLiteral("ALFA"));
    ASSERT_TRUE(tabDo(karta->edtPelna));
    pisz(QStringLiteral("Alfa Handel Spółka z o.o."));
    ASSERT_TRUE(tabDo(karta->btnKontaJV));
    klawisz(Qt::Key_Space);
    TfrmKartotekowe *wybor = frmKartotekowe;
    ASSERT_TRUE(wybor) << p.boxes.texts().join('|').toStdString();
    EXPECT_FALSE(karta->isEnabled());
    ASSERT_TRUE(tabDo(wybor->lstKonto));
    ASSERT_TRUE(klawiatura::strzalkamiDo([wybor] {
        return wybor->lstKonto->currentItem() && wybor->lstKonto->currentItem()->text() == QLatin1String("201");
    }));
    EXPECT_EQ(wybor->edtNazwa->text(), QStringLiteral("Rozrachunki z odbiorcami i dostawcami"));
    klawisz(Qt::Key_Space);
    EXPECT_EQ(wybor->lstKonto->currentItem()->checkState(), Qt::Checked);
    ASSERT_TRUE(tabDo(wybor->btnZaloz));
    klawisz(Qt::Key_Space);
    droga::pusc();
    EXPECT_EQ(frmKartotekowe, nullptr);
    ASSERT_TRUE(karta->isEnabled());
    ASSERT_TRUE(fokus() && karta->isAncestorOf(fokus())) << "the keyboard is back on the card";
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TEdycjaKontrahenta")), nullptr) << p.boxes.texts().join('|').toStdString();
    const int kontrahent =
        p.firmaWartosc(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = ?"), {kod}).toInt();
    ASSERT_GT(kontrahent, 0);
    // The analytic account under 201 ends with the counterparty's code and is bound to it.
    const QString konto201 = QStringLiteral("201-") + kod;
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(P.NAZWA_WYSWIETLANA || ' ' || P.NAZWA || ' ' || P.SLOWNIK_NALEZY || ' ' || "
                                            "IIF(P.SLOWNIK_ID = ?, 'tak', 'nie') || ' ' || P.ROZRACHUNKOWE, '|') FROM JV_PLANKONT P "
                                            "JOIN JV_PLANKONT S ON S.ID = P.ID_NAD WHERE S.NAZWA_WYSWIETLANA = '201'"),
                             {kontrahent})
                  .toString(),
              konto201 + QStringLiteral(" Alfa Handel Spółka z o.o. 2 tak 1"));
    kontrahenci->close();
    droga::pusc();

    // The register from the menu's keys.
    p.okno->activateWindow();
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), r->grdGrid);

    // Ins: a new document and its head typed.
    klawisz(Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << p.boxes.texts().join('|').toStdString();
    EXPECT_FALSE(r->isEnabled());
    EXPECT_EQ(fokus(), d->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    pisz(QStringLiteral("Wyciąg bankowy nr 7"));

    // Two postings through the posting editor: a cost settled from the bank, and the
    // counterparty's payment, its account found by the start of its name typed on the credit side.
    struct Dekret {
        QString wn, ma, kwota;
        qint64 grosze;
    } const dekrety[] = {{QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("100,00"), 10000},
                         {QStringLiteral("130"), konto201, QStringLiteral("23,45"), 2345}};
    int id = 0;
    for (const Dekret &k : dekrety) {
        // The first Ins saves the new head before the posting editor opens.
        klawisz(Qt::Key_Insert);
        TfrmDekretDane *e = frmDekretDane;
        ASSERT_TRUE(e) << p.boxes.texts().join('|').toStdString();
        id = d->iIdDokumentu;
        ASSERT_GT(id, 0);
        ASSERT_TRUE(tabDo(e->edtWN));
        pisz(k.wn);
        if (k.ma == konto201) {
            ASSERT_TRUE(tabDo(e->edtOpisMA));
            pisz(QStringLiteral("Alfa"));
            // No account is named so: the chart opens on the names starting so, Enter takes it.
            klawisz(Qt::Key_Tab);
            auto *wyborKonta = qobject_cast<TfrmPlanKont *>(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")));
            ASSERT_TRUE(wyborKonta) << p.boxes.texts().join('|').toStdString();
            EXPECT_FALSE(e->isEnabled());
            ASSERT_EQ(wyborKonta->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), konto201);
            ASSERT_TRUE(fokus() && wyborKonta->isAncestorOf(fokus()));
            klawisz(Qt::Key_Return);
            droga::pusc();
            ASSERT_TRUE(e->isEnabled());
            EXPECT_EQ(e->edtMA->text(), konto201);
            EXPECT_EQ(e->edtOpisMA->text(), QStringLiteral("Alfa Handel Spółka z o.o."));
            // A settlement account: the keyboard goes on to its bill number.
            EXPECT_EQ(fokus(), e->edtNumer);
            pisz(QStringLiteral("W/7"));
        } else {
            ASSERT_TRUE(tabDo(e->edtMA));
            pisz(k.ma);
        }
        ASSERT_TRUE(tabDo(e->edtKwota));
        pisz(k.kwota);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << p.boxes.texts().join('|').toStdString();
        // The keyboard is back in the document editor.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.okno->activeMdiChild(), d);
        ASSERT_TRUE(fokus() && d->isAncestorOf(fokus()));
    }
    QStringList zapisane;
    QStringList oczekiwane;
    for (const Dekret &k : dekrety)
        oczekiwane << k.wn + QLatin1Char(' ') + k.ma + QLatin1Char(' ') + sys::Decimal(k.grosze, 2).toString();
    {
        auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT NAZWA_WN, NAZWA_MA, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                                    {id}, false);
        for (; q && !q->eof(); q->next())
            zapisane << q->field(0).asString().trimmed() + QLatin1Char(' ') + q->field(1).asString().trimmed() + QLatin1Char(' ')
                            + q->field(2).asDecimal().toString();
    }
    EXPECT_EQ(zapisane, oczekiwane);
    // The payment is an item of the counterparty's account under its bill number.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(R.RACH_PAR || ' ' || R.KWOTA_MA) FROM JV_ROZRACHUNKI R "
                                            "JOIN JV_PLANKONT K ON K.ID = R.ID_KONTO WHERE K.NAZWA_WYSWIETLANA = ?"),
                             {konto201})
                  .toString(),
              QStringLiteral("W/7 23.45"));

    // Tab leads from the postings back to the head; Ctrl+S with the head unchanged since the
    // postings were saved still hands the document back.
    qint64 suma = 0;
    for (const Dekret &k : dekrety)
        suma += k.grosze;
    ASSERT_TRUE(d->Grid->hasFocus());
    ASSERT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(r->isEnabled()) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(r->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT KOMPLETNY || ' ' || SUMA_WINIEN || ' ' || ID_OKRESU FROM JV_DOKUMENTY "
                                            "WHERE ID = ?"),
                             {id})
                  .toString(),
              QStringLiteral("1 %1 %2").arg(sys::Decimal(suma, 2).toString()).arg(iOkres));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Wyciąg bankowy nr 7"));

    // Ctrl+K books it; F2 then shows it read-only.
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(), 1)
        << p.boxes.texts().join('|').toStdString();
    // With the register open on its documents, nothing of the session holds back the engine's
    // oldest transaction, so nothing of this work is left for the next reader to clean up.
    EXPECT_LE(p.firmaWartosc(QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toInt(), 3);
    EXPECT_LE(p.firmaWartosc(QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_ACTIVE FROM MON$DATABASE")).toInt(), 3);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), id));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_F2);
    d = frmDokumentyDane;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->bEdycja);
    EXPECT_FALSE(d->cmbKod->isEnabled());
    EXPECT_FALSE(d->edtTresc->isEnabled());
    klawisz(Qt::Key_Escape);
    EXPECT_TRUE(r->isEnabled());
    r->close();
    droga::pusc();

    // The ledger administrator closes the months in turn up to the document's.
    ASSERT_TRUE(droga::zamknijMiesiaceDo(p, iOkres));
    EXPECT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(iOkres)) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.texts().contains(
        QStringLiteral("Miesiąc [%1] zamknięty poprawnie")
            .arg(p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString())))
        << p.boxes.texts().join('|').toStdString();

    // Each synthetic account's turnovers in the month, reckoned from the postings.
    struct Obrot {
        QString konto;
        qint64 wn = 0, ma = 0;
    };
    QList<Obrot> obroty;
    auto obrot = [&obroty](const QString &symbol) -> Obrot & {
        const QString synt = symbol.left(3);
        for (Obrot &o : obroty)
            if (o.konto == synt)
                return o;
        obroty.append({synt});
        return obroty.last();
    };
    for (const Dekret &k : dekrety) {
        obrot(k.wn).wn += k.grosze;
        obrot(k.ma).ma += k.grosze;
    }
    std::sort(obroty.begin(), obroty.end(), [](const Obrot &a, const Obrot &b) { return a.konto < b.konto; });
    ASSERT_EQ(obroty.size(), 3);

    // The turnovers of the synthetic accounts on screen and printed, read back from the PDF.
    testenv::TempFolder pdf;
    p.okno->akcja(QStringLiteral("actAnalizyStanyObrotSynt"))->trigger();
    droga::pusc();
    ASSERT_TRUE(frmObrotySynt) << p.boxes.texts().join('|').toStdString();
    {
        QStringList naEkranie, oczekiwaneObroty;
        fb::Query *q = frmObrotySynt->queData;
        for (q->first(); !q->eof(); q->next())
            naEkranie << q->fieldByName(QStringLiteral("KONTO")).asString() + QLatin1Char(' ')
                             + q->fieldByName(QStringLiteral("MIES_WN")).asDecimal().toString() + QLatin1Char(' ')
                             + q->fieldByName(QStringLiteral("MIES_MA")).asDecimal().toString();
        for (const Obrot &o : obroty)
            oczekiwaneObroty << o.konto + QLatin1Char(' ') + sys::Decimal(o.wn, 2).toString() + QLatin1Char(' ')
                                    + sys::Decimal(o.ma, 2).toString();
        EXPECT_EQ(naEkranie, oczekiwaneObroty);
    }
    const QString tObroty = droga::wydruk(p, frmObrotySynt->grdGrid, 7, pdf.file(QStringLiteral("obroty.pdf")));
    ASSERT_FALSE(tObroty.isEmpty()) << "pdftotext read nothing";
    // Each account's line: no opening balance, the month's turnovers, the same from the year's
    // start, and the closing balance on its side; the total of each column below.
    const QMap<QString, QString> nazwy{{QStringLiteral("130"), QStringLiteral("Rachunek bieżący")},
                                       {QStringLiteral("201"), QStringLiteral("Rozrachunki z odbiorcami i dostawcami")},
                                       {QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów")}};
    const auto kolumny = [](qint64 wn, qint64 ma) {
        const qint64 saldo = wn - ma;
        return QStringList{droga::zl(0), droga::zl(0), droga::zl(wn), droga::zl(ma), droga::zl(wn), droga::zl(ma), droga::zl(0), droga::zl(0), droga::zl(saldo > 0 ? saldo : 0),
                           droga::zl(saldo < 0 ? -saldo : 0)}
            .join(QLatin1Char(' '));
    };
    QStringList linieObrotow = tObroty.split(QLatin1Char('\n'));
    for (const Obrot &o : obroty)
        EXPECT_TRUE(linieObrotow.contains(o.konto + QLatin1Char(' ') + nazwy.value(o.konto) + QLatin1Char(' ') + kolumny(o.wn, o.ma)))
            << o.konto.toStdString() << "\n" << tObroty.toStdString();
    qint64 saldaWn = 0, saldaMa = 0;
    for (const Obrot &o : obroty)
        (o.wn > o.ma ? saldaWn : saldaMa) += o.wn > o.ma ? o.wn - o.ma : o.ma - o.wn;
    EXPECT_TRUE(linieObrotow.contains(QStringLiteral("Razem ") + QStringList{droga::zl(0), droga::zl(0), droga::zl(suma), droga::zl(suma), droga::zl(suma), droga::zl(suma), droga::zl(0),
                                                                            droga::zl(0), droga::zl(saldaWn), droga::zl(saldaMa)}
                                                                     .join(QLatin1Char(' '))))
        << tObroty.toStdString();
    frmObrotySynt->close();
    droga::pusc();

    // The journal: the closed month on its tab, the postings with their journal numbers.
    p.okno->akcja(QStringLiteral("actAnalizyDzienniki"))->trigger();
    droga::pusc();
    TfrmDzienniki *j = frmDzienniki;
    ASSERT_TRUE(j) << p.boxes.texts().join('|').toStdString();
    EXPECT_FALSE(j->pnlInfo->isVisible());
    EXPECT_EQ(j->iOkres, iOkres);
    QStringList wiersze, oczekiwaneWiersze;
    for (j->queData->first(); !j->queData->eof(); j->queData->next())
        wiersze << j->queData->fieldByName(QStringLiteral("NR_DZIENNIKA")).asString() + QLatin1Char(' ')
                       + j->queData->fieldByName(QStringLiteral("KWOTA")).asDecimal().toString();
    for (int i = 0; i < int(std::size(dekrety)); ++i)
        oczekiwaneWiersze << QString::number(i + 1) + QLatin1Char(' ') + sys::Decimal(dekrety[i].grosze, 2).toString();
    EXPECT_EQ(wiersze, oczekiwaneWiersze);

    // Ctrl+P, the journal of the chosen registers, saved from the preview and read back.
    const QString t = droga::wydruk(p, j->grdGrid, 25, pdf.file(QStringLiteral("dziennik.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing";
    const QString numer = p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toString();
    QStringList szukane{QStringLiteral("WSZYSTKIE REJESTRY"), numer + QStringLiteral(" PK ")};
    for (int i = 0; i < int(std::size(dekrety)); ++i)
        szukane << QStringLiteral("%1 %2 %3 %4 ").arg(i + 1).arg(dekrety[i].wn, droga::zl(dekrety[i].grosze), dekrety[i].ma);
    szukane << QStringLiteral(" %1 W/7 ").arg(konto201);
    szukane << QStringLiteral("Razem ") + droga::zl(suma) + QLatin1Char(' ') + droga::zl(suma);
    for (const QString &s : szukane)
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    j->close();
    droga::pusc();
}

} // namespace

// The register's own Ctrl+Alt+P (booked / not booked) shares its key with the main menu's
// chart of accounts: with the focus in the register the register's action runs, and Qt
// reports no ambiguity; outside it the menu's item opens the chart.
TEST(DocumentRoad, TheRegistersOwnShortcutWinsOverTheMenusWhileItHasTheFocus)
{
    program::Program p;
    testenv::QtMessages messages;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse);
    p.okno->activateWindow();
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r);
    ASSERT_EQ(fokus(), r->grdGrid);
    // The booking criterion shown, by its checked item.
    const auto kryterium = [r] {
        const QList<QRadioButton *> pozycje = static_cast<QObject *>(r->rgKsiegowanie)->findChildren<QRadioButton *>();
        for (int i = 0; i < pozycje.size(); ++i)
            if (pozycje[i]->isChecked())
                return i;
        return -1;
    };
    const int przed = kryterium();

    klawisz(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kryterium(), (przed + 1) % 3);
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")), nullptr);
    EXPECT_TRUE(messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty())
        << qPrintable(messages.all().join(QLatin1Char('\n')));

    // In the quick search too the key is the register's.
    r->edtTekst->setFocus();
    klawisz(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kryterium(), (przed + 2) % 3);
    EXPECT_TRUE(r->edtTekst->text().isEmpty()) << qPrintable(r->edtTekst->text());
    p.zamknij();
}

// The year close as a bookkeeper walks it on a new installation whose next year's database is
// registered and at the program's version: the year's booked postings, the ledger
// administrator's "Zamknięcie roku" and its pages from the keyboard (Ctrl+D), the conversion
// question naming both databases and years (answered No: the next year's chart is there), and
// the opening balance in the next year's database holding each carried balance reckoned here.
TEST(YearCloseRoad, TheOpeningBalanceOfTheNextYearCarriesTheYearsBalances)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    const int rok = program::dataPracy().year();
    const QString nast = p.folder.path() + QStringLiteral("/firma_nast.fdb");
    testenv::podstawBazeAktualna(nast);
    p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                           "SELECT MAX(ID) + 1, 'Firma nast', ?, ?, 1, 0, 'TEST', CURRENT_TIMESTAMP FROM AD_BAZY"),
            {nast, rok + 1});
    p.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ? WHERE ID = ?"), {nast, p.bazaId()});
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(dmMain->dbNast->connected()) << "the next year's database is opened at login";

    // The chart in both years and the year's booked postings, as the ledger holds them.
    struct Dekret {
        int miesiac;
        const char *wn, *ma;
        qint64 grosze;
    } const dekrety[] = {{1, "130", "800", 100000}, {3, "800", "130", 25000}, {5, "401", "130", 12345}};
    for (const QString &baza : {p.inst.companyDb, nast})
        for (const char *symbol : {"130", "401", "800"})
            testenv::runStatement(baza, QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                                                       "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, "
                                                       "?, ?, ?, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
                                  {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});
    for (const Dekret &d : dekrety) {
        const int dok = p.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        const QDateTime dzien(QDate(rok, d.miesiac, 10), QTime());
        p.firmaWartosc(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                      "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, ?, 5, ?, ?, ?, ?, ?, ?, 'TEST', "
                                      "CURRENT_TIMESTAMP)"),
                       {dok, d.miesiac, QStringLiteral("PK/%1").arg(dok), dok, QString::number(dok), dok, dzien, dzien});
        p.firmaWartosc(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                                      "NAZWA_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, 1, "
                                      "'Dekret', (SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?), ?, "
                                      "(SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?), ?, CAST(? AS NUMERIC(15,2)), ?, 'TEST', "
                                      "CURRENT_TIMESTAMP)"),
                       {dok, d.miesiac, QLatin1String(d.wn), QLatin1String(d.wn), QLatin1String(d.ma), QLatin1String(d.ma),
                        QString::number(d.grosze / 100.0, 'f', 2), dzien});
        p.firmaWartosc(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    }
    // The balances carried, reckoned from the postings: debit minus credit.
    auto saldo = [&](const char *konto) {
        qint64 s = 0;
        for (const Dekret &d : dekrety)
            s += (qstrcmp(d.wn, konto) == 0 ? d.grosze : 0) - (qstrcmp(d.ma, konto) == 0 ? d.grosze : 0);
        return s;
    };
    QStringList oczekiwane;
    for (const char *konto : {"130", "401", "800"}) {
        const qint64 s = saldo(konto);
        if (s != 0)
            oczekiwane << QStringLiteral("%1 %2 %3").arg(s > 0 ? QStringLiteral("WN") : QStringLiteral("MA"), QLatin1String(konto),
                                                          sys::Decimal(s > 0 ? s : -s, 2).toString());
    }
    ASSERT_EQ(oczekiwane.size(), 3);
    std::sort(oczekiwane.begin(), oczekiwane.end());

    // Administrator JV → the month tab → "Zamknięcie roku"; every balance account carried
    // summed; Ctrl+D through the pages; No to the conversion; the success box.
    QStringList pytania;
    const bool bAdmin = droga::wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        a->pgAdmin->setCurrentWidget(a->tbsZamkMies);
        auto *start = a->findChild<QAbstractButton *>(QStringLiteral("btnZamknijRok"));
        EXPECT_TRUE(start);
        if (!start) {
            a->close();
            return;
        }
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Space);
        droga::pusc();
        EXPECT_TRUE(a->bKreator);
        QTest::keyClick(a, Qt::Key_D, Qt::ControlModifier);
        for (QCheckBox *c : a->strKonta[0].wiersze->findChildren<QCheckBox *>()) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Space);
            if (auto *s = a->findChild<QRadioButton *>(QStringLiteral("rgS") + c->objectName().mid(3))) {
                s->setFocus();
                QTest::keyClick(s, Qt::Key_Space);
            }
        }
        EXPECT_EQ(a->strKonta[0].edtWybor->text(), QStringLiteral("130S;401S;800S;"));
        QTest::keyClick(a, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(a, Qt::Key_D, Qt::ControlModifier);
        p.boxes.clear();
        p.boxes.answer(testenv::Button::No);
        QTest::keyClick(a, Qt::Key_D, Qt::ControlModifier);
        droga::pusc();
        pytania = p.boxes.texts();
        EXPECT_GT(a->iDokumentBO, 0);
        a->close();
    });
    ASSERT_TRUE(bAdmin);
    ASSERT_EQ(pytania.size(), 2) << pytania.join('|').toStdString();
    EXPECT_TRUE(pytania[0].endsWith(QStringLiteral("do bazy [Firma nast] na przełomie lat %1/%2??").arg(rok).arg(rok + 1)))
        << pytania[0].toStdString();
    EXPECT_EQ(pytania[1], QStringLiteral("Utworzono bilans otwarcia nowego roku."));

    // The next year's month 0: one document with the carried balances on the next year's accounts.
    QStringList bo;
    testenv::runStatement(nast,
                          QStringLiteral("SELECT IIF(D.ID_KONTO_WN > 0, 'WN ' || D.NAZWA_WN, 'MA ' || D.NAZWA_MA), D.KWOTA FROM JV_DEKRETY D "
                                         "JOIN JV_PLANKONT K ON K.ID = IIF(D.ID_KONTO_WN > 0, D.ID_KONTO_WN, D.ID_KONTO_MA) "
                                         "WHERE D.ID_OKRESU = 0 ORDER BY 1"),
                          {}, &bo);
    EXPECT_EQ(bo, oczekiwane);
    EXPECT_EQ(testenv::runStatement(nast, QStringLiteral("SELECT COUNT(*) || ' ' || MIN(NUMER_DOK) FROM JV_DOKUMENTY WHERE ID_OKRESU = 0"))
                  .toString(),
              QStringLiteral("1 BO/00001"));
}
