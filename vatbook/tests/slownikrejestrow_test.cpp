// The register dictionaries: registers of a side with their checks and deletion, description
// lines that must fit their register, features, tax groups behind the emergency password,
// and every change within the window's rights.

#include "faktury.h"

#include "vatbook/tfrmgrupyrejestru.h"
#include "vatbook/tfrmslownikrejestrow.h"

#include "testing/responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Returns the item texts in list order, so comparing the result with a QStringList checks both the
// offered choices and their order; an empty box gives an empty list.
QStringList elementy(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Chooses an item the way a user would. Setting the index from code does not raise activated,
// which Qt keeps for user actions, so the signal is emitted by hand for slots tied to it. A text
// not in the list fails the assertion, which ends this helper but not the calling test.
void wybierzTekst(QComboBox *c, const QString &tekst)
{
    const int i = c->findText(tekst);
    ASSERT_GE(i, 0) << tekst.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Finds the first row whose cell in the given column has exactly this text, or -1 when there is
// none. Cells without an item are skipped, so a partly filled table does no harm.
int wiersz(const QTableWidget *t, int kolumna, const QString &tekst)
{
    for (int w = 0; w < t->rowCount(); ++w)
        if (t->item(w, kolumna) && t->item(w, kolumna)->text() == tekst)
            return w;
    return -1;
}

TEST(SlownikRejestrow, ASalesRegisterIsCheckedInOrderAndStoredOnItsSide)
{
    Faktury f;
    TfrmSlownikRejestrow okno;
    // The combo index is one less than the side's number: index 1 gives side 2, sales, and new
    // registers are then stored with RODZAJ 2.
    okno.cmbRodzaj->setCurrentIndex(1);
    ASSERT_EQ(okno.iRodzaj(), 2);
    QStringList typy;
    // The handler must be armed before the button is clicked, because it runs while that click is
    // still being handled. Values needed later, such as typy, are copied out to locals of the
    // test.
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmSlownikRejestrowDane"), [&](QDialog *d) {
        auto *e = static_cast<TfrmSlownikRejestrowDane *>(d);
        typy = elementy(e->cmbTyp);
        // Between the save clicks one field is corrected at a time, so the last message names the
        // next check in line: number missing, number not an integer, description missing, type
        // missing. Reordering the checks in the editor breaks this sequence.
        e->btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak numeru"));
        e->edtNumer->setText(QStringLiteral("x7"));
        e->btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Numer rejestru musi być liczbą całkowitą."));
        e->edtNumer->setText(QStringLiteral("70"));
        e->btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak opisu"));
        // A name another register has is refused by the database; the editor stays.
        e->edtOpis->setText(f.wartosc(QStringLiteral("SELECT OPIS FROM RE_REJESTRY WHERE PODRODZAJ = 'S1'")).toString().trimmed());
        e->btnZapisz->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak typu Rejestru"));
        wybierzTekst(e->cmbTyp, QStringLiteral("Dostawa wewnatrzwspolnotowa"));
        e->btnZapisz->click();
        EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("już istnieje"))) << f.boxes.last().text.toStdString();
        ASSERT_TRUE(e->isVisible());
        e->edtOpis->setText(QStringLiteral("Sprzedaż WDT"));
        e->btnZapisz->click();
        EXPECT_FALSE(e->isVisible());
    });
    okno.btnDodajRejestr->click();
    EXPECT_TRUE(edytor.fired());
    // The types offered are those of the sales side alone, in this order; a purchase type in the
    // list would fail the comparison.
    EXPECT_EQ(typy, (QStringList{QStringLiteral("Sprzedaz"), QStringLiteral("Dostawa wewnatrzwspolnotowa"), QStringLiteral("Import usług(s)")}));
    // Without touching the check box or the goods-receipt choice: no ledger document, no receipts.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT RODZAJ, ID_TYPU_REJESTRU, NUMER, CZY_PZ, CZY_DOKUMENT_JV FROM RE_REJESTRY WHERE OPIS = 'Sprzedaż WDT'")),
              QStringList{QStringLiteral("2 5 70 0 0")});
    // After the save the list holds the new register and has it as its current row, so the next
    // action in the window would apply to it.
    EXPECT_GE(wiersz(okno.grdRejestry, 1, QStringLiteral("Sprzedaż WDT")), 0);
    EXPECT_EQ(okno.grdRejestry->item(okno.grdRejestry->currentRow(), 1)->text(), QStringLiteral("Sprzedaż WDT"));
}

