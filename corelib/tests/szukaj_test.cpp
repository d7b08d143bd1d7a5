// Quick search: the Polish text order, keystrokes into the typed text and the search
// condition, the search panel, and positioning over ordered lists of names and numbers.
#include "lista.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The table pins down the signs that the halving search relies on: letters compare without regard
// to case, and a longer text comes after its own prefix.
TEST(PolskaKolejnosc, ComparesByTheRanksOfTheSeventyThreeCharacters)
{
    struct Case {
        const char *a, *b;
        int wynik;
    };
    // Some results are not those of a usual comparison. An empty left side gives -1 even against
    // another empty text, Ż ranks before Ź, and V ties with the backslash, as the Cyrillic Б does
    // with the quotation mark.
    const Case cases[] = {
        {"", "", -1},     {"", "A", -1},     {"A", "", -1},     {"ab", "AB", 0},   {"Ą", "B", -1},
        {"A", "Ą", -1},   {"Ż", "Ź", -1},    {"Z", "Ż", -1},    {"ł", "M", -1},    {"L", "Ł", -1},
        {"V", " ", -1},   {"V", "\\", 0},    {"ABC", "AB", 1},  {"AB", "ABC", -1}, {"A1", "A.", -1},
        {"ó", "P", -1},   {"Ó", "O", 1},     {"żaba", "ŻABA", 0}, {"Б", "\"", 0},  {"~", "/", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TdmMain::iPLStringCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.wynik)
            << c.a << " against " << c.b;
}

TEST(PolskaKolejnosc, PrintableKeysAndPolishLetters)
{
    for (QChar c : QStringLiteral(" ~aZ0ĄąĆćĘęŁłŃńÓóŚśŹźŻż"))
        EXPECT_TRUE(TdmMain::bCheckPolishSign(c)) << QString(c).toStdString();
    // Refused are backspace, Enter and Delete, but also letters from outside the Polish alphabet,
    // such as Ж and é.
    for (QChar c : {QChar(8), QChar(13), QChar(127), QChar(0x0416), QChar(0x00E9)})
        EXPECT_FALSE(TdmMain::bCheckPolishSign(c)) << int(c.unicode());
}

// KWOTA and ILE hold equal numbers, so whole and decimal searches can be checked on the same rows.
// Records 2 and 3 share 20 and the beginning "Bąk", which gives a run of equal matches, and record
// 3 has no date.
const char *kMaleSkrypt = R"SQL(
CREATE TABLE T_POZ (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), KWOTA NUMERIC(15,2), ILE INTEGER,
  CHWILA TIMESTAMP, FLAGA INTEGER);
INSERT INTO T_POZ VALUES (1, 'Adamczyk', 10, 10, '2026-01-15 08:30:00', 0);
INSERT INTO T_POZ VALUES (2, 'Bąk', 20, 20, '2026-02-01 00:00:00', 1);
INSERT INTO T_POZ VALUES (3, 'Bąkowski', 20, 20, NULL, 0);
INSERT INTO T_POZ VALUES (4, 'Cieślak', 30, 30, '2026-03-10 12:00:00', 1);
INSERT INTO T_POZ VALUES (5, 'Łukasik', 50, 50, '2026-03-11 12:00:00', 0);
)SQL";

// Each test gets a list ordered by ID, so here the record number equals the ID.
class KlawiszeSzukania : public ::testing::Test {
protected:
    void SetUp() override
    {
        l = std::make_unique<lista::Lista>(QStringLiteral("szukaj-male"), QString::fromUtf8(kMaleSkrypt),
                                           QStringLiteral("SELECT * FROM T_POZ ORDER BY ID"));
    }
    std::unique_ptr<lista::Lista> l;
};

