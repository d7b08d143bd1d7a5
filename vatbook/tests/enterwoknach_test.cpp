// Enter and Esc in the VAT windows as a bookkeeper types: Enter (the keypad's too) takes the
// cursor from field to field in the order the fields are shown, passes the chart's button by
// and presses the button it stands on, so that a warehouse, a parameters row, the month closing
// and the settings are done from the keyboard alone; a combo's open list and a date being
// typed keep Enter and Esc for themselves and the window stays open.

#include "faktury.h"

#include "testing/klawiatura.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmcit2par.h"
#include "vatbook/tfrmgrupyrejestru.h"
#include "vatbook/tfrmkontrolna.h"
#include "vatbook/tfrmmagazynyrejestru.h"
#include "vatbook/tfrmprzeniespz.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmreparametry.h"
#include "vatbook/tfrmslownikdekrety.h"
#include "vatbook/tfrmslownikrejestrow.h"
#include "vatbook/tfrmstawkivat.h"
#include "vatbook/tfrmtyprejestru.h"
#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmvat7par.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/tfrmzestawieniavat.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using klawiatura::pusc;
using faktury::Faktury;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::zListy;
using testenv::Button;

// The keypad's Enter, as the number pad sends it.
void enterZKlawiatury()
{
    klawisz(Qt::Key_Enter, Qt::KeypadModifier);
}

class EnterWOknach : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
    }
    void TearDown() override
    {
        f.boxes.setFallback(Button::No);
        glowne->closeAllChildren();
        pusc(3);
        glowne.reset();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};


// A warehouse added with the keys alone: Enter on "Dodaj" opens the entry, Enter goes from the
// number to the name and on to "Zapisz", and Enter there stores it.
TEST_F(EnterWOknach, AWarehouseIsAddedWithEnterAlone)
{
    CRejestr::vMagazynyMDI(nullptr);
    TfrmMagazynyRejestru *m = frmMagazynyRejestru;
    ASSERT_TRUE(m);
    pusc(3);
    klawiatura::kliknijW(m->DBGrid1);
    ASSERT_TRUE(klawiatura::tabDo(m->btnDodaj));
    klawisz(Qt::Key_Return);
    ASSERT_FALSE(m->pnlDane->isHidden()) << "Enter presses \"Dodaj\"";
    ASSERT_EQ(fokus(), m->edtPozycja);
    pisz(QStringLiteral("M07"));
    enterZKlawiatury();
    ASSERT_EQ(fokus(), m->DBEdit1);
    pisz(QStringLiteral("Magazyn Łódź"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), m->btnZapisz);
    klawisz(Qt::Key_Return);
    EXPECT_TRUE(m->pnlDane->isHidden()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_MAGAZYNU || ' ' || NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0")),
              QStringList{QStringLiteral("M07 Magazyn Łódź")});
    EXPECT_EQ(fokus(), m->DBGrid1) << "the cursor back in the list";
    ASSERT_GE(m->DBGrid1->currentRow(), 0);
    EXPECT_EQ(m->DBGrid1->item(m->DBGrid1->currentRow(), 0)->text(), QStringLiteral("M07"));
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Enter on "Zamknij Rejestr VAT" asks about the month offered and closes it.
TEST_F(EnterWOknach, EnterOnTheClosingButtonClosesTheMonth)
{
    CRejestr::vZamkniecieRejestruMDI(nullptr);
    TfrmZamkniecieRejestru *z = frmZamkniecieRejestru;
    ASSERT_TRUE(z);
    pusc(3);
    klawiatura::kliknijW(z->btnZamknijRejestr, Qt::TabFocusReason);
    f.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Return);
    ASSERT_FALSE(f.boxes.boxes().empty()) << "Enter presses \"Zamknij Rejestr VAT\"";
    EXPECT_EQ(f.boxes.boxes().front().text, QStringLiteral("Czy zamknąć miesiąc Styczeń %1 w Rejestrach VAT  ?").arg(ksiegi::kRok));
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Rejestr VAT został zamknięty!"))) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 AND ZAVATOWANY = 1")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(z->iMiesiac, 2);
    EXPECT_EQ(fokus(), z->btnZamknijRejestr);
}

