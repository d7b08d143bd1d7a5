#pragma once
// The printout of the counterparties that have bank accounts: each counterparty once, followed
// by its accounts ordered by number; counterparties without an account are left out.

#include "corelib/printing/tfrmwydrukbaza.h"

class QWidget;

namespace fb {
class Query;
}

class TfrmRaportBank : public TfrmWydrukBaza {
    Q_OBJECT
public:
    // The datasets work on the database and transaction of `zrodlo`.
    TfrmRaportBank(QWidget *owner, fb::Query *zrodlo);

    fb::Query *queKontr = nullptr;
    fb::Query *queBank = nullptr;
    report::Band *bndBank = nullptr;

    // Builds the printout, stamps it and shows it in the preview; returns once it is closed.
    static void vDrukuj(QWidget *owner, fb::Query *zrodlo);

protected:
    void bndDataBeforePrint(report::Band &band, bool &print) override;
    void bndDataAfterPrint(report::Band &band, bool printed) override;

private:
    bool m_wydrukowany = false;
};
