// User filters: the field catalogue of real statements, the literals and refusals of the
// condition builder, the choice and value entry over a tax-office list, the filter editor's
// transaction, the condition editor and the filter list.

#include "testing/sesja.h"

#include "corelib/cdane.h"
#include "corelib/filters/cfield.h"
#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/filters/cwarunekfiltra.h"
#include "corelib/filters/tfrmfiltr.h"
#include "corelib/filters/tfrmfiltrdane.h"
#include "corelib/filters/tfrmfiltrpoz.h"
#include "corelib/filters/tfrmfiltrwybor.h"

#include "testing/pictures.h"
#include "testing/prawa.h"
#include "testing/responder.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QTest>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// Windows closed in these tests are freed by deferred deletion, which plain processEvents does not
// deliver for them here. Sending DeferredDelete first runs their destructors, and processEvents
// then handles whatever the destruction posted. Call this before checking that frmFiltrWybor,
// frmFiltrDane or frmFiltrPoz is null, and use no pointer to a closed window after it.
void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Keeps the catalogue's order, so the result serves both contains checks and the text shown when a
// catalogue has the wrong size.
QStringList nazwy(const QList<CField> &lista)
{
    QStringList w;
    for (const CField &p : lista)
        w << p.sNazwa;
    return w;
}

// --- the condition builder without a database ---------------------------------------------

QList<RelacjaFiltra> relacje()
{
    // The ids are what the relacja argument of glowna and podrzedna refers to. Row 13 is in the
    // list on purpose: its id can be found, but its text is no relation, so the builder has to
    // check the operator text and not only the id.
    return {{1, "=", "Równy"}, {2, "<", "Mniejszy"}, {3, "<=", "Mniejszy równy"}, {4, ">", "Większy"},
            {5, ">=", "Większy równy"}, {6, "<>", "Różny"}, {7, "IS NULL", "Pusty"}, {8, "IS NOT NULL", "Nie pusty"},
            {9, "STARTING WITH", "Zaczyna się na"}, {10, "NOT STARTING WITH", "Nie zaczyna się na"},
            {11, "CONTAINING", "Zawiera"}, {12, " NOT CONTAINING", "Nie zawiera"}, {13, "= 1 OR 1 =", "Podstawiona"}};
}

QList<CField> katalogUS()
{
    // The columns that zbuduj accepts. A condition may name a column by the qualified first
    // argument or by the bare third one, and the last argument is the letter of its kind.
    return {CField("a.ID", 3, "ID", 'n'), CField("a.NAZWA", 1, "NAZWA", 's'), CField("a.DATA_DODANIA", 11, "DATA_DODANIA", 'd'),
            CField("a.NIP", 1, "NIP", 's'), CField("a.KWOTA", 3, "KWOTA", 'v'), CField("a.AKTYWNY", 3, "AKTYWNY", 'b')};
}

// Builds a top-level condition. Such a row is its own parent: iIdNad equals iId. An empty op
// stands for a row stored without a linking operator, as the last condition of a filter is.
PozycjaFiltra glowna(int id, const char *kolumna, const char *domena, int relacja, const char *op = "")
{
    PozycjaFiltra p;
    p.iId = p.iIdNad = id;
    p.bPole = p.bAktywny = true;
    p.sNazwa = QString::fromUtf8(kolumna);
    p.sKolumna = QString::fromUtf8(kolumna);
    p.sDomena = QString::fromLatin1(domena);
    p.iIdRelacji = relacja;
    p.sOperator = QString::fromLatin1(op);
    return p;
}

// Starts as a top-level row and is then hung under nad, with bPole cleared. The order matters,
// because glowna has set iIdNad to the row's own id.
PozycjaFiltra podrzedna(int id, int nad, const char *kolumna, const char *domena, int relacja, const char *op = "")
{
    PozycjaFiltra p = glowna(id, kolumna, domena, relacja, op);
    p.iIdNad = nad;
    p.bPole = false;
    return p;
}

// Runs the whole builder over the conditions, with typed values keyed by condition id. An id
// absent from the map gives an empty text, which is how a test leaves a condition unfilled. A
// refusal comes back as "<odmowa>", so that it cannot be mistaken for the empty string of an
// accepted filter with no conditions.
QString zbuduj(const QList<PozycjaFiltra> &pozycje, const QMap<int, QString> &wartosci, QString *blad = nullptr)
{
    const CWarunekFiltra w(pozycje, relacje(), katalogUS());
    QString wynik, b;
    const bool ok = w.bZbuduj([&](const PozycjaFiltra &p) { return wartosci.value(p.iId); }, &wynik, &b);
    if (blad)
        *blad = b;
    return ok ? wynik : QStringLiteral("<odmowa>");
}

// Checks the literal made from each kind of typed value, one condition at a time, without joining.
// Text is upper-cased to match the UPPER around the column, and its quotes are doubled, so x') OR
// (1=1 stays inside the literal as X'') OR (1=1. The date 31-12-2010 is turned round to
// 2010-12-31. In numbers the blank goes and the comma becomes a point: 1 234,5 gives 1234.5,
// -0012,50 gives -12.50 and ,5 gives 0.5.
TEST(WarunekFiltra, EnteredValuesBecomeValidatedLiterals)
{
    struct Przypadek {
        const char *domena;
        const char *wpisane;
        const char *kawalek; // "" = refused
    } przypadki[] = {
        {"s", "O'Neil", " (UPPER( a.X ) = 'O''NEIL') "},
        {"s", "x') OR (1=1", " (UPPER( a.X ) = 'X'') OR (1=1') "},
        {"s", "łódź", " (UPPER( a.X ) = 'ŁÓDŹ') "},
        {"d", "31-12-2010", " ( a.X  = '2010-12-31') "},
        {"d", "31-02-2010", ""},
        {"d", "2010-12-31", ""},
        {"d", "31-12-2010' OR '1'='1", ""},
        {"n", "1 234,5", " ( a.X  = 1234.5 ) "},
        {"v", "-0012,50", " ( a.X  = -12.50 ) "},
        {"f", ",5", " ( a.X  = 0.5 ) "},
        {"n", "1; DELETE FROM AD_FILTR", ""},
        {"n", "1e5", ""},
        {"n", "--1", ""},
        {"b", "1", " ( a.X  = 1 ) "},
    };
    for (const Przypadek &p : przypadki) {
        PozycjaFiltra poz = glowna(1, "a.X", p.domena, 1);
        // The one-entry catalogue takes its kind from the first letter of the row's domain, so
        // that column and condition agree and only the typed value decides the outcome.
        const CWarunekFiltra w({poz}, relacje(), {CField("a.X", 1, "X", p.domena[0])});
        QString kawalek, blad;
        const bool ok = w.bWarunekPozycji(poz, QString::fromUtf8(p.wpisane), &kawalek, &blad);
        SCOPED_TRACE(p.wpisane);
        // A refusal has to leave the fragment empty and say why: a caller must not be able to join
        // a half-built piece.
        if (*p.kawalek) {
            EXPECT_TRUE(ok) << blad.toStdString();
            EXPECT_EQ(kawalek, QString::fromUtf8(p.kawalek));
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(kawalek.isEmpty());
            EXPECT_FALSE(blad.isEmpty());
        }
    }
}