TEST_F(KlawiszeSzukania, EachKeystrokeChangesTheTypedTextByTheColumnsType)
{
    struct Case {
        const char *nazwa, *kolumna, *przed;
        QChar klawisz;
        const char *po;
        bool wynik;
        const char *warunek; // null: not rebuilt
    };
    // A minus goes to the front wherever it is typed, and a second one changes nothing. A point
    // becomes a comma, and a second separator is dropped. These keys still return true and rebuild
    // the condition, while a refused key returns false and leaves it alone. A date-time column
    // takes keys up to its full length without touching the condition.
    const Case cases[] = {
        {"text", "NAZWA", "ab", QChar('c'), "abc", true, " UPPER(NAZWA) STARTING 'ABC'"},
        {"a quote stays one literal", "NAZWA", "O", QChar('\''), "O'", true, " UPPER(NAZWA) STARTING 'O'''"},
        {"alias dropped", "a.NAZWA", "ł", QChar(0x0105), "łą", true, " UPPER(NAZWA) STARTING 'ŁĄ'"},
        {"text: unprintable", "NAZWA", "ab", QChar(7), "ab", false, nullptr},
        {"Enter", "NAZWA", "ab", QChar(13), "ab", false, nullptr},
        {"backspace", "NAZWA", "ab", QChar(8), "a", true, " UPPER(NAZWA) STARTING 'A'"},
        {"integer digit", "ILE", "1", QChar('2'), "12", true, " UPPER(ILE) STARTING '12'"},
        {"integer minus", "ILE", "12", QChar('-'), "-12", true, " UPPER(ILE) STARTING '-12'"},
        {"integer second minus", "ILE", "-12", QChar('-'), "-12", true, " UPPER(ILE) STARTING '-12'"},
        {"integer letter", "ILE", "12", QChar('x'), "12", false, nullptr},
        {"decimal point", "KWOTA", "1", QChar('.'), "1,", true, " UPPER(KWOTA) STARTING '1,'"},
        {"second separator", "KWOTA", "1,", QChar(','), "1,", true, " UPPER(KWOTA) STARTING '1,'"},
        {"date-time digit", "CHWILA", "12", QChar('0'), "120", true, nullptr},
        {"date-time full", "CHWILA", "12-05-2026-", QChar('1'), "12-05-2026-", true, nullptr},
    };
    for (const Case &c : cases) {
        QString tekst = QString::fromUtf8(c.przed);
        // A starting value that no case produces, so a condition left alone can be told from one
        // that was rebuilt.
        QString warunek = QStringLiteral("poprzedni");
        const bool wynik = dmMain->bFindKeyPress09(tekst, warunek, QString::fromUtf8(c.kolumna), c.klawisz, l->grdGrid);
        EXPECT_EQ(wynik, c.wynik) << c.nazwa;
        EXPECT_EQ(tekst, QString::fromUtf8(c.po)) << c.nazwa;
        EXPECT_EQ(warunek, c.warunek ? QString::fromUtf8(c.warunek) : QStringLiteral("poprzedni")) << c.nazwa;
    }
    // With nothing typed, backspace returns false, yet it does change the condition, unlike the
    // refused keys in the table.
    QString pusty, warunek = QStringLiteral("coś");
    EXPECT_FALSE(dmMain->bFindKeyPress09(pusty, warunek, QStringLiteral("NAZWA"), QChar(8), l->grdGrid));
    EXPECT_TRUE(warunek.isEmpty()) << "backspace on nothing clears the condition";
}

TEST_F(KlawiszeSzukania, ThePanelFollowsTheChosenColumn)
{
    // Declared on the stack and parent of the controls below, so it deletes them at the end of the
    // test.
    QWidget panel;
    // The call under test gets only the panel, so the controls carry the object names by which it
    // can tell them apart.
    auto *lblFind = ui::named(new QLabel(&panel), QStringLiteral("lblFind"));
    auto *edtTekst = ui::named(new QLineEdit(QStringLiteral("stare"), &panel), QStringLiteral("edtTekst"));
    auto *btnCzysc = ui::named(new QToolButton(&panel), QStringLiteral("btnCzysc"));
    auto *btnFiltr = ui::named(new QToolButton(&panel), QStringLiteral("btnFiltr"));
    // isVisible() is true only when the parent is shown too, so without this line the visibility
    // checks for shown controls would fail.
    panel.show();

    dmMain->vGenerateControls(&panel, l->grdGrid, ui::GridColumn(QStringLiteral("CHWILA"), QStringLiteral("Data wpisu")),
                              QStringLiteral("FLAGA,"));
    EXPECT_EQ(lblFind->text(), QStringLiteral("Data wpisu"));
    // The old text is replaced by an empty date pattern, with a star for each digit to be typed.
    EXPECT_EQ(edtTekst->text(), QStringLiteral("**-**-****"));
    EXPECT_TRUE(edtTekst->isVisible());

    // FLAGA is in the list of flag columns, which have nothing to type. No title is given for it,
    // so the label takes the field name.
    dmMain->vGenerateControls(&panel, l->grdGrid, ui::GridColumn(QStringLiteral("FLAGA")), QStringLiteral("FLAGA,"));
    EXPECT_EQ(lblFind->text(), QStringLiteral("FLAGA"));
    EXPECT_FALSE(lblFind->isVisible());
    EXPECT_FALSE(edtTekst->isVisible());
    EXPECT_FALSE(btnCzysc->isVisible());
    EXPECT_TRUE(btnFiltr->isVisible()) << "other buttons stay";
    // The hidden field is emptied as well, so the date pattern does not stay behind as a search
    // text.
    EXPECT_TRUE(edtTekst->text().isEmpty());
}

