// The document register: opening on the session's period, the period tree and the booking
// criterion, its own read-committed reading, the return to a saved document, booking with
// Ctrl+K and all complete documents of the period at once, and deletion refused by the
// database.

#include "testing/ksiegi.h"

#include "ledger/analyses/tfrmwykazdekretow.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"

#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// Documents of the session's period 3 numbered A1..A4, one of period 5 and one of the
// opening balance, under an MDI main window.
struct Rejestr : Ksiegi {
    // Owned by the fixture through a raw pointer: created in the constructor, deleted last in the
    // destructor, and the parent window under which otworz() later looks the register up.
    ui::MdiMainWindow *glowne = nullptr;
    // IDs in the database, taken in the order the constructor creates the documents. Two tests
    // lean on that order: the sorting test computes a sequence from ID minus a1, and the editor
    // test expects a new document's ID to exceed bo, the last one created.
    int a1 = 0, a2 = 0, a3 = 0, a4 = 0, maj = 0, bo = 0;

    Rejestr()
    {
        a1 = dokument(3, QStringLiteral("A1"));
        a2 = dokument(3, QStringLiteral("A2"));
        a3 = dokument(3, QStringLiteral("A3"));
        a4 = dokument(3, QStringLiteral("A4"));
        maj = dokument(5, QStringLiteral("M1"));
        bo = dokument(0, QStringLiteral("B1"));
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // The tests set focus in the register and press keys on its grid. Qt gives a widget
        // keyboard focus only inside the active window, so the main window is made active before a
        // register is opened.
        QApplication::setActiveWindow(glowne);
    }
    // Takes the windows down before the base fixture goes: the children are closed first, then the
    // deletions that closing may have postponed are carried out, and only then is the main window
    // deleted. The base destructor runs after this one, so the windows still have its data modules
    // while they close.
    ~Rejestr()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Hides the base method of the same name, so that one has to be called with its class name.
    // The base creates the document in the given period and the update then gives it a fixed
    // number, because the tests compare lists in number order.
    int dokument(int okres, const QString &numer)
    {
        const int id = Ksiegi::dokument(okres);
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, id});
        return id;
    }
    // A balanced document: complete.
    void zrownowazony(int id, const QString &kwota = QStringLiteral("10.00"))
    {
        // One posting with an account on each side puts the same amount on WN and MA, so the
        // difference between the sides is zero. Tests that need an incomplete document call dekret
        // themselves with an empty second account. The position is fixed at 1, so this is meant
        // for one call per document.
        dekret(id, 1, QStringLiteral("130"), QStringLiteral("490"), kwota);
    }
    // Opens the register the way the program does, through dmFinanse, and then finds the window
    // among the main window's children by its class name. The result is null when no such child
    // appeared, which is why every test asserts it before going on.
    TfrmDokumenty *otworz()
    {
        dmFinanse->vDokumentyMDI(nullptr);
        auto *o = qobject_cast<TfrmDokumenty *>(glowne->findMdiChild(QStringLiteral("TfrmDokumenty")));
        if (o) {
            o->activateWindow();
            o->grdGrid->setFocus();
        }
        return o;
    }
    // Returns what the list shows, not what the table holds: it walks the register's own dataset
    // without reopening it. A document added by SQL is therefore missing here until the register
    // reads again.
    static QList<int> ids(TfrmDokumenty *o)
    {
        QList<int> w;
        fb::Query *q = o->queData;
        const int nr = q->recNo();
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(QStringLiteral("ID")).asInteger();
        // The walk leaves the dataset at its end, so the row is put back; tests ask for the
        // current document straight after the list. An empty dataset has no row number to return
        // to and is left as it is.
        if (nr > 0)
            q->setRecNo(nr);
        return w;
    }
    static int biezacy(TfrmDokumenty *o) { return o->queData->fieldByName(QStringLiteral("ID")).asInteger(); }
    // A failed ASSERT here ends only this helper. It marks the test as failed, but the calling
    // test runs on, with the register on whatever row it had.
    static void stan(TfrmDokumenty *o, int id) { ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), id)); }
    // A negative index means the root, which stands for all periods; otherwise the child whose
    // user data holds the index is returned, 0 being the opening balance. An index without a node
    // gives null, so callers must ask for a period the tree has.
    QTreeWidgetItem *wezel(TfrmDokumenty *o, int iStan)
    {
        QTreeWidgetItem *korzen = o->treeOkresy->topLevelItem(0);
        if (iStan < 0)
            return korzen;
        for (int i = 0; i < korzen->childCount(); ++i)
            if (korzen->child(i)->data(0, Qt::UserRole).toInt() == iStan)
                return korzen->child(i);
        return nullptr;
    }
    // The handler is called directly after the node is made current. Qt reports no change when the
    // node is current already, and the booking test selects March several times running, so
    // relying on the signal would leave the list unread.
    void wybierz(TfrmDokumenty *o, int iStan)
    {
        QTreeWidgetItem *w = wezel(o, iStan);
        o->treeOkresy->setCurrentItem(w);
        o->vWybranoOkres(w);
    }
    // Asks the table rather than the register's dataset, so it tells whether a booking reached the
    // database, whatever the list shows at that moment.
    int zaksiegowany(int id) { return wartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(); }
};

