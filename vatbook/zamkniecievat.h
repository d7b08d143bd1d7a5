#pragma once
// Closing the VAT registers month by month: the month's goods receipts without a ledger
// document are posted into one bookkeeping order, and the month is marked closed, all in one
// transaction, so a refusal or a failure leaves the month open with nothing posted. Only the
// last closed month can be reopened, by a user with the delete right on the closing window who
// gives the emergency password; each closing and reopening goes to the log.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QWidget;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class CZamkniecieVat {
public:
    explicit CZamkniecieVat(QWidget *owner = nullptr);

    // The window class whose rights govern closing (at least 1) and reopening (at least 3).
    static QString sKlasaOkna() { return QStringLiteral("TfrmZamkniecieRejestru"); }

    struct Stan {
        int iDoZamkniecia = 13;   // the first open month; 13 when every month is closed
        QString sDoZamkniecia;    // its name, or "Zamknięty rok"
        int iOstatniZamkniety = 0; // the last closed month; 0 when none
        QString sOstatniZamkniety;
    };
    Stan stan() const;

    // Asks, then closes the first open month. True when the month was closed.
    bool bZamknij();
    // Checks the right and the emergency password, asks, then reopens the last closed month.
    bool bWycofaj();

    // The closing's work in the caller's transaction, which is never committed or rolled back
    // here: the month's row held and checked to be the first open month, the month's receipts
    // without a ledger document posted into one bookkeeping order, the month marked closed.
    // Throws BrakSzablonu when a receipt's warehouse has no template, BladDekretu for another
    // refusal, fb::Error from the database.
    struct Zamkniecie {
        int iPrzyjec = 0;  // the month's receipts without a ledger document
        int iDekretow = 0; // the postings written for them
    };
    static Zamkniecie zamknijMiesiac(fb::Database *db, fb::Transaction *tr, int iMiesiac,
                                     const std::function<void(int)> &poDekrecie = {});
    // The reopening of the last closed month likewise: its row held and checked to be closed
    // with no later month closed, then marked open. Throws as above.
    static void wycofajMiesiac(fb::Database *db, fb::Transaction *tr, int iMiesiac);

    // The closing refused for receipts of warehouses that no purchase template names: their
    // numbers by warehouse.
    class BrakSzablonu : public std::runtime_error {
    public:
        explicit BrakSzablonu(const QMap<QString, QStringList> &braki);
        const QMap<QString, QStringList> &braki() const { return m_braki; }

    private:
        QMap<QString, QStringList> m_braki;
    };

    // The emergency password check (the session's dialog unless a caller sets another).
    std::function<bool()> hasloAwaryjne;
    // Called after each receipt posting written, with the receipt's ID (a point for tests to
    // stop the closing half way).
    std::function<void(int)> poDekrecie;

private:
    bool bZamknijMiesiac(int iMiesiac, const QString &sNazwa);
    QWidget *m_owner = nullptr;
};