// The settings: Enter on "Zmiana ustawień" opens them to change; a combo's open list takes Esc
// (nothing chosen, the window open) and Enter (the item chosen, the cursor kept); Enter walks the
// settings top to bottom without ticking a box on to "Zapisz", and there saves and closes. The
// buttons carry their captions (save and cancel in their faces) without access letters.
TEST_F(EnterWOknach, TheSettingsAreChangedWithEnterInTheOrderShown)
{
    CRejestr::vParametryMDI(nullptr);
    TfrmREParametry *o = frmREParametry;
    ASSERT_TRUE(o);
    pusc(3);
    auto napis = [](const QAbstractButton *b) { return b->text().isEmpty() ? b->accessibleName() : b->text(); };
    EXPECT_EQ((QStringList{napis(o->btnModyfikuj), napis(o->btnZapisz), napis(o->btnAnuluj), napis(o->btnPomoc)}),
              (QStringList{QStringLiteral("Zmiana ustawień"), QStringLiteral("Zapisz"), QStringLiteral("Anuluj"), QStringLiteral("Pomoc")}));
    klawiatura::kliknijW(o);
    ASSERT_TRUE(klawiatura::tabDo(o->btnModyfikuj));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(o->cmbJakaTresc->isEnabled()) << "Enter presses \"Zmiana ustawień\"";
    ASSERT_EQ(fokus(), o->cmbJakaTresc);
    const int przed = o->cmbJakaTresc->currentIndex();
    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_EQ(frmREParametry, o);
    EXPECT_EQ(o->cmbJakaTresc->currentIndex(), przed);
    EXPECT_TRUE(f.boxes.boxes().empty()) << "Esc in the list does not close the window";
    klawiatura::strzalkamiDo([o] { return o->cmbJakaTresc->currentIndex() == 0; });
    ASSERT_TRUE(zListy(3, Qt::Key_Return));
    EXPECT_EQ(o->cmbJakaTresc->currentIndex(), 3);
    EXPECT_EQ(fokus(), o->cmbJakaTresc);

    QStringList przeszedl;
    QList<bool> zaznaczone;
    for (QCheckBox *c : o->findChildren<QCheckBox *>())
        zaznaczone << c->isChecked();
    for (int i = 0; i < 20 && !qobject_cast<QPushButton *>(fokus()); ++i) {
        klawisz(Qt::Key_Return);
        przeszedl << fokus()->objectName();
    }
    EXPECT_EQ(przeszedl, (QStringList{QStringLiteral("chbCzyPzZXq"), QStringLiteral("chbCzyOdswiezac"), QStringLiteral("chbCzyRejestrKasowy"),
                                      QStringLiteral("cmbKodKasowy"), QStringLiteral("chbCzyNrWlasnyFZ"), QStringLiteral("chbCzyNrWlasnyFS"),
                                      QStringLiteral("chbCzyDrukVatZw"), QStringLiteral("edtStawkaPodatku"), QStringLiteral("edtProcentRozliczany"),
                                      QStringLiteral("cmbKodOdchylen"), QStringLiteral("edtKontoOdchylenPZ"), QStringLiteral("edtKontoOdchylenFakt"),
                                      QStringLiteral("cmbCechaTowarow"), QStringLiteral("btnZapisz")}));
    QList<bool> poEnterach;
    for (QCheckBox *c : o->findChildren<QCheckBox *>())
        poEnterach << c->isChecked();
    EXPECT_EQ(poEnterach, zaznaczone) << "Enter does not tick";

    klawiatura::kliknijW(o->edtProcentRozliczany);
    o->edtProcentRozliczany->selectAll();
    pisz(QStringLiteral("50,5"));
    enterZKlawiatury();
    EXPECT_EQ(fokus(), o->cmbKodOdchylen);
    for (int i = 0; i < 20 && !qobject_cast<QPushButton *>(fokus()); ++i)
        klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), o->btnZapisz) << "Enter alone reaches \"Zapisz\"";
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_EQ(frmREParametry, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT JAKA_TRESC, PROCENT_ROZLICZANY FROM RE_PARAMETRY")), QStringList{QStringLiteral("4 50.5000")});
}

