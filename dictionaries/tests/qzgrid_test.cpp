// The list and record editor bases on a list of banks of a real company database.

#include "oknatestowe.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/imagelist.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "testing/dbfixture.h"

namespace {

using okna::Stol;
using okna::TfrmTestBanki;
using testenv::Button;

using klawiatura::wpisz;

// The list shows the dataset of its editor, so the name of its current row is read from there.
// Tests use it to see where the list stands after a sort, a search or a save.
QString nazwa(TfrmTestBanki *l)
{
    return l->frmDane->queDane->fieldByName(QStringLiteral("NAZWA")).asString();
}

// Position of a field among the grid's data columns, or -1 when the grid has no such column.
int kolumna(TfrmTestBanki *l, const QString &pole)
{
    for (int i = 0; i < l->grdGrid->dataColumnCount(); ++i)
        if (l->grdGrid->dataColumnAt(i).fieldName == pole)
            return i;
    return -1;
}

// Emits the header's signal directly, without a mouse click. The field has to be one of the grid's
// columns, otherwise the signal would carry -1.
void kliknijTytul(TfrmTestBanki *l, const QString &pole)
{
    emit l->grdGrid->titleClicked(kolumna(l, pole));
}

TEST(QZGrid, BarButtonsShowTheirOwnFacesNotThePopUpsPictures)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    const ui::ImageList *przyciski = dmMain->PobierzPrzyciski();
    // The highest picture number used below is 11, so the list needs at least twelve pictures.
    ASSERT_GT(przyciski->count(), 11);
    // Draws the icon at the size the button uses and converts it to one fixed format. The expected
    // picture is converted the same way, because images in different formats do not compare as
    // equal.
    const auto twarz = [](const QToolButton *b) {
        return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const struct {
        QToolButton *przycisk;
        int obraz;
    } przypadki[] = {{l->btnDodaj, 2}, {l->btnUsun, 1}, {l->btnZmien, 3}, {l->btnDrukuj, 11}, {l->btnWybierz, 4}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przycisk->objectName().toStdString());
        EXPECT_EQ(twarz(p.przycisk), przyciski->image(p.obraz).convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(QZGrid, TitleClicksSortInPolishOrderBothWaysAndKeepTheCurrentRow)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    // The order to expect: lubelski, in lower case, stands among the capitals because of the
    // upper-casing, and Ł and Ś have places of their own after L and before Z.
    const QStringList rosnaco{QStringLiteral("Alfa"), QStringLiteral("Bank 'Pod Dębem'"), QStringLiteral("lubelski"),
                              QStringLiteral("Łódzki"), QStringLiteral("Śląski"), QStringLiteral("Zachodni")};
    EXPECT_EQ(s.nazwy(l), rosnaco);

    // The list is placed on a row in the middle, so that falling back to the first or the last row
    // after sorting would be noticed.
    ASSERT_TRUE(l->frmDane->queDane->locate(QStringLiteral("NAZWA"), QStringLiteral("Łódzki")));
    kliknijTytul(l, QStringLiteral("NAZWA")); // the sort column: the order turns round
    EXPECT_FALSE(l->bRosnaco);
    EXPECT_EQ(l->frmDane->queDane->sql().value(2), "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK DESC");
    // The six names are all different, so the descending order is the exact reverse of the
    // ascending one.
    QStringList malejaco = rosnaco;
    std::reverse(malejaco.begin(), malejaco.end());
    EXPECT_EQ(s.nazwy(l), malejaco);
    EXPECT_EQ(nazwa(l), "Łódzki") << "the row current before the sort stays current";

    // A different column starts ascending again, although the last order was descending. ID is a
    // number, so its order line has neither UPPER nor a collation.
    kliknijTytul(l, QStringLiteral("ID")); // another column: ascending, no upper-casing
    EXPECT_TRUE(l->bRosnaco);
    EXPECT_EQ(l->frmDane->queDane->sql().value(2), "ORDER BY ID ASC");
    EXPECT_EQ(l->sSzukana, "ID");
    EXPECT_EQ(l->grdGrid->selectedIndex(), kolumna(l, QStringLiteral("ID")));
    EXPECT_EQ(s.nazwy(l).first(), "Zachodni");
    // The current row survives a change of column as well as a change of direction.
    EXPECT_EQ(nazwa(l), "Łódzki");
}

// A click the list cannot follow leaves it read in its order, with its arrow and search where
// they were, and says so in Polish: it no longer stands empty, or unsorted under a moved arrow.
TEST(QZGrid, AnOrderTheListCannotTakeLeavesItInItsOrderAndSaysSo)
{
    // Two ways to fail. In the first the clicked column exists in the grid but not in the
    // statement. In the second the column is fine, but the statement has no separate line for its
    // order.
    struct Przypadek {
        const char *nazwa;
        const char *pole;
        bool bDwieLinie; // the statement carries its order in its select
        const char *wKomunikacie;
    } przypadki[] = {
        {"ColumnTheStatementCannotOrderBy", "BRAK",  false,
         "Nie można ułożyć listy według kolumny „Brak”; lista wraca do poprzedniej kolejności."},
        {"StatementWithoutItsOrderLine", "KONTO", true,
         "Nie można ułożyć listy według kolumny „Numer rachunku”: zapytanie listy nie ma miejsca na kolejność."},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Stol s;
        TfrmTestBanki *l = s.lista();
        fb::Query *q = l->frmDane->queDane;
        QList<ui::GridColumn> kolumny = l->grdGrid->columns();
        // Added in both cases, though only the first one clicks it.
        kolumny.append(ui::GridColumn(QStringLiteral("BRAK"), QStringLiteral("Brak"), 60));
        l->grdGrid->setColumns(kolumny);
        if (p.bDwieLinie) {
            q->close();
            q->setSql(QStringList{q->sql().at(0) + QStringLiteral(" ORDER BY UPPER(NAZWA) COLLATE PXW_PLK ASC"), QString()});
            q->open();
        }
        // Rows and statement are recorded after the preparation and before the click, so the
        // comparison covers just what the click changed.
        const QStringList przed = s.nazwy(l);
        const QStringList liniePrzed = q->sql();
        ASSERT_EQ(przed.size(), 6);
        testenv::Responder boxes;
        kliknijTytul(l, QString::fromLatin1(p.pole));
        EXPECT_TRUE(q->active());
        EXPECT_EQ(s.nazwy(l), przed);
        EXPECT_EQ(q->sql(), liniePrzed);
        EXPECT_TRUE(l->bRosnaco);
        EXPECT_EQ(l->sSzukana, "NAZWA");
        ASSERT_EQ(boxes.count(), 1);
        // Only the beginning is compared; whatever may follow it is not part of this check.
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(p.wKomunikacie))) << boxes.last().text.toStdString();
    }
}

