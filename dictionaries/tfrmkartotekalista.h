#pragma once
// The template of the stand-alone dictionary lists (addressees, fiscal periods, document
// codes, banks, operation schemes, departments, cost centres): a working window over its own
// query of one table, with its own copy of the data module's update statements, quick search,
// sorting by title, user filters, printing, the column chooser, export, rights on every
// change and, as a picker, the chosen row's ID handed back in the owner's Tag. Each
// dictionary derives its list from it and says what the template leaves open.

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TfrmKartotekaDane;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// The list state (sort, quick search, user filter) is the window's own.
class TfrmKartotekaLista : public ui::MdiChild, public CFiltrowanaLista {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // What a picker leaves in its owner's Tag when nothing was chosen.
    enum class BezWyboru { IdZnalezionego, Zero, BezZmian };

    // What the dictionary fills in.
    struct Opis {
        QString sKlasa;             // "TfrmAdresat"
        QString sTytul;             // the window's caption
        QString sTabela;            // "KL_ADRESAT"
        QString sSortowanie;        // the default sort and search column
        QString sWarunek;           // a condition every read keeps ("ID>0"), may be empty
        QString sPorzadek;          // the first ORDER BY line, when not by sSortowanie ascending
        QString sPrefiks;           // "frmAdresat", heading the re-read's error
        QString sNazwaUpdate;       // "updOwnAdresat"
        const fb::UpdateSql *wzor = nullptr; // the data module's pattern
        QString sPytanieUsun;       // the delete question
        QString sPolaCheckbox;      // "ZAKSIEGOWANY,"
        bool bDodawanie = true;
        bool bUsuwanie = true;
        bool bPomoc = true;
        bool bKlawiszPomocy = true;    // F1 opens the help (the help button does when bPomoc)
        bool bZmianaZerowego = false;  // the row with ID 0 is a real entry, not a placeholder
        BezWyboru bezWyboru = BezWyboru::Zero;
    };

    // A narrowing list takes a field and a value (both may be empty).
    TfrmKartotekaLista(QWidget *owner, bool choice, const Opis &opis, const QString &sPole = {},
                       const QString &sWartosc = {});
    ~TfrmKartotekaLista() override;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *updOwn = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    bool bWybor = false;
    int iWybrany = 0;               // 2 once the user chose a row
    int iZapamietaneID = 0;
    bool bPozycjonuj = false;
    int iAktywacja = 0;
    QStringList *lstWydruk = nullptr;
    int iIDZnaleziony = 0;
    int Tag = 0;

    QWidget *pnlTop = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
    QCheckBox *chbPodpowiedz = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDrukuj = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr,
                *btnZmien = nullptr;
    QLabel *lblWybierz = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actDodaj = nullptr, *actUsun = nullptr, *actZmien = nullptr, *actWybierz = nullptr,
            *actDrukuj = nullptr, *actAnuluj = nullptr, *actSQL = nullptr, *actKolumny = nullptr,
            *actExcel = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr, *actShowFilter = nullptr,
            *actCzysc = nullptr, *actHelp = nullptr;

    const Opis &opis() const { return m_opis; }
    QWidget *owner() const { return m_owner; }

    void vOdswiez();                 // F5, after a sort, a filter change, the narrowing box
    void vKliknietoTytul(const QString &sPole);
    void vDodaj();
    void vZmien();
    void vUsun();
    void vWybierz();
    void vDrukuj();
    void vWybierzFiltr();
    void vPrzelaczFiltr();
    void vPokazFiltr();
    void vCzysc();

    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queData; }
    void vFiltrWybrany(int iIdFiltra) override;

protected:
    // The dictionary's editor for a change (true) or a new row (false).
    virtual TfrmKartotekaDane *utworzEdytor(bool bEdycja) = 0;
    // The statement of a re-read without its ORDER BY line: " SELECT * FROM " and the table.
    virtual QString sZapytanie() const;
    // The dictionary's own check before a delete; false stops it.
    virtual bool bMoznaUsunac() { return true; }
    // The dictionary's reaction to a failed delete.
    virtual void vBladUsuwania(const std::exception &blad);

    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void showEvent(QShowEvent *event) override;
    void closing() override;
    virtual void FormActivate();

private:
    void vBuduj();
    void vOtworzEdytor(bool bEdycja);
    int iBiezaceID() const;

    Opis m_opis;
    QPointer<QWidget> m_owner;
    bool m_aktywacjaPodlaczona = false;
    QString m_sSzukajPrzed;
    // The keys pressed on the grid; their release (Shift with an arrow sorts) is the window's own.
    CObslugaListy m_obsluga{this, m_lista};
};
