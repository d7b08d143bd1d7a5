#pragma once
// The ledger's data module TdmFinanse, reached through the global dmFinanse: its shared
// datasets and update patterns, the ledger parameters, the shared refusal texts, and the
// operations other libraries call to create documents and postings.
//
// Its work is spread over several sources by topic:
//   tdmfinanse.cpp   creation, parameters, period tabs and the small window services
//   zestawienia.cpp  the statements' synthetic-account and code lists, column totals, panel
//   dokumenty.cpp    document creation, numbering, copying and deletion
//   dekrety.cpp      postings: adding, deleting by text, counting on an account
//   zapisdokumentu.cpp  the document editor's reads and writes: its choices, its head, postings
//                    deleted, renumbered and split, and the end of its work
//   konta.cpp        chart maintenance: analytic accounts, symbols, account deletion
//   cibwyjatek.cpp   texts of the database's named exceptions

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <sys/decimal.h>
#include <ui/gauge.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class CJVAdmin;
class CIBWyjatek;
class PaczkaDekretow;
class QWidget;
class QListWidget;
namespace fb {
class DataSource;
} // namespace fb
class QFrame;
namespace ui {
class TabControl;
} // namespace ui

class TdmFinanse : public QObject {
    Q_OBJECT
public:
    explicit TdmFinanse(QObject *owner);
    TdmFinanse(QObject *owner, ui::Gauge *gauge);
    ~TdmFinanse() override;

    // --- components -------------------------------------------------------------------
    fb::Transaction *tsnDek = nullptr;      // the ledger's own transaction on the session's database
    fb::Query *queDok = nullptr;            fb::UpdateSql *updDok = nullptr;
    fb::Query *queDek = nullptr;            fb::UpdateSql *updDek = nullptr;
    fb::Query *quePlanKont = nullptr;       fb::UpdateSql *updPlanKont = nullptr;
    fb::Query *queRozPar = nullptr;         fb::UpdateSql *updRozPar = nullptr;
    fb::Query *quePrzeniesienie = nullptr;  fb::UpdateSql *updPrzeniesienie = nullptr;
    fb::Query *queOdsetki = nullptr;        fb::UpdateSql *updOdsetki = nullptr;
    // Settlement lists: queRozrachunki on the session's main database and transaction (the
    // settlement windows take theirs from it), queRozrachunkiDane in the ledger's tsnDek.
    fb::Query *queRozrachunki = nullptr;
    fb::Query *queRozrachunkiDane = nullptr;

    // --- ledger parameters (JV_PARAMETRY row 0, read by vPobierzParametryJV) -------------
    bool bNumerRdok = true;
    bool bPokazParagraf = false;
    bool bParagrafSeparator = false;
    bool bSeparatorPrzedKontr = false;
    bool bRozSyntKartoteka = false;
    bool bPokazZadanie = false;
    bool bPokazSumaZest = false;
    int iDlugoscSyntetyki = 3;
    QString sMaskaDok;
    bool bPrzenies4Na130 = false;
    bool bNumerOkres = false;
    int iIdKontoNal = 0;
    int iIdKontoZob = 0;
    bool bPokazStatGrid = false;
    int iParagrafStartPoz = 7;
    int iParagrafDlugosc = 4;
    bool bWyswietlZatwierdzilSprawdzil = false;

    // --- shared texts -----------------------------------------------------------------
    QString sDokumentZaksiegowany;
    QString sDokumentWEdycji;
    QString sBrakDokumentu;
    QString sPlanKontWEdycji;
    QString sBrakKonta;

    // --- owned objects ----------------------------------------------------------------
    CJVAdmin *objAdmin = nullptr;
    CIBWyjatek *objWyjatek = nullptr;
    QPointer<ui::Gauge> gauStart;

    void vPrzydzielDane();
    void vPobierzParametryJV();

    // --- services for windows ---------------------------------------------------------
    // "Wszystkie", "BO" and the periods' names; the session's period selected.
    void vTabulatorOkresow(ui::TabControl *tabs);

