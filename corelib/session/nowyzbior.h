#pragma once
// The datasets of the data modules: a query named as the module's member, with its statement
// and, where a grid or a control shows it, its data source.

#include <QString>
#include <QStringList>

class QObject;

namespace fb {
class DataSource;
class Query;
} // namespace fb

// A query owned by `wlasciciel` named `nazwa`, holding `sql`. With `zrodlo`, also a data source
// over it, named `nazwaZrodla` when one is given.
fb::Query *nowyZbior(QObject *wlasciciel, const QString &nazwa, const QStringList &sql = {}, fb::DataSource **zrodlo = nullptr,
                     const QString &nazwaZrodla = {});
