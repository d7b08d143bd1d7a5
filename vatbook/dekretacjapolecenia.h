#pragma once
// The invoice posting's own statements, prepared once for a database and kept by their text
// across the transactions of a batch: each invoice is posted in a transaction of its own, and
// what it reads (the invoice, its lines, the register's templates, the receipts) is read anew
// in that transaction through a statement prepared at the first invoice. Only the preparing is
// kept, never what the statements read.

#include "ledger/core/poleceniatransakcji.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

namespace fb {
class Database;
class Sql;
class Transaction;
} // namespace fb

class PoleceniaDekretacji {
public:
    PoleceniaDekretacji();
    ~PoleceniaDekretacji();
    PoleceniaDekretacji(const PoleceniaDekretacji &) = delete;
    PoleceniaDekretacji &operator=(const PoleceniaDekretacji &) = delete;

    // Runs `sql` with `wartosci` by position in `tr` through its kept statement of `db` (another
    // database forgets the kept ones); a kept statement whose rows are still being read is not
    // disturbed: one made for this run runs. The rows close the statement when they go.
    PoleceniaTransakcji::Wiersze wykonaj(fb::Database *db, fb::Transaction *tr, const QString &sql,
                                         const QVariantList &wartosci = {});

private:
    QPointer<fb::Database> m_db;
    std::map<QString, std::unique_ptr<fb::Sql>> m_polecenia;
};
