// The stockroom's data modules: the document locks with both switches, the closed month read
// from the warehouse row, the numbering counters and the dictionaries' error texts.

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tdmm2.h"
#include "stockroom/wspolne.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>

#include "testing/dbfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The refusals are compared character for character, both with what sBlokadaZmiany returns and
// with the text of the exceptions the datasets throw, so the leading blank and the punctuation
// belong to the expected value.
const QString kZatwierdzony = QStringLiteral(" -Dokument Zatwierdzony !!! Niemożliwa zmiana,dopis,kasowanie!!!");
const QString kBO = QStringLiteral("Nie możemy zmienić -Bilansu Otwarcia- !!! Niemożliwa zmiana,dopis,kasowanie!!!");
const QString kZamkniety = QStringLiteral("Miesiąc jest zamknięty !!! Niemożliwa zmiana,dopis,kasowanie!!!");
const QString kZaksiegowany = QStringLiteral("Dokument zaksięgowany !!! Niemożliwa zmiana,dopis,kasowanie!!!");
const QString kMMinus = QStringLiteral("-Dokument (M-)na jego podstwie utworzono (M+)!  Zmiana niemożliwa");
const QString kMPlus = QStringLiteral("-Dokument (M+) stworzony na podstawie (M-)!  Zmiana niemożliwa");

