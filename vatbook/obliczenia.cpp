/*
 * Rounds, formats amounts, works out calendar facts and computes the VAT of a line. Most functions
 * depend on their arguments alone, but bPoprawnaData takes the date format from dmMain when it
 * exists, and iTypRejestru works on the register dataset shared through DM. The functions in
 * namespace vat calculate on integer mantissas with 128-bit intermediates, so binary fractions
 * never enter the amounts.
 */
#include "obliczenia.h"
#include "tdm.h"

#include "corelib/cdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <QLocale>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

struct Miesiac {
    const char *dopelniacz;
    const char *rzymski;
    const char *mianownik;
};

constexpr std::array<Miesiac, 12> kMiesiace = {{
    {"stycznia", "I", "styczeń"},
    {"lutego", "II", "luty"},
    {"marca", "III", "marzec"},
    {"kwietnia", "IV", "kwiecień"},
    {"maja", "V", "maj"},
    {"czerwca", "VI", "czerwiec"},
    {"lipca", "VII", "lipiec"},
    {"sierpnia", "VIII", "sierpień"},
    {"września", "IX", "wrzesień"},
    {"października", "X", "październik"},
    {"listopada", "XI", "listopad"},
    {"grudnia", "XII", "grudzień"},
}};

// February stands at 28; iDniWMiesiacu adds the leap day.
constexpr std::array<int, 12> kDni = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

double dZaokraglij(double dWartosc, int iMiejsca)
{
    return TdmMain::zaokr(dWartosc, iMiejsca);
}

int iRokDaty(const QDateTime &tData)
{
    return tData.isValid() ? tData.date().year() : 0;
}

QString sNazwaMiesiaca(int iMiesiac, QChar cWielkosc, QChar cForma)
{
    if (iMiesiac < 1 || iMiesiac > 12)
        return {};
    const Miesiac &m = kMiesiace[std::size_t(iMiesiac - 1)];
    const char *tekst = cForma == QLatin1Char('1') ? m.dopelniacz : cForma == QLatin1Char('2') ? m.rzymski : m.mianownik;
    QString s = QString::fromUtf8(tekst);
    if (cWielkosc == QLatin1Char('D') && !s.isEmpty())
        s[0] = QLocale(QLocale::Polish).toUpper(s.left(1)).at(0);
    return s;
}

QString sKwota(double dKwota)
{
    // Just an exact zero gives the dots; 0.004 still goes through the number format.
    if (dKwota == 0)
        return QStringLiteral("...  ");
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), dKwota);
}

QString sKwota(const sys::Decimal &kwota)
{
    if (kwota.isZero())
        return QStringLiteral("...  ");
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), kwota);
}

bool bRokPrzestepny(int iRok)
{
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return iRok % 4 == 0 && (iRok % 100 != 0 || iRok % 400 == 0);
}

int iDniWMiesiacu(int iRok, int iMiesiac)
{
    if (iMiesiac < 1 || iMiesiac > 12)
        return 0;
    return kDni[std::size_t(iMiesiac - 1)] + (iMiesiac == 2 && bRokPrzestepny(iRok) ? 1 : 0);
}

bool bPoprawnaData(const QString &sTekst)
{
    // An exception while the format is fetched or the text parsed means "not a date", so callers
    // need no handler of their own.
    try {
        const QString format = dmMain ? dmMain->PobierzFormatDaty() : sys::shortDateFormat();
        const std::optional<QDate> d = sys::parseDate(sTekst.trimmed(), format);
        if (!d || !d->isValid())
            return false;
        return d->year() > 0 && d->month() >= 1 && d->month() <= 12 && d->day() >= 1 &&
               d->day() <= iDniWMiesiacu(d->year(), d->month());
    } catch (const std::exception &) {
        return false;
    }
}

int iTypRejestru(int iRejestr)
{
    // A missing data module gives the same -1 as an unknown register.
    if (!DM)
        return -1;
    fb::Query *q = DM->queRejestry;
    if (!q->active())
        q->open();
    if (!q->locate(QStringLiteral("ID"), iRejestr))
        return -1;
    return q->fieldByName(QStringLiteral("ID_TYPU_REJESTRU")).asInteger();
}

namespace vat {

sys::Decimal kwotaVat(const sys::Decimal &netto, const sys::Decimal &stawka)
{
    // Net at the grosz times the rate: exact, then one rounding after the division by 100.
    const sys::Decimal n = netto.rescaled(2);
    const sys::Decimal r = stawka.rescaled(2);
    const __int128 iloczyn = __int128(n.mantissa()) * r.mantissa();
    // The product must fit 64 bits before it is narrowed for Decimal. Its scale is 6: two decimals
    // from the net, two from the rate and two for the division by 100. Net 0.50 at 23 % is 50 ×
    // 2300 = 115000, that is 0.115000, rounded to 0.12.
    if (iloczyn > INT64_MAX || iloczyn < INT64_MIN)
        throw std::overflow_error("kwota VAT poza zakresem");
    return sys::Decimal(std::int64_t(iloczyn), 6).rescaled(2);
}

sys::Decimal nettoZBrutto(const sys::Decimal &brutto, const sys::Decimal &stawka)
{
    const sys::Decimal b = brutto.rescaled(2);
    const sys::Decimal r = stawka.rescaled(2);
    // gross × 100 / (100 + rate) with the rate in hundredths of a percent.
    const __int128 dzielnik = __int128(10000) + r.mantissa();
    // A rate of -100 % makes the divisor 0; the gross is then returned as the net.
    if (dzielnik == 0)
        return b;
    const __int128 licznik = __int128(b.mantissa()) * 10000;
    __int128 iloraz = licznik / dzielnik;
    const __int128 reszta = licznik % dzielnik;
    const __int128 m = reszta < 0 ? -reszta : reszta;
    const __int128 d = dzielnik < 0 ? -dzielnik : dzielnik;
    // Integer division cuts toward zero, so a remainder of at least half the divisor moves the
    // result one grosz away from zero. Gross 2.00 at 23 %: 2000000 / 12300 = 162, remainder 7400,
    // and 14800 ≥ 12300 gives 1.63. The direction comes from the operands' signs because the
    // quotient itself may be 0.
    if (2 * m >= d)
        iloraz += ((licznik < 0) != (dzielnik < 0)) ? -1 : 1;
    return sys::Decimal(std::int64_t(iloraz), 2);
}

} // namespace vat
