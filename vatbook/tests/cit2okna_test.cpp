// The CIT-2 windows: a new return computed from the ledger, checked and saved with its totals;
// a locked return kept read-only and refused for deletion; the year of the database guarded.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"

#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

class OknaCIT2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    void TearDown() override
    {
        if (frmCIT2Dane)
            frmCIT2Dane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

TEST_F(OknaCIT2, ANewReturnIsComputedCheckedAndSavedWithItsTotals)
{
    f.sql(QStringLiteral("DELETE FROM RE_CIT2_PAR"));
    f.sql(QStringLiteral("INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, 'NM', '+', 19)"),
          {f.idKonta(QStringLiteral("401"))});
    const int dok = f.dokument(3);
    f.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401-12"), QStringLiteral("10000.00"));
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    ed->edtData_do->setDate(QDate(ksiegi::kRok, 3, 31));
    ed->pozycje[37]->setText(QStringLiteral("19"));
    ed->btnPobierzClick();
    EXPECT_EQ(ed->pozycje[19]->text(), QStringLiteral("10000,00"));
    EXPECT_EQ(ed->sumy[35]->text(), QStringLiteral("10000,00")) << "the tax base";
    EXPECT_EQ(ed->sumy[38]->text(), QStringLiteral("1900,00"));
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Kowalska"));

    ed->edtData_od->setDate(QDate(ksiegi::kRok - 1, 12, 1));
    f.boxes.clear();
    EXPECT_FALSE(ed->vZapisz());
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("1.Rok od ..  niezgodny z rokiem do.. !\n2.Rok nie jest zgodny z rokiem BAZY !")))
        << f.boxes.last().text.toStdString();
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    f.boxes.clear();
    ed->btnZapiszClick();
    QApplication::processEvents();
    EXPECT_EQ(frmCIT2Dane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU_DO, KOREKTA, BLOKADA, P19, P35, P38, P40, IMIE FROM RE_CIT2")),
              QStringList{QStringLiteral("3 1 0 10000.0000 10000.0000 1900.0000 1900.0000 Anna")})
        << "the totals are stored with the boxes";
}

TEST_F(OknaCIT2, ALockedReturnIsReadOnlyAndKept)
{
    f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, IMIE, NAZWISKO) "
                         "VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 1, 'Jan', 'Nowak')"),
          {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31)});
    CRejestr::vCIT2MDI(nullptr);
    frmCIT2->btnUsunClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    frmCIT2->btnModyfikujClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    for (int i = 0; i < frmCIT2Dane->pgcStrony->count(); ++i)
        EXPECT_FALSE(frmCIT2Dane->pgcStrony->widget(i)->isEnabled());
    f.boxes.clear();
    frmCIT2Dane->btnPobierzClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    frmCIT2Dane->btnAnulujClick();
    QApplication::processEvents();
    f.uzytkownikZPrawami(QStringLiteral("TfrmCIT2"), 1, 0, 0, 0);
    f.boxes.clear();
    frmCIT2->vBlokada(false);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_CIT2")).toInt(), 1);
}
