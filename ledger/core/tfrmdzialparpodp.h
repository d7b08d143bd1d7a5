#pragma once
// The budget classification signature picker: one row per account of the chart that carries a
// department or a paragraph (JV_DZIAL_PAR_PODP), with the signature built from the codes of its
// department, paragraph, cost position and analytic position. It only chooses: closing hands
// the chosen row's KONTO_ID back in the owner's Tag, or, when nothing was chosen, the account
// whose signature equalled the value it was opened with (0 when none).

#include "bases/qzbazy.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
} // namespace ui

// The list state (sort and quick search) is the window's own.
class TfrmDzialParPodp : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // With a field the list is sorted by it; with a value too it is narrowed to the rows whose
    // field contains the value and stands on the first row whose field equals it.
    TfrmDzialParPodp(QWidget *owner, const QString &sPole = {}, const QString &sWartosc = {});
    ~TfrmDzialParPodp() override;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QWidget *pnlTop = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnHelp = nullptr, *btnWybierz = nullptr, *btnAnuluj = nullptr;
    QCheckBox *chbPodpowiedz = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actWybierz = nullptr, *actAnuluj = nullptr, *actSQL = nullptr, *actCzysc = nullptr, *actHelp = nullptr;

    bool bWybor = true;
    int iIDZnaleziony = 0;     // KONTO_ID of the row equal to the opening value
    int iZapamietaneID = 0;    // KONTO_ID to return to after a re-read
    bool bWybrano = false;
    int Tag = 0;

    QWidget *owner() const { return m_owner; }

    void vOdswiez();
    void vKliknietoTytul(const QString &sPole);
    void vWybierz();
    void vCzysc();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;

private:
    void vBuduj();
    int iBiezaceID() const;

    QPointer<QWidget> m_owner;
    CObslugaListy m_obsluga{this, m_lista};
};

extern TfrmDzialParPodp *frmDzialParPodp;
