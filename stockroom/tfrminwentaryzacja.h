#pragma once
// The inventories: the list of every warehouse's inventories with the description editor, the
// closing window, the cancelled closing and the P+ and P- documents made from the differences;
// the positions of one inventory with their editor, the book stock fetched and the sheets and
// result statement started from there.

#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

// Enter in an edit or a list box of the window moves to the next control, as in the editors.
void vEnterPrzechodziDalej(QWidget *okno);

// The inventory windows open at their designed size and place in the MDI area (a window there
// otherwise takes its smallest size and a cascaded place).
class OknoInwentaryzacji : public ui::MdiChild {
    Q_OBJECT
public:
    OknoInwentaryzacji(const QString &sKlasa, QSize rozmiar, QPoint miejsce)
        : ui::MdiChild(sKlasa), m_rozmiar(rozmiar), m_miejsce(miejsce)
    {
        resize(rozmiar);
    }
    QSize sizeHint() const override { return m_rozmiar; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QSize m_rozmiar;
    QPoint m_miejsce;
    bool m_bUmieszczone = false;
};

class TfrmInwentaryzacja : public OknoInwentaryzacji {
    Q_OBJECT
public:
    explicit TfrmInwentaryzacja(QWidget *owner = nullptr);
    ~TfrmInwentaryzacja() override;

    fb::Query *queInwent = nullptr;
    fb::DataSource *dscInwent = nullptr;
    ui::DBGrid *grdInwent = nullptr;
    QWidget *pnlBottom = nullptr;

    void vOdswiez(int iNaId = 0);
    int iBiezacyId() const;
    void vDodaj();
    void vZmien();
    void vUsun();
    void vWybierz();
    void vZamknij();
    void vTworzDokumentyPR();
    void vAnulujZamkniecie();

protected:
    void closing() override;

private:
    // The right 1510: false after the refusal is shown.
    bool bUprawnienie1510();
    // A window opened from the list: the list waits for it, its bottom panel hidden.
    void vPodrzedne(ui::MdiChild *okno, std::function<void(std::function<void()>)> podlacz);
};

class TfrmInwentaryzacjaOpis : public OknoInwentaryzacji {
    Q_OBJECT
public:
    // iId 0: a new inventory.
    TfrmInwentaryzacjaOpis(QWidget *owner, int iId);
    QComboBox *cmbMagazyn = nullptr;
    QLineEdit *edtData = nullptr, *edtOpis = nullptr, *edtRodzaj = nullptr;
    std::vector<QLineEdit *> edtSklad, edtOdpow;
    std::function<void()> poZamknieciu;
    int iId = 0;
    // Validation and the save; true when saved. The editor closes after a database error too.
    bool bZapisz();
    bool bZmiany() const { return m_bZmiany; }

protected:
    bool canClose() override;
    void closing() override;

private:
    std::vector<int> m_magazyny;
    bool m_bZmiany = false;
    bool m_bZapisane = false;
};

class TfrmZamknijInwentaryzacje : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmZamknijInwentaryzacje(QWidget *owner, int iId);
    QLineEdit *edtDataRozliczenia = nullptr;
    std::function<void()> poZamknieciu;
    int iId = 0;
    void vZamknij();

protected:
    void closing() override;
};

class TfrmInwentaryzacjaPozycje : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmInwentaryzacjaPozycje(QWidget *owner, int iIdInwentaryzacji);
    ~TfrmInwentaryzacjaPozycje() override;

    fb::Query *queInwentPoz = nullptr;
    fb::DataSource *dscInwentPoz = nullptr;
    ui::DBGrid *grdInwentPoz = nullptr;
    QLabel *lblMagazyn = nullptr, *lblData = nullptr, *pnlBrakASN = nullptr, *pnlPobieranie = nullptr;
    // The quick search over the sorted column: typing moves to the first row beginning with it.
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    std::function<void()> poZamknieciu;
    int iIdInwentaryzacji = 0;
    int iIdMagazynu = 0;
    void vCzyscSzukanie();

    void vPokazPozycje(int iNaId = 0);
    int iBiezacyId() const;
    void vSortuj(const QString &sPole);
    // The SQL order of the rows shown, which the printouts keep.
    QString sPorzadek() const;
    void vDodaj();
    void vZmien();
    void vUsun();
    void vWspomaganie();
    void vPobierzStanKsiegowy();
    void vArkusze();
    void vZestawienie();

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool bZamknieta();
    QString m_sSort = QStringLiteral("NR_POZYCJI");
    bool m_bRosnaco = true;
    KlawiszeSiatki m_klawisze;
    QString m_sSzukana = QStringLiteral("NR_POZYCJI"), m_sTekst, m_sUserTekst;
    int m_iWyciszenie = 0;
};

class TfrmInwentaryzacjaDane : public OknoInwentaryzacji {
    Q_OBJECT
public:
    // iIdPozycji 0: a position added by hand.
    TfrmInwentaryzacjaDane(TfrmInwentaryzacjaPozycje *owner, int iIdPozycji);
    QComboBox *cmbIndeks = nullptr, *cmbJm = nullptr;
    QLineEdit *edtNrPozycji = nullptr, *edtIlosc = nullptr, *edtCena = nullptr, *edtWartosc = nullptr, *edtSeria = nullptr;
    QPushButton *btnKorekta = nullptr;
    QWidget *pnlSeria = nullptr;
    std::function<void(int)> poZapisie;
    int iIdPozycji = 0;

    void vUstawIndeks(int iIdIndeksu);
    void vUstawJm(int iIdMiary);
    // Value := quantity × price while the value is locked; the corrected value within 0.05 of
    // the book value.
    void vLiczWartosc();
    void vKorekta();
    void vKoniecKorekty();
    QString sBledy();
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
    QString m_sWartoscKsiegowa = QStringLiteral("0");
    bool m_bZmiany = false;
    bool m_bZapisane = false;
};

class TfrmWydrukArkuszyInwentaryzacji : public OknoInwentaryzacji {
    Q_OBJECT
public:
    TfrmWydrukArkuszyInwentaryzacji(TfrmInwentaryzacjaPozycje *owner, bool bTworzenie);
    QLabel *lblTryb = nullptr;
    QRadioButton *rbIndeks = nullptr, *rbNazwa = nullptr, *rbZeroweNie = nullptr, *rbZeroweTak = nullptr;
    std::function<void()> poZamknieciu;
    bool bTworzenie = false;
    // The proper sheets (bWlasciwe) or the spare ones; the first proper print makes the positions.
    void vDrukuj(bool bWlasciwe);

protected:
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
};

class TfrmZestawienieInwentaryzacji : public OknoInwentaryzacji {
    Q_OBJECT
public:
    explicit TfrmZestawienieInwentaryzacji(TfrmInwentaryzacjaPozycje *owner);
    QRadioButton *rbRoznice = nullptr, *rbCalosc = nullptr, *rbPodsumowanie = nullptr;
    std::function<void()> poZamknieciu;
    void vDrukuj();

protected:
    void closing() override;

private:
    QPointer<TfrmInwentaryzacjaPozycje> m_owner;
};

extern TfrmInwentaryzacja *frmInwentaryzacja;
