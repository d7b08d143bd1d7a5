/*
 * Sets up and tears down the program's database session and offers it to other code through the
 * global dmMain. A CDane constructor creates a TdmMain, whose constructor publishes itself in
 * dmMain, creates connections, transactions, datasets and image lists, reads the user's settings,
 * opens the administration database and loads the button pictures. The order matters, because
 * later steps use objects that earlier ones made. The destructor closes the datasets before the
 * connections. Permissions, generators, windows and texts are handled by four service objects that
 * TdmMain owns and forwards to.
 */
#include "cdane.h"

#include "corelib/lists/tytulypol.h"
#include "corelib/session/nowyzbior.h"

#include "corelib/filters/cfield.h"
#include "corelib/session/cokno.h"
#include "corelib/session/crejestrwindows.h"
#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"
#include "corelib/session/utratapolaczenia.h"
#include "corelib/lists/tfrmcolumns.h"

#include <fb/error.h>
#include <sys/formats.h>
#include <sys/installation.h>
#include <sys/settings.h>
#include <sys/version.h>
#include <ui/application.h>
#include <ui/buttonlibrary.h>
#include <ui/messagebox.h>
#include <ui/tabcontrol.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// Points to the live session or is null. The TdmMain constructor sets it before doing anything
// that might need it, and the destructor clears it only if it still points to the object being
// destroyed.
TdmMain *dmMain = nullptr;
// Read on each run of vZaladujPrzyciski(), so another file name set here takes effect with the
// next load, not at once.
QString TdmMain::sPlikPrzyciskow = QString::fromLatin1(ui::ButtonLibrary::fileName);

