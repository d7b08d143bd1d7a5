// The schemes' dictionaries: bank-file, operation, budget and aggregation schemes, on a
// company database at the current schema, driven through their launchers and controls.

#include "bazaaktualna.h"

#include "dictionaries/tchecklista.h"
#include "dictionaries/tdbgrupaopcji.h"
#include "dictionaries/tfrmschematagrdane.h"
#include "dictionaries/tfrmschematbudzetdane.h"

#include "testing/pictures.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// Shared base of the tests below: finds windows by their form class, runs their actions by object
// name, types into their edits and reads the lists. The tests go through the same actions and
// fields as a user, then check the table with SQL.
struct Schematy : aktualna::Stol {
    // The shown working window of that class.
    static ui::MdiChild *okno(const QString &klasa)
    {
        // allWidgets() also returns hidden windows, so visibility is part of the match. A null
        // result means that no such window is up, and callers that go on to use the pointer mostly
        // assert on it first.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *m = qobject_cast<ui::MdiChild *>(w); m && m->formClassName() == klasa && m->isVisible())
                return m;
        return nullptr;
    }
    // Runs the action and then clears away windows that it closed. After a save that went through,
    // the tests do not touch the editor's pointer again; after a refused one the editor is still
    // there to be checked.
    static void akcja(QWidget *okno, const char *nazwa)
    {
        auto *a = okno->findChild<QAction *>(QLatin1String(nazwa));
        // ASSERT_NE needs a function returning void and leaves just this helper, so the calling
        // test carries on after the failure.
        ASSERT_NE(a, nullptr) << nazwa;
        a->trigger();
        pulpit::usunZamkniete();
    }
    // The data set behind the list's grid. The list's current row is what its edit and delete
    // actions work on, and the tests move it with locate() on this set.
    static fb::DataSet *zbior(QWidget *lista)
    {
        return lista->findChild<ui::DBGrid *>(QStringLiteral("grdGrid"))->dataSource()->dataSet();
    }
    static QStringList kolumna(QWidget *lista, const QString &pole)
    {
        fb::DataSet *q = zbior(lista);
        QStringList w;
        // The walk moves the list's current row, so its number is kept and put back; otherwise a
        // later action would run on another row.
        const int r = q->recNo();
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(pole).asString();
        q->setRecNo(r);
        return w;
    }
    // Replaces the whole text of an edit the way a user does: select, type, leave. Setting the
    // text directly would pass by the field's handling of single characters and of losing the
    // focus.
    static void wpisz(QWidget *okno, const char *pole, const QString &tekst)
    {
        auto *e = okno->findChild<QLineEdit *>(QLatin1String(pole));
        ASSERT_NE(e, nullptr) << pole;
        e->selectAll();
        // An empty text sends no characters below, so the selected old text has to be removed by a
        // key of its own.
        if (tekst.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        // Key events with their text, as a Polish keyboard sends them.
        for (const QChar c : tekst) {
            // A QLineEdit inserts the text carried by the event, so the key code does not matter
            // and letters such as "ą" need no key of their own. Typing one character at a time
            // lets case and length limits act on each.
            QKeyEvent n(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &n);
            QKeyEvent p(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &p);
        }
        // The event is sent straight to the edit, so the code that runs on leaving a field is
        // reached without an active window or a real change of focus.
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &wyjscie);
    }
    // The texts of the warning boxes shown since the last call.
    QStringList bledy()
    {
        // Reading also empties the store. Some tests call this for that effect alone, to drop
        // messages raised while typing before the step they are about.
        QStringList w;
        for (const auto &b : boxes.boxes())
            w << b.text;
        boxes.clear();
        return w;
    }
};

// The line that opens the text of a refused save. The tables of cases hold just the numbered lines
// after it, and the tests compare the whole text.
QString naglowek()
{
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
}

// --- bank-file schemes -----------------------------------------------------------------

TEST(SchematyBankowe, ListaNowySchematWielkimiLiteramiAktywnyOdJedenastego)
{
    Schematy s;
    dmKartoteka->BankSchematMDI();
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmBankSchemat"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("Schematy przelewów bankowych"));
    // The four schemes present before a test adds one; later tests count on this number and on
    // their IDs.
    EXPECT_EQ(s.kolumna(lista, QStringLiteral("NAZWA")),
              (QStringList{"BRAK", "ELIXIR", "VIDEOTEL", "VIDEOTEL(2)"}));
    s.akcja(lista, "actDodaj");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmBankSchematDane"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Nowy schemat przelewów bankowych."));
    // The first option is "Tak" and is stored as 1, as the saved row below shows; position and
    // stored value run opposite ways.
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgAktywny"))->itemIndex(), 0); // "Tak"
    // The letters "ó", "ł" and "ą" show that the upper-casing covers Polish letters and not just a
    // to z.
    s.wpisz(ed, "edtNazwa", QStringLiteral("mój łącznik"));
    EXPECT_EQ(ed->findChild<QLineEdit *>(QStringLiteral("edtNazwa"))->text(), QStringLiteral("MÓJ ŁĄCZNIK"));
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // One string checks three columns: the first new ID, 11, although just four rows exist, the
    // active flag 1 and the logged-in user.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT ID || '/' || AKTYWNY || '/' || DODAL FROM KL_BANK_SCHEMAT WHERE NAZWA = ?"),
                        {QStringLiteral("MÓJ ŁĄCZNIK")})
                  .toString(),
              QStringLiteral("11/1/ADMIN"));
}