TEST(DokumentyRejestr, OpensOnTheSessionPeriodAndTheTreeAndCriterionNarrowIt)
{
    Rejestr r;
    // A2 becomes the only booked document of March. Criterion 2 must then give it alone, and
    // criterion 1 the remaining three.
    r.zrownowazony(r.a2);
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {r.a2});
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Dokumenty księgowe "));
    EXPECT_EQ(o->iKsiegowanie(), 0);
    EXPECT_EQ(o->sKsiegowaniePozycje().value(0), QStringLiteral("Wszystkie"));
    ASSERT_TRUE(o->treeOkresy->currentItem());
    EXPECT_EQ(o->treeOkresy->currentItem()->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_EQ(o->treeOkresy->topLevelItem(0)->text(0), QStringLiteral("Wszyskie "));
    EXPECT_TRUE(r.wezel(o, 0)->text(0).startsWith(QStringLiteral("BO ")));
    EXPECT_EQ(r.ids(o), (QList<int>{r.a1, r.a2, r.a3, r.a4})) << "the session's period in number order";

    struct Przypadek {
        const char *nazwa;
        int okres;       // tree node's state index
        int kryterium;   // booking criterion
        QList<int> lista;
        QString liniaOkresu;
    };
    const QString sMarzec = r.wezel(o, 3)->text(0);
    // Each row combines a tree node with a criterion. The first shows that the order is by number
    // across periods: B1 of the opening balance stands before M1 and after A4. The opening balance
    // prints the same period line as the whole tree, so only the index in the first line of the
    // printout tells the two apart.
    const Przypadek przypadki[] = {
        {"every period", -1, 0, {r.a1, r.a2, r.a3, r.a4, r.bo, r.maj}, QStringLiteral(" Okres : WSZYSTKIE")},
        {"opening balance only", 0, 0, {r.bo}, QStringLiteral(" Okres : WSZYSTKIE")},
        {"unbooked of March", 3, 1, {r.a1, r.a3, r.a4}, QStringLiteral(" OKRES ") + sMarzec},
        {"booked of March", 3, 2, {r.a2}, QStringLiteral(" OKRES ") + sMarzec},
        {"May", 5, 0, {r.maj}, QStringLiteral(" OKRES ") + r.wezel(o, 5)->text(0)},
    };
    for (const Przypadek &p : przypadki) {
        o->vUstawKsiegowanie(p.kryterium);
        r.wybierz(o, p.okres);
        EXPECT_EQ(r.ids(o), p.lista) << p.nazwa;
        // Fills lstWydruk from the current choice. The first line must be the index of this pass,
        // and it runs -1, 0, 3, 3, 5 through the table, so the list has to be started afresh each
        // time and not added to.
        o->vPrzygotujWydruk();
        const QStringList &linie = *o->lstWydruk;
        EXPECT_EQ(linie.value(0), QString::number(p.okres)) << p.nazwa;
        EXPECT_EQ(linie.value(2), QStringLiteral("PARAMS_END")) << p.nazwa;
        EXPECT_TRUE(linie.contains(p.liniaOkresu)) << p.nazwa << " " << linie.join(QLatin1Char('|')).toStdString();
        // Comparing two truth values checks both directions: the line is there under its own
        // criterion and absent under the other two.
        EXPECT_EQ(linie.contains(QStringLiteral("Dokumenty niezaksięgowane.")), p.kryterium == 1) << p.nazwa;
        EXPECT_EQ(linie.contains(QStringLiteral("Dokumenty zaksięgowane.")), p.kryterium == 2) << p.nazwa;
    }
    // Ctrl+Alt+P moves the criterion on, after the last back to the first.
    o->vUstawKsiegowanie(2);
    o->actPrzelaczKsieg->trigger();
    EXPECT_EQ(o->iKsiegowanie(), 0);
    // May is still chosen from the last row of the table. M1 is not booked, so it could not be in
    // the list under criterion 2 and appears only once the criterion is back at 0.
    EXPECT_EQ(r.ids(o), QList<int>{r.maj});
}