TEST(SlownikRejestrow, DeletingARegisterTakesItsLinesAndTemplatesButNotOneInvoicesName)
{
    Faktury f;
    const int uzyty = f.rejestr(1, QStringLiteral("Zakup używany"));
    // One purchase invoice is enough to make the register used. The free one gets a description
    // line and a posting template instead, which must not block its deletion.
    f.faktura(false, uzyty, QStringLiteral("U/1"), 3);
    const int wolny = f.rejestr(1, QStringLiteral("Zakup wolny"));
    // The ID comes from the table's own generator, so it does not collide with the rows a new
    // database already holds.
    f.sql(QStringLiteral("INSERT INTO RE_REJ_OPISY (ID, ID_REJESTRU, NR_POZ, OPIS, ID_STAWKA_VAT, ID_GRUPA, ODLICZANIE) "
                         "VALUES (GEN_ID(GEN_RE_REJ_OPISY_ID, 1), ?, 1, 'Towary', 4, 1, '2')"),
          {wolny});
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, -1, 'BRUTTO', 'FFFFFFFF')"),
          {wolny});
    TfrmSlownikRejestrow okno;
    ASSERT_TRUE(slownikvat::wybierz(okno.grdRejestry, uzyty));
    // The answer is set before the click, since the question comes up while the click is being
    // handled. Even with Yes the used register stays and the refusal is the last box shown.
    f.boxes.answer(Button::Yes);
    okno.btnUsunRejestr->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Rejestr występuje w Fakturach Zakupu - Nie można go skasować"));
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Błąd !"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJESTRY WHERE ID = ?"), {uzyty}).toInt(), 1);

    // Without the delete right nothing is asked and nothing goes.
    f.uzytkownikZPrawami(QStringLiteral("TfrmSlownikRejestrow"), 1, 1, 1, 0);
    ASSERT_TRUE(slownikvat::wybierz(okno.grdRejestry, wolny));
    // Choosing the register also fills the lower list with its description lines, here the one
    // inserted above.
    EXPECT_EQ(okno.grdOpisy->rowCount(), 1);
    okno.btnUsunRejestr->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJESTRY WHERE ID = ?"), {wolny}).toInt(), 1);

    f.uzytkownikZPrawami(QStringLiteral("TfrmSlownikRejestrow"), 1, 1, 1, 1);
    f.boxes.answer(Button::Yes);
    // The refused attempt left the selection where it was, so the same click now removes the same
    // register.
    okno.btnUsunRejestr->click();
    // Counts cannot be negative, so a sum of 0 proves that the register, its description lines and
    // its templates are all gone. RDB$DATABASE is Firebird's one-row system table, used to select
    // plain expressions.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT (SELECT COUNT(*) FROM RE_REJESTRY WHERE ID = ?) + (SELECT COUNT(*) FROM RE_REJ_OPISY "
                                       "WHERE ID_REJESTRU = ?) + (SELECT COUNT(*) FROM RE_TAB_DEKRETY WHERE ID_REJESTRU = ?) FROM RDB$DATABASE"),
                        {wolny, wolny, wolny})
                  .toInt(),
              0);
    EXPECT_EQ(wiersz(okno.grdRejestry, 1, QStringLiteral("Zakup wolny")), -1);
}

