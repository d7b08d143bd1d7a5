// Departments and cost centres: their editors' numbered checks, the narrowing pickers the
// account editor opens, and a refused delete, on a company database of the current schema.

#include "bazaaktualna.h"
#include "slowniki.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmdzial.h"
#include "dictionaries/tfrmdzialdane.h"
#include "dictionaries/tfrmmiejsce.h"
#include "dictionaries/tfrmmiejscedane.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::wpiszWPole;
using slowniki::kolumna;
using testenv::Button;

// Both error boxes open with this text, and its outer spaces are part of the comparison. The
// department editor puts one line break before the numbered lines, the cost centre editor two.
const QString kNaglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : ");

// One attempt to save a new department. The attempts share one database and one open list, so a
// row stored by an earlier case counts in the uniqueness check of the later ones.
struct DzialPrzypadek {
    const char *kod;
    const char *nazwa;
    const char *bledy; // the numbered lines, empty when the department is stored
};

// Each case opens the editor from the same list, types both fields and saves. A refused case must
// leave the editor open to be cancelled, an accepted one must close it and leave the list on the
// new row.
TEST(Dzialy, EditorNumbersItsChecksAndComparesTheTrimmedCodeAsTyped)
{
    // "ab1 " clashes with the 'ab1' inserted below once its trailing space is trimmed, while "AB1"
    // is stored, because case counts. Nothing here inserts 80101, so that clash relies on a row
    // the database already holds. Two failed checks are numbered 1 and 2 in a single box.
    const DzialPrzypadek przypadki[] = {
        {"", "", "1. Kod JV  musi mieć nazwę!\n2. Nazwa działu nie może być pusta!\n"},
        {"80101", "Drugie szkoły", "1. Kod JV musi być unikalny!\n"},
        {"", "Bez kodu", "1. Kod JV  musi mieć nazwę!\n"},
        {"ab1 ", "", "1. Kod JV musi być unikalny!\n2. Nazwa działu nie może być pusta!\n"},
        {"AB1", "Wielkie litery", ""},
        {"4010", "Jak paragraf", ""},
    };
    aktualna::Stol s;
    // Inserted before the list opens, so the row is there from the first case on.
    s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (90, 'ab1', 'Małe litery', 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->DzialMDI();
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Rozdzialy.");
    for (const DzialPrzypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        // Cancelling a refused case can add a box of its own, so the count starts from zero for
        // each case.
        s.boxes.clear();
        l->vDodaj();
        auto *e = s.p.okno<TfrmDzialDane>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption(), "Właściwości Dzialu");
        wpiszWPole(e->edtFK, QString::fromUtf8(p.kod));
        wpiszWPole(e->edtNazwa, QString::fromUtf8(p.nazwa));
        e->actZapisz->trigger();
        pulpit::usunZamkniete();
        // An empty string starts with its terminating zero, so this branch is taken only when
        // errors are expected.
        if (*p.bledy) {
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().caption, "Znaleziono błędy !! ");
            EXPECT_EQ(s.boxes.last().text, kNaglowek + QLatin1Char('\n') + QString::fromUtf8(p.bledy));
            // The answer has to be set before the action, because a box raised inside trigger() is
            // answered before trigger() returns.
            s.boxes.answer(Button::No);
            e->actAnuluj->trigger();
            pulpit::usunZamkniete();
        } else {
            EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
            // Code and author are matched together: a count of 1 shows the row was stored once and
            // under the logged-in user. For "AB1" the seeded 'ab1' is not counted, as its code
            // differs in case.
            EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL WHERE KOD_JV = ? AND DODAL = ?"),
                                {QString::fromUtf8(p.kod), dmMain->PobierzUzytkownik()})
                          .toInt(),
                      1);
            // After a save the list's Tag carries the ID of the stored row, and the list's cursor
            // must stand on that same row.
            EXPECT_EQ(l->Tag, l->queData->fieldByName(QStringLiteral("ID")).asInteger());
        }
        EXPECT_FALSE(s.p.okno<TfrmDzialDane>());
        // The list has to be usable again whether the editor was saved or cancelled, or the next
        // case could not start from it.
        EXPECT_TRUE(l->isEnabled());
    }
}

