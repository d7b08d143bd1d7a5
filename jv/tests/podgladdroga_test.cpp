// A bookkeeper's way through the print preview from the keyboard, on an installation as a new
// user makes it: the turnover statement of two hundred synthetic accounts, each with a posting,
// printed from its window (Ctrl+P, the printout chosen with the arrows), its preview paged,
// zoomed, printed to a file and saved as a PDF by keys, both files read back, and Esc back to
// the statement's grid.

#include "droga.h"
#include "program.h"

#include "corelib/printing/tfrmpreview.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"

#include <report/previewwidget.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;

TEST(PreviewRoad, TheTurnoverStatementIsPagedPrintedAndSavedFromThePreviewByKeys)
{
    if (!testenv::requirePdftotext())
        return;
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    p.firmaWartosc(QStringLiteral(
        "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, "
        "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
        "WITH RECURSIVE N AS (SELECT 100 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 299) "
        "SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, 'Konto próbne ' || I, CAST(I AS VARCHAR(10)), CAST(I AS VARCHAR(10)), "
        "0, 0, 1, 1, 'TEST', CURRENT_TIMESTAMP FROM N"));
    // A document of the month with one posting on the debit side of each.
    const int iOkres = dmMain->PobierzOkresJV();
    const int dok = p.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, "
                                  "INDEKS_RDOK, DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, ?, 5, "
                                  "'PK/1', ?, ?, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
                   {dok, iOkres, dok, QString::number(dok), dok});
    p.firmaWartosc(QStringLiteral(
                       "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                       "NAZWA_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, "
                       "CAST(K.NUMER AS INTEGER) - 99, 'Dekret', K.ID, K.NAZWA_WYSWIETLANA, 0, NULL, "
                       "CAST(K.NUMER AS INTEGER) + 0.25, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP FROM JV_PLANKONT K "
                       "WHERE K.DODAL = 'TEST'"),
                   {dok, iOkres});

    p.okno->akcja(QStringLiteral("actAnalizyStanyObrotSynt"))->trigger();
    droga::pusc();
    TfrmObrotySynt *o = frmObrotySynt;
    ASSERT_TRUE(o) << p.boxes.texts().join('|').toStdString();

    testenv::TempFolder pdf;
    const QString wydruk = pdf.file(QStringLiteral("wydruk.pdf"));
    const QString zapis = pdf.file(QStringLiteral("obroty.pdf"));
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QStringLiteral("7")));
        ASSERT_GE(wiersz, 0);
        s->lstWydruk->setFocus();
        EXPECT_TRUE(klawiatura::strzalkamiDo([s, wiersz] { return s->lstWydruk->currentRow() == wiersz; }));
        klawisz(Qt::Key_Return);
    });

    // What the preview did, as the bookkeeper met it.
    int stron = 0;
    QStringList runda, liczniki;
    bool ogladany = false, zamkniety = false;
    QString naPoczatku;
    QTimer czekaj;
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        TfrmPreview *v = frmPreview;
        if (!v || !v->isVisible() || v->bUklada() || QApplication::activeWindow() != v)
            return;
        czekaj.stop();
        ogladany = true;
        stron = v->strony().count();
        naPoczatku = fokus() ? fokus()->objectName() : QString();
        for (int i = 0; i < 40 && (runda.isEmpty() || runda.last() != QLatin1String("QRPreview")); ++i) {
            klawisz(Qt::Key_Tab);
            runda << (fokus() ? fokus()->objectName() : QStringLiteral("(nic)"));
        }
        // Paging: PgDn down to the second page, End, Home, as the counter shows them.
        klawisz(Qt::Key_F9);
        for (int i = 0; i < 20 && v->QRPreview->pageNumber() == 1; ++i)
            klawisz(Qt::Key_PageDown);
        liczniki << v->lblStrona->text();
        klawisz(Qt::Key_End);
        liczniki << v->lblStrona->text();
        klawisz(Qt::Key_Home);
        liczniki << v->lblStrona->text();
        klawisz(Qt::Key_F11);
        klawisz(Qt::Key_F12);
        // Printed to the printer, here a file, and saved as a PDF through its dialog.
        v->printer()->setOutputFileName(wydruk);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        auto plik = droga::wybierzPlik(zapis);
        klawisz(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(plik.fired());
        klawisz(Qt::Key_Escape);
        zamkniety = !v->isVisible();
        if (!zamkniety)
            v->close();
    });
    czekaj.start(10);
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No); // no vertical lines
    QApplication::setActiveWindow(p.okno.get());
    o->grdGrid->setFocus();
    klawisz(Qt::Key_P, Qt::ControlModifier);
    czekaj.stop();
    droga::pusc();

    ASSERT_TRUE(wybor.fired());
    ASSERT_TRUE(ogladany) << p.boxes.texts().join('|').toStdString();
    ASSERT_GE(stron, 3);
    const QString n = QString::number(stron);
    EXPECT_EQ(naPoczatku, QStringLiteral("QRPreview"));
    EXPECT_EQ(runda, (QStringList{"btnPrint", "btnSettings", "btnFit100", "btnFitPage", "btnFitWidth", "btnFit200", "edtPage",
                                  "btnNext", "btnLast", "btnOpen", "btnSave", "btnCancel", "btnPDF", "btnCSV", "btnTXT",
                                  "QRPreview"}));
    EXPECT_EQ(liczniki, (QStringList{QStringLiteral("Strona 2 z ") + n, QStringLiteral("Strona %1 z %1").arg(n),
                                     QStringLiteral("Strona 1 z ") + n}));
    EXPECT_TRUE(zamkniety) << "Esc did not close the preview";
    // The box of the export said where the file went; the other boxes were the statement's.
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Utworzono plik ") + zapis)) << p.boxes.texts().join('|').toStdString();

    // Both files hold every account's line with its month's debit turnover, on as many pages
    // as the preview counted.
    for (const QString &plik : {wydruk, zapis}) {
        const QStringList linie = testenv::pdfLines(plik);
        QStringList brak;
        for (int konto = 100; konto < 300; ++konto) {
            const QString poczatek = QStringLiteral("%1 Konto próbne %1 ").arg(konto);
            const QString kwota = QLatin1Char(' ') + droga::zl(qint64(konto) * 100 + 25) + QLatin1Char(' ');
            if (std::none_of(linie.begin(), linie.end(), [&](const QString &l) { return l.startsWith(poczatek) && l.contains(kwota); }))
                brak << QString::number(konto);
        }
        EXPECT_TRUE(brak.isEmpty()) << plik.toStdString() << ": " << brak.join(' ').toStdString() << "\n"
                                    << linie.mid(0, 40).join('\n').toStdString();
        EXPECT_EQ(testenv::pdfText(plik).count(QLatin1Char('\f')), stron) << plik.toStdString();
    }
    // Back in the statement, on its grid.
    EXPECT_EQ(p.okno->activeMdiChild(), o);
    EXPECT_EQ(fokus(), o->grdGrid);
    o->close();
    droga::pusc();
}

} // namespace
