// What the issue of a batch checks before it writes anything, through its window: the payer's
// company data, a posting that would fail for want of the bank's ledger account, amounts the
// bank file or the ledger cannot hold; the title of an order made for an invoice; the
// executed-transfers list's posting on an empty list; and every writing action of the
// transfer windows refused to a user just below its right.

#include "czytnik.h"
#include "przelewy.h"

#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"
#include "transfers/tfrmwystawprzelewy.h"
#include "transfers/tfrmzrealizowane.h"
#include "transfers/wystawianie.h"
#include "transfers/zbiorbankowy.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/formats.h>

using namespace przelewy;
using testenv::Button;

namespace {

// A day inside the fiscal year, as an issue dated outside it is refused before anything else can
// be tested.
const QDate kData(ksiegi::kRok, 3, 16);

// Each test starts with one counterparty and its bank account, ledger account 202, posting
// switched on and an empty folder for bank files. The company bank is left to the test, which
// chooses through bank() whether it groups transfers and has a ledger account. The usual course is
// bank(), zamowienie(), queued answers, wystaw(), then checks of the tables, the files and the
// recorded boxes.
class Sprawdzenia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made before a test opens the transfer list, because zamknijOkna reaches the transfer
        // windows as this window's MDI children.
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka sp. z o.o."));
        kontoA = p.kontoBankowe(a, kKontoA);
        p.konto(QStringLiteral("202"));
        p.parametry(1, 5);
    }
    void TearDown() override
    {
        // The windows go first, while the main window and the database in p still exist; p is
        // destroyed only after TearDown.
        zamknijOkna();
        glowne.reset();
    }
    // Every window closed, the ones over others first.
    void zamknijOkna()
    {
        // A window may close only after the one over it has gone, hence several passes; the limit
        // of four keeps a window that refuses to close from hanging the test.
        for (int i = 0; i < 4 && !glowne->mdiChildren().isEmpty(); ++i) {
            glowne->closeAllChildren();
            QApplication::processEvents();
            // processEvents does not carry out a deleteLater that was called outside a running
            // event loop, so the pending deletions are sent by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The company bank; with its analytic account of the chart unless bezKonta.
    int bank(int grupowanie = 0, bool bezKonta = false)
    {
        // The bank's files go to pliki, apart from p.folder, so counting the files there counts
        // only what was issued.
        const int id = p.bank(kKontoFirmy, 1, grupowanie, pliki.path());
        if (!bezKonta) {
            // An existing account 131 is used again, so a second call does not add it twice;
            // idKonta gives 0 when there is none.
            const int k131 = p.idKonta(QStringLiteral("131")) ? p.idKonta(QStringLiteral("131")) : p.konto(QStringLiteral("131"));
            // The analytic account carries the bank's id, for example 131-7 for bank 7, and the
            // update below ties it to that bank in the chart.
            const int a131 = p.konto(QStringLiteral("131-%1").arg(id), k131);
            p.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 1, SLOWNIK_ID = ? WHERE ID = ?"), {id, a131});
        }
        return id;
    }
    // The amount is text with a decimal point, such as "100.00". All orders go to the same
    // counterparty and account, which is what lets a grouping bank join them into one transfer.
    // The order starts out marked, and nicNieZapisano relies on that.
    int zamowienie(const char *kwota)
    {
        Zamowienie z;
        z.kontrahent = a;
        z.konto = kontoA;
        z.kwota = QString::fromLatin1(kwota);
        z.wn = QStringLiteral("202");
        return p.przelew(z);
    }
    // The returned pointer is good only until the windows are closed; call this again after
    // zamknijOkna.
    TfrmPrzelewy *lista()
    {
        CPrzelew::vPrzelewyMDI();
        return frmPrzelewy;
    }
    // The issue window over the list, "Wystaw" pressed from the keyboard, the boxes answered.
    void wystaw(const QDate &data = kData)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the boxes or tables themselves.
        TfrmPrzelewy *l = lista();
        ASSERT_TRUE(l);
        // The issue window lives until the end of this call, but the list under it stays open;
        // tests that issue again close it in between.
        TfrmWystawPrzelewy okno(l);
        okno.dtPrzelewu->setDate(data);
        okno.show();
        okno.btnWybierz->setFocus();
        // The whole issue runs inside this key press, message boxes included, so answers have to
        // be queued in p.boxes before wystaw is called.
        QTest::keyClick(okno.btnWybierz, Qt::Key_Space);
        QApplication::processEvents();
    }
    // The argument is pasted into the statement as it stands, so it may carry a condition, as in
    // "JV_DOKUMENTY WHERE ID > 0".
    int ile(const char *tabela) { return p.wartosc(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
    QStringList pliki_() { return QDir(pliki.path()).entryList(QDir::Files); }
    QString skrzynki() const { return p.boxes.texts().join(QLatin1Char('|')); }
    // Checks whole tables and the whole folder, so it holds only when the test has issued nothing
    // before, or has cleared it away, and when all its orders were marked.
    void nicNieZapisano()
    {
        EXPECT_EQ(ile("PR_WYSTAWIONE"), 0);
        EXPECT_EQ(ile("PR_PRZELEWY_ZREALIZOWANE"), 0);
        EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ZAZNACZ = 1 AND DATA_REALIZACJI IS NULL")).toInt(),
                  ile("PR_PRZELEWY"))
            << "the orders stay marked and open";
        EXPECT_EQ(pliki_(), QStringList());
        EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), 0);
    }

    // Declared first and so destroyed last, after the file folder and the main window.
    Przelewy p;
    testenv::TempFolder pliki;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int a = 0, kontoA = 0;
};

} // namespace

