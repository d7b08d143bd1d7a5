// Balance confirmations: a letter in parts A and B per account, bill lines netted per bill,
// the as-at text of the dialog's choice, the addressee of each account's own counterparty, and
// the letters of the balances window exported through the preview.
#include "rozliczenia.h"

#include "printouts/tfrmrozrachunkisalda.h"
#include "testing/responder.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "ledger/core/tdmfinanse.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "printouts/tfrmselect.h"

#include <sys/formats.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// The dialog answered: -1 cancels, 0 the day (with `dzien`), 1..12 the end of that month.
testenv::DialogHandler odpowiedz(int okres, const QDate &dzien = {}, bool zerowe = false)
{
    return testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [=](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiSalda *>(d);
        if (okres < 0) {
            s->actAnuluj->trigger();
            return;
        }
        if (okres == 0) {
            s->rbDzien->click();
            if (dzien.isValid())
                s->dtpPlatnosc->setDate(dzien);
        } else {
            s->rbMiesiac->click();
            s->cmbOkres->setCurrentIndex(okres);
        }
        s->rgSaldo->setItemIndex(zerowe ? 1 : 0);
        s->actOk->trigger();
    });
}

QStringList lista109(int typ = 0, const QDate &d = QDate(kRok, 12, 31), int okres = 0)
{
    return {QString::number(typ), sys::formatDate(dmMain->PobierzFormatDaty(), d), d.toString(QStringLiteral("yyyy-MM-dd")),
            QString::number(okres), QStringLiteral("PARAMS_END")};
}

QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

// Alfa owes 100 on bill F/1 and has paid 40 of it; Beta's items net to zero; the account of
// 202 holds only a settled pair.
struct Trzy : Baza {
    Trzy()
    {
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
        adres(t.kontrB, QStringLiteral("Beta S.A."), QStringLiteral("00-950"), QStringLiteral("Warszawa"),
              QStringLiteral("Krótka"), QStringLiteral("7"));
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("F/1"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 15));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("F/1"),
                 QDate(kRok, 3, 10), QDate(kRok, 3, 20));
        t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("B/1"));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("30.00"), QStringLiteral("B/2"));
        const int c1 = t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("25.00"), QStringLiteral("C/1"));
        const int c2 = t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("25.00"), QStringLiteral("C/1"));
        t.paruj({t.pozycja(c1, t.c), t.pozycja(c2, t.c)}, QDate(kRok, 3, 2));
    }
};

