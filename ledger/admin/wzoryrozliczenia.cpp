/*
 * Handles cost-allocation expressions and the account patterns that go with them. Both the check
 * of a whole expression and its evaluation walk the list made by pozycje, so they agree on where a
 * term ends. The check answers with a message, empty for success; the evaluation has no way to
 * report and counts a term it cannot read as 0, so errors show only if the check runs first. The
 * input pattern and the output template share one letter lookup, while the indicator pattern
 * compares character by character. Nothing is kept between calls, and variable values arrive
 * through a callback.
 */
#include "wzoryrozliczenia.h"

#include <QStringList>

namespace rozliczenie {

namespace {

// Q before P, as the algorithms of the older books were written with it.
const QString kLitery = QStringLiteral("ABCDEFGHIJKLMNOQPRSTUVWXYZ");

// Terms and the signs between them; a sign closes the term before it even when it is empty.
QStringList pozycje(const QString &sWzor)
{
    // Terms stand at even places and signs at odd ones: "K1 - K2" gives "K1", "-", "K2", and "-K1"
    // gives "", "-", "K1". The check relies on this to find the sign after an empty term.
    QStringList wynik;
    QString biezacy;
    for (const QChar c : sWzor) {
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            wynik << biezacy << QString(c);
            biezacy.clear();
        } else {
            biezacy += c;
        }
    }
    if (!biezacy.isEmpty())
        wynik << biezacy;
    return wynik;
}

// The digit test comes first because toInt alone would also take a sign or spaces around the
// number. A number too large for int passes that test and is refused by toInt.
bool calkowita(const QString &s, int *wynik)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    bool ok = false;
    *wynik = s.toInt(&ok);
    return ok;
}

// A letter stands for a place in the account, A being the first: in "501-02" E gives '0' and F
// gives '2'. The flag tells the caller when the letter is not in the table or its place is past
// the account's end.
QChar znakLitery(const QString &sKonto, QChar litera, bool *jest)
{
    const int miejsce = int(kLitery.indexOf(litera.toUpper()));
    *jest = miejsce >= 0 && miejsce < sKonto.size();
    return *jest ? sKonto.at(miejsce) : QChar();
}

} // namespace

QString sSprawdzSkladnik(const QString &sSkladnik, int n)
{
    const QString s = sSkladnik.trimmed();
    if (s.isEmpty() || s == QLatin1String("+") || s == QLatin1String("-"))
        return QString();
    const QString reszta = s.mid(1);
    if (s.at(0) == QLatin1Char('K')) {
        int k = 0;
        if (!calkowita(reszta, &k))
            return QStringLiteral("Niepoprawny format kwoty");
        if (k < 0 || k > n)
            return QStringLiteral("Wartość pola przekracza zakres zmiennych");
        return QString();
    }
    if (s.at(0) == QLatin1Char('S')) {
        QString blad;
        // This message is held back, because the order test below returns its own first.
        // "S(1,2,3)" passes the order test and so gets this one.
        if (reszta.count(QLatin1Char(',')) != 1 || reszta.count(QLatin1Char('(')) != 1 || reszta.count(QLatin1Char(')')) != 1)
            blad = QStringLiteral("Niepoprawna ilość przecinków, bądź nawiasów ");
        const int przecinek = int(reszta.indexOf(QLatin1Char(',')));
        // The limits leave at least one character on each side of the comma. In "(1,4)" the comma
        // is at 2 and the size is 5, so 2 is both the lowest and the highest place allowed.
        if (!reszta.startsWith(QLatin1Char('(')) || !reszta.endsWith(QLatin1Char(')')) || przecinek < 2
            || przecinek > reszta.size() - 3)
            return QStringLiteral("Niepoprawna kolejność przecinków i nawiasów!");
        if (!blad.isEmpty())
            return blad;
        int a = 0, b = 0;
        // Bounds that are no whole numbers would have no value in the run: refused here.
        if (!calkowita(reszta.mid(1, przecinek - 1), &a) || !calkowita(reszta.mid(przecinek + 1, reszta.size() - przecinek - 2), &b))
            return QStringLiteral("Niepoprawny format kwoty");
        // Of several failures the last one named here gives the message.
        if (a < 0 || a > n)
            blad = QStringLiteral("Wartość początkowa sumy z poza zakresu danych");
        if (b < 0 || b > n)
            blad = QStringLiteral("Wartość końcowa sumy z poza zakresu danych");
        // With n = 3, S(5,4) fails all three tests and reports this one.
        if (b < a)
            blad = QStringLiteral("Wartość początkowa sumy nie może być większa od końcowej");
        return blad;
    }
    return QString();
}

QString sSprawdzWzor(const QString &sWzor, int n)
{
    static const QString kDozwolone = QStringLiteral("0123456789()+,-KS");
    for (int i = 0; i < sWzor.size(); ++i) {
        const QChar c = sWzor.at(i);
        if (c.isSpace())
            continue;
        if (!kDozwolone.contains(c))
            return QStringLiteral("Znaleziono niedozwolony znak '%1' na pozycji nr %2 S!").arg(c).arg(i + 1);
    }
    const QStringList p = pozycje(sWzor);
    for (int i = 0; i < p.size(); ++i) {
        // "K1+-K2" has its empty term at place 2, and the next entry, "-", goes into the message.
        // A leading sign is refused the same way.
        if (p.at(i).isEmpty())
            return QStringLiteral("Brak składnika przed znakiem '%1'.").arg(p.value(i + 1));
        const QString blad = sSprawdzSkladnik(p.at(i), n);
        if (!blad.isEmpty())
            return blad;
    }
    return QString();
}

