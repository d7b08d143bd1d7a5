// The document editor over a list window's query: the head's save checks and numbering, saving
// in one piece (a posting failing half-way through a period change leaves everything as it was,
// another session's lock is a Polish message), closing without saving, booked documents, and the
// postings panel's sums, deletions, split, balance, narrowing, sorting and renumbering.

#include "testing/ksiegi.h"

#include "ledger/analyses/tfrmwykazdekretow.h"
#include "ledger/core/cibwyjatek.h"
#include "ledger/core/tfrmdokumentydane.h"

#include "testing/pictures.h"
#include "testing/dbfixture.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// A list window standing in for the register: its own read-committed transaction and a query
// on the documents, as the register hands them to the editor.
struct Edycja : Ksiegi {
    // Created first and deleted last: the list window and the editor both live inside it, so it
    // has to outlive them.
    ui::MdiMainWindow *glowne = nullptr;
    // Stands for the caller of the editor. It is disabled while the editor is open, and on closing
    // its Tag property receives the ID of the saved document, or 0 when nothing was saved; several
    // tests read the result there.
    ui::MdiChild *lista = nullptr;
    // Shared with the editor: wlasne() and wlasneWiersze() read through it, so they see what the
    // editor has written but not yet committed.
    fb::Transaction *tr = nullptr;
    fb::Query *queLista = nullptr;

