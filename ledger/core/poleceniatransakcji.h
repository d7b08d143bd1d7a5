#pragma once
// Statements prepared once for one database and one transaction and kept by their text, so a
// writer running the same statements thousands of times in one transaction (a bulk writer's
// document heads and their numbers) pays for each only its execution. They go with their
// transaction or database.

#include <QMetaObject>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

namespace fb {
class Database;
class Sql;
class Transaction;
} // namespace fb

class PoleceniaTransakcji {
public:
    // A statement's rows: of a statement made for them, or of a kept one, which is closed again
    // when the rows go.
    class Wiersze {
    public:
        explicit Wiersze(std::unique_ptr<fb::Sql> wlasne);
        explicit Wiersze(fb::Sql *pozyczone);
        Wiersze(Wiersze &&o) noexcept;
        Wiersze(const Wiersze &) = delete;
        Wiersze &operator=(const Wiersze &) = delete;
        ~Wiersze();
        fb::Sql *operator->() const { return m_s; }
        void reset();

    private:
        std::unique_ptr<fb::Sql> m_wlasne;
        fb::Sql *m_s = nullptr;
    };

    // The kept statements of `db` and `tr`, made at the first call.
    static PoleceniaTransakcji &dla(fb::Database *db, fb::Transaction *tr);

    // Runs `sql` with `wartosci` by position through its kept statement; a kept statement still
    // open (its rows still being read by the caller) is not disturbed: one made for this run runs.
    Wiersze wykonaj(const QString &sql, const QVariantList &wartosci = {});

    ~PoleceniaTransakcji();

private:
    PoleceniaTransakcji(fb::Database *db, fb::Transaction *tr) : m_db(db), m_tr(tr) {}
    fb::Database *m_db;
    fb::Transaction *m_tr;
    std::map<QString, std::unique_ptr<fb::Sql>> m_polecenia;
    QMetaObject::Connection m_zTransakcja, m_zBaza;
};

// Through `polecenia` when given, else through a statement made for this run.
PoleceniaTransakcji::Wiersze wykonaj(fb::Database *db, fb::Transaction *tr, PoleceniaTransakcji *polecenia,
                                     const QString &sql, const QVariantList &wartosci = {});