    // --- administration (tfrmkelmadmin.cpp, tfrmustawienia.cpp) ---------------------------
    // The ledger administrator, modal, only while no other window is open.
    void vAdministratorJV(QWidget *owner);
    // The document transfer window (a tran file into the ledger), modal, only while no other
    // window is open.
    void vTranImportModalne(QWidget *owner);
    // The program settings (an MDI child) and the ledger settings; each call a new window.
    void vUstawieniaModalne(QWidget *owner);
    void vUstawieniaJVModalne(QWidget *owner);

    // --- statements (ledger/analyses: saldaobroty.cpp; the lists and totals: zestawienia.cpp) -
    // Launchers: the view right of the window's class, then a new window at every call.
    void vSaldaKontSyntetycznychMDI(QObject *aplikacja);
    void vSaldaKontAnalitycznychMDI(QObject *aplikacja);
    void vObrotyKontSyntetycznychMDI(QObject *aplikacja);
    void vObrotyKontAnalitycznychMDI(QObject *aplikacja);
    void vSaldoMiesiacMDI(QObject *wlasciciel, const QString &sStart, const QString &sKoniec, int iOkres);
    // Year presentations, aggregations, journals and budget statements (prezentacje.cpp).
    void vPrezentacjaAgrFastMDI(QObject *aplikacja);
    void vPrezentacjaStanowRokMDI(QObject *aplikacja);
    void vDziennikiMDI(QObject *aplikacja);
    void vPrezentacjaBudzetMDI(QObject *aplikacja);
    void vSprawozdanieRBMDI(QObject *aplikacja);
    void vPrezentacjaStanowMDI(QObject *aplikacja);
    void vPrezentacjaFastMDI(QObject *aplikacja);
    void vPrezentacjaZadanieMDI(QObject *aplikacja);
    // "WSZYSTKIE" and the synthetic accounts as "NUMER - NAZWA"; their IDs by list index.
    QList<int> iListaSyntetycznych(QListWidget *lista);
    // With the statement-sums setting on: one caption and one sum box per field on the
    // emptied panel; otherwise the panel hides.
    void vZestawieniePodsumowanie(QWidget *panel, fb::Query *zapytanie, const QString &sOpisy, const QString &sPola,
                                  int iSzerokosc);
    // The document codes as "KOD - OPIS" in KOD order, every one ticked; their IDs by row.
    QList<int> iListaKodDok(QListWidget *lista);
    // The IDs of the ticked rows joined by commas; empty when none is ticked.
    static QString sZaznaczonyKodDok(QListWidget *lista, const QList<int> &ids);
    // Sums of the columns over every row, empty values skipped; the current row kept.
    static QList<sys::Decimal> sumyKolumn(fb::DataSet *zbior, const QStringList &pola);
    // "### ### ### ##0.00", the totals boxes' form.
    static QString sKwotaSumy(const sys::Decimal &kwota);

    // --- analyses (ledger/analyses/analizy.cpp) -------------------------------------------
    // The view right of the window's class first. The postings of the documents meeting the
    // condition (on the alias a of JV_DOKUMENTY, e.g. "a.ID=" + id; empty: all documents),
    // in the caller's transaction; the owner is enabled again when the window closes. The
    // document ID is not used.
    void vWykazDekretowModalne(QWidget *wlasciciel, int iDokumentId, const QString &sWarunek,
                               const QString &sOkres, const QString &sOpisFiltra, fb::Transaction *transakcja);
    // The JV menu's list of postings over all documents; each call a new window.
    void vWykazDekretowMDI(QObject *aplikacja);
    // One account's postings (period -1: all periods) and its year by periods; the owner is
    // disabled while the window is open. sTypDok: IDs of JV_KODY_DOK joined by commas.
    void vTransakcjeKontaModalne(QWidget *wlasciciel, int iOkres, int iKontoId, const QString &sSymbol,
                                 const QString &sNazwa, const QString &sTypDok);
    void vPrezentacjaKontoModalne(QWidget *wlasciciel, int iKontoId, int iOkres, const QString &sSymbol,
                                  const QString &sNazwa, const QString &sTypDok);
    // The three modal ones are opened from the core's windows too (the chart of accounts, the
    // register, the document editor), so they are defined in the core (oknaanaliz.cpp) and open
    // the windows through the hooks the analyses set when the library loads, as the settlements
    // set the engine's settling (CJVAdmin::vUstawRozliczanie): the core calls nothing above it.
    // While no hook is set nothing opens, and an owner disabled for the list is enabled again.
    struct OknaAnaliz {
        void (*wykazDekretow)(QWidget *wlasciciel, const QString &sWarunek, const QString &sOkres,
                              const QString &sOpisFiltra, fb::Transaction *transakcja) = nullptr;
        void (*transakcjeKonta)(QWidget *wlasciciel, int iOkres, int iKontoId, const QString &sSymbol,
                                const QString &sNazwa, const QString &sTypDok) = nullptr;
        void (*prezentacjaKonto)(QWidget *wlasciciel, int iKontoId, const QString &sSymbol, const QString &sNazwa,
                                 const QString &sTypDok) = nullptr;
    };
    static void vUstawOknaAnaliz(const OknaAnaliz &okna);