    // Builds the window, the transaction and the query in that order, since the later ones take
    // the earlier ones as arguments, and then puts the numbering settings in a known state.
    Edycja()
    {
        // A question no test has prepared an answer for gets No, so closing a changed editor
        // discards the changes instead of saving rows a test did not ask for.
        boxes.setFallback(Button::No);
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Keyboard focus belongs to the active window; without this the checks on
        // QApplication::focusWidget() would have nothing dependable to compare with.
        QApplication::setActiveWindow(glowne);
        lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
        lista->showAsMdiChild(glowne);
        tr = new fb::Transaction(dmMain->dbGlowna, lista);
        // With nowait a row locked by another session gives an error at once. Waiting would hang
        // the lock test, because the same thread holds the lock and would never get to release it.
        // Read committed lets this long-lived transaction see what other sessions commit while the
        // editor is open.
        tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr->start();
        queLista = new fb::Query(dmMain->dbGlowna, tr, lista);
        queLista->setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY ORDER BY ID"));
        // These settings live in the shared dmFinanse and some tests change them, so they are set
        // again for each fixture; otherwise the result would depend on the order of the tests.
        dmFinanse->bNumerRdok = true;
        dmFinanse->bNumerOkres = false;
        dmFinanse->sMaskaDok.clear();
    }
    // Takes things down from the inside out: the editor, which works in the list's transaction,
    // then the child windows, then the main window.
    ~Edycja()
    {
        if (frmDokumentyDane) {
            boxes.setFallback(Button::No);
            frmDokumentyDane->close();
        }
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Qt does not run deferred deletions in processEvents() outside an event loop, so the
        // closed windows are destroyed here explicitly, while their main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }

    // Closes the editor without saving, as between the cases of a table.
    void zamknij()
    {
        // Set again because a test may have left another fallback; with No the closing editor
        // drops its changes and leaves no row for the next case to count.
        boxes.setFallback(Button::No);
        if (frmDokumentyDane)
            frmDokumentyDane->close();
        QCoreApplication::processEvents();
        // Destroys the closed editor now, so the next case opens a new one rather than meeting the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Comes last, so a question asked during the closing is not counted in the next case.
        boxes.clear();
    }
    int dokumentow() { return wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(); }
    // The editor on a document (edycja) or a new one from the document's row.
    TfrmDokumentyDane *otworz(int id, bool edycja, const QString &kolumna = {}, const QString &wartosc = {})
    {
        // An id of -1 with edycja false opens an empty new document; a real id with edycja false
        // copies the code and period from that row. The kolumna and wartosc pair narrows the
        // postings shown. A negative result means the editor refused to open.
        const int w = dmFinanse->iDokumentKsiegowyTekst(lista, queLista, id, edycja, kolumna, wartosc);
        QCoreApplication::processEvents();
        // Throws because the ASSERT macros of gtest cannot be used in a function that returns a
        // value; the exception fails the test before a null editor is used.
        if (w < 0 || !frmDokumentyDane)
            throw std::runtime_error("the editor did not open");
        return frmDokumentyDane;
    }
    // Keys as a keyboard sends them, Polish letters included.
    static void wpisz(QWidget *e, const QString &t)
    {
        // Focus comes first, so that the field's own handling of entering and leaving takes place
        // as it does for a user.
        e->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(e))
            l->selectAll();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(e))
            p->selectAll();
        // Deletes the selected old content, so an empty t leaves the field empty; the cases with
        // missing dates and numbers rely on this.
        QTest::keyClick(e, Qt::Key_Backspace);
        for (const QChar c : t) {
            // Qt key codes for ASCII letters and digits equal the upper-case character, so 'a' is
            // sent as 0x41, Key_A. Other characters, such as '/' in a date or 'ó', go as
            // Key_unknown and are typed through the event's text alone.
            const int klawisz = c.unicode() < 128 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &wcisniety);
            QKeyEvent puszczony(QEvent::KeyRelease, klawisz, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &puszczony);
        }
    }
    // The date in the form the head's date fields take, in the year of the test books: data(15)
    // gives 15/03 and that year.
    static QString data(int dzien, int miesiac = 3) { return QDate(ksiegi::kRok, miesiac, dzien).toString(QStringLiteral("dd/MM/yyyy")); }
    // What the document's row holds, committed or not, seen by the editor's transaction.
    QVariant wlasne(const QString &tekst, const QVariantList &p = {})
    {
        auto s = fb::executeQuery(dmMain->dbGlowna, tr, tekst, p);
        // Gives the first field of the first row. Without a row the QVariant is invalid and
        // toInt() on it makes 0, so a missing row and a stored 0 look alike to such a check.
        return s->open() && !s->eof() ? s->field(0).value() : QVariant();
    }
    // Makes one string per row with the fields parted by a single space. An empty text field
    // therefore shows as two spaces in a row: LP 1, an empty debit name, 203 and 40.00 give "1
    // 203 40.00", while a null is written out as "null".
    QStringList wlasneWiersze(const QString &tekst, const QVariantList &p = {})
    {
        QStringList w;
        auto s = fb::executeQuery(dmMain->dbGlowna, tr, tekst, p);
        while (s->open() && !s->eof()) {
            QStringList k;
            for (int i = 0; i < s->fieldCount(); ++i)
                k << (s->field(i).isNull() ? QStringLiteral("null") : s->field(i).asString());
            w << k.join(QLatin1Char(' '));
            s->next();
        }
        return w;
    }
    // What the posting editor does on Ins: a posting appended to the panel's dataset, posted and
    // committed, its ID left in the document editor's Tag.
    void dekretOknem(TfrmDokumentyDane *d, const QString &wn, const QString &ma, const QString &kwota)
    {
        // Replaces the opening of the real posting window by a function that writes the posting
        // itself. It captures the account names and the amount by reference, so it may only be
        // called while dekretOknem() is running.
        TfrmDokumentyDane::edytorDekretu() = [&](TfrmDokumentyDane *o, int tryb, fb::Query *, fb::Query *dek, fb::DataSource *) {
            // The assertion leaves only this lambda, not the test, so on a wrong mode no posting
            // is added and the later sums fail as well. Mode 0 is the one Ins uses for adding.
            ASSERT_EQ(tryb, 0);
            dek->append();
            // The ID is drawn from the generator before the post, because it is needed both in the
            // row and in the Tag that tells the editor which posting came back.
            const int id = int(fb::generatorNext(*dek->database(), *dek->transaction(), QStringLiteral("GEN_JV_DEKRETY_ID")));
            dek->fieldByName(QStringLiteral("ID")).setValue(id);
            dek->fieldByName(QStringLiteral("ID_DOKUMENTU")).setValue(o->iIdDokumentu);
            dek->fieldByName(QStringLiteral("ID_OKRESU")).setValue(o->queDok()->fieldByName(QStringLiteral("ID_OKRESU")).value());
            dek->fieldByName(QStringLiteral("LP")).setValue(dek->recordCount() + 1);
            // An empty account name gives account 0 and an empty name, which is how a one-sided
            // posting is entered here.
            dek->fieldByName(QStringLiteral("ID_KONTO_WN")).setValue(wn.isEmpty() ? 0 : idKonta(wn));
            dek->fieldByName(QStringLiteral("NAZWA_WN")).setValue(wn);
            dek->fieldByName(QStringLiteral("ID_KONTO_MA")).setValue(ma.isEmpty() ? 0 : idKonta(ma));
            dek->fieldByName(QStringLiteral("NAZWA_MA")).setValue(ma);
            dek->fieldByName(QStringLiteral("KWOTA")).setText(kwota);
            dek->fieldByName(QStringLiteral("DATA_OP_GOSP")).setValue(QDateTime(QDate(ksiegi::kRok, 3, 15), QTime(0, 0)));
            dek->fieldByName(QStringLiteral("ZAKSIEGOWANY")).setValue(0);
            dek->fieldByName(QStringLiteral("DODAL")).setValue(QStringLiteral("TEST"));
            dek->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(QDateTime::currentDateTime());
            dek->post();
            // A retaining commit makes the posting permanent but keeps the transaction going, so
            // the datasets the editor has open on it stay usable.
            dek->transaction()->commitRetaining();
            o->setProperty("Tag", id);
            o->setEnabled(true);
        };
        // The key press is handled synchronously: the function above has already run when this
        // call returns.
        QTest::keyClick(d->Grid, Qt::Key_Insert);
        // Must be reset before the function returns: the lambda refers to its arguments, and a
        // later Ins in another test has to open the real posting window.
        TfrmDokumentyDane::edytorDekretu() = nullptr;
        // No window was really opened and closed, so the editor is not activated by itself; this
        // call makes it take in the posting and renew its sums.
        d->vAktywacja();
    }
    // The sums the database computes for the document (the procedure stores them, so it runs in
    // the editor's own transaction, which holds the row).
    QStringList sumyBazy(int dok)
    {
        return wlasneWiersze(QStringLiteral("SELECT S_WN, S_MA, S_WN_P, S_MA_P FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    }
    // Shapes the head's four sums like the one row of sumyBazy(), for example "100.90 100.10 5.00
    // 0.00", so that the two lists can be compared directly. They are taken from the dataset and
    // not from the stored row.
    static QStringList sumyGlowki(TfrmDokumentyDane *d)
    {
        QStringList k;
        for (const char *f : {"SUMA_WINIEN", "SUMA_MA", "SUMA_WINIEN_P", "SUMA_MA_P"})
            k << d->queDok()->fieldByName(QString::fromLatin1(f)).asDecimal().toString();
        return {k.join(QLatin1Char(' '))};
    }
    // Reads the head's dataset, so values not yet saved are included.
    static QString pole(TfrmDokumentyDane *d, const char *nazwa) { return d->queDok()->fieldByName(QString::fromLatin1(nazwa)).asString(); }
};

TEST(DokumentEdycja, OpensAnExistingDocumentWithItsPostingsAndSums)
{
    Edycja e;
    // The first argument is the period and the second the document code: 3 is March and 5 is the
    // code PK.
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("100.10"));
    e.dekret(dok, 2, QStringLiteral("130"), QString(), QStringLiteral("20.00"));
    // Run for its side effect: the procedure stores the sums in the head. Postings added by the
    // fixture go straight to the table, so without this call the head would not carry their sums.
    e.sql(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    TfrmDokumentyDane *d = e.otworz(dok, true);
    EXPECT_EQ(d->caption(), QStringLiteral("Dokument księgowy : T"));
    EXPECT_TRUE(d->bEdycja);
    EXPECT_EQ(d->iIdDokumentu, dok);
    EXPECT_FALSE(e.lista->isEnabled());
    ASSERT_TRUE(d->queDataDek->active());
    // Reads the dataset to its end, so that the count does not depend on how many rows the grid
    // has needed so far.
    d->queDataDek->fetchAll();
    EXPECT_EQ(d->queDataDek->recordCount(), 2);
    // Debit is 100.10 + 20.00 = 120.10 and credit is 100.10, as the second posting has no credit
    // account; the difference is 20.00.
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("20,00"));
    // The main number is shown for a stored document, while the booking date stays hidden until
    // the document is booked.
    EXPECT_TRUE(d->edtIndeks->isVisibleTo(d));
    EXPECT_FALSE(d->edtKsiegowania->isVisibleTo(d));
}

// Runs a table of head values through the save. An empty entry date hides the complaint about the
// document date and the comparison of the two, so with all three fields empty the list has two
// lines and not three.
TEST(DokumentEdycja, TheSaveChecksListTheirLinesNumbered)
{
    struct Przypadek {
        const char *opis;
        QString wprowadzenia, dokumentu, indeks;
        QStringList linie; // empty: the document is saved
    };
    const Przypadek przypadki[] = {
        {"entry date empty: only that among the dates", QString(), QString(), QStringLiteral("7"),
         {QStringLiteral("1. Data wprowadzenia jest pusta !")}},
        {"document date empty", Edycja::data(15), QString(), QStringLiteral("7"), {QStringLiteral("1. Data dokumentu jest pusta !")}},
        {"entered a day before the document", Edycja::data(14), Edycja::data(15), QStringLiteral("7"),
         {QStringLiteral("1. Data wprowadzenia nie może być mniejsza od daty dokumentu !")}},
        {"number empty", Edycja::data(15), Edycja::data(15), QString(),
         {QStringLiteral("1. Numer dokumentu w ramach indeksu nie może być pusty!")}},
        {"two errors", QString(), QString(), QString(),
         {QStringLiteral("1. Data wprowadzenia jest pusta !"), QStringLiteral("2. Numer dokumentu w ramach indeksu nie może być pusty!")}},
        {"the same day passes", Edycja::data(15), Edycja::data(15), QStringLiteral("7"), {}},
    };
    Edycja e;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        // All cases share one database and one list window, so the editor left open by the
        // previous case has to go first.
        e.zamknij();
        // Counted for each case anew, since a case that saves would leave a row behind.
        const int przed = e.dokumentow();
        TfrmDokumentyDane *d = e.otworz(-1, false);
        e.wpisz(d->edtWprowadzenia, c.wprowadzenia);
        e.wpisz(d->edtDokumentu, c.dokumentu);
        e.wpisz(d->edtIndeksDok, c.indeks);
        // Moves the focus off the number field, so that what the field does on being left is over
        // before the save starts.
        d->edtTresc->setFocus();
        e.boxes.clear();
        d->actZapiszTylko->trigger();
        if (c.linie.isEmpty()) {
            EXPECT_EQ(e.boxes.count(), 0) << e.boxes.texts().join(QLatin1Char('|')).toStdString();
            // iZapisano turns 1 once the head is saved and stays 0 after a refused save; the tests
            // use it to tell the two apart.
            EXPECT_EQ(d->iZapisano, 1);
            EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {d->iIdDokumentu}).toInt(), 1);
            continue;
        }
        ASSERT_EQ(e.boxes.count(), 1);
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        // The errors are gathered into one message, each on its own line and numbered from 1, so a
        // refused save shows one box however many checks fail.
        EXPECT_EQ(e.boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + c.linie.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(d->iZapisano, 0);
        // After a refusal the head is still being inserted: the user can correct the fields and
        // save again without losing what was typed.
        EXPECT_EQ(d->queDok()->state(), fb::DataSetState::Insert);
        EXPECT_EQ(e.dokumentow(), przed);
    }
}