TEST(DokumentyRejestr, ReadsInItsOwnReadCommittedTransactionAndSeesOtherUsersAfterRefresh)
{
    Rejestr r;
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    // Compared by pointer: the register must not share the main transaction or the postings' one,
    // as their isolation or their end would then decide what the list sees.
    EXPECT_NE(o->queData->transaction(), dmMain->tsnGlowna);
    EXPECT_NE(o->queData->transaction(), dmFinanse->tsnDek);
    EXPECT_TRUE(o->queData->transaction()->params().contains(QStringLiteral("read_committed")));
    r.stan(o, r.a3);
    // A0 sorts before A1, so after the refresh A3 moves from the third row to the fourth. Keeping
    // the row number would land on A2; the register has to look its document up by ID.
    const int nowy = r.dokument(3, QStringLiteral("A0"));
    EXPECT_FALSE(r.ids(o).contains(nowy)) << "nothing read until a refresh";
    o->actOdswiez->trigger();
    EXPECT_EQ(r.ids(o), (QList<int>{nowy, r.a1, r.a2, r.a3, r.a4}));
    EXPECT_EQ(r.biezacy(o), r.a3) << "the refresh keeps the current document";
}

TEST(DokumentyRejestr, ComesBackOnTheDocumentTheEditorSavedAndStaysWhenNothingWasSaved)
{
    Rejestr r;
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a1);
    // What the editor leaves behind when it closes: the saved document's ID in Tag, or 0.
    const int zapisany = r.dokument(3, QStringLiteral("A9"));
    // Plays the hand-back without an editor: iAktywacja at 1 says that one is expected, and Tag
    // carries the result, where 0 means that nothing was saved.
    o->iAktywacja = 1;
    o->Tag = 0;
    o->FormActivate();
    // The document A9 is already in the database at this point, so its absence from the list is
    // the proof that no reading took place.
    EXPECT_FALSE(r.ids(o).contains(zapisany)) << "left without saving: the list is not read again";
    EXPECT_EQ(r.biezacy(o), r.a1);
    o->iAktywacja = 1;
    o->Tag = zapisany;
    o->FormActivate();
    EXPECT_EQ(r.biezacy(o), zapisany);
    // A9 follows A4 in number order, so the document that has come in must be the last row as well
    // as the current one.
    EXPECT_EQ(r.ids(o).last(), zapisany);
    EXPECT_EQ(o->iAktywacja, 0);
}

TEST(DokumentyRejestr, SortsByTheClickedColumnKeepingTheCurrentDocument)
{
    Rejestr r;
    // Four descriptions in mixed case and with Polish letters. In the Polish alphabet z comes
    // before ź and ź before ż, so the ascending order is Ala, Zakup, źródło, żywność, that is A4,
    // A2, A1, A3.
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = ? WHERE ID = ?"), {QStringLiteral("źródło"), r.a1});
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = ? WHERE ID = ?"), {QStringLiteral("Zakup"), r.a2});
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = ? WHERE ID = ?"), {QStringLiteral("żywność"), r.a3});
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = ? WHERE ID = ?"), {QStringLiteral("Ala"), r.a4});
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a3);
    // A free-standing column with just the field name stands in for the title that was clicked, so
    // no mouse position has to be worked out.
    ui::GridColumn opis(QStringLiteral("OPIS"));
    o->vKliknietoTytul(&opis);
    EXPECT_EQ(r.ids(o), (QList<int>{r.a4, r.a2, r.a1, r.a3})) << "Polish order, upper case";
    EXPECT_EQ(r.biezacy(o), r.a3);
    EXPECT_EQ(o->sSzukana, QStringLiteral("OPIS"));
    o->vKliknietoTytul(&opis);
    EXPECT_EQ(r.ids(o), (QList<int>{r.a3, r.a1, r.a2, r.a4})) << "the same title twice reverses";
    EXPECT_EQ(r.biezacy(o), r.a3);
    // Plain sequence numbers sort the document column by the sequence, not the text.
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 10 - ID + ? WHERE ID_OKRESU = 3"), {r.a1});
    // The update has given A1 the sequence 10, A2 9, A3 8 and A4 7, the reverse of their numbers.
    // With the flag off and the mask empty the document column must go by that sequence, so
    // ascending starts at A4.
    dmFinanse->bNumerRdok = false;
    dmFinanse->sMaskaDok.clear();
    o->actOdswiez->trigger();
    ui::GridColumn numer(QStringLiteral("NUMER_DOK"));
    o->vKliknietoTytul(&numer);
    EXPECT_EQ(r.ids(o), (QList<int>{r.a4, r.a3, r.a2, r.a1}));
    EXPECT_EQ(o->queData->sql().value(TfrmDokumenty::kLiniaSortowania), QStringLiteral("ORDER BY a.INDEKS_RDOK ASC"));
    // With the flag on, the same title sorts by the text of the number. It is the second click on
    // this title, so the direction turns to descending and the rows come out exactly as before;
    // only the ORDER BY line tells the two sorts apart.
    dmFinanse->bNumerRdok = true;
    o->vKliknietoTytul(&numer);
    EXPECT_EQ(r.ids(o), (QList<int>{r.a4, r.a3, r.a2, r.a1})) << "NUMER_DOK descending in Polish order";
    EXPECT_EQ(o->queData->sql().value(TfrmDokumenty::kLiniaSortowania),
              QStringLiteral("ORDER BY UPPER( a.NUMER_DOK) COLLATE PXW_PLK DESC"));
}

