// The cost-allocation windows as a user meets them: the list from JV's launcher, a new
// algorithm and a new position with their defaults, the numbered checks of both editors,
// the wildcard toggle of the input row, deleting with the positions, and the run started
// from the list.

#include "testing/ksiegi.h"

#include "ledger/admin/tfrmalgrozl.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmprzeniesieniedane.h"
#include "printouts/rozliczeniekosztow.h"
#include "testing/pictures.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

struct Okna : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;

    Okna()
    {
        sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    TfrmAlgRozl *lista()
    {
        dmFinanse->vAlgRozlMDI(qApp);
        return qobject_cast<TfrmAlgRozl *>(glowne->findMdiChild(QStringLiteral("TfrmAlgRozl")));
    }
    // A new algorithm typed and saved from the list; the boxes' texts of the save.
    QStringList noweAlgorytm(TfrmAlgRozl *l, const QString &nazwa, const QString &licznik = {},
                             const QString &oper = QStringLiteral("brak"), const QVariant &wart = {})
    {
        l->actDodaj->trigger();
        TfrmAlgRozlDane *e = l->dane();
        fb::Query *q = e->queDane;
        q->fieldByName(QStringLiteral("NAZWA")).setValue(nazwa);
        q->fieldByName(QStringLiteral("LICZNIK")).setValue(licznik);
        q->fieldByName(QStringLiteral("LICZNIK_OPER")).setValue(oper);
        q->fieldByName(QStringLiteral("LICZNIK_WART")).setValue(wart);
        boxes.clear();
        e->actZapisz->trigger();
        return boxes.texts();
    }
};

TEST(AlgorytmyRozliczenia, ANewAlgorithmAndPositionStartWithTheirDefaults)
{
    Okna k;
    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    l->actDodaj->trigger();
    TfrmAlgRozlDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Nowy algorytm rozliczenia kosztów."));
    EXPECT_EQ(e->grdGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lp.")) << "the positions' grid";
    for (QLineEdit *w : {e->edtLicznikWart, e->edtMianownikWart, e->edtKsiegWart})
        EXPECT_FALSE(w->isEnabled());
    e->cmbKsiegOper->setCurrentText(QStringLiteral("/"));
    EXPECT_TRUE(e->edtKsiegWart->isEnabled());
    e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Koszty wydziałowe"));
    e->edtKod->setText(QStringLiteral("NIEMA"));
    e->vKodDokumentu(QStringLiteral("NIEMA"));
    EXPECT_TRUE(e->edtKod->text().isEmpty());
    EXPECT_TRUE(e->queDane->fieldByName(QStringLiteral("ID_KOD_DOK")).isNull());
    // The picker's return looks its code up by ID; none (a cancelled picker) clears it.
    const QString sKod = k.wartosc(QStringLiteral("SELECT TRIM(KOD) FROM JV_KODY_DOK WHERE ID = 5")).toString();
    for (const int iZwrot : {5, 0}) {
        e->vKodDokumentu(iZwrot);
        EXPECT_EQ(e->edtKod->text(), iZwrot ? sKod : QString());
        EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("ID_KOD_DOK")).isNull(), iZwrot == 0);
    }

    // A position added at once: the algorithm is saved first, the position takes its ID.
    e->actDodaj->trigger();
    TfrmAlgRozlPozDane *p = e->pozycje();
    ASSERT_TRUE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p->caption(), QStringLiteral("Nowa pozycja algorytm rozliczenia kosztów."));
    EXPECT_EQ(p->pnlKonto->sTekst(), TWierszZnakow::sLitery());
    // Ctrl+A on 5, 0, 1 and nothing else fills the rest with stars; again empties them.
    p->pnlKonto->vUstaw(QStringLiteral("501"));
    p->actSuma->trigger();
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501") + QString(23, QLatin1Char('*')));
    p->actSuma->trigger();
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501"));
    p->pnlKonto->vUstaw(TWierszZnakow::sLitery());
    k.boxes.clear();
    p->actZapisz->trigger();
    EXPECT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT A.NAZWA, A.AKTYWNY, A.LICZNIK_OPER, P.KONTO, P.KONTO_WSKAZNIK, P.KONTO_WYJSCIE, "
                                       "P.TYP_OPER, P.STRONA_WYJSCIE, P.AKTYWNY, P.LICZ_WSKAZNIK, P.KWOTA "
                                       "FROM JV_ALG_ROZL A JOIN JV_ALG_ROZL_POZ P ON P.ID_ALG_ROZL = A.ID")),
              QStringList{QStringLiteral("Koszty wydziałowe 1 brak %1 %1 %1 BR WN 1 1 0.00").arg(TWierszZnakow::sLitery())});
}

