// The letters a bookkeeper sends out of the settlements, from the keyboard: the balance
// confirmation and the payment demand of one counterparty chosen in the settlements browser,
// their dialogs filled by keys (dates typed as a person writes them, the fee with a comma),
// previewed, saved as a PDF and read back against the items; and the lists that go with them:
// as at a day, overdue by brackets and by paragraph.

#include "program.h"
#include "rozrachunki.h"

#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/settlements/tfrmrozrachunkinadzien.h"
#include "ledger/settlements/tfrmrozrachunkiparagraf.h"
#include "ledger/settlements/tfrmrozrachunkiprzeterminowane.h"
#include "ledger/settlements/tfrmwyborrozprzeter.h"
#include "printouts/tfrmrozrachunkidatakonto.h"
#include "printouts/tfrmrozrachunkisalda.h"
#include "testing/klawiatura.h"

#include <ui/dateedit.h>
#include <ui/dbgrid.h>
#include <ui/radiogroup.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;
using namespace rozrachunkidroga;

// The installation with the company's address, logged into, the books posted, Alfa's address in
// the counterparties.
struct Biuro {
    program::Program p{false};
    std::unique_ptr<Ksiegi> k;
    Biuro()
    {
        p.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = 'Zakład Gospodarki Komunalnej', ULICA = 'Młyńska', BUDYNEK = '4', "
                               "KOD_POCZT = '05-820', MIEJSCOWOSC = 'Piastów' WHERE ID = 0"));
        p.uruchom();
        auto haslo = program::podajHasloSysdba();
        p.zalogujAdmina();
        EXPECT_TRUE(haslo.fired());
        if (!dmFinanse || !dmMain->PobierzZalogowany())
            return;
        k = std::make_unique<Ksiegi>(p);
        p.firmaWartosc(QStringLiteral("UPDATE KL_KONTAKT SET KOD_POCZT = '30-001', MIEJSCOWOSC = 'Kraków', ULICA = 'Długa', "
                                      "BUDYNEK = '5' WHERE ID = ?"),
                       {k->kontr});
        p.boxes.clear();
        QApplication::setActiveWindow(p.okno.get());
        p.okno->activateWindow();
    }
    TfrmRozrachunki *przegladarka()
    {
        QTest::keyClick(p.okno.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        return okno<TfrmRozrachunki>(p, "TfrmRozrachunki");
    }
};

TEST(SettlementLettersRoad, BalanceConfirmationOfOneAccountAsAtATypedDay)
{
    Biuro b;
    ASSERT_TRUE(b.k) << b.p.boxes.texts().join('|').toStdString();
    auto *przegladarka = b.przegladarka();
    ASSERT_NE(przegladarka, nullptr) << b.p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));

    // The day of the confirmation typed as a person writes it; zero balances left out.
    bool wDacie = false, zerowe = false;
    QString tytul;
    int szerokosc = 0, potrzebna = 0;
    auto parametry = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [&](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiSalda *>(d);
        tytul = s->windowTitle();
        QFont pogrubiona = s->font();
        pogrubiona.setBold(true);
        szerokosc = s->width();
        potrzebna = QFontMetrics(pogrubiona).horizontalAdvance(tytul);
        wDacie = fokus() == s->dtpPlatnosc || (fokus() && s->dtpPlatnosc->isAncestorOf(fokus()));
        s->dtpPlatnosc->setFocus();
        klawisz(Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("25/03/%1").arg(kRok));
        ASSERT_TRUE(tabDo(s->rgSaldo->findChildren<QRadioButton *>().value(0)));
        zerowe = s->rgSaldo->itemIndex() != 0;
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    const QString pdf = wydruk(przegladarka->grdGrid, 111, b.p.folder.file(QStringLiteral("potwierdzenie.pdf")));
    ASSERT_TRUE(parametry.fired());
    EXPECT_EQ(tytul, QStringLiteral("Określ warunki wydruku potwierdzenie salda."));
    EXPECT_TRUE(wDacie) << "the dialog opens with the keyboard in the day";
    // The title bar's buttons take about 100 pixels besides the caption.
    EXPECT_GE(szerokosc, potrzebna + 100) << "the caption is cut in the title bar";
    EXPECT_FALSE(zerowe);
    ASSERT_FALSE(pdf.isEmpty()) << "nothing read back from the printout";
    // Both parts: the company writes to Alfa, Alfa answers; the open items as they stand (the
    // payment W/1 not yet paired with its invoice), their totals and the balance.
    for (const QString &tekst :
         {QStringLiteral("Odcinek A NADAWCA ADRESAT Zakład Gospodarki Komunalnej Alfa Spółka z o.o. 05-820 Piastów "
                         "30-001 Kraków Młyńska 4 Długa 5"),
          QStringLiteral("Odcinek B NADAWCA ADRESAT Alfa Spółka z o.o. Zakład Gospodarki Komunalnej 30-001 Kraków "
                         "05-820 Piastów Długa 5 Młyńska 4"),
          QStringLiteral("w naszych księgach na dzień 25/03/%1.").arg(kRok),
          QStringLiteral("Potwierdzamy zgodność niżej wymienionych sald na dzień :25/03/%1.").arg(kRok),
          QStringLiteral("Wasze konto: 200-00001"), QStringLiteral("Nasze konto: 200-00001"),
          QStringLiteral("FV/1 31/03/%1 01/03/%1 1 000,00 0,00 FV/2 30/04/%1 10/03/%1 300,00 0,00 "
                         "W/1 20/03/%1 20/03/%1 0,00 400,00 RAZEM 1 300,00 400,00 SALDO 900,00 0,00")
              .arg(kRok)})
        EXPECT_TRUE(pdf.contains(tekst)) << tekst.toStdString() << "\n" << pdf.toStdString();
}

