// Login and session state: the user, the company database and its neighbours, the company
// record, the parameters, the accounting period and the named installation parameters.

#include "corelib/cdane.h"

#include <fb/error.h>
#include <sys/formats.h>
#include <sys/passwords.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDate>
#include <QTime>
#include <optional>

namespace {

// The value of a column that an older database may not have; nothing when absent.
std::optional<fb::SqlField> kolumna(const fb::Sql &sql, const QString &nazwa)
{
    // A column missing from the result shows as a negative index, so it is tested before field()
    // is called with it.
    const int i = sql.fieldIndex(nazwa);
    if (i < 0)
        return std::nullopt;
    return sql.field(i);
}

// False both for a column the table lacks and for one that is NULL, so callers treat the two alike
// and keep what they had.
bool jestNiepusta(const std::optional<fb::SqlField> &pole)
{
    return pole && !pole->isNull();
}

} // namespace

// Loads the user m_uzytkownikId into m_login, m_imie and m_nazwisko, with bSprawdz proving the
// password first. The three members are assigned only after the checks, so a user who fails one
// leaves the previous values in place.
bool TdmMain::vPobierzUzytkownika(const QString &sHaslo, bool bSprawdz)
{
    try {
        const int id = m_uzytkownikId;
        // Without the comparison only a user proved earlier in this session is loaded again.
        if (!bSprawdz && !m_sprawdzeniUzytkownicy.contains(id))
            return false;
        // The session's administration transaction keeps the snapshot of its start, which may
        // be long before the login; the user, his state and his grants are read as they are now.
        fb::Transaction odczyt(dbRodzic);
        odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                          QStringLiteral("read")});
        // The transaction only reads and is never committed here, so ending it with a rollback
        // loses nothing.
        odczyt.setDefaultAction(fb::Transaction::Action::Rollback);
        // Declared after odczyt, so on every early return the statement is destroyed before the
        // transaction it runs in.
        std::unique_ptr<fb::Sql> sql = TdmMain::sqlOtworz(dbRodzic, &odczyt,
                                                   QStringLiteral("SELECT * FROM AD_UZYTKOWNICY WHERE ID = :ID"), {id}, false);
        if (!sql || sql->eof() || sql->fieldByName(QStringLiteral("ID")).isNull())
            return false;

        const fb::SqlField haslo = sql->fieldByName(QStringLiteral("HASLO"));
        const QString zapisane = haslo.isNull() ? QString() : haslo.asString();
        QString skrot;
        if (bSprawdz) {
            // The callback only keeps the string it is given in skrot. Saving it waits until the
            // remaining checks have passed and the row has been read.
            if (!sys::provePassword(zapisane, sHaslo, [&skrot](const QString &s) { skrot = s; }))
                return false;
            // The built-in administrator is never locked out; everyone else must be active
            // and hold access to the chosen database.
            if (id != 0) {
                if (sql->fieldByName(QStringLiteral("AKTYWNY")).asInteger() != 1)
                    return false;
                // The grant is looked up for m_bazaId, so the database must already be chosen when
                // a user other than 0 is checked. No matching row gives a count of 0 and the login
                // is refused.
                std::unique_ptr<fb::Sql> dostep = TdmMain::sqlOtworz(
                    dbRodzic, &odczyt,
                    QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE BAZA_ID = :BAZA_ID AND UZYTKOWNIK_ID = :UZYTKOWNIK_ID"),
                    {m_bazaId, id}, false);
                if (!dostep || dostep->field(0).asInteger() < 1)
                    return false;
            }
            // Reached only after the password, the active flag and the grant have passed. This
            // entry lets a later call with bSprawdz false load the user without a password, so it
            // must not move above those checks. The contains test keeps an id from being listed
            // twice.
            if (!m_sprawdzeniUzytkownicy.contains(id))
                m_sprawdzeniUzytkownicy << id;
        }

        m_login = sql->fieldByName(QStringLiteral("LOGIN")).asString();
        m_imie = sql->fieldByName(QStringLiteral("IMIE")).asString();
        m_nazwisko = sql->fieldByName(QStringLiteral("NAZWISKO")).asString();
        // Nothing more is needed from the row, so the statement is released before
        // vZapiszSkrotHasla runs.
        sql.reset();

        // Empty when bSprawdz is false or when the callback was not called; then there is nothing
        // to save.
        if (!skrot.isEmpty())
            vZapiszSkrotHasla(id, skrot);
        return true;
    } catch (const std::exception &e) {
        // An exception also ends in false, but with a message; a failed check returns false
        // silently and leaves it to the caller to tell the user.
        ui::showMessage(QStringLiteral(" dmMain->vPobierzUzytkownika(...) \n\n") + ui::failureText(e));
        return false;
    }
}

