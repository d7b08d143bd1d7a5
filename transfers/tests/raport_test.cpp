// The report of orders to pay read back by pdftotext: the choices narrow the rows, the numbers
// run on over the skipped rows, long names and texts wrap at 40 characters, the total is exact.

#include "przelewy.h"

#include "transfers/raportprzelewow.h"
#include "transfers/tfrmzestawienia.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <report/report.h>
#include <sys/settings.h>
#include <ui/radiogroup.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/formats.h>

using namespace przelewy;

// Three orders go into the list and the report is exported three times to one path: without
// choices, then for marked orders due by a date, then for one counterparty. Each export replaces
// the PDF, so its text is read out before the next one is made.
TEST(RaportPrzelewow, ChoicesNarrowTheRowsAndTheTotalIsExact)
{
    // Every check below reads the PDF's text, so without pdftotext the test returns before it
    // builds anything.
    if (!testenv::requirePdftotext())
        return;
    Przelewy p;
    {
        // The contact line has to be in the registry before the first export, which checks the
        // page's foot; the block ends the key's life before the orders are made.
        sys::Registry r(sys::Root::LocalMachine);
        ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
        r.writeString(QStringLiteral("StopkaWydruku"), QStringLiteral("Referat finansowy, tel. 12 345 67 89"));
    }
    const int a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka"));
    const int ka = p.kontoBankowe(a, kKontoA);
    // 91 characters. The break falls by count and not at a space: the first line ends in "Spó",
    // the second runs from "łka" to "Odd", and the last 11 characters, "ział Kraków", are left
    // over.
    const QString dluga = QStringLiteral("Przedsiębiorstwo Wielobranżowe Żuraw Spółka z ograniczoną odpowiedzialnością Oddział Kraków"); // 85+
    const int b = p.kontrahent(QStringLiteral("KB"), dluga);
    const int kb = p.kontoBankowe(b, kKontoB);
    // Only FA/1 is both marked and due by the 15th: FA/2 is due in time but unmarked, FB/1 is
    // marked but due on the 20th. Ignoring either choice would therefore change the second
    // export's total.
    struct {
        int k, konto;
        const char *kwota, *nr;
        int zaznacz, dzien;
    } zam[] = {{a, ka, "0.10", "FA/1", 1, 10}, {a, ka, "0.20", "FA/2", 0, 12}, {b, kb, "1000000.05", "FB/1", 1, 20}};
    for (const auto &z : zam) {
        Zamowienie o;
        o.kontrahent = z.k;
        o.konto = z.konto;
        o.kwota = QString::fromLatin1(z.kwota);
        o.nrFaktury = QString::fromLatin1(z.nr);
        // With a four-character invoice number the text comes to 54 characters, so it is past the
        // 40 of one line as well.
        o.tresc = QStringLiteral("Zapłata za fakturę ") + o.nrFaktury + QStringLiteral(" z dnia 1 marca, część pierwsza");
        o.zaznacz = z.zaznacz;
        o.termin = QDate(ksiegi::kRok, 3, z.dzien);
        p.przelew(o);
    }
    // Opened once the orders are in; by due date they stand as FA/1, FA/2, FB/1.
    DMP->vOtworzPrzelewy(TDMP::sFiltrOtwarte(), QStringLiteral("a.TERMIN_ZAPLATY ASC"));
    const QString plik = p.folder.file(QStringLiteral("raport.pdf"));
    QString blad;

    ASSERT_TRUE(raportprzelewow::bEksportuj({}, plik, &blad)) << blad.toStdString();
    const QString wszystkie = testenv::pdfText(plik);
    EXPECT_TRUE(wszystkie.contains(QStringLiteral("Przelewy do opłacenia")));
    // The page's foot carries the installation's contact line.
    EXPECT_EQ(wiersze(wszystkie, QStringLiteral("Referat finansowy")).size(), 1) << wszystkie.toStdString();
    // The company's address with its building number (the fixture's "Polna" 3, no flat).
    EXPECT_EQ(wiersze(wszystkie, QStringLiteral("Polna")), QStringList{QStringLiteral("Polna 3")}) << wszystkie.toStdString();
    // 0.10 + 0.20 + 1000000.05 = 1000000.35. Comparing with a one-element list also demands that
    // the total is printed once.
    EXPECT_EQ(wiersze(wszystkie, QStringLiteral("Razem:")), QStringList{QStringLiteral("Razem: 1 000 000,35")}) << wszystkie.toStdString();
    EXPECT_EQ(wiersze(wszystkie, dluga.left(40)).size(), 1) << "the first 40 characters in one line";
    EXPECT_EQ(wiersze(wszystkie, dluga.mid(40, 40).trimmed()).size(), 1) << "the next 40 in the second";
    EXPECT_FALSE(wszystkie.contains(dluga.mid(80))) << "characters past 80 are not printed";
    // Due dates and the day of printing in the installation's date format; the due-date limit
    // of the choices keeps its own.
    EXPECT_EQ(wiersze(wszystkie, QStringLiteral("1 000 000,05")).filter(sys::dateToStr(QDate(ksiegi::kRok, 3, 20))).size(), 1) << wszystkie.toStdString();
    EXPECT_TRUE(wszystkie.contains(QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()))) << wszystkie.toStdString();

    // Both choices at once, so an order has to meet the two of them: FA/1 alone is left, and the
    // total is its 0.10.
    raportprzelewow::Wybor w;
    w.bTylkoZaznaczone = true;
    w.termin = QDate(ksiegi::kRok, 3, 15);
    ASSERT_TRUE(raportprzelewow::bEksportuj(w, plik, &blad)) << blad.toStdString();
    const QString wybrane = testenv::pdfText(plik);
    EXPECT_TRUE(wybrane.contains(QStringLiteral("- zaznaczone do wystawienia")));
    EXPECT_TRUE(wybrane.contains(QStringLiteral("- z terminem płatności do :15-03-%1").arg(ksiegi::kRok)));
    EXPECT_EQ(wiersze(wybrane, QStringLiteral("Razem:")), QStringList{QStringLiteral("Razem: 0,10")});
    // With one order left, no row numbered 2 may carry an invoice number; the second filter keeps
    // other lines that happen to contain "2." out of the count.
    EXPECT_EQ(wiersze(wybrane, QStringLiteral("2.")).filter(QStringLiteral("FA/")).size(), 0);

    // Reset first: the limit of 15 March would otherwise still apply and drop FB/1, due on the
    // 20th.
    w = {};
    w.iKontrahent = b;
    ASSERT_TRUE(raportprzelewow::bEksportuj(w, plik, &blad));
    const QString jeden = testenv::pdfText(plik);
    // FB/1 is third in the whole list but is expected to carry number 1 here, as the two orders
    // before it are skipped.
    EXPECT_TRUE(jeden.contains(QStringLiteral("1.")));
    EXPECT_EQ(wiersze(jeden, QStringLiteral("Razem:")), QStringList{QStringLiteral("Razem: 1 000 000,05")});
}