    // --- settlements (ledger/settlements/rozrachunki.cpp) ----------------------------------
    // The pairing window for an account, its owner disabled until it closes; the second form
    // for a posting editor, pairing the posting's open item at once. The view right of
    // "TfrmRozrachunkiPar" first.
    void vRozrachunkParujModalne(QWidget *wlasciciel, int iKontoId);
    void vRozrachunkParujModalne(QWidget *wlasciciel, int iDekretId, int iKontoId, const QDateTime &tData);
    // One account's items (TfrmRozrachunkiDane) over its owner, which stays disabled until it
    // closes: open items (0), settled (1) or all (-1) as at the cut-off.
    void vRozrachunkiDaneModalne(QWidget *wlasciciel, int iKontoId, int iRozliczony, int iTypDaty,
                                 const QDateTime &tData, int iOkres);
    // The settlements browser from the menus; each call a new window.
    void vRozrachunkiMDI(QObject *aplikacja);
    // The items open at a day (from the menus at the working date, or for a given day) and the
    // totals by paragraph; the integers are not read, the owner is neither disabled nor enabled.
    void vRozrachunkiNaDzienMDI(QObject *aplikacja);
    void vRozrachunkiNaDzienModalne(QWidget *wlasciciel, int, const QDateTime &tDzien);
    void vRozrachunkiParagrafMDI(QObject *aplikacja);
    void vRozrachunkiParagrafModalne(QWidget *wlasciciel, int, const QDateTime &tDzien);

    // --- document register (tfrmdokumenty.cpp) ---------------------------------------------
    // The view right of the register, then a new register window at every call.
    void vDokumentyMDI(QObject *aplikacja);

    // --- documents (dokumenty.cpp) ------------------------------------------------------
    // A new document head in an open period; its ID or -1. Without a query the ledger's
    // own transaction is used.
    int iDodajDokumentJV(fb::Query *query, int iOkres, int iNumer, int iKodId, const QString &sPodrodzaj, int,
                         const QDateTime &tDataDokumentu, const QDateTime &tDataWprowadzenia,
                         const QString &sOpis, const QString &sImportInfo);
    // The document number by the numbering mask (number below 0: the next free one).
    QString sDokumentNumer(int iNumer, int iKodId, int iOkres);
    // The lowest free sequence number of a code, gaps after the code's counter filled first.
    int iZnajdzNumerDokumentu(fb::Query *, int, int iKodId, int iOkres);
    // The same read in the caller's transaction, which sees the documents it wrote and has not
    // committed yet; the transaction is not ended here.
    int iZnajdzNumerDokumentu(fb::Database *db, fb::Transaction *tr, int iKodId, int iOkres);
    // A copy of a document with its postings in the session's period; its ID or -1.
    int iKlonujDokument(int iDokumentId, int);
    // 1 when the document went, 0 otherwise.
    int iUsunDokumentJV(fb::Query *query, int iDokumentId);
    int iSprawdzNumerDokumentu(int, int) { return 0; }
    int iSprawdzOkres(int iOkres);

