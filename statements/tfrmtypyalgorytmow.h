#pragma once
// The dictionary of algorithm sets: each set's number and name. The set numbered 1 is the
// balance sheet's. Opened from the algorithms window, which is disabled meanwhile and reloads
// its sets when this window closes.

#include <ui/mdi.h>

#include <QPointer>

class QAction;
class QLineEdit;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmTypyAlgorytmow : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmTypyAlgorytmow(QWidget *owner, bool bWlaczWlasciciela);

    ui::DBGrid *DBGrid1 = nullptr;
    QWidget *pnlDane = nullptr;
    QLineEdit *edtTyp = nullptr, *edtNazwa = nullptr;
    QToolButton *btnDodaj = nullptr, *btnUsun = nullptr, *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAction *actDodaj = nullptr, *actUsun = nullptr, *actModyfikuj = nullptr, *actZapisz = nullptr, *actAnuluj = nullptr,
            *actZamknij = nullptr;

    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    bool bSprawdzDane();
    // The check, a new ID for a new set, the post and its commit; false keeps the row edited.
    bool vZapisz();
    void btnAnulujClick();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vEdycja(bool bEdycja);
    QPointer<QWidget> m_owner;
    bool m_bWlacz = true;
};
