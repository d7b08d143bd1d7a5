// Checks and repairs of the books for the administrator's control tab. Each operation reads
// what it compares in one set-based pass and writes its findings as lines; what it changes
// lands in one piece of work of the engine's transaction, so a failure or a killed process
// leaves the books as they were.

#include "ledger/core/cjvadmin.h"

#include "ledger/core/cjv.h"

#include <fb/database.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QHash>
#include <QListWidget>
#include <QProgressBar>
#include <functional>

namespace {

// The mask can be replaced by the caller; the unsettled-against-balance lines of
// vKontrolaRozrachunkow() pass a shorter one.
QString zl(const sys::Decimal &d, const QString &maska = QStringLiteral("### ### ### ##0.00"))
{
    return sys::formatNumber(maska, d);
}

// A NULL in the database shows as [] in a line, which keeps it apart from a stored zero.
QString zwykly(const fb::SqlField &f) { return f.isNull() ? QString() : f.asString(); }

// The range is changed only when maksimum is given and is at least 0..1, as Qt treats 0..0 as a
// busy indicator. The parent is repainted at once because the checks run without returning to the
// event loop.
void ustaw(QProgressBar *p, int wartosc, int maksimum = -1)
{
    if (!p)
        return;
    if (maksimum >= 0)
        p->setRange(0, qMax(maksimum, 1));
    p->setValue(wartosc);
    if (p->parentWidget())
        p->parentWidget()->repaint();
}

// The list is optional: without one the operation does its work and its lines are dropped.
void dopisz(QListWidget *lista, const QStringList &linie)
{
    if (lista)
        lista->addItems(linie);
}

} // namespace

namespace {

// The operation's lines reach the list only with its work: after a failure the list says
// that nothing was changed, not what would have been.
void wJednejPracy(QListWidget *lista, fb::Transaction *tr, bool bZatwierdz,
                  const std::function<QString(const std::exception &)> &tekstBledu,
                  const std::function<void(QStringList &)> &praca)
{
    // The lines are gathered here and not added to the list directly, because a late failure would
    // otherwise leave reports of repairs that did not stay.
    QStringList linie;
    try {
        fb::Savepoint punkt(*tr);
        praca(linie);
        // Reached only when praca returned without throwing. An operation that wants to survive a
        // single failure, such as one refused document, must therefore catch it itself under a
        // savepoint of its own.
        punkt.release();
        // With bZatwierdz false the work stays uncommitted in the transaction, and the caller
        // decides whether to keep it.
        if (bZatwierdz)
            tr->commitRetaining();
    } catch (const std::exception &e) {
        dopisz(lista, {QStringLiteral("Operacja nie powiodła się, niczego nie zmieniono."), tekstBledu(e)});
        return;
    }
    dopisz(lista, linie);
}

} // namespace

// Compares the sums stored in each document with those of its postings, for balance and
// off-balance accounts separately, then writes the posting sums back. A document whose debit and
// credit postings differ is reported too, but rewriting its sums does not make it balance.
void CJVAdmin::vKontrolaDokumentow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    // wJednejPracy() is a free function and sTekstBledu() belongs to this object, so the error
    // text is passed in as a callback.
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        // A posting counts only when both its account ids name rows of the chart (the
        // placeholder 0 included), on the side whose id is above 0. The postings are summed in
        // one pass with the chart hashed, and every document meets its sums in one grouping of
        // the sums and the documents, so a document no counted posting reaches comes with no
        // sums (its own must be 0) and no document is looked up twice: an outer join would work
        // the sums out again for every document.
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT D.ID, COALESCE(D.NUMER_DOK, ''), COALESCE(R.NAZWA, ''), D.SUMA_WINIEN, D.SUMA_MA, D.SUMA_WINIEN_P, D.SUMA_MA_P, "
            "D.KOMPLETNY, COALESCE(D.SYSTEMOWY, 0), COALESCE(S.WN, 0), COALESCE(S.MA, 0), COALESCE(S.WN_P, 0), COALESCE(S.MA_P, 0), "
            "S.N, COALESCE(R.ZAKSIEGOWANY, 0) "
            "FROM (SELECT U.ID, SUM(U.WN), SUM(U.MA), SUM(U.WN_P), SUM(U.MA_P), SUM(U.N) FROM ("
            "  SELECT K.ID_DOKUMENTU, "
            "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, K.KWOTA, 0)), "
            "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, K.KWOTA, 0)), "
            "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)), "
            "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)), COUNT(*) "
            "  FROM JV_DEKRETY K JOIN JV_PLANKONT W ON W.ID + 0 = K.ID_KONTO_WN + 0 JOIN JV_PLANKONT M ON M.ID + 0 = K.ID_KONTO_MA + 0 "
            "  GROUP BY K.ID_DOKUMENTU "
            "  UNION ALL SELECT D.ID, CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), "
            "  CAST(NULL AS NUMERIC(18,2)), 0 FROM JV_DOKUMENTY D) U (ID, WN, MA, WN_P, MA_P, N) GROUP BY U.ID) "
            "  S (ID, WN, MA, WN_P, MA_P, N) JOIN JV_DOKUMENTY D ON D.ID + 0 = S.ID "
            "LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = D.ID_OKRESU "
            "WHERE COALESCE(S.WN, 0) <> COALESCE(S.MA, 0) OR D.SUMA_WINIEN IS DISTINCT FROM COALESCE(S.WN, 0) "
            "OR D.SUMA_MA IS DISTINCT FROM COALESCE(S.MA, 0) OR D.SUMA_WINIEN_P IS DISTINCT FROM COALESCE(S.WN_P, 0) "
            "OR D.SUMA_MA_P IS DISTINCT FROM COALESCE(S.MA_P, 0) "
            "OR (COALESCE(D.SYSTEMOWY, 0) = 0 AND S.N > 0 AND D.KOMPLETNY IS DISTINCT FROM IIF(S.WN = S.MA, 1, 0)) "
            "ORDER BY 1"));
        // Holds the values to be stored, taken from the postings, and not those found in the
        // document.
        struct Dokument {
            int id;
            QString numer, okres;
            sys::Decimal wn, ma, wnP, maP;
            QVariant kompletny;
            bool bZamkniety;
        };
        QList<Dokument> doPoprawy;
        ustaw(postep, 0, 1);
        for (; !s->eof(); s->next()) {
            const QString numer = s->field(1).asString(), okres = QStringLiteral(" Okres=[") + s->field(2).asString() + QLatin1Char(']');
            const sys::Decimal wn = s->field(9).asDecimal(), ma = s->field(10).asDecimal(), wnP = s->field(11).asDecimal(),
                               maP = s->field(12).asDecimal();
            // A stored NULL counts as different even from 0, matching the IS DISTINCT FROM tests
            // of the query. Comparing the value alone would leave rows the query returned without
            // a line.
            auto rozne = [&](int i, const sys::Decimal &d) { return s->field(i).isNull() || s->field(i).asDecimal() != d; };
            // Also true for stored 100.00 and 90.00 with postings of 100.00 and 90.00: the sums
            // agree, but the document is out of balance. The empty string after each finding makes
            // a blank line in the list.
            if (wn != ma || rozne(3, wn) || rozne(4, ma))
                linie << numer + QStringLiteral(" WN=[") + zwykly(s->field(3)) + QStringLiteral("] MA=[") + zwykly(s->field(4))
                             + QLatin1Char(']') + okres
                      << QString();
            if (rozne(5, wnP))
                linie << numer + QStringLiteral(" - POZABILANSOWE WN DOK=[") + zwykly(s->field(5)) + QStringLiteral("] z DEKRETÓW=[")
                             + zl(wnP) + QStringLiteral("] ") + okres
                      << QString();
            if (rozne(6, maP))
                linie << numer + QStringLiteral(" - POZABILANSOWE MA DOK=[") + zwykly(s->field(6)) + QStringLiteral("] z DEKRETÓW=[")
                             + zl(maP) + QStringLiteral("] ") + okres
                      << QString();
            // Completeness is judged only for documents that are not system ones and have at least
            // one counted posting. The others keep the KOMPLETNY value they hold, although it
            // passes through the same UPDATE.
            const bool bPostingi = s->field(13).asInteger() > 0 && s->field(8).asInteger() == 0;
            QVariant kompletny = s->field(7).value();
            if (bPostingi) {
                // Complete means equal balance-sheet sides; off-balance amounts have no part in
                // it.
                const int iKompletny = wn == ma ? 1 : 0;
                if (s->field(7).isNull() || s->field(7).asInteger() != iKompletny)
                    linie << numer + QStringLiteral(" - KOMPLETNY=[") + zwykly(s->field(7)) + QStringLiteral("] przy stronach WN=[")
                                 + zl(wn) + QStringLiteral("] MA=[") + zl(ma) + QLatin1Char(']') + okres
                          << QString();
                kompletny = iKompletny;
            }
            doPoprawy.append({s->field(0).asInteger(), numer, s->field(2).asString(), wn, ma, wnP, maP, kompletny,
                              s->field(14).asInteger() != 0});
        }
        // The reading ends before the first update, since the updates change the table it reads
        // from.
        s.reset();
        // The stored sums follow the postings again; a closed month's documents are left to
        // its guard, which refuses them.
        ustaw(postep, 0, int(doPoprawy.size()));
        int i = 0;
        for (const Dokument &d : doPoprawy) {
            try {
                // A savepoint for each document inside the one for the whole operation: a refused
                // update ends in a line of its own, and the documents corrected before it stay
                // corrected.
                fb::Savepoint dokument(*m_tr);
                fb::executeImmediate(*m_db, *m_tr,
                                     QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = ?, SUMA_MA = ?, SUMA_WINIEN_P = ?, "
                                                    "SUMA_MA_P = ?, KOMPLETNY = ? WHERE ID = ?"),
                                     {QVariant::fromValue(d.wn), QVariant::fromValue(d.ma), QVariant::fromValue(d.wnP),
                                      QVariant::fromValue(d.maP), d.kompletny, d.id});
                dokument.release();
                linie << QStringLiteral("Poprawiono sumy dokumentu ") + d.numer + QStringLiteral(" Okres=[") + d.okres + QLatin1Char(']');
            } catch (const std::exception &e) {
                // simplified() folds a database message of several lines into one, so that it
                // takes one row of the list.
                linie << QStringLiteral("Nie poprawiono dokumentu ") + d.numer + QStringLiteral(" Okres=[") + d.okres
                             + QStringLiteral("]: ") + sTekstBledu(e).simplified();
            }
            ustaw(postep, ++i);
        }
        if (doPoprawy.isEmpty())
            linie << QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy");
    });
}

