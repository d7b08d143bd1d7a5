// Closing the VAT registers month by month: the month offered and the one reopened, the
// emergency password and the rights, the month's goods receipts posted with the closing in one
// transaction, a closing refused whole (a warehouse without a template, a posting the ledger
// refuses, a process killed half way), and the lock a closed month puts on its invoices.

#include "faktury.h"

#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/zamkniecievat.h"

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using faktury::Faktury;
using testenv::Button;

// A warehouse M01 with its purchase template, and the chart's accounts it posts to.
struct Magazyn {
    explicit Magazyn(Faktury &f)
    {
        f.konto(QStringLiteral("330"));
        f.konto(QStringLiteral("300"));
        id = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M01', '330', '300')"));
        // A sales template of the same warehouse is never used.
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '2', 'M01', '731', '330')"));
    }
    int id = 0;
};

QString zamkniete(Faktury &f)
{
    return f.wiersze(QStringLiteral("SELECT COALESCE(LIST(ID, ','), '') FROM (SELECT ID FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 AND ZAVATOWANY = 1 "
                                    "ORDER BY ID)"))
        .value(0);
}

struct StanMiesiecy {
    const char *nazwa;
    int zamknieteDo;
    int oferowany;
    const char *panel;
    bool zamknijWidoczny;
    bool wycofajWidoczny;
    const char *poWycofaniu;
};

class Miesiace : public ::testing::TestWithParam<StanMiesiecy> {};

TEST_P(Miesiace, TheWindowOffersTheFirstOpenMonthAndReopensTheLastClosed)
{
    const StanMiesiecy &p = GetParam();
    Faktury f;
    f.zamknijVat(p.zamknieteDo);
    TfrmZamkniecieRejestru okno;
    EXPECT_EQ(okno.iMiesiac, p.oferowany);
    EXPECT_EQ(okno.pnlMiesiac->text(), QString::fromUtf8(p.panel));
    EXPECT_EQ(!okno.btnZamknijRejestr->isHidden(), p.zamknijWidoczny);
    EXPECT_EQ(!okno.btnWycofajZamkniecie->isHidden(), p.wycofajWidoczny);
    if (!p.wycofajWidoczny)
        return;
    okno.zamkniecie->hasloAwaryjne = [] { return true; };
    f.boxes.answer(Button::Yes);
    okno.btnWycofajZamkniecie->click();
    EXPECT_EQ(zamkniete(f), QString::fromLatin1(p.poWycofaniu));
    EXPECT_EQ(f.boxes.last().text.left(42), QStringLiteral("Czy wycofujesz się z zamkniętego  miesiąca"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? AND DATA_ZAMKNIECIA_VAT = CURRENT_DATE"),
                        {p.zamknieteDo})
                  .toInt(),
              1);
    EXPECT_EQ(DM->iOstatniOkresVat, p.zamknieteDo - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zamkniecie, Miesiace,
    ::testing::Values(StanMiesiecy{"none", 0, 1, "Styczeń 2010", true, false, ""},
                      StanMiesiecy{"toMarch", 3, 4, "Kwiecień 2010", true, true, "1,2"},
                      StanMiesiecy{"wholeYear", 12, 13, "Zamknięty rok", false, true, "1,2,3,4,5,6,7,8,9,10,11"}),
    [](const auto &info) { return std::string(info.param.nazwa); });

TEST(ZamkniecieVat, ReopeningNeedsThePasswordAndTheDeleteRight)
{
    Faktury f;
    f.zamknijVat(3);
    CZamkniecieVat z;
    z.hasloAwaryjne = [] { return false; };
    EXPECT_FALSE(z.bWycofaj());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Błąd."));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie dokonano wycofania z zamknięcia m-ca!"));
    EXPECT_EQ(zamkniete(f), QStringLiteral("1,2,3"));

    // Change and add rights (level 2) close but do not reopen, even with the password.
    f.uzytkownikZPrawami(CZamkniecieVat::sKlasaOkna(), 1, 1, 1, 0);
    z.hasloAwaryjne = [] {
        ADD_FAILURE() << "the password is not asked without the right";
        return true;
    };
    EXPECT_FALSE(z.bWycofaj());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(zamkniete(f), QStringLiteral("1,2,3"));
    f.boxes.answer(Button::Yes);
    EXPECT_TRUE(z.bZamknij());
    EXPECT_EQ(zamkniete(f), QStringLiteral("1,2,3,4"));

    // A view right alone closes nothing.
    f.uzytkownikZPrawami(CZamkniecieVat::sKlasaOkna(), 1, 0, 0, 0);
    EXPECT_FALSE(z.bZamknij());
    EXPECT_EQ(zamkniete(f), QStringLiteral("1,2,3,4"));
}

