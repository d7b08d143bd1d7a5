// The counterparty card: a new counterparty's code from the proposal, the counter consumed
// only for a kept proposal, a code another session took meanwhile moved on without an error,
// the numbered checks, bank accounts refused when another counterparty holds the number, the
// bank-account choice, and analytic accounts made once however often they are asked for.

#include "kontrahenci.h"

#include "counterparties/tadreskontrahenta.h"
#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmbankkontodane.h"
#include "counterparties/tfrmkartotekowe.h"
#include "counterparties/tfrmkontrahent.h"
#include "counterparties/tfrmodbiorcadane.h"

#include <fb/query.h>
#include <fb/sql.h>

#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/menuklawisze.h"
#include "testing/fbserver.h"

#include <QFile>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using kontr::Kontrahenci;
using kontr::ostatnie;
using testenv::Button;

// Puts text into an edit as a user leaving it would. Selecting everything first makes the typed
// keys replace the old text. The focus itself does not move on, so the two effects of leaving are
// made by hand: the linked record field is updated first, then the signal is sent.
void wpisz(QLineEdit *e, const QString &tekst)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, tekst);
    // Leaving the edit writes it.
    if (auto *l = ui::FieldLink::of(e))
        l->updateRecord();
    // Handlers of this signal run inside the call. The first test types "7" and reads "00007" on
    // the next line, with no events run in between, so the padding depends on this emit.
    emit e->editingFinished();
}

// The member k comes first so that the environment exists before the constructor body touches
// dmMain and dmKontr, and so that it is destroyed last. The list pointer is not owned here; a test
// that closes the register and opens it again has to fetch it anew.
struct Rejestr {
    Kontrahenci k;
    TfrmKontrahent *lista = nullptr;
    // odmowy: the database refuses a commit when a test asks (testenv::refuseCommit).
    explicit Rejestr(bool odmowy = false)
    {
        // This only prepares the database, through the fixture's own SQL and before the register
        // opens. The refusal itself is asked for later in the test with refuseCommit, which names
        // the transaction to refuse.
        if (odmowy)
            testenv::makeCommitsRefusable(*dmMain->dbGlowna, [this](const QString &sql) { k.sql(sql); });
        // Nothing is taken from the call itself; the window it opens is looked up by its type. The
        // tests use the same lookup the other way round: a null from ostatnie means that no such
        // window is open any more.
        dmKontr->KontrahentMDI();
        lista = ostatnie<TfrmKontrahent>();
    }
    // Opens a new card through the list's own action. An empty skrot leaves both names blank,
    // which the test of the numbered checks needs. The result can be null when no card opened, so
    // callers assert it before use.
    TEdycjaKontrahenta *nowy(const QString &skrot)
    {
        lista->actDodaj->trigger();
        auto *karta = ostatnie<TEdycjaKontrahenta>();
        if (karta && !skrot.isEmpty()) {
            // Two names are typed, and the ledger name follows from the full one: nowy("delta")
            // types "delta" and "delta Spolka", and the saved row then carries "delta Spolka" in
            // NAZWA_JV as well.
            wpisz(karta->edtSkrot, skrot);
            wpisz(karta->edtPelna, skrot + QStringLiteral(" Spolka"));
        }
        return karta;
    }
    // A step of 0 makes GEN_ID return the generator's present value without advancing it, so the
    // tests can look at the counter as often as they like. RDB$DATABASE holds one row, which gives
    // exactly one value.
    int licznik() { return k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) FROM RDB$DATABASE")).toInt(); }
    QString kod(int id) { return k.wartosc(QStringLiteral("SELECT KOD_JV FROM KL_KONTAKT WHERE ID = ?"), {id}).toString(); }
};

// Follows the counter through two saves. The first keeps the proposed code and moves the counter
// by one step; the second replaces the proposal by hand and leaves the counter alone.
TEST(KartaKontrahenta, NewCounterpartyTakesTheProposedCodeAndConsumesTheCounter)
{
    Rejestr r;
    r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    r.k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA"));
    r.k.dodaj(QStringLiteral("00005"), QStringLiteral("GAMMA"));
    // The counter stands at 1, so its next value is 2, but 00002 belongs to BETA and the proposal
    // moves on to 00003. GAMMA's 00005 lies further on and plays no part.
    r.k.licznik(1);
    TEdycjaKontrahenta *karta = r.nowy(QStringLiteral("delta"));
    ASSERT_NE(karta, nullptr);
    EXPECT_EQ(karta->caption(), QStringLiteral("Nowy kontrahent"));
    EXPECT_EQ(karta->edtKodJV->text(), QStringLiteral("00003"));
    // The list is disabled while its card is open and enabled again once the card has been saved
    // and closed, which is checked below.
    EXPECT_FALSE(r.lista->isEnabled());
    karta->actZapisz->trigger();
    // Events are run before the outcome is read, so any work the save has posted to the event loop
    // is done by then.
    QCoreApplication::processEvents();
    // A saved card hands its row's ID to the window that opened it through that window's "Tag"
    // property. A Tag still at 0 means nothing was handed back, which the test of the numbered
    // checks relies on after a cancel.
    const int id = r.lista->property("Tag").toInt();
    ASSERT_GE(id, 100) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.lista->isEnabled());
    // Checks what the save derives as well as what was typed: "delta" is stored in capitals as
    // SKROT, NAZWA_JV repeats the full name, and the user, visibility, term and block columns are
    // filled although the test entered none of them.
    EXPECT_EQ(r.k.wiersze(QStringLiteral("SELECT KOD_JV, SKROT, NAZWA_JV, DODAL, WIDOCZNY, TERMIN, BLOKADA FROM KL_KONTAKT "
                                         "WHERE ID = ?"),
                          {id}),
              QStringList{QStringLiteral("00003 DELTA delta Spolka ADMIN 1 14 0")});
    // The counter went from 1 to 2 although the code kept was 00003: a kept proposal advances it
    // by one step, not up to the number used.
    EXPECT_EQ(r.licznik(), 2);
    EXPECT_EQ(r.lista->queData->fieldByName(QStringLiteral("ID")).asInteger(), id) << "the list stands on the new row";

    // A code typed by hand is padded and keeps the counter where it is.
    karta = r.nowy(QStringLiteral("epsilon"));
    // The hand-typed code replaces the proposal. It is padded to five digits as the edit is left,
    // "7" becoming "00007", and the counter must still read 2 after the save.
    wpisz(karta->edtKodJV, QStringLiteral("7"));
    EXPECT_EQ(karta->edtKodJV->text(), QStringLiteral("00007"));
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.kod(r.lista->property("Tag").toInt()), QStringLiteral("00007"));
    EXPECT_EQ(r.licznik(), 2);
}

