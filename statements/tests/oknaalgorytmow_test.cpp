// The algorithm windows as an accountant meets them: the list from JV's launcher, the header
// and component editors with their numbered checks, deleting one algorithm or a whole set,
// the set dictionary's refusals, the picker's hand-back, the rights of the window and its help.

#include "oknazestawien.h"
#include "testing/windowchecks.h"
#include "corelib/cdane.h"

#include "statements/czestawienia.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmtypyalgorytmow.h"
#include "statements/tfrmzestawienie.h"


#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Button = ui::MessageBox::Button;

// The desktop these tests share: Pulpit supplies the main window, the SQL helpers and the recorded
// message boxes; the methods here write set 60 and bring the list onto it. The rows must be
// written before lista(), which opens the window and loads the set.
struct Okna : zestawienia::Pulpit {
    // The list on a set of its own (ID 60, number 60) holding what the test wrote.
    TfrmAlgorytm *lista()
    {
        CZestawienia::vAlgorytmyMDI(qApp);
        auto *l = qobject_cast<TfrmAlgorytm *>(glowne->findMdiChild(QStringLiteral("TfrmAlgorytm")));
        if (l) {
            // idTypow runs parallel to the entries of cmbTypy. Without set 60 in the database
            // indexOf gives -1 and the list stays on the set it opened with.
            const int i = int(l->idTypow.indexOf(60));
            if (i >= 0) {
                l->cmbTypy->setCurrentIndex(i);
                // setCurrentIndex does not emit the signal of a user's choice, so the handler is
                // called directly to load the set's algorithms.
                l->cmbTypyChange();
            }
        }
        return l;
    }
    void zestaw()
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'PRÓBNY')"));
    }
    void algorytm(int id, const QString &symbol, const QString &wzor = QStringLiteral("K001"))
    {
        // The ID also serves as NUMER, with part and section fixed at 1, so ascending IDs give the
        // list's order by number whatever the symbols are.
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR) "
                           "VALUES (?, 60, ?, ?, 1, 1, ?, ?)"),
            {id, symbol, QStringLiteral("Pozycja ") + symbol, id, wzor});
    }
    static void wpisz(QLineEdit *e, const QString &tekst)
    {
        // As typed: the edit's link takes the text to its field.
        e->setFocus();
        e->setText(tekst);
        // setText emits textChanged but not textEdited, which Qt keeps for the user's typing;
        // without this line the field would not take the text.
        emit e->textEdited(tekst);
    }
};