// A CIT-2 return's editor: a date typed in part is taken by Enter, which moves on, and a date
// being typed is dropped by Esc with the editor open; the date's calendar dropped down by the
// keys takes a day by the arrows and Enter and is left by Esc; Enter on "Parametry" opens the
// parameters, where Enter on "Dopisz" opens a row, passes the chart's button by, takes the side
// chosen in the list (Esc there leaves the window open) and saves the row on "Zapisz".
TEST_F(EnterWOknach, ACit2RowIsEnteredFromTheReturnWithEnter)
{
    const int idKonta = f.idKonta(QStringLiteral("130"));
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_TRUE(frmCIT2);
    klawiatura::kliknijW(frmCIT2->DBGrid1);
    klawisz(Qt::Key_Insert);
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ASSERT_TRUE(ed);
    pusc(3);
    ASSERT_EQ(fokus(), ed->edtData_od);
    const int rok = ed->edtData_od->date().year();
    pisz(QStringLiteral("0502"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->edtData_od->date(), QDate(rok, 2, 5));
    ASSERT_EQ(fokus(), ed->edtData_do);
    const QDate doDnia = ed->edtData_do->date();
    pisz(QStringLiteral("3"));
    klawisz(Qt::Key_Escape);
    ASSERT_EQ(frmCIT2Dane, ed) << "Esc drops the date being typed, not the return";
    EXPECT_TRUE(f.boxes.boxes().empty());
    EXPECT_EQ(ed->edtData_do->date(), doDnia);
    // The date's calendar from the keyboard: Alt+Down drops it, the arrow goes a week back and
    // Enter takes that day; F4 drops it again and Esc leaves it with the date kept, the editor
    // open and the cursor in the date each time.
    klawisz(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down drops the calendar down";
    klawisz(Qt::Key_Up);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(frmCIT2Dane, ed);
    EXPECT_EQ(ed->edtData_do->date(), doDnia.addDays(-7));
    EXPECT_EQ(fokus(), ed->edtData_do);
    klawisz(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget()) << "F4 drops the calendar down";
    klawisz(Qt::Key_Left);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(frmCIT2Dane, ed) << "Esc in the calendar leaves the editor open";
    EXPECT_EQ(ed->edtData_do->date(), doDnia.addDays(-7));
    EXPECT_EQ(fokus(), ed->edtData_do);
    EXPECT_TRUE(f.boxes.boxes().empty());

    ASSERT_TRUE(klawiatura::tabDo(ed->btnParametry));
    klawisz(Qt::Key_Return);
    TfrmCIT2Par *par = frmCIT2Par;
    ASSERT_TRUE(par) << "Enter presses \"Parametry\"";
    pusc(3);
    klawiatura::kliknijW(par->DBGrid1);
    ASSERT_TRUE(klawiatura::tabDo(par->btnDodaj));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtPozycja) << "Enter presses \"Dopisz\"";
    pisz(QStringLiteral("19"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtZnak);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtKonto);
    pisz(QStringLiteral("130"));
    enterZKlawiatury();
    ASSERT_EQ(fokus(), par->cmbStrona) << "the chart's button is passed by";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "and not pressed";
    ASSERT_TRUE(zListy(2, Qt::Key_Escape));
    EXPECT_EQ(par->cmbStrona->currentIndex(), 0);
    ASSERT_EQ(frmCIT2Par, par);
    ASSERT_TRUE(zListy(2, Qt::Key_Return));
    EXPECT_EQ(par->cmbStrona->currentIndex(), 2);
    EXPECT_EQ(fokus(), par->cmbStrona);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->btnZapisz);
    klawisz(Qt::Key_Return);
    EXPECT_TRUE(par->pnlDane->isHidden()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fokus(), par->DBGrid1) << "the cursor back in the grid";
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT POZYCJA || ' ' || ZNAK || ' ' || STRONA || ' ' || ID_KONTA FROM RE_CIT2_PAR")),
              QStringList{QStringLiteral("19 + MM %1").arg(idKonta)});
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A VAT-7 return's editor: the period's open list keeps Esc (the editor stays open) and Enter
// (the period chosen); in its parameters Enter from the row's last field goes to "Zapisz", not to
// the print above the grid, and there checks the row.
TEST_F(EnterWOknach, AVat7RowGoesFromItsLastFieldToSave)
{
    CRejestr::vVAT7MDI(nullptr);
    ASSERT_TRUE(frmVAT7);
    klawiatura::kliknijW(frmVAT7->DBGrid1);
    klawisz(Qt::Key_Insert);
    TfrmVAT7Dane *ed = frmVAT7Dane;
    ASSERT_TRUE(ed);
    pusc(3);
    ASSERT_EQ(fokus(), ed->cmbOkres);
    ASSERT_GE(ed->cmbOkres->count(), 2);
    klawiatura::strzalkamiDo([ed] { return ed->cmbOkres->currentIndex() == 0; });
    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_EQ(frmVAT7Dane, ed);
    EXPECT_TRUE(f.boxes.boxes().empty()) << "Esc in the list does not close the editor";
    EXPECT_EQ(ed->cmbOkres->currentIndex(), 0);
    ASSERT_TRUE(zListy(1, Qt::Key_Return));
    EXPECT_EQ(ed->cmbOkres->currentIndex(), 1);
    EXPECT_EQ(fokus(), ed->cmbOkres);

    ASSERT_TRUE(klawiatura::tabDo(ed->btnParametry));
    klawisz(Qt::Key_Return);
    TfrmVAT7Par *par = frmVAT7Par;
    ASSERT_TRUE(par) << "Enter presses \"Parametry\"";
    pusc(3);
    klawiatura::kliknijW(par->DBGrid1);
    ASSERT_TRUE(klawiatura::tabDo(par->btnDodaj));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtPozycja);
    pisz(QStringLiteral("47"));
    for (QWidget *nastepne : {static_cast<QWidget *>(par->edtZnak), static_cast<QWidget *>(par->cmbJaki),
                              static_cast<QWidget *>(par->cmbGrupaRejestru), static_cast<QWidget *>(par->cmbStawkaVat),
                              static_cast<QWidget *>(par->cmbTyp), static_cast<QWidget *>(par->btnZapisz)}) {
        klawisz(Qt::Key_Return);
        ASSERT_EQ(fokus(), nastepne) << "from " << fokus()->objectName().toStdString();
    }
    f.boxes.clear();
    klawisz(Qt::Key_Return);
    ASSERT_EQ(f.boxes.boxes().size(), 1) << "Enter presses \"Zapisz\", which checks the row";
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_FALSE(par->pnlDane->isHidden());
}