// Plays two desks saving at the same moment. The card's proposal is made first, then another
// connection inserts that code and the following one without committing, and the card has to find
// a free code with no message to the user.
TEST(KartaKontrahenta, CodeTakenMeanwhileByAnotherSessionMovesOnToTheNextCounterValue)
{
    // Two sessions must hold open transactions on one database here, so it is reached through a
    // server. Where none is available the test ends at once, with nothing checked and nothing
    // failed.
    testenv::FirebirdServer *serwer = testenv::loopbackServer();
    if (!serwer)
        return;
    Rejestr r;
    r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    r.k.licznik(1);
    // The session works on the company database through the server, as at a second desk.
    const QString plik = serwer->localPath(QStringLiteral("kontrahenci-dwoch.fdb"));
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier run would make
    // the next line fail.
    QFile::remove(plik);
    ASSERT_TRUE(QFile::copy(r.k.inst.companyDb, plik));
    // QFile::copy carries the source's permissions over to the copy, so writing is granted
    // explicitly before the database is opened.
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    const QString nazwa = serwer->databaseName(QStringLiteral("kontrahenci-dwoch.fdb"));
    // Taken down from the outside in: the window with its open query, then the transaction, then
    // the connection. The new database name and login are set while the connection is closed, and
    // the reopening goes the opposite way.
    r.lista->close();
    QCoreApplication::processEvents();
    dmMain->tsnGlowna->setActive(false);
    dmMain->dbGlowna->close();
    dmMain->dbGlowna->setDatabaseName(nazwa);
    dmMain->dbGlowna->setParams({QStringLiteral("user_name=") + testenv::FirebirdServer::sysdbaUser(),
                                 QStringLiteral("password=") + serwer->sysdbaPassword()});
    dmMain->dbGlowna->open();
    dmMain->tsnGlowna->start();
    dmKontr->vPrzydzielDane();
    dmKontr->KontrahentMDI();
    // The old pointer belonged to the window closed before the switch. Later uses of r.lista,
    // among them r.nowy(), need the register opened on the new connection.
    r.lista = ostatnie<TfrmKontrahent>();

    TEdycjaKontrahenta *karta = r.nowy(QStringLiteral("beta"));
    // The counter is at 1 and 00002 is still free at this moment, so it is proposed. The order
    // matters: had the other session's rows been inserted earlier, the test would not show a
    // proposal overtaken after it was made.
    ASSERT_EQ(karta->edtKodJV->text(), QStringLiteral("00002"));
    // The other session is saving 00002 and 00003 and has not committed yet.
    testenv::Connection inny(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
    // The IDs come from the same generator the database gives to both sessions. Generators work
    // outside transactions, so the sessions cannot draw the same ID and the two collide on KOD_JV
    // alone.
    for (const char *kod : {"00002", "00003"})
        fb::executeQuery(&inny.db, &inny.tr,
                         QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, DODAL, "
                                        "DATA_DODANIA) VALUES (GEN_ID(GEN_KL_KONTAKT_ID, 1), 0, 0, 0, 'OBCY', ?, 'B', "
                                        "CURRENT_TIMESTAMP)"),
                         {QLatin1String(kod)});
    r.k.boxes.clear();
    // The save meets the two codes while they are still uncommitted, because inny.tr commits only
    // afterwards. Both sessions run on this one thread, so a save that waited for the other
    // transaction to end would hang here.
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    inny.tr.commit();
    const int id = r.lista->property("Tag").toInt();
    ASSERT_GT(id, 0) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.k.boxes.count(), 0) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // 2 (the counter's next value) and 3 are held by the other session, 4 is free.
    testenv::Connection c(nazwa, testenv::FirebirdServer::sysdbaUser(), serwer->sysdbaPassword());
    // A separate connection sees committed rows only, so finding the card's row here also shows
    // that its save was committed and not merely written in the session's own transaction.
    auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT KOD_JV FROM KL_KONTAKT WHERE ID = ?"), {id});
    EXPECT_EQ(s->field(0).asString(), QStringLiteral("00004"));
    // The statement is released before the transaction it reads in is ended.
    s.reset();
    c.tr.commit();
    r.lista->close();
    QCoreApplication::processEvents();
    dmMain->tsnGlowna->setActive(false);
    dmMain->dbGlowna->close();
}

// Two rounds on one counterparty, with k.sql playing the other user while the card is open. When
// the two users changed different columns both changes stay; when both changed PELNA, the later
// save is refused and the card takes over the stored value.
TEST(KartaKontrahenta, ACounterpartyAnotherUserChangedMeanwhileKeepsTheirChangeOrRefusesMine)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00042"), QStringLiteral("ALFA"));
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Alfa stara' WHERE ID = ?"), {id});
    dmMain->tsnGlowna->commitRetaining();
    // A bare widget stands in for the calling window. The card needs from it just what any caller
    // offers: it can be disabled and enabled, and it takes the "Tag" property. It must outlive the
    // card, so the card is closed before the test ends.
    QWidget wolajacy;
    // The column name is put into the text with %1 because SQL takes parameters for values, not
    // for names; the ID remains a bound parameter.
    auto pole = [&](const char *kolumna) {
        return k.wartosc(QStringLiteral("SELECT %1 FROM KL_KONTAKT WHERE ID = ?").arg(QLatin1String(kolumna)), {id}).toString();
    };

    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, id, false));
    ASSERT_NE(karta, nullptr);
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET TELEFON = '123' WHERE ID = ?"), {id});
    wpisz(karta->edtPelna, QStringLiteral("Alfa moja"));
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pole("PELNA"), QStringLiteral("Alfa moja"));
    EXPECT_EQ(pole("TELEFON"), QStringLiteral("123")) << "the other user's change stays";

    karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, id, false));
    ASSERT_NE(karta, nullptr);
    // The card now starts from "Alfa moja" while the database moves to "Alfa cudza", so the column
    // being saved has itself changed underneath. In the first round it was TELEFON that differed,
    // a column the card had not touched.
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Alfa cudza' WHERE ID = ?"), {id});
    wpisz(karta->edtPelna, QStringLiteral("Alfa znowu moja"));
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały "
                                                  "zapisane; pokazano zapisane dane."));
    EXPECT_FALSE(karta->isClosed());
    EXPECT_EQ(pole("PELNA"), QStringLiteral("Alfa cudza"));
    // The typed "Alfa znowu moja" is given up and the edit shows what is stored, as the message
    // announces. The next test differs on this point: while the other change is uncommitted there
    // is nothing newer to show, and the typed text stays.
    EXPECT_EQ(karta->edtPelna->text(), QStringLiteral("Alfa cudza"));
    // The answer is set before close(), because a question about unsaved changes would come up
    // inside that call and need its answer there.
    k.boxes.answer(Button::No);
    karta->close();
    QCoreApplication::processEvents();
}