TEST(OknaAlgorytmow, AnAlgorithmIsCheckedNumberedAndSavedWithItsComponents)
{
    Okna k;
    k.zestaw();
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l->caption(), QStringLiteral("Algorytmy"));
    EXPECT_EQ(l->sNazwaZestawu(), QStringLiteral("PRÓBNY"));

    l->actDodaj->trigger();
    ASSERT_NE(frmAlgorytmDane, nullptr);
    TfrmAlgorytmDane *e = frmAlgorytmDane;
    // The list is disabled while its editor is open, so the selected algorithm cannot be changed
    // there by hand.
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(e->caption(), QStringLiteral("Algorytmy-Dopis"));
    EXPECT_EQ(e->edtWzor->text(), QStringLiteral("0"));

    struct Przypadek {
        const char *symbol, *wzor, *linie;
    };
    // The numbers count the faults found, not the rules: a bad formula is 2 behind a bad symbol
    // and 1 on its own. K001+ and S(1,3 both have 5 characters, so the fault is reported at 6, one
    // past the end.
    for (const Przypadek &p : {Przypadek{"A01", "K001+", "1.Błędny Symbol !\n2.Niepoprawna składnia wzoru !\n   znak 6: niepełne wyrażenie\n"},
                               Przypadek{"A001", "S(1,3", "1.Niepoprawna składnia wzoru !\n   znak 6: brak nawiasu zamykającego\n"},
                               Przypadek{"A001", "", "1.Brak wzoru !\n"}}) {
        Okna::wpisz(e->edtSymbol, QString::fromUtf8(p.symbol));
        Okna::wpisz(e->edtWzor, QString::fromUtf8(p.wzor));
        k.boxes.clear();
        e->actZapisz->trigger();
        ASSERT_EQ(k.boxes.count(), 1) << p.symbol;
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(k.boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + QString::fromUtf8(p.linie));
        EXPECT_TRUE(e->isVisible()) << "the editor stays open for the correction";
    }
    // A syntax check only: the divisor is not evaluated.
    Okna::wpisz(e->edtWzor, QStringLiteral("K001/(K002-K003)"));
    Okna::wpisz(e->edtNazwa, QStringLiteral("Środki pieniężne"));
    k.boxes.clear();
    e->actZapisz->trigger();
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // A closed window is deleted through a posted event, and the test runs no event loop of its
    // own. The delivery is forced here; only then is the global pointer expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAlgorytmDane, nullptr);
    EXPECT_TRUE(l->isEnabled());
    // Part, section and number were not typed and are stored as 0; wiersze joins the columns of a
    // row with spaces.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SYMBOL, NAZWA, WZOR, CZESC, DZIAL, NUMER FROM ZE_ALGORYTM WHERE ID_TYP = 60")),
              QStringList{QStringLiteral("A001 Środki pieniężne K001/(K002-K003) 0 0 0")});

    // Components: the numbered rules, in one table.
    struct Skladnik {
        const char *skladnik, *konto, *skladowy;
        int strona; // index of the side chooser, -1 none
        const char *linie;
    };
    // K000 and K100 have the right shape but lie outside 001-099; KAB1 has the right length but no
    // number; K01 is too short and gets another message. The range message has no line break, so
    // in the KAB1 case the next one follows on the same line. A001 is refused as a part of A001
    // itself: algorithms are computed in symbol order, so a part must have a lower symbol.
    const Skladnik przypadki[] = {
        {"K000", "130", "", 6, "1Nieprawidłowy symbol algorytmu(001-099)"},
        {"K100", "130", "", 6, "1Nieprawidłowy symbol algorytmu(001-099)"},
        {"K01", "", "", -1, "1.Skladnik niepoprawny !\n2.Brak konta albo algorytmu !\n"},
        {"KAB1", "", "", -1, "1Nieprawidłowy symbol algorytmu(001-099)2.Brak konta albo algorytmu !\n"},
        {"K001", "130", "", -1, "1.Brak informacji co sumować !\n"},
        {"K001", "", "A001", -1, "1.Algorytm składowy nie może być >= od Symbolu Algorytmu !\n"},
        {"K001", "", "A00", -1, "1.Algorytm składowy niepoprawny !\n"},
    };
    for (const Skladnik &p : przypadki) {
        // Each case opens a new editor; the cancel and the forced delete at the end of the loop
        // clear the old one away first.
        l->actDodajOpis->trigger();
        TfrmAlgorytmDane2 *s = frmAlgorytmDane2;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->caption(), QStringLiteral("Algorytmy-Składniki-Dopis"));
        Okna::wpisz(s->edtSkladnik, QString::fromLatin1(p.skladnik));
        if (*p.konto)
            Okna::wpisz(s->edtKonto, QString::fromLatin1(p.konto));
        if (*p.skladowy) {
            Okna::wpisz(s->edtAlgSkladowy, QString::fromLatin1(p.skladowy));
            EXPECT_FALSE(s->cmbStrona->isEnabled()) << "a sub-algorithm takes no side";
        }
        if (p.strona >= 0) {
            s->cmbStrona->setCurrentIndex(p.strona);
            // activated is the signal of a user's choice and is not emitted by setCurrentIndex;
            // the two together act as picking an entry.
            emit s->cmbStrona->activated(p.strona);
        }
        k.boxes.clear();
        s->actZapisz->trigger();
        ASSERT_EQ(k.boxes.count(), 1) << p.skladnik << p.linie;
        EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + QString::fromUtf8(p.linie));
        s->actAnuluj->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // 001 and 099 pass; the side is stored as its code.
    for (const char *nr : {"K001", "K099"}) {
        l->actDodajOpis->trigger();
        TfrmAlgorytmDane2 *s = frmAlgorytmDane2;
        ASSERT_NE(s, nullptr);
        Okna::wpisz(s->edtSkladnik, QString::fromLatin1(nr));
        Okna::wpisz(s->edtKonto, QStringLiteral("130"));
        s->cmbStrona->setCurrentIndex(6);
        emit s->cmbStrona->activated(6);
        k.boxes.clear();
        s->actZapisz->trigger();
        EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SKLADNIK, NAZWA_WYSWIETLANA, STRONA FROM ZE_ALGORYTM_SKLAD WHERE ID_ALGORYTMU IN "
                                       "(SELECT ID FROM ZE_ALGORYTM WHERE ID_TYP = 60) ORDER BY SKLADNIK")),
              (QStringList{QStringLiteral("K001 130 KW"), QStringLiteral("K099 130 KW")}));
    EXPECT_EQ(DMZ->queAlgSklad->recordCount(), 2) << "the component grid shows the saved components";

    // The same symbol twice in the set is refused by the database; the editor stays open.
    l->actDodaj->trigger();
    e = frmAlgorytmDane;
    Okna::wpisz(e->edtSymbol, QStringLiteral("A001"));
    // A valid formula, so the form's own checks pass and the one box comes from the refused
    // insert.
    Okna::wpisz(e->edtWzor, QStringLiteral("K001"));
    k.boxes.clear();
    e->actZapisz->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Symbol algorytmu juz istnieje ! "));
    EXPECT_TRUE(e->isVisible());
    // Closing asks; No discards the new row.
    k.boxes.answer(Button::No);
    // The answer is set before close(), because the question is put and answered inside that call.
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w Algorytmie ?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 1);
}