// A new head normally takes its own ID as the main number. The test makes that value taken, so the
// save has to draw another one from a generator without asking; for an existing head the same
// clash is reported instead.
TEST(DokumentEdycja, AMainNumberDeclaredUniqueIsRenewedForANewHeadAndRefusedForAChangedOne)
{
    Edycja e;
    const int pierwszy = e.dokument(3, 5);
    const int drugi = e.dokument(3, 5);
    e.sql(QStringLiteral("CREATE UNIQUE INDEX JV_DOKUMENTY_INDEKSY ON JV_DOKUMENTY (INDEKS_GL)"));
    // The next value drawn is then 41, a number no document here uses, which makes the replacement
    // number easy to recognise.
    e.sql(QStringLiteral("SET GENERATOR KOD_JV_DOK_KOD TO 40"));
    // The next head's ID is taken as a main number already.
    const int nastepny = e.wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    // The first document now holds as its main number the ID the next new head will get, so the
    // first attempt to save must break the unique index.
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_GL = ? WHERE ID = ?"), {nastepny, pierwszy});

    TfrmDokumentyDane *d = e.otworz(-1, false);
    e.wpisz(d->edtWprowadzenia, Edycja::data(15));
    e.wpisz(d->edtDokumentu, Edycja::data(15));
    e.wpisz(d->edtIndeksDok, QStringLiteral("7"));
    d->edtTresc->setFocus();
    e.boxes.clear();
    d->actZapiszTylko->trigger();
    // The clash is settled silently: no message appears, although the first main number was
    // refused by the database.
    EXPECT_EQ(e.boxes.count(), 0) << e.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(d->iZapisano, 1);
    // Only the main number is replaced. The ID stays the one drawn first, so the row is found
    // under it with 41 as INDEKS_GL.
    EXPECT_EQ(d->iIdDokumentu, nastepny);
    EXPECT_EQ(e.wlasne(QStringLiteral("SELECT INDEKS_GL FROM JV_DOKUMENTY WHERE ID = ?"), {nastepny}).toInt(), 41);
    e.zamknij();

    // A changed head keeps the number it had.
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'U', INDEKS_RDOK = 900 WHERE ID = ?"), {drugi});
    d = e.otworz(drugi, true);
    d->queDok()->edit();
    // This value is still held by the first document; the new one has the same number as its ID
    // but 41 as its main number. The save must therefore hit the index again.
    d->queDok()->fieldByName(QStringLiteral("INDEKS_GL")).setValue(nastepny);
    e.boxes.clear();
    d->actZapiszTylko->trigger();
    EXPECT_EQ(d->iZapisano, 0);
    ASSERT_EQ(e.boxes.count(), 1) << e.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Indeks główny dokumentu musi być unikalny"));
    // The second document keeps its own ID as the main number, as before the attempt.
    EXPECT_EQ(e.wlasne(QStringLiteral("SELECT INDEKS_GL FROM JV_DOKUMENTY WHERE ID = ?"), {drugi}).toInt(), drugi);
}

// The new document is in period 3. With numbering by period off, a document of period 4 with the
// same number counts as a duplicate; with it on, only one of period 3 does.
TEST(DokumentEdycja, ANumberUsedElsewhereIsAskedAboutWithinThePeriodWhenNumberedByPeriod)
{
    struct Przypadek {
        bool numerOkres;
        int okresInnego;
        bool pytanie;
        Button odpowiedz;
        bool zapisany;
    };
    const Przypadek przypadki[] = {
        {false, 4, true, Button::No, false},
        {false, 4, true, Button::Yes, true},
        {true, 4, false, Button::None, true},
        {true, 3, true, Button::No, false},
    };
    Edycja e;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.numerOkres << " " << c.okresInnego << " " << int(c.odpowiedz));
        e.zamknij();
        const int inny = e.dokument(c.okresInnego, 5);
        // Set before the editor opens, so that drawing the number and checking it at save follow
        // the same rule.
        dmFinanse->bNumerOkres = c.numerOkres;
        TfrmDokumentyDane *d = e.otworz(-1, false);
        // The number is taken from the open editor and only then given to the other document. The
        // duplicate so arises after the number was drawn, and the save check is what has to find
        // it.
        const QString numer = Edycja::pole(d, "NUMER_DOK");
        e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, inny});
        if (c.pytanie)
            e.boxes.answer(c.odpowiedz);
        d->actZapiszTylko->trigger();
        if (c.pytanie) {
            ASSERT_GE(e.boxes.count(), 1);
            EXPECT_EQ(e.boxes.boxes().front().caption, QStringLiteral("Komunikat"));
            EXPECT_EQ(e.boxes.boxes().front().text, QStringLiteral("Dokument o podanym numerze już istnieje , czy chcesz zapisać ?"));
        }
        if (c.zapisany) {
            EXPECT_EQ(d->iZapisano, 1);
        } else {
            EXPECT_EQ(d->iZapisano, 0);
            EXPECT_TRUE(e.boxes.last().text.endsWith(QStringLiteral("1. Numer dokumentu w ramach indeksu jest juz używany!\n")));
        }
        // Answering No gives two boxes, the question and then the error list; Yes gives the
        // question alone; where no duplicate is seen there is none.
        EXPECT_EQ(e.boxes.count(), c.pytanie ? (c.zapisany ? 1 : 2) : 0);
    }
}

// Follows one new document through several choices of code and period. The steps build on each
// other: the number left by one choice is the starting point of the next, so their order matters.
TEST(DokumentEdycja, CodeAndPeriodRenumberTheDocument)
{
    Edycja e;
    // In this mask K gives the code, CCC the number padded to three digits and MM the period in
    // two; PK with number 3 in March becomes PK/003/03.
    dmFinanse->sMaskaDok = QStringLiteral("K;/;CCC;/;MM;");
    for (int n : {1, 2})
        e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = ? WHERE ID = ?"), {n, e.dokument(3, 5)});
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 1 WHERE ID = ?"), {e.dokument(3, 1)});
    TfrmDokumentyDane *d = e.otworz(-1, false);
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the user,
    // so the signal is emitted by hand; otherwise the editor would not renumber. Only the
    // beginning of the label is compared.
    auto wybierz = [&](QComboBox *c, const QString &poczatek) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(poczatek)) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                return;
            }
        FAIL() << "no item " << poczatek.toStdString();
    };
    // The session's code 0 ("IN") numbered from 1; PK has 1 and 2 in March.
    wybierz(d->cmbKod, QStringLiteral("PK - "));
    // The highest PK number is 2, so the next one is 3.
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("3"));
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("PK/003/03"));
    // The opening balance goes to period 0 and locks the period.
    wybierz(d->cmbKod, QStringLiteral("BO - "));
    EXPECT_EQ(Edycja::pole(d, "ID_OKRESU"), QStringLiteral("0"));
    // An opening balance may only stand in period 0, so the period cannot be chosen until another
    // code is picked.
    EXPECT_FALSE(d->cmbOkres->isEnabled());
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("BO/001/00"));
    wybierz(d->cmbKod, QStringLiteral("FZ - "));
    EXPECT_TRUE(d->cmbOkres->isEnabled());
    // One FZ document exists with number 1, which makes this one 2.
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("2"));
    // With the numbering by code off, a change keeps the number and rebuilds the text.
    dmFinanse->bNumerRdok = false;
    wybierz(d->cmbOkres, QStringLiteral("Kwiecień"));
    // No new number is drawn; only the period part of the text goes from the old value to 04.
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("2"));
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("FZ/002/04"));
    // Typing the number rebuilds the text at once.
    e.wpisz(d->edtIndeksDok, QStringLiteral("17"));
    // Checked on the screen right after typing, with no save and no change of focus in between: 17
    // is padded to 017.
    EXPECT_EQ(d->edtNumer->text(), QStringLiteral("FZ/017/04"));
}

