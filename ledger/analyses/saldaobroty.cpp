// The launchers of the balance and turnover windows.
#include "ledger/core/otworzokno.h"
#include "ledger/core/tdmfinanse.h"

#include "tfrmobrotyanal.h"
#include "tfrmobrotysynt.h"
#include "tfrmsaldaanal.h"
#include "tfrmsaldasynt.h"
#include "tfrmsaldomiesiac.h"

void TdmFinanse::vSaldaKontSyntetycznychMDI(QObject *)
{
    vOtworzOkno<TfrmSaldaSynt>(QStringLiteral("TfrmSaldaSynt"), QStringLiteral("vSaldaKontSyntetycznychMDI"),
                                      frmSaldaSynt, [] { return new TfrmSaldaSynt; });
}

void TdmFinanse::vSaldaKontAnalitycznychMDI(QObject *)
{
    vOtworzOkno<TfrmSaldaAnal>(QStringLiteral("TfrmSaldaAnal"), QStringLiteral("vSaldaKontAnalitycznychMDI"),
                                      frmSaldaAnal, [] { return new TfrmSaldaAnal; });
}

void TdmFinanse::vObrotyKontSyntetycznychMDI(QObject *)
{
    vOtworzOkno<TfrmObrotySynt>(QStringLiteral("TfrmObrotySynt"), QStringLiteral("vObrotyKontSyntetycznychMDI"),
                                       frmObrotySynt, [] { return new TfrmObrotySynt; });
}

// The TfrmObrotyAnal constructor ends with vUruchom, and its destructor clears frmObrotyAnal when
// the pointer still names that window.
void TdmFinanse::vObrotyKontAnalitycznychMDI(QObject *)
{
    vOtworzOkno<TfrmObrotyAnal>(QStringLiteral("TfrmObrotyAnal"), QStringLiteral("vObrotyKontAnalitycznychMDI"),
                                       frmObrotyAnal, [] { return new TfrmObrotyAnal; });
}

// The three values reach the window only through its constructor. If vOtworzOkno does not run the
// lambda, this method applies them to nothing.
void TdmFinanse::vSaldoMiesiacMDI(QObject *, const QString &sStart, const QString &sKoniec, int iOkres)
{
    // This lambda captures by reference, unlike the others here, which capture nothing. It has to
    // run before this method returns: iOkres is a local copy that is gone afterwards, so the
    // lambda must not be stored for later use.
    vOtworzOkno<TfrmSaldoMiesiac>(QStringLiteral("TfrmSaldoMiesiac"), QStringLiteral("vSaldoMiesiacMDI"),
                                         frmSaldoMiesiac,
                                         [&] { return new TfrmSaldoMiesiac(sStart, sKoniec, iOkres); });
}
