// The stock dictionaries through their windows: reserved rows, rights, numbered validation,
// refused saves that keep the editor open, and the items' unit-group rule.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "ledger/core/tfrmplankont.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <ui/dbgrid.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testenv::Button;

class Slowniki : public ksiegi::Ksiegi {
public:
    Slowniki()
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (-1, '<w>', '<wszystkie>') "
                           "MATCHING (ID)"));
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (71, '01', 'Główny', ?)"),
            {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
    }
    ~Slowniki()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;

    void naWiersz(TfrmSlownikXQ *o, int id) { ASSERT_TRUE(o->queDane->locate(QStringLiteral("ID"), id)); }
};

// The warehouse list: the "all warehouses" row is refused before any right is asked; a new
// warehouse lists every missing field, numbered in the order of the checks.
TEST(SlownikiMagazynu, WarehousesReservedRowAndNumberedValidation)
{
    Slowniki s;
    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    s.naWiersz(frmMagazyny, -1);
    frmMagazyny->vZmien();
    frmMagazyny->vUsun();
    ASSERT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.boxes()[0].text, QStringLiteral("Nie można zmieniać tej pozycji!"));
    EXPECT_EQ(s.boxes.boxes()[1].text, QStringLiteral("Nie można kasować tej pozycji!"));
    EXPECT_FALSE(frmMagazyny->frmDane);

    frmMagazyny->vDodaj();
    ASSERT_TRUE(frmMagazyny->frmDane);
    TfrmSlownikXQDane *e = frmMagazyny->frmDane;
    const QString naglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    EXPECT_EQ(e->sBledy(), naglowek + QStringLiteral("1.Brak Nazwy !\n2.Brak Nr magazynu !\n3.Brak Daty Zamkniecia m-ca  !\n"));
    e->vUstaw(QStringLiteral("NAZWA_MAGAZYNU"), QStringLiteral("Drugi"));
    e->vUstaw(QStringLiteral("NR_MAGAZYNU"), QStringLiteral("01"));
    EXPECT_EQ(e->sBledy(), naglowek + QStringLiteral("1.Brak Daty Zamkniecia m-ca  !\n"));
    // A taken number: the database refuses, the editor stays open with what was typed.
    e->vUstaw(QStringLiteral("DATA_ZAMKNIECIA"), QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0)));
    s.boxes.clear();
    EXPECT_FALSE(e->bZapisz());
    EXPECT_EQ(s.boxes.texts().first(), QStringLiteral("Nr magazynu  musi być unikalny !!!"));
    EXPECT_EQ(e->queDane->state(), fb::DataSetState::Insert);
    e->vUstaw(QStringLiteral("NR_MAGAZYNU"), QStringLiteral("02"));
    EXPECT_TRUE(e->bZapisz());
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA_MAGAZYNU || ' ' || CZY_JV || CZY_SERIA || CZY_NUMERY_AUTO || BLOKADA_BO "
                                       "FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '02'"))
                  .toString(),
              QStringLiteral("Drugi 1110"));
}

// Rights: a user who may view and change may not delete; one without any right is refused by
// the launcher; the codes ask the right before their own refusals.
TEST(SlownikiMagazynu, RightsRefuseWithTheirTextsAndCodesAskThemFirst)
{
    Slowniki s;
    s.uzytkownikZPrawami(QStringLiteral("TfrmKodyDokumentow"), 1, 1, 1, 0);
    CMaterialowka::vKodyDokumentowPrzychodowychMDI();
    ASSERT_TRUE(frmKodyDokumentow);
    s.naWiersz(frmKodyDokumentow, 1);
    frmKodyDokumentow->vUsun();
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Brak uprawnień do kasowania "));
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // Changing PZ is allowed; BO and the transfer codes refuse.
    frmKodyDokumentow->vZmien();
    ASSERT_TRUE(frmKodyDokumentow->frmDane);
    frmKodyDokumentow->frmDane->vAnuluj();
    frmKodyDokumentow->frmDane->close();
    QCoreApplication::processEvents();
    // The issue-codes launcher shows the open window as it was opened.
    CMaterialowka::vKodyDokumentowRozchodowychMDI();
    EXPECT_EQ(frmKodyDokumentow->caption(), QStringLiteral("Kody dokumentów Przychodowych"));

    s.uzytkownikZPrawami(QStringLiteral("TfrmKontaMaterialowe"), 0, 0, 0, 0);
    s.boxes.clear();
    CMaterialowka::vKontaMaterialoweMDI();
    EXPECT_FALSE(frmKontaMaterialowe);
    EXPECT_EQ(s.boxes.last().text, dmMain->sBrakPodgladu);
}

