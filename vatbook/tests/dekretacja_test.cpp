// Posting of invoices to the ledger: the postings the templates make, the document codes and
// the link, the shared cash document, a refusal that leaves nothing, and the batch of
// invoices taken over from the invoicing system.

#include "faktury.h"

#include "vatbook/dekretacja.h"

#include "odmowa.h"

#include "ledger/core/tdmfinanse.h"

#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Templates: one-sided debit of the gross on the invoice's own account, and one-sided
// credit of the net of every line on 731-1.
void szablony(Faktury &f, int rej, const QString &drugiMa = QStringLiteral("731-1"))
{
    // The pattern of F's is replaced by the invoice's own account, 130 in these tests because
    // fakturaDoDekretacji writes it to KONTO_GOT. The side left NULL makes the posting one-sided.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'FFFFFFFFFF', NULL)"),
          {rej});
    // Inserted second, so this is the row a refusal names as row 2. Its account is a parameter of
    // the helper, but the tests here keep the default and one of them changes the stored template
    // later.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, 0, 'NETTO', NULL, ?)"),
          {rej, drugiMa});
    // A VAT template for a rate no line has posts nothing.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 3, 0, 'VAT', '221', NULL)"),
          {rej});
}

// Gives an unposted invoice of two lines and returns its ID. The totals the tests expect come from
// here: net 100.00 + 50.00 = 150.00, VAT 23.00 + 11.50 = 34.50, gross 184.50. A payment method of
// G makes it a cash invoice, which matters once the cash register is switched on.
int fakturaDoDekretacji(Faktury &f, bool sprzedaz, int rej, const QString &nr, const QString &sposob = QStringLiteral("P"))
{
    const int id = f.faktura(sprzedaz, rej, nr, 3);
    // The sale or receipt date is the 9th and the issue date the 10th, so a posting's date shows
    // which of them was taken. AUTO_DEKRETACJA starts at 0 because the tests read it back next to
    // the document link: 0 and 0 is unposted, the document's ID and 1 is posted.
    f.sql(QStringLiteral("UPDATE %1 SET KONTO_GOT = '130', SPOSOB_ZAPLATY = ?, DATA_WYSTAWIENIA = '%2-03-10', "
                         "%3 = '%2-03-09', TERMIN_ZAPLATY = '%2-03-24', TRESC = 'Towary', AUTO_DEKRETACJA = 0 WHERE ID = ?")
              .arg(sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ"))
              .arg(ksiegi::kRok)
              .arg(sprzedaz ? QStringLiteral("DATA_SPRZEDAZY") : QStringLiteral("DATA_WPLYNIECIA")),
          {sposob, id});
    f.linia(sprzedaz, id, QStringLiteral("100.00"), QStringLiteral("23.00"));
    f.linia(sprzedaz, id, QStringLiteral("50.00"), QStringLiteral("11.50"));
    return id;
}

QStringList dekrety(Faktury &f, int dok)
{
    // Each posting comes back as one string: debit account, credit account, amount, text and
    // invoice number, parted by spaces. The outer joins keep one-sided postings in the result,
    // with a dash for the side that has no account, and the order by LP lets the tests compare
    // whole lists.
    return f.wiersze(QStringLiteral(
                         "SELECT COALESCE(w.NAZWA_WYSWIETLANA, '-'), COALESCE(m.NAZWA_WYSWIETLANA, '-'), "
                         "CAST(d.KWOTA AS NUMERIC(15,2)), d.TRESC, d.NR_RACH FROM JV_DEKRETY d "
                         "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA "
                         "WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                     {dok});
}

// Every test gets its own database helper and builds its own register, templates and invoices on
// it. The settings in DM are shared globals, so they are put back to one starting state here and a
// test that needs others sets them itself.
class Dekretacja : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.konto(QStringLiteral("731"));
        // Loading comes first, so that the two values set below are the ones in force. Text kind 1
        // gives postings the text "Faktura: " with the number, and 0 keeps cash invoices from
        // being treated apart.
        DM->vWczytajParametry();
        DM->sJakaTresc = QStringLiteral("1");
        DM->iCzyRejestrKasowy = 0;
    }
    Faktury f;
};

TEST_F(Dekretacja, ThePurchaseExamplePostsGrossAndNetOneSided)
{
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    szablony(f, rej);
    const int fz = fakturaDoDekretacji(f, false, rej, QStringLiteral("FV/1"));
    CDekretacja d;
    const int dok = d.iDekretuj(false, fz);
    ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The gross is 123.00 + 61.50 = 184.50 on the debit side and the net 100.00 + 50.00 = 150.00
    // on the credit side. The VAT template adds no third posting.
    EXPECT_EQ(dekrety(f, dok), (QStringList{QStringLiteral("130 - 184.50 Faktura: FV/1 FV/1"),
                                            QStringLiteral("- 731-1 150.00 Faktura: FV/1 FV/1")}));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_DOKUMENTU_JV, AUTO_DEKRETACJA FROM DOK_FZ WHERE ID = ?"), {fz}),
              QStringList{QStringLiteral("%1 1").arg(dok)});
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT RODZAJ_ID FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1)
        << "a register without a code posts purchases under code 1";
    // Posted once: a second run adds nothing.
    EXPECT_EQ(d.iDekretuj(false, fz), dok);
    EXPECT_EQ(dekrety(f, dok).size(), 2);
}

