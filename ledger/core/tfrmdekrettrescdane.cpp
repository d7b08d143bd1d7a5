/*
 * Edits one posting text through input fields linked to the columns of the editor's dataset. The
 * constructor assigns the database, sets the statement, links the fields and opens the dataset.
 * For each record vZerujZapisano then tells a new row from an existing one and sets iIDRekordu,
 * which bSprawdzDane later uses to leave the row itself out of the uniqueness check.
 */
#include "tfrmdekrettrescdane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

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
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>

TfrmDekretTrescDane::TfrmDekretTrescDane(QWidget *owner, const QString &generator)
    : TfrmQZDane(owner, QStringLiteral("TfrmDekretTrescDane"), generator)
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    if (dmMain) {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }
    queDane->setSql(
        QStringList{QStringLiteral("SELECT * FROM JV_DEKRETY_TRESC"), QString(), QStringLiteral("ORDER BY NUMER")});
    updDane->setTable(CSesja::tabelaID(QStringLiteral("JV_DEKRETY_TRESC"),
                                        QStringLiteral("ID,NUMER,DOMYSLNE,TRESC,KONTO_WN,KONTO_MA").split(QLatin1Char(',')),
                                        true));
    vPokazNowy(false);

    auto *uklad = new QFormLayout(pnlDane);
    edtNumer = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNumer"));
    // The upper limit of nine digits fits a 32-bit int, so the number can be read with asInteger
    // in the uniqueness check.
    edtNumer->setValidator(new QIntValidator(0, 999999999, edtNumer));
    edtNumer->setMaximumWidth(100);
    edtKontoWN = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKontoWN"));
    edtKontoWN->setMaxLength(60);
    edtKontoWN->setMaximumWidth(220);
    edtKontoMA = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKontoMA"));
    edtKontoMA->setMaxLength(60);
    edtKontoMA->setMaximumWidth(220);
    edtTresc = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtTresc"));
    edtTresc->setMaxLength(128);
    edtTresc->setMinimumWidth(460);
    uklad->addRow(QStringLiteral("Numer zdarzenia"), edtNumer);
    uklad->addRow(QStringLiteral("Schemat konta WN"), edtKontoWN);
    uklad->addRow(QStringLiteral("Schemat konta MA"), edtKontoMA);
    uklad->addRow(QStringLiteral("Tekst zdarzenia "), edtTresc);
    new ui::FieldLink(edtNumer, dscDane, QStringLiteral("NUMER"));
    new ui::FieldLink(edtKontoWN, dscDane, QStringLiteral("KONTO_WN"));
    new ui::FieldLink(edtKontoMA, dscDane, QStringLiteral("KONTO_MA"));
    new ui::FieldLink(edtTresc, dscDane, QStringLiteral("TRESC"));
    // A failed opening is reported and the constructor still finishes, which leaves the editor
    // with a closed dataset.
    try {
        if (!queDane->active())
            queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    iZapisano = 0;
}

TfrmDekretTrescDane::~TfrmDekretTrescDane() = default;

// Decides by the dataset's state, so the dataset must already be in Insert when a new text is
// being prepared; in any other state the current row is taken as the one to edit.
void TfrmDekretTrescDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        setCaption(QStringLiteral("Nowa treść dekretacji."));
        // No row has been stored under an ID yet. With -1 the check ID <> ? leaves out no row with
        // an ordinary ID, so a new text is compared with all of them.
        iIDRekordu = -1;
        queDane->fieldByName(QStringLiteral("DOMYSLNE")).setValue(0);
    } else {
        bEdycja = true;
        setCaption(QStringLiteral("Edycja treści dekretacji nr ")
                   + queDane->fieldByName(QStringLiteral("NUMER")).asString() + QStringLiteral("."));
        iIDRekordu = iPobierzID();
    }
}

void TfrmDekretTrescDane::showEvent(QShowEvent *event)
{
    TfrmQZDane::showEvent(event);
    // The list prepares the editor before showing it, so its tab is registered here.
    if (dmMain && mainWindow())
        oknaMain()->vAddWindowTab(this);
    edtNumer->setFocus();
}

bool TfrmDekretTrescDane::bSprawdzDane()
{
    // The checks apply to input typed in the window; a hidden editor passes without them.
    if (!isVisible())
        return true;
    // Moving the focus away ends the editing of the current field. The links are then brought up
    // to date, because the checks below read the dataset and not the input fields.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(queDane);
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    int iLinie = 1;
    QWidget *bledne = nullptr;
    auto blad = [&](const QString &sOpis, QWidget *pole) {
        ++iLinie;
        sTekst += QString::number(iLinie) + sOpis + QLatin1Char('\n');
        if (!bledne)
            bledne = pole;
    };
    const fb::Field &numer = queDane->fieldByName(QStringLiteral("NUMER"));
    if (numer.isNull()) {
        blad(QStringLiteral(".Pole numer nie może być puste!"), edtNumer);
    } else if (dmMain) {
        // The row's own ID is left out, so saving text 7 with its number 12 unchanged finds no
        // duplicate, while another row with number 12 does count.
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY_TRESC WHERE NUMER = ? AND ID <> ?"),
                                      {numer.asInteger(), iIDRekordu}, false);
        // A count that cannot be read adds no error.
        if (sql && sql->field(0).asInteger() > 0)
            blad(QStringLiteral(".Pole NUMER musi być unikalne!"), edtNumer);
    }
    // Trimmed first, so a text made only of spaces counts as empty.
    if (queDane->fieldByName(QStringLiteral("TRESC")).asString().trimmed().isEmpty())
        blad(QStringLiteral(".Pole treść nie może być puste!"), edtTresc);
    if (bledne)
        bledne->setFocus();
    return bPokazBledy(iLinie, sTekst);
}
