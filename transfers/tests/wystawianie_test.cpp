// A batch of transfers: the letter of the day, what paying in full and in part leaves, a batch
// that lands whole or not at all, its bank file with grouping, and its posting to the ledger.

#include "czytnik.h"
#include "przelewy.h"

#include "transfers/wystawianie.h"
#include "transfers/zbiorbankowy.h"

#include "testing/dbfixture.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace przelewy;

namespace {

// The month matters beyond the date: the posting test expects ledger period 3 because this is
// March.
const QDate kData(ksiegi::kRok, 3, 16);

// Two payees with valid accounts, the company bank with its ledger account, posting on.
struct Paczki : Przelewy {
    // The bank's transfer folder points here, so the files a test produces stay in a folder of its
    // own.
    testenv::TempFolder pliki;
    int a = 0, kontoA = 0, b = 0, kontoB = 0, bankId = 0;
    // A procedura of 0 stands for a bank with no file layout set, and a grupowanie of 1 merges the
    // orders of one payee account in the file. The order of steps matters: accounts need their
    // payee, 131-1 needs its parent 131, and the ledger link needs bankId.
    explicit Paczki(int procedura = 1, int grupowanie = 0)
    {
        a = kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka sp. z o.o."));
        kontoA = kontoBankowe(a, kKontoA);
        b = kontrahent(QStringLiteral("KB"), QStringLiteral("Beta Żuraw"));
        kontoB = kontoBankowe(b, kKontoB);
        bankId = bank(kKontoFirmy, procedura, grupowanie, pliki.path());
        konto(QStringLiteral("202"));
        const int k131 = konto(QStringLiteral("131"));
        const int a131 = konto(QStringLiteral("131-1"), k131);
        // Ties ledger account 131-1 to this bank through the dictionary id. The posting finds its
        // credit account this way: the entries below all carry 131-1 on that side.
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 1, SLOWNIK_ID = ? WHERE ID = ?"), {bankId, a131});
        // Turns posting on with document kind 5, which comes back as RODZAJ_ID of the posted
        // document, and sets the text that opens a grouped transfer.
        parametry(1, 5, QStringLiteral("Faktury:"));
    }
    // With wyplacona and wartosc left empty, the order has a null paid amount and its whole total
    // open. A given wartosc is what the batch is to pay now, such as 250.00 of 1000.00. Orders are
    // marked by default, so they go into the next batch unless zaznacz is 0. An empty wn means no
    // debit account.
    int zamowienie(int kontr, int konto, const char *kwota, const char *wyplacona = "", const char *wartosc = "",
                   const QString &tresc = QStringLiteral("Zapłata FV"), int zaznacz = 1, const QString &wn = QStringLiteral("202-KA"))
    {
        Zamowienie z;
        z.kontrahent = kontr;
        z.konto = konto;
        z.kwota = QString::fromLatin1(kwota);
        z.wyplacona = QString::fromLatin1(wyplacona);
        z.wartosc = QString::fromLatin1(wartosc);
        z.tresc = tresc;
        z.zaznacz = zaznacz;
        z.wn = wn;
        return przelew(z);
    }
    // Takes a letter of kData for bank 99. Letters are shared by all banks on a day, so this is
    // enough to push the tested bank to the next one.
    void paczkaInnegoBanku(char litera)
    {
        sql(QStringLiteral("INSERT INTO PR_WYSTAWIONE (ID, DATA_REALIZACJI, KOLEJNY, ID_BANKU) "
                           "VALUES (GEN_ID(GEN_PR_WYSTAWIONE_ID, 1), ?, ?, 99)"),
            {QDateTime(kData, QTime(0, 0)), QString(QLatin1Char(litera))});
    }
    // One text per row, in the order total, paid, open, mark, date, letter. An order still open
    // ends in "null null".
    QStringList stan(int id)
    {
        return wiersze(QStringLiteral("SELECT WARTOSC_CALA, WARTOSC_WYPLACONA, WARTOSC, ZAZNACZ, DATA_REALIZACJI, KOLEJNY "
                                      "FROM PR_PRZELEWY WHERE ID = ?"),
                       {id});
    }
    // A table name cannot be bound as a parameter, so it is joined into the SQL text. Pass only
    // constant names.
    int ile(const char *tabela)
    {
        return wartosc(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }
};

// The form in which wiersze prints a midnight timestamp, needed to compare DATA_REALIZACJI as
// text.
QString dzienTekst()
{
    return kData.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000Z");
}

} // namespace

TEST(WystawianiePrzelewow, APaidAndAPartlyPaidOrderUnderTheNextLetterOfTheDay)
{
    Paczki p;
    p.paczkaInnegoBanku('A');
    p.paczkaInnegoBanku('B');
    // Pays 250.00 of 1000.00, so 750.00 stays open and the order must remain in the list.
    const int czesc = p.zamowienie(p.a, p.kontoA, "1000.00", "", "250.00");
    // 400.00 was paid before and 600.00 is paid now, which reaches the total of 1000.00 and closes
    // the order.
    const int reszta = p.zamowienie(p.b, p.kontoB, "1000.00", "400.00", "600.00");
    // Unmarked, so the batch must neither count nor change it.
    const int obce = p.zamowienie(p.b, p.kontoB, "77.00", "", "", QStringLiteral("x"), 0);
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad)) << blad.toStdString();
    EXPECT_EQ(paczka.cLitera, QLatin1Char('C')) << "A and B are taken by another bank's batches";
    EXPECT_EQ(paczka.iPrzelewow, 2);
    EXPECT_EQ(p.stan(czesc), QStringList{QStringLiteral("1000.0000 250.0000 750.0000 0 null null")})
        << "stays open with the rest, unmarked";
    // A closed order gets the batch's date and letter. The partly paid one above gets neither, as
    // it can still enter a later batch.
    EXPECT_EQ(p.stan(reszta), QStringList{QStringLiteral("1000.0000 1000.0000 0.0000 0 ") + dzienTekst() + QStringLiteral(" C")});
    EXPECT_EQ(p.stan(obce), QStringList{QStringLiteral("77.0000 null 77.0000 0 null null")});
    // The realised rows hold what this batch paid, 250.00 and 600.00, not the order totals. The 0
    // at the end says they are not posted yet.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_KONTRAHENTA, WARTOSC, KOLEJNY, ID_KONTA_FIRMY, COALESCE(ID_DOKUMENTU_JV, 0) "
                                       "FROM PR_PRZELEWY_ZREALIZOWANE ORDER BY WARTOSC")),
              (QStringList{QStringLiteral("%1 250.0000 C %2 0").arg(p.a).arg(p.bankId),
                           QStringLiteral("%1 600.0000 C %2 0").arg(p.b).arg(p.bankId)}));
    // A batch is one row here, however many orders it pays.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT KOLEJNY, ID_BANKU FROM PR_WYSTAWIONE WHERE ID_BANKU <> 99")),
              QStringList{QStringLiteral("C %1").arg(p.bankId)});
}