// Another user's change of the same counterparty, not yet committed: the card says in Polish
// that the record is being changed, with no engine codes, and keeps what was typed.
TEST(KartaKontrahenta, ACounterpartyAnotherUserIsChangingIsRefusedInPolish)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00043"), QStringLiteral("BETA"));
    // Ends whatever the fixture left pending in the session's transaction, so that the second
    // connection can see the new row and change it.
    dmMain->tsnGlowna->commitRetaining();
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, id, false));
    ASSERT_NE(karta, nullptr);
    testenv::Connection inny(k.inst.companyDb);
    // The transaction is left open on purpose, so the changed row stays held by this connection
    // while the card tries to save. Committing here would turn the case into the one of the
    // previous test.
    fb::executeImmediate(inny.db, inny.tr, QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Beta cudza' WHERE ID = ?"), {id});
    wpisz(karta->edtPelna, QStringLiteral("Beta moja"));
    k.boxes.clear();
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie udało się zapisać kontrahenta.\n\nRekord jest właśnie zmieniany "
                                                  "przez innego użytkownika. Zaczekaj, aż zakończy zmiany, i spróbuj "
                                                  "ponownie."));
    EXPECT_FALSE(karta->isClosed());
    EXPECT_EQ(karta->edtPelna->text(), QStringLiteral("Beta moja"));
    // The foreign change is withdrawn only after the card has been checked, since the row has to
    // stay held for as long as the save is under test.
    inny.tr.rollback();
    k.boxes.answer(Button::No);
    karta->close();
    QCoreApplication::processEvents();
}

// Several mistakes are told in one box, numbered in the order of the checks, and nothing is
// stored. The same card serves to show that cancelling it leaves neither a row nor a Tag, and a
// second card that details wait for the first save.
TEST(KartaKontrahenta, ChecksAreNumberedAndStopTheSave)
{
    Rejestr r;
    r.k.dodaj(QStringLiteral("00009"), QStringLiteral("ALFA"));
    TEdycjaKontrahenta *karta = r.nowy(QString());
    // Padding turns "9" into "00009", the code ALFA holds. The uniqueness check works on the
    // padded form; compared as typed, the two would differ and the third message would be absent.
    wpisz(karta->edtKodJV, QStringLiteral("9"));
    r.k.boxes.clear();
    karta->actZapisz->trigger();
    ASSERT_EQ(r.k.boxes.count(), 1);
    EXPECT_EQ(r.k.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(r.k.boxes.last().text,
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Pole Skrót nie może być puste !\n"
                             "2. Pole Pełna nie może być puste !\n3. Pole kod kontrahenta musi być unikalne. Symbol 00009 "
                             "jest juz w użyciu.\n"));
    EXPECT_FALSE(karta->isClosed());
    // Esc with No leaves nothing behind.
    r.k.boxes.answer(Button::No);
    karta->actAnuluj->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.lista->property("Tag").toInt(), 0);
    // The count is limited to positive IDs, so a row with ID 0 or below would not disturb it; the
    // one left is ALFA.
    EXPECT_EQ(r.k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID > 0")).toInt(), 1);
    // A detail needs a saved counterparty.
    karta = r.nowy(QString());
    // The card's actions work on the current page, so the page decides what actDodaj adds: 1 holds
    // the addresses, 4 the recipients, 5 the bank accounts and 6 the contacts.
    karta->pgcStrony->setCurrentIndex(5);
    r.k.boxes.clear();
    karta->actDodaj->trigger();
    EXPECT_EQ(r.k.boxes.last().text, QStringLiteral("Najpierw zapisz dane kontrahenta"));
    r.k.boxes.answer(Button::No);
    karta->close();
}

// From the keyboard: Insert on the card's addresses opens the address editor in its first
// field, Ctrl+S stores the address and the cursor is back in the addresses; the card opened by
// F2 in the list and closed by Esc gives the cursor back to the list's grid.
TEST(KartaKontrahenta, EditorsGiveTheCursorBackToTheListTheyOpenedFrom)
{
    Rejestr r;
    const int beta = r.k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA"));
    // BETA was inserted after the register had been opened, so the list must be refreshed before
    // locate() can find it. F2 then opens the row the list stands on.
    r.lista->actOdswiez->trigger();
    ASSERT_TRUE(r.lista->queData->locate(QStringLiteral("ID"), beta));
    klawiatura::kliknijW(r.lista->grdGrid);
    klawiatura::klawisz(Qt::Key_F2);
    auto *karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(1);
    klawiatura::kliknijW(karta->grdAdres);
    klawiatura::klawisz(Qt::Key_Insert);
    auto *adres = ostatnie<TAdresKontrahenta>();
    ASSERT_NE(adres, nullptr);
    EXPECT_EQ(klawiatura::fokus(), adres->edycja("edtTyp")) << "the editor opens in its first field";
    // The first Tab leaves the address type as the editor proposed it; the keys that follow fill
    // the postal code, the post office and the town in Tab order.
    klawiatura::klawisz(Qt::Key_Tab);
    klawiatura::pisz(QStringLiteral("00-950"));
    klawiatura::klawisz(Qt::Key_Tab);
    klawiatura::pisz(QStringLiteral("Warszawa"));
    klawiatura::klawisz(Qt::Key_Tab);
    klawiatura::pisz(QStringLiteral("Warszawa"));
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(ostatnie<TAdresKontrahenta>(), nullptr) << r.k.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(r.k.wiersze(QStringLiteral("SELECT KOD_POCZT, MIEJSCOWOSC FROM KL_ADRES WHERE ID_KONTAKTU = ?"), {beta}),
              QStringList{QStringLiteral("00-950 Warszawa")});
    EXPECT_EQ(klawiatura::fokus(), karta->grdAdres) << "the cursor is back in the addresses";

    // A standing answer for whatever question closing might ask. The code under test decides
    // whether one comes, so it is set before Escape is pressed.
    r.k.boxes.setFallback(Button::No);
    klawiatura::klawisz(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr);
    EXPECT_EQ(klawiatura::fokus(), r.lista->grdGrid) << "the cursor is back in the list";
}

