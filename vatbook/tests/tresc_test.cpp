// The standard posting texts: found by a part of them whatever it holds, the current text
// taken however the window closes, kept within the window's rights, and asked for while an
// invoice is posted with its texts from the dictionary.

#include "faktury.h"

#include "vatbook/dekretacja.h"
#include "vatbook/tfrmtresc.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Reads column 0 in row order, so comparing the result checks the sorting as well as the contents.
// An empty grid gives an empty list, and each row must have an item in that column because it is
// dereferenced unchecked.
QStringList teksty(const TfrmTresc &o)
{
    QStringList l;
    for (int w = 0; w < o.grdTresc->rowCount(); ++w)
        l << o.grdTresc->item(w, 0)->text();
    return l;
}

// The IDs are fixed so that tests can pick a row by number instead of by position. The text with
// ID -5 is absent from a newly opened list and comes in with the clear button. The doubled
// apostrophes are SQL quoting and are stored as single ones.
void trzyTeksty(Faktury &f)
{
    f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (1, 'Zakup paliwa')"));
    f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (2, 'Usługa ''serwis'' auta')"));
    f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (-5, 'Treść wbudowana')"));
}

TEST(Tresc, SearchIsABoundPartOfTheTextAndTheClearButtonShowsEveryText)
{
    Faktury f;
    trzyTeksty(f);
    // A kind of 7 cannot be mistaken for the row's ID of 2, so swapped columns would show in the
    // check of the first row.
    f.sql(QStringLiteral("UPDATE RE_TRESC SET RODZAJ = 7 WHERE ID = 2"));
    TfrmTresc okno(nullptr);
    // Zakup paliwa was inserted first but is expected second, so the order comes from the text and
    // not from the ID.
    EXPECT_EQ(teksty(okno), (QStringList{QStringLiteral("Usługa 'serwis' auta"), QStringLiteral("Zakup paliwa")}));
    // The text, its identifier, its kind.
    QStringList tytuly, pierwszy;
    for (int k = 0; k < okno.grdTresc->columnCount(); ++k) {
        tytuly << okno.grdTresc->horizontalHeaderItem(k)->text();
        pierwszy << okno.grdTresc->item(0, k)->text();
    }
    EXPECT_EQ(tytuly, (QStringList{QStringLiteral("Treść"), QStringLiteral("ID"), QStringLiteral("Rodzaj")}));
    EXPECT_EQ(pierwszy, (QStringList{QStringLiteral("Usługa 'serwis' auta"), QStringLiteral("2"), QStringLiteral("7")}));
    // Row 0 holds ID 2 here, which shows that idWiersza gives the identifier of the current row
    // and not its index.
    okno.grdTresc->setCurrentCell(0, 0);
    EXPECT_EQ(slownikvat::idWiersza(okno.grdTresc), 2);
    // The capitals match "paliwa" in the middle of the text, so the search ignores case and is not
    // tied to the beginning.
    okno.edtSzukaj->setText(QStringLiteral("PALIW"));
    EXPECT_EQ(teksty(okno), QStringList{QStringLiteral("Zakup paliwa")});
    // Pasted into an SQL literal, a single apostrophe would end it early. As a bound value it is
    // an ordinary character and finds its row.
    okno.edtSzukaj->setText(QStringLiteral("'serwis"));
    EXPECT_EQ(teksty(okno), QStringList{QStringLiteral("Usługa 'serwis' auta")});
    EXPECT_EQ(f.boxes.count(), 0) << "an apostrophe does not break the search";
    // The button lifts the filter without touching the box. The count rises to 3 because the text
    // with the negative ID is now listed too.
    okno.btnCzysc->click();
    EXPECT_EQ(okno.edtSzukaj->text(), QStringLiteral("'serwis")) << "the search box keeps its text";
    EXPECT_EQ(teksty(okno).size(), 3);
    EXPECT_TRUE(teksty(okno).contains(QStringLiteral("Treść wbudowana")));
}

