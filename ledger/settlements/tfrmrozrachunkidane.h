#pragma once
// The settlement items of one account with their postings and the account's balance, as at
// a moment (none, operation date, payment date, end of a period): open, settled or all. From
// here the account is settled (by hand in the pairing window, or by bill numbers and its
// balance), its pairings reset, and an item's posting opened.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmRozrachunkiDane : public TfrmZestawienieJV {
    Q_OBJECT
public:
    // The owner (the settlements browser) is disabled by the caller and enabled at close.
    TfrmRozrachunkiDane(QWidget *owner, const QString &sKonto, int iRozliczony, int iTypDaty, const QDateTime &tData,
                        int iOkresIndeks);
    ~TfrmRozrachunkiDane() override;

    QPointer<QWidget> frmRozrachunki;
    QString sKonto;
    int iRozliczony = 0; // 0 open items, 1 settled, -1 all
    int iTypDaty = 0;
    bool bInicjacja = true;
    int iKodPowrotu = 0; // 2 back from the posting editor, 3 from the pairing window

    QLineEdit *edtSymbol = nullptr, *edtNazwa = nullptr, *edtSaldo = nullptr;
    QLabel *lblSaldo = nullptr;
    // " Informacje o dekrecie ": the current item's posting, each edit named "edt" + its field.
    QGroupBox *gbxRozrach = nullptr;
    QList<std::pair<QString, QLineEdit *>> polaDekretu;
    TQZGrupaWyboru *grbRozrachunki = nullptr;
    TQZGrupaWyboru *rgData = nullptr;
    QCalendarWidget *calData = nullptr;
    QWidget *pnlOkres = nullptr;
    QComboBox *cmbOkres = nullptr;
    QToolButton *btnZastosuj = nullptr, *btnWyzeruj = nullptr, *btnAutoRozlicz = nullptr, *btnRozlicz = nullptr,
                *btnZmien = nullptr;
    QAction *actWyzeruj = nullptr, *actRozlicz = nullptr, *actZmien = nullptr, *actAutoPrzelicz = nullptr,
            *actZastosujSQL = nullptr;

    // Resets the account's pairings: from the day chosen in the date dialog, or all of them.
    void vWyzeruj();
    // Settles by bill numbers and, when the account balances, all its open items up to the
    // working date.
    void vAutoPrzelicz();
    void vRozlicz();
    void vZmien();
    // The balance of the account as at the moment, without the filters.
    void vSaldo();

protected:
    QString sWywolanie() const override;
    QString sWarunekOkna() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vOpisyWydruku(QStringList &linie) const override;
    void FormActivate() override;
    void closing() override;
    // Ctrl+D: from the grid to the date choice, from anywhere else back to the grid.
    void vDrzewko() override;

private:
    void vTypDaty(int i);
    void vPokazDekret();
    bool bPrawo(int iPoziom, const QString &sTekst);
    QDateTime dataKalendarza() const;
};

extern TfrmRozrachunkiDane *frmRozrachunkiDane;