TEST_F(KlawiszeSzukania, NumbersLandOnTheRunOrTheNearestValueAndDatesScan)
{
    struct Case {
        const char *nazwa, *kolumna, *tekst;
        bool rosnaco;
        int start, oczekiwany;
    };
    // Numbers go to the nearest value: 27 is 7 away from 20 but 3 away from 30, so it lands on
    // record 4, and 20 lands on the first of its two records. Text has no nearest match, so an
    // absent beginning leaves the position alone.
    const Case cases[] = {
        {"equal run, first of it", "ILE", "20", true, 5, 2},
        {"between 20 and 30 (nearer 30)", "ILE", "27", true, 1, 4},
        {"below everything", "KWOTA", "-5", true, 4, 1},
        {"above everything", "KWOTA", "1000", true, 1, 5},
        {"decimal comma", "KWOTA", "29,9", true, 1, 4},
        {"not a number: stays", "ILE", "-", true, 3, 3},
        {"text: the run's first", "NAZWA", "bą", true, 5, 2},
        {"text: not there, stays", "NAZWA", "Żu", true, 4, 4},
        {"date-time prefix", "CHWILA", "", true, 1, 4},
    };
    for (const Case &c : cases) {
        l->queLista->setRecNo(c.start);
        QString tekst = QString::fromUtf8(c.tekst);
        if (QString::fromUtf8(c.kolumna) == QLatin1String("CHWILA")) {
            // The text to search for is cut from record 4's own value, so the case does not depend
            // on how dates are written. The start position is set again afterwards, because
            // reading the value moved the list.
            l->queLista->setRecNo(4);
            tekst = l->queLista->fieldByName(QStringLiteral("CHWILA")).asString().left(10);
            l->queLista->setRecNo(c.start);
        }
        dmMain->GridLocate(l->grdGrid, QString::fromUtf8(c.kolumna), tekst, c.rosnaco);
        EXPECT_EQ(l->queLista->recNo(), c.oczekiwany) << c.nazwa;
        // Rows count from 0 and records from 1, hence the difference of one.
        EXPECT_EQ(l->grdGrid->currentRow(), c.oczekiwany - 1) << c.nazwa << ": the grid follows";
    }
}

TEST(SzybkieWyszukiwanie, EqualDistancesGoToTheLowerRecordNumberBothWays)
{
    // Without record 3 the values are 10, 20, 30 and 50, so 25 is exactly 5 away from both
    // neighbours.
    lista::Lista l(QStringLiteral("szukaj-male"), QString::fromUtf8(kMaleSkrypt),
                   QStringLiteral("SELECT * FROM T_POZ WHERE ID <> 3 ORDER BY ILE"));
    l.queLista->setRecNo(1);
    dmMain->GridLocate(l.grdGrid, QStringLiteral("ILE"), QStringLiteral("25"), true);
    // In ascending order 20 is record 2 and 30 is record 3, so the tie goes to 20.
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ILE")).asInteger(), 20);

    // The same list is reopened in descending order, which swaps the record numbers of 20 and 30.
    l.queLista->close();
    l.queLista->setSql(QStringLiteral("SELECT * FROM T_POZ WHERE ID <> 3 ORDER BY ILE DESC"));
    l.queLista->open();
    dmMain->GridLocate(l.grdGrid, QStringLiteral("ILE"), QStringLiteral("25"), false);
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ILE")).asInteger(), 30) << "30 is record 3, 20 record 4";
}