TEST(SchematyBankowe, NazwaPustaLubPowtorzonaBezWzgleduNaWielkoscLiter)
{
    // An empty name, and two names that exist already in capitals. The second of those also
    // carries digits and brackets, which have no case.
    const struct {
        const char *nazwa;
        const char *blad;
    } przypadki[] = {
        {"", "1.Pole Nazwa nie może być puste!\n"},
        {"elixir", "1.Pole Nazwa musi być unikalne!\n"},
        {"videotel(2)", "1.Pole Nazwa musi być unikalne!\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Built anew for each case, so the boxes and windows of one case cannot reach the next.
        Schematy s;
        s.boxes.setFallback(Button::No);
        dmKartoteka->BankSchematMDI();
        ui::MdiChild *lista = s.okno(QStringLiteral("TfrmBankSchemat"));
        s.akcja(lista, "actDodaj");
        ui::MdiChild *ed = s.okno(QStringLiteral("TfrmBankSchematDane"));
        // The field turns "elixir" into "ELIXIR" while it is typed, which then meets the scheme of
        // that name.
        s.wpisz(ed, "edtNazwa", QString::fromUtf8(p.nazwa));
        s.akcja(ed, "actZapisz");
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(s.boxes.last().text, naglowek() + QString::fromUtf8(p.blad));
        // A refused save leaves the editor open, and the table still holds the four schemes it
        // started with.
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANK_SCHEMAT")).toInt(), 4);
    }
}

TEST(SchematyBankowe, WlasnaNazwaPrzyZmianieNieJestPowtorzeniem)
{
    Schematy s;
    dmKartoteka->BankSchematMDI();
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmBankSchemat"));
    // The edit action opens the list's current row, so the test cannot go on if this row is not
    // found.
    ASSERT_TRUE(s.zbior(lista)->locate(QStringLiteral("NAZWA"), QStringLiteral("ELIXIR")));
    s.akcja(lista, "actZmien");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmBankSchematDane"));
    EXPECT_EQ(ed->caption(), QStringLiteral("Edycja schematu przelewu bankowego [ELIXIR]."));
    // Only the active flag changes. The name stays "ELIXIR", so the check for repeats must leave
    // out the row being edited or this save would be refused.
    ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgAktywny"))->setItemIndex(1);
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // The second option is stored as 0, and the change is signed by the logged-in user.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT AKTYWNY || '/' || ZMIENIL FROM KL_BANK_SCHEMAT WHERE ID = 1")).toString(),
              QStringLiteral("0/ADMIN"));
}

