#pragma once
// The invoice editors: one purchase (TfrmFZDane) or sales (TfrmFSDane) invoice, its header in
// the list's own dataset (the list's current row, or a row appended to it) and its VAT lines
// through the VAT line editor. The register totals always follow the lines; the header is
// validated as a whole, its own number and invoice number kept unique (the rules and the save's
// writing are CFaktura's: the editor gathers the fields, shows the messages and commits or rolls
// back); the invoice's ledger document is created, posted, opened and its postings removed from
// here. The list is disabled while the editor is open and enabled again when it closes.

#include "cfaktura.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QStringList>
#include <functional>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TfrmFaktury;
class CDekretacja;

namespace fb {
class Query;
}
namespace ui {
class DBGrid;
class RadioGroup;
} // namespace ui

class TfrmFakturaDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0: a new invoice (iIdFaktury 0); 1: the list's current invoice iIdFaktury.
    // iIdRejestru: the list's register (0 for none chosen).
    TfrmFakturaDane(TfrmFaktury *lista, bool bSprzedaz, int iIdRejestru, int iTryb, int iIdFaktury);
    ~TfrmFakturaDane() override;

    const bool bSprzedaz;

    QComboBox *cmbOkres = nullptr, *cmbOkresVat = nullptr, *cmbOkresKompl = nullptr, *cmbRejestr = nullptr,
              *cmbSposobZaplaty = nullptr, *cmbBank = nullptr;
    ui::RadioGroup *rgKomplet = nullptr; // purchase only
    QLineEdit *edtNrFaktury = nullptr, *edtNrWlasny = nullptr, *edtDataWystawienia = nullptr,
              *edtDataDruga = nullptr, // receipt date (purchase), sale date (sales)
        *edtTerminDni = nullptr, *edtTerminZaplaty = nullptr, *edtKontoGot = nullptr, *edtSkrot = nullptr,
              *edtKodJV = nullptr, *edtNip = nullptr, *edtNazwa = nullptr, *edtParagraf = nullptr, *edtTresc = nullptr,
              *edtWaluta = nullptr, *edtKurs = nullptr, *edtKwotaWalutowa = nullptr, *edtNettoRej = nullptr,
              *edtVatRej = nullptr, *edtBruttoRej = nullptr;
    QLabel *lblKonto = nullptr, *lblInnyOkresVat = nullptr, *lblOkresKompl = nullptr, *lblNrWlasny = nullptr, *pnlDokumentJV = nullptr;
    QWidget *pnlWaluta = nullptr, *pnlParagraf = nullptr;
    QCheckBox *chkKorekta = nullptr, *chkWalutowy = nullptr, *chkDekretacja = nullptr;
    ui::DBGrid *grdLinie = nullptr;
    // The calendars of the issue date, the second date and the payment date; the bank
    // account card of the counterparty (purchase only).
    QToolButton *btnKalWystawienia = nullptr, *btnKalDruga = nullptr, *btnKalTermin = nullptr, *btnBank = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr,
            *actDekretacja = nullptr, *actDokumentJV = nullptr, *actUsunDekrety = nullptr;
    // Purchase only: the invoice's goods receipts (F6).
    QAction *actPZ = nullptr;

    bool bIstniejaca = false;
    int iIdRejestru = 0;
    int iIdFaktury = 0;
    int iCzyDokumentJV = 0;
    // The picker or child window to be answered when it closes (1 counterparty, 2 VAT line,
    // 4 ledger document, 5 paragraph, 6 bank account, 100 calendar).
    int iPowrot = 0;
    QString sNrWlasnyProponowany;
    QString sParagraf;

    // Validates and saves the header; true when it is saved (or had nothing to save).
    bool bZapiszFakture();
    // The numbered validation; false after the list of errors was shown.
    bool bSprawdzDane();
    // The register totals as the running sums of the lines, each rounded to the grosz.
    void vPrzeliczSumy();
    void vDodajPozycje();
    void vZmienPozycje();
    void vUsunPozycje();
    // The settlement account from the register, payment method, paragraph and counterparty.
    void ustawKontoGot();
    // The pattern with each "P" replaced by the paragraph's next character (CFaktura's rule).
    static QString sPodstawParagraf(const QString &sWzor, const QString &sParagraf);
    // KONTO_ID of the paragraph by its identifier (iId > 0) or its name; sParagraf set.
    int iZnajdzParagraf(int iId, const QString &sNazwa);
    // The counterparty from a typed short name, JV code or NIP; the picker when no exact match.
    void vKontrahentZPola(const QString &sKolumna, const QString &sTekst);
    void vUstawKontrahenta(int iId);
    // The own number as six digits when its field is left.
    void vWlasnyOpuszczony();
    // The calendar on a date field of the header; the chosen day goes into the invoice.
    void vKalendarz(QLineEdit *e, const char *pole);
    // The counterparty's card on its bank accounts; the account chosen there becomes the invoice's.
    void vKartaBanku();
    // Ledger document commands. The invoice's new ledger document (or the cash document it
    // joins) and its link are written and committed together with what the session's
    // transaction holds (a new invoice's first save): 1 when linked, 0 when neither is left.
    int iDopiszDokumentJV();
    void vDekretacja();
    void vDokumentJV();
    void vUsunDekrety();
    // The invoice's goods receipts over the editor, saved first when edited.
    void vPZ();
    // Every VAT line's group belongs to the invoice register's type.
    bool bSprawdzTypRejestru();

protected:
    bool canClose() override;
    void closing() override;
    // A click on the document panel goes into the ledger document.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    fb::Query *naglowek() const;
    fb::Query *linie() const;
    bool bEdycja() const;
    void vWEdycji();
    void vUstaw(const char *pole, const QVariant &v);
    // The same for a value chosen in another window or a list: a refusal (an invoice of a closed
    // month) is told in a box of its own and gives false.
    bool bUstawWybrane(const char *pole, const QVariant &v);
    QVariant wartosc(const char *pole) const;
    int iCalkowita(const char *pole) const;
    QString sTekst(const char *pole) const;
    void vInicjuj(int iTryb);
    void vOtworzLinie();
    void vPokazKombi();
    void vRejestrZmieniony();
    void vOkresVatZDaty();
    void vPokazDokument();
    void vWypelnijBanki();
    void vPoEdytorzeLinii();
    bool bKasowa() const;
    // The invoice list's window class, whose rights govern the editor.
    QString sKlasaListy() const { return bSprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ"); }
    int iOkresDaty(const QVariant &data) const;
    // The list filled from a read; a failed read is told and leaves it empty.
    void vWypelnij(QComboBox *c, const std::function<QList<QStringList>()> &odczyt);
    void vWiaz(QComboBox *c, const char *pole);
    using Rejestr = CFaktura::Rejestr;
    Rejestr rejestr() const;

    QPointer<TfrmFaktury> m_lista;
    CDekretacja *m_dekretacja = nullptr;
    QList<QPair<QComboBox *, QString>> m_kombi;
};

class TfrmFZDane : public TfrmFakturaDane {
    Q_OBJECT
public:
    TfrmFZDane(TfrmFaktury *lista, int iIdRejestru, int iTryb, int iIdFaktury);
    ~TfrmFZDane() override;
};

class TfrmFSDane : public TfrmFakturaDane {
    Q_OBJECT
public:
    TfrmFSDane(TfrmFaktury *lista, int iIdRejestru, int iTryb, int iIdFaktury);
    ~TfrmFSDane() override;
};

extern TfrmFZDane *frmFZDane;
extern TfrmFSDane *frmFSDane;
