/*
 * Fills in a statement window whose base supplies the query, grid and totals panel. The
 * constructor hands over options, messages, grid columns and the starting order, then starts the
 * base with vUruchom. Below the grid stand six figures of the current row. Two paths refresh them,
 * a data change signalled by dscData and the hook vPoOtwarciu, and both end in vPokazBiezacy,
 * which reads queData afresh and keeps no copy of its own.
 */
#include "tfrmobrotysynt.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QLineEdit>

TfrmObrotySynt *frmObrotySynt = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    o.bLiniaWarunku = true;
    o.iStatycznaMax = 100;
    return o;
}

// Paired by position with the titles given to vPolaSum in the constructor: index 0 is NARAST_WN
// under "Narastające WN", index 5 SALDO_MA_K under "Saldo końcowe MA". Reordering one list alone
// would show figures under wrong titles.
const QStringList kPolaBiezace{QStringLiteral("NARAST_WN"),  QStringLiteral("NARAST_MA"),
                               QStringLiteral("SALDO_WN_P"), QStringLiteral("SALDO_MA_P"),
                               QStringLiteral("SALDO_WN_K"), QStringLiteral("SALDO_MA_K")};

} // namespace

TfrmObrotySynt::TfrmObrotySynt() : TfrmZestawienieJV(QStringLiteral("TfrmObrotySynt"), opcje())
{
    setCaption(QStringLiteral(" Zestawienie obrotów kont syntetycznych "));
    setMinimumSize(900, 600);
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie obroty syntetycznych-> obroty roczne .\n");
    sKomunikatPrzebudowy = QStringLiteral(" Otwarcie prezentacji stanów -> obroty roczne .\n");
    sKomunikatSortowania = QStringLiteral("frmObrotySynt->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Konto"), 80},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("SALDO_WN_K"), QStringLiteral("Saldo kon. WN"), 100},
                         {QStringLiteral("SALDO_MA_K"), QStringLiteral("Saldo kon. MA"), 100},
                         {QStringLiteral("SALDO_WN_P"), QStringLiteral("Saldo pocz. WN"), 100},
                         {QStringLiteral("SALDO_MA_P"), QStringLiteral("Saldo pocz. MA"), 100},
                         {QStringLiteral("BO_WN"), QStringLiteral("BO WN"), 100},
                         {QStringLiteral("BO_MA"), QStringLiteral("BO MA"), 100},
                         {QStringLiteral("MIES_WN"), QStringLiteral("Mies. WN"), 100},
                         {QStringLiteral("MIES_MA"), QStringLiteral("Mies. MA"), 100},
                         {QStringLiteral("NARAST_WN_B_BO"), QStringLiteral("Narast. WN bez BO"), 115},
                         {QStringLiteral("NARAST_MA_B_BO"), QStringLiteral("Narast. MA bez BO"), 115},
                         {QStringLiteral("NARAST_WN"), QStringLiteral("Narast. WN"), 100},
                         {QStringLiteral("NARAST_MA"), QStringLiteral("Narast. MA"), 100},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 75}});
    edtBiezace = vPolaSum({QStringLiteral("Narastające WN"), QStringLiteral("Narastające MA"),
                           QStringLiteral("Saldo początkowe WN"), QStringLiteral("Saldo początkowe MA"),
                           QStringLiteral("Saldo końcowe WN"), QStringLiteral("Saldo końcowe MA")},
                          120);
    pnlSumy->setObjectName(QStringLiteral("pnlInfo"));
    // The changed field is ignored: whatever changed, all the figures are read again.
    connect(dscData, &fb::DataSource::dataChanged, this, [this](fb::Field *) { vPokazBiezacy(); });
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY KONTO");
    // Stays last, so that the columns, messages and order set above are in place when the base
    // starts. The base constructor has finished by now, so virtual calls made from here reach this
    // class's overrides.
    vUruchom();
}

TfrmObrotySynt::~TfrmObrotySynt()
{
    // The query closes while the window's children go: no row display after this.
    disconnect(dscData, nullptr, this, nullptr);
    // The global pointer is cleared just when it names this window; another instance it may point
    // to stays reachable.
    if (frmObrotySynt == this)
        frmObrotySynt = nullptr;
}

QString TfrmObrotySynt::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)");
}

void TfrmObrotySynt::vPoOtwarciu()
{
    vPokazBiezacy();
}

void TfrmObrotySynt::vPokazBiezacy()
{
    // Both bof and eof hold at once when the result has no rows. With a closed or empty query each
    // edit is blanked, so figures of an earlier row don't linger; a column that findField doesn't
    // find blanks its edit in the same way.
    const bool bWiersz = queData->active() && !(queData->bof() && queData->eof());
    for (int i = 0; i < edtBiezace.size() && i < kPolaBiezace.size(); ++i) {
        fb::Field *pole = bWiersz ? queData->findField(kPolaBiezace[i]) : nullptr;
        edtBiezace[i]->setText(pole ? sKwota(pole->value()) : QString());
    }
}
