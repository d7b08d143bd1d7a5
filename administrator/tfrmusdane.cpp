/*
 * Edits one tax office through queUS, the query of the shared dmSql module, with each input bound
 * to a column by a FieldLink. The constructor puts the query into edit or append state, so the row
 * stays pending for as long as the window is open. Saving pushes the inputs into the row, checks
 * it, draws an id for a new office and only then writes; giving up cancels the pending row. At the
 * end the owner is enabled again and finds the saved id, or 0, in its "Tag" property.
 */
#include "tfrmusdane.h"

#include "tdmsql.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace adm {

QPointer<TfrmUSDane> frmUSDane;

// Built on the first call and then shared by reference, so callers must not expect a copy of their
// own.
const QStringList &TfrmUSDane::wojewodztwa()
{
    static const QStringList lista{
        QStringLiteral("dolnośląskie"),   QStringLiteral("kujawsko-pomorskie"), QStringLiteral("lubelskie"),
        QStringLiteral("lubuskie"),       QStringLiteral("łódzkie"),            QStringLiteral("małopolskie"),
        QStringLiteral("mazowieckie"),    QStringLiteral("opolskie"),           QStringLiteral("podkarpackie"),
        QStringLiteral("podlaskie"),      QStringLiteral("pomorskie"),          QStringLiteral("śląskie"),
        QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"), QStringLiteral("wielkopolskie"),
        QStringLiteral("zachodniopomorskie")};
    return lista;
}

// In change mode the current row of queUS is edited, so the caller has to place the query on the
// right office first; nothing here looks it up.
TfrmUSDane::TfrmUSDane(QWidget *owner, bool bZmianaWiersza) : OknoEdycji(owner, QStringLiteral("frmUSDane")), bZmiana(bZmianaWiersza)
{
    frmUSDane = this;
    fb::Query *q = dmSql->queUS;
    if (!q->active())
        q->open();
    fb::DataSource *dsc = dmSql->dscUS;
    // Creates a named input, limits its length and ties it to a column of dscUS; the limit applies
    // to typing and pasting, before the server sees the text.
    auto pole = [&](const QString &nazwa, const char *kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit, nazwa);
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, dsc, QLatin1String(kolumna));
        return e;
    };
    auto podpis = [](const QString &t, bool bPodkreslony = false) {
        auto *l = new QLabel(t);
        if (bPodkreslony) {
            QFont f = l->font();
            f.setUnderline(true);
            l->setFont(f);
        }
        return l;
    };
    edtNIP = pole(QStringLiteral("edtNIP"), "NIP", 13);
    edtNazwa = pole(QStringLiteral("edtNazwa"), "NAZWA", 128);
    cmbWojewodztwo = ui::named(new QComboBox, QStringLiteral("cmbWojewodztwo"));
    cmbWojewodztwo->addItems(wojewodztwa());
    new ui::FieldLink(cmbWojewodztwo, dsc, QStringLiteral("WOJEWODZTWO"));
    edtMiejscowosc = pole(QStringLiteral("edtMiejscowosc"), "MIEJSCOWOSC", 60);
    edtKod = pole(QStringLiteral("edtKod"), "KOD_POCZT", 6);
    edtPoczta = pole(QStringLiteral("edtPoczta"), "POCZTA", 60);
    edtUlica = pole(QStringLiteral("edtUlica"), "ULICA", 60);
    edtBudynek = pole(QStringLiteral("edtBudynek"), "BUDYNEK", 8);
    edtLokal = pole(QStringLiteral("edtLokal"), "LOKAL", 8);
    edtTelefon = pole(QStringLiteral("edtTelefon"), "TELEFON", 40);
    auto *g = new QGridLayout;
    g->addWidget(podpis(QStringLiteral("NIP"), true), 0, 0);
    g->addWidget(edtNIP, 0, 1);
    g->addWidget(podpis(QStringLiteral("Nazwa : "), true), 1, 0);
    g->addWidget(edtNazwa, 1, 1, 1, 5);
    g->addWidget(podpis(QStringLiteral("Województwo : ")), 2, 0);
    g->addWidget(cmbWojewodztwo, 2, 1);
    g->addWidget(podpis(QStringLiteral("Miejscowość")), 3, 0);
    g->addWidget(edtMiejscowosc, 3, 1, 1, 3);
    g->addWidget(podpis(QStringLiteral("Kod poczt.")), 3, 4);
    g->addWidget(edtKod, 3, 5);
    g->addWidget(podpis(QStringLiteral("Poczta")), 4, 0);
    g->addWidget(edtPoczta, 4, 1, 1, 5);
    g->addWidget(podpis(QStringLiteral("Ulica ")), 5, 0);
    g->addWidget(edtUlica, 5, 1);
    g->addWidget(podpis(QStringLiteral("Budynek")), 5, 2);
    g->addWidget(edtBudynek, 5, 3);
    g->addWidget(podpis(QStringLiteral("Lokal")), 5, 4);
    g->addWidget(edtLokal, 5, 5);
    g->addWidget(podpis(QStringLiteral("Telefon")), 6, 0);
    g->addWidget(edtTelefon, 6, 1, 1, 3);
    tresc()->addLayout(g);
    tresc()->addStretch();
    vDodajPrzyciski();
    resize(580, 289);

    if (bZmiana) {
        iId = q->fieldByName(QStringLiteral("ID")).asInteger();
        setWindowTitle(QStringLiteral("Urzędy skarbowe : ") + q->fieldByName(QStringLiteral("NAZWA")).asString());
        q->edit();
    } else {
        q->append();
        q->fieldByName(QStringLiteral("DODAL")).setValue(dmSql->sUzytkownik);
        // A valid date with an invalid QTime becomes midnight, so the column receives the day
        // without a time of day.
        q->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(QDateTime(QDate::currentDate(), QTime()));
        setWindowTitle(QStringLiteral("Urzędy skarbowe  : Nowy urząd"));
        // -1 marks an office without an id; the uniqueness query then leaves out no row that has a
        // generated number.
        iId = -1;
        // Filling an empty combo box selects its first entry, so without this a new office would
        // start out as "dolnośląskie".
        cmbWojewodztwo->setCurrentIndex(-1);
    }
}