// The month's receipts without a ledger document go into one bookkeeping order with the
// closing; the month's invoices are locked for every connection afterwards.
TEST(ZamkniecieVat, TheClosingPostsTheMonthsReceipts)
{
    Faktury f;
    Magazyn m(f);
    f.zamknijVat(3);
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    const int fz = f.faktura(false, rej, QStringLiteral("FV/4"), 4);
    const int duze = f.przyjecie(false, m.id, 7, QStringLiteral("123456.78"), fz, 4);
    const int male = f.przyjecie(false, m.id, 8, QStringLiteral("0.004"), 0, 4);
    const int inneMiesiac = f.przyjecie(false, m.id, 9, QStringLiteral("10.00"), 0, 5);
    // The materials program's receipts are not the source here.
    const int zXq = f.przyjecie(true, m.id, 10, QStringLiteral("10.00"), 0, 4);
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();

    CZamkniecieVat z;
    f.boxes.answer(Button::Yes);
    ASSERT_TRUE(z.bZamknij()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zamkniete(f), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow + 1);
    const int dok = f.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM RE_PZ WHERE ID = ?"), {duze}).toInt();
    ASSERT_GT(dok, 0);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU, RODZAJ_ID, OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("4 5 PZ bez faktur ")});
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT w.NAZWA_WYSWIETLANA, m.NAZWA_WYSWIETLANA, CAST(d.KWOTA AS NUMERIC(15,2)), d.TRESC, d.NR_RACH "
                                       "FROM JV_DEKRETY d JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN "
                                       "JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA WHERE d.ID_DOKUMENTU = ?"),
                        {dok}),
              QStringList{QStringLiteral("330 300 123456.78 PZ - bez faktur PZ - 7")});
    // A receipt worth less than a grosz makes no posting and waits; other months wait too.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID FROM RE_PZ WHERE ID_DOKUMENTU_JV IS NULL AND ID IN (?, ?) ORDER BY ID"),
                        {male, inneMiesiac}),
              (QStringList{QString::number(male), QString::number(inneMiesiac)}));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM XQ_DOKUMENTY WHERE ID = ?"), {zXq}).toInt(), 0);
    EXPECT_EQ(f.boxes.last().text.left(30), QStringLiteral("Rejestr VAT został zamknięty! "));
    EXPECT_EQ(DM->iOstatniOkresVat, 4);

    // Another connection cannot change the closed month's invoice.
    EXPECT_ANY_THROW(f.sql(QStringLiteral("UPDATE DOK_FZ SET NR_FAKTURY = 'ZMIANA' WHERE ID = ?"), {fz}));

    // A month without receipts closes after saying so.
    f.boxes.answer(Button::Yes);
    const int przedPiatym = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    f.sql(QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {dok, inneMiesiac});
    ASSERT_TRUE(z.bZamknij());
    EXPECT_TRUE(f.boxes.texts().contains(QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: 5")));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), przedPiatym);
}

// A closing that cannot post every receipt leaves the month open and nothing posted.
TEST(ZamkniecieVat, ARefusedClosingLeavesTheMonthOpenAndNothingPosted)
{
    Faktury f;
    Magazyn m(f);
    const int bezSzablonu = f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi"));
    const int dobre = f.przyjecie(false, m.id, 7, QStringLiteral("50.00"), 0, 1);
    f.przyjecie(false, bezSzablonu, 9, QStringLiteral("20.00"), 0, 1);
    f.przyjecie(false, bezSzablonu, 11, QStringLiteral("30.00"), 0, 1);
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    CZamkniecieVat z;
    f.boxes.answer(Button::Yes);
    EXPECT_FALSE(z.bZamknij());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie wszystkie PZ zostaną zaksięgowane !"));
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Brak w tablicy dekretacji szablonu dla magazynu M02 (PZ nr 9, 11)")))
        << f.boxes.last().text.toStdString();
    EXPECT_EQ(zamkniete(f), QString());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM RE_PZ WHERE ID = ?"), {dobre}).toInt(), 0);

    // The template added, the ledger refuses the second posting: the first goes too.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M02', '330', '300')"));
    f.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA_PZ 'odmowa dekretu PZ'"));
    f.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_PZ_BI FOR JV_DEKRETY BEFORE INSERT AS BEGIN "
                         "IF (NEW.KWOTA = 20) THEN EXCEPTION TEST_ODMOWA_PZ; END"));
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA_PZ TO KELM"));
    f.boxes.answer(Button::Yes);
    EXPECT_FALSE(z.bZamknij());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga! "));
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("odmowa dekretu PZ"))) << f.boxes.last().text.toStdString();
    EXPECT_EQ(zamkniete(f), QString());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_PZ WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
}