TEST(OknaAlgorytmow, DeletingTakesComponentsAndBindingsAndTheWholeSetGoesTogether)
{
    Okna k;
    k.zestaw();
    for (int i = 1; i <= 3; ++i)
        k.algorytm(6000 + i, QStringLiteral("A00%1").arg(i));
    // One component per algorithm, with the algorithm's ID as its own, so the components of 6001
    // can be counted apart from the others.
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                         "SELECT ID, ID, 'K001', '130', 'KW' FROM ZE_ALGORYTM WHERE ID_TYP = 60"));
    k.sql(QStringLiteral("INSERT INTO ZE_BILANS_PAR (ID, ID_ALGORYTMU, POZYCJA) VALUES (9001, 6001, 1)"));
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    // Deleting acts on the row the query stands on, so the test first moves to 6001, the algorithm
    // bound in ZE_BILANS_PAR.
    ASSERT_TRUE(DMZ->queAlg->locate(QStringLiteral("ID"), 6001));
    // No to the question deletes nothing.
    k.boxes.answer(Button::No);
    l->actUsun->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Usunąć algorytm wraz ze składnikami tego algorytmu?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 3);
    k.boxes.answer(Button::Yes);
    l->actUsun->trigger();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SYMBOL FROM ZE_ALGORYTM WHERE ID_TYP = 60 ORDER BY SYMBOL")),
              (QStringList{QStringLiteral("A002"), QStringLiteral("A003")}));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM_SKLAD WHERE ID_ALGORYTMU = 6001")).toInt(), 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR WHERE ID = 9001")).toInt(), 0);

    // The whole set: every algorithm of this set only, the set itself stays.
    const int iInne = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP <> 60")).toInt();
    // Chosen from the grid's pop-up menu, which words it "Kasuj cały zestaw".
    k.boxes.answer(Button::Yes);
    QStringList menu;
    // Queued before the menu opens: a menu run with its own event loop would keep sendEvent from
    // returning, and the lambda has to act from inside that loop. If the menu returns at once,
    // processEvents below runs it instead.
    QTimer::singleShot(0, l, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        QAction *kasuj = nullptr;
        for (QAction *a : m->actions()) {
            // As the menu shows them, without their access letters' markers.
            const QString tekst = QString(a->text()).remove(QLatin1Char('&'));
            menu << tekst + QLatin1Char('|') + a->shortcut().toString();
            if (tekst == QStringLiteral("Kasuj cały zestaw"))
                kasuj = a;
        }
        // The menu is closed before the action is triggered, so the question box does not come up
        // while a pop-up holds the input.
        m->close();
        if (kasuj)
            kasuj->trigger();
    });
    const QPoint punkt = l->grdAlg->viewport()->rect().center();
    QContextMenuEvent prosba(QContextMenuEvent::Mouse, punkt, l->grdAlg->viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(l->grdAlg->viewport(), &prosba);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Dodaj|Ins"), QStringLiteral("Zmień|F2"), QStringLiteral("Usuń|Ctrl+Del"),
                                 QStringLiteral("Kasuj cały zestaw|"), QStringLiteral("Lista kolumn|Ctrl+L")}));
    EXPECT_EQ(QString(l->UsunCalyZestaw->text()).remove(QLatin1Char('&')), QStringLiteral("Usuń cały zestaw"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy chcesz usunąć cały zestaw algorytmów ?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 0);
    // Compared with the count taken before the delete, this shows that the algorithms of other
    // sets were left alone.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP <> 60")).toInt(), iInne);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTMY_TYPY WHERE ID = 60")).toInt(), 1);
    EXPECT_TRUE(DMZ->queAlg->isEmpty());
    // An empty list: change asks for an algorithm first, delete does nothing.
    k.boxes.clear();
    l->actModyfikuj->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Dopisz algorytm"));
    l->actUsun->trigger();
    // Still the one box from the change, so the delete on an empty list said nothing.
    EXPECT_EQ(k.boxes.count(), 1);
}

