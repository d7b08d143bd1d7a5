#pragma once
// The session of one logged-in user: the main data module TdmMain (reached through the global
// dmMain) and the session object CDane that creates and frees it. TdmMain stands on the session
// and its databases (session/sesja.h) and keeps the names of its services as one-line forwards:
// rights (session/uprawnienia.h), generators (session/generatory.h), window tabs and layouts
// (session/oknasesji.h), texts and the log (session/teksty.h). A file that needs only some of
// these includes their headers instead of this one.
//
// TdmMain's work is spread over several sources by topic:
//   cdane.cpp               construction, destruction, button images, connect guards, accessors
//   session/logowanie.cpp   login: user, database, company, parameters, period, named parameters
//   session/uprawnienia.cpp window rights and special rights (CUprawnienia)
//   session/oknatab.cpp     window-tab list and window recall (COknaSesji)
//   session/zaczepy.cpp     wheel, focus and caption hooks
//   session/bledy.cpp       database error texts, the daily log (CTeksty)
//   session/zbiory.cpp      dataset and SQL helpers, key handlers of entry fields, generators
//                           (CGeneratory)
//   session/teksty.cpp      text and tree utilities (CTeksty)
//   session/okres.cpp       default period and About windows (TfrmZmianaOkresu, TfrmOProgramie)
//   session/kopia.cpp       backup reminder, backup and restore (TfrmBackupRestore)
//   session/hasla.cpp       server administrator's and emergency passwords, password change
//   session/konwersja.cpp   year-turn conversion of dictionaries (TfrmAktualizacjaBaza)
//   lists/siatka.cpp        grid painting, current row, column moves, list refresh
//   lists/uklad.cpp         per-user grid layouts in AD_FORM (COknaSesji)
//   lists/szukaj.cpp        quick search and the Polish collation
//   lists/tfrmcolumns.cpp   column chooser and delimited export (TfrmColumns)
//   lists/kalendarz.cpp     date pickers (TfrmKalendarz, TMyCalendar)
//   lists/listawybor.cpp    choice list (TfrmListaWybor)
//   printing/raport.cpp     text report (TfrmRaport)
//   session/pomoc.cpp       help topics
//   lists/formuly.cpp       rounding and the formula evaluator

#include "corelib/session/grupadrzewa.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/services.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/imagelist.h>
#include <ui/masks.h>

#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QTreeWidget>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QTimer;
class QTreeWidgetItem;
class QWidget;

namespace ui {
class DBGrid;
class MdiChild;
class TabControl;
struct GridColumn;
struct GridDrawState;
} // namespace ui
class QPainter;
class QRect;

class COkno;
class CRejestrWindows;
class CField;
class CFiltrowanaLista;

namespace sys {
class Decimal;
} // namespace sys

class CGeneratory;
class COknaSesji;
class CTeksty;
class CUprawnienia;
class CUtrataPolaczenia;

class TdmMain : public CSesja {
    Q_OBJECT
    // The services behind the forwards below, made before the members that refer into them.
    std::unique_ptr<CUprawnienia> m_uprawnienia;
    std::unique_ptr<CGeneratory> m_generatory;
    std::unique_ptr<COknaSesji> m_oknaSesji;
    std::unique_ptr<CTeksty> m_teksty;
    CUtrataPolaczenia *m_utrata = nullptr; // a child of the module
    friend class COknaSesji;
    friend CUprawnienia *uprawnieniaMain();
    friend CGeneratory *generatoryMain();
    friend COknaSesji *oknaMain();
    friend CTeksty *tekstyMain();

public:
    TdmMain(QObject *owner, const QString &adminDb, const QString &versionPrefix);
    ~TdmMain() override;

    // --- shared datasets ----------------------------------------------------------------
    fb::Query *queTemp = nullptr;          // scratch query of the libraries, on dbGlowna
    fb::Query *queUS = nullptr;            fb::UpdateSql *updUS = nullptr;
    fb::Query *queForm = nullptr;          fb::UpdateSql *updForm = nullptr;      fb::DataSource *dscForm = nullptr;
    fb::Query *queFiltr = nullptr;         fb::UpdateSql *updFiltr = nullptr;     fb::DataSource *dscFiltr = nullptr;
    fb::Query *queFiltrPoz = nullptr;      fb::UpdateSql *updFiltrPoz = nullptr;  fb::DataSource *dscFiltrPoz = nullptr;
    fb::Query *queFiltrRelacja = nullptr;  fb::DataSource *dscFitrRelacja = nullptr;
    fb::Query *queBackup = nullptr;        fb::UpdateSql *updBackup = nullptr;

