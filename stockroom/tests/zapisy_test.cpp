// The writers that lower stock outside the FIFO plan: manual issues and changed or deleted
// receipt positions, a receipt moved to another date, the cancelled posting, the assignment of
// items to warehouses, and a FIFO issue whose process dies before its commit.

#include "testing/dbfixture.h"
#include "testing/ksiegi.h"
#include "testing/testenv.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "stockroom/wydanie.h"
#include "corelib/session/sesja.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/gauge.h>
#include <ui/mdi.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const QString kZajety = QStringLiteral("innym stanowisku");

class Zapisy : public ksiegi::Ksiegi {
public:
    Zapisy()
    {
        for (int mag : {kMag, kInny})
            sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (?, ?, 'M', ?)"),
                {mag, QString::number(mag), QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (2, 'T2', 'rozchód', -1) MATCHING (ID)"));
        idJm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        for (int i : {kIndeks, kDrugi})
            sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, ?, 'Śruba')"),
                {i, idJm, QStringLiteral("T-%1").arg(i)});
        modul = std::make_unique<CMaterialowka>();
        pz = dokument(kMag, 1);
        przyjecie = pozycja(pz, kIndeks, "8", "4.00", 9);
        rw = dokument(kMag, -1);
    }
    ~Zapisy() { modul.reset(); }

    static constexpr int kMag = 51, kInny = 52, kIndeks = 61, kDrugi = 62, kOkres = 3;
    std::unique_ptr<CMaterialowka> modul;
    int idJm = 0, pz = 0, przyjecie = 0, rw = 0;

    int dokument(int mag, int znak, const QVariant &idJV = {}, int zatwierdzony = 0)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                           "ZNAK, KOREKTA, ZATWIERDZONY, ID_DOKUMENTU_JV, DATA_DOKUMENTU) VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?)"),
            {id, kOkres, mag, znak > 0 ? 1 : 2, id, znak, zatwierdzony, idJV, QDateTime(QDate(ksiegi::kRok, 3, 20), QTime(0, 0))});
        return id;
    }
    int pozycja(int dok, int indeks, const char *ilosc, const char *cena, int dzien)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, dok, indeks, idJm, QString::fromLatin1(ilosc), QString::fromLatin1(cena), QStringLiteral("0"),
             QDateTime(QDate(ksiegi::kRok, 3, dzien), QTime(0, 0))});
        return id;
    }
    // A position of the layer received on day 9 at 4.00.
    TDMM::Pozycja zWarstwy(int dok, const char *ilosc, const char *cena = "4.00", int dzien = 9) const
    {
        TDMM::Pozycja p;
        p.iIdDokumentu = dok;
        p.iIdIndeksu = kIndeks;
        p.iIdMiaryWprowadz = p.iIdMiary = idJm;
        p.sIloscWprowadz = p.sIlosc = QString::fromLatin1(ilosc);
        p.sCena = QString::fromLatin1(cena);
        p.sWartosc = QStringLiteral("0");
        p.tDataPrz = QDateTime(QDate(ksiegi::kRok, 3, dzien), QTime(0, 0));
        return p;
    }
    QString stan()
    {
        return wiersze(QStringLiteral("SELECT COALESCE(SUM(ILOSC), 0) FROM XQ_STAN_INDEKSU(?, ?, ?)"), {kOkres, kMag, kIndeks})
            .join(QLatin1Char(' '));
    }
    QStringList pozycje()
    {
        return wiersze(QStringLiteral("SELECT P.ID_DOKUMENTU, P.ILOSC, P.CENA, EXTRACT(DAY FROM P.DATA_PRZ) FROM XQ_DOK_POZ P "
                                      "JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU WHERE D.ID_MAGAZYNU = ? ORDER BY P.ID"),
                       {kMag});
    }
};