double dObliczWzor(const QString &sWzor, const QString &sOperator, double dOperand, const std::function<sys::Decimal(int)> &zmienna)
{
    auto skladnik = [&](const QString &s) -> sys::Decimal {
        int a = 0, b = 0;
        if (s.startsWith(QLatin1Char('K')))
            return calkowita(s.mid(1), &a) ? zmienna(a) : sys::Decimal(0, 2);
        if (s.startsWith(QLatin1Char('S'))) {
            const int przecinek = int(s.indexOf(QLatin1Char(',')));
            // The offsets are one higher than in sSprawdzSkladnik because the S is still in the
            // text: in "S(1,4)" the comma is at 3, giving 1 and 4.
            if (przecinek < 0 || !calkowita(s.mid(2, przecinek - 2), &a) || !calkowita(s.mid(przecinek + 1, s.size() - przecinek - 2), &b))
                return sys::Decimal(0, 2);
            sys::Decimal suma(0, 2);
            // Both bounds are included, so S(2,4) asks for variables 2, 3 and 4.
            for (int i = a; i <= b; ++i)
                suma += zmienna(i);
            return suma;
        }
        return sys::Decimal(0, 2);
    };
    sys::Decimal suma(0, 2);
    QString znak = QStringLiteral("+");
    for (const QString &p : pozycje(sWzor)) {
        if (p == QLatin1String("+") || p == QLatin1String("-")) {
            znak = p;
            continue;
        }
        if (znak == QLatin1String("-"))
            suma -= skladnik(p);
        else
            suma += skladnik(p);
    }
    // The sum stays decimal up to here; only the result and the operator step use floating point.
    double d = suma.toDouble();
    // An operand of 0 means no operator step at all, which also keeps the division from dividing
    // by zero.
    if (dOperand != 0) {
        if (sOperator.trimmed() == QLatin1String("/"))
            d /= dOperand;
        else if (sOperator.trimmed() == QLatin1String("*"))
            d *= dOperand;
    }
    return d;
}

// The first letter picks the kind of amount and the second the side, W or M; any other second
// letter gives 0.
sys::Decimal dWartoscKolumny(const WierszKonta &w, const QString &sTypOper)
{
    const QString t = sTypOper.trimmed().toUpper();
    if (t.size() < 2)
        return sys::Decimal(0, 2);
    const bool bWn = t.at(1) == QLatin1Char('W');
    if (!bWn && t.at(1) != QLatin1Char('M'))
        return sys::Decimal(0, 2);
    switch (t.at(0).unicode()) {
    case 'B': return bWn ? w.boWn : w.boMa;
    case 'K': return bWn ? w.saldoKonWn : w.saldoKonMa;
    case 'M': return bWn ? w.miesWn : w.miesMa;
    case 'N': return bWn ? w.narastWn : w.narastMa;
    // The month's net amount seen from the chosen side: with 100 on Wn and 30 on Ma, RW is 70 and
    // RM is -70.
    case 'R': return bWn ? w.miesWn - w.miesMa : w.miesMa - w.miesWn;
    default: return sys::Decimal(0, 2);
    }
}

bool bKontoWskaznikaPasuje(const QString &sKonto, const QString &sWzor)
{
    for (int i = 0; i < sWzor.size(); ++i) {
        const QChar w = sWzor.at(i);
        // Past the account's end only '*' can match, so "50*" fits "50" but "501" does not.
        // Characters of the account beyond the pattern are not looked at: "50*" fits "501-02" too.
        const QChar k = i < sKonto.size() ? sKonto.at(i) : QLatin1Char('*');
        if (w != QLatin1Char('*') && k != w)
            return false;
    }
    return true;
}

bool bARKSprawdzKONTO(const QString &sKonto, const QString &sWzor)
{
    QString zbudowany;
    for (const QChar c : sWzor) {
        if (c.isDigit() || c == QLatin1Char('-')) {
            zbudowany += c;
        } else if (c.isLetter()) {
            bool jest = false;
            const QChar z = znakLitery(sKonto, c, &jest);
            if (jest)
                zbudowany += z;
        }
    }
    // The empty test is needed because every string contains the empty one. Pattern "501-EF"
    // builds "501-02" from account "501-02" and matches.
    return !zbudowany.isEmpty() && sKonto.contains(zbudowany) && sKonto.size() == sWzor.size();
}

QString sKontoWyjsciowe(const QString &sKonto, const QString &sSzablon)
{
    QString wynik;
    for (const QChar c : sSzablon) {
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('*')) {
            wynik += c;
        } else if (c.isLetter()) {
            // A letter without a character in the account is dropped, so the result can be shorter
            // than the template: from "501-02", "490-EF" gives "490-02" and "490-EG" gives
            // "490-0".
            bool jest = false;
            const QChar z = znakLitery(sKonto, c, &jest);
            if (jest)
                wynik += z;
        }
    }
    return wynik;
}

} // namespace rozliczenie