// A letter the texts' code page lacks is told once while the search box holds it, naming the
// box and the letter, and the list stays as it was.
TEST(Tresc, ALetterOutsideTheCodePageIsToldOnceAndTheListStays)
{
    Faktury f;
    trzyTeksty(f);
    TfrmTresc okno(nullptr);
    // The list is narrowed to one row first. A list emptied by the bad letter, or reset to its two
    // opening rows, would then differ from this one.
    okno.edtSzukaj->setText(QStringLiteral("PALIW"));
    const QStringList przed = teksty(okno);
    ASSERT_EQ(przed, QStringList{QStringLiteral("Zakup paliwa")});
    // Two edits in a row hold a Cyrillic letter and the second adds another, yet one message is
    // expected, quoting the first letter.
    okno.edtSzukaj->setText(QStringLiteral("PALIWД"));
    okno.edtSzukaj->setText(QStringLiteral("PALIWДА"));
    EXPECT_EQ(teksty(okno), przed);
    ASSERT_EQ(f.boxes.count(), 1) << qPrintable(f.boxes.texts().join('|'));
    const QString tekst = f.boxes.texts().value(0);
    EXPECT_TRUE(tekst.contains(QStringLiteral("„Д”"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Wyszukaj ciąg znaków"))) << qPrintable(tekst);
    // With the letters gone the search works again, and the message count stays at 1.
    okno.edtSzukaj->setText(QStringLiteral("SERWIS"));
    EXPECT_EQ(teksty(okno), QStringList{QStringLiteral("Usługa 'serwis' auta")});
    EXPECT_EQ(f.boxes.count(), 1);
}

TEST(Tresc, TextsAreKeptWithinTheRightsAndTheCurrentOneIsTakenOnClosing)
{
    Faktury f;
    trzyTeksty(f);
    // DM outlives the windows, so the field is emptied first. A text found in it later must then
    // come from the window opened here.
    DM->sWybranaTresc.clear();
    {
        TfrmTresc okno(nullptr);
        // The handler is set up before the click because the checks straight after click() expect
        // the editor to have been filled and closed already.
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmTrescDane"), [](QDialog *d) {
            auto *e = static_cast<TfrmTrescDane *>(d);
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Dopis treści"));
            e->edtTresc->setText(QStringLiteral("Materiały biurowe"));
            // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by
            // hand to stand for a user's edit.
            emit e->edtTresc->textEdited(e->edtTresc->text());
            e->close();
        });
        // Closing the editor raises the question while the click is still running, so its answer
        // has to be waiting beforehand.
        f.boxes.answer(Button::Yes);
        okno.btnDodaj->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany w treści ?"));
        EXPECT_EQ(okno.sBiezaca(), QStringLiteral("Materiały biurowe"));
        // Esc closes and still hands the current text to the posting.
        okno.show();
        QTest::keyClick(&okno, Qt::Key_Escape);
        // The text is handed over although nothing was chosen. A caller has to look at bWybrano to
        // tell a choice from a plain closing.
        EXPECT_FALSE(okno.bWybrano());
        EXPECT_EQ(DM->sWybranaTresc, QStringLiteral("Materiały biurowe"));
    }
    TfrmTresc okno(nullptr);
    ASSERT_TRUE(slownikvat::wybierz(okno.grdTresc, 1));
    // These rights differ from the last set used below in the fourth figure alone. With it at 0
    // deleting is refused, with it at 1 deleting goes through.
    f.uzytkownikZPrawami(QStringLiteral("TfrmTresc"), 1, 1, 1, 0);
    okno.btnUsun->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    f.uzytkownikZPrawami(QStringLiteral("TfrmTresc"), 1, 0, 0, 0);
    okno.btnZmien->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // The window was built before the first set of rights was given and still obeys each new one,
    // so the rights are looked up at the click.
    f.uzytkownikZPrawami(QStringLiteral("TfrmTresc"), 1, 1, 1, 1);
    f.boxes.answer(Button::Yes);
    okno.btnUsun->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną treść?"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC WHERE ID = 1")).toInt(), 0);
}