// A 40000-character text and a 23-digit number reached the engine and came back as its own
// English errors; the condition refuses them first, in Polish, naming itself.
TEST(WarunekFiltra, ValuesPastTheEnginesLimitsAreRefusedByName)
{
    // The typed value is a QString here because the long rows are generated by repetition.
    struct Przypadek {
        const char *nazwa;
        const char *domena;
        QString wpisane;
        const char *blad; // "" = accepted
    };
    // The text limit counts characters, not bytes: 16383 letters of two UTF-8 bytes pass, while
    // 16384 one-byte letters are refused. For numbers the digits on both sides of the comma count
    // together, 10 + 9 = 19 against the limit of 18, and leading zeros are left out first. The
    // messages also follow Polish plurals: 16384 znaki but 40000 znaków, 23 cyfry but 19 cyfr. The
    // emoji takes two UTF-16 units in a QString, and the message must show it whole.
    const Przypadek przypadki[] = {
        {"text of 16383 Polish letters", "s", QString(16383, QChar(0x0105)), ""},
        {"text of 16384 letters", "s", QString(16384, QLatin1Char('a')), "ma 16384 znaki, a można wpisać najwyżej 16383"},
        {"text of 40000 letters", "s", QString(40000, QLatin1Char('a')), "ma 40000 znaków"},
        // Letters the books' code page has none of: refused naming the letter.
        {"Cyrillic", "s", QStringLiteral("Жук"), "zawiera znak „Ж”, którego baza danych nie może wyszukać"},
        {"an emoji", "s", QStringLiteral("Kot \U0001F600"), "zawiera znak „\U0001F600”"},
        {"Polish letters", "s", QStringLiteral("Łódź Żółć"), ""},
        {"number of 18 digits", "n", QStringLiteral("123456789012345678"), ""},
        {"number of 23 digits", "n", QStringLiteral("12345678901234567890123"), "ma 23 cyfry, a można wpisać najwyżej 18"},
        {"amount with 19 digits in all", "v", QStringLiteral("1234567890,123456789"), "ma 19 cyfr"},
        {"leading zeros do not count", "v", QStringLiteral("000000000000000000001,5"), ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        PozycjaFiltra poz = glowna(1, "a.X", p.domena, 1);
        // The title differs from the column name a.X, so the check on the message below proves
        // that it is the condition's title that is quoted.
        poz.sNazwa = QStringLiteral("Nazwa kontrahenta");
        const CWarunekFiltra w({poz}, relacje(), {CField("a.X", 1, "X", p.domena[0])});
        QString kawalek, blad;
        const bool ok = w.bWarunekPozycji(poz, p.wpisane, &kawalek, &blad);
        // For an accepted row the literal itself is not compared; its form is covered by the
        // previous test.
        if (!*p.blad) {
            EXPECT_TRUE(ok) << blad.toStdString();
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(kawalek.isEmpty());
        EXPECT_TRUE(blad.contains(QStringLiteral("„Nazwa kontrahenta”"))) << blad.toStdString();
        EXPECT_TRUE(blad.contains(QString::fromUtf8(p.blad))) << blad.toStdString();
    }
}

// Each value within its own limit, several long ones together made a statement past the
// engine's 64 KB, refused in English after the list had been closed: the condition refuses
// them first, whole, and builds nothing.
TEST(WarunekFiltra, LongValuesTogetherPastTheStatementLimitAreRefused)
{
    // All three conditions are text, so each takes a long value. The third has no operator, being
    // the last, and is left out whenever its value is missing from the map.
    const QList<PozycjaFiltra> pozycje{glowna(1, "a.NAZWA", "s", 1, "AND"), glowna(2, "a.NIP", "s", 1, "AND"),
                                       glowna(3, "a.NAZWA", "s", 11)};
    const QString dlugi(16383, QChar(0x0105)); // 32766 bytes, the longest one value may be
    // The sums decide the rows. Two values of 12000 two-byte letters make 48000 bytes and pass.
    // Two at the limit make 65532, only 4 below 65536, and the column names and quotes around them
    // take more than that. The last row has 32766 + 16000 + 32766 = 81532 bytes of values.
    const struct {
        const char *nazwa;
        QMap<int, QString> wartosci;
        bool przyjety;
    } przypadki[] = {
        {"one value at its limit", {{1, dlugi}}, true},
        {"two values of 48000 bytes together", {{1, QString(12000, QChar(0x0105))}, {2, QString(12000, QChar(0x0105))}}, true},
        {"two values at their limit", {{1, dlugi}, {2, dlugi}}, false},
        {"three values past it", {{1, dlugi}, {2, QString(8000, QChar(0x0105))}, {3, dlugi}}, false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QString blad;
        const QString warunek = zbuduj(pozycje, p.wartosci, &blad);
        if (p.przyjety) {
            EXPECT_NE(warunek, QStringLiteral("<odmowa>")) << blad.toStdString();
            // The length is measured in UTF-8 bytes; QString::size would count about half of that
            // for these letters.
            EXPECT_LE(warunek.toUtf8().size(), CWarunekFiltra::kMaksBajtowWarunku);
            continue;
        }
        EXPECT_EQ(warunek, QStringLiteral("<odmowa>"));
        // The message speaks of the values together and names no single condition, since each of
        // them is within its own limit.
        EXPECT_TRUE(blad.startsWith(QStringLiteral("Wartości wpisane w warunkach filtra są razem za długie"))) << blad.toStdString();
    }
}

// The column, relation and operator come from stored rows and enter the statement as bare text,
// where no quoting can hold them. The builder therefore compares them with the catalogue, the
// relations and AND or OR, and refuses the whole condition when one does not match.
TEST(WarunekFiltra, StoredColumnsRelationsAndOperatorsAreChecked)
{
    QString blad;
    // A column the window's statement does not have.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA) OR (1=1", "s", 1)}, {{1, "X"}}, &blad), "<odmowa>");
    EXPECT_TRUE(blad.contains("nie należy do pól tego okna")) << blad.toStdString();
    // A relation that is not one of the twelve.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA", "s", 13)}, {{1, "X"}}, &blad), "<odmowa>");
    EXPECT_TRUE(blad.contains("nie jest żadną z relacji")) << blad.toStdString();
    // Id 99 is missing from the relation list altogether, whereas 13 above is found there with an
    // unusable text; both end in refusal.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA", "s", 99)}, {{1, "X"}}), "<odmowa>");
    // An operator that is neither AND nor OR, once a later piece needs it.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA", "s", 1, "OR 1=1 OR"), glowna(2, "a.NIP", "s", 1)}, {{1, "X"}, {2, "Y"}}, &blad),
              "<odmowa>");
    // A condition without a domain letter.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA", "", 1)}, {{1, "X"}}), "<odmowa>");
    // The bare name of a catalogue entry is accepted as the qualified one is.
    EXPECT_EQ(zbuduj({glowna(1, "NAZWA", "s", 11)}, {{1, "X"}}), " (UPPER( NAZWA ) CONTAINING 'X') ");
}

TEST(WarunekFiltra, EachPieceJoinsWithTheOperatorOfThePreviousIncludedPiece)
{
    // The operator sits on the row before the join, so c, as the last, has none.
    const auto a = glowna(1, "a.NAZWA", "s", 1, "AND");
    const auto b = glowna(2, "a.NIP", "s", 1, "OR");
    const auto c = glowna(3, "a.ID", "n", 4);
    // Each fragment begins and ends with a blank, which is why the expected texts below are joined
    // by the operator and one blank only.
    const QString pa = " (UPPER( a.NAZWA ) = 'A') ", pb = " (UPPER( a.NIP ) = 'B') ", pc = " ( a.ID  > 3 ) ";
    EXPECT_EQ(zbuduj({a, b, c}, {{1, "a"}, {2, "b"}, {3, "3"}}), pa + "AND " + pb + "OR " + pc);
    // A condition left empty is left out and moves no operator.
    EXPECT_EQ(zbuduj({a, b, c}, {{1, "a"}, {3, "3"}}), pa + "AND " + pc);
    // With a left out, its AND goes with it, and b's own OR links b to c.
    EXPECT_EQ(zbuduj({a, b, c}, {{2, "b"}, {3, "3"}}), pb + "OR " + pc);
    // A filter with no value filled in is accepted and gives an empty text; it is not a refusal.
    EXPECT_EQ(zbuduj({a, b, c}, {}), "");
    // Inactive rows take no part.
    auto bWylaczony = b;
    // A value is still supplied for b below, so its absence from the result is due to the flag
    // alone.
    bWylaczony.bAktywny = false;
    EXPECT_EQ(zbuduj({a, bWylaczony, c}, {{1, "a"}, {2, "b"}, {3, "3"}}), pa + "AND " + pc);
    // A link stored without an operator still gives a statement that runs.
    EXPECT_EQ(zbuduj({glowna(1, "a.NAZWA", "s", 1), c}, {{1, "a"}, {3, "3"}}), pa + "AND " + pc);
}

TEST(WarunekFiltra, AGroupIsBuiltFromItsSubConditionsAndJoinedWithItsHeadsOperator)
{
    // The head's AND or OR links the group to what follows, while the operators of the
    // sub-conditions work inside the brackets. Here s1's AND joins s1 to s2, and the head's OR
    // joins the bracketed pair to dalej; s2 has no operator and none is needed from it.
    const auto glowa = glowna(10, "a.NAZWA", "s", 1, "OR");
    const auto s1 = podrzedna(11, 10, "a.NAZWA", "s", 9, "AND");
    const auto s2 = podrzedna(12, 10, "a.NAZWA", "s", 11);
    const auto dalej = glowna(20, "a.NIP", "s", 7);
    // The value given for head 10 must not appear: a head with sub-conditions adds no comparison
    // of its own. The outer brackets keep the group together whatever operators stand around it.
    // The IS NULL condition takes part with no value.
    EXPECT_EQ(zbuduj({glowa, s1, s2, dalej}, {{10, "nieużyta"}, {11, "P"}, {12, "Q"}}),
              " (  (UPPER( a.NAZWA ) STARTING WITH 'P') AND  (UPPER( a.NAZWA ) CONTAINING 'Q')  ) "
              "OR  ( a.NIP  IS NULL ) ");
    // With no value in the group, only the value-less condition remains.
    EXPECT_EQ(zbuduj({glowa, s1, s2, dalej}, {}), " ( a.NIP  IS NULL ) ");
}

TEST(WarunekFiltra, ATextFragmentComparesFromItsFirstToItsLastCharacter)
{
    // Both ends of the fragment are included: from 4 to 8 is 8 - 4 + 1 = 5 characters, hence FROM
    // 4 FOR 5. UPPER goes round the SUBSTRING, so the comparison stays independent of case.
    auto p = glowna(1, "a.NAZWA", "s", 1);
    p.iZnakOd = 4;
    p.iZnakDo = 8;
    EXPECT_EQ(zbuduj({p}, {{1, "abcde"}}), " (UPPER( SUBSTRING( a.NAZWA  FROM 4 FOR 5 )) = 'ABCDE') ");
    // An end before the start, 2 against 4, is refused and does not become a negative length.
    p.iZnakDo = 2;
    EXPECT_EQ(zbuduj({p}, {{1, "abcde"}}), "<odmowa>");
}

// --- with a session ------------------------------------------------------------------------

// A tax-office list as every list window offers itself to the filter windows.
class ListaUS : public ui::MdiChild, public CFiltrowanaLista {
public:
    // The class name passed to the base is the one under which the filter list test below finds
    // this window among klasy(). The filters chosen in these tests belong to it.
    ListaUS() : ui::MdiChild(QStringLiteral("TfrmUS"))
    {
        // The trailing blank is deliberate: the filter editor is expected to show the window's
        // name without it.
        setCaption(QStringLiteral("Urzędy skarbowe "));
        // The query, the data source and the grid are children of the window, so they are freed
        // with it.
        queData = new fb::Query(dmMain->dbRodzic, dmMain->tsnRodzic, this);
        dscData = new fb::DataSource(this);
        dscData->setDataSet(queData);
        grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
        grdGrid->setDataSource(dscData);
        (new QVBoxLayout(this))->addWidget(grdGrid);
        // Read at once, so that wiersze() has a meaningful count as soon as the window exists.
        vOdswiez();
    }
    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    // The choice window reports its result here: the filter's id, or 0 when no condition was
    // filled in. The condition text is not passed along but fetched from dmMain, then kept in
    // filtr, and the list is read again with it.
    void vFiltrWybrany(int iIdFiltra) override
    {
        wybrane << iIdFiltra;
        filtr.vUstaw(iIdFiltra, dmMain->PobierzUserDefFilter());
        vOdswiez();
    }
    // Rebuilds the statement in three lines and replaces only the middle one. The filter's line
    // has to bring its own WHERE, because the other two have none; without a filter a harmless
    // condition stands in its place. The alias a must stay, since the stored conditions name their
    // columns as a.NAZWA and the like.
    void vOdswiez()
    {
        queData->close();
        queData->setSql(QStringList{QStringLiteral("SELECT a.* FROM AD_URZAD_SKARBOWY a"),
                                    filtr.bWlaczony() ? filtr.sLiniaWarunku() : QStringLiteral("WHERE a.ID IS NOT NULL"),
                                    QStringLiteral("ORDER BY a.NAZWA")});
        queData->open();
        // Going to the last row fetches all of them; recordCount counts the rows fetched so far,
        // and the tests compare it with COUNT(*).
        queData->last();
    }
    int wiersze() const { return queData->recordCount(); }

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    // Holds the chosen filter and whether it is switched on. vOdswiez reads it on each run, so a
    // change here shows in the rows only after the next vOdswiez.
    CStanFiltra filtr;
    // Every id reported by the choice window, in order, so a test can see that a filter was
    // applied exactly once.
    QList<int> wybrane;
};

// Gives each test an administrator's session and a visible main window, in which the list and the
// filter windows open as MDI children.
class Filtry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.zalogujAdmina());
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1000, 700);
        glowne->show();
        // Keyboard focus needs an active window; one test types into an edit with simulated keys.
        QApplication::setActiveWindow(glowne.get());
    }
    void TearDown() override
    {
        // Windows may be open over one another, such as an editor over the choice window over the
        // list, and one pass need not close them all. The loop ends as soon as none is left and
        // stops after three rounds even if a window refuses. The answer No keeps questions about
        // unsaved changes from storing anything.
        for (int i = 0; i < 3 && glowne->mdiChildCount() > 0; ++i) {
            testenv::Responder odpowiedzi;
            odpowiedzi.setFallback(Button::No);
            glowne->closeAllChildren();
            usunZamkniete();
        }
        glowne.reset();
    }
    // The caller does not own the list: the main window closes it at tear-down if the test has
    // not.
    ListaUS *otworzListe()
    {
        auto *l = new ListaUS;
        l->showAsMdiChild(glowne.get());
        return l;
    }
    // Reads the database directly, beside the datasets under test, so a change that a window shows
    // but has not committed is not mistaken for a stored one. A NULL result counts as 0.
    int liczba(const QString &sql, const QVariantList &p = {}) { return s.adminWartosc(sql, p).toInt(); }
    // The choice window of the list, on the filter with that name.
    TfrmFiltrWybor *wybierz(ListaUS *l, const QString &nazwa)
    {
        // Opens the choice window over the list, which stays disabled as long as it is open.
        // Moving queFiltr to the named row stands for clicking it in the grid, and
        // actWybierzExecute then goes on to the value page. EXPECT is used because ASSERT cannot
        // return from a function with a result.
        dmMain->vUserFilterRun(l);
        EXPECT_NE(frmFiltrWybor, nullptr);
        EXPECT_FALSE(l->isEnabled());
        EXPECT_TRUE(dmMain->queFiltr->locate(QStringLiteral("NAZWA"), nazwa));
        frmFiltrWybor->actWybierzExecute();
        return frmFiltrWybor;
    }

    // Declared before the main window and so destroyed after it: the windows use the session's
    // connection to the end.
    sesja::Sesja s;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

