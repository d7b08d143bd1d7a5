// The stock dictionaries as a person meets them at the keyboard: Enter changing a row or
// choosing it, the pickers' choose button that chooses only from their list, and the items
// window's quick search, title-click sorting, F3 and F4, filters and delete key.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "corelib/cdane.h"
#include "stockroom/cmaterialowka.h"
#include "stockroom/slowniki.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmstanindeksu.h"
#include "stockroom/tfrmzestawienieindeksy.h"
#include "stockroom/wydrukzestawienia.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace slownikiklawiatura {

using testenv::Button;

class Slowniki : public ksiegi::Ksiegi {
public:
    // Identifiers of the items: 9 stands before 10 as a number and after it as a text.
    static constexpr int kSruba = 10, kSlup = 9, kBelka = 11, kCegla = 12;

    Slowniki()
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Paliwa') MATCHING (ID)"));
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (71, '01', 'Główny', ?)"),
            {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        kg = wartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                                    "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                 .toInt();
        const auto indeks = [this](int id, int km, const char *kod, const QString &nazwa) {
            sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, ?, ?, ?, ?)"),
                {id, km, kg, QString::fromLatin1(kod), nazwa});
        };
        indeks(kSruba, 1, "S-10", QStringLiteral("śruba M8"));
        indeks(kSlup, 2, "B-09", QStringLiteral("słup"));
        indeks(kBelka, 1, "B-11", QStringLiteral("Belka"));
        indeks(kCegla, 2, "C-12", QStringLiteral("Cegła"));
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1400, 900);
        glowne->show();
    }
    ~Slowniki()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
        modul.reset();
    }

    TfrmIndeksy *indeksy()
    {
        CMaterialowka::vIndeksyMDI();
        QCoreApplication::processEvents();
        return qobject_cast<TfrmIndeksy *>(frmIndeksy.data());
    }
    // A picker owned by `wlasciciel`, shown among the working windows.
    template <class Okno>
    Okno *pokaz(Okno *o)
    {
        o->showAsMdiChild(glowne.get());
        QCoreApplication::processEvents();
        return o;
    }

    int kg = 0;
    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

int biezacy(const TfrmSlownikXQ *o)
{
    return o->iBiezaceId();
}

// One column of the list in the order shown, read without moving the cursor.
QStringList kolumna(const TfrmSlownikXQ *o, const char *pole)
{
    QStringList wynik;
    fb::Query *q = o->queDane;
    q->fetchAll();
    const fb::Field &f = q->fieldByName(QLatin1String(pole));
    for (int i = 0; i < q->recordCount(); ++i)
        q->visitRow(i, [&] { wynik << f.asString(); });
    return wynik;
}

using klawiatura::kliknijTytul;

// A right click into the list's rows: the texts of the menu that opens, and a click on the item
// whose text begins with `sWybierz` (none: the menu closed with Esc).
QStringList menuListy(ui::DBGrid *grid, const QString &sWybierz)
{
    QStringList teksty;
    bool bOtwarte = false;
    QTimer::singleShot(0, grid, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        bOtwarte = true;
        QAction *cel = nullptr;
        for (QAction *a : m->actions()) {
            // As the menu shows them, without their access letters' markers.
            teksty << QString(a->text()).remove(QLatin1Char('&'));
            if (!sWybierz.isEmpty() && teksty.last().startsWith(sWybierz))
                cel = a;
        }
        if (cel)
            QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(cel).center());
        else
            m->close();
    });
    const QPoint punkt = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, punkt);
    // The menu's request the windowing system sends after the right button.
    QContextMenuEvent prosba(QContextMenuEvent::Mouse, punkt, grid->viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(grid->viewport(), &prosba);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bOtwarte) << "a right click opens the list's menu";
    return teksty;
}