// A company database with one warehouse (ID 7), two document codes and the module object that
// makes DMM and DMM2. The warehouse starts without a closing date, which counts as closed for the
// whole year, so a test that edits or appends through the datasets must first set a date. Tests
// create it as a local variable, so each one that does starts from its own set-up.
class Magazyn : public ksiegi::Ksiegi {
public:
    Magazyn()
    {
        modul = std::make_unique<CMaterialowka>();
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, "
                           "BLOKADA_BO) VALUES (?, '01', 'Główny', NULL, 1, 0)"),
            {kMag});
        // UPDATE OR INSERT with MATCHING (ID) gives codes 1 and 2 known contents whether or not
        // the database already holds rows with these IDs.
        for (int kod : {1, 2})
            sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (?, ?, 'test', 1) "
                               "MATCHING (ID)"),
                {kod, QStringLiteral("K%1").arg(kod)});
    }
    // The module goes first, while the base class and its session still stand.
    ~Magazyn() { modul.reset(); }

    static constexpr int kMag = 7;
    std::unique_ptr<CMaterialowka> modul;

    // A document straight in the table; its ID.
    int dokument(int okres, int kod = 1, const QVariant &idJV = QVariant(), int zatwierdzony = 0)
    {
        // The generated ID serves as the document number too, so documents made here do not
        // collide on their numbers. The row goes in by plain SQL, past the dataset locks, which is
        // how a test gets a document into a closed month or an approved state. An idJV left out is
        // stored as NULL, not booked, whereas 0 is stored as 0 and counts as booked.
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                           "ID_DOKUMENTU_JV, NR_DOKUMENTU, ZATWIERDZONY, KOREKTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {id, okres, kMag, ksiegi::kRok, kod, idJV, id, zatwierdzony});
        return id;
    }
    void otworz(int id)
    {
        DMM->queXQ->close();
        // Index 5 is the filter line of the documents query, which selects nothing as made. The
        // query is closed before the text changes and opened after it, and then stands on the one
        // document with this ID.
        DMM->queXQ->sql()[5] = QStringLiteral("a.ID = %1").arg(id);
        DMM->queXQ->open();
    }
    // Empty when the header could be put into editing, else the refusal.
    QString edytuj(int id)
    {
        otworz(id);
        try {
            // The lock is judged when editing starts, so a refusal arrives as an exception from
            // edit() and cancel() is not reached. When the lock lets it through, cancel() leaves
            // the row as it was and the dataset stays open.
            DMM->queXQ->edit();
            DMM->queXQ->cancel();
            return {};
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
};

TEST(DaneMagazynu, ModuleObjectMakesAndFreesBothDataModules)
{
    Magazyn m;
    ASSERT_NE(DMM, nullptr);
    ASSERT_NE(DMM2, nullptr);
    EXPECT_EQ(DMM->iRokBazy, ksiegi::kRok);
    EXPECT_EQ(DMM->iIdMagazynu, -1);
    m.modul.reset();
    EXPECT_EQ(DMM, nullptr);
    EXPECT_EQ(DMM2, nullptr);
}

// Every rule with each switch: the transfer pair holds against bBezBlokad, only bKasowanieMM
// lifts it; booked counts from ID_DOKUMENTU_JV 0 on.
TEST(DaneMagazynu, LocksInOrderUnderBothSwitches)
{
    using N = TDMM::Naglowek;
    // The columns bez and mm are the two switches bBezBlokad and bKasowanieMM, bo is the
    // warehouse's opening-balance lock and mcZamk the last closed month, 0 when none is closed.
    struct Wiersz {
        const char *opis;
        N dok;
        bool bez, mm;
        int bo, mcZamk;
        QString oczekiwany;
    };
    // The fields are approved, code, month, booked and paired document. This one is approved, has
    // the opening balance's code 0, lies in month 5 and is booked, so with bo 1 and month 9 closed
    // four locks hold at once and the text returned shows which is asked first.
    const N zatwierdzonyBO{1, 0, 5, true, 0};
    const N otwarty{0, 1, 4, false, 0};
    // Rows that break several rules at once fix the order: approval, opening balance, closed
    // month, booking. For example {0, 0, 5, true, 0} with month 5 closed is also booked, yet the
    // month's text is expected. A month is closed when it is not above mcZamk: month 4 passes with
    // 3 closed and is refused with 4. Codes 101 and 102 choose the text for a paired document, and
    // lifting the pair alone still leaves the closed month in force.
    const Wiersz wiersze[] = {
        {"approved first of all", zatwierdzonyBO, false, false, 1, 9, kZatwierdzony},
        {"approved lifted", zatwierdzonyBO, true, false, 1, 9, QString()},
        {"opening balance locked", {0, 0, 5, true, 0}, false, false, 1, 9, kBO},
        {"opening balance unlocked, month closed", {0, 0, 5, true, 0}, false, false, 0, 5, kZamkniety},
        {"month after the closed one", otwarty, false, false, 0, 3, QString()},
        {"month equal to the closed one", otwarty, false, false, 0, 4, kZamkniety},
        {"booked", {0, 1, 4, true, 0}, false, false, 0, 0, kZaksiegowany},
        {"booked lifted", {0, 1, 4, true, 0}, true, false, 0, 0, QString()},
        {"M- with its pair", {0, 101, 4, false, 12}, false, false, 0, 0, kMMinus},
        {"M- with its pair, locks lifted", {0, 101, 4, false, 12}, true, false, 0, 0, kMMinus},
        {"M- with its pair, pair lifted", {0, 101, 4, false, 12}, false, true, 0, 0, QString()},
        {"M+ from its M-", {0, 102, 4, false, 12}, true, false, 0, 0, kMPlus},
        {"pair lifted but month closed", {0, 101, 4, false, 12}, false, true, 0, 4, kZamkniety},
    };
    for (const Wiersz &w : wiersze)
        EXPECT_EQ(TDMM::sBlokadaZmiany(w.dok, w.bez, w.mm, w.bo, w.mcZamk), w.oczekiwany) << w.opis;
}

// The chooser's rules: December of the year before opens the whole year, another year's
// closing refuses the warehouse (and locks everything), no closing date locks everything.
TEST(DaneMagazynu, ClosingDateMakesTheClosedAndWorkingMonth)
{
    const int rok = ksiegi::kRok;
    const auto d = [](int r, int m, int dz) { return QDateTime(QDate(r, m, dz), QTime(0, 0)); };
    // mcZamk is the month of the closing date as zamkniecie gives it, mcBlokady the month
    // iMiesiacZamkniety gives to the locks. They part when the closing belongs to an earlier year:
    // October of the year before gives 10 and 12, so that all months of this database's year are
    // locked.
    struct Wiersz {
        QDateTime data;
        bool wlasciwy;
        int mcZamk, mcBiez, rokBiez, dzienBiez, mcBlokady;
    };
    // The working date is one month after the closing date, its day cut to the length of the new
    // month: 31 January leads to 28 or 29 February, 31 October to 30 November, and 31 December to
    // 31 January of the next year. A null date is taken as 30 December 1899, hence working month 1
    // of 1900, day 30, with twelve months locked.
    const Wiersz wiersze[] = {
        {d(rok - 1, 12, 31), true, 0, 1, rok, 31, 0},
        {d(rok, 4, 30), true, 4, 5, rok, 30, 4},
        {d(rok, 1, 31), true, 1, 2, rok, magazyn::bRokPrzestepny(rok) ? 29 : 28, 1},
        {d(rok, 12, 31), true, 12, 1, rok + 1, 31, 12},
        {d(rok - 1, 10, 31), false, 10, 11, rok - 1, 30, 12},
        {d(rok - 2, 12, 31), true, 12, 1, rok - 1, 31, 12},
        {QDateTime(), true, 12, 1, 1900, 30, 12},
    };
    for (const Wiersz &w : wiersze) {
        const TDMM::Zamkniecie z = TDMM::zamkniecie(w.data, rok);
        const std::string opis = w.data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(z.bWlasciwyRok, w.wlasciwy) << opis;
        EXPECT_EQ(z.iMcZamkniecia, w.mcZamk) << opis;
        EXPECT_EQ(z.iMcBiezacy, w.mcBiez) << opis;
        EXPECT_EQ(z.iRokBiezacy, w.rokBiez) << opis;
        EXPECT_EQ(z.tBiezacy.date().day(), w.dzienBiez) << opis;
        EXPECT_EQ(TDMM::iMiesiacZamkniety(w.data, rok), w.mcBlokady) << opis;
    }
}

TEST(DaneMagazynu, ChoosingAWarehouseWritesTheContextOrRefusesAnotherYear)
{
    Magazyn m;
    // Closing on 30 April makes 4 the closed month and 5 the working month, and iOkres follows the
    // working month. The two flags are set to 1 so that their copies can be told from the members'
    // initial 0.
    m.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ?, CZY_SERIA = 1, BLOKADA_BO = 1 WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 4, 30), QTime(0, 0)), Magazyn::kMag});
    ASSERT_TRUE(DMM->bWybierzMagazyn(Magazyn::kMag));
    EXPECT_EQ(DMM->iIdMagazynu, Magazyn::kMag);
    EXPECT_EQ(DMM->sMagazynNumer, QStringLiteral("01"));
    EXPECT_EQ(DMM->sMagazynNazwa, QStringLiteral("Główny"));
    EXPECT_EQ(DMM->iMcZamkniecia, 4);
    EXPECT_EQ(DMM->iMcBiezacy, 5);
    EXPECT_EQ(DMM->iOkres, 5);
    EXPECT_EQ(DMM->iRokBiezacy, ksiegi::kRok);
    EXPECT_EQ(DMM->iNumeryAuto, 1);
    EXPECT_EQ(DMM->iCzySeria, 1);
    EXPECT_EQ(DMM->iBlokadaBO, 1);

    m.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok - 1, 10, 31), QTime(0, 0)), Magazyn::kMag});
    dmMain->tsnGlowna->commitRetaining();
    // Boxes from before are dropped, so the count of 1 below belongs to the refusal alone.
    m.boxes.clear();
    EXPECT_FALSE(DMM->bWybierzMagazyn(Magazyn::kMag));
    EXPECT_EQ(DMM->iIdMagazynu, -1);
    EXPECT_EQ(DMM->iMcBiezacy, 5) << "a refused choice changes nothing else";
    ASSERT_EQ(m.boxes.count(), 1);
    EXPECT_EQ(m.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Rok Bazy %1\nRok zamkniecia : %2\nJesteś na BAZIE z innego roku\n"
                                                  "Wybierz BAZĘ z właściwym rokiem")
                                       .arg(ksiegi::kRok)
                                       .arg(ksiegi::kRok - 1));
}

