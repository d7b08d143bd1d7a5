/*
 * Computes the algorithms of statements from ledger balances. iWyliczAlgorytmy reads one period's
 * balance rows into Salda, sorts them, loads the algorithms with their components, and then works
 * through the algorithms in the order queAlgorytm gives them. Each component becomes an amount,
 * the parsed formula combines the amounts, and the result goes into one of DMZ's two value tables
 * under the number in the algorithm's symbol. Later algorithms read earlier results back from that
 * table, so the order of the rows is part of the result. Faults in formulas and components are
 * collected in DMZ->bledyObliczen and do not stop the run.
 */
#include "procedurki.h"
#include "tdmz.h"
#include "wzor.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>

namespace zestawienia {

namespace {

const char *const kKolumnySald[kLiczbaKolumn] = {"BO_WN",   "BO_MA",         "MIES_WN",       "MIES_MA",      "NARAST_WN",
                                                 "NARAST_MA", "SALDO_POCZ_WN", "SALDO_POCZ_MA", "SALDO_KON_WN", "SALDO_KON_MA"};

// "A615" → 615, "K012" → 12: the letter and three digits; nothing for any other text.
std::optional<int> numerSymbolu(const QString &sSymbol, QChar litera)
{
    const QString s = sSymbol.trimmed();
    // The length is tested first, so an empty text never reaches s[0]. A small letter in the
    // symbol is accepted: "a007" gives 7.
    if (s.size() != 4 || s[0].toUpper() != litera)
        return std::nullopt;
    // Plain digits 0 to 9 are required, so toInt below sees neither a sign nor a space. The result
    // lies between 0 and 999; the callers refuse 0 themselves.
    for (int i = 1; i < 4; ++i)
        if (s[i].unicode() < '0' || s[i].unicode() > '9')
            return std::nullopt;
    return s.mid(1).toInt();
}

// The mask test on the bytes of an ASCII mask; a multi-byte character of the account then
// counts as several positions, which no mask of ASCII characters and '*' can tell apart
// except by length, so such accounts take the character-wise test.
bool bZgodnaMaskaBajty(const QByteArray &maska, const QByteArray &konto)
{
    for (qsizetype i = 0; i < maska.size(); ++i) {
        const char m = maska[i];
        if (m == '*')
            continue;
        // An account shorter than the mask reads as if filled up with '-': the mask "20*-" takes
        // the account "201".
        const char k = i < konto.size() ? konto[i] : '-';
        if (static_cast<unsigned char>(k) >= 0x80)
            return bZgodnaMaska(QString::fromLatin1(maska), QString::fromUtf8(konto));
        if (m != k)
            return false;
    }
    return true;
}

// One component of an algorithm. A filled sMaska makes it a sum of account balances on the side
// given in sStrona; an empty one makes it the value of the algorithm named in sAlgorytm.
struct Skladnik {
    QString sSkladnik, sMaska, sAlgorytm, sStrona;
};

} // namespace

// Appends without keeping order: uporzadkuj must run after the last row and before the first suma,
// whose binary search relies on sorted rows. An account added twice stays as two rows, and both
// are summed.
void Salda::dodaj(const QString &sKonto, const std::array<sys::Decimal, kLiczbaKolumn> &kolumny)
{
    m_wiersze.push_back({sKonto.toUtf8(), kolumny});
}

void Salda::uporzadkuj()
{
    // Byte order, whatever order the procedure gave: a beginning's accounts are then one run.
    std::sort(m_wiersze.begin(), m_wiersze.end(), [](const Wiersz &a, const Wiersz &b) { return a.konto < b.konto; });
}

int Salda::iKolumna(const QString &sKod)
{
    // Indexes into Wiersz::kolumny, counted from 0: "KW" gives 8, the ninth amount of the balance
    // query. The match is exact, so the code must come trimmed and in capitals.
    static const QHash<QString, int> kody = {
        {QStringLiteral("BW"), 0}, {QStringLiteral("BM"), 1}, {QStringLiteral("MW"), 2}, {QStringLiteral("MM"), 3},
        {QStringLiteral("RW"), 2}, {QStringLiteral("RM"), 3}, {QStringLiteral("NW"), 4}, {QStringLiteral("NM"), 5},
        {QStringLiteral("SW"), 6}, {QStringLiteral("SM"), 7}, {QStringLiteral("KW"), 8}, {QStringLiteral("KM"), 9},
    };
    return kody.value(sKod, -1);
}

// Cuts the mask at its first '*' to get the fixed beginning, jumps to the first account not below
// it, and walks on while the accounts still begin with it. For "20*-1" the run is the accounts
// starting with "20", and the mask test then picks among them. An unknown column gives 0, as does
// a mask that takes no account.
sys::Decimal Salda::suma(const QString &sMaska, int iKolumna) const
{
    sys::Decimal wynik(0, 2);
    if (iKolumna < 0 || iKolumna >= kLiczbaKolumn)
        return wynik;
    const qsizetype gwiazdka = sMaska.indexOf(QLatin1Char('*'));
    const QByteArray poczatek = (gwiazdka < 0 ? sMaska : sMaska.left(gwiazdka)).toUtf8();
    // A mask starting with '*' has no fixed beginning: every row is a candidate.
    auto it = std::lower_bound(m_wiersze.begin(), m_wiersze.end(), poczatek,
                               [](const Wiersz &w, const QByteArray &p) { return w.konto < p; });
    // Without a wildcard every account of the run begins with the whole mask and so matches it.
    const bool bTest = gwiazdka >= 0;
    const QByteArray maska = sMaska.toUtf8();
    // Equal lengths mean that each character of the mask is one byte, which the quicker byte test
    // needs.
    const bool bAscii = maska.size() == sMaska.size();
    for (; it != m_wiersze.end() && it->konto.startsWith(poczatek); ++it) {
        if (bTest && !(bAscii ? bZgodnaMaskaBajty(maska, it->konto) : bZgodnaMaska(sMaska, QString::fromUtf8(it->konto))))
            continue;
        wynik += it->kolumny[std::size_t(iKolumna)];
    }
    return wynik;
}

bool bZgodnaMaska(const QString &sMaska, const QString &sKonto)
{
    QString konto = sKonto;
    // Padding first keeps konto[i] within bounds for each position of the mask.
    if (konto.size() < sMaska.size())
        konto += QString(sMaska.size() - konto.size(), QLatin1Char('-'));
    for (qsizetype i = 0; i < sMaska.size(); ++i)
        if (sMaska[i] != QLatin1Char('*') && sMaska[i] != konto[i])
            return false;
    return true;
}

int iSprawdzWzor(const QString &sWzor)
{
    BladWzoru blad;
    return Wzor::parsuj(sWzor, &blad) ? 1 : 0;
}

QString sBladSkladniWzoru(const QString &sWzor)
{
    BladWzoru blad;
    if (Wzor::parsuj(sWzor, &blad))
        return {};
    if (blad.iZnak > 0)
        return QStringLiteral("znak %1: %2").arg(blad.iZnak).arg(blad.sOpis);
    return blad.sOpis;
}

int iWyliczAlgorytmy(int iRok, int iOkres, int iKsiegowany, const Postep &postep)
{
    if (!DMZ || !dmMain)
        return 0;
    // Cleared before the connection is checked: a run that fails later leaves its table empty
    // rather than filled with an earlier result. The other year's table is kept, but the messages
    // of its run are dropped here, so they have to be read between the two runs.
    DMZ->bledyObliczen.clear();
    const bool bPoprzedni = iRok < 0;
    QMap<int, sys::Decimal> &tabela = bPoprzedni ? DMZ->WartosciAlgorytmowPop : DMZ->WartosciAlgorytmow;
    tabela.clear();
    if (iKsiegowany != 0 && iKsiegowany != 1)
        iKsiegowany = 2;

    fb::Database *db = bPoprzedni ? sesjaMain()->dbPop : sesjaMain()->dbGlowna;
    fb::Transaction *tr = bPoprzedni ? sesjaMain()->tsnPop : sesjaMain()->tsnGlowna;
    if (!db || !tr || !db->connected()) {
        DMZ->bledyObliczen << QStringLiteral("Brak połączenia z bazą poprzedniego roku obrachunkowego.");
        return 0;
    }

    // The balances once for the whole computation.
    Salda salda;
    try {
        fb::Sql s(db, tr);
        // The ten amounts must stand in the order in which iKolumna numbers them, because the loop
        // below stores them by position.
        s.setSql(QStringLiteral("SELECT KONTO, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA, SALDO_POCZ_WN, "
                                "SALDO_POCZ_MA, SALDO_KON_WN, SALDO_KON_MA FROM JV_PREZENTACJA_AGR(?, ?, '', NULL, NULL, NULL)"));
        s.params()[0].setValue(iOkres);
        s.params()[1].setValue(iKsiegowany);
        s.execQuery();
        while (s.open() && !s.eof()) {
            std::array<sys::Decimal, kLiczbaKolumn> k;
            // An empty amount counts 0. Field 0 is the account, hence the shift by one against the
            // indexes of iKolumna.
            for (int i = 0; i < kLiczbaKolumn; ++i)
                k[std::size_t(i)] = s.field(i + 1).isNull() ? sys::Decimal(0, 2) : s.field(i + 1).asDecimal();
            salda.dodaj(s.field(0).asString(), k);
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        DMZ->bledyObliczen << CTeksty::sOpisBledu(e);
        return 0;
    }
    salda.uporzadkuj();

    // The algorithms as the caller opened them, and the components of their sets at once.
    struct Algorytm {
        int id = 0, typ = 0;
        QString sSymbol, sWzor;
    };
    std::vector<Algorytm> algorytmy;
    std::map<int, std::vector<Skladnik>> skladniki;
    try {
        fb::Query *q = DMZ->queAlgorytm;
        // A closed queAlgorytm ends the run with 0 and no message; the caller opens it beforehand
        // on the set wanted.
        if (!q->active())
            return 0;
        q->first();
        while (!q->eof()) {
            algorytmy.push_back({q->fieldByName(QStringLiteral("ID")).asInteger(),
                                 q->fieldByName(QStringLiteral("ID_TYP")).asInteger(),
                                 q->fieldByName(QStringLiteral("SYMBOL")).asString(),
                                 q->fieldByName(QStringLiteral("WZOR")).asString()});
            q->next();
        }
        // The sets found among the algorithms, each once, so the components take one query per set
        // and not one per algorithm.
        QList<int> typy;
        for (const Algorytm &a : algorytmy)
            if (!typy.contains(a.typ))
                typy << a.typ;
        // Definitions are read from the current year's database even when the balances came from
        // the previous year's.
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral("SELECT s.ID_ALGORYTMU, s.SKLADNIK, s.NAZWA_WYSWIETLANA, s.ALGORYTM_SKLADOWY, s.STRONA "
                                "FROM ZE_ALGORYTM_SKLAD s JOIN ZE_ALGORYTM a ON a.ID = s.ID_ALGORYTMU "
                                "WHERE a.ID_TYP = ? ORDER BY s.ID_ALGORYTMU, s.SKLADNIK"));
        for (int typ : typy) {
            s.params()[0].setValue(typ);
            s.execQuery();
            while (s.open() && !s.eof()) {
                skladniki[s.field(0).asInteger()].push_back(
                    {s.field(1).asString(), s.field(2).asString().trimmed(), s.field(3).asString(), s.field(4).asString()});
                s.next();
            }
            s.close();
        }
    } catch (const std::exception &e) {
        DMZ->bledyObliczen << CTeksty::sOpisBledu(e);
        return 0;
    }

    int wynik = 0, iZrobione = 0;
    const int iWszystkie = int(algorytmy.size());
    for (const Algorytm &a : algorytmy) {
        // Told at the start of the next pass because the loop body can end early by continue.
        // Three algorithms report (1, 3), (2, 3) and, after the loop, (3, 3).
        if (postep && iZrobione > 0)
            postep(iZrobione, iWszystkie);
        ++iZrobione;
        std::map<int, sys::Decimal> wartosci;
        for (const Skladnik &s : skladniki[a.id]) {
            sys::Decimal v(0, 2);
            // Without a mask the component points at another algorithm, say "A012", whose value is
            // taken from the table being filled. The table was emptied at the start, so an
            // algorithm that comes later in the row order still counts 0 here.
            if (s.sMaska.isEmpty()) {
                const std::optional<int> n = numerSymbolu(s.sAlgorytm, QLatin1Char('A'));
                if (!n || *n < 1)
                    DMZ->bledyObliczen << QStringLiteral("Nieprawidłowy symbol algorytmu : %1 (składnik %2 wskazuje \"%3\")")
                                              .arg(a.sSymbol, s.sSkladnik, s.sAlgorytm);
                else
                    v = tabela.value(*n, sys::Decimal(0, 4));
            } else {
                const int k = Salda::iKolumna(s.sStrona.trimmed());
                if (k < 0)
                    DMZ->bledyObliczen << QStringLiteral("%1: Błędna nazwa pola STRONA!! %2 (składnik %3)")
                                              .arg(a.sSymbol, s.sStrona, s.sSkladnik);
                else
                    v = salda.suma(s.sMaska, k);
            }
            // The component's own number, 3 for "K003", is the key under which the formula asks
            // for it. A number that occurs twice keeps the last amount, and a component with a
            // faulty side is entered as 0.
            const std::optional<int> n = numerSymbolu(s.sSkladnik, QLatin1Char('K'));
            if (!n || *n < 1 || *n > kSkladnikMax)
                DMZ->bledyObliczen << QStringLiteral("Nieprawidłowy symbol algorytmu : %1 (składnik \"%2\")")
                                          .arg(a.sSymbol, s.sSkladnik);
            else
                wartosci[*n] = v;
        }

        sys::Decimal wartosc(0, 4);
        BladWzoru blad;
        if (std::optional<Wzor> wzor = Wzor::parsuj(a.sWzor, &blad)) {
            // A formula may name a component that was not entered; it counts 0.
            const auto skladnik = [&wartosci](int n) {
                const auto it = wartosci.find(n);
                return it == wartosci.end() ? sys::Decimal(0, 2) : it->second;
            };
            if (std::optional<sys::Decimal> v = wzor->oblicz(skladnik, &blad))
                wartosc = *v;
            else
                DMZ->bledyObliczen << sOpisBledu(a.sSymbol, blad);
        } else {
            DMZ->bledyObliczen << sOpisBledu(a.sSymbol, blad);
        }

        // Checked after the computation, so an algorithm with an unusable symbol still has its
        // other faults reported. A formula fault, in contrast, stores 0 under the number and still
        // makes the result 1.
        const std::optional<int> nr = numerSymbolu(a.sSymbol, QLatin1Char('A'));
        if (!nr || *nr < 1) {
            DMZ->bledyObliczen << QStringLiteral("Nieprawidłowy symbol algorytmu : %1").arg(a.sSymbol);
            continue;
        }
        tabela[*nr] = wartosc;
        wynik = 1;
    }
    if (postep && iWszystkie > 0)
        postep(iWszystkie, iWszystkie);
    return wynik;
}

} // namespace zestawienia
