// The balance sheet as an accountant keeps it: a new one for a month computed from the
// algorithms bound to its positions, typed over and saved, locked against changes, printed on
// one page and read back; and the bindings' editor with its checks.

#include "oknazestawien.h"
#include "testing/windowchecks.h"
#include "corelib/cdane.h"

#include "statements/czestawienia.h"
#include "statements/pozycjebilansu.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmbilanspar.h"

#include "testing/dbfixture.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Button = ui::MessageBox::Button;

// Turns a plain decimal text with a dot, such as "10.5", into an exact amount. The text must
// parse, as the result is taken without a test; the callers pass literals or amounts the database
// has cast to VARCHAR.
sys::Decimal dec(const QString &s)
{
    return *sys::Decimal::parse(s);
}

// Each test builds its own fixture on top of the desktop one. The helpers write rows by SQL, past
// the editors and their checks, with fixed algorithm identifiers 5601 to 5603, so that a test can
// bind an algorithm to a position without looking it up.
struct Bilans : zestawienia::Pulpit {
    // The seeded balance-sheet set (ID 5, number 1) with three algorithms: A601 the closing
    // debit balance of 130, A602 the closing credit balance of 201, A603 their sum.
    Bilans()
    {
        // The seeded set gives way to the test's own three algorithms.
        sql(QStringLiteral("DELETE FROM ZE_ALGORYTM WHERE ID_TYP = 5"));
        // The formula names components by their number within the algorithm, so K001 here is the
        // row added next. The algorithm goes in first because the component refers to its ID.
        algorytm(5601, QStringLiteral("A601"), QStringLiteral("Środki pieniężne"), QStringLiteral("K001"));
        skladnik(5601, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
        algorytm(5602, QStringLiteral("A602"), QStringLiteral("Zobowiązania"), QStringLiteral("K001"));
        skladnik(5602, QStringLiteral("K001"), QStringLiteral("201"), QStringLiteral("KM"));
        algorytm(5603, QStringLiteral("A603"), QStringLiteral("Razem"), QStringLiteral("K001+K002"));
        // The two components of A603 name other algorithms by symbol and have neither account mask
        // nor side. Its value therefore rests on theirs: with A601 at 1600.00 and A602 at 1500.25,
        // K001+K002 gives 3100.25.
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) VALUES "
                           "(GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), 5603, 'K001', 'A601')"));
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) VALUES "
                           "(GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), 5603, 'K002', 'A602')"));
    }
    // Adds an algorithm to set 5, whatever the caller passes; a row for another set needs its own
    // statement, as in the binding test.
    void algorytm(int id, const QString &symbol, const QString &nazwa, const QString &wzor)
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (?, 5, ?, ?, ?)"),
            {id, symbol, nazwa, wzor});
    }
    // Adds a component that reads accounts: the mask goes into NAZWA_WYSWIETLANA and the side
    // code, KW or KM here, into STRONA. Its ID comes from the generator, since no test refers to
    // it.
    void skladnik(int alg, const QString &nr, const QString &maska, const QString &strona)
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                           "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?)"),
            {alg, nr, maska, strona});
    }
    // Binds an algorithm to a position. Asset line n has position n and liability line n has
    // position 100 + n, so 101 fills P1 and 116 fills P16. The caller gives the ID because it
    // decides between two bindings of one position.
    void powiaz(int id, int alg, int pozycja)
    {
        sql(QStringLiteral("INSERT INTO ZE_BILANS_PAR (ID, ID_ALGORYTMU, POZYCJA) VALUES (?, ?, ?)"), {id, alg, pozycja});
    }
    // Opens the list the way the program does and returns the global window pointer. That pointer
    // stays null when the opening is refused, so callers assert on it before use.
    TfrmBilans *lista()
    {
        CZestawienia::vBilansMDI(qApp);
        return frmBilans;
    }
    // Imitates typing. QLineEdit's setText does not emit textEdited, so the signal is sent by
    // hand; the focus is set first so that a later move to another field counts as leaving this
    // one.
    static void wpisz(QLineEdit *e, const QString &tekst)
    {
        e->setFocus();
        e->setText(tekst);
        emit e->textEdited(tekst);
    }
};