    // --- document editor (tfrmdokumentydane.cpp) ------------------------------------------
    // The one-row head dataset of a document on the query's transaction (none: the session's
    // main one), owned by `owner`; null when it cannot be built or opened.
    fb::DataSource *dscDokumentKsiegowyDane(QObject *owner, fb::Query *query, int iDokument);
    // The editor over `owner` on a document (bEdycja) or on a new one taking the row's code and
    // period; the postings narrowed to those whose column holds the value. The row's ID (0 for a
    // new one) or -1 when refused.
    int iDokumentKsiegowyTekst(QWidget *owner, fb::Query *query, int iDokument, bool bEdycja,
                               const QString &sKolumna, const QString &sWartosc);
    // A new document's head alone, without postings; 0 or -1 as above.
    // A new document's head may be proposed on a day of its own (its month's period when open).
    int iDokumentKsiegowyGlowka(QWidget *owner, fb::Query *query, int iDokument, const QDate &tProponowana = QDate());

    // --- postings (dekrety.cpp) ---------------------------------------------------------
    // One posting with accounts named by symbol, committed; its ID or -1 after a message. The
    // double amount is rounded to the grosz once; one that does not fit the column is refused.
    int iDodajDekret(fb::Query *query, int iDokumentId, const QString &sWn, const QString &sMa, double dKwota,
                     const QString &sTresc, const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci,
                     const QString &sNrRach, int iZaksiegowany, const QString &sParagraf);
    int iDodajDekret(fb::Query *query, int iDokumentId, const QString &sWn, const QString &sMa,
                     const sys::Decimal &kwota, const QString &sTresc, const QDateTime &tDataOperacji,
                     const QDateTime &tDataPlatnosci, const QString &sNrRach, int iZaksiegowany,
                     const QString &sParagraf);

    // The posting service for callers that write a document together with rows of their own:
    // everything happens in the given transaction, which is never committed, rolled back or
    // retained here; a missing account is created in it too. Failures are thrown (BladDekretu
    // for a refusal, fb::Error from the database); the caller rolls back and reports. Returns
    // the new posting's ID.
    int iWstawDekret(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn, const QString &sMa,
                     const sys::Decimal &kwota, const QString &sTresc, const QDateTime &tDataOperacji,
                     const QDateTime &tDataPlatnosci, const QString &sNrRach, int iZaksiegowany,
                     const QString &sParagraf);
    // The same with a line-number hint, for a caller writing many postings into one document:
    // iLp is the line number to try first (0 or below: the next free one is counted) and on
    // return holds the number after the line written. Passing one variable to every call numbers
    // the lines in order without counting the document's postings for each of them.
    int iWstawDekret(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn, const QString &sMa,
                     const sys::Decimal &kwota, const QString &sTresc, const QDateTime &tDataOperacji,
                     const QDateTime &tDataPlatnosci, const QString &sNrRach, int iZaksiegowany,
                     const QString &sParagraf, int &iLp);
    // Which postings of a document a delete takes: every one, or those matching each condition
    // given (a null name counts as empty; sKolumna names any posting column, its value compared
    // as text); with bTylkoOstatni only the matching one of the highest line number.
    struct WyborDekretow {
        std::optional<QString> nrRach;
        std::optional<sys::Decimal> kwota;
        std::optional<QString> nazwaWn, nazwaMa;
        QString sKolumna, sWartosc;
        bool bTylkoOstatni = false;
    };
    // Deletes postings in the given transaction, which is never committed or rolled back here. A
    // booked document keeps its postings (BladDekretu); a missing one has none. A column that is
    // not the table's deletes nothing. The number deleted.
    int iUsunDekrety(fb::Database *db, fb::Transaction *tr, int iDokumentId, const WyborDekretow &wybor);
    int iUsunDekrety(fb::Database *db, fb::Transaction *tr, int iDokumentId);
    // Deletes a document head in the given transaction, never committed here; the database
    // removes its postings and unlinks what was posted on it. A booked document stays
    // (BladDekretu). False when there is no such document.
    bool bUsunDokumentJV(fb::Database *db, fb::Transaction *tr, int iDokumentId);
    // The same for a head left without postings (a writer's refused posting run): one that holds
    // postings stays. True when the document is gone or never was.
    bool bUsunPustyDokumentJV(fb::Database *db, fb::Transaction *tr, int iDokumentId);
    // The same for a document head; its ID. The period must be open.
    int iWstawDokumentJV(fb::Database *db, fb::Transaction *tr, int iOkres, int iNumer, int iKodId,
                         const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                         const QDateTime &tDataWprowadzenia, const QString &sOpis, const QString &sImportInfo);