// Six incomplete payers are refused through the window, one without a street is accepted, and then
// the same check is met by calling bUtworzZbiorBankowy directly for the batch just issued.
TEST_F(Sprawdzenia, TheIssueRefusesAPayerWithoutNameOrAddressNamingWhatToFillIn)
{
    bank();
    zamowienie("100.00");
    // The placeholder "Nazwa firmy" counts as no name in either letter case, and so does a name
    // made of spaces. In each expected text "brakuje" stands right before the first missing item,
    // so a match also shows that nothing else was named ahead of it.
    const struct {
        const char *nazwa, *ulica, *budynek, *kod, *miejscowosc, *braki;
    } przypadki[] = {
        {"Nazwa firmy", "", "", "", "", "brakuje nazwy firmy, ulicy i numeru budynku, kodu pocztowego, miejscowości"},
        {"NAZWA FIRMY", "Polna", "3", "00-001", "Warszawa", "brakuje nazwy firmy,"},
        {"  ", "Polna", "3", "00-001", "Warszawa", "brakuje nazwy firmy,"},
        {"Gmina Lipno", "Polna", "3", "00-001", "", "brakuje miejscowości,"},
        {"Gmina Lipno", "", "", "87-600", "Lipno", "brakuje ulicy i numeru budynku,"},
        {"Gmina Lipno", "Polna", "3", "", "Lipno", "brakuje kodu pocztowego,"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa + std::string(" / ") + c.miejscowosc);
        p.daneFirmy(QString::fromUtf8(c.nazwa), QString::fromUtf8(c.ulica), QString::fromUtf8(c.budynek), QString::fromUtf8(c.kod),
                    QString::fromUtf8(c.miejscowosc));
        p.boxes.clear();
        wystaw();
        // A single box means the refusal came before the question whether to accept the issue.
        ASSERT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak danych firmy"));
        EXPECT_TRUE(p.boxes.last().text.contains(QString::fromUtf8(c.braki))) << p.boxes.last().text.toStdString();
        EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral("Administrator")));
        nicNieZapisano();
        glowne->closeAllChildren();
        QApplication::processEvents();
    }

    // A village without streets: the building number is the address.
    p.daneFirmy(QStringLiteral("Gmina Lipno"), QString(), QStringLiteral("12"), QStringLiteral("87-600"), QStringLiteral("Lipno"));
    p.boxes.clear();
    wystaw();
    EXPECT_EQ(ile("PR_WYSTAWIONE"), 1) << skrzynki().toStdString();
    // value(0) gives an empty name when no file was written, where an index would run past the end
    // of the list.
    const QJsonArray r = rekordyZbioru(QDir(pliki.path()).filePath(pliki_().value(0)), 1);
    ASSERT_EQ(r.size(), 1);
    // The file carries the payer's name in capitals.
    EXPECT_EQ(r[0].toObject()[QStringLiteral("nadawca")].toArray()[0].toString(), QStringLiteral("GMINA LIPNO"));

    // Writing the batch's file again with the placeholder back is refused the same way.
    p.daneFirmy(QStringLiteral("Nazwa firmy"), QString(), QString(), QString(), QString());
    QString plik, blad;
    // The batch already exists, so this call does not pass through the issue window's check. Its
    // bank is read back from the batch, and A is the letter of the day's first batch.
    EXPECT_FALSE(wystawianie::bUtworzZbiorBankowy(kData, QLatin1Char('A'), p.wartosc(QStringLiteral("SELECT ID_BANKU FROM PR_WYSTAWIONE")).toInt(),
                                                  &plik, &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("brakuje nazwy firmy"))) << blad.toStdString();
}

