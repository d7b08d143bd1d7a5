/*
 * Lists the findings of a completeness check of the purchase or sales register for one period. The
 * constructor only builds an empty grid; bWczytaj runs the check, fills the grid and tells the
 * caller whether there is anything to show. Closing the window enables its owner again.
 */
#include "tfrmkontrolna.h"
#include "listyvat.h"
#include "odczytvat.h"
#include "obliczenia.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmKontrolna *frmKontrolna = nullptr;

// Any non-zero iRodzaj means purchase. The owner is only remembered for closing(); the base class
// receives nullptr in its place.
TfrmKontrolna::TfrmKontrolna(QWidget *owner, int iRodzaj, int okres)
    : ui::MdiChild(QStringLiteral("TfrmKontrolna"), nullptr), bZakup(iRodzaj != 0), iOkres(okres), m_wlasciciel(owner)
{
    setCaption(bZakup ? QStringLiteral("Kontrola kompletności -Rejestr zakupu") : QStringLiteral("Kontrola kompletności -Rejestr sprzedaży"));
    setMinimumSize(800, 600);
    // Esc closes the list; Enter stays the grid's.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    auto *uklad = new QVBoxLayout(this);
    grdKontrola = ui::named(new QTableWidget(this), QStringLiteral("grdKontrola"));
    grdKontrola->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKontrola->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKontrola->setColumnCount(10);
    // The labels follow the field order of the rows from listyvat::kompletnosc, which bWczytaj
    // copies by index, so the two must change together.
    grdKontrola->setHorizontalHeaderLabels({QStringLiteral("Nr faktury"), QStringLiteral("Dokument J_V"), QStringLiteral("Brutto Faktury"),
                                            QStringLiteral("Netto faktury"), QStringLiteral("Netto PZ"), QStringLiteral("Nr PZ"),
                                            QStringLiteral("Uwaga"), QStringLiteral("Id dok. JV"), QStringLiteral("Id faktury"),
                                            QStringLiteral("Id PZ")});
    grdKontrola->verticalHeader()->setVisible(false);
    grdKontrola->setTabKeyNavigation(false);
    uklad->addWidget(grdKontrola);
}

TfrmKontrolna::~TfrmKontrolna()
{
    if (frmKontrolna == this)
        frmKontrolna = nullptr;
}

// Returns true only when at least one finding was loaded. It may be called again, since the grid
// is emptied first.
bool TfrmKontrolna::bWczytaj()
{
    grdKontrola->setRowCount(0);
    try {
        const QList<QStringList> wiersze = listyvat::kompletnosc(bZakup, iOkres);
        for (const QStringList &r : wiersze) {
            const int w = grdKontrola->rowCount();
            grdKontrola->insertRow(w);
            for (int i = 0; i < 10; ++i) {
                QString t = r.value(i);
                // Columns 2 to 4 are amounts: 1234.5 is rescaled to 1234.50 before sKwota formats
                // it. An empty field stays blank, so a missing amount is not shown as zero.
                if (!t.isEmpty() && (i == 2 || i == 3 || i == 4))
                    t = sKwota(sys::Decimal::parse(t).value_or(sys::Decimal()).rescaled(2));
                auto *k = new QTableWidgetItem(t);
                if (i >= 2 && i <= 5)
                    k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdKontrola->setItem(w, i, k);
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        return false;
    }
    grdKontrola->resizeColumnsToContents();
    // No findings is the good outcome, yet it returns false just as an error does. The user learns
    // the difference from the message; the caller cannot tell it from the result.
    if (grdKontrola->rowCount() == 0) {
        ui::MessageBox::show(this, QStringLiteral("Brak uwag !"), QStringLiteral(" Nie stwierdzono formalnych błedów kompletności"),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    return true;
}

void TfrmKontrolna::closing()
{
    // Lifts a disabled state from the owner, which would otherwise stay unusable after this window
    // is gone.
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
