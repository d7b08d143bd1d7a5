#pragma once
// A bank account of a counterparty, edited from the card's bank-account page. An account
// number another row already holds is refused, naming the counterparty that holds it.

#include "tedytorkontr.h"

class QRadioButton;

class TfrmBankKontoDane : public TEdytorKontr {
    Q_OBJECT
public:
    TfrmBankKontoDane(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja, fb::Query *zbior,
                      fb::DataSource *zrodlo);

    QRadioButton *rbTak = nullptr;
    QRadioButton *rbNie = nullptr;

protected:
    void vNowyWiersz() override;
    void vPrzedZapisem(bool bNowy) override;
    QStringList bledy() override;
    QString sGenerator() const override { return QStringLiteral("GEN_KL_BANK_KONTO_ID"); }

private:
    int m_kontrahent;
};