// Every launcher refuses a user who lacks the view right by saying so, and opens nothing.
TEST(SlownikiMagazynu, EachLauncherRefusesAMissingViewRightNamingIt)
{
    Slowniki s;
    const struct {
        const char *klasa;
        void (*uruchom)(QWidget *);
    } launchery[] = {
        {"TfrmMagazyny", &CMaterialowka::vMagazynyMDI},
        {"TfrmIndeksy", &CMaterialowka::vIndeksyMDI},
        {"TfrmKontaMaterialowe", &CMaterialowka::vKontaMaterialoweMDI},
        {"TfrmJednostkiMiary", &CMaterialowka::vJednostkiMiaryMDI},
        {"TfrmKodyDokumentow", &CMaterialowka::vKodyDokumentowPrzychodowychMDI},
        {"TfrmKodyDokumentow", &CMaterialowka::vKodyDokumentowRozchodowychMDI},
        {"TfrmKontaJV", &CMaterialowka::vKontaJVMDI},
        {"TfrmDokXQ", &CMaterialowka::vDokumentyMDI},
        {"TfrmParametry", &CMaterialowka::vParametryMDI},
        {"TfrmStanyWMagazynieBezKM", &CMaterialowka::vStanyWMagazynieMDI},
        {"TfrmWyborZestawienXQ", &CMaterialowka::vWyborZestawienMDI},
        {"TfrmTabDekrety", &CMaterialowka::vTabDekretyMDI},
        {"TfrmInwentaryzacja", &CMaterialowka::vInwentaryzacjaMDI},
        // These two need more than the view right; without even that, it is what they name.
        {"TfrmZamkniecieMC", &CMaterialowka::vZamkniecieMCMDI},
        {"TfrmDekretacja", &CMaterialowka::vDekretacjaMDI},
    };
    for (const auto &l : launchery) {
        SCOPED_TRACE(l.klasa);
        s.uzytkownikZPrawami(QString::fromLatin1(l.klasa), 0, 0, 0, 0);
        s.boxes.clear();
        l.uruchom(nullptr);
        QCoreApplication::processEvents();
        ASSERT_EQ(s.boxes.count(), 1) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(s.boxes.last().text, QStringLiteral(" Nie masz uprawnień do podglądu tego okna."));
        EXPECT_EQ(s.glowne->mdiChildCount(), 0);
    }
}

TEST(SlownikiMagazynu, ReservedCodesAndANewIssueCode)
{
    Slowniki s;
    CMaterialowka::vKodyDokumentowRozchodowychMDI();
    ASSERT_TRUE(frmKodyDokumentow);
    struct Wiersz {
        int id;
        bool bUsun;
        const char *tekst;
    };
    const Wiersz wiersze[] = {{101, false, "Kodu M- nie zmieniamy"}, {101, true, "Kodu M- nie kasujemy"},
                              {15, true, "Kodu P- nie kasujemy"}};
    for (const Wiersz &w : wiersze) {
        s.boxes.clear();
        s.naWiersz(frmKodyDokumentow, w.id);
        w.bUsun ? frmKodyDokumentow->vUsun() : frmKodyDokumentow->vZmien();
        ASSERT_EQ(s.boxes.count(), 1) << w.tekst;
        EXPECT_EQ(s.boxes.last().text, QString::fromUtf8(w.tekst));
    }
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_KODY_DOK WHERE ID IN (15, 101)")).toInt(), 2);

    frmKodyDokumentow->vDodaj();
    ASSERT_TRUE(frmKodyDokumentow->frmDane);
    frmKodyDokumentow->frmDane->vUstaw(QStringLiteral("KOD"), QStringLiteral("RW2"));
    frmKodyDokumentow->frmDane->vUstaw(QStringLiteral("OPIS"), QStringLiteral("Rozchód wewnętrzny"));
    ASSERT_TRUE(frmKodyDokumentow->frmDane->bZapisz());
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT IIF(ID > 102, 'T', 'N') || ' ' || ZNAK || CZY_FAKTURA || CZY_ZUZYCIE || CIENIOWANIE || DRUKOWAC_KP "
                                       "FROM XQ_KODY_DOK WHERE KOD = 'RW2'"))
                  .toString(),
              QStringLiteral("T -10010"));
}