TEST(Potwierdzenia, ThreeAccountsGiveOneLetterOfTwoPartsWithTheBillNetted)
{
    Trzy b;
    auto q = b.salda();
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30));
    auto r = raport(QStringLiteral("Tfrm109"), q.get(), lista109());
    ASSERT_TRUE(dlg.fired());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 2u) << (s.empty() ? std::string() : sklej(s[0]).toStdString());
    const QString a = sklej(s[0]), bb = sklej(s[1]);
    const QString dzien = sys::formatDate(dmMain->PobierzFormatDaty(), QDate(kRok, 6, 30));
    // Part A: from the organisation to Alfa; part B: the reply slip, the parties swapped.
    EXPECT_TRUE(a.startsWith(QStringLiteral("Odcinek A|NADAWCA|ADRESAT|") + dmRep->sNazwa1())) << a.toStdString();
    for (const char *linia : {"|Alfa Spółka z o.o.|", "|30-001   Kraków|", "|Długa   5|"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(linia))) << linia;
    EXPECT_TRUE(a.contains(QStringLiteral("w naszych księgach na dzień ") + dzien + QStringLiteral(". Przypominamy")));
    EXPECT_TRUE(a.contains(QStringLiteral("|Wasze konto:|201-00001")));
    EXPECT_TRUE(a.contains(QStringLiteral("|Nasze|na dobro|Wasze|")));
    EXPECT_TRUE(bb.startsWith(QStringLiteral("Odcinek B|NADAWCA|ADRESAT|Alfa Spółka z o.o.|"))) << bb.toStdString();
    EXPECT_TRUE(bb.contains(QStringLiteral("Potwierdzamy zgodność niżej wymienionych sald na dzień :") + dzien + QLatin1Char('.')));
    EXPECT_TRUE(bb.contains(QStringLiteral("|Nasze konto:|201-00001")));
    EXPECT_TRUE(bb.contains(QStringLiteral("|Wasze|na dobro|Nasze|")));
    for (const QString &p : {a, bb}) {
        // One line for the bill, with the dates of one of its items (the later in the items' order).
        const QString f = dmMain->PobierzFormatDaty();
        const QString pierwsza = QStringLiteral("|F/1|") + sys::formatDate(f, QDate(kRok, 3, 15)) + QLatin1Char('|')
                                 + sys::formatDate(f, QDate(kRok, 3, 1)) + QStringLiteral("|100,00|40,00|RAZEM|");
        const QString druga = QStringLiteral("|F/1|") + sys::formatDate(f, QDate(kRok, 3, 20)) + QLatin1Char('|')
                              + sys::formatDate(f, QDate(kRok, 3, 10)) + QStringLiteral("|100,00|40,00|RAZEM|");
        EXPECT_TRUE(p.contains(pierwsza) || p.contains(druga)) << p.toStdString();
        EXPECT_EQ(p.count(QStringLiteral("|F/1|")), 1);
        EXPECT_TRUE(p.contains(QStringLiteral("|RAZEM|100,00|40,00|SALDO|60,00|0,00|"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("Beta")));
        EXPECT_FALSE(p.contains(QStringLiteral("C/1")));
    }
}

// Zero balances printing: Beta's letter follows, its own totals, its own address; an account
// bound to no counterparty gets no address at all, never the previous letter's.
TEST(Potwierdzenia, EveryLetterCarriesItsOwnAccountsAddressAndTotals)
{
    Trzy b;
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 0, SLOWNIK_ID = NULL WHERE ID = ?"), {b.t.b});
    auto q = b.salda();
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30), true);
    auto r = raport(QStringLiteral("Tfrm109"), q.get(), lista109());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 4u);
    const QString betaA = sklej(s[2]);
    EXPECT_TRUE(betaA.startsWith(QStringLiteral("Odcinek A|"))) << betaA.toStdString();
    EXPECT_TRUE(betaA.contains(QStringLiteral("|201-00002"))) << betaA.toStdString();
    EXPECT_FALSE(betaA.contains(QStringLiteral("Alfa"))) << betaA.toStdString();
    EXPECT_FALSE(betaA.contains(QStringLiteral("Kraków"))) << betaA.toStdString();
    EXPECT_TRUE(betaA.contains(QStringLiteral("|B/1|"))) << betaA.toStdString();
    EXPECT_TRUE(betaA.contains(QStringLiteral("|RAZEM|30,00|30,00|SALDO|0,00|0,00|"))) << betaA.toStdString();
    EXPECT_TRUE(sklej(s[1]).contains(QStringLiteral("|RAZEM|100,00|40,00|SALDO|60,00|0,00|")));
}

// The as-at text by the dialog's answer: cancelled, the program date; a month end, its last day.
TEST(Potwierdzenia, TheAsAtTextFollowsTheDialog)
{
    Trzy b;
    const QString f = dmMain->PobierzFormatDaty();
    struct Przypadek { int okres; QString naDzien; };
    const Przypadek przypadki[] = {
        {-1, sys::formatDate(f, dmMain->PobierzProgramData().date())},
        {3, QStringLiteral(" 31 marca ") + dmRep->sRokObrachunkowy()},
    };
    for (const Przypadek &p : przypadki) {
        auto q = b.salda();
        auto dlg = odpowiedz(p.okres);
        auto r = raport(QStringLiteral("Tfrm109"), q.get(), lista109());
        const auto s = strony(*r);
        ASSERT_EQ(s.size(), 2u) << p.okres;
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("w naszych księgach na dzień ") + p.naDzien
                                         + QStringLiteral(". Przypominamy, że do bilansu")))
            << p.okres << sklej(s[0]).toStdString();
        EXPECT_TRUE(sklej(s[1]).contains(QStringLiteral("na dzień :") + p.naDzien + QLatin1Char('.'))) << p.okres;
    }
}

