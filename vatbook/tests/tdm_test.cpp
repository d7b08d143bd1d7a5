// The VAT data module: parameters, the closed-VAT-month guard in the module and in the
// database, own-number and invoice-number clashes, payment-method texts.

#include "faktury.h"

#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>

#include "corelib/session/sesja.h"

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Reopens the query on a single invoice. Element 5 of the SQL text, its sixth line, is replaced by
// the condition on the ID, so this depends on the layout of the module's query and on its table
// alias a. The query is closed before its text is changed.
void otworzFakture(fb::Query *q, int id)
{
    q->close();
    q->sql()[5] = QStringLiteral("a.ID = %1 ").arg(id);
    q->open();
}

TEST(DaneVat, TheLastClosedPeriodReadWins)
{
    Faktury f;
    DM->vWczytajParametry();
    EXPECT_EQ(DM->iOstatniOkresVat, 0) << "nothing closed: every period open";
    // Closes periods 3 and 5 and leaves 4 open between them, so the result shows that the later
    // one counts. Everything up to 5 is then treated as closed, and 6 is open.
    f.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = IIF(ID IN (3, 5), 1, 0)"));
    // The module keeps what it read, so the parameters have to be read again before the new
    // closing shows.
    DM->vWczytajParametry();
    EXPECT_EQ(DM->iOstatniOkresVat, 5);
    EXPECT_FALSE(DM->sOstatniOkresVat.isEmpty());
    EXPECT_TRUE(DM->bMiesiacZamkniety(5));
    EXPECT_TRUE(DM->bMiesiacZamkniety(4)) << "an open month before a closed one is closed too";
    EXPECT_FALSE(DM->bMiesiacZamkniety(6));
}

TEST(DaneVat, OwnNumbersArePaddedToSixDigits)
{
    EXPECT_EQ(TDM::sUzupelnijZerami(42), QStringLiteral("000042"));
    // The text has six digits at most as well as at least: of 1234567 the last six remain, and the
    // leading 1 is dropped.
    EXPECT_EQ(TDM::sUzupelnijZerami(1234567), QStringLiteral("234567"));
}

TEST(DaneVat, PaymentMethodsShownAndChecked)
{
    EXPECT_EQ(TDM::sSposobZaplatyTekst(QStringLiteral("P")), QStringLiteral("P - przelew"));
    // A method not set is shown as X instead of an empty text.
    EXPECT_EQ(TDM::sSposobZaplatyTekst(QString()), QStringLiteral("X"));
    EXPECT_TRUE(TDM::bSposobZaplatyPoprawny(QStringLiteral("G")));
    EXPECT_FALSE(TDM::bSposobZaplatyPoprawny(QStringLiteral("p"))) << "the case is kept and refused";
}

// The module refuses a change of a closed month's invoice or its lines; an invoice of a later
// VAT period takes them.
TEST(DaneVat, ClosedMonthRefusesChangesInTheModule)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    const int stara = f.faktura(false, rej, QStringLiteral("FV/5"), 5);
    const int nowa = f.faktura(false, rej, QStringLiteral("FV/6"), 6);
    f.linia(false, stara, QStringLiteral("100.00"), QStringLiteral("23.00"));
    f.zamknijVat(5);
    // Read after the month was closed, so the module itself knows about it and refuses without
    // asking the database.
    DM->vWczytajParametry();

    otworzFakture(DM->queFZ, stara);
    EXPECT_THROW(DM->queFZ->edit(), std::runtime_error);
    // The refusal comes before the dataset changes its state, so it is still browsing and needs no
    // cancel.
    EXPECT_EQ(DM->queFZ->state(), fb::DataSetState::Browse);
    EXPECT_THROW(DM->queFZ->deleteRecord(), std::runtime_error);
    DM->queRFZ->close();
    DM->queRFZ->paramByName(QStringLiteral("ID_FAKTURY")).setValue(stara);
    DM->queRFZ->open();
    // Runs the three ways of changing lines through pointers to member functions, so edit, insert
    // and delete are held to the same message.
    for (auto zmiana : {&fb::DataSet::edit, &fb::DataSet::insert, &fb::DataSet::deleteRecord}) {
        try {
            (DM->queRFZ->*zmiana)();
            ADD_FAILURE() << "a line of a closed month changed";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), TDM::sMiesiacZamkniety());
        }
    }

    otworzFakture(DM->queFZ, nowa);
    DM->queFZ->edit();
    DM->queFZ->fieldByName(QStringLiteral("TRESC")).setValue(QStringLiteral("Materiały biurowe"));
    EXPECT_TRUE(DM->bZapiszNaglowek(false));
    // The saved header belongs to the main transaction; committing it makes the change permanent
    // before it is read back.
    sesjaMain()->tsnGlowna->commit();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT TRESC FROM DOK_FZ WHERE ID = ?"), {nowa}).toString(),
              QStringLiteral("Materiały biurowe"));
}