// Puts the settlement items in step with the postings in four stages: empty amounts, items without
// a matching posting, amounts missing on a settlement account, and a last comparison of unsettled
// amounts with balances that only reports. iZmiany counts findings over all stages and decides on
// the closing line.
void CJVAdmin::vKontrolaRozrachunkow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        // One pass finds what the writes would touch; in books in order nothing is written.
        auto z = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM(IIF(KWOTA_WN IS NULL, 1, 0)), 0), COALESCE(SUM(IIF(KWOTA_MA IS NULL, 1, 0)), 0) "
            "FROM JV_ROZRACHUNKI WHERE KWOTA_WN IS NULL OR KWOTA_MA IS NULL OR (KWOTA_WN = 0 AND KWOTA_MA = 0)"));
        // Each row is counted once, whatever is wrong with it. An item with NULL and 50.00 is
        // counted and kept with 0 and 50.00; one with NULL on both sides is counted, becomes 0 and
        // 0 and is then deleted.
        int iZmiany = z->field(0).asInteger();
        const bool bPusteWn = z->field(1).asInteger() > 0, bPusteMa = z->field(2).asInteger() > 0;
        z.reset();
        // The NULLs must become 0 before the DELETE, because KWOTA_WN = 0 is not true for a NULL
        // and such rows would stay.
        if (bPusteWn)
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_WN = 0 WHERE KWOTA_WN IS NULL"));
        if (bPusteMa)
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_ROZRACHUNKI SET KWOTA_MA = 0 WHERE KWOTA_MA IS NULL"));
        if (iZmiany > 0)
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("DELETE FROM JV_ROZRACHUNKI WHERE KWOTA_WN = 0 AND KWOTA_MA = 0"));
        linie << QStringLiteral("Wykonano sprawdzenie rozrachunków pod względem kwot zerowych.") << QString();

        // Items left behind by a posting that is gone or no longer stands on their account.
        {
            // IS DISTINCT FROM makes the comparison hold for NULL accounts as well. Items with no
            // posting ID at all are not touched by this stage.
            const QString sObce = QStringLiteral(
                " FROM JV_ROZRACHUNKI R LEFT JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
                "WHERE R.ID_DEKRET IS NOT NULL AND (D.ID IS NULL OR (R.ID_KONTO IS DISTINCT FROM D.ID_KONTO_WN "
                "AND R.ID_KONTO IS DISTINCT FROM D.ID_KONTO_MA))");
            auto o = fb::executeQuery(m_db, m_tr,
                                      QStringLiteral("SELECT R.ID, R.ID_DEKRET, COALESCE(R.RACH_PAR, ''), R.KWOTA_WN, R.KWOTA_MA, "
                                                     "COALESCE(R.KLUCZ, 0)") + sObce + QStringLiteral(" ORDER BY R.ID"));
            QVariantList usun;
            for (; !o->eof(); o->next()) {
                // A settled item is reported but kept: deleting it would take its amount out of
                // the sums that vKontrolaKluczy() expects to balance under one key.
                const bool bRozliczony = o->field(5).asInteger() > 0;
                linie << QStringLiteral("Rozrachunek %1 (rach. %2, WN=[%3] MA=[%4]) nie odpowiada swojemu dekretowi %5%6")
                             .arg(o->field(0).asString(), o->field(2).asString(), zl(o->field(3).asDecimal()),
                                  zl(o->field(4).asDecimal()), o->field(1).asString(),
                                  bRozliczony ? QStringLiteral(" i jest rozliczony: pozostawiono go.") : QStringLiteral(": usunięto go."));
                if (!bRozliczony)
                    usun << o->field(0).value();
                // Kept items count too, so the closing line does not say that all was in order.
                ++iZmiany;
            }
            o.reset();
            // Deleted only after the query is closed. For a posting moved from account A to
            // account B, the unsettled item on A goes here, and the next stage finds B short of
            // the full amount and adds an item there.
            for (const QVariant &id : usun)
                fb::executeImmediate(*m_db, *m_tr, QStringLiteral("DELETE FROM JV_ROZRACHUNKI WHERE ID = ?"), {id});
        }

        // Each settlement side of a posting against the items on that side's account: a
        // posting with settlement accounts on both sides has one item a side.
        // The items of a side are found along their posting's index only ("+ 0" keeps the
        // engine off the account's index, whose lists are long); the chart is hashed.
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT ID, STRONA, SYMBOL, ROZNICA FROM ("
            "SELECT K.ID, 1 AS STRONA, COALESCE(K.NAZWA_WN, '') AS SYMBOL, COALESCE(K.KWOTA, 0) - COALESCE((SELECT SUM(R.KWOTA_WN) "
            "  FROM JV_ROZRACHUNKI R WHERE R.ID_DEKRET = K.ID AND R.ID_KONTO + 0 = K.ID_KONTO_WN), 0) AS ROZNICA "
            "FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_WN + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0 "
            "UNION ALL "
            "SELECT K.ID, 0, COALESCE(K.NAZWA_MA, ''), COALESCE(K.KWOTA, 0) - COALESCE((SELECT SUM(R.KWOTA_MA) "
            "  FROM JV_ROZRACHUNKI R WHERE R.ID_DEKRET = K.ID AND R.ID_KONTO + 0 = K.ID_KONTO_MA), 0) "
            "FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_MA + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0"
            ") WHERE ROZNICA <> 0 ORDER BY 1, 2 DESC"));
        // One side of a posting whose items do not add up to its amount. roznica is posting minus
        // items: 100.00 against 70.00 gives 30.00, and against 120.00 it gives -20.00, which is
        // added as a negative item instead of changing those that exist.
        struct Brak {
            QVariant dekret;
            bool bWinien;
            QString symbol;
            sys::Decimal roznica;
        };
        QList<Brak> braki;
        for (; !s->eof(); s->next())
            braki.append({s->field(0).value(), s->field(1).asInteger() == 1, s->field(2).asString(), s->field(3).asDecimal()});
        s.reset();
        ustaw(postep, 0, int(braki.size()));
        // A template for both sides: the markers take the side flags, the two amounts and the
        // posting's account column. The new item gets key -1 and no settlement date, which makes
        // it open. The contractor is filled only for accounts linked to dictionary 2; otherwise
        // the outer join leaves it NULL.
        const QString sKolumny = QStringLiteral(
            "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
            "PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA) "
            "SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, %1, %2, %3, %4, -1, D.NR_RACH, 0, D.TRESC, D.DATA_PLATNOSCI, "
            "COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE FROM JV_DEKRETY D "
            "JOIN JV_PLANKONT P ON P.ID = D.%5 LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2 "
            "WHERE D.ID = ?");
        int i = 0;
        for (const Brak &b : braki) {
            // The amount needs a CAST because Firebird cannot work out the type of a bare
            // parameter in a select list. In both variants the amount's parameter comes before the
            // posting's, so one argument order serves both.
            const QString sql = b.bWinien ? sKolumny.arg(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("CAST(? AS NUMERIC(15,2))"),
                                                         QStringLiteral("0"), QStringLiteral("ID_KONTO_WN"))
                                          : sKolumny.arg(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                                         QStringLiteral("CAST(? AS NUMERIC(15,2))"), QStringLiteral("ID_KONTO_MA"));
            fb::executeImmediate(*m_db, *m_tr, sql, {QVariant::fromValue(b.roznica), b.dekret});
            linie << QStringLiteral("Dodano rozrachunek na koncie ") + b.symbol
                         + (b.bWinien ? QStringLiteral(" po stronie WN") : QStringLiteral(" po stronie MA"))
                         + QStringLiteral(". Kwota = ") + zl(b.roznica);
            ustaw(postep, ++i);
            ++iZmiany;
        }

        // Runs after the repairs and in the same transaction, so it sees their effect. What still
        // differs here is only reported.
        auto w = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT KONTO, NAZWA, WN_NIEROZ - MA_NIEROZ, WN_SALDO - MA_SALDO FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1) "
            "WHERE WN_NIEROZ - MA_NIEROZ <> WN_SALDO - MA_SALDO ORDER BY KONTO"));
        const QString maska = QStringLiteral("### ### ##0.00");
        for (; !w->eof(); w->next()) {
            const sys::Decimal nieroz = w->field(2).asDecimal(), saldo = w->field(3).asDecimal();
            const sys::Decimal roznica = saldo - nieroz;
            // Shows the difference as an absolute amount: 80.00 unsettled against a balance of
            // 100.00 and the reverse both give 20.00.
            linie << QStringLiteral("NA koncie ") + w->field(0).asString() + QLatin1Char('[') + w->field(1).asString()
                         + QStringLiteral("] występuje różnica poniędzy różnica [WN=") + zl(nieroz, maska)
                         + QStringLiteral("] a saldo [SALDO_WN=") + zl(saldo, maska) + QStringLiteral("].")
                  << QStringLiteral("Niezgodoność =") + zl(roznica < sys::Decimal(0, 2) ? -roznica : roznica, maska) + QLatin1Char(']')
                  << QString();
            // Nothing was changed for this account, but the finding must keep the closing line
            // from appearing.
            ++iZmiany;
        }
        if (iZmiany == 0)
            linie << QStringLiteral("Kontrola kompletności rozrachunków nie wymagała naprawy");
    });
}

