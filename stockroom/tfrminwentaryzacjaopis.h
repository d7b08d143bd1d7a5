#pragma once
// The description of an inventory: its warehouse and day (a new one only) and its texts.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

class TfrmInwentaryzacjaOpis : public OknoInwentaryzacji {
    Q_OBJECT
public:
    // iId 0: a new inventory.
    TfrmInwentaryzacjaOpis(QWidget *owner, int iId);
    QComboBox *cmbMagazyn = nullptr;
    QLineEdit *edtData = nullptr, *edtOpis = nullptr, *edtRodzaj = nullptr;
    std::vector<QLineEdit *> edtSklad, edtOdpow;
    std::function<void()> poZamknieciu;
    int iId = 0;
    // Validation and the save; true when saved. The editor closes after a database error too.
    bool bZapisz();
    bool bZmiany() const { return m_bZmiany; }

protected:
    bool canClose() override;
    void closing() override;

private:
    std::vector<int> m_magazyny;
    bool m_bZmiany = false;
    bool m_bZapisane = false;
};
