#pragma once
// "Tworzenie kompensat.": the counterparties whose analytic accounts under the chosen
// receivables and liabilities accounts both hold an open balance as at a date; opening a row
// starts the creation window for that counterparty.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QPointer>

class QCalendarWidget;

namespace ui {
class RadioGroup;
}

class TfrmKompensataRozl : public TfrmZestawienieJV {
    Q_OBJECT
public:
    explicit TfrmKompensataRozl(bool bOdblokuj = false);
    ~TfrmKompensataRozl() override;

    ui::RadioGroup *rgData = nullptr;
    QLineEdit *edtNal = nullptr, *edtZob = nullptr;
    QToolButton *btnNal = nullptr, *btnZob = nullptr, *btnZastosuj = nullptr;
    QCalendarWidget *calData = nullptr;
    QAction *actNal = nullptr, *actZob = nullptr, *actZastosuj = nullptr;

    int iKontoNal = 0;
    int iKontoZob = 0;
    bool bOdblokujWlasciciela = false;
    // The window enabled again when this one closes (the owner-bound launcher's caller).
    QPointer<QWidget> wlasciciel;
    // 1 after the receivables picker, 2 after the liabilities picker; 0 after each activation.
    int iKodPowrotu = -1;

    // The account of an edit by ID (0 or above) or by the symbol it shows; nothing changes
    // when none is found.
    void vUstawKonto(QLineEdit *edit, int iId);
    void vDrukuj() override;
    void vHelp() override;
    void vDrzewko() override;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPodglad() override;
    void FormActivate() override;
    // Enter in the grid opens the creation window for the current counterparty.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;
};

extern TfrmKompensataRozl *frmKompensataRozl;