    // --- members the libraries read directly ------------------------------------------
    // The refusal texts of the rights (CUprawnienia).
    QString &sBrakPodgladu;
    QString &sBrakDopisuEdycji;
    QString &sBrakUsuwania;
    QColor clZaznaczenieAktywne;
    QColor clZaznaczenieNieaktywne;

    // --- construction helpers ---------------------------------------------------------
    void vZaladujPrzyciski();
    // The button library's file name ("buttons"), looked for next to the program first.
    static QString sPlikPrzyciskow;
    // Whether the database can be attached with the application account (a throw-away
    // connection); needs no session and no data module.
    static bool MyFileExists(const QString &sNazwaBazy, fb::Transaction *transakcja = nullptr);

    // --- login and session state --------------------------------------------------------
    // With bSprawdz false the password is not compared, but only a user whose password this
    // session has already proved is loaded; anyone else is refused.
    bool vPobierzUzytkownika(const QString &sHaslo, bool bSprawdz);
    bool vPobierzUzytkownika2(const char *sHaslo, bool bSprawdz);
    // The administration database's schema version JV and XQ need: older ones keep passwords
    // in 8 characters, too short for a hash, and are brought up by Administrator.
    static QString sWersjaBazyAdminWymagana(); // "4.1.17.05"
    // Whether the administration database is at that version or later; when not, *sKomunikat
    // says so and tells to start Administrator (also when the version cannot be read).
    bool bBazaAdminAktualna(QString *sKomunikat = nullptr);
    // The current user's password proved against the stored one (hasla.cpp); a clear-text one
    // that matches is stored as a hash from then on.
    bool bSprawdzHasloUzytkownika(const QString &sHaslo);
    // Stores the hash of a new password for the current user; false with a Polish reason.
    bool bZapiszHasloUzytkownika(const QString &sHaslo, QString *sBlad);
    void vPobierzBaze();
    void vPobierzFirme(int iId);
    void vPobierzParametry(bool bCzytajBaze);
    void vUstalOkresJV(int iRok, int iMiesiac);

    // --- rights (CUprawnienia) ------------------------------------------------------------
    int iPobierzUprawnienieOkna(const QString &sKlasaOkna);
    bool bPrawoPodgladu(const QString &sKlasaOkna, QWidget *owner = nullptr);
    QString sPobierzUprawnienieSpecjalne(int iNumer);
    void vPobierzUprawnienia(int iNumer);

    // --- window tabs (COknaSesji) ----------------------------------------------------------
    void vAddWindowTab(ui::MdiChild *okno);
    void vRemoveWindowTab(ui::MdiChild *okno);
    void vFindWindowTab(ui::MdiChild *okno);
    void vRefreshWindowTab(const QString &sCaption);
    void vRefreshWindowTab(ui::MdiChild *okno);
    void vUstalTabOkno();
    bool bPrzywolajOkno(const QString &sKlasa, const QString &sKomunikat);
    const std::vector<std::unique_ptr<COkno>> &okna() const;

    // --- hooks ------------------------------------------------------------------------
    // The application's message hook: a wheel turn over a grid, combo box, lookup, tree or
    // check list becomes an arrow key. Installed by the programs after login.
    void vZainstalujAppMessage();
    bool AppMessage(QObject *cel, QEvent *zdarzenie);
    void ControlChange(QWidget *poprzedni, QWidget *aktywny);
    void FormChange(QObject *sender);
    bool bEditControl(QWidget *kontrolka, const QColor &kolor, bool bZapisz);
    void NewWindowProc() {}

