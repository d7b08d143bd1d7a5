#pragma once
// The stock-taking sheets of an inventory; the first proper print makes its positions.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QRadioButton;

class TfrmInwentaryzacjaPozycje;

class TfrmWydrukArkuszyInwentaryzacji : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmWydrukArkuszyInwentaryzacji(TfrmInwentaryzacjaPozycje *owner, bool bTworzenie);
    QLabel *lblTryb = nullptr;
    QRadioButton *rbIndeks = nullptr, *rbNazwa = nullptr, *rbZeroweNie = nullptr, *rbZeroweTak = nullptr;
    std::function<void()> poZamknieciu;
    bool bTworzenie = false;
    // The proper sheets (bWlasciwe) or the spare ones; the first proper print makes the positions.
    void vDrukuj(bool bWlasciwe);

protected:
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
};
