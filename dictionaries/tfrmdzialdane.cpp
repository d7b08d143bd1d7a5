/*
 * Adapts the editor template to JV_DZIAL: the constructor adds the code and name controls to the
 * pnlDane made by the base class and links them to the list's own query, and vSprawdz holds the
 * rules that the base class runs before it stores the row.
 */
#include "tfrmdzialdane.h"

#include "sprawdzanie.h"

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

TfrmDzialDane *frmDzialDane = nullptr;

namespace {

// The label is made without a parent; it gets one when the constructor puts it into the layout of
// pnlDane.
QLabel *etykieta(const QString &tekst, QWidget *dla)
{
    auto *l = new QLabel(tekst);
    l->setBuddy(dla);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmDzialDane::TfrmDzialDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmDzialDane"), QStringLiteral("Właściwości Dzialu"), QString(), QString(),
                             QStringLiteral("GEN_JV_DZIAL_ID")})
{
    edtFK = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtFK"));
    edtFK->setMaxLength(5);
    edtFK->setFixedWidth(90);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(30);
    new ui::FieldLink(edtFK, dscData, QStringLiteral("KOD_JV"));
    new ui::FieldLink(edtNazwa, dscData, QStringLiteral("NAZWA"));

    auto *siatka = new QGridLayout(pnlDane);
    siatka->setContentsMargins(12, 12, 12, 6);
    siatka->addWidget(etykieta(QStringLiteral("Kod JV: "), edtFK), 0, 0);
    siatka->addWidget(edtFK, 0, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : "), edtNazwa), 1, 0);
    siatka->addWidget(edtNazwa, 1, 1);
    siatka->setColumnStretch(1, 1);
    siatka->setRowStretch(2, 1);
    resize(440, 150);
}

TfrmDzialDane::~TfrmDzialDane()
{
    if (frmDzialDane == this)
        frmDzialDane = nullptr;
}

// Reads the fields and not the controls, which works because vZapisz moves pending text into the
// fields before it calls this. Both rules are checked on each run, so one message can list a code
// error and a name error.
void TfrmDzialDane::vSprawdz()
{
    const QString sKod = queData->fieldByName(QStringLiteral("KOD_JV")).asString().trimmed();
    if (sKod.isEmpty()) {
        vBlad(QStringLiteral(". Kod JV  musi mieć nazwę!"), edtFK);
    } else {
        // Starts at 1 so that a count that fails refuses the code: after the exception ile is
        // still 1 and the uniqueness error is added. iIDWynik is -1 for a new row and the row's
        // own ID for an edited one, so saving an unchanged code counts 0.
        int ile = 1;
        try {
            ile = kartoteka::iPolicz(queData, QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL WHERE ID <> ? AND KOD_JV = ?"),
                                     {iIDWynik, sKod});
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
        if (ile > 0)
            vBlad(QStringLiteral(". Kod JV musi być unikalny!"), edtFK);
    }
    if (queData->fieldByName(QStringLiteral("NAZWA")).asString().trimmed().isEmpty())
        vBlad(QStringLiteral(". Nazwa działu nie może być pusta!"), edtNazwa);
}
