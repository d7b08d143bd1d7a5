// Inventories: the book stock fetched onto the positions by their key, the sheets made from it,
// and the count settled once by a P+ and a P- in the inventory's own warehouse, a shortage
// issued only from layers of its price and series, all of it or nothing.

#include "oknodokumentow.h"

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/inwentaryzacja.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrminwentaryzacja.h"
#include "stockroom/tfrminwentaryzacjadane.h"
#include "stockroom/tfrminwentaryzacjaopis.h"
#include "stockroom/tfrminwentaryzacjapozycje.h"
#include "stockroom/tfrmwydrukarkuszyinwentaryzacji.h"
#include "stockroom/tfrmzamknijinwentaryzacje.h"
#include "stockroom/tfrmzestawienieinwentaryzacji.h"

#include "testing/dbfixture.h"
#include "testing/pictures.h"
#include "testing/testenv.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Midnight of day d, in March unless a month is given, of the books' year ksiegi::kRok. dzien(20)
// is 20 March and dzien(31, 3) the last day of that month. The default month matters: warstwy()
// reads period 3 and dokument() takes the period from the date's month.
QDateTime dzien(int d, int m = 3) { return QDateTime(QDate(ksiegi::kRok, m, d), QTime(0, 0)); }

// The books every test here starts from. The constructor writes two warehouses, two material
// accounts and three items; the helpers below add documents, inventories and counts by plain SQL,
// and the readers return table rows as lines of text to compare whole. sql, wartosc, wiersze, inst
// and boxes come from the base class. A test makes its own object, so ids and document numbers
// start over each time.
class Inwentura : public ksiegi::Ksiegi {
public:
    // Fixed ids, so an expected line can be built from them with arg(). Tests that need further
    // items take 84 and 85, which the constructor leaves free.
    static constexpr int kMag = 71, kInny = 72, kWkret = 81, kNakretka = 82, kSruba = 83;

    // The order counts: the unit must be read into jm before the first indeks(), which writes it
    // into the item.
    Inwentura()
    {
        // Both warehouses are closed up to the last day of the previous year, so the months of
        // kRok are open for documents. RefusedRunsWriteNothing moves this date to 31 March to get
        // the refusal.
        const QDateTime grudzien(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0));
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, BLOKADA_BO, "
                           "CZY_SERIA) VALUES (?, '01', 'Główny', ?, 1, 0, 0)"),
            {kMag, grudzien});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, BLOKADA_BO, "
                           "CZY_SERIA) VALUES (?, '02', 'Pomocniczy', ?, 1, 0, 0)"),
            {kInny, grudzien});
        // Matched by ID, so a row already there with this ID is overwritten instead of clashing on
        // insert. The second account exists to show that the sheets sort by account first.
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'KM2') MATCHING (ID)"));
        // The lowest unit id in the database serves for the items and for the positions the
        // helpers write. Its value is not fixed, so tests compare with t.jm and not with a number.
        jm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        // Codes, names and accounts are chosen to sort differently. Śruba has the first code, A-1,
        // but stands in account 2, so sheets ordered by account and code give N-1, W-1, A-1, while
        // code alone would put A-1 first.
        indeks(kWkret, 1, QStringLiteral("W-1"), QStringLiteral("Wkręt"));
        indeks(kNakretka, 1, QStringLiteral("N-1"), QStringLiteral("Nakrętka"));
        indeks(kSruba, 2, QStringLiteral("A-1"), QStringLiteral("Śruba"));
        // Both objects go to the run through utworz() and must carry the same year as the dates
        // dzien() makes.
        b.iRokBazy = ksiegi::kRok;
        u.iRokBazy = ksiegi::kRok;
    }

    // Zero until the constructor reads the unit; indeks(), pozycja() and spis() write whatever
    // stands here.
    int jm = 0;
    magazyn::Blokady b;
    magazyn::UstawieniaPR u;

    // Adds an item in account km with the common unit. The id has to be a free one: 81 to 83 are
    // taken by the constructor.
    void indeks(int id, int km, const QString &kod, const QString &nazwa)
    {
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, ?, ?, ?, ?)"), {id, km, jm, kod, nazwa});
    }
    // Writes a bare document header and returns its id for pozycja(). The period is the month of
    // the date, the number is simply the id, and the sign tells stock coming in (1) from stock
    // going out (-1). The value stays 0 here; positions are added separately.
    int dokument(int mag, int kod, int znak, const QDateTime &data)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                           "ZNAK, KOREKTA, DATA_DOKUMENTU, WARTOSC) VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?, 0)"),
            {id, data.date().month(), mag, kod, id, znak, data});
        return id;
    }
    // Adds one position. Quantity and price come as text and are multiplied as decimals, so "3" at
    // "2.50" is stored with the value 7.50 and no binary rounding. An empty series is written as
    // NULL, which the readers show as "-". The entered quantity equals the stock quantity, with a
    // factor of 1 between them.
    void pozycja(int dok, int idx, const char *ilosc, const char *cena, const QDateTime &przyjecie, const QString &seria = {})
    {
        // Text with a decimal point is expected here, unlike the window fields below, which are
        // typed with a comma.
        const auto q = sys::Decimal::parse(QString::fromLatin1(ilosc)).value();
        const auto c = sys::Decimal::parse(QString::fromLatin1(cena)).value();
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, DATA_PRZ, "
                           "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK) "
                           "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {dok, idx, jm, q.toString(), c.toString(), (q * c).rounded(2).toString(), seria.isEmpty() ? QVariant() : QVariant(seria),
             przyjecie, jm, q.toString()});
    }
    // A receipt of one position in the warehouse on the day.
    void przyjecie(int mag, int idx, const char *ilosc, const char *cena, int d, const QString &seria = {})
    {
        // The document and the layer get the same day, so d alone decides which layer is older
        // when a shortage is issued.
        pozycja(dokument(mag, 1, 1, dzien(d)), idx, ilosc, cena, dzien(d), seria);
    }
    // An inventory held on day d of March. With rozliczenie left at 0 the settlement date is NULL,
    // which means the inventory is open; any other number is the March day on which it was closed
    // and on which its documents will be dated.
    int inwentaryzacja(int mag, int d, int rozliczenie = 0)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, DATA_ROZALICZENIA, RODZAJ, OPIS2, "
                           "SKLAD1, ODPOW1) VALUES (?, ?, ?, ?, 'Roczna', 'Spis z natury', 'Anna Żak', 'Jan Łoś')"),
            {id, mag, dzien(d), rozliczenie ? QVariant(dzien(rozliczenie)) : QVariant()});
        return id;
    }
    // Adds one position straight to the inventory, the counted quantity first and the book
    // quantity second. spis(inw, kWkret, "12.5", "10", "2.50") stores 12.5 worth 31.25 as counted
    // and 10 worth 25.00 as booked. Status 0 is a position made by the sheets, 1 one added by
    // hand, and -1 a hidden one holding book stock found on no sheet.
    void spis(int inw, int idx, const char *policzono, const char *ksiegowo, const char *cena, const QString &seria = {},
              int status = 0, int nr = 0)
    {
        const auto c = sys::Decimal::parse(QString::fromLatin1(cena)).value();
        const auto p = sys::Decimal::parse(QString::fromLatin1(policzono)).value();
        const auto k = sys::Decimal::parse(QString::fromLatin1(ksiegowo)).value();
        // The columns ending in WPROWADZ hold what was counted; ILOSC and WARTOSC hold the book
        // side. Swapping the two would turn each surplus in these tests into a shortage.
        sql(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, ID_INDEKSU, ID_MIARY, "
                           "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, ILOSC, WARTOSC, CENA, SERIA) "
                           "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {inw, status, nr, idx, jm, jm, p.toString(), (p * c).rounded(2).toString(), k.toString(), (k * c).rounded(2).toString(),
             c.toString(), seria.isEmpty() ? QVariant() : QVariant(seria)});
    }
    // Runs the settlement on a connection of its own, opened and dropped with the call, as a
    // separate workstation would. The optional po is handed on to the run, which calls it with a
    // number as it goes; the killed-run test uses it to stop the run halfway.
    magazyn::WynikPR utworz(int inw, const std::function<void(int)> &po = {})
    {
        testenv::Connection c(inst.companyDb);
        return magazyn::utworzDokumentyPR(&c.db, b, u, QStringLiteral("ADMIN"), inw, po);
    }
    // The settlement documents in the order they were made: code 14 is the P+, 15 the P-. A line
    // reads warehouse, code, sign, period, day, number, value, so "71 14 1 3 20 1 6.9100" is the
    // first P+ of warehouse 71, dated 20 March, worth 6.91.
    QStringList dokumentyPR()
    {
        return wiersze(QStringLiteral("SELECT ID_MAGAZYNU, ID_KODU_DOK, ZNAK, ID_OKRESU, EXTRACT(DAY FROM DATA_DOKUMENTU), NR_DOKUMENTU, "
                                      "WARTOSC FROM XQ_DOKUMENTY WHERE ID_KODU_DOK IN (14, 15) ORDER BY ID"));
    }
    // Sorted by id, that is in the order of writing. This is how a test sees that the oldest layer
    // was issued first, so the order must not be changed to another column.
    QStringList pozycjeDokumentu(int dok)
    {
        return wiersze(QStringLiteral("SELECT ID_INDEKSU, ILOSC, CENA, WARTOSC, COALESCE(SERIA, '-'), EXTRACT(DAY FROM DATA_PRZ) "
                                      "FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ? ORDER BY ID"),
                       {dok});
    }
    // What is left in the March layers of one item, oldest first, each as price, series, day of
    // receipt and quantity. Layers used up are left out, so a layer issued whole is missing from
    // the expected list and does not appear as 0.
    QStringList warstwy(int mag, int idx)
    {
        return wiersze(QStringLiteral("SELECT CENA, COALESCE(SERIA, '-'), EXTRACT(DAY FROM DATA_PRZ), ILOSC FROM XQ_WARSTWY "
                                      "WHERE ID_MAGAZYNU = ? AND ID_OKRESU = 3 AND ID_INDEKSU = ? AND ILOSC <> 0 "
                                      "ORDER BY DATA_PRZ, CENA"),
                       {mag, idx});
    }
    // The inventory's marks as "P+ id, P- id, open". "0 0 1" is an open inventory, "0 0 0" a
    // closed one with no documents yet, and "57 0 0" a closed one with only a P+ of id 57.
    QStringList oznaczenia(int inw)
    {
        return wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_PPLUS, 0), COALESCE(ID_DOKUMENTU_PMINUS, 0), "
                                      "IIF(DATA_ROZALICZENIA IS NULL, 1, 0) FROM XQ_INWENTARYZACJA WHERE ID = ?"),
                       {inw});
    }
};

