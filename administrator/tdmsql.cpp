/*
 * Holds the console's two Firebird connections, dbAdmin for the administrative database and dbBaza
 * for a company's, each with its own transaction, and the queries the lists are built on. Both
 * creation methods follow one path: close the connection, clear the way for the file, create the
 * database, run scripts through CBaza, and drop the result if a stage fails. They share slStatus,
 * iBledyTworzenia and sBladTworzenia, which each creation resets, and one log named by folder and
 * time stamp. The remaining methods connect the console's account, prepare an accounting year, and
 * pass passwords, searching and grid painting on to the sys and ui helpers.
 */
#include "tdmsql.h"
#include "cbaza.h"
#include "okresy.h"

#include <ui/dbgrid.h>
#include <ui/listcells.h>
#include <ui/quicksearch.h>
#include <fb/error.h>
#include <sys/settings.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/installation.h>
#include <sys/passwords.h>

// The destructor sets this back to null when it points to the module being destroyed.
TdmSql *dmSql = nullptr;

namespace {

// New databases take the server's default page size.
constexpr int kStronaSerwera = 0;

// The same key path is used under the machine's root and the user's root.
const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");

// The machine-wide values a user starts from, copied where the user has none yet. Secrets
// (the emergency password's hash among them) stay in the machine-wide settings only, and a
// clear one found under either root is first replaced by its hash.
void vKopiujUstawienia()
{
    sys::hashClearSecrets();
    // A failure here is swallowed: values copied before it stay, and the module starts with
    // whatever the user's key holds.
    try {
        sys::Registry maszyna(sys::Root::LocalMachine);
        if (!maszyna.openKeyReadOnly(kKluczKelm))
            return;
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        bool bOtwarty = false;
        for (const char *n : {"InstallPath", "Uzytkownik", "Baza", "ArchCoDni"}) {
            const QString nazwa = QLatin1String(n);
            if (sys::isSecretSetting(nazwa) || !maszyna.valueExists(nazwa))
                continue;
            // The user's key is opened once, at the first value that exists machine-wide; if it
            // cannot be opened, nothing is copied.
            if (!bOtwarty && !(bOtwarty = uzytkownik.openKey(kKluczKelm, true)))
                return;
            if (uzytkownik.valueExists(nazwa))
                continue;
            // Each value is written with the type it was read with, so a number does not turn into
            // text.
            switch (maszyna.valueType(nazwa)) {
            case sys::ValueType::Text: uzytkownik.writeString(nazwa, maszyna.readString(nazwa)); break;
            case sys::ValueType::Integer: uzytkownik.writeInteger(nazwa, maszyna.readInteger(nazwa)); break;
            case sys::ValueType::Binary: uzytkownik.writeBinaryData(nazwa, maszyna.readBinaryData(nazwa)); break;
            case sys::ValueType::None: break;
            }
        }
    } catch (...) {
    }
}

// Makes an SQL literal by doubling apostrophes: L'Art becomes 'L''Art'. It serves the CREATE USER
// statement, which takes no parameters, and the INSERT text written to the log.
QString sCytujTekst(const QString &tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The end of a log, for a failure box: the last lines are the ones that explain it.
QString sKoniecLogu(const QString &plik)
{
    // Returns an empty text when the log cannot be opened, so the failure box still appears
    // without it.
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray dane = f.readAll();
    // The cut is made in bytes, so the excerpt may begin in the middle of a line or of a
    // multi-byte character.
    if (dane.size() > 3000)
        dane = dane.right(3000);
    QString tekst = QString::fromUtf8(dane); // the log's texts are plain enough to show
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return tekst;
}

// One table and its columns as a comma-separated list. The list is split without trimming, so it
// must hold no spaces.
struct KolumnyTabeli {
    const char *tabela;
    const char *kolumny;
};

} // namespace

// The order matters: the queries are bound to dbAdmin and tsnTransakcja, so these must exist
// before vUtworzZbiory, and vKopiujUstawienia must run before vUstawSciezkiInstalacji, which reads
// InstallPath from the user's key that may only just have been filled.
TdmSql::TdmSql(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmSql"));
    dbAdmin = new fb::Database(this);
    dbAdmin->setObjectName(QStringLiteral("dbAdmin"));
    tsnTransakcja = new fb::Transaction(this);
    tsnTransakcja->setObjectName(QStringLiteral("tsnTransakcja"));
    // The transaction sees what others have committed, and with nowait a lock conflict is reported
    // at once instead of waiting.
    tsnTransakcja->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // This is the action vZamknijBaze triggers on an open transaction, so pending work in dbAdmin
    // is committed at closing.
    tsnTransakcja->setDefaultAction(fb::Transaction::Action::CommitRetaining);
    tsnTransakcja->setDefaultDatabase(dbAdmin);
    dbAdmin->setDefaultTransaction(tsnTransakcja);

    vKopiujUstawienia();

    dbBaza = new fb::Database(this);
    dbBaza->setObjectName(QStringLiteral("dbBaza"));
    tsnBaza = new fb::Transaction(this);
    tsnBaza->setObjectName(QStringLiteral("tsnBaza"));
    tsnBaza->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tsnBaza->setDefaultDatabase(dbBaza);
    dbBaza->setDefaultTransaction(tsnBaza);

    vUtworzZbiory();
    vUstawDomyslne();
    vUstawSciezkiInstalacji();
}

TdmSql::~TdmSql()
{
    // An exception leaving a destructor would end the program, so errors from closing stop here.
    try {
        vZamknijBaze(dbBaza, tsnBaza);
        vZamknijBaze(dbAdmin, tsnTransakcja);
    } catch (...) {
    }
    if (dmSql == this)
        dmSql = nullptr;
}

// Builds the administrative queries with their update objects and data sources. Nothing is opened
// here, so no connection is needed yet.
void TdmSql::vUtworzZbiory()
{
    // Names follow from the query's own: "queBazy" loses its first three letters and yields
    // "updBazy" and "dscBazy". The update object is made only when both a table and a place for
    // the pointer are given.
    auto zbior = [&](const char *nazwa, const QString &select, fb::UpdateSql **upd, fb::DataSource **dsc,
                     const KolumnyTabeli *tabela) {
        auto *q = new fb::Query(dbAdmin, tsnTransakcja, this);
        q->setObjectName(QLatin1String(nazwa));
        q->setSql(select);
        if (tabela && upd) {
            fb::UpdateSql::Table t;
            t.name = QLatin1String(tabela->tabela);
            t.columns = QString::fromLatin1(tabela->kolumny).split(QLatin1Char(','));
            // Who changed a row and when is set at every save: written, never compared.
            t.unchecked = {QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
                           QStringLiteral("DATA_ZMIANY")};
            auto *u = fb::UpdateSql::forTable(this, QStringLiteral("upd") + QString::fromLatin1(nazwa).mid(3), t);
            q->setUpdateObject(u);
            *upd = u;
        }
        if (dsc) {
            auto *d = new fb::DataSource(this);
            d->setObjectName(QStringLiteral("dsc") + QString::fromLatin1(nazwa).mid(3));
            d->setDataSet(q);
            *dsc = d;
        }
        return q;
    };
    static const KolumnyTabeli uzytkownicy{"AD_UZYTKOWNICY",
        "ID,LOGIN,HASLO,AKTYWNY,OPIS,IMIE,NAZWISKO,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY"};
    static const KolumnyTabeli uprawnienia{"AD_UPRAWNIENIA", "ID,NUMER,SYSTEM,AKTYWNY,NAZWA,OPIS,ZMIENIL,DATA_ZMIANY"};
    static const KolumnyTabeli bazy{"AD_BAZY",
        "ID,NAZWA,SCIEZKA,ROK,AKTYWNY,SIECIOWA,HOST,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,SCIEZKA_POP,SCIEZKA_NAST,SPRAWDZ_BAZA"};
    static const KolumnyTabeli firma{"AD_FIRMA",
        "ID,NAZWA,SKROT,NIP,REGON,MIEJSCOWOSC,ULICA,KOD_POCZT,POCZTA,BUDYNEK,LOKAL,TELEFON,WWW,EMAIL,OPIS,LOGO,ID_US,"
        "OSOBA_FIZYCZNA,KSIEGOWOSC_RODZAJ,DZIALALNOSC_RODZAJ,DATA_REJESTRACJI,DATA_ROZPOCZECIA_DZIAL,DODAL,DATA_DODANIA,"
        "ZMIENIL,DATA_ZMIANY,WOJEWODZTWO_ID,POWIAT_ID,GMINA_ID,PESEL,NAZWISKO,IMIE,IMIE_2,DATA_URODZENIA"};
    static const KolumnyTabeli parametry{"AD_PARAMETRY",
        "ID,AKTYWNY,SKROT,NAZWA,WARTOSC,TYP,PAR_DATE,PAR_INT,PAR_STRING,PAR_VAR"};
    // The query also selects LOGIN from the joined user table; it is missing here because a save
    // writes to AD_FORM alone. NAZWA is left out of the next list for the same reason.
    static const KolumnyTabeli formy{"AD_FORM",
        "ID,UZYTKOWNIK_ID,FORM,NAZWA,GRID_SETTINGS,OBRAZ,SQL,MAIN_SQL,WYSOKOSC,SZEROKOSC"};
    static const KolumnyTabeli formWork{"AD_FORM_WORK",
        "ID,ID_FORMY,ID_UZYTKOWNIKA,PODGLAD,EDYCJA,DOPIS,USUWANIE,SPECJALNE,UWAGI"};
    static const KolumnyTabeli us{"AD_URZAD_SKARBOWY",
        "ID,NIP,NAZWA,WOJEWODZTWO,MIEJSCOWOSC,POCZTA,KOD_POCZT,ULICA,BUDYNEK,LOKAL,TELEFON,DODAL,DATA_DODANIA"};

    queUzytkownicy = zbior("queUzytkownicy", QStringLiteral("SELECT * FROM AD_UZYTKOWNICY\nORDER BY LOGIN"),
                           &updUzytkownicy, &dscUzytkownicy, &uzytkownicy);
    queUprawnienia = zbior("queUprawnienia", QStringLiteral("SELECT * FROM AD_UPRAWNIENIA ORDER BY NUMER"),
                           &updUprawnienia, &dscUprawnienia, &uprawnienia);
    queBazy = zbior("queBazy", QStringLiteral("SELECT * FROM AD_BAZY\nORDER BY NAZWA, ROK"), &updBazy, &dscBazy, &bazy);
    // The company's own data is the single row with ID 0.
    queFirma = zbior("queFirma", QStringLiteral("SELECT * FROM AD_FIRMA WHERE ID = 0"), &updFirma, &dscFirma, &firma);
    // Parameters with an ID of 0 or below do not appear in the list.
    queParametry = zbior("queParametry", QStringLiteral("SELECT * FROM AD_PARAMETRY WHERE ID > 0\nORDER BY ID"),
                         &updParametry, &dscParametry, &parametry);
    queFormy = zbior("queFormy",
                     QStringLiteral("SELECT U.LOGIN, F.* FROM AD_FORM F\nJOIN AD_UZYTKOWNICY U ON F.UZYTKOWNIK_ID = U.ID\n"
                                    "ORDER BY F.FORM"),
                     &updFormy, &dscFormy, &formy);
    // As built, the query shows the rows of user 1; listing another user takes a new SQL text.
    queFormWork = zbior("queFormWork",
                        QStringLiteral("SELECT A.*, B.NAZWA FROM AD_FORM_WORK A JOIN AD_FORM B ON A.ID_FORMY = B.ID "
                                       "WHERE A.ID_UZYTKOWNIKA = 1 ORDER BY A.ID"),
                        &updFormWork, &dscFormWork, &formWork);
    // The collation puts names in Polish alphabetical order whatever the column's own collation
    // is.
    queUS = zbior("queUS", QStringLiteral("SELECT a.* FROM AD_URZAD_SKARBOWY a\n WHERE a.ID IS NOT NULL\nORDER BY a.NAZWA COLLATE PXW_PLK"),
                  &updUS, &dscUS, &us);
    // These two have no SQL, update object or data source; their text must be set before they are
    // opened.
    quePomoc = zbior("quePomoc", QString(), nullptr, nullptr, nullptr);
    queWybor = zbior("queWybor", QString(), nullptr, nullptr, nullptr);
    queAdmin = new fb::Sql(dbAdmin, tsnTransakcja, this);
    queAdmin->setObjectName(QStringLiteral("queAdmin"));
}

// Starting values until someone logs in. sUzytkownik is also what vUtworzRokObrachunkowy writes
// into DODAL.
void TdmSql::vUstawDomyslne()
{
    sUzytkownik = QStringLiteral("ADMIN");
    iRok = QDate::currentDate().year();
    bZalogowany = false;
}

// The current directory is used when the user's key cannot be opened or reading it throws.
void TdmSql::vUstawSciezkiInstalacji()
{
    QString folder = QDir::currentPath();
    try {
        sys::Registry reg(sys::Root::CurrentUser);
        if (reg.openKeyReadOnly(kKluczKelm))
            folder = reg.readString(QStringLiteral("InstallPath"));
    } catch (...) {
    }
    vUstawSciezkeInstalacji(folder);
}

// Changing the folder also takes a new time stamp, so later log lines go to a new file there.
void TdmSql::vUstawSciezkeInstalacji(const QString &sFolder)
{
    sSciezkaInstalacji = sFolder;
    sPlikKonfiguracji = sSciezkaInstalacji + QStringLiteral("/config.kcf");
    vNowyZnacznikCzasu();
}

// The stamp is precise to a second and stays the same until the next call. Calling this during a
// creation would split its log between two files.
void TdmSql::vNowyZnacznikCzasu()
{
    sZnacznikCzasu = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

QString TdmSql::sPlikLoguImportu() const
{
    return sSciezkaInstalacji + QStringLiteral("/import") + sZnacznikCzasu + QStringLiteral(".txt");
}

// With a folder set, T_ADMIN becomes folder/T_ADMIN.sql; without one the bare name is returned,
// with no extension.
QString TdmSql::sSkrypt(const QString &sNazwa) const
{
    return sFolderSkryptow.isEmpty() ? sNazwa : sFolderSkryptow + QLatin1Char('/') + sNazwa + QStringLiteral(".sql");
}

// Takes the next value from a generator in the company database. Firebird does not give generator
// values back on rollback, so gaps in the numbers are normal.
QString TdmSql::sPobierzGenerator(const QString &sGenerator)
{
    return QString::number(fb::generatorNext(*dbBaza, *tsnBaza, sGenerator));
}

// A log that cannot be written does not stop the work: the error goes out through the signal only
// and is not added to slStatus.
void TdmSql::vDopiszLogImportu(const QString &sTekst)
{
    QString blad;
    if (!bDopiszDoLogu(sPlikLoguImportu(), sTekst + QLatin1Char('\n'), &blad))
        emit statusDodany(blad);
}

void TdmSql::vDodajStatus(const QString &sLinia)
{
    // The line is stored before the signal, so a receiver that reads slStatus already finds it
    // there.
    slStatus << sLinia;
    emit statusDodany(sLinia);
}

// A server database is named host:path, a local one by its path alone. bPrzygotujPlik and
// bDodajUzytkownikaSerwera split the name again and take an empty host to mean a local database.
QString TdmSql::sNazwaPolaczenia(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    return bLokalna ? sSciezka : sHost + QLatin1Char(':') + sSciezka;
}

QStringList TdmSql::parametrySysdba(bool bLokalna, const QString &sHaslo) const
{
    QStringList p{QStringLiteral("user_name=SYSDBA")};
    // The embedded engine checks no password; a server does.
    if (!bLokalna && !sHaslo.isEmpty())
        p << QStringLiteral("password=") + sHaslo;
    // The connection's character set matches the WIN1250 the databases are created with, so Polish
    // letters pass through unchanged.
    p << QStringLiteral("lc_ctype=WIN1250");
    return p;
}

// The transaction has to end before its connection closes. Errors are left to the caller, and the
// creation methods answer them with forceClose.
void TdmSql::vZamknijBaze(fb::Database *db, fb::Transaction *tr)
{
    if (tr->inTransaction())
        tr->endByDefaultAction();
    db->close();
}

// Decides whether a new database may take this name. The callers close their connection first, so
// that this program does not hold the file it may have to delete. False means refused, with the
// reason in sBladTworzenia; a file that cannot be deleted raises an exception instead.
bool TdmSql::bPrzygotujPlik(const QString &sNazwa)
{
    QString host, sciezka;
    fb::Database::splitName(sNazwa, &host, &sciezka);
    // A file on another host cannot be looked at from here, so only local names are checked.
    if (!host.isEmpty() || !QFileInfo::exists(sciezka))
        return true;
    bool bTak = false;
    // The callback goes before the message box; with neither of them the answer stays no and the
    // existing file is kept.
    if (czyZastapicPlik) {
        bTak = czyZastapicPlik(sciezka);
    } else if (bPokazujKomunikaty) {
        bTak = ui::MessageBox::show(nullptr, QStringLiteral(" Ostrzeżenie !!"),
                                    QStringLiteral("Wskazany plik lokalizacji bazy danych <") + sNazwa
                                        + QStringLiteral("> istnieje.\nCzy chcesz go zastąpić"),
                                    ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
               == ui::MessageBox::Button::Yes;
    }
    if (!bTak) {
        sBladTworzenia = QStringLiteral("Plik bazy danych %1 już istnieje.").arg(sciezka);
        return false;
    }
    if (!QFile::remove(sciezka))
        throw fb::Error(QStringLiteral("Nie można usunąć pliku %1.").arg(sciezka));
    return true;
}

namespace {

// What a creation reports when a statement failed: never success, the failure's own text
// and where the log is.
void vZglosNiepowodzenie(TdmSql &m, const QString &nazwa, const QString &pierwszyBlad)
{
    // In the second form the three texts are put in by one arg call, so a percent sign in the
    // error text is not mistaken for a placeholder.
    m.sBladTworzenia = pierwszyBlad.isEmpty()
                           ? QStringLiteral("Tworzenie bazy danych %1 nie powiodło się: błędów %2.\nSzczegóły w dzienniku %3")
                                 .arg(nazwa).arg(m.iBledyTworzenia).arg(m.sPlikLoguImportu())
                           : QStringLiteral("Tworzenie bazy danych %1 nie powiodło się:\n%2\nSzczegóły w dzienniku %3")
                                 .arg(nazwa, pierwszyBlad, m.sPlikLoguImportu());
    // Written before the box opens, so the log excerpt shown in it ends with this line.
    m.vDopiszLogImportu(QStringLiteral("Tworzenie bazy danych  nie powiodło się .......... FAILED"));
    if (m.bPokazujKomunikaty)
        ui::MessageBox::show(nullptr, QStringLiteral("Błąd"),
                             m.sBladTworzenia + QStringLiteral("\n\n") + sKoniecLogu(m.sPlikLoguImportu()),
                             ui::MessageBox::Icon::Error);
}

QString sWynik(bool ok)
{
    return ok ? QStringLiteral(" .......... OK") : QStringLiteral(" .......... FAILED");
}

} // namespace

// Drops a database whose creation failed. It is also called from exception handlers, so rollback,
// drop and close each have a handler of their own, and a failed drop falls back to closing and
// then to forceClose.
void TdmSql::vUsunNiedokonczona(fb::Database *db, fb::Transaction *tr)
{
    try {
        // Work still open is rolled back first, since the database is about to go; an error here
        // does not prevent the drop.
        if (tr->inTransaction())
            tr->rollback();
    } catch (...) {
    }
    if (!db->connected())
        return;
    // Taken before the drop because both log messages below need it.
    const QString nazwa = db->databaseName();
    try {
        db->dropDatabase();
        vDopiszLogImportu(QStringLiteral("Niedokończona baza danych ") + nazwa + QStringLiteral(" została usunięta."));
    } catch (const std::exception &e) {
        vDopiszLogImportu(QStringLiteral("Nie można usunąć niedokończonej bazy danych ") + nazwa + QStringLiteral(".\n")
                          + fb::errorText(e));
        try {
            db->close();
        } catch (...) {
            db->forceClose();
        }
    }
}

// Creates the administrative database in stages: T_ADMIN, the rights for KELM, T_START_ADMIN, the
// first password, and on a server the KELM account. On success dbAdmin stays connected as SYSDBA;
// vUstawPolaczenieAdmin switches it to the console's account. Go by the return value, because an
// early refusal or an exception can return false with iBledyTworzenia still 0.
bool TdmSql::bUtworzAdmin(bool bLokalna, const QString &sHaslo, const QString &sHost, const QString &sSciezka,
                          const QString &sFirebird)
{
    slStatus.clear();
    iBledyTworzenia = 0;
    sBladTworzenia.clear();
    const QString nazwa = sNazwaPolaczenia(bLokalna, sHost, sSciezka);
    bool bUtworzona = false;
    try {
        vZamknijBaze(dbAdmin, tsnTransakcja);
        dbAdmin->setDatabaseName(nazwa);
        dbAdmin->setParams(parametrySysdba(bLokalna, sHaslo));
        // The password is settled before bPrzygotujPlik, which may delete an existing file; a
        // missing password therefore costs no database. A starting password given for this run
        // takes precedence over the stored hash.
        const QString skrot = sHasloAdministratoraStartowe.isEmpty() ? sHashHaslaAdministratora()
                                                                     : sSkrotHasla(sHasloAdministratoraStartowe);
        if (skrot.isEmpty()) {
            sBladTworzenia = QStringLiteral("Nie ustawiono pierwszego hasła administratora (zmienna KELM_ADMIN_PASSWORD "
                                            "albo ustawienie HasloAdministratora).");
            if (bPokazujKomunikaty)
                ui::showMessage(sBladTworzenia);
            return false;
        }
        if (!bPrzygotujPlik(nazwa))
            return false;
        dbAdmin->createDatabase(kStronaSerwera, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        // Set only after createDatabase has succeeded, so the handler below never drops a database
        // this call did not create.
        bUtworzona = true;
        dbAdmin->setDefaultTransaction(tsnTransakcja);
        tsnTransakcja->start();
        // Declared outside the block because baza, which holds the first error, is gone by the
        // time it is reported.
        QString pierwszyBlad;
        {
            CBaza baza(this, dbAdmin, tsnTransakcja, sPlikLoguImportu());
            // Each stage builds on the one before: the first failure ends the creation.
            baza.bPrzerwijPrzyBledzie = true;
            if (bLokalna)
                baza.sprawdzMiejsce = sprawdzMiejsce;
            // The script must both report completion and leave the error count at zero; the later
            // stages run only then.
            const bool bSkrypt = baza.iWykonajSkrypt(sSkrypt(QStringLiteral("T_ADMIN"))) && baza.iBledy() == 0;
            vDodajStatus(QStringLiteral("Tworzenie bazy danych") + sWynik(bSkrypt));
            int bezAdmina = 0;
            if (bSkrypt) {
                baza.vNadajUprawnienia(QStringLiteral("KELM"));
                vDodajStatus(QStringLiteral("NADAWANIE UPRAWNIEŃ") + sWynik(baza.iBledy() == 0));
            }
            if (bSkrypt && baza.iBledy() == 0) {
                baza.vWczytajSkrypt(queAdmin, sSkrypt(QStringLiteral("T_START_ADMIN")));
                if (baza.iBledy() == 0) {
                    // The first password is kept only as a hash.
                    fb::Sql haslo(dbAdmin, tsnTransakcja);
                    haslo.setSql(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = :HASLO WHERE ID = 0"));
                    haslo.paramByName(QStringLiteral("HASLO")).setValue(skrot);
                    haslo.execQuery();
                    // Exactly one row must have been changed. If T_START_ADMIN brought no user
                    // with ID 0, the database would have no administrator password, so this counts
                    // as an error.
                    bezAdmina = haslo.rowsAffected() == 1 ? 0 : 1;
                    haslo.close();
                    tsnTransakcja->commitRetaining();
                    if (bezAdmina)
                        vDopiszLogImportu(QStringLiteral("Brak użytkownika ADMIN (ID 0) w AD_UZYTKOWNICY."));
                }
                vDodajStatus(QStringLiteral("Tworzenie danych startowych") + sWynik(baza.iBledy() == 0 && !bezAdmina));
            }
            // With no script errors but the administrator missing this gives 0 + 1 = 1, enough to
            // have the database dropped.
            iBledyTworzenia = baza.iBledy() + bezAdmina;
            // A script's own error takes precedence, as the missing user may be just its
            // consequence.
            pierwszyBlad = bezAdmina && baza.sPierwszyBlad().isEmpty()
                               ? QStringLiteral("Brak użytkownika ADMIN (ID 0) w AD_UZYTKOWNICY.")
                               : baza.sPierwszyBlad();
        }
        if (iBledyTworzenia > 0) {
            // The statement is closed before the transaction is rolled back and the database
            // dropped.
            queAdmin->close();
            vUsunNiedokonczona(dbAdmin, tsnTransakcja);
            vZglosNiepowodzenie(*this, nazwa, pierwszyBlad);
            return false;
        }
        // Comes last, when the database itself is complete, yet its failure still drops the
        // database. The method has already set sBladTworzenia and shown it, so nothing more is
        // reported here.
        if (!bDodajUzytkownikaSerwera(sFirebird, sHaslo)) {
            queAdmin->close();
            vUsunNiedokonczona(dbAdmin, tsnTransakcja);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        // The message is put together before the cleanup, which may meet errors of its own.
        sBladTworzenia = QStringLiteral("ERROR CREATING dbAdmin database MODULE dmSQL->bUtworzAdmin(...) \n\n") + ui::failureText(e);
        if (bUtworzona) {
            queAdmin->close();
            vUsunNiedokonczona(dbAdmin, tsnTransakcja);
        }
        if (bPokazujKomunikaty)
            ui::showMessage(sBladTworzenia);
        // If the ordinary close fails as well, the connection is forced shut so that dbAdmin can
        // be used for another attempt.
        try {
            vZamknijBaze(dbAdmin, tsnTransakcja);
        } catch (...) {
            dbAdmin->forceClose();
        }
        return false;
    }
}

// Makes sure the server has the KELM account that vUstawPolaczenieAdmin connects with. dbAdmin
// must already carry the database name, as the host is taken from it.
bool TdmSql::bDodajUzytkownikaSerwera(const QString &sFirebird, const QString &sHaslo)
{
    Q_UNUSED(sFirebird);
    QString host, sciezka;
    fb::Database::splitName(dbAdmin->databaseName(), &host, &sciezka);
    if (host.isEmpty())
        return true; // the embedded engine has no accounts to add
    const QString hasloKelm = sHasloAplikacji();
    if (hasloKelm.isEmpty()) {
        sBladTworzenia = QStringLiteral("Nie ustawiono hasła konta KELM (zmienna KELM_APP_PASSWORD albo ustawienie "
                                        "HasloAplikacji).");
        if (bPokazujKomunikaty)
            ui::showMessage(sBladTworzenia);
        return false;
    }
    try {
        // A separate connection and transaction, so the account is committed on its own and the
        // state of tsnTransakcja is not touched.
        fb::Database db;
        db.setDatabaseName(dbAdmin->databaseName());
        db.setParams(parametrySysdba(false, sHaslo));
        db.open();
        fb::Transaction tr(&db);
        fb::Sql sql(&db, &tr);
        // An account that exists already is kept as it is.
        sql.setSql(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = 'KELM'"));
        sql.execQuery();
        // For an existing account hasloKelm is not applied, so that account has to have the same
        // password already.
        const bool bIstnieje = sql.field(0).asInteger() > 0;
        sql.close();
        if (!bIstnieje) {
            // Account statements take no parameters; the password goes in as a quoted literal
            // and this text is never logged.
            sql.setSql(QStringLiteral("CREATE USER KELM PASSWORD ") + sCytujTekst(hasloKelm)
                       + QStringLiteral(" FIRSTNAME 'Konto' MIDDLENAME 'programów' LASTNAME 'KELM'"));
            sql.execQuery();
            sql.close();
        }
        tr.commit();
        db.close();
    } catch (const std::exception &e) {
        // The host is filled in before the failure text is added, so percent signs in that text
        // are left alone.
        sBladTworzenia = QStringLiteral("Nie można dodać użytkownika KELM do serwera %1.\n").arg(host) + ui::failureText(e);
        if (bPokazujKomunikaty)
            ui::showMessage(sBladTworzenia);
        return false;
    }
    vDodajStatus(QStringLiteral("Dodanie użytkownika KELM .......... "));
    return true;
}

// Creates a company database on dbBaza: T_WZOR, T_START_PARAM, rights for KELM, two indexes and,
// when bDaneStartowe is set, the start data. The stages share the error count in baza, and each
// group runs only while it is zero. On success the connection stays open with tsnBaza active.
bool TdmSql::bUtworzBazeFirmy(bool bLokalna, const QString &sHaslo, const QString &sHost, const QString &sSciezka,
                              bool bDaneStartowe)
{
    slStatus.clear();
    iBledyTworzenia = 0;
    sBladTworzenia.clear();
    const QString nazwa = sNazwaPolaczenia(bLokalna, sHost, sSciezka);
    bool bUtworzona = false;
    try {
        vZamknijBaze(dbBaza, tsnBaza);
        dbBaza->setDatabaseName(nazwa);
        // Comes after closing dbBaza and before creating. A refusal returns with nothing created,
        // so there is nothing to drop.
        if (!bPrzygotujPlik(nazwa))
            return false;
        dbBaza->setParams(parametrySysdba(bLokalna, sHaslo));
        dbBaza->createDatabase(kStronaSerwera, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        // From here on a failure has a new database to remove.
        bUtworzona = true;
        dbBaza->setDefaultTransaction(tsnBaza);
        tsnBaza->start();
        fb::Sql sql(dbBaza, tsnBaza);
        CBaza baza(this, dbBaza, tsnBaza, sPlikLoguImportu());
        // Each stage builds on the one before: the first failure ends the creation.
        baza.bPrzerwijPrzyBledzie = true;
        if (bLokalna)
            baza.sprawdzMiejsce = sprawdzMiejsce;
        if (baza.iWykonajSkrypt(sSkrypt(QStringLiteral("T_WZOR"))) && baza.iBledy() == 0) {
            baza.vWczytajSkrypt(&sql, sSkrypt(QStringLiteral("T_START_PARAM")));
            vDodajStatus(QStringLiteral("Tworzenie bazy danych") + sWynik(baza.iBledy() == 0));
            if (baza.iBledy() == 0) {
                baza.vNadajUprawnienia(QStringLiteral("KELM"));
                vDodajStatus(QStringLiteral("NADAWANIE UPRAWNIEŃ") + sWynik(baza.iBledy() == 0));
            }
            for (const char *indeks : {"CREATE INDEX JV_DEKRETY_NAZWA_MA ON JV_DEKRETY (NAZWA_MA)",
                                       "CREATE INDEX JV_DEKRETY_NAZWA_WN ON JV_DEKRETY (NAZWA_WN)"}) {
                // These statements do not go through baza, so a failed one throws to the handler
                // below; this test only looks at errors from earlier scripts.
                if (baza.iBledy() > 0)
                    break;
                sql.setSql(QString::fromLatin1(indeks));
                sql.execQuery();
                sql.close();
                // Each index is committed before the next statement runs.
                tsnBaza->commitRetaining();
            }
            if (bDaneStartowe && baza.iBledy() == 0) {
                baza.vWczytajSkrypt(&sql, sSkrypt(QStringLiteral("T_START_WZOR")));
                vDodajStatus(QStringLiteral("Tworzenie danych startowych 1") + sWynik(baza.iBledy() == 0));
                if (baza.iBledy() == 0) {
                    baza.vWczytajSkrypt(&sql, sSkrypt(QStringLiteral("T_START_PARAGRAF")));
                    baza.vWczytajSkrypt(&sql, sSkrypt(QStringLiteral("T_START_FAK")));
                    // One status line covers both scripts, since the error count adds up over
                    // them.
                    vDodajStatus(QStringLiteral("Tworzenie danych startowych 2") + sWynik(baza.iBledy() == 0));
                }
                // The start data creates generators of its own (the document-code counters).
                if (baza.iBledy() == 0)
                    baza.vNadajUprawnienia(QStringLiteral("KELM"), false);
            }
        } else {
            vDodajStatus(QStringLiteral("Tworzenie bazy danych") + sWynik(false));
        }
        iBledyTworzenia = baza.iBledy();
        if (iBledyTworzenia > 0) {
            // sql is closed while its transaction still exists, before the rollback and the drop.
            sql.close();
            vUsunNiedokonczona(dbBaza, tsnBaza);
            vZglosNiepowodzenie(*this, nazwa, baza.sPierwszyBlad());
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        // An exception leaves no mark in the count by itself, so at least one error is recorded.
        iBledyTworzenia = std::max(iBledyTworzenia, 1);
        vDopiszLogImportu(QStringLiteral("Wystąpił błąd podczas tworzenia ") + nazwa + QStringLiteral(".\n") + fb::errorText(e));
        sBladTworzenia = QStringLiteral("Wystąpił błąd podczas tworzenia %1.\n%2\nSzczegóły w dzienniku %3")
                             .arg(nazwa, ui::failureText(e), sPlikLoguImportu());
        // By now sql and baza have been destroyed with the try block, so neither of them is in use
        // when the database is dropped.
        if (bUtworzona)
            vUsunNiedokonczona(dbBaza, tsnBaza);
        if (bPokazujKomunikaty)
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), sBladTworzenia, ui::MessageBox::Icon::Error);
        try {
            vZamknijBaze(dbBaza, tsnBaza);
        } catch (...) {
            dbBaza->forceClose();
        }
        return false;
    }
}

// Rebuilds the accounting periods of a year from okresyRoku. It first deletes the documents and
// periods with an ID of 0 or more, whatever year they belong to, so it is meant for a database
// whose documents may be lost. An error in that first part goes to the caller; a failed period is
// only logged and the rest go on.
void TdmSql::vUtworzRokObrachunkowy(int iRokObrachunkowy)
{
    if (!tsnBaza->inTransaction())
        tsnBaza->start();
    // Counting in steps of 1 from -1, the first period gets ID 0, the lowest ID the deletes below
    // cover.
    fb::setGenerator(*dbBaza, *tsnBaza, QStringLiteral("GEN_JV_ROK_OBRACHUNKOWY_ID"), -1);
    tsnBaza->commitRetaining();
    // Documents go before periods, and both deletes are committed together, so an error between
    // them does not make the first one permanent.
    fb::executeImmediate(*dbBaza, *tsnBaza, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID >= 0"));
    fb::executeImmediate(*dbBaza, *tsnBaza, QStringLiteral("DELETE FROM JV_ROK_OBRACHUNKOWY WHERE ID >= 0"));
    tsnBaza->commitRetaining();
    const QList<OkresRoku> okresy = okresyRoku(iRokObrachunkowy);
    for (int i = 0; i < okresy.size(); ++i) {
        const OkresRoku &o = okresy[i];
        // If taking the number fails, the logged statement shows -1 as its ID.
        qint64 id = -1;
        try {
            id = fb::generatorNext(*dbBaza, *tsnBaza, QStringLiteral("GEN_JV_ROK_OBRACHUNKOWY_ID"));
            fb::Sql sql(dbBaza, tsnBaza);
            sql.setSql(QStringLiteral("INSERT INTO JV_ROK_OBRACHUNKOWY (ID, NAZWA, OPIS, ROK, ZAKSIEGOWANY, ZAVATOWANY, "
                                      "DODAL, DATA_DODANIA) VALUES (:ID, :NAZWA, :OPIS, :ROK, 0, 0, :DODAL, CURRENT_DATE)"));
            sql.paramByName(QStringLiteral("ID")).setValue(id);
            sql.paramByName(QStringLiteral("NAZWA")).setValue(o.sNazwa);
            sql.paramByName(QStringLiteral("OPIS")).setValue(o.sOpis);
            sql.paramByName(QStringLiteral("ROK")).setValue(iRokObrachunkowy);
            sql.paramByName(QStringLiteral("DODAL")).setValue(sUzytkownik);
            sql.execQuery();
            sql.close();
            // Each period is committed separately, so a later failure does not undo those already
            // added.
            tsnBaza->commitRetaining();
        } catch (const std::exception &) {
            try {
                tsnBaza->commitRetaining();
            } catch (...) {
            }
            // The log receives the statement with its values filled in: the ID, the two quoted
            // texts, the year and the user, in the order of %1 to %5.
            vDopiszLogImportu(QStringLiteral("INSERT INTO JV_ROK_OBRACHUNKOWY (ID, NAZWA, OPIS, ROK, ZAKSIEGOWANY, "
                                             "ZAVATOWANY, DODAL, DATA_DODANIA) VALUES (%1, %2, %3, %4, 0, 0, %5, CURRENT_DATE)")
                                  .arg(id)
                                  .arg(sCytujTekst(o.sNazwa), sCytujTekst(o.sOpis))
                                  .arg(iRokObrachunkowy)
                                  .arg(sCytujTekst(sUzytkownik))
                              + QStringLiteral(" ...................ERROR"));
        }
    }
    vUstawStawkiRoku(iRokObrachunkowy);
}

// Turns one set of rates on and the other off in a single UPDATE: for 2010 NOWE is 0 and STARE 1,
// for 2011 the reverse. Symbols outside the six listed keep their state.
void TdmSql::vUstawStawkiRoku(int iRokObrachunkowy)
{
    // The start data holds the VAT rates of both sets; a year is offered those in force in it
    // (23, 8 and 5 % from 2011). A database without the rates has nothing to change.
    const bool bNowe = iRokObrachunkowy >= 2011;
    try {
        fb::Sql sql(dbBaza, tsnBaza);
        sql.setSql(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = IIF(SYMBOL IN ('23 %', '8 %', '5 %'), :NOWE, :STARE) "
                                  "WHERE SYMBOL IN ('23 %', '8 %', '5 %', '22 %', '7 %', '3 %')"));
        sql.paramByName(QStringLiteral("NOWE")).setValue(bNowe ? 1 : 0);
        sql.paramByName(QStringLiteral("STARE")).setValue(bNowe ? 0 : 1);
        sql.execQuery();
        sql.close();
        tsnBaza->commitRetaining();
    } catch (const std::exception &) {
        try {
            // The retaining form undoes the failed update but leaves tsnBaza active for the
            // caller.
            tsnBaza->rollbackRetaining();
        } catch (...) {
        }
    }
}

// Points dbAdmin at a database under the KELM account without opening it. The old connection is
// closed first, since the name and parameters are meant for the next opening.
void TdmSql::vUstawPolaczenieAdmin(const QString &sNazwaBazy)
{
    vZamknijBaze(dbAdmin, tsnTransakcja);
    dbAdmin->setDatabaseName(sNazwaBazy);
    QStringList p{QStringLiteral("user_name=KELM")};
    const QString haslo = sHasloAplikacji();
    // With no password set the parameter is left out altogether instead of being sent empty.
    if (!haslo.isEmpty())
        p << QStringLiteral("password=") + haslo;
    p << QStringLiteral("lc_ctype=WIN1250");
    dbAdmin->setParams(p);
    dbAdmin->setDefaultTransaction(tsnTransakcja);
}

// Closing the previous connection is inside the try as well, so its failure is reported the same
// way. sBlad may be null and is left untouched on success.
bool TdmSql::bPolaczAdmin(const QString &sNazwaBazy, QString *sBlad)
{
    try {
        vUstawPolaczenieAdmin(sNazwaBazy);
        dbAdmin->open();
        return true;
    } catch (const std::exception &e) {
        if (sBlad)
            *sBlad = ui::failureText(e);
        return false;
    }
}

// Closes the statements before their connection. A query added in vUtworzZbiory has to be added to
// this list too.
void TdmSql::vRozlaczAdmin()
{
    for (fb::Query *q : {queUzytkownicy, queUprawnienia, queBazy, queFirma, queParametry, queFormy, queFormWork, queUS,
                         quePomoc, queWybor})
        q->close();
    queAdmin->close();
    vZamknijBaze(dbAdmin, tsnTransakcja);
}

// An empty result is treated by the callers as a password that has not been set.
QString TdmSql::sHasloAplikacji() { return sys::applicationPassword(); }
QString TdmSql::sHasloSysdbaUstawienie() { return sys::sysdbaPassword(); }
QString TdmSql::sHashHaslaAdministratora() { return sys::adminPasswordHash(); }
QString TdmSql::sSkrotHasla(const QString &sHaslo) { return sys::hashPassword(sHaslo); }
bool TdmSql::bJestSkrotem(const QString &sZapisane) { return sys::isPasswordHash(sZapisane); }
// The argument order matters: the stored value comes first, then the password as given.
bool TdmSql::bHasloZgodne(const QString &sZapisane, const QString &sPodane) { return sys::passwordMatches(sZapisane, sPodane); }

// ---- quick search ---------------------------------------------------------------------------

const ui::SearchOrder &TdmSql::kolejnosc()
{
    // Static, so it is built on first use and outlives the calls: GridLocate passes its address
    // on.
    static const ui::SearchOrder order(QStringLiteral(
        " 0123456789AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUWXYZŻŹ~`!@#$%^&*()-=_+[]{}:;<>?,./"));
    return order;
}

// Two empty texts are equal without asking the search order.
int TdmSql::iPLStringCompare(const QString &a, const QString &b)
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    return kolejnosc().compare(a, b);
}

// Uses the same TypedPrefix mode as GridLocate, so a direct call and a search from the grid treat
// typed digits alike.
int TdmSql::QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                               bool bRosnaco)
{
    return ui::locateNumber(zbior, sPole, sTekst, iOd, iDo, bRosnaco, ui::NumberSearch::TypedPrefix);
}

void TdmSql::GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    fb::DataSet *zbior = grdGrid ? grdGrid->dataSet() : nullptr;
    // Without a dot indexOf gives -1, and mid(0) keeps the whole name; "F.FORM" gives mid(2),
    // which is "FORM".
    if (!zbior || sTekst.isEmpty() || !zbior->active() || zbior->isEditing() || zbior->unidirectional()
        || !zbior->findField(sPole.mid(sPole.indexOf(QLatin1Char('.')) + 1)))
        return;
    // Kept for the error path: if the search throws halfway, the list goes back to this record.
    const int iStart = zbior->recNo();
    try {
        ui::gridLocate(grdGrid, sPole, sTekst, bRosnaco, {&kolejnosc(), ui::NumberSearch::TypedPrefix});
    } catch (const std::exception &) {
        if (iStart > 0)
            zbior->setRecNo(iStart);
    }
    // Reached after a hit, a miss and an error alike, so the grid's selection agrees with the
    // current record.
    grdGrid->selectCurrentRow();
}

// ---- list grids -------------------------------------------------------------------------------

bool TdmSql::bNaLiscie(const QString &sLista, const QString &sOgraniczniki, const QString &sNazwa)
{
    // Pieces are compared whole, without trimming and with regard to case: "AKTYWNY,SIECIOWA"
    // contains "AKTYWNY" but not "AKTYW".
    QString kawalek;
    for (const QChar c : sLista) {
        if (sOgraniczniki.contains(c)) {
            if (kawalek == sNazwa)
                return true;
            kawalek.clear();
        } else {
            kawalek += c;
        }
    }
    // The last piece has no delimiter after it and is tested here; an empty one does not count, so
    // an empty list does not contain an empty name.
    return !kawalek.isEmpty() && kawalek == sNazwa;
}

void TdmSql::vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                     const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                     const QString &sSzukaj, const QString &sCheckbox)
{
    // Without a grid or a column there is no cell to paint, and kolumna is dereferenced below to
    // look its field up in sCheckbox.
    if (!grdGrid || !kolumna)
        return;
    // clMaroon and clSilver for the marked row; the sort title and the search column's odd
    // records share one tint.
    const ui::WinColor kTytulSortu = 13165025;
    // The colours are matched to the fields of ListColours by position, so their order must follow
    // that type.
    const ui::ListColours kolory{128,
                                 12632256,
                                 ui::toQColor(kTytulSortu),
                                 ui::toQColor(13170165),
                                 ui::toQColor(kTytulSortu),
                                 16777215,
                                 16119285};
    // The marked row's current cell is written two points smaller.
    ui::paintListCell(grdGrid, canvas, rect, kolumna, stan, iDataCol, kolory, bRosnaco, sSortuj, sSzukaj,
                      bNaLiscie(sCheckbox, QStringLiteral(","), kolumna->fieldName), 2);
}

void TdmSql::OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid)
{
    // A hidden grid has no marked row to refresh, so the change is ignored.
    if (!grdGrid || grdGrid->isHidden())
        return;
    // The exception is shown in a box and goes no further, so it does not break off the record
    // change that led here.
    try {
        ui::markCurrentRow(dscZrodlo, grdGrid);
    } catch (const std::exception &e) {
        ui::MessageBox::show(nullptr, ui::applicationCaption(),
                             QStringLiteral(" dmMain->OnDataChange(...) \n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
    }
}

// Moves a query to another connection and transaction. It is closed first because an open result
// belongs to the old pair, and it stays closed: the caller opens it again.
void TdmSql::vPodlacz(fb::Query *zbior, fb::Database *db, fb::Transaction *tr)
{
    if (!zbior)
        return;
    zbior->close();
    zbior->setDatabase(db);
    zbior->setTransaction(tr);
}

// sSzukaj is handed on by reference, so the helper can change the caller's search column.
void TdmSql::vNawigacjaGrida(int iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid, QString &sSzukaj)
{
    ui::moveSearchColumn(iKlawisz, stan, grdGrid, sSzukaj);
}