    // --- error texts and log (CTeksty) ---------------------------------------------------
    static QString sPobierzWyjatekSQL(const fb::Error &blad);
    static QString sOpisBledu(const std::exception &blad);
    // The server lost under the session (CUtrataPolaczenia), null before the module is made.
    CUtrataPolaczenia *utrataPolaczenia() const { return m_utrata; }
    void sErrorOtwartyZbior(const QString &sNazwa);
    void vZapisLog(const QString &sKategoria, const QString &sTekst);
    void vZapisLog(const QString &sKategoria, const QString &sTekst, const QDateTime &tChwila);

    // --- dataset and SQL helpers (with those of CSesja) -------------------------------------
    // The company database's file when the session's end should sweep it: a local file (the
    // embedded engine leaves old record versions to their next reader, a server collects them
    // itself) in which the session changed or removed at least a thousand rows, and on which
    // no other transaction holds back what the sweep could remove. Empty otherwise. Asked
    // while the session's connection is still open.
    QString sPlikDoSprzatania();
    // Sweeps that file once the session's connections are closed; a failure goes to the log.
    void vSprzataj(const QString &sPlik);
    void vUruchomDane(fb::DataSet *zbior, bool = false, bool = false);
    int iPobierzGenerator(const QString &sZapytanie); // CGeneratory
    void vWykonajIBSQL(const QString &sZapytanie, bool bZatwierdz);
    // Statement objects positioned on their first row; null after a database error. The
    // caller owns the result.
    fb::Sql *objUtworzTIBSQL(bool bGlowna, const QString &sZapytanie);
    fb::Sql *ibStworzIBSQL(bool bGlowna, const QString &sZapytanie, bool bPokazBlad);
    fb::Field *StworzPole(fb::DataSet *zbior, const QString &sPole, char cTyp);
    fb::Field *StworzPoleString(fb::DataSet *zbior, const QString &sPole, const QString & = {});
    fb::Field *StworzPoleInteger(fb::DataSet *zbior, const QString &sPole, const QString & = {});
    fb::Field *StworzPoleNumeric(fb::DataSet *zbior, const QString &sPole, const QString &,
                                 const QString &sFormat, int iPrecyzja, int iRozmiar);
    void WyczyscPola(fb::DataSet *zbior);
    void vUpdateSQL(ui::MdiChild *okno, const QStringList &slSQL);
    fb::UpdateSql *updStworzUpdate(QObject *wlasciciel, const fb::UpdateSql *wzor, const QString &sNazwa);
    fb::Query *queStworzQuery(QObject *wlasciciel, const fb::Query *wzor, const QString &sNazwa, bool bOtworz);
    // Key handlers of entry fields, as rules over an edit's state (ui/masks.h) and as
    // attachments to a line edit.
    static ui::KeyOutcome StringKeyPress(const ui::KeyInput &wejscie);
    static ui::KeyOutcome NumericKeyPress(const ui::KeyInput &wejscie);
    static ui::KeyOutcome FloatKeyPress(const ui::KeyInput &wejscie);
    static ui::KeyOutcome KwotaKeyPress(const ui::KeyInput &wejscie);
    static ui::KeyOutcome DateKeyPress(const ui::KeyInput &wejscie); // also handles Delete
    static QString DateEditExit(const QString &sTekst, const QDate &dzis);
    // Attaches the handlers of a filter value's domain letter ("d", "f", "n", "s", "v").
    static void vPodlaczKlawisze(QLineEdit *edycja, char cDomena);

    // --- text and tree utilities (CTeksty) ------------------------------------------------
    static long double dStringToDouble(const QString &sTekst);
    static bool bStringTokenizer(const QString &sTekst, const QString &sOgraniczniki, const QString &sToken);
    static QStringList sStringTokenizer(const QString &sTekst, const QString &sOgraniczniki);
    static QStringList sStringRozbijPoZnaku(const QString &sTekst, QChar cSeparator);
    static QString sStringReplace(const QString &sTekst, QChar cZ, QChar cNa);
    int iOstrzezenie(const QString &sTytul, const QString &sTekst, int = 0);
    static QTreeWidgetItem *oZnajdzRodzica(int iId, QTreeWidget *drzewo);
    static void vGrupyDrzewa(QTreeWidgetItem *wezel, QList<GrupaDrzewa> &lista);
    static QString sElementySQL(QList<GrupaDrzewa> &lista, int iPierwszy);

