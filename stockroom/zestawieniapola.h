#pragma once
// What the stock statements' windows share in reading their rows and writing their lines: the
// printouts' number and date formats, field readers that take a missing value as zero, the
// statement opened on the session's company database, the unit factors of a printout and the
// item picker's Polish-ordered cell.

#include "wydrukzestawienia.h"
#include "zestawieniawybor.h"

#include <sys/decimal.h>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTableWidgetItem>
#include <QVariantList>

#include <initializer_list>
#include <memory>

namespace fb {
class Sql;
}

namespace zestawienia::pola {

// The names every statement window's file reads by, taken with `using namespace`.
using sys::Decimal;
using zestawienia::Kolumna;
using zestawienia::Rodzaj;
using zestawienia::Wybor;
using zestawienia::Wydruk;

QString sKwota(const sys::Decimal &d);
QString sCena(const sys::Decimal &d);
QString sIlosc(const sys::Decimal &d);
QString sDzien(const QDate &d);
sys::Decimal dec(const fb::Sql &q, const char *pole, int skala = 2);
QString txt(const fb::Sql &q, const char *pole);
int num(const fb::Sql &q, const char *pole);
QDateTime polnoc(const QDate &d);
std::unique_ptr<fb::Sql> otworz(const QString &sql, const QVariantList &parametry);
QStringList komorki(std::initializer_list<QString> l);

// Unit factors of a printout, each pair asked once; a unit of another family gives 0 after the
// message naming the item and the warehouse, once per row, as the stock printouts do.
class Przeliczniki {
public:
    sys::Decimal ilosc(const sys::Decimal &ilosc, int iMiara, int iMiaraIndeksu, const QString &sIndeks, const QString &sMagazyn);

private:
    QMap<QPair<int, int>, sys::Decimal> m_czynniki;
};

// A text cell of the item picker, ordered as Polish is.
class KomorkaPl : public QTableWidgetItem {
public:
    explicit KomorkaPl(const QString &t) : QTableWidgetItem(t) {}
    bool operator<(const QTableWidgetItem &o) const override;
};

} // namespace zestawienia::pola