// One receipt of 8; each step either goes through or is refused with the positions as before.
TEST(ZapisyMagazynu, ManualIssuesAndReceiptChangesNeverTakeALayerBelowZero)
{
    Zapisy z;
    int wydanie = 0;
    const TDMM::Pozycja piec = z.zWarstwy(z.rw, "5"), przyjecie3 = z.zWarstwy(z.pz, "3");
    ASSERT_EQ(DMM->sZapiszPozycje(0, &piec, &wydanie), QString());
    const TDMM::Pozycja trzy = z.zWarstwy(z.rw, "3"), cztery = z.zWarstwy(z.rw, "4");
    const TDMM::Pozycja przyjecie7 = z.zWarstwy(z.pz, "7"), przyjecieInnaCena = z.zWarstwy(z.pz, "8", "4.10");
    const TDMM::Pozycja wydanieInnejWarstwy = z.zWarstwy(z.rw, "1", "4.00", 10);
    struct Krok {
        const char *opis;
        int iIdPozycji;
        const TDMM::Pozycja *p;
        bool bPrzyjety;
        const char *stanPo;
    };
    const Krok kroki[] = {
        {"an issue above the layer's 3 left", 0, &cztery, false, "3.0000"},
        {"an issue from a layer that does not exist", 0, &wydanieInnejWarstwy, false, "3.0000"},
        {"the 3 left", 0, &trzy, true, "0.0000"},
        {"the first issue changed to what it was", wydanie, &piec, true, "0.0000"},
        {"the receipt lowered below what was issued", z.przyjecie, &przyjecie7, false, "0.0000"},
        {"the receipt moved to another price", z.przyjecie, &przyjecieInnaCena, false, "0.0000"},
        {"the receipt deleted", z.przyjecie, nullptr, false, "0.0000"},
        {"an issue deleted gives its units back", wydanie, nullptr, true, "5.0000"},
        {"now the receipt may go down to what is issued", z.przyjecie, &przyjecie3, true, "0.0000"},
    };
    for (const Krok &k : kroki) {
        const QStringList przed = z.pozycje();
        const QString wynik = DMM->sZapiszPozycje(k.iIdPozycji, k.p);
        if (k.bPrzyjety) {
            EXPECT_EQ(wynik, QString()) << k.opis;
        } else {
            EXPECT_EQ(wynik, TDMM::sStanUjemny()) << k.opis;
            EXPECT_EQ(z.pozycje(), przed) << k.opis;
        }
        EXPECT_EQ(z.stan(), QString::fromLatin1(k.stanPo)) << k.opis;
    }
}

// The writers judge the document's locks on its rows as their own transaction reads them, and
// wait only briefly for another workstation that holds the item.
TEST(ZapisyMagazynu, LocksAndABusyItemRefuseEveryWriterWithNothingWritten)
{
    Zapisy z;
    const int zatwierdzony = z.dokument(Zapisy::kMag, -1, QVariant(), 1);
    const int zaksiegowany = z.dokument(Zapisy::kMag, -1, 0);
    const QString kZatw = QStringLiteral(" -Dokument Zatwierdzony !!! Niemożliwa zmiana,dopis,kasowanie!!!");
    const QString kZaks = QStringLiteral("Dokument zaksięgowany !!! Niemożliwa zmiana,dopis,kasowanie!!!");
    const QStringList przed = z.pozycje();
    EXPECT_EQ(DMM->sWydajFifo(zatwierdzony, Zapisy::kIndeks, QStringLiteral("1"), z.idJm, QVariant()), kZatw);
    const TDMM::Pozycja jedna = z.zWarstwy(zaksiegowany, "1");
    EXPECT_EQ(DMM->sZapiszPozycje(0, &jedna), kZaks);
    // A month closed since the warehouse was chosen: the row decides, not the chooser's copy.
    z.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0)), Zapisy::kMag});
    EXPECT_EQ(DMM->sZapiszPozycje(z.przyjecie, nullptr), TDMM::sMiesiacZamkniety());
    EXPECT_EQ(DMM->sWydajFifo(z.rw, Zapisy::kIndeks, QStringLiteral("1"), z.idJm, QVariant()), TDMM::sMiesiacZamkniety());
    z.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0)), Zapisy::kMag});
    {
        testenv::Connection inne(z.inst.companyDb);
        fb::executeQuery(&inne.db, &inne.tr, QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE ID = ? WITH LOCK"), {Zapisy::kIndeks});
        const QString odmowa = DMM->sZapiszPozycje(z.przyjecie, nullptr);
        EXPECT_TRUE(odmowa.contains(kZajety)) << odmowa.toStdString();
    }
    EXPECT_EQ(z.pozycje(), przed);
}

