#pragma once
// A savepoint inside a transaction, for work that must land whole or not at all while the
// transaction goes on: release() keeps the work done since it was set; anything else
// (rollback(), or the object going away unreleased) undoes that work and only that work.

#include <QString>

namespace fb {

class Transaction;

class Savepoint {
public:
    // Sets the savepoint, starting the transaction when it is not active.
    explicit Savepoint(Transaction &tr);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();
    void rollback();
    bool pending() const { return m_pending; }
    const QString &name() const { return m_name; }

private:
    void run(const QString &statement);
    bool stillOurs() const;

    Transaction &m_tr;
    unsigned m_epoch = 0; // the run of the transaction the savepoint lives in
    QString m_name;
    bool m_pending = false;
};

} // namespace fb