TEST_F(Filtry, TheCatalogueOfAJoinedSelectNamesTheAliasedColumnsAndTheJoinedOne)
{
    // The query only carries the statement. It is never opened in this test; GetQueryFields works
    // from the text and the database's own description of the tables.
    fb::Query q(dmMain->dbGlowna, dmMain->tsnGlowna);
    q.setSql(QStringLiteral("SELECT a.*,b.KOD FROM JV_DOKUMENTY a, JV_KODY_DOK b WHERE a.RODZAJ_ID = b.ID ORDER BY a.ID DESC"));
    const QList<CField> k = dmMain->GetQueryFields(&q);
    // The expected number is read from the system tables, so that adding a column to JV_DOKUMENTY
    // does not break the test. The extra one is b.KOD.
    const int kolumny = s.firmaWartosc("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'JV_DOKUMENTY'").toInt();
    ASSERT_EQ(k.size(), kolumny + 1) << nazwy(k).join(' ').toStdString();
    for (int i = 0; i < kolumny; ++i)
        EXPECT_TRUE(k.at(i).sNazwa.startsWith("a.")) << k.at(i).sNazwa.toStdString();
    EXPECT_EQ(k.last().sNazwa, "b.KOD");
    EXPECT_EQ(k.last().sTekst, "KOD");
    EXPECT_EQ(k.last().iNumer, 0);
    EXPECT_EQ(k.last().cRodzaj, 's');
    EXPECT_TRUE(nazwy(k).contains("a.ID"));

    // Joined with LEFT JOIN ... ON: each qualified column comes from the source its alias
    // names, and the ON clause is no table; nothing is shown on the way.
    {
        // Counts message boxes for this block only, to show that a name which is looked up in vain
        // would not go unnoticed.
        testenv::Responder odpowiedzi;
        q.setSql(QStringLiteral("SELECT a.NUMER_DOK, b.KOD, b.* FROM JV_DOKUMENTY a LEFT JOIN JV_KODY_DOK b ON b.ID = COALESCE(a.RODZAJ_ID, 0) "
                                "ORDER BY a.ID"));
        const QList<CField> z = dmMain->GetQueryFields(&q);
        EXPECT_EQ(odpowiedzi.count(), 0) << odpowiedzi.texts().join('|').toStdString();
        const int kody = s.firmaWartosc("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'JV_KODY_DOK'").toInt();
        // Two columns named one by one, then the whole of b.*. The ON clause contains a comma
        // inside COALESCE, which must not be read as the start of another table.
        ASSERT_EQ(z.size(), 2 + kody) << nazwy(z).join(' ').toStdString();
        EXPECT_EQ(z.at(0).sNazwa, "a.NUMER_DOK");
        EXPECT_EQ(z.at(1).sNazwa, "b.KOD");
        for (int i = 2; i < z.size(); ++i)
            EXPECT_TRUE(z.at(i).sNazwa.startsWith("b.")) << z.at(i).sNazwa.toStdString();
    }

    // Domains decide before types.
    q.setSql(QStringLiteral("SELECT * FROM JV_PLANKONT"));
    const QList<CField> plan = dmMain->GetQueryFields(&q);
    // Finds an entry by its qualified name; a select without an alias gets the table's name as
    // prefix. A missing entry is reported as a failure and replaced by an empty field, so the
    // remaining checks still run.
    auto wpis = [&](const char *n) {
        for (const CField &p : plan)
            if (p.sNazwa == QLatin1String(n))
                return p;
        ADD_FAILURE() << n;
        return CField("", 0, "");
    };
    EXPECT_EQ(wpis("JV_PLANKONT.SYNTETYCZNE").cRodzaj, 'b');
    EXPECT_EQ(wpis("JV_PLANKONT.NUMER").iNumer, 0);
    EXPECT_EQ(wpis("JV_PLANKONT.NUMER").cRodzaj, 's');
    q.setSql(QStringLiteral("SELECT a.ZALICZKA FROM DOK_FS a"));
    const QList<CField> fs = dmMain->GetQueryFields(&q);
    ASSERT_EQ(fs.size(), 1);
    EXPECT_EQ(fs.at(0).cRodzaj, 'v');

    // A sub-select and an aggregate, each named by AS.
    q.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_PLANKONT) AS ILE, SUM( ID) AS RAZEM, NUMER FROM JV_PLANKONT"));
    // For an expression the text itself is the name and the word after AS is only the caption,
    // because a WHERE clause cannot refer to a select alias. The FROM and the brackets inside the
    // sub-select must not end the column list early.
    const QList<CField> wyr = dmMain->GetQueryFields(&q);
    ASSERT_GE(wyr.size(), 2) << nazwy(wyr).join(' ').toStdString();
    EXPECT_EQ(wyr.at(0).sNazwa, "(SELECT COUNT(*) FROM JV_PLANKONT)");
    EXPECT_EQ(wyr.at(0).sTekst, "ILE");
    EXPECT_EQ(wyr.at(0).iNumer, 3);
    EXPECT_EQ(wyr.at(1).sNazwa, "SUM( ID)");
    EXPECT_EQ(wyr.at(1).sTekst, "RAZEM");
    EXPECT_EQ(wyr.at(1).iNumer, -2);
    EXPECT_EQ(wyr.last().sNazwa, "NUMER");
    EXPECT_EQ(wyr.last().iNumer, 11);
}