// In either return's editor Enter goes from a box typed in, box by box, on to "Zapisz" (not to
// the fetch from the registers, which writes over the boxes), and Enter there saves the return
// with the amount typed.
TEST_F(EnterWOknach, EnterFromTheBoxesReachesSaveAndSavesTheReturn)
{
    f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                         "DATA_WYPELNIENIA, NIP_FIRMY, C29) VALUES (GEN_ID(GEN_RE_VAT7_ID, 1), 3, ?, 3, 1, 10, 0, '2', '2', 'Jan', "
                         "'Nowak', CURRENT_DATE, '521-000-11-22', 0)"),
          {ksiegi::kRok});
    f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, IMIE, NAZWISKO, "
                         "DATA_WYPELNIENIA) VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 0, 'Jan', 'Nowak', CURRENT_DATE)"),
          {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31)});
    const struct {
        const char *nazwa;
        std::function<vat::ListaDeklaracji *()> lista;
        std::function<vat::EdytorDeklaracji *()> edytor;
        std::function<QLineEdit *()> pole;
        std::function<QPushButton *()> zapisz;
        const char *wpisane;
        const char *zapytanie;
        const char *zapisane;
    } deklaracje[] = {
        {"VAT-7",
         [] {
             CRejestr::vVAT7MDI(nullptr);
             return static_cast<vat::ListaDeklaracji *>(frmVAT7);
         },
         [] { return static_cast<vat::EdytorDeklaracji *>(frmVAT7Dane); },
         [] {
             frmVAT7Dane->pgcStrony->setCurrentIndex(1);
             return frmVAT7Dane->pozycje.value(21);
         },
         [] { return frmVAT7Dane->btnZapisz; }, "125", "SELECT C21 FROM RE_VAT7", "125.0000"},
        {"CIT-2",
         [] {
             CRejestr::vCIT2MDI(nullptr);
             return static_cast<vat::ListaDeklaracji *>(frmCIT2);
         },
         [] { return static_cast<vat::EdytorDeklaracji *>(frmCIT2Dane); },
         [] {
             frmCIT2Dane->pgcStrony->setCurrentIndex(1);
             return frmCIT2Dane->pozycje.value(19);
         },
         [] { return frmCIT2Dane->btnZapisz; }, "1234,56", "SELECT P19 FROM RE_CIT2", "1234.5600"},
    };
    for (const auto &d : deklaracje) {
        SCOPED_TRACE(d.nazwa);
        vat::ListaDeklaracji *l = d.lista();
        ASSERT_TRUE(l);
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        ASSERT_TRUE(d.edytor());
        pusc(3);
        QLineEdit *pole = d.pole();
        ASSERT_TRUE(pole);
        klawiatura::kliknijW(pole);
        pole->selectAll();
        pisz(QString::fromLatin1(d.wpisane));
        QWidget *przycisk = nullptr;
        for (int i = 0; i < 40 && !przycisk; ++i) {
            klawisz(Qt::Key_Return);
            przycisk = qobject_cast<QPushButton *>(fokus());
        }
        ASSERT_EQ(przycisk, d.zapisz()) << "the first button Enter reaches: " << (przycisk ? przycisk->objectName().toStdString() : "none");
        f.boxes.setFallback(Button::Ok);
        klawisz(Qt::Key_Return);
        pusc(3);
        EXPECT_EQ(d.edytor(), nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wiersze(QString::fromLatin1(d.zapytanie)), QStringList{QString::fromLatin1(d.zapisane)});
        l->close();
        pusc(3);
    }
}