// bWybor fills a Wybor from the window's fields and returns false, with a message box, when the
// typed short name is not exactly that of a counterparty. The same window is then given the full
// name, so a refusal must not keep it from being used again.
TEST(RaportPrzelewow, AShortNameThatNamesNoCounterpartyIsRefused)
{
    Przelewy p;
    const int a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka"), QStringLiteral("ALFA"));
    TfrmZestawieniaPrzelewow okno(nullptr);
    raportprzelewow::Wybor w;
    okno.edtSkrot->setText(QStringLiteral("ALF"));
    EXPECT_FALSE(okno.bWybor(&w)) << "a short name that only begins another's";
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Określ prawidłowo kontrahenta "));
    okno.edtSkrot->setText(QStringLiteral("ALFA"));
    okno.rbZaznaczone->setChecked(true);
    ASSERT_TRUE(okno.bWybor(&w));
    EXPECT_EQ(w.iKontrahent, a);
    EXPECT_TRUE(w.bTylkoZaznaczone);
    // No date was chosen in the window; an invalid date in Wybor means there is no limit.
    EXPECT_FALSE(w.termin.isValid());
    EXPECT_EQ(okno.lbNazwaKontrahenta->text(), QStringLiteral("Alfa Łąka"));
}

// The choices follow what the bookkeeper does: typing a short name chooses "Wybrany kontrahent",
// "Wszyscy" forgets it, a date chooses the limit and the limit's item shows the date; the chosen
// counterparty is required once "Wybrany kontrahent" is chosen.
TEST(RaportPrzelewow, TheChoicesFollowTheTypedNameAndTheDate)
{
    Przelewy p;
    const int a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka"), QStringLiteral("ALFA"));
    TfrmZestawieniaPrzelewow okno(nullptr);
    // Shown because the focus and the visibility checks need it: in Qt a child of a hidden window
    // reports isVisible() as false.
    okno.show();
    EXPECT_EQ(okno.rgCzyWszystkie->itemIndex(), 0);
    EXPECT_EQ(okno.rgCzyTermin->itemIndex(), 0);
    EXPECT_EQ(okno.rgCzyWybranyKontrahent->itemIndex(), 0);
    raportprzelewow::Wybor w;

    // Real key presses instead of setText, since the choice has to follow typing; QLineEdit emits
    // textEdited for keys but not for setText.
    okno.edtSkrot->setFocus();
    QTest::keyClicks(okno.edtSkrot, QStringLiteral("ALFA"));
    EXPECT_EQ(okno.rgCzyWybranyKontrahent->itemIndex(), 1) << "typing chooses the counterparty";
    ASSERT_TRUE(okno.bWybor(&w));
    EXPECT_EQ(w.iKontrahent, a);
    okno.rgCzyWybranyKontrahent->setItemIndex(0);
    EXPECT_TRUE(okno.edtSkrot->text().isEmpty());
    EXPECT_TRUE(okno.lbNazwaKontrahenta->text().isEmpty());
    ASSERT_TRUE(okno.bWybor(&w));
    // -1 stands for all counterparties.
    EXPECT_EQ(w.iKontrahent, -1);

    okno.rgCzyWybranyKontrahent->setItemIndex(1);
    p.boxes.clear();
    EXPECT_FALSE(okno.bWybor(&w)) << "no counterparty named";
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Określ prawidłowo kontrahenta "));
    // Back to all counterparties, or the empty short name would make bWybor refuse the date checks
    // below as well.
    okno.rgCzyWybranyKontrahent->setItemIndex(0);

    const QDate d(ksiegi::kRok, 3, 15);
    okno.DateTimePickerTermin->setDate(d);
    EXPECT_EQ(okno.rgCzyTermin->itemIndex(), 1) << "a date chooses the limit";
    ASSERT_TRUE(okno.bWybor(&w));
    EXPECT_EQ(w.termin, d);
    // The picker still holds a date, but with the limit switched off bWybor must not pass it on.
    okno.rgCzyTermin->setItemIndex(0);
    EXPECT_FALSE(okno.DateTimePickerTermin->isVisible());
    ASSERT_TRUE(okno.bWybor(&w));
    EXPECT_FALSE(w.termin.isValid());
    okno.rgCzyTermin->setItemIndex(1);
    EXPECT_TRUE(okno.DateTimePickerTermin->isVisible());
}