    // --- default period and About windows ------------------------------------------------
    bool bZmianaOkresuDomyslnego(int = 0, int = 0);
    void vOProgramieModalne(QObject *wlasciciel);

    // --- backup, restore and passwords ---
    // Reminds about (bOdRazu false) or makes a backup of the company database and records a
    // successful one in AD_BACKUP; an empty password asks for the administrator's. 1 when a
    // backup was made and recorded, 0 otherwise.
    int iUtworzKopieBazyDanych(bool bOdRazu, const QString &sHaslo);
    // Kept for callers; restoring goes through TfrmBackupRestore in restore mode.
    int iPrzywrocBazeDanych(bool, const QString &);
    // Whether the backup reminder is due on `dzis`: no backup yet (null date), or the last
    // one plus the interval lies before that day.
    static bool bPrzypomnienieKopii(const QDate &ostatnia, int iCoDni, const QDate &dzis);
    // The server the backup and restore services of the company database go to: empty when
    // the session opens it without a server (embedded engine).
    QString sHostKopii() const;
    // The administrator's password, proved by a throw-away connection; empty when cancelled.
    QString sOknoSysdba(QWidget *wlasciciel);
    // The installation's emergency password; true when it was given exactly.
    bool bOknoAwaria(QObject * = nullptr);
    // The logged-in user's own password change; refused while any working window is open.
    bool bZmianaHasla(int = 0, int = 0);

    // --- year-turn conversion ---
    // Offers the conversion of dictionaries between this year's database and the previous
    // or next year's (when the database asks for it, or always with bWymus) and, on Yes,
    // shows the conversion window modally (konwersja.cpp). False when a run was started and did
    // not end well (its window has said why), so a caller that needs the converted data stops;
    // true when it converted, was not wanted or was closed without a run.
    bool vAktualizacjaBazaModalne(QObject *wlasciciel, bool bWymus);
    // The name and year of the previous (bPoprzednia) or next year's database as registered;
    // when its path is not registered, its file name and the year before or after this one.
    void vOpisBazySasiedniej(bool bPoprzednia, QString *sNazwa, QString *sRok);

