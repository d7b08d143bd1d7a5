// The items open on a day: by payment date with their balance (101), and each item with the
// summary of a date of two items or more (115, 116).
#include "rozliczenia.h"

#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Renders the open-item reports Tfrm101 and Tfrm115 as at 31 March and checks their page texts and
// their failure on a bad condition. The fixture posts items for two payment dates, and the
// parameter lines give the report its day, account range and extra condition. The same balances
// query is passed to each run in a test, while what is printed is steered by those lines and by
// the optional date argument.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

// 5 March gets two items on two accounts and 7 March gets one, so a date with a summary and a date
// without one are both at hand.
struct NaDzien : Baza {
    NaDzien()
    {
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1234.50"), QStringLiteral("F/1"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("40.00"), QStringLiteral("F/2"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("25.00"), QStringLiteral("G/1"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 7));
        // Outside the range of accounts.
        t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("70.00"), QStringLiteral("H/1"),
                 QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    }
    // The day, the two account bounds already quoted as SQL literals, an extra condition left
    // blank, and the end mark. The failure test puts its bad condition into index 3.
    static QStringList linie() { return {QStringLiteral("%1/03/31").arg(kRok), QStringLiteral("'201-00001'"), QStringLiteral("'201-00002'"), QString(), QStringLiteral("PARAMS_END")}; }
};

TEST(NaDzien, ByPaymentDateAndItemByItem)
{
    NaDzien b;
    auto q = b.salda();
    const QString f = dmMain->PobierzFormatDaty();
    {
        // For 5 March the row nets both accounts: 1234.50 - 40.00 = 1194.50 on the debit side,
        // with 0,00 on the credit side.
        auto r = raport(QStringLiteral("Tfrm101"), q.get(), NaDzien::linie(), {}, true);
        EXPECT_EQ(r->title, QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEŃ %1/03/31").arg(kRok));
        const QString t = sklej(strony(*r)[0]);
        EXPECT_TRUE(t.contains(sys::formatDate(f, QDate(kRok, 3, 5)) + QStringLiteral("|1234,50|40,00|1 194,50|0,00|")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(sys::formatDate(f, QDate(kRok, 3, 7)) + QStringLiteral("|0,00|25,00|0,00|25,00|")));
        // The 70.00 on 202-00001 is due on 5 March too, so only the account range keeps it out.
        EXPECT_FALSE(t.contains(QStringLiteral("70,00")));
    }
    {
        auto r = raport(QStringLiteral("Tfrm115"), q.get(), NaDzien::linie(), {}, true);
        const QString t = sklej(strony(*r)[0]);
        // Both amounts in the same mask; the date of two items summed, the date of one not.
        EXPECT_TRUE(t.contains(QStringLiteral("|1 234,50|0,00|")) && t.contains(QStringLiteral("|0,00|40,00|"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|Suma WN|1 234,50|Suma MA|40,00|Saldo WN|1 194,50|Saldo MA|0,00|PODSUMOWANIE Z DNIA ")
                               + sys::formatDate(f, QDate(kRok, 3, 5)) + QStringLiteral(" : |")))
            << t.toStdString();
        // 7 March has a single item, which leaves 5 March as the one date with a summary.
        EXPECT_EQ(t.count(QStringLiteral("PODSUMOWANIE")), 1);
    }
    {
        // A date as the extra argument narrows the list to that payment date, here to G/1 alone.
        auto r = raport(QStringLiteral("Tfrm115"), q.get(), NaDzien::linie(), QStringLiteral("%1-03-07").arg(kRok), true);
        const QString t = sklej(strony(*r)[0]);
        EXPECT_TRUE(t.contains(QStringLiteral("|G/1|")));
        EXPECT_FALSE(t.contains(QStringLiteral("|F/1|")));
    }
}

// A condition the statement cannot take: the error is shown, no empty report is printed.
TEST(NaDzien, AnUnreadableListIsReportedNotPrintedEmpty)
{
    NaDzien b;
    auto q = b.salda();
    QStringList linie = NaDzien::linie();
    // An unknown column makes the statement itself fail, which differs from a valid condition that
    // matches no rows.
    linie[3] = QStringLiteral("NIE_MA_TAKIEJ_KOLUMNY = 1");
    for (const char *klasa : {"Tfrm101", "Tfrm115"}) {
        try {
            raport(QString::fromLatin1(klasa), q.get(), linie, {}, true);
            // Reached only when the report raised nothing. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << klasa;
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("nie odczytano rozrachunków na dzień"))) << e.what();
        }
    }
}

} // namespace