// Another workstation closed the month after this one read its parameters: the database
// refuses what the stale check lets through, and the data stays as it was.
TEST(DaneVat, ClosedMonthRefusedByTheDatabaseFromAnotherConnection)
{
    Faktury f;
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"));
    const int fs = f.faktura(true, rej, QStringLiteral("S/1"), 4);
    const int zak = f.faktura(false, f.rejestr(1, QStringLiteral("Zakupy")), QStringLiteral("Z/1"), 4);
    f.linia(true, fs, QStringLiteral("10.00"), QStringLiteral("2.30"));
    // The order is the reverse of the previous test: the parameters are read first and the month
    // is closed afterwards. The module still takes period 4 as open, so edit() succeeds and the
    // refusal comes at the save.
    DM->vWczytajParametry();
    f.zamknijVat(4);

    otworzFakture(DM->queFS, fs);
    DM->queFS->edit();
    DM->queFS->fieldByName(QStringLiteral("NETTO")).setValue(QStringLiteral("99.00"));
    EXPECT_FALSE(DM->bZapiszNaglowek(true));
    ASSERT_GE(f.boxes.count(), 1);
    // The database's message may carry more text around the module's wording, so the box is
    // searched for it and not compared whole.
    EXPECT_TRUE(f.boxes.last().text.contains(TDM::sMiesiacZamkniety())) << f.boxes.last().text.toStdString();
    DM->queFS->cancel();

    // Covers a header and its lines on the sales side and a header on the purchase side. The last
    // statement moves an invoice from closed period 4 to open period 9, so the database has to
    // look at the old period as well as the new one.
    const QString odmowy[] = {
        QStringLiteral("UPDATE DOK_FS SET NETTO = 1 WHERE ID = %1").arg(fs),
        QStringLiteral("DELETE FROM DOK_FS WHERE ID = %1").arg(fs),
        QStringLiteral("UPDATE RE_FS SET NETTO = 1 WHERE ID_FAKTURY = %1").arg(fs),
        QStringLiteral("DELETE FROM DOK_FZ WHERE ID = %1").arg(zak),
        QStringLiteral("UPDATE DOK_FZ SET ID_OKRESU_VAT = 9 WHERE ID = %1").arg(zak),
    };
    for (const QString &s : odmowy) {
        try {
            f.sql(s);
            ADD_FAILURE() << s.toStdString();
        } catch (const fb::Error &e) {
            // Checks the named exception, so a statement failing for another reason, such as a
            // foreign key, does not pass as a refusal.
            EXPECT_EQ(e.exceptionName(), QStringLiteral("RE_MIESIAC_ZAMKNIETY")) << s.toStdString();
        }
    }
    EXPECT_THROW(f.linia(true, fs, QStringLiteral("1.00"), QStringLiteral("0.23")), fb::Error);
    EXPECT_THROW(f.faktura(false, rej, QStringLiteral("Z/2"), 3), fb::Error) << "no new invoice in a closed month";
    // The invoice still has its initial net amount: neither the 99.00 from the module nor the 1
    // from the direct update was kept.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(NETTO AS NUMERIC(15,2)) FROM DOK_FS WHERE ID = ?"), {fs}), QStringList{QStringLiteral("0.00")});

    // Posting and unposting link the ledger document and stay free in a closed month.
    f.sql(QStringLiteral("UPDATE DOK_FS SET AUTO_DEKRETACJA = 1, ID_DOKUMENTU_JV = NULL WHERE ID = ?"), {fs});
    // Reopened, the changes go through.
    f.zamknijVat(0);
    // The same kind of update was refused above, so its success shows that the refusal came from
    // the closed month.
    f.sql(QStringLiteral("UPDATE DOK_FS SET NETTO = 1 WHERE ID = ?"), {fs});
}

