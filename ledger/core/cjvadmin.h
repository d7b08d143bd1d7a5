#pragma once
// The ledger's administration engine: booking and unbooking documents, closing and reopening
// months with their journal numbers, and the rebuild of the account states. One engine lives
// in the ledger's data module and works in the session's current-year database and main
// transaction.
//
// Its work is defined beside the subsystem it serves: booking, the month close and the account
// states here (cjvadmin.cpp); the settling, pairing and rebuild of settlement items with the
// settlements (ledger/settlements/rozliczanie.cpp); the opening balance, the classification and
// the checks and repairs with the administration (ledger/admin).

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class TdmFinanse;
class QLabel;
class QListWidget;
class QProgressBar;
namespace fb {
class Database;
class Transaction;
class Sql;
class Query;
} // namespace fb

class CJVAdmin {
public:
    CJVAdmin(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr);
    ~CJVAdmin() = default;

    // Runs one statement on the engine's database and transaction and hands it back standing
    // on its first row; null on any error.
    std::unique_ptr<fb::Sql> ibStworzIBSQL(const QString &sSql, const QVariantList &parametry = {});
    // A query on the engine's database and transaction, opened on request; null on any error.
    std::unique_ptr<fb::Query> objStworzQuery(const QString &sSql, bool bOtworz);

    // True when the period's row exists and is not closed; with bBezNiezaksiegowanych also
    // no document of the database may be unbooked. False on any error.
    bool bMiesiacOtwarty(int iOkres, bool bBezNiezaksiegowanych = false);

    // Books the current document of the list, or unbooks it when it is booked. True when
    // the row changed; every refusal is a box.
    bool iZaksiegujDokument(fb::Query *dokument, const QString &sUzytkownik, const QDateTime &tData, bool bZatwierdz);
    // Shows the postings whose typed account symbol names no account of the chart.
    void vSprawdzDekretyBezKont(int iDokument, int iOkres);
    // Books every complete, unlocked, unbooked document of the period after a question; the
    // number booked, 0 when refused or nothing was booked, -1 on a database error.
    int iZaksiegujKompletne(int iOkres, const QString &sUzytkownik, const QDateTime &tData, bool bZatwierdz);

    // Closes the working month: journal numbers, the period closed, the working month moved
    // on and the account states rebuilt, all committed together or not at all. The number of
    // postings numbered (1 when numbering of the opening balance was declined), 0 when the
    // close was refused or failed.
    int iZamknijMiesiac(QProgressBar *postep, const QString &sUzytkownik, const QDateTime &tDataZamkniecia);
    // Reopens the last closed month; 1 on success, -1 on a failure.
    int iOtworzMiesiac(QProgressBar *postep, const QString &sUzytkownik);
    // Rebuilds JV_STANKONT up to the last closed month and commits; the rows written (0 when
    // there was nothing to rebuild), -1 when the rebuild failed.
    int iGenerujStanKont(fb::Database *db, fb::Transaction *tr);

