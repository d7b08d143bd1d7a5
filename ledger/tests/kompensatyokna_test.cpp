// The compensation windows as a bookkeeper uses them: the list of counterparties to offset,
// marking items in the creation window (totals, the refusals of unbalanced or unnumbered
// compensations), the compensation written and shown, posted into a new document through the
// data window, and the register's delete refused for a posted one or without the right.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"
#include "testing/menuklawisze.h"

#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/settlements/tfrmkompensata.h"
#include "ledger/settlements/tfrmkompensatadane.h"
#include "ledger/settlements/tfrmkompensatarozl.h"
#include "ledger/settlements/tfrmkompensatasymul.h"
#include "ledger/settlements/tfrmkompensatazmiana.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

struct Okna : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    int kontr = 0, nal = 0, zob = 0, dok = 0;
    // These are ids of settlement items in JV_ROZRACHUNKI, not of the postings in JV_DEKRETY that
    // produced them. The creation window finds its rows by them, and JV_KOMPENSATA_POZ refers to
    // them.
    int fv = 0, fz = 0, wplata = 0;

    // The order matters: the counterparty and the two parent accounts must exist before
    // analityczne() can bind the analytic accounts, and dok must be set before pozycja() posts
    // into it. The main window comes last, after the commit, so the windows opened in it start on
    // complete data.
    Okna()
    {
        kontr = kontrahent(QStringLiteral("00007"), QStringLiteral("Kowalski"));
        nal = konto(QStringLiteral("200"), 0, 1);
        zob = konto(QStringLiteral("210"), 0, 1);
        analityczne(QStringLiteral("200-00007"), nal);
        analityczne(QStringLiteral("210-00007"), zob);
        sql(QStringLiteral("UPDATE JV_PARAMETRY SET ID_KONTO_NAL = ?, ID_KONTO_ZOB = ?"), {nal, zob});
        // Called after the update so that the parameters fetched here already name the two parent
        // accounts just created.
        dmFinanse->vPobierzParametryJV();
        dok = dokument();
        fv = pozycja(QStringLiteral("200-00007"), QString(), QStringLiteral("150.00"), QStringLiteral("FV/1"));
        wplata = pozycja(QString(), QStringLiteral("200-00007"), QStringLiteral("40.00"), QStringLiteral("FV/1"));
        fz = pozycja(QString(), QStringLiteral("210-00007"), QStringLiteral("110.00"), QStringLiteral("FZ/1"));
        // commitRetaining() makes the seeded rows visible to other transactions while this one
        // stays usable for the test's further statements.
        dmMain->tsnGlowna->commitRetaining();
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // Children are closed first, then their deferred deletions are forced through, because no
    // event loop runs here that would carry them out. Only then does the main window go. The
    // Ksiegi base is destroyed after this body, so the windows are gone before the books they
    // read.
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Makes an account under nad and ties it to the counterparty with a separate update. The tie
    // lives in the two SLOWNIK columns, not in the symbol, so an account named 200-00007 is
    // unbound until this update runs. It uses kontr, which must already be set.
    void analityczne(const QString &symbol, int nad)
    {
        const int id = konto(symbol, nad, 1);
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontr, id});
    }
    // Posts one line into dok and gives back its settlement item. The side that is not used gets
    // an empty string: the invoice passes only wn, the payment only ma. MIN keeps the query to a
    // single row however many items the posting has.
    int pozycja(const QString &wn, const QString &ma, const QString &kwota, const QString &rach)
    {
        const int d = dekret(dok, 1, wn, ma, kwota, rach);
        return wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {d}).toInt();
    }
    // Only looks for a window that is already open and opens none. The result is null both when no
    // child is found and when the child found is of another class, so the callers check it before
    // use.
    template <class T>
    T *okno(const char *klasa)
    {
        return qobject_cast<T *>(glowne->findMdiChild(QString::fromLatin1(klasa)));
    }
    // Walks the bookkeeper's way to the creation window: opens the list, sets its date, applies it
    // and presses Enter on the current row. It expects exactly one counterparty in the list, so it
    // suits tests that add no second one. Null means that one of the two windows did not open.
    TfrmKompensataSymul *tworzenie()
    {
        dmFinanse->vKompensataRozlMDI(qApp);
        auto *lista = okno<TfrmKompensataRozl>("TfrmKompensataRozl");
        if (!lista)
            return nullptr;
        // As at today: the items of the day count.
        lista->calData->setSelectedDate(QDate::currentDate());
        lista->actZastosuj->trigger();
        // The whole result is fetched first so that the count covers every row.
        lista->queData->fetchAll();
        EXPECT_EQ(lista->queData->recordCount(), 1);
        // Enter on the counterparty's row opens its creation window.
        lista->grdGrid->setFocus();
        QTest::keyClick(lista->grdGrid, Qt::Key_Return);
        return okno<TfrmKompensataSymul>("TfrmKompensataSymul");
    }
    // Moves the list's cursor to the item, since marking and F2 work on the current row. False
    // means the item is not in the list, which is also how a test checks whether an item is
    // offered.
    static bool naPozycji(TfrmKompensataSymul *w, int idRoz)
    {
        return w->queData->locate(QStringLiteral("ID_ROZ"), idRoz);
    }
};

