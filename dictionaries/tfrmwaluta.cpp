/*
 * Provides the currency list and the record editor behind it. The list creates the editor in
 * vUstawOkno and attaches it with vPodlaczDane; from then on the editor's query is the source of
 * the rows and of the initial order. The editor sets its caption and the record ID in
 * vZerujZapisano, and bSprawdzDane later uses that ID to tell the edited currency from the others.
 * The launchers open the list non-modally, modally, or modally and placed on a given symbol.
 */
#include "tfrmwaluta.h"

#include "pola.h"
#include "tdmkartoteka.h"
#include "uruchamianie.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/dialogparts.h>

#include <QFormLayout>
#include <QToolButton>
#include <QLineEdit>

TfrmWaluta *frmWaluta = nullptr;
TfrmWalutaDane *frmWalutaDane = nullptr;

namespace {
const QString kKlasa = QStringLiteral("TfrmWaluta");
}

TfrmWalutaDane::TfrmWalutaDane(QWidget *owner, const QString &generator)
    : TfrmQZDane(owner, QStringLiteral("TfrmWalutaDane"), generator)
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    if (dmMain)
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // The query is kept as three lines: select, condition, order. The empty middle line holds the
    // place of the condition, and vUstawOkno reads the order by its index, 2, so the positions
    // must not shift.
    queDane->setSql(QStringList{QStringLiteral("SELECT * FROM KL_WALUTY"), QString(), QStringLiteral("ORDER BY SYMBOL")});
    updDane->setTable(TdmMain::tabelaID(QStringLiteral("KL_WALUTY"),
                                        {QStringLiteral("ID"), QStringLiteral("OPIS"), QStringLiteral("SYMBOL")}, true));

    auto *uklad = new QFormLayout(pnlDane);
    edtSymbol = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtSymbol"));
    edtSymbol->setMaxLength(3);
    edtSymbol->setMaximumWidth(60);
    kartoteka::vWielkieLitery(edtSymbol);
    edtOpis = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtOpis"));
    edtOpis->setMaxLength(15);
    edtOpis->setMinimumWidth(200);
    uklad->addRow(QStringLiteral("Symbol"), edtSymbol);
    uklad->addRow(QStringLiteral("Nazwa"), edtOpis);
    new ui::FieldLink(edtSymbol, dscDane, QStringLiteral("SYMBOL"));
    new ui::FieldLink(edtOpis, dscDane, QStringLiteral("OPIS"));
}

TfrmWalutaDane::~TfrmWalutaDane()
{
    if (frmWalutaDane == this)
        frmWalutaDane = nullptr;
}

void TfrmWalutaDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    if (queDane->state() == fb::DataSetState::Insert) {
        setCaption(QStringLiteral("Nowa waluta."));
        // A new row has no stored counterpart, so -1 stands in for its ID and the uniqueness query
        // in bSprawdzDane compares against all stored currencies.
        iIDRekordu = -1;
    } else {
        setCaption(QStringLiteral("Edycja waluty ") + queDane->fieldByName(QStringLiteral("SYMBOL")).asString()
                   + QStringLiteral("."));
        iIDRekordu = iPobierzID();
    }
    if (dmMain && isVisible())
        dmMain->vAddWindowTab(this);
}

bool TfrmWalutaDane::bSprawdzDane()
{
    // A hidden editor passes without any check.
    if (!isVisible())
        return true;
    // The focus leaves the input and the links are updated first, because the checks below read
    // the fields of queDane and not the text in the controls.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(queDane);
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    int iLinie = 1;
    const QString sSymbol = queDane->fieldByName(QStringLiteral("SYMBOL")).asString().trimmed().toUpper();
    if (sSymbol.isEmpty()) {
        sTekst += QStringLiteral("2.Pole SYMBOL nie może być puste!\n");
        edtSymbol->setFocus();
        iLinie = 2;
    } else if (dmMain) {
        // Both sides are compared in capitals, so a stored "eur" blocks a new "EUR". The edited
        // row itself is left out by its ID.
        auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY WHERE UPPER(SYMBOL) = ? AND ID <> ?"),
                                      {sSymbol, iIDRekordu}, false);
        // A count that cannot be read adds no error.
        if (sql && sql->field(0).asInteger() > 0) {
            sTekst += QStringLiteral("2.Pole SYMBOL musi być unikalne!\n");
            edtSymbol->setFocus();
            iLinie = 2;
        }
    }
    return bPokazBledy(iLinie, sTekst);
}

TfrmWaluta::TfrmWaluta(QWidget *owner, bool choice) : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    // Called from a constructor, the virtual call reaches this class's version, not an override in
    // a class derived from it.
    vUstawOkno();
}

TfrmWaluta::~TfrmWaluta()
{
    if (frmWaluta == this)
        frmWaluta = nullptr;
}

TfrmWalutaDane *TfrmWaluta::dane() const
{
    // The cast is unchecked and relies on vUstawOkno attaching a TfrmWalutaDane and nothing else.
    // The result is null when no editor is attached, so callers test it.
    return static_cast<TfrmWalutaDane *>(frmDane.data());
}

void TfrmWaluta::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    setCaption(QStringLiteral("Waluty "));
    auto *edytor = new TfrmWalutaDane(this, QStringLiteral("GEN_KL_WALUTY_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 70),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Nazwa"), 200)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("SYMBOL");
    // Takes "ORDER BY SYMBOL" from the editor's query, in step with the search column and the
    // ascending flag set just above.
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox.clear();
    sTekst.clear();
    sUserTekst.clear();
    vCzysc();
    iAktywacja = -1000;
}

void TdmKartoteka::WalutyMDI(QObject *)
{
    kartoteka::otworz<TfrmWaluta>("WalutyMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::WalutyModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmWaluta>("WalutyModalne", kKlasa, owner, {}, owner, true);
}

void TdmKartoteka::WalutyModalneTekst(QWidget *owner, const QString &sSymbol)
{
    // The callback holds sSymbol by reference, so it is valid only while this call runs and must
    // not be kept for later.
    kartoteka::otworz<TfrmWaluta>("WalutyModalneTekst", kKlasa, owner,
                                  [&](TfrmWaluta *okno) {
                                      if (okno->dane())
                                          kartoteka::vNaWartosci(okno->dane()->queDane, QStringLiteral("SYMBOL"), sSymbol);
                                  },
                                  owner, true);
}