void zamknijEdytor(TfrmSlownikXQ *o)
{
    ASSERT_TRUE(o->frmDane);
    o->frmDane->vAnuluj();
    o->frmDane->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(IndeksyZKlawiatury, FoundByTypingSortedByATitleAndChangedWithEnter)
{
    Slowniki s;
    using S = Slowniki;
    TfrmIndeksy *o = s.indeksy();
    ASSERT_TRUE(o);
    EXPECT_EQ(klawiatura::fokus(), o->grdDane) << "the list opens in its grid";
    EXPECT_EQ(o->btnCzysc->toolTip(), QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    EXPECT_EQ(kolumna(o, "NAZWA"), (QStringList{QStringLiteral("Belka"), QStringLiteral("Cegła"), QStringLiteral("słup"),
                                                QStringLiteral("śruba M8")}))
        << "by the name in Polish order, case-blind";
    EXPECT_FALSE(o->btnStan->isVisible()) << "the layers and the turnover belong to the picker";

    // Typed into the list: the first name beginning with the text, shown in capitals.
    klawiatura::kliknijW(o->grdDane);
    klawiatura::pisz(QStringLiteral("ś"));
    EXPECT_EQ(biezacy(o), S::kSruba);
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("Ś"));
    klawiatura::klawisz(Qt::Key_Backspace);
    klawiatura::pisz(QStringLiteral("s"));
    EXPECT_EQ(biezacy(o), S::kSlup) << "S before Ś";
    // Typed into the field, the same search; Delete there empties it on the same item.
    klawiatura::kliknijW(o->edtTekst);
    klawiatura::pisz(QStringLiteral("ł"));
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("SŁ"));
    EXPECT_EQ(biezacy(o), S::kSlup);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(o->edtTekst->text(), QString());
    EXPECT_EQ(biezacy(o), S::kSlup);
    EXPECT_EQ(s.boxes.count(), 0) << "Delete in the field deletes no item";

    // The code's title: ascending, on the same item, the search moved to the codes.
    kliknijTytul(o->grdDane, "INDEKS");
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "B-11", "C-12", "S-10"}));
    EXPECT_EQ(o->sPoleSortu(), QStringLiteral("INDEKS"));
    EXPECT_EQ(o->sPoleSzukane(), QStringLiteral("INDEKS"));
    EXPECT_EQ(biezacy(o), S::kSlup);
    klawiatura::kliknijW(o->grdDane);
    klawiatura::pisz(QStringLiteral("c"));
    EXPECT_EQ(biezacy(o), S::kCegla);
    // Again: descending; the search is emptied.
    kliknijTytul(o->grdDane, "INDEKS");
    EXPECT_FALSE(o->bRosnaco());
    EXPECT_EQ(o->edtTekst->text(), QString());
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"S-10", "C-12", "B-11", "B-09"}));
    EXPECT_EQ(biezacy(o), S::kCegla);
    // Shift with an arrow: the neighbouring column, ascending, on the same item.
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(o->sPoleSortu(), QStringLiteral("NAZWA"));
    EXPECT_TRUE(o->bRosnaco());
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-11", "C-12", "B-09", "S-10"}));
    EXPECT_EQ(biezacy(o), S::kCegla);
    klawiatura::klawisz(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(o->sPoleSzukane(), QStringLiteral("INDEKS"));
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "B-11", "C-12", "S-10"}));
    // The unit's title orders nothing.
    kliknijTytul(o->grdDane, "JM_opis");
    EXPECT_EQ(o->sPoleSortu(), QStringLiteral("INDEKS"));
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "B-11", "C-12", "S-10"}));
    // The material account's title orders by its symbol; the identifier's as numbers.
    kliknijTytul(o->grdDane, "KM_opis");
    EXPECT_EQ(kolumna(o, "KM_opis"), (QStringList{"01", "01", "02", "02"}));
    kliknijTytul(o->grdDane, "ID");
    EXPECT_EQ(kolumna(o, "ID"), (QStringList{"9", "10", "11", "12"}));
    EXPECT_EQ(biezacy(o), S::kCegla);

    // Enter changes the current item; F3 and F4 belong to the documents.
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_TRUE(o->frmDane);
    EXPECT_EQ(o->frmDane->caption(), QStringLiteral("Asortyment-Zmiana "));
    EXPECT_EQ(o->frmDane->wartosc(QStringLiteral("ID")).toInt(), S::kCegla);
    zamknijEdytor(o);
    for (const Qt::Key k : {Qt::Key_F3, Qt::Key_F4}) {
        s.boxes.clear();
        klawiatura::kliknijW(o->grdDane);
        klawiatura::klawisz(k);
        ASSERT_EQ(s.boxes.count(), 1) << k;
        EXPECT_EQ(s.boxes.last().text, QStringLiteral("Dostępna tylko w dokumentach magazynowych ")) << k;
    }

    // Delete asks the items' question; Ctrl+Del deletes nothing here.
    s.boxes.clear();
    s.boxes.answer(Button::No);
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(s.boxes.count(), 0);
    klawiatura::klawisz(Qt::Key_Delete);
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Usuwanie"));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Czy chcesz usunąc indeks ?"));
    s.boxes.answer(Button::Yes);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_INDEKSY WHERE ID = ?"), {S::kCegla}).toInt(), 0);
}

