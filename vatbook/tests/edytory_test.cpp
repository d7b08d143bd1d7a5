// The invoice editors opened from the lists: a new invoice with its VAT lines through the
// line editor, the register totals, the numbered validation, the own number and the clashes,
// closed VAT months, rights, the register-type check on closing, the settlement account and
// the ledger document commands.

#include "faktury.h"

#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/dekretacja.h"
#include "vatbook/tfrmpodajnrkasowego.h"
#include "vatbook/tfrmrejestrdane.h"
#include "transfers/cprzelew.h"
#include "odmowa.h"
#include "testing/windowchecks.h"
#include "testing/dbfixture.h"
#include "corelib/lists/tfrmkalendarz.h"
#include "counterparties/tdmkontr.h"
#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmkontrahent.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QCalendarWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/formats.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Selects the entry whose stored value is dane. A failed ASSERT leaves only this helper and not
// the calling test, so a missing entry is reported here while the test carries on with the old
// selection.
void wybierz(QComboBox *c, const QVariant &dane)
{
    const int i = c->findData(dane);
    ASSERT_GE(i, 0) << dane.toString().toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated() only for a choice made by the user. setCurrentIndex() alone would move
    // the combo without running handlers that listen for a user's choice.
    emit c->activated(i);
}

// As wybierz, but by the visible text. findText() without flags needs the whole text with matching
// case, so a part of an entry's name is not found.
void wybierzTekst(QComboBox *c, const QString &tekst)
{
    const int i = c->findText(tekst);
    ASSERT_GE(i, 0) << tekst.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// As the user types: the text goes to the field when the control is left.
void wpisz(QLineEdit *e, const QString &tekst)
{
    // Selecting everything and deleting it first makes the new text replace the old one. An empty
    // tekst therefore leaves the control cleared.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Letter by letter with its text, so that Polish letters type as well.
    for (const QChar c : tekst)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, QString(c), Qt::NoModifier);
    // Emitted by hand because focus is still in the control, and a window that is not active may
    // deliver no focus change at all. Without it the handlers that run on leaving the field might
    // not be called.
    emit e->editingFinished();
}

// Gives a day of the test year in the form typed into the date fields, so data(3, 8) starts with
// "08-03-". A day the month does not have makes an invalid QDate and thus an empty text.
QString data(int miesiac, int dzien)
{
    return QDate(ksiegi::kRok, miesiac, dzien).toString(QStringLiteral("dd-MM-yyyy"));
}

// Shared ground of the editor tests: one purchase register, one sales register and an MDI main
// window. A test opens an editor with nowa or istniejaca, types through the helpers above and
// closes it with zamknij. The editors and lists are reached through global pointers and work on
// DM's shared datasets, so a window left open affects what the test opens next.
class Edytory : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        okres = dmMain->PobierzOkresJV();
        rejZ = f.rejestr(1, QStringLiteral("Zakupy"));
        rejS = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
        // Both registers get the same accounts, so the expected settlement account depends only on
        // the payment method: 202 followed by the counterparty's number for a transfer, plain 101
        // for cash.
        f.sql(QStringLiteral("UPDATE RE_REJESTRY SET KONTO_BRUTTO = '202', KONTO_GOTOWKOWE = '101' WHERE ID IN (?, ?)"), {rejZ, rejS});
        // Own numbers are switched on for purchases and off for sales, and the cash register is
        // off. Tests that need the cash register turn it on themselves before they open an editor.
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_NR_WLASNY_FZ = 1, CZY_NR_WLASNY_FS = 0, CZY_REJESTR_KASOWY = 0"));
        f.konto(QStringLiteral("202"), 0, 1);
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        // Deletions requested with deleteLater() wait for a return to the event loop, which a test
        // never makes. Sending them here removes the child windows before the main window that
        // holds them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
    }
    // Opens the list of the chosen side and adds an invoice there, as a user would. The result is
    // null when the list did not open or refused the addition, so callers check it before use.
    TfrmFakturaDane *nowa(bool sprzedaz)
    {
        sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        // Read only after the list has been asked for, since that call is what sets the global
        // pointer. The casts bring the two list classes to their common base, which the
        // conditional expression needs.
        TfrmFaktury *lista = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        if (!lista)
            return nullptr;
        lista->vDodaj();
        return sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
    }
    // Opens a stored invoice through its list: the dataset is first placed on id and the list then
    // told to change its current row. Returns null when the list is not there or does not contain
    // the invoice.
    TfrmFakturaDane *istniejaca(bool sprzedaz, int id)
    {
        sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *lista = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        if (!lista)
            return nullptr;
        lista->vWybierzOkres(0);
        if (!(sprzedaz ? DM->queFS : DM->queFZ)->locate(QStringLiteral("ID"), id))
            return nullptr;
        lista->vZmien();
        return sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
    }
    // A complete purchase header: number, counterparty, payment date, register.
    void naglowek(TfrmFakturaDane *o, const QString &nr, int rej)
    {
        // Also used for sales invoices. The payment method and the own number are left as the
        // editor set them, so tests that depend on either choose it afterwards. Day 28 exists in
        // every month, whatever the current period is.
        wpisz(o->edtNrFaktury, nr);
        wpisz(o->edtSkrot, QStringLiteral("Hurtownia Wisła"));
        wpisz(o->edtTerminZaplaty, data(okres, 28));
        wybierz(o->cmbRejestr, rej);
    }
    void zamknij(QWidget *w)
    {
        // close() may be refused by the window, which then lives on. After an accepted close the
        // window can be deleted before this returns, so callers must not touch their pointer
        // again. Any answer to a question asked on closing has to be queued before the call.
        w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A step of 0 reads the generator without moving it, so the check itself does not use up a
    // number.
    QString generatorWlasny() { return f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_WLASNY, 0) FROM RDB$DATABASE")).toString(); }

    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int okres = 0, rejZ = 0, rejS = 0;
};

// Both lists and their editors, a new invoice and one with its VAT lines, title no column by a
// field name and show their texts whole.
TEST_F(Edytory, ListsAndEditorsTitleTheirColumnsInPolishAndShowTheirTextsWhole)
{
    // Findings from all the windows are gathered and checked once at the end, so a single run
    // lists every faulty title and cut text together with its window.
    QStringList znalezione;
    // The ASSERT leaves only this lambda. That is why o and n are tested for null again before
    // they are closed below.
    const auto sprawdz = [&](const QString &nazwa, QWidget *okno) {
        ASSERT_NE(okno, nullptr) << qPrintable(nazwa) << qPrintable(f.boxes.texts().join('|'));
        // Handling one round of events can post further layout requests, so several rounds are run
        // before texts are measured against their controls.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (const QString &s : testenv::fieldNameTitles(okno) + testenv::cutTexts(okno))
            znalezione << nazwa + QStringLiteral(": ") + s;
    };
    for (const bool sprzedaz : {false, true}) {
        const int id = f.faktura(sprzedaz, sprzedaz ? rejS : rejZ, QStringLiteral("FV/12/2010"), okres);
        f.linia(sprzedaz, id, QStringLiteral("100.00"), QStringLiteral("23.00"));
        const QString strona = sprzedaz ? QStringLiteral("sprzedaż") : QStringLiteral("zakup");
        TfrmFakturaDane *o = istniejaca(sprzedaz, id);
        sprawdz(strona + QStringLiteral(", lista"), sprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ));
        sprawdz(strona + QStringLiteral(", faktura z pozycjami"), o);
        if (o)
            zamknij(o);
        TfrmFakturaDane *n = nowa(sprzedaz);
        sprawdz(strona + QStringLiteral(", nowa faktura"), n);
        if (n) {
            // A responder of its own for this block answers No to whatever closing the untouched
            // new invoice asks. Unused answers are allowed because it may ask nothing.
            testenv::Responder boxes;
            boxes.setFallback(Button::No);
            boxes.allowUnusedAnswers();
            zamknij(n);
        }
        // The other side's list opens only while this one is closed.
        zamknij(sprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ));
    }
    EXPECT_TRUE(znalezione.isEmpty()) << qPrintable(znalezione.join(QLatin1Char('\n')));
}

TEST_F(Edytory, ANewPurchaseInvoiceWithItsLinesTotalsAndReturnsToTheList)
{
    // The editor proposes the generator's current value padded to six digits, here 000012, without
    // moving the counter. Only the save takes it on to 13.
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_WLASNY TO 12"));
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Faktura zakupu : Nowa "));
    EXPECT_FALSE(frmFZ->isEnabled()) << "the list waits while the editor is open";
    EXPECT_EQ(o->edtNrWlasny->text(), QStringLiteral("000012"));
    naglowek(o, QStringLiteral("FV/7/2026"), rejZ);
    // The counterparty's settlement account under the register's gross account.
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger(), f.idKontrahenta);
    // The method is switched to cash and back so that both accounts are seen: P gives 202-000001,
    // G gives 101. It ends on P, which is what the saved row is compared with further down.
    wybierz(o->cmbSposobZaplaty, QStringLiteral("P"));
    EXPECT_EQ(o->edtKontoGot->text(), QStringLiteral("202-000001"));
    EXPECT_EQ(o->lblKonto->text(), QStringLiteral("Konto rozrach.: "));
    wybierz(o->cmbSposobZaplaty, QStringLiteral("G"));
    EXPECT_EQ(o->edtKontoGot->text(), QStringLiteral("101"));
    wybierz(o->cmbSposobZaplaty, QStringLiteral("P"));

    // Adding a line saves the header first; the line editor is the VAT line editor.
    auto dodaj = [o](const char *stawka, const char *netto) {
        // The line editor is modal, so vDodajPozycje returns only after it has closed. The handler
        // that fills it in must therefore be armed before the call, and fired() afterwards tells
        // that the dialog really appeared.
        auto linia = testenv::whenDialogShown([stawka, netto](QDialog *d) {
            auto *l = static_cast<TfrmRejestrDane *>(d);
            wybierzTekst(l->cmbStawkaVat, QString::fromLatin1(stawka));
            wybierzTekst(l->cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
            wpisz(l->dbeNetto, QString::fromLatin1(netto));
            l->btnZapisz->click();
        });
        o->vDodajPozycje();
        EXPECT_TRUE(linia.fired());
    };
    dodaj("Stawka 22%", "100,00");
    // The ID is read only now because it is the first added line that makes the editor save the
    // header and so gives the invoice its identifier.
    const int id = o->iIdFaktury;
    ASSERT_GT(id, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(generatorWlasny(), QStringLiteral("13")) << "the proposed own number was kept: the counter moves on";
    dodaj("Stawka 7%", "50,00");
    // Worked through: 100.00 at 22% gives 22.00 VAT and 50.00 at 7% gives 3.50. The header must
    // then hold 150.00 net, 25.50 VAT and 175.50 gross, written by the editor itself while it is
    // still open.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_WLASNY, CAST(NETTO_REJ AS NUMERIC(15,2)), CAST(VAT_REJ AS NUMERIC(15,2)), "
                                       "CAST(BRUTTO_REJ AS NUMERIC(15,2)), KONTO_GOT, SPOSOB_ZAPLATY FROM DOK_FZ WHERE ID = ?"),
                        {id}),
              QStringList{QStringLiteral("000012 150.00 25.50 175.50 202-000001 P")});
    // Deleting lines down to none leaves zero totals.
    DM->queRFZ->first();
    // Each deletion asks for confirmation, so two answers are queued for the two calls. After the
    // first one the dataset is left on the remaining line, which the second call removes.
    f.boxes.answer(Button::Yes).answer(Button::Yes);
    o->vUsunPozycje();
    o->vUsunPozycje();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)), CAST(VAT_REJ AS NUMERIC(15,2)), "
                                       "CAST(BRUTTO_REJ AS NUMERIC(15,2)) FROM DOK_FZ WHERE ID = ?"),
                        {id}),
              QStringList{QStringLiteral("0.00 0.00 0.00")});

    // Saving through the action also closes the editor. Its deletion has to be carried out before
    // frmFZDane can be expected to be null.
    o->actZapisz->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_TRUE(frmFZ->isEnabled());
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID")).asInteger(), id) << "the list stands on the invoice";
}

