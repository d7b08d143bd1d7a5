/*
 * Saves, computes, extends, deletes and books budget reports in one of two table pairs chosen by
 * m_iRodzaj. The methods that write hand their statements as a lambda to vJedenKawalekRB, which
 * runs them under a savepoint and then commits, so a method that returns has its work committed.
 * Results leave the lambda through captured locals such as iNowy, returned only after the commit.
 * The transaction stays usable between calls because the commit retains its context.
 */
#include "zapissprawozdaniarb.h"

#include <fb/database.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDateTime>
#include <QVariant>

#include <functional>

namespace {

// The piece under a savepoint, committed retaining; a failure rolls the piece back and is thrown.
void vJedenKawalekRB(fb::Transaction *tr, const std::function<void()> &praca)
{
    // An exception from the work or from the release skips commitRetaining, so nothing is
    // committed then. On success the commit covers the whole transaction, including changes the
    // caller made in it beforehand.
    fb::Savepoint sp(*tr);
    praca();
    sp.release();
    tr->commitRetaining();
}

} // namespace

ZapisSprawozdaniaRB::ZapisSprawozdaniaRB(fb::Database *db, fb::Transaction *tr, int iRodzaj) : m_db(db), m_tr(tr), m_iRodzaj(iRodzaj) {}

// Any value other than 0 selects the RB28 table, as do the generator and procedure choices below.
QString ZapisSprawozdaniaRB::sTabela(int iRodzaj)
{
    return iRodzaj == 0 ? QStringLiteral("JV_SPRAW_RB27") : QStringLiteral("JV_SPRAW_RB28");
}

int ZapisSprawozdaniaRB::iZapisz(int iId, int iOkres, const QString &sNazwa, const QDate &tPowstania, const QStringList &kolumny,
                            const Kwoty &pozycje)
{
    const QString sTab = sTabela(m_iRodzaj);
    const QDateTime tData(tPowstania, QTime(0, 0));
    int iNowy = iId;
    vJedenKawalekRB(m_tr, [&] {
        // The number is drawn before the insert because the line updates further down need it as
        // well. Generators work outside transaction control, so a piece that is rolled back leaves
        // a gap in the numbering.
        if (iId <= 0) {
            fb::Sql g(m_db, m_tr);
            g.setSql(m_iRodzaj == 0 ? QStringLiteral("SELECT GEN_ID(GEN_JV_SPRAW_RB27_ID, 1) FROM RDB$DATABASE")
                                    : QStringLiteral("SELECT GEN_ID(GEN_JV_SPRAW_RB28_ID, 1) FROM RDB$DATABASE"));
            g.execQuery();
            iNowy = g.field(0).asInteger();
            g.close();
            fb::executeImmediate(*m_db, *m_tr,
                                 QStringLiteral("INSERT INTO ") + sTab +
                                     QStringLiteral(" (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY, PARAMETRY) "
                                                    "VALUES (?, ?, ?, ?, 0, NULL)"),
                                 {iNowy, iOkres, sNazwa, tData});
        } else {
            fb::executeImmediate(*m_db, *m_tr,
                                 QStringLiteral("UPDATE ") + sTab +
                                     QStringLiteral(" SET ID_OKRESU = ?, NAZWA = ?, DATA_POWSTANIA = ? WHERE ID = ?"),
                                 {iOkres, sNazwa, tData, iId});
        }
        // PLAN is a reserved word in Firebird and must be quoted. The names become part of the
        // statement text, so callers must pass known column names only, and at least one when
        // there are lines. For PLAN and a column X the list reads "PLAN" = ?, X = ?.
        QStringList ustaw;
        for (const QString &k : kolumny)
            ustaw << (k == QLatin1String("PLAN") ? QStringLiteral("\"PLAN\"") : k) + QStringLiteral(" = ?");
        const QString sUpdate = QStringLiteral("UPDATE ") + sTab + QStringLiteral("_POZ SET ") + ustaw.join(QStringLiteral(", ")) +
                                QStringLiteral(" WHERE ID = ? AND ID_SPRAW = ?");
        for (const auto &p : pozycje) {
            // Values are bound by position: the amounts first, then the line's ID and the
            // report's. Each line therefore needs exactly as many amounts as there are columns, in
            // the same order.
            QVariantList w;
            for (const sys::Decimal &d : p.second)
                w << QVariant::fromValue(d);
            w << p.first << iNowy;
            fb::executeImmediate(*m_db, *m_tr, sUpdate, w);
        }
    });
    return iNowy;
}