namespace {

// Serves twice: the TdmMain constructor reads InstallPath and ArchCoDni straight from this key,
// while CRejestrWindows gets it as the base to which it adds its own subkey.
const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");

// The button faces, small buttons, filter icons, filter-editor tools and pop-up icons, in
// the order the windows take them by index. D_ZAPISZ_PLIK stands twice so every later
// face keeps its index.
const char *const kPrzyciski[] = {
    "D_ANULUJ", "D_USUN", "D_DODAJ", "D_ZMIEN", "D_WYBIERZ", "D_ZAPISZZAMKNIJ", "D_OPERACJE", "D_WYCZYSC",
    "D_DODAJDEKRET", "D_USUNDEKRET", "D_ZMIENDEKRET", "D_WYDRUK", "D_LOGUJ", "D_ZAPISZ_PLIK", "D_OK", "D_TAK",
    "D_MONITOR", "D_TLO", "C_PODSTAWOWE", "C_ADRESY", "C_POZOSTALE", "C_UZYTKOWNICY", "C_UPRAWNIENIA",
    "C_USTAWIENIA", "C_BAZYDANYCH", "D_NEXT", "D_PREV", "D_EXECUTE", "D_CALC", "D_DUPLICATE", "D_ZAPISZ_PLIK",
    "D_ZAPISZ_JAKO", "D_WYKAZ_DEKRETOW", "D_SALDO", "D_PRZELICZ", "D_ZAMKNIJ_KLODKA", "D_ODSWIEZ", "D_GENERUJ",
    "D_DODAJ_ANAL", "D_DODAJ_SYNT", "D_ZASTOSUJ", "D_DOKUMENT", "D_KONTROLA_JV", "D_LISTA_RD", "D_LISTA_RD_H",
    "D_INFO", "D_ZAZNACZ", "D_KWOTA_ZMIEN", "D_PRZELICZ_AUTO", "D_WYBIERZ_WYL", "D_AGR_WARUNEK", "D_AGR_SCHEMAT",
    "D_WARUNEK", "D_SCHEMAT"};
const char *const kSrednie[] = {"L_WYBIERZ", "L_WYCZYSC", "L_GO", "L_OTWORZ", "L_NR_RACH", "L_KALENDARZ"};
const char *const kFiltr[] = {"I_FILTR", "I_FILTR_D", "I_FILTR_E", "I_FILTR_Q", "I_FILTR_S", "I_HELP"};
const char *const kFiltrEdit[] = {"F_FIELD", "F_OGR", "F_DELETE", "F_EDIT", "F_AND", "F_OR"};
const char *const kPopUp[] = {"POP_ADD", "POP_DEL", "POP_EDIT", "POP_PRINT", "POP_SELECT",
                              "POP_COLUMNS", "POP_FILTER", "POP_REFRESH", "POP_SAVE"};

// N is deduced from the array, so a table of names can grow without a count to maintain. Pictures
// are appended to what the list already holds; clearing it first is the caller's job.
template <std::size_t N>
void vDodajObrazy(const ui::ButtonLibrary &biblioteka, ui::ImageList *lista, const char *const (&nazwy)[N],
                  std::optional<QColor> maska = std::nullopt)
{
    for (const char *nazwa : nazwy) {
        // A picture the library lacks is left out; the windows then show their captions.
        const QImage obraz = biblioteka.image(nazwa);
        if (!obraz.isNull())
            lista->add(obraz, maska);
    }
}

// The backup interval from its settings text; anything that is no whole number keeps the default.
int iInterwalArchiwum(const sys::Registry &rejestr, int iDomyslny)
{
    // The result is not checked for range here: a stored 0 or negative number is returned as it
    // is, and the TdmMain constructor deals with it.
    const QString nazwa = QStringLiteral("ArchCoDni");
    if (!rejestr.valueExists(nazwa))
        return iDomyslny;
    try {
        // The value may be stored as a number or as text. Text is trimmed and must be a whole
        // number: " 7 " gives 7, while "7 dni" fails the conversion and gives iDomyslny.
        if (rejestr.valueType(nazwa) == sys::ValueType::Integer)
            return rejestr.readInteger(nazwa);
        bool ok = false;
        const int dni = rejestr.readString(nazwa).trimmed().toInt(&ok);
        return ok ? dni : iDomyslny;
    } catch (const sys::RegistryError &) {
        return iDomyslny;
    }
}

// Creates a transaction owned by wlasciciel but does not start it or make it the default of its
// database. With bZapis false neither the parameters nor the default action are set, so the caller
// has to add what differs from the fb::Transaction defaults.
fb::Transaction *nowaTransakcja(QObject *wlasciciel, fb::Database *baza, const QString &nazwa, bool bZapis)
{
    auto *t = new fb::Transaction(baza, wlasciciel);
    t->setObjectName(nazwa);
    if (bZapis) {
        t->setDefaultAction(fb::Transaction::Action::RollbackRetaining);
        // Under these Firebird options a statement sees what others have committed so far, reads
        // the last committed version of a row that someone else is changing, and gets an error at
        // once on a lock conflict instead of waiting.
        t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    return t;
}

// A save writes only the columns it changed, and only while they still hold what was read:
// two users saving one settings row never undo each other unseen (RowChangedError instead).
fb::UpdateSql *nowyUpdate(QObject *wlasciciel, const QString &nazwa, const QString &tabela,
                          const QStringList &kolumny)
{
    fb::UpdateSql::Table t;
    t.name = tabela;
    t.columns = kolumny;
    // The same four stamp columns are named for each table, even where the column list lacks them;
    // the list for AD_FORM, for example, has none of the four.
    t.unchecked = {QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
                   QStringLiteral("DATA_ZMIANY")};
    return fb::UpdateSql::forTable(wlasciciel, nazwa, t);
}

// Describes one persistent field. The lists in vUtworzSkladniki() fill it by position, so the
// order of the members matters: to mark a number as required, the size must be written too, as in
// {"ID", T::Integer, 0, true}.
struct Pole {
    const char *nazwa;
    fb::FieldType typ;
    int rozmiar = 0;
    bool wymagane = false;
    bool tylkoOdczyt = false;
};

// Adds the fields in the order of the list. Names are read as Latin-1, which is enough for plain
// ASCII column names.
void vPolaTrwale(fb::DataSet *zbior, std::initializer_list<Pole> pola)
{
    for (const Pole &p : pola) {
        fb::Field *f = zbior->addField(QString::fromLatin1(p.nazwa), p.typ, fb::FieldKind::Data, p.rozmiar);
        f->required = p.wymagane;
        f->readOnly = p.tylkoOdczyt;
    }
}

} // namespace

// --- session object ------------------------------------------------------------------

CDane::CDane()
{
    // The TdmMain constructor has already stored the same pointer in dmMain, so the assignment
    // changes nothing. The module gets no owner; ~CDane() deletes it.
    dmMain = new TdmMain(nullptr, QStringLiteral("c:\\admin.gdb"), QString());
}

// The path is taken to be in the system's 8-bit encoding, so a UTF-8 path with Polish letters
// would be misread where the two differ.
CDane::CDane(const char *adminDb)
{
    dmMain = new TdmMain(nullptr, QString::fromLocal8Bit(adminDb), QString());
}

// The two unnamed numbers are ignored. Both folders are set only after the TdmMain constructor has
// returned, so nothing that runs during construction, such as opening the administration database,
// can rely on them.
CDane::CDane(int, int, const QString &adminDb, const QString &katalogFirebird, const QString &katalogArchiwum,
             const QString &prefiksWersji)
{
    dmMain = new TdmMain(nullptr, adminDb, prefiksWersji);
    dmMain->sKatalogFirebird = katalogFirebird;
    dmMain->sKatalogArchiwum = katalogArchiwum;
}

CDane::~CDane()
{
    // The column chooser works on a grid of this session; it goes first.
    if (frmColumns) {
        // The local copy keeps the address for the delete, whatever frmColumns holds after
        // close().
        TfrmColumns *okno = frmColumns;
        okno->close();
        delete okno;
        frmColumns = nullptr;
    }
    // The data module clears dmMain itself while it goes.
    delete dmMain;
}

// --- construction ----------------------------------------------------------------------

TdmMain::TdmMain(QObject *owner, const QString &adminDb, const QString &versionPrefix)
    : CSesja(owner), m_uprawnienia(std::make_unique<CUprawnienia>(*this)),
      m_generatory(std::make_unique<CGeneratory>(*this)), m_oknaSesji(std::make_unique<COknaSesji>(*this)),
      m_teksty(std::make_unique<CTeksty>(*this)), sBrakPodgladu(m_uprawnienia->sBrakPodgladu),
      sBrakDopisuEdycji(m_uprawnienia->sBrakDopisuEdycji), sBrakUsuwania(m_uprawnienia->sBrakUsuwania)
{
    setObjectName(QStringLiteral("dmMain"));
    // From here on the global accessors such as tekstyMain() work, because the services were made
    // in the initializer list. Connections, transactions and datasets do not exist until
    // vUtworzSkladniki() has run.
    dmMain = this;
    vUstawTytulyPol();
    // Has to come before vPolaczAdmin() and vZaladujPrzyciski(), which use the connections,
    // transactions, datasets and image lists without checking for null.
    vUtworzSkladniki();
    // Stands when the key or the value is missing, or when the value cannot be read as a whole
    // number.
    m_archCoDni = 5;

    // Settings of the current user.
    try {
        sys::Registry rejestr(sys::Root::CurrentUser);
        if (rejestr.openKeyReadOnly(kKluczKelm)) {
            // The type is tested as well, so a value of this name that is not text is passed over
            // and the installation folder is looked up below.
            if (rejestr.valueExists(QStringLiteral("InstallPath"))
                && rejestr.valueType(QStringLiteral("InstallPath")) == sys::ValueType::Text)
                sSciezkaInstalacji = rejestr.readString(QStringLiteral("InstallPath"));
            m_archCoDni = iInterwalArchiwum(rejestr, m_archCoDni);
            // An interval below one day is replaced by a very long one: 0 or -3 becomes 10000, 7
            // stays 7, and unreadable text has already become the default 5.
            if (m_archCoDni < 1)
                m_archCoDni = 10000;
            rejestr.closeKey();
        }
    } catch (const sys::RegistryError &) {
        // An unreadable settings file leaves the defaults.
    }
    // Without the setting the installation is the one the program finds, as its shell does:
    // the daily log is written there.
    if (sSciezkaInstalacji.isEmpty())
        sSciezkaInstalacji = ui::installationFolder();

    // A failure to open is reported inside the call and does not come out as an exception, so
    // construction goes on even without the administration database.
    vPolaczAdmin(adminDb);
    vZaladujPrzyciski();
    // Held by a raw pointer and deleted by hand in the destructor, before the connections are
    // closed.
    m_utrata = new CUtrataPolaczenia(*this);

    // Default size of list windows.
    m_wysokosc = 600;
    m_szerokosc = 900;
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->geometry();
        // The larger size applies only to a screen exactly 1280 wide and more than 800 high:
        // 1280x1024 gives windows of 1200x800, while 1280x800 and 1920x1080 both keep 900x600.
        // With no primary screen the default stays too.
        if (r.width() == 1280 && r.height() > 800) {
            m_wysokosc = 800;
            m_szerokosc = 1200;
        }
    }