// A VAT line whose commit the database refused used to stay on screen as saved: saving again
// found nothing to save, and the line was lost when the editor closed.
TEST_F(Edytory, AVatLineWhoseCommitIsRefusedStaysInItsEditorAndSavesOnTheNextTry)
{
    testenv::makeCommitsRefusable(*dmMain->dbGlowna, [this](const QString &sql) { f.sql(sql); });
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("FV/8/2026"), rejZ);
    wybierz(o->cmbSposobZaplaty, QStringLiteral("P"));
    // These values are collected while the line editor is still up and compared after it has gone.
    // The second save closes it, so nothing could be read from it later.
    int iPudla = -1;
    bool bOtwarty = false;
    fb::DataSetState stan = fb::DataSetState::Inactive;
    QString sNetto;
    auto linia = testenv::whenDialogShown([&](QDialog *d) {
        auto *l = static_cast<TfrmRejestrDane *>(d);
        wybierzTekst(l->cmbStawkaVat, QStringLiteral("Stawka 22%"));
        wybierzTekst(l->cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
        wpisz(l->dbeNetto, QStringLiteral("100,00"));
        // The refusal is armed only now, after the header has been saved on the way into this
        // dialog. It therefore strikes the commit of the line and not that of the invoice.
        testenv::refuseCommit(*dmMain->dbGlowna, *DM->queRFZ->transaction());
        f.boxes.clear();
        l->btnZapisz->click();
        // Everything is recorded before the second click: one message, the dialog still visible,
        // the dataset still inserting and the typed amount still in its field.
        iPudla = f.boxes.count();
        bOtwarty = l->isVisible();
        stan = DM->queRFZ->state();
        sNetto = l->dbeNetto->text();
        // Between the two tries only the main session's transaction is committed. Nothing is typed
        // again, so the second click has to save the line from what the editor kept.
        sesjaMain()->tsnGlowna->commitRetaining();
        l->btnZapisz->click();
    });
    o->vDodajPozycje();
    ASSERT_TRUE(linia.fired());
    EXPECT_EQ(iPudla, 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(bOtwarty) << "the line editor stays open";
    EXPECT_EQ(stan, fb::DataSetState::Insert);
    EXPECT_EQ(sNetto, QStringLiteral("100,00"));
    // Exactly one row is expected. It shows that the retry stored the line and also that the
    // refused attempt did not leave a second copy of it.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO AS NUMERIC(15,2)) FROM RE_FZ WHERE ID_FAKTURY = ?"), {o->iIdFaktury}),
              QStringList{QStringLiteral("100.00")});
    f.boxes.setFallback(Button::No);
    zamknij(o);
}

TEST_F(Edytory, ANewInvoiceTakesTheRegisterTheListIsNarrowedTo)
{
    // nowa() is not used here, because the register has to be chosen between opening the list and
    // adding the invoice.
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    // vWybierzRejestr takes a position in the list's own register order and not a register ID, so
    // the ID is first turned into its index.
    const int i = int(frmFZ->lstIdRejestrow.indexOf(rejZ));
    ASSERT_GE(i, 0);
    frmFZ->vWybierzRejestr(i);
    frmFZ->vDodaj();
    ASSERT_NE(frmFZDane, nullptr);
    // The dataset field and the combo are both checked: the combo could show the register without
    // the row holding it, or the other way round.
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID_REJESTRU")).asInteger(), rejZ);
    EXPECT_EQ(frmFZDane->cmbRejestr->currentData().toInt(), rejZ);
    f.boxes.answer(Button::No);
    zamknij(frmFZDane);
}

TEST_F(Edytory, TheOwnNumberIsNormalisedAndATypedOneKeepsTheCounter)
{
    // Set once for both cases. "12" becomes 000012, equal to the proposal, so the save moves the
    // counter to 13. "1234567" keeps its last six digits, 234567, which is not the proposal, and
    // the counter stays at 13.
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_WLASNY TO 12"));
    const struct {
        const char *wpisany, *zapisany, *licznik;
    } przypadki[] = {{"12", "000012", "13"}, {"1234567", "234567", "13"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wpisany);
        TfrmFakturaDane *o = nowa(false);
        ASSERT_NE(o, nullptr);
        // The typed number is built into the invoice number, giving W/12 and W/1234567, so the two
        // cases cannot clash on the counterparty's invoice number.
        naglowek(o, QStringLiteral("W/%1").arg(QLatin1String(p.wpisany)), rejZ);
        wpisz(o->edtNrWlasny, QString::fromLatin1(p.wpisany));
        EXPECT_EQ(o->edtNrWlasny->text(), QString::fromLatin1(p.zapisany));
        ASSERT_TRUE(o->bZapiszFakture()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NR_WLASNY FROM DOK_FZ WHERE ID = ?"), {o->iIdFaktury}).toString(),
                  QString::fromLatin1(p.zapisany));
        EXPECT_EQ(generatorWlasny(), QString::fromLatin1(p.licznik));
        // The comparison also tells zero from NULL, as a row whose totals were never written would
        // not read 0.00.
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)), CAST(VAT_REJ AS NUMERIC(15,2)), "
                                           "CAST(BRUTTO_REJ AS NUMERIC(15,2)) FROM DOK_FZ WHERE ID = ?"),
                            {o->iIdFaktury}),
                  QStringList{QStringLiteral("0.00 0.00 0.00")})
            << "an invoice without lines totals zero";
        // The ID is copied before closing, because the editor object is gone afterwards. Closing
        // the list as well makes istniejaca open it afresh for the second edit.
        const int id = o->iIdFaktury;
        zamknij(o);
        zamknij(frmFZ);
        o = istniejaca(false, id);
        ASSERT_NE(o, nullptr);
        wpisz(o->edtNrFaktury, QStringLiteral("W/%1/b").arg(QLatin1String(p.wpisany)));
        ASSERT_TRUE(o->bZapiszFakture());
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)), CAST(BRUTTO_REJ AS NUMERIC(15,2)) FROM DOK_FZ WHERE ID = ?"), {id}),
                  QStringList{QStringLiteral("0.00 0.00")})
            << "a changed header keeps its totals";
        zamknij(o);
        zamknij(frmFZ);
    }
}

TEST_F(Edytory, ClashesAreToldByTheConstraintNotTheMessage)
{
    // The proposed own number is taken meanwhile: the new invoice gets the next one.
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_WLASNY TO 12"));
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    // The order matters: the editor has already proposed 000012 when another invoice takes that
    // number. Inserted any earlier, the row would not be the late clash that this save has to
    // resolve by moving on to 000013.
    f.faktura(false, rejZ, QStringLiteral("INNA/1"), okres, QStringLiteral("000012"));
    naglowek(o, QStringLiteral("K/1"), rejZ);
    ASSERT_TRUE(o->bZapiszFakture()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Numer własny faktury musi być unikalny"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NR_WLASNY FROM DOK_FZ WHERE ID = ?"), {o->iIdFaktury}).toString(), QStringLiteral("000013"));
    EXPECT_EQ(generatorWlasny(), QStringLiteral("13")) << "not advanced a second time";
    zamknij(o);

    // The same counterparty's invoice number again: refused, the header stays for correction.
    frmFZ->vDodaj();
    // The list is still open from before, so the addition is made on it directly and the new
    // editor is taken from the global pointer.
    o = frmFZDane;
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("K/1"), rejZ);
    EXPECT_FALSE(o->bZapiszFakture());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Już istnieje faktura danego kontrahenta "));
    // The dataset must still be inserting, so that the user can correct the number and save again.
    // The count shows that only the first K/1 was stored.
    EXPECT_EQ(DM->queFZ->state(), fb::DataSetState::Insert);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE NR_FAKTURY = 'K/1'")).toInt(), 1);
    f.boxes.answer(Button::No);
    zamknij(o);
}

// The save is one piece of work: the counterparty's settlement account made for a purchase paid
// by transfer, the header and the own number's counter land together. When the header cannot be
// written (here the database refuses it), the account is not left in the chart either.
TEST_F(Edytory, AHeaderThatCannotBeWrittenLeavesNoAccountBehind)
{
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_WLASNY TO 12"));
    f.sql(QStringLiteral("CREATE EXCEPTION E_TEST_FAKTURA 'Faktura odrzucona w teście'"));
    // Firebird can check the USAGE right on exceptions. Without the grant another database user
    // might get a permission error in place of the text this test looks for.
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_FAKTURA TO PUBLIC"));
    // Only inserting the invoice fails, so the account, which is a separate row in the chart,
    // could still be written. That is the state the test wants to see undone.
    f.sql(QStringLiteral("CREATE TRIGGER T_TEST_FAKTURA FOR DOK_FZ BEFORE INSERT AS BEGIN EXCEPTION E_TEST_FAKTURA; END"));
    // As another workstation sees the chart and the invoices.
    auto zapisane = [this] {
        // Gives both counts as one text, so "1 1" means one account and one invoice. It asks the
        // database outside the program's own transaction, so work that is still pending there does
        // not count as kept.
        return testenv::runStatement(f.inst.companyDb,
                                     QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '202-000001') "
                                                    "|| ' ' || (SELECT COUNT(*) FROM DOK_FZ) FROM RDB$DATABASE"))
            .toString();
    };
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("R/1"), rejZ);
    wybierz(o->cmbSposobZaplaty, QStringLiteral("P"));
    // Makes sure that the account is already worked out before the save. Otherwise a missing
    // account afterwards would prove nothing about undoing it.
    ASSERT_EQ(o->edtKontoGot->text(), QStringLiteral("202-000001"));
    f.boxes.clear();
    EXPECT_FALSE(o->bZapiszFakture());
    EXPECT_TRUE(f.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Faktura odrzucona w teście")))
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zapisane(), QStringLiteral("0 0")) << "neither the account nor the invoice";
    // A rollback does not turn a Firebird generator back, so this needs its own check: a failed
    // save that had already moved the counter would leave a gap in the own numbers.
    EXPECT_EQ(generatorWlasny(), QStringLiteral("12"));
    EXPECT_EQ(DM->queFZ->state(), fb::DataSetState::Insert) << "the header stays for another attempt";

    // Refused no more, the same save writes both.
    f.sql(QStringLiteral("DROP TRIGGER T_TEST_FAKTURA"));
    // The same editor is saved again without retyping anything, which shows that the failed
    // attempt left the row complete and still writable.
    ASSERT_TRUE(o->bZapiszFakture()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zapisane(), QStringLiteral("1 1"));
    EXPECT_EQ(generatorWlasny(), QStringLiteral("13"));
    zamknij(o);
}