TEST(Bilans, ANewBalanceSheetIsComputedForItsMonthTypedOverSavedAndPrinted)
{
    Bilans b;
    // Position 1 bound twice: the first binding (by position, then identifier) counts.
    b.powiaz(9001, 5601, 1);
    b.powiaz(9002, 5602, 1);
    b.powiaz(9003, 5602, 101);
    b.powiaz(9004, 5603, 116);
    const int d = b.dokument(3);
    // The postings up to March give account 130 a debit balance of 1500.25 + 99.75 = 1600.00 and
    // account 201 a credit balance of 1500.25. The April posting would make them 1607.00 and
    // 1507.25 if the month were ignored.
    b.dekret(d, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1500.25"));
    b.dekret(b.dokument(2), 1, QStringLiteral("130"), QStringLiteral("401"), QStringLiteral("99.75"));
    b.dekret(b.dokument(4), 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("7.00")); // after March

    TfrmBilans *l = b.lista();
    ASSERT_NE(l, nullptr) << b.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l->caption(), QStringLiteral("Zestawienie-Bilans"));
    l->actDodaj->trigger();
    TfrmBilansDane *e = frmBilansDane;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("BILANS Dopis"));
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(e->iIdZestawu, 5);
    EXPECT_EQ(e->PageControl1->count(), 4);
    EXPECT_EQ(e->edyty.size(), 122);
    EXPECT_EQ(testenv::popupLetterFaults(e), QStringList()) << "the position's pop-up menu";

    // Saved without a month: refused although the month shows the first.
    b.boxes.clear();
    e->actZapisz->trigger();
    EXPECT_EQ(b.boxes.texts(), QStringList{QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Nie wybrano okresu Bilansu!\n")});
    EXPECT_TRUE(e->isVisible());

    // The index counts from 0, so 2 is the third month. The handler called next is what carries
    // the choice into the row: period 3 and the last day of March.
    e->DBLookupComboBox1->setCurrentIndex(2);
    e->DBLookupComboBox1Click();
    fb::Query *q = DMZ->queBilans;
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_OKRESU")).asInteger(), 3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA")).asDate(), QDate(ksiegi::kRok, 3, 31));
    // A typed amount is overwritten by the computation, unbound positions become 0.
    Bilans::wpisz(e->edyty.value(29), QStringLiteral("55"));
    b.boxes.clear();
    e->actPobierz->trigger();
    EXPECT_TRUE(b.boxes.texts().isEmpty()) << b.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The expected balances come straight from the postings, cumulated from the start through
    // period 3, and not from the code under test. The cast to text keeps the amounts exact on
    // their way into a decimal.
    const sys::Decimal kasa = dec(b.wartosc(QStringLiteral(
        "SELECT CAST(SUM(IIF(NAZWA_WN = '130', KWOTA, 0)) - SUM(IIF(NAZWA_MA = '130', KWOTA, 0)) AS VARCHAR(20)) "
        "FROM JV_DEKRETY WHERE ID_OKRESU <= 3")).toString());
    // The credit balance has the opposite sign: credits less debits, so account 201 gives a
    // positive 1500.25.
    const sys::Decimal zob = dec(b.wartosc(QStringLiteral(
        "SELECT CAST(SUM(IIF(NAZWA_MA = '201', KWOTA, 0)) - SUM(IIF(NAZWA_WN = '201', KWOTA, 0)) AS VARCHAR(20)) "
        "FROM JV_DEKRETY WHERE ID_OKRESU <= 3")).toString());
    EXPECT_EQ(q->fieldByName(QStringLiteral("A1")).asDecimal(), kasa);
    EXPECT_EQ(q->fieldByName(QStringLiteral("A29")).asDecimal(), sys::Decimal(0, 4));
    EXPECT_EQ(q->fieldByName(QStringLiteral("P1")).asDecimal(), zob);
    EXPECT_EQ(q->fieldByName(QStringLiteral("P16")).asDecimal(), kasa + zob);
    EXPECT_EQ(q->fieldByName(QStringLiteral("AKTYWA")).asDecimal(), kasa);
    // Only P1 and P16 are filled, so the total is P1 + P16 = 1500.25 + 3100.25 = 4600.50 with the
    // postings above. Account 201 counts twice because A603 contains A602.
    EXPECT_EQ(q->fieldByName(QStringLiteral("PASYWA")).asDecimal(), zob + kasa + zob);
    // The amount with the focus shows two decimals as the others do; leaving it keeps its value.
    for (int i : {2, 1}) {
        e->edyty.value(i)->setFocus();
        EXPECT_EQ(e->edyty.value(i)->text(), q->fieldByName(QStringLiteral("A%1").arg(i)).asDecimal().rescaled(2).toString(QLatin1Char(',')))
            << "A" << i;
    }
    e->edyty.value(29)->setFocus();
    EXPECT_EQ(q->fieldByName(QStringLiteral("A1")).asDecimal(), kasa);
    // The totals follow a typed section line at once.
    Bilans::wpisz(e->edyty.value(29), QStringLiteral("10,5"));
    e->edyty.value(1)->setFocus();
    EXPECT_EQ(q->fieldByName(QStringLiteral("AKTYWA")).asDecimal(), kasa + dec(QStringLiteral("10.5")));
    EXPECT_EQ(e->edtAktywa->text(), q->fieldByName(QStringLiteral("AKTYWA")).displayText()) << "the total shown follows";

    b.boxes.clear();
    e->actZapisz->trigger();
    EXPECT_TRUE(b.boxes.texts().isEmpty()) << b.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The editor is deleted through a deferred event, and no event loop runs in the test. Without
    // this call the global pointer would still be set and the next check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmBilansDane, nullptr);
    EXPECT_TRUE(l->isEnabled());
    // The stored row is compared as one text with all amounts at four decimals: 1600.0000,
    // 10.5000, 1500.2500, 3100.2500. The unbound A2 must be stored as 0.0000 and not left null.
    EXPECT_EQ(b.wiersze(QStringLiteral("SELECT ID_OKRESU, DATA, KOREKTA, WERSJA, BLOKADA, A1, A29, P1, P16, A2 FROM ZE_BILANS")),
              QStringList{QStringLiteral("3 %1-03-31 1 1 0 %2 10.5000 %3 %4 0.0000")
                              .arg(ksiegi::kRok)
                              .arg(kasa.rescaled(4).toString(), zob.rescaled(4).toString(), (kasa + zob).rescaled(4).toString())});

    // Printed with symbols: one page, every caption, the amounts, the symbols and the totals.
    l->actModyfikuj->trigger();
    e = frmBilansDane;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("BILANS Zmiana"));
    const QString plik = b.folder.path() + QStringLiteral("/bilans.pdf");
    // The answer is queued before printing starts, because the question comes up while the print
    // action runs. Yes gives the printout with the algorithm symbols looked for below.
    b.boxes.answer(Button::Yes);
    {
        // The capture lives only within this block, so it has ended before the file is read back.
        testenv::ZapisPodgladu zapis(plik);
        e->actDrukuj->trigger();
        EXPECT_EQ(zapis.strony(), 1);
    }
    const QString t = testenv::pdfLinesText(plik);
    // Without the pdftotext tool the test ends here; the page count above has been checked by
    // then.
    if (!testenv::requirePdftotext())
        return;
    // Formats an amount as the printout does, with a comma and blanks between thousands.
    auto kwota = [](const sys::Decimal &k) {
        QString s = k.rounded(2).toString(QLatin1Char(','));
        // Works from the comma leftwards, so an inserted blank does not shift the places still to
        // come. In "1600,00" the comma is at 4, a blank goes in at 1 and the result is "1 600,00";
        // in "600,00" the first place is 0 and nothing is inserted.
        for (int i = int(s.indexOf(QLatin1Char(','))) - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(' '));
        return s;
    };
    // Assets and liabilities stand side by side, so one line of text holds an asset caption, its
    // amount and symbol, then the liability's. Line B shows 10,50 with no symbol because no
    // algorithm is bound to it.
    for (const QString &s : {QStringLiteral("Sporządzony na dzień : 31/03/%1").arg(ksiegi::kRok),
                             QStringLiteral("Suma złotych"),
                             QStringLiteral("A. Aktywa trwałe ") + kwota(kasa) + QStringLiteral(" A601 A. Kapitał (fundusz własny) ") +
                                 kwota(zob) + QStringLiteral(" A602"),
                             QStringLiteral("B. Aktywa obrotowe 10,50"),
                             QStringLiteral("b. Z tyt. emisji dłuznych papierów wartościowych"),
                             QStringLiteral("IV. Krótkotermonowe rozliczenia międzyokresowe"),
                             QStringLiteral("Suma aktywów ") + kwota(kasa + dec(QStringLiteral("10.5"))) +
                                 QStringLiteral(" Suma pasywów ") + kwota(zob + kasa + zob)})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Z tyt. misji"))) << "the printout mends the editor's caption";
}