// From the keyboard: Insert in the list opens the editor in the code, Tab goes to the name,
// Ctrl+S stores it and the cursor is back in the list's grid; F2 opens the stored department
// and Esc brings the cursor back to the grid again.
TEST(Dzialy, TheEditorOpensFromTheGridAndGivesTheCursorBackToIt)
{
    aktualna::Stol s;
    dmKartoteka->DzialMDI();
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    // The key helpers take no widget and send to whatever has the focus, so the grid must get it
    // first.
    klawiatura::kliknijW(l->grdGrid);
    klawiatura::klawisz(Qt::Key_Insert);
    auto *e = s.p.okno<TfrmDzialDane>();
    ASSERT_TRUE(e);
    EXPECT_EQ(klawiatura::fokus(), e->edtFK) << "the editor opens in its first field";
    klawiatura::pisz(QStringLiteral("ZZ1"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(klawiatura::fokus(), e->edtNazwa);
    klawiatura::pisz(QStringLiteral("Nowy dział"));
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pulpit::usunZamkniete();
    EXPECT_FALSE(s.p.okno<TfrmDzialDane>());
    EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    // No locate comes before this line: the save itself must have moved the list to the new row.
    // The F2 below depends on that, since it opens the current row.
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("KOD_JV")).asString(), QStringLiteral("ZZ1"));
    EXPECT_EQ(klawiatura::fokus(), l->grdGrid) << "the cursor is back in the list";

    klawiatura::klawisz(Qt::Key_F2);
    // The first editor is gone by now, so the pointer has to be fetched anew.
    e = s.p.okno<TfrmDzialDane>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->edtFK->text(), QStringLiteral("ZZ1"));
    klawiatura::klawisz(Qt::Key_Escape);
    pulpit::usunZamkniete();
    EXPECT_FALSE(s.p.okno<TfrmDzialDane>());
    EXPECT_EQ(klawiatura::fokus(), l->grdGrid);
}

