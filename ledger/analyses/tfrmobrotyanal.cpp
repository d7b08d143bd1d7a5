/*
 * Configures the base window TfrmZestawienieJV to list the turnovers and balances of analytic
 * accounts for a period. The constructor sets the captions, messages and columns and then calls
 * vUruchom. The overrides supply the rest: the procedure to select from, the totals panel filled
 * after opening, the lines for the printout and the preview of one account's postings. All of them
 * work on the period, codes and query held by the base class.
 */
#include "tfrmobrotyanal.h"

#include "ledger/core/tdmfinanse.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QToolButton>

TfrmObrotyAnal *frmObrotyAnal = nullptr;

namespace {

// A free function, because its result is needed as a base constructor argument, before any part of
// this object exists.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    o.bPodglad = true;
    o.iStatycznaMax = 250;
    return o;
}

} // namespace

const QStringList &TfrmObrotyAnal::polaSum()
{
    // Built once on first use, so the returned reference stays valid. The order must match the
    // captions in vPoOtwarciu.
    static const QStringList pola{QStringLiteral("BO_WN"),      QStringLiteral("BO_MA"),      QStringLiteral("MIES_WN"),
                                  QStringLiteral("MIES_MA"),    QStringLiteral("NARAST_WN"),  QStringLiteral("NARAST_MA"),
                                  QStringLiteral("SALDO_WN_P"), QStringLiteral("SALDO_MA_P"), QStringLiteral("SALDO_WN_K"),
                                  QStringLiteral("SALDO_MA_K")};
    return pola;
}

TfrmObrotyAnal::TfrmObrotyAnal() : TfrmZestawienieJV(QStringLiteral("TfrmObrotyAnal"), opcje())
{
    setCaption(QStringLiteral(" Zestawienie obrotów kont analitycznych "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie obrotow analitycznych .\n");
    sKomunikatPrzebudowy = QStringLiteral(" Zawężenie w obrotach kont analitycznych -> obroty roczne .\n");
    sKomunikatSortowania = QStringLiteral("frmObrotyAnal->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("KONTO"), QStringLiteral("Symbol"), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 249},
                         {QStringLiteral("BO_WN"), QStringLiteral("BO WN"), 100},
                         {QStringLiteral("BO_MA"), QStringLiteral("BO MA"), 100},
                         {QStringLiteral("MIES_WN"), QStringLiteral("Mies. WN"), 100},
                         {QStringLiteral("MIES_MA"), QStringLiteral("Mies. MA"), 100},
                         {QStringLiteral("NARAST_WN"), QStringLiteral("Obroty WN"), 100},
                         {QStringLiteral("NARAST_MA"), QStringLiteral("Obroty MA"), 100},
                         {QStringLiteral("SALDO_WN_P"), QStringLiteral("Saldo pocz. WN"), 100},
                         {QStringLiteral("SALDO_MA_P"), QStringLiteral("Saldo pocz. MA"), 100},
                         {QStringLiteral("SALDO_WN_K"), QStringLiteral("Saldo kon. WN"), 100},
                         {QStringLiteral("SALDO_MA_K"), QStringLiteral("Saldo kon. MA"), 100},
                         {QStringLiteral("PERSALDO_WN"), QStringLiteral("Persaldo WN"), 100, false},
                         {QStringLiteral("PERSALDO_MA"), QStringLiteral("Persaldo MA"), 100, false},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 75}});
    // Kept last: the messages and columns are set by now, and virtual calls reach this class's
    // overrides, which they would not do from the base constructor.
    vUruchom();
}

TfrmObrotyAnal::~TfrmObrotyAnal()
{
    if (frmObrotyAnal == this)
        frmObrotyAnal = nullptr;
}

QString TfrmObrotyAnal::sWywolanie() const
{
    // The three parameters are named here and have to be bound before opening. SELECT * also
    // brings fields the grid does not list, such as the ID that vPodglad reads.
    return QStringLiteral("SELECT * FROM JV_OBROTY_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)");
}

void TfrmObrotyAnal::vPoOtwarciu()
{
    // Ten captions stand against the ten fields of polaSum by position: the seventh, "Saldo pocz.
    // WN", belongs to SALDO_WN_P. A change to one list needs the same change in the other.
    if (dmFinanse)
        dmFinanse->vZestawieniePodsumowanie(
            pnlSumy, queData,
            QStringLiteral("Bilans WN,Bilans MA,Miesięczne WN,Miesięczne MA,Narast. WN,Narast. MA,Saldo pocz. WN,"
                           "Saldo pocz. MA,Saldo koń. WN,Saldo koń. MA"),
            polaSum().join(QLatin1Char(',')), 75);
}

void TfrmObrotyAnal::vPozycjeWydruku(QStringList &linie) const
{
    // Two separate lines, the period first and iKsieg second.
    linie << QString::number(iOkres) << QString::number(iKsieg);
}

void TfrmObrotyAnal::vPodglad()
{
    // The current account's postings in this window's period and codes; this window stays
    // disabled until they close.
    if (!dmFinanse || !queData->active() || queData->isEmpty())
        return;
    // The account is taken from the current row, hence the test for an empty result above.
    dmFinanse->vTransakcjeKontaModalne(this, iOkres, queData->fieldByName(QStringLiteral("ID")).asInteger(),
                                       queData->fieldByName(QStringLiteral("KONTO")).asString(),
                                       queData->fieldByName(QStringLiteral("NAZWA")).asString(), sTypDok);
}