// A title click sorts by its column, the same title again the other way round; the part,
// section and number sort together. A name that is no column of the list (a stored layout's)
// changes neither the order nor the direction the next click turns.
TEST(OknaAlgorytmow, TitleClicksSortTheListAndTurnTheDirection)
{
    Okna k;
    k.zestaw();
    // Numbers rise from 6001 to 6003 while the symbols run A002, A003, A001, so the order by
    // number, the order by symbol and their two reverses can all be told apart.
    k.algorytm(6001, QStringLiteral("A002"));
    k.algorytm(6002, QStringLiteral("A003"));
    k.algorytm(6003, QStringLiteral("A001"));
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    // Walks the list's own query, so it checks the order the window works on, and leaves the query
    // past its last row.
    auto symbole = [] {
        QStringList s;
        fb::Query *q = DMZ->queAlg;
        for (q->first(); !q->eof(); q->next())
            s << q->fieldByName(QStringLiteral("SYMBOL")).asString();
        return s;
    };
    const QStringList wgNumeru{QStringLiteral("A002"), QStringLiteral("A003"), QStringLiteral("A001")};
    const QStringList wgSymbolu{QStringLiteral("A001"), QStringLiteral("A002"), QStringLiteral("A003")};
    auto odwrotnie = [](QStringList s) {
        std::reverse(s.begin(), s.end());
        return s;
    };
    EXPECT_EQ(symbole(), wgNumeru);
    struct Klik {
        const char *pole;
        bool rosnaco;
        QStringList wiersze;
    };
    // The clicks run on one list in turn. The first on a column sorts ascending, even though the
    // list already stands in that order; the second turns it; SYMBOL starts ascending again. After
    // the unknown name SYMBOL still counts as the column clicked last, so the next click on it
    // turns to descending.
    const Klik kliki[] = {
        {"CZESC_DZIAL_NUMER_cal", true, wgNumeru},
        {"CZESC_DZIAL_NUMER_cal", false, odwrotnie(wgNumeru)},
        {"SYMBOL", true, wgSymbolu},
        {"NIE_MA_TAKIEJ", true, wgSymbolu},
        {"SYMBOL", false, odwrotnie(wgSymbolu)},
    };
    for (const Klik &p : kliki) {
        l->vKliknietoTytul(QString::fromLatin1(p.pole));
        EXPECT_EQ(l->m_lista.bRosnaco, p.rosnaco) << p.pole;
        EXPECT_EQ(symbole(), p.wiersze) << p.pole;
    }
    EXPECT_EQ(l->m_lista.sSortuj, QStringLiteral("SYMBOL"));
}