TEST(WspolneMagazynu, CalendarAndMonthNames)
{
    // Both century rules are covered: 2000 is divisible by 400 and is a leap year, 1900 is
    // divisible by 100 but not by 400 and is not.
    EXPECT_EQ(magazyn::iDniWMiesiacu(2000, 2), 29);
    EXPECT_EQ(magazyn::iDniWMiesiacu(1900, 2), 28);
    EXPECT_EQ(magazyn::iDniWMiesiacu(2024, 2), 29);
    EXPECT_EQ(magazyn::iDniWMiesiacu(2023, 2), 28);
    // The time of 13:05 is there to be lost: the results are compared with midnight of the
    // expected day.
    const auto d = [](int r, int m, int dz) { return QDateTime(QDate(r, m, dz), QTime(13, 5)); };
    struct Wiersz {
        QDateTime z;
        bool naprzod;
        QDate na;
    };
    // The day is kept where the target month has it and cut to the month's end where it has not:
    // 31 January 2023 goes forward to 28 February, 31 March 2024 goes back to 29 February. The
    // December and January rows check that the year moves along.
    const Wiersz wiersze[] = {
        {d(2023, 1, 31), true, QDate(2023, 2, 28)},  {d(2023, 12, 15), true, QDate(2024, 1, 15)},
        {d(2023, 12, 31), true, QDate(2024, 1, 31)}, {d(2024, 3, 31), false, QDate(2024, 2, 29)},
        {d(2024, 1, 10), false, QDate(2023, 12, 10)},
    };
    for (const Wiersz &w : wiersze) {
        const QDateTime t = w.naprzod ? tNastepnyMiesiac(w.z) : tPoprzedniMiesiac(w.z);
        EXPECT_EQ(t, QDateTime(w.na, QTime(0, 0))) << w.z.toString(Qt::ISODate).toStdString();
    }
    // The last argument chooses the form: 1 the genitive, 2 the Roman numeral, 3 the nominative.
    // The letter decides the capital: 'D' gives a capital initial and 'x' a small one. A month
    // outside the year, such as 13, gives an empty text.
    EXPECT_EQ(sNazwaMiesiaca(12, 'D', 1), QStringLiteral("Grudnia"));
    EXPECT_EQ(sNazwaMiesiaca(4, 'x', 2), QStringLiteral("IV"));
    EXPECT_EQ(sNazwaMiesiaca(10, 'D', 3), QStringLiteral("Październik"));
    EXPECT_EQ(sNazwaMiesiaca(9, 'x', 1), QStringLiteral("września"));
    EXPECT_EQ(sNazwaMiesiaca(13, 'D', 3), QString());
    EXPECT_EQ(sDataSQL(QDate(2009, 3, 5)), QStringLiteral("2009-03-05"));
    EXPECT_EQ(magazyn::iRokDaty(QDateTime()), 0);
    EXPECT_EQ(magazyn::dZaokraglij(2.345, 2), 2.35);
    EXPECT_EQ(magazyn::dZaokraglij(-2.345, 2), -2.35) << "half away from zero";
}