    iProgCzekania = 2;
    m_kolorParzysty = QColor(245, 245, 200);
    m_kolorNieparzysty = QColor(225, 225, 200);
    vPodlaczZaczepyEkranu();

    const QString wersja = ProgramVersionInfo();
    // The version text is cut by position, with the character at index 3 dropped: "1.2.345"
    // becomes "1.2 kompilacja 345" after the prefix. This counts on one-digit numbers before and
    // after the first dot.
    m_wersja = versionPrefix + wersja.mid(0, 3) + QStringLiteral(" kompilacja ") + wersja.mid(4, 5);

    sBrakPodgladu = QStringLiteral(" Nie masz uprawnień do podglądu tego okna.");
    sBrakDopisuEdycji = QStringLiteral(" Nie masz uprawnień do dopisu/edycji w tym oknie.");
    sBrakUsuwania = QStringLiteral(" Nie masz uprawnień do usuwania w tym oknie.");
    clZaznaczenieAktywne = QColor(128, 0, 0);
    clZaznaczenieNieaktywne = QColor(82, 82, 82);

    vPobierzParametry(false);
    m_czyKonwersja = false;
    // Opens its own settings subkey and keeps it open for the whole session; the destructor
    // deletes the object.
    rejUstawienia = new CRejestrWindows(kKluczKelm);
    m_rozmiarCzcionki = 8;

    // Logging has to wait until sSciezkaInstalacji is settled, since the log is written to that
    // folder.
    vZapisLog(QString(), QStringLiteral("Rozpoczęto pracę z JV"));
    vZapisLog(QString(), QStringLiteral("Utworzono moduł dmMain"));
    m_sciezkaPop.clear();
    m_sciezkaNast.clear();
}

// Tears down in a fixed order: log entries, signal connections, the global pointer, helper
// objects, datasets, connections, and cleaning at the end. The services are unique_ptr members and
// outlive this body, so the forwards, vZapisLog() among them, still work inside it.
TdmMain::~TdmMain()
{
    // What the session changed is cleaned up now rather than by the next reader.
    const QString sSprzatanie = sPlikDoSprzatania();
    vZapisLog(QString(), QStringLiteral("Koniec pracy z systemem"));
    vZapisLog(QString(), QString());
    m_tab = nullptr;
    m_panel = nullptr;
    // Cut before anything is deleted, so a signal raised during teardown cannot reach this
    // half-destroyed object through these two connections.
    QObject::disconnect(m_focusConn);
    QObject::disconnect(m_formConn);
    // If another TdmMain has been created since, dmMain points to that one and must be left alone.
    // After the reset, uprawnieniaMain() and its siblings must not be called, as they dereference
    // dmMain.
    if (dmMain == this)
        dmMain = nullptr;
    delete m_utrata;
    m_utrata = nullptr;
    delete rejUstawienia;
    rejUstawienia = nullptr;
    // Datasets first, then the connections (each ends its transactions by their default action).
    for (fb::Query *q : {queTemp, queUS, queForm, queFiltr, queFiltrPoz, queFiltrRelacja, queBackup})
        q->close();
    // Each connection has its own try block, so one that fails to close does not keep the others
    // open. It is also needed because an exception leaving a destructor would end the program.
    for (fb::Database *db : {dbGlowna, dbPop, dbNast, dbRodzic}) {
        try {
            db->close();
        } catch (const std::exception &) {
            db->forceClose();
        }
    }
    vSprzataj(sSprzatanie);
}

