// Paragraphs of the budget classification with their cost and analytic positions: the
// editors' checks, a used code kept, deletion of all three levels, the pickers.

#include "bazaaktualna.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmparagraf.h"
#include "dictionaries/tfrmparagrafdane.h"
#include "dictionaries/tfrmparagrafkosztdane.h"

#include "testing/responder.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// Each test builds one of these. The constructor stores one chain of rows, paragraph 501 with cost
// position 601 and analytic position 701, and opens the list afterwards, so the window reads them
// on its first query. l is the list window found on the desktop, null when it did not open.
struct Paragrafy : aktualna::Stol {
    Paragrafy()
    {
        // The code is stored in lower case on purpose: typing AB12 later clashes with it only if
        // the uniqueness check ignores case, and the picker finds it only if its search does too.
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (501, 'ab12', 'Próbny', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (601, 501, '01', 'Pierwsza', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_ANAL (ID, PARAGRAF_KOSZT_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (701, 601, '1', 'Analityka', 'TEST', CURRENT_TIMESTAMP)"));
        dmKartoteka->ParagrafMDI();
        l = p.okno<TfrmParagraf>();
        // GoogleTest's fatal assertions cannot be used in a constructor, so this one merely
        // records the failure. That is why each test that works through l repeats the check with
        // ASSERT_TRUE before using it.
        EXPECT_TRUE(l);
    }
    // Counts the rows of one table with the given ID. The deletion test adds the results for the
    // three levels: 3 means that nothing went, 0 that everything did.
    int ile(const char *tabela, int id)
    {
        // A table name cannot be a statement parameter, so it is put into the text, while the ID
        // is bound to the question mark.
        return wartosc(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id}).toInt();
    }
    TfrmParagraf *l = nullptr;
};

TEST(Paragrafy, EditorChecksNumberedFromTwoCodesUniqueWithoutCaseAndPerParent)
{
    Paragrafy s;
    ASSERT_TRUE(s.l);
    EXPECT_EQ(s.l->caption(), "Paragrafy");
    TfrmParagrafDane *e = s.l->dane();
    // Each case lists what is typed and the exact error lines expected. The first error found gets
    // number 2, whichever field it concerns: with both fields empty the name's error is number 3,
    // with only the name empty it is number 2.
    struct Przypadek {
        const char *kod, *nazwa, *bledy;
    } const przypadki[] = {
        {"", "", "2.Pole KOD JV nie może być puste!\n3.Pole NAZWA nie może być puste!\n"},
        {"AB12", "Drugi", "2.Pole KOD JV  musi być unikalne!\n"},
        {"7777", "", "2.Pole NAZWA nie może być puste!\n"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        // The boxes are counted per case, so those of the case before have to go first.
        s.boxes.clear();
        s.l->vDodaj();
        ASSERT_TRUE(e->isVisible());
        EXPECT_EQ(e->caption(), "Nowy paragraf JV.");
        e->queDane->fieldByName(QStringLiteral("KOD_JV")).setValue(QString::fromUtf8(p.kod));
        e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QString::fromUtf8(p.nazwa));
        e->vZapisz(true);
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().caption, "Znaleziono błędy !! ");
        EXPECT_EQ(s.boxes.last().text, TfrmQZDane::sNaglowekBledow() + QLatin1Char('\n') + QString::fromUtf8(p.bledy));
        // The refused row is still being added. It is dropped and the editor hidden, so that the
        // next vDodaj starts from a clean state.
        e->queDane->cancel();
        e->hide();
    }
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY WHERE NAZWA = 'Drugi'")).toInt(), 0);

    // The head's editor shows the paragraph's own cost positions; a code another paragraph's
    // position has is accepted, its own paragraph's refused.
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), 104));
    // Called directly, without showing the window: this is the step that brings the caption and
    // the nested cost editor in line with the paragraph the dataset stands on, here 104 with code
    // 4010.
    e->vZerujZapisano();
    EXPECT_EQ(e->caption(), "Edycja paragrafu JV : 4010.");
    auto *k = static_cast<TfrmParagrafKosztDane *>(e->frmPozycja.data());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->iIDNadrzedny, 104);
    EXPECT_EQ(k->queDane->sql().value(1), "WHERE PARAGRAF_ID=104 ");
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (602, 104, '02', 'Własna', 'TEST', CURRENT_TIMESTAMP)"));
    // Row 602 was stored past the nested dataset, which had already been set up for paragraph 104,
    // so it has to be read again.
    k->vOdswiez();
    // Code 01 is held by position 601 of paragraph 501, so paragraph 104 may use it as well. Code
    // 02 is held by 602 of paragraph 104 itself and is refused. An empty second member stands for
    // a save that must succeed.
    for (const auto &[kod, bledy] : {std::pair{"01", ""}, std::pair{"02", "2.Pole KOD JV  musi być unikalne!\n"}}) {
        SCOPED_TRACE(kod);
        s.boxes.clear();
        k->queDane->append();
        // After append the dataset is inserting, and the reset gives the caption of a new
        // position, with the code of the parent paragraph in it.
        k->vZerujZapisano();
        EXPECT_EQ(k->caption(), "Nowa pozycja kosztowa paragrafu 4010");
        k->queDane->fieldByName(QStringLiteral("KOD_JV")).setValue(QLatin1String(kod));
        k->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Pozycja"));
        k->vPokazOkno(s.p.glowne);
        k->vZapisz(true);
        if (*bledy) {
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().text, TfrmQZDane::sNaglowekBledow() + QLatin1Char(0x0a) + QString::fromUtf8(bledy));
            k->queDane->cancel();
            k->hide();
        } else {
            EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
            // The test does not set PARAGRAF_ID itself, so a count of 1 under 104 proves both that
            // the row was saved and that the editor filled in the parent.
            EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY_KOSZT WHERE PARAGRAF_ID = 104 AND KOD_JV = '01'"))
                          .toInt(),
                      1);
        }
    }
}

