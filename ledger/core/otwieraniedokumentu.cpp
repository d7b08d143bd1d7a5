// The ledger data module's openers of the document editor: the one-row head dataset and the
// editor over it, on a document or a new one.
#include "tdmfinanse.h"
#include "tfrmdokumentydane.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QComboBox>

namespace {

// One name serves both as the key of the view right and as the key of the grid's saved layout, so
// the two change together.
const QString kKlasaEdytoraDokumentu = QStringLiteral("TfrmDokumentyDane");

} // namespace

// Builds three objects under `owner`: the update object, the query and the source, which is
// returned with the query open. A document that does not exist still gives a source, over an empty
// query, so callers test for that themselves; nullptr means no owner, no main module or a failure
// already shown.
fb::DataSource *TdmFinanse::dscDokumentKsiegowyDane(QObject *owner, fb::Query *query, int iDokument)
{
    if (!owner || !dmMain)
        return nullptr;
    // A second call for the same owner replaces the earlier set, so lookups by these names find
    // one object each. Only direct children are searched, which leaves the sets of nested owners
    // alone.
    for (const char *nazwa : {"updSingleDok", "queSingleDok", "dscSingleDok"})
        if (QObject *stary = owner->findChild<QObject *>(QString::fromLatin1(nazwa), Qt::FindDirectChildrenOnly))
            delete stary;
    auto *q = new fb::Query(owner);
    q->setObjectName(QStringLiteral("queSingleDok"));
    fb::UpdateSql *u = dmMain->updStworzUpdate(owner, updDok, QStringLiteral("updSingleDok"));
    auto *d = new fb::DataSource(owner);
    d->setObjectName(QStringLiteral("dscSingleDok"));
    try {
        q->setSql(QStringList{QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a, JV_KODY_DOK b WHERE a.RODZAJ_ID = b.ID "),
                              QStringLiteral("AND a.ID = ") + QString::number(iDokument)});
        q->setUpdateObject(u);
        // With the caller's transaction the head is read inside the caller's own work, including
        // what is not committed yet.
        if (query && query->database()) {
            q->setDatabase(query->database());
            q->setTransaction(query->transaction());
        } else {
            q->setDatabase(dmMain->dbGlowna);
            q->setTransaction(dmMain->tsnGlowna);
        }
        if (!q->transaction())
            q->setTransaction(dmMain->tsnGlowna);
        if (!q->transaction()->active())
            q->transaction()->start();
        d->setDataSet(q);
        q->open();
        dmMain->vPodstawMaskaDouble(q, QString());
        dmMain->vPodstawMaskaTime(q);
        // KOD comes from the joined JV_KODY_DOK and is no column of the document, so a new row
        // must not be held back for lacking it.
        if (fb::Field *f = q->findField(QStringLiteral("KOD")))
            f->required = false;
        return d;
    } catch (const std::exception &e) {
        // The source refers to the query and the query to the update object, so they go in that
        // order.
        delete d;
        delete q;
        delete u;
        // The editor will not open: the user is told why (a lost server as the one loss box).
        vPokazBlad(QStringLiteral("dscDokumentKsiegowyDane"), e);
        return nullptr;
    }
}