// The same issue is tried twice: answered No, it must leave nothing behind; answered Yes, it must
// keep the batch and the file although the posting fails.
TEST_F(Sprawdzenia, ABankWithoutLedgerAccountIsAskedAboutBeforeAnythingIsWritten)
{
    bank(0, true);
    zamowienie("100.00");
    p.boxes.answer(Button::No);
    wystaw();
    // Stops the test before the first box is read from an empty list.
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
    EXPECT_TRUE(p.boxes.boxes()[0].text.startsWith(QStringLiteral("Brak konta w Planie kont dla banku firmy! ")));
    EXPECT_TRUE(p.boxes.boxes()[0].text.contains(QStringLiteral("Czy mimo to wystawić przelewy")));
    // No is the default, so a stray Enter does not issue a batch that cannot be posted.
    EXPECT_EQ(p.boxes.boxes()[0].defaultButton, Button::No);
    nicNieZapisano();
    glowne->closeAllChildren();
    QApplication::processEvents();

    // Yes: the issue goes on in its own order; the batch and its file stay, the posting fails
    // with its own message, and no document is made.
    p.boxes.clear();
    // The first Yes goes to the question about the missing account, the second to "Czy akceptujesz
    // ?".
    p.boxes.answer(Button::Yes).answer(Button::Yes);
    wystaw();
    EXPECT_EQ(ile("PR_WYSTAWIONE"), 1);
    EXPECT_EQ(pliki_().size(), 1);
    EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), 0);
    const QStringList t = p.boxes.texts();
    ASSERT_EQ(t.size(), 4) << skrzynki().toStdString();
    EXPECT_EQ(t[1], QStringLiteral("Czy akceptujesz ?"));
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("Stworzono plik do banku: ")));
    // The posting's message opens with the same sentence as the question did, so its ending is
    // what tells the two apart.
    EXPECT_TRUE(t[3].startsWith(QStringLiteral("Brak konta w Planie kont dla banku firmy! "))) << t[3].toStdString();
    EXPECT_TRUE(t[3].endsWith(QStringLiteral("Nie stworzono dokumentu w JV lub błędny zapis dokumentu\nSprawdź !!! ")));
}

