// The transfer receipt made from a transfer issue: the same layers arrive in the target
// warehouse, the pair is linked both ways, and a failure or a second workstation never leaves a
// second or a half-made receipt.

#include "oknodokumentow.h"

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/mplus.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmtworzeniemm.h"

#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>

#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Makes a transfer receipt (M+) out of a transfer issue (M-) and reads back what the database then
// holds. The fixture writes two warehouses, one item, a receipt and an M- straight through SQL;
// the tests then call magazyn::utworzMPlus, mostly through a helper that opens a connection of its
// own for the call. Layers, links and counters are read back by SQL as rows of text and compared
// whole. The function passed along is called as positions are written, and that is where a second
// attempt is started or a child process is stopped to be killed.
class Przesuniecie : public ksiegi::Ksiegi {
public:
    static constexpr int kZrodlo = 71, kCel = 72, kIndeks = 81;

    Przesuniecie()
    {
        // Closed up to 31 December of the year before, both warehouses accept the March documents
        // below. The refusal case that adds one year to this date moves it past March.
        const QDateTime grudzien(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0));
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (?, 'Z1', 'Źródło', ?)"),
            {kZrodlo, grudzien});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (?, '100', 'Cel', ?)"),
            {kCel, grudzien});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        // The unit is not inserted but taken from those already in the database, the lowest ID, so
        // the item and its positions name one that exists.
        idJm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'W-1', 'Wkręt')"),
            {kIndeks, idJm});
        // The stock to draw on: 10 at 2.50 of series A received on the 3rd and 5 at 4.00 without a
        // series received on the 5th.
        const int pz = dokument(kZrodlo, 1, 1, 1);
        pozycja(pz, "10", "2.50", "25.00", 3, QStringLiteral("A"));
        pozycja(pz, "5", "4.00", "20.00", 5);
        // Number 7 matters to the numbering tests. The first two positions draw on the same layer,
        // 4 + 2 = 6, so the document has three positions but two layers, worth 10.00 + 5.00 + 4.00
        // = 19.00.
        mm = dokument(kZrodlo, 101, -1, 7, kCel);
        pozycja(mm, "4", "2.50", "10.00", 3, QStringLiteral("A"));
        pozycja(mm, "2", "2.50", "5.00", 3, QStringLiteral("A"));
        pozycja(mm, "1", "4.00", "4.00", 5);
        b.iRokBazy = ksiegi::kRok;
    }

    int idJm = 0;
    int mm = 0;
    magazyn::Blokady b;

    // Writes a document header dated 10 March in period 3 and returns its ID. WARTOSC is 19
    // whatever the document, which is the sum of the M-'s positions and the value later expected
    // on the M+. Without magMM the target warehouse is NULL.
    int dokument(int mag, int kod, int znak, int nr, const QVariant &magMM = {})
    {
        // RDB$DATABASE has exactly one row, so the generator moves by one. Taking the ID before
        // the insert lets it be returned and used by the positions.
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                           "ZNAK, KOREKTA, DATA_DOKUMENTU, ID_MAGAZYNU_MM, WARTOSC) VALUES (?, 3, ?, 0, ?, ?, ?, 0, ?, ?, 19)"),
            {id, mag, kod, nr, znak, QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), magMM});
        return id;
    }
    // Writes one position of the item; dzien is the March day of the receipt date, which together
    // with price and series tells the layers apart. The entered unit and quantity repeat the stock
    // ones, hence the factor of 1. An empty seria is stored as NULL and reads back as "null".
    void pozycja(int dok, const char *ilosc, const char *cena, const char *wart, int dzien, const QString &seria = {})
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, DATA_PRZ, "
                           "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {id, dok, kIndeks, idJm, QString::fromLatin1(ilosc), QString::fromLatin1(cena), QString::fromLatin1(wart),
             seria.isEmpty() ? QVariant() : QVariant(seria), QDateTime(QDate(ksiegi::kRok, 3, dzien), QTime(0, 0)), idJm,
             QString::fromLatin1(ilosc)});
    }
    // Each call has its own connection, closed on return, so a call made from inside po acts as
    // another workstation. po is handed the number of the position reached.
    magazyn::WynikMPlus utworz(bool bAuto = false, const std::function<void(int)> &po = {})
    {
        testenv::Connection c(inst.companyDb);
        return magazyn::utworzMPlus(&c.db, b, QStringLiteral("ADMIN"), mm, bAuto, ksiegi::kRok, 0, po);
    }
    // The item's layers in period 3, one text per layer: "3 A 2.50 6.0000 15.00" is the day
    // received, series, price, quantity and value.
    QStringList warstwy(int mag)
    {
        return wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZYJECIA), SERIA, CENA, ILOSC, WARTOSC "
                                      "FROM XQ_STAN_INDEKSU(3, ?, ?) ORDER BY DATA_PRZYJECIA"),
                       {mag, kIndeks});
    }
    // What the target warehouse holds and the M-'s link: all of it stays when nothing is made.
    QStringList stanCelu()
    {
        // The left join keeps a header without positions in the list with a count of 0, so a
        // receipt abandoned after its header would show up.
        QStringList s = wiersze(QStringLiteral("SELECT D.ID_KODU_DOK, D.NR_DOKUMENTU, COUNT(P.ID) FROM XQ_DOKUMENTY D "
                                               "LEFT JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID WHERE D.ID_MAGAZYNU = ? "
                                               "GROUP BY D.ID, D.ID_KODU_DOK, D.NR_DOKUMENTU ORDER BY D.ID"),
                                {kCel});
        // An M- without a link gives 0 here and a linked one the ID of its M+, so a link left
        // behind by a failed attempt changes the snapshot.
        s << wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_MM, 0) FROM XQ_DOKUMENTY WHERE ID = ?"), {mm});
        s << wiersze(QStringLiteral("SELECT ID_MAGAZYNU, ID_OKRESU, ID_INDEKSU, ILOSC FROM XQ_WARSTWY WHERE ID_MAGAZYNU = ?"), {kCel});
        return s;
    }
};

