// The CIT-2 parameters window opened from the return's editor: its checks listed together,
// only the boxes the computation fills accepted, and a row saved there counted by the editor's
// computation once the window is closed.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmcit2par.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Each test starts with three windows open, one from the other: the list of returns, the editor of
// a new return and the parameters window over it. The globals tell which of them stand. frmCIT2Par
// is null again once its window has closed while okno keeps the old address, so the tear-down
// looks at the global.
class ParametryCIT2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
        // Emptied before the window opens, so that the row the second test saves is the whole of
        // RE_CIT2_PAR.
        f.sql(QStringLiteral("DELETE FROM RE_CIT2_PAR"));
        CRejestr::vCIT2MDI(nullptr);
        ASSERT_NE(frmCIT2, nullptr);
        frmCIT2->btnDodajClick();
        ASSERT_NE(frmCIT2Dane, nullptr);
        frmCIT2Dane->btnParametry->click();
        ASSERT_NE(frmCIT2Par, nullptr);
        okno = frmCIT2Par;
    }
    void TearDown() override
    {
        // Closed from the inside out, as the editor is disabled while its parameters window
        // stands; a test may have closed the parameters itself.
        if (frmCIT2Par)
            frmCIT2Par->close();
        if (frmCIT2Dane)
            frmCIT2Dane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    TfrmCIT2Par *okno = nullptr;
};

} // namespace

TEST_F(ParametryCIT2, ARowListsItsFaultsAndOnlyComputedBoxesAreTaken)
{
    EXPECT_EQ(okno->caption(), QStringLiteral("CIT-2 Parametry"));
    EXPECT_FALSE(frmCIT2Dane->isEnabled()) << "the editor waits for the parameters";
    okno->btnDodajClick();
    EXPECT_TRUE(okno->pnlDane->isVisible());
    EXPECT_FALSE(okno->DBGrid1->isEnabled());
    f.boxes.clear();
    EXPECT_FALSE(okno->bZapisz());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    // One refusal names each missing field, numbered in turn. The sign is not among them although
    // nothing was typed there.
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak pozycji !\n2.Brak konta !\n3.Brak strony konta!\n"));

    okno->edtKonto->setText(QStringLiteral("401"));
    okno->cmbStrona->setCurrentIndex(4); // NM
    struct Przypadek {
        const char *poz, *znak, *konto;
        const char *blad; // empty: accepted
    } przypadki[] = {
        {"19", "+", "401", ""},
        {"49", "-", "401", ""},
        {"59", "+", "401", "nie jest wyliczana"},
        {"60", "+", "401", ".Za duza pozycja !"},
        {"41", "+", "401", "nie jest wyliczana"}, // the advances come from the month before
        {"x", "+", "401", "nie jest wyliczana"},
        {"19", "*", "401", ".Znak nie jest typu"},
        {"19", "+", "999-99", "Nie ma konta 999-99"},
    };
    for (const Przypadek &c : przypadki) {
        okno->edtPozycja->setText(QString::fromLatin1(c.poz));
        okno->edtZnak->setText(QString::fromLatin1(c.znak));
        okno->edtKonto->setText(QString::fromLatin1(c.konto));
        const QString b = okno->sBledy();
        // For a row with no expected fault !*c.blad is true, so sBledy() must return nothing; for
        // box 60 it is false and there must be a fault. The text is then sought as a fragment, its
        // leading dot being the one after the fault's number.
        EXPECT_EQ(b.isEmpty(), !*c.blad) << c.poz << c.znak << c.konto << b.toStdString();
        EXPECT_TRUE(b.contains(QString::fromUtf8(c.blad))) << b.toStdString();
    }
    okno->btnUsunClick();
    EXPECT_TRUE(okno->pnlDane->isVisible()) << "deleting while a row is edited does nothing";
}

TEST_F(ParametryCIT2, ARowSavedInTheWindowFeedsTheEditorsComputation)
{
    const int dok = f.dokument(3);
    // The posting is on 401-12 while the parameter row names 401, so the amount reaches box 19
    // only when subaccounts are summed with their parent.
    f.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401-12"), QStringLiteral("2500.50"));
    okno->btnDodaj->click();
    okno->edtPozycja->setText(QStringLiteral("19"));
    okno->edtKonto->setText(QStringLiteral("401"));
    okno->cmbStrona->setCurrentIndex(4); // NM: cumulative credit turnover
    okno->btnZapisz->click();
    EXPECT_FALSE(okno->pnlDane->isVisible()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The plus was never typed: a new row starts with it.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT POZYCJA, STRONA, ZNAK, ID_KONTA FROM RE_CIT2_PAR")),
              QStringList{QStringLiteral("19 NM + %1").arg(f.idKonta(QStringLiteral("401")))});
    EXPECT_EQ(okno->queCIT2Par->fieldByName(QStringLiteral("NAZWA_W")).asString().trimmed(), QStringLiteral("401"));

    okno->close();
    QApplication::processEvents();
    EXPECT_EQ(frmCIT2Par, nullptr);
    ASSERT_TRUE(frmCIT2Dane->isEnabled());
    frmCIT2Dane->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    frmCIT2Dane->edtData_do->setDate(QDate(ksiegi::kRok, 3, 31));
    frmCIT2Dane->btnPobierzClick();
    EXPECT_EQ(frmCIT2Dane->pozycje[19]->text(), QStringLiteral("2500,50"));
}