// One number may not be held by two counterparties, and the refusal names the holder by code and
// full name. The accepted account then serves the second half, in which the card is opened as a
// chooser.
TEST(KontoBankoweKontrahenta, NumberHeldByAnotherCounterpartyIsRefusedNamingIt)
{
    Rejestr r;
    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    const int beta = r.k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA"));
    r.k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, "
                           "1), ?, 1, '11 2222 3333 4444', 'Bank Śląski')"),
            {alfa});
    QWidget wolajacy;
    // The last argument selects the mode: false opens the card for editing, true opens it on the
    // bank accounts to choose one. The call returns null when the counterparty does not exist.
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, beta, false));
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(5);
    karta->actDodaj->trigger();
    auto *bank = ostatnie<TfrmBankKontoDane>();
    ASSERT_NE(bank, nullptr);
    EXPECT_FALSE(karta->isEnabled());
    wpisz(bank->edycja("edtKonto"), QStringLiteral("11 2222 3333 4444"));
    wpisz(bank->edycja("edtNazwa"), QStringLiteral("Bank Pekao"));
    r.k.boxes.clear();
    bank->actZapisz->trigger();
    ASSERT_EQ(r.k.boxes.count(), 1);
    EXPECT_EQ(r.k.boxes.last().text,
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n0. Podane konto już występuje w kartotece kont "
                             "bankowych!\n\n 00001 - ALFA sp. z o.o.\n\n"));
    EXPECT_FALSE(bank->isClosed());

    // The same digits written otherwise are another number.
    wpisz(bank->edycja("edtKonto"), QStringLiteral("11222233334444"));
    // Numbers are compared as written, so "11222233334444" passes although ALFA holds "11 2222
    // 3333 4444". Treating spaces as irrelevant would make this save fail.
    bank->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(karta->isEnabled());
    // Editors hand their row back to the card in the same way the card does to the list: the new
    // account's ID arrives in the card's own "Tag".
    const int idKonta = karta->property("Tag").toInt();
    EXPECT_EQ(r.k.wiersze(QStringLiteral("SELECT ID_KONTR, KONTO, DOMYSLNE FROM KL_BANK_KONTO WHERE ID = ?"), {idKonta}),
              QStringList{QStringLiteral("%1 11222233334444 0").arg(beta)});
    karta->close();
    QCoreApplication::processEvents();

    // As a chooser the card hands the current bank account back.
    karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, beta, true));
    ASSERT_NE(karta, nullptr);
    EXPECT_EQ(karta->pgcStrony->currentIndex(), 5);
    // BETA has one account, so the current row is known without moving to it. Choosing closes the
    // card, puts the account's ID in the caller's Tag and enables the caller again.
    karta->actWybierz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(wolajacy.property("Tag").toInt(), idKonta);
    EXPECT_TRUE(wolajacy.isEnabled());
    // An unknown counterparty shows nothing and leaves the caller as it was.
    EXPECT_EQ(dmKontr->vKontrahentDane(&wolajacy, 999999, true), nullptr);
    EXPECT_TRUE(wolajacy.isEnabled());
}

// A card's bank account (or address, or contact) whose commit the database refused used to close
// its editor without a word, the card listing a row the database did not hold.
TEST(KartaKontrahenta, ADetailWhoseCommitIsRefusedSaysSoAndStaysOpenAsTyped)
{
    Rejestr r(true);
    const int beta = r.k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA"));
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, beta, false));
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(5);
    karta->actDodaj->trigger();
    auto *bank = ostatnie<TfrmBankKontoDane>();
    ASSERT_NE(bank, nullptr);
    wpisz(bank->edycja("edtKonto"), QStringLiteral("11222233334444"));
    wpisz(bank->edycja("edtNazwa"), QStringLiteral("Bank Pekao"));
    // The refusal is tied to the transaction the detail is committed in, the session's own. It is
    // asked for only now, after the card and editor are open, so that the save below is the commit
    // it meets.
    testenv::refuseCommit(*dmMain->dbGlowna, *sesjaMain()->tsnGlowna);
    r.k.boxes.clear();
    bank->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.k.boxes.count(), 1);
    EXPECT_TRUE(r.k.boxes.last().text.contains(testenv::kCommitRefused)) << r.k.boxes.last().text.toStdString();
    ASSERT_EQ(ostatnie<TfrmBankKontoDane>(), bank) << "the editor stays open";
    EXPECT_EQ(bank->edycja("edtNazwa")->text(), QStringLiteral("Bank Pekao"));
    // This commit goes through, so the refusal was spent on the save. It would also store the
    // account if the failed save had left it in the transaction; the count of 0 shows that the row
    // was taken back.
    sesjaMain()->tsnGlowna->commitRetaining();
    EXPECT_EQ(r.k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {beta}).toInt(), 0);
    bank->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ostatnie<TfrmBankKontoDane>(), nullptr) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Exactly one row may be there: a first attempt that had survived would show as a second line.
    EXPECT_EQ(r.k.wiersze(QStringLiteral("SELECT KONTO, NAZWA FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {beta}),
              QStringList{QStringLiteral("11222233334444 Bank Pekao")});
    karta->close();
    QCoreApplication::processEvents();
}

// A recipient the database refuses says so in the recipient's words and the server's, and the
// editor stays open with what was typed.
TEST(KartaKontrahenta, ARecipientTheDatabaseRefusesSaysSoAndStaysOpen)
{
    Rejestr r;
    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    // The next identifier the generator gives is taken already.
    r.k.sql(QStringLiteral("INSERT INTO KL_ODBIORCA (ID, ID_KONTR, PLATNIK, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_KL_ODBIORCA_ID, 0) + 1, ?, 'X1', 'Zajęty', 'TEST', CURRENT_TIMESTAMP)"),
            {alfa});
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(4);
    karta->actDodaj->trigger();
    auto *odbiorca = ostatnie<TfrmOdbiorcaDane>();
    ASSERT_NE(odbiorca, nullptr);
    wpisz(odbiorca->edycja("edtPlatnik"), QStringLiteral("MC"));
    wpisz(odbiorca->edycja("edtNazwa"), QStringLiteral("Magazyn centralny"));
    r.k.boxes.clear();
    // The editor's row is given the ID that 'Zajęty' already occupies: with the generator at 0 the
    // prepared row has ID 1, and the next value drawn is 1 again. The form's own checks find
    // nothing wrong, so the refusal comes from the database.
    odbiorca->actZapisz->trigger();
    ASSERT_EQ(r.k.boxes.count(), 1);
    EXPECT_TRUE(r.k.boxes.last().text.startsWith(QStringLiteral("Błąd podczas próby zapisu odbiorcy do bazy!!\n\n")))
        << r.k.boxes.last().text.toStdString();
    // A text longer than the fixed opening means the server's own explanation follows it; its
    // wording is not compared.
    EXPECT_GT(r.k.boxes.last().text.size(), QStringLiteral("Błąd podczas próby zapisu odbiorcy do bazy!!\n\n").size());
    ASSERT_EQ(ostatnie<TfrmOdbiorcaDane>(), odbiorca);
    EXPECT_EQ(odbiorca->edycja("edtNazwa")->text(), QStringLiteral("Magazyn centralny"));
    EXPECT_EQ(r.k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_ODBIORCA WHERE ID_KONTR = ?"), {alfa}).toInt(), 1);
    r.k.boxes.setFallback(Button::No);
    odbiorca->close();
    karta->close();
    klawiatura::pusc(2);
}

// The bank accounts' pop-up menu offers the page's actions; only while an account is chosen does
// it offer "Wybierz", which, like F3 on the list, hands the current account back.
TEST(KontoBankoweKontrahenta, ThePopUpMenuOffersThePagesActionsAndTheChoice)
{
    Rejestr r;
    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    r.k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, "
                           "1), ?, 1, '11 2222 3333 4444', 'Bank Śląski')"),
            {alfa});
    const int idKonta = r.k.wartosc(QStringLiteral("SELECT ID FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {alfa}).toInt();
    QWidget wolajacy;
    // Lists the visible entries as "text|shortcut". An action that is in the menu but hidden is
    // left out, which is how the two modes of the card are told apart.
    const auto pozycje = [](TEdycjaKontrahenta *karta) {
        QStringList out;
        for (const QAction *a : karta->PopUpBank->actions())
            if (a->isVisible())
                out << a->text() + QLatin1Char('|') + a->shortcut().toString();
        return out;
    };
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    EXPECT_EQ(pozycje(karta), (QStringList{QStringLiteral("&Dodaj|Ins"), QStringLiteral("&Usuń|Ctrl+Del"), QStringLiteral("Zmień|F2")}));
    karta->pgcStrony->setCurrentIndex(5);
    // The menu is asked for by sending the grid's signal directly, and the entry is then picked by
    // its text. The grid and the menu are passed along so the helper can work on that pair.
    ASSERT_TRUE(klawiatura::wMenu([karta] { emit karta->grdBank->customContextMenuRequested(QPoint(5, 5)); },
                                  QStringLiteral("Dodaj"), karta->grdBank, karta->PopUpBank));
    auto *bank = ostatnie<TfrmBankKontoDane>();
    ASSERT_NE(bank, nullptr);
    r.k.boxes.setFallback(Button::No);
    bank->actAnuluj->trigger();
    klawiatura::pusc(2);
    EXPECT_EQ(ostatnie<TfrmBankKontoDane>(), nullptr);
    // Outside the choice F3 chooses nothing.
    klawiatura::kliknijW(karta->grdBank);
    klawiatura::klawisz(Qt::Key_F3);
    // Choosing an account would close the card and so hide it; still being shown means F3 had no
    // effect in this mode.
    EXPECT_FALSE(karta->isHidden());
    karta->close();
    klawiatura::pusc(2);

    for (const bool bKlawiszem : {false, true}) {
        SCOPED_TRACE(bKlawiszem ? "F3" : "menu");
        // The Tag is cleared on both passes. Otherwise the F3 pass could succeed on the ID left
        // there by the menu pass.
        wolajacy.setProperty("Tag", 0);
        karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, true));
        ASSERT_NE(karta, nullptr);
        EXPECT_EQ(pozycje(karta).last(), QStringLiteral("&Wybierz|F3"));
        if (bKlawiszem) {
            klawiatura::kliknijW(karta->grdBank);
            klawiatura::klawisz(Qt::Key_F3);
        } else {
            ASSERT_TRUE(klawiatura::wMenu([karta] { emit karta->grdBank->customContextMenuRequested(QPoint(5, 5)); },
                                          QStringLiteral("Wybierz"), karta->grdBank, karta->PopUpBank));
        }
        klawiatura::pusc(2);
        EXPECT_EQ(wolajacy.property("Tag").toInt(), idKonta);
        EXPECT_TRUE(wolajacy.isEnabled());
    }
}

