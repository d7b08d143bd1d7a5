#pragma once
// The header of one stock document (the current or a new row of TDMM's document query) with
// its positions: code, number, date, counterparty, invoice, correction, transfer warehouse;
// saving validates, numbers, moves a receipt's positions with its date and keeps the value
// equal to the sum of the positions.

#include <ui/mdi.h>

#include <QDateTime>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class DBGrid;
}

class TfrmDokumentyGlowka : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // A new document (iIdDokumentu 0) is inserted into the document query at once; the data
    // module's insert rule may refuse it, and then there is no editor (null, after the message).
    static TfrmDokumentyGlowka *utworz(QWidget *owner, int iWezel, int iIdDokumentu);
    ~TfrmDokumentyGlowka() override;

    int Tag = 0;
    int iIdDokumentu = 0;
    bool bNowy = false;
    QComboBox *cmbRodzaj = nullptr, *cmbMagMM = nullptr;
    QLabel *pnlRodzaj = nullptr, *labKTO = nullptr, *edtKontrahent = nullptr, *DBEdit3 = nullptr, *pnlNR_DOKUMENTU_JV = nullptr;
    // A transfer with its pair: the other warehouse's number and name and the paired document's number.
    QLabel *pnlMagMM = nullptr, *lblNazwaMag = nullptr, *pnlMM = nullptr;
    QLineEdit *edtNrDokumentu = nullptr, *edtDataDokumentu = nullptr, *edtSymbol = nullptr, *edtNrFaktury = nullptr,
              *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit4 = nullptr;
    QCheckBox *chbKorekta = nullptr;
    QWidget *pnlTop = nullptr, *pnlKontrahent = nullptr, *pnlFaktura = nullptr, *pnlKorekta = nullptr, *pnlDokumentMM = nullptr,
            *pnlJV = nullptr;
    QPushButton *btnFaktury = nullptr, *btnSlownik = nullptr, *spbJV = nullptr;
    // The positions' pop-up menu.
    QMenu *popPozycje = nullptr;
    ui::DBGrid *grdPozycje = nullptr;
    std::function<void()> poZamknieciu;

    // The numbered validation lines of the header (empty: it may be saved).
    QString sBledy();
    // Validation and the save; true when saved (or nothing to save).
    bool bZapisz();
    void vUstawKod(int iKod);
    void vUstawKontrahenta(int iId);
    void vPrzeliczWartosc();
    // Positions: add, change the current one, delete the current one (asked first).
    void vDodajPozycje();
    void vZmienPozycje();
    void vUsunPozycje();
    void vStanIndeksu();
    // The month's turnover of the current position's item.
    void vObrotyIndeksu();
    // The document's printout window, the document saved first.
    void vWydruk();
    void vFaktury();
    // The ledger document the stock document is posted on, in the ledger's editor; the header
    // being entered is saved first.
    void vDokumentJV();
    // The emergency entry: with the installation's emergency password the document's locks
    // (approved, posted, opening balance, closed month; not the transfer pair) are lifted until
    // this editor closes, and its panels turn red.
    void vWejscieAwaryjne();
    bool bAwaria() const { return m_bAwaria; }
    // Asks the emergency password (the session's dialog; tests put their own).
    std::function<bool()> hasloAwaryjne;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    bool canClose() override;
    void closing() override;

private:
    TfrmDokumentyGlowka(QWidget *owner, int iWezel, int iIdDokumentu);
    void vBuduj();
    void vPokazPanele();
    void vOtworzPozycje();
    void vOtworzPozycje(bool bNowa);
    int iZnakKodu(int iKod, int *iFaktura = nullptr, int *iKontrahent = nullptr) const;

    QPointer<QWidget> m_owner;
    int m_iWezel = 0;
    QDateTime m_tPrzyjecie;
    bool m_bGotowy = false;
    bool m_bAwaria = false;
};

extern TfrmDokumentyGlowka *frmDokumentyGlowka;
