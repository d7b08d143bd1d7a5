#pragma once
// The filter editor: one filter's header (name, description, active flag, its window) and its
// tree of conditions. Everything it and its condition editor post stays in the filter
// transaction until it closes: committed after a save, rolled back otherwise.

#include "cfield.h"
#include <ui/mdi.h>

#include <QPixmap>
#include <QPointer>
#include <memory>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class TfrmFiltrPoz;
namespace fb {
class Query;
}
namespace ui {
class DBGrid;
struct GridDrawState;
}

class TfrmFiltrDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iZmiana 1 edits queFiltr's current filter, 0 adds a new one for the window class.
    TfrmFiltrDane(ui::MdiChild *owner, const QString &sZapytanie, const QString &sKlasa, int iZmiana);
    ~TfrmFiltrDane() override;

    // The statement a window's filters are built on (the given one, else the SQL or MAIN_SQL
    // registered for the class in AD_FORM) put into the query, on the administration database
    // when it selects from an AD_ table, else on the company database. False without one.
    static bool bZapytanieOkna(fb::Query *zapytanie, const QString &sZapytanie, const QString &sKlasa);

    QLineEdit *edtNazwa = nullptr, *edtFormatka = nullptr, *edtOpis = nullptr;
    QGroupBox *rgAktywny = nullptr;
    QRadioButton *rbTak = nullptr, *rbNie = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QToolButton *btnPole = nullptr, *btnOgraniczenie = nullptr, *btnUsun = nullptr, *btnEdycja = nullptr,
                *btnOr = nullptr, *btnAnd = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnHelp = nullptr;
    QWidget *tlbToolbar = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actDodajPole = nullptr, *actDodajOgr = nullptr,
            *actUsun = nullptr, *actZmien = nullptr, *actLub = nullptr, *actOraz = nullptr,
            *actUsunWszystkie = nullptr, *actDrukuj = nullptr, *actZastosuj = nullptr, *actHelp = nullptr,
            *pmiTest = nullptr;

    bool bSprawdzDane();
    // Saves the header (posted, not committed); closes the window when asked.
    bool vZapis(bool bZamknij);
    void vOtworzPozycje(bool bGlowny, bool bZmiana);
    void vUpdateActive();
    void vUpdateOperator(const QString &sOperator);
    void actUsunExecute();
    void actUsunWszystkieExecute();
    void actDrukujExecute();

    const QList<CField> &katalog() const { return m_katalog; }
    int iIdFormy() const { return m_idFormy; }
    int iIdFiltra() const { return m_idFiltra; }
    bool bZapisany() const { return m_zapisany; }
    bool bZmieniony() const { return m_zmieniony; }
    TfrmFiltrPoz *pozycja() const { return m_pozycja; }

signals:
    // The editor closed (its owner enabled again): the saved filter's identifier, or 0.
    void zakonczony(int iIdFiltra);

protected:
    bool canClose() override;
    void closing() override;

private:
    void vCreateQuery();
    void vInicjacja(int iIdFiltra);
    void vPoPozycji(int iIdPozycji);
    void vRysuj(QPainter &p, const QRect &r, int kolumna, const ui::GridDrawState &s);
    // Whether the current row is the last active one of its level.
    bool bOstatniNaPoziomie() const;

    QString m_zapytanie;
    QString m_klasa;
    int m_idFormy = 0;
    int m_zmiana = 0;
    int m_idFiltra = -1;
    int m_idPoprzedni = 0;
    bool m_zapisany = false, m_zmieniony = false;
    bool m_zamykanieZapisem = false;
    std::unique_ptr<fb::Query> m_zapytanieOkna;
    QList<CField> m_katalog;
    QPixmap m_plus;
    QPointer<TfrmFiltrPoz> m_pozycja;
};

extern TfrmFiltrDane *frmFiltrDane;