// A failure midway leaves every algorithm of the set in place.
TEST(OknaAlgorytmow, AWholeSetDeleteRefusedMidwayDeletesNothing)
{
    Okna k;
    k.zestaw();
    for (int i = 1; i <= 3; ++i)
        k.algorytm(6000 + i, QStringLiteral("A00%1").arg(i));
    k.sql(QStringLiteral("CREATE EXCEPTION E_TEST_ZE 'stop'"));
    // The grant to PUBLIC lets whichever user the windows connect as raise the exception.
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_ZE TO PUBLIC"));
    // Only A003 is refused, so the deletion of A001 and A002 may already have succeeded when the
    // failure comes; all three rows are still there only if those deletions are taken back.
    k.sql(QStringLiteral("CREATE TRIGGER T_TEST_ZE FOR ZE_ALGORYTM BEFORE DELETE AS BEGIN "
                         "IF (OLD.SYMBOL = 'A003') THEN EXCEPTION E_TEST_ZE; END"));
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    k.boxes.answer(Button::Yes);
    l->UsunCalyZestaw->trigger();
    EXPECT_GE(k.boxes.count(), 2) << "the refusal is said";
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 3);
    // recordCount is read after fetchAll, so rows that had not been fetched yet cannot lower it.
    DMZ->queAlg->fetchAll();
    EXPECT_EQ(DMZ->queAlg->recordCount(), 3);
}

TEST(OknaAlgorytmow, TheSetDictionaryRefusesATakenNumberAndASetWithAlgorithms)
{
    Okna k;
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actTypy->trigger();
    auto *s = qobject_cast<TfrmTypyAlgorytmow *>(k.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(s->edtTyp->toolTip(), QStringLiteral("1 - oznacza zestaw BILANSu"));

    s->actDodaj->trigger();
    // isVisibleTo asks about the panel relative to its window, so the answer does not depend on
    // the window itself being on screen.
    EXPECT_TRUE(s->pnlDane->isVisibleTo(s));
    k.boxes.clear();
    s->actZapisz->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak Typu !\n2.Brak nazwy !\n"));
    // Number 1 is the seeded balance sheet's.
    Okna::wpisz(s->edtTyp, QStringLiteral("1"));
    Okna::wpisz(s->edtNazwa, QStringLiteral("Drugi bilans"));
    k.boxes.clear();
    s->actZapisz->trigger();
    EXPECT_EQ(k.boxes.texts(), (QStringList{QStringLiteral("Już istnieje taki typ "), QStringLiteral("Błąd podczas zapisu")}));
    // The row stays in editing after the refused save, which is why typing the number 70 alone
    // completes it; the name entered before is kept.
    EXPECT_TRUE(DMZ->queTyp->isEditing());
    Okna::wpisz(s->edtTyp, QStringLiteral("70"));
    k.boxes.clear();
    s->actZapisz->trigger();
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(s->pnlDane->isVisibleTo(s));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT NAZWA FROM ZE_ALGORYTMY_TYPY WHERE TYP = 70")).toString(),
              QStringLiteral("Drugi bilans"));

    // The seeded balance-sheet set holds algorithms: refused, nothing asked.
    ASSERT_TRUE(DMZ->queTyp->locate(QStringLiteral("TYP"), 1));
    // The set's ID is looked up through TYP, not assumed to equal it. The row makes sure that the
    // set holds at least one algorithm, whatever the fixture seeds.
    k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL) SELECT 7001, ID, 'A999' FROM ZE_ALGORYTMY_TYPY WHERE TYP = 1"));
    k.boxes.clear();
    s->actUsun->trigger();
    // The whole list of boxes is compared, so a question after the refusal would fail here too.
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Najpierw usuń algorytmy tego zestawu ")});
    // An empty set asks; No keeps it, Yes deletes it.
    ASSERT_TRUE(DMZ->queTyp->locate(QStringLiteral("TYP"), 70));
    k.boxes.answer(Button::No);
    s->actUsun->trigger();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTMY_TYPY WHERE TYP = 70")).toInt(), 1);
    k.boxes.answer(Button::Yes);
    s->actUsun->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Usunąć wybrany zestaw(typ)?"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTMY_TYPY WHERE TYP = 70")).toInt(), 0);

    // Closing while adding asks; the list takes its sets again.
    s->actDodaj->trigger();
    k.boxes.answer(Button::No);
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w Słowniku zestawów ?"));
    EXPECT_TRUE(l->isEnabled());
    // After the close the chooser must hold one entry per stored set, so the discarded row may not
    // linger in it.
    EXPECT_EQ(l->cmbTypy->count(), k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTMY_TYPY")).toInt());
}

