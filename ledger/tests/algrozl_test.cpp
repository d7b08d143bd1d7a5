// The cost-allocation windows as a user meets them: the list from JV's launcher, a new
// algorithm and a new position with their defaults, the numbered checks of both editors,
// the wildcard toggle of the input row, deleting with the positions, and the run started
// from the list.

#include "testing/ksiegi.h"

#include "dictionaries/tdmkartoteka.h"
#include "ledger/admin/tfrmalgrozl.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmprzeniesieniedane.h"
#include "printouts/rozliczeniekosztow.h"
#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/report.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// Extends the Ksiegi fixture, which supplies the database helpers and the recorded message boxes,
// with a real MDI main window. The tests reach the list through lista() and take its editors from
// there, so each test owns one main window for as long as its Okna lives.
struct Okna : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;

    Okna()
    {
        sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Qt gives keyboard focus only inside the active window, and the tests that press keys or
        // read the focus depend on that, so the main window is activated explicitly.
        QApplication::setActiveWindow(glowne);
    }
    // This body runs before the destructor of Ksiegi, so the windows are closed and gone while the
    // books they read are still there.
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // No event loop runs between the statements of a test, so windows that asked for deletion
        // on closing are destroyed here by delivering their DeferredDelete events, before the main
        // window itself is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Opens the list by the same call the launcher uses, then finds it among the main window's
    // children by class name. The result is null when no such child appeared, so callers assert on
    // it before using it.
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
        // The values go straight into the dataset's fields, past the edits, so values the edits
        // might not let through still reach the checks of the save. The default for the value is a
        // null QVariant, which is not the same as 0.
        q->fieldByName(QStringLiteral("NAZWA")).setValue(nazwa);
        q->fieldByName(QStringLiteral("LICZNIK")).setValue(licznik);
        q->fieldByName(QStringLiteral("LICZNIK_OPER")).setValue(oper);
        q->fieldByName(QStringLiteral("LICZNIK_WART")).setValue(wart);
        // Cleared right before the save, so the returned texts belong to the save alone. An empty
        // list means that it went through without a message.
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
    // The three operators start at "brak", and an operator of that kind takes no value, so the
    // edits beside them are disabled. Choosing "/" below enables the edit of its own row.
    for (QLineEdit *w : {e->edtLicznikWart, e->edtMianownikWart, e->edtKsiegWart})
        EXPECT_FALSE(w->isEnabled());
    e->cmbKsiegOper->setCurrentText(QStringLiteral("/"));
    EXPECT_TRUE(e->edtKsiegWart->isEnabled());
    // The name has to be there before a position is added: adding saves the algorithm first, and a
    // save with an empty name is refused.
    e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Koszty wydziałowe"));
    e->edtKod->setText(QStringLiteral("NIEMA"));
    // A code that is not in the dictionary must leave neither its text in the edit nor an ID in
    // the record, so both are checked.
    e->vKodDokumentu(QStringLiteral("NIEMA"));
    EXPECT_TRUE(e->edtKod->text().isEmpty());
    EXPECT_TRUE(e->queDane->fieldByName(QStringLiteral("ID_KOD_DOK")).isNull());
    // The picker's return looks its code up by ID; none (a cancelled picker) clears it.
    const QString sKod = k.wartosc(QStringLiteral("SELECT TRIM(KOD) FROM JV_KODY_DOK WHERE ID = 5")).toString();
    // The 5 goes first so that the 0 after it has a code and an ID to clear.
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
    // Three typed characters and 23 stars make 26, the full width of the input row.
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501") + QString(23, QLatin1Char('*')));
    p->actSuma->trigger();
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501"));
    // The default pattern is put back because the query below expects the same letters in the
    // account, the indicator and the output account.
    p->pnlKonto->vUstaw(TWierszZnakow::sLitery());
    k.boxes.clear();
    p->actZapisz->trigger();
    // The editor closes only when its save succeeds, so a hidden window is the sign of success. If
    // it is still open, the boxes' texts tell why.
    EXPECT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Each row comes back as one string with its columns joined by spaces. A single arg() fills
    // the three %1 markers, since it replaces every occurrence of the lowest-numbered one. The
    // rest are the defaults: active, no operator, BR, the WN side, the indicator counted and an
    // amount of 0.00.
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
    // One refused save: what is typed for the name, the numerator's formula, its operator and
    // value, and the line the message must contain.
    struct Przypadek {
        const char *nazwa, *licznik, *oper;
        QVariant wart;
        const char *linia;
    };
    // Each case breaks one rule. K1 is refused because a new algorithm has no positions for it to
    // refer to, while K0 passes as a formula, so the third case fails on its division by 0 and not
    // on the formula.
    const Przypadek przypadki[] = {
        {"", "", "brak", {}, "2.Pole nazwa nie może być puste!"},
        {"A", "K1", "brak", {}, "2.Licznik Wartość pola przekracza zakres zmiennych - [ Dozwolone znaki : + - , K1 , S(2,3)]"},
        {"A", "K0", "/", 0, "2.Licznik błąd dzielenia przez 0 !"},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList teksty = k.noweAlgorytm(l, QString::fromUtf8(p.nazwa), QLatin1String(p.licznik),
                                                  QLatin1String(p.oper), p.wart);
        // Exactly one box per save: the failed checks are gathered into one message rather than
        // shown one after another.
        ASSERT_EQ(teksty.size(), 1) << p.linia;
        EXPECT_TRUE(teksty.first().contains(QString::fromUtf8(p.linia))) << teksty.first().toStdString();
        EXPECT_TRUE(l->dane()->isVisible());
        // A refused save leaves the editor open, so it is cancelled before the next round adds a
        // new algorithm. Cancelling also keeps "A" out of the table; otherwise the save after the
        // loop would be refused as a duplicate.
        l->dane()->actAnuluj->trigger();
        k.boxes.clear();
    }
    // "/" with an empty value passes, and a name cannot be taken twice.
    EXPECT_TRUE(k.noweAlgorytm(l, QStringLiteral("A"), QStringLiteral("K0"), QStringLiteral("/")).isEmpty());
    // The previous save stored "A", so the same name now meets the uniqueness check. The formula
    // and operator are left at their defaults to keep that the single failure.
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
    // The list holds just the algorithm saved above, so the edit opens that one, as the caption
    // with its name confirms.
    l->actZmien->trigger();
    TfrmAlgRozlDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja alg. rozl. kosztów : Alg"));
    e->actDodaj->trigger();
    TfrmAlgRozlPozDane *p = e->pozycje();
    ASSERT_TRUE(p->isVisible());
    // A new position starts with the letter pattern in its rows, so both accounts have to be
    // emptied by hand to reach the check.
    p->pnlKonto->vUstaw({});
    p->pnlKontoWyjscie->vUstaw({});
    k.boxes.clear();
    p->actZapisz->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    // Both failures stand in one message and are numbered on from two: 2 for the input account, 3
    // for the output account.
    EXPECT_TRUE(k.boxes.last().text.contains(QStringLiteral("2.Konto wejściowe nie może być puste!\n3.Konto wyjściowe nie może "
                                                            "być puste!")))
        << k.boxes.last().text.toStdString();
    // The refusal left the same position open, so it is corrected in place and saved again. The
    // single row found below shows that the refused attempt stored nothing.
    p->pnlKonto->vUstaw(QStringLiteral("501"));
    p->pnlKontoWyjscie->vUstaw(QStringLiteral("490"));
    // Index 1 of the operators is MW, as the stored row shows.
    p->cmbOper->setCurrentIndex(1);
    k.boxes.clear();
    p->actZapisz->trigger();
    EXPECT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO, TYP_OPER, KONTO_WYJSCIE FROM JV_ALG_ROZL_POZ")),
              QStringList{QStringLiteral("501 MW 490")});
    // The algorithm's editor is closed by saving before the deletion is started from the list.
    e->actZapisz->trigger();
    k.boxes.clear();
    l->actUsun->trigger();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ALG_ROZL")).toInt(), 0);
    // Deleting the algorithm must take its positions along, so the second table is counted as
    // well; a position left behind would belong to no algorithm.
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
        // The property starts from a value that is not the ID looked for, so finding the ID after
        // Enter proves that the picker wrote it.
        wolajacy.setProperty("Tag", -5);
        dmFinanse->vAlgRozlModalne(&wolajacy);
        auto *l = qobject_cast<TfrmAlgRozl *>(k.glowne->findMdiChild(QStringLiteral("TfrmAlgRozl")));
        ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(wolajacy.isEnabled());
        EXPECT_TRUE(l->actWybierz->isEnabled());
        // Moves the dataset behind the grid to "Drugi". Enter returns the row the cursor stands
        // on, and choosing the later of the two rows shows that it is not simply the first one.
        ASSERT_TRUE(l->frmDane->queDane->locate(QStringLiteral("ID"), drugi));
        l->grdGrid->setFocus();
        QTest::keyClick(l->grdGrid, wybierz ? Qt::Key_Return : Qt::Key_Escape);
        // Carries out the pending deletion of the closed list, so that the checks after it see the
        // caller released and no list among the children. In the second round it also lets the
        // picker open afresh.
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
    // The run allocates booked postings only.
    k.zaksieguj(dok);
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), 'Alg', 1, 'TEST', CURRENT_TIMESTAMP)"));
    // The SELECT makes one position for every algorithm in the table, so this has to run while
    // "Alg" is the only one. "Bez pozycji" is inserted afterwards and therefore stays without
    // positions.
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL_POZ (ID, ID_ALG_ROZL, AKTYWNY, LP, KONTO, TYP_OPER, KONTO_WYJSCIE, "
                         "STRONA_WYJSCIE, DODAL, DATA_DODANIA, LICZ_WSKAZNIK, KWOTA) SELECT GEN_ID(GEN_JV_ALG_ROZL_POZ_ID, 1), ID, 1, 1, "
                         "'501', 'MW', '490', 'MA', 'TEST', CURRENT_TIMESTAMP, 0, 1 FROM JV_ALG_ROZL"));
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    // An active algorithm without positions is left out of the printout.
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), 'Bez pozycji', 1, 'TEST', CURRENT_TIMESTAMP)"));
    // The formula is there to be printed, as "Licznik : K1 / 2". The expected posting is still the
    // full 80.00 and the printed multiplier 100%.
    k.sql(QStringLiteral("UPDATE JV_ALG_ROZL SET LICZNIK = 'K1', LICZNIK_OPER = '/', LICZNIK_WART = 2, MNOZNIK = 1 "
                         "WHERE NAZWA = 'Alg'"));
    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr);
    k.boxes.clear();
    const QString plik = k.folder.path() + QStringLiteral("/w401.pdf");
    // Has to exist before the run is triggered, because it catches the preview the run opens and
    // writes it to the file. Its page count of 1 also shows that the algorithm without positions
    // got no page.
    testenv::ZapisPodgladu zapis(plik);
    l->actRozlicz->trigger();
    EXPECT_EQ(zapis.strony(), 1);
    ASSERT_FALSE(k.boxes.texts().isEmpty());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zakończono rozliczenia kosztów."));
    // The run's document is found by its description, which is the algorithm's name. The
    // position's output side is MA, so 490 appears in the credit column with the 80.00 posted to
    // 501-12.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT D.NAZWA_MA, D.KWOTA FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU "
                                       "WHERE K.OPIS = 'Alg'")),
              QStringList{QStringLiteral("490 80.00")})
        << [l] {
               // The lambda is called on the spot and joins the run's log into one text. The
               // streamed part of an expectation is evaluated only on failure, so this costs
               // nothing when the rows match.
               QStringList s;
               for (int i = 0; i < l->lstInfo->count(); ++i)
                   s << l->lstInfo->item(i)->text();
               return s.join(QLatin1Char('|')).toStdString();
           }();
    ASSERT_GT(l->lstInfo->count(), 0);
    EXPECT_EQ(l->lstInfo->item(0)->text(), QStringLiteral("Przeliczanie : Alg"));

    // The reading of the printout needs an external tool. The checks on the database and the log
    // stand above this point, so they run without it too.
    if (!testenv::requirePdftotext())
        return;
    const QString tekst = testenv::pdfLinesText(plik);
    // The position's line reads by the heading's columns: number 1, account 501, an empty
    // indicator, operator MW, factor 1,00, output 490. The totals show 0,00 for WN and 80,00 for
    // MA, as this run posts to the credit side alone.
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

