#include "tfrmsaldaanal.h"

#include <ui/dbgrid.h>

TfrmSaldaAnal *frmSaldaAnal = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    return o;
}

} // namespace

TfrmSaldaAnal::TfrmSaldaAnal() : TfrmZestawienieJV(QStringLiteral("TfrmSaldaAnal"), opcje())
{
    setCaption(QStringLiteral(" Zestawienie sald kont analitycznych "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie sald kont analitycznych -> obroty roczne .\n");
    sKomunikatPrzebudowy = QStringLiteral("frmSaldaAnal->actSQL(...) \n\n");
    sKomunikatSortowania = QStringLiteral("frmSaldaAnal->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("KONTO"), QStringLiteral("Symbol"), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("SALDO_WN"), QStringLiteral("Saldo WN"), 90},
                         {QStringLiteral("SALDO_MA"), QStringLiteral("Saldo MA"), 90},
                         {QStringLiteral("PERSALDO_WN"), QStringLiteral("Persaldo WN"), 90},
                         {QStringLiteral("PERSALDO_MA"), QStringLiteral("Persaldo MA"), 90},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 75}});
    vUruchom();
}

TfrmSaldaAnal::~TfrmSaldaAnal()
{
    if (frmSaldaAnal == this)
        frmSaldaAnal = nullptr;
}

QString TfrmSaldaAnal::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_SALDA_KONT_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)");
}
