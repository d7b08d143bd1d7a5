#pragma once
// The editor of one position of a stock document. A receipt position is entered freely (item,
// quantity in a unit of the item's group, price or value, series); an issue takes a layer
// chosen in the stock-of-item window, or "Automat" issues the quantity first in first out.
// Every write is one unit of work of the data module that locks the item and refuses a layer
// below zero.

#include "tdmm.h"

#include <ui/mdi.h>

#include <sys/decimal.h>

#include <QDateTime>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDokumentyPozycje : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmDokumentyPozycje(QWidget *glowka, int iIdPozycji, int iIdDokumentu, bool bEdycja);
    ~TfrmDokumentyPozycje() override;

    QComboBox *cmbIndeks = nullptr, *cmbMiaryWprowadz = nullptr, *cmbKP = nullptr;
    QLineEdit *edtIlosc = nullptr, *edtCena = nullptr, *edtWartosc = nullptr, *eSeria = nullptr, *eData_waznosci = nullptr;
    QCheckBox *spbLicz = nullptr;
    QLabel *pnlJM = nullptr, *pnlStan = nullptr, *pnlZDnia = nullptr, *pnlMiary = nullptr, *pnlOstrzega = nullptr;
    // The item's PKWiU code and material account.
    QLabel *pnlPKWIU = nullptr, *pnlKM = nullptr;
    QWidget *pnlSeria = nullptr, *pnlKonta = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *spbAutomatemWybierz = nullptr, *spbSzczegolyWybierz = nullptr;

    int iIdDokumentu = 0;
    int iIdPozycji = 0;
    bool bEdycja = false;
    bool bRozchod = false;
    bool bUjemnaPartia = false;
    int iGrupaJMIndeksu = 0;
    // The key a picker chose, written as it closes.
    int Tag = 0;
    // The pickers of Ctrl+I, Ctrl+M and Ctrl+K; the choice is taken over when the picker closes.
    enum class Slownik { Indeksy, Jednostki, Konta };
    void vSlownik(Slownik rodzaj);
    // True when something was typed or chosen since the window opened or last saved.
    bool bZmieniona() const;
    // Runs when the window closes (the header recounts its value and rereads its positions).
    std::function<void()> poZamknieciu;

    // The chosen layer of an issue (unit 0: none).
    struct Partia {
        int iIdMiary = 0;
        QString sSeria;
        sys::Decimal cena;
        QDateTime tData;
    } partia;

    void vUstawIndeks(int iIdIndeksu);
    void vUstawPartie(const Partia &p);
    // The numbered validation lines (empty: the position may be saved).
    QString sBledy();
    // Validation and the save; true when written. On a receipt whose value does not come from
    // its price the caller is asked whether to split it (bPodzial).
    bool bZapisz();
    // "Automat": the FIFO issue of the quantity entered; true when written.
    bool bAutomat();
    void vWybierzPartie();
    // The item picked from what the warehouse holds in the working month.
    void vWybierzZeStanem();
    // True while the price × quantity does not give the value of a receipt priced by value.
    bool bNiezgodnosc() const;

protected:
    // What was typed is saved on the user's word, or dropped; a failed save keeps the window.
    bool canClose() override;
    void closing() override;

private:
    void vBuduj();
    void vWczytajJednostki();
    void vWczytajIndeksy();
    void vWczytajKontaKosztow();
    void vWybranoZeSlownika(Slownik rodzaj);
    QString sStanPol() const;
    void vPrzelicz();
    void vPokazStan();
    bool bZapiszPozycje(const std::vector<TDMM::Pozycja> &pozycje);
    TDMM::Pozycja pozycja() const;

    QPointer<QWidget> m_glowka;
    TDMM::Dokument m_dok;
    int m_iKod = 0;
    int m_iIndeksPoprzedni = 0;
    QDateTime m_tDataPrzPoprzednia;
    QVariantList m_przed; // the stored row as this editor read it
    bool m_bDodatnie = false;
    // The fields as last saved (or as opened), and a close that drops them without asking.
    QString m_sZapisany;
    bool m_bPorzuc = false;
};

extern TfrmDokumentyPozycje *frmDokumentyPozycje;