TEST(AlgorytmyRozliczenia, TheChecksNumberTheirLinesFromTwo)
{
    Okna k;
    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr);
    struct Przypadek {
        const char *nazwa, *licznik, *oper;
        QVariant wart;
        const char *linia;
    };
    const Przypadek przypadki[] = {
        {"", "", "brak", {}, "2.Pole nazwa nie może być puste!"},
        {"A", "K1", "brak", {}, "2.Licznik Wartość pola przekracza zakres zmiennych - [ Dozwolone znaki : + - , K1 , S(2,3)]"},
        {"A", "K0", "/", 0, "2.Licznik błąd dzielenia przez 0 !"},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList teksty = k.noweAlgorytm(l, QString::fromUtf8(p.nazwa), QLatin1String(p.licznik),
                                                  QLatin1String(p.oper), p.wart);
        ASSERT_EQ(teksty.size(), 1) << p.linia;
        EXPECT_TRUE(teksty.first().contains(QString::fromUtf8(p.linia))) << teksty.first().toStdString();
        EXPECT_TRUE(l->dane()->isVisible());
        l->dane()->actAnuluj->trigger();
        k.boxes.clear();
    }
    // "/" with an empty value passes, and a name cannot be taken twice.
    EXPECT_TRUE(k.noweAlgorytm(l, QStringLiteral("A"), QStringLiteral("K0"), QStringLiteral("/")).isEmpty());
    const QStringList drugi = k.noweAlgorytm(l, QStringLiteral("A"));
    ASSERT_EQ(drugi.size(), 1);
    EXPECT_TRUE(drugi.first().contains(QStringLiteral("2.Pole nazwa musi być unikalne!")));
}

TEST(AlgorytmyRozliczenia, BothEmptyPatternsRefuseThePositionAndDeletingTakesThePositions)
{
    Okna k;
    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(k.noweAlgorytm(l, QStringLiteral("Alg")).isEmpty());
    l->actZmien->trigger();
    TfrmAlgRozlDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja alg. rozl. kosztów : Alg"));
    e->actDodaj->trigger();
    TfrmAlgRozlPozDane *p = e->pozycje();
    ASSERT_TRUE(p->isVisible());
    p->pnlKonto->vUstaw({});
    p->pnlKontoWyjscie->vUstaw({});
    k.boxes.clear();
    p->actZapisz->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_TRUE(k.boxes.last().text.contains(QStringLiteral("2.Konto wejściowe nie może być puste!\n3.Konto wyjściowe nie może "
                                                            "być puste!")))
        << k.boxes.last().text.toStdString();
    p->pnlKonto->vUstaw(QStringLiteral("501"));
    p->pnlKontoWyjscie->vUstaw(QStringLiteral("490"));
    p->cmbOper->setCurrentIndex(1);
    k.boxes.clear();
    p->actZapisz->trigger();
    EXPECT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO, TYP_OPER, KONTO_WYJSCIE FROM JV_ALG_ROZL_POZ")),
              QStringList{QStringLiteral("501 MW 490")});
    e->actZapisz->trigger();
    k.boxes.clear();
    l->actUsun->trigger();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ALG_ROZL")).toInt(), 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ALG_ROZL_POZ")).toInt(), 0);
}

// The list as a picker: the caller disabled while it is open; Enter on a row hands the row's ID
// back and closes the list; Esc closes it too; the caller is enabled again either way.
TEST(AlgorytmyRozliczenia, ThePickerHandsBackTheChosenAlgorithmOrZero)
{
    Okna k;
    for (const char *nazwa : {"Pierwszy", "Drugi"})
        k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                             "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), ?, 1, 'TEST', CURRENT_TIMESTAMP)"),
              {QString::fromLatin1(nazwa)});
    const int drugi = k.wartosc(QStringLiteral("SELECT ID FROM JV_ALG_ROZL WHERE NAZWA = 'Drugi'")).toInt();
    QWidget wolajacy;
    for (const bool wybierz : {true, false}) {
        wolajacy.setProperty("Tag", -5);
        dmFinanse->vAlgRozlModalne(&wolajacy);
        auto *l = qobject_cast<TfrmAlgRozl *>(k.glowne->findMdiChild(QStringLiteral("TfrmAlgRozl")));
        ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(wolajacy.isEnabled());
        EXPECT_TRUE(l->actWybierz->isEnabled());
        ASSERT_TRUE(l->frmDane->queDane->locate(QStringLiteral("ID"), drugi));
        l->grdGrid->setFocus();
        QTest::keyClick(l->grdGrid, wybierz ? Qt::Key_Return : Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wolajacy.isEnabled());
        if (wybierz) {
            EXPECT_EQ(wolajacy.property("Tag").toInt(), drugi);
        }
        EXPECT_EQ(k.glowne->findMdiChild(QStringLiteral("TfrmAlgRozl")), nullptr);
    }
}