TEST(WspolneMagazynu, SeriesAndValidityDateShareTheSeriesColumn)
{
    struct Wiersz {
        const char *seria, *data, *pole;
    };
    // The packed field has 25 characters: the series cut to 12 and padded with blanks to 15, then
    // 10 for the date. "AB12" is thus followed by 11 blanks, while the fifteen-digit series loses
    // its last three digits and keeps three blanks before the date. An empty date still fills its
    // ten places.
    const Wiersz wiersze[] = {
        {"AB12", "31/12/2011", "AB12           31/12/2011"},
        {"123456789012345", "01-02-2011", "123456789012   01-02-2011"},
        {"", "  /  /    ", "                 /  /    "},
        {"X", "", "X                        "},
    };
    for (const Wiersz &w : wiersze) {
        const QString pole = sSpakujSerie(QString::fromLatin1(w.seria), QString::fromLatin1(w.data));
        EXPECT_EQ(pole, QString::fromLatin1(w.pole)) << w.seria;
        EXPECT_EQ(pole.size(), 25);
        // Reading back gives the first 12 characters of the series, so a longer one does not
        // survive the round trip; the padding is trimmed before comparing.
        EXPECT_EQ(sSeriaZPola(pole).trimmed(), QString::fromLatin1(w.seria).left(12));
        EXPECT_EQ(sDataWaznosciZPola(pole).trimmed(), QString::fromLatin1(w.data).trimmed());
    }
}

TEST(WspolneMagazynu, UnitFactorsWithinAGroupAndLookUps)
{
    Magazyn m;
    for (int g : {1, 2})
        m.sql(QStringLiteral("UPDATE OR INSERT INTO KL_JEDNOSTKI_NADRZ (ID, NAZWA) VALUES (?, ?) MATCHING (ID)"),
              {g, QStringLiteral("grupa %1").arg(g)});
    struct Jm {
        int id, grupa;
        const char *przelicznik, *symbol;
    };
    // Four units share group 2, with factors 1, 1000, 0.001 and 0, and one stands alone in group
    // 1. That makes room for conversions within a group, across groups and with a zero factor.
    const Jm jednostki[] = {{901, 2, "1", "t-kg"}, {902, 2, "1000", "t-t"}, {903, 2, "0.001", "t-g"},
                            {904, 1, "1", "t-sz"}, {905, 2, "0", "t-0"}};
    for (const Jm &j : jednostki)
        m.sql(QStringLiteral("UPDATE OR INSERT INTO KL_JEDNOSTKI (ID, ID_JM_NADRZ, PRZELICZNIK, SYMBOL) "
                             "VALUES (?, ?, ?, ?) MATCHING (ID)"),
              {j.id, j.grupa, QString::fromLatin1(j.przelicznik), QString::fromLatin1(j.symbol)});
    dmMain->tsnGlowna->commitRetaining();
    struct Wiersz {
        int a, b;
        double czynnik;
    };
    // The result is the first unit's factor divided by the second's: 902 to 903 is 1000 / 0.001 =
    // 1000000. Zero stands for no conversion: units of different groups (901 and 904), an ID
    // without a row (999) on either side, or a zero factor in the second unit (905), where a
    // division would have no result.
    const Wiersz wiersze[] = {{901, 901, 1},   {902, 901, 1000}, {902, 903, 1000000}, {903, 901, 0.001},
                              {901, 904, 0},   {901, 999, 0},    {999, 901, 0},       {901, 905, 0}};
    for (const Wiersz &w : wiersze)
        EXPECT_DOUBLE_EQ(dPrzelicznikJM(w.a, w.b), w.czynnik) << w.a << " -> " << w.b;
    EXPECT_EQ(iJMNadrzedna(903), 2);
    m.boxes.clear();
    // An unknown unit gives 0 and one message box, unlike the name look-up two lines below, which
    // is checked for its empty text alone.
    EXPECT_EQ(iJMNadrzedna(999), 0);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Brak JM w Slowniku")});
    EXPECT_EQ(sNazwaIndeksu(987654), QString()) << "a missing row is the empty text";
    EXPECT_EQ(sNumerMagazynu(Magazyn::kMag), QStringLiteral("01"));
    EXPECT_EQ(sNazwaMagazynu(Magazyn::kMag), QStringLiteral("Główny"));
    const int dok = m.dokument(4);
    EXPECT_EQ(sNumerDokumentuXQ(dok), QString::number(dok));
}