TEST(OknaAlgorytmow, APickerOffersOneSetAndHandsBackTheChosenAlgorithm)
{
    Okna k;
    k.zestaw();
    k.algorytm(6001, QStringLiteral("A001"));
    k.algorytm(6002, QStringLiteral("A002"));
    QWidget wolajacy;
    // -5 is neither an algorithm's ID nor the 0 of a cancelled choice, so either hand-back shows.
    // The caller is then disabled, and the picker has to enable it again when it goes.
    wolajacy.setProperty("Tag", -5);
    wolajacy.setEnabled(false);
    for (const bool bWybor : {true, false}) {
        // The last two arguments are the algorithm to stand on and the one set to offer. The test
        // does not delete the picker itself; the forced delivery of deferred deletes below ends
        // it.
        auto *p = new TfrmAlgorytm(&wolajacy, true, 6002, 60);
        p->showAsMdiChild(k.glowne);
        EXPECT_EQ(p->cmbTypy->count(), 1);
        EXPECT_FALSE(p->cmbTypy->isEnabled());
        EXPECT_EQ(DMZ->queAlg->fieldByName(QStringLiteral("ID")).asInteger(), 6002) << "stands on the bound algorithm";
        // The signal is emitted without a mouse click, so the current row does not move: what is
        // handed back is 6002, the algorithm the query stands on, whatever the index names.
        if (bWybor)
            emit p->grdAlg->doubleClicked(p->grdAlg->model()->index(0, 0));
        else
            p->actAnuluj->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(wolajacy.property("Tag").toInt(), bWybor ? 6002 : 0);
        EXPECT_TRUE(wolajacy.isEnabled());
        wolajacy.setEnabled(false);
    }
}