TEST(Bilans, ALockedBalanceSheetIsReadOnlyAndNotDeleted)
{
    Bilans b;
    // The row is written before the list opens, so the list reads it. Its A1 of 12.5 is there to
    // show a later change.
    b.sql(QStringLiteral("INSERT INTO ZE_BILANS (ID, DATA, ID_OKRESU, KOREKTA, WERSJA, BLOKADA, A1) "
                         "VALUES (1400, '2010-01-31', 1, 1, 1, 0, 12.5)"));
    TfrmBilans *l = b.lista();
    ASSERT_NE(l, nullptr);
    l->Zablokuj->trigger();
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT BLOKADA FROM ZE_BILANS WHERE ID = 1400")).toInt(), 1);
    EXPECT_EQ(DMZ->queBilans->fieldByName(QStringLiteral("OpisBlokada")).asString(), QStringLiteral("Tak"));
    b.boxes.clear();
    l->actUsun->trigger();
    EXPECT_EQ(b.boxes.texts(), QStringList{QStringLiteral("Bilans zablokowany")});
    // A locked balance sheet still opens, but only for reading. isVisibleTo asks about the
    // controls' own state within the form, whether or not the form itself is on screen.
    l->actModyfikuj->trigger();
    TfrmBilansDane *e = frmBilansDane;
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Image1->isVisibleTo(e));
    EXPECT_FALSE(e->btnZapisz->isVisibleTo(e));
    EXPECT_FALSE(e->btnPobierz->isVisibleTo(e));
    EXPECT_FALSE(e->PageControl1->widget(0)->isEnabled());
    // Hidden buttons do not stop their actions from being triggered in another way, so both are
    // triggered directly. The stored amount must stay as it was.
    e->actPobierz->trigger();
    e->actZapisz->trigger();
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT CAST(A1 AS VARCHAR(20)) FROM ZE_BILANS WHERE ID = 1400")).toString(),
              QStringLiteral("12.5000"));
    // The editor has to be closed and gone before the list is used again, as the list is disabled
    // while an editor is open.
    e->actAnuluj->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    l->Odblokuj1->trigger();
    b.boxes.answer(Button::Yes);
    l->actUsun->trigger();
    EXPECT_EQ(b.boxes.last().text, QStringLiteral("Usunąć deklarację Bilans ?"));
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS")).toInt(), 0);
    // An empty list: change and delete say why nothing happens.
    b.boxes.clear();
    l->actModyfikuj->trigger();
    l->actUsun->trigger();
    // Locking with an empty list stays silent, so three actions leave only two messages.
    l->Zablokuj->trigger();
    EXPECT_EQ(b.boxes.texts(), (QStringList{QStringLiteral("Dopisz deklarację"), QStringLiteral("Brak bilansu")}));
}

