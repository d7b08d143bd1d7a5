// The executed transfers' windows: the printout of a batch read back by pdftotext (a line per
// transfer, or per counterparty account when the bank groups, long names and texts wrapped,
// the company account and the exact total) through the batch choice, the bank file of the chosen
// batch written again, and the read-only view of one executed transfer.

#include "przelewy.h"

#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmzrealizowane.h"
#include "transfers/wystawianie.h"
#include "transfers/zbiorbankowy.h"

#include "corelib/printing/tfrmpreview.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/formats.h>

using namespace przelewy;

namespace {

// The day every batch here is issued on. Bank file names, the printed "dnia:" and DATA_REALIZACJI
// follow from it, so a change here moves them together, except the first test's "dnia:" check,
// which builds the same day again by hand.
const QDate kData(ksiegi::kRok, 3, 16);

// Each test gets a fresh database with two payees and their accounts. The usual order is wystaw to
// issue a batch, lista to open the executed list, then wybor or drukuj for the batch choice, and
// zamknij to return to the list. The windows are reached through their global pointers, so a test
// must not leave one open for the next.
class Zrealizowane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows under test are MDI children, so the main window is there before a test opens
        // the first of them.
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka sp. z o.o."), QStringLiteral("ALFA"));
        kontoA = p.kontoBankowe(a, kKontoA);
        b = p.kontrahent(QStringLiteral("KB"), QString::fromUtf8(kDluga));
        kontoB = p.kontoBankowe(b, kKontoB, QStringLiteral("Bank Żuławski"));
        p.parametry(0, 5, QStringLiteral("Za faktury:"));
    }
    void TearDown() override
    {
        // The events the closing children leave behind are handled while their main window still
        // exists; only then is it destroyed.
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    // Three orders (two of one payee) issued as one batch from a bank that groups or not.
    void wystaw(int grupowanie)
    {
        // The bank's folder is the temporary one, which is where the tests look for the files of a
        // batch.
        bankId = p.bank(kKontoFirmy, 1, grupowanie, pliki.path());
        wystawPaczke(grupowanie);
    }
    // Needs bankId, which wystaw sets. It returns nothing because gtest's ASSERT macros can leave
    // only a void function.
    void wystawPaczke(int grupowanie)
    {
        // The amounts add up to 0.10 + 1000000.20 + 250.05 = 1000250.35, and the first payee's two
        // alone to 1000000.30. The printout tests expect these sums, so a changed amount must be
        // changed there too. The last text has 113 characters, enough to reach a third printed
        // line.
        const struct {
            int k, konto;
            const char *kwota, *nr;
            const char *tresc;
        } zam[] = {{a, kontoA, "0.10", "FA/1", "Zapłata FA/1"},
                   {a, kontoA, "1000000.20", "FA/2", "Zapłata FA/2"},
                   {b, kontoB, "250.05", "FB/1",
                    "Zapłata za faktury FB/1 z dnia 1 marca, FB/2 z dnia 3 marca oraz FB/3 z dnia 5 marca, wraz z odsetkami ustawowymi"}};
        for (const auto &z : zam) {
            Zamowienie o;
            o.kontrahent = z.k;
            o.konto = z.konto;
            o.kwota = QString::fromLatin1(z.kwota);
            o.nrFaktury = QString::fromLatin1(z.nr);
            // The texts hold Polish letters in UTF-8, which fromLatin1 would garble; amounts and
            // invoice numbers are plain ASCII.
            o.tresc = QString::fromUtf8(z.tresc);
            p.przelew(o);
        }
        QString blad;
        wystawianie::Paczka paczka;
        ASSERT_TRUE(wystawianie::bWystaw(kData, bankId, &paczka, &blad)) << blad.toStdString();
        // The first batch of the day gets the letter A. The tests look for this letter in the
        // printout, the view and the file name.
        ASSERT_EQ(paczka.cLitera, QLatin1Char('A'));
    }
    // The batch choice opened from the list's button, over the disabled list.
    TfrmWyborWystawione *wybor(TfrmZrealizowane *z, QToolButton *przycisk)
    {
        // The click opens the choice, which announces itself in frmWyborWystawione. The checks are
        // EXPECT because the function returns a value, so callers must test the pointer for null
        // themselves.
        przycisk->click();
        EXPECT_NE(frmWyborWystawione, nullptr);
        EXPECT_FALSE(z->isEnabled());
        return frmWyborWystawione;
    }
    void zamknij(TfrmWyborWystawione *w, TfrmZrealizowane *z)
    {
        // Events run before the checks, so that what the closing leaves in the queue is done when
        // the global pointer and the list's state are looked at.
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(frmWyborWystawione, nullptr);
        EXPECT_TRUE(z->isEnabled());
    }
    TfrmZrealizowane *lista()
    {
        // The executed list is opened as a user does it, from the order list's button, so the
        // order list has to be there first. Callers assert that the result is not null.
        CPrzelew::vPrzelewyMDI();
        EXPECT_NE(frmPrzelewy, nullptr);
        frmPrzelewy->spbZrealizowaneClick();
        return frmZrealizowane;
    }
    // Prints the batch the choice stands on when it opens, without moving to another row, and
    // gives the text of the PDF. One page is expected.
    QString drukuj(TfrmZrealizowane *z)
    {
        const QString plik = pliki.file(QStringLiteral("paczka.pdf"));
        TfrmWyborWystawione *w = wybor(z, z->spbWydruk);
        // An empty text makes the caller's checks fail instead of following a null pointer.
        if (!w)
            return {};
        {
            // The recorder has to exist before the click that opens the preview, and its scope
            // ends before the PDF is read below.
            testenv::ZapisPodgladu zapis(plik);
            w->btnWybierz->click();
            EXPECT_EQ(zapis.strony(), 1);
        }
        EXPECT_EQ(frmWyborWystawione, w) << "the choice stays open for the next batch";
        zamknij(w, z);
        return testenv::pdfText(plik);
    }
    // 84 characters, so it fills two printed lines of 40 and runs into a third. The cut falls
    // inside a word: the first line ends in "Spó" and the second begins with "łka z ograniczoną
    // od".
    static constexpr const char *kDluga = "Przedsiębiorstwo Wielobranżowe Żuraw Spółka z ograniczoną odpowiedzialnością Oddział";
    // Members are destroyed in reverse order, so the database and the folder outlive the main
    // window even if TearDown did not reset it.
    Przelewy p;
    testenv::TempFolder pliki;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int a = 0, kontoA = 0, b = 0, kontoB = 0, bankId = 0;
};

} // namespace