// Creates and wires the components without opening a connection itself. Apart from queTemp, the
// datasets are not tied to a database here; vPolaczAdmin() does that once the administration
// database is open.
void TdmMain::vUtworzSkladniki()
{
    // The connections share one login and one guard: beforeConnect runs vStrazPolaczenia(), so an
    // open is preceded by a trial connection to the same database.
    auto baza = [this](const QString &nazwa, const QString &plik) {
        auto *db = new fb::Database(this);
        db->setObjectName(nazwa);
        db->setDatabaseName(plik);
        db->setParams(parametryAplikacji());
        db->beforeConnect = [this](fb::Database &d) { vStrazPolaczenia(d); };
        return db;
    };
    dbGlowna = baza(QStringLiteral("dbGlowna"), QStringLiteral("c:\\wzor.gdb"));
    // The bulk writers post through the company database's connection: it gets the larger cache.
    dbGlowna->setCachePages(iStronyPamieciBazy());
    // Only a starting value: vPolaczAdmin() puts the real path in before it opens the connection.
    dbRodzic = baza(QStringLiteral("dbRodzic"), QStringLiteral("c:\\admin.gdb"));
    dbPop = baza(QStringLiteral("dbPop"), QStringLiteral("c:\\wzor.gdb"));
    dbNast = baza(QStringLiteral("dbNast"), QStringLiteral("c:\\wzor.gdb"));

    tsnGlowna = nowaTransakcja(this, dbGlowna, QStringLiteral("tsnGlowna"), true);
    tsnPop = nowaTransakcja(this, dbPop, QStringLiteral("tsnPop"), true);
    tsnNast = nowaTransakcja(this, dbNast, QStringLiteral("tsnNast"), true);
    // The administration database carries three transactions, so filters, window settings and the
    // remaining data can be committed or rolled back without touching one another.
    tsnFiltr = nowaTransakcja(this, dbRodzic, QStringLiteral("tsnFiltr"), true);
    tsnRodzic = nowaTransakcja(this, dbRodzic, QStringLiteral("tsnRodzic"), false);
    // Set separately because nowaTransakcja() leaves the action alone when bZapis is false.
    // tsnForm, made the same way, keeps the class default.
    tsnRodzic->setDefaultAction(fb::Transaction::Action::RollbackRetaining);
    tsnForm = nowaTransakcja(this, dbRodzic, QStringLiteral("tsnForm"), false);
    tsnOdczyt = nowaTransakcja(this, dbGlowna, QStringLiteral("tsnOdczyt"), true);
    // Added to the three options set by nowaTransakcja(), it makes the transaction read-only. With
    // no changes to discard, the default action is switched from rollback to commit, and the
    // transaction is left out of the vOgraniczPodtrzymanie() loop below.
    tsnOdczyt->params().append(QStringLiteral("read"));
    tsnOdczyt->setDefaultAction(fb::Transaction::Action::Commit);
    for (fb::Transaction *t : {tsnGlowna, tsnPop, tsnNast, tsnFiltr, tsnRodzic, tsnForm})
        vOgraniczPodtrzymanie(t);
    dbGlowna->setDefaultTransaction(tsnGlowna);
    dbRodzic->setDefaultTransaction(tsnRodzic);
    dbPop->setDefaultTransaction(tsnPop);
    dbNast->setDefaultTransaction(tsnNast);

    queTemp = nowyZbior(this, QStringLiteral("queTemp"),
                        {QStringLiteral("SELECT * FROM KL_KONTAKT"), QStringLiteral("/* AAA */"), QStringLiteral("WHERE ID = 0")});
    // Rows can only be read forwards, once; code that has to step back or show the rows in a grid
    // needs another dataset.
    queTemp->setUnidirectional(true);
    queTemp->setDatabase(dbGlowna);
    queTemp->setTransaction(tsnGlowna);

    queUS = nowyZbior(this, QStringLiteral("queUS"),
                      {QStringLiteral("SELECT *  FROM AD_URZAD_SKARBOWY"), QStringLiteral("WHERE ID IS NOT NULL"),
                       QStringLiteral("ORDER BY NAZWA")});
    // The query selects every column of the table, but updUS is given only these.
    updUS = nowyUpdate(this, QStringLiteral("updUS"), QStringLiteral("AD_URZAD_SKARBOWY"),
                       {QStringLiteral("ID"), QStringLiteral("NIP"), QStringLiteral("NAZWA"), QStringLiteral("WOJEWODZTWO"),
                        QStringLiteral("MIEJSCOWOSC"), QStringLiteral("POCZTA"), QStringLiteral("KOD_POCZT"),
                        QStringLiteral("ULICA"), QStringLiteral("BUDYNEK"), QStringLiteral("LOKAL"),
                        QStringLiteral("TELEFON"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA")});
    queUS->setUpdateObject(updUS);

    using T = fb::FieldType;
    queForm = nowyZbior(this, QStringLiteral("queForm"), {QStringLiteral("SELECT * FROM AD_FORM"), QStringLiteral("ORDER BY ID")});
    updForm = nowyUpdate(this, QStringLiteral("updForm"), QStringLiteral("AD_FORM"),
                         {QStringLiteral("FORM"), QStringLiteral("GRID_SETTINGS"), QStringLiteral("ID"),
                          QStringLiteral("MAIN_SQL"), QStringLiteral("NAZWA"), QStringLiteral("OBRAZ"), QStringLiteral("SQL"),
                          QStringLiteral("SZEROKOSC"), QStringLiteral("UZYTKOWNIK_ID"), QStringLiteral("WYSOKOSC")});
    queForm->setUpdateObject(updForm);
    // Sizes count for text fields only; numbers, blobs and memos leave them at 0. Only ID is
    // marked as required.
    vPolaTrwale(queForm, {{"ID", T::Integer, 0, true}, {"UZYTKOWNIK_ID", T::Integer}, {"FORM", T::String, 40},
                          {"NAZWA", T::String, 40}, {"OBRAZ", T::Blob}, {"SQL", T::Memo}, {"MAIN_SQL", T::String, 255},
                          {"WYSOKOSC", T::Integer}, {"SZEROKOSC", T::Integer}, {"GRID_SETTINGS", T::Blob}});
    dscForm = new fb::DataSource(this);
    dscForm->setObjectName(QStringLiteral("dscForm"));
    dscForm->setDataSet(queForm);

    queFiltr = nowyZbior(this, QStringLiteral("queFiltr"), {QStringLiteral("SELECT a.* FROM AD_FILTR a"), QStringLiteral("ORDER BY a.ID")});
    updFiltr = nowyUpdate(this, QStringLiteral("updFiltr"), QStringLiteral("AD_FILTR"),
                          {QStringLiteral("AKTYWNY"), QStringLiteral("DATA_DODANIA"), QStringLiteral("DATA_ZMIANY"),
                           QStringLiteral("DODAL"), QStringLiteral("ID"), QStringLiteral("ID_FORMY"), QStringLiteral("NAZWA"),
                           QStringLiteral("OPIS"), QStringLiteral("TEKST"), QStringLiteral("ZMIENIL")});
    queFiltr->setUpdateObject(updFiltr);
    vPolaTrwale(queFiltr, {{"ID", T::Integer, 0, true}, {"ID_FORMY", T::Integer, 0, true}, {"NAZWA", T::String, 40},
                           {"OPIS", T::String, 128}, {"TEKST", T::Memo}, {"AKTYWNY", T::Integer},
                           {"DODAL", T::String, 10, true}, {"DATA_DODANIA", T::Timestamp, 0, true},
                           {"ZMIENIL", T::String, 10}, {"DATA_ZMIANY", T::Timestamp}});
    dscFiltr = new fb::DataSource(this);
    dscFiltr->setObjectName(QStringLiteral("dscFiltr"));
    dscFiltr->setDataSet(queFiltr);

    // Has no update object, unlike the other filter datasets: it supplies the descriptions for the
    // lookup field of queFiltrPoz below.
    queFiltrRelacja = nowyZbior(this, QStringLiteral("queFiltrRelacja"), {QStringLiteral("SELECT * FROM AD_FILTR_RELACJA")});
    vPolaTrwale(queFiltrRelacja, {{"ID", T::Integer, 0, true}, {"OPIS", T::String, 40}, {"SQL_SYMBOL", T::String, 60},
                                  {"STRING", T::Integer}, {"DATE", T::Integer}, {"NUM", T::Integer}});
    dscFitrRelacja = new fb::DataSource(this);
    dscFitrRelacja->setObjectName(QStringLiteral("dscFitrRelacja"));
    dscFitrRelacja->setDataSet(queFiltrRelacja);

    queFiltrPoz = nowyZbior(this, QStringLiteral("queFiltrPoz"),
                            {QStringLiteral("SELECT *"), QStringLiteral("FROM AD_FILTR_POZ "), QString(),
                             QStringLiteral("ORDER BY ID_NAD, ID")});
    updFiltrPoz = nowyUpdate(this, QStringLiteral("updFiltrPoz"), QStringLiteral("AD_FILTR_POZ"),
                             {QStringLiteral("AKTYWNY"), QStringLiteral("CZY_POLE"), QStringLiteral("DOMENA"), QStringLiteral("ID"),
                              QStringLiteral("ID_FILTR"), QStringLiteral("ID_NAD"), QStringLiteral("ID_RELACJI"),
                              QStringLiteral("KOLUMNA"), QStringLiteral("NAZWA"), QStringLiteral("OPERATOR"),
                              QStringLiteral("TABELA"), QStringLiteral("TYP"), QStringLiteral("WARTOSC_POLA"),
                              QStringLiteral("ZNAK_DO"), QStringLiteral("ZNAK_OD")});
    queFiltrPoz->setUpdateObject(updFiltrPoz);
    // ID, ID_FILTR and TYP are both required and read-only as fields, so ordinary editing through
    // the dataset is not meant to change them.
    vPolaTrwale(queFiltrPoz, {{"ID", T::Integer, 0, true, true}, {"ID_FILTR", T::Integer, 0, true, true},
                              {"ID_NAD", T::Integer}, {"ID_RELACJI", T::Integer}, {"CZY_POLE", T::Integer},
                              {"NAZWA", T::String, 100, true}, {"TABELA", T::String, 60}, {"KOLUMNA", T::String, 128},
                              {"TYP", T::Integer, 0, true, true}, {"OPERATOR", T::String, 3}, {"AKTYWNY", T::Integer},
                              {"DOMENA", T::String, 1}, {"WARTOSC_POLA", T::String, 255}, {"ZNAK_OD", T::Integer},
                              {"ZNAK_DO", T::Integer}});
    // OPIS is not a column of AD_FILTR_POZ but is looked up: a row with ID_RELACJI = 3 shows the
    // OPIS of the queFiltrRelacja row whose ID is 3. That is why it is missing from the columns of
    // updFiltrPoz, and why queFiltrRelacja has to be created first.
    fb::Field *opis = queFiltrPoz->addField(QStringLiteral("OPIS"), T::String, fb::FieldKind::Lookup, 60);
    opis->lookupDataSet = queFiltrRelacja;
    opis->lookupKeyFields = QStringLiteral("ID");
    opis->lookupResultField = QStringLiteral("OPIS");
    opis->keyFields = QStringLiteral("ID_RELACJI");
    dscFiltrPoz = new fb::DataSource(this);
    dscFiltrPoz->setObjectName(QStringLiteral("dscFiltrPoz"));
    dscFiltrPoz->setDataSet(queFiltrPoz);

    queBackup = nowyZbior(this, QStringLiteral("queBackup"), {QStringLiteral("SELECT * FROM AD_BACKUP")});
    updBackup = nowyUpdate(this, QStringLiteral("updBackup"), QStringLiteral("AD_BACKUP"),
                           {QStringLiteral("ID"), QStringLiteral("ID_BAZY"), QStringLiteral("SCIEZKA"),
                            QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA")});
    queBackup->setUpdateObject(updBackup);
    vPolaTrwale(queBackup, {{"ID", T::Integer, 0, true}, {"ID_BAZY", T::Integer}, {"DODAL", T::String, 10, true},
                            {"DATA_DODANIA", T::Timestamp, 0, true}, {"SCIEZKA", T::String, 255}});

    // The numbers are the width and height of one picture. The lists start empty, and
    // vZaladujPrzyciski() fills those whose pictures come from the button library; it also creates
    // imlPrzyciski, which is absent here.
    auto lista = [this](int w, int h, const QString &nazwa) {
        auto *l = new ui::ImageList(w, h, this);
        l->setObjectName(nazwa);
        return l;
    };
    imlSrednie = lista(32, 22, QStringLiteral("imlSrednie"));
    imlFiltr = lista(27, 27, QStringLiteral("imlFiltr"));
    imlFiltrEdit = lista(22, 22, QStringLiteral("imlFiltrEdit"));
    imlPopUp = lista(16, 16, QStringLiteral("imlPopUp"));
    imlPopUp->setTransparentDrawing(true);
    imlMale = lista(16, 16, QStringLiteral("imlMale"));
    imlSort = lista(14, 22, QStringLiteral("imlSort"));
}

// Opens the administration database and ties its datasets to their transactions. It can be called
// again to move to another file, since an open connection is closed first. Errors end in a
// message, not an exception, so a caller that needs to know the outcome must check
// dbRodzic->connected().
void TdmMain::vPolaczAdmin(const QString &adminDb)
{
    try {
        if (dbRodzic->connected()) {
            // The three transactions on this connection are ended before it is closed, and the
            // closed state is needed before the database name is changed.
            tsnRodzic->setActive(false);
            tsnFiltr->setActive(false);
            tsnForm->setActive(false);
            dbRodzic->close();
        }
        tsnRodzic->setActive(false);
        dbRodzic->setConnected(false);
        dbRodzic->setDatabaseName(adminDb);
        if (!dbRodzic->connected()) {
            // Opening triggers vStrazPolaczenia() first. The transactions start only after a
            // successful open, and the datasets are bound only after the transactions have
            // started, so a failure on the way leaves the remaining datasets unbound.
            dbRodzic->open();
            tsnRodzic->start();
            tsnForm->start();
            tsnFiltr->start();
            vPrzydzielDane(queUS, dbRodzic, tsnRodzic, false);
            vPrzydzielDane(queForm, dbRodzic, tsnForm, false);
            // The filters, their items and the relation descriptions share tsnFiltr, so they see
            // the same uncommitted changes and are saved or undone together.
            vPrzydzielDane(queFiltr, dbRodzic, tsnFiltr, false);
            vPrzydzielDane(queFiltrPoz, dbRodzic, tsnFiltr, false);
            vPrzydzielDane(queFiltrRelacja, dbRodzic, tsnFiltr, false);
            queBackup->setDatabase(dbRodzic);
            queBackup->setTransaction(tsnRodzic);
        }
    } catch (const std::exception &) {
        // Any failing step above ends up here. The name shown is normally the new path, but still
        // the old one if closing the previous connection was what failed.
        ui::showMessage(QStringLiteral("ERROR OPENING DATABASE : ") + dbRodzic->databaseName());
    }
}

void TdmMain::vZaladujPrzyciski()
{
    const ui::ButtonLibrary biblioteka(sPlikPrzyciskow);
    // Created on the first call only. A later call refills the same object, so pointers to it held
    // by windows stay valid.
    if (!imlPrzyciski) {
        imlPrzyciski = new ui::ImageList(96, 22, this);
        imlPrzyciski->setObjectName(QStringLiteral("imlPrzyciski"));
    }
    imlPrzyciski->clear();
    imlSrednie->clear();
    imlFiltr->clear();
    // The lists cleared above then stay empty, and the program carries on without their pictures.
    if (!biblioteka.loaded())
        return;
    vDodajObrazy(biblioteka, imlPrzyciski, kPrzyciski);
    vDodajObrazy(biblioteka, imlSrednie, kSrednie);
    vDodajObrazy(biblioteka, imlFiltr, kFiltr);
    vDodajObrazy(biblioteka, imlFiltrEdit, kFiltrEdit);
    imlPopUp->clear();
    imlPopUp->setTransparentDrawing(true);
    // Black is given as the mask colour for these icons only; the other lists are filled without a
    // mask.
    vDodajObrazy(biblioteka, imlPopUp, kPopUp, QColor(Qt::black));
}

QString CSesja::ProgramVersionInfo()
{
    return sys::programVersion();
}

// Shared by the session's connections and the trial connection in MyFileExists(), so the trial
// tests the very login that will be used. With no password set, the entry is left out rather than
// sent empty. WIN1250 makes the server exchange text in the Central European code page.
QStringList CSesja::parametryAplikacji()
{
    QStringList p{QStringLiteral("user_name=kelm")};
    const QString haslo = sys::applicationPassword();
    if (!haslo.isEmpty())
        p << QStringLiteral("password=") + haslo;
    p << QStringLiteral("lc_ctype=WIN1250");
    return p;
}

// Answers whether a connection can be opened, not whether a file exists: a wrong password or a
// stopped server gives false just like a missing file. The transaction argument is ignored.
bool TdmMain::MyFileExists(const QString &sNazwaBazy, fb::Transaction *transakcja)
{
    Q_UNUSED(transakcja);
    if (sNazwaBazy.isEmpty())
        return false;
    // A separate, temporary connection without a beforeConnect handler; with one that called
    // vStrazPolaczenia(), the trial would start another trial without end.
    fb::Database proba;
    proba.setDatabaseName(sNazwaBazy);
    proba.setParams(parametryAplikacji());
    try {
        proba.open();
    } catch (const std::exception &) {
        proba.forceClose();
    }
    // Noted before closing, because afterwards the connection would count as closed in any case. A
    // failure while closing does not alter the answer.
    const bool bJest = proba.connected();
    try {
        proba.close();
    } catch (const std::exception &) {
        proba.forceClose();
    }
    return bJest;
}

// Runs just before a connection is opened. If the trial connection fails, transactions still
// marked as running on this database are rolled back, so none is carried over into the new
// attempt. It does not stop the opening.
void TdmMain::vStrazPolaczenia(fb::Database &baza)
{
    if (MyFileExists(baza.databaseName(), baza.defaultTransaction()))
        return;
    for (fb::Transaction *t : baza.transactions()) {
        if (t->inTransaction()) {
            try {
                // The link to the server may already be gone, so an error here is expected and
                // ignored, and the loop moves on to the next transaction.
                t->rollback();
            } catch (const std::exception &) {
            }
        }
    }
    // The attempt that follows raises the server's own error to whoever opened the database.
}

void CSesja::vDateTimeGetText(fb::Field &pole, QString &tekst, bool)
{
    // For other field types the text is left exactly as it came in.
    if (pole.type() != fb::FieldType::Timestamp)
        return;
    if (pole.isNull()) {
        tekst.clear();
        return;
    }
    const QDateTime t = pole.asDateTime();
    // Dates before 1900 are shown as empty: 1899-12-30 gives no text, while 1900-01-01 is
    // formatted normally.
    if (t.date() < QDate(1900, 1, 1)) {
        tekst.clear();
        return;
    }
    tekst = sys::formatDateTime(PobierzFormatDaty(), t);
}

QString CSesja::PobierzSciezkeAdmin() const
{
    // Gives the name that was set, whether or not the database could be opened.
    return dbRodzic->databaseName();
}

QDateTime CSesja::PobierzProgramData() const
{
    if (!m_programData.isValid())
        return m_programData;
    // Going through text and back reduces the value to the precision the text form carries. If the
    // text cannot be read back, the stored value is returned unchanged.
    const std::optional<QDateTime> t = sys::parseDateTime(sys::dateTimeToStr(m_programData));
    return t ? *t : m_programData;
}

// --- small classes -------------------------------------------------------------------------

CField::CField(const QString &sNazwa, int iNumer, const QString &sTekst)
    : sNazwa(sNazwa), iNumer(iNumer == -1 ? 3 : iNumer), sTekst(sTekst), cRodzaj('n')
{
    // Removes blanks and control characters from the end only; leading ones stay, so " NAZWA  "
    // becomes " NAZWA". The calls below need this-> because the constant parameters hide the
    // members of the same name.
    auto przytnij = [](QString &s) {
        while (!s.isEmpty() && s.back().unicode() <= ' ')
            s.chop(1);
    };
    przytnij(this->sNazwa);
    przytnij(this->sTekst);
}

// Takes a position counted from 1 and stores it counted from 0, so position 1 gives iNumer 0. The
// other constructor receives 0, so its replacement of -1 by 3 plays no part: position 0 really
// does give -1.
CField::CField(const QString &sNazwa, int iPozycja, const QString &sTekst, char cRodzaj)
    : CField(sNazwa, 0, sTekst)
{
    iNumer = iPozycja - 1;
    this->cRodzaj = cRodzaj;
}

CRejestrWindows::CRejestrWindows(const QString &sKluczBazowy)
    : m_rejestr(sys::Root::CurrentUser), m_kluczBazowy(sKluczBazowy),
      m_kluczPelny(sKluczBazowy + QStringLiteral("\\JV\\Ustawienia"))
{
    try {
        if (!m_rejestr.keyExists(m_kluczPelny))
            m_rejestr.createKey(m_kluczPelny);
        m_rejestr.openKey(m_kluczPelny, false);
    } catch (const sys::RegistryError &) {
        // Without a writable settings file the options keep their defaults.
    }
}

CRejestrWindows::~CRejestrWindows()
{
    m_rejestr.closeKey();
}

// Writes to the key opened by the constructor. If that key has since been deleted, it is created
// and opened again first. A registry error gives false, so the caller must check the result to
// know that the option was saved.
bool CRejestrWindows::bZapiszLogiczna(const QString &sNazwa, bool bWartosc)
{
    try {
        if (!m_rejestr.keyExists(m_kluczPelny)) {
            m_rejestr.createKey(m_kluczPelny);
            m_rejestr.openKey(m_kluczPelny, false);
        }
        m_rejestr.writeBool(sNazwa, bWartosc);
        return true;
    } catch (const sys::RegistryError &) {
        return false;
    }
}

// --- the session's services ------------------------------------------------------------

CSesja *sesjaMain()
{
    // May return null when no session exists, whereas the four functions below dereference dmMain
    // and may be called only while it is set. The pointers they return belong to the session and
    // must be neither deleted nor kept beyond it.
    return dmMain;
}

CUprawnienia *uprawnieniaMain()
{
    return dmMain->m_uprawnienia.get();
}

CGeneratory *generatoryMain()
{
    return dmMain->m_generatory.get();
}

COknaSesji *oknaMain()
{
    return dmMain->m_oknaSesji.get();
}

CTeksty *tekstyMain()
{
    return dmMain->m_teksty.get();
}

// --- forwards of TdmMain's names to its services -----------------------------------------

int TdmMain::iPobierzUprawnienieOkna(const QString &sKlasaOkna) { return m_uprawnienia->iPobierzUprawnienieOkna(sKlasaOkna); }
// Like the other forwards, it passes its arguments on unchanged and adds no check of its own. The
// services exist from the initializer list on, so the forwards can be called from the first line
// of the constructor body.
bool TdmMain::bPrawoPodgladu(const QString &sKlasaOkna, QWidget *owner) { return m_uprawnienia->bPrawoPodgladu(sKlasaOkna, owner); }
QString TdmMain::sPobierzUprawnienieSpecjalne(int iNumer) { return m_uprawnienia->sPobierzUprawnienieSpecjalne(iNumer); }
void TdmMain::vPobierzUprawnienia(int iNumer) { m_uprawnienia->vPobierzUprawnienia(iNumer); }

int TdmMain::iPobierzGenerator(const QString &sZapytanie) { return m_generatory->iPobierzGenerator(sZapytanie); }
int TdmMain::GetGenerator(const QString &sGenerator, int iKrok) { return m_generatory->GetGenerator(sGenerator, iKrok); }

void TdmMain::vAddWindowTab(ui::MdiChild *okno) { m_oknaSesji->vAddWindowTab(okno); }
void TdmMain::vRemoveWindowTab(ui::MdiChild *okno) { m_oknaSesji->vRemoveWindowTab(okno); }
void TdmMain::vFindWindowTab(ui::MdiChild *okno) { m_oknaSesji->vFindWindowTab(okno); }
void TdmMain::vRefreshWindowTab(const QString &sCaption) { m_oknaSesji->vRefreshWindowTab(sCaption); }
void TdmMain::vRefreshWindowTab(ui::MdiChild *okno) { m_oknaSesji->vRefreshWindowTab(okno); }
void TdmMain::vUstalTabOkno() { m_oknaSesji->vUstalTabOkno(); }
bool TdmMain::bPrzywolajOkno(const QString &sKlasa, const QString &sKomunikat) { return m_oknaSesji->bPrzywolajOkno(sKlasa, sKomunikat); }
const std::vector<std::unique_ptr<COkno>> &TdmMain::okna() const { return m_oknaSesji->okna(); }
void TdmMain::UstalTabOkno(ui::TabControl *tab) { m_oknaSesji->UstalTabOkno(tab); }
ui::TabControl *TdmMain::PobierzTabOkno() const { return m_oknaSesji->PobierzTabOkno(); }
void TdmMain::vWczytajGrid(ui::DBGrid *grdGrid, const QString &sKlasa, bool bFokus) { m_oknaSesji->vWczytajGrid(grdGrid, sKlasa, bFokus); }
QString TdmMain::sNazwaOkna(const QString &sKlasa, const QString &sTytul) { return m_oknaSesji->sNazwaOkna(sKlasa, sTytul); }
void TdmMain::vZapiszGrid(ui::DBGrid *grdGrid, const QString &sKlasa) { m_oknaSesji->vZapiszGrid(grdGrid, sKlasa); }
bool TdmMain::bSprawdzGrid(ui::DBGrid *grdGrid, const QList<ui::GridColumn> &zapisane) { return m_oknaSesji->bSprawdzGrid(grdGrid, zapisane); }
bool TdmMain::bSprawdzGrid(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany) { return m_oknaSesji->bSprawdzGrid(grdGrid, grdZapisany); }
void TdmMain::vCheckColumns(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany) { m_oknaSesji->vCheckColumns(grdGrid, grdZapisany); }
bool TdmMain::bUstawDomyslnieGrid(const QString &sKlasa) { return m_oknaSesji->bUstawDomyslnieGrid(sKlasa); }

// Calls written with CTeksty:: go to static functions and use no session state; those through
// m_teksty work on the session's own object.
QString TdmMain::sPobierzWyjatekSQL(const fb::Error &blad) { return CTeksty::sPobierzWyjatekSQL(blad); }
QString TdmMain::sOpisBledu(const std::exception &blad) { return CTeksty::sOpisBledu(blad); }
void TdmMain::sErrorOtwartyZbior(const QString &sNazwa) { m_teksty->sErrorOtwartyZbior(sNazwa); }
void TdmMain::vZapisLog(const QString &sKategoria, const QString &sTekst) { m_teksty->vZapisLog(sKategoria, sTekst); }
void TdmMain::vZapisLog(const QString &sKategoria, const QString &sTekst, const QDateTime &tChwila) { m_teksty->vZapisLog(sKategoria, sTekst, tChwila); }
long double TdmMain::dStringToDouble(const QString &sTekst) { return CTeksty::dStringToDouble(sTekst); }
bool TdmMain::bStringTokenizer(const QString &sTekst, const QString &sOgraniczniki, const QString &sToken) { return CTeksty::bStringTokenizer(sTekst, sOgraniczniki, sToken); }
QStringList TdmMain::sStringTokenizer(const QString &sTekst, const QString &sOgraniczniki) { return CTeksty::sStringTokenizer(sTekst, sOgraniczniki); }
QStringList TdmMain::sStringRozbijPoZnaku(const QString &sTekst, QChar cSeparator) { return CTeksty::sStringRozbijPoZnaku(sTekst, cSeparator); }
QString TdmMain::sStringReplace(const QString &sTekst, QChar cZ, QChar cNa) { return CTeksty::sStringReplace(sTekst, cZ, cNa); }
int TdmMain::iOstrzezenie(const QString &sTytul, const QString &sTekst, int i) { return m_teksty->iOstrzezenie(sTytul, sTekst, i); }
QTreeWidgetItem *TdmMain::oZnajdzRodzica(int iId, QTreeWidget *drzewo) { return CTeksty::oZnajdzRodzica(iId, drzewo); }
void TdmMain::vGrupyDrzewa(QTreeWidgetItem *wezel, QList<GrupaDrzewa> &lista) { CTeksty::vGrupyDrzewa(wezel, lista); }
// The list is passed by non-const reference, so the caller should expect that it may come back
// changed.
QString TdmMain::sElementySQL(QList<GrupaDrzewa> &lista, int iPierwszy) { return CTeksty::sElementySQL(lista, iPierwszy); }