// The list takes no keys before the window is up; each activation of the window puts the
// cursor back into the list, also when it was left in the search field.
TEST(IndeksyZKlawiatury, EachActivationPutsTheCursorIntoTheList)
{
    Slowniki s;
    auto *o = new TfrmIndeksy(nullptr, false);
    EXPECT_FALSE(o->grdDane->isEnabled()) << "disabled until the window is activated";
    s.pokaz(o);
    EXPECT_TRUE(o->grdDane->isEnabled());
    EXPECT_EQ(klawiatura::fokus(), o->grdDane);

    klawiatura::kliknijW(o->edtTekst);
    ASSERT_EQ(klawiatura::fokus(), o->edtTekst);
    CMaterialowka::vJednostkiMiaryMDI();
    QCoreApplication::processEvents();
    ASSERT_NE(s.glowne->activeMdiChild(), o) << "another window took the keyboard";
    o->bringToFront();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.glowne->activeMdiChild(), o);
    EXPECT_EQ(klawiatura::fokus(), o->grdDane) << "the activation puts the cursor into the list";
}

// A filter narrows the list and stays through a title click; a second one replaces the first;
// the switch turns it off and on again; Ctrl+F opens the chooser with the list disabled.
TEST(IndeksyZKlawiatury, FiltersNarrowTheListThroughSortingAndTheirSwitch)
{
    Slowniki s;
    TfrmIndeksy *o = s.indeksy();
    ASSERT_TRUE(o);
    dmMain->UstalUserDefFilter(QStringLiteral("a.INDEKS STARTING 'B'"));
    o->vFiltrWybrany(5);
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-11", "B-09"}));
    EXPECT_EQ(o->btnFiltrOn->property("obraz").toInt(), 1);
    kliknijTytul(o->grdDane, "INDEKS");
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "B-11"})) << "sorted, still narrowed";
    dmMain->UstalUserDefFilter(QStringLiteral("a.ID_KM = 2"));
    o->vFiltrWybrany(6);
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "C-12"})) << "only the second filter";

    QTest::mouseClick(o->btnFiltrOn, Qt::LeftButton);
    EXPECT_EQ(kolumna(o, "INDEKS").size(), 4);
    EXPECT_EQ(o->btnFiltrOn->property("obraz").toInt(), 0);
    QTest::mouseClick(o->btnFiltrOn, Qt::LeftButton);
    EXPECT_EQ(kolumna(o, "INDEKS"), (QStringList{"B-09", "C-12"}));

    o->vFiltrWybrany(0);
    EXPECT_EQ(kolumna(o, "INDEKS").size(), 4);
    QTest::mouseClick(o->btnShowFilter, Qt::LeftButton);
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("FILTR"));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("NIE ZASTOSOWANO FILTRA"));

    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_F, Qt::ControlModifier);
    ui::MdiChild *wybor = nullptr;
    for (ui::MdiChild *c : s.glowne->findChildren<ui::MdiChild *>())
        if (c->formClassName() == QLatin1String("TfrmFiltrWybor") && !c->isClosed())
            wybor = c;
    ASSERT_TRUE(wybor) << "Ctrl+F opens the filter chooser";
    EXPECT_FALSE(o->isEnabled());
    wybor->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());
}