TEST(SchematyBankowe, UsuniecieSchematuUsuwaJegoBanki)
{
    Schematy s;
    // Starts from an empty table so that the two banks below are the whole content. PROCEDURA
    // holds the ID of the bank's scheme: Bank A uses 3, Bank B uses 1.
    s.sql(QStringLiteral("DELETE FROM KL_BANKI"));
    s.sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                         "VALUES (1, '111', 'Bank A', 3, 0, 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                         "VALUES (2, '222', 'Bank B', 1, 0, 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->BankSchematMDI();
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmBankSchemat"));
    ASSERT_TRUE(s.zbior(lista)->locate(QStringLiteral("ID"), 3));
    // The answer is set before the action, because the question is asked while the action runs.
    s.boxes.answer(Button::Yes);
    s.akcja(lista, "actUsun");
    EXPECT_EQ(s.kolumna(lista, QStringLiteral("NAZWA")), (QStringList{"BRAK", "ELIXIR", "VIDEOTEL"}));
    // LIST joins the names of the remaining rows, so an exact "Bank B" proves both that Bank A
    // went with scheme 3 and that nothing else did.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT LIST(NAZWA) FROM KL_BANKI")).toString(), QStringLiteral("Bank B"));
}

TEST(SchematyBankowe, WyborPoNazwieOddajeIdentyfikator)
{
    Schematy s;
    // A plain window stands in as the caller. It is disabled while the choice is open and enabled
    // again once a row has been chosen.
    pulpit::Okno *wolajacy = s.p.otworz(QStringLiteral("TfrmBankiDane"), QStringLiteral("Bank"));
    dmKartoteka->BankSchematModalneTekst(wolajacy, QStringLiteral("videotel"));
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmBankSchemat"));
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(wolajacy->isEnabled());
    // The name was given in small letters and the list still opened on "VIDEOTEL".
    EXPECT_EQ(s.zbior(lista)->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("VIDEOTEL"));
    s.akcja(lista, "actWybierz");
    EXPECT_TRUE(wolajacy->isEnabled());
    // The chosen scheme's ID, here 2, comes back through the caller's "Tag" property.
    EXPECT_EQ(wolajacy->property("Tag").toInt(), 2);
}

// --- operation schemes -----------------------------------------------------------------

TEST(SchematyOperacji, SymbolWielkimiLiteramiNajwyzejPiecZnakow)
{
    Schematy s;
    dmKartoteka->SchematOperacjiMDI();
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmSchematy_Operacji"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("Schematy operacji"));
    s.akcja(lista, "actDodaj");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematy_OperacjiDane"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Schemat operacji : Nowy schemat operacji"));
    s.wpisz(ed, "edtSymbol", QStringLiteral("wyciąg"));
    // Six characters are typed and five are kept, so "wyciąg" becomes "WYCIĄ"; the limit counts
    // characters, not the bytes of "ą".
    EXPECT_EQ(ed->findChild<QLineEdit *>(QStringLiteral("edtSymbol"))->text(), QStringLiteral("WYCIĄ"));
    s.wpisz(ed, "edtNazwa", QStringLiteral("Wyciąg bankowy"));
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // There is no WHERE, so the new row is expected to be the sole one in the table. Its ID is the
    // first number given to a new scheme, 101.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT ID || '/' || SYMBOL FROM JV_SCHEMATY_OPERACJI")).toString(),
              QStringLiteral("101/WYCIĄ"));
}

TEST(SchematyOperacji, BledySymboluINazwy)
{
    // Faults are gathered and shown in one box, numbered from 1, so the first case gets two lines.
    // In the second, "ks" repeats the "KS" inserted for each case.
    const struct {
        const char *symbol;
        const char *nazwa;
        const char *bledy;
    } przypadki[] = {
        {"", "", "1. Symbol operacji księgowej nie może być pusty !\n2. Nazwa operacji księgowej nie może być pusty !\n"},
        {"ks", "Inna", "1. Symbol operacji księgowej musi być unikalny !\n"},
        {"", "Inna", "1. Symbol operacji księgowej nie może być pusty !\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.symbol);
        Schematy s;
        s.boxes.setFallback(Button::No);
        s.sql(QStringLiteral("INSERT INTO JV_SCHEMATY_OPERACJI (ID, SYMBOL, NAZWA, DODAL, DATA_DODANIA) "
                             "VALUES (1, 'KS', 'Księgowanie', 'TEST', CURRENT_TIMESTAMP)"));
        dmKartoteka->SchematOperacjiMDI();
        s.akcja(s.okno(QStringLiteral("TfrmSchematy_Operacji")), "actDodaj");
        ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematy_OperacjiDane"));
        ASSERT_NE(ed, nullptr);
        s.wpisz(ed, "edtSymbol", QString::fromUtf8(p.symbol));
        s.wpisz(ed, "edtNazwa", QString::fromUtf8(p.nazwa));
        s.akcja(ed, "actZapisz");
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().text, naglowek() + QString::fromUtf8(p.bledy));
        // The one row is the "KS" inserted above; the refused scheme was not added.
        EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SCHEMATY_OPERACJI")).toInt(), 1);
    }
}

TEST(SchematyOperacji, WlasnySymbolPrzyZmianiePrzechodzi)
{
    Schematy s;
    s.sql(QStringLiteral("INSERT INTO JV_SCHEMATY_OPERACJI (ID, SYMBOL, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (1, 'KS', 'Księgowanie', 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->SchematOperacjiMDI();
    // The table holds a single scheme, so the list is already on the row to edit.
    s.akcja(s.okno(QStringLiteral("TfrmSchematy_Operacji")), "actZmien");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematy_OperacjiDane"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Schemat operacji : Księgowanie"));
    // The symbol "KS" is left as it is. The check for repeats must not count the edited row
    // itself.
    s.wpisz(ed, "edtNazwa", QStringLiteral("Księgowanie ręczne"));
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA || '/' || ZMIENIL FROM JV_SCHEMATY_OPERACJI WHERE ID = 1")).toString(),
              QStringLiteral("Księgowanie ręczne/ADMIN"));
}

// --- budget schemes --------------------------------------------------------------------