// Calls iRozlicz() four times on one window: with unequal sides, with an empty number, with
// everything in order, and again with a number now taken. The refusals return 0 and the success
// returns the new compensation's id, which the rest of the test posts and then tries to delete.
TEST(KompensatyOkna, MarkingItemsKeepsTheTotalsAndCreatesTheCompensation)
{
    Okna t;
    TfrmKompensataSymul *w = t.tworzenie();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edtKompNumer->text(), QStringLiteral("00001"));
    // The invoice and the payment on the receivable account: 150.00 - 40.00.
    ASSERT_TRUE(Okna::naPozycji(w, t.fv));
    w->actZaznacz->trigger();
    ASSERT_TRUE(Okna::naPozycji(w, t.wplata));
    w->actZaznacz->trigger();
    // The payment is a credit on the receivable account, so it lowers the receivables instead of
    // counting as a liability: 150 - 40 = 110. The fields show a decimal comma, while the query
    // results further down use a point.
    EXPECT_EQ(w->edtNal->text(), QStringLiteral("110,00"));
    EXPECT_EQ(w->edtZob->text(), QStringLiteral("0,00"));
    t.boxes.clear();
    // Receivables stand at 110 and liabilities at 0, so the compensation is refused with a message
    // and 0 comes back.
    EXPECT_EQ(w->iRozlicz(), 0);
    EXPECT_EQ(t.boxes.last().text,
              QStringLiteral("Kwoty zobowiązań i należności nie zgadzają się!.Możesz zmienić kwotę przy pomocy F2."));
    ASSERT_TRUE(Okna::naPozycji(w, t.fz));
    w->actZaznacz->trigger();
    // With the 110.00 liability marked the difference is 110 - 110 = 0, so the next refusal can
    // come only from the number.
    EXPECT_EQ(w->edtRoz->text(), QStringLiteral("0,00"));
    // An empty number is refused before anything is written.
    w->edtKompNumer->clear();
    EXPECT_EQ(w->iRozlicz(), 0);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Numer kompensaty nie może być pusty!"));
    w->edtKompNumer->setText(QStringLiteral("00001"));
    t.boxes.clear();
    // The answer is queued before the call because the question is asked and answered inside
    // iRozlicz().
    t.boxes.answer(Button::Yes);
    const int id = w->iRozlicz();
    ASSERT_GT(id, 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The payment is written as a receivable row (NALEZNOSC 1) with its 40.00 on the credit side,
    // the way it was totalled. Sorting by item id gives the order in which the constructor posted
    // them: invoice, payment, liability.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT ID_ROZRACHUNEK, NALEZNOSC, KWOTA_WN, KWOTA_MA, ZOBOWIAZANIE FROM JV_KOMPENSATA_POZ "
                                       "WHERE ID_KOMPENSATA = ? ORDER BY ID_ROZRACHUNEK"),
                        {id}),
              (QStringList{QStringLiteral("%1 1 150.00 0.00 0").arg(t.fv), QStringLiteral("%1 1 0.00 40.00 0").arg(t.wplata),
                           QStringLiteral("%1 0 0.00 110.00 1").arg(t.fz)}));
    // Nothing in the test opens this window; a successful iRozlicz() does so itself, on the
    // compensation it has just written.
    auto *dane = t.okno<TfrmKompensataDane>("TfrmKompensataDane");
    ASSERT_NE(dane, nullptr);
    EXPECT_EQ(dane->edtNal->text(), QStringLiteral("110,00"));
    EXPECT_EQ(dane->edtZob->text(), QStringLiteral("110,00"));
    // The same number a second time is refused.
    t.boxes.clear();
    // The creation window still holds the number 00001, which now belongs to the compensation just
    // written, so this call is refused.
    EXPECT_EQ(w->iRozlicz(), 0);
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Numer kompensaty musi być unikalny!"));

    // The document editor handed back a new head: every line posted on the document's own date
    // (not the working date), the header linked, and the bookkeeper told where it went.
    const int nowy = t.dokument();
    const QDate dzien(ksiegi::kRok, 3, 10);
    // Guards the date check below: if the working date happened to be 10 March as well, lines
    // posted on the wrong one of the two dates would go unnoticed.
    ASSERT_NE(dmMain->PobierzProgramData().date(), dzien);
    // The number is fixed here because the message after posting quotes it.
    t.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET DATA_DOKUMENTU = ?, NUMER_DOK = 'PK/00007' WHERE ID = ?"),
          {QDateTime(dzien, QTime(0, 0)), nowy});
    dmMain->tsnGlowna->commitRetaining();
    t.boxes.clear();
    // The test calls the posting step directly with a document id, in place of going through the
    // document editor. The compensation was committed by then, and nowy has no lines yet.
    EXPECT_TRUE(dane->bKsiegujPozycje(nowy));
    EXPECT_EQ(t.boxes.texts(), QStringList{QStringLiteral("Kompensata 00001 została zaksięgowana w dokumencie PK/00007.")});
    // DISTINCT over the date part gives a single row only if all the posted lines share one day,
    // so one line on another date would add a row and fail the comparison.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT DISTINCT CAST(DATA_OP_GOSP AS DATE) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {nowy}),
              QStringList{dzien.toString(Qt::ISODate)});
    // Each item is posted on the opposite side of its account: the invoice's 150.00 debit becomes
    // a credit, while the 40.00 payment and the 110.00 liability become debits. Debits 40 + 110
    // equal the credit of 150. For FV/1 the old and new items together then come to 150 + 40 = 190
    // on either side.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA, NR_RACH FROM JV_DEKRETY "
                                       "WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                        {nowy}),
              (QStringList{QStringLiteral("- 200-00007 150.00 FV/1"), QStringLiteral("200-00007 - 40.00 FV/1"),
                           QStringLiteral("210-00007 - 110.00 FZ/1")}));
    EXPECT_EQ(dane->iDokument, nowy);
    // The offset items are settled with the items of their postings at once, each bill under
    // its own key.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT RACH_PAR, COUNT(*), SUM(KWOTA_WN), SUM(KWOTA_MA), COUNT(DISTINCT KLUCZ), "
                                       "IIF(MIN(KLUCZ) > 0, 'k', '-1'), MIN(PAROWANY), COUNT(DATA_ROZLICZENIA) FROM JV_ROZRACHUNKI GROUP BY RACH_PAR ORDER BY RACH_PAR")),
              (QStringList{QStringLiteral("FV/1 4 190.00 190.00 1 k 1 4"), QStringLiteral("FZ/1 2 110.00 110.00 1 k 1 2")}));

    // The register refuses to delete the posted compensation.
    dane->close();
    w->close();
    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    t.boxes.clear();
    // The compensation is now linked to the document nowy, and that link blocks the delete. The
    // count after it shows that the row itself is still there, beyond the refusal being reported.
    EXPECT_FALSE(rejestr->bUsunKompensate(id));
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Nie można usunąć wybranej kompensaty.\n Najpierw usuń dokument księgowy!."));
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_KOMPENSATA")).toInt(), 1);
}

