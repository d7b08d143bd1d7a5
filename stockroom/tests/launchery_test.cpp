// The stock library's launchers: the layouts they load, the windows they bring to the front,
// the month closing's one refusal and the posting window opened to be looked at.

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/slownik.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdekretacja.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/tfrmzamkniecie.h"
#include "stockroom/tfrmzestawieniestanumagazynubzk.h"

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Launchery : public ksiegi::Ksiegi {
public:
    Launchery()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (71, '01', 'Główny', ?)"),
            {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    ~Launchery()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
        modul.reset();
    }
    void zamknij(QWidget *w)
    {
        w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

// The units' groups and the document codes come back as the user left their columns.
TEST(LauncheryMagazynu, TheUnitsAndTheCodesOpenInTheUsersLayout)
{
    Launchery l;
    const struct {
        const char *klasa;
        void (*uruchom)(QWidget *);
        QPointer<TfrmSlownikXQ> *okno;
        bool grupy;
    } slowniki[] = {
        {"TfrmJednostkiMiary", &CMaterialowka::vJednostkiMiaryMDI, &frmJednostkiMiary, true},
        {"TfrmKodyDokumentow", &CMaterialowka::vKodyDokumentowPrzychodowychMDI, &frmKodyDokumentow, false},
        {"TfrmKodyDokumentow", &CMaterialowka::vKodyDokumentowRozchodowychMDI, &frmKodyDokumentow, false},
    };
    int n = 0;
    for (const auto &s : slowniki) {
        SCOPED_TRACE(s.klasa);
        s.uruchom(nullptr);
        ASSERT_TRUE(*s.okno);
        ui::DBGrid *grid = s.grupy ? (*s.okno)->grdNad : (*s.okno)->grdDane;
        ASSERT_TRUE(grid);
        const QString tytul = QStringLiteral("Mój układ %1").arg(++n);
        grid->column(0)->title = tytul;
        dmMain->vZapiszGrid(grid, QString::fromLatin1(s.klasa));
        l.zamknij(*s.okno);
        ASSERT_FALSE(*s.okno);
        s.uruchom(nullptr);
        ASSERT_TRUE(*s.okno);
        grid = s.grupy ? (*s.okno)->grdNad : (*s.okno)->grdDane;
        EXPECT_EQ(grid->columns().at(0).title, tytul);
        l.zamknij(*s.okno);
    }
}

// The current stock window takes its stored layout each time it is asked for, an open one too.
TEST(LauncheryMagazynu, TheStockWindowTakesItsLayoutAtEveryOpening)
{
    Launchery l;
    CMaterialowka::vStanyWMagazynieMDI();
    ASSERT_TRUE(frmStanyWMagazynie);
    ui::DBGrid *grid = frmStanyWMagazynie->grdStany;
    const QString przed = grid->columns().at(0).title;
    grid->column(0)->title = QStringLiteral("Zapisany");
    dmMain->vZapiszGrid(grid, QStringLiteral("TfrmStanyWMagazynieBezKM"));
    grid->column(0)->title = przed;
    CMaterialowka::vStanyWMagazynieMDI();
    EXPECT_EQ(frmStanyWMagazynie->grdStany->columns().at(0).title, QStringLiteral("Zapisany"));
}

// The month closing is refused with one text whichever window stands in its way.
TEST(LauncheryMagazynu, TheMonthClosingRefusesWithOneTextForTheWarehouses)
{
    Launchery l;
    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    l.boxes.clear();
    CMaterialowka::vZamkniecieMCMDI();
    EXPECT_EQ(frmZamkniecieMC, nullptr);
    EXPECT_EQ(l.boxes.texts(), QStringList{QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ")});
    EXPECT_EQ(l.boxes.last().caption, QStringLiteral("Uwaga"));
}

// The open closing window gives way to the documents or warehouses opened after it: coming
// back to it names what stands in its way and it closes; with nothing in the way it reads the
// warehouses again.
TEST(LauncheryMagazynu, TheMonthClosingGivesWayToWindowsOpenedAfterIt)
{
    Launchery l;
    struct {
        const char *opis;
        void (*uruchom)(QWidget *);
        QString tekst;
    } przypadki[] = {
        {"the warehouses", &CMaterialowka::vMagazynyMDI, QStringLiteral("Przed zamknieciem prosze zamknąć okna z magazynami")},
        {"the documents' data", nullptr, QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        CMaterialowka::vZamkniecieMCMDI();
        ASSERT_TRUE(frmZamkniecieMC) << l.boxes.texts().join(QLatin1Char('|')).toStdString();
        QPointer<TfrmZamkniecieMC> okno = frmZamkniecieMC;
        QCoreApplication::processEvents();
        if (p.uruchom) {
            p.uruchom(nullptr);
        } else {
            // The documents' list read by a window that then takes the front.
            DMM->queXQ->setSql({QStringLiteral("SELECT * FROM XQ_DOKUMENTY WHERE ID < 0")});
            DMM->queXQ->open();
            CMaterialowka::vStanyWMagazynieMDI();
        }
        QCoreApplication::processEvents();
        l.boxes.clear();
        okno->bringToFront();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(l.boxes.texts(), QStringList{p.tekst});
        EXPECT_FALSE(okno) << "the closing window closes";
        if (p.uruchom) {
            l.zamknij(frmMagazyny);
        } else {
            DMM->queXQ->close();
            l.zamknij(frmStanyWMagazynie);
        }
    }
    // Nothing in the way: the window stays and lists a warehouse added meanwhile.
    CMaterialowka::vZamkniecieMCMDI();
    ASSERT_TRUE(frmZamkniecieMC);
    QPointer<TfrmZamkniecieMC> okno = frmZamkniecieMC;
    const int przed = okno->queMagazyny->recordCount();
    l.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (72, '02', 'Drugi', ?)"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
    CMaterialowka::vStanyWMagazynieMDI();
    QCoreApplication::processEvents();
    l.boxes.clear();
    okno->bringToFront();
    QCoreApplication::processEvents();
    ASSERT_TRUE(okno);
    EXPECT_EQ(l.boxes.count(), 0) << l.boxes.texts().join(QLatin1Char('|')).toStdString();
    okno->queMagazyny->fetchAll();
    EXPECT_EQ(okno->queMagazyny->recordCount(), przed + 1);
}

// The view right opens the posting window; its run asks for the change right.
TEST(LauncheryMagazynu, ThePostingWindowOpensToTheViewRightAndItsRunAsksForMore)
{
    Launchery l;
    l.uzytkownikZPrawami(QStringLiteral("TfrmDekretacja"), 1, 0, 0, 0);
    CMaterialowka::vDekretacjaMDI();
    ASSERT_TRUE(frmDekretacja) << l.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l.boxes.count(), 0);
    const int dokumentow = l.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    ASSERT_GE(frmDekretacja->cmbOkres->currentIndex(), 0);
    frmDekretacja->btnDekretujClick();
    EXPECT_EQ(l.boxes.texts(), QStringList{QStringLiteral("Brak uprawnień do edycji,dopisu ")});
    EXPECT_EQ(l.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(l.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
}

// The BZK stock statement asked for while it is open comes to the front as it is.
TEST(LauncheryMagazynu, AnOpenBzkStatementComesToTheFront)
{
    Launchery l;
    CMaterialowka::vZestawienieStanuMagazynuBZK(nullptr, 71, 0);
    ASSERT_TRUE(frmZestawienieStanuMagazynuBZK);
    TfrmZestawienieStanuMagazynuBZK *bzk = frmZestawienieStanuMagazynuBZK;
    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    QCoreApplication::processEvents();
    ASSERT_EQ(l.glowne->mdiArea()->activeSubWindow(), frmMagazyny->subWindow());
    CMaterialowka::vZestawienieStanuMagazynuBZK(nullptr, 1, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(frmZestawienieStanuMagazynuBZK, bzk);
    EXPECT_EQ(bzk->iMagazyn, 71);
    EXPECT_EQ(l.glowne->mdiArea()->activeSubWindow(), bzk->subWindow());
}

} // namespace