TEST(PrzesunieciaMagazynowe, ThreePositionsInTwoLayersArriveAsTheSameLayersLinkedBothWays)
{
    Przesuniecie p;
    // M+ 7 and 8 are taken in the target: the M-'s number 7 is raised until free.
    p.dokument(Przesuniecie::kCel, 102, 1, 7);
    p.dokument(Przesuniecie::kCel, 102, 1, 8);
    const magazyn::WynikMPlus w = p.utworz();
    ASSERT_GT(w.iIdMPlus, 0) << w.sBlad.toStdString();
    EXPECT_EQ(w.iNumer, 9);
    EXPECT_EQ(w.sMagazynNumer, QStringLiteral("100"));
    // The positions of 4 and 2 share date, series and price and meet again in one layer: 6 at 2.50
    // is 15.00. The third stays apart, 1 at 4.00.
    EXPECT_EQ(p.warstwy(Przesuniecie::kCel), (QStringList{QStringLiteral("3 A 2.50 6.0000 15.00"), QStringLiteral("5 null 4.00 1.0000 4.00")}));
    // Making the M+ takes nothing more from the source: 10 - 6 leaves 4 worth 10.00 and 5 - 1
    // leaves 4 worth 16.00, which is the M-'s own doing.
    EXPECT_EQ(p.warstwy(Przesuniecie::kZrodlo), (QStringList{QStringLiteral("3 A 2.50 4.0000 10.00"), QStringLiteral("5 null 4.00 4.0000 16.00")}));
    // The M+ carries the opposite sign, points at the M- and names the source as its other
    // warehouse, while the M- checked next names the target.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_MAGAZYNU, ID_KODU_DOK, ZNAK, ID_OKRESU, ID_DOKUMENTU_MM, ID_MAGAZYNU_MM, "
                                       "ID_DOKUMENTU_JV, DODAL, WARTOSC FROM XQ_DOKUMENTY WHERE ID = ?"),
                        {w.iIdMPlus}),
              QStringList{QStringLiteral("%1 102 1 3 %2 %3 null ADMIN 19.0000").arg(Przesuniecie::kCel).arg(p.mm).arg(Przesuniecie::kZrodlo)});
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_DOKUMENTU_MM, ID_MAGAZYNU_MM FROM XQ_DOKUMENTY WHERE ID = ?"), {p.mm}),
              QStringList{QStringLiteral("%1 %2").arg(w.iIdMPlus).arg(Przesuniecie::kCel)});
    EXPECT_EQ(p.utworz().sBlad, QStringLiteral("Z tego M-   już utworzono M+  ")) << "a second run";
}