// Reports documents with a posting that has settlement accounts on both its sides. It only reads,
// so it needs no savepoint or commit, and a document appears once however many such postings it
// has. When none is found, the list gets no line at all.
void CJVAdmin::vKontrolaPodwojnychRozrachunkow(QListWidget *lista)
{
    QStringList linie;
    try {
        // The postings are filtered by the hashed settlement accounts first; only the documents
        // found are looked up.
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT DISTINCT C.NUMER_DOK, R.NAZWA FROM (SELECT DISTINCT K.ID_DOKUMENTU FROM JV_DEKRETY K "
            "JOIN (SELECT ID FROM JV_PLANKONT WHERE ROZRACHUNKOWE = 1) W ON W.ID + 0 = K.ID_KONTO_WN + 0 "
            "JOIN (SELECT ID FROM JV_PLANKONT WHERE ROZRACHUNKOWE = 1) M ON M.ID + 0 = K.ID_KONTO_MA + 0) X "
            "JOIN JV_DOKUMENTY C ON C.ID = X.ID_DOKUMENTU LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = C.ID_OKRESU ORDER BY 1, 2"));
        for (; !s->eof(); s->next()) {
            // The heading is added together with the first document, so it does not stand alone
            // over an empty result.
            if (linie.isEmpty())
                linie << QStringLiteral("Dokumenty w których występują podwójne konta rozrachunkowe w dekretach : ") << QString();
            linie << s->field(0).asString() + QLatin1Char(' ') + s->field(1).asString();
        }
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    dopisz(lista, linie);
}

