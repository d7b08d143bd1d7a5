/*
 * Looks up one account by its id and fills the address lines from the counterparty joined to it. A
 * missing connection throws; an id with no row returns an Adresat whose strings are all empty.
 */
#include "adresat.h"

#include <fb/field.h>
#include <fb/query.h>

#include <stdexcept>

namespace listy {

Adresat adresat(fb::Database *db, fb::Transaction *tr, int iKonto)
{
    if (!db || !tr)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    Adresat a;
    fb::Query q(db, tr);
    // SLOWNIK_NALEZY is tested in the join and not in the where clause, so an account bound to
    // something else still returns its row and konto is filled.
    q.setSql(QStringList{
        QStringLiteral("select a.id as kontr_id,a.pelna,a.kod_poczt,a.miejscowosc,a.ulica,a.budynek,a.lokal,"
                       "b.nazwa_wyswietlana,b.nazwa"),
        QStringLiteral("from jv_plankont b left join kl_kontakt a on a.id=b.slownik_id and b.slownik_nalezy=2"),
        QStringLiteral("where b.id=:KONTO")});
    q.paramByName(QStringLiteral("KONTO")).setValue(iKonto);
    q.open();
    if (q.eof())
        return a;
    auto t = [&q](const char *pole) { return q.fieldByName(QString::fromLatin1(pole)).asString(); };
    // An account bound to no counterparty has no addressee to print.
    if (!q.fieldByName(QStringLiteral("KONTR_ID")).isNull()) {
        a.nazwa = t("PELNA");
        a.miasto = t("KOD_POCZT") + QStringLiteral("   ") + t("MIEJSCOWOSC");
        a.ulica = t("ULICA") + QStringLiteral("   ") + t("BUDYNEK");
        // Street Polna, building 5 and flat 3 give "Polna   5/3"; a null LOKAL leaves "Polna   5".
        if (!q.fieldByName(QStringLiteral("LOKAL")).isNull())
            a.ulica += QLatin1Char('/') + t("LOKAL");
    }
    a.konto = t("NAZWA_WYSWIETLANA") + QString(10, QLatin1Char(' ')) + t("NAZWA");
    return a;
}

} // namespace listy
