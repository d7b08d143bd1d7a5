#pragma once
// The session and its databases: the connections and transactions of the logged-in user, the
// session's values (user, database, period, working date, formats, window sizes), the button
// images, the session's parameters and the dataset helpers that bind a dataset to a connection.
// The main data module TdmMain is built on it, so `dmMain->dbGlowna` reads the same member as
// `sesjaMain()->dbGlowna`; a file that needs nothing else of the session includes this header
// alone.

#include "corelib/session/danefirmy.h"

#include <fb/updatesql.h>

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class CRejestrWindows;

namespace fb {
class DataSet;
class Database;
class Field;
class Query;
class Sql;
class Transaction;
} // namespace fb

namespace ui {
class ImageList;
} // namespace ui

class TdmMain;
extern TdmMain *dmMain;

class CSesja : public QObject {
public:
    explicit CSesja(QObject *owner) : QObject(owner) {}

    // --- connections ------------------------------------------------------------------
    fb::Database *dbGlowna = nullptr;      // the chosen company database (current fiscal year)
    fb::Transaction *tsnGlowna = nullptr;
    fb::Database *dbRodzic = nullptr;      // the administration database
    fb::Transaction *tsnRodzic = nullptr;
    fb::Transaction *tsnFiltr = nullptr;   // user filters, on dbRodzic
    fb::Transaction *tsnForm = nullptr;    // window rows and layouts, on dbRodzic
    fb::Database *dbPop = nullptr;         // the previous fiscal year's company database
    fb::Transaction *tsnPop = nullptr;
    fb::Database *dbNast = nullptr;        // the next fiscal year's company database
    fb::Transaction *tsnNast = nullptr;
    // Read-only read-committed on dbGlowna: the datasets bound to the company database read
    // their rows here (vPrzydzielDane), so that no list or statement on screen holds back
    // the engine's clean-up, and their writing transactions end for real after each save.
    fb::Transaction *tsnOdczyt = nullptr;

    // --- image lists (filled from the button library at construction) ------------------
    ui::ImageList *imlPrzyciski = nullptr; // 96 x 22 button faces
    ui::ImageList *imlSrednie = nullptr;   // 32 x 22 small buttons
    ui::ImageList *imlFiltr = nullptr;     // 27 x 27 filter icons
    ui::ImageList *imlFiltrEdit = nullptr; // 22 x 22 filter-editor tools
    ui::ImageList *imlPopUp = nullptr;     // 16 x 16 pop-up menu icons
    ui::ImageList *imlMale = nullptr;      // 16 x 16, never filled
    ui::ImageList *imlSort = nullptr;      // 14 x 22, never filled

    // --- installation and settings -----------------------------------------------------
    CRejestrWindows *rejUstawienia = nullptr;
    QString sSciezkaInstalacji;
    QString sHost;
    QString sPlikBazy;
    QString sKatalogFirebird;
    QString sKatalogArchiwum;
    int iProgCzekania = 0;                 // seconds; a slower dataset reopens behind the wait window

    static QString ProgramVersionInfo();   // "4.1.17.05"
    // The application account's connection parameters (user, password, character set).
    static QStringList parametryAplikacji();
    // The pages of its own cache the session's company database connection (dbGlowna, through
    // which the bulk writers post) asks the engine for: the installation's "StronyPamieciBazy"
    // under \Software\Kelm, the user's value before the machine's, a whole number (0: the
    // engine's default of 256); kDomyslneStronyPamieci where there is none or it is no number.
    // Every other connection keeps the engine's default, so a connection that reads a little
    // does not allocate the bulk writer's cache.
    static constexpr int kDomyslneStronyPamieci = 8192; // 32 MB of 4 KB pages
    static int iStronyPamieciBazy();
    // A connection of its own to the session's company database, as dbGlowna connects, for one
    // bulk writer's load (a year's postings in one transaction a month): its cache holds the
    // pages that load dirties between its commits, so none is written twice, and it goes with
    // the connection when the load ends; the session's connection and every short one keep
    // theirs. Throws fb::Error when it cannot connect.
    static constexpr int kStronyPamieciWsadowe = 65536; // 256 MB of 4 KB pages
    std::unique_ptr<fb::Database> polaczenieWsadowe(int iStrony = kStronyPamieciWsadowe) const;

