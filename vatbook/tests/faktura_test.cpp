// The invoice's checks as its editors list them: every fault in its order with its field, the
// purchase's and the sale's own texts, and the payment date's warning.

#include "vatbook/cfaktura.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using P = CFaktura::Pole;

// Midnight in one fixed year, so two calls for the same day give equal values and the rows that
// turn on "same day" compare exactly.
QDateTime dzien(int miesiac, int d)
{
    return QDateTime(QDate(2026, miesiac, d), QTime(0, 0));
}

// A header with nothing to find: March open, February the last month closed.
CFaktura::Naglowek poprawny(bool sprzedaz)
{
    // Each row changes this header, so it must give an empty list both as a purchase and as a
    // sale. Otherwise a stray fault would show up in every row.
    CFaktura::Naglowek n;
    n.bSprzedaz = sprzedaz;
    // Closed periods are those up to and including this number: with 2 here, period 2 is refused
    // and 3 passes.
    n.iOstatniOkresVat = 2;
    n.iOkres = 3;
    n.iOkresVat = 3;
    n.sNrFaktury = QStringLiteral("FV/1");
    // The three dates rise (10, 12, 24 March), so neither the receipt date check nor the payment
    // date warning has anything to say until a row moves one of them.
    n.tWystawienia = dzien(3, 10);
    n.tDruga = dzien(3, 12);
    n.tTermin = dzien(3, 24);
    n.iKontrahent = 7;
    n.iRejestr = 1;
    // A register with receipts asks for a completeness. "2" satisfies it without naming a month,
    // while the rows below show "3" counting as unanswered and "1" needing iOkresKompl.
    n.sCzyPzRejestru = QStringLiteral("1");
    n.sKomplet = QStringLiteral("2");
    return n;
}

