// Interest notes: a note per account of the interest list, its bills' interest rows with each
// bill's own sums, the reminder fee and the banks, and the one account's note.
#include "rozliczenia.h"

#include "printouts/tfrmrozrachunkidatakonto.h"
#include "testing/responder.h"

#include <sys/decimal.h>
#include <sys/formats.h>

#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace rozliczenia;

QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }
QString kwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d); }

struct Noty : Baza {
    Noty()
    {
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
        sql(QStringLiteral("UPDATE JV_PLANKONT SET NALEZ_ZOB = 1 WHERE ID IN (?, ?)"), {t.a, t.b});
        // 36.60% to the end of February, twice that from March: bills due in February run
        // through both periods.
        stopa(QDate(kRok, 1, 1), QDate(kRok, 2, 28), QStringLiteral("36.60"));
        stopa(QDate(kRok, 3, 1), QDate(kRok, 12, 31), QStringLiteral("73.20"));
        pozycja(t.a, QStringLiteral("1000.00"), QStringLiteral("FV/1"), QDate(kRok, 2, 13));
        pozycja(t.a, QStringLiteral("500.00"), QStringLiteral("FV/2"), QDate(kRok, 2, 20));
        pozycja(t.a, QStringLiteral("300.00"), QStringLiteral("FV/3"), QDate(kRok, 3, 5));
        // Not yet due on the day.
        pozycja(t.b, QStringLiteral("200.00"), QStringLiteral("FV/9"), QDate(kRok, 3, 20));
        sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, DATA_DODANIA) VALUES (1, '11 1111', 'Bank B', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, DATA_DODANIA) VALUES (2, '22 2222', 'Bank A', CURRENT_TIMESTAMP)"));
    }
    void stopa(const QDate &od, const QDate &doDnia, const QString &stawka)
    {
        sql(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES "
                           "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, CAST(? AS NUMERIC(15,2)), 'TEST', CURRENT_TIMESTAMP)"),
            {od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate), stawka});
    }
    void pozycja(int konto, const QString &wn, const QString &rach, const QDate &plat)
    {
        sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
                           "PAROWANY, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
                           "?, 1, 0, CAST(? AS NUMERIC(15,2)), 0, -1, ?, 0, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {konto, wn, rach, plat.toString(Qt::ISODate), plat.toString(Qt::ISODate)});
    }
    // The interest list's query as the window holds it: open bills as at 15 March, with sums.
    std::unique_ptr<fb::Query> lista()
    {
        dmMain->tsnGlowna->commitRetaining();
        auto q = std::make_unique<fb::Query>(dmMain->dbGlowna, dmMain->tsnGlowna);
        q->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ODSETKI_WYKAZ(:KONTO,:ROZ,:DATA_1,:DATA_2,:SUMA)"),
                              QStringLiteral(" WHERE ID > 0 "), QStringLiteral("ORDER BY KONTO COLLATE PXW_PLK")});
        q->paramByName(QStringLiteral("KONTO")).setValue(0);
        q->paramByName(QStringLiteral("ROZ")).setValue(0);
        q->paramByName(QStringLiteral("DATA_1")).setValue(QDateTime(QDate(kRok, 3, 15), QTime()));
        q->paramByName(QStringLiteral("DATA_2")).clear();
        q->paramByName(QStringLiteral("SUMA")).setValue(1);
        q->open();
        return q;
    }
    // The interest of each bill straight from the procedure, as the note should total it.
    std::map<QString, std::vector<sys::Decimal>> odsetki(int konto)
    {
        std::map<QString, std::vector<sys::Decimal>> w;
        for (const QString &l : wiersze(QStringLiteral("SELECT NUMER_RACH, ODSETKI_WN FROM JV_ODSETKI_WYKAZ(?, 0, ?, NULL, 0) "
                                                       "WHERE ODSETKI_WN > 0"),
                                        {konto, QDateTime(QDate(kRok, 3, 15), QTime())})) {
            const QStringList p = l.split(QLatin1Char(' '));
            w[p[0]].push_back(*sys::Decimal::parse(p[1]));
        }
        return w;
    }
};