TEST(WystawianiePrzelewow, ADayWithEveryLetterTakenOrNothingMarkedIssuesNothing)
{
    Paczki p;
    const int id = p.zamowienie(p.a, p.kontoA, "10.00");
    for (char c = 'A'; c <= 'S'; ++c)
        p.paczkaInnegoBanku(c);
    QString blad;
    // The batch result is optional: a null pointer is accepted where the caller does not need the
    // letter.
    EXPECT_FALSE(wystawianie::bWystaw(kData, p.bankId, nullptr, &blad));
    EXPECT_EQ(blad, QStringLiteral("Za duzo przelewów jednego dnia"));
    // The refusal leaves the order marked and wholly open, so it can be issued on another day.
    EXPECT_EQ(p.stan(id), QStringList{QStringLiteral("10.0000 null 10.0000 1 null null")});
    EXPECT_EQ(p.ile("PR_PRZELEWY_ZREALIZOWANE"), 0);
    // A to S are 19 letters, and the refused batch added no row of its own.
    EXPECT_EQ(p.ile("PR_WYSTAWIONE"), 19);

    // The marked order deleted meanwhile (a list's count is stale): no empty batch.
    p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY"));
    dmMain->tsnGlowna->commitRetaining();
    // The next day has all its letters free, so this refusal can only come from there being
    // nothing marked.
    EXPECT_FALSE(wystawianie::bWystaw(kData.addDays(1), p.bankId, nullptr, &blad));
    EXPECT_EQ(blad, QStringLiteral("Nie zaznaczono faktur !"));
    EXPECT_EQ(p.ile("PR_WYSTAWIONE"), 19);
}

