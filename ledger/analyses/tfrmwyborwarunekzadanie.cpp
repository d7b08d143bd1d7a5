/*
 * Asks for a first period, a last period and the kind of postings, each as one choice in a group.
 * The constructor loads the period names into both groups and sets the defaults; vUstawWarunek and
 * vPobierzWarunek then carry the choice in and out as item indexes, and sOpisWarunku puts such
 * indexes into words.
 */
#include "tfrmwyborwarunekzadanie.h"

#include "bases/tfrmqzzest.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmWyborWarunekZadanie::TfrmWyborWarunekZadanie(QWidget *owner) : TfrmQZWybor(owner)
{
    setObjectName(QStringLiteral("frmWyborWarunekZadanie"));
    setWindowTitle(QStringLiteral("Wybór warunku zadania"));
    rgStart = ui::named(new TQZGrupaWyboru(pnlWybor), QStringLiteral("rgStart"));
    rgEnd = ui::named(new TQZGrupaWyboru(pnlWybor), QStringLiteral("rgEnd"));
    rgParagraf = ui::named(new TQZGrupaWyboru(pnlWybor), QStringLiteral("rgParagraf"));
    rgStart->setTitle(QStringLiteral(" Okres początkowy "));
    rgEnd->setTitle(QStringLiteral(" Okres końcowy "));
    rgParagraf->setTitle(QStringLiteral(" Typ transakcji "));
    // An item's index is the period's ID: the periods 0 to 12 in ID order.
    QStringList okresy;
    if (dmMain) {
        try {
            fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            // Each name's position is later used as the period's ID, so the order and the start at
            // 0 matter: with all the periods present, item 3 is period 3. A gap in the IDs would
            // shift the items after it.
            s.setSql(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID BETWEEN 0 AND 12 ORDER BY ID"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                okresy << s.field(0).asString();
                s.next();
            }
            s.close();
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
    }
    rgStart->vUstawPozycje(okresy, 1);
    rgEnd->vUstawPozycje(okresy, 1);
    rgParagraf->vUstawPozycje({QStringLiteral("Wszystkie transakcje"), QStringLiteral("Transakcje tylko z paragrafem")}, 2);
    // The items must exist before one can be chosen. The defaults are the whole range, 0 to 12,
    // and postings with a paragraph only.
    rgStart->setItemIndex(0);
    rgEnd->setItemIndex(12);
    rgParagraf->setItemIndex(1);
    auto *okresyUklad = new QHBoxLayout;
    okresyUklad->addWidget(rgStart);
    okresyUklad->addWidget(rgEnd);
    auto *uklad = new QVBoxLayout(pnlWybor);
    uklad->addLayout(okresyUklad, 1);
    uklad->addWidget(rgParagraf);
}

// The indexes are taken as they are, with no check that the first period comes before the last.
void TfrmWyborWarunekZadanie::vUstawWarunek(int iStart, int iEnd, int iParagraf)
{
    rgStart->setItemIndex(iStart);
    rgEnd->setItemIndex(iEnd);
    rgParagraf->setItemIndex(iParagraf);
}

// For iParagraf, 0 means all postings and 1 only those with a paragraph.
void TfrmWyborWarunekZadanie::vPobierzWarunek(int &iStart, int &iEnd, int &iParagraf) const
{
    iStart = rgStart->itemIndex();
    iEnd = rgEnd->itemIndex();
    iParagraf = rgParagraf->itemIndex();
}

// Describes the indexes passed in, not the current choice in the dialog. For 0, 12, 1 it joins the
// first and the thirteenth period name with "[Transakcje tylko z paragrafem]". An index outside
// the list gives empty brackets, since value() returns an empty text for it.
QString TfrmWyborWarunekZadanie::sOpisWarunku(int iStart, int iEnd, int iParagraf) const
{
    return QStringLiteral("OKRES OD [") + rgStart->pozycje().value(iStart) + QStringLiteral("] DO [") +
           rgEnd->pozycje().value(iEnd) + QStringLiteral("] ") + QStringLiteral("[") + rgParagraf->pozycje().value(iParagraf) +
           QStringLiteral("]");
}