TEST(SprawdzenieFaktury, EachFaultIsListedInItsOrderWithItsField)
{
    // One row: a name for the trace, the kind of document, the change made to the sound header,
    // and the full list expected afterwards. Order and trailing newlines count, because the texts
    // are compared whole.
    struct Przypadek {
        const char *opis;
        bool sprzedaz;
        std::function<void(CFaktura::Naglowek &)> zmiana;
        QList<CFaktura::Blad> bledy;
    };
    const Przypadek tabela[] = {
        {"nothing wrong", false, [](auto &) {}, {}},
        {"nothing wrong in a sale", true, [](auto &) {}, {}},
        {"both periods closed", false,
         [](auto &n) { n.iOkres = n.iOkresVat = 2; },
         {{QStringLiteral(".Okres obrachunkowy nieprawidłowy ! Zamknięty miesiąc !\n"), P::Okres},
          {QStringLiteral(".Okres VAT nieprawidłowy ! Zamknięty miesiąc !\n"), P::OkresVat}}},
        {"no period, nothing closed", false,
         [](auto &n) {
             // With nothing closed the limit is 0, and period 0 is still not above it. The one
             // missing period therefore gives two faults, closed month first and then the request
             // to choose. iOkresVat stays 3, so the VAT checks keep quiet.
             n.iOstatniOkresVat = 0;
             n.iOkres = 0;
         },
         {{QStringLiteral(".Okres obrachunkowy nieprawidłowy ! Zamknięty miesiąc !\n"), P::Okres},
          {QStringLiteral(".Wybierz okres obrachunkowy !\n"), P::Okres}}},
        {"an empty header", false,
         [](auto &n) {
             // The whole header is replaced, which also drops the register's receipt flag, so no
             // completeness fault is expected. Both periods are put back to 3 to keep the period
             // faults out of the list.
             n = CFaktura::Naglowek();
             n.iOkres = n.iOkresVat = 3;
         },
         {{QStringLiteral(".Pole NUMER FAKTURY nie może być puste !\n"), P::NrFaktury},
          {QStringLiteral(".Pole DATA WYSTAWIENIA nie może być puste !\n"), P::DataWystawienia},
          {QStringLiteral(".Pole DATA WPŁYNIĘCIA nie może być puste !\n"), P::DataDruga},
          {QStringLiteral(".Pole TERMIN ZAPŁATY nie może być puste !\n"), P::TerminZaplaty},
          {QStringLiteral(".Brak kontrahenta \n"), P::Kontrahent},
          {QStringLiteral(".Brak wybranego Rejestru \n"), P::Rejestr}}},
        {"an empty sale", true,
         [](auto &n) {
             // A fresh header is a purchase, so the sale flag has to be set again after the
             // assignment. iOkresVat is left empty on purpose: it is reported first as a closed
             // month and again near the end as a period to choose. In a sale the missing issue
             // date carries no field (P::Brak).
             n = CFaktura::Naglowek();
             n.bSprzedaz = true;
             n.iOkres = 3;
         },
         {{QStringLiteral(".Okres VAT nieprawidłowy ! Zamknięty miesiąc !\n"), P::OkresVat},
          {QStringLiteral(".Pole NUMER FAKTURY nie może być puste !\n"), P::NrFaktury},
          {QStringLiteral(".Pole DATA WYSTAWIENIA nie może być puste !\n"), P::Brak},
          {QStringLiteral(".Pole DATA SPRZEDAŻY nie może być puste !\n"), P::DataDruga},
          {QStringLiteral(".Pole TERMIN ZAPŁATY nie może być puste !\n"), P::TerminZaplaty},
          {QStringLiteral(".Brak kontrahenta "), P::Kontrahent},
          {QStringLiteral(".Wybierz okres dl VAT "), P::Brak},
          {QStringLiteral(".Brak wybranego Rejestru "), P::Rejestr}}},
        {"a number of blanks only", false, [](auto &n) { n.sNrFaktury = QStringLiteral("   "); },
         {{QStringLiteral(".Pole NUMER FAKTURY nie może być puste !\n"), P::NrFaktury}}},
        {"received before issued", false, [](auto &n) { n.tDruga = dzien(3, 9); },
         {{QStringLiteral(".Pole DATA WPŁYNIĘCIA nie może być mniejsza od DATY WYSTAWIENIA !\n"), P::DataDruga}}},
        {"received on the issue day", false, [](auto &n) { n.tDruga = n.tWystawienia; }, {}},
        {"sold before issued", true, [](auto &n) { n.tDruga = dzien(3, 1); }, {}},
        {"a VAT period before the accounting one", false, [](auto &n) { n.iOkres = 4; },
         {{QStringLiteral(".Nieprawidłowy okres dla VAT \n"), P::OkresVat}}},
        {"a sale's VAT period before the accounting one", true, [](auto &n) { n.iOkres = 4; }, {}},
        {"a register with receipts and no completeness", false, [](auto &n) { n.sKomplet = QStringLiteral("3"); },
         {{QStringLiteral(".Zaznacz kompletność PZ\n"), P::Komplet}}},
        {"a register without receipts and no completeness", false,
         [](auto &n) {
             // The same "3" that is a fault in the row above passes here, because the register has
             // no receipts to be complete with.
             n.sCzyPzRejestru = QStringLiteral("0");
             n.sKomplet = QStringLiteral("3");
         },
         {}},
        {"complete with receipts in no month", false,
         [](auto &n) {
             // Completeness "1" needs the month in which the receipts were complete, and -1 stands
             // for none.
             n.sKomplet = QStringLiteral("1");
             n.iOkresKompl = -1;
         },
         {{QStringLiteral(".Faktura kompletna z PZ-> Wstaw okresu kompletności \n"), P::Komplet}}},
        {"a sale ignores the completeness", true, [](auto &n) { n.sKomplet = QStringLiteral("1"); }, {}},
        {"a currency document without its rate", false,
         [](auto &n) {
             // The currency and its amount are given and only bKurs is left unset, so this fault
             // comes from the rate alone. The next row adds bKurs and the list is empty.
             n.iWalutowy = 1;
             n.sWaluta = QStringLiteral("EUR");
             n.bKwotaWalutowa = true;
         },
         {{QStringLiteral(".Dokument walutowy  -> Wstaw waluty \n"), P::Waluta}}},
        {"a whole currency document", false,
         [](auto &n) {
             n.iWalutowy = 1;
             n.sWaluta = QStringLiteral("EUR");
             n.bKurs = n.bKwotaWalutowa = true;
         },
         {}},
        {"an unknown paragraph", false,
         [](auto &n) {
             // Both lines are needed: an unknown paragraph is a fault only when one was entered,
             // as the last row shows with the flag alone.
             n.sParagraf = QStringLiteral("4210");
             n.bParagrafZnany = false;
         },
         {{QStringLiteral(".Brak takiego PARAGRAFU w Planie Kont \n"), P::Paragraf}}},
        {"no paragraph, none looked up", false, [](auto &n) { n.bParagrafZnany = false; }, {}},
    };
    for (const Przypadek &p : tabela) {
        SCOPED_TRACE(p.opis);
        // The header is built anew for each row, so one row's change can't leak into the next.
        CFaktura::Naglowek n = poprawny(p.sprzedaz);
        p.zmiana(n);
        const QList<CFaktura::Blad> b = CFaktura::bledy(n);
        // The sizes must agree before the loop indexes both lists by the same i. A mismatch ends
        // the whole test here, and the joined texts in the message show which fault was extra or
        // absent.
        ASSERT_EQ(b.size(), p.bledy.size()) << CFaktura::sBledy(b).toStdString();
        for (int i = 0; i < b.size(); ++i) {
            EXPECT_EQ(b.at(i).sTekst, p.bledy.at(i).sTekst) << i;
            EXPECT_EQ(b.at(i).pole, p.bledy.at(i).pole) << i;
        }
    }
}

