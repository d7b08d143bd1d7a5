#pragma once
// A recipient (or payer) of a counterparty, edited from the card's recipients page; its code
// is unique within the counterparty.

#include "tedytorkontr.h"

class TfrmOdbiorcaDane : public TEdytorKontr {
    Q_OBJECT
public:
    TfrmOdbiorcaDane(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja, fb::Query *zbior,
                     fb::DataSource *zrodlo);

protected:
    void vNowyWiersz() override;
    void vPrzedZapisem(bool bNowy) override;
    QStringList bledy() override;
    QString sGenerator() const override { return QStringLiteral("GEN_KL_ODBIORCA_ID"); }
    int iPierwszyNumer() const override { return 1; }
    bool bZatwierdz() override { return true; }
    QString sBladZapisu() const override { return QStringLiteral("Błąd podczas próby zapisu odbiorcy do bazy!!"); }

private:
    int m_kontrahent;
};