TEST(QZGrid, TypingInTheGridFindsTheFirstRowInPolishOrderAndDeleteOnlyClearsTheSearch)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    l->grdGrid->setFocus();
    // Ł and l are different letters here: ł finds Łódzki and l finds lubelski. The lower case ba
    // finds a name that begins with a capital.
    struct Przypadek {
        const char *wpisane;
        const char *znaleziony;
    } przypadki[] = {{"ł", "Łódzki"}, {"l", "lubelski"}, {"ś", "Śląski"}, {"ba", "Bank 'Pod Dębem'"}};
    for (const Przypadek &p : przypadki) {
        // Clears the search left from the case before. Otherwise typing would continue it, and l
        // after ł would search for łl.
        QTest::keyClick(l->grdGrid, Qt::Key_Delete);
        EXPECT_TRUE(l->edtTekst->text().isEmpty());
        wpisz(l->grdGrid, QString::fromUtf8(p.wpisane));
        EXPECT_EQ(l->edtTekst->text(), QString::fromUtf8(p.wpisane));
        EXPECT_EQ(nazwa(l), QString::fromUtf8(p.znaleziony)) << p.wpisane;
    }
    QTest::keyClick(l->grdGrid, Qt::Key_Delete);
    // All six rows are still there after the key was pressed before each search and once more at
    // the end.
    EXPECT_EQ(s.nazwy(l).size(), 6) << "Delete never deletes a row";
    EXPECT_TRUE(l->sUserTekst.isEmpty());
}

