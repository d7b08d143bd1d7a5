#pragma once
// Posting of goods receipts to the ledger by the purchase templates of their warehouse, through
// the ledger's non-committing interface in the caller's transaction: the postings and each
// receipt's link to its document land together or not at all. Receipts are read from the
// source the parameters name (the materials program's stock receipts or the VAT library's own).

#include <sys/decimal.h>

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class PoleceniaDekretacji;
class QWidget;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class CDekretacjaPZ {
public:
    struct Przyjecie {
        int id = 0;
        int nr = 0;
        int okres = 0;
        int dokument = 0; // ID_DOKUMENTU_JV, 0 when none
        QDateTime data;
        sys::Decimal wartosc;
        QString magazyn; // the warehouse's number
    };
    struct Szablon {
        QString magazyn, wn, ma;
    };

    // With `polecenia` the receipts' statements stay prepared for the invoices posted after.
    CDekretacjaPZ(fb::Database *db, fb::Transaction *tr, PoleceniaDekretacji *polecenia = nullptr);

    // "XQ_DOKUMENTY" when CZY_PZ_Z_XQ is 1, else "RE_PZ".
    const QString &sTabela() const { return m_sTabela; }
    const std::vector<Szablon> &szablony() const { return m_szablony; }

    // The month's receipts without a ledger document (or whose document the ledger deleted),
    // by number.
    std::vector<Przyjecie> przyjeciaMiesiaca(int iMiesiac) const;
    // The same of one invoice in the month iOkres.
    std::vector<Przyjecie> przyjeciaFaktury(int iFaktura, int iOkres) const;
    // Receipts linked to the document are linked to none (its postings are being replaced).
    void vOdlaczOdDokumentu(int iDokument);
    // One receipt; id 0 when there is none.
    Przyjecie przyjecie(int iId) const;
    // Receipt numbers by the number of their warehouse that no purchase template names.
    QMap<QString, QStringList> bezSzablonu(const std::vector<Przyjecie> &przyjecia) const;
    // Those warehouses as the lines of a message.
    static QString sBezSzablonu(const QMap<QString, QStringList> &braki);

    // Posts the receipts into document iDokument; with 0 a bookkeeping order of period iOkres
    // dated by the first receipt is made with the first posting (so none without postings).
    // A receipt whose value rounds to zero, or whose warehouse has no template, is left
    // without a document. Each receipt posted is linked to the document. Throws on a refusal.
    // Returns the number of postings written.
    int iDekretuj(const std::vector<Przyjecie> &przyjecia, int &iDokument, int iOkres, const QString &sTresc);

    // A posted receipt whose value, warehouse, number or date changed since `przed` was read:
    // its postings in its ledger document are replaced through the ledger by postings of what it
    // holds now (a booked document refuses the change; a receipt moved to another month is
    // unlinked, to be posted with that month; one whose document has gone is unlinked).
    // Throws on a refusal.
    void vDekretujPonownie(const Przyjecie &przed);

    // Called after each receipt's postings and link are written (a point for tests to stop a
    // posting half way).
    std::function<void(int)> poDekrecie;

private:
    fb::Database *m_db;
    fb::Transaction *m_tr;
    PoleceniaDekretacji *m_polecenia;
    QString m_sTabela;
    std::vector<Szablon> m_szablony;
};

// The postings that the receipt list asks for, each in a transaction of its own on the main
// connection, with the messages the user sees.
namespace dekretacjapz {

// Every receipt of month iMiesiac without a ledger document into one new bookkeeping order.
// True when the month had no such receipt or the document was written; false after a refusal
// (shown, nothing written). Receipts of a warehouse without a template are named and stay.
bool bDekretujPZMiesiaca(QWidget *owner, int iMiesiac);

// The receipt into the existing document iDokument with the text given (the invoice's number).
// One already posted gives way: its earlier postings in its old document are removed in the same
// transaction. 1 when the postings were written, 0 when the document is booked, -1 when the
// ledger refused (shown, nothing written).
int iDekretujPZDoDokumentu(QWidget *owner, int iPrzyjecie, int iDokument, const QString &sTresc);

} // namespace dekretacjapz
