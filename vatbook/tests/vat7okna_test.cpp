// The VAT-7 windows: the list with its refusals, lock and unlock asked and guarded by the
// window right, a new return filled, computed, checked and saved, and a locked return kept
// read-only, its header too.

#include "faktury.h"

#include "vatbook/tfrmvat7.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

class OknaVAT7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
    }
    void TearDown() override
    {
        if (frmVAT7Dane)
            frmVAT7Dane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    TfrmVAT7 *lista()
    {
        CRejestr::vVAT7MDI(nullptr);
        return frmVAT7;
    }
    // A saved return of period 3 with the given boxes.
    int deklaracja(int rok, int blokada, const QString &c29 = QStringLiteral("0"))
    {
        const int id = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_RE_VAT7_ID, 1) FROM RDB$DATABASE")).toInt();
        f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                             "DATA_WYPELNIENIA, NIP_FIRMY, C29) VALUES (?, 3, ?, 3, 1, 10, ?, '2', '2', 'Jan', 'Nowak', CURRENT_DATE, "
                             "'521-000-11-22', ?)"),
              {id, rok, blokada, c29});
        return id;
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

TEST_F(OknaVAT7, AnEmptyListRefusesChangeAndDelete)
{
    TfrmVAT7 *l = lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->caption(), QStringLiteral("Deklaracje VAT-7"));
    l->btnModyfikujVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Dopisz deklarację"));
    l->btnUsunVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak deklaracji"));
    EXPECT_EQ(frmVAT7Dane, nullptr);
}

TEST_F(OknaVAT7, ANewReturnIsFilledComputedCheckedAndSaved)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"));
    const int fs = f.faktura(true, rej, QStringLiteral("FS/1"), 3);
    f.linia(true, fs, QStringLiteral("1000.40"), QStringLiteral("220.09"));
    TfrmVAT7 *l = lista();
    l->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    EXPECT_EQ(ed->iUklad, 2010);
    EXPECT_TRUE(ed->rbZlozenie->isChecked());
    EXPECT_TRUE(ed->rbWniosek1Nie->isChecked());
    EXPECT_EQ(ed->pola[QStringLiteral("KRAJ")]->text(), QStringLiteral("POLSKA"));
    EXPECT_EQ(ed->pola[QStringLiteral("NAZWA_PELNA")]->text().isEmpty(), false) << "the company header";
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Kowalska"));

    f.boxes.clear();
    EXPECT_FALSE(ed->vZapisz());
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Brak Daty deklaracji!\n")))
        << f.boxes.last().text.toStdString();

    ed->vUstawOkres(3);
    ed->btnPobierzClick();
    EXPECT_EQ(ed->pozycje[29]->text(), QStringLiteral("1000"));
    EXPECT_EQ(ed->pozycje[30]->text(), QStringLiteral("220"));
    EXPECT_EQ(ed->sumy[46]->text(), QStringLiteral("220")) << "the tax total";
    EXPECT_EQ(ed->sumy[58]->text(), QStringLiteral("220")) << "payable";
    ed->pozycje[21]->setText(QStringLiteral("10,50"));
    ed->btnZapiszClick();
    QApplication::processEvents();
    EXPECT_EQ(frmVAT7Dane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ROK, MC, KOREKTA, BLOKADA, WERSJA, WNIOSEK1, C21, C29, C30, IMIE, KRAJ FROM RE_VAT7")),
              QStringList{QStringLiteral("%1 3 1 0 10 2 11.0000 1000.0000 220.0000 Anna POLSKA").arg(ksiegi::kRok)})
        << "a typed 10,50 is 11 whole złoty";
}