// Two sessions issuing at once must not share a letter (and so a bank file).
TEST(WystawianiePrzelewow, ALetterAnotherSessionHoldsIsSkipped)
{
    Paczki p;
    p.zamowienie(p.a, p.kontoA, "10.00");
    // A second connection whose transaction stays open. Its row with letter A is uncommitted, so
    // the first session cannot see it by reading the table and has to meet it when it tries to
    // take the letter itself.
    testenv::Connection inna(p.inst.companyDb);
    fb::executeImmediate(inna.db, inna.tr,
                         QStringLiteral("INSERT INTO PR_WYSTAWIONE (ID, DATA_REALIZACJI, KOLEJNY, ID_BANKU) VALUES (-5, ?, 'A', 98)"),
                         {QDateTime(kData, QTime(0, 0))});
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad)) << blad.toStdString();
    EXPECT_EQ(paczka.cLitera, QLatin1Char('B'));
    // Committed only after the batch is issued, so that A was still held while bWystaw chose. Both
    // rows can now be read and must carry different letters.
    inna.tr.commit();
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT KOLEJNY, ID_BANKU FROM PR_WYSTAWIONE ORDER BY KOLEJNY")),
              (QStringList{QStringLiteral("A 98"), QStringLiteral("B %1").arg(p.bankId)}));
}

