#pragma once
// The window correcting one issue position's receipt date (datyprzychodu.h writes it).

#include "datyprzychodu.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

class TfrmZmianaDatyPrzychodu : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmZmianaDatyPrzychodu(QWidget *owner, int iIdPozycji);
    ~TfrmZmianaDatyPrzychodu() override;

    QLabel *lblDokument = nullptr;
    QLineEdit *edtDataPrzychodu = nullptr;
    QWidget *pnlSeria = nullptr;
    QLineEdit *eSeria = nullptr, *eData_waznosci = nullptr;
    // The emergency password check (the session's dialog unless a caller sets another).
    std::function<bool()> hasloAwaryjne;
    // Runs when the window closes: true when the position was changed.
    std::function<void(bool)> poZamknieciu;

    void btnZapiszClick();

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    int m_iIdPozycji = 0;
    bool m_bZmieniono = false;
};