TEST_F(Zrealizowane, TheBatchPrintoutListsEachTransferWithTheExactTotal)
{
    // Without pdftotext there is no text to compare, so the test ends before it prepares any data.
    if (!testenv::requirePdftotext())
        return;
    wystaw(0);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    const QString s = drukuj(z);
    EXPECT_TRUE(s.contains(QStringLiteral("Przelewy zrealizowane"))) << s.toStdString();
    // The batch's date and the day of printing in the installation's date format.
    EXPECT_TRUE(s.contains(QStringLiteral("dnia: ") + sys::dateToStr(QDate(ksiegi::kRok, 3, 16)))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Kolejne: A")));
    const QStringList alfa = wiersze(s, QStringLiteral("Alfa Łąka sp. z o.o."));
    // A bank that does not group gets a line for each transfer, so the payee with two invoices
    // stands there twice.
    ASSERT_EQ(alfa.size(), 2) << s.toStdString();
    // Amount and text are looked for as one string, which proves that each amount stands beside
    // its own invoice and not just somewhere on the page.
    EXPECT_TRUE(alfa.filter(QStringLiteral("1 000 000,20 Zapłata FA/2")).size() == 1) << alfa.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(alfa.filter(QStringLiteral("0,10 Zapłata FA/1")).size() == 1);
    // A name over 40 characters and a text over 80 go on in further lines.
    const QString dluga = QString::fromUtf8(kDluga);
    EXPECT_EQ(wiersze(s, dluga.left(40).trimmed()).size(), 1);
    // Characters 41 to 60 of the name, which must stand in a line of their own after the first 40.
    EXPECT_EQ(wiersze(s, dluga.mid(40, 20)).size(), 1) << s.toStdString();
    EXPECT_EQ(wiersze(s, QStringLiteral("z odsetkami ustawowymi")).size(), 1) << "the text's third line";
    // value(0) gives an empty string when no such line exists, so a missing total fails the
    // comparison instead of indexing an empty list. The sum is 0.10 + 1000000.20 + 250.05.
    EXPECT_EQ(wiersze(s, QStringLiteral("Z konta :")).value(0),
              QStringLiteral("Z konta : ") + kKontoFirmy + QStringLiteral(" 1 000 250,35"));
    EXPECT_EQ(wiersze(s, QStringLiteral("3.")).size(), 1) << "numbered from 1";
}

TEST_F(Zrealizowane, AGroupingBanksPrintoutHasALinePerCounterpartyAccount)
{
    if (!testenv::requirePdftotext())
        return;
    wystaw(1);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    const QString s = drukuj(z);
    const QStringList alfa = wiersze(s, QStringLiteral("Alfa Łąka sp. z o.o."));
    // Must be an ASSERT, as alfa[0] is read next. The two transfers to one account become one line
    // of 0.10 + 1000000.20 = 1000000.30, while the batch total below stays the same as without
    // grouping.
    ASSERT_EQ(alfa.size(), 1) << s.toStdString();
    EXPECT_TRUE(alfa[0].contains(QStringLiteral("1 000 000,30"))) << alfa[0].toStdString();
    EXPECT_TRUE(wiersze(s, QStringLiteral("Z konta :")).value(0).endsWith(QStringLiteral(" 1 000 250,35")));
}

TEST_F(Zrealizowane, OneExecutedTransferIsShownReadOnlyOverTheDisabledList)
{
    wystaw(0);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    fb::Query *q = DMP->queZrealizowane;
    // The double click shows the row the query stands on, so moving the query is what selects the
    // transfer.
    ASSERT_TRUE(q->locate(QStringLiteral("NR_FAKTURY"), QStringLiteral("FA/2")));
    z->grdZrealizowaneDblClick();
    ASSERT_NE(frmZrealizowanePokaz, nullptr);
    TfrmZrealizowanePokaz *o = frmZrealizowanePokaz;
    EXPECT_EQ(o->caption(), QStringLiteral("Przelew zrealizowany"));
    EXPECT_FALSE(z->isEnabled());
    // Field names of the view with the text each must show. The amount is formatted with spaces
    // and a comma, and NUMER_DOK is expected empty for this transfer.
    const struct {
        const char *pole, *wartosc;
    } oczekiwane[] = {{"KOLEJNY", "A"},         {"KONTRAHENT_NAZWA", "Alfa Łąka sp. z o.o."}, {"KONTRAHENT_SKROT", "ALFA"},
                      {"NR_FAKTURY", "FA/2"},   {"WARTOSC", "1 000 000,20"},                    {"TRESC1", "Zapłata FA/2"},
                      {"KONTRAHENT_NAZWABANKU", "Bank Śląski"}, {"NUMER_DOK", ""}};
    for (const auto &c : oczekiwane) {
        QLineEdit *e = o->pola.value(QString::fromLatin1(c.pole));
        // value() gives null for a field the view does not have; the assert then names that field.
        ASSERT_NE(e, nullptr) << c.pole;
        EXPECT_EQ(e->text(), QString::fromUtf8(c.wartosc)) << c.pole;
        EXPECT_TRUE(e->isReadOnly()) << c.pole;
    }
    EXPECT_EQ(o->pola.value(QStringLiteral("DATA_REALIZACJI"))->text(), sys::dateToStr(kData)) << "in the installation's date format";
    // Spaces are taken out on both sides, so only the digits count and not how the account number
    // is grouped.
    EXPECT_EQ(o->pola.value(QStringLiteral("KONTRAHENT_KONTO"))->text().remove(QLatin1Char(' ')), QString(kKontoA).remove(QLatin1Char(' ')));
    z->grdZrealizowaneDblClick();
    EXPECT_EQ(frmZrealizowanePokaz, o) << "one view at a time";
    // A shortcut acts only in the active window, so the view is activated and one of its fields
    // focused before Esc is sent.
    o->activateWindow();
    o->pola.value(QStringLiteral("WARTOSC"))->setFocus();
    QApplication::processEvents();
    QTest::keyClick(o->pola.value(QStringLiteral("WARTOSC")), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(frmZrealizowanePokaz, nullptr) << "Esc closes the view";
    EXPECT_TRUE(z->isEnabled());
}

// Two batches of one day: the choice stands on the list's batch, and the printout and the bank
// file are those of the row chosen in it, not of the list's row.
TEST_F(Zrealizowane, TheBatchChoicePrintsAndWritesAgainTheChosenBatch)
{
    wystaw(0);
    Zamowienie o;
    o.kontrahent = b;
    o.konto = kontoB;
    o.kwota = QStringLiteral("77.70");
    o.nrFaktury = QStringLiteral("FB/9");
    o.tresc = QStringLiteral("Zapłata FB/9");
    p.przelew(o);
    QString blad;
    wystawianie::Paczka paczka;
    ASSERT_TRUE(wystawianie::bWystaw(kData, bankId, &paczka, &blad)) << blad.toStdString();
    // The letter goes on within the day: the first batch was A, this one with the single order
    // FB/9 is B.
    ASSERT_EQ(paczka.cLitera, QLatin1Char('B'));
    const QString plikA = QDir(pliki.path()).filePath(zbiorbankowy::sNazwaPliku(kData, QLatin1Char('A')) + zbiorbankowy::sRozszerzenie(1));
    const QString plikB = QDir(pliki.path()).filePath(zbiorbankowy::sNazwaPliku(kData, QLatin1Char('B')) + zbiorbankowy::sRozszerzenie(1));
    // Both files are removed first, so a file found after the click can only have been written by
    // the choice.
    QFile::remove(plikA);
    QFile::remove(plikB);

    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    // The list opens on the latest batch. Choosing A later therefore differs from the list's row,
    // which is what tells the two sources apart.
    ASSERT_EQ(DMP->queZrealizowane->fieldByName(QStringLiteral("KOLEJNY")).asString(), QStringLiteral("B"));
    // The list's pop-up menu names the same commands as its buttons.
    QStringList menu;
    // The ampersand only marks the menu's access key and is dropped before the comparison.
    for (QAction *a : z->grdZrealizowane->actions())
        menu << QString(a->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Dokument JV"), QStringLiteral("Utwórz zbior do banku"), QStringLiteral("Wydruk przelewów")}));
    // Index 1 is "Utwórz zbior do banku", as the comparison just above has checked.
    z->grdZrealizowane->actions().at(1)->trigger();
    TfrmWyborWystawione *w = frmWyborWystawione;
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(z->isEnabled());
    EXPECT_EQ(w->caption(), QStringLiteral("Wybierz przelewy z dnia:"));
    EXPECT_EQ(w->lblTytul->text(), QStringLiteral("Tworzenie zbioru do banku :"));
    fb::Query *q = DMP->queWystawione;
    EXPECT_EQ(q->fieldByName(QStringLiteral("KOLEJNY")).asString(), QStringLiteral("B")) << "stands on the list's batch";
    EXPECT_EQ(q->fieldByName(QStringLiteral("KONTO_BANKU")).asString(), kKontoFirmy);
    // Moves the choice to the older batch; the button acts on the current row of queWystawione.
    ASSERT_TRUE(q->locate(QStringLiteral("KOLEJNY"), QStringLiteral("A")));
    // Emptied so that the count below covers this click alone.
    p.boxes.clear();
    w->btnWybierz->click();
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Stworzono plik do banku: "))) << p.boxes.last().text.toStdString();
    EXPECT_TRUE(QFile::exists(plikA));
    EXPECT_FALSE(QFile::exists(plikB)) << "only the chosen batch is written";
    EXPECT_EQ(w->lblTytul->text(), QStringLiteral("Plik do Banku:"));
    zamknij(w, z);

    // Only the printout needs pdftotext; the bank file has been checked by now either way.
    if (testenv::requirePdftotext()) {
        w = wybor(z, z->spbWydruk);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lblTytul->text(), QStringLiteral("Wydruk :"));
        ASSERT_TRUE(q->locate(QStringLiteral("KOLEJNY"), QStringLiteral("B")));
        const QString plik = pliki.file(QStringLiteral("paczkab.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            w->btnWybierz->click();
            EXPECT_EQ(zapis.strony(), 1);
        }
        const QString s = testenv::pdfText(plik);
        EXPECT_TRUE(s.contains(QStringLiteral("Kolejne: B"))) << s.toStdString();
        EXPECT_EQ(wiersze(s, QStringLiteral("Polna")).value(0), QStringLiteral("Polna 3")) << "the building number";
        EXPECT_EQ(wiersze(s, QStringLiteral("Zapłata FB/9")).size(), 1);
        EXPECT_TRUE(wiersze(s, QStringLiteral("Alfa Łąka")).isEmpty()) << "the other batch's transfers stay out";
        // The total is that of the single transfer in B, so nothing of A's 1000250.35 has got in.
        EXPECT_EQ(wiersze(s, QStringLiteral("Z konta :")).value(0), QStringLiteral("Z konta : ") + kKontoFirmy + QStringLiteral(" 77,70"));
        zamknij(w, z);
    }
}

// A batch whose executed transfers are gone is refused with its reason, and nothing is written.
TEST_F(Zrealizowane, AnEmptyBatchIsRefusedInTheChoice)
{
    wystaw(0);
    // Only the transfers go; the batch itself stays and is still offered, as the check on
    // queWystawione in the loop confirms.
    p.sql(QStringLiteral("delete from PR_PRZELEWY_ZREALIZOWANE"));
    const QString plikA = QDir(pliki.path()).filePath(zbiorbankowy::sNazwaPliku(kData, QLatin1Char('A')) + zbiorbankowy::sRozszerzenie(1));
    QFile::remove(plikA);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    // Both commands must refuse in the same way, so the bank file and the printout go through the
    // same checks.
    for (QToolButton *przycisk : {z->spbBank, z->spbWydruk}) {
        TfrmWyborWystawione *w = wybor(z, przycisk);
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(DMP->queWystawione->isEmpty());
        p.boxes.clear();
        w->btnWybierz->click();
        ASSERT_EQ(p.boxes.count(), 1);
        EXPECT_EQ(p.boxes.last().text, QStringLiteral("Brak przelewów z tego wystawienia  ! "));
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Bład"));
        // The refusal comes before any preview is opened.
        EXPECT_EQ(frmPreview, nullptr);
        zamknij(w, z);
    }
    EXPECT_FALSE(QFile::exists(plikA));
}

// The list's columns in their order under their titles, the counterparty's and the ledger
// document's identifiers among them.
TEST_F(Zrealizowane, TheListShowsItsColumnsInOrderUnderTheirTitles)
{
    wystaw(0);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    QStringList kolumny;
    // Field name and title are joined per column and the whole list compared as one string, so a
    // failure shows the complete layout at once.
    for (int i = 0; i < z->grdZrealizowane->columns().size(); ++i)
        kolumny << z->grdZrealizowane->columnFieldName(i) + QStringLiteral(" ") + z->grdZrealizowane->columns().at(i).title;
    EXPECT_EQ(kolumny.join(QLatin1Char('|')),
              QStringLiteral("DATA_REALIZACJI D-ta realizacji|KOLEJNY Kolejny|NUMER_DOK Nr dok. JV|KONTRAHENT_NAZWA Kontrahent|"
                             "WARTOSC Kwota|TRESC1 Treść|KONTRAHENT_KONTO Konto :|PARAGRAF Paragraf|ID ID|"
                             "ID_KONTRAHENTA ID kontrahenta|ID_DOKUMENTU_JV ID dokumentu JV|SYMBOL_NAZWA Symb."));
}

// A click on a column's title orders the list by it, ascending; a second click on the same title
// reverses it; the ledger document's number does not order; a reload brings the latest batch
// first again.
TEST_F(Zrealizowane, TheTitlesOrderTheListAndASecondClickReversesIt)
{
    wystaw(0);
    TfrmZrealizowane *z = lista();
    ASSERT_NE(z, nullptr);
    // Reads the amounts in the query's current order and leaves it at its end. rescaled(2) fixes
    // two decimals, so a tenth reads "0.10".
    auto kwoty = [] {
        QStringList w;
        fb::Query *q = DMP->queZrealizowane;
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(QStringLiteral("WARTOSC")).asDecimal().rescaled(2).toString(QLatin1Char('.'));
        return w.join(QLatin1Char(' '));
    };
    auto kliknij = [z](const char *pole) {
        for (int i = 0; i < z->grdZrealizowane->columns().size(); ++i)
            if (z->grdZrealizowane->columnFieldName(i) == QLatin1String(pole)) {
                // Sends the grid's own signal for the column instead of aiming a mouse click, so
                // the test does not depend on widths or scrolling.
                emit z->grdZrealizowane->titleClicked(i);
                return;
            }
        ADD_FAILURE() << "no column " << pole;
    };
    // The clicks build on each other, so their order matters. WARTOSC sorts up, then down;
    // NUMER_DOK leaves that order standing; the name puts Alfa's two transfers before the long
    // name; WARTOSC then starts ascending again because another title was clicked in between.
    const struct {
        const char *pole, *kolejnosc;
    } klikniecia[] = {{"WARTOSC", "0.10 250.05 1000000.20"},
                      {"WARTOSC", "1000000.20 250.05 0.10"},
                      {"NUMER_DOK", "1000000.20 250.05 0.10"},
                      {"KONTRAHENT_NAZWA", "0.10 1000000.20 250.05"},
                      {"WARTOSC", "0.10 250.05 1000000.20"}};
    for (const auto &k : klikniecia) {
        SCOPED_TRACE(k.pole);
        kliknij(k.pole);
        EXPECT_EQ(kwoty(), QString::fromLatin1(k.kolejnosc));
    }
    // The reload drops the chosen order: the transfers come back in the reverse of their issue,
    // FB/1, FA/2, FA/1.
    z->vOdswiez();
    EXPECT_EQ(kwoty(), QStringLiteral("250.05 1000000.20 0.10")) << "the newest first";
}
