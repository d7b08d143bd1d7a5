// Document control: account circles over all documents and over one, the six-circle limit,
// empty circles, the transfer check with and without rules, and the output account a
// transfer rule asks for.

#include "testing/ksiegi.h"

#include "corelib/printing/tfrmpreview.h"
#include "ledger/core/tfrmdokumentykontrola.h"
#include "printouts/crep.h"
#include "printouts/tfrmselect.h"

#include "testing/klawiatura.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// The fixture's chart with three documents: in order, out of order (the 501 posting 90.00),
// and one without postings; the owner's documents dataset over them.
struct Kontrola : Ksiegi {
    // Created last in the constructor and deleted by hand in the destructor, once the windows
    // inside it are gone; otworz() looks for the control window here.
    ui::MdiMainWindow *glowne = nullptr;
    // Stands for the window that opened the control. It is disabled while the control window is
    // open, and the tests read isEnabled() to see that it is given back.
    QWidget wlasciciel;
    fb::Query dokumenty;
    // All three stay 0 when the fixture is built with false, so tests that do so make their own
    // documents or need none.
    int dokDobry = 0, dokZly = 0, dokPusty = 0;

    // Rows first, then the commit, then the dataset, then the main window. A test that adds
    // documents after this has to close and reopen the dataset, as it was opened before they
    // existed.
    explicit Kontrola(bool bZDokumentami = true)
    {
        if (bZDokumentami) {
            dokDobry = dokument();
            // These two postings put 100.00 on each of the default circles (401 debit, 501 debit,
            // 490 credit), so the circles agree and the document is in order.
            dekret(dokDobry, 1, QStringLiteral("401"), QStringLiteral("130"), QStringLiteral("100.00"));
            dekret(dokDobry, 2, QStringLiteral("501"), QStringLiteral("490"), QStringLiteral("100.00"));
            dokZly = dokument();
            dekret(dokZly, 1, QStringLiteral("401"), QStringLiteral("130"), QStringLiteral("100.00"));
            // Circle 1 gets 100.00 here but circles 2 and 3 only 90.00. Each posting still
            // balances on its own, so both document sums are 190.00 and only the circles show the
            // difference.
            dekret(dokZly, 2, QStringLiteral("501"), QStringLiteral("490"), QStringLiteral("90.00"));
            dokPusty = dokument();
        }
        // Commits the rows while keeping the transaction context, so the dataset opened below can
        // go on using the same transaction.
        dmMain->tsnGlowna->commitRetaining();
        dmMain->vPrzydzielDane(&dokumenty, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dokumenty.setSql(QStringLiteral("SELECT ID, NUMER_DOK, OPIS, DATA_DOKUMENTU FROM JV_DOKUMENTY ORDER BY ID"));
        dokumenty.open();
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // Qt gives keyboard focus only inside the active window, and the test that types keys
        // checks which widget holds it.
        QApplication::setActiveWindow(glowne);
    }
    // The control window was handed the owner and the dataset, so it has to go before either of
    // them: children closed, their deletion carried out, main window deleted, and the dataset
    // closed last.
    ~Kontrola()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // No event loop runs here, so objects waiting on deleteLater() would outlive the main
        // window's deletion unless their events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        dokumenty.close();
    }
    // bJeden chooses between checking one document, the dataset's current row, and checking all of
    // them. The result is null if no window of that name opened, so callers assert it before use.
    TfrmDokumentyKontrola *otworz(bool bJeden)
    {
        dmFinanse->vDokumentyKontrolaMDI(&wlasciciel, &dokumenty, bJeden);
        return qobject_cast<TfrmDokumentyKontrola *>(glowne->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")));
    }
    // One line per circle: object name, a space, title, text, side. The title carries its own
    // spaces, so "gbxKrag0", " KRĄG 1 " and "401;" with the debit button checked give "gbxKrag0
    // KRĄG 1 401; WN".
    static QStringList teksty(TfrmDokumentyKontrola *o)
    {
        QStringList t;
        for (const TfrmDokumentyKontrola::Krag &k : o->kregi())
            t << k.gbx->objectName() + QLatin1Char(' ') + k.gbx->title() + k.edt->toPlainText()
                     + (k.rbWN->isChecked() ? QStringLiteral(" WN") : QStringLiteral(" MA"));
        return t;
    }
    // The result rows as the grid shows them (amounts in the Polish form), fields joined by " ".
    static QStringList wynik(TfrmDokumentyKontrola *o, const QStringList &pola)
    {
        QStringList w;
        fb::Query *q = o->queKrag;
        // A closed query gives the same empty list as an open one without rows; a test that cares
        // about the difference has to ask active() itself.
        if (!q->active())
            return w;
        // Walks the window's own result dataset, not a copy, and so leaves it at its end.
        for (q->first(); !q->eof(); q->next()) {
            QStringList r;
            for (const QString &p : pola)
                r << q->fieldByName(p).displayText();
            w << r.join(QLatin1Char(' '));
        }
        return w;
    }
};

// The default circles are run over all three documents, then run again with one circle's text
// changed, and at the end the owner must be usable again.
TEST(KontrolaDokumentow, CirclesOverAllDocumentsListTheOneOutOfOrderWithItsSums)
{
    Kontrola k;
    // Puts the owner's dataset on a known row before the window opens, so the check can be held to
    // bringing it back there.
    k.dokumenty.locate(QStringLiteral("ID"), k.dokPusty);
    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(k.wlasciciel.isEnabled());
    EXPECT_EQ(o->caption(), QStringLiteral("KONTROLA DOKUMENTÓW "));
    EXPECT_EQ(Kontrola::teksty(o), (QStringList{QStringLiteral("gbxKrag0  KRĄG 1 401; WN"), QStringLiteral("gbxKrag1  KRĄG 2 501; WN"),
                                                QStringLiteral("gbxKrag2  KRĄG 3 490; MA")}));
    o->actPrzelicz->trigger();
    // The texts of unexpected boxes go into the failure message, since a refusal would otherwise
    // show only as a wrong count.
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsWynik);
    // The list begins with 0 and the found ids follow, so one bad document gives "0,<id>". The
    // document in order and the one without postings must both be absent.
    EXPECT_EQ(o->sDokumentyId, QStringLiteral("0,%1").arg(k.dokZly));
    // Both sums are 100.00 + 90.00 = 190,00. The circle columns are 100,00 from 401 debit, 90,00
    // from 501 debit and 90,00 from 490 credit.
    EXPECT_EQ(Kontrola::wynik(o, {QStringLiteral("ID"), QStringLiteral("SUMA_WINIEN"), QStringLiteral("SUMA_MA"),
                                  QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}),
              QStringList{QStringLiteral("%1 190,00 190,00 100,00 90,00 90,00").arg(k.dokZly)});
    EXPECT_EQ(o->queKrag->fieldByName(QStringLiteral("K1")).displayLabel, QStringLiteral("Krąg 1"));
    // The owner's dataset is back on its row.
    EXPECT_EQ(k.dokumenty.fieldByName(QStringLiteral("ID")).asInteger(), k.dokPusty);

