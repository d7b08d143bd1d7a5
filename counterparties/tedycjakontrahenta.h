#pragma once
// The counterparty card: a new counterparty or an existing one with its additional
// addresses, recipients, bank accounts and contact persons on further pages. Saving gives a
// new counterparty its key, audit columns and code (a code taken meanwhile moves on to the
// next counter value) and makes the analytic ledger accounts the user asked for. Opened in
// bank-choice mode it hands one of the counterparty's bank accounts back to its caller.

#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

class TEdycjaKontrahenta : public ui::MdiChild {
    Q_OBJECT
public:
    TEdycjaKontrahenta(QWidget *owner, int iGrupa, bool bEdycja, fb::Query *zbior, fb::DataSource *zrodlo);
    ~TEdycjaKontrahenta() override;

    void vPokaz();
    // Bank-choice mode: the bank-account page is active and F10 hands its current row back.
    void vUstawWyborBanku();
    // Validates and saves; true when the counterparty was saved.
    bool bZapisz();
    // The numbered error lines of the card; empty when it may be saved.
    QString sSprawdz();

    // Detail pages: 1 addresses, 4 recipients, 5 bank accounts, 6 contact persons.
    void vDodajSzczegol(int iStrona, bool bZmiana);
    void vUsunSzczegol(int iStrona);
    void actWybierzExecute();
    void btnKontaJVClick();

    QTabWidget *pgcStrony = nullptr;
    QLineEdit *edtNip = nullptr, *edtRegon = nullptr, *edtKodJV = nullptr, *edtSkrot = nullptr, *edtPelna = nullptr,
              *edtNazwaJV = nullptr;
    QComboBox *cmbGrupa = nullptr;
    QPushButton *btnKontaJV = nullptr;
    ui::DBGrid *grdAdres = nullptr, *grdOdbiorca = nullptr, *grdBank = nullptr, *grdNamiar = nullptr;
    fb::Query *queAdres = nullptr, *queOdbiorca = nullptr, *queBank = nullptr, *queNamiar = nullptr;
    fb::DataSource *dscAdres = nullptr, *dscOdbiorca = nullptr, *dscBank = nullptr, *dscNamiar = nullptr;
    QWidget *pnlPrzyciski = nullptr;
    QToolButton *btnWybierz = nullptr;
    QLabel *lblWybierz = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr,
            *actWybierz = nullptr, *actDrukuj = nullptr;
    QMenu *PopUpBank = nullptr;
    QAction *pmiWybierz = nullptr;

    int iID() const { return m_id; }
    int iWynik() const { return m_wynik; }
    bool bKontaOczekuja() const { return m_kontaOczekuja; }
    QStringList lstKonta;

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWyslijDoDos(bool bZmiana);
    void vZbuduj();
    void vOtworz();
    void vAktywacja();
    fb::Query *zbiorStrony(int iStrona, fb::DataSource **zrodlo = nullptr) const;
    // The grid's rows ordered by its data column iDataCol: by a title click (the same column
    // again turns the order round) or, bRosnaco, ascending whatever the order before.
    void vSortujSzczegol(ui::DBGrid *siatka, int iDataCol, bool bRosnaco = false);
    void vWejscieNaStrone(int iStrona);
    // Enter or a double click in a detail grid: the bank account chosen while one is being
    // chosen, the row's editor otherwise.
    void vWybierzLubZmien();
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

    QPointer<QWidget> m_owner;
    // Where the cursor stood in the owner as the editor opened: the owner has it back when the
    // editor closes (disabling the owner while the editor is open takes it away).
    QPointer<QWidget> m_fokusWlasciciela;
    int m_grupa;
    bool m_edycja;
    fb::Query *m_zbior;
    fb::DataSource *m_zrodlo;
    int m_id = -1;
    QVariant m_idStartowe;
    int m_wynik = 0;
    bool m_wyborBanku = false;
    bool m_kontaOczekuja = false;
    bool m_oknoKont = false;
    // The detail grids' order: one sort field and direction shared by the four grids.
    CStanListy m_sortSzczegolow;
};
