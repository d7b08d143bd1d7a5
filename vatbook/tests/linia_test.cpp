// The VAT line editor: VAT and gross computed from the net at the rate, offered where the
// typed ones differ, the sales line typed as its gross, the checks before a save.

#include "faktury.h"

#include "vatbook/tfrmrejestrdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/helpwindow.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Each test gets a fresh fixture holding a 23 % rate, a purchase and a sales register and one
// invoice in each, both in period 6. The editor works on the shared queries of DM, so a test first
// calls linie() to open the invoice's lines and only then builds the window. Results are read at
// two stages: from the query's fields while the line is being typed, and from the table once
// btnZapisz has stored it.
class Linia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ID is fixed at 50 because other tests refer to it, in a stored line and in a
        // description. The OPIS is the text by which wybierz() finds the rate in the combo.
        f.sql(QStringLiteral("INSERT INTO RE_STAWKI_VAT (ID, SYMBOL, STAWKA, OPIS, AKTYWNY, NADANY_KOD, KOLEJNY) "
                             "VALUES (50, '23 %', 23, 'Stawka 23%', 1, '1', 0)"));
        rejZ = f.rejestr(1, QStringLiteral("Zakupy"));
        rejS = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
        fz = f.faktura(false, rejZ, QStringLiteral("L/1"), 6);
        fs = f.faktura(true, rejS, QStringLiteral("L/2"), 6);
        // Read after the rows above are in place; a test that changes the closed month later has
        // to call this again.
        DM->vWczytajParametry();
    }
    // Points the shared purchase or sales query at one invoice. It is closed first, so that the
    // new parameter takes effect on open. The query belongs to DM and the caller must not delete
    // it.
    fb::Query *linie(bool sprzedaz, int faktura)
    {
        fb::Query *q = sprzedaz ? DM->queRFS : DM->queRFZ;
        q->close();
        q->paramByName(QStringLiteral("ID_FAKTURY")).setValue(faktura);
        q->open();
        return q;
    }
    static void wybierz(QComboBox *c, const QString &tekst)
    {
        // A text that is not in the list fails the test here, but ASSERT leaves only this helper:
        // the test body runs on with the combo unchanged.
        const int i = c->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c->setCurrentIndex(i);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is raised by hand for the handlers that listen to it.
        emit c->activated(i);
    }
    // As the user types: the text goes to the field when the control is left.
    static void wpisz(QLineEdit *e, const char *tekst)
    {
        // Selecting everything and pressing Backspace empties the field, so the typed text
        // replaces the old amount instead of joining it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString::fromLatin1(tekst));
        // Several tests never show the window, so no loss of focus would raise this signal.
        emit e->editingFinished();
    }
    Faktury f;
    int rejZ = 0, rejS = 0, fz = 0, fs = 0;
};

TEST_F(Linia, ANewPurchaseLineTakesTheComputedVatAndGross)
{
    linie(false, fz);
    // A line ID of 0 opens the editor for a new line, titled "Dopis"; the test of a changed line
    // passes an existing ID and gets "Zmiana".
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Dopis"));
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 23%"));
    wybierz(okno.cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
    wpisz(okno.dbeNetto, "100,00");
    // 100.00 at 23 % gives a VAT of 23.00 and a gross of 123.00. Rescaling to two places keeps the
    // comparison independent of the scale the field carries.
    EXPECT_EQ(DM->queRFZ->fieldByName(QStringLiteral("VAT")).asDecimal().rescaled(2).toString(), QStringLiteral("23.00"));
    EXPECT_EQ(DM->queRFZ->fieldByName(QStringLiteral("BRUTTO")).asDecimal().rescaled(2).toString(), QStringLiteral("123.00"));
    EXPECT_TRUE(okno.pnlVAT->isHidden());
    okno.btnZapisz->click();
    EXPECT_TRUE(okno.bZapisane) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The closing 2 is ODLICZANIE, which the test itself never sets.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO AS NUMERIC(15,2)), CAST(VAT AS NUMERIC(15,2)), CAST(BRUTTO AS NUMERIC(15,2)), "
                                       "ODLICZANIE FROM RE_FZ WHERE ID_FAKTURY = ?"),
                        {fz}),
              QStringList{QStringLiteral("100.00 23.00 123.00 2")});
}

