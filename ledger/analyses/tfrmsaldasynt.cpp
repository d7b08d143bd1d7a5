/*
 * Lists the balances of synthetic accounts and shows four column totals beside them. The
 * constructor builds the total fields before it starts the base form with vUruchom, because
 * vPoOtwarciu writes into them once the query is open. The period shown on the printout comes from
 * the current tab of tabTop.
 */
#include "tfrmsaldasynt.h"

#include "ledger/core/tdmfinanse.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QLineEdit>
#include <QTabBar>

TfrmSaldaSynt *frmSaldaSynt = nullptr;

TfrmSaldaSynt::TfrmSaldaSynt() : TfrmZestawienieJV(QStringLiteral("TfrmSaldaSynt"), Opcje{})
{
    setCaption(QStringLiteral(" Zestawienie sald kont syntetycznych "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie sald kont syntetycznych-> obroty roczne .\n");
    sKomunikatPrzebudowy = QStringLiteral(" Salda syntetyczne operacje na liscie kont .\n");
    sKomunikatSortowania = QStringLiteral("frmSaldaSynt->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Konto"), 100},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("SALDO_WN"), QStringLiteral("Saldo WN"), 80},
                         {QStringLiteral("SALDO_MA"), QStringLiteral("Saldo MA"), 80},
                         {QStringLiteral("PERSALDO_WN"), QStringLiteral("Persaldo WN"), 80},
                         {QStringLiteral("PERSALDO_MA"), QStringLiteral("Persaldo MA"), 80},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozr."), 60},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilan."), 60}});
    // The fields come back in the order of these captions, and the indexes 0 to 3 below rely on
    // it; a caption moved here needs its index moved too.
    const QList<QLineEdit *> pola = vPolaSum({QStringLiteral("Saldo WN"), QStringLiteral("Saldo MA"),
                                              QStringLiteral("Persaldo WN"), QStringLiteral("Persaldo MA")},
                                             110);
    edtWN = pola[0];
    edtMA = pola[1];
    edtPerWN = pola[2];
    edtPerMA = pola[3];
    edtWN->setObjectName(QStringLiteral("edtWN"));
    edtMA->setObjectName(QStringLiteral("edtMA"));
    edtPerWN->setObjectName(QStringLiteral("edtPerWN"));
    edtPerMA->setObjectName(QStringLiteral("edtPerMA"));
    // Stands last because virtual calls reach the overrides of this class now, but not while the
    // base constructor runs.
    vUruchom();
}

TfrmSaldaSynt::~TfrmSaldaSynt()
{
    if (frmSaldaSynt == this)
        frmSaldaSynt = nullptr;
}

QString TfrmSaldaSynt::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_SALDA_KONT_SYNTETYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)");
}

// Fills the totals from the opened query; if it is not open, returns before touching the fields.
void TfrmSaldaSynt::vPoOtwarciu()
{
    if (!queData->active())
        return;
    // The columns are named in the same order as the fields in pola, so sumy[0], the total of
    // SALDO_WN, lands in edtWN.
    const QList<sys::Decimal> sumy =
        TdmFinanse::sumyKolumn(queData, {QStringLiteral("SALDO_WN"), QStringLiteral("SALDO_MA"),
                                         QStringLiteral("PERSALDO_WN"), QStringLiteral("PERSALDO_MA")});
    const QList<QLineEdit *> pola{edtWN, edtMA, edtPerWN, edtPerMA};
    // The double bound keeps the loop inside both lists should fewer sums come back than there are
    // fields.
    for (int i = 0; i < pola.size() && i < sumy.size(); ++i)
        pola[i]->setText(TdmFinanse::sKwotaSumy(sumy[i]));
}

void TfrmSaldaSynt::vOpisyWydruku(QStringList &linie) const
{
    // The base lines go first; the period line is appended after them.
    TfrmZestawienieJV::vOpisyWydruku(linie);
    linie << QStringLiteral("Okres do :") + tabTop->tabText(tabTop->currentIndex());
}
