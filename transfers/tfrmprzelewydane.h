#pragma once
// The transfer order editor (TfrmPrzelewyDane): a new order ("Przelew-Dopis") or a change of an
// open one ("Przelew-Zmiana "), on the current row of the shared order dataset; and the split
// of a marked order's amount (TfrmPodzialKwoty, "Przelewy-Podział kwoty").

#include <ui/mdi.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmPrzelewyDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // iTryb 0: a new order, 1: a change of the current one.
    TfrmPrzelewyDane(ui::MdiChild *lista, int iTryb);
    ~TfrmPrzelewyDane() override;

    int Tag = 0;
    int iTryb = 0;
    QLineEdit *edtSkrot = nullptr, *edtSymbol = nullptr, *DBEdit1 = nullptr, *DBEdit8 = nullptr, *DBEdit6 = nullptr,
              *edtNrFaktury = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *edtParagraf = nullptr;
    QComboBox *cmbBank = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *spbKontrahentSkrot = nullptr, *spbParagraf = nullptr,
                *spbKonto = nullptr;
    QToolButton *btnHelp = nullptr;
    QWidget *pnlParagraf = nullptr;

    // Picks the counterparty whose short name (or symbol) is exactly the text; false when none.
    bool bUstawKontrahenta(const QString &sKolumna, const QString &sTekst);
    void vUstawKontrahentaId(int iId);
    // The budget classification's picker; the chosen account's paragraph becomes the order's.
    void spbParagrafClick();
    // The counterparty's card on its bank accounts: the account chosen there becomes the order's.
    void spbKontoClick();
    // Leaving a paragraph the classification lacks opens the picker.
    void edtParagrafExit();
    // The classification's account of the paragraph (by its account when iKontoId > 0, else by
    // its name), its name kept in sNazwaParagrafu; below 1 (with a beep) when there is none,
    // -1 when it cannot be read.
    int iSprawdzParagraf(int iKontoId, const QString &sNazwa);
    QString sNazwaParagrafu;
    // The numbered form faults, empty when none.
    QString sBledy();
    bool vZapisz();
    void btnZapiszClick();
    void btnAnulujClick();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWczytajKonta(int iWybrane);
    void vKontoWybrane();
    QPointer<ui::MdiChild> m_lista;
    int m_iKontrahent = 0;
    bool m_bZamknij = false;
};

class TfrmPodzialKwoty : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPodzialKwoty(QWidget *owner);
    QLineEdit *edtWartosc = nullptr;
    QLabel *pnlZostaje = nullptr;
    QPushButton *btnOK = nullptr, *btnAnuluj = nullptr;
    // Stores the typed amount of the next transfer; false (the dialog stays) when it is not
    // above zero or above the unpaid rest.
    bool vZapisz();
};

extern TfrmPrzelewyDane *frmPrzelewyDane;