// The column titles print whole: "Kwota" over "do opłacenia", each title ending before the one
// beside it begins.
TEST(RaportPrzelewow, TheColumnTitlesPrintWhole)
{
    Przelewy p;
    // The report object is measured directly, with no export, so this test does not need
    // pdftotext.
    const std::unique_ptr<report::Report> r = raportprzelewow::raport({});
    ASSERT_TRUE(r);
    QList<report::Label *> tytuly;
    for (report::Band *b : r->findChildren<report::Band *>())
        if (b->type() == report::BandType::ColumnHeader)
            tytuly += b->findChildren<report::Label *>();
    // With no titles found the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(tytuly.isEmpty());
    for (const report::Label *a : tytuly)
        for (const report::Label *b : tytuly) {
            // True when a starts left of b and their vertical ranges overlap. The comparisons are
            // strict, so stacked titles do not count: with a at top 0 and height 10 and b at top
            // 10, 10 < 10 is false. Asking for a smaller left also takes each pair once.
            const bool bObokSiebie = a != b && a->left < b->left && a->top < b->top + b->height && b->top < a->top + a->height;
            // The title's end is taken from the measured width of its text, not from the label's
            // own width, so a text wider than its label is noticed. Touching the next title is
            // still allowed.
            if (bObokSiebie)
                EXPECT_LE(a->left + report::textWidth(a->font, a->caption), b->left)
                    << a->caption.toStdString() << " runs into " << b->caption.toStdString();
        }
}