TEST(SprawdzenieFaktury, TheListNumbersEveryFaultUnderOneHeading)
{
    // Two emptied fields give three faults, since VAT period 0 is caught twice. The number is put
    // straight before each text, which brings its own dot, and nothing is added between entries.
    // That is why 2 and 3 share a line: the sale's contractor text has no newline at its end.
    CFaktura::Naglowek n = poprawny(true);
    n.iKontrahent = 0;
    n.iOkresVat = 0;
    n.iOstatniOkresVat = 0;
    EXPECT_EQ(CFaktura::sBledy(CFaktura::bledy(n)),
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Okres VAT nieprawidłowy ! Zamknięty miesiąc !\n"
                             "2.Brak kontrahenta 3.Wybierz okres dl VAT "))
        << "an empty VAT period reads as 0, not after a month closed";
}

TEST(SprawdzenieFaktury, APaymentDateBeforeTheIssueOrNoneIsWarnedOf)
{
    // The payment day may equal the issue day; only an earlier one is warned of. A missing payment
    // date is warned of even when the issue date is missing too, so a plain "earlier than" test
    // would not cover it. A payment date with no issue date to compare passes.
    const struct {
        QDateTime termin, wystawienie;
        bool ostrzezenie;
    } tabela[] = {
        {dzien(3, 24), dzien(3, 10), false}, {dzien(3, 10), dzien(3, 10), false}, {dzien(3, 9), dzien(3, 10), true},
        {QDateTime(), dzien(3, 10), true},   {QDateTime(), QDateTime(), true},     {dzien(3, 9), QDateTime(), false},
    };
    for (const auto &p : tabela) {
        CFaktura::Naglowek n = poprawny(false);
        n.tTermin = p.termin;
        n.tWystawienia = p.wystawienie;
        EXPECT_EQ(CFaktura::bTerminPrzedWystawieniem(n), p.ostrzezenie) << p.termin.toString().toStdString() << " / "
                                                                         << p.wystawienie.toString().toStdString();
    }
}

TEST(SprawdzenieFaktury, TheSettlementAccountFollowsThePaymentMethod)
{
    // For cash ("G") the cash account is used, and with the paragraph flag on its PPPP gives way
    // to the paragraph as typed, unpadded: "42" gives 101-42 and an empty one 101-. Other methods
    // take the gross account and the contractor number, 202-000001, whatever the flag says. Blanks
    // round the method and the number are dropped.
    CFaktura::Rejestr r;
    r.sKontoGotowkowe = QStringLiteral("101-PPPP");
    r.sKontoBrutto = QStringLiteral("202");
    const struct {
        const char *sposob;
        bool paragraf;
        const char *nrParagrafu, *wynik;
    } tabela[] = {
        {"G", false, "4210", "101-PPPP"}, {"G", true, "4210", "101-4210"}, {"G", true, "42", "101-42"},
        {"G", true, "", "101-"},          {"P", false, "", "202-000001"},  {"C", true, "4210", "202-000001"},
        {" G ", false, "", "101-PPPP"},
    };
    for (const auto &p : tabela)
        EXPECT_EQ(CFaktura::sKontoGot(r, QString::fromLatin1(p.sposob), p.paragraf, QString::fromLatin1(p.nrParagrafu), QStringLiteral(" 000001 ")),
                  QString::fromLatin1(p.wynik))
            << p.sposob << " " << p.paragraf << " " << p.nrParagrafu;
}

} // namespace