// The lists and windows whose fields Enter does not walk: Esc closes each from its grid, tree or
// field; Enter there stays where it is and opens nothing.
TEST_F(EnterWOknach, EscClosesEachListAndEnterStaysInItsGridOrField)
{
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    f.faktura(false, rej, QStringLiteral("K/1"), 3);
    const struct {
        const char *nazwa;
        std::function<ui::MdiChild *()> otworz;
        std::function<QWidget *()> pole;
    } okna[] = {
        {"Typy rejestrów", [] { CRejestr::vTypRejestruMDI(nullptr); return static_cast<ui::MdiChild *>(frmTypRejestru); },
         [] { return frmTypRejestru->grdTypy; }},
        {"Kontrola kompletności", [] { CRejestr::vKontrolaKompletnosci(nullptr, true, 3); return static_cast<ui::MdiChild *>(frmKontrolna); },
         [] { return frmKontrolna->grdKontrola; }},
        {"Stawki VAT", [] { CRejestr::vStawkiVatMDI(nullptr); return static_cast<ui::MdiChild *>(frmStawkiVat); },
         [] { return frmStawkiVat->grdStawki; }},
        {"Grupy rejestru: typy", [] { CRejestr::vGrupyRejestruMDI(nullptr); return static_cast<ui::MdiChild *>(frmGrupyRejestru); },
         [] { return frmGrupyRejestru->tvTypy; }},
        {"Grupy rejestru: grupy", [] { CRejestr::vGrupyRejestruMDI(nullptr); return static_cast<ui::MdiChild *>(frmGrupyRejestru); },
         [] { return frmGrupyRejestru->grdGrupy; }},
        {"Tablice dekretacji", [] { CRejestr::vSlownikDekretyMDI(nullptr); return static_cast<ui::MdiChild *>(frmSlownikDekrety); },
         [] { return frmSlownikDekrety->grdRejestry; }},
        {"Zestawienie VAT", [] { CRejestr::vZestawieniaVatMDI(nullptr); return static_cast<ui::MdiChild *>(frmZestawieniaVat); },
         [] { return frmZestawieniaVat->cmbRodzaj; }},
        {"Dekretacja PZ",
         [] {
             TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, -1);
             if (!lista)
                 return static_cast<ui::MdiChild *>(nullptr);
             lista->btnDekretacja->click();
             return static_cast<ui::MdiChild *>(frmPrzeniesPZ);
         },
         [] { return frmPrzeniesPZ->cmbOkres; }},
    };
    for (const auto &o : okna) {
        SCOPED_TRACE(o.nazwa);
        QPointer<ui::MdiChild> okno = o.otworz();
        ASSERT_TRUE(okno);
        pusc(3);
        QWidget *pole = o.pole();
        klawiatura::kliknijW(pole);
        ASSERT_EQ(fokus(), pole);
        klawisz(Qt::Key_Return);
        enterZKlawiatury();
        EXPECT_EQ(fokus(), pole) << "Enter stays";
        ASSERT_TRUE(okno);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter opens nothing";
        EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        klawisz(Qt::Key_Escape);
        pusc(3);
        EXPECT_FALSE(okno) << "Esc closes the window";
    }
}