TEST(SchematyBudzetowe, TekstStronyIJegoWpisy)
{
    // Texts as stored for one side of a budget scheme: account symbols, each closed by a comma,
    // the last one too. The expected entries show that "33-1" and "133-1" are told apart although
    // one ends with the other.
    const struct {
        const char *tekst;
        QStringList wpisy;
    } przypadki[] = {
        {"130-0,", {"130-0"}},
        {"130-0,133-1,", {"130-0", "133-1"}},
        {"33-1,133-1,", {"33-1", "133-1"}},
        {"130-0", {}},             // not closed by its comma: the statement never reads it
        {"130-0,133-1", {"130-0"}},
        {"", {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // Only closed entries are returned: "130-0,133-1" gives "130-0" alone, because nothing
        // closes the second symbol.
        EXPECT_EQ(schematbudzet::lstWpisy(QString::fromUtf8(p.tekst)), p.wpisy);
    }
    // The way back: sTekst() puts a comma after each entry, so its result can be read by
    // lstWpisy() without losing the last one. No entries give an empty text.
    EXPECT_EQ(schematbudzet::sTekst({"130-0"}), QStringLiteral("130-0,"));
    EXPECT_EQ(schematbudzet::sTekst({"33-1", "133-1"}), QStringLiteral("33-1,133-1,"));
    EXPECT_EQ(schematbudzet::sTekst({}), QString());
}

// Adds a small chart of accounts on which the budget editor can be checked exactly: three
// synthetic accounts, two sub-accounts that can be chosen and one that cannot.
struct Budzet : Schematy {
    Budzet()
    {
        // Rows with ID 0 or below stay. The synthetic accounts added below name 0 as their parent.
        sql(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID > 0"));
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (901, '900', 'Dział testowy', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (901, '9001', 'Paragraf testowy', 'TEST', CURRENT_TIMESTAMP)"));
        konto(33, 0, QStringLiteral("33"), false);
        konto(133, 0, QStringLiteral("133"), false);
        konto(130, 0, QStringLiteral("130"), false);
        // 133-1 and 33-1 are the pair that matters here: the shorter symbol is the tail of the
        // longer one, which would show up a search by part of the text.
        konto(1331, 133, QStringLiteral("1"), true);
        konto(331, 33, QStringLiteral("1"), true);
        konto(1300, 130, QStringLiteral("0"), false); // no department or paragraph: never offered
    }
    // Adds one account. The parent's ID also serves as its number in the symbol, which holds
    // because the synthetic accounts here have equal IDs and numbers: konto(331, 33, "1", true)
    // gives "33-1". An idNad of 0 makes the account synthetic.
    void konto(int id, int idNad, const QString &numer, bool klasyfikacja)
    {
        const QString symbol = idNad ? QString::number(idNad) + QLatin1Char('-') + numer : numer;
        // Without classification both DZIAL_ID and PARAGRAF_ID are bound as empty variants, which
        // is what keeps account 130-0 out of the editor's lists.
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                           "SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DZIAL_ID, PARAGRAF_ID, DODAL, "
                           "DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 1, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {id, idNad ? QVariant(idNad) : QVariant(0), idNad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, numer,
             klasyfikacja ? QVariant(901) : QVariant(), klasyfikacja ? QVariant(901) : QVariant()});
    }
    // Stores a scheme with different settings on its two sides, so a mix-up of the sides would be
    // seen on opening. Both texts must end with a comma, or their last account is not read.
    void schemat(const QString &numer, const QString &strona1, const QString &strona2)
    {
        sql(QStringLiteral("INSERT INTO JV_SCHEMAT_BUDZET (ID, NUMER, NAZWA, SALDO_1, WN_1, SCHEMAT_1, KOLUMNA_1, SALDO_2, "
                           "WN_2, SCHEMAT_2, KOLUMNA_2, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_SCHEMAT_BUDZET_ID, 1), "
                           "?, 'Plan i wykonanie', 'N', 1, ?, 'Plan', 'S', 0, ?, 'Wykonanie', 'TEST', CURRENT_TIMESTAMP)"),
            {numer, strona1, strona2});
    }
    static QStringList zaznaczone(QWidget *ed, const char *lista)
    {
        return ed->findChild<TCheckLista *>(QLatin1String(lista))->zaznaczone();
    }
};

TEST(SchematyBudzetowe, PonowneOtwarcieZaznaczaDokladnieZapisaneWpisy)
{
    Budzet s;
    // Side 1 holds the longer symbol and side 2 the shorter. As plain text "33-1," is found inside
    // "133-1,", so a search by part would tick two accounts on side 1.
    s.schemat(QStringLiteral("B1"), QStringLiteral("133-1,"), QStringLiteral("33-1,"));
    dmKartoteka->SchematBudzetMDI();
    ui::MdiChild *lista = s.okno(QStringLiteral("TfrmSchematBudzet"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("Schematy kontroli budżetowej"));
    s.akcja(lista, "actZmien");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematBudzetDane"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Edycja schematu zestawienia budżetowego B1(Plan i wykonanie)."));
    // Both lists offer the same accounts, in the order of their symbols; 130-0 has no classification.
    EXPECT_EQ(ed->findChild<TCheckLista *>(QStringLiteral("chlKonto1"))->pozycje(), (QStringList{"133-1", "33-1"}));
    EXPECT_EQ(ed->findChild<TCheckLista *>(QStringLiteral("chlKonto2"))->pozycje(), (QStringList{"133-1", "33-1"}));
    EXPECT_EQ(s.zaznaczone(ed, "chlKonto1"), QStringList{"133-1"});
    EXPECT_EQ(s.zaznaczone(ed, "chlKonto2"), QStringList{"33-1"});
    // The stored "N" shows as the first option and "S" as the second; WN 1 is the second option of
    // its group.
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgSaldo1"))->itemIndex(), 0);
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgWn1"))->itemIndex(), 1);
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgSaldo2"))->itemIndex(), 1);
    // Ticking the other account of side 2 stores both entries, each closed by its comma.
    ed->findChild<TCheckLista *>(QStringLiteral("chlKonto2"))->vZaznacz(0, true);
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // Position 0 is "133-1", so side 2 now has both accounts. They are written in the order of the
    // list and not in the order of ticking.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT SCHEMAT_1 || '|' || SCHEMAT_2 FROM JV_SCHEMAT_BUDZET")).toString(),
              QStringLiteral("133-1,|133-1,33-1,"));
}