TEST(DokumentyRejestr, CtrlKBooksACompleteDocumentAndMovesOnAndEveryRefusalIsAMessage)
{
    Rejestr r;
    // A1 complete, A2 incomplete, A3 complete but blocked, A4 complete (the last of March);
    // M1 of May complete while May is closed.
    r.zrownowazony(r.a1);
    // A posting with a WN account and no MA account leaves a difference of 5.00 between the sides.
    r.dekret(r.a2, 1, QStringLiteral("130"), QString(), QStringLiteral("5.00"));
    r.zrownowazony(r.a3);
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZABLOKOWANY = 1 WHERE ID = ?"), {r.a3});
    r.zrownowazony(r.a4);
    r.zrownowazony(r.maj);
    r.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 5"));
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    struct Przypadek {
        const char *nazwa;
        int okres;
        int dokument;
        QString komunikat;   // the box shown, empty for none
        int zaksiegowany;    // afterwards, in the database
        int nastepny;        // the current document afterwards
    };
    // The cases share one database and run in this order. A booking moves on to the next row, a
    // refusal stays where it was, and after the last row of the list there is nowhere to go, so A4
    // stays current.
    const Przypadek przypadki[] = {
        {"complete", 3, r.a1, {}, 1, r.a2},
        {"incomplete", 3, r.a2, QStringLiteral("Dokument nie jest kompletny różnica pomiędzy stronami WN i MA"), 0, r.a2},
        {"blocked", 3, r.a3, QStringLiteral("Dokument księgowy został zablokowany przed księgowaniem!!"), 0, r.a3},
        {"complete, the last row", 3, r.a4, {}, 1, r.a4},
        {"closed month", 5, r.maj, QStringLiteral("Miesiąc jest zamknięty, nie można wykona operacji księgowych"), 0, r.maj},
    };
    for (const Przypadek &p : przypadki) {
        r.wybierz(o, p.okres);
        r.stan(o, p.dokument);
        o->grdGrid->setFocus();
        // The record of boxes is emptied before each key press, so the count of 0 or 1 belongs to
        // this case alone.
        r.boxes.clear();
        QTest::keyClick(o->grdGrid, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(r.boxes.count(), p.komunikat.isEmpty() ? 0 : 1) << p.nazwa << r.boxes.texts().join('|').toStdString();
        if (!p.komunikat.isEmpty() && r.boxes.count()) {
            EXPECT_EQ(r.boxes.last().text, p.komunikat) << p.nazwa;
        }
        EXPECT_EQ(r.zaksiegowany(p.dokument), p.zaksiegowany) << p.nazwa;
        EXPECT_EQ(r.biezacy(o), p.nastepny) << p.nazwa;
    }
    // Ctrl+K on a document booked by another user takes the booking back after a question,
    // and the list stays where it is.
    r.wybierz(o, 3);
    // A1 has been booked since the first case, so the same key now works in the opposite
    // direction.
    r.stan(o, r.a1);
    r.boxes.clear();
    r.boxes.answer(Button::Yes);
    QTest::keyClick(o->grdGrid, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(r.boxes.last().text, QStringLiteral("Dokument został wprowadzony przez innego użytkownika. Kontynuować?"));
    EXPECT_EQ(r.zaksiegowany(r.a1), 0);
    EXPECT_EQ(r.biezacy(o), r.a1);
}

TEST(DokumentyRejestr, BookingAllCompleteBooksOnlyTheSessionPeriodAfterTheCountQuestion)
{
    Rejestr r;
    r.zrownowazony(r.a1);
    r.zrownowazony(r.a3);
    r.dekret(r.a4, 1, QStringLiteral("130"), QString(), QStringLiteral("5.00"));
    r.zrownowazony(r.maj);
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    // Puts the shown period and the session's period apart: the list shows May while March is the
    // period to be booked. M1 is complete and would be counted if the tree decided.
    r.wybierz(o, 5); // another period in the tree changes nothing of what is booked
    r.stan(o, r.maj);
    // No comes first and must leave the database untouched; the second pass then meets the same
    // two documents, A1 and A3, and asks about the same count.
    for (const Button odpowiedz : {Button::No, Button::Yes}) {
        r.boxes.clear();
        // The answer has to be queued before the key press, because the box opens and is answered
        // while the key is being handled.
        r.boxes.answer(odpowiedz);
        QTest::keyClick(o->grdGrid, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(r.boxes.count(), 1);
        EXPECT_EQ(r.boxes.last().text,
                  QStringLiteral("Ilość dokumentów gotowych do zaksięgowania : 2\n.Czy na pewno chcesz zaksiegować?"));
        const int booked = odpowiedz == Button::Yes ? 1 : 0;
        EXPECT_EQ(r.zaksiegowany(r.a1), booked);
        EXPECT_EQ(r.zaksiegowany(r.a3), booked);
        EXPECT_EQ(r.zaksiegowany(r.a2), 0) << "no postings";
        EXPECT_EQ(r.zaksiegowany(r.a4), 0) << "incomplete";
        EXPECT_EQ(r.zaksiegowany(r.maj), 0) << "not the session's period";
    }
    // Booking the whole period reads the list again or not, but it may not move the user: May
    // stays chosen with M1 current.
    EXPECT_EQ(r.biezacy(o), r.maj);
    r.wybierz(o, 3);
    r.stan(o, r.a1);
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger(), 1) << "the list shows the booking";
}

TEST(DokumentyRejestr, DeletingABookedDocumentShowsTheDatabasesMessageAndKeepsIt)
{
    Rejestr r;
    r.zrownowazony(r.a2);
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {r.a2});
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a2);
    o->grdGrid->setFocus();
    r.boxes.answer(Button::Yes);
    QTest::keyClick(o->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    // Two boxes: the question answered with Yes, then the refusal. The refusal comes from the
    // database itself, so the register has to pass the message on and keep its row.
    ASSERT_EQ(r.boxes.count(), 2) << r.boxes.texts().join('|').toStdString();
    EXPECT_EQ(r.boxes.boxes()[0].text, QStringLiteral("Czy chcesz usunąć ten dokument księgowy?"));
    EXPECT_TRUE(r.boxes.last().text.contains(QStringLiteral("Dokument jest już zaksięgowany"))) << r.boxes.last().text.toStdString();
    EXPECT_EQ(r.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {r.a2}).toInt(), 1);
    EXPECT_TRUE(r.ids(o).contains(r.a2));
    // An unbooked one goes, and the list goes on without it.
    r.stan(o, r.a3);
    r.boxes.clear();
    r.boxes.answer(Button::Yes);
    QTest::keyClick(o->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    // Only the question this time; a second box would mean that the deletion had been refused.
    EXPECT_EQ(r.boxes.count(), 1);
    EXPECT_EQ(r.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {r.a3}).toInt(), 0);
    EXPECT_EQ(r.ids(o), (QList<int>{r.a1, r.a2, r.a4}));
}

