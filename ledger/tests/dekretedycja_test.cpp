// The posting editor on a document's postings: its numbered checks, the amount's rounding,
// account look-ups by symbol and name with the chart picker for an unknown one, one-sided
// postings, save-and-next, the settlement mode, the open-item choice and settling by bill
// number.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdekrettresc.h"
#include "ledger/core/tfrmdzialparpodp.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/core/tfrmrozrachuneklista.h"

#include "testing/pictures.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "testing/dbfixture.h"

#include <functional>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// A document editor as the posting editor sees it: a window with a balance panel.
class Dokument : public ui::MdiChild, public IDekretWlasciciel {
public:
    // The base class gets the name of the real document form, while the class itself only records
    // what the editor tells its owner, so a test can read the calls back from the fields below.
    Dokument() : ui::MdiChild(QStringLiteral("TfrmDokumentyDane")) {}
    void vPrzeliczDokument() override { ++przeliczenia; }
    bool bPanelSaldaWidoczny() const override { return panel; }
    sys::Decimal dSaldoPanelu() const override { return saldo; }
    sys::Decimal dSaldoPoczatkowePanelu() const override { return poczatkowe; }
    // An amount set by the editor lands in poczatkowe, so dSaldoPoczatkowePanelu returns it
    // afterwards while dSaldoPanelu still returns the separate saldo.
    void vUstawKwotePanelu(const sys::Decimal &k) override { poczatkowe = k; }
    QString sKontoPanelu() const override { return konto; }
    void vUstawKontoPanelu(const QString &k, bool bWn) override
    {
        konto = k;
        wn = bWn;
    }
    // The panel is reported as hidden unless a test sets this, so an editor opened with the
    // defaults is told there is no balance to work from.
    bool panel = false;
    sys::Decimal saldo, poczatkowe;
    QString konto;
    bool wn = true;
    // Counts the recalculations the editor asks for, so a test can tell one request from none or
    // from several.
    int przeliczenia = 0;
};