// A click on a title of the card's bank accounts orders them by that column, names in Polish
// order whatever their case; the same title again turns the order round.
TEST(KontoBankoweKontrahenta, ATitleClickOrdersTheBankAccountsInPolishOrder)
{
    Rejestr r;
    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    // Inserted in this order with numbers ending 0001 to 0004, so Mazowiecki has the lowest number
    // and bank Alior the highest. Plain character codes would put the lower-case "bank Alior"
    // after Mazowiecki and Łódzki last; Polish order has b, l, ł, m.
    const char *nazwy[] = {"Mazowiecki", "Łódzki", "Lubelski", "bank Alior"};
    int n = 0;
    for (const char *nazwa : nazwy)
        r.k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES (GEN_ID(GEN_KL_BANK_KONTO_ID, "
                               "1), ?, 0, ?, ?)"),
                {alfa, QStringLiteral("11 2222 3333 000%1").arg(++n), QString::fromUtf8(nazwa)});
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(5);
    QCoreApplication::processEvents();
    // Reads the rows through the query, so the order checked is the one of the data set and not
    // merely how the grid paints it. The walk leaves the query past its last row.
    auto nazwyBankow = [karta] {
        QStringList w;
        for (karta->queBank->first(); !karta->queBank->eof(); karta->queBank->next())
            w << karta->queBank->fieldByName(QStringLiteral("NAZWA")).asString();
        return w;
    };
    QHeaderView *naglowek = karta->grdBank->horizontalHeader();
    // Finds the column by its field name and then asks for its place in the header, since the two
    // indexes need not agree. An unknown name leaves -1, and the ASSERT then leaves the lambda
    // before any click is made.
    auto kliknij = [&](const char *pole) {
        int k = -1;
        for (int i = 0; i < karta->grdBank->dataColumnCount(); ++i)
            if (karta->grdBank->dataColumnAt(i).fieldName == QLatin1String(pole))
                k = karta->grdBank->visibleColumn(i);
        ASSERT_GE(k, 0) << pole;
        // The click goes to the middle of the title, away from the edges, where a header takes the
        // mouse for resizing a column.
        QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, {},
                          QPoint(naglowek->sectionViewportPosition(k) + naglowek->sectionSize(k) / 2, naglowek->height() / 2));
    };
    // Each title is clicked twice, ascending first. Sorting by number ascending happens to give
    // the same rows as names descending, so it is the fourth click, with the order turned round
    // again, that shows the number column really took over.
    const struct { const char *pole; QStringList nazwy; } klikniecia[] = {
        {"NAZWA", {"bank Alior", "Lubelski", "Łódzki", "Mazowiecki"}},
        {"NAZWA", {"Mazowiecki", "Łódzki", "Lubelski", "bank Alior"}},
        {"KONTO", {"Mazowiecki", "Łódzki", "Lubelski", "bank Alior"}},
        {"KONTO", {"bank Alior", "Lubelski", "Łódzki", "Mazowiecki"}},
    };
    for (const auto &k : klikniecia) {
        kliknij(k.pole);
        EXPECT_EQ(nazwyBankow(), k.nazwy) << "after " << k.pole;
    }
    karta->close();
    QCoreApplication::processEvents();
}