// Two edits of the same row by two users. When they touch different fields both changes survive;
// when they touch the same field, the later save is refused and the editor shows the stored value.
TEST(Dzialy, ADepartmentAnotherUserChangedMeanwhileKeepsTheirChangeOrRefusesMine)
{
    aktualna::Stol s;
    s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (90, 'D90', 'Stara nazwa', 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->DzialMDI();
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    // Finds the row again before each opening, so the editor is on row 90 wherever the previous
    // save left the list.
    auto zmien = [&] {
        EXPECT_TRUE(l->queData->locate(QStringLiteral("ID"), 90));
        l->vZmien();
        return s.p.okno<TfrmDzialDane>();
    };
    // The column name is put into the statement text because SQL takes parameters for values only.
    // Pass it nothing but fixed column names.
    auto zapisane = [&](const char *kolumna) {
        return s.wartosc(QStringLiteral("SELECT %1 FROM JV_DZIAL WHERE ID = 90").arg(QLatin1String(kolumna))).toString();
    };

    TfrmDzialDane *e = zmien();
    ASSERT_TRUE(e);
    // The other user's change must come after the editor has read the row. Made earlier, it would
    // be part of what the editor starts from and there would be no conflict.
    s.sql(QStringLiteral("UPDATE JV_DZIAL SET KOD_JV = 'D91' WHERE ID = 90"));
    // Selecting the old text makes the typing replace it; without this the new text would be added
    // to the old.
    e->edtNazwa->selectAll();
    wpiszWPole(e->edtNazwa, QStringLiteral("Moja nazwa"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zapisane("NAZWA"), QStringLiteral("Moja nazwa"));
    // The save must not write back the KOD_JV the editor had read: with D90 written again, the
    // other user's D91 would be lost.
    EXPECT_EQ(zapisane("KOD_JV"), QStringLiteral("D91")) << "the other user's change stays";

    e = zmien();
    ASSERT_TRUE(e);
    // This time both users change NAZWA: the editor read 'Moja nazwa', the table now holds 'Cudza
    // nazwa', and 'Inna moja' is being saved.
    s.sql(QStringLiteral("UPDATE JV_DZIAL SET NAZWA = 'Cudza nazwa' WHERE ID = 90"));
    e->edtNazwa->selectAll();
    wpiszWPole(e->edtNazwa, QStringLiteral("Inna moja"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały "
                                                  "zapisane; pokazano zapisane dane."));
    ASSERT_EQ(s.p.okno<TfrmDzialDane>(), e) << "the editor stays open";
    EXPECT_EQ(zapisane("NAZWA"), QStringLiteral("Cudza nazwa"));
    // The refused text 'Inna moja' is replaced in the field by the stored one, so a further save
    // would start from the other user's value.
    EXPECT_EQ(e->edtNazwa->text(), QStringLiteral("Cudza nazwa"));
    s.boxes.answer(Button::No);
    e->actAnuluj->trigger();
    pulpit::usunZamkniete();
}

TEST(Dzialy, EditorTakesNoSixthCodeCharacterAndNo31stOfTheName)
{
    aktualna::Stol s;
    dmKartoteka->DzialMDI();
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    l->vDodaj();
    auto *e = s.p.okno<TfrmDzialDane>();
    ASSERT_TRUE(e);
    // The fields themselves drop the excess as it is typed: six characters leave "12345", and 35
    // letters leave 30. No save is needed to see the limits.
    wpiszWPole(e->edtFK, QStringLiteral("123456"));
    wpiszWPole(e->edtNazwa, QString(35, QLatin1Char('x')));
    EXPECT_EQ(e->edtFK->text(), "12345");
    EXPECT_EQ(e->edtNazwa->text().size(), 30);
    s.boxes.answer(Button::No);
    e->actAnuluj->trigger();
}

// A window with a Tag stands in for the account editor. The picker disables it while open and
// writes the resulting ID into its Tag on closing, and three closings are checked: Esc with an
// exact match, F10, and Esc with no match.
TEST(Dzialy, NarrowedPickerListsCodesContainingTheValueAndEscHandsBackTheExactOne)
{
    aktualna::Stol s;
    // The three codes hold 75 as the whole value, in the middle and at the end. The 75412, 80101
    // and 80104 expected below are not inserted here and must already be in the database.
    for (const auto &[id, kod] : {std::pair{91, "75"}, std::pair{92, "1750"}, std::pair{93, "80175"}})
        s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                             "VALUES (?, ?, 'Dział', 'TEST', CURRENT_TIMESTAMP)"),
              {id, QLatin1String(kod)});
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmKontoDane"), QStringLiteral("Konto"));
    // 55 is none of the IDs expected later, so a Tag left unwritten would be noticed.
    w->setProperty("Tag", 55);

    dmKartoteka->DzialModalneTekst(w, QStringLiteral("KOD_JV"), QStringLiteral("75"));
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    EXPECT_FALSE(w->isEnabled());
    // The order is that of text, not of numbers: 1750 comes before 75 because '1' sorts before
    // '7'.
    EXPECT_EQ(kolumna(l->queData, "KOD_JV"), (QStringList{"1750", "75", "75412", "80175"}));
    EXPECT_TRUE(l->chbPodpowiedz->isVisible());
    EXPECT_TRUE(l->chbPodpowiedz->isChecked());
    EXPECT_EQ(l->chbPodpowiedz->text(), "Zawężenie do [75]");
    // The picker opens on the exact match, although 1750 is listed above it.
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("KOD_JV")).asString(), "75");
    // Moves to 1750, whose ID is 92, so that the 91 checked after Esc can only be the row found at
    // opening.
    l->queData->first();
    QTest::keyClick(l->grdGrid, Qt::Key_Escape);
    pulpit::usunZamkniete();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->property("Tag").toInt(), 91) << "the row found at opening, not the current one";

    // Chosen with F10: the current row; no match at all: nothing listed and 0 on Esc.
    dmKartoteka->DzialModalneTekst(w, QStringLiteral("KOD_JV"), QStringLiteral("801"));
    l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    EXPECT_EQ(kolumna(l->queData, "KOD_JV"), (QStringList{"80101", "80104", "80175"}));
    // None of the listed codes equals 801, so the row to choose is picked by hand; F10 must then
    // return its ID, 93.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("KOD_JV"), QStringLiteral("80175")));
    QTest::keyClick(l->grdGrid, Qt::Key_F10);
    pulpit::usunZamkniete();
    EXPECT_EQ(w->property("Tag").toInt(), 93);

    dmKartoteka->DzialModalneTekst(w, QStringLiteral("NAZWA"), QStringLiteral("nie ma takiego"));
    l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->queData->isEmpty());
    QTest::keyClick(l->grdGrid, Qt::Key_Escape);
    pulpit::usunZamkniete();
    // The Tag still held 93 from the previous choice, so the 0 was written by this picker.
    EXPECT_EQ(w->property("Tag").toInt(), 0);
    EXPECT_TRUE(w->isEnabled());
}

