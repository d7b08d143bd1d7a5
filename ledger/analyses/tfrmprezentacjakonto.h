#pragma once
// The year of one account period by period: the debit and credit turnover of each period,
// the turnovers cumulated from the opening balance and the balance after each period.
// Opened for the account under another window's cursor; that window stays disabled until
// this one closes.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QPointer>

class QLineEdit;

class TfrmPrezentacjaKonto : public TfrmZestawienieJV {
    Q_OBJECT
public:
    // sTypDok: IDs of JV_KODY_DOK joined by commas, empty for all.
    TfrmPrezentacjaKonto(QWidget *wlasciciel, int iKonto, const QString &sSymbol, const QString &sNazwa,
                         const QString &sTypDok);
    ~TfrmPrezentacjaKonto() override;

    int iKonto = 0;
    QString sSymbolKonta;
    QString sNazwaKonta;
    QWidget *Panel1 = nullptr;
    QLineEdit *edtSymbol = nullptr, *edtNazwa = nullptr;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void closing() override;

private:
    QPointer<QWidget> m_wlasciciel;
};

extern TfrmPrezentacjaKonto *frmPrezentacjaKonto;