// Compares the stored account states of the closed periods with states worked out from the
// postings and, if one differs, rebuilds them all. Period flags are checked as well, but only
// reported.
void CJVAdmin::vKontrolaStanuKont(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        auto p = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT COALESCE(P.MIESIAC_ZAMK, -1), (SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = P.MIESIAC_ZAMK) "
            "FROM JV_PARAMETRY P WHERE P.ID = 0"));
        // -1 stands for no closed period. The ranges from 0 to -1 below are then empty, no state
        // is expected, and any state stored for a period counts as one too many.
        const int iZamk = p->eof() ? -1 : p->field(0).asInteger();
        const QString sZamk = p->eof() || p->field(1).isNull() ? QStringLiteral("brak") : p->field(1).asString();
        p.reset();
        // The number is put into the statement text, where one marker can serve several places.
        const QString z = QString::number(iZamk);
        int iBledy = 0;
        auto f = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT NAZWA, COALESCE(ZAKSIEGOWANY, 0) FROM JV_ROK_OBRACHUNKOWY WHERE (ID <= %1 AND COALESCE(ZAKSIEGOWANY, 0) <> 1) "
            "OR (ID > %1 AND ZAKSIEGOWANY = 1) ORDER BY ID").arg(z));
        // These lines do not raise iBledy, because rebuilding the states would not change a
        // period's flag. They do keep the line about nothing to repair from appearing.
        for (; !f->eof(); f->next())
            linie << QStringLiteral("Okres [%1] jest oznaczony jako %2, a ostatni zamknięty okres to [%3].")
                         .arg(f->field(0).asString(),
                              f->field(1).asInteger() == 1 ? QStringLiteral("zamknięty") : QStringLiteral("otwarty"), sZamk);
        f.reset();
        ustaw(postep, 0, 2);
        // Expected states as the rebuild makes them: every account and closed period, the
        // month's turnovers and their running sums. Each side is grouped on its own in one
        // scan of the postings (the period and account indexes would only add work), so only
        // the small grouped rows are merged. The opening balance is period 0, the first of
        // each account's running sums, so all four sums share one window in the grouping's
        // order; the names are looked up for the rows that differ only.
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "WITH X (K, O, WN, MA) AS ("
            "  SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA), CAST(0 AS NUMERIC(18,2)) FROM JV_DEKRETY "
            "  WHERE ID_OKRESU + 0 BETWEEN 0 AND %1 AND ID_KONTO_WN + 0 > 0 GROUP BY 1, 2 "
            "  UNION ALL SELECT ID_KONTO_MA, ID_OKRESU, CAST(0 AS NUMERIC(18,2)), SUM(KWOTA) FROM JV_DEKRETY "
            "  WHERE ID_OKRESU + 0 BETWEEN 0 AND %1 AND ID_KONTO_MA + 0 > 0 GROUP BY 1, 2 "
            "  UNION ALL SELECT P.ID, R.ID, 0, 0 FROM JV_PLANKONT P CROSS JOIN JV_ROK_OBRACHUNKOWY R WHERE P.ID > 0 AND R.ID BETWEEN 0 AND %1), "
            "M (K, O, WN, MA) AS (SELECT K, O, COALESCE(SUM(WN), 0), COALESCE(SUM(MA), 0) FROM X GROUP BY K, O), "
            "E (K, O, WN, MA, NW, NM, BW, BM) AS (SELECT K, O, WN, MA, SUM(WN) OVER (PARTITION BY K ORDER BY O), "
            "  SUM(MA) OVER (PARTITION BY K ORDER BY O), SUM(IIF(O = 0, WN, 0)) OVER (PARTITION BY K ORDER BY O), "
            "  SUM(IIF(O = 0, MA, 0)) OVER (PARTITION BY K ORDER BY O) FROM M), "
            "Q (K, O, WN, MA, SW, SM) AS (SELECT E.K, E.O, E.WN, E.MA, COALESCE(S.MIES_WN, 0), COALESCE(S.MIES_MA, 0) "
            "  FROM E LEFT JOIN JV_STANKONT S ON S.ID_KONTO = E.K AND S.ID_OKRES = E.O "
            "  WHERE (S.ID IS NOT NULL OR E.WN <> 0 OR E.MA <> 0 OR E.NW <> 0 OR E.NM <> 0) AND ("
            "  COALESCE(S.MIES_WN, 0) <> E.WN OR COALESCE(S.MIES_MA, 0) <> E.MA OR COALESCE(S.NARAST_WN, 0) <> E.NW "
            "  OR COALESCE(S.NARAST_MA, 0) <> E.NM OR COALESCE(S.BO_WN, 0) <> E.BW OR COALESCE(S.BO_MA, 0) <> E.BM)) "
            "SELECT COALESCE(P.NAZWA_WYSWIETLANA, Q.K), COALESCE(R.NAZWA, Q.O), Q.WN, Q.MA, Q.SW, Q.SM "
            "FROM Q LEFT JOIN JV_PLANKONT P ON P.ID = Q.K LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = Q.O "
            "ORDER BY 1, Q.O").arg(z));
        // The line shows only the month's turnovers, while the query also compares running sums
        // and opening balances, so the figures shown may agree. With 100.00 posted in period 0,
        // 30.00 in 1 and 20.00 in 3, the expected running sums are 100, 130, 130 and 150; period 2
        // is there because the chart is crossed with the periods.
        for (; !s->eof(); s->next(), ++iBledy)
            linie << QStringLiteral("Stan konta %1 w okresie [%2] nie zgadza się z dekretami: obroty WN=[%3] MA=[%4], zapisane WN=[%5] MA=[%6].")
                         .arg(s->field(0).asString(), s->field(1).asString(), zl(s->field(2).asDecimal()), zl(s->field(3).asDecimal()),
                              zl(s->field(4).asDecimal()), zl(s->field(5).asDecimal()));
        s.reset();
        // The other direction: states stored for a period after the last closed one, or with a
        // negative or NULL period, which the comparison above does not reach.
        auto n = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT COALESCE(P.NAZWA_WYSWIETLANA, S.ID_KONTO), S.ID_OKRES FROM JV_STANKONT S LEFT JOIN JV_PLANKONT P ON P.ID = S.ID_KONTO "
            "WHERE S.ID_OKRES > %1 OR S.ID_OKRES < 0 OR S.ID_OKRES IS NULL ORDER BY 1, 2").arg(z));
        for (; !n->eof(); n->next(), ++iBledy)
            linie << QStringLiteral("Stan konta %1 zapisano dla okresu %2, który nie jest zamknięty.")
                         .arg(n->field(0).asString(), zwykly(n->field(1)));
        n.reset();
        ustaw(postep, 1);
        if (iBledy > 0) {
            // The whole set is rebuilt instead of the rows found, since an error in one month runs
            // on through the running sums of the later ones. The rebuild uses the same transaction
            // and so belongs to this one piece of work.
            linie << QStringLiteral("Wygenerowano na nowo %1 stanu kont.")
                         .arg(sys::countOf(iPrzeliczStanKont(m_db, m_tr), QStringLiteral("rekord"), QStringLiteral("rekordy"), QStringLiteral("rekordów")));
        } else if (linie.isEmpty()) {
            linie << QStringLiteral("Kontrola stanu kont nie wymagała naprawy");
        }
        ustaw(postep, 2);
    });
}

