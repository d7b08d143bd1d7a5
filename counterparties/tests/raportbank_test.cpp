// The printout of counterparties with bank accounts, from the register's action to the text a
// PDF of its preview holds: each counterparty with an account once, its accounts under it in
// number order, the others left out.

#include "kontrahenci.h"

#include "counterparties/tfrmkontrahent.h"
#include "corelib/printing/tfrmpreview.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;

// Opens the register through dmKontr and then finds it by scanning the application's widgets,
// since the call's result isn't used here. If more than one register were alive, the last in the
// scan would be returned; with none the result is null, which is why both tests assert on it
// before going on.
TfrmKontrahent *rejestr()
{
    dmKontr->KontrahentMDI();
    TfrmKontrahent *okno = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<TfrmKontrahent *>(w))
            okno = t;
    return okno;
}

// Runs the register's print action; the preview, once laid out, is written to a PDF and closed.
// Returns the PDF's text lines (empty ones dropped), or a null list without poppler-utils.
QStringList wydrukuj(Kontrahenci &k, TfrmKontrahent *okno, int *strony)
{
    const QString plik = k.folder.file(QStringLiteral("banki.pdf"));
    // Has to exist before the action is triggered, because the preview is dealt with while
    // trigger() runs: the page count and the PDF are read straight after it.
    testenv::ZapisPodgladu zapis(plik);
    okno->findChild<QAction *>(QStringLiteral("actDrukujBank"))->trigger();
    *strony = zapis.strony();
    const QString tekst = testenv::pdfText(plik);
    // By now strony is already filled in, so a caller can still check the page count when no text
    // could be taken from the PDF.
    if (tekst.isNull())
        return {};
    // Dropping blank lines makes neighbouring printed rows neighbours in the list, which the iAlfa
    // + 1 style of indexing relies on. simplified() reduces the runs of spaces between columns to
    // one, so a number such as "11 1020 0000" matches whatever the padding.
    QStringList linie;
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linie << l.simplified();
    return linie;
}

// Index of the first line holding the text anywhere in it, or -1 when no line does.
int indeks(const QStringList &linie, const QString &tekst)
{
    for (int i = 0; i < linie.size(); ++i)
        if (linie[i].contains(tekst))
            return i;
    return -1;
}

