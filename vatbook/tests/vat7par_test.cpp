// The VAT-7 parameters window: its checks listed together, the boxes the computation fills,
// register and account rows saved with the other kind's fields neutral, accounts picked from the
// chart (in the CIT-2 parameters too), and the printed listing read back by pdftotext.

#include "faktury.h"

#include "vatbook/tfrmcit2par.h"
#include "vatbook/tfrmvat7par.h"

#include "ledger/core/tfrmplankont.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using faktury::Faktury;

// Keeps the VAT-7 parameters window open inside an MDI main window for the length of one test;
// each test below builds its own copy as a local. The tests work the window through its controls
// and click handlers, then look at the result in three places: the fault texts from sBledy() or
// boxes, the rows read back by SQL, and the text of the printed PDF. A row starts with
// btnDodajClick() or btnModyfikujClick() and ends with bZapisz(), which returns false while faults
// remain. The query helpers, the message boxes and the folder come from Faktury.
struct Parametry : Faktury {
    Parametry()
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
        okno = new TfrmVAT7Par(nullptr);
        okno->showAsMdiChild(glowne.get());
    }
    ~Parametry()
    {
        // Children are closed and pending events delivered while the main window still exists:
        // glowne is destroyed only after this body, and the Faktury base after that.
        glowne->closeAllChildren();
        QApplication::processEvents();
    }
    std::unique_ptr<ui::MdiMainWindow> glowne;
    TfrmVAT7Par *okno = nullptr;
};

} // namespace

// Tries an empty row first, then one whose group and amount kind are filled, so that box and sign
// alone decide, and last a save that must succeed.
TEST(ParametryVAT7, ANewRowListsItsFaultsAndTheBoxesAreTheComputedOnes)
{
    Parametry p;
    const int przed = p.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7_PAR")).toInt();
    ASSERT_GT(przed, 0) << "the seeded rows show through the placeholder account";
    p.okno->btnDodajClick();
    p.okno->edtPozycja->clear();
    // Drops earlier messages, so that last() can only be the one bZapisz() shows.
    p.boxes.clear();
    EXPECT_FALSE(p.okno->bZapisz());
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak pozycji !\n2.Brak grupy !\n3.Brak pola do sumowania!\n"));

    // 54 is the last box accepted and 55 the first refused, 19 lies just below the start at 20,
    // and the two rows for 29 differ in the sign alone.
    struct Przypadek {
        const char *poz, *znak;
        bool ok;
    } przypadki[] = {{"54", "+", true}, {"55", "+", false}, {"19", "+", false}, {"29", "*", false}, {"29", "-", true}};
    EXPECT_EQ(p.okno->cmbGrupaRejestru->maxVisibleItems(), 19);
    // findData() looks the group up by its ID, 13, not by its place in the list; the same 13 is
    // expected in the saved row. With NETTO chosen too, faults 2 and 3 of the list above are gone.
    p.okno->cmbGrupaRejestru->setCurrentIndex(p.okno->cmbGrupaRejestru->findData(13));
    p.okno->cmbTyp->setCurrentIndex(p.okno->cmbTyp->findText(QStringLiteral("NETTO")));
    for (const Przypadek &c : przypadki) {
        p.okno->edtPozycja->setText(QString::fromLatin1(c.poz));
        p.okno->edtZnak->setText(QString::fromLatin1(c.znak));
        EXPECT_EQ(p.okno->sBledy().isEmpty(), c.ok) << c.poz << c.znak << p.okno->sBledy().toStdString();
    }
    // A box past the form's last is too big; one within it that is not computed says which are.
    p.okno->edtZnak->setText(QStringLiteral("+"));
    p.okno->edtPozycja->setText(QStringLiteral("60"));
    // Comparing the whole text also shows that this fault comes alone, without the message about
    // 20 to 54.
    EXPECT_EQ(p.okno->sBledy(), QStringLiteral(" Błędy: \n1.Za duza pozycja !\n"));
    p.okno->edtPozycja->setText(QStringLiteral("59"));
    EXPECT_TRUE(p.okno->sBledy().contains(QStringLiteral("od 20 do 54"))) << p.okno->sBledy().toStdString();
    p.okno->edtPozycja->setText(QStringLiteral("29"));
    p.okno->edtZnak->setText(QStringLiteral("-"));
    EXPECT_TRUE(p.okno->bZapisz());
    // MAX(ID) picks the row just added, as box 29 has a seeded row too. The columns come back
    // joined by spaces: rate 0 and account 0 are the neutral values, and the empty STRONA leaves
    // the space at the end.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT POZYCJA, ZNAK, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ID_KONTA, COALESCE(STRONA, '') "
                                       "FROM RE_VAT7_PAR WHERE ID = (SELECT MAX(ID) FROM RE_VAT7_PAR)")),
              QStringList{QStringLiteral("29 - 13 0 NETTO 0 ")});
}