    // The one step that writes a posting, shared by the posting editor and the interface: the
    // current row of `dekrety` (insert or edit state) goes down in the dataset's transaction,
    // never committed. A new posting: the document's head row is read (missing or booked:
    // refused), and the row gets its ID, document, period, a free line number (the one it holds
    // when still free; taken again when another session wins it meanwhile), no transfer link and
    // its author. A changed one gets its changer. The amount must fit its column. The row is
    // posted through the dataset's update object; then, with iKontoRozliczane above 0, that
    // settlement account's bills are settled. Throws on failure, the row staying in its editing
    // state.
    void vZapiszDekret(fb::Query *dekrety, int iDokumentId, int iKontoRozliczane = 0);
    // The posting editor's save as a unit of work committed retaining: the current row of
    // `dekrety` written by vZapiszDekret when it is being edited, else (nothing to write) the
    // settling it completes on iKontoRozliczane alone. A refusal gives back what the save took
    // (the document's lock among it) and is thrown, the row staying in its editing state.
    void vZapiszDekretZatwierdz(fb::Query *dekrety, int iDokumentId, int iKontoRozliczane);
    // The next line number of a document: its number of postings + 1, or past the highest one
    // when that is taken.
    static int iWolnyLp(fb::Database *db, fb::Transaction *tr, int iDokumentId);
    // An amount as a posting column holds it (NUMERIC(15,2)); a refusal naming the amount when it
    // does not fit exactly.
    static sys::Decimal kwotaKolumny(const sys::Decimal &kwota);
    static sys::Decimal kwotaKolumny(double dKwota);
    // Deletes the postings of a document whose column holds the value (both empty: all);
    // the number deleted, 0 when refused, -1 when the commit failed.
    int iUsunDekretyTekst(int iDokumentId, const QString &sKolumna, const QString &sWartosc);