TEST(WydrukKontBankowych, EachCounterpartyWithAccountsOnceFollowedByItsAccountsInNumberOrder)
{
    Kontrahenci k;
    const int alfa = k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA")); // no account
    const int gamma = k.dodaj(QStringLiteral("00003"), QStringLiteral("GAMMA"));
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET MIEJSCOWOSC = 'Łódź', ULICA = 'Piotrkowska' WHERE ID = ?"), {alfa});
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET MIEJSCOWOSC = 'Gdańsk' WHERE ID = ?"), {gamma});
    // The order is mixed on purpose of the check: ALFA's numbers go in as 33, 11, 22 with GAMMA's
    // row between them. Printing in order of insertion or of ID would give neither the expected
    // 11, 22, 33 nor one unbroken block for ALFA.
    const struct {
        int kontrahent;
        const char *konto, *bank;
    } konta[] = {
        {alfa, "33 1020 0000 0000 0000 0000 0003", "Bank Śląski"},
        {alfa, "11 1020 0000 0000 0000 0000 0001", "Bank Zachodni"},
        {gamma, "55 1140 0000 0000 0000 0000 0005", "Bank Gdański"},
        {alfa, "22 1020 0000 0000 0000 0000 0002", "Bank Północny"},
    };
    for (const auto &b : konta)
        k.sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, MIEJSCOWOSC) VALUES "
                             "(GEN_ID(GEN_KL_BANK_KONTO_ID, 1), ?, 0, ?, ?, 'Warszawa')"),
              {b.kontrahent, QString::fromUtf8(b.konto), QString::fromUtf8(b.bank)});
    // Commits the rows before the register is opened, while the transaction itself stays usable.
    dmMain->tsnGlowna->commitRetaining();
    TfrmKontrahent *okno = rejestr();
    ASSERT_NE(okno, nullptr);
    // Leaves just the messages of the print action for the comparison below, which expects exactly
    // one.
    k.boxes.clear();
    int strony = 0;
    const QStringList linie = wydrukuj(k, okno, &strony);
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Ta funkcja drukuje kontrahentów posiadających konta bankowe.")});
    EXPECT_EQ(strony, 1);
    // The message and the page count are checked by now; everything after this needs the text of
    // the PDF.
    if (!testenv::requirePdftotext())
        return;
    const QString wszystko = linie.join(QLatin1Char('\n'));

    // The column header's three lines.
    for (const char *n : {"KOD JV", "SKRÓT", "NAZWA PEŁNA", "MIEJSCOWOŚĆ", "KOD POCZT.", "ULICA", "BUDYNEK", "LOKAL", "TELEFON",
                          "KONTO", "NAZWA BANKU"})
        EXPECT_TRUE(wszystko.contains(QString::fromUtf8(n))) << n << "\n" << wszystko.toStdString();

    // ALFA once, its city below it, then its three accounts by number, each on its own line
    // with its bank; GAMMA after them with its one account; BETA nowhere.
    const int iAlfa = indeks(linie, QStringLiteral("ALFA sp. z o.o."));
    ASSERT_GE(iAlfa, 0) << wszystko.toStdString();
    EXPECT_TRUE(linie[iAlfa].contains(QStringLiteral("00001"))) << linie[iAlfa].toStdString();
    // ALFA has three accounts, so a row per account with the counterparty repeated would count 3
    // here.
    EXPECT_EQ(wszystko.count(QStringLiteral("ALFA sp. z o.o.")), 1);
    EXPECT_TRUE(linie[iAlfa + 1].contains(QStringLiteral("Łódź")) && linie[iAlfa + 1].contains(QStringLiteral("Piotrkowska")))
        << linie[iAlfa + 1].toStdString();
    const struct {
        int wiersz;
        const char *konto, *bank;
    } oczekiwane[] = {
        {iAlfa + 2, "11 1020 0000 0000 0000 0000 0001", "Bank Zachodni"},
        {iAlfa + 3, "22 1020 0000 0000 0000 0000 0002", "Bank Północny"},
        {iAlfa + 4, "33 1020 0000 0000 0000 0000 0003", "Bank Śląski"},
    };
    // The bound is asserted first so that a short printout fails the test instead of reading past
    // the list. startsWith also shows that the account number opens its row.
    for (const auto &o : oczekiwane) {
        ASSERT_LT(o.wiersz, linie.size());
        EXPECT_TRUE(linie[o.wiersz].startsWith(QString::fromUtf8(o.konto))) << linie[o.wiersz].toStdString();
        EXPECT_TRUE(linie[o.wiersz].contains(QString::fromUtf8(o.bank))) << linie[o.wiersz].toStdString();
        EXPECT_TRUE(linie[o.wiersz].contains(QStringLiteral("Warszawa")));
    }
    const int iGamma = indeks(linie, QStringLiteral("GAMMA sp. z o.o."));
    // ALFA's block ends with its third account at iAlfa + 4, so GAMMA has to come later than that.
    ASSERT_GT(iGamma, iAlfa + 4) << wszystko.toStdString();
    // GAMMA has the same layout as ALFA: name, then address line, then the account two lines below
    // the name.
    EXPECT_EQ(indeks(linie, QStringLiteral("55 1140")), iGamma + 2);
    EXPECT_TRUE(linie[iGamma + 2].contains(QStringLiteral("Bank Gdański")));
    EXPECT_EQ(indeks(linie, QStringLiteral("BETA")), -1) << "a counterparty without accounts is left out";
    // Counted over the whole text, so an account printed a second time under another counterparty
    // would show up too.
    for (const auto &b : konta)
        EXPECT_EQ(wszystko.count(QString::fromUtf8(b.konto)), 1) << b.konto;
    EXPECT_TRUE(wszystko.contains(QStringLiteral("W(0) - Drukowano dnia"))) << "the footer";
    okno->close();
    // Lets the events queued by closing the window run while the fixture k still exists.
    QCoreApplication::processEvents();
}

// A single counterparty without an account gives an empty set of rows: there is still one page,
// with the column captions on it and no trace of the counterparty.
TEST(WydrukKontBankowych, WithoutAnyBankAccountOnlyTheColumnHeaderPrints)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    dmMain->tsnGlowna->commitRetaining();
    TfrmKontrahent *okno = rejestr();
    ASSERT_NE(okno, nullptr);
    int strony = 0;
    const QStringList linie = wydrukuj(k, okno, &strony);
    EXPECT_EQ(strony, 1);
    if (!testenv::requirePdftotext())
        return;
    const QString wszystko = linie.join(QLatin1Char('\n'));
    EXPECT_TRUE(wszystko.contains(QStringLiteral("NAZWA PEŁNA"))) << wszystko.toStdString();
    EXPECT_TRUE(wszystko.contains(QStringLiteral("NAZWA BANKU")));
    // Searches for the bare short name, which would match the full name as well.
    EXPECT_FALSE(wszystko.contains(QStringLiteral("ALFA")));
    okno->close();
    QCoreApplication::processEvents();
}

} // namespace