// Enter and Space mark as Ins does; a user filter narrows the list, while every mark still
// counts and is written, and the data window's totals are the whole compensation's.
TEST(KompensatyOkna, KeysMarkAndAFilterHidesNoMark)
{
    Okna t;
    TfrmKompensataSymul *w = t.tworzenie();
    ASSERT_NE(w, nullptr);
    w->grdGrid->setFocus();
    // Return and Enter are different keys in Qt, the main one and the one on the numeric pad, so
    // both are tried. Each key gets its own item, and one that failed to mark would show in the
    // totals: without the payment the receivables would read 150,00.
    const std::pair<int, Qt::Key> klawisze[] = {{t.fv, Qt::Key_Return}, {t.wplata, Qt::Key_Space}, {t.fz, Qt::Key_Enter}};
    for (const auto &[pozycja, klawisz] : klawisze) {
        ASSERT_TRUE(Okna::naPozycji(w, pozycja));
        QTest::keyClick(w->grdGrid, klawisz);
    }
    EXPECT_EQ(w->edtNal->text(), QStringLiteral("110,00"));
    EXPECT_EQ(w->edtZob->text(), QStringLiteral("110,00"));
    // Space again unmarks.
    ASSERT_TRUE(Okna::naPozycji(w, t.wplata));
    QTest::keyClick(w->grdGrid, Qt::Key_Space);
    EXPECT_EQ(w->edtNal->text(), QStringLiteral("150,00"));
    // Marks the payment again, so the receivables return to 150 - 40 = 110 and the compensation
    // balances for the steps below.
    QTest::keyClick(w->grdGrid, Qt::Key_Space);

    // The filter hides the liability; its mark stays in the totals and in the compensation.
    w->m_filtr.iId = 7;
    // The condition is SQL text on the list's own columns and takes effect in vPrzebuduj(). It
    // leaves the two FV/1 items, the invoice and the payment, and drops the FZ/1 one.
    w->m_filtr.sWarunek = QStringLiteral("NUMER_RACH <> 'FZ/1'");
    w->vPrzebuduj();
    w->queData->fetchAll();
    EXPECT_EQ(w->queData->recordCount(), 2);
    // The only liability is now out of sight, yet the total still holds its 110. The totals
    // therefore follow the marks, not the rows on display, and the difference stays 0.
    EXPECT_EQ(w->edtZob->text(), QStringLiteral("110,00"));
    EXPECT_EQ(w->edtRoz->text(), QStringLiteral("0,00"));
    t.boxes.clear();
    t.boxes.answer(Button::Yes);
    const int id = w->iRozlicz();
    ASSERT_GT(id, 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    // All three rows are written, the hidden liability included. Were only the visible rows taken,
    // the compensation would hold 110 of receivables against nothing.
    EXPECT_EQ(t.wiersze(QStringLiteral("SELECT ID_ROZRACHUNEK, NALEZNOSC, KWOTA_WN, KWOTA_MA, ZOBOWIAZANIE FROM JV_KOMPENSATA_POZ "
                                       "WHERE ID_KOMPENSATA = ? ORDER BY ID_ROZRACHUNEK"),
                        {id}),
              (QStringList{QStringLiteral("%1 1 150.00 0.00 0").arg(t.fv), QStringLiteral("%1 1 0.00 40.00 0").arg(t.wplata),
                           QStringLiteral("%1 0 0.00 110.00 1").arg(t.fz)}));

    auto *dane = t.okno<TfrmKompensataDane>("TfrmKompensataDane");
    ASSERT_NE(dane, nullptr);
    dane->m_filtr.iId = 7;
    // This keeps the two receivable rows and hides the liability row, while the liabilities field
    // is still expected to show 110,00.
    dane->m_filtr.sWarunek = QStringLiteral("ZOBOWIAZANIE = 0");
    dane->vPrzebuduj();
    dane->queData->fetchAll();
    EXPECT_EQ(dane->queData->recordCount(), 2);
    EXPECT_EQ(dane->edtNal->text(), QStringLiteral("110,00"));
    EXPECT_EQ(dane->edtZob->text(), QStringLiteral("110,00"));
}

// A refused posting takes the document head the editor made with it: no empty document is left,
// the compensation stays unposted and its items open.
TEST(KompensatyOkna, ARefusedPostingLeavesNoDocumentHead)
{
    Okna t;
    // The row is written straight into the table with a fixed id, and its values follow the
    // table's column order. NULL in the second place and 0 in the sixth make it an unposted
    // compensation with no document.
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (5, NULL, ?, 'Próba', '00005', 0, CURRENT_DATE, 'T', CURRENT_DATE, "
                         "NULL, NULL)"),
          {t.kontr});
    // The receivable is taken at 110 although the invoice is for 150, so an item can be offset in
    // part. Against the 110 of the liability line below, the two sides balance.
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (1, 5, ?, 1, 110, 0, 0, NULL)"), {t.fv});
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (2, 5, ?, 0, 0, 110, 1, NULL)"), {t.fz});
    // The second line's posting is refused.
    t.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'Odmowa dekretu'"));
    // The right to use the exception is granted to all users, so the trigger can raise it
    // whichever user does the insert, and the message keeps its own text.
    t.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // Posting reverses the sides, so the first line credits 200-00007 and passes, and the second
    // debits 210-00007 and hits the condition. The refusal thus comes when one line has already
    // been inserted, which tests undoing a half-written document.
    t.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BI FOR JV_DEKRETY ACTIVE BEFORE INSERT POSITION 99 AS BEGIN "
                         "IF (NEW.NAZWA_WN = '210-00007') THEN EXCEPTION TEST_ODMOWA; END"));
    // Firebird puts new metadata into effect on commit, so the trigger has to be committed before
    // the posting is tried.
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    ASSERT_TRUE(rejestr->queData->locate(QStringLiteral("ID"), 5));
    rejestr->actPodglad->trigger();
    auto *dane = t.okno<TfrmKompensataDane>("TfrmKompensataDane");
    ASSERT_NE(dane, nullptr);

    // The head as the document editor leaves it: saved and committed.
    const int nowy = t.dokument();
    dmMain->tsnGlowna->commitRetaining();
    // Gathers the whole state into one row; RDB$DATABASE has a single row, which makes it a handy
    // source. The values are the document heads, its lines, the compensation's document id and
    // posted flag joined by a blank, and the open settlement items.
    const QString stan = QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?), "
                                        "(SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?), "
                                        "(SELECT COALESCE(ID_DOKUMENT, 0) || ' ' || ZAKSIEGOWANY FROM JV_KOMPENSATA WHERE ID = 5), "
                                        "(SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 0) FROM RDB$DATABASE");
    const QStringList przed = t.wiersze(stan, {nowy, nowy});
    // Reads as one head, no lines, document 0 and posted 0 for the compensation, and the three
    // items of the fixture open. It is asserted so that the comparison after the refusal starts
    // from a known state.
    ASSERT_EQ(przed, QStringList{QStringLiteral("1 0 0 0 3")});
    t.boxes.clear();
    EXPECT_FALSE(dane->bKsiegujPozycje(nowy));
    ASSERT_FALSE(t.boxes.texts().isEmpty());
    // The box carries the program's own sentence first and the database's reason somewhere after
    // it, so the two are checked separately and not as one exact text.
    EXPECT_TRUE(t.boxes.last().text.startsWith(QStringLiteral("Kompensata nie została zaksięgowana; dokument nie został utworzony.")))
        << t.boxes.last().text.toStdString();
    EXPECT_TRUE(t.boxes.last().text.contains(QStringLiteral("Odmowa dekretu"))) << t.boxes.last().text.toStdString();
    EXPECT_LE(dane->iDokument, 0);
    // Seen from a fresh transaction: what was committed.
    dmMain->tsnGlowna->commitRetaining();
    // Only the first number changes, from 1 to 0. The head had been committed before the call, so
    // rolling back the failed posting could not have removed it; it takes a delete that is itself
    // committed.
    EXPECT_EQ(t.wiersze(stan, {nowy, nowy}), QStringList{QStringLiteral("0 0 0 0 3")});
}