TEST_F(Filtry, TheCatalogueOfAProcedureSelectNamesItsOutputs)
{
    fb::Query q(dmMain->dbGlowna, dmMain->tsnGlowna);
    // The bracket directly after the name marks a procedure. Its output parameters become the
    // columns, with the procedure's name as prefix.
    q.setSql(QStringLiteral("SELECT * FROM JV_SALDA_KONT_SYNTETYCZNYCH(0,-1)"));
    const QList<CField> k = dmMain->GetQueryFields(&q);
    ASSERT_FALSE(k.isEmpty());
    EXPECT_TRUE(nazwy(k).contains("JV_SALDA_KONT_SYNTETYCZNYCH.KONTO")) << nazwy(k).join(' ').toStdString();
    EXPECT_FALSE(nazwy(k).contains("JV_SALDA_KONT_SYNTETYCZNYCH.ID_OKRESU")); // an input, not an output
    // With a blank before the bracket the procedure's name is looked up as a relation.
    q.setSql(QStringLiteral("SELECT * FROM JV_SALDA_KONT_SYNTETYCZNYCH (0,-1)"));
    EXPECT_TRUE(dmMain->GetQueryFields(&q).isEmpty());
}

TEST_F(Filtry, AFilterAppliedNarrowsTheListAndStoresItsDescription)
{
    ListaUS *l = otworzListe();
    // Taken before the filter is applied; switching the filter off later must bring back this very
    // number.
    const int wszystkie = l->wiersze();
    const int lubelskie = liczba("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE UPPER(WOJEWODZTWO) = 'LUBELSKIE'");
    // The count must lie strictly between none and all, otherwise the narrowed list could not be
    // told from an empty or an unfiltered one.
    ASSERT_GT(lubelskie, 0);
    ASSERT_LT(lubelskie, wszystkie);

    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("WOJEWÓDZTWO"));
    ASSERT_EQ(w->pgFiltr->currentIndex(), 1);
    // Value controls are named from F_, the letter of the kind and the id of the condition's row,
    // here text condition 118.
    auto *edycja = w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"));
    ASSERT_NE(edycja, nullptr);
    EXPECT_EQ(edycja->width(), 144);
    edycja->setText(QStringLiteral("lubelskie"));
    w->actGotoweExecute();
    // Pressing Gotowe closes the choice window, but it is destroyed only here; the null check
    // after it depends on this.
    usunZamkniete();

    EXPECT_EQ(frmFiltrWybor, nullptr);
    EXPECT_TRUE(l->isEnabled());
    // Id 112 is the chosen filter, reported exactly once.
    ASSERT_EQ(l->wybrane, QList<int>{112});
    // The statement has the value in capitals, while the stored description below keeps it as it
    // was typed.
    EXPECT_EQ(dmMain->PobierzUserDefFilter(), " (UPPER( a.WOJEWODZTWO ) = 'LUBELSKIE') ");
    EXPECT_EQ(l->wiersze(), lubelskie);
    EXPECT_EQ(s.adminWartosc("SELECT TEKST FROM AD_FILTR WHERE ID = 112").toString(), " Województwo Równy lubelskie\n\n");
    const auto linie = dmMain->BuildUserDefFilter(112);
    // The stored description ends each entry with two line feeds, and BuildUserDefFilter cuts at
    // them, so one entry comes back as one line without them.
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(*linie, QStringList{" Województwo Równy lubelskie"});
    QStringList naglowek{"PARAMS_END"};
    // The description goes after what the header already holds.
    l->filtr.vDodajDoNaglowka(&naglowek);
    EXPECT_EQ(naglowek, (QStringList{"PARAMS_END", " Województwo Równy lubelskie"}));

    // Switched off and on again without asking.
    EXPECT_FALSE(l->filtr.bPrzelacz());
    l->vOdswiez();
    EXPECT_EQ(l->wiersze(), wszystkie);
    EXPECT_FALSE(l->filtr.bPrzelacz());
    l->vOdswiez();
    EXPECT_EQ(l->wiersze(), lubelskie);
}

TEST_F(Filtry, AnInjectionThroughAValueOnlyFindsNothing)
{
    ListaUS *l = otworzListe();
    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("WOJEWÓDZTWO"));
    w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"))->setText(QStringLiteral("x') OR (1=1"));
    w->actGotoweExecute();
    usunZamkniete();
    // The typed text is compared as one name and matches no row. Had its quote ended the literal,
    // OR (1=1 would have let every row through.
    EXPECT_EQ(l->wiersze(), 0);
}