TEST(Bilans, LockingNeedsTheRightToChangeAndTheListWaitsForTheAlgorithmsWindow)
{
    Bilans b;
    // The list needs a row here: on an empty one, locking says nothing at all and the refusal for
    // missing rights could not be seen.
    b.sql(QStringLiteral("INSERT INTO ZE_BILANS (ID, DATA, ID_OKRESU, KOREKTA, WERSJA, BLOKADA) VALUES (1400, '2010-01-31', 1, 1, 1, 0)"));
    CZestawienia::vAlgorytmyMDI(qApp);
    b.boxes.clear();
    CZestawienia::vBilansMDI(qApp);
    EXPECT_EQ(frmBilans, nullptr);
    EXPECT_EQ(b.boxes.texts(), QStringList{QStringLiteral("Zamknij okno z Algorytmami ")});
    // The algorithms window must be really deleted, not just closed, before the list is opened
    // again below.
    frmAlgorytm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Of the four rights only the first is given. It is enough to open the list, while locking and
    // adding are each refused with a message.
    b.uzytkownikZPrawami(QStringLiteral("TfrmBilans"), 1, 0, 0, 0);
    TfrmBilans *l = b.lista();
    ASSERT_NE(l, nullptr);
    b.boxes.clear();
    l->Zablokuj->trigger();
    l->actDodaj->trigger();
    EXPECT_EQ(b.boxes.count(), 2);
    EXPECT_EQ(b.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT BLOKADA FROM ZE_BILANS")).toInt(), 0);
    EXPECT_EQ(frmBilansDane, nullptr);
}

TEST(Bilans, TheLastDayOfFebruaryFollowsLeapYears)
{
    struct Przypadek {
        int rok, miesiac, dni;
    };
    // The cases cover each part of the Gregorian rule: 2000 divides by 400 and is a leap year,
    // 1900 divides by 100 only and is not, 2012 divides by 4, and 2010 does not.
    for (const Przypadek &p : {Przypadek{2000, 2, 29}, Przypadek{1900, 2, 28}, Przypadek{2012, 2, 29}, Przypadek{2010, 2, 28},
                               Przypadek{2010, 4, 30}, Przypadek{2010, 12, 31}})
        EXPECT_EQ(TfrmBilansDane::iDniMiesiaca(p.rok, p.miesiac), p.dni) << p.rok << "-" << p.miesiac;
}

TEST(Bilans, ABindingIsCheckedAndAFailedWriteIsNoSave)
{
    Bilans b;
    // A second set with its own algorithm A700 shows that the editor opened for set 5 does not
    // accept symbols from other sets.
    b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'INNY')"));
    b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL) VALUES (6001, 60, 'A700')"));
    // Marks the parameters window as open, with no position chosen beforehand; the position field
    // of a new binding can then be typed in.
    DMZ->iBiezacaPozycja = -1;
    QWidget wlasciciel;
    auto *l = new TfrmBilansPar(&wlasciciel, 5);
    l->showAsMdiChild(b.glowne);
    l->actDodaj->trigger();
    auto *e = qobject_cast<TfrmBilansParDane *>(b.glowne->findMdiChild(QStringLiteral("TfrmBilansParDane")));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->edtPozycja->isEnabled());
    struct Przypadek {
        const char *pozycja, *symbol;
        QStringList teksty;
    };
    // 199 is the highest position accepted and 200 the first refused. A symbol must match exactly:
    // too short, in lower case or from set 60, it counts as missing and is reported twice, on
    // leaving the field and again on saving.
    const Przypadek przypadki[] = {
        {"", "A601", {QStringLiteral(" Błędy: \n1.Brak pozycji !\n")}},
        {"200", "A601", {QStringLiteral(" Błędy: \n1.Za duza pozycja !\n")}},
        {"199", "A60", {QStringLiteral("Brak takiego algorytmu "), QStringLiteral(" Błędy: \n1.Brak algorytmu !\n")}},
        {"199", "a601", {QStringLiteral("Brak takiego algorytmu "), QStringLiteral(" Błędy: \n1.Brak algorytmu !\n")}},
        {"199", "A700", {QStringLiteral("Brak takiego algorytmu "), QStringLiteral(" Błędy: \n1.Brak algorytmu !\n")}},
    };
    for (const Przypadek &p : przypadki) {
        Bilans::wpisz(e->edtPozycja, QString::fromLatin1(p.pozycja));
        Bilans::wpisz(e->edtAlg, QString::fromLatin1(p.symbol));
        b.boxes.clear();
        // The symbol is looked up on leaving its field, so the handler runs before the save, as it
        // would for a user.
        e->edtAlgExit();
        EXPECT_FALSE(e->bZapisz()) << p.pozycja << p.symbol;
        EXPECT_EQ(b.boxes.texts(), p.teksty) << p.pozycja << p.symbol;
    }
    // A write the database refuses is no save: the row waits, nothing is written.
    b.sql(QStringLiteral("CREATE EXCEPTION E_TEST_BP 'odmowa'"));
    b.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_BP TO PUBLIC"));
    // The trigger refuses position 199 alone, so the same row can be saved later under 198.
    b.sql(QStringLiteral("CREATE TRIGGER T_TEST_BP FOR ZE_BILANS_PAR BEFORE INSERT AS BEGIN "
                         "IF (NEW.POZYCJA = 199) THEN EXCEPTION E_TEST_BP; END"));
    // The position field still holds 199 from the last case; with a valid symbol the form's own
    // checks pass and the write reaches the trigger.
    Bilans::wpisz(e->edtAlg, QStringLiteral("A601"));
    e->edtAlgExit();
    EXPECT_EQ(e->edtNazwa->text(), QStringLiteral("Środki pieniężne"));
    b.boxes.clear();
    EXPECT_FALSE(e->bZapisz());
    EXPECT_EQ(b.boxes.count(), 1);
    EXPECT_TRUE(DMZ->queBilansPar->isEditing());
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR WHERE POZYCJA = 199")).toInt(), 0);
    // Another position saves and the list shows it.
    Bilans::wpisz(e->edtPozycja, QStringLiteral("198"));
    b.boxes.clear();
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.boxes.texts().isEmpty()) << b.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The whole table holds just this row: deleting the algorithms of set 5 in the fixture took
    // the seeded bindings with it.
    EXPECT_EQ(b.wiersze(QStringLiteral("SELECT P.POZYCJA, A.SYMBOL FROM ZE_BILANS_PAR P JOIN ZE_ALGORYTM A ON A.ID = P.ID_ALGORYTMU")),
              QStringList{QStringLiteral("198 A601")});
    EXPECT_EQ(DMZ->queBilansPar->fieldByName(QStringLiteral("SYMBOL_opis")).asString(), QStringLiteral("A601"));
    // A new binding's identifier lies above every seeded one.
    EXPECT_GT(b.wartosc(QStringLiteral("SELECT ID FROM ZE_BILANS_PAR")).toInt(), 272);
    // Deleting the algorithm takes its binding.
    b.sql(QStringLiteral("DELETE FROM ZE_ALGORYTM WHERE ID = 5601"));
    EXPECT_EQ(b.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR")).toInt(), 0);
}