    // --- parameters of the administration database (AD_PARAMETRY) -------------------------
    QString sPobierzParametr(const QString &sKlucz, const QString &sDomyslny);
    int iPobierzParametr(const QString &sKlucz, int iDomyslny);
    QDateTime tPobierzParametr(const QString &sKlucz, const QDateTime &tDomyslny);
    double dPobierzParametr(const QString &sKlucz, double dDomyslny);

    // --- datasets on the session's connections ----------------------------------------------
    // A dataset on the company database reads through tsnOdczyt and writes in `transakcja`;
    // a writing transaction given here ends for real where it would have ended retaining
    // (the datasets stay on their rows), unless a cursor of its own is still open.
    void vPrzydzielDane(fb::DataSet *zbior, fb::Database *baza, fb::Transaction *transakcja, bool bOtworz);
    // Ends for real every writing transaction of the session (its own and those given to
    // vPrzydzielDane) that holds no uncommitted change, its datasets staying as they are. It
    // runs once control is back in the event loop after such a transaction started, and where
    // a piece of work is over (a window closed, the login done), so that nothing idle holds
    // back the engine's clean-up.
    void vZakonczBezczynneTransakcje();
    // Puts a writing transaction under these rules: each retaining end becomes a real one
    // where its cursors allow, and it ends when idle (vPrzydzielDane does this).
    void vOgraniczPodtrzymanie(fb::Transaction *transakcja);
    // Posts the row being edited or inserted in `zbior` (when one is) and commits `transakcja`
    // retaining, as one unit of work; a failure rolls it back retaining, leaves the row in
    // editing and is thrown.
    static void vZapiszWiersz(fb::DataSet *zbior, fb::Transaction *transakcja);
    // Runs `praca` in `transakcja` as one unit of work: committed retaining when it returns,
    // rolled back retaining and thrown on when it throws.
    static void vWJednostce(fb::Transaction *transakcja, const std::function<void()> &praca);
    // A statement on any connection, positioned on its first row, with positional values
    // bound to the statement's parameters; null after a database error. The caller owns it.
    static std::unique_ptr<fb::Sql> sqlOtworz(fb::Database *baza, fb::Transaction *transakcja, const QString &sZapytanie,
                                              const QVariantList &parametry, bool bPokazBlad);
    // A table keyed by ID over `kolumny` for update statements; the audit columns among them
    // (who added or changed the row, and when) are written but never compared on a save.
    static fb::UpdateSql::Table tabelaID(const QString &sTabela, const QStringList &kolumny,
                                         bool bOdswiezWymienione = false);
    static fb::UpdateSql *updTabeli(QObject *wlasciciel, const QString &sNazwa, const QString &sTabela,
                                    const QStringList &kolumny, bool bOdswiezWymienione = false);
    // The display masks of a query's amounts and of its dates (in the session's date format).
    void vPodstawMaskaDouble(fb::Query *zapytanie, const QString &sFormat);
    void vPodstawMaskaTime(fb::Query *zapytanie);
    // The text handler of date-time fields (vPodstawMaskaTime).
    void vDateTimeGetText(fb::Field &pole, QString &tekst, bool bWyswietlany);

