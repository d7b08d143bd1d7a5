#pragma once
// The record editor with a grid of detail rows: the master row's controls in the header panel,
// the detail rows under it. The detail rows are the dataset of a second, hidden record editor
// (frmPozycja) that the derived window creates in vUstawOkno and hands to vPodlaczPozycje;
// rows are added, changed, deleted and cloned through that editor, which is shown in front of
// this window while it works. Opened by vPokazRekord the window is a read-only picker of one
// detail row, handing its ID back in the owner's Tag.
//
// Derived windows call vUstawOkno() at the end of their own constructor.

#include "tfrmqzdane.h"

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// The detail grid's list state (sort, quick search, user filter) is the window's own.
class TfrmQZDaneGrid : public TfrmQZDane, public CFiltrowanaLista, public CStanListy {
    Q_OBJECT
public:
    TfrmQZDaneGrid(QWidget *owner, const QString &klasa, const QString &generator);
    ~TfrmQZDaneGrid() override;

    QStringList *lstWydruk = nullptr;
    QPointer<TfrmQZDane> frmPozycja;
    // -1000 after set-up, 1 while the detail editor is shown, 100 while the filter chooser is open.
    int iAktywacjaSiatki = -1000;

    QWidget *pnlGlowka = nullptr;
    QWidget *pnlTop = nullptr;
    QLabel *lblSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QWidget *pnlGridButtons = nullptr;
    QWidget *tlbGrid = nullptr;
    QToolButton *btnKlonuj = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr, *btnZmien = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDrukuj = nullptr;
    QLabel *lblWybierz = nullptr, *lblDrukuj = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actDodaj = nullptr, *actUsun = nullptr, *actZmien = nullptr, *actKlonuj = nullptr, *actFiltr = nullptr,
            *actFiltrOn = nullptr, *actShowFilter = nullptr, *actOdswiez = nullptr, *actDrukuj = nullptr,
            *actCzysc = nullptr, *actKolumny = nullptr, *actHelp = nullptr, *actExcel = nullptr,
            *actWybierz = nullptr;

    virtual void vUstawOkno();
    virtual void vDodajPozycje();
    virtual void vZmienPozycje();
    virtual void vUsunPozycje();
    virtual void vKlonujPozycje();
    virtual void vDrukuj();
    virtual void vPokazPozycje();
    virtual void vZapiszGrid();
    virtual void vHelp();
    // The window's help topic, its page of the help folder; F1 opens the contents without one.
    QString sTematPomocy;
    virtual void vUstawSzukanie(ui::GridColumn *kolumna);
    // The order line of a title click on the column; nothing when it cannot order the list.
    virtual std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna);
    virtual void vKliknietoTytul(ui::GridColumn *kolumna);
    // Derived windows hand the master's ID and the defaults to the detail editor here.
    virtual void vPrzedEdycjaPozycji();
    virtual void vPokazRekord(int id, const QString &pole, const QString &wartosc);
    virtual void vZablokujKontrolki(QWidget *kontener);

    // What a derived vUstawOkno does with its detail editor: hides it, makes this window its
    // owner's grid and binds the grid to its dataset.
    void vPodlaczPozycje(TfrmQZDane *pozycja);
    // The detail rows' condition on their master (line 1 of the detail query); a chosen user
    // filter narrows it further and never replaces it.
    void vUstawWarunekPozycji(const QString &sWarunek);
    // Choice mode: the current detail row's ID to the owner, and the window closes.
    void vWybierz();
    void vCzysc();

    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override;
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void FormActivate() override;

private:
    void vBuduj();
    // The master is saved before a detail row is edited, so the detail can name its ID.
    bool bZapiszGlowke();
    void vOznaczWybor();
    void vOdswiezPozycje();

    CObslugaListy m_obsluga{this, *this};
    QString m_sWarunekPozycji;
};
