#pragma once
// Deviations between the goods value of purchase invoices and the value of their goods
// receipts in one month: the rows (receipts from the source the parameters name, summed per
// invoice) and the deviation document, written in one transaction that replaces the month's
// earlier deviation document.

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>
#include <vector>

class QWidget;

class COdchylenia {
public:
    explicit COdchylenia(QWidget *owner = nullptr) : m_owner(owner) {}

    struct Wiersz {
        int idFaktury = 0;
        QString nrFaktury;
        QDateTime dataFaktury;
        QString nrPz;       // the receipts' numbers, joined by ", "
        QString magazyn;    // the warehouse of the first receipt
        QDateTime dataPz;   // the date of the first receipt
        sys::Decimal wartoscPz;  // the receipts' value together
        sys::Decimal wartoscFaktury; // the invoice's goods lines, net
        sys::Decimal odchylenie;     // invoice less receipts, to the grosz
    };

    // The invoices marked complete in month iMiesiac whose goods differ from their receipts;
    // throws on a database error.
    std::vector<Wiersz> wiersze(int iMiesiac) const;

    // The month's deviation document (code ID_KODU_DOK_ODCHYLEN, number and period the month,
    // dated the month's last day of year iRok): asks before replacing an earlier one; the ID,
    // or 0 when nothing was written (said in a message).
    int iUtworzDokument(int iMiesiac, int iRok);

private:
    QWidget *m_owner = nullptr;
};