// A long letter keeps the account heading on each page of each part.
TEST(Potwierdzenia, TheAccountHeadingRepeatsOnEveryFurtherPage)
{
    Baza b;
    for (int i = 1; i <= 70; ++i)
        b.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1.00"),
                   QStringLiteral("R/%1").arg(i, 3, 10, QLatin1Char('0')));
    auto q = b.salda();
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30));
    auto r = raport(QStringLiteral("Tfrm109"), q.get(), lista109());
    const auto s = strony(*r);
    ASSERT_GE(s.size(), 4u);
    int czesciA = 0, czesciB = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const QString t = sklej(s[i]);
        if (t.startsWith(QLatin1String("Odcinek A")))
            ++czesciA;
        else if (t.startsWith(QLatin1String("Odcinek B")))
            ++czesciB;
        else
            EXPECT_TRUE(t.startsWith(QLatin1String("Wasze konto:|201-00001")) || t.startsWith(QLatin1String("Nasze konto:|201-00001")))
                << i << t.toStdString();
    }
    EXPECT_EQ(czesciA, 1);
    EXPECT_EQ(czesciB, 1);
    EXPECT_TRUE(sklej(s.back()).contains(QStringLiteral("|RAZEM|70,00|0,00|SALDO|70,00|0,00|")));
}

// 110 and 111: one account's letter, printed whatever its balance; none without open items.
TEST(Potwierdzenia, OneAccountsLetter)
{
    Trzy b;
    auto q = b.salda();
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30));
    const QStringList linie{QString::number(b.t.a), QStringLiteral("0"), QStringLiteral("31-12"), QStringLiteral("%1-12-31").arg(kRok),
                            QStringLiteral("0"), QStringLiteral("PARAMS_END")};
    auto r = raport(QStringLiteral("Tfrm110"), q.get(), linie);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(sklej(s[0]).startsWith(QStringLiteral("Odcinek A|")));
    EXPECT_TRUE(sklej(s[1]).contains(QStringLiteral("|RAZEM|100,00|40,00|SALDO|60,00|0,00|")));

    QStringList pusta = linie;
    pusta[0] = QString::number(b.t.c);
    auto dlg2 = odpowiedz(0, QDate(kRok, 6, 30));
    auto r2 = raport(QStringLiteral("Tfrm110"), q.get(), pusta);
    const auto s2 = strony(*r2);
    ASSERT_EQ(s2.size(), 1u);
    EXPECT_FALSE(sklej(s2[0]).contains(QStringLiteral("Odcinek")));

    // Beta's items net to zero: its letter only with zero balances asked for.
    QStringList zerowe = linie;
    zerowe[0] = QString::number(b.t.b);
    for (const bool bZerowe : {false, true}) {
        auto d = odpowiedz(0, QDate(kRok, 6, 30), bZerowe);
        auto rz = raport(QStringLiteral("Tfrm110"), q.get(), zerowe);
        EXPECT_EQ(strony(*rz).size(), bZerowe ? 2u : 1u) << bZerowe;
    }
}

