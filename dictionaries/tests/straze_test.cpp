// The company database's guards of the dictionary entries that accounts carry (banks,
// departments, paragraphs, cost centres) and the renaming of accounts bound to a bank or a
// cost centre, through plain SQL on a company database brought to the current schema.

#include "bazaaktualna.h"

#include "corelib/cdane.h"

#include <fb/error.h>

#include <gtest/gtest.h>

namespace {

// These tests pin down when the company database refuses to delete or recode a dictionary entry,
// and when renaming one reaches the accounts. Each test builds a Baza, which inserts one entry per
// dictionary, then adds accounts pointing at them through konto(). Statements expected to be
// refused go through odmowa(), which turns an exception into text, so a refusal and a success are
// both compared as strings. What the database then holds is read back on the same session.
const QString kOdmowa = QStringLiteral("Kartoteka jest wykorzystywana w planie kont.");

struct Baza {
    aktualna::Stol stol;
    // Declared after stol because it refers into it, and members are initialised in declaration
    // order.
    sesja::Sesja &s = stol.p.sesja;

    // All four entries share ID 501 on purpose: an account's SLOWNIK_ID alone then cannot tell a
    // bank from a cost centre, and only SLOWNIK_NALEZY separates them.
    Baza()
    {
        s.firma(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                               "VALUES (501, '11 1111', '001', 'Bank Pierwszy', 0, 'TEST', CURRENT_TIMESTAMP)"));
        s.firma(QStringLiteral("INSERT INTO JV_MIEJSCAKOSZTOW (ID, KOD, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                               "VALUES (501, 'WAR', '01', 'Warsztat', 'TEST', CURRENT_TIMESTAMP)"));
        s.firma(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                               "VALUES (501, '75023', 'Urzędy gmin', 'TEST', CURRENT_TIMESTAMP)"));
        s.firma(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                               "VALUES (501, '4700', 'Szkolenia', 'TEST', CURRENT_TIMESTAMP)"));
    }

    // An analytic account carrying `kolumny` = `wartosci`.
    void konto(int id, const QString &nazwa, const QString &kolumny, const QString &wartosci)
    {
        // The column names and their values are pasted into the SQL text, so they must be literals
        // from the tests and match in number and order. With "SLOWNIK_NALEZY, SLOWNIK_ID" and "1,
        // 501" the row ends in 1, 501, while ID, NAZWA and NUMER are bound as parameters.
        s.firma(QStringLiteral("INSERT INTO JV_PLANKONT (ID, NAZWA, NUMER, DODAL, DATA_DODANIA, %1) "
                               "VALUES (?, ?, ?, 'TEST', CURRENT_TIMESTAMP, %2)")
                    .arg(kolumny, wartosci),
                {id, nazwa, QString::number(id)});
    }

    QString nazwaKonta(int id)
    {
        return s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE ID = ?"), {id}).toString();
    }

    // The engine's refusal as the user reads it, empty when the statement passed.
    QString odmowa(const QString &sql)
    {
        try {
            s.firma(sql);
            return {};
        } catch (const std::exception &e) {
            return TdmMain::sOpisBledu(e);
        }
    }

    // Tells a refused delete, which leaves 1, from a completed one, which leaves 0.
    int ile(const QString &tabela, int id)
    {
        return s.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(tabela), {id}).toInt();
    }
};

struct Wpis {
    const char *tabela;
    const char *kolumny;   // the account's columns that carry the entry
    const char *wartosci;
};

// Banks and cost centres share the SLOWNIK_ID column and differ by SLOWNIK_NALEZY, 1 against 4;
// departments and paragraphs have a column of their own. An entry added here also needs its row
// 501 inserted by Baza.
const Wpis kWpisy[] = {
    {"KL_BANKI", "SLOWNIK_NALEZY, SLOWNIK_ID", "1, 501"},
    {"JV_MIEJSCAKOSZTOW", "SLOWNIK_NALEZY, SLOWNIK_ID", "4, 501"},
    {"JV_DZIAL", "DZIAL_ID", "501"},
    {"JV_PARAGRAFY", "PARAGRAF_ID", "501"},
};