// One row at box 43 is saved as an account row, then edited into a register row. The same SELECT
// runs after both saves, and its one-item list also proves that the edit added no second row.
TEST(ParametryVAT7, AnAccountRowKeepsItsAccountAndCodeAndTurningItBackClearsThem)
{
    Parametry p;
    p.okno->btnDodajClick();
    p.okno->edtPozycja->setText(QStringLiteral("43"));
    // Index 1 makes an account row, index 0 a register row.
    p.okno->cmbJaki->setCurrentIndex(1);
    p.okno->edtKonto->setText(QStringLiteral("201"));
    p.okno->cmbStrona->setCurrentIndex(7); // KW
    ASSERT_TRUE(p.okno->bZapisz()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString sql = QStringLiteral("SELECT POZYCJA, ID_GRUPA, TYP_SUMOWANIA, ID_KONTA, COALESCE(STRONA, '') FROM RE_VAT7_PAR WHERE POZYCJA = 43");
    EXPECT_EQ(p.wiersze(sql), QStringList{QStringLiteral("43 0 ------ %1 KW").arg(p.idKonta(QStringLiteral("201")))});

    // The edit opens the query's current row, so the query has to stand on box 43 first.
    ASSERT_TRUE(p.okno->queVAT7Par->locate(QStringLiteral("POZYCJA"), 43));
    p.okno->btnModyfikujClick();
    EXPECT_EQ(p.okno->edtKonto->text(), QStringLiteral("201"));
    // The test itself clears neither the account text nor the code, so the 0 and the empty STRONA
    // expected below must come from the window.
    p.okno->cmbJaki->setCurrentIndex(0);
    p.okno->cmbGrupaRejestru->setCurrentIndex(p.okno->cmbGrupaRejestru->findData(1));
    p.okno->cmbTyp->setCurrentIndex(p.okno->cmbTyp->findText(QStringLiteral("VAT")));
    ASSERT_TRUE(p.okno->bZapisz());
    EXPECT_EQ(p.wiersze(sql), QStringList{QStringLiteral("43 1 VAT 0 ")});
}

// Both returns' parameter windows take the account from the chart's picker, symbol and name; a
// cancelled pick keeps what was typed.
TEST(ParametryVAT7, TheAccountIsPickedFromTheChartInBothReturnsParameters)
{
    Parametry p;
    auto *cit2 = new TfrmCIT2Par(nullptr);
    cit2->showAsMdiChild(p.glowne.get());
    // Lets the loop run the same steps on both windows. dopisz covers the one difference: a VAT-7
    // row must also be switched to the account kind. The lambdas capture the test's locals by
    // reference, so they are usable only inside it.
    struct Okno {
        const char *nazwa;
        ui::MdiChild *okno;
        std::function<void()> dopisz;
        QLineEdit *konto;
        QLabel *nazwaKonta;
        QPushButton *wybierz;
    } okna[] = {
        {"VAT-7", p.okno, [&] {
             p.okno->btnDodajClick();
             p.okno->cmbJaki->setCurrentIndex(1);
         }, p.okno->edtKonto, p.okno->lblNazwaKonta, p.okno->btnPlanKont},
        {"CIT-2", cit2, [&] { cit2->btnDodajClick(); }, cit2->edtKonto, cit2->lblNazwaKonta, cit2->btnPlanKont},
    };
    const QString nazwa = p.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201'")).toString().trimmed();
    for (const Okno &o : okna) {
        SCOPED_TRACE(o.nazwa);
        o.dopisz();
        o.konto->setText(QStringLiteral("999"));
        // click() returns while the picker is still open, and the test goes on through the global
        // frmPlanKont.
        o.wybierz->click();
        ASSERT_NE(frmPlanKont, nullptr);
        EXPECT_TRUE(frmPlanKont->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("201")))
            << "no account begins with the text: the whole chart";
        EXPECT_FALSE(o.okno->isEnabled()) << "the window waits for the picker";
        frmPlanKont->actAnuluj->trigger();
        // Deferred deletion waits for control to return to an event loop, which does not happen
        // inside a test body, so it is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmPlanKont, nullptr);
        EXPECT_TRUE(o.okno->isEnabled());
        EXPECT_EQ(o.konto->text(), QStringLiteral("999")) << "nothing chosen, nothing changed";

        o.konto->setText(QStringLiteral("20"));
        o.wybierz->click();
        ASSERT_NE(frmPlanKont, nullptr);
        // An empty list would pass this loop unnoticed; the asserted locate() after it rules that
        // out, and also brings the query back from its end to 201.
        for (fb::Query *q = frmPlanKont->queData; !q->eof(); q->next())
            EXPECT_TRUE(q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString().startsWith(QStringLiteral("20")))
                << "narrowed to the typed beginning";
        ASSERT_TRUE(frmPlanKont->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("201")));
        frmPlanKont->actWybierz->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(o.konto->text(), QStringLiteral("201"));
        EXPECT_EQ(o.nazwaKonta->text(), nazwa);
        EXPECT_TRUE(o.okno->isEnabled());
    }
    // Both windows still hold the new rows begun in the loop, with 201 put there by the picker;
    // only the box and the code are left to fill.
    p.okno->edtPozycja->setText(QStringLiteral("43"));
    p.okno->cmbStrona->setCurrentIndex(7);
    ASSERT_TRUE(p.okno->bZapisz()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    cit2->edtPozycja->setText(QStringLiteral("19"));
    cit2->cmbStrona->setCurrentIndex(2);
    ASSERT_TRUE(cit2->bZapisz()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The windows show the account's symbol, while the rows store its ID.
    const int id = p.idKonta(QStringLiteral("201"));
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT ID_KONTA FROM RE_VAT7_PAR WHERE POZYCJA = 43")).toInt(), id);
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT ID_KONTA FROM RE_CIT2_PAR WHERE POZYCJA = 19")).toInt(), id);
}

// The listing prints every row under the window's own order, a register row with its group,
// rate and amount kind, an account row with its symbol, code caption and name.
TEST(ParametryVAT7, TheListingPrintsEveryRowWithItsCodesCaption)
{
    Parametry p;
    if (!testenv::requirePdftotext())
        return;
    p.okno->btnDodajClick();
    p.okno->edtPozycja->setText(QStringLiteral("43"));
    p.okno->edtZnak->setText(QStringLiteral("-"));
    p.okno->cmbJaki->setCurrentIndex(1);
    p.okno->edtKonto->setText(QStringLiteral("201"));
    p.okno->cmbStrona->setCurrentIndex(7); // KW
    ASSERT_TRUE(p.okno->bZapisz()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Counted after the save, so the new row is included. Register rows hold account 0, so the
    // inner join keeps them only when the chart view has a row with that ID.
    const int wierszy = p.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7_PAR r JOIN JV_PLANKONT k ON k.ID = r.ID_KONTA")).toInt();
    // Relies on the query standing on the new row after bZapisz().
    EXPECT_EQ(p.okno->queVAT7Par->fieldByName(QStringLiteral("STRONA_Opis")).asString(), QStringLiteral("KW -Saldo Końc.WN"))
        << "the grid shows the code's caption";

    const QString plik = p.folder.file(QStringLiteral("parametry.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        p.okno->DrukujParametryClick();
        EXPECT_GE(zapis.strony(), 1);
    }
    EXPECT_TRUE(p.okno->isEnabled());
    const QStringList linie = testenv::pdfText(plik).split(QLatin1Char('\n'));
    // Returns the only line containing t with its spacing collapsed. With no match or several it
    // returns their count and t instead, so a failed comparison shows what went wrong.
    auto jedna = [&linie](const QString &t) {
        const QStringList l = linie.filter(t);
        return l.size() == 1 ? l[0].simplified() : QStringLiteral("(%1 wierszy z: %2)").arg(l.size()).arg(t);
    };
    EXPECT_EQ(jedna(QStringLiteral("Parametry do tworzenia deklaracji VAT-7")).isEmpty(), false);
    // pdftotext runs the letter-spaced caption together.
    EXPECT_EQ(jedna(QStringLiteral("Poz.")).remove(QLatin1Char(' ')), QStringLiteral("Poz.ZnakGrupaVatTypsum.Konto"));
    const QString nazwa = p.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201'")).toString().trimmed();
    // An account row has no group or rate to print; with the gap collapsed, the sign is followed
    // directly by the ------ of the amount kind.
    EXPECT_EQ(jedna(QStringLiteral("KW -Saldo")), QStringLiteral("43 - ------ 201 KW -Saldo Końc.WN ") + nazwa);
    // Seeded: box 29, group 13, the 22 % rate, net.
    const QString grupa = p.wartosc(QStringLiteral("SELECT OPIS FROM RE_GRUPY_REJESTRU WHERE ID = 13")).toString().trimmed();
    // The group's name comes from the database and may hold characters special to a pattern, hence
    // escape(). The + sign keeps this apart from any row that subtracts.
    EXPECT_FALSE(linie.filter(QRegularExpression(QStringLiteral("^\\s*29\\s+\\+\\s+") + QRegularExpression::escape(grupa))).isEmpty())
        << linie.join(QLatin1Char('\n')).toStdString();
    int detale = 0;
    // A detail line starts with a box number and a sign, as in "43 - "; the caption line starts
    // with letters and is not counted.
    for (const QString &l : linie)
        if (QRegularExpression(QStringLiteral("^\\s*\\d+\\s+[+-]\\s")).match(l).hasMatch())
            ++detale;
    EXPECT_EQ(detale, wierszy) << "a line per row";
    EXPECT_EQ(jedna(QStringLiteral("Koniec")), QStringLiteral("Koniec"));
    EXPECT_FALSE(linie.filter(QStringLiteral("Drukowano dnia")).isEmpty()) << "the footer";
}
