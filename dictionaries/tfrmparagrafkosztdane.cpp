/*
 * Forms the middle level between a paragraph and its analytic rows, so it is both a child and a
 * parent. As a child it takes iIDNadrzedny, the paragraph's ID, for its caption and for new rows;
 * as a parent it attaches an analytic editor for its own positions. It serves as the paragraph
 * editor's hidden helper and can also be opened directly from TdmKartoteka.
 */
#include "tfrmparagrafkosztdane.h"

#include "paragrafy.h"
#include "tfrmparagrafanaldane.h"

#include "corelib/session/sesja.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The two key columns point in opposite directions: PARAGRAF_ID in this table names the paragraph
// above, PARAGRAF_KOSZT_ID in the analytic table names a row of this one.
TfrmParagrafKosztDane::TfrmParagrafKosztDane(QWidget *owner, const QString &generator)
    : TfrmKlasyfikacjaDane(owner, QStringLiteral("TfrmParagrafKosztDane"), generator, QStringLiteral("JV_PARAGRAFY_KOSZT"),
                           QStringLiteral("PARAGRAF_ID"), QStringLiteral("PARAGRAF_KOSZT_ID"))
{
    // Rows with an ID of 0 or less are left out: 0 is not listed, 1 is.
    queDane->setSql({QStringLiteral("SELECT * FROM JV_PARAGRAFY_KOSZT"), QStringLiteral("WHERE ID>0"),
                     QStringLiteral("ORDER BY KOD_JV")});
    updDane->setTable(CSesja::tabelaID(
        QStringLiteral("JV_PARAGRAFY_KOSZT"),
        {QStringLiteral("ID"), QStringLiteral("PARAGRAF_ID"), QStringLiteral("KOD_JV"),
         QStringLiteral("NAZWA"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"),
         QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")},
        true));
    auto *siatka = new QGridLayout(pnlGlowka);
    siatka->addWidget(etykieta(QStringLiteral("Kod JV: ")), 0, 0);
    siatka->addWidget(edtKod, 0, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : ")), 1, 0);
    siatka->addWidget(edtNazwa, 1, 1);
    siatka->addWidget(etykieta(QStringLiteral("Dodatkowa analityka pozycji kosztowych paragrafów JV"), false), 2, 0, 1, 2);
    siatka->setColumnStretch(1, 1);
    setFixedSize(540, 540);
    vUstawOkno();
}

TfrmParagrafKosztDane::~TfrmParagrafKosztDane() = default;

void TfrmParagrafKosztDane::vUstawOkno()
{
    vUstawPozycje(new TfrmParagrafAnalDane(this, QStringLiteral("GEN_JV_PARAGRAFY_ANAL_ID")));
}

// The parent's code is looked up first because both captions use it.
void TfrmParagrafKosztDane::vZerujZapisano()
{
    TfrmQZDaneGrid::vZerujZapisano();
    const QString sRodzic = kartoteka::sKodRodzica(QStringLiteral("JV_PARAGRAFY"), iIDNadrzedny);
    const bool bNowy = queDane->state() == fb::DataSetState::Insert;
    if (bNowy) {
        bEdycja = false;
        iIDRekordu = -1;
        setCaption(QStringLiteral("Nowa pozycja kosztowa paragrafu ") + sRodzic);
        // Without this key the new position would not belong to its paragraph; no widget on the
        // form sets it.
        queDane->fieldByName(QStringLiteral("PARAGRAF_ID")).setValue(iIDNadrzedny);
    } else {
        bEdycja = true;
        iIDRekordu = iPobierzID();
        setCaption(QStringLiteral("Edycja pozycji kosztowej paragrafu ") + sRodzic + QStringLiteral(" : ")
                   + queDane->fieldByName(QStringLiteral("KOD_JV")).asString() + QLatin1Char('.'));
    }
    vPokazPozycje(bNowy);
}