TEST(DokumentEdycja, ANewDocumentFromARowOfAnotherPeriodTakesItsCodeAndPeriod)
{
    Edycja e;
    dmFinanse->sMaskaDok = QStringLiteral("K;/;CCC;/;MM;");
    // Period 5 and code 1, both different from what the session would offer by itself, so values
    // taken from the row can be told from defaults.
    const int inny = e.dokument(5, 1);
    TfrmDokumentyDane *d = e.otworz(inny, false);
    EXPECT_EQ(d->caption(), QStringLiteral("Nowy dokument księgowy"));
    // There is no ID yet; -1 stands until the head is first saved.
    EXPECT_EQ(d->iIdDokumentu, -1);
    EXPECT_EQ(Edycja::pole(d, "RODZAJ_ID"), QStringLiteral("1"));
    EXPECT_EQ(Edycja::pole(d, "ID_OKRESU"), QStringLiteral("5"));
    // The number was drawn for the session's period.
    const int numer = dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 1, 3);
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QString::number(numer));
    // The arguments after the number mean width 3, base 10 and zero as the filler, so 2 would be
    // written 002.
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("FZ/%1/03").arg(numer, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(d->cmbKod->currentText(), QStringLiteral("FZ - Faktura zakupu"));
    // The main number exists only for a stored document, so a new one does not show the field.
    EXPECT_FALSE(d->edtIndeks->isVisibleTo(d));
    EXPECT_EQ(QApplication::focusWidget(), d->cmbKod);
}

// Goes through the three answers to the closing question: No drops the document, Cancel keeps the
// editor open and Yes saves it. Only Yes adds a row.
TEST(DokumentEdycja, ClosingANewDocumentWithNoLeavesNoRowAndTagZero)
{
    struct Przypadek {
        Button odpowiedz;
        bool otwarte;
        int wierszy;
    };
    Edycja e;
    for (const Przypadek &c : {Przypadek{Button::No, false, 0}, Przypadek{Button::Cancel, true, 0}, Przypadek{Button::Yes, false, 1}}) {
        SCOPED_TRACE(int(c.odpowiedz));
        // After the Cancel case the editor is still open; this closes it with No, so the case
        // leaves no document behind.
        e.zamknij();
        const int przed = e.dokumentow();
        // A value no document here has, so a later 0 proves that the editor wrote the Tag and did
        // not merely leave it alone.
        e.lista->setProperty("Tag", 77);
        TfrmDokumentyDane *d = e.otworz(-1, false);
        // A typed description makes sure there is a change to ask about.
        e.wpisz(d->edtTresc, QStringLiteral("Opis"));
        e.boxes.answer(c.odpowiedz);
        QTest::keyClick(d->edtTresc, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
        EXPECT_EQ(frmDokumentyDane != nullptr, c.otwarte);
        EXPECT_EQ(e.dokumentow(), przed + c.wierszy);
        if (!c.otwarte) {
            EXPECT_TRUE(e.lista->isEnabled());
            // IDs come from a rising generator, so the highest one belongs to the document just
            // saved.
            EXPECT_EQ(e.lista->property("Tag").toInt(),
                      c.wierszy ? e.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toInt() : 0);
        }
    }
}

TEST(DokumentEdycja, ChangesTypedAfterASaveWithoutClosingAreAskedAbout)
{
    Edycja e;
    TfrmDokumentyDane *d = e.otworz(-1, false);
    e.wpisz(d->edtTresc, QStringLiteral("Pierwszy"));
    // Ctrl+Shift+S saves and leaves the editor open, in contrast to Ctrl+S, which also closes it.
    QTest::keyClick(d->edtTresc, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(d->iZapisano, 1);
    const int dok = d->iIdDokumentu;
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(), QStringLiteral("Pierwszy"));
    // A change made after the save counts as unsaved again, although iZapisano is already 1.
    e.wpisz(d->edtTresc, QStringLiteral("Drugi"));
    e.boxes.answer(Button::No);
    d->actAnuluj->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(), QStringLiteral("Pierwszy"));
    // Answering No drops only the second description. The document itself was saved before, so the
    // list still gets its ID and not 0.
    EXPECT_EQ(e.lista->property("Tag").toInt(), dok);
}

TEST(DokumentEdycja, ABookedDocumentIsReadOnly)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("10.00"));
    // Booked before the editor opens, so the editor reads the state when it loads the head;
    // booking during the editing is covered by another test.
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = CURRENT_TIMESTAMP WHERE ID = ?"), {dok});
    TfrmDokumentyDane *d = e.otworz(dok, true);
    for (QWidget *w : std::initializer_list<QWidget *>{d->cmbKod, d->cmbOkres, d->edtIndeksDok, d->edtWprowadzenia,
                                                       d->edtDokumentu, d->edtTresc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->chbZaksiegowany->isChecked());
    EXPECT_TRUE(d->edtKsiegowania->isVisibleTo(d));
    // Only the document's own period is offered, as it can no longer be moved.
    EXPECT_EQ(d->cmbOkres->count(), 1);
    e.boxes.clear();
    // Five actions that would change the document are tried in turn, and each must end in one
    // message. The checks below rely on this order: the first two texts differ from the other
    // three in their last character.
    d->actZablokuj->trigger();
    d->btnDokumentu->click();
    d->actUsunDekret->trigger();
    d->actUsunAll->trigger();
    d->actSprawdzRozrach->trigger();
    ASSERT_EQ(e.boxes.count(), 5);
    EXPECT_EQ(e.boxes.boxes()[0].text, QStringLiteral("Dokument jest już zaksięgowany "));
    EXPECT_EQ(e.boxes.boxes()[1].text, QStringLiteral("Dokument jest już zaksięgowany "));
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(e.boxes.boxes()[i].text, QStringLiteral("Dokument jest już zaksięgowany !"));
    // The posting is still there after both deletions were refused.
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 1);
}

TEST(DokumentEdycja, DeletingAllPostingsGoesByTheDocumentAsStoredNow)
{
    // Another user may book the document while the editor shows it open: its postings stay.
    for (const bool bZaksiegowanyWMiedzyczasie : {false, true}) {
        SCOPED_TRACE(bZaksiegowanyWMiedzyczasie ? "booked meanwhile" : "open");
        Edycja e;
        const int dok = e.dokument(3, 5);
        e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("10.00"));
        e.dekret(dok, 2, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("5.00"));
        TfrmDokumentyDane *d = e.otworz(dok, true);
        // Changed in the database after the editor has read the head, so the editor still takes
        // the document for an open one. It asks its question as usual and can learn of the booking
        // only by reading the stored row again.
        if (bZaksiegowanyWMiedzyczasie)
            e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = CURRENT_TIMESTAMP WHERE ID = ?"),
                  {dok});
        e.boxes.clear();
        e.boxes.answer(Button::Yes);
        d->actUsunAll->trigger();
        // With the document booked meanwhile there are two boxes: the question answered with Yes
        // and then the refusal. Otherwise the question is the only one.
        ASSERT_EQ(e.boxes.count(), bZaksiegowanyWMiedzyczasie ? 2 : 1);
        EXPECT_EQ(e.boxes.boxes()[0].text, QStringLiteral("Usunąć wszystkie dekrety"));
        if (bZaksiegowanyWMiedzyczasie) {
            EXPECT_EQ(e.boxes.boxes()[1].text, dmFinanse->sDokumentZaksiegowany);
        }
        const int iZostalo = bZaksiegowanyWMiedzyczasie ? 2 : 0;
        EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), iZostalo);
        // Goes to the end of the dataset so that all its rows are read before they are counted;
        // the panel must agree with the table in both cases.
        d->queDataDek->last();
        EXPECT_EQ(d->queDataDek->isEmpty() ? 0 : d->queDataDek->recordCount(), iZostalo);
    }
}

TEST(DokumentEdycja, BlockingTogglesAndIsSavedWithTheHead)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    TfrmDokumentyDane *d = e.otworz(dok, true);
    // Only changes the head being edited; the database gets the new state with the save below.
    d->actZablokuj->trigger();
    EXPECT_TRUE(d->chbZablokowany->isChecked());
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT ZABLOKOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);
    EXPECT_EQ(e.lista->property("Tag").toInt(), dok);
}

