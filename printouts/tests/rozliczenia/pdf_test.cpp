// The settlement and budget printouts as the ledger's windows print them: chosen in the
// selection, previewed, saved as PDF and read back by an independent reader.
#include "rozliczenia.h"

#include "printouts/tfrmrozrachunkidatakonto.h"
#include "printouts/tfrmselect.h"
#include "testing/pictures.h"
#include "testing/responder.h"
#include "testing/zapispodgladu.h"

#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/settlements/tfrmkompensata.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/settlements/tfrmrozrachunkiparagraf.h"

#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include "corelib/printing/tfrmpreview.h"
#include "printouts/tfrmrozrachunkisalda.h"

#include <QTimer>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

struct Okna : Baza {
    ui::MdiMainWindow *glowne = new ui::MdiMainWindow;
    Okna()
    {
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
    }
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Prints `numer` from the window through the selection and the preview; the PDF's text.
    template <class Okno> QString drukuj(Okno *okno, int numer, int &strony)
    {
        const QString plik = folder.file(QStringLiteral("w%1.pdf").arg(numer));
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            s->lstWydruk->setCurrentRow(int(s->numery().indexOf(QString::number(numer))));
            s->actPrint->trigger();
        });
        testenv::ZapisPodgladu zapis(plik);
        okno->vDrukuj();
        EXPECT_TRUE(wybor.fired()) << numer;
        strony = stronyPdf(plik);
        return tekstPdf(plik).simplified();
    }
};

void oczekuj(const QString &tekst, const QStringList &napisy)
{
    for (const QString &n : napisy)
        EXPECT_TRUE(tekst.contains(n)) << n.toStdString() << "\n" << tekst.toStdString();
}

TEST(WydrukiPdf, ADemandFromTheBalancesWindow)
{
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    auto dlg = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
        auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
        s->dtpData->setDate(QDate(kRok, 6, 30));
        s->edtKwota->setText(QStringLiteral("15"));
        s->actOk->trigger();
    });
    int strony = 0;
    const QString t = o.drukuj(frmRozrachunki, 106, strony);
    if (t.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA"),
                QStringLiteral("Kwota upomnienia 15,00"), QStringLiteral("KWOTA DO UREGULOWANIA : 1 015,00 PLN"),
                QStringLiteral("W(106) - Drukowano dnia")});
}

TEST(WydrukiPdf, ACompensationFromItsRegister)
{
    Okna o;
    const int n = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 10));
    const int z = o.t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("1000.00"), QStringLiteral("Z/1"),
                             QDate(kRok, 3, 1), QDate(kRok, 3, 12));
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                         "VALUES (1, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
          {o.t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                         "KWOTA_MA) VALUES (1, 1, ?, 1, 0, 1000, 0)"),
          {o.t.pozycja(n, o.t.a)});
    o.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, KWOTA_WN, "
                         "KWOTA_MA) VALUES (2, 1, ?, 0, 1, 0, 1000)"),
          {o.t.pozycja(z, o.t.c)});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmKompensata, nullptr);
    int strony = 0;
    const QString t = o.drukuj(frmKompensata, 125, strony);
    if (t.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(strony, 1);
    oczekuj(t, {QStringLiteral("Kompensata rozrachunków"), QStringLiteral("RAZEM NALEŻNOŚCI 1 000,00 0,00"),
                QStringLiteral("RAZEM ZOBOWIĄZANIA 0,00 1 000,00"),
                QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 1 000,00"), QStringLiteral("W(125) - Drukowano dnia")});
}

TEST(WydrukiPdf, TheRevenueFormFromTheReportsWindow)
{
    Okna o;
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (7, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    o.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", DOCHODY_WYK) "
                         "VALUES (1, 7, '75601 0350', '75601', '0350', 100, 40)"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vSprawozdanieRBMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmSprawRB, nullptr);
    frmSprawRB->rgSpraw->setItemIndex(0);
    frmSprawRB->vOdswiez();
    QCoreApplication::processEvents();
    struct Przypadek { int numer; QStringList napisy; };
    const Przypadek przypadki[] = {
        {303, {QStringLiteral("MINISTERSTWO FINANSÓW"), QStringLiteral("Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH"),
               QStringLiteral("za okres od początku roku do dnia 28 lutego"), QStringLiteral("756 75601 0350 100,00"),
               QStringLiteral("Główny Księgowy / Skarbnik"), QStringLiteral("W(303) - Drukowano dnia")}},
        // The 2010 RB-27 form, never the RB-28 one.
        {307, {QStringLiteral("sprawozdanie z wykonania planu dochodów budżetowych"), QStringLiteral("Dochody wykonane"),
               QStringLiteral("756 75601 0350 100,00"), QStringLiteral("Kierownik jednostki"), QStringLiteral("W(307) - Drukowano dnia")}},
    };
    for (const Przypadek &p : przypadki) {
        auto adresat = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *d) { d->done(2); });
        int strony = 0;
        const QString t = o.drukuj(frmSprawRB, p.numer, strony);
        if (t.isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        EXPECT_EQ(strony, 1) << p.numer;
        oczekuj(t, p.napisy);
        EXPECT_FALSE(t.contains(QStringLiteral("WYDATKÓW"), Qt::CaseInsensitive)) << p.numer;
        EXPECT_FALSE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
    }
}

// The balances window's other printouts, each to PDF with its own marks.
TEST(WydrukiPdf, TheBalancesWindowsPrintouts)
{
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 5));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("F/1"),
               QDate(kRok, 3, 2), QDate(kRok, 3, 6));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    frmRozrachunki->queData->first();
    struct Przypadek { int numer; QStringList napisy; };
    const Przypadek przypadki[] = {
        {102, {QStringLiteral("SALDA KONT ROZRACHUNKOWYCH"), QStringLiteral("201-00001 Konto 201-00001 60,00 0,00"),
               QStringLiteral("PERSALDO 60,00 0,00")}},
        {104, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA"), QStringLiteral("Ogółem 100,00 40,00 60,00 0,00")}},
        {105, {QStringLiteral("ZESTAWIENIE ROZRACHUNKÓW DO ROZLICZENIA"), QStringLiteral("Ogółem 201-00001 100,00 40,00 60,00 0,00")}},
        {108, {QStringLiteral("WEZWANIE DO ZAPŁATY"), QStringLiteral("KWOTA DO UREGULOWANIA : 60,00 PLN")}},
        {111, {QStringLiteral("Odcinek A"), QStringLiteral("Odcinek B"), QStringLiteral("SALDO 60,00 0,00")}},
    };
    for (const Przypadek &p : przypadki) {
        auto salda = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [](QDialog *d) {
            static_cast<TfrmRozrachunkiSalda *>(d)->actOk->trigger();
        });
        auto wezwanie = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 6, 30));
            s->actOk->trigger();
        });
        int strony = 0;
        const QString t = o.drukuj(frmRozrachunki, p.numer, strony);
        if (t.isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        oczekuj(t, p.napisy + QStringList{QStringLiteral("W(%1) - Drukowano dnia").arg(p.numer)});
        salda.cancel();
        wezwanie.cancel();
    }
}