// The chooser's copy may be stale: the warehouse row read in the shared transaction decides.
TEST(DaneMagazynu, DatasetLocksReadTheWarehouseRowNotTheChoosersCopy)
{
    Magazyn m;
    const int marzec = m.dokument(3);
    const int kwiecien = m.dokument(4);
    // The last argument is a real 0 in ID_DOKUMENTU_JV, not NULL, so this May document counts as
    // booked although no ledger document has the number 0.
    const int zaksiegowany = m.dokument(5, 1, 0);
    const int zatwierdzony = m.dokument(6, 1, QVariant(), 1);
    DMM->iIdMagazynu = Magazyn::kMag;
    // The module's copy now says that nothing is closed, while the warehouse row is about to be
    // closed to 31 March. Had the lock trusted the copy, the March document would open for editing
    // below.
    DMM->iMcZamkniecia = 0;
    m.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0)), Magazyn::kMag});
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(m.edytuj(marzec), kZamkniety);
    EXPECT_EQ(m.edytuj(kwiecien), QString());
    EXPECT_EQ(m.edytuj(zaksiegowany), kZaksiegowany) << "ID_DOKUMENTU_JV 0 is booked";

    // A position of an approved document is refused as its header is.
    m.otworz(zatwierdzony);
    // Index 7 is the line the positions query keeps for a document filter; it continues an
    // existing condition, hence the leading "and". The header dataset was put on the same document
    // just before, as the lock on positions is judged by the header it stands on.
    DMM->queXQPoz->sql()[7] = QStringLiteral("and a.ID_DOKUMENTU = %1").arg(zatwierdzony);
    DMM->queXQPoz->open();
    try {
        DMM->queXQPoz->append();
        DMM->queXQPoz->cancel();
        ADD_FAILURE() << "a position was opened in an approved document";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), kZatwierdzony);
    }
    DMM->queXQPoz->close();

    // A new document in the closed month is refused; after the next month it is not.
    DMM->iMcBiezacy = 3;
    m.otworz(kwiecien);
    EXPECT_THROW(DMM->queXQ->append(), std::exception);
    // Nothing but the working month changes between the two attempts: with 3 the new document
    // would fall into the month closed on the row, with 4 it comes after it. The cancel leaves no
    // half-made document behind.
    DMM->iMcBiezacy = 4;
    EXPECT_NO_THROW({
        DMM->queXQ->append();
        DMM->queXQ->cancel();
    });
    DMM->queXQ->close();
}

TEST(DaneMagazynu, LiftedLocksAreLoweredOnEveryWayOut)
{
    Magazyn m;
    try {
        // The guard is declared inside the try block, so unwinding destroys it before the handler
        // is entered and the checks after it see the switches already lowered. Both are raised
        // here, because the guard has to lower both.
        TDMM::ZdjecieBlokad zdjete(*DMM, true, true);
        EXPECT_TRUE(DMM->bBezBlokad);
        EXPECT_TRUE(DMM->bKasowanieMM);
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(DMM->bBezBlokad);
    EXPECT_FALSE(DMM->bKasowanieMM);
}

// Counters per warehouse, year, month (0 per year) and code; the first proposal makes the row.
TEST(DaneMagazynu, NumberingCountersPerScope)
{
    Magazyn m;
    const int rok = ksiegi::kRok;
    // Recording a number does not create a counter; the row comes into being with the first
    // proposal. A caller that skips iNastepnyNumer gets false and nothing is recorded.
    EXPECT_FALSE(DMM->bZapiszNumer(Magazyn::kMag, rok, 0, 1, 5)) << "no counter row yet";
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 0, 1), 1);
    EXPECT_EQ(m.wartosc(QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ROK = ? "
                                       "AND MC = 0 AND ID_KODU_DOK = 1"),
                        {Magazyn::kMag, rok})
                  .toInt(),
              0)
        << "the new counter is committed with 0";
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 0, 1), 1) << "proposing does not move the counter";
    EXPECT_TRUE(DMM->bZapiszNumer(Magazyn::kMag, rok, 0, 1, 1));
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 0, 1), 2);
    // Code 2 and month 3 each differ from the first counter in one part of the key, so each
    // proposes 1 from a new row while the first counter stands at 1.
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 0, 2), 1) << "another code counts apart";
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 3, 1), 1) << "a month scope counts apart";
    // The counter holds the number written last, not the highest one: after 7 and then 4 the next
    // proposal is 5.
    EXPECT_TRUE(DMM->bZapiszNumer(Magazyn::kMag, rok, 0, 1, 7));
    EXPECT_TRUE(DMM->bZapiszNumer(Magazyn::kMag, rok, 0, 1, 4)) << "a lower typed number lowers the counter";
    EXPECT_EQ(DMM->iNastepnyNumer(Magazyn::kMag, rok, 0, 1), 5);
}

// The counters' work in the caller's transaction: rolled back, neither the new counter row nor
// the number written stays.
TEST(DaneMagazynu, NumberingWorksInTheCallersTransaction)
{
    Magazyn m;
    const int rok = ksiegi::kRok;
    // COALESCE with -1 tells a missing counter row from one that stands at 0, which a plain MAX
    // read as an integer would not.
    const QString sLicznik = QStringLiteral("SELECT COALESCE(MAX(NR_WYSTAWIONY), -1) FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ROK = ? "
                                            "AND MC = 0 AND ID_KODU_DOK = 1");
    fb::Database *db = dmMain->dbGlowna;
    {
        fb::Transaction tr(db);
        bool bNowy = false;
        EXPECT_EQ(TDMM::nastepnyNumer(db, &tr, Magazyn::kMag, rok, 0, 1, &bNowy), 1);
        EXPECT_TRUE(bNowy);
        EXPECT_TRUE(TDMM::zapiszNumer(db, &tr, Magazyn::kMag, rok, 0, 1, 9));
        // The second call sees the uncommitted 9 because it runs in the same transaction, and
        // proposes 10. It also has to set bNowy back to false, since the variable still holds true
        // from the first call.
        EXPECT_EQ(TDMM::nastepnyNumer(db, &tr, Magazyn::kMag, rok, 0, 1, &bNowy), 10);
        EXPECT_FALSE(bNowy);
        EXPECT_TRUE(tr.inTransaction()) << "the caller ends it";
        tr.rollback();
    }
    EXPECT_EQ(m.wartosc(sLicznik, {Magazyn::kMag, rok}).toInt(), -1) << "no counter row";
    {
        // The same two calls with a commit instead of a rollback: now the row stays, with the 4
        // written last.
        fb::Transaction tr(db);
        TDMM::nastepnyNumer(db, &tr, Magazyn::kMag, rok, 0, 1);
        TDMM::zapiszNumer(db, &tr, Magazyn::kMag, rok, 0, 1, 4);
        tr.commit();
    }
    EXPECT_EQ(m.wartosc(sLicznik, {Magazyn::kMag, rok}).toInt(), 4);
}

