#pragma once
// Field helpers the DOS exchanges share: texts read through the letter standard, values written
// by the type of the file's own field, texts cut to the columns they go to.

#include "corelib/dos/cdoswin.h"

#include <dbf/table.h>
#include <fb/savepoint.h>
#include <sys/decimal.h>
#include <ui/gauge.h>

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace dospola {

// The field's text through the standard, trailing blanks dropped; empty when the file lacks it.
inline QString tekst(const dbf::Table &t, int r, const QString &pole, int iStandart)
{
    return t.hasField(pole) ? CDosWin::sKonwersja(t.raw(r, pole), iStandart) : QString();
}

// A text for a column of that width: NULL when empty.
inline QVariant kolumna(const QString &s, int iSzerokosc)
{
    return s.isEmpty() ? QVariant(QString()) : QVariant(s.left(iSzerokosc));
}

inline QVariant nullGdyPusty(const QString &s, int iSzerokosc)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.left(iSzerokosc));
}

// A name kept in two fields: when the first ends before its width the writer cut it at a blank
// (which the file's padding swallowed), so the blank is put back; a first part that fills its
// field was cut inside a word and joins directly.
inline QString nazwaZDwochPol(const dbf::Table &t, int r, const QString &p1, const QString &p2, int iStandart)
{
    const QString a = tekst(t, r, p1, iStandart), b = tekst(t, r, p2, iStandart);
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    const int i = t.fieldIndex(p1);
    const bool pelne = i >= 0 && a.size() >= t.fields()[i].length;
    return pelne ? a + b : a + QLatin1Char(' ') + b;
}

// Writes a value into the record by the type of the file's field; a field the file lacks is
// left out. Texts go through the standard and are cut to the field.
inline void ustaw(dbf::Table &t, int r, const QString &pole, const QVariant &v, int iStandart)
{
    const int i = t.fieldIndex(pole);
    if (i < 0)
        return;
    const dbf::Field &f = t.fields()[i];
    switch (f.type) {
    case dbf::Type::Numeric:
    case dbf::Type::Float: {
        if (!v.isValid() || v.isNull()) {
            t.setNumber(r, pole, std::nullopt);
        } else if (v.metaType() == QMetaType::fromType<sys::Decimal>()) {
            t.setNumber(r, pole, v.value<sys::Decimal>());
        } else {
            t.setNumber(r, pole, sys::Decimal::parse(v.toString().trimmed()));
        }
        break;
    }
    case dbf::Type::Date: {
        const QDate d = v.metaType() == QMetaType::fromType<QDate>() ? v.toDate() : v.toDateTime().date();
        t.setDate(r, pole, d.isValid() ? std::optional<QDate>(d) : std::nullopt);
        break;
    }
    case dbf::Type::Logical:
        t.setLogical(r, pole, v.isNull() ? std::nullopt : std::optional<bool>(v.toString() == QLatin1String("1") || v.toBool()));
        break;
    default:
        t.setRaw(r, pole, CDosWin::sKonwersjaDos(v.toString(), iStandart));
        break;
    }
}

inline void postepMaks(ui::Gauge *g, int iMax)
{
    if (g) {
        g->setRange(0, qMax(1, iMax));
        g->setValue(0);
    }
}

inline void postep(ui::Gauge *g, int i)
{
    if (g)
        g->setProgress(i);
}

} // namespace dospola