    // A circle whose text lacks the last ";" ignores what follows it, in the check and in the sums.
    o->kregi()[1].edt->setPlainText(QStringLiteral("401;501"));
    o->actPrzelicz->trigger();
    // Only "401;" counts in the second circle, so K2 becomes 100,00; had 501 counted too it would
    // be 190,00. K3 is still 90,00, which keeps the document in the result.
    EXPECT_EQ(Kontrola::wynik(o, {QStringLiteral("ID"), QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}),
              QStringList{QStringLiteral("%1 100,00 100,00 90,00").arg(k.dokZly)});

    o->actAnuluj->trigger();
    // Carries out the closed window's pending deletion before the owner's state is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(k.wlasciciel.isEnabled());
}

// The same fixture in one-document mode: first the document in order, then the one out of order,
// each in a window of its own.
TEST(KontrolaDokumentow, OneDocumentListsItsCirclePostingsAndNothingWhenInOrder)
{
    Kontrola k;
    k.dokumenty.locate(QStringLiteral("ID"), k.dokDobry);
    TfrmDokumentyKontrola *o = k.otworz(true);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->caption(), QStringLiteral("KONTOLA W RAMCH DOKUMENTU T"));
    o->actPrzelicz->trigger();
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsDane) << "nothing found: the input page stays";
    EXPECT_EQ(k.boxes.count(), 0);
    // With nothing found the result query stays closed, which wynik() alone could not tell from an
    // open query without rows.
    EXPECT_FALSE(o->queKrag->active());
    o->actAnuluj->trigger();
    // The next window is looked up by the same name, so the first one must be really gone before
    // it opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    k.dokumenty.locate(QStringLiteral("ID"), k.dokZly);
    o = k.otworz(true);
    ASSERT_NE(o, nullptr);
    o->actPrzelicz->trigger();
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsWynik);
    // In this mode the rows are the document's postings with both accounts, not one row per
    // document with circle sums; the amounts 100,00 and 90,00 show where the circle breaks.
    EXPECT_EQ(Kontrola::wynik(o, {QStringLiteral("ID"), QStringLiteral("LP"), QStringLiteral("NAZWA_WN"), QStringLiteral("KWOTA"),
                                  QStringLiteral("NAZWA_MA")}),
              (QStringList{QStringLiteral("%1 1 401 100,00 130").arg(k.dokZly), QStringLiteral("%1 2 501 90,00 490").arg(k.dokZly)}));
    // Ctrl+D opens nothing in one-document mode; Enter goes back to the editor.
    o->actDokument->trigger();
    // The one child counted is the control window itself.
    EXPECT_EQ(k.glowne->mdiChildCount(), 1);
    // The event is sent straight to the grid, so this part does not depend on which widget has the
    // focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(o->grdWynik, &enter);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(k.glowne->findMdiChild(QStringLiteral("TfrmDokumentyKontrola")), nullptr);
    EXPECT_TRUE(k.wlasciciel.isEnabled());
}