// A new header whose number is taken moves to the next free one (an M+ silently); a changed
// header with a taken number is refused and stays in editing.
TEST(DaneMagazynu, TakenNumbersAreRaisedOnInsertAndRefusedOnChange)
{
    Magazyn m;
    // A closing on 31 December of the year before leaves the whole database year open, so
    // documents of month 4 may be added and changed.
    m.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0)), Magazyn::kMag});
    m.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (102, 'M+', 'test', 1) MATCHING (ID)"));
    ASSERT_TRUE(DMM->bWybierzMagazyn(Magazyn::kMag));
    const int a = m.dokument(4), b = m.dokument(4);
    // The numbers are counted from the first ID: a gets 500 + a - a = 500 and b, whose ID is the
    // next one of the generator, gets 501. Two neighbouring taken numbers make a new document move
    // on twice.
    m.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_DOKUMENTU = 500 + ID - ? WHERE ID IN (?, ?)"), {a, a, b});
    dmMain->tsnGlowna->commitRetaining();
    // Appends a header that asks for number 500 under the given code, posts it and returns the
    // number it ended with. Opening document a beforehand only gives the dataset something to
    // append to. The boxes are emptied right before the post, so they hold the messages of the
    // latest call alone.
    const auto nowy = [&](int kod) {
        m.otworz(a);
        DMM->queXQ->append();
        const QVariantList wartosci = {
            m.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")), 4, Magazyn::kMag,
            ksiegi::kRok, kod, 500, 0};
        // The names run parallel to wartosci and the loop counts to 7; a field added to one list
        // must be added at the same place in the other.
        const char *pola[] = {"ID", "ID_OKRESU", "ID_MAGAZYNU", "UNIKALNA_NUMERACJA", "ID_KODU_DOK", "NR_DOKUMENTU", "KOREKTA"};
        for (int i = 0; i < 7; ++i)
            DMM->queXQ->fieldByName(QString::fromLatin1(pola[i])).setValue(wartosci[i]);
        m.boxes.clear();
        EXPECT_TRUE(DMM->bZapiszNaglowek());
        return DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asInteger();
    };
    // 500 and 501 belong to the two documents above, so the post tries 501, then 502, with one
    // message for each step.
    EXPECT_EQ(nowy(1), 502) << "500 and 501 are taken";
    EXPECT_EQ(m.boxes.texts(), (QStringList{QStringLiteral("Zmieniono Nr Dokumentu na :501"),
                                            QStringLiteral("Zmieniono Nr Dokumentu na :502")}));
    EXPECT_EQ(nowy(102), 500) << "another code has its own numbers";
    // The previous call took 500 for code 102, so this one has to move on to 501. As the boxes
    // were emptied for this call, the check below covers a number that really changed.
    EXPECT_EQ(nowy(102), 501);
    EXPECT_TRUE(m.boxes.texts().isEmpty()) << "an M+ moves on without a word";

    // Document b holds 501 and asks for 500, which a holds under the same code, month and
    // warehouse. An existing document is not moved to a free number.
    m.otworz(b);
    DMM->queXQ->edit();
    DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).setValue(500);
    m.boxes.clear();
    EXPECT_FALSE(DMM->bZapiszNaglowek());
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Numer dokumentu musi by unikalny")});
    // The refused row is still being edited, with the typed number in it, so the user could
    // correct it; here it has to be cancelled before the dataset is closed.
    EXPECT_TRUE(DMM->queXQ->isEditing());
    DMM->queXQ->cancel();
    DMM->queXQ->close();
}

