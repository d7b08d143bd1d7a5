#pragma once
// The posting run: a warehouse's unposted stock documents of a month turned into ledger postings
// by the posting table's rules, summed per account and side, written as one ledger document
// together with the documents' marks in one unit of work, so a warehouse is posted whole or not
// at all and no document is ever posted twice.

#include <sys/decimal.h>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace magazyn {

struct RegulaDekretu {
    int iId = 0;
    int iKod = 0;
    int iMagazyn = 0;  // 0 or below: every warehouse
    int iKM = 0;       // 0 or below: every material account
    QString sBadane, sWn, sMa;
    int iZnak = 1;
};

// The posting table's rules by document code, in the table's order (warehouse, then code).
using Reguly = QHash<int, std::vector<RegulaDekretu>>;
Reguly wczytajReguly(fb::Database *db, fb::Transaction *tr);

// A mask expanded for one position: X takes the warehouse number's next character, Z the
// material account code's, a letter of "ABCDEFGHIJKLMNOPRSTUabcdefghij" the cost account's
// character at its place (a blank past its end), everything up to "9" itself; right-trimmed.
// Nothing when the mask asks for a character the numbers lack or holds a letter outside that
// alphabet.
std::optional<QString> sRozwinMaske(const QString &sMaska, const QString &sMagazyn, const QString &sKM, const QString &sKonto);
// Trailing dashes go (blanks between them passed over): 310-01- gives 310-01.
QString sObetnijMyslniki(const QString &s);
// Whether a debit mask asks for the partner warehouse of a transfer out, which only rules of
// code 101 have.
bool bMaskaWnDozwolona(int iKod, const QString &sKtoWn);

struct ParametryDekretacji {
    int iOkres = 0;
    int iKodDokumentuJV = 0;   // the ledger code the run's documents take
    QDateTime tData;           // the ledger document's date
    int iRodzaj = -1;          // a stock document code, or -1 for all
    int iIdDokumentu = 0;      // 1 or more: that document only
    QString sUzytkownik;
};

struct WynikMagazynu {
    bool bOk = true;
    int iZadekretowane = 0;
    int iIdDokumentuJV = 0;    // 0 when nothing was posted
    QStringList raport;        // the run's report lines of this warehouse, in order
    QString sBlad;             // what undid the warehouse
    // Account symbol, debit and credit sums, in the order the accounts first came.
    struct Suma {
        QString sKonto;
        sys::Decimal wn, ma;
    };
    std::vector<Suma> sumy;
};

// Posts one warehouse in a transaction of its own. `etap` runs with "DEKRETY" once every posting
// and mark is written, before the commit.
WynikMagazynu dekretujMagazyn(fb::Database *db, const Reguly &reguly, int iIdMagazynu, const QString &sNumer,
                              const ParametryDekretacji &p, const std::function<void(const char *)> &etap = {});

// A posting-table row (XQ_TAB_DEKRETY) written from its values in the order ID_KODU_DOK,
// ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA, a new one (iId <= 0) under the next ID,
// or deleted: each one unit of work in the shared transaction `tr`, committed retaining, else
// rolled back and thrown. zapiszRegule gives the row's ID.
int zapiszRegule(fb::Database *db, fb::Transaction *tr, int iId, const QVariantList &wartosci);
void usunRegule(fb::Database *db, fb::Transaction *tr, int iId);

// The posting run's report, kept in XQ_WYDRUK under a number of its own while the run lasts.
// Each line is committed as it is added, in a transaction of its own, so that what a run said
// before a failure stays; taking the lines deletes them. Every step throws on a database failure
// and leaves nothing half written.
class RaportDekretacji {
public:
    // Takes the run's number (GEN_XQ_WYDRUK_KOLEJNY).
    explicit RaportDekretacji(fb::Database *db);
    void dopisz(const QString &sTekst);
    // The lines in the order they were added, deleted from XQ_WYDRUK in the same unit of work.
    QStringList zabierz();

private:
    fb::Database *m_db;
    int m_iNumer = 0;
};

} // namespace magazyn
