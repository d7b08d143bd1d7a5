// Addressees: a name is all an addressee needs, the narrowing picker and its hand-back, and a
// delete that is committed at once.

#include "slowniki.h"

#include "dictionaries/tfrmadresat.h"

#include "testing/responder.h"

#include <ui/dbgrid.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

using slowniki::wpisz;
using testenv::Button;

// A desk with four addressees, chosen so that "urz" in any letter case occurs in three of the
// names and equals just one of them.
struct Adresaci : slowniki::Biurko {
    Adresaci()
    {
        // The address columns as the upgrade to 4.1.15.07 leaves them: optional.
        p.sesja.firma(QStringLiteral("ALTER TABLE KL_ADRESAT ALTER COLUMN MIEJSCOWOSC DROP NOT NULL, ALTER COLUMN "
                                     "POCZTA DROP NOT NULL, ALTER COLUMN KOD_POCZT DROP NOT NULL"));
        // The IDs come from the generator, so the tests look rows up by name and do not count on
        // fixed numbers.
        for (const char *n : {"Urząd Skarbowy w Lublinie", "URZ", "Bank Spółdzielczy", "Gmina Urzędów"})
            p.sesja.firma(QStringLiteral("INSERT INTO KL_ADRESAT (ID, NAZWA, DODAL, DATA_DODANIA) VALUES "
                                         "(GEN_ID(GEN_KL_ADRESAT_ID, 1), ?, 'TEST', CURRENT_TIMESTAMP)"),
                          {QString::fromUtf8(n)});
        odswiezSesje();
    }
    TfrmAdresat *lista()
    {
        dmKartoteka->AdresatMDI();
        // Pending events are handled before the window is looked up. The result can be null, so a
        // test that uses the list should assert it first.
        QCoreApplication::processEvents();
        return p.okno<TfrmAdresat>();
    }
};

// Tries two saves in one editor: first with a town and no name, which is refused, then with a name
// and nothing else, which is stored.
TEST(Adresaci, NameAloneIsEnoughAndAnEmptyNameIsRefused)
{
    Adresaci a;
    TfrmAdresat *l = a.lista();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Adresaci korespondencji");
    testenv::Responder boxes;
    // Any box without a prepared answer gets No, so an unexpected question cannot block the test.
    boxes.setFallback(Button::No);
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    TfrmAdresatDane *e = frmAdresatDane;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Adresaci : Nowy Adresat");
    e->edtMiejscowosc->setFocus();
    wpisz(e->edtMiejscowosc, QStringLiteral("Lublin"));
    e->actZapisz->trigger();
    // Exactly one box with one numbered error shows that the name is the only thing missing.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, "Znaleziono błędy !! ");
    EXPECT_EQ(boxes.last().text,
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Nazwa adresata nie może być puste! \n"));

    // The town is cleared again so that the second save really carries the name alone.
    e->edtMiejscowosc->selectAll();
    QTest::keyClick(e->edtMiejscowosc, Qt::Key_Backspace);
    e->edtNazwa->setFocus();
    wpisz(e->edtNazwa, QStringLiteral("Regionalna Izba Obrachunkowa"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    // After a save the list holds the ID of the stored row in its Tag; it is used below to read
    // that row.
    const int id = l->Tag;
    ASSERT_GT(id, 0);
    // The optional columns are joined in front of the name. COALESCE turns a NULL into an empty
    // text, as a NULL would make the whole result NULL, so the result equals the bare name only if
    // the columns joined to it are empty.
    EXPECT_EQ(a.p.sesja.firmaWartosc(QStringLiteral("SELECT COALESCE(NAZWA_2, '') || COALESCE(MIEJSCOWOSC, '') || "
                                                    "COALESCE(KOD_POCZT, '') || COALESCE(TELEFON, '') || NAZWA FROM "
                                                    "KL_ADRESAT WHERE ID = ?"),
                                     {id}).toString(),
              "Regionalna Izba Obrachunkowa");
}

// Opens the picker with two values and compares both the narrowed list, in its order, and the ID
// left with the caller after Esc.
TEST(Adresaci, NarrowingPickerListsTheContainingNamesAndEscHandsBackTheEqualOne)
{
    struct Przypadek {
        const char *wartosc;
        QStringList lista;
        int zwrocony;
    };
    // "urz" is contained in three names and equals "URZ", so that row's ID is expected back.
    // "SKARB" is contained in one name but equals none, so 0 is expected even though the list
    // shows a row.
    const Przypadek przypadki[] = {
        {"urz", {QString::fromUtf8("Gmina Urzędów"), QStringLiteral("URZ"), QString::fromUtf8("Urząd Skarbowy w Lublinie")}, -1},
        {"SKARB", {QString::fromUtf8("Urząd Skarbowy w Lublinie")}, 0},
    };
    Adresaci a;
    pulpit::Okno *wolajacy = a.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wartosc);
        dmKartoteka->AdresatModalneTekst(wolajacy, QStringLiteral("NAZWA"), QString::fromLatin1(c.wartosc));
        QCoreApplication::processEvents();
        TfrmAdresat *l = a.p.okno<TfrmAdresat>();
        ASSERT_TRUE(l);
        // The caller is locked while the picker is open and must be usable again once it has
        // closed.
        EXPECT_FALSE(wolajacy->isEnabled());
        EXPECT_EQ(slowniki::kolumna(l->queData, "NAZWA"), c.lista);
        EXPECT_EQ(l->chbPodpowiedz->text(), QStringLiteral("Zawężenie do [") + QString::fromLatin1(c.wartosc) + "]");
        // Esc closes the picker without choosing a row, so the ID checked below comes from the
        // match with the value and not from the cursor.
        QTest::keyClick(l->grdGrid, Qt::Key_Escape);
        pulpit::usunZamkniete();
        EXPECT_TRUE(wolajacy->isEnabled());
        // -1 stands for the row named exactly like the value (ignoring case).
        const int oczekiwany = c.zwrocony >= 0 ? c.zwrocony
                                               : a.p.sesja.firmaWartosc(QStringLiteral("SELECT ID FROM KL_ADRESAT WHERE NAZWA = 'URZ'")).toInt();
        EXPECT_EQ(wolajacy->property("Tag").toInt(), oczekiwany);
    }
}

TEST(Adresaci, DeleteAsksAndRemovesTheRowAtOnce)
{
    Adresaci a;
    TfrmAdresat *l = a.lista();
    testenv::Responder boxes;
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("URZ")));
    // The answer is prepared before the key is pressed, because the question is asked while the
    // key is being handled.
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(boxes.last().text, "Usunąć wybranego adresata ?");
    // Read by the test's own connection: committed.
    EXPECT_EQ(a.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_ADRESAT WHERE NAZWA = 'URZ'")).toInt(), 0);
    // Four rows were inserted and one deleted, so the open list must show three without being
    // opened again.
    EXPECT_EQ(slowniki::kolumna(l->queData, "NAZWA").size(), 3);
}

} // namespace
