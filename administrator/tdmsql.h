#pragma once
// Administrator's one data module: the connection to the administration database, the
// connection to the company database being created or converted, the console's datasets
// and the values the whole program shares. Reached through the global `dmSql`.

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CBaza;
class QPainter;
class QRect;

namespace ui {
class DBGrid;
class SearchOrder;
struct GridColumn;
struct GridDrawState;
} // namespace ui

class TdmSql : public QObject {
    Q_OBJECT
public:
    explicit TdmSql(QObject *owner = nullptr);
    ~TdmSql() override;

    // --- connections -------------------------------------------------------------------
    // The administration database, as the application's account KELM once the console runs
    // (as SYSDBA right after bUtworzAdmin created it). Default transaction tsnTransakcja.
    fb::Database *dbAdmin = nullptr;
    fb::Transaction *tsnTransakcja = nullptr; // default action: commit retaining
    // The company database being created (bUtworzBazeFirmy) or converted.
    fb::Database *dbBaza = nullptr;
    fb::Transaction *tsnBaza = nullptr;

    // --- datasets of the administration database (on dbAdmin / tsnTransakcja) ----------
    // Statements and update objects are set; none is open.
    fb::Query *queUzytkownicy = nullptr;  fb::UpdateSql *updUzytkownicy = nullptr;  fb::DataSource *dscUzytkownicy = nullptr;
    fb::Query *queUprawnienia = nullptr;  fb::UpdateSql *updUprawnienia = nullptr;  fb::DataSource *dscUprawnienia = nullptr;
    fb::Query *queBazy = nullptr;         fb::UpdateSql *updBazy = nullptr;         fb::DataSource *dscBazy = nullptr;
    fb::Query *queFirma = nullptr;        fb::UpdateSql *updFirma = nullptr;        fb::DataSource *dscFirma = nullptr;
    fb::Query *queParametry = nullptr;    fb::UpdateSql *updParametry = nullptr;    fb::DataSource *dscParametry = nullptr;
    fb::Query *queFormy = nullptr;        fb::UpdateSql *updFormy = nullptr;        fb::DataSource *dscFormy = nullptr;
    fb::Query *queFormWork = nullptr;     fb::UpdateSql *updFormWork = nullptr;     fb::DataSource *dscFormWork = nullptr;
    fb::Query *queUS = nullptr;           fb::UpdateSql *updUS = nullptr;           fb::DataSource *dscUS = nullptr;
    fb::Query *quePomoc = nullptr;  // statement set by the console
    fb::Query *queWybor = nullptr;  // statement set by the console
    fb::Sql *queAdmin = nullptr;    // one-off statements on the administration database

    // --- session values ------------------------------------------------------------------
    QString sUzytkownik;           // "ADMIN": written into DODAL / ZMIENIL
    bool bZalogowany = false;
    int iRok = 0;                  // working year (the year of the company database created)
    QString sHostBazy;             // host of the company database created last; "" when local
    QString sSciezkaBazy;          // path of the company database created last
    bool bBazaLokalna = true;
    QString sHasloSysdba;          // as typed on the wizard's location page; never logged
    int iKodowanie = 1;            // DOS code page: 0 none, 1 Mazovia, 2 Latin-2
    QString sSciezkaInstalacji;    // the install folder
    QString sPlikKonfiguracji;     // sSciezkaInstalacji + "/config.kcf"
    QString sZnacznikCzasu;        // "yyyyMMdd_hhmmss": names the import log of a run
    int iLp = 0;
    int iNumeracja = 0;

    // --- behaviour switches (the non-interactive installation turns the boxes off) ------
    // When false no message box is shown: failures stay in sBladTworzenia and the import log.
    bool bPokazujKomunikaty = true;
    // Given to the creation scripts of a local database: a text when the disk has no room
    // left, which stops the creation there.
    std::function<QString()> sprawdzMiejsce;
    // The built-in administrator's first password in clear text, when the caller has it
    // (typed, or an option of the installation); empty: the installation setting.
    QString sHasloAdministratoraStartowe;
    // Asked before an existing local database file is replaced; unset: the question box
    // "Wskazany plik lokalizacji bazy danych <...> istnieje..." answers it.
    std::function<bool(const QString &sPlik)> czyZastapicPlik;
    // Where the creation scripts come from: empty for the compiled-in resources, else a
    // folder of <name>.sql files (scripts of a test's own).
    QString sFolderSkryptow;

    // --- outcome of the last creation ------------------------------------------------------
    QStringList slStatus;          // the status lines of the last creation, in order
    int iBledyTworzenia = 0;       // statements that failed in the last creation
    QString sBladTworzenia;        // why the last creation failed ("" after a success)

    // --- operations -----------------------------------------------------------------------
    void vUstawDomyslne();         // sUzytkownik "ADMIN", iRok this year, bZalogowany false
    // sSciezkaInstalacji from the user's InstallPath (current folder without the key),
    // sPlikKonfiguracji, a fresh sZnacznikCzasu.
    void vUstawSciezkiInstalacji();
    void vUstawSciezkeInstalacji(const QString &sFolder);
    // sZnacznikCzasu = now; a new import log for the next run.
    void vNowyZnacznikCzasu();
    // sSciezkaInstalacji + "/import" + sZnacznikCzasu + ".txt"
    QString sPlikLoguImportu() const;

