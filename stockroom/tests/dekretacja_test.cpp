// The posting run of stock documents to the ledger: the rules' masks, sums per account and side
// rounded once, a warehouse undone whole while another posts, two workstations posting one
// month, a run cut off before its commit, and the window's report read back from its PDF.

#include "oknodokumentow.h"

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/dekretacja.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdekretacja.h"
#include "stockroom/tfrmdokxq.h"

#include "corelib/printing/tfrmpreview.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "testing/dbfixture.h"
#include "testing/tools.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QCoreApplication>
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/formats.h>

namespace {

constexpr int kKodJV = 5;

class Dekretacja : public ksiegi::Ksiegi {
public:
    static constexpr int kA1 = 51, kDwa = 53;

    Dekretacja()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'A1', 'Główny')"), {kA1});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, '02', 'Drugi')"), {kDwa});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
        const int jm = wiersze(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).value(0).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (61, 1, ?, 'S-61', 'Śruba')"), {jm});
        this->jm = jm;
        konto(QStringLiteral("310"));
        konto(QStringLiteral("202"));
        k40112 = idKonta(QStringLiteral("401-12"));
        k40113 = idKonta(QStringLiteral("401-13"));
        k50112 = idKonta(QStringLiteral("501-12"));
        // Receipts: a wildcard rule debits the material's stock account, a rule of A1 itself
        // does it again, another credits the supplier; a transfer out moves stock between the two
        // warehouses' accounts.
        regula(1, -1, -1, QStringLiteral("4"), 1, QStringLiteral("310-ZZ"), {});
        regula(1, kA1, -1, QString(), 1, {}, QStringLiteral("202"));
        regula(1, kA1, 0, QStringLiteral("A"), 1, QStringLiteral("310-ZZ-"), {});
        regula(101, -1, -1, QString(), 1, QStringLiteral("310-XX"), QStringLiteral("310-XX"));
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_PARAMETRY (ID, ZAKRES_NUMERACJI_DOK, ID_KODU_DOK_XQ) VALUES (1, 0, ?) MATCHING (ID)"),
            {kKodJV});
    }

    int jm = 0, k40112 = 0, k40113 = 0, k50112 = 0;

    void regula(int kod, int mag, int km, const QString &badane, int znak, const QString &wn, const QString &ma)
    {
        sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                           "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), ?, ?, ?, ?, ?, ?, ?)"),
            {kod, mag, km, badane, znak, wn, ma});
    }
    int dokument(int mag, int kod, int znak, int nr, int magMM = 0)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                           "KOREKTA, DATA_DOKUMENTU, ID_MAGAZYNU_MM) VALUES (?, 3, ?, 0, ?, ?, ?, 0, ?, ?)"),
            {id, mag, kod, nr, znak, QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), magMM > 0 ? QVariant(magMM) : QVariant()});
        return id;
    }
    void pozycja(int dok, const QString &wartosc, int konto)
    {
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, ID_KONTA_JV, DATA_PRZ) "
                           "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, 61, ?, 1, 1, ?, ?, ?)"),
            {dok, jm, wartosc, konto, QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0))});
    }

    // The month of the two warehouses; A1 posts, 02 has a receipt no rule serves.
    struct Miesiac {
        int pz, mMinus, mPlus, niedobor, pz02;
    };
    Miesiac miesiac()
    {
        Miesiac m;
        m.pz = dokument(kA1, 1, 1, 1);
        for (int i = 0; i < 3; ++i)
            pozycja(m.pz, QStringLiteral("0.0050"), k40112);
        pozycja(m.pz, QStringLiteral("100.0000"), k40113);
        m.mMinus = dokument(kA1, 101, -1, 1, kDwa);
        pozycja(m.mMinus, QStringLiteral("5.0000"), k40112);
        m.mPlus = dokument(kA1, 102, 1, 1, kDwa);
        pozycja(m.mPlus, QStringLiteral("7.0000"), k40112);
        m.niedobor = dokument(kA1, 15, -1, 1);
        pozycja(m.niedobor, QStringLiteral("3.0000"), k40112);
        m.pz02 = dokument(kDwa, 1, 1, 1);
        pozycja(m.pz02, QStringLiteral("9.0000"), k50112);
        return m;
    }

    magazyn::WynikMagazynu dekretuj(fb::Database *db, int mag, const QString &numer,
                                    const std::function<void(const char *)> &etap = {})
    {
        magazyn::ParametryDekretacji p;
        p.iOkres = 3;
        p.iKodDokumentuJV = kKodJV;
        p.tData = QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0));
        fb::Transaction tr(db);
        tr.start();
        const magazyn::Reguly r = magazyn::wczytajReguly(db, &tr);
        tr.commit();
        return magazyn::dekretujMagazyn(db, r, mag, numer, p, etap);
    }

    QStringList dekrety(int dok)
    {
        QStringList w = wiersze(QStringLiteral("SELECT COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA, NR_RACH, TRESC "
                                               "FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                                {dok});
        return w;
    }
    QStringList znaczniki()
    {
        return wiersze(QStringLiteral("SELECT ID, COALESCE(ID_DOKUMENTU_JV, 0) FROM XQ_DOKUMENTY ORDER BY ID"));
    }
};

const QStringList kDekretyA1 = {
    QStringLiteral("310-01 - 200.03 Magazyn=A1 Materialowka-dokumenty"),
    QStringLiteral("- 310-A1 5.00 Magazyn=A1 Materialowka-dokumenty"),
    QStringLiteral("- 202 100.02 Magazyn=A1 Materialowka-dokumenty"),
    QStringLiteral("310-02 - 5.00 Magazyn=A1 Materialowka-dokumenty"),
};

TEST(DekretacjaXQ, MasksExpandByTheirLetters)
{
    struct Przypadek {
        const char *maska, *magazyn, *km, *konto;
        std::optional<QString> wynik;
    } przypadki[] = {
        {"310-XX", "A1", "01", "401-12", QStringLiteral("310-A1")},
        {"310-XXX", "100", "01", "", QStringLiteral("310-100")},
        {"7ZZ-ABC", "A1", "07", "401-12", QStringLiteral("707-401")},
        {"ABCDEFGH", "A1", "01", "401-12", QStringLiteral("401-12")},
        {"A", "A1", "01", "", QStringLiteral("")},
        {"4", "A1", "01", "", QStringLiteral("4")},
        {"310-XXX", "A1", "01", "", std::nullopt},
        {"310-Q", "A1", "01", "401", std::nullopt},
        {"310-ZZZ", "A1", "01", "401", std::nullopt},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(magazyn::sRozwinMaske(QLatin1String(p.maska), QLatin1String(p.magazyn), QLatin1String(p.km), QLatin1String(p.konto)),
                  p.wynik)
            << p.maska;
    EXPECT_EQ(magazyn::sObetnijMyslniki(QStringLiteral("310-01-")), QStringLiteral("310-01"));
    EXPECT_EQ(magazyn::sObetnijMyslniki(QStringLiteral("310--  - ")), QStringLiteral("310"));
    EXPECT_EQ(magazyn::sObetnijMyslniki(QStringLiteral("310-0-1")), QStringLiteral("310-0-1"));
    EXPECT_TRUE(magazyn::bMaskaWnDozwolona(101, QStringLiteral("310-XX")));
    EXPECT_FALSE(magazyn::bMaskaWnDozwolona(1, QStringLiteral("310-XX")));
    EXPECT_TRUE(magazyn::bMaskaWnDozwolona(1, QStringLiteral("310-ZZ")));
}

// A1: each receipt position served by two debit rules and one credit rule, sums rounded once
// per account and side (three positions of 0.0050 give 0.02, not 0.03), the M- moving stock
// between the warehouses' accounts, the M+ and a code without rules left unposted. 02: a
// receipt no rule serves undoes the whole warehouse; A1 stays posted.
TEST(DekretacjaXQ, AWarehouseIsPostedWholeAndAFailedOneLeavesNothing)
{
    Dekretacja d;
    const Dekretacja::Miesiac m = d.miesiac();
    const int jvPrzed = d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    const magazyn::WynikMagazynu a1 = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    ASSERT_TRUE(a1.bOk) << a1.sBlad.toStdString();
    EXPECT_EQ(a1.iZadekretowane, 2);
    const QString sKod = d.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 15")).value(0);
    EXPECT_EQ(a1.raport, (QStringList{QStringLiteral("Magazyn : A1   Dokument :  M+ 1        Nie dekretowany: dekretuje go dokument M- magazynu 02"),
                                      QStringLiteral("Magazyn : A1   Dokument :  ") + sKod + QStringLiteral(" 1        Brak w Tablicy Dekretacji")}));
    QStringList oczekiwane = kDekretyA1;
    QStringList dekrety = d.dekrety(a1.iIdDokumentuJV);
    std::sort(oczekiwane.begin(), oczekiwane.end());
    std::sort(dekrety.begin(), dekrety.end());
    EXPECT_EQ(dekrety, oczekiwane);
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ID_OKRESU, RODZAJ_ID, PODRODZAJ, SUMA_WINIEN, SUMA_MA, EXTRACT(DAY FROM DATA_DOKUMENTU) "
                                       "FROM JV_DOKUMENTY WHERE ID = ?"),
                       {a1.iIdDokumentuJV}),
              QStringList{QStringLiteral("3 %1 XQ 205.03 105.02 31").arg(kKodJV)});
    const magazyn::WynikMagazynu dwa = d.dekretuj(dmMain->dbGlowna, Dekretacja::kDwa, QStringLiteral("02"));
    EXPECT_FALSE(dwa.bOk);
    EXPECT_TRUE(dwa.sBlad.startsWith(QStringLiteral("Brak w tablicy dekretacji   \nDokument :  "))) << dwa.sBlad.toStdString();
    EXPECT_TRUE(dwa.sBlad.endsWith(QStringLiteral("Konto kosztów : 501-12"))) << dwa.sBlad.toStdString();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), jvPrzed + 1);
    EXPECT_EQ(d.znaczniki(), (QStringList{QStringLiteral("%1 %2").arg(m.pz).arg(a1.iIdDokumentuJV),
                                          QStringLiteral("%1 %2").arg(m.mMinus).arg(a1.iIdDokumentuJV), QStringLiteral("%1 0").arg(m.mPlus),
                                          QStringLiteral("%1 0").arg(m.niedobor), QStringLiteral("%1 0").arg(m.pz02)}));
    // A second run finds nothing left to post in A1.
    const magazyn::WynikMagazynu znowu = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    EXPECT_TRUE(znowu.bOk);
    EXPECT_EQ(znowu.iZadekretowane, 0);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), jvPrzed + 1);
}

