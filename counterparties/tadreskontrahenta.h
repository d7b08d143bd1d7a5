#pragma once
// An additional address of a counterparty, edited from the card's address page.

#include "tedytorkontr.h"

class TAdresKontrahenta : public TEdytorKontr {
    Q_OBJECT
public:
    TAdresKontrahenta(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja, fb::Query *zbior,
                      fb::DataSource *zrodlo);

protected:
    void vNowyWiersz() override;
    void vPrzedZapisem(bool bNowy) override;
    QStringList bledy() override;
    QString sGenerator() const override { return QStringLiteral("GEN_KL_ADRES_ID"); }

private:
    int m_kontrahent;
};
