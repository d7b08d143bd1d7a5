// Login and session state: the password check, the database row and its connection names,
// the company record, the parameters of the company database, the period and the named
// parameters of the installation.

#include "testing/sesja.h"

#include "testing/responder.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <sys/passwords.h>

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The short date format is process-wide: a test that changes it puts it back.
struct FormatDaty {
    // Being a destructor, it also runs when a failed ASSERT leaves the test early.
    ~FormatDaty() { sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy")); }
};

// Reads the stored value from the administration database and not through dmMain, so a test sees
// what a login really wrote. A null password comes back as an empty string.
QString hasloZBazy(sesja::Sesja &s, int id)
{
    return s.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = ?"), {id}).toString();
}

TEST(Logowanie, PasswordCheckAcceptsOnlyAnActiveUserWithAccessAndTheExactPassword)
{
    // The users are made after the session exists, as while the login window is open.
    sesja::Sesja s;
    const int zwykly = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("Tajne12"));
    // The fourth argument makes the user inactive, and the fifth, used for EWA below, withholds
    // access to the database. The password is the same for all three, so only the flag can explain
    // a refusal.
    const int nieaktywny = s.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("Tajne12"), false);
    const int bezDostepu = s.dodajUzytkownika(QStringLiteral("EWA"), QStringLiteral("Tajne12"), true, false);
    const int bezHasla = s.dodajUzytkownika(QStringLiteral("PIOTR"), QString());
    // The password is set to null by a separate statement, as null and empty are different cases.
    // The check below passes an empty password, which must not be taken as equal to null.
    s.admin(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = NULL WHERE ID = ?"), {bezHasla});

    struct Przypadek {
        const char *nazwa;
        int id;
        QString haslo;
        bool wynik;
    };
    // The accepted case stands last because the checks after the loop read the first name and
    // surname it leaves in the session.
    const Przypadek przypadki[] = {
        {"wrong password", zwykly, QStringLiteral("Tajne13"), false},
        {"letter case differs", zwykly, QStringLiteral("tajne12"), false},
        {"empty password", zwykly, QString(), false},
        {"inactive user", nieaktywny, QStringLiteral("Tajne12"), false},
        {"database not granted", bezDostepu, QStringLiteral("Tajne12"), false},
        {"null password matches nothing", bezHasla, QString(), false},
        {"unknown user", 9999, QStringLiteral("Tajne12"), false},
        {"right password", zwykly, QStringLiteral("Tajne12"), true},
    };
    testenv::Responder boxes;
    // The database is chosen before any password check, since access is granted per database: EWA
    // is refused only for lack of a grant to this one.
    dmMain->UstalBazaID(s.bazaId());
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The identifier goes in first, as the check itself receives only the password and the
        // flag that asks for it to be verified.
        dmMain->UstalUzytkownikID(p.id);
        EXPECT_EQ(dmMain->vPobierzUzytkownika(p.haslo, true), p.wynik);
        // A refused user leaves nothing of himself in the session.
        EXPECT_EQ(dmMain->PobierzUzytkownik(), p.wynik ? QStringLiteral("JAN") : QString());
    }
    EXPECT_EQ(dmMain->PobierzUzytkownikImie(), QStringLiteral("Imię JAN"));
    EXPECT_EQ(dmMain->PobierzUzytkownikNazwisko(), QStringLiteral("Nazwisko JAN"));
    // Refusals are reported through the return value alone, so none of the cases may show a
    // message box.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The unchecked form reloads only a user this session has proved; it never logs anyone else in.
