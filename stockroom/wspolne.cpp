/*
 * Gives the stock windows their common look-ups, unit conversion, month arithmetic and display
 * formats. The look-ups by ID run through wartoscWiersza, which returns an invalid QVariant when
 * there is nothing to read and throws when the query cannot be opened; callers turn the former
 * into an empty text or into a message and 0. The month functions share przesun, and the SERIA
 * functions share one fixed layout of 25 characters. No state is kept between calls.
 */
#include "wspolne.h"

#include <sys/formats.h>
#include <fb/field.h>
#include <fb/query.h>

#include "corelib/cdane.h"

#include <fb/sql.h>
#include <ui/messagebox.h>

#include <array>

namespace {

// One column of one row, looked up by ID with the ID bound as a parameter.
QVariant wartoscWiersza(const QString &sZapytanie, int iId)
{
    // No database, no row and a NULL column all give the same invalid value, so callers cannot
    // tell them apart. Only a failed read throws.
    if (!dmMain)
        return {};
    auto wiersz = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, sZapytanie, {iId}, false);
    if (!wiersz)
        throw std::runtime_error("Błąd odczytu danych magazynowych");
    if (wiersz->eof() || wiersz->field(0).isNull())
        return {};
    return wiersz->field(0).value();
}

QString tekst(const QString &sZapytanie, int iId)
{
    const QVariant v = wartoscWiersza(sZapytanie, iId);
    return v.isValid() ? v.toString() : QString();
}

} // namespace

QString sNazwaIndeksu(int iIdIndeksu)
{
    return tekst(QStringLiteral("select NAZWA from KL_INDEKSY where ID = ?"), iIdIndeksu);
}

QString sNumerMagazynu(int iIdMagazynu)
{
    return tekst(QStringLiteral("select NR_MAGAZYNU from KL_MAGAZYNY where ID = ?"), iIdMagazynu);
}

QString sNazwaMagazynu(int iIdMagazynu)
{
    return tekst(QStringLiteral("select NAZWA_MAGAZYNU from KL_MAGAZYNY where ID = ?"), iIdMagazynu);
}

QString sNumerDokumentuXQ(int iIdDokumentu)
{
    return tekst(QStringLiteral("select NR_DOKUMENTU from XQ_DOKUMENTY where ID = ?"), iIdDokumentu);
}

// The message and the 0 also come when the unit exists but its ID_JM_NADRZ is NULL.
int iJMNadrzedna(int iIdMiary)
{
    const QVariant v = wartoscWiersza(QStringLiteral("select ID_JM_NADRZ from KL_JEDNOSTKI where ID = ?"), iIdMiary);
    if (!v.isValid()) {
        ui::showMessage(QStringLiteral("Brak JM w Slowniku"));
        return 0;
    }
    return v.toInt();
}

