// The print preview: page field, paging buttons, the extension checks, saved reports and the
// ownership of the report handed to it.
#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"
#include "testing/tools.h"

#include "corelib/printing/tfrmpreview.h"

#include <ui/actions.h>
#include <ui/mdi.h>

#include <report/engine.h>
#include <report/previewwidget.h>
#include <report/render.h>
#include <report/report.h>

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
#include <QToolButton>
#include <gtest/gtest.h>

using namespace testenv;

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
    // Lays a report out in a preview that stays open (vPokazRaport would wait for the user).
    void prepare(int pages)
    {
        okno = std::make_unique<TfrmPreview>(nullptr);
        okno->vUstawRaport(raport(pages));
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
