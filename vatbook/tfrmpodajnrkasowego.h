#pragma once
// The cash-document prompt: the user types the number of the cash document a cash invoice
// goes into; an existing one is taken, a missing one may be started anew. The answer is left
// in the data module's iNrKasowy (the document's ID, 0 for a new one, -1 when cancelled).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPodajNrKasowego : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPodajNrKasowego(QWidget *owner);
    ~TfrmPodajNrKasowego() override;

    QLineEdit *edtNumer = nullptr;
    QLabel *pnlSymbol = nullptr;
    QPushButton *btnZapisz = nullptr;
    QPushButton *btnAnuluj = nullptr;

    void btnZapiszClick();
    // The field's number written back in six digits; false (after a message) when it is none.
    bool bNormalizuj();
};

extern TfrmPodajNrKasowego *frmPodajNrKasowego;

// Shows the prompt over a disabled owner; the answer is in DM->iNrKasowy.
void vPodajNrKasowy(QWidget *owner);
