#pragma once
// The balance sheets: the list of stored balance sheets (TfrmBilans) and the editor of one
// (TfrmBilansDane), which computes every position for the chosen month from the algorithms
// bound to it, lets the amounts be typed over, saves, and prints the page.

#include <sys/decimal.h>

#include <ui/mdi.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

namespace ui {
class DBGrid;
class Gauge;
} // namespace ui

class TfrmBilans : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmBilans(QObject *aplikacja);
    ~TfrmBilans() override;

    ui::DBGrid *DBGrid1 = nullptr;
    QToolButton *btnDodajBilans = nullptr, *btnModyfikujBilans = nullptr, *btnUsunBilans = nullptr;
    QAction *actDodaj = nullptr, *actModyfikuj = nullptr, *actUsun = nullptr, *Zablokuj = nullptr, *Odblokuj1 = nullptr,
            *actZamknij = nullptr;

    void vInicjuj();
    void btnDodajBilansClick();
    void btnModyfikujBilansClick();
    void btnUsunBilansClick();
    // The lock is a user's mark against changes: it needs the right to change.
    void vUstawBlokade(int iBlokada);

protected:
    void closing() override;

private:
    bool bPusta() const;
};

class TfrmBilansDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // iTryb 0 a new balance sheet, 1 the list's current one.
    TfrmBilansDane(TfrmBilans *lista, int iTryb);
    ~TfrmBilansDane() override;

    QTabWidget *PageControl1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QLineEdit *edtData = nullptr, *edtAktywa = nullptr, *edtPasywa = nullptr;
    QLabel *Image1 = nullptr;
    QWidget *pnlCzekaj = nullptr;
    ui::Gauge *cgNaliczanie = nullptr;
    QToolButton *btnPobierz = nullptr, *btnParametry = nullptr, *btnAlgorytmy = nullptr, *btnDrukuj = nullptr,
                *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAction *actPobierz = nullptr, *actParametry = nullptr, *actAlgorytmy = nullptr, *actDrukuj = nullptr,
            *actZapisz = nullptr, *actAnuluj = nullptr, *ParametryPopMenu = nullptr;
    QMenu *PopupPozycji = nullptr;
    // The amount edit of each position.
    QMap<int, QLineEdit *> edyty;

    int iTryb = 0;
    int Tag = 0;
    int iIdZestawu = 0;
    bool bWyborAlgorytmu = false;
    // The bindings as last loaded: (position, algorithm symbol) in position order.
    QList<QPair<int, QString>> Parametry;

    bool bZablokowany() const;
    // Shown only: locked, or opened by a user who may only look (nothing computed, typed or
    // saved; printed).
    bool bTylkoPodglad() const;
    // The symbol bound first to the position, " " for none.
    QString sSymbolPozycji(int iPozycja) const;
    // The current-year value of the algorithm bound first to the position, 0 for none.
    sys::Decimal dWartoscPozycji(int iPozycja) const;
    QString sOpisAlgorytmuPozycji();
    static int iDniMiesiaca(int iRok, int iMiesiac);
    static bool bRokPrzestepny(int iRok);

    void vWczytajParametry();
    void btnPobierzClick();
    void DBLookupComboBox1Click();
    void vUstawMenuPozycji();
    void ParametryPozycjaClick();
    void btnParametryClick();
    void btnAlgorytmyClick();
    void btnDrukujClick();
    bool bSprawdzDane();
    // The check, a new ID for a new balance sheet, the post and its commit; false keeps the
    // row edited with what was typed.
    bool vZapisz();
    void FormActivate();

protected:
    bool canClose() override;
    void closing() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vZestaw();
    QPointer<TfrmBilans> m_lista;
    bool m_aktywacja = false;
};

extern TfrmBilans *frmBilans;
extern TfrmBilansDane *frmBilansDane;
