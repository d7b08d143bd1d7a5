#pragma once
// The list-and-editor pattern every stock dictionary shares: a working window over one table
// (optionally the rows of the current row of a second, master grid beside it), add, change
// and delete behind the window's rights, reserved rows that refuse before the rights are
// asked, the editor's numbered validation lines, the save with the generator's identifier and
// the audit columns, and, as a picker, the chosen row's key in the owner's Tag.

#include <ui/mdi.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class TfrmSlownikXQDane;

namespace fb {
class DataSet;
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

namespace magazyn {

struct PoleEdytora {
    enum class Rodzaj { Tekst, Liczba, Data, Znacznik, Lista };
    QString sPole;
    QString sEtykieta;
    Rodzaj rodzaj = Rodzaj::Tekst;
    int iDlugosc = 0;
    // A list's rows: a select of the key and the text shown.
    QString sLista{};
    bool bTylkoOdczyt = false;
    bool bWielkieLitery = false;
    // A number's decimals and digits before the comma, as its column keeps them (-1: not limited).
    int iSkala = -1;
    int iCyfry = -1;
    // The control's hint, and the titled group it stands in (empty: none).
    QString sPodpowiedz{};
    QString sGrupa{};
};

struct OpisSlownika {
    QString sKlasa;           // the class the rights are asked for ("TfrmMagazyny")
    QString sTytul;           // the list's caption
    QString sTabela;          // the table written
    QStringList kolumnyTabeli; // its columns, ID first
    QString sSelect;          // the list's statement without its condition on the master row
    QString sPorzadek;        // " ORDER BY ..."
    QList<ui::GridColumn> kolumny;
    // The label over the list's grid, and the window's title over everything (empty: none).
    QString sEtykietaSiatki;
    QString sNapis;
    // The 0/1 columns painted as check boxes ("CZY_JV,CZY_SERIA,").
    QString sPolaCheckbox;
    QString sGenerator;
    bool bAudyt = false;      // DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY
    bool bTlumaczBledy = true;
    QString sPytanieUsun;
    QString sPytanieZamknij;
    QString sTytulDopis, sTytulZmiana;
    QString sNaglowekBledow = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    QString sNazwaKlucza = QStringLiteral("ID"); // the picker's result column
    QList<PoleEdytora> pola;
    // A reserved row's refusal (empty: may go ahead), asked before the rights.
    std::function<QString(const fb::DataSet &)> odmowaZmiany, odmowaUsuniecia;
    std::function<void(fb::DataSet &)> domyslne;
    // The editor's checks: each a text starting with '.' and ending with a line break.
    std::function<QStringList(TfrmSlownikXQDane &)> bledy;
    // The detail's column holding the master row's ID ("ID_JM_NADRZ"); empty without a master.
    QString sPoleNadrzedne;
    // The editor made, before it is shown (controls to disable, values to remember).
    std::function<void(TfrmSlownikXQDane &)> przygotuj;
    // Just before the post, once a new row has its ID.
    std::function<void(TfrmSlownikXQDane &)> przedZapisem;
    QString sTytulPytaniaUsun = QStringLiteral("Ostrzeżenie");
    // A refused delete shown with this text captioned "Uwaga" in place of the server's.
    QString sBladUsuwania;
    // The rights are asked before a reserved row refuses.
    bool bPrawoPrzedOdmowa = false;
    // No adding, changing or deleting from this window (a master shown only for its rows).
    bool bTylkoPodglad = false;
    // The dictionary's printout (TfrmZestawienieSlownikow's kind), 0 for none.
    int iWydruk = 0;
    // What Enter in the list's grid does: nothing of its own, always the change, or the choice
    // in a picker and the change otherwise.
    enum class Enter { Brak, Zmienia, Wybiera };
    Enter enter = Enter::Brak;
    // As the master of another dictionary's window: the items of its grid's right-click menu
    // that add, change and delete its rows (empty: its rows are kept elsewhere). The window's
    // keys then keep to the detail's rows, and the window opens in this grid.
    QStringList menuNadrzednego;
    // The items of the list's right-click menu that add, change and delete its rows (empty: no
    // menu); with bUsunDelZMenu the delete item is also taken by Del in the list.
    QStringList menuListy;
    bool bUsunDelZMenu = false;
    // A picker whose choose button chooses only while the list's grid has the keyboard says
    // this otherwise ("Wybierz j.miary"); empty: the button chooses from anywhere.
    QString sWybierzZSiatki;
    // A double click on the window beside its grids changes the list's current row.
    bool bZmianaNaOknie = false;
};

} // namespace magazyn

class TfrmSlownikXQ : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // A picker (bWybor) writes the chosen key into its owner's Tag when it closes.
    TfrmSlownikXQ(QWidget *owner, bool bWybor, const magazyn::OpisSlownika &opis,
                  const magazyn::OpisSlownika *nadrzedny = nullptr);
    ~TfrmSlownikXQ() override;

