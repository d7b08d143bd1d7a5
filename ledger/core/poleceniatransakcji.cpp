/*
 * Keeps prepared statements in one process-wide list, an entry for each pair of database and
 * transaction. The entry prepares a text at its first use and afterwards only binds and runs it.
 * The rows' holder closes a kept statement when it goes, which frees it for the next run, so
 * holders should be short-lived.
 */
#include "poleceniatransakcji.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QObject>

#include <algorithm>
#include <vector>

PoleceniaTransakcji::Wiersze::Wiersze(std::unique_ptr<fb::Sql> wlasne) : m_wlasne(std::move(wlasne)), m_s(m_wlasne.get()) {}

PoleceniaTransakcji::Wiersze::Wiersze(fb::Sql *pozyczone) : m_s(pozyczone) {}

PoleceniaTransakcji::Wiersze::Wiersze(Wiersze &&o) noexcept : m_wlasne(std::move(o.m_wlasne)), m_s(o.m_s)
{
    // Otherwise the moved-from holder would close the statement whose rows the new one is reading.
    o.m_s = nullptr;
}

PoleceniaTransakcji::Wiersze::~Wiersze()
{
    reset();
}

void PoleceniaTransakcji::Wiersze::reset()
{
    // A borrowed statement is closed but stays prepared; an owned one is destroyed.
    if (m_s && !m_wlasne)
        m_s->close();
    m_wlasne.reset();
    m_s = nullptr;
}

namespace {

std::vector<std::unique_ptr<PoleceniaTransakcji>> &wszystkie()
{
    static std::vector<std::unique_ptr<PoleceniaTransakcji>> lista;
    return lista;
}

} // namespace

PoleceniaTransakcji &PoleceniaTransakcji::dla(fb::Database *db, fb::Transaction *tr)
{
    auto &lista = wszystkie();
    for (const auto &p : lista)
        if (p->m_db == db && p->m_tr == tr)
            return *p;
    std::unique_ptr<PoleceniaTransakcji> p(new PoleceniaTransakcji(db, tr));
    // The statements go before their transaction or database does.
    PoleceniaTransakcji *klucz = p.get();
    // Finds the entry by address, which moving its unique_ptr into the list does not change.
    auto usun = [klucz] {
        std::erase_if(wszystkie(), [klucz](const std::unique_ptr<PoleceniaTransakcji> &x) { return x.get() == klucz; });
    };
    p->m_zTransakcja = QObject::connect(tr, &QObject::destroyed, usun);
    p->m_zBaza = QObject::connect(db, &QObject::destroyed, usun);
    lista.push_back(std::move(p));
    return *lista.back();
}

PoleceniaTransakcji::~PoleceniaTransakcji()
{
    // A connection left behind could later erase another entry made at the same address.
    QObject::disconnect(m_zTransakcja);
    QObject::disconnect(m_zBaza);
}

PoleceniaTransakcji::Wiersze PoleceniaTransakcji::wykonaj(const QString &sql, const QVariantList &wartosci)
{
    std::unique_ptr<fb::Sql> &s = m_polecenia[sql];
    if (!s) {
        s = std::make_unique<fb::Sql>(m_db, m_tr);
        s->setSql(sql);
    }
    if (s->open())
        return Wiersze(fb::executeQuery(m_db, m_tr, sql, wartosci));
    // The rows' holder closes the statement whatever the run throws.
    Wiersze w(s.get());
    for (int i = 0; i < wartosci.size(); ++i)
        s->params()[i].setValue(wartosci[i]);
    s->execQuery();
    return w;
}

PoleceniaTransakcji::Wiersze wykonaj(fb::Database *db, fb::Transaction *tr, PoleceniaTransakcji *polecenia,
                                     const QString &sql, const QVariantList &wartosci)
{
    if (polecenia)
        return polecenia->wykonaj(sql, wartosci);
    return PoleceniaTransakcji::Wiersze(fb::executeQuery(db, tr, sql, wartosci));
}