// The global pointer is cleared only if it still points here, since a later instance would have
// overwritten it in its constructor.
TfrmUSDane::~TfrmUSDane()
{
    if (frmUSDane == this)
        frmUSDane = nullptr;
}

// Counts the other offices with the same value, leaving out the edited one by iId. A column name
// cannot be a query parameter, so it is picked from two fixed literals: "NIP" gives NIP,
// everything else NAZWA. Database errors pass to bSprawdz, which turns them into a line of its
// error list.
bool TfrmUSDane::bInnyMa(const QString &sKolumna, const QString &sWartosc)
{
    fb::Sql q(dmSql->dbAdmin, dmSql->tsnTransakcja);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE ID <> :ID AND ")
             + (sKolumna == QLatin1String("NIP") ? QStringLiteral("NIP") : QStringLiteral("NAZWA"))
             + QStringLiteral(" = :WARTOSC"));
    q.paramByName(QStringLiteral("ID")).setAsInteger(iId);
    q.paramByName(QStringLiteral("WARTOSC")).setAsString(sWartosc);
    q.execQuery();
    const int ile = q.field(0).asInteger();
    q.close();
    return ile > 0;
}

bool TfrmUSDane::bSprawdz()
{
    // Moving the focus to the save button makes the input being typed in finish its editing before
    // the texts are read.
    btnZapisz->setFocus();
    QStringList bledy;
    try {
        const QString nazwa = edtNazwa->text();
        if (nazwa.isEmpty())
            bledy << QStringLiteral(". Pole nazwa nie może być puste! \n");
        else if (bInnyMa(QStringLiteral("NAZWA"), nazwa))
            bledy << QStringLiteral(". Pole nazwa musi być unikalne! \n");
        const QString nip = edtNIP->text();
        // An empty NIP is allowed. "1234567890" has 10 characters and is refused without a query,
        // while "123-456-78-90" has the full 13 and goes on to the uniqueness check.
        if (!nip.isEmpty() && (nip.size() < 13 || bInnyMa(QStringLiteral("NIP"), nip)))
            bledy << QStringLiteral(". Pole NIP musi być unikalne! \n");
    } catch (const std::exception &e) {
        bledy << QStringLiteral(". ") + ui::failureText(e) + QLatin1Char('\n');
    }
    return bPokazBledy(this, bledy, true);
}

// Returning false keeps the editor open with the row still pending, so the user can correct it and
// save again.
bool TfrmUSDane::bZapisz()
{
    fb::Query *q = dmSql->queUS;
    try {
        // The inputs must reach the row first, because the write further down takes its values
        // from the query and not from the widgets.
        ui::FieldLink::updateAll(q);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), ui::failureText(e), ui::MessageBox::Icon::Error);
        return false;
    }
    if (!bSprawdz())
        return false;
    fb::Transaction *tr = dmSql->tsnTransakcja;
    if (q->state() == fb::DataSetState::Insert) {
        try {
            // The number is drawn after the checks, so a form refused by them uses none up. It
            // also goes into iId, which vZamkniete hands to the owner.
            iId = int(fb::generatorNext(*dmSql->dbAdmin, *tr, QStringLiteral("GEN_AD_URZAD_SKARBOWY_ID")));
            q->fieldByName(QStringLiteral("ID")).setValue(iId);
        } catch (const std::exception &e) {
            ui::MessageBox::show(this, ui::applicationCaption(),
                                 QStringLiteral("Error getting generator dmMain->vZapis(...) \n\n") + ui::failureText(e),
                                 ui::MessageBox::Icon::Error);
            return false;
        }
    }
    if (q->isEditing() && tr->inTransaction()) {
        try {
            dmSql->vZapiszWiersz(q);
        } catch (const std::exception &e) {
            // The office stays in the editor as typed: nothing is lost to a refused save.
            ui::MessageBox::show(this, QStringLiteral("Błąd zapisu"),
                                 QStringLiteral("Nie zapisano urzędu skarbowego.\n\n") + ui::failureText(e),
                                 ui::MessageBox::Icon::Error);
            return false;
        }
    }
    return true;
}

// The constructor already starts an edit or an append, so this can be true before the user has
// typed anything.
bool TfrmUSDane::bZmiany() const
{
    return dmSql->queUS->isEditing();
}

// A failing cancel is swallowed so that it cannot stop the window from closing.
void TfrmUSDane::vPorzuc()
{
    try {
        if (dmSql->queUS->isEditing())
            dmSql->queUS->cancel();
    } catch (const std::exception &) {
    }
}

void TfrmUSDane::vZamkniete()
{
    if (QWidget *w = parentWidget()) {
        w->setEnabled(true);
        // Saving office 57 leaves 57 in the owner's "Tag"; leaving without saving puts 0 there,
        // which the owner can read as no change.
        w->setProperty("Tag", bZapisano ? iId : 0);
    }
}

} // namespace adm