QString TdmMain::sWersjaBazyAdminWymagana()
{
    return QStringLiteral("4.1.17.05");
}

// True only when the version in row 0 of AD_PARAMETRY was read and is not below the required one.
// A failed read, no row, NULL and a blank value all give false. sKomunikat may be null; it is
// written only when the answer is false.
bool TdmMain::bBazaAdminAktualna(QString *sKomunikat)
{
    QString wersja;
    QString blad;
    try {
        // A fresh read-committed transaction sees a version that another program has committed
        // since the session's administration transaction started.
        fb::Transaction odczyt(dbRodzic);
        odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                          QStringLiteral("read")});
        odczyt.setDefaultAction(fb::Transaction::Action::Rollback);
        fb::Sql sql(dbRodzic, &odczyt);
        sql.setSql(QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0"));
        sql.execQuery();
        if (!sql.eof() && !sql.field(0).isNull())
            wersja = sql.field(0).asString().trimmed();
        sql.close();
    } catch (const std::exception &e) {
        // Kept rather than shown, because the text reaches the user through sKomunikat. A
        // non-empty blad also selects the message about a failed read instead of the one about an
        // old version.
        blad = ui::failureText(e);
    }
    // Versions are written with two-digit parts, so they order as text; none is the oldest.
    if (blad.isEmpty() && !wersja.isEmpty() && wersja >= sWersjaBazyAdminWymagana())
        return true;
    if (sKomunikat) {
        *sKomunikat = blad.isEmpty()
                          ? QStringLiteral("Baza administracyjna jest w wersji %1, starszej niż wymagana przez program (%2).")
                                .arg(wersja.isEmpty() ? QStringLiteral("nieokreślonej") : wersja, sWersjaBazyAdminWymagana())
                          : QStringLiteral("Nie można odczytać wersji bazy administracyjnej.\n\n") + blad;
        *sKomunikat += QStringLiteral("\n\nUruchom program Administrator i zaloguj się w nim, aby zaktualizować bazę "
                                      "administracyjną.\nLogowanie zostało przerwane.");
    }
    return false;
}

bool TdmMain::vPobierzUzytkownika2(const char *sHaslo, bool bSprawdz)
{
    // A null pointer becomes an empty password, and the bytes are taken as UTF-8.
    return vPobierzUzytkownika(sHaslo ? QString::fromUtf8(sHaslo) : QString(), bSprawdz);
}