// The environment variable by which the parent starts the child's task. The child refuses to run
// without it, and its DISABLED_ prefix keeps it out of an ordinary GoogleTest run.
const char *const kZadanieZapisu = "KELM_TEST_BILANS_ZAPIS";
// The first save comes before the stop line, which leaves eleven more for the kill to land in.
constexpr int kZapisow = 12;

// The child: computes and saves new balance sheets for March one after another through the
// editor, each noted in a file once saved; after the first it says where its database and the
// file are and goes on, so the parent's kill lands somewhere in the saves that follow.
TEST(PrzerwanyBilans, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanieZapisu));
    auto *b = new Bilans; // never freed: the process is killed with it
    b->powiaz(9001, 5601, 1);
    b->powiaz(9002, 5602, 101);
    // One posting gives both accounts 1500.25, so every saved row must hold the same two amounts.
    b->dekret(b->dokument(3), 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1500.25"));
    const QString notatki = b->folder.file(QStringLiteral("bilanse.txt"));
    QFile plik(notatki);
    // Unbuffered, so each noted identifier leaves the process at once and is not lost with it when
    // it is killed.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    TfrmBilans *l = b->lista();
    ASSERT_NE(l, nullptr);
    b->boxes.setFallback(Button::Ok);
    for (int i = 0; i < kZapisow; ++i) {
        l->actDodaj->trigger();
        TfrmBilansDane *e = frmBilansDane;
        ASSERT_NE(e, nullptr);
        e->DBLookupComboBox1->setCurrentIndex(2);
        e->DBLookupComboBox1Click();
        e->actPobierz->trigger();
        // A new row has no identifier until it is saved, so a null is taken as 0 and compared with
        // the identifier found after the save.
        const int id = DMZ->queBilans->fieldByName(QStringLiteral("ID")).isNull()
                           ? 0
                           : DMZ->queBilans->fieldByName(QStringLiteral("ID")).asInteger();
        e->actZapisz->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmBilansDane, nullptr) << "saved and closed";
        const int zapisany = b->wartosc(QStringLiteral("SELECT MAX(ID) FROM ZE_BILANS")).toInt();
        ASSERT_NE(zapisany, id);
        // The note is written only after the save has finished and its identifier has been read
        // back. The notes can thus lag behind the database by one row but not run ahead of it.
        plik.write(QByteArray::number(zapisany) + '\n');
        if (i == 0) {
            // The parent splits this line at the bars into three fields: the mark, the database
            // and the notes file. The flush is needed because output to a pipe is buffered and
            // would otherwise stay in the child.
            std::printf("STOP|%s|%s\n", qPrintable(b->inst.companyDb), qPrintable(notatki));
            std::fflush(stdout);
        }
    }
    std::getchar(); // every balance sheet saved: the parent kills the process here
}

