/*
 * Edits one task row through two text boxes linked to the fields KOD and NAZWA of the editor's own
 * query. The constructor binds the query to the session, sets its text and opens it.
 * vZerujZapisano then tells an added row from a changed one and records its ID in iIDRekordu.
 * bSprawdzDane relies on that ID when it looks for another task with the same code, so
 * vZerujZapisano has to run before the check.
 */
#include "tfrmzadaniedane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "dictionaries/pola.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

TfrmZadanieDane::TfrmZadanieDane(QWidget *owner, const QString &generator)
    : TfrmQZDane(owner, QStringLiteral("TfrmZadanieDane"), generator)
{
    if (dmMain) {
        // The query gets its database and transaction before the open further down. Without dmMain
        // this is skipped, along with the time mask.
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaTime(queDane);
    }
    // The empty middle line keeps a place between the SELECT and the order, and so keeps ORDER BY
    // at index 2, where the task list reads it.
    queDane->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ZADANIE"), QString(), QStringLiteral("ORDER BY KOD")});
    updDane->setTable(CSesja::tabelaID(QStringLiteral("JV_ZADANIE"),
                                        QStringLiteral("ID,KOD,NAZWA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY").split(QLatin1Char(',')),
                                        true));
    vPokazNowy(false);

    auto *uklad = new QFormLayout(pnlDane);
    edtKod = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKod"));
    edtKod->setMaxLength(20);
    edtKod->setMaximumWidth(180);
    kartoteka::vWielkieLitery(edtKod);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(60);
    edtNazwa->setMinimumWidth(380);
    uklad->addRow(QStringLiteral("Kod"), edtKod);
    uklad->addRow(QStringLiteral("Nazwa"), edtNazwa);
    new ui::FieldLink(edtKod, dscDane, QStringLiteral("KOD"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    try {
        if (!queDane->active())
            queDane->open();
    } catch (const std::exception &e) {
        // A failed open is reported and construction goes on, so the window exists with its query
        // closed.
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    iZapisano = 0;
}

TfrmZadanieDane::~TfrmZadanieDane() = default;

void TfrmZadanieDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        setCaption(QStringLiteral("Nowe zadanie finansowo-księgowe."));
        // A new row has no ID to leave out yet. With -1 the uniqueness query's ID <> ? passes
        // every row with a positive ID.
        iIDRekordu = -1;
    } else {
        bEdycja = true;
        setCaption(QStringLiteral("Edycja zadania finansowo-księgowego : ")
                   + queDane->fieldByName(QStringLiteral("KOD")).asString() + QStringLiteral("."));
        iIDRekordu = iPobierzID();
    }
}

void TfrmZadanieDane::showEvent(QShowEvent *event)
{
    TfrmQZDane::showEvent(event);
    // The list prepares the editor before showing it, so its tab is registered here.
    if (dmMain && mainWindow())
        oknaMain()->vAddWindowTab(this);
    edtKod->setFocus();
}

bool TfrmZadanieDane::bSprawdzDane()
{
    // A hidden editor passes without a check, so nothing is read from the database and no message
    // is shown.
    if (!isVisible())
        return true;
    // Focus leaves the text box first, and updateAll then carries the typed text into the query's
    // fields, which the checks below read instead of the boxes.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(queDane);
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    // Counting starts at 1 with the heading already in the text, so an error found below is
    // numbered 2. bPokazBledy gets the count together with the text.
    int iLinie = 1;
    const QString sKod = queDane->fieldByName(QStringLiteral("KOD")).asString().toUpper();
    if (sKod.trimmed().isEmpty()) {
        ++iLinie;
        sTekst += QString::number(iLinie) + QStringLiteral(".Pole KOD nie może być puste!\n");
        edtKod->setFocus();
    } else if (dmMain) {
        // Both sides are compared in capitals, and the row being edited is left out by its ID.
        // When task 7 keeps its code ABC, row 7 is not counted; a row 9 with the code abc is, and
        // gives the error.
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE WHERE UPPER(KOD) = ? AND ID <> ?"),
                                      {sKod, iIDRekordu}, false);
        // A count that cannot be read adds no error.
        if (sql && sql->field(0).asInteger() > 0) {
            ++iLinie;
            sTekst += QString::number(iLinie) + QStringLiteral(".Pole KOD musi być unikalne!\n");
            edtKod->setFocus();
        }
    }
    return bPokazBledy(iLinie, sTekst);
}