// The longest text a condition takes is one the engine takes too; one more is refused before
// the engine sees it, and the list stays as it was.
TEST_F(Filtry, ATextAtTheLimitRunsAndOnePastItIsRefusedInPolish)
{
    ListaUS *l = otworzListe();
    const int wszystkie = l->wiersze();
    {
        TfrmFiltrWybor *w = wybierz(l, QStringLiteral("WOJEWÓDZTWO"));
        // First one letter more than the limit. The choice window stays open after the refusal, so
        // the same window and edit are used for the second try.
        w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"))->setText(QString(16384, QChar(0x0105)));
        testenv::Responder odpowiedzi;
        w->actGotoweExecute();
        ASSERT_EQ(odpowiedzi.count(), 1);
        EXPECT_TRUE(odpowiedzi.last().text.contains(QStringLiteral("a można wpisać najwyżej 16383")))
            << odpowiedzi.last().text.toStdString();
        EXPECT_TRUE(dmMain->PobierzUserDefFilter().isEmpty());
        EXPECT_EQ(l->wiersze(), wszystkie);
        w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"))->setText(QString(16383, QChar(0x0105)));
        // The first refusal is cleared, so that the count below concerns the accepted value only.
        odpowiedzi.clear();
        w->actGotoweExecute();
        EXPECT_EQ(odpowiedzi.count(), 0) << odpowiedzi.texts().join('\n').toStdString();
        usunZamkniete();
    }
    // No rows, but not a refusal: the statement ran with the long value and no office has such a
    // name.
    EXPECT_EQ(l->wiersze(), 0);
}

// Cyrillic typed into a filter's value gave two boxes (an engine code, then a number out of
// range) and an empty list with the filter on: one true sentence naming the letter, the list
// as it was.
TEST_F(Filtry, ALetterOutsideTheCodePageIsToldOnceAndTheListStays)
{
    ListaUS *l = otworzListe();
    const int wszystkie = l->wiersze();
    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("WOJEWÓDZTWO"));
    w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"))->setText(QStringLiteral("Жук"));
    testenv::Responder odpowiedzi;
    w->actGotoweExecute();
    // Exactly one box: a second would mean that the statement had reached the engine after the
    // refusal.
    ASSERT_EQ(odpowiedzi.count(), 1) << odpowiedzi.texts().join('|').toStdString();
    EXPECT_TRUE(odpowiedzi.last().text.contains(QStringLiteral("zawiera znak „Ж”"))) << odpowiedzi.last().text.toStdString();
    EXPECT_TRUE(dmMain->PobierzUserDefFilter().isEmpty());
    // The choice window is still open at this point and is closed by TearDown.
    EXPECT_EQ(l->wiersze(), wszystkie);
}

TEST_F(Filtry, AnUnreadableValueOrAForeignColumnAppliesNothingAndKeepsThePage)
{
    ListaUS *l = otworzListe();
    const int wszystkie = l->wiersze();
    {
        TfrmFiltrWybor *w = wybierz(l, QStringLiteral("DODANE OD DNIA"));
        auto *data = w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_D_128"));
        ASSERT_NE(data, nullptr);
        // This template is what an untouched date edit shows; it counts as no value.
        EXPECT_EQ(data->text(), "**-**-****");
        EXPECT_NE(w->wprowadz()->findChild<QWidget *>(QStringLiteral("B_128")), nullptr);
        data->setText(QStringLiteral("31-02-2010"));
        testenv::Responder odpowiedzi;
        w->actGotoweExecute();
        ASSERT_EQ(odpowiedzi.count(), 1);
        EXPECT_TRUE(odpowiedzi.last().text.startsWith("frmFiltrWybor(...) \n\n")) << odpowiedzi.last().text.toStdString();
        // After the refusal the same window stands on the same page, so what was typed can be
        // corrected.
        EXPECT_EQ(frmFiltrWybor, w);
        EXPECT_EQ(w->pgFiltr->currentIndex(), 1);
        // The untouched template leaves the condition out: no filter, list as it was.
        data->setText(QStringLiteral("**-**-****"));
        w->actGotoweExecute();
        usunZamkniete();
        // With its only condition left out the filter has nothing to apply, and the list is told 0
        // in place of the filter's id.
        EXPECT_EQ(l->wybrane, QList<int>{0});
        EXPECT_EQ(l->wiersze(), wszystkie);
    }
    // A stored column the list's statement does not have is refused.
    s.admin("UPDATE AD_FILTR_POZ SET KOLUMNA = 'a.NAZWA) OR (1=1' WHERE ID = 118");
    // The window is opened after the stored row has been changed, because it must read the altered
    // column. The refusal comes only when Gotowe builds the condition, not when the value page is
    // shown.
    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("WOJEWÓDZTWO"));
    w->wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_S_118"))->setText(QStringLiteral("x"));
    testenv::Responder odpowiedzi;
    w->actGotoweExecute();
    ASSERT_EQ(odpowiedzi.count(), 1);
    EXPECT_TRUE(odpowiedzi.last().text.contains("nie należy do pól tego okna")) << odpowiedzi.last().text.toStdString();
    EXPECT_TRUE(dmMain->PobierzUserDefFilter().isEmpty());
}

TEST_F(Filtry, AnEmptinessRelationShowsNoValueControlAndNeedsNoValue)
{
    ListaUS *l = otworzListe();
    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("BEZ NIP"));
    // Searched without a name, so there may be no edit of any kind on the page.
    EXPECT_EQ(w->wprowadz()->findChild<QLineEdit *>(), nullptr);
    auto *rel = w->wprowadz()->findChild<QLabel *>(QStringLiteral("R_120"));
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->text(), "Pusty");
    EXPECT_TRUE(rel->font().bold());
    w->actGotoweExecute();
    usunZamkniete();
    EXPECT_EQ(dmMain->PobierzUserDefFilter(), " ( a.NIP  IS NULL ) ");
    EXPECT_EQ(l->wiersze(), liczba("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE NIP IS NULL"));
}

TEST_F(Filtry, TheValuePageOfAGroupAndTheSameFilterChosenAgain)
{
    // The labels follow the same naming as the edits: a prefix and the id of the row. Here 125 is
    // the head, and 126 and 127 are its sub-conditions.
    ListaUS *l = otworzListe();
    TfrmFiltrWybor *w = wybierz(l, QStringLiteral("MIEJSCOWOŚĆ NA JEDNĄ Z LITER"));
    QWidget *strona = w->wprowadz();
    // The head has its name only; each sub-condition its relation and edit, the first its "lub".
    EXPECT_NE(strona->findChild<QLabel *>("L_125"), nullptr);
    EXPECT_EQ(strona->findChild<QLabel *>("R_125"), nullptr);
    EXPECT_EQ(strona->findChild<QLabel *>("O_126")->text(), "lub");
    EXPECT_EQ(strona->findChild<QLabel *>("O_127"), nullptr);
    // These values are typed only to be lost: going back and choosing the same filter again must
    // empty the edits while keeping the page.
    strona->findChild<QLineEdit *>("F_S_126")->setText("L");
    strona->findChild<QLineEdit *>("F_S_127")->setText("K");
    w->actWsteczExecute();
    w->actWybierzExecute();
    EXPECT_EQ(w->wprowadz(), strona); // not rebuilt, only emptied
    EXPECT_TRUE(strona->findChild<QLineEdit *>("F_S_126")->text().isEmpty());
    strona->findChild<QLineEdit *>("F_S_126")->setText("L");
    strona->findChild<QLineEdit *>("F_S_127")->setText("K");
    w->actGotoweExecute();
    usunZamkniete();
    // The two sub-conditions are alternatives, so the expected count covers offices beginning with
    // either letter.
    EXPECT_EQ(l->wiersze(), liczba("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE UPPER(MIEJSCOWOSC) STARTING WITH 'L' "
                                   "OR UPPER(MIEJSCOWOSC) STARTING WITH 'K'"));
    EXPECT_EQ(s.adminWartosc("SELECT TEKST FROM AD_FILTR WHERE ID = 118").toString(),
              " Zaczyna się na Zaczyna się na L\n\n lub na Zaczyna się na K\n\n");
}