testenv::DialogHandler odpowiedz(const QString &numer, const QString &oplata, bool banki, bool anuluj = false)
{
    return testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [=](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
        if (anuluj) {
            s->actAnuluj->trigger();
            return;
        }
        s->dtpData->setDate(QDate(kRok, 3, 16));
        s->edtParam1->setText(numer);
        s->edtKwota->setText(oplata);
        if (banki)
            s->actCheckAll->trigger();
        s->actOk->trigger();
    });
}

TEST(Noty, ANotePerAccountWithEachBillsOwnSumsTheFeeAndTheBanks)
{
    Noty b;
    const auto ods = b.odsetki(b.t.a);
    ASSERT_EQ(ods.at(QStringLiteral("FV/1")).size(), 2u);
    ASSERT_EQ(ods.at(QStringLiteral("FV/2")).size(), 2u);
    ASSERT_EQ(ods.at(QStringLiteral("FV/3")).size(), 1u);
    sys::Decimal razem;
    std::map<QString, sys::Decimal> sumy;
    for (const auto &[rach, w] : ods)
        for (const sys::Decimal &d : w) {
            sumy[rach] += d;
            razem += d;
        }

    auto q = b.lista();
    auto dlg = odpowiedz(QStringLiteral("12/2010"), QStringLiteral("15"), true);
    auto r = raport(QStringLiteral("Tfrm118"), q.get(), {QStringLiteral("0"), QStringLiteral("PARAMS_END")}, -1);
    ASSERT_TRUE(dlg.fired());
    const auto s = strony(*r);
    // Beta's bill is not due by the day: the list has no row of it, so no note.
    ASSERT_EQ(s.size(), 1u);
    const QString alfa = sklej(s[0]);
    EXPECT_TRUE(alfa.startsWith(QStringLiteral("Alfa Spółka z o.o.|30-001   Kraków|Długa   5|NOTA NR : |12/2010|Z DNIA :|")
                                + sys::formatDate(dmMain->PobierzFormatDaty(), QDate(kRok, 3, 16))))
        << alfa.toStdString();
    EXPECT_TRUE(alfa.contains(QStringLiteral("Na podstawie art. 481 Kodeksu Cywilnego")));
    // A bill of two rows closes with its own sums (not the note's so far); a bill of one, with none.
    const QString fv1 = QStringLiteral("|") + kwota(sumy[QStringLiteral("FV/1")]) + QStringLiteral("|0,00|FV/2|");
    const QString fv2 = QStringLiteral("|") + kwota(sumy[QStringLiteral("FV/2")]) + QStringLiteral("|0,00|FV/3|");
    EXPECT_TRUE(alfa.contains(fv1)) << fv1.toStdString() << "\n" << alfa.toStdString();
    EXPECT_TRUE(alfa.contains(fv2)) << fv2.toStdString();
    EXPECT_EQ(alfa.count(QStringLiteral("|FV/3|")), 1);
    const QString fv3 = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), ods.at(QStringLiteral("FV/3"))[0]);
    EXPECT_TRUE(alfa.contains(QStringLiteral("|") + fv3 + QStringLiteral("|Kwota upomnienia|15,00|RAZEM|") + kwota(razem)
                              + QStringLiteral("|0,00|") + kwota(razem + sys::Decimal(15, 0)) + QLatin1Char('|')))
        << alfa.toStdString();
    EXPECT_TRUE(alfa.contains(QStringLiteral("KWOTA DO UREGULOWANIA : ") + kwota(razem + sys::Decimal(15, 0))));
    EXPECT_TRUE(alfa.contains(QStringLiteral("rachunek :\n\n     Bank A     22 2222\n     Bank B     11 1111\n\nw ciągu 7 dni")));
    EXPECT_FALSE(alfa.contains(QStringLiteral("201-00002")));
    // A second run gives the same pages.
    EXPECT_EQ(strony(*r), s);
}