TEST(DaneVat, OwnNumberClashRenumbersANewInvoiceAndRefusesAChangedOne)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    f.faktura(false, rej, QStringLiteral("A/1"), 6, QStringLiteral("000001"));
    const int druga = f.faktura(false, rej, QStringLiteral("A/2"), 6, QStringLiteral("000002"));
    // Sets the own-number generator to 6, so the next number drawn is 7, clear of the 000001 and
    // 000002 already used.
    f.sql(QStringLiteral("SET GENERATOR GEN_DOK_FZ_WLASNY TO 6"));
    DM->vWczytajParametry();

    otworzFakture(DM->queFZ, druga);
    DM->queFZ->edit();
    DM->queFZ->fieldByName(QStringLiteral("NR_WLASNY")).setValue(QStringLiteral("000001"));
    // An existing invoice is not renumbered behind the user's back: the save returns false and the
    // record stays in edit.
    EXPECT_FALSE(DM->bZapiszNaglowek(false));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Numer własny faktury musi by unikalny"));
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Błąd zapisu danych"));
    EXPECT_EQ(DM->queFZ->state(), fb::DataSetState::Edit) << "the user changes the number";
    DM->queFZ->cancel();

    DM->queFZ->append();
    const int id = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_ID, 1) FROM RDB$DATABASE")).toInt();
    auto pole = [](const char *n) -> fb::Field & { return DM->queFZ->fieldByName(QString::fromLatin1(n)); };
    pole("ID").setValue(id);
    pole("ID_OKRESU").setValue(6);
    pole("ID_OKRESU_VAT").setValue(6);
    pole("ID_REJESTRU").setValue(rej);
    pole("NR_FAKTURY").setValue(QStringLiteral("A/3"));
    // The same clash in a new record. Here the save replaces the number with the next one from the
    // generator, 6 + 1 = 7, padded to 000007, tells the user and succeeds.
    pole("NR_WLASNY").setValue(QStringLiteral("000001"));
    pole("ID_KONTRAHENTA").setValue(f.idKontrahenta);
    pole("DODAL").setValue(QStringLiteral("TEST"));
    pole("DATA_DODANIA").setValue(QDateTime::currentDateTime());
    EXPECT_TRUE(DM->bZapiszNaglowek(false)) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Zwiększono Numer własny faktury "));
    sesjaMain()->tsnGlowna->commit();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NR_WLASNY FROM DOK_FZ WHERE ID = ?"), {id}).toString(),
              QStringLiteral("000007"));
}

TEST(DaneVat, ACounterpartysInvoiceNumberIsUnique)
{
    Faktury f;
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"));
    f.faktura(true, rej, QStringLiteral("S/1"), 6);
    const int druga = f.faktura(true, rej, QStringLiteral("S/2"), 6);
    DM->vWczytajParametry();
    otworzFakture(DM->queFS, druga);
    DM->queFS->edit();
    // Gives the second invoice the number the first already has for the same counterparty; the
    // header save must refuse it.
    DM->queFS->fieldByName(QStringLiteral("NR_FAKTURY")).setValue(QStringLiteral("S/1"));
    EXPECT_FALSE(DM->bZapiszNaglowek(true));
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Błąd !"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Już istnieje faktura danego kontrahenta"));
    DM->queFS->cancel();
}

TEST(DaneVat, ARatesPercentageIsReadAmongRetiredRatesToo)
{
    Faktury f;
    // Rate 1 is retired and rate 50 added as active, so the reads below cover both kinds. Values
    // come back with two decimals: 6.5 is read as 6.50.
    f.sql(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = 0 WHERE ID = 1"));
    f.sql(QStringLiteral("INSERT INTO RE_STAWKI_VAT (ID, SYMBOL, STAWKA, OPIS, AKTYWNY, NADANY_KOD) VALUES (50, '6,5 %', 6.5, 'x', 1, '1')"));
    EXPECT_EQ(DM->stawkaProcent(1).toString(), QStringLiteral("22.00"));
    EXPECT_EQ(DM->stawkaProcent(2).toString(), QStringLiteral("7.00"));
    EXPECT_EQ(DM->stawkaProcent(50).toString(), QStringLiteral("6.50"));
    // An ID that no rate has gives zero instead of an error, so a caller cannot tell it from a
    // rate of 0 %.
    EXPECT_TRUE(DM->stawkaProcent(999).isZero());
}

} // namespace
