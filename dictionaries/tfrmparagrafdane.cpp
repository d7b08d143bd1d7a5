/*
 * Sets up the top level of the paragraph, cost position and analytic row hierarchy. The
 * constructor defines the query, arranges the header around the code and name fields inherited
 * from the base, and finally attaches the editor of the level below. Each time a record is taken
 * up, vZerujZapisano settles whether it is new or existing and then has the positions shown for
 * it.
 */
#include "tfrmparagrafdane.h"

#include "paragrafy.h"
#include "sprawdzanie.h"
#include "tfrmparagrafkosztdane.h"

#include "corelib/session/sesja.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/fieldlink.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The parent column is left blank because a paragraph has no parent; PARAGRAF_ID is the column by
// which cost positions point back to it.
TfrmParagrafDane::TfrmParagrafDane(QWidget *owner, const QString &generator)
    : TfrmKlasyfikacjaDane(owner, QStringLiteral("TfrmParagrafDane"), generator, QStringLiteral("JV_PARAGRAFY"),
                           QString(), QStringLiteral("PARAGRAF_ID"))
{
    queDane->setSql({QStringLiteral("SELECT * FROM JV_PARAGRAFY"), QString(), QStringLiteral("ORDER BY KOD_JV")});
    updDane->setTable(CSesja::tabelaID(
        QStringLiteral("JV_PARAGRAFY"),
        {QStringLiteral("ID"), QStringLiteral("KOD_JV"), QStringLiteral("OPIS"), QStringLiteral("NAZWA"),
         QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
         QStringLiteral("DATA_ZMIANY")},
        true));
    auto *siatka = new QGridLayout(pnlGlowka);
    siatka->addWidget(etykieta(QStringLiteral("Kod JV: ")), 0, 0);
    siatka->addWidget(edtKod, 0, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : ")), 1, 0);
    siatka->addWidget(edtNazwa, 1, 1);
    edtOpis = ui::named(new QPlainTextEdit(pnlGlowka), QStringLiteral("edtOpis"));
    edtOpis->setFixedHeight(60);
    kartoteka::vOgraniczDlugosc(edtOpis, 128);
    new ui::FieldLink(edtOpis, dscDane, QStringLiteral("OPIS"));
    siatka->addWidget(etykieta(QStringLiteral("Opis : "), false), 2, 0, Qt::AlignTop);
    siatka->addWidget(edtOpis, 2, 1);
    siatka->addWidget(etykieta(QStringLiteral("Pozycje kosztowe pargrafów JV"), false), 3, 0, 1, 2);
    siatka->setColumnStretch(1, 1);
    // The header is as tall as its lines in the type the desktop shows them in, the grid's
    // caption included.
    pnlGlowka->setMinimumHeight(0);
    // Both height limits are lifted so that the Fixed policy can take the height from the layout;
    // a limit still in force would override it.
    pnlGlowka->setMaximumHeight(QWIDGETSIZE_MAX);
    pnlGlowka->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedSize(540, 540);
    vUstawOkno();
}

TfrmParagrafDane::~TfrmParagrafDane() = default;

// The cost-position editor creates its own analytic editor in the same way, so building one
// paragraph editor builds all three levels.
void TfrmParagrafDane::vUstawOkno()
{
    vUstawPozycje(new TfrmParagrafKosztDane(this, QStringLiteral("GEN_JV_PARAGRAFY_KOSZT_ID")));
}

// The dataset's state decides the mode: Insert means a new paragraph with -1 as its ID, anything
// else an existing one whose ID is read from the record.
void TfrmParagrafDane::vZerujZapisano()
{
    TfrmQZDaneGrid::vZerujZapisano();
    const bool bNowy = queDane->state() == fb::DataSetState::Insert;
    if (bNowy) {
        bEdycja = false;
        iIDRekordu = -1;
        setCaption(QStringLiteral("Nowy paragraf JV."));
    } else {
        bEdycja = true;
        iIDRekordu = iPobierzID();
        setCaption(QStringLiteral("Edycja paragrafu JV : ") + queDane->fieldByName(QStringLiteral("KOD_JV")).asString()
                   + QLatin1Char('.'));
    }
    // Comes last, when bEdycja and iIDRekordu already describe the record whose positions are to
    // be shown.
    vPokazPozycje(bNowy);
}