// The same question and the same answer lead to two outcomes, depending only on whether an account
// refers to the department.
TEST(Dzialy, DepartmentAnAccountCarriesStaysWithTheDeleteErrorAnUnusedOneGoes)
{
    aktualna::Stol s;
    // DZIAL_ID 2 ties the new account to department 2; this reference is what makes the delete
    // fail.
    s.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, DZIAL_ID) "
                         "VALUES (9301, 'Konto', '9301', 'TEST', CURRENT_TIMESTAMP, 2)"));
    dmKartoteka->DzialMDI();
    auto *l = s.p.okno<TfrmDzial>();
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), 2));
    s.boxes.answer(Button::Yes);
    l->vUsun();
    // Two boxes: the question, answered with Yes, and then the warning with the reason for the
    // refusal.
    ASSERT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.boxes()[0].text, "Usunąć wybrany Dzial ?");
    EXPECT_EQ(s.boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(s.boxes.last().text,
              "Nie można wykonać operacji usuwania.\n\n Błąd : Kartoteka jest wykorzystywana w planie kont.");
    EXPECT_EQ(s.boxes.last().icon, testenv::Icon::Warning);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL WHERE ID = 2")).toInt(), 1);
    // A failed delete must leave the list open and on the row it tried to remove.
    EXPECT_EQ(l->queData->fieldByName(QStringLiteral("ID")).asInteger(), 2);

    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), 3));
    s.boxes.answer(Button::Yes);
    l->vUsun();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL WHERE ID = 3")).toInt(), 0);
}

// One attempt to save a new cost centre: the texts as typed and the numbered lines expected, with
// an empty bledy meaning the row is stored.
struct MiejscePrzypadek {
    const char *kod;
    const char *kodJV;
    const char *nazwa;
    const char *bledy;
};

