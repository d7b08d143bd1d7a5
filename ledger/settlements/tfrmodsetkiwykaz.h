#pragma once
// The interest list ("Wykaz odsetek."): interest on pairs settled late within a period
// (page "Rzeczywiste") or on open items up to a day (page "Planowane"), for every settlement
// account or one synthetic account with those directly under it, one row per account or per
// group and rate entry. From the rows it makes one ledger document posting the interest:
// receivables on their debit side, liabilities on their credit side, the counter account
// taking the totals, all in one transaction with the document's head.

#include "ledger/core/tfrmzestawieniejv.h"

class QCalendarWidget;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

namespace ui {
class RadioGroup;
}

class TfrmOdsetkiWykaz : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmOdsetkiWykaz();
    ~TfrmOdsetkiWykaz() override;

    QTreeWidget *treeKonta = nullptr;
    QTabWidget *pgZakres = nullptr;
    QDateEdit *dtpDataOd = nullptr, *dtpDataDo = nullptr;
    QToolButton *btnOdsetkiRzecz = nullptr;
    QCalendarWidget *calData = nullptr;
    ui::RadioGroup *rgWidok = nullptr;
    QGroupBox *gbxSzczegol = nullptr;
    QFrame *pnlDokument = nullptr;
    QLineEdit *edtKod = nullptr, *edtKonto = nullptr, *edtOpis = nullptr;
    QToolButton *btnKod = nullptr, *btnKonto = nullptr, *btnZastosuj = nullptr, *btnAnulujDok = nullptr,
                *btnDokument = nullptr;
    // Says that the interest-rate table holds no rate, so no interest can be computed.
    QLabel *lblBrakStawek = nullptr;
    QAction *actOdsetkiRzecz = nullptr, *actDokument = nullptr, *actKod = nullptr, *actKonto = nullptr,
            *actOdsetkiDokWybor = nullptr;

    // The chosen node of the account tree as an account ID ("0": all).
    QString sKontoRoz = QStringLiteral("0");
    // 3 after the document-code picker, 4 after the chart picker; 0 after each activation.
    int iKodPowrotu = 0;
    int iIDKoduDok = 0;

    bool bSzczegolowy() const;
    bool bPlanowane() const;
    bool bPanelDokumentu() const;
    // Rebuilds with the criteria unless the window is hidden or the document panel is open.
    void vPrzelicz();
    // Opens and closes the document panel.
    void vPokazPanelDokumentu();
    void vUkryjPanelDokumentu();
    // The interest document from the list's rows as they stand (order and filter): its ID,
    // or -1 after the message that says why nothing was written.
    int iUtworzDokument();
    void vDrukuj() override;
    void vHelp() override;
    void vDrzewko() override;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPodglad() override;
    void vPoOtwarciu() override;
    void FormActivate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void vWypelnijDrzewo();
    // The code or account field looked up by ID (iId above 0) or by its text; not found: its
    // picker opens.
    void vSzukajKodu(int iId);
    void vSzukajKonta(int iId);
    void vUstawPanel();
};

extern TfrmOdsetkiWykaz *frmOdsetkiWykaz;