TEST(KompensatyOkna, DeletingNeedsTheDeleteRightAndAnUnpostedCompensation)
{
    // The same compensation is tried twice under different rights, with the register closed and
    // opened anew between the tries, so that the second window starts under the new rights.
    Okna t;
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (5, NULL, ?, 'Próba', '00005', 0, CURRENT_DATE, 'T', CURRENT_DATE, "
                         "NULL, NULL)"),
          {t.kontr});
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (1, 5, ?, 1, 10, 0, 0, NULL)"), {t.fv});
    // Adding and changing allowed, deleting not.
    t.uzytkownikZPrawami(QStringLiteral("TfrmKompensata"), 1, 1, 1, 0);
    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    EXPECT_FALSE(rejestr->bUsunKompensate(5));
    EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    rejestr->close();
    // Only the last argument differs from the first call: it is the right to delete.
    t.uzytkownikZPrawami(QStringLiteral("TfrmKompensata"), 1, 1, 1, 1);
    dmFinanse->vKompensataMDI(qApp);
    rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    t.boxes.clear();
    t.boxes.answer(Button::Yes);
    EXPECT_TRUE(rejestr->bUsunKompensate(5));
    EXPECT_EQ(t.boxes.last().text, QStringLiteral("Usunąć wybraną kompensatę?"));
    // The rows of the compensation go with its head. It was the only one in the books, so the
    // whole table must be empty.
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_KOMPENSATA_POZ")).toInt(), 0);
}