TEST(PrzesunieciaMagazynowe, AutomaticNumberingTakesTheTargetsCounterAndRecordsIt)
{
    Przesuniecie p;
    // The target's counter for M+ stands at 4, so the next number is 5 and not the 7 of the M-,
    // which manual numbering starts from.
    p.sql(QStringLiteral("INSERT INTO XQ_NUMERY_DOK (ID, ID_MAGAZYNU, ROK, MC, ID_KODU_DOK, NR_WYSTAWIONY) "
                         "VALUES (GEN_ID(GEN_XQ_NUMERY_DOK_ID, 1), ?, ?, 0, 102, 4)"),
          {Przesuniecie::kCel, ksiegi::kRok});
    const magazyn::WynikMPlus w = p.utworz(true);
    ASSERT_GT(w.iIdMPlus, 0) << w.sBlad.toStdString();
    EXPECT_EQ(w.iNumer, 5);
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = 102"),
                        {Przesuniecie::kCel})
                  .toInt(),
              5);
}

// Each refusal leaves the target warehouse and the M- as they were.
TEST(PrzesunieciaMagazynowe, RefusalsMakeNothing)
{
    struct Przypadek {
        const char *opis;
        // One statement with a single parameter, the ID of the M-. The closed month case reaches
        // the warehouse through that document too.
        const char *przygotowanie;
        QString blad;
    } przypadki[] = {
        {"not an M-", "UPDATE XQ_DOKUMENTY SET ID_KODU_DOK = 1, ZNAK = 1 WHERE ID = ?", QStringLiteral("Dokument M+ możemy utworzyć tylko z dokumentu  M-  ")},
        {"approved: the copy would be approved", "UPDATE XQ_DOKUMENTY SET ZATWIERDZONY = 1 WHERE ID = ?",
         QStringLiteral(" -Dokument Zatwierdzony !!! Niemożliwa zmiana,dopis,kasowanie!!!")},
        {"no target warehouse", "UPDATE XQ_DOKUMENTY SET ID_MAGAZYNU_MM = NULL WHERE ID = ?",
         QStringLiteral("Dokument M- nie wskazuje innego magazynu, do którego przenosi towar.")},
        {"the target's month is closed", "UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = DATEADD(YEAR, 1, DATA_ZAMKNIECIA) "
                                         "WHERE ID = (SELECT ID_MAGAZYNU_MM FROM XQ_DOKUMENTY WHERE ID = ?)",
         QStringLiteral("Miesiąc jest zamknięty !!! Niemożliwa zmiana,dopis,kasowanie!!!")},
    };
    for (const Przypadek &c : przypadki) {
        // A fresh fixture for each case, so that one case's damage to the M- cannot cause the
        // refusal expected in the next.
        Przesuniecie p;
        p.sql(QString::fromUtf8(c.przygotowanie), {p.mm});
        // Taken after the preparation, so the comparison sees what the attempt did and not what
        // the case set up.
        const QStringList przed = p.stanCelu();
        const magazyn::WynikMPlus w = p.utworz();
        EXPECT_EQ(w.iIdMPlus, -1) << c.opis;
        EXPECT_EQ(w.sBlad, c.blad) << c.opis;
        EXPECT_EQ(p.stanCelu(), przed) << c.opis;
    }
}