// Surpluses of several items go into one document. The count is held on the 15th and settled on
// the 20th, so a document or layer dated 15 would show that the wrong date was taken.
TEST(Inwentaryzacje, OnlySurplusesMakeOneReceiptAtTheInventoryPricesInTheSettlementMonth)
{
    Inwentura t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    t.spis(inw, Inwentura::kWkret, "12.5", "10", "2.50");
    t.spis(inw, Inwentura::kNakretka, "3", "1", "0.33", QStringLiteral("S1"));
    t.spis(inw, Inwentura::kSruba, "5", "5", "9.99");
    const magazyn::WynikPR w = t.utworz(inw);
    ASSERT_TRUE(w.sBlad.isEmpty()) << w.sBlad.toStdString();
    // The text lists the kinds of document made, each with its own padding of two spaces before
    // and three after. The spaces are part of what is compared, since the window puts this text
    // into its message.
    EXPECT_EQ(w.sZnaczniki, QStringLiteral("  (P+)   "));
    // An id of 0 says that this kind of document was not made.
    EXPECT_EQ(w.iIdPMinus, 0);
    EXPECT_EQ(t.dokumentyPR(), QStringList{QStringLiteral("%1 14 1 3 20 1 6.9100").arg(Inwentura::kMag)})
        << "6.25 + 0.66, the equal count makes nothing";
    // Only the difference is received, at the price and series of the counted position: 12.5 - 10
    // gives 2.5 at 2.50, worth 6.25, and 3 - 1 gives 2 at 0.33, worth 0.66. The last number is the
    // receipt day, which is the settlement day.
    EXPECT_EQ(t.pozycjeDokumentu(w.iIdPPlus), (QStringList{QStringLiteral("%1 2.5000 2.50 6.2500 - 20").arg(Inwentura::kWkret),
                                                           QStringLiteral("%1 2.0000 0.33 0.6600 S1 20").arg(Inwentura::kNakretka)}));
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("%1 0 0").arg(w.iIdPPlus)});
    // The warehouse's counter for code 14 has moved on to 1, the number the document carries. A
    // later P+ in this warehouse would otherwise get the same number.
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = 14"),
                        {Inwentura::kMag})
                  .toInt(),
              1);
}

// The shortage's own price and series only, oldest receipt first; what the layers lack is named.
TEST(Inwentaryzacje, AShortageIsIssuedFromTheLayersOfItsPriceAndSeriesOldestFirst)
{
    // One shortage and what must come of it: the positions of the P-, the layers that stay in
    // stock, and whether the item is reported as lacking.
    struct Przypadek {
        const char *opis;
        const char *policzono;
        const char *ksiegowo;
        QStringList pozycje;
        QStringList zostaje;
        bool brak;
    };
    const QString w = QString::number(Inwentura::kWkret);
    // In both cases the layers that fit are 3 from the 3rd and 4 from the 5th. A shortage of 5
    // takes all 3 and then 2 of the 4, so 2 stay. A shortage of 9 takes all 7, leaves 2 uncovered
    // and reports the item, though 10 pieces at 4.00 and 6 of series X are lying there untouched.
    const QList<Przypadek> przypadki = {
        {"a shortage of 5 against layers of 3 and 4", "2", "7",
         {w + QStringLiteral(" 3.0000 2.50 7.5000 - 3"), w + QStringLiteral(" 2.0000 2.50 5.0000 - 5")},
         {QStringLiteral("4.00 - 1 10.0000"), QStringLiteral("2.50 X 2 6.0000"), QStringLiteral("2.50 - 5 2.0000")},
         false},
        {"a shortage of 9 against 7 there", "0", "9",
         {w + QStringLiteral(" 3.0000 2.50 7.5000 - 3"), w + QStringLiteral(" 4.0000 2.50 10.0000 - 5")},
         {QStringLiteral("4.00 - 1 10.0000"), QStringLiteral("2.50 X 2 6.0000")},
         true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // New books for each case, as the first case has already used up part of the layers.
        Inwentura t;
        // An older layer of another price and one of another series come first in time.
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "10", "4.00", 1);
        // Same item and same price but series X. The counted position has no series, so this older
        // layer must be passed over.
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "6", "2.50", 2, QStringLiteral("X"));
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "3", "2.50", 3);
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "4", "2.50", 5);
        const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
        t.spis(inw, Inwentura::kWkret, p.policzono, p.ksiegowo, "2.50");
        const magazyn::WynikPR r = t.utworz(inw);
        ASSERT_TRUE(r.sBlad.isEmpty()) << r.sBlad.toStdString();
        EXPECT_EQ(r.sZnaczniki, QStringLiteral("  (P-)   "));
        EXPECT_EQ(t.pozycjeDokumentu(r.iIdPMinus), p.pozycje);
        EXPECT_EQ(t.warstwy(Inwentura::kMag, Inwentura::kWkret), p.zostaje);
        // The list names the item and not the quantity lacking, and an uncovered rest is no error:
        // sBlad stays empty and the P- is made for what there was.
        EXPECT_EQ(r.braki, p.brak ? QStringList{QStringLiteral("Wkręt")} : QStringList());
        // The header carries the minus sign while the quantities and values stay positive. The
        // value is what was really issued: 5 x 2.50 = 12.50, or 7 x 2.50 = 17.50 when the wanted 9
        // could not be covered.
        EXPECT_EQ(t.wiersze(QStringLiteral("SELECT ZNAK, ID_KODU_DOK, WARTOSC FROM XQ_DOKUMENTY WHERE ID = ?"), {r.iIdPMinus}),
                  QStringList{p.brak ? QStringLiteral("-1 15 17.5000") : QStringLiteral("-1 15 12.5000")});
    }
}

