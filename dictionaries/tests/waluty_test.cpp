// Currencies and exchange rates: the editors' numbered checks, the rate's default day, the
// currency found by its typed symbol or chosen in a picker positioned on it, and the rates'
// sorting and filtering that keep them joined to their currency.

#include "slowniki.h"

#include "dictionaries/tfrmwaluta.h"
#include "dictionaries/tfrmwalutakurs.h"

#include "testing/responder.h"

#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

#include <QLineEdit>
#include <QTest>

namespace {

using slowniki::wpisz;
using testenv::Button;

// The tests drive the currency and rate windows as a user would: a launcher opens the list, a key
// in its grid opens the editor, and the editor's actions save or cancel. Message boxes are
// answered by a Responder, whose count and last text show what the checks reported. Results are
// then read from the editor's query, from its SQL lines or from the database. Events are processed
// after the launchers, before a window is looked up.
const QString kNaglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");

// Gives the column's position among the grid's data columns, the index passed to titleClicked, or
// -1 when no column shows that field. The name must match in case.
int kolumna(ui::DBGrid *g, const char *pole)
{
    for (int i = 0; i < g->dataColumnCount(); ++i)
        if (g->dataColumnAt(i).fieldName == QLatin1String(pole))
            return i;
    return -1;
}

struct Waluty : slowniki::Biurko {
    TfrmWaluta *waluty()
    {
        dmKartoteka->WalutyMDI();
        QCoreApplication::processEvents();
        return p.okno<TfrmWaluta>();
    }
    TfrmWalutaKurs *kursy()
    {
        dmKartoteka->WalutyKursMDI();
        QCoreApplication::processEvents();
        return p.okno<TfrmWalutaKurs>();
    }
};

TEST(Waluty, CurrencyEditorRefusesAnEmptyOrRepeatedSymbolButNotTheRowItself)
{
    struct Przypadek {
        const char *symbol;
        const char *blad; // null: stored
    };
    Waluty w;
    TfrmWaluta *l = w.waluty();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Waluty ");
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    // The symbol "eur" collides with the existing EUR, so uniqueness ignores case, and "nok" ends
    // up stored as NOK.
    for (const Przypadek &c : {Przypadek{"", "2.Pole SYMBOL nie może być puste!\n"},
                               Przypadek{"eur", "2.Pole SYMBOL musi być unikalne!\n"}, Przypadek{"nok", nullptr}}) {
        SCOPED_TRACE(c.symbol);
        boxes.clear();
        QTest::keyClick(l->grdGrid, Qt::Key_Insert);
        TfrmWalutaDane *e = l->dane();
        ASSERT_TRUE(e->isVisible());
        EXPECT_EQ(e->caption(), "Nowa waluta.");
        e->edtSymbol->setFocus();
        wpisz(e->edtSymbol, QString::fromLatin1(c.symbol));
        e->edtOpis->setFocus();
        wpisz(e->edtOpis, QStringLiteral("korona"));
        e->actZapisz->trigger();
        QCoreApplication::processEvents();
        if (c.blad) {
            // Fatal on a mismatch, because the checks below read the last box and need one to
            // exist.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().caption, "Znaleziono błędy !! ");
            EXPECT_EQ(boxes.last().text, kNaglowek + QString::fromUtf8(c.blad));
            // Abandons the refused entry so that the next Insert starts a new one.
            e->actAnuluj->trigger();
            QCoreApplication::processEvents();
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
    EXPECT_EQ(w.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY WHERE SYMBOL = 'NOK'")).toInt(), 1);
    // The total includes the one stored currency, so a row left behind by either refused attempt
    // would make it too high.
    EXPECT_EQ(w.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY")).toInt(), 11);

    // The existing EUR saved unchanged is no duplicate of itself.
    ASSERT_TRUE(l->dane()->queDane->locate(QStringLiteral("SYMBOL"), QStringLiteral("EUR")));
    boxes.clear();
    // F2 edits the row located above, so the uniqueness check meets EUR in the table and has to
    // leave out the row being edited.
    QTest::keyClick(l->grdGrid, Qt::Key_F2);
    EXPECT_EQ(l->dane()->caption(), "Edycja waluty EUR.");
    l->dane()->actZapisz->trigger();
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Waluty, NewRateStartsOnTheWorkingDayAndListsItsEmptyFieldsInOrder)
{
    Waluty w;
    TfrmWalutaKurs *l = w.kursy();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Kursy walut");
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    TfrmWalutaKursDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), "Nowa kurs walutowy.");
    EXPECT_EQ(e->size(), QSize(482, 186));
    fb::Query *q = e->queDane;
    // Compared with the program's own date, not the system clock, and by day only, since the field
    // also holds a time.
    EXPECT_EQ(q->fieldByName(QStringLiteral("DZIEN")).asDateTime().date(), dmMain->PobierzProgramData().date());

    e->actZapisz->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kNaglowek + QStringLiteral("2.Pole KURS nie może być puste!\n"));

    e->edtDzien->setFocus();
    e->edtDzien->selectAll();
    QTest::keyClick(e->edtDzien, Qt::Key_Backspace);
    e->actZapisz->trigger();
    // The numbers follow the errors found, not the fields: KURS was 2 while it was the only error
    // and becomes 3 once DZIEŃ comes before it.
    EXPECT_EQ(boxes.last().text,
              kNaglowek + QStringLiteral("2.Pole DZIEŃ nie może być puste!\n3.Pole KURS nie może być puste!\n"));
}

TEST(Waluty, RateEditorFindsTheTypedSymbolExactlyElseOpensThePickerOnIt)
{
    Waluty w;
    TfrmWalutaKurs *l = w.kursy();
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    TfrmWalutaKursDane *e = l->dane();
    fb::Query *q = e->queDane;
    // Read from the table so that the test does not depend on which ID the currency was given.
    const int usd = w.p.sesja.firmaWartosc(QStringLiteral("SELECT ID FROM KL_WALUTY WHERE SYMBOL = 'USD'")).toInt();

    e->edtSymbol->setFocus();
    wpisz(e->edtSymbol, QStringLiteral("USD"));
    // Moving the focus out of the symbol field is what starts the lookup; typing alone is not
    // enough for the checks below.
    e->edtNumer->setFocus();
    EXPECT_EQ(q->fieldByName(QStringLiteral("WALUTA_ID")).asInteger(), usd);
    EXPECT_EQ(q->fieldByName(QStringLiteral("OPIS")).asString(), "dolar");
    EXPECT_TRUE(w.p.okna<TfrmWaluta>().isEmpty());

    struct Przypadek {
        const char *wpisany, *biezacy;
    };
    // Neither text matches a symbol exactly. The picker still finds USD for "usd" by ignoring
    // case, while "xyz" matches nothing and leaves it on the first row, CZK.
    for (const Przypadek &c : {Przypadek{"usd", "USD"}, Przypadek{"xyz", "CZK"}}) {
        SCOPED_TRACE(c.wpisany);
        e->edtSymbol->setFocus();
        // Selecting everything makes the typed text replace the symbol left by the previous step
        // instead of adding to it.
        e->edtSymbol->selectAll();
        wpisz(e->edtSymbol, QString::fromLatin1(c.wpisany));
        e->edtNumer->setFocus();
        TfrmWaluta *wybor = w.p.okno<TfrmWaluta>();
        ASSERT_TRUE(wybor) << "no currency of that exact symbol: the picker";
        EXPECT_TRUE(wybor->bWybor);
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(wybor->dane()->queDane->fieldByName(QStringLiteral("SYMBOL")).asString(), QString::fromLatin1(c.biezacy));
        wybor->close();
        // The editor stays disabled while the picker is open, and the next case can type into it
        // only after it is enabled again.
        pulpit::usunZamkniete();
        EXPECT_TRUE(e->isEnabled());
    }
}

TEST(Waluty, RatesSortByTheColumnOfTheirOwnTableAndStayJoinedUnderAFilter)
{
    Waluty w;
    TfrmWalutaKurs *l = w.kursy();
    QStringList &linie = l->dane()->queDane->sql();
    emit l->grdGrid->titleClicked(kolumna(l->grdGrid, "SYMBOL"));
    EXPECT_EQ(linie.value(2), "ORDER BY UPPER(w.SYMBOL) COLLATE PXW_PLK ASC");
    emit l->grdGrid->titleClicked(kolumna(l->grdGrid, "SYMBOL"));
    EXPECT_EQ(linie.value(2), "ORDER BY UPPER(w.SYMBOL) COLLATE PXW_PLK DESC");
    // Another column starts again from ascending, even though SYMBOL was last descending, and a
    // numeric column is sorted without UPPER or a collation.
    emit l->grdGrid->titleClicked(kolumna(l->grdGrid, "KURS"));
    EXPECT_EQ(linie.value(2), "ORDER BY k.KURS ASC");

    // The condition must be set before the filter is chosen, which adds it after the join with
    // AND. Were the join replaced, every rate would be paired with every currency.
    dmMain->UstalUserDefFilter(QStringLiteral("k.KURS > 1"));
    l->vFiltrWybrany(4);
    EXPECT_EQ(linie.value(1), "WHERE k.WALUTA_ID=w.ID AND k.KURS > 1");
    EXPECT_TRUE(l->dane()->queDane->active());
}

TEST(Waluty, PickerWithASymbolStandsOnItIgnoringCaseAndOnTheFirstRowWithout)
{
    Waluty w;
    pulpit::Okno *wolajacy = w.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    for (const char *s : {"eur", ""}) {
        SCOPED_TRACE(s);
        dmKartoteka->WalutyModalneTekst(wolajacy, QString::fromLatin1(s));
        QCoreApplication::processEvents();
        TfrmWaluta *l = w.p.okno<TfrmWaluta>();
        ASSERT_TRUE(l);
        EXPECT_FALSE(wolajacy->isEnabled());
        fb::Query *q = l->dane()->queDane;
        // Symbols in order: CZK first.
        EXPECT_EQ(q->fieldByName(QStringLiteral("SYMBOL")).asString(), *s ? "EUR" : "CZK");
        QTest::keyClick(l->grdGrid, Qt::Key_F10);
        pulpit::usunZamkniete();
        EXPECT_TRUE(wolajacy->isEnabled());
        // The caller is reused for both passes, so the differing values, 1 after EUR and 5 after
        // CZK, show that the second pass set the property anew.
        EXPECT_EQ(wolajacy->property("Tag").toInt(), *s ? 1 : 5);
    }
}

} // namespace
