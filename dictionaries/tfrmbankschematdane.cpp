/*
 * Edits one row of KL_BANK_SCHEMAT through the query and data source inherited from the base form.
 * The constructor gives the query its SQL and update table, builds the controls on pnlDane, links
 * them to the fields and calls vOtworzEdytor last. vZerujZapisano prepares the form for a new or
 * an existing row and leaves that row's ID in iIDRekordu. bSprawdzDane uses that ID to keep the
 * row from clashing with itself, so vZerujZapisano has to run before it.
 */
#include "tfrmbankschematdane.h"

#include "pola.h"
#include "schematy.h"
#include "tdbgrupaopcji.h"

#include "corelib/session/sesja.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmBankSchematDane *frmBankSchematDane = nullptr;

namespace {

// The constructor splits this text at a comma followed by one space, so the separators must keep
// exactly that form or a column name would carry stray characters.
const QString kKolumny = QStringLiteral("AKTYWNY, DATA_DODANIA, DATA_ZMIANY, DODAL, ID, NAZWA, OPIS, ZMIENIL");

} // namespace

TfrmBankSchematDane::TfrmBankSchematDane(QWidget *owner)
    : TfrmQZDane(owner, QStringLiteral("TfrmBankSchematDane"), QStringLiteral("GEN_KL_BANK_SCHEMAT_ID"))
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    setCaption(QStringLiteral("Schemat procedury bankowej"));
    setFixedHeight(360);
    setMaximumWidth(400);

    queDane->setSql({QStringLiteral("SELECT * FROM KL_BANK_SCHEMAT"), QString(), QStringLiteral("ORDER BY NAZWA")});
    updDane->setTable(CSesja::tabelaID(QStringLiteral("KL_BANK_SCHEMAT"), kKolumny.split(QStringLiteral(", ")), true));
    if (dmMain) {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }

    auto *uklad = new QFormLayout(pnlDane);
    uklad->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto *lblNazwa = new QLabel(QStringLiteral("<u>Nazwa</u>"), pnlDane);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(30);
    kartoteka::vWielkieLitery(edtNazwa);
    lblNazwa->setBuddy(edtNazwa);
    uklad->addRow(lblNazwa, edtNazwa);
    // Captions and stored values pair up by position: Tak writes 1 to AKTYWNY and Nie writes 0.
    rgAktywny = ui::named(new TDBGrupaOpcji(QStringLiteral(" Aktywny "), {QStringLiteral("Tak"), QStringLiteral("Nie")},
                                            {1, 0}, 2, pnlDane),
                          QStringLiteral("rgAktywny"));
    uklad->addRow(rgAktywny);
    memOpis = ui::named(new QPlainTextEdit(pnlDane), QStringLiteral("memOpis"));
    uklad->addRow(new QLabel(QStringLiteral("Opis"), pnlDane));
    uklad->addRow(memOpis);
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    new ui::FieldLink(memOpis, dscDane, QStringLiteral("OPIS"));
    rgAktywny->vPodlacz(dscDane, QStringLiteral("AKTYWNY"));

    kartoteka::vOtworzEdytor(this);
}

TfrmBankSchematDane::~TfrmBankSchematDane()
{
    if (frmBankSchematDane == this)
        frmBankSchematDane = nullptr;
}

void TfrmBankSchematDane::vZerujZapisano()
{
    iZapisano = 0;
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        setCaption(QStringLiteral("Nowy schemat przelewów bankowych."));
        // A new row has no ID yet; -1 lets the test ID <> ? in bSprawdzDane compare the name with
        // every row whose ID is not -1.
        iIDRekordu = -1;
        queDane->fieldByName(QStringLiteral("AKTYWNY")).setValue(1);
    } else {
        bEdycja = true;
        setCaption(QStringLiteral("Edycja schematu przelewu bankowego [")
                   + queDane->fieldByName(QStringLiteral("NAZWA")).asString() + QStringLiteral("]."));
        iIDRekordu = iPobierzID();
    }
    // Comes after the default is set above, so the group shows 1 (Tak) for a new row and the
    // stored value for an edited one.
    rgAktywny->vPokazPole();
}

// Returns what bPokazBledy makes of the collected errors. A form that is not visible passes
// without a check.
bool TfrmBankSchematDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    // A pending edit goes into its field first.
    ui::FieldLink::updateAll(queDane);
    QString sBledy = sNaglowekBledow() + QLatin1Char('\n');
    // Holds the number of the next error, not the count: it starts at 1 and a value of 2 means one
    // error was found. The two name errors exclude each other, which is why both texts begin with
    // 1.
    int iIlosc = 1;
    const QString sNazwa = edtNazwa->text().trimmed();
    if (sNazwa.isEmpty()) {
        sBledy += QStringLiteral("1.Pole Nazwa nie może być puste!\n");
        ++iIlosc;
        edtNazwa->setFocus();
    } else if (dmMain) {
        // Both sides go through UPPER and the typed name is trimmed, so "abc " clashes with a
        // stored "ABC". The row being edited is left out by its ID.
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) AS ILE FROM KL_BANK_SCHEMAT "
                                                     "WHERE UPPER(NAZWA) = UPPER(?) AND ID <> ?"),
                                      {sNazwa, iIDRekordu}, false);
        if (sql && sql->fieldByName(QStringLiteral("ILE")).asInteger() > 0) {
            sBledy += QStringLiteral("1.Pole Nazwa musi być unikalne!\n");
            ++iIlosc;
            edtNazwa->setFocus();
        }
    }
    return bPokazBledy(iIlosc, sBledy);
}