// Lines read by position: a short list or a word where a number stands stops the printout
// with a message naming it and the line.
TEST(Potwierdzenia, AShortOrWrongParameterListIsNamed)
{
    Trzy b;
    auto q = b.salda();
    struct Przypadek { const char *klasa; QStringList linie; const char *komunikat; };
    const Przypadek przypadki[] = {
        {"Tfrm109", {QStringLiteral("0"), QStringLiteral("PARAMS_END")}, "Wydruk W109: lista parametrów nie ma wiersza 2."},
        {"Tfrm109", {QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0")}, "Wydruk W109: wiersz 0"},
        {"Tfrm110", {QStringLiteral("konto"), QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0")}, "Wydruk W110: wiersz 0"},
        {"Tfrm110", {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b")}, "Wydruk W110: lista parametrów nie ma wiersza 4."},
    };
    for (const Przypadek &p : przypadki) {
        try {
            raport(QString::fromLatin1(p.klasa), q.get(), p.linie);
            ADD_FAILURE() << p.komunikat;
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(p.komunikat))) << e.what();
        }
    }
}

// From the balances window through the selection and the preview to a PDF file.
TEST(Potwierdzenia, TheBalancesWindowPrintsTheLettersToPdf)
{
    Trzy b;
    auto *glowne = new ui::MdiMainWindow;
    glowne->resize(1280, 900);
    glowne->show();
    QApplication::setActiveWindow(glowne);
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    TfrmRozrachunki *okno = frmRozrachunki;
    ASSERT_NE(okno, nullptr);
    const QString plik = b.folder.file(QStringLiteral("potwierdzenia.pdf"));
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QStringLiteral("109")));
        s->lstWydruk->setCurrentRow(wiersz);
        s->actPrint->trigger();
    });
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30));
    testenv::ZapisPodgladu zapis(plik);
    okno->vDrukuj();
    EXPECT_TRUE(wybor.fired());
    EXPECT_TRUE(dlg.fired());
    const QString tekst = testenv::pdfText(plik);
    for (ui::MdiChild *o : glowne->mdiChildren())
        o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete glowne;
    if (!testenv::requirePdftotext())
        return;
    EXPECT_EQ(testenv::pdfPages(plik), 2);
    for (const char *napis : {"Odcinek A", "Odcinek B", "NADAWCA", "ADRESAT", "Alfa Spółka z o.o.", "30-001 Kraków",
                              "Potwierdzamy zgodność", "Jednocześnie prosimy o uregulowanie należności.", "F/1",
                              "RAZEM 100,00 40,00", "SALDO 60,00 0,00", "W(109) - Drukowano dnia",
                              "Pieczątka i podpis osoby"}) {
        EXPECT_TRUE(tekst.simplified().contains(QString::fromUtf8(napis))) << napis << "\n" << tekst.toStdString();
    }
}

} // namespace

namespace {

// An addressee that cannot be read: the letter is left out and the message says whose, never
// printed with another account's address.
TEST(Potwierdzenia, ALetterWhoseAddresseeCannotBeReadIsLeftOutAndReported)
{
    Trzy b;
    b.sql(QStringLiteral("REVOKE ALL ON KL_KONTAKT FROM KELM"));
    auto q = b.salda();
    b.boxes.clear();
    auto dlg = odpowiedz(0, QDate(kRok, 6, 30));
    auto r = raport(QStringLiteral("Tfrm109"), q.get(), lista109());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(sklej(s[0]).contains(QStringLiteral("Odcinek")));
    ASSERT_EQ(b.boxes.count(), 1) << b.boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.boxes.last().text.startsWith(QStringLiteral("Nie odczytano adresata konta %1;").arg(b.t.a)))
        << b.boxes.last().text.toStdString();
    // A second run does not ask again.
    strony(*r);
    EXPECT_EQ(b.boxes.count(), 1);

    // One account's letter is not made at all: the selection shows why.
    auto dlg2 = odpowiedz(0, QDate(kRok, 6, 30));
    try {
        raport(QStringLiteral("Tfrm110"), q.get(),
               {QString::number(b.t.a), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("%1-12-31").arg(kRok),
                QStringLiteral("0"), QStringLiteral("PARAMS_END")});
        ADD_FAILURE() << "no message";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Nie odczytano adresata konta"))) << e.what();
    }
}

} // namespace
