// The printout data module: what it reads at login (address lines, fiscal year, the posting
// order flag), the catalogue it offers, and the helpers the report forms build texts with.
#include "testing/sesja.h"

#include "testing/responder.h"

#include "printouts/crep.h"
#include "printouts/crepitem.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmreportsummary.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>

#include <fb/query.h>
#include <report/report.h>
#include <sys/formats.h>

#include <gtest/gtest.h>

using namespace testenv;

namespace {

// The data module reads its settings when it is created, so a test first changes the database,
// then calls utworz(), then looks at dmRep. Tests that run through several cases reset rep after
// each one, so that the next module reads the new values.
class TdmRepTest : public ::testing::Test {
protected:
    // A failed login is fatal here, and the test body is then skipped instead of running against a
    // missing session.
    void SetUp() override { ASSERT_TRUE(s.zalogujAdmina()); }
    // The module goes while the session it reads from is still open. The member order gives the
    // same result, since rep is declared last and destroyed first.
    void TearDown() override { rep.reset(); }
    // Creating CRep is what sets the global dmRep; the tests never build the data module directly.
    void utworz() { rep = std::make_unique<CRep>(nullptr); }
    // Reduces the entries offered to a caller to their printout numbers and keeps their order, so
    // that one comparison covers both the choice and the sequence. Without a variant, -1 is passed
    // on.
    std::vector<int> numery(const QString &klasa, int wariant = -1)
    {
        std::vector<int> n;
        for (const CRepItem *w : dmRep->wpisyDla(klasa, wariant))
            n.push_back(w->iNumer);
        return n;
    }
    sesja::Sesja s;
    Responder responder;
    std::unique_ptr<CRep> rep;
};

TEST_F(TdmRepTest, ModuleObjectCreatesAndFreesTheDataModuleOnTheCompanyDatabase)
{
    utworz();
    ASSERT_NE(dmRep, nullptr);
    EXPECT_TRUE(dmRep->dbYear->connected());
    // The module's own connection must lead to the same database file as the one the main module
    // is logged in to.
    EXPECT_EQ(dmRep->dbYear->databaseName(), dmMain->PobierzSciezke());
    EXPECT_FALSE(dmRep->dbMain->connected());
    EXPECT_EQ(dmRep->sRokObrachunkowy(), QString::number(kInstallationYear));
    EXPECT_EQ(dmRep->sMaska(), QStringLiteral("### ### ### ### ##0.00"));
    EXPECT_EQ(dmRep->katalog().size(), 90u);
    rep.reset();
    // Destroying the CRep object also clears the global, so code that tests dmRep for null never
    // sees a freed module.
    EXPECT_EQ(dmRep, nullptr);
}

TEST_F(TdmRepTest, CompanyNameSplitsAtHalfItsDeclaredWidthAndTheFlatFollowsTheBuilding)
{
    struct Przypadek { const char *nazwa; int dlugosc; const char *lokal; QString linia1, linia2, ulica; };
    // The letter changes exactly at the 127th character. A split one place off would leave a Ż on
    // the first line or an A on the second. The 200 characters thus give lines of 127 and 73.
    const QString dluga = QString(127, QLatin1Char('A')) + QString(73, QChar(0x017B));
    // A name of exactly 127 characters fills the first line and must leave the second one empty.
    const QString krotka = QString(127, QLatin1Char('B'));
    const Przypadek przypadki[] = {
        {"200 znaków, z lokalem", 200, "4", dluga.left(127), dluga.mid(127), QStringLiteral("Długa   12/4")},
        {"127 znaków, bez lokalu", 127, nullptr, krotka, QString(), QStringLiteral("Długa   12")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString nazwa = p.dlugosc == 200 ? dluga : krotka;
        // A null lokal is bound as SQL NULL. The street line then ends with the building number,
        // 12, while flat 4 gives 12/4.
        s.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = ?, KOD_POCZT = '00-950', MIEJSCOWOSC = 'Łódź', "
                               "ULICA = 'Długa', BUDYNEK = '12', LOKAL = ?"),
                {nazwa, p.lokal ? QVariant(QString::fromLatin1(p.lokal)) : QVariant()});
        utworz();
        EXPECT_EQ(dmRep->sNazwa1(), p.linia1);
        EXPECT_EQ(dmRep->sNazwa2(), p.linia2);
        EXPECT_EQ(dmRep->sMiejscowosc(), QStringLiteral("00-950   Łódź"));
        EXPECT_EQ(dmRep->sUlica(), p.ulica);
        rep.reset();
    }
}

