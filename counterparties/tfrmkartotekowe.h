#pragma once
// "Wybór konta kartotekowego": the settlement accounts of the chart under which a
// counterparty's analytic accounts are to be made, ticked by the user and handed back as a
// list of entries (a synthetic account's ID, or an analytic account's parent ID ";" NUMER).

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

class TfrmKartotekowe : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmKartotekowe(QWidget *owner, QStringList *lista, int iRodzaj, bool bPokazPrzycisk);
    ~TfrmKartotekowe() override;

    void vPokaz();
    // Ticks the accounts of the given symbols and presses "Załóż konta".
    void btnZalozClick();
    void vPokazWlasciwosci(int iWiersz);

    // Makes the analytic accounts of one counterparty for every entry, in list order.
    static void vUtworzKonta(const QStringList &lista, fb::Database *db, fb::Transaction *tr, const QString &sKod,
                             const QString &sNazwa, int iIdKontrahenta);

    QListWidget *lstKonto = nullptr;
    QLineEdit *edtSymbol = nullptr, *edtNazwa = nullptr, *edtRozszerzenie = nullptr;
    QLabel *lblRozszerzenie = nullptr;
    QCheckBox *chbRozrachunkowe = nullptr, *chbBlokada = nullptr, *chbBilansowe = nullptr, *chbWalutowe = nullptr;
    QPushButton *btnZaloz = nullptr;
    fb::Query *queKonta = nullptr;

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    QStringList *m_lista;
    int m_wynik = 0;
};

extern TfrmKartotekowe *frmKartotekowe;