TEST(SchematyBudzetowe, NowySchematBezWyboruOdczytuZostajeNaM)
{
    Budzet s;
    dmKartoteka->SchematBudzetMDI();
    s.akcja(s.okno(QStringLiteral("TfrmSchematBudzet")), "actDodaj");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematBudzetDane"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Nowy schemat zestawienia budżetowego."));
    // No option is selected in a new scheme. The test leaves side 1 like this and selects an
    // option on side 2, to compare what is stored for each.
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgSaldo1"))->itemIndex(), -1);
    EXPECT_EQ(ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgWn1"))->itemIndex(), 0); // "MA"
    EXPECT_EQ(s.zaznaczone(ed, "chlKonto1"), QStringList());
    s.wpisz(ed, "edtNumer", QStringLiteral("b2"));
    s.wpisz(ed, "edtNazwa", QStringLiteral("Wydatki"));
    // Position 1 is "33-1" for side 1, and position 0 below is "133-1" for side 2.
    ed->findChild<TCheckLista *>(QStringLiteral("chlKonto1"))->vZaznacz(1, true);
    ed->findChild<TCheckLista *>(QStringLiteral("chlKonto2"))->vZaznacz(0, true);
    ed->findChild<TDBGrupaOpcji *>(QStringLiteral("rgSaldo2"))->setItemIndex(1);
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // Side 1, left without a choice, is stored as "M", while side 2 has "S" from the second
    // option. Both WN values are 0, and the number keeps its small "b", unlike a bank scheme's
    // name.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NUMER || '|' || SALDO_1 || WN_1 || '|' || SCHEMAT_1 || '|' || SALDO_2 || "
                                       "WN_2 || '|' || SCHEMAT_2 FROM JV_SCHEMAT_BUDZET"))
                  .toString(),
              QStringLiteral("b2|M0|33-1,|S0|133-1,"));
}

TEST(SchematyBudzetowe, KazdyBrakOdmawiaZapisuJednymWierszem)
{
    // Each case spoils exactly one thing in an otherwise complete scheme, so exactly one line is
    // expected in the box.
    const struct {
        const char *numer;
        bool strona1, strona2;
        const char *blad;
    } przypadki[] = {
        {"", true, true, "1.Pole Numer nie może być puste!\n"},
        {"B1", true, false, "1.Nie wybrano żadnego konta 2 strony!\n"},
        {"B1", false, true, "1.Nie wybrano żadnego konta 1 strony!\n"},
        {"ist", true, true, "1.Pole NUMER musi być unikalne!\n"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.blad);
        Budzet s;
        s.boxes.setFallback(Button::No);
        // The scheme that "ist" repeats. It is also the one row that must still be alone in the
        // table after the refusal.
        s.schemat(QStringLiteral("IST"), QStringLiteral("33-1,"), QStringLiteral("33-1,"));
        dmKartoteka->SchematBudzetMDI();
        s.akcja(s.okno(QStringLiteral("TfrmSchematBudzet")), "actDodaj");
        ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematBudzetDane"));
        ASSERT_NE(ed, nullptr);
        s.wpisz(ed, "edtNumer", QString::fromUtf8(p.numer));
        s.wpisz(ed, "edtNazwa", QStringLiteral("Nazwa"));
        if (p.strona1)
            ed->findChild<TCheckLista *>(QStringLiteral("chlKonto1"))->vZaznacz(0, true);
        if (p.strona2)
            ed->findChild<TCheckLista *>(QStringLiteral("chlKonto2"))->vZaznacz(1, true);
        s.akcja(ed, "actZapisz");
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().text, naglowek() + QString::fromUtf8(p.blad));
        EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SCHEMAT_BUDZET")).toInt(), 1);
    }
}