// Documents made once: a second run and the cancelled closing are refused while they exist;
// deleting them clears the marks.
TEST(Inwentaryzacje, ASecondRunIsRefusedAndTheClosingStaysWhileTheDocumentsExist)
{
    // One surplus and one shortage, so that both documents exist and can be deleted one at a time.
    Inwentura t;
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    t.spis(inw, Inwentura::kWkret, "3", "5", "2.50");
    t.spis(inw, Inwentura::kNakretka, "1", "0", "1.00");
    const magazyn::WynikPR w = t.utworz(inw);
    ASSERT_TRUE(w.sBlad.isEmpty()) << w.sBlad.toStdString();
    // Both padded markers one after the other, which gives five spaces between them.
    EXPECT_EQ(w.sZnaczniki, QStringLiteral("  (P+)     (P-)   "));
    // Kept from before the second run, so the comparison below would show a new document as well
    // as a changed value in an old one.
    const QStringList dokumenty = t.dokumentyPR();
    EXPECT_EQ(dokumenty.size(), 2);
    EXPECT_TRUE(t.utworz(inw).sBlad.startsWith(QStringLiteral("Dokumenty (P+) (P-) z tej inwentaryzacji zostały już utworzone.")));
    EXPECT_EQ(t.dokumentyPR(), dokumenty) << "nothing doubled";

    testenv::Connection c(t.inst.companyDb);
    const QString sOdmowa = QStringLiteral("Z tej inwentaryzacji utworzono dokumenty (P+) (P-).\n"
                                           "Zamknięcie można anulować dopiero po usunięciu tych dokumentów.");
    EXPECT_EQ(magazyn::sAnulujZamkniecie(&c.db, inw), sOdmowa);
    // The document is deleted by a plain statement and the test does not touch the inventory row,
    // yet the P+ mark goes back to 0. The marks therefore have to follow the documents however
    // they are deleted.
    t.sql(QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {w.iIdPPlus});
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 %1 0").arg(w.iIdPMinus)});
    EXPECT_EQ(magazyn::sAnulujZamkniecie(&c.db, inw), sOdmowa) << "the P- is still there";
    t.sql(QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {w.iIdPMinus});
    // An empty text means success. The settlement date is cleared with it, so the last field below
    // turns from 0, closed, to 1, open.
    EXPECT_EQ(magazyn::sAnulujZamkniecie(&c.db, inw), QString());
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 0 1")});
}

// Refusals of the run leave nothing behind.
TEST(Inwentaryzacje, RefusedRunsWriteNothing)
{
    // One reason for a refusal and the opening words of its message. Each case has a surplus and a
    // shortage, so a run that went too far would leave a document of some kind.
    struct Przypadek {
        const char *opis;
        int rozliczenie;
        int miesiacRozliczenia;
        const char *zamkniety; // the inventory warehouse's closing date, "" none
        QString poczatek;
    };
    const QList<Przypadek> przypadki = {
        {"an open inventory", 0, 3, "", QStringLiteral("Najpierw należy zamknąć INWENTARYZACJE ! ")},
        {"the inventory warehouse's month closed, the chosen one open", 20, 3, "03-31",
         QStringLiteral("Miesiąc jest zamknięty !!!")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Inwentura t;
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
        // The closing date is moved from the previous December to 31 March, which covers the
        // settlement day of 20 March. The other warehouse keeps its open month, so the refusal can
        // come only from the inventory's own one.
        if (*p.zamkniety)
            t.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"), {dzien(31, 3), Inwentura::kMag});
        const int inw = t.inwentaryzacja(Inwentura::kMag, 15, p.rozliczenie);
        t.spis(inw, Inwentura::kWkret, "3", "5", "2.50");
        t.spis(inw, Inwentura::kNakretka, "1", "0", "1.00");
        const magazyn::WynikPR w = t.utworz(inw);
        // Only the beginning is compared, so the message may go on with details.
        EXPECT_TRUE(w.sBlad.startsWith(p.poczatek)) << w.sBlad.toStdString();
        EXPECT_EQ(t.dokumentyPR(), QStringList());
        // A refused run must not use up a number either, or the next document would leave a gap in
        // the numbering.
        EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_NUMERY_DOK WHERE ID_KODU_DOK IN (14, 15)")).toInt(), 0);
        // The shortage of 2 was not taken: the whole receipt of 5 is still there.
        EXPECT_EQ(t.warstwy(Inwentura::kMag, Inwentura::kWkret), QStringList{QStringLiteral("2.50 - 3 5.0000")});
    }
}

// A month closing of the inventory's warehouse under way on another workstation holds its row:
// the run waits a moment, then refuses with nothing written.
TEST(Inwentaryzacje, ARunWaitsForTheWarehousesClosingAndRefusesWhileItLasts)
{
    // Two connections play two workstations: this one holds the warehouse's row, and the one
    // opened in utworz() wants it.
    Inwentura t;
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    t.spis(inw, Inwentura::kWkret, "3", "5", "2.50");
    testenv::Connection zamykajacy(t.inst.companyDb);
    // Left open on purpose during the run. A row lock lives as long as its transaction, so ending
    // it earlier would let the run through.
    fb::Transaction tr(&zamykajacy.db);
    tr.start();
    // WITH LOCK makes Firebird lock the row as an update would, without changing it, which is
    // enough to stand in for a month closing in progress.
    fb::executeQuery(&zamykajacy.db, &tr, QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"), {Inwentura::kMag});
    const magazyn::WynikPR w = t.utworz(inw);
    EXPECT_TRUE(w.sBlad.startsWith(QStringLiteral("Magazyn tej inwentaryzacji jest właśnie zamykany"))) << w.sBlad.toStdString();
    // Releases the row. It has to come before the last run of the test, which must succeed on the
    // same inventory to show that the refusal left nothing that blocks it.
    tr.rollback();
    EXPECT_EQ(t.dokumentyPR(), QStringList());
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 0 0")});
    EXPECT_TRUE(t.utworz(inw).sBlad.isEmpty()) << "once the closing is gone";
}

// The child: the run stops after its first position and waits to be killed.
const char *const kZadanie = "KELM_TEST_INWENTARYZACJA_PRZERWIJ";

// The DISABLED_ prefix keeps Google Test from running this in an ordinary pass. It is started by
// name, as a separate process, from the test below.
TEST(PrzerwanaInwentaryzacja, DISABLED_Dziecko)
{
    // Started by hand without the variable, the test fails here at once and does not hang on
    // getchar() with nobody to kill it.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *t = new Inwentura; // never freed: the process is killed with it
    t->przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
    const int inw = t->inwentaryzacja(Inwentura::kMag, 15, 20);
    t->spis(inw, Inwentura::kNakretka, "1", "0", "1.00");
    t->spis(inw, Inwentura::kWkret, "3", "5", "2.50");
    // The callback runs in the middle of the settlement, with its work begun but not finished. It
    // prints one line, STOP, the database path and the inventory id, divided by "|", which the
    // parent splits into fields.
    t->utworz(inw, [&](int) {
        std::printf("STOP|%s|%d\n", qPrintable(t->inst.companyDb), inw);
        // Output to a pipe is buffered, so without the flush the parent would not see the line
        // while the child waits.
        std::fflush(stdout);
        std::getchar(); // the parent kills the process here
    });
    FAIL() << "the run went past its stop";
}

// Checks that the settlement is all or nothing even when the process dies. The child's receipt and
// counts were stored before the run and must be there; whatever the run itself had written must
// not.
TEST(PrzerwanaInwentaryzacja, AKilledRunLeavesNoDocumentAndNoMark)
{
    QString dlaczego;
    // Gives the fields of the child's STOP line, or an empty list with the reason in dlaczego when
    // the child did not get that far.
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwanaInwentaryzacja.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    ASSERT_EQ(pola.size(), 3);
    // The child printed the path with qPrintable, which uses the local 8-bit encoding, so it is
    // read back the same way. Field 0 is the word STOP, field 2 the inventory id.
    const QString baza = QString::fromLocal8Bit(pola[1]);
    // Both documents and numbers are counted, since a number kept without its document would leave
    // a gap.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK IN (14, 15)")).toInt(), 0);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_NUMERY_DOK WHERE ID_KODU_DOK IN (14, 15)")).toInt(), 0);
    // The inventory row itself must still be there, with neither mark set, so the settlement can
    // simply be run again.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_INWENTARYZACJA WHERE ID = ? AND "
                                                         "ID_DOKUMENTU_PPLUS IS NULL AND ID_DOKUMENTU_PMINUS IS NULL"),
                                    {pola[2].toInt()})
                  .toInt(),
              1);
    // All 5 received pieces are in stock: the shortage of 2 was not taken from the layers.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT CAST(SUM(ILOSC) AS INTEGER) FROM XQ_WARSTWY WHERE ID_INDEKSU = ?"),
                                    {Inwentura::kWkret})
                  .toInt(),
              5);
    // The child was killed and could not clean up after itself, so the parent removes its folder
    // once the last query is done.
    testenv::removeKilledChildFolder(baza);
}