TEST_F(Edytory, NoIdentifierFromTheGeneratorStopsTheSave)
{
    // From -5 the next value is still negative, which the editor must not take for an identifier.
    // The save has to stop with an error box, write nothing and leave the new row in the editor.
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_ID TO -5"));
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("G/1"), rejZ);
    EXPECT_FALSE(o->bZapiszFakture());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Błąd zapisu danych"));
    EXPECT_EQ(DM->queFZ->state(), fb::DataSetState::Insert);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ")).toInt(), 0);
    f.boxes.answer(Button::No);
    zamknij(o);
}

TEST_F(Edytory, ValidationListsEveryFaultNumbered)
{
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    // Only the register is chosen, so the number, the payment date and the counterparty are the
    // faults left to find.
    wybierz(o->cmbRejestr, rejZ);
    f.boxes.clear();
    EXPECT_FALSE(o->bZapiszFakture());
    // The payment date is also reported in a box of its own ahead of the numbered list, which is
    // why an empty form gives two messages.
    ASSERT_EQ(f.boxes.count(), 2);
    EXPECT_EQ(f.boxes.texts().first(), QStringLiteral("TERMIN ZAPLATY jest mniejszy od DATY WYSTAWIENIA !"));
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                  "1.Pole NUMER FAKTURY nie może być puste !\n"
                                                  "2.Pole TERMIN ZAPŁATY nie może być puste !\n"
                                                  "3.Brak kontrahenta \n"));
    // focusWidget() of the window is used rather than the application's, because it holds the
    // right control even when the window is not the active one.
    EXPECT_EQ(o->focusWidget(), o->edtSkrot) << "the last fault's field takes the focus";

    // A receipt before the issue and a VAT period before the accounting one.
    naglowek(o, QStringLiteral("V/1"), rejZ);
    wpisz(o->edtDataWystawienia, data(okres, 10));
    wpisz(o->edtDataDruga, data(okres, 9));
    // Period 1 has no earlier period in the year to choose, so the VAT part of the check is tried
    // only from the second period on.
    if (okres > 1)
        wybierz(o->cmbOkresVat, okres - 1);
    EXPECT_FALSE(o->bZapiszFakture());
    // Numbers follow the faults actually found: with the header filled in, the receipt date comes
    // first and the VAT period second, though neither stood in the earlier list.
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("1.Pole DATA WPŁYNIĘCIA nie może być mniejsza od DATY WYSTAWIENIA !\n")))
        << f.boxes.last().text.toStdString();
    if (okres > 1) {
        EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("2.Nieprawidłowy okres dla VAT \n")));
    }
    f.boxes.answer(Button::No);
    zamknij(o);
}

TEST_F(Edytory, SalesMessagesRunOnOneLineAndTheSaleDateSetsTheVatPeriod)
{
    TfrmFakturaDane *o = nowa(true);
    ASSERT_NE(o, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Faktura sprzedaży - Nowa "));
    wpisz(o->edtNrFaktury, QStringLiteral("FS/12"));
    EXPECT_EQ(o->edtTresc->text(), QStringLiteral("Faktura: FS/12"));
    // The sale date fills the VAT period only when it is empty, so the field is cleared first. 30
    // April must then give period 4.
    DM->queFS->fieldByName(QStringLiteral("ID_OKRESU_VAT")).clear();
    wpisz(o->edtDataDruga, data(4, 30));
    EXPECT_EQ(DM->queFS->fieldByName(QStringLiteral("ID_OKRESU_VAT")).asInteger(), 4);
    wpisz(o->edtTerminZaplaty, data(okres, 28));
    // Emptied again because the sale date typed above has just filled it, and the list of faults
    // below needs it missing.
    DM->queFS->fieldByName(QStringLiteral("ID_OKRESU_VAT")).clear();
    f.boxes.clear();
    EXPECT_FALSE(o->bZapiszFakture());
    // The text is compared character by character: a line break follows only the first fault,
    // while faults 2 to 4 run on after one another. A change to a message's ending or spacing
    // shows up here.
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                  "1.Okres VAT nieprawidłowy ! Zamknięty miesiąc !\n"
                                                  "2.Brak kontrahenta 3.Wybierz okres dl VAT 4.Brak wybranego Rejestru "));
    f.boxes.answer(Button::No);
    zamknij(o);
}

// An invoice dated in another year than the database's is saved only when the user keeps the
// date: asked at Ctrl+S, No keeps the editor open with nothing written. A date of the year
// and an existing invoice whose dates are not changed are not asked about.
TEST_F(Edytory, ADateOutsideTheFiscalYearIsAskedAbout)
{
    struct Przypadek {
        QDate wystawiona, wplynela;
        const char *pole; // the date asked about; null: none
    };
    // The cases are: both dates a year late, both a year early, only the receipt after the year's
    // end, and both inside the year. With both dates outside, the question looked for is the one
    // about the issue date.
    const Przypadek przypadki[] = {
        {QDate(ksiegi::kRok + 1, 2, 1), QDate(ksiegi::kRok + 1, 2, 1), "Data wystawienia faktury"},
        {QDate(ksiegi::kRok - 1, 12, 1), QDate(ksiegi::kRok - 1, 12, 1), "Data wystawienia faktury"},
        {QDate(ksiegi::kRok, 12, 30), QDate(ksiegi::kRok + 1, 1, 4), "Data wpłynięcia faktury"},
        {QDate(ksiegi::kRok, okres, 2), QDate(ksiegi::kRok, okres, 3), nullptr},
    };
    int n = 0;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wystawiona.toString(Qt::ISODate).toStdString() + " " + p.wplynela.toString(Qt::ISODate).toStdString());
        // The numbers run from ROK/1 to ROK/4. ROK/1, whose dates lie in the following year, is
        // opened again at the end of the test.
        const QString nr = QStringLiteral("ROK/%1").arg(++n);
        TfrmFakturaDane *o = nowa(false);
        ASSERT_NE(o, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        naglowek(o, nr, rejZ);
        wpisz(o->edtDataWystawienia, p.wystawiona.toString(QStringLiteral("dd-MM-yyyy")));
        wpisz(o->edtDataDruga, p.wplynela.toString(QStringLiteral("dd-MM-yyyy")));
        // Payment falls 14 days after receipt, so it is never earlier than the issue date and the
        // ordinary date checks do not get in the way of the question.
        wpisz(o->edtTerminZaplaty, p.wplynela.addDays(14).toString(QStringLiteral("dd-MM-yyyy")));
        // Label, date and year go into the text in that order. In the third case the label has no
        // "wystawienia", so the date shown is the receipt date, 4 January of the next year.
        const QString pytanie = p.pole ? QStringLiteral("%1 %2 nie należy do roku obrachunkowego %3.\nCzy zapisać fakturę z tą datą ?")
                                             .arg(QString::fromUtf8(p.pole),
                                                  sys::dateToStr(QString::fromUtf8(p.pole).contains(QStringLiteral("wystawienia")) ? p.wystawiona : p.wplynela))
                                             .arg(ksiegi::kRok)
                                       : QString();
        auto zapisana = [&] { return f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE NR_FAKTURY = ?"), {nr}).toInt(); };
        f.boxes.clear();
        if (p.pole) {
            f.boxes.answer(Button::No);
            // First try with No: the question must have been shown, no row written and the same
            // editor still open. The Yes queued below then serves the second try.
            o->actZapisz->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(f.boxes.texts().contains(pytanie)) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(zapisana(), 0);
            ASSERT_EQ(frmFZDane, o) << "the editor stays open";
            f.boxes.answer(Button::Yes);
        }
        // For the dates outside the year this is the second try, now answered Yes. For the date
        // inside the year it is the only one, and it must go through without any question about
        // the year.
        o->actZapisz->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(zapisana(), 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        if (!p.pole) {
            EXPECT_FALSE(f.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("roku obrachunkowego")));
        }
        if (frmFZDane)
            zamknij(frmFZDane);
        if (frmFZ)
            zamknij(frmFZ);
    }

    // Opened again and changed elsewhere: the kept dates are not asked about again.
    const int id = f.wartosc(QStringLiteral("SELECT ID FROM DOK_FZ WHERE NR_FAKTURY = 'ROK/1'")).toInt();
    TfrmFakturaDane *o = istniejaca(false, id);
    ASSERT_NE(o, nullptr);
    f.boxes.clear();
    // Only the description changes. The dates outside the year were accepted when the invoice was
    // first saved, so the save must pass without asking about them again.
    wpisz(o->edtTresc, QStringLiteral("Towary"));
    EXPECT_TRUE(o->bZapiszFakture());
    EXPECT_FALSE(f.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("roku obrachunkowego")))
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    zamknij(o);
}

// A counterparty's short name typed and left with Tab, as a person does: the purchase editor
// takes the counterparty it names (the field's link has written the text before the field's
// own "left" comes).
TEST_F(Edytory, AShortNameTypedAndLeftWithTabTakesTheCounterparty)
{
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    // A Tab leaves a field only where real keyboard focus exists. The window is therefore made
    // active first, and the assertion below stops the test if the field did not get the focus.
    o->window()->activateWindow();
    QApplication::setActiveWindow(o->window());
    glowne->mdiArea()->setActiveSubWindow(o->subWindow());
    o->edtSkrot->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), o->edtSkrot);
    // wpisz is not used here because it announces the end of editing by itself. That would hide
    // whether leaving the field with Tab is enough to take the counterparty.
    for (const QChar c : QStringLiteral("Hurtownia Wisła"))
        QTest::sendKeyEvent(QTest::Click, o->edtSkrot, Qt::Key_A, QString(c), Qt::NoModifier);
    QTest::keyClick(o->edtSkrot, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), o->edtSkrot);
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger(), f.idKontrahenta)
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    f.boxes.answer(Button::No);
    zamknij(o);
}