// Reads the row of m_bazaId into the session, then gives the main, previous-year and next-year
// connections their names. The two steps have separate try blocks, so the connections are closed
// and renamed even when reading the row failed.
void TdmMain::vPobierzBaze()
{
    // The neighbour paths are assigned below only when their columns hold a value. Without
    // clearing them first, a database with no previous or next year would keep the neighbours of
    // the one chosen before it.
    m_sciezkaPop.clear();
    m_sciezkaNast.clear();
    try {
        fb::Sql sql(dbRodzic, tsnRodzic);
        sql.setSql(QStringLiteral("SELECT * FROM AD_BAZY WHERE ID = :ID"));
        sql.paramByName(QStringLiteral("ID")).setValue(m_bazaId);
        sql.execQuery();

        const QString sciezka = sql.fieldByName(QStringLiteral("SCIEZKA")).asString();
        // This stays the bare file path, while m_sciezka also carries the host. With SIECIOWA 1,
        // HOST "serwer" and SCIEZKA "/dane/firma.fdb", sPlikBazy is "/dane/firma.fdb" and
        // m_sciezka is "serwer:/dane/firma.fdb". The backup code takes the file from the first and
        // the host from the second.
        sPlikBazy = sciezka;
        sHost = QStringLiteral("localhost");
        const auto pop = kolumna(sql, QStringLiteral("SCIEZKA_POP"));
        const auto nast = kolumna(sql, QStringLiteral("SCIEZKA_NAST"));
        if (sql.fieldByName(QStringLiteral("SIECIOWA")).asInteger() == 1) {
            const fb::SqlField host = sql.fieldByName(QStringLiteral("HOST"));
            if (!host.isNull())
                sHost = host.asString();
            // A null host stays empty before the colon, as the row has it.
            const QString przedrostek = host.asString() + QLatin1Char(':');
            m_sciezka = przedrostek + sciezka;
            // The neighbours have no host column of their own here; they are reached through the
            // same host as the main database.
            if (jestNiepusta(pop))
                m_sciezkaPop = przedrostek + pop->asString();
            if (jestNiepusta(nast))
                m_sciezkaNast = przedrostek + nast->asString();
        } else {
            sHost = QStringLiteral("localhost");
            m_sciezka = sciezka;
            if (jestNiepusta(pop))
                m_sciezkaPop = pop->asString();
            if (jestNiepusta(nast))
                m_sciezkaNast = nast->asString();
        }

        m_nazwaBazy = sql.fieldByName(QStringLiteral("NAZWA")).asString();
        // Reset for each database, because only a SPRAWDZ_BAZA of 1 turns it on; an absent column
        // leaves it off.
        m_sprawdzBaze = false;
        const auto sprawdz = kolumna(sql, QStringLiteral("SPRAWDZ_BAZA"));
        if (sprawdz && sprawdz->asInteger() == 1)
            m_sprawdzBaze = true;
        if (const auto rok = kolumna(sql, QStringLiteral("ROK")))
            m_rokBazy = rok->asInteger();
        sql.close();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->vPobierzBaze(...) \n\n") + ui::failureText(e));
    }

    // The connections take their new names closed; the login connects them afterwards.
    try {
        // The order matters: the transaction ends before its database closes, and each database is
        // closed before it is renamed. A database without a neighbour leaves that connection with
        // an empty name.
        tsnGlowna->setActive(false);
        dbGlowna->close();
        dbGlowna->setDatabaseName(m_sciezka);
        dbPop->close();
        dbPop->setDatabaseName(m_sciezkaPop);
        dbNast->close();
        dbNast->setDatabaseName(m_sciezkaNast);
        vPrzydzielDane(queTemp, dbGlowna, tsnGlowna, false);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->vPobierzBaze(...) \n\n") + ui::failureText(e));
    }
}

// Fills m_firma from the AD_FIRMA row iId. It reads in the shared tsnRodzic, not in a transaction
// of its own as the user's check does, so it shows the row as that transaction sees it.
void TdmMain::vPobierzFirme(int iId)
{
    try {
        fb::Sql sql(dbRodzic, tsnRodzic);
        sql.setSql(QStringLiteral("SELECT * FROM AD_FIRMA WHERE ID = :ID"));
        sql.paramByName(QStringLiteral("ID")).setValue(iId);
        sql.execQuery();
        // Filled member by member, so an error keeps what was read before it.
        auto tekst = [&sql](const char *nazwa) { return sql.fieldByName(QLatin1String(nazwa)).asString(); };
        auto liczba = [&sql](const char *nazwa) { return sql.fieldByName(QLatin1String(nazwa)).asInteger(); };
        m_firma.sNazwa = tekst("NAZWA");
        m_firma.sSkrot = tekst("SKROT");
        m_firma.sNip = tekst("NIP");
        m_firma.sRegon = tekst("REGON");
        m_firma.sMiejscowosc = tekst("MIEJSCOWOSC");
        m_firma.sUlica = tekst("ULICA");
        m_firma.sKodPoczt = tekst("KOD_POCZT");
        m_firma.sPoczta = tekst("POCZTA");
        m_firma.sBudynek = tekst("BUDYNEK");
        m_firma.sLokal = tekst("LOKAL");
        m_firma.sTelefon = tekst("TELEFON");
        m_firma.sWww = tekst("WWW");
        m_firma.sEmail = tekst("EMAIL");
        m_firma.iWojewodztwoId = liczba("WOJEWODZTWO_ID");
        m_firma.iPowiatId = liczba("POWIAT_ID");
        m_firma.iGminaId = liczba("GMINA_ID");
        m_firma.sPesel = tekst("PESEL");
        m_firma.sImie = tekst("IMIE");
        m_firma.sImie2 = tekst("IMIE_2");
        m_firma.sNazwisko = tekst("NAZWISKO");
        const fb::SqlField urodzenie = sql.fieldByName(QStringLiteral("DATA_URODZENIA"));
        // A NULL birth date becomes an invalid QDateTime, which callers can test with isValid().
        m_firma.tDataUrodzenia = urodzenie.isNull() ? QDateTime() : urodzenie.asDateTime();
        m_firma.bOsobaFizyczna = liczba("OSOBA_FIZYCZNA") == 1;
        m_firma.iIdUs = liczba("ID_US");
        sql.close();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("ERROR IN SELECTING  dmMain->vPobierzFirme(...) \n\n") + ui::failureText(e));
    }
}