int ZapisSprawozdaniaRB::iWylicz(int iId, int iOkres, const QStringList &teksty, const QString &sParametry)
{
    int iWiersze = 0;
    vJedenKawalekRB(m_tr, [&] {
        fb::Sql s(m_db, m_tr);
        s.setSql(m_iRodzaj == 0 ? QStringLiteral("SELECT PARAGRAF FROM JV_SPRAWOZDANIE_RB27(?, ?, ?, ?, ?, ?)")
                                : QStringLiteral("SELECT PARAGRAF FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"));
        s.params()[0].setValue(iId);
        s.params()[1].setValue(iOkres);
        // The texts follow the two IDs, 2 + 4 = 6 parameters for RB27 and 2 + 5 = 7 for RB28. A
        // text absent from the list is passed as an empty string, and a longer one is cut to 512
        // characters.
        for (int k = 0; k < (m_iRodzaj == 0 ? 4 : 5); ++k)
            s.params()[2 + k].setValue(teksty.value(k).left(512));
        s.execQuery();
        // The procedure writes the lines while it is read: every row is fetched before the commit.
        while (s.open() && !s.eof()) {
            ++iWiersze;
            s.next();
        }
        s.close();
        // Stored in the same piece as the computed lines, so a failure here undoes those lines too
        // and the parameters kept always belong to them.
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE ") + sTabela(m_iRodzaj) + QStringLiteral(" SET PARAMETRY = ? WHERE ID = ?"),
                             {sParametry, iId});
    });
    return iWiersze;
}

int ZapisSprawozdaniaRB::iDodajPozycje(int iId, const QString &sKlasyfikacja, const QString &sDzial, const QString &sParagraf)
{
    int iPozycja = 0;
    vJedenKawalekRB(m_tr, [&] {
        fb::Sql g(m_db, m_tr);
        g.setSql(m_iRodzaj == 0 ? QStringLiteral("SELECT GEN_ID(GEN_JV_SPRAW_RB27_POZ_ID, 1) FROM RDB$DATABASE")
                                : QStringLiteral("SELECT GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1) FROM RDB$DATABASE"));
        g.execQuery();
        iPozycja = g.field(0).asInteger();
        g.close();
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("INSERT INTO ") + sTabela(m_iRodzaj) +
                                 QStringLiteral("_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF) VALUES (?, ?, ?, ?, ?, NULL)"),
                             {iPozycja, iId, sKlasyfikacja.left(30), sDzial.left(10), sParagraf.left(10)});
    });
    return iPozycja;
}

void ZapisSprawozdaniaRB::vUsunPozycje(int iId, int iPozycja)
{
    vJedenKawalekRB(m_tr, [&] {
        // Both IDs must match, so a line number belonging to another report deletes nothing.
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("DELETE FROM ") + sTabela(m_iRodzaj) + QStringLiteral("_POZ WHERE ID = ? AND ID_SPRAW = ?"),
                             {iPozycja, iId});
    });
}

void ZapisSprawozdaniaRB::vUsun(int iId)
{
    vJedenKawalekRB(m_tr, [&] {
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("DELETE FROM ") + sTabela(m_iRodzaj) + QStringLiteral(" WHERE ID = ?"), {iId});
    });
}

void ZapisSprawozdaniaRB::vZaksieguj(int iId)
{
    vJedenKawalekRB(m_tr, [&] {
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE ") + sTabela(m_iRodzaj) + QStringLiteral(" SET ZAKSIEGOWANY = 1 WHERE ID = ?"),
                             {iId});
    });
}