TEST_F(TdmRepTest, WithoutTheCompanyRowTheAddressLinesAreUnderscores)
{
    s.admin(QStringLiteral("DELETE FROM AD_FIRMA"));
    utworz();
    // With no company row, all four lines become a rule of 56 underscores, leaving room on the
    // paper to fill the data in by hand.
    const QString kreski(56, QLatin1Char('_'));
    for (const QString &l : {dmRep->sNazwa1(), dmRep->sNazwa2(), dmRep->sMiejscowosc(), dmRep->sUlica()})
        EXPECT_EQ(l, kreski);
}

TEST_F(TdmRepTest, PostingOrderFlagFollowsTheLedgerSetting)
{
    struct Przypadek { QVariant numer; bool flaga; };
    // A NULL setting counts as switched off, the same as 0.
    for (const Przypadek &p : {Przypadek{1, true}, Przypadek{0, false}, Przypadek{QVariant(), false}}) {
        s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET NUMER_RDOK = ? WHERE ID = 0"), {p.numer});
        dmMain->tsnGlowna->commitRetaining(); // the session's snapshot sees the change
        utworz();
        EXPECT_EQ(dmRep->bNumerRDok(), p.flaga) << p.numer.toString().toStdString();
        rep.reset();
    }
}

TEST_F(TdmRepTest, CatalogueOffersEntriesByExactClassAndVariantInRegistrationOrder)
{
    utworz();
    EXPECT_EQ(numery(QStringLiteral("TfrmDokumenty")), (std::vector<int>{3, 4, 9, 10, 11, 17}));
    // Class names are matched with regard to case, so the lower-case spelling finds nothing.
    EXPECT_TRUE(numery(QStringLiteral("tfrmdokumenty")).empty());
    EXPECT_EQ(numery(QStringLiteral("TfrmSprawRB"), 0), (std::vector<int>{302, 303, 307}));
    EXPECT_EQ(numery(QStringLiteral("TfrmSprawRB"), 1), (std::vector<int>{300, 301, 304, 305, 306}));
    EXPECT_EQ(numery(QStringLiteral("TfrmOdsetkiWykaz"), 0), (std::vector<int>{118, 119, 122}));
    // Number 119 is offered in both variants, while 118 and 122 belong to variant 0 and 123 to
    // variant 1.
    EXPECT_EQ(numery(QStringLiteral("TfrmOdsetkiWykaz"), 1), (std::vector<int>{119, 123}));
    // A caller without entries gets an empty list, not an error.
    EXPECT_TRUE(numery(QStringLiteral("TfrmPrzeniesienie")).empty());

    // The position in the catalogue is fixed by the order of registration, so inserting an entry
    // before the seventh breaks this check. The description and the title are separate texts, and
    // the trailing space belongs to both.
    const CRepItem &siodmy = *dmRep->katalog()[6];
    EXPECT_EQ(siodmy.sOpis, QStringLiteral("Stany i obroty kont syntetycznych "));
    EXPECT_EQ(siodmy.sTytul, QStringLiteral("Stany i obroty syntetycznych "));
    const CRepItem &ostatni = *dmRep->katalog().back();
    // 307 also appears above in the list of TfrmSprawRB, so a number alone does not tell under
    // which class an entry is registered.
    EXPECT_EQ(ostatni.iNumer, 307);
    EXPECT_EQ(ostatni.sKlasa, QStringLiteral("TfrmSprawRBDane"));
    EXPECT_EQ(ostatni.sOpis, QStringLiteral("RB-27 sprawozdanie pełne Dz. U. Nr 20 poz. 103 2010 R."));
}

TEST_F(TdmRepTest, LastDayOfMonthCarriesTheFiscalYearAndLeapFebruaries)
{
    struct Przypadek { const char *rok; int miesiac; const char *tekst; };
    // The leap years follow the Gregorian rule: 1900 divides by 100 but not by 400 and has 28 days
    // in February, while 2000 has 29. A month outside 1 to 12 gives the bare year, without the
    // leading space that the full dates carry.
    const Przypadek przypadki[] = {
        {"2008", 2, " 29 lutego 2008"}, {"2010", 2, " 28 lutego 2010"}, {"1900", 2, " 28 lutego 1900"},
        {"2000", 2, " 29 lutego 2000"}, {"2010", 9, " 30 września 2010"}, {"2010", 10, " 31 października 2010"},
        {"2010", 12, " 31 grudnia 2010"}, {"2010", 13, "2010"},          {"2010", 0, "2010"},
    };
    for (const Przypadek &p : przypadki) {
        // The fiscal year's name is kept in the row with ID 0 of the table that also holds the
        // periods.
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET NAZWA = ? WHERE ID = 0"), {QString::fromLatin1(p.rok)});
        // The session's transaction has to be renewed before the module is created, or the module
        // would read the previous case's year.
        dmMain->tsnGlowna->commitRetaining();
        utworz();
        EXPECT_EQ(dmRep->sOstatniDzienMiesiaca(p.miesiac), QString::fromUtf8(p.tekst)) << p.rok << " " << p.miesiac;
        rep.reset();
    }
}