// Positions 602 and 603 share code 02 but belong to paragraphs 104 and 501. If the user's filter
// replaced the parent's condition instead of joining it, 603 would show up in the result.
TEST(Paragrafy, AFilterOnTheCostPositionsNarrowsThisParagraphsPositionsOnly)
{
    Paragrafy s;
    ASSERT_TRUE(s.l);
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (602, 104, '02', 'Własna', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (603, 501, '02', 'Cudza', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (604, 104, '03', 'Inna', 'TEST', CURRENT_TIMESTAMP)"));
    TfrmParagrafDane *e = s.l->dane();
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), 104));
    e->vZerujZapisano();
    auto *k = static_cast<TfrmParagrafKosztDane *>(e->frmPozycja.data());
    ASSERT_TRUE(k);
    // Walks the whole nested dataset and joins the IDs in the order of its rows, which leaves the
    // dataset at its end.
    const auto pozycje = [k] {
        QStringList ids;
        for (k->queDane->first(); !k->queDane->eof(); k->queDane->next())
            ids << k->queDane->fieldByName(QStringLiteral("ID")).asString();
        return ids.join(QLatin1Char(','));
    };
    // The starting point: 601 and 603 belong to paragraph 501 and are already absent before any
    // filter is set.
    ASSERT_EQ(pozycje(), "602,604");

    // The condition is handed over through dmMain, since vFiltrWybrany receives just the number of
    // the filter. It therefore has to be set before that call.
    dmMain->UstalUserDefFilter(QStringLiteral("KOD_JV = '02'"));
    e->vFiltrWybrany(5);
    EXPECT_EQ(pozycje(), "602");
    // Switched off, the paragraph's positions are all there again.
    e->actFiltrOn->trigger();
    EXPECT_EQ(pozycje(), "602,604");
}

// The account refers to position 601, the middle level, and not to the paragraph. Deleting has to
// be undone for all three levels when one of them is in use, and has to clear all three once the
// account is gone.
TEST(Paragrafy, UnusedParagraphGoesWithItsThreeLevelsAUsedOneStaysWithTheError)
{
    Paragrafy s;
    ASSERT_TRUE(s.l);
    fb::Query *q = s.l->dane()->queDane;
    // One of the paragraph's cost positions is carried by an account: nothing goes.
    s.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, PARAGRAF_KOSZT_ID) "
                         "VALUES (9501, 'Konto', '9501', 'TEST', CURRENT_TIMESTAMP, 601)"));
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), 501));
    // The answer is given in advance, because the question appears and is answered inside vUsun.
    s.boxes.answer(Button::Yes);
    s.l->vUsun();
    ASSERT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.boxes()[0].text, "Usunąć wybrany paragraf?");
    EXPECT_EQ(s.boxes.last().caption, "Błąd usuwania.");
    EXPECT_EQ(s.boxes.last().text, "Kartoteka może być używana w planie kont przy konstrukcji kont paragrafowych.");
    EXPECT_EQ(s.ile("JV_PARAGRAFY", 501) + s.ile("JV_PARAGRAFY_KOSZT", 601) + s.ile("JV_PARAGRAFY_ANAL", 701), 3);

    s.sql(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID = 9501"));
    // vUsun takes no argument and deletes the row the dataset stands on, so the test places it on
    // 501 again after the refused attempt.
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), 501));
    s.boxes.clear();
    s.boxes.answer(Button::Yes);
    s.l->vUsun();
    // A single box is the question alone; a second one would be an error, whose text is then
    // printed.
    EXPECT_EQ(s.boxes.count(), 1) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.ile("JV_PARAGRAFY", 501) + s.ile("JV_PARAGRAFY_KOSZT", 601) + s.ile("JV_PARAGRAFY_ANAL", 701), 0);
    // The tables were checked above; this checks that the open list has dropped the row too.
    EXPECT_FALSE(q->locate(QStringLiteral("ID"), 501));
}