// 119: the current row's account only; a cancelled dialog leaves the lines to fill in by hand.
TEST(Noty, TheOneAccountsNoteAndACancelledDialog)
{
    Noty b;
    auto q = b.lista();
    auto dlg = odpowiedz({}, {}, false, true);
    auto r = raport(QStringLiteral("Tfrm118"), q.get(), {QStringLiteral("0"), QStringLiteral("PARAMS_END")}, b.t.a);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("NOTA NR : |") + QString(26, QLatin1Char('_')) + QStringLiteral("|Z DNIA :|")
                           + QString(28, QLatin1Char('_'))));
    EXPECT_FALSE(t.contains(QStringLiteral("Kwota upomnienia")));
    EXPECT_TRUE(t.contains(QStringLiteral("rachunek :\n\n\nw ciągu 7 dni")));
    EXPECT_FALSE(t.contains(QStringLiteral("201-00002")));
}

} // namespace

namespace {

// 122 and 123: the interest list as the window shows it, with the group sums.
TEST(Noty, TheInterestListsPlainAndDetailed)
{
    Noty b;
    b.pozycja(b.t.b, QStringLiteral("2000.00"), QStringLiteral("FV/8"), QDate(kRok, 3, 10));
    const auto ods = b.odsetki(b.t.a);
    sys::Decimal alfa;
    for (const auto &[rach, w] : ods)
        for (const sys::Decimal &d : w)
            alfa += d;
    auto q = b.lista();
    {
        // The detailed view: a row per bill and interest period.
        q->close();
        q->paramByName(QStringLiteral("SUMA")).setValue(0);
        q->open();
        auto r = raport(QStringLiteral("Tfrm123"), q.get(), {QStringLiteral("1"), QStringLiteral("ODSETKI SZCZEGÓŁOWO"), QStringLiteral("PARAMS_END")},
                        {}, true);
        EXPECT_EQ(r->title, QStringLiteral("ODSETKI SZCZEGÓŁOWO"));
        const QString t = sklej(strony(*r)[0]);
        // Alfa's five rows end in its total, each of its three bills counted once however many
        // rate periods it spans; Beta's one row has none. The page sums count each bill once too.
        EXPECT_TRUE(t.contains(QStringLiteral("|Razem 201-00001|1 800,00|0,00|") + kwota(alfa) + QStringLiteral("|0,00|")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|Razem|0,00|3 800,00|3 800,00|"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Razem 201-00002")));
    }
    {
        auto r = raport(QStringLiteral("Tfrm122"), q.get(), {QStringLiteral("0"), QString(), QStringLiteral("PARAMS_END")}, {}, true);
        EXPECT_EQ(r->title, QStringLiteral("WYKAZ NALICZONYCH ODSETEK "));
        const QString t = sklej(strony(*r)[0]);
        EXPECT_EQ(t.count(QStringLiteral("|Podsumowanie konta 201|")), 1) << t.toStdString();
    }
}

} // namespace

namespace {

TEST(Noty, ANoteWhoseAddresseeCannotBeReadIsLeftOutAndReported)
{
    Noty b;
    b.sql(QStringLiteral("REVOKE ALL ON KL_KONTAKT FROM KELM"));
    auto q = b.lista();
    b.boxes.clear();
    auto dlg = odpowiedz({}, {}, false, true);
    auto r = raport(QStringLiteral("Tfrm118"), q.get(), {QStringLiteral("0"), QStringLiteral("PARAMS_END")}, -1);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(sklej(s[0]).contains(QStringLiteral("NOTA NR")));
    ASSERT_EQ(b.boxes.count(), 1);
    EXPECT_TRUE(b.boxes.last().text.startsWith(QStringLiteral("Nie odczytano adresata konta 201-00001")));
}

} // namespace