// A counterparty chosen with F10 in the picker: the editor comes back to the front, above its
// list, which stays disabled behind it.
TEST_F(Edytory, TheEditorIsInFrontAfterTheCounterpartyPicker)
{
    CKontrahent kontrahenci;
    for (bool sprzedaz : {false, true}) {
        SCOPED_TRACE(sprzedaz ? "sales" : "purchase");
        TfrmFakturaDane *o = nowa(sprzedaz);
        ASSERT_NE(o, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        ui::MdiChild *lista = sprzedaz ? static_cast<ui::MdiChild *>(frmFS) : static_cast<ui::MdiChild *>(frmFZ);
        auto *przycisk = o->findChild<QToolButton *>(QStringLiteral("btnKontrahent"));
        ASSERT_NE(przycisk, nullptr);
        przycisk->click();
        QApplication::processEvents();
        // The picker is a child window and not a modal dialog, so click() returns at once and the
        // picker is then found among the main window's children.
        TfrmKontrahent *wybor = nullptr;
        for (ui::MdiChild *c : glowne->mdiChildren())
            if (auto *k = qobject_cast<TfrmKontrahent *>(c))
                wybor = k;
        ASSERT_NE(wybor, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(glowne->activeMdiChild(), wybor) << "the picker is in front: "
                                                   << (glowne->activeMdiChild() ? glowne->activeMdiChild()->metaObject()->className() : "none");
        // F10 takes the row on which the picker stands, so the wanted counterparty is located
        // before the key is sent.
        ASSERT_TRUE(wybor->queData->locate(QStringLiteral("ID"), f.idKontrahenta));
        // The picker as a person has it: its window active, the cursor in its grid.
        glowne->activateWindow();
        QApplication::setActiveWindow(glowne.get());
        glowne->mdiArea()->setActiveSubWindow(wybor->subWindow());
        wybor->grdGrid->setFocus();
        QApplication::processEvents();
        QTest::keyClick(wybor->grdGrid, Qt::Key_F10);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // Reads the counterparty from the dataset of the side being tested. If the purchase
        // dataset is not active the value falls to 0, so the comparison fails instead of reading a
        // closed dataset.
        EXPECT_EQ(DM->queFZ->active() && !sprzedaz ? DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger()
                                                  : sprzedaz ? DM->queFS->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger() : 0,
                  f.idKontrahenta);
        EXPECT_EQ(glowne->activeMdiChild(), o);
        // In stacking order Qt puts the topmost window last, so the editor must be the last entry
        // and its list must come somewhere before it.
        const QList<QMdiSubWindow *> stos = glowne->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_FALSE(stos.isEmpty());
        EXPECT_EQ(stos.last(), o->subWindow()) << "the editor is the top window";
        EXPECT_LT(stos.indexOf(lista->subWindow()), stos.indexOf(o->subWindow()));
        EXPECT_FALSE(lista->isEnabled());
        f.boxes.answer(Button::No);
        zamknij(o);
        zamknij(lista);
    }
}

TEST_F(Edytory, AClosedVatMonthStopsAddingAndChanging)
{
    // Adding while the list's own period is closed.
    f.zamknijVat(okres);
    // The list is opened directly rather than through nowa, because the addition is expected to
    // fail and the list itself is still needed for the checks and for closing.
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->vDodaj();
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Miesiąc: %1 jest zamknięty !!! Niemożliwy dopis!!!").arg(okres));
    zamknij(frmFZ);

    // An invoice of a closed month cannot be changed; another workstation's closing counts.
    f.zamknijVat(0);
    const int fz = f.faktura(false, rejZ, QStringLiteral("Z/1"), okres);
    TfrmFakturaDane *o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    f.zamknijVat(okres);
    // The month was closed by a direct write to the database, so the program's own copy of the
    // parameters is reloaded before anything is typed.
    DM->vWczytajParametry();
    f.boxes.clear();
    wpisz(o->edtNrFaktury, QStringLiteral("Z/2"));
    // The refusal has to come at the first change: the dataset must not even enter edit state, and
    // the stored number stays Z/1.
    EXPECT_NE(DM->queFZ->state(), fb::DataSetState::Edit);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NR_FAKTURY FROM DOK_FZ WHERE ID = ?"), {fz}).toString(), QStringLiteral("Z/1"));
    zamknij(o);
}

TEST_F(Edytory, AddingAndChangingNeedTheListsRight)
{
    const int fz = f.faktura(false, rejZ, QStringLiteral("R/1"), okres);
    // The user is switched only after the invoice has been made, so the missing rights can affect
    // the list's commands but not the test's preparation.
    f.uzytkownikZPrawami(QStringLiteral("TfrmFZ"), 1, 0, 0, 0);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->vDodaj();
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
    f.boxes.clear();
    // Changing is refused before an editor opens, so the list must be left enabled. It is disabled
    // only while an editor stands in front of it.
    frmFZ->vZmien();
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_EQ(f.boxes.last().text, dmMain->sBrakDopisuEdycji);
    EXPECT_TRUE(frmFZ->isEnabled());
    dmMain->UstalUzytkownikID(0);
}

TEST_F(Edytory, ClosingWithALineOfAnotherRegisterTypeKeepsTheEditorAndTheListWaiting)
{
    const int fz = f.faktura(false, rejZ, QStringLiteral("T/1"), okres);
    const int l = f.linia(false, fz, QStringLiteral("10.00"), QStringLiteral("2.20"));
    f.sql(QStringLiteral("UPDATE RE_FZ SET ID_GRUPA = 13 WHERE ID = ?"), {l}); // a sales group
    TfrmFakturaDane *o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    // The line's group was changed in the database before the editor opened it, so nothing in the
    // editor is unsaved. It is the check of groups against the register's type that refuses this
    // close.
    zamknij(o);
    EXPECT_EQ(frmFZDane, o);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Niezgodny TYP REJESTRU VAT z GRUPAMI rejestrów !!!"));
    EXPECT_FALSE(frmFZ->isEnabled()) << "the list must not scroll the invoice away under the editor";
    // The group is put right behind the open editor's back, and the same close must then succeed.
    // The check therefore has to look at the line as it is now, not as it was on opening.
    f.sql(QStringLiteral("UPDATE RE_FZ SET ID_GRUPA = 1 WHERE ID = ?"), {l});
    zamknij(o);
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_TRUE(frmFZ->isEnabled());
}

// A plain TEST, since the method is static and needs no database. The run of P is replaced as a
// whole and spare places vanish: 201-PPPP with 42 gives 201-42 and with an empty paragraph 201-.
// Text after the places stays, so PP0-1 with 73 gives 730-1.
TEST(EdytorFaktury, TheParagraphFillsThePatternsPlaces)
{
    const struct {
        const char *wzor, *paragraf, *wynik;
    } przypadki[] = {
        {"201-PPPP", "4210", "201-4210"}, {"201-PPPP", "42", "201-42"}, {"201-PPPP", "", "201-"}, {"PP0-1", "73", "730-1"}};
    for (const auto &p : przypadki)
        EXPECT_EQ(TfrmFakturaDane::sPodstawParagraf(QString::fromLatin1(p.wzor), QString::fromLatin1(p.paragraf)),
                  QString::fromLatin1(p.wynik))
            << p.wzor << " " << p.paragraf;
}

} // namespace

namespace {

// The ledger document commands of both editors.
class DokumentyEdytora : public Edytory {
protected:
    // The base set-up must run first, as it makes the two registers that the posting patterns
    // refer to. Each register gets one pattern for the gross sum on the Wn side and one for the
    // net sum on the Ma side, so one posted invoice gives two postings.
    void SetUp() override
    {
        Edytory::SetUp();
        f.konto(QStringLiteral("731"));
        DM->sJakaTresc = QStringLiteral("1");
        for (int rej : {rejZ, rejS}) {
            f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                                 "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'FFFFFFFFFF', NULL)"),
                  {rej});
            f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                                 "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, 0, 'NETTO', NULL, '731-1')"),
                  {rej});
        }
    }
    // Writes an invoice straight into the table, not yet posted, issued on the 10th with the
    // receipt or sale date on the 9th. Its lines sum to 150.00 net and 34.50 VAT, so its postings
    // are 184.50 gross and 150.00 net.
    int faktura(bool sprzedaz, const QString &nr, const QString &sposob = QStringLiteral("P"))
    {
        const int id = f.faktura(sprzedaz, sprzedaz ? rejS : rejZ, nr, okres);
        f.sql(QStringLiteral("UPDATE %1 SET KONTO_GOT = '202-000001', SPOSOB_ZAPLATY = ?, ID_OKRESU = ?, DATA_WYSTAWIENIA = '%2-%3-10', "
                             "%4 = '%2-%3-09', TERMIN_ZAPLATY = '%2-%3-24', AUTO_DEKRETACJA = 0, KOMPLET_PZ = 3 WHERE ID = ?")
                  .arg(sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ"))
                  .arg(ksiegi::kRok)
                  .arg(okres, 2, 10, QLatin1Char('0'))
                  .arg(sprzedaz ? QStringLiteral("DATA_SPRZEDAZY") : QStringLiteral("DATA_WPLYNIECIA")),
              {sposob, okres, id});
        f.linia(sprzedaz, id, QStringLiteral("100.00"), QStringLiteral("23.00"));
        f.linia(sprzedaz, id, QStringLiteral("50.00"), QStringLiteral("11.50"));
        return id;
    }
    // One text for each posting, amount and invoice number, in the order of LP. Tests compare the
    // whole list, so a doubled, missing or reordered posting is noticed.
    QStringList dekrety(int dok)
    {
        return f.wiersze(QStringLiteral("SELECT CAST(KWOTA AS NUMERIC(15,2)), NR_RACH FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok});
    }
    // Gives the linked document and the posted flag as one text: "0 0" is neither linked nor
    // posted, "57 1" would be posted in document 57. An unknown invoice gives an empty text.
    QString link(bool sprzedaz, int id)
    {
        return f.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), AUTO_DEKRETACJA FROM %1 WHERE ID = ?")
                             .arg(sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ")),
                         {id})
            .value(0);
    }
};

TEST_F(DokumentyEdytora, ARegisterThatNeedsADocumentGetsOneOfTheSidesCodeAndDates)
{
    // With no document code set on the register, the code must come from the side: 1 for a
    // purchase and 2 for a sale.
    f.sql(QStringLiteral("UPDATE RE_REJESTRY SET CZY_DOKUMENT_JV = 1, ID_KODU_DOK_JV = NULL"));
    for (bool sprzedaz : {false, true}) {
        SCOPED_TRACE(sprzedaz ? "sales" : "purchase");
        const int id = faktura(sprzedaz, QStringLiteral("D/1"));
        // The invoice lacks the document its register needs: asked when opened, made on Yes.
        f.boxes.answer(Button::Yes);
        TfrmFakturaDane *o = istniejaca(sprzedaz, id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak dokumentu w JV dla tej faktury \n Czy dopisać dokument JV ?"));
        // The join goes through the invoice's own link, so a row comes back only when the document
        // was made and linked as well.
        const QStringList d = f.wiersze(QStringLiteral("SELECT d.RODZAJ_ID, EXTRACT(DAY FROM d.DATA_DOKUMENTU), EXTRACT(DAY FROM d.DATA_WPROWADZENIA) "
                                                       "FROM JV_DOKUMENTY d JOIN %1 f ON f.ID_DOKUMENTU_JV = d.ID WHERE f.ID = ?")
                                            .arg(sprzedaz ? "DOK_FS" : "DOK_FZ"),
                                        {id});
        // Purchase: issued on the 10th, received on the 9th; sales: sold on the 9th, issued on the 10th.
        EXPECT_EQ(d, QStringList{sprzedaz ? QStringLiteral("2 9 10") : QStringLiteral("1 10 9")}) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(o->pnlDokumentJV->text().isEmpty());
        zamknij(o);
        zamknij(sprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ));
    }
}

// The ledger document and the invoice's link to it land together: when the link cannot be
// written (here a trigger refuses it), no document is left that no invoice points to. A new
// invoice's save keeps the invoice, without a document.
TEST_F(DokumentyEdytora, ADocumentWhoseLinkFailsIsNotLeftBehind)
{
    f.sql(QStringLiteral("UPDATE RE_REJESTRY SET CZY_DOKUMENT_JV = 1"));
    f.sql(QStringLiteral("CREATE EXCEPTION E_TEST_LINK 'Powiązanie odrzucone w teście'"));
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_LINK TO PUBLIC"));
    // Only the step from no document to a document is refused. Other updates of the invoice still
    // pass, so saving the invoice itself is not disturbed.
    f.sql(QStringLiteral("CREATE TRIGGER T_TEST_LINK_FZ FOR DOK_FZ BEFORE UPDATE AS BEGIN "
                         "IF (NEW.ID_DOKUMENTU_JV IS NOT NULL AND OLD.ID_DOKUMENTU_JV IS NULL) THEN EXCEPTION E_TEST_LINK; END"));
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();

    // An existing invoice without its document: asked on opening, Yes.
    const int fz = faktura(false, QStringLiteral("L/1"));
    f.boxes.answer(Button::Yes);
    TfrmFakturaDane *o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(f.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Powiązanie odrzucone w teście")))
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    // Neither the link nor the posted flag was written, and the unchanged count above shows that
    // the new document was taken back too.
    EXPECT_EQ(link(false, fz), QStringLiteral("0 0"));
    zamknij(o);
    zamknij(frmFZ);

    // A new invoice typed and saved with Ctrl+S.
    f.boxes.clear();
    o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("L/2"), rejZ);
    // Saved with the key rather than by calling the method, so that the whole save command runs,
    // including the step that makes the ledger document.
    QTest::keyClick(o->edtNrFaktury, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    const int nowaId = f.wartosc(QStringLiteral("SELECT ID FROM DOK_FZ WHERE NR_FAKTURY = 'L/2'")).toInt();
    EXPECT_GT(nowaId, 0) << "the invoice is kept: " << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The invoice and its document have different fates here: the invoice row stays, while the
    // document and the link are dropped and the user is told that none was added.
    EXPECT_EQ(link(false, nowaId), QStringLiteral("0 0"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_TRUE(f.boxes.texts().contains(QStringLiteral("Nie dopisano do dokumentu do JV")))
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();

    // Without the refusal the same save links a document of its own.
    f.sql(QStringLiteral("DROP TRIGGER T_TEST_LINK_FZ"));
    // Saving with the key may already have closed the editor, so each window is closed only if its
    // global pointer is still set.
    if (frmFZDane)
        zamknij(frmFZDane);
    if (frmFZ)
        zamknij(frmFZ);
    o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("L/3"), rejZ);
    QTest::keyClick(o->edtNrFaktury, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    const int trzecia = f.wartosc(QStringLiteral("SELECT ID FROM DOK_FZ WHERE NR_FAKTURY = 'L/3'")).toInt();
    ASSERT_GT(trzecia, 0);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY d JOIN DOK_FZ f ON f.ID_DOKUMENTU_JV = d.ID WHERE f.ID = ?"),
                        {trzecia})
                  .toInt(),
              1);
    // One document linked to the invoice and one more in the table than at the start: together
    // they rule out a leftover from the two refused attempts.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow + 1);
}

TEST_F(DokumentyEdytora, PostingAgainReplacesThePostingsAndNoKeepsThem)
{
    const int fz = faktura(false, QStringLiteral("P/1"));
    TfrmFakturaDane *o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    // The invoice has no document yet, so this makes one, links it and posts 184.50 gross and
    // 150.00 net into it.
    o->vDekretacja();
    const int dok = f.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM DOK_FZ WHERE ID = ?"), {fz}).toInt();
    ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QStringList pierwsze = dekrety(dok);
    EXPECT_EQ(pierwsze, (QStringList{QStringLiteral("184.50 P/1"), QStringLiteral("150.00 P/1")}));
    EXPECT_EQ(link(false, fz), QStringLiteral("%1 1").arg(dok));
    EXPECT_TRUE(o->chkDekretacja->isChecked());
    // The ledger's document editor opened on it; closed again.
    QApplication::processEvents();
    for (ui::MdiChild *c : glowne->mdiChildren())
        if (c != o && c != frmFZ)
            zamknij(c);

    // No must leave the postings exactly as they were, which is why the list taken after the first
    // posting is kept for comparison.
    f.boxes.answer(Button::No);
    o->vDekretacja();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Była już automatyczna dekretacja .\n Czy chcesz ponownie rozdekretowac ?"));
    EXPECT_EQ(dekrety(dok), pierwsze);
    // The second line goes from 61.50 to 73.80 gross, so posting again must give 123.00 + 73.80 =
    // 196.80 and 100.00 + 60.00 = 160.00. Figures that differ from the first ones show that the
    // lines were read anew.
    f.sql(QStringLiteral("UPDATE RE_FZ SET NETTO = 60, VAT = 13.80, BRUTTO = 73.80 WHERE ID_FAKTURY = ? AND NETTO = 50"), {fz});
    f.boxes.answer(Button::Yes);
    o->vDekretacja();
    EXPECT_EQ(dekrety(dok), (QStringList{QStringLiteral("196.80 P/1"), QStringLiteral("160.00 P/1")})) << "replaced, not doubled";
    QApplication::processEvents();
    for (ui::MdiChild *c : glowne->mdiChildren())
        if (c != o && c != frmFZ)
            zamknij(c);

    // Removing the postings of an invoice that is not a cash one keeps its document.
    f.boxes.answer(Button::Yes);
    o->vUsunDekrety();
    EXPECT_TRUE(dekrety(dok).isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The posted flag falls to 0 while the link stays, since this document belongs to the invoice
    // alone. A cash invoice in a shared document is unlinked instead.
    EXPECT_EQ(link(false, fz), QStringLiteral("%1 0").arg(dok));
    zamknij(o);
}

// Removing an invoice's postings and taking it off the posted ones are one piece of work: when
// the invoice cannot be written, the postings stay as well. sposob G: a cash invoice in the
// shared cash document.
class UsuwanieDekretow : public DokumentyEdytora {
protected:
    // Posts an invoice, makes the database refuse the update that takes it off the posted ones,
    // and then removes its postings through the editor. Failures are compared against the postings
    // read before the refusal was installed.
    void sprawdz(bool sprzedaz, const QString &sposob)
    {
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_REJESTR_KASOWY = 1"));
        const int dok = f.dokument(okres, 1);
        const int id = faktura(sprzedaz, QStringLiteral("O/1"), sposob);
        CDekretacja d;
        // The cash register flag was changed directly in the database, so the parameters are read
        // again before posting. sJakaTresc is set after that, so the reload cannot override it.
        DM->vWczytajParametry();
        DM->sJakaTresc = QStringLiteral("1");
        // Later checks use the returned ID and not dok, because the result names the document the
        // postings really went into.
        const int jv = d.iDekretuj(sprzedaz, id, dok);
        ASSERT_GT(jv, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        const QStringList przed = dekrety(jv);
        ASSERT_EQ(przed.size(), 2);
        // Installed only after the posting, which itself has to write the invoice. From here on
        // the attempt to clear its posted flag fails.
        faktury::odmowaOdznaczenia(f.inst.companyDb, sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ"));
        TfrmFakturaDane *o = istniejaca(sprzedaz, id);
        ASSERT_NE(o, nullptr);
        f.boxes.answer(Button::Yes);
        o->vUsunDekrety();
        EXPECT_TRUE(f.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("odznaczenie odrzucone")))
            << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(o->chkDekretacja->isChecked()) << "the editor still shows it posted";
        zamknij(o);
        // As another workstation sees it afterwards.
        QStringList wiersze;
        // Read outside the program's transaction, so the postings count as kept only if the
        // database itself still holds them once the editor is closed.
        testenv::runStatement(f.inst.companyDb, QStringLiteral("SELECT CAST(KWOTA AS NUMERIC(15,2)), NR_RACH FROM JV_DEKRETY "
                                                               "WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                              {jv}, &wiersze);
        EXPECT_EQ(wiersze, przed) << "the postings stay with the invoice that says it is posted";
        EXPECT_EQ(link(sprzedaz, id), QStringLiteral("%1 1").arg(jv));
    }
};

TEST_F(UsuwanieDekretow, APurchaseInvoiceKeepsItsPostingsWhenItCannotBeWritten)
{
    sprawdz(false, QStringLiteral("P"));
}

TEST_F(UsuwanieDekretow, ACashSaleKeepsItsPostingsWhenItCannotBeWritten)
{
    sprawdz(true, QStringLiteral("G"));
}

TEST_F(DokumentyEdytora, RemovingACashInvoicesPostingsUnlinksItFromTheSharedDocument)
{
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_REJESTR_KASOWY = 1"));
    const int dok = f.dokument(okres, 1);
    const int a = faktura(true, QStringLiteral("K/1"), QStringLiteral("G"));
    const int b = faktura(true, QStringLiteral("K/2"), QStringLiteral("G"));
    CDekretacja d;
    DM->vWczytajParametry();
    DM->sJakaTresc = QStringLiteral("1");
    // For a cash invoice the returned document must be the very one passed in. Otherwise the two
    // invoices would not share it and the test would prove nothing.
    ASSERT_EQ(d.iDekretuj(true, a, dok), dok) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(d.iDekretuj(true, b, dok), dok);
    TfrmFakturaDane *o = istniejaca(true, a);
    ASSERT_NE(o, nullptr);
    f.boxes.answer(Button::Yes);
    o->vUsunDekrety();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy chcesz usunąć dekrety tej faktury z rejestru kasowego ?"));
    EXPECT_EQ(link(true, a), QStringLiteral("0 0"));
    EXPECT_EQ(link(true, b), QStringLiteral("%1 1").arg(dok)) << "the other invoice keeps its postings";
    EXPECT_EQ(dekrety(dok), (QStringList{QStringLiteral("184.50 K/2"), QStringLiteral("150.00 K/2")}));
    zamknij(o);
}

} // namespace

namespace {

// A purchase invoice paid by transfer and its transfer order.
class PrzelewyFaktur : public Edytory {
protected:
    // Adds transfer orders to the common set-up. The switch is set before the CPrzelew object is
    // made, and the base runs first because its database work comes before both.
    void SetUp() override
    {
        Edytory::SetUp();
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PRZELEW = 1"));
        przelewy = std::make_unique<CPrzelew>();
    }
    void TearDown() override
    {
        // The base closes the windows first, and only then is the transfers object released, so a
        // window that still uses it while closing finds it alive.
        Edytory::TearDown();
        przelewy.reset();
    }
    // Reads the order through the invoice's link and not through the order's own ID_FAKTURY, which
    // is returned as a value instead. Both directions are checked that way, and an invoice without
    // a linked order gives an empty text.
    QString przelew(int fz)
    {
        return f.wiersze(QStringLiteral("SELECT p.NR_FAKTURY, CAST(p.WARTOSC_CALA AS NUMERIC(15,2)), EXTRACT(DAY FROM p.TERMIN_ZAPLATY), "
                                        "p.ID_FAKTURY FROM PR_PRZELEWY p JOIN DOK_FZ f ON f.ID_PRZELEWU = p.ID WHERE f.ID = ?"),
                         {fz})
            .value(0);
    }
    std::unique_ptr<CPrzelew> przelewy;
};

TEST_F(PrzelewyFaktur, TheOrderFollowsTheInvoiceUntilItIsIssued)
{
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("PR/1"), rejZ);
    wybierz(o->cmbSposobZaplaty, QStringLiteral("P"));
    ASSERT_TRUE(o->bZapiszFakture());
    const int fz = o->iIdFaktury;
    // One line of 100.00 at 22% makes the invoice 122.00 gross, which is the amount expected on
    // the order.
    auto linia = testenv::whenDialogShown([](QDialog *d) {
        auto *l = static_cast<TfrmRejestrDane *>(d);
        wybierzTekst(l->cmbStawkaVat, QStringLiteral("Stawka 22%"));
        wybierzTekst(l->cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
        wpisz(l->dbeNetto, QStringLiteral("100,00"));
        l->btnZapisz->click();
    });
    o->vDodajPozycje();
    EXPECT_TRUE(linia.fired());
    zamknij(o);
    ASSERT_EQ(frmFZDane, nullptr);
    // The header was saved before the invoice had any line, yet the order must carry the full
    // 122.00. It is read only after the editor has closed.
    EXPECT_EQ(przelew(fz), QStringLiteral("PR/1 122.00 28 %1").arg(fz)) << f.boxes.texts().join(QLatin1Char('|')).toStdString();

    // Changed in the editor: the open order changes with it.
    o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    wpisz(o->edtTerminZaplaty, data(okres, 27));
    ASSERT_TRUE(o->bZapiszFakture());
    zamknij(o);
    EXPECT_EQ(przelew(fz), QStringLiteral("PR/1 122.00 27 %1").arg(fz));
    // The second save wrote the header without touching a line, so the totals must come out as
    // they went in and not as zero.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)), CAST(BRUTTO_REJ AS NUMERIC(15,2)) FROM DOK_FZ WHERE ID = ?"), {fz}),
              QStringList{QStringLiteral("100.00 122.00")})
        << "a changed header keeps its totals";

    // Issued: told, and left as issued.
    f.sql(QStringLiteral("UPDATE PR_PRZELEWY SET DATA_REALIZACJI = CURRENT_TIMESTAMP"));
    o = istniejaca(false, fz);
    ASSERT_NE(o, nullptr);
    wpisz(o->edtTerminZaplaty, data(okres, 26));
    ASSERT_TRUE(o->bZapiszFakture());
    zamknij(o);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Przelew do tej faktury został już wystawiony ,\n Nie można dokonać zmian w PRZELEWACH"));
    EXPECT_EQ(przelew(fz), QStringLiteral("PR/1 122.00 27 %1").arg(fz));
}

TEST_F(PrzelewyFaktur, DeletingAnInvoiceOffersItsUnissuedOrder)
{
    const struct {
        bool wystawiony;
        Button odpowiedz;
        int zostaje;
    } przypadki[] = {{false, Button::Yes, 0}, {false, Button::No, 1}, {true, Button::None, 1}};
    int n = 0;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(n);
        const int fz = f.faktura(false, rejZ, QStringLiteral("U/%1").arg(++n), okres);
        const int pr = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_PR_PRZELEWY_ID, 1) FROM RDB$DATABASE")).toInt();
        // The date is put into the statement as text because CURRENT_TIMESTAMP is an SQL
        // expression and cannot be passed as a parameter value.
        f.sql(QStringLiteral("INSERT INTO PR_PRZELEWY (ID, ID_FAKTURY, NR_FAKTURY, WARTOSC_CALA, WARTOSC, DATA_REALIZACJI) "
                             "VALUES (?, ?, 'U', 10, 10, %1)")
                  .arg(p.wystawiony ? QStringLiteral("CURRENT_TIMESTAMP") : QStringLiteral("NULL")),
              {pr, fz});
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_PRZELEWU = ? WHERE ID = ?"), {pr, fz});
        CRejestr::vFZMDI(nullptr);
        ASSERT_NE(frmFZ, nullptr);
        frmFZ->vWybierzOkres(0);
        ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
        f.boxes.clear();
        // This first Yes confirms deleting the invoice, and a second answer is queued only where
        // the order is offered. Hence two boxes for an open order and one for an issued order.
        f.boxes.answer(Button::Yes);
        if (p.odpowiedz != Button::None)
            f.boxes.answer(p.odpowiedz);
        frmFZ->vUsun();
        EXPECT_EQ(f.boxes.count(), p.odpowiedz == Button::None ? 1 : 2) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {fz}).toInt(), 0);
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ID = ?"), {pr}).toInt(), p.zostaje);
        zamknij(frmFZ);
    }
}

} // namespace

