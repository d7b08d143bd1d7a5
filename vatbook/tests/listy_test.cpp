// The invoice lists: opened from the module object under the rules of which windows may be
// open together, narrowed by the period tree, deleting with their checks and posting.

#include "faktury.h"

#include "vatbook/tfrmfaktury.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

class Listy : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        rej = f.rejestr(1, QStringLiteral("Zakupy"));
        okres = dmMain->PobierzOkresJV();
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    int wierszy(fb::Query *q)
    {
        q->last();
        return q->recordCount();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int rej = 0;
    int okres = 0;
};

TEST_F(Listy, TheListShowsTheSessionsPeriodAndTheRootShowsAll)
{
    f.faktura(false, rej, QStringLiteral("A/1"), okres);
    f.faktura(false, rej, QStringLiteral("A/2"), okres);
    f.faktura(false, rej, QStringLiteral("B/1"), okres + 1);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    EXPECT_EQ(frmFZ->windowTitle(), QStringLiteral("Faktury Zakupu"));
    EXPECT_EQ(frmFZ->tvOkresy->currentItem()->data(0, Qt::UserRole).toInt(), okres);
    EXPECT_EQ(wierszy(DM->queFZ), 2);
    frmFZ->vWybierzOkres(0);
    EXPECT_EQ(wierszy(DM->queFZ), 3);

    // A second call brings the same window back.
    TfrmFZ *pierwsze = frmFZ;
    CRejestr::vFZMDI(nullptr);
    EXPECT_EQ(frmFZ, pierwsze);
}

TEST_F(Listy, TheOtherSideIsRefusedWhileOneIsOpen)
{
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    CRejestr::vFSMDI(nullptr);
    EXPECT_EQ(frmFS, nullptr);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zamknij okna z fakturami zakupu"));
    frmFZ->close();
    QApplication::processEvents();
    EXPECT_EQ(frmFZ, nullptr);
    CRejestr::vFSMDI(nullptr);
    EXPECT_NE(frmFS, nullptr);
}

TEST_F(Listy, DeletingChecksPostingsTheClosedMonthAndTheRight)
{
    const int zaksiegowana = f.faktura(false, rej, QStringLiteral("P/1"), okres);
    f.linia(false, zaksiegowana, QStringLiteral("10.00"), QStringLiteral("2.30"));
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KONTO_GOT = '130' WHERE ID = ?"), {zaksiegowana});
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'F', '490')"),
          {rej});
    const int wolna = f.faktura(false, rej, QStringLiteral("P/2"), okres);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);

    DM->queFZ->locate(QStringLiteral("ID"), zaksiegowana);
    frmFZ->vDekretacja();
    ASSERT_GT(f.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM DOK_FZ WHERE ID = ?"), {zaksiegowana}).toInt(), 0)
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), zaksiegowana));
    frmFZ->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Najpierw usuń dekrety do tej faktury"));

    // Another workstation closed the month: the refusal comes from the database.
    f.zamknijVat(okres);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    f.boxes.answer(Button::Yes);
    frmFZ->vUsun();
    EXPECT_TRUE(f.boxes.last().text.contains(TDM::sMiesiacZamkniety())) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {wolna}).toInt(), 1);

    f.zamknijVat(0);
    f.uzytkownikZPrawami(QStringLiteral("TfrmFZ"), 1, 1, 1, 0);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    frmFZ->vUsun();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    f.uzytkownikZPrawami(QStringLiteral("TfrmFZ"), 1, 1, 1, 1);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    f.boxes.answer(Button::Yes);
    frmFZ->vUsun();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {wolna}).toInt(), 0);
}

} // namespace