// The sheets number the book stock as at the day in the layout's order; a second creation makes
// nothing.
TEST(Inwentaryzacje, SheetsNumberTheBookStockAsAtTheDayInTheLayoutsOrder)
{
    // A layout, whether items with no stock left are listed too, and the expected sheet as number,
    // code and quantity.
    struct Przypadek {
        magazyn::UkladASN uklad;
        bool zerowe;
        QStringList pozycje;
    };
    // Both layouts sort by account first, so A-1 of account 2 is last throughout. Within account 1
    // the codes give N, T, W, Z and the names give Bolec, Nakrętka, Podkładka, Wkręt, that is T,
    // N, Z, W. W-1 takes two positions because its stock has two prices, 2.50 and 4.00.
    const QList<Przypadek> przypadki = {
        {magazyn::UkladASN::KMIndeks, false, {"1 N-1 4.0000", "2 T-1 2.0000", "3 W-1 5.0000", "4 W-1 1.0000", "5 A-1 2.0000"}},
        {magazyn::UkladASN::KMNazwa, false, {"1 T-1 2.0000", "2 N-1 4.0000", "3 W-1 5.0000", "4 W-1 1.0000", "5 A-1 2.0000"}},
        {magazyn::UkladASN::KMIndeks, true,
         {"1 N-1 4.0000", "2 T-1 2.0000", "3 W-1 5.0000", "4 W-1 1.0000", "5 Z-1 0.0000", "6 A-1 2.0000"}},
        {magazyn::UkladASN::KMNazwa, true,
         {"1 T-1 2.0000", "2 N-1 4.0000", "3 Z-1 0.0000", "4 W-1 5.0000", "5 W-1 1.0000", "6 A-1 2.0000"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << int(p.uklad) << p.zerowe);
        Inwentura t;
        t.indeks(84, 1, QStringLiteral("T-1"), QStringLiteral("Bolec"));
        t.indeks(85, 1, QStringLiteral("Z-1"), QStringLiteral("Podkładka"));
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "1", "4.00", 4);
        t.przyjecie(Inwentura::kMag, Inwentura::kNakretka, "4", "1.00", 4);
        t.przyjecie(Inwentura::kMag, Inwentura::kSruba, "2", "3.00", 5);
        t.przyjecie(Inwentura::kMag, 84, "2", "1.50", 5);
        t.przyjecie(Inwentura::kMag, 85, "2", "3.00", 5);
        // An issue of the 2 pieces of Z-1 received the day before, at the same price and receipt
        // day. The item has moved but its stock is 0, so it is listed only when zero positions are
        // asked for.
        const int rw = t.dokument(Inwentura::kMag, 7, -1, dzien(6));
        t.pozycja(rw, 85, "2", "3.00", dzien(5));
        t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "7", "2.50", 16); // after the inventory's day
        t.przyjecie(Inwentura::kInny, Inwentura::kWkret, "9", "2.50", 3);  // another warehouse
        const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
        testenv::Connection c(t.inst.companyDb);
        int ile = 0;
        // An empty text means success; the number of positions made comes back through the
        // pointer.
        ASSERT_EQ(magazyn::sUtworzPozycjeASN(&c.db, QStringLiteral("ADMIN"), inw, p.uklad, p.zerowe, &ile), QString());
        EXPECT_EQ(ile, p.pozycje.size());
        EXPECT_EQ(t.wiersze(QStringLiteral("SELECT p.NR_POZYCJI, i.INDEKS, p.ILOSC FROM XQ_INWENTARYZACJA_POZ p "
                                           "JOIN KL_INDEKSY i ON i.ID = p.ID_INDEKSU WHERE p.ID_INWENTARYZACJI = ? AND p.STATUS = 0 "
                                           "ORDER BY p.NR_POZYCJI"),
                            {inw}),
                  p.pozycje);
        EXPECT_TRUE(magazyn::sUtworzPozycjeASN(&c.db, QStringLiteral("ADMIN"), inw, p.uklad, p.zerowe).startsWith(
            QStringLiteral("Arkusze ASN tej inwentaryzacji już utworzono")));
    }
}

// The book stock goes to the first position of its item, unit, price and series; stock on no
// sheet becomes a hidden position (-1) counted as nothing, and a fetch again replaces them.
TEST(Inwentaryzacje, BookStockMatchesByItemUnitPriceAndSeriesAndTheRestBecomesHidden)
{
    Inwentura t;
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
    t.przyjecie(Inwentura::kMag, Inwentura::kNakretka, "4", "1.00", 4, QStringLiteral("S1"));
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    // The book quantity is 0 at first, as on a sheet not yet compared with the books. The fetch
    // has to put the 5 pieces in stock here.
    t.spis(inw, Inwentura::kWkret, "5", "0", "2.50", {}, 0, 1);
    t.spis(inw, Inwentura::kWkret, "1", "0", "2.50", {}, 1, 2); // the same key again: nothing for it
    // The 9 is a false book quantity put in on purpose: the fetch must overwrite it even where it
    // finds no stock for the key.
    t.spis(inw, Inwentura::kNakretka, "4", "9", "1.00", {}, 0, 3); // another series: its book stock is 0
    // Received after the sheets were printed, before the inventory's day.
    t.przyjecie(Inwentura::kMag, Inwentura::kSruba, "2", "3.00", 10);
    testenv::Connection c(t.inst.companyDb);
    // The second round must give the very same five rows. If the hidden positions were only added
    // and not replaced, A-1 and the S1 nuts would be there twice.
    for (int runda = 0; runda < 2; ++runda) {
        ASSERT_EQ(magazyn::sPobierzStanKsiegowy(&c.db, QStringLiteral("ADMIN"), inw), QString());
        // Each line is status, number, code, series, book quantity, book value, counted quantity.
        // Book values come from the layer price: 5 x 2.50 = 12.50 and 2 x 3.00 = 6.00. Hidden
        // positions have number 0 and a count of 0, so their whole stock will settle as a
        // shortage.
        EXPECT_EQ(t.wiersze(QStringLiteral("SELECT p.STATUS, p.NR_POZYCJI, i.INDEKS, COALESCE(p.SERIA, '-'), p.ILOSC, p.WARTOSC, "
                                           "p.ILOSC_WPROWADZ FROM XQ_INWENTARYZACJA_POZ p JOIN KL_INDEKSY i ON i.ID = p.ID_INDEKSU "
                                           "WHERE p.ID_INWENTARYZACJI = ? ORDER BY p.STATUS DESC, p.NR_POZYCJI, i.INDEKS"),
                            {inw}),
                  (QStringList{QStringLiteral("1 2 W-1 - 0.0000 0.0000 1.0000"), QStringLiteral("0 1 W-1 - 5.0000 12.5000 5.0000"),
                               QStringLiteral("0 3 N-1 - 0.0000 0.0000 4.0000"), QStringLiteral("-1 0 A-1 - 2.0000 6.0000 0.0000"),
                               QStringLiteral("-1 0 N-1 S1 4.0000 4.0000 0.0000")}))
            << "round " << runda;
    }
    // Closed, the fetch is refused.
    t.sql(QStringLiteral("UPDATE XQ_INWENTARYZACJA SET DATA_ROZALICZENIA = ? WHERE ID = ?"), {dzien(20), inw});
    EXPECT_EQ(magazyn::sPobierzStanKsiegowy(&c.db, QStringLiteral("ADMIN"), inw), magazyn::sInwentaryzacjaZamknieta());
}

// The windows: the list as a storekeeper works it, with the rights it asks.
class OknaInwentury : public Inwentura {
public:
    // The module is made before the main window, because the windows are opened through it and
    // become children of the main window. Tests therefore look them up with findChild on glowne.
    OknaInwentury()
    {
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    // The children close first, while the main window and the module are both still there, and
    // pending events are handled before either goes. The two are then freed in the reverse of the
    // order they were made.
    ~OknaInwentury()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;

    // Opens the list of inventories the way the menu does and puts it on the given one. Returns
    // null when the window was refused, so callers must check the result. The row is tested with
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    TfrmInwentaryzacja *lista(int naId)
    {
        CMaterialowka::vInwentaryzacjaMDI();
        if (!frmInwentaryzacja)
            return nullptr;
        frmInwentaryzacja->vOdswiez(naId);
        EXPECT_EQ(frmInwentaryzacja->iBiezacyId(), naId);
        return frmInwentaryzacja;
    }
    // Gives permission 1510 to the user current at the time of the call, so it has to follow
    // uzytkownikZPrawami(). The permission's own id is looked up by its number in the
    // administration database.
    void prawo1510()
    {
        testenv::runStatement(inst.adminDb,
                              QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                                             "SELECT GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, ?, 1 FROM AD_UPRAWNIENIA "
                                             "WHERE NUMER = 1510"),
                              {dmMain->PobierzUzytkownikID()});
    }
};