// One document with its window, header query and postings query, ready for an editor to be opened
// on it. Both queries run in the transaction tr and the editor works on the same dekrety object as
// the test, so a test can read or change the row being typed without going through the form. The
// pointers are owned here and released in the destructor, in an order that matters.
struct Edytor : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    Dokument *dokument = nullptr;
    fb::Transaction *tr = nullptr;
    fb::Query *naglowek = nullptr, *dekrety = nullptr;
    fb::DataSource *zrodlo = nullptr;
    int dok = 0;
    int k202_01 = 0, k202_02 = 0;

    // odmowy: the database refuses a commit when a test asks (testenv::refuseCommit).
    explicit Edytor(bool odmowy = false)
    {
        // This comes before any account or document is written and borrows sql() for its
        // statements. It only makes refusals possible; a test still has to ask for one with
        // refuseCommit.
        if (odmowy)
            testenv::makeCommitsRefusable(*dmMain->dbGlowna, [this](const QString &s) { sql(s); });
        // The second argument is the parent account and the last one makes the account a
        // settlement account: 202-01 later gives iRozrachunkoweMa 1, where 490, created without
        // it, gives 0.
        const int k202 = konto(QStringLiteral("202"), 0, 1);
        k202_01 = konto(QStringLiteral("202-01"), k202, 1);
        k202_02 = konto(QStringLiteral("202-02"), k202, 1);
        // Settlement accounts belong to a counterparty, whom their items name.
        const int kontr = kontrahent(QStringLiteral("00001"), QStringLiteral("Hurtownia"));
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID IN (?, ?)"), {kontr, k202_01, k202_02});
        // The class name is needed because the field dokument, the window, hides the base method
        // of the same name; a plain dokument() would not compile.
        dok = Ksiegi::dokument();
        // The tests depend on both values: the operation date is checked against 10 March, and
        // PK/00001 appears in the editor's captions.
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET DATA_DOKUMENTU = ?, NUMER_DOK = 'PK/00001' WHERE ID = ?"),
            {QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), dok});
        // A box for which a test has queued no answer gets No, so the question about unsaved
        // changes discards them instead of holding up the run.
        boxes.setFallback(Button::No);
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Qt gives keyboard focus inside the active window, and the keyboard tests compare the
        // focused widget after each key, so the main window has to be active before an editor
        // opens.
        QApplication::setActiveWindow(glowne);
        dokument = new Dokument;
        dokument->showAsMdiChild(glowne);
        tr = new fb::Transaction(dmMain->dbGlowna);
        // With read_committed the open queries can see rows other transactions commit after tr has
        // started. rec_version reads the last committed version of a row that is being changed
        // elsewhere, and nowait turns a lock conflict into an error at once, where waiting would
        // hang the test.
        tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr->start();
        naglowek = new fb::Query(dmMain->dbGlowna, tr);
        naglowek->setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY WHERE ID = ") + QString::number(dok));
        naglowek->open();
        dekrety = new fb::Query(dmMain->dbGlowna, tr);
        // The select joins three tables, so a changed row cannot be written back from the select
        // itself; the update object supplies the statements for JV_DEKRETY.
        dekrety->setUpdateObject(dmFinanse->updDek);
        dmMain->vPodstawMaskaTime(dekrety);
        // The plan of accounts is joined twice, once for each side, and the aliases r_, b_ and the
        // plain names keep the two apart. Both are inner joins, so a posting with an empty side is
        // listed only because its account id 0 also finds a row in jv_plankont.
        dekrety->setSql(QStringList{
            QStringLiteral("select a.*,"), QStringLiteral("b.rozrachunkowe as r_wn,b.bilansowe as b_wn,b.nazwa as wn,"),
            QStringLiteral("c.rozrachunkowe as r_ma,c.bilansowe as b_ma,c.nazwa as ma"),
            QStringLiteral("from JV_DEKRETY a, jv_plankont b,jv_plankont c"),
            QStringLiteral("where a.id_konto_wn = b.id and a.id_konto_ma = c.id and a.id_dokumentu = ") + QString::number(dok),
            QStringLiteral("order by a.LP")});
        dekrety->open();
        zrodlo = new fb::DataSource;
        zrodlo->setDataSet(dekrety);
    }
    // Windows go first, then the data source, the queries, the transaction and the main window, so
    // that nothing is deleted while something above it still uses it.
    ~Edytor()
    {
        // The hook is static and outlives the test, while the functions put into it may capture
        // the test's local variables by reference. Left set, it would call into a dead stack frame
        // in a later test.
        TfrmRozrachunekLista::pokazModalnie() = nullptr;
        boxes.setFallback(Button::No);
        // The list holds the document window as well as an editor or pick list that a failed
        // assertion left open.
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Closed windows are deleted through posted events, and no event loop runs here to deliver
        // them. They have to be gone before the queries they are bound to are deleted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete zrodlo;
        delete dekrety;
        delete naglowek;
        // What a test left uncommitted is dropped. The queries are already gone, so no cursor is
        // open on the transaction when it ends.
        if (tr->active())
            tr->rollback();
        delete tr;
        delete glowne;
    }
    // Opens the editor on a new posting; the third argument of pDodajZmien is false for a new one
    // and true for the row the query stands on. The events are processed so that the window is
    // shown and its focus settled before the test types.
    TfrmDekretDane *nowy()
    {
        TfrmDekretDane *e = TfrmDekretDane::pDodajZmien(dokument, dok, false, naglowek, dekrety, zrodlo);
        QCoreApplication::processEvents();
        return e;
    }
    // Types a text into an account edit and leaves it.
    static void wpisz(TfrmDekretDane *e, QLineEdit *pole, const QString &tekst)
    {
        // Setting the text does not move the cursor, so the look-up that belongs to leaving the
        // field is called directly. Its second argument is the side: edtWN and edtOpisWN, the
        // symbol and the name, give true for Wn, and edtMA and edtOpisMA give false for Ma.
        pole->setText(tekst);
        e->vSzukajKonta(pole, pole == e->edtWN || pole == e->edtOpisWN);
    }
    // Sets the amount and runs the rounding by hand, which also carries it into the KWOTA field of
    // the row. An empty text leaves the posting without an amount.
    static void kwota(TfrmDekretDane *e, const QString &tekst)
    {
        e->edtKwota->setText(tekst);
        e->vZaokraglijKwote();
    }
    // Reads the row the postings query stands on, including values typed and not yet saved,
    // whereas ile() and wiersze() ask the database.
    QVariant biezace(const char *p) const { return dekrety->fieldByName(QString::fromLatin1(p)).value(); }
    // Counts rows in the table, not in the open query, so a posting still being typed does not
    // count.
    int ile() { return wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(); }
    // Closes an editor without saving, whatever answer the test had set before, and delivers its
    // deletion at once. After this the pointer e must not be used.
    void zamknij(TfrmDekretDane *e)
    {
        boxes.setFallback(Button::No);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The start of the error box's text. The failures are appended to it directly, each ending in its
// own line break, so the leading space and the final break are part of the comparison.
const QString kNaglowekBledow = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");

TEST(DekretEdycja, TheChecksListTheirFailuresNumberedInOneBoxAndWriteNothing)
{
    struct Przypadek {
        const char *nazwa;
        const char *wn;
        const char *ma;
        const char *kwota;
        int dzienOperacji; // of March; the document is dated the 10th
        QStringList linie; // empty: the posting is saved
    };
    // The numbers count the failures found, not the checks made: the rule against two equal
    // accounts is number 3 in the first case and number 1 when it fails alone. Two sides left
    // empty count as equal accounts, so the first case breaks that rule too. The two dates, the
    // 10th and the 11th, stand on either side of the limit.
    const Przypadek przypadki[] = {
        {"no account, an amount", "", "", "10", 10,
         {"1. Musisz podać przynajmniej jedno konto!\n", "2. Nie podano żadnego z kont WN lub MA!\n",
          "3. Nie można utworzyć dekretu dla dwóch takich samych kont\n"}},
        {"no amount", "490", "130", "", 10, {"1. Brak kwoty !\n"}},
        {"two settlement accounts", "202-01", "202-02", "10", 10,
         {"1. Nie można utworzyć dekretu dla dwóch kont rozrachunkowych\n"}},
        {"one account on both sides", "490", "490", "10", 10,
         {"1. Nie można utworzyć dekretu dla dwóch takich samych kont\n"}},
        {"operation a day after the document", "490", "130", "10", 11,
         {"1. Data operacji gospodarczej nie może być większa od daty dokumentu\n"}},
        {"operation on the document's day", "490", "130", "10", 10, {}},
        {"one settlement side", "202-01", "130", "10", 10, {}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Edytor f;
        TfrmDekretDane *e = f.nowy();
        ASSERT_TRUE(e);
        // An empty text means that the field is not touched at all. Passing it to wpisz would be a
        // different case, since emptying an edit writes account 0 and a one-space symbol into the
        // row.
        if (*c.wn)
            Edytor::wpisz(e, e->edtWN, QString::fromLatin1(c.wn));
        if (*c.ma)
            Edytor::wpisz(e, e->edtMA, QString::fromLatin1(c.ma));
        Edytor::kwota(e, QString::fromLatin1(c.kwota));
        // The date is written straight into the row, so the check is tried on its value and not on
        // how the date edit reads a text.
        f.dekrety->fieldByName(QStringLiteral("DATA_OP_GOSP"))
            .setValue(QDateTime(QDate(ksiegi::kRok, 3, c.dzienOperacji), QTime(0, 0)));
        // Boxes shown while the fields were being filled are dropped, so the count below covers
        // the save alone.
        f.boxes.clear();
        // With false the editor stays open after a good save too, which zamknij at the end of the
        // loop relies on; with true a good save closes it.
        e->vZapis(false);
        if (c.linie.isEmpty()) {
            EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
            EXPECT_EQ(f.ile(), 1);
        } else {
            ASSERT_EQ(f.boxes.count(), 1);
            EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
            EXPECT_EQ(f.boxes.last().icon, testenv::Icon::Warning);
            EXPECT_EQ(f.boxes.last().text, kNaglowekBledow + c.linie.join(QString()));
            EXPECT_EQ(f.ile(), 0);
            EXPECT_TRUE(f.dekrety->isEditing()) << "the row stays for correction";
        }
        f.zamknij(e);
    }
}

TEST(DekretEdycja, TheAmountRoundsToTheGroszHalfToEven)
{
    struct Przypadek {
        const char *wpisana;
        sys::Decimal wynik;
    };
    // A Decimal is given as its digits and the number of decimal places, so Decimal(1234, 2) is
    // 12.34. Halves go to the even grosz: 12.345 falls to 12.34, 12.355 rises to 12.36, and 0.015
    // and 0.025 both give 0.02, where rounding halves up would give 0.03 for the last. The texts
    // also cover a comma, a point and a space between thousands.
    const Przypadek przypadki[] = {
        {"12.345", sys::Decimal(1234, 2)}, {"12,355", sys::Decimal(1236, 2)}, {"-12.345", sys::Decimal(-1234, 2)},
        {"0.015", sys::Decimal(2, 2)},     {"0.025", sys::Decimal(2, 2)},     {"7", sys::Decimal(700, 2)},
        {"1 234,5", sys::Decimal(123450, 2)},
    };
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wpisana);
        const auto d = sys::Decimal::parse(QString::fromLatin1(c.wpisana));
        ASSERT_TRUE(d);
        EXPECT_EQ(TfrmDekretDane::dZaokraglona(*d), c.wynik);
        // Through the edit: the row keeps the rounded amount, not the column's own rounding.
        Edytor::kwota(e, QString::fromLatin1(c.wpisana));
        EXPECT_EQ(f.dekrety->fieldByName(QStringLiteral("KWOTA")).asDecimal(), c.wynik);
    }
    // An amount that rounds to nothing is left as typed.
    EXPECT_EQ(TfrmDekretDane::dZaokraglona(sys::Decimal(4, 3)), sys::Decimal(4, 3));
    f.zamknij(e);
}

