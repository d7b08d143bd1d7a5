// Document codes: symbols in capitals and unique, the numbering generator created with the
// code and never set below the highest number issued, and codes in use kept.

#include "slowniki.h"

#include "dictionaries/tfrmkody_dok.h"

#include "testing/responder.h"

#include <ui/dbgrid.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

using slowniki::wpisz;
using testenv::Button;

// Helpers shared by the tests below. The list and editor are reached as a user reaches them,
// through the launcher and keys sent to the grid, while results are read back with direct SQL, so
// a check does not depend on what the windows display.
struct Kody : slowniki::Biurko {
    TfrmKody_Dok *lista()
    {
        dmKartoteka->KodyDokMDI();
        QCoreApplication::processEvents();
        return p.okno<TfrmKody_Dok>();
    }
    // The key decides the mode: Insert opens a new code, F2 the record the grid stands on, so a
    // test that edits must locate its row first. The result is the program's global editor
    // pointer, read after pending events have run.
    TfrmKody_DokDane *edytor(TfrmKody_Dok *l, Qt::Key klawisz)
    {
        QTest::keyClick(l->grdGrid, klawisz);
        QCoreApplication::processEvents();
        return frmKody_DokDane;
    }
    // Reads the numbering generator that belongs to one code. A step of 0 returns the current
    // value without moving it, so it can be read repeatedly; the name is built from the id, so
    // code 101 is read from KD_101.
    int generator(int id)
    {
        return p.sesja.firmaWartosc(QStringLiteral("SELECT GEN_ID(KD_%1, 0) FROM RDB$DATABASE").arg(id)).toInt();
    }
    // A code of the test's own with documents numbered 1 .. n.
    int kodZDokumentami(const QString &sKod, int n)
    {
        // A step of 1 takes the id out of the generator, so nothing that draws from it later gets
        // the same number.
        const int id = p.sesja.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_KODY_DOK_ID, 1) FROM RDB$DATABASE")).toInt();
        p.sesja.firma(QStringLiteral("INSERT INTO JV_KODY_DOK (ID, KOD, OPIS, DOKUMENT_VAT, NUMER, SYSTEMOWY, DODAL, "
                                     "DATA_DODANIA) VALUES (?, ?, 'Test', 1, 0, 0, 'TEST', CURRENT_TIMESTAMP)"),
                      {id, sKod});
        // Made by the program's own account, as the editor makes it.
        dmMain->vWykonajIBSQL(QStringLiteral("CREATE GENERATOR KD_%1").arg(id), true);
        // Only INDEKS_RDOK receives the running number: n = 57 leaves 1 to 57 in use, with 57 the
        // highest. The other indexes take the document's own id, which differs between calls. KD_
        // is not advanced here, so it stays at 0 while documents already carry numbers.
        for (int i = 1; i <= n; ++i) {
            const int dok = p.sesja.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE"))
                                .toInt();
            p.sesja.firma(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, "
                                         "INDEKS_RDOK, DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, 1, ?, "
                                         "'T', ?, ?, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
                          {dok, id, dok, QString::number(dok), i});
        }
        // Called after the last insert, so that it covers the code and its documents together;
        // windows are opened only after this.
        odswiezSesje();
        return id;
    }
};