// With texts from the dictionary an interactive posting asks for its text: a purchase takes
// the window's current text, a sale only a text chosen.
TEST(Tresc, AnInteractivePostingAsksForItsText)
{
    Faktury f;
    trzyTeksty(f);
    f.konto(QStringLiteral("731"));
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET JAKA_TRESC = '3'"));
    // The setting was changed directly in the table, so the parameters are loaded again for the
    // posting to see it.
    DM->vWczytajParametry();
    struct Przypadek {
        const char *nazwa;
        bool sprzedaz;
        bool wybierz;
        const char *tekst;
    };
    const Przypadek przypadki[] = {
        {"purchase, chosen", false, true, "Zakup paliwa"},
        {"purchase, closed without a choice", false, false, "Zakup paliwa"},
        {"sales, chosen", true, true, "Zakup paliwa"},
        {"sales, closed without a choice", true, false, ""},
    };
    int n = 0;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The number goes up here and is used again for the invoice below, so Rejestr 2 holds
        // invoice T/2 and the cases do not share a register.
        const int rej = f.rejestr(p.sprzedaz ? 4 : 1, QStringLiteral("Rejestr %1").arg(++n), p.sprzedaz ? 2 : 1);
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, 0, 'NETTO', NULL, '731-1')"),
              {rej});
        const int id = f.faktura(p.sprzedaz, rej, QStringLiteral("T/%1").arg(n), 3);
        // A table name cannot be a bound parameter, so it is put into the text with arg, while the
        // invoice's ID is bound. The date falls in March to agree with period 3.
        f.sql(QStringLiteral("UPDATE %1 SET KONTO_GOT = '130', DATA_WYSTAWIENIA = '%2-03-10', AUTO_DEKRETACJA = 0 WHERE ID = ?")
                  .arg(p.sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ"))
                  .arg(ksiegi::kRok),
              {id});
        f.linia(p.sprzedaz, id, QStringLiteral("100.00"), QStringLiteral("23.00"));
        QWidget lista;
        // The state of the list is noted inside the handler, because the list is enabled again by
        // the time iDekretuj returns.
        bool bCzekala = false;
        auto okno = testenv::whenDialogShown(QStringLiteral("frmTresc"), [&](QDialog *d) {
            auto *t = static_cast<TfrmTresc *>(d);
            bCzekala = !lista.isEnabled();
            // The row is made current in both branches, so the closed cases differ from the chosen
            // ones just in how the window ends.
            ASSERT_TRUE(slownikvat::wybierz(t->grdTresc, 1));
            if (p.wybierz)
                t->btnWybierz->click();
            else
                t->reject();
        });
        CDekretacja d(&lista);
        const int dok = d.iDekretuj(p.sprzedaz, id);
        ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(okno.fired());
        // A purchase disables the widget given to CDekretacja while the window is open. A sale
        // leaves it enabled.
        EXPECT_EQ(bCzekala, !p.sprzedaz);
        EXPECT_TRUE(lista.isEnabled());
        // COALESCE makes a missing text read as an empty one, which is what the sale closed
        // without a choice expects.
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(TRESC, '') FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}),
                  QStringList{QString::fromUtf8(p.tekst)});
    }
}

// The toolbar's keys from the list: Insert adds a text typed and saved with Ctrl+S, F2 changes
// the current one, Ctrl+Del deletes it after the question.
TEST(Tresc, InsertF2AndCtrlDelFromTheList)
{
    Faktury f;
    trzyTeksty(f);
    TfrmTresc okno(nullptr);
    okno.show();
    // The key helpers name no widget, so this click puts the keyboard in the list first.
    klawiatura::kliknijW(okno.grdTresc);
    QString sTytul;
    {
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmTrescDane"), [&](QDialog *d) {
            sTytul = d->windowTitle();
            // Nothing is clicked before typing, so the editor has to open with the keyboard
            // already in its text box.
            klawiatura::pisz(QStringLiteral("Opał"));
            klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        klawiatura::klawisz(Qt::Key_Insert);
        EXPECT_TRUE(edytor.fired());
    }
    EXPECT_EQ(sTytul, QStringLiteral("Dopis treści"));
    EXPECT_EQ(okno.sBiezaca(), QStringLiteral("Opał"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC WHERE TRESC = 'Opał'")).toInt(), 1);

    QString sZmieniana;
    {
        // The text just added is still the current row, so F2 must open the editor on it. Esc then
        // leaves the text unchanged for the deletion below.
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmTrescDane"), [&](QDialog *d) {
            sTytul = d->windowTitle();
            sZmieniana = static_cast<TfrmTrescDane *>(d)->edtTresc->text();
            klawiatura::klawisz(Qt::Key_Escape);
        });
        klawiatura::kliknijW(okno.grdTresc);
        klawiatura::klawisz(Qt::Key_F2);
        EXPECT_TRUE(edytor.fired());
    }
    EXPECT_EQ(sTytul, QStringLiteral("Zmiana treści"));
    EXPECT_EQ(sZmieniana, QStringLiteral("Opał"));

    // The answer is prepared before the key, as the deletion asks while the key press is being
    // handled.
    f.boxes.answer(Button::Yes);
    klawiatura::kliknijW(okno.grdTresc);
    klawiatura::klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną treść?"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TRESC WHERE TRESC = 'Opał'")).toInt(), 0);
}

} // namespace