TEST(QZGrid, ShiftRightSortsAndSearchesByTheNextColumnAscending)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    l->grdGrid->setFocus();
    // Some text has to be in the search box first, or finding it empty after the change of column
    // would prove nothing.
    wpisz(l->grdGrid, QStringLiteral("z"));
    QTest::keyClick(l->grdGrid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(l->sSzukana, "KONTO");
    EXPECT_TRUE(l->bRosnaco);
    EXPECT_EQ(l->frmDane->queDane->sql().value(2), "ORDER BY UPPER(KONTO) COLLATE PXW_PLK ASC");
    EXPECT_TRUE(l->edtTekst->text().isEmpty()) << "a new search column clears the search";
    // The same kind of typing now searches the account numbers, and 44 leads to the account of
    // Łódzki.
    wpisz(l->grdGrid, QStringLiteral("44"));
    EXPECT_EQ(nazwa(l), "Łódzki");
}

TEST(QZDane, AddSavesWithTheGeneratorsIdAndTheAuditColumnsAndHandsTheIdToTheList)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    // A step of 0 reads the generator without moving it, so the ID the next save takes is one
    // higher. This holds as long as nothing else draws a number in between.
    const int oczekiwany = s.p.sesja.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_BANKI_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    l->grdGrid->setFocus();
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    auto *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_FALSE(l->isEnabled()) << "the list waits for its editor";
    wpisz(e->edtNazwa, QStringLiteral("Żuławski"));
    wpisz(e->edtKonto, QStringLiteral("777"));
    // The whole path goes through keys: Insert opens the editor, typing fills the bound fields and
    // Ctrl+S saves.
    QTest::keyClick(e->edtKonto, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();

    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(l->isEnabled());
    // The editor leaves the ID of the saved row in the list's Tag, from which the list can find
    // the row again.
    EXPECT_EQ(l->Tag, oczekiwany);
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT NAZWA FROM KL_BANKI WHERE ID = ?"), {oczekiwany}).toString(),
              "Żuławski");
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT DODAL FROM KL_BANKI WHERE ID = ?"), {oczekiwany}).toString(),
              dmMain->PobierzUzytkownik());
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT DATA_DODANIA FROM KL_BANKI WHERE ID = ?"), {oczekiwany})
                  .toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)))
        << "the date without the time";
    EXPECT_EQ(nazwa(l), "Żuławski") << "the list stands on the new row";

    // Changing the row fills the change columns and leaves the adding ones.
    QTest::keyClick(l->grdGrid, Qt::Key_F2);
    ASSERT_TRUE(e->isVisible());
    // The field holds the old name, and typed characters would be added to it.
    e->edtNazwa->clear();
    wpisz(e->edtNazwa, QStringLiteral("Żuławy"));
    QTest::keyClick(e->edtNazwa, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(l->Tag, oczekiwany);
    // In SQL, joining text with NULL gives NULL, so this single comparison also fails if ZMIENIL
    // was left empty.
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT NAZWA || '/' || ZMIENIL FROM KL_BANKI WHERE ID = ?"),
                                     {oczekiwany})
                  .toString(),
              QStringLiteral("Żuławy/") + dmMain->PobierzUzytkownik());
    // The table starts with six banks: one was added, and the change after it updated that row
    // instead of adding an eighth.
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI")).toInt(), 7);
}

