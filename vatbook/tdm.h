#pragma once
// The VAT library's data module (reached through DM, made and freed by CRejestr): the invoice
// headers and VAT lines of both sides, the registers, rates, groups and the parameters, bound
// to the session's company database. It holds the rules that hold whatever window edits the
// data: the closed-VAT-month guard, the own-number and invoice-number clashes, the texts of the
// payment methods and the defaults of new VAT lines.

#include <sys/decimal.h>

#include <QObject>
#include <QString>

class QDate;
class QWidget;

namespace fb {
class DataSet;
class DataSource;
class Error;
class Query;
class UpdateSql;
} // namespace fb

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *owner = nullptr);
    ~TDM() override;
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // Invoice headers; their SQL lines 5, 6 and 8 (filter, further condition, order) are
    // replaced by the windows.
    fb::Query *queFZ = nullptr;       fb::UpdateSql *updFZ = nullptr;       fb::DataSource *dscFZ = nullptr;
    fb::Query *queFS = nullptr;       fb::UpdateSql *updFS = nullptr;       fb::DataSource *dscFS = nullptr;
    // VAT lines of the current invoice (:ID_FAKTURY), with the texts of their rate (VAT_SYMBOL),
    // group (GRUPA_OPIS) and feature (CECHA1).
    fb::Query *queRFZ = nullptr;      fb::UpdateSql *updRFZ = nullptr;      fb::DataSource *dscRFZ = nullptr;
    fb::Query *queRFS = nullptr;      fb::UpdateSql *updRFS = nullptr;      fb::DataSource *dscRFS = nullptr;
    fb::Query *queRejestry = nullptr;                                       fb::DataSource *dscRejestry = nullptr;
    fb::Query *queStawkiVat = nullptr;                                      fb::DataSource *dscStawkiVat = nullptr;
    fb::Query *queGrupyRejestru = nullptr;                                  fb::DataSource *dscGrupyRejestru = nullptr;
    fb::Query *queTypyRejestru = nullptr;                                   fb::DataSource *dscTypyRejestru = nullptr;
    fb::Query *queRok = nullptr;                                            fb::DataSource *dscRok = nullptr;
    fb::Query *queParametry = nullptr;                                      fb::DataSource *dscParametry = nullptr;
    // One counterparty and one ledger document by key (:ID).
    fb::Query *queKontr = nullptr;                                          fb::DataSource *dscKontr = nullptr;
    fb::Query *queDok = nullptr;                                            fb::DataSource *dscDok = nullptr;
    fb::Query *queWybierz = nullptr;
    // One correction note by key (:ID).
    fb::Query *queFZNota = nullptr;   fb::UpdateSql *updFZNota = nullptr;   fb::DataSource *dscFZNota = nullptr;
    // The returns, with their box totals as calculated fields (Sum40 ... of VAT-7, Sum22 ... of
    // CIT-2); a CIT-2 return's computed boxes are stored with it when it is saved.
    fb::Query *queVAT7 = nullptr;     fb::UpdateSql *updVAT7 = nullptr;     fb::DataSource *dscVAT7 = nullptr;
    fb::Query *queCIT2 = nullptr;     fb::UpdateSql *updCIT2 = nullptr;     fb::DataSource *dscCIT2 = nullptr;

    // Parameters (vWczytajParametry).
    int iNrKasowy = -1;
    int iCzyNrWlasnyFZ = 0;
    int iCzyNrWlasnyFS = 0;
    int iOstatniOkresVat = 0;
    QString sOstatniOkresVat;
    int iCzyRejestrKasowy = 0;
    int iIdKoduDokKasowego = 0;
    QString sSymbolKasowego;
    QString sJakaTresc;
    QString sWybranaTresc;
    double dProcentRozliczany = 0;
    int iCzyDrukVatZw = 0;
    int iCzyPzZXq = 0;
    int iStawkaPodatku = 0;
    int iCzyPrzelew = 0;
    int iPokazParagraf = 0;
    int iCzyOdswiezac = 0;
    int iIdKoduDokOdchylen = 0;
    QString sKontoOdchylenPZ;
    QString sKontoOdchylenFakt;
    int iIdCechyTowarow = 0;

    // Reads the last period closed for VAT and the library's parameters into the members.
    void vWczytajParametry();
    // The number as six digits, "0"-padded on the left; longer numbers keep their last six.
    static QString sUzupelnijZerami(int iNumer);

    // False when an invoice of this VAT period may not change: a period at or after it is
    // closed for VAT (as last read by vWczytajParametry; the database checks again).
    bool bMiesiacZamkniety(int iIdOkresuVat) const;
    static QString sMiesiacZamkniety();

    // Posts the header being edited or inserted in queFZ (bSprzedaz: queFS) with the clash
    // rules: a clash of the own number renumbers a new invoice and retries, and is refused
    // for a changed one; a clash of a counterparty's invoice number is refused. True when
    // the row went down; after a refusal (shown) the row stays in its editing state. The
    // rules are CFaktura::zapiszWiersz's.
    bool bZapiszNaglowek(bool bSprzedaz);
    // The name of the unique index or constraint a clash names; empty for other failures.
    static QString sNazwaKlucza(const fb::Error &blad);

    // Payment methods: the text shown for a stored code, and the check of a stored code.
    // A date that lies outside the fiscal year of the company database: the question
    // "... nie należy do roku obrachunkowego ..." (Yes/No) over `owner`; true when the date
    // lies in the year or the user keeps it. sCo names the date ("Data wystawienia faktury").
    static bool bDataWRokuLubPotwierdzona(QWidget *owner, const QString &sCo, const QDate &data, const QString &sDokument);
    // The same without a question: the refusal's text, empty when the date lies in the year.
    static QString sDataSpozaRoku(const QString &sCo, const QDate &data);
    static QString sSposobZaplatyTekst(const QString &sKod);
    static bool bSposobZaplatyPoprawny(const QString &sKod);
    static QString sSposobZaplatyBlad();

    // The percentage of a rate, exact (among all rates, retired ones too); 0 for an unknown ID.
    sys::Decimal stawkaProcent(int iIdStawki);

private:
    void vDeklaracje();
    void vPilnujOkresu(fb::Query *naglowki, fb::Query *linie);
    void vNaglowek(fb::Query *q, const QString &sTabela);
};

extern TDM *DM;
