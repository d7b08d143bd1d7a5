#pragma once
// Closing the VAT registers month by month: the month's goods receipts without a ledger
// document are posted into one bookkeeping order, and the month is marked closed, all in one
// transaction, so a refusal or a failure leaves the month open with nothing posted. Only the
// last closed month can be reopened, by a user with the delete right on the closing window who
// gives the emergency password; each closing and reopening goes to the log.

#include <QString>
#include <functional>

class QWidget;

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

    // The emergency password check (the session's dialog unless a caller sets another).
    std::function<bool()> hasloAwaryjne;
    // Called after each receipt posting written, with the receipt's ID (a point for tests to
    // stop the closing half way).
    std::function<void(int)> poDekrecie;

private:
    bool bZamknijMiesiac(int iMiesiac, const QString &sNazwa);
    QWidget *m_owner = nullptr;
};