// The header's post itself shows nothing: a new header's number moved on reaches its caller,
// a changed header's taken number throws with the texts its box shows.
TEST(DaneMagazynu, TheHeaderPostTellsItsCallerAndShowsNothing)
{
    Magazyn m;
    m.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0)), Magazyn::kMag});
    ASSERT_TRUE(DMM->bWybierzMagazyn(Magazyn::kMag));
    const int a = m.dokument(4), b = m.dokument(4);
    // Numbered as in the test above, from 700: a gets 700 and b 701.
    m.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_DOKUMENTU = 700 + ID - ? WHERE ID IN (?, ?)"), {a, a, b});
    dmMain->tsnGlowna->commitRetaining();
    m.otworz(b);
    DMM->queXQ->edit();
    DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).setValue(700);
    m.boxes.clear();
    QList<int> numery;
    try {
        // The callback collects into numery, which is not emptied before the append below. The
        // list expected at the end therefore also proves that a refused change did not report a
        // number.
        DMM->zapiszNaglowek([&numery](int n) { numery.append(n); });
        ADD_FAILURE() << "a changed header took a taken number";
    } catch (const TDMM::Odmowa &o) {
        EXPECT_EQ(o.tytul(), QStringLiteral("Błąd zapisu danych"));
        EXPECT_EQ(o.tekst(), QStringLiteral("Numer dokumentu musi by unikalny"));
    }
    EXPECT_TRUE(DMM->queXQ->isEditing());
    DMM->queXQ->cancel();

    DMM->queXQ->append();
    const QVariantList wartosci = {m.wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")), 4,
                                   Magazyn::kMag, ksiegi::kRok, 1, 700, 0};
    const char *pola[] = {"ID", "ID_OKRESU", "ID_MAGAZYNU", "UNIKALNA_NUMERACJA", "ID_KODU_DOK", "NR_DOKUMENTU", "KOREKTA"};
    for (int i = 0; i < 7; ++i)
        DMM->queXQ->fieldByName(QString::fromLatin1(pola[i])).setValue(wartosci[i]);
    // The callback runs once for each number tried, not just for the final one: 700 is taken by a,
    // 701 by b, and 702 is free.
    DMM->zapiszNaglowek([&numery](int n) { numery.append(n); });
    EXPECT_EQ(numery, (QList<int>{701, 702}));
    EXPECT_TRUE(m.boxes.texts().isEmpty()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The appended header is undone in the shared transaction.
    dmMain->tsnGlowna->rollbackRetaining();
    DMM->queXQ->close();
}

TEST(DaneMagazynu, ParametersReadIntoTheModule)
{
    Magazyn m;
    // The mask is written with three trailing blanks: "999-999" has 7 characters, the stored text
    // 10, and iDlugoscMaski must come out as 7.
    m.sql(QStringLiteral("UPDATE OR INSERT INTO XQ_PARAMETRY (ID, INDEKS_MASKA, ZAKRES_NUMERACJI_DOK, CZY_KM, "
                         "INDEKS_AUTOMATEM) VALUES (1, '999-999   ', 1, 1, 1) MATCHING (ID)"));
    DMM->vWczytajParametry();
    EXPECT_EQ(DMM->iZakresNumeracji, 1);
    EXPECT_EQ(DMM->iCzyKM, 1);
    EXPECT_EQ(DMM->iIndeksAutomatem, 1);
    EXPECT_EQ(DMM->iDlugoscMaski, 7) << "trailing blanks of the mask do not count";
    // The members hold values from the load above, so the second load has to clear them: a version
    // that returned early on an empty table would leave iZakresNumeracji at 1 and the old mask in
    // place.
    m.sql(QStringLiteral("DELETE FROM XQ_PARAMETRY"));
    DMM->vWczytajParametry();
    EXPECT_EQ(DMM->iZakresNumeracji, 0) << "without the row every parameter is 0";
    EXPECT_TRUE(DMM->sMaskaIndeksu.isEmpty());
}

TEST(DaneMagazynu, DictionaryErrorsFoundByConstraintName)
{
    struct Wiersz {
        const char *serwer;
        bool kasowanie;
        QString tekst;
    };
    // The texts are found by the name inside the server's message, whatever the wording around it:
    // one row reports a constraint, another a unique index. The flag chooses between post and
    // delete, so the same foreign key gives a text for a delete and nothing for a post. A message
    // without a known name, such as a lock conflict, also gives an empty text, which leaves the
    // failure to the caller.
    const Wiersz wiersze[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"KL_UNIKALNY_MAG\"", false,
         QStringLiteral("Nr magazynu  musi być unikalny !!!")},
        {"attempt to store duplicate value in unique index \"KL_UNIKALNA_JEDNOSTKA_GR\"", false,
         QStringLiteral("Symbol J.miary  musi być unikalny !!!")},
        {"violation of FOREIGN KEY constraint \"FK_XQ_DOK_POZ_JEDNOSTKI\"", true,
         QStringLiteral("Jednostka występuje w dokumentach lub Asortymencie - Nie można jej skasować")},
        {"violation of FOREIGN KEY constraint \"FK_XQ_DOKUMENTY_MAGAZYN\"", true,
         QStringLiteral("MAGAZYN występuje w danych - Nie można go skasować")},
        {"violation of FOREIGN KEY constraint \"FK_XQ_DOKUMENTY_MAGAZYN\"", false, QString()},
        {"lock conflict on no wait transaction", true, QString()},
    };
    for (const Wiersz &w : wiersze)
        EXPECT_EQ(TDMM::sBladSlownika(QString::fromLatin1(w.serwer), w.kasowanie), w.tekst) << w.serwer;
}

const char *const kZadanieNaglowkow = "KELM_TEST_NAGLOWKI";
// The number of headers leaves the parent writes to interrupt after the first one is reported; a
// child that gets through them all waits at the end.
constexpr int kNaglowkow = 40;