// The paragraphs window hands its paragraph as a value: one with an apostrophe prints its items.
TEST(WydrukiPdf, OneParagraphFromTheParagraphsWindow)
{
    Okna o;
    const int d = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("A/1"));
    const int e = o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("B/1"));
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = 'O''Neil' WHERE ID = ?"), {d});
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {e});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunkiParagraf, nullptr);
    ASSERT_TRUE(frmRozrachunkiParagraf->queData->locate(QStringLiteral("PARAGRAF"), QStringLiteral("O'Neil")));
    int strony = 0;
    const QString t = o.drukuj(frmRozrachunkiParagraf, 151, strony);
    if (t.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    oczekuj(t, {QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW"), QStringLiteral("A/1"),
                QStringLiteral("PODSUMOWANIE O'Neil : 30,00 0,00 30,00 0,00"), QStringLiteral("W(151) - Drukowano dnia")});
    EXPECT_FALSE(t.contains(QStringLiteral("B/1")));
    const QString wszystkie = o.drukuj(frmRozrachunkiParagraf, 150, strony);
    oczekuj(wszystkie, {QStringLiteral("4210"), QStringLiteral("O'Neil"), QStringLiteral("W(150) - Drukowano dnia")});
}

// Pictures of a balance confirmation's two parts and of a payment demand in the preview.
KELM_PICTURE(WydrukiPdf, Pictures)
{
    ui::WindowPictures obrazy(testenv::pictureFolder());
    Okna o;
    o.sql(QStringLiteral("UPDATE KL_KONTAKT SET LOKAL = '3' WHERE ID = ?"), {o.t.kontrA});
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1230.00"), QStringLiteral("FV/12/2010"),
               QDate(kRok, 3, 1), QDate(kRok, 3, 15));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("230.00"), QStringLiteral("FV/12/2010"),
               QDate(kRok, 3, 20), QDate(kRok, 3, 20));
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("410.50"), QStringLiteral("FV/31/2010"),
               QDate(kRok, 4, 2), QDate(kRok, 4, 16));
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunki, nullptr);
    for (const int numer : {109, 106}) {
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            s->lstWydruk->setCurrentRow(int(s->numery().indexOf(QString::number(numer))));
            s->actPrint->trigger();
        });
        auto salda = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiSalda"), [&obrazy](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiSalda *>(d);
            s->dtpPlatnosc->setDate(QDate(kRok, 6, 30));
            ui::WindowPictures::settle(300);
            obrazy.save(s, QStringLiteral("potwierdzenie-salda-pytanie"));
            s->actOk->trigger();
        });
        auto wezwanie = testenv::whenDialogShown(QStringLiteral("frmRozrachunkiDataKonto"), [&obrazy](QDialog *d) {
            auto *s = static_cast<TfrmRozrachunkiDataKonto *>(d);
            s->dtpData->setDate(QDate(kRok, 6, 30));
            s->edtKwota->setText(QStringLiteral("15"));
            ui::WindowPictures::settle(300);
            obrazy.save(s, QStringLiteral("wezwanie-pytanie"));
            s->actOk->trigger();
        });
        QTimer czekaj;
        QObject::connect(&czekaj, &QTimer::timeout, [&] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            czekaj.stop();
            frmPreview->actFit100->trigger();
            ui::WindowPictures::settle(600);
            obrazy.save(frmPreview, numer == 109 ? QStringLiteral("potwierdzenie-salda-a") : QStringLiteral("wezwanie"));
            if (numer == 109) {
                frmPreview->actLast->trigger();
                ui::WindowPictures::settle(300);
                obrazy.save(frmPreview, QStringLiteral("potwierdzenie-salda-b"));
            }
            frmPreview->close();
        });
        czekaj.start(50);
        frmRozrachunki->vDrukuj();
    }
    EXPECT_EQ(obrazy.count(), 5);
}

} // namespace