// Every document a run leaves unposted is named with its reason: an opening balance, a receipt
// whose code no rule serves (receipts too: a stock the ledger never hears of), and a transfer in,
// which its transfer out posts.
TEST(DekretacjaXQ, EveryDocumentLeftOutIsNamedInTheReport)
{
    Dekretacja d;
    d.sql(QStringLiteral("DELETE FROM XQ_TAB_DEKRETY WHERE ID_KODU_DOK = 1"));
    const int bo = d.dokument(Dekretacja::kA1, 0, 1, 1);
    d.pozycja(bo, QStringLiteral("4.0000"), d.k40112);
    const int pz = d.dokument(Dekretacja::kA1, 1, 1, 7);
    d.pozycja(pz, QStringLiteral("9.0000"), d.k40112);
    const int mPlus = d.dokument(Dekretacja::kA1, 102, 1, 3);
    d.pozycja(mPlus, QStringLiteral("7.0000"), d.k40112);
    const magazyn::WynikMagazynu a1 = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    ASSERT_TRUE(a1.bOk) << a1.sBlad.toStdString();
    EXPECT_EQ(a1.iZadekretowane, 0);
    const QString sBO = d.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 0")).value(0);
    const QString sPZ = d.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 1")).value(0);
    EXPECT_EQ(a1.raport, (QStringList{QStringLiteral("Magazyn : A1   Dokument :  ") + sBO + QStringLiteral(" 1        Bilans otwarcia - nie dekretowany"),
                                      QStringLiteral("Magazyn : A1   Dokument :  ") + sPZ + QStringLiteral(" 7        Brak w Tablicy Dekretacji"),
                                      QStringLiteral("Magazyn : A1   Dokument :  M+ 3        Nie dekretowany: dekretuje go dokument M-")}));
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
}