TEST(WystawianiePrzelewow, AnOrderThatCannotBePaidRefusesTheBatchNamingItsPayee)
{
    // Each case spoils one thing. The second number is the valid 27... account with its check
    // digits changed to 28, and the last amount is one grosz above the order's 100.00. An empty
    // wartosc leaves the order's whole amount to be paid.
    struct Przypadek {
        const char *nazwa, *konto, *wartosc, *powod;
    } przypadki[] = {
        {"25 digits", "2711402004000030020135538", "", "ma 25 cyfr zamiast 26"},
        {"check digits", "28 1140 2004 0000 3002 0135 5387", "", "ma błędne cyfry kontrolne"},
        {"zero amount", "27 1140 2004 0000 3002 0135 5387", "0.00", "nie jest większa od zera"},
        {"above the rest", "27 1140 2004 0000 3002 0135 5387", "100.01", "przekracza kwotę pozostałą"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // A new fixture for each case, so the zero counts at the end are not touched by the case
        // before.
        Paczki p;
        // A valid order entered ahead of the bad one. If orders were paid one by one as they were
        // checked, this one would be left paid after the refusal.
        const int dobry = p.zamowienie(p.b, p.kontoB, "5.00");
        const int k = p.kontrahent(QStringLiteral("KZ"), QStringLiteral("Gamma Zły Numer"));
        const int zly = p.zamowienie(k, p.kontoBankowe(k, QString::fromLatin1(c.konto)), "100.00", "", c.wartosc);
        QString blad;
        EXPECT_FALSE(wystawianie::bWystaw(kData, p.bankId, nullptr, &blad));
        EXPECT_TRUE(blad.contains(QStringLiteral("Gamma Zły Numer"))) << blad.toStdString();
        EXPECT_TRUE(blad.contains(QString::fromUtf8(c.powod))) << blad.toStdString();
        // The same marked orders can be checked without issuing a batch. A non-empty text means
        // that something stands in the way.
        EXPECT_EQ(wystawianie::sSprawdzZaznaczone().isEmpty(), false);
        EXPECT_EQ(p.stan(dobry), QStringList{QStringLiteral("5.0000 null 5.0000 1 null null")}) << "nothing marked as paid";
        EXPECT_EQ(p.stan(zly).size(), 1);
        EXPECT_EQ(p.ile("PR_WYSTAWIONE") + p.ile("PR_PRZELEWY_ZREALIZOWANE"), 0);
    }
}

TEST(WystawianiePrzelewow, AGroupingBanksFileHasOneTransferPerPayeeAccount)
{
    // Procedure 1 with grouping on. The two orders of payee A share an account and become one
    // record, while B keeps its own.
    Paczki p(1, 1);
    p.zamowienie(p.a, p.kontoA, "100.10", "", "", QStringLiteral("FV 1"));
    p.zamowienie(p.a, p.kontoA, "0.29", "", "", QStringLiteral("FV 2"));
    p.zamowienie(p.b, p.kontoB, "5.00", "", "", QStringLiteral("FV 3"));
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad)) << blad.toStdString();
    QString plik;
    ASSERT_TRUE(wystawianie::bUtworzZbiorBankowy(kData, paczka.cLitera, p.bankId, &plik, &blad)) << blad.toStdString();
    // The letter is part of the file name, so two batches of a day with the same letter would
    // write to the same file.
    EXPECT_EQ(plik, QDir(p.pliki.path()).filePath(QStringLiteral("P-%1-A.PLI").arg(kData.toString(QStringLiteral("yyyy-MM-dd")))));
    const QJsonArray r = rekordyZbioru(plik, 1);
    ASSERT_EQ(r.size(), 2);
    const QJsonObject pierwszy = r[0].toObject();
    EXPECT_EQ(pierwszy["grosze"].toInt(), 10039) << "100.10 + 0.29 in one transfer";
    EXPECT_EQ(pierwszy["konto_odbiorcy"].toString(), QStringLiteral("27114020040000300201355387"));
    // The grouped text puts " , " after every order's text, the last one too. With the comma
    // blanked, each separator becomes three blanks, hence the blanks at the end.
    EXPECT_EQ(pierwszy["tresc"].toArray()[0].toString(), QStringLiteral("FAKTURY:FV 1   FV 2   "))
        << "the grouping's commas would end the Elixir field: they are blanks there";
    EXPECT_EQ(r[1].toObject()["grosze"].toInt(), 500);

    // Writing the batch's file again replaces it.
    QFile::remove(plik);
    // The file is built again from the stored batch, found by date, letter and bank. The orders'
    // marks are already cleared and play no part.
    ASSERT_TRUE(wystawianie::bUtworzZbiorBankowy(kData, paczka.cLitera, p.bankId, &plik, &blad));
    EXPECT_EQ(rekordyZbioru(plik, 1).size(), 2);

    // A grouped text never passes the 120 characters of a transfer text.
    for (int i = 0; i < 8; ++i)
        p.zamowienie(p.b, p.kontoB, "1.00", "", "", QString(30, QLatin1Char('a' + i)));
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad)) << blad.toStdString();
    // The letter picks the second batch only: B's 5.00 from the first batch is not in this sum of
    // eight times 1.00.
    const QList<zbiorbankowy::Przelew> grupy = wystawianie::przelewyPaczki(kData, paczka.cLitera, true, QStringLiteral("Faktury:"));
    ASSERT_EQ(grupy.size(), 1);
    EXPECT_EQ(grupy[0].kwota.rescaled(2).toString(), QStringLiteral("8.00"));
    // The opening text takes 8 characters and three texts with their separators 99, which makes
    // 107. That leaves room for 13 of the 30 letters d, and the other four orders do not show in
    // the text although their amounts are in the 8.00.
    EXPECT_EQ(grupy[0].sTresc, (QStringLiteral("Faktury:") + QString(30, QLatin1Char('a')) + QStringLiteral(" , ")
                                + QString(30, QLatin1Char('b')) + QStringLiteral(" , ") + QString(30, QLatin1Char('c'))
                                + QStringLiteral(" , ") + QString(30, QLatin1Char('d')))
                                   .left(120));
}

TEST(WystawianiePrzelewow, ABankWithoutFolderOrProcedureGetsNoFileButKeepsItsBatch)
{
    Paczki p(0);
    p.zamowienie(p.a, p.kontoA, "10.00");
    wystawianie::Paczka paczka;
    QString blad;
    // Issuing needs neither a procedure nor a folder. The batch is stored here, and only the file
    // step below fails.
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad));
    EXPECT_FALSE(wystawianie::bUtworzZbiorBankowy(kData, paczka.cLitera, p.bankId, nullptr, &blad));
    EXPECT_EQ(blad, QStringLiteral("Brak wstawionego numeru  procedury -> do tworzenia pliku do Banku "));
    // Now the procedure is set but the path names a folder that was never created, which leads to
    // the second refusal.
    p.sql(QStringLiteral("UPDATE KL_BANKI SET PROCEDURA = 2, SCIEZKA_PRZELEWOW = ? WHERE ID = ?"),
          {p.pliki.file(QStringLiteral("brak")), p.bankId});
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_FALSE(wystawianie::bUtworzZbiorBankowy(kData, paczka.cLitera, p.bankId, nullptr, &blad));
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Brak folderu do tworzenia zbioru dla danego banku:\n "))) << blad.toStdString();
    EXPECT_TRUE(QDir(p.pliki.path()).entryList(QDir::Files).isEmpty());
    // Two failed attempts at the file did not undo the payment already recorded.
    EXPECT_EQ(p.ile("PR_PRZELEWY_ZREALIZOWANE"), 1);
}