    // Settlement items of one account (0: all accounts at once; below 0: the account of every
    // row of the dataset, walked from its first row) made again from the postings, every
    // pairing lost; with a date only the pairings settled on or after it undone. One piece of
    // work in the dataset's transaction, never committed. The items rebuilt or reopened; -1
    // when it was refused or failed, nothing changed and the reason in sBladRozrachunkow. A
    // rebuild is refused while a compensation not yet posted uses the account's items.
    int iGenerujRozrachunki(fb::Query *zbior, int iKontoId, const QDateTime &tData);
    // Settles the account's open items by bill number (JV_ROZRACHUNKI_ROZLICZ) in the dataset's
    // database and transaction; with bParuj also its open items up to the date when they
    // balance, under one new key. The dataset reopened on request. The number of bill numbers
    // and items settled; -1 after a failure, which leaves nothing of the work behind and its
    // reason in sBladRozrachunkow. Nothing is committed.
    int iRozliczRozrachunki(fb::Query *zbior, int iKontoId, bool bOtworz, bool bParuj, const QString &sUzytkownik,
                            const QDateTime &tData);
    // Books (or unbooks) one document as a unit of work committed retaining in tr, booking only a
    // complete, unblocked, unbooked one and unbooking only a booked one, as the database holds
    // them now; the booking date by the ledger's booking mode (the document's date, its entry
    // date or tDzien). Whether the document changed; a refusal is thrown with nothing changed.
    static bool bZmienZaksiegowanie(fb::Database *db, fb::Transaction *tr, int iDokument, bool bKsieguj,
                                    const QString &sUzytkownik, const QDateTime &tDzien);
    // iRozliczRozrachunki on each account (not reopening) as one unit of work committed
    // retaining in the dataset's transaction: the number of accounts where something was
    // settled, or -1 when settling failed (nothing changed, the reason in sBladRozrachunkow). A
    // failed commit is rolled back retaining and thrown.
    int iRozliczKontaZatwierdz(fb::Query *zbior, const QList<int> &konta, bool bParuj, const QString &sUzytkownik,
                               const QDateTime &tData);
    // Ends a stretch of the settlement windows' own work in tr: kept (committed retaining) or
    // dropped (rolled back retaining). A failed commit is rolled back retaining and thrown.
    static void vZakonczRozrachunki(fb::Transaction *tr, bool bZatwierdz);
    // Pairs every open item of the account up to the date under one new key when the account
    // balances at that date and its open items up to it offset each other exactly. The items
    // paired, 0 when the account does not qualify, -1 after a failure (nothing changed, the
    // reason in sBladRozrachunkow). Nothing is committed.
    int iParujRozrachunkiKonta(fb::Query *zbior, int iKontoId, const QString &sUzytkownik, const QDateTime &tData);
    // The settling that a posting written in the core completes: iRozliczRozrachunki without
    // reopening or pairing, reached through the hook the settlements set when the library loads,
    // so that the core calls nothing above it. Its result; 0 while no hook is set.
    int iRozliczPoDekrecie(fb::Query *zbior, int iKontoId, const QString &sUzytkownik, const QDateTime &tData);
    using Rozliczanie = int (CJVAdmin::*)(fb::Query *zbior, int iKontoId, bool bOtworz, bool bParuj,
                                         const QString &sUzytkownik, const QDateTime &tData);
    static void vUstawRozliczanie(Rozliczanie rozliczanie);

    // --- opening balance of the next year -------------------------------------------------
    // What the opening balance is made of: the document's header and the choice texts of the
    // balance-sheet and off-balance accounts ("201A;202S;").
    struct ParametryBO {
        QString sNumer, sOpis, sUzytkownik;
        QDateTime tWprowadzenia, tDokumentu;
        QString sKontaBilansowe, sKontaPozabilansowe;
    };
    // The whole opening balance in one piece of work of the next year's transaction: month 0
    // emptied, the document, the account balances and the open settlement items, committed
    // together. The new document's ID; 0 when it was refused (a box says why) or failed (a box
    // says so and month 0 stays as it was).
    int iUtworzBilansOtwarciaRoku(fb::Database *dbNast, fb::Transaction *tsnNast, const ParametryBO &p,
                                  QProgressBar *pgb1, QProgressBar *pgb2, QLabel *status);
    // The steps of the opening balance, each inside the caller's piece of work and never
    // committing. The refusals come first, before anything is written; then month 0 is emptied
    // and the document made: its ID, 0 when refused, -1 on a database error (sBladBO).
    int iUtworzBilansOtwarcia(fb::Database *dbNast, fb::Transaction *tsnNast, QProgressBar *postep, const QString &sNumer,
                              const QString &sOpis, const QDateTime &tWprowadzenia, const QDateTime &tDokumentu,
                              const QString &sUzytkownik);
    // One posting per carried balance of the chosen accounts; the postings made, -1 on an error.
    int iBilansOtwarciaKont(fb::Database *dbNast, fb::Transaction *tsnNast, int iDokument, const QString &sKonta,
                            const QString &sUzytkownik, QProgressBar *pgbKonta, QProgressBar *pgbWiersze, QLabel *status);
    // One posting per side of every open settlement item; the postings made, -1 on an error.
    int iBilansOtwarciaRozrachunkow(fb::Database *dbNast, fb::Transaction *tsnNast, int iDokument, const QString &sUzytkownik,
                                    QProgressBar *pgbKonta, QProgressBar *pgbPozycje, QLabel *status);
    // ID of the account of the chart whose symbol is exactly sSymbol; 0 when none or on an error.
    static int iPobierzIdKonta(fb::Database *db, fb::Transaction *tr, const QString &sSymbol);
    QString sBladBO;