    // Next value of a generator of dbBaza as decimal text; errors reach the caller.
    QString sPobierzGenerator(const QString &sGenerator);
    // Bytes of a DOS edition's file to text: the 18 Polish letters of the code page (0 none,
    // 1 Mazovia, 2 Latin-2) translated, every other byte read as Windows-1250.
    static QString sKonwertujZnaki(const QByteArray &sTekst, int iKodowanie);
    // Appends a line to the run's import log (code page 1250, CR LF).
    void vDopiszLogImportu(const QString &sTekst);
    // A progress line: kept in slStatus and sent through statusDodany.
    void vDodajStatus(const QString &sLinia);

    // Creates the administration database at sSciezka (embedded when bLokalna, else on
    // sHost), runs T_ADMIN, grants KELM its rights, runs T_START_ADMIN, stores the built-in
    // administrator's first password as a hash and adds the KELM account on a server.
    // False when anything failed (a failed statement included); sBladTworzenia says why
    // and names the import log. Leaves dbAdmin connected as SYSDBA on success.
    bool bUtworzAdmin(bool bLokalna, const QString &sHaslo, const QString &sHost,
                      const QString &sSciezka, const QString &sFirebird);
    // Adds the application's account KELM (password: sHasloAplikacji()) to the server that
    // holds dbAdmin, as SYSDBA with sHaslo, through SQL CREATE USER; an existing account is
    // no error. For an embedded dbAdmin there is nothing to add and the result is true.
    // sFirebird (the server tools' folder) is no longer needed and is ignored.
    bool bDodajUzytkownikaSerwera(const QString &sFirebird, const QString &sHaslo);
    // Creates a company database, runs T_WZOR and T_START_PARAM, grants KELM its rights,
    // creates the two posting indexes and, with bDaneStartowe, runs T_START_WZOR,
    // T_START_PARAGRAF and T_START_FAK. False when anything failed (see bUtworzAdmin).
    // Leaves dbBaza connected as SYSDBA with tsnBaza active on success.
    bool bUtworzBazeFirmy(bool bLokalna, const QString &sHaslo, const QString &sHost,
                          const QString &sSciezka, bool bDaneStartowe);
    // The thirteen periods of year iRokObrachunkowy in dbBaza (IDs 0 to 12).
    void vUtworzRokObrachunkowy(int iRokObrachunkowy);
    // Activates the seeded VAT rates in force in the fiscal year and retires the others.
    void vUstawStawkiRoku(int iRokObrachunkowy);

    // Points dbAdmin at a database as the application's account KELM (not connected yet).
    void vUstawPolaczenieAdmin(const QString &sNazwaBazy);
    // Connects dbAdmin as KELM; false with the engine's text in *sBlad on failure.
    bool bPolaczAdmin(const QString &sNazwaBazy, QString *sBlad = nullptr);
    // Closes dbAdmin (its datasets and transaction first).
    void vRozlaczAdmin();

    // --- the console's writes ------------------------------------------------------------
    // Each is one unit of work in tsnTransakcja: committed retaining when it is done, rolled
    // back retaining and thrown on when any step fails, so nothing of it stays half written.
    // (The session library's unit of work does the same for JV and XQ; this program does not
    // link it.)
    void vWJednostce(const std::function<void()> &praca);
    // Posts the row being edited or inserted in `zbior`, a dataset of tsnTransakcja; after a
    // failure the row stays in editing as typed.
    void vZapiszWiersz(fb::DataSet *zbior);
    // Deletes the current row of `zbior`, a dataset of tsnTransakcja.
    void vUsunWiersz(fb::DataSet *zbior);
    // Posts a user's row of window rights (AD_FORM_WORK) being edited or inserted in `zbior`.
    // The four flags are one chain: for a row read with the flags sOdczytane ("1010", empty
    // for a new row) and changed since, they are written only over those flags; another
    // user's save of the others meanwhile is refused with fb::RowChangedError, nothing written.
    void vZapiszPrawaOkna(fb::DataSet *zbior, const QString &sOdczytane);
    // The budget unit's row (AD_JEDNOSTKA_BUDZETOWA, ID 1): created empty, or written with
    // the company page's name, kind code (NULL for none), symbol and code.
    void vDodajJednostkeBudzetowa();
    void vZapiszJednostkeBudzetowa(const QString &sNazwa, const QVariant &typ, const QString &sSymbol,
                                   const QString &sMswia);
    // Removes a registered database with the users' access to it and its backup records.
    void vUsunBaze(fb::DataSet *zbior, int iBaza);
    // Removes a window's stored settings with the users' rights to it.
    void vUsunUstawieniaOkna(fb::DataSet *zbior, int iForma);
    // A window's name and size; bBezSiatki also forgets its stored grid columns.
    void vZapiszOkno(const QString &sForma, const QString &sNazwa, const QVariant &wysokosc, const QVariant &szerokosc,
                     bool bBezSiatki);
    // Every window's stored grid columns and picture forgotten; or those of the one window.
    void vWyczyscSiatki();
    void vWyczyscSiatke(const QString &sForma);
    // A user's rights: the special right iUprawnienie granted as the catalogue holds it; the
    // database iBaza opened to the user; the access row iIdent (AD_BAZA_WORK) taken away.
    void vDodajUprawnienieSpecjalne(int iUzytkownik, int iUprawnienie);
    void vDodajBazeUzytkownika(int iUzytkownik, int iBaza);
    void vUsunBazeUzytkownika(int iIdent);
    // Every window (bOkna) or special right the user lacks, added with the value iWartosc; a
    // row the server refuses is left out and the others are added.
    void vDodajWszystkieUprawnienia(bool bOkna, int iUzytkownik, int iWartosc);
    // Every window right (bOkna) or special right of the user removed.
    void vUsunWszystkieUprawnienia(bool bOkna, int iUzytkownik);
    // One of the window flags PODGLAD, EDYCJA, DOPIS, USUWANIE set to iWartosc on every window
    // of the user; any other column name is refused.
    void vUstawFlageOkien(const QString &sPole, int iUzytkownik, int iWartosc);