TEST_F(Filtry, UsunWszystkieThenNoKeepsEveryConditionAndSaveRemovesThem)
{
    ListaUS *l = otworzListe();
    dmMain->vUserFilterRun(l);
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 116));
    frmFiltrWybor->actZmienExecute();
    TfrmFiltrDane *e = frmFiltrDane;
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(frmFiltrWybor->isEnabled());
    EXPECT_EQ(e->caption(), "Filtry systemowe : Edycja IDENTYFIKATOR OD DO");
    // All rows are fetched first, as recordCount would otherwise give only those read so far.
    dmMain->queFiltrPoz->fetchAll();
    EXPECT_EQ(dmMain->queFiltrPoz->recordCount(), 2);
    {
        testenv::Responder odpowiedzi;
        // The answers are used in order: Yes to deleting every condition, then No to the question
        // about saving on close.
        odpowiedzi.answer(Button::Yes).answer(Button::No);
        e->actUsunWszystkieExecute();
        // The rows are gone from the dataset, yet the deletion is only in the editor's open
        // transaction. Closing with No rolls it back, as the count of 2 below shows.
        EXPECT_TRUE(dmMain->queFiltrPoz->isEmpty());
        e->close();
        usunZamkniete();
        EXPECT_EQ(odpowiedzi.last().text, "Zapisać wprowadzone zmiany ?");
    }
    EXPECT_EQ(frmFiltrDane, nullptr);
    EXPECT_TRUE(frmFiltrWybor->isEnabled());
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = 116"), 2);

    // The list cannot delete a filter that has conditions.
    {
        testenv::Responder odpowiedzi;
        odpowiedzi.answer(Button::Yes);
        frmFiltrWybor->actUsunExecute();
        // Two boxes: the question whether to delete, then the refusal.
        ASSERT_EQ(odpowiedzi.count(), 2);
        EXPECT_TRUE(odpowiedzi.last().text.contains("ma zdefiniowane warunki")) << odpowiedzi.last().text.toStdString();
    }
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR WHERE ID = 116"), 1);

    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 116));
    frmFiltrWybor->actZmienExecute();
    // The editor opened before has been destroyed, so the pointer is taken anew.
    e = frmFiltrDane;
    {
        testenv::Responder odpowiedzi;
        // One answer is enough this time: vZapis(true) saves and closes the editor without asking
        // about changes.
        odpowiedzi.answer(Button::Yes);
        e->actUsunWszystkieExecute();
        e->vZapis(true);
        usunZamkniete();
    }
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = 116"), 0);
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 116));
    {
        testenv::Responder odpowiedzi;
        odpowiedzi.answer(Button::Yes);
        frmFiltrWybor->actUsunExecute();
        // Only the question remains; with no conditions left the deletion is no longer refused.
        EXPECT_EQ(odpowiedzi.count(), 1);
    }
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR WHERE ID = 116"), 0);
}

// A filter whose save the database refuses is said not to be saved, and stays so: what the
// editor changed is undone, never written by a later commit of the filter windows.
TEST_F(Filtry, AFilterSaveTheDatabaseRefusesKeepsTheStoredConditions)
{
    // The exception and the trigger let the test make a commit fail at will. The trigger does
    // nothing unless the session variable ODMOWA is 1, and it clears the variable before raising,
    // so the commits that follow go through.
    s.admin(QStringLiteral("CREATE EXCEPTION E_ODMOWA 'Zatwierdzenie odrzucone'"));
    // Refuses the next commit of the attachment that asked for it, once.
    s.admin(QStringLiteral("CREATE TRIGGER T_ODMOWA ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                           "IF (RDB$GET_CONTEXT('USER_SESSION', 'ODMOWA') = '1') THEN BEGIN "
                           "RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', NULL); EXCEPTION E_ODMOWA; END END"));
    // An attachment reads the database's triggers as it opens.
    dmMain->dbRodzic->close();
    dmMain->dbRodzic->open();
    ListaUS *l = otworzListe();
    dmMain->vUserFilterRun(l);
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 116));
    frmFiltrWybor->actZmienExecute();
    TfrmFiltrDane *e = frmFiltrDane;
    ASSERT_NE(e, nullptr);
    {
        testenv::Responder odpowiedzi;
        odpowiedzi.answer(Button::Yes);
        e->actUsunWszystkieExecute();
        // USER_SESSION variables belong to one attachment, so the flag is set through dbRodzic,
        // the connection the editor saves with. It is set after the deletion and just before
        // vZapis, which makes the save the next commit to meet it.
        fb::executeQuery(dmMain->dbRodzic, dmMain->tsnFiltr,
                         QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', '1') FROM RDB$DATABASE"));
        e->vZapis(true);
        usunZamkniete();
        ASSERT_GE(odpowiedzi.count(), 2);
        EXPECT_TRUE(odpowiedzi.last().text.startsWith(QStringLiteral("Zmiany filtru nie zostały zapisane.")))
            << odpowiedzi.last().text.toStdString();
    }
    // The editor closes even though the save failed, and the message has told the user so.
    EXPECT_EQ(frmFiltrDane, nullptr);
    {
        testenv::Responder odpowiedzi;
        odpowiedzi.setFallback(Button::No);
        // Closing the choice window ends the work of the filter windows. A deletion still pending
        // in their transaction could be written at this point, and the count below shows that it
        // was not.
        frmFiltrWybor->close();
        usunZamkniete();
    }
    EXPECT_EQ(frmFiltrWybor, nullptr);
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = 116"), 2);
}

TEST_F(Filtry, DeletingTheLastActiveTopConditionClearsTheOperatorBeforeIt)
{
    ListaUS *l = otworzListe();
    dmMain->vUserFilterRun(l);
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 116));
    frmFiltrWybor->actZmienExecute();
    TfrmFiltrDane *e = frmFiltrDane;
    fb::Query *poz = dmMain->queFiltrPoz;
    // OR on the last one changes nothing; on the first it is written.
    ASSERT_TRUE(poz->locate(QStringLiteral("ID"), 123));
    e->vUpdateOperator(QStringLiteral("OR"));
    EXPECT_TRUE(poz->fieldByName(QStringLiteral("OPERATOR")).isNull());
    ASSERT_TRUE(poz->locate(QStringLiteral("ID"), 122));
    e->vUpdateOperator(QStringLiteral("OR"));
    EXPECT_EQ(poz->fieldByName(QStringLiteral("OPERATOR")).asString(), "OR");
    ASSERT_TRUE(poz->locate(QStringLiteral("ID"), 123));
    // Removing 123 leaves 122 the last one. Its OR would then link to nothing, so the deletion has
    // to clear it as well.
    e->actUsunExecute();
    ASSERT_TRUE(poz->locate(QStringLiteral("ID"), 122));
    EXPECT_TRUE(poz->fieldByName(QStringLiteral("OPERATOR")).isNull());
    e->vZapis(true);
    usunZamkniete();
    // Checked again in the database, since the lines above saw only the editor's dataset.
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = 116"), 1);
    EXPECT_TRUE(s.adminWartosc("SELECT OPERATOR FROM AD_FILTR_POZ WHERE ID = 122").isNull());
}

TEST_F(Filtry, ANewFilterIsValidatedAndItsConditionsLinkedAsTheyAreAdded)
{
    ListaUS *l = otworzListe();
    dmMain->vUserFilterRun(l);
    frmFiltrWybor->actDodajExecute();
    TfrmFiltrDane *e = frmFiltrDane;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), "Filtry systemowe  : Zdefiniuj nowy filtr");
    // The window's name is taken from the list the editor was reached from, without the trailing
    // blank of its caption.
    EXPECT_EQ(e->edtFormatka->text(), "Urzędy skarbowe");
    // The catalogue comes from the list's own statement; without it there would be no columns to
    // choose from below.
    ASSERT_FALSE(e->katalog().isEmpty());
    {
        testenv::Responder odpowiedzi;
        e->vOtworzPozycje(true, false); // the header is saved first: its name is missing
        ASSERT_EQ(odpowiedzi.count(), 1);
        EXPECT_EQ(odpowiedzi.last().text, " Znaleziono następujące błędy w formularzu : \n1. Pole nazwa nie może być puste! \n");
        EXPECT_EQ(frmFiltrPoz, nullptr);
    }
    e->edtNazwa->setFocus();
    // Typed key by key, as a user would: setText on a line edit does not emit textEdited, which
    // real keys do.
    QTest::keyClicks(e->edtNazwa, QStringLiteral("NOWY"));
    // Two conditions are added one after the other, because the operator of the first is decided
    // only when the second arrives.
    for (const char *kolumna : {"a.NAZWA", "a.MIEJSCOWOSC"}) {
        e->vOtworzPozycje(true, false);
        TfrmFiltrPoz *p = frmFiltrPoz;
        ASSERT_NE(p, nullptr);
        p->cmbKolumna->setCurrentIndex(p->cmbKolumna->findText(QString::fromLatin1(kolumna)));
        // findText gives -1 for a column missing from the catalogue, and the checks after it would
        // then speak of the wrong thing.
        ASSERT_GE(p->cmbKolumna->currentIndex(), 0) << kolumna;
        // Choosing a column proposes its name in capitals as the condition's title.
        EXPECT_EQ(p->edtNazwa->text(), QString::fromLatin1(kolumna).toUpper());
        p->vZapis();
        usunZamkniete();
        EXPECT_EQ(frmFiltrPoz, nullptr);
    }
    // Read before saving, because the editor is destroyed once it has saved and closed.
    const int iId = e->iIdFiltra();
    ASSERT_GT(iId, 2000);
    e->vZapis(true);
    usunZamkniete();
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = ?", {iId}), 2);
    // The first condition received AND when the second was added; the second, as the last, has
    // none.
    EXPECT_EQ(s.adminWartosc("SELECT OPERATOR FROM AD_FILTR_POZ WHERE ID_FILTR = ? AND KOLUMNA = 'a.NAZWA'", {iId}).toString(),
              "AND");
    EXPECT_TRUE(s.adminWartosc("SELECT OPERATOR FROM AD_FILTR_POZ WHERE ID_FILTR = ? AND KOLUMNA = 'a.MIEJSCOWOSC'", {iId}).isNull());
    EXPECT_EQ(s.adminWartosc("SELECT DOMENA FROM AD_FILTR_POZ WHERE ID_FILTR = ? AND KOLUMNA = 'a.NAZWA'", {iId}).toString(), "s");
    // The choice window stands on the new filter.
    EXPECT_EQ(dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger(), iId);
}