    // --- checks and repairs of the books ------------------------------------------------
    // Each writes its findings and changes as lines of the list (one line a finding) and ends
    // with a line saying "nie wymagała naprawy" when there was nothing to do. What one changes
    // is one piece of work, committed at its end when bZatwierdz is set or left out whole
    // after a failure, which is written as a line too.
    void vKontrolaDokumentow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    void vKontrolaRozrachunkow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    void vKontrolaPodwojnychRozrachunkow(QListWidget *lista);
    void vNaprawGeneratory(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    void vNaprawKontaRozrachunkowe(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    void vNaprawKontaDekretow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    void vNaprawKontaDodane(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    // The stored account states of the closed periods against their postings (rebuilt when
    // they differ) and the periods' closed flags against the last closed month.
    void vKontrolaStanuKont(QListWidget *lista, QProgressBar *postep, bool bZatwierdz);
    // Journal numbers: every posting of a closed month numbered, none in an open one, and no
    // number twice or missing in a journal.
    void vKontrolaDziennikow(QListWidget *lista);
    // Settlement keys: the items of one key on one account, their debits equal to their credits.
    void vKontrolaKluczy(QListWidget *lista);

    // --- the chart of accounts against the budget classification -----------------------------
    // The classification segments of an account's display symbol: its own number, and the
    // division, paragraph, cost position and analytic position when the symbol holds them.
    struct RozbiorSymbolu {
        QString sNumer;
        std::optional<QString> dzial, paragraf, koszt, analityka;
    };
    static void vRozbierzSymbolKonta(const QString &sSymbol, RozbiorSymbolu &wynik);
    // ID of the classification entry of the table (JV_DZIAL, JV_PARAGRAFY, JV_PARAGRAFY_KOSZT,
    // JV_PARAGRAFY_ANAL) with the code, below the parent for the two lower levels (-1 for the
    // upper ones), added when missing; 0 on an error, shown in a box.
    int iDodajKlasyfikacje(const QString &sTabela, const QString &sKod, const QString &sNazwa, const QString &sUzytkownik,
                           int iNadrzedny);
    // The links of every analytic account directly below the synthetic accounts of these
    // numbers set from their symbols, in one piece of work committed at its end; the accounts
    // relinked, -1 after a failure (nothing changed, the reason in sBladKlasyfikacji).
    int iPowiazKlasyfikacje(const QStringList &numery, const QString &sUzytkownik, QProgressBar *postep);
    QString sBladKlasyfikacji;

    QString sBladRozrachunkow;

    int iSposobKsiegowania = 0; // 0 the program date, 1 the document date, 2 the entry date

private:
    static Rozliczanie s_rozliczanie;
    // The pairing of a balanced account; failures are thrown.
    static int iParujKonto(fb::Database *db, fb::Transaction *tr, int iKontoId, const QString &sUzytkownik,
                           const QDateTime &tData);
    // JV_STANKONT_GENERUJ without a commit; errors reach the caller.
    static int iPrzeliczStanKont(fb::Database *db, fb::Transaction *tr);
    static void vPokazStanKont(int iRekordy);
    // The look-up or insert of a classification entry; errors reach the caller.
    int iKlasyfikacja(const QString &sTabela, const QString &sKod, const QString &sNazwa, const QString &sUzytkownik,
                      int iNadrzedny);
    QString sTekstBledu(const std::exception &e) const;

    TdmFinanse *m_owner;
    fb::Database *m_db;
    fb::Transaction *m_tr;
};