// Enter presses the button the cursor stands on, a combo's open list keeps Enter and Esc for
// itself: the month's posting chosen in its list and run by Enter on "Przenieś", the VAT
// statement left by Enter on "Anuluj", a return's page printed by Enter on "Drukuj".
TEST_F(EnterWOknach, EnterPressesTheButtonAndAnOpenListKeepsItsKeys)
{
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, -1);
    ASSERT_TRUE(lista);
    lista->btnDekretacja->click();
    QPointer<TfrmPrzeniesPZ> m = frmPrzeniesPZ;
    ASSERT_TRUE(m);
    pusc(3);
    klawiatura::kliknijW(m->cmbOkres);
    ASSERT_GE(m->cmbOkres->count(), 2);
    klawiatura::strzalkamiDo([&m] { return m->cmbOkres->currentIndex() == 0; });
    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_TRUE(m) << "Esc in the list leaves the window open";
    EXPECT_EQ(m->cmbOkres->currentIndex(), 0);
    ASSERT_TRUE(zListy(1, Qt::Key_Return));
    EXPECT_EQ(m->cmbOkres->currentIndex(), 1);
    EXPECT_EQ(fokus(), m->cmbOkres);
    ASSERT_TRUE(klawiatura::tabDo(m->btnPrzenies));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(f.boxes.boxes().size(), 1) << "Enter presses \"Przenieś\"";
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: 2"));
    ASSERT_TRUE(m);
    EXPECT_EQ(fokus(), m->btnPrzenies);
    ASSERT_TRUE(klawiatura::tabDo(m->btnAnuluj));
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_FALSE(m) << "Enter presses \"Anuluj\"";
    f.boxes.clear();

    CRejestr::vZestawieniaVatMDI(nullptr);
    QPointer<TfrmZestawieniaVat> z = frmZestawieniaVat;
    ASSERT_TRUE(z);
    pusc(3);
    klawiatura::kliknijW(z->cmbRodzaj);
    ASSERT_TRUE(zListy(1, Qt::Key_Return));
    EXPECT_EQ(fokus(), z->cmbRodzaj);
    ASSERT_TRUE(klawiatura::tabDo(z->btnAnuluj));
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_FALSE(z) << "Enter presses \"Anuluj\"";

    TfrmWydrukVAT7 strony(nullptr, 2012);
    strony.show();
    klawiatura::kliknijW(strony.rbStrona[0]);
    klawisz(Qt::Key_Return);
    EXPECT_NE(fokus(), strony.rbStrona[0]) << "Enter moves on from the page";
    EXPECT_TRUE(f.boxes.boxes().empty());
    klawiatura::kliknijW(strony.btnDrukuj, Qt::TabFocusReason);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(f.boxes.boxes().size(), 1) << "Enter presses \"Drukuj\"";
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("na rok 2012"))) << f.boxes.last().text.toStdString();
    EXPECT_TRUE(strony.isVisible());
    klawisz(Qt::Key_Escape);
    EXPECT_FALSE(strony.isVisible());
    EXPECT_EQ(strony.result(), QDialog::Rejected);
}

