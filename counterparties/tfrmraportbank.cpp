/*
 * Lays out and previews a master-detail printout: counterparties from queKontr, and under each its
 * accounts from queBank. The constructor opens both queries and places the labels and data fields.
 * While printing, bndDataBeforePrint reopens queBank for the current counterparty and decides
 * whether it prints, bndDataAfterPrint records the outcome in m_wydrukowany, and the account band
 * prints according to that flag. vDrukuj ties it together and keeps the form alive until the
 * preview is done.
 */
#include "tfrmraportbank.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <report/report.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QWidget>

namespace {

// Adds a fixed-size header label 12 units high. Automatic sizing is off so that the given width
// holds whatever the text; vertical centring is added to the caller's horizontal alignment.
report::Label *napis(report::Band *b, const QString &s, qreal left, qreal top, qreal width, int pt,
                     Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(s);
    l->font = report::printFont(report::pointsToPixels(pt));
    l->autoSize = false;
    l->alignment = a | Qt::AlignVCenter;
    l->setGeometry(left, top, width, 12);
    return l;
}

// Adds a field bound to a column of the dataset, 11 units high and wrapping within its width. Its
// object name is "qr" plus the column, so a column used in both bands, such as ULICA, yields the
// same name twice.
report::DBText *dane(report::Band *b, fb::DataSet *ds, const QString &pole, qreal left, qreal top, qreal width,
                     Qt::Alignment a = Qt::AlignLeft)
{
    auto *p = b->add<report::DBText>(ds, pole);
    p->setObjectName(QStringLiteral("qr") + pole);
    p->font = report::printFont(report::pointsToPixels(6));
    p->autoSize = false;
    p->wordWrap = true;
    p->alignment = a | Qt::AlignVCenter;
    p->setGeometry(left, top, width, 11);
    return p;
}

} // namespace

TfrmRaportBank::TfrmRaportBank(QWidget *owner, fb::Query *zrodlo) : TfrmWydrukBaza(owner)
{
    rep()->pageFrame = false;
    rep()->font = report::printFont(report::pointsToPixels(8));
    queKontr = new fb::Query(this);
    queKontr->setObjectName(QStringLiteral("queKontr"));
    queBank = new fb::Query(this);
    queBank->setObjectName(QStringLiteral("queBank"));
    try {
        for (fb::Query *q : {queKontr, queBank})
            sesjaMain()->vPrzydzielDane(q, zrodlo->database(), zrodlo->transaction(), false);
        queKontr->setSql(QStringLiteral("SELECT * FROM KL_KONTAKT ORDER BY SKROT"));
        queBank->setSql(QStringLiteral("SELECT * FROM KL_BANK_KONTO WHERE ID_KONTR = ? ORDER BY KONTO"));
        // A starting value only, to let the query open; bndDataBeforePrint puts the real
        // counterparty ID here before each master row.
        queBank->params()[0].setValue(0);
        queBank->open();
        queKontr->open();
        queKontr->last();
        queKontr->first();
    } catch (const std::exception &) {
        // The printout then shows its column header only.
    }
    rep()->dataSet = queKontr;

    bndTitle->enabled = false;
    bndColumn->color = report::fromBgr(14869218);
    bndColumn->height = 44;
    const qreal w = bndColumn->width();
    napis(bndColumn, QStringLiteral("KOD JV"), 2, 2, 60, 8);
    napis(bndColumn, QStringLiteral("SKRÓT"), 70, 2, 200, 8);
    napis(bndColumn, QStringLiteral("NAZWA PEŁNA"), 280, 2, w - 282, 8);
    napis(bndColumn, QStringLiteral("MIEJSCOWOŚĆ"), 2, 16, 120, 8);
    napis(bndColumn, QStringLiteral("KOD POCZT."), 130, 16, 60, 8);
    napis(bndColumn, QStringLiteral("ULICA"), 200, 16, 200, 8);
    napis(bndColumn, QStringLiteral("BUDYNEK"), 410, 16, 60, 8);
    napis(bndColumn, QStringLiteral("LOKAL"), 475, 16, 50, 8);
    napis(bndColumn, QStringLiteral("TELEFON"), 530, 16, w - 532, 8);
    // Left edges of the seven account columns, shared by the header labels here and the fields of
    // bndBank below, so both move together when a value changes.
    const int kolBank[] = {2, 200, 340, 400, 500, 620, 670};
    const char *napisyBank[] = {"KONTO", "NAZWA BANKU", "KOD POCZT.", "MIEJSCOWOŚĆ", "ULICA", "BUDYNEK", "LOKAL"};
    // Each column is indented by 8 and ends 2 short of the next edge: the first starts at 10 and
    // is 200 - 2 - 10 = 188 wide, ending at 198. The last one has no next edge and uses the band's
    // width instead.
    for (int i = 0; i < 7; ++i)
        napis(bndColumn, QString::fromUtf8(napisyBank[i]), kolBank[i] + 8, 30, (i < 6 ? kolBank[i + 1] : int(w)) - kolBank[i] - 10, 6);

    bndData->frameBottom = false;
    bndData->frameTop = true;
    // Room for two rows of fields, at 1 and at 13, each 11 high; the lower one ends at 24.
    bndData->height = 26;
    dane(bndData, queKontr, QStringLiteral("KOD_JV"), 2, 1, 60, Qt::AlignRight);
    dane(bndData, queKontr, QStringLiteral("SKROT"), 70, 1, 200);
    dane(bndData, queKontr, QStringLiteral("PELNA"), 280, 1, w - 282);
    dane(bndData, queKontr, QStringLiteral("MIEJSCOWOSC"), 2, 13, 120);
    dane(bndData, queKontr, QStringLiteral("KOD_POCZT"), 130, 13, 60, Qt::AlignHCenter);
    dane(bndData, queKontr, QStringLiteral("ULICA"), 200, 13, 200);
    dane(bndData, queKontr, QStringLiteral("BUDYNEK"), 410, 13, 60, Qt::AlignRight);
    dane(bndData, queKontr, QStringLiteral("LOKAL"), 475, 13, 50, Qt::AlignRight);
    dane(bndData, queKontr, QStringLiteral("TELEFON"), 530, 13, w - 532);

    // The line above bndData and the one below this band frame the rows, so no line separates a
    // counterparty from its first account.
    bndBank = rep()->addBand(report::BandType::SubDetail, 13);
    bndBank->setObjectName(QStringLiteral("bndBank"));
    bndBank->frameBottom = true;
    bndBank->dataSet = queBank;
    const char *polaBank[] = {"KONTO", "NAZWA", "KOD_POCZT", "MIEJSCOWOSC", "ULICA", "BUDYNEK", "LOKAL"};
    for (int i = 0; i < 7; ++i) {
        // Postal code (index 2) is centred, building and flat (5 and 6) are aligned right, the
        // rest left, as in the counterparty's own rows.
        const Qt::Alignment a = i == 2 ? Qt::AlignHCenter : (i >= 5 ? Qt::AlignRight : Qt::AlignLeft);
        dane(bndBank, queBank, QLatin1String(polaBank[i]), kolBank[i] + 8, 1,
             (i < 6 ? kolBank[i + 1] : int(w)) - kolBank[i] - 10, a);
    }
    // Accounts print only under a counterparty that printed.
    bndBank->beforePrint = [this](report::Band &, bool &p) { p = m_wydrukowany; };
}