// The register's list has no period, booking or document-code criteria: it opens, and is
// built again after a delete, without an error box, showing what is left.
TEST(KompensatyOkna, TheRegisterOpensAndRebuildsWithoutAnError)
{
    Okna t;
    for (const int id : {5, 6})
        t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (?, NULL, ?, 'Próba', ?, 0, CURRENT_DATE, 'T', CURRENT_DATE, "
                             "NULL, NULL)"),
              {id, t.kontr, QStringLiteral("0000%1").arg(id)});
    dmMain->tsnGlowna->commitRetaining();
    t.boxes.clear();
    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Collects the numbers in the order shown. A query that is not open gives an empty list, so a
    // failed rebuild shows up as a plain mismatch. The walk leaves the cursor at the end, which is
    // why a row has to be located again before an action works on it.
    auto numery = [rejestr] {
        QStringList n;
        if (!rejestr->queData->active())
            return n;
        rejestr->queData->first();
        for (; !rejestr->queData->eof(); rejestr->queData->next())
            n << rejestr->queData->fieldByName(QStringLiteral("NUMER")).asString();
        return n;
    };
    EXPECT_EQ(numery(), (QStringList{QStringLiteral("00005"), QStringLiteral("00006")}));

    ASSERT_TRUE(rejestr->queData->locate(QStringLiteral("ID"), 5));
    t.boxes.answer(Button::Yes);
    rejestr->actUsun->trigger();
    // Comparing the full list of boxes, not just the last, also proves that the rebuild after the
    // delete raised no error of its own.
    EXPECT_EQ(t.boxes.texts(), QStringList{QStringLiteral("Usunąć wybraną kompensatę?")});
    EXPECT_EQ(numery(), QStringList{QStringLiteral("00006")});

    t.boxes.clear();
    rejestr->vOdswiez();
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(numery(), QStringList{QStringLiteral("00006")});
}

TEST(KompensatyOkna, SortingTheRegisterByPeriodFollowsThePeriodsNumbers)
{
    Okna t;
    // Periods 3 ("Marzec") and 12 ("Grudzień") sort the other way round by name.
    t.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET NAZWA = 'Marzec' WHERE ID = 3"));
    t.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET NAZWA = 'Grudzień' WHERE ID = 12"));
    // The document of period 12 is made first, so the order of insertion also differs from the
    // ascending order expected below and cannot pass for a sorted list.
    const int w12 = t.dokument(12), w3 = t.dokument(3);
    int id = 5;
    // The increment hangs on the insert by a comma, which runs it after the call, so the loop body
    // stays one statement. Compensation 5 gets the document of period 12, and 6 that of period 3.
    for (const int d : {w12, w3})
        t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (?, ?, ?, 'Próba', ?, 1, CURRENT_DATE, 'T', CURRENT_DATE, "
                             "NULL, NULL)"),
              {id, d, t.kontr, QStringLiteral("0000%1").arg(id)}), ++id;
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    auto okresy = [rejestr] {
        QStringList n;
        for (rejestr->queData->first(); !rejestr->queData->eof(); rejestr->queData->next())
            n << rejestr->queData->fieldByName(QStringLiteral("OKRES")).asString();
        return n;
    };
    // The title click takes a pointer to a column, so the test works on a copy found by field
    // name. If no column matches, the copy keeps its default name and the assertion after the loop
    // stops the test.
    ui::GridColumn kolumna;
    for (int i = 0; i < rejestr->grdGrid->dataColumnCount(); ++i)
        if (rejestr->grdGrid->dataColumnAt(i).fieldName == QLatin1String("OKRES"))
            kolumna = rejestr->grdGrid->dataColumnAt(i);
    ASSERT_EQ(kolumna.fieldName, QStringLiteral("OKRES"));
    rejestr->vKliknietoTytul(&kolumna);
    EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(okresy(), (QStringList{QStringLiteral("Marzec"), QStringLiteral("Grudzień")}));
    // A second click on the same title turns the order round, from 3, 12 to 12, 3.
    rejestr->vKliknietoTytul(&kolumna);
    EXPECT_EQ(okresy(), (QStringList{QStringLiteral("Grudzień"), QStringLiteral("Marzec")}));
}