// A typed amount the column cannot hold is refused by its figures, once, and nothing is written;
// so is one that would take the document's sum past what its column holds.
TEST(DekretEdycja, AnAmountTheColumnCannotHoldStopsTheSave)
{
    struct Przypadek {
        const char *wpisana, *tekst;
        const char *wDokumencie = nullptr; // a posting the document holds already
    };
    // The first case has too many decimal places and is refused with the field's own message. The
    // next two have 14 digits before the comma, the last of them being the smallest such amount.
    // In the fourth the typed 0,01 fits, but 9999999999999.99 + 0.01 = 10000000000000.00 does not,
    // so the box names the sum and not the typed amount.
    const Przypadek przypadki[] = {
        {"0,004", "Wartość 0,004 nie mieści się w polu Kwota: najwyżej 2 cyfry po przecinku."},
        {"12345678901234,56", "frmDekretDane->vZapis(...) \n\nKwota 12345678901234,56 nie mieści się w kolumnie kwot (najwyżej 13 "
                              "cyfr przed przecinkiem i 2 po przecinku)."},
        {"10000000000000,00", "frmDekretDane->vZapis(...) \n\nKwota 10000000000000,00 nie mieści się w kolumnie kwot (najwyżej 13 "
                              "cyfr przed przecinkiem i 2 po przecinku)."},
        {"0,01", "frmDekretDane->vZapis(...) \n\nKwota 10000000000000,00 nie mieści się w kolumnie kwot (najwyżej 13 "
                 "cyfr przed przecinkiem i 2 po przecinku).", "9999999999999.99"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wpisana);
        Edytor f;
        if (p.wDokumencie)
            f.dekret(f.dok, 1, QStringLiteral("490"), QStringLiteral("130"), QLatin1String(p.wDokumencie));
        // The count is 1 in the case where the document already holds a posting and 0 in the
        // others, so the check after the save compares with it and not with zero.
        const int przed = f.ile();
        TfrmDekretDane *e = f.nowy();
        Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
        Edytor::wpisz(e, e->edtMA, QStringLiteral("130"));
        f.boxes.clear();
        e->edtKwota->setFocus();
        e->edtKwota->selectAll();
        // The amount is typed with keys and the cursor does not leave the field before the save,
        // so vZapis itself has to take the text still standing in the edit.
        QTest::keyClicks(e->edtKwota, QString::fromUtf8(p.wpisana));
        e->vZapis(true);
        ASSERT_EQ(f.boxes.count(), 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.boxes.last().text, QString::fromUtf8(p.tekst));
        EXPECT_EQ(f.ile(), przed);
        // Although the save was asked to close the editor, the editor is still there and has noted
        // no saved posting.
        EXPECT_EQ(e->iZapisano, 0);
        f.zamknij(e);
    }
    // The largest amount the column holds is saved as typed.
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
    Edytor::wpisz(e, e->edtMA, QStringLiteral("130"));
    f.boxes.clear();
    e->edtKwota->setFocus();
    e->edtKwota->selectAll();
    // Thirteen digits before the comma and two after, one grosz below the smallest amount refused
    // above.
    QTest::keyClicks(e->edtKwota, QStringLiteral("9999999999999,99"));
    e->vZapis(true);
    EXPECT_EQ(f.boxes.texts(), QStringList());
    EXPECT_EQ(f.ile(), 1);
    // The document's sum is compared as text, digit for digit, because a floating-point value with
    // fifteen or more digits could hide a difference of one grosz.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT CAST(SUMA_WINIEN AS VARCHAR(30)) FROM JV_DOKUMENTY WHERE ID = ?"), {f.dok}).toString(),
              QStringLiteral("9999999999999.99"));
}