TEST(Logowanie, BuiltInAdministratorNeedsNoGrantAndTheUncheckedPathLoadsOnlyAProvedUser)
{
    sesja::Sesja s;
    // The administrator has no AD_BAZA_WORK row in a new installation.
    ASSERT_EQ(s.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = 0")).toInt(), 0);
    // With no grant row for user 0, this login can succeed only if the administrator is exempt
    // from the grant check.
    ASSERT_TRUE(s.zalogujAdmina());
    EXPECT_EQ(dmMain->PobierzUzytkownik(), QStringLiteral("ADMIN"));

    const int nieaktywny = s.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("x"), false, false);
    // From here the session points at OLA's identifier while ADMIN is still the loaded user. The
    // calls below must not replace him.
    dmMain->UstalUzytkownikID(nieaktywny);
    EXPECT_FALSE(dmMain->vPobierzUzytkownika(QStringLiteral("cokolwiek"), false));
    // "x" is her real password, but with false it is not verified, so it proves nothing and she is
    // still refused.
    EXPECT_FALSE(dmMain->vPobierzUzytkownika2("x", false));
    EXPECT_FALSE(dmMain->vPobierzUzytkownika2("x", true)); // inactive
    // After three refusals the loaded name is unchanged: a refused load does not log out the user
    // already there.
    EXPECT_EQ(dmMain->PobierzUzytkownik(), QStringLiteral("ADMIN"));

    // The administrator, proved at the login, is reloaded without his password.
    dmMain->UstalUzytkownikID(0);
    // The identifier had to be set back to 0 first, because the refused calls left OLA's in place.
    // The empty password shows that it is not checked here.
    EXPECT_TRUE(dmMain->vPobierzUzytkownika(QString(), false));
    EXPECT_EQ(dmMain->PobierzUzytkownik(), QStringLiteral("ADMIN"));
}

TEST(Logowanie, ClearTextPasswordIsAcceptedOnceAndStoredAsAHash)
{
    // The row is older than the session, as in an upgraded installation.
    sesja::Sesja s(true, false);
    const int id = s.dodajUzytkownika(QStringLiteral("STARY"), QStringLiteral("Haslo1"), true, true, false);
    // The session's data is created only now, after the row has been written; the order is what
    // makes the row older than the session.
    s.utworzDane();
    // Confirms the starting point: the last argument, false, stored the password as clear text. If
    // it were a hash already, the checks below would prove nothing about the rewriting.
    ASSERT_EQ(hasloZBazy(s, id), QStringLiteral("Haslo1"));

    // A wrong letter case is refused and changes nothing.
    EXPECT_FALSE(s.zaloguj(id, QStringLiteral("HASLO1")));
    // The rewriting belongs to a successful login only; a refused attempt must leave the clear
    // text as it was.
    EXPECT_EQ(hasloZBazy(s, id), QStringLiteral("Haslo1"));

    ASSERT_TRUE(s.zaloguj(id, QStringLiteral("Haslo1")));
    // Kept for the comparison after the next session, which checks that the hash is not written
    // again.
    const QString zapisane = hasloZBazy(s, id);
    EXPECT_TRUE(sys::isPasswordHash(zapisane)) << zapisane.toStdString();
    // The hash must match the password just used, or the user would be locked out by his own first
    // login.
    EXPECT_TRUE(sys::passwordMatches(zapisane, QStringLiteral("Haslo1")));

    // The next session logs in through the hash.
    s.utworzDane();
    EXPECT_TRUE(s.zaloguj(id, QStringLiteral("Haslo1")));
    EXPECT_FALSE(s.zaloguj(id, QStringLiteral("haslo1")));
    // Neither the accepted nor the refused login touched the row: once the password is a hash, it
    // stays as stored.
    EXPECT_EQ(hasloZBazy(s, id), zapisane);

    // A row newer than the session's administration transaction is rewritten as well.
    const int nowy = s.dodajUzytkownika(QStringLiteral("NOWY"), QStringLiteral("Haslo2"), true, true, false);
    // This row is added while the session is already running, with no utworzDane() in between,
    // unlike STARY's.
    ASSERT_TRUE(s.zaloguj(nowy, QStringLiteral("Haslo2")));
    EXPECT_TRUE(sys::passwordMatches(hasloZBazy(s, nowy), QStringLiteral("Haslo2")));
    EXPECT_TRUE(sys::isPasswordHash(hasloZBazy(s, nowy)));
}

