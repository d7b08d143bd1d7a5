#pragma once
// The executed transfers ("Przelewy-zrealizowane"): every issued order's transfer with its
// batch and ledger document; a batch's posting, its printout and its bank file written again;
// one executed transfer shown read-only (TfrmZrealizowanePokaz); the choice of an issued batch
// to print or to write its bank file again (TfrmWyborWystawione).

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QDate>
#include <QMap>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmZrealizowane : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZrealizowane(ui::MdiChild *lista);
    ~TfrmZrealizowane() override;

    ui::DBGrid *grdZrealizowane = nullptr;
    QToolButton *spbJV = nullptr, *spbBank = nullptr, *spbWydruk = nullptr, *btnHelp = nullptr;

    // All executed transfers again, the latest batch first.
    void vOdswiez();
    // Sorts by a column (its title clicked): another column ascending, the same one reversed;
    // the ledger document's number does not sort.
    void vKliknietoTytul(const QString &sPole);
    // "Dokument JV": opens the current batch's document, or posts the batch after asking.
    void btnDokJVClick();
    // The batch choice over the disabled list, standing on the current row's batch: its file
    // written again, or its printout.
    void spbBankClick();
    void spbWydrukClick();
    // Shows the current executed transfer read-only over the disabled list.
    void grdZrealizowaneDblClick();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;

private:
    void vWybor(int iTryb);
    void vOtworz(const QString &sPorzadek);
    QPointer<ui::MdiChild> m_lista;
    CStanListy m_stan;
};

class TfrmZrealizowanePokaz : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmZrealizowanePokaz(ui::MdiChild *lista);
    ~TfrmZrealizowanePokaz() override;
    // The shown values by column name, each read-only.
    QMap<QString, QLineEdit *> pola;
    QWidget *pnlParagraf = nullptr;
    QPushButton *btnAnuluj = nullptr;

protected:
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
};

// The issued batches, the latest first; the chosen one is printed (mode 'W') or its bank file
// written again (mode 'B'). The window stays open for the next choice.
class TfrmWyborWystawione : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmWyborWystawione(ui::MdiChild *lista, int iTryb, const QDate &data, QChar cLitera);
    ~TfrmWyborWystawione() override;

    int iTryb = 'W';
    ui::DBGrid *DBGrid1 = nullptr;
    QLabel *lblTytul = nullptr;
    QPushButton *btnWybierz = nullptr, *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;

    void btnWybierzClick();

protected:
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
};

extern TfrmZrealizowane *frmZrealizowane;
extern TfrmZrealizowanePokaz *frmZrealizowanePokaz;
extern TfrmWyborWystawione *frmWyborWystawione;