    int Tag = 0;
    bool bWybor = false;
    int iWybrany = 0;
    fb::Query *queDane = nullptr;
    fb::DataSource *dscDane = nullptr;
    ui::DBGrid *grdDane = nullptr;
    fb::Query *queNad = nullptr;
    fb::DataSource *dscNad = nullptr;
    ui::DBGrid *grdNad = nullptr;
    QWidget *pnlBottom = nullptr;
    QToolButton *btnDodaj = nullptr, *btnZmien = nullptr, *btnUsun = nullptr, *btnWybierz = nullptr, *btnZamknij = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actWybierz = nullptr, *actZamknij = nullptr;
    QPointer<TfrmSlownikXQDane> frmDane;

    const magazyn::OpisSlownika &opis() const { return m_opis; }
    const magazyn::OpisSlownika *opisNadrzednego() const { return m_nad.get(); }
    QWidget *owner() const { return m_owner; }

    // The commands; bNad acts on the master grid's rows.
    void vDodaj(bool bNad = false);
    void vZmien(bool bNad = false);
    void vUsun(bool bNad = false);
    void vWybierz();
    void vOdswiez();
    int iBiezaceId(bool bNad = false) const;
    // The master row's ID the detail rows follow (0 without a master).
    int iIdNadrzedny() const;

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    // Reads the list's rows again with the statement's condition and order; false after a
    // failure shown with sBlad before the server's text.
    bool bOtworzDetal(const QString &sBlad);
    // What the list adds to its statement: a condition after its own (empty: none) and the
    // ORDER BY line (by default the dictionary's).
    virtual QString sWarunekListy() const { return QString(); }
    virtual QString sPorzadekListy() const { return m_opis.sPorzadek; }
    // What a dictionary adds to a refused delete beyond the platform's box (false: not handled).
    virtual bool bBladUsuwania(const std::exception &) { return false; }

private:
    void vBuduj();
    void vOtworzDetal();
    // The choose button or F10: chooses in a picker, changes otherwise.
    void vPrzyciskWybierz();

    magazyn::OpisSlownika m_opis;
    std::unique_ptr<magazyn::OpisSlownika> m_nad;
    QPointer<QWidget> m_owner;
    fb::UpdateSql *m_upd = nullptr;
    fb::UpdateSql *m_updNad = nullptr;
};

// The editor of one row of the list's dataset (or of its master's): add or change.
class TfrmSlownikXQDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmSlownikXQDane(TfrmSlownikXQ *lista, bool bEdycja, bool bNad);
    ~TfrmSlownikXQDane() override;

    int Tag = 0;
    bool bEdycja = false;
    fb::Query *queDane = nullptr;
    const magazyn::OpisSlownika &opis() const { return m_opis; }
    TfrmSlownikXQ *lista() const { return m_lista; }
    // The control of a field, as built from the description.
    QWidget *kontrolka(const QString &sPole) const;
    // The text typed in a field's control, or the chosen key of a list.
    QString sTekst(const QString &sPole) const;
    QVariant wartosc(const QString &sPole) const;
    void vUstaw(const QString &sPole, const QVariant &v);

    // Validation, then the save; true when saved (or nothing to save).
    bool bZapisz();
    // The numbered lines of failed checks, empty when none failed.
    QString sBledy();
    void vAnuluj();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vPrzeniesListy();

    TfrmSlownikXQ *m_lista;
    const magazyn::OpisSlownika &m_opis;
    QList<QPair<QString, QWidget *>> m_kontrolki;
    bool m_bZamykanie = false;
};