// Runs the way from the dialog to the ledger: the ticked parents become text entries, and
// vUtworzKonta makes the counterparty's accounts from those entries. It is called twice with the
// same entries to show that the accounts are not doubled.
TEST(KontaAnalityczneKontrahenta, MadeOnceUnderSyntheticAndAnalyticParents)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00012"), QStringLiteral("ALFA"));
    const int k202 = k.konto(QStringLiteral("202"), 0, 1, 1, 2);
    k.konto(QStringLiteral("202-01"), k202, 1);
    const int k201 = k.idKonta(QStringLiteral("201"));
    // The parameter is changed directly in the table, so it must come before vPrzydzielDane and
    // before any account is made. The names expected at the end join the parent and the code with
    // a dash, as in "201-00012".
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET SEPARATOR_PRZED_KONTR = 1 WHERE ID = 0"));
    dmKontr->vPrzydzielDane();

    // The dialog offers settlement accounts that are synthetic or unbound analytic ones.
    QWidget wolajacy;
    QStringList wpisy;
    // The window writes its result into wpisy through the pointer, so the list has to live until
    // the choice has been made.
    auto *okno = new TfrmKartotekowe(&wolajacy, &wpisy, 2, true);
    okno->vPokaz();
    QStringList oferowane;
    for (int i = 0; i < okno->lstKonto->count(); ++i)
        oferowane << okno->lstKonto->item(i)->text();
    EXPECT_EQ(oferowane, (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("202-01")}));
    // Items 0 and 2 are "201" and "202-01". The synthetic "202" between them stays unticked, so no
    // account for the counterparty may appear directly under it.
    okno->lstKonto->item(0)->setCheckState(Qt::Checked);
    okno->lstKonto->item(2)->setCheckState(Qt::Checked);
    okno->btnZalozClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(wolajacy.property("Tag").toInt(), 1);
    // There are two forms of entry. A synthetic parent is its bare ID; an analytic one is the ID
    // of its synthetic account, a semicolon and the analytic part, so "202-01" becomes the ID of
    // 202 followed by ";01". The dialog reports acceptance to its caller with a Tag of 1.
    EXPECT_EQ(wpisy, (QStringList{QString::number(k201), QString::number(k202) + QStringLiteral(";01")}));

    for (int i = 0; i < 2; ++i)
        TfrmKartotekowe::vUtworzKonta(wpisy, dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("00012"),
                                      QStringLiteral("ALFA"), id);
    dmMain->tsnGlowna->commitRetaining();
    // Two entries made twice must still give two rows, both carrying the counterparty's ID in
    // SLOWNIK_ID.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA, SLOWNIK_ID FROM JV_PLANKONT WHERE SLOWNIK_ID = ? "
                                       "ORDER BY NAZWA_WYSWIETLANA"),
                        {id}),
              (QStringList{QStringLiteral("201-00012 %1").arg(id), QStringLiteral("202-01-00012 %1").arg(id)}));
}

// Adding accounts to every counterparty used to leave the accounts of those before a refused
// one in the session's transaction, landed by its next commit.
TEST(KontaAnalityczneKontrahenta, AddingToEveryCounterpartyIsOnePiece)
{
    Kontrahenci k;
    const int a = k.dodaj(QStringLiteral("00021"), QStringLiteral("ALFA"));
    const int b = k.dodaj(QStringLiteral("00022"), QStringLiteral("BETA"));
    const int k201 = k.idKonta(QStringLiteral("201"));
    dmMain->tsnGlowna->commitRetaining();
    // The function that adds an account is replaceable and static, hence shared beyond this test.
    // The real one is kept for ALFA's account and put back straight after the run, before the
    // results are judged.
    const TdmKontr::DodajKonto prawdziwe = TdmKontr::dodajKonto();
    TdmKontr::vUstawDodajKonto([&](fb::Database *db, fb::Transaction *tr, int iRodzic, const QString &sAnalityka,
                                   const QString &sNazwa, int iKontrahent) {
        // ALFA's account is really written by the function kept above, and then BETA's throws.
        // That leaves something in the transaction to undo at the moment of the failure.
        if (iKontrahent == b)
            throw std::runtime_error("Konto odrzucone.");
        return prawdziwe(db, tr, iRodzic, sAnalityka, sNazwa, iKontrahent);
    });
    dmKontr->KontrahentMDI();
    TfrmKontrahent *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    lista->lstKonta = QStringList{QString::number(k201)};
    k.boxes.clear();
    lista->vUtworzKontaWszystkim();
    TdmKontr::vUstawDodajKonto(prawdziwe);
    EXPECT_TRUE(k.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Konto odrzucone."))) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Commits the session as its next ordinary save would. If ALFA's account were still pending it
    // would be stored here and the count would be 1.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE SLOWNIK_ID IN (?, ?)"), {a, b}).toInt(), 0);
    lista->close();
}

// A code in use by the ledger may not be edited. Being bound to an account is not enough: the
// account must carry the code, either in a symbol made from it or in NUMER. The last case has two
// bound accounts with 77777 and keeps the code open.
TEST(KartaKontrahenta, CodeLocksOnceALedgerAccountCarriesIt)
{
    Kontrahenci k;
    const int k201 = k.idKonta(QStringLiteral("201"));
    const int k130 = k.konto(QStringLiteral("130"), 0, 0, 1, 2);
    // Accounts bound to the counterparty, made by hand as the ledger would store them.
    auto zwiazane = [&](int id, const QString &symbol, int rodzic, int rozrachunkowe, const QString &numer) {
        const int konto = k.konto(symbol, rodzic, rozrachunkowe);
        k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ?, NUMER = ? WHERE ID = ?"), {id, numer, konto});
    };
    // Each case receives the counterparty's ID and prepares the accounts for it. The functions
    // capture local variables by reference, so the table must not outlive this test.
    const struct {
        const char *opis;
        std::function<void(int)> konta;
        bool zablokowany;
    } przypadki[] = {
        {"no account", [](int) {}, false},
        {"settlement account made from the code (its number is empty)",
         [&](int id) {
             // The code is read back from the table because the loop changes it after the row is
             // added; the account has to be made from the code in force.
             TfrmKartotekowe::vUtworzKonta({QString::number(k201)}, dmMain->dbGlowna, dmMain->tsnGlowna,
                                           k.wartosc(QStringLiteral("SELECT KOD_JV FROM KL_KONTAKT WHERE ID = ?"), {id}).toString(),
                                           QStringLiteral("Konto"), id);
         },
         true},
        {"account whose number is the code", [&](int id) { zwiazane(id, QStringLiteral("130-%1").arg(id + 10000), k130, 0,
                                                                    QString::number(id + 10000)); },
         true},
        {"bound accounts that carry another code",
         [&](int id) {
             zwiazane(id, QStringLiteral("201-77777"), k201, 1, QString());
             zwiazane(id, QStringLiteral("130-77777"), k130, 0, QStringLiteral("77777"));
         },
         false},
    };
    QWidget wolajacy;
    int n = 0;
    for (const auto &p : przypadki) {
        ++n;
        const int id = k.dodaj(QString::number(90000 + n), QStringLiteral("KONTR%1").arg(n));
        // The code depends on the ID, which is known only after the insert, so the row is first
        // added under a passing code such as 90001. An ID of 123 gives "10123", which is already
        // five characters long and differs between counterparties because their IDs do.
        k.sql(QStringLiteral("UPDATE KL_KONTAKT SET KOD_JV = ? WHERE ID = ?"), {QString::number(id + 10000), id});
        p.konta(id);
        dmMain->tsnGlowna->commitRetaining();
        auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, id, false));
        ASSERT_NE(karta, nullptr) << p.opis;
        EXPECT_EQ(karta->edtKodJV->text(), QString::number(id + 10000)) << p.opis;
        EXPECT_EQ(karta->edtKodJV->isEnabled(), !p.zablokowany) << p.opis;
        // A locked code is also taken out of the focus order, so neither Tab nor a click stops on
        // it. The field still shows the code in both states.
        EXPECT_EQ(karta->edtKodJV->focusPolicy() == Qt::NoFocus, p.zablokowany) << p.opis;
        karta->close();
        QCoreApplication::processEvents();
    }
}