// The keyboard's name for where the cursor stands: a radio button by its group.
QString gdzie()
{
    QWidget *w = klawiatura::fokus();
    // With no focus at all a readable marker is returned, so a comparison fails with a clear text
    // instead of dereferencing null.
    if (!w)
        return QStringLiteral("(nic)");
    // The buttons of a group are told apart by their text, so the "Tak" button in rgAktywny is
    // reported as "rgAktywny.Tak".
    if (qobject_cast<QRadioButton *>(w) && w->parentWidget())
        return w->parentWidget()->objectName() + QLatin1Char('.') + static_cast<QRadioButton *>(w)->text();
    return w->objectName();
}

// A pattern typed over a row's boxes from its first: the rest of the boxes blanked with spaces.
void wzorek(TWierszZnakow *wiersz, const QString &tekst)
{
    klawiatura::kliknijW(wiersz->edt(0));
    // A new position's boxes already hold letters, so typing the pattern alone would leave the old
    // ones after it. For "501" the remaining kZnakow - 3 boxes get a space each, and the row then
    // reads back as "501" without them. The typing relies on the cursor moving on to the next box
    // after each character.
    klawiatura::pisz(tekst + QString(TWierszZnakow::kZnakow - int(tekst.size()), QLatin1Char(' ')));
}