// Killed anywhere in a run of saves: every balance sheet noted as saved is there, and every
// row holds its month and the amounts the computation gave it, none cut short.
TEST(PrzerwanyBilans, AKilledRunOfSavesKeepsEverySavedBalanceSheetWhole)
{
    QString dlaczego;
    const QList<QByteArray> pola =
        testenv::killChildAtStop(QStringLiteral("PrzerwanyBilans.DISABLED_Dziecko"), kZadanieZapisu, &dlaczego);
    // The fields are used by index below, so the test stops here with the reason if the child did
    // not deliver all three.
    ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
    const QString baza = QString::fromLocal8Bit(pola[1]);
    const int ile = testenv::expectNotedIdsStored(baza, QString::fromLocal8Bit(pola[2]), QStringLiteral("ZE_BILANS"));
    // The child prints its stop line after noting the first save, so at least one identifier must
    // be found.
    EXPECT_GE(ile, 1);
    QStringList wiersze;
    testenv::runStatement(baza,
                          QStringLiteral("SELECT ID_OKRESU, CAST(A1 AS VARCHAR(20)), CAST(P1 AS VARCHAR(20)) FROM ZE_BILANS"),
                          {}, &wiersze);
    EXPECT_GE(wiersze.size(), ile);
    EXPECT_LE(wiersze.size(), ile + 1) << "one saved and not yet noted at most";
    for (const QString &w : wiersze)
        EXPECT_EQ(w, QStringLiteral("3 1500.2500 1500.2500"));
    // A killed child runs no destructors, so its folder is removed here, once the database has
    // been read.
    testenv::removeKilledChildFolder(baza);
}

} // namespace

