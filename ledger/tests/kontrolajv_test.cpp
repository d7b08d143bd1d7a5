// The checks and repairs of the control tab: each injected inconsistency found and mended (or
// reported where only the user can decide), the next run clean, a killed repair changing
// nothing, and the control run writing its report file in code page 1250.

#include "testing/ksiegi.h"

#include "corelib/printing/tfrmraport.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "rozrachunki_fixture.h"
#include "testing/dbfixture.h"
#include "testing/pictures.h"
#include "testing/windowchecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <ui/windowpicture.h>

#include <cstdio>
#include <functional>
#include <signal.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// The moment handed to the month closing in SetUp: midnight on the last day of March, the
// fixture's open month with entries.
const QDateTime kDataKontroli(QDate(ksiegi::kRok, 3, 31), QTime(0, 0));

// A month closed by the engine with its journal numbers and account states, March open with
// a booked document, and settlement postings on one side and on both sides.
class KontrolaJV : public ::testing::Test {
protected:
    // Declared before r, which is built from it; members are constructed in this order.
    Ksiegi k;
    rozrachunki::Konta r{k};
    // pk1 and pk3 are document ids, the January and the March one. fa and oba are posting ids,
    // used wherever ID_DEKRET is needed.
    int pk1 = 0, pk3 = 0, fa = 0, oba = 0;

    // The order matters: January's document has to be booked before January is closed, and the
    // March entries come after, so that they have neither journal numbers nor stored account
    // states.
    void SetUp() override
    {
        // Without transfer rules the documents hold just the postings entered here, so the sums
        // and counts in the tests can be foreseen.
        k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        // Leaves only periods below 1 marked as closed, in step with the parameters set next,
        // which name period 0 as the last closed one.
        k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID < 1, 1, 0)"));
        // NUMER_RDOK = 0 numbers the journal in one run over all documents; the test of numbering
        // per code sets it to 1.
        k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 1, MIESIAC_ZAMK = 0, NUMER_RDOK = 0 WHERE ID = 0"));
        // Account 130 ends January with 100.00 debit and 40.00 credit, 490 with the reverse. These
        // are the turnovers quoted in the messages about stored states.
        pk1 = ksiegowy(1, QStringLiteral("PK/1"), {{"130", "490", "100.00"}, {"490", "130", "40.00"}});
        // Closing gives the two January postings the journal numbers 1 and 2 and writes the
        // account states. Nothing below makes sense without it, so a failure stops the test and
        // shows the boxes.
        ASSERT_GT(dmFinanse->objAdmin->iZamknijMiesiac(nullptr, QStringLiteral("ADMIN"), kDataKontroli), 0)
            << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        pk3 = ksiegowy(3, QStringLiteral("PK/3"), {{"130", "490", "25.00"}});
        // A settlement account on the debit side only, so this posting has one settlement item.
        fa = r.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("F/1"));
        // Settlement accounts on both sides, so this posting has two items, one debit and one
        // credit, of 10.00 each.
        oba = r.dekret(QStringLiteral("201-00001"), QStringLiteral("202-00001"), QStringLiteral("10.00"), QStringLiteral("F/2"));
        // The document holding both settlement postings gets a number, as the reports quote
        // documents by it.
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'RZ/1' WHERE ID = ?"), {r.dok});
        // Boxes raised while closing the month are dropped, so each test sees only its own.
        k.boxes.clear();
    }

    // Makes a document in the given period, numbers its postings from 1 and returns its id. Each
    // inner list must hold three texts: debit account, credit account, amount.
    int ksiegowy(int okres, const QString &numer, const QList<QStringList> &dekrety)
    {
        // 5 is the id of the document's code in JV_KODY_DOK, which the tests of numbering and
        // generators look up again.
        const int id = k.dokument(okres, 5);
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, id});
        int lp = 0;
        for (const QStringList &d : dekrety)
            k.dekret(id, ++lp, d[0], d[1], d[2]);
        // Marked as booked last, when all its postings are in place.
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {id});
        return id;
    }

    // Runs one operation with a list and a bar of its own and returns the lines it wrote. Because
    // the list is new each time, a second run's lines can be compared whole.
    QStringList uruchom(const std::function<void(CJVAdmin &, QListWidget *, QProgressBar *)> &operacja)
    {
        QListWidget lista;
        QProgressBar pasek;
        operacja(*dmFinanse->objAdmin, &lista, &pasek);
        QStringList linie;
        for (int i = 0; i < lista.count(); ++i)
            linie << lista.item(i)->text();
        return linie;
    }
};