namespace {

// Two users on one sales invoice. A change the other committed meanwhile is kept beside mine,
// and the invoice names me as the last to change it even when I was also the one before; a
// change the other has not committed yet refuses mine with a Polish sentence, no engine codes.
TEST_F(Edytory, AnInvoiceChangedByTwoUsersNamesTheLastAndRefusesAChangeInProgressInPolish)
{
    const QString ja = dmMain->PobierzUzytkownik();
    ASSERT_FALSE(ja.isEmpty());
    const int id = f.faktura(true, rejS, QStringLiteral("S/1"), okres);
    // The invoice already names me as the last to change it, which is what makes the later check
    // meaningful. The dates are made equal so that the date checks cannot stop the save.
    f.sql(QStringLiteral("UPDATE DOK_FS SET ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE, DATA_SPRZEDAZY = DATA_WYSTAWIENIA, "
                         "TERMIN_ZAPLATY = DATA_WYSTAWIENIA WHERE ID = ?"),
          {ja, id});
    TfrmFakturaDane *o = istniejaca(true, id);
    ASSERT_NE(o, nullptr);
    // The editor still holds the old row, in which ZMIENIL is me. A save that wrote only values
    // differing from that row would skip the name and leave KSIEGOWA, while one that wrote every
    // field would wipe out account 139.
    f.sql(QStringLiteral("UPDATE DOK_FS SET KONTO_GOT = '139', ZMIENIL = 'KSIEGOWA' WHERE ID = ?"), {id});
    wpisz(o->edtNrFaktury, QStringLiteral("S/1A"));
    f.boxes.clear();
    ASSERT_TRUE(o->bZapiszFakture()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_FAKTURY, KONTO_GOT, ZMIENIL FROM DOK_FS WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("S/1A 139 ") + ja});
    zamknij(o);