// A posting typed as a bookkeeper types it, Tab after each field: the Wn account takes the
// cursor on to the amount, the amount on to the Ma account, and the Ma account to the text.
// An amount that is no figure is refused by the field's own label when the cursor leaves it.
TEST(DekretEdycja, TabGoesWnAmountMaAndAWrongAmountIsRefusedByItsLabel)
{
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    // From here on real clicks and keys are used, so that each field's own handling of being left
    // runs, which wpisz and kwota skip by calling the methods themselves.
    klawiatura::kliknijW(e->edtWN);
    ASSERT_EQ(klawiatura::fokus(), e->edtWN);
    klawiatura::pisz(QStringLiteral("490"));
    klawiatura::klawisz(Qt::Key_Tab);
    ASSERT_EQ(klawiatura::fokus(), e->edtKwota);
    klawiatura::pisz(QStringLiteral("1230,00"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(klawiatura::fokus(), e->edtMA) << "the Ma account follows the amount";
    klawiatura::pisz(QStringLiteral("130"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(klawiatura::fokus(), e->edtTresc);
    EXPECT_EQ(f.biezace("NAZWA_MA").toString(), QStringLiteral("130"));
    EXPECT_EQ(f.biezace("KWOTA").value<sys::Decimal>(), sys::Decimal(123000, 2));
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();

    // An account typed on after the amount is no amount; the box names the field as the
    // window labels it and the cursor stays in it.
    klawiatura::kliknijW(e->edtKwota);
    // The cursor goes to the end with nothing selected, so the typed symbol is added to the amount
    // and makes '1230,00202-00004', the text the box quotes.
    e->edtKwota->end(false);
    klawiatura::pisz(QStringLiteral("202-00004"));
    klawiatura::klawisz(Qt::Key_Tab);
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Wartość '1230,00202-00004' nie jest poprawna dla pola 'Kwota'."));
    EXPECT_EQ(f.biezace("KWOTA").value<sys::Decimal>(), sys::Decimal(123000, 2)) << "the amount stays as it was";
    f.zamknij(e);
}

// Ctrl+N starts the next posting as a copy of the one saved, the cursor in the Wn account with
// its text chosen, so that the next account typed replaces the copied one.
TEST(DekretEdycja, CtrlNPutsTheCursorInTheWnAccountReadyToBeTypedOver)
{
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    klawiatura::kliknijW(e->edtWN);
    klawiatura::pisz(QStringLiteral("490"));
    klawiatura::klawisz(Qt::Key_Tab);
    klawiatura::pisz(QStringLiteral("40"));
    klawiatura::klawisz(Qt::Key_Tab);
    klawiatura::pisz(QStringLiteral("130"));
    klawiatura::klawisz(Qt::Key_Tab);
    // Ctrl+N is pressed while the cursor stands in the text field, so the move back to the Wn
    // account below is the shortcut's work and not where the cursor already was.
    klawiatura::klawisz(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(f.ile(), 1);
    EXPECT_EQ(f.biezace("LP").toInt(), 2);
    ASSERT_EQ(klawiatura::fokus(), e->edtWN);
    // Nothing is selected or cleared by the test first. If the copied symbol were not selected,
    // the edit would end up holding both symbols, such as '490202-01'.
    klawiatura::pisz(QStringLiteral("202-01"));
    EXPECT_EQ(e->edtWN->text(), QStringLiteral("202-01"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(f.biezace("ID_KONTO_WN").toInt(), f.k202_01);
    // The copied row is read anew; a wrong amount in it is still named by the field's label.
    ASSERT_EQ(klawiatura::fokus(), e->edtKwota);
    // The copied amount 40 is shown as 40,00, so an x added at its end gives the '40,00x' quoted
    // in the box.
    e->edtKwota->end(false);
    klawiatura::pisz(QStringLiteral("x"));
    klawiatura::klawisz(Qt::Key_Tab);
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Wartość '40,00x' nie jest poprawna dla pola 'Kwota'."));
    f.zamknij(e);
}

TEST(DekretEdycja, ATypedSymbolOrNameTakesTheAccountItsTextAndParagraph)
{
    Edytor f;
    const int k490 = f.idKonta(QStringLiteral("490"));
    // The paragraph is reached in two steps: account 490 points to unit 7, and the code of that
    // unit, 750, is what the editor puts into PARAGRAF.
    f.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA) VALUES (7, '750', 'Administracja')"));
    f.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 7 WHERE ID = ?"), {k490});
    // A posting text tied to 490 on the Wn side: taking that account there is expected to propose
    // both the text and its event number 14.
    f.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, KONTO_WN, KONTO_MA) VALUES (1, 14, 'Zakup materiałów', "
                         "'490', NULL)"));
    // A read-committed transaction sees rows from another one only after their commit. The
    // retaining form commits and leaves tsnGlowna open for further work.
    dmMain->tsnGlowna->commitRetaining();
    // Set before the editor is opened, because the paragraph panel is expected to be there as soon
    // as it shows.
    dmFinanse->bPokazParagraf = true;
    TfrmDekretDane *e = f.nowy();
    ASSERT_TRUE(e->pnlParagraf->isVisibleTo(e));
    Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
    EXPECT_EQ(f.biezace("ID_KONTO_WN").toInt(), k490);
    EXPECT_EQ(f.biezace("NAZWA_WN").toString(), QStringLiteral("490"));
    EXPECT_EQ(e->edtOpisWN->text(), QStringLiteral("Konto 490"));
    // B_WN comes from the joined plan of accounts and is no column of the posting itself. The
    // editor has to fill it in the row being typed, since the select is not run again at this
    // point.
    EXPECT_EQ(f.biezace("B_WN").toInt(), 1);
    EXPECT_EQ(e->iRozrachunkoweWn, 0);
    EXPECT_EQ(e->edtTresc->toPlainText(), QStringLiteral("Zakup materiałów"));
    EXPECT_EQ(e->edtNumerZd->text(), QStringLiteral("14"));
    EXPECT_EQ(f.biezace("PARAGRAF").toString(), QStringLiteral("750"));
    // isVisibleTo asks whether the group would show inside the editor, so the answer does not
    // depend on the state of the windows around it.
    EXPECT_FALSE(e->gbxRozrach->isVisibleTo(e));

    // By name on the other side: a settlement account shows the settlement group.
    Edytor::wpisz(e, e->edtOpisMA, QStringLiteral("Konto 202-01"));
    EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), f.k202_01);
    EXPECT_EQ(e->edtMA->text(), QStringLiteral("202-01"));
    EXPECT_EQ(e->iRozrachunkoweMa, 1);
    EXPECT_TRUE(e->gbxRozrach->isVisibleTo(e));
    // The written text is kept whatever the next account proposes.
    EXPECT_EQ(e->edtTresc->toPlainText(), QStringLiteral("Zakup materiałów"));

    // An emptied edit empties its side: account 0 and a symbol of one space.
    Edytor::wpisz(e, e->edtMA, QString());
    EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), 0);
    EXPECT_EQ(f.biezace("NAZWA_MA").toString(), QStringLiteral(" "));
    // The joined account name is cleared to null, unlike the symbol beside it, which becomes a
    // space.
    EXPECT_TRUE(f.biezace("MA").isNull());
    EXPECT_EQ(e->iRozrachunkoweMa, 0);
    EXPECT_FALSE(e->gbxRozrach->isVisibleTo(e));
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
    f.zamknij(e);
}

TEST(DekretEdycja, AnAccountNotRecommendedForPostingIsWarnedOfAndKept)
{
    Edytor f;
    // The account stays in the plan and can still be found; with DOZ_KSIEG at 0 the look-up warns
    // once and then takes it like another account.
    f.sql(QStringLiteral("UPDATE JV_PLANKONT SET DOZ_KSIEG = 0 WHERE NAZWA_WYSWIETLANA = '130'"));
    TfrmDekretDane *e = f.nowy();
    f.boxes.clear();
    Edytor::wpisz(e, e->edtMA, QStringLiteral("130"));
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Ostrzeżenie księgowania."));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Na koncie 130 księgowanie jest niezalecane "));
    EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), f.idKonta(QStringLiteral("130")));
    f.zamknij(e);
}

TEST(DekretEdycja, AnUnknownSymbolOpensTheChartOnItAndTheChoiceFillsTheSide)
{
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    // 401-1 is only the beginning of symbols such as 401-13, so the look-up finds no account and
    // opens the chart on the first row that starts with it.
    Edytor::wpisz(e, e->edtWN, QStringLiteral("401-1"));
    TfrmPlanKont *plan = frmPlanKont;
    ASSERT_TRUE(plan) << "the chart opens positioned on the typed text";
    // iOczekiwanyWybor records which side waits for the chart: 303 here for Wn, 304 further down
    // for Ma, and 0 once the choice has been taken.
    EXPECT_EQ(e->iOczekiwanyWybor, 303);
    // The editor is locked while the chart is open, so the row cannot change under a choice that
    // is still to come.
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(plan->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString().startsWith(QStringLiteral("401-1")));
    ASSERT_TRUE(plan->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("401-13")));
    plan->actWybierz->trigger();
    // The chosen chart closes by a posted deletion, which has to be delivered before the editor is
    // checked for being enabled again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e->isEnabled());
    // Takes the choice into the side that waits for it. The test calls it directly, while in the
    // keyboard test below it comes about through the windows' own events.
    e->vZakonczWybor();
    EXPECT_EQ(e->iOczekiwanyWybor, 0);
    EXPECT_EQ(f.biezace("ID_KONTO_WN").toInt(), f.idKonta(QStringLiteral("401-13")));
    EXPECT_EQ(e->edtWN->text(), QStringLiteral("401-13"));
    EXPECT_EQ(e->edtOpisWN->text(), QStringLiteral("Konto 401-13"));

    // The chart closed without a choice empties the side.
    Edytor::wpisz(e, e->edtMA, QStringLiteral("999"));
    ASSERT_TRUE(frmPlanKont);
    EXPECT_EQ(e->iOczekiwanyWybor, 304);
    // Cancelling leaves no account to take, so the side ends as if the edit had been emptied:
    // account 0 and a one-space symbol, with the typed 999 gone.
    frmPlanKont->actAnuluj->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e->vZakonczWybor();
    EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), 0);
    EXPECT_EQ(f.biezace("NAZWA_MA").toString(), QStringLiteral(" "));
    f.zamknij(e);
}