// An invoice of zero amounts (no VAT lines, or lines of zero) makes no empty ledger document:
// the posting is refused with a message and the invoice stays unposted.
TEST_F(Dekretacja, AZeroInvoiceMakesNoEmptyDocument)
{
    const int rejZ = f.rejestr(1, QStringLiteral("Zakupy"));
    const int rejS = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    szablony(f, rejZ);
    szablony(f, rejS);
    // Taken once before the loop: as each case must leave the count alone, the same number holds
    // for all four.
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    struct Przypadek {
        bool sprzedaz;
        bool zLinia; // one line of zero amounts instead of none
    };
    for (const Przypadek &p : {Przypadek{false, false}, Przypadek{false, true}, Przypadek{true, false}, Przypadek{true, true}}) {
        SCOPED_TRACE(std::string(p.sprzedaz ? "sales" : "purchase") + (p.zLinia ? ", a zero line" : ", no lines"));
        // The two flags make the numbers distinct, from Z/00 for a purchase without lines to Z/11
        // for a sale with a zero line.
        const int id = f.faktura(p.sprzedaz, p.sprzedaz ? rejS : rejZ, QStringLiteral("Z/%1%2").arg(p.sprzedaz).arg(p.zLinia), 3);
        f.sql(QStringLiteral("UPDATE %1 SET KONTO_GOT = '130' WHERE ID = ?").arg(p.sprzedaz ? "DOK_FS" : "DOK_FZ"), {id});
        if (p.zLinia)
            f.linia(p.sprzedaz, id, QStringLiteral("0.00"), QStringLiteral("0.00"));
        f.boxes.clear();
        CDekretacja d;
        // A refusal is -1; 0 is kept for a cash prompt that was cancelled.
        EXPECT_EQ(d.iDekretuj(p.sprzedaz, id), -1);
        ASSERT_FALSE(f.boxes.texts().isEmpty());
        EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie dopisano dekretu"));
        EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("zerową wartość"))) << f.boxes.last().text.toStdString();
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), COALESCE(AUTO_DEKRETACJA, 0) FROM %1 WHERE ID = ?")
                                .arg(p.sprzedaz ? "DOK_FS" : "DOK_FZ"),
                            {id}),
                  QStringList{QStringLiteral("0 0")});
    }
}