    o = istniejaca(true, id);
    ASSERT_NE(o, nullptr);
    testenv::Connection inny(f.inst.companyDb);
    // The other connection's update stays uncommitted, so the row is locked while this save tries
    // to write it.
    fb::executeImmediate(inny.db, inny.tr, QStringLiteral("UPDATE DOK_FS SET NR_FAKTURY = 'S/1C' WHERE ID = ?"), {id});
    wpisz(o->edtNrFaktury, QStringLiteral("S/1B"));
    f.boxes.clear();
    EXPECT_FALSE(o->bZapiszFakture());
    // Rolled back before the checks, so the row is free again whatever they find and closing the
    // editor meets no lock.
    inny.tr.rollback();
    ASSERT_FALSE(f.boxes.texts().isEmpty());
    const QString tekst = f.boxes.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Rekord jest właśnie zmieniany przez innego użytkownika."))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("code"))) << tekst.toStdString();
    EXPECT_EQ(o->edtNrFaktury->text(), QStringLiteral("S/1B")) << "what was typed stays";
    f.boxes.answer(Button::No);
    zamknij(o);
}

TEST_F(Edytory, ClosingWithUnsavedChangesAsks)
{
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    naglowek(o, QStringLiteral("Z/9"), rejZ);
    // Cancel keeps the editor; No drops the new invoice and gives the list back.
    f.boxes.answer(Button::Cancel);
    zamknij(o);
    EXPECT_EQ(frmFZDane, o);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w fakturze ?"));
    f.boxes.answer(Button::No);
    zamknij(o);
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_TRUE(frmFZ->isEnabled());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ")).toInt(), 0);
    // Besides writing nothing, No has to end the insertion: a row still being inserted would stay
    // in the list's dataset after the editor has gone.
    EXPECT_NE(DM->queFZ->state(), fb::DataSetState::Insert);

    // Yes saves; a save that fails keeps the editor open.
    frmFZ->vDodaj();
    o = frmFZDane;
    ASSERT_NE(o, nullptr);
    // Choosing the register gives the editor a change to ask about, while the rest of the header
    // is still empty. Yes therefore leads into a save that the validation refuses.
    wybierz(o->cmbRejestr, rejZ);
    f.boxes.answer(Button::Yes);
    zamknij(o);
    EXPECT_EQ(frmFZDane, o) << "nothing to save yet: the validation keeps it";
    naglowek(o, QStringLiteral("Z/10"), rejZ);
    f.boxes.answer(Button::Yes);
    zamknij(o);
    EXPECT_EQ(frmFZDane, nullptr);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE NR_FAKTURY = 'Z/10'")).toInt(), 1);
}