// Here the account refers to the paragraph itself through PARAGRAF_ID. The link rests on the ID,
// yet the code is frozen while the account exists, whereas the name stays free to change.
TEST(Paragrafy, CodeOfACarriedParagraphCannotChangeItsNameCan)
{
    Paragrafy s;
    ASSERT_TRUE(s.l);
    s.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, PARAGRAF_ID) "
                         "VALUES (9502, 'Konto', '9502', 'TEST', CURRENT_TIMESTAMP, 501)"));
    TfrmParagrafDane *e = s.l->dane();
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), 501));
    s.l->vZmien();
    ASSERT_TRUE(e->isVisible());
    // The values are set on the dataset and not typed into the fields, so the test puts it into
    // the edit state itself.
    e->queDane->edit();
    e->queDane->fieldByName(QStringLiteral("KOD_JV")).setValue(QStringLiteral("9999"));
    e->vZapisz(true);
    ASSERT_GE(s.boxes.count(), 1);
    EXPECT_TRUE(s.boxes.last().text.contains(QStringLiteral("Kartoteka jest wykorzystywana w planie kont.")))
        << s.boxes.last().text.toStdString();
    // Read from the database and not from the editor, which still holds the refused 9999 until the
    // cancel below.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = 501")).toString(), "ab12");
    e->queDane->cancel();
    e->hide();

    s.boxes.clear();
    ASSERT_TRUE(e->queDane->locate(QStringLiteral("ID"), 501));
    s.l->vZmien();
    e->queDane->edit();
    e->queDane->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Przemianowany"));
    e->vZapisz(true);
    EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PARAGRAFY WHERE ID = 501")).toString(), "Przemianowany");
}

TEST(Paragrafy, PickersHandBackTheChosenParagraphOrCostPosition)
{
    Paragrafy s;
    // A plain window stands in for the caller. The pickers need nothing from it but its enabled
    // state and its Tag property, where they leave the chosen ID.
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmKontoDane"), QStringLiteral("Konto"));
    dmKartoteka->ParagrafModalneTekst(w, QStringLiteral("KOD_JV"), QStringLiteral("AB12"));
    TfrmParagraf *p = nullptr;
    // The fixture's list is of the same class, so the picker is the open TfrmParagraf that is not
    // s.l.
    for (ui::MdiChild *c : s.p.glowne->mdiChildren())
        if (auto *x = qobject_cast<TfrmParagraf *>(c); x && x != s.l && !x->isClosed())
            p = x;
    ASSERT_TRUE(p);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(p->dane()->queDane->fieldByName(QStringLiteral("ID")).asInteger(), 501);
    QTest::keyClick(p->grdGrid, Qt::Key_F10);
    // The caller is looked at only after the closed picker has been removed.
    pulpit::usunZamkniete();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->property("Tag").toInt(), 501);

    // The paragraph shown read-only, its cost position chosen.
    dmKartoteka->ParagrafDaneModalneTekst(w, 501, QStringLiteral("KOD_JV"), QStringLiteral("01"));
    TfrmParagrafDane *d = nullptr;
    // An editor can exist while hidden, so being visible is what marks the one just opened.
    for (ui::MdiChild *c : s.p.glowne->mdiChildren())
        if (auto *x = qobject_cast<TfrmParagrafDane *>(c); x && x->isVisible())
            d = x;
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->edtKod->isEnabled());
    EXPECT_EQ(d->queDane->fieldByName(QStringLiteral("ID")).asInteger(), 501);
    d->actWybierz->trigger();
    pulpit::usunZamkniete();
    // The Tag carries the ID of the cost position, 601, and not that of the paragraph shown, 501.
    EXPECT_EQ(w->property("Tag").toInt(), 601);
    EXPECT_TRUE(w->isEnabled());
}

} // namespace