// No documents are needed: the limit, the empty-circle check and the clearing all concern the
// input page alone.
TEST(KontrolaDokumentow, SixCirclesAtMostEachNamedOnceAndNoneLeftEmpty)
{
    Kontrola k(false);
    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    // Three default circles plus three added ones make exactly six, which must still pass without
    // a box.
    for (int i = 0; i < 3; ++i)
        o->actDodajKrag->trigger();
    EXPECT_EQ(o->kregi().size(), 6);
    EXPECT_EQ(k.boxes.count(), 0);
    o->actDodajKrag->trigger();
    EXPECT_EQ(o->kregi().size(), 6);
    // An assertion rather than an expectation, because the lines below read the last box.
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Można zdefiniować maksymalnie 6 kręgów"));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(k.boxes.last().icon, testenv::Icon::Error);

    // Every empty circle gets its own box and nothing is computed.
    k.boxes.clear();
    o->actPrzelicz->trigger();
    // Circles 1 to 3 carry their default texts, so only the three added ones are named, in order.
    EXPECT_EQ(k.boxes.texts(), (QStringList{QStringLiteral("Krąg  KRĄG 4  nie może być pusty"),
                                            QStringLiteral("Krąg  KRĄG 5  nie może być pusty"),
                                            QStringLiteral("Krąg  KRĄG 6  nie może być pusty")}));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd kręgu."));
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsDane);

    // The active circle is the one entered last; numbering restarts only after clearing.
    o->vUstawAktywnyKrag(o->kregi()[4].rbMA);
    // The circle was made active through its credit button, not its text, yet the active text must
    // be the one belonging to the same circle.
    EXPECT_EQ(o->edtAktywny(), o->kregi()[4].edt);
    // Answers are queued before the action, because the question is put and answered while the
    // action is still running.
    k.boxes.answer(Button::No);
    o->actCzyscKrag->trigger();
    EXPECT_EQ(o->kregi().size(), 6);
    k.boxes.answer(Button::Yes);
    o->actCzyscKrag->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Usunąć wszystkie kręgi ?"));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Potwierdzenie."));
    EXPECT_TRUE(o->kregi().isEmpty());
    // The text fields went with their circles, so no active one may be remembered.
    EXPECT_EQ(o->edtAktywny(), nullptr);
    o->actDodajKrag->trigger();
    ASSERT_EQ(o->kregi().size(), 1);
    // After clearing, names count from 0 again and the new circle starts on the debit side.
    EXPECT_EQ(o->kregi()[0].gbx->objectName(), QStringLiteral("gbxKrag0"));
    EXPECT_TRUE(o->kregi()[0].rbWN->isChecked());
}

