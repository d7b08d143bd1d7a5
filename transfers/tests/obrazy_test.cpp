// Pictures of the transfer orders list, the order editor, the choice of an executed batch, the
// report's choices and the parameters as a bookkeeper sees them, made by the transfers library's
// picture program (scripts/pictures.sh).

#include "przelewy.h"

#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"
#include "transfers/tfrmzestawienia.h"
#include "transfers/tfrmzrealizowane.h"
#include "transfers/wystawianie.h"

#include "testing/pictures.h"

#include <fb/query.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace przelewy;

// One call of processEvents() may leave events posted while it ran, such as a new layout or a
// repaint. Twenty rounds let the windows settle before they are grabbed.
void pokaz()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// A single run makes five pictures from one set of data, and the order of steps matters: the
// orders made first fill the list, the batches issued later fill the choice of a batch, and the
// parameters come last because they need all other windows closed.
KELM_PICTURE(ObrazyPrzelewow, TheOrderListAndTheEditor)
{
    const QString folder = testenv::pictureFolder();
    Przelewy p;
    p.parametry(1, 5);
    // Created after p and so destroyed before it, also when a failed ASSERT leaves the function
    // halfway.
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();
    const int a = p.kontrahent(QStringLiteral("WISLA"), QStringLiteral("PRZEDSIĘBIORSTWO HANDLOWE „WISŁA” SP. Z O.O."), QStringLiteral("Wisła"));
    const int ka = p.kontoBankowe(a, kKontoA, QStringLiteral("PKO Bank Polski"));
    const int b = p.kontrahent(QStringLiteral("ZUR"), QStringLiteral("Zakład Usług Różnych „Żuraw” Michał Gąsior"), QStringLiteral("Żuraw"));
    const int kb = p.kontoBankowe(b, kKontoB, QStringLiteral("mBank"));
    // The third order shows a split: of 12000.00 a part of 4000.00 is paid, which leaves 8000.00,
    // and 3000.00 of that is set for the next transfer.
    struct {
        int k, konto;
        const char *nr, *kwota, *wyplacona, *wartosc;
        int zaznacz, dzien;
    } zam[] = {{a, ka, "FV/2010/03/0012", "1250.00", "", "", 1, 10},
               {a, ka, "FV/2010/03/0047", "84.55", "", "", 0, 12},
               {b, kb, "12/03/2010", "12000.00", "4000.00", "3000.00", 1, 15},
               {b, kb, "FA 155/2010", "3.25", "", "", 0, 22}};
    for (const auto &z : zam) {
        Zamowienie o;
        o.kontrahent = z.k;
        o.konto = z.konto;
        o.nrFaktury = QString::fromLatin1(z.nr);
        o.tresc = QStringLiteral("Zapłata za fakturę ") + o.nrFaktury;
        o.kwota = QString::fromLatin1(z.kwota);
        o.wyplacona = QString::fromLatin1(z.wyplacona);
        o.wartosc = QString::fromLatin1(z.wartosc);
        o.zaznacz = z.zaznacz;
        o.termin = QDate(ksiegi::kRok, 3, z.dzien);
        p.przelew(o);
    }
    CPrzelew::vPrzelewyMDI();
    ASSERT_NE(frmPrzelewy, nullptr);
    frmPrzelewy->subWindow()->showMaximized();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/przelewy.png")));

    frmPrzelewy->subWindow()->showNormal();
    frmPrzelewy->btnDodajClick();
    ASSERT_NE(frmPrzelewyDane, nullptr);
    // Choosing by the short name lets the editor fill in the counterparty's name and account
    // itself, as it does for the user.
    frmPrzelewyDane->bUstawKontrahenta(QStringLiteral("SKROT"), QStringLiteral("Żuraw"));
    frmPrzelewyDane->edtNrFaktury->setText(QStringLiteral("FV 77/2010"));
    frmPrzelewyDane->DBEdit3->setText(QStringLiteral("31-03-2010"));
    frmPrzelewyDane->DBEdit4->setText(QStringLiteral("1 845,00"));
    frmPrzelewyDane->DBMemo1->setPlainText(QStringLiteral("Zapłata FV 77/2010"));
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/przelew-dopis.png")));
    // The order was typed for the picture only; cancelling keeps it out of the database and of the
    // batches below.
    frmPrzelewyDane->btnAnulujClick();
    pokaz();

    // Two batches of the 16th and one of the 17th, then the choice of the batch to print.
    testenv::TempFolder pliki;
    const int bank = p.bank(kKontoFirmy, 1, 0, pliki.path(), QStringLiteral("PKO BP O/Łódź"));
    QString blad;
    wystawianie::Paczka paczka;
    // Each pass adds one order and issues at once, so three separate batches arise. Two share the
    // 16th, which shows how the choice presents batches of one day.
    for (int dzien : {16, 16, 17}) {
        Zamowienie o;
        o.kontrahent = b;
        o.konto = kb;
        o.nrFaktury = QStringLiteral("FA %1/2010").arg(dzien);
        o.kwota = QStringLiteral("150.00");
        p.przelew(o);
        ASSERT_TRUE(wystawianie::bWystaw(QDate(ksiegi::kRok, 3, dzien), bank, &paczka, &blad)) << blad.toStdString();
    }
    frmPrzelewy->spbZrealizowaneClick();
    ASSERT_NE(frmZrealizowane, nullptr);
    frmZrealizowane->spbWydruk->click();
    ASSERT_NE(frmWyborWystawione, nullptr);
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/wybor-wystawione.png")));
    // The choice is closed before the window of executed transfers that opened it, with events
    // handled in between.
    frmWyborWystawione->close();
    pokaz();

    // The report's choices over the list, a due date and a short name typed.
    frmZrealizowane->close();
    pokaz();
    frmPrzelewy->spbWydrukClick();
    ASSERT_NE(frmZestawieniaPrzelewow, nullptr);
    frmZestawieniaPrzelewow->rgCzyTermin->setItemIndex(1);
    frmZestawieniaPrzelewow->edtSkrot->setText(QStringLiteral("Żuraw"));
    // Setting the text from code does not move the focus, so the handler for leaving the field is
    // called directly to look the short name up.
    frmZestawieniaPrzelewow->edtSkrotExit();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zestawienia.png")));
    frmZestawieniaPrzelewow->close();
    pokaz();

    // The parameters, opened alone and asked to change.
    glowne->closeAllChildren();
    // The parameters refuse to open while another window of the program is open, so the closing
    // must be finished first.
    pokaz();
    CPrzelew::vParametryPrzelewyMDI();
    ASSERT_NE(frmParametryPrzelewow, nullptr);
    // The fields are locked until this button is pressed.
    frmParametryPrzelewow->btnModyfikujClick();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/parametry.png")));
    frmParametryPrzelewow->btnAnulujClick();
    pokaz();
}

} // namespace
