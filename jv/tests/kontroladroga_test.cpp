// The ledger administrator's checks and repairs as a chief accountant walks them from the
// keyboard: two documents typed into the register, then faults planted as a damaged database
// holds them (a document whose stored sums differ from its postings, a posting that lost the
// link to its account); the control tab's checks ticked with the space bar and run with
// Ctrl+Shift+K, the findings shown in the report window and printed from it to a PDF read back,
// the books repaired and the same checks clean on the next run; then the documents booked by
// their kind on the booking tab and unbooked again.

#include "droga.h"
#include "program.h"

#include "corelib/printing/tfrmraport.h"
#include "corelib/session/sesja.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmplankont.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using droga::nacisnij;
using droga::naZakladke;
using klawiatura::klawisz;
using klawiatura::tabDo;

QStringList linie(const QListWidget *l)
{
    QStringList w;
    for (int i = 0; i < l->count(); ++i)
        w << l->item(i)->text();
    return w;
}

// The check list's items of these rows ticked with the arrows and the space bar.
void zaznaczWiersze(QListWidget *l, const QList<int> &wiersze)
{
    ASSERT_TRUE(tabDo(l));
    for (int w : wiersze) {
        ASSERT_TRUE(klawiatura::strzalkamiDo([l, w] { return l->currentRow() == w; })) << w;
        klawisz(Qt::Key_Space);
        EXPECT_EQ(l->item(w)->checkState(), Qt::Checked) << w;
    }
}

// Ctrl+Shift+K answered Yes to the run and No to the backup; the report window, once shown,
// printed with Ctrl+P to `pdf` (when given) and closed with Esc. True when the window showed.
bool uruchomKontrole(program::Program &p, TfrmKelmAdmin *a, const QString &pdf)
{
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No);
    bool bRaport = false;
    auto druk = testenv::whenDialogShown(QStringLiteral("QPrintDialog"), [pdf](QDialog *d) {
        auto *o = qobject_cast<QPrintDialog *>(d);
        o->printer()->setOutputFormat(QPrinter::PdfFormat);
        o->printer()->setOutputFileName(pdf);
        o->done(QDialog::Accepted);
    });
    QTimer raport;
    raport.setInterval(20);
    QObject::connect(&raport, &QTimer::timeout, [&] {
        if (!frmRaport || !frmRaport->isVisible())
            return;
        raport.stop();
        bRaport = true;
        // Each finding reads whole, with no need to scroll sideways.
        QCoreApplication::processEvents();
        const QPlainTextEdit *t = frmRaport->rtRaport;
        for (const QString &s : t->toPlainText().split(QLatin1Char('\n')))
            EXPECT_LE(t->fontMetrics().horizontalAdvance(s), t->viewport()->width()) << s.toStdString();
        QApplication::setActiveWindow(frmRaport->window());
        frmRaport->rtRaport->setFocus();
        if (!pdf.isEmpty()) {
            klawisz(Qt::Key_P, Qt::ControlModifier);
            // The desktop gives the keyboard back to the report once the print dialog goes.
            QApplication::setActiveWindow(frmRaport->window());
            frmRaport->rtRaport->setFocus();
        }
        klawisz(Qt::Key_Escape);
    });
    raport.start();
    a->chbOper->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    droga::pusc();
    raport.stop();
    QApplication::setActiveWindow(a);
    EXPECT_EQ(druk.fired(), !pdf.isEmpty());
    return bRaport;
}