// The pick lists as a bookkeeper drives them from the keyboard: Enter on a part of a symbol
// opens the chart on it, typing finds the account and Enter takes it; Ctrl+T anywhere and Enter
// in the event number open the posting texts, Enter in the paragraph the signatures; typing
// finds the row and Enter chooses; each closes with the cursor back in the field it left, and
// an event number left for its list opens one list, not a second one as the cursor leaves.
TEST(DekretEdycja, ThePickListsAreDrivenFromTheKeyboardAndGiveTheCursorBack)
{
    Edytor f;
    const int k490 = f.idKonta(QStringLiteral("490"));
    f.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA) VALUES (7, '750', 'Administracja')"));
    f.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA) VALUES (8, '801', 'Oświata')"));
    // The account the test takes, 401-13, is given no unit, so the paragraph stays empty until the
    // case that picks 801 from the signatures.
    f.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 7 WHERE ID = ?"), {k490});
    f.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 8 WHERE ID = ?"), {f.idKonta(QStringLiteral("401-12"))});
    // Both posting texts are tied to accounts the test does not use, 999 and 998. No text is
    // proposed by an account look-up, so what appears in the editor comes from the pick lists.
    f.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, KONTO_WN, KONTO_MA) VALUES (1, 14, 'Zakup materiałów', "
                         "'999', NULL)"));
    f.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, KONTO_WN, KONTO_MA) VALUES (2, 15, 'Sprzedaż', "
                         "'998', NULL)"));
    dmMain->tsnGlowna->commitRetaining();
    dmFinanse->bPokazParagraf = true;
    TfrmDekretDane *e = f.nowy();
    ASSERT_EQ(klawiatura::fokus(), e->edtWN) << "the editor opens in the Wn symbol";

    // The chart on what was typed; typing in its list finds the account, Enter takes it.
    klawiatura::pisz(QStringLiteral("401-1"));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmPlanKont);
    EXPECT_EQ(klawiatura::fokus(), frmPlanKont->grdGrid);
    klawiatura::pisz(QStringLiteral("401-13"));
    EXPECT_EQ(frmPlanKont->queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), QStringLiteral("401-13"));
    klawiatura::klawisz(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPlanKont);
    EXPECT_EQ(f.biezace("ID_KONTO_WN").toInt(), f.idKonta(QStringLiteral("401-13")));
    EXPECT_EQ(klawiatura::fokus(), e->edtKwota) << "the Wn account taken, the amount comes next";

    // The cases run one after another in a single editor, and the last three columns give its
    // whole state after each one. Values a case does not touch are those left by the case before:
    // 'Sprzedaż' and 15, brought by the third case, stay through the two signature cases, and 801
    // survives the last one. Changing the order means changing these columns.
    struct Przypadek {
        const char *opis;
        QWidget *pole;
        std::function<void()> otworz;
        const char *szukane;
        Qt::Key klawisz;
        const char *tresc, *numer, *paragraf;
    } przypadki[] = {
        {"Ctrl+T in the text", e->edtTresc, [] { klawiatura::klawisz(Qt::Key_T, Qt::ControlModifier); }, "15", Qt::Key_Return,
         "Sprzedaż", "15", ""},
        {"Enter in the event number", e->edtNumerZd,
         [] {
             klawiatura::pisz(QStringLiteral("1"));
             klawiatura::klawisz(Qt::Key_Return);
         },
         "14", Qt::Key_Enter, "Zakup materiałów", "14", ""},
        // The posting texts hand back the row they stand on however they close.
        {"Esc in the posting texts", e->edtWN, [] { klawiatura::klawisz(Qt::Key_T, Qt::ControlModifier); }, "15", Qt::Key_Escape,
         "Sprzedaż", "15", ""},
        {"Enter in the paragraph", e->edtParagraf, [] { klawiatura::klawisz(Qt::Key_Return); }, "80", Qt::Key_Return,
         "Sprzedaż", "15", "801"},
        // The signatures hand back nothing on Esc unless one equalled the text.
        {"Ctrl+P and Esc", e->edtKwota, [] { klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier); }, "7", Qt::Key_Escape,
         "Sprzedaż", "15", "801"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        klawiatura::kliknijW(p.pole);
        p.otworz();
        EXPECT_FALSE(e->isEnabled()) << "the editor waits for its pick list";
        // A second list would make four windows. This is what catches the event number opening its
        // list once on Enter and again as the cursor leaves it.
        EXPECT_EQ(f.glowne->mdiChildren().size(), 3) << "one pick list beside the document and the editor";
        // The list is found through the focus because the cases open lists of different kinds;
        // what they share is a grid of this name that receives the keys.
        QWidget *lista = klawiatura::fokus();
        ASSERT_TRUE(lista && lista->objectName() == QStringLiteral("grdGrid")) << "the pick list opens in its grid";
        klawiatura::pisz(QString::fromUtf8(p.szukane));
        klawiatura::klawisz(p.klawisz);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(e->isEnabled());
        EXPECT_EQ(e->iOczekiwanyWybor, 0);
        EXPECT_EQ(e->edtTresc->toPlainText(), QString::fromUtf8(p.tresc));
        EXPECT_EQ(e->edtNumerZd->text(), QString::fromUtf8(p.numer));
        EXPECT_EQ(f.biezace("PARAGRAF").toString(), QString::fromUtf8(p.paragraf));
        EXPECT_EQ(klawiatura::fokus(), p.pole) << "the cursor is back in the field it left";
    }
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
    f.zamknij(e);
}