namespace {

TfrmDokumentyDane *oknoEdytoraDokumentu(QWidget *owner, fb::Query *query, int iDokument, bool bEdycja,
                                        const QString &sKolumna, const QString &sWartosc, bool bGlowka, int &iWynik)
{
    // Stays -1 on every refusal below, which is how the callers tell that no editor was made.
    iWynik = -1;
    if (!dmMain || !dmFinanse)
        return nullptr;
    if (!dmMain->bPrawoPodgladu(kKlasaEdytoraDokumentu, owner))
        return nullptr;
    QObject *wlasciciel = owner ? static_cast<QObject *>(owner) : static_cast<QObject *>(dmFinanse);
    fb::DataSource *dsc = dmFinanse->dscDokumentKsiegowyDane(wlasciciel, query, iDokument);
    if (!dsc)
        return nullptr;
    auto *q = static_cast<fb::Query *>(dsc->dataSet());
    // The update object is reached through the query, so its pointer is taken before the query is
    // deleted.
    auto zwolnij = [&] {
        fb::UpdateSql *u = q->updateObject();
        delete dsc;
        delete q;
        delete u;
    };
    // An empty result is refused only when editing; for a new document it is the normal case.
    if (bEdycja && (q->isEmpty() || q->fieldByName(QStringLiteral("ID")).isNull())) {
        ui::MessageBox::show(owner, QStringLiteral("Błąd"), QStringLiteral("Wskazany dokument nie istnieje w systemie JV."),
                             ui::MessageBox::Icon::Error);
        zwolnij();
        return nullptr;
    }
    // A new document opened on an existing row takes that row's period and code: with ID_OKRESU 5
    // and RODZAJ_ID 2 it gets 5 and 2. Without a row, or for a head alone, the session's period
    // and code 0 stand.
    int iOkres = dmMain->PobierzOkresJV();
    int iKod = 0;
    if (!bGlowka && !q->isEmpty()) {
        if (!q->fieldByName(QStringLiteral("ID_OKRESU")).isNull())
            iOkres = q->fieldByName(QStringLiteral("ID_OKRESU")).asInteger();
        iKod = q->fieldByName(QStringLiteral("RODZAJ_ID")).isNull() ? 0 : q->fieldByName(QStringLiteral("RODZAJ_ID")).asInteger();
    }
    TfrmDokumentyDane *o = nullptr;
    try {
        o = new TfrmDokumentyDane(owner, sKolumna, sWartosc, iKod, bEdycja, q, dsc);
    } catch (const std::exception &e) {
        ui::showMessage(owner, TdmMain::sOpisBledu(e));
        zwolnij();
        return nullptr;
    }
    // Disabled only once the editor exists, so the refusals above have no owner to give back.
    if (owner)
        owner->setEnabled(false);
    iWynik = qz::iIDBiezacy(q, 0);
    if (!bGlowka) {
        dmMain->vWczytajGrid(o->Grid, kKlasaEdytoraDokumentu, true);
        o->vPokaz();
        if (!bEdycja) {
            // A period the head does not accept leaves the editor open without it.
            try {
                q->fieldByName(QStringLiteral("ID_OKRESU")).setValue(iOkres);
            } catch (const std::exception &) {
            }
            o->cmbKod->setFocus();
        } else {
            o->Grid->setFocus();
        }
    }
    return o;
}

} // namespace

int TdmFinanse::iDokumentKsiegowyTekst(QWidget *owner, fb::Query *query, int iDokument, bool bEdycja,
                                       const QString &sKolumna, const QString &sWartosc)
{
    try {
        int iWynik = -1;
        oknoEdytoraDokumentu(owner, query, iDokument, bEdycja, sKolumna, sWartosc, false, iWynik);
        return iWynik;
    } catch (const std::exception &e) {
        if (owner)
            owner->setEnabled(true);
        vPokazBlad(QStringLiteral("iDokumentKsiegowyTekst"), e);
        return -1;
    }
}

// Opens the editor without its grid layout and without vPokaz, then switches it to the head alone.
// As it never asks for editing, a missing document is not refused here.
int TdmFinanse::iDokumentKsiegowyGlowka(QWidget *owner, fb::Query *query, int iDokument, const QDate &tProponowana)
{
    try {
        int iWynik = -1;
        TfrmDokumentyDane *o = oknoEdytoraDokumentu(owner, query, iDokument, false, QString(), QString(), true, iWynik);
        if (!o)
            return iWynik;
        o->vTrybGlowki();
        // An existing head keeps its own date; the proposal is for a new one.
        if (iDokument <= 0 && tProponowana.isValid())
            o->vProponujDate(tProponowana);
        return iWynik;
    } catch (const std::exception &e) {
        if (owner)
            owner->setEnabled(true);
        vPokazBlad(QStringLiteral("iDokumentKsiegowyGlowka"), e);
        return -1;
    }
}