// Enter on a row of the register opens the compensation; its posting shows the new document in
// the open document register at once.
TEST(KompensatyOkna, EnterOpensACompensationAndItsDocumentShowsInTheOpenRegister)
{
    Okna t;
    // A compensation of 10 March, made before the working day.
    const QDate dzien(ksiegi::kRok, 3, 10);
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (5, NULL, ?, 'Próba', '00005', 0, ?, 'T', CURRENT_DATE, "
                         "NULL, NULL)"),
          {t.kontr, QDateTime(dzien, QTime(0, 0))});
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (1, 5, ?, 1, 110, 0, 0, NULL)"), {t.fv});
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (2, 5, ?, 0, 0, 110, 1, NULL)"), {t.fz});
    dmMain->tsnGlowna->commitRetaining();
    // The document register is opened and given a period before anything is posted, and the test
    // never refreshes it afterwards. Finding the new document there at the end therefore shows
    // that the posting updated the open window.
    dmFinanse->vDokumentyMDI(qApp);
    auto *dokumenty = t.okno<TfrmDokumenty>("TfrmDokumenty");
    ASSERT_NE(dokumenty, nullptr);
    ASSERT_GT(dokumenty->treeOkresy->topLevelItemCount(), 0);
    dokumenty->vWybranoOkres(dokumenty->treeOkresy->topLevelItem(0));

    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    ASSERT_TRUE(rejestr->queData->locate(QStringLiteral("ID"), 5));
    rejestr->grdGrid->setFocus();
    QTest::keyClick(rejestr->grdGrid, Qt::Key_Return);
    auto *dane = t.okno<TfrmKompensataDane>("TfrmKompensataDane");
    ASSERT_NE(dane, nullptr);
    EXPECT_EQ(dane->iKompensata, 5);
    // The register is disabled while the data window it opened is up.
    EXPECT_FALSE(rejestr->isEnabled());
    // Ctrl+K opens the editor of the compensation's new document; closed unsaved, nothing is posted.
    dane->grdGrid->setFocus();
    QTest::keyClick(dane->grdGrid, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_NE(frmDokumentyDane, nullptr) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The new document is proposed on the compensation's day, in its month.
    ASSERT_NE(dmMain->PobierzProgramData().date(), dzien);
    EXPECT_EQ(frmDokumentyDane->queDok()->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date(), dzien);
    // The period in the record and the one selected in the combo box are checked apart, since the
    // record could hold month 3 while the box showed another.
    EXPECT_EQ(frmDokumentyDane->queDok()->fieldByName(QStringLiteral("ID_OKRESU")).asInteger(), 3);
    EXPECT_EQ(frmDokumentyDane->cmbOkres->currentData().toInt(), 3);
    t.boxes.clear();
    // No is queued for the question about the unsaved document, and must be in place before
    // close() asks it. The deferred deletion is then forced through, so the editor is really gone
    // when the data window is checked for being usable again.
    t.boxes.answer(Button::No);
    frmDokumentyDane->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dane->isEnabled());
    EXPECT_LE(dane->iDokument, 0) << t.boxes.texts().join(QLatin1Char('|')).toStdString();

    // The head as the document editor leaves it, then the postings.
    const int nowy = t.dokument();
    dmMain->tsnGlowna->commitRetaining();
    ASSERT_TRUE(dane->bKsiegujPozycje(nowy));
    EXPECT_TRUE(dokumenty->queData->locate(QStringLiteral("ID"), nowy));
    // No FZ/1 item may stay open: the liability of 110 and the 110 posted against it are settled
    // together.
    EXPECT_EQ(t.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 0 AND RACH_PAR = 'FZ/1'")).toInt(), 0);
}

