#pragma once
// The base of every record editor of the ledger and the dictionaries: one row of one table
// through queDane, saved with the generator's identifier and the audit columns, checked by
// the derived editor's bSprawdzDane, closed with the question on unsaved changes. A list
// keeps its editor hidden and shows it for each add and change; closing hides it again and
// leaves the saved row's ID (0 when nothing was saved) in the owner's Tag.

#include "qzbazy.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QToolButton;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

namespace ui {
class DBGrid;
class MdiMainWindow;
} // namespace ui

class TfrmQZDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // `klasa` is the derived editor's class name; without a generator the editor never inserts.
    TfrmQZDane(QWidget *owner, const QString &klasa);
    TfrmQZDane(QWidget *owner, const QString &klasa, const QString &generator);
    ~TfrmQZDane() override;

    int iIDRekordu = -1;
    int iIDWybrany = 0;
    int iAktywacja = -100;
    int iZapisano = 0;
    bool bEdycja = false;
    bool bWybor = false;
    ui::DBGrid *grdLista = nullptr;
    QString sGenerator;
    int iIDNadrzedny = 0;
    int Tag = 0;

    QWidget *pnlButton = nullptr;
    QLabel *lblNowy = nullptr;
    QLabel *lblZapisz = nullptr;
    QLabel *lblAnuluj = nullptr;
    QWidget *tlbToolbar = nullptr;
    QToolButton *btnNowy = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QWidget *pnlDane = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actNowy = nullptr;
    QAction *actSQL = nullptr;
    fb::DataSource *dscDane = nullptr;
    fb::Query *queDane = nullptr;
    fb::UpdateSql *updDane = nullptr;

    QWidget *owner() const { return m_owner; }
    // Where the cursor stood in the owner as the editor was shown: the owner has it back when
    // the editor is hidden (disabling the owner while the editor shows takes it away).
    QPointer<QWidget> fokusWlasciciela;

    virtual void vZerujZapisano();
    virtual void vZapisz(bool zamknij);
    virtual void vZapiszINowy();
    virtual bool bSprawdzDane();
    virtual bool bSprawdzUnikalnosc(const QString &tabela, const QString &pole, const QString &wartosc);
    virtual void vOdswiez();
    virtual int iPobierzID();

    void vPokazNowy(bool bPokaz);
    void vUstawEdycje(fb::DataSet *zbior = nullptr);
    // Count of collected lines, the header counting as one: below 2 true; else the box and false.
    bool bPokazBledy(int iIlosc, const QString &sTekst);

    // Shows the editor as a working window in front of its owner (its frame is kept while the
    // editor is hidden, so the same editor comes back at every showing).
    void vPokazOkno(ui::MdiMainWindow *glowne);
    // The header every validation text starts with.
    static QString sNaglowekBledow();

protected:
    void closeEvent(QCloseEvent *event) override;
    virtual void FormActivate();
    void showEvent(QShowEvent *event) override;

private:
    void vBuduj();
    // The close protocol; true when the editor was hidden.
    bool bZamknijOkno();
    void vPodlaczGrid();

    QPointer<QWidget> m_owner;
    bool m_aktywacjaPodlaczona = false;
    bool m_zamykanie = false;
};

extern TfrmQZDane *frmQZDane;