// From a fresh company database to the printout, by keys as a bookkeeper goes: the algorithm
// typed into its editor in the order of its fields, two positions typed box by box (one per
// account, one summing a synthetic account), the run from the list with the cursor in its
// search field, the postings it wrote, and the printout read back.
TEST(AlgorytmyRozliczenia, AnAllocationTypedByKeysRunsOverTheMonthAndPrintsItsPostings)
{
    using klawiatura::fokus;
    using klawiatura::klawisz;
    using klawiatura::pisz;
    Okna k;
    TdmKartoteka kartoteka(nullptr); // the document codes' picker
    dmKartoteka = &kartoteka;
    // Adds a second analytic account under synthetic 501, so that one position can fan out over
    // two accounts.
    k.konto(QStringLiteral("501-13"), k.idKonta(QStringLiteral("501")));
    const int dok = k.dokument(3);
    // The two amounts differ so that each can be recognised in the results: 800.00 and 1200.00
    // separately for the first position, 2000.00 together for the second.
    k.dekret(dok, 1, QStringLiteral("501-12"), QStringLiteral("130"), QStringLiteral("800.00"));
    k.dekret(dok, 2, QStringLiteral("501-13"), QStringLiteral("130"), QStringLiteral("1200.00"));
    k.zaksieguj(dok);
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    const QString sKod = k.wartosc(QStringLiteral("SELECT TRIM(KOD) FROM JV_KODY_DOK WHERE ID = 5")).toString();

    TfrmAlgRozl *l = k.lista();
    ASSERT_NE(l, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l->caption(), QStringLiteral("Algorytmy automatycznego rozliczenia."));
    // The run's button bears its key above it, as the bar's other buttons do.
    auto *lblRozlicz = l->findChild<QLabel *>(QStringLiteral("lblRozlicz"));
    ASSERT_NE(lblRozlicz, nullptr);
    EXPECT_TRUE(lblRozlicz->isVisible());
    EXPECT_EQ(lblRozlicz->text(), QStringLiteral("Ctrl+R"));
    klawiatura::kliknijW(l->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmAlgRozlDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Nowy algorytm rozliczenia kosztów."));
    // The radio group stands whole beside the name and the code.
    EXPECT_GE(e->rgAktywny->height(), e->rgAktywny->minimumSizeHint().height());
    // isVisible() stays true for a widget its parents clip away entirely, so the visible region is
    // checked as well.
    EXPECT_TRUE(e->rgAktywny->przycisk(0)->isVisible() && !e->rgAktywny->przycisk(0)->visibleRegion().isEmpty());

    // The head in the order its fields stand, row by row; a value edit whose operator is "brak"
    // is passed by.
    ASSERT_EQ(gdzie(), QStringLiteral("edtNazwa"));
    pisz(QStringLiteral("Koszty wydziałowe"));
    QStringList droga{gdzie()};
    // The walk ends at the grid. The limit of 20 stops keeps it from circling forever if Tab never
    // gets there; the expected path has 11.
    while (droga.size() < 20 && droga.last() != QStringLiteral("grdGrid")) {
        klawisz(Qt::Key_Tab);
        droga << gdzie();
        if (droga.last() == QStringLiteral("edtKod"))
            pisz(sKod);
    }
    EXPECT_EQ(droga, (QStringList{QStringLiteral("edtNazwa"), QStringLiteral("edtKod"), QStringLiteral("rgAktywny.Tak"),
                                  QStringLiteral("edtLicznik"), QStringLiteral("cmbLicznikOper"), QStringLiteral("edtMianownik"),
                                  QStringLiteral("cmbMianownikOper"), QStringLiteral("edtKsieg"), QStringLiteral("cmbKsiegOper"),
                                  QStringLiteral("edtMnoznik"), QStringLiteral("grdGrid")}));
    EXPECT_EQ(e->edtKod->text(), sKod);
    // Ctrl+K with the cursor in the code opens the codes' picker; left with Esc, it leaves the
    // algorithm without a code, and the code typed again is looked up when the cursor leaves.
    klawiatura::kliknijW(e->edtKod);
    klawisz(Qt::Key_K, Qt::ControlModifier);
    ui::MdiChild *kody = k.glowne->findMdiChild(QStringLiteral("TfrmKody_Dok"));
    ASSERT_NE(kody, nullptr) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // A line edit can itself take Ctrl+K as "delete to the end of the line". The text is therefore
    // checked while the picker is still open, before Esc empties the field for a different reason.
    EXPECT_EQ(e->edtKod->text(), sKod) << "Ctrl+K is no deletion in the code's field";
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.glowne->findMdiChild(QStringLiteral("TfrmKody_Dok")), nullptr);
    EXPECT_TRUE(e->edtKod->text().isEmpty());
    klawiatura::kliknijW(e->edtKod);
    pisz(sKod);
    klawisz(Qt::Key_Tab);
    // Tab has moved the cursor out of the code, so the lookup has run and the record holds the ID,
    // not just the text in the edit.
    EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("ID_KOD_DOK")).asInteger(), 5);
    // Ctrl+R in the editor, the cursor in a formula, only says what the run is.
    klawiatura::kliknijW(e->edtKsieg);
    k.boxes.clear();
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("ROZLICZENIE KOSZTÓW")});

    // The first position: each six-character 501-xx account's turnover to 401-xx, multiplied by
    // the ratio; its indicator, the 501-xx accounts, makes K1.
    klawiatura::kliknijW(e->grdGrid);
    k.boxes.clear();
    klawisz(Qt::Key_Insert);
    TfrmAlgRozlPozDane *p = e->pozycje();
    ASSERT_TRUE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gdzie(), QStringLiteral("edtZnak0"));
    // E and F stand in the fifth and sixth places and carry the characters found there into the
    // output pattern: 501-12 gives E = 1 and F = 2, so 401-EF becomes 401-12. They are typed small
    // to show that the row keeps capitals.
    wzorek(p->pnlKonto, QStringLiteral("501-ef"));
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501-EF"));
    ASSERT_TRUE(klawiatura::tabDo(p->cmbOper));
    ASSERT_TRUE(klawiatura::strzalkamiDo([p] { return p->cmbOper->currentText().startsWith(QLatin1String("MW")); }));
    wzorek(p->pnlKontoWyjscie, QStringLiteral("401-EF"));
    ASSERT_TRUE(klawiatura::tabDo(p->edtLP));
    pisz(QStringLiteral("1"));
    wzorek(p->pnlWskaznik, QStringLiteral("501-"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();

    // The second: synthetic 501 summed to 490 on the credit side; Ctrl+A typed in a box of its
    // input row fills the empty boxes with stars and empties them again.
    klawiatura::kliknijW(e->grdGrid);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(p->isVisible());
    wzorek(p->pnlKonto, QStringLiteral("501"));
    klawisz(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501") + QString(23, QLatin1Char('*')));
    klawisz(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p->pnlKonto->sTekst(), QStringLiteral("501"));
    ASSERT_TRUE(klawiatura::tabDo(p->cmbOper));
    ASSERT_TRUE(klawiatura::strzalkamiDo([p] { return p->cmbOper->currentText().startsWith(QLatin1String("MW")); }));
    wzorek(p->pnlKontoWyjscie, QStringLiteral("490"));
    ASSERT_TRUE(klawiatura::tabDo(p->cmbStronaWyjscie));
    ASSERT_TRUE(klawiatura::strzalkamiDo([p] { return p->cmbStronaWyjscie->currentText() == QLatin1String("MA"); }));
    ASSERT_TRUE(klawiatura::tabDo(p->edtLP));
    pisz(QStringLiteral("2"));
    // No indicator: "Licz wskaźnik" ticked and unticked with the space bar empties its row.
    ASSERT_TRUE(klawiatura::tabDo(p->chbWskaznik));
    // A new position starts with letters in its indicator. Ticking the box puts them there again
    // and unticking leaves the row empty, which is stored as null, as the second row of the query
    // shows.
    klawisz(Qt::Key_Space);
    EXPECT_EQ(p->pnlWskaznik->sTekst(), TWierszZnakow::sLitery());
    klawisz(Qt::Key_Space);
    EXPECT_EQ(p->pnlWskaznik->sTekst(), QString());
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(p->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT LP, KONTO, TYP_OPER, KONTO_WSKAZNIK, KONTO_WYJSCIE, STRONA_WYJSCIE, LICZ_WSKAZNIK "
                                       "FROM JV_ALG_ROZL_POZ ORDER BY LP")),
              (QStringList{QStringLiteral("1 501-EF MW 501- 401-EF WN 1"),
                           QStringLiteral("2 501 MW null 490 MA 1")}));
    // Both positions in the editor's grid by their numbers.
    {
        QStringList w;
        // Column 0 is the position's number and column 3 its account.
        for (int r = 0; r < e->grdGrid->model()->rowCount(); ++r)
            w << e->grdGrid->model()->index(r, 0).data().toString() + QLatin1Char(' ') + e->grdGrid->model()->index(r, 3).data().toString();
        EXPECT_EQ(w, (QStringList{QStringLiteral("1 501-EF"), QStringLiteral("2 501")}));
    }

    // The formulas over the positions, typed in small letters and kept in capitals.
    for (QLineEdit *wzor : {e->edtLicznik, e->edtMianownik, e->edtKsieg}) {
        // The formulas come last because K1 is refused while the algorithm has no positions. With
        // K1 as both numerator and denominator the ratio is 1, hence the 100% in the printout.
        klawiatura::kliknijW(wzor);
        pisz(QStringLiteral("k1"));
    }
    EXPECT_EQ(e->edtLicznik->text(), QStringLiteral("K1"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(e->isVisible()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT A.NAZWA, K.KOD, A.AKTYWNY, A.LICZNIK, A.MIANOWNIK, A.KSIEGOWAC FROM JV_ALG_ROZL A "
                                       "JOIN JV_KODY_DOK K ON K.ID = A.ID_KOD_DOK")),
              QStringList{QStringLiteral("Koszty wydziałowe %1 1 K1 K1 K1").arg(sKod)});

    // The run, the cursor in the list's search field.
    const QString plik = k.folder.path() + QStringLiteral("/rozliczenie.pdf");
    testenv::ZapisPodgladu zapis(plik);
    klawiatura::kliknijW(l->edtTekst);
    k.boxes.clear();
    // The same key that only showed a message in the editor starts the run here, even with the
    // cursor in a text field.
    klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(zapis.strony(), 1);
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Zakończono rozliczenia kosztów.")});
    // The expectation above does not stop the test when it fails, so last() is guarded against an
    // empty list.
    if (!k.boxes.texts().isEmpty()) {
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Koniec."));
        EXPECT_EQ(k.boxes.last().icon, testenv::Icon::Warning);
    }
    QStringList info;
    for (int i = 0; i < l->lstInfo->count(); ++i)
        info << l->lstInfo->item(i)->text();
    // Stops the test before info[0], info[1] and the last two lines are read from a log that is
    // too short.
    ASSERT_GE(info.size(), 2) << info.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(info[0], QStringLiteral("Przeliczanie : Koszty wydziałowe"));
    // The two sides balance: 800 and 1200 on the 401 accounts make 2 000,00 WN, and the single
    // posting to 490 makes 2 000,00 MA.
    EXPECT_TRUE(info[1].endsWith(QStringLiteral(" WN = 2 000,00 MA = 2 000,00"))) << info[1].toStdString();
    EXPECT_EQ(info.mid(info.size() - 2), (QStringList{QString(), QStringLiteral("Zakończono rozliczenie kosztów.")}))
        << info.join(QLatin1Char('|')).toStdString();
    // The algorithm's document code, ID 5, becomes the kind of the document written. Each posting
    // fills one side and leaves the other null: the first position gives a debit per account, the
    // second one summed credit.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT D.NAZWA_WN, D.NAZWA_MA, D.KWOTA FROM JV_DEKRETY D JOIN JV_DOKUMENTY K "
                                       "ON K.ID = D.ID_DOKUMENTU WHERE K.OPIS = 'Koszty wydziałowe' AND K.RODZAJ_ID = 5 ORDER BY D.LP")),
              (QStringList{QStringLiteral("401-12 null 800.00"), QStringLiteral("401-13 null 1200.00"),
                           QStringLiteral("null 490 2000.00")}));

    if (!testenv::requirePdftotext())
        return;
    const QString tekst = testenv::pdfLinesText(plik);
    for (const QString &s :
         {QStringLiteral("Koszty wydziałowe W OKRESIE :") + dmMain->PobierzNazweOkresuJV(), QStringLiteral("Licznik : K1"),
          QStringLiteral("Mianownik : K1"), QStringLiteral("Księgować : K1"), QStringLiteral("1 501-EF 501- MW 0,00 401-EF"),
          QStringLiteral("2 501 MW 0,00 490"),
          QStringLiteral("1 501-12 MW 800,00 100% 401-12 800,00"), QStringLiteral("2 501-13 MW 1 200,00 100% 401-13 1 200,00"),
          QStringLiteral("3 501 MW 2 000,00 100% 490 2 000,00"), QStringLiteral("RAZEM [ Koszty wydziałowe ] : 2 000,00 2 000,00"),
          QStringLiteral("RAZEM ALGORYTMY ROZLICZENIA KOSZTÓW : 2 000,00 2 000,00")})
        EXPECT_TRUE(tekst.contains(s)) << s.toStdString() << "\n" << tekst.toStdString();
}