// The items picker: Enter chooses the current item into its owner's Tag; F3 and F4 open the
// item's layers and turnover of the working warehouse with the list disabled meanwhile.
TEST(IndeksyZKlawiatury, ThePickerChoosesWithEnterAndShowsLayersAndTurnover)
{
    Slowniki s;
    DMM->iIdMagazynu = 71;
    DMM->iOkres = 2;
    QWidget wlasciciel;
    auto *o = s.pokaz(new TfrmIndeksy(&wlasciciel, true));
    EXPECT_TRUE(o->btnStan->isVisible());
    EXPECT_EQ(o->btnStan->text(), QStringLiteral("Stan indeksu"));
    EXPECT_EQ(o->btnStan->toolTip(), QStringLiteral("Pokaż stan indeksu"));
    EXPECT_EQ(o->btnObroty->toolTip(), QStringLiteral("Pokaż obroty indeksu"));
    EXPECT_FALSE(o->btnPrzypisz->isVisible());

    klawiatura::kliknijW(o->grdDane);
    klawiatura::pisz(QStringLiteral("c"));
    ASSERT_EQ(biezacy(o), Slowniki::kCegla);
    klawiatura::klawisz(Qt::Key_F3);
    ASSERT_TRUE(frmStanIndeksu);
    EXPECT_FALSE(o->isEnabled());
    frmStanIndeksu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());
    EXPECT_FALSE(o->isClosed()) << "no layer chosen, no item chosen";

    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_F4);
    ASSERT_TRUE(frmObrotyIndeksu);
    EXPECT_FALSE(o->isEnabled());
    frmObrotyIndeksu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());

    QPointer<TfrmIndeksy> straz(o);
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(straz) << "Enter chooses";
    EXPECT_EQ(wlasciciel.property("Tag").toInt(), Slowniki::kCegla);

    // A layer chosen in the layers window chooses its item.
    wlasciciel.setProperty("Tag", 0);
    straz = s.pokaz(new TfrmIndeksy(&wlasciciel, true));
    ASSERT_TRUE(straz->queDane->locate(QStringLiteral("ID"), Slowniki::kBelka));
    klawiatura::kliknijW(straz->grdDane);
    klawiatura::klawisz(Qt::Key_F3);
    ASSERT_TRUE(frmStanIndeksu);
    frmStanIndeksu->bWybrany = true;
    frmStanIndeksu->close();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(straz);
    EXPECT_EQ(wlasciciel.property("Tag").toInt(), Slowniki::kBelka);
}

// Enter in the list of each dictionary, as a picker and from the menu, and the choose button
// of the pickers that choose only from their list.
TEST(SlownikiZKlawiatury, EnterChangesOrChoosesAsEachDictionarySays)
{
    Slowniki s;
    const int konto = s.konto(QStringLiteral("401"));
    s.sql(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) VALUES (GEN_ID(GEN_XQ_KONTA_JV_ID, 1), -1, 1, ?)"),
          {konto});
    const magazyn::OpisSlownika grupy = magazyn::opisGrupJednostek();
    const magazyn::OpisSlownika kody = magazyn::opisKodowDlaKont();
    struct Przypadek {
        const char *opis;
        std::function<magazyn::OpisSlownika()> slownik;
        const magazyn::OpisSlownika *nad;
        std::function<void(TfrmSlownikXQ *)> naWiersz;
        const char *zmiana;    // the editor's caption Enter opens in the picker, null when Enter chooses
        const char *wybierz;   // the choose button's word away from the list, null when it chooses from anywhere
        int wybrany;
    } przypadki[] = {
        {"units", magazyn::opisJednostek, &grupy,
         [&](TfrmSlownikXQ *o) {
             ASSERT_TRUE(o->queNad->locate(QStringLiteral("ID"), s.wartosc(QStringLiteral("SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?"), {s.kg})));
             QCoreApplication::processEvents();
             ASSERT_TRUE(o->queDane->locate(QStringLiteral("ID"), s.kg));
         },
         nullptr, "Wybierz j.miary", s.kg},
        {"material accounts", magazyn::opisKontMaterialowych, nullptr,
         [](TfrmSlownikXQ *o) { ASSERT_TRUE(o->queDane->locate(QStringLiteral("ID"), 2)); }, "KM-Zmiana ", nullptr, 2},
        {"cost accounts", magazyn::opisKontJV, &kody,
         [](TfrmSlownikXQ *o) {
             ASSERT_TRUE(o->queNad->locate(QStringLiteral("ID"), 1));
             QCoreApplication::processEvents();
             ASSERT_FALSE(o->queDane->isEmpty());
         },
         nullptr, "Wybierz Konto", konto},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const magazyn::OpisSlownika opis = p.slownik();
        // From the menu: Enter changes the current row.
        {
            auto *o = s.pokaz(new TfrmSlownikXQ(nullptr, false, opis, p.nad));
            p.naWiersz(o);
            klawiatura::kliknijW(o->grdDane);
            klawiatura::klawisz(Qt::Key_Return);
            ASSERT_TRUE(o->frmDane);
            EXPECT_TRUE(o->frmDane->bEdycja);
            zamknijEdytor(o);
            o->close();
            QCoreApplication::processEvents();
        }
        // As a picker.
        QWidget wlasciciel;
        auto *o = s.pokaz(new TfrmSlownikXQ(&wlasciciel, true, opis, p.nad));
        QPointer<TfrmSlownikXQ> straz(o);
        p.naWiersz(o);
        if (p.wybierz && o->grdNad) {
            s.boxes.clear();
            klawiatura::kliknijW(o->grdNad);
            QTest::mouseClick(o->btnWybierz, Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().text, QLatin1String(p.wybierz));
            EXPECT_TRUE(straz && !straz->isClosed());
        }
        klawiatura::kliknijW(o->grdDane);
        klawiatura::klawisz(Qt::Key_Return);
        if (p.zmiana) {
            ASSERT_TRUE(o->frmDane) << "Enter opens the editor in the picker too";
            EXPECT_EQ(o->frmDane->caption(), QString::fromUtf8(p.zmiana));
            zamknijEdytor(o);
            ASSERT_TRUE(straz);
            // Only the double-click chooses.
            o->vWybierz();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(straz && !straz->isClosed());
        EXPECT_EQ(wlasciciel.property("Tag").toInt(), p.wybrany);
    }
}

} // namespace slownikiklawiatura