// The VAT lines' menu of each editor as it has always read, "Kontrahenci" (Ctrl+K) doing
// nothing; the sales menu's "Zapisz główkę faktury" saves the invoice and closes as Ctrl+S does.
TEST_F(Edytory, TheLinesMenuOfEachEditorAndTheSalesHeadersSave)
{
    const struct {
        const char *nazwa;
        bool sprzedaz;
        QStringList menu;
    } edytory[] = {
        {"purchase", false,
         {"Dodaj pozycję Vat \tIns", "Modyfikuj pozycję VAT\tF2", "Usuń pozycję Vat\tCtrl+Del", "-", "Dekretacja  \tF7",
          "Dokument JV        \tCtrl+D", "PZ-do faktury\tF6", "-", "Kontrahenci\tCtrl+K"}},
        {"sales", true,
         {"Zapisz główkę faktury\tCtrl+S", "-", "Dodaj pozycję Vat \tIns", "Modyfikuj pozycję VAT\tF2",
          "Usuń pozycję Vat\tCtrl+Del", "-", "Dekretacja  \tF7", "Dokument JV        \tCtrl+D", "-", "Kontrahenci\tCtrl+K"}},
    };
    for (const auto &e : edytory) {
        SCOPED_TRACE(e.nazwa);
        TfrmFakturaDane *o = nowa(e.sprzedaz);
        ASSERT_NE(o, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        // Each item as the menu shows it: its text, and its action's key where it has one.
        QStringList menu;
        // The ampersands that mark access keys are dropped, and the key is added after a tab only
        // when the text does not already hold one. An item that spells out its key in its text is
        // thus not given it twice.
        for (const QAction *a : o->grdLinie->actions()) {
            QString t = a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(QLatin1Char('&'));
            if (!a->shortcut().isEmpty() && !t.contains(QLatin1Char('\t')))
                t += QLatin1Char('\t') + a->shortcut().toString();
            menu << t;
        }
        EXPECT_EQ(menu, e.menu);
        // The menu item is an action of its own, so the spy checks that it passes the command on
        // to the editor's action, and does so exactly once.
        QSignalSpy dokument(o->actDokumentJV, &QAction::triggered);
        o->grdLinie->findChild<QAction *>(QStringLiteral("popDokumentJV"))->trigger();
        EXPECT_EQ(dokument.count(), 1);
        // The bool is formatted as a number, giving M/0 for the purchase and M/1 for the sale. M/1
        // is the number counted at the end of the test.
        naglowek(o, QStringLiteral("M/%1").arg(e.sprzedaz), e.sprzedaz ? rejS : rejZ);
        o->activateWindow();
        o->grdLinie->setFocus();
        QApplication::processEvents();
        // Ctrl+K must neither raise a message nor close the editor. The count is taken just before
        // the key, because earlier steps may have shown boxes of their own.
        const int przed = f.boxes.count();
        QTest::keyClick(o->grdLinie, Qt::Key_K, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(f.boxes.count(), przed);
        EXPECT_EQ(e.sprzedaz ? static_cast<QWidget *>(frmFSDane) : static_cast<QWidget *>(frmFZDane), o);
        // The purchase menu has no item for saving the header, so that round ends here with its
        // invoice dropped. Closing the list makes room for the sales side.
        if (!e.sprzedaz) {
            f.boxes.answer(Button::No);
            zamknij(o);
            zamknij(frmFZ);
            continue;
        }
        QAction *zapisz = o->grdLinie->findChild<QAction *>(QStringLiteral("popZapiszGlowke"));
        ASSERT_NE(zapisz, nullptr);
        // The menu item has to close the editor as well as save, so the pending deletion is
        // carried out before the global pointer is checked.
        zapisz->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmFSDane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FS WHERE NR_FAKTURY = 'M/1'")).toInt(), 1);
    }
}

TEST_F(DokumentyEdytora, ACashInvoiceJoinsTheCashDocumentTheUserNames)
{
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_REJESTR_KASOWY = 1"));
    f.sql(QStringLiteral("UPDATE RE_REJESTRY SET CZY_DOKUMENT_JV = 1"));
    const int kasowy = f.dokument(okres, 1);
    // The user types only 12. Together with the symbol KP and padding to six digits it has to find
    // this document, KP/000012.
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/000012' WHERE ID = ?"), {kasowy});
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    for (bool anuluj : {true, false}) {
        SCOPED_TRACE(anuluj ? "cancelled" : "number 12");
        TfrmFakturaDane *o = nowa(true);
        ASSERT_NE(o, nullptr);
        // Set in each round after the editor is open, so that nothing done while opening it can
        // change the symbol before the prompt uses it.
        DM->sSymbolKasowego = QStringLiteral("KP");
        wpisz(o->edtNrFaktury, anuluj ? QStringLiteral("G/1") : QStringLiteral("G/2"));
        wpisz(o->edtSkrot, QStringLiteral("Hurtownia Wisła"));
        wpisz(o->edtTerminZaplaty, data(okres, 28));
        wybierz(o->cmbRejestr, rejS);
        wybierz(o->cmbSposobZaplaty, QStringLiteral("G"));
        // The prompt for the number is modal and appears inside bZapiszFakture, so its handler is
        // armed before the save. Its two branches are the two rounds of the loop.
        auto monit = testenv::whenDialogShown([anuluj](QDialog *d) {
            auto *p = static_cast<TfrmPodajNrKasowego *>(d);
            if (anuluj) {
                p->btnAnuluj->click();
                return;
            }
            p->edtNumer->setText(QStringLiteral("12"));
            p->btnZapisz->click();
        });
        ASSERT_TRUE(o->bZapiszFakture()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(monit.fired());
        // Cancelling still saves the invoice but leaves it without a document, "0 0". With the
        // number it joins the existing document and is not yet posted, so the flag after the ID is
        // 0.
        EXPECT_EQ(link(true, o->iIdFaktury), anuluj ? QStringLiteral("0 0") : QStringLiteral("%1 0").arg(kasowy));
        if (anuluj) {
            EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie dopisano do dokumentu do JV"));
        }
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow) << "no document made";
        zamknij(o);
        zamknij(frmFS);
    }
}

} // namespace

namespace {

TEST_F(Edytory, PurchaseFieldsFillOneAnother)
{
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    fb::Query *q = DM->queFZ;
    wpisz(o->edtNrFaktury, QStringLiteral("FV/5"));
    wpisz(o->edtDataWystawienia, data(3, 8));
    // The description is put together from the number and the issue date, so it is complete only
    // after both have been typed.
    EXPECT_EQ(o->edtTresc->text(), QStringLiteral("Faktura: FV/5 z dnia:08-03-%1").arg(ksiegi::kRok));
    wpisz(o->edtTerminDni, QStringLiteral("14"));
    // The number of days counts from the issue date: 8 March plus 14 days is 22 March.
    EXPECT_EQ(q->fieldByName(QStringLiteral("TERMIN_ZAPLATY")).asDateTime().date(), QDate(ksiegi::kRok, 3, 22));
    // The receipt date gives an empty VAT period its month; another period shows the mark.
    q->fieldByName(QStringLiteral("ID_OKRESU_VAT")).clear();
    wpisz(o->edtDataDruga, data(3, 15));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_OKRESU_VAT")).asInteger(), 3);
    wybierz(o->cmbOkresVat, 4);
    // isHidden() is asked rather than isVisible(), because a label is also not visible when a
    // window around it is not shown. Only the mark's own state matters here.
    EXPECT_FALSE(o->lblInnyOkresVat->isHidden());
    f.boxes.answer(Button::No);
    zamknij(o);
}

} // namespace

namespace {

// Ordinary events go first, since they can close windows and so request further deletions. The
// deletions are then sent, after which the global window pointers can be checked.
void usunZamkniete()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both editors stand at their place near the area's corner, new or changed alike.
TEST_F(Edytory, TheEditorsOpenNearTheCorner)
{
    const int id = f.faktura(true, rejS, QStringLiteral("S/9"), okres);
    dmMain->tsnGlowna->commitRetaining();
    for (const bool bSprzedaz : {false, true}) {
        TfrmFakturaDane *o = nowa(bSprzedaz);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->subWindow(), nullptr);
        EXPECT_EQ(o->subWindow()->pos(), QPoint(10, 10)) << bSprzedaz;
        f.boxes.answer(Button::No);
        zamknij(o);
        zamknij(bSprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ));
    }
    TfrmFakturaDane *o = istniejaca(true, id);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->subWindow()->pos(), QPoint(10, 10));
    zamknij(o);
}

// Each calendar button writes the chosen day into its date; the receipt and sale dates then
// give an empty VAT period its month, as typing does.
TEST_F(Edytory, CalendarButtonsWriteTheirDates)
{
    // One row for each calendar button: the side, the button's name, the field it writes and
    // whether that date also sets the VAT period. The issue and payment dates must leave the
    // period alone.
    struct Przypadek {
        bool bSprzedaz;
        const char *przycisk;
        const char *pole;
        bool bOkresVat;
    };
    const Przypadek przypadki[] = {
        {false, "btnKalWystawienia", "DATA_WYSTAWIENIA", false},
        {false, "btnKalWplyniecia", "DATA_WPLYNIECIA", true},
        {false, "btnKalTermin", "TERMIN_ZAPLATY", false},
        {true, "btnKalSprzedazy", "DATA_SPRZEDAZY", true},
    };
    for (const Przypadek &p : przypadki) {
        TfrmFakturaDane *o = nowa(p.bSprzedaz);
        ASSERT_NE(o, nullptr) << p.przycisk;
        fb::Query *q = p.bSprzedaz ? DM->queFS : DM->queFZ;
        // Starting from an empty period makes both outcomes visible: 3 after a receipt or sale
        // date in March, still null after the other dates.
        q->fieldByName(QStringLiteral("ID_OKRESU_VAT")).clear();
        auto *b = o->findChild<QToolButton *>(QString::fromLatin1(p.przycisk));
        ASSERT_NE(b, nullptr) << p.przycisk;
        b->click();
        ASSERT_NE(frmKalendarz, nullptr) << p.przycisk;
        // iPowrot is 100 while the editor waits for the calendar and 0 again once the date has
        // come back. While it waits for the bank card it is 6.
        EXPECT_EQ(o->iPowrot, 100);
        frmKalendarz->calKalendarz->setSelectedDate(QDate(ksiegi::kRok, 3, 17));
        frmKalendarz->actWybierz->trigger();
        usunZamkniete();
        EXPECT_EQ(frmKalendarz, nullptr);
        EXPECT_EQ(q->fieldByName(QString::fromLatin1(p.pole)).asDateTime().date(), QDate(ksiegi::kRok, 3, 17)) << p.przycisk;
        if (p.bOkresVat)
            EXPECT_EQ(q->fieldByName(QStringLiteral("ID_OKRESU_VAT")).asInteger(), 3) << p.przycisk;
        else
            EXPECT_TRUE(q->fieldByName(QStringLiteral("ID_OKRESU_VAT")).isNull()) << p.przycisk;
        EXPECT_EQ(o->iPowrot, 0);
        f.boxes.answer(Button::No);
        zamknij(o);
        zamknij(p.bSprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ));
    }
    EXPECT_FALSE(frmFSDane && frmFSDane->findChild<QToolButton *>(QStringLiteral("btnBank")));
}

