// The interest list window: its two pages and views over the interest procedure, and the
// interest document made from its rows: receivables on their debit side, liabilities on their
// credit side, the counter account taking both totals, no posting of 0.00, and the whole
// document gone when one posting is refused; the inputs and the add right checked first.

#include "testing/ksiegi.h"
#include "testing/menuklawisze.h"

#include "ledger/settlements/tfrmodsetkiwykaz.h"
#include "testing/pictures.h"

#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using ksiegi::kRok;

QString dzien(int m, int d) { return QDate(kRok, m, d).toString(Qt::ISODate); }

struct Odsetki : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    int nal = 0, zob = 0;

    Odsetki()
    {
        // A receivable and a liability account, 36.60% over the year: 1000.00 earns 1.00 a day.
        nal = konto(QStringLiteral("202"), 0, 1);
        zob = konto(QStringLiteral("203"), 0, 1);
        // Bound to the register's placeholder counterparty, as the posting rules want of a settlement account.
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = 0 WHERE ID IN (?, ?)"), {nal, zob});
        sql(QStringLiteral("UPDATE JV_PLANKONT SET NALEZ_ZOB = 1 WHERE ID = ?"), {nal});
        sql(QStringLiteral("UPDATE JV_PLANKONT SET NALEZ_ZOB = 2 WHERE ID = ?"), {zob});
        sql(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES "
                           "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, 36.60, 'TEST', CURRENT_TIMESTAMP)"),
            {dzien(1, 1), dzien(12, 31)});
        pozycja(nal, QStringLiteral("1000.00"), QStringLiteral("0"), QStringLiteral("FV/1"), dzien(2, 13));
        pozycja(zob, QStringLiteral("0"), QStringLiteral("2000.00"), QStringLiteral("FZ/7"), dzien(3, 5));
        // Due on the as-at day: no interest, no posting.
        pozycja(nal, QStringLiteral("500.00"), QStringLiteral("0"), QStringLiteral("FV/2"), dzien(3, 15));
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    ~Odsetki()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    void pozycja(int konto, const QString &wn, const QString &ma, const QString &rach, const QString &plat)
    {
        sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
                           "PAROWANY, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
                           "?, 1, 0, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), -1, ?, 0, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {konto, wn, ma, rach, plat, plat});
    }
    // The planned interest as at the working date (15 March), in the chosen view.
    TfrmOdsetkiWykaz *okno(bool bSzczegolowy)
    {
        dmFinanse->vOdsetkiWykazMDI(qApp);
        auto *w = qobject_cast<TfrmOdsetkiWykaz *>(glowne->findMdiChild(QStringLiteral("TfrmOdsetkiWykaz")));
        if (!w)
            return nullptr;
        w->pgZakres->setCurrentIndex(1);
        if (bSzczegolowy)
            w->actPodglad->trigger();
        return w;
    }
    QStringList dokumenty() { return wiersze(QStringLiteral("SELECT ID, RODZAJ_ID, ID_OKRESU, OPIS FROM JV_DOKUMENTY")); }
    // "debit credit amount bill text" of a document's postings, in line order.
    QStringList dekrety(int dok)
    {
        return wiersze(QStringLiteral("SELECT COALESCE(NULLIF(NAZWA_WN, ''), '-'), COALESCE(NULLIF(NAZWA_MA, ''), '-'), KWOTA, "
                                      "COALESCE(NULLIF(NR_RACH, ''), '-'), TRESC FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                       {dok});
    }
    static int utworz(TfrmOdsetkiWykaz *w, int kod, const QString &konto)
    {
        w->iIDKoduDok = kod;
        w->actDokument->trigger();
        w->edtKonto->setText(konto);
        w->edtOpis->setText(QStringLiteral("Noty odsetkowe"));
        return w->iUtworzDokument();
    }
};

int wierszy(TfrmOdsetkiWykaz *w)
{
    w->queData->fetchAll();
    return w->queData->recordCount();
}

TEST(OdsetkiWykazOkno, PagesAndViewsShowTheProceduresRows)
{
    Odsetki t;
    TfrmOdsetkiWykaz *w = t.okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wierszy(w), 2);
    w->actPodglad->trigger();
    EXPECT_TRUE(w->bSzczegolowy());
    EXPECT_TRUE(w->gbxSzczegol->isVisibleTo(w));
    EXPECT_EQ(w->queData->paramByName(QStringLiteral("SUMA")).value().toInt(), 0);
    EXPECT_EQ(wierszy(w), 2);
    // Back to the first page: pairs settled in the last 30 days, of which there are none.
    w->pgZakres->setCurrentIndex(0);
    EXPECT_EQ(w->queData->paramByName(QStringLiteral("ROZ")).value().toInt(), 1);
    EXPECT_EQ(wierszy(w), 0);
}

// A fresh installation's table holds no rate: the window says so instead of an empty list
// without a word, and stops saying it once a rate is entered.
TEST(OdsetkiWykazOkno, AnEmptyRateTableIsSaid)
{
    Odsetki t;
    t.sql(QStringLiteral("DELETE FROM JV_ODSETKI"));
    dmMain->tsnGlowna->commitRetaining();
    TfrmOdsetkiWykaz *w = t.okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wierszy(w), 0);
    ASSERT_NE(w->lblBrakStawek, nullptr);
    EXPECT_TRUE(w->lblBrakStawek->isVisible());
    EXPECT_TRUE(w->lblBrakStawek->text().startsWith(QStringLiteral("Tabela odsetek jest pusta")));
    t.sql(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, 36.60, 'TEST', CURRENT_TIMESTAMP)"),
          {dzien(1, 1), dzien(12, 31)});
    dmMain->tsnGlowna->commitRetaining();
    w->vPrzelicz();
    EXPECT_EQ(wierszy(w), 2);
    EXPECT_FALSE(w->lblBrakStawek->isVisible());
}