TEST(DekretEdycja, AOneSidedPostingIsSavedAtTheNextPositionWithItsAuditColumns)
{
    Edytor f;
    // Three postings whose positions have gaps: the new one is the fourth.
    f.dekret(f.dok, 5, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1.00"));
    f.dekret(f.dok, 9, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("2.00"));
    f.dekret(f.dok, 11, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("3.00"));
    // The query was opened by the fixture before these postings were written, so it is read again
    // to hold them.
    f.dekrety->close();
    f.dekrety->open();
    TfrmDekretDane *e = f.nowy();
    EXPECT_EQ(e->caption(), QStringLiteral("Nowy dekret do dokumentu : PK/00001"));
    // The next position is the number of postings plus one, 3 + 1 = 4, and not the highest
    // position plus one, which would be 12. No other row has position 4, so the queries below can
    // find the new posting by it.
    EXPECT_EQ(e->edtPozycja->text(), QStringLiteral("4"));
    Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
    Edytor::kwota(e, QStringLiteral("25,50"));
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmDekretDane, nullptr) << "Ctrl+S saves and closes";
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
    // wiersze returns each row as one string with the columns separated by spaces. The IIF turns
    // the null of ID_PRZENIESIENIA into the word own, which shows clearly in such a string, and
    // the empty Ma side is stored as account 0.
    const QStringList w = f.wiersze(QStringLiteral("SELECT LP, NAZWA_WN, ID_KONTO_MA, KWOTA, DODAL, ID_OKRESU, "
                                                   "IIF(ID_PRZENIESIENIA IS NULL, 'own', 'generated') FROM JV_DEKRETY "
                                                   "WHERE ID_DOKUMENTU = ? AND LP = 4"),
                                    {f.dok});
    EXPECT_EQ(w, QStringList{QStringLiteral("4 490 0 25.50 %1 3 own").arg(dmMain->PobierzUzytkownik())});
    const int id = f.wartosc(QStringLiteral("SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = 4"), {f.dok}).toInt();
    // The id is handed over in the Tag property of the owner's window, and the owner is enabled
    // again once the editor has closed.
    EXPECT_EQ(f.dokument->property("Tag").toInt(), id) << "the owner learns the saved posting";
    EXPECT_TRUE(f.dokument->isEnabled());
    EXPECT_EQ(f.biezace("ID").toInt(), id) << "the list stands on it";
}

// A posting whose commit the database refuses stays in its editor as typed, nothing of it in the
// database, and the next save stores it once.
TEST(DekretEdycja, APostingWhoseCommitIsRefusedStaysTypedAndSavesOnTheNextTry)
{
    Edytor f(true);
    TfrmDekretDane *e = f.nowy();
    ASSERT_NE(e, nullptr);
    Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
    Edytor::kwota(e, QStringLiteral("25,50"));
    // Asked for after the typing and for the editor's own transaction, so it is the commit of the
    // save that fails. The refusal holds for one commit: the ones that follow go through.
    testenv::refuseCommit(*dmMain->dbGlowna, *f.tr);
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmDekretDane, e) << "the editor stays open";
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_TRUE(f.boxes.last().text.contains(testenv::kCommitRefused)) << f.boxes.last().text.toStdString();
    // The row is still a new one, so the next save inserts it and does not try to update a row
    // that does not exist.
    EXPECT_EQ(f.dekrety->state(), fb::DataSetState::Insert);
    EXPECT_EQ(e->edtKwota->text(), QStringLiteral("25,50"));
    // Commits whatever the failed save may have left in the transaction. Without this a count of 0
    // could merely mean that the posting was written but not yet committed; with it, 0 shows that
    // the insert was undone.
    f.tr->commitRetaining();
    EXPECT_EQ(f.ile(), 0);
    e->actZapisz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmDekretDane, nullptr) << f.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NAZWA_WN, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {f.dok}),
              QStringList{QStringLiteral("490 25.50")});
}

TEST(DekretEdycja, CtrlNSavesAndStartsTheNextRowAsACopyOnlyAfterAGoodSave)
{
    Edytor f;
    TfrmDekretDane *e = f.nowy();
    EXPECT_EQ(e->actNowy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(e->actZapisz->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(e->actAnuluj->shortcut(), QKeySequence(Qt::Key_Escape));
    // A failed check starts nothing.
    Edytor::wpisz(e, e->edtWN, QStringLiteral("490"));
    // One account is enough for a posting, so what fails here is the missing amount. The position
    // stays 1 because no next row was started.
    e->actNowy->trigger();
    EXPECT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.ile(), 0);
    EXPECT_EQ(e->edtPozycja->text(), QStringLiteral("1"));

    Edytor::wpisz(e, e->edtMA, QStringLiteral("130"));
    Edytor::kwota(e, QStringLiteral("40"));
    e->edtTresc->setPlainText(QStringLiteral("Opłata"));
    f.dekrety->fieldByName(QStringLiteral("TRESC")).setValue(QStringLiteral("Opłata"));
    // What booking gave the saved posting is not copied into the next one.
    f.dekrety->fieldByName(QStringLiteral("NR_DZIENNIKA")).setValue(17);
    f.dekrety->fieldByName(QStringLiteral("ZAKSIEGOWANY")).setValue(1);
    e->actNowy->trigger();
    EXPECT_EQ(f.ile(), 1);
    EXPECT_TRUE(f.biezace("NR_DZIENNIKA").isNull());
    EXPECT_EQ(f.biezace("ZAKSIEGOWANY").toInt(), 0);
    ASSERT_TRUE(f.dekrety->isEditing());
    EXPECT_EQ(e->iZapisano, 0);
    EXPECT_FALSE(e->bIstniejacy);
    EXPECT_EQ(f.biezace("LP").toInt(), 2);
    // The copy has no id of its own yet, so saving it adds a second row and does not overwrite the
    // first.
    EXPECT_TRUE(f.biezace("ID").isNull());
    EXPECT_EQ(f.biezace("NAZWA_WN").toString(), QStringLiteral("490"));
    EXPECT_EQ(f.biezace("NAZWA_MA").toString(), QStringLiteral("130"));
    EXPECT_EQ(f.biezace("KWOTA").value<sys::Decimal>(), sys::Decimal(4000, 2));
    EXPECT_EQ(f.biezace("TRESC").toString(), QStringLiteral("Opłata"));
    e->vZapis(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT LP, NAZWA_WN, NAZWA_MA, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                        {f.dok}),
              (QStringList{QStringLiteral("1 490 130 40.00"), QStringLiteral("2 490 130 40.00")}));
    // Two postings were saved in this test, yet the owner is asked to recalculate once.
    EXPECT_EQ(f.dokument->przeliczenia, 1) << "the copied posting has the document recalculated";
}

TEST(DekretEdycja, ClosingAskedAboutChangesAndNoLeavesTheRowAsItWas)
{
    Edytor f;
    const int id = f.dekret(f.dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("5.00"));
    f.dekrety->close();
    f.dekrety->open();
    // With true the editor loads the posting the query stands on, here the only one, which is why
    // the query was read again just before.
    TfrmDekretDane *e = TfrmDekretDane::pDodajZmien(f.dokument, f.dok, true, f.naglowek, f.dekrety, f.zrodlo);
    EXPECT_EQ(e->caption(), QStringLiteral("Dekret PK/00001"));
    EXPECT_TRUE(f.dekrety->isEditing()) << "a loaded posting is in edit at once";
    f.boxes.clear();
    // The question comes although nothing has been typed yet, since the loaded row is already in
    // edit. Cancel stops the closing, and the test goes on in the same editor.
    f.boxes.answer(Button::Cancel);
    e->close();
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_FALSE(e->isClosed());
    Edytor::kwota(e, QStringLiteral("6"));
    f.boxes.answer(Button::No);
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmDekretDane, nullptr);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT KWOTA FROM JV_DEKRETY WHERE ID = ?"), {id}), QStringList{QStringLiteral("5.00")});
    // No posting was saved, so the owner learned no id; a property that was never set reads as 0
    // as well.
    EXPECT_EQ(f.dokument->property("Tag").toInt(), 0);
    EXPECT_EQ(f.biezace("ID").toInt(), id);
}