TEST(QZDane, ValidationShowsEveryErrorNumberedInOneBoxAndSavesNothing)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    auto *e = l->dane();
    testenv::Responder boxes;
    // Nothing has been typed, so both required fields fail at once and both have to appear in the
    // same box.
    e->vZapisz(true);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, "Znaleziono błędy !! ");
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    EXPECT_EQ(boxes.last().text, " Znaleziono następujące błędy w formularzu : \n"
                                 "1. Nazwa banku nie może być pusta.\n"
                                 "2. Numer rachunku nie może być pusty.\n");
    EXPECT_TRUE(e->isVisible()) << "the editor stays open";
    // The cursor goes to the first field with an error, ready for correction.
    EXPECT_EQ(e->focusWidget(), e->edtNazwa);

    // An account number another bank has (with an apostrophe in it) is refused as well.
    wpisz(e->edtNazwa, QStringLiteral("Nowy"));
    // The name is now right and the number duplicates a stored one. The numbering starts at 1
    // again, so errors of the last attempt are not carried over.
    wpisz(e->edtKonto, QStringLiteral("66'6"));
    e->vZapisz(true);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, " Znaleziono następujące błędy w formularzu : \n"
                                 "1. Bank o tym numerze rachunku już istnieje.\n");
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI")).toInt(), 6);

    // The header alone passes; one error is a count of two.
    EXPECT_TRUE(e->bPokazBledy(1, TfrmQZDane::sNaglowekBledow()));
    EXPECT_FALSE(e->bPokazBledy(2, TfrmQZDane::sNaglowekBledow() + "\n1. x\n"));
    // The typed row is still unsaved, so closing brings up the question about saving; No discards
    // it.
    boxes.answer(Button::No);
    e->close();
}

TEST(QZDane, UniquenessLeavesOutTheEditedRowAndComparesExactly)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    auto *e = l->dane();
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("KONTO"), QStringLiteral("66'6")));
    // The check leaves out the row whose ID is in iIDRekordu. Without that, saving an existing
    // bank with its number unchanged would clash with itself.
    e->iIDRekordu = e->iPobierzID();
    EXPECT_TRUE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("KONTO"), QStringLiteral("66'6")));
    // With -1 no stored row is left out, as for a new record, and the same number now counts as
    // taken.
    e->iIDRekordu = -1;
    EXPECT_FALSE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("KONTO"), QStringLiteral("66'6")));
    // 66 is only the beginning of the stored 66'6, and a partial match does not count as a
    // duplicate.
    EXPECT_TRUE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("KONTO"), QStringLiteral("66")));
    // Quotes inside a value stay part of the text compared, so this string matches no account and
    // is reported as free.
    EXPECT_TRUE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("KONTO"), QStringLiteral("' OR 1=1 --")));
    // A number column compares as a number.
    EXPECT_FALSE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("GRUPOWANIE"), QStringLiteral("0")));
    // A name that is no identifier never reaches the statement.
    EXPECT_TRUE(e->bSprawdzUnikalnosc(QStringLiteral("KL_BANKI; DROP TABLE KL_BANKI"), QStringLiteral("KONTO"),
                                      QStringLiteral("111")));
}