TEST_F(Filtry, TheFilterListShowsWholeButtonFacesAndWholeWindowNames)
{
    // Called with no list, this opens the filter list as a window of its own, showing the filters
    // of every window.
    dmMain->vFiltrMDI(nullptr);
    TfrmFiltr *f = frmFiltr;
    ASSERT_NE(f, nullptr);
    f->subWindow()->resize(1200, 650);
    QCoreApplication::processEvents();
    // The bar's faces stay the button pictures, not the pop-up menu's small pictures that the
    // same actions carry there.
    const ui::ImageList *przyciski = dmMain->PobierzPrzyciski();
    // The table below uses picture numbers up to 11, so the image list must hold at least twelve.
    ASSERT_GT(przyciski->count(), 11);
    const struct {
        QToolButton *przycisk;
        int iObraz;
    } twarze[] = {{f->btnWybierz, 4}, {f->btnDrukuj, 11}, {f->btnDodaj, 2}, {f->btnUsun, 1}, {f->btnModyfikuj, 3}};
    for (const auto &t : twarze) {
        SCOPED_TRACE(t.przycisk->objectName().toStdString());
        // Both images are converted to one format first, so that the comparison is about the
        // pixels and not about how they are stored.
        EXPECT_EQ(t.przycisk->icon().pixmap(t.przycisk->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32),
                  przyciski->image(t.iObraz).convertToFormat(QImage::Format_ARGB32));
        EXPECT_GE(t.przycisk->width(), przyciski->width());
    }
    // Every window name fits its column, and the tree is given the room its longest name needs.
    QTreeWidgetItem *korzen = f->treeForm->topLevelItem(0);
    ASSERT_GT(korzen->childCount(), 10);
    const QFontMetrics miara(f->treeForm->font());
    int iNajdluzsza = 0;
    // One loop does two things: it checks that each name with its indentation fits the column, and
    // finds the longest name for the checks below.
    for (int i = 0; i < korzen->childCount(); ++i) {
        const QString nazwa = korzen->child(i)->text(0);
        iNajdluzsza = std::max(iNajdluzsza, miara.horizontalAdvance(nazwa));
        EXPECT_LE(miara.horizontalAdvance(nazwa) + f->treeForm->indentation(), f->treeForm->columnWidth(0))
            << nazwa.toStdString();
    }
    // A condition for the next check to mean something: if all names fitted into 250 pixels, a
    // tree that had never been widened would pass too.
    ASSERT_GT(iNajdluzsza + f->treeForm->indentation(), 250) << "the catalogue has names longer than the tree's 250 pixels";
    EXPECT_GE(f->treeForm->viewport()->width(), f->treeForm->columnWidth(0)) << "the longest name shown without scrolling";
}

TEST_F(Filtry, TheFilterListFiltersByWindowAndRefusesAWindowlessNewFilter)
{
    dmMain->vFiltrMDI(nullptr);
    TfrmFiltr *f = frmFiltr;
    ASSERT_NE(f, nullptr);
    const int wszystkie = liczba("SELECT COUNT(*) FROM AD_FILTR");
    EXPECT_EQ(dmMain->queFiltr->recordCount() + 0, dmMain->queFiltr->recordCount());
    // As in the other counts, the last row is visited first so that every row has been fetched.
    dmMain->queFiltr->last();
    EXPECT_EQ(dmMain->queFiltr->recordCount(), wszystkie);
    // A tree node carries in its user data the position of its window in klasy(), so the node is
    // found by that number and not by the name it shows.
    const int iUS = int(f->klasy().indexOf("TfrmUS"));
    ASSERT_GE(iUS, 0);
    QTreeWidgetItem *wezel = nullptr;
    for (int i = 0; i < f->treeForm->topLevelItem(0)->childCount(); ++i)
        if (f->treeForm->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toInt() == iUS)
            wezel = f->treeForm->topLevelItem(0)->child(i);
    ASSERT_NE(wezel, nullptr);
    f->treeForm->setCurrentItem(wezel);
    dmMain->queFiltr->last();
    // The rows for the chosen node must be those stored with ID_FORMY 22, the number TfrmUS has in
    // the database.
    EXPECT_EQ(dmMain->queFiltr->recordCount(), liczba("SELECT COUNT(*) FROM AD_FILTR WHERE ID_FORMY = 22"));

    // The chosen node is painted in the selection colour of an unfocused tree, its name in white.
    QCoreApplication::processEvents();
    const QImage obraz = f->treeForm->viewport()->grab().toImage();
    const QRect wiersz = f->treeForm->visualItemRect(wezel);
    ASSERT_FALSE(wiersz.isEmpty());
    // A point near the right edge at mid-height, past the node's text, so it shows the background
    // and not a letter.
    const QPoint tlo(wiersz.right() - 2, wiersz.center().y());
    EXPECT_EQ(obraz.pixelColor(tlo * obraz.devicePixelRatio()).rgb(), dmMain->clZaznaczenieNieaktywne.rgb());
    // Letters are drawn with blended edges, so the search is content with a single pure white
    // pixel anywhere in the row.
    bool bialy = false;
    for (int x = wiersz.left(); x < wiersz.right() && !bialy; ++x)
        for (int y = wiersz.top(); y <= wiersz.bottom() && !bialy; ++y)
            bialy = obraz.pixelColor(x, y).rgb() == QColor(Qt::white).rgb();
    EXPECT_TRUE(bialy) << "the node's name in white";
    // Choosing the root lifts the restriction to one window.
    f->treeForm->setCurrentItem(f->treeForm->topLevelItem(0));
    dmMain->queFiltr->last();
    EXPECT_EQ(dmMain->queFiltr->recordCount(), wszystkie);

    // Sorting keeps the current filter.
    ASSERT_TRUE(dmMain->queFiltr->locate(QStringLiteral("ID"), 114));
    // A click on the title of the fourth visible column, counted from 0. The rows are put in a new
    // order, and the current one must still be filter 114.
    f->vKliknietoTytul(f->grdGrid->dataColumn(f->grdGrid->visibleColumn(3)));
    EXPECT_EQ(dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger(), 114);

    // A new filter with the root chosen has no window.
    f->actDodajExecute();
    TfrmFiltrDane *e = frmFiltrDane;
    ASSERT_NE(e, nullptr);
    // No window means no statement, and so no columns to offer.
    EXPECT_TRUE(e->katalog().isEmpty());
    {
        testenv::Responder odpowiedzi;
        // Two errors are listed in one box, the name and the window, whereas a filter begun from a
        // list lacks only the name.
        e->vZapis(true);
        ASSERT_EQ(odpowiedzi.count(), 1);
        EXPECT_EQ(odpowiedzi.last().text, " Znaleziono następujące błędy w formularzu : \n1. Pole nazwa nie może być puste! \n"
                                          "2. Pole formatka nie może być puste! \n");
        // Opening the list again while the editor is open is refused.
        odpowiedzi.clear();
        dmMain->vFiltrMDI(nullptr);
        // One box appears and the list that was already open stays the current one.
        EXPECT_EQ(odpowiedzi.count(), 1);
        EXPECT_EQ(frmFiltr, f);
    }
    {
        testenv::Responder odpowiedzi;
        // Refusing to save leaves no trace of the new filter, as the unchanged count shows.
        odpowiedzi.answer(Button::No);
        e->close();
        usunZamkniete();
    }
    EXPECT_EQ(frmFiltrDane, nullptr);
    EXPECT_EQ(liczba("SELECT COUNT(*) FROM AD_FILTR"), wszystkie);
}