// The ledger document of a run deleted in the ledger leaves no stock document pointing at it:
// the next run posts the same documents again, onto one new ledger document.
TEST(DekretacjaXQ, ADeletedLedgerDocumentLeavesItsStockDocumentsToBePostedAgain)
{
    Dekretacja d;
    const Dekretacja::Miesiac m = d.miesiac();
    const magazyn::WynikMagazynu a1 = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    ASSERT_TRUE(a1.bOk) << a1.sBlad.toStdString();
    d.boxes.answer(testenv::Button::Yes);
    ASSERT_EQ(dmFinanse->iUsunDokumentJV(nullptr, a1.iIdDokumentuJV), 1);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
    const magazyn::WynikMagazynu znowu = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    ASSERT_TRUE(znowu.bOk) << znowu.sBlad.toStdString();
    EXPECT_EQ(znowu.iZadekretowane, 2);
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ID FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV = ? ORDER BY ID"), {znowu.iIdDokumentuJV}),
              (QStringList{QString::number(m.pz), QString::number(m.mMinus)}));
    EXPECT_EQ(d.dekrety(znowu.iIdDokumentuJV).size(), 4);
}

// A rule's account that the chart lacks and cannot be made in it (no synthetic account of its
// first three characters) stops the warehouse, naming the account; nothing is posted on no
// account.
TEST(DekretacjaXQ, AnAccountTheChartCannotTakeStopsTheWarehouse)
{
    Dekretacja d;
    d.sql(QStringLiteral("DELETE FROM XQ_TAB_DEKRETY"));
    d.regula(1, -1, -1, QString(), 1, QStringLiteral("311-01"), QStringLiteral("202"));
    const int pz = d.dokument(Dekretacja::kA1, 1, 1, 4);
    d.pozycja(pz, QStringLiteral("12.5000"), d.k40112);
    const int jvPrzed = d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    const magazyn::WynikMagazynu w = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"));
    EXPECT_FALSE(w.bOk);
    EXPECT_TRUE(w.sBlad.contains(QStringLiteral("311-01"))) << w.sBlad.toStdString();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), jvPrzed);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_KONTO_WN = 0 AND ID_KONTO_MA = 0")).toInt(), 0);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
}

