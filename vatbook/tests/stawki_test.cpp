// The VAT rates dictionary: a new rate is inactive and of the taxed class, the checks refuse
// in their order with nothing written, the placeholder and used rates are not deleted, and
// adding and deleting keep to the window's rights.

#include "faktury.h"

#include "vatbook/tfrmstawkivat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Runs `wypelnij` on the editor the window opens next (modal), then leaves it.
void wEdytorze(std::function<void(TfrmStawkiVatDane &)> wypelnij)
{
    // A zero timer fires at the next turn of the event loop, which is the editor's own modal loop,
    // so this helper must be called before the click that opens the editor. The function is
    // captured by value because the helper has returned by then.
    QTimer::singleShot(0, [wypelnij] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TfrmStawkiVatDane *>(w); e && e->isVisible()) {
                wypelnij(*e);
                // An editor still open after the filling is rejected; otherwise its modal loop
                // would keep the click from returning and the test would hang.
                if (e->isVisible())
                    e->reject();
                return;
            }
        // Reached when no visible editor was found, since the loop returns after handling one.
        ADD_FAILURE() << "no editor opened";
    });
}

// Looks the rate up by its symbol in column 1 and returns the first match or -1. Every row is
// expected to have an item in that column.
int wiersz(TfrmStawkiVat &okno, const QString &symbol)
{
    for (int i = 0; i < okno.grdStawki->rowCount(); ++i)
        if (okno.grdStawki->item(i, 1)->text() == symbol)
            return i;
    return -1;
}

TEST(StawkiVat, ANewRateIsInactiveOfTheTaxedClass)
{
    Faktury f;
    TfrmStawkiVat okno;
    // The checks in their order, nothing written after a refusal.
    wEdytorze([&f](TfrmStawkiVatDane &e) {
        // One field is put right between the saves, so the messages follow the order of the
        // checks: symbol, percentage, description.
        e.btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak wstawionego symbolu"));
        e.edtSymbol->setText(QStringLiteral("6,5 %"));
        e.edtStawka->setText(QStringLiteral("abc"));
        e.btnZapisz->click();
        EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        // The decimal comma is accepted as typed, and the value is stored as 6.50.
        e.edtStawka->setText(QStringLiteral("6,5"));
        e.btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak Opisu!!"));
        EXPECT_TRUE(e.isVisible());
        e.edtOpis->setText(QStringLiteral("Stawka 6,5%"));
        e.btnZapisz->click();
        EXPECT_FALSE(e.isVisible());
    });
    okno.btnDodaj->click();
    // The last two columns are AKTYWNY 0 and NADANY_KOD 1; the test sets neither, so both are what
    // the window gives a new rate.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT STAWKA, OPIS, AKTYWNY, NADANY_KOD FROM RE_STAWKI_VAT WHERE SYMBOL = '6,5 %'")),
              QStringList{QStringLiteral("6.50 Stawka 6,5% 0 1")});
    const int w = wiersz(okno, QStringLiteral("6,5 %"));
    ASSERT_GE(w, 0);
    EXPECT_EQ(okno.grdStawki->item(w, 5)->text(), QStringLiteral("Nie"));

    // Ticked "Aktywny", it is offered.
    okno.grdStawki->setCurrentCell(w, 1);
    wEdytorze([](TfrmStawkiVatDane &e) {
        e.chbAktywny->setChecked(true);
        e.btnZapisz->click();
    });
    okno.btnZmien->click();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT AKTYWNY FROM RE_STAWKI_VAT WHERE SYMBOL = '6,5 %'")).toInt(), 1);
}

