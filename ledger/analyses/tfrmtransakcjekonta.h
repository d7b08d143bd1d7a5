#pragma once
// The postings of one account, period by period: each with its document, dates, the amount
// on the account's side and the opposite account, with the debit and credit sums and the
// balance of the listed postings. Opened for the account under another window's cursor; that
// window stays disabled until this one closes.

#include "ledger/core/tfrmzestawieniejv.h"

#include <sys/decimal.h>

#include <QPointer>

class QLineEdit;

class TfrmTransakcjeKonta : public TfrmZestawienieJV {
    Q_OBJECT
public:
    // iOkres -1: every period; sTypDok: IDs of JV_KODY_DOK joined by commas, empty for all.
    TfrmTransakcjeKonta(QWidget *wlasciciel, int iOkres, int iKonto, const QString &sSymbol, const QString &sNazwa,
                        const QString &sTypDok);
    ~TfrmTransakcjeKonta() override;

    int iKonto = 0;
    QString sSymbolKonta;
    QString sNazwaKonta;
    sys::Decimal dSumaWn;
    sys::Decimal dSumaMa;
    QLineEdit *edtWN = nullptr, *edtMA = nullptr, *edtSaldoWN = nullptr, *edtSaldoMA = nullptr;

    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    // The order line for a click on the field, by the document-number setting.
    static QString sKolejnosc(const QString &sPole, bool bTekst, bool bRosnaco, bool bNumerRdok);

protected:
    QString sWywolanie() const override;
    QString sWarunekOkna() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vOpisyWydruku(QStringList &linie) const override;
    void closing() override;

private:
    QPointer<QWidget> m_wlasciciel;
};

extern TfrmTransakcjeKonta *frmTransakcjeKonta;
