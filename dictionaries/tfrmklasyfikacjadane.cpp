/*
 * Builds the shared part of an editor that shows a classification row's code and name above a grid
 * of its lower-level positions. A derived class hands its positions' editor to vUstawPozycje,
 * which opens the row's dataset and prepares the grid, and vPokazPozycje then narrows that editor
 * to the current row. The three names given to the constructor make the code table-independent:
 * they feed the condition on the positions and the check in bSprawdzDane.
 */
#include "tfrmklasyfikacjadane.h"

#include "paragrafy.h"

#include "corelib/cdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QLabel>
#include <QLineEdit>

TfrmKlasyfikacjaDane::TfrmKlasyfikacjaDane(QWidget *owner, const QString &sKlasa, const QString &generator,
                                           const QString &sTabela, const QString &sPoleNadrzedne, const QString &sPolePozycji)
    : TfrmQZDaneGrid(owner, sKlasa, generator), m_sTabela(sTabela), m_sPoleNadrzedne(sPoleNadrzedne),
      m_sPolePozycji(sPolePozycji)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    edtKod = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtKod"));
    edtKod->setFixedWidth(80);
    edtNazwa = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtNazwa"));
    new ui::FieldLink(edtKod, dscDane, QStringLiteral("KOD_JV"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
}

TfrmKlasyfikacjaDane::~TfrmKlasyfikacjaDane() = default;

// The label has no parent, so the caller must place it in a layout or widget that takes ownership.
QLabel *TfrmKlasyfikacjaDane::etykieta(const QString &t, bool bPodkreslona)
{
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setUnderline(bPodkreslona);
    l->setFont(f);
    return l;
}

void TfrmKlasyfikacjaDane::vUstawPozycje(TfrmQZDane *pozycje)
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
        // A failed open is reported and the setup goes on, so the window still gets its columns
        // and positions' editor.
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    iZapisano = 0;
    edtKod->setMaxLength(4);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(m_sPolePozycji, m_sPolePozycji, 50, false),
                         ui::GridColumn(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 70),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczPozycje(pozycje);
    bRosnaco = true;
    sSzukana = QStringLiteral("KOD_JV");
    sPolaCheckbox.clear();
    vCzysc();
    iAktywacjaSiatki = -1000;
    pnlTop->hide();
    if (dmMain)
        dmMain->vUpdateSQL(this, pozycje->queDane->sql());
}

// The positions are selected by a condition on the column naming this row: ID 7 gives a condition
// ending in "=7". A new row has no stored ID yet, so 0 is used. The parent ID and the condition
// must both be set before vOdswiez re-reads the positions.
void TfrmKlasyfikacjaDane::vPokazPozycje(bool bNowy)
{
    if (!frmPozycja)
        return;
    const int iGlowka = bNowy ? 0 : iPobierzID();
    frmPozycja->iIDNadrzedny = iGlowka;
    vUstawWarunekPozycji(m_sPolePozycji + QLatin1Char('=') + QString::number(iGlowka));
    frmPozycja->vOdswiez();
    frmPozycja->queDane->first();
}

// Hands the positions' editor the current row's ID again before a position is edited, so that it
// works under this row's key.
void TfrmKlasyfikacjaDane::vPrzedEdycjaPozycji()
{
    if (isVisible() && frmPozycja) {
        frmPozycja->iIDNadrzedny = iPobierzID();
        frmPozycja->vOdswiez();
    }
}

bool TfrmKlasyfikacjaDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    // Focus leaves the field being edited and updateAll moves pending text into the dataset; the
    // check below reads queDane, so it would otherwise see old values.
    setFocus();
    ui::FieldLink::updateAll(queDane);
    // At the top level the parent column is empty and 0 stands for the parent ID.
    const kartoteka::BledyKodu b = kartoteka::sprawdzKodINazwe(queDane, m_sTabela, m_sPoleNadrzedne,
                                                               m_sPoleNadrzedne.isEmpty() ? 0 : iIDNadrzedny, iIDRekordu,
                                                               edtKod, edtNazwa);
    if (b.pierwszy)
        b.pierwszy->setFocus();
    return bPokazBledy(b.iLinia, b.sTekst);
}