    // --- list grids: painting, layouts, quick search, column chooser and export ---------
    // Painting (siatka.cpp). vKolory paints one data cell completely, called from the grid's
    // onDrawColumnCell with the window's sort direction, sort column, search column and its
    // check-box columns ("ZABLOKOWANY,SYSTEMOWY,"); it also marks the sort column's title.
    void vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                 const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                 const QString &sSzukaj, const QString &sCheckbox);
    // What a grid cell shows of a field's current value, as text: amounts through their
    // display mask, other values through the field's text (dates in the program's format,
    // get-text handlers applied). Printouts of a grid print these texts; a check-box column,
    // painted as a box, prints "Tak" when ticked and nothing otherwise.
    static QString sTekstKomorki(const fb::Field &pole, bool bCheckbox = false);
    // The check-box columns vKolory paints on the grid, as the window gave them; empty
    // before the grid's first painted cell.
    static QString sPolaCheckbox(const ui::DBGrid *grdGrid);
    static bool bPoleCheckbox(const QString &sLista, const QString &sPole);
    void vRysujSort(ui::DBGrid *grdGrid, ui::GridColumn *kolumna, int iDataCol, bool bRosnaco, const QString &sSortuj);
    void vRysujCheckbox(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                        const ui::GridDrawState &stan);
    void vRysujCheckbox(QPainter &canvas, const QRect &rect, bool bZaznaczony);
    // From the list's data source change: keeps the current row marked.
    void OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid);
    // Shift+Left / Shift+Right: the next visible column with a field becomes the selected
    // one and its field name the search column.
    void vNawigacjaGrida(QObject *sender, int &iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid,
                         QString &sSzukaj);
    // Reopens a browsed list at the same record number, or at the record whose field has the value.
    void vOdswiezDane(fb::Query *zapytanie, fb::DataSource *zrodlo);
    void vOdswiezDane(fb::Query *zapytanie, fb::DataSource *zrodlo, const QString &sPole, const QString &sWartosc);
    void vUstawNaDataSet(fb::Query *zapytanie, const QString &sPole, const QString &sWartosc);
    // "A_" or "D_" and the sort column's title, upper case, for a printout's header.
    QString sUstalSortowanie(ui::DBGrid *grdGrid, const QString &sSortuj, bool bRosnaco);
    // Ordering a list by a title click. The ORDER BY line for a field of the list: "ORDER BY
    // UPPER(NAZWA) COLLATE PXW_PLK ASC" for a text field, "ORDER BY ID DESC" for any other;
    // empty without a field or for a name that is no plain column name.
    static QString sLiniaSortowania(const fb::Field *pole, bool bRosnaco);
    // A click on the title of the column showing sPole: the direction flips on the sort column
    // sSortuj, any other column sorts ascending. Line iLinia of the query's statement becomes
    // the new order, the query reopens with its data source detached, and the row that was
    // current (found by its key field sKlucz) is current again; sSortuj and bRosnaco then hold
    // the new order. False with the reason in sBlad when the column cannot order the list or
    // the reopening fails; the list is then back on its old order. The caller clears its quick
    // search and makes the column its search column (vGenerateControls).
    bool bSortujPoKolumnie(fb::Query *zapytanie, fb::DataSource *zrodlo, const QString &sPole, int iLinia,
                           QString &sSortuj, bool &bRosnaco, const QString &sKlucz = QStringLiteral("ID"),
                           QString *sBlad = nullptr);
    void vRysujDrzewkoElement(QTreeWidget *drzewo, QPainter &canvas, const QRect &rect, QTreeWidgetItem *wezel,
                              bool bWybrany, bool &bDomyslnie);
    // Lets a tree beside a list paint its selected node through vRysujDrzewkoElement while the
    // tree is visible and enabled; other nodes keep the style's drawing.
    static void vRysujDrzewkoPrzez(QTreeWidget *drzewo);
    void vSortuj(fb::Query *, ui::GridColumn *, bool &, int &, const QString &, const QString &);
    void vPodswietlWiersz(ui::DBGrid *, QRect &);
    void vKolorujWiersze(ui::DBGrid *, const QString &, int, ui::GridColumn *, const QString &) {}
    void vRysujStrzalkeSortujaca(ui::DBGrid *, ui::GridColumn *, const QRect &, bool, int) {}
    void vRysujAktualny(ui::DBGrid *, ui::GridColumn *, const QRect &, int) {}

    // The default printout of a list window and the standard lines of a printout's header
    // list (wydruk.cpp). PrintData returns when the user has closed the preview.
    void PrintData(QWidget *owner, fb::Query *query, QStringList *header);
    void vDodajWydrukSortowanie(QStringList *lines, ui::DBGrid *grid, const QString &sPole, bool bRosnaco);
    void vDodajWydrukMiesiacZamk(QStringList *lines);
    void vDodajWydrukListaID(QStringList *lines, const QString &sOpis, const QString &sZapytanie,
                             const QString &sPole);
    // A new list with the company's address block; the caller frees it.
    QStringList *CreateCompanyInfo();

    // Per-user layouts in AD_FORM (COknaSesji).
    void vWczytajGrid(ui::DBGrid *grdGrid, const QString &sKlasa, bool bFokus);
    QString sNazwaOkna(const QString &sKlasa, const QString &sTytul);
    void vZapiszGrid(ui::DBGrid *grdGrid, const QString &sKlasa);
    bool bSprawdzGrid(ui::DBGrid *grdGrid, const QList<ui::GridColumn> &zapisane);
    bool bSprawdzGrid(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany);
    void vCheckColumns(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany);
    bool bUstawDomyslnieGrid(const QString &sKlasa);

    // Quick search (szukaj.cpp). The list orders its query by the search column and passes
    // the direction; the search moves the open dataset's cursor, never queries.
    void vGenerateControls(QWidget *pnlPanel, ui::DBGrid *grdGrid, const ui::GridColumn &kolumna,
                           const QString &sBezSzukania);
    bool bFindKeyPress09(QString &sUserTekst, QString &sTekst, const QString &sSzukana, QChar cKlawisz,
                         ui::DBGrid *grdGrid);
    static bool bCheckPolishSign(QChar cKlawisz);
    static bool bCheckDateTime(const QString &sTekst);
    static void GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco);
    static int QuickStringLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo, bool bRosnaco);
    static int QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo, bool bRosnaco);
    static int NumericGoFirstLast(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco);
    static int DataTimeLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco);
    // The program's Polish text order: -1, 0 or 1 (two empty texts give -1).
    static int iPLStringCompare(const QString &a, const QString &b);
    // Comparisons made by iPLStringCompare since the process started (for measurements).
    static long long iLiczbaPorownan();
    bool bGridSzukaj(QString &, QString &, const QString &, int &, Qt::KeyboardModifiers) { return false; }
    bool bKeyPress(QString &, QString &, const QString &, char);
    void vZnajdz(QObject *, ui::DBGrid *, const QString &);
    void vZnajdzNastepny(QObject *, ui::DBGrid *, const QString &);

    // Column chooser and delimited export of the active working window's grid (tfrmcolumns.cpp).
    void vColumnList(const QString &sPole1, const QString &sPole2);
    void vListaExcel();
    void vListaExcel(fb::DataSet *zbior);

    // --- calendars, choice list, text report, help, tax offices, rounding and formulas ---
    // The date picker under a record editor's date control, writing the chosen day into the
    // field in the session's date format (kalendarz.cpp).
    void vPokazKalendarz(QWidget *kontrolka, fb::Field *pole);
    void TestKalendarza(QWidget *kontrolka, fb::Field *pole);
    // The picker shown modally; a null date when cancelled.
    QDateTime tWyborData(QObject *wlasciciel, const QDateTime &tStart);
    // A month calendar dropped down under a filter value's edit box.
    void MyCalendarDropDown(QWidget *kontrolka, const QString &sTekst);
    // A modal check list of a query's records; the ticked identifiers comma-separated after
    // Ctrl+S, the preselected text unchanged after Esc (listawybor.cpp).
    QString sListaWyborModal(QWidget *wlasciciel, const QString &sTytul, const QString &sZapytanie,
                             const QString &sZaznaczone, const QString &sPoleId, const QString &sPole1,
                             const QString &sPole2);
    // Lines of text to read, save and print (raport.cpp).
    void vRaportModalne(QWidget *wlasciciel, const QString &sOpis, const QString &sTytul, const QStringList *linie);
    void vRaportMDI(QObject *aplikacja, const QString &sOpis, const QString &sTytul, const QStringList *linie);
    // The help window at a topic ("HTML/Kartoteki/US.html"), the start page for an empty one (pomoc.cpp).
    void ShowHelpWindow(QWidget *okno, const QString &sTemat);
    // The tax-office dictionary (tfrmus.cpp): the list for browsing and editing, and the list
    // as a picker over the caller, positioned on office iId; choosing puts the office's ID into
    // the caller's "Tag" property when the list closes.
    void vUSMDI(QObject *aplikacja);
    void vUSModalne(QWidget *wolajacy, int iId);
    // Rounding to a number of decimals, halves away from zero (negative decimals: tens,
    // hundreds); the formula language of the system, 0 in iBlad on success (formuly.cpp).
    static double zaokr(double dWartosc, int iMiejsca);
    static sys::Decimal zaokr(const sys::Decimal &kwota, int iMiejsca);
    static double wartosc(const char *sTekst, int &iBlad);

    // --- user filters (filtry.cpp; windows tfrmfiltr.cpp, tfrmfiltrdane.cpp, tfrmfiltrpoz.cpp,
    // tfrmfiltrwybor.cpp) ---
    // The field catalogue of a query's SELECT text, looked up in the query's database.
    QList<CField> GetQueryFields(fb::Query *query);
    void AddAllFields(QList<CField> &lista, const QString &sTabela, const QString &sAlias, fb::Query *query);
    void AddSingleField(QList<CField> &lista, const QString &sTabela, const QString &sKolumna,
                        const QString &sAlias, fb::Query *query);
    bool CheckTableName(const QString &sNazwa, fb::Query *query);
    int GetFieldType(const QString &sTabela, const QString &sKolumna, fb::Query *query);
    static char GetFieldDomain(const QString &sDomena, int iTyp);
    // The lines of a filter's stored description for a printout's header; null for an
    // identifier of 0 or less and after an error.
    std::unique_ptr<QStringList> BuildUserDefFilter(int iIdFiltra);
    // A new record (appended or inserted) holding the current one's values except "ID".
    void DuplicateRecord(fb::DataSet *zbior, bool bDopisz);
    int GetGenerator(const QString &sGenerator, int iKrok); // CGeneratory
    // The filter choice of a list window (see cfiltrowanalista.h).
    void vUserFilterRun(CFiltrowanaLista *lista);
    // The filter list as a working window, or in choice mode for a caller that gets the
    // current filter's identifier when the list closes.
    void vFiltrMDI(QObject *aplikacja);
    void vFiltrModalne(ui::MdiChild *wlasciciel, int iIdFiltra, std::function<void(int)> poWyborze = {});
    // The filters' writes in tsnFiltr. The applied filter's description (TEKST of queFiltr's
    // current row) and the current filter's removal are units of work of their own; the
    // filter editor's changes (its row and its conditions, posted as the editor goes) are one
    // unit kept whole (bZachowaj) or undone whole when the editor closes. Each throws on a
    // failure, with nothing of it kept.
    void vZapiszOpisFiltra(const QString &sOpis);
    void vUsunFiltr();
    void vZakonczEdycjeFiltru(bool bZachowaj);
    // A window opened again while open: true when the old one was closed (Yes).
    bool bWygenerujNaNowo(ui::MdiChild *okno, const QString &sCaption);
    void vQuickFindRun(QWidget *okno);
    void vShowFilter(QWidget *okno, const QString &sFiltr);

    // --- accessors (the session's values are CSesja's) ------------------------------------
    void UstalTabOkno(ui::TabControl *tab);      // COknaSesji
    ui::TabControl *PobierzTabOkno() const;      // COknaSesji
    void UstalCurrentPanel(QLabel *panel) { m_panel = panel; }
    QLabel *PobierzCurrentPanel() const { return m_panel; }
    void UstalTreeFilter(QTreeWidget *t) { m_treeFilter = t; }
    void UstalTreeReport(QTreeWidget *t) { m_treeReport = t; }
    QString PobierzQuickFilter() const { return m_quickFilter; }
    void UstalQuickFilter(const QString &s) { m_quickFilter = s; }
    QString PobierzUserDefFilter() const { return m_userDefFilter; }
    void UstalUserDefFilter(const QString &s) { m_userDefFilter = s; }
    QString PobierzLastFind() const { return m_lastFind; }
    void UstalLastFind(const QString &s) { m_lastFind = s; }