// One posting object reads each invoice's register anew: a template and the register's document
// code changed between two invoices give the second one's postings and document by the change.
TEST_F(Dekretacja, OnePostingObjectReadsTheRegisterAnewForEachInvoice)
{
    f.konto(QStringLiteral("732"));
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    szablony(f, rej);
    const int pierwsza = fakturaDoDekretacji(f, false, rej, QStringLiteral("FV/11"));
    const int druga = fakturaDoDekretacji(f, false, rej, QStringLiteral("FV/12"));
    // The object has to outlive both postings, since a new one for the second invoice would read
    // the register afresh anyway and prove nothing.
    CDekretacja d;
    const int dok1 = d.iDekretuj(false, pierwsza);
    ASSERT_GT(dok1, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The change touches the net row alone, so the second invoice must keep its debit on 130 and
    // move only its credit to 732-1. Postings made from remembered templates would still show
    // 731-1, and a remembered document code would still be 1.
    f.sql(QStringLiteral("UPDATE RE_TAB_DEKRETY SET WZOR_MA = '732-1' WHERE ID_REJESTRU = ? AND WZOR_MA = '731-1'"), {rej});
    f.sql(QStringLiteral("UPDATE RE_REJESTRY SET ID_KODU_DOK_JV = 2 WHERE ID = ?"), {rej});
    const int dok2 = d.iDekretuj(false, druga);
    ASSERT_GT(dok2, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dekrety(f, dok1), (QStringList{QStringLiteral("130 - 184.50 Faktura: FV/11 FV/11"),
                                             QStringLiteral("- 731-1 150.00 Faktura: FV/11 FV/11")}));
    EXPECT_EQ(dekrety(f, dok2), (QStringList{QStringLiteral("130 - 184.50 Faktura: FV/12 FV/12"),
                                             QStringLiteral("- 732-1 150.00 Faktura: FV/12 FV/12")}));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT RODZAJ_ID FROM JV_DOKUMENTY WHERE ID IN (?, ?) ORDER BY ID"), {dok1, dok2}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(Dekretacja, SalesUseCodeTwoAndTheSaleDate)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    szablony(f, rej);
    const int fs = fakturaDoDekretacji(f, true, rej, QStringLiteral("S/7"));
    // Text kind 4 takes the invoice's own TRESC, here "Towary", in place of the text built from
    // its number.
    DM->sJakaTresc = QStringLiteral("4");
    const int dok = CDekretacja().iDekretuj(true, fs);
    ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT RODZAJ_ID FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 2);
    EXPECT_EQ(dekrety(f, dok), (QStringList{QStringLiteral("130 - 184.50 Towary S/7"), QStringLiteral("- 731-1 150.00 Towary S/7")}));
    // The 9th is DATA_SPRZEDAZY; the issue date would give 10. One posting is enough to tell.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_OP_GOSP) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ROWS 1"), {dok}),
              QStringList{QStringLiteral("9")});
}

// The ledger refuses the second template row's posting: the document, the first posting and
// the link all go, and the message names the row.
TEST_F(Dekretacja, ARefusalAtTheSecondRowLeavesNothing)
{
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    szablony(f, rej);
    const int fz = fakturaDoDekretacji(f, false, rej, QStringLiteral("FV/2"));
    f.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'odmowa dekretu'"));
    // The trigger refuses by amount: the gross posting of 184.50 passes and the net one of 150
    // fails. That way the document and the first posting exist when the refusal comes, and there
    // is something to take back. The exception is created before it because the trigger's body
    // refers to it.
    f.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BI FOR JV_DEKRETY BEFORE INSERT AS BEGIN "
                         "IF (NEW.KWOTA = 150) THEN EXCEPTION TEST_ODMOWA; END"));
    // Without the grant KELM could be refused for lack of rights to the exception, and the test
    // would see another error than the one it sets up.
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO KELM"));
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    EXPECT_EQ(CDekretacja().iDekretuj(false, fz), -1);
    ASSERT_GE(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie dopisano dekretu"));
    EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Wiersz 2 tablicy dekretacji"))) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), przed);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE NR_RACH = 'FV/2'")).toInt(), 0);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), AUTO_DEKRETACJA FROM DOK_FZ WHERE ID = ?"), {fz}),
              QStringList{QStringLiteral("0 0")});
}

// The posting's work stays in the caller's transaction: rolled back, nothing of it is left;
// committed, the invoice is posted. Its refusals throw and tell nothing themselves.
TEST_F(Dekretacja, ThePostingWorksInTheCallersTransaction)
{
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    szablony(f, rej);
    const int fz = fakturaDoDekretacji(f, false, rej, QStringLiteral("FV/3"));
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    const QString sLink = QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), COALESCE(AUTO_DEKRETACJA, 0) FROM DOK_FZ WHERE ID = ?");
    fb::Database *db = dmMain->dbGlowna;
    CDekretacja d;
    {
        fb::Transaction tr(db);
        // Unlike iDekretuj, dekretuj neither commits nor shows messages: it returns what it made
        // and leaves the transaction open, so the posting can be part of a larger piece of work.
        const CDekretacja::Dekretacja w = d.dekretuj(db, &tr, false, fz);
        EXPECT_GT(w.iDokument, 0);
        EXPECT_TRUE(tr.inTransaction()) << "the caller ends it";
        tr.rollback();
    }
    // Counted after the rollback: the document and the invoice's link were written in the same
    // transaction and must vanish together.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_EQ(f.wiersze(sLink, {fz}), QStringList{QStringLiteral("0 0")});
    int dok = 0;
    {
        fb::Transaction tr(db);
        dok = d.dekretuj(db, &tr, false, fz).iDokument;
        tr.commit();
    }
    EXPECT_EQ(f.wiersze(sLink, {fz}), QStringList{QStringLiteral("%1 1").arg(dok)});
    EXPECT_EQ(dekrety(f, dok).size(), 2);

    fb::Transaction tr(db);
    // No invoice has this ID, and the refusal has a type of its own, so a caller can tell a
    // missing invoice from a posting the ledger rejected.
    EXPECT_THROW(d.dekretuj(db, &tr, false, fz + 1000), CDekretacja::BrakFaktury);
    // The hook gets the number of the template row and stops the work at the second, when the
    // first row's posting has been made. The exception comes out with the row put before its text.
    d.poDekrecie = [](int nr) {
        if (nr == 2)
            throw BladDekretu(QStringLiteral("przerwane"));
    };
    try {
        // The invoice is already posted, so this call, with its last argument true, has to reach
        // the second template row again for the hook to throw.
        d.dekretuj(db, &tr, false, fz, -1, true);
        ADD_FAILURE() << "posted again through a refusal";
    } catch (const BladDekretu &e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("Wiersz 2 tablicy dekretacji: przerwane"));
    }
    // dekretuj leaves its half-done work in the transaction when it throws; ending it is the
    // caller's part. After the rollback the two postings committed earlier are still there.
    tr.rollback();
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dekrety(f, dok).size(), 2) << "the postings stay as the commit left them";
}