// --- aggregation schemes ---------------------------------------------------------------

TEST(SchematyAgregacji, ListaKontSyntetycznychCalymiIdentyfikatorami)
{
    // Here the commas separate whole IDs and the last one has none after it, unlike the budget
    // texts, where an unclosed entry is dropped.
    EXPECT_EQ(schematagr::lstIdentyfikatory(QStringLiteral("12,15")), (QList<int>{12, 15}));
    EXPECT_EQ(schematagr::lstIdentyfikatory(QStringLiteral("12")), (QList<int>{12}));
    EXPECT_EQ(schematagr::lstIdentyfikatory(QString()), QList<int>());
}

// Accounts and a scheme for the aggregation tests. This part of the data differs from the budget
// one in that a scheme names its accounts by ID, not by symbol.
struct Agregacja : Schematy {
    Agregacja()
    {
        sql(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID > 0"));
        // The IDs are picked so that 1 and 5 also occur as digits within "12,15". Matching by part
        // of the text would tick accounts 100 and 500 as well.
        for (const auto &[id, numer] : {std::pair{1, "100"}, {5, "500"}, {12, "120"}, {15, "150"}})
            sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                               "SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                               "VALUES (?, 0, 1, ?, ?, ?, 0, 0, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
                {id, QStringLiteral("Konto ") + QLatin1String(numer), QLatin1String(numer), QLatin1String(numer)});
    }
    // Stores one scheme with the given accounts and opens it for editing. The ID is fixed at 1, so
    // a fixture is good for one call. It returns null when the list or the editor is not up, and
    // the callers assert on that.
    ui::MdiChild *edytor(const QString &kontoSynt)
    {
        sql(QStringLiteral("INSERT INTO JV_SCHEMAT_AGR (ID, NUMER, NAZWA, ZNAK_START, ZNAK_END, KONTO_SYNT, DODAL, "
                           "DATA_DODANIA) VALUES (1, 'A1', 'Zespoły', 1, 3, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {kontoSynt});
        dmKartoteka->SchematAgrMDI();
        ui::MdiChild *lista = okno(QStringLiteral("TfrmSchematAgr"));
        EXPECT_NE(lista, nullptr);
        // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used in one that returns
        // a value, so the null is handled by hand.
        if (!lista)
            return nullptr;
        akcja(lista, "actZmien");
        return okno(QStringLiteral("TfrmSchematAgrDane"));
    }
};

TEST(SchematyAgregacji, PonowneOtwarcieIZaznaczanieKont)
{
    Agregacja s;
    ui::MdiChild *ed = s.edytor(QStringLiteral("12,15"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->caption(), QStringLiteral("Edycja schematu agregacji A1(Zespoły)."));
    auto *chl = ed->findChild<TCheckLista *>(QStringLiteral("chlSynt"));
    // Ordered by number and not by ID: the positions 0 to 3 stand for the IDs 1, 12, 15 and 5.
    EXPECT_EQ(chl->pozycje(), (QStringList{"100", "120", "150", "500"}));
    EXPECT_EQ(chl->zaznaczone(), (QStringList{"120", "150"}));
    // Position 3 is account 500 with ID 5, and position 1 is account 120 with ID 12.
    chl->vZaznacz(3, true);
    chl->vZaznacz(1, false);
    s.akcja(ed, "actZapisz");
    EXPECT_EQ(s.bledy(), QStringList());
    // From 12 and 15, with 5 added and 12 removed, 15 and 5 remain. They are written in list
    // order, which is why 15 comes before 5, and without a closing comma.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT KONTO_SYNT FROM JV_SCHEMAT_AGR")).toString(), QStringLiteral("15,5"));
}

TEST(SchematyAgregacji, GraniceWykluczeniaPoOpuszczeniuPola)
{
    // Bounds of the second exclusion and what leaving the end field does. Two zeros bring a
    // message but keep the value, a range with one bound missing loses its value silently, and "0"
    // to "3" passes without a word.
    const struct {
        const char *start, *end;
        const char *komunikat; // "" for none
        bool wartoscZostaje;
    } przypadki[] = {
        {"0", "0", "Wartości powinny być większe od 0.", true},
        {"0", "3", "", true},
        {"4", "", "", false},
        {"", "4", "", false},
        {"2", "5", "", true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.start) + "-" + p.end);
        Agregacja s;
        ui::MdiChild *ed = s.edytor(QStringLiteral("12"));
        ASSERT_NE(ed, nullptr);
        // The value typed after its bounds, then the end edit left once more.
        s.wpisz(ed, "edtStart2", QString::fromUtf8(p.start));
        s.wpisz(ed, "edtEnd2", QString::fromUtf8(p.end));
        s.wpisz(ed, "edtWartosc2", QStringLiteral("01"));
        // Typing already left three fields and may have raised messages; they are dropped so that
        // the ones read below come from the last leaving alone.
        s.bledy();
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        // The bounds do not change any more. The field is left again because the value was typed
        // after them, and now there is something to lose.
        QApplication::sendEvent(ed->findChild<QLineEdit *>(QStringLiteral("edtEnd2")), &wyjscie);
        const QStringList teksty = s.bledy();
        // Where a message is due it has to be among those shown; where none is due, no box at all
        // may appear.
        if (*p.komunikat)
            EXPECT_TRUE(teksty.contains(QString::fromUtf8(p.komunikat))) << teksty.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(teksty, QStringList());
        // The value is read from the list's data set while the editor is still open, so the
        // clearing is seen before any save.
        fb::Field &f = s.zbior(s.okno(QStringLiteral("TfrmSchematAgr")))->fieldByName(QStringLiteral("WARTOSC_2"));
        EXPECT_EQ(f.isNull(), !p.wartoscZostaje);
    }
}

TEST(SchematyAgregacji, SprawdzenieZapisu)
{
    // The first exclusion's bounds and value next to the main range. Equal bounds, 3 to 3, are
    // accepted, 5 to 3 is refused, and a range without a value is refused too. The value need not
    // be a number: "X" goes through.
    const struct {
        const char *znakOd, *znakDo, *start, *end, *wartosc;
        const char *bledy; // "" when the save goes through
    } przypadki[] = {
        {"", "", "", "", "", "1.Pole znak od nie może być puste!\n2.Pole znak do nie może być puste!\n"},
        {"5", "2", "", "", "", ""}, // the main range is not checked for order
        {"1", "3", "5", "3", "X", "1.Wartość początkowa nie może być większa od końcowej!\n"},
        {"1", "3", "3", "3", "", "1.Pole wartość wykluczenia 1 nie może być puste!\n"},
        {"1", "3", "3", "3", "X", ""},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.bledy);
        Agregacja s;
        s.boxes.setFallback(Button::No);
        dmKartoteka->SchematAgrMDI();
        s.akcja(s.okno(QStringLiteral("TfrmSchematAgr")), "actDodaj");
        ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematAgrDane"));
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->caption(), QStringLiteral("Nowy schemat agregacji."));
        s.wpisz(ed, "edtNumer", QStringLiteral("a2"));
        s.wpisz(ed, "edtNazwa", QStringLiteral("Zespoły"));
        s.wpisz(ed, "edtZnakOd", QString::fromUtf8(p.znakOd));
        s.wpisz(ed, "edtZnakDo", QString::fromUtf8(p.znakDo));
        s.wpisz(ed, "edtStart1", QString::fromUtf8(p.start));
        s.wpisz(ed, "edtEnd1", QString::fromUtf8(p.end));
        s.wpisz(ed, "edtWartosc1", QString::fromUtf8(p.wartosc));
        // Messages from leaving the fields are dropped, so the one box counted below belongs to
        // the save.
        s.bledy();
        s.akcja(ed, "actZapisz");
        // The fixture adds accounts but no scheme, so the count is 0 after a refusal and 1 after a
        // save.
        const int zapisane = s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SCHEMAT_AGR")).toInt();
        if (*p.bledy) {
            ASSERT_EQ(s.boxes.count(), 1);
            EXPECT_EQ(s.boxes.last().text, naglowek() + QString::fromUtf8(p.bledy));
            EXPECT_EQ(zapisane, 0);
        } else {
            EXPECT_EQ(s.bledy().join(QLatin1Char('|')).toStdString(), "");
            EXPECT_EQ(zapisane, 1);
        }
    }
}

TEST(SchematyAgregacji, NumerRoznyTylkoWielkosciaLiterJestPowtorzeniem)
{
    Agregacja s;
    s.boxes.setFallback(Button::No);
    s.sql(QStringLiteral("INSERT INTO JV_SCHEMAT_AGR (ID, NUMER, NAZWA, ZNAK_START, ZNAK_END, DODAL, DATA_DODANIA) "
                         "VALUES (1, 'A1', 'Zespoły', 1, 3, 'TEST', CURRENT_TIMESTAMP)"));
    dmKartoteka->SchematAgrMDI();
    s.akcja(s.okno(QStringLiteral("TfrmSchematAgr")), "actDodaj");
    ui::MdiChild *ed = s.okno(QStringLiteral("TfrmSchematAgrDane"));
    ASSERT_NE(ed, nullptr);
    // Differs from the stored "A1" in case alone. The other fields are filled in correctly, so the
    // repeat is the one thing left to report.
    s.wpisz(ed, "edtNumer", QStringLiteral("a1"));
    s.wpisz(ed, "edtNazwa", QStringLiteral("Inne"));
    s.wpisz(ed, "edtZnakOd", QStringLiteral("1"));
    s.wpisz(ed, "edtZnakDo", QStringLiteral("3"));
    s.akcja(ed, "actZapisz");
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, naglowek() + QStringLiteral("1.Pole NUMER musi być unikalne!\n"));
}

} // namespace