namespace slownikiklawiatura {

// The items window's right-click menu names its commands with their keys and runs them; its
// print command, like Ctrl+P, opens the item list statement over the list, which stays
// disabled until that window closes, and the statement prints the items.
TEST(IndeksyZKlawiatury, TheRightClickMenuAndCtrlPPrintTheItems)
{
    Slowniki s;
    TfrmIndeksy *o = s.indeksy();
    ASSERT_TRUE(o);
    QCoreApplication::processEvents();
    EXPECT_EQ(o->subWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(o->size(), QSize(900, 600));
    klawiatura::kliknijW(o->grdDane);
    const QStringList menu = menuListy(o->grdDane, QString());
    QStringList teksty;
    for (const QString &t : menu)
        teksty << t.section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(teksty, (QStringList{QStringLiteral("Dodaj indeks"), QStringLiteral("Modyfikuj indeks"), QStringLiteral("Usuń indeks"),
                                   QStringLiteral("Wydruk indeksów"), QStringLiteral("Pokaż stany w rozbiciu na datę przychodu"),
                                   QStringLiteral("Pokaż obroty miesięczne indeksu")}));
    EXPECT_TRUE(menu.value(3).endsWith(QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText))) << "the key shown";

    menuListy(o->grdDane, QStringLiteral("Modyfikuj indeks"));
    ASSERT_TRUE(o->frmDane) << "the menu changes the item";
    EXPECT_EQ(o->frmDane->caption(), QStringLiteral("Asortyment-Zmiana "));
    zamknijEdytor(o);

    menuListy(o->grdDane, QStringLiteral("Pokaż stany"));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Dostępna tylko w dokumentach magazynowych ")) << "not in the dictionary";

    menuListy(o->grdDane, QStringLiteral("Wydruk indeksów"));
    QPointer<TfrmZestawienieIndeksy> wydruk = frmZestawienieIndeksy;
    ASSERT_TRUE(wydruk) << "the menu opens the item list statement";
    EXPECT_FALSE(o->isEnabled());
    wydruk->rgID->ustaw(1);
    zestawienia::Wydruk w;
    ASSERT_TRUE(wydruk->bPrzygotuj(w));
    const QString plik = s.folder.file(QStringLiteral("indeksy.pdf"));
    QString blad;
    ASSERT_TRUE(zestawienia::bEksportuj(w, plik, &blad)) << blad.toStdString();
    wydruk->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(wydruk);
    EXPECT_TRUE(o->isEnabled()) << "the list back when the statement closes";

    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(frmZestawienieIndeksy) << "Ctrl+P in the list";
    EXPECT_FALSE(o->isEnabled());
    frmZestawienieIndeksy->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());