TEST(Logowanie, DatabaseRowNamesTheThreeConnections)
{
    // HOST and the neighbouring paths are QVariant so that a case can bind null with QVariant().
    // The QString members hold the expected names.
    struct Przypadek {
        const char *nazwa;
        int sieciowa;
        QVariant host, pop, nast;
        QString glowna, poprzednia, nastepna, sHost;
    };
    const QString plik = QStringLiteral("/dane/firma2010.fdb");
    // A network database joins host, colon and path: "serwer" and the 2010 file give
    // "serwer:/dane/firma2010.fdb". A null host leaves the colon in front, while sHost becomes
    // "localhost". A local database ignores HOST even when it is filled in. A null neighbour gives
    // an empty name, without a prefix.
    const Przypadek przypadki[] = {
        {"network", 1, QStringLiteral("serwer"), QStringLiteral("/dane/firma2009.fdb"), QStringLiteral("/dane/firma2011.fdb"),
         QStringLiteral("serwer:/dane/firma2010.fdb"), QStringLiteral("serwer:/dane/firma2009.fdb"),
         QStringLiteral("serwer:/dane/firma2011.fdb"), QStringLiteral("serwer")},
        {"network without host", 1, QVariant(), QVariant(), QVariant(), QStringLiteral(":/dane/firma2010.fdb"), QString(),
         QString(), QStringLiteral("localhost")},
        {"local", 0, QStringLiteral("serwer"), QStringLiteral("/dane/firma2009.fdb"), QVariant(), plik,
         QStringLiteral("/dane/firma2009.fdb"), QString(), QStringLiteral("localhost")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case needs a session of its own, because the row is changed before the session's
        // data is created.
        sesja::Sesja s(true, false);
        s.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = ?, SIECIOWA = ?, HOST = ?, SCIEZKA_POP = ?, "
                               "SCIEZKA_NAST = ?, NAZWA = 'Firma 2010', ROK = 2010, SPRAWDZ_BAZA = 1 WHERE ID = ?"),
                {plik, p.sieciowa, p.host, p.pop, p.nast, s.bazaId()});
        s.utworzDane();
        testenv::Responder boxes;
        // vPobierzBaze() takes no argument and reads the row of the identifier set here, so this
        // call must come first.
        dmMain->UstalBazaID(s.bazaId());
        dmMain->vPobierzBaze();
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(dmMain->PobierzSciezke(), p.glowna);
        EXPECT_EQ(dmMain->PobierzSciezkePop(), p.poprzednia);
        EXPECT_EQ(dmMain->PobierzSciezkeNast(), p.nastepna);
        // The names must reach the connection objects as well as the getters, since it is the
        // objects that get opened later.
        EXPECT_EQ(dmMain->dbGlowna->databaseName(), p.glowna);
        EXPECT_EQ(dmMain->dbPop->databaseName(), p.poprzednia);
        EXPECT_EQ(dmMain->dbNast->databaseName(), p.nastepna);
        EXPECT_EQ(dmMain->sHost, p.sHost);
        // sPlikBazy stays the bare path in each case, without the host prefix that the connection
        // name may carry.
        EXPECT_EQ(dmMain->sPlikBazy, plik);
        EXPECT_EQ(dmMain->PobierzNazweBazy(), QStringLiteral("Firma 2010"));
        EXPECT_TRUE(dmMain->PobierzSprawdzBaze());
        EXPECT_EQ(dmMain->PobierzRokBazy(), 2010);
        // Reading the row only prepares the connection; opening it is a separate step.
        EXPECT_FALSE(dmMain->dbGlowna->connected());
        // The shared query must be tied to the main connection and its transaction, not to those
        // of the neighbouring years.
        EXPECT_EQ(dmMain->queTemp->database(), dmMain->dbGlowna);
        EXPECT_EQ(dmMain->queTemp->transaction(), dmMain->tsnGlowna);
    }
}