// An item dated on the chosen day is offered, and so are the items an analytic account held
// before it was bound to its counterparty.
TEST(KompensatyOkna, ItemsOfTheDayAndOfAnAccountBoundLaterAreOffered)
{
    Okna t;
    const int nowak = t.kontrahent(QStringLiteral("00008"), QStringLiteral("Nowak"));
    // Both accounts are made without a counterparty, and the two items are posted while they are
    // still unbound. The update that binds them comes only after that, which is the case under
    // test.
    const int n = t.konto(QStringLiteral("200-00008"), t.nal, 1), z = t.konto(QStringLiteral("210-00008"), t.zob, 1);
    const int fv = t.pozycja(QStringLiteral("200-00008"), QString(), QStringLiteral("70.00"), QStringLiteral("FV/8"));
    const int fz = t.pozycja(QString(), QStringLiteral("210-00008"), QStringLiteral("30.00"), QStringLiteral("FZ/8"));
    t.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID IN (?, ?)"), {nowak, n, z});
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->vKompensataRozlMDI(qApp);
    auto *lista = t.okno<TfrmKompensataRozl>("TfrmKompensataRozl");
    ASSERT_NE(lista, nullptr);
    lista->calData->setSelectedDate(QDate::currentDate());
    lista->actZastosuj->trigger();
    // Each row is joined into one text of code, receivables and liabilities. 00007 comes from the
    // fixture with 110.00 on both sides; 00008 has 70.00 against 30.00, so a counterparty is
    // listed even when its sides differ.
    QStringList wiersze;
    for (lista->queData->first(); !lista->queData->eof(); lista->queData->next())
        wiersze << QStringList{lista->queData->fieldByName(QStringLiteral("SYMBOL")).asString(),
                               lista->queData->fieldByName(QStringLiteral("SALDO_NAL")).asString(),
                               lista->queData->fieldByName(QStringLiteral("SALDO_ZOB")).asString()}
                       .join(QLatin1Char(' '));
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("00007 110.00 110.00"), QStringLiteral("00008 70.00 30.00")}));
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), nowak));
    lista->actPodglad->trigger();
    auto *w = t.okno<TfrmKompensataSymul>("TfrmKompensataSymul");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Okna::naPozycji(w, fv));
    EXPECT_TRUE(Okna::naPozycji(w, fz));
    // The day before: nothing of the day.
    w->close();
    // All the items are dated today, so moving the date one day back must empty the list for both
    // counterparties.
    lista->calData->setSelectedDate(QDate::currentDate().addDays(-1));
    lista->actZastosuj->trigger();
    EXPECT_TRUE(lista->queData->isEmpty());
}

// F2 on an item opens the change of its amount and remark with the cursor in the amount; F1
// there shows the help page, the amount is typed with blanks between its digit groups, Ctrl+S
// takes it and the remark, Esc leaves the mark as it was.
TEST(KompensatyOkna, F2ChangesTheAmountAndRemarkOfAnItemFromTheKeyboard)
{
    Okna t;
    TfrmKompensataSymul *w = t.tworzenie();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Okna::naPozycji(w, t.fz));
    // The cases run in order on the same item and build on each other: the Esc case expects to
    // find the amount and remark that the Ctrl+S case left. klawisze runs while the dialog is
    // open; zob and uwagi are what the creation window must hold once it has closed.
    struct Przypadek {
        const char *opis;
        std::function<void(TfrmKompensataZmiana *)> klawisze;
        const char *zob;
        const char *uwagi;
    } przypadki[] = {
        {"Ctrl+S",
         [](TfrmKompensataZmiana *d) {
             EXPECT_EQ(d->windowTitle(), QStringLiteral("Zmiana warunków tworzeonej kompensaty"));
             EXPECT_EQ(klawiatura::fokus(), d->edtKwota) << "the dialog opens in the amount";
             // The item has not been marked yet, so the dialog starts from 0,00 and not from the
             // item's own 110,00.
             EXPECT_EQ(d->edtKwota->text(), QStringLiteral("0,00"));
             klawiatura::klawisz(Qt::Key_F1);
             ui::HelpWindow *pomoc = ui::HelpWindow::instance();
             ASSERT_NE(pomoc, nullptr) << "F1 shows the help";
             EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/J_V/PlanKontDane.html"));
             // The help window is removed and the amount field clicked again, so that the keys
             // typed next go to the dialog.
             delete pomoc;
             klawiatura::kliknijW(d->edtKwota);
             d->edtKwota->selectAll();
             // The blank between the digits is accepted as a group separator and the missing digit
             // is filled in, so 1 060,5 comes back as 1 060,50. The amount also counts in the
             // liabilities total, although the item was not marked beforehand.
             klawiatura::pisz(QStringLiteral("1 060,5"));
             klawiatura::klawisz(Qt::Key_Tab);
             EXPECT_EQ(klawiatura::fokus(), d->edtUwagi);
             klawiatura::pisz(QStringLiteral("Czesc"));
             klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
         },
         "1 060,50", "Czesc"},
        {"Esc",
         [](TfrmKompensataZmiana *d) {
             EXPECT_EQ(klawiatura::fokus(), d->edtKwota);
             EXPECT_EQ(d->edtKwota->text(), QStringLiteral("1 060,50"));
             EXPECT_EQ(d->edtUwagi->text(), QStringLiteral("Czesc"));
             // The 5 changes the field but is dropped by Esc, so the total must still read 1
             // 060,50 afterwards.
             klawiatura::pisz(QStringLiteral("5"));
             klawiatura::klawisz(Qt::Key_Escape);
         },
         "1 060,50", "Czesc"},
    };
    for (const Przypadek &p : przypadki) {
        // Without this flag a dialog that never opened would pass unnoticed, because the checks
        // inside the handler would simply not run.
        bool bPokazany = false;
        // The handler has to be in place before F2 is pressed, because it does its work while the
        // dialog is up. It rejects a dialog its keys failed to close, so that one failed case does
        // not block the next.
        auto dialog = testenv::whenDialogShown([&](QDialog *d) {
            auto *z = qobject_cast<TfrmKompensataZmiana *>(d);
            ASSERT_NE(z, nullptr) << p.opis;
            bPokazany = true;
            p.klawisze(z);
            if (d->isVisible()) {
                ADD_FAILURE() << p.opis << ": the dialog is still open";
                d->reject();
            }
        });
        klawiatura::kliknijW(w->grdGrid);
        klawiatura::klawisz(Qt::Key_F2);
        EXPECT_TRUE(bPokazany) << p.opis;
        EXPECT_EQ(w->edtZob->text(), QString::fromUtf8(p.zob)) << p.opis;
        EXPECT_EQ(w->znaki.value(t.fz).sUwagi, QString::fromUtf8(p.uwagi)) << p.opis;
    }
}