// The bank button opens the counterparty's card on its accounts; the chosen account becomes
// the invoice's and the combo lists accounts added there.
TEST_F(Edytory, TheBankButtonTakesTheAccountChosenOnTheCard)
{
    CKontrahent kontrahenci;
    TfrmFakturaDane *o = nowa(false);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->btnBank, nullptr);
    // Without a counterparty there is no card to open. The editor must say so and stay enabled, as
    // nothing was opened that could give it back later.
    o->btnBank->click();
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Najpierw wybierz kontrahenta faktury"));
    EXPECT_TRUE(o->isEnabled());

    wpisz(o->edtSkrot, QStringLiteral("Hurtownia Wisła"));
    ASSERT_EQ(o->cmbBank->count(), 0);
    // The account is added after the combo was filled and found empty, so it can appear there only
    // if the editor reads the accounts again when the card returns.
    f.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1), "
                         "?, 1, '12 1020 0000 0000 0000 0000 0001', 'Bank Wiślany')"),
          {f.idKontrahenta});
    const int konto = f.wartosc(QStringLiteral("SELECT MAX(ID) FROM KL_BANK_KONTO")).toInt();
    o->btnBank->click();
    auto *karta = glowne->findChild<TEdycjaKontrahenta *>();
    ASSERT_NE(karta, nullptr);
    // While the card is open the editor is disabled, and choosing the account must enable it again
    // and reset iPowrot.
    EXPECT_FALSE(o->isEnabled());
    EXPECT_EQ(o->iPowrot, 6);
    karta->actWybierz->trigger();
    usunZamkniete();
    EXPECT_TRUE(o->isEnabled());
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID_KONTA_BANK")).asInteger(), konto);
    EXPECT_EQ(o->cmbBank->currentData().toInt(), konto);
    EXPECT_EQ(o->iPowrot, 0);
    f.boxes.answer(Button::No);
    zamknij(o);
}

// The card the bank button opens: saved while choosing, it used to hand back the counterparty's
// ID as the invoice's bank account; a user who may only view the card saved it all the same.
TEST_F(Edytory, TheBankButtonsCardHandsBackNoAccountWhenSavedAndSavesOnlyWithTheRight)
{
    CKontrahent kontrahenci;
    // Moving the generator by 1000 keeps the account's ID well away from the counterparty's, so
    // one handed back in place of the other would be noticed.
    f.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1000), "
                         "?, 1, '12 1020 0000 0000 0000 0000 0001', 'Bank Wiślany')"),
          {f.idKontrahenta});
    const struct {
        const char *opis;
        bool bTylkoPodglad;
    } przypadki[] = {{"a user with every right", false}, {"a user who may only view the card", true}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A saved card stores its short name in capitals.
        f.sql(QStringLiteral("UPDATE KL_KONTAKT SET SKROT = 'Hurtownia Wisła' WHERE ID = ?"), {f.idKontrahenta});
        if (p.bTylkoPodglad)
            f.uzytkownikZPrawami(QStringLiteral("TEdycjaKontrahenta"), 1, 0, 0, 0);
        TfrmFakturaDane *o = nowa(false);
        ASSERT_NE(o, nullptr);
        wpisz(o->edtSkrot, QStringLiteral("Hurtownia Wisła"));
        o->btnBank->click();
        auto *karta = glowne->findChild<TEdycjaKontrahenta *>();
        ASSERT_NE(karta, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        // The rounds use names ending in 0 and 1. The second round therefore cannot take the name
        // stored by the first one for its own.
        const QString sPelna = QStringLiteral("Hurtownia Wisła ") + QString::number(int(p.bTylkoPodglad));
        wpisz(karta->edtPelna, sPelna);
        // Passes the typed name on to the card's dataset at once, so the save that follows has a
        // change to write or to refuse.
        if (auto *l = ui::FieldLink::of(karta->edtPelna))
            l->updateRecord();
        f.boxes.clear();
        karta->actZapisz->trigger();
        usunZamkniete();
        const QString sZapisana =
            f.wartosc(QStringLiteral("SELECT PELNA FROM KL_KONTAKT WHERE ID = ?"), {f.idKontrahenta}).toString();
        if (p.bTylkoPodglad) {
            // The view-only user gets exactly one box, the refusal, and the card stays open with
            // the stored name unchanged. It then has to be closed here, since the editor waits
            // behind it.
            ASSERT_EQ(f.boxes.count(), 1);
            EXPECT_EQ(f.boxes.last().text, dmMain->sBrakDopisuEdycji);
            EXPECT_NE(sZapisana, sPelna);
            ASSERT_EQ(glowne->findChild<TEdycjaKontrahenta *>(), karta) << "the card stays open";
            f.boxes.setFallback(Button::No);
            zamknij(karta);
        } else {
            EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(sZapisana, sPelna);
        }
        // Checked for both users, because saving the card is not choosing an account: the
        // invoice's bank account must stay empty either way.
        EXPECT_TRUE(DM->queFZ->fieldByName(QStringLiteral("ID_KONTA_BANK")).isNull())
            << DM->queFZ->fieldByName(QStringLiteral("ID_KONTA_BANK")).asInteger() << " handed back";
        f.boxes.answer(Button::No);
        zamknij(o);
        zamknij(frmFZ);
    }
}

// A value chosen for an invoice of a closed VAT month, on the bank card or in a list, is refused
// with the month's message alone, never after the box of an unexpected failure, and the list
// shows the stored value again.
TEST_F(Edytory, AValueChosenForAnInvoiceOfAClosedMonthIsRefusedWithTheMonthsMessage)
{
    CKontrahent kontrahenci;
    f.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, 1), "
                         "?, 1, '12 1020 0000 0000 0000 0000 0001', 'Bank Wiślany')"),
          {f.idKontrahenta});
    const int fz = f.faktura(false, rejZ, QStringLiteral("FZ/9"), okres);
    // Three ways in which a value can reach the invoice, each with the field it would change. All
    // of them have to end in the same single message, so one loop body checks them.
    const struct {
        const char *droga;
        const char *pole;
        std::function<void(TfrmFakturaDane *)> wybierz;
    } drogi[] = {
        {"the account chosen on the card", "ID_KONTA_BANK",
         [](TfrmFakturaDane *o) {
             o->btnBank->click();
             auto *karta = o->parentWidget() ? o->window()->findChild<TEdycjaKontrahenta *>() : nullptr;
             ASSERT_NE(karta, nullptr);
             karta->actWybierz->trigger();
             usunZamkniete();
         }},
        {"the account chosen in its list", "ID_KONTA_BANK", [](TfrmFakturaDane *o) { wybierzTekst(o->cmbBank, o->cmbBank->itemText(0)); }},
        {"the payment method chosen in its list", "SPOSOB_ZAPLATY", [](TfrmFakturaDane *o) { wybierz(o->cmbSposobZaplaty, QStringLiteral("G")); }},
    };
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        TfrmFakturaDane *o = istniejaca(false, fz);
        ASSERT_NE(o, nullptr);
        const QVariant przed = DM->queFZ->fieldByName(QString::fromLatin1(d.pole)).value();
        // The month is closed only in the program's memory and only after the editor has opened,
        // so the refusal comes from the choice itself. It is set back to 0 before closing, so the
        // next round can open the invoice again.
        DM->iOstatniOkresVat = okres;
        f.boxes.clear();
        d.wybierz(o);
        // Exactly one box is expected. A general error message ahead of the month's own, or the
        // month's message shown twice, would fail here.
        ASSERT_EQ(f.boxes.count(), 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.boxes.last().text, TDM::sMiesiacZamkniety());
        EXPECT_TRUE(o->isEnabled());
        EXPECT_EQ(DM->queFZ->fieldByName(QString::fromLatin1(d.pole)).value(), przed);
        DM->iOstatniOkresVat = 0;
        f.boxes.setFallback(Button::No);
        zamknij(o);
        zamknij(frmFZ);
    }
}

// A typed short name is taken only when the first counterparty beginning with it is that very
// name: "AB" typed with "ABC" first in the table opens the picker and takes neither.
TEST_F(Edytory, ATypedShortNameBeginningAnotherOpensThePicker)
{
    const struct {
        const char *pierwszy;
        const char *drugi;
        bool bPrzyjety;
    } przypadki[] = {{"ABC", "AB", false}, {"AB", "ABC", true}};
    CKontrahent kontrahenci;
    for (const auto &p : przypadki) {
        // The pair from the previous round is removed, so the table holds only this round's two
        // names and pierwszy really comes first of them.
        f.sql(QStringLiteral("DELETE FROM KL_KONTAKT WHERE SKROT STARTING WITH 'AB'"));
        const int pierwszy = f.kontrahent(QStringLiteral("000901"), QString::fromLatin1(p.pierwszy));
        const int drugi = f.kontrahent(QStringLiteral("000902"), QString::fromLatin1(p.drugi));
        // The ID of the row named exactly AB, whichever of the two was inserted first. It is the
        // only counterparty that may be taken for the typed text.
        const int ab = p.bPrzyjety ? pierwszy : drugi;
        TfrmFakturaDane *o = nowa(false);
        ASSERT_NE(o, nullptr);
        wpisz(o->edtSkrot, QStringLiteral("AB"));
        auto *wybor = glowne->findChild<TfrmKontrahent *>();
        // The picker must be open exactly when the name was not accepted: with ABC first it
        // appears, with AB first it does not.
        EXPECT_EQ(wybor != nullptr, !p.bPrzyjety) << p.pierwszy;
        if (p.bPrzyjety) {
            EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger(), ab);
        } else {
            EXPECT_FALSE(o->isEnabled());
            EXPECT_TRUE(DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).isNull());
            // Closing the picker without choosing must give the editor back and still leave the
            // invoice without a counterparty.
            if (wybor)
                zamknij(wybor);
            EXPECT_TRUE(o->isEnabled());
            EXPECT_TRUE(DM->queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA")).isNull());
        }
        f.boxes.answer(Button::No);
        zamknij(o);
        zamknij(frmFZ);
    }
}

} // namespace