// The window's keys typed with the keyboard in a circle's text, where the text field would
// otherwise take Shift+Del (cut) and Ctrl+Del (delete a word) for itself.
TEST(KontrolaDokumentow, TheWindowsKeysWorkWithTheKeyboardInACirclesText)
{
    using klawiatura::fokus;
    using klawiatura::klawisz;
    Kontrola k;
    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->kregi().size(), 3);
    // Valid only while the circles exist; it is not used after the last step below removes them.
    QPlainTextEdit *drugi = o->kregi()[1].edt;
    klawiatura::kliknijW(drugi);
    // The keys below go to whatever has the focus, so the test stops here if the click did not
    // give it to the circle's text.
    ASSERT_EQ(fokus(), drugi);
    // With the cursor at the start there is a word to its right, so a Ctrl+Del reaching the text
    // field would delete it and show in the next check.
    drugi->moveCursor(QTextCursor::Start);

    // Ctrl+Del brings the input page forward and leaves the text whole.
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(drugi->toPlainText(), QStringLiteral("501;"));
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsDane);

    // Shift+Del asks before removing every circle; No keeps them and the text.
    drugi->selectAll();
    // The whole text is selected at this point, so a cut taken by the field would leave it empty.
    // The answer has to be ready before the key is pressed.
    k.boxes.answer(Button::No);
    klawisz(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Usunąć wszystkie kręgi ?")});
    ASSERT_EQ(o->kregi().size(), 3);
    EXPECT_EQ(drugi->toPlainText(), QStringLiteral("501;"));

    // From the result grid Ctrl+Del goes back to the input page.
    klawisz(Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R computes the circles; the fixture's document out of order gives a result, so the
    // result page comes forward and its grid takes the focus.
    ASSERT_EQ(o->pgcStrony->currentWidget(), o->tsWynik) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fokus(), o->grdWynik);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(o->pgcStrony->currentWidget(), o->tsDane);

    // Ins in a circle's text adds a circle and puts the keyboard into it; Shift+Del answered Yes
    // then removes them all.
    klawiatura::kliknijW(o->kregi()[0].edt);
    klawisz(Qt::Key_Insert);
    ASSERT_EQ(o->kregi().size(), 4);
    EXPECT_EQ(fokus(), o->kregi()[3].edt);
    // Drops the earlier question with the same wording, so the list below holds only the one asked
    // now.
    k.boxes.clear();
    k.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Usunąć wszystkie kręgi ?")});
    EXPECT_TRUE(o->kregi().isEmpty());
}

// Two documents with the same 401-12 posting, one entered with the transfer rule off and one with
// it on; only the first may be listed.
TEST(KontrolaDokumentow, TransferControlNeedsARuleAndListsAPostingWithoutItsTransfer)
{
    Kontrola k(false);
    // Switched off, the rule makes no transfer posting for the first document.
    k.sql(QStringLiteral("UPDATE JV_PRZENIESIENIE SET AKTYWNY = 0"));
    const int bez = k.dokument();
    k.dekret(bez, 1, QStringLiteral("401-12"), QStringLiteral("130"), QStringLiteral("75.50"));
    k.sql(QStringLiteral("UPDATE JV_PRZENIESIENIE SET AKTYWNY = 1"));
    const int z = k.dokument();
    k.dekret(z, 1, QStringLiteral("401-12"), QStringLiteral("130"), QStringLiteral("75.50"));
    // One posting was entered by hand, so a count of 2 proves that the rule added its own to this
    // document.
    ASSERT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {z}).toInt(), 2);
    dmMain->tsnGlowna->commitRetaining();
    // The constructor opened the dataset before these documents existed.
    k.dokumenty.close();
    k.dokumenty.open();

    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    // A rule is written as account and side pairs: the first pair is what the rule watches for,
    // the rest what it must produce.
    EXPECT_EQ(o->lstPrzeniesienia, QStringList{QStringLiteral("401-aa;WN;501-aa;WN;")});
    o->rbPrzeniesienia->click();
    // One box for the one rule, ticked from the start, since the run below works without touching
    // it. The circles disappear meanwhile.
    ASSERT_EQ(o->chkPrzeniesienia.size(), 1);
    EXPECT_TRUE(o->kregi().isEmpty());
    o->actPrzelicz->trigger();
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Only the posting lacking its transfer is listed, with its amount; the second document has
    // its 501 posting and stays out.
    EXPECT_EQ(Kontrola::wynik(o, {QStringLiteral("ID"), QStringLiteral("LP"), QStringLiteral("NAZWA_WN"), QStringLiteral("KWOTA")}),
              QStringList{QStringLiteral("%1 1 401-12 75,50").arg(bez)});

    // No rule ticked: refused.
    o->chkPrzeniesienia[0]->setChecked(false);
    o->actPrzelicz->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Brak zdefiniowanych lub wybranych przeniesień"));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd"));
    // Back to circles: the default circles again.
    o->rbKrag->click();
    // The circles were removed on switching to transfers, so these are built anew with the default
    // texts.
    EXPECT_EQ(o->kregi().size(), 3);
    o->actAnuluj->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Without any rule.
    k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
    dmMain->tsnGlowna->commitRetaining();
    o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    o->rbPrzeniesienia->click();
    k.boxes.clear();
    o->actPrzelicz->trigger();
    // Having no rules at all gets the same refusal as having none ticked.
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Brak zdefiniowanych lub wybranych przeniesień")});
}