TEST(AlgorytmyRozliczenia, TheRunFromTheListWritesTheDocumentAndSaysItEnded)
{
    Okna k;
    const int dok = k.dokument(3);
    k.dekret(dok, 1, QStringLiteral("501-12"), QStringLiteral("130"), QStringLiteral("80.00"));
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), 'Alg', 1, 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL_POZ (ID, ID_ALG_ROZL, AKTYWNY, LP, KONTO, TYP_OPER, KONTO_WYJSCIE, "
                         "STRONA_WYJSCIE, DODAL, DATA_DODANIA, LICZ_WSKAZNIK, KWOTA) SELECT GEN_ID(GEN_JV_ALG_ROZL_POZ_ID, 1), ID, 1, 1, "
                         "'501', 'MW', '490', 'MA', 'TEST', CURRENT_TIMESTAMP, 0, 1 FROM JV_ALG_ROZL"));
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    // An active algorithm without positions is left out of the printout.
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), 'Bez pozycji', 1, 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("UPDATE JV_ALG_ROZL SET LICZNIK = 'K1', LICZNIK_OPER = '/', LICZNIK_WART = 2, MNOZNIK = 1 "
                         "WHERE NAZWA = 'Alg'"));
    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr);
    k.boxes.clear();
    const QString plik = k.folder.path() + QStringLiteral("/w401.pdf");
    testenv::ZapisPodgladu zapis(plik);
    l->actRozlicz->trigger();
    EXPECT_EQ(zapis.strony(), 1);
    ASSERT_FALSE(k.boxes.texts().isEmpty());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zakończono rozliczenia kosztów."));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT D.NAZWA_MA, D.KWOTA FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU "
                                       "WHERE K.OPIS = 'Alg'")),
              QStringList{QStringLiteral("490 80.00")})
        << [l] {
               QStringList s;
               for (int i = 0; i < l->lstInfo->count(); ++i)
                   s << l->lstInfo->item(i)->text();
               return s.join(QLatin1Char('|')).toStdString();
           }();
    ASSERT_GT(l->lstInfo->count(), 0);
    EXPECT_EQ(l->lstInfo->item(0)->text(), QStringLiteral("Przeliczanie : Alg"));

    if (!testenv::requirePdftotext())
        return;
    const QString tekst = testenv::pdfLinesText(plik);
    for (const QString &s : {QStringLiteral("Alg W OKRESIE :") + dmMain->PobierzNazweOkresuJV(), QStringLiteral("ZMIENNE I WZORY"),
                             QStringLiteral("Licznik : K1 / 2"), QStringLiteral("Mianownik :"), QStringLiteral("Mnożnik : 1"),
                             QStringLiteral("SPOSÓB DEKRETACJI"),
                             QStringLiteral("LP Konto Konto do wzoru Oper. Przelicznik Konto wyjściowe"),
                             QStringLiteral("1 501 MW 1,00 490"),
                             QStringLiteral("POZ Konto źródłowe Kod Kwota podst. Mnożnik Konto WN Konto MA Kwota WN Kwota MA"),
                             QStringLiteral("1 501 MW 80,00 100% 490 80,00"), QStringLiteral("RAZEM [ Alg ] : 0,00 80,00"),
                             QStringLiteral("RAZEM ALGORYTMY ROZLICZENIA KOSZTÓW : 0,00 80,00"), QStringLiteral("W(401)")})
        EXPECT_TRUE(tekst.contains(s)) << s.toStdString() << "\n" << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("Bez pozycji")));
}

TEST(AlgorytmyRozliczenia, TheMultiplierPrintsAsAWholePercent)
{
    EXPECT_EQ(wydruk401::sMnoznik(1.0), QStringLiteral("100%"));
    EXPECT_EQ(wydruk401::sMnoznik(0.3333), QStringLiteral("33%"));
    EXPECT_EQ(wydruk401::sMnoznik(1.5), QStringLiteral("150%"));
}

// The algorithm's editor with a position in its grid as a person sees it (scripts/pictures.sh).
KELM_PICTURE(AlgorytmyRozliczeniaObrazy, EdytorZPozycja)
{
    Okna k;
    ui::WindowPictures obrazy(testenv::pictureFolder());
    TfrmAlgRozl *l = k.lista();
    l->actDodaj->trigger();
    TfrmAlgRozlDane *e = l->dane();
    e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Koszty wydziałowe"));
    e->actDodaj->trigger();
    TfrmAlgRozlPozDane *p = e->pozycje();
    p->pnlKonto->vUstaw(QStringLiteral("501"));
    p->actZapisz->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(k.glowne, QStringLiteral("algorytm-rozliczenia"));
}

} // namespace