    if (!testenv::requirePdftotext())
        return;
    const QString t = testenv::pdfText(plik);
    EXPECT_TRUE(t.contains(QStringLiteral("Kartoteka asortymentów"))) << t.toStdString();
    for (const char *kod : {"S-10", "B-09", "B-11", "C-12"})
        EXPECT_TRUE(t.contains(QLatin1String(kod))) << kod << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("B-11\\s+kg\\s+Belka\\s+11")))) << t.toStdString();
}

// A picker closing on an item with dedicated items assigns it to the working warehouse once;
// without dedicated items, or closed without a choice, it assigns nothing.
TEST(IndeksyZKlawiatury, APickerAssignsTheChosenItemToTheWorkingWarehouse)
{
    Slowniki s;
    DMM->iIdMagazynu = 71;
    const auto przypisania = [&s] {
        return s.wiersze(QStringLiteral("SELECT ID_INDEKSU, ID_MAGAZYNU FROM KL_INDEKSY_MAGAZYNY ORDER BY ID_INDEKSU"));
    };
    QWidget wlasciciel;
    const auto wybierz = [&](const QString &sTekst, bool bEnter) {
        QPointer<TfrmIndeksy> o = s.pokaz(new TfrmIndeksy(&wlasciciel, true));
        klawiatura::kliknijW(o->grdDane);
        klawiatura::pisz(sTekst);
        klawiatura::klawisz(bEnter ? Qt::Key_Return : Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(o);
    };
    DMM->iIndeksyDedykowane = 0;
    wybierz(QStringLiteral("c"), true);
    EXPECT_EQ(wlasciciel.property("Tag").toInt(), Slowniki::kCegla);
    EXPECT_EQ(przypisania(), QStringList()) << "no dedicated items";

    DMM->iIndeksyDedykowane = 1;
    wybierz(QStringLiteral("c"), true);
    EXPECT_EQ(przypisania(), QStringList{QStringLiteral("12 71")});
    wybierz(QStringLiteral("c"), true);
    EXPECT_EQ(przypisania(), QStringList{QStringLiteral("12 71")}) << "once";
    wybierz(QStringLiteral("b"), false);
    EXPECT_EQ(wlasciciel.property("Tag").toInt(), 0);
    EXPECT_EQ(przypisania(), QStringList{QStringLiteral("12 71")}) << "closed without a choice";
    wybierz(QStringLiteral("b"), true);
    EXPECT_EQ(przypisania(), (QStringList{QStringLiteral("11 71"), QStringLiteral("12 71")}));
}

} // namespace slownikiklawiatura