// An item whose positions are in documents keeps its unit group: their quantities would no
// longer convert. Without positions the change is the user's choice, asked once.
TEST(SlownikiMagazynu, AnItemWithPositionsKeepsItsUnitGroup)
{
    Slowniki s;
    const int kg = s.wartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                                            "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                       .toInt();
    const int inna = s.wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI WHERE ID_JM_NADRZ <> "
                                              "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?)"),
                               {kg})
                         .toInt();
    ASSERT_GT(kg, 0);
    ASSERT_GT(inna, 0);
    s.sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
    for (int id : {81, 82})
        s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, ?, 'Cement')"),
              {id, kg, QStringLiteral("C-%1").arg(id)});
    s.sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                         "ZNAK, KOREKTA) VALUES (91, 3, 71, 0, 1, 1, 1, 0)"));
    s.sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC) "
                         "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), 91, 81, ?, 1, 1, 1)"),
          {kg});
    CMaterialowka::vIndeksyMDI();
    ASSERT_TRUE(frmIndeksy);
    const QString naglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int id : {81, 82}) {
        s.naWiersz(frmIndeksy, id);
        frmIndeksy->vZmien();
        ASSERT_TRUE(frmIndeksy->frmDane);
        TfrmSlownikXQDane *e = frmIndeksy->frmDane;
        e->vUstaw(QStringLiteral("ID_MIARY"), inna);
        s.boxes.clear();
        if (id == 81) {
            EXPECT_EQ(e->sBledy(),
                      naglowek + QStringLiteral("1.Asortyment występuje w dokumentach - nie można zmienić grupy J.miary !\n"));
            EXPECT_EQ(s.boxes.count(), 0) << "nothing to decide";
        } else {
            s.boxes.answer(Button::No);
            EXPECT_EQ(e->sBledy(), naglowek + QStringLiteral("1.Jednostaka Miary nie odpowiada jednostce Asortymentu !\n"));
            s.boxes.answer(Button::Yes);
            EXPECT_EQ(e->sBledy(), QString());
            EXPECT_TRUE(e->bZapisz());
        }
        e->vAnuluj();
        e->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT ID, ID_MIARY FROM KL_INDEKSY WHERE ID IN (81, 82) ORDER BY ID")),
              (QStringList{QStringLiteral("81 %1").arg(kg), QStringLiteral("82 %1").arg(inna)}));
}

} // namespace