// The run from the list takes the inventory's warehouse and leaves the warehouse chosen in the
// documents window, with its month and locks, as it was.
TEST(OknaInwentaryzacji, TheRunTakesTheInventorysWarehouseAndLeavesTheChosenOne)
{
    OknaInwentury t;
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "5", "2.50", 3);
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    t.spis(inw, Inwentura::kWkret, "3", "5", "2.50");
    // The other warehouse is chosen on purpose: if the run used the chosen one, the P- would land
    // in 72 and find no stock there.
    ASSERT_TRUE(DMM->bWybierzMagazyn(Inwentura::kInny));
    // Taken after the choice and before the run, to compare the chosen warehouse's month and
    // closing month afterwards.
    const int iMc = DMM->iMcBiezacy, iMcZamk = DMM->iMcZamkniecia;
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    t.boxes.clear();
    // The answer has to be queued before the call, because the question is asked and answered
    // inside vTworzDokumentyPR().
    t.boxes.answer(testenv::Button::Yes);
    o->vTworzDokumentyPR();
    // The first box is the question. It already names the inventory's warehouse 01 and the month
    // of the settlement date, not those of the documents window.
    EXPECT_EQ(t.boxes.boxes().front().text,
              QStringLiteral("Magazyn : 01 - Główny\n\nCzy wystawić dokumenty (P+)  (P-)   dla różnic inwentaryzacyjnych ?\n"
                             " PR-ki będą utworzone z miesiącem :03-%1")
                  .arg(ksiegi::kRok));
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("W miesiącu :  03-%1 utworzono dokumenty  (P-)   ").arg(ksiegi::kRok));
    // The shortage of 5 - 3 = 2 pieces at 2.50, issued from warehouse 71 and worth 5.00.
    EXPECT_EQ(t.dokumentyPR(), QStringList{QStringLiteral("%1 15 -1 3 20 1 5.0000").arg(Inwentura::kMag)});
    EXPECT_EQ(DMM->iIdMagazynu, Inwentura::kInny);
    EXPECT_EQ(DMM->sMagazynNumer, QStringLiteral("02"));
    EXPECT_EQ(DMM->iMcBiezacy, iMc);
    EXPECT_EQ(DMM->iMcZamkniecia, iMcZamk);
}

// The inventories reuse the documents' datasets: the list is refused while the documents window
// is open, and opens once it is closed.
TEST(OknaInwentaryzacji, TheListIsRefusedWhileTheDocumentsWindowIsOpen)
{
    OknaInwentury t;
    magazyn::otworzDokumenty(Inwentura::kMag);
    ASSERT_TRUE(frmDokXQ);
    t.boxes.clear();
    CMaterialowka::vInwentaryzacjaMDI();
    EXPECT_FALSE(frmInwentaryzacja);
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Przed inwentaryzacja prosze zamknąć inne okna XQ"));
    EXPECT_EQ(t.boxes.last().icon, testenv::Icon::Error);
    // The pending events must be handled before the global pointer is looked at again; the second
    // attempt depends on the documents window being really gone.
    frmDokXQ->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(frmDokXQ);
    CMaterialowka::vInwentaryzacjaMDI();
    EXPECT_TRUE(frmInwentaryzacja);
}

// Shortages the layers cannot cover are named together in one warning, and the run completes.
TEST(OknaInwentaryzacji, ShortagesWithoutStockAreNamedInOneWarning)
{
    OknaInwentury t;
    // One Śruba in stock against a shortage of 2, and no Nakrętka at all. One item is covered in
    // part and the other not at all, and both have to be named.
    t.przyjecie(Inwentura::kMag, Inwentura::kSruba, "1", "3.00", 3);
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    t.spis(inw, Inwentura::kNakretka, "0", "2", "1.00");
    t.spis(inw, Inwentura::kSruba, "1", "3", "3.00");
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    t.boxes.clear();
    t.boxes.answer(testenv::Button::Yes);
    o->vTworzDokumentyPR();
    // The question, the warning and the closing message, in this order. A warning for each item
    // would make four.
    ASSERT_EQ(t.boxes.count(), 3) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.boxes.boxes()[1].text, QStringLiteral("Brak żadanej ilości na stanie aby wystawić (P-) dla asortymentu:\n Nakrętka\n "
                                                      "Śruba\n\nSprawdź utworzony dokument (P-) !!!"));
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("W miesiącu :  03-%1 utworzono dokumenty  (P-)   ").arg(ksiegi::kRok));
    EXPECT_EQ(t.dokumentyPR(), QStringList{QStringLiteral("%1 15 -1 3 20 1 3.0000").arg(Inwentura::kMag)}) << "the one Śruba there";
}

// Cancelling a closing needs 1510 and the right to change; deleting 1510 and the right to delete;
// each refusal a message, the inventory as it was.
TEST(OknaInwentaryzacji, CancellingTheClosingAndDeletingNeed1510AndTheirRights)
{
    OknaInwentury t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15, 20);
    const QString s1510 = QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 1510.");
    // The first user may open the list but lacks 1510, and is stopped by that alone in all three
    // actions.
    t.uzytkownikZPrawami(QStringLiteral("TfrmInwentaryzacja"), 1, 1, 0, 0);
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    o->vAnulujZamkniecie();
    EXPECT_EQ(t.boxes.last().text, s1510);
    o->vUsun();
    EXPECT_EQ(t.boxes.last().text, s1510);
    o->vTworzDokumentyPR();
    EXPECT_EQ(t.boxes.last().text, s1510);
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 0 0")});
    // The list is closed before the user changes and opened anew after it, so each part of the
    // test works in a window opened under its own user.
    o->close();
    QCoreApplication::processEvents();

    // The second user is the opposite case: 1510 is there, the rights to change and to delete are
    // not, and the messages now name the missing right.
    t.uzytkownikZPrawami(QStringLiteral("TfrmInwentaryzacja"), 1, 0, 0, 0);
    t.prawo1510();
    o = t.lista(inw);
    ASSERT_TRUE(o);
    o->vAnulujZamkniecie();
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Brak uprawnień do edycji,dopisu "));
    o->vUsun();
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Brak uprawnień do kasowania "));
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 0 0")});
    o->close();
    QCoreApplication::processEvents();

    // The third user has everything, so the actions go through and the changes in the tables can
    // be checked.
    t.uzytkownikZPrawami(QStringLiteral("TfrmInwentaryzacja"), 1, 1, 1, 1);
    t.prawo1510();
    o = t.lista(inw);
    ASSERT_TRUE(o);
    // The list's right-click menu in its own words, the keys beside them; cancelling the
    // closing from it, and Del in the list deletes.
    QStringList menu;
    // Each entry is read as its text, "|", and the action's own shortcut. Ins and F2 appear inside
    // the text, after a tab, and so are only shown there, while Del comes last because it is a
    // real shortcut of its action.
    for (const QAction *a : o->grdInwent->actions())
        menu << QString(a->text()).remove(QLatin1Char('&')).replace(QLatin1Char('\t'), QLatin1Char('|')) + QLatin1Char('|')
                    + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Nowa Inwentaryzacja|Ins|"), QStringLiteral("Modyfikuj opis inwentaryzacji|F2|"),
                                 QStringLiteral("Usuń całą inwentaryzację|Del"), QStringLiteral("Anuluj zamkniecie inwentaryzacji|")}));
    EXPECT_EQ(o->grdInwent->contextMenuPolicy(), Qt::ActionsContextMenu);
    t.boxes.answer(testenv::Button::Yes);
    // Found by its object name, so renaming the action in the window breaks this test.
    o->grdInwent->findChild<QAction *>(QStringLiteral("pmiAnulujZamkniecie"))->trigger();
    EXPECT_EQ(t.oznaczenia(inw), QStringList{QStringLiteral("0 0 1")});
    // The key has to reach the list itself, since Del is tested here as pressed in the list.
    o->grdInwent->setFocus();
    t.boxes.clear();
    t.boxes.answer(testenv::Button::Yes);
    QTest::keyClick(o->grdInwent, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Usunąć całą wybraną inwentaryzację?"));
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_INWENTARYZACJA WHERE ID = ?"), {inw}).toInt(), 0);
}