TEST(KodyDok, NewCodeIsStoredInCapitalsWithItsGeneratorAtTheStartValue)
{
    // A null start means the start field is left as the editor filled it.
    struct Przypadek {
        const char *wpisany, *zapisany, *start;
        int generator;
    };
    // The first case keeps the default, so the generator must end at 1. The second types 40 and
    // must end at 40, and its code mixes a capital, a small letter and a digit, of which only the
    // small letter changes.
    for (const Przypadek &c : {Przypadek{"ab", "AB", nullptr, 1}, Przypadek{"Kp1", "KP1", "40", 40}}) {
        SCOPED_TRACE(c.wpisany);
        // Built inside the loop, so the second case starts with a desktop of its own and no window
        // left from the first.
        Kody k;
        TfrmKody_Dok *l = k.lista();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->caption(), "Kody dokumentów");
        TfrmKody_DokDane *e = k.edytor(l, Qt::Key_Insert);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption(), "Kody dokumentów : Nowy kod dokumentu");
        EXPECT_FALSE(e->edtLiczba->isVisible());
        EXPECT_EQ(e->edtStart->text(), "1");
        e->edtKod->setFocus();
        wpisz(e->edtKod, QString::fromLatin1(c.wpisany));
        // Checked before saving: the capitals must already be in the field, not only in the stored
        // row.
        EXPECT_EQ(e->edtKod->text(), QString::fromLatin1(c.zapisany));
        e->edtOpis->setFocus();
        wpisz(e->edtOpis, QStringLiteral("Kasa główna"));
        if (c.start) {
            e->edtStart->setFocus();
            // The default 1 is selected so that the typed digits replace it.
            e->edtStart->selectAll();
            wpisz(e->edtStart, QString::fromLatin1(c.start));
        }
        e->actZapisz->trigger();
        pulpit::usunZamkniete();
        // After a save the list's Tag is expected to hold the new record's id, which is the only
        // way this test learns it.
        const int id = l->Tag;
        ASSERT_GT(id, 100);
        // The last three columns are joined without a separator, so 000 means number 0, no VAT
        // document and not a system code; the first case must read AB/Kasa główna/000. In SQL a
        // null in a joined column makes the whole result null, so an unfilled column fails here
        // too.
        EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT KOD || '/' || OPIS || '/' || NUMER || DOKUMENT_VAT || "
                                                        "SYSTEMOWY FROM JV_KODY_DOK WHERE ID = ?"),
                                         {id}).toString(),
                  QString::fromLatin1(c.zapisany) + QStringLiteral("/Kasa główna/000"));
        EXPECT_EQ(k.generator(id), c.generator);
    }
}

TEST(KodyDok, EditorListsEveryBrokenRuleInOneBox)
{
    struct Przypadek {
        const char *kod, *opis, *bledy;
    };
    // Numbers count the errors found, not the rules: a duplicate code alone is error 1, and the
    // missing name is 2 in the first and last case because the code failed before it. The
    // lower-case fz must collide with the stored FZ just as FZ does.
    const Przypadek przypadki[] = {
        {"", "", "1. Pole kod dokumentu nie może być puste !\n2. Pole Nazwa dokumentu nie może być puste !\n"},
        {"fz", "Druga faktura", "1. Pole kod dokumentu musi być unikalne !\n"},
        {"FZ", "", "1. Pole kod dokumentu musi być unikalne !\n2. Pole Nazwa dokumentu nie może być puste !\n"},
    };
    Kody k;
    TfrmKody_Dok *l = k.lista();
    testenv::Responder boxes;
    // No single answers are queued in this test, so boxes raised by saving or cancelling get this
    // one.
    boxes.setFallback(Button::No);
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.kod);
        TfrmKody_DokDane *e = k.edytor(l, Qt::Key_Insert);
        ASSERT_TRUE(e);
        e->edtKod->setFocus();
        wpisz(e->edtKod, QString::fromUtf8(c.kod));
        e->edtOpis->setFocus();
        wpisz(e->edtOpis, QString::fromUtf8(c.opis));
        e->actZapisz->trigger();
        EXPECT_EQ(boxes.last().caption, "Znaleziono błędy !! ");
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n\n") + QString::fromUtf8(c.bledy));
        // A refused save leaves the editor open, so it is cancelled and cleared away before the
        // next Insert is sent to the list.
        e->actAnuluj->trigger();
        pulpit::usunZamkniete();
    }
    // One row is the FZ that was there before; a second would mean that a refused code had been
    // stored.
    EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK WHERE KOD = 'FZ'")).toInt(), 1);

    // The code's own row is not a duplicate of itself.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("KOD"), QStringLiteral("FZ")));
    TfrmKody_DokDane *e = k.edytor(l, Qt::Key_F2);
    e->edtOpis->setFocus();
    e->edtOpis->selectAll();
    wpisz(e->edtOpis, QStringLiteral("Faktura zakupu krajowa"));
    // The responder still holds the boxes of the refused saves, so the test compares the count
    // before and after instead of expecting zero.
    const int ile = boxes.count();
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(boxes.count(), ile);
    // The row was located by its code but is read back by id, which relies on FZ having id 1 in
    // the test database.
    EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT OPIS FROM JV_KODY_DOK WHERE ID = 1")).toString(),
              "Faktura zakupu krajowa");
}

