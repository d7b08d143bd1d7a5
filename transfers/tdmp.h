#pragma once
// The transfers library's data module (reached through DMP, made and freed by CPrzelew): the
// open transfer orders that every transfers window shares, the company's banks, the issued
// batches, the executed transfers, the counterparties and their bank accounts, the transfer
// parameters, and the interface through which purchase invoices create and change orders.
// Every dataset works on the session's company database and its main transaction.

#include <sys/decimal.h>

#include <QDateTime>
#include <QObject>
#include <QString>

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

class TDMP : public QObject {
    Q_OBJECT
public:
    explicit TDMP(QObject *owner = nullptr);
    ~TDMP() override;
    TDMP(const TDMP &) = delete;
    TDMP &operator=(const TDMP &) = delete;

    // The open orders with their counterparty and bank account; line 6 holds the filter and
    // line 8 the ordering, which the windows replace.
    fb::Query *quePrzelewy = nullptr;     fb::UpdateSql *updPrzelewy = nullptr;     fb::DataSource *dscPrzelewy = nullptr;
    fb::Query *queKontr = nullptr;                                                  fb::DataSource *dscKontr = nullptr;
    fb::Query *queBanki = nullptr;                                                  fb::DataSource *dscBanki = nullptr;
    fb::Query *queWystawione = nullptr;   fb::UpdateSql *updWystawione = nullptr;   fb::DataSource *dscWystawione = nullptr;
    // Executed transfers joined like quePrzelewy; line 6 filter, line 8 ordering.
    fb::Query *queZrealizowane = nullptr; fb::UpdateSql *updZrealizowane = nullptr; fb::DataSource *dscZrealizowane = nullptr;
    fb::Query *queDok = nullptr;                                                    fb::DataSource *dscDok = nullptr;
    fb::Query *queKontrBanki = nullptr;                                             fb::DataSource *dscKontrBanki = nullptr;
    // The accounts of the counterparty being edited (line 1 holds its key).
    fb::Query *queBankiKontrahenta = nullptr;                                       fb::DataSource *dscBankiKontrahenta = nullptr;
    fb::Query *queParametry = nullptr;    fb::UpdateSql *updParametery = nullptr;   fb::DataSource *dscParametry = nullptr;
    fb::Query *queKodyDokJV = nullptr;                                              fb::DataSource *dscKodyDokJV = nullptr;

    // Transfer parameters (vWczytajParametry).
    int iKsiegowacPrzelewy = 0;
    int iIdKoduDokPrzelewu = 0;
    QString sSyntetykaPrzelewow;
    QString sSciezkaImportu;
    int iPokazParagraf = 0;
    QString sTrescPrzelewow;
    QString sTrescPrzelewowGrupowanych;

    // Reads the parameters of RE_PARAMETRY and the paragraph switch of the ledger settings.
    void vWczytajParametry();

    // A new open order of a purchase invoice (or of any caller): posted into the main
    // transaction, never committed here; the caller commits or rolls back. The order's ID, or
    // -1 when refused (another window holds an order open, or the row could not be written;
    // then only this call's own work is undone).
    int iDodajPrzelew(int iFaktura, int iKontrahent, int iKontoBank, const QString &sNrFaktury, const QString &sKonto,
                      const QDateTime &tWystawienia, const QDateTime &tTermin, const sys::Decimal &kwota,
                      const QString &sParagraf, const QString &sTresc);
    // Changes an open order the same way. The amount is the new whole amount; what earlier
    // batches paid stays paid, so the next transfer is the new whole amount less the paid part,
    // and a whole amount below the paid part is refused. The invoice argument is not used.
    // The order's ID, or -1.
    int iZmienPrzelew(int iPrzelew, int iFaktura, int iKontrahent, int iKontoBank, const QString &sNrFaktury,
                      const QString &sKonto, const QDateTime &tWystawienia, const QDateTime &tTermin,
                      const sys::Decimal &kwota, const QString &sParagraf, const QString &sTresc);

    // Posts the row being edited in one of the module's datasets (a new one numbered from the
    // generator sGenerator first) and commits the session's transaction retaining; a failure
    // undoes this change alone and is thrown, the row staying in its editing state.
    void vZapiszWiersz(fb::Query *q, const QString &sGenerator = {});
    // Marks (or unmarks) the current open order of quePrzelewy for the next batch, or with
    // bWszystkie every open order of the list (unmarking: every marked one); marking anew or
    // unmarking undoes a split, the next transfer being the unpaid rest. One piece committed
    // retaining: a failure leaves every order as stored, the list read again, and is thrown.
    void vZaznaczPrzelewy(bool bZaznacz, bool bWszystkie);
    // Deletes the current order of quePrzelewy and commits retaining; throws on failure.
    void vUsunPrzelew();

    // The right of the session's user to a writing action of the transfer windows (adding and
    // changing at least 1, deleting at least 3, on the order list's window class); a refusal is
    // said in a box over `okno`.
    static bool bPrawo(QWidget *okno, int iPoziom);

    // The title of an order made for an invoice: the text the caller gives, or when it gives
    // none the transfer parameters' title text (TRESC_PRZELEWOW, read from the database) put
    // before the invoice number, so the payee always sees which invoice is paid.
    static QString sTytulPrzelewu(const QString &sNrFaktury, const QString &sTresc);

    // The stored filter and ordering lines of quePrzelewy, for windows that put them back.
    static QString sFiltrOtwarte();
    // Reopens quePrzelewy with these two lines.
    void vOtworzPrzelewy(const QString &sFiltr, const QString &sPorzadek);
    // The joined select of executed transfers with a condition and an ordering.
    void vOtworzZrealizowane(const QString &sWarunek, const QString &sPorzadek);

    // The calculated texts of an order row (also used by the tests and the list's panel).
    static QString sWprowadzonyCal(const QVariant &wprowadzony);
    static QString sZaznaczCal(const QVariant &zaznacz);
    static QString sInnaKwotaCal(const sys::Decimal &wartosc, const sys::Decimal &wartoscCala);
};

extern TDMP *DMP;
