/*
 * Edits the lowest of three levels: a paragraph has cost positions, and a cost position has these
 * analytic rows. The constructor prepares and opens the query and links two fields to it.
 * vZerujZapisano then reads from the dataset's state whether the row is new or existing and sets
 * iIDRekordu, which bSprawdzDane later uses together with the parent's iIDNadrzedny.
 */
#include "tfrmparagrafanaldane.h"

#include "paragrafy.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TfrmParagrafAnalDane::TfrmParagrafAnalDane(QWidget *owner, const QString &generator)
    : TfrmQZDane(owner, QStringLiteral("TfrmParagrafAnalDane"), generator)
{
    // The query gets its database and transaction from the main session, so this has to come
    // before the SQL is opened below.
    if (dmMain) {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }
    // The middle line is the place of the WHERE clause, which the cost-position editor fills; here
    // it stays blank.
    queDane->setSql({QStringLiteral("SELECT  * FROM JV_PARAGRAFY_ANAL"), QString(), QStringLiteral("ORDER BY KOD_JV")});
    // PARAGRAF_KOSZT_ID belongs in the list although no widget shows it: vZerujZapisano writes the
    // parent's ID there for a new row.
    updDane->setTable(CSesja::tabelaID(
        QStringLiteral("JV_PARAGRAFY_ANAL"),
        {QStringLiteral("ID"), QStringLiteral("PARAGRAF_KOSZT_ID"), QStringLiteral("KOD_JV"),
         QStringLiteral("NAZWA"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"),
         QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")},
        true));
    edtKod = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKod"));
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    new ui::FieldLink(edtKod, dscDane, QStringLiteral("KOD_JV"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    auto *uklad = new QFormLayout(pnlDane);
    auto etykieta = [](const QString &t) {
        auto *l = new QLabel(t);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        return l;
    };
    uklad->addRow(etykieta(QStringLiteral("Kod JV: ")), edtKod);
    uklad->addRow(etykieta(QStringLiteral("Nazwa : ")), edtNazwa);
    vPokazNowy(false);
    setFixedSize(400, 200);
    // A failed opening is shown and not thrown, so the window that creates this editor can still
    // be built.
    try {
        if (!queDane->active())
            queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    iZapisano = 0;
}

TfrmParagrafAnalDane::~TfrmParagrafAnalDane() = default;

// iIDNadrzedny must already hold the cost position's ID: it gives the parent's code for the
// caption and, on insert, the key that ties the new row to its parent. A new row has no ID yet,
// hence -1.
void TfrmParagrafAnalDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    const QString sRodzic = kartoteka::sKodRodzica(QStringLiteral("JV_PARAGRAFY_KOSZT"), iIDNadrzedny);
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        iIDRekordu = -1;
        setCaption(QStringLiteral("Nowa analityka pozycji kosztowej paragrafu ") + sRodzic);
        queDane->fieldByName(QStringLiteral("PARAGRAF_KOSZT_ID")).setValue(iIDNadrzedny);
    } else {
        bEdycja = true;
        iIDRekordu = iPobierzID();
        setCaption(QStringLiteral("Edycji analityki pozycji kosztowej paragrafu ") + sRodzic + QLatin1Char(' ')
                   + queDane->fieldByName(QStringLiteral("KOD_JV")).asString() + QLatin1Char('.'));
    }
}

// A hidden editor has nothing typed into it and passes at once. Otherwise updateAll must run
// before the test, because sprawdzKodINazwe reads the record and would miss text still waiting in
// a widget. The first faulty field gets the focus before the errors are shown.
bool TfrmParagrafAnalDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    setFocus();
    ui::FieldLink::updateAll(queDane);
    const kartoteka::BledyKodu b = kartoteka::sprawdzKodINazwe(queDane, QStringLiteral("JV_PARAGRAFY_ANAL"),
                                                               QStringLiteral("PARAGRAF_KOSZT_ID"), iIDNadrzedny,
                                                               iIDRekordu, edtKod, edtNazwa);
    if (b.pierwszy)
        b.pierwszy->setFocus();
    return bPokazBledy(b.iLinia, b.sTekst);
}
