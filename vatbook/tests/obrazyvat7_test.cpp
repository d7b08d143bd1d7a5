// Pictures of the VAT-7 return editor's pages, its printed pages (and the CIT-2 return's), its
// parameters and the right-click menus of the editor and of both lists as a bookkeeper sees
// them, made by the VAT library's picture program (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmvat7par.h"
#include "vatbook/wydrukcit2.h"
#include "vatbook/wydrukvat7.h"

#include "ledger/core/tfrmplankont.h"

#include "testing/pictures.h"

#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// The pictures follow one return from entry to paper. It is computed from three sales invoices,
// photographed page by page and saved, then printed. The editor stays open after that, since the
// parameters window and the first right-click menu are opened from it.
KELM_PICTURE(ObrazyVAT7, TheReturnEditorComputed)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż krajowa"));
    const char *netto[] = {"12500.00", "845.50", "3100.00"};
    for (int i = 0; i < 3; ++i) {
        const int fs = f.faktura(true, rej, QStringLiteral("FS/%1/03/2010").arg(i + 1), 3);
        const QString n = QString::fromLatin1(netto[i]);
        // The VAT is multiplied in decimal arithmetic, not in floating point, so no binary
        // rounding gets into the amounts: 845.50 at 0.22 is exactly 186.01. Dereferencing the
        // parse results without a check relies on these literals being valid numbers.
        f.linia(true, fs, n, (*sys::Decimal::parse(n) * *sys::Decimal::parse(QStringLiteral("0.22"))).toString());
    }
    CRejestr::vVAT7MDI(nullptr);
    ASSERT_NE(frmVAT7, nullptr);
    frmVAT7->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    // The period has to be set before the fetch, as the return is computed for it. It matches the
    // 3 given to the invoices; another month would leave the pages without their sales.
    frmVAT7Dane->vUstawOkres(3);
    frmVAT7Dane->btnPobierzClick();
    frmVAT7Dane->pola[QStringLiteral("TELEFON")]->setText(QStringLiteral("42 630 11 22"));
    const char *strony[] = {"vat7-naglowek", "vat7-pozycje", "vat7-de", "vat7-fghi"};
    // The index picks both the tab and the file name, so strony must stay in the order of the
    // tabs. Page 0 comes last, which leaves the header in view when the return is saved.
    for (int t : {1, 2, 3, 0}) {
        frmVAT7Dane->pgcStrony->setCurrentIndex(t);
        // Handlers may post further events while they run, so the queue is emptied several times
        // to let layout and painting settle before the grab.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(strony[t]))));
    }
    // Saved before printing, because raportVAT7 is handed a page number and a year but nothing of
    // the editor's contents.
    ASSERT_TRUE(frmVAT7Dane->vZapisz());

    // The printed pages as the preview draws them, at one and a half times their size.
    auto obraz = [&folder](std::unique_ptr<report::Report> r, const QString &plik) {
        // Inside a lambda the assertion leaves just the lambda, so one missing report doesn't keep
        // the other pages from being drawn.
        ASSERT_TRUE(r);
        report::PageStore ps;
        report::Engine silnik(*r, ps);
        silnik.run();
        // Each report is built for one side of the form, so its first page is the one wanted.
        const auto page = ps.page(0);
        // The image and the painter are scaled by the same 1.5, so the page fills the image
        // exactly: a page of 600 by 800 units becomes 900 by 1200 pixels.
        QImage o((page->size * 1.5).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and the page is painted over a white sheet.
        o.fill(Qt::white);
        QPainter malarz(&o);
        malarz.setRenderHint(QPainter::Antialiasing);
        malarz.setRenderHint(QPainter::TextAntialiasing);
        malarz.scale(1.5, 1.5);
        report::paintPage(malarz, *page);
        // The painter has to let go of the image before it is saved.
        malarz.end();
        EXPECT_TRUE(o.save(folder + plik));
    };
    for (int strona : {1, 2})
        obraz(vat::raportVAT7(strona, ksiegi::kRok, nullptr), QStringLiteral("/vat7-wydruk-%1.png").arg(strona));
    f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, WERSJA, BLOKADA, P19, P20, P21, "
                         "P37, P41, P45, ZAL1, IMIE, NAZWISKO, TELEFON, DATA_WYPELNIENIA, NAZWA_PELNA, URZAD_SKARBOWY, MIEJSCOWOSC, KRAJ) "
                         "VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 17, 0, 16446.00, 120.50, 9870.25, 19, 512, 745, 0, 'Jolanta', "
                         "'Żółkiewska', '42 630 11 22', ?, 'Przedsiębiorstwo Handlowe „Wisła” sp. z o.o.', "
                         "'Drugi Urząd Skarbowy Łódź-Bałuty', 'Łódź', 'POLSKA')"),
          {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31), QDate(ksiegi::kRok, 4, 15)});
    // The row was written by SQL, past the dataset, so the query is reopened to fetch it and moved
    // to its last record. raportCIT2 gets no ID, just the page number.
    DM->queCIT2->close();
    DM->queCIT2->open();
    DM->queCIT2->last();
    for (int strona : {1, 2})
        obraz(vat::raportCIT2(strona, nullptr), QStringLiteral("/cit2-wydruk-%1.png").arg(strona));

    // The parameters with an account row being picked from the chart.
    frmVAT7Dane->CosumowacClick();
    ASSERT_NE(frmVAT7Par, nullptr);
    frmVAT7Par->btnDodajClick();
    frmVAT7Par->edtPozycja->setText(QStringLiteral("29"));
    frmVAT7Par->cmbJaki->setCurrentIndex(1);
    frmVAT7Par->edtKonto->setText(QStringLiteral("20"));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/vat7-parametry.png")));
    frmVAT7Par->btnPlanKont->click();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/vat7-parametry-plan-kont.png")));
    if (frmPlanKont) {
        frmPlanKont->actWybierz->trigger();
        // An object given to deleteLater is not destroyed by processEvents when no event loop is
        // running, so the deferred deletions are delivered explicitly and the chart is gone before
        // the next picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/vat7-parametry-konto.png")));
    frmVAT7Par->btnAnulujClick();
    frmVAT7Par->close();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    // The right-click menus as they open over the editor and the list's grid, the whole screen
    // taken while each is open, then closed.
    auto menu = [&folder](QWidget *w, const QString &plik) {
        // Armed before the event is sent, since an open menu can hold sendEvent until it closes.
        // The callback takes the screen and closes the popup, which lets the lambda go on.
        QTimer::singleShot(400, [&folder, plik] {
            if (QScreen *ekran = QGuiApplication::primaryScreen()) {
                EXPECT_TRUE(ekran->grabWindow(0).save(folder + plik));
            }
            if (QWidget *m = QApplication::activePopupWidget())
                m->close();
        });
        const QPoint p(80, 80);
        // The event carries the point twice: relative to the widget and on the screen, where a
        // menu is usually placed.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
        QApplication::sendEvent(w, &e);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    menu(frmVAT7Dane, QStringLiteral("/vat7-edytor-menu.png"));
    frmVAT7Dane->btnAnulujClick();
    QCoreApplication::processEvents();
    // In a scrolling view the mouse works on the viewport, so the event is sent there and not to
    // the grid itself.
    menu(frmVAT7->DBGrid1->viewport(), QStringLiteral("/vat7-lista-menu.png"));
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    menu(frmCIT2->DBGrid1->viewport(), QStringLiteral("/cit2-lista-menu.png"));

    // The CIT-2 return's pages as the form's sections, the taxpayer a natural person.
    frmCIT2->btnModyfikujClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    frmCIT2Dane->rbFizycznyTak->click();
    const char *stronyCit2[] = {"cit2-naglowek", "cit2-cd", "cit2-efg", "cit2-hi"};
    // Bounded by both the tab count and the four names: a form with three tabs gives three
    // pictures, and a fifth tab would not read past the array.
    for (int t = 0; t < frmCIT2Dane->pgcStrony->count() && t < 4; ++t) {
        frmCIT2Dane->pgcStrony->setCurrentIndex(t);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(stronyCit2[t]))));
    }
    frmCIT2Dane->btnAnulujClick();
    QCoreApplication::processEvents();
}

} // namespace