// Two workstations post the same month at once: the second waits for the first's marks, then
// gives up; every document is posted once, on one ledger document.
TEST(DekretacjaXQ, TwoConnectionsPostingOneMonthPostItOnce)
{
    Dekretacja d;
    d.miesiac();
    const int jvPrzed = d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    testenv::Connection drugie(d.inst.companyDb, QStringLiteral("SYSDBA"));
    magazyn::WynikMagazynu w2;
    const magazyn::WynikMagazynu w1 = d.dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"), [&](const char *) {
        w2 = d.dekretuj(&drugie.db, Dekretacja::kA1, QStringLiteral("A1"));
    });
    ASSERT_TRUE(w1.bOk) << w1.sBlad.toStdString();
    EXPECT_FALSE(w2.bOk);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), jvPrzed + 1);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(DISTINCT ID_DOKUMENTU_JV) FROM XQ_DOKUMENTY")).toInt(), 1);
    EXPECT_EQ(d.dekrety(w1.iIdDokumentuJV).size(), 4);
}

const char *const kZadanie = "KELM_TEST_DEKRETACJA";

// The child: posts A1 of the fixture's month and stops before the commit; the parent kills it.
TEST(PrzerwanaDekretacja, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *d = new Dekretacja; // never freed: the process is killed with it
    d->miesiac();
    const int jv = d->wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    d->dekretuj(dmMain->dbGlowna, Dekretacja::kA1, QStringLiteral("A1"), [&](const char *) {
        std::printf("STOP|%s|%d\n", qPrintable(d->inst.companyDb), jv);
        std::fflush(stdout);
        std::getchar(); // the parent kills the process here
    });
    FAIL() << "the posting went past its stop";
}

TEST(PrzerwanaDekretacja, AKilledRunLeavesNoLedgerDocumentAndNoMarks)
{
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwanaDekretacja.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_EQ(pola.size(), 3) << dlaczego.toStdString();
    const QString baza = QString::fromUtf8(pola[1]);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), pola[2].toInt());
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt(),
              testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY D JOIN JV_DOKUMENTY J ON J.ID = D.ID_DOKUMENTU")).toInt());
    QFile::remove(baza);
}