// A description line's deduction needs a taxed rate on the purchase side only; the groups
// offered are those of the register's own type.
TEST(SlownikRejestrow, DescriptionLinesFitTheirRegister)
{
    // One row of the table below. A null odliczanie leaves the deduction box untouched, and
    // nazwaOdliczenia is looked at only for cases that are saved. The texts hold Polish letters
    // and are converted with fromUtf8.
    struct Przypadek {
        const char *nazwa;
        int rodzaj;
        const char *odliczanie; // item text, or null
        const char *stawka;
        const char *blad;       // null: saved
        const char *nazwaOdliczenia = nullptr; // as the list shows it
    };
    // Rate and deduction are judged together: "2 -Bezpośredni" is refused at ZW but saved at 23 %,
    // while "1 - Nie odliczany" is saved at ZW. Leaving the deduction out is refused for a
    // purchase and accepted for a sale.
    const Przypadek przypadki[] = {
        {"purchase, direct deduction at an exempt rate", 1, "2 -Bezpośredni", "ZW", "Vat-bezposredni/odliczany -> powinna być stawka Vat"},
        {"purchase, settled deduction at a zero rate", 1, "3 -Rozliczany", "0 %", "Vat-rozliczany -> powinna być stawka Vat"},
        {"purchase without a deduction kind", 1, nullptr, "23 %", "Brak typu odliczeń"},
        {"purchase, direct deduction at 23 %", 1, "2 -Bezpośredni", "23 %", nullptr, "Bezpośredni"},
        {"purchase, not deducted, exempt", 1, "1 - Nie odliczany", "ZW", nullptr, "Nie odliczany"},
        {"purchase, serving exempt sales", 1, "4 -Vat zwolniony", "23 %", nullptr, "Służ.Sprz.Zw."},
        {"purchase, the placeholder rate", 1, "2 -Bezpośredni", "-------", "Brak stawki VAT"},
        {"sales, exempt, no deduction asked", 2, nullptr, "ZW", nullptr},
    };
    // Every case builds its own fixture and window, so the last message and the stored lines
    // belong to that case alone.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Faktury f;
        // A purchase case uses register type 1 and a sales case type 4; the third argument is the
        // side. For side 2 this gives type 4 and, two lines on, combo index 1.
        const int rej = f.rejestr(p.rodzaj == 1 ? 1 : 4, QStringLiteral("Rejestr próbny"), p.rodzaj);
        TfrmSlownikRejestrow okno;
        okno.cmbRodzaj->setCurrentIndex(p.rodzaj - 1);
        ASSERT_TRUE(slownikvat::wybierz(okno.grdRejestry, rej));
        QStringList grupy;
        // Starts as true so that a sales case passes only if the handler really saw the box
        // hidden. Visibility has to be read inside the handler, while the editor is on screen.
        bool bOdliczanie = true;
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmSlownikRejestrowDane2"), [&](QDialog *d) {
            auto *e = static_cast<TfrmSlownikRejestrowDane2 *>(d);
            grupy = elementy(e->cmbGrupa);
            bOdliczanie = e->cmbOdliczanie->isVisible();
            e->edtNrPoz->setText(QStringLiteral("1"));
            e->edtOpis->setText(QStringLiteral("Opis próbny"));
            wybierzTekst(e->cmbStawka, QString::fromUtf8(p.stawka));
            e->cmbGrupa->setCurrentIndex(0);
            if (p.odliczanie)
                wybierzTekst(e->cmbOdliczanie, QString::fromUtf8(p.odliczanie));
            e->btnZapisz->click();
            // A refused save leaves the editor open; cancelling it lets the click on btnDodajOpis
            // finish, so the stored lines can be counted.
            if (e->isVisible())
                e->btnAnuluj->click();
        });
        okno.btnDodajOpis->click();
        ASSERT_TRUE(edytor.fired());
        EXPECT_EQ(bOdliczanie, p.rodzaj == 1);
        const int typ = p.rodzaj == 1 ? 1 : 4;
        // The groups are compared by number, not by name. A new database has 7 groups of type 1
        // and 5 of type 4, so a list that ignored the register's type would not match.
        EXPECT_EQ(grupy.size(), f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_GRUPY_REJESTRU WHERE ID_TYPU_REJESTRU = ?"), {typ}).toInt());
        const int zapisane = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJ_OPISY WHERE ID_REJESTRU = ?"), {rej}).toInt();
        if (p.blad) {
            EXPECT_EQ(f.boxes.last().text, QString::fromUtf8(p.blad));
            EXPECT_EQ(zapisane, 0);
        } else {
            EXPECT_EQ(zapisane, 1);
            // Stops the test if the line is not listed, because item(0, 2) below would otherwise
            // be a null pointer.
            ASSERT_EQ(okno.grdOpisy->rowCount(), 1);
            // The list names the deduction kind.
            if (p.nazwaOdliczenia)
                EXPECT_EQ(okno.grdOpisy->item(0, 2)->text(), QString::fromUtf8(p.nazwaOdliczenia));
        }
    }
}