    // --- installation settings (environment first, then the machine-wide settings) -------
    // The application account's password: KELM_APP_PASSWORD, else the settings value
    // \Software\Kelm HasloAplikacji. Empty when none is set (enough for embedded use).
    static QString sHasloAplikacji();
    // The server administrator's password: KELM_SYSDBA_PASSWORD, else \Software\Kelm HasloSysdba.
    static QString sHasloSysdbaUstawienie();
    // The built-in administrator's first password as a stored hash: the hash of
    // KELM_ADMIN_PASSWORD, else the hash kept in \Software\Kelm HasloAdministratora.
    // Empty when neither is set.
    static QString sHashHaslaAdministratora();
    // Password hashes (Argon2id strings) and their check; a stored value that is no hash
    // (an older database) is compared as clear text, exactly.
    static QString sSkrotHasla(const QString &sHaslo);
    static bool bHasloZgodne(const QString &sZapisane, const QString &sPodane);
    static bool bJestSkrotem(const QString &sZapisane);
    // The built-in administrator's (AD_UZYTKOWNICY row 0) password proved on dbAdmin by the
    // one password check; a clear-text one that matches is stored as its hash from then on
    // (hasla.cpp). Sets bZalogowany to the result.
    bool bSprawdzHasloAdministratora(const QString &sHaslo);

    // Name of a database as the client opens it: the path, or host + ":" + path.
    static QString sNazwaPolaczenia(bool bLokalna, const QString &sHost, const QString &sSciezka);

    // --- console grids (the list grids' own painting and keys, platform/ui) --------------
    // Paints one data cell of a console list in the console's colours: row colours, the
    // search column's tint, the marked row, check boxes for the fields in sCheckbox ("A,B,"),
    // the sort column's title and its triangle.
    void vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                 const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                 const QString &sSzukaj, const QString &sCheckbox);
    // True when a piece of sLista, cut at any character of sOgraniczniki, equals sNazwa.
    static bool bNaLiscie(const QString &sLista, const QString &sOgraniczniki, const QString &sNazwa);
    // Marks the grid's row of the data source's current record.
    void OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid);
    // Closes the dataset and binds it to the connection and transaction.
    void vPodlacz(fb::Query *zbior, fb::Database *db, fb::Transaction *tr);
    // Shift+Left / Shift+Right: the search column moves to the previous / next visible column.
    void vNawigacjaGrida(int iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid, QString &sSzukaj);

    // --- quick search (the list grids' own, platform/ui) -----------------------------------
    // Moves the grid's list to the first row matching the typed text, under the console's
    // character order and its numeric search; stays where it was when none matches.
    void GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco);
    // The console's order of characters: the full stop after the comma, near the end.
    static const ui::SearchOrder &kolejnosc();
    // The console's numeric search over record numbers iOd..iDo of a list sorted by the column;
    // moves to the row found and returns its record number, or -1 (not moved).
    static int QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                                  bool bRosnaco);
    // The console's text order: <0, 0 or >0; two empty texts are equal.
    static int iPLStringCompare(const QString &a, const QString &b);

signals:
    void statusDodany(const QString &sLinia);

private:
    QString sSkrypt(const QString &sNazwa) const;
    void vUtworzZbiory();
    bool bPrzygotujPlik(const QString &sNazwa);
    void vZamknijBaze(fb::Database *db, fb::Transaction *tr);
    // Drops a database this module created and could not finish (its own connection, so on a
    // server too); a failure is written to the import log and the connection closed.
    void vUsunNiedokonczona(fb::Database *db, fb::Transaction *tr);
    QStringList parametrySysdba(bool bLokalna, const QString &sHaslo) const;
};

extern TdmSql *dmSql;