// A year name that is no whole number fails the heading for every month, not a heading of a
// year 0 (a leap year) that no one asked for.
TEST_F(TdmRepTest, LastDayOfMonthFailsWhenTheFiscalYearIsNoWholeNumber)
{
    // The wrong character stands in front, at the end and in the middle, so a conversion that
    // reads just the leading digits is caught as well.
    for (const char *rok : {"R2010", "2010a", "20 10"}) {
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET NAZWA = ? WHERE ID = 0"), {QString::fromLatin1(rok)});
        dmMain->tsnGlowna->commitRetaining();
        utworz();
        // Months 0 and 13 need no day count and would otherwise return the year as it stands; they
        // must fail too.
        for (int miesiac : {0, 2, 5, 13}) {
            // The call is wrapped by hand so that a text returned by mistake shows up in the
            // failure message and the remaining combinations still run.
            try {
                const QString t = dmRep->sOstatniDzienMiesiaca(miesiac);
                ADD_FAILURE() << rok << " " << miesiac << ": " << t.toStdString();
            } catch (const std::invalid_argument &e) {
                // The message has to quote the year name, so that the user can tell which setting
                // to correct.
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(rok))) << e.what();
            }
        }
        rep.reset();
    }
}

TEST_F(TdmRepTest, PeriodNamesAndLedgerSettingsFallBackWhenTheyCannotBeRead)
{
    utworz();
    const QString marzec = s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    EXPECT_EQ(dmRep->sOkresNazwa(3), marzec);
    // There is no period 99, so the name of the session's current period is used instead.
    EXPECT_EQ(dmRep->sOkresNazwa(99), dmMain->PobierzNazweOkresuJV());

    // The first argument is the value to fall back on, the second the column. The fallback x
    // differs from the stored 1, which shows that the column was really read.
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("x"), QStringLiteral("NUMER_RDOK")), QStringLiteral("1"));
    // RODZAJ_JEDN_BUDZ is NULL in the start data.
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("1"), QStringLiteral("RODZAJ_JEDN_BUDZ")), QStringLiteral("1"));
    // An unknown column gives the fallback, and so does a text that is more than a single column
    // name.
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("d"), QStringLiteral("NIE_MA_TAKIEJ")), QStringLiteral("d"));
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("d"), QStringLiteral("1 FROM RDB$DATABASE --")), QStringLiteral("d"));
    // A name of the right shape that is no column of the settings reads nothing from the engine.
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("d"), QStringLiteral("CURRENT_USER")), QStringLiteral("d"));
    // The column name may be written in lower case.
    EXPECT_EQ(dmRep->sPobierzPoleJV(QStringLiteral("x"), QStringLiteral("numer_rdok")), QStringLiteral("1"));
}