// Checks journal numbers in two ways: by period, where closed ones must have them and open ones
// must not, and by sequence, where the numbers must run from 1 without gaps or repeats. It reads
// only and changes nothing.
void CJVAdmin::vKontrolaDziennikow(QListWidget *lista)
{
    QStringList linie;
    try {
        auto p = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COALESCE(NUMER_RDOK, 0) FROM JV_PARAMETRY WHERE ID = 0"));
        // With this parameter at 1 each document code has a number sequence of its own; otherwise
        // all postings share one.
        const bool bRodzaj = !p->eof() && p->field(0).asInteger() == 1;
        p.reset();
        // The periods by their flags, written into the statements as numbers: the postings are
        // then read alone, without a join per row.
        QStringList zamkniete, otwarte;
        QHash<int, QString> nazwy;
        auto o = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, NAZWA, COALESCE(ZAKSIEGOWANY, 0) FROM JV_ROK_OBRACHUNKOWY"));
        for (; !o->eof(); o->next()) {
            nazwy.insert(o->field(0).asInteger(), o->field(1).asString());
            (o->field(2).asInteger() == 1 ? zamkniete : otwarte) << QString::number(o->field(0).asInteger());
        }
        o.reset();
        // An empty IN list is not valid SQL, so -1 takes its place; no period with that number is
        // used in these checks.
        auto lista_ = [](const QStringList &l) { return l.isEmpty() ? QStringLiteral("-1") : l.join(QLatin1Char(',')); };
        // An opening balance whose numbering was declined at its close has no numbers at all.
        auto bo = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_OKRESU = 0 AND NR_DZIENNIKA IS NOT NULL"));
        // Looks at the whole of period 0: a single numbered posting there is enough to expect
        // numbers on all of them.
        const bool bBezNumerowBO = bo->field(0).asInteger() == 0;
        bo.reset();
        QStringList bezNumerow = zamkniete;
        // Period 0 is taken out only of the search for missing numbers. If it is open it stays in
        // the other list, where a number would be a finding.
        if (bBezNumerowBO)
            bezNumerow.removeAll(QStringLiteral("0"));
        auto a = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT K.ID_DOKUMENTU, K.LP, K.ID_OKRESU, K.NR_DZIENNIKA FROM JV_DEKRETY K "
            "WHERE (K.ID_OKRESU + 0 IN (%1) AND K.NR_DZIENNIKA IS NULL) OR (K.ID_OKRESU + 0 IN (%2) AND K.NR_DZIENNIKA IS NOT NULL) "
            "ORDER BY K.ID_OKRESU, K.ID_DOKUMENTU, K.LP").arg(lista_(bezNumerow), lista_(otwarte)));
        for (; !a->eof(); a->next()) {
            // Looked up finding by finding, which costs nothing when the numbering is in order. If
            // the document row is missing, its ID is shown instead of its number.
            auto d = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {a->field(0).value()});
            const QString sNumer = d->eof() ? a->field(0).asString() : d->field(0).asString();
            const QString sOkres = nazwy.value(a->field(2).asInteger());
            // The query returns two kinds of rows, and the number itself tells them apart: NULL
            // means a closed period without a number, a value means an open period with one.
            linie << (a->field(3).isNull()
                          ? QStringLiteral("Dekret %1 pozycja %2 w zamkniętym okresie [%3] nie ma numeru dziennika.")
                                .arg(sNumer, a->field(1).asString(), sOkres)
                          : QStringLiteral("Dekret %1 pozycja %2 w otwartym okresie [%3] ma numer dziennika %4.")
                                .arg(sNumer, a->field(1).asString(), sOkres, a->field(3).asString()));
        }
        a.reset();
        // Both queries below build on this text: J names the journal and NR the number. With one
        // common journal J is a constant, and documents without a code are gathered under -1.
        const QString sNumerowane =
            bRodzaj ? QStringLiteral("SELECT COALESCE(C.RODZAJ_ID, -1) AS J, K.NR_DZIENNIKA AS NR FROM JV_DEKRETY K "
                                     "JOIN JV_DOKUMENTY C ON C.ID = K.ID_DOKUMENTU WHERE K.NR_DZIENNIKA IS NOT NULL")
                    : QStringLiteral("SELECT 0 AS J, NR_DZIENNIKA AS NR FROM JV_DEKRETY WHERE NR_DZIENNIKA IS NOT NULL");
        auto kod = [&](const fb::SqlField &j) -> QString {
            if (!bRodzaj)
                return QString();
            auto k = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {j.value()});
            return QStringLiteral(" kodu ") + (k->eof() ? j.asString() : k->field(0).asString());
        };
        // Numbers 1..n given once each are in order; one pass over the numbered postings tells,
        // and only a journal out of order is grouped number by number.
        bool bWPorzadku = true;
        {
            auto c = fb::executeQuery(m_db, m_tr, QStringLiteral(
                "SELECT COUNT(*), COUNT(DISTINCT NR), MIN(NR), MAX(NR) FROM (") + sNumerowane + QStringLiteral(") GROUP BY J"));
            // Needs four equalities in effect: no repeats, a start at 1 and a highest number equal
            // to the count. Numbers 1, 2, 4 fail as the highest is 4 for a count of 3; 1, 2, 2
            // fail as only two are distinct. Without numbered postings there is no group and the
            // numbering counts as in order.
            for (; !c->eof() && bWPorzadku; c->next())
                bWPorzadku = c->field(0).asInt64() == c->field(1).asInt64() && c->field(2).asInt64() == 1
                             && c->field(3).asInt64() == c->field(0).asInt64();
        }
        // One grouping gives both the numbers given twice and, between neighbours, the gaps.
        auto g = bWPorzadku ? std::unique_ptr<fb::Sql>() : fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT J, NR, ILE, COALESCE(LAG(NR) OVER (PARTITION BY J ORDER BY NR), 0) FROM "
            "(SELECT J, NR, COUNT(*) AS ILE FROM (") + sNumerowane + QStringLiteral(") GROUP BY J, NR) ORDER BY J, NR"));
        // Gaps are kept apart while reading so that they follow the repeated numbers in the
        // report.
        QStringList luki;
        for (; g && !g->eof(); g->next()) {
            const qint64 nr = g->field(1).asInt64(), poprzedni = g->field(3).asInt64();
            if (g->field(2).asInteger() > 1)
                linie << QStringLiteral("Numer dziennika %1%2 nadano %3.")
                             .arg(g->field(1).asString(), kod(g->field(0)),
                                  sys::countOf(g->field(2).asInteger(), QStringLiteral("dekretowi"), QStringLiteral("dekretom"), QStringLiteral("dekretom")));
            // The first number of a journal is compared with 0, so a journal starting at 3 reports
            // 1 to 2 as missing. Between 4 and 8 the gap is 5 to 7. A repeated number is one row
            // here and makes no gap.
            if (nr - poprzedni > 1)
                luki << QStringLiteral("Brak numerów dziennika%1 od %2 do %3.").arg(kod(g->field(0))).arg(poprzedni + 1).arg(nr - 1);
        }
        g.reset();
        linie << luki;
        if (linie.isEmpty())
            linie << QStringLiteral("Kontrola numeracji dzienników nie wymagała naprawy");
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    dopisz(lista, linie);
}