// The menu's run over every warehouse: a date outside the month refuses; the run posts A1,
// undoes 02 after saying so, and its report, read back from the PDF, names both.
TEST(DekretacjaXQ, TheWindowPostsEveryWarehouseAndReportsIt)
{
    Dekretacja d;
    d.miesiac();
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    CMaterialowka::vDekretacjaMDI();
    ASSERT_NE(frmDekretacja, nullptr);
    TfrmDekretacja *okno = frmDekretacja;
    QStringList tytul;
    QStringList wiersze;
    okno->poZamknieciu = [&] {
        tytul = QStringList{okno->sTytul};
        wiersze = okno->wierszeRaportu;
    };
    okno->edtData->setDate(QDate(ksiegi::kRok, 4, 1));
    okno->btnDekretuj->click();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("Niezgodna  Data dokumentu JV  z okresem "));
    okno->edtData->setDate(QDate(ksiegi::kRok, 3, 31));
    // Without the ledger code of the parameters nothing is posted.
    d.sql(QStringLiteral("UPDATE XQ_PARAMETRY SET ID_KODU_DOK_XQ = NULL"));
    okno->btnDekretuj->click();
    EXPECT_EQ(d.boxes.last().text, QStringLiteral("W parametrach magazynów nie wybrano kodu dokumentu JV dla dokumentów z XQ."));
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
    d.sql(QStringLiteral("UPDATE XQ_PARAMETRY SET ID_KODU_DOK_XQ = ?"), {kKodJV});
    d.boxes.clear();
    QTimer zamknij;
    QObject::connect(&zamknij, &QTimer::timeout, [] {
        if (frmPreview && frmPreview->isVisible())
            frmPreview->close();
    });
    zamknij.start(50);
    okno->btnDekretuj->click();
    zamknij.stop();
    QCoreApplication::processEvents();
    ASSERT_FALSE(wiersze.isEmpty());
    EXPECT_TRUE(d.boxes.last().text.endsWith(QStringLiteral("Magazyn : 02  \n Nie przeniesiono dokumentow do JV "))) << d.boxes.last().text.toStdString();
    EXPECT_TRUE(tytul.value(0).startsWith(QStringLiteral("Raport z przeniesienia do JV : za okres: "))) << tytul.value(0).toStdString();
    EXPECT_TRUE(tytul.value(0).endsWith(QStringLiteral("       Wszystkie magazyny")));
    EXPECT_TRUE(wiersze.contains(QStringLiteral("Magazyn : A1\n Rozdekretorano dokumentów : 2")));
    EXPECT_TRUE(wiersze.contains(QStringLiteral("Magazyn : 02  \n Nie przeniesiono dokumentow do JV ")));
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_WYDRUK")).toInt(), 0);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 2);
    // The posted document opens in the ledger's document editor with its four postings.
    const int jv = d.wartosc(QStringLiteral("SELECT MAX(ID_DOKUMENTU_JV) FROM XQ_DOKUMENTY")).toInt();
    // The chart held only 310: the analytic accounts the masks gave are in it now, and every
    // posting names its account's row.
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA STARTING WITH '310-' "
                                       "ORDER BY 1")),
              (QStringList{QStringLiteral("310-01 DODANE PODCZAS TRAN"), QStringLiteral("310-02 DODANE PODCZAS TRAN"),
                           QStringLiteral("310-A1 DODANE PODCZAS TRAN")}));
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY D WHERE D.ID_DOKUMENTU = ? AND NOT EXISTS (SELECT 1 FROM "
                                       "JV_PLANKONT K WHERE K.ID = IIF(D.ID_KONTO_WN > 0, D.ID_KONTO_WN, D.ID_KONTO_MA) "
                                       "AND K.NAZWA_WYSWIETLANA = COALESCE(D.NAZWA_WN, D.NAZWA_MA))"),
                        {jv})
                  .toInt(),
              0);
    QWidget wlasciciel;
    ASSERT_EQ(dmFinanse->iDokumentKsiegowyTekst(&wlasciciel, nullptr, jv, true, QString(), QString()), jv);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmDokumentyDane);
    ASSERT_TRUE(frmDokumentyDane->queDataDek->active());
    frmDokumentyDane->queDataDek->last();
    EXPECT_EQ(frmDokumentyDane->queDataDek->recordCount(), 4);
    frmDokumentyDane->close();
    QCoreApplication::processEvents();

    if (testenv::requirePdftotext()) {
        const QString plik = d.folder.file(QStringLiteral("raport.pdf"));
        QString blad;
        ASSERT_TRUE(TfrmDekretacja::bEksportuj(tytul.value(0), wiersze, plik, &blad)) << blad.toStdString();
        const QString tekst = testenv::pdfText(plik);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Raport z przeniesienia do JV"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Rozdekretorano dokumentów : 2"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Nie przeniesiono dokumentow do JV"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Koniec wydruku"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Strona: 1"))) << tekst.toStdString();
        // In the suite's date format, whatever the machine's locale says.
        EXPECT_TRUE(tekst.contains(QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()))) << tekst.toStdString();
    }
    glowne->closeAllChildren();
}