// 50,653 three-syllable names (37 syllables, Polish letters among them), ordered as a list
// window orders a text column.
const char *kNazwiska = R"SQL(
CREATE TABLE T_NAZWY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30));
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 0;
  DECLARE D VARCHAR(80) = 'AbĄkBeCeĆmDaEkĘmFaGoHaIlJaKaLeŁaŁóMaNaŃaOlÓwPaQuRaSaŚlTaUlWaXeYaZaOkŁoLuMi';
  DECLARE M VARCHAR(80) = 'abąkbecećmdaekęmfagohailjakalełałómanańaolówpaqurasaśltaulwaxeyazaokłolumi';
BEGIN
  WHILE (I < 50653) DO
  BEGIN
    INSERT INTO T_NAZWY VALUES (:I + 1,
      SUBSTRING(:D FROM 2 * MOD(:I / 1369, 37) + 1 FOR 2) ||
      SUBSTRING(:M FROM 2 * MOD(:I / 37, 37) + 1 FOR 2) ||
      SUBSTRING(:M FROM 2 * MOD(:I, 37) + 1 FOR 2));
    I = I + 1;
  END
END^
SET TERM ; ^
)SQL";

TEST(SzybkieWyszukiwanie, APrefixLandsOnTheEdgeOfItsRunInFiftyThousandNames)
{
    for (bool rosnaco : {true, false}) {
        lista::Lista l(QStringLiteral("szukaj-nazwiska"), QString::fromUtf8(kNazwiska),
                       QStringLiteral("SELECT ID, NAZWA FROM T_NAZWY ORDER BY UPPER(NAZWA) ") + (rosnaco ? "ASC" : "DESC"));
        fb::Query &q = *l.queLista;
        // The full set has to be read before recordCount() is used below as the size of the list.
        q.fetchAll();
        const int n = q.recordCount();
        // Three syllables out of 37 give 37 * 37 * 37 = 50,653 names.
        ASSERT_EQ(n, 50653);
        fb::Field &nazwa = q.fieldByName(QStringLiteral("NAZWA"));
        // The database's order agrees with the program's.
        for (int i = 1; i < n; i += 97) {
            // Halving works only on a list sorted by the same comparison, so about 520
            // neighbouring pairs are sampled. In descending order the sign is turned round.
            const int c = TdmMain::iPLStringCompare(q.valueAt(i - 1, nazwa).toString(), q.valueAt(i, nazwa).toString());
            ASSERT_LE(rosnaco ? c : -c, 0) << i;
        }
        // The beginnings come in mixed case and in one to two syllables. No syllable contains ź,
        // so "ćmźa" matches nothing.
        for (const QString &typed : {QStringLiteral("Łó"), QStringLiteral("łóma"), QStringLiteral("Mi"), QStringLiteral("Ab"),
                                     QStringLiteral("ćmźa")}) {
            // The expected record comes from a plain scan that shares no code with the search.
            // Ascending stops at the first match, while descending runs on and keeps the last one;
            // -1 means no match.
            int oczekiwany = -1;
            for (int i = 0; i < n; ++i)
                if (q.valueAt(i, nazwa).toString().toUpper().startsWith(typed.toUpper())) {
                    oczekiwany = i + 1;
                    if (rosnaco)
                        break;
                }
            // Starting at the top, the middle and the end shows that the result does not depend on
            // where the list stood.
            for (int start : {1, n / 2, n}) {
                q.setRecNo(start);
                dmMain->GridLocate(l.grdGrid, QStringLiteral("NAZWA"), typed, rosnaco);
                // Without a match the list must stay at the record it started from.
                EXPECT_EQ(q.recNo(), oczekiwany < 0 ? start : oczekiwany)
                    << typed.toStdString() << " from " << start << (rosnaco ? " ascending" : " descending");
            }
        }
        q.setRecNo(n / 3);
        // The counter is read before and after, because it already holds the comparisons of the
        // searches above.
        const long long przed = TdmMain::iLiczbaPorownan();
        dmMain->GridLocate(l.grdGrid, QStringLiteral("NAZWA"), QStringLiteral("Łó"), rosnaco);
        // 50,653 lies between 2^15 and 2^16, so one halving takes about 16 steps. The limit of 60
        // leaves room for more than one pass but not for a scan of thousands of rows.
        EXPECT_LT(TdmMain::iLiczbaPorownan() - przed, 60) << "halving, not scanning";
        EXPECT_TRUE(q.fieldByName(QStringLiteral("NAZWA")).asString().toUpper().startsWith(QStringLiteral("ŁÓ")));
    }
}