TEST_F(TdmRepTest, TwoSidedBalanceOfASyntheticAccountOrOfAnAnalyticAccountsParent)
{
    // Account 201 is synthetic and two-sided. Its analytic account 201-01 has its own flag at 0,
    // so a positive answer for it can come only from the parent. Account 130 is synthetic with the
    // flag off.
    s.firma(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NUMER, NAZWA, NAZWA_WYSWIETLANA, ID_NAD, SYNTETYCZNE, "
                           "SALDO_DWUSTRONNE, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, DODAL, DATA_DODANIA) "
                           "VALUES (9001, '201', 'Rozrachunki', '201', 0, 1, 1, 1, 1, 0, 'T', CURRENT_TIMESTAMP)"));
    s.firma(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NUMER, NAZWA, NAZWA_WYSWIETLANA, ID_NAD, SYNTETYCZNE, "
                           "SALDO_DWUSTRONNE, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, DODAL, DATA_DODANIA) "
                           "VALUES (9002, '201-01', 'Odbiorca', '201-01', 9001, 0, 0, 1, 1, 0, 'T', CURRENT_TIMESTAMP)"));
    s.firma(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NUMER, NAZWA, NAZWA_WYSWIETLANA, ID_NAD, SYNTETYCZNE, "
                           "SALDO_DWUSTRONNE, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, DODAL, DATA_DODANIA) "
                           "VALUES (9003, '130', 'Bank', '130', 0, 1, 0, 1, 0, 0, 'T', CURRENT_TIMESTAMP)"));
    // The accounts were added outside the session's transaction, which sees them after this
    // renewal.
    dmMain->tsnGlowna->commitRetaining();
    utworz();
    EXPECT_TRUE(dmRep->bSprawdzSaldoDwustronne(QStringLiteral("201")));
    EXPECT_FALSE(dmRep->bSprawdzSaldoDwustronne(QStringLiteral("130")));
    // The quotes are part of the number searched for. No account has such a number, so the answer
    // is no, although 201 itself is two-sided.
    EXPECT_FALSE(dmRep->bSprawdzSaldoDwustronne(QStringLiteral("201' OR '1'='1")));
    EXPECT_TRUE(dmRep->bUstalSaldoDwustronne(9001, QStringLiteral("201")));
    EXPECT_TRUE(dmRep->bUstalSaldoDwustronne(9002, QStringLiteral("201-01"))); // the parent's flag
    EXPECT_FALSE(dmRep->bUstalSaldoDwustronne(9003, QStringLiteral("130")));
    // An account that does not exist counts as one-sided.
    EXPECT_FALSE(dmRep->bUstalSaldoDwustronne(123456, QStringLiteral("999")));
}

// The text must be a well-formed decimal with a point, because the parse result is dereferenced
// without a check.
sys::Decimal zl(const char *t) { return *sys::Decimal::parse(QString::fromLatin1(t)); }

TEST(SaldoDwustronne, NormalisesBothPairsAsTheAccountKindSays)
{
    struct Przypadek {
        const char *nazwa;
        int dwustronne;
        const char *we[4]; // start Wn, start Ma, end Wn, end Ma
        const char *wy[4];
    };
    // On a one-sided account the larger side takes the difference: 10 and 4 become 6 and 0, 2 and
    // 9 become 0 and 7. Equal sides cancel out. A pair that already has a zero stays as it is,
    // even when the other side is negative.
    const Przypadek przypadki[] = {
        {"dwustronne: ujemna strona przechodzi na drugą", 1, {"-5", "7", "3", "-2"}, {"0", "5", "2", "0"}},
        {"dwustronne: dodatnie zostają", 1, {"5", "7", "3", "2"}, {"5", "7", "3", "2"}},
        {"jednostronne: większa strona bierze różnicę", 0, {"10", "4", "2", "9"}, {"6", "0", "0", "7"}},
        {"jednostronne: równe dają zera", 0, {"4", "4", "1", "1"}, {"0", "0", "0", "0"}},
        {"jednostronne: para z zerem bez zmian", 0, {"-3", "0", "0", "8"}, {"-3", "0", "0", "8"}},
    };
    for (const Przypadek &p : przypadki) {
        sys::Decimal pw = zl(p.we[0]), pm = zl(p.we[1]), kw = zl(p.we[2]), km = zl(p.we[3]);
        // The four amounts are changed in place. The call takes both debit amounts first and then
        // both credit ones, whereas the table lists each pair as debit and credit; mixing up the
        // two orders would net the start balance against the end balance.
        TdmRep::vUstawSaldoDwustronne(p.dwustronne, pw, kw, pm, km);
        EXPECT_EQ(pw, zl(p.wy[0])) << p.nazwa;
        EXPECT_EQ(pm, zl(p.wy[1])) << p.nazwa;
        EXPECT_EQ(kw, zl(p.wy[2])) << p.nazwa;
        EXPECT_EQ(km, zl(p.wy[3])) << p.nazwa;
    }
}