// A receipt moves its positions' receipt date with its own date, unless a layer it formed has
// been issued from: the issue would then point to a layer that is no longer there.
TEST(ZapisyMagazynu, RedatingAReceiptIsRefusedOnceItsLayerWasIssued)
{
    Zapisy z;
    const QDateTime nowa(QDate(ksiegi::kRok, 3, 12), QTime(0, 0));
    const int wydanie = z.pozycja(z.rw, Zapisy::kIndeks, "2", "4.00", 9);
    const QString odmowa = DMM->sPrzeniesDatePrzyjecia(z.pz, nowa);
    EXPECT_TRUE(odmowa.contains(QStringLiteral("wydano już"))) << odmowa.toStdString();
    dmMain->tsnGlowna->rollbackRetaining();
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZ) FROM XQ_DOK_POZ WHERE ID = ?"), {z.przyjecie}).toInt(), 9);
    // Without the issue the receipt moves, its layer with it.
    z.sql(QStringLiteral("DELETE FROM XQ_DOK_POZ WHERE ID = ?"), {wydanie});
    EXPECT_EQ(DMM->sPrzeniesDatePrzyjecia(z.pz, nowa), QString());
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZ) FROM XQ_DOK_POZ WHERE ID = ?"), {z.przyjecie}).toInt(), 12);
}

// The ledger document and the links of every stock document posted on it go together, or
// neither: here another workstation holds one of the stock documents.
TEST(ZapisyMagazynu, ACancelledPostingWhoseUnlinkFailsKeepsTheLedgerDocument)
{
    Zapisy z;
    const int jv = z.Ksiegi::dokument();
    const int tutaj = z.dokument(Zapisy::kMag, 1, jv), gdzieIndziej = z.dokument(Zapisy::kInny, -1, jv);
    const QString sLinki = QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV = ?");
    {
        testenv::Connection inne(z.inst.companyDb);
        fb::executeQuery(&inne.db, &inne.tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'X' WHERE ID = ?"), {gdzieIndziej});
        const QString odmowa = DMM->sAnulujDekretacje(jv);
        EXPECT_TRUE(odmowa.startsWith(QStringLiteral(" Błąd  -  Nie anulowano dekretacji"))) << odmowa.toStdString();
        EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {jv}).toInt(), 1);
        EXPECT_EQ(z.wartosc(sLinki, {jv}).toInt(), 2);
    }
    EXPECT_EQ(DMM->sAnulujDekretacje(jv), QString());
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {jv}).toInt(), 0);
    EXPECT_EQ(z.wartosc(sLinki, {jv}).toInt(), 0) << tutaj << " and " << gdzieIndziej << " unlinked, in both warehouses";
}

// A booked ledger document keeps its postings: the ledger refuses to delete it, and the stock
// documents stay posted on it.
TEST(ZapisyMagazynu, ABookedLedgerDocumentsPostingIsNotCancelled)
{
    Zapisy z;
    const int jv = z.Ksiegi::dokument();
    z.dokument(Zapisy::kMag, 1, jv);
    z.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {jv});
    const QString odmowa = DMM->sAnulujDekretacje(jv);
    EXPECT_TRUE(odmowa.startsWith(QStringLiteral(" Błąd  -  Nie anulowano dekretacji"))) << odmowa.toStdString();
    EXPECT_TRUE(odmowa.contains(dmFinanse->sDokumentZaksiegowany)) << odmowa.toStdString();
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {jv}).toInt(), 1);
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV = ?"), {jv}).toInt(), 1);
    EXPECT_EQ(DMM->sAnulujDekretacje(jv + 1000), QStringLiteral("Nie znaleziono dokumentu JV - dekretacja nie została anulowana."));
}

// The header's value is read again from its positions; a read the database refuses leaves the
// stored value as it was and is thrown to the window, never written over with zero.
TEST(ZapisyMagazynu, AValueThatCannotBeReadLeavesTheHeadersValueAsStored)
{
    Zapisy z;
    z.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = 32 WHERE ID = ?"), {z.pz});
    DMM->queXQ->close();
    DMM->queXQ->sql()[5] = QStringLiteral("a.ID = %1").arg(z.pz);
    DMM->queXQ->open();
    ASSERT_EQ(DMM->queXQ->fieldByName(QStringLiteral("WARTOSC")).asDecimal(), sys::Decimal(32, 0));
    z.sql(QStringLiteral("ALTER PROCEDURE XQ_WARTOSC_DOK (MAGAZYN INTEGER, DOKUMENT INTEGER, OKRES INTEGER) "
                         "RETURNS (ID INTEGER, WARTOSC NUMERIC(15,4)) AS BEGIN ID = 1 / 0; SUSPEND; END"));
    z.boxes.clear();
    EXPECT_THROW(DMM->vPrzeliczWartosc(z.pz), std::exception);
    EXPECT_EQ(z.boxes.count(), 0) << z.boxes.texts().join(QLatin1Char('|')).toStdString();
    sesjaMain()->tsnGlowna->commitRetaining();
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT CAST(WARTOSC AS NUMERIC(15,2)) FROM XQ_DOKUMENTY WHERE ID = ?"), {z.pz}),
              QStringList{QStringLiteral("32.00")});
    EXPECT_FALSE(DMM->queXQ->isEditing());
}

