// The analyses' windows that the core's windows open, reached through the hooks the analyses
// set when the library loads (TdmFinanse::vUstawOknaAnaliz), so that the core calls nothing
// above it.
#include "tdmfinanse.h"

#include <QWidget>

namespace {

// Constant-initialised: empty before any library's initialisation sets it.
constinit TdmFinanse::OknaAnaliz g_oknaAnaliz;

} // namespace

void TdmFinanse::vUstawOknaAnaliz(const OknaAnaliz &okna) { g_oknaAnaliz = okna; }

void TdmFinanse::vWykazDekretowModalne(QWidget *wlasciciel, int, const QString &sWarunek, const QString &sOkres,
                                       const QString &sOpisFiltra, fb::Transaction *transakcja)
{
    if (g_oknaAnaliz.wykazDekretow)
        g_oknaAnaliz.wykazDekretow(wlasciciel, sWarunek, sOkres, sOpisFiltra, transakcja);
    else if (wlasciciel)
        wlasciciel->setEnabled(true);
}

void TdmFinanse::vTransakcjeKontaModalne(QWidget *wlasciciel, int iOkres, int iKontoId, const QString &sSymbol,
                                         const QString &sNazwa, const QString &sTypDok)
{
    if (g_oknaAnaliz.transakcjeKonta)
        g_oknaAnaliz.transakcjeKonta(wlasciciel, iOkres, iKontoId, sSymbol, sNazwa, sTypDok);
}

void TdmFinanse::vPrezentacjaKontoModalne(QWidget *wlasciciel, int iKontoId, int, const QString &sSymbol,
                                          const QString &sNazwa, const QString &sTypDok)
{
    if (g_oknaAnaliz.prezentacjaKonto)
        g_oknaAnaliz.prezentacjaKonto(wlasciciel, iKontoId, sSymbol, sNazwa, sTypDok);
}
