#pragma once
// The register types ("Słownik :Typy rejestrów"): the kinds of VAT register of each side,
// listed read-only. Opened for a choice, the window gives its owner back when it closes.

#include <ui/mdi.h>

#include <QPointer>

class QTableWidget;

class TfrmTypRejestru : public ui::MdiChild {
    Q_OBJECT
public:
    // bWybor: opened for a choice by `owner`, which stays disabled until the window closes.
    explicit TfrmTypRejestru(QWidget *owner = nullptr, bool bWybor = false);
    ~TfrmTypRejestru() override;

    QTableWidget *grdTypy = nullptr;

    void vOdswiez();

protected:
    void closing() override;

private:
    QPointer<QWidget> m_wlasciciel;
};

extern TfrmTypRejestru *frmTypRejestru;