namespace {

// The list, the binding list and its editor wear the button library's faces; the list's keys
// stand above its buttons.
TEST(Bilans, TheButtonsWearTheLibrarysFaces)
{
    Bilans b;
    TfrmBilans *l = b.lista();
    ASSERT_NE(l, nullptr);
    // The helper returns the buttons whose picture differs from the named one in the library, so
    // an empty list means that all match.
    EXPECT_EQ(testenv::wrongFaces(l, TdmMain::sPlikPrzyciskow,
                                  {{"btnUsunBilans", "D_USUN"}, {"btnDodajBilans", "D_DODAJ"}, {"btnModyfikujBilans", "D_ZMIEN"}}),
              QStringList());
    // Each button's key stands above it.
    QApplication::processEvents();
    for (const auto &[przycisk, klawisz] : {std::pair<QWidget *, const char *>{l->btnDodajBilans, "Ins"},
                                           {l->btnUsunBilans, "Ctrl-Del"},
                                           {l->btnModyfikujBilans, "F2"}}) {
        const QList<QLabel *> etykiety = l->findChildren<QLabel *>();
        const auto it = std::find_if(etykiety.begin(), etykiety.end(),
                                     [k = klawisz](QLabel *e) { return e->text() == QLatin1String(k); });
        ASSERT_NE(it, etykiety.end()) << klawisz;
        // Label and button may have different parents, so both are mapped into the list window's
        // coordinates. The label must end no lower than the button's top and span its centre.
        // Within the loop, b is the button's rectangle and hides the fixture.
        const QRect e((*it)->mapTo(l, QPoint()), (*it)->size()), b(przycisk->mapTo(l, QPoint()), przycisk->size());
        EXPECT_LE(e.bottom(), b.top()) << klawisz;
        EXPECT_TRUE(e.left() <= b.center().x() && b.center().x() <= e.right()) << klawisz;
    }
    DMZ->iBiezacaPozycja = -1;
    QWidget wlasciciel;
    auto *p = new TfrmBilansPar(&wlasciciel, 5);
    p->showAsMdiChild(b.glowne);
    EXPECT_EQ(testenv::wrongFaces(p, TdmMain::sPlikPrzyciskow,
                                  {{"btnModyfikuj", "D_ZMIEN"}, {"btnDodaj", "D_DODAJ"}, {"btnUsun", "D_USUN"}}),
              QStringList());
    p->actDodaj->trigger();
    auto *e = qobject_cast<TfrmBilansParDane *>(b.glowne->findMdiChild(QStringLiteral("TfrmBilansParDane")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(testenv::wrongFaces(e, TdmMain::sPlikPrzyciskow, {{"btnZapisz", "D_ZAPISZ"}, {"btnAnuluj", "D_ANULUJ"}}),
              QStringList());
    // The editor still holds a new, unsaved row, so the answer No is queued before it is closed.
    // The windows then close from the innermost outwards and are deleted while the fixture still
    // exists.
    b.boxes.answer(Button::No);
    e->close();
    p->close();
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