// Each detail page starts sorted and searched by its own column, ascending: a click on that
// title turns the order round at once. Shift with an arrow moves the search column and orders
// the rows by it, ascending. Enter edits the row, or chooses the bank account while one is
// being chosen.
TEST(KartaKontrahenta, DetailPagesSortByTheirColumnAndTakeShiftArrowsAndEnter)
{
    Rejestr r;
    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    // In the four tables the two rows are chosen so that the first column and the next one order
    // them oppositely: A goes with Zabrze and B with Bytom. A sort by the wrong column therefore
    // shows at once.
    for (const char *w : {"'A', 'Zabrze'", "'B', 'Bytom'"})
        r.k.sql(QStringLiteral("INSERT INTO KL_ADRES (ID, ID_KONTAKTU, TYP, MIEJSCOWOSC) VALUES (GEN_ID(GEN_KL_ADRES_ID, 1), ?, %1)")
                    .arg(QLatin1String(w)),
                {alfa});
    for (const char *w : {"'A', 'Nowak'", "'B', 'Adamski'"})
        r.k.sql(QStringLiteral("INSERT INTO KL_ODBIORCA (ID, ID_KONTR, PLATNIK, NAZWA, DODAL, DATA_DODANIA) VALUES "
                               "(GEN_ID(GEN_KL_ODBIORCA_ID, 1), ?, %1, 'TEST', CURRENT_TIMESTAMP)")
                    .arg(QLatin1String(w)),
                {alfa});
    for (const char *w : {"'11 1111', 'Zachodni'", "'22 2222', 'Alior'"})
        r.k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA) VALUES "
                               "(GEN_ID(GEN_KL_BANK_KONTO_ID, 1), ?, 0, %1)")
                    .arg(QLatin1String(w)),
                {alfa});
    for (const char *w : {"'Adam', 'tel'", "'Beata', 'e-mail'"})
        r.k.sql(QStringLiteral("INSERT INTO KL_NAMIARK (ID, ID_KONTAKTU, OSOBA, TYP, NAMIAR) VALUES "
                               "(GEN_ID(GEN_KL_NAMIARK_ID, 1), ?, %1, 'x')")
                    .arg(QLatin1String(w)),
                {alfa});
    const int idZachodni =
        r.k.wartosc(QStringLiteral("SELECT ID FROM KL_BANK_KONTO WHERE ID_KONTR = ? AND NAZWA = 'Zachodni'"), {alfa}).toInt();
    QWidget wolajacy;
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    const auto kolumna = [](fb::Query *q, const char *pole) {
        QStringList w;
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(QLatin1String(pole)).asString();
        return w;
    };
    // For each page: its index, the column it starts with and the one after it, the first column's
    // values descending, and the next column's values ascending.
    const struct {
        int strona;
        ui::DBGrid *grid;
        fb::Query *q;
        const char *pole, *nastepne;
        QStringList malejaco, wgNastepnego;
    } strony[] = {
        {1, karta->grdAdres, karta->queAdres, "TYP", "MIEJSCOWOSC", {"B", "A"}, {"Bytom", "Zabrze"}},
        {4, karta->grdOdbiorca, karta->queOdbiorca, "PLATNIK", "NAZWA", {"B", "A"}, {"Adamski", "Nowak"}},
        {5, karta->grdBank, karta->queBank, "KONTO", "NAZWA", {"22 2222", "11 1111"}, {"Alior", "Zachodni"}},
        {6, karta->grdNamiar, karta->queNamiar, "OSOBA", "TYP", {"Beata", "Adam"}, {"e-mail", "tel"}},
    };
    for (const auto &s : strony) {
        SCOPED_TRACE(s.pole);
        // Going to page 0 first makes the following line a real change of page. A tab widget
        // signals nothing when it is set to the page it already shows, so work done on entering a
        // page would be skipped.
        karta->pgcStrony->setCurrentIndex(0);
        karta->pgcStrony->setCurrentIndex(s.strona);
        klawiatura::kliknijTytul(s.grid, s.pole);
        // One click already gives descending order, "B" before "A". That is possible only if the
        // page counted this column as sorted ascending before the click.
        EXPECT_EQ(kolumna(s.q, s.pole), s.malejaco);
        klawiatura::kliknijW(s.grid);
        klawiatura::klawisz(Qt::Key_Right, Qt::ShiftModifier);
        // Shift+Right has moved the search to the neighbouring column and sorted by it, so Bytom
        // comes before Zabrze although their types are B and A.
        EXPECT_EQ(kolumna(s.q, s.nastepne), s.wgNastepnego);
        // The same title now turns the order round.
        klawiatura::kliknijTytul(s.grid, s.nastepne);
        EXPECT_EQ(kolumna(s.q, s.nastepne), (QStringList{s.wgNastepnego.at(1), s.wgNastepnego.at(0)}));
    }

    karta->pgcStrony->setCurrentIndex(1);
    klawiatura::kliknijW(karta->grdAdres);
    klawiatura::klawisz(Qt::Key_Return);
    auto *adres = ostatnie<TAdresKontrahenta>();
    ASSERT_NE(adres, nullptr) << "Enter edits the address";
    EXPECT_EQ(adres->edycja("edtMiejscowosc")->text(), karta->queAdres->fieldByName(QStringLiteral("MIEJSCOWOSC")).asString());
    r.k.boxes.setFallback(Button::No);
    adres->actAnuluj->trigger();
    klawiatura::pusc(2);
    karta->close();
    klawiatura::pusc(2);

    // Cleared so that the ID found at the end can only have come from this choice.
    wolajacy.setProperty("Tag", 0);
    karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, true));
    ASSERT_NE(karta, nullptr);
    ASSERT_TRUE(karta->queBank->locate(QStringLiteral("ID"), idZachodni));
    klawiatura::kliknijW(karta->grdBank);
    // This is the Enter of the numeric keypad, while the address above was opened with Return. Qt
    // reports them as different keys, so between them the two steps cover both.
    klawiatura::klawisz(Qt::Key_Enter);
    klawiatura::pusc(2);
    EXPECT_EQ(ostatnie<TfrmBankKontoDane>(), nullptr);
    EXPECT_EQ(wolajacy.property("Tag").toInt(), idZachodni);
}