// A second workstation reaching the same M- while the first is writing waits for its claim and
// is refused; the first one's M+ is the only one.
TEST(PrzesunieciaMagazynowe, TwoConnectionsMakeOneReceipt)
{
    Przesuniecie p;
    magazyn::WynikMPlus drugi;
    // The second attempt runs inside the first one's callback, on the same thread. The first
    // cannot finish until the callback returns, so the second has to give up waiting by itself; an
    // endless wait for the claim would hang the test here.
    const magazyn::WynikMPlus pierwszy = p.utworz(false, [&](int i) {
        if (i == 1)
            drugi = p.utworz();
    });
    ASSERT_GT(pierwszy.iIdMPlus, 0) << pierwszy.sBlad.toStdString();
    EXPECT_EQ(drugi.iIdMPlus, -1);
    EXPECT_FALSE(drugi.sBlad.isEmpty());
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK = 102")).toInt(), 1);
    // Three, one for each position of the M-, even though they make two layers.
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {pierwszy.iIdMPlus}).toInt(), 3);
}

const char *const kBazaDziecka = "KELM_TEST_MPLUS_BAZA";

// The child: an M+ of the M- named in the environment, stopped after its second position is
// written; the parent kills it there.
TEST(PrzesunieciaMagazynowe, DISABLED_DzieckoMPlus)
{
    // Started by the next test, which passes the DISABLED_ barrier with a flag and a filter. In a
    // run that includes disabled tests without these variables it fails on the check below instead
    // of touching a database.
    const QString baza = qEnvironmentVariable(kBazaDziecka);
    ASSERT_FALSE(baza.isEmpty());
    testenv::Connection c(baza);
    magazyn::Blokady b;
    b.iRokBazy = ksiegi::kRok;
    const magazyn::WynikMPlus w =
        magazyn::utworzMPlus(&c.db, b, QStringLiteral("ADMIN"), qEnvironmentVariable("KELM_TEST_MPLUS_MM").toInt(), false,
                             ksiegi::kRok, 0, [](int i) {
                                 // The first position goes through; at the second the process
                                 // reports and stops with its work unfinished.
                                 if (i < 2)
                                     return;
                                 std::printf("STOP %d\n", i);
                                 // Output to a pipe is held in a buffer, so without the flush the
                                 // parent would not see the marker while the child waits.
                                 std::fflush(stdout);
                                 std::getchar(); // the parent kills the process here
                             });
    // Reached if the call returns without stopping, as a refusal would make it; the marker ends
    // the parent's wait and the text tells why.
    std::printf("END %d %s\n", w.iIdMPlus, w.sBlad.toUtf8().constData());
}

TEST(PrzesunieciaMagazynowe, AProcessKilledInTheMiddleLeavesNothing)
{
    Przesuniecie p;
    const QStringList przed = p.stanCelu();
    QProcess dziecko;
    // The child's environment replaces the inherited one as a whole, so it starts as a copy and
    // the two variables are added to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBazaDziecka), p.inst.companyDb);
    env.insert(QStringLiteral("KELM_TEST_MPLUS_MM"), QString::number(p.mm));
    dziecko.setProcessEnvironment(env);
    dziecko.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                            QStringLiteral("--gtest_filter=PrzesunieciaMagazynowe.DISABLED_DzieckoMPlus")});
    ASSERT_TRUE(dziecko.waitForStarted());
    QByteArray wyjscie;
    // Output is collected across reads, as it may come in pieces. The loop ends on either marker
    // or when the child is no longer running.
    while (!wyjscie.contains("STOP") && !wyjscie.contains("END") && dziecko.state() == QProcess::Running)
        if (dziecko.waitForReadyRead(120000))
            wyjscie += dziecko.readAllStandardOutput();
    // A process that has ended has the ID 0, and kill with 0 would signal this test's own process
    // group.
    if (dziecko.processId() > 0)
        ::kill(pid_t(dziecko.processId()), SIGKILL);
    EXPECT_TRUE(dziecko.waitForFinished(60000));
    // Proves that the child was killed in mid-write. Had it stopped earlier or finished, the
    // unchanged snapshot below would say nothing.
    ASSERT_TRUE(wyjscie.contains("STOP 2")) << (wyjscie + dziecko.readAllStandardError()).toStdString();
    EXPECT_EQ(p.stanCelu(), przed);
    // The M- is free again: the next try makes the whole M+.
    const magazyn::WynikMPlus w = p.utworz();
    ASSERT_GT(w.iIdMPlus, 0) << w.sBlad.toStdString();
    EXPECT_EQ(p.warstwy(Przesuniecie::kCel).size(), 2);
}

