// The printouts' shared ends: the preview disables its owner only while it is open and gives it
// back whatever happens; a failed build is told in one box; the PDF file is written only for a
// report that was built.
#include "testing/responder.h"
#include "testing/testenv.h"

#include "corelib/printing/tfrmpreview.h"
#include "corelib/printing/wydrukraportu.h"

#include <report/report.h>

#include <QFile>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<report::Report> raport()
{
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("ZESTAWIENIE");
    auto *detail = r->addBand(report::BandType::Title, 20);
    detail->add<report::Label>(QStringLiteral("Zażółć gęślą jaźń"));
    return r;
}

std::unique_ptr<report::Report> odmowa()
{
    return nullptr;
}

std::unique_ptr<report::Report> blad()
{
    throw std::runtime_error("brak okresu");
}

TEST(WydrukRaportu, ThePreviewGivesItsOwnerBackWhateverHappens)
{
    testenv::Responder boxes;
    QWidget owner;
    owner.show();

    // Shown: the owner is disabled while the preview is open.
    bool wylaczony = false;
    QTimer::singleShot(0, &owner, [&] {
        wylaczony = !owner.isEnabled();
        if (frmPreview)
            frmPreview->close();
    });
    wydrukraportu::vPodglad(&owner, raport, QStringLiteral("zestawienia"));
    EXPECT_TRUE(wylaczony);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // A refusal of the builder: nothing shown, nothing told here.
    wydrukraportu::vPodglad(&owner, odmowa, QStringLiteral("zestawienia"));
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(boxes.count(), 0);

    // A failed build: one box naming what was not printed and why, the owner usable.
    wydrukraportu::vPodglad(&owner, blad, QStringLiteral("zestawienia"));
    EXPECT_TRUE(owner.isEnabled());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Błąd druku"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Nie wydrukowano zestawienia: brak okresu"));

    // The quiet form leaves the telling to the caller.
    boxes.clear();
    QString powod;
    EXPECT_FALSE(wydrukraportu::bPodglad(&owner, blad, &powod));
    EXPECT_EQ(powod, QStringLiteral("brak okresu"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(WydrukRaportu, APdfIsWrittenOnlyForABuiltReport)
{
    testenv::TempFolder folder;
    const struct {
        const char *nazwa;
        wydrukraportu::Budowa budowa;
        bool zapisany;
        const char *powod;
    } przypadki[] = {{"dobry", raport, true, ""}, {"odmowa", odmowa, false, ""}, {"blad", blad, false, "brak okresu"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = folder.file(QString::fromLatin1(p.nazwa) + QStringLiteral(".pdf"));
        QString powod;
        EXPECT_EQ(wydrukraportu::bEksportujPdf(p.budowa, plik, &powod), p.zapisany);
        EXPECT_EQ(powod, QString::fromUtf8(p.powod));
        QFile f(plik);
        EXPECT_EQ(f.exists(), p.zapisany);
        if (p.zapisany && f.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        }
    }
}

} // namespace
