// The posting templates dictionary: the registers of a side with their templates, a template
// naming an account missing from the chart saved only when the user says so, what is summed
// chosen from NETTO, VAT and BRUTTO only, receipt templates of the shown side, and the rights.

#include "faktury.h"

#include "vatbook/tfrmslownikdekrety.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Call this before the click that opens the editor. The zero timer fires inside the editor's own
// event loop, while click() is still waiting, and hands the visible editor to the callback. The
// callback is copied because this function returns before the timer runs; whatever it captures by
// reference must live until the click is over.
void wEdytorze(std::function<void(TfrmSlownikDekretyDane &)> wypelnij)
{
    QTimer::singleShot(0, [wypelnij] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TfrmSlownikDekretyDane *>(w); e && e->isVisible()) {
                wypelnij(*e);
                // An editor still open after the callback would keep click() from returning, so it
                // is dismissed without saving.
                if (e->isVisible())
                    e->reject();
                return;
            }
        ADD_FAILURE() << "no editor opened";
    });
}

TEST(SlownikDekrety, TemplatesOfTheCurrentRegisterAndAMissingAccount)
{
    Faktury f;
    // Puts 402 into the chart of accounts; 999-1 is left out on purpose.
    f.konto(QStringLiteral("402"));
    TfrmSlownikDekrety okno;
    ASSERT_EQ(okno.grdRejestry->rowCount(), 6) << "R1 to R6 of the start data";
    const int r1 = okno.iRejestr();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT PODRODZAJ FROM RE_REJESTRY WHERE ID = ?"), {r1}).toString(), QStringLiteral("R1"));
    const int przed = okno.grdDekrety->rowCount();
    EXPECT_GT(przed, 0);

    wEdytorze([&f](TfrmSlownikDekretyDane &e) {
        // Three fixed entries and no typing: the summed column cannot be free text.
        EXPECT_EQ(e.cmbTyp->count(), 3);
        EXPECT_FALSE(e.cmbTyp->isEditable());
        e.cmbTyp->setCurrentText(QStringLiteral("VAT"));
        e.edtWn->setText(QStringLiteral("999-1"));
        // The question below names only 999-1, so this value is not looked up in the chart.
        e.edtMa->setText(QStringLiteral("FFFFFFFFFF"));
        // The answer is queued before the click, since the box comes up during it. No keeps the
        // editor open with its entries; the second click, answered Yes, saves them and closes it.
        f.boxes.answer(Button::No);
        e.btnZapisz->click();
        EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Kont 999-1 nie ma w planie kont."))) << f.boxes.last().text.toStdString();
        EXPECT_TRUE(e.isVisible());
        f.boxes.answer(Button::Yes);
        e.btnZapisz->click();
        EXPECT_FALSE(e.isVisible());
    });
    okno.btnDodaj->click();
    EXPECT_EQ(okno.grdDekrety->rowCount(), przed + 1);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT TYP_SUMOWANIA, WZOR_WN, WZOR_MA FROM RE_TAB_DEKRETY WHERE ID_REJESTRU = ? "
                                       "AND WZOR_WN = '999-1'"),
                        {r1}),
              QStringList{QStringLiteral("VAT 999-1 FFFFFFFFFF")});

    // An account the chart holds is saved without a question.
    wEdytorze([](TfrmSlownikDekretyDane &e) {
        e.edtWn->setText(QStringLiteral("402"));
        e.btnZapisz->click();
    });
    // Nothing has run in the editor yet, as wEdytorze() only schedules its callback. The count is
    // therefore the one before the click, and an extra question would raise it.
    const int pytan = f.boxes.count();
    okno.btnDodaj->click();
    EXPECT_EQ(f.boxes.count(), pytan);
    EXPECT_EQ(okno.grdDekrety->rowCount(), przed + 2);

    // Both sides the invoice's own accounts: nothing to look up in the chart, saved at once.
    wEdytorze([](TfrmSlownikDekretyDane &e) {
        e.edtWn->setText(QStringLiteral("FFFFFFFFFF"));
        e.edtMa->setText(QStringLiteral("FFFFFFFFFF"));
        e.btnZapisz->click();
        EXPECT_FALSE(e.isVisible());
    });
    okno.btnDodaj->click();
    EXPECT_EQ(f.boxes.count(), pytan) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(okno.grdDekrety->rowCount(), przed + 3);
}

TEST(SlownikDekrety, ReceiptTemplatesOfTheSalesSideAndTheRights)
{
    Faktury f;
    f.magazyn(QStringLiteral("M05"), QStringLiteral("Sklep"));
    TfrmSlownikDekrety okno;
    // Switches to the sales side; the template added below must be stored with RODZAJ 2.
    okno.cmbRodzaj->setCurrentIndex(1);
    EXPECT_EQ(okno.grdRejestry->rowCount(), 6) << "S1 to S6";
    // Neither account is added to the chart here, so a Yes stands ready for a question about them.
    f.boxes.answer(Button::Yes);
    wEdytorze([](TfrmSlownikDekretyDane &e) {
        // The warehouse's label as the editor has always worded it.
        QString sEtykieta;
        // labelForField() gives null for a layout that does not hold the combo, and the cast
        // passes null on, so only the right layout sets the text.
        for (QFormLayout *pola : e.findChildren<QFormLayout *>())
            if (auto *l = qobject_cast<QLabel *>(pola->labelForField(e.cmbMagazyn)))
                sEtykieta = l->text();
        EXPECT_EQ(sEtykieta, QStringLiteral("Mr magazynu"));
        e.cmbMagazyn->setCurrentIndex(e.cmbMagazyn->findData(QStringLiteral("M05")));
        e.edtWn->setText(QStringLiteral("731"));
        e.edtMa->setText(QStringLiteral("330"));
        e.btnZapisz->click();
    });
    okno.btnDodajPZ->click();
    // Read without a condition, so the table must hold this one row and nothing else.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA FROM RE_TAB_DEKRETY_PZ")),
              QStringList{QStringLiteral("2 M05 731 330")});
    ASSERT_EQ(okno.grdDekretyPZ->rowCount(), 1);

    // The last of the four rights is withheld while the window stays open: the deletion must be
    // refused at the click and the row kept.
    f.uzytkownikZPrawami(QStringLiteral("TfrmSlownikDekrety"), 1, 1, 1, 0);
    // A row is selected first, so that the refusal cannot come from having nothing to delete.
    okno.grdDekretyPZ->setCurrentCell(0, 0);
    okno.btnUsunPZ->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_TAB_DEKRETY_PZ")).toInt(), 1);
}

} // namespace
