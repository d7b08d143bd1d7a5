#pragma once
// Reads of the VAT library's windows, each in a read-only transaction of its own that ends when
// the read is done: a window reads through here and has nothing of its own to commit.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <fb/transaction.h>

#include <type_traits>

namespace fb {
class Database;
}

namespace odczytvat {

// Read committed, the latest version, no waiting, and no writing.
void vUstawOdczyt(fb::Transaction &tr);

// Every row of the select, its columns as the engine gives them (null as a null QVariant).
// Throws on a database failure.
QList<QVariantList> wiersze(fb::Database *db, const QString &sql, const QVariantList &parametry = {});
// The same rows as texts, as the engine writes each value (a null as an empty text).
QList<QStringList> teksty(fb::Database *db, const QString &sql, const QVariantList &parametry = {});
// The first column of the first row; a null QVariant when the select has no row. Throws on a
// database failure.
QVariant wartosc(fb::Database *db, const QString &sql, const QVariantList &parametry = {});

// Runs f(fb::Transaction *) in a read-only transaction of its own and hands back what it returns.
template <class F>
auto odczyt(fb::Database *db, F &&f)
{
    fb::Transaction tr(db);
    vUstawOdczyt(tr);
    // A read that ran no statement (nothing to look up) never started the transaction.
    auto zakoncz = [&tr] {
        if (tr.inTransaction())
            tr.rollback();
    };
    if constexpr (std::is_void_v<decltype(f(&tr))>) {
        f(&tr);
        zakoncz();
    } else {
        auto w = f(&tr);
        zakoncz();
        return w;
    }
}

} // namespace odczytvat