// Cash invoices share the cash document typed in the prompt; each posting carries its
// invoice's number, so the document can be shown for one invoice.
TEST_F(Dekretacja, CashInvoicesShareTheCashDocument)
{
    DM->iCzyRejestrKasowy = 1;
    DM->sSymbolKasowego = QStringLiteral("KP");
    const int kasowy = f.dokument(3);
    // The document is found by its number, made of the symbol, a slash and six digits: 12 with the
    // symbol KP is KP/000012. A number no document has gives 0.
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/000012' WHERE ID = ?"), {kasowy});
    CDekretacja d;
    EXPECT_EQ(d.iDokumentKasowy(12), kasowy);
    EXPECT_EQ(d.iDokumentKasowy(13), 0);

    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    szablony(f, rej);
    const int a = fakturaDoDekretacji(f, false, rej, QStringLiteral("G/1"), QStringLiteral("G"));
    const int b = fakturaDoDekretacji(f, false, rej, QStringLiteral("G/2"), QStringLiteral("G"));
    // The third argument is the cash document chosen in the prompt, with -1 for a cancelled one.
    // The result is then 0 and not -1, because giving up is no refusal.
    EXPECT_EQ(d.iDekretuj(false, a, -1), 0) << "a cancelled prompt posts nothing";
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ? AND ID_DOKUMENTU_JV IS NULL"), {a}).toInt(), 1);
    EXPECT_EQ(d.iDekretuj(false, a, kasowy), kasowy);
    EXPECT_EQ(d.iDekretuj(false, b, kasowy), kasowy);
    // Both invoices add their gross and net postings to the one document, two for each number, so
    // it holds four in all.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_RACH, COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? GROUP BY NR_RACH"), {kasowy}),
              (QStringList{QStringLiteral("G/1 2"), QStringLiteral("G/2 2")}));

    // A cash document that is gone stops the attaching: nothing is linked.
    const int c = fakturaDoDekretacji(f, false, rej, QStringLiteral("G/3"), QStringLiteral("G"));
    EXPECT_EQ(d.iDekretuj(false, c, 999999), -1);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), AUTO_DEKRETACJA FROM DOK_FZ WHERE ID = ?"), {c}),
              QStringList{QStringLiteral("0 0")});
}

TEST_F(Dekretacja, TheBatchPostsTakenOverInvoicesButNotCashOnes)
{
    // With the cash register on, a cash invoice needs its document from the prompt, so the batch
    // leaves T/3 out and only counts it.
    DM->iCzyRejestrKasowy = 1;
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    szablony(f, rej);
    QList<int> lista;
    for (const char *nr : {"T/1", "T/2"})
        lista << fakturaDoDekretacji(f, true, rej, QString::fromLatin1(nr));
    lista << fakturaDoDekretacji(f, true, rej, QStringLiteral("T/3"), QStringLiteral("G"));
    const int wlasna = fakturaDoDekretacji(f, true, rej, QStringLiteral("W/1"));
    lista << wlasna;
    // ZRODLO 0 marks the user's own invoice and 1 those taken over. The update needs no condition,
    // since the four invoices made above are the only sales invoices the test has.
    f.sql(QStringLiteral("UPDATE DOK_FS SET ZRODLO = IIF(ID = ?, 0, 1)"), {wlasna});

    // The batch asks before it starts; answered No, it must leave every invoice unposted, which
    // also keeps the list fit for the second run.
    f.boxes.answer(Button::No);
    CDekretacja().vDekretujPrzejete(lista);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FS WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);

    f.boxes.answer(Button::Yes);
    CDekretacja().vDekretujPrzejete(lista);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga "));
    // T/1 and T/2 are posted and T/3 is the cash invoice. W/1 was in the list too, but an own
    // invoice is passed over and appears in neither count.
    EXPECT_EQ(f.boxes.last().text,
              QStringLiteral("Rozdekretowano faktur :2\n\nNie Rozdekretowano faktur gotówkowych :1\n\n"));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_FAKTURY FROM DOK_FS WHERE AUTO_DEKRETACJA = 1 ORDER BY NR_FAKTURY")),
              (QStringList{QStringLiteral("T/1"), QStringLiteral("T/2")}));
}

