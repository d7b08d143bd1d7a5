/*
 * Builds an unopened query and, when the caller passes a place for it, a data source bound to that
 * query; both get the same owner.
 */
#include "nowyzbior.h"

#include <fb/datasource.h>
#include <fb/query.h>

fb::Query *nowyZbior(QObject *wlasciciel, const QString &nazwa, const QStringList &sql, fb::DataSource **zrodlo,
                     const QString &nazwaZrodla)
{
    auto *q = new fb::Query(wlasciciel);
    q->setObjectName(nazwa);
    q->setSql(sql);
    if (zrodlo) {
        *zrodlo = new fb::DataSource(wlasciciel);
        if (!nazwaZrodla.isEmpty())
            (*zrodlo)->setObjectName(nazwaZrodla);
        (*zrodlo)->setDataSet(q);
    }
    return q;
}