TEST(DekretEdycja, SettlementModeKeepsAccountsAndAmountAndSavesTheBillData)
{
    Edytor f;
    const int id = f.dekret(f.dok, 1, QStringLiteral("202-01"), QStringLiteral("130"), QStringLiteral("80.00"), QStringLiteral("FV/9"));
    f.tr->commitRetaining();
    // This way in needs only the owner, the postings and an id. It opens the editor in settlement
    // mode and returns the id, so the editor is picked up from frmDekretDane.
    EXPECT_EQ(dmFinanse->iDekretDaneInfoMDI(f.dokument, f.dekrety, id), id);
    TfrmDekretDane *e = frmDekretDane;
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->bTrybEdycji);
    for (QLineEdit *p : {e->edtPozycja, e->edtWN, e->edtOpisWN, e->edtMA, e->edtOpisMA, e->edtKwota, e->edtOperacji})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    for (QLineEdit *p : {e->edtNumer, e->edtPlatnosc})
        EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_TRUE(e->btnWN->isHidden());
    EXPECT_TRUE(e->btnPodpowiedz->isHidden());
    EXPECT_TRUE(e->btnNowy->isHidden());
    EXPECT_TRUE(e->gbxRozrach->isVisibleTo(e));
    EXPECT_EQ(e->edtWN->text(), QStringLiteral("202-01"));
    // In this mode the editor works on a query of its own with the single posting, not on the
    // fixture's list. A value set on f.dekrety would not reach the row that is saved.
    fb::Query *q = e->dekrety();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->objectName(), QStringLiteral("queDekretPoj"));
    q->fieldByName(QStringLiteral("NR_RACH")).setValue(QStringLiteral("FV/10"));
    e->vZapis(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(frmDekretDane, nullptr);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_RACH, KWOTA, ZMIENIL FROM JV_DEKRETY WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("FV/10 80.00 %1").arg(dmMain->PobierzUzytkownik())});
    // The bill number is kept in the settlement item too, tied to the posting by ID_DEKRET, and
    // saving the posting has to carry the new number over to it.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {id}).toString(),
              QStringLiteral("FV/10"));
}

TEST(DekretEdycja, AChosenOpenItemGivesBillAmountTextAndTheTransferAccount)
{
    for (const bool bPrzenies : {false, true}) {
        SCOPED_TRACE(bPrzenies ? "transfer to 130" : "no transfer");
        Edytor f;
        // The target of the transfer: its ending 13 matches the invoice's account 401-13, and it
        // lies under 130.
        f.konto(QStringLiteral("130-13"), f.idKonta(QStringLiteral("130")));
        // The invoice: a debit of 120 on the settlement account, bill FV/1.
        f.dekret(f.dok, 1, QStringLiteral("202-01"), QStringLiteral("401-13"), QStringLiteral("120.00"), QStringLiteral("FV/1"));
        f.dekrety->close();
        f.dekrety->open();
        dmFinanse->bPrzenies4Na130 = bPrzenies;
        QStringList widoczne;
        // Stands in for showing the list modally, which would wait for a user. It runs inside
        // vPokazRozrachunki, notes the visible columns, and vTemp1 takes the item the list stands
        // on. It captures local variables by reference, so it must not outlive this round of the
        // loop.
        TfrmRozrachunekLista::pokazModalnie() = [&](TfrmRozrachunekLista *l) {
            for (const ui::GridColumn &k : l->grdGrid->columns())
                if (k.visible)
                    widoczne << k.fieldName;
            EXPECT_EQ(l->queDane->recordCount(), 1);
            l->vTemp1();
        };
        TfrmDekretDane *e = f.nowy();
        Edytor::wpisz(e, e->edtMA, QStringLiteral("202-01"));
        ASSERT_EQ(e->iRozrachunkoweMa, 1);
        // No amount has been typed yet, so the item's 120.00 is taken without a question, in
        // contrast to the second call below.
        e->vPokazRozrachunki();
        EXPECT_EQ(widoczne.contains(QStringLiteral("PRZEC_MA")), bPrzenies);
        EXPECT_EQ(widoczne.contains(QStringLiteral("PRZEC_WN")), bPrzenies);
        EXPECT_EQ(f.biezace("NR_RACH").toString(), QStringLiteral("FV/1"));
        EXPECT_EQ(f.biezace("KWOTA").value<sys::Decimal>(), sys::Decimal(12000, 2));
        EXPECT_EQ(f.biezace("TRESC").toString(), QStringLiteral("Dekret"));
        // With the transfer the invoice's credit account 401-13 maps to 130-13 on the other side.
        Edytor::wpisz(e, e->edtWN, e->edtWN->text());
        // Without the transfer the Wn side is an emptied one and holds a single space, which
        // trimmed() turns into the empty text expected here.
        EXPECT_EQ(f.biezace("NAZWA_WN").toString().trimmed(), bPrzenies ? QStringLiteral("130-13") : QString());

        // An amount already typed is replaced only on Yes; the bill number is taken anyway.
        f.dekrety->fieldByName(QStringLiteral("NR_RACH")).setValue(QString());
        Edytor::kwota(e, QStringLiteral("50"));
        f.boxes.clear();
        f.boxes.answer(Button::No);
        e->vPokazRozrachunki();
        ASSERT_EQ(f.boxes.count(), 1);
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy chcesz zastąpić kwotę(T/N) ??"));
        EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Potwierdzenie"));
        EXPECT_EQ(f.biezace("KWOTA").value<sys::Decimal>(), sys::Decimal(5000, 2));
        EXPECT_EQ(f.biezace("NR_RACH").toString(), QStringLiteral("FV/1"));
        // The setting is kept in dmFinanse and not in the editor, so it is put back before the
        // editor goes.
        dmFinanse->bPrzenies4Na130 = false;
        f.zamknij(e);
    }
}