TEST(SettlementLettersRoad, PaymentDemandOfOneAccountWithTheFeeAndDayTyped)
{
    Biuro b;
    ASSERT_TRUE(b.k) << b.p.boxes.texts().join('|').toStdString();
    auto *przegladarka = b.przegladarka();
    ASSERT_NE(przegladarka, nullptr) << b.p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(naWierszu(przegladarka->queData, "KONTO", QStringLiteral("200-00001")));

    bool wDacie = false;
    QString tytul;
    auto parametry = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [&](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
        tytul = s->windowTitle();
        wDacie = fokus() == s->dtpData || (fokus() && s->dtpData->isAncestorOf(fokus()));
        s->dtpData->setFocus();
        klawisz(Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("15/04/%1").arg(kRok));
        ASSERT_TRUE(tabDo(s->edtKwota));
        klawisz(Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("12,50"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    const QString pdf = wydruk(przegladarka->grdGrid, 108, b.p.folder.file(QStringLiteral("wezwanie.pdf")));
    ASSERT_TRUE(parametry.fired());
    EXPECT_EQ(tytul, QStringLiteral("Parametry wystawienia wezwania do zapłaty"));
    EXPECT_TRUE(wDacie) << "the dialog opens with the keyboard in the day";
    ASSERT_FALSE(pdf.isEmpty()) << "nothing read back from the printout";
    // Due by 15 April: FV/1's 600.00 left after the payment; FV/2, due 30 April, is not.
    for (const QString &tekst :
         {QStringLiteral("Zakład Gospodarki Komunalnej"), QStringLiteral("05-820 Piastów"), QStringLiteral("Młyńska 4"),
          QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001 Kraków"),
          QStringLiteral("należności nieopłaconych do dnia 15/04/%1").arg(kRok),
          QStringLiteral("FV/1 31/03/%1 01/03/%1").arg(kRok), QStringLiteral("12,50"),
          QStringLiteral("KWOTA DO UREGULOWANIA : 612,50 PLN")})
        EXPECT_TRUE(pdf.contains(tekst)) << tekst.toStdString() << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("FV/2"))) << pdf.toStdString();
}

// The settlements as at a day: the account's range typed into the panel (Ctrl+D from the grid),
// the day reached in the calendar with the keys, the list by payment dates printed.
TEST(SettlementLettersRoad, ItemsAsAtADayForATypedRangeOfAccounts)
{
    Biuro b;
    ASSERT_TRUE(b.k) << b.p.boxes.texts().join('|').toStdString();
    b.p.okno->akcja(QStringLiteral("actRozrachunkiNaDzien"))->trigger();
    auto *lista = okno<TfrmRozrachunkiNaDzien>(b.p, "TfrmRozrachunkiNaDzien");
    ASSERT_NE(lista, nullptr) << b.p.boxes.texts().join('|').toStdString();
    lista->grdGrid->setFocus();
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), lista->edtKontoOd);
    pisz(QStringLiteral("200-00001"));
    ASSERT_TRUE(tabDo(lista->edtKontoDo));
    pisz(QStringLiteral("200-00001"));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(tabDo(lista->calData->findChild<QAbstractItemView *>()));
    while (lista->calData->selectedDate().month() > 3)
        klawisz(Qt::Key_PageUp);
    while (lista->calData->selectedDate().day() < 31)
        klawisz(Qt::Key_Right);
    while (lista->calData->selectedDate().day() > 31)
        klawisz(Qt::Key_Left);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(lista->calData->selectedDate(), QDate(kRok, 3, 31));
    EXPECT_EQ(lista->sDzien, QStringLiteral("%1-03-31").arg(kRok));
    // Open on 31 March: the payment W/1 due 20 March and the invoice FV/1 due that day; FV/2,
    // due in April, is not yet among them.
    QStringList wiersze;
    for (lista->queData->first(); !lista->queData->eof(); lista->queData->next())
        wiersze << lista->queData->fieldByName(QStringLiteral("RACH_PAR")).asString() + QLatin1Char(' ')
                       + zlotych(lista->queData->fieldByName(QStringLiteral("KWOTA_WN")).asDecimal()) + QLatin1Char(' ')
                       + zlotych(lista->queData->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal());
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("W/1 0,00 400,00"), QStringLiteral("FV/1 1 000,00 0,00")}));
    EXPECT_EQ(lista->edtSaldo->text().trimmed(), QStringLiteral("600,00"));
    // The current row stays on the payment of 20 March for the single-date list.
    ASSERT_TRUE(naWierszu(lista->queData, "RACH_PAR", QStringLiteral("W/1")));
    const struct {
        int numer;
        QStringList tekst, bez;
    } wydruki[] = {
        {101,
         {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEŃ %1-03-31").arg(kRok),
          QStringLiteral("Zakres kont : OD '200-00001' DO '200-00001'"),
          QStringLiteral("20/03/%1 0,00 400,00 0,00 400,00 31/03/%1 1000,00 0,00 1 000,00 0,00").arg(kRok),
          QStringLiteral("Razem 1 000,00 400,00 1 000,00 400,00")},
         {QStringLiteral("30/04/%1").arg(kRok)}},
        {115,
         {QStringLiteral("20/03/%1 W/1 200-00001 0,00 400,00 PK/00001 2 20/03/%1 Marzec %1").arg(kRok),
          QStringLiteral("31/03/%1 FV/1 200-00001 1 000,00 0,00 PK/00001 1 01/03/%1 Marzec %1").arg(kRok)},
         {QStringLiteral("FV/2")}},
        {116, {QStringLiteral("20/03/%1 W/1 200-00001 0,00 400,00").arg(kRok)}, {QStringLiteral("FV/1"), QStringLiteral("FV/2")}},
    };
    for (const auto &w : wydruki) {
        SCOPED_TRACE(w.numer);
        const QString pdf = wydruk(lista->grdGrid, w.numer, b.p.folder.file(QStringLiteral("nadzien%1.pdf").arg(w.numer)));
        ASSERT_FALSE(pdf.isEmpty()) << "nothing read back from the printout";
        for (const QString &t : w.tekst)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
        for (const QString &t : w.bez)
            EXPECT_FALSE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    }
}