TEST_F(OknaVAT7, TheFormsRulesOnTheClosingBoxes)
{
    deklaracja(2010, 0, QStringLiteral("1000"));
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    ed->pozycje[30]->setText(QStringLiteral("300"));
    ed->pozycje[52]->setText(QStringLiteral("100"));
    struct Przypadek {
        const char *nazwa;
        const char *c56, *c61, *c62, *c65;
        const char *blad; // empty: passes
    } przypadki[] = {
        {"56 equal to tax less deductible", "200", "0", "0", "0", ""},
        {"56 one złoty more", "201", "0", "0", "0", "Pozycja 56 nie może byc większa"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ed->pozycje[56]->setText(QString::fromLatin1(c.c56));
        ed->pozycje[61]->setText(QString::fromLatin1(c.c61));
        ed->pozycje[62]->setText(QString::fromLatin1(c.c62));
        ed->pozycje[65]->setText(QString::fromLatin1(c.c65));
        const QString b = ed->sBledy();
        if (*c.blad == 0)
            EXPECT_TRUE(b.isEmpty()) << b.toStdString();
        else
            EXPECT_TRUE(b.contains(QString::fromUtf8(c.blad))) << b.toStdString();
    }
    // An excess of 100 must be refunded or carried over in full.
    ed->pozycje[30]->setText(QStringLiteral("0"));
    ed->pozycje[56]->setText(QStringLiteral("0"));
    ed->pozycje[61]->setText(QStringLiteral("60"));
    ed->pozycje[62]->setText(QStringLiteral("60"));
    ed->pozycje[65]->setText(QStringLiteral("40"));
    EXPECT_TRUE(ed->sBledy().isEmpty()) << ed->sBledy().toStdString();
    ed->pozycje[65]->setText(QStringLiteral("30"));
    EXPECT_TRUE(ed->sBledy().contains(QStringLiteral("Nadwyzka podatku Pozycja 60")));
    ed->pozycje[65]->setText(QStringLiteral("40"));
    ed->pozycje[62]->setText(QStringLiteral("50"));
    EXPECT_TRUE(ed->sBledy().contains(QStringLiteral("Zwrot podatku Pozycja 61 nie jest zgodne z pozycjami  62+63+64")));
}

TEST_F(OknaVAT7, LockingAsksNeedsTheRightAndKeepsTheReturnReadOnly)
{
    const int id = deklaracja(2011, 0);
    TfrmVAT7 *l = lista();
    f.boxes.clear();
    f.boxes.setFallback(Button::No);
    l->ZablokujClick();
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Zablokować zmiany w deklaracji za 03/2011?")));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 0) << "answered No";
    f.boxes.setFallback(Button::Yes);
    l->ZablokujClick();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 1);

    l->btnUsunVAT7Click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    EXPECT_EQ(frmVAT7Dane->iUklad, 2011);
    EXPECT_TRUE(frmVAT7Dane->lblBlokada->isVisibleTo(frmVAT7Dane));
    for (int i = 0; i < frmVAT7Dane->pgcStrony->count(); ++i)
        EXPECT_FALSE(frmVAT7Dane->pgcStrony->widget(i)->isEnabled()) << "page " << i << ", the header too";
    f.boxes.clear();
    frmVAT7Dane->btnPobierzClick();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    EXPECT_FALSE(frmVAT7Dane->vZapisz());
    frmVAT7Dane->btnAnulujClick();
    QApplication::processEvents();

    // A user who may only view the returns can neither unlock nor delete.
    f.uzytkownikZPrawami(QStringLiteral("TfrmVAT7"), 1, 0, 0, 0);
    f.boxes.clear();
    l->Odblokuj1Click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT BLOKADA FROM RE_VAT7 WHERE ID = ?"), {id}).toInt(), 1);
}

TEST_F(OknaVAT7, TheFormOfTheYearOpensAndThe2009FormSaysWhyItKeepsOtherYears)
{
    deklaracja(2009, 0);
    TfrmVAT7 *l = lista();
    l->btnModyfikujVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    EXPECT_EQ(frmVAT7Dane->iUklad, 2009);
    EXPECT_EQ(frmVAT7Dane->caption(), QStringLiteral("VAT-7(10)- 2009 Zmiana"));
    EXPECT_EQ(frmVAT7Dane->pozycje.contains(22), true) << "box 22 is the 0 % sales in this layout";
    f.boxes.clear();
    EXPECT_FALSE(frmVAT7Dane->vZapisz()) << "period 3 of this database is not 2009";
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("tylko deklaracje za rok 2009")));
}