const char *const kZadanie = "KELM_TEST_ZAMKNIECIE_PRZERWIJ";
// Where the child stops: after the receipt posting of this ordinal, "koniec" once the closing
// has returned, "zaraz" nowhere (it says where its database is and goes on, so the kill lands
// wherever the closing has got to).
const char *const kPunkt = "KELM_TEST_ZAMKNIECIE_PUNKT";
constexpr int kPrzyjec = 3;

void stop(const Faktury &f, int dokumentow)
{
    std::printf("STOP|%s|%d\n", qPrintable(f.inst.companyDb), dokumentow);
    std::fflush(stdout);
}

// The child: closes month 1 with three receipts and stops where the parent asked.
// The closing and the reopening work in the caller's transaction and leave its end to the
// caller: rolled back, neither the month's mark nor the receipts' postings remain; committed,
// both do; the refusal for a warehouse without a template names its receipts.
TEST(ZamkniecieVat, TheClosingAndReopeningWorkInTheCallersTransaction)
{
    Faktury f;
    Magazyn m(f);
    const int pz = f.przyjecie(false, m.id, 7, QStringLiteral("50.00"), 0, 1);
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    const QString sLink = QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM RE_PZ WHERE ID = ?");
    fb::Database *db = dmMain->dbGlowna;
    {
        fb::Transaction tr(db);
        const CZamkniecieVat::Zamkniecie z = CZamkniecieVat::zamknijMiesiac(db, &tr, 1);
        EXPECT_EQ(z.iPrzyjec, 1);
        EXPECT_EQ(z.iDekretow, 1);
        EXPECT_TRUE(tr.inTransaction()) << "the caller ends it";
        tr.rollback();
    }
    EXPECT_EQ(zamkniete(f), QString());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_EQ(f.wartosc(sLink, {pz}).toInt(), 0);
    {
        fb::Transaction tr(db);
        CZamkniecieVat::zamknijMiesiac(db, &tr, 1);
        tr.commit();
    }
    EXPECT_EQ(zamkniete(f), QStringLiteral("1"));
    EXPECT_GT(f.wartosc(sLink, {pz}).toInt(), 0);
    {
        fb::Transaction tr(db);
        EXPECT_THROW(CZamkniecieVat::zamknijMiesiac(db, &tr, 1), BladDekretu) << "closed already";
        EXPECT_THROW(CZamkniecieVat::wycofajMiesiac(db, &tr, 2), BladDekretu) << "not closed";
        CZamkniecieVat::wycofajMiesiac(db, &tr, 1);
        tr.rollback();
    }
    EXPECT_EQ(zamkniete(f), QStringLiteral("1")) << "the reopening rolled back";

    const int bezSzablonu = f.magazyn(QStringLiteral("M02"), QStringLiteral("Bez szablonu"));
    f.przyjecie(false, bezSzablonu, 9, QStringLiteral("20.00"), 0, 2);
    fb::Transaction tr(db);
    try {
        CZamkniecieVat::zamknijMiesiac(db, &tr, 2);
        ADD_FAILURE() << "a receipt without a template closed";
    } catch (const CZamkniecieVat::BrakSzablonu &e) {
        EXPECT_EQ(e.braki(), (QMap<QString, QStringList>{{QStringLiteral("M02"), {QStringLiteral("9")}}}));
    }
    tr.rollback();
    EXPECT_EQ(zamkniete(f), QStringLiteral("1"));
}