private:
    void vUtworzSkladniki();
    void vPolaczAdmin(const QString &adminDb);
    // The connect guard of a database: tests it with a throw-away connection and, when
    // that fails, ends the database's transactions so the following attempt raises cleanly.
    void vStrazPolaczenia(fb::Database &baza);
    // Follows the focused control and the active window (zaczepy.cpp).
    void vPodlaczZaczepyEkranu();
    // Stores an accepted clear-text password's hash in the user's row (hasla.cpp).
    void vZapiszSkrotHasla(int iUzytkownik, const QString &sSkrot);

    QList<int> m_sprawdzeniUzytkownicy; // users whose password this session has proved
    std::vector<std::unique_ptr<COkno>> m_okna;
    QPointer<ui::TabControl> m_tab;
    QPointer<QLabel> m_panel;
    QPointer<QWidget> m_poprzedniaKontrolka;
    QColor m_zapisanyKolor;
    QPointer<QTreeWidget> m_treeFilter, m_treeReport;
    QString m_quickFilter, m_userDefFilter, m_lastFind;
    QMetaObject::Connection m_focusConn, m_formConn;
    bool m_appMessage = false;
    class Zaczep;
    Zaczep *m_zaczep = nullptr;            // the application event filter of AppMessage (a child)
};

extern TdmMain *dmMain;

// The session object the programs create once they have reached the administration
// database; it creates the one TdmMain and frees it again.
class CDane {
public:
    CDane();
    explicit CDane(const char *adminDb);
    CDane(int, int, const QString &adminDb, const QString &katalogFirebird,
          const QString &katalogArchiwum, const QString &prefiksWersji);
    ~CDane();
    CDane(const CDane &) = delete;
    CDane &operator=(const CDane &) = delete;
};