void CJVAdmin::vKontrolaKluczy(QListWidget *lista)
{
    QStringList linie;
    try {
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT R.KLUCZ, COUNT(DISTINCT R.ID_KONTO), COALESCE(SUM(R.KWOTA_WN), 0), COALESCE(SUM(R.KWOTA_MA), 0), "
            "MIN(P.NAZWA_WYSWIETLANA), MAX(P.NAZWA_WYSWIETLANA) FROM JV_ROZRACHUNKI R LEFT JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO "
            "WHERE R.KLUCZ > 0 GROUP BY R.KLUCZ "
            "HAVING COUNT(DISTINCT R.ID_KONTO) > 1 OR COALESCE(SUM(R.KWOTA_WN), 0) <> COALESCE(SUM(R.KWOTA_MA), 0) ORDER BY R.KLUCZ"));
        for (; !s->eof(); s->next()) {
            // One line per key: if the accounts differ, that is reported and the balance is not
            // mentioned, even when it is off as well. The names shown are the first and last in
            // order, so with three accounts the middle one does not appear.
            if (s->field(1).asInteger() > 1)
                linie << QStringLiteral("Klucz rozliczenia %1 łączy rozrachunki różnych kont: %2 ... %3.")
                             .arg(s->field(0).asString(), s->field(4).asString(), s->field(5).asString());
            else
                linie << QStringLiteral("Klucz rozliczenia %1 na koncie %2 nie bilansuje się: WN=[%3] MA=[%4].")
                             .arg(s->field(0).asString(), s->field(4).asString(), zl(s->field(2).asDecimal()), zl(s->field(3).asDecimal()));
        }
        if (linie.isEmpty())
            linie << QStringLiteral("Kontrola kluczy rozliczeń nie wymagała naprawy");
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    dopisz(lista, linie);
}

// Raises generators that lag behind the highest number in use, in three groups: the main document
// generator, one per document code and one per table. Each group has its own try block, so a
// failure in one is listed and the next still runs.
void CJVAdmin::vNaprawGeneratory(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    // Generators are only ever raised: a lowered one would hand out numbers already used.
    QStringList linie;
    int iNaprawy = 0;
    Q_UNUSED(bZatwierdz); // a generator's step is outside every transaction
    auto podnies = [&](const QString &sGenerator, qint64 iNajwyzszy) {
        // A step of 0 reads the generator without moving it.
        const qint64 iObecny = fb::generatorNext(*m_db, *m_tr, sGenerator, 0);
        // Equal is enough: the next step gives a number one above the highest in use. With the
        // generator at 90 and 120 in use, it is moved by 30 to 120 and the next number is 121.
        if (iObecny >= iNajwyzszy)
            return false;
        // A step forward needs only the right to use the generator, not to alter it.
        fb::generatorNext(*m_db, *m_tr, sGenerator, iNajwyzszy - iObecny);
        return true;
    };
    try {
        auto m = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM JV_DOKUMENTY"));
        const qint64 iMax = m->field(0).asInt64();
        m.reset();
        if (podnies(QStringLiteral("KOD_JV_DOK_KOD"), iMax)) {
            linie << QStringLiteral(" Naprawiono generator główny, nowa wartość to %1 .").arg(iMax);
            ++iNaprawy;
        }
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    try {
        // The sequence for a code is held in INDEKS_RDOK and its generator is named after the
        // code's ID, such as KD_7 for ID 7. Codes without documents do not come up.
        auto k = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT K.ID, K.KOD, MAX(D.INDEKS_RDOK) FROM JV_DOKUMENTY D JOIN JV_KODY_DOK K ON K.ID = D.RODZAJ_ID "
            "GROUP BY K.ID, K.KOD ORDER BY K.ID"));
        QList<std::tuple<int, QString, qint64>> kody;
        for (; !k->eof(); k->next())
            kody.append({k->field(0).asInteger(), k->field(1).asString(), k->field(2).asInt64()});
        k.reset();
        ustaw(postep, 0, int(kody.size()));
        int i = 0;
        for (const auto &[id, sKod, iMax] : kody) {
            try {
                if (podnies(QStringLiteral("KD_%1").arg(id), iMax)) {
                    linie << QStringLiteral(" Naprawiono generator główny kodu %1, nowa wartość to %2 .").arg(sKod).arg(iMax);
                    ++iNaprawy;
                }
            } catch (const std::exception &) {
                // A code without its generator is passed over.
            }
            ustaw(postep, ++i);
        }
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    try {
        // Picks user tables, not views, that have an ID column and a generator named after the
        // table. The names are trimmed because the system tables store them padded with spaces,
        // which would spoil the joined generator name.
        auto t = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
            "AND EXISTS (SELECT 1 FROM RDB$GENERATORS G WHERE G.RDB$GENERATOR_NAME = 'GEN_' || TRIM(R.RDB$RELATION_NAME) || '_ID') "
            "AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND TRIM(F.RDB$FIELD_NAME) = 'ID') "
            "ORDER BY 1"));
        QStringList tabele;
        for (; !t->eof(); t->next())
            tabele << t->field(0).asString();
        t.reset();
        ustaw(postep, 0, int(tabele.size()));
        int i = 0;
        for (const QString &sTabela : tabele) {
            const QString sGenerator = QStringLiteral("GEN_") + sTabela + QStringLiteral("_ID");
            // Both names become part of statement text, so a table is skipped unless each is a
            // plain identifier.
            if (fb::isPlainIdentifier(sTabela) && fb::isPlainIdentifier(sGenerator)) {
                auto m = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM ") + fb::quoteIdentifier(sTabela));
                const qint64 iMax = m->field(0).asInt64();
                m.reset();
                // A generator that cannot be raised is reported and the loop goes on. The reading
                // of MAX(ID) stands outside this block, so its failure ends the whole group.
                try {
                    if (podnies(sGenerator, iMax))
                        linie << QStringLiteral("Naprawiono generator tabeli %1. Nowa wartość to %2.").arg(sTabela).arg(iMax);
                } catch (const std::exception &e) {
                    linie << QStringLiteral("Nie powiodła się próba naprawy generatora tabeli %1.").arg(sTabela)
                          << QStringLiteral("Kod błędu ") + sTekstBledu(e);
                }
            }
            ustaw(postep, ++i);
        }
    } catch (const std::exception &e) {
        linie << sTekstBledu(e);
    }
    if (iNaprawy == 0)
        linie << QStringLiteral("Kontrola numeracji nie wymagała naprawy");
    linie << QString();
    dopisz(lista, linie);
}

