/*
 * Builds the cost-centre form over the query and data source handed in by the list, so the form
 * edits the list's own current row. Field links carry text between the widgets and the record, and
 * vSprawdz then judges the record, not the widgets. It gathers the problems through vBlad, each
 * with the widget concerned. Both uniqueness tests leave out the edited row by iIDWynik.
 */
#include "tfrmmiejscedane.h"

#include "pola.h"
#include "sprawdzanie.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmMiejsceDane *frmMiejsceDane = nullptr;

namespace {

// The underline marks the fields vSprawdz insists on: code, ledger code and name, but not the
// description.
QLabel *etykieta(const QString &tekst, QWidget *dla, bool bPodkreslona)
{
    auto *l = new QLabel(tekst);
    l->setBuddy(dla);
    QFont f = l->font();
    f.setUnderline(bPodkreslona);
    l->setFont(f);
    return l;
}

} // namespace

TfrmMiejsceDane::TfrmMiejsceDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmMiejsceDane"), QStringLiteral("Miejsca kosztów : "),
                             QStringLiteral("Nowe miejsce kosztów"), QStringLiteral("KOD"),
                             QStringLiteral("GEN_JV_MIEJSCAKOSZTOW_ID"), true})
{
    edtSymbol = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtSymbol"));
    edtSymbol->setMaxLength(3);
    kartoteka::vWielkieLitery(edtSymbol);
    edtSymbol->setFixedWidth(70);
    edtFK = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtFK"));
    // The configured length comes from the main session; when there is no main module the field
    // falls back to 5 characters.
    edtFK->setMaxLength(dmMain ? sesjaMain()->PobierzJV_MiejsceKodDlugosc() : 5);
    edtFK->setFixedWidth(150);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(40);
    edtOpis = ui::named(new QPlainTextEdit(pnlDane), QStringLiteral("edtOpis"));
    // QPlainTextEdit has no length limit of its own, so the 128 characters have to be enforced
    // from outside.
    kartoteka::vOgraniczDlugosc(edtOpis, 128);
    new ui::FieldLink(edtSymbol, dscData, QStringLiteral("KOD"));
    new ui::FieldLink(edtFK, dscData, QStringLiteral("KOD_JV"));
    new ui::FieldLink(edtNazwa, dscData, QStringLiteral("NAZWA"));
    new ui::FieldLink(edtOpis, dscData, QStringLiteral("OPIS"));

    auto *siatka = new QGridLayout(pnlDane);
    siatka->setContentsMargins(12, 12, 12, 6);
    siatka->addWidget(etykieta(QStringLiteral("Kod : "), edtSymbol, true), 0, 0);
    siatka->addWidget(edtSymbol, 0, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Kod JV: "), edtFK, true), 1, 0);
    siatka->addWidget(edtFK, 1, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : "), edtNazwa, true), 2, 0);
    siatka->addWidget(edtNazwa, 2, 1);
    siatka->addWidget(etykieta(QStringLiteral("Opis : "), edtOpis, false), 3, 0, Qt::AlignTop);
    siatka->addWidget(edtOpis, 3, 1);
    siatka->setColumnStretch(1, 1);
    siatka->setRowStretch(3, 1);
    resize(580, 273);
}

TfrmMiejsceDane::~TfrmMiejsceDane()
{
    if (frmMiejsceDane == this)
        frmMiejsceDane = nullptr;
}

// Counts other rows with the same ledger code; zero means it is free. With iIDWynik 7, row 7
// holding the code itself gives 0 and true, while row 9 holding it too gives 1 and false. When the
// query fails the error is shown and the answer is false, so an untested code is not accepted.
bool TfrmMiejsceDane::bSprawdzJV(const QString &sKod)
{
    try {
        return kartoteka::iPolicz(queData,
                                  QStringLiteral("SELECT COUNT(*) FROM JV_MIEJSCAKOSZTOW WHERE ID <> ? AND KOD_JV = ?"),
                                  {iIDWynik, sKod})
               == 0;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral(" TfrmMiejsceDane->bSprawdzJV(AnsiString sKod)\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// No test returns early, so one pass can report up to three problems: one each for the code, the
// name and the ledger code.
void TfrmMiejsceDane::vSprawdz()
{
    auto tekst = [this](const char *pole) { return queData->fieldByName(QLatin1String(pole)).asString(); };
    // Trimmed and upper-cased for the test only: " ab" is looked up as "AB", and the record itself
    // is not changed here.
    const QString sKod = tekst("KOD").trimmed().toUpper();
    if (sKod.isEmpty()) {
        vBlad(QStringLiteral(". Pole kod musi mieć wartość!"), edtSymbol);
    } else {
        // Starts at 1 so that a failed count, once its error is shown, still ends as a refusal
        // rather than as a unique code.
        int ile = 1;
        try {
            ile = kartoteka::iPolicz(QStringLiteral("SELECT COUNT(*) FROM JV_MIEJSCAKOSZTOW WHERE KOD = ? AND ID <> ?"),
                                     {sKod, iIDWynik});
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
        if (ile > 0)
            vBlad(QStringLiteral(". Pole kod musi być unikalne!"), edtSymbol);
    }
    if (tekst("NAZWA").trimmed().isEmpty())
        vBlad(QStringLiteral(". Pole nazwa musi mieć wartość!"), edtNazwa);
    // Blanks alone count as empty, but bSprawdzJV receives the text untrimmed and in its own case.
    const QString sKodJV = tekst("KOD_JV");
    if (sKodJV.trimmed().isEmpty())
        vBlad(QStringLiteral(". Pole Kod JV nie może być puste!"), edtFK);
    else if (!bSprawdzJV(sKodJV))
        vBlad(QStringLiteral(". Pole Kod JV musi być unikalne ! "), edtFK);
}
