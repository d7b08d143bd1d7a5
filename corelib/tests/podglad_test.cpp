// The print preview: page field, paging buttons, the extension checks, saved reports, the
// ownership of the report handed to it, and the preview by keys: the Tab round, the paging and
// zoom keys, printing, saving and exporting.
#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"
#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/tools.h"

#include "corelib/printing/tfrmpreview.h"

#include <ui/actions.h>
#include <ui/mdi.h>

#include <report/engine.h>
#include <report/previewwidget.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/windowpicture.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace testenv;
using klawiatura::fokus;
using klawiatura::klawisz;

namespace {

// A report of `pages` pages: one detail row per page, fed by a handler.
report::Report *raport(int pages, const QString &text = QStringLiteral("Wiersz"))
{
    auto *r = new report::Report;
    r->title = QStringLiteral("ZESTAWIENIE PRÓBNE");
    // Every run (the preview's, a print's, an export's) starts from the first row again.
    r->onNeedData = [pages](report::Report &rep) { return rep.recordCount() < pages; };
    auto *detail = r->addBand(report::BandType::Detail, 20);
    detail->forceNewPage = true;
    auto *label = detail->add<report::Label>();
    label->onPrint = [r, text](report::Label &, QString &t) { t = text + QStringLiteral(" %1").arg(r->recordNumber()); };
    return r;
}

class PodgladTest : public ::testing::Test {
protected:
    // Lays a report out in a preview that stays open (vPokazRaport would wait for the user),
    // the window of the given size.
    void prepare(int pages, QSize size = {})
    {
        okno = std::make_unique<TfrmPreview>(nullptr);
        okno->vUstawRaport(raport(pages));
        if (size.isValid())
            okno->resize(size);
        okno->show();
        QTimer::singleShot(0, okno.get(), [this] {
            okno->vDokonczUklad();
            kroki();
            okno->close();
        });
        okno->vPokazRaport();
    }
    std::function<void()> kroki = [] {};
    TempFolder folder;
    Responder responder;
    std::unique_ptr<TfrmPreview> okno;
};

TEST_F(PodgladTest, PageFieldAndPagingButtonsFollowThePage)
{
    kroki = [this] {
        EXPECT_EQ(okno->strony().count(), 5);
        EXPECT_EQ(okno->edtPageCount->text(), QStringLiteral("5"));
        EXPECT_FALSE(okno->btnFirst->isEnabled());
        EXPECT_FALSE(okno->btnPrev->isEnabled());
        EXPECT_TRUE(okno->btnNext->isEnabled());
        EXPECT_EQ(okno->lblStrona->text(), QStringLiteral("Strona 1 z 5"));

        struct Case { const char *typed; int page; const char *field; };
        const Case cases[] = {{"99", 5, "5"}, {"007", 5, "7"}, {"3", 3, "3"}};
        for (const Case &c : cases) {
            okno->edtPage->clear();
            QTest::keyClicks(okno->edtPage, QString::fromLatin1(c.typed));
            if (QString::fromLatin1(c.typed) == QLatin1String("007")) {
                EXPECT_EQ(okno->edtPage->text(), QStringLiteral("7")) << c.typed;
            }
            QTest::keyClick(okno->edtPage, Qt::Key_Return);
            EXPECT_EQ(okno->QRPreview->pageNumber(), c.page) << c.typed;
        }
        // A letter is replaced at once by the last page number typed.
        QTest::keyClicks(okno->edtPage, QStringLiteral("x"));
        EXPECT_EQ(okno->edtPage->text(), QStringLiteral("3"));

        okno->actLastExecute();
        EXPECT_FALSE(okno->btnNext->isEnabled());
        EXPECT_FALSE(okno->btnLast->isEnabled());
        EXPECT_TRUE(okno->btnFirst->isEnabled());
        EXPECT_EQ(okno->lblStrona->text(), QStringLiteral("Strona 5 z 5"));
    };
    prepare(5);
}

TEST_F(PodgladTest, OnePageLeavesEveryPagingButtonOff)
{
    kroki = [this] {
        EXPECT_EQ(okno->lblStrona->text(), QStringLiteral("Strona 1 z 1"));
        for (QToolButton *b : {okno->btnFirst, okno->btnPrev, okno->btnNext, okno->btnLast})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    };
    prepare(1);
}

TEST_F(PodgladTest, ExtensionMustMatchTheChosenFormat)
{
    kroki = [this] {
        struct Case { QString file; int format; bool refused; };
        const QString pdfFolder = folder.file(QStringLiteral("a.b"));
        QDir().mkpath(pdfFolder);
        const std::vector<Case> cases = {
            {folder.file(QStringLiteral("raport.pdf")), 0, true},        // saved-report format, PDF name
            {folder.file(QStringLiteral("raport.krp")), 0, false},
            {folder.file(QStringLiteral("raport.txt")), 1, true},        // PDF format, text name
            {pdfFolder + QStringLiteral("/raport.pdf"), 1, false},      // a point in the folder does not count
            {folder.file(QStringLiteral("raport.htm")), 5, false},
        };
        for (const Case &c : cases) {
            responder.clear();
            okno->vZapiszWydruk(c.file, c.format);
            EXPECT_EQ(responder.boxes().size(), c.refused ? 1u : 0u) << c.file.toStdString();
            if (c.refused) {
                EXPECT_EQ(responder.boxes().front().text, QStringLiteral("Rozszerzenie nazwy nie odpowiada wybranemu formatowi."));
                EXPECT_EQ(responder.boxes().front().caption, QStringLiteral("Nieprawidłowe rozszerzenie"));
            }
            EXPECT_EQ(QFile::exists(c.file), !c.refused) << c.file.toStdString();
        }
        // A quick CSV export to a .txt name does nothing and says nothing.
        responder.clear();
        const QString txt = folder.file(QStringLiteral("szybki.txt"));
        okno->vSzybkiEksport(report::ExportFormat::Csv, txt);
        EXPECT_TRUE(responder.boxes().empty());
        EXPECT_FALSE(QFile::exists(txt));
        const QString csv = folder.file(QStringLiteral("szybki.csv"));
        okno->vSzybkiEksport(report::ExportFormat::Csv, csv);
        ASSERT_EQ(responder.boxes().size(), 1u);
        EXPECT_EQ(responder.boxes().front().text, QStringLiteral("Utworzono plik ") + csv);
        EXPECT_EQ(responder.boxes().front().caption, QStringLiteral("Plik CSV"));
    };
    prepare(2);
}

TEST_F(PodgladTest, SavedReportOpensAgainWithItsPages)
{
    const QString file = folder.file(QStringLiteral("zestawienie.krp"));
    kroki = [&] { okno->vZapiszWydruk(file, 0); };
    prepare(3);
    ASSERT_TRUE(QFile::exists(file));

    TfrmPreview drugie(nullptr);
    ASSERT_TRUE(drugie.vOtworzWydruk(file));
    EXPECT_EQ(drugie.strony().count(), 3);
    EXPECT_EQ(drugie.edtPageCount->text(), QStringLiteral("3"));
    EXPECT_FALSE(drugie.btnSave->isEnabled());

    QFile damaged(folder.file(QStringLiteral("zly.krp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("nie wydruk");
    damaged.close();
    EXPECT_FALSE(drugie.vOtworzWydruk(damaged.fileName()));
    EXPECT_EQ(drugie.strony().count(), 3);
    EXPECT_EQ(responder.boxes().size(), 1u);
}

// The caption goes on after its colon with what is shown: the report's title, the printing
// window's caption for a report without one, the name of a file opened from disk.
TEST_F(PodgladTest, TheCaptionNamesWhatThePreviewShows)
{
    const QString file = folder.file(QStringLiteral("zestawienie.krp"));
    kroki = [&] {
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Podgląd wydruku : ZESTAWIENIE PRÓBNE"));
        okno->vZapiszWydruk(file, 0);
    };
    prepare(1);

    ui::MdiMainWindow glowne;
    auto *lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
    lista->setCaption(QStringLiteral("Kody dokumentów"));
    lista->showAsMdiChild(&glowne);
    for (const QString &tytul : {QString(), QStringLiteral("  ")}) {
        TfrmPreview podglad(lista);
        report::Report *r = raport(1);
        r->title = tytul;
        podglad.vUstawRaport(r);
        podglad.show();
        QTimer::singleShot(0, &podglad, [&podglad] {
            podglad.vDokonczUklad();
            EXPECT_EQ(podglad.windowTitle(), QStringLiteral("Podgląd wydruku : Kody dokumentów"));
            podglad.close();
        });
        podglad.vPokazRaport();
    }

    TfrmPreview otwarty(nullptr);
    ASSERT_TRUE(otwarty.vOtworzWydruk(file));
    EXPECT_EQ(otwarty.windowTitle(), QStringLiteral("Podgląd wydruku : zestawienie.krp"));
}

TEST_F(PodgladTest, ThePreviewFreesItsReportWhenItCloses)
{
    QPointer<report::Report> kept;
    okno = std::make_unique<TfrmPreview>(nullptr);
    auto *r = raport(2);
    kept = r;
    okno->vUstawRaport(r);
    okno->show();
    QTimer::singleShot(0, okno.get(), [this] { okno->actCancel->trigger(); });
    okno->vPokazRaport();
    EXPECT_TRUE(kept.isNull());
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->raport(), nullptr);
}

// A list that disables itself while its printout is shown, as the suite's lists do: its preview
// still answers the keyboard (Ctrl+P prints, Ctrl+F saves a PDF, Esc closes), and once it is
// closed the list is enabled again, in front, with the cursor where it was.
TEST_F(PodgladTest, APreviewOfAWindowThatDisablesItselfAnswersTheKeyboard)
{
    ui::MdiMainWindow glowne;
    glowne.resize(1000, 700);
    glowne.show();
    auto *inne = new ui::MdiChild(QStringLiteral("TfrmInne"));
    inne->showAsMdiChild(&glowne);
    auto *lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
    auto *edtSzukaj = new QLineEdit(lista);
    edtSzukaj->setObjectName(QStringLiteral("edtSzukaj"));
    (new QVBoxLayout(lista))->addWidget(edtSzukaj);
    const QString wydruk = folder.file(QStringLiteral("wydruk.pdf"));
    QAction *drukuj = ui::namedAction(lista, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(QStringLiteral("Ctrl+P")));
    QObject::connect(drukuj, &QAction::triggered, lista, [lista, wydruk] {
        TfrmPreview podglad(lista);
        frmPreview = &podglad;
        podglad.printer()->setOutputFileName(wydruk);
        lista->setEnabled(false);
        podglad.vUstawRaport(raport(2, QStringLiteral("Pozycja")));
        podglad.showMaximized();
        podglad.vPokazRaport();
        lista->setEnabled(true);
    });
    lista->showAsMdiChild(&glowne);
    edtSzukaj->setFocus();
    QCoreApplication::processEvents();

    QStringList uwagi;
    bool wydrukowano = false;
    QTimer czekaj;
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        // The preview as a person meets it: shown and active.
        QWidget *p = shownPreview();
        if (!p || QApplication::activeWindow() != p)
            return;
        czekaj.stop();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p, Qt::Key_P, Qt::ControlModifier);
        wydrukowano = QFile::exists(wydruk);
        uwagi = usePreview(p, folder.file(QStringLiteral("eksport.pdf")));
        if (QWidget *zostal = shownPreview())
            zostal->close();
    });
    czekaj.start(10);
    QTest::keyClick(edtSzukaj, Qt::Key_P, Qt::ControlModifier);
    czekaj.stop();