TEST_F(TdmRepTest, BalanceLabelsShowOneNetFigureUnlessTheAccountIsTwoSided)
{
    utworz();
    report::Report r;
    report::Band *b = r.addBand(report::BandType::Detail, 10);
    // The same two labels serve all the cases, so each call has to overwrite both captions. The
    // second case, for instance, must replace the 1 234,50 left by the first.
    auto *wn = b->add<report::Label>();
    auto *ma = b->add<report::Label>();
    struct Przypadek { bool dwustronne; const char *wn, *ma, *tekstWn, *tekstMa; };
    // Zero is printed as 0.00 with a point, other amounts with a comma. For 10 debit and 4 credit
    // a one-sided account shows 6,00 and 0.00, a two-sided one 10,00 and 4,00.
    const Przypadek przypadki[] = {
        {false, "1234.5", "0", "1 234,50", "0.00"}, {false, "0", "7", "0.00", "7,00"},
        {false, "10", "4", "6,00", "0.00"},        {false, "4", "10", "0.00", "6,00"},
        {false, "4", "4", "0.00", "0.00"},         {true, "10", "4", "10,00", "4,00"},
        {true, "0", "0", "0.00", "0.00"},
    };
    for (const Przypadek &p : przypadki) {
        dmRep->vPodstawSaldo(p.dwustronne, wn, zl(p.wn), ma, zl(p.ma));
        EXPECT_EQ(wn->caption, QString::fromUtf8(p.tekstWn)) << p.wn << "/" << p.ma;
        EXPECT_EQ(ma->caption, QString::fromUtf8(p.tekstMa)) << p.wn << "/" << p.ma;
    }
}

TEST_F(TdmRepTest, DatesOfParameterLinesInThreeFormsAndTheProcessFormatUntouched)
{
    utworz();
    const QString format = dmMain->PobierzFormatDaty();
    // The third form is whatever the session's date format produces, so the sample is built with
    // that format instead of being written out.
    const QString wDacie = sys::formatDate(format, QDate(2010, 3, 7));
    struct Przypadek { QString tekst; QDate data; };
    // With 7 March, a swap of day and month would still be a valid date, 3 July, and would show up
    // as a wrong result. Month 13 and plain words give a null date.
    const Przypadek przypadki[] = {
        {QStringLiteral("2010-03-07"), QDate(2010, 3, 7)},
        {QStringLiteral("07-03-2010"), QDate(2010, 3, 7)},
        {wDacie, QDate(2010, 3, 7)},
        {QStringLiteral("2010-13-07"), QDate()},
        {QStringLiteral("nie data"), QDate()},
    };
    // The short date format is shared by the whole process, so parsing must leave it as it was for
    // other code.
    const QString przed = sys::shortDateFormat();
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(dmRep->tUstalData(p.tekst).date(), p.data) << p.tekst.toStdString();
    EXPECT_EQ(sys::shortDateFormat(), przed);
}

TEST_F(TdmRepTest, IssuerBlockTakesTheCompanysStampRowsOrTheDefaultOnes)
{
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (1, 0, 'Domyślna')"));
    // The company's rows go in out of order, 3 before 2, so the expected lines show sorting by ID
    // and not by insertion. The NULL in row 4 still takes a line, an empty one.
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (3, ?, 'Druga')"), {s.bazaId()});
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (2, ?, 'Pierwsza')"), {s.bazaId()});
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC) VALUES (4, ?, NULL)"), {s.bazaId()});
    utworz();
    report::Report r;
    // The memo starts with an old line, which must be gone after the call.
    auto *memo = r.addBand(report::BandType::PageHeader, 10)->add<report::Memo>(QStringList{"stare"});
    dmRep->vUstalNazwaSprawozdanie(memo);
    EXPECT_EQ(memo->lines, (QStringList{"Pierwsza", "Druga", ""}));

    // Without rows of its own the company gets those of ID_FIRMA 0. The module was not created
    // again, so the stamp rows are read at each call and not kept from login.
    s.admin(QStringLiteral("DELETE FROM AD_PIECZATKA WHERE ID_FIRMA <> 0"));
    dmRep->vUstalNazwaSprawozdanie(memo);
    EXPECT_EQ(memo->lines, (QStringList{"Domyślna"}));

    // A stamp table the statement cannot read: the report being built is told, not handed an
    // empty issuer block as if the company had none.
    s.admin(QStringLiteral("ALTER TABLE AD_PIECZATKA ALTER WARTOSC TO WARTOSC_INNA"));
    EXPECT_THROW(dmRep->vUstalNazwaSprawozdanie(memo), std::exception);
    // The old lines are cleared even when the read fails, so no earlier issuer stays in the
    // report.
    EXPECT_TRUE(memo->lines.isEmpty());
    EXPECT_EQ(responder.count(), 0) << responder.texts().join(QLatin1Char('|')).toStdString();
}

TEST(StringReverse, ReversesCharactersPolishLettersIncluded)
{
    // The Polish letters take more than one byte in UTF-8; reversing bytes instead of characters
    // would break them.
    EXPECT_EQ(TdmRep::sStringReverse(QStringLiteral("Łódź 1")), QStringLiteral("1 źdóŁ"));
    EXPECT_EQ(TdmRep::sStringReverse(QString()), QString());
}

