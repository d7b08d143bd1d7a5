#pragma once
// Analytic accounts made outside the account editor (by the posting interface, the VAT
// register and the repairs of lost account links), and the full symbol of an account.

#include <QString>
#include <QStringList>

class QObject;
namespace fb {
class Database;
class Transaction;
} // namespace fb

class CJV {
public:
    CJV(QObject *owner, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik);

    // The analytic account synthetic-analytic (found or made with the synthetic account's
    // properties; a settlement account bound to the counterparty whose code ends the part
    // when iSlownikId is -100); its ID, 0 when the synthetic account is missing or the
    // insert failed. Commits the transaction (retaining) after an insert unless bZatwierdzaj
    // was switched off (the caller's transaction then carries the account with its own work).
    int iDodajKontoAnalityczne(int iSyntetykaId, const QString &sSyntetyka, const QString &sAnalityka,
                               const QString &sNazwa, int iSlownikId);
    // An analytic account the counterparty register makes for a counterparty in its own piece of
    // work (the card and its accounts are committed together): made by the session's user, not
    // committed, a failure thrown.
    static int iDodajKontoKontrahenta(fb::Database *db, fb::Transaction *tr, int iSyntetykaId, const QString &sAnalityka,
                                      const QString &sNazwa, int iKontrahent);
    // The account's full symbol from its parts (slots: analytic number, department,
    // paragraph, cost position, analytic position, dictionary entry code).
    QString sUtworzSymbolKonta(int iKontoId, const QStringList *czesci, const QString &sSyntetyka, int iSlownikId);

    // The joining of the parts by the two separator switches, without the database.
    static QString sZlozSymbol(const QString &sSyntetyka, const QStringList &czesci, int iSlownikId,
                               bool bSeparatorCzesci, bool bSeparatorSlownika);

    bool bZatwierdzaj = true;
    // A failure of the database is thrown to the caller, whose piece of work it ends, instead of
    // told in a box and answered with 0.
    bool bRzucaj = false;

private:
    QObject *m_owner;
    fb::Database *m_db;
    fb::Transaction *m_tr;
    QString m_uzytkownik;
};
