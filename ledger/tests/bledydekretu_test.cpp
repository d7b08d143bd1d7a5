// The checks a posting passes before it is saved, over a table of postings.
#include "ledger/core/bledydekretu.h"

#include <gtest/gtest.h>

namespace {

// Builds a posting that passes the checks, so each table row needs to state only what it breaks.
// The two settlement flags are not set here: the "one settlement account" row turns on just the Ma
// flag and expects no message, so it relies on the Wn flag being false by default.
DaneDekretu poprawny()
{
    DaneDekretu d;
    d.bBrakWn = d.bBrakMa = false;
    d.bBrakKwoty = false;
    d.bKwotaWpisana = true;
    // The two ids must differ, because equal ids on both sides count as an error.
    d.iKontoWn = 11;
    d.iKontoMa = 12;
    // Both moments are the same midnight, the latest operation time that still passes: one second
    // more gives the date message.
    d.tOperacji = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
    d.tDokumentu = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
    return d;
}

struct Przypadek {
    const char *nazwa;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*zmien)(DaneDekretu &);
    QString sLista;                   // the numbered list the user reads
    // One entry per message, in the same order, repeats included; Bez stands where a message has
    // no field to go to.
    std::vector<PoleDekretu> pola;    // where each failed check sends the cursor
};

// The texts start at the full stop because each row puts the number in front, and they end in a
// newline so that joined pieces form the whole list.
const QString kKonto = QStringLiteral(". Musisz podać przynajmniej jedno konto!\n");
const QString kKwota = QStringLiteral(". Brak kwoty !\n");
const QString kZadne = QStringLiteral(". Nie podano żadnego z kont WN lub MA!\n");
const QString kRozr = QStringLiteral(". Nie można utworzyć dekretu dla dwóch kont rozrachunkowych\n");
const QString kTakie = QStringLiteral(". Nie można utworzyć dekretu dla dwóch takich samych kont\n");
const QString kData = QStringLiteral(". Data operacji gospodarczej nie może być większa od daty dokumentu\n");

// Numbers count the messages given, not the checks made. With both accounts missing, the ids are 0
// and 0, which also counts as the same account, hence kTakie as third message; the second is
// kKwota without an amount and kZadne with one. An empty QDateTime on either side turns the date
// check off.
const Przypadek kPrzypadki[] = {
    {"complete", [](DaneDekretu &) {}, QString(), {}},
    {"one side only", [](DaneDekretu &d) { d.bBrakMa = true; d.iKontoMa = 0; }, QString(), {}},
    {"no accounts and no amount",
     [](DaneDekretu &d) { d.bBrakWn = d.bBrakMa = true; d.iKontoWn = d.iKontoMa = 0; d.bBrakKwoty = true; d.bKwotaWpisana = false; },
     QStringLiteral("1") + kKonto + QStringLiteral("2") + kKwota + QStringLiteral("3") + kTakie,
     {PoleDekretu::Bez, PoleDekretu::Kwota, PoleDekretu::KontoWn}},
    {"no accounts with an amount",
     [](DaneDekretu &d) { d.bBrakWn = d.bBrakMa = true; d.iKontoWn = d.iKontoMa = 0; },
     QStringLiteral("1") + kKonto + QStringLiteral("2") + kZadne + QStringLiteral("3") + kTakie,
     {PoleDekretu::Bez, PoleDekretu::KontoWn, PoleDekretu::KontoWn}},
    {"amount edit emptied", [](DaneDekretu &d) { d.bBrakKwoty = true; }, QStringLiteral("1") + kKwota, {PoleDekretu::Kwota}},
    {"two settlement accounts", [](DaneDekretu &d) { d.bRozrachunkoweWn = d.bRozrachunkoweMa = true; },
     QStringLiteral("1") + kRozr, {PoleDekretu::KontoWn}},
    {"one settlement account", [](DaneDekretu &d) { d.bRozrachunkoweMa = true; }, QString(), {}},
    {"the same account on both sides", [](DaneDekretu &d) { d.iKontoMa = d.iKontoWn; }, QStringLiteral("1") + kTakie,
     {PoleDekretu::KontoWn}},
    {"operation a day after the document", [](DaneDekretu &d) { d.tOperacji = d.tOperacji.addDays(1); },
     QStringLiteral("1") + kData, {PoleDekretu::DataOperacji}},
    {"operation a second after the document", [](DaneDekretu &d) { d.tOperacji = d.tOperacji.addSecs(1); },
     QStringLiteral("1") + kData, {PoleDekretu::DataOperacji}},
    {"operation before the document", [](DaneDekretu &d) { d.tOperacji = d.tOperacji.addDays(-5); }, QString(), {}},
    {"no document head", [](DaneDekretu &d) { d.tOperacji = d.tOperacji.addDays(1); d.tDokumentu = QDateTime(); }, QString(), {}},
    {"no operation date", [](DaneDekretu &d) { d.tOperacji = QDateTime(); }, QString(), {}},
    {"everything wrong but the amount",
     [](DaneDekretu &d) { d.bRozrachunkoweWn = d.bRozrachunkoweMa = true; d.iKontoMa = d.iKontoWn; d.tOperacji = d.tOperacji.addDays(3); },
     QStringLiteral("1") + kRozr + QStringLiteral("2") + kTakie + QStringLiteral("3") + kData,
     {PoleDekretu::KontoWn, PoleDekretu::KontoWn, PoleDekretu::DataOperacji}},
};

} // namespace

TEST(BledyDekretu, EachPostingGetsItsNumberedMessagesInOrder)
{
    for (const Przypadek &p : kPrzypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fresh posting for each row keeps one row's change from leaking into the next.
        DaneDekretu d = poprawny();
        p.zmien(d);
        const std::vector<BladPolaDekretu> bledy = bledyDekretu(d);
        EXPECT_EQ(sListaBledowDekretu(bledy), p.sLista);
        std::vector<PoleDekretu> pola;
        for (const BladPolaDekretu &b : bledy)
            pola.push_back(b.pole);
        // Comparing whole vectors also catches a missing, extra or reordered field.
        EXPECT_EQ(pola, p.pola);
    }
}