// Takes two steps: the item's own unit, then that unit's group. A failure in the first step
// returns at once, so the user sees one message and not two.
int iJMNadrzednaIndeksu(int iIdIndeksu)
{
    const QVariant v = wartoscWiersza(QStringLiteral("select ID_MIARY from KL_INDEKSY where ID = ?"), iIdIndeksu);
    if (!v.isValid()) {
        ui::showMessage(
            QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu"));
        return 0;
    }
    return iJMNadrzedna(v.toInt());
}

// The join lets a row through only when both units have the same group, so units of different
// groups, or without one, give 0. With PRZELICZNIK 1000 for A and 1 for B the factor is 1000, so 2
// in A become 2000 in B. Callers must test for 0 before using the result.
double dPrzelicznikJM(int iMiaraA, int iMiaraB)
{
    if (!dmMain)
        return 0;
    auto wiersz = TdmMain::sqlOtworz(
        dmMain->dbGlowna, dmMain->tsnGlowna,
        QStringLiteral("select a.PRZELICZNIK, b.PRZELICZNIK from KL_JEDNOSTKI a join KL_JEDNOSTKI b "
                       "on b.ID = ? and b.ID_JM_NADRZ = a.ID_JM_NADRZ where a.ID = ?"),
        {iMiaraB, iMiaraA}, false);
    if (!wiersz)
        throw std::runtime_error("Błąd odczytu jednostek miary");
    if (wiersz->eof() || wiersz->field(0).isNull() || wiersz->field(1).isNull())
        return 0;
    const double dB = wiersz->field(1).asFloat();
    // A unit without a size in its group cannot take a quantity.
    if (dB == 0)
        return 0;
    return wiersz->field(0).asFloat() / dB;
}

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool magazyn::bRokPrzestepny(int iRok)
{
    return (iRok % 4 == 0 && iRok % 100 != 0) || iRok % 400 == 0;
}

int magazyn::iDniWMiesiacu(int iRok, int iMiesiac)
{
    static constexpr std::array<int, 12> kDni = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month gives 0 and is never used as an index into the table.
    if (iMiesiac < 1 || iMiesiac > 12)
        return 0;
    return kDni[std::size_t(iMiesiac - 1)] + (iMiesiac == 2 && bRokPrzestepny(iRok) ? 1 : 0);
}

int magazyn::iRokDaty(const QDateTime &tData)
{
    return tData.isValid() ? tData.date().year() : 0;
}

namespace {

// iKrok may only be 1 or -1: crossing the end of a year sets the month to 1 or 12 outright, which
// would be wrong for longer steps.
QDateTime przesun(const QDateTime &tData, int iKrok)
{
    const QDate d = tData.date();
    int iRok = d.year();
    int iMiesiac = d.month() + iKrok;
    if (iMiesiac > 12) {
        iMiesiac = 1;
        ++iRok;
    } else if (iMiesiac < 1) {
        iMiesiac = 12;
        --iRok;
    }
    // 31 January 2024 moved forward gives min(31, 29), so 29 February. Moving back from there
    // gives 29 January: the cut day is not restored.
    const int iDzien = std::min(d.day(), magazyn::iDniWMiesiacu(iRok, iMiesiac));
    return QDateTime(QDate(iRok, iMiesiac, iDzien), QTime(0, 0));
}

} // namespace

QDateTime tNastepnyMiesiac(const QDateTime &tData)
{
    return przesun(tData, 1);
}

QDateTime tPoprzedniMiesiac(const QDateTime &tData)
{
    return przesun(tData, -1);
}

// Pads with zeros, so 5 March 2024 becomes 2024-03-05. The text carries no quotation marks.
QString sDataSQL(const QDate &data)
{
    return QStringLiteral("%1-%2-%3")
        .arg(data.year(), 4, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.day(), 2, 10, QLatin1Char('0'));
}

// Returns an empty text for a month outside 1 to 12, which also protects the s[0] access below.
QString sNazwaMiesiaca(int iMiesiac, char cLitera, int iRodzaj)
{
    static const char *const kDopelniacz[] = {"stycznia", "lutego",   "marca",    "kwietnia", "maja",         "czerwca",
                                              "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
    static const char *const kRzymskie[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    static const char *const kMianownik[] = {"styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czerwiec",
                                             "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    if (iMiesiac < 1 || iMiesiac > 12)
        return {};
    const char *const *lista = iRodzaj == 1 ? kDopelniacz : iRodzaj == 2 ? kRzymskie : kMianownik;
    QString s = QString::fromUtf8(lista[iMiesiac - 1]);
    if (cLitera == 'D')
        s[0] = s[0].toUpper();
    return s;
}

double magazyn::dZaokraglij(double dWartosc, int iMiejsca)
{
    return TdmMain::zaokr(dWartosc, iMiejsca);
}

// The code goes through a local variable, so a caller that does not need it may pass null for
// iBlad.
double dWartoscWyrazenia(const char *sWyrazenie, int *iBlad)
{
    int iKod = 0;
    const double d = TdmMain::wartosc(sWyrazenie, iKod);
    if (iBlad)
        *iBlad = iKod;
    return d;
}

// The date always starts at position 15, whatever the length of the series: "AB12" is followed by
// 11 blanks. sDataWaznosciZPola cuts at the same place, so the widths here and there must change
// together.
QString sSpakujSerie(const QString &sSeria, const QString &sDataWaznosci)
{
    return sSeria.left(12).leftJustified(15, QLatin1Char(' ')) + sDataWaznosci.left(10).leftJustified(10, QLatin1Char(' '));
}

// The padding is not trimmed, so a shorter series comes back with trailing blanks.
QString sSeriaZPola(const QString &sSeriaPola)
{
    return sSeriaPola.left(12);
}

QString sDataWaznosciZPola(const QString &sSeriaPola)
{
    return sSeriaPola.mid(15, 10);
}

// Chooses the format by the start of the field's name, for decimal fields only. ILOSC_X gets three
// decimals, while X_ILOSC falls through to the two decimals of amounts. A query that is null or
// not open is left alone.
void vMaskiMagazynu(fb::Query *q)
{
    if (!q || !q->active())
        return;
    for (int i = 0; i < q->fieldCount(); ++i) {
        fb::Field *f = q->field(i);
        if (f->type() != fb::FieldType::Decimal)
            continue;
        const QString sNazwa = f->fieldName().toUpper();
        if (sNazwa.startsWith(QLatin1String("ILOSC")) || sNazwa == QLatin1String("MINIMUM")) {
            f->displayFormat = QStringLiteral("### ### ##0.000");
            f->editFormat = QStringLiteral("#0.000");
        } else if (sNazwa.startsWith(QLatin1String("PRZELICZNIK"))) {
            f->displayFormat = QStringLiteral("##0.0000");
            f->editFormat = QStringLiteral("#0.0000");
        } else {
            f->displayFormat = QStringLiteral("### ### ### ##0.00");
            f->editFormat = QStringLiteral("#0.00");
        }
    }
    if (dmMain)
        dmMain->vPodstawMaskaTime(q);
}

QString sLiczba(const sys::Decimal &d, int iMiejsca)
{
    return sys::formatDecimal(d, iMiejsca);
}