// The limit is 9 999 999 999 999,99 and holds for three things: a single order, a transfer joined
// from several orders, and the total of the posting's document. Each is crossed in turn, then two
// issues that just fit are let through.
TEST_F(Sprawdzenia, AmountsTheBankFileOrTheLedgerCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    // Two largest amounts to one account make 19 999 999 999 999,98 when the bank groups them, yet
    // pass as two records when it does not. In the third case both orders fit, but the document
    // would sum to 10 000 000 000 000,00, one grosz too much; that matters only because posting is
    // on.
    const struct {
        const char *nazwa;
        int grupowanie, ksiegowac;
        std::vector<const char *> kwoty;
        const char *komunikat; // nullptr: issued
    } przypadki[] = {
        {"two largest amounts to one account of a grouping bank", 1, 0, {"9999999999999.99", "9999999999999.99"},
         "jeden przelew, a jego kwota 19 999 999 999 999,98 przekracza"},
        {"one order beyond the largest", 0, 0, {"10000000000000.00"}, "kwota 10 000 000 000 000,00 przekracza"},
        {"the posting's document total", 0, 1, {"9999999999999.99", "0.01"}, "Dokument JV przelewów sumuje"},
        {"the largest amount alone", 1, 1, {"9999999999999.99"}, nullptr},
        {"two largest not grouped nor posted", 0, 0, {"9999999999999.99", "9999999999999.99"}, nullptr},
    };
    const int idBanku = bank();
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // One bank serves all cases and only its grouping flag changes, so its ledger account
        // stays tied to it.
        p.sql(QStringLiteral("UPDATE KL_BANKI SET GRUPOWANIE = ? WHERE ID = ?"), {c.grupowanie, idBanku});
        // The checks count whole tables and files, so what the previous case left has to go;
        // postings are deleted before their documents.
        p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY"));
        p.sql(QStringLiteral("DELETE FROM PR_WYSTAWIONE"));
        p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY_ZREALIZOWANE"));
        p.sql(QStringLiteral("DELETE FROM JV_DEKRETY"));
        p.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID > 0"));
        for (const QString &f : pliki_())
            QFile::remove(QDir(pliki.path()).filePath(f));
        p.parametry(c.ksiegowac, 5);
        for (const char *k : c.kwoty)
            zamowienie(k);
        p.boxes.clear();
        wystaw();
        if (c.komunikat) {
            // The refusal is the second box here, where missing company data gives only one, and
            // still nothing may have been written.
            ASSERT_EQ(p.boxes.count(), 2) << skrzynki().toStdString();
            EXPECT_TRUE(p.boxes.last().text.contains(QString::fromUtf8(c.komunikat))) << p.boxes.last().text.toStdString();
            EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral("nic nie zostało zapisane")));
            nicNieZapisano();
        } else {
            EXPECT_EQ(ile("PR_WYSTAWIONE"), 1) << skrzynki().toStdString();
            ASSERT_EQ(pliki_().size(), 1) << skrzynki().toStdString();
            const QJsonArray r = rekordyZbioru(QDir(pliki.path()).filePath(pliki_()[0]), 1);
            // One record for each order: one for the largest amount alone, two for the pair that
            // is not grouped.
            ASSERT_EQ(r.size(), int(c.kwoty.size()));
            // 9999999999999.99 is 999999999999999 grosze, too much for an int, hence the reading
            // through a variant as a 64-bit number.
            for (const QJsonValue &v : r)
                EXPECT_EQ(v.toObject()[QStringLiteral("grosze")].toVariant().toLongLong(), 999999999999999LL);
            // The flag is also the expected count: one document with posting on, none with it off.
            EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), c.ksiegowac);
        }
        glowne->closeAllChildren();
        QApplication::processEvents();
    }

    // The file of an old batch is not written with an amount beyond the field either.
    zbiorbankowy::Nadawca n;
    // The writer is called directly here, past the window's checks, with the same sum that the
    // grouping case was refused for.
    n.sNazwa = QStringLiteral("Firma");
    n.sKonto = kKontoFirmy;
    n.iProcedura = 1;
    zbiorbankowy::Przelew duzy;
    duzy.data = kData;
    duzy.kwota = *sys::Decimal::parse(QStringLiteral("19999999999999.98"));
    duzy.sKontoOdbiorcy = kKontoA;
    QString blad;
    const QString plik = QDir(pliki.path()).filePath(QStringLiteral("stary.PLI"));
    EXPECT_FALSE(zbiorbankowy::bZapisz(plik, n, {duzy}, &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("przekracza"))) << blad.toStdString();
    // A refused write must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(plik));
}