TEST(OdsetkiWykazOkno, TheDocumentPostsEachSideAndTheCounterAccountInOneGo)
{
    for (bool bSzczegolowy : {false, true}) {
        Odsetki t;
        TfrmOdsetkiWykaz *w = t.okno(bSzczegolowy);
        ASSERT_NE(w, nullptr);
        const int dok = Odsetki::utworz(w, 5, QStringLiteral("490"));
        ASSERT_GT(dok, 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.boxes.last().text, QStringLiteral("Został utwozony dokument w systemie JV"));
        EXPECT_EQ(t.dokumenty(), QStringList{QStringLiteral("%1 5 3 Noty odsetkowe").arg(dok)});
        const QString bill = bSzczegolowy ? QStringLiteral("FV/1") : QStringLiteral("-");
        const QString billZ = bSzczegolowy ? QStringLiteral("FZ/7") : QStringLiteral("-");
        EXPECT_EQ(t.dekrety(dok),
                  (QStringList{QStringLiteral("202 - 30.00 ") + bill + QStringLiteral(" Odsetki konta 202"),
                               QStringLiteral("- 203 20.00 ") + billZ + QStringLiteral(" Odsetki konta 203"),
                               QStringLiteral("- 490 30.00 - Odsetki na dzień ..."),
                               QStringLiteral("490 - 20.00 - Odsetki na dzień ...")}))
            << "view " << bSzczegolowy;
    }
}

TEST(OdsetkiWykazOkno, ARefusedPostingLeavesNoDocument)
{
    Odsetki t;
    // The ledger refuses the liability's posting, the second of the document.
    t.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'Odmowa dekretu'"));
    t.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BI FOR JV_DEKRETY ACTIVE BEFORE INSERT POSITION 99 AS BEGIN "
                         "IF (NEW.NAZWA_MA = '203') THEN EXCEPTION TEST_ODMOWA; END"));
    TfrmOdsetkiWykaz *w = t.okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Odsetki::utworz(w, 5, QStringLiteral("490")), -1);
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Dokument JV"));
    EXPECT_TRUE(t.boxes.last().text.startsWith(QStringLiteral("Dokument nie został utworzony."))) << t.boxes.last().text.toStdString();
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_TRUE(t.dokumenty().isEmpty());
    EXPECT_TRUE(t.wiersze(QStringLiteral("SELECT ID FROM JV_DEKRETY")).isEmpty());
}

TEST(OdsetkiWykazOkno, InputsAndTheAddRightAreCheckedBeforeAnythingIsWritten)
{
    struct Przypadek {
        const char *nazwa;
        int kod;
        const char *konto;
        bool bTylkoPodglad;
        const char *podpis;
    } przypadki[] = {
        {"no document code", 0, "490", false, "Dokument JV"},
        {"a code that does not exist", 9999, "490", false, "Dokument JV"},
        {"no counter account", 5, "", false, "Dokument JV"},
        {"a counter account missing from the chart", 5, "499-1", false, "Dokument JV"},
        {"a user who may only view", 5, "490", true, "Brak uprawnień"},
    };
    for (const Przypadek &p : przypadki) {
        Odsetki t;
        if (p.bTylkoPodglad)
            t.uzytkownikZPrawami(QStringLiteral("TfrmOdsetkiWykaz"), 1, 0, 0, 0);
        TfrmOdsetkiWykaz *w = t.okno(false);
        ASSERT_NE(w, nullptr) << p.nazwa;
        EXPECT_EQ(Odsetki::utworz(w, p.kod, QString::fromLatin1(p.konto)), -1) << p.nazwa;
        ASSERT_GT(t.boxes.count(), 0) << p.nazwa;
        EXPECT_EQ(t.boxes.last().caption, QString::fromUtf8(p.podpis)) << p.nazwa;
        dmMain->tsnGlowna->commitRetaining();
        EXPECT_TRUE(t.dokumenty().isEmpty()) << p.nazwa;
    }
}

KELM_PICTURE(OdsetkiWykazOkno, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Odsetki t;
    TfrmOdsetkiWykaz *w = t.okno(true);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/odsetki-wykaz.png")));
    w->actDokument->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/odsetki-dokument.png")));
}

// The pop-up menu shows the detailed view and the refresh above the print item and the document
// below it, then the frame's column list, export and filter.
TEST(OdsetkiWykazOkno, TheMenuHoldsItsCommandsInOrder)
{
    Odsetki t;
    TfrmOdsetkiWykaz *w = t.okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(w->PopUp),
              (QStringList{QStringLiteral("Podgląd odsetek|F2"), QStringLiteral("Odśwież|F5"), QStringLiteral("Drukuj|Ctrl+P"),
                           QStringLiteral("Utwórz dokument księgowy|Ctrl+K"), QStringLiteral("-"),
                           QStringLiteral("Lista kolumn|Ctrl+L"), QStringLiteral("Przeniesienie do Excela|Ctrl+E"),
                           QStringLiteral("Filtr|Ctrl+F")}));
}

} // namespace