// The postal codes are typed into a template of blanks shown as stars, the dash kept.
TEST(KartaKontrahenta, PostalCodesAreTypedIntoTheirTemplate)
{
    Rejestr r;
    TEdycjaKontrahenta *karta = r.nowy(QStringLiteral("GAMMA"));
    ASSERT_NE(karta, nullptr);
    auto *kod = karta->findChild<QLineEdit *>(QStringLiteral("edtKodPoczt"));
    ASSERT_NE(kod, nullptr);
    // displayText() includes the template's blanks, whereas text() leaves them out. An empty code
    // can therefore be recognised as a template only through the former.
    EXPECT_EQ(kod->displayText(), QStringLiteral("**-***"));
    kod->setFocus();
    // In a field with an input mask, typing starts at the cursor, so it is put on the first blank.
    // The digits "44100" then step over the dash and read "44-100".
    kod->home(false);
    QTest::keyClicks(kod, QStringLiteral("44100"));
    EXPECT_EQ(kod->text(), QStringLiteral("44-100"));
    r.k.boxes.setFallback(Button::No);
    karta->close();
    klawiatura::pusc(2);

    const int alfa = r.k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    // KOD_POCZT is not given, so the address opens with an empty code and the editor must show the
    // bare template, as the new card did.
    r.k.sql(QStringLiteral("INSERT INTO KL_ADRES (ID, ID_KONTAKTU, TYP) VALUES (GEN_ID(GEN_KL_ADRES_ID, 1), ?, 'A')"), {alfa});
    QWidget wolajacy;
    karta = qobject_cast<TEdycjaKontrahenta *>(dmKontr->vKontrahentDane(&wolajacy, alfa, false));
    ASSERT_NE(karta, nullptr);
    karta->pgcStrony->setCurrentIndex(1);
    karta->actZmien->trigger();
    auto *adres = ostatnie<TAdresKontrahenta>();
    ASSERT_NE(adres, nullptr);
    EXPECT_EQ(adres->edycja("edtKod")->displayText(), QStringLiteral("**-***"));
    r.k.boxes.setFallback(Button::No);
    adres->actAnuluj->trigger();
    klawiatura::pusc(2);
    karta->close();
    klawiatura::pusc(2);
}

} // namespace

// A card whose commit the database refuses used to close as if saved, the list showing and
// handing back a row the database does not hold.
TEST(KartaKontrahenta, ACardWhoseCommitIsRefusedStaysOpenAsTypedAndSavesOnTheNextTry)
{
    Rejestr r(true);
    TEdycjaKontrahenta *karta = r.nowy(QStringLiteral("delta"));
    ASSERT_NE(karta, nullptr);
    // The card edits the list's own data set, so the refusal is tied to that query's transaction.
    // In the test of details it is the session's transaction that is named.
    testenv::refuseCommit(*dmMain->dbGlowna, *r.lista->queData->transaction());
    r.k.boxes.clear();
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.k.boxes.count(), 1) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.k.boxes.last().text.startsWith(QStringLiteral("Nie udało się zapisać kontrahenta.")))
        << r.k.boxes.last().text.toStdString();
    ASSERT_EQ(ostatnie<TEdycjaKontrahenta>(), karta) << "the card stays open";
    // The data set must be back in Insert, with the typed values in place. In a browsing state the
    // next save would have no new row to write.
    EXPECT_EQ(r.lista->queData->state(), fb::DataSetState::Insert);
    EXPECT_EQ(karta->edtPelna->text(), QStringLiteral("delta Spolka"));
    // The session's next commit stores nothing of the refused card.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(r.k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE SKROT = 'DELTA'")).toInt(), 0);

    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr) << r.k.boxes.texts().join(QLatin1Char('|')).toStdString();
    const int id = r.lista->property("Tag").toInt();
    // One row after two attempts: the refused one left nothing beside the row the second attempt
    // stored.
    EXPECT_EQ(r.k.wiersze(QStringLiteral("SELECT SKROT, PELNA FROM KL_KONTAKT WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("DELTA delta Spolka")});
}

// Adding accounts for every counterparty: a refused commit used to leave every account in the
// session's transaction for its next commit; an account the database refused was told in a box
// of its own and the run went on with the next counterparty.
TEST(KontaAnalityczneKontrahenta, AddingToEveryCounterpartyLeavesNothingWhenTheDatabaseRefuses)
{
    // The two refusals come at different moments. A refused commit fails after the accounts have
    // been made; a refused account fails in the middle of the run, with one counterparty done and
    // another still to come.
    const struct {
        const char *opis;
        bool odmowaZatwierdzenia;
        QString sPowod;
    } przypadki[] = {
        {"the commit refused", true, testenv::kCommitRefused},
        {"the second counterparty's account refused", false, QStringLiteral("Konto odrzucone przez test.")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Rejestr r(true);
        const int a = r.k.dodaj(QStringLiteral("00021"), QStringLiteral("ALFA"));
        const int b = r.k.dodaj(QStringLiteral("00022"), QStringLiteral("BETA"));
        // GAMMA stands after the refused BETA, so a run that carried on past the failure would
        // leave an account here too.
        r.k.dodaj(QStringLiteral("00023"), QStringLiteral("GAMMA"));
        const int k201 = r.k.idKonta(QStringLiteral("201"));
        // Here the database itself refuses, unlike the earlier test with the replaced function.
        // The exception is created first because the trigger names it, and BETA's ID is written
        // into the trigger's text because a trigger body takes no parameters.
        if (!p.odmowaZatwierdzenia) {
            r.k.sql(QStringLiteral("CREATE EXCEPTION E_TEST_KONTO 'Konto odrzucone przez test.'"));
            r.k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_KONTO TO PUBLIC"));
            r.k.sql(QStringLiteral("CREATE TRIGGER T_TEST_KONTO FOR JV_PLANKONT ACTIVE BEFORE INSERT AS BEGIN "
                                   "IF (NEW.SLOWNIK_ID = %1) THEN EXCEPTION E_TEST_KONTO; END").arg(b));
        }
        // The list was opened before the three counterparties were added. Reopening its query
        // brings them in, so that the run has rows to work on.
        r.lista->queData->close();
        r.lista->queData->open();
        r.lista->lstKonta = QStringList{QString::number(k201)};
        if (p.odmowaZatwierdzenia)
            testenv::refuseCommit(*dmMain->dbGlowna, *r.lista->queData->transaction());
        r.k.boxes.clear();
        r.lista->vUtworzKontaWszystkim();
        const QString sPudla = r.k.boxes.texts().join(QLatin1Char('|'));
        // One box for the whole run: the failure is told once and the remaining counterparties
        // bring no further messages.
        EXPECT_EQ(r.k.boxes.count(), 1) << sPudla.toStdString();
        EXPECT_TRUE(sPudla.contains(p.sPowod)) << sPudla.toStdString();
        dmMain->tsnGlowna->commitRetaining();
        // ALFA was added first and the IDs rise, so the condition takes in BETA and GAMMA as well.
        // The commit just before would have stored anything left pending.
        EXPECT_EQ(r.k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE SLOWNIK_ID >= ?"), {a}).toInt(), 0);
        r.lista->close();
    }
}
