// Payment demands: one letter per account with a balance and items due, bills' balances on
// their closing rows, the reminder fee and the marked bank accounts, and the dialog that asks
// for them.
#include "rozliczenia.h"

#include "printouts/tfrmrozrachunkidatakonto.h"
#include "testing/responder.h"

#include <sys/formats.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Checks payment demand letters and the dialog that supplies their date, fee and bank accounts.
// The form opens that dialog while raport() builds it, so odpowiedz() has to install the answer
// first; strony() then lays out the letters with the values entered. The fixture gives one account
// three open debit items and another a debit and a credit that cancel out, so a single letter is
// expected. The dialog is also built on its own to check its two modes, how it reads a typed fee
// and how it hands back marked banks.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

// The dialog answered: the payment date, the fee typed, every bank marked or none; or cancelled.
testenv::DialogHandler odpowiedz(const QDate &dzien, const QString &oplata, bool banki, bool anuluj = false)
{
    // The values are captured by copy because the lambda runs after odpowiedz() has returned.
    return testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [=](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
        // Cancelling leaves before the fields are touched, so the caller may pass an empty date
        // and fee.
        if (anuluj) {
            s->actAnuluj->trigger();
            return;
        }
        s->dtpData->setDate(dzien);
        s->edtKwota->setText(oplata);
        if (banki)
            s->actCheckAll->trigger();
        // OK comes last, since the date, the fee and the bank marks must be in place when the
        // dialog is accepted.
        s->actOk->trigger();
    });
}

struct Wezwania : Baza {
    Wezwania()
    {
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
        // Bills A, A, B by payment date on Alfa's account; Beta's items cancel out.
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("20.00"), QStringLiteral("A"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 6));
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("B"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 7));
        t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("X"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("30.00"), QStringLiteral("Y"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
        // Inserted against the alphabet: Bank Zachodni gets id 1 and Alior id 2, so a list in id
        // order would fail the checks on sorting.
        sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, DATA_DODANIA) VALUES (1, '11 1111 2222', 'Bank Zachodni', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, DATA_DODANIA) VALUES (2, '22 3333 4444', 'Alior', CURRENT_TIMESTAMP)"));
    }
    QStringList lista106() const
    {
        return {QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("%1-06-30").arg(kRok), QStringLiteral("0"),
                QStringLiteral("PARAMS_END")};
    }
};