// A batch dated outside the database's fiscal year would be posted into this year's month of
// its number: the issue window refuses it before it asks anything, and the executed-transfers
// list refuses to post such a batch left from before; both name the date and the year, and
// nothing is written. The year's last day is issued and posted.
TEST_F(Sprawdzenia, ABatchDatedOutsideTheFiscalYearIsNeitherIssuedNorPosted)
{
    const int idBanku = bank();
    zamowienie("100.00");
    const QString sRok = QString::number(ksiegi::kRok);
    // One date after the year and one before it; the second is the very day before the year
    // begins.
    for (const QDate &d : {QDate(ksiegi::kRok + 1, 1, 4), QDate(ksiegi::kRok - 1, 12, 31)}) {
        const QString sData = sys::dateToStr(d);
        SCOPED_TRACE(sData.toStdString());
        p.boxes.clear();
        wystaw(d);
        // The refusal is the only box, so no question was asked first.
        ASSERT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
        EXPECT_EQ(p.boxes.last().text,
                  QStringLiteral("Data przelewów %1 nie należy do roku obrachunkowego %2.\n\nNie wystawiono przelewów.").arg(sData, sRok));
        nicNieZapisano();
        zamknijOkna();

        // A batch of that date already in the executed list.
        const QDateTime dzien(d, QTime(0, 0));
        // Inserted by hand, as the window has just refused to issue such a batch. The executed
        // order below belongs to it by the same date, letter and bank, so the three values must
        // agree in both rows.
        p.sql(QStringLiteral("INSERT INTO PR_WYSTAWIONE (ID, DATA_REALIZACJI, KOLEJNY, ID_BANKU) VALUES (900, ?, 'A', ?)"),
              {dzien, idBanku});
        p.sql(QStringLiteral("INSERT INTO PR_PRZELEWY_ZREALIZOWANE (ID, ID_KONTRAHENTA, ID_KONTA_BANK, WN, WARTOSC, ID_KONTA_FIRMY, "
                             "DATA_REALIZACJI, KOLEJNY, TRESC1, NR_FAKTURY) VALUES (900, ?, ?, '202', 100, ?, ?, 'A', 'Zapłata', 'FA/1')"),
              {a, kontoA, idBanku, dzien});
        TfrmPrzelewy *l = lista();
        ASSERT_TRUE(l);
        l->spbZrealizowane->click();
        QApplication::processEvents();
        ASSERT_TRUE(frmZrealizowane);
        p.boxes.clear();
        // Yes answers the question about posting; the refusal has to come after it, as the second
        // box.
        p.boxes.answer(Button::Yes);
        frmZrealizowane->spbJV->setFocus();
        QTest::keyClick(frmZrealizowane->spbJV, Qt::Key_Space);
        ASSERT_EQ(p.boxes.count(), 2) << skrzynki().toStdString();
        EXPECT_EQ(p.boxes.last().text,
                  QStringLiteral("Nie utworzono dokumentu w JV\nData przelewów %1 nie należy do roku obrachunkowego %2.\n\n"
                                 "Nie stworzono dokumentw w JV ")
                      .arg(sData, sRok));
        EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), 0);
        EXPECT_EQ(ile("PR_PRZELEWY_ZREALIZOWANE WHERE ID_DOKUMENTU_JV IS NOT NULL"), 0);
        zamknijOkna();
        // Cleared so that the next date finds the tables empty again and can use ID 900 once more.
        p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY_ZREALIZOWANE"));
        p.sql(QStringLiteral("DELETE FROM PR_WYSTAWIONE"));
    }
    p.boxes.clear();
    // The order made at the start is still open, since neither refusal used it up, and now goes
    // out on the last day that belongs to the year.
    wystaw(QDate(ksiegi::kRok, 12, 31));
    EXPECT_EQ(ile("PR_WYSTAWIONE"), 1) << skrzynki().toStdString();
    EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), 1) << skrzynki().toStdString();
}

// A title given with the order is kept as it is; otherwise it is the prefix from the parameters
// followed by the invoice number. Changing the order must give the same title as adding it.
TEST_F(Sprawdzenia, AnOrderMadeForAnInvoiceIsTitledWithItsNumber)
{
    const QDateTime d(kData, QTime(0, 0));
    const sys::Decimal k = *sys::Decimal::parse(QStringLiteral("12.30"));
    // One space parts the prefix from the number: "Opłata:" gets one added, "Zapłata " already
    // ends in one and gets no second, and an empty prefix leaves none in front of the number.
    const struct {
        const char *przed, *tresc, *tytul;
    } przypadki[] = {
        {"Zapłata ", "", "Zapłata FV 7/2010"},
        {"Opłata:", "", "Opłata: FV 7/2010"},
        {"", "", "FV 7/2010"},
        {"Zapłata ", "Czynsz za marzec", "Czynsz za marzec"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.przed);
        // The prefix is changed in the table between rounds, so the title has to follow the value
        // stored at the time of the call.
        p.sql(QStringLiteral("UPDATE RE_PARAMETRY SET TRESC_PRZELEWOW = ?"), {QString::fromUtf8(c.przed)});
        const int id = DMP->iDodajPrzelew(41, a, kontoA, QStringLiteral("FV 7/2010"), QStringLiteral("202-KA"), d, d, k, QString(),
                                          QString::fromUtf8(c.tresc));
        ASSERT_GT(id, 0);
        // Reads the dataset's current record, so adding an order must leave that order current in
        // the list; the check after the change relies on the same.
        EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("TRESC1")).asString(), QString::fromUtf8(c.tytul));
        ASSERT_EQ(DMP->iZmienPrzelew(id, 41, a, kontoA, QStringLiteral("FV 7/2010"), QStringLiteral("202-KA"), d, d, k, QString(),
                                     QString::fromUtf8(c.tresc)),
                  id);
        EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("TRESC1")).asString(), QString::fromUtf8(c.tytul));
    }
}

