#pragma once
// The base of read-only statement windows: a grid over the window's own query queDane, the
// period tabs ("Wszystko" and the fiscal periods, opening on the session's period), up to two
// narrowing groups chosen by a kind name, an information line, the quick search, title
// sorting and user filters of the list windows, printing, the column chooser, export and two
// spare actions a derived window can give a meaning to.

#include "qzbazy.h"

#include "corelib/filters/cfiltrowanalista.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <optional>
#include <QStringList>

class QAction;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabBar;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// A titled group of radio buttons in columns, one of them chosen.
class TQZGrupaWyboru : public QGroupBox {
    Q_OBJECT
public:
    explicit TQZGrupaWyboru(QWidget *parent = nullptr);
    void vUstawPozycje(const QStringList &pozycje, int iKolumny);
    QStringList pozycje() const { return m_pozycje; }
    int iKolumny() const { return m_kolumny; }
    int itemIndex() const;
    void setItemIndex(int i);

signals:
    void kliknieto();

private:
    QButtonGroup *m_grupa;
    QGridLayout *m_siatka;
    QStringList m_pozycje;
    int m_kolumny = 1;
};

// The list state (sort, quick search, user filter, the period iOkres) is the window's own.
class TfrmQZZest : public ui::MdiChild, public CFiltrowanaLista, public CStanListy {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    TfrmQZZest(QWidget *owner, bool choice, const QString &klasa);
    ~TfrmQZZest() override;

    bool bWybor = false;
    int iAktywacja = -1000;
    QStringList *lstWydruk = nullptr;
    int Tag = 0;

    QWidget *pnlBottom = nullptr;
    QLabel *lblTemp1 = nullptr, *lblTemp2 = nullptr, *lblDrukuj = nullptr, *lblAnuluj = nullptr;
    QWidget *tlbToolbar = nullptr;
    QToolButton *btnTemp1 = nullptr, *btnTemp2 = nullptr, *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    QWidget *pnlTop = nullptr;
    QLabel *lblSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
    QWidget *pnlRadioGroup = nullptr;
    TQZGrupaWyboru *rgSelect1 = nullptr;
    TQZGrupaWyboru *rgSelect2 = nullptr;
    QLabel *pnlInfo = nullptr;
    QTabBar *tabTop = nullptr;
    QWidget *pnlClient = nullptr;
    QWidget *pnlLeft = nullptr;
    QSplitter *splLeft = nullptr;
    QWidget *pnlPodglad = nullptr;
    QSplitter *splBottom = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    fb::Query *queDane = nullptr;
    fb::DataSource *dscDane = nullptr;
    QMenu *PopUp = nullptr;
    QAction *pmiTemp1 = nullptr, *pmiTemp2 = nullptr;
    QAction *actOdswiez = nullptr, *actDrukuj = nullptr, *actAnuluj = nullptr, *actSQL = nullptr, *actCzysc = nullptr,
            *actKolumny = nullptr, *actFiltr = nullptr, *actFiltrOn = nullptr, *actShowFilter = nullptr,
            *actHelp = nullptr, *actDrzewko = nullptr, *actExcel = nullptr, *actTemp1 = nullptr, *actTemp2 = nullptr;

    QWidget *owner() const { return m_owner; }

    virtual void vInicjuj();
    virtual void vUstawOkno();
    virtual void vDrukuj();
    virtual void vUstawSzukanie(ui::GridColumn *kolumna);
    // The order line of a title click on the column; nothing when it cannot order the list.
    virtual std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna);
    virtual void vKliknietoTytul(ui::GridColumn *kolumna);
    virtual void vZapiszGrid();
    virtual void vHelp();
    // The window's help topic, its page of the help folder; F1 opens the contents without one.
    QString sTematPomocy;
    virtual void vDrzewko();
    virtual void vZamknij();
    virtual void vFiltr();
    virtual void vOdswiez();
    virtual void vTemp1();
    virtual void vTemp2();

    // Sets up a narrowing group by kind ("sKsieg", "sBilans", "sKontoParag"); an empty kind hides it.
    void vUstawZawezenie(TQZGrupaWyboru *grupa, const QString &rodzaj, int pozycja);
    void vPokazLewyPanel(bool bPokaz);
    void vPokazPodglad(bool bPokaz);
    void vPokazInfo(bool bPokaz);

    ui::MdiChild *oknoFiltrowane() override { return this; }
    fb::Query *queFiltrowana() override { return queDane; }
    void vFiltrWybrany(int iIdFiltra) override;

    void vWybierzFiltr();
    void vPrzelaczFiltr();
    void vPokazFiltr();
    void vCzysc();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Sets the period tabs' width for the window's width and the periods' names.
    void vUstawSzerokoscZakladek();
    void closing() override;
    virtual void FormActivate();

private:
    void vBuduj();
    void vZakladkiOkresow();

    QPointer<QWidget> m_owner;
    bool m_aktywacjaPodlaczona = false;
    CObslugaListy m_obsluga{this, *this};
};

extern TfrmQZZest *frmQZZest;