TEST(Logowanie, OlderAdministrationDatabaseWithoutTheLaterColumns)
{
    sesja::Sesja s(true, false);
    // The columns are dropped before utworzDane(), so the session meets the old layout from its
    // first read.
    s.admin(QStringLiteral("ALTER TABLE AD_BAZY DROP SCIEZKA_POP, DROP SCIEZKA_NAST, DROP SPRAWDZ_BAZA, DROP ROK"));
    s.utworzDane();
    testenv::Responder boxes;
    dmMain->UstalBazaID(s.bazaId());
    dmMain->vPobierzBaze();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The columns that remain are still read: the path is the installation's company database, and
    // the absent ones give empty, false or 0 without a message.
    EXPECT_EQ(dmMain->PobierzSciezke(), s.inst.companyDb);
    EXPECT_TRUE(dmMain->PobierzSciezkePop().isEmpty());
    EXPECT_TRUE(dmMain->dbNast->databaseName().isEmpty());
    EXPECT_FALSE(dmMain->PobierzSprawdzBaze());
    EXPECT_EQ(dmMain->PobierzRokBazy(), 0);
}

TEST(Logowanie, CompanyRecordFromItsRow)
{
    sesja::Sesja s(true, false);
    // ID_US is set to null to show that it is read as 0, and the Polish letters check that text
    // comes through the database unharmed.
    s.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = 'Przedsiębiorstwo Żuraw', SKROT = 'Żuraw', NIP = '123-456-78-90', "
                           "MIEJSCOWOSC = 'Łódź', KOD_POCZT = '90-001', IMIE_2 = 'Maria', OSOBA_FIZYCZNA = 1, "
                           "ID_US = NULL, DATA_URODZENIA = '1970-03-04' WHERE ID = 0"));
    s.utworzDane();
    testenv::Responder boxes;
    dmMain->vPobierzFirme(0);
    // f is a copy of the record, so it does not follow later reads and has to be fetched again
    // after each vPobierzFirme().
    DaneFirmy f = dmMain->PobierzDaneFirmowe();
    EXPECT_EQ(f.sNazwa, QStringLiteral("Przedsiębiorstwo Żuraw"));
    EXPECT_EQ(f.sSkrot, QStringLiteral("Żuraw"));
    EXPECT_EQ(f.sNip, QStringLiteral("123-456-78-90"));
    EXPECT_EQ(f.sMiejscowosc, QStringLiteral("Łódź"));
    EXPECT_EQ(f.sKodPoczt, QStringLiteral("90-001"));
    EXPECT_EQ(f.sImie2, QStringLiteral("Maria"));
    EXPECT_TRUE(f.bOsobaFizyczna);
    EXPECT_EQ(f.iIdUs, 0);
    EXPECT_EQ(f.tDataUrodzenia.date(), QDate(1970, 3, 4));

    // OSOBA_FIZYCZNA counts only as 1; a company number without a row gives an empty record.
    s.admin(QStringLiteral("UPDATE AD_FIRMA SET OSOBA_FIZYCZNA = 0, ID_US = 7 WHERE ID = 0"));
    // The data is created anew so that the session starts after the update and reads the changed
    // row.
    s.utworzDane();
    dmMain->vPobierzFirme(0);
    EXPECT_FALSE(dmMain->PobierzDaneFirmowe().bOsobaFizyczna);
    EXPECT_EQ(dmMain->PobierzDaneFirmowe().iIdUs, 7);
    // The previous read left ID_US at 7. An absent row must therefore clear the record and not
    // merely skip the assignment, or 7 would still be there below.
    dmMain->vPobierzFirme(999);
    f = dmMain->PobierzDaneFirmowe();
    EXPECT_TRUE(f.sNazwa.isEmpty());
    EXPECT_EQ(f.iIdUs, 0);
    EXPECT_FALSE(f.tDataUrodzenia.isValid());
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Logowanie, ParametersOfTheCompanyDatabase)
{
    // Declared before the session, so it is destroyed after it and puts the date format back last.
    FormatDaty przywroc;
    sesja::Sesja s;
    // The start data leaves the date format and mask null: the defaults stay.
    ASSERT_TRUE(s.zalogujAdmina());
    EXPECT_EQ(dmMain->PobierzFormatDaty(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(sys::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(dmMain->PobierzMaska(), QStringLiteral("99/99/9999;1;_"));

    // The values differ from the defaults, for example 7 against a default length of 5, so a
    // parameter that was not read would show.
    s.firma(QStringLiteral("UPDATE KL_PARAMETRY SET DATA_FORMAT = 'yyyy-mm-dd', DATA_MASKA = '9999-99-99;1;_', "
                           "KOD_KONTR_DLUGOSC = 7, KOD_BANK_DLUGOSC = 4, ROZMIAR_CZCIONKA_GRID = 10 WHERE ID = 0"));
    s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET KOD_MIEJSCE_DLUGOSC = 3, KOD_PARAGRAF_DLUGOSC = NULL WHERE ID = 0"));
    testenv::Responder boxes;
    // Reads the parameters again within the same session; the new values must replace those loaded
    // at the login.
    dmMain->vPobierzParametry(true);
    EXPECT_EQ(dmMain->PobierzFormatDaty(), QStringLiteral("yyyy-mm-dd"));
    // The format is kept in two places, the session and the process-wide setting, and both have to
    // change together.
    EXPECT_EQ(sys::shortDateFormat(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(dmMain->PobierzMaska(), QStringLiteral("9999-99-99;1;_"));
    EXPECT_EQ(dmMain->PobierzJV_KontrKodDlugosc(), 7);
    EXPECT_EQ(dmMain->PobierzJV_BankKodDlugosc(), 4);
    EXPECT_EQ(dmMain->PobierzRozmiarCzcionkiGrid(), 10);
    EXPECT_EQ(dmMain->PobierzJV_MiejsceKodDlugosc(), 3);
    // A null length falls back to 5, although KOD_MIEJSCE_DLUGOSC in the same row is read as 3:
    // the default applies per column, not per row.
    EXPECT_EQ(dmMain->PobierzJV_ParagrafKodDlugosc(), 5);
    // The updates above do not touch this value, so it shows what the parameter holds without
    // them.
    EXPECT_EQ(dmMain->PobierzJV_KontrKodStart(), 8000);

    // Without reading the database every value is back at its default.
    dmMain->vPobierzParametry(false);
    // The reset must undo what the previous call loaded: the format goes back from yyyy-mm-dd, and
    // the lengths 7 and 3 both return to 5.
    EXPECT_EQ(sys::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(dmMain->PobierzJV_KontrKodDlugosc(), 5);
    EXPECT_EQ(dmMain->PobierzJV_MiejsceKodDlugosc(), 5);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Logowanie, CompanyDatabaseWithoutParameterTablesKeepsTheDefaultsSilently)
{
    FormatDaty przywroc;
    sesja::Sesja s;
    // A format other than the default shows later that KL_PARAMETRY is still read when the other
    // table is gone.
    s.firma(QStringLiteral("UPDATE KL_PARAMETRY SET DATA_FORMAT = 'yyyy-mm-dd' WHERE ID = 0"));
    // An older database had neither the table nor the procedures and triggers that now read it.
    const QString sZalezne = s.firmaWartosc(QStringLiteral(
        "WITH RECURSIVE Z (NAZWA, RODZAJ, POZIOM) AS ("
        " SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME), RDB$DEPENDENT_TYPE, 0 FROM RDB$DEPENDENCIES"
        "  WHERE RDB$DEPENDED_ON_NAME = 'JV_PARAMETRY' AND RDB$DEPENDENT_TYPE IN (1, 2, 5)"
        " UNION ALL"
        " SELECT TRIM(D.RDB$DEPENDENT_NAME), D.RDB$DEPENDENT_TYPE, Z.POZIOM + 1 FROM RDB$DEPENDENCIES D JOIN Z ON D.RDB$DEPENDED_ON_NAME = Z.NAZWA"
        "  WHERE D.RDB$DEPENDENT_TYPE IN (1, 2, 5) AND TRIM(D.RDB$DEPENDENT_NAME) <> Z.NAZWA AND Z.POZIOM < 8)"
        " SELECT LIST(DISTINCT RODZAJ || ':' || NAZWA, ',') FROM Z")).toString();
    // The query gives "type:name" pairs joined by commas, with an object found at several levels
    // listed once; its level limit stops objects that use each other from recursing without end.
    // With no dependents the text is empty, and skipping empty parts gives an empty list instead
    // of one blank entry.
    QStringList zalezne = sZalezne.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An object can be dropped only when nothing else uses it, so each round removes those that
    // have become free. If A is used by B, B goes first and A follows. The limit of 20 ends the
    // loop when something can never be dropped.
    for (int runda = 0; runda < 20 && !zalezne.isEmpty(); ++runda) {
        // Iterates over a copy, because removeOne() below changes the list during the loop.
        for (const QString &z : QStringList(zalezne)) {
            // The name is everything after the first colon, so a colon inside a name would not cut
            // it short.
            const QString rodzaj = z.section(QLatin1Char(':'), 0, 0), nazwa = z.section(QLatin1Char(':'), 1);
            // The query admits only types 1, 2 and 5, so whatever is neither a view nor a trigger
            // here is a procedure.
            const QString polecenie = rodzaj == QLatin1String("1") ? QStringLiteral("DROP VIEW ")
                                      : rodzaj == QLatin1String("2") ? QStringLiteral("DROP TRIGGER ")
                                                                     : QStringLiteral("DROP PROCEDURE ");
            try {
                s.firma(polecenie + fb::quoteIdentifier(nazwa));
                // Reached only when the drop succeeded; an exception skips it and leaves the
                // object for the next round.
                zalezne.removeOne(z);
            } catch (const fb::Error &) {
                // Another object still uses it; it goes in a later round.
            }
        }
    }
    // Any object left here would still depend on the table and make the DROP TABLE below fail; the
    // message lists the remaining ones.
    ASSERT_TRUE(zalezne.isEmpty()) << zalezne.join(QLatin1Char(',')).toStdString();
    s.firma(QStringLiteral("DROP TABLE JV_PARAMETRY"));
    s.firma(QStringLiteral("ALTER TABLE KL_PARAMETRY DROP ROZMIAR_CZCIONKA_GRID"));
    testenv::Responder boxes;
    ASSERT_TRUE(s.zalogujAdmina());
    EXPECT_EQ(dmMain->PobierzFormatDaty(), QStringLiteral("yyyy-mm-dd"));
    // The dropped column gives the default 8, while the date format from the same row is still
    // read: one missing column does not lose the others.
    EXPECT_EQ(dmMain->PobierzRozmiarCzcionkiGrid(), 8);
    EXPECT_EQ(dmMain->PobierzJV_MiejsceKodDlugosc(), 5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST(Logowanie, PeriodFollowsTheMonthAndStopsAtTheFiscalYearsEnd)
{
    struct Przypadek {
        const char *nazwa;
        int rokGrudnia;     // ROK of row 12
        bool bezMaja;       // row 5 removed
        int okres;
        QString nazwaOkresu; // from the rows when empty
        QDate data;
    };
    // The date expected whenever the login leaves the working date alone; the first case is the
    // one that moves it.
    const QDate dzien(2010, 5, 12);
    // With 2009 in row 12, the date 2010-05-12 lies past the year's end, so the period becomes 12
    // and the date 2009-12-31. With 2010 or 2011 the month decides and gives period 5. Without row
    // 5 the period is 0 and the date stays, even though row 12 again says 2009.
    const Przypadek przypadki[] = {
        {"working date after the fiscal year", 2009, false, 12, QString(), QDate(2009, 12, 31)},
        {"working date inside the fiscal year", 2010, false, 5, QString(), dzien},
        {"fiscal year later than the date", 2011, false, 5, QString(), dzien},
        {"month without a row", 2009, true, 0, QStringLiteral("Wszystkie - nieokreślony"), dzien},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        sesja::Sesja s;
        // The rows are changed before the login, because it is the login that works out the period
        // and the date.
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = ? WHERE ID = 12"), {p.rokGrudnia});
        if (p.bezMaja)
            s.firma(QStringLiteral("DELETE FROM JV_ROK_OBRACHUNKOWY WHERE ID = 5"));
        QString nazwa = p.nazwaOkresu;
        // The expected name is taken from the table itself, so the test does not depend on how the
        // periods are named. The case with period 0 gives its name outright.
        if (nazwa.isEmpty())
            nazwa = s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {p.okres}).toString();
        testenv::Responder boxes;
        ASSERT_TRUE(s.zalogujAdmina());
        EXPECT_EQ(dmMain->PobierzOkresJV(), p.okres);
        EXPECT_EQ(dmMain->PobierzNazweOkresuJV(), nazwa);
        // The working date carries no time of day: it is compared as midnight.
        EXPECT_EQ(dmMain->PobierzProgramData(), QDateTime(p.data, QTime(0, 0)));
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST(Logowanie, NamedParametersOfTheInstallation)
{
    sesja::Sesja s(true, false);
    // One row receives both a date and a number; the reads of parJV_KontrKodStart below show that
    // each typed getter takes its own column.
    s.admin(QStringLiteral("UPDATE AD_PARAMETRY SET PAR_DATE = '2010-06-30 00:00:00', PAR_VAR = 12.5 WHERE ID = 102"));
    s.admin(QStringLiteral("UPDATE AD_PARAMETRY SET AKTYWNY = 0 WHERE ID = 104"));
    s.utworzDane();
    testenv::Responder boxes;
    // A default that differs from the stored 2010-06-30, so a date read from the row cannot be
    // mistaken for the fallback.
    const QDateTime brak(QDate(2000, 1, 1), QTime(0, 0));

    // WERSJA is the schema's row (ID 0), not a setting.
    EXPECT_EQ(dmMain->sPobierzParametr(QStringLiteral("WERSJA"), QStringLiteral("domyślny")), QStringLiteral("domyślny"));
    EXPECT_EQ(dmMain->sPobierzParametr(QStringLiteral("parFormatDaty"), QString()), QStringLiteral("dd/mm/yyyy"));
    // The defaults passed in these calls are negative, so a stored value such as 10 is easy to
    // tell from a fallback.
    EXPECT_EQ(dmMain->iPobierzParametr(QStringLiteral("parKopiaDni"), -1), 10);
    EXPECT_EQ(dmMain->iPobierzParametr(QStringLiteral("parJV_BankKodDlugosc"), -1), -1); // inactive
    EXPECT_EQ(dmMain->iPobierzParametr(QStringLiteral("parNieMaTakiego"), -2), -2);
    EXPECT_EQ(dmMain->iPobierzParametr(QStringLiteral("parkopiadni"), -1), -1); // keys are exact
    EXPECT_EQ(dmMain->tPobierzParametr(QStringLiteral("parJV_KontrKodStart"), brak), QDateTime(QDate(2010, 6, 30), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(dmMain->dPobierzParametr(QStringLiteral("parJV_KontrKodStart"), -1.0), 12.5);
    // The schema's row is hidden from the date getter too, not just from the text one.
    EXPECT_EQ(dmMain->tPobierzParametr(QStringLiteral("WERSJA"), brak), brak);
    EXPECT_EQ(boxes.count(), 0);

    // A failing read names its operation and gives the default.
    dmMain->dbRodzic->close();
    // The administration connection was closed just above, so the same key that gave 10 earlier
    // now gives the default.
    EXPECT_EQ(dmMain->iPobierzParametr(QStringLiteral("parKopiaDni"), -1), -1);
    // Asserted, because the next check reads the last box and needs one to exist. The earlier
    // fallbacks showed none: only a failed read is reported, not a missing or inactive parameter.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("ERROR dmMain->iPobierzParametr(...)\n\n")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(dmMain->sPobierzParametr(QStringLiteral("parFormatDaty"), QStringLiteral("x")), QStringLiteral("x"));
    // The text now names the other getter, so the second failure showed a box of its own.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("ERROR dmMain->sPobierzParametr(...)\n\n")));
}

} // namespace