TEST(StrazeKartotek, AnEntryAnAccountCarriesIsNotDeletedAndOneCarriedForAnotherDictionaryIs)
{
    Baza b;
    // The same ID carried for the counterparties' dictionary guards none of them.
    b.konto(9001, QStringLiteral("Obce"), QStringLiteral("SLOWNIK_NALEZY, SLOWNIK_ID"), QStringLiteral("2, 501"));
    int id = 9002;
    for (const Wpis &w : kWpisy)
        b.konto(id++, QStringLiteral("Związane"), QLatin1String(w.kolumny), QLatin1String(w.wartosci));
    // The second loop walks kWpisy in the same order, so the numbers pair up again: 9002 carries
    // the bank and 9005 the paragraph.
    id = 9002;
    for (const Wpis &w : kWpisy) {
        SCOPED_TRACE(w.tabela);
        const QString usun = QStringLiteral("DELETE FROM %1 WHERE ID = 501").arg(QLatin1String(w.tabela));
        EXPECT_EQ(b.odmowa(usun), kOdmowa);
        EXPECT_EQ(b.ile(QLatin1String(w.tabela), 501), 1);

        // Once its only account is gone the entry can be deleted, although account 9001 still
        // holds SLOWNIK_ID 501 under kind 2.
        b.s.firma(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID = ?"), {id++});
        EXPECT_EQ(b.odmowa(usun), "");
        EXPECT_EQ(b.ile(QLatin1String(w.tabela), 501), 0);
    }
}

TEST(StrazeKartotek, RenamingABankOrCostCentreRenamesOnlyTheAccountsBoundToIt)
{
    Baza b;
    b.konto(9101, QStringLiteral("Bank Pierwszy"), QStringLiteral("SLOWNIK_NALEZY, SLOWNIK_ID"), QStringLiteral("1, 501"));
    b.konto(9102, QStringLiteral("Warsztat"), QStringLiteral("SLOWNIK_NALEZY, SLOWNIK_ID"), QStringLiteral("4, 501"));
    b.konto(9103, QStringLiteral("Kontrahent"), QStringLiteral("SLOWNIK_NALEZY, SLOWNIK_ID"), QStringLiteral("2, 501"));

    // All three accounts hold SLOWNIK_ID 501, so a rename that ignored SLOWNIK_NALEZY would show
    // up in 9102 or 9103.
    b.s.firma(QStringLiteral("UPDATE KL_BANKI SET NAZWA = 'Bank Śląski' WHERE ID = 501"));
    EXPECT_EQ(b.nazwaKonta(9101), "Bank Śląski");
    EXPECT_EQ(b.nazwaKonta(9102), "Warsztat");
    EXPECT_EQ(b.nazwaKonta(9103), "Kontrahent");

    // Both codes change along with the name, and the account still takes the name alone.
    b.s.firma(QStringLiteral("UPDATE JV_MIEJSCAKOSZTOW SET NAZWA = 'Kuźnia', KOD = 'KUZ', KOD_JV = '02' WHERE ID = 501"));
    EXPECT_EQ(b.nazwaKonta(9102), "Kuźnia");
    EXPECT_EQ(b.nazwaKonta(9101), "Bank Śląski");
    EXPECT_EQ(b.nazwaKonta(9103), "Kontrahent");

    // An unchanged name, or a bank's name emptied, leaves the account's name as it was.
    b.s.firma(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'Własna' WHERE ID = 9101"));
    b.s.firma(QStringLiteral("UPDATE KL_BANKI SET KONTO = '22 2222' WHERE ID = 501"));
    b.s.firma(QStringLiteral("UPDATE KL_BANKI SET NAZWA = NULL WHERE ID = 501"));
    EXPECT_EQ(b.nazwaKonta(9101), "Własna");
}

TEST(StrazeKartotek, TheCodeOfADepartmentOrParagraphAnAccountCarriesCannotChangeItsNameCan)
{
    for (const char *tabela : {"JV_DZIAL", "JV_PARAGRAFY"}) {
        SCOPED_TRACE(tabela);
        // Built inside the loop so that each table starts with an entry no account carries yet.
        Baza b;
        const QString t = QLatin1String(tabela);
        EXPECT_EQ(b.odmowa(QStringLiteral("UPDATE %1 SET KOD_JV = '9999' WHERE ID = 501").arg(t)), "")
            << "nothing carries it yet";
        b.konto(9201, QStringLiteral("Klasyfikowane"), t == QLatin1String("JV_DZIAL") ? QStringLiteral("DZIAL_ID")
                                                                                      : QStringLiteral("PARAGRAF_ID"),
                QStringLiteral("501"));
        EXPECT_EQ(b.odmowa(QStringLiteral("UPDATE %1 SET KOD_JV = '8888' WHERE ID = 501").arg(t)), kOdmowa);
        EXPECT_EQ(b.s.firmaWartosc(QStringLiteral("SELECT KOD_JV FROM %1 WHERE ID = 501").arg(t)).toString(), "9999");
        // KOD_JV is named in the update but keeps its stored value 9999, so the guard must compare
        // old and new codes rather than react to the column being set.
        EXPECT_EQ(b.odmowa(QStringLiteral("UPDATE %1 SET NAZWA = 'Nowa nazwa', KOD_JV = '9999' WHERE ID = 501").arg(t)), "");
        EXPECT_EQ(b.s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM %1 WHERE ID = 501").arg(t)).toString(), "Nowa nazwa");
    }
}

} // namespace