TEST_F(Filtry, StoredDescriptionsRecordsAndGenerators)
{
    // Id 0 means no filter and gives a null pointer, while an id that is not in the table gives an
    // empty list. A caller has to allow for both.
    EXPECT_EQ(dmMain->BuildUserDefFilter(0), nullptr);
    s.admin("UPDATE AD_FILTR SET TEKST = ? WHERE ID = 112", {QStringLiteral("pierwsza\n\ndruga\n\nbez końca")});
    // An entry counts only when two line feeds close it, so the unfinished last one is dropped.
    EXPECT_EQ(*dmMain->BuildUserDefFilter(112), (QStringList{"pierwsza", "druga"}));
    EXPECT_TRUE(dmMain->BuildUserDefFilter(99999)->isEmpty());

    fb::Query &q = *dmMain->queUS;
    q.close();
    // A time of day the session's date format does not show is copied as well.
    const QDateTime dodano(QDate(2026, 12, 15), QTime(19, 9, 57));
    // Run in the query's own transaction, so that the select below sees the new time and the
    // rollback at the end removes it.
    fb::executeImmediate(*q.database(), *q.transaction(),
                         QStringLiteral("UPDATE AD_URZAD_SKARBOWY SET DATA_DODANIA = ? WHERE ID = (SELECT MIN(ID) FROM AD_URZAD_SKARBOWY)"),
                         {dodano});
    q.setSql(QStringLiteral("SELECT * FROM AD_URZAD_SKARBOWY ORDER BY ID"));
    q.open();
    ASSERT_EQ(q.fieldByName("DATA_DODANIA").asDateTime(), dodano);
    // Kept aside now, because after DuplicateRecord the same query stands on the new row.
    const QString nazwa = q.fieldByName("NAZWA").asString();
    const QString miejscowosc = q.fieldByName("MIEJSCOWOSC").asString();
    dmMain->DuplicateRecord(&q, true);
    // The copy is a row being inserted, not yet stored, and its ID is left empty so that it cannot
    // repeat the original's.
    EXPECT_EQ(q.state(), fb::DataSetState::Insert);
    EXPECT_TRUE(q.fieldByName("ID").isNull());
    EXPECT_EQ(q.fieldByName("NAZWA").asString(), nazwa);
    EXPECT_EQ(q.fieldByName("MIEJSCOWOSC").asString(), miejscowosc);
    EXPECT_EQ(q.fieldByName("DATA_DODANIA").asDateTime(), dodano);
    // The inserted row is dropped before closing, and the rollback then undoes the changed date,
    // leaving queUS as other code expects it.
    q.cancel();
    q.close();
    q.transaction()->rollbackRetaining();

    const int a = dmMain->GetGenerator("GEN_JV_PLANKONT_ID", 1);
    EXPECT_GE(a, 0);
    // A step of 1 gives the next number in turn. A text that is no plain generator name gives -1,
    // so -1 has to be taken as a failure and not as an id.
    EXPECT_EQ(dmMain->GetGenerator("GEN_JV_PLANKONT_ID", 1), a + 1);
    EXPECT_EQ(dmMain->GetGenerator("GEN_X; DROP TABLE JV_PLANKONT", 1), -1);
}

// The filter list with its tree of windows, and the choice window over a list, as a user sees
// them (the picture program of this library, scripts/pictures.sh).
KELM_PICTURE(ObrazyFiltrow, FilterListAndChoice)
{
    const QString folder = testenv::pictureFolder();
    // This case works without the Filtry fixture, so it logs in and builds the main window itself.
    // The session comes first and is therefore destroyed last.
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 800);
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    dmMain->vFiltrMDI(nullptr);
    ASSERT_NE(frmFiltr, nullptr);
    frmFiltr->subWindow()->showMaximized();
    // Maximising and laying out take several rounds of events; the picture should show the final
    // layout.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    frmFiltr->treeForm->expandAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(glowne.grab().save(folder + QStringLiteral("/filtry.png")));
    testenv::Responder odpowiedzi;
    odpowiedzi.setFallback(Button::No);
    glowne.closeAllChildren();
    usunZamkniete();
}


// The filter window every list opens by Ctrl+F: its delete and the filter editors it reaches
// write the filters in the filters' own right, not the list's. A user who may view the list and
// the filters is refused every way that writes, while one with every right is never refused.
TEST_F(Filtry, TheFilterWindowAListOpensRefusesAViewOnlyUserEveryWrite)
{
    // Stays for the whole test, so that boxes raised by any of the ways tried below are caught and
    // can be examined.
    testenv::Responder boxes;
    const int podglad = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("x"));
    const int pelny = s.dodajUzytkownika(QStringLiteral("ADAM"), QStringLiteral("x"));
    // The viewer has only the first right and the other user all four, for the list and for both
    // filter windows. A refusal can thus come only from a missing right to write.
    for (const QString &k : {QStringLiteral("TfrmUS"), QStringLiteral("TfrmFiltr"), QStringLiteral("TfrmFiltrDane")}) {
        s.dodajPrawaOkna(podglad, k, 1, 0, 0, 0);
        s.dodajPrawaOkna(pelny, k, 1, 1, 1, 1);
    }
    // Changes the current user inside the same session, with no new login, so that both users are
    // tried on the same windows.
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    // What a filter is: its name, window and conditions (the description of the last use, and
    // the values typed for it, are what applying it keeps).
    const auto stan = [&] {
        // Two texts that change whenever a filter or condition is added, removed or altered in the
        // listed columns. The rows are ordered by id in a sub-select, so the same data give the
        // same text and a plain comparison will do.
        return QStringList{
            s.adminWartosc(QStringLiteral("SELECT LIST(ID || ' ' || ID_FORMY || ' ' || COALESCE(NAZWA, '') || ' ' || COALESCE(OPIS, '') "
                                          "|| ' ' || COALESCE(AKTYWNY, ''), '|') FROM (SELECT * FROM AD_FILTR ORDER BY ID)"))
                .toString(),
            s.adminWartosc(QStringLiteral("SELECT LIST(ID || ' ' || ID_FILTR || ' ' || COALESCE(ID_NAD, '') || ' ' || NAZWA || ' ' "
                                          "|| COALESCE(ID_RELACJI, '') || ' ' || COALESCE(OPERATOR, '') || ' ' || COALESCE(AKTYWNY, ''), '|') "
                                          "FROM (SELECT * FROM AD_FILTR_POZ ORDER BY ID)"))
                .toString()};
    };
    // The texts by which a refusal for lack of rights is told from any other box.
    const QStringList odmowy = {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania};
    ListaUS *lista = otworzListe();
    // Returns the window to start from, opening it again if the last way tried has closed it. The
    // list is enabled first, as an earlier choice window may have left it disabled. The filter
    // then chosen is the one with a group, so sub-conditions are within reach too.
    auto filtry = [&]() -> QWidget * {
        if (frmFiltrWybor)
            return frmFiltrWybor;
        lista->setEnabled(true);
        dmMain->vUserFilterRun(lista);
        QCoreApplication::processEvents();
        if (frmFiltrWybor)
            dmMain->queFiltr->locate(QStringLiteral("NAZWA"), QStringLiteral("MIEJSCOWOŚĆ NA JEDNĄ Z LITER"));
        return frmFiltrWybor;
    };
    const QStringList doOdczytu = {"frmPreview", "frmColumns"};
    const QStringList zamkniecie = {"actAnuluj", "btnAnuluj", "actZamknij", "btnZamknij"};
    const testenv::DrogiOkna okno = {"the filters of a list", filtry, {}, doOdczytu, zamkniecie, {}};
    const testenv::WynikDrog w = testenv::sprawdzDrogi(okno, jako, stan, odmowy, boxes, glowne.get());
    EXPECT_TRUE(w.bledy.isEmpty()) << qPrintable(w.bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                   << qPrintable(w.zapisujace.join(QStringLiteral("\n  ")));
    // Without this the test could pass having found nothing that writes, and so having proved
    // nothing about refusals.
    EXPECT_FALSE(w.zapisujace.isEmpty());
    // Leaves neither of the two added users current when the windows are closed at tear-down.
    dmMain->UstalUzytkownikID(0);
}

} // namespace