namespace slownikiklawiatura {

// With dedicated items the item's editor lists the warehouses it is assigned to; an assignment
// is removed only from a picker, and only that of the working warehouse, after the question.
TEST(IndeksyZKlawiatury, TheEditorListsTheItemsWarehousesAndRemovesOnlyTheWorkingOnes)
{
    Slowniki s;
    s.sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (72, '02', 'Boczny', ?)"),
          {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
    for (const auto &[id, mag] : {std::pair{901, 71}, std::pair{902, 72}})
        s.sql(QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) VALUES (?, ?, ?)"), {id, Slowniki::kCegla, mag});
    const auto przypisania = [&s] {
        return s.wiersze(QStringLiteral("SELECT ID_INDEKSU, ID_MAGAZYNU FROM KL_INDEKSY_MAGAZYNY ORDER BY ID_MAGAZYNU"));
    };
    DMM->iIdMagazynu = 71;
    DMM->iIndeksyDedykowane = 1;
    const auto edytor = [](TfrmIndeksy *o) -> ui::DBGrid * {
        klawiatura::kliknijW(o->grdDane);
        klawiatura::pisz(QStringLiteral("c"));
        EXPECT_EQ(biezacy(o), Slowniki::kCegla);
        klawiatura::klawisz(Qt::Key_F2);
        EXPECT_TRUE(o->frmDane);
        return o->frmDane ? o->frmDane->findChild<ui::DBGrid *>(QStringLiteral("grdMagazyny")) : nullptr;
    };
    const auto wiersz = [](ui::DBGrid *g, int i) {
        (void)g->grab(); // the rows in view laid out, as on the screen
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->model()->index(i, 0)).center());
        QCoreApplication::processEvents();
    };
    const auto ile = [](ui::DBGrid *g) {
        auto *q = qobject_cast<fb::Query *>(g->dataSet());
        if (!q)
            return -1;
        q->fetchAll();
        return q->recordCount();
    };
    const auto likwiduj = [](TfrmIndeksy *o) {
        QTest::mouseClick(o->frmDane->findChild<QPushButton *>(QStringLiteral("btnLikwiduj")), Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    TfrmIndeksy *o = s.indeksy();
    ui::DBGrid *g = edytor(o);
    ASSERT_TRUE(g) << "the warehouses' panel";
    EXPECT_EQ(g->dataColumnAt(0).title, QStringLiteral("Magazyn:"));
    EXPECT_EQ(kolumna(o, "ID").size(), 4);
    ASSERT_EQ(ile(g), 2);
    likwiduj(o);
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Funkacja dostępna z poziomu magazynu !"));
    zamknijEdytor(o);
    o->close();
    QCoreApplication::processEvents();

    QWidget wlasciciel;
    auto *w = s.pokaz(new TfrmIndeksy(&wlasciciel, true));
    g = edytor(w);
    ASSERT_TRUE(g);
    wiersz(g, 1);
    EXPECT_EQ(g->dataSet()->fieldByName(QStringLiteral("NR_MAGAZYNU")).asString(), QStringLiteral("02"));
    likwiduj(w);
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Aby zlikwidować przypisanie asortymentu do magazynu,\nnależy dokonać z poziomu tego magazynu !"));
    wiersz(g, 0);
    s.boxes.answer(Button::No);
    likwiduj(w);
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Czy chcesz zlikwidować przypisanie tego asortymentu do magazynu ?"));
    EXPECT_EQ(przypisania().size(), 2) << "No keeps it";
    s.boxes.answer(Button::Yes);
    likwiduj(w);
    EXPECT_EQ(przypisania(), QStringList{QStringLiteral("12 72")});
    EXPECT_EQ(ile(g), 1);
    zamknijEdytor(w);

    DMM->iIndeksyDedykowane = 0;
    klawiatura::kliknijW(w->grdDane);
    klawiatura::klawisz(Qt::Key_F2);
    ASSERT_TRUE(w->frmDane);
    EXPECT_FALSE(w->frmDane->findChild<QWidget *>(QStringLiteral("pnlMagazyny"))) << "no dedicated items, no panel";
    zamknijEdytor(w);
}

} // namespace slownikiklawiatura

namespace slownikiklawiatura {

// With automatic codes, leaving a new item's name shows the code it will likely get from the
// identifiers' counter; the saved code is made from the identifier drawn, and changing an
// item's name leaves its code alone.
TEST(IndeksyZKlawiatury, LeavingANewItemsNameShowsItsAutomaticCode)
{
    Slowniki s;
    DMM->iIndeksAutomatem = 1;
    TfrmIndeksy *o = s.indeksy();
    ASSERT_TRUE(o);
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_Insert);
    ASSERT_TRUE(o->frmDane);
    auto *kod = qobject_cast<QLineEdit *>(o->frmDane->kontrolka(QStringLiteral("INDEKS")));
    ASSERT_TRUE(kod);
    EXPECT_FALSE(kod->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), o->frmDane->kontrolka(QStringLiteral("NAZWA"))) << "the name first";
    const int iNastepny = s.wartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_INDEKSY_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    klawiatura::pisz(QStringLiteral("śruba M10"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(kod->text(), QStringLiteral("ŚRU-%1").arg(iNastepny));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_INDEKSY_ID, 0) FROM RDB$DATABASE")).toInt() + 1, iNastepny)
        << "the counter is only read";
    zamknijEdytor(o);

    ASSERT_TRUE(o->queDane->locate(QStringLiteral("ID"), Slowniki::kBelka));
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_F2);
    ASSERT_TRUE(o->frmDane);
    auto *nazwa = qobject_cast<QLineEdit *>(o->frmDane->kontrolka(QStringLiteral("NAZWA")));
    ASSERT_TRUE(nazwa);
    klawiatura::kliknijW(nazwa);
    klawiatura::pisz(QStringLiteral("x"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<QLineEdit *>(o->frmDane->kontrolka(QStringLiteral("INDEKS")))->text(), QStringLiteral("B-11"));
    zamknijEdytor(o);
}

} // namespace slownikiklawiatura

