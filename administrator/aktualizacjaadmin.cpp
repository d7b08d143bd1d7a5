#include "aktualizacjaadmin.h"

#include "cbaza.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

namespace {

// An upgrade script: every statement is followed by a line "COMMIT;"; each one is executed
// and committed on its own. Throws the first error.
void vWykonajSkryptAktualizacji(fb::Database &db, fb::Transaction &tr, const QStringList &linie)
{
    QStringList instrukcja;
    auto wykonaj = [&] {
        QString tekst = instrukcja.join(QLatin1Char('\n')).trimmed();
        instrukcja.clear();
        if (tekst.endsWith(QLatin1Char(';')))
            tekst.chop(1);
        if (tekst.trimmed().isEmpty())
            return;
        if (!tr.inTransaction())
            tr.start();
        fb::Sql sql(&db, &tr);
        sql.setSql(tekst);
        sql.execQuery();
        sql.close();
        tr.commit();
    };
    for (const QString &linia : linie) {
        if (linia.trimmed().compare(QLatin1String("COMMIT;"), Qt::CaseInsensitive) == 0)
            wykonaj();
        else
            instrukcja << linia;
    }
    wykonaj();
}

} // namespace

const QStringList &wersjeAktualizacjiAdmin()
{
    static const QStringList wersje{
        QStringLiteral("4.0.10.28"), QStringLiteral("4.0.11.06"), QStringLiteral("4.0.11.07"), QStringLiteral("4.0.12.07"),
        QStringLiteral("4.0.12.08"), QStringLiteral("4.1.01.05"), QStringLiteral("4.1.02.26"), QStringLiteral("4.1.03.11"),
        QStringLiteral("4.1.10.22"), QStringLiteral("4.1.12.02"), QStringLiteral("4.1.12.10"), QStringLiteral("4.1.16.26"),
    };
    return wersje;
}

QString sNazwaSkryptuAktualizacjiAdmin(const QString &sWersja)
{
    QString nazwa = sWersja;
    nazwa.remove(QLatin1Char('.'));
    return QStringLiteral("T_") + nazwa;
}

int iAktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                         const std::function<void(const QString &)> &poKroku)
{
    try {
        tr.setActive(false);
        tr.start();
        for (const QString &wersja : wersjeAktualizacjiAdmin()) {
            if (!(wersja > sOdWersji))
                continue;
            QStringList linie;
            if (!CBaza::bWczytajLinie(sNazwaSkryptuAktualizacjiAdmin(wersja), &linie))
                break;
            vWykonajSkryptAktualizacji(db, tr, linie);
            if (tr.inTransaction())
                tr.commit();
            tr.start();
            fb::Sql sql(&db, &tr);
            sql.setSql(QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = :WARTOSC, PAR_STRING = :PAR_STRING WHERE ID = 0"));
            sql.paramByName(QStringLiteral("WARTOSC")).setValue(wersja);
            sql.paramByName(QStringLiteral("PAR_STRING")).setValue(wersja);
            sql.execQuery();
            sql.close();
            tr.commit();
            tr.start();
            if (poKroku)
                poKroku(wersja);
        }
    } catch (const std::exception &) {
        // The version record holds the last version whose script completed; the next run
        // goes on from there.
        try {
            if (tr.inTransaction())
                tr.rollback();
            tr.start();
        } catch (const std::exception &) {
        }
    }
    return 1;
}

QString sWersjaBazyAdmin(fb::Database &db, fb::Transaction &tr)
{
    fb::Sql sql(&db, &tr);
    sql.setSql(QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0"));
    sql.execQuery();
    const QString wersja = sql.eof() || sql.field(0).isNull() ? QStringLiteral("4.0.10.01") : sql.field(0).asString();
    sql.close();
    return wersja;
}