// Links analytic settlement accounts that point at contractor 0 to a real contractor, found by the
// code at the end of the account's number or created from the account's name.
void CJVAdmin::vNaprawKontaRozrachunkowe(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        auto d = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT KOD_KONTR_DLUGOSC FROM KL_PARAMETRY WHERE ID = 0"));
        // The length of a contractor code comes from the parameters; 5 is used when the row is
        // missing or the value is NULL, 0 or negative.
        const int n = (!d->eof() && !d->field(0).isNull() && d->field(0).asInteger() > 0) ? d->field(0).asInteger() : 5;
        d.reset();
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT P.ID, P.NAZWA_WYSWIETLANA, COALESCE(P.NUMER, ''), P.NAZWA FROM JV_PLANKONT P JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID "
            "WHERE P.SYNTETYCZNE = 0 AND P.ROZRACHUNKOWE = 1 AND P.SLOWNIK_NALEZY = 2 AND P.SLOWNIK_ID = 0 "
            "ORDER BY P.SLOWNIK_ID, P.NAZWA_WYSWIETLANA"));
        struct Konto {
            QVariant id;
            QString symbol, numer, nazwa;
        };
        QList<Konto> konta;
        for (; !s->eof(); s->next())
            konta.append({s->field(0).value(), s->field(1).asString(), s->field(2).asString(), s->field(3).asString()});
        s.reset();
        ustaw(postep, 0, int(konta.size()));
        int i = 0;
        for (const Konto &k : konta) {
            // With n = 5 the number 1-00012 gives 00012. A number shorter than n is taken whole.
            const QString sKod = k.numer.right(n);
            qint64 idKontr = 0;
            // A code of zeros only names no contractor, so the account stays linked to 0 and none
            // is created.
            if (sKod != QString(n, QLatin1Char('0'))) {
                // The lowest ID wins when several contractors share a code. Contractors added
                // earlier in this loop are visible here, so two accounts ending in the same code
                // get the same new contractor and not two.
                auto z = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT MIN(ID) FROM KL_KONTAKT WHERE KOD_JV = ? AND ID <> 0"), {sKod});
                idKontr = z->eof() || z->field(0).isNull() ? 0 : z->field(0).asInt64();
                z.reset();
                if (idKontr == 0) {
                    idKontr = fb::generatorNext(*m_db, *m_tr, QStringLiteral("GEN_KL_KONTAKT_ID"));
                    fb::executeImmediate(*m_db, *m_tr, QStringLiteral(
                        "INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, DODAL, DATA_DODANIA, KOD_JV, PLATNIK_VAT, "
                        "ROLNIK, BLOKADA, WIDOCZNY, NAZWA_JV) VALUES (?, 0, 0, 0, ?, ?, 'NAPRAWA', CURRENT_TIMESTAMP, ?, 1, 0, 0, 1, ?)"),
                        {idKontr, k.nazwa.left(60), k.nazwa.left(100), sKod, k.nazwa.left(40)});
                }
            }
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_PLANKONT SET NUMER = NULL, SLOWNIK_ID = ? WHERE ID = ?"),
                                 {idKontr, k.id});
            linie << QStringLiteral("Dodano kontrahenta ") + sKod + QLatin1Char(' ') + k.nazwa + QStringLiteral(" - do konta ") + k.symbol;
            ustaw(postep, ++i);
        }
        if (konta.isEmpty())
            linie << QStringLiteral("Kontrola planu kont pod kątem rozrachunków nie wymagała naprawy.");
    });
}

