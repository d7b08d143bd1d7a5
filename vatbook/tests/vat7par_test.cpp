// The VAT-7 parameters window: its checks listed together, the boxes the computation fills,
// register and account rows saved with the other kind's fields neutral.

#include "faktury.h"

#include "vatbook/tfrmvat7par.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

struct Parametry : Faktury {
    Parametry()
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
        okno = new TfrmVAT7Par(nullptr);
        okno->showAsMdiChild(glowne.get());
    }
    ~Parametry()
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
    }
    std::unique_ptr<ui::MdiMainWindow> glowne;
    TfrmVAT7Par *okno = nullptr;
};

} // namespace

TEST(ParametryVAT7, ANewRowListsItsFaultsAndTheBoxesAreTheComputedOnes)
{
    Parametry p;
    const int przed = p.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7_PAR")).toInt();
    ASSERT_GT(przed, 0) << "the seeded rows show through the placeholder account";
    p.okno->btnDodajClick();
    p.okno->edtPozycja->clear();
    p.boxes.clear();
    EXPECT_FALSE(p.okno->bZapisz());
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak pozycji !\n2.Brak grupy !\n3.Brak pola do sumowania!\n"));

    struct Przypadek {
        const char *poz, *znak;
        bool ok;
    } przypadki[] = {{"54", "+", true}, {"55", "+", false}, {"19", "+", false}, {"29", "*", false}, {"29", "-", true}};
    p.okno->cmbGrupaRejestru->setCurrentIndex(p.okno->cmbGrupaRejestru->findData(13));
    p.okno->cmbTyp->setCurrentIndex(p.okno->cmbTyp->findText(QStringLiteral("NETTO")));
    for (const Przypadek &c : przypadki) {
        p.okno->edtPozycja->setText(QString::fromLatin1(c.poz));
        p.okno->edtZnak->setText(QString::fromLatin1(c.znak));
        EXPECT_EQ(p.okno->sBledy().isEmpty(), c.ok) << c.poz << c.znak << p.okno->sBledy().toStdString();
    }
    EXPECT_TRUE(p.okno->bZapisz());
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT POZYCJA, ZNAK, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ID_KONTA, COALESCE(STRONA, '') "
                                       "FROM RE_VAT7_PAR WHERE ID = (SELECT MAX(ID) FROM RE_VAT7_PAR)")),
              QStringList{QStringLiteral("29 - 13 0 NETTO 0 ")});
}

TEST(ParametryVAT7, AnAccountRowKeepsItsAccountAndCodeAndTurningItBackClearsThem)
{
    Parametry p;
    p.okno->btnDodajClick();
    p.okno->edtPozycja->setText(QStringLiteral("43"));
    p.okno->cmbJaki->setCurrentIndex(1);
    p.okno->edtKonto->setText(QStringLiteral("201"));
    p.okno->cmbStrona->setCurrentIndex(7); // KW
    ASSERT_TRUE(p.okno->bZapisz()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString sql = QStringLiteral("SELECT POZYCJA, ID_GRUPA, TYP_SUMOWANIA, ID_KONTA, COALESCE(STRONA, '') FROM RE_VAT7_PAR WHERE POZYCJA = 43");
    EXPECT_EQ(p.wiersze(sql), QStringList{QStringLiteral("43 0 ------ %1 KW").arg(p.idKonta(QStringLiteral("201")))});

    ASSERT_TRUE(p.okno->queVAT7Par->locate(QStringLiteral("POZYCJA"), 43));
    p.okno->btnModyfikujClick();
    EXPECT_EQ(p.okno->edtKonto->text(), QStringLiteral("201"));
    p.okno->cmbJaki->setCurrentIndex(0);
    p.okno->cmbGrupaRejestru->setCurrentIndex(p.okno->cmbGrupaRejestru->findData(1));
    p.okno->cmbTyp->setCurrentIndex(p.okno->cmbTyp->findText(QStringLiteral("VAT")));
    ASSERT_TRUE(p.okno->bZapisz());
    EXPECT_EQ(p.wiersze(sql), QStringList{QStringLiteral("43 1 VAT 0 ")});
}
