#pragma once
// Overdue (or due) open settlement items per settlement account as at a chosen day, in up to
// six day brackets of debit and credit totals; the items of the current account open in a
// window of their own.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDateTime>
#include <QStringList>

namespace ui {
class DBGrid;
}

class TfrmRozrachunkiPrzeterminowane : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmRozrachunkiPrzeterminowane();
    ~TfrmRozrachunkiPrzeterminowane() override;

    QToolButton *btnPrzedzial = nullptr;
    QAction *actPrzedzial = nullptr;

    int iPrzod = 0;
    int iKontoRoz = 0;
    QDateTime dDataPlat;
    QStringList lstPrzedzialy{QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")};

    // The twelve bracket columns: hidden, then those of the bounds shown with their captions.
    static void vUstawKolumny(ui::DBGrid *grid, int iPrzod, const QStringList &przedzialy);
    // Bound k (1..5) as the procedures take it: NULL where the list holds none.
    static QVariant przedzial(const QStringList &przedzialy, int k);
    // The criteria dialog; true when it was accepted.
    bool bKryteria();
    void vDrukuj() override;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPodglad() override;
};