// A receipts rule whose debit mask asks for X, the receiving warehouse of a transfer out: the
// run through the window stops on the warehouse saying so, naming the mask and the position's
// cost account (or that it has none), and writes nothing of the warehouse. A transfer out
// without its receiving warehouse is named as the cause the same way.
TEST(DekretacjaXQ, AnXInTheDebitMaskOfAReceiptsRuleIsNamedWhenTheRunStops)
{
    Dekretacja d;
    d.sql(QStringLiteral("DELETE FROM XQ_TAB_DEKRETY"));
    d.regula(1, -1, -1, QString(), 1, QStringLiteral("310-XX"), QStringLiteral("202"));
    const int pz = d.dokument(Dekretacja::kA1, 1, 1, 7);
    d.pozycja(pz, QStringLiteral("12.5000"), 0);
    const int jvPrzed = d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    CMaterialowka::vDekretacjaMDI();
    ASSERT_NE(frmDekretacja, nullptr);
    frmDekretacja->edtData->setDate(QDate(ksiegi::kRok, 3, 31));
    QTimer zamknij;
    QObject::connect(&zamknij, &QTimer::timeout, [] {
        if (frmPreview && frmPreview->isVisible())
            frmPreview->close();
    });
    zamknij.start(50);
    glowne->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(glowne.get()));
    frmDekretacja->btnDekretuj->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), frmDekretacja->btnDekretuj);
    QTest::keyClick(frmDekretacja->btnDekretuj, Qt::Key_Return);
    zamknij.stop();
    QCoreApplication::processEvents();
    const QString sKod = d.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 1")).value(0);
    QString tekst;
    for (const QString &t : d.boxes.texts())
        if (t.contains(QStringLiteral("310-XX")))
            tekst = t;
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Maska konta WN reguły dekretacji : 310-XX\nZnak X w masce konta WN oznacza magazyn "
                                                "odbierający dokumentu M-, a reguła dotyczy dokumentu ") +
                                 sKod))
        << d.boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Dokument :  ") + sKod + QStringLiteral(" ->7\nKonto kosztów : (pozycja bez konta kosztów)")))
        << tekst.toStdString();
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), jvPrzed);
    EXPECT_EQ(d.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();

    // A transfer out that names no receiving warehouse gives its X nothing: said so.
    d.regula(101, -1, -1, QString(), 1, QStringLiteral("310-XX"), QStringLiteral("310-XX"));
    const int mm = d.dokument(Dekretacja::kDwa, 101, -1, 3);
    d.pozycja(mm, QStringLiteral("2.0000"), d.k40112);
    const magazyn::WynikMagazynu w = d.dekretuj(dmMain->dbGlowna, Dekretacja::kDwa, QStringLiteral("02"));
    EXPECT_FALSE(w.bOk);
    EXPECT_TRUE(w.sBlad.startsWith(QStringLiteral("Maska konta WN reguły dekretacji : 310-XX\n"
                                                  "Dokument M- nie ma magazynu odbierającego, więc maska nie daje konta.\n")))
        << w.sBlad.toStdString();
    EXPECT_TRUE(w.sBlad.endsWith(QStringLiteral("Konto kosztów : 401-12"))) << w.sBlad.toStdString();
}

} // namespace

namespace {

// From the documents window's pop-up menu: only the current document is posted.
TEST(DekretacjaXQ, TheDocumentsWindowPostsOneChosenDocument)
{
    Dekretacja d;
    d.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Dekretacja::kA1});
    const Dekretacja::Miesiac m = d.miesiac();
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    magazyn::otworzDokumenty(Dekretacja::kA1);
    ASSERT_TRUE(frmDokXQ);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), m.pz));
    frmDokXQ->findChild<QAction *>(QStringLiteral("actDekretacjaJednego"))->trigger();
    ASSERT_TRUE(frmDekretacja);
    EXPECT_FALSE(frmDokXQ->isEnabled());
    EXPECT_EQ(frmDekretacja->lblNaglowek->text(), QStringLiteral("Jeden wybrany  dokument XQ zostanie zadekretowany :"));
    frmDekretacja->edtData->setDate(QDate(ksiegi::kRok, 3, 31));
    QTimer zamknij;
    QObject::connect(&zamknij, &QTimer::timeout, [] {
        if (frmPreview && frmPreview->isVisible())
            frmPreview->close();
    });
    zamknij.start(50);
    frmDekretacja->btnDekretuj->click();
    zamknij.stop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDekretacja);
    EXPECT_TRUE(frmDokXQ->isEnabled());
    EXPECT_EQ(d.wiersze(QStringLiteral("SELECT ID FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL")),
              QStringList{QString::number(m.pz)});
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace
