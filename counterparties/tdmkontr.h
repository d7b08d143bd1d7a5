#pragma once
// The counterparties' data module (reached through dmKontr, created by the facade
// CKontrahent after login): the register of counterparties and their groups on the
// session's company database, the counterparty codes (proposal, padding, uniqueness also
// against the next year's database), the tax-number check, a look-up by one field, and the
// launchers of the list window, the pickers and the counterparty card.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace fb {
class Database;
class DataSet;
class DataSource;
class Query;
class Transaction;
class UpdateSql;
} // namespace fb

namespace ui {
class Gauge;
}

class TdmKontr : public QObject {
    Q_OBJECT
public:
    explicit TdmKontr(QObject *owner, ui::Gauge *gauge = nullptr);
    ~TdmKontr() override;

    fb::Query *queGrupyKontr = nullptr;
    fb::DataSource *dscGrupyKontr = nullptr;
    fb::UpdateSql *updGrupyKontr = nullptr;
    fb::Query *queKontr = nullptr;
    fb::UpdateSql *updKontr = nullptr;

    // Binds the group tree and the register to the session's company database and main
    // transaction, opens them and reads the separator setting of the ledger.
    void vPrzydzielDane();
    // Brings the register up to date from the DOS edition's and the invoicing system's files
    // (each when its switch is on) and says how many counterparties it added or renamed.
    void vAktualizujZDos();

    // The code of the configured length for a number text: its last characters, or the text
    // padded with "0" on the left; empty when the length is 0 or less.
    QString sUtworzKOD_JV(const QString &sNumer) const;
    // The lowest number above the code counter in a gap of the existing codes, else one above
    // the greatest code; 99999 on any error.
    int iZnajdzNumerDok(int = -1);
    // Empty when no other counterparty (here or in the next year's database) has the code,
    // else the message text.
    QString sSprawdzKontrahentKod(fb::Query *zbior, const QString &sKod, int iId);
    // False when another counterparty has the same 13-character tax number.
    bool bUnikalnyNIP(const QString &sNip, int iId);
    // The ID of the counterparty whose field has the value, or -1.
    int iKontrahentPoPolu(QObject *, const QString &sPole, const QString &sWartosc);
    int iKontrahentPoPoluJV(QObject *, const QString &sPole, const QString &sWartosc);

    // Post error of a counterparty dataset: a code taken meanwhile moves an insert on to the
    // next counter value; true when the post is to be tried again.
    bool bKontrPostError(fb::Query *zbior, const std::exception &blad);
    // Takes one value of the code counter (a new counterparty whose proposed code was kept).
    void vZuzyjLicznikKodu(fb::Database *baza, fb::Transaction *transakcja);

    // --- writes, each a piece of work committed (retaining) here; a failure rolls the
    // transaction back retaining and is thrown -----------------------------------------------
    // Ends a stretch of work in the transaction: committed retaining.
    void vZatwierdz(fb::Transaction *tr);
    // A new or changed counterparty's card, posted already: a new one whose proposed code was
    // kept takes a value of the code counter, and the analytic accounts waiting for it are made.
    void vZakonczZapisKontrahenta(fb::Database *db, fb::Transaction *tr, bool bNowy, const QStringList &konta,
                                  const QString &sKod, const QString &sNazwa, int iIdKontrahenta);
    // The current counterparty of the register's dataset.
    void vUsunKontrahenta(fb::Query *zbior);
    // A group of queGrupyKontr with its subgroups (sLista: their IDs for SQL); false, nothing
    // deleted, while a counterparty stands in one of them or the group is not in the dataset.
    bool bUsunGrupe(int iId, const QString &sLista);
    // The analytic accounts of the list for every counterparty of the dataset, in one piece: a
    // failure leaves no account made for any of them.
    void vUtworzKontaWszystkim(fb::Query *zbior, const QStringList &konta);
    // Makes the analytic accounts of one counterparty for every entry, in list order, in the
    // caller's transaction (not committed).
    void vUtworzKonta(const QStringList &lista, fb::Database *db, fb::Transaction *tr, const QString &sKod,
                      const QString &sNazwa, int iIdKontrahenta);

    // The separator between an analytic prefix and the counterparty code ("" or "-").
    QString sSeparatorKontr() const { return m_sSeparatorKontr; }
    bool bKodZmieniony = false;

    // Launchers. The pickers disable the owner and, when they close, write the chosen
    // counterparty's ID (or the initial ID, 0 when none) into the owner's "Tag" property.
    void KontrahentMDI(QObject *app = nullptr);
    QWidget *KontrahentModalne(QWidget *owner, int id);
    QWidget *KontrahentModalneTekst(QWidget *owner, const QString &sKolumna, const QString &sTekst);
    // The card of one counterparty on a dataset of the module's own; with bBank a chooser of
    // one of its bank accounts (the account's ID goes back into the owner's "Tag").
    QWidget *vKontrahentDane(QWidget *owner, int id, bool bBank);

    // Creates one analytic ledger account under a parent account for a counterparty: the
    // ledger sets it (the register does not link the ledger); its ID, 0 on failure.
    using DodajKonto = std::function<int(fb::Database *, fb::Transaction *, int iRodzicId, const QString &sAnalityka,
                                         const QString &sNazwa, int iKontrahentId)>;
    static void vUstawDodajKonto(DodajKonto f);
    static const DodajKonto &dodajKonto();

private:
    ui::Gauge *m_gauge = nullptr;
    QString m_sSeparatorKontr;
    fb::Query *m_queK = nullptr;
    fb::DataSource *m_dscK = nullptr;
    fb::UpdateSql *m_updK = nullptr;
};

extern TdmKontr *dmKontr;

// The columns of KL_KONTAKT the register reads and writes, in the table's order.
QStringList kolumnyKontrahenta();

// The library's facade: creates the data module into dmKontr and frees it again.
class CKontrahent {
public:
    CKontrahent();
    explicit CKontrahent(ui::Gauge *gauge);
    ~CKontrahent();
    CKontrahent(const CKontrahent &) = delete;
    CKontrahent &operator=(const CKontrahent &) = delete;
};