// Typed as a keyboard would, Polish letters included (which QTest cannot type).
void pisz(QWidget *w, const QString &tekst)
{
    // For ASCII letters and digits the Qt key code is the code of the upper-case character, so "a"
    // is sent as Key_A. "Ś" has no such code and goes out as Key_unknown with the letter only in
    // the event's text, so the receiving widget has to work from the text.
    for (const QChar c : tekst) {
        QKeyEvent wcisniety(QEvent::KeyPress, c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, wcisniety.key(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &puszczony);
    }
}

// The positions sort by a title (names in the Polish order, a second click the other way) and
// typing finds in the sorted column without narrowing the list; hidden positions never show.
TEST(OknaInwentaryzacji, PositionsSortByATitleAndTypingFindsInTheSortedColumn)
{
    OknaInwentury t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    t.spis(inw, Inwentura::kWkret, "1", "1", "2.50", {}, 0, 1);
    t.spis(inw, Inwentura::kSruba, "1", "1", "3.00", {}, 0, 2);
    t.spis(inw, Inwentura::kNakretka, "1", "1", "1.00", {}, 0, 3);
    // A hidden position: status -1 and number 0. It must stay out of the lists and the record
    // count below, which expect three rows.
    t.spis(inw, Inwentura::kNakretka, "0", "4", "1.00", QStringLiteral("S9"), -1, 0);
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    o->vWybierz();
    auto *poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    // Reads the names in the order shown by walking the dataset. It leaves the list on its first
    // row, so each search below starts from the top and not from where an earlier step stopped.
    const auto nazwy = [&] {
        QStringList w;
        for (poz->queInwentPoz->first(); !poz->queInwentPoz->eof(); poz->queInwentPoz->next())
            w << poz->queInwentPoz->fieldByName(QStringLiteral("NAZWA_INDEKSU_OPIS")).asString();
        poz->queInwentPoz->first();
        return w;
    };
    // Before any click the positions stand by their numbers 1, 2, 3.
    EXPECT_EQ(nazwy(), (QStringList{QStringLiteral("Wkręt"), QStringLiteral("Śruba"), QStringLiteral("Nakrętka")}));
    poz->vKliknietoTytul(QStringLiteral("NAZWA_INDEKSU_OPIS"));
    // In the Polish order Ś stands between N and W. Compared by character codes, Śruba would come
    // after Wkręt, so this row order shows that the language's own rules are used.
    EXPECT_EQ(nazwy(), (QStringList{QStringLiteral("Nakrętka"), QStringLiteral("Śruba"), QStringLiteral("Wkręt")}));
    // Typed into the list and not into the search field; the text must turn up in the field and
    // the current row must move.
    pisz(poz->grdInwentPoz, QStringLiteral("Ś"));
    EXPECT_EQ(poz->queInwentPoz->fieldByName(QStringLiteral("NAZWA_INDEKSU_OPIS")).asString(), QStringLiteral("Śruba"));
    EXPECT_EQ(poz->edtTekst->text(), QStringLiteral("Ś"));
    EXPECT_EQ(poz->queInwentPoz->recordCount(), 3) << "the list is not narrowed";
    poz->vKliknietoTytul(QStringLiteral("NAZWA_INDEKSU_OPIS"));
    EXPECT_EQ(nazwy(), (QStringList{QStringLiteral("Wkręt"), QStringLiteral("Śruba"), QStringLiteral("Nakrętka")}));
    EXPECT_TRUE(poz->edtTekst->text().isEmpty()) << "a new order empties the search";
}

// The positions window keeps its layout: opened from the list by Enter it has its row among the
// user's window settings, so closing it by Esc or by its frame stores its size without a word.
// The positions' right-click menu holds what the window does to a position and its printout,
// each with its key; Del in the list deletes a position added by hand after the question and
// refuses one the sheets made.
TEST(OknaInwentaryzacji, ThePositionsMenuAndDelInTheList)
{
    OknaInwentury t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    t.spis(inw, Inwentura::kWkret, "1", "1", "2.50", {}, 0, 1);
    // Status 1 marks it as added by hand, the only one of the two that may be deleted here.
    t.spis(inw, Inwentura::kSruba, "1", "1", "3.00", {}, 1, 2);
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    o->vWybierz();
    auto *poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    QStringList menu;
    // A real shortcut of the action is put in square brackets, while a key that is only part of
    // the entry's text follows "|". Just the deletion has a shortcut of its own.
    for (const QAction *a : poz->grdInwentPoz->actions())
        menu << a->text().remove(QLatin1Char('&')).replace(QLatin1Char('\t'), QLatin1Char('|')) + (a->shortcut().isEmpty() ? QString() : QStringLiteral(" [") + a->shortcut().toString() + QLatin1Char(']'));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Dodaj Pozycję|Ins"), QStringLiteral("Modyfikuj ILOŚĆ|F2"),
                                 QStringLiteral("Usuń pozycję [Del]"), QStringLiteral("Wspomaganie..."),
                                 QStringLiteral("Wydruk inwentaryzacji|Ctrl+P")}));
    EXPECT_EQ(poz->grdInwentPoz->contextMenuPolicy(), Qt::ActionsContextMenu);

    const auto ile = [&] {
        return t.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ?"), {inw}).toInt();
    };
    ASSERT_TRUE(poz->queInwentPoz->locate(QStringLiteral("NR_POZYCJI"), 1));
    klawiatura::kliknijW(poz->grdInwentPoz);
    // Located again because the click that gives the list the focus may also move the current row.
    ASSERT_TRUE(poz->queInwentPoz->locate(QStringLiteral("NR_POZYCJI"), 1));
    t.boxes.clear();
    klawiatura::klawisz(Qt::Key_Delete);
    // One box only: a position made by the sheets is refused outright, without the question.
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Nie możemy kasować pozycji ASN \n utworzonych automatycznie podczas wydruku ASN"));
    ASSERT_TRUE(poz->queInwentPoz->locate(QStringLiteral("NR_POZYCJI"), 2));
    // First No, which must leave both positions, then Yes on the same row. The count is read after
    // each answer.
    t.boxes.answer(testenv::Button::No);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Usunąć wybraną pozycję?"));
    EXPECT_EQ(ile(), 2);
    t.boxes.answer(testenv::Button::Yes);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(ile(), 1) << "Del deletes the position added by hand";
}

TEST(OknaInwentaryzacji, ThePositionsWindowClosesByEscAndByItsFrameKeepingItsSize)
{
    OknaInwentury t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    t.spis(inw, Inwentura::kWkret, "1", "1", "2.50", {}, 0, 1);
    // The width stored for this window and the current user in the administration database; this
    // is where the window keeps its layout between openings.
    const auto szerokosc = [&] {
        return testenv::runStatement(t.inst.adminDb, QStringLiteral("SELECT SZEROKOSC FROM AD_FORM WHERE FORM = 'TfrmInwentaryzacjaPozycje' "
                                                                    "AND UZYTKOWNIK_ID = ?"),
                                     {dmMain->PobierzUzytkownikID()});
    };
    // One round closes with Esc, the next by the frame. The widths differ, 700 and 740, so the
    // second round cannot pass on the value the first one stored.
    for (const bool bRamka : {false, true}) {
        TfrmInwentaryzacja *o = t.lista(inw);
        ASSERT_TRUE(o);
        t.boxes.clear();
        QTest::keyClick(o->grdInwent, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A QPointer turns null when the window is destroyed, which is how the check below tells a
        // window that is gone from one that is merely hidden.
        QPointer<TfrmInwentaryzacjaPozycje> poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
        ASSERT_TRUE(poz);
        poz->subWindow()->resize(700 + (bRamka ? 40 : 0), 500);
        if (bRamka)
            poz->subWindow()->close();
        else
            QTest::keyClick(poz->grdInwentPoz, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // processEvents() called outside a running event loop leaves deferred deletions waiting,
        // so they are sent here by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(poz) << (bRamka ? "frame" : "Esc");
        EXPECT_EQ(t.boxes.texts(), QStringList{}) << (bRamka ? "frame" : "Esc");
        EXPECT_EQ(szerokosc().toInt(), 700 + (bRamka ? 40 : 0)) << (bRamka ? "frame" : "Esc");
        // The list is closed too, so the next round opens it and the positions window from the
        // beginning.
        frmInwentaryzacja->close();
        QCoreApplication::processEvents();
    }
}

// The position editor: a counted value set by hand only within 0.05 of the book value, and a
// unit of another group than the item's refused with its line.
TEST(OknaInwentaryzacji, ThePositionEditorKeepsTheValueNearTheBookAndTheItemsUnitGroup)
{
    OknaInwentury t;
    // An item of the second account, found below by typing its code. It shares the common unit,
    // which the editor should fill in by itself.
    constexpr int kPodkladka = 84;
    t.indeks(kPodkladka, 2, QStringLiteral("A-2"), QStringLiteral("Podkładka"));
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    // Counted and booked both 4 at 2.50, so the value starts from 10,00, the middle of the allowed
    // range.
    t.spis(inw, Inwentura::kWkret, "4", "4", "2.50", {}, 0, 1);
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    o->vWybierz();
    auto *poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    poz->vZmien();
    auto *dane = t.glowne->findChild<TfrmInwentaryzacjaDane *>();
    ASSERT_TRUE(dane);
    EXPECT_EQ(dane->caption(), QStringLiteral("-Zmiana "));
    // An existing position keeps its item: the field is locked when the editor is opened for a
    // change.
    EXPECT_FALSE(dane->cmbIndeks->isEnabled());
    struct Przypadek {
        const char *wpisano, *zostaje;
        bool komunikat;
    };
    // Exactly 0.05 away, 9,95, is still accepted; 0.06 away, 10,06 or 9,94, is not. A refused
    // entry goes back to 10,00 and not to the 9,95 accepted just before it.
    for (const Przypadek &p : {Przypadek{"10,04", "10,04", false}, Przypadek{"9,95", "9,95", false},
                               Przypadek{"10,06", "10,00", true}, Przypadek{"9,94", "10,00", true}}) {
        SCOPED_TRACE(p.wpisano);
        t.boxes.clear();
        // The value can be typed only between vKorekta(), which unlocks the field, and
        // vKoniecKorekty(), which checks the entry and locks the field again whatever the outcome.
        dane->vKorekta();
        EXPECT_FALSE(dane->edtWartosc->isReadOnly());
        dane->edtWartosc->setText(QString::fromLatin1(p.wpisano));
        dane->vKoniecKorekty();
        EXPECT_EQ(dane->edtWartosc->text(), QString::fromLatin1(p.zostaje));
        EXPECT_TRUE(dane->edtWartosc->isReadOnly());
        EXPECT_EQ(t.boxes.count(), p.komunikat ? 1 : 0);
        if (p.komunikat) {
            EXPECT_EQ(t.boxes.last().text, QStringLiteral("Za duża różnica !"));
        }
    }
    dane->close();
    QCoreApplication::processEvents();

    // Any unit whose parent differs from that of the common unit will do. No such row would give
    // 0, which the check below catches before the test goes on with a unit that does not exist.
    const int inna = t.wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI WHERE ID_JM_NADRZ <> "
                                              "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?) ORDER BY ID"),
                               {t.jm})
                         .toInt();
    ASSERT_GT(inna, 0);
    poz->vDodaj();
    dane = t.glowne->findChild<TfrmInwentaryzacjaDane *>();
    ASSERT_TRUE(dane);
    EXPECT_EQ(dane->caption(), QStringLiteral("-Dopis"));
    // The item typed by its code at a person's pace and left with Tab brings its stock unit.
    QApplication::setActiveWindow(t.glowne.get());
    dane->activateWindow();
    dane->cmbIndeks->setFocus(Qt::TabFocusReason);
    // Typed in small letters although the code is A-2. The keys go to whichever widget has the
    // focus, as the combo box may pass it to its own edit field.
    for (const QChar c : QStringLiteral("a-2")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::qWait(450);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dane->cmbIndeks->currentData().toInt(), kPodkladka);
    EXPECT_EQ(dane->cmbJm->currentData().toInt(), t.jm);
    dane->vUstawIndeks(Inwentura::kSruba);
    dane->vUstawJm(inna);
    dane->edtNrPozycji->setText(QStringLiteral("7"));
    dane->edtIlosc->setText(QStringLiteral("2"));
    dane->edtCena->setText(QStringLiteral("3,00"));
    // sBledy() only lists the errors, numbered from 1 and one to a line; bZapisz() is what refuses
    // to save.
    EXPECT_EQ(dane->sBledy(), QStringLiteral("1.Jednostaka Miary nie odpowiada jednostce Asortymentu !\n"));
    EXPECT_FALSE(dane->bZapisz());
    dane->vUstawJm(t.jm);
    ASSERT_TRUE(dane->bZapisz());
    // Saved as status 1 under the typed number 7, with the value 2 x 3.00 = 6.00. The book
    // quantity is 0, since nothing has been fetched from the books for it.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT STATUS, NR_POZYCJI, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, ILOSC FROM XQ_INWENTARYZACJA_POZ "
                                       "WHERE ID_INWENTARYZACJI = ? AND ID_INDEKSU = ?"),
                        {inw, Inwentura::kSruba}),
              QStringList{QStringLiteral("1 7 2.0000 6.0000 0.0000")});
}