namespace {

// The horizontal room a grid's visible columns take, against what its viewport shows.
int szerokoscKolumn(const ui::DBGrid *g)
{
    int w = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            w += g->columnWidth(c);
    return w;
}



// The items list opens at its own size, 900 by 600, and its columns show whole at that size:
// no title, "J.miary" among them, hides past the grid's right edge.
TEST(SlownikiMagazynu, TheItemsListOpensAtItsSizeWithEveryColumnInSight)
{
    Slowniki s;
    s.glowne->resize(1400, 900);
    s.glowne->show();
    CMaterialowka::vIndeksyMDI();
    ASSERT_TRUE(frmIndeksy);
    QCoreApplication::processEvents();
    EXPECT_EQ(frmIndeksy->size(), QSize(900, 600)) << "the window's own size, not its least one";
    ui::DBGrid *g = frmIndeksy->grdDane;
    EXPECT_LE(szerokoscKolumn(g), g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
}

// The lists' right-click menus name their commands in each dictionary's words beside the keys;
// where the delete item shows Del, Del in the list deletes the current row, asked first.
TEST(SlownikiMagazynu, TheListsMenusNameTheirCommandsAndDelDeletesWhereTheyShowIt)
{
    Slowniki s;
    s.glowne->show();
    const struct {
        const char *okno;
        void (*uruchom)(QWidget *);
        QPointer<TfrmSlownikXQ> *otwarte;
        QStringList menu;
    } slowniki[] = {
        {"warehouses", &CMaterialowka::vMagazynyMDI, &frmMagazyny,
         {"Dodaj magazyn|Ins", "Modyfikuj magazyn|F2", "Usuń magazyn|Del"}},
        {"units", &CMaterialowka::vJednostkiMiaryMDI, &frmJednostkiMiary,
         {"Dodaj jednostkę |Ins", "Modtfikuj jednostkę|F2", "Usuń jednostkę|Ctrl+Del"}},
        {"material accounts", &CMaterialowka::vKontaMaterialoweMDI, &frmKontaMaterialowe,
         {"Dodaj Konto Materialowe|Ins", "Modyfikuj Konto Materialowe|F2", "Usuń Konto Materialowe|Del"}},
        {"document codes", &CMaterialowka::vKodyDokumentowPrzychodowychMDI, &frmKodyDokumentow,
         {"Dodaj Rodzaj Dokumentu|Ins", "Modyfikuj Rodzaj Dokumentu|F2", "Usuń Rodzaj Dokumentu|Del"}},
        {"cost accounts", &CMaterialowka::vKontaJVMDI, &frmKontaJV,
         {"Dodaj konto|Ins", "Modyfikuj konto|F2", "Usuń konto|Del"}},
    };
    for (const auto &d : slowniki) {
        SCOPED_TRACE(d.okno);
        d.uruchom(nullptr);
        QCoreApplication::processEvents();
        TfrmSlownikXQ *o = *d.otwarte;
        ASSERT_TRUE(o);
        EXPECT_EQ(o->grdDane->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (const QAction *a : o->grdDane->actions()) {
            // As the menu shows an item: its text, and after a tab the key it names.
            const QString tekst = QString(a->text()).remove(QLatin1Char('&'));
            const qsizetype tab = tekst.indexOf(QLatin1Char('\t'));
            menu << (tab < 0 ? tekst + QLatin1Char('|') + a->shortcut().toString()
                             : tekst.left(tab) + QLatin1Char('|') + tekst.mid(tab + 1));
        }
        EXPECT_EQ(menu, d.menu);
        o->close();
        klawiatura::pusc(2);
    }

    // Del in the warehouses' list: No keeps the row, Yes deletes it.
    s.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (72, '02', 'Drugi', ?)"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    s.naWiersz(frmMagazyny, 72);
    frmMagazyny->grdDane->setFocus();
    s.boxes.clear();
    s.boxes.answer(Button::No);
    klawiatura::klawisz(Qt::Key_Delete);
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, frmMagazyny->opis().sPytanieUsun);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_MAGAZYNY WHERE ID = 72")).toInt(), 1);
    s.boxes.answer(Button::Yes);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_MAGAZYNY WHERE ID = 72")).toInt(), 0);
}

// The windows' labels and hints as a user reads them: each grid of the units under its label,
// the cost accounts under their title, the closing date of a warehouse in the editor's
// "Inicjacja:" group, and each flag of a document code with the hint that says what it asks.
TEST(SlownikiMagazynu, TheWindowsLabelsAndHints)
{
    Slowniki s;
    s.glowne->show();
    auto teksty = [](const QWidget *o) {
        QStringList l;
        for (const QLabel *lbl : o->findChildren<QLabel *>())
            if (lbl->isVisibleTo(o))
                l << lbl->text();
        return l;
    };
    const struct {
        const char *okno;
        void (*uruchom)(QWidget *);
        QPointer<TfrmSlownikXQ> *otwarte;
        QStringList etykiety;
    } okna[] = {
        {"units", &CMaterialowka::vJednostkiMiaryMDI, &frmJednostkiMiary,
         {"Grupy jwdnostek miary  nadrzędnych:", "Jednostka miary - asortymentu:"}},
        {"cost accounts", &CMaterialowka::vKontaJVMDI, &frmKontaJV, {"K O N T A  -  K O S Z T Ó W"}},
    };
    for (const auto &d : okna) {
        SCOPED_TRACE(d.okno);
        d.uruchom(nullptr);
        QCoreApplication::processEvents();
        TfrmSlownikXQ *o = *d.otwarte;
        ASSERT_TRUE(o);
        const QStringList l = teksty(o);
        for (const QString &e : d.etykiety)
            EXPECT_TRUE(l.contains(e)) << e.toStdString() << " in " << l.join(QLatin1Char('|')).toStdString();
        o->close();
        klawiatura::pusc(2);
    }

    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    frmMagazyny->vDodaj();
    ASSERT_TRUE(frmMagazyny->frmDane);
    QWidget *data = frmMagazyny->frmDane->kontrolka(QStringLiteral("DATA_ZAMKNIECIA"));
    ASSERT_TRUE(data);
    auto *grupa = qobject_cast<QGroupBox *>(data->parentWidget());
    ASSERT_TRUE(grupa) << "the closing date stands in a group";
    EXPECT_EQ(grupa->title(), QStringLiteral("Inicjacja:"));
    frmMagazyny->frmDane->vAnuluj();
    frmMagazyny->frmDane->close();
    klawiatura::pusc(2);

    CMaterialowka::vKodyDokumentowPrzychodowychMDI();
    ASSERT_TRUE(frmKodyDokumentow);
    frmKodyDokumentow->vDodaj();
    ASSERT_TRUE(frmKodyDokumentow->frmDane);
    const struct {
        const char *pole, *podpis, *podpowiedz;
    } flagi[] = {
        {"CZY_FAKTURA", "Faktura", "Czy dokument wymaga faktury ?"},
        {"CZY_ZUZYCIE", "Dok. zużycia", "Czy dokument zużycia kosztów"},
        {"CZY_DOSTAWCA_ODBIORCA", "Dostawca/Odbiorca", "Czy dokument wymaga wprowadzenia DOSTAWCY/ODBIORCY"},
        {"CIENIOWANIE", "Cieniowanie ", "Czy na wydruku dokumentów cieniować główkę"},
    };
    for (const auto &f : flagi) {
        SCOPED_TRACE(f.pole);
        auto *c = qobject_cast<QCheckBox *>(frmKodyDokumentow->frmDane->kontrolka(QLatin1String(f.pole)));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->text(), QString::fromUtf8(f.podpis));
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(f.podpowiedz));
    }
    frmKodyDokumentow->frmDane->vAnuluj();
    frmKodyDokumentow->frmDane->close();
    klawiatura::pusc(2);
}