// Exercises the static functions behind the transfer check on postings made in memory: first the
// output account a pattern gives, then whether a document holds it.
TEST(KontrolaDokumentow, ARuleAsksForTheOutputItsPatternGivesWithTheSameAmount)
{
    using K = TfrmDokumentyKontrola;
    // Letters stand for the characters found at their place: in 401-12 A is 1 and B is 2, so BA
    // gives 21.
    EXPECT_EQ(K::sKontoWyjsciowe(QStringLiteral("401-AB"), QStringLiteral("501-BA"), QStringLiteral("401-12")), QStringLiteral("501-21"));
    // A repeated letter passes its characters on in order, so AA gives 12 and not 11.
    EXPECT_EQ(K::sKontoWyjsciowe(QStringLiteral("401-AA"), QStringLiteral("501-AA"), QStringLiteral("401-12")), QStringLiteral("501-12"));
    // An output without letters is taken as it stands.
    EXPECT_EQ(K::sKontoWyjsciowe(QStringLiteral("401-AB"), QStringLiteral("490"), QStringLiteral("401-12")), QStringLiteral("490"));
    // The posting judged is the first in dekrety; the others are where its outputs are looked for.
    struct Przypadek {
        const char *nazwa;
        QList<K::Dekret> dekrety;
        bool wynik;
    };
    // Builds a posting from its two sides. An empty account gets the id 0, so a one-sided posting
    // is made by passing "" for the other side.
    auto d = [](int id, const char *wn, const char *ma, const char *kwota) {
        K::Dekret p;
        p.iId = id;
        p.sWn = QLatin1String(wn);
        p.sMa = QLatin1String(ma);
        p.iKontoWn = *wn ? id : 0;
        p.iKontoMa = *ma ? id : 0;
        p.kwota = sys::Decimal::parse(QLatin1String(kwota)).value_or(sys::Decimal());
        return p;
    };
    // For a 10.00 posting on 401-12 debit this asks for 501-21 credit and 490 debit, both of
    // 10.00.
    const QString regula = QStringLiteral("401-AB;WN;501-BA;MA;490;WN;");
    // Every requested output must match in account, side and amount. Where the rule does not apply
    // the answer is true, as nothing is then missing: 401-123 is one character longer than 401-AB,
    // and 401-12 on the credit side is not the side named.
    const Przypadek przypadki[] = {
        {"both outputs present", {d(1, "401-12", "130", "10.00"), d(2, "", "501-21", "10.00"), d(3, "490", "", "10.00")}, true},
        {"second output missing", {d(1, "401-12", "130", "10.00"), d(2, "", "501-21", "10.00")}, false},
        {"output on the wrong side", {d(1, "401-12", "130", "10.00"), d(2, "501-21", "", "10.00"), d(3, "490", "", "10.00")}, false},
        {"another amount", {d(1, "401-12", "130", "10.00"), d(2, "", "501-21", "10.01"), d(3, "490", "", "10.00")}, false},
        {"the rule does not apply (other length)", {d(1, "401-123", "130", "10.00")}, true},
        {"the rule does not apply (credit side)", {d(1, "130", "401-12", "10.00")}, true},
    };
    for (const Przypadek &p : przypadki) {
        // One flag per posting, fresh for each case so that no mark carries over to the next.
        QList<bool> uzyte(p.dekrety.size(), false);
        EXPECT_EQ(K::bPrzeniesienieDekretu(p.dekrety, 0, regula, uzyte), p.wynik) << p.nazwa;
    }
    // A pattern without a fixed beginning never applies.
    QList<K::Dekret> jeden{d(1, "401-12", "130", "10.00")};
    QList<bool> uzyte(1, false);
    EXPECT_TRUE(K::bPrzeniesienieDekretu(jeden, 0, QStringLiteral("ABC-DE;WN;501-DE;WN;"), uzyte));
}