TEST(SlownikRejestrow, ClosingAnEditorWithAChangeAsksWhetherToSaveIt)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakup A"));
    TfrmSlownikRejestrow okno;
    ASSERT_TRUE(slownikvat::wybierz(okno.grdRejestry, rej));
    // No has to come before Yes: the first round expects the account to be still empty, and the
    // second stores 202-1, which the Esc case further down relies on.
    for (Button odpowiedz : {Button::No, Button::Yes}) {
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmSlownikRejestrowDane"), [](QDialog *d) {
            auto *e = static_cast<TfrmSlownikRejestrowDane *>(d);
            e->edtKontoBrutto->setText(QStringLiteral("202-1"));
            // setText raises textChanged but not textEdited, so the signal that typing would give
            // is emitted by hand to make this count as a user's change.
            emit e->edtKontoBrutto->textEdited(e->edtKontoBrutto->text());
            e->close();
        });
        f.boxes.answer(odpowiedz);
        okno.btnZmienRejestr->click();
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
        // An account never set is NULL in the database; COALESCE turns it into "-" so both rounds
        // can compare plain text.
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COALESCE(KONTO_BRUTTO, '-') FROM RE_REJESTRY WHERE ID = ?"), {rej}).toString().trimmed(),
                  odpowiedz == Button::Yes ? QStringLiteral("202-1") : QStringLiteral("-"));
    }
    // Esc drops the change without a question.
    const int pudla = f.boxes.count();
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmSlownikRejestrowDane"), [](QDialog *d) {
        auto *e = static_cast<TfrmSlownikRejestrowDane *>(d);
        e->edtKontoBrutto->setText(QStringLiteral("999"));
        emit e->edtKontoBrutto->textEdited(e->edtKontoBrutto->text());
        QTest::keyClick(e, Qt::Key_Escape);
    });
    okno.btnZmienRejestr->click();
    EXPECT_EQ(f.boxes.count(), pudla);
    // Still the account stored in the Yes round, so the 999 typed before Esc was not written.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT KONTO_BRUTTO FROM RE_REJESTRY WHERE ID = ?"), {rej}).toString().trimmed(), QStringLiteral("202-1"));

    // A user who may only look is refused before any editor opens.
    f.uzytkownikZPrawami(QStringLiteral("TfrmSlownikRejestrow"), 1, 0, 0, 0);
    okno.btnZmienRejestr->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    okno.btnDodajOpis->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

TEST(SlownikRejestrow, FeaturesBuiltInStayAndAnEmptyOneIsDropped)
{
    Faktury f;
    TfrmSlownikRejestrow okno;
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CECHY")).toInt();
    okno.vDodajCeche();
    // The window is never shown in this test, so isVisible would be false for its children in any
    // case. isHidden tells whether the panel itself was hidden explicitly.
    ASSERT_TRUE(!okno.pnlCecha->isHidden());
    EXPECT_EQ(okno.lblCecha->text(), QStringLiteral("Dopis"));
    // Saving an empty feature gives a message and closes the panel, unlike the register editor,
    // which stays open after a refused check.
    okno.vZapiszCeche();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak opisu"));
    EXPECT_FALSE(!okno.pnlCecha->isHidden());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CECHY")).toInt(), przed);

    okno.vDodajCeche();
    okno.edtCecha->setText(QStringLiteral("Usługi"));
    QTest::keyClick(okno.edtCecha, Qt::Key_Return);
    const int id = f.wartosc(QStringLiteral("SELECT ID FROM RE_CECHY WHERE OPIS = 'Usługi'")).toInt();
    EXPECT_GT(id, 4);
    // The new feature is the current row after the save, found here by its ID rather than by its
    // text.
    EXPECT_EQ(slownikvat::idWiersza(okno.grdCechy), id);

    // ID -1 is one of the built-in features. Changing it is refused before the panel opens, so the
    // panel must still be hidden.
    ASSERT_TRUE(slownikvat::wybierz(okno.grdCechy, -1));
    okno.vZmienCeche();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Tej cechy nie zmieniamy"));
    EXPECT_FALSE(!okno.pnlCecha->isHidden());

    // A feature a VAT line carries stays.
    const int rej = f.rejestr(1, QStringLiteral("Zakup C"));
    const int linia = f.linia(false, f.faktura(false, rej, QStringLiteral("C/1"), 3), QStringLiteral("10.00"), QStringLiteral("2.30"), 4);
    // Ties the feature to the line directly in the database. With Yes answered the deletion must
    // still leave the row in place; once the line's field is set back to 0, the same call removes
    // it.
    f.sql(QStringLiteral("UPDATE RE_FZ SET ID_CECHA1 = ? WHERE ID = ?"), {id, linia});
    ASSERT_TRUE(slownikvat::wybierz(okno.grdCechy, id));
    f.boxes.answer(Button::Yes);
    okno.vUsunCeche();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CECHY WHERE ID = ?"), {id}).toInt(), 1);
    f.sql(QStringLiteral("UPDATE RE_FZ SET ID_CECHA1 = 0 WHERE ID = ?"), {linia});
    f.boxes.answer(Button::Yes);
    okno.vUsunCeche();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CECHY WHERE ID = ?"), {id}).toInt(), 0);
}

