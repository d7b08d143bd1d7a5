/*
 * Fills the period lists of the statement windows, gives those windows their common opening and
 * closing, and builds the pieces their printouts share. The constructor keeps the owner in
 * m_wlasciciel for iTryb 1, and closing acts on it. The printing functions keep no state: a caller
 * makes the report with nowyRaport, then adds texts and the stamp to it.
 */
#include "oknozestawienia.h"
#include "listyvat.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/cpieczatka.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QComboBox>
#include <QDateTime>

bool bWczytajOkresy(QWidget *okno, std::vector<int> &okresy, std::initializer_list<QComboBox *> listy, int iWybrany)
{
    if (!dmMain)
        return false;
    try {
        for (const QStringList &r :
             listyvat::okresy()) {
            // The IDs grow in step with the list items, so item i of a list belongs to okresy[i].
            // Nothing is cleared here: the vector and the lists must come in empty for that to
            // hold.
            okresy.push_back(r.value(0).toInt());
            for (QComboBox *lista : listy) {
                lista->addItem(r.value(1));
                // The item just added is the last one, hence count() - 1. With no match, a list
                // that was empty stays on its first item, which Qt selects on insertion.
                if (okresy.back() == iWybrany)
                    lista->setCurrentIndex(lista->count() - 1);
            }
        }
        return true;
    } catch (const std::exception &e) {
        ui::error(okno, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        return false;
    }
}

TfrmOknoZestawienia::TfrmOknoZestawienia(const QString &sKlasa, QWidget *owner, int iTryb, bool bEnterDalej)
    : ui::MdiChild(sKlasa, nullptr)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    // Esc closes; Enter presses the button the cursor stands on and, where the window says so,
    // goes on from a field to the next.
    ui::installWindowKeys(this, {.enterMovesOn = bEnterDalej});
    if (iTryb == 1)
        m_wlasciciel = owner;
}

void TfrmOknoZestawienia::closing()
{
    // Null for an iTryb other than 1, and then no window is enabled.
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

namespace wydrukzestawien {

report::Report *nowyRaport(const QString &sTytul)
{
    auto *r = new report::Report;
    r->title = sTytul;
    r->marginLeftMm = r->marginTopMm = r->marginRightMm = r->marginBottomMm = 10;
    return r;
}

report::Label *napis(report::Band *b, qreal x, qreal y, const QString &t, int px, bool gruby)
{
    auto *l = b->add<report::Label>(t);
    l->font = report::printFont(px, gruby);
    l->left = x;
    l->top = y;
    // Five more than the font size: the default 10 gives a height of 15.
    l->height = px + 5;
    return l;
}

QString sZaOkres(const QString &sOd, const QString &sDo)
{
    return sOd == sDo ? QStringLiteral("za okres: ") + sOd : QStringLiteral("za okres: ") + sOd + QStringLiteral("  -  ") + sDo;
}

void vPieczatkaIStopka(report::Report *r, int iWysokosc)
{
    if (!dmMain)
        return;
    CPieczatka pieczatka(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic, CSesja::ProgramVersionInfo(), sesjaMain()->PobierzFormatDaty());
    pieczatka.vWstawPieczatke(r, 5, iWysokosc, 0);
    pieczatka.vWstawStopke(r, 1, QDateTime());
}

} // namespace wydrukzestawien
