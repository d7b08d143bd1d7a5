#pragma once
// Posting of invoices to the ledger: one ledger document per invoice (or a shared cash
// document), postings computed from the register's templates over the invoice's VAT lines,
// and the invoice's link to the document, all in one transaction: either the whole posting is
// in the ledger and the invoice says so, or nothing is. The work itself (dekretuj) runs in the
// caller's transaction and throws; iDekretuj gives it a transaction of its own and tells the
// user.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class PoleceniaDekretacji;
class QWidget;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class CDekretacja {
public:
    // With an owner (a list or an editor) the posting is interactive: texts chosen from the
    // dictionary are asked for in the standard-text window over it.
    explicit CDekretacja(QWidget *owner = nullptr);
    ~CDekretacja();
    CDekretacja(const CDekretacja &) = delete;
    CDekretacja &operator=(const CDekretacja &) = delete;

    // Posts an invoice (bSprzedaz: a sales one). A cash invoice under the cash register goes
    // into the cash document iNrKasowy (its ID), or a new one for 0; -1 means the prompt was
    // cancelled. A linked invoice is posted into its own document; one posted already is left
    // alone unless bPonownie: then its earlier postings (in a cash document: those with its
    // number) give way to the new ones in the same transaction. The document's ID; 0 when
    // nothing was done; -1 after a refusal (shown, nothing written).
    int iDekretuj(bool bSprzedaz, int iFaktura, int iNrKasowy = -1, bool bPonownie = false);

    // The posting's work in the caller's transaction, which is never committed or rolled back
    // here (needs the VAT and ledger data modules). The document's ID is 0 when a cash invoice's
    // cash document was not named (nothing written); an invoice posted already and not to be
    // posted again gives its document with nothing written. Throws BrakFaktury, BladDekretu for
    // a refusal (a template row's failure names the row), fb::Error from the database.
    struct Dekretacja {
        int iDokument = 0;
        // The goods receipts posted with a purchase invoice whose warehouse no template names:
        // their numbers by warehouse (a warning, the posting stands).
        QMap<QString, QStringList> bezSzablonu;
    };
    Dekretacja dekretuj(fb::Database *db, fb::Transaction *trp, bool bSprzedaz, int iFaktura, int iNrKasowy = -1,
                        bool bPonownie = false);

    class BrakFaktury : public std::runtime_error {
    public:
        BrakFaktury();
    };

    // The ID of the cash document with this number (the cash code's symbol + "/" + the number
    // in six digits); 0 when there is none.
    int iDokumentKasowy(int iNumer) const;

    // Posts every listed sales invoice taken over from the invoicing system that has no ledger
    // document, each in a transaction of its own, after one question; the counts are shown.
    void vDekretujPrzejete(const QList<int> &faktury);

    // Deletes the ledger documents of every listed sales invoice taken over from the invoicing
    // system (the ledger asks for each), after one question; those invoices are unposted.
    void vCofnijPrzejete(const QList<int> &faktury);

    // The posting text as the last posting left it (kept for the owner's lifetime).
    const QString &sTresc() const { return m_sTresc; }

    // Asks for the posting text of an interactive posting whose texts come from the
    // dictionary (bSprzedaz: only a text actually chosen counts, else the window's current
    // one); empty without an owner, when the last text chosen is taken.
    std::function<QString(bool bSprzedaz)> wybierzTresc;

    // Called after each posting written, with its template row (a point for tests to stop
    // a posting half way).
    std::function<void(int)> poDekrecie;

private:
    QWidget *m_owner = nullptr;
    QString m_sTresc;
    bool m_bSeria = false; // a batch: texts from the dictionary keep the last posting's text
    // The posting's own statements, prepared once for all the invoices this object posts.
    std::unique_ptr<PoleceniaDekretacji> m_polecenia;
};
