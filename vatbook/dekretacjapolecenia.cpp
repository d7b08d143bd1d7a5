/*
 * Each SQL text maps to one fb::Sql, which wykonaj points at the caller's transaction, fills with
 * values by position and executes. Statements belong to a database, so a change of database drops
 * them all.
 */
#include "dekretacjapolecenia.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

PoleceniaDekretacji::PoleceniaDekretacji() = default;

PoleceniaDekretacji::~PoleceniaDekretacji() = default;

PoleceniaTransakcji::Wiersze PoleceniaDekretacji::wykonaj(fb::Database *db, fb::Transaction *tr, const QString &sql,
                                                          const QVariantList &wartosci)
{
    if (m_db != db) {
        m_polecenia.clear();
        m_db = db;
    }
    std::unique_ptr<fb::Sql> &s = m_polecenia[sql];
    if (!s) {
        s = std::make_unique<fb::Sql>(db, tr);
        s->setSql(sql);
    }
    if (s->open())
        return PoleceniaTransakcji::Wiersze(fb::executeQuery(db, tr, sql, wartosci));
    // The statement stays prepared; it runs in the transaction of this invoice.
    s->setTransaction(tr);
    // Made before the execution, so that a failing execQuery also leaves the statement closed for
    // its next use.
    PoleceniaTransakcji::Wiersze w(s.get());
    for (int i = 0; i < wartosci.size(); ++i)
        s->params()[i].setValue(wartosci[i]);
    s->execQuery();
    return w;
}