// From a new inventory to its printouts as a storekeeper goes: the description, the sheets that
// make the positions, the counts typed, the closing, the statement; both printouts read back.
TEST(OknaInwentaryzacji, AnInventoryFromItsDescriptionToTheResultStatement)
{
    // The printouts are checked by reading their text from PDF files, so without pdftotext there
    // is nothing to check and the test ends here.
    if (!testenv::requirePdftotext())
        return;
    OknaInwentury t;
    // Book stock of 25.00, 1.00 and 0.60, together 26.60, which the result statement must show
    // further down.
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "10", "2.50", 3);
    t.przyjecie(Inwentura::kMag, Inwentura::kNakretka, "10", "0.10", 4);
    t.przyjecie(Inwentura::kMag, Inwentura::kSruba, "3", "0.20", 4);
    CMaterialowka::vInwentaryzacjaMDI();
    TfrmInwentaryzacja *o = frmInwentaryzacja;
    ASSERT_TRUE(o);
    o->vDodaj();
    auto *opis = t.glowne->findChild<TfrmInwentaryzacjaOpis *>();
    ASSERT_TRUE(opis);
    EXPECT_EQ(opis->caption(), QStringLiteral("Inwentaryzacja -Dopis"));
    opis->activateWindow();
    opis->edtSklad[0]->setFocus();
    QTest::keyClick(opis->edtSklad[0], Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), opis->edtSklad[0]) << "Enter moves to the next control";
    EXPECT_TRUE(t.glowne->findChild<TfrmInwentaryzacjaOpis *>()) << "and does not close the editor";
    EXPECT_FALSE(opis->bZapisz()) << "no warehouse";
    EXPECT_EQ(t.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak magazynu !\n"));
    // The box shows the number, two spaces and the name. A text that does not match exactly would
    // select nothing and bring back the missing-warehouse error.
    opis->cmbMagazyn->setCurrentIndex(opis->cmbMagazyn->findText(QStringLiteral("01  Główny")));
    // A date typed with points is shown in the session's format once the field is left.
    const QString sWpisana = QStringLiteral("15.03.%1").arg(ksiegi::kRok);
    // A guard for the next check: if the session's format were the one typed, the field would look
    // right without having been converted.
    ASSERT_NE(sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 15)), sWpisana);
    klawiatura::zastap(opis->edtData, sWpisana);
    EXPECT_EQ(opis->edtData->text(), sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 15)));
    opis->edtRodzaj->setText(QStringLiteral("Okresowa"));
    opis->edtOpis->setText(QStringLiteral("Spis kwartału"));
    opis->edtSklad[0]->setText(QStringLiteral("Grażyna Żółw"));
    ASSERT_TRUE(opis->bZapisz());
    // Read after saving, which gives the new inventory its id, and before the editor is closed.
    const int inw = opis->iId;
    opis->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());
    o->vOdswiez(inw);
    o->vWybierz();
    auto *poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    // The panel is seen as long as the inventory has no positions from the sheets, and is gone
    // once they have been made.
    EXPECT_TRUE(poz->pnlBrakASN->isVisibleTo(poz));

    // The sheets: spare ones first are refused, the proper ones make the positions.
    poz->vArkusze();
    auto *ark = t.glowne->findChild<TfrmWydrukArkuszyInwentaryzacji *>();
    ASSERT_TRUE(ark);
    // False asks for spare sheets. They have no positions to go by until the proper ones are made,
    // so they are refused.
    ark->vDrukuj(false);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Najpierw wydrukuj właściwe arkusze ASN "));
    const QString pdf100 = t.folder.file(QStringLiteral("m100.pdf"));
    {
        // Catches the printout into the named file only while it exists. The block ends it before
        // the file is read.
        testenv::ZapisPodgladu zapis(pdf100);
        // From the keyboard: Enter on the focused button prints, as Space does.
        auto *btnWydruk1 = ark->findChild<QPushButton *>(QStringLiteral("btnWydruk1"));
        ASSERT_TRUE(btnWydruk1);
        btnWydruk1->setFocus();
        QTest::keyClick(btnWydruk1, Qt::Key_Return);
    }
    EXPECT_FALSE(ark->bTworzenie);
    const QString arkusz = testenv::pdfText(pdf100);
    EXPECT_TRUE(arkusz.contains(QStringLiteral("Arkusz Spisu z natury"))) << arkusz.toStdString();
    EXPECT_TRUE(arkusz.contains(QStringLiteral("Nakrętka"))) << arkusz.toStdString();
    EXPECT_TRUE(arkusz.contains(QStringLiteral("Śruba"))) << arkusz.toStdString();
    EXPECT_TRUE(arkusz.contains(QStringLiteral("Grażyna Żółw"))) << arkusz.toStdString();
    EXPECT_TRUE(arkusz.contains(QRegularExpression(QStringLiteral("\\( M 100 \\) +- Drukowano dnia")))) << arkusz.toStdString();
    ark->close();
    QCoreApplication::processEvents();
    // One position for each receipt, as each item has a single price and no series.
    ASSERT_EQ(poz->queInwentPoz->recordCount(), 3);
    EXPECT_FALSE(poz->pnlBrakASN->isVisibleTo(poz));

    // Counts: Wkręt 12.5 of 10 (surplus), Nakrętka 7 of 10 (shortage), Śruba as booked.
    const auto policz = [&](const QString &kod, const QString &ilosc) {
        ASSERT_TRUE(poz->queInwentPoz->locate(QStringLiteral("INDEKS_OPIS"), kod));
        poz->vZmien();
        auto *dane = t.glowne->findChild<TfrmInwentaryzacjaDane *>();
        ASSERT_TRUE(dane);
        dane->edtIlosc->setText(ilosc);
        ASSERT_TRUE(dane->bZapisz()) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
        dane->close();
        QCoreApplication::processEvents();
    };
    policz(QStringLiteral("W-1"), QStringLiteral("12,5"));
    policz(QStringLiteral("N-1"), QStringLiteral("7"));
    policz(QStringLiteral("A-1"), QStringLiteral("3"));

    const QString pdf101 = t.folder.file(QStringLiteral("m101.pdf"));
    poz->vZestawienie();
    auto *zest = t.glowne->findChild<TfrmZestawienieInwentaryzacji *>();
    ASSERT_TRUE(zest);
    {
        testenv::ZapisPodgladu zapis(pdf101);
        zest->vDrukuj();
    }
    const QString wynik = testenv::pdfText(pdf101);
    // The reader joins some letter-spaced heads into words; the letters are there in order.
    for (const char *tekst : {"N ?A ?D ?W ?Y ?Ż ?K ?I", "N ?I ?E ?D ?O ?B ?O ?R ?Y", "S ?T ?A ?N +K ?S ?I ?Ę ?G ?O ?W ?Y",
                              "R ?A ?Z ?E ?M ?:", "Nakrętka"})
        EXPECT_TRUE(wynik.contains(QRegularExpression(QString::fromUtf8(tekst)))) << tekst << "\n" << wynik.toStdString();
    // 31.25 + 0.70 + 0.60 counted against 25.00 + 1.00 + 0.60 booked: a surplus of 5.95.
    EXPECT_TRUE(wynik.contains(QRegularExpression(QStringLiteral("32,55 +26,60")))) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QRegularExpression(QStringLiteral("N A D W Y Ż K I na wartość : +5,95")))) << wynik.toStdString();
    // 12.5 - 10 = 2.5 pieces at 2.50 make 6.25; the shortage below is 3 pieces at 0.10, or 0.30.
    // Their difference is the 5.95 expected above.
    EXPECT_TRUE(wynik.contains(QRegularExpression(QStringLiteral("2,500 +6,25")))) << "the surplus row" << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QRegularExpression(QStringLiteral("-3,000 +-0,30")))) << "the shortage row" << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QRegularExpression(QStringLiteral("\\( M 101 \\) +- Drukowano dnia")))) << wynik.toStdString();
    zest->close();
    QCoreApplication::processEvents();
    poz->close();
    QCoreApplication::processEvents();

    // Closed: the count cannot change any more.
    o->vOdswiez(inw);
    o->vZamknij();
    auto *zamk = t.glowne->findChild<TfrmZamknijInwentaryzacje *>();
    ASSERT_TRUE(zamk);
    zamk->edtDataRozliczenia->setText(sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 15)));
    zamk->vZamknij();
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Data rozliczenia nie może byc mniejsza od daty Inwentaryzacji!"));
    // The 20th, after the inventory's day, is accepted. Typed with points, it must again turn into
    // the session's format once the field is left.
    klawiatura::zastap(zamk->edtDataRozliczenia, QStringLiteral("20.03.%1").arg(ksiegi::kRok));
    EXPECT_EQ(zamk->edtDataRozliczenia->text(), sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 20)));
    zamk->vZamknij();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.boxes.last().text.startsWith(QStringLiteral("Zamknięto inwentaryzacje !")));
    EXPECT_TRUE(o->isEnabled());
    testenv::Connection c(t.inst.companyDb);
    // The closed inventory refuses a change made past the windows as well, straight through the
    // function and on another connection.
    EXPECT_EQ(magazyn::sWspomaganie(&c.db, QStringLiteral("ADMIN"), inw), magazyn::sZamknietaPozycje());
}