// Saves three pictures of the main window: the list of candidates, the creation window with the
// invoice marked, and the register. Events are processed before each grab so that the windows are
// laid out and painted.
KELM_PICTURE(KompensatyOkna, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Okna t;
    // The offset candidates as they open, before their counterparty's window.
    dmFinanse->vKompensataRozlMDI(qApp);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/kompensaty-kandydaci.png")));
    // The list is closed and its deletion forced through, so that tworzenie() opens a new one
    // instead of meeting the old.
    if (ui::MdiChild *lista = t.glowne->findMdiChild(QStringLiteral("TfrmKompensataRozl")))
        lista->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfrmKompensataSymul *w = t.tworzenie();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Okna::naPozycji(w, t.fv));
    w->actZaznacz->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/kompensata-tworzenie.png")));
    w->close();
    dmFinanse->vKompensataMDI(qApp);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/kompensaty.png")));
}

// Each compensation window's pop-up menu holds its own commands, the refresh among them, above
// the frame's column list, export and filter.
TEST(KompensatyOkna, TheWindowsMenusHoldTheirCommandsInOrder)
{
    Okna t;
    t.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (5, NULL, ?, 'Próba', '00005', 0, CURRENT_DATE, 'T', CURRENT_DATE, "
                         "NULL, NULL)"),
          {t.kontr});
    dmMain->tsnGlowna->commitRetaining();
    // The part that all four windows share, added to the end of each expected menu. An entry is
    // its text and shortcut split by a bar, and a lone hyphen is the separator between the
    // window's own commands and the shared ones.
    const QStringList ogon{QStringLiteral("-"), QStringLiteral("Lista kolumn|Ctrl+L"),
                           QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F")};
    TfrmKompensataSymul *w = t.tworzenie();
    ASSERT_NE(w, nullptr);
    // tworzenie() leaves the list open behind the creation window, so both menus can be read
    // without opening it again.
    auto *lista = t.okno<TfrmKompensataRozl>("TfrmKompensataRozl");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(lista->PopUp),
              QStringList({QStringLiteral("Rozliczanie kompensaty|Ctrl+R"), QStringLiteral("Odśwież|F5"),
                           QStringLiteral("Drukuj|Ctrl+P")}) + ogon);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(w->PopUp),
              QStringList({QStringLiteral("Wylicz kompenstay|Ctrl+R"), QStringLiteral("Odśwież|F5"),
                           QStringLiteral("Wyczysc|Ctrl+Del"), QStringLiteral("Zaznacz / odznacz|Ins"),
                           QStringLiteral("Drukuj|Ctrl+P")}) + ogon);
    w->close();
    QCoreApplication::processEvents();

    dmFinanse->vKompensataMDI(qApp);
    auto *rejestr = t.okno<TfrmKompensata>("TfrmKompensata");
    ASSERT_NE(rejestr, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(rejestr->PopUp),
              QStringList({QStringLiteral("Dodaj kompensatę|Ins"), QStringLiteral("Usuń kompensatę|Ctrl+Del"),
                           QStringLiteral("Podgląd|F2"), QStringLiteral("Odśwież|F5"), QStringLiteral("Drukuj|Ctrl+P")}) +
                  ogon);
    ASSERT_TRUE(rejestr->queData->locate(QStringLiteral("ID"), 5));
    rejestr->actPodglad->trigger();
    auto *dane = t.okno<TfrmKompensataDane>("TfrmKompensataDane");
    ASSERT_NE(dane, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(dane->PopUp),
              QStringList({QStringLiteral("Drukuj|Ctrl+P"), QStringLiteral("Odśwież|F5")}) + ogon);
    EXPECT_EQ(dane->btnAnuluj->toolTip(), QStringLiteral("Esc - Anuluj"));
}

} // namespace
