#pragma once
// The cost-allocation run: every active algorithm, in the order given, becomes one ledger
// document of the period with one one-sided posting per item its positions find. Each
// algorithm's document is written in a transaction of its own, which also carries the mark
// that makes the database skip the transfer rules flagged WYLACZ_5_NA_4: the shared rules are
// never switched off, so a failure, a kill or another user sees them unchanged.

#include <sys/decimal.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace fb {
class Database;
}

namespace rozliczenie {

// One posting the run produced for one position (kept for the printout).
struct CRozlKosztPoz {
    int IdAlgorytmu = 0;
    int Lp = 0;
    QString KontoWejscie;
    QString TypOper;
    // The amount as the position gave it; the adjustment of the totals does not show here.
    sys::Decimal Kwota{0, 2};
    QString KontoWyjscie;
    QString Strona;
    double Licznik = 0;
    double Mianownik = 0;
    double Wskaznik = 0;
    sys::Decimal KwotaRozliczenia{0, 2};
    int IdDekretu = 0;
    double Mnoznik = 1.0;
    sys::Decimal KwotaPodstawy{0, 2};
};

// What one algorithm left: its document (ID -1 when none) and its sums, or why it has none.
struct WynikAlgorytmu {
    int iIdAlgorytmu = 0;
    QString sNazwa;
    int iDokument = -1;
    QString sNumerDok;
    sys::Decimal sumaWn{0, 2};
    sys::Decimal sumaMa{0, 2};
    QString sBlad;
};

struct WynikRozliczenia {
    QList<CRozlKosztPoz> pozycje;
    QList<WynikAlgorytmu> algorytmy;
};

// The last day of the period's month in the fiscal year; the opening period (0) is dated the
// year's first day, so no document falls outside its year.
QDate dDataDokumentu(int iRok, int iOkres);

// The run over the algorithms of the given IDs (inactive ones are passed over) for period
// iOkres of fiscal year iRok. `postep` receives each information line as it is made.
WynikRozliczenia rozliczKoszty(fb::Database *db, const QList<int> &algorytmy, int iOkres, int iRok,
                               const QDateTime &tDataWprowadzenia,
                               const std::function<void(const QString &)> &postep = {});

// The amount as "### ### ##0.00" writes it.
QString sKwota(const sys::Decimal &kwota);

} // namespace rozliczenie

namespace fb {
class Transaction;
}
namespace wydruk401 {
struct Algorytm;
}

namespace rozliczenie {
// What printout 401 shows of a run: the active algorithms with positions, by name, with the
// run's items of each.
QList<wydruk401::Algorytm> daneWydruku(fb::Database *db, fb::Transaction *tr, const QList<CRozlKosztPoz> &pozycje);
} // namespace rozliczenie
