#pragma once
// What the journal printouts share: the title of the month, the page footer of wide amounts
// with a caption row over them.

#include "printouts/tfrmwydruk.h"

class TfrmDziennikBaza : public TfrmWydruk {
public:
    TfrmDziennikBaza(QWidget *owner, bool bPoziomo) : TfrmWydruk(owner, bPoziomo) {}

protected:
    // The month's name, empty when there is none.
    QString sNazwaOkresu(int iOkres) const;
    // A journal is printed for a closed month only: throws, saying so, when `iOkres` is not
    // closed (or no month of the year is).
    void vTylkoZamkniety(int iOkres, const QString &sWydruk) const;
    // Page-footer sums under captions of their own, in the given columns.
    void vStopka(const QStringList &pola, const QStringList &napisy, qreal x0, qreal krok, qreal szerokosc);
};
