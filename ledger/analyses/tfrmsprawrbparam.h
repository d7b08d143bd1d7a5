#pragma once
// The accounts that feed each column group of an RB report: one tab per group, each candidate
// account ticked with its side (WN/MA) and value (turnover or balance); the tabs' texts are
// the items "account text" + N|S + W|M + "," of the ticked accounts.

#include <QDialog>
#include <QStringList>

class QTabWidget;
class QTableWidget;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class TfrmSprawRBParam : public QDialog {
    Q_OBJECT
public:
    TfrmSprawRBParam(QWidget *owner, fb::Database *db, fb::Transaction *tr, int iRodzaj, int iSprawozdanie);

    QTabWidget *pgcZakladki = nullptr;
    QList<QTableWidget *> tabele;
    int iWynik = 0;
    // K1 ... K5, set by "Zastosuj".
    QStringList K{QString(), QString(), QString(), QString(), QString()};

    // Ticks the rows a stored parameter text names ("K1;K2;K3;K4;[K5;]").
    void vWczytajParametry(const QString &sParametry);
    // The text of one tab from its ticked rows.
    QString sTekstZakladki(int iZakladka) const;
    void vZastosuj();
    void vCzysc();
    // The stored form of the texts: each followed by ";", the fifth for RB-28 only.
    static QString sParametry(const QStringList &teksty, int iRodzaj);
    void vZaznacz(int iZakladka, int iWiersz, bool bZaznacz);
    // The next (1) or previous (-1) shown tab, the keyboard in its list.
    void vZmienZakladke(int iKierunek);

private:
    int m_iRodzaj = 0;
};
