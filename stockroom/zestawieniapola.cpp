/*
 * Turns query fields into values and values into the text of a statement's lines. Rows come from a
 * query opened by otworz, dec and num read a null number as zero, and the format helpers fix the
 * decimal places before applying their mask. Przeliczniki remembers factors between calls, so one
 * object has to serve the whole printout for that to help.
 */
#include "zestawieniapola.h"

#include "wspolne.h"

#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QCollator>
#include <QLocale>

using sys::Decimal;

namespace zestawienia::pola {

QString sKwota(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), d.rescaled(2));
}

QString sCena(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2));
}

QString sIlosc(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.###"), d.rescaled(3));
}

QString sDzien(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

Decimal dec(const fb::Sql &q, const char *pole, int skala)
{
    // The scale shapes only the zero that replaces a null; a filled field keeps the scale
    // asDecimal gives it.
    const fb::SqlField f = q.fieldByName(QLatin1String(pole));
    return f.isNull() ? Decimal(0, skala) : f.asDecimal();
}

QString txt(const fb::Sql &q, const char *pole)
{
    return q.fieldByName(QLatin1String(pole)).asString().trimmed();
}

int num(const fb::Sql &q, const char *pole)
{
    const fb::SqlField f = q.fieldByName(QLatin1String(pole));
    return f.isNull() ? 0 : f.asInteger();
}

QDateTime polnoc(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

std::unique_ptr<fb::Sql> otworz(const QString &sql, const QVariantList &parametry)
{
    // Callers must test the result, which is null while there is no main module.
    if (!dmMain)
        return nullptr;
    return CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, parametry, true);
}

QStringList komorki(std::initializer_list<QString> l)
{
    return QStringList(l);
}

Decimal Przeliczniki::ilosc(const Decimal &ilosc, int iMiara, int iMiaraIndeksu, const QString &sIndeks, const QString &sMagazyn)
{
    // The pair is directional: (2, 5) and (5, 2) are separate entries with their own factors.
    const auto klucz = qMakePair(iMiara, iMiaraIndeksu);
    auto it = m_czynniki.find(klucz);
    if (it == m_czynniki.end())
        it = m_czynniki.insert(klucz, iMiara == iMiaraIndeksu ? Decimal(1, 0)
                                                              : Decimal::fromDouble(dPrzelicznikJM(iMiara, iMiaraIndeksu), 4));
    // A zero factor is remembered too, so later rows skip the lookup but still show the message.
    if (it->isZero()) {
        ui::showMessage(QStringLiteral("Indeks : ") + sIndeks + QStringLiteral(" Mag. ") + sMagazyn +
                        QStringLiteral("\nJednostki miary nie są tego samego typu !\nPrzelicznie ilości dla tego indeksu nie "
                                       "jest możliwe"));
        return Decimal(0, 4);
    }
    // With a factor of 12, a quantity of 2.5 gives 30.0000.
    return (ilosc * *it).rescaled(4);
}

bool KomorkaPl::operator<(const QTableWidgetItem &o) const
{
    // Built on the first comparison and then reused, since a sort calls this operator many times.
    static const QCollator kolator = [] {
        QCollator k(QLocale(QLocale::Polish, QLocale::Poland));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return kolator.compare(text(), o.text()) < 0;
}

} // namespace zestawienia::pola