TEST(PrzerwaneZamkniecie, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    const QString punkt = qEnvironmentVariable(kPunkt, QStringLiteral("1"));
    auto *f = new Faktury; // never freed: the process is killed with it
    Magazyn m(*f);
    for (int i = 1; i <= kPrzyjec; ++i)
        f->przyjecie(false, m.id, i, QStringLiteral("%1.00").arg(10 * i), 0, 1);
    const int dokumentow = f->wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    CZamkniecieVat z;
    int dekretow = 0;
    z.poDekrecie = [&](int) {
        if (QString::number(++dekretow) == punkt) {
            stop(*f, dokumentow);
            std::getchar(); // the parent kills the process here
        }
    };
    if (punkt == QLatin1String("zaraz"))
        stop(*f, dokumentow);
    f->boxes.setFallback(Button::Ok);
    f->boxes.answer(Button::Yes);
    const bool bZamkniety = z.bZamknij();
    if (punkt == QLatin1String("koniec"))
        stop(*f, dokumentow);
    EXPECT_TRUE(bZamkniety);
    std::getchar(); // closed: the parent kills the process here
}

// Killed anywhere in the closing, the month is either closed with every receipt posted once or
// open with nothing of the closing written.
TEST(PrzerwaneZamkniecie, AKilledClosingLeavesTheMonthOpen)
{
    struct Punkt {
        const char *punkt;
        int zamkniety; // 1 closed, 0 open, -1 either
    };
    for (const Punkt &p : {Punkt{"1", 0}, Punkt{"3", 0}, Punkt{"koniec", 1}, Punkt{"zaraz", -1}, Punkt{"zaraz", -1}}) {
        SCOPED_TRACE(p.punkt);
        testenv::EnvVar punkt(kPunkt, QByteArray(p.punkt));
        QString dlaczego;
        const QList<QByteArray> pola =
            testenv::killChildAtStop(QStringLiteral("PrzerwaneZamkniecie.DISABLED_Dziecko"), kZadanie, &dlaczego);
        ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
        const QString baza = QString::fromLocal8Bit(pola[1]);
        const int dokumentow = pola[2].toInt();
        const int zamkniety =
            testenv::runStatement(baza, QStringLiteral("SELECT ZAVATOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toInt();
        if (p.zamkniety >= 0) {
            EXPECT_EQ(zamkniety, p.zamkniety);
        }
        const int powiazane =
            testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM RE_PZ P JOIN JV_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU_JV"))
                .toInt();
        const int nowe = testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt() - dokumentow;
        const QString suma = testenv::runStatement(baza, QStringLiteral("SELECT CAST(COALESCE(SUM(KWOTA), 0) AS VARCHAR(20)) "
                                                                        "FROM JV_DEKRETY WHERE ID_DOKUMENTU IN "
                                                                        "(SELECT ID_DOKUMENTU_JV FROM RE_PZ)"))
                                 .toString();
        if (zamkniety == 1) {
            EXPECT_EQ(powiazane, kPrzyjec);
            EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM RE_PZ WHERE ID_DOKUMENTU_JV IS NULL")).toInt(), 0);
            EXPECT_GE(nowe, 1);
            EXPECT_EQ(suma, QStringLiteral("60.00"));
        } else {
            EXPECT_EQ(zamkniety, 0);
            EXPECT_EQ(nowe, 0);
            EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM RE_PZ WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(),
                      0);
            EXPECT_EQ(suma, QStringLiteral("0.00"));
        }
        testenv::removeKilledChildFolder(baza);
    }
}

} // namespace
