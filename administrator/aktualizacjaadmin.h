#pragma once
// The administration database's own upgrade: the scripts T_<digits> compiled into Administrator,
// run in version order from the database's version on. Used at the console's first login and
// by the non-interactive installation.

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// The versions the upgrade scripts bring the database to, in order.
const QStringList &wersjeAktualizacjiAdmin();
// "4.1.12.10" -> "T_411210".
QString sNazwaSkryptuAktualizacjiAdmin(const QString &sWersja);
// Runs every script above sOdWersji on a connection of the server administrator; each statement
// commits on its own and the version record follows each completed script. poKroku hears each
// version reached. Stops at the first failing statement (the next run goes on from the last
// completed version). Returns 1.
int iAktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                         const std::function<void(const QString &)> &poKroku = {});
// The version the database records (AD_PARAMETRY row 0); "4.0.10.01" when it records none.
QString sWersjaBazyAdmin(fb::Database &db, fb::Transaction &tr);