// Amounts above a thousand are used so that the grouping shows, and two documents so that the
// closing line differs from either row.
TEST(KontrolaDokumentow, TheResultPrintsEveryColumnAndTheCircleTotals)
{
    Kontrola k(false);
    const int a = k.dokument();
    // Circles of 1000, 900 and 900 here and of 10, 5 and 5 in the second document: both are out of
    // order, so both are printed.
    k.dekret(a, 1, QStringLiteral("401"), QStringLiteral("130"), QStringLiteral("1000.00"));
    k.dekret(a, 2, QStringLiteral("501"), QStringLiteral("490"), QStringLiteral("900.00"));
    const int b = k.dokument();
    k.dekret(b, 1, QStringLiteral("401"), QStringLiteral("130"), QStringLiteral("10.00"));
    k.dekret(b, 2, QStringLiteral("501"), QStringLiteral("490"), QStringLiteral("5.00"));
    dmMain->tsnGlowna->commitRetaining();
    k.dokumenty.close();
    k.dokumenty.open();
    CRep modul;
    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    o->actPrzelicz->trigger();
    // All rows are fetched before the count is read, so it does not depend on how many the grid
    // has asked for.
    o->queKrag->fetchAll();
    ASSERT_EQ(o->queKrag->recordCount(), 2);

    const QString plik = k.folder.file(QStringLiteral("kontrola.pdf"));
    QString sPozycja;
    // Set up before printing starts, because the selection dialog is worked from this callback
    // while the print action is still running. It picks the second entry and prints.
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [&sPozycja](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        s->lstWydruk->setCurrentRow(1);
        // A list too short leaves no current item; the text then stays empty and the check below
        // fails instead of the test crashing.
        sPozycja = s->lstWydruk->currentItem() ? s->lstWydruk->currentItem()->text() : QString();
        s->actPrint->trigger();
    });
    testenv::ZapisPodgladu zapis(plik);
    o->actDrukuj->trigger();
    EXPECT_TRUE(wybor.fired());
    EXPECT_TRUE(sPozycja.contains(QStringLiteral("Dokumenty wynik kontroli kręgu."))) << sPozycja.toStdString();
    EXPECT_EQ(o->lstWydruk, (QStringList{QStringLiteral("kręgu"), QStringLiteral("0"), QStringLiteral("PARAMS_END")}));

    // The checks on the printed text need an outside tool; without it the test ends with what was
    // checked so far.
    if (!testenv::requirePdftotext())
        return;
    const QString tekst = testenv::pdfLinesText(plik);
    EXPECT_TRUE(tekst.contains(QStringLiteral("WYNIK KONTROLI KRęGU DOKUMENTÓW KSIĘGOWYCH"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("ID Numer dok Data dok Suma WN Suma MA Okres ID Okres Krąg 1 Krąg 2 Krąg 3")));
    // Amounts grouped by thousands in the rows as in the closing line.
    EXPECT_TRUE(tekst.contains(QStringLiteral("1 900,00 1 900,00")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("1 000,00 900,00 900,00"))) << tekst.toStdString();
    // The closing line adds the circles over both documents: 1000 + 10, 900 + 5 and 900 + 5.
    EXPECT_TRUE(tekst.contains(QStringLiteral("PODSUMOWANIE 1 010,00 905,00 905,00"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("KONIEC WYDRUKU")));
}

// Pictures of the control window's input and result pages, on request.
KELM_PICTURE(KontrolaDokumentow, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Kontrola k;
    TfrmDokumentyKontrola *o = k.otworz(false);
    ASSERT_NE(o, nullptr);
    // Lets pending layout and painting happen before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/kontrola-kregi.png")));
    o->actPrzelicz->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/kontrola-wynik.png")));
    o->rbPrzeniesienia->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.glowne->grab().save(folder + QStringLiteral("/kontrola-przeniesienia.png")));
}

} // namespace
