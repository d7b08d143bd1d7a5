#pragma once
// The closing of an inventory on its settlement date.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

class TfrmZamknijInwentaryzacje : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmZamknijInwentaryzacje(QWidget *owner, int iId);
    QLineEdit *edtDataRozliczenia = nullptr;
    std::function<void()> poZamknieciu;
    int iId = 0;
    void vZamknij();

protected:
    void closing() override;
};