// Adds and deletes postings and compares, after the changes, the head in the editor with the sums
// the database computes, so that the two ways of summing cannot drift apart.
TEST(DokumentEdycja, SumsAndTheDifferenceFollowEveryPostingSavedOrDeleted)
{
    Edycja e;
    TfrmDokumentyDane *d = e.otworz(-1, false);
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("0,00"));
    // Ins on a new document saves its head first.
    e.dekretOknem(d, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("100.10"));
    const int dok = d->iIdDokumentu;
    // A posting needs the ID of its document, so the head had to be stored before the posting
    // could be added.
    ASSERT_GT(dok, 0);
    EXPECT_TRUE(d->bEdycja);
    EXPECT_EQ(Edycja::sumyGlowki(d), e.sumyBazy(dok));
    EXPECT_EQ(Edycja::pole(d, "KOMPLETNY"), QStringLiteral("1"));
    // Debit rises to 100.10 + 0.80 = 100.90 against a credit of 100.10. The 5.00 on account 990
    // goes to the separate pair of sums and leaves the difference at 0.80.
    e.dekretOknem(d, QStringLiteral("490"), QString(), QStringLiteral("0.80"));
    e.dekretOknem(d, QStringLiteral("990"), QString(), QStringLiteral("5.00"));
    EXPECT_EQ(Edycja::sumyGlowki(d), e.sumyBazy(dok));
    EXPECT_EQ(e.sumyBazy(dok), QStringList{QStringLiteral("100.90 100.10 5.00 0.00")});
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("0,80"));
    // 100.90 against 100.10 is not balanced, though both round up to 101.
    EXPECT_EQ(Edycja::pole(d, "KOMPLETNY"), QStringLiteral("0"));
    EXPECT_FALSE(d->chbKompletny->isChecked());
    // Deleting the 0.80 posting balances it again, committed at once.
    ASSERT_TRUE(d->queDataDek->locate(QStringLiteral("KWOTA"), QStringLiteral("0.80")));
    e.boxes.answer(Button::Yes);
    // Ctrl+Delete in the grid deletes the posting the dataset stands on, which is why it was
    // located first.
    QTest::keyClick(d->Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Usunąć wybrany dekret??"));
    EXPECT_EQ(e.sumyBazy(dok), QStringList{QStringLiteral("100.10 100.10 5.00 0.00")});
    EXPECT_EQ(Edycja::sumyGlowki(d), e.sumyBazy(dok));
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Edycja::pole(d, "KOMPLETNY"), QStringLiteral("1"));
    // Three postings were added and one deleted.
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 2);
    // Saved and closed: the stored head agrees with its postings.
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, KOMPLETNY FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("100.10 100.10 5.00 0.00 1")});
}

TEST(DokumentEdycja, APostingEnteredInThePostingEditorComesBackInTheSums)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("10.00"));
    e.sql(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    TfrmDokumentyDane *d = e.otworz(dok, true);
    QTest::keyClick(d->Grid, Qt::Key_Insert);
    QCoreApplication::processEvents();
    TfrmDekretDane *p = frmDekretDane;
    ASSERT_TRUE(p);
    EXPECT_FALSE(d->isEnabled());
    p->edtWN->setText(QStringLiteral("490"));
    // Text set by the program triggers none of the handling tied to typing or leaving the field,
    // so the account lookup and the rounding of the amount are called directly.
    p->vSzukajKonta(p->edtWN, true);
    p->edtKwota->setText(QStringLiteral("2,50"));
    p->vZaokraglijKwote();
    p->actZapisz->trigger();
    QCoreApplication::processEvents();
    // Destroys the closed posting window, so that the global pointer checked next is empty; if it
    // is not, the boxes collected so far are printed to tell why the save was refused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmDekretDane) << e.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d->isEnabled());
    // 10.00 + 2.50 on the debit side against 10.00 on the credit side, which gives the difference
    // of 2.50.
    EXPECT_EQ(e.sumyBazy(dok), QStringList{QStringLiteral("12.50 10.00 0.00 0.00")});
    EXPECT_EQ(Edycja::sumyGlowki(d), e.sumyBazy(dok));
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("2,50"));
    d->queDataDek->fetchAll();
    EXPECT_EQ(d->queDataDek->recordCount(), 2);
}

TEST(DokumentEdycja, DeletingNeedsAPostingAndTheRightToDelete)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    TfrmDokumentyDane *d = e.otworz(dok, true);
    e.boxes.clear();
    // The document has no postings, so deleting and changing both stop at the same message and no
    // question is asked.
    d->actUsunDekret->trigger();
    d->actZmienDekret->trigger();
    ASSERT_EQ(e.boxes.count(), 2);
    EXPECT_EQ(e.boxes.boxes()[0].text, QStringLiteral(" Na liście nie znaleziono żadnego dekretu."));
    EXPECT_EQ(e.boxes.boxes()[1].text, QStringLiteral(" Na liście nie znaleziono żadnego dekretu."));
    d->actWykazDek->trigger();
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Brak dekretów w ramach dokumentu!"));
}

TEST(DokumentEdycja, F11ListsTheDocumentsPostingsInTheEditorsTransaction)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    const int inny = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("100.10"));
    e.dekret(dok, 2, QStringLiteral("130"), QString(), QStringLiteral("20.00"));
    // Belongs to another document; its 3.00 must not turn up in the list.
    e.dekret(inny, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("3.00"));
    TfrmDokumentyDane *d = e.otworz(dok, true);
    e.boxes.clear();
    d->Grid->setFocus();
    QTest::keyClick(d->Grid, Qt::Key_F11);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *w = frmWykazDekretow;
    ASSERT_TRUE(w) << e.boxes.texts().join('|').toStdString();
    EXPECT_EQ(e.boxes.count(), 0) << e.boxes.texts().join('|').toStdString();
    EXPECT_EQ(w->sWarunek, QStringLiteral("a.ID=") + QString::number(dok));
    EXPECT_EQ(w->sZakres, QStringLiteral("DOKUMENT : ") + Edycja::pole(d, "NUMER_DOK"));
    // With the editor's transaction the list also sees postings changed there and not yet
    // committed.
    EXPECT_EQ(w->queData->transaction(), d->queDok()->transaction());
    QStringList kwoty;
    for (w->queData->first(); !w->queData->eof(); w->queData->next())
        kwoty << w->queData->fieldByName(QStringLiteral("KONTO")).asString() + QLatin1Char(' ')
                     + w->queData->fieldByName(QStringLiteral("KWOTA_WN")).asDecimal().toString() + QLatin1Char(' ')
                     + w->queData->fieldByName(QStringLiteral("KWOTA_MA")).asDecimal().toString();
    // Sorted so that the check does not depend on the order of the query. Two postings make three
    // rows, one for each side that has an account: the first gives 490 on debit and 130 on credit,
    // the second only 130 on debit.
    kwoty.sort();
    EXPECT_EQ(kwoty, (QStringList{QStringLiteral("130 0.00 100.10"), QStringLiteral("130 20.00 0.00"),
                                  QStringLiteral("490 100.10 0.00")}))
        << kwoty.join(QLatin1Char('|')).toStdString();
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->isEnabled());
}