// The register dictionary and the invoice statement, whose Enter walks their fields: Enter goes
// on from the side's combo (its open list keeping Esc), presses "Zmień rejestr", which opens the
// register; Esc with a feature's entry open closes the entry only, the next Esc the window. The
// statement's Enter goes on from field to field and its Esc closes it.
TEST_F(EnterWOknach, TheRegisterDictionaryWalksByEnterAndItsEscClosesAFeaturesEntryFirst)
{
    f.rejestr(1, QStringLiteral("Zakupy"));
    CRejestr::vSlownikRejestrowMDI(nullptr);
    QPointer<TfrmSlownikRejestrow> s = frmSlownikRejestrow;
    ASSERT_TRUE(s);
    pusc(3);
    klawiatura::kliknijW(s->cmbRodzaj);
    ASSERT_TRUE(zListy(1, Qt::Key_Escape));
    ASSERT_TRUE(s) << "Esc in the list leaves the dictionary open";
    EXPECT_EQ(s->cmbRodzaj->currentIndex(), 0);
    klawisz(Qt::Key_Return);
    EXPECT_NE(fokus(), s->cmbRodzaj) << "Enter goes on";
    EXPECT_TRUE(s->isAncestorOf(fokus()));

    bool otwarty = false;
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmSlownikRejestrowDane"), [&otwarty](QDialog *d) {
        otwarty = true;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ASSERT_TRUE(klawiatura::tabDo(s->btnZmienRejestr));
    klawisz(Qt::Key_Return);
    pusc(3);
    EXPECT_TRUE(otwarty) << "Enter presses \"Zmień rejestr\"";
    ASSERT_TRUE(s);

    // A feature being added (from the "Cechy" menu).
    s->vDodajCeche();
    pusc(3);
    ASSERT_FALSE(s->pnlCecha->isHidden()) << "the feature's entry opens";
    klawiatura::kliknijW(s->edtCecha);
    klawisz(Qt::Key_Escape);
    pusc(3);
    ASSERT_TRUE(s) << "Esc closes the entry, not the dictionary";
    EXPECT_TRUE(s->pnlCecha->isHidden());
    klawiatura::kliknijW(s->grdRejestry);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_FALSE(s) << "the next Esc closes the dictionary";
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();

    CRejestr::vZestawieniaFakturyMDI(nullptr);
    QPointer<TfrmZestawieniaFaktury> z = frmZestawieniaFaktury;
    ASSERT_TRUE(z);
    pusc(3);
    klawiatura::kliknijW(z->cmbRodzaj);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), z->cmbOd);
    enterZKlawiatury();
    EXPECT_EQ(fokus(), z->cmbDo);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_FALSE(z) << "Esc closes the statement";
}

} // namespace
