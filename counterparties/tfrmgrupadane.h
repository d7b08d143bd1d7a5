#pragma once
// A counterparty group of the register's tree: its name under a parent group, unique among
// its siblings, with the path of its ancestors shown above it.

#include "tedytorkontr.h"

class QLabel;

class TfrmGrupaDane : public TEdytorKontr {
    Q_OBJECT
public:
    TfrmGrupaDane(QWidget *owner, bool bEdycja, int iIdNad);
    ~TfrmGrupaDane() override;

    QLabel *lblSciezka = nullptr;
    // "Wszystkie>" and the names of the group's ancestors from the top down, each with ">".
    static QString sSciezka(int iIdNad);

protected:
    void vNowyWiersz() override;
    QStringList bledy() override;
    QString sGenerator() const override { return QStringLiteral("GEN_KL_KONTAKT_GRUPA_ID"); }
    QString sNaglowekBledow() const override { return {}; }
    bool bZatwierdz() override;

private:
    int m_idNad;
};

extern TfrmGrupaDane *frmGrupaDane;