// Zero, exempt and not-subject rates: the gross is the net, and the line saves without the
// question about differing amounts. Typed as a person types: the rate chosen, the net typed,
// Tab out of it, Ctrl+S.
TEST_F(Linia, ANewLineAtAZeroRateTakesItsNetAsGross)
{
    for (const char *stawka : {"Stawka 0%", "Zwolniono z VAT", "Nie Podlega"}) {
        SCOPED_TRACE(stawka);
        linie(false, fz);
        TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
        okno.show();
        // Real focus changes are needed here, as Tab has to leave the net field, so the window
        // must be on screen before any key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
        wybierz(okno.cmbStawkaVat, QString::fromUtf8(stawka));
        wybierz(okno.cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
        okno.dbeNetto->setFocus();
        QTest::keyClicks(okno.dbeNetto, QStringLiteral("250,40"));
        QTest::keyClick(okno.dbeNetto, Qt::Key_Tab);
        EXPECT_EQ(DM->queRFZ->fieldByName(QStringLiteral("BRUTTO")).asDecimal().rescaled(2).toString(), QStringLiteral("250.40"));
        EXPECT_TRUE(okno.pnlBRUTTO->isHidden());
        // Emptied just before the save, so that the check below sees only the boxes the save
        // raises.
        f.boxes.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &okno, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(okno.bZapisane) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // Each of the three rates added one line to the same invoice, hence three equal rows.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO AS NUMERIC(15,2)), CAST(VAT AS NUMERIC(15,2)), CAST(BRUTTO AS NUMERIC(15,2)) "
                                       "FROM RE_FZ WHERE ID_FAKTURY = ?"),
                        {fz}),
              QStringList(3, QStringLiteral("250.40 0.00 250.40")));
}

// A net of 99 999 999 999 999,99 escaped to the program's catch-all box (its VAT cannot be
// computed): the net field refuses it in words, and the line keeps no such net.
TEST_F(Linia, ANetBeyondTheAmountColumnIsRefusedByItsField)
{
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 23%"));
    f.boxes.clear();
    okno.dbeNetto->setFocus();
    QTest::keyClicks(okno.dbeNetto, QStringLiteral("99999999999999,99"));
    QTest::keyClick(okno.dbeNetto, Qt::Key_Tab);
    QApplication::processEvents();
    // Exactly one box: the refusal must not be followed by a second message from the VAT
    // calculation.
    ASSERT_EQ(f.boxes.count(), 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Wartość 99 999 999 999 999,99 nie mieści się w polu Netto: liczba jest za duża."));
    EXPECT_NE(DM->queRFZ->fieldByName(QStringLiteral("NETTO")).asDecimal().rescaled(2).toString(), QStringLiteral("99999999999999.99"));
    okno.btnAnuluj->click();
}

// 0.05 at 7 % is 0.0035, which rounds to 0.00, so the gross stays at 0.05.
TEST_F(Linia, ATinyNetGivesNoVat)
{
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 7%"));
    wpisz(okno.dbeNetto, "0,05");
    EXPECT_EQ(okno.dVatWyliczony.toString(), QStringLiteral("0.00"));
    EXPECT_EQ(okno.dBruttoWyliczone.toString(), QStringLiteral("0.05"));
    okno.btnAnuluj->click();
}

TEST_F(Linia, ATypedVatDifferentFromTheComputedOneIsAskedAbout)
{
    // The line is stored before the query opens, so its ID can be read from the query and handed
    // to the editor.
    f.linia(false, fz, QStringLiteral("100.00"), QStringLiteral("23.00"), 50);
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, DM->queRFZ->fieldByName(QStringLiteral("ID")).asInteger(), fz, rejZ, true, 1);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Zmiana"));
    EXPECT_TRUE(okno.pnlVAT->isHidden());
    // The query has to be in edit state before the typed VAT can go into its field.
    DM->queRFZ->edit();
    // The computed VAT is 23.00; a difference of 0.01 is enough to bring up both panels.
    wpisz(okno.dbeVat, "22,99");
    EXPECT_FALSE(okno.pnlVAT->isHidden());
    EXPECT_FALSE(okno.pnlBRUTTO->isHidden());
    // The answer is set before the click, because the question comes up while the save is running.
    f.boxes.answer(Button::Yes);
    okno.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Niezgodne Kwoty -> Vat  lub Brutto !\n Czy poprawiasz  ?"));
    EXPECT_FALSE(okno.bZapisane) << "Yes keeps the line for correction";
    // No accepts the amounts as typed, so 22.99 is stored and not the computed 23.00.
    f.boxes.answer(Button::No);
    okno.btnZapisz->click();
    EXPECT_TRUE(okno.bZapisane);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(VAT AS NUMERIC(15,2)) FROM RE_FZ WHERE ID_FAKTURY = ?"), {fz}),
              QStringList{QStringLiteral("22.99")});
}