// The child: writes new document headers one after another as the header editor does (the
// counter's next number, the header, the counter moved, one commit), each noted in a file once
// committed; after the first it says where its database and the file are and goes on, so the
// parent's kill lands somewhere in the writes that follow.
TEST(PrzerwaneNaglowki, DISABLED_Dziecko)
{
    // The test is disabled and needs this variable, so it does its work as the parent's child
    // process and not in an ordinary run.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanieNaglowkow));
    auto *m = new Magazyn; // never freed: the process is killed with it
    m->sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
           {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0)), Magazyn::kMag});
    ASSERT_TRUE(DMM->bWybierzMagazyn(Magazyn::kMag));
    // The document is made and deleted again for its ID alone: opening the dataset on it finds no
    // row, and the rows the parent later counts are just those written by the loop.
    const int wzor = m->dokument(4);
    m->sql(QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {wzor});
    dmMain->tsnGlowna->commitRetaining();
    const QString notatki = m->folder.file(QStringLiteral("naglowki.txt"));
    QFile plik(notatki);
    // Unbuffered matters here: each line leaves the process with its write, so a kill cannot lose
    // a header that was already noted in a buffer of the program.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < kNaglowkow; ++i) {
        m->otworz(wzor);
        // Month 0 is the counter for the whole year; the parent reads the same scope, with MC = 0
        // and code 1.
        const int nr = DMM->iNastepnyNumer(Magazyn::kMag, ksiegi::kRok, 0, 1);
        DMM->queXQ->append();
        const QVariantList wartosci = {dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID,1) FROM RDB$DATABASE")),
                                       4, Magazyn::kMag, ksiegi::kRok, 1, nr, 0};
        const char *pola[] = {"ID", "ID_OKRESU", "ID_MAGAZYNU", "UNIKALNA_NUMERACJA", "ID_KODU_DOK", "NR_DOKUMENTU", "KOREKTA"};
        for (int j = 0; j < 7; ++j)
            DMM->queXQ->fieldByName(QString::fromLatin1(pola[j])).setValue(wartosci[j]);
        ASSERT_TRUE(DMM->bZapiszNaglowek());
        // The counter moves before the commit that also carries the header, so a kill in between
        // loses both and the two cannot part. With a commit between them the counter could fall
        // behind the headers.
        ASSERT_TRUE(DMM->bZapiszNumer(Magazyn::kMag, ksiegi::kRok, 0, 1, nr));
        dmMain->tsnGlowna->commitRetaining();
        // The note follows the commit, so a noted header is in the database for certain. A kill
        // between the two leaves one header written and not noted, which the parent allows for.
        plik.write(QByteArray::number(wartosci[0].toInt()) + ' ' + QByteArray::number(nr) + '\n');
        if (i == 0) {
            // The parent splits this line at the bars into three fields: the word STOP, the
            // database and the notes file. The flush is needed because output into a pipe is
            // buffered and the line would otherwise wait in the child.
            std::printf("STOP|%s|%s\n", qPrintable(m->inst.companyDb), qPrintable(notatki));
            std::fflush(stdout);
        }
    }
    std::getchar(); // every header written: the parent kills the process here
}

// Killed anywhere in a run of header writes: every header noted as written is there with its
// number, and the counter stands at the highest number written, never behind it or beyond.
TEST(PrzerwaneNaglowki, AKilledRunOfHeaderWritesKeepsWhatItWroteAndTheCounterWithIt)
{
    QString dlaczego;
    // Starts the child test by its full name with the variable set and kills it once it has
    // reported. The result holds the fields of the STOP line; when there are not three of them,
    // dlaczego says why.
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwaneNaglowki.DISABLED_Dziecko"), kZadanieNaglowkow,
                                                            &dlaczego);
    ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
    const QString baza = QString::fromLocal8Bit(pola[1]);
    QFile plik(QString::fromLocal8Bit(pola[2]));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    int ile = 0;
    for (const QByteArray &l : plik.readAll().split('\n')) {
        const QList<QByteArray> p = l.split(' ');
        // The text after the last line break is empty and does not split into two parts, so it is
        // passed over and not counted.
        if (p.size() != 2)
            continue;
        ++ile;
        EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT NR_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = ?"), {p[0].toInt()})
                      .toInt(),
                  p[1].toInt())
            << l.constData();
    }
    // The child reports after noting its first header, so an empty list would mean that the file
    // was not the child's or its line was lost.
    EXPECT_GE(ile, 1);
    const QString zakres = QStringLiteral(" FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = %1 AND ID_KODU_DOK = 1").arg(Magazyn::kMag);
    const int naglowkow = testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*)") + zakres).toInt();
    EXPECT_GE(naglowkow, ile);
    EXPECT_LE(naglowkow, ile + 1) << "one committed and not yet noted at most";
    // As many different numbers as headers: no number was given out twice.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(DISTINCT NR_DOKUMENTU)") + zakres).toInt(), naglowkow);
    // Header and counter share a commit, so wherever the kill fell the counter equals the highest
    // stored number. For example, after headers 1 to 12 it reads 12, even when a thirteenth was
    // posted but not committed.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ROK = ? "
                                                         "AND MC = 0 AND ID_KODU_DOK = 1"),
                                    {Magazyn::kMag, ksiegi::kRok})
                  .toInt(),
              testenv::runStatement(baza, QStringLiteral("SELECT MAX(NR_DOKUMENTU)") + zakres).toInt());
    // The notes lie in the child's folder, and on Windows a file still open could not be removed
    // with it.
    plik.close();
    testenv::removeKilledChildFolder(baza);
}

} // namespace