// Each algorithm starts a page whose heading carries that page's number at the right.
TEST(AlgorytmyRozliczenia, EachAlgorithmsHeadingCarriesItsPageNumber)
{
    // The printout is built from data made up here, without the database or the windows, so only
    // the report's own layout is under test.
    QList<wydruk401::Algorytm> algorytmy;
    for (const char *nazwa : {"Pierwszy", "Drugi"}) {
        wydruk401::Algorytm a;
        a.sNazwa = QString::fromLatin1(nazwa);
        a.wzory << QStringLiteral("Licznik : K1");
        // The values follow the order of the printed columns: number, account, account for the
        // formula (empty here), operator, factor, output account.
        a.pozycje << wydruk401::Pozycja{QStringLiteral("1"), QStringLiteral("501"), QString(), QStringLiteral("MW"),
                                        QStringLiteral("0,00"), QStringLiteral("490")};
        algorytmy << a;
    }
    std::unique_ptr<report::Report> rep = wydruk401::raport(algorytmy, QStringLiteral("Marzec"));
    report::PageStore strony;
    report::Engine(*rep, strony).run();
    ASSERT_EQ(strony.count(), 2);
    for (int n = 0; n < 2; ++n) {
        const auto strona = strony.page(n);
        const QString sNaglowek = algorytmy[n].sNazwa + QStringLiteral(" W OKRESIE :Marzec");
        const auto naglowek = std::find_if(strona->items.begin(), strona->items.end(),
                                           [&](const report::Item &it) { return it.text == sNaglowek; });
        // The iterator is dereferenced below for its line, so a page without the heading ends the
        // test here.
        ASSERT_NE(naglowek, strona->items.end()) << n;
        QStringList wLinii;
        // Collects the other non-empty texts on the heading's line. Exactly one may remain, the
        // page number: "1" beside "Pierwszy", "2" beside "Drugi".
        for (const report::Item &it : strona->items)
            if (it.kind == report::Item::Kind::Text && it.line == naglowek->line && it.text != sNaglowek && !it.text.isEmpty())
                wLinii << it.text;
        EXPECT_EQ(wLinii, QStringList{QString::number(n + 1)});
    }
}

TEST(AlgorytmyRozliczenia, TheMultiplierPrintsAsAWholePercent)
{
    EXPECT_EQ(wydruk401::sMnoznik(1.0), QStringLiteral("100%"));
    // 0.3333 is 33.33 percent and prints without its decimals. A multiplier above 1 is not capped,
    // so 1.5 prints as 150%.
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
    // Adding a position saves the algorithm first, and that save needs a name.
    e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Koszty wydziałowe"));
    e->actDodaj->trigger();
    TfrmAlgRozlPozDane *p = e->pozycje();
    p->pnlKonto->vUstaw(QStringLiteral("501"));
    p->actZapisz->trigger();
    // Gives the windows time to lay out and paint before the picture is taken; the same pause
    // precedes the other two.
    ui::WindowPictures::settle(400);
    obrazy.save(k.glowne, QStringLiteral("algorytm-rozliczenia"));
    e->actZmien->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(k.glowne, QStringLiteral("algorytm-pozycja"));
    // The position's editor was opened just for its picture, so it is left without saving. The
    // algorithm is then saved, which closes its editor and leaves the list for the last picture.
    p->actAnuluj->trigger();
    e->actZapisz->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(k.glowne, QStringLiteral("algorytmy-lista"));
}

} // namespace