    // --- the document editor's reads and writes (zapisdokumentu.cpp) ---------------------
    // The editor works on the head row its opener made (queDok) and the document's postings
    // (queDekrety), both in the head's transaction, which stays open while the editor does.
    // Each step below lands whole or not at all: on failure it throws with nothing of it left.
    // Documents other than iPominId numbered sNumer (in iOkres too when numbers run by period).
    int iIleDokumentowONumerze(fb::Database *db, fb::Transaction *tr, const QString &sNumer, int iPominId, int iOkres);
    // The head row takes the sums and completeness the database holds for the document now.
    bool bSumyDokumentuZBazy(fb::Query *queDok, int iDokumentId);
    // A database may declare a head's main number (JV_DOKUMENTY_INDEKSY on INDEKS_GL) or its number
    // within the code (JV_DOKUMENTY_INDEKS_RJ on INDEKS_RJ) unique. Which of them a refused write
    // repeats: 1 the main one, 2 the one within the code, 0 neither (any other failure).
    static int iPowtorzonyIndeksDokumentu(const std::exception &e);
    // The text a changed head repeating that number is refused with.
    static QString sPowtorzonyIndeksDokumentu(int iIndeks);
    // The next free value of that number for a new head of the code: the main one from
    // KOD_JV_DOK_KOD, the one within the code from the code's counter (INDEKS_RJ then reads
    // code "-" number).
    struct IndeksyDokumentu {
        qint64 iGlowny = 0;
        qint64 iRdok = 0;
        QString sRj;
    };
    static void vNastepnyIndeksDokumentu(fb::Database &db, fb::Transaction &tr, int iIndeks, int iKodId,
                                         IndeksyDokumentu &indeksy);
    // The head row being edited goes down with its code's symbol and, changed, the sums as now;
    // with bOtworz it is read again as its document's one row. A new head repeating a unique
    // number takes the next one and goes down again; a changed one is refused (BladDekretu).
    void vZapiszGlowkeDokumentu(fb::Query *queDok, fb::Query *queDekrety, bool bOtworz);
    // Saves the head being edited: a changed one with its changer (and with bOkresDekretow its
    // postings moved to the head's period), a new one with its ID and author; then the counters
    // move on. Not committed. The document's ID; on failure a new head keeps no ID.
    int iZapiszDokument(fb::Query *queDok, fb::Query *queDekrety, bool bOkresDekretow);
    // Deletes the current posting (or every posting of the document, the number deleted), with the
    // head's pending changes, and commits retaining. A booked document keeps them (BladDekretu).
    void vUsunDekretDokumentu(fb::Query *queDok, fb::Query *queDekrety);
    int iUsunDekretyDokumentu(fb::Query *queDok, fb::Query *queDekrety, int iDokumentId);
    // Numbers the postings 1, 2, ... in the order the dataset holds them. Not committed.
    void vPrzenumerujDekrety(fb::Query *queDekrety);
    // Each posting on two settlement accounts becomes two: the debit side on a copy, which takes
    // the transfer postings of that side along, the credit side on the posting. Not committed.
    void vRozbijPodwojneRozrachunkowe(fb::Query *queDekrety, int iDokumentId);
    // What the editor reads for its choices: the document codes (ID, code, description) in Polish
    // order; the periods offered (ID, name): only iOkres for a booked document, else the open
    // ones; the fiscal year (period 0's year, -1 when unknown); a task's code.
    struct KodDokumentu {
        int iId = 0;
        QString sKod, sOpis;
    };
    QList<KodDokumentu> kodyDokumentow(fb::Database *db, fb::Transaction *tr);
    QList<QPair<int, QString>> okresyDokumentu(fb::Database *db, fb::Transaction *tr, bool bZaksiegowany, int iOkres);
    int iRokObrachunkowy(fb::Database *db, fb::Transaction *tr);
    QString sKodZadania(fb::Database *db, fb::Transaction *tr, int iZadanie);
    // Ends a stretch of the editor's work: kept (committed retaining) or undone (rolled back
    // retaining); the transaction stays open for the editor's owner.
    void vZakonczPraceDokumentu(fb::Transaction *tr, bool bZatwierdz);
    int iIloscDekretowNaKoncie(int iKontoId, int iZKontem);
    // The posting editor in settlement mode on one posting, its one-row query bound to the
    // caller's database and transaction; the owner is disabled until it closes. The posting ID.
    int iDekretDaneInfoMDI(QObject *owner, fb::Query *query, int iIdDekretu);

    // --- chart of accounts (konta.cpp) --------------------------------------------------
    // What saving an account changes beside its own row: a renamed synthetic account's analytic
    // accounts take its new symbol (sNowyNumer), the analytic accounts the synthetic account's
    // changed flags (przypisania: "COLUMN=value" of the flags' own integers), and with bNalezZob
    // every account under the symbol sPrzedrostek the receivable/payable mark iNalezZob.
    struct ZapisKonta {
        int iId = 0;
        bool bPrzemianuj = false;
        QString sNowyNumer;
        QStringList przypisania;
        bool bNalezZob = false;
        int iNalezZob = 0;
        QString sPrzedrostek;
    };
    // The account row being edited in q posted with all of that as one unit of work, committed
    // retaining in q's transaction; a failure leaves none of it and is thrown.
    void vZapiszKonto(fb::Query *q, const ZapisKonta &z);
    // The transfer rule being edited in q posted (a new one with its ID and author, a changed one
    // with its changer), or q's current rule deleted, and committed retaining in q's
    // transaction. False, nothing written, when a new rule can get no ID; thrown on failure, the
    // row staying in its editing state.
    bool bZapiszPrzeniesienie(fb::Query *q, const QString &sUzytkownik);
    void vUsunPrzeniesienie(fb::Query *q);
    int iPlanKontDodajKontoAnalityczne(int iSyntetykaId, const QString &sSyntetyka, const QString &sAnalityka,
                                      const QString &sNazwa, int iSlownikId);
    bool bSprawdzDekrety(int iKontoId);
    bool bSprawdzKontoKartotekowe(int iRodzaj, int iPozycjaId);
    QString sUtworzNazwaWyswietlana(fb::Query *query, int iKontoId);
    // The chart window's current account (a synthetic one with its analytic accounts): rights
    // level 3 and a question first; locked accounts and accounts with postings stay.
    bool bDeleteAccount(fb::Query *chart, int iIdPo);
    bool bDeleteSingleAccount(fb::Query *chart, int iKontoId, int iBlokada);