    EXPECT_TRUE(uwagi.isEmpty()) << qPrintable(uwagi.join(QStringLiteral("; ")));
    EXPECT_TRUE(wydrukowano) << "Ctrl+P printed nothing";
    EXPECT_TRUE(testenv::pdfText(wydruk, testenv::PdfLayout::Raw).contains(QStringLiteral("Pozycja 2")));
    QTest::qWait(20);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(glowne.activeMdiChild(), lista);
    EXPECT_EQ(QApplication::focusWidget(), edtSzukaj);
    EXPECT_EQ(frmPreview, nullptr);
}

} // namespace

// A long report as a preview shows it: the first page is on the screen after the first step of
// the layout, while the rest is still being laid out and the page count is not yet the whole;
// once laid out, the preview's pages are those of one uninterrupted run, and what it prints
// and exports to PDF reads back as the PDF of that run.
TEST_F(PodgladTest, PagesLaidOutAsTheyAreShownAreThoseOfOneRunAndPrintTheSame)
{
    if (!requirePdftotext())
        return;
    // Rows flowing over pages with a page number at the foot of each.
    auto wiersze = [](int n) {
        auto *r = new report::Report;
        r->title = QStringLiteral("DZIENNIK PRÓBNY");
        r->onNeedData = [n](report::Report &rep) { return rep.recordCount() < n; };
        auto *detail = r->addBand(report::BandType::Detail, 18);
        auto *label = detail->add<report::Label>();
        label->onPrint = [r](report::Label &, QString &t) { t = QStringLiteral("Pozycja żółta %1").arg(r->recordNumber()); };
        auto *stopka = r->addBand(report::BandType::PageFooter, 20);
        auto *numer = stopka->add<report::SysData>(report::SysData::Kind::PageNumber);
        numer->prefix = QStringLiteral("Strona ");
        return r;
    };
    constexpr int kWiersze = 3000;
    report::PageStore wzor;
    std::unique_ptr<report::Report> jednym(wiersze(kWiersze));
    report::Engine(*jednym, wzor).run();
    ASSERT_GT(wzor.count(), 20);
    const QString pdfWzoru = folder.file(QStringLiteral("wzor.pdf"));
    QString blad;
    ASSERT_TRUE(report::exportPages(wzor, report::ExportFormat::Pdf, pdfWzoru, &blad)) << qPrintable(blad);

    okno = std::make_unique<TfrmPreview>(nullptr);
    okno->vUstawRaport(wiersze(kWiersze));
    const QString wydruk = folder.file(QStringLiteral("wydruk.pdf"));
    const QString eksport = folder.file(QStringLiteral("eksport.pdf"));
    okno->printer()->setOutputFileName(wydruk);
    okno->show();
    bool ukladaPrzyPierwszej = false;
    int stronPrzyPierwszej = 0;
    QString liczbaPrzyPierwszej, strona1;
    QTimer::singleShot(0, okno.get(), [&] {
        ukladaPrzyPierwszej = okno->bUklada();
        stronPrzyPierwszej = okno->strony().count();
        liczbaPrzyPierwszej = okno->edtPageCount->text();
        strona1 = okno->lblStrona->text();
        okno->vDokonczUklad();
        okno->actPrintExecute();
        okno->vZapiszWydruk(eksport, 1);
        okno->close();
    });
    okno->vPokazRaport();

    EXPECT_TRUE(ukladaPrzyPierwszej);
    EXPECT_GE(stronPrzyPierwszej, 1);
    EXPECT_LT(stronPrzyPierwszej, wzor.count());
    EXPECT_EQ(liczbaPrzyPierwszej, QString::number(stronPrzyPierwszej));
    EXPECT_EQ(strona1, QStringLiteral("Strona 1 z %1").arg(stronPrzyPierwszej));
    EXPECT_EQ(okno->edtPageCount->text(), QString::number(wzor.count()));
    ASSERT_EQ(okno->strony().count(), wzor.count());
    for (int i = 0; i < wzor.count(); ++i)
        ASSERT_EQ(report::pageLines(*okno->strony().page(i)), report::pageLines(*wzor.page(i))) << "page " << i + 1;
    const QString tekstWzoru = pdfLinesText(pdfWzoru);
    EXPECT_TRUE(tekstWzoru.contains(QStringLiteral("Pozycja żółta %1").arg(kWiersze)));
    EXPECT_TRUE(tekstWzoru.contains(QStringLiteral("Strona %1").arg(wzor.count())));
    EXPECT_EQ(pdfLinesText(wydruk), tekstWzoru);
    EXPECT_EQ(pdfLinesText(eksport), tekstWzoru);
}


