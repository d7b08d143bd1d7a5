// A budget unit's bookkeeper on the demo installation as scripts/demo.sh makes it, from the
// keyboard: January's invoices to the school and from the wholesaler typed into the document
// register, the school's payment of the first invoice and our payment of the wholesaler's
// bill typed as bank statements; then the settlements as at a day before the payments, the
// actual interest on the invoice paid late and the planned interest on the one left open, with
// the interest notes, each printed and read back from its PDF. Every figure is worked out here
// from what was typed.

#include "droga.h"
#include "rozrachunki.h"

#include "testing/demo.h"

#include "ledger/settlements/tfrmodsetkiwykaz.h"
#include "ledger/settlements/tfrmrozrachunkinadzien.h"

#include <QCalendarWidget>
#include <QTabBar>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

// Interest as the database works it out: amount × rate × days ÷ 36,600, in grosze, half up.
sys::Decimal odsetki(qint64 grosze, qint64 stawkaSetne, qint64 dni)
{
    const qint64 licznik = grosze * stawkaSetne * dni, mianownik = 36600LL * 100;
    return sys::Decimal((2 * licznik + mianownik) / (2 * mianownik), 2);
}

} // namespace

TEST(InterestDemoRoad, SettlementsAsAtADayAndTheInterestOnTheDemoFromTheKeyboard)
{
    using rozrachunkidroga::naWierszu;
    using rozrachunkidroga::okno;
    using rozrachunkidroga::wydruk;
    using rozrachunkidroga::zlotych;
    if (testenv::requireProgram({QStringLiteral("isql-fb"), QStringLiteral("isql")}, QStringLiteral("firebird3.0-utils")).isEmpty())
        return;
    ASSERT_TRUE(testenv::requirePdftotext());
    constexpr int kRok = demo::kRok;
    const auto dzien = [](int m, int d) { return QDate(kRok, m, d); };
    // The working day: 8 February, the planned interest's day and the end of the actual one's
    // period of 30 days.
    const QDate dzis = dzien(2, 8);
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, dzis, true);
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << droga::bledy(p).toStdString();
    p.boxes.clear();
    // The demo's rate of interest for late payment, the one the figures below take.
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(STAWKA) FROM JV_ODSETKI")).toString(), QStringLiteral("12.25"));

    // January typed into the register: two invoices to the school (201-00003), the wholesaler's
    // bill (202-00001); the school pays FS/1 on 16 January, we pay FZ/1 on 20 January, that
    // statement's posting written with the bill's due day.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << droga::bledy(p).toStdString();
    const int dokFaktury = droga::dokumentZDniem(p, r, QStringLiteral("PK"), dzien(1, 5), QStringLiteral("Faktury stycznia"),
                                          {{"201-00003", "720-01-90017-0830-01", "1230,00", "FS/1", dzien(1, 11)},
                                           {"201-00003", "720-01-90017-0830-01", "300,00", "FS/2", dzien(1, 20)},
                                           {"402-01-90017-4300-01", "202-00001", "500,00", "FZ/1", dzien(1, 10)}});
    ASSERT_GT(dokFaktury, 0);
    ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("WB"), dzien(1, 16), QStringLiteral("Wpłata szkoły"),
                             {{"130-01", "201-00003", "1230,00", "FS/1", dzien(1, 16)}}),
              0);
    ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("WB"), dzien(1, 20), QStringLiteral("Zapłata hurtowni"),
                             {{"202-00001", "130-01", "500,00", "FZ/1", dzien(1, 10)}}),
              0);
    r->close();
    droga::pusc();
    // Each bill paid in full settled on its payment's day as it was saved; FS/2 stays open.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral(
                  "SELECT LIST(P.NAZWA_WYSWIETLANA || ' ' || R.RACH_PAR || ' ' || R.KWOTA_WN || ' ' || R.KWOTA_MA || ' ' || "
                  "CAST(R.DATA_OPERACJI AS DATE) || ' ' || COALESCE(CAST(R.DATA_ROZLICZENIA AS DATE), 'otwarty'), '|') FROM "
                  "(SELECT * FROM JV_ROZRACHUNKI ORDER BY ID) R JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO"))
                  .toString(),
              QStringLiteral("201-00003 FS/1 1230.00 0.00 %1-01-05 %1-01-16|201-00003 FS/2 300.00 0.00 %1-01-05 otwarty|"
                             "202-00001 FZ/1 0.00 500.00 %1-01-05 %1-01-20|201-00003 FS/1 0.00 1230.00 %1-01-16 %1-01-16|"
                             "202-00001 FZ/1 500.00 0.00 %1-01-20 %1-01-20")
                  .arg(kRok))
        << droga::bledy(p).toStdString();

    // --- Settlements as at 15 January, the day reached in the calendar by the keys: both bills
    // were still open, and neither payment, written after the day, counts on it.
    p.okno->akcja(QStringLiteral("actRozrachunkiNaDzien"))->trigger();
    auto *naDzien = okno<TfrmRozrachunkiNaDzien>(p, "TfrmRozrachunkiNaDzien");
    ASSERT_NE(naDzien, nullptr) << droga::bledy(p).toStdString();
    klawiatura::kliknijW(naDzien->grdGrid);
    ASSERT_TRUE(tabDo(naDzien->calData->findChild<QAbstractItemView *>()));
    while (naDzien->calData->selectedDate().month() > 1)
        klawisz(Qt::Key_PageUp);
    while (naDzien->calData->selectedDate().day() < 15)
        klawisz(Qt::Key_Right);
    while (naDzien->calData->selectedDate().day() > 15)
        klawisz(Qt::Key_Left);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(naDzien->calData->selectedDate(), dzien(1, 15));
    QStringList wiersze;
    for (naDzien->queData->first(); !naDzien->queData->eof(); naDzien->queData->next())
        wiersze << naDzien->queData->fieldByName(QStringLiteral("RACH_PAR")).asString() + QLatin1Char(' ')
                       + zlotych(naDzien->queData->fieldByName(QStringLiteral("KWOTA_WN")).asDecimal()) + QLatin1Char(' ')
                       + zlotych(naDzien->queData->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal());
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("FZ/1 0,00 500,00"), QStringLiteral("FS/1 1 230,00 0,00")}));
    EXPECT_EQ(naDzien->edtSumaWN->text().trimmed(), QStringLiteral("1 230,00"));
    EXPECT_EQ(naDzien->edtSumaMA->text().trimmed(), QStringLiteral("500,00"));
    EXPECT_EQ(naDzien->lblSaldo->text(), QStringLiteral("SALDO WN"));
    EXPECT_EQ(naDzien->edtSaldo->text().trimmed(), QStringLiteral("730,00"));
    {
        const QString pdf = wydruk(naDzien->grdGrid, 101, p.folder.file(QStringLiteral("nadzien.pdf")));
        for (const QString &t : {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEŃ %1-01-15").arg(kRok),
                                 QStringLiteral("Zakres kont : WSZYSTKIE"), QStringLiteral("Razem 1 230,00 500,00")})
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
        EXPECT_FALSE(pdf.contains(QStringLiteral("20/01/%1").arg(kRok))) << pdf.toStdString();
    }
    naDzien->close();
    droga::pusc();

    // --- The interest at 12.25 %: FS/1 paid 5 days after its due day (actual, the 30 days up to
    // the working day), FS/2 open 19 days after its due day as at the working day (planned).
    // FZ/1's payment took the bill's due day, so the two net to nothing: no interest there.
    const sys::Decimal rzeczywiste = odsetki(123000, 1225, dzien(1, 11).daysTo(dzien(1, 16)));
    const sys::Decimal planowane = odsetki(30000, 1225, dzien(1, 20).daysTo(dzis));
    ASSERT_EQ(zlotych(rzeczywiste), QStringLiteral("2,06"));
    ASSERT_EQ(zlotych(planowane), QStringLiteral("1,91"));
    p.okno->akcja(QStringLiteral("actRozrachunkiOdsetki"))->trigger();
    auto *wykaz = okno<TfrmOdsetkiWykaz>(p, "TfrmOdsetkiWykaz");
    ASSERT_NE(wykaz, nullptr) << droga::bledy(p).toStdString();
    EXPECT_FALSE(wykaz->lblBrakStawek->isVisible()) << "the demo has its rate";
    // The note's line of the bill: due day, end day, the amounts as typed, the interest's days
    // from the day after the due day, the rate and the interest. The actual interest's groups
    // are pairs, which carry no bill number.
    const auto linia = [](const QString &rach, const QDate &od, const QDate &doDnia, const char *kwota, const sys::Decimal &o) {
        const QString d1 = od.toString(QStringLiteral("dd/MM/yyyy")), d2 = doDnia.toString(QStringLiteral("dd/MM/yyyy"));
        return QStringList{rach, d1, d2, QLatin1String(kwota), QStringLiteral("0,00"), d1, d2, QString::number(od.daysTo(doDnia)),
                           QStringLiteral("12,25"), zlotych(o)}
            .join(QLatin1Char(' '))
            .trimmed();
    };
    const struct {
        const char *strona;
        sys::Decimal kwota, odsetki;
        QString wiersz, numerNoty;
    } strony[] = {
        {"Rzeczywiste", sys::Decimal(123000, 2), rzeczywiste, linia(QString(), dzien(1, 11), dzien(1, 16), "1230,00", rzeczywiste),
         QStringLiteral("N/1/%1").arg(kRok)},
        {"Planowane", sys::Decimal(30000, 2), planowane, linia(QStringLiteral("FS/2"), dzien(1, 20), dzis, "300,00", planowane),
         QStringLiteral("N/2/%1").arg(kRok)},
    };
    for (const auto &s : strony) {
        SCOPED_TRACE(s.strona);
        // The page by its letter, the keyboard on the page control.
        wykaz->bringToFront();
        wykaz->pgZakres->tabBar()->setFocus(Qt::TabFocusReason);
        klawisz(QLatin1Char(s.strona[0]) == QLatin1Char('R') ? Qt::Key_R : Qt::Key_P, Qt::AltModifier);
        droga::pusc();
        ASSERT_EQ(wykaz->pgZakres->tabText(wykaz->pgZakres->currentIndex()).remove(QLatin1Char('&')), QLatin1String(s.strona));
        QStringList konta;
        for (wykaz->queData->first(); !wykaz->queData->eof(); wykaz->queData->next())
            konta << wykaz->queData->fieldByName(QStringLiteral("KONTO")).asString() + QLatin1Char(' ')
                         + zlotych(wykaz->queData->fieldByName(QStringLiteral("WN")).asDecimal()) + QLatin1Char(' ')
                         + zlotych(wykaz->queData->fieldByName(QStringLiteral("ODSETKI_WN")).asDecimal()) + QLatin1Char(' ')
                         + zlotych(wykaz->queData->fieldByName(QStringLiteral("ODSETKI_MA")).asDecimal());
        EXPECT_EQ(konta, QStringList{QStringLiteral("201-00003 %1 %2 0,00").arg(zlotych(s.kwota), zlotych(s.odsetki))});
        ASSERT_TRUE(naWierszu(wykaz->queData, "KONTO", QStringLiteral("201-00003")));
        const QString lista = wydruk(wykaz->grdGrid, 122, p.folder.file(QStringLiteral("odsetki-%1.pdf").arg(QLatin1String(s.strona))));
        for (const QString &t : {QStringLiteral("201-00003 Szkoła Podstawowa nr 1 %1 0,00 %2 0,00").arg(zlotych(s.kwota), zlotych(s.odsetki)),
                                 QStringLiteral("Razem %1 0,00 %2 0,00").arg(zlotych(s.kwota), zlotych(s.odsetki))})
            EXPECT_TRUE(lista.contains(t)) << t.toStdString() << "\n" << lista.toStdString();
        EXPECT_FALSE(lista.contains(QStringLiteral("202-00001"))) << lista.toStdString();

        // The school's interest note: the reminder fee and the note's number typed into its
        // parameters, the bill, the interest and the total to pay read back.
        auto parametry = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [&s](QDialog *d) {
            auto *kwotaUpomnienia = d->findChild<QLineEdit *>(QStringLiteral("edtKwota"));
            auto *numerNoty = d->findChild<QLineEdit *>(QStringLiteral("edtParam1"));
            if (!tabDo(kwotaUpomnienia))
                return d->reject();
            klawisz(Qt::Key_A, Qt::ControlModifier);
            pisz(QStringLiteral("10,00"));
            if (!tabDo(numerNoty))
                return d->reject();
            pisz(s.numerNoty);
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        ASSERT_TRUE(naWierszu(wykaz->queData, "KONTO", QStringLiteral("201-00003")));
        const QString nota = wydruk(wykaz->grdGrid, 119, p.folder.file(QStringLiteral("nota-%1.pdf").arg(QLatin1String(s.strona))));
        EXPECT_TRUE(parametry.fired());
        const sys::Decimal oplata(1000, 2);
        for (const QString &t : {QStringLiteral("Szkoła Podstawowa nr 1"), QStringLiteral("NOTA NR : ") + s.numerNoty,
                                 QStringLiteral("Z DNIA : %1").arg(dzis.toString(QStringLiteral("dd/MM/yyyy"))), s.wiersz,
                                 QStringLiteral("Kwota upomnienia 10,00"),
                                 QStringLiteral("RAZEM %1 0,00 %2").arg(zlotych(s.odsetki), zlotych(s.odsetki + oplata)),
                                 QStringLiteral("KWOTA DO UREGULOWANIA : %1").arg(zlotych(s.odsetki + oplata))})
            EXPECT_TRUE(nota.contains(t)) << t.toStdString() << "\n" << nota.toStdString();
    }
    wykaz->close();
    droga::pusc();
}
