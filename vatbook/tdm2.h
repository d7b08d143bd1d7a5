#pragma once
// The VAT library's second data module (reached through DM2, made and freed by CRejestr): the
// goods receipts matched to purchase invoices, read from the source the parameters name (the
// materials program's stock receipts when CZY_PZ_Z_XQ is 1, else the library's own RE_PZ).
// Its datasets are bound to the session's main connection; they only read, the windows write
// each change in a transaction of its own and read again.

#include <QObject>
#include <QString>

namespace fb {
class DataSource;
class Query;
} // namespace fb

class TDM2 : public QObject {
    Q_OBJECT
public:
    explicit TDM2(QObject *owner = nullptr);
    ~TDM2() override;
    TDM2(const TDM2 &) = delete;
    TDM2 &operator=(const TDM2 &) = delete;

    // Receipts of the receipt list and of the picker, ten SQL lines each: line 3 the source,
    // 5 the document code, 6 the invoice condition, 9 the order; with the warehouse's number
    // (NR_MAGAZYNU_look) and the ledger document's number (NUMER_DOK_look).
    fb::Query *queXQ = nullptr;   fb::DataSource *dscXQ = nullptr;
    fb::Query *queXQ2 = nullptr;  fb::DataSource *dscXQ2 = nullptr;

    // Reads CZY_PZ_Z_XQ and sets line 3 of both datasets; true when the receipts are the
    // materials program's.
    bool bUstawZrodlo();
    bool bZXq() const { return m_bZXq; }
    QString sTabela() const;
    // Line 5 and 6 of a receipt dataset for the code and a condition (numbers only).
    static void vUstawWarunek(fb::Query *q, int iKod, const QString &sWarunek);
    // Line 9: a column of the receipt table (checked against the known ones) and the direction;
    // false for a column that is not one of them.
    static bool bUstawPorzadek(fb::Query *q, const QString &sKolumna, bool bRosnaco);

private:
    bool m_bZXq = false;
};

extern TDM2 *DM2;