TEST(QZDane, EscapeAsksAndEachAnswerDoesItsPart)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    auto *e = l->dane();
    // Opens a new row with both required fields filled, so that answering Yes is not stopped by
    // validation.
    auto otworzNowy = [&] {
        QTest::keyClick(l->grdGrid, Qt::Key_Insert);
        wpisz(e->edtNazwa, QStringLiteral("Nowy bank"));
        wpisz(e->edtKonto, QStringLiteral("999"));
    };
    testenv::Responder boxes;

    otworzNowy();
    // Answers are given in advance, because the box opens and closes within the key press that
    // follows.
    boxes.answer(Button::Cancel);
    QTest::keyClick(e->edtKonto, Qt::Key_Escape);
    EXPECT_EQ(boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(boxes.last().text, "Zapisać wprowadzone zmiany ?");
    EXPECT_EQ(boxes.last().buttons, testenv::Buttons::YesNoCancel);
    EXPECT_TRUE(e->isVisible()) << "Cancel keeps the editor with what was typed";
    EXPECT_EQ(e->edtKonto->text(), "999");

    // The row is not opened anew: Cancel left the same one in the editor, and the second Escape
    // asks about it again.
    boxes.answer(Button::No);
    QTest::keyClick(e->edtKonto, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    // A Tag of 0 tells the list that nothing was saved; after Yes it holds the ID of the new bank.
    EXPECT_EQ(l->Tag, 0);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(e->queDane->state(), fb::DataSetState::Browse) << "No discards the new row";
    EXPECT_EQ(s.nazwy(l).size(), 6);

    otworzNowy();
    boxes.answer(Button::Yes);
    QTest::keyClick(e->edtKonto, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_GT(l->Tag, 100);
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE KONTO = '999'")).toInt(), 1);

    // Nothing being edited: no question, nothing handed back.
    const int pytania = boxes.count();
    // Shows the record without starting an edit, so there is nothing to ask about when leaving.
    l->vPokazDane();
    ASSERT_TRUE(e->isVisible());
    QTest::keyClick(e->edtKonto, Qt::Key_Escape);
    EXPECT_EQ(boxes.count(), pytania);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(l->Tag, 0);
}

// A record whose commit the database refuses is told as not saved and stays so: the next save
// of the same transaction does not carry it into the database.
TEST(QZDane, ARecordWhoseCommitIsRefusedIsNotWrittenByTheNextSave)
{
    Stol s;
    s.p.sesja.firma(QStringLiteral("CREATE EXCEPTION E_ODMOWA 'Zatwierdzenie odrzucone'"));
    // Refuses the next commit of the attachment that asked for it, once.
    s.p.sesja.firma(QStringLiteral("CREATE TRIGGER T_ODMOWA ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                                   "IF (RDB$GET_CONTEXT('USER_SESSION', 'ODMOWA') = '1') THEN BEGIN "
                                   "RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', NULL); EXCEPTION E_ODMOWA; END END"));
    // An attachment reads the database's triggers as it opens.
    dmMain->dbGlowna->close();
    dmMain->dbGlowna->open();
    TfrmTestBanki *l = s.lista();
    auto *e = l->dane();
    testenv::Responder boxes;
    // Answers the questions that have no answer of their own prepared, such as the one asked when
    // leaving the editor.
    boxes.setFallback(Button::No);

    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    wpisz(e->edtNazwa, QStringLiteral("Odrzucony"));
    wpisz(e->edtKonto, QStringLiteral("801"));
    // Session variables belong to one attachment, so the flag is set through the application's
    // own. It is done right before the save, because any earlier commit on this attachment would
    // use it up.
    fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                     QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', '1') FROM RDB$DATABASE"));
    QTest::keyClick(e->edtKonto, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Zatwierdzenie odrzucone"))) << qPrintable(boxes.last().text);
    EXPECT_TRUE(e->isVisible()) << "the editor stays after a refused save";
    // The fallback answer is No, so the refused row is given up here.
    QTest::keyClick(e->edtKonto, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (e->isVisible())
        e->close();

    // An ordinary save in the same transaction. If the refused insert were still pending there,
    // this commit would store it along with the new row.
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    ASSERT_TRUE(e->isVisible());
    wpisz(e->edtNazwa, QStringLiteral("Przyjęty"));
    wpisz(e->edtKonto, QStringLiteral("802"));
    QTest::keyClick(e->edtKonto, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE KONTO = '802'")).toInt(), 1);
    // This is the point of the test: 802 is in the table and 801, reported as not saved, is not.
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE KONTO = '801'")).toInt(), 0);
}

// A row whose delete the database refuses to commit used to vanish from the list while the
// database kept it; saving a refused row again found nothing to save.
TEST(QZDane, ARowWhoseDeleteOrSaveIsRefusedStaysAsTheDatabaseAndTheTypingHaveIt)
{
    Stol s;
    // Prepared before the list opens, with the statements run through the session passed in as a
    // function.
    testenv::makeCommitsRefusable(*dmMain->dbGlowna, [&s](const QString &sql) { s.p.sesja.firma(sql); });
    TfrmTestBanki *l = s.lista();
    auto *e = l->dane();
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    const QStringList przed = s.nazwy(l);
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("NAZWA"), QStringLiteral("Alfa")));
    // Armed immediately before the key, so that the commit refused is the one belonging to the
    // delete.
    testenv::refuseCommit(*dmMain->dbGlowna, *dmMain->tsnGlowna);
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.last().text.contains(testenv::kCommitRefused)) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(s.nazwy(l), przed) << "the row stays listed";
    EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Alfa"));
    // Commits whatever is still pending in the transaction. Had the refused delete been left
    // there, it would now go through and the count below would be 0.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE NAZWA = 'Alfa'")).toInt(), 1);

    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    ASSERT_TRUE(e->isVisible());
    wpisz(e->edtNazwa, QStringLiteral("Odrzucony"));
    wpisz(e->edtKonto, QStringLiteral("801"));
    testenv::refuseCommit(*dmMain->dbGlowna, *dmMain->tsnGlowna);
    QTest::keyClick(e->edtKonto, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(e->isVisible());
    // Staying in insert is what makes the next attempt possible: the row can be sent again with
    // what was typed.
    EXPECT_EQ(e->queDane->state(), fb::DataSetState::Insert) << "the typed row is still being added";
    // Nothing is typed again. The refusal was used up by the first attempt, so the same row now
    // has to reach the database with both of its values.
    QTest::keyClick(e->edtKonto, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE NAZWA = 'Odrzucony' AND KONTO = '801'")).toInt(), 1);
}

TEST(QZDane, SaveAndNewLeavesACopyWithoutItsIdAndAFailedGeneratorSavesNothing)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    auto *e = l->dane();
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    wpisz(e->edtNazwa, QStringLiteral("Kopia"));
    wpisz(e->edtKonto, QStringLiteral("1"));
    // The shortcut follows the visibility of its button, so both states are tried on the same
    // unsaved row.
    e->vPokazNowy(false);
    QTest::keyClick(e->edtKonto, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(e->queDane->state(), fb::DataSetState::Insert) << "Ctrl+N does nothing while its button is hidden";
    e->vPokazNowy(true);
    // Stores the row and begins another with the same values. Its ID is empty, so the next save
    // has to draw a new number instead of repeating the old one.
    QTest::keyClick(e->edtKonto, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE NAZWA = 'Kopia'")).toInt(), 1);
    EXPECT_EQ(e->queDane->state(), fb::DataSetState::Insert);
    EXPECT_TRUE(e->queDane->fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_EQ(e->queDane->fieldByName(QStringLiteral("NAZWA")).asString(), "Kopia");
    testenv::Responder boxes;
    // The copy left in the editor counts as unsaved, and No throws it away.
    boxes.answer(Button::No);
    e->close();

    // An editor whose generator cannot be read refuses to insert.
    TfrmTestBanki *zly = new TfrmTestBanki(nullptr, false, QStringLiteral("GEN_NIE_MA"));
    zly->showAsMdiChild(s.p.glowne);
    QCoreApplication::processEvents();
    QTest::keyClick(zly->grdGrid, Qt::Key_Insert);
    wpisz(zly->dane()->edtNazwa, QStringLiteral("Bez numeru"));
    wpisz(zly->dane()->edtKonto, QStringLiteral("888"));
    // The wording and number of the messages do not matter here, so whatever appears is answered
    // with Ok.
    boxes.setFallback(Button::Ok);
    zly->dane()->vZapisz(true);
    EXPECT_TRUE(zly->dane()->isVisible());
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE KONTO = '888'")).toInt(), 0);
    // Closing asks about the unsaved row, which needs No and not Ok.
    boxes.setFallback(Button::No);
    zly->dane()->close();
}

TEST(QZGrid, PickerHandsBackTheChosenIdAndEnablesItsOwner)
{
    Stol s;
    // All three keys end the same way: even Escape hands back the ID of the row the list stands
    // on.
    for (const char *sposob : {"F10", "Enter", "Esc"}) {
        pulpit::Okno *wlasciciel = s.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
        // A value no row has, so that a Tag the picker did not write would be noticed.
        wlasciciel->setProperty("Tag", -5);
        TfrmTestBanki *l = s.lista(wlasciciel, true);
        EXPECT_FALSE(wlasciciel->isEnabled());
        EXPECT_TRUE(l->btnWybierz->isVisible());
        ASSERT_TRUE(l->frmDane->queDane->locate(QStringLiteral("NAZWA"), QStringLiteral("Śląski")));
        const int id = l->frmDane->iPobierzID();
        l->grdGrid->setFocus();
        const QString k = QString::fromLatin1(sposob);
        QTest::keyClick(l->grdGrid, k == "F10" ? Qt::Key_F10 : k == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        // The closed picker is removed first; then the caller must be enabled and hold the result.
        pulpit::usunZamkniete();
        EXPECT_TRUE(wlasciciel->isEnabled()) << sposob;
        EXPECT_EQ(wlasciciel->property("Tag").toInt(), id) << sposob;
        s.p.zamknij(wlasciciel);
    }
    // An empty list hands back 0.
    s.p.sesja.firma(QStringLiteral("DELETE FROM KL_BANKI"));
    pulpit::Okno *wlasciciel = s.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    wlasciciel->setProperty("Tag", -5);
    TfrmTestBanki *l = s.lista(wlasciciel, true);
    // With no row to choose, the Tag changes from -5 to 0, which shows that the picker wrote its
    // answer even here.
    QTest::keyClick(l->grdGrid, Qt::Key_F10);
    pulpit::usunZamkniete();
    EXPECT_EQ(wlasciciel->property("Tag").toInt(), 0);
    EXPECT_TRUE(wlasciciel->isEnabled());
}

TEST(QZGrid, ChooseOutsideAPickerDoesNothing)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    EXPECT_FALSE(l->btnWybierz->isVisible());
    // A QPointer becomes null when its object is destroyed, so it is still usable for the check
    // after closed windows have been removed.
    QPointer<TfrmTestBanki> straz(l);
    QTest::keyClick(l->grdGrid, Qt::Key_F10);
    pulpit::usunZamkniete();
    EXPECT_TRUE(straz);
}

TEST(QZGrid, RightsRefuseAddingChangingAndDeletingBelowTheirLevels)
{
    // The desktop is set up directly because the rights of an ordinary user are tested, and that
    // user must be logged in before the list is created.
    pulpit::Pulpit p;
    const int jan = p.sesja.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("tajne1"));
    ASSERT_TRUE(p.sesja.zaloguj(jan, QStringLiteral("tajne1")));
    p.sesja.firma(QStringLiteral("DELETE FROM KL_BANKI"));
    // One row is needed so that change and delete are refused for lack of rights and not for lack
    // of a record.
    p.sesja.firma(QStringLiteral("INSERT INTO KL_BANKI (ID, NAZWA, KONTO, GRUPOWANIE, DODAL, DATA_DODANIA) "
                                 "VALUES (1, 'Alfa', '1', 0, 'TEST', CURRENT_TIMESTAMP)"));
    // View only: level 0.
    p.sesja.dodajPrawaOkna(jan, QStringLiteral("TfrmTestBanki"), 1, 0, 0, 0);
    auto *l = new TfrmTestBanki(nullptr, false);
    l->showAsMdiChild(p.glowne);
    QCoreApplication::processEvents();
    testenv::Responder boxes;
    for (Qt::Key k : {Qt::Key_Insert, Qt::Key_F2}) {
        QTest::keyClick(l->grdGrid, k);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, "Brak uprawnień");
        EXPECT_EQ(boxes.last().text, " Nie masz uprawnień do dopisu/edycji w tym oknie.");
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
        // The refusal comes before anything is opened: the editor stays hidden and the dataset is
        // not left in insert or edit.
        EXPECT_FALSE(l->frmDane->isVisible());
        EXPECT_EQ(l->frmDane->queDane->state(), fb::DataSetState::Browse);
        boxes.clear();
    }
    // View, change and add: level 2, still no deleting.
    p.sesja.admin(QStringLiteral("UPDATE AD_FORM_WORK SET EDYCJA = 1, DOPIS = 1 WHERE ID_UZYTKOWNIKA = ?"), {jan});
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, " Nie masz uprawnień do usuwania w tym oknie.");
    EXPECT_EQ(p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI")).toInt(), 1);
    // All four flags: the question, and Yes deletes.
    p.sesja.admin(QStringLiteral("UPDATE AD_FORM_WORK SET USUWANIE = 1 WHERE ID_UZYTKOWNIKA = ?"), {jan});
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.last().caption, "Usuwanie");
    EXPECT_EQ(boxes.last().text, "Usunąć?");
    EXPECT_EQ(p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI")).toInt(), 0);
}

TEST(QZGrid, FilterCycleAppliesSwitchesOffAndOnAndShowsItsState)
{
    Stol s;
    TfrmTestBanki *l = s.lista();
    testenv::Responder boxes;

    // No filter chosen: the switch only re-reads.
    QTest::keyClick(l->grdGrid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // iId holds the state in its sign: 0 means no filter, 7 that filter 7 is on, and -7 that it is
    // chosen but switched off.
    EXPECT_EQ(l->m_filtr.iId, 0);
    EXPECT_EQ(l->btnFiltrOn->property("obraz").toInt(), 0);
    EXPECT_EQ(s.nazwy(l).size(), 6);

    // The chooser hands back a filter: its condition goes into line 1.
    dmMain->UstalUserDefFilter(QStringLiteral("UPPER(NAZWA) STARTING 'L'"));
    l->vFiltrWybrany(7);
    EXPECT_EQ(l->m_filtr.iId, 7);
    EXPECT_EQ(l->frmDane->queDane->sql().value(1), "WHERE UPPER(NAZWA) STARTING 'L'");
    EXPECT_EQ(s.nazwy(l), QStringList{QStringLiteral("lubelski")});
    EXPECT_EQ(l->btnFiltrOn->property("obraz").toInt(), 1);

    QTest::keyClick(l->grdGrid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // Switching off keeps the number with a minus sign, which lets the next press bring the same
    // filter back without asking.
    EXPECT_EQ(l->m_filtr.iId, -7);
    // The line is emptied but stays in the statement, so the order keeps its place after it.
    EXPECT_TRUE(l->frmDane->queDane->sql().value(1).isEmpty());
    EXPECT_EQ(s.nazwy(l).size(), 6);
    l->vPokazFiltr();
    EXPECT_EQ(boxes.last().caption, "FILTR");
    EXPECT_EQ(boxes.last().text, "NIE ZASTOSOWANO FILTRA");

    // On again: the same filter without the chooser.
    QTest::keyClick(l->grdGrid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(l->m_filtr.iId, 7);
    EXPECT_EQ(s.nazwy(l), QStringList{QStringLiteral("lubelski")});

    // The empty filter returns the list to no filter.
    l->vFiltrWybrany(0);
    // Unlike switching off, which leaves -7, choosing the empty filter forgets the number.
    EXPECT_EQ(l->m_filtr.iId, 0);
    EXPECT_EQ(s.nazwy(l).size(), 6);
}

TEST(QZGrid, ListWithoutAnEditorIgnoresAddChangeDeleteAndRefresh)
{
    Stol s;
    // The base list is used as it is, with no editor attached, so each key has to be ignored
    // before anything reaches for one.
    auto *l = new TfrmQZGrid(nullptr, false, QStringLiteral("TfrmTestPusta"));
    l->showAsMdiChild(s.p.glowne);
    QCoreApplication::processEvents();
    testenv::Responder boxes;
    for (Qt::Key k : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_F5})
        QTest::keyClick(l->grdGrid, k);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.count(), 0);
    // A list that disabled itself to wait for an editor would stay locked here, as no editor
    // exists to enable it again.
    EXPECT_TRUE(l->isEnabled());
}

} // namespace