// Invoice numbers as a list orders them in the engine's Polish collation, where "V", blanks and
// punctuation rank otherwise than in the program's halving order: typing still lands on the
// first row (ascending) or the last (descending) that begins with the text.
TEST(SzybkieWyszukiwanie, TextsTheHalvingOrderRanksOtherwiseAreFoundInTheListsOrder)
{
    const char *skrypt = R"SQL(
CREATE TABLE T_FAKTURY (ID INTEGER NOT NULL PRIMARY KEY, NUMER VARCHAR(20) CHARACTER SET WIN1250);
INSERT INTO T_FAKTURY VALUES (1, 'FA/7');
INSERT INTO T_FAKTURY VALUES (2, 'FV/1');
INSERT INTO T_FAKTURY VALUES (3, 'FV/2');
INSERT INTO T_FAKTURY VALUES (4, 'FZ 3');
INSERT INTO T_FAKTURY VALUES (5, 'F-12');
INSERT INTO T_FAKTURY VALUES (6, 'VAT/9');
INSERT INTO T_FAKTURY VALUES (7, 'WZ/4');
INSERT INTO T_FAKTURY VALUES (8, 'ŹRÓDŁO');
INSERT INTO T_FAKTURY VALUES (9, 'ŻABA');
)SQL";
    for (bool rosnaco : {true, false}) {
        // Ordered in the PXW_PLK collation, the same ORDER BY form that title sorting writes for
        // text columns.
        lista::Lista l(QStringLiteral("szukaj-faktury"), QString::fromUtf8(skrypt),
                       QStringLiteral("SELECT ID, NUMER FROM T_FAKTURY ORDER BY UPPER(NUMER) COLLATE PXW_PLK ")
                           + (rosnaco ? "ASC" : "DESC"));
        fb::Query &q = *l.queLista;
        q.fetchAll();
        fb::Field &numer = q.fieldByName(QStringLiteral("NUMER"));
        // Matches count only from the start of the number: "v" finds VAT/9 and not the FV
        // invoices.
        for (const QString &typed : {QStringLiteral("fv"), QStringLiteral("FV/2"), QStringLiteral("v"),
                                     QStringLiteral("fz 3"), QStringLiteral("f-"), QStringLiteral("ź"),
                                     QStringLiteral("ż"), QStringLiteral("wz")}) {
            int oczekiwany = -1;
            for (int i = 0; i < q.recordCount(); ++i)
                if (q.valueAt(i, numer).toString().toUpper().startsWith(typed.toUpper())) {
                    oczekiwany = i + 1;
                    if (rosnaco)
                        break;
                }
            // Each of these beginnings does occur, so no case can pass merely because the list
            // stayed in place.
            ASSERT_GT(oczekiwany, 0) << typed.toStdString();
            for (int start = 1; start <= q.recordCount(); ++start) {
                q.setRecNo(start);
                dmMain->GridLocate(l.grdGrid, QStringLiteral("NUMER"), typed, rosnaco);
                EXPECT_EQ(q.recNo(), oczekiwany)
                    << typed.toStdString() << " from " << start << (rosnaco ? " ascending" : " descending");
                // Called directly with the whole range of records, QuickStringLocate must return
                // the same record number that GridLocate moves to.
                EXPECT_EQ(dmMain->QuickStringLocate(&q, QStringLiteral("NUMER"), typed, 1, q.recordCount(), rosnaco),
                          oczekiwany) << typed.toStdString();
            }
        }
        // Nothing begins with it: the list stays where it was.
        q.setRecNo(4);
        dmMain->GridLocate(l.grdGrid, QStringLiteral("NUMER"), QStringLiteral("Q"), rosnaco);
        EXPECT_EQ(q.recNo(), 4);
    }
}

} // namespace
