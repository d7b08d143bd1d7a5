// A budget unit's bookkeeper on the demo installation as scripts/demo.sh makes it sets off the
// school's bill for its canteen's meals against the unit's invoice to the school, from the
// keyboard: both typed into the document register on the school's two demo accounts, the
// compensation made from the menu, its ledger document typed, and the letter to the school
// printed and read back. Every figure is worked out here from what was typed.

#include "droga.h"
#include "rozrachunki.h"

#include "testing/demo.h"

#include "ledger/settlements/tfrmkompensatadane.h"
#include "ledger/settlements/tfrmkompensatarozl.h"
#include "ledger/settlements/tfrmkompensatasymul.h"

#include <sys/formats.h>

TEST(CompensationDemoRoad, TheSchoolsBillSetOffAgainstItsInvoiceOnTheDemoFromTheKeyboard)
{
    using klawiatura::fokus;
    using klawiatura::klawisz;
    using klawiatura::pisz;
    using klawiatura::tabDo;
    using rozrachunkidroga::naWierszu;
    using rozrachunkidroga::okno;
    using rozrachunkidroga::wydruk;
    using rozrachunkidroga::zlotych;
    if (testenv::requireProgram({QStringLiteral("isql-fb"), QStringLiteral("isql")}, QStringLiteral("firebird3.0-utils")).isEmpty())
        return;
    ASSERT_TRUE(testenv::requirePdftotext());
    constexpr int kRok = demo::kRok;
    const auto dzien = [](int m, int d) { return QDate(kRok, m, d); };
    const QDate dzis = dzien(1, 31);
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, dzis, true);
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << droga::bledy(p).toStdString();
    p.boxes.clear();

    // The unit's invoice to the school on its receivable account, the school's bill on its
    // payable one.
    constexpr qint64 kFaktura = 80000, kRachunek = 25000;
    {
        auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
        ASSERT_TRUE(r) << droga::bledy(p).toStdString();
        ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("PK"), dzien(1, 10), QStringLiteral("Faktura i rachunek szkoły"),
                                        {{"201-00003", "720-01-90017-0830-01", "800,00", "FS/11", dzien(1, 24)},
                                         {"402-01-90017-4300-01", "202-00003", "250,00", "FZ/21", dzien(1, 20)}}),
                  0);
        r->close();
        droga::pusc();
    }

    // Rozrachunki → Kompensaty tworzenie: the school listed with both balances; Enter, the two
    // items marked by Space, Ctrl+R.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Rozrachunki"), QStringLiteral("Kompensaty tworzenie")));
    auto *kandydaci = okno<TfrmKompensataRozl>(p, "TfrmKompensataRozl");
    ASSERT_NE(kandydaci, nullptr) << droga::bledy(p).toStdString();
    ASSERT_TRUE(naWierszu(kandydaci->queData, "SYMBOL", QStringLiteral("00003")));
    EXPECT_EQ(zlotych(kandydaci->queData->fieldByName(QStringLiteral("SALDO_NAL")).asDecimal()), zlotych(sys::Decimal(kFaktura, 2)));
    EXPECT_EQ(zlotych(kandydaci->queData->fieldByName(QStringLiteral("SALDO_ZOB")).asDecimal()), zlotych(sys::Decimal(kRachunek, 2)));
    klawiatura::kliknijW(kandydaci->grdGrid);
    klawisz(Qt::Key_Return);
    auto *tworzenie = okno<TfrmKompensataSymul>(p, "TfrmKompensataSymul");
    ASSERT_NE(tworzenie, nullptr) << droga::bledy(p).toStdString();
    klawiatura::kliknijW(tworzenie->grdGrid);
    for (const char *rach : {"FS/11", "FZ/21"}) {
        ASSERT_TRUE(naWierszu(tworzenie->queData, "NUMER_RACH", QString::fromLatin1(rach)));
        klawisz(Qt::Key_Space);
    }
    EXPECT_EQ(tworzenie->edtNal->text().trimmed(), zlotych(sys::Decimal(kFaktura, 2)));
    EXPECT_EQ(tworzenie->edtZob->text().trimmed(), zlotych(sys::Decimal(kRachunek, 2)));
    // The invoice is set off only up to the bill: F2 on it, the amount typed over, Ctrl+S.
    ASSERT_TRUE(naWierszu(tworzenie->queData, "NUMER_RACH", QStringLiteral("FS/11")));
    auto zmiana = testenv::whenDialogShown(QStringLiteral("TfrmKompensataZmiana"), [&](QDialog *) {
        klawisz(Qt::Key_A, Qt::ControlModifier);
        pisz(zlotych(sys::Decimal(kRachunek, 2)));
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    klawisz(Qt::Key_F2);
    droga::pusc();
    ASSERT_TRUE(zmiana.fired());
    EXPECT_EQ(tworzenie->edtNal->text().trimmed(), zlotych(sys::Decimal(kRachunek, 2)));
    EXPECT_EQ(tworzenie->edtRoz->text().trimmed(), zlotych(sys::Decimal(0, 2)));
    p.boxes.answer(testenv::Button::Yes);
    if (!fokus())
        klawiatura::kliknijW(tworzenie->grdGrid);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Tworzenie kompensaty zakończone sukcesem."))) << droga::bledy(p).toStdString();
    auto *dane = okno<TfrmKompensataDane>(p, "TfrmKompensataDane");
    ASSERT_NE(dane, nullptr) << droga::bledy(p).toStdString();

    // Ctrl+K: the ledger document's head typed and saved; the set-off's postings go into it and
    // both items of the bill are settled, the invoice's rest left open.
    klawiatura::kliknijW(dane->grdGrid);
    klawisz(Qt::Key_K, Qt::ControlModifier);
    TfrmDokumentyDane *glowka = frmDokumentyDane;
    ASSERT_NE(glowka, nullptr) << droga::bledy(p).toStdString();
    EXPECT_EQ(fokus(), glowka->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(glowka->edtTresc));
    pisz(QStringLiteral("Kompensata ze szkołą"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc(2);
    ASSERT_GT(dane->iDokument, 0) << droga::bledy(p).toStdString();
    const QString kwota = sys::Decimal(kRachunek, 2).toString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(COALESCE(NAZWA_WN, '-') || ' ' || COALESCE(NAZWA_MA, '-') || ' ' || KWOTA "
                                            "|| ' ' || NR_RACH, '|') FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP)"),
                             {dane->iDokument})
                  .toString(),
              QStringLiteral("- 201-00003 %1 FS/11|202-00003 - %1 FZ/21").arg(kwota));

    // Ctrl+P in the compensation's window: the letter to the school, its number and day in the
    // installation's format, both sides and what stays on the unit's side after the set-off.
    const QString numer =
        p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dane->iDokument}).toString().trimmed();
    ASSERT_FALSE(numer.isEmpty());
    const QString dnia = sys::formatDate(dmMain->PobierzFormatDaty(), dzis);
    const QString list = wydruk(dane->grdGrid, 127, p.folder.file(QStringLiteral("kompensata.pdf")));
    const QString z = zlotych(sys::Decimal(kRachunek, 2)), zostaje = zlotych(sys::Decimal(kFaktura - kRachunek, 2));
    for (const QString &tekst : {QStringLiteral("Kompensata rozrachunków %1 z dnia %2").arg(numer, dnia), QStringLiteral("Szkoła Podstawowa nr 1"),
                                 QStringLiteral("FS/11"), QStringLiteral("RAZEM NALEŻNOŚCI %1 0,00").arg(z), QStringLiteral("FZ/21"),
                                 QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 %1").arg(z),
                                 QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie %1").arg(z),
                                 QStringLiteral("Po kompensacie nasze saldo rozrachunków na dzień %1 wynosi %2").arg(dnia, zostaje),
                                 QStringLiteral("Na Nasze dobro %1").arg(zostaje)})
        EXPECT_TRUE(list.contains(tekst)) << tekst.toStdString() << "\n" << list.toStdString();
    for (const char *klasa : {"TfrmKompensataDane", "TfrmKompensataSymul", "TfrmKompensataRozl"})
        if (ui::MdiChild *o = p.okno->findMdiChild(QString::fromLatin1(klasa)))
            o->close();
    droga::pusc();
}