// Gives postings that name an account only by its symbol the matching account ID, adding the
// account to the chart if needed. Names too short to be a symbol are cleared at the end.
void CJVAdmin::vNaprawKontaDekretow(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        // Only open months are written: a closed month's postings stay as its guard wants
        // them, and the lines say which.
        const QString sOtwarte = QStringLiteral(" AND ID_OKRESU IN (SELECT ID FROM JV_ROK_OBRACHUNKOWY WHERE COALESCE(ZAKSIEGOWANY, 0) = 0)");
        // Account 0 is the placeholder for a side not used. With its displayed name NULL, no
        // lookup by symbol can return it.
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_PLANKONT SET NAZWA_WYSWIETLANA = NULL, NAZWA = ' ' WHERE ID = 0"));
        // vKontrolaDokumentow() joins the chart on both account columns, so a posting with a NULL
        // on one side would drop out of its sums; with 0 it meets the placeholder row.
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_WN = 0 WHERE ID_KONTO_WN IS NULL") + sOtwarte);
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_MA = 0 WHERE ID_KONTO_MA IS NULL") + sOtwarte);
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT K.ID, K.LP, C.NUMER_DOK, R.NAZWA, COALESCE(K.ID_KONTO_MA, 0), K.NAZWA_MA, COALESCE(K.ID_KONTO_WN, 0), K.NAZWA_WN, "
            "COALESCE(R.ZAKSIEGOWANY, 0) FROM JV_DEKRETY K JOIN JV_DOKUMENTY C ON C.ID = K.ID_DOKUMENTU "
            "LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = K.ID_OKRESU "
            "WHERE (COALESCE(K.ID_KONTO_WN, 0) = 0 AND CHAR_LENGTH(TRIM(K.NAZWA_WN)) > 1) "
            "OR (COALESCE(K.ID_KONTO_MA, 0) = 0 AND CHAR_LENGTH(TRIM(K.NAZWA_MA)) > 1) ORDER BY K.ID"));
        struct Dekret {
            QVariant id;
            QString lp, numer, okres, symbol;
            bool bMa, bZamkniety;
        };
        QList<Dekret> dekrety;
        for (; !s->eof(); s->next()) {
            // Chooses the side to repair, one per posting in a run, with credit taken first. The
            // test repeats the query's condition for that side, because the query returns a row
            // when either side fits.
            const bool bMa = s->field(4).asInteger() == 0 && !s->field(5).isNull() && s->field(5).asString().trimmed().size() > 1;
            dekrety.append({s->field(0).value(), s->field(1).asString(), s->field(2).asString(), s->field(3).asString(),
                            bMa ? s->field(5).asString() : s->field(7).asString(), bMa, s->field(8).asInteger() == 1});
        }
        s.reset();
        ustaw(postep, 0, int(dekrety.size()));
        int iNaprawy = 0, i = 0;
        for (const Dekret &d : dekrety) {
            ++i;
            if (d.bZamkniety) {
                linie << QStringLiteral("Nie naprawiono %1 pozycja %2 w okresie %3: miesiąc jest zamknięty.").arg(d.numer, d.lp, d.okres);
                continue;
            }
            // Tried first, as the account may be in the chart already, or may have been added for
            // an earlier posting with the same symbol in this loop.
            int idKonta = iPobierzIdKonta(m_db, m_tr, d.symbol);
            if (idKonta <= 0) {
                // Splits at the first dash: 201-1-00012 gives 201 and 1-00012. Without a dash the
                // whole symbol is the synthetic part and the rest is empty.
                const int iMyslnik = int(d.symbol.indexOf(QLatin1Char('-')));
                const QString sSynt = iMyslnik < 0 ? d.symbol : d.symbol.left(iMyslnik);
                const QString sReszta = iMyslnik < 0 ? QString() : d.symbol.mid(iMyslnik + 1);
                CJV jv(nullptr, m_db, m_tr, QStringLiteral("NAPRAWA"));
                // The helper engine works in this same transaction. A commit of its own would end
                // the single piece of work and make half of the repair permanent.
                jv.bZatwierdzaj = false;
                try {
                    idKonta = jv.iDodajKontoAnalityczne(0, sSynt, sReszta, QStringLiteral("DODANE PODCZAS TRAN"), 0);
                } catch (const std::exception &) {
                    // An account that could not be added becomes a line telling the user to add
                    // it, and the remaining postings are still handled.
                    idKonta = 0;
                }
            }
            if (idKonta > 0) {
                // The column name depends on the side and cannot be a parameter, so it is chosen
                // from two fixed names.
                fb::executeImmediate(*m_db, *m_tr,
                                     QStringLiteral("UPDATE JV_DEKRETY SET %1 = ? WHERE ID = ?")
                                         .arg(d.bMa ? QStringLiteral("ID_KONTO_MA") : QStringLiteral("ID_KONTO_WN")),
                                     {idKonta, d.id});
                ++iNaprawy;
                linie << QStringLiteral("%1. Naprawiono %2 pozycja %3 w okresie %4 \n").arg(iNaprawy).arg(d.numer, d.lp, d.okres);
            } else {
                linie << QStringLiteral("Nie znaleziono konta ") + d.symbol
                             + QStringLiteral(" w planie kont.\nNależy je dodać a następnie wykonać operację raz jeszcze");
            }
            ustaw(postep, i);
        }
        for (const bool bWn : {true, false}) {
            const QString sKolumna = bWn ? QStringLiteral("NAZWA_WN") : QStringLiteral("NAZWA_MA");
            const QString sId = bWn ? QStringLiteral("ID_KONTO_WN") : QStringLiteral("ID_KONTO_MA");
            // Used for both the count and the update, so the number reported is the number of rows
            // changed. The loop runs after the repair above on purpose: a two-character symbol
            // matched there has its account by now and keeps its name.
            const QString sWarunek = QStringLiteral(" WHERE %1 = 0 AND %2 IS NOT NULL AND CHAR_LENGTH(%2) < 3").arg(sId, sKolumna) + sOtwarte;
            auto c = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY") + sWarunek);
            const int iIle = c->field(0).asInteger();
            c.reset();
            if (iIle > 0) {
                linie << QStringLiteral("Uaktualniono %1 ' ' strony %2.").arg(sys::countOf(iIle, QStringLiteral("konto"), QStringLiteral("konta"), QStringLiteral("kont"))).arg(bWn ? QStringLiteral("WN") : QStringLiteral("MA"));
                fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_DEKRETY SET %1 = NULL").arg(sKolumna) + sWarunek);
            }
        }
        if (iNaprawy == 0)
            linie << QStringLiteral("Kontrola dekretów pod kątem zgodności planu kont nie wymagała naprawy");
    });
}

// Replaces the placeholder names of accounts added during transfers with the name of their
// contractor. It asks first, and on a refusal neither the data nor the list changes.
void CJVAdmin::vNaprawKontaDodane(QListWidget *lista, QProgressBar *postep, bool bZatwierdz)
{
    if (!ui::confirm(nullptr, QStringLiteral("Potwierdzenie."),
                     QStringLiteral("Czy chcesz naprawić konta zawierające 'DODANE PODCZAS TRAN'?")))
        return;
    auto blad = [this](const std::exception &e) { return sTekstBledu(e); };
    wJednejPracy(lista, m_tr, bZatwierdz, blad, [&](QStringList &linie) {
        const QString sPrefiks = QStringLiteral("DODANE PODCZAS TRAN __ BEZ KONTRAHENTA");
        // STARTING WITH takes the text literally, so the underscores in the prefix are not
        // wildcards as they would be in LIKE. Contractors that themselves carry the placeholder
        // name are left out, since copying it would change nothing for the user.
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT P.ID, P.NAZWA_WYSWIETLANA, K.NAZWA_JV FROM JV_PLANKONT P JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID "
            "WHERE P.SLOWNIK_NALEZY = 2 AND P.ROZRACHUNKOWE = 1 AND P.SYNTETYCZNE = 0 AND P.NAZWA STARTING WITH ? "
            "AND COALESCE(K.NAZWA_JV, '') NOT STARTING WITH ? ORDER BY P.NAZWA_WYSWIETLANA"),
            {sPrefiks + QStringLiteral(" !!"), sPrefiks});
        // The rows are copied first because the loop changes NAZWA, the column the query selects
        // by.
        QList<std::tuple<QVariant, QString, QString>> konta;
        for (; !s->eof(); s->next())
            konta.append({s->field(0).value(), s->field(1).asString(), s->field(2).asString()});
        s.reset();
        ustaw(postep, 0, int(konta.size()));
        int i = 0;
        for (const auto &[id, sSymbol, sNazwa] : konta) {
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = ? WHERE ID = ?"), {sNazwa, id});
            linie << QStringLiteral("Zmieniono konto ") + sSymbol + QStringLiteral(". Nowa nazwa to ") + sNazwa + QLatin1Char('.');
            ustaw(postep, ++i);
        }
    });
}