TEST(DekretEdycja, SettlingByBillNumberPairsBalancedGroupsOnly)
{
    Edytor f;
    const int d2 = f.Ksiegi::dokument();
    // Account 202-01 has a debit and a credit of 100.00 whose bill numbers differ only in letter
    // case, so they form one balanced group. On 202-02 the same bill stands at 100.00 against
    // 99.99, and a difference of one grosz is enough to keep it open.
    f.dekret(f.dok, 1, QStringLiteral("202-01"), QStringLiteral("490"), QStringLiteral("100.00"), QStringLiteral("fv/1"));
    f.dekret(d2, 1, QStringLiteral("130"), QStringLiteral("202-01"), QStringLiteral("100.00"), QStringLiteral("FV/1"));
    f.dekret(f.dok, 2, QStringLiteral("202-02"), QStringLiteral("490"), QStringLiteral("100.00"), QStringLiteral("FV/2"));
    f.dekret(d2, 2, QStringLiteral("130"), QStringLiteral("202-02"), QStringLiteral("99.99"), QStringLiteral("FV/2"));
    // The two items of one bill get different dates, the 12th and the 2nd, so that the settlement
    // date can be told apart; the exact spelling in the condition selects one item each.
    f.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET DATA_OPERACJI = ? WHERE RACH_PAR = 'FV/1'"),
          {QDateTime(QDate(ksiegi::kRok, 3, 12), QTime(0, 0))});
    f.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET DATA_OPERACJI = ? WHERE RACH_PAR = 'fv/1'"),
          {QDateTime(QDate(ksiegi::kRok, 3, 2), QTime(0, 0))});
    // The settling procedure is run by selecting from it, and it returns a row for each group it
    // settles. The date is the later of the two, the day on which the bill was fully paid.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT RACH_PAR, CAST(DATA_ROZ AS DATE) FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {f.k202_01}),
              QStringList{QStringLiteral("FV/1 %1-03-12").arg(ksiegi::kRok)});
    // Takes the first column of the only row: one distinct key means that both items were given
    // the same KLUCZ, which is what ties a settled group together.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COUNT(DISTINCT KLUCZ), MIN(KLUCZ), MIN(PAROWANY) FROM JV_ROZRACHUNKI "
                                       "WHERE ID_KONTO = ?"),
                        {f.k202_01})
                  .value(0)
                  .split(' ')
                  .value(0),
              QStringLiteral("1"));
    EXPECT_GT(f.wartosc(QStringLiteral("SELECT MIN(KLUCZ) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ?"), {f.k202_01}).toInt(), 0);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {f.k202_02}), QStringList());
    // After the procedure has run, both items of the unbalanced bill read key -1 and not paired,
    // in contrast to the positive key above.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT DISTINCT KLUCZ, PAROWANY FROM JV_ROZRACHUNKI WHERE ID_KONTO = ?"), {f.k202_02}),
              QStringList{QStringLiteral("-1 0")});
}

TEST(DekretEdycja, SavingAPaymentSettlesTheBillItPays)
{
    Edytor f;
    f.dekret(f.dok, 1, QStringLiteral("202-01"), QStringLiteral("490"), QStringLiteral("70.00"), QStringLiteral("FV/3"));
    f.dekrety->close();
    f.dekrety->open();
    // Takes the one open item without showing the list.
    TfrmRozrachunekLista::pokazModalnie() = [](TfrmRozrachunekLista *l) { l->vTemp1(); };
    TfrmDekretDane *e = f.nowy();
    Edytor::wpisz(e, e->edtWN, QStringLiteral("130"));
    Edytor::wpisz(e, e->edtMA, QStringLiteral("202-01"));
    // Brings the bill number FV/3 and the full 70.00 into the payment, so the credit on 202-01
    // balances the invoice's debit exactly.
    e->vPokazRozrachunki();
    e->vZapis(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(" | ").toStdString();
    // Two items, the lowest pairing mark 1, so both are paired, and one key between them. The test
    // never calls the settling procedure, so this is the work of the save.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COUNT(*), MIN(PAROWANY), COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI "
                                       "WHERE ID_KONTO = ?"),
                        {f.k202_01}),
              QStringList{QStringLiteral("2 1 1")});
}

TEST(DekretEdycja, F6TakesThe130AccountMatchingA40Account)
{
    struct Przypadek {
        const char *wn;
        const char *ma;
        const char *oczekiwanyMa; // "" with the side empty; null: the side untouched
    };
    // The ending after the dash is looked up under 130: 401-00015 gives 130-00015. 410-00015 has
    // the same ending but does not begin with 40, so the Ma side is left alone. For 401-00016
    // there is no 130-00016, and the side is emptied.
    const Przypadek przypadki[] = {
        {"401-00015", "", "130-00015"},
        {"410-00015", "", nullptr},
        {"401-00016", "", ""},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.wn);
        Edytor f;
        f.konto(QStringLiteral("410"));
        for (const char *s : {"401-00015", "401-00016"})
            f.konto(QString::fromLatin1(s), f.idKonta(QStringLiteral("401")));
        f.konto(QStringLiteral("410-00015"), f.idKonta(QStringLiteral("410")));
        f.konto(QStringLiteral("130-00015"), f.idKonta(QStringLiteral("130")));
        dmFinanse->bPrzenies4Na130 = true;
        TfrmDekretDane *e = f.nowy();
        Edytor::wpisz(e, e->edtWN, QString::fromLatin1(c.wn));
        e->actPrzenies4Na130->trigger();
        if (!c.oczekiwanyMa) {
            // A side that was not touched still has a null symbol, which tells it apart from the
            // empty text written when no matching account is found.
            EXPECT_TRUE(f.biezace("NAZWA_MA").isNull());
            EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), 0);
        } else {
            EXPECT_EQ(f.biezace("NAZWA_MA").toString(), QString::fromLatin1(c.oczekiwanyMa));
            EXPECT_EQ(f.biezace("ID_KONTO_MA").toInt(), *c.oczekiwanyMa ? f.idKonta(QString::fromLatin1(c.oczekiwanyMa)) : 0);
        }
        dmFinanse->bPrzenies4Na130 = false;
        f.zamknij(e);
    }
}

// Pictures of the editor and of the open-item list, on request.
KELM_PICTURE(DekretEdycja, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Edytor f;
    f.dekret(f.dok, 1, QStringLiteral("202-01"), QStringLiteral("401-13"), QStringLiteral("1250.00"), QStringLiteral("FV/2026/03/17"));
    f.dekrety->close();
    f.dekrety->open();
    dmFinanse->bPokazParagraf = true;
    // The list is shown without blocking and its events are processed, so it is painted before the
    // picture is taken. vTemp1 then takes the item, and the editor's own picture shows the settled
    // fields filled in.
    TfrmRozrachunekLista::pokazModalnie() = [&](TfrmRozrachunekLista *l) {
        l->resize(900, 400);
        l->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(l->grab().save(folder + QStringLiteral("/rozrachunki-wybor.png")));
        l->vTemp1();
    };
    TfrmDekretDane *e = f.nowy();
    Edytor::wpisz(e, e->edtWN, QStringLiteral("130"));
    Edytor::wpisz(e, e->edtMA, QStringLiteral("202-01"));
    e->vPokazRozrachunki();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.glowne->grab().save(folder + QStringLiteral("/dekret.png")));
    dmFinanse->bPokazParagraf = false;
    f.zamknij(e);
}

} // namespace