    // --- the session's values ------------------------------------------------------------
    DaneFirmy PobierzDaneFirmowe() const { return m_firma; }
    QString PobierzSciezkeAdmin() const;
    QString PobierzSciezke() const { return m_sciezka; }
    void UstalSciezke(const QString &s) { m_sciezka = s; }
    QString PobierzSciezkePop() const { return m_sciezkaPop; }
    QString PobierzSciezkeNast() const { return m_sciezkaNast; }
    QString PobierzUzytkownik() const { return m_login; }
    QString PobierzUzytkownikImie() const { return m_imie; }
    QString PobierzUzytkownikNazwisko() const { return m_nazwisko; }
    int PobierzUzytkownikID() const { return m_uzytkownikId; }
    void UstalUzytkownikID(int i) { m_uzytkownikId = i; }
    int PobierzBazaID() const { return m_bazaId; }
    void UstalBazaID(int i) { m_bazaId = i; }
    QString PobierzNazweBazy() const { return m_nazwaBazy; }
    bool PobierzSprawdzBaze() const { return m_sprawdzBaze; }
    int PobierzRokBazy() const { return m_rokBazy; }
    QString PobierzNazweOkresuJV() const { return m_nazwaOkresu; }
    void UstalNazweOkresuJV(const QString &s) { m_nazwaOkresu = s; }
    int PobierzOkresJV() const { return m_okres; }
    void UstalOkresJV(int i) { m_okres = i; }
    bool PobierzZalogowany() const { return m_zalogowany; }
    void UstalZalogowany(bool b)
    {
        m_zalogowany = b;
        m_bylZalogowany = m_bylZalogowany || b;
    }
    // Logged in at some time in this module's life (a logout clears the flag above first).
    bool bBylZalogowany() const { return m_bylZalogowany; }
    int PobierzWysokosc() const { return m_wysokosc; }
    void UstalWysokosc(int i) { m_wysokosc = i; }
    int PobierzSzerokosc() const { return m_szerokosc; }
    void UstalSzerokosc(int i) { m_szerokosc = i; }
    QString PobierzFormatDaty() const { return m_formatDaty; }
    QString PobierzMaska() const { return m_maska; }
    int PobierzJV_KontrKodStart() const { return m_kontrKodStart; }
    int PobierzJV_KontrKodDlugosc() const { return m_kontrKodDlugosc; }
    int PobierzJV_BankKodDlugosc() const { return m_bankKodDlugosc; }
    int PobierzJV_MiejsceKodDlugosc() const { return m_miejsceKodDlugosc; }
    int PobierzJV_ParagrafKodDlugosc() const { return m_paragrafKodDlugosc; }
    int PobierzRozmiarCzcionkiGrid() const { return m_rozmiarCzcionki; }
    int PobierzArchCoDni() const { return m_archCoDni; }
    ui::ImageList *PobierzPrzyciski() const { return imlPrzyciski; }
    ui::ImageList *PobierzSrednie() const { return imlSrednie; }
    ui::ImageList *PobierzFiltry() const { return imlFiltr; }
    ui::ImageList *PobierzFiltrEdit() const { return imlFiltrEdit; }
    ui::ImageList *PobierzMale() const { return imlMale; }
    ui::ImageList *PobierzPopUp() const { return imlPopUp; }
    QColor clPobierzParzysty() const { return m_kolorParzysty; }
    QColor clPobierzNieparzysty() const { return m_kolorNieparzysty; }
    // The working date, passed through its text form (fractions of a second are dropped).
    QDateTime PobierzProgramData() const;
    void UstalProgramData(const QDateTime &t) { m_programData = t; }
    QString PobierzVersion() const { return m_wersja; }
    bool PobierzCzyKonwersja() const { return m_czyKonwersja; }
    void UstalCzyKonwersja(bool b) { m_czyKonwersja = b; }

protected:
    QString m_wersja;
    QString m_sciezka, m_sciezkaPop, m_sciezkaNast;
    QString m_nazwaBazy;
    bool m_sprawdzBaze = false;
    int m_rokBazy = 0;
    int m_bazaId = 0, m_uzytkownikId = 0;
    QString m_login, m_imie, m_nazwisko;
    bool m_bylZalogowany = false;
    bool m_zalogowany = false;
    QDateTime m_programData;
    int m_okres = 0;
    QString m_nazwaOkresu;
    DaneFirmy m_firma;
    QString m_formatDaty = QStringLiteral("dd/mm/yyyy");
    QString m_maska = QStringLiteral("99/99/9999;1;_");
    int m_kontrKodStart = 8000;
    int m_kontrKodDlugosc = 5, m_bankKodDlugosc = 5, m_miejsceKodDlugosc = 5, m_paragrafKodDlugosc = 5;
    int m_rozmiarCzcionki = 8;
    QColor m_kolorParzysty, m_kolorNieparzysty;
    int m_wysokosc = 600, m_szerokosc = 900;
    int m_archCoDni = 5;
    bool m_czyKonwersja = false;
    std::vector<QPointer<fb::Transaction>> m_piszace; // under vOgraniczPodtrzymanie
    QTimer *m_bezczynnosc = nullptr;       // fires vZakonczBezczynneTransakcje from the event loop
};

// The session of the logged-in user (the main data module itself).
CSesja *sesjaMain();