TEST(ZapisyMagazynu, AssigningItemsToWarehousesTwiceAddsNothingTheSecondTime)
{
    Zapisy z;
    z.pozycja(z.dokument(Zapisy::kInny, 1), Zapisy::kIndeks, "1", "1.00", 3);
    z.pozycja(z.rw, Zapisy::kDrugi, "1", "1.00", 3);
    z.sql(QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) VALUES (GEN_ID(GEN_KL_INDEKSY_MAGAZYNY_ID, 1), ?, ?)"),
          {Zapisy::kDrugi, Zapisy::kMag});
    EXPECT_EQ(DMM->iPrzypiszDoMagazynow(), 2);
    EXPECT_EQ(DMM->iPrzypiszDoMagazynow(), 0);
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT ID_INDEKSU, ID_MAGAZYNU FROM KL_INDEKSY_MAGAZYNY WHERE ID_INDEKSU IN (?, ?) "
                                       "ORDER BY 1, 2"),
                        {Zapisy::kIndeks, Zapisy::kDrugi}),
              (QStringList{QStringLiteral("61 51"), QStringLiteral("61 52"), QStringLiteral("62 51")}));
}

// The items window's "Przypisz do magazynów" goes warehouse by warehouse under its gauge, hides
// its waiting panel and beeps; run twice it adds nothing the second time.
TEST(ZapisyMagazynu, TheItemsWindowAssignsItemsToWarehousesUnderItsGauge)
{
    Zapisy z;
    z.pozycja(z.dokument(Zapisy::kInny, 1), Zapisy::kIndeks, "1", "1.00", 3);
    z.pozycja(z.rw, Zapisy::kDrugi, "1", "1.00", 3);
    DMM->iIndeksyDedykowane = 1;
    ui::MdiMainWindow glowne;
    glowne.show();
    CMaterialowka::vIndeksyMDI();
    QCoreApplication::processEvents();
    auto *o = qobject_cast<TfrmIndeksy *>(frmIndeksy.data());
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->btnPrzypisz->isVisible());
    const QString sPrzypisania = QStringLiteral("SELECT ID_INDEKSU, ID_MAGAZYNU FROM KL_INDEKSY_MAGAZYNY WHERE ID_INDEKSU IN (?, ?) ORDER BY 1, 2");
    const QStringList oczekiwane{QStringLiteral("61 51"), QStringLiteral("61 52"), QStringLiteral("62 51")};
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(o->btnPrzypisz, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(z.wiersze(sPrzypisania, {Zapisy::kIndeks, Zapisy::kDrugi}), oczekiwane) << "run " << i + 1;
    }
    ASSERT_TRUE(o->pnlCzekaj);
    EXPECT_FALSE(o->pnlCzekaj->isVisible());
    const int iMagazyny = z.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_MAGAZYNY WHERE ID <> 0")).toInt();
    EXPECT_EQ(o->pgbPostep->maximum(), iMagazyny);
    EXPECT_EQ(o->pgbPostep->progress(), iMagazyny) << "a step for every warehouse";
    EXPECT_TRUE(o->pnlCzekaj->findChild<QLabel *>()->text() == QStringLiteral("Trwa przypisanie indeksów do magazynów"));
    EXPECT_EQ(z.boxes.count(), 0) << "a beep, no box";
    glowne.closeAllChildren();
    QCoreApplication::processEvents();
}