// Runs for each counterparty row and leaves queBank positioned on that counterparty's accounts,
// which the account band then prints. A counterparty without accounts is suppressed here.
void TfrmRaportBank::bndDataBeforePrint(report::Band &, bool &print)
{
    try {
        // The parameter changes only between close and open, so that the query runs again with the
        // new ID.
        queBank->close();
        queBank->params()[0].setValue(queKontr->fieldByName(QStringLiteral("ID")).asInteger());
        queBank->open();
        print = !queBank->isEmpty() && queBank->fieldByName(QStringLiteral("ID")).asInteger() > 0;
    } catch (const std::exception &e) {
        // A failed query is reported and skips this counterparty alone; the printout goes on with
        // the next.
        ui::showMessage(ui::failureText(e));
        print = false;
    }
}

void TfrmRaportBank::bndDataAfterPrint(report::Band &, bool printed)
{
    // Read by the account band's beforePrint handler, which keeps accounts from appearing under a
    // suppressed counterparty.
    m_wydrukowany = printed;
}

void TfrmRaportBank::vDrukuj(QWidget *owner, fb::Query *zrodlo)
{
    if (!dmMain || !zrodlo)
        return;
    try {
        // The form owns both queries, and the bands' handlers refer to it, so it has to outlive
        // the preview. As a local declared before the preview is created, it is destroyed only
        // after the preview is deleted below.
        TfrmRaportBank formularz(owner, zrodlo);
        auto *podglad = new TfrmPreview(owner);
        frmPreview = podglad;
        {
            // The stamp and footer go onto the report while the form still holds it; the block
            // ends the stamping object before the report is handed to the preview.
            CPieczatka pieczatka(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic, sesjaMain()->PobierzVersion(), sesjaMain()->PobierzFormatDaty());
            pieczatka.vWstawPieczatke(formularz.rep(), 5, 20, 0);
            pieczatka.vWstawStopke(formularz.rep(), formularz.rep()->tag, QDateTime());
        }
        podglad->vUstawRaport(formularz.takeReport());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
    } catch (const std::exception &e) {
        ui::showMessage(owner, QStringLiteral("Kontrahenci błąd druku kont bankowych :") + CTeksty::sOpisBledu(e));
    }
}