// Sets the defaults first, then lets KL_PARAMETRY and JV_PARAMETRY of the main database override
// them. With bCzytajBaze false only the defaults apply and no connection is needed.
void TdmMain::vPobierzParametry(bool bCzytajBaze)
{
    m_formatDaty = QStringLiteral("dd/mm/yyyy");
    // Applied here as well as at the end, so the default format is already in force while the
    // tables are read.
    sys::setShortDateFormat(m_formatDaty);
    // The mask has the layout of dd/mm/yyyy, two, two and four digits, so the two defaults have to
    // change together.
    m_maska = QStringLiteral("99/99/9999;1;_");
    m_kontrKodStart = 8000;
    m_kontrKodDlugosc = 5;
    m_bankKodDlugosc = 5;
    m_miejsceKodDlugosc = 5;
    m_paragrafKodDlugosc = 5;
    try {
        if (bCzytajBaze) {
            // The target is touched only when the column exists and is not NULL; this is how a
            // default survives an older table or an unfilled setting.
            auto tekst = [](const fb::Sql &sql, const char *nazwa, QString &cel) {
                const auto pole = kolumna(sql, QLatin1String(nazwa));
                if (jestNiepusta(pole))
                    cel = pole->asString();
            };
            auto liczba = [](const fb::Sql &sql, const char *nazwa, int &cel) {
                const auto pole = kolumna(sql, QLatin1String(nazwa));
                if (jestNiepusta(pole))
                    cel = pole->asInteger();
            };
            // A null result skips the whole table, and the values set above stay.
            if (auto kl = TdmMain::sqlOtworz(dbGlowna, tsnGlowna, QStringLiteral("SELECT * FROM KL_PARAMETRY WHERE ID=0"), {}, false)) {
                tekst(*kl, "DATA_MASKA", m_maska);
                tekst(*kl, "DATA_FORMAT", m_formatDaty);
                liczba(*kl, "KOD_KONTR_DLUGOSC", m_kontrKodDlugosc);
                liczba(*kl, "KOD_BANK_DLUGOSC", m_bankKodDlugosc);
                liczba(*kl, "ROZMIAR_CZCIONKA_GRID", m_rozmiarCzcionki);
            }
            if (auto jv = TdmMain::sqlOtworz(dbGlowna, tsnGlowna, QStringLiteral("SELECT * FROM JV_PARAMETRY WHERE ID=0"), {}, false)) {
                liczba(*jv, "KOD_MIEJSCE_DLUGOSC", m_miejsceKodDlugosc);
                liczba(*jv, "KOD_PARAGRAF_DLUGOSC", m_paragrafKodDlugosc);
            }
        }
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" ERROR IN SELECTING dmMain->vPobierzParametry(...)\n\n") + ui::failureText(e));
    }
    // Outside the try, so a format read before a later query failed still takes effect.
    sys::setShortDateFormat(m_formatDaty);
}