TEST(OknaAlgorytmow, RightsOfTheWindowAreAsked)
{
    Okna k;
    k.zestaw();
    k.algorytm(6001, QStringLiteral("A001"));
    // Viewing only: the list opens, adding and deleting are refused.
    k.uzytkownikZPrawami(QStringLiteral("TfrmAlgorytm"), 1, 0, 0, 0);
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    k.boxes.clear();
    l->actDodaj->trigger();
    l->actUsun->trigger();
    l->UsunCalyZestaw->trigger();
    // One refusal for each of the three actions; the caption check shows that none of the boxes
    // was the question of a delete.
    ASSERT_EQ(k.boxes.count(), 3);
    for (const auto &b : k.boxes.boxes())
        EXPECT_EQ(b.caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(frmAlgorytmDane, nullptr);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 1);
    // The list is closed and deleted before the user changes, so the later search for the window
    // cannot find this one.
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No view right: the launcher refuses.
    k.uzytkownikZPrawami(QStringLiteral("TfrmAlgorytm"), 0, 0, 0, 0);
    k.boxes.clear();
    CZestawienia::vAlgorytmyMDI(qApp);
    EXPECT_EQ(k.glowne->findMdiChild(QStringLiteral("TfrmAlgorytm")), nullptr);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

// Every window closed at once with the set dictionary open over the list: the list's
// algorithms are not read again after it closed, so the balance sheet opens next.
TEST(OknaAlgorytmow, ClosingEveryWindowWithTheSetDictionaryOpenLeavesTheBalanceSheetFree)
{
    Okna k;
    k.zestaw();
    k.algorytm(6001, QStringLiteral("A001"));
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actTypy->trigger();
    ASSERT_NE(k.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")), nullptr);
    // A round may leave a window behind, for example when closing the dictionary hands control
    // back to the list; the limit of 3 keeps a window that refuses to close from hanging the test.
    for (int i = 0; i < 3 && !k.glowne->mdiChildren().isEmpty(); ++i) {
        k.glowne->closeAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An active query here would mean that the list had been read again after it closed, when the
    // dictionary gave control back.
    EXPECT_FALSE(DMZ->queAlg->active());
    k.boxes.clear();
    CZestawienia::vBilansMDI(qApp);
    EXPECT_NE(frmBilans, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

// F1 with the cursor in the algorithm grid, and the help button, open the ledger's help topic.
TEST(OknaAlgorytmow, F1AndTheHelpButtonOpenTheHelp)
{
    Okna k;
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    for (bool bKlawisz : {true, false}) {
        if (bKlawisz) {
            l->grdAlg->setFocus();
            // The key goes to whichever widget holds the focus after setFocus, which need not be
            // the grid object itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        } else {
            EXPECT_EQ(l->btnHelp->toolTip(), QStringLiteral("F1 - pomoc"));
            l->btnHelp->click();
        }
        ui::HelpWindow *pomoc = ui::HelpWindow::instance();
        ASSERT_NE(pomoc, nullptr) << bKlawisz;
        EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/J_V.html"));
        // The help window is reached through one shared instance; deleting it makes the button in
        // the second pass open its own instead of passing on the one left by the key.
        delete pomoc;
    }
}

namespace {

// The algorithm windows' buttons wear the button library's faces; the set dictionary's keep
// them as it goes from browsing to editing and back (their actions change state on the way).
TEST(OknaAlgorytmow, TheButtonsWearTheLibrarysFaces)
{
    Okna k;
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    // wrongFaces returns the buttons that differ, so an empty list means that the named ones
    // match, and a failed comparison prints the mismatches.
    EXPECT_EQ(testenv::wrongFaces(l, TdmMain::sPlikPrzyciskow,
                                  {{"btnDodaj", "D_DODAJ"},
                                   {"btnModyfikuj", "D_ZMIEN"},
                                   {"btnUsun", "D_USUN"},
                                   {"btnDodajOpis", "D_DODAJ"},
                                   {"btnModyfikujOpis", "D_ZMIEN"},
                                   {"btnUsunOpis", "D_USUN"},
                                   {"btnHelp", "I_HELP"}}),
              QStringList());
    l->actOblicz->trigger();
    ASSERT_NE(frmZestawienie, nullptr);
    EXPECT_EQ(testenv::wrongFaces(frmZestawienie, TdmMain::sPlikPrzyciskow,
                                  {{"btnPodglad", "D_MONITOR"}, {"btnAnuluj", "D_ANULUJ"}}),
              QStringList());
    frmZestawienie->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    l->actTypy->trigger();
    auto *s = qobject_cast<TfrmTypyAlgorytmow *>(k.glowne->findMdiChild(QStringLiteral("TfrmTypyAlgorytmow")));
    ASSERT_NE(s, nullptr);
    // One table for the three checks, so browsing, editing and browsing again are held to the same
    // faces.
    const QList<std::pair<const char *, const char *>> twarze = {{"btnDodaj", "D_DODAJ"},
                                                                 {"btnUsun", "D_USUN"},
                                                                 {"btnModyfikuj", "D_ZMIEN"},
                                                                 {"btnZapisz", "D_ZAPISZ_PLIK"},
                                                                 {"btnAnuluj", "D_ANULUJ"}};
    EXPECT_EQ(testenv::wrongFaces(s, TdmMain::sPlikPrzyciskow, twarze), QStringList());
    s->actDodaj->trigger();
    EXPECT_EQ(testenv::wrongFaces(s, TdmMain::sPlikPrzyciskow, twarze), QStringList()) << "editing";
    s->actAnuluj->trigger();
    EXPECT_EQ(testenv::wrongFaces(s, TdmMain::sPlikPrzyciskow, twarze), QStringList()) << "browsing again";
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