TEST_F(Dekretacja, TheBatchUnpostingDeletesTheTakenOverInvoicesDocuments)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    szablony(f, rej);
    const int a = fakturaDoDekretacji(f, true, rej, QStringLiteral("U/1"));
    const int b = fakturaDoDekretacji(f, true, rej, QStringLiteral("U/2"));
    const int wlasna = fakturaDoDekretacji(f, true, rej, QStringLiteral("U/3"));
    f.sql(QStringLiteral("UPDATE DOK_FS SET ZRODLO = IIF(ID = ?, 0, 1)"), {wlasna});
    CDekretacja d;
    // All three are posted first, the own one as well, so that its document would be there to
    // delete if the batch did not pass it over.
    for (int id : {a, b, wlasna})
        ASSERT_GT(d.iDekretuj(true, id), 0);

    // The answers are used in order: the first starts the batch, the second deletes the document
    // of U/1 and the third keeps that of U/2. U/3 is never asked about.
    f.boxes.answer(Button::Yes).answer(Button::Yes).answer(Button::No);
    d.vCofnijPrzejete({a, b, wlasna});
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga "));
    EXPECT_EQ(f.boxes.last().text,
              QStringLiteral("Usunięto dokumenty J_V dla faktur :1\n\nNie usunieti dokumentów JV  dla faktur  :1\n\n"));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_FAKTURY, COALESCE(ID_DOKUMENTU_JV, 0), AUTO_DEKRETACJA FROM DOK_FS "
                                       "WHERE ID_DOKUMENTU_JV IS NULL ORDER BY NR_FAKTURY")),
              QStringList{QStringLiteral("U/1 0 0")})
        << "the refused document stays, the own invoice is not touched";
    // The two still linked are U/2, refused by the user, and U/3, which is not a taken-over
    // invoice.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FS WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 2);
}

// Deleting a taken-over invoice's document and taking the invoice off the posted ones are one
// piece of work: when the invoice cannot be written, the document stays too.
TEST_F(Dekretacja, TheBatchUnpostingKeepsTheDocumentWhenTheInvoiceCannotBeWritten)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    szablony(f, rej);
    const int a = fakturaDoDekretacji(f, true, rej, QStringLiteral("U/1"));
    f.sql(QStringLiteral("UPDATE DOK_FS SET ZRODLO = 1"));
    CDekretacja d;
    const int dok = d.iDekretuj(true, a);
    ASSERT_GT(dok, 0);
    // Set up only after the posting, which writes to the invoice itself. From here on taking the
    // invoice off the posted ones fails, though the user agrees to the deletion.
    faktury::odmowaOdznaczenia(f.inst.companyDb, QStringLiteral("DOK_FS"));
    f.boxes.answer(Button::Yes).answer(Button::Yes);
    d.vCofnijPrzejete({a});
    // A document kept because of an error is counted with those the user refused to delete, so the
    // message shows 0 deleted and 1 kept.
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunięto dokumenty J_V dla faktur :0\n\nNie usunieti dokumentów JV  dla faktur  :1\n\n"));
    EXPECT_EQ(testenv::runStatement(f.inst.companyDb, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);
    // Both postings must survive with their document: had the deletion been committed before the
    // invoice was written, the invoice would point to a document that is gone.
    EXPECT_EQ(testenv::runStatement(f.inst.companyDb, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 2);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0), AUTO_DEKRETACJA FROM DOK_FS WHERE ID = ?"), {a}),
              QStringList{QStringLiteral("%1 1").arg(dok)});
}

} // namespace