// The keyboard as a person meets the preview: on the page when it opens, then along the tool
// bar's buttons left to right (the page field between the paging buttons, the page count
// passed by) and back to the page; Shift+Tab the other way. On a narrow screen as on a wide one
// every button is on the screen: the bar goes on in a further row instead of hiding buttons.
TEST_F(PodgladTest, TabGoesFromThePageAlongEveryButtonAndBack)
{
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        kroki = [this] {
            EXPECT_EQ(fokus(), okno->QRPreview);
            // On page 2 the backward paging buttons are on the round too.
            klawisz(Qt::Key_PageDown, Qt::ControlModifier);
            ASSERT_EQ(okno->QRPreview->pageNumber(), 2);
            const QStringList expected{"btnPrint", "btnSettings", "btnFit100", "btnFitPage", "btnFitWidth", "btnFit200",
                                       "btnFirst", "btnPrev", "edtPage", "btnNext", "btnLast", "btnOpen", "btnSave",
                                       "btnCancel", "btnPDF", "btnCSV", "btnTXT", "QRPreview"};
            QStringList round;
            for (int i = 0; i < 40 && (round.isEmpty() || round.last() != QLatin1String("QRPreview")); ++i) {
                klawisz(Qt::Key_Tab);
                round << (fokus() ? fokus()->objectName() : QStringLiteral("(nic)"));
            }
            EXPECT_EQ(round, expected);
            klawisz(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(fokus(), okno->btnTXT);
            const QRect window = okno->rect();
            for (QToolButton *b : okno->tlbRaport->findChildren<QToolButton *>()) {
                const QRect r(b->mapTo(okno.get(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(b->isVisible() && window.contains(r)) << b->objectName().toStdString();
            }
            // The page keeps the room the bar leaves.
            EXPECT_GT(okno->QRPreview->viewport()->height(), okno->height() / 2);
        };
        prepare(5, QSize(width, 760));
    }
}

// The paging keys on the page: PgDn and PgUp scroll a screen at a time and go on to the next
// page's top, or the previous page's bottom, only once the page's end was shown; Home and End
// the first and the last page; the arrows scroll; the paging commands' keys go page by page.
// The page counter and the paging buttons follow every key.
TEST_F(PodgladTest, PagingKeysScrollThePageAndGoOnToTheNext)
{
    kroki = [this] {
        QScrollBar *v = okno->QRPreview->verticalScrollBar();
        auto strona = [this] { return okno->QRPreview->pageNumber(); };
        klawisz(Qt::Key_F9); // 100 %: the page is taller than the screen
        ASSERT_EQ(fokus(), okno->QRPreview);
        ASSERT_GT(v->maximum(), 0);

        // PgDn down page 1: the next page comes only after its bottom was on the screen.
        int przed = -1;
        for (int i = 0; i < 20 && strona() == 1; ++i) {
            przed = v->value();
            klawisz(Qt::Key_PageDown);
        }
        EXPECT_EQ(strona(), 2);
        EXPECT_EQ(przed, v->maximum());
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(okno->lblStrona->text(), QStringLiteral("Strona 2 z 5"));
        EXPECT_EQ(okno->edtPage->text(), QStringLiteral("2"));
        EXPECT_TRUE(okno->btnPrev->isEnabled());

        // PgUp at the top of page 2: page 1 from its bottom; on, up to its top, and no further.
        klawisz(Qt::Key_PageUp);
        EXPECT_EQ(strona(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        for (int i = 0; i < 20; ++i)
            klawisz(Qt::Key_PageUp);
        EXPECT_EQ(strona(), 1);
        EXPECT_EQ(v->value(), 0);

        // The arrows scroll within the page.
        klawisz(Qt::Key_Down);
        EXPECT_GT(v->value(), 0);
        klawisz(Qt::Key_Up);
        EXPECT_EQ(v->value(), 0);

        struct Case { Qt::Key key; Qt::KeyboardModifiers mods; int page; const char *counter; };
        const Case cases[] = {
            {Qt::Key_End, Qt::NoModifier, 5, "Strona 5 z 5"},
            {Qt::Key_PageUp, Qt::ControlModifier, 4, "Strona 4 z 5"},
            {Qt::Key_Home, Qt::NoModifier, 1, "Strona 1 z 5"},
            {Qt::Key_PageDown, Qt::ControlModifier, 2, "Strona 2 z 5"},
            {Qt::Key_End, Qt::ControlModifier, 5, "Strona 5 z 5"},
            {Qt::Key_Home, Qt::ControlModifier, 1, "Strona 1 z 5"},
        };
        for (const Case &c : cases) {
            klawisz(c.key, c.mods);
            EXPECT_EQ(strona(), c.page) << c.counter;
            EXPECT_EQ(okno->lblStrona->text(), QString::fromUtf8(c.counter));
            EXPECT_EQ(okno->edtPage->text(), QString::number(c.page));
            EXPECT_EQ(okno->btnFirst->isEnabled(), c.page > 1) << c.counter;
            EXPECT_EQ(okno->btnLast->isEnabled(), c.page < 5) << c.counter;
        }

        // At the last page's bottom PgDn stays there.
        klawisz(Qt::Key_End);
        for (int i = 0; i < 20; ++i)
            klawisz(Qt::Key_PageDown);
        EXPECT_EQ(strona(), 5);
        EXPECT_EQ(v->value(), v->maximum());
        EXPECT_EQ(fokus(), okno->QRPreview);
    };
    prepare(5, QSize(1000, 760));
}

// The zoom keys on a wide screen, each leaving its own button down alone: the page width fills
// the width and its bottom can still be scrolled to; the whole page fits the screen, so PgDn
// goes straight on to the next page; 100 %; 200 %, which has no key, through Tab and the space
// bar, with the page then wider than the screen and the arrows scrolling across it.
TEST_F(PodgladTest, ZoomKeysShowAllOfThePage)
{
    kroki = [this] {
        report::PreviewWidget *p = okno->QRPreview;
        QWidget *v = p->viewport();
        const QSizeF a4(794, 1123);
        auto wysokosc = [&] { return a4.height() * p->zoom() / 100.0; };
        auto szerokosc = [&] { return a4.width() * p->zoom() / 100.0; };
        auto wcisniete = [this] {
            QStringList l;
            for (QToolButton *b : {okno->btnFit100, okno->btnFitPage, okno->btnFitWidth, okno->btnFit200})
                if (b->isChecked())
                    l << b->objectName();
            return l;
        };

        klawisz(Qt::Key_F12);
        EXPECT_EQ(wcisniete(), QStringList{QStringLiteral("btnFitWidth")});
        EXPECT_LE(szerokosc(), v->width());
        EXPECT_GT(szerokosc(), v->width() - 40);
        EXPECT_GE(p->verticalScrollBar()->maximum() + v->height(), wysokosc()) << "the page's bottom is out of reach";

        klawisz(Qt::Key_F11);
        EXPECT_EQ(wcisniete(), QStringList{QStringLiteral("btnFitPage")});
        EXPECT_LE(wysokosc(), v->height());
        EXPECT_LE(szerokosc(), v->width());
        klawisz(Qt::Key_PageDown);
        EXPECT_EQ(p->pageNumber(), 2);

        klawisz(Qt::Key_F9);
        EXPECT_EQ(wcisniete(), QStringList{QStringLiteral("btnFit100")});
        EXPECT_EQ(p->zoom(), 100);

        ASSERT_TRUE(klawiatura::tabDo(okno->btnFit200));
        klawisz(Qt::Key_Space);
        EXPECT_EQ(wcisniete(), QStringList{QStringLiteral("btnFit200")});
        EXPECT_EQ(p->zoom(), 200);
        EXPECT_GE(p->horizontalScrollBar()->maximum() + v->width(), szerokosc());
        EXPECT_GE(p->verticalScrollBar()->maximum() + v->height(), wysokosc());
        ASSERT_TRUE(klawiatura::tabDo(p));
        klawisz(Qt::Key_Right);
        EXPECT_GT(p->horizontalScrollBar()->value(), 0);
    };
    prepare(3, QSize(1280, 800));
}

// Printing, saving and exporting by keys, each file read back: Ctrl+P to the printer (a file
// here), Ctrl+S through the save dialog with the PDF type chosen in its list, Ctrl+F, Ctrl+E
// and Ctrl+T to PDF, CSV and text; with no printer and no file Ctrl+P says so and writes
// nothing. Esc closes the preview. After each dialog the keyboard is on the page again.
TEST_F(PodgladTest, PrintSaveAndExportByKeysReadBack)
{
    if (!requirePdftotext())
        return;
    const QString wydruk = folder.file(QStringLiteral("wydruk.pdf"));
    const QString zapis = folder.file(QStringLiteral("zapis.pdf"));
    bool zamkniety = false;
    kroki = [&] {
        auto wszystkie = [](const QString &plik) {
            const QString t = pdfText(plik);
            return t.contains(QStringLiteral("Wiersz 1")) && t.contains(QStringLiteral("Wiersz 2")) && t.contains(QStringLiteral("Wiersz 3"));
        };
        okno->printer()->setOutputFormat(QPrinter::PdfFormat);
        okno->printer()->setOutputFileName(QString());
        klawisz(Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(responder.boxes().size(), 1u);
        EXPECT_TRUE(responder.boxes().front().text.startsWith(QStringLiteral("Nie można drukować")))
            << responder.boxes().front().text.toStdString();
        responder.clear();

        okno->printer()->setOutputFileName(wydruk);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(responder.boxes().empty());
        EXPECT_TRUE(wszystkie(wydruk)) << pdfText(wydruk).toStdString();

        auto dialog = whenDialogShown(QStringLiteral("SaveDialog"), [&](QDialog *d) {
            auto *typ = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(typ);
            typ->setFocus();
            klawisz(Qt::Key_Down);
            EXPECT_EQ(typ->currentText(), QStringLiteral("Dokument PDF (*.PDF *.pdf)"));
            d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setFocus();
            klawiatura::pisz(zapis);
            klawisz(Qt::Key_Return);
        });
        klawisz(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog.fired());
        EXPECT_TRUE(wszystkie(zapis)) << pdfText(zapis).toStdString();
        EXPECT_EQ(fokus(), okno->QRPreview);

        // The quick exports, each through its own dialog, each file read back as its format.
        auto tekst = [](const QString &plik) {
            QFile f(plik);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        struct Eksport { Qt::Key key; const char *ext; const char *caption; std::function<QString(const QString &)> read; };
        const std::vector<Eksport> eksporty{
            {Qt::Key_F, "pdf", "Plik PDF", [](const QString &plik) { return pdfText(plik); }},
            {Qt::Key_E, "csv", "Plik CSV", tekst},
            {Qt::Key_T, "txt", "Plik TXT", tekst},
        };
        for (const Eksport &e : eksporty) {
            SCOPED_TRACE(e.ext);
            const QString plik = folder.file(QStringLiteral("eksport.") + QLatin1String(e.ext));
            responder.clear();
            auto dialog = whenDialogShown(QStringLiteral("SaveDialogPDF"), [&](QDialog *d) {
                d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setFocus();
                klawiatura::pisz(plik);
                klawisz(Qt::Key_Return);
            });
            klawisz(e.key, Qt::ControlModifier);
            EXPECT_TRUE(dialog.fired());
            const QString t = e.read(plik);
            for (const char *w : {"Wiersz 1", "Wiersz 2", "Wiersz 3"})
                EXPECT_TRUE(t.contains(QLatin1String(w))) << w << "\n" << t.toStdString();
            ASSERT_EQ(responder.boxes().size(), 1u);
            EXPECT_EQ(responder.boxes().front().text, QStringLiteral("Utworzono plik ") + plik);
            EXPECT_EQ(responder.boxes().front().caption, QLatin1String(e.caption));
            EXPECT_EQ(fokus(), okno->QRPreview);
        }

        klawisz(Qt::Key_Escape);
        zamkniety = !okno->isVisible();
    };
    prepare(3);
    EXPECT_TRUE(zamkniety) << "Esc did not close the preview";
}

// The preview as a person sees it on a 1280-pixel screen: opened, the keyboard on a button
// after Tab, the last page at 100 %, and in windows of 1024 and 800 pixels, where the bar goes
// on in a further row.
KELM_PICTURE(ObrazyPodgladu, KeysAndNarrowWindows)
{
    auto *r = new report::Report;
    r->title = QStringLiteral("DZIENNIK OBROTÓW ZA MAJ");
    r->onNeedData = [](report::Report &rep) { return rep.recordCount() < 400; };
    auto *detail = r->addBand(report::BandType::Detail, 18);
    auto *label = detail->add<report::Label>();
    label->onPrint = [r](report::Label &, QString &t) { t = QStringLiteral("Pozycja dziennika nr %1 – wpłata należności").arg(r->recordNumber()); };
    auto *stopka = r->addBand(report::BandType::PageFooter, 20);
    auto *numer = stopka->add<report::SysData>(report::SysData::Kind::PageNumber);
    numer->prefix = QStringLiteral("Strona ");

    Responder boxes;
    ui::WindowPictures obrazy(pictureFolder());
    TfrmPreview okno(nullptr);
    okno.vUstawRaport(r);
    okno.showMaximized();
    QTimer::singleShot(0, &okno, [&] {
        okno.vDokonczUklad();
        ui::WindowPictures::settle(600);
        obrazy.save(&okno, QStringLiteral("podglad-otwarty"));
        for (int i = 0; i < 5; ++i)
            klawisz(Qt::Key_Tab);
        ui::WindowPictures::settle(300);
        obrazy.save(&okno, QStringLiteral("podglad-tab-na-szerokosci"));
        okno.QRPreview->setFocus();
        klawisz(Qt::Key_End);
        klawisz(Qt::Key_F9);
        ui::WindowPictures::settle(300);
        obrazy.save(&okno, QStringLiteral("podglad-ostatnia-100"));
        okno.showNormal();
        for (const QSize size : {QSize(1024, 700), QSize(800, 600)}) {
            okno.resize(size);
            klawisz(Qt::Key_F12);
            ui::WindowPictures::settle(500);
            obrazy.save(&okno, QStringLiteral("podglad-%1").arg(size.width()));
        }
        okno.close();
    });
    okno.vPokazRaport();
    EXPECT_EQ(obrazy.count(), 5);
}
