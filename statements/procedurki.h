#pragma once
// The computation of statement algorithms: every algorithm of the open DMZ->queAlgorytm is
// computed for one period of the current or the previous fiscal year from one call of the
// ledger's presentation procedure, in exact decimals, into DMZ's value tables.

#include <sys/decimal.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace zestawienia {

// Told after each step of a long piece of work: the steps done and the steps in all (a gauge).
using Postep = std::function<void(int iZrobione, int iWszystkie)>;

// The columns a side code names, in the order of kKolumnySald.
constexpr int kLiczbaKolumn = 10;

// The balance rows of one period, indexed by account symbol in byte order, so that all
// accounts with a given beginning are one contiguous run found by binary search.
class Salda {
public:
    struct Wiersz {
        QByteArray konto;
        std::array<sys::Decimal, kLiczbaKolumn> kolumny;
    };

    void dodaj(const QString &sKonto, const std::array<sys::Decimal, kLiczbaKolumn> &kolumny);
    void uporzadkuj();
    int liczbaWierszy() const { return int(m_wiersze.size()); }

    // The column of a side code (MW ... BM, RW as MW, RM as MM); -1 for any other code.
    static int iKolumna(const QString &sKod);
    // The sum of a column over the accounts the mask takes.
    sys::Decimal suma(const QString &sMaska, int iKolumna) const;

private:
    std::vector<Wiersz> m_wiersze;
};

// The account mask test: the account padded with '-' to the mask's length, '*' of the mask
// taking any character, the account's beginning equal to the mask.
bool bZgodnaMaska(const QString &sMaska, const QString &sKonto);

// 1 when the formula is well formed (its values are not looked at), otherwise 0.
int iSprawdzWzor(const QString &sWzor);
// Where and why a formula is not well formed ("znak 9: brak nawiasu zamykającego"); empty
// when it is.
QString sBladSkladniWzoru(const QString &sWzor);

// Computes the algorithms of the open DMZ->queAlgorytm: year selector below 0 the previous
// fiscal year (its connection), otherwise the current one; the period and posting filter as
// the presentation procedure takes them (0 unbooked, 1 booked, 2 all). Faults of single
// algorithms (formula errors, unknown side codes, bad symbols) are gathered in
// DMZ->bledyObliczen, the algorithm counting 0, and the run goes on. Returns 1 when at least
// one algorithm was stored, 0 when there was none or the balances could not be read.
// `postep` is told after each algorithm.
int iWyliczAlgorytmy(int iRok, int iOkres, int iKsiegowany, const Postep &postep = {});

} // namespace zestawienia