// The overdue lists by brackets typed into the criteria (Ctrl+W): 15 and 45 days, the third
// bracket emptied; the synthetic list and the summary read back.
TEST(SettlementLettersRoad, OverdueListsByTypedBrackets)
{
    Biuro b;
    ASSERT_TRUE(b.k) << b.p.boxes.texts().join('|').toStdString();
    b.p.okno->akcja(QStringLiteral("actRozrachunkiPrzeterminowane"))->trigger();
    auto *lista = okno<TfrmRozrachunkiPrzeterminowane>(b.p, "TfrmRozrachunkiPrzeterminowane");
    ASSERT_NE(lista, nullptr) << b.p.boxes.texts().join('|').toStdString();
    auto kryteria = testenv::whenDialogShown(QStringLiteral("TfrmWyborRozPrzeter"), [](QDialog *d) {
        auto *w = static_cast<TfrmWyborRozPrzeter *>(d);
        for (const auto &[pole, tekst] : {std::pair{0, "15"}, std::pair{1, "45"}, std::pair{2, ""}}) {
            ASSERT_TRUE(tabDo(w->edtP[pole])) << pole;
            klawisz(Qt::Key_A, Qt::ControlModifier);
            klawisz(Qt::Key_Backspace);
            pisz(QString::fromLatin1(tekst));
        }
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    lista->grdGrid->setFocus();
    klawisz(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(kryteria.fired());
    EXPECT_EQ(lista->lstPrzedzialy, (QStringList{QStringLiteral("15"), QStringLiteral("45")}));
    ASSERT_TRUE(naWierszu(lista->queData, "KONTO", QStringLiteral("200-00001")));
    const QDate dzis = dmMain->PobierzProgramData().date();
    // On the working day FV/2's 300.00 (due 30 April) is overdue up to 15 days, FV/1's 1000.00
    // (due 31 March) up to 45, W/1's 400.00 paid on 20 March over 45; FZ/1's 300.00 owed,
    // due 30 April, is on the liabilities' account.
    ASSERT_EQ(dzis, program::dataPracy());
    ASSERT_EQ(QDate(kRok, 4, 30).daysTo(dzis) <= 15 && QDate(kRok, 3, 31).daysTo(dzis) <= 45 && QDate(kRok, 3, 20).daysTo(dzis) > 45,
              true)
        << dzis.toString(Qt::ISODate).toStdString();
    const QString naDzien = QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ %1 PRZETERMINOWANE 15,45")
                                .arg(dzis.toString(QStringLiteral("dd/MM/yyyy")));
    const struct {
        int numer;
        QStringList tekst;
    } wydruki[] = {
        {112,
         {naDzien, QStringLiteral("DO 15 DNI DO 45 DNI PONAD 45 DNI"),
          QStringLiteral("200-00001 Konto 200-00001 300,00 0,00 1 000,00 0,00 0,00 400,00 RAZEM KONTO 200"),
          QStringLiteral("210-00001 Konto 210-00001 0,00 300,00 RAZEM KONTO 210"),
          QStringLiteral("Razem 300,00 300,00 1 000,00 0,00 0,00 400,00 0,00 0,00")}},
        {114,
         {naDzien, QStringLiteral("DO 15 DNI 300,00 300,00 0,00 0,00 DO 45 DNI 1 000,00 0,00 1 000,00 0,00 "
                                  "PONAD 45 DNI 0,00 400,00 0,00 400,00 WSZYSTKIE 1 300,00 700,00 600,00 0,00")}},
    };
    for (const auto &w : wydruki) {
        SCOPED_TRACE(w.numer);
        const QString pdf = wydruk(lista->grdGrid, w.numer, b.p.folder.file(QStringLiteral("przeterminowane%1.pdf").arg(w.numer)));
        ASSERT_FALSE(pdf.isEmpty()) << "nothing read back from the printout";
        for (const QString &t : w.tekst)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    }
}

// The settlements by paragraph with no paragraph positions set: every open item under one
// empty paragraph, in the synthetic list and item by item in the list of all paragraphs.
TEST(SettlementLettersRoad, ItemsByParagraphWithTheirSums)
{
    Biuro b;
    ASSERT_TRUE(b.k) << b.p.boxes.texts().join('|').toStdString();
    b.p.okno->akcja(QStringLiteral("actRozrachunkiParagraf"))->trigger();
    auto *lista = okno<TfrmRozrachunkiParagraf>(b.p, "TfrmRozrachunkiParagraf");
    ASSERT_NE(lista, nullptr) << b.p.boxes.texts().join('|').toStdString();
    ASSERT_EQ(lista->edtDlugosc->value(), 0);
    // Debit 1000.00 + 300.00, credit 400.00 + 300.00 of the two accounts' items.
    const struct {
        int numer;
        QStringList tekst;
    } wydruki[] = {
        {150,
         {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW %1").arg(kRok),
          QStringLiteral("[Wybrana data : Brak daty] [Zakres kont : WSZYSTKIE]"),
          QStringLiteral("Paragraf Kwota WN Kwota MA Saldo WN Saldo MA 1 300,00 700,00 600,00 0,00"),
          QStringLiteral("Razem 1 300,00 700,00 600,00 0,00")}},
        {152,
         {QStringLiteral("200-00001 PK/00001 1 000,00 0,00 1 31/03/%1 01/03/%1 FV/1 Konto 200-00001").arg(kRok),
          QStringLiteral("200-00001 PK/00001 0,00 400,00 2 20/03/%1 01/03/%1 W/1 Konto 200-00001").arg(kRok),
          QStringLiteral("200-00001 PK/00001 300,00 0,00 3 30/04/%1 01/03/%1 FV/2 Konto 200-00001").arg(kRok),
          QStringLiteral("210-00001 PK/00001 0,00 300,00 4 30/04/%1 01/03/%1 FZ/1 Konto 210-00001").arg(kRok),
          QStringLiteral("PODSUMOWANIE : 1 300,00 700,00 600,00 0,00")}},
    };
    for (const auto &w : wydruki) {
        SCOPED_TRACE(w.numer);
        const QString pdf = wydruk(lista->grdGrid, w.numer, b.p.folder.file(QStringLiteral("paragrafy%1.pdf").arg(w.numer)));
        ASSERT_FALSE(pdf.isEmpty()) << "nothing read back from the printout";
        for (const QString &t : w.tekst)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    }
}

} // namespace