using Operacja = std::function<void(CJVAdmin &, QListWidget *, QProgressBar *)>;
// These wrappers give methods with different parameters one shape, so that the tables below can
// hold an operation as a value.
const Operacja kDokumenty = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaDokumentow(l, p, true); };
const Operacja kRozrachunki = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaRozrachunkow(l, p, true); };
const Operacja kStany = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaStanuKont(l, p, true); };
// This one takes neither a bar nor a flag; the tests treat it as a report and undo the injected
// faults themselves.
const Operacja kDzienniki = [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaDziennikow(l); };
const Operacja kKlucze = [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaKluczy(l); };
const Operacja kGeneratory = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawGeneratory(l, p, true); };
const Operacja kKontaRoz = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaRozrachunkowe(l, p, true); };
const Operacja kKontaDek = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaDekretow(l, p, true); };
const Operacja kDodane = [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vNaprawKontaDodane(l, p, true); };

// For failure messages, and for looking for a piece of text that is only part of a line.
QString wszystkie(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// Guards against false alarms: on the fixture as set up, the checks run here must say that no
// repair was needed.
TEST_F(KontrolaJV, ACleanLedgerNeedsNoRepair)
{
    // A posting with settlement accounts on both sides has one item a side and is in order.
    EXPECT_EQ(uruchom(kDokumenty), QStringList{QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy")});
    // The settlement check writes three lines even when all is well: that zero amounts were
    // checked, an empty one, and the verdict.
    EXPECT_EQ(uruchom(kRozrachunki), (QStringList{QStringLiteral("Wykonano sprawdzenie rozrachunków pod względem kwot zerowych."),
                                                  QString(), QStringLiteral("Kontrola kompletności rozrachunków nie wymagała naprawy")}));
    EXPECT_EQ(uruchom(kStany), QStringList{QStringLiteral("Kontrola stanu kont nie wymagała naprawy")});
    EXPECT_EQ(uruchom(kDzienniki), QStringList{QStringLiteral("Kontrola numeracji dzienników nie wymagała naprawy")});
    EXPECT_EQ(uruchom(kKlucze), QStringList{QStringLiteral("Kontrola kluczy rozliczeń nie wymagała naprawy")});
    EXPECT_EQ(uruchom(kKontaRoz), QStringList{QStringLiteral("Kontrola planu kont pod kątem rozrachunków nie wymagała naprawy.")});
    EXPECT_EQ(uruchom(kKontaDek), QStringList{QStringLiteral("Kontrola dekretów pod kątem zgodności planu kont nie wymagała naprawy")});
    // This is a listing rather than a check. The posting with settlement accounts on both sides is
    // in order, yet its document is named here with its period.
    const QStringList dwa = uruchom([](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaPodwojnychRozrachunkow(l); });
    EXPECT_EQ(dwa, (QStringList{QStringLiteral("Dokumenty w których występują podwójne konta rozrachunkowe w dekretach : "), QString(),
                                QStringLiteral("RZ/1 ") + k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString()}));
}

// Each case breaks one thing, runs the operation, looks for its line, compares the restored rows
// and runs again to see that nothing is left to mend.
TEST_F(KontrolaJV, EachInjectedFaultIsFoundRepairedAndTheNextRunIsClean)
{
    // Period names are read from the database, since the messages quote them and the test should
    // not depend on their wording.
    const QString marzec = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    const QString styczen = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toString();
    // The fault is a list of statements because one case needs two: it removes the postings and
    // then puts the old sums back.
    struct Przypadek {
        const char *nazwa;
        QStringList wstrzyknij;
        Operacja operacja;
        QString znalezione;    // a line the run writes
        QString stan;          // a query over what the repair restores
        QStringList poNaprawie; // its rows afterwards
        QStringList czysto;    // the next run's lines
    };
    const QString sumy = QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA, KOMPLETNY FROM JV_DOKUMENTY WHERE ID = %1").arg(pk3);
    // Ordered by amount within an account, so that a split item comes out in a fixed order, 20.00
    // before 30.00.
    const QString pozycje = QStringLiteral("SELECT ID_KONTO, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI WHERE ID_DEKRET = %1 ORDER BY ID_KONTO, KWOTA_WN").arg(fa);
    const QString stan = QStringLiteral("SELECT COUNT(*), SUM(MIES_WN), SUM(NARAST_MA) FROM JV_STANKONT");
    // Taken before anything is broken. Each repair of account states must bring the row count and
    // both sums back to exactly these figures.
    const QString stanPrzed = k.wiersze(stan).value(0);
    // Shared by all the settlement cases, whose second run must read as it does on a clean ledger.
    const QStringList czysteRoz{QStringLiteral("Wykonano sprawdzenie rozrachunków pod względem kwot zerowych."), QString(),
                                QStringLiteral("Kontrola kompletności rozrachunków nie wymagała naprawy")};
    // The cases share one ledger and run in order, each relying on the repair before it; the one
    // that deletes the March postings therefore stands last. An item of 30.00 against a posting of
    // 50.00 gets a second item of 20.00 and is not itself changed. A wrong opening balance or
    // running sum is reported even though the turnovers in the message agree, and a lost state row
    // is reported as stored zeros. A document left without postings gets sums of zero.
    const Przypadek przypadki[] = {
        {"document sums and the complete flag",
         {QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 999, KOMPLETNY = 0 WHERE ID = %1").arg(pk3)}, kDokumenty,
         QStringLiteral("PK/3 WN=[999.00] MA=[25.00] Okres=[%1]").arg(marzec), sumy, {QStringLiteral("25.00 25.00 1")},
         {QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy")}},
        {"an off-balance sum",
         {QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_MA_P = 3 WHERE ID = %1").arg(pk3)}, kDokumenty,
         QStringLiteral("PK/3 - POZABILANSOWE MA DOK=[3.00] z DEKRETÓW=[0,00]  Okres=[%1]").arg(marzec),
         QStringLiteral("SELECT SUMA_MA_P FROM JV_DOKUMENTY WHERE ID = %1").arg(pk3), {QStringLiteral("0.00")},
         {QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy")}},
        {"a missing item", {QStringLiteral("DELETE FROM JV_ROZRACHUNKI WHERE ID_DEKRET = %1").arg(fa)}, kRozrachunki,
         QStringLiteral("Dodano rozrachunek na koncie 201-00001 po stronie WN. Kwota = 50,00"), pozycje,
         {QStringLiteral("%1 50.00 0.00").arg(r.a)}, czysteRoz},
        {"an item short of its posting", {QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_WN = 30 WHERE ID_DEKRET = %1").arg(fa)},
         kRozrachunki, QStringLiteral("Dodano rozrachunek na koncie 201-00001 po stronie WN. Kwota = 20,00"), pozycje,
         {QStringLiteral("%1 20.00 0.00").arg(r.a), QStringLiteral("%1 30.00 0.00").arg(r.a)}, czysteRoz},
        {"an item on an account its posting does not name",
         {QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
                         "PAROWANY, DATA_OPERACJI, DODAL, DATA_DODANIA) VALUES (9001, %1, %2, 1, 0, 5, 0, -1, 0, CURRENT_TIMESTAMP, "
                         "'T', CURRENT_TIMESTAMP)").arg(fa).arg(r.b)},
         kRozrachunki, QStringLiteral("Rozrachunek 9001 (rach. , WN=[5,00] MA=[0,00]) nie odpowiada swojemu dekretowi %1: usunięto go.").arg(fa),
         QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID = 9001"), {QStringLiteral("0")}, czysteRoz},
        {"an empty item", {QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_WN = NULL WHERE ID_DEKRET = %1").arg(fa)}, kRozrachunki,
         QStringLiteral("Dodano rozrachunek na koncie 201-00001 po stronie WN. Kwota = 50,00"), pozycje,
         {QStringLiteral("%1 50.00 0.00").arg(r.a)}, czysteRoz},
        {"a stored state of a closed month",
         {QStringLiteral("UPDATE JV_STANKONT SET MIES_WN = MIES_WN + 1 WHERE ID_OKRES = 1 AND ID_KONTO = %1").arg(k.idKonta(QStringLiteral("130")))},
         kStany,
         QStringLiteral("Stan konta 130 w okresie [%1] nie zgadza się z dekretami: obroty WN=[100,00] MA=[40,00], zapisane WN=[101,00] "
                        "MA=[40,00].").arg(styczen),
         stan, {stanPrzed}, {QStringLiteral("Kontrola stanu kont nie wymagała naprawy")}},
        {"an opening balance and a running sum carried wrong into a closed month",
         {QStringLiteral("UPDATE JV_STANKONT SET BO_WN = BO_WN + 1, NARAST_MA = NARAST_MA + 2 WHERE ID_OKRES = 1 AND ID_KONTO = %1")
              .arg(k.idKonta(QStringLiteral("130")))},
         kStany,
         QStringLiteral("Stan konta 130 w okresie [%1] nie zgadza się z dekretami: obroty WN=[100,00] MA=[40,00], zapisane WN=[100,00] "
                        "MA=[40,00].").arg(styczen),
         stan, {stanPrzed}, {QStringLiteral("Kontrola stanu kont nie wymagała naprawy")}},
        {"a lost state row", {QStringLiteral("DELETE FROM JV_STANKONT WHERE ID_OKRES = 1 AND ID_KONTO = %1").arg(k.idKonta(QStringLiteral("490")))},
         kStany,
         QStringLiteral("Stan konta 490 w okresie [%1] nie zgadza się z dekretami: obroty WN=[40,00] MA=[100,00], zapisane WN=[0,00] "
                        "MA=[0,00].").arg(styczen),
         stan, {stanPrzed}, {QStringLiteral("Kontrola stanu kont nie wymagała naprawy")}},
        {"a posting that lost its account id",
         {QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_MA = 0 WHERE ID_DOKUMENTU = %1").arg(pk3)}, kKontaDek,
         QStringLiteral("1. Naprawiono PK/3 pozycja 1 w okresie %1 \n").arg(marzec),
         QStringLiteral("SELECT ID_KONTO_MA FROM JV_DEKRETY WHERE ID_DOKUMENTU = %1").arg(pk3),
         {QString::number(k.idKonta(QStringLiteral("490")))},
         {QStringLiteral("Kontrola dekretów pod kątem zgodności planu kont nie wymagała naprawy")}},
        {"a settlement account left on the placeholder counterparty",
         {QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = 0, NUMER = '00007' WHERE ID = %1").arg(r.c)}, kKontaRoz,
         QStringLiteral("Dodano kontrahenta 00007 Konto 202-00001 - do konta 202-00001"),
         QStringLiteral("SELECT P.NUMER, K.KOD_JV, K.DODAL FROM JV_PLANKONT P JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID WHERE P.ID = %1").arg(r.c),
         {QStringLiteral("null 00007 NAPRAWA")},
         {QStringLiteral("Kontrola planu kont pod kątem rozrachunków nie wymagała naprawy.")}},
        {"a document whose postings are gone but not its sums",
         {QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = %1").arg(pk3),
          QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 25, SUMA_MA = 25 WHERE ID = %1").arg(pk3)},
         kDokumenty, QStringLiteral("PK/3 WN=[25.00] MA=[25.00] Okres=[%1]").arg(marzec),
         QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA FROM JV_DOKUMENTY WHERE ID = %1").arg(pk3), {QStringLiteral("0.00 0.00")},
         {QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy")}},
    };
    for (const Przypadek &p : przypadki) {
        // Names the case in every failure below, which would otherwise all point at the same
        // lines.
        SCOPED_TRACE(p.nazwa);
        for (const QString &s : p.wstrzyknij)
            k.sql(s);
        const QStringList linie = uruchom(p.operacja);
        // Only the presence of the line is required, as a run may write others beside it; the
        // second run is compared whole.
        EXPECT_TRUE(linie.contains(p.znalezione)) << wszystkie(linie).toStdString();
        // The rows are compared as well as the message, since a repair could be announced without
        // having been made.
        EXPECT_EQ(k.wiersze(p.stan), p.poNaprawie);
        EXPECT_EQ(uruchom(p.operacja), p.czysto);
    }
}

// Faults with no single right correction: each must give exactly one line and leave the data for
// the user to change.
TEST_F(KontrolaJV, FaultsOnlyTheUserCanMendAreReportedOneLineEach)
{
    const QString styczen = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toString();
    const QString marzec = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    // The second January posting, which holds journal number 2 after the closing. Moving this one
    // number produces the first three faults.
    const int drugi = k.wartosc(QStringLiteral("SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = 2"), {pk1}).toInt();
    // Settles an item of 201-00001 with one of 202-00001 under one key, which the key check must
    // object to. It is made once here, so the last case has nothing to inject.
    const int klucz = r.paruj({r.pozycja(fa, r.a), r.pozycja(oba, r.c)}, QDate(ksiegi::kRok, 3, 5));
    // cofnij undoes the fault, because the operation itself only reports it and the next case must
    // start from a sound ledger.
    struct Przypadek {
        const char *nazwa;
        QString wstrzyknij, cofnij;
        Operacja operacja;
        QStringList linie;
    };
    // January's numbers are 1 and 2. Changing 2 to 1 gives a duplicate but no gap, since nothing
    // higher is left; changing it to 5 leaves 2 to 4 missing.
    const Przypadek przypadki[] = {
        {"a closed month's posting without a number", QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = NULL WHERE ID = %1").arg(drugi),
         QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 2 WHERE ID = %1").arg(drugi), kDzienniki,
         {QStringLiteral("Dekret PK/1 pozycja 2 w zamkniętym okresie [%1] nie ma numeru dziennika.").arg(styczen)}},
        {"a number twice and one missing", QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 1 WHERE ID = %1").arg(drugi),
         QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 2 WHERE ID = %1").arg(drugi), kDzienniki,
         {QStringLiteral("Numer dziennika 1 nadano 2 dekretom.")}},
        {"a gap", QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 5 WHERE ID = %1").arg(drugi),
         QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 2 WHERE ID = %1").arg(drugi), kDzienniki,
         {QStringLiteral("Brak numerów dziennika od 2 do 4.")}},
        {"a number in an open month", QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 3 WHERE ID_DOKUMENTU = %1").arg(pk3),
         QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = NULL WHERE ID_DOKUMENTU = %1").arg(pk3), kDzienniki,
         {QStringLiteral("Dekret PK/3 pozycja 1 w otwartym okresie [%1] ma numer dziennika 3.").arg(marzec)}},
        {"a period flag against the last closed month", QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 2"),
         QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0 WHERE ID = 2"), kStany,
         {QStringLiteral("Okres [%1] jest oznaczony jako zamknięty, a ostatni zamknięty okres to [%2].")
              .arg(k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 2")).toString(), styczen)}},
        {"a key over two accounts", QString(), QString(), kKlucze,
         {QStringLiteral("Klucz rozliczenia %1 łączy rozrachunki różnych kont: 201-00001 ... 202-00001.").arg(klucz)}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!p.wstrzyknij.isEmpty())
            k.sql(p.wstrzyknij);
        // Compared whole, so a second line about the same fault would fail the case.
        EXPECT_EQ(uruchom(p.operacja), p.linie);
        if (!p.cofnij.isEmpty())
            k.sql(p.cofnij);
    }
    // Dissolves the mixed settlement: the items go back to key -1, not paired and without a
    // settlement date, before the key check is run again.
    k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL WHERE KLUCZ = ?"), {klucz});
    // Shows that the undo statements really restored the journal, so no case hid the fault of
    // another.
    EXPECT_EQ(uruchom(kDzienniki), QStringList{QStringLiteral("Kontrola numeracji dzienników nie wymagała naprawy")});
    EXPECT_EQ(uruchom(kKlucze), QStringList{QStringLiteral("Kontrola kluczy rozliczeń nie wymagała naprawy")});
}

// Numbered within each document code, the journal is judged code by code.
TEST_F(KontrolaJV, JournalNumbersWithinEachCodeAreCheckedPerCode)
{
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET NUMER_RDOK = 1 WHERE ID = 0"));
    // The numbered postings all belong to one document code, so the same numbers are in order
    // under either way of numbering.
    EXPECT_EQ(uruchom(kDzienniki), QStringList{QStringLiteral("Kontrola numeracji dzienników nie wymagała naprawy")});
    const QString kod = k.wartosc(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = 5")).toString();
    const int drugi = k.wartosc(QStringLiteral("SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = 2"), {pk1}).toInt();
    // With numbers 1 and 3 only 2 is missing, and the message still gives it as a range, from 2 to
    // 2, now with the code named.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 3 WHERE ID = ?"), {drugi});
    EXPECT_EQ(uruchom(kDzienniki), QStringList{QStringLiteral("Brak numerów dziennika kodu %1 od 2 do 2.").arg(kod)});
    // Both postings now hold number 1, so the duplicate is reported within the code and the gap is
    // gone.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 1 WHERE ID = ?"), {drugi});
    EXPECT_EQ(uruchom(kDzienniki), QStringList{QStringLiteral("Numer dziennika 1 kodu %1 nadano 2 dekretom.").arg(kod)});
}

// Faults in a closed month must be reported and left alone, both for document sums and for account
// ids of postings.
TEST_F(KontrolaJV, AClosedMonthsDocumentIsLeftToItsGuardWhichSaysSo)
{
    const QString styczen = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toString();
    // The month is opened just long enough to put the faults in and closed again before the checks
    // run.
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0 WHERE ID = 1"));
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_MA = 1 WHERE ID = ?"), {pk1});
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_MA = 0 WHERE ID_DOKUMENTU = ? AND LP = 1"), {pk1});
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 1"));
    const QString sumaMa = QStringLiteral("SELECT SUMA_MA FROM JV_DOKUMENTY WHERE ID = %1").arg(pk1);
    // Kept to prove that the wrong sum is still there after the run, not merely that a refusal was
    // written.
    const QStringList przed = k.wiersze(sumaMa);
    const QStringList linie = uruchom(kDokumenty);
    ASSERT_FALSE(linie.isEmpty());
    // Only the beginning of the line is compared, up to the colon; the reason that follows is left
    // open.
    EXPECT_TRUE(wszystkie(linie).contains(QStringLiteral("Nie poprawiono dokumentu PK/1 Okres=[%1]: ").arg(styczen)))
        << wszystkie(linie).toStdString();
    EXPECT_EQ(k.wiersze(sumaMa), przed);
    EXPECT_TRUE(uruchom(kKontaDek).contains(
        QStringLiteral("Nie naprawiono PK/1 pozycja 1 w okresie %1: miesiąc jest zamknięty.").arg(styczen)));
}

// One generator is set too high and two too low. The low ones must rise to the highest value in
// use, while the high one must stay.
TEST_F(KontrolaJV, GeneratorsAreOnlyRaised)
{
    const qint64 dokumenty = k.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toLongLong();
    // A thousand above the highest document id, so lowering it to the ids in use would be plain to
    // see.
    const qint64 wysoki = dokumenty + 1000;
    k.sql(QStringLiteral("SET GENERATOR KOD_JV_DOK_KOD TO %1").arg(wysoki));
    k.sql(QStringLiteral("SET GENERATOR GEN_JV_DOKUMENTY_ID TO 1"));
    // The numbering generator of code 5; its right value is the highest INDEKS_RDOK among
    // documents of that code.
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 0"));
    const qint64 indeks = k.wartosc(QStringLiteral("SELECT MAX(INDEKS_RDOK) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5")).toLongLong();
    const QStringList linie = uruchom(kGeneratory);
    // The new value is the highest id itself, not one more, because a generator is raised before
    // its value is handed out.
    EXPECT_TRUE(linie.contains(QStringLiteral("Naprawiono generator tabeli JV_DOKUMENTY. Nowa wartość to %1.").arg(dokumenty)))
        << wszystkie(linie).toStdString();
    EXPECT_TRUE(linie.contains(QStringLiteral(" Naprawiono generator główny kodu PK, nowa wartość to %1 .").arg(indeks)))
        << wszystkie(linie).toStdString();
    // GEN_ID with a step of 0 reads the generator without moving it.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_JV_DOK_KOD, 0) FROM RDB$DATABASE")).toLongLong(), wysoki);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 0) FROM RDB$DATABASE")).toLongLong(), dokumenty);
    EXPECT_EQ(uruchom(kGeneratory), (QStringList{QStringLiteral("Kontrola numeracji nie wymagała naprawy"), QString()}));
}

// The renaming is put to the user first: No must leave without a line, Yes must give the account
// its counterparty's name.
TEST_F(KontrolaJV, AccountsAddedByTheTransferTakeTheirCounterpartysNameOnlyWhenAsked)
{
    // The name begins with the text the operation searches for, the same text its question quotes.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'DODANE PODCZAS TRAN __ BEZ KONTRAHENTA !! 00001' WHERE ID = ?"), {r.a});
    // The fallback answers every question that has no queued answer, so it holds until it is
    // changed below.
    k.boxes.setFallback(Button::No);
    EXPECT_EQ(uruchom(kDodane), QStringList());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy chcesz naprawić konta zawierające 'DODANE PODCZAS TRAN'?"));
    k.boxes.setFallback(Button::Yes);
    EXPECT_EQ(uruchom(kDodane), QStringList{QStringLiteral("Zmieniono konto 201-00001. Nowa nazwa to Alfa.")});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE ID = ?"), {r.a}).toString(), QStringLiteral("Alfa"));
}

// The child: runs the settlement check on the database named in the environment and stops
// when its bar reaches the end, just before the commit; the parent kills it.
const char *const kBaza = "KELM_TEST_KONTROLA_BAZA";

// Not a test in its own right: it is disabled so that ordinary runs skip it, and dziecko() starts
// it in a separate process. It opens its own connection, so killing it leaves the parent's
// untouched.
TEST(KontrolaJVDziecko, DISABLED_Dziecko)
{
    testenv::Responder boxes;
    // Nobody is there to answer a box in the child, so every question gets Yes.
    boxes.setFallback(Button::Yes);
    testenv::Connection c(qEnvironmentVariable(kBaza));
    c.tr.start();
    CJVAdmin admin(nullptr, &c.db, &c.tr);
    QProgressBar pasek;
    QListWidget lista;
    // Set by the parent: 1 stops at the end of the bar to be killed, anything else lets the repair
    // run through.
    const bool bZatrzymaj = qEnvironmentVariable("KELM_TEST_KONTROLA_STOP") == QLatin1String("1");
    QObject::connect(&pasek, &QProgressBar::valueChanged, [&](int v) {
        // v > 0 keeps a bar whose maximum is still 0 from stopping the run before any work is
        // done.
        if (bZatrzymaj && v > 0 && v == pasek.maximum()) {
            std::fputs("STOP\n", stdout);
            // Standard output is buffered when it goes to a pipe, so without the flush the parent
            // would wait for a word the child had already written.
            std::fflush(stdout);
            // Holds the child inside the operation. The parent writes nothing to it, so it stays
            // here until killed.
            std::getchar();
        }
    });
    admin.vKontrolaRozrachunkow(&lista, &pasek, true);
    // The word the parent waits for when the run is not to be stopped, with the number of lines
    // written.
    std::printf("KONIEC %d\n", int(lista.count()));
    std::fflush(stdout);
}

// Starts this same program again with only the child test selected and returns all it wrote. With
// zatrzymaj the child is killed as soon as it reports having stopped; without it the child ends by
// itself.
QByteArray dziecko(const QString &baza, bool zatrzymaj)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBaza), baza);
    env.insert(QStringLiteral("KELM_TEST_KONTROLA_STOP"), zatrzymaj ? QStringLiteral("1") : QStringLiteral("0"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=KontrolaJVDziecko.DISABLED_Dziecko")});
    EXPECT_TRUE(p.waitForStarted());
    QByteArray wyjscie;
    const QByteArray znak = zatrzymaj ? QByteArray("STOP\n") : QByteArray("KONIEC");
    // Output may arrive in pieces, so it is gathered until the word appears. The loop also ends if
    // the child stops running early, and the caller then finds the word missing.
    while (!wyjscie.contains(znak) && p.state() == QProcess::Running)
        if (p.waitForReadyRead(120000))
            wyjscie += p.readAllStandardOutput();
    // The id is tested first because kill() with 0 would signal the whole process group, this
    // program included. SIGKILL cannot be caught, so the child gets no chance to commit or to tidy
    // up.
    if (zatrzymaj && p.processId() > 0)
        ::kill(pid_t(p.processId()), SIGKILL);
    EXPECT_TRUE(p.waitForFinished(60000));
    // The rest of the output and the error stream are added so that a failed assertion can show
    // what the child said.
    return wyjscie + p.readAllStandardOutput() + p.readAllStandardError();
}

// The repair works in one transaction: killed after the last item but before the commit it must
// leave no trace, and a full run afterwards must do the whole work.
TEST_F(KontrolaJV, AKilledRepairChangesNothingAndARerunCompletes)
{
    k.sql(QStringLiteral("DELETE FROM JV_ROZRACHUNKI WHERE ID_DEKRET IN (?, ?)"), {fa, oba});
    k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_MA = NULL WHERE ID_KONTO = ?"), {r.b});
    const QString pozycje = QStringLiteral("SELECT ID, ID_DEKRET, ID_KONTO, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI ORDER BY ID");
    // Taken after the damage and before the child starts, so it is the broken state that must
    // survive the kill.
    const QStringList przed = k.wiersze(pozycje);
    const QByteArray w = dziecko(k.inst.companyDb, true);
    // Without this word the child never reached the end of its work, and unchanged rows would
    // prove nothing.
    ASSERT_TRUE(w.contains("STOP\n")) << w.toStdString();
    EXPECT_EQ(k.wiersze(pozycje), przed);
    ASSERT_TRUE(dziecko(k.inst.companyDb, false).contains("KONIEC"));
    // The first posting gets back its one item of 50.00 debit, the second its two, 10.00 debit on
    // 201-00001 and 10.00 credit on 202-00001.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_KONTO, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI WHERE ID_DEKRET IN (?, ?) "
                                       "ORDER BY ID_KONTO"), {fa, oba}),
              (QStringList{QStringLiteral("%1 50.00 0.00").arg(r.a), QStringLiteral("%1 10.00 0.00").arg(r.a),
                           QStringLiteral("%1 0.00 10.00").arg(r.c)}));
}

// Follows the tab from an empty selection through a full run to the report file, then the cases in
// which that file cannot be written.
TEST_F(KontrolaJV, TheControlTabRunsTheTickedOperationsAndWritesANewReportInCodePage1250)
{
    // Gives the run something to report, so the file holds a real finding beside a clean verdict.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 999 WHERE ID = ?"), {pk3});
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsKontrola);
    // Nothing ticked.
    o.actKontrolaJV->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Wybierz przynajmniej jedną z opcji."));
    // Items count from 0 and the report's headings from 1, so items 3 and 8 are operations 4 and
    // 9.
    o.chbOper->item(3)->setCheckState(Qt::Checked);
    o.chbOper->item(8)->setCheckState(Qt::Checked);
    k.boxes.clear();
    k.boxes.answer(Button::Yes).answer(Button::No); // run it, no backup
    // The report window opens while the action is still running. The timer is set beforehand and
    // closes it from there, so the action can come to its end.
    QTimer::singleShot(0, [] {
        if (frmRaport)
            frmRaport->close();
    });
    o.actKontrolaJV->trigger();
    // An empty name would mean no report was written, and every check on the file below would then
    // be pointless.
    ASSERT_FALSE(o.sPlikRaportu.isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(o.sPlikRaportu).absolutePath(), QDir(dmMain->sSciezkaInstalacji + QStringLiteral("/kontrola")).absolutePath());
    EXPECT_TRUE(QFileInfo(o.sPlikRaportu).fileName().startsWith(QStringLiteral("KontrolaJV_")));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Kontrola modułu JV zakończona.\nSzczegóły w pliku : ") + o.sPlikRaportu);
    EXPECT_EQ(o.pgbOperacja->value(), o.pgbOperacja->maximum());

    // An independent converter reads the file, so the code page is not checked with the same code
    // that wrote it.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1250"), QStringLiteral("-t"), QStringLiteral("UTF-8"), o.sPlikRaportu});
    ASSERT_TRUE(iconv.waitForFinished(30000));
    ASSERT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
    const QString tekst = QString::fromUtf8(iconv.readAllStandardOutput());
    // The file must open with the heading of the first ticked operation, so the unticked ones
    // before it leave no heading. Lines end in CR LF.
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("4. Kontrola kompletności dokumentów\r\nPK/3 WN=[999.00] MA=[25.00]"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("9. Kontrola numeracji dzienników\r\nKontrola numeracji dzienników nie wymagała naprawy\r\n")))
        << tekst.toStdString();

    // A second run in the same second gets a file of its own.
    const QStringList linie{QStringLiteral("a")};
    // One moment is passed to both calls, so the same second is certain and does not depend on how
    // fast the test runs.
    const QDateTime chwila = QDateTime::currentDateTime();
    const QString pierwszy = TfrmKelmAdmin::sZapiszRaportKontroli(k.folder.path(), linie, chwila);
    const QString drugi = TfrmKelmAdmin::sZapiszRaportKontroli(k.folder.path(), linie, chwila);
    EXPECT_FALSE(pierwszy.isEmpty());
    EXPECT_NE(pierwszy, drugi);
    EXPECT_TRUE(QFileInfo::exists(pierwszy) && QFileInfo::exists(drugi));
    // A folder that cannot be made is said, not shown as success.
    EXPECT_EQ(TfrmKelmAdmin::sZapiszRaportKontroli(pierwszy + QStringLiteral("/x"), linie, chwila), QString());
    // Without an install folder nothing is written elsewhere, and the box says so.
    const QString instalacja = dmMain->sSciezkaInstalacji;
    // This path is shared through dmMain, so it is put back right after the run, before the
    // checks.
    dmMain->sSciezkaInstalacji.clear();
    k.boxes.clear();
    k.boxes.answer(Button::Yes).answer(Button::No);
    o.actKontrolaJV->trigger();
    dmMain->sSciezkaInstalacji = instalacja;
    // The name left by the first run must be cleared too, or the tab would point at an old report.
    EXPECT_TRUE(o.sPlikRaportu.isEmpty());
    EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Nie udało się zapisać raportu kontroli w folderze")))
        << k.boxes.last().text.toStdString();
    EXPECT_GT(o.lstKontrola->count(), 0) << "the lines stay on the tab";
}

// Every operation of the control tab's list reads whole at the window's opening size.
TEST_F(KontrolaJV, TheControlTabShowsEveryOperationWhole)
{
    TfrmKelmAdmin o(nullptr);
    o.show();
    o.pgAdmin->setCurrentWidget(o.tbsKontrola);
    // The list must have been laid out and painted at its real size before its items can be
    // measured.
    testenv::letPaint();
    // Fixes the number of operations, as the tests tick them by position.
    ASSERT_EQ(o.chbOper->count(), 10);
    const QStringList cut = testenv::cutListItems(o.tbsKontrola);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    o.hide();
}

// The control and classification tabs as a person sees them (scripts/pictures.sh).
KELM_PICTURE(KontrolaJVObrazy, Zakladki)
{
    Ksiegi k;
    // Every document gets a wrong sum, so the pictured tab has findings to show.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 999"));
    ui::WindowPictures obrazy(testenv::pictureFolder());
    TfrmKelmAdmin o(nullptr);
    o.show();
    o.pgAdmin->setCurrentWidget(o.tbsKontrola);
    // Operations 4, 5, 8 and 9 by the report's numbering.
    for (int i : {3, 4, 7, 8})
        o.chbOper->item(i)->setCheckState(Qt::Checked);
    // Any box beyond the three answers queued next gets Ok, so the picture run cannot stop at a
    // question.
    k.boxes.setFallback(Button::Ok);
    k.boxes.answer(Button::Yes).answer(Button::No).answer(Button::Ok);
    // Closes the report window, which would otherwise hold the action up and keep the picture from
    // being taken.
    QTimer::singleShot(800, [] {
        if (frmRaport)
            frmRaport->close();
    });
    o.actKontrolaJV->trigger();
    // Gives the window time to finish drawing after the run before it is saved.
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("kontrola-jv"));
    o.pgAdmin->setCurrentWidget(o.tbsPKParagraf);
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("kontrola-plan-kont-paragraf"));
    o.hide();
}

} // namespace