// From the documents window: the command refuses what is not an M- and a user without the
// right to add documents; on an M- its window makes the receipt, names it and the list shows the
// pair linked.
TEST(PrzesunieciaMagazynowe, TheDocumentsWindowMakesTheReceiptOfItsCurrentIssue)
{
    Przesuniecie p;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    // Opens the source's documents and moves the list to period 3, where the fixture's documents
    // are. EXPECT is used since ASSERT cannot return from a lambda that gives a value; the caller
    // asserts the pointer.
    const auto okno = [&] {
        EXPECT_TRUE(magazyn::otworzDokumenty(Przesuniecie::kZrodlo));
        if (frmDokXQ)
            frmDokXQ->vUstawOkres(3);
        return frmDokXQ;
    };
    TfrmDokXQ *o = okno();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->findChild<QAction *>(QStringLiteral("actDokumentMPlus"))->isEnabled());
    // The fixture's own receipt, a document the command has to refuse.
    const int pz = p.wartosc(QStringLiteral("SELECT MIN(ID) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK = 1")).toInt();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), pz));
    o->vTworzMPlus();
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Dokument M+ możemy utworzyć tylko z dokumentu  M-  "));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(p.boxes.last().icon, ui::MessageBox::Icon::Error);
    EXPECT_FALSE(glowne->findChild<TfrmTworzenieMM *>());

    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), p.mm));
    o->vTworzMPlus();
    auto *mm = glowne->findChild<TfrmTworzenieMM *>();
    ASSERT_TRUE(mm);
    // The documents window is blocked while the transfer window is open and is released once the
    // receipt is made.
    EXPECT_FALSE(o->isEnabled());
    EXPECT_EQ(mm->pnlMag->text(), QStringLiteral("100"));
    mm->btnWybierzClick();
    QCoreApplication::processEvents();
    // The target has no M+ yet, so the M-'s number 7 is free and is kept.
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Utworzono dokument M+ 7\n w magazynie : 100"));
    EXPECT_TRUE(o->isEnabled());
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), p.mm));
    EXPECT_GT(DMM->queXQ->fieldByName(QStringLiteral("ID_DOKUMENTU_MM")).asInteger(), 0) << "the list was read again";
    o->vTworzMPlus();
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Z tego M-   już utworzono M+  "));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(p.boxes.last().icon, ui::MessageBox::Icon::Error);
    o->close();
    QCoreApplication::processEvents();

    // Making a receipt is adding a document: level 1 is not enough.
    p.uzytkownikZPrawami(QStringLiteral("TfrmDokXQ"), 1, 1, 0, 0);
    TfrmDokXQ *o2 = okno();
    ASSERT_TRUE(o2);
    // Counted beforehand, so that the box read below is known to be a new one and not left from
    // the steps above.
    const int ile = p.boxes.count();
    o2->vTworzMPlus();
    ASSERT_EQ(p.boxes.count(), ile + 1);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // Taken down in the reverse of the order of making: the child windows, the main window, then
    // the module.
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

} // namespace