// The calculation runs backwards here: a gross of 123.00 at 23 % splits into a net of 100.00 and a
// VAT of 23.00.
TEST_F(Linia, ASalesLineTypedAsItsGross)
{
    linie(true, fs);
    TfrmRejestrDane okno(nullptr, 2, 0, fs, rejS, true, 0);
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 23%"));
    wybierz(okno.cmbGrupaRejestru, QStringLiteral("Dost.tow. i usług w kraju"));
    wpisz(okno.dbeBrutto, "123,00");
    EXPECT_EQ(DM->queRFS->fieldByName(QStringLiteral("NETTO")).asDecimal().rescaled(2).toString(), QStringLiteral("100.00"));
    EXPECT_EQ(DM->queRFS->fieldByName(QStringLiteral("VAT")).asDecimal().rescaled(2).toString(), QStringLiteral("23.00"));
    okno.btnZapisz->click();
    EXPECT_TRUE(okno.bZapisane) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The checks run in a fixed order: rate, group, net. Each attempt supplies just the item last
// reported, so the next message shows the next check. The trailing blanks in the texts are part of
// the comparison.
TEST_F(Linia, ALineWithoutRateOrGroupOrNetIsRefused)
{
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    okno.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("BŁĄD  ! Nie są poprawne dane"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak wstawionej stawki VAT"));
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 23%"));
    okno.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak wstawionej Grupy "));
    wybierz(okno.cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
    okno.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak Kwoty Netto "));
    EXPECT_FALSE(okno.bZapisane);
    okno.btnAnuluj->click();
    // Neither the three refused saves nor the cancel may leave a row behind.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_FZ WHERE ID_FAKTURY = ?"), {fz}).toInt(), 0);
}

} // namespace

namespace {

TEST_F(Linia, NoLineIsAddedInAClosedVatMonth)
{
    // Period 6 is the one SetUp puts the invoice in, and the parameters are read again so that DM
    // knows of the closing.
    f.zamknijVat(6);
    DM->vWczytajParametry();
    DM->queFZ->close();
    // Replaces the sixth line of the list's statement to narrow it to this invoice. The index
    // depends on how the statement is laid out, so a line added above it would break this test.
    DM->queFZ->sql()[5] = QStringLiteral("a.ID = %1 ").arg(fz);
    DM->queFZ->open();
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    EXPECT_EQ(f.boxes.last().text, TDM::sMiesiacZamkniety());
    // The refusal comes while the editor is being built, and Browse shows that no new row was
    // begun.
    EXPECT_EQ(DM->queRFZ->state(), fb::DataSetState::Browse);
    DM->queFZ->close();
}

} // namespace

namespace {

// The line editor's help: its button (hint "F1 - pomoc") and F1 in any of its fields open the
// register's page.
TEST_F(Linia, TheHelpButtonAndF1OpenTheRegistersPage)
{
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_NE(okno.btnHelp, nullptr);
    EXPECT_EQ(okno.btnHelp->toolTip(), QStringLiteral("F1 - pomoc"));
    for (bool bKlawisz : {false, true}) {
        if (bKlawisz) {
            okno.dbeNetto->setFocus();
            QTest::keyClick(okno.dbeNetto, Qt::Key_F1);
        } else {
            okno.btnHelp->click();
        }
        ui::HelpWindow *pomoc = ui::HelpWindow::instance();
        ASSERT_NE(pomoc, nullptr) << bKlawisz;
        EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/RejestrVAT.html"));
        // Deleted so that the second pass, with F1, cannot pass on the window the button opened.
        delete pomoc;
    }
    f.boxes.setFallback(Button::No);
}

} // namespace

// Enter takes the cursor from field to field down to the save button, the radio group of the
// deduction included, and Enter on the button saves the line, as a bookkeeper types it.
// A description fills rate, group and feature: leaving it, by Tab or by Enter, goes straight to
// the net amount, the next thing to type.
TEST_F(Linia, LeavingTheDescriptionGoesToTheNet)
{
    // The new ID is the highest one plus 1, or 1 in an empty table. The description carries rate
    // 50, the lowest group and deduction '2'.
    f.sql(QStringLiteral("INSERT INTO RE_REJ_OPISY (ID, ID_REJESTRU, NR_POZ, OPIS, ID_STAWKA_VAT, ID_GRUPA, ODLICZANIE) "
                         "VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM RE_REJ_OPISY), ?, 1, 'Materiały biurowe', 50, (SELECT MIN(ID) FROM RE_GRUPY_REJESTRU), '2')"),
          {rejZ});
    for (const Qt::Key klawisz : {Qt::Key_Tab, Qt::Key_Return}) {
        linie(false, fz);
        TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
        okno.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
        QApplication::setActiveWindow(&okno);
        okno.cmbWyborOpisu->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), okno.cmbWyborOpisu);
        wybierz(okno.cmbWyborOpisu, QStringLiteral("Materiały biurowe"));
        QTest::keyClick(okno.cmbWyborOpisu, klawisz);
        // Lets queued events run before the focus is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), okno.dbeNetto)
            << (klawisz == Qt::Key_Tab ? "Tab" : "Enter") << ": the keyboard is in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        okno.btnAnuluj->click();
    }
}

