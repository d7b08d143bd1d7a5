#pragma once
// The open items of one settlement account behind the overdue brackets: each with its dates,
// document, days and amounts in its bracket, and the brackets' totals under the grid. It keeps
// its own copy of the criteria.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDateTime>
#include <QStringList>

class TfrmRozrachunkiPrzeterminowanePoz : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmRozrachunkiPrzeterminowanePoz(int iPrzod, const QStringList &przedzialy, const QDateTime &data, int iIDKonta);
    ~TfrmRozrachunkiPrzeterminowanePoz() override;

    QLineEdit *edtSymbol = nullptr, *edtNazwa = nullptr, *edtTresc = nullptr;
    QLabel *lblP[6] = {};
    QLineEdit *edtS_WN[6] = {}, *edtS_MA[6] = {};
    QAction *actPrzedzial = nullptr;

    int iPrzod = 0;
    int iIDKonta = 0;
    QDateTime dDataPlat;
    QStringList lstPrzedzialy;

    void vUstawKolumny();
    bool bKryteria();
    void vDrukuj() override;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
};
