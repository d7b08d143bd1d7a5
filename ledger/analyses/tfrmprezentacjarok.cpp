/*
 * Lists account turnovers for a period and leads from the current row to two further windows. F2,
 * Enter and a double click end in vPodglad, Ctrl+F2 in vPodgladTransakcji; both read the account's
 * ID, symbol and name from the current row of queData and pass them to dmFinanse with the period
 * and the document codes. The query's parameters are left to the base class. The constructor adds
 * its action, button and menu items to those of the base class before it starts the list.
 */
#include "tfrmprezentacjarok.h"

#include "akcjeqz.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/session/sesja.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

TfrmPrezentacjaRok *frmPrezentacjaRok = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    o.bPodglad = true;
    return o;
}

// Enter in the grid opens the account's presentation as F2 does; installed after the list's own
// filter, so it sees the key first.
class EnterPrezentacjiRoku : public QObject {
public:
    // The window is the filter's parent, so Qt deletes the filter with it and m_okno needs no test
    // for null.
    explicit EnterPrezentacjiRoku(TfrmPrezentacjaRok *okno) : QObject(okno), m_okno(okno) {}

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(zdarzenie);
            // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out before
            // the comparison. Enter with Ctrl, Shift or Alt does not match and goes on to the
            // list.
            if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                if (m_okno->isVisible() && m_okno->actPodglad->isEnabled())
                    m_okno->actPodglad->trigger();
                // The key is consumed even when the action is disabled or the window hidden, so a
                // plain Enter does not reach the list's own filter.
                return true;
            }
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    TfrmPrezentacjaRok *m_okno;
};

} // namespace

TfrmPrezentacjaRok::TfrmPrezentacjaRok() : TfrmZestawienieJV(QStringLiteral("TfrmPrezentacjaRok"), opcje())
{
    setCaption(QStringLiteral(" Prezentacja stanów rocznych "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie prezentacji stanów -> obroty roczne .\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = QStringLiteral("frmPrezentacjaRok->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Symbol"), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 264},
                         {QStringLiteral("SUM_WN"), QStringLiteral("Obroty WN"), 75},
                         {QStringLiteral("SUM_MA"), QStringLiteral("Obroty MA"), 75},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 65},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85}});
    actPodgladTrans = ui::namedAction(this, QStringLiteral("actPodgladTrans"), QStringLiteral("Podgląd transakcji"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F2), QStringLiteral("Ctrl+F2 - Podgląd transakcji"));
    connect(actPodgladTrans, &QAction::triggered, this, [this] {
        if (isVisible())
            vPodgladTransakcji();
    });
    // Beside the presentation's button, before printing.
    if (btnPodglad) {
        const qz::PrzyciskKlawisza p =
            qz::przycisk(btnPodglad->parentWidget(), actPodgladTrans, QStringLiteral("btnTransakcje"),
                         QStringLiteral("lblTransakcje"), QStringLiteral("Ctrl+F2"), dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, 16);
        btnTransakcje = p.przycisk;
        // The presentation's picture reads "Podgląd": this one says "Podgląd transakcji".
        vTwarzZTekstu(btnTransakcje);
        if (auto *siatka = qobject_cast<QGridLayout *>(btnPodglad->parentWidget()->layout())) {
            // The column count is read once, before anything is added, because adding the label
            // raises it. With columns 0 to 4 it is 5, and both the label (row 0) and the button
            // (row 1) land in column 5.
            const int k = siatka->columnCount();
            siatka->addWidget(p.etykieta, 0, k, Qt::AlignLeft | Qt::AlignBottom);
            siatka->addWidget(p.przycisk, 1, k);
        }
    }
    actPodglad->setToolTip(QStringLiteral("F2 - Podgląd"));
    PopUp->insertAction(PopUp->actions().value(0), actPodglad);
    // Index 1 allows for the action just put in front: a menu of A, B becomes actPodglad,
    // actPodgladTrans, A, B. On a short menu value() gives null and insertAction appends.
    PopUp->insertAction(PopUp->actions().value(1), actPodgladTrans);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (isVisible())
            vPodglad();
    });
    grdGrid->installEventFilter(new EnterPrezentacjiRoku(this));
    // A whole ORDER BY clause, not just a field name; set before the list is started.
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY KONTO");
    vUruchom();
}

TfrmPrezentacjaRok::~TfrmPrezentacjaRok()
{
    if (frmPrezentacjaRok == this)
        frmPrezentacjaRok = nullptr;
}

// This class does not override vUstawParametry, so the placeholders must keep the names that the
// base version fills.
QString TfrmPrezentacjaRok::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_PREZENTACJA_STAN_ROK(:OKRES,:KSIEG,:TYP_DOK)");
}

void TfrmPrezentacjaRok::vPozycjeWydruku(QStringList &linie) const
{
    linie << QString::number(iOkres) << QString::number(iKsieg);
}

void TfrmPrezentacjaRok::vPodglad()
{
    // The fields are read from the current row, so the query must be open and hold at least one
    // row; otherwise the key does nothing.
    if (!dmFinanse || !queData->active() || queData->isEmpty())
        return;
    dmFinanse->vPrezentacjaKontoModalne(this, queData->fieldByName(QStringLiteral("ID")).asInteger(), iOkres,
                                        queData->fieldByName(QStringLiteral("KONTO")).asString(),
                                        queData->fieldByName(QStringLiteral("NAZWA")).asString(), sTypDok);
}

void TfrmPrezentacjaRok::vPodgladTransakcji()
{
    if (!dmFinanse || !queData->active() || queData->isEmpty())
        return;
    // The period comes before the account's ID here, while vPrezentacjaKontoModalne takes the ID
    // first. Both are integers, so swapping them would still compile.
    dmFinanse->vTransakcjeKontaModalne(this, iOkres, queData->fieldByName(QStringLiteral("ID")).asInteger(),
                                       queData->fieldByName(QStringLiteral("KONTO")).asString(),
                                       queData->fieldByName(QStringLiteral("NAZWA")).asString(), sTypDok);
}