// --- pictures --------------------------------------------------------------------------

// The schemes' windows as a person sees them (scripts/pictures.sh).
KELM_PICTURE(SchematyObrazy, ListyIEdytory)
{
    const QString folder = testenv::pictureFolder();
    // The budget fixture supplies the accounts that the editors offer. One scheme is added for
    // each list that needs a row to edit; the bank list has its own schemes from the start.
    Budzet s;
    s.boxes.setFallback(Button::No);
    s.schemat(QStringLiteral("B1"), QStringLiteral("133-1,"), QStringLiteral("33-1,"));
    s.sql(QStringLiteral("INSERT INTO JV_SCHEMATY_OPERACJI (ID, SYMBOL, NAZWA, OPIS, DODAL, DATA_DODANIA) VALUES "
                         "(1, 'WB', 'Wyciąg bankowy', 'Księgowanie wyciągów z rachunku podstawowego', 'ADMIN', "
                         "CURRENT_TIMESTAMP)"));
    // The first exclusion is filled in, so that the editor's second page has something to show.
    s.sql(QStringLiteral("INSERT INTO JV_SCHEMAT_AGR (ID, NUMER, NAZWA, OPIS, ZNAK_START, ZNAK_END, KONTO_SYNT, START_1, "
                         "END_1, WARTOSC_1, DODAL, DATA_DODANIA) VALUES (1, 'A1', 'Zespoły kont', 'Grupy zespołów', 1, 3, "
                         "'33', 5, 6, '01', 'ADMIN', CURRENT_TIMESTAMP)"));
    ui::WindowPictures obrazy(folder);
    // Waits for the window to settle before taking it. An MDI window is taken together with its
    // frame when it has one. A missing window ends just this lambda, not the test.
    auto zdjecie = [&](ui::MdiChild *o, const QString &nazwa) {
        ASSERT_NE(o, nullptr) << nazwa.toStdString();
        ui::WindowPictures::settle(400);
        obrazy.save(o->subWindow() ? static_cast<QWidget *>(o->subWindow()) : o, nazwa);
    };
    // One row for each kind of scheme: the launcher as a pointer to a member function, the form
    // classes of the list and of the editor, and the name that the picture files start with.
    const struct {
        void (TdmKartoteka::*uruchom)(QObject *);
        const char *lista, *edytor, *nazwa;
    } okna[] = {
        {&TdmKartoteka::BankSchematMDI, "TfrmBankSchemat", "TfrmBankSchematDane", "schematy-przelewow"},
        {&TdmKartoteka::SchematOperacjiMDI, "TfrmSchematy_Operacji", "TfrmSchematy_OperacjiDane", "schematy-operacji"},
        {&TdmKartoteka::SchematBudzetMDI, "TfrmSchematBudzet", "TfrmSchematBudzetDane", "schematy-budzetowe"},
        {&TdmKartoteka::SchematAgrMDI, "TfrmSchematAgr", "TfrmSchematAgrDane", "schematy-agregacji"},
    };
    for (const auto &o : okna) {
        (dmKartoteka->*o.uruchom)(nullptr);
        ui::MdiChild *lista = s.okno(QLatin1String(o.lista));
        zdjecie(lista, QLatin1String(o.nazwa));
        // The list's current row is opened, so each list must hold at least one scheme by now.
        s.akcja(lista, "actZmien");
        ui::MdiChild *ed = s.okno(QLatin1String(o.edytor));
        zdjecie(ed, QLatin1String(o.nazwa) + QStringLiteral("-edycja"));
        // Only an editor with pages has this control; its second page gets a picture of its own,
        // with "-wykluczenia" after the name.
        if (auto *strony = ed->findChild<QTabWidget *>(QStringLiteral("pgcStrony"))) {
            strony->setCurrentIndex(1);
            zdjecie(ed, QLatin1String(o.nazwa) + QStringLiteral("-wykluczenia"));
        }
        // The editor is closed before its list, and the closed windows are cleared after each
        // step, so the next round starts without them.
        ed->close();
        pulpit::usunZamkniete();
        lista->close();
        pulpit::usunZamkniete();
    }
}