// Moves a document with three postings from period 3 to 4 and tries each answer. Yes moves the
// head and the postings, No saves the head but leaves both in period 3, and Cancel saves nothing.
TEST(DokumentEdycja, APeriodChangeAsksWhatBecomesOfThePostings)
{
    struct Przypadek {
        Button odpowiedz;
        int okresGlowki, okresDekretow;
        bool zapisany;
    };
    for (const Przypadek &c : {Przypadek{Button::Cancel, 3, 3, false}, Przypadek{Button::No, 3, 3, true},
                               Przypadek{Button::Yes, 4, 4, true}}) {
        SCOPED_TRACE(int(c.odpowiedz));
        // A new fixture for each case, as a successful save changes the document the next case
        // would start from.
        Edycja e;
        const int dok = e.dokument(3, 5);
        for (int lp = 1; lp <= 3; ++lp)
            e.dekret(dok, lp, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1.00"));
        TfrmDokumentyDane *d = e.otworz(dok, true);
        d->cmbOkres->setCurrentIndex(d->cmbOkres->findData(4));
        // Emitted by hand, since setting the index alone does not count as a choice by the user.
        emit d->cmbOkres->activated(d->cmbOkres->currentIndex());
        e.boxes.answer(c.odpowiedz);
        d->actZapiszTylko->trigger();
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Zmiana okresu obrachunkowego"));
        EXPECT_EQ(d->iZapisano, c.zapisany ? 1 : 0);
        // A successful save ends the editing of the head; after Cancel it goes on, so the user can
        // still change the period back.
        EXPECT_EQ(d->queDok()->isEditing(), !c.zapisany);
        EXPECT_EQ(e.wartosc(QStringLiteral("SELECT ID_OKRESU FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), c.okresGlowki);
        // DISTINCT leaves one row only if the three postings are all in the same period, so a
        // partly done move would show as two rows.
        EXPECT_EQ(e.wiersze(QStringLiteral("SELECT DISTINCT ID_OKRESU FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}),
                  QStringList{QString::number(c.okresDekretow)});
    }
}

TEST(DokumentEdycja, APostingFailingHalfWayThroughTheSaveLeavesTheDocumentAsItWas)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    // Four postings, so that the failing third one has two already updated before it and one not
    // yet reached.
    for (int lp = 1; lp <= 4; ++lp)
        e.dekret(dok, lp, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1.00"));
    e.sql(QStringLiteral("CREATE EXCEPTION TEST_TRZECI 'Trzeci dekret odrzucony'"));
    // Lets whichever user the editor is connected as raise the exception from the trigger.
    e.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_TRZECI TO PUBLIC"));
    // Fires only when the period of posting 3 changes, so other updates of the postings pass and
    // the second save below can succeed.
    e.sql(QStringLiteral("CREATE TRIGGER TEST_TRZECI_BU FOR JV_DEKRETY BEFORE UPDATE AS BEGIN "
                         "IF (NEW.LP = 3 AND NEW.ID_OKRESU <> OLD.ID_OKRESU) THEN EXCEPTION TEST_TRZECI; END"));
    TfrmDokumentyDane *d = e.otworz(dok, true);
    e.wpisz(d->edtTresc, QStringLiteral("Nowy opis"));
    d->cmbOkres->setCurrentIndex(d->cmbOkres->findData(4));
    emit d->cmbOkres->activated(d->cmbOkres->currentIndex());
    e.boxes.answer(Button::Yes);
    d->actZapiszTylko->trigger();
    // The question about the postings comes first, then the text of the database exception.
    ASSERT_EQ(e.boxes.count(), 2);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Trzeci dekret odrzucony"));
    EXPECT_EQ(d->iZapisano, 0);
    EXPECT_TRUE(d->queDok()->isEditing());
    // Within the editor's own transaction nothing of the save is left: not the first two
    // postings, not the head.
    EXPECT_EQ(e.wlasneWiersze(QStringLiteral("SELECT LP, ID_OKRESU FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("1 3"), QStringLiteral("2 3"), QStringLiteral("3 3"), QStringLiteral("4 3")}));
    // The description was never stored, so COALESCE shows it as '-'. The typed text is not in the
    // row either, only in the editor.
    EXPECT_EQ(e.wlasne(QStringLiteral("SELECT ID_OKRESU || ' ' || COALESCE(OPIS, '-') FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(),
              QStringLiteral("3 -"));
    // The grid shows the postings as stored; answering No then saves the head alone.
    d->queDataDek->first();
    // The dataset must not keep the new period it tried to write.
    EXPECT_EQ(d->queDataDek->fieldByName(QStringLiteral("ID_OKRESU")).asInteger(), 3);
    // The head is still being edited with the new description in it. Answering No leaves the
    // period at 3, so the trigger has nothing to object to.
    e.boxes.answer(Button::No);
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT ID_OKRESU, OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("3 Nowy opis")});
    EXPECT_EQ(e.wiersze(QStringLiteral("SELECT DISTINCT ID_OKRESU FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}),
              QStringList{QStringLiteral("3")});
}

TEST(DokumentEdycja, ADocumentAnotherSessionIsChangingIsRefusedInPolish)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    TfrmDokumentyDane *d = e.otworz(dok, true);
    e.wpisz(d->edtTresc, QStringLiteral("Mój opis"));
    {
        // A second connection changes the same row and does not commit, which keeps the row locked
        // until the rollback below.
        testenv::Connection inna(e.inst.companyDb);
        fb::executeQuery(&inna.db, &inna.tr, QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'Cudzy' WHERE ID = ?"), {dok});
        d->actZapisz->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frmDokumentyDane);
        // Because the editor's transaction does not wait, the conflict comes back at once and is
        // shown as the application's own message.
        EXPECT_EQ(e.boxes.last().text, CIBWyjatek::sKonfliktBlokady());
        EXPECT_TRUE(d->queDok()->isEditing());
        // A refused save must not cost the user the typed text.
        EXPECT_EQ(d->edtTresc->toPlainText(), QStringLiteral("Mój opis"));
        // Frees the row, so the same save can be repeated and succeed with nothing typed again.
        inna.tr.rollback();
    }
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(), QStringLiteral("Mój opis"));
}

// First the two users change different fields and both changes stay. Then they change the same
// field, and the later save is refused, shows the stored values and leaves it to the user to type
// again.
TEST(DokumentEdycja, TwoUsersOnOneDocumentKeepBothChangesOrTheSecondIsTold)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'Stary' WHERE ID = ?"), {dok});
    // Reads the table anew on each call, so it tells what is stored and not what the editor shows.
    auto opis = [&] { return e.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(); };

    // The other user changes the description and saves; this one blocks the document and saves.
    TfrmDokumentyDane *d = e.otworz(dok, true);
    // Stored while the editor is open, after it has read the old description; saving the whole old
    // row would bring 'Stary' back.
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'Cudzy' WHERE ID = ?"), {dok});
    d->actZablokuj->trigger();
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(opis(), QStringLiteral("Cudzy")) << "the other user's description stays";
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT ZABLOKOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);

    // Both change the description: the second save writes nothing and says so.
    d = e.otworz(dok, true);
    // Now the other user changes the very field this editor is about to change, so the value it
    // started from is no longer the stored one.
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'Jeszcze inny' WHERE ID = ?"), {dok});
    e.wpisz(d->edtTresc, QStringLiteral("Mój opis"));
    e.boxes.clear();
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmDokumentyDane);
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Dokument został zmieniony przez innego użytkownika. Zmiany nie zostały "
                                                  "zapisane; pokazano zapisane dane."));
    // The editor stays open with nothing saved.
    EXPECT_EQ(d->iZapisano, 0);
    EXPECT_EQ(opis(), QStringLiteral("Jeszcze inny"));
    EXPECT_EQ(d->edtTresc->toPlainText(), QStringLiteral("Jeszcze inny")) << "the stored values are shown";
    // Still set from the first part of the test, where the document was blocked and saved.
    EXPECT_TRUE(d->chbZablokowany->isChecked());

    // Typed again over what is stored, the save goes through.
    e.wpisz(d->edtTresc, QStringLiteral("Mój opis"));
    // Succeeds because the editor now starts from the stored values it has just shown.
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(opis(), QStringLiteral("Mój opis"));
}

TEST(DokumentEdycja, OperationDatesAfterTheDocumentDateAreReplacedOrRefused)
{
    for (Button odpowiedz : {Button::No, Button::Yes}) {
        SCOPED_TRACE(int(odpowiedz));
        Edycja e;
        const int dok = e.dokument(3, 5);
        // The document is dated 10 March and entered on 12 March, so the check of those two dates
        // passes and only the operation date can stop the save.
        e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET DATA_DOKUMENTU = ?, DATA_WPROWADZENIA = ? WHERE ID = ?"),
              {QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), QDateTime(QDate(ksiegi::kRok, 3, 12), QTime(0, 0)), dok});
        const int dek = e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1.00"));
        // 11 March is later than the document date of 10 March, though earlier than the entry
        // date; the comparison must be with the former.
        e.sql(QStringLiteral("UPDATE JV_DEKRETY SET DATA_OP_GOSP = ? WHERE ID = ?"), {QDateTime(QDate(ksiegi::kRok, 3, 11), QTime(9, 0)), dek});
        TfrmDokumentyDane *d = e.otworz(dok, true);
        // Any change will do; it makes the head one that has something to save.
        e.wpisz(d->edtTresc, QStringLiteral("x"));
        e.boxes.answer(odpowiedz);
        d->actZapiszTylko->trigger();
        EXPECT_EQ(e.boxes.boxes().front().caption, QStringLiteral("Znaleziono błąd"));
        EXPECT_EQ(e.boxes.boxes().front().text,
                  QStringLiteral("Znaleziono dekrety, których data operacji gospodarczej jest większa od daty dokumentu. "
                                 "Zastąpić tą datę datą 10/03/%1?").arg(ksiegi::kRok));
        if (odpowiedz == Button::No) {
            EXPECT_EQ(e.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. W dekratach "
                                                          "występują pozycje gdzie data operacji gospodarczej jest większa od "
                                                          "daty dokumentu !\n"));
            EXPECT_EQ(d->iZapisano, 0);
        } else {
            // After Yes the question is the only box: the dates are replaced and the save goes on
            // without an error list.
            EXPECT_EQ(e.boxes.count(), 1);
            EXPECT_EQ(d->iZapisano, 1);
            // The posting's date has become the document's own, 10 March.
            EXPECT_EQ(e.wlasne(QStringLiteral("SELECT DATA_OP_GOSP FROM JV_DEKRETY WHERE ID = ?"), {dek}).toDateTime().date(),
                      QDate(ksiegi::kRok, 3, 10));
        }
    }
}

// A posting with a settlement account on both sides is split in two, so that each part carries one
// of them. The test runs the check twice, as the second run must find nothing more to split.
TEST(DokumentEdycja, DoubleSettlementPostingsSplitOnceIntoTheirSides)
{
    Edycja e;
    const int kontr = e.kontrahent(QStringLiteral("00001"), QStringLiteral("Hurtownia"));
    // Ties accounts under 202 and 203 to the same contractor, which makes both of them settlement
    // accounts for this check.
    for (const char *s : {"202", "203"})
        e.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ? WHERE ID = ?"), {kontr, e.konto(QLatin1String(s), 0, 1, 1, 2)});
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("40.00"));
    // Only its credit side is a settlement account, so this posting must stay whole.
    e.dekret(dok, 2, QStringLiteral("490"), QStringLiteral("203"), QStringLiteral("7.00"));
    TfrmDokumentyDane *d = e.otworz(dok, true);
    for (int raz = 0; raz < 2; ++raz) {
        e.boxes.answer(Button::Yes);
        d->actSprawdzRozrach->trigger();
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Kontrola kont."));
        // Posting 1 keeps the credit side 203, and its debit side 202 becomes a new posting 3 with
        // the same 40.00. Posting 2 is unchanged, and both rounds expect the same rows.
        EXPECT_EQ(e.wlasneWiersze(QStringLiteral("SELECT LP, COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA FROM JV_DEKRETY "
                                                 "WHERE ID_DOKUMENTU = ? ORDER BY LP, ID_KONTO_MA"), {dok}),
                  (QStringList{QStringLiteral("1  203 40.00"), QStringLiteral("2 490 203 7.00"), QStringLiteral("3 202  40.00")}));
    }
    d->queDataDek->fetchAll();
    EXPECT_EQ(d->queDataDek->recordCount(), 3);
}