// The live layers an issue reads are the layer state every writer leaves, whatever it writes:
// positions added, changed, moved between documents and deleted, a document moved to another
// month and one deleted with its positions.
TEST(ZapisyMagazynu, TheLiveLayersFollowEveryWriteOfPositionsAndDocuments)
{
    Zapisy z;
    const auto zgodne = [&z](const char *krok) {
        const QString sWarstwy = QStringLiteral(
            "SELECT ID_OKRESU, ID_INDEKSU, ID_MIARY, COALESCE(SERIA, '-'), CENA, EXTRACT(DAY FROM DATA_PRZ), ILOSC FROM XQ_WARSTWY "
            "WHERE ID_MAGAZYNU = ? ORDER BY 1, 2, 3, 4, 5, 6");
        const QString sStan = QStringLiteral(
            "SELECT A.ID_OKRESU, B.ID_INDEKSU, B.ID_MIARY, COALESCE(B.SERIA, '-'), B.CENA, EXTRACT(DAY FROM B.DATA_PRZ), "
            "SUM(B.ILOSC * A.ZNAK) FROM XQ_DOK_POZ B JOIN XQ_DOKUMENTY A ON A.ID = B.ID_DOKUMENTU WHERE A.ID_MAGAZYNU = ? "
            "GROUP BY 1, 2, 3, 4, 5, 6 HAVING SUM(B.ILOSC * A.ZNAK) <> 0 ORDER BY 1, 2, 3, 4, 5, 6");
        EXPECT_EQ(z.wiersze(sWarstwy, {Zapisy::kMag}), z.wiersze(sStan, {Zapisy::kMag})) << krok;
    };
    zgodne("a receipt");
    const int drugi = z.pozycja(z.pz, Zapisy::kDrugi, "5", "1.50", 4);
    const int wydanie = z.pozycja(z.rw, Zapisy::kIndeks, "3", "4.00", 9);
    zgodne("an issue");
    z.pozycja(z.rw, Zapisy::kIndeks, "5", "4.00", 9);
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT COUNT(*) FROM XQ_WARSTWY WHERE ID_INDEKSU = ?"), {Zapisy::kIndeks}),
              QStringList{QStringLiteral("0")})
        << "a layer used up is gone";
    z.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ILOSC = 2, CENA = 4.10 WHERE ID = ?"), {wydanie});
    zgodne("an issue changed");
    z.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ID_DOKUMENTU = ? WHERE ID = ?"), {z.pz, drugi});
    zgodne("a position moved to another document");
    const int inny = z.dokument(Zapisy::kMag, 1);
    z.pozycja(inny, Zapisy::kDrugi, "7", "2.00", 6);
    z.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_OKRESU = 4 WHERE ID = ?"), {inny});
    zgodne("a document moved to another month");
    z.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'F/1' WHERE ID = ?"), {inny});
    zgodne("a document changed otherwise");
    z.sql(QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {z.rw});
    zgodne("a document deleted with its positions");
    z.sql(QStringLiteral("DELETE FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {z.pz});
    zgodne("positions deleted");
}

const char *const kBazaDziecka = "KELM_TEST_FIFO_BAZA";

// The child: a FIFO issue over three layers on the database named in the environment, stopped
// after its second part is written; the parent kills it there.
TEST(ZapisyMagazynu, DISABLED_DzieckoFifo)
{
    const QString baza = qEnvironmentVariable(kBazaDziecka);
    ASSERT_FALSE(baza.isEmpty());
    const QStringList a = qEnvironmentVariable("KELM_TEST_FIFO_ARG").split(QLatin1Char(','));
    testenv::Connection c(baza);
    magazyn::Blokady b;
    b.iRokBazy = ksiegi::kRok;
    const QString wynik = magazyn::sWydajFifo(&c.db, b, QStringLiteral("ADMIN"), a[0].toInt(), Zapisy::kIndeks,
                                              QStringLiteral("10"), a[1].toInt(), QVariant(), [](int iCzesc) {
                                                  if (iCzesc < 2)
                                                      return;
                                                  std::printf("STOP %d\n", iCzesc);
                                                  std::fflush(stdout);
                                                  std::getchar(); // the parent kills the process here
                                              });
    std::printf("END %s\n", wynik.toUtf8().constData());
}

TEST(ZapisyMagazynu, AProcessKilledInTheMiddleOfAFifoIssueLeavesNothing)
{
    Zapisy z;
    z.pozycja(z.pz, Zapisy::kIndeks, "3", "2.50", 5);
    z.pozycja(z.pz, Zapisy::kIndeks, "4", "1.00", 3);
    const QStringList przed = z.pozycje();
    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBazaDziecka), z.inst.companyDb);
    env.insert(QStringLiteral("KELM_TEST_FIFO_ARG"), QStringLiteral("%1,%2").arg(z.rw).arg(z.idJm));
    dziecko.setProcessEnvironment(env);
    dziecko.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=ZapisyMagazynu.DISABLED_DzieckoFifo")});
    ASSERT_TRUE(dziecko.waitForStarted());
    QByteArray wyjscie;
    while (!wyjscie.contains("STOP") && !wyjscie.contains("END") && dziecko.state() == QProcess::Running)
        if (dziecko.waitForReadyRead(120000))
            wyjscie += dziecko.readAllStandardOutput();
    if (dziecko.processId() > 0)
        ::kill(pid_t(dziecko.processId()), SIGKILL);
    EXPECT_TRUE(dziecko.waitForFinished(60000));
    ASSERT_TRUE(wyjscie.contains("STOP 2")) << (wyjscie + dziecko.readAllStandardError()).toStdString();
    EXPECT_EQ(z.pozycje(), przed);
    EXPECT_EQ(z.stan(), QStringLiteral("15.0000"));
}