TEST(DokumentyRejestr, InsAndF2OpenTheEditorWhichComesBackOnTheSavedDocumentAndABookedOneIsReadOnly)
{
    Rejestr r;
    r.zrownowazony(r.a2);
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {r.a2});
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a1);
    QTest::keyClick(o->grdGrid, Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << r.boxes.texts().join('|').toStdString();
    EXPECT_FALSE(d->bEdycja);
    // The register is disabled while the editor is open and enabled again once the editor has
    // closed, which the checks after saving and after cancelling rely on.
    EXPECT_FALSE(o->isEnabled()) << "the register waits for the editor";
    // Another window handing the work to the register meanwhile does not use up the hand-back.
    o->FormActivate();
    // The expectation of a result is still pending: had this activation used it up, the one after
    // saving would not have moved to the new document.
    EXPECT_EQ(o->iAktywacja, 1);
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled()) << r.boxes.texts().join('|').toStdString();
    // The new document's ID is not known beforehand, so the highest one is taken. The next check,
    // that it exceeds the last document of the fixture, rules out taking an old document for the
    // new one.
    const int nowy = r.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toInt();
    ASSERT_GT(nowy, r.bo);
    EXPECT_EQ(r.wartosc(QStringLiteral("SELECT ID_OKRESU FROM JV_DOKUMENTY WHERE ID = ?"), {nowy}).toInt(), 3);
    EXPECT_EQ(o->Tag, nowy);
    // The register becomes the working window again, as when the editor's frame goes.
    r.glowne->mdiArea()->setActiveSubWindow(o->subWindow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.ids(o).contains(nowy));
    EXPECT_EQ(r.biezacy(o), nowy) << "back on the saved document";

    // F2 on a booked document: the editor shows it without letting it change.
    r.stan(o, r.a2);
    o->grdGrid->setFocus();
    QTest::keyClick(o->grdGrid, Qt::Key_F2);
    // Fetched again, since the pointer kept from the first part belonged to an editor that has
    // been closed.
    d = frmDokumentyDane;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->bEdycja);
    EXPECT_EQ(d->iIdDokumentu, r.a2);
    EXPECT_FALSE(d->cmbKod->isEnabled());
    EXPECT_FALSE(d->edtIndeksDok->isEnabled());
    d->actAnuluj->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());
    // Cancelling leaves 0 in Tag and so overwrites the ID the earlier saving put there; otherwise
    // the register would jump to that document once more.
    EXPECT_EQ(o->Tag, 0);
}