    // --- chart of accounts window (tfrmplankont.cpp) ------------------------------------------
    // The chart from the menus; the picker for a window; the picker opened on the account whose
    // field holds the value (refused while the account editor is open).
    void vPlanKontMDI(QObject *);
    void vPlanKontModalne(QWidget *wlasciciel);
    void vPlanKontTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc);

    // --- ledger tasks (tfrmzadanie.cpp) -------------------------------------------------------
    // The task list from the menus; the picker (the current task's ID in the caller's Tag when
    // it closes); the picker standing on the first task whose field equals the value, without
    // regard to case (no move when none does).
    void vZadanieMDI(QObject *aplikacja);
    void vZadanieModalne(QWidget *wlasciciel);
    void vZadanieModalneTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc);

    // --- posting texts (tfrmdekrettresc.cpp) --------------------------------------------------
    // The posting-text list from the menus; the picker (the current text's ID in the caller's
    // Tag when it closes; the two integers are not read); the picker standing on the first text
    // whose field ("TRESC", "NUMER") equals the value, without regard to case.
    void vDekretyTrescMDI(QObject *aplikacja);
    void vDekretyTrescModalne(QWidget *wlasciciel, int, int);
    void vDekretyTrescTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc);

    // --- classification signatures (tfrmdzialparpodp.cpp) -----------------------------------
    // The signature picker over every account carrying a department or a paragraph; the one
    // narrowed to the rows whose field ("NAZWA_PAR") contains the value. The owner's Tag gets the
    // chosen row's KONTO_ID, or, closed without choosing, the KONTO_ID of the row whose field
    // equalled the value without regard to case (0 when none).
    void vDzialParPodpModalne(QWidget *wlasciciel);
    void vDzialParPodpModalneTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc);

    // --- transfer rules and document control (tfrmprzeniesienie.cpp, tfrmdokumentykontrola.cpp)
    // The transfer-rule list from the menus; as a picker it hands the chosen rule's ID to the
    // caller's Tag. Both need the view right of "TfrmPrzeniesienie".
    void vPrzeniesienieMDI(QObject *aplikacja);
    void vPrzeniesienieModalne(QWidget *wywolujacy);
    // The cost-allocation algorithms and their run (ledger/admin/tfrmalgrozl.cpp); the view right
    // of "TfrmAlgRozl".
    void vAlgRozlMDI(QObject *aplikacja);
    // The same list as a picker: closing it writes the chosen algorithm's ID into the owner's
    // Tag and enables the owner.
    void vAlgRozlModalne(QWidget *owner);
    // Document control over the owner's documents: every row of the dataset, or with
    // bJedenDokument only its current one. The owner stays disabled until the window closes.
    void vDokumentyKontrolaMDI(QWidget *wlasciciel, fb::Query *dokumenty, bool bJedenDokument);

    // --- overdue settlements (ledger/settlements: tfrmrozrachunkiprzeterminowane*.cpp) -----------
    // The brackets per account from the menu; the items of one account with a copy of the
    // caller's criteria (the caller stays enabled). Each call a new window.
    void vRozrachunkiPrzeterminowaneMDI(QObject *aplikacja);
    void vRozrachunkiPrzeterminowanePozModal(QWidget *wlasciciel, int iKonto, const QDateTime &tData,
                                              const QStringList &przedzialy, int iPrzod);

    // --- compensations (ledger/settlements: tfrmkompensata.cpp, tfrmkompensatarozl.cpp) ---------
    // The register of compensations and the list of counterparties to offset, from the menu or
    // bound to an owner (disabled until the window closes). Each call a new window.
    void vKompensataMDI(QObject *aplikacja);
    void vKompensataModal(QWidget *wlasciciel);
    void vKompensataRozlMDI(QObject *aplikacja);
    void vKompensataRozlModal(QWidget *wlasciciel);

    // --- interest (ledger/settlements: tfrmodsetki.cpp, tfrmodsetkiwykaz.cpp) -------------------
    // The interest-rate table from the menu; as a picker (the owner disabled until it closes,
    // the chosen entry's ID in its Tag); the interest list. Each call a new window.
    void vOdsetkiMDI(QObject *aplikacja);
    void vOdsetkiModalne(QWidget *wlasciciel);
    void vOdsetkiWykazMDI(QObject *aplikacja);

    // The database and transaction an operation works in: the query's when one is given,
    // else the session's current-year database and tsnDek.
    fb::Database *bazaDla(fb::Query *query) const;
    fb::Transaction *transakcjaDla(fb::Query *query) const;