TEST(Wezwania, ADemandPerAccountWithBillBalancesTheFeeAndTheBanks)
{
    Wezwania b;
    auto q = b.salda();
    auto dlg = odpowiedz(QDate(kRok, 6, 30), QStringLiteral("15"), true);
    auto r = raport(QStringLiteral("Tfrm106"), q.get(), b.lista106());
    ASSERT_TRUE(dlg.fired());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    const QString f = dmMain->PobierzFormatDaty();
    EXPECT_TRUE(t.contains(QStringLiteral("|Alfa Spółka z o.o.|"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA ") + sys::formatDate(f, QDate(kRok, 6, 30))));
    EXPECT_TRUE(t.contains(QStringLiteral("Na podstawie art. 476 Kodeksu Cywilnego")));
    // The first A shows no balance, the second both A's, B its own.
    const QString d = sys::formatDate(f, QDate(kRok, 3, 1));
    // The next bill number follows right after 0,00 because the balance cell of the first A is
    // empty and strony() leaves empty texts out. A balance is due only on the bill's closing row.
    EXPECT_TRUE(t.contains(QStringLiteral("|A|") + sys::formatDate(f, QDate(kRok, 3, 5)) + QLatin1Char('|') + d
                           + QStringLiteral("|100,00|0,00|A|")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|20,00|0,00|120,00|B|")));
    // The fee joins only the balance: the debit total is 100 + 20 + 50 = 170,00, and 170,00 +
    // 15,00 = 185,00 is the amount demanded below.
    EXPECT_TRUE(t.contains(QStringLiteral("|50,00|0,00|50,00|Kwota upomnienia|15,00|RAZEM|170,00|0,00|185,00|")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("KWOTA DO UREGULOWANIA : 185,00  PLN")));
    // Each marked bank once, in the list's order, between the memo's empty lines.
    EXPECT_TRUE(t.contains(QStringLiteral("rachunek :\n\n     Alior     22 3333 4444\n     Bank Zachodni     11 1111 2222\n\nw ciągu 7 dni")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("|X|")));

    // A second run (printing from the preview) gives the same page.
    EXPECT_EQ(strony(*r), s);
}

// Cancelled: dated with the program date, no bank, no fee, the totals line on top.
TEST(Wezwania, ACancelledDialogStillPrintsWithoutBanksOrFee)
{
    Wezwania b;
    auto q = b.salda();
    auto dlg = odpowiedz({}, {}, false, true);
    const QStringList linie{QString::number(b.t.a), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("%1-06-30").arg(kRok),
                            QStringLiteral("PARAMS_END")};
    auto r = raport(QStringLiteral("Tfrm107"), q.get(), linie);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    // The lines given to the form say 30 June, but after a cancelled dialog that date must not be
    // the one printed.
    EXPECT_TRUE(t.contains(QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA ")
                           + sys::formatDate(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData().date())));
    EXPECT_FALSE(t.contains(QStringLiteral("Kwota upomnienia")));
    EXPECT_TRUE(t.contains(QStringLiteral("|50,00|0,00|50,00|RAZEM|170,00|0,00|170,00|"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("rachunek :\n\n\nw ciągu 7 dni")));
}

// The fee as typed and read back, the mode's rows, and the banks in sorted order.
TEST(Wezwania, TheDialogReadsTheFeeAndListsTheBanksSorted)
{
    Wezwania b;
    TfrmRozrachunkiDataKonto dlg(nullptr, QDateTime(QDate(kRok, 6, 30), QTime()), QStringLiteral("WEZ"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Parametry wystawienia wezwania do zapłaty"));
    // The dialog is not shown here, so isVisible() would be false for its widgets in either mode;
    // isVisibleTo() tells whether the field would appear along with the dialog.
    EXPECT_FALSE(dlg.edtParam1->isVisibleTo(&dlg));
    ASSERT_EQ(dlg.chlBank->count(), 2);
    EXPECT_EQ(dlg.chlBank->item(0)->text(), QStringLiteral("Alior     22 3333 4444"));
    struct Przypadek { const char *wpisane, *pokazane; sys::Decimal kwota; };
    // Decimal takes the digits and the number of decimal places, so (1250, 2) is 12,50. Text that
    // is no number counts as zero and is rewritten as 0,00, and an amount already grouped must
    // read back unchanged.
    const Przypadek przypadki[] = {
        {"12,5", "12,50", sys::Decimal(1250, 2)},
        {"1234,5", "1 234,50", sys::Decimal(123450, 2)},
        {"1 234,50", "1 234,50", sys::Decimal(123450, 2)},
        {"abc", "0,00", sys::Decimal()},
    };
    for (const Przypadek &p : przypadki) {
        dlg.edtKwota->setText(QString::fromUtf8(p.wpisane));
        // Called by hand, as setText() moves no focus and so does not stand for leaving the field.
        dlg.edtKwotaExit();
        EXPECT_EQ(dlg.edtKwota->text(), QString::fromUtf8(p.pokazane)) << p.wpisane;
        EXPECT_EQ(dlg.dKwota, p.kwota) << p.wpisane;
    }
    // One switch per command; none marked hands back nothing.
    EXPECT_TRUE(dlg.zaznaczoneBanki().isEmpty());
    // actCheck works on the current row, so the row has to be chosen first; row 1 is Bank Zachodni
    // in sorted order.
    dlg.chlBank->setCurrentRow(1);
    dlg.actCheck->trigger();
    EXPECT_EQ(dlg.zaznaczoneBanki(), QStringList{QStringLiteral("Bank Zachodni     11 1111 2222")});
    dlg.actCheckNone->trigger();
    EXPECT_TRUE(dlg.zaznaczoneBanki().isEmpty());

    TfrmRozrachunkiDataKonto nota(nullptr, QDateTime(QDate(kRok, 6, 30), QTime()), QStringLiteral("ODS"));
    EXPECT_EQ(nota.windowTitle(), QStringLiteral("Parametry wystawienia noty odsetkowej"));
    EXPECT_EQ(nota.lblData->text(), QStringLiteral("Nota z dnia "));
    EXPECT_TRUE(nota.edtParam1->isVisibleTo(&nota));
}

} // namespace

namespace {

TEST(Wezwania, ADemandWhoseAddresseeCannotBeReadIsLeftOutAndReported)
{
    Wezwania b;
    // The right is taken away only after the fixture has filled in the address through adres().
    b.sql(QStringLiteral("REVOKE ALL ON KL_KONTAKT FROM KELM"));
    auto q = b.salda();
    // Emptied here so that the count of 1 below covers only messages raised from the dialog and
    // the report onwards.
    b.boxes.clear();
    auto dlg = odpowiedz(QDate(kRok, 6, 30), QStringLiteral("0"), false);
    auto r = raport(QStringLiteral("Tfrm106"), q.get(), b.lista106());
    const auto s = strony(*r);
    // The failure costs the letter, not the run: one page is still laid out, without the demand's
    // heading.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(sklej(s[0]).contains(QStringLiteral("WEZWANIE")));
    ASSERT_EQ(b.boxes.count(), 1);
    EXPECT_TRUE(b.boxes.last().text.startsWith(QStringLiteral("Nie odczytano adresata konta %1;").arg(b.t.a)));
}

} // namespace