TEST_F(Linia, APurchaseLineIsTypedWithEnterFromItsRateToSave)
{
    linie(false, fz);
    TfrmRejestrDane okno(nullptr, 1, 0, fz, rejZ, true, 0);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    QApplication::setActiveWindow(&okno);
    wybierz(okno.cmbStawkaVat, QStringLiteral("Stawka 23%"));
    wybierz(okno.cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
    okno.cmbStawkaVat->setFocus();
    // Looks up the focused widget at every call, so each Enter goes to wherever the previous one
    // moved the cursor.
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The number of fields before the net is left open: Enter is pressed until the net is reached,
    // at most 8 times, so a broken chain ends in the failure below and not in an endless loop.
    for (int i = 0; i < 8 && QApplication::focusWidget() != okno.dbeNetto; ++i)
        enter();
    ASSERT_EQ(QApplication::focusWidget(), okno.dbeNetto) << "Enter never reached the net, the keyboard is in "
                                                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    okno.dbeNetto->selectAll();
    QTest::keyClicks(okno.dbeNetto, QStringLiteral("100,00"));
    // From the net on the order is strict: one Enter each to VAT, gross and the save button.
    for (QWidget *dalej : {static_cast<QWidget *>(okno.dbeVat), static_cast<QWidget *>(okno.dbeBrutto), static_cast<QWidget *>(okno.btnZapisz)}) {
        enter();
        ASSERT_EQ(QApplication::focusWidget(), dalej) << dalej->objectName().toStdString();
    }
    // The cursor now stands on the save button, so this Enter presses it.
    enter();
    EXPECT_TRUE(okno.bZapisane) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO AS NUMERIC(15,2)), CAST(VAT AS NUMERIC(15,2)), CAST(BRUTTO AS NUMERIC(15,2)) "
                                       "FROM RE_FZ WHERE ID_FAKTURY = ?"),
                        {fz}),
              QStringList{QStringLiteral("100.00 23.00 123.00")});
}