TEST(DokumentyRejestr, F11ListsThePostingsOfTheShownPeriodAndTheRegisterWaitsForTheList)
{
    Rejestr r;
    r.zrownowazony(r.a1);
    r.zrownowazony(r.a3, QStringLiteral("7.00"));
    r.zrownowazony(r.maj);
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a1);
    o->grdGrid->setFocus();
    QTest::keyClick(o->grdGrid, Qt::Key_F11);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *w = frmWykazDekretow;
    ASSERT_TRUE(w) << r.boxes.texts().join('|').toStdString();
    EXPECT_EQ(r.boxes.count(), 0) << r.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(w->sWarunek.contains(QStringLiteral("a.ID_OKRESU = 3"))) << w->sWarunek.toStdString();
    EXPECT_EQ(w->sZakres, r.wezel(o, 3)->text(0));
    QStringList numery;
    for (w->queData->first(); !w->queData->eof(); w->queData->next())
        numery << w->queData->fieldByName(QStringLiteral("NUMER_DOK")).asString();
    // The window has one row for each posting it lists, so a document's number may occur more than
    // once. Duplicates go and the rest is sorted, which makes the comparison independent of the
    // window's own order.
    numery.removeDuplicates();
    numery.sort();
    EXPECT_EQ(numery, (QStringList{QStringLiteral("A1"), QStringLiteral("A3")})) << "March's documents, not May's";
    EXPECT_FALSE(o->isEnabled());
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(o->isEnabled());
}

// A picture of the register, on request.
KELM_PICTURE(DokumentyRejestr, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Rejestr r;
    r.zrownowazony(r.a1, QStringLiteral("1234.56"));
    r.dekret(r.a2, 1, QStringLiteral("130"), QString(), QStringLiteral("5.00"));
    r.zrownowazony(r.a3);
    r.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, OPIS = ? WHERE ID = ?"),
          {QStringLiteral("Wyciąg bankowy nr 12 — zapłata za fakturę"), r.a3});
    TfrmDokumenty *o = r.otworz();
    ASSERT_TRUE(o);
    r.stan(o, r.a3);
    // Lets the pending layout and paint events run, so the picture shows the finished window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.glowne->grab().save(folder + QStringLiteral("/dokumenty.png")));
}

} // namespace