TEST(KsiegowaniePrzelewow, ABatchIsOneDocumentAndIsNeverPostedTwice)
{
    Paczki p;
    p.zamowienie(p.a, p.kontoA, "100.00", "", "", QStringLiteral("FV 1"));
    p.zamowienie(p.b, p.kontoB, "20.50", "", "", QStringLiteral("FV 2"), 1, QStringLiteral("202-KB"));
    // An empty debit account: this order is to give an entry with the credit side only.
    p.zamowienie(p.b, p.kontoB, "3.00", "", "", QStringLiteral("Import"), 1, QString());
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad));
    const int dok = wystawianie::iKsieguj(kData, paczka.cLitera, p.bankId, &blad);
    ASSERT_GT(dok, 0) << blad.toStdString();
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_OKRESU, RODZAJ_ID, PODRODZAJ FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("3 5 PRZ")})
        << "the period of the batch's month";
    // Sorted by amount, so 3.00 comes first. Its missing debit account is read as an empty text,
    // which gives the leading blank in " 131-1 3.00".
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT COALESCE(NAZWA_WN, ''), NAZWA_MA, KWOTA FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY KWOTA"),
                        {dok}),
              (QStringList{QStringLiteral(" 131-1 3.00"), QStringLiteral("202-KB 131-1 20.50"),
                           QStringLiteral("202-KA 131-1 100.00")}))
        << "an order without a debit account posts its credit side only";
    // Each realised row receives the document's id. This link shows which document a batch was
    // posted to.
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY_ZREALIZOWANE WHERE ID_DOKUMENTU_JV = ?"), {dok}).toInt(), 3);

    EXPECT_EQ(wystawianie::iKsieguj(kData, paczka.cLitera, p.bankId, &blad), -1);
    EXPECT_TRUE(blad.contains(QStringLiteral("są już zaksięgowane"))) << blad.toStdString();
    // The refused second posting added nothing to the first document: still one entry for each of
    // the three orders.
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 3);

    // Once its document is deleted the batch can be posted again.
    dmMain->tsnGlowna->commitRetaining();
    // Entries go before the document they belong to. The test does not clear ID_DOKUMENTU_JV by
    // hand, and the next posting must still succeed.
    p.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok});
    p.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok});
    dmMain->tsnGlowna->commitRetaining();
    const int nowy = wystawianie::iKsieguj(kData, paczka.cLitera, p.bankId, &blad);
    ASSERT_GT(nowy, 0) << blad.toStdString();
    EXPECT_NE(nowy, dok);
    // All three rows now point to the new document, and none is left with the deleted one.
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY_ZREALIZOWANE WHERE ID_DOKUMENTU_JV = ?"), {nowy}).toInt(), 3);
}

TEST(KsiegowaniePrzelewow, APostingRefusedHalfWayLeavesNoDocument)
{
    Paczki p;
    p.zamowienie(p.a, p.kontoA, "100.00");
    p.zamowienie(p.b, p.kontoB, "20.00");
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, p.bankId, &paczka, &blad));
    // Counted beforehand, so the check does not depend on how many documents the fixture starts
    // with.
    const int dokumentow = p.ile("JV_DOKUMENTY");
    // The callback throws at index 0 of a two-order batch. iKsieguj does not let the exception
    // through to its caller: it reports it as -1.
    EXPECT_EQ(wystawianie::iKsieguj(kData, paczka.cLitera, p.bankId, &blad,
                                    [](int i) {
                                        if (i == 0)
                                            throw std::runtime_error("przerwano");
                                    }),
              -1);
    // Commits whatever is pending, so a half-made document that was not rolled back would show in
    // the counts below.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(p.ile("JV_DOKUMENTY"), dokumentow);
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY_ZREALIZOWANE WHERE ID_DOKUMENTU_JV IS NOT NULL")).toInt(), 0);
}