// The debit side of a split takes its transfer postings with it: the rule makes no second one.
TEST(DokumentEdycja, ASplitPostingKeepsItsOneTransferPosting)
{
    Edycja e;
    const int kontr = e.kontrahent(QStringLiteral("00001"), QStringLiteral("Hurtownia"));
    for (const char *s : {"202", "203"})
        e.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ? WHERE ID = ?"), {kontr, e.konto(QLatin1String(s), 0, 1, 1, 2)});
    // The rule says that a debit on 202 makes a further posting with a debit on 490.
    e.sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, DODAL, DATA_DODANIA, AKTYWNY, "
                         "WYLACZ_5_NA_4) VALUES (GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1), '202', 'WN', '490', 'WN', 'TEST', "
                         "CURRENT_TIMESTAMP, 1, 0)"));
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("40.00"));
    // The rule has already worked when the posting was stored: the posting itself and its transfer
    // make two.
    ASSERT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 2);
    TfrmDokumentyDane *d = e.otworz(dok, true);
    e.boxes.answer(Button::Yes);
    d->actSprawdzRozrach->trigger();
    // The join shows for each transfer posting the debit account of the posting it comes from.
    // Posting 2 must name 202, so it now hangs on the new debit part, LP 3, and no longer on LP 1,
    // whose debit side is empty. A fourth row would mean the rule had made another transfer.
    EXPECT_EQ(e.wlasneWiersze(QStringLiteral(
                  "SELECT d.LP, COALESCE(d.NAZWA_WN, '-'), COALESCE(d.NAZWA_MA, '-'), COALESCE(z.NAZWA_WN, '-') "
                  "FROM JV_DEKRETY d LEFT JOIN JV_DEKRETY z ON z.ID = d.ID_PRZENIESIENIA WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                              {dok}),
              (QStringList{QStringLiteral("1  203 -"), QStringLiteral("2 490  202"), QStringLiteral("3 202  -")}));
}

// Cloning a posting is adding one: without the add/change right it is refused like an add.
TEST(DokumentEdycja, CloningAPostingNeedsTheAddRight)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("5.00"));
    // Opened before the user is changed, so the right is checked when the action is used and not
    // only on opening.
    TfrmDokumentyDane *d = e.otworz(dok, true);
    {
        // The users and their rights are kept in a separate database, so they need a connection of
        // their own.
        testenv::Connection c(e.inst.adminDb);
        // Serves both for the queries and for the inserts; an insert returns no row and gives an
        // invalid value, which is ignored.
        auto wartosc = [&](const QString &t, const QVariantList &p) {
            fb::Sql s(&c.db, &c.tr);
            s.setSql(t);
            for (int i = 0; i < p.size(); ++i)
                s.params()[i].setValue(p[i]);
            s.execQuery();
            return s.open() && !s.eof() ? s.field(0).value() : QVariant();
        };
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE"), {}).toInt();
        wartosc(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                               "VALUES (?, 'JAN', 'x', 1, 'Jan', 'Nowak', 'ADMIN', CURRENT_TIMESTAMP)"), {id});
        const int forma = wartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_FORM_ID, 1) FROM RDB$DATABASE"), {}).toInt();
        wartosc(QStringLiteral("INSERT INTO AD_FORM (ID, FORM, UZYTKOWNIK_ID, NAZWA) VALUES (?, 'TfrmDokumentyDane', 0, 'x')"), {forma});
        // The rights for this window are viewing 1 and editing, adding and deleting 0.
        wartosc(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                               "VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), ?, ?, 1, 0, 0, 0)"), {forma, id});
        // Committed before the user is switched, as rights read through another transaction would
        // not include uncommitted rows.
        c.tr.commit();
        dmMain->UstalUzytkownikID(id);
    }
    // Makes sure the rights entered above are in force; otherwise the refusal below could have
    // another cause.
    ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmDokumentyDane")), 0);
    e.boxes.clear();
    d->actKlonujDekret->trigger();
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(e.boxes.last().text, dmMain->sBrakDopisuEdycji);
    EXPECT_TRUE(d->isEnabled()) << "no posting editor was opened";
    // The current user is kept in the shared dmMain, so it is put back to 0.
    dmMain->UstalUzytkownikID(0);
}