TEST_F(TdmRepTest, MasterQueryCopiesTheCallersParametersByPosition)
{
    utworz();
    fb::Query wolajacy(dmMain->dbGlowna, dmMain->tsnGlowna);
    wolajacy.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID >= :OD AND ID <= :DO ORDER BY ID"));
    // The bounds differ so that the order matters: 2 to 4 gives three rows, while swapped
    // parameters would ask for IDs from 4 up to 2 and find none.
    wolajacy.paramByName(QStringLiteral("OD")).setValue(2);
    wolajacy.paramByName(QStringLiteral("DO")).setValue(4);
    wolajacy.open();
    report::Report r;
    fb::Query kopia;
    dmRep->PrepareMainDataSet(&r, &kopia, &wolajacy);
    // On success the report reads from the copy, on the same database as the caller's query, and
    // the caller's query is not handed to the report.
    ASSERT_EQ(r.dataSet, &kopia);
    ASSERT_TRUE(kopia.active());
    EXPECT_EQ(kopia.database(), dmMain->dbGlowna);
    kopia.last();
    EXPECT_EQ(kopia.recordCount(), 3);
    EXPECT_EQ(kopia.fieldByName(QStringLiteral("ID")).asInteger(), 4);

    fb::Query zly(dmMain->dbGlowna, dmMain->tsnGlowna);
    zly.setSql(QStringLiteral("SELECT * FROM NIE_MA_TAKIEJ_TABELI"));
    // The copy is reused while still open from the first call. When the statement fails, the
    // report is left without a data set instead of keeping the earlier one, and the error arrives
    // as one message with the method's name in front.
    dmRep->PrepareMainDataSet(&r, &kopia, &zly);
    EXPECT_EQ(r.dataSet, nullptr);
    ASSERT_EQ(responder.count(), 1);
    EXPECT_TRUE(responder.last().text.startsWith(QStringLiteral("TdmRep::PrepareMainDataSet : ")));
}

// The summary window hands back the start and length, each 1 to 100, and the expression that
// cuts them out of the field; a cancel keeps the values passed in, and the expression carries them.
TEST_F(TdmRepTest, TheSummaryWindowReturnsTheExpressionOfTheChosenCharactersOrOfThosePassedIn)
{
    utworz();
    struct Przypadek { const char *nazwa; int start, dlugosc; bool akceptuj; int oczStart, oczDlugosc; const char *wyrazenie; };
    // A start of -1 leaves the fields as the window filled them. The spin boxes limit what is set:
    // 0 becomes 1, and 101 and 250 become 100. In the last case 7 and 7 are entered but cancelled,
    // so the 1 and 3 passed in remain.
    const Przypadek przypadki[] = {
        {"bez zmian", -1, -1, true, 1, 3, "COPY(queRep.KONTO,1,3)"},
        {"zero nie do wpisania", 0, 0, true, 1, 1, "COPY(queRep.KONTO,1,1)"},
        {"ponad sto", 101, 250, true, 100, 100, "COPY(queRep.KONTO,100,100)"},
        {"zmienione", 4, 2, true, 4, 2, "COPY(queRep.KONTO,4,2)"},
        {"anulowane", 7, 7, false, 1, 3, "COPY(queRep.KONTO,1,3)"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The handler is set up before the call, because ShowSummaryWindow does not return until
        // the window is closed.
        auto okno = whenDialogShown(QStringLiteral("frmReportSummary"), [&p](QDialog *d) {
            auto *w = static_cast<TfrmReportSummary *>(d);
            EXPECT_EQ(w->lblField->text(), QStringLiteral("Sumowanie po polu KONTO"));
            if (p.start >= 0) {
                w->edtStart->setValue(p.start);
                w->edtLength->setValue(p.dlugosc);
            }
            (p.akceptuj ? w->actOk : w->actAnuluj)->trigger();
        });
        // Both values are passed by reference and changed by the call, so each case starts again
        // from 1 and 3.
        int start = 1, dlugosc = 3;
        EXPECT_EQ(dmRep->ShowSummaryWindow(QStringLiteral("queRep"), QStringLiteral("KONTO"), start, dlugosc),
                  QString::fromLatin1(p.wyrazenie));
        EXPECT_TRUE(okno.fired());
        EXPECT_EQ(start, p.oczStart);
        EXPECT_EQ(dlugosc, p.oczDlugosc);
    }
}

} // namespace
