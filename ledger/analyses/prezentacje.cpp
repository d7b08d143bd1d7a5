// The launchers of the year presentation, the aggregated presentation, the journals and the
// budget statement.
#include "ledger/core/otworzokno.h"
#include "ledger/core/tdmfinanse.h"

#include "tfrmdzienniki.h"
#include "tfrmprezentacjaagrfast.h"
#include "tfrmprezentacjabudzet.h"
#include "tfrmprezentacjafast.h"
#include "tfrmprezentacjarok.h"
#include "tfrmprezentacjastanow.h"
#include "tfrmprezentacjazadanie.h"
#include "tfrmsprawrb.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

#include <functional>


// Each launcher here passes vOtworzOkno the window type, the class name and launcher name as text,
// the global pointer of that window and a lambda that creates it. The QObject argument is unnamed,
// so the caller's object has no effect on what opens.
void TdmFinanse::vPrezentacjaAgrFastMDI(QObject *)
{
    vOtworzOkno<TfrmPrezentacjaAgrFast>(QStringLiteral("TfrmPrezentacjaAgrFast"), QStringLiteral("vPrezentacjaAgrFastMDI"),
                                    frmPrezentacjaAgrFast, [] { return new TfrmPrezentacjaAgrFast(nullptr); });
}

// The lambda only describes how to build the window; whether and when it runs is left to
// vOtworzOkno.
void TdmFinanse::vPrezentacjaStanowRokMDI(QObject *)
{
    vOtworzOkno<TfrmPrezentacjaRok>(QStringLiteral("TfrmPrezentacjaRok"), QStringLiteral("vPrezentacjaStanowRokMDI"),
                                frmPrezentacjaRok, [] { return new TfrmPrezentacjaRok; });
}

void TdmFinanse::vDziennikiMDI(QObject *)
{
    // Running this lambda already reads the database: the TfrmDzienniki constructor looks up the
    // last closed month, opens its postings and fills the tabs and the code list. The destructor
    // of that window sets frmDzienniki back to null, so the pointer handed over here does not
    // outlive it.
    vOtworzOkno<TfrmDzienniki>(QStringLiteral("TfrmDzienniki"), QStringLiteral("vDziennikiMDI"), frmDzienniki,
                           [] { return new TfrmDzienniki; });
}

void TdmFinanse::vPrezentacjaBudzetMDI(QObject *)
{
    // The two names are plain text that the compiler does not compare with the type or the method,
    // so a rename has to change them by hand.
    vOtworzOkno<TfrmPrezentacjaBudzet>(QStringLiteral("TfrmPrezentacjaBudzet"), QStringLiteral("vPrezentacjaBudzetMDI"),
                                   frmPrezentacjaBudzet, [] { return new TfrmPrezentacjaBudzet(nullptr); });
}

void TdmFinanse::vSprawozdanieRBMDI(QObject *)
{
    vOtworzOkno<TfrmSprawRB>(QStringLiteral("TfrmSprawRB"), QStringLiteral("vSprawozdanieRBMDI"), frmSprawRB,
                         [] { return new TfrmSprawRB; });
}

void TdmFinanse::vPrezentacjaStanowMDI(QObject *)
{
    vOtworzOkno<TfrmPrezentacjaStanow>(QStringLiteral("TfrmPrezentacjaStanow"), QStringLiteral("vPrezentacjaStanowMDI"),
                                   frmPrezentacjaStanow, [] { return new TfrmPrezentacjaStanow; });
}

void TdmFinanse::vPrezentacjaFastMDI(QObject *)
{
    vOtworzOkno<TfrmPrezentacjaFast>(QStringLiteral("TfrmPrezentacjaFast"), QStringLiteral("vPrezentacjaFastMDI"),
                                     frmPrezentacjaFast, [] { return new TfrmPrezentacjaFast(nullptr); });
}

void TdmFinanse::vPrezentacjaZadanieMDI(QObject *)
{
    vOtworzOkno<TfrmPrezentacjaZadanie>(QStringLiteral("TfrmPrezentacjaZadanie"), QStringLiteral("vPrezentacjaZadanieMDI"),
                                        frmPrezentacjaZadanie, [] { return new TfrmPrezentacjaZadanie(nullptr); });
}