// The panel takes a starting balance and its side and works out, from the postings on accounts
// beginning with the typed text, what remains and on which side. Here 130 has 30.00 on debit and
// 5.00 on credit.
TEST(DokumentEdycja, TheBalancePanelProposesTheAmountThatSettlesTheAccount)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("30.00"));
    e.dekret(dok, 2, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("5.00"));
    TfrmDokumentyDane *d = e.otworz(dok, true);
    d->actSaldo->trigger();
    ASSERT_FALSE(d->pnlSaldo->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), d->edtSaldoKonto);
    struct Przypadek {
        bool wn;
        const char *konto, *poczatkowe, *etykieta, *saldo;
    };
    // With debit chosen, debits are subtracted and credits added; with credit chosen it is the
    // reverse, 100 + 30 - 5 = 125. Starting from 10 gives 10 - 30 + 5 = -15, shown as 15,00 with
    // the label turned to the other side.
    const Przypadek przypadki[] = {
        {true, "13", "100", "Saldo WN", "75,00"},  // 100 - 30 + 5
        {false, "13", "100", "Saldo WN", "125,00"},
        {true, "13", "10", "Saldo MA", "15,00"},
        {true, "", "100", "Saldo WN", "100,00"}, // no account matches nothing
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.konto);
        (c.wn ? d->rbSaldoWN : d->rbSaldoMA)->setChecked(true);
        d->edtSaldoKonto->setText(QString::fromLatin1(c.konto));
        e.wpisz(d->edtSaldoKwota, QString::fromLatin1(c.poczatkowe));
        // Leaves the amount field first, so that its text has been taken over before the balance
        // is computed.
        d->Grid->setFocus();
        d->actPrzeliczSaldo->trigger();
        EXPECT_EQ(d->lblSaldo->text(), QLatin1String(c.etykieta));
        EXPECT_EQ(d->edtSaldoSaldo->toPlainText(), QString::fromUtf8(c.saldo));
    }
    // The same balance as a number, still that of the last case, where no posting matched.
    EXPECT_EQ(d->dSaldoPanelu().toString(), QStringLiteral("100.00"));
    // The conversion drops the spaces and the currency and takes a comma or a point as the decimal
    // mark; text without a number gives 0.
    EXPECT_EQ(TfrmDokumentyDane::dKwotaZTekstu(QStringLiteral("1 234,56 zł")), 1234.56);
    EXPECT_EQ(TfrmDokumentyDane::dKwotaZTekstu(QStringLiteral("-12.5")), -12.5);
    EXPECT_EQ(TfrmDokumentyDane::dKwotaZTekstu(QStringLiteral("abc")), 0);
    d->actSaldo->trigger();
    EXPECT_TRUE(d->pnlSaldo->isHidden());
}

TEST(DokumentEdycja, ANarrowedEditorShowsTheMatchingPostingsUntilSorted)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    // The invoice number holds an apostrophe, which would end a text literal if it were put into a
    // query as it is.
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1.00"), QStringLiteral("FV/12'A"));
    e.dekret(dok, 2, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("2.00"), QStringLiteral("FV/13"));
    e.dekret(dok, 3, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("3.00"), QStringLiteral("fv/12'a/k"));
    // Matches without regard to case and also where the number goes on after the text: postings 1
    // and 3 fit, FV/13 does not.
    TfrmDokumentyDane *d = e.otworz(dok, true, QStringLiteral("NR_RACH"), QStringLiteral("fv/12'A"));
    d->queDataDek->fetchAll();
    EXPECT_EQ(d->queDataDek->recordCount(), 2);
    EXPECT_TRUE(d->chbPodpowiedz->isVisibleTo(d));
    EXPECT_EQ(d->chbPodpowiedz->text(), QStringLiteral("Zawężenie do :[fv/12'A]"));
    EXPECT_EQ(d->m_lista.sSzukana, QStringLiteral("NR_RACH"));
    // Sorting by the amount, descending on the second click, shows them all.
    d->vKliknietoTytul(3);
    d->vKliknietoTytul(3);
    d->queDataDek->fetchAll();
    // Sorting drops the narrowing, so the posting left out before is back.
    EXPECT_EQ(d->queDataDek->recordCount(), 3);
    EXPECT_FALSE(d->chbPodpowiedz->isVisibleTo(d));
    EXPECT_FALSE(d->m_lista.bRosnaco);
    d->queDataDek->first();
    EXPECT_EQ(d->queDataDek->fieldByName(QStringLiteral("KWOTA")).asDecimal().toString(), QStringLiteral("3.00"));
    // Renumbering follows the order shown.
    e.boxes.answer(Button::Yes);
    // The numbers are given in the order of the grid, largest amount first: the posting of 3.00
    // goes from LP 3 to 1 and that of 1.00 from 1 to 3.
    d->actRenumeracja->trigger();
    EXPECT_EQ(e.wlasneWiersze(QStringLiteral("SELECT LP, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("1 3.00"), QStringLiteral("2 2.00"), QStringLiteral("3 1.00")}));
}

// Goes through the head with the keyboard alone, as a user entering documents does, and ends with
// the list getting its window back.
TEST(DokumentEdycja, TheKeyboardWalksTheHeadAndSavesIt)
{
    Edycja e;
    TfrmDokumentyDane *d = e.otworz(-1, false);
    ASSERT_EQ(QApplication::focusWidget(), d->cmbKod);
    QWidget *kolejne[] = {d->cmbOkres, d->edtIndeksDok, d->edtWprowadzenia, d->edtDokumentu};
    for (QWidget *w : kolejne) {
        // The key goes to whatever has the focus, so one wrong step makes the following ones fail
        // too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d->edtTresc);
    QTest::keyClicks(d->edtTresc, QStringLiteral("Z klawiatury"));
    // Ctrl+S saves and closes the editor.
    QTest::keyClick(d->edtTresc, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    // Needs no condition, as this is the only document in the books of the test.
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY")).toString(), QStringLiteral("Z klawiatury"));
    EXPECT_GT(e.lista->property("Tag").toInt(), 0);
    EXPECT_TRUE(e.lista->isEnabled());
}

TEST(DokumentEdycja, TheHeadAloneHasNoPostingsPanel)
{
    Edycja e;
    // Opens the short form of the editor without a list query; 0 is returned when it opens and the
    // window is then found through the global pointer.
    ASSERT_EQ(dmFinanse->iDokumentKsiegowyGlowka(e.lista, nullptr, -1), 0);
    QCoreApplication::processEvents();
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->bPelneOkno);
    EXPECT_FALSE(d->gbxDekrety->isVisibleTo(d));
    EXPECT_FALSE(d->btnZapiszTylko->isVisibleTo(d));
    EXPECT_EQ(d->size(), QSize(900, 300));
    EXPECT_EQ(QApplication::focusWidget(), d->cmbKod);
    e.boxes.clear();
    // Adding a posting is switched off in this form: there is no message, and the head is not
    // saved first as it would be in the full window.
    d->actDodajDekret->trigger();
    EXPECT_EQ(e.boxes.count(), 0);
    EXPECT_EQ(d->queDok()->state(), fb::DataSetState::Insert);
}

TEST(DokumentEdycja, OpeningADocumentThatIsGoneIsRefused)
{
    Edycja e;
    // Called directly and not through otworz(), which would throw on the negative result expected
    // here.
    EXPECT_EQ(dmFinanse->iDokumentKsiegowyTekst(e.lista, e.queLista, 999999, true, QString(), QString()), -1);
    EXPECT_EQ(e.boxes.last().text, QStringLiteral("Wskazany dokument nie istnieje w systemie JV."));
    EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Błąd"));
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_TRUE(e.lista->isEnabled());
    // The query made for the single document must not stay behind as a child of the list after the
    // refusal.
    EXPECT_FALSE(e.lista->findChild<QObject *>(QStringLiteral("queSingleDok")));
}

// Pictures of the editor, on request.
KELM_PICTURE(DokumentEdycja, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Edycja e;
    TfrmDokumentyDane *d = e.otworz(-1, false);
    QCoreApplication::processEvents();
    // Taken from the main window, so the picture also shows the frame the editor sits in.
    EXPECT_TRUE(e.glowne->grab().save(folder + QStringLiteral("/dokument-nowy.png")));
    // The new document is not saved: if closing asks about it, the fallback answers No.
    d->close();
    const int dok = e.dokument(3, 5);
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET OPIS = 'Polecenie księgowania za marzec' WHERE ID = ?"), {dok});
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("1250.00"));
    e.dekret(dok, 2, QStringLiteral("401-13"), QStringLiteral("130"), QStringLiteral("310.45"));
    e.dekret(dok, 3, QStringLiteral("990"), QString(), QStringLiteral("12.00"));
    // Stores the sums in the head before the editor opens, so the picture shows them agreeing with
    // the postings.
    e.sql(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    d = e.otworz(dok, true);
    d->actSaldo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.glowne->grab().save(folder + QStringLiteral("/dokument-dekrety.png")));
}

} // namespace