// The windows as a storekeeper meets them: the list, a description, the positions counted, the
// closing, and the result statement's preview.
KELM_PICTURE(ObrazyInwentaryzacji, ListPositionsClosingAndStatement)
{
    const QString folder = testenv::pictureFolder();
    OknaInwentury t;
    t.glowne->resize(1100, 760);
    t.przyjecie(Inwentura::kMag, Inwentura::kWkret, "1250", "2.50", 3);
    t.przyjecie(Inwentura::kMag, Inwentura::kNakretka, "10", "0.10", 4, QStringLiteral("S1"));
    t.przyjecie(Inwentura::kMag, Inwentura::kSruba, "3", "12.20", 4);
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    // A second inventory, of the other warehouse and already closed, so the picture of the list
    // shows both states.
    t.inwentaryzacja(Inwentura::kInny, 10, 12);
    testenv::Connection c(t.inst.companyDb);
    magazyn::sUtworzPozycjeASN(&c.db, QStringLiteral("ADMIN"), inw, magazyn::UkladASN::KMIndeks, false);
    // Makes differences without typing: Wkręt is counted 2.5 over the books, 1252.5 against 1250,
    // and the others 3 under, so Nakrętka has 7 of 10 and Śruba 0 of 3. The counted value is
    // worked out again from the new quantity.
    t.sql(QStringLiteral("UPDATE XQ_INWENTARYZACJA_POZ SET ILOSC_WPROWADZ = ILOSC + IIF(ID_INDEKSU = ?, 2.5, -3), "
                         "WARTOSC_WPROWADZ = (ILOSC + IIF(ID_INDEKSU = ?, 2.5, -3)) * CENA WHERE ID_INWENTARYZACJI = ?"),
          {Inwentura::kWkret, Inwentura::kWkret, inw});
    const auto zapisz = [&](const char *plik) {
        // Several passes, because handling one event can post others, such as layout and
        // repainting, and the picture is taken of what has been drawn by then.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(t.glowne->grab().save(folder + QLatin1Char('/') + QLatin1String(plik)));
    };
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    zapisz("inwentaryzacje.png");
    o->vZmien();
    zapisz("inwentaryzacja-opis.png");
    if (auto *opis = t.glowne->findChild<TfrmInwentaryzacjaOpis *>())
        opis->close();
    QCoreApplication::processEvents();
    o->vWybierz();
    auto *poz = t.glowne->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    zapisz("inwentaryzacja-pozycje.png");
    poz->vZmien();
    zapisz("inwentaryzacja-pozycja.png");
    if (auto *dane = t.glowne->findChild<TfrmInwentaryzacjaDane *>())
        dane->close();
    QCoreApplication::processEvents();
    poz->vZestawienie();
    zapisz("inwentaryzacja-zestawienie-okno.png");
    if (auto *zest = t.glowne->findChild<TfrmZestawienieInwentaryzacji *>()) {
        // Set before vDrukuj(), which opens the preview, so that it can go off while the preview
        // is up, take the picture and close it. With no preview open it does nothing.
        QTimer::singleShot(1500, [&] {
            if (!frmPreview)
                return;
            EXPECT_TRUE(frmPreview->grab().save(folder + QStringLiteral("/inwentaryzacja-zestawienie.png")));
            frmPreview->close();
        });
        zest->vDrukuj();
        zest->close();
    }
    QCoreApplication::processEvents();
    poz->close();
    QCoreApplication::processEvents();
    o->vZamknij();
    zapisz("inwentaryzacja-zamkniecie.png");
    t.glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

// A double click on the inventories' window beside its list, on its title too, opens the current
// inventory's description for a change, as F2 does; a double click in the list opens its positions.
TEST(OknaInwentaryzacji, ADoubleClickBesideTheListChangesTheDescription)
{
    OknaInwentury t;
    const int inw = t.inwentaryzacja(Inwentura::kMag, 15);
    TfrmInwentaryzacja *o = t.lista(inw);
    ASSERT_TRUE(o);
    QLabel *tytul = nullptr;
    // The title is found by its letter-spaced text, as it is shown in the window; a changed
    // caption stops the test at the check below.
    for (QLabel *l : o->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("I N W E N T A R Y Z A C J A"))
            tytul = l;
    ASSERT_TRUE(tytul);
    // The double click is tried on the label and on the window's own surface, since a child widget
    // may keep a mouse event from its parent.
    for (QWidget *cel : {static_cast<QWidget *>(tytul), static_cast<QWidget *>(o)}) {
        QTest::mouseDClick(cel, Qt::LeftButton, {}, QPoint(2, 2));
        klawiatura::pusc(2);
        auto *opis = t.glowne->findChild<TfrmInwentaryzacjaOpis *>();
        ASSERT_TRUE(opis) << cel->metaObject()->className();
        EXPECT_EQ(opis->iId, inw) << "the current inventory, not a new one";
        opis->close();
        klawiatura::pusc(2);
        // The closed editor must really be destroyed before the next round, or findChild would
        // return the old one and the second double click would seem to work.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(t.glowne->findChild<TfrmInwentaryzacjaOpis *>());
    }
    // Neither double click opened the positions: that belongs to the list alone.
    EXPECT_FALSE(t.glowne->findChild<TfrmInwentaryzacjaPozycje *>());
}

} // namespace
