#pragma once
// A bulk writer's documents and postings, written many at a time in the writer's own
// transaction: the same rules as TdmFinanse::iWstawDokumentJV and iWstawDekret, through the same
// routines, with their statements prepared once for the transaction and what they look up kept
// for the batch: the accounts by symbol, the heads of the documents the batch wrote and each
// document's next line number, the periods and document codes, and the numbering lock, which
// the transaction holds to its end once taken.
//
// A batch lives for one transaction of the caller, who commits or rolls it back: after that
// (or after a commit or rollback retaining) vNowaPaczka() forgets what was kept, so the next
// batch looks everything up and takes the lock again. A new start of the transaction forgets it
// too. Refusals and database failures are thrown as by iWstawDekret (BladDekretu, fb::Error);
// the caller rolls back, and nothing of the batch stays.

#include <sys/decimal.h>

#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class TdmFinanse;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class PaczkaDekretow {
public:
    PaczkaDekretow(TdmFinanse *finanse, fb::Database *db, fb::Transaction *tr);
    ~PaczkaDekretow();
    PaczkaDekretow(const PaczkaDekretow &) = delete;
    PaczkaDekretow &operator=(const PaczkaDekretow &) = delete;

    // A document head, as iWstawDokumentJV writes it; its ID.
    int iDokument(int iOkres, int iNumer, int iKodId, const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                  const QDateTime &tDataWprowadzenia, const QString &sOpis, const QString &sImportInfo);
    // A posting, as iWstawDekret writes it, its line the document's next one; its ID.
    int iDekret(int iDokumentId, const QString &sWn, const QString &sMa, const sys::Decimal &kwota, const QString &sTresc,
                const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci, const QString &sNrRach,
                int iZaksiegowany, const QString &sParagraf);

    // Forgets what the batch kept; its statements stay prepared for the transaction.
    void vNowaPaczka();

    fb::Database *baza() const { return m_db; }
    fb::Transaction *transakcja() const { return m_tr; }

private:
    friend class TdmFinanse;
    struct Glowka {
        QVariant okres, dataDokumentu;
    };
    struct Okres {
        bool bOtwarty = false;
        int iRok = 0;
    };
    TdmFinanse *m_finanse;
    fb::Database *m_db;
    QPointer<fb::Transaction> m_tr;
    // Accounts found or made, by the symbol as given.
    QHash<QString, int> m_konta;
    // The heads this batch wrote: nobody else sees them before the commit.
    QHash<int, Glowka> m_glowki;
    // The next line number of each document the batch wrote to.
    QHash<int, int> m_lp;
    QHash<int, Okres> m_okresy;
    QHash<int, QString> m_kody;
    // The numbering scopes whose lock this transaction holds.
    QHash<qint64, bool> m_blokady;
    QString m_sUzytkownik;
    QMetaObject::Connection m_zStartu;
};