private:
    // The numbering search: in the caller's transaction, or without one as the ledger's own.
    int iNumerDokumentu(fb::Database *db, fb::Transaction *trWywolujacego, int iKodId, int iOkres);
    struct Glowka {
        QVariant okres, dataDokumentu;
        bool bZaksiegowany = false;
    };
    // The document's head row; missing or booked: refused.
    Glowka glowkaDokumentu(fb::Database *db, fb::Transaction *tr, int iDokumentId);
    int iDekretWTransakcji(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn,
                           const QString &sMa, const sys::Decimal &kwota, const QString &sTresc,
                           const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci, const QString &sNrRach,
                           int iZaksiegowany, const QString &sParagraf, bool bZatwierdzajKonta,
                           int *piLp = nullptr, PaczkaDekretow *paczka = nullptr);
    // A document head in the caller's transaction; with a batch, what the batch keeps is used.
    int iDokumentWTransakcji(fb::Database *db, fb::Transaction *tr, int iOkres, int iNumer, int iKodId,
                             const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                             const QDateTime &tDataWprowadzenia, const QString &sOpis, const QString &sImportInfo,
                             PaczkaDekretow *paczka);
    friend class PaczkaDekretow;
    // The statements a posting runs, prepared once for a database and transaction and reused by
    // every posting written through them.
    struct PoleceniaDekretu {
        QPointer<fb::Database> db;
        QPointer<fb::Transaction> tr;
        fb::Sql glowka, lp, lpWolny, wstaw;
    };
    std::vector<std::unique_ptr<PoleceniaDekretu>> m_polecenia;
    PoleceniaDekretu &poleceniaDekretu(fb::Database *db, fb::Transaction *tr);
    void vUtworzSkladniki();
    // The message of an exported operation: its name, two line breaks and the error text.
    void vPokazBlad(const QString &sOperacja, const std::exception &e, const QString &sPrzedrostek = {});
};

extern TdmFinanse *dmFinanse;

// A posting or document refused by the ledger's own rules (booked or missing document, an
// amount outside its column); what() is the Polish text the user sees.
class BladDekretu : public std::runtime_error {
public:
    explicit BladDekretu(const QString &sTekst) : std::runtime_error(sTekst.toStdString()), m_tekst(sTekst) {}
    const QString &tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// A date counts as given only between 1980 and 2043 (the range of the DOS file-date form).
bool bDataPodana(const QDateTime &t);
// The document number from its parts by a numbering mask (empty: code "/" number in 5 digits).
QString sNumerWgMaski(const QString &sMaska, const QString &sKod, int iNumer, int iOkres, int iRok);
// The next free number among ascending sequence numbers, from the start position on.
int iWolnyNumer(const QList<int> &numery, int iStart);