TEST(MiejscaKosztow, EditorUpperCasesTheCodeAndNumbersItsChecks)
{
    // Against the seeded AB/K1, "ab" clashes once it becomes AB, and "CD" fails only through K1.
    // Since that third case is not stored, CD is still free for the fourth, and "k1" passes
    // because the Kod JV is compared with its case.
    const MiejscePrzypadek przypadki[] = {
        {"", "", "", "1. Pole kod musi mieć wartość!\n2. Pole nazwa musi mieć wartość!\n3. Pole Kod JV nie może być puste!\n"},
        {"ab", "K2", "Drugi", "1. Pole kod musi być unikalne!\n"},
        {"CD", "K1", "Trzeci", "1. Pole Kod JV musi być unikalne ! \n"},
        {"cd", "k1", "Czwarty", ""},
    };
    aktualna::Stol s;
    s.sql(QStringLiteral("INSERT INTO JV_MIEJSCAKOSZTOW (ID, KOD, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (90, 'AB', 'K1', 'Pierwszy', 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->MiejsceKosztowMDI();
    auto *l = s.p.okno<TfrmMiejsce>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Miejsca kosztów");
    EXPECT_EQ(l->m_lista.sSzukana, "KOD");
    for (const MiejscePrzypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        s.boxes.clear();
        l->vDodaj();
        auto *e = s.p.okno<TfrmMiejsceDane>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption(), "Miejsca kosztów : Nowe miejsce kosztów");
        wpiszWPole(e->edtSymbol, QString::fromUtf8(p.kod));
        // Checked before saving: the field turns the code into capitals while it is typed, so the
        // later uniqueness check already sees the capitals.
        EXPECT_EQ(e->edtSymbol->text(), QString::fromUtf8(p.kod).toUpper());
        wpiszWPole(e->edtFK, QString::fromUtf8(p.kodJV));
        wpiszWPole(e->edtNazwa, QString::fromUtf8(p.nazwa));
        e->actZapisz->trigger();
        pulpit::usunZamkniete();
        if (*p.bledy) {
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().text, kNaglowek + QStringLiteral("\n\n") + QString::fromUtf8(p.bledy));
            s.boxes.answer(Button::No);
            e->actAnuluj->trigger();
            pulpit::usunZamkniete();
        } else {
            EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        }
    }
    // Looked up by name because the editor gives the row its ID. CD/k1 shows that only the first
    // code is turned into capitals.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT KOD || '/' || KOD_JV FROM JV_MIEJSCAKOSZTOW WHERE NAZWA = 'Czwarty'")).toString(),
              "CD/k1");

    // A change keeps the row's own codes and shows its code in the caption.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), 90));
    s.boxes.clear();
    l->vZmien();
    auto *e = s.p.okno<TfrmMiejsceDane>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Miejsca kosztów : AB");
    // Nothing is selected first, so the typed text is added after "Pierwszy"; its leading space
    // becomes the gap between the two words.
    wpiszWPole(e->edtNazwa, QStringLiteral(" zmieniony"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(s.boxes.count(), 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM JV_MIEJSCAKOSZTOW WHERE ID = 90")).toString(),
              "Pierwszy zmieniony");
}

// The account and the centre are bound throughout, so the test follows one pair: the rename must
// reach the account, the delete must be refused, and the picker must still be able to return the
// centre.
TEST(MiejscaKosztow, RenameInTheEditorRenamesTheBoundAccountAndABoundCentreIsNotDeleted)
{
    aktualna::Stol s;
    s.sql(QStringLiteral("INSERT INTO JV_MIEJSCAKOSZTOW (ID, KOD, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (101, 'AB', 'K1', 'Pierwszy', 'TEST', CURRENT_TIMESTAMP)"));
    // SLOWNIK_ID 101 points the account at the centre inserted above, and both start with the same
    // name.
    s.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, SLOWNIK_NALEZY, SLOWNIK_ID) "
                         "VALUES (9401, 'Pierwszy', '9401', 'TEST', CURRENT_TIMESTAMP, 4, 101)"));
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmKontoDane"), QStringLiteral("Konto"));
    // "k1" finds K1: the narrowing ignores case, unlike the editor's uniqueness check on the same
    // column.
    dmKartoteka->MiejsceKosztowModalneTekst(w, QStringLiteral("KOD_JV"), QStringLiteral("k1"));
    auto *l = s.p.okno<TfrmMiejsce>();
    ASSERT_TRUE(l);
    EXPECT_EQ(kolumna(l->queData, "KOD"), QStringList{"AB"});
    l->vZmien();
    auto *e = s.p.okno<TfrmMiejsceDane>();
    ASSERT_TRUE(e);
    // The new name is set straight in the list's dataset instead of being typed; the editor works
    // on that dataset, so its save stores the change.
    l->queData->edit();
    l->queData->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Hala"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE ID = 9401")).toString(), "Hala");

    s.boxes.answer(Button::Yes);
    l->vUsun();
    EXPECT_EQ(s.boxes.last().text,
              "Nie można wykonać operacji usuwania.\n\n Błąd : Kartoteka jest wykorzystywana w planie kont.");
    EXPECT_EQ(kolumna(l->queData, "KOD"), QStringList{"AB"});
    // After the refused delete the centre is still current, and choosing it writes its ID 101 into
    // the caller's Tag.
    QTest::keyClick(l->grdGrid, Qt::Key_F10);
    pulpit::usunZamkniete();
    EXPECT_EQ(w->property("Tag").toInt(), 101);
}

} // namespace