const char *const kZadaniePozycji = "KELM_TEST_POZYCJE_PRZERWIJ";
constexpr int kZapisow = 40;

// The layers of the warehouse and what its positions add up to, row for row.
const char *const kWarstwy = "SELECT ID_OKRESU, ID_INDEKSU, ID_MIARY, COALESCE(SERIA, '-'), CENA, EXTRACT(DAY FROM DATA_PRZ), ILOSC "
                             "FROM XQ_WARSTWY WHERE ID_MAGAZYNU = ? ORDER BY 1, 2, 3, 4, 5, 6";
const char *const kStanPozycji =
    "SELECT A.ID_OKRESU, B.ID_INDEKSU, B.ID_MIARY, COALESCE(B.SERIA, '-'), B.CENA, EXTRACT(DAY FROM B.DATA_PRZ), "
    "SUM(B.ILOSC * A.ZNAK) FROM XQ_DOK_POZ B JOIN XQ_DOKUMENTY A ON A.ID = B.ID_DOKUMENTU WHERE A.ID_MAGAZYNU = ? "
    "GROUP BY 1, 2, 3, 4, 5, 6 HAVING SUM(B.ILOSC * A.ZNAK) <> 0 ORDER BY 1, 2, 3, 4, 5, 6";

// The child: writes positions one after another as the position editor does (receipts of 2 and
// issues of 1 of the same layer, turn about), each noted in a file once written; after the
// first it says where its database and the file are and goes on, so the parent's kill lands
// somewhere in the writes that follow.
TEST(PrzerwanePozycje, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadaniePozycji));
    auto *z = new Zapisy; // never freed: the process is killed with it
    const QString notatki = z->folder.file(QStringLiteral("zapisane.txt"));
    QFile plik(notatki);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const TDMM::Pozycja przyjecie = z->zWarstwy(z->pz, "2"), wydanie = z->zWarstwy(z->rw, "1");
    for (int i = 0; i < kZapisow; ++i) {
        int id = 0;
        const QString blad = DMM->sZapiszPozycje(0, i % 2 ? &wydanie : &przyjecie, &id);
        ASSERT_EQ(blad, QString());
        plik.write(QByteArray::number(id) + '\n');
        if (i == 0) {
            std::printf("STOP|%s|%s\n", qPrintable(z->inst.companyDb), qPrintable(notatki));
            std::fflush(stdout);
        }
    }
    std::getchar(); // every position written: the parent kills the process here
}

// Killed anywhere in a run of position writes: every position noted as written is there, and
// the warehouse's layers are exactly what its positions add up to, so no write was half-made.
TEST(PrzerwanePozycje, AKilledRunOfPositionWritesKeepsWhatItWroteAndTheLayersWhole)
{
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwanePozycje.DISABLED_Dziecko"), kZadaniePozycji, &dlaczego);
    ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
    const QString baza = QString::fromLocal8Bit(pola[1]);
    const int ile = testenv::expectNotedIdsStored(baza, QString::fromLocal8Bit(pola[2]), QStringLiteral("XQ_DOK_POZ"));
    EXPECT_GE(ile, 1);
    const int pozycji = testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU IN "
                                                                   "(SELECT ID FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?)"),
                                              {Zapisy::kMag})
                              .toInt();
    EXPECT_GE(pozycji, 1 + ile) << "the fixture's receipt and the positions noted";
    EXPECT_LE(pozycji, 1 + kZapisow);
    QStringList warstwy, stan;
    testenv::runStatement(baza, QString::fromLatin1(kWarstwy), {Zapisy::kMag}, &warstwy);
    testenv::runStatement(baza, QString::fromLatin1(kStanPozycji), {Zapisy::kMag}, &stan);
    EXPECT_EQ(warstwy, stan);
    EXPECT_FALSE(warstwy.isEmpty());
    testenv::removeKilledChildFolder(baza);
}

} // namespace