namespace slownikiklawiatura {

// The item editor's buttons beside its unit and material account open those dictionaries as
// pickers over the disabled editor; a unit added meanwhile is listed and chosen, the account
// chosen with F10, and the item saved with both. Without material accounts their button is off.
TEST(IndeksyZKlawiatury, TheEditorsButtonsChooseTheUnitAndTheMaterialAccountInTheirWindows)
{
    Slowniki s;
    DMM->iCzyKM = 1;
    TfrmIndeksy *o = s.indeksy();
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->queDane->locate(QStringLiteral("ID"), Slowniki::kBelka));
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_F2);
    QPointer<TfrmSlownikXQDane> e = o->frmDane.data();
    ASSERT_TRUE(e);
    auto *jm = e->findChild<QToolButton *>(QStringLiteral("btnJM"));
    auto *km = e->findChild<QToolButton *>(QStringLiteral("btnKM"));
    ASSERT_TRUE(jm && km);
    EXPECT_TRUE(km->isEnabled());

    const int grupa = s.wartosc(QStringLiteral("SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?"), {s.kg}).toInt();
    s.sql(QStringLiteral("INSERT INTO KL_JEDNOSTKI (ID, ID_JM_NADRZ, PRZELICZNIK, SYMBOL, NAZWA) VALUES (501, ?, 25, 'wor', 'worek')"), {grupa});
    QTest::mouseClick(jm, Qt::LeftButton);
    QCoreApplication::processEvents();
    QPointer<TfrmSlownikXQ> p = qobject_cast<TfrmSlownikXQ *>(s.glowne->findMdiChild(QStringLiteral("TfrmJednostkiMiary")));
    ASSERT_TRUE(p) << "the units as a picker";
    EXPECT_TRUE(p->bWybor);
    EXPECT_FALSE(e->isEnabled());
    ASSERT_TRUE(p->queNad->locate(QStringLiteral("ID"), grupa));
    ASSERT_TRUE(p->queDane->locate(QStringLiteral("ID"), 501));
    klawiatura::kliknijW(p->grdDane);
    klawiatura::klawisz(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->wartosc(QStringLiteral("ID_MIARY")).toInt(), 501) << "the unit added meanwhile";

    QTest::mouseClick(km, Qt::LeftButton);
    QCoreApplication::processEvents();
    p = qobject_cast<TfrmSlownikXQ *>(s.glowne->findMdiChild(QStringLiteral("TfrmKontaMaterialowe")));
    ASSERT_TRUE(p) << "the material accounts as a picker";
    ASSERT_TRUE(p->queDane->locate(QStringLiteral("ID"), 2));
    klawiatura::kliknijW(p->grdDane);
    klawiatura::klawisz(Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p);
    EXPECT_EQ(e->wartosc(QStringLiteral("ID_KM")).toInt(), 2);
    ASSERT_TRUE(e->bZapisz()) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT ID_MIARY, ID_KM FROM KL_INDEKSY WHERE ID = ?"), {Slowniki::kBelka}),
              QStringList{QStringLiteral("501 2")});
    e->close();
    QCoreApplication::processEvents();

    DMM->iCzyKM = 0;
    klawiatura::kliknijW(o->grdDane);
    klawiatura::klawisz(Qt::Key_F2);
    ASSERT_TRUE(o->frmDane);
    EXPECT_FALSE(o->frmDane->findChild<QToolButton *>(QStringLiteral("btnKM"))->isEnabled());
    EXPECT_TRUE(o->frmDane->findChild<QToolButton *>(QStringLiteral("btnJM"))->isEnabled());
    zamknijEdytor(o);
}

} // namespace slownikiklawiatura
