#pragma once
// The result statement of an inventory in one of its three kinds.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>

class QRadioButton;

class TfrmInwentaryzacjaPozycje;

class TfrmZestawienieInwentaryzacji : public OknoInwentaryzacji {
    Q_OBJECT
public:
    explicit TfrmZestawienieInwentaryzacji(TfrmInwentaryzacjaPozycje *owner);
    QRadioButton *rbRoznice = nullptr, *rbCalosc = nullptr, *rbPodsumowanie = nullptr;
    std::function<void()> poZamknieciu;
    void vDrukuj();

protected:
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
};