// No order was ever made, so the list opens empty. The single box must give the reason, with no
// question about posting before it.
TEST_F(Sprawdzenia, PostingAnEmptyExecutedListSaysWhy)
{
    TfrmPrzelewy *l = lista();
    l->spbZrealizowane->click();
    QApplication::processEvents();
    ASSERT_TRUE(frmZrealizowane);
    p.boxes.clear();
    frmZrealizowane->spbJV->setFocus();
    QTest::keyClick(frmZrealizowane->spbJV, Qt::Key_Space);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Lista przelewów zrealizowanych jest pusta"))) << skrzynki().toStdString();
    EXPECT_EQ(ile("JV_DOKUMENTY WHERE ID > 0"), 0);
}

// Every action of the transfer windows that writes, with the right it needs; a user one level
// below is refused with the rights box and nothing is written.
TEST_F(Sprawdzenia, EveryWritingActionIsRefusedToAUserJustBelowItsRight)
{
    const int idBanku = bank();
    const int otwarty = zamowienie("10.00");
    // An issued, unposted batch for the executed-transfers list.
    const int wydany = zamowienie("20.00");
    // Only the second order is marked, so bWystaw issues that one and leaves the first open for
    // the actions below. Called directly, it does not post, which leaves a batch for the posting
    // action to work on.
    p.sql(QStringLiteral("UPDATE PR_PRZELEWY SET ZAZNACZ = CASE WHEN ID = ? THEN 1 ELSE 0 END"), {wydany});
    wystawianie::Paczka paczka;
    QString blad;
    ASSERT_TRUE(wystawianie::bWystaw(kData, idBanku, &paczka, &blad)) << blad.toStdString();
    const QString plikImportu = p.folder.file(QStringLiteral("place.txt"));
    {
        // The file really exists and is closed at the end of the block, so the import can be
        // refused only for the missing right and not for want of a file.
        QFile f(plikImportu);
        f.open(QIODevice::WriteOnly);
        f.write("110,20100315,12345,10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\",\"FIRMA\","
                "\"KA   ALFA\",0,11402004,\"Wynagrodzenie\",\"\",\"\",\"51\"\r\n");
    }
    // Takes everything the actions could alter as text: orders, links to documents, the number of
    // documents, the parameters and the number of bank files. Two equal lists mean that nothing
    // was written.
    auto stan = [&] {
        return p.wiersze(QStringLiteral("SELECT ID, ZAZNACZ, WARTOSC, DATA_REALIZACJI FROM PR_PRZELEWY ORDER BY ID"))
               + p.wiersze(QStringLiteral("SELECT ID, ID_DOKUMENTU_JV FROM PR_PRZELEWY_ZREALIZOWANE"))
               + p.wiersze(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID > 0"))
               + p.wiersze(QStringLiteral("SELECT KSIEGOWAC_PRZELEWY, TRESC_PRZELEWOW FROM RE_PARAMETRY"))
               + QStringList{QString::number(pliki_().size())};
    };
    // With a bank file already in place, writing it again under the same name would leave the
    // count as it was; with none there, a new file shows up.
    QFile::remove(QDir(pliki.path()).filePath(pliki_().value(0)));

    // The lowest level that permits each action, 3 for deleting and 1 for the others. The actions
    // run later, in the loop, and read the window pointers only then, once that round's windows
    // are open.
    const struct {
        const char *nazwa;
        const char *klasa;
        int poziom;
        std::function<void()> akcja;
    } akcje[] = {
        {"add an order", "TfrmPrzelewy", 1, [&] { frmPrzelewy->btnDodaj->click(); }},
        {"change an order", "TfrmPrzelewy", 1, [&] { frmPrzelewy->btnModyfikuj->click(); }},
        {"delete an order", "TfrmPrzelewy", 3, [&] { frmPrzelewy->btnUsun->click(); }},
        {"mark an order", "TfrmPrzelewy", 1, [&] { frmPrzelewy->btnZaznacz->click(); }},
        {"mark all", "TfrmPrzelewy", 1, [&] { frmPrzelewy->Zaznaczwszystkie1Click(); }},
        {"unmark all", "TfrmPrzelewy", 1, [&] { frmPrzelewy->Odznaczwszystkie1Click(); }},
        {"split an amount", "TfrmPrzelewy", 1, [&] { frmPrzelewy->Czeciowaopata1Click(); }},
        {"issue the marked orders", "TfrmPrzelewy", 1, [&] { frmPrzelewy->btnWystaw->click(); }},
        {"import a transfer file", "TfrmPrzelewy", 1, [&] { frmPrzelewy->vImportuj(plikImportu); }},
        {"post a batch", "TfrmPrzelewy", 1,
         [&] {
             // A user who may only view can still open the executed list; the refusal has to come
             // from its posting button.
             frmPrzelewy->spbZrealizowane->click();
             QApplication::processEvents();
             frmZrealizowane->spbJV->click();
         }},
        {"write a batch's file again", "TfrmPrzelewy", 1,
         [&] {
             frmPrzelewy->spbZrealizowane->click();
             QApplication::processEvents();
             frmZrealizowane->spbBank->click();
             QApplication::processEvents();
             // The window for choosing a batch must still open, so the refusal comes from its last
             // button. This ASSERT leaves only the action, and the checks after it still run.
             ASSERT_TRUE(frmWyborWystawione);
             frmWyborWystawione->btnWybierz->click();
         }},
        {"change the transfer parameters", "TfrmParametryPrzelewow", 1,
         [&] {
             CPrzelew::vParametryPrzelewyMDI();
             ASSERT_TRUE(frmParametryPrzelewow) << skrzynki().toStdString();
             frmParametryPrzelewow->btnModyfikujClick();
         }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // One level below: levels are the sum of the view, change, add and delete flags less one.
        const int ponizej = c.poziom - 1;
        // Viewing is granted in each round. For deleting, one level below is 2: view, change and
        // add without delete, 1 + 1 + 1 - 1 = 2. For the actions of level 1 it is 0, viewing
        // alone.
        p.uzytkownikZPrawami(QString::fromLatin1(c.klasa), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        // Makes sure the set-up really gave that level; otherwise a refusal would prove nothing
        // about the limit.
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromLatin1(c.klasa)), ponizej);
        // The marked order current in the list, so every action has something to act on.
        p.sql(QStringLiteral("UPDATE PR_PRZELEWY SET ZAZNACZ = 1 WHERE ID = ?"), {otwarty});
        // Taken after the order is marked, so the test's own update does not count as a change.
        const QStringList przed = stan();
        // The parameters open alone; every other action is the order list's or its windows'.
        const bool bLista = QString::fromLatin1(c.klasa) == QLatin1String("TfrmPrzelewy");
        if (bLista) {
            ASSERT_TRUE(lista());
            ASSERT_TRUE(DMP->quePrzelewy->locate(QStringLiteral("ID"), otwarty));
        }
        p.boxes.clear();
        // Any question is answered Yes, so an action that failed to check the right would run to
        // its end and show up in stan().
        p.boxes.setFallback(Button::Yes);
        c.akcja();
        QApplication::processEvents();
        // Exactly one box: the right is checked before the action asks or reports anything else.
        EXPECT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
        if (p.boxes.count() > 0) {
            EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << skrzynki().toStdString();
        }
        EXPECT_EQ(stan(), przed);
        // The window for an order's data must not have opened either; if it did, it is cancelled
        // below so that it does not disturb the next action.
        EXPECT_EQ(frmPrzelewyDane, nullptr);
        if (frmPrzelewyDane)
            frmPrzelewyDane->btnAnulujClick();
        // The next round signs in with other rights, so it has to open its windows anew.
        zamknijOkna();
    }
}