// The cost account editor's button beside "Konto" opens the ledger's chart of accounts as a
// picker over the disabled editor; the account chosen there, also one added to the chart since
// the editor opened, becomes the row's account. Closed without a choice, it leaves the account.
TEST(SlownikiMagazynu, TheCostAccountIsChosenInTheLedgersChart)
{
    Slowniki s;
    s.glowne->show();
    const int pierwsze = s.konto(QStringLiteral("401"));
    CMaterialowka::vKontaJVMDI();
    ASSERT_TRUE(frmKontaJV);
    // The accounts of receipts from outside.
    ASSERT_TRUE(frmKontaJV->queNad->locate(QStringLiteral("ID"), 1));
    QCoreApplication::processEvents();
    frmKontaJV->vDodaj();
    TfrmSlownikXQDane *e = frmKontaJV->frmDane;
    ASSERT_TRUE(e);
    const int nowe = s.konto(QStringLiteral("402"));
    auto *btn = e->findChild<QToolButton *>(QStringLiteral("btnPlanKont"));
    ASSERT_TRUE(btn) << "a button beside the account";
    auto wybierz = [&](int iKonto) {
        QTest::mouseClick(btn, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(e->isEnabled()) << "the editor waits for the chart";
        TfrmPlanKont *plan = nullptr;
        for (TfrmPlanKont *w : s.glowne->findChildren<TfrmPlanKont *>())
            if (!w->isClosed())
                plan = w;
        ASSERT_TRUE(plan) << "the chart of accounts opened";
        if (iKonto > 0) {
            ASSERT_TRUE(plan->queData->locate(QStringLiteral("ID"), iKonto));
            plan->actWybierzExecute();
        } else {
            plan->close();
        }
        klawiatura::pusc(3);
        EXPECT_TRUE(e->isEnabled());
    };
    wybierz(pierwsze);
    EXPECT_EQ(e->wartosc(QStringLiteral("ID_KONTA_JV")).toInt(), pierwsze);
    wybierz(nowe);
    EXPECT_EQ(e->wartosc(QStringLiteral("ID_KONTA_JV")).toInt(), nowe) << "an account added to the chart meanwhile";
    wybierz(0);
    EXPECT_EQ(e->wartosc(QStringLiteral("ID_KONTA_JV")).toInt(), nowe) << "no choice keeps the account";
    e->vAnuluj();
    e->close();
    klawiatura::pusc(2);
}

} // namespace