TEST(StawkiVat, DeletingKeepsThePlaceholderAndUsedRates)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    // The line uses rate 4, the 23 % one: 2.30 on 10.00. That makes it a used rate, while rate 150
    // below has nothing referring to it.
    f.linia(false, f.faktura(false, rej, QStringLiteral("U/1"), 3), QStringLiteral("10.00"), QStringLiteral("2.30"), 4);
    f.sql(QStringLiteral("INSERT INTO RE_STAWKI_VAT (ID, SYMBOL, STAWKA, OPIS, AKTYWNY, NADANY_KOD) VALUES (150, 'X %', 1, 'X', 0, '1')"));
    TfrmStawkiVat okno;
    okno.grdStawki->setCurrentCell(wiersz(okno, QStringLiteral("-------")), 1);
    okno.btnUsun->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie dozwolone kasowanie tej pozycji"));

    okno.grdStawki->setCurrentCell(wiersz(okno, QStringLiteral("23 %")), 1);
    // Yes is ready for the question, yet the rate must stay because an invoice line uses it.
    f.boxes.answer(Button::Yes);
    okno.btnUsun->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Stawka jest używana w fakturach lub opisach rejestrów - nie można jej usunąć."));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT WHERE ID = 4")).toInt(), 1);

    // A user without the delete right is refused before the question.
    f.uzytkownikZPrawami(QStringLiteral("TfrmStawkiVat"), 1, 1, 1, 0);
    okno.grdStawki->setCurrentCell(wiersz(okno, QStringLiteral("X %")), 1);
    okno.btnUsun->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT WHERE ID = 150")).toInt(), 1);

    // The window stays open while the user's rights change, so the delete right has to be checked
    // at the click.
    f.uzytkownikZPrawami(QStringLiteral("TfrmStawkiVat"), 1, 1, 1, 1);
    okno.grdStawki->setCurrentCell(wiersz(okno, QStringLiteral("X %")), 1);
    f.boxes.answer(Button::Yes);
    okno.btnUsun->click();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT WHERE ID = 150")).toInt(), 0);
    EXPECT_EQ(wiersz(okno, QStringLiteral("X %")), -1);
}

// Closing the editor with a change asks; a refused check drops the change as it closes.
TEST(StawkiVat, ClosingTheEditorWithAChangeAsksWhetherToSaveIt)
{
    Faktury f;
    f.sql(QStringLiteral("INSERT INTO RE_STAWKI_VAT (ID, SYMBOL, STAWKA, OPIS, AKTYWNY, NADANY_KOD) VALUES (151, 'Y %', 1, 'Y', 0, '1')"));
    TfrmStawkiVat okno;
    struct Przypadek {
        const char *nazwa;
        const char *opis;
        Button odpowiedz;
        const char *zapisany;
    };
    // The cases share one window and one stored rate, so their order matters: the first two must
    // leave "Y" in place, and the last replaces it. With the saving case first, the others would
    // find the wrong description.
    const Przypadek przypadki[] = {
        {"no keeps the stored rate", "Nowy opis", Button::No, "Y"},
        {"yes with a refused check drops the change", "", Button::Yes, "Y"},
        {"yes saves", "Nowy opis", Button::Yes, "Nowy opis"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        okno.grdStawki->setCurrentCell(wiersz(okno, QStringLiteral("Y %")), 1);
        bool bZamkniety = false;
        wEdytorze([&](TfrmStawkiVatDane &e) {
            e.edtOpis->setText(QString::fromUtf8(p.opis));
            // setText does not raise textEdited, so the signal is emitted by hand to mark the rate
            // as changed by the user.
            emit e.edtOpis->textEdited(e.edtOpis->text());
            e.close();
            // Has to be read here, because wEdytorze rejects an editor that is still open and so
            // would hide a failure to close.
            bZamkniety = !e.isVisible();
        });
        f.boxes.answer(p.odpowiedz);
        okno.btnZmien->click();
        EXPECT_TRUE(bZamkniety);
        // Searches all the messages instead of the last one, as in the second case the refused
        // check adds its own box after the question.
        EXPECT_TRUE(f.boxes.texts().contains(QStringLiteral("Zapisać wprowadzone zmiany ?")));
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT OPIS FROM RE_STAWKI_VAT WHERE ID = 151")).toString(), QString::fromUtf8(p.zapisany));
    }
}

} // namespace
