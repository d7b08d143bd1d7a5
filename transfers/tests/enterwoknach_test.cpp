// Enter and Esc in the transfer windows as a bookkeeper types: a combo's open list keeps Esc (the
// window's cancel does not run) and Enter (the item chosen, the cursor kept), the keypad's Enter
// moves on as Enter does, a date typed into its field is passed on by Enter, and Enter on a
// button presses it.

#include "przelewy.h"

#include "testing/klawiatura.h"

#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <sys/formats.h>
#include <gtest/gtest.h>

using namespace przelewy;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::zListy;
using testenv::Button;

namespace {

using klawiatura::pusc;

class EnterWOknach : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
        a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka sp. z o.o."), QStringLiteral("ALFA"));
        kontoA = p.kontoBankowe(a, kKontoA);
        kontoB = p.kontoBankowe(a, kKontoB, QStringLiteral("mBank"));
        p.parametry(0, 5);
    }
    void TearDown() override
    {
        p.boxes.setFallback(Button::No);
        if (frmPrzelewyDane)
            frmPrzelewyDane->btnAnulujClick();
        glowne->closeAllChildren();
        pusc(3);
        glowne.reset();
    }
    Przelewy p;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int a = 0, kontoA = 0, kontoB = 0;
};


// The order editor: the counterparty's second account chosen in the open list (Esc there keeps
// the editor and the first account), the dates passed on by Enter and the keypad's Enter, and
// Enter on "Anuluj" drops the order.
TEST_F(EnterWOknach, TheOrdersAccountIsChosenInItsListAndEnterOnCancelDropsTheOrder)
{
    CPrzelew::vPrzelewyMDI();
    TfrmPrzelewy *l = frmPrzelewy;
    ASSERT_TRUE(l);
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_Insert);
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    ASSERT_TRUE(ed);
    pusc(3);
    ASSERT_EQ(fokus(), ed->edtSkrot);
    pisz(QStringLiteral("ALFA"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->edtSymbol);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->cmbBank);
    ASSERT_EQ(ed->cmbBank->count(), 2);
    ASSERT_EQ(ed->cmbBank->currentData().toList().value(0).toInt(), kontoA);

    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_EQ(frmPrzelewyDane, ed) << "Esc in the list does not cancel the order";
    EXPECT_TRUE(p.boxes.boxes().empty());
    EXPECT_EQ(ed->cmbBank->currentData().toList().value(0).toInt(), kontoA);
    ASSERT_TRUE(zListy(1, Qt::Key_Return));
    EXPECT_EQ(ed->cmbBank->currentData().toList().value(0).toInt(), kontoB);
    EXPECT_EQ(ed->DBEdit8->text(), QStringLiteral("mBank"));
    EXPECT_EQ(fokus(), ed->cmbBank);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), ed->DBEdit6);

    klawiatura::kliknijW(ed->DBEdit3);
    pisz(QStringLiteral("31-03-%1").arg(ksiegi::kRok));
    klawisz(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fokus(), ed->DBEdit4);
    EXPECT_EQ(ed->DBEdit3->text(), sys::dateToStr(QDate(ksiegi::kRok, 3, 31))) << "the date as the session writes it";

    ASSERT_TRUE(klawiatura::tabDo(ed->btnAnuluj));
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_EQ(frmPrzelewyDane, nullptr) << "Enter presses \"Anuluj\"";
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")).toInt(), 0);
}

// The parameters: the document code chosen in its open list (Esc there keeps the window open to
// change), the keypad's Enter goes on, Enter alone goes from field to field past the folder's
// button (not pressing it) on to "Zapisz", and Enter there saves the code and closes.
TEST_F(EnterWOknach, TheParametersCodeIsChosenInItsListAndEnterOnSaveKeepsIt)
{
    CPrzelew::vParametryPrzelewyMDI();
    TfrmParametryPrzelewow *o = frmParametryPrzelewow;
    ASSERT_TRUE(o);
    pusc(3);
    klawiatura::kliknijW(o->btnModyfikuj);
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(o->pnlParametry->isEnabled());
    ASSERT_TRUE(klawiatura::tabDo(o->cmbKod));
    ASSERT_GE(o->cmbKod->count(), 2);
    klawiatura::strzalkamiDo([o] { return o->cmbKod->currentIndex() == 0; });
    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_EQ(frmParametryPrzelewow, o) << "Esc in the list does not cancel the window";
    EXPECT_TRUE(o->pnlParametry->isEnabled());
    EXPECT_EQ(o->cmbKod->currentIndex(), 0);
    ASSERT_TRUE(zListy(1, Qt::Key_Return));
    ASSERT_EQ(o->cmbKod->currentIndex(), 1);
    EXPECT_EQ(fokus(), o->cmbKod);
    const int kod = o->cmbKod->currentData().toInt();
    klawisz(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fokus(), o->edtSyntetykaPrzelewow);

    bool folder = false;
    auto dialog = testenv::whenDialogShown([&folder](QDialog *d) {
        folder = true;
        d->reject();
    });
    QStringList przeszedl;
    for (int i = 0; i < 20 && !qobject_cast<QPushButton *>(fokus()); ++i) {
        klawisz(Qt::Key_Return);
        przeszedl << fokus()->objectName();
    }
    EXPECT_EQ(przeszedl, (QStringList{QStringLiteral("edtTresc"), QStringLiteral("edtTrescGr"), QStringLiteral("edtSciezkaImportu"),
                                      QStringLiteral("btnZapisz")}));
    EXPECT_FALSE(folder) << "the folder's button is passed by";
    ASSERT_EQ(fokus(), o->btnZapisz) << "Enter alone reaches \"Zapisz\"";
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_EQ(frmParametryPrzelewow, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT ID_KODU_DOK_PRZELEWU FROM RE_PARAMETRY")).toInt(), kod);
}

} // namespace