namespace {

// A double click on the cost accounts' window beside its lists, on its title too, changes the
// current account as F2 does; the warehouses' window keeps such a click to itself.
TEST(SlownikiMagazynu, ADoubleClickBesideTheCostAccountsListChangesTheAccount)
{
    Slowniki s;
    s.glowne->show();
    const int konto = s.konto(QStringLiteral("401"));
    s.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_KONTA_JV_ID, 1), 71, 1, ?)"),
          {konto});
    CMaterialowka::vKontaJVMDI();
    ASSERT_TRUE(frmKontaJV);
    ASSERT_TRUE(frmKontaJV->queNad->locate(QStringLiteral("ID"), 1));
    klawiatura::pusc(2);
    ASSERT_FALSE(frmKontaJV->queDane->eof() && frmKontaJV->queDane->bof()) << "the code's account listed";
    QLabel *napis = nullptr;
    for (QLabel *l : frmKontaJV->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("K O N T A  -  K O S Z T Ó W"))
            napis = l;
    ASSERT_TRUE(napis);
    for (QWidget *cel : {static_cast<QWidget *>(napis), static_cast<QWidget *>(frmKontaJV)}) {
        QTest::mouseDClick(cel, Qt::LeftButton, {}, QPoint(2, 2));
        klawiatura::pusc(2);
        TfrmSlownikXQDane *e = frmKontaJV->frmDane;
        ASSERT_TRUE(e) << cel->metaObject()->className();
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Konta JV-Zmiana ")) << "the change, not a new account";
        EXPECT_EQ(e->wartosc(QStringLiteral("ID_KONTA_JV")).toInt(), konto);
        e->vAnuluj();
        klawiatura::pusc(2);
    }
    frmKontaJV->close();
    klawiatura::pusc(2);

    CMaterialowka::vMagazynyMDI();
    ASSERT_TRUE(frmMagazyny);
    QTest::mouseDClick(frmMagazyny, Qt::LeftButton, {}, QPoint(2, 2));
    klawiatura::pusc(2);
    EXPECT_FALSE(frmMagazyny->frmDane);
}

} // namespace


// Each dictionary opens at the top left corner of the working area, as the documents list does,
// not where the area finds room beside the windows already open (often the lower right corner).
TEST(SlownikiMagazynu, EachDictionaryOpensAtTheTopLeftCorner)
{
    Slowniki s;
    s.glowne->resize(1400, 900);
    s.glowne->show();
    auto *zajety = new ui::MdiChild(QStringLiteral("TfrmZajety"));
    zajety->resize(600, 450);
    zajety->showAsMdiChild(s.glowne.get());
    const std::pair<const char *, void (*)(QWidget *)> slowniki[] = {
        {"Magazyny", &CMaterialowka::vMagazynyMDI},
        {"Asortymenty", &CMaterialowka::vIndeksyMDI},
        {"Konta materiałowe", &CMaterialowka::vKontaMaterialoweMDI},
        {"Jednostki miary", &CMaterialowka::vJednostkiMiaryMDI},
        {"Kody przychodowe", &CMaterialowka::vKodyDokumentowPrzychodowychMDI},
        {"Kody rozchodowe", &CMaterialowka::vKodyDokumentowRozchodowychMDI},
        {"Konta kosztów", &CMaterialowka::vKontaJVMDI},
    };
    for (const auto &[nazwa, otworz] : slowniki) {
        SCOPED_TRACE(nazwa);
        otworz(nullptr);
        klawiatura::pusc(2);
        ui::MdiChild *okno = s.glowne->activeMdiChild();
        ASSERT_TRUE(okno && okno != zajety) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(okno->subWindow()->pos(), QPoint(0, 0)) << okno->formClassName().toStdString();
        okno->close();
        klawiatura::pusc(2);
    }
}
