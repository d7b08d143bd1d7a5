#pragma once
// The settlements browser: one row per settlement account with the totals of its items (all,
// settled, open, the balance, each by side) as at a cut-off, narrowed to one synthetic account
// or to a group of counterparties. From a row the account's items or its pairing window open;
// the listed accounts are settled or their pairings reset together.

#include "ledger/core/tfrmzestawieniejv.h"

class QCalendarWidget;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class QToolButton;

class TfrmRozrachunki : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmRozrachunki();
    ~TfrmRozrachunki() override;

    QString sKontoRoz = QStringLiteral("0");
    int iTypDaty = 0;
    QString sWarunekGrupy = QStringLiteral(" b.ID_GRUPA >=0 ");
    int iKodPowrotu = 1;

    QTabWidget *pgZakres = nullptr;
    QTreeWidget *treeKonta = nullptr, *treeKontr = nullptr;
    QWidget *pnlOkres = nullptr;
    QComboBox *cmbOkres = nullptr;
    QCalendarWidget *calData = nullptr;
    TQZGrupaWyboru *rgData = nullptr;
    QToolButton *btnPrzelicz = nullptr, *btnWyzeruj = nullptr, *btnModyfikuj = nullptr;
    QAction *actPlatnosc = nullptr, *actRozlicz = nullptr, *actWyzeruj = nullptr, *actOdswiezWszystko = nullptr,
            *actKompensata = nullptr;
    QAction *actAktDos = nullptr;

    void vPodglad() override;
    // The pairing window of the current account.
    void vPlatnosc();
    // Settles every listed account by bill numbers (and, when asked, balanced accounts whole),
    // all together or, after a failure, none.
    void vRozlicz();
    // Resets the pairings of every listed account from a day, or rebuilds their items.
    void vWyzeruj();
    void vDrukuj() override;

protected:
    QString sWywolanie() const override;
    QString sWarunekOkna() const override;
    void vUstawParametry() override;
    void FormActivate() override;
    void vPoOtwarciu() override;

private:
    // What the settlement items were when the list was read: their count and the last item ID
    // and pairing key drawn. A window made active again over changed items reads them again.
    QString sStanPozycji() const;
    QString m_stanPozycji;
    void vDrzewa();
    int iOkresIndeks() const;
    bool bPrawo(int iPoziom, const QString &sTekst);
};

extern TfrmRozrachunki *frmRozrachunki;