// Looks the period up by using the month number as the ID, then checks the working year against
// the fiscal year stored in row 12. It sets m_okres and m_nazwaOkresu, and moves m_programData
// only when the year is past the end.
void TdmMain::vUstalOkresJV(int iRok, int iMiesiac)
{
    try {
        fb::Sql sql(dbGlowna, tsnGlowna);
        sql.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = :ID"));
        sql.paramByName(QStringLiteral("ID")).setValue(iMiesiac);
        sql.execQuery();
        if (sql.eof()) {
            // Period 0 stands for no particular period; the working date is left as it is.
            m_okres = 0;
            m_nazwaOkresu = QStringLiteral("Wszystkie - nieokreślony");
        } else {
            m_okres = sql.field(0).asInteger();
            m_nazwaOkresu = sql.field(1).asString();
            // A working date past the database's fiscal year lands on its last month and day.
            std::unique_ptr<fb::Sql> grudzien = TdmMain::sqlOtworz(dbGlowna, tsnGlowna,
                                                            QStringLiteral("SELECT * FROM JV_ROK_OBRACHUNKOWY WHERE ID=12"), {}, false);
            if (grudzien && !grudzien->eof()) {
                const fb::SqlField rok = grudzien->fieldByName(QStringLiteral("ROK"));
                // For iRok 2025 and iMiesiac 3 with ROK 2024 in row 12, period 3 found above is
                // replaced by 12 and the working date becomes 31 December 2024. An equal or
                // earlier working year, or a NULL ROK, keeps the period found by month.
                if (!rok.isNull() && rok.asInteger() < iRok) {
                    m_okres = 12;
                    m_nazwaOkresu = grudzien->fieldByName(QStringLiteral("NAZWA")).asString();
                    m_programData = QDateTime(QDate(rok.asInteger(), 12, 31), QTime(0, 0));
                }
            }
        }
        sql.close();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vUstalOkresJV(...) \n\n") + ui::failureText(e));
    }
}

namespace {

// The active parameter row of a key, when it is a real parameter (ID above 0: the version row
// with ID 0 is the schema's, not a setting).
template <class T, class Odczyt>
T pobierzParametr(CSesja &dm, const char *operacja, const char *kolumna, const QString &sKlucz,
                  const T &domyslny, Odczyt odczyt)
{
    // Starting from the default covers a key with no active row and a first row whose ID is not
    // above 0.
    T wynik = domyslny;
    try {
        fb::Sql sql(dm.dbRodzic, dm.tsnRodzic);
        // A column name cannot be a bound parameter, so it is put into the text; it must stay a
        // literal from the getters below. The key is data and is bound.
        sql.setSql(QStringLiteral("SELECT ID, %1 FROM AD_PARAMETRY WHERE AKTYWNY = 1 AND SKROT = :SKROT")
                       .arg(QLatin1String(kolumna)));
        sql.paramByName(QStringLiteral("SKROT")).setValue(sKlucz);
        sql.execQuery();
        if (!sql.eof() && sql.field(0).asInteger() > 0)
            wynik = odczyt(sql.field(1));
        sql.close();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("ERROR dmMain->%1(...)\n\n").arg(QLatin1String(operacja)) + ui::failureText(e));
        // Needed because an exception can come after wynik was assigned, for instance from
        // close(); the caller then still gets the default.
        wynik = domyslny;
    }
    return wynik;
}

} // namespace

QString CSesja::sPobierzParametr(const QString &sKlucz, const QString &sDomyslny)
{
    // The first literal names the getter in the error message, the second is the column to read.
    // The default replaces a missing row, not a NULL: a row with a NULL PAR_STRING gives what
    // asString makes of it.
    return pobierzParametr<QString>(*this, "sPobierzParametr", "PAR_STRING", sKlucz, sDomyslny,
                                    [](const fb::SqlField &f) { return f.asString(); });
}

int CSesja::iPobierzParametr(const QString &sKlucz, int iDomyslny)
{
    return pobierzParametr<int>(*this, "iPobierzParametr", "PAR_INT", sKlucz, iDomyslny,
                                [](const fb::SqlField &f) { return f.asInteger(); });
}

QDateTime CSesja::tPobierzParametr(const QString &sKlucz, const QDateTime &tDomyslny)
{
    // A found row with a NULL PAR_DATE gives an invalid QDateTime, not tDomyslny, so callers that
    // rely on the default must still test the result.
    return pobierzParametr<QDateTime>(*this, "tPobierzParametr", "PAR_DATE", sKlucz, tDomyslny,
                                      [](const fb::SqlField &f) { return f.isNull() ? QDateTime() : f.asDateTime(); });
}

double CSesja::dPobierzParametr(const QString &sKlucz, double dDomyslny)
{
    // The value is read as a decimal and only then turned into a double, so a setting such as 0.1
    // comes back as the nearest binary value and should not be compared for equality.
    return pobierzParametr<double>(*this, "dPobierzParametr", "PAR_VAR", sKlucz, dDomyslny,
                                   [](const fb::SqlField &f) { return f.asDecimal().toDouble(); });
}