// A new tax group needs the adding right and the emergency password, in that order.
TEST(GrupyRejestru, ANewGroupNeedsTheRightAndTheEmergencyPassword)
{
    Faktury f;
    // The test supplies its own emergency password through the environment. The variable belongs
    // to the whole process, so it is unset again at the end.
    qputenv("KELM_EMERGENCY_PASSWORD", "Awaria#7");
    TfrmGrupyRejestru okno;
    ASSERT_EQ(okno.tvTypy->topLevelItem(0)->text(0), QStringLiteral("<Wszystkie>"));
    // Arms a handler that types the given text into the password dialog and presses Return. A
    // wrong password may leave the dialog open, so it is then rejected and the click that opened
    // it can return.
    auto haslo = [](const char *tekst) {
        return testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [tekst](QDialog *d) {
            auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtAwaria"));
            ASSERT_NE(e, nullptr);
            e->setText(QString::fromLatin1(tekst));
            QTest::keyClick(e, Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
    };
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_GRUPY_REJESTRU")).toInt();
    {
        f.uzytkownikZPrawami(QStringLiteral("TfrmGrupyRejestru"), 1, 0, 0, 0);
        auto h = haslo("Awaria#7");
        okno.btnDodaj->click();
        EXPECT_FALSE(h.fired()) << "no password is asked of a user without the right";
        // The handler was never used, so it is withdrawn; left armed, it could answer the password
        // dialog of the next block.
        h.cancel();
        EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    }
    f.uzytkownikZPrawami(QStringLiteral("TfrmGrupyRejestru"), 1, 1, 1, 0);
    {
        // Differs from the right password in the case of its first letter, so the comparison must
        // be case-sensitive.
        auto h = haslo("awaria#7");
        okno.btnDodaj->click();
        EXPECT_TRUE(h.fired());
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie masz uprawnień do dopisu nowej grupy!"));
    }
    // Neither refusal, the missing right nor the wrong password, may have added a group.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_GRUPY_REJESTRU")).toInt(), przed);

    // With "<Wszystkie>" chosen the group is of type 0 and shows under every type.
    {
        // Two dialogs follow one click, first the password and then the group's editor, so both
        // handlers are armed beforehand. The second one firing proves that the password was
        // accepted.
        auto h = haslo("Awaria#7");
        auto e = testenv::whenDialogShown(QStringLiteral("frmGrupyRejestruDane"), [](QDialog *d) {
            auto *g = static_cast<TfrmGrupyRejestruDane *>(d);
            g->edtOpis->setText(QStringLiteral("Grupa wspólna"));
            g->btnZapisz->click();
        });
        okno.btnDodaj->click();
        EXPECT_TRUE(e.fired());
    }
    // Reads as type 0, then AKTYWNY 0: the handler did not tick the active box, so the new group
    // is stored inactive.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_TYPU_REJESTRU, AKTYWNY FROM RE_GRUPY_REJESTRU WHERE OPIS = 'Grupa wspólna'")),
              QStringList{QStringLiteral("0 0")});
    // Item 0 is "<Wszystkie>", so item 4 is a single type, and the group of type 0 has to be
    // listed there as well.
    okno.tvTypy->setCurrentItem(okno.tvTypy->topLevelItem(4));
    EXPECT_GE(wiersz(okno.grdGrupy, 0, QStringLiteral("Grupa wspólna")), 0);
    qunsetenv("KELM_EMERGENCY_PASSWORD");
}

TEST(GrupyRejestru, AChangeNeedsNoPasswordButTheRight)
{
    Faktury f;
    TfrmGrupyRejestru okno;
    okno.tvTypy->setCurrentItem(okno.tvTypy->topLevelItem(1));
    ASSERT_GT(okno.grdGrupy->rowCount(), 0);
    // The ID is kept from before the change, so the database check looks at the row that was
    // edited whatever the list does afterwards.
    const int id = slownikvat::idWiersza(okno.grdGrupy);
    auto e = testenv::whenDialogShown(QStringLiteral("frmGrupyRejestruDane"), [](QDialog *d) {
        auto *g = static_cast<TfrmGrupyRejestruDane *>(d);
        EXPECT_EQ(g->lblTyp->text(), QStringLiteral("Zakup"));
        g->chbAktywny->setChecked(false);
        g->btnZapisz->click();
    });
    okno.btnZmien->click();
    ASSERT_TRUE(e.fired());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT AKTYWNY FROM RE_GRUPY_REJESTRU WHERE ID = ?"), {id}).toInt(), 0);
    // The list shows the stored 0 as "Nie" and still has a current row after the save.
    EXPECT_EQ(okno.grdGrupy->item(okno.grdGrupy->currentRow(), 1)->text(), QStringLiteral("Nie"));
    f.uzytkownikZPrawami(QStringLiteral("TfrmGrupyRejestru"), 1, 0, 0, 0);
    okno.btnZmien->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

} // namespace
