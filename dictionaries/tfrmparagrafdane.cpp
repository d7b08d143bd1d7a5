#include "tfrmparagrafdane.h"

#include "paragrafy.h"
#include "sprawdzanie.h"
#include "tfrmparagrafkosztdane.h"

#include "corelib/cdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QLabel *etykieta(const QString &t, bool bPodkreslona = true)
{
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setUnderline(bPodkreslona);
    l->setFont(f);
    return l;
}

} // namespace

TfrmParagrafDane::TfrmParagrafDane(QWidget *owner, const QString &generator)
    : TfrmQZDaneGrid(owner, QStringLiteral("TfrmParagrafDane"), generator)
{
    queDane->setSql({QStringLiteral("SELECT * FROM JV_PARAGRAFY"), QString(), QStringLiteral("ORDER BY KOD_JV")});
    kartoteka::vZwykleUpdate(updDane, QStringLiteral("JV_PARAGRAFY"),
                             {QStringLiteral("ID"), QStringLiteral("KOD_JV"), QStringLiteral("OPIS"),
                              QStringLiteral("NAZWA"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"),
                              QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")});
    edtKod = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtKod"));
    edtKod->setFixedWidth(80);
    edtNazwa = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtNazwa"));
    new ui::FieldLink(edtKod, dscDane, QStringLiteral("KOD_JV"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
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
    // The header keeps room for the description and the grid's caption.
    pnlGlowka->setMinimumHeight(siatka->sizeHint().height() + 12);
    setFixedSize(540, 540);
    vUstawOkno();
}

TfrmParagrafDane::~TfrmParagrafDane() = default;

void TfrmParagrafDane::vUstawOkno()
{
    if (dmMain) {
        dmMain->vZainstalujAppMessage();
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->vPodstawMaskaDouble(queDane, QString());
        dmMain->vPodstawMaskaTime(queDane);
    }
    vPokazNowy(false);
    try {
        if (!queDane->active())
            queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    iZapisano = 0;
    edtKod->setMaxLength(4);
    auto *anal = new TfrmParagrafKosztDane(this, QStringLiteral("GEN_JV_PARAGRAFY_KOSZT_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(QStringLiteral("PARAGRAF_ID"), QStringLiteral("PARAGRAF_ID"), 50, false),
                         ui::GridColumn(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 70),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczPozycje(anal);
    bRosnaco = true;
    sSzukana = QStringLiteral("KOD_JV");
    sPolaCheckbox.clear();
    vCzysc();
    iAktywacjaSiatki = -1000;
    pnlTop->hide();
    if (dmMain)
        dmMain->vUpdateSQL(this, anal->queDane->sql());
}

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
    if (frmPozycja) {
        const int iGlowka = bNowy ? 0 : iPobierzID();
        frmPozycja->iIDNadrzedny = iGlowka;
        QStringList &linie = frmPozycja->queDane->sql();
        while (linie.size() < 3)
            linie.append(QString());
        linie[1] = QStringLiteral("WHERE PARAGRAF_ID=") + QString::number(iGlowka) + QLatin1Char(' ');
        frmPozycja->vOdswiez();
        frmPozycja->queDane->first();
    }
}

void TfrmParagrafDane::vPrzedEdycjaPozycji()
{
    if (isVisible() && frmPozycja) {
        frmPozycja->iIDNadrzedny = iPobierzID();
        frmPozycja->vOdswiez();
    }
}

bool TfrmParagrafDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    setFocus();
    ui::FieldLink::updateAll(queDane);
    const kartoteka::BledyKodu b = kartoteka::sprawdzKodINazwe(queDane, QStringLiteral("JV_PARAGRAFY"), QString(), 0, iIDRekordu,
                                                               edtKod, edtNazwa);
    if (b.pierwszy)
        b.pierwszy->setFocus();
    return bPokazBledy(b.iLinia, b.sTekst);
}
