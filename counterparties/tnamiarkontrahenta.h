#pragma once
// A contact person of a counterparty, edited from the card's contacts page.

#include "tedytorkontr.h"

class TNamiarKontrahenta : public TEdytorKontr {
    Q_OBJECT
public:
    TNamiarKontrahenta(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja, fb::Query *zbior,
                       fb::DataSource *zrodlo);

protected:
    void vPrzedZapisem(bool bNowy) override;
    QStringList bledy() override;
    QString sGenerator() const override { return QStringLiteral("GEN_KL_NAMIARK_ID"); }
    QString sNaglowekBledow() const override;

private:
    int m_kontrahent;
};