TEST(KodyDok, StartValueIsNeverBelowTheHighestNumberInUseAndUsedFieldsAreLocked)
{
    Kody k;
    // Leaves the highest number in use at 57 and the generator at 0, so the two limits can be told
    // apart.
    const int id = k.kodZDokumentami(QStringLiteral("RB"), 57);
    TfrmKody_Dok *l = k.lista();
    testenv::Responder boxes;
    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), id));
    TfrmKody_DokDane *e = k.edytor(l, Qt::Key_F2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Kody dokumentów : RB");
    // The numbers run from 1 to 57 without a gap, so the count shown here equals the highest
    // number; the start field shows the generator instead.
    EXPECT_EQ(e->edtLiczba->text(), "57");
    EXPECT_EQ(e->edtStart->text(), "0");
    EXPECT_FALSE(e->edtKod->isEnabled());
    EXPECT_FALSE(e->chbVat->isEnabled());
    EXPECT_TRUE(e->edtOpis->isEnabled());

    // Text that is no number goes back to the value read at opening when the field is left.
    e->edtStart->setFocus();
    e->edtStart->selectAll();
    wpisz(e->edtStart, QStringLiteral("12a"));
    // Moving the focus is what makes the start field check its text, so this line is a step of the
    // test and not just preparation.
    e->edtOpis->setFocus();
    EXPECT_EQ(e->edtStart->text(), "0");

    // 56 and 57 lie on the two sides of the limit: 56 is below the highest number and refused, 57
    // equals it and is accepted.
    e->edtStart->setFocus();
    e->edtStart->selectAll();
    wpisz(e->edtStart, QStringLiteral("56"));
    e->actZapisz->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n\n"
                                                "1. Nowy numer startowy nie może być mniejszy niż 57\n"));
    // The refused save must not have moved the generator, which is still at its first value of 0.
    EXPECT_EQ(k.generator(id), 0);

    e->edtStart->setFocus();
    e->edtStart->selectAll();
    wpisz(e->edtStart, QStringLiteral("57"));
    const int ile = boxes.count();
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(boxes.count(), ile) << boxes.last().text.toStdString();
    EXPECT_EQ(k.generator(id), 57);
    // The helper's insert left ZMIENIL unset, so a user name here can only come from the save just
    // made.
    EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT ZMIENIL FROM JV_KODY_DOK WHERE ID = ?"), {id}).toString(),
              dmMain->PobierzUzytkownik());
}

TEST(KodyDok, CodeUsedByADocumentIsNotDeletedAndAnUnusedSystemCodeIs)
{
    Kody k;
    // One document is enough to make the code count as used.
    const int uzywany = k.kodZDokumentami(QStringLiteral("UZ"), 1);
    TfrmKody_Dok *l = k.lista();
    testenv::Responder boxes;
    ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), uzywany));
    // One Yes is given for the question; the box that follows is the refusal. Two boxes in this
    // order show that the user is asked first and the use of the code is reported after that.
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, "Usunąć wybrany kod dokumentu ?");
    EXPECT_EQ(boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(boxes.last().text, "Kod dokumentu nie może być usunięty!!");
    EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK WHERE ID = ?"), {uzywany}).toInt(), 1);

    ASSERT_TRUE(l->queData->locate(QStringLiteral("KOD"), QStringLiteral("PK")));
    // The second deletion asks again and needs an answer of its own.
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(k.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK WHERE KOD = 'PK'")).toInt(), 0);
    // The row must be gone from the open list as well as from the table, without the window being
    // opened anew.
    EXPECT_FALSE(slowniki::kolumna(l->queData, "KOD").contains(QStringLiteral("PK")));
}

} // namespace