TEST(ControlRoad, PlantedFaultsFoundRepairedAndPrintedThenDocumentsBookedAndUnbookedByKind)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();

    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << p.boxes.texts().join('|').toStdString();
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"));
    droga::konto(plan, QStringLiteral("800"), QStringLiteral("Fundusz jednostki"));
    plan->close();
    droga::pusc();

    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    const int dokA = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Wpłata funduszu"),
                                     {{QStringLiteral("130"), QStringLiteral("800"), QStringLiteral("1000,00"), 100000}});
    const int dokB = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Koszty"),
                                     {{QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("250,50"), 25050}});
    ASSERT_GT(dokA, 0);
    ASSERT_GT(dokB, 0);
    r->close();
    droga::pusc();

    const QString baza = p.inst.companyDb;
    const auto wartosc = [&](const QString &sql, const QVariantList &par = {}) { return p.firmaWartosc(sql, par).toString(); };
    const QString numerB = wartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dokB});
    const QString numerA = wartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dokA});
    const QString id800 = wartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NUMER = '800'"));
    // The faults a damaged database holds: B's stored sums apart from its posting, and A's
    // posting on 800 cut from its account while its symbol stays.
    testenv::runStatement(baza, QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 999, SUMA_MA = 999 WHERE ID = ?"), {dokB});
    testenv::runStatement(baza, QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_MA = 0 WHERE ID_DOKUMENTU = ?"), {dokA});
    ASSERT_EQ(wartosc(QStringLiteral("SELECT CAST(SUMA_WINIEN AS VARCHAR(20)) FROM JV_DOKUMENTY WHERE ID = ?"), {dokB}), QStringLiteral("999.00"));
    ASSERT_EQ(wartosc(QStringLiteral("SELECT ID_KONTO_MA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dokA}), QStringLiteral("0"));

    const QString pdf = p.folder.file(QStringLiteral("kontrola.pdf"));
    QStringList pierwsza, druga, wydruk, ksiegowanie;
    QString plik1, plik2, zaksiegowane, odksiegowane;
    bool bRaport1 = false, bRaport2 = false;
    int iWierszeKsieg = -1, iWierszeOdksieg = -1;
    const bool bAdmin = droga::wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        QApplication::setActiveWindow(a);
        naZakladke(a, a->tbsKontrola);
        // The numbering (1), the posting links (3) and the document sums (4).
        zaznaczWiersze(a->chbOper, {0, 2, 3});
        bRaport1 = uruchomKontrole(p, a, pdf);
        pierwsza = linie(a->lstKontrola);
        plik1 = a->sPlikRaportu;
        wydruk = testenv::pdfLines(pdf);
        // The same checks again find nothing to mend.
        bRaport2 = uruchomKontrole(p, a, QString());
        druga = linie(a->lstKontrola);
        plik2 = a->sPlikRaportu;

        // The booking tab: the kind PK ticked with the space bar marks both documents.
        naZakladke(a, a->tbsOdksieguj);
        iWierszeKsieg = a->iWiersze;
        int pk = -1;
        for (int i = 0; i < a->chlRodzaj->count(); ++i)
            if (a->chlRodzaj->item(i)->text().startsWith(QLatin1String("PK - ")))
                pk = i;
        ASSERT_GE(pk, 0);
        zaznaczWiersze(a->chlRodzaj, {pk});
        EXPECT_EQ(a->iZaznaczone, 2);
        p.boxes.clear();
        nacisnij(a, "btnZaksiegujDokumenty");
        ksiegowanie << p.boxes.texts();
        zaksiegowane = wartosc(QStringLiteral("SELECT LIST(ZAKSIEGOWANY || IIF(DATA_KSIEGOWANIA IS NULL, '-', '+'), ' ') "
                                              "FROM (SELECT * FROM JV_DOKUMENTY ORDER BY ID)"));
        // Unbooking: the blank operation lists the booked documents, the kind marks them again.
        droga::wybierz(a->rgDokKsieg, QStringLiteral(" "));
        iWierszeOdksieg = a->iWiersze;
        // The kind stays ticked but its marks went with the new list: unticked and ticked again.
        EXPECT_EQ(a->iZaznaczone, 0);
        EXPECT_EQ(a->chlRodzaj->item(pk)->checkState(), Qt::Checked);
        ASSERT_TRUE(tabDo(a->chlRodzaj));
        ASSERT_EQ(a->chlRodzaj->currentRow(), pk);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(a->iZaznaczone, 0);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(a->iZaznaczone, 2);
        p.boxes.clear();
        nacisnij(a, "btnZaksiegujDokumenty");
        ksiegowanie << p.boxes.texts();
        odksiegowane = wartosc(QStringLiteral("SELECT LIST(ZAKSIEGOWANY || IIF(DATA_KSIEGOWANIA IS NULL, '-', '+'), ' ') "
                                              "FROM (SELECT * FROM JV_DOKUMENTY ORDER BY ID)"));
    });
    ASSERT_TRUE(bAdmin) << p.boxes.texts().join('|').toStdString();

    // The findings name both documents and the repairs done.
    EXPECT_TRUE(bRaport1) << "the report window shows the findings";
    const QString tekst = pierwsza.join(QLatin1Char('\n'));
    // Documents typed through the editor leave every counter in step: the numbering's check,
    // framed by its title, finds nothing to mend.
    {
        const qsizetype od = pierwsza.indexOf(QStringLiteral("1. Kontrola Genaratorów oraz numeracji kodów dokumnetów"));
        const qsizetype doo = pierwsza.indexOf(QStringLiteral("3. Kontrola powiązań planu kont z dekretami"));
        ASSERT_GE(od, 0) << tekst.toStdString();
        ASSERT_GT(doo, od) << tekst.toStdString();
        const QStringList numeracja = pierwsza.mid(od + 1, doo - od - 1);
        EXPECT_TRUE(numeracja.contains(QStringLiteral("Kontrola numeracji nie wymagała naprawy"))) << tekst.toStdString();
        EXPECT_FALSE(numeracja.join(QLatin1Char('\n')).contains(QStringLiteral("Naprawiono"))) << tekst.toStdString();
    }
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("3. Kontrola powiązań planu kont z dekretami"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Naprawiono ") + numerA)) << tekst.toStdString();
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("4. Kontrola kompletności dokumentów"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(numerB + QStringLiteral(" WN=[999.00] MA=[999.00]"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Poprawiono sumy dokumentu ") + numerB)) << tekst.toStdString();
    // The printout holds what the list shows.
    const QString druk = wydruk.join(QLatin1Char('\n'));
    EXPECT_TRUE(druk.contains(QStringLiteral("Poprawiono sumy dokumentu ") + numerB)) << druk.toStdString();
    EXPECT_TRUE(druk.contains(QStringLiteral("4. Kontrola kompletności dokumentów"))) << druk.toStdString();
    // The report file holds the same lines, in code page 1250.
    ASSERT_FALSE(plik1.isEmpty());
    QFile f(plik1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zawartosc = f.readAll();
    EXPECT_TRUE(zawartosc.contains(QByteArray("4. Kontrola kompletno\x9C" "ci dokument\xF3w\r\n"))) << zawartosc.toStdString();

    // The books mended, and the next run says so.
    EXPECT_EQ(wartosc(QStringLiteral("SELECT SUMA_WINIEN || ' ' || SUMA_MA FROM JV_DOKUMENTY WHERE ID = ?"), {dokB}),
              QStringLiteral("250.50 250.50"));
    EXPECT_EQ(wartosc(QStringLiteral("SELECT ID_KONTO_MA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dokA}), id800);
    EXPECT_TRUE(bRaport2);
    EXPECT_TRUE(druga.contains(QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy"))) << druga.join('|').toStdString();
    EXPECT_FALSE(druga.join(QLatin1Char('\n')).contains(QStringLiteral("Naprawiono"))) << druga.join('|').toStdString();
    EXPECT_NE(plik1, plik2) << "the second run keeps the first report";
    EXPECT_TRUE(QFile::exists(plik1));

    // Both documents booked, then both unbooked with their booking dates cleared.
    EXPECT_EQ(iWierszeKsieg, 2);
    EXPECT_EQ(iWierszeOdksieg, 2);
    EXPECT_EQ(ksiegowanie, (QStringList{QStringLiteral("Ilość zaksięgowanych dokumentów : 2"), QStringLiteral("Ilość wykonanych operacji : 2")}));
    EXPECT_EQ(zaksiegowane, QStringLiteral("1+ 1+"));
    EXPECT_EQ(odksiegowane, QStringLiteral("0- 0-"));
}

} // namespace
