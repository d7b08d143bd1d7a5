#pragma once
// "Stworzone kompensaty": every compensation with its counterparty and ledger document; opens
// one, deletes one not posted (with the delete right), starts a new one and prints.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QPointer>

class TfrmKompensata : public TfrmZestawienieJV {
    Q_OBJECT
public:
    explicit TfrmKompensata(bool bOdblokuj = false);
    ~TfrmKompensata() override;

    QAction *actDodaj = nullptr, *actUsun = nullptr;
    bool bOdblokujWlasciciela = false;
    QPointer<QWidget> wlasciciel;
    int iKodPowrotu = -1;

    // Deletes the compensation with that ID after the question; posted ones are refused.
    bool bUsunKompensate(int iId);
    void vDrukuj() override;

protected:
    QString sWywolanie() const override;
    QString sKolumnaKolejnosci(const QString &sPole) const override;
    // The list has none of the frame's period, booking or document-code parameters.
    void vUstawParametry() override {}
    void vPodglad() override;
    void FormActivate() override;
    void closing() override;
    // Enter in the grid opens the current compensation, as F2 and a double click do.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};

extern TfrmKompensata *frmKompensata;
